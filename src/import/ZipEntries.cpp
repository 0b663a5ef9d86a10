/*
 * Reads a zip through libzip with limits applied to what really comes out. open must succeed
 * first: it checks every name and records it at the entry's own index, and read turns a name back
 * into that index. The running total in m_totalRead spans all reads of one object, so reading an
 * entry twice counts twice.
 */
#include "ZipEntries.h"

#include <QFile>

#include <zip.h>

namespace {

constexpr qint64 kBlock = 64 * 1024;

zip_t* Archive(void* archive) {
    return static_cast<zip_t*>(archive);
}

// A name that would land outside the folder the archive is unpacked in.
bool IsUnsafe(const QString& name) {
    // Backslashes and drive letters such as "C:" count as leaving the archive too. Only a whole
    // ".." part is refused: "a..b" passes, while "a/../b" does not, although it would stay inside.
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        (name.size() > 1 && name[1] == QLatin1Char(':')))
        return true;
    const QStringList parts = name.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

} // namespace

ZipEntries::~ZipEntries() {
    // zip_discard closes without writing anything back.
    if (m_archive)
        zip_discard(Archive(m_archive));
}

bool ZipEntries::LooksLikeZip(const QByteArray& head) {
    // The signature of a local file header. An archive with no entries starts with a different one
    // and is not recognised.
    return head.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

ImportRefusal ZipEntries::open(const QString& path, std::function<bool()> stop) {
    m_stop = std::move(stop);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        ImportRefusal refusal{ImportRefusal::Kind::BrokenArchive, {},
                              QString::fromLocal8Bit(zip_error_strerror(&reason))};
        zip_error_fini(&reason);
        return refusal;
    }
    // Taken over before the checks below, so the destructor also closes an archive that is
    // refused.
    m_archive = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > kMaxEntries)
        return {ImportRefusal::Kind::TooManyEntries, {}, QString::number(count)};
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry without a name is kept as an empty string: skipping it would shift all later
        // names off their archive index.
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (IsUnsafe(name))
            return {ImportRefusal::Kind::UnsafeName, name, {}};
        m_names << name;
    }
    return {};
}

bool ZipEntries::contains(const QString& name) const {
    return m_names.contains(name);
}

ImportRefusal ZipEntries::read(const QString& name, QByteArray& bytes) {
    bytes.clear();
    zip_t* archive = Archive(m_archive);
    // When a name occurs twice, the first entry is the one read.
    const qsizetype index = m_names.indexOf(name);
    if (!archive || index < 0)
        return {ImportRefusal::Kind::BrokenPackage, name, {}};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0)
        return {ImportRefusal::Kind::BrokenArchive, name,
                QString::fromLocal8Bit(zip_strerror(archive))};
    // Zero when the size is not known; the ratio test then reckons with 1.
    const qint64 compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : 0;
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file) {
        // An entry locked by the zip's own encryption.
        const int code = zip_error_code_zip(zip_get_error(archive));
        if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD)
            return {ImportRefusal::Kind::Drm, name, {}};
        return {ImportRefusal::Kind::BrokenArchive, name,
                QString::fromLocal8Bit(zip_strerror(archive))};
    }
    ImportRefusal refusal;
    for (;;) {
        if (m_stop && m_stop()) {
            refusal = {ImportRefusal::Kind::Cancelled, name, {}};
            break;
        }
        const qsizetype had = bytes.size();
        bytes.resize(had + kBlock);
        const zip_int64_t got = zip_fread(file, bytes.data() + had, kBlock);
        if (got < 0) {
            refusal = {ImportRefusal::Kind::BrokenArchive, name,
                       QString::fromLocal8Bit(zip_file_strerror(file))};
            break;
        }
        bytes.resize(had + got);
        // Counted as the bytes arrive, so a false size in the header has no effect on the limits.
        m_totalRead += got;
        if (got == 0)
            break;
        if (bytes.size() > kMaxEntryBytes || m_totalRead > kMaxTotalBytes) {
            refusal = {ImportRefusal::Kind::TooLarge, name, {}};
            break;
        }
        // For an entry of 20,000 compressed bytes the limit is 2,000,000: with full blocks of
        // 65,536 the 30th reaches 1,966,080 and passes, the 31st reaches 2,031,616 and is refused.
        if (bytes.size() > kRatioFloor && bytes.size() > kMaxRatio * qMax<qint64>(1, compressed)) {
            refusal = {ImportRefusal::Kind::Bomb, name, {}};
            break;
        }
    }
    // Every way out of the loop comes through here, so the entry is closed once and no partial
    // bytes are handed over with a refusal.
    zip_fclose(file);
    if (refusal)
        bytes = QByteArray();
    return refusal;
}
