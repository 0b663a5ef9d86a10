#pragma once

#include <QString>

#include <functional>

// Debug trace output for developers; users never see it. Lines go to stderr
// when VELLIX_TRACE=1, otherwise nowhere, unless a handler is installed.
using TraceHandler = std::function<void(const QString&)>;

// Installs a handler and returns the previous one; empty restores the default.
TraceHandler SetTraceHandler(TraceHandler handler);

void Trace(const QString& line);
