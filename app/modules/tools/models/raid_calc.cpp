#include "modules/tools/models/raid_calc.h"

#include <QRegularExpression>

#include <cmath>

namespace {

std::optional<qint64> times(qint64 factor, qint64 value)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(factor, value, &out))
        return std::nullopt;
    return out;
}

qint64 capacityFactor(RaidLevel level, qint64 n)
{
    switch (level) {
    case RaidLevel::raid0:
        return n;
    case RaidLevel::raid1:
        return 1;
    case RaidLevel::raid5:
        return n - 1;
    case RaidLevel::raid6:
        return n - 2;
    case RaidLevel::raid10:
        return n / 2;
    }
    return 0;
}

qint64 readFactor(RaidLevel level, qint64 n)
{
    switch (level) {
    case RaidLevel::raid1:
    case RaidLevel::raid10:
        return n;
    default:
        return capacityFactor(level, n);
    }
}

} // namespace

const QList<RaidLevel> &RaidLevelX::all()
{
    static const QList<RaidLevel> levels{RaidLevel::raid0, RaidLevel::raid1, RaidLevel::raid5, RaidLevel::raid6,
                                         RaidLevel::raid10};
    return levels;
}

QString RaidLevelX::label(RaidLevel level)
{
    switch (level) {
    case RaidLevel::raid0:
        return QStringLiteral("RAID 0");
    case RaidLevel::raid1:
        return QStringLiteral("RAID 1");
    case RaidLevel::raid5:
        return QStringLiteral("RAID 5");
    case RaidLevel::raid6:
        return QStringLiteral("RAID 6");
    case RaidLevel::raid10:
        return QStringLiteral("RAID 10");
    }
    return {};
}

int RaidLevelX::minDisks(RaidLevel level)
{
    switch (level) {
    case RaidLevel::raid0:
    case RaidLevel::raid1:
        return 2;
    case RaidLevel::raid5:
        return 3;
    case RaidLevel::raid6:
    case RaidLevel::raid10:
        return 4;
    }
    return 2;
}

bool RaidLevelX::isValidDiskCount(RaidLevel level, qint64 disks)
{
    return disks >= minDisks(level) && (level != RaidLevel::raid10 || disks % 2 == 0);
}

std::optional<qint64> RaidCalc::nettoGb(qint64 disks, qint64 smallestGb, RaidLevel level)
{
    if (!RaidLevelX::isValidDiskCount(level, disks) || smallestGb < 1)
        return std::nullopt;
    return times(capacityFactor(level, disks), smallestGb);
}

QList<int> RaidCalc::diskChoices(RaidLevel level, int maxDisks)
{
    QList<int> out;
    for (int n = RaidLevelX::minDisks(level); n <= maxDisks; ++n) {
        if (RaidLevelX::isValidDiskCount(level, n))
            out.append(n);
    }
    return out;
}

std::optional<qint64> RaidCalc::arrayWriteMBs(qint64 disks, RaidLevel level, qint64 diskMBs)
{
    if (!RaidLevelX::isValidDiskCount(level, disks) || diskMBs < 1)
        return std::nullopt;
    return times(capacityFactor(level, disks), diskMBs);
}

std::optional<qint64> RaidCalc::arrayReadMBs(qint64 disks, RaidLevel level, qint64 diskMBs)
{
    if (!RaidLevelX::isValidDiskCount(level, disks) || diskMBs < 1)
        return std::nullopt;
    return times(readFactor(level, disks), diskMBs);
}

std::optional<RaidLevel> RaidCalc::parseLevel(const QString &text)
{
    const QString t = text.trimmed().toUpper().remove(QStringLiteral("RAID")).trimmed();
    if (t == u"0")
        return RaidLevel::raid0;
    if (t == u"1")
        return RaidLevel::raid1;
    if (t == u"5")
        return RaidLevel::raid5;
    if (t == u"6")
        return RaidLevel::raid6;
    if (t == u"10")
        return RaidLevel::raid10;
    return std::nullopt;
}

std::optional<qint64> RaidCalc::parseIntGb(const QString &text)
{
    QString t = text.trimmed().toLower();
    t.replace(u',', u'.');
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const char *unit : {"gb", "gib", "mb/s", "mbs", "mb"})
        t.remove(QLatin1String(unit));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (t.isEmpty() || !number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9.0e15)
        return std::nullopt;
    const double rounded = std::round(v);
    if (std::fabs(rounded - v) > 0.001)
        return std::nullopt;
    return qint64(rounded);
}

QString RaidCalc::formatCapacity(qint64 gb)
{
    if (gb < 1024 || gb % 1024 != 0)
        return QString::number(gb) + QStringLiteral(" GB");
    return QStringLiteral("%1 TB (%2 GB)").arg(gb / 1024).arg(gb);
}
