#include "ArchiveWriter.h"

#include "File.h"
#include "Interrupt.h"
#include "JarManifest.h"
#include "MakeRefused.h"
#include "ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <optional>
#include <vector>
#include <zip.h>

namespace archivewriter {

namespace {

// An entry deflated ahead of the archive's writing, handed to libzip as
// data that is already compressed, so that it copies it as it is.
struct Entry {
    QByteArray name;
    QString path;    // the file to read; empty when data holds the bytes
    QByteArray data; // the bytes, then their deflated form
    qint64 size = 0;
    quint32 crc = 0;
    Failure failure;
    qsizetype read = 0; // how much libzip has taken
};

// The jar tool's level (zlib's default); libdeflate deflates about twice as
// fast as zlib at it, into a little less.
constexpr int kDeflateLevel = 6;

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// Raw deflate, as zip entries hold it; nothing when no compressor could be
// made.
std::optional<QByteArray> RawDeflate(const QByteArray& bytes) {
    // One compressor a thread, kept for the entries that follow.
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kDeflateLevel));
    if (!compressor)
        return std::nullopt;
    QByteArray deflated(
        qsizetype(libdeflate_deflate_compress_bound(compressor.get(), size_t(bytes.size()))),
        Qt::Uninitialized);
    const size_t length =
        libdeflate_deflate_compress(compressor.get(), bytes.constData(), size_t(bytes.size()),
                                    deflated.data(), size_t(deflated.size()));
    if (length == 0)
        return std::nullopt;
    deflated.truncate(qsizetype(length));
    return deflated;
}

bool Deflate(Entry& entry) {
    std::optional<QByteArray> deflated = RawDeflate(entry.data);
    if (!deflated)
        return false;
    entry.size = entry.data.size();
    entry.crc = libdeflate_crc32(0, entry.data.constData(), size_t(entry.data.size()));
    entry.data = std::move(*deflated);
    return true;
}

void Prepare(Entry& entry) {
    if (InterruptSignal())
        return;
    if (!entry.path.isEmpty()) {
        QFile file(entry.path);
        if (file.open(QIODevice::ReadOnly))
            entry.data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            entry.failure = {Failure::Kind::EntryUnreadable, QString::fromUtf8(entry.name),
                             file.errorString(), {}};
            return;
        }
    }
    if (!Deflate(entry))
        entry.failure = {Failure::Kind::EntryUncompressible, QString::fromUtf8(entry.name), {}, {}};
}

zip_int64_t DeflatedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    Entry& entry = *static_cast<Entry*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        entry.read = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qsizetype n = qMin<qsizetype>(entry.data.size() - entry.read, qsizetype(length));
        std::memcpy(data, entry.data.constData() + entry.read, size_t(n));
        entry.read += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                      ZIP_STAT_ENCRYPTION_METHOD;
        stat->size = zip_uint64_t(entry.size);
        stat->comp_size = zip_uint64_t(entry.data.size());
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->crc = entry.crc;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        // Reading from memory does not fail.
        int* codes = static_cast<int*>(data);
        codes[0] = ZIP_ER_INTERNAL;
        codes[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return -1;
    }
}

struct DosTime {
    zip_uint16_t time = 0;
    zip_uint16_t date = (1 << 5) | 1; // 1980-01-01
};

