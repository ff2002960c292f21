#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

enum class ArpScenario { sameLan, viaRouter };

// Declared order matters: the value names are stored in exam answers.
enum class ArpStep {
    sameNet,
    otherNet,
    arpReqDest,
    switchFlood,
    arpReplyDest,
    frameDest,
    arpReqGw,
    arpReplyGw,
    frameGw,
    routerArpReq,
    routerArpReply,
    routerFrame,
};

namespace ArpStepX {
QString name(ArpStep step);
std::optional<ArpStep> fromName(const QString &name);
} // namespace ArpStepX

struct ArpDeviceRow {
    QString name;
    QString ip;
    QString mac;
    QString note;
    bool operator==(const ArpDeviceRow &) const = default;
};

struct ArpQuestion {
    ArpScenario scenario = ArpScenario::sameLan;
    QList<ArpDeviceRow> devices;
    QString fromName;
    QString toName;
    QString viaName;
    QString fromIp;
    QString toIp;
    QString toMac;
    QString gatewayIp;
    QString gatewayMac;
    QList<ArpStep> expectedSteps;

    // The next hop that PC1's ARP table holds.
    QString arpEntryIp() const { return scenario == ArpScenario::viaRouter ? gatewayIp : toIp; }
    QString arpEntryMac() const { return scenario == ArpScenario::viaRouter ? gatewayMac : toMac; }
    bool operator==(const ArpQuestion &) const = default;
};

struct ArpCheckResult {
    bool stepsOk = false;
    bool ipOk = false;
    bool macOk = false;
    QSet<int> wrongSteps;
    QString expectedIp;
    QString expectedMac;
    int totalSteps = 0;

    bool allCorrect() const { return stepsOk && ipOk && macOk; }
    int correctSteps() const { return qBound(0, totalSteps - int(wrongSteps.size()), totalSteps); }
    int correctParts() const { return correctSteps() + (ipOk ? 1 : 0) + (macOk ? 1 : 0); }
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class ArpExerciseGenerator {
public:
    static ArpQuestion generate(SeededRandom &random);
    // The solution's steps in an order that is never the solution order.
    static QList<ArpStep> shuffled(const ArpQuestion &question, SeededRandom &random);
    static ArpCheckResult check(const QString &ipText, const QString &macText, const QList<ArpStep> &order,
                                const ArpQuestion &question);
    static QString normalizeIp(const QString &text);
    static std::optional<QString> normalizeMac(const QString &text);
    static QString mac(int x, int y, int z);
};
