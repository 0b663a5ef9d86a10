#pragma once

#include "Chapter.h"

#include <QStringList>

#include <vector>

class QWidget;

// The book brought in from text files and written back out to one: the
// commands "导入文本…" and "导出文本…".
namespace booktext {

// Shows the import dialog on the files (asking for them first when none are
// given) and appends the chapters it makes to the book; the name and author
// it shows become the book's name and comment where those are empty.
void ImportText(QWidget* parent, QStringList files = {});

// Appends chapters after the book's last, as "增加目录" does, with their
// texts. Their chapter files are written before any joins the book, so a
// file error adds nothing. The editor stays on its chapter; when the book
// had none, it shows the first chapter now, and a text typed before any
// chapter existed becomes a chapter of its own ahead of the new ones, titled
// kUntitledTitle. Raises CFileException.
void AppendChapters(std::vector<Chapter> chapters);

inline const QString kUntitledTitle = QStringLiteral("未命名");

// Asks for a file and an encoding (UTF-8 or GB18030) and writes the book
// there as text, with the editor's text as its chapter's.
void ExportText(QWidget* parent);

} // namespace booktext
