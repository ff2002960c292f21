#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

enum class FwAsk { rules, packets };

// In this order; the value names appear in cell keys.
enum class FwField { src, dst, proto, port, action };

namespace FwX {
QString fieldName(FwField field);
std::optional<FwField> fieldFromName(const QString &name);
const QList<FwField> &allFields();
} // namespace FwX

// The 32-bit value of a dotted IPv4 address; given only well-formed addresses.
quint32 parseIpv4(const QString &text);

struct FwEndpoint {
    QString ip;
    // 0 any address, 24 a network, 32 a single host.
    int prefix = 0;
    QString label;

    quint32 addr() const { return parseIpv4(ip); }
    QString display() const;
    bool operator==(const FwEndpoint &) const = default;
};

// The endpoints under their keys, in the order any, lan, dmz, web, mail, admin, client.
using FwEndpoints = QList<std::pair<QString, FwEndpoint>>;

const FwEndpoint *fwEndpoint(const FwEndpoints &endpoints, const QString &key);

struct FwRule {
    QString src;
    QString dst;
    // "TCP", "UDP" or "any".
    QString proto;
    // A decimal port or "any".
    QString port;
    bool allow = false;
    bool operator==(const FwRule &) const = default;
};

struct FwPacket {
    QString src;
    QString dst;
    QString proto;
    int port = 0;
    // The action of the first matching rule; deny when none matches.
    bool allow = false;
    // 0-based index of the first matching rule, -1 for none.
    int matchedRule = -1;
    bool operator==(const FwPacket &) const = default;
};

// One requirement of the written policy; the screen turns it into a sentence.
struct FwPolicyLine {
    // "web", "ssh", "mail", "dns", "lanOut", "noDmzLan" or "denyAll".
    QString kind;
    QString host;
    QString extra;
    bool operator==(const FwPolicyLine &) const = default;
};

struct FwQuestion {
    FwAsk ask = FwAsk::rules;
    FwEndpoints endpoints;
    // Evaluation order: rule 1 first.
    QList<FwRule> rules;
    QList<FwPacket> packets;
    QList<FwPolicyLine> policy;
    // The blank cells in order; empty for a packets question.
    QStringList askCells;

    // "<rule index>:<field name>", for example 2:dst.
    static QString cellKey(int rule, FwField field);
    // The text a cell must hold: an endpoint key, the protocol, the port, "allow" or "deny".
    static QString expectedText(const FwRule &rule, FwField field);
    bool operator==(const FwQuestion &) const = default;
};

struct FwCheckResult {
    bool ok = false;
    QSet<int> wrongPackets;
    QSet<QString> wrongCells;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class FwExerciseGenerator {
public:
    static FwQuestion generate(SeededRandom &random);
    // First match; packets are always TCP. -1 when no rule matches.
    static int matchIndex(const FwEndpoints &endpoints, const QList<FwRule> &rules, const QString &src,
                          const QString &dst, int port);
    static FwPacket evaluate(const FwEndpoints &endpoints, const QList<FwRule> &rules, const QString &src,
                             const QString &dst, int port);
    // Exact comparison of every asked cell; cells that are not asked are ignored.
    static FwCheckResult checkRules(const FwQuestion &question, const QMap<QString, QString> &cells);
    // A missing or unanswered verdict is wrong.
    static FwCheckResult checkPackets(const FwQuestion &question, const QList<std::optional<bool>> &verdicts);
};
