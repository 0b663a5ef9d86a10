/*
 * Words a fault met while moving aside or reading chapter files of an earlier run.
 */
#include "LeftoverWords.h"

#include <QCoreApplication>

namespace leftoverwords {

QString Fault(const leftoverchapters::Fault& fault) {
    using Kind = leftoverchapters::Fault::Kind;
    // There is no default, so a compiler that checks enum switches can point out a new kind;
    // Kind::None ends in the empty string below.
    switch (fault.kind) {
    case Kind::None:
        break;
    case Kind::FolderNotMade:
        return QCoreApplication::translate("LeftoverWords",
                                           "无法建立文件夹 %1，上次留下的目录文件无法移开")
            .arg(fault.folder);
    case Kind::NotMoved:
        return QCoreApplication::translate("LeftoverWords",
                                           "无法把上次留下的目录文件 %1 移到 %2: %3")
            .arg(fault.file, fault.folder, fault.cause);
    case Kind::NotRead:
        return QCoreApplication::translate("LeftoverWords", "无法读取目录文件 %1: %2")
            .arg(fault.file, fault.cause);
    }
    return {};
}

} // namespace leftoverwords
