#include "CodePage.h"

#include <QStringEncoder>
#include <QSysInfo>

#include <cerrno>
#include <iconv.h>
#include <limits>
#include <unicode/ustring.h>

namespace codepage {

namespace {

struct IconvHandle {
    iconv_t cd;
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid())
            iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// QString's own form, so text goes to and from it without a detour.
const char* Utf16() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// Runs iconv over `size` bytes, appending to `out` (a QByteArray or a
// QString) with room for `room` more units at first, grown as needed.
// Returns how many bytes it used; sets `bad` when it stopped at a byte that
// does not convert. A character cut off at the end is left unused, or is bad
// when the bytes are the `last` ones.
template <typename Buffer>
qsizetype ConvertInto(iconv_t cd, const char* bytes, qsizetype size, bool last, Buffer& out,
                      qsizetype room, bool& bad) {
    constexpr size_t unit = sizeof(typename Buffer::value_type);
    const size_t start = static_cast<size_t>(out.size()) * unit;
    out.resize(out.size() + room);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = static_cast<size_t>(size);
    size_t done = start;
    bad = false;
    for (;;) {
        char* base = reinterpret_cast<char*>(out.data());
        char* outPtr = base + done;
        size_t outLeft = static_cast<size_t>(out.size()) * unit - done;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        done = static_cast<size_t>(outPtr - base);
        if (r != static_cast<size_t>(-1)) {
            // Flush any shift state.
            if (last) {
                bad = iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1);
                done = static_cast<size_t>(outPtr - base);
            }
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        bad = errno != EINVAL || last;
        break;
    }
    out.resize(static_cast<qsizetype>(done / unit));
    return in - bytes;
}

bool IsUtf8(const char* name) {
    return qstricmp(name, "UTF-8") == 0 || qstricmp(name, "UTF8") == 0;
}

// ICU's UTF-8 reader is about three times as fast as iconv's (which goes
// through UCS-4). Appends the text of the bytes that form whole characters
// and returns how many those are; -1 when a byte is not UTF-8, appending
// nothing: iconv then finds where.
qsizetype Utf8Into(const char* bytes, qsizetype size, bool last, QString& text) {
    qsizetype whole = size;
    if (!last) {
        // Leave a character cut off at the end for the next block.
        for (qsizetype i = size - 1; i >= 0 && i >= size - 3; --i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte < 0x80)
                break;
            if (byte >= 0xC0) {
                const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                if (i + length > size)
                    whole = i;
                break;
            }
        }
    }
    const qsizetype start = text.size();
    // Never more UTF-16 units than UTF-8 bytes.
    text.resize(start + whole);
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(reinterpret_cast<UChar*>(text.data() + start), static_cast<int32_t>(whole),
                  &length, bytes, static_cast<int32_t>(whole), &error);
    text.resize(U_SUCCESS(error) ? start + length : start);
    return U_SUCCESS(error) ? whole : -1;
}

} // namespace

std::optional<QByteArray> Convert(const QByteArray& bytes, const char* from, const char* to) {
    IconvHandle h(to, from);
    if (!h.valid())
        return std::nullopt;
    QByteArray out;
    bool bad = false;
    // Room for the worst case of the encodings used here; grown if needed.
    ConvertInto(h.cd, bytes.constData(), bytes.size(), true, out, bytes.size() * 4 + 16, bad);
    if (bad)
        return std::nullopt;
    return out;
}

Decoder::Decoder(const char* from) : m_cd(iconv_open(Utf16(), from)), m_utf8(IsUtf8(from)) {}

Decoder::~Decoder() {
    if (isValid())
        iconv_close(m_cd);
}

bool Decoder::isValid() const {
    return m_cd != reinterpret_cast<iconv_t>(-1);
}

