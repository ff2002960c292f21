/*
 * Provides the BPMN process exercises: eight German scenarios with their solutions, and the rules
 * for turning a solution into a start diagram and a task text. The scenarios are activity
 * documents, so building, checking and summing up are handed to the shared activity code, which
 * calls back into the strip, summary and text scrub given here. All random choices come from the
 * one generator passed in. The same seed therefore gives the same exercise only while the number
 * and order of draws, and the lists they choose from, stay as they are.
 */
#include "modules/diagramme/models/bpmn_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_text_patterns.h"
#include <nlohmann/json.hpp>

using diagram_patterns::ecma;
using namespace diagram_check_support;

// The check itself follows the activity rules; only the "bpmn" tag tells this answer from a UML
// one. The learner's document is attached in full, while the solution enters only through the
// check result.
QString BpmnDiagramExerciseChecker::instructorPayload(const ActivityDocument &expected, const ActivityDocument &given)
{
    return examPayload(ActivityDiagramExerciseChecker::check(expected, given), QStringLiteral("bpmn"), given.toJson());
}

namespace {

using ActivityExerciseKit::alsoGuarded;
using ActivityExerciseKit::alsoNamed;
using ActivityExerciseKit::flow;
using ActivityExerciseKit::node;
using ActivityExerciseKit::scenario;
using namespace ActivityExerciseKit::kinds;

// Builds the solutions by hand. Node and flow ids count only within their own scenario, and flows
// name their ends by id as plain text, so a mistyped id still compiles and leaves a flow without a
// node. Coordinates are top-left corners, not centres: a bar 120 wide at x 180 and a decision 40
// wide at x 220 both have their centre at 240.
QList<ActivityScenario> scenarios()
{
    // An action may have only one incoming flow, so ways that meet before an action pass through
    // "nMerge" first. In "Datenexport" the first pass (f7) and the repeat after a correction (f12)
    // both enter the merge, and f8 alone leads on to "Qualität prüfen". Six stories list the
    // action names to use, and those lists must be changed together with the nodes. The first two
    // stories list none, so their nodes and flows carry other accepted wordings instead.
    return {
        scenario("Wareneingang",
                 "Modellieren Sie den Wareneingang. Nach dem Start wird die Lieferung erfasst. Anschließend sollen "
                 "Mengenprüfung und Qualitätsprüfung gleichzeitig laufen; erst wenn beide fertig sind, entscheidet "
                 "die Leitung: bei Freigabe wird eingebucht, bei Mangel eine Reklamation erstellt. Danach endet der "
                 "Prozess.",
                 // The text is given as it stands; the checker also takes its own words.
                 {node("n1", ini, 220, 10),
                  alsoNamed(node("n2", act, 150, 80, "Lieferung erfassen"), {"Lieferung erfasst", "Erfassung"}),
                  node("n3", frk, 180, 170), node("n4", act, 20, 260, "Mengenprüfung"),
                  node("n5", act, 300, 260, "Qualitätsprüfung"), node("n6", joi, 180, 360),
                  node("n7", dec, 220, 450, "freigeben?"),
                  alsoNamed(node("n8", act, 40, 550, "Ware einbuchen"), {"Einbuchen", "Eingebucht", "Ware eingebucht"}),
                  alsoNamed(node("n9", act, 300, 550, "Reklamation erstellen"), {"Reklamation erstellt", "Reklamation"}),
                  node("n10", fin, 80, 650), node("n11", fin, 340, 650)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "n7"),
                  alsoGuarded(flow("f8", "n7", "n8", "freigegeben"), {"Freigabe"}), flow("f9", "n7", "n9", "Mangel"),
                  flow("f10", "n8", "n10"), flow("f11", "n9", "n11")}),
        scenario("SupportTicket",
                 "Ein Support-Ticket: Nach Erfassung prüft L1 die Kritikalität. Ist das Ticket kritisch, folgen "
                 "Eskalation und parallele Kundeninformation; beide Schritte müssen abgeschlossen sein, bevor der "
                 "Abschluss kommt. Bei unkritischen Tickets reicht die Standardbearbeitung, danach ebenfalls "
                 "Abschluss. Anschließend Feedback, dann Ende.",
                 // The text is given as it stands; the checker also takes its own words, and a step
                 // "Kritikalität prüfen" before the gateway.
                 {node("n1", ini, 220, 10),
                  alsoNamed(node("n2", act, 150, 80, "Ticket erfassen"), {"Erfassung", "Ticket erfasst"}),
                  node("n3", dec, 220, 170, "kritisch?"), node("n4", frk, 40, 260),
                  node("n5", act, 300, 260, "Standardbearbeitung"), node("n6", act, -40, 360, "Eskalation"),
                  alsoNamed(node("n7", act, 120, 360, "Kunde informieren"), {"Kundeninformation"}),
                  node("n8", joi, 40, 460), node("nMerge", mrg, 220, 540), node("n9", act, 160, 620, "Abschluss"),
                  alsoNamed(node("n10", act, 160, 700, "Feedback einholen"), {"Feedback"}),
                  node("n11", fin, 220, 790)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4", "kritisch"),
                  alsoGuarded(flow("f4", "n3", "n5", "nicht kritisch"), {"unkritisch"}), flow("f5", "n4", "n6"),
                  flow("f6", "n4", "n7"),
                  flow("f7", "n6", "n8"), flow("f8", "n7", "n8"), flow("f9", "n8", "nMerge"),
                  flow("f10", "n5", "nMerge"), flow("f11", "nMerge", "n9"), flow("f12", "n9", "n10"),
                  flow("f13", "n10", "n11")}),
        scenario("Rechnungsfreigabe",
                 "Rechnungsfreigabe: Rechnung erfassen, Betrag prüfen. Liegt der Betrag über dem Limit, gibt die "
                 "Leitung die Rechnung frei, sonst wird sie automatisch freigegeben. Danach werden gleichzeitig "
                 "die Zahlung angewiesen und der Beleg archiviert. Zum Schluss wird der Lieferant informiert, "
                 "dann endet der Prozess. Benennen Sie die Aufgaben „Automatische Freigabe“, „Beleg archivieren“, "
                 "„Betrag prüfen“, „Freigabe durch Leitung“, „Lieferant informieren“, „Rechnung erfassen“ und "
                 "„Zahlung anweisen“. Die Bedingungen heißen „über Limit“ und „im Limit“.",
                 {node("n1", ini, 220, 10), node("n2", act, 150, 80, "Rechnung erfassen"),
                  node("n3", act, 150, 170, "Betrag prüfen"), node("n4", dec, 220, 260, "über Limit?"),
                  node("n5", act, 20, 350, "Freigabe durch Leitung"),
                  node("n6", act, 300, 350, "Automatische Freigabe"), node("nMerge", mrg, 220, 440),
                  node("n7", frk, 180, 520), node("n8", act, 20, 600, "Zahlung anweisen"),
                  node("n9", act, 300, 600, "Beleg archivieren"), node("n10", joi, 180, 690),
                  node("n11", act, 150, 770, "Lieferant informieren"), node("n12", fin, 220, 860)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "über Limit"), flow("f5", "n4", "n6", "im Limit"), flow("f6", "n5", "nMerge"),
                  flow("f7", "n6", "nMerge"), flow("f8", "nMerge", "n7"), flow("f9", "n7", "n8"),
                  flow("f10", "n7", "n9"), flow("f11", "n8", "n10"), flow("f12", "n9", "n10"),
                  flow("f13", "n10", "n11"), flow("f14", "n11", "n12")}),
        scenario("Datenexport",
                 "Datenexport: Ein Export wird angefordert. Danach werden gleichzeitig die Daten ausgelesen und "
                 "das Format festgelegt; sind beide Schritte fertig, wird die Qualität geprüft. Ist der Export "
                 "fehlerhaft, werden die Daten korrigiert und erneut geprüft, sonst wird die Datei bereitgestellt "
                 "und der Prozess endet. Benennen Sie die Aufgaben „Datei bereitstellen“, „Daten auslesen“, "
                 "„Daten korrigieren“, „Export anfordern“, „Format festlegen“ und „Qualität prüfen“. Die "
                 "Bedingungen heißen „fehlerhaft“ und „fehlerfrei“.",
                 {node("n1", ini, 220, 10), node("n2", act, 150, 80, "Export anfordern"), node("n3", frk, 180, 170),
                  node("n4", act, 20, 260, "Daten auslesen"), node("n5", act, 300, 260, "Format festlegen"),
                  node("n6", joi, 180, 350), node("nMerge", mrg, 220, 430),
                  node("n7", act, 150, 510, "Qualität prüfen"),
                  node("n8", dec, 220, 600, "fehlerhaft?"), node("n9", act, 300, 690, "Daten korrigieren"),
                  node("n10", act, 40, 690, "Datei bereitstellen"), node("n11", fin, 80, 780)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "nMerge"),
                  flow("f8", "nMerge", "n7"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9", "fehlerhaft"),
                  flow("f11", "n8", "n10", "fehlerfrei"), flow("f12", "n9", "nMerge"), flow("f13", "n10", "n11")}),
        scenario("ChangeRequest",
                 "Change-Request: Eine Änderung wird beantragt und ihre Auswirkung bewertet. Wird sie genehmigt, "
                 "folgen danach parallel Umsetzung und Stakeholder-Info; beide müssen abgeschlossen sein. Wird "
                 "sie abgelehnt, wird der Antrag zurückgewiesen. In beiden Fällen wird die Änderung dokumentiert "
                 "und der Antrag geschlossen, dann endet der Prozess. Benennen Sie die Aufgaben „Änderung "
                 "beantragen“, „Änderung dokumentieren“, „Änderung umsetzen“, „Antrag schließen“, „Antrag "
                 "zurückweisen“, „Auswirkung bewerten“ und „Stakeholder informieren“.",
                 {node("n1", ini, 220, 10), node("n2", act, 150, 80, "Änderung beantragen"),
                  node("n3", act, 150, 170, "Auswirkung bewerten"), node("n4", dec, 220, 260, "genehmigt?"),
                  node("n5", frk, 40, 350), node("n6", act, 300, 350, "Antrag zurückweisen"),
                  node("n7", act, -40, 440, "Änderung umsetzen"), node("n8", act, 120, 440, "Stakeholder informieren"),
                  node("n9", joi, 40, 530), node("nMerge", mrg, 220, 610),
                  node("n10", act, 150, 690, "Änderung dokumentieren"), node("n11", act, 150, 780, "Antrag schließen"),
                  node("n12", fin, 220, 860)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "genehmigt"), flow("f5", "n4", "n6", "abgelehnt"), flow("f6", "n5", "n7"),
                  flow("f7", "n5", "n8"), flow("f8", "n7", "n9"), flow("f9", "n8", "n9"), flow("f10", "n9", "nMerge"),
                  flow("f11", "n6", "nMerge"), flow("f12", "nMerge", "n10"), flow("f13", "n10", "n11"),
                  flow("f14", "n11", "n12")}),
        scenario("Bewerbung",
                 "Bewerbung: Eine eingegangene Bewerbung wird gesichtet. Danach werden gleichzeitig die "
                 "Unterlagen geprüft und Referenzen eingeholt; sind beide Schritte erledigt, folgt das Gespräch. "
                 "Ist die Person geeignet, wird der Vertrag erstellt und der Arbeitsplatz vorbereitet, sonst wird "
                 "eine Absage gesendet. Beide Wege enden mit einem eigenen End-Event. Benennen Sie die Aufgaben "
                 "„Absage senden“, „Arbeitsplatz vorbereiten“, „Bewerbung sichten“, „Gespräch führen“, "
                 "„Referenzen einholen“, „Unterlagen prüfen“ und „Vertrag erstellen“. Die Bedingungen heißen "
                 "„geeignet“ und „nicht geeignet“.",
                 {node("n1", ini, 220, 10), node("n2", act, 150, 80, "Bewerbung sichten"), node("n3", frk, 180, 170),
                  node("n4", act, 20, 260, "Unterlagen prüfen"), node("n5", act, 300, 260, "Referenzen einholen"),
                  node("n6", joi, 180, 350), node("n7", act, 150, 430, "Gespräch führen"),
                  node("n8", dec, 220, 520, "geeignet?"), node("n9", act, 40, 610, "Vertrag erstellen"),
                  node("n10", act, 300, 610, "Absage senden"), node("n11", act, 40, 700, "Arbeitsplatz vorbereiten"),
                  node("n12", fin, 80, 790), node("n13", fin, 340, 700)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n3", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n6"), flow("f7", "n6", "n7"), flow("f8", "n7", "n8"),
                  flow("f9", "n8", "n9", "geeignet"), flow("f10", "n8", "n10", "nicht geeignet"),
                  flow("f11", "n9", "n11"), flow("f12", "n11", "n12"), flow("f13", "n10", "n13")}),
        scenario("Reklamation",
                 "Reklamation: Eine Reklamation wird erfasst und der Mangel geprüft. Ist sie berechtigt, werden "
                 "gleichzeitig Ersatz gesendet und eine Gutschrift gebucht; beide Schritte müssen fertig sein. "
                 "Ist sie unberechtigt, wird die Ablehnung begründet. Danach wird der Kunde informiert und der "
                 "Prozess endet. Benennen Sie die Aufgaben „Ablehnung begründen“, „Ersatz senden“, „Gutschrift "
                 "buchen“, „Kunde informieren“, „Mangel prüfen“ und „Reklamation erfassen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 140, 80, "Reklamation erfassen"),
                  node("n3", act, 140, 170, "Mangel prüfen"), node("n4", dec, 220, 260, "berechtigt?"),
                  node("n5", frk, 40, 350), node("n6", act, 300, 350, "Ablehnung begründen"),
                  node("n7", act, -40, 440, "Ersatz senden"), node("n8", act, 120, 440, "Gutschrift buchen"),
                  node("n9", joi, 40, 530), node("nMerge", mrg, 220, 610),
                  node("n10", act, 140, 690, "Kunde informieren"),
                  node("n11", fin, 220, 780)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "berechtigt"), flow("f5", "n4", "n6", "unberechtigt"), flow("f6", "n5", "n7"),
                  flow("f7", "n5", "n8"), flow("f8", "n7", "n9"), flow("f9", "n8", "n9"), flow("f10", "n9", "nMerge"),
                  flow("f11", "n6", "nMerge"), flow("f12", "nMerge", "n10"), flow("f13", "n10", "n11")}),
        scenario("Urlaubsantrag",
                 "Urlaubsantrag: Ein Urlaubsantrag wird gestellt und der Resturlaub geprüft. Wird der Antrag "
                 "genehmigt, werden gleichzeitig der Urlaub im Kalender eingetragen und die Vertretung geplant; "
                 "danach wird die Genehmigung gesendet. Wird er abgelehnt, wird die Ablehnung mitgeteilt. Jeder "
                 "Weg endet mit einem eigenen End-Event. Benennen Sie die Aufgaben „Ablehnung mitteilen“, „Antrag "
                 "stellen“, „Genehmigung senden“, „Kalender eintragen“, „Resturlaub prüfen“ und „Vertretung "
                 "planen“.",
                 {node("n1", ini, 220, 10), node("n2", act, 150, 80, "Antrag stellen"),
                  node("n3", act, 150, 170, "Resturlaub prüfen"), node("n4", dec, 220, 260, "genehmigt?"),
                  node("n5", frk, 40, 350), node("n6", act, 300, 350, "Ablehnung mitteilen"),
                  node("n7", act, -40, 440, "Kalender eintragen"), node("n8", act, 120, 440, "Vertretung planen"),
                  node("n9", joi, 40, 530), node("n10", act, 20, 610, "Genehmigung senden"), node("n11", fin, 80, 700),
                  node("n12", fin, 340, 440)},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "genehmigt"), flow("f5", "n4", "n6", "abgelehnt"), flow("f6", "n5", "n7"),
                  flow("f7", "n5", "n8"), flow("f8", "n7", "n9"), flow("f9", "n8", "n9"), flow("f10", "n9", "n10"),
                  flow("f11", "n10", "n11"), flow("f12", "n6", "n12")}),
    };
}

