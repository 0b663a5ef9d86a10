#pragma once

#include "BookFont.h"

#include <QList>
#include <QSize>
#include <QString>

// What a kind of phone asks of a book: the largest archive it installs, its
// screen and a text size for the preview, and whether it takes only ASCII
// file names. A book keeps the key of its preset (BookValues::phonePreset);
// an empty key, or one this version does not know, is 自定义: every value
// as the user set it.
struct PhonePreset {
    QString key;      // stored in the book and typed after --preset
    const char* name; // as the window shows it: Name() translates it
    int maxJarKb = 0; // 0: no limit
    QSize screen;
    int textSize = 1; // PhoneFont's sizes: 0 small, 1 medium, 2 large
    bool asciiFileName = false;
    // What the phones have and, as the preset is chosen, the book's font.
    PhoneCharset charset = PhoneCharset::Gb2312;
    BookFont font = BookFont::Phone;

    bool isCustom() const { return key.isEmpty(); }
    QString Name() const;

    // 自定义 first, then the phones.
    static const QList<PhonePreset>& All();
    // The preset of a key (case-insensitive); 自定义 for an empty or unknown key.
    static const PhonePreset& Find(const QString& key);
    // Its place in All(); 0 (自定义) for an empty or unknown key.
    static int IndexOf(const QString& key);
    // Whether key names a preset, 自定义 (empty or "custom") included.
    static bool IsKnown(const QString& key);
};
