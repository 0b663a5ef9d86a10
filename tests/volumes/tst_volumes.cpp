// The make with an archive limit: the plan of volumes (by size and by the
// reader's entry and table-of-contents limits), the volumes made with the
// real jar tool and read back, refusals, and the size in the message of a
// make without a limit.
#include "BookLimits.h"
#include "BookValues.h"
#include "IndexFile.h"
#include "MakeRefused.h"
#include "PackageTexts.h"
#include "MakeTold.h"
#include "TestSupport.h"
#include "VolumeMake.h"
#include "VolumePlan.h"
#include "ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <map>

using volumeplan::Volume;

namespace {

// Lets the make replace anything.
QString ReplaceAll(const QString&, const QStringList&) {
    return QString();
}

BookValues Names() {
    return ShuValues(QStringLiteral("简介"));
}

// A plan as text: "first+count …", or why there is none.
QString Describe(const volumeplan::Plan& plan) {
    if (plan.noRoom)
        return QStringLiteral("no room");
    if (plan.unfitChapter >= 0)
        return QStringLiteral("unfit %1%2")
            .arg(plan.unfitChapter)
            .arg(plan.unfitIndex ? QStringLiteral(" (index)") : QString());
    QStringList parts;
    for (const Volume& volume : plan.volumes)
        parts << QStringLiteral("%1+%2").arg(volume.first).arg(volume.count);
    return parts.join(QLatin1Char(' '));
}

// A long web novel's table of contents: many chapters with titles of
// `titleCharacters` characters (none: untitled) and a little text each.
std::vector<Chapter> ManyChapters(int chapters, int titleCharacters) {
    std::vector<Chapter> book;
    book.reserve(chapters);
    for (int i = 0; i < chapters; ++i) {
        const QString number = QStringLiteral("第%1章 ").arg(i + 1);
        const QString title =
            titleCharacters == 0
                ? QString()
                : number + QString(qMax(0, titleCharacters - int(number.size())), u'题');
        book.push_back({title, RandomText(60, i + 1)});
    }
    return book;
}

// Chapters of one paragraph said over and over, which deflate packs into
// a small fraction of their size.
std::vector<Chapter> RepetitiveBook(int chapters) {
    std::vector<Chapter> book;
    for (int i = 0; i < chapters; ++i)
        book.push_back({QStringLiteral("第%1章").arg(i + 1),
                        QStringLiteral("　　他说：“走吧，天快黑了。”\n").repeated(400 + i)});
    return book;
}

// The titles in a package's index, read with libzip.
QStringList IndexTitles(const QString& jar) {
    CZipArchive archive;
    if (!archive.Open(jar, nullptr))
        return {};
    const QByteArray index = archive.Read("index", 1 << 22).value_or(QByteArray());
    QStringList elements;
    for (int i = 0; i + 2 <= index.size();) {
        const int length = (uchar(index[i]) << 8) | uchar(index[i + 1]);
        elements << QString::fromUtf8(index.mid(i + 2, length));
        i += 2 + length;
    }
    QStringList titles;
    // Header, book name, entry count, the entries (the notice last), comment.
    for (int e = 0; e + 1 < elements.value(2).toInt(); ++e)
        titles << elements.value(3 + e).section(QLatin1Char(','), 2);
    return titles;
}

QStringList Visible(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestVolumes : public QObject {
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void planKeepsEveryVolumeReadable_data();
    void planKeepsEveryVolumeReadable();
    void indexTooLargeWithoutLimitNamesVolumes();
    void largeBookMakesWithAnyFittingLimit();
    void estimateIsCloseAboveTheArchive_data();
    void estimateIsCloseAboveTheArchive();
    void repetitiveVolumesMadeOnceOrTwice_data();
    void repetitiveVolumesMadeOnceOrTwice();
    void bookCutIntoVolumesWithinTheLimit();
    void refusals_data();
    void refusals();
    void messageNamesSizeAndWarns_data();
    void messageNamesSizeAndWarns();
    void earlierPackagesNamedNotRemoved_data();
    void earlierPackagesNamedNotRemoved();
    void blockedVolumeLeavesEveryFileAsItWas_data();
    void blockedVolumeLeavesEveryFileAsItWas();
    void foreignFilesReplacedOnlyWithConsent();
    void chapterTwiceTheLimitCutIntoParts();
    void noCutListsEveryChapterOverTheLimit();
};

void TestVolumes::plan_data() {
    QTest::addColumn<qint64>("volume");
    QTest::addColumn<QList<qint64>>("chapters");
    QTest::addColumn<qint64>("indexVolume");
    QTest::addColumn<QList<qint64>>("indexChapters"); // empty: 48 each
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QList<int>>("caps"); // pairs: first chapter, most chapters
    QTest::addColumn<QString>("expected");
    const qint64 heap = booklimits::kIndexHeapBytes;
    const qint64 none = volumeplan::kNoSizeLimit;
    const QList<qint64> four = {30, 30, 30, 30};
    const QList<qint64> small;
    QTest::newRow("fills each in order")
        << qint64(10) << four << 0ll << small << 75ll << QList<int>() << "0+2 2+2";
    QTest::newRow("exactly at the limit")
        << qint64(15) << four << 0ll << small << 75ll << QList<int>() << "0+2 2+2";
    QTest::newRow("all fit") << qint64(0) << QList<qint64>{20, 20, 20} << 0ll << small << 75ll
                             << QList<int>() << "0+3";
    QTest::newRow("capped volume takes fewer, the rest move on")
        << qint64(10) << four << 0ll << small << 75ll << QList<int>{0, 1} << "0+1 1+2 3+1";
    QTest::newRow("a chapter too big alone") << qint64(10) << QList<qint64>{30, 70, 30} << 0ll
                                             << small << 75ll << QList<int>() << "unfit 1";
    QTest::newRow("a chapter over the limit when made alone")
        << qint64(10) << four << 0ll << small << 75ll << QList<int>{0, 1, 1, 0} << "unfit 1";
    QTest::newRow("no room beside the template")
        << qint64(80) << four << 0ll << small << 75ll << QList<int>() << "no room";
    QTest::newRow("no chapters: one volume with none")
        << qint64(10) << QList<qint64>() << 0ll << small << 75ll << QList<int>() << "0+0";
    QTest::newRow("table of contents fills first, no size limit")
        << qint64(10) << four << heap / 2 << QList<qint64>{heap / 4, heap / 4, heap / 4, heap / 4}
        << none << QList<int>() << "0+2 2+2";
    QTest::newRow("table of contents exactly full")
        << qint64(10) << four << heap - 100 << QList<qint64>{50, 50, 50, 50} << none << QList<int>()
        << "0+2 2+2";
    QTest::newRow("size first, then the table of contents")
        << qint64(10) << QList<qint64>{30, 30, 5, 5, 5} << heap / 2 + 1
        << QList<qint64>{48, 48, heap / 4, heap / 4, heap / 4} << 75ll << QList<int>()
        << "0+3 3+1 4+1";
    QTest::newRow("a title the table of contents cannot hold")
        << qint64(10) << four << heap / 2 << QList<qint64>{48, heap, 48, 48} << none << QList<int>()
        << "unfit 1 (index)";
}

void TestVolumes::plan() {
    QFETCH(qint64, volume);
    QFETCH(QList<qint64>, chapters);
    QFETCH(qint64, indexVolume);
    QFETCH(QList<qint64>, indexChapters);
    QFETCH(qint64, limit);
    QFETCH(QList<int>, caps);
    QFETCH(QString, expected);
    volumeplan::Costs costs;
    costs.volume = volume;
    costs.chapters.assign(chapters.begin(), chapters.end());
    costs.indexVolume = indexVolume;
    if (indexChapters.isEmpty())
        costs.indexChapters.assign(chapters.size(), booklimits::kEntryHeapBytes);
    else
        costs.indexChapters.assign(indexChapters.begin(), indexChapters.end());
    std::map<int, int> capMap;
    for (int i = 0; i + 1 < caps.size(); i += 2)
        capMap[caps[i]] = caps[i + 1];
    QCOMPARE(Describe(volumeplan::MakePlan(costs, limit, capMap)), expected);
}

void TestVolumes::planKeepsEveryVolumeReadable_data() {
    QTest::addColumn<int>("chapters");
    QTest::addColumn<int>("titleCharacters");
    QTest::addColumn<int>("limitKb"); // 0: no size limit
    QTest::addColumn<int>("fewest");  // at least this many volumes
    QTest::newRow("3062 chapters, 8000 KB") << 3062 << 16 << 8000 << 2;
    QTest::newRow("3062 chapters, 64 KB") << 3062 << 16 << 64 << 20;
    QTest::newRow("long titles, no size limit") << 3000 << 60 << 0 << 3;
    QTest::newRow("untitled: the entry limit") << 12000 << 0 << 0 << 3;
    QTest::newRow("fits one package") << 1000 << 10 << 0 << 1;
}

// Every planned volume passes the make's own check of the reader's limits
// under the name it gets, and stays within the size limit by the estimate;
// without a size limit the plan needs no more volumes than the table of
// contents asks for.
void TestVolumes::planKeepsEveryVolumeReadable() {
    QFETCH(int, chapters);
    QFETCH(int, titleCharacters);
    QFETCH(int, limitKb);
    QFETCH(int, fewest);
    const std::vector<Chapter> book = ManyChapters(chapters, titleCharacters);
    const QString name = QStringLiteral("一本很长的网络小说");
    const QString comment = QStringLiteral("简介");
    const volumeplan::Costs costs = volumeplan::BookCosts(name, comment, book, 30000);
    const qint64 limit = limitKb > 0 ? limitKb * 1024ll : volumeplan::kNoSizeLimit;
    const volumeplan::Plan plan = volumeplan::MakePlan(costs, limit);
    QCOMPARE(Describe(plan).contains(QLatin1Char('+')), true);
    const int count = int(plan.volumes.size());
    QVERIFY2(count >= fewest, qPrintable(Describe(plan)));
    if (limitKb == 0)
        QCOMPARE(count, volumeplan::VolumesForIndex(name, comment, book));
    int next = 0;
    for (int v = 0; v < count; ++v) {
        const Volume& part = plan.volumes[v];
        QCOMPARE(part.first, next);
        next += part.count;
        std::vector<QString> titles;
        qint64 size = costs.volume;
        for (int c = part.first; c < part.first + part.count; ++c) {
            titles.push_back(book[c].title);
            size += costs.chapters[c];
        }
        QVERIFY(size <= limit);
        titles.push_back(packagetexts::kNoticeTitle);
        const QString volumeName =
            count == 1 ? name : QStringLiteral("%1 (%2/%3)").arg(name).arg(v + 1).arg(count);
        try {
            CIndexFile::CheckLimits(volumeName, titles, comment);
        } catch (const MakeRefused& refused) {
            QFAIL(qPrintable(QStringLiteral("volume %1: refused (%2)")
                                 .arg(v + 1)
                                 .arg(int(refused.outcome.kind))));
        }
    }
    QCOMPARE(next, chapters);
}

// Without a size limit, a book beyond the reader's table of contents is
// refused before anything is written, with the make's reason, the number of
// volumes it needs and the caller's words for asking for them.
void TestVolumes::indexTooLargeWithoutLimitNamesVolumes() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const std::vector<Chapter> book = ManyChapters(3062, 16);
    const int volumes =
        volumeplan::VolumesForIndex(QStringLiteral("书"), QStringLiteral("简介"), book);
    QVERIFY(volumes >= 2);
    MessageRecorder messages;
    const MakeOutcome refused =
        MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 0);
    QCOMPARE(refused.kind, MakeOutcome::Kind::IndexTooLarge);
    QCOMPARE(refused.volumesNeeded, volumes);
    QVERIFY(!Told(refused, AdviceFor::CommandLine));
    QCOMPARE(messages.texts().size(), 1);
    const QStringList lines = messages.texts().front().split(QLatin1Char('\n'));
    QVERIFY2(lines.front().startsWith(QStringLiteral("目录太大:3062个目录")),
             qPrintable(lines.front()));
    QCOMPARE(
        lines.value(1),
        QStringLiteral("也可以分卷: 这本书至少要分成%1个包，请用 --max-jar-kb N 设置每个包不超过 N "
                       "KB")
            .arg(volumes));
    QCOMPARE(Visible(folder.path()), QStringList{"ebook.jar"});
}

