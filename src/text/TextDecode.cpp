#include "TextDecode.h"

#include "CodePage.h"
#include "File.h"
#include "LargeMemory.h"
#include "TextLines.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFileInfo>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace textdecode {

namespace {

// Files are decoded block by block, so that their bytes are never all held
// at once.
constexpr qint64 kBlockBytes = 256 * 1024;
// Detection looks at the start of a file only.
constexpr qint64 kHeadBytes = 1 << 20;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

// UTF-16 without a mark holds each line break and blank as 0A, 0D or 20
// beside a zero byte: after it in UTF-16LE, before it in UTF-16BE. Read the
// other way round such a unit is U+0A00, U+0D00 or U+2000, which a text all
// but never holds. Other zeros tell less: Chinese text in UTF-16 has them on
// both sides (一 is U+4E00, the full-width blank U+3000), but its ASCII puts
// them on one. A stray NUL or two in another encoding must not count, so the
// zeros on that side must be frequent enough.
QByteArray Utf16ByZeros(const QByteArray& bytes) {
    // No zero byte, no UTF-16 (the common case, found at once).
    if (!std::memchr(bytes.constData(), 0, size_t(bytes.size())))
        return {};
    const qsizetype sample = bytes.size() & ~qsizetype(1);
    auto isBreakOrBlank = [](char c) { return c == '\n' || c == '\r' || c == ' '; };
    qsizetype leBreaks = 0, beBreaks = 0;
    qsizetype leZeros = 0, beZeros = 0; // zero high bytes, read in each byte order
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

// Whether the sample decodes in `encoding` without a bad byte (a character
// cut off at the sample's end does not count).
bool DecodesCleanly(const char* data, qsizetype size, const char* encoding) {
    codepage::Decoder decoder(encoding);
    QString text;
    text.reserve(size);
    decoder.decode(data, size, false, text);
    return decoder.isValid() && !decoder.bad();
}

// uchardet's answer on a sample starting at the first non-ASCII byte (the
// ASCII before it tells nothing), when it names an East Asian or Unicode
// encoding, or one of the Cyrillic and Western single-byte encodings books
// come in; GB18030 otherwise. Other single-byte answers are not taken: those
// decode any bytes at all, so a damaged or misjudged file would come in as
// garbage instead of being refused. A single-byte answer is taken only when
// the sample is not valid GB18030 or Big5 text: Russian or accented Latin
// text almost never is (a lone letter before a blank breaks a pair), while a
// Chinese file always is.
QByteArray ByUchardet(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) < 0x80)
        ++start;
    // uchardet reads about 2 MB a second on text it cannot place; real text
    // settles it within a few KB.
    const qsizetype length = qMin<qsizetype>(bytes.size() - start, 64 * 1024);
    const char* sample = bytes.constData() + start;
    std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                   &uchardet_delete);
    uchardet_handle_data(detector.get(), sample, static_cast<size_t>(length));
    uchardet_data_end(detector.get());
    const QByteArray answer = QByteArray(uchardet_get_charset(detector.get())).toUpper();
    static const QByteArrayList kMultiByte{
        "UTF-8",  "UTF-16LE", "UTF-16BE",  "GB18030",     "BIG5",        "EUC-TW",
        "EUC-KR", "EUC-JP",   "SHIFT_JIS", "ISO-2022-JP", "ISO-2022-KR", "ISO-2022-CN"};
    if (kMultiByte.contains(answer) && codepage::IsKnownEncoding(answer))
        return answer;
    // ISO-8859-1 and -15 text reads the same as windows-1252 but for a few
    // signs; windows-1252 is what such files mostly are.
    static const QList<std::pair<QByteArray, QByteArray>> kSingleByte{
        {"WINDOWS-1251", "WINDOWS-1251"},
        {"KOI8-R", "KOI8-R"},
        {"WINDOWS-1252", "WINDOWS-1252"},
        {"ISO-8859-1", "WINDOWS-1252"},
        {"ISO-8859-15", "WINDOWS-1252"}};
    // A byte or two past ASCII tells nothing: a damaged file is refused then.
    constexpr qsizetype kFewestHighBytes = 4;
    qsizetype high = 0;
    for (qsizetype i = 0; i < length && high < kFewestHighBytes; ++i)
        high += static_cast<unsigned char>(sample[i]) >= 0x80;
    for (const auto& [name, taken] : kSingleByte) {
        if (answer == name && high >= kFewestHighBytes &&
            !DecodesCleanly(sample, length, codepage::kAnsi) &&
            !DecodesCleanly(sample, length, "BIG5"))
            return taken;
    }
    return codepage::kAnsi;
}

