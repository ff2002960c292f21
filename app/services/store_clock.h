#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The local clock of the progress stores, replaceable in tests (day changes, hours of the day).
namespace StoreClock {

QDateTime now();  // local time
qint64 nowMs();
// "yyyy-MM-dd" of the local calendar day.
QString dayKey(const QDateTime &localTime);

// Nothing restores the real clock.
void setForTests(std::function<QDateTime()> clock);

} // namespace StoreClock
