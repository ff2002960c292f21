/*
 * Plans an AP2 simulation for one of two tracks and turns it into a test record. generate() calls
 * plan(), builds tasks from the planned steps and adds the track's situation text and titles.
 * plan() describes the track's two composed steps as ComposerSpec values; composerOf turns each
 * into a function that draws the fixed parts and passes them to composeFromSlots. Planning and
 * task building share m_random, so the order of draws matters for a given seed, and the KindSet
 * handed through tracks used kinds.
 */
#include "modules/exam_sim/services/ap2_exam_generator.h"

#include <QDateTime>

using namespace ExamSim;
using Kind = InstructorGeneratedKind;

QString Ap2SimTrackX::titleDe(Ap2SimTrack track)
{
    return track == Ap2SimTrack::fisi ? QStringLiteral("AP2 FiSi – Prüfungssimulation")
                                      : QStringLiteral("AP2 AE – Prüfungssimulation");
}

// The result goes into the test record in the place where the AP1 generator puts its own
// simulation name.
QString Ap2SimTrackX::instructorName(Ap2SimTrack track)
{
    return track == Ap2SimTrack::fisi ? QStringLiteral("AP2-FiSi-Simulation") : QStringLiteral("AP2-AE-Simulation");
}

// Main source of the AE track's step 2 and second source of its step 1. It mixes picks chosen by
// PickType with generated kinds.
const QList<ModulePick> &Ap2ExamGenerator::aeProgrammingList()
{
    static const QList<ModulePick> list = {
        typedPick(PickType::aeProg, QStringLiteral("AE-Programmierung"), Effort::medium),
        typedPick(PickType::deskCheck, QStringLiteral("Schreibtischtest"), Effort::medium),
        typedPick(PickType::sql, QStringLiteral("SQL"), Effort::medium),
        generatedPick(Kind::logic, QStringLiteral("Logik"), Effort::medium),
        generatedPick(Kind::netzplan, QStringLiteral("Netzplan"), Effort::heavy),
        generatedPick(Kind::nutzwertanalyse, QStringLiteral("Nutzwertanalyse"), Effort::heavy),
    };
    return list;
}

// Opens step 1 of the AE track, so that step always starts with a diagram or data model; in step 2
// these picks only supplement the programming ones.
const QList<ModulePick> &Ap2ExamGenerator::aeModellingList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::umlClass, QStringLiteral("UML-Klasse"), Effort::diagram),
        generatedPick(Kind::umlUseCase, QStringLiteral("UML-Anwendungsfall"), Effort::diagram),
        generatedPick(Kind::umlSequence, QStringLiteral("UML-Sequenz"), Effort::diagram),
        generatedPick(Kind::umlActivity, QStringLiteral("UML-Aktivität"), Effort::diagram),
        generatedPick(Kind::umlState, QStringLiteral("UML-Zustand"), Effort::diagram),
        generatedPick(Kind::erDiagram, QStringLiteral("ER-Modell"), Effort::diagram),
        generatedPick(Kind::relModel, QStringLiteral("Relationenmodell"), Effort::diagram),
    };
    return list;
}

// Main source of the FiSi track's step 2 and second source of its step 1.
const QList<ModulePick> &Ap2ExamGenerator::fisiSystemsList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::raid, QStringLiteral("RAID"), Effort::heavy),
        generatedPick(Kind::parity, QStringLiteral("Parität / XOR"), Effort::medium),
        generatedPick(Kind::backup, QStringLiteral("Backup"), Effort::medium),
        generatedPick(Kind::chmod, QStringLiteral("chmod"), Effort::light),
        generatedPick(Kind::pcBuilder, QStringLiteral("PC-Arbeitsplatz"), Effort::heavy),
        typedPick(PickType::fisiProg, QStringLiteral("FiSi-Programmierung"), Effort::medium),
        typedPick(PickType::sql, QStringLiteral("SQL"), Effort::medium),
        typedPick(PickType::deskCheck, QStringLiteral("Schreibtischtest"), Effort::medium),
    };
    return list;
}

// Opens step 1 of the FiSi track and supplements step 2.
const QList<ModulePick> &Ap2ExamGenerator::fisiNetworkList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::subnettingV4, QStringLiteral("IPv4-Subnetting"), Effort::medium),
        generatedPick(Kind::subnettingV6, QStringLiteral("IPv6"), Effort::medium),
        generatedPick(Kind::vlan, QStringLiteral("VLAN"), Effort::medium),
        generatedPick(Kind::routing, QStringLiteral("Routing"), Effort::medium),
        generatedPick(Kind::firewall, QStringLiteral("Firewall"), Effort::heavy),
        generatedPick(Kind::dns, QStringLiteral("DNS"), Effort::medium),
        generatedPick(Kind::networkBuilder, QStringLiteral("Netzwerk aufbauen"), Effort::heavy),
        generatedPick(Kind::networkFault, QStringLiteral("Netzwerkfehler"), Effort::medium),
        generatedPick(Kind::topology, QStringLiteral("Topologie"), Effort::medium),
    };
    return list;
}

