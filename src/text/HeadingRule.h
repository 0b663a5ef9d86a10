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
// - starts with "Chapter" and a number ("Chapter 12 …", "CHAPTER IV").
// Each may stand in a bracket 【 〔 ［ [ and after a leading 正文. A line
// that ends a sentence (。，；,;.) after its marker is prose, and one whose
// marker is followed only by an end mark (完, （完）, (完), 结束, 完结) closes a
// chapter; neither is a heading.
class HeadingRule {
public:
    static constexpr qsizetype kMaxHeadingLength = 40;

    enum class Kind { None, Chapter, Volume };

    // An empty pattern: the built-in rule. The user's pattern matches within
    // a step budget (BoundedRegex).
    explicit HeadingRule(const QString& pattern = QString());

    bool isValid() const { return m_expression.isValid(); }
    // Why the user's pattern is not a valid regular expression, in Chinese.
    QString errorString() const;

    // What the line (without its line break) heads: a chapter, a volume (by
    // the built-in rule only) or nothing. Raises TextJobStopped when the
    // user's pattern runs past its budget.
    Kind kind(QStringView line) const;
    bool isHeading(QStringView line) const { return kind(line) != Kind::None; }
    // The title a heading line gives: the line without its surrounding blanks.
    static QString title(QStringView line);

private:
    BoundedRegex m_expression;
    bool m_builtIn;
};