// The book refused above makes with a large limit (volumes by the table of
// contents) and with a small one (volumes by size), every chapter once, in
// order.
void TestVolumes::largeBookMakesWithAnyFittingLimit() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const std::vector<Chapter> book = ManyChapters(3062, 16);
    QStringList titles;
    for (const Chapter& chapter : book)
        titles << chapter.title;
    CMakeChoices choices;
    choices.archiveTool = ArchiveTool::Builtin;
    for (const int limitKb : {8000, 200}) {
        const QString out = folder.filePath(QString::number(limitKb));
        QDir().mkdir(out);
        MessageRecorder messages;
        QVERIFY2(
            Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), out, limitKb, {}, choices)),
            qPrintable(messages.texts().join('\n')));
        const QStringList jars = QDir(out).entryList({QStringLiteral("*.jar")}, QDir::Files);
        QVERIFY2(jars.size() >= 2, qPrintable(jars.join(' ')));
        QStringList together;
        for (int v = 1; v <= jars.size(); ++v) {
            const QString jar = out + QStringLiteral("/shu_%1.jar").arg(v);
            QVERIFY(QFileInfo(jar).size() <= limitKb * 1024);
            together += IndexTitles(jar);
        }
        QCOMPARE(together, titles);
    }
}

// The plan's estimate of a whole book is a little above what the jar tool
// makes of it: volumes are seldom made twice, and never needlessly small.
// With either archive tool, and on very repetitive text as well.
void TestVolumes::estimateIsCloseAboveTheArchive_data() {
    QTest::addColumn<ArchiveTool>("tool");
    QTest::addColumn<bool>("repetitive");
    QTest::newRow("jar") << ArchiveTool::Jar << false;
    QTest::newRow("built-in") << ArchiveTool::Builtin << false;
    QTest::newRow("jar, repetitive") << ArchiveTool::Jar << true;
    QTest::newRow("built-in, repetitive") << ArchiveTool::Builtin << true;
}

