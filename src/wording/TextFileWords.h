#pragma once

#include "TextDecode.h"

#include <QString>

// The words for what reading a text file came to.
namespace textfilewords {

// Why the text file was refused, naming it; empty when it was not.
QString Refusal(const textdecode::Refusal& refusal);

// The replaced places of a result: the count, then one line per place up to
// `most` ("第 12 行: …他说道�我们… (字节 80)"), then "共 N 处" when there
// are more. Empty when nothing was replaced.
QString BadPlacesReport(const textdecode::Result& result, const QString& fileName, qsizetype most);

} // namespace textfilewords
