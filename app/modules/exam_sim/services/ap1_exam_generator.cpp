/*
 * Plans an AP1 simulation and turns it into a test record. generate() has plan() settle the firm
 * and the steps, builds the tasks from these steps and wraps them with the situation text. plan()
 * hands planExam four composers, which draw opening parts from the constant pick lists and leave
 * the remaining points to composeFromSlots. The draws come from the one m_random, so their order
 * decides the result for a given seed, and a KindSet passed along records the kinds already taken.
 */
#include "modules/exam_sim/services/ap1_exam_generator.h"

#include <QDateTime>

#include <algorithm>

using namespace ExamSim;
using Kind = InstructorGeneratedKind;

const QList<Ap1Complex> &Ap1ComplexX::all()
{
    // The order repeats the enum by hand. number() counts from the enumerator and not from this
    // list, so a complex moved in only one of the two places would get a number that differs from
    // its position here.
    static const QList<Ap1Complex> list = {Ap1Complex::projekt,   Ap1Complex::kundeBeschaffung, Ap1Complex::itSysteme,
                                           Ap1Complex::loesungenProg, Ap1Complex::qualitaet, Ap1Complex::sicherheit,
                                           Ap1Complex::leistung};
    return list;
}

QString Ap1ComplexX::title(Ap1Complex complex)
{
    // Without a default case, compilers that check switches over enums can warn when a new complex
    // has no title.
    switch (complex) {
    case Ap1Complex::projekt: return QStringLiteral("Projektmanagement & Arbeitsorganisation");
    case Ap1Complex::kundeBeschaffung: return QStringLiteral("Kundenberatung & Beschaffung");
    case Ap1Complex::itSysteme: return QStringLiteral("IT-Systeme, Hardware & Wirtschaftlichkeit");
    case Ap1Complex::loesungenProg: return QStringLiteral("IT-Lösungen & Programmierung");
    case Ap1Complex::qualitaet: return QStringLiteral("Qualitätsmanagement");
    case Ap1Complex::sicherheit: return QStringLiteral("IT-Sicherheit & Datenschutz");
    case Ap1Complex::leistung: return QStringLiteral("Leistungserbringung & Auftragsabschluss");
    }
    // Reached only for a value outside the enumerators; the result is then an empty string.
    return {};
}

// Relies on the enumerators starting at 0 without gaps: projekt is 0 and gives 1, leistung is 6
// and gives 7.
int Ap1ComplexX::number(Ap1Complex complex) { return int(complex) + 1; }

// Feeds steps 1 and 4. The list is built on the first call and lives until the program ends, so
// the reference stays valid; the other lists here work the same way. The effort of a pick decides,
// through effortMin, how many points a step must have free for it.
const QList<ModulePick> &Ap1ExamGenerator::projectList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::netzplan, QStringLiteral("Netzplan"), Effort::heavy),
        generatedPick(Kind::gantt, QStringLiteral("Gantt"), Effort::heavy),
        generatedPick(Kind::nutzwertanalyse, QStringLiteral("Nutzwertanalyse"), Effort::heavy),
        generatedPick(Kind::handelsKalkulation, QStringLiteral("Handelskalkulation"), Effort::medium),
        generatedPick(Kind::deckungsbeitrag, QStringLiteral("Deckungsbeitrag"), Effort::medium),
        generatedPick(Kind::abschreibung, QStringLiteral("Abschreibung"), Effort::medium),
    };
    return list;
}

// The picks here are all Effort::diagram, so composeFromSlots adds them as further parts only with
// 2 points to spare above their minimum.
const QList<ModulePick> &Ap1ExamGenerator::modellingList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::umlUseCase, QStringLiteral("UML-Anwendungsfall"), Effort::diagram),
        generatedPick(Kind::umlActivity, QStringLiteral("UML-Aktivitätsdiagramm"), Effort::diagram),
        generatedPick(Kind::umlClass, QStringLiteral("UML-Klassendiagramm"), Effort::diagram),
        generatedPick(Kind::erDiagram, QStringLiteral("ER-Modell"), Effort::diagram),
    };
    return list;
}