void TestVolumes::estimateIsCloseAboveTheArchive() {
    QFETCH(ArchiveTool, tool);
    QFETCH(bool, repetitive);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    std::vector<Chapter> book = repetitive ? RepetitiveBook(8) : RandomBook(6, 3000);
    book.push_back({QStringLiteral("Latin"), QString(20000, QLatin1Char('a'))});
    book.push_back({QStringLiteral("空"), QString()});
    MessageRecorder messages;
    CMakeChoices choices;
    choices.archiveTool = tool;
    QVERIFY(Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 0, {},
                             choices)));
    const volumeplan::Costs costs = volumeplan::BookCosts(
        QStringLiteral("书"), QStringLiteral("简介"), book, QFileInfo("ebook.jar").size(), tool);
    qint64 estimate = costs.volume;
    for (const qint64 chapter : costs.chapters)
        estimate += chapter;
    const qint64 real = QFileInfo(QStringLiteral("shu.jar")).size();
    QVERIFY2(estimate >= real && estimate <= real + real / 20 + 1024,
             qPrintable(QStringLiteral("estimate %1, archive %2").arg(estimate).arg(real)));
}

// A plan a little off is mended in one more make of a volume, not one per
// chapter: every volume is made at most twice.
void TestVolumes::repetitiveVolumesMadeOnceOrTwice_data() {
    QTest::addColumn<ArchiveTool>("tool");
    QTest::newRow("jar") << ArchiveTool::Jar;
    QTest::newRow("built-in") << ArchiveTool::Builtin;
}

