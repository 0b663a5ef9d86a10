/*
 * Turns the command line into a StartupRequest: help, version, a book to open, texts to import, or
 * a refusal with its message. WithoutQtOptions first drops Qt's own options, which
 * ParseStartupArguments would refuse as unknown; the parser then tells options from files and
 * sorts the files by kind. It needs the arguments without the program's name, which it would count
 * as a file.
 */
#include "app/StartupArguments.h"

#include "BookFile.h"
#include "SourceFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The book suffix is tested first, in capitals or not, so a book never counts as a text to import.
bool IsImported(const QString& path) {
    if (QFileInfo(path).suffix().compare(bookfile::kSuffix, Qt::CaseInsensitive) == 0)
        return false;
    return sourceformat::IsImportable(path);
}

} // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
    // The options QGuiApplication and QApplication take, with a value or not.
    static const QStringList withValue = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
        QStringLiteral("display"),         QStringLiteral("geometry"),
        QStringLiteral("style"),           QStringLiteral("stylesheet"),
        QStringLiteral("title"),           QStringLiteral("name")};
    static const QStringList alone = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                      QStringLiteral("sync"),    QStringLiteral("qmljsdebugger")};
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The mark is kept along with what follows, since the parser needs it to read a later
        // "-style" as a file name.
        if (argument == QLatin1String("--")) {
            left += arguments.mid(i);
            break;
        }
        // Qt takes -name and --name alike, and -name=value.
        QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                       : argument.startsWith(QLatin1Char('-'))  ? argument.mid(1)
                                                                : QString();
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool joined = equals >= 0;
        if (joined)
            name.truncate(equals);
        // "-style Fusion" loses both words, "-style=Fusion" just the one. When the value is
        // missing at the end, the extra step simply ends the loop.
        if (withValue.contains(name)) {
            if (!joined)
                ++i;
        } else if (!alone.contains(name)) {
            left << argument;
        }
    }
    return left;
}

StartupRequest ParseStartupArguments(const QStringList& arguments) {
    StartupRequest request;
    QStringList files;
    QString unknown;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options &&
                   (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            // Help and version return at once, so they win over an unknown option met earlier,
            // which is not reported until after the loop.
            request.action = StartupRequest::Action::Help;
            return request;
        } else if (options && argument == QLatin1String("--version")) {
            request.action = StartupRequest::Action::Version;
            return request;
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // The first unknown option is the one reported. A lone "-" fails the size test above
            // and counts as a file.
            if (unknown.isEmpty())
                unknown = argument;
        } else {
            // Made absolute here, so a later change of the working folder cannot alter which file
            // is meant.
            files << QFileInfo(argument).absoluteFilePath();
        }
    }
    if (!unknown.isEmpty()) {
        request.action = StartupRequest::Action::Refused;
        request.error =
            QCoreApplication::translate("StartupArguments", "未知的选项: %1").arg(unknown);
        return request;
    }
    QStringList books;
    // A file that cannot be imported lands with the books, whatever its suffix.
    for (const QString& file : files)
        (IsImported(file) ? request.texts : books) << file;
    // One book alone or any number of texts passes; two books, or a book with a text, are refused.
    if (books.size() > 1 || (!books.isEmpty() && !request.texts.isEmpty())) {
        request.action = StartupRequest::Action::Refused;
        request.texts.clear();
        request.error = QCoreApplication::translate("StartupArguments",
                                                    "一次只能打开一本书文件，或者导入文本文件: %1")
                            .arg(files.join(QLatin1Char(' ')));
        return request;
    }
    // value(0) gives an empty string when no book was named, where books[0] would be out of range.
    request.book = books.value(0);
    return request;
}

QString StartupUsage() {
    // The source text is also the key of its translation, so a change here must be made in the
    // translation files too.
    return QCoreApplication::translate(
        "StartupArguments",
        "用法: vellix [--language LANG] [BOOK.vellix | FILE...]\n"
        "       vellix --help | --version\n"
        "\n"
        "打开 Vellix 的窗口，把一本书做成 Java ME 手机电子书。\n"
        "给出书文件(.vellix)时打开这本书；给出文本文件(.txt 等纯文本)、EPUB、FB2 或\n"
        "HTML 网页时在“导入文本”对话框中打开它们，分章后加到书中。从命令行制作电子书请用 "
        "vellix-make。\n"
        "\n"
        "  -h, --help         显示本帮助\n"
        "  --version          显示版本\n"
        "  --language LANG    界面语言: zh_CN(简体中文)或 en(英文)，本次有效；\n"
        "                     不给时用“设置 → 语言”中的选择，其次是环境变量\n"
        "                     (LANGUAGE、LC_ALL 或 LC_MESSAGES 以 en 开头则用英文)\n"
        "  --                 后面的参数都是文件\n"
        "\n"
        "也可以使用 Qt 的选项，例如 -platform offscreen、-style Fusion。\n");
}
