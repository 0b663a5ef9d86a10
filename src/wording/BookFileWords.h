#pragma once

#include "BookFileFault.h"

#include <QString>

// The words for a book file's fault.
namespace bookfilewords {

// The whole message: "无法打开书文件 PATH: REASON" or "无法保存书文件 PATH: REASON".
QString Fault(const BookFileFault& fault);

// The reason alone, as it follows the file's name (a book with too many
// chapters is told without a file).
QString Reason(const BookFileFault& fault);

} // namespace bookfilewords
