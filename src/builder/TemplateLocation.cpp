#include "TemplateLocation.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace templatelocation {

QStringList Candidates() {
    const QString name = QStringLiteral("ebook.jar");
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {
        QDir::current().absoluteFilePath(name), programDir.absoluteFilePath(name),
        QDir::cleanPath(programDir.absoluteFilePath(QStringLiteral("../share/vellix/") + name))};
}

QString Find() {
    const QStringList candidates = Candidates();
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    QString places;
    for (const QString& candidate : candidates)
        places += QLatin1Char('\n') + QDir::toNativeSeparators(candidate);
    AfxMessageBox(
        QCoreApplication::translate("TemplateLocation", "没有找到模板 ebook.jar。找过这些地方:") +
        places);
    return QString();
}

} // namespace templatelocation
