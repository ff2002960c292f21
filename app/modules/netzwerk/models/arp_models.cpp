/*
 * Builds ARP exercises from a seeded random source and marks the answers. generate() draws a
 * scenario and its addresses and stores the solution steps in the question; shuffled() turns those
 * steps into the order to be sorted, and check() compares an answer with the same question. Typed
 * addresses are normalized first, so spacing, separators and letter case in a MAC do not decide
 * the result.
 */
#include "modules/netzwerk/models/arp_models.h"

#include <array>

namespace {

// Indexed by the enum value in both directions, so the entries must stay in the declared order of
// ArpStep.
constexpr std::array<const char *, 12> kStepNames = {
    "sameNet", "otherNet", "arpReqDest", "switchFlood", "arpReplyDest", "frameDest",
    "arpReqGw", "arpReplyGw", "frameGw", "routerArpReq", "routerArpReply", "routerFrame"};

// Keeps the low byte and pads to two digits: 10 gives "0A", 300 gives "2C".
QString hex2(int value) { return QString::number(value & 0xFF, 16).toUpper().rightJustified(2, u'0'); }

} // namespace

QString ArpStepX::name(ArpStep step) { return QString::fromLatin1(kStepNames[size_t(step)]); }

// The match is exact, including case; an unknown name gives nullopt.
std::optional<ArpStep> ArpStepX::fromName(const QString &name)
{
    for (size_t i = 0; i < kStepNames.size(); ++i) {
        if (name == QLatin1StringView(kStepNames[i]))
            return ArpStep(i);
    }
    return std::nullopt;
}

QString ArpExerciseGenerator::mac(int x, int y, int z)
{
    return QStringLiteral("00:1A:2B:") + hex2(x) + u':' + hex2(y) + u':' + hex2(z);
}

ArpQuestion ArpExerciseGenerator::generate(SeededRandom &random)
{
    const bool viaRouter = random.nextBool();
    const int a = int(random.nextInt(20)) + 10;
    const int h1 = int(random.nextInt(40)) + 10;
    const int h2 = int(random.nextInt(40)) + 50;
    const int b = a + 10;
    const QString na = QStringLiteral("192.168.") + QString::number(a);
    const QString nb = QStringLiteral("192.168.") + QString::number(b);

    ArpQuestion q;
    q.scenario = viaRouter ? ArpScenario::viaRouter : ArpScenario::sameLan;
    q.fromName = QStringLiteral("PC1");
    q.toName = QStringLiteral("PC2");
    q.viaName = viaRouter ? QStringLiteral("Router") : QStringLiteral("Switch");
    q.fromIp = na + u'.' + QString::number(h1);
    q.toIp = (viaRouter ? nb : na) + u'.' + QString::number(h2);
    q.toMac = viaRouter ? mac(b, h2, 20) : mac(a, h2, 20);
    q.gatewayIp = na + QStringLiteral(".1");
    q.gatewayMac = mac(0, a, 1);
    const QString pc1Mac = mac(a, h1, 10);
    if (viaRouter) {
        q.devices = {
            {QStringLiteral("PC1"), q.fromIp, pc1Mac, na + QStringLiteral(".0/24, GW ") + na + QStringLiteral(".1")},
            {QStringLiteral("Router LAN A"), na + QStringLiteral(".1"), q.gatewayMac, na + QStringLiteral(".0/24")},
            {QStringLiteral("Router LAN B"), nb + QStringLiteral(".1"), mac(0, b, 2), nb + QStringLiteral(".0/24")},
            {QStringLiteral("PC2"), q.toIp, q.toMac, nb + QStringLiteral(".0/24, GW ") + nb + QStringLiteral(".1")},
        };
        q.expectedSteps = {ArpStep::otherNet, ArpStep::arpReqGw, ArpStep::arpReplyGw, ArpStep::frameGw,
                           ArpStep::routerArpReq, ArpStep::routerArpReply, ArpStep::routerFrame};
    } else {
        q.devices = {
            {QStringLiteral("PC1"), q.fromIp, pc1Mac, na + QStringLiteral(".0/24")},
            {QStringLiteral("Switch"), QString(QChar(0x2014)), mac(255, a, 1), QStringLiteral("L2")},
            {QStringLiteral("PC2"), q.toIp, q.toMac, na + QStringLiteral(".0/24")},
        };
        q.expectedSteps = {ArpStep::sameNet, ArpStep::arpReqDest, ArpStep::switchFlood, ArpStep::arpReplyDest,
                           ArpStep::frameDest};
    }
    return q;
}

QList<ArpStep> ArpExerciseGenerator::shuffled(const ArpQuestion &question, SeededRandom &random)
{
    QList<ArpStep> order = question.expectedSteps;
    random.shuffle(order);
    // A shuffle may return the solution itself. The steps are all different, so swapping the first
    // two is enough to break it.
    if (order.size() >= 2 && order == question.expectedSteps)
        order.swapItemsAt(0, 1);
    return order;
}

QString ArpExerciseGenerator::normalizeIp(const QString &text) { return text.trimmed().remove(u' '); }

std::optional<QString> ArpExerciseGenerator::normalizeMac(const QString &text)
{
    QString digits;
    for (QChar c : text.trimmed().toLower()) {
        // Every other character is dropped, so "00-1a-2b-0f-0c-0a" and "001A.2B0F.0C0A" both
        // become "00:1A:2B:0F:0C:0A", the form mac() produces.
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))
            digits.append(c);
    }
    if (digits.size() != 12)
        return std::nullopt;
    QStringList pairs;
    for (int i = 0; i < 12; i += 2)
        pairs.append(digits.mid(i, 2));
    return pairs.join(u':').toUpper();
}

ArpCheckResult ArpExerciseGenerator::check(const QString &ipText, const QString &macText, const QList<ArpStep> &order,
                                           const ArpQuestion &question)
{
    ArpCheckResult r;
    const int n = int(question.expectedSteps.size());
    for (int i = 0; i < n; ++i) {
        // Steps count by position, and a missing one is wrong.
        if (i >= order.size() || order.at(i) != question.expectedSteps.at(i))
            r.wrongSteps.insert(i);
    }
    // A wrong length marks every step: six steps for a solution of five score none, even if the
    // first five match.
    if (order.size() != n) {
        for (int i = 0; i < n; ++i)
            r.wrongSteps.insert(i);
    }
    r.stepsOk = r.wrongSteps.isEmpty();
    // Compared as text, so an octet typed with a leading zero does not match.
    r.ipOk = normalizeIp(ipText) == question.arpEntryIp();
    const std::optional<QString> mac = normalizeMac(macText);
    r.macOk = mac && *mac == question.arpEntryMac();
    r.expectedIp = question.arpEntryIp();
    r.expectedMac = question.arpEntryMac();
    r.totalSteps = n;
    return r;
}
