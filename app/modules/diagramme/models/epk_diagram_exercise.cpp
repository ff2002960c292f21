/*
 * Supplies the EPK exercises on top of the activity diagram: its document type, its checker and
 * its exercise kit are reused, and this code adds the scenarios, the removal of parts, the wording
 * and the names of the elements. The generator hands the catalogue and its own static functions to
 * ActivityExerciseKit::generate, which works through them as callbacks. Randomness comes from the
 * SeededRandom passed in, so the order in which the functions draw from it helps decide the
 * exercise. The checker compares the learner's document with the expected one as two activity
 * documents and labels the payload "epk".
 */
#include "modules/diagramme/models/epk_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_text_patterns.h"
#include <nlohmann/json.hpp>

using diagram_patterns::ecma;
using namespace diagram_check_support;

QString EpkDiagramExerciseChecker::instructorPayload(const ActivityDocument &expected, const ActivityDocument &given)
{
    // The order of the arguments matters: expected first, given second. The payload carries the
    // check's result together with the learner's drawing as JSON, so it can be read without the
    // practice screen.
    return examPayload(ActivityDiagramExerciseChecker::check(expected, given), QStringLiteral("epk"), given.toJson());
}

namespace {

using ActivityExerciseKit::flow;
using ActivityExerciseKit::node;
using ActivityExerciseKit::scenario;
using namespace ActivityExerciseKit::kinds;

// Builds the full solution for each story. Functions and events both use the act kind, because the
// activity document has no kind of its own for an intermediate event; start and end events use ini
// and fin. dec and mrg stand for the XOR that splits and joins, frk and joi for the AND. The names
// in the nodes repeat the quoted names of the story, so a change to one needs the same change in
// the other.
QList<ActivityScenario> buildCatalogue()
{
    // Flows refer to nodes by id, and ids need to be unique within one scenario alone, which is
    // why "n1" and "f1" recur. The two flows leaving a decision carry the answers as guards, such
    // as "gültig" and "ungültig"; the flows around an AND carry none. Where both ways lead to the
    // same end event, as in "Onboarding", an nMerge node joins them first. Where each way has its
    // own end, as in "Auftragsannahme", there is none.
    return {
        scenario("Auftragsannahme",
                 "Modellieren Sie als EPK die Auftragsannahme: Start-Ereignis „Auftrag eingegangen“, Funktion "
                 "„Auftrag prüfen“, Ereignis „Prüfung abgeschlossen“. Eine Entscheidung (XOR) trennt die Wege: Bei "
                 "gültigem Auftrag laufen die Funktionen „Material reservieren“ und „Termin planen“ gleichzeitig "
                 "(AND); sind beide erledigt, folgen das Ereignis „Vorbereitung fertig“, die Funktion "
                 "„Auftragsbestätigung“ und das End-Ereignis „Auftrag bestätigt“. Bei ungültigem Auftrag folgen die "
                 "Funktion „Ablehnung senden“ und das End-Ereignis „Auftrag abgelehnt“.",
                 {node("n1", ini, 220, 10, "Auftrag eingegangen"), node("n2", act, 150, 90, "Auftrag prüfen"),
                  node("n3", act, 140, 180, "Prüfung abgeschlossen"), node("n4", dec, 220, 270, "gültig?"),
                  node("n5", frk, 40, 360), node("n6", act, 300, 360, "Ablehnung senden"),
                  node("n7", act, -40, 460, "Material reservieren"), node("n8", act, 120, 460, "Termin planen"),
                  node("n9", joi, 40, 560), node("n10", act, 20, 640, "Vorbereitung fertig"),
                  node("n11", act, 20, 720, "Auftragsbestätigung"), node("n12", fin, 60, 810, "Auftrag bestätigt"),
                  node("n13", fin, 340, 460, "Auftrag abgelehnt")},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "gültig"), flow("f5", "n4", "n6", "ungültig"), flow("f6", "n5", "n7"),
                  flow("f7", "n5", "n8"), flow("f8", "n7", "n9"), flow("f9", "n8", "n9"), flow("f10", "n9", "n10"),
                  flow("f11", "n10", "n11"), flow("f12", "n11", "n12"), flow("f13", "n6", "n13")}),
        scenario("ReklamationEpk",
                 "Modellieren Sie als EPK eine Reklamation: Start-Ereignis „Reklamation eingegangen“, Funktion "
                 "„Anspruch prüfen“, Ereignis „Prüfung beendet“. Eine Entscheidung (XOR) unterscheidet "
                 "„berechtigt“ und „nicht berechtigt“. Ist die Reklamation berechtigt, laufen „Gutschrift buchen“ "
                 "und „Ersatz liefern“ gleichzeitig (AND); danach folgen das Ereignis „Fall erledigt“ und das "
                 "End-Ereignis „Reklamation erledigt“. Sonst folgen die Funktion „Ablehnung formulieren“ und das "
                 "End-Ereignis „Reklamation abgelehnt“.",
                 {node("n1", ini, 220, 10, "Reklamation eingegangen"), node("n2", act, 150, 90, "Anspruch prüfen"),
                  node("n3", act, 150, 180, "Prüfung beendet"), node("n4", dec, 220, 270, "berechtigt?"),
                  node("n5", frk, 40, 360), node("n6", act, 300, 360, "Ablehnung formulieren"),
                  node("n7", act, -40, 460, "Gutschrift buchen"), node("n8", act, 120, 460, "Ersatz liefern"),
                  node("n9", joi, 40, 560), node("n10", act, 20, 640, "Fall erledigt"),
                  node("n11", fin, 60, 730, "Reklamation erledigt"),
                  node("n12", fin, 340, 460, "Reklamation abgelehnt")},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "berechtigt"), flow("f5", "n4", "n6", "nicht berechtigt"),
                  flow("f6", "n5", "n7"), flow("f7", "n5", "n8"), flow("f8", "n7", "n9"), flow("f9", "n8", "n9"),
                  flow("f10", "n9", "n10"), flow("f11", "n10", "n11"), flow("f12", "n6", "n12")}),
        scenario("Onboarding",
                 "Modellieren Sie als EPK das Onboarding: Start-Ereignis „Vertrag unterschrieben“, Funktion "
                 "„Account anlegen“, Ereignis „Account bereit“. Danach laufen die Funktionen „Hardware ausgeben“ "
                 "und „Rechte setzen“ gleichzeitig (AND); sind beide erledigt, folgt das Ereignis „Arbeitsplatz "
                 "bereit“. Eine Entscheidung (XOR) nach dem Arbeitsort führt bei „Remote“ zur Funktion "
                 "„Remote-Einweisung“ und bei „Büro“ zur Funktion „Büro-Einweisung“. Beide Wege führen zum "
                 "End-Ereignis „Onboarding abgeschlossen“.",
                 {node("n1", ini, 220, 10, "Vertrag unterschrieben"), node("n2", act, 150, 90, "Account anlegen"),
                  node("n3", act, 150, 180, "Account bereit"), node("n4", frk, 180, 270),
                  node("n5", act, 20, 360, "Hardware ausgeben"), node("n6", act, 300, 360, "Rechte setzen"),
                  node("n7", joi, 180, 460), node("n8", act, 150, 540, "Arbeitsplatz bereit"),
                  node("n9", dec, 220, 630, "Arbeitsort?"), node("n10", act, 40, 720, "Remote-Einweisung"),
                  node("n11", act, 300, 720, "Büro-Einweisung"), node("nMerge", mrg, 220, 810),
                  node("n12", fin, 220, 900, "Onboarding abgeschlossen")},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n4", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n7"), flow("f7", "n6", "n7"), flow("f8", "n7", "n8"),
                  flow("f9", "n8", "n9"), flow("f10", "n9", "n10", "Remote"), flow("f11", "n9", "n11", "Büro"),
                  flow("f12", "n10", "nMerge"), flow("f13", "n11", "nMerge"), flow("f14", "nMerge", "n12")}),
        scenario("BestellungEpk",
                 "Modellieren Sie als EPK eine Bestellung: Start-Ereignis „Bestellung eingegangen“, Funktion "
                 "„Warenkorb prüfen“, Ereignis „Prüfung erfolgt“. Eine Entscheidung (XOR) unterscheidet, ob der "
                 "Warenkorb „leer“ oder „gefüllt“ ist. Ist er leer, folgt das End-Ereignis „Bestellung "
                 "abgebrochen“. Ist er gefüllt, laufen die Funktionen „Zahlung durchführen“ und „Lieferschein "
                 "erstellen“ gleichzeitig (AND); danach folgen die Funktion „Versand vorbereiten“ und das "
                 "End-Ereignis „Ware versendet“.",
                 {node("n1", ini, 220, 10, "Bestellung eingegangen"), node("n2", act, 150, 90, "Warenkorb prüfen"),
                  node("n3", act, 150, 180, "Prüfung erfolgt"), node("n4", dec, 220, 270, "leer?"),
                  node("n5", frk, 40, 360), node("n6", act, -40, 460, "Zahlung durchführen"),
                  node("n7", act, 120, 460, "Lieferschein erstellen"), node("n8", joi, 40, 560),
                  node("n9", act, 20, 640, "Versand vorbereiten"), node("n10", fin, 60, 730, "Ware versendet"),
                  node("n11", fin, 340, 360, "Bestellung abgebrochen")},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n11", "leer"), flow("f5", "n4", "n5", "gefüllt"), flow("f6", "n5", "n6"),
                  flow("f7", "n5", "n7"), flow("f8", "n6", "n8"), flow("f9", "n7", "n8"), flow("f10", "n8", "n9"),
                  flow("f11", "n9", "n10")}),
        scenario("Incident",
                 "Modellieren Sie als EPK die Bearbeitung einer Störung: Start-Ereignis „Störung gemeldet“, Funktion "
                 "„Ticket erfassen“, Ereignis „Ticket angelegt“. Eine Entscheidung (XOR) unterscheidet „kritisch“ und "
                 "„normal“. Ist die Störung kritisch, laufen die Funktionen „Eskalation“ und „Kunde anrufen“ "
                 "gleichzeitig (AND). Ist sie normal, folgt die Funktion „Standardlösung“. Beide Wege führen zum "
                 "End-Ereignis „Störung behoben“.",
                 {node("n1", ini, 220, 10, "Störung gemeldet"), node("n2", act, 150, 90, "Ticket erfassen"),
                  node("n3", act, 150, 180, "Ticket angelegt"), node("n4", dec, 220, 270, "kritisch?"),
                  node("n5", frk, 40, 360), node("n6", act, 300, 360, "Standardlösung"),
                  node("n7", act, -40, 460, "Eskalation"), node("n8", act, 120, 460, "Kunde anrufen"),
                  node("n9", joi, 40, 560), node("nMerge", mrg, 220, 640),
                  node("n10", fin, 220, 730, "Störung behoben")},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"),
                  flow("f4", "n4", "n5", "kritisch"), flow("f5", "n4", "n6", "normal"), flow("f6", "n5", "n7"),
                  flow("f7", "n5", "n8"), flow("f8", "n7", "n9"), flow("f9", "n8", "n9"), flow("f10", "n9", "nMerge"),
                  flow("f11", "n6", "nMerge"), flow("f12", "nMerge", "n10")}),
        scenario("Datenqualitaet",
                 "Modellieren Sie als EPK die Prüfung der Datenqualität: Start-Ereignis „Rohdaten geliefert“, "
                 "Funktion „Profil erstellen“, Ereignis „Profil fertig“. Danach laufen die Funktionen "
                 "„Vollständigkeit prüfen“ und „Duplikate suchen“ gleichzeitig (AND); sind beide erledigt, folgt "
                 "das Ereignis „Checks abgeschlossen“. Eine Entscheidung (XOR) führt bei „Fehler vorhanden“ zur "
                 "Funktion „Bereinigen“ und bei „keine Fehler“ zur Funktion „Freigabe“. Beide Wege führen zum "
                 "End-Ereignis „Datensatz freigegeben“.",
                 {node("n1", ini, 220, 10, "Rohdaten geliefert"), node("n2", act, 150, 90, "Profil erstellen"),
                  node("n3", act, 150, 180, "Profil fertig"), node("n4", frk, 180, 270),
                  node("n5", act, 20, 360, "Vollständigkeit prüfen"), node("n6", act, 300, 360, "Duplikate suchen"),
                  node("n7", joi, 180, 460), node("n8", act, 150, 540, "Checks abgeschlossen"),
                  node("n9", dec, 220, 630, "Fehler?"), node("n10", act, 40, 720, "Bereinigen"),
                  node("n11", act, 300, 720, "Freigabe"), node("nMerge", mrg, 220, 810),
                  node("n12", fin, 220, 900, "Datensatz freigegeben")},
                 {flow("f1", "n1", "n2"), flow("f2", "n2", "n3"), flow("f3", "n3", "n4"), flow("f4", "n4", "n5"),
                  flow("f5", "n4", "n6"), flow("f6", "n5", "n7"), flow("f7", "n6", "n7"), flow("f8", "n7", "n8"),
                  flow("f9", "n8", "n9"), flow("f10", "n9", "n10", "Fehler vorhanden"),
                  flow("f11", "n9", "n11", "keine Fehler"), flow("f12", "n10", "nMerge"), flow("f13", "n11", "nMerge"),
                  flow("f14", "nMerge", "n12")}),
    };
}

