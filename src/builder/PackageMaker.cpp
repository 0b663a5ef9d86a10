#include "PackageMaker.h"

#include "ArchiveWriter.h"
#include "BatchRun.h"
#include "ChapterFile.h"
#include "File.h"
#include "FileUtil.h"
#include "IndexFile.h"
#include "Interrupt.h"
#include "MakeRefused.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "PackageCheck.h"
#include "PackageTexts.h"

#include <QDir>

#include <climits>
#include <vector>

namespace {

// How long the archive tool may take before the make gives up on it;
// VELLIX_TOOL_TIMEOUT (seconds) sets another limit.
int ToolTimeoutMs() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VELLIX_TOOL_TIMEOUT", &ok);
    return ok && seconds > 0 && seconds <= INT_MAX / 1000 ? seconds * 1000 : 120000;
}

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
// manifest, a name too long for a manifest line breaks the archive tool, and
// the file name becomes a path.
void CheckBookValues(const CBookState& book) {
    if (book.m_strBookName.isEmpty() || book.m_strFileName.isEmpty())
        throw MakeRefused{QStringLiteral("您还没有设置书名或文件名，请重设")};
    if (book.m_strBookName.trimmed().isEmpty())
        throw MakeRefused{QStringLiteral("书名不能只有空白，请重设")};
    if (book.m_strBookName.contains(QLatin1Char(',')) || HasControlCharacter(book.m_strBookName))
        throw MakeRefused{QStringLiteral("书名不能含有逗号或控制字符，请重设")};
    const qint64 nameBytes = book.m_strBookName.toUtf8().size();
    if (nameBytes > packagetexts::MaxBookNameBytes())
        throw MakeRefused{QStringLiteral("书名太长(共%1 byte,>%2 byte),请缩短再制作")
                              .arg(nameBytes)
                              .arg(packagetexts::MaxBookNameBytes())};
    const QString& file = book.m_strFileName;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file == QLatin1String(".") || file == QLatin1String("..") || HasControlCharacter(file))
        throw MakeRefused{QStringLiteral(
            "文件名只能是一个普通的文件名(不能含有/或\\、不能是.或..、不能含有控制字符)，请重设")};
    const qint64 archiveNameBytes = CFile::OsPath(file + QStringLiteral(".jar")).size();
    if (archiveNameBytes > NAME_MAX)
        throw MakeRefused{QStringLiteral("文件名太长(加上.jar共%1 byte,>%2 byte)，请重设")
                              .arg(archiveNameBytes)
                              .arg(NAME_MAX)};
}

