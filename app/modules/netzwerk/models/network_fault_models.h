#pragma once

#include "network_models.h"
#include "utils/seeded_random.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The fault-finding exercise: a small, fully configured network with exactly one planted
// fault. The learner names the device at fault and the kind of fault; nothing is simulated.

enum class NetworkFaultDifficulty { easy, medium, hard };
// Declaration order is the order of the answer choices everywhere.
enum class NetworkFaultKind { wrongMask, missingLink, firewallBlocksIcmp, dhcpNoServer, wrongDnsRecord, wrongGateway };

namespace NetworkFaultX {
QString name(NetworkFaultDifficulty difficulty);
QString name(NetworkFaultKind kind);
// The cause as learners read it: "Falsches Gateway".
QString germanLabel(NetworkFaultKind kind);
std::optional<NetworkFaultKind> kindFromName(const QString &name);
const QList<NetworkFaultKind> &allKinds();
// The exam's difficulty by its position: 0 easy, 1 medium, anything later hard; none medium.
NetworkFaultDifficulty fromExamPosition(std::optional<int> position);
} // namespace NetworkFaultX

struct NetworkFaultTarget {
    NetworkFaultKind kind = NetworkFaultKind::wrongMask;
    // The devices whose choice counts; the first is the one shown as the solution. Two for a
    // missing cable, one otherwise.
    QStringList elementIds;
};

struct NetworkFaultQuestion {
    NetworkSaveDocument document;
    NetworkFaultTarget target;
    QList<NetworkFaultKind> kinds;
    NetworkFaultDifficulty difficulty = NetworkFaultDifficulty::easy;

    // The base size of the difficulty, grown to hold every node (124 x 88 and a margin of 24).
    QSizeF canvasSize() const;
};

struct NetworkFaultCheckResult {
    bool ok = false;
};

namespace NetworkFaultExerciseGenerator {
// One draw: which scenario of the difficulty (bound 4 for easy, 5 otherwise).
NetworkFaultQuestion generate(SeededRandom &random, NetworkFaultDifficulty difficulty);
// A missing device or kind is wrong; never throws.
NetworkFaultCheckResult check(const std::optional<QString> &deviceId, std::optional<NetworkFaultKind> kind,
                              const NetworkFaultQuestion &question);
} // namespace NetworkFaultExerciseGenerator

// How the exercise shows a device and explains a fault (German only, apart from the
// explanation).
namespace NetworkFaultReadout {

struct DetailLine {
    QString text;
    bool wrong = false;
    friend bool operator==(const DetailLine &, const DetailLine &) = default;
};

// The addresses of a router, else the first interface's address, "DHCP…" or "keine IP".
QString ipAsName(const NetDevice &device);
QString explain(const NetworkFaultQuestion &question, const QString &language);
// With `showFault`, the faulty lines of a target device are marked.
QList<DetailLine> deviceDetailLines(const NetworkFaultQuestion &question, const NetDevice &device, bool showFault);
QString fwLine(const RouterFwRule &rule);

} // namespace NetworkFaultReadout