// Takes away connections and guard texts but leaves all nodes in place, so the learner has to
// reconnect and label a diagram whose elements are given.
void stripEasy(ActivityDocument &doc, SeededRandom &random)
{
    // Leaving here also protects the qBound below, whose upper limit would otherwise be 0 and so
    // lie under its lower limit of 1.
    if (doc.flows.isEmpty())
        return;
    // The number of flows to remove is the draw plus 2, held between 1 and the flows there are. A
    // draw of 1 asks for 3; a document with two flows then loses 2.
    const int count = qBound(1, static_cast<int>(random.nextInt(2)) + 2, static_cast<int>(doc.flows.size()));
    removeAt(doc.flows, pickSubset(indices(doc.flows.size()), count, random));
    // Collected after the removal, since removing flows shifts the indices. Taken earlier, they
    // could clear the wrong flow or point past the end of the list.
    QList<int> guarded;
    for (int i = 0; i < doc.flows.size(); ++i) {
        if (!doc.flows[i].guard.isEmpty())
            guarded.append(i);
    }
    // One more than the draw, independent of how many guards are left. The scenarios have two
    // guarded flows each and the removal may have taken some, so guarded can be shorter than this
    // number or empty.
    const int cleared = static_cast<int>(random.nextInt(2)) + 1;
    // Clearing a guard keeps the flow itself and changes no index, so the positions in guarded
    // stay valid through the loop.
    for (int i : pickSubset(guarded, cleared, random))
        doc.flows[i].guard.clear();
}

