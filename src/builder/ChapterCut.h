#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// A chapter too large for a package alone, cut into parts for the packages
// (the book keeps it whole).
namespace chaptercut {

// The title of part `part` (from 1): "TITLE (2)".
QString PartTitle(const QString& title, int part);

// Cuts `text` into consecutive parts, each as long as `fits` allows, at
// paragraph ends (the line break at a cut goes with it); a paragraph that
// does not fit alone is cut between characters. `fits` must hold for every
// shorter piece when it holds for a longer one. Empty when not even one
// character fits.
std::vector<QString> Cut(const QString& text, const std::function<bool(QStringView)>& fits);

} // namespace chaptercut
