#include "MakeOptions.h"

#include "BoundedRegex.h"
#include "CodePage.h"
#include "HeadingRule.h"
#include "ListenText.h"
#include "PatternWords.h"
#include "PhonePreset.h"
#include "SourceFormat.h"

#include <QFileInfo>

#include <optional>

bool ParseMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error) {
    bool& bookNameSet = options.bookNameSet;
    bool& fileNameSet = options.fileNameSet;
    std::optional<QString> pendingTitle;
    chaptersplit::Options split;
    QStringList needSplit; // options that only mean something with --split
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        auto value = [&](QString& out) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 需要一个值").arg(arg);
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
            options.commentSet = true;
        } else if (arg == QLatin1String("--max-jar-kb")) {
            if (!value(text))
                return false;
            bool ok = false;
            options.maxJarKb = text.toInt(&ok);
            if (!ok || *options.maxJarKb < 0) {
                error = QStringLiteral("--max-jar-kb 需要一个不小于0的整数(KB): %1").arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--preset")) {
            if (!value(text))
                return false;
            if (!PhonePreset::IsKnown(text)) {
                error =
                    QStringLiteral("没有这个手机预设: %1(用 --list-presets 列出全部)").arg(text);
                return false;
            }
            options.preset = PhonePreset::Find(text).key;
        } else if (arg == QLatin1String("--list-presets")) {
            options.listPresets = true;
        } else if (arg == QLatin1String("--archive-tool")) {
            if (!value(text))
                return false;
            if (text == QLatin1String("jar")) {
                options.archiveTool = ArchiveTool::Jar;
            } else if (text == QLatin1String("builtin")) {
                options.archiveTool = ArchiveTool::Builtin;
            } else {
                error = QStringLiteral("--archive-tool 只能是 jar 或 builtin: %1").arg(text);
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
        } else if (arg == QLatin1String("--no-make")) {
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
            if (!codepage::IsKnownEncoding(options.encoding)) {
                error = QStringLiteral("未知的编码: %1").arg(text);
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
                error = QStringLiteral("--bad-bytes 只能是 refuse 或 replace: %1").arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--replace")) {
            if (i + 2 >= arguments.size()) {
                error = QStringLiteral("--replace 需要两个值: 正则表达式和替换文本");
                return false;
            }
            textreplace::Replacement replacement{arguments[i + 1], arguments[i + 2]};
            i += 2;
            if (const BoundedRegex regex(replacement.pattern); !regex.isValid()) {
                error = QStringLiteral("--replace 的") + patternwords::Invalid(regex);
                return false;
            }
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
                error = QStringLiteral("--volume-headings 只能是 prefix、chapter 或 drop: %1")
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
                error =
                    QStringLiteral("--split 只能是 headings、volumes、size 或 none: %1").arg(text);
                return false;
            }
            options.split = split;
        } else if (arg == QLatin1String("--pattern")) {
            if (!value(split.pattern))
                return false;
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
            if (!ok || split.chapterChars < 1) {
                error = QStringLiteral("--chapter-chars 需要一个正整数: %1").arg(text);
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
                error = QStringLiteral("--convert 只能是 s2t、t2s、tw2s 或 hk2s: %1").arg(text);
                return false;
            }
            options.convert = *direction;
        } else if (arg == QLatin1String("--trim-indent")) {
            split.cleanUp.trimIndent = true;
            needSplit << arg;
        } else if (arg == QLatin1String("--list-chapters")) {
            options.listChapters = true;
        } else if (arg == QLatin1String("--export-text")) {
            if (!value(options.exportPath))
                return false;
        } else if (arg == QLatin1String("--export-encoding")) {
            if (!value(text))
                return false;
            if (text.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0) {
                options.exportEncoding = textexport::Encoding::Utf8;
            } else if (text.compare(QLatin1String("GB18030"), Qt::CaseInsensitive) == 0) {
                options.exportEncoding = textexport::Encoding::Gb18030;
            } else {
                error = QStringLiteral("--export-encoding 只能是 UTF-8 或 GB18030: %1").arg(text);
                return false;
            }
        } else if (arg == QLatin1String("--serve")) {
            if (!value(options.serve))
                return false;
            // Checked now, not after a long make.
            QString host;
            quint16 port = 0;
            if (!listentext::Split(options.serve, &host, &port, &error)) {
                error = QStringLiteral("--serve: ") + error;
                return false;
            }
        } else if (arg == QLatin1String("--serve-only")) {
            options.serveOnly = true;
        } else if (arg == QLatin1String("--title")) {
            if (!value(text))
                return false;
            pendingTitle = text;
        } else if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("--")) {
            error = QStringLiteral("未知的选项: %1").arg(arg);
            return false;
        } else {
            // "--" ends the options: what follows are chapter files.
            const bool rest = arg == QLatin1String("--");
            for (int j = rest ? i + 1 : i; j < (rest ? arguments.size() : i + 1); ++j) {
                const QString& path = arguments[j];
                options.chapters.push_back(
                    {path, pendingTitle.value_or(QFileInfo(path).completeBaseName())});
                pendingTitle.reset();
            }
            if (rest)
                break;
        }
    }
    if (options.help || options.version || options.listPresets)
        return true;
    if (pendingTitle) {
        error = QStringLiteral("--title 后面缺少章节文件");
        return false;
    }
    if (!options.bookPath.isEmpty() && !options.chapters.empty()) {
        error = QStringLiteral("--book 和章节文件不能同时使用");
        return false;
    }
    if (!options.make && options.saveBookPath.isEmpty()) {
        error = QStringLiteral("--no-make 只能和 --save-book 一起使用");
        return false;
    }
    if (options.split) {
        // The split's options may come before or after --split.
        split.mode = options.split->mode;
        options.split = split;
        // Volume headings are the built-in rule's.
        if (split.mode == chaptersplit::Mode::Volumes && !split.pattern.isEmpty()) {
            error = QStringLiteral("--pattern 不能和 --split volumes 一起使用");
            return false;
        }
    } else if (!needSplit.isEmpty()) {
        error = QStringLiteral("%1 需要与 --split 一起使用").arg(needSplit.first());
        return false;
    }
    if (options.serveOnly) {
        if (options.serve.isEmpty()) {
            error = QStringLiteral("--serve-only 需要与 --serve [地址:]端口 一起使用");
            return false;
        }
        if (!fileNameSet && options.bookPath.isEmpty()) {
            error = QStringLiteral("--serve-only 需要 --file-name(或 --book)");
            return false;
        }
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
    if (options.make && options.bookPath.isEmpty() &&
        (!(bookNameSet || nameFromText) || !fileNameSet)) {
        error = nameFromText ? QStringLiteral("需要 --file-name(或 --book)")
                             : QStringLiteral("需要 --book-name 和 --file-name(或 --book)");
        return false;
    }
    if (options.make && options.bookPath.isEmpty() && options.chapters.empty()) {
        error = QStringLiteral("没有章节文件: 请给出要制作的 CHAPTER.txt(或用 --book 指定书文件)");
        return false;
    }
    return true;
}