void TestVolumes::repetitiveVolumesMadeOnceOrTwice() {
    QFETCH(ArchiveTool, tool);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    const std::vector<Chapter> book = RepetitiveBook(300);
    MessageRecorder messages;
    std::map<int, int> makes; // per volume
    CMakeChoices choices;
    choices.archiveTool = tool;
    choices.progress = [&makes](const MakeStep& step) {
        if (step.done == step.entries)
            ++makes[step.volume];
    };
    const int limitKb = int((QFileInfo(QStringLiteral("ebook.jar")).size() + 20 * 1024) / 1024);
    QVERIFY(
        Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), out, limitKb, {}, choices)));
    QVERIFY2(makes.size() >= 2, qPrintable(QString::number(makes.size())));
    for (const auto& [volume, count] : makes)
        QVERIFY2(count <= 2,
                 qPrintable(QStringLiteral("volume %1 made %2 times").arg(volume + 1).arg(count)));
    QStringList titles;
    for (const Chapter& chapter : book)
        titles << chapter.title;
    QStringList together;
    for (int v = 1; v <= int(makes.size()); ++v) {
        const QString jar = out + QStringLiteral("/shu_%1.jar").arg(v);
        QVERIFY(QFileInfo(jar).size() <= limitKb * 1024);
        together += IndexTitles(jar);
    }
    QCOMPARE(together, titles);
}

