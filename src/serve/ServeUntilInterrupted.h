#pragma once

#include <QString>

// vellix-make's --serve: serves the packages the last make of fileName left
// in folder on listen ("[ADDRESS:]PORT"), prints each package's addresses
// and their QR codes on standard output and the log on standard error, and
// runs until a signal (SIGINT, SIGTERM, SIGHUP) is noted; the caller holds a
// CInterruptGuard. Returns the exit status: 0 when a signal ended it, 1 when
// it could not start (the reason on standard error).
int ServeUntilInterrupted(const QString& folder, const QString& fileName, const QString& listen);
