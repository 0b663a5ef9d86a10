#include "ServedPackages.h"

#include "File.h"
#include "FileException.h"
#include "FileUtil.h"
#include "PackageCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace servedpackages {

namespace {

constexpr qint64 kMaxDescriptorBytes = 1 << 16;

QString SizeText(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(double(bytes) / (1 << 20), 0, 'f', 1);
}

// Reads one file whole; nothing with *error set when it cannot be.
std::optional<QByteArray> ReadWhole(const QString& path, qint64 limit, QString* error) {
    QByteArray bytes;
    try {
        const std::optional<BoundedRead> read = ReadFileUpTo(path, limit, bytes);
        if (!read) {
            *error = QCoreApplication::translate("ServedPackages", "无法打开 %1")
                         .arg(QDir::toNativeSeparators(path));
            return std::nullopt;
        }
        if (read->over) {
            *error = QCoreApplication::translate("ServedPackages", "%1 超过发送的上限 %2")
                         .arg(QDir::toNativeSeparators(path), SizeText(limit));
            return std::nullopt;
        }
    } catch (const CFileException& e) {
        *error = QCoreApplication::translate("ServedPackages", "无法读取 %1: %2")
                     .arg(QDir::toNativeSeparators(path), e.GetErrorMessage());
        return std::nullopt;
    }
    return bytes;
}

std::optional<ServedPackage> ReadPackage(const QDir& dir, const QString& name, QString* error) {
    const QString jad = dir.filePath(name + QStringLiteral(".jad"));
    const QString jar = dir.filePath(name + QStringLiteral(".jar"));
    for (const QString& path : {jad, jar}) {
        if (!packagecheck::IsOurPackage(path)) {
            *error = QFileInfo::exists(path)
                         ? QCoreApplication::translate("ServedPackages",
                                                       "%1 不是 Vellix 制作的包，不发送")
                               .arg(QDir::toNativeSeparators(path))
                         : QCoreApplication::translate("ServedPackages", "没有 %1，请先制作")
                               .arg(QDir::toNativeSeparators(path));
            return std::nullopt;
        }
    }
    ServedPackage package;
    package.fileName = name;
    std::optional<QByteArray> descriptor = ReadWhole(jad, kMaxDescriptorBytes, error);
    if (!descriptor)
        return std::nullopt;
    std::optional<QByteArray> archive = ReadWhole(jar, kMaxArchiveBytes, error);
    if (!archive)
        return std::nullopt;
    const jarmanifest::Attributes attributes = packagecheck::MainAttributes(*descriptor);
    package.bookName = QString::fromUtf8(jarmanifest::Value(attributes, "MIDlet-Name").trimmed());
    const QByteArray size = jarmanifest::Value(attributes, "MIDlet-Jar-Size").trimmed();
    if (size != QByteArray::number(archive->size())) {
        // A phone refuses an archive whose size the descriptor does not give.
        *error = QCoreApplication::translate("ServedPackages",
                                             "%1 中的大小(%2 byte)与 %3(%4 byte)不符，请重新制作")
                     .arg(QDir::toNativeSeparators(jad), QString::fromLatin1(size),
                          QDir::toNativeSeparators(jar), QString::number(archive->size()));
        return std::nullopt;
    }
    package.descriptor = std::move(*descriptor);
    package.archive = std::move(*archive);
    return package;
}

// How many volumes the first volume's name says the set has; 0 when its
// descriptor cannot be read or names no volume.
int VolumeCount(const QString& descriptorPath) {
    QByteArray bytes;
    try {
        const std::optional<BoundedRead> read =
            ReadFileUpTo(descriptorPath, kMaxDescriptorBytes, bytes);
        if (!read || read->over)
            return 0;
    } catch (const CFileException&) {
        return 0;
    }
    const QString name = QString::fromUtf8(
        jarmanifest::Value(packagecheck::MainAttributes(bytes), "MIDlet-Name").trimmed());
    static const QRegularExpression volume(QStringLiteral(" \\(1/([1-9][0-9]{0,5})\\)$"));
    const QRegularExpressionMatch match = volume.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

std::vector<ServedPackage> Read(const QString& folder, const QString& fileName, QString* error) {
    const QDir dir(folder);
    const QFileInfo whole(dir.filePath(fileName + QStringLiteral(".jar")));
    const QFileInfo first(dir.filePath(fileName + QStringLiteral("_1.jar")));
    const int volumes =
        first.exists() ? VolumeCount(dir.filePath(fileName + QStringLiteral("_1.jad"))) : 0;
    std::vector<QString> names;
    if (volumes > 0 && (!whole.exists() || first.lastModified() > whole.lastModified())) {
        for (int i = 1; i <= volumes; ++i)
            names.push_back(QStringLiteral("%1_%2").arg(fileName).arg(i));
    } else {
        names.push_back(fileName);
    }
    std::vector<ServedPackage> packages;
    for (const QString& name : names) {
        std::optional<ServedPackage> package = ReadPackage(dir, name, error);
        if (!package)
            return {};
        packages.push_back(std::move(*package));
    }
    return packages;
}

} // namespace servedpackages