void TestVolumes::bookCutIntoVolumesWithinTheLimit() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    // About 130 KB deflated: three volumes of 64 KB.
    const std::vector<Chapter> book = RandomBook(12, 6000);
    MessageRecorder messages;
    // The entries each volume had when its package was last finished.
    std::map<int, int> finished;
    CMakeChoices choices;
    choices.progress = [&finished](const MakeStep& step) {
        QVERIFY(step.volume >= 0 && step.volume < step.volumes);
        QVERIFY(step.done >= 0 && step.done <= step.entries);
        if (step.done == step.entries)
            finished[step.volume] = step.entries;
    };
    QVERIFY(Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), out, 64, {}, choices)));

    QCOMPARE(Visible(out), (QStringList{"shu_1.jad", "shu_1.jar", "shu_2.jad", "shu_2.jar",
                                        "shu_3.jad", "shu_3.jar"}));
    std::vector<Chapter> together;
    QStringList lines;
    qint64 total = 0;
    for (int v = 1; v <= 3; ++v) {
        const QString jar = out + QStringLiteral("/shu_%1.jar").arg(v);
        QVERIFY2(QFileInfo(jar).size() <= 64 * 1024, qPrintable(jar));
        const std::vector<Chapter> chapters = MadeChapters(jar);
        QVERIFY(!chapters.empty());
        // Progress told of every volume, its chapters and the notice.
        QCOMPARE(finished[v - 1], int(chapters.size()) + 1);
        total += QFileInfo(jar).size();
        lines << QStringLiteral("shu_%1.jar (%2): %3")
                     .arg(v)
                     .arg(JarSizeText(jar))
                     .arg(chapters.size() == 1 ? chapters.front().title
                                               : chapters.front().title + QStringLiteral(" 至 ") +
                                                     chapters.back().title);
        together.insert(together.end(), chapters.begin(), chapters.end());
        // Each volume is a book of its own that installs beside the others.
        const QString name = QStringLiteral("书 (%1/3)").arg(v);
        QVERIFY(JarEntry(jar, QStringLiteral("META-INF/MANIFEST.MF"))
                    .contains("MIDlet-1: " + name.toUtf8() + ",ebook.png"));
        const QByteArray jad = ReadFileBytes(out + QStringLiteral("/shu_%1.jad").arg(v));
        QVERIFY(jad.contains("MIDlet-Name: " + name.toUtf8() + "\n"));
        QVERIFY(jad.contains(QStringLiteral("MIDlet-Jar-URL:shu_%1.jar\n").arg(v).toUtf8()));
        QVERIFY(jad.contains("MIDlet-Jar-Size: " + QByteArray::number(QFileInfo(jar).size())));
    }
    QVERIFY(together == book);
    // The volumes are named by their first and last titles, in the details.
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("恭喜您制作了:书(shu)，分成3个包，每个不超过64 KB\n"
                                        "输出文件夹: %1\n共3个包，总大小 %2 KB")
                             .arg(QDir::toNativeSeparators(out))
                             .arg(double(total) / 1024, 0, 'f', 1)});
    QCOMPARE(messages.messages.front().details, lines.join(QLatin1Char('\n')));
    QCOMPARE(messages.messages.front().folder, out);
}