// Feeds step 2, both its opening and its later parts, and step 4 through allExtras(), so a new
// entry becomes a candidate in both.
const QList<ModulePick> &Ap1ExamGenerator::networkList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::subnettingV4, QStringLiteral("IPv4-Subnetting"), Effort::medium),
        generatedPick(Kind::subnettingV6, QStringLiteral("IPv6-Grundlagen"), Effort::medium),
        generatedPick(Kind::firewall, QStringLiteral("Firewall / ACL"), Effort::heavy),
        generatedPick(Kind::vlan, QStringLiteral("VLAN"), Effort::medium),
        generatedPick(Kind::dns, QStringLiteral("DNS"), Effort::medium),
        generatedPick(Kind::arp, QStringLiteral("ARP"), Effort::medium),
        generatedPick(Kind::eui64, QStringLiteral("EUI-64"), Effort::light),
        generatedPick(Kind::routing, QStringLiteral("Routing"), Effort::medium),
        generatedPick(Kind::networkBuilder, QStringLiteral("Netzwerk aufbauen"), Effort::heavy),
        generatedPick(Kind::topology, QStringLiteral("Topologie"), Effort::medium),
        generatedPick(Kind::networkFault, QStringLiteral("Netzwerkfehler"), Effort::medium),
    };
    return list;
}

const QList<ModulePick> &Ap1ExamGenerator::systemsList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::backup, QStringLiteral("Backup"), Effort::medium),
        generatedPick(Kind::pcBuilder, QStringLiteral("PC-Arbeitsplatz"), Effort::heavy),
        generatedPick(Kind::chmod, QStringLiteral("Rechte / chmod"), Effort::light),
        generatedPick(Kind::cryptoCaesar, QStringLiteral("Caesar-Chiffre"), Effort::light),
        generatedPick(Kind::cryptoXor, QStringLiteral("XOR-Verschlüsselung"), Effort::light),
        generatedPick(Kind::cryptoTlsOrder, QStringLiteral("TLS-Handshake"), Effort::medium),
    };
    return list;
}

// Fills up steps 1 to 3 but cannot open steps 1 and 2; only logic and number systems may open step
// 3. Step 4 may open with any of these.
const QList<ModulePick> &Ap1ExamGenerator::calculationList()
{
    static const QList<ModulePick> list = {
        generatedPick(Kind::numberSystems, QStringLiteral("Zahlensysteme"), Effort::light),
        generatedPick(Kind::imageSize, QStringLiteral("Bildgröße berechnen"), Effort::light),
        generatedPick(Kind::downloadTime, QStringLiteral("Übertragungszeit"), Effort::light),
        generatedPick(Kind::logic, QStringLiteral("Logik"), Effort::medium),
        generatedPick(Kind::venn, QStringLiteral("Venn-Diagramm"), Effort::light),
    };
    return list;
}

// These picks are told apart by PickType and not by an InstructorGeneratedKind.
const QList<ModulePick> &Ap1ExamGenerator::programmingList()
{
    static const QList<ModulePick> list = {
        typedPick(PickType::fisiProg, QStringLiteral("FiSi-Programmieraufgabe"), Effort::medium),
        typedPick(PickType::deskCheck, QStringLiteral("Schreibtischtest"), Effort::medium),
    };
    return list;
}

const ModulePick &Ap1ExamGenerator::softQuiz()
{
    static const ModulePick pick =
        typedPick(PickType::softQuiz, QStringLiteral("Wissen (QM / Recht / Kommunikation)"), Effort::quiz);
    return pick;
}

// Holds the same names as the AP2 generator's list in another order, so an index into one does not
// fit the other.
const QStringList &Ap1ExamGenerator::firms()
{
    static const QStringList list = {QStringLiteral("Novo-Sys-Tech OHG"), QStringLiteral("Innova DVTech 2000 OHG"),
                                     QStringLiteral("Identify OHG"),      QStringLiteral("NordByte GmbH"),
                                     QStringLiteral("Campus IT Services"), QStringLiteral("RheinSoft KG")};
    return list;
}

