#pragma once

#include "ImportRefusal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A zip archive from someone else, read within bounds: no more than
// kMaxEntries entries, no name outside the archive, and every entry read
// with a byte budget (the bytes it really inflates to, never the size its
// header claims), each entry within kMaxEntryBytes, all of them within
// kMaxTotalBytes, and none inflating more than kMaxRatio times its
// compressed size.
class ZipEntries {
public:
    static constexpr qint64 kMaxEntries = 10000;
    static constexpr qint64 kMaxEntryBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 256 * 1024 * 1024;
    static constexpr qint64 kMaxRatio = 100;
    // Smaller entries are not held to the ratio: a page of blanks may
    // compress well without costing anything.
    static constexpr qint64 kRatioFloor = 1024 * 1024;

    ZipEntries() = default;
    ~ZipEntries();
    ZipEntries(const ZipEntries&) = delete;
    ZipEntries& operator=(const ZipEntries&) = delete;

    // Opens the archive and checks its names. `stop` is asked while reading.
    ImportRefusal open(const QString& path, std::function<bool()> stop = {});
    // Whether the bytes start like a zip archive.
    static bool LooksLikeZip(const QByteArray& head);

    const QStringList& names() const { return m_names; }
    bool contains(const QString& name) const;
    // The entry's bytes into `bytes`, within the bounds.
    ImportRefusal read(const QString& name, QByteArray& bytes);

private:
    void* m_archive = nullptr;
    QStringList m_names;
    qint64 m_totalRead = 0;
    std::function<bool()> m_stop;
};