void TestVolumes::refusals_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("bigChapterCharacters");
    QTest::addColumn<MakeOutcome::Kind>("kind");
    QTest::addColumn<QString>("message"); // its first line
    QTest::newRow("a chapter too big for any volume")
        << 64 << 40000 << MakeOutcome::Kind::ChaptersUnfit
        << QStringLiteral("第2章(巨大的%2一章)单独做成一个包也超过每个包的上限64 KB，"
                          "请缩短或拆分这一章，或放宽上限；或者在“设置书名”中勾选“太大的章在包中"
                          "分开”，这些章会在包中分成几部分");
    QTest::newRow("a chapter over the make's own limit")
        << 300 << 100001 << MakeOutcome::Kind::VolumeChapterTooLong
        << QStringLiteral("您在第2章(巨大的%2一章)文章字数太多(共200002 byte,>200kb),"
                          "请缩短字数再制作");
}

// Without cutting, a chapter no volume holds refuses the make, which leaves
// the output folder as it was, an earlier volume too.
void TestVolumes::refusals() {
    QFETCH(int, limit);
    QFETCH(int, bigChapterCharacters);
    QFETCH(MakeOutcome::Kind, kind);
    QFETCH(QString, message);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("shu_1.jar"), "an earlier volume");
    std::vector<Chapter> book = RandomBook(3, 2000);
    book[1] = {
        QStringLiteral("巨大的%2一章"),
        QString(RandomText(bigChapterCharacters, 7)).replace(QLatin1Char('\n'), QChar(u'字'))};
    CMakeChoices choices;
    choices.cutChapters = false;
    const MakeOutcome refused = MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"),
                                                 folder.path(), limit, {}, choices);
    QCOMPARE(refused.kind, kind);
    MessageRecorder messages;
    Told(refused);
    QCOMPARE(messages.texts().value(0).section(QLatin1Char('\n'), 0, 0), message);
    QCOMPARE(Visible(folder.path()), (QStringList{"ebook.jar", "shu_1.jar"}));
    QCOMPARE(ReadFileBytes(QStringLiteral("shu_1.jar")), QByteArray("an earlier volume"));
}

void TestVolumes::messageNamesSizeAndWarns_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("characters"); // in each of four chapters
    QTest::addColumn<bool>("warned");
    QTest::newRow("small, no limit") << 0 << 2000 << false;
    QTest::newRow("over 300 KB, no limit") << 0 << 45000 << true;
    QTest::newRow("fits the limit whole") << 128 << 2000 << false;
}

// Without a limit the message adds the archive's size; over 300 KB it warns.
// A book that fits its limit is one package as without one.
void TestVolumes::messageNamesSizeAndWarns() {
    QFETCH(int, limit);
    QFETCH(int, characters);
    QFETCH(bool, warned);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const std::vector<Chapter> book = RandomBook(4, characters);
    MessageRecorder messages;
    QVERIFY(Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), limit)));
    QCOMPARE(Visible(folder.path()), (QStringList{"ebook.jar", "shu.jad", "shu.jar"}));
    const qint64 size = QFileInfo(QStringLiteral("shu.jar")).size();
    QCOMPARE(size > 300 * 1024, warned);
    QString expected =
        QStringLiteral("恭喜您制作了:书(shu)\n输出文件夹: %1\n包的大小: %2")
            .arg(QDir::toNativeSeparators(folder.path()), JarSizeText(QStringLiteral("shu.jar")));
    if (warned)
        expected += QStringLiteral("\n部分手机无法安装大于300KB的程序，可在设置书名中设置分卷");
    QCOMPARE(messages.texts(), QStringList{expected});
    // Messages after the make still reach the handler that was there before.
    AfxMessageBox(QStringLiteral("之后"));
    QCOMPARE(messages.texts().size(), 2);
    QVERIFY(MadeChapters(QStringLiteral("shu.jar")) == book);
}

void TestVolumes::earlierPackagesNamedNotRemoved_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("named"); // the message's last line
    QTest::newRow("fewer volumes than before")
        << 64
        << QStringLiteral(
               "输出文件夹中还有以前制作的 shu.jar、shu_4.jar、shu_12.jar，不属于这次制作的书");
    QTest::newRow("one package where volumes were")
        << 0
        << QStringLiteral("输出文件夹中还有以前制作的 shu_1.jar、shu_2.jar、shu_3.jar、shu_4.jar、"
                          "shu_12.jar，不属于这次制作的书");
}

