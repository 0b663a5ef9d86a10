#include "PackageTexts.h"

#include "File.h"
#include "IndexFile.h"

namespace packagetexts {

QString MidletOne(const QString& bookName) {
    return bookName + QStringLiteral(",ebook.png , ") + kMidletClass;
}

QByteArray Manifest(const QString& bookName) {
    const QString text = QStringLiteral("Manifest-Version: 1.1\n"
                                        "MIDlet-Name: %1\n"
                                        "MIDlet-1: %2\n"
                                        "MIDlet-Version: 1.1\n"
                                        "MIDlet-Vendor: %3\n"
                                        "MicroEdition-Configuration: CLDC-1.0\n"
                                        "MicroEdition-Profile: MIDP-1.0\n")
                             .arg(bookName, MidletOne(bookName), kVendorText);
    return AnsiToUtf8(text);
}

QByteArray Descriptor(const QString& bookName, const QString& fileName, qint64 jarSize) {
    const QString text =
        QStringLiteral("MIDlet-Name: %1\n"
                       "MIDlet-1: %2\n"
                       "MIDlet-Jar-Size: %3\n"
                       "MIDlet-Jar-URL:%4.jar\n"
                       "MIDlet-Vendor: %5\n"
                       "MIDlet-Version: 1.1\n")
            .arg(bookName, MidletOne(bookName), QString::number(jarSize), fileName, kVendorText);
    return AnsiToUtf8(text);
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