// Adds what scenario() has no parameter for, the optional steps, once all scenarios are built.
QList<ActivityScenario> buildCatalogue()
{
    QList<ActivityScenario> all = scenarios();
    // Taken by reference, so that the steps land in the returned list and not in a copy of the
    // scenario.
    for (ActivityScenario &s : all) {
        // Found by title: if the title here and the one in the list differ, the steps are silently
        // not set. The story says that the Kritikalität is checked, while the solution goes
        // straight from "Ticket erfassen" to the decision, so a learner may well draw that check
        // as an action of its own.
        if (s.document.title == QLatin1String("SupportTicket"))
            s.document.optionalSteps = {QStringLiteral("Kritikalität prüfen"), QStringLiteral("Kritikalität bewerten"),
                                        QStringLiteral("Kritikalität")};
    }
    return all;
}

// The label goes with the guard because the board text is made of both; a label left behind could
// still show the condition.
void clearGuard(ActivityFlow &f)
{
    f.guard.clear();
    f.label.clear();
}

// Takes away a few flows, then some guards, then perhaps the name of one gateway. No node is
// removed, so the learner mainly reconnects and labels what is there. The index lists are built
// only after the flows are removed, since removal shifts the positions.
void stripEasy(ActivityDocument &doc, SeededRandom &random)
{
    // Without flows the upper bound below would be 0, less than the lower bound 1, which qBound
    // does not allow. Nothing is drawn or changed in that case, not even a gateway name.
    if (doc.flows.isEmpty())
        return;
    // The draw plus 2 is the number of flows to remove, held between 1 and the number there are. A
    // draw of 2 asks for 4 flows; a document with only 3 loses those 3.
    const int count = qBound(1, static_cast<int>(random.nextInt(3)) + 2, static_cast<int>(doc.flows.size()));
    removeAt(doc.flows, pickSubset(indices(doc.flows.size()), count, random));
    // Drawn before it is known whether a flow with a guard is left, so this draw is used up either
    // way.
    const int cleared = static_cast<int>(random.nextInt(2)) + 1;
    QList<int> guarded;
    for (int i = 0; i < doc.flows.size(); ++i) {
        if (!doc.flows[i].guard.isEmpty())
            guarded.append(i);
    }
    // Clearing a guard moves no flow, so the indexes collected above stay right throughout the
    // loop.
    for (int i : pickSubset(guarded, cleared, random))
        clearGuard(doc.flows[i]);
    // Decisions, merges, forks and joins, in document order. In this catalogue only the decisions
    // have a name, so picking one of the others leaves the diagram as it was.
    QList<int> gateways;
    for (int i = 0; i < doc.nodes.size(); ++i) {
        const ActivityNodeKind kind = doc.nodes[i].kind;
        if (kind == ActivityNodeKind::decision || kind == ActivityNodeKind::merge || kind == ActivityNodeKind::fork ||
            kind == ActivityNodeKind::join)
            gateways.append(i);
    }
    // The coin is tossed only when there is a gateway, because the empty test comes first.
    // Swapping the two would add a draw for documents without one and shift every later draw.
    if (!gateways.isEmpty() && random.nextBool()) {
        for (int i : pickSubset(gateways, 1, random))
            doc.nodes[i].name.clear();
    }
}

