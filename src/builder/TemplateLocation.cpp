/*
 * Finds the template archive by trying fixed places in order. Resolve is the entry point for a
 * make: it falls back on Find, which walks the list from Candidates.
 */
#include "TemplateLocation.h"

#include "MakeRefused.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace templatelocation {

QStringList Candidates() {
    const QString name = QStringLiteral("ebook.jar");
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The paths are absolute, and cleanPath folds the "..": a program in /usr/bin gives
    // /usr/share/vellix/ebook.jar.
    return {
        QDir::current().absoluteFilePath(name), programDir.absoluteFilePath(name),
        QDir::cleanPath(programDir.absoluteFilePath(QStringLiteral("../share/vellix/") + name))};
}

QString Find() {
    const QStringList candidates = Candidates();
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QString();
}

QString Resolve(const QString& templatePath) {
    // A named template is returned as it is, without a look at whether it exists.
    if (!templatePath.isEmpty())
        return templatePath;
    const QString found = Find();
    if (found.isEmpty())
        throw Refusal(MakeOutcome::Kind::TemplateNotFound, [](MakeOutcome& o) {
            for (const QString& candidate : Candidates())
                o.names << QDir::toNativeSeparators(candidate);
        });
    return found;
}

} // namespace templatelocation
