/*
 * Rescues numbered chapter files from the working folder by moving them into a new folder named by
 * the time, from which they can be counted, read as a book or removed. Numbers decides for the
 * moving, counting and reading alike which files are chapters, and FileName turns a number back
 * into its file's name.
 */
#include "LeftoverChapters.h"

#include "ChapterFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace leftoverchapters {

namespace {

// The chapter numbers of the files in folder, ascending.
std::vector<int> Numbers(const QString& folder) {
    // Nine digits at most keep toInt within an int, and refusing leading zeros lets FileName
    // rebuild the name: 007.dat is passed over.
    static const QRegularExpression name(QStringLiteral("^(0|[1-9][0-9]{0,8})\\.dat$"));
    std::vector<int> numbers;
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const auto match = name.match(file);
        if (match.hasMatch())
            numbers.push_back(match.captured(1).toInt());
    }
    // The folder lists by name, which puts 10.dat before 2.dat.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString FileName(int number) {
    return QStringLiteral("%1.dat").arg(number);
}

} // namespace

bool MoveAside(QString* movedTo, Fault* error) {
    movedTo->clear();
    const std::vector<int> numbers = Numbers(QStringLiteral("."));
    if (numbers.empty())
        return true;
    QString folder = QStringLiteral("vellix-recovered-") +
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The part before '~' is taken afresh each time, so a second clash gives ~3 and not ~2~3.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = folder.section(QLatin1Char('~'), 0, 0) + QStringLiteral("~%1").arg(n);
    *movedTo = folder;
    if (!QDir().mkdir(folder)) {
        *error = {Fault::Kind::FolderNotMade, {}, folder, {}};
        return false;
    }
    // Files moved before one that fails stay in the new folder, which movedTo already names.
    for (int number : numbers) {
        QFile file(FileName(number));
        if (!file.rename(folder + QLatin1Char('/') + FileName(number))) {
            *error = {Fault::Kind::NotMoved, FileName(number), folder, file.errorString()};
            return false;
        }
    }
    return true;
}

int Count(const QString& folder) {
    return static_cast<int>(Numbers(folder).size());
}

std::optional<BookContent> Read(const QString& folder, Fault* error) {
    BookContent book;
    // One unreadable file gives up the whole book. Titles keep the gaps: 0.dat and 2.dat become
    // 目录1 and 目录3.
    for (int number : Numbers(folder)) {
        QFile file(folder + QLatin1Char('/') + FileName(number));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = {Fault::Kind::NotRead,
                      QDir::toNativeSeparators(file.fileName()),
                      {},
                      file.errorString()};
            return std::nullopt;
        }
        book.chapters.push_back(
            {QStringLiteral("目录%1").arg(number + 1), chapterfile::Decode(file.readAll())});
    }
    return book;
}

// Everything in the folder goes, not just chapter files. QDir takes an empty path for the current
// folder, so the caller must pass a real one.
void Remove(const QString& folder) {
    QDir(folder).removeRecursively();
}

} // namespace leftoverchapters