// Where the bytes come from: read from the start, block by block, as often
// as detection needs.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Starts again at the first byte.
    virtual void rewind() = 0;
    // Reads up to `count` bytes; 0 at the end.
    virtual qint64 read(char* data, qint64 count) = 0;
    // All the bytes, when they are held in memory: decoded from there
    // without a copy.
    virtual const QByteArray* held() const { return nullptr; }
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(const QByteArray& bytes) : m_bytes(bytes) {}
    qint64 size() const override { return m_bytes.size(); }
    void rewind() override { m_position = 0; }
    qint64 read(char* data, qint64 count) override {
        const qint64 n = qMin(count, m_bytes.size() - m_position);
        std::memcpy(data, m_bytes.constData() + m_position, static_cast<size_t>(n));
        m_position += n;
        return n;
    }
    const QByteArray* held() const override { return &m_bytes; }

private:
    const QByteArray& m_bytes;
    qint64 m_position = 0;
};

// A file, never read past the length it had when first opened, should it
// grow meanwhile. Opening raises CFileException.
class FileSource : public ByteSource {
public:
    explicit FileSource(const QString& path) : m_path(path) {
        rewind();
        m_size = m_file->GetLength();
    }
    qint64 size() const override { return m_size; }
    void rewind() override {
        // Just opened, or not read yet: already at the first byte.
        if (m_file && m_position == 0)
            return;
        m_file = std::make_unique<CFile>(m_path, CFile::modeRead | CFile::shareDenyWrite);
        m_position = 0;
    }
    qint64 read(char* data, qint64 count) override {
        const qint64 n = m_file->Read(data, qMin(count, m_size - m_position));
        m_position += n;
        return n;
    }

private:
    QString m_path;
    std::unique_ptr<CFile> m_file;
    qint64 m_size = 0;
    qint64 m_position = 0;
};

// The first `count` bytes (fewer when the source is shorter).
QByteArray Head(ByteSource& source, qint64 count) {
    source.rewind();
    QByteArray head(qMin(count, source.size()), Qt::Uninitialized);
    qint64 done = 0;
    for (qint64 n;
         done < head.size() && (n = source.read(head.data() + done, head.size() - done)) > 0;)
        done += n;
    head.truncate(done);
    return head;
}

Result Refused(const QString& fileName, const QByteArray& encoding, const QString& text,
               qsizetype position, bool nul) {
    Result result;
    result.encoding = encoding;
    result.line = textlines::LineAt(text, position);
    result.nul = nul;
    result.refusal = {nul ? Refusal::Kind::Nul : Refusal::Kind::BadByte, fileName, encoding,
                      result.line, 0};
    return result;
}

Result Cancelled(Result result, const QString& fileName) {
    result.cancelled = true;
    result.refusal = {Refusal::Kind::Cancelled, fileName, result.encoding, 0, 0};
    return result;
}

// The decoded text accepted, or refused for a bad byte at its end or for a
// NUL.
Result Checked(Result result, QString text, const QString& fileName, bool bad) {
    if (bad)
        return Refused(fileName, result.encoding, text, text.size(), false);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        return Refused(fileName, result.encoding, text, nul, true);
    result.text = std::move(text);
    return result;
}

// Feeds bytes to a decoder and, when asked to, replaces each undecodable
// sequence with U+FFFD and notes where it was.
class Feeder {
public:
    Feeder(codepage::Decoder& decoder, const QByteArray& encoding, QString& text, BadBytes badBytes)
        : m_decoder(decoder), m_text(text), m_replace(badBytes == BadBytes::Replace),
          m_unit(UnitBytes(encoding)) {}

    // Decodes what it can of `size` bytes and returns how many it used (a
    // character cut off at the end is left for the next block unless
    // `last`); -1 at a bad byte when refusing.
    qsizetype feed(const char* bytes, qsizetype size, bool last) {
        qsizetype used = 0;
        for (;;) {
            used += m_decoder.decode(bytes + used, size - used, last, m_text);
            if (!m_decoder.bad())
                return used;
            if (!m_replace)
                return -1;
            // A bad unit is skipped whole: one byte less would read the rest
            // of a UTF-16 text shifted by one byte.
            const qsizetype skip = std::min(m_unit, size - used);
            for (qsizetype i = 0; i < skip; ++i)
                replace(bytes[used + i]);
            used += skip;
        }
    }

    // The places, with their lines and context, once the text is whole.
    void describe(Result& result) const {
        result.badCount = m_count;
        result.badPlaces.reserve(m_places.size());
        qsizetype line = 1;
        qsizetype counted = 0; // the text before here is counted in `line`
        for (const Place& place : m_places) {
            for (; counted < place.position; ++counted) {
                const QChar c = m_text[counted];
                if (c == QLatin1Char('\n') ||
                    (c == QLatin1Char('\r') &&
                     (counted + 1 >= m_text.size() || m_text[counted + 1] != QLatin1Char('\n'))))
                    ++line;
            }
            result.badPlaces.push_back(
                {line, place.bytes, Before(place.position), After(place.position)});
        }
    }

private:
    struct Place {
        qsizetype position; // of its U+FFFD in the text
        QByteArray bytes;
    };
    static constexpr qsizetype kContextCharacters = 10;
    static constexpr qsizetype kMostBytesShown = 8;