// Copies the template to the working copy once it is known to hold the
// reader; false (after telling the user) when either file cannot be opened.
bool CopyTemplate(const QString& templatePath) {
    CFile source;
    CFileException error;
    if (!source.Open(templatePath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        AfxMessageBox(error.GetErrorMessage().left(1023));
        return false;
    }
    packagecheck::CheckTemplate(templatePath);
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

// A zero in a chapter is no text: refused rather than packed or cut there.
void RefuseZero(int chapter, const QString& title, const QString& text) {
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        throw MakeRefused{
            QStringLiteral("您在第%1个目录“%2”文章的第%3行有空字符(NUL),请删除后再制作")
                .arg(chapter + 1)
                .arg(title)
                .arg(QStringView(text).left(zero).count(u'\n') + 1)};
}

// The chapter's text; over the limit the refusal names the chapter by the
// number and title the list shows.
QString ChapterText(CChapterTexts& texts, int chapter, const QString& title) {
    try {
        return texts.Text(chapter);
    } catch (const LongChapter& over) {
        throw MakeRefused{
            QStringLiteral("您在第%1个目录“%2”文章字数太多(共%3%4 byte,>200kb),请缩短字数再制作")
                .arg(chapter + 1)
                .arg(title)
                .arg(over.atLeast ? QStringLiteral("超过") : QString())
                .arg(over.bytes)};
    }
}

void ThrowIfInterrupted() {
    if (InterruptSignal())
        throw MakeInterrupted{};
}

// The archive tool's warnings that its manifest merge repeats attributes
// (five lines each, on every run) say nothing about a failure.
QString ToolComplaints(const QByteArray& errorOutput) {
    static const char* const kNoise[] = {
        "java.util.jar.Attributes read",
        "Duplicate name in Manifest",
        "Ensure that the manifest does not have duplicate entries",
        "that blank lines separate individual sections",
        "manifest and in the META-INF/MANIFEST.MF entry in the jar file",
    };
    QStringList kept;
    for (const QString& line : QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n'))) {
        bool noise = false;
        for (const char* text : kNoise)
            noise = noise || line.contains(QLatin1String(text));
        if (!noise)
            kept << line;
    }
    return kept.join(QLatin1Char('\n')).trimmed();
}

// What the archive tool was writing when it was ended.
void RemoveToolLeftovers() {
    const QStringList left =
        QDir().entryList({QStringLiteral("jartmp*.tmp")}, QDir::Files | QDir::Hidden);
    for (const QString& name : left)
        QFile::remove(name);
}

// Runs the batch and waits for the archive tool; false (after telling the
// user) when it could not start, failed, or ran out of time. A tool that is
// not there is followed by where to choose the built-in writer instead.
bool RunArchiveTool(const QByteArray& batchText, const QString& builtinAdvice) {
    const QString failed = QStringLiteral("您此次制作不成功:") + QString::fromLatin1(batchText);
    CBatchRun batch;
    if (batch.Start(QStringLiteral("do.bat")) < CBatchRun::kFirstStarted - 1) {
        AfxMessageBox(failed);
        return false;
    }
    const bool ended = batch.WaitForEnd(ToolTimeoutMs());
    ThrowIfInterrupted();
    if (!ended)
        RemoveToolLeftovers();
    if (!ended || batch.ExitStatus() != 0) {
        QString message = failed + QLatin1Char('\n') + ToolComplaints(batch.ErrorOutput());
        if (ended && batch.ExitStatus() == CBatchRun::kCommandNotFound && !builtinAdvice.isEmpty())
            message += QLatin1Char('\n') + builtinAdvice;
        AfxMessageBox(message);
        return false;
    }
    return true;
}

// What the make leaves in the working folder, removed when a signal ends it.
struct WorkingFiles {
    bool mine = false; // the output folder's lock is held: no other make works here
    int entries = 0;
    void Remove() const {
        if (!mine)
            return;
        for (const QString& name : {kWorkingCopy, kWorkingDescriptor, kIndex, kManifest, kBatch})
            QFile::remove(QString::fromLocal8Bit(CFile::OsPath(name)));
        for (int e = 0; e < entries; ++e)
            QFile::remove(QString::number(e));
        RemoveToolLeftovers();
    }
};

bool Make(const CBookState& book, const CTitleSource& titleSource, const CPackagePlace& place,
          WorkingFiles& work) {
    CheckBookValues(book);
    const int entries = book.m_nChapterCount + 1;
    std::vector<QString> titles;
    titles.reserve(entries);
    for (int e = 0; e < book.m_nChapterCount; ++e)
        titles.push_back(titleSource.GetTitle(e));
    titles.push_back(packagetexts::kNoticeTitle);
    CIndexFile::CheckLimits(book.m_strBookName, titles, book.m_strComment);

    // In the window's folder the working copy would be the package itself,
    // and an earlier package of that name would be gone before the make
    // could fail.
    if (QDir(place.outputDir).absoluteFilePath(book.m_strFileName + QStringLiteral(".jar")) ==
        QDir::current().absoluteFilePath(QStringLiteral("temp.jar")))
        throw MakeRefused{
            QStringLiteral("文件名不能是temp(制作时的工作文件temp.jar用着这个名字)，请重设")};
    const COutputFolder output(place.outputDir);
    work.mine = true;
    output.RefuseTemplate(place.templatePath, book.m_strFileName);
    CIndexFile index;
    index.Start(book.m_strBookName, entries);
    QStringList entryFiles{QStringLiteral("index")};
    if (!CopyTemplate(place.templatePath))
        return false;

    CChapterFiles chapterFiles;
    CChapterTexts& texts = place.texts ? *place.texts : chapterFiles;
    std::vector<packagecheck::ExpectedEntry> expected;
    expected.reserve(entries + 1);
    for (int e = 0; e < entries; ++e) {
        ThrowIfInterrupted();
        const bool notice = e == book.m_nChapterCount;
        QString text = notice ? packagetexts::kNoticeText : ChapterText(texts, e, titles[e]);
        RefuseZero(e, titles[e], text);
        if (text.isEmpty())
            text = packagetexts::kGreetingText;
        work.entries = e + 1;
        const qint64 bytes = 2 * qint64(WriteUnicodeFile(text, EntryName(e)));
        index.AddEntry(e, bytes + 2, titles[e]);
        expected.push_back({QByteArray::number(e), bytes});
        entryFiles << QString::number(e);
    }
    index.Finish(book.m_strComment, kIndex);
    expected.push_back({QByteArrayLiteral("index"), index.Size()});
    const QByteArray manifest = packagetexts::Manifest(book.m_strBookName);
    // What wrote the archive, for the message of a make that failed.
    QString failed = QStringLiteral("您此次制作不成功:");
    if (place.choices.archiveTool == ArchiveTool::Builtin) {
        failed += QStringLiteral("内置打包程序");
        const QString error =
            archivewriter::Update(QStringLiteral("temp.jar"), manifest, entryFiles);
        if (!error.isEmpty()) {
            AfxMessageBox(failed + QLatin1Char('\n') + error);
            return false;
        }
    } else {
        packagetexts::WriteFile(kManifest, manifest);
        const QByteArray batchText = packagetexts::Batch(
            "jar ufmv temp.jar MANIFEST.MF " + entryFiles.join(QLatin1Char(' ')).toLatin1());
        packagetexts::WriteFile(kBatch, batchText);
        if (!RunArchiveTool(batchText, place.choices.builtinAdvice))
            return false;
        RemoveFile(kBatch);
        RemoveFile(kManifest);
        failed += QString::fromLatin1(batchText);
    }
    const QString fault = packagecheck::FindFault(QStringLiteral("temp.jar"), expected, manifest);
    if (!fault.isEmpty()) {
        AfxMessageBox(failed + QLatin1Char('\n') + fault);
        return false;
    }

    // Measure and describe the finished copy, then let both replace an
    // earlier package together.
    const qint64 archiveLength = GetFileLength(QStringLiteral(".//temp.jar"));
    packagetexts::WriteFile(
        kWorkingDescriptor,
        packagetexts::Descriptor(book.m_strBookName, book.m_strFileName, archiveLength));
    output.Install(QStringLiteral(".//temp.jar"), kWorkingDescriptor, book.m_strFileName);

    RemoveFile(QStringLiteral(".//index"));
    for (int e = 0; e < entries; ++e)
        RemoveFile(EntryName(e));
    work.entries = 0;

    AfxMessageBox(QStringLiteral("恭喜您制作了:") + book.m_strBookName + QLatin1Char('(') +
                  book.m_strFileName + QLatin1Char(')'));
    return true;
}

} // namespace

bool MakePackage(const CBookState& book, const CTitleSource& titles, const CPackagePlace& place) {
    CInterruptGuard guard;
    WorkingFiles work;
    try {
        return Make(book, titles, place, work);
    } catch (const MakeRefused& refused) {
        AfxMessageBox(refused.message);
        return false;
    } catch (const MakeInterrupted&) {
        work.Remove();
        guard.PassOn();
        return false;
    }
}
