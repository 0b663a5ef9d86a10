#pragma once

#include "ImportPipeline.h"

// The words for what an import did, for the window and the command line
// alike (one place for the translation to take them from).
namespace importwords {

// "EPUB", "FB2", "HTML" or "文本".
QString FormatName(sourceformat::Format format);

// Why `path` was not imported, naming it. Empty for a cancelled import.
QString Refusal(const ImportRefusal& refusal, const QString& path);

// What was changed or left out of a book or page ("12 张图片以“［图］”标出"),
// empty when nothing was; a text file's decoding is told apart.
QString Report(const bookimport::Report& report, const QString& path);

// The lines the site clean-up dropped or stripped of tags: a count, the
// listed lines one a line, then "共 N 处" when more went than are listed.
// Empty when none went.
QString SiteLinesReport(const textcleanup::Dropped& dropped, const QString& path);

} // namespace importwords
