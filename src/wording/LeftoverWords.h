#pragma once

#include "LeftoverChapters.h"

#include <QString>

// The words for chapter files left by an earlier run that could not be
// moved aside or read.
namespace leftoverwords {

QString Fault(const leftoverchapters::Fault& fault);

} // namespace leftoverwords
