#include "MakeOptions.h"

#include "CodePage.h"

#include <QFileInfo>

#include <optional>

bool ParseMakeOptions(const QStringList& arguments, MakeOptions& options, QString& error) {
    bool& bookNameSet = options.bookNameSet;
    bool& fileNameSet = options.fileNameSet;
    std::optional<QString> pendingTitle;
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
        } else if (arg == QLatin1String("--book")) {
            if (!value(options.bookPath))
                return false;
        } else if (arg == QLatin1String("--save-book")) {
            if (!value(options.saveBookPath))
                return false;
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
    if (options.help)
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
    // A book file brings its own names; a make from chapter files needs both.
    if (options.make && options.bookPath.isEmpty() && (!bookNameSet || !fileNameSet)) {
        error = QStringLiteral("需要 --book-name 和 --file-name(或 --book)");
        return false;
    }
    return true;
}

QString MakeUsage() {
    return QStringLiteral(
        "用法: vellix-make --book-name NAME --file-name FILE [--comment TEXT] [--template JAR]\n"
        "                  [--output-dir DIR] [--encoding ENC] [[--title TITLE] CHAPTER.txt]...\n"
        "       vellix-make --book BOOK.vellix [选项]...\n"
        "\n"
        "把文本文件做成 Java ME 电子书 FILE.jar 和 FILE.jad。\n"
        "每个 CHAPTER 文件按顺序成为一章，标题是紧接在它前面的 --title，\n"
        "没有 --title 时是去掉扩展名的文件名。\n"
        "\n"
        "  --book BOOK        用保存的书(.vellix)制作，书名、文件名和注释取自书，\n"
        "                     除非另用 --book-name、--file-name、--comment 指定\n"
        "  --save-book BOOK   把这本书保存为书文件 BOOK(.vellix)\n"
        "  --no-make          与 --save-book 一起用: 只保存书，不制作\n"
        "  --book-name NAME   书名(MIDlet 的名称)\n"
        "  --file-name FILE   输出文件名，不带扩展名\n"
        "  --comment TEXT     注释(简介)\n"
        "  --template JAR     阅读器模板，默认 ./ebook.jar，其次是随程序安装的模板\n"
        "  --output-dir DIR   FILE.jar 和 FILE.jad 放在这里，默认当前目录\n"
        "  --encoding ENC     章节文件的编码(iconv 的名称)，默认按字节顺序标记、\n"
        "                     UTF-8、GB18030 的顺序判断\n"
        "  --help             显示本帮助\n"
        "\n"
        "退出码: 0 成功, 1 制作被拒绝或失败, 2 用法错误。\n");
}
