#pragma once

#include "Book.h"
#include "MakeOptions.h"

// --render-page: one page of a chapter drawn as the preview shows it, with
// the book's font, written as a PNG (replaced whole or not at all). False,
// after telling the user why, when the chapter or page is not there or the
// image cannot be written.
bool RenderPage(const BookContent& book, const MakeOptions::RenderPage& render);
