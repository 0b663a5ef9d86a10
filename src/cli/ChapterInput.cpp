#include "ChapterInput.h"

#include "ChapterFile.h"
#include "ImportPipeline.h"
#include "ImportWords.h"
#include "Interrupt.h"
#include "Messages.h"
#include "TextFileWords.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// A file that is one chapter and longer than this many times the make's limit
// is over it whatever its encoding (UTF-32 spends four bytes on a character
// that the stored form holds in one, UTF-7 up to five): it is not read
// further. A file to split may be as large as the text layer reads.
constexpr qint64 kInputBytesPerStoredByte = 8;

void PrintNote(const QString& note) {
    if (!note.isEmpty())
        std::fprintf(stderr, "%s\n", note.toUtf8().constData());
}

} // namespace

bool ReadChapterInput(const MakeOptions& options, std::vector<Chapter>& chapters,
                      bookinfo::Found* found) {
    bookimport::Options import;
    import.read.encoding = options.encoding;
    import.read.badBytes = options.badBytes;
    import.read.stop = [] { return InterruptSignal() != 0;
};
import.convert = options.convert;
import.replacements = options.replacements;
import.split = options.split;
bool first = true;
const qint64 most = options.split ? textdecode::kMaxFileBytes
                                  : kInputBytesPerStoredByte * chapterfile::kMaxChapterBytes;
for (const MakeOptions::Chapter& input : options.chapters) {
    // Also for what has no size to tell beforehand (a pipe, /dev/zero).
    bool over = false;
    import.read.progress = [&](qint64 done, qint64) { over = done > most;
    return !over;
};
import.title = input.title;
bookimport::Result result = bookimport::ImportFile(input.path, import);
if (over) {
    AfxMessageBox(
        options.split
            ? QCoreApplication::translate("ChapterInput", "%1 太大，文本文件不能超过 %2 MB")
                  .arg(input.path)
                  .arg(most / (1024 * 1024))
            : QCoreApplication::translate(
                  "ChapterInput", "%1 太长(超过 %2 字节)，一章最多 %3 字节，可用 --split 分章")
                  .arg(input.path)
                  .arg(most)
                  .arg(chapterfile::kMaxChapterBytes));
    return false;
}
const textdecode::Result& decode = result.report.decode;
if (result.refusal.kind == ImportRefusal::Kind::Text) {
    const QString refusal = textfilewords::Refusal(decode.refusal);
    AfxMessageBox(decode.line > 0 && !decode.nul
                      ? refusal + QCoreApplication::translate(
                                      "ChapterInput", "，可用 --encoding 指定编码，"
                                                      "或用 --bad-bytes replace 替换")
                  : decode.line > 0
                      ? refusal + QCoreApplication::translate("ChapterInput",
                                                              "，可用 --encoding 指定编码")
                      : refusal);
    return false;
}
if (!result.ok()) {
    // Ctrl-C ends silently.
    if (result.refusal.kind != ImportRefusal::Kind::Cancelled)
        AfxMessageBox(importwords::Refusal(result.refusal, input.path));
    return false;
}
if (decode.badCount > 0)
    PrintNote(textfilewords::BadPlacesReport(decode, input.path, textdecode::kMaxBadPlaces));
PrintNote(importwords::Report(result.report, input.path));
PrintNote(importwords::SiteLinesReport(result.report.siteLines, input.path));
if (first && found && (options.split || result.report.format != sourceformat::Format::Text))
    *found = result.found;
first = false;
for (Chapter& chapter : result.chapters)
    chapters.push_back(std::move(chapter));
}
return true;
}
