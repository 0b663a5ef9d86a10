/*
 * Moves chapters between the book and text files. On import, the files and the user's choices pass
 * through dialogs into a list of chapters, which AppendChapters inserts through the document's
 * history together with any changed book values. Export first commits the text still in the
 * editor, then asks for a path and an encoding and writes the book's chapters there. Cancelling a
 * dialog leaves the book unchanged and gives 0 or an empty path.
 */
#include "frame/BookText.h"

#include "Book.h"
#include "BookCommands.h"
#include "BookInfo.h"
#include "ChapterEditor.h"
#include "FileErrorReport.h"
#include "Messages.h"
#include "SourceFormat.h"
#include "TextExport.h"
#include "app/VellixDoc.h"
#include "frame/ImportDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>

namespace booktext {

namespace {

// ExportText both offers this label and compares the chosen filter with it, so the two uses must
// give the same string. The label must not contain ";;", which separates filters in the dialog.
QString Utf8Filter() {
    return QCoreApplication::translate("BookText", "UTF-8 文本 (*.txt)");
}

QString Gb18030Filter() {
    return QCoreApplication::translate("BookText", "GB18030 文本 (*.txt)");
}

} // namespace

int ImportText(QWidget* parent, CVellixDoc& document, const ChapterSelection& selection,
               QStringList files) {
    if (files.isEmpty()) {
        QFileDialog dialog(parent, QCoreApplication::translate("BookText", "导入文本"), QString(),
                           sourceformat::FileDialogFilter());
        dialog.setFileMode(QFileDialog::ExistingFiles);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        files = dialog.selectedFiles();
        if (files.isEmpty())
            return 0;
    }
    CImportDialog dialog(files, document.GetBook().chapterCount(), parent);
    if (dialog.exec() != QDialog::Accepted || dialog.chapters().empty())
        return 0;
    // Counts only the chapters from the files. If AppendChapters also adds a chapter for text
    // typed into an empty book, three imported chapters make the book four long, yet the result is
    // 3.
    const int count = int(dialog.chapters().size());
    // The name and author the dialog shows fill what the book still lacks,
    // in the same step; nothing the user set is replaced.
    BookValues values = document.GetBook().values();
    if (values.bookName.isEmpty())
        values.bookName = dialog.bookName();
    if (values.comment.isEmpty())
        values.comment = bookinfo::AuthorComment(dialog.author());
    return AppendChapters(document, dialog.chapters(), selection, values) ? count : 0;
}

bool AppendChapters(CVellixDoc& document, std::vector<Chapter> chapters,
                    const ChapterSelection& selection, const std::optional<BookValues>& values) {
    if (chapters.empty())
        return false;
    // The count before the insertion is also the index just past the last chapter: with five
    // chapters, at 0 to 4, the new ones start at 5.
    const Book& book = document.GetBook();
    const int first = book.chapterCount();
    // Typed before any chapter existed: kept as a chapter of its own.
    const CChapterEditor* editor = document.GetBookState().GetEditor();
    if (first == 0 && editor) {
        if (const QString typed = editor->ChapterText(); !typed.isEmpty())
            chapters.insert(chapters.begin(), {UntitledTitle(), typed});
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The editor stays on its chapter, or shows the first of a book that
    // had none.
    const bool added = chaptercommands::Insert(
        document.GetHistory(), QCoreApplication::translate("BookText", "导入文本"), first,
        std::move(chapters), selection, first == 0 ? 0 : -2, values);
    QGuiApplication::restoreOverrideCursor();
    return added;
}

QString ExportText(QWidget* parent, CVellixDoc& document) {
    // The editor's text is part of what is exported: a save point.
    if (!document.GetHistory().CommitTyping())
        return QString();
    const Book& book = document.GetBook();
    if (book.chapterCount() == 0) {
        AfxMessageBox(
            QCoreApplication::translate("BookText", "这本书还没有章节，没有可以导出的文本。"));
        return QString();
    }
    // The proposed name is the first that is not empty: fileName, then bookName, then the untitled
    // title. With no fileName and the bookName "A", the dialog proposes "A.txt".
    QString name = book.values().fileName;
    if (name.isEmpty())
        name = book.values().bookName;
    if (name.isEmpty())
        name = UntitledTitle();
    QFileDialog dialog(parent, QCoreApplication::translate("BookText", "导出文本"), QString(),
                       Utf8Filter() + QStringLiteral(";;") + Gb18030Filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(name + QStringLiteral(".txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().constFirst();
    // Any filter other than the GB18030 one means UTF-8.
    const textexport::Encoding encoding = dialog.selectedNameFilter() == Gb18030Filter()
                                              ? textexport::Encoding::Gb18030
                                              : textexport::Encoding::Utf8;
    // The path is returned only when RunCommand reports success, so an empty result covers a
    // failed write as well as a cancel.
    if (!RunCommand([&] { textexport::WriteExport(path, book.content().chapters, encoding); }))
        return QString();
    return path;
}

} // namespace booktext
