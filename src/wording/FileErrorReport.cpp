/*
 * Shows file errors in a stop box: RunCommand runs a callback and passes a CFileException that
 * escapes it to ReportFileError.
 */
#include "FileErrorReport.h"

#include "FileErrorWords.h"
#include "Messages.h"

#include <QCoreApplication>

void ReportFileError(const CFileException& error) {
    QString text = fileerrorwords::Message(error);
    if (text.isEmpty())
        text = QCoreApplication::translate("FileErrorReport", "命令执行失败。");
    AfxMessageBox(text, MessageIcon::Stop);
}

bool RunCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const CFileException& error) {
        // Exceptions of other types are not caught here and go on to the caller.
        ReportFileError(error);
        return false;
    }
}
