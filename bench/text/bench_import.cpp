// Also an EPUB of 150 chapters and some 1.3 MB of text, imported through the
// same pipeline, beside a bare libzip inflate of all its entries and, when
// pandoc is installed, `pandoc -f epub -t plain` on the same book.
//
// Imports a synthetic 20 MB GB18030 novel of about 2000 chapters (read,
// detect, decode, split by headings) and, in the same run, times the bare
// decode of the same bytes: the file read and converted to UTF-16LE in
// process by one iconv call, and the `iconv` command. The import and the
// bare decode each run in a fresh process, as a vellix-make run does, so
// both pay for the memory they first touch alike. Also side by side: the
// import with bad bytes replaced instead of refused (the file is clean, so
// both give the same chapters), and what a shell user would run instead:
// `iconv | csplit` into one file per chapter. Prints the times, the ratios
// and the import's peak memory beside the file's size.
//
//   bench_import                 the whole comparison
//   bench_import --import FILE   one import; prints its time and VmHWM
//   bench_import --import-replace FILE
//                                one import replacing bad bytes
//   bench_import --bare FILE     one bare decode; prints its time
//   bench_import --touch FILE    first touch of memory for the text and a
//                                copy of its chapters (twice the file) in
//                                ordinary pages; prints its time
//   bench_import --epub          the EPUB comparison only
//   bench_import --write FILE    writes the novel only, to profile with
#include "BenchSupport.h"
#include "ChapterSplit.h"
#include "ImportPipeline.h"
#include "ImportWords.h"
#include "TextDecode.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <zip.h>

namespace {

constexpr int kChapters = 2000;
constexpr int kCharsPerChapter = 5000; // about 20 MB of GB18030 in all
constexpr int kRounds = 5;

// Common characters, so that the text reads to the encoding detector as
// Chinese does.
const QString kCommon = QStringLiteral(
    "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过"
    "天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些"
    "所同日手又行意动方期它头经长儿回位分爱老因很给名法间斯知世什两次使身者被高已亲其进此话常与活"
    "正感见明问力理尔点文几定本公特做外孩相西果走将月十实向声车全信重三机工物气每并别真打太新比才"
    "便夫再书部水像眼等体却加电主界门利海受听表德少克代员许先口由死安写性马光白或住难望教命花结乐");

// A novel as the era's sites gave it: headings, indented paragraphs of
// varying length with punctuation and dialogue, CR LF line ends.
QByteArray MakeNovel() {
    QString text;
    text.reserve(kChapters * (kCharsPerChapter + 200));
    text += QStringLiteral("《基准》 作者：某人\r\n\r\n");
    quint32 seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int c = 1; c <= kChapters; ++c) {
        text += QStringLiteral("第%1章 风起云涌之%2\r\n").arg(c).arg(next() % 100);
        int written = 0;
        while (written < kCharsPerChapter) {
            const int length = 40 + int(next() % 260);
            text += QStringLiteral("　　");
            if (next() % 4 == 0)
                text += QChar(0x201C);
            for (int i = 1; i <= length; ++i) {
                if (i % 17 == 0)
                    text += QChar(0xFF0C);
                else
                    text += kCommon[next() % kCommon.size()];
            }
            text += QStringLiteral("。\r\n");
            written += length + 3;
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The import as the window and vellix-make run it.
size_t Import(const QString& path, textdecode::BadBytes badBytes) {
    bookimport::Options options;
    options.read.badBytes = badBytes;
    options.split = chaptersplit::Options();
    const bookimport::Result result = bookimport::ImportFile(path, options);
    if (!result.ok()) {
        std::fprintf(stderr, "import refused: %s\n",
                     importwords::Refusal(result.refusal, path).toUtf8().constData());
        std::exit(1);
    }
    return result.chapters.size();
}

constexpr int kEpubChapters = 150;
constexpr int kEpubCharsPerChapter = 2900; // some 1.3 MB of UTF-8 text in all

// An EPUB 3 as publishers make them: a nav, one XHTML document per chapter
// with <p> paragraphs, a style sheet, a cover picture.
void WriteEpub(const QString& path) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::vector<QByteArray> held;
    auto add = [&](const QByteArray& name, QByteArray bytes) {
        held.push_back(std::move(bytes));
        zip_source_t* source =
            zip_source_buffer(archive, held.back().constData(), zip_uint64_t(held.back().size()), 0);
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    };
    held.reserve(kEpubChapters + 8);
    add("mimetype", "application/epub+zip");
    add("META-INF/container.xml",
        R"(<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>)");
    QByteArray manifest, spine, nav;
    quint32 seed = 777;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int c = 1; c <= kEpubChapters; ++c) {
        const QByteArray id = "c" + QByteArray::number(c);
        const QByteArray title = QStringLiteral("第%1章 风起云涌").arg(c).toUtf8();
        QString body;
        int written = 0;
        while (written < kEpubCharsPerChapter) {
            QString paragraph = QStringLiteral("　　");
            const int length = 40 + int(next() % 200);
            for (int i = 0; i < length; ++i)
                paragraph += kCommon[int(next() % kCommon.size())];
            paragraph += QStringLiteral("。");
            body += QStringLiteral("<p>") + paragraph + QStringLiteral("</p>\n");
            written += length + 3;
        }
        add("OEBPS/Text/" + id + ".xhtml",
            R"(<?xml version="1.0" encoding="utf-8"?><!DOCTYPE html><html xmlns="http://www.w3.org/1999/xhtml"><head><title>)" +
                title + R"(</title><link href="../style.css" rel="stylesheet" type="text/css"/></head><body><h2>)" +
                title + "</h2>\n" + body.toUtf8() + "</body></html>");
        manifest += "<item id=\"" + id + "\" href=\"Text/" + id +
                    ".xhtml\" media-type=\"application/xhtml+xml\"/>";
        spine += "<itemref idref=\"" + id + "\"/>";
        nav += "<li><a href=\"Text/" + id + ".xhtml\">" + title + "</a></li>";
    }
    add("OEBPS/style.css", "p { text-indent: 2em; margin: 0; }");
    add("OEBPS/cover.jpg", QByteArray(60000, '\x55'));
    add("OEBPS/nav.xhtml",
        R"(<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><title>目录</title></head><body><nav epub:type="toc"><ol>)" +
            nav + "</ol></nav></body></html>");
    add("OEBPS/content.opf",
        R"(<?xml version="1.0" encoding="UTF-8"?><package xmlns="http://www.idpf.org/2007/opf" version="3.0"><metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>基准</dc:title><dc:creator>某人</dc:creator></metadata><manifest><item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/><item id="css" href="style.css" media-type="text/css"/><item id="cover" href="cover.jpg" media-type="image/jpeg"/>)" +
            manifest + "</manifest><spine>" + spine + "</spine></package>");
    zip_close(archive);
}

// The bare inflate: every entry of the archive read by libzip.
qint64 BareInflate(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    qint64 total = 0;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        for (zip_int64_t got; (got = zip_fread(file, block.data(), block.size())) > 0;)
            total += got;
        zip_fclose(file);
    }
    zip_discard(archive);
    return total;
}

