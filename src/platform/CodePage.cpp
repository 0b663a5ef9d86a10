#include "CodePage.h"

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

} // namespace

std::optional<QByteArray> Convert(const QByteArray& bytes, const char* from, const char* to) {
    IconvHandle h(to, from);
    if (!h.valid())
        return std::nullopt;
    QByteArray out;
    // Room for the worst case of the encodings used here; grown if needed.
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    size_t done = 0;
    for (;;) {
        char* outPtr = out.data() + done;
        size_t outLeft = static_cast<size_t>(out.size()) - done;
        const size_t r = iconv(h.cd, &in, &inLeft, &outPtr, &outLeft);
        done = static_cast<size_t>(outPtr - out.data());
        if (r != static_cast<size_t>(-1)) {
            // Flush any shift state.
            outLeft = static_cast<size_t>(out.size()) - done;
            if (iconv(h.cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
                return std::nullopt;
            done = static_cast<size_t>(outPtr - out.data());
            break;
        }
        if (errno != E2BIG)
            return std::nullopt;
        out.resize(out.size() * 2);
    }
    out.resize(static_cast<qsizetype>(done));
    return out;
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
