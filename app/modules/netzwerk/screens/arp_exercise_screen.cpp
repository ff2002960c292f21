/*
 * Runs an exercise in which the learner orders the steps of an ARP exchange and fills in one IP
 * and MAC pair. generateTask draws a question and a shuffled order, and the learner then changes
 * m_order and the two text controllers. checkAnswer grades these three inputs and stores the
 * detailed result in the verdict. The mark and step getters read it back through checked(), so
 * they stay neutral until a result exists. answerState and restoreAnswer carry the same inputs to
 * and from a saved answer.
 */
#include "arp_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

namespace {

// Read anew on each call, so texts built after a language change come out in the new language.
QString lang() { return AppL10n::instance()->language(); }

// Gives three states from two inputs: an empty string without a result, whatever `ok` says, else
// "ok" or "wrong". Callers can therefore pass false for `ok` while nothing has been checked.
QString markOf(const ArpCheckResult *r, bool ok)
{
    if (!r)
        return {};
    return ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

} // namespace

// The properties notify through taskChanged, yet marks, drag state and expected line depend on the
// base class's state. Forwarding its changed signal makes bindings read them again after a check.
// The language signal is forwarded too, because task and step texts are built in the getters and
// not stored.
ArpExerciseScreenModel::ArpExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("arp"), ExerciseScoreKind::arp}, parent), m_ip(new TextController(this)),
      m_mac(new TextController(this))
{
    connect(this, &ExerciseScreenModel::changed, this, &ArpExerciseScreenModel::taskChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &ArpExerciseScreenModel::taskChanged);
}

QString ArpExerciseScreenModel::task() const
{
    const QString via = m_question.viaName;
    return LocalizedText{"PC1 sendet an PC2. Dazwischen: " + via +
                             ". Ordne die Schritte und vervollständige den ARP-Eintrag von PC1.",
                         "PC1 sends to PC2. In between: " + via + ". Order the steps and complete the ARP entry of PC1.",
                         "PC1 envía a PC2. En medio: " + via + ". Ordena los pasos y completa la entrada ARP de PC1."}
        .in(lang());
}

QVariantList ArpExerciseScreenModel::devices() const
{
    QVariantList out;
    for (const ArpDeviceRow &row : m_question.devices)
        out.append(QVariantMap{{QStringLiteral("name"), row.name},
                               {QStringLiteral("ip"), row.ip},
                               {QStringLiteral("mac"), row.mac},
                               {QStringLiteral("note"), row.note}});
    return out;
}