// The EPUB side by side: the import, the bare inflate, pandoc.
void CompareEpub(const QString& folder) {
    const QString path = folder + QStringLiteral("/book.epub");
    WriteEpub(path);
    bookimport::Options options;
    options.split = chaptersplit::Options();
    size_t chapters = 0;
    qsizetype characters = 0;
    qint64 inflated = 0;
    const double importMs = MedianMs(kRounds * 3, [&] {
        const bookimport::Result result = bookimport::ImportFile(path, options);
        chapters = result.chapters.size();
        characters = 0;
        for (const Chapter& chapter : result.chapters)
            characters += chapter.text.size();
    });
    const double bareMs = MedianMs(kRounds * 3, [&] { inflated = BareInflate(path); });
    std::printf("\nEPUB: %.1f MB, %lld bytes inflated, %zu chapters, %lld characters\n",
                QFileInfo(path).size() / 1e6, static_cast<long long>(inflated), chapters,
                static_cast<long long>(characters));
    std::printf("EPUB import:                  %6.1f ms\n", importMs);
    std::printf("bare libzip inflate:          %6.1f ms\n", bareMs);
    std::printf("ratio import/bare inflate:    %.2f (aim: at most 3)\n", importMs / bareMs);
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty()) {
        std::printf("pandoc:                       not installed, not compared\n");
        return;
    }
    const double pandocMs = MedianMs(3, [&] {
        QProcess::execute(pandoc, {"-f", "epub", "-t", "plain", path, "-o", "/dev/null"});
    });
    std::printf("pandoc -f epub -t plain:      %6.1f ms\n", pandocMs);
    std::printf("ratio import/pandoc:          %.3f (aim: at most 0.05)\n", importMs / pandocMs);
}

// The bare decode: the file's bytes read whole and converted to UTF-16LE by
// one iconv call.
qsizetype BareDecode(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes(file.size(), Qt::Uninitialized);
    file.read(bytes.data(), bytes.size());
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        std::fprintf(stderr, "bare decode failed\n");
    iconv_close(cd);
    return outPtr - out.data();
}

int Child(const QByteArray& mode, const QString& path) {
    const long before = StatusKb("VmHWM");
    QElapsedTimer timer;
    timer.start();
    size_t result = 0;
    if (mode == "--import") {
        result = Import(path, textdecode::BadBytes::Refuse);
    } else if (mode == "--import-replace") {
        result = Import(path, textdecode::BadBytes::Replace);
    } else if (mode == "--bare") {
        result = size_t(BareDecode(path));
    } else {
        QByteArray memory(2 * QFileInfo(path).size(), Qt::Uninitialized);
        std::memset(memory.data(), 1, size_t(memory.size()));
        result = size_t(memory.count('\1'));
    }
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%lld %ld %ld %zu\n", static_cast<long long>(ns), before, StatusKb("VmHWM"),
                result);
    return 0;
}

