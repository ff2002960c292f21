#pragma once

#include "pc_parts.h"

// The power cables and data buses of a build: a link is live when every part it needs is in.

enum class PcLinkKind { power, bus };

struct PcConnection {
    const char *id;
    PcLinkKind kind;
    const char *nameKey;
    const char *explainKey;
    const char *fromKey;
    const char *toKey;
    QList<PcSlotKind> slotKinds;  // every one must hold a part

    bool isLive(const PcBuild &build) const;
};

namespace PcWiringCatalog {
const QList<PcConnection> &all();
// Nothing without a motherboard, else every link in catalogue order.
QList<const PcConnection *> visibleFor(const PcBuild &build);
QString linkName(const QString &key, const QString &language);
QString linkExplain(const QString &key, const QString &language);
QString linkEndpoint(const QString &key, const QString &language);
} // namespace PcWiringCatalog
