#pragma once

#include "Chapter.h"

#include <functional>
#include <vector>

// Keeps every chapter within what the make accepts: a chapter whose stored
// form (chapterfile::Encode) is over chapterfile::kMaxChapterBytes is cut at
// paragraph ends into parts titled "标题 (1)", "标题 (2)", … A single
// paragraph over the limit is cut inside, after a sentence end when one is
// near. No character is lost: the parts hold the whole text in order.
namespace chapterlimit {

// `stop`, when given, is asked between the pieces of a long text; when it
// says true the cut ends there and no chapter is returned.
std::vector<Chapter> FitChapters(std::vector<Chapter> chapters,
                                 const std::function<bool()>& stop = {});

// Whether a text's stored form is within the limit.
bool FitsLimit(const QString& text);

} // namespace chapterlimit
