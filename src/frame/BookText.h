#pragma once

#include "Book.h"
#include "Chapter.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>
#include <vector>

class CVellixDoc;
class QWidget;
struct ChapterSelection;

// The book brought in from text files and written back out to one: the
// commands "导入文本…" and "导出文本…".
namespace booktext {

// Shows the import dialog on the files (asking for them first when none are
// given) and appends the chapters it makes to the book, as one step; the
// name and author it shows become the book's name and comment where those
// are empty, in the same step. Returns the number of chapters imported (0:
// nothing).
int ImportText(QWidget* parent, CVellixDoc& document, const ChapterSelection& selection,
               QStringList files = {});

// Appends chapters after the book's last, as "增加目录" does, with their
// texts, as one step "导入文本". The editor stays on its chapter; when the
// book had none, it shows the first chapter now, and a text typed before
// any chapter existed becomes a chapter of its own ahead of the new ones,
// titled UntitledTitle(). False when nothing was added (a file failed: told).
bool AppendChapters(CVellixDoc& document, std::vector<Chapter> chapters,
                    const ChapterSelection& selection,
                    const std::optional<BookValues>& values = std::nullopt);

inline QString UntitledTitle() {
    return QCoreApplication::translate("BookText", "未命名");
}

// Asks for a file and an encoding (UTF-8 or GB18030) and writes the book
// there as text, with the editor's text as its chapter's. Returns the path
// written, or nothing.
QString ExportText(QWidget* parent, CVellixDoc& document);

} // namespace booktext
