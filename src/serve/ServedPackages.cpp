/*
 * Finds the .jad and .jar pairs that belong to a book and reads them whole into memory. Read
 * decides between a single package and a set of volumes, then has each pair checked and loaded by
 * ReadPackage. ReadFolder first works out which books a folder holds and calls Read for each.
 * Failures travel back as a Problem beside an empty result, so callers test for emptiness first.
 */
#include "ServedPackages.h"

#include "File.h"
#include "FileException.h"
#include "FileUtil.h"
#include "PackageCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace servedpackages {

namespace {

// 65536 bytes. A larger descriptor is reported as TooLarge by ReadPackage, and counts as naming no
// volumes in VolumeCount.
constexpr qint64 kMaxDescriptorBytes = 1 << 16;

Problem ProblemWith(Problem::Kind kind, const QString& path) {
    Problem problem;
    problem.kind = kind;
    problem.path = path;
    return problem;
}

// Reads one file whole; nothing with *problem set when it cannot be.
std::optional<QByteArray> ReadWhole(const QString& path, qint64 limit, Problem* problem) {
    QByteArray bytes;
    try {
        // Three ways to fail are kept apart: no result means the file did not open, over means it
        // exceeds the limit, and an exception means reading broke off and carries the system's
        // error.
        const std::optional<BoundedRead> read = ReadFileUpTo(path, limit, bytes);
        if (!read) {
            *problem = ProblemWith(Problem::Kind::CannotOpen, path);
            return std::nullopt;
        }
        if (read->over) {
            *problem = ProblemWith(Problem::Kind::TooLarge, path);
            problem->limit = limit;
            return std::nullopt;
        }
    } catch (const CFileException& e) {
        *problem = ProblemWith(Problem::Kind::CannotRead, path);
        problem->error = e;
        return std::nullopt;
    }
    return bytes;
}

std::optional<ServedPackage> ReadPackage(const QDir& dir, const QString& book,
                                         const QString& name, Problem* problem) {
    const QString jad = dir.filePath(name + QStringLiteral(".jad"));
    const QString jar = dir.filePath(name + QStringLiteral(".jar"));
    // Both files are checked before either is read, the descriptor first, so when both are absent
    // the .jad is the one reported.
    for (const QString& path : {jad, jar}) {
        if (!packagecheck::IsOurPackage(path)) {
            *problem = ProblemWith(QFileInfo::exists(path) ? Problem::Kind::NotOurs : Problem::Kind::Missing, path);
            return std::nullopt;
        }
    }
    ServedPackage package;
    package.book = book;
    package.fileName = name;
    package.modified = QFileInfo(jar).lastModified();
    std::optional<QByteArray> descriptor = ReadWhole(jad, kMaxDescriptorBytes, problem);
    if (!descriptor)
        return std::nullopt;
    std::optional<QByteArray> archive = ReadWhole(jar, kMaxArchiveBytes, problem);
    if (!archive)
        return std::nullopt;
    const jarmanifest::Attributes attributes = packagecheck::MainAttributes(*descriptor);
    package.bookName = QString::fromUtf8(jarmanifest::Value(attributes, "MIDlet-Name").trimmed());
    const QByteArray size = jarmanifest::Value(attributes, "MIDlet-Jar-Size").trimmed();
    // Compared as text, so the number must be written plainly: for an archive of 12345 bytes
    // "12345" passes, while "012345" or a missing attribute does not. An unreadable number is
    // reported as 0 stated bytes.
    if (size != QByteArray::number(archive->size())) {
        // A phone refuses an archive whose size the descriptor does not give.
        *problem = ProblemWith(Problem::Kind::SizeMismatch, jad);
        problem->otherPath = jar;
        problem->stated = size.toLongLong();
        problem->actual = archive->size();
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
    // "Tales (1/3)" gives 3, while "Tales (2/3)" or "Tales" gives 0. Six digits at most keep toInt
    // from overflowing.
    static const QRegularExpression volume(QStringLiteral(" \\(1/([1-9][0-9]{0,5})\\)$"));
    const QRegularExpressionMatch match = volume.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

std::vector<ServedPackage> Read(const QString& folder, const QString& fileName, Problem* problem) {
    const QDir dir(folder);
    const QFileInfo whole(dir.filePath(fileName + QStringLiteral(".jar")));
    const QFileInfo first(dir.filePath(fileName + QStringLiteral("_1.jar")));
    const int volumes =
        first.exists() ? VolumeCount(dir.filePath(fileName + QStringLiteral("_1.jad"))) : 0;
    std::vector<QString> names;
    // With both kinds present the volumes win only when strictly newer; on equal times the single
    // package is taken.
    if (volumes > 0 && (!whole.exists() || first.lastModified() > whole.lastModified())) {
        for (int i = 1; i <= volumes; ++i)
            names.push_back(QStringLiteral("%1_%2").arg(fileName).arg(i));
    } else {
        names.push_back(fileName);
    }
    std::vector<ServedPackage> packages;
    for (const QString& name : names) {
        std::optional<ServedPackage> package = ReadPackage(dir, fileName, name, problem);
        // One bad volume fails the whole set, so a caller is not handed a book with a part
        // missing.
        if (!package)
            return {};
        packages.push_back(std::move(*package));
    }
    return packages;
}

std::vector<ServedPackage> ReadFolder(const QString& folder, std::vector<Problem>* skipped,
                                      Problem* problem,
                                      const std::function<bool(int done, int total)>& stopped) {
    const QDir dir(folder);
    // The first group is greedy, so only the last number is cut off: "a_1_2" gives "a_1".
    static const QRegularExpression volumeName(QStringLiteral("^(.+)_[1-9][0-9]*$"));
    // Each book once: FILE for FILE.jad, and for FILE_K.jad too when
    // FILE_1.jad names a set of volumes.
    QStringList books;
    const QStringList descriptors =
        dir.entryList({QStringLiteral("*.jad")}, QDir::Files, QDir::Name);
    for (const QString& descriptor : descriptors) {
        const QString name = descriptor.chopped(4);
        // Descriptors of other origin are passed over silently and do not appear in *skipped.
        if (!packagecheck::IsOurPackage(dir.filePath(descriptor)))
            continue;
        const QRegularExpressionMatch match = volumeName.match(name);
        // "novel_2" is taken as a volume of "novel" only if novel_1.jad names a set; otherwise it
        // is a book that happens to be called "novel_2".
        const QString book =
            match.hasMatch() &&
                    VolumeCount(dir.filePath(match.captured(1) + QStringLiteral("_1.jad"))) > 0
                ? match.captured(1)
                : name;
        if (!books.contains(book))
            books << book;
    }
    std::vector<ServedPackage> packages;
    for (int i = 0; i < books.size(); ++i) {
        // i counts the books already dealt with, so with three books the calls get 0, 1 and 2, and
        // total itself is not reported as done.
        if (stopped && stopped(i, int(books.size())))
            return {};
        const QString& book = books.at(i);
        Problem why;
        std::vector<ServedPackage> read = Read(folder, book, &why);
        if (read.empty()) {
            // A bad book does not end the read; its reason is kept and the next book is tried.
            skipped->push_back(why);
            continue;
        }
        for (ServedPackage& package : read)
            packages.push_back(std::move(package));
    }
    if (packages.empty()) {
        // The last reason is moved out of *skipped into *problem, so a caller that shows both does
        // not show it twice.
        if (!skipped->empty()) {
            *problem = skipped->back();
            skipped->pop_back();
        } else {
            *problem = ProblemWith(Problem::Kind::NoneInFolder, folder);
        }
    }
    return packages;
}

} // namespace servedpackages