qsizetype Decoder::decode(const char* bytes, qsizetype size, bool last, QString& text) {
    // Blocks of at most 2 GB: what ICU counts in. Right after a bad byte,
    // iconv goes on alone: ICU would fail on the rest of the block again for
    // each of many bad bytes.
    if (m_utf8 && !m_bad && size < std::numeric_limits<int32_t>::max()) {
        if (const qsizetype used = Utf8Into(bytes, size, last, text); used >= 0) {
            m_bad = false;
            return used;
        }
    }
    // One UTF-16 unit per byte covers every encoding a text file comes in
    // but UTF-32; grown if needed.
    return ConvertInto(m_cd, bytes, size, last, text, size + 16, m_bad);
}

bool DecodeInto(const QByteArray& bytes, const char* from, QString& text) {
    text.resize(0);
    Decoder decoder(from);
    if (!decoder.isValid())
        return false;
    const qsizetype used = decoder.decode(bytes.constData(), bytes.size(), true, text);
    return !decoder.bad() && used == bytes.size();
}

bool IsKnownEncoding(const QByteArray& name) {
    IconvHandle h("UTF-8", name.constData());
    return h.valid();
}

QByteArray ToAnsi(const QString& text) {
    // GB18030 holds every Unicode scalar value; a lone surrogate is the only
    // thing it cannot hold, and Qt's UTF-8 encoder already replaces those.
    if (auto ansi = Convert(text.toUtf8(), "UTF-8", kAnsi))
        return *ansi;
    // glibc has no form for a few private-use characters that GB18030-2000
    // gave one (U+E78D and 23 more); ICU's table has them, so the rest of the
    // text is never lost with them.
    QStringEncoder encoder(kAnsi);
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : QByteArray();
}

qint64 AnsiLength(const QString& text) {
    IconvHandle h(kAnsi, Utf16());
    constexpr size_t kMostForm = 4;
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(QChar);
    char block[16384];
    qint64 length = 0;
    while (inLeft > 0) {
        char* out = block;
        size_t outLeft = sizeof block;
        const size_t r = iconv(h.cd, &in, &inLeft, &out, &outLeft);
        length += out - block;
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // No form for this character (or half a surrogate pair): count
            // the longest form and go on.
            const QChar c = *reinterpret_cast<const QChar*>(in);
            const size_t units = c.isHighSurrogate() && inLeft >= 2 * sizeof(QChar) ? 2 : 1;
            in += units * sizeof(QChar);
            inLeft -= units * sizeof(QChar);
            length += kMostForm;
        }
    }
    return length;
}

QString FromUtf8Replacing(const QByteArray& bytes) {
    // ICU replaces the longest ill-formed part, but a surrogate's form
    // piece by piece; the JDK takes that whole.
    QByteArray marked = bytes;
    for (qsizetype i = 0; i + 2 < marked.size(); ++i) {
        if (uchar(marked[i]) == 0xED && (uchar(marked[i + 1]) & 0xE0) == 0xA0 &&
            (uchar(marked[i + 2]) & 0xC0) == 0x80)
            marked.replace(i, 3, "\xEF\xBF\xBD");
    }
    QString text(marked.size(), Qt::Uninitialized);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), &length,
                         marked.constData(), int32_t(marked.size()), 0xFFFD, nullptr, &status);
    text.truncate(U_SUCCESS(status) ? length : 0);
    return text;
}

QString FromAnsi(const QByteArray& bytes) {
    QString text;
    if (DecodeInto(bytes, kAnsi, text))
        return text;
    // Broken sequences: keep what decodes byte by byte rather than losing all.
    text.clear();
    QString piece;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype len = 1;
        bool decoded = false;
        for (; len <= 4 && i + len <= bytes.size(); ++len) {
            decoded = DecodeInto(bytes.mid(i, len), kAnsi, piece);
            if (decoded)
                break;
        }
        if (decoded) {
            text += piece;
            i += len;
        } else {
            text += QChar(0xFFFD);
            ++i;
        }
    }
    return text;
}

} // namespace codepage