// Builds the sentence from the current question, so one step reads differently from task to task.
// The three lambdas hold the sentence forms that several steps share and differ only in sender and
// addresses. For example, arpReqDest and arpReqGw are both requests from PC1, one asking for toIp
// and the other for gatewayIp.
QString ArpExerciseScreenModel::stepText(ArpStep step) const
{
    const ArpQuestion &q = m_question;
    const QString l = lang();
    const auto request = [&](const QString &s, const QString &x) {
        return LocalizedText{s + ": ARP-Request (Broadcast) „Wer hat " + x + "?“",
                             s + ": ARP request (broadcast) “Who has " + x + "?”",
                             s + ": ARP request (broadcast) “¿Quién tiene " + x + "?”"}
            .in(l);
    };
    const auto reply = [&](const QString &s, const QString &x, const QString &m) {
        return LocalizedText{s + ": ARP-Reply (Unicast) „" + x + " ist bei " + m + "“.",
                             s + ": ARP reply (unicast) “" + x + " is at " + m + "”.",
                             s + ": ARP reply (unicast) “" + x + " está en " + m + "”."}
            .in(l);
    };
    // The IP destination is toIp in every frame, while the MAC changes with the hop: frameGw names
    // the gateway's MAC, routerFrame the MAC of PC2. This contrast is what the exercise teaches.
    const auto frame = [&](const QString &s, const QString &m) {
        return LocalizedText{s + ": Ethernet-Frame an MAC " + m + ", IP-Ziel " + q.toIp + ".",
                             s + ": Ethernet frame to MAC " + m + ", IP destination " + q.toIp + ".",
                             s + ": trama Ethernet a MAC " + m + ", destino IP " + q.toIp + "."}
            .in(l);
    };
    const QString pc1 = QStringLiteral("PC1");
    const QString pc2 = QStringLiteral("PC2");
    switch (step) {
    case ArpStep::sameNet:
        return LocalizedText{"PC1: Ziel " + q.toIp + " liegt im eigenen Netz.",
                             "PC1: destination " + q.toIp + " is on the local network.",
                             "PC1: el destino " + q.toIp + " está en la red local."}
            .in(l);
    case ArpStep::otherNet:
        return LocalizedText{"PC1: Ziel " + q.toIp + " nicht im eigenen Netz → Gateway " + q.gatewayIp + ".",
                             "PC1: destination " + q.toIp + " is not local → gateway " + q.gatewayIp + ".",
                             "PC1: el destino " + q.toIp + " no es local → puerta " + q.gatewayIp + "."}
            .in(l);
    case ArpStep::arpReqDest:
        return request(pc1, q.toIp);
    case ArpStep::switchFlood:
        return LocalizedText{q.viaName + ": Request als Broadcast weiterleiten.",
                             q.viaName + ": flood the request as broadcast.",
                             q.viaName + ": reenvía el request como broadcast."}
            .in(l);
    // Both steps give the same sentence, since PC2 answers with its own IP and MAC whether PC1 or
    // the router asked.
    case ArpStep::arpReplyDest:
    case ArpStep::routerArpReply:
        return reply(pc2, q.toIp, q.toMac);
    case ArpStep::frameDest:
        return frame(pc1, q.toMac);
    case ArpStep::arpReqGw:
        return request(pc1, q.gatewayIp);
    case ArpStep::arpReplyGw:
        return reply(q.viaName, q.gatewayIp, q.gatewayMac);
    case ArpStep::frameGw:
        return frame(pc1, q.gatewayMac);
    case ArpStep::routerArpReq:
        return request(q.viaName, q.toIp);
    case ArpStep::routerFrame:
        return frame(q.viaName, q.toMac);
    }
    // Reached only for a value outside the listed steps. The switch has no default, so compilers
    // can warn when a new step lacks a sentence.
    return {};
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. The pointer
// leads into the stored result, so fetch it again for each use and don't keep it beyond the life
// of that result.
const ArpCheckResult *ArpExerciseScreenModel::checked() const
{
    return result() ? std::any_cast<ArpCheckResult>(&result()->detail) : nullptr;
}

// Matches wrongSteps by position in m_order, not by step. If it holds 1 and 2, rows 1 and 2 are
// marked wrong and row 0 gets neither flag. The ok flag is set on all rows together, and only when
// the whole order is right.
QVariantList ArpExerciseScreenModel::steps() const
{
    const ArpCheckResult *r = checked();
    QVariantList out;
    for (int i = 0; i < m_order.size(); ++i) {
        const ArpStep step = m_order.at(i);
        out.append(QVariantMap{{QStringLiteral("key"), ArpStepX::name(step)},
                               {QStringLiteral("text"), stepText(step)},
                               {QStringLiteral("wrong"), r && !r->stepsOk && r->wrongSteps.contains(i)},
                               {QStringLiteral("ok"), r && r->stepsOk}});
    }
    return out;
}

QString ArpExerciseScreenModel::ipMark() const { return markOf(checked(), checked() && checked()->ipOk); }
QString ArpExerciseScreenModel::macMark() const { return markOf(checked(), checked() && checked()->macOk); }

// Stays empty until there is a result, the solution is shown and the answer was not fully correct.
QString ArpExerciseScreenModel::expectedLine() const
{
    const ArpCheckResult *r = checked();
    if (!r || !solutionShown() || r->allCorrect())
        return {};
    return LocalizedText{"Erwartet: ", "Expected: ", "Esperado: "}.in(lang()) + r->expectedIp + QStringLiteral("  →  ") +
           r->expectedMac;
}

void ArpExerciseScreenModel::moveStep(int from, int to)
{
    // The indexes come from QML and QList::move needs both in range. Dropping a step on its own
    // place is no edit. With steps A, B, C, D, a move from 0 to 2 gives B, C, A, D.
    if (!dragEnabled() || from < 0 || to < 0 || from >= m_order.size() || to >= m_order.size() || from == to)
        return;
    m_order.move(from, to);
    Q_EMIT taskChanged();
    inputsEdited();
}

// The order of the two draws matters: both take numbers from the same generator, so swapping them
// would give another task for the same seed. The shuffle also needs the question to be set
// already.
void ArpExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = ArpExerciseGenerator::generate(random);
    m_order = ArpExerciseGenerator::shuffled(m_question, random);
    m_ip->clear();
    m_mac->clear();
    Q_EMIT taskChanged();
}

