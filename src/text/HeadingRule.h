#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

// Tells a chapter heading from other lines. A heading is a short line (at
// most kMaxHeadingLength characters without its surrounding blanks, full-width
// ones too) that either matches the user's own pattern or, by default:
// - starts with 第 + a number (Arabic, full-width or Chinese numerals) + one of
//   章 节 回 卷 集 部 篇, then an optional title;
// - is 序章 楔子 引子 序言 前言 后记 尾声 番外, alone or followed by a blank,
//   a punctuation mark or a number, then an optional title;
// - starts with "Chapter" and a number ("Chapter 12 …", "CHAPTER IV").
// A line that ends a sentence (。，；,;.) after its marker is prose, not a
// heading.
class HeadingRule {
public:
    static constexpr qsizetype kMaxHeadingLength = 40;

    // An empty pattern: the built-in rule.
    explicit HeadingRule(const QString& pattern = QString());

    bool isValid() const { return m_expression.isValid(); }
    // Why the user's pattern is not a valid regular expression, in Chinese.
    QString errorString() const;

    // Whether the line (without its line break) is a heading.
    bool isHeading(QStringView line) const;
    // The title a heading line gives: the line without its surrounding blanks.
    static QString title(QStringView line);

private:
    QRegularExpression m_expression;
    bool m_builtIn;
};
