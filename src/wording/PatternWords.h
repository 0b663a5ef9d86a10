#pragma once

#include "BoundedRegex.h"
#include "HeadingRule.h"
#include "TextSearch.h"

#include <QString>

// The words for a user's pattern that is not valid.
namespace patternwords {

// "正则表达式 P 无效: WHY (位置 N)"; empty when it is valid.
QString Invalid(const BoundedRegex& regex);
// The heading pattern's refusal; empty when it is valid.
QString InvalidHeading(const HeadingRule& rule);
// Why a search cannot start: nothing to find, or its pattern.
QString InvalidSearch(const TextSearch& search);

} // namespace patternwords
