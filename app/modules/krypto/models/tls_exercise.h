#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// Declared order matters: the draws index it, and the value names are stored in exam answers.
enum class TlsMsg {
    clientHello,
    serverHello,
    certificate,
    serverKeyExchange,
    serverHelloDone,
    clientKeyExchange,
    clientCcsFinished,
    serverCcsFinished,
    serverHelloCertFinished,
    clientFinished13,
    httpGet,
    dnsQuery,
    arpRequest,
};

// Declared order matters: the first draw picks a kind by its position.
enum class TlsAskKind { orderClassic, orderShort, orderWithSke, orderTls13, whoSends, whatNext, whichFirst, purpose, missing, intruder };

enum class TlsUiMode { order, choice };

namespace TlsX {
QString name(TlsMsg msg);
QString name(TlsAskKind kind);
// A message as the exercise shows it: "ClientHello (unterstützte Cipher Suites)".
QString label(TlsMsg msg, const QString &language);
// A choice by its key: a message, a purpose of a handshake step, "Client" or "Server"; an
// unknown key as it is.
QString choiceLabel(const QString &key, const QString &language);
} // namespace TlsX

struct TlsChoice {
    // Compared with the right answer.
    QString id;
    // The key the screen derives the shown text from.
    QString label;
    bool operator==(const TlsChoice &) const = default;
};

struct TlsQuestion {
    TlsAskKind ask = TlsAskKind::orderClassic;
    TlsUiMode mode = TlsUiMode::order;
    QMap<QString, QString> params;
    QList<TlsMsg> correctOrder;
    QList<TlsMsg> shuffledOrder;
    QList<TlsChoice> choices;
    QString correctChoiceId;
    QString expectedSummary;
    bool operator==(const TlsQuestion &) const = default;
};

struct TlsCheckResult {
    bool ok = false;
    QSet<int> wrongPositions;
    QList<TlsMsg> expectedOrder;
    QString expectedChoice;
    QString expectedSummary;
    int correctParts = 0;
    int totalParts = 1;
};

// Order and choice questions on the TLS handshake. The exam scoring rebuilds a question from
// its seed, so the draws of generate() are fixed.
class TlsExerciseGenerator {
public:
    static TlsQuestion generate(SeededRandom &random);
    // Order mode reads only the order, choice mode only the option id.
    static TlsCheckResult check(const TlsQuestion &question, const std::optional<QString> &choiceId,
                                const std::optional<QList<TlsMsg>> &order);
    // Exactly the value name; none for anything else.
    static std::optional<TlsMsg> msgByName(const QString &name);
    // The message names joined with " → ".
    static QString orderSummary(const QList<TlsMsg> &order);
    // The steps of an order kind; empty for a choice kind.
    static QList<TlsMsg> sequenceOf(TlsAskKind kind);
    // The question as the exercise asks it, messages by their labels, in a language ("de",
    // "en", "es").
    static QString promptText(const TlsQuestion &question, const QString &language);
};