// Differs from the AP1 soft quiz in its label, which names WiSo in place of communication.
const ModulePick &Ap2ExamGenerator::softQuiz()
{
    static const ModulePick pick =
        typedPick(PickType::softQuiz, QStringLiteral("Wissen (QM / Recht / WiSo)"), Effort::quiz);
    return pick;
}

const QStringList &Ap2ExamGenerator::firms()
{
    static const QStringList list = {QStringLiteral("Novo-Sys-Tech OHG"), QStringLiteral("Innova DVTech 2000 OHG"),
                                     QStringLiteral("NordByte GmbH"),     QStringLiteral("RheinSoft KG"),
                                     QStringLiteral("Campus IT Services"), QStringLiteral("Identify OHG")};
    return list;
}

// Both texts state four action steps as fixed wording, so they have to follow if the plan's count
// changes.
QString Ap2ExamGenerator::situationText(Ap2SimTrack track, const QString &firm)
{
    if (track == Ap2SimTrack::fisi)
        return QStringLiteral("Sie sind Auszubildende/r Fachinformatiker/in Systemintegration bei der ") + firm
            + QStringLiteral(". Ein Kundenauftrag erfordert Konzeption, Administration und Netzwerkarbeit. Bearbeiten "
                             "Sie die folgenden 4 Handlungsschritte vollständig.");
    return QStringLiteral("Sie sind Auszubildende/r Fachinformatiker/in Anwendungsentwicklung bei der ") + firm
        + QStringLiteral(". Ein Kundenauftrag erfordert Softwareplanung und Algorithmen. Bearbeiten Sie die folgenden "
                         "4 Handlungsschritte vollständig.");
}

Ap2ExamGenerator::Ap2ExamGenerator() : m_random(SeededRandom::fromClock()) {}

Ap2ExamGenerator::Ap2ExamGenerator(SeededRandom random) : m_random(random) {}

// Works like the AP1 version in reserving quiz points before module parts, but draws the parts
// with pickAny instead of walking through a shuffled list. usedKinds is only passed on to pickAny
// and not touched here.
HsBlueprint Ap2ExamGenerator::composeFromSlots(SeededRandom &random, int total, const QList<ModulePick> &candidates,
                                               const QString &intro, const QList<ModulePick> &fixed, int number,
                                               const QStringList &quizCategories, const QString &title,
                                               KindSet &usedKinds)
{
    QList<ModulePick> parts = fixed;
    const ModulePick quiz = quizPick(quizCategories);
    const int base = sumOfMinimums(Exam::ap2, fixed);
    const int quizCount = quizSlots(total - base);
    // Each quiz slot is taken as 2 points. Fixed minimums of 8 and 3 slots give 14.
    int committed = base + 2 * quizCount;

    QList<ModulePick> modules;
    // The quizzes have to go before the draw, because the loop below takes whatever pickAny
    // returns as a module part.
    for (const ModulePick &c : candidates) {
        if (c.type != PickType::quiz && c.type != PickType::softQuiz)
            modules.append(c);
    }
    // The limit of 4 includes the fixed parts, so two fixed parts leave room for at most two more.
    // Since each round adds a part, the loop ends after three rounds at the latest when it starts
    // with one.
    while (committed + 4 <= total && parts.size() < 4) {
        const ModulePick pick = pickAny(random, modules, usedKinds);
        parts.append(pick);
        committed += effortMin(Exam::ap2, pick.effort);
        // Stops early once three parts leave 6 points or fewer. With a total of 25 and 14
        // committed, a third part of minimum 4 gives 18, which is below 19, so a fourth is drawn;
        // had it given 19, the loop would end here.
        if (parts.size() >= 3 && committed >= total - 6)
            break;
    }
    for (int i = 0; i < quizCount; ++i)
        parts.append(quiz);
    // The random number is drawn first and therefore in every case. Swapping the two conditions
    // would make the number of draws depend on the free points and change later results for the
    // same seed.
    if (random.nextDouble() < 0.35 && total - committed >= 2)
        parts.append(softQuiz());

    return composedStep(Exam::ap2, number, title, intro, parts, total);
}

