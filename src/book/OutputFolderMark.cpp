#include "OutputFolderMark.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <unistd.h>

namespace outputfoldermark {

namespace {

// The book file's own path with every link resolved, also before it exists.
QString CanonicalPath(const QString& bookPath) {
    const QFileInfo info(bookPath);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

bool Inside(const QString& path, const QString& folder) {
    return path == folder ||
           path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

QString StoredForm(const QString& folder, const QString& bookPath) {
    const QString native = QDir::fromNativeSeparators(folder);
    if (!QDir::isAbsolutePath(native))
        return folder;
    const QString base = QFileInfo(bookPath).absolutePath();
    const QString clean = QDir::cleanPath(native);
    return Inside(clean, QDir::cleanPath(base)) ? QDir(base).relativeFilePath(clean) : folder;
}

QString Mark(const QString& bookPath, const QString& storedFolder) {
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayLiteral("vellix output folder\n"));
    hash.addData(machine + '\n' + QByteArray::number(::getuid()) + '\n');
    hash.addData(CanonicalPath(bookPath).toUtf8() + '\n' + storedFolder.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

bool NeedsConsent(const QString& bookPath, const QString& basePath, const QString& storedFolder,
                  const QString& mark) {
    if (storedFolder.isEmpty())
        return false;
    const QString expected = Mark(bookPath, storedFolder);
    if (!expected.isEmpty() && mark == expected)
        return false;
    const QString folder = QDir::fromNativeSeparators(storedFolder);
    if (QDir::isAbsolutePath(folder))
        return true;
    const QString clean = QDir::cleanPath(folder);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return true;
    // A link inside the book's folder may lead out of it.
    const QString base = QFileInfo(QFileInfo(basePath).absolutePath()).canonicalFilePath();
    QString existing = QDir(base).absoluteFilePath(clean);
    while (!QFileInfo::exists(existing) && existing.size() > base.size())
        existing = QFileInfo(existing).absolutePath();
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    return !base.isEmpty() && !resolved.isEmpty() && !Inside(resolved, base);
}

} // namespace outputfoldermark
