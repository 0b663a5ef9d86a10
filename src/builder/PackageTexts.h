#pragma once

#include "MakeChoices.h"

#include <QByteArray>
#include <QString>

// The fixed texts of a package and the three small text files the make
// writes beside the entries: the manifest, the batch and the descriptor.
namespace packagetexts {

inline const QString kNoticeTitle = QStringLiteral("站长提示");
inline const QString kNoticeText = QStringLiteral("吸烟有害健康！请讲公德！请尊重他人生命权！");
// What an empty chapter shows on the phone.
inline const QString kGreetingText =
    QStringLiteral("欢迎阅读本书！本书由维立书坊制作，更多好书请访问 www.example.com");
// An entry's text as the reader gets it: the chapter's text with CR LF line
// breaks, the greeting for an empty one.
QString EntryText(const QString& chapterText);
// Names the maker in the manifest and the descriptor.
inline const QString kVendorText = QStringLiteral("pelmo(http://www.example.com)");
inline const QString kMidletClass = QStringLiteral("com.pelmo.ebook.FormBook");

// The value of the MIDlet-1 attribute.
QString MidletOne(const QString& bookName);

// The archive tool reads a manifest line of at most 512 bytes with its line
// feed; the MIDlet-1 line is the longest the make writes.
inline constexpr int kMaxManifestLineBytes = 511;
// The longest book name, in bytes of UTF-8, that keeps every line in it.
int MaxBookNameBytes();

// The name of volume `volume` (from 1) of `volumes`: "NAME (2/3)". A name
// that would then be longer than MaxBookNameBytes is shortened, by whole
// characters, and marked "…": every book name the make accepts for one
// package works for volumes too.
QString VolumeName(const QString& bookName, int volume, int volumes);

// The archive's name as the descriptor's relative URL: the UTF-8 of
// FILE.jar with every byte but unreserved ASCII as %XX.
QByteArray ArchiveUrl(const QString& fileName);

// UTF-8 bytes of the manifest and of the descriptor; ASCII bytes of the batch.
// A volume's manifest also names it ("Vellix-Volume: 2/3") and the next one
// ("Vellix-Next-Volume: NAME (3/3)"); a whole book's has neither.
QByteArray Manifest(const QString& bookName, const PackageVolume& volume = {});
QByteArray Descriptor(const QString& bookName, const QString& fileName, qint64 jarSize);
QByteArray Batch(const QByteArray& archiveCommand);

// Creates or truncates the file and writes exactly the bytes; raises
// CFileException.
void WriteFile(const QString& path, const QByteArray& bytes);

} // namespace packagetexts
