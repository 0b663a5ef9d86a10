#pragma once

#include "FileException.h"

#include <QString>

namespace fileerrorwords {

// What a file error means to the user, e.g. "没有找到 a.txt。"; it names no
// file when the error carries none.
QString Message(const CFileException& error);

} // namespace fileerrorwords