// Removes inner nodes with their flows, then one or two more flows, then some of the guards that
// are left. Start and end nodes are never candidates, so they stay on the board as fixed points.
void stripMedium(ActivityDocument &doc, SeededRandom &random)
{
    const QList<int> candidates = ActivityExerciseKit::innerNodes(doc);
    // With fewer than three candidates the bounds below would cross, as the upper one is the
    // number of candidates minus 1 and the lower one is 2. Such small diagrams are stripped as
    // easy ones instead.
    if (candidates.size() < 3) {
        stripEasy(doc, random);
        return;
    }
    // The extra node is drawn only from nine candidates on. "SupportTicket" has ten inner nodes
    // and makes this draw; "Wareneingang" has eight and does not. Adding or removing a node in a
    // scenario can therefore change all the draws after this one.
    const int extra = candidates.size() >= 9 ? static_cast<int>(random.nextInt(2)) : 0;
    // At least one inner node is always left. Three candidates give 2 removals, four to eight give
    // 3, and from nine on it is 3 plus the extra draw.
    const int count = qBound(2, 3 + extra, static_cast<int>(candidates.size()) - 1);
    // The candidates are positions in the node list, so they must be used before that list
    // changes. Flows at a removed node go with it: without "Mengenprüfung" the flows f3 and f5 of
    // "Wareneingang" are gone too.
    ActivityExerciseKit::removeNodes(doc, pickSubset(candidates, count, random));
    // Counts the flows left after the nodes went. With fewer than two, none is removed and no draw
    // is made; with exactly two, both may go.
    if (doc.flows.size() >= 2) {
        const int k = static_cast<int>(random.nextInt(2)) + 1;
        removeAt(doc.flows, pickSubset(indices(doc.flows.size()), k, random));
    }
    // One draw for each remaining flow that has a guard, in document order, and none for the
    // others; a draw of 0 clears the guard and label. Testing the guard second would use up a draw
    // for every flow.
    for (ActivityFlow &f : doc.flows) {
        if (!f.guard.isEmpty() && random.nextInt(2) == 0)
            clearGuard(f);
    }
}

} // namespace