// The number of action steps is part of the fixed text and has to follow if plan() ever yields
// another count.
QString Ap1ExamGenerator::situationText(const QString &firm)
{
    return QStringLiteral("Sie sind Auszubildende/r bei der ") + firm
        + QStringLiteral(". Ein Kunde beauftragt Sie mit dem Einrichten IT-gestützter Arbeitsplätze. Die folgenden 4 "
                         "Handlungsschritte beziehen sich auf diese Ausgangssituation. Bearbeiten Sie alle "
                         "Teilaufgaben vollständig.");
}

Ap1ExamGenerator::Ap1ExamGenerator() : m_random(SeededRandom::fromClock()) {}

Ap1ExamGenerator::Ap1ExamGenerator(SeededRandom random) : m_random(random) {}

namespace {

// Joins the lists in the given order and keeps duplicates. The order counts: shuffling a
// differently ordered list with the same seed gives another result.
QList<ModulePick> concat(std::initializer_list<QList<ModulePick>> lists)
{
    QList<ModulePick> all;
    for (const QList<ModulePick> &l : lists)
        all += l;
    return all;
}

// Needed for the opening part of step 4, whose source list also holds the soft quiz.
QList<ModulePick> withoutQuizzes(const QList<ModulePick> &list)
{
    QList<ModulePick> out;
    for (const ModulePick &p : list) {
        if (p.type != PickType::quiz && p.type != PickType::softQuiz)
            out.append(p);
    }
    return out;
}

QList<ModulePick> allExtras()
{
    using G = Ap1ExamGenerator;
    return concat({G::projectList(), G::modellingList(), G::networkList(), G::systemsList(), G::calculationList(),
                   G::programmingList(), {G::softQuiz()}});
}

} // namespace

// Reserves points for the fixed parts, soft quizzes and quiz slots first, then fits module parts
// into the rest. The kinds of the fixed parts are not added to usedKinds here, so they must
// already be in the set if the loop is not to pick them again.
HsBlueprint Ap1ExamGenerator::composeFromSlots(SeededRandom &random, int total, const QList<ModulePick> &candidates,
                                               const QString &intro, const QList<ModulePick> &fixed, int number,
                                               const QStringList &quizCategories, int softQuizzes,
                                               const QString &title, KindSet &usedKinds)
{
    QList<ModulePick> parts = fixed;
    const ModulePick quiz = quizPick(quizCategories);
    const int base = sumOfMinimums(Exam::ap1, fixed);
    // A request for 3 soft quizzes counts as 2, a negative one as 0.
    const int soft = std::clamp(softQuizzes, 0, 2);
    // Each soft quiz is taken as 2 points. With a total of 25, fixed minimums of 8 and one soft
    // quiz, quizSlots sees 15.
    const int quizCount = quizSlots(total - base - 2 * soft);
    // A total of 23 allows 2 further parts, 24 to 27 allow 3, and 28 or more allow 4.
    const int maxFurther = total < 24 ? 2 : total <= 27 ? 3 : 4;

    // Shuffling works in place, so it needs a copy of the constant candidates.
    QList<ModulePick> shuffled = candidates;
    random.shuffle(shuffled);
    // Continuing the example, 3 quiz slots give 2 + 8 + 6 = 16 committed points and leave 9 for
    // module parts.
    int committed = 2 * soft + base + 2 * quizCount;
    int further = 0;
    for (const ModulePick &c : shuffled) {
        if (further >= maxFurther)
            break;
        // Callers may list the soft quiz among the candidates. Quizzes already have their points
        // reserved above, so they must not also use up a module slot.
        if (c.type == PickType::quiz || c.type == PickType::softQuiz)
            continue;
        // Only picks with a kind are checked for repeats; one without a kind can come up again in
        // a later step.
        if (c.kind && usedKinds.contains(*c.kind))
            continue;
        const int m = effortMin(Exam::ap1, c.effort);
        // Skips instead of stopping, because a cheaper candidate further on may still fit.
        if (committed + m > total)
            continue;
        // A costly part needs room to breathe above its minimum.
        if ((c.effort == Effort::heavy || c.effort == Effort::diagram) && total - committed < m + 2)
            continue;
        parts.append(c);
        // Recorded in the caller's set, so that steps composed later with the same set avoid this
        // kind.
        if (c.kind)
            usedKinds.insert(*c.kind);
        committed += m;
        ++further;
    }
    // Quizzes are appended after the module parts, which puts the practical work first in the
    // step.
    for (int i = 0; i < soft; ++i)
        parts.append(softQuiz());
    for (int i = 0; i < quizCount; ++i)
        parts.append(quiz);
    // Works from the real minimums of the parts, not from committed. If at least 3 points are
    // still free, there is a 45% chance of one more quiz, and a coin flip picks its sort. The
    // draws happen only when this condition holds, so later draws shift with it.
    if (total - sumOfMinimums(Exam::ap1, parts) >= 3 && parts.size() < 8) {
        if (random.nextDouble() < 0.45)
            parts.append(random.nextBool() ? softQuiz() : quiz);
    }

    return composedStep(Exam::ap1, number, title, intro, parts, total);
}

