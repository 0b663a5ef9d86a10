/*
 * Builds the message for a step on the book that was not done, from the step's name and the first
 * reason found.
 */
#include "BookStepWords.h"

#include "BookFileWords.h"
#include "FileErrorWords.h"

#include <QCoreApplication>

namespace bookstepwords {

QString NotDone(const StepNotDone& failure) {
    // A book fault wins over a file error; with neither, the general sentence below applies.
    QString why = failure.book   ? bookfilewords::Reason(failure.book)
                  : failure.file ? fileerrorwords::Message(*failure.file)
                                 : QString();
    if (why.isEmpty())
        why = QCoreApplication::translate("BookStepWords", "目录文件无法写入。");
    return QCoreApplication::translate("BookStepWords",
                                       "“%1”没有完成，书、目录列表和目录文件都保持原样。\n%2")
        .arg(failure.step, why);
}

} // namespace bookstepwords