namespace BpmnScenarios {

// The catalogue is built on the first call and then shared by all callers, which is why it is
// handed out as const.
const QList<ActivityScenario> &all()
{
    static const QList<ActivityScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace BpmnScenarios

// Adds no draws of its own: difficulty, scenario and strip are all drawn inside the shared frame,
// from the generator passed in.
DiagramExerciseSpec BpmnDiagramExerciseGenerator::generate(SeededRandom &random,
                                                           std::optional<InstructorDifficulty> difficulty,
                                                           const QSet<QString> &avoidTitles,
                                                           const std::optional<QString> &scenarioTitle)
{
    return ActivityExerciseKit::generate(
        BpmnScenarios::all(), random, difficulty, avoidTitles, scenarioTitle, &strip, &summary,
        [](const QString &story, InstructorDifficulty level) {
            // The hints in brackets are handled first, on the story as written; the gateway words
            // are then replaced in that result. Both get the difficulty that was settled on, which
            // matters when the caller left it open.
            return scrubGatewayHints(scrubDiagramParenHints(story, level), level);
        });
}

// The solution is not needed to decide what to remove; the parameter is there because the shared
// frame calls every strip with the same arguments.
void BpmnDiagramExerciseGenerator::strip(ActivityDocument &start, const ActivityDocument &expected,
                                         InstructorDifficulty difficulty, SeededRandom &random)
{
    Q_UNUSED(expected);
    // Medium comes before easy. Both have the same type, so swapping them would still compile and
    // mix up the two levels.
    ActivityExerciseKit::stripBy(start, difficulty, random, &stripMedium, &stripEasy);
}

// Unnamed nodes are listed by their BPMN word, so the fork of "Wareneingang" appears as
// "AND-Gateway". A flow with a guard reads "[Mangel] freigeben?→Reklamation erstellen".
QString BpmnDiagramExerciseGenerator::summary(const ActivityDocument &doc)
{
    return ActivityExerciseKit::summary(doc, &label, QStringLiteral("Elemente: "), QStringLiteral("Flüsse: "));
}

// Replaces words that would give away which gateway the task needs. An easy task keeps its text
// exactly as it is, without even the final tidying.
QString BpmnDiagramExerciseGenerator::scrubGatewayHints(const QString &text, InstructorDifficulty difficulty)
{
    if (difficulty == InstructorDifficulty::easy)
        return text;
    // The patterns are built once and reused. This one also takes the spaces before the bracket,
    // so "Prüfung (XOR-Gateway) folgt" becomes "Prüfung folgt" without a double space.
    static const QRegularExpression bracketed = ecma(QStringLiteral("\\s*\\((?:XOR|AND|OR)(?:-Gateway)?\\)"), true);
    // The word boundaries keep the letters inside longer words, such as "ORT", from matching. The
    // optional ending is taken along where present, so "AND-Gateway" becomes "Verzweigung" and not
    // "Verzweigung-Gateway".
    static const QRegularExpression gateway = ecma(QStringLiteral("\\b(?:XOR|AND|OR)(?:-Gateway)?\\b"), true);
    // Covers "parallel" with the listed endings only; a longer compound that goes on after
    // "parallel" is left alone. "danach parallel Umsetzung" becomes "danach gleichzeitig
    // Umsetzung".
    static const QRegularExpression parallel = ecma(QStringLiteral("\\bparallel(?:isiert|e|en)?\\b"), true);
    QString out = text;
    // Must run before the next replacement: that one would turn "(XOR)" into "(Verzweigung)",
    // which this pattern no longer finds.
    out.remove(bracketed);
    out.replace(gateway, QStringLiteral("Verzweigung"));
    out.replace(parallel, QStringLiteral("gleichzeitig"));
    // Comes last, so that it works on the text after all three changes.
    return tidyDiagramPrompt(out);
}

// Splitting and joining gateways get different words, so that two unnamed bars or diamonds can be
// told apart in the summary.
QString BpmnDiagramExerciseGenerator::label(ActivityNodeKind kind)
{
    switch (kind) {
    case ActivityNodeKind::initial:
        return QStringLiteral("Start-Event");
    case ActivityNodeKind::final_:
        return QStringLiteral("End-Event");
    case ActivityNodeKind::action:
        return QStringLiteral("Aufgabe");
    case ActivityNodeKind::decision:
        return QStringLiteral("XOR-Gateway");
    case ActivityNodeKind::merge:
        return QStringLiteral("XOR-Zusammenführung");
    case ActivityNodeKind::fork:
        return QStringLiteral("AND-Gateway");
    case ActivityNodeKind::join:
        return QStringLiteral("AND-Zusammenführung");
    }
    // The switch has no default, so a compiler that warns about missing cases can point to a newly
    // added kind. Only a value outside the cases above gets the empty text.
    return {};
}
