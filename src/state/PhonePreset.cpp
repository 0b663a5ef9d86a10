/*
 * Holds the fixed table of phone presets and looks them up by key. IndexOf does the matching, and
 * Find and IsKnown build on it. Its 0 means both the custom entry and an unknown key, so the
 * custom entry must stay first in the table.
 */
#include "PhonePreset.h"

#include <QCoreApplication>

const QList<PhonePreset>& PhonePreset::All() {
    // Older phones save what they install under the name the server gives,
    // and show or store non-ASCII names garbled or not at all.
    static const QList<PhonePreset> presets = {
        {QString(), QT_TRANSLATE_NOOP("PhonePreset", "自定义"), 0, QSize(176, 208), 1, false},
        {QStringLiteral("nokia-s40"), QT_TRANSLATE_NOOP("PhonePreset", "诺基亚 S40"), 64, QSize(128, 160), 1, true,
         PhoneCharset::Gb2312, BookFont::Auto},
        {QStringLiteral("se-s40"), QT_TRANSLATE_NOOP("PhonePreset", "索尼爱立信 / 后期 S40"), 300, QSize(176, 220), 1,
         true, PhoneCharset::Gb2312, BookFont::Auto},
        {QStringLiteral("nokia-s60"), QT_TRANSLATE_NOOP("PhonePreset", "诺基亚 S60"), 0, QSize(176, 208), 1, false,
         PhoneCharset::Gb2312, BookFont::Phone},
        {QStringLiteral("qvga"), QT_TRANSLATE_NOOP("PhonePreset", "240×320 手机"), 0, QSize(240, 320), 1, true,
         PhoneCharset::Gb2312, BookFont::Phone},
        {QStringLiteral("android"), QT_TRANSLATE_NOOP("PhonePreset", "安卓 J2ME 模拟器"), 0, QSize(240, 320), 2,
         false, PhoneCharset::Complete, BookFont::Embedded},
    };
    return presets;
}

QString PhonePreset::Name() const {
    // The table keeps the source text and the translation is looked up at each call, so a
    // translator installed after the table was built still takes effect.
    return QCoreApplication::translate("PhonePreset", name);
}

int PhonePreset::IndexOf(const QString& key) {
    const QList<PhonePreset>& presets = All();
    // Starts past the custom entry, which is the result anyway when nothing matches.
    for (int i = 1; i < presets.size(); ++i) {
        if (presets.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

const PhonePreset& PhonePreset::Find(const QString& key) {
    return All().at(IndexOf(key));
}

bool PhonePreset::IsKnown(const QString& key) {
    // IndexOf gives 0 for these two spellings as for a mistyped key, so they are accepted before
    // it is asked.
    return key.isEmpty() || key.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0 ||
           IndexOf(key) > 0;
}
