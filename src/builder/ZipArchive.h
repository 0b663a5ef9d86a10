#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct zip;

// An archive opened for reading with libzip: which entries it holds, their
// sizes, and the bytes of one entry.
class CZipArchive {
public:
    CZipArchive() = default;
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Opens the archive (a name as CFile takes it), checking that its
    // directory agrees with its entries. On failure returns false and puts
    // the reason in *error.
    bool Open(const QString& path, QString* error);
    // The same for an archive held in memory; `bytes` must outlive this.
    bool OpenBytes(const QByteArray& bytes, QString* error);

    // The named entry's uncompressed size; nothing when it is not there.
    std::optional<qint64> EntrySize(const QByteArray& name,
                                    Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // The named entry's bytes when it is there, readable and at most
    // `limit` bytes long.
    std::optional<QByteArray> Read(const QByteArray& name, qint64 limit,
                                   Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

private:
    zip* m_pArchive = nullptr;
};
