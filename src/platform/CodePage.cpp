#include "CodePage.h"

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
    bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Runs iconv over all of `bytes` into `out`, a QByteArray or a QString,
// growing it as needed. Returns the offset of the first byte that does not
// convert (an invalid or cut-off sequence), or -1.
template <typename Buffer>
qsizetype ConvertInto(const IconvHandle& h, const QByteArray& bytes, Buffer& out,
                      qsizetype initialUnits) {
    constexpr size_t unit = sizeof(typename Buffer::value_type);
    out.resize(initialUnits);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    size_t done = 0;
    qsizetype bad = -1;
    for (;;) {
        char* base = reinterpret_cast<char*>(out.data());
        char* outPtr = base + done;
        size_t outLeft = static_cast<size_t>(out.size()) * unit - done;
        const size_t r = iconv(h.cd, &in, &inLeft, &outPtr, &outLeft);
        done = static_cast<size_t>(outPtr - base);
        if (r != static_cast<size_t>(-1)) {
            // Flush any shift state.
            if (iconv(h.cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
                bad = bytes.size();
            done = static_cast<size_t>(outPtr - base);
            break;
        }
        if (errno != E2BIG) {
            bad = in - bytes.constData();
            break;
        }
        out.resize(out.size() * 2);
    }
    out.resize(static_cast<qsizetype>(done / unit));
    return bad;
}

} // namespace

std::optional<QByteArray> Convert(const QByteArray& bytes, const char* from, const char* to) {
    IconvHandle h(to, from);
    if (!h.valid())
        return std::nullopt;
    QByteArray out;
    // Room for the worst case of the encodings used here; grown if needed.
    if (ConvertInto(h, bytes, out, bytes.size() * 4 + 16) >= 0)
        return std::nullopt;
    return out;
}

std::optional<Decoded> Decode(const QByteArray& bytes, const char* from) {
    IconvHandle h(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", from);
    if (!h.valid())
        return std::nullopt;
    Decoded decoded;
    // One UTF-16 unit per byte covers every encoding a text file comes in
    // but UTF-32; grown if needed.
    decoded.badOffset = ConvertInto(h, bytes, decoded.text, bytes.size() + 16);
    return decoded;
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

QString FromAnsi(const QByteArray& bytes) {
    if (const auto utf8 = Convert(bytes, kAnsi, "UTF-8"))
        return QString::fromUtf8(*utf8);
    // Broken sequences: keep what decodes byte by byte rather than losing all.
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype len = 1;
        std::optional<QByteArray> piece;
        for (; len <= 4 && i + len <= bytes.size(); ++len) {
            piece = Convert(bytes.mid(i, len), kAnsi, "UTF-8");
            if (piece)
                break;
        }
        if (piece) {
            text += QString::fromUtf8(*piece);
            i += len;
        } else {
            text += QChar(0xFFFD);
            ++i;
        }
    }
    return text;
}

} // namespace codepage
