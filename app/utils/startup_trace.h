#pragma once

#include <QElapsedTimer>

// Start-up timings on stderr ("app: <what> <value> <unit>") when VELTARO_HOST_TRACE is set,
// for the start-up benchmark; silent otherwise.
class StartupTrace {
public:
    StartupTrace() { m_timer.start(); }
    // Reports the time since construction (or the last report) and starts counting again.
    void report(const char *what, bool inMicroseconds = false);

private:
    QElapsedTimer m_timer;
};