Plan Ap1ExamGenerator::plan(KindSet &usedKinds)
{
    SeededRandom &r = m_random;
    const QString twoBreaks = QStringLiteral("\n\n");

    // Each composer repeats its step number in the intro text and as an argument, so the two must
    // change together. They hold r by reference, which is fine because they are used only while
    // plan() runs.
    const Composer projektKunde = [&r, twoBreaks](const QString &firm, int total, KindSet &used) {
        QList<ModulePick> firstFrom;
        // The class diagram may not open step 1, though the second draw and the candidates below
        // can still bring it in.
        for (const ModulePick &p : concat({projectList(), modellingList()})) {
            if (p.kind != Kind::umlClass)
                firstFrom.append(p);
        }
        QList<ModulePick> fixed = {pickAny(r, firstFrom, used)};
        // The chance is drawn only when the total is at least 24. A smaller step uses up no random
        // number here.
        if (total >= 24 && r.nextDouble() < 0.55)
            fixed.append(pickAny(r, concat({projectList(), modellingList(), {softQuiz()}}), used));
        return composeFromSlots(
            r, total, concat({projectList(), modellingList(), calculationList(), {softQuiz()}}),
            QStringLiteral("Handlungsschritt 1 – Projekt, Beschaffung & Organisation") + twoBreaks + firm
                + QStringLiteral(" plant den Auftrag: Projektmanagement, Wirtschaftlichkeit, Nutzwert/Beschaffung und "
                                 "zugehörige Wissensfragen (QM, Verträge, Kommunikation)."),
            fixed, 1,
            {QStringLiteral("Projektmanagement"), QStringLiteral("BWL"), QStringLiteral("Grundlagen"),
             QStringLiteral("Abkürzung"), QStringLiteral("Hardware")},
            1, QStringLiteral("Projekt, Beschaffung & Organisation"), used);
    };
    const Composer itSicherheit = [&r, twoBreaks](const QString &, int total, KindSet &used) {
        // Calculation picks are left out of the opening draw, so the step starts with a network or
        // systems part.
        QList<ModulePick> fixed = {pickAny(r, concat({networkList(), systemsList()}), used)};
        if (total >= 24 && r.nextDouble() < 0.6)
            fixed.append(pickAny(r, concat({networkList(), systemsList(), calculationList()}), used));
        return composeFromSlots(
            r, total, concat({networkList(), systemsList(), calculationList(), {softQuiz()}}),
            QStringLiteral("Handlungsschritt 2 – IT-Systeme, Netzwerk & Sicherheit") + twoBreaks
                + QStringLiteral("Adressierung, Absicherung, Backup, Arbeitsplatztechnik und Diagnose für den "
                                 "Kundenauftrag."),
            fixed, 2,
            {QStringLiteral("Netzwerktechnik"), QStringLiteral("Firewall"), QStringLiteral("Betriebssysteme & Dienste"),
             QStringLiteral("Hardware"), QStringLiteral("Grundlagen"), QStringLiteral("Kryptographie")},
            0, QStringLiteral("IT-Systeme, Netzwerk & Sicherheit"), used);
    };
    const Composer progModell = [&r, twoBreaks](const QString &, int total, KindSet &used) {
        QList<ModulePick> firstFrom = concat({modellingList(), programmingList()});
        // Of the calculation picks, only these two count as a fitting start for a modelling and
        // programming step.
        for (const ModulePick &p : calculationList()) {
            if (p.kind == Kind::logic || p.kind == Kind::numberSystems)
                firstFrom.append(p);
        }
        QList<ModulePick> fixed = {pickAny(r, firstFrom, used)};
        // Unlike in steps 1 and 2, the second fixed part does not depend on the total, so even a
        // small step can get one.
        if (r.nextDouble() < 0.7)
            fixed.append(pickAny(r, concat({modellingList(), programmingList(), calculationList()}), used));
        return composeFromSlots(
            r, total, concat({modellingList(), programmingList(), calculationList(), {softQuiz()}}),
            QStringLiteral("Handlungsschritt 3 – Programmierung & Modellierung") + twoBreaks
                + QStringLiteral("UML/ER, FiSi-Programmierung, Schreibtischtest, Logik und Zahlensysteme – typische "
                                 "IT-Lösungsaufgaben."),
            fixed, 3,
            {QStringLiteral("Programmierung"), QStringLiteral("Grundlagen"), QStringLiteral("Kryptographie"),
             QStringLiteral("Mathematik"), QStringLiteral("Hardware")},
            0, QStringLiteral("Programmierung & Modellierung"), used);
    };
    const Composer querschnitt = [&r, twoBreaks](const QString &, int total, KindSet &used) {
        const QList<ModulePick> extras = allExtras();
        // The filter makes sure that the mixed step opens with a module part, while the full list
        // stays available for the rest.
        QList<ModulePick> fixed = {pickAny(r, withoutQuizzes(extras), used)};
        return composeFromSlots(
            r, total, extras,
            QStringLiteral("Handlungsschritt 4 – Querschnitt & Praxis") + twoBreaks
                + QStringLiteral("Gemischte Modul-Teilaufgaben: Wissen (auch QM/Recht/Kommunikation), FiSi-Praxis, "
                                 "Modellierung und Wirtschaftlichkeit."),
            fixed, 4,
            {QStringLiteral("Projektmanagement"), QStringLiteral("Netzwerktechnik"), QStringLiteral("Programmierung"),
             QStringLiteral("Hardware"), QStringLiteral("BWL"), QStringLiteral("Grundlagen"), QStringLiteral("Firewall"),
             QStringLiteral("Kryptographie"), QStringLiteral("Abkürzung"), QStringLiteral("Betriebssysteme & Dienste"),
             QStringLiteral("Formeln"), QStringLiteral("Mathematik")},
            1, QStringLiteral("Querschnitt & Praxis"), used);
    };
    // The composers stand in the order of the step numbers they carry.
    return planExam(m_random, Exam::ap1, firms(), {projektKunde, itSicherheit, progModell, querschnitt}, true,
                    usedKinds);
}

Ap1ExamBlueprint Ap1ExamGenerator::generate()
{
    // Starts empty for each exam, so kinds are kept apart within one exam but may return in the
    // next.
    KindSet usedKinds;
    // Must run before buildTasks: both draw from m_random, and the tasks depend on where planning
    // left the sequence.
    const Plan planned = plan(usedKinds);
    const QString situation = situationText(planned.firm);
    TaskBuild build;
    build.firm = planned.firm;
    build.exam = Exam::ap1;
    build.random = &m_random;
    const QList<InstructorTaskRef> tasks = buildTasks(build, planned.steps);
    // The id comes from the clock and not from m_random, so a fixed seed does not give a fixed id.
    const QString id = QStringLiteral("ap1_sim_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    return {situation, simulationRecord(id, QStringLiteral("AP1-Simulation"),
                                        QStringLiteral("AP1 – Einrichten eines IT-gestützten Arbeitsplatzes"), tasks,
                                        situation)};
}
