#pragma once

#include "network_models.h"
#include "utils/seeded_random.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The topology exercise: a task names a classic topology and how many PCs and switches to
// place; the checker judges a built network against it and names every rule that fails.

// Declaration order is the generator's index and the stored names.
enum class TopologyKind { stern, bus, ring, baum, mesh };

namespace TopologyKindX {
QString name(TopologyKind kind);
std::optional<TopologyKind> fromName(const QString &name);
QString localizedTitle(TopologyKind kind, const QString &language);
} // namespace TopologyKindX

struct TopologyTask {
    TopologyKind kind = TopologyKind::stern;
    int pcCount = 0;
    int switchCount = 0;

    QString localizedTitle(const QString &language) const { return TopologyKindX::localizedTitle(kind, language); }
    QString localizedInstruction(const QString &language) const;

    friend bool operator==(const TopologyTask &, const TopologyTask &) = default;
};

struct TopologyCheckResult {
    bool ok = false;
    // One success text when ok; else one text per failed rule, in rule order.
    QStringList messages;
};

namespace TopologyGenerator {
// Two draws: the kind, then the PC count of that kind. Exams regenerate tasks from their
// seed, so neither the order nor the bounds may change.
TopologyTask generate(SeededRandom &random);
} // namespace TopologyGenerator

namespace TopologyChecker {
TopologyCheckResult check(const NetDeviceMap &devices, const QString &language, const QList<NetLink> &links,
                          const TopologyTask &task);
} // namespace TopologyChecker

// A network that passes the checker for a task, laid out on a canvas of the given size: the
// model answer shown in a review with the solution.
struct TopologySolutionLayout {
    NetDeviceMap devices;
    NetPositions positions;
    QList<NetLink> links;
    int idSeq = 0;
};

namespace TopologySolutionBuilder {
TopologySolutionLayout build(const TopologyTask &task, double width, double height);
} // namespace TopologySolutionBuilder

// The canvas the learner builds on: devices in placing order, their node corners, the cables
// and the identifier counter of the current task. Coordinates are canvas units.
struct TopologyBoard {
    // A node is clamped as a 100 x 78 box; a placing point is its centre (50, 39).
    static constexpr double kNodeWidth = 100;
    static constexpr double kNodeHeight = 78;

    NetDeviceMap devices;
    NetPositions positions;
    QList<NetLink> links;
    int idSeq = 0;
    // In cable mode, the device tapped first.
    std::optional<QString> linkFrom;

    // The point where a tap on the palette places the next device, cascading diagonally.
    QPointF cascadePoint() const;
    // Places a device of that type centred near `point`; returns its identifier.
    QString add(NetDeviceType type, QPointF point, QSizeF canvas);
    // A missing position counts as the origin.
    QPointF positionOf(const QString &id) const;
    void move(const QString &id, QPointF delta, QSizeF canvas);

    enum class CableTap { none, started, cancelled, added, removed };
    // A tap in cable mode: the first device starts a cable, the same again cancels it, another
    // toggles the cable between the two.
    CableTap tapInCableMode(const QString &id);
    // Removes the device, its position and its cables; false when there is none.
    bool remove(const QString &id);
    // Empties the canvas; the identifiers go on counting.
    void clear();
    int pcCount() const;

    // The exam summary ("stern: 4 PCs, 4 Kabel") and state map.
    QString summary(TopologyKind kind) const;
    nlohmann::ordered_json toState(TopologyKind kind) const;
    // Replaces the canvas by a stored state; unreadable entries are skipped, and idSeq keeps
    // its value unless the state holds a number.
    void restore(const QVariantMap &state);
    void apply(const TopologySolutionLayout &layout);
};