QString MakeUsage() {
    return QStringLiteral(
        "用法: vellix-make --book-name NAME --file-name FILE [--comment TEXT] [--template JAR]\n"
        "                  [--output-dir DIR] [--overwrite] [--max-jar-kb N] [--archive-tool "
        "TOOL]\n"
        "                  [--quiet]\n"
        "                  [--encoding ENC] [--bad-bytes MODE] [--replace PATTERN REPLACEMENT]...\n"
        "                  [--split MODE [分章选项]]\n"
        "                  [--list-chapters] [--export-text OUT.txt [--export-encoding ENC]]\n"
        "                  [--save-book BOOK.vellix [--no-make]] [[--title TITLE] CHAPTER.txt]...\n"
        "                  [--serve [ADDRESS:]PORT [--serve-only]]\n"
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
        "  --archive-tool TOOL  打包程序: jar(默认)用 JDK 的 jar 工具；builtin 用程序\n"
        "                     内置的打包程序，不需要 Java，同一本书做出的包逐字节相同\n"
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
        "                     (0 表示任选空闲端口)上把做好的包发送到手机: 打印 .jad 和\n"
        "                     .jar 的网址和二维码，在标准错误上记录请求，按 Ctrl-C 停止\n"
        "  --serve-only       与 --serve 一起用: 不制作，发送输出文件夹中已经做好的包\n"
        "  -h, --help         显示本帮助\n"
        "  --version          显示版本\n"
        "\n"
        "退出码: 0 成功, 1 制作被拒绝或失败, 2 用法错误,\n"
        "        128+信号 被 SIGINT(Ctrl-C)、SIGTERM、SIGHUP 或 SIGXFSZ(超过文件大小上限)中断。\n");
}

QString PresetList() {
    QString list;
    for (const PhonePreset& preset : PhonePreset::All()) {
        list += QStringLiteral("%1\t%2\t%3\t%4×%5%6\n")
                    .arg(preset.isCustom() ? QStringLiteral("custom") : preset.key, preset.name,
                         preset.isCustom()     ? QStringLiteral("上限不变")
                         : preset.maxJarKb > 0 ? QStringLiteral("%1 KB").arg(preset.maxJarKb)
                                               : QStringLiteral("不分卷"))
                    .arg(preset.screen.width())
                    .arg(preset.screen.height())
                    .arg(preset.asciiFileName ? QStringLiteral("\t文件名只用 ASCII") : QString());
    }
    return list;
}
