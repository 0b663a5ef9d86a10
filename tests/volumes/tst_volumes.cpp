// The make with an archive limit: the plan of volumes, the volumes made with
// the real jar tool and read back, refusals, and the size in the message of
// a make without a limit.
#include "BookValues.h"
#include "TestSupport.h"
#include "VolumeMake.h"
#include "VolumePlan.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTest>

using volumeplan::Volume;

namespace {

// Text that deflates hardly at all, as a long novel nearly does in UTF-16:
// random common CJK characters, a line break now and then.
QString RandomText(int characters, quint32 seed) {
    QRandomGenerator random(seed);
    QString text;
    text.reserve(characters);
    for (int i = 0; i < characters; ++i)
        text += i % 60 == 59 ? QChar(u'\n') : QChar(char16_t(0x4E00 + random.bounded(20000)));
    return text;
}

std::vector<Chapter> RandomBook(int chapters, int characters, quint32 seed = 0) {
    std::vector<Chapter> book;
    for (int i = 0; i < chapters; ++i)
        book.push_back(
            {QStringLiteral("第%1章 标题").arg(i + 1), RandomText(characters, seed + i + 1)});
    return book;
}

// Lets the make replace anything.
QString ReplaceAll(const QString&, const QStringList&) {
    return QString();
}

// Everything in a folder, hidden entries too: each file's bytes, each
// folder as "<folder>".
QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(root).relativeFilePath(path),
                   it.fileInfo().isDir() ? QByteArray("<folder>") : ReadFileBytes(path));
    }
    return all;
}

BookValues Names() {
    BookValues values;
    values.bookName = QStringLiteral("书");
    values.fileName = QStringLiteral("shu");
    values.comment = QStringLiteral("简介");
    return values;
}

// A plan as text: "first+count …", or why there is none.
QString Describe(const volumeplan::Plan& plan) {
    if (plan.noRoom)
        return QStringLiteral("no room");
    if (plan.unfitChapter >= 0)
        return QStringLiteral("unfit %1").arg(plan.unfitChapter);
    QStringList parts;
    for (const Volume& volume : plan.volumes)
        parts << QStringLiteral("%1+%2").arg(volume.first).arg(volume.count);
    return parts.join(QLatin1Char(' '));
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
    void estimateIsCloseAboveTheArchive();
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
};

void TestVolumes::plan_data() {
    QTest::addColumn<qint64>("volume");
    QTest::addColumn<QList<qint64>>("chapters");
    QTest::addColumn<QList<int>>("caps"); // pairs: first chapter, most chapters
    QTest::addColumn<QString>("expected");
    const QList<qint64> four = {30, 30, 30, 30};
    QTest::newRow("fills each in order") << qint64(10) << four << QList<int>() << "0+2 2+2";
    QTest::newRow("exactly at the limit") << qint64(15) << four << QList<int>() << "0+2 2+2";
    QTest::newRow("all fit") << qint64(0) << QList<qint64>{20, 20, 20} << QList<int>() << "0+3";
    QTest::newRow("capped volume takes fewer, the rest move on")
        << qint64(10) << four << QList<int>{0, 1} << "0+1 1+2 3+1";
    QTest::newRow("a chapter too big alone")
        << qint64(10) << QList<qint64>{30, 70, 30} << QList<int>() << "unfit 1";
    QTest::newRow("a chapter over the limit when made alone")
        << qint64(10) << four << QList<int>{0, 1, 1, 0} << "unfit 1";
    QTest::newRow("no room beside the template") << qint64(80) << four << QList<int>() << "no room";
    QTest::newRow("no chapters: one volume with none")
        << qint64(10) << QList<qint64>() << QList<int>() << "0+0";
}

void TestVolumes::plan() {
    QFETCH(qint64, volume);
    QFETCH(QList<qint64>, chapters);
    QFETCH(QList<int>, caps);
    QFETCH(QString, expected);
    volumeplan::Costs costs;
    costs.volume = volume;
    costs.chapters.assign(chapters.begin(), chapters.end());
    std::map<int, int> capMap;
    for (int i = 0; i + 1 < caps.size(); i += 2)
        capMap[caps[i]] = caps[i + 1];
    QCOMPARE(Describe(volumeplan::MakePlan(costs, 75, capMap)), expected);
}

// The plan's estimate of a whole book is a little above what the jar tool
// makes of it: volumes are seldom made twice, and never needlessly small.
void TestVolumes::estimateIsCloseAboveTheArchive() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    std::vector<Chapter> book = RandomBook(6, 3000);
    book.push_back({QStringLiteral("Latin"), QString(20000, QLatin1Char('a'))});
    book.push_back({QStringLiteral("空"), QString()});
    MessageRecorder messages;
    QVERIFY(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 0));
    const volumeplan::Costs costs = volumeplan::BookCosts(
        QStringLiteral("书"), QStringLiteral("简介"), book, QFileInfo("ebook.jar").size());
    qint64 estimate = costs.volume;
    for (const qint64 chapter : costs.chapters)
        estimate += chapter;
    const qint64 real = QFileInfo(QStringLiteral("shu.jar")).size();
    QVERIFY2(estimate >= real && estimate <= real + real / 20 + 1024,
             qPrintable(QStringLiteral("estimate %1, archive %2").arg(estimate).arg(real)));
}

