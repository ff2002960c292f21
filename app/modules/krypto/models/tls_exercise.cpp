#include "modules/krypto/models/tls_exercise.h"

#include <array>

namespace {

using M = TlsMsg;

constexpr std::array<const char *, 13> kMsgNames{
    "clientHello",      "serverHello",      "certificate",       "serverKeyExchange",
    "serverHelloDone",  "clientKeyExchange", "clientCcsFinished", "serverCcsFinished",
    "serverHelloCertFinished", "clientFinished13", "httpGet", "dnsQuery", "arpRequest",
};

constexpr std::array<const char *, 10> kAskNames{"orderClassic", "orderShort", "orderWithSke", "orderTls13", "whoSends",
                                                 "whatNext",     "whichFirst", "purpose",      "missing",    "intruder"};

const QList<TlsMsg> kClassic{M::clientHello,       M::serverHello,       M::certificate,      M::serverHelloDone,
                             M::clientKeyExchange, M::clientCcsFinished, M::serverCcsFinished};

struct Sender {
    TlsMsg msg;
    const char *who;
};
constexpr std::array<Sender, 8> kSenders{{{M::clientHello, "client"},
                                          {M::serverHello, "server"},
                                          {M::certificate, "server"},
                                          {M::serverHelloDone, "server"},
                                          {M::clientKeyExchange, "client"},
                                          {M::clientCcsFinished, "client"},
                                          {M::serverCcsFinished, "server"},
                                          {M::serverKeyExchange, "server"}}};

constexpr std::array<std::pair<TlsMsg, TlsMsg>, 7> kPairs{{{M::clientHello, M::serverHello},
                                                           {M::serverHello, M::certificate},
                                                           {M::certificate, M::clientKeyExchange},
                                                           {M::clientKeyExchange, M::clientCcsFinished},
                                                           {M::clientCcsFinished, M::serverCcsFinished},
                                                           {M::serverHelloDone, M::clientKeyExchange},
                                                           {M::certificate, M::serverHelloDone}}};

struct Purpose {
    const char *topic;
    std::array<const char *, 4> keys;  // the right key first
};
constexpr std::array<Purpose, 5> kPurposes{{
    {"certificate", {"cert_identity", "cert_encrypt_all", "cert_compress", "cert_dns"}},
    {"clientHello", {"hello_suites", "hello_cert", "hello_finished", "hello_http"}},
    {"clientKeyExchange", {"cke_premaster", "cke_cert", "cke_dns", "cke_finished"}},
    {"clientCcsFinished", {"ccs_crypto_on", "ccs_hello", "ccs_cert", "ccs_arp"}},
    {"serverHello", {"sh_choose", "sh_premaster", "sh_http", "sh_dns"}},
}};

QString str(const char *text) { return QString::fromLatin1(text); }

TlsQuestion choiceQuestion(TlsAskKind ask, QMap<QString, QString> params, const QStringList &options, const QString &right)
{
    TlsQuestion q;
    q.ask = ask;
    q.mode = TlsUiMode::choice;
    q.params = std::move(params);
    for (const QString &o : options)
        q.choices.append({o, o});
    q.correctChoiceId = right;
    q.expectedSummary = right;
    return q;
}

QStringList namesOf(const QList<TlsMsg> &msgs)
{
    QStringList out;
    for (TlsMsg m : msgs)
        out.append(TlsX::name(m));
    return out;
}

// The right answer and the first three of the shuffled pool, shuffled.
QStringList optionsFromPool(SeededRandom &random, TlsMsg right, QList<TlsMsg> pool)
{
    random.shuffle(pool);
    QList<TlsMsg> options{right};
    options.append(pool.mid(0, 3));
    random.shuffle(options);
    return namesOf(options);
}

TlsQuestion orderQuestion(TlsAskKind ask, SeededRandom &random)
{
    TlsQuestion q;
    q.ask = ask;
    q.mode = TlsUiMode::order;
    q.params = {{QStringLiteral("variant"), TlsX::name(ask)}};
    q.correctOrder = TlsExerciseGenerator::sequenceOf(ask);
    // Shuffled again while it comes out in the right order, eight shuffles at most.
    for (int round = 0; round < 8; ++round) {
        q.shuffledOrder = q.correctOrder;
        random.shuffle(q.shuffledOrder);
        if (q.shuffledOrder != q.correctOrder)
            break;
    }
    q.expectedSummary = TlsExerciseGenerator::orderSummary(q.correctOrder);
    return q;
}

TlsQuestion whoSends(SeededRandom &random)
{
    const Sender &row = kSenders.at(std::size_t(random.nextInt(kSenders.size())));
    return choiceQuestion(TlsAskKind::whoSends, {{QStringLiteral("msg"), TlsX::name(row.msg)}},
                          {QStringLiteral("client"), QStringLiteral("server")}, str(row.who));
}

TlsQuestion whatNext(SeededRandom &random)
{
    const int i = int(random.nextInt(6));
    const TlsMsg asked = kClassic.at(i);
    const TlsMsg right = kClassic.at(i + 1);
    QList<TlsMsg> pool;
    for (int m = 0; m < int(kMsgNames.size()); ++m) {
        const auto msg = TlsMsg(m);
        if (msg != asked && msg != right && msg != M::httpGet && msg != M::dnsQuery && msg != M::arpRequest &&
            msg != M::serverHelloCertFinished && msg != M::clientFinished13)
            pool.append(msg);
    }
    return choiceQuestion(TlsAskKind::whatNext, {{QStringLiteral("after"), TlsX::name(asked)}},
                          optionsFromPool(random, right, pool), TlsX::name(right));
}

TlsQuestion whichFirst(SeededRandom &random)
{
    const auto &[earlier, later] = kPairs.at(std::size_t(random.nextInt(kPairs.size())));
    const bool inOrder = random.nextBool();
    const QString a = TlsX::name(inOrder ? earlier : later);
    const QString b = TlsX::name(inOrder ? later : earlier);
    return choiceQuestion(TlsAskKind::whichFirst, {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}}, {a, b},
                          TlsX::name(earlier));
}

