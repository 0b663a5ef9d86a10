#include "PackageMaker.h"

#include "ArchiveWriter.h"
#include "BatchRun.h"
#include "ChapterFile.h"
#include "ControlCharacters.h"
#include "File.h"
#include "FileUtil.h"
#include "FontEntry.h"
#include "IndexFile.h"
#include "Interrupt.h"
#include "Leftovers.h"
#include "MakeRefused.h"
#include "OutputFolder.h"
#include "PackageCheck.h"
#include "PackageTexts.h"
#include "PhonePreset.h"
#include "ReaderWords.h"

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
const QString kWords = QStringLiteral(".\\words");
const QString kFontEntry = QStringLiteral(".\\font");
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
    static const QRegularExpression entry(QStringLiteral("^\\.//(?:[0-9]+|groups|group[0-9]+)$"));
    for (const QString& working :
         {kWorkingCopy, kIndex, kWords, kManifest, kBatch, kWorkingDescriptor,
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
void CheckBookValues(const BookValues& book) {
    using Kind = MakeOutcome::Kind;
    if (book.bookName.isEmpty() || book.fileName.isEmpty())
        throw Refusal(Kind::NoNames);
    if (book.bookName.trimmed().isEmpty())
        throw Refusal(Kind::BookNameBlank);
    if (book.bookName != book.bookName.trimmed())
        throw Refusal(Kind::BookNameEdgeBlank);
    if (book.bookName.contains(QLatin1Char(',')) || controlcharacters::Contains(book.bookName))
        throw Refusal(Kind::BookNameBadCharacter);
    const qint64 nameBytes = book.bookName.toUtf8().size();
    if (nameBytes > packagetexts::MaxBookNameBytes())
        throw Refusal(Kind::BookNameTooLong, [&](MakeOutcome& o) {
            o.size = nameBytes;
            o.limit = packagetexts::MaxBookNameBytes();
        });
    const QString& file = book.fileName;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file == QLatin1String(".") || file == QLatin1String("..") ||
        controlcharacters::Contains(file))
        throw Refusal(Kind::FileNameNotPlain);
    // Phones of such a preset save the package under its name and garble or
    // refuse any other.
    const PhonePreset& preset = PhonePreset::Find(book.phonePreset);
    if (preset.asciiFileName &&
        std::any_of(file.begin(), file.end(), [](QChar c) { return c.unicode() > 0x7E; }))
        throw Refusal(Kind::FileNameNotAscii, [&](MakeOutcome& o) {
            o.fileName = file;
            o.detail = preset.name;
        });
    const qint64 archiveNameBytes = CFile::OsPath(file + QStringLiteral(".jar")).size();
    if (archiveNameBytes > NAME_MAX)
        throw Refusal(Kind::FileNameTooLong, [&](MakeOutcome& o) {
            o.size = archiveNameBytes;
            o.limit = NAME_MAX;
        });
}

// Copies the template to the working copy once it is known to hold the
// reader; raises MakeRefused when the template cannot be opened.
void CopyTemplate(const QString& templatePath) {
    CFile source;
    CFileException error;
    if (!source.Open(templatePath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // An open a signal cut short (a FIFO no one writes) is the signal's
        // to tell.
        ThrowIfInterrupted();
        throw Refusal(MakeOutcome::Kind::TemplateUnopenable,
                      [&](MakeOutcome& o) { o.fileError = error; });
    }
    packagecheck::CheckTemplate(templatePath);
    // A failure here is the working copy's: raised, to be named as the make's.
    CFile copy(kWorkingCopy, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    source.CopyTo(copy);
    copy.Close();
    source.Close();
}

// A zero in a chapter is no text: refused rather than packed or cut there.
// `number` is the chapter's in the book's list.
void RefuseZero(int number, const QString& title, const QString& text) {
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        throw Refusal(MakeOutcome::Kind::ChapterZero, [&](MakeOutcome& o) {
            o.chapter = number;
            o.title = title;
            o.line = QStringView(text).left(zero).count(u'\n') + 1;
        });
}

// The chapter's text; over the limit the refusal names the chapter by the
// number and title the list shows.
QString ChapterText(CChapterTexts& texts, int chapter, int number, const QString& title) {
    try {
        return texts.Text(chapter);
    } catch (const LongChapter& over) {
        throw Refusal(MakeOutcome::Kind::ChapterTooLong, [&](MakeOutcome& o) {
            o.chapter = number;
            o.title = title;
            o.size = over.bytes;
            o.atLeast = over.atLeast;
        });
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

// Runs the batch and waits for the archive tool; raises MakeRefused when it
// could not start, failed, or ran out of time.
void RunArchiveTool(const QByteArray& batchText) {
    CBatchRun batch;
    if (batch.Start(QStringLiteral("do.bat")) < CBatchRun::kFirstStarted - 1)
        throw Refusal(MakeOutcome::Kind::ToolNotStarted,
                      [&](MakeOutcome& o) { o.detail = QString::fromLatin1(batchText); });
    const bool ended = batch.WaitForEnd(ToolTimeoutMs());
    ThrowIfInterrupted();
    if (!ended)
        RemoveToolLeftovers();
    if (!ended || batch.ExitStatus() != 0)
        throw Refusal(MakeOutcome::Kind::ToolFailed, [&](MakeOutcome& o) {
            o.detail = QString::fromLatin1(batchText);
            o.toolOutput = ToolComplaints(batch.ErrorOutput());
            o.toolMissing = ended && batch.ExitStatus() == CBatchRun::kCommandNotFound;
        });
}

// What the make leaves in the working folder, removed when a signal ends it.
struct WorkingFiles {
    bool mine = false; // the output folder's lock is held: no other make works here
    int entries = 0;
    QStringList groupFiles;
    void Remove() const {
        if (!mine)
            return;
        for (const QString& name :
             {kWorkingCopy, kWorkingDescriptor, kIndex, kWords, kFontEntry, kManifest, kBatch})
            QFile::remove(QString::fromLocal8Bit(CFile::OsPath(name)));
        for (int e = 0; e < entries; ++e)
            QFile::remove(QString::number(e));
        for (const QString& name : groupFiles)
            QFile::remove(name);
        RemoveToolLeftovers();
    }
};

MakeOutcome Make(const BookValues& book, int chapterCount, const CTitleSource& titleSource,
                 const CPackagePlace& place, WorkingFiles& work) {
    CheckBookValues(book);
    const int entries = chapterCount + 1;
    std::vector<QString> titles;
    titles.reserve(entries);
    for (int e = 0; e < chapterCount; ++e)
        titles.push_back(titleSource.GetTitle(e));
    titles.push_back(packagetexts::kNoticeTitle);
    const std::vector<contentsgroups::Group> groups =
        CIndexFile::CheckLimits(book.bookName, titles, book.comment, book.readerLanguage,
                                place.firstChapterNumber);

    // In the window's folder the working copy would be the package itself,
    // and an earlier package of that name would be gone before the make
    // could fail.
    if (QDir(place.outputDir).absoluteFilePath(book.fileName + QStringLiteral(".jar")) ==
        QDir::current().absoluteFilePath(QStringLiteral("temp.jar")))
        throw Refusal(MakeOutcome::Kind::FileNameTemp);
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
    CopyTemplate(place.templatePath);

    CChapterFiles chapterFiles;
    CChapterTexts& texts = place.texts ? *place.texts : chapterFiles;
    std::vector<packagecheck::ExpectedEntry> expected;
    expected.reserve(entries + 2);
    std::set<char32_t> fontCodes;
    std::set<char32_t> lackingSeen;
    std::vector<fontentry::Lacking> lacking;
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
        fontentry::AddCharacters(book, text, fontCodes);
        if (!notice)
            fontentry::AddLacking(book, text, number, lackingSeen, lacking);
        const qint64 bytes = 2 * qint64(WriteUnicodeFile(text, EntryName(e)));
        index.AddEntry(e, bytes + 2, titles[e]);
        expected.push_back({QByteArray::number(e), bytes});
        entryFiles << QString::number(e);
    }
    tell(entries);
    index.Finish(book.comment, kIndex);
    expected.push_back({QByteArrayLiteral("index"), index.Size()});
    if (!groups.empty()) {
        for (const auto& [name, bytes] : index.GroupFiles(groups)) {
            work.groupFiles << name;
            packagetexts::WriteFile(QStringLiteral(".//") + name, bytes);
            expected.push_back({name.toLatin1(), bytes.size()});
            entryFiles << name;
        }
    }
    // A Chinese book carries no words: the reader has its own.
    const QByteArray words = readerwords::Entry(book.readerLanguage);
    if (!words.isEmpty()) {
        packagetexts::WriteFile(kWords, words);
        entryFiles << readerwords::kEntryName;
        expected.push_back({readerwords::kEntryName.toLatin1(), words.size()});
    }
    const fontentry::Outcome font = fontentry::Write(book, fontCodes, kFontEntry);
    if (font.refusal != fontentry::Refusal::None)
        throw fontentry::Refused(font);
    if (font.bytes > 0) {
        entryFiles << QString::fromLatin1(fontentry::kEntryName);
        expected.push_back({QByteArray(fontentry::kEntryName), font.bytes});
    }
    const QByteArray manifest = packagetexts::Manifest(book.bookName, place.choices.volume);
    // The batch that wrote the archive (none: the built-in writer), for the
    // outcome of a make that failed.
    QString batchText;
    if (place.choices.archiveTool == ArchiveTool::Builtin) {
        archivewriter::Failure failure =
            archivewriter::Update(QStringLiteral("temp.jar"), manifest, entryFiles);
        if (failure)
            throw Refusal(MakeOutcome::Kind::BuiltinFailed,
                          [&](MakeOutcome& o) { o.builtinFailure = std::move(failure); });
    } else {
        packagetexts::WriteFile(kManifest, manifest);
        const QByteArray batch = packagetexts::Batch("jar ufmv temp.jar MANIFEST.MF " +
                                                     entryFiles.join(QLatin1Char(' ')).toLatin1());
        packagetexts::WriteFile(kBatch, batch);
        RunArchiveTool(batch);
        RemoveFile(kBatch);
        RemoveFile(kManifest);
        batchText = QString::fromLatin1(batch);
    }
    const ArchiveFault fault =
        packagecheck::FindFault(QStringLiteral("temp.jar"), expected, manifest);
    if (fault)
        throw Refusal(MakeOutcome::Kind::ArchiveFaulty, [&](MakeOutcome& o) {
            o.detail = batchText;
            o.archiveFault = fault;
        });

    // Measure and describe the finished copy, then let both replace an
    // earlier package together.
    const qint64 archiveLength = GetFileLength(QStringLiteral(".//temp.jar"));
    packagetexts::WriteFile(kWorkingDescriptor,
                            packagetexts::Descriptor(book.bookName, book.fileName, archiveLength));
    // A signal (or a stop) until now replaces nothing.
    ThrowIfInterrupted();
    output.Install({{QStringLiteral(".//temp.jar"), jarName}, {kWorkingDescriptor, jadName}});

    RemoveFile(QStringLiteral(".//index"));
    if (!words.isEmpty())
        RemoveFile(kWords);
    if (font.bytes > 0)
        RemoveFile(kFontEntry);
    for (int e = 0; e < entries; ++e)
        RemoveFile(EntryName(e));
    work.entries = 0;
    for (const QString& name : std::as_const(work.groupFiles))
        RemoveFile(QStringLiteral(".//") + name);
    work.groupFiles.clear();

    MakeOutcome made;
    made.bookName = book.bookName;
    made.fileName = book.fileName;
    made.fontFile = font.fontFile;
    made.fontMissing = font.missing;
    made.lacking = lacking;
    made.phonePreset = book.phonePreset;
    return made;
}

} // namespace

MakeOutcome MakePackage(const BookValues& book, int chapterCount, const CTitleSource& titles,
                        const CPackagePlace& place) {
    CInterruptGuard guard;
    WorkingFiles work;
    try {
        return Make(book, chapterCount, titles, place, work);
    } catch (const MakeRefused& refused) {
        return refused.outcome;
    } catch (const MakeInterrupted&) {
        work.Remove();
        guard.PassOn();
        return Refusal(MakeOutcome::Kind::Interrupted).outcome;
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