QList<QByteArray> RunChild(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().split(' ');
}

qint64 Best(qint64 best, qint64 ns) {
    return best < 0 ? ns : qMin(best, ns);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write") != 0)
        return Child(argv[1], QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    if (argc == 2 && qstrcmp(argv[1], "--epub") == 0) {
        CompareEpub(dir.path());
        return 0;
    }
    const bool writeOnly = argc == 3 && qstrcmp(argv[1], "--write") == 0;
    const QString path =
        writeOnly ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("novel.txt"));
    {
        const QByteArray utf16 = MakeNovel();
        QByteArray gb(utf16.size() * 2, Qt::Uninitialized);
        iconv_t cd = iconv_open("GB18030", "UTF-16LE");
        char* in = const_cast<char*>(utf16.constData());
        size_t inLeft = size_t(utf16.size());
        char* outPtr = gb.data();
        size_t outLeft = size_t(gb.size());
        iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        iconv_close(cd);
        gb.truncate(outPtr - gb.data());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(gb);
    }
    if (writeOnly)
        return 0;
    const qint64 fileBytes = QFileInfo(path).size();

    // Alternating rounds, best of each: the machine is shared.
    qint64 importNs = -1, replaceNs = -1, bareNs = -1, commandNs = -1, touchNs = -1, shellNs = -1;
    QTemporaryDir shellDir;
    long beforeKb = 0, peakKb = 0;
    size_t chapters = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QList<QByteArray> import = RunChild(QStringLiteral("--import"), path);
        importNs = Best(importNs, import.value(0).toLongLong());
        beforeKb = import.value(1).toLong();
        peakKb = qMax(peakKb, import.value(2).toLong());
        chapters = import.value(3).toULongLong();
        replaceNs = Best(replaceNs,
                         RunChild(QStringLiteral("--import-replace"), path).value(0).toLongLong());
        bareNs = Best(bareNs, RunChild(QStringLiteral("--bare"), path).value(0).toLongLong());
        touchNs = Best(touchNs, RunChild(QStringLiteral("--touch"), path).value(0).toLongLong());
        QElapsedTimer timer;
        timer.start();
        QProcess::execute(QStringLiteral("iconv"),
                          {"-f", "GB18030", "-t", "UTF-16LE", path, "-o", "/dev/null"});
        commandNs = Best(commandNs, timer.nsecsElapsed());
        // The shell's way: decode, then one file per chapter at each heading.
        QProcess shell;
        shell.setWorkingDirectory(shellDir.path());
        timer.restart();
        shell.start(QStringLiteral("sh"),
                    {"-c", QStringLiteral("rm -f chapter-*; iconv -f GB18030 -t UTF-8 '%1' | "
                                          "LC_ALL=C.UTF-8 csplit -s -z -f chapter- - "
                                          "'/^第[0-9]*章/' '{*}'")
                               .arg(path)});
        shell.waitForFinished(600000);
        shellNs = Best(shellNs, timer.nsecsElapsed());
    }
    const qsizetype shellChapters =
        QDir(shellDir.path()).entryList({QStringLiteral("chapter-*")}, QDir::Files).size();

    std::printf("novel: %.1f MB of GB18030, %zu chapters\n", fileBytes / 1e6, chapters);
    std::printf("import and split:             %6.1f ms\n", importNs / 1e6);
    std::printf("bare decode (read + iconv):   %6.1f ms\n", bareNs / 1e6);
    std::printf("iconv command (to /dev/null): %6.1f ms, process start included\n",
                commandNs / 1e6);
    std::printf("first touch of 2 x the file: %6.1f ms (what the text and a copy of its "
                "chapters would cost in ordinary pages)\n",
                touchNs / 1e6);
    std::printf("ratio import/bare decode:     %.2f (aim: under 2)\n", double(importNs) / bareNs);
    std::printf("ratio import/iconv command:   %.2f (the command keeps no text in memory)\n",
                double(importNs) / commandNs);
    std::printf("iconv | csplit (%lld files):  %6.1f ms\n", static_cast<long long>(shellChapters),
                shellNs / 1e6);
    std::printf("ratio import/iconv | csplit:  %.2f (aim: at most 0.3)\n",
                double(importNs) / shellNs);
    std::printf("import, bad bytes replaced:   %6.1f ms\n", replaceNs / 1e6);
    std::printf("ratio replace/refuse:         %.2f (aim: at most 1.1)\n",
                double(replaceNs) / importNs);
    std::printf("peak memory of the import:    %ld KB (%ld KB before it), %.2f x the file "
                "(aim: under 4)\n",
                peakKb, beforeKb, peakKb * 1024.0 / fileBytes);
    // In a fresh process, as the text import's rounds are, not in a heap
    // the 20 MB novel has churned.
    std::fflush(stdout);
    QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--epub")});
    return 0;
}
