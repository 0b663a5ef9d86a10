#include "PackageMaker.h"

#include "ArchiveWriter.h"
#include "BatchRun.h"
#include "ChapterFile.h"
#include "ControlCharacters.h"
#include "File.h"
#include "FileUtil.h"
#include "IndexFile.h"
#include "Interrupt.h"
#include "Leftovers.h"
#include "MakeRefused.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "PackageCheck.h"
#include "PackageTexts.h"
#include "PhonePreset.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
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

// The names the make gives its own files in its working folder, which mean
// nothing to the user.
bool IsWorkingName(const QString& name) {
    static const QRegularExpression entry(QStringLiteral("^\\.//[0-9]+$"));
    for (const QString& working : {kWorkingCopy, kIndex, kManifest, kBatch, kWorkingDescriptor,
                                   QStringLiteral(".//temp.jar"), QStringLiteral(".//index")}) {
        if (name == working)
            return true;
    }
    return entry.match(name).hasMatch();
}

// The book values are refused before anything is written: a comma or a
// control character in the name breaks the MIDlet-1 attribute and the
// manifest, a name too long for a manifest line breaks the archive tool, and
// the file name becomes a path. Blanks around the name are refused rather
// than dropped: the descriptor's reader drops them where the manifest keeps
// them, and MIDP installs a package only when both name the same MIDlet.
// nameAdvice says where the names are set.
void CheckBookValues(const BookValues& book, const QString& nameAdvice) {
    if (book.bookName.isEmpty() || book.fileName.isEmpty())
        throw MakeRefused{
            QCoreApplication::translate("PackageMaker", "您还没有设置书名或文件名，") + nameAdvice};
    if (book.bookName.trimmed().isEmpty())
        throw MakeRefused{QCoreApplication::translate("PackageMaker", "书名不能只有空白，请重设")};
    if (book.bookName != book.bookName.trimmed())
        throw MakeRefused{
            QCoreApplication::translate("PackageMaker", "书名的前后不能有空白，请重设")};
    if (book.bookName.contains(QLatin1Char(',')) || controlcharacters::Contains(book.bookName))
        throw MakeRefused{
            QCoreApplication::translate("PackageMaker", "书名不能含有逗号或控制字符，请重设")};
    const qint64 nameBytes = book.bookName.toUtf8().size();
    if (nameBytes > packagetexts::MaxBookNameBytes())
        throw MakeRefused{
            QCoreApplication::translate("PackageMaker", "书名太长(共%1 byte,>%2 byte),请缩短再制作")
                .arg(nameBytes)
                .arg(packagetexts::MaxBookNameBytes())};
    const QString& file = book.fileName;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file == QLatin1String(".") || file == QLatin1String("..") ||
        controlcharacters::Contains(file))
        throw MakeRefused{QCoreApplication::translate(
            "PackageMaker",
            "文件名只能是一个普通的文件名(不能含有/或\\、不能是.或..、不能含有控制字符)，请重设")};
    // Phones of such a preset save the package under its name and garble or
    // refuse any other.
    const PhonePreset& preset = PhonePreset::Find(book.phonePreset);
    if (preset.asciiFileName &&
        std::any_of(file.begin(), file.end(), [](QChar c) { return c.unicode() > 0x7E; }))
        throw MakeRefused{QCoreApplication::translate(
                              "PackageMaker",
                              "文件名“%1”含有非 ASCII 字符，而手机预设“%2”的手机只认 ASCII 文件名："
                              "请只用英文字母、数字和符号重设文件名，或改选别的手机预设")
                              .arg(file, preset.Name())};
    const qint64 archiveNameBytes = CFile::OsPath(file + QStringLiteral(".jar")).size();
    if (archiveNameBytes > NAME_MAX)
        throw MakeRefused{QCoreApplication::translate(
                              "PackageMaker", "文件名太长(加上.jar共%1 byte,>%2 byte)，请重设")
                              .arg(archiveNameBytes)
                              .arg(NAME_MAX)};
}