    void replace(char byte) {
        // Bad bytes one after the other are one sequence, one U+FFFD.
        if (m_count > 0 && m_text.size() == m_lastEnd) {
            if (!m_places.empty() && m_places.back().position + 1 == m_lastEnd &&
                m_places.back().bytes.size() < kMostBytesShown)
                m_places.back().bytes += byte;
            return;
        }
        ++m_count;
        if (qsizetype(m_places.size()) < kMaxBadPlaces)
            m_places.push_back({m_text.size(), QByteArray(1, byte)});
        m_text += QChar(QChar::ReplacementCharacter);
        m_lastEnd = m_text.size();
    }

    // The bytes of the encoding's code unit.
    static qsizetype UnitBytes(const QByteArray& encoding) {
        const QByteArray name = encoding.toUpper();
        if (name.startsWith("UTF-32") || name.startsWith("UTF32") || name.startsWith("UCS-4"))
            return 4;
        if (name.startsWith("UTF-16") || name.startsWith("UTF16") || name.startsWith("UCS-2"))
            return 2;
        return 1;
    }

    static bool IsBreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

    // Up to kContextCharacters of the line before and after the text's
    // U+FFFD at `position`.
    QString Before(qsizetype position) const {
        qsizetype begin = position;
        while (begin > 0 && position - begin < kContextCharacters && !IsBreak(m_text[begin - 1]))
            --begin;
        return m_text.mid(begin, position - begin);
    }
    QString After(qsizetype position) const {
        const qsizetype from = position + 1;
        qsizetype end = from;
        while (end < m_text.size() && end - from < kContextCharacters && !IsBreak(m_text[end]))
            ++end;
        return m_text.mid(from, end - from);
    }

    codepage::Decoder& m_decoder;
    QString& m_text;
    bool m_replace;
    qsizetype m_unit;
    qsizetype m_count = 0;
    qsizetype m_lastEnd = -1; // the text's size right after the last U+FFFD
    std::vector<Place> m_places;
};

// Decodes the whole source in one encoding, after `skip` bytes (a
// byte-order mark), refusing a NUL, and a bad byte unless `badBytes` says
// to replace it.
Result DecodeAs(ByteSource& source, qint64 skip, const QByteArray& encoding,
                const QString& fileName, const Progress& progress, BadBytes badBytes) {
    Result result;
    result.encoding = encoding;
    codepage::Decoder decoder(encoding.constData());
    if (!decoder.isValid()) {
        result.refusal = {Refusal::Kind::UnknownEncoding, fileName, encoding, 0, 0};
        return result;
    }
    // At most one UTF-16 unit per byte: the text never moves while it grows.
    QString text;
    largememory::Reserve(text, source.size() + 16);
    Feeder feeder(decoder, encoding, text, badBytes);
    if (const QByteArray* bytes = source.held()) {
        if (progress && !progress(bytes->size(), bytes->size()))
            return Cancelled(std::move(result), fileName);
        const bool bad = feeder.feed(bytes->constData() + skip, bytes->size() - skip, true) < 0;
        feeder.describe(result);
        return Checked(std::move(result), std::move(text), fileName, bad);
    }
    source.rewind();
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    qsizetype held = 0; // a character cut off at the end of the block before
    qint64 done = skip;
    for (qint64 n; skip > 0 && (n = source.read(block.data(), skip)) > 0;)
        skip -= n;
    for (;;) {
        const qint64 n = source.read(block.data() + held, kBlockBytes - held);
        done += n;
        if (progress && !progress(done, source.size()))
            return Cancelled(std::move(result), fileName);
        const qsizetype available = held + n;
        const qsizetype used = feeder.feed(block.constData(), available, n == 0);
        if (used < 0)
            return Checked(std::move(result), std::move(text), fileName, true);
        if (n == 0)
            break;
        held = available - used;
        std::memmove(block.data(), block.constData() + used, static_cast<size_t>(held));
    }
    feeder.describe(result);
    return Checked(std::move(result), std::move(text), fileName, false);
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

// Whether the bytes are UTF-8 but for a few stray bytes (or a character cut
// off at the end): text in another multi-byte encoding all but never forms
// UTF-8's sequences, and rarely more often than it breaks them.
bool MostlyUtf8(const QByteArray& bytes) {
    qsizetype valid = 0, invalid = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // Settled once the rest could not make up for the faults: every
        // valid sequence to come takes at least two bytes.
        if (invalid * 50 > valid + (n - i) / 2)
            return false;
        const unsigned char lead = p[i];
        const int length = lead < 0x80                    ? 1
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        int followers = 0;
        while (length > 1 && followers < length - 1 && i + 1 + followers < n &&
               (p[i + 1 + followers] & 0xC0) == 0x80)
            ++followers;
        if (length == 1) {
            ++i;
        } else if (length > 1 && followers == length - 1) {
            ++valid;
            i += length;
        } else {
            ++invalid;
            i += 1 + followers;
        }
    }
    return valid >= 8 && invalid * 50 <= valid;
}

