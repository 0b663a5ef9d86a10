#include "PackageMaker.h"

#include "BatchRun.h"
#include "ChapterFile.h"
#include "CodePage.h"
#include "File.h"
#include "FileUtil.h"
#include "IndexFile.h"
#include "MakeRefused.h"
#include "Messages.h"
#include "PackageTexts.h"

namespace {

constexpr qint64 kMaxChapterBytes = 200000;
// How long the archive tool may take before the make gives up on it.
constexpr int kToolTimeoutMs = 120000;

const QString kTemplate = QStringLiteral(".\\ebook.jar");
const QString kWorkingCopy = QStringLiteral(".\\temp.jar");
const QString kIndex = QStringLiteral(".\\index");
const QString kManifest = QStringLiteral(".\\MANIFEST.MF");
const QString kBatch = QStringLiteral(".\\do.bat");
// The descriptor is written here first and takes its final name together
// with the archive, so an earlier package stays whole until then.
const QString kWorkingDescriptor = QStringLiteral(".//temp.jad");

QString EntryName(int number) {
    return QStringLiteral(".//%1").arg(number);
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The book values are refused before anything is written: a comma or a
// control character in the name breaks the MIDlet-1 attribute and the
// manifest, and the file name becomes a path.
void CheckBookValues(const CBookState& book) {
    if (book.m_strBookName.isEmpty() || book.m_strFileName.isEmpty())
        throw MakeRefused{QStringLiteral("您还没有设置书名或文件名，请重设")};
    if (book.m_strBookName.contains(QLatin1Char(',')) || HasControlCharacter(book.m_strBookName))
        throw MakeRefused{QStringLiteral("书名不能含有逗号或控制字符，请重设")};
    const QString& file = book.m_strFileName;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file == QLatin1String(".") || file == QLatin1String("..") || HasControlCharacter(file))
        throw MakeRefused{QStringLiteral(
            "文件名只能是一个普通的文件名(不能含有/或\\、不能是.或..、不能含有控制字符)，请重设")};
    // The package would take the template's place and every later make
    // would start from this book instead of the reader.
    if (file == QLatin1String("ebook"))
        throw MakeRefused{QStringLiteral("文件名不能是ebook(模板ebook.jar会被覆盖)，请重设")};
    if (!CIndexFile::Fits(book.m_strComment))
        throw MakeRefused{QStringLiteral("注释太长(共%1 byte,>65535 byte),请缩短再制作")
                              .arg(AnsiToUtf8(book.m_strComment).size())};
}

// Copies the template to the working copy; false (after telling the user)
// when either file cannot be opened.
bool CopyTemplate() {
    CFile source;
    CFileException error;
    if (!source.Open(kTemplate, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        AfxMessageBox(error.GetErrorMessage().left(1023));
        return false;
    }
    CFile copy;
    if (!copy.Open(kWorkingCopy, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                   &error)) {
        AfxMessageBox(error.GetErrorMessage().left(1023));
        return false;
    }
    source.CopyTo(copy);
    copy.Close();
    source.Close();
    return true;
}

// The ANSI text of chapter e's entry; raises MakeRefused over the limit,
// naming the chapter by the number and title the list shows.
QByteArray ChapterText(int chapter, const QString& title) {
    // A chapter file that cannot be opened counts as empty.
    const QByteArray bytes = ReadWholeFile(chapterfile::Name(chapter)).value_or(QByteArray());
    if (bytes.size() > kMaxChapterBytes)
        throw MakeRefused{
            QStringLiteral("您在第%1个目录“%2”文章字数太多(共%3 byte,>200kb),请缩短字数再制作")
                .arg(chapter + 1)
                .arg(title)
                .arg(bytes.size())};
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    return text.isEmpty() ? codepage::ToAnsi(packagetexts::kGreetingText) : text;
}

// Runs the batch and waits for the archive tool; false (after telling the
// user) when it could not start, failed, or ran out of time.
bool RunArchiveTool(const QByteArray& batchText) {
    const QString failed = QStringLiteral("您此次制作不成功:") + QString::fromLatin1(batchText);
    CBatchRun batch;
    if (batch.Start(QStringLiteral("do.bat")) < CBatchRun::kFirstStarted - 1) {
        AfxMessageBox(failed);
        return false;
    }
    if (!batch.WaitForEnd(kToolTimeoutMs) || batch.ExitStatus() != 0) {
        AfxMessageBox(failed + QLatin1Char('\n') +
                      QString::fromLocal8Bit(batch.ErrorOutput()).trimmed());
        return false;
    }
    return true;
}

bool Make(const CBookState& book, const CTitleSource& titles) {
    CheckBookValues(book);
    const int entries = book.m_nChapterCount + 1;
    CIndexFile index;
    index.Start(book.m_strBookName, entries);
    QByteArray archiveCommand("jar ufmv temp.jar MANIFEST.MF index");

    if (!CopyTemplate())
        return false;

    for (int e = 0; e < entries; ++e) {
        const bool notice = e == book.m_nChapterCount;
        const QByteArray text = notice ? codepage::ToAnsi(packagetexts::kNoticeText)
                                       : ChapterText(e, titles.GetTitle(e));
        WriteUnicodeFile(text, EntryName(e));
        const qint64 recordedSize = GetFileLength(EntryName(e)) + 2;
        index.AddEntry(e, recordedSize, notice ? packagetexts::kNoticeTitle : titles.GetTitle(e));
        archiveCommand += ' ' + QByteArray::number(e);
    }
    index.Finish(book.m_strComment, kIndex);
    packagetexts::WriteFile(kManifest, packagetexts::Manifest(book.m_strBookName));
    const QByteArray batchText = packagetexts::Batch(archiveCommand);
    packagetexts::WriteFile(kBatch, batchText);

    if (!RunArchiveTool(batchText))
        return false;
    RemoveFile(kBatch);
    RemoveFile(kManifest);

    // Measure and describe the finished copy, then let both replace an
    // earlier package in one rename each.
    const QString archiveName = book.m_strFileName + QStringLiteral(".jar");
    const qint64 archiveLength = GetFileLength(QStringLiteral(".//temp.jar"));
    packagetexts::WriteFile(
        kWorkingDescriptor,
        packagetexts::Descriptor(book.m_strBookName, book.m_strFileName, archiveLength));
    CFile::Replace(QStringLiteral(".//temp.jar"), QStringLiteral(".//") + archiveName);
    CFile::Replace(kWorkingDescriptor, QStringLiteral(".//") + book.m_strFileName + ".jad");

    RemoveFile(QStringLiteral(".//index"));
    for (int e = 0; e < entries; ++e)
        RemoveFile(EntryName(e));

    AfxMessageBox(QStringLiteral("恭喜您制作了:") + book.m_strBookName + QLatin1Char('(') +
                  book.m_strFileName + QLatin1Char(')'));
    return true;
}

} // namespace

bool MakePackage(const CBookState& book, const CTitleSource& titles) {
    try {
        return Make(book, titles);
    } catch (const MakeRefused& refused) {
        AfxMessageBox(refused.message);
        return false;
    }
}