void TestVolumes::bookCutIntoVolumesWithinTheLimit() {
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    QDir().mkdir(QStringLiteral("out"));
    const QString out = QDir(QStringLiteral("out")).absolutePath();
    // About 130 KB deflated: three volumes of 64 KB.
    const std::vector<Chapter> book = RandomBook(12, 6000);
    MessageRecorder messages;
    QVERIFY(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), out, 64));

    QCOMPARE(Visible(out), (QStringList{"shu_1.jad", "shu_1.jar", "shu_2.jad", "shu_2.jar",
                                        "shu_3.jad", "shu_3.jar"}));
    std::vector<Chapter> together;
    QStringList lines;
    for (int v = 1; v <= 3; ++v) {
        const QString jar = out + QStringLiteral("/shu_%1.jar").arg(v);
        QVERIFY2(QFileInfo(jar).size() <= 64 * 1024, qPrintable(jar));
        const std::vector<Chapter> chapters = MadeChapters(jar);
        QVERIFY(!chapters.empty());
        lines << QStringLiteral("shu_%1.jar: %2, %3")
                     .arg(v)
                     .arg(chapters.size() == 1 ? QStringLiteral("第%1章").arg(together.size() + 1)
                                               : QStringLiteral("第%1至%2章")
                                                     .arg(together.size() + 1)
                                                     .arg(together.size() + chapters.size()))
                     .arg(JarSizeText(jar));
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
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("恭喜您制作了:书(shu)，分成3个包，每个不超过64 KB\n"
                                        "输出文件夹: %1\n")
                             .arg(QDir::toNativeSeparators(out)) +
                         lines.join(QLatin1Char('\n'))});
}

void TestVolumes::refusals_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("bigChapterCharacters");
    QTest::addColumn<QString>("message");
    QTest::newRow("a chapter too big for any volume")
        << 64 << 40000
        << QStringLiteral("第2章(巨大的%2一章)单独做成一个包也超过每个包的上限64 KB，"
                          "请缩短或拆分这一章，或放宽上限");
    QTest::newRow("a chapter over the make's own limit")
        << 300 << 100001
        << QStringLiteral("您在第2章(巨大的%2一章)文章字数太多(共200002 byte,>200kb),"
                          "请缩短字数再制作");
}

// A refused make leaves the output folder as it was, an earlier volume too.
void TestVolumes::refusals() {
    QFETCH(int, limit);
    QFETCH(int, bigChapterCharacters);
    QFETCH(QString, message);
    WorkingFolder folder;
    MakeTemplateJar(QStringLiteral("ebook.jar"));
    WriteFileBytes(QStringLiteral("shu_1.jar"), "an earlier volume");
    std::vector<Chapter> book = RandomBook(3, 2000);
    book[1] = {
        QStringLiteral("巨大的%2一章"),
        QString(RandomText(bigChapterCharacters, 7)).replace(QLatin1Char('\n'), QChar(u'字'))};
    MessageRecorder messages;
    QVERIFY(!MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), limit));
    QCOMPARE(messages.texts(), QStringList{message});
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
    QVERIFY(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), limit));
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
    QVERIFY(MakeBookInFolder(Names(), RandomBook(limit > 0 ? 12 : 2, 6000),
                             QStringLiteral("ebook.jar"), out, limit, ReplaceAll));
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
    QVERIFY(MakeBookInFolder(Names(), RandomBook(12, 6000), QStringLiteral("ebook.jar"), out, 64));
    QVERIFY(QFile::remove(out + QLatin1Char('/') + blocked));
    QVERIFY(QDir().mkpath(out + QLatin1Char('/') + blocked + QStringLiteral("/in the way")));
    const QMap<QString, QByteArray> before = Snapshot(out);
    QCOMPARE(before.size(), 7);

    messages.messages.clear();
    QVERIFY(!MakeBookInFolder(Names(), RandomBook(12, 6000, 100), QStringLiteral("ebook.jar"), out,
                              64, ReplaceAll));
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
        !MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64, refuse));
    QCOMPARE(asked, (QStringList{folder.path(), "shu_2.jad"}));
    QCOMPARE(messages.texts(), QStringList{"不替换"});
    QCOMPARE(Visible(folder.path()), (QStringList{"ebook.jar", "shu_2.jad"}));

    // Without a question to ask, the make refuses and names the file.
    messages.messages.clear();
    QVERIFY(!MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("输出文件夹 %1 中的 shu_2.jad 不是 "
                                                          "Vellix 制作的包，没有替换，这次没有制作")
                                               .arg(folder.path())});

    asked.clear();
    QVERIFY(MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64,
                             ReplaceAll));
    QVERIFY(
        MakeBookInFolder(Names(), book, QStringLiteral("ebook.jar"), folder.path(), 64, refuse));
    QVERIFY(asked.isEmpty());
    QCOMPARE(Visible(folder.path()),
             (QStringList{"ebook.jar", "shu_1.jad", "shu_1.jar", "shu_2.jad", "shu_2.jar",
                          "shu_3.jad", "shu_3.jar"}));
}

QTEST_GUILESS_MAIN(TestVolumes)
#include "tst_volumes.moc"