// The encoding of a source that carries no mark and is not clean UTF-8, from
// its head; `validUtf8` when only its NULs kept it from being UTF-8.
QByteArray DetectUnmarked(const QByteArray& head, bool validUtf8) {
    if (const QByteArray utf16 = Utf16ByZeros(head); !utf16.isEmpty())
        return utf16;
    // Valid UTF-8 but for its NULs (so that the NUL is what is refused), or
    // but for a few stray bytes (so that those are what is refused or
    // replaced, not the whole text misread).
    if (validUtf8 || MostlyUtf8(head))
        return "UTF-8";
    return ByUchardet(head);
}

Result Decode(ByteSource& source, const QString& fileName, const QByteArray& encoding,
              const Progress& progress, BadBytes badBytes) {
    if (!encoding.isEmpty()) {
        Result result = DecodeAs(source, 0, encoding, fileName, progress, badBytes);
        // A byte-order mark is no part of the text.
        if (result.text.startsWith(QChar(0xFEFF)))
            result.text.remove(0, 1);
        return result;
    }
    const QByteArray head = Head(source, kHeadBytes);
    // A file that fits in its head (a chapter's, mostly) is read only once.
    MemorySource whole(head);
    ByteSource& bytes = head.size() == source.size() ? whole : source;
    qsizetype markSize = 0;
    if (const QByteArray marked = ByMark(head, markSize); !marked.isEmpty())
        return DecodeAs(bytes, markSize, marked, fileName, progress, badBytes);
    // The common case decodes once: a valid UTF-8 file is read by its test,
    // which stops at the first byte of another encoding.
    Result utf8 = DecodeAs(bytes, 0, "UTF-8", fileName, progress, BadBytes::Refuse);
    if (utf8.ok() || utf8.cancelled)
        return utf8;
    const QByteArray detected = DetectUnmarked(head, utf8.nul);
    if (detected == "UTF-8" && (utf8.nul || badBytes == BadBytes::Refuse))
        return utf8;
    return DecodeAs(bytes, 0, detected, fileName, progress, badBytes);
}

} // namespace

QByteArray DetectEncoding(const QByteArray& bytes) {
    qsizetype markSize = 0;
    if (const QByteArray marked = ByMark(bytes, markSize); !marked.isEmpty())
        return marked;
    MemorySource source(bytes);
    const Result utf8 = DecodeAs(source, 0, "UTF-8", QString(), {}, BadBytes::Refuse);
    return utf8.ok() ? QByteArray("UTF-8") : DetectUnmarked(bytes.left(kHeadBytes), utf8.nul);
}

Result DecodeText(const QByteArray& bytes, const QString& fileName, const QByteArray& encoding,
                  BadBytes badBytes) {
    MemorySource source(bytes);
    return Decode(source, fileName, encoding, {}, badBytes);
}

Result ReadTextFile(const QString& path, const QByteArray& encoding, const Progress& progress,
                    BadBytes badBytes) {
    auto tooLarge = [&](qint64 size) {
        Result result;
        result.encoding = encoding;
        result.refusal = {Refusal::Kind::TooLarge, path, encoding, 0, size};
        return result;
    };
    if (!QFileInfo(path).isFile()) {
        // A pipe or a device tells no length: read it whole first, as far as
        // a text file may go, then decode it from memory.
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        QByteArray bytes;
        for (;;) {
            const qsizetype done = bytes.size();
            bytes.resize(done + kBlockBytes);
            const qint64 n = file.Read(bytes.data() + done, kBlockBytes);
            bytes.resize(done + n);
            if (n <= 0)
                break;
            if (bytes.size() > kMaxFileBytes)
                return tooLarge(-1);
            if (progress && !progress(bytes.size(), 0))
                return Cancelled(Result(), path);
        }
        MemorySource source(bytes);
        return Decode(source, path, encoding, progress, badBytes);
    }
    FileSource source(path);
    if (source.size() > kMaxFileBytes)
        return tooLarge(source.size());
    return Decode(source, path, encoding, progress, badBytes);
}

} // namespace textdecode
