/*
 * Turns the arguments of a command line into one MakeOptions record, and builds the help text and
 * the list of phone presets. Parsing has two stages. A loop reads the arguments from left to right
 * and checks each value on its own, then a run of checks after the loop judges combinations, since
 * options may come in any order. Settings that depend on another option wait in locals until that
 * second stage decides whether they are allowed. The later checks also switch options.make off for
 * runs that build nothing, and their order matters because some of them test that flag.
 */
#include "MakeOptions.h"

#include "BoundedRegex.h"
#include "CodePage.h"
#include "HeadingRule.h"
#include "ListenText.h"
#include "ListenWords.h"
#include "PatternWords.h"
#include "PhonePreset.h"
#include "PhoneScreen.h"
#include "SourceFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

// Returns true with options filled, or false with error set to a message for the user. The record
// is not cleared first, so a field no option names keeps the value it came in with. On false it
// may be partly filled and should not be used. When an option with a single value is repeated the
// last one wins, while --replace and chapter files add up.
bool ParseMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error) {
    // References into options, so the caller can also see after the parse which names were typed.
    // The flags are separate from the strings: --book-name "" still counts as given.
    bool& bookNameSet = options.bookNameSet;
    bool& fileNameSet = options.fileNameSet;
    // The title read by --title, held until the next chapter file takes it. Other options may
    // stand in between, and a second --title before a file replaces the first.
    std::optional<QString> pendingTitle;
    // Collects the split settings whether or not --split has been seen yet. They reach options
    // only after the loop.
    chaptersplit::Options split;
    // Holds the options as typed, in order, so the error can name the first one.
    QStringList needSplit; // options that only mean something with --split
    // The page's screen, size and colours, which only --render-page takes.
    std::optional<QSize> renderScreen;
    // Left empty when --text-size is absent, so that "not given" stays different from small, which
    // is stored as 0.
    std::optional<int> renderTextSize;
    bool renderNight = false;
    // Starts at 0, so the list must not contain the program name: it would be taken for a chapter
    // file.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Fetches the value of the current option. It captures i by reference and moves it onto
        // the value, so the loop's own ++i then steps past it. On false the error is already set
        // and the caller only has to return.
        auto value = [&](QString& out) {
            // With one argument, i is 0 and 0 + 1 >= 1, so the value is missing. Otherwise the
            // next argument is taken whatever it looks like: --book-name --quiet names the book
            // "--quiet".
            if (i + 1 >= arguments.size()) {
                error = QCoreApplication::translate("MakeOptions", "%1 需要一个值").arg(arg);
                return false;
            }
            out = arguments[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
        } else if (arg == QLatin1String("--version")) {
            options.version = true;
        } else if (arg == QLatin1String("--quiet") || arg == QLatin1String("-q")) {
            options.quiet = true;
        } else if (arg == QLatin1String("--book-name")) {
            if (!value(options.bookName))
                return false;
            bookNameSet = true;
        } else if (arg == QLatin1String("--file-name")) {
            if (!value(options.fileName))
                return false;
            fileNameSet = true;
        } else if (arg == QLatin1String("--comment")) {
            if (!value(options.comment))
                return false;
            // Tells an empty comment given on purpose from no --comment at all, which the string
            // alone cannot show.
            options.commentSet = true;
        } else if (arg == QLatin1String("--max-jar-kb")) {
            if (!value(text))
                return false;
            bool ok = false;
            options.maxJarKb = text.toInt(&ok);
            // toInt gives 0 for text that is no number or does not fit an int, and 0 is itself a
            // valid answer here, so ok has to be tested too. "abc" and "-1" are refused, "0" and
            // "128" pass.
            if (!ok || *options.maxJarKb < 0) {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--max-jar-kb 需要一个不小于0的整数(KB): %1")
                            .arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--preset")) {
            if (!value(text))
                return false;
            if (!PhonePreset::IsKnown(text)) {
                error = QCoreApplication::translate(
                            "MakeOptions", "没有这个手机预设: %1(用 --list-presets 列出全部)")
                            .arg(text);
                return false;
            }
            // Stores the key of the preset found and not the typed text. The IsKnown test above
            // has to come first, so that Find is only asked for a preset that exists.
            options.preset = PhonePreset::Find(text).key;
        } else if (arg == QLatin1String("--reader-language")) {
            if (!value(text))
                return false;
            // An empty result means the key was not recognised. The field is optional, so without
            // this option it stays as it was and is not forced to a language.
            options.readerLanguage = readerlanguage::FromKey(text);
            if (!options.readerLanguage) {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--reader-language 只能是 zh 或 en: %1")
                            .arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--list-presets")) {
            options.listPresets = true;
        } else if (arg == QLatin1String("--font")) {
            if (!value(text))
                return false;
            options.font = bookfont::FromKey(text);
            if (!options.font) {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--font 只能是 phone、embedded 或 auto: %1")
                            .arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--font-file")) {
            if (!value(text))
                return false;
            // Only the path is kept here; the file is not opened during the parse.
            options.fontFile = text;
        } else if (arg == QLatin1String("--render-page")) {
            if (!value(text))
                return false;
            // "3" gives one part and "3:2" gives two. "3:" also gives two, the second one empty,
            // and is refused because an empty string is no number.
            const QStringList where = text.split(QLatin1Char(':'));
            MakeOptions::RenderPage render;
            bool chapterOk = false;
            // With the chapter alone there is no page to read, so the page counts as good and
            // keeps the default of RenderPage. With two parts the result of toInt below replaces
            // this.
            bool pageOk = where.size() == 1;
            render.chapter = where.value(0).toInt(&chapterOk);
            if (where.size() == 2)
                render.page = where[1].toInt(&pageOk);
            // Both numbers count from 1, so "0" and "3:0" are refused. Whether the book has that
            // chapter or page is not known yet and is not checked here.
            if (!chapterOk || !pageOk || where.size() > 2 || render.chapter < 1 ||
                render.page < 1) {
                error = QCoreApplication::translate(
                            "MakeOptions", "--render-page 的章和页是从1起的数，如 3 或 3:2: %1")
                            .arg(text);
                return false;
            }
            // Only the chapter and page are set so far. The output path, screen, text size and
            // night flag are filled in after the loop, when all arguments have been read.
            options.renderPage = render;
        } else if (arg == QLatin1String("--screen")) {
            if (!value(text))
                return false;
            const QStringList sides = text.split(QLatin1Char('x'));
            bool wOk = false;
            bool hOk = false;
            // value(1) gives an empty string when there is no "x" in the text, so "240" fails
            // through hOk and does not read past the end of the list.
            const QSize screen(sides.value(0).toInt(&wOk), sides.value(1).toInt(&hOk));
            // A size that Bounded would change is outside the limits. It is refused and not
            // quietly adjusted, so the picture has exactly the size asked for. "240x320x2" fails
            // on the number of parts.
            if (sides.size() != 2 || !wOk || !hOk || PhoneScreen::Bounded(screen) != screen) {
                // The two limits are put in before the typed text. A "%2" inside that text would
                // otherwise be taken for a placeholder by the next arg call.
                error = QCoreApplication::translate("MakeOptions",
                                                    "--screen 需要 宽x高，每边 %1 到 %2 像素: %3")
                            .arg(PhoneScreen::kMinSide)
                            .arg(PhoneScreen::kMaxSide)
                            .arg(text);
                return false;
            }
            renderScreen = screen;
        } else if (arg == QLatin1String("--text-size")) {
            if (!value(text))
                return false;
            const QStringList sizes = {QStringLiteral("small"), QStringLiteral("medium"),
                                       QStringLiteral("large")};
            if (!sizes.contains(text)) {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--text-size 只能是 small、medium 或 large: %1")
                            .arg(text);
                return false;
            }
            // The position in the list is the stored number: small 0, medium 1, large 2.
            // Reordering the list would change what each word means.
            renderTextSize = int(sizes.indexOf(text));
        } else if (arg == QLatin1String("--night")) {
            renderNight = true;
        } else if (arg == QLatin1String("--archive-tool")) {
            if (!value(text))
                return false;
            if (text == QLatin1String("auto")) {
                options.archiveTool = ArchiveTool::Auto;
            } else if (text == QLatin1String("jar")) {
                options.archiveTool = ArchiveTool::Jar;
            } else if (text == QLatin1String("builtin")) {
                options.archiveTool = ArchiveTool::Builtin;
            } else {
                error = QCoreApplication::translate(
                            "MakeOptions", "--archive-tool 只能是 auto、jar 或 builtin: %1")
                            .arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--book")) {
            if (!value(options.bookPath))
                return false;
        } else if (arg == QLatin1String("--save-book")) {
            if (!value(options.saveBookPath))
                return false;
        } else if (arg == QLatin1String("--overwrite")) {
            options.overwrite = true;
        } else if (arg == QLatin1String("--no-cut-chapters")) {
            options.cutChapters = false;
        } else if (arg == QLatin1String("--no-make")) {
            // The same flag is cleared later for other reasons. The check that --no-make comes
            // with --save-book therefore has to run before most of those places.
            options.make = false;
        } else if (arg == QLatin1String("--template")) {
            if (!value(options.templatePath))
                return false;
        } else if (arg == QLatin1String("--output-dir")) {
            if (!value(options.outputDir))
                return false;
        } else if (arg == QLatin1String("--encoding")) {
            if (!value(text))
                return false;
            options.encoding = text.toLatin1();
            // Tests the converted bytes, since those are what is stored, while the message shows
            // the text as it was typed.
            if (!codepage::IsKnownEncoding(options.encoding)) {
                error = QCoreApplication::translate("MakeOptions", "未知的编码: %1").arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--bad-bytes")) {
            if (!value(text))
                return false;
            if (text == QLatin1String("refuse")) {
                options.badBytes = textdecode::BadBytes::Refuse;
            } else if (text == QLatin1String("replace")) {
                options.badBytes = textdecode::BadBytes::Replace;
            } else {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--bad-bytes 只能是 refuse 或 replace: %1")
                            .arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--replace")) {
            // Two values are needed, so the value helper is not used. For "--replace a" the size
            // is 2 and 0 + 2 >= 2 refuses it; with a third argument it passes. Both values are
            // taken as they stand, even if they begin with "--".
            if (i + 2 >= arguments.size()) {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--replace 需要两个值: 正则表达式和替换文本");
                return false;
            }
            textreplace::Replacement replacement{arguments[i + 1], arguments[i + 2]};
            // Skips both values; the loop's ++i then moves on to the next option. The values must
            // be copied out before this, as they are found relative to the old i.
            i += 2;
            // The regex is built only to test the pattern, so a bad one is reported before any
            // text is read. The record keeps the pattern as a string.
            if (const BoundedRegex regex(replacement.pattern); !regex.isValid()) {
                error = QCoreApplication::translate("MakeOptions", "--replace 的") +
                        patternwords::Invalid(regex);
                return false;
            }
            // Appended in the order given, which matters because a later replacement works on the
            // result of the earlier ones.
            options.replacements.push_back(std::move(replacement));
        } else if (arg == QLatin1String("--volume-headings")) {
            if (!value(text))
                return false;
            if (text == QLatin1String("prefix")) {
                split.volumeHeadings = chaptersplit::VolumeHeadings::Prefix;
            } else if (text == QLatin1String("chapter")) {
                split.volumeHeadings = chaptersplit::VolumeHeadings::Chapter;
            } else if (text == QLatin1String("drop")) {
                split.volumeHeadings = chaptersplit::VolumeHeadings::Drop;
            } else {
                error = QCoreApplication::translate(
                            "MakeOptions", "--volume-headings 只能是 prefix、chapter 或 drop: %1")
                            .arg(text);
                return false;
            }
            needSplit << arg;
        } else if (arg == QLatin1String("--split")) {
            if (!value(text))
                return false;
            if (text == QLatin1String("headings")) {
                split.mode = chaptersplit::Mode::Headings;
            } else if (text == QLatin1String("volumes")) {
                split.mode = chaptersplit::Mode::Volumes;
            } else if (text == QLatin1String("size")) {
                split.mode = chaptersplit::Mode::Size;
            } else if (text == QLatin1String("none")) {
                split.mode = chaptersplit::Mode::None;
            } else {
                error = QCoreApplication::translate(
                            "MakeOptions", "--split 只能是 headings、volumes、size 或 none: %1")
                            .arg(text);
                return false;
            }
            // Marks that --split was given and keeps its mode. Split options that follow still
            // change only the local, so this copy is replaced after the loop by the complete one.
            options.split = split;
        } else if (arg == QLatin1String("--pattern")) {
            if (!value(split.pattern))
                return false;
            // Built for the check alone and then dropped; only the pattern string stays in split.
            const HeadingRule rule(split.pattern);
            if (!rule.isValid()) {
                error = patternwords::InvalidHeading(rule);
                return false;
            }
            needSplit << arg;
        } else if (arg == QLatin1String("--chapter-chars")) {
            if (!value(text))
                return false;
            bool ok = false;
            split.chapterChars = text.toInt(&ok);
            // A number too large for an int also clears ok, so it is refused like any other bad
            // text. Zero is refused as well, since a chapter needs at least one character.
            if (!ok || split.chapterChars < 1) {
                error =
                    QCoreApplication::translate("MakeOptions", "--chapter-chars 需要一个正整数: %1")
                        .arg(text);
                return false;
            }
            needSplit << arg;
        } else if (arg == QLatin1String("--join-lines")) {
            split.cleanUp.joinLines = true;
            needSplit << arg;
        } else if (arg == QLatin1String("--drop-blank-lines")) {
            split.cleanUp.dropBlankLines = true;
            needSplit << arg;
        } else if (arg == QLatin1String("--drop-site-lines")) {
            split.cleanUp.dropSiteLines = true;
            needSplit << arg;
        } else if (arg == QLatin1String("--keep-heading-prefix")) {
            split.keepHeadingPrefix = true;
            needSplit << arg;
        } else if (arg == QLatin1String("--convert")) {
            if (!value(text))
                return false;
            const std::optional<chineseconvert::Direction> direction =
                chineseconvert::FromName(text);
            if (!direction) {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--convert 只能是 s2t、t2s、tw2s 或 hk2s: %1")
                            .arg(text);
                return false;
            }
            // Goes straight into options and not into split, so --convert also works without
            // --split, unlike the clean-up options around it.
            options.convert = *direction;
        } else if (arg == QLatin1String("--trim-indent")) {
            split.cleanUp.trimIndent = true;
            needSplit << arg;
        } else if (arg == QLatin1String("--list-chapters")) {
            options.listChapters = true;
        } else if (arg == QLatin1String("--export-text")) {
            // With neither --book-name nor --file-name, this option turns the make off after the
            // loop. If one of them is given, the export does not stop the make.
            if (!value(options.exportPath))
                return false;
        } else if (arg == QLatin1String("--export-encoding")) {
            if (!value(text))
                return false;
            // Letter case is ignored here, so "utf-8" is accepted. The hyphen is still needed:
            // "UTF8" matches neither name.
            if (text.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0) {
                options.exportEncoding = textexport::Encoding::Utf8;
            } else if (text.compare(QLatin1String("GB18030"), Qt::CaseInsensitive) == 0) {
                options.exportEncoding = textexport::Encoding::Gb18030;
            } else {
                error = QCoreApplication::translate("MakeOptions",
                                                    "--export-encoding 只能是 UTF-8 或 GB18030: %1")
                            .arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--serve")) {
            if (!value(options.serve))
                return false;
            // Checked now, not after a long make.
            QString host;
            quint16 port = 0;
            listentext::Fault fault;
            // Only the verdict and the fault are used. The host and port are dropped, and
            // options.serve keeps the text as typed.
            if (!listentext::Split(options.serve, &host, &port, &fault)) {
                error = QStringLiteral("--serve: ") + listenwords::Fault(fault);
                return false;
            }
        } else if (arg == QLatin1String("--serve-only")) {
            options.serveOnly = true;
        } else if (arg == QLatin1String("--serve-all")) {
            options.serveAll = true;
        } else if (arg == QLatin1String("--title")) {
            if (!value(text))
                return false;
            pendingTitle = text;
        } else if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("--")) {
            // Reached only when no branch above matched, so a new option needs its branch before
            // this one. Arguments with a single dash, other than -h and -q, do not come here and
            // count as chapter files.
            error = QCoreApplication::translate("MakeOptions", "未知的选项: %1").arg(arg);
            return false;
        } else {
            // "--" ends the options: what follows are chapter files.
            const bool rest = arg == QLatin1String("--");
            // One loop serves both cases. A plain path runs it once, for j equal to i. After "--"
            // it runs from i + 1 to the end of the list, so file names that start with "--" can be
            // given there.
            for (int j = rest ? i + 1 : i; j < (rest ? arguments.size() : i + 1); ++j) {
                const QString& path = arguments[j];
                // Without a title the file name is used up to its last dot:
                // "books/novel.part1.txt" becomes "novel.part1".
                options.chapters.push_back(
                    {path, pendingTitle.value_or(QFileInfo(path).completeBaseName())});
                // A title belongs to one file only. After "--" the first file takes a waiting
                // title and the rest use their file names.
                pendingTitle.reset();
            }
            // The inner loop has consumed everything that was left, so going on would read the
            // same files again as options or chapters.
            if (rest)
                break;
        }
    }
    // These requests need no book, so the checks below would only get in the way. Errors inside
    // the loop still win: --help followed by an unknown option returns false.
    if (options.help || options.version || options.listPresets)
        return true;
    if (options.renderPage) {
        // The last file named is the image to write.
        if (options.chapters.empty()) {
            error = QCoreApplication::translate("MakeOptions",
                                                "--render-page 需要最后给出输出的 PNG 文件");
            return false;
        }
        // For "--render-page 3 --screen 240x320 novel.txt out.png" this takes out.png and leaves
        // novel.txt as the only chapter.
        options.renderPage->outPath = options.chapters.back().path;
        // Must happen before the check that --book comes without chapter files. Otherwise the
        // image path would count as a chapter, and no page of a saved book could be drawn.
        options.chapters.pop_back();
        if (!renderScreen) {
            error = QCoreApplication::translate("MakeOptions", "--render-page 需要 --screen 宽x高");
            return false;
        }
        options.renderPage->screen = *renderScreen;
        // May still be empty, which leaves the choice of text size to the code that draws the
        // page.
        options.renderPage->textSize = renderTextSize;
        options.renderPage->night = renderNight;
        // The page is drawn instead of a make.
        options.make = false;
    } else if (renderScreen || renderTextSize || renderNight) {
        error = QCoreApplication::translate("MakeOptions",
                                            "--screen、--text-size 和 --night 需要与 --render-page "
                                            "一起使用");
        return false;
    }
    // Still set only if no file came after the last --title.
    if (pendingTitle) {
        error = QCoreApplication::translate("MakeOptions", "--title 后面缺少章节文件");
        return false;
    }
    if (!options.bookPath.isEmpty() && !options.chapters.empty()) {
        error = QCoreApplication::translate("MakeOptions", "--book 和章节文件不能同时使用");
        return false;
    }
    // At this point make is off only through --no-make or --render-page, and the second is let
    // through. Listing, exporting and --serve-only clear the flag further down, so they do not
    // need --save-book. An empty --save-book path counts as not given.
    if (!options.make && options.saveBookPath.isEmpty() && !options.renderPage) {
        error = QCoreApplication::translate("MakeOptions", "--no-make 只能和 --save-book 一起使用");
        return false;
    }
    if (options.split) {
        // The split's options may come before or after --split.
        split.mode = options.split->mode;
        // Replaces the copy taken when --split was read, so "--split size --chapter-chars 3000"
        // and the reverse order give the same result.
        options.split = split;
        // Volume headings are the built-in rule's.
        if (split.mode == chaptersplit::Mode::Volumes && !split.pattern.isEmpty()) {
            error = QCoreApplication::translate("MakeOptions",
                                                "--pattern 不能和 --split volumes 一起使用");
            return false;
        }
    } else if (!needSplit.isEmpty()) {
        // Refused and not ignored, so the user learns that the option would have had no effect.
        // Only the first such option is named.
        error = QCoreApplication::translate("MakeOptions", "%1 需要与 --split 一起使用")
                    .arg(needSplit.first());
        return false;
    }
    if (options.serveAll && options.serve.isEmpty()) {
        error = QCoreApplication::translate("MakeOptions",
                                            "--serve-all 需要与 --serve [地址:]端口 一起使用");
        return false;
    }
    if (options.serveOnly) {
        if (options.serve.isEmpty()) {
            error = QCoreApplication::translate("MakeOptions",
                                                "--serve-only 需要与 --serve [地址:]端口 一起使用");
            return false;
        }
        // Nothing is made in this run, so something must say which finished packages to send: a
        // file name, a saved book that carries one, or --serve-all, which needs no choice.
        if (!fileNameSet && options.bookPath.isEmpty() && !options.serveAll) {
            error = QCoreApplication::translate("MakeOptions",
                                                "--serve-only 需要 --file-name(或 --book)");
            return false;
        }
        // Also switches off the checks below for names and chapter files, which apply to a make
        // only.
        options.make = false;
    }
    // Listing makes nothing; an export alone needs no names.
    if (options.listChapters || (!options.exportPath.isEmpty() && !bookNameSet && !fileNameSet))
        options.make = false;
    // A book file brings its own names; a make from chapter files needs both,
    // but a text split into chapters, or an EPUB, FB2 or page first, names
    // its book itself.
    const bool nameFromText =
        !options.chapters.empty() &&
        (options.split ||
         sourceformat::Identify(options.chapters.front().path) != sourceformat::Format::Text);
    // With "--split headings --file-name a novel.txt" the book name may be missing, as the text
    // supplies it. For the same plain text file without --split both names are required. Only the
    // first file decides this, and it is not examined when --split is given. The output file name
    // is never taken from the text.
    if (options.make && options.bookPath.isEmpty() &&
        (!(bookNameSet || nameFromText) || !fileNameSet)) {
        // The message asks only for what is missing for certain: when the text can name the book,
        // --book-name is left out of it.
        error = nameFromText
                    ? QCoreApplication::translate("MakeOptions", "需要 --file-name(或 --book)")
                    : QCoreApplication::translate("MakeOptions",
                                                  "需要 --book-name 和 --file-name(或 --book)");
        return false;
    }
    // Reached only with both names given, because without chapters nothing can be named from the
    // text. A command line with no arguments is therefore told about the names first.
    if (options.make && options.bookPath.isEmpty() && options.chapters.empty()) {
        error = QCoreApplication::translate(
            "MakeOptions", "没有章节文件: 请给出要制作的 CHAPTER.txt(或用 --book 指定书文件)");
        return false;
    }
    return true;
}

// The whole text is one string for translation, and the Chinese source is the key it is looked up
// by. Any change to it, even a space, needs the same change in the translation, or the Chinese
// text is shown instead. Defaults and limits are written out as plain words here and must be kept
// in step by hand.
QString MakeUsage() {
    return QCoreApplication::translate(
        "MakeOptions",
        "用法: vellix-make --book-name NAME --file-name FILE [--comment TEXT] [--template JAR]\n"
        "                  [--output-dir DIR] [--overwrite] [--max-jar-kb N] [--archive-tool "
        "TOOL]\n"
        "                  [--no-cut-chapters]\n"
        "                  [--quiet]\n"
        "                  [--encoding ENC] [--bad-bytes MODE] [--replace PATTERN REPLACEMENT]...\n"
        "                  [--split MODE [分章选项]]\n"
        "                  [--list-chapters] [--export-text OUT.txt [--export-encoding ENC]]\n"
        "                  [--save-book BOOK.vellix [--no-make]] [[--title TITLE] CHAPTER.txt]...\n"
        "                  [--serve [ADDRESS:]PORT [--serve-only] [--serve-all]]\n"
        "       vellix-make --book BOOK.vellix [选项]...\n"
        "       vellix-make --help | --version\n"
        "\n"
        "把文本文件做成 Java ME 电子书 FILE.jar 和 FILE.jad。\n"
        "不给 --split 时，每个 CHAPTER 文件按顺序成为一章，标题是紧接在它前面的\n"
        "--title，没有 --title 时是去掉扩展名的文件名。\n"
        "给了 --split 时，每个文件(例如一整本小说)被分成多章。\n"
        "EPUB、FB2 和 HTML 网页(按内容识别)总是按书中自己的章节导入，书名和作者取自书。\n"
        "\n"
        "  --book BOOK        用保存的书(.vellix)制作，书名、文件名和注释取自书，\n"
        "                     除非另用 --book-name、--file-name、--comment 指定\n"
        "  --save-book BOOK   把这本书保存为书文件 BOOK(.vellix)\n"
        "  --no-make          与 --save-book 一起用: 只保存书，不制作\n"
        "  --book-name NAME   书名(MIDlet 的名称)\n"
        "  --file-name FILE   输出文件名，不带扩展名\n"
        "  --comment TEXT     注释(简介)\n"
        "  --template JAR     阅读器模板，默认 ./ebook.jar，其次是随程序安装的模板\n"
        "  --output-dir DIR   FILE.jar 和 FILE.jad 放在这里，默认当前目录(书文件中保存的\n"
        "                     输出文件夹不用于命令行)\n"
        "  --overwrite        输出文件夹中同名的 FILE.jar、FILE.jad 不是 Vellix 制作的包时\n"
        "                     也替换它们(不给时拒绝制作)\n"
        "  --max-jar-kb N     每个包不超过 N KB(例如 64、128、300；0 表示不限)：书放不下\n"
        "                     一个包时分卷，做成 FILE_1.jar/.jad、FILE_2.jar/.jad…，\n"
        "                     书名为\"NAME (1/3)\"…；默认取自书文件，否则不限。\n"
        "                     阅读器的目录放不下的书也按目录的上限分卷\n"
        "  --preset NAME      手机预设(见 --list-presets)：设定每个包的上限(--max-jar-kb\n"
        "                     另给时以它为准)，有的预设要求文件名只用 ASCII 字符\n"
        "  --list-presets     列出手机预设，不制作\n"
        "  --reader-language zh|en  阅读器自己的菜单和提示用的语言: zh 中文(默认)、en\n"
        "                     英文；默认取自书文件\n"
        "  --font FONT        手机上显示正文的字体: phone 手机字体(默认)，embedded 内置字体\n"
        "                     (包里带上本包用到的每个字，三种字号，包会大很多)，auto 自动\n"
        "                     (只带手机字符集(GB2312)里没有的字)；--preset 会设定它\n"
        "  --font-file FILE   内置字体取自这个字体文件(TTF/OTF/TTC)，默认系统的中文字体\n"
        "  --render-page CHAPTER[:PAGE] OUT.png\n"
        "                     不制作，把第 CHAPTER 章的第 PAGE 页(默认 1)按预览的样子画成\n"
        "                     PNG；要与 --screen 宽x高 一起用，可加 --text-size\n"
        "                     small|medium|large(默认取自手机预设) 和 --night(夜间)\n"
        "  --archive-tool TOOL  打包程序: auto(默认)一个包用 JDK 的 jar 工具，分卷用内置的\n"
        "                     打包程序，没有 jar 时也用内置的；jar 总用 JDK 的 jar 工具；\n"
        "                     builtin 总用程序内置的打包程序，不需要 Java，同一本书做出的\n"
        "                     包逐字节相同\n"
        "  --no-cut-chapters  分卷时，单独做成一个包也超过上限的章不在包中分成几部分，\n"
        "                     而是拒绝制作并列出所有这样的章(默认把它们分成\n"
        "                     \"标题 (1)\"、\"标题 (2)\"…，书本身不变)\n"
        "  --encoding ENC     文本文件的编码(iconv 的名称)，默认自动判断: 字节顺序标记、\n"
        "                     UTF-8、无标记的 UTF-16、uchardet 的判断，最后是 GB18030\n"
        "  --bad-bytes MODE   无法解码的字节: refuse 拒绝整个文件(默认)，replace 替换为\n"
        "                     \uFFFD 并在标准错误上列出位置(前 100 处和总数)\n"
        "  --replace PATTERN REPLACEMENT\n"
        "                     分章之前把每行中匹配正则表达式 PATTERN 的文字换成\n"
        "                     REPLACEMENT($1 表示第一个括号，$$ 表示 $)；可以给多次，\n"
        "                     按顺序执行；回溯太多的表达式会被停止并报告\n"
        "  --split MODE       分章: headings 按章节标题(第N章、序章、番外、Chapter N 等，\n"
        "                     标题行成为章名，第一个标题前的文字成为\"前言\")，\n"
        "                     volumes 只按卷标题(第N卷/部/篇，章节标题留在正文里)，\n"
        "                     size 按字数，none 不分章；超过 200000 字节的章按段落\n"
        "                     分成\"标题 (1)\"、\"标题 (2)\"…；不给 --book-name 时，书名取自\n"
        "                     第一个文件开头的《…》，否则是它的文件名；不给 --comment 时，\n"
        "                     开头的\"作者：X\"成为注释\n"
        "  --pattern REGEX    用这个正则表达式代替内置的章节标题规则\n"
        "  --volume-headings MODE\n"
        "                     卷标题(第N卷/部/篇): prefix 加在下一章的标题前(默认)，\n"
        "                     chapter 单独成为一章，drop 删去；卷标题下有正文时总是单独成章\n"
        "  --chapter-chars N  按字数分章时每章约 N 字，在最近的段落末尾分开(默认 5000)\n"
        "  --join-lines       合并在句子中间断开的行\n"
        "  --drop-blank-lines 删除空行\n"
        "  --trim-indent      删除行首的缩进(包括全角空格)\n"
        "  --drop-site-lines  删除网站广告: 含网址、网站名或\"更新时间… 本章字数…\"的行，\n"
        "                     以及文中残留的 HTML 标记，在标准错误上列出(前 100 处和总数)\n"
        "  --keep-heading-prefix\n"
        "                     章名保留标题前网站留下的前缀(\"正文\"、\"《书名》目录\"、网址等)，\n"
        "                     默认只保留标题本身\n"
        "  --convert MODE     简繁转换(按词组): s2t 简→繁，t2s 繁→简，tw2s 繁→简并转换台湾\n"
        "                     用语，hk2s 香港繁体→简\n"
        "  --list-chapters    只列出将要制作的章(序号、标题、字数)，不制作\n"
        "  --export-text OUT  把这些章写成一个文本文件: 每章先是标题行，再是正文，\n"
        "                     章与章之间空一行；只导出时不需要书名和文件名\n"
        "  --export-encoding ENC  导出文本的编码: UTF-8(默认)或 GB18030\n"
        "  -q, --quiet        只显示错误: 不显示进度和成功的消息(进度只在标准错误是终端时\n"
        "                     显示)\n"
        "  --serve [ADDRESS:]PORT\n"
        "                     制作之后在本机地址 ADDRESS(默认第一个局域网地址)的端口 PORT\n"
        "                     (0 表示任选空闲端口)上把做好的包发送到手机: 打印安装页的网址和\n"
        "                     二维码(页上有每个包的安装链接，也可在浏览器中阅读)和每个\n"
        "                     .jad、.jar 的网址，在标准错误上记录请求，按 Ctrl-C 停止\n"
        "  --serve-only       与 --serve 一起用: 不制作，发送输出文件夹中已经做好的包\n"
        "  --serve-all        与 --serve 一起用: 发送输出文件夹中所有书的包(按书分组)；\n"
        "                     与 --serve-only 一起用时不需要 --file-name\n"
        "  --language LANG    用这种语言显示消息和帮助: zh_CN(简体中文)或 en(英文)；\n"
        "                     不给时，LANGUAGE、LC_ALL 或 LC_MESSAGES 以 en 开头则用英文\n"
        "  -h, --help         显示本帮助\n"
        "  --version          显示版本\n"
        "\n"
        "退出码: 0 成功, 1 制作被拒绝或失败, 2 用法错误,\n"
        "        128+信号 被 SIGINT(Ctrl-C)、SIGTERM、SIGHUP 或 SIGXFSZ(超过文件大小上限)中断。\n");
}

// Gives one line for each preset, in the order of PhonePreset::All, with tabs between the columns:
// key, name, package limit, screen size and sometimes a note.
QString PresetList() {
    QString list;
    for (const PhonePreset& preset : PhonePreset::All()) {
        // A preset limited to 128 KB with a 240 by 320 screen ends in "128 KB", a tab and
        // "240×320". The custom preset is tested first, so its limit reads as unchanged whatever
        // number it holds; for the others a limit of 0 means no splitting. The ASCII note brings
        // its own leading tab, so rows without it do not end in an empty column.
        list +=
            QStringLiteral("%1\t%2\t%3\t%4×%5%6\n")
                .arg(preset.isCustom() ? QStringLiteral("custom") : preset.key, preset.Name(),
                     preset.isCustom() ? QCoreApplication::translate("MakeOptions", "上限不变")
                     : preset.maxJarKb > 0 ? QStringLiteral("%1 KB").arg(preset.maxJarKb)
                                           : QCoreApplication::translate("MakeOptions", "不分卷"))
                .arg(preset.screen.width())
                .arg(preset.screen.height())
                .arg(preset.asciiFileName
                         ? QCoreApplication::translate("MakeOptions", "\t文件名只用 ASCII")
                         : QString());
    }
    return list;
}
