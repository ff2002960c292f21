/*
 * Prints the time since the previous report; the timer restarts even when tracing is off, and the
 * environment is read once per process.
 */
#include "utils/startup_trace.h"

#include <cstdio>

void StartupTrace::report(const char *what, bool inMicroseconds)
{
    static const bool tracing = qEnvironmentVariableIsSet("VELTARO_HOST_TRACE");
    const qint64 ns = m_timer.nsecsElapsed();
    m_timer.restart();
    if (!tracing)
        return;
    if (inMicroseconds)
        std::fprintf(stderr, "app: %s %.0f us\n", what, ns / 1e3);
    else
        std::fprintf(stderr, "app: %s %.1f ms\n", what, ns / 1e6);
}
