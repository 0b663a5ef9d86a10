#include "OutputFolderMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outputfoldermark {

namespace {

constexpr qsizetype kSecretBytes = 32;

// The secret at path when it is fit to be one: a regular file of this user's
// that nobody else may read, of the secret's size.
QByteArray ReadSecret(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray secret(kSecretBytes, Qt::Uninitialized);
    struct stat st {};
    const bool fit = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
                     (st.st_mode & 077) == 0 && st.st_size == kSecretBytes &&
                     ::read(fd, secret.data(), kSecretBytes) == kSecretBytes;
    ::close(fd);
    return fit ? secret : QByteArray();
}

// This user's secret, made on first use in the user's data folder (mode
// 0600); the window and vellix-make share it.
QByteArray Secret() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = data + QStringLiteral("/Vellix");
    if (data.isEmpty() || !QDir().mkpath(folder))
        return QByteArray();
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/output-folder.key"));
    if (QByteArray secret = ReadSecret(path); !secret.isEmpty())
        return secret;
    // Made whole beside its place and then linked there: two programs making
    // it at once both take the one linked first.
    QByteArray made = path + ".XXXXXX";
    const int fd = ::mkostemp(made.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return QByteArray();
    QByteArray secret(kSecretBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()),
                                          kSecretBytes / sizeof(quint32));
    const bool written =
        ::write(fd, secret.constData(), kSecretBytes) == kSecretBytes && ::fsync(fd) == 0;
    ::close(fd);
    // A file there unfit to be a secret (readable by others, not this
    // user's) is replaced.
    if (written && ::link(made.constData(), path.constData()) != 0 && errno == EEXIST &&
        ReadSecret(path).isEmpty())
        ::rename(made.constData(), path.constData());
    ::unlink(made.constData());
    return ReadSecret(path);
}

bool Inside(const QString& path, const QString& folder) {
    return path == folder ||
           path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

QString Resolved(const QString& folder) {
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            break;
        rest =
            QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return QDir::cleanPath(QDir(folder).absolutePath());
    return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + rest);
}

QString StoredForm(const QString& folder, const QString& bookPath) {
    const QString native = QDir::fromNativeSeparators(folder);
    if (!QDir::isAbsolutePath(native))
        return folder;
    const QString base = QFileInfo(bookPath).absolutePath();
    const QString clean = QDir::cleanPath(native);
    return Inside(clean, QDir::cleanPath(base)) ? QDir(base).relativeFilePath(clean) : folder;
}

QString Mark(const QString& bookPath, const QString& origin, const QString& storedFolder) {
    const QByteArray secret = Secret();
    if (secret.isEmpty())
        return QString();
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, secret);
    // The book file's own path, links resolved, also before it exists.
    const QFileInfo book(bookPath);
    const QString file = book.exists()
                             ? book.canonicalFilePath()
                             : Resolved(book.absolutePath()) + QLatin1Char('/') + book.fileName();
    // Each part with its length: no two different lists run together alike.
    for (const QString& part :
         {QStringLiteral("vellix output folder"), file, origin, storedFolder}) {
        const QByteArray bytes = part.toUtf8();
        mac.addData(QByteArray::number(bytes.size()) + ':' + bytes);
    }
    return QString::fromLatin1(mac.result().toHex());
}

bool NeedsConsent(const QString& bookPath, const QString& origin, const QString& storedFolder,
                  const QString& mark) {
    if (storedFolder.isEmpty())
        return false;
    const QString expected = Mark(bookPath, origin, storedFolder);
    if (!expected.isEmpty() && mark == expected)
        return false;
    // A recovery file lies elsewhere than the book it stands in for: where
    // its folder leads is known only from its own mark.
    if (!origin.isEmpty())
        return true;
    const QString base = Resolved(QFileInfo(bookPath).absolutePath());
    const QString folder = QDir(base).absoluteFilePath(QDir::fromNativeSeparators(storedFolder));
    return !Inside(Resolved(folder), base);
}

} // namespace outputfoldermark