TlsQuestion purpose(SeededRandom &random)
{
    const Purpose &row = kPurposes.at(std::size_t(random.nextInt(kPurposes.size())));
    QStringList options;
    for (const char *key : row.keys)
        options.append(str(key));
    random.shuffle(options);
    return choiceQuestion(TlsAskKind::purpose, {{QStringLiteral("topic"), str(row.topic)}}, options, str(row.keys.front()));
}

TlsQuestion missing(SeededRandom &random)
{
    QList<TlsMsg> chain = kClassic;
    const TlsMsg removed = chain.takeAt(int(random.nextInt(5)) + 1);
    QList<TlsMsg> pool{M::serverKeyExchange, M::httpGet, M::dnsQuery, M::arpRequest};
    pool.append(chain);
    return choiceQuestion(TlsAskKind::missing, {{QStringLiteral("shown"), TlsExerciseGenerator::orderSummary(chain)}},
                          optionsFromPool(random, removed, pool), TlsX::name(removed));
}

TlsQuestion intruder(SeededRandom &random)
{
    QList<TlsMsg> handshake{M::clientHello, M::serverHello, M::certificate, M::clientKeyExchange};
    random.shuffle(handshake);
    constexpr std::array<TlsMsg, 3> kIntruders{M::httpGet, M::dnsQuery, M::arpRequest};
    const TlsMsg odd = kIntruders.at(std::size_t(random.nextInt(3)));
    QList<TlsMsg> options = handshake.mid(0, 3);
    options.append(odd);
    random.shuffle(options);
    return choiceQuestion(TlsAskKind::intruder, {}, namesOf(options), TlsX::name(odd));
}

} // namespace

QString TlsX::name(TlsMsg msg) { return str(kMsgNames.at(std::size_t(msg))); }
QString TlsX::name(TlsAskKind kind) { return str(kAskNames.at(std::size_t(kind))); }

std::optional<TlsMsg> TlsExerciseGenerator::msgByName(const QString &name)
{
    for (std::size_t i = 0; i < kMsgNames.size(); ++i) {
        if (name == QLatin1StringView(kMsgNames.at(i)))
            return TlsMsg(i);
    }
    return std::nullopt;
}

QString TlsExerciseGenerator::orderSummary(const QList<TlsMsg> &order)
{
    return namesOf(order).join(QStringLiteral(" → "));
}

QList<TlsMsg> TlsExerciseGenerator::sequenceOf(TlsAskKind kind)
{
    switch (kind) {
    case TlsAskKind::orderClassic: return kClassic;
    case TlsAskKind::orderShort:
        return {M::clientHello, M::serverHello, M::certificate, M::clientKeyExchange, M::clientCcsFinished,
                M::serverCcsFinished};
    case TlsAskKind::orderWithSke:
        return {M::clientHello,       M::serverHello,       M::certificate,       M::serverKeyExchange,
                M::serverHelloDone,   M::clientKeyExchange, M::clientCcsFinished, M::serverCcsFinished};
    case TlsAskKind::orderTls13: return {M::clientHello, M::serverHelloCertFinished, M::clientFinished13};
    default: return {};
    }
}

TlsQuestion TlsExerciseGenerator::generate(SeededRandom &random)
{
    const auto ask = TlsAskKind(random.nextInt(kAskNames.size()));
    switch (ask) {
    case TlsAskKind::orderClassic:
    case TlsAskKind::orderShort:
    case TlsAskKind::orderWithSke:
    case TlsAskKind::orderTls13: return orderQuestion(ask, random);
    case TlsAskKind::whoSends: return whoSends(random);
    case TlsAskKind::whatNext: return whatNext(random);
    case TlsAskKind::whichFirst: return whichFirst(random);
    case TlsAskKind::purpose: return purpose(random);
    case TlsAskKind::missing: return missing(random);
    case TlsAskKind::intruder: return intruder(random);
    }
    return orderQuestion(TlsAskKind::orderClassic, random);
}

TlsCheckResult TlsExerciseGenerator::check(const TlsQuestion &question, const std::optional<QString> &choiceId,
                                           const std::optional<QList<TlsMsg>> &order)
{
    TlsCheckResult r;
    r.expectedSummary = question.expectedSummary;
    if (question.mode == TlsUiMode::choice) {
        r.expectedChoice = question.correctChoiceId;
        r.ok = choiceId.value_or(QString()).trimmed() == question.correctChoiceId;
        r.correctParts = r.ok ? 1 : 0;
        r.totalParts = 1;
        return r;
    }
    const QList<TlsMsg> given = order.value_or(QList<TlsMsg>());
    const QList<TlsMsg> &right = question.correctOrder;
    r.expectedOrder = right;
    for (int i = 0; i < right.size(); ++i) {
        if (i < given.size() && given.at(i) == right.at(i))
            ++r.correctParts;
        else
            r.wrongPositions.insert(i);
    }
    r.totalParts = int(right.size());
    // A longer order with the right prefix is still wrong.
    r.ok = r.wrongPositions.isEmpty() && given.size() == right.size();
    return r;
}