// A make that leaves packages of an earlier make of the same file name says
// which ones they are, and leaves them and everything else alone.
void TestVolumes::earlierPackagesNamedNotRemoved() {
    QFETCH(int, limit);
    QFETCH(QString, named);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    const QStringList earlier{"shu.jar",    "shu_1.jar", "shu_2.jar",  "shu_3.jar",
                              "shu_4.jar",  "shu_4.jad", "shu_12.jar", "shu_x.jar",
                              "shu_04.jar", "shu_2.txt", "other_5.jar"};
    for (const QString& name : earlier)
        WriteFileBytes(out + QLatin1Char('/') + name, "earlier");
    MessageRecorder messages;
    QVERIFY(Told(MakeBookInFolder(Names(), RandomBook(limit > 0 ? 12 : 2, 6000),
                             QStringLiteral("ebook.jar"), out, limit, ReplaceAll)));
    QCOMPARE(messages.texts().size(), 1);
    QCOMPARE(messages.texts().front().split(QLatin1Char('\n')).last(), named);
    for (const QString& name : earlier)
        QVERIFY2(QFileInfo::exists(out + QLatin1Char('/') + name), qPrintable(name));
}

void TestVolumes::blockedVolumeLeavesEveryFileAsItWas_data() {
    QTest::addColumn<QString>("blocked");
    QTest::newRow("the first archive") << QStringLiteral("shu_1.jar");
    QTest::newRow("a descriptor amid the set") << QStringLiteral("shu_2.jad");
    QTest::newRow("the last descriptor") << QStringLiteral("shu_3.jad");
}

// When one file of a new set of volumes cannot take its place, the files
// placed before it are taken back and the earlier volumes put back: the
// output folder is byte for byte as it was, and the message names the file
// that blocked, never the make's own working folder.
void TestVolumes::blockedVolumeLeavesEveryFileAsItWas() {
    QFETCH(QString, blocked);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    MessageRecorder messages;
    QVERIFY(Told(MakeBookInFolder(Names(), RandomBook(12, 6000), QStringLiteral("ebook.jar"), out, 64)));
    QVERIFY(QFile::remove(out + QLatin1Char('/') + blocked));
    QVERIFY(QDir().mkpath(out + QLatin1Char('/') + blocked + QStringLiteral("/in the way")));
    const QMap<QString, QByteArray> before = Snapshot(out);
    QCOMPARE(before.size(), 7);

    messages.messages.clear();
    QVERIFY(!Told(MakeBookInFolder(Names(), RandomBook(12, 6000, 100), QStringLiteral("ebook.jar"), out,
                              64, ReplaceAll)));
    QCOMPARE(Snapshot(out), before);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("您此次制作不成功:拒绝访问 %1/%2。原来的 shu_1.jar、"
                                        "shu_1.jad、shu_2.jar、shu_2.jad、shu_3.jar、shu_3.jad "
                                        "都没有改变。")
                             .arg(out, blocked)});
}

// Files of the package's names that no make of ours wrote are replaced only
// when the caller agrees; packages of ours are replaced without a question.
void TestVolumes::foreignFilesReplacedOnlyWithConsent() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    const std::vector<Chapter> book = RandomBook(12, 6000);
    WriteFileBytes(QStringLiteral("shu_2.jad"), "MIDlet-Name: 别的程序\n");
    QStringList asked;
    auto refuse = [&](const QString& where, const QStringList& names) {
        asked << where << names;
        return QStringLiteral("不替换");
    };
    MessageRecorder messages;
    QVERIFY(
        !Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64, refuse)));
    QCOMPARE(asked, (QStringList{folder.path(), "shu_2.jad"}));
    QCOMPARE(messages.texts(), QStringList{"不替换"});
    QCOMPARE(Visible(folder.path()), (QStringList{"ebook.jar", "shu_2.jad"}));

    // Without a question to ask, the make refuses and names the file.
    messages.messages.clear();
    QVERIFY(!Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64)));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("输出文件夹 %1 中的 shu_2.jad 不是 "
                                                          "Vellix 制作的包，没有替换，这次没有制作")
                                               .arg(folder.path())});

    asked.clear();
    QVERIFY(Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64,
                             ReplaceAll)));
    QVERIFY(
        Told(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64, refuse)));
    QVERIFY(asked.isEmpty());
    QCOMPARE(Visible(folder.path()),
             (QStringList{"ebook.jar", "shu_1.jad", "shu_1.jar", "shu_2.jad", "shu_2.jar",
                          "shu_3.jad", "shu_3.jar"}));
}