namespace {

// Filled by position in plan(). Several neighbouring fields share a type, so a changed field order
// would still compile and mix up texts or pick lists.
struct ComposerSpec {
    QString title;
    QList<ModulePick> first;
    QList<ModulePick> second;
    QStringList quizCategories;
    QString heading;  // first intro line
    QString lead;     // before the firm
    QString after;    // after the firm
    int number;
};

// Wraps a spec as a Composer that can run later, once the firm and the step's total are known.
Composer composerOf(SeededRandom &r, const ComposerSpec &spec)
{
    // The spec is captured by value because plan() passes temporaries that are gone before the
    // composer runs. The random source is captured by reference so that its draws advance the
    // generator's own sequence; it must outlive the composer.
    return [&r, spec](const QString &firm, int total, KindSet &used) {
        QList<ModulePick> fixed = {pickAny(r, spec.first, used)};
        // From 24 points on, a second fixed part is certain, where the AP1 composers leave it to
        // chance. It may come from either list.
        if (total >= 24)
            fixed.append(pickAny(r, spec.first + spec.second, used));
        const QList<ModulePick> candidates = spec.first + spec.second + QList<ModulePick>{Ap2ExamGenerator::softQuiz()};
        return Ap2ExamGenerator::composeFromSlots(r, total, candidates,
                                                  spec.heading + QStringLiteral("\n\n") + spec.lead + firm + spec.after,
                                                  fixed, spec.number, spec.quizCategories, spec.title, used);
    };
}

} // namespace

// Within a track, both steps use the same two lists with their roles swapped: the first list
// supplies the opening part, the second widens the choice. As the steps overlap in this way, the
// shared usedKinds is what lets them avoid repeats.
Plan Ap2ExamGenerator::plan(Ap2SimTrack track, KindSet &usedKinds)
{
    const QString dot = QStringLiteral(".");
    QList<Composer> composers;
    if (track == Ap2SimTrack::ae) {
        composers = {
            composerOf(m_random, {QStringLiteral("Softwareprodukt planen"), aeModellingList(), aeProgrammingList(),
                                  {QStringLiteral("Programmierung"), QStringLiteral("Datenbank"),
                                   QStringLiteral("Projektmanagement"), QStringLiteral("Grundlagen")},
                                  QStringLiteral("Handlungsschritt 1 – Softwareplanung"),
                                  QStringLiteral("UML, ER/Rel-Modell und Anforderungsanalyse für "), dot, 1}),
            composerOf(m_random, {QStringLiteral("Algorithmen entwickeln & umsetzen"), aeProgrammingList(),
                                  aeModellingList(),
                                  {QStringLiteral("Programmierung"), QStringLiteral("Datenbank"),
                                   QStringLiteral("Mathematik"), QStringLiteral("Grundlagen")},
                                  QStringLiteral("Handlungsschritt 2 – Algorithmen"),
                                  QStringLiteral("Programmierung, Schreibtischtest, SQL und Logik für "), dot, 2}),
        };
    } else {
        // Taken for a track other than ae. The heading and the last field both carry the step
        // number and must agree.
        composers = {
            composerOf(m_random, {QStringLiteral("Netzwerke analysieren & entwickeln"), fisiNetworkList(),
                                  fisiSystemsList(),
                                  {QStringLiteral("Netzwerktechnik"), QStringLiteral("Firewall"),
                                   QStringLiteral("Betriebssysteme & Dienste"), QStringLiteral("Grundlagen")},
                                  QStringLiteral("Handlungsschritt 1 – Netzwerke"),
                                  QStringLiteral("Adressierung, VLANs, Routing, Firewall und Diagnose für "), dot, 1}),
            composerOf(m_random, {QStringLiteral("IT-Systeme konzipieren & administrieren"), fisiSystemsList(),
                                  fisiNetworkList(),
                                  {QStringLiteral("Betriebssysteme & Dienste"), QStringLiteral("Hardware"),
                                   QStringLiteral("Datenbank"), QStringLiteral("Netzwerktechnik"),
                                   QStringLiteral("Kryptographie")},
                                  QStringLiteral("Handlungsschritt 2 – IT-Systeme"),
                                  QStringLiteral("RAID, Backup, Rechte, SQL und FiSi-Programmierung bei "), dot, 2}),
        };
    }
    // The composers refer to m_random, so they are used up here and not kept beyond this call.
    return planExam(m_random, Exam::ap2, firms(), composers, false, usedKinds);
}

Ap2ExamBlueprint Ap2ExamGenerator::generate(Ap2SimTrack track)
{
    KindSet usedKinds;
    // Planning comes first because it chooses the firm that the situation and the tasks both need,
    // and because buildTasks continues the same random sequence.
    const Plan planned = plan(track, usedKinds);
    const QString situation = situationText(track, planned.firm);
    TaskBuild build;
    build.firm = planned.firm;
    build.exam = Exam::ap2;
    // The track is set only for AP2; the AP1 generator leaves this field at its default.
    build.track = track;
    build.random = &m_random;
    const QList<InstructorTaskRef> tasks = buildTasks(build, planned.steps);
    // The track name in the id keeps the ids of the two tracks apart even when both are made in
    // the same millisecond.
    const QString id = QStringLiteral("ap2_") + ap2SimTrackName(track) + QStringLiteral("_sim_")
        + QString::number(QDateTime::currentMSecsSinceEpoch());
    return {situation, simulationRecord(id, Ap2SimTrackX::instructorName(track), Ap2SimTrackX::titleDe(track), tasks,
                                        situation)};
}
