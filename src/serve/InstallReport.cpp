#include "InstallReport.h"

#include "ControlCharacters.h"

namespace installreport {

namespace {

// Enough for any report a phone sends; more is a client's noise.
constexpr int kShownCharacters = 120;

} // namespace

Report Read(const QByteArray& body) {
    const QString text = QString::fromUtf8(body.left(kShownCharacters * 4)).trimmed();
    bool ok = false;
    const int number = text.left(3).toInt(&ok);
    // 900–906 are the codes of MIDP 1.0, the rest come from MIDP 2.0 phones.
    if (ok && number >= 900 && number <= 912 && (text.size() == 3 || text.at(3).isSpace()))
        return {number, QString()};
    QString shown = controlcharacters::Escaped(text.left(kShownCharacters));
    if (text.size() > kShownCharacters || body.size() > kShownCharacters * 4)
        shown += QStringLiteral("…");
    return {0, shown};
}

} // namespace installreport
