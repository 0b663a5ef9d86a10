#pragma once

#include <QString>

// vellix-make's --serve: serves the packages the last make of fileName left
// in folder (every book's packages there when fileName is empty) on listen
// ("[ADDRESS:]PORT"), prints the install page's address and its QR code and
// each file's address on standard output and the log on standard error, and
// runs until a signal (SIGINT, SIGTERM, SIGHUP) is noted; the caller holds a
// CInterruptGuard. Returns the exit status: 0 when a signal ended it, 1 when
// it could not start (the reason on standard error).
int ServeUntilInterrupted(const QString& folder, const QString& fileName, const QString& listen);