// Takes away nodes and then one more flow. On this path guards are not cleared one by one, as
// stripEasy does.
void stripMedium(ActivityDocument &doc, SeededRandom &random)
{
    const QList<int> inner = ActivityExerciseKit::innerNodes(doc);
    // With fewer than three inner nodes, the upper limit below would drop under its lower limit of
    // 2, so small documents get the easy removal instead.
    if (inner.size() < 3) {
        stripEasy(doc, random);
        return;
    }
    // The draw plus 3, at least 2 and at most one less than the inner nodes, so one of them is
    // left as a hint. With 3 inner nodes the result is 2 whatever the draw; with 11 and a draw of
    // 1 it is 4.
    const int count = qBound(2, static_cast<int>(random.nextInt(2)) + 3, static_cast<int>(inner.size()) - 1);
    ActivityExerciseKit::removeNodes(doc, pickSubset(inner, count, random));
    // The flows are counted after the nodes have gone, and the last remaining flow is never taken.
    if (doc.flows.size() >= 2)
        removeAt(doc.flows, pickSubset(indices(doc.flows.size()), 1, random));
}

} // namespace

namespace EpkScenarios {

// Gives out the one shared catalogue by reference, so callers must not expect a copy of their own.
const QList<ActivityScenario> &all()
{
    // Built at the first call and kept until the program ends. The language makes this
    // initialisation run once even when several threads arrive together, and references to the
    // list stay valid.
    static const QList<ActivityScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace EpkScenarios

// Adds nothing to the selection itself: difficulty, titles to avoid and a wanted title go through
// unchanged, and what makes the result an EPK exercise are the catalogue and the three callbacks.
DiagramExerciseSpec EpkDiagramExerciseGenerator::generate(SeededRandom &random,
                                                          std::optional<InstructorDifficulty> difficulty,
                                                          const QSet<QString> &avoidTitles,
                                                          const std::optional<QString> &scenarioTitle)
{
    // strip and summary are passed as plain function pointers, so they must remain static members.
    // The lambda captures nothing for the same reason: scrubHints needs no object.
    return ActivityExerciseKit::generate(
        EpkScenarios::all(), random, difficulty, avoidTitles, scenarioTitle, &strip, &summary,
        [](const QString &story, InstructorDifficulty level) {
            // The inner call runs first, so scrubHints works on a story whose parenthesised hints
            // have already been handled for this level.
            return scrubHints(scrubDiagramParenHints(story, level), level);
        });
}

// Changes start in place, so the caller has to pass a copy of the solution and not the solution
// itself.
void EpkDiagramExerciseGenerator::strip(ActivityDocument &start, const ActivityDocument &expected,
                                        InstructorDifficulty difficulty, SeededRandom &random)
{
    // The parameter is part of the signature through which generate calls strip, though the
    // removal here needs nothing from the solution.
    Q_UNUSED(expected);
    // Both removal functions have the same signature, so swapping the last two arguments would
    // compile and exchange the difficulties.
    ActivityExerciseKit::stripBy(start, difficulty, random, &stripMedium, &stripEasy);
}

QString EpkDiagramExerciseGenerator::summary(const ActivityDocument &doc)
{
    // Passing label makes the summary speak of "XOR" and "AND" instead of the activity names
    // "Entscheidung" and "Gabelung".
    return ActivityExerciseKit::summary(doc, &label, QStringLiteral("Elemente: "), QStringLiteral("Kanten: "));
}

// Takes the names of the connectors out of a story, so that the learner must work out from the
// wording whether ways are alternative or parallel.
QString EpkDiagramExerciseGenerator::scrubHints(const QString &text, InstructorDifficulty difficulty)
{
    // The easy level keeps its text word for word, including hints such as "(XOR)".
    if (difficulty == InstructorDifficulty::easy)
        return text;
    // The leading white space belongs to the match, so "Entscheidung (XOR) trennt" becomes
    // "Entscheidung trennt" with a single space. Case is ignored, and the pattern is compiled once
    // for all calls.
    static const QRegularExpression bracketed = ecma(QStringLiteral("\\s*\\((?:XOR|AND|OR|EPK)\\)"), true);
    // The word boundaries protect longer words: the "and" in "Standardlösung" is not touched. The
    // optional part lets "XOR-Konnektor" be replaced as a whole. "OR" and "EPK" are missing here,
    // so outside brackets they stay, as in "Modellieren Sie als EPK".
    static const QRegularExpression connector = ecma(QStringLiteral("\\b(?:XOR|AND)(?:-Konnektor)?\\b"), true);
    QString out = text;
    // Bracketed hints must go before the replacement below, which would otherwise turn "(AND)"
    // into "(Verknüpfung)" and leave it standing.
    out.remove(bracketed);
    out.replace(connector, QStringLiteral("Verknüpfung"));
    // Tidying comes last, because the removals and replacements above can leave uneven spacing or
    // punctuation.
    return tidyDiagramPrompt(out);
}

// Names the activity kinds in EPK terms for the summary. These texts are German alone, unlike the
// localized labels of the activity editor.
QString EpkDiagramExerciseGenerator::label(ActivityNodeKind kind)
{
    switch (kind) {
    case ActivityNodeKind::initial:
        return QStringLiteral("Start-Ereignis");
    case ActivityNodeKind::final_:
        return QStringLiteral("End-Ereignis");
    case ActivityNodeKind::action:
        // One text for both, since a function and an intermediate event share the action kind and
        // can't be told apart by kind.
        return QStringLiteral("Funktion / Ereignis");
    case ActivityNodeKind::decision:
        return QStringLiteral("XOR");
    case ActivityNodeKind::merge:
        // The addition in brackets separates the joining connector from the splitting one, which
        // has the same symbol name; the join below does the same for AND.
        return QStringLiteral("XOR (Zusammenführung)");
    case ActivityNodeKind::fork:
        return QStringLiteral("AND");
    case ActivityNodeKind::join:
        return QStringLiteral("AND (Zusammenführung)");
    }
    // Reached just for a value outside the enumeration; a new kind needs its own case above or it
    // gets an empty name.
    return {};
}
