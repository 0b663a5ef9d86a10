#pragma once

#include "TextJobStopped.h"

#include <QString>

// The words for why a long job on text stopped.
namespace textjobwords {

// Where it stopped ("第 3 章“雨”第 12 行: ") and why; empty when cancelled.
QString Stopped(const TextJobStopped& stopped);

} // namespace textjobwords
