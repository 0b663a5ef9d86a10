#pragma once

#include "BoundedRegex.h"

#include <QString>
#include <QStringView>

// Tells a chapter heading from other lines. A heading is a short line (at
// most kMaxHeadingLength characters without its surrounding blanks, full-width
// ones too) that either matches the user's own pattern or, by default:
// - starts with 第 + a number + one of 章 节 節 回 集, then an optional title;
//   the number is Arabic, full-width, Chinese (〇 零 一 … 十 百 千 万 萬 两 兩)
//   or financial (壹 贰 貳 叁 參 … 拾 佰 仟) digits; a volume heading and a
//   title may come before it ("第一卷 夜雨 第一章 风起");
// - is a volume heading: 第 + a number + 卷 部 篇, then an optional title;
// - is 序章 楔子 引子 序言 前言 后记 後記 尾声 尾聲 终章 終章 番外, alone or
//   followed by a blank, a punctuation mark or a number, then an optional
//   title;
// - is an English or Russian heading: "Chapter 12", "CHAPTER IV", "Chapter
//   Twenty-Three", "Part Two", "Book 3", "Prologue", "Epilogue",
//   "Interlude", a Roman numeral alone ("XII", "IV. The Return"), "Глава 1",
//   "ГЛАВА ПЕРВАЯ", "Часть 2", "Пролог", "Эпилог"; a title may follow after a
//   colon, a dash, a full stop or a blank and a capital.
// Each may stand in a bracket 【 〔 ［ [ and behind a prefix a site left in
// front of every heading (《》目录, 《书名》目录, 目录, 正文, 正文卷, a
// bracketed site name, a URL), which the title leaves out. A line that ends a
// sentence (。，；,;.) after its marker is prose, and one whose marker is
// followed only by an end mark (完, （完）, (完), 结束, 完结) closes a chapter;
// neither is a heading. An advert or URL fragment at a heading's end
// ("第680章 喜书网(www.") is left out of its title. A longer line that starts
// with a chapter heading, a blank and then its text ("第二回 俏潘娘帘下勾情
// 老王婆茶坊说技诗曰：…") is a heading run together with the chapter's first
// paragraph: the title ends before a 诗曰/词曰/话说/却说/且说 opening or at the
// last blank before the first sentence mark, within kMaxHeadingLength.
class HeadingRule {
public:
    static constexpr qsizetype kMaxHeadingLength = 40;

    enum class Kind { None, Chapter, Volume };

    // Where a heading lies in its line (positions in the line given).
    struct Found {
        Kind kind = Kind::None;
        qsizetype lineStart = 0;  // the first character that is not a blank
        qsizetype titleStart = 0; // after a site's prefix
        qsizetype titleEnd = 0;   // before an advert and the trailing blanks
        qsizetype bodyStart = -1; // where the chapter's text starts on this line; -1: none
    };

    // An empty pattern: the built-in rule. The user's pattern matches within
    // a step budget (BoundedRegex).
    explicit HeadingRule(const QString& pattern = QString());

    bool isValid() const { return m_expression.isValid(); }
    // The user's pattern, and why it is not valid when it is not.
    const BoundedRegex& expression() const { return m_expression; }

    // What the line (without its line break) heads: a chapter, a volume (by
    // the built-in rule only) or nothing, and where its title lies. Raises
    // TextJobStopped when the user's pattern runs past its budget.
    Found find(QStringView line) const;
    Kind kind(QStringView line) const { return find(line).kind; }
    bool isHeading(QStringView line) const { return kind(line) != Kind::None; }
    // The title a heading line gives: the heading without a site's prefix
    // and advert, or with `keepPrefix` the line up to the run-together text.
    static QString title(QStringView line, const Found& found, bool keepPrefix = false);
    // The volume heading (第 + a number + 卷 部 篇, with its name) that a
    // chapter's title is or starts with: "第一卷 夜雨" of "第一卷 夜雨 第一章
    // 风起" and of "第一卷 夜雨"; empty when there is none.
    static QString volumeOf(QStringView title);

private:
    Found findBuiltIn(QStringView line, qsizetype lead) const;

    BoundedRegex m_expression;
    BoundedRegex m_prefix;
    BoundedRegex m_advert;
    bool m_builtIn;
};
