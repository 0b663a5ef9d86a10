#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A QR code of a short text (a URL), made by libqrencode.
class CQrCode {
public:
    // Medium error correction: a phone's camera reads it off a screen.
    explicit CQrCode(const QByteArray& text);

    // False when the text does not fit a QR code.
    bool IsValid() const { return m_nSize > 0; }
    // Modules per side, without the quiet zone around them.
    int Size() const { return m_nSize; }
    bool IsDark(int x, int y) const { return m_modules[size_t(y) * m_nSize + x]; }

    // Drawn for a terminal, two modules to a line with half blocks, with a
    // quiet zone. colours: black on white whatever the terminal's colours;
    // without them dark modules are blocks (a file, a light background).
    QString TerminalText(bool colours) const;

    // The quiet zone a reader needs around the code, in modules.
    static constexpr int kQuietZone = 2;

private:
    int m_nSize = 0;
    std::vector<bool> m_modules;
};
