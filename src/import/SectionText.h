#pragma once

#include <QString>

// Helpers for the sections a structured source gives.
namespace sectiontext {

// `text` without its first line when that line only repeats `title` (blanks
// aside), as a text file's heading line is no part of its chapter's text.
QString WithoutTitleLine(const QString& text, const QString& title);

// The text with each run of XML blanks (space, tab, line breaks) made one
// space and none at its ends; a full-width blank, an indentation, is kept.
QString CollapseBlanks(QStringView text);

// Whether the text holds nothing but blanks and picture marks.
bool HasNoWords(const QString& text);

} // namespace sectiontext
