#include "PackageCheck.h"

#include "JarManifest.h"
#include "MakeRefused.h"
#include "PackageTexts.h"
#include "ZipArchive.h"

namespace packagecheck {

QByteArray MidletClassEntry() {
    return packagetexts::kMidletClass.toLatin1().replace('.', '/') + ".class";
}

void CheckTemplate(const QString& path) {
    CZipArchive archive;
    QString error;
    if (!archive.Open(path, &error))
        throw MakeRefused{
            QStringLiteral("模板 %1 不是可读的 jar 文件(%2)，请换一个模板").arg(path, error)};
    if (!archive.EntrySize(MidletClassEntry()))
        throw MakeRefused{QStringLiteral("模板 %1 中没有阅读器 %2，请换一个模板")
                              .arg(path, QString::fromLatin1(MidletClassEntry()))};
}

QString FindFault(const QString& path, const std::vector<ExpectedEntry>& entries,
                  const QByteArray& manifest) {
    CZipArchive archive;
    QString error;
    if (!archive.Open(path, &error))
        return QStringLiteral("做出的归档不是可读的 jar 文件(%1)").arg(error);
    if (!archive.EntrySize(MidletClassEntry()))
        return QStringLiteral("做出的归档中没有阅读器 %1")
            .arg(QString::fromLatin1(MidletClassEntry()));
    for (const ExpectedEntry& entry : entries) {
        const std::optional<qint64> size = archive.EntrySize(entry.name);
        if (!size)
            return QStringLiteral("做出的归档中没有 %1").arg(QString::fromLatin1(entry.name));
        if (*size != entry.size)
            return QStringLiteral("做出的归档中 %1 有 %2 byte，应为 %3 byte")
                .arg(QString::fromLatin1(entry.name))
                .arg(*size)
                .arg(entry.size);
    }
    const std::optional<QByteArray> made =
        archive.Read(jarmanifest::kEntryName, jarmanifest::kMaxBytes);
    if (!made)
        return QStringLiteral("做出的归档中没有可读的 %1")
            .arg(QString::fromLatin1(jarmanifest::kEntryName));
    QString unreadable;
    const std::optional<jarmanifest::Manifest> found = jarmanifest::Parse(*made, &unreadable);
    if (!found)
        return QStringLiteral("做出的归档的清单无法读取(%1)").arg(unreadable);
    const std::optional<jarmanifest::Manifest> wanted = jarmanifest::Parse(manifest, &unreadable);
    if (!wanted)
        return QStringLiteral("制作的清单无法读取(%1)").arg(unreadable);
    for (const auto& [name, value] : wanted->main) {
        if (jarmanifest::Value(found->main, name) != value)
            return QStringLiteral("做出的归档的清单中 %1 不是 \"%2\"")
                .arg(QString::fromUtf8(name), QString::fromUtf8(value));
    }
    return QString();
}

} // namespace packagecheck
