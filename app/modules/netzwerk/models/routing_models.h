#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Declaration order is the order of the generator's first draw; the names are read by the
// instructor tasks.
enum class RoutingScenarioKind { missingDefault, missingRemoteLan, wrongNextHop, completeTable, missingFullEntry };

// Declaration order is the order that the generator shuffles.
enum class RoutingCityId { berlin, frankfurt, muenchen, moenchengladbach, stuttgart, hannover };

namespace RoutingX {
QString kindName(RoutingScenarioKind kind);
QString cityName(RoutingCityId city);
} // namespace RoutingX

struct RoutingSite {
    RoutingCityId city = RoutingCityId::berlin;
    bool isZentrale = false;
    QString lanNetwork;
    QString lanMask;
    int lanPrefix = 0;
    QString lanIface;
    bool operator==(const RoutingSite &) const = default;
};

// One point-to-point transfer network (a /30) between two site routers.
struct RoutingLink {
    int aIndex = 0;
    int bIndex = 0;
    QString network;
    QString mask;
    QString aIp;
    QString bIp;
    QString aIface;
    QString bIface;
    bool joins(int a, int b) const { return (aIndex == a && bIndex == b) || (aIndex == b && bIndex == a); }
    bool operator==(const RoutingLink &) const = default;
};

// One row of the head office's routing table.
struct RoutingTableRow {
    QString network;
    QString mask;
    QString iface;
    // The correct next hop; empty for a directly connected network.
    QString nextHop;
    // What the next-hop cell holds when the task starts.
    QString shownNextHop;
    // A route via a next hop: its next hop is an input and is judged.
    bool staticRoute = false;
    // Network, mask and interface are inputs and are judged as well.
    bool fullEntry = false;
    // The row carries the planted fault.
    bool affected = false;
    bool judged() const { return staticRoute || fullEntry; }
    bool operator==(const RoutingTableRow &) const = default;
};

struct RoutingQuestion {
    RoutingScenarioKind kind = RoutingScenarioKind::missingDefault;
    // The head office first, then the branches.
    QList<RoutingSite> sites;
    QList<RoutingLink> links;
    QString ispNetwork;
    QString uplinkIface;
    QList<RoutingTableRow> rows;
    std::optional<RoutingCityId> focusCity;

    const RoutingSite &zentrale() const;
    bool operator==(const RoutingQuestion &) const = default;
};

// The learner's texts for one row, as typed; a field without an input is empty.
struct RoutingRowInput {
    QString network;
    QString mask;
    QString iface;
    QString nextHop;
};

struct RoutingCheckResult {
    bool allCorrect = false;
    // Every row index of the table; connected rows are always true.
    QMap<int, bool> rowCorrect;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class RoutingExerciseGenerator {
public:
    static RoutingQuestion generate(SeededRandom &random);
    // The task as the exercise tells it, in a language ("de", "en", "es"): the scenario and
    // the heading of the table to fill.
    static QString scenarioText(const RoutingQuestion &question, const QString &language);
    static QString tableHeading(const RoutingQuestion &question, const QString &language);
    static QString cityName(const QString &language, RoutingCityId city);
    // Rows without an input count as all empty; never throws.
    static RoutingCheckResult check(const RoutingQuestion &question, const QMap<int, RoutingRowInput> &inputs);

    // The comparable form of an address or mask, and of an interface name.
    static QString norm(const QString &text);
    static QString normIface(const QString &text);

    static QList<RoutingTableRow> buildZentraleTable(const QList<RoutingLink> &links, const QList<RoutingSite> &sites,
                                                     const QString &uplinkIface);
    static RoutingQuestion injectFault(const QList<RoutingTableRow> &table, RoutingScenarioKind kind,
                                       const QList<RoutingLink> &links, SeededRandom &random,
                                       const QList<RoutingSite> &sites, const QString &uplinkIface);
};
