#include "ChapterInput.h"

#include "ChapterFile.h"
#include "Interrupt.h"
#include "Messages.h"
#include "TextDecode.h"
#include "TextJobStopped.h"
#include "TextReplace.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// A file that is one chapter and longer than this many times the make's limit
// is over it whatever its encoding (UTF-32 spends four bytes on a character
// that the stored form holds in one, UTF-7 up to five): it is not read
// further. A file to split may be as large as the text layer reads.
constexpr qint64 kInputBytesPerStoredByte = 8;

} // namespace

bool ReadChapterInput(const MakeOptions& options, std::vector<Chapter>& chapters,
                      bookinfo::Found* found) {
    const auto interrupted = [] { return InterruptSignal() != 0; };
    std::optional<chaptersplit::Options> split = options.split;
    if (split)
        split->stop = interrupted;
    bool first = true;
    const qint64 most = options.split ? textdecode::kMaxFileBytes
                                      : kInputBytesPerStoredByte * chapterfile::kMaxChapterBytes;
    for (const MakeOptions::Chapter& input : options.chapters) {
        // Also for what has no size to tell beforehand (a pipe, /dev/zero).
        bool over = false;
        textdecode::Result read = textdecode::ReadTextFile(
            input.path, options.encoding,
            [&](qint64 done, qint64) {
                over = done > most;
                return !over;
            },
            options.badBytes);
        if (over) {
            AfxMessageBox(
                options.split
                    ? QCoreApplication::translate("ChapterInput", "%1 太大，文本文件不能超过 %2 MB")
                          .arg(input.path)
                          .arg(most / (1024 * 1024))
                    : QCoreApplication::translate(
                          "ChapterInput",
                          "%1 太长(超过 %2 字节)，一章最多 %3 字节，可用 --split 分章")
                          .arg(input.path)
                          .arg(most)
                          .arg(chapterfile::kMaxChapterBytes));
            return false;
        }
        if (!read.ok()) {
            AfxMessageBox(
                read.line > 0 && !read.nul
                    ? read.refusal + QCoreApplication::translate("ChapterInput",
                                                                 "，可用 --encoding 指定编码，"
                                                                 "或用 --bad-bytes replace 替换")
                : read.line > 0 ? read.refusal + QCoreApplication::translate(
                                                     "ChapterInput", "，可用 --encoding 指定编码")
                                : read.refusal);
            return false;
        }
        if (read.badCount > 0)
            std::fprintf(stderr, "%s\n",
                         textdecode::BadPlacesReport(read, input.path, textdecode::kMaxBadPlaces)
                             .toUtf8()
                             .constData());
        try {
            if (!options.replacements.empty())
                textreplace::ReplaceAll(read.text, options.replacements, interrupted);
            if (first && found)
                *found = bookinfo::FindBookInfo(read.text, input.path);
            first = false;
            if (!split) {
                chapters.push_back({input.title, std::move(read.text)});
                continue;
            }
            for (Chapter& chapter :
                 chaptersplit::SplitText(std::move(read.text), input.title, *split))
                chapters.push_back(std::move(chapter));
        } catch (const TextJobStopped& stopped) {
            if (!stopped.cancelled)
                AfxMessageBox(QStringLiteral("%1 %2").arg(input.path, stopped.reason));
            return false;
        }
    }
    return true;
}