// Grades the order and both fields in one pass. The `given` text is written in German whatever the
// display language, while the message follows the language.
ExerciseVerdict ArpExerciseScreenModel::checkAnswer() const
{
    const ArpCheckResult r = ArpExerciseGenerator::check(m_ip->text(), m_mac->text(), m_order, m_question);
    ExerciseVerdict v;
    v.ok = r.allCorrect();
    v.message = v.ok ? correctVerdict()
                     : LocalizedText{"Noch nicht – Reihenfolge oder nächster Hop (Gateway vs. Ziel).",
                                     "Not yet – order or next hop (gateway vs destination).",
                                     "Aún no – orden o siguiente salto (puerta vs destino)."}
                           .in(lang());
    QStringList names;
    for (ArpStep s : m_order)
        names.append(ArpStepX::name(s));
    v.given = QStringLiteral("Reihenfolge: ") + names.join(QStringLiteral(" → ")) + QStringLiteral("; IP=") +
              m_ip->text().trimmed() + QStringLiteral("; MAC=") + m_mac->text().trimmed();
    v.correctParts = r.correctParts();
    // Each step counts as one part and the IP and MAC fields add two, so a task with six steps has
    // eight parts.
    v.totalParts = r.totalSteps + 2;
    // Must hold an ArpCheckResult by value. With another type the cast in checked() would yield
    // null and all marks would vanish.
    v.detail = r;
    return v;
}

// Steps are stored by name and not by number, so a saved order doesn't depend on the enum's
// numeric values. restoreAnswer reads the same three keys.
nlohmann::ordered_json ArpExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json order = nlohmann::ordered_json::array();
    for (ArpStep s : m_order)
        order.push_back(ArpStepX::name(s).toStdString());
    return {{"order", order}, {"ip", m_ip->text().trimmed().toStdString()}, {"mac", m_mac->text().trimmed().toStdString()}};
}

void ArpExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    // A stored order that is not a list restores no order.
    QList<ArpStep> restored;
    for (const QVariant &entry : state.value(QStringLiteral("order")).toList()) {
        if (entry.isNull())
            continue;
        QString name = entry.toString();
        // Accepts names with the enum prefix as well: "ArpStep.frameGw" loses its first 8
        // characters and becomes "frameGw". Names that fromName doesn't know are skipped.
        if (const qsizetype at = name.indexOf(QStringLiteral("ArpStep.")); at >= 0)
            name.remove(at, 8);
        if (const std::optional<ArpStep> step = ArpStepX::fromName(name))
            restored.append(*step);
    }
    // With no usable step the shuffled order stays, so the learner still has steps to move.
    if (!restored.isEmpty())
        m_order = restored;
    m_ip->setText(state.value(QStringLiteral("ip")).toString());
    m_mac->setText(state.value(QStringLiteral("mac")).toString());
    Q_EMIT taskChanged();
}

// Writes the model answer into the same inputs the learner edits, so the getters need no separate
// path for it. It emits only taskChanged and doesn't report an edit through inputsEdited.
QString ArpExerciseScreenModel::applySolution()
{
    m_order = m_question.expectedSteps;
    m_ip->setText(m_question.arpEntryIp());
    m_mac->setText(m_question.arpEntryMac());
    Q_EMIT taskChanged();
    return {};
}
