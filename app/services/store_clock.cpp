/*
 * Gives the current local time from the system clock, or from a replacement function that now()
 * and nowMs() both follow once it is set.
 */
#include "services/store_clock.h"

namespace {
std::function<QDateTime()> &override_()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

namespace StoreClock {

QDateTime now()
{
    if (const auto &clock = override_())
        return clock().toLocalTime();
    return QDateTime::currentDateTime();
}

qint64 nowMs()
{
    return now().toMSecsSinceEpoch();
}

QString dayKey(const QDateTime &localTime)
{
    const QDate d = localTime.toLocalTime().date();
    // Zero padding keeps the text order of the keys equal to their date order; 5 March ends in
    // "-03-05".
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

void setForTests(std::function<QDateTime()> clock)
{
    override_() = std::move(clock);
}

} // namespace StoreClock