// A chapter twice the limit is cut at paragraph ends into parts titled
// "TITLE (1)", "TITLE (2)", … that fit; the parts read back make the chapter
// whole, the book given to the make is unchanged, and the outcome lists the
// chapter cut.
void TestVolumes::chapterTwiceTheLimitCutIntoParts() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    std::vector<Chapter> book = RandomBook(3, 3000);
    // About 130 KB deflated: twice what a 64 KB package holds.
    book[1].text = RandomText(72000, 99);
    const std::vector<Chapter> asGiven = book;
    const MakeOutcome made =
        MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64);
    QVERIFY(made.IsMade());
    QVERIFY(book == asGiven);
    QCOMPARE(made.cut.size(), size_t(1));
    QCOMPARE(made.cut.front().number, 2);
    QCOMPARE(made.cut.front().title, book[1].title);
    const int parts = made.cut.front().parts;
    QVERIFY2(parts >= 2 && parts <= 4, qPrintable(QString::number(parts)));

    std::vector<Chapter> packed;
    for (const MakeOutcome::Package& package : made.packages) {
        const QString jar = folder.filePath(package.fileName + QStringLiteral(".jar"));
        QVERIFY2(QFileInfo(jar).size() <= 64 * 1024, qPrintable(jar));
        const std::vector<Chapter> chapters = MadeChapters(jar);
        packed.insert(packed.end(), chapters.begin(), chapters.end());
    }
    QCOMPARE(int(packed.size()), 2 + parts);
    QVERIFY(packed.front() == book[0]);
    QVERIFY(packed.back() == book[2]);
    QStringList texts;
    for (int p = 1; p <= parts; ++p) {
        QCOMPARE(packed[p].title, QStringLiteral("%1 (%2)").arg(book[1].title).arg(p));
        texts << packed[p].text;
    }
    // Each cut is at a line break, which goes with the cut.
    QCOMPARE(texts.join(QLatin1Char('\n')), book[1].text);

    MessageRecorder messages;
    Told(made);
    QVERIFY2(messages.texts().front().contains(
                 QStringLiteral("\n1章单独做成一个包也超过上限，只在包中分成了几部分(书本身没有"
                                "改变): 第2章(第2章 标题)分成%1部分")
                     .arg(parts)),
             qPrintable(messages.texts().front()));
}

// Without cutting, every chapter over the limit is named at once, with its
// size alone in a package and the limit, and nothing is written.
void TestVolumes::noCutListsEveryChapterOverTheLimit() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    std::vector<Chapter> book = RandomBook(5, 2000);
    book[1].text = RandomText(40000, 7);
    book[3].text = RandomText(50000, 8);
    CMakeChoices choices;
    choices.cutChapters = false;
    const MakeOutcome refused = MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"),
                                                 folder.path(), 64, {}, choices);
    QCOMPARE(refused.kind, MakeOutcome::Kind::ChaptersUnfit);
    QCOMPARE(refused.limitKb, 64);
    QCOMPARE(refused.unfit.size(), size_t(2));
    QCOMPARE(refused.unfit[0].number, 2);
    QCOMPARE(refused.unfit[1].number, 4);
    for (const MakeOutcome::Chapter& chapter : refused.unfit)
        QVERIFY(chapter.size > 64 * 1024);
    QCOMPARE(Visible(folder.path()), QStringList{"ebook.jar"});

    MessageRecorder messages;
    Told(refused, AdviceFor::CommandLine);
    const QStringList lines = messages.texts().front().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("第2章(第2章 标题)、第4章(第4章 标题)单独做成一个包都超过"
                                      "每个包的上限64 KB，请缩短或拆分这些章，或放宽上限；或者"
                                      "去掉 --no-cut-chapters，这些章会在包中分成几部分"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("第2章(第2章 标题): 约 ")), qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith(QStringLiteral(" KB (上限 64 KB)")), qPrintable(lines[2]));
}

QTEST_GUILESS_MAIN(TestVolumes)
#include "tst_volumes.moc"
