#include "TextDecode.h"

#include "CodePage.h"
#include "File.h"
#include "TextLines.h"

#include <QByteArrayList>

#include <uchardet/uchardet.h>

#include <memory>

namespace textdecode {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

// The bytes after a byte-order mark, without a copy.
QByteArray After(const QByteArray& bytes, qsizetype markSize) {
    return QByteArray::fromRawData(bytes.constData() + markSize, bytes.size() - markSize);
}

// UTF-16 without a mark holds each line break and blank as 0A, 0D or 20
// beside a zero byte: after it in UTF-16LE, before it in UTF-16BE. Read the
// other way round such a unit is U+0A00, U+0D00 or U+2000, which a text all
// but never holds. Other zeros tell less: Chinese text in UTF-16 has them on
// both sides (一 is U+4E00, the full-width blank U+3000), but its ASCII puts
// them on one. A stray NUL or two in another encoding must not count, so the
// zeros on that side must be frequent enough.
QByteArray Utf16ByZeros(const QByteArray& bytes) {
    const qsizetype sample = qMin<qsizetype>(bytes.size(), 1 << 20) & ~qsizetype(1);
    auto isBreakOrBlank = [](char c) { return c == '\n' || c == '\r' || c == ' '; };
    qsizetype leBreaks = 0, beBreaks = 0;
    qsizetype leZeros = 0, beZeros = 0; // zeros where each puts an ASCII character's
    for (qsizetype i = 0; i < sample; i += 2) {
        const char first = bytes[i];
        const char second = bytes[i + 1];
        leZeros += second == '\0';
        beZeros += first == '\0';
        if (second == '\0' && isBreakOrBlank(first))
            ++leBreaks;
        else if (first == '\0' && isBreakOrBlank(second))
            ++beBreaks;
    }
    const qsizetype enough = qMax<qsizetype>(2, sample / 2 / 2000);
    if (leBreaks > 0 && leBreaks > 10 * beBreaks && leZeros >= enough)
        return "UTF-16LE";
    if (beBreaks > 0 && beBreaks > 10 * leBreaks && beZeros >= enough)
        return "UTF-16BE";
    return {};
}

// uchardet's answer on a sample starting at the first non-ASCII byte (the
// ASCII before it tells nothing), when it names an East Asian or Unicode
// encoding; GB18030 otherwise. A single-byte answer (WINDOWS-1252 and the
// like) is not taken: those decode any bytes at all, so a damaged or
// misjudged file would come in as garbage instead of being refused.
QByteArray ByUchardet(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) < 0x80)
        ++start;
    const qsizetype length = qMin<qsizetype>(bytes.size() - start, 256 * 1024);
    std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                   &uchardet_delete);
    uchardet_handle_data(detector.get(), bytes.constData() + start, static_cast<size_t>(length));
    uchardet_data_end(detector.get());
    const QByteArray answer = QByteArray(uchardet_get_charset(detector.get())).toUpper();
    static const QByteArrayList kMultiByte{
        "UTF-8",  "UTF-16LE", "UTF-16BE",  "GB18030",     "BIG5",        "EUC-TW",
        "EUC-KR", "EUC-JP",   "SHIFT_JIS", "ISO-2022-JP", "ISO-2022-KR", "ISO-2022-CN"};
    if (kMultiByte.contains(answer) && codepage::IsKnownEncoding(answer))
        return answer;
    return codepage::kAnsi;
}

Result Refused(const QString& fileName, const QByteArray& encoding, const QString& text,
               qsizetype position, bool nul) {
    Result result;
    result.encoding = encoding;
    result.line = textlines::LineAt(text, position);
    const QString name = QString::fromLatin1(encoding);
    result.refusal = nul ? QStringLiteral("%1 按 %2 读取时第 %3 行含有空字节(NUL)，不是文本文件")
                               .arg(fileName, name)
                               .arg(result.line)
                         : QStringLiteral("%1 不是有效的 %2 文本：第 %3 行有无法解码的字节")
                               .arg(fileName, name)
                               .arg(result.line);
    return result;
}

