#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class RaidLevel { raid0, raid1, raid5, raid6, raid10 };

class RaidLevelX {
public:
    static const QList<RaidLevel> &all();
    static QString label(RaidLevel level);
    static int minDisks(RaidLevel level);
    static bool isValidDiskCount(RaidLevel level, qint64 disks);
};

// RAID arithmetic in whole gigabytes and megabytes per second. Every operation gives none for a
// disk count the level does not take, a size or speed below 1, or a product beyond 64 bits.
class RaidCalc {
public:
    static std::optional<qint64> nettoGb(qint64 disks, qint64 smallestGb, RaidLevel level);
    static QList<int> diskChoices(RaidLevel level, int maxDisks);
    static std::optional<qint64> arrayWriteMBs(qint64 disks, RaidLevel level, qint64 diskMBs);
    static std::optional<qint64> arrayReadMBs(qint64 disks, RaidLevel level, qint64 diskMBs);
    // "raid 5", "RAID5", " 5 " give RAID 5; "RAID-5" gives none.
    static std::optional<RaidLevel> parseLevel(const QString &text);
    // A whole number with an optional unit ("1000 GB", "500 MB/s"); none unless it is within
    // 0.001 of an integer.
    static std::optional<qint64> parseIntGb(const QString &text);
    // "4000 GB", or for whole multiples of 1024 "4 TB (4096 GB)".
    static QString formatCapacity(qint64 gb);
};
