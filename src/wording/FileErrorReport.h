#pragma once

#include "FileException.h"

#include <functional>

// What the framework does with a file error that escapes a command: the
// error's description in a message box with a stop icon (a generic text when
// the error carries no description).
void ReportFileError(const CFileException& error);

// Runs a command; a file error escaping it ends the command and is reported.
// Returns false when one was reported.
bool RunCommand(const std::function<void()>& command);
