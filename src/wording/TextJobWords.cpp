/*
 * Explains to the user why a job over a book's text ended early. Stopped is the entry: cancelling
 * gives no text, the two size limits get complete sentences of their own, and for the other kinds
 * Why supplies the reason, to which Stopped adds the place. The kind decides what the shared
 * fields mean, count above all.
 */
#include "TextJobWords.h"

#include <QCoreApplication>

namespace textjobwords {

namespace {

QString Why(const TextJobStopped& stopped) {
    using Kind = TextJobStopped::Kind;
    switch (stopped.kind) {
    case Kind::Cancelled:
        break;
    // The two budgets differ in scope: this one adds up the steps of all matches on a line,
    // StepBudget those of a single match. In both, count is the number of steps.
    case Kind::LineBudget:
        return QCoreApplication::translate(
                   "TextJobWords", "正则表达式 %1 回溯太多(一行的匹配共超过 %2 步)，已停止。"
                                   "请改写它，例如不要用 (.*.*) 这样的重复")
            .arg(stopped.pattern)
            .arg(stopped.count);
    case Kind::StepBudget:
        return QCoreApplication::translate("TextJobWords",
                                           "正则表达式 %1 回溯太多(一次匹配超过 %2 步)，已停止。"
                                           "请改写它，例如不要用 (a+)+ 这样的嵌套重复")
            .arg(stopped.pattern)
            .arg(stopped.count);
    case Kind::BadReplacement:
        return QCoreApplication::translate("TextJobWords", "正则表达式 %1 的替换文本 %2 无效: %3")
            .arg(stopped.pattern, stopped.replacement, stopped.cause);
    case Kind::MatchFailed:
        return QCoreApplication::translate("TextJobWords", "正则表达式 %1 无法匹配: %2")
            .arg(stopped.pattern, stopped.cause);
    // Stopped words these two before it calls Why; they are listed so that the switch names them.
    case Kind::ChapterTooLong:
    case Kind::BookTooLong:
        break;
    // For this kind pattern holds the conversion that could not be loaded, not a regular
    // expression.
    case Kind::ConverterMissing:
        return QCoreApplication::translate("TextJobWords", "无法载入简繁转换 %1: %2")
            .arg(stopped.pattern, stopped.cause);
    }
    return {};
}

} // namespace

QString Stopped(const TextJobStopped& stopped) {
    if (stopped.cancelled)
        return {};
    // Whole sentences, the numbers and the title put in at once, so that a
    // "%1" in a title stays as it is.
    const QString bytes = QString::number(stopped.count);
    const QString limit = QString::number(stopped.limit);
    // For the two size kinds count is in bytes. They return before the place is added below, since
    // the sentence already names the chapter or the whole book; conversion only chooses between
    // the words for converting and replacing.
    if (stopped.kind == TextJobStopped::Kind::ChapterTooLong)
        return (stopped.conversion
                    ? QCoreApplication::translate(
                          "TextJobWords",
                          "转换后第 %1 章“%2”有 %3 字节，一章最多 %4 字节。什么也没有转换。")
                    : QCoreApplication::translate(
                          "TextJobWords",
                          "替换后第 %1 章“%2”有 %3 字节，一章最多 %4 字节。什么也没有替换。"))
            .arg(QString::number(stopped.chapter), stopped.title, bytes, limit);
    if (stopped.kind == TextJobStopped::Kind::BookTooLong)
        return (stopped.conversion
                    ? QCoreApplication::translate(
                          "TextJobWords", "转换后全书有 %1 字节，书文件最多 %2 字节。什么也没有转换。")
                    : QCoreApplication::translate(
                          "TextJobWords", "替换后全书有 %1 字节，书文件最多 %2 字节。什么也没有替换。"))
            .arg(bytes, limit);
    QString text = Why(stopped);
    if (stopped.line > 0)
        text =
            QCoreApplication::translate("TextJobWords", "第 %1 行: %2").arg(stopped.line).arg(text);
    // Title and text share one arg call, so a marker inside the title cannot swallow the text.
    if (stopped.chapter > 0)
        text = QCoreApplication::translate("TextJobWords", "第 %1 章“%2”%3")
                   .arg(stopped.chapter)
                   .arg(stopped.title, text);
    return text;
}

} // namespace textjobwords
