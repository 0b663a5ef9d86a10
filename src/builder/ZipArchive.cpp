/*
 * Reads single entries of a zip through one libzip handle, which Open or OpenBytes sets and the
 * destructor discards. Read asks EntrySize first, so an entry over the limit is turned down before
 * memory is taken for it. Without an open archive both return nothing.
 */
#include "ZipArchive.h"

#include "File.h"

#include <zip.h>

CZipArchive::~CZipArchive() {
    if (m_pArchive)
        zip_discard(m_pArchive);
}

bool CZipArchive::Open(const QString& path, QString* error) {
    int code = 0;
    m_pArchive = zip_open(CFile::OsPath(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (m_pArchive)
        return true;
    // zip_open gives only a code, so an error object is built from it to get the text.
    zip_error_t reason;
    zip_error_init_with_code(&reason, code);
    if (error)
        *error = QString::fromLocal8Bit(zip_error_strerror(&reason));
    zip_error_fini(&reason);
    return false;
}

bool CZipArchive::OpenBytes(const QByteArray& bytes, QString* error) {
    zip_error_t reason;
    zip_error_init(&reason);
    // The 0 leaves the buffer with the caller: libzip reads from it but does not free it.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()),
                                                    0, &reason);
    if (source) {
        m_pArchive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &reason);
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (!m_pArchive)
            zip_source_free(source);
    }
    if (!m_pArchive && error)
        *error = QString::fromLocal8Bit(zip_error_strerror(&reason));
    zip_error_fini(&reason);
    return m_pArchive != nullptr;
}

namespace {

zip_flags_t NameFlags(Qt::CaseSensitivity cs) {
    return cs == Qt::CaseInsensitive ? ZIP_FL_NOCASE : 0;
}

} // namespace

std::optional<qint64> CZipArchive::EntrySize(const QByteArray& name, Qt::CaseSensitivity cs) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A size libzip does not mark as valid counts as no entry.
    if (!m_pArchive || zip_stat(m_pArchive, name.constData(), NameFlags(cs), &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    return static_cast<qint64>(stat.size);
}

std::optional<QByteArray> CZipArchive::Read(const QByteArray& name, qint64 limit,
                                            Qt::CaseSensitivity cs) const {
    const std::optional<qint64> size = EntrySize(name, cs);
    if (!size || *size > limit)
        return std::nullopt;
    zip_file_t* file = zip_fopen(m_pArchive, name.constData(), NameFlags(cs));
    if (!file)
        return std::nullopt;
    QByteArray bytes(*size, Qt::Uninitialized);
    qint64 done = 0;
    // zip_fread may give less than asked; an error or early end leaves done short of the size.
    while (done < *size) {
        const zip_int64_t n =
            zip_fread(file, bytes.data() + done, static_cast<zip_uint64_t>(*size - done));
        if (n <= 0)
            break;
        done += n;
    }
    // Reading to the end checks the entry's checksum.
    char probe;
    // One more byte here would mean an entry longer than its stated size. An empty entry skips the
    // loop, so this is its only read.
    const bool whole = done == *size && zip_fread(file, &probe, 1) == 0;
    zip_fclose(file);
    return whole ? std::optional<QByteArray>(bytes) : std::nullopt;
}