// Copies the template to the working copy once it is known to hold the
// reader; false (after telling the user) when the template cannot be opened.
bool CopyTemplate(const QString& templatePath) {
    CFile source;
    CFileException error;
    if (!source.Open(templatePath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // An open a signal cut short (a FIFO no one writes) is the signal's
        // to tell.
        ThrowIfInterrupted();
        AfxMessageBox(error.GetErrorMessage().left(1023));
        return false;
    }
    packagecheck::CheckTemplate(templatePath);
    // A failure here is the working copy's: raised, to be named as the make's.
    CFile copy(kWorkingCopy, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    source.CopyTo(copy);
    copy.Close();
    source.Close();
    return true;
}

// A zero in a chapter is no text: refused rather than packed or cut there.
// `number` is the chapter's in the book's list.
void RefuseZero(int number, const QString& title, const QString& text) {
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        throw MakeRefused{
            QCoreApplication::translate(
                "PackageMaker", "您在第%1个目录“%2”文章的第%3行有空字符(NUL),请删除后再制作")
                .arg(number)
                .arg(title)
                .arg(QStringView(text).left(zero).count(u'\n') + 1)};
}

// The chapter's text; over the limit the refusal names the chapter by the
// number and title the list shows.
QString ChapterText(CChapterTexts& texts, int chapter, int number, const QString& title) {
    try {
        return texts.Text(chapter);
    } catch (const LongChapter& over) {
        throw MakeRefused{
            QCoreApplication::translate(
                "PackageMaker",
                "您在第%1个目录“%2”文章字数太多(共%3%4 byte,>200kb),请缩短字数再制作")
                .arg(number)
                .arg(title)
                .arg(over.atLeast ? QCoreApplication::translate("PackageMaker", "超过") : QString())
                .arg(over.bytes)};
    }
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
    const QString failed = QCoreApplication::translate("PackageMaker", "您此次制作不成功:") +
                           QString::fromLatin1(batchText);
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

bool Make(const BookValues& book, int chapterCount, const CTitleSource& titleSource,
          const CPackagePlace& place, WorkingFiles& work) {
    CheckBookValues(book, place.choices.nameAdvice);
    const int entries = chapterCount + 1;
    std::vector<QString> titles;
    titles.reserve(entries);
    for (int e = 0; e < chapterCount; ++e)
        titles.push_back(titleSource.GetTitle(e));
    titles.push_back(packagetexts::kNoticeTitle);
    CIndexFile::CheckLimits(book.bookName, titles, book.comment, place.firstChapterNumber);

    // In the window's folder the working copy would be the package itself,
    // and an earlier package of that name would be gone before the make
    // could fail.
    if (QDir(place.outputDir).absoluteFilePath(book.fileName + QStringLiteral(".jar")) ==
        QDir::current().absoluteFilePath(QStringLiteral("temp.jar")))
        throw MakeRefused{QCoreApplication::translate(
            "PackageMaker", "文件名不能是temp(制作时的工作文件temp.jar用着这个名字)，请重设")};
    const COutputFolder output(place.outputDir);
    work.mine = true;
    output.RefuseTemplate(place.templatePath, book.fileName);
    const QString jarName = book.fileName + QStringLiteral(".jar");
    const QString jadName = book.fileName + QStringLiteral(".jad");
    // Asked before the long part of the make; the lock keeps other makes out
    // until the pair is in place.
    output.CheckReplace({jarName, jadName}, place.replace);
    CIndexFile index;
    index.Start(book.bookName, entries);
    QStringList entryFiles{QStringLiteral("index")};
    if (!CopyTemplate(place.templatePath))
        return false;

    CChapterFiles chapterFiles;
    CChapterTexts& texts = place.texts ? *place.texts : chapterFiles;
    std::vector<packagecheck::ExpectedEntry> expected;
    expected.reserve(entries + 1);
    const auto tell = [&place, entries](int done) {
        if (place.choices.progress)
            place.choices.progress({0, 1, done, entries});
    };
    for (int e = 0; e < entries; ++e) {
        ThrowIfInterrupted();
        tell(e);
        const bool notice = e == chapterCount;
        const int number = place.firstChapterNumber + e;
        QString text =
            notice ? packagetexts::kNoticeText : ChapterText(texts, e, number, titles[e]);
        RefuseZero(number, titles[e], text);
        if (text.isEmpty())
            text = packagetexts::kGreetingText;
        work.entries = e + 1;
        const qint64 bytes = 2 * qint64(WriteUnicodeFile(text, EntryName(e)));
        index.AddEntry(e, bytes + 2, titles[e]);
        expected.push_back({QByteArray::number(e), bytes});
        entryFiles << QString::number(e);
    }
    tell(entries);
    index.Finish(book.comment, kIndex);
    expected.push_back({QByteArrayLiteral("index"), index.Size()});
    const QByteArray manifest = packagetexts::Manifest(book.bookName);
    // What wrote the archive, for the message of a make that failed.
    QString failed = QCoreApplication::translate("PackageMaker", "您此次制作不成功:");
    if (place.choices.archiveTool == ArchiveTool::Builtin) {
        failed += QCoreApplication::translate("PackageMaker", "内置打包程序");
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
    packagetexts::WriteFile(kWorkingDescriptor,
                            packagetexts::Descriptor(book.bookName, book.fileName, archiveLength));
    // A signal (or a stop) until now replaces nothing.
    ThrowIfInterrupted();
    output.Install({{QStringLiteral(".//temp.jar"), jarName}, {kWorkingDescriptor, jadName}});

    RemoveFile(QStringLiteral(".//index"));
    for (int e = 0; e < entries; ++e)
        RemoveFile(EntryName(e));
    work.entries = 0;

    AfxMessageBox(QCoreApplication::translate("PackageMaker", "恭喜您制作了:") + book.bookName +
                  QLatin1Char('(') + book.fileName + QLatin1Char(')'));
    return true;
}

} // namespace

bool MakePackage(const BookValues& book, int chapterCount, const CTitleSource& titles,
                 const CPackagePlace& place) {
    CInterruptGuard guard;
    WorkingFiles work;
    try {
        return Make(book, chapterCount, titles, place, work);
    } catch (const MakeRefused& refused) {
        AfxMessageBox(refused.message);
        return false;
    } catch (const MakeInterrupted&) {
        work.Remove();
        guard.PassOn();
        return false;
    } catch (CFileException& error) {
        if (IsWorkingName(error.m_strFileName)) {
            error.m_strFileName =
                QCoreApplication::translate("PackageMaker", "%1 中制作 %2.jar 用的临时文件")
                    .arg(QDir::toNativeSeparators(leftovers::UserFolder(QDir::currentPath())),
                         book.fileName);
        }
        throw;
    }
}
