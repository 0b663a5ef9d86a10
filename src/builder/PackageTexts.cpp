/*
 * Builds the manifest, descriptor and batch as byte arrays, which WriteFile puts on disk
 * unchanged. Manifest and Descriptor take the MIDlet-1 value from MidletOne, and MaxBookNameBytes
 * measures that same value, so the limit follows when its fixed part changes. VolumeName cuts
 * names against that limit; Manifest itself checks no length, so its caller must pass a name that
 * fits.
 */
#include "PackageTexts.h"

#include "ChapterFile.h"
#include "File.h"

#include <QUrl>

namespace packagetexts {

QString MidletOne(const QString& bookName) {
    return bookName + QStringLiteral(",ebook.png , ") + kMidletClass;
}

// "MIDlet-1: " takes 10 bytes and the value for an empty name 37, so 511 - 10 - 37 leaves 464
// bytes for the name.
int MaxBookNameBytes() {
    return kMaxManifestLineBytes - int(QByteArray("MIDlet-1: ").size()) -
           int(MidletOne(QString()).toUtf8().size());
}

QString VolumeName(const QString& bookName, int volume, int volumes) {
    const QString suffix = QStringLiteral(" (%1/%2)").arg(volume).arg(volumes);
    const qsizetype room = MaxBookNameBytes() - suffix.toUtf8().size();
    if (bookName.toUtf8().size() <= room)
        return bookName + suffix;
    const QString ellipsis = QStringLiteral("…");
    QString shortened;
    qsizetype bytes = ellipsis.toUtf8().size();
    // Goes by code points, so a surrogate pair is not split. With " (2/3)" the room is 458 bytes
    // and the ellipsis takes 3 of them: a name of 154 three-byte characters keeps 151.
    for (const char32_t c : bookName.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        bytes += character.toUtf8().size();
        if (bytes > room)
            break;
        shortened += character;
    }
    return shortened + ellipsis + suffix;
}

QByteArray ArchiveUrl(const QString& fileName) {
    return QUrl::toPercentEncoding(fileName + QStringLiteral(".jar"));
}

QByteArray Manifest(const QString& bookName, const PackageVolume& volume) {
    QString text = QStringLiteral("Manifest-Version: 1.1\n"
                                  "MIDlet-Name: %1\n"
                                  "MIDlet-1: %2\n"
                                  "MIDlet-Version: 1.1\n"
                                  "MIDlet-Vendor: %3\n"
                                  "MicroEdition-Configuration: CLDC-1.0\n"
                                  "MicroEdition-Profile: MIDP-1.0\n")
                       .arg(bookName, MidletOne(bookName), kVendorText);
    if (volume.count > 0)
        text += QStringLiteral("Vellix-Volume: %1/%2\n").arg(volume.number).arg(volume.count);
    if (!volume.nextName.isEmpty())
        text += QStringLiteral("Vellix-Next-Volume: %1\n").arg(volume.nextName);
    return text.toUtf8();
}

QString EntryText(const QString& chapterText) {
    // Only a text of no characters gets the greeting; one of blanks or line breaks is kept.
    return chapterText.isEmpty() ? kGreetingText : chapterfile::WithCrLf(chapterText);
}

QByteArray Descriptor(const QString& bookName, const QString& fileName, qint64 jarSize) {
    // All values go in through one arg call, a single pass: a "%20" in the encoded URL or a "%1"
    // in the book's name is not taken for a place to fill.
    const QString text = QStringLiteral("MIDlet-Name: %1\n"
                                        "MIDlet-1: %2\n"
                                        "MIDlet-Jar-Size: %3\n"
                                        "MIDlet-Jar-URL:%4\n"
                                        "MIDlet-Vendor: %5\n"
                                        "MIDlet-Version: 1.1\n")
                             .arg(bookName, MidletOne(bookName), QString::number(jarSize),
                                  QString::fromLatin1(ArchiveUrl(fileName)), kVendorText);
    return text.toUtf8();
}

QByteArray Batch(const QByteArray& archiveCommand) {
    return QByteArray("path=.\\;%classpath%\n") + archiveCommand;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes);
    file.Close();
}

} // namespace packagetexts