// The time of the new entries: SOURCE_DATE_EPOCH in UTC, kept within what
// a zip can hold, else the earliest a zip holds.
std::optional<DosTime> EntryTime(Failure* failure) {
    DosTime dos;
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return dos;
    bool ok = false;
    const qint64 seconds = epoch.toLongLong(&ok);
    if (!ok) {
        *failure = {Failure::Kind::BadSourceDateEpoch, {}, QString::fromLocal8Bit(epoch), {}};
        return std::nullopt;
    }
    const QDateTime earliest(QDate(1980, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime latest(QDate(2107, 12, 31), QTime(23, 59, 58), Qt::UTC);
    const QDateTime time =
        qBound(earliest, QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC), latest);
    const QDate d = time.date();
    const QTime t = time.time();
    dos.time = zip_uint16_t((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    dos.date = zip_uint16_t(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    return dos;
}

int Cancelled(zip_t*, void*) {
    return InterruptSignal() != 0;
}

class CUpdate {
public:
    explicit CUpdate(const QString& archivePath) : m_strPath(archivePath) {}
    ~CUpdate() {
        if (m_pArchive)
            zip_discard(m_pArchive);
    }
    CUpdate(const CUpdate&) = delete;
    CUpdate& operator=(const CUpdate&) = delete;

    Failure Run(const QByteArray& manifest, const QStringList& files);

private:
    Failure ZipError() const {
        return Unwritable(QString::fromLocal8Bit(zip_strerror(m_pArchive)));
    }
    // The archive is a working file: the failure names none.
    static Failure Unwritable(const QString& why) {
        return {Failure::Kind::ArchiveUnwritable, {}, why, {}};
    }
    bool Put(Entry& entry, zip_int64_t index, const DosTime& time);

    QString m_strPath;
    zip_t* m_pArchive = nullptr;
};

bool CUpdate::Put(Entry& entry, zip_int64_t index, const DosTime& time) {
    zip_source_t* source = zip_source_function(m_pArchive, DeflatedSource, &entry);
    if (!source)
        return false;
    if (index >= 0) {
        if (zip_file_replace(m_pArchive, zip_uint64_t(index), source, 0) != 0) {
            zip_source_free(source);
            return false;
        }
    } else {
        index = zip_file_add(m_pArchive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
    }
    // As the jar tool writes them: no file system's attributes.
    return zip_file_set_dostime(m_pArchive, zip_uint64_t(index), time.time, time.date, 0) == 0 &&
           zip_file_set_external_attributes(m_pArchive, zip_uint64_t(index), 0, ZIP_OPSYS_DOS, 0) ==
               0;
}

Failure CUpdate::Run(const QByteArray& manifest, const QStringList& files) {
    Failure failure;
    const std::optional<DosTime> time = EntryTime(&failure);
    if (!time)
        return failure;
    QString error;
    // The jar tool finds the manifest whatever the case of its name.
    std::optional<QByteArray> old;
    {
        CZipArchive archive;
        if (!archive.Open(m_strPath, &error))
            return Unwritable(error);
        if (archive.EntrySize(jarmanifest::kEntryName, Qt::CaseInsensitive)) {
            old =
                archive.Read(jarmanifest::kEntryName, jarmanifest::kMaxBytes, Qt::CaseInsensitive);
            if (!old)
                return {Failure::Kind::ManifestUnreadable, {}, {}, {}};
        }
    }
    jarmanifest::Fault fault;
    const std::optional<QByteArray> merged = jarmanifest::Merge(old, manifest, &fault);
    if (!merged)
        return {Failure::Kind::ManifestFaulty, {}, {}, fault};

    int code = 0;
    m_pArchive = zip_open(CFile::OsPath(m_strPath).constData(), ZIP_CHECKCONS, &code);
    if (!m_pArchive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return Unwritable(error);
    }
    zip_register_cancel_callback_with_state(m_pArchive, Cancelled, nullptr, nullptr);

    const zip_int64_t manifestIndex =
        zip_name_locate(m_pArchive, jarmanifest::kEntryName.constData(), ZIP_FL_NOCASE);

    // The files in order, the manifest last.
    std::vector<Entry> entries(size_t(files.size()) + 1);
    for (qsizetype f = 0; f < files.size(); ++f) {
        entries[size_t(f)].name = QDir::fromNativeSeparators(files[f]).toUtf8();
        // Named in the calling thread's folder, which need not be the
        // pool's (ThreadFolder).
        entries[size_t(f)].path = QDir::current().absoluteFilePath(files[f]);
    }
    Entry& manifestEntry = entries.back();
    manifestEntry.name = jarmanifest::kEntryName;
    manifestEntry.data = *merged;
    // The pool's threads stop with the caller's job.
    CJobStop* const stop = CurrentJobStop();
    QtConcurrent::blockingMap(entries, [stop](Entry& entry) {
        const CJobStopScope scope(stop);
        Prepare(entry);
    });
    if (InterruptSignal())
        throw MakeInterrupted{};
    for (const Entry& entry : entries)
        if (entry.failure)
            return entry.failure;

    for (size_t e = 0; e + 1 < entries.size(); ++e) {
        if (!Put(entries[e], zip_name_locate(m_pArchive, entries[e].name.constData(), 0), *time))
            return ZipError();
    }
    if (!Put(manifestEntry, manifestIndex, *time))
        return ZipError();
    // The jar tool writes the manifest under its proper name, wherever the
    // old one was and however it was spelled.
    if (manifestIndex >= 0 &&
        zip_file_rename(m_pArchive, zip_uint64_t(manifestIndex),
                        jarmanifest::kEntryName.constData(), ZIP_FL_ENC_UTF_8) != 0)
        return ZipError();
    const zip_int64_t count = zip_get_num_entries(m_pArchive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (zip_file_extra_field_delete(m_pArchive, zip_uint64_t(i), ZIP_EXTRA_FIELD_ALL,
                                        ZIP_FL_LOCAL | ZIP_FL_CENTRAL) != 0)
            return ZipError();
    }
    if (zip_close(m_pArchive) != 0) {
        if (InterruptSignal())
            throw MakeInterrupted{};
        return ZipError();
    }
    m_pArchive = nullptr;
    return {};
}

} // namespace

qint64 DeflatedSize(const QByteArray& data) {
    // Without a compressor no entry is written at all.
    const std::optional<QByteArray> deflated = RawDeflate(data);
    return deflated ? deflated->size() : data.size();
}

Failure Update(const QString& archivePath, const QByteArray& manifest, const QStringList& files) {
    return CUpdate(archivePath).Run(manifest, files);
}

} // namespace archivewriter
