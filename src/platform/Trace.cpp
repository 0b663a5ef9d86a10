/*
 * Passes a trace line to the installed handler, or else to stderr if the environment asked for it.
 */
#include "Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
TraceHandler& CurrentHandler() {
    static TraceHandler handler;
    return handler;
}
} // namespace

TraceHandler SetTraceHandler(TraceHandler handler) {
    TraceHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void Trace(const QString& line) {
    if (const TraceHandler& handler = CurrentHandler()) {
        handler(line);
        return;
    }
    // Read once, at the first call that finds no handler; later changes to the variable have no
    // effect.
    static const bool enabled = [] {
        const char* v = std::getenv("VELLIX_TRACE");
        return v && std::strcmp(v, "1") == 0;
    }();
    if (enabled)
        std::fputs(line.toUtf8().constData(), stderr);
}
