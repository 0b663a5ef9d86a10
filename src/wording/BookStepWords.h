#pragma once

#include "BookCommands.h"

#include <QString>

// The words for a step on the book that was not done.
namespace bookstepwords {

// "“上移”没有完成，书、目录列表和目录文件都保持原样。" and why on the next line.
QString NotDone(const StepNotDone& failure);

} // namespace bookstepwords
