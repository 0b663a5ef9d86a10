#pragma once

#include "Book.h"

#include <QString>

#include <optional>

class QWidget;

// Loads a book file away from the window's thread. A load that takes longer
// than a moment shows a progress dialog whose "取消" stops it; until then the
// window takes no input. Gives the book, or nothing with the refusal in
// *error (left empty when the user cancelled).
std::optional<BookContent> LoadBookWithProgress(QWidget* parent, const QString& path,
                                                QString* error);