// Decodes in one encoding, refusing a bad byte or a NUL.
Result DecodeAs(const QByteArray& bytes, const QByteArray& encoding, const QString& fileName) {
    auto decoded = codepage::Decode(bytes, encoding.constData());
    if (!decoded) {
        Result result;
        result.encoding = encoding;
        result.refusal =
            QStringLiteral("%1: 未知的编码 %2").arg(fileName, QString::fromLatin1(encoding));
        return result;
    }
    if (decoded->badOffset >= 0)
        return Refused(fileName, encoding, decoded->text, decoded->text.size(), false);
    const qsizetype nul = decoded->text.indexOf(QChar(0));
    if (nul >= 0)
        return Refused(fileName, encoding, decoded->text, nul, true);
    Result result;
    result.text = std::move(decoded->text);
    result.encoding = encoding;
    return result;
}

// The bytes' byte-order mark as an encoding and its length, if any.
QByteArray ByMark(const QByteArray& bytes, qsizetype& markSize) {
    const struct {
        const char* mark;
        qsizetype size;
        const char* encoding;
    } marks[] = {
        {kUtf8Mark, 3, "UTF-8"}, {kUtf16LeMark, 2, "UTF-16LE"}, {kUtf16BeMark, 2, "UTF-16BE"}};
    for (const auto& m : marks) {
        if (bytes.startsWith(QByteArray::fromRawData(m.mark, m.size))) {
            markSize = m.size;
            return m.encoding;
        }
    }
    markSize = 0;
    return {};
}

// The encoding of bytes that carry no mark and are not clean UTF-8, given
// their UTF-8 decode.
QByteArray DetectUnmarked(const QByteArray& bytes, const codepage::Decoded& utf8) {
    if (const QByteArray utf16 = Utf16ByZeros(bytes); !utf16.isEmpty())
        return utf16;
    // Valid UTF-8 but for its NULs: UTF-8, so that the NUL is what is refused.
    if (utf8.badOffset < 0)
        return "UTF-8";
    return ByUchardet(bytes);
}

bool IsCleanUtf8(const codepage::Decoded& utf8) {
    return utf8.badOffset < 0 && !utf8.text.contains(QChar(0));
}

} // namespace

QByteArray DetectEncoding(const QByteArray& bytes) {
    qsizetype markSize = 0;
    if (const QByteArray marked = ByMark(bytes, markSize); !marked.isEmpty())
        return marked;
    const auto utf8 = codepage::Decode(bytes, "UTF-8");
    return IsCleanUtf8(*utf8) ? QByteArray("UTF-8") : DetectUnmarked(bytes, *utf8);
}

Result DecodeText(const QByteArray& bytes, const QString& fileName, const QByteArray& encoding) {
    if (!encoding.isEmpty()) {
        Result result = DecodeAs(bytes, encoding, fileName);
        // A byte-order mark is no part of the text.
        if (result.text.startsWith(QChar(0xFEFF)))
            result.text.remove(0, 1);
        return result;
    }
    qsizetype markSize = 0;
    if (const QByteArray marked = ByMark(bytes, markSize); !marked.isEmpty())
        return DecodeAs(After(bytes, markSize), marked, fileName);
    // The common case decodes once: a valid UTF-8 file is read by its test.
    auto utf8 = codepage::Decode(bytes, "UTF-8");
    if (IsCleanUtf8(*utf8)) {
        Result result;
        result.text = std::move(utf8->text);
        result.encoding = "UTF-8";
        return result;
    }
    const QByteArray detected = DetectUnmarked(bytes, *utf8);
    utf8.reset();
    return DecodeAs(bytes, detected, fileName);
}

Result ReadTextFile(const QString& path, const QByteArray& encoding) {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    const qint64 length = file.GetLength();
    if (length > kMaxFileBytes) {
        Result result;
        result.encoding = encoding;
        result.refusal = QStringLiteral("%1 太大(共 %2 字节)，文本文件不能超过 %3 MB")
                             .arg(path)
                             .arg(length)
                             .arg(kMaxFileBytes / (1024 * 1024));
        return result;
    }
    // Never past the length taken at the start, should the file grow.
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 done = 0;
    for (qint64 n; done < length && (n = file.Read(bytes.data() + done, length - done)) > 0;)
        done += n;
    file.Close();
    bytes.truncate(done);
    return DecodeText(bytes, path, encoding);
}

} // namespace textdecode
