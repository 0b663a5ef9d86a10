#include "CodePage.h"

#include <QStringDecoder>
#include <QSysInfo>

#include <cerrno>
#include <iconv.h>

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

// Converts all `length` bytes at `data`, appending to `out` (a QByteArray,
// or a QString for UTF-16), grown as needed from `room` more bytes. False at
// a sequence that is invalid in the source or has no form in the target.
template <typename Buffer>
bool ConvertAll(IconvHandle& h, const char* data, size_t length, Buffer& out, qsizetype room) {
    constexpr qsizetype kUnit = sizeof(typename Buffer::value_type);
    char* in = const_cast<char*>(data);
    size_t inLeft = length;
    qsizetype done = out.size() * kUnit;
    out.resize((done + room) / kUnit + 16);
    auto start = [&out] { return reinterpret_cast<char*>(out.data()); };
    for (;;) {
        char* outPtr = start() + done;
        size_t outLeft = static_cast<size_t>(out.size() * kUnit - done);
        const size_t r =
            iconv(h.cd, inLeft ? &in : nullptr, inLeft ? &inLeft : nullptr, &outPtr, &outLeft);
        done = outPtr - start();
        if (r != static_cast<size_t>(-1) && inLeft == 0) {
            // The input is used up; flush any shift state once more.
            outLeft = static_cast<size_t>(out.size() * kUnit - done);
            if (iconv(h.cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
                return false;
            done = outPtr - start();
            break;
        }
        if (errno != E2BIG)
            return false;
        out.resize(out.size() * 2);
    }
    out.resize(done / kUnit);
    return true;
}

} // namespace

std::optional<QByteArray> Convert(const QByteArray& bytes, const char* from, const char* to) {
    IconvHandle h(to, from);
    QByteArray out;
    // Room for the worst case of the encodings used here; grown if needed.
    if (!h.valid() || !ConvertAll(h, bytes.constData(), bytes.size(), out, bytes.size() * 4))
        return std::nullopt;
    return out;
}

bool DecodeInto(const QByteArray& bytes, const char* from, QString& text) {
    text.resize(0);
    if (qstricmp(from, "UTF-8") == 0) {
        // Qt's own decoder is the fastest; what is not UTF-8 it replaces, and
        // says so.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text.resize(decoder.requiredSpace(bytes.size()));
        text.resize(decoder.appendToBuffer(text.data(), bytes) - text.constData());
        return !decoder.hasError();
    }
    IconvHandle h(Utf16(), from);
    // Seldom more UTF-16 units than bytes.
    return h.valid() && ConvertAll(h, bytes.constData(), bytes.size(), text, bytes.size() * 2);
}

std::optional<QString> Decode(const QByteArray& bytes, const char* from) {
    QString text;
    if (!DecodeInto(bytes, from, text))
        return std::nullopt;
    return text;
}

bool IsKnownEncoding(const QByteArray& name) {
    IconvHandle h("UTF-8", name.constData());
    return h.valid();
}

QByteArray ToAnsi(const QString& text) {
    // GB18030 holds every Unicode scalar value; a lone surrogate is the only
    // thing it cannot hold, and Qt's UTF-8 encoder already replaces those.
    return Convert(text.toUtf8(), "UTF-8", kAnsi).value_or(QByteArray());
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

QString FromAnsi(const QByteArray& bytes) {
    if (const auto text = Decode(bytes, kAnsi))
        return *text;
    // Broken sequences: keep what decodes byte by byte rather than losing all.
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype len = 1;
        std::optional<QString> piece;
        for (; len <= 4 && i + len <= bytes.size(); ++len) {
            piece = Decode(bytes.mid(i, len), kAnsi);
            if (piece)
                break;
        }
        if (piece) {
            text += *piece;
            i += len;
        } else {
            text += QChar(0xFFFD);
            ++i;
        }
    }
    return text;
}

} // namespace codepage
