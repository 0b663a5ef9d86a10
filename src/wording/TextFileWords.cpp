/*
 * Words the two ways in which reading a text file can fall short: a refusal, where there is no
 * text to use, and a reading that went through with undecodable bytes replaced. Both return an
 * empty string when there is nothing to tell, so callers can test the result.
 */
#include "TextFileWords.h"

#include <QCoreApplication>

namespace textfilewords {

QString Refusal(const textdecode::Refusal& refusal) {
    using Kind = textdecode::Refusal::Kind;
    const QString encoding = QString::fromLatin1(refusal.encoding);
    switch (refusal.kind) {
    case Kind::None:
        return {};
    case Kind::Nul:
        return QCoreApplication::translate("TextFileWords",
                                           "%1 按 %2 读取时第 %3 行含有空字节(NUL)，不是文本文件")
            .arg(refusal.file, encoding)
            .arg(refusal.line);
    case Kind::BadByte:
        return QCoreApplication::translate("TextFileWords",
                                           "%1 不是有效的 %2 文本：第 %3 行有无法解码的字节")
            .arg(refusal.file, encoding)
            .arg(refusal.line);
    case Kind::UnknownEncoding:
        return QCoreApplication::translate("TextFileWords", "%1: 未知的编码 %2")
            .arg(refusal.file, encoding);
    case Kind::TooLarge:
        // A negative size means the full size is not known, so the text says "超过" and the cap
        // instead of a number. The cap itself is shown in whole MB, by integer division.
        return QCoreApplication::translate("TextFileWords",
                                           "%1 太大(共 %2 字节)，文本文件不能超过 %3 MB")
            .arg(refusal.file, refusal.size < 0
                                   ? QCoreApplication::translate("TextFileWords", "超过 %1")
                                         .arg(textdecode::kMaxFileBytes)
                                   : QString::number(refusal.size))
            .arg(textdecode::kMaxFileBytes / (1024 * 1024));
    case Kind::Cancelled:
        return QCoreApplication::translate("TextFileWords", "已取消读取 %1").arg(refusal.file);
    }
    return {};
}

QString BadPlacesReport(const textdecode::Result& result, const QString& fileName, qsizetype most) {
    if (result.badCount == 0)
        return QString();
    QString report = QCoreApplication::translate(
                         "TextFileWords", "%1 按 %2 读取时有 %3 处无法解码的字节，已替换为 \uFFFD:")
                         .arg(fileName, QString::fromLatin1(result.encoding))
                         .arg(result.badCount);
    // Bounded by the places kept as well as by most, since the index below must stay inside
    // badPlaces.
    const qsizetype shown = qMin<qsizetype>(most, qsizetype(result.badPlaces.size()));
    for (qsizetype i = 0; i < shown; ++i) {
        const textdecode::BadPlace& place = result.badPlaces[size_t(i)];
        // The bytes are listed in hex, so E4 and B8 read "E4 B8". The surrounding text is filled
        // in together with them, after the line number, so percent signs in it stay as they are.
        report +=
            QCoreApplication::translate("TextFileWords", "\n  第 %1 行: …%2\uFFFD%3… (字节 %4)")
                .arg(place.line)
                .arg(place.before, place.after,
                     QString::fromLatin1(place.bytes.toHex(' ').toUpper()));
    }
    // Compared with the full count, not with the places kept: with 250 bad places, 100 of them
    // kept and most at 20, twenty lines are followed by "共 250 处".
    if (result.badCount > shown)
        report +=
            QCoreApplication::translate("TextFileWords", "\n  …共 %1 处").arg(result.badCount);
    return report;
}

} // namespace textfilewords
