#include "frame/BookText.h"

#include "Book.h"
#include "BookInfo.h"
#include "FileErrorReport.h"
#include "FileUtil.h"
#include "Messages.h"
#include "TextExport.h"
#include "app/Vellix.h"
#include "frame/ImportDialog.h"
#include "frame/MainFrm.h"
#include "state/ChapterFile.h"
#include "views/VellixView.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>

namespace booktext {

namespace {

const QString kUtf8Filter = QStringLiteral("UTF-8 文本 (*.txt)");
const QString kGb18030Filter = QStringLiteral("GB18030 文本 (*.txt)");

// The chapter files of the chapters from `first` on, written all or none.
void WriteChapterFiles(int first, const std::vector<Chapter>& chapters) {
    int written = 0;
    try {
        for (; written < int(chapters.size()); ++written)
            chapterfile::Write(first + written, chapters[size_t(written)].text);
    } catch (const CFileException&) {
        // The failed file may exist too; none of these belong to the book.
        for (int i = 0; i <= written; ++i)
            RemoveFile(chapterfile::Name(first + i));
        throw;
    }
}

} // namespace

void ImportText(QWidget* parent, QStringList files) {
    if (files.isEmpty()) {
        QFileDialog dialog(parent, QStringLiteral("导入文本"), QString(),
                           QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        if (dialog.exec() != QDialog::Accepted)
            return;
        files = dialog.selectedFiles();
        if (files.isEmpty())
            return;
    }
    CImportDialog dialog(files, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.chapters().empty())
        return;
    const int count = int(dialog.chapters().size());
    if (!RunCommand([&] { AppendChapters(dialog.chapters()); }))
        return;
    // The name and author the dialog shows fill what the book still lacks;
    // nothing the user set is replaced.
    BookValues values = theApp.GetBook().values();
    if (values.bookName.isEmpty())
        values.bookName = dialog.bookName();
    if (values.comment.isEmpty())
        values.comment = bookinfo::AuthorComment(dialog.author());
    theApp.GetBook().setValues(values);
    if (theApp.m_pMainFrame)
        theApp.m_pMainFrame->SetMessageText(QStringLiteral("已导入 %1 章").arg(count));
}

void AppendChapters(std::vector<Chapter> chapters) {
    if (chapters.empty())
        return;
    Book& book = theApp.GetBook();
    CVellixView* editor = theApp.m_pEditorView;
    const int first = book.chapterCount();
    if (first > 0)
        theApp.SaveChapter(theApp.m_nCurrentChapter);
    else if (const QString typed = editor->toPlainText(); !typed.isEmpty())
        chapters.insert(chapters.begin(), {kUntitledTitle, typed});
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        WriteChapterFiles(first, chapters);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    // The list adds the rows, unselected; the selection stays where it was.
    for (size_t i = 0; i < chapters.size(); ++i)
        book.insertChapter(first + int(i), chapters[i]);
    QGuiApplication::restoreOverrideCursor();
    if (first == 0) {
        theApp.m_nCurrentChapter = 0;
        theApp.LoadChapter(0);
    }
}

void ExportText(QWidget* parent) {
    // The editor's text is part of what is exported.
    if (theApp.m_nChapterCount > 0 &&
        !RunCommand([] { theApp.SaveChapter(theApp.m_nCurrentChapter); }))
        return;
    const Book& book = theApp.GetBook();
    if (book.chapterCount() == 0) {
        AfxMessageBox(QStringLiteral("这本书还没有章节，没有可以导出的文本。"));
        return;
    }
    QString name = book.values().fileName;
    if (name.isEmpty())
        name = book.values().bookName;
    if (name.isEmpty())
        name = kUntitledTitle;
    QFileDialog dialog(parent, QStringLiteral("导出文本"), QString(),
                       kUtf8Filter + QStringLiteral(";;") + kGb18030Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(name + QStringLiteral(".txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const textexport::Encoding encoding = dialog.selectedNameFilter() == kGb18030Filter
                                              ? textexport::Encoding::Gb18030
                                              : textexport::Encoding::Utf8;
    if (RunCommand([&] { textexport::WriteExport(path, book.content().chapters, encoding); }) &&
        theApp.m_pMainFrame)
        theApp.m_pMainFrame->SetMessageText(QStringLiteral("已把 %1 章导出到 %2")
                                                .arg(book.chapterCount())
                                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace booktext
