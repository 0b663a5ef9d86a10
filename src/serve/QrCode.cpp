/*
 * Encodes bytes as a QR code with libqrencode and draws it as terminal text, two rows of modules
 * to a line.
 */
#include "QrCode.h"

#include <qrencode.h>

#include <memory>

CQrCode::CQrCode(const QByteArray& text) {
    // Version 0 lets the library pick the smallest symbol that fits. On failure it returns null
    // and no modules are stored.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(text.size()),
                          reinterpret_cast<const unsigned char*>(text.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return;
    m_nSize = code->width;
    m_modules.resize(size_t(m_nSize) * m_nSize);
    // Only the lowest bit tells dark from light; the others describe the module's role.
    for (size_t i = 0; i < m_modules.size(); ++i)
        m_modules[i] = code->data[i] & 1;
}

QString CQrCode::TerminalText(bool colours) const {
    const int side = m_nSize + 2 * kQuietZone;
    auto dark = [&](int x, int y) {
        x -= kQuietZone;
        y -= kQuietZone;
        return x >= 0 && y >= 0 && x < m_nSize && y < m_nSize && IsDark(x, y);
    };
    QString text;
    for (int y = 0; y < side; y += 2) {
        if (colours)
            text += QStringLiteral("\x1b[30;47m");
        for (int x = 0; x < side; ++x) {
            const bool top = dark(x, y);
            // QR widths are odd, so side is odd too and the last line has no lower row: 29 rows
            // make 15 lines.
            const bool bottom = y + 1 < side && dark(x, y + 1);
            text += top && bottom ? QChar(0x2588)
                    : top         ? QChar(0x2580)
                    : bottom      ? QChar(0x2584)
                                  : QChar(' ');
        }
        if (colours)
            text += QStringLiteral("\x1b[0m");
        text += QLatin1Char('\n');
    }
    return text;
}
