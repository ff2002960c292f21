#include "modules/diagramme/models/state_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/utils/diagram_geometry.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace diagram_check_support;

// --- Checker ---------------------------------------------------------------------------------

namespace {

using NodeIndex = KeyIndex<StateNode>;

NodeIndex nodeIndex(const StateDocument &doc)
{
    return NodeIndex(doc.nodes, [](const StateNode &n) { return StateDiagramExerciseChecker::nodeKey(n); });
}

// Transitions by their key; one whose trigger and guard the task does not name matches by its
// two states.
LooseMatch<StateTransition> matchTransitions(const StateDocument &expected, const StateDocument &given)
{
    const auto keyOf = [&](const StateTransition &t, bool fromExpected) {
        return StateDiagramExerciseChecker::transitionKey(fromExpected ? expected : given, t);
    };
    const auto endsOf = [&](const StateTransition &t, bool fromExpected) {
        return StateDiagramExerciseChecker::transitionKey(fromExpected ? expected : given,
                                                          StateTransition(QString(), t.fromId, t.toId));
    };
    return matchLoosely(expected.transitions, given.transitions, keyOf, endsOf,
                        [](const StateTransition &t) { return t.labelStated; });
}

// The given diagram with every state, trigger and guard that stands for one of the solution's
// (by another name it accepts, or in a form the task text writes) renamed to it, so that states and
// transitions compare as if the learner had used the solution's words.
StateDocument acceptedForm(const StateDocument &expected, const StateDocument &given)
{
    StateDocument out = given;
    const DiagramTextWords text(expected.taskText);
    renameToSolutionNames(
        expected.nodes, out.nodes, text, [](const StateNode &) { return QString(); },
        [](const StateNode &n) { return n.kind == StateNodeKind::simple; });
    const DiagramNameReader triggers = readerOf(expected.transitions, text, [](const StateTransition &t) { return t.trigger; });
    const DiagramNameReader guards = readerOf(expected.transitions, text, [](const StateTransition &t) { return t.guard; });
    for (StateTransition &t : out.transitions) {
        t.trigger = triggers.read(t.trigger);
        t.guard = guards.read(t.guard);
    }
    return out;
}

QStringList nodeDisplays(const QList<const StateNode *> &nodes)
{
    QStringList out;
    for (const StateNode *n : nodes)
        out.append(StateDiagramExerciseChecker::display(*n));
    return sorted(out);
}

// A solution transition whose trigger and guard the task leaves open shows by its two states.
QString expectedDisplay(const StateDocument &doc, const StateTransition &t)
{
    return StateDiagramExerciseChecker::transitionDisplay(doc, t.labelStated ? t : StateTransition(t.id, t.fromId, t.toId));
}

QStringList transitionDisplays(const StateDocument &doc, const QList<const StateTransition *> &transitions,
                               bool fromSolution)
{
    QStringList out;
    for (const StateTransition *t : transitions)
        out.append(fromSolution ? expectedDisplay(doc, *t) : StateDiagramExerciseChecker::transitionDisplay(doc, *t));
    return sorted(out);
}

// "fehlt: …" and "<extraPrefix>…", each only when its list is not empty.
QString missingAndExtraLines(const QStringList &missing, const QStringList &extra, const QString &extraPrefix,
                             const QString &itemSeparator, const QString &lineSeparator)
{
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("fehlt: ") + missing.join(itemSeparator));
    if (!extra.isEmpty())
        parts.append(extraPrefix + extra.join(itemSeparator));
    return parts.join(lineSeparator);
}

} // namespace

QString StateDiagramExerciseChecker::nodeKey(const StateNode &node)
{
    if (node.kind == StateNodeKind::simple)
        return QStringLiteral("simple:") +
               diagramLabelKey(node.name.isEmpty() ? QStringLiteral("Zustand") : node.name);
    return QStringLiteral("kind:") + stateEnumName(node.kind);
}

QString StateDiagramExerciseChecker::transitionKey(const StateDocument &doc, const StateTransition &t)
{
    const auto end = [&doc](const QString &id) {
        const StateNode *n = doc.nodeById(id);
        return n ? nodeKey(*n) : id;
    };
    // Emptiness is judged on the stored texts: a trigger of blanks still leaves its empty part.
    QStringList label;
    if (!t.trigger.isEmpty())
        label.append(diagramLabelKey(t.trigger));
    if (!t.guard.isEmpty())
        label.append(QLatin1Char('[') + diagramLabelKey(t.guard) + QLatin1Char(']'));
    return end(t.fromId) + QStringLiteral("->") + end(t.toId) + QLatin1Char(':') + label.join(QLatin1Char(' '));
}

QString StateDiagramExerciseChecker::display(const StateNode &node)
{
    return node.name.isEmpty() ? StateNodeKindL10n::label(node.kind).de : node.name;
}

QString StateDiagramExerciseChecker::transitionDisplay(const StateDocument &doc, const StateTransition &t)
{
    const auto end = [&doc](const QString &id) {
        const StateNode *n = doc.nodeById(id);
        return n ? display(*n) : QStringLiteral("?");
    };
    const QString label = t.label().trimmed();
    if (label.isEmpty())
        return end(t.fromId) + QStringLiteral(" → ") + end(t.toId);
    return end(t.fromId) + QStringLiteral(" —") + label + QStringLiteral("→ ") + end(t.toId);
}

QString StateDiagramExerciseChecker::brief(const StateDocument &doc)
{
    QStringList names;
    for (const StateNode &n : doc.nodes)
        names.append(display(n));
    return sorted(names).join(QStringLiteral(", ")) + QStringLiteral(" · ") +
           QString::number(doc.transitions.size()) + QStringLiteral(" Transitionen");
}

DiagramExerciseCheckResult StateDiagramExerciseChecker::check(const StateDocument &expected,
                                                              const StateDocument &drawn)
{
    const StateDocument given = acceptedForm(expected, drawn);
    const NodeIndex wantNodes = nodeIndex(expected);
    const NodeIndex haveNodes = nodeIndex(given);
    const LooseMatch<StateTransition> transitions = matchTransitions(expected, given);

    const QStringList missingNodes = nodeDisplays(wantNodes.notIn(haveNodes));
    const QStringList extraNodes = nodeDisplays(haveNodes.notIn(wantNodes));
    const QStringList missingTransitions = transitionDisplays(expected, transitions.missing, true);
    const QStringList extraTransitions = transitionDisplays(given, transitions.extra, false);
    const bool nodesOk = missingNodes.isEmpty() && extraNodes.isEmpty();
    const bool transitionsOk = missingTransitions.isEmpty() && extraTransitions.isEmpty();

    QStringList expectedNodes;
    for (const StateNode &n : expected.nodes)
        expectedNodes.append(display(n));
    QStringList expectedTransitions;
    for (const StateTransition &t : expected.transitions)
        expectedTransitions.append(expectedDisplay(expected, t));

    DiagramExerciseCheckResult result;
    result.parts = {
        {QStringLiteral("Zustände"),
         nodesOk ? QString::number(given.nodes.size()) + QStringLiteral(" ok")
                 : missingAndExtraLines(missingNodes, extraNodes, QStringLiteral("zu viel: "), QStringLiteral(", "),
                                        QStringLiteral(" · ")),
         expectedNodes.join(QStringLiteral(", ")), nodesOk},
        {QStringLiteral("Transitionen"),
         transitionsOk ? QString::number(given.transitions.size()) + QStringLiteral(" ok")
                       : missingAndExtraLines(missingTransitions.mid(0, 4), extraTransitions.mid(0, 4),
                                              QStringLiteral("anders/zu viel: "), QStringLiteral("; "),
                                              QStringLiteral("\n")),
         expectedTransitions.join(QStringLiteral("; ")), transitionsOk},
    };
    tallyParts(result);
    result.summary = brief(drawn);
    return result;
}

DiagramDiffHighlight StateDiagramExerciseChecker::diffHighlight(const StateDocument &expected,
                                                                const StateDocument &drawn)
{
    const StateDocument given = acceptedForm(expected, drawn);
    const NodeIndex wantNodes = nodeIndex(expected);
    const NodeIndex haveNodes = nodeIndex(given);
    const LooseMatch<StateTransition> transitions = matchTransitions(expected, given);
    DiagramDiffHighlight out;
    for (const StateNode *n : wantNodes.notIn(haveNodes))
        out.missingNodeIds.insert(n->id);
    for (const StateTransition *t : transitions.missing)
        out.missingLinkIds.insert(t->id);
    for (const StateNode *n : haveNodes.notIn(wantNodes))
        out.extraNodeIds.insert(n->id);
    for (const StateTransition *t : transitions.extra)
        out.extraLinkIds.insert(t->id);
    return out;
}

QString StateDiagramExerciseChecker::instructorPayload(const StateDocument &expected, const StateDocument &given)
{
    return examPayload(check(expected, given), QStringLiteral("umlState"), given.toJson());
}

// --- Catalogue -------------------------------------------------------------------------------

namespace {

constexpr auto initial = StateNodeKind::initial;
constexpr auto simple = StateNodeKind::simple;
constexpr auto final_ = StateNodeKind::final_;

// A node of its kind's default size; an unnamed simple state is called "Zustand".
StateNode n(const char *id, StateNodeKind kind, double x, double y, const char *name = "")
{
    QString text = QString::fromUtf8(name);
    if (text.isEmpty() && kind == simple)
        text = QStringLiteral("Zustand");
    return {QString::fromLatin1(id), kind, text, QPointF(x, y)};
}

StateNode alsoNamed(StateNode node, const QStringList &otherNames)
{
    node.otherNames = otherNames;
    return node;
}

// A transition with a trigger only, its sides left to the drawing.
StateTransition t(const char *id, const char *from, const char *to, const char *trigger = "")
{
    return {QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to), QString::fromUtf8(trigger)};
}

StateScenario scenario(const char *title, const char *story, QList<StateNode> nodes,
                       QList<StateTransition> transitions)
{
    return {QString::fromUtf8(story), StateDocument{QString::fromUtf8(title), nodes, transitions}};
}

QList<StateScenario> buildCatalogue()
{
    return {
        scenario("AutomatischeTür",
                 "Modellieren Sie das Verhalten einer automatischen Tür. Der Startzustand ist geschlossen. Erkennt "
                 "ein Sensor eine Person, öffnet sich die Tür. Nach einer Wartezeit ohne Bewegung schließt sie sich "
                 "automatisch wieder.",
                 // The text is given as it stands; the checker also takes its own words.
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Geschlossen"),
                  alsoNamed(n("n3", simple, 280, 100, "Offen"),
                            {QStringLiteral("Geöffnet"), QStringLiteral("Öffnet"), QStringLiteral("Tür offen"),
                             QStringLiteral("Tür geöffnet")})},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Person erkannt"), t("t3", "n3", "n2", "Timeout")}),
        scenario("Bestellung",
                 "Beschreiben Sie den Zustand einer Bestellung im Online-Shop. Zunächst ist sie neu, dann wird sie "
                 "bearbeitet. Bei erfolgreicher Zahlung wird sie versendet, bei Zahlungsfehlern wird sie storniert. "
                 "Nach dem Versand ist sie abgeschlossen.",
                 // The text is given as it stands; the checker also takes its own words.
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Neu"),
                  alsoNamed(n("n3", simple, 280, 100, "Bearbeitung"),
                            {QStringLiteral("Bearbeitet"), QStringLiteral("In Bearbeitung"),
                             QStringLiteral("Wird bearbeitet")}),
                  n("n4", simple, 480, 100, "Versendet"), n("n5", simple, 280, 200, "Storniert"),
                  n("n6", final_, 520, 200), n("n7", final_, 320, 300)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "bearbeiten"), t("t3", "n3", "n4", "Zahlung erfolgreich"),
                  t("t4", "n3", "n5", "Zahlungsfehler"), t("t5", "n4", "n6", "Lieferung bestätigt"),
                  t("t6", "n5", "n7")}),
        scenario("Ampel",
                 "Modellieren Sie eine Verkehrsampel. Nach dem Einschalten zeigt sie Rot. Ist die Rotphase "
                 "abgelaufen, schaltet sie auf Rot-Gelb und danach auf Grün. Nach der Grünphase zeigt sie Gelb "
                 "und anschließend wieder Rot. Die Auslöser heißen „Gelbphase abgelaufen“, „Grünphase "
                 "abgelaufen“, „Rot-Gelb-Phase abgelaufen“ und „Rotphase abgelaufen“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Rot"), n("n3", simple, 280, 100, "Rot-Gelb"),
                  n("n4", simple, 480, 100, "Grün"), n("n5", simple, 280, 220, "Gelb")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Rotphase abgelaufen"),
                  t("t3", "n3", "n4", "Rot-Gelb-Phase abgelaufen"), t("t4", "n4", "n5", "Grünphase abgelaufen"),
                  t("t5", "n5", "n2", "Gelbphase abgelaufen")}),
        scenario("LoginSession",
                 "Modellieren Sie die Sitzung eines Benutzers in einer Webanwendung. Zu Beginn ist er abgemeldet. "
                 "Nach einem erfolgreichen Login ist er angemeldet, mit einem Logout wieder abgemeldet. Läuft die "
                 "Sitzung im angemeldeten Zustand ab, endet sie. Die Auslöser heißen „Login erfolgreich“, "
                 "„Logout“ und „Sitzung abgelaufen“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Abgemeldet"),
                  n("n3", simple, 280, 100, "Angemeldet"), n("n4", final_, 440, 160)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Login erfolgreich"), t("t3", "n3", "n2", "Logout"),
                  t("t4", "n3", "n4", "Sitzung abgelaufen")}),
        scenario("Drucker",
                 "Modellieren Sie einen Netzwerkdrucker. Nach dem Einschalten ist er bereit. Empfängt er einen "
                 "Auftrag, druckt er und ist nach dem Ende des Auftrags wieder bereit. Bei einem Papierstau "
                 "wechselt er in den Zustand Störung. Ist die Störung behoben, ist er wieder bereit. Die Auslöser "
                 "heißen „Auftrag empfangen“, „Auftrag fertig“, „Papierstau“ und „Störung behoben“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Bereit"), n("n3", simple, 280, 100, "Druckt"),
                  n("n4", simple, 280, 220, "Störung")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Auftrag empfangen"), t("t3", "n3", "n2", "Auftrag fertig"),
                  t("t4", "n3", "n4", "Papierstau"), t("t5", "n4", "n2", "Störung behoben")}),
        scenario("Aufzug",
                 "Modellieren Sie einen Aufzug. Zu Beginn wartet er. Wird er aus einer höheren Etage gerufen, "
                 "fährt er hoch, bei einem Ruf von unten fährt er runter. Ist die Etage erreicht, öffnet er die "
                 "Tür. Nachdem die Tür geschlossen ist, wartet er wieder. Die Zustände heißen „Wartet“, „Fährt "
                 "hoch“, „Fährt runter“ und „Tür offen“. Die Auslöser heißen „Etage erreicht“, „Ruf von oben“, "
                 "„Ruf von unten“ und „Tür geschlossen“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Wartet"), n("n3", simple, 280, 60, "Fährt hoch"),
                  n("n4", simple, 280, 140, "Fährt runter"), n("n5", simple, 480, 100, "Tür offen")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Ruf von oben"), t("t3", "n2", "n4", "Ruf von unten"),
                  t("t4", "n3", "n5", "Etage erreicht"), t("t5", "n4", "n5", "Etage erreicht"),
                  t("t6", "n5", "n2", "Tür geschlossen")}),
        scenario("Ticketautomat",
                 "Modellieren Sie einen Ticketautomaten. Im Ruhezustand ist er bereit. Drückt jemand eine Taste, "
                 "beginnt die Auswahl, und nach der Wahl eines Tickets folgt die Bezahlung. Ein Abbruch ist "
                 "während der Auswahl und während der Bezahlung möglich und führt zurück in den Zustand Bereit. "
                 "Ist der Betrag bezahlt, gibt der Automat das Ticket aus und ist nach der Entnahme wieder "
                 "bereit. Die Zustände heißen „Bereit“, „Auswahl“, „Bezahlung“ und „Ausgabe“. Die Auslöser heißen "
                 "„Abbruch“, „Betrag bezahlt“, „Taste gedrückt“, „Ticket entnommen“ und „Ticket gewählt“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Bereit"), n("n3", simple, 260, 100, "Auswahl"),
                  n("n4", simple, 440, 100, "Bezahlung"), n("n5", simple, 620, 100, "Ausgabe")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Taste gedrückt"), t("t3", "n3", "n4", "Ticket gewählt"),
                  t("t4", "n3", "n2", "Abbruch"), t("t5", "n4", "n5", "Betrag bezahlt"), t("t6", "n4", "n2", "Abbruch"),
                  t("t7", "n5", "n2", "Ticket entnommen")}),
        scenario("Musikplayer",
                 "Modellieren Sie einen Musikplayer. Nach dem Start ist er gestoppt. Mit Play beginnt die "
                 "Wiedergabe, mit Pause wird sie angehalten und mit Play fortgesetzt. Stop beendet die Wiedergabe "
                 "sowohl beim Abspielen als auch in der Pause. Die Zustände heißen „Gestoppt“, „Spielt“ und "
                 "„Pausiert“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Gestoppt"), n("n3", simple, 280, 100, "Spielt"),
                  n("n4", simple, 280, 220, "Pausiert")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Play"), t("t3", "n3", "n4", "Pause"),
                  t("t4", "n4", "n3", "Play"), t("t5", "n3", "n2", "Stop"), t("t6", "n4", "n2", "Stop")}),
        scenario("WLANVerbindung",
                 "Modellieren Sie die WLAN-Verbindung eines Laptops. Zu Beginn ist sie getrennt. Wählt der "
                 "Benutzer ein Netz, beginnt der Verbindungsaufbau. Nach erfolgreicher Authentifizierung ist der "
                 "Laptop verbunden, bei einem falschen Passwort wieder getrennt. Geht das Signal verloren, ist "
                 "die Verbindung getrennt. Die Auslöser heißen „authentifiziert“, „Netz gewählt“, „Passwort "
                 "falsch“ und „Signal verloren“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Getrennt"),
                  n("n3", simple, 280, 100, "Verbindungsaufbau"), n("n4", simple, 280, 220, "Verbunden")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Netz gewählt"), t("t3", "n3", "n4", "authentifiziert"),
                  t("t4", "n3", "n2", "Passwort falsch"), t("t5", "n4", "n2", "Signal verloren")}),
        scenario("Waschmaschine",
                 "Modellieren Sie eine Waschmaschine. Nach dem Einschalten ist sie bereit. Mit der Starttaste "
                 "beginnt das Waschen, danach folgt das Schleudern, und am Programmende ist sie wieder bereit. "
                 "Ein Wasserfehler beim Waschen oder eine Unwucht beim Schleudern führt zu einer Störung. Nach "
                 "einem Reset ist die Maschine wieder bereit. Die Auslöser heißen „Programm beendet“, „Reset“, "
                 "„Start gedrückt“, „Unwucht“, „Waschgang beendet“ und „Wasserfehler“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Bereit"), n("n3", simple, 280, 100, "Waschen"),
                  n("n4", simple, 480, 100, "Schleudern"), n("n5", simple, 380, 220, "Störung")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Start gedrückt"), t("t3", "n3", "n4", "Waschgang beendet"),
                  t("t4", "n4", "n2", "Programm beendet"), t("t5", "n3", "n5", "Wasserfehler"),
                  t("t6", "n4", "n5", "Unwucht"), t("t7", "n5", "n2", "Reset")}),
        scenario("ChatVerbindung",
                 "Modellieren Sie den Status eines Benutzers in einem Chatprogramm. Zu Beginn ist er offline. "
                 "Nach dem Anmelden ist er online, bei längerer Inaktivität abwesend und bei neuer Aktivität "
                 "wieder online. Mit dem Abmelden ist er offline. Bricht die Verbindung ab, während er abwesend "
                 "ist, ist er ebenfalls offline. Die Auslöser heißen „abmelden“, „aktiv“, „anmelden“, „inaktiv“ "
                 "und „Verbindung verloren“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 100, 100, "Offline"), n("n3", simple, 300, 100, "Online"),
                  n("n4", simple, 300, 220, "Abwesend")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "anmelden"), t("t3", "n3", "n4", "inaktiv"),
                  t("t4", "n4", "n3", "aktiv"), t("t5", "n3", "n2", "abmelden"),
                  t("t6", "n4", "n2", "Verbindung verloren")}),
        scenario("Spielfigur",
                 "Modellieren Sie eine Spielfigur in einem Jump-and-Run-Spiel. Zu Beginn steht die Figur. Mit der "
                 "Pfeiltaste läuft sie, beim Loslassen der Taste bleibt sie stehen. Drückt der Spieler beim "
                 "Laufen die Leertaste, springt sie und steht nach der Landung wieder. Mit der Taste nach unten "
                 "duckt sie sich, beim Loslassen steht sie wieder auf. Die Zustände heißen „Stehen“, „Laufen“, "
                 "„Springen“ und „Ducken“. Die Auslöser heißen „gelandet“, „Leertaste“, „losgelassen“, "
                 "„Pfeiltaste“ und „Taste unten“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 100, 100, "Stehen"), n("n3", simple, 300, 100, "Laufen"),
                  n("n4", simple, 300, 220, "Springen"), n("n5", simple, 100, 220, "Ducken")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Pfeiltaste"), t("t3", "n3", "n2", "losgelassen"),
                  t("t4", "n3", "n4", "Leertaste"), t("t5", "n4", "n2", "gelandet"), t("t6", "n2", "n5", "Taste unten"),
                  t("t7", "n5", "n2", "losgelassen")}),
        scenario("Zahlenschloss",
                 "Modellieren Sie ein elektronisches Zahlenschloss. Zu Beginn ist es verriegelt. Mit der ersten "
                 "Ziffer beginnt die Eingabe. Ist der Code richtig, ist das Schloss offen, bei einem falschen "
                 "Code ist es wieder verriegelt. Wird die Tür zugedrückt, verriegelt es sich erneut. Die Auslöser "
                 "heißen „Code falsch“, „Code richtig“, „Tür zugedrückt“ und „Ziffer gedrückt“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Verriegelt"), n("n3", simple, 280, 100, "Eingabe"),
                  n("n4", simple, 180, 220, "Offen")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Ziffer gedrückt"), t("t3", "n3", "n4", "Code richtig"),
                  t("t4", "n3", "n2", "Code falsch"), t("t5", "n4", "n2", "Tür zugedrückt")}),
        scenario("Geldautomat",
                 "Modellieren Sie einen Geldautomaten. Im Ruhezustand ist er bereit. Nach dem Einstecken der "
                 "Karte fragt er die PIN ab. Ist die PIN korrekt, folgt die Auswahl des Betrags, bei einer "
                 "falschen PIN gibt er die Karte zurück und ist wieder bereit. Nach der Wahl des Betrags zahlt er "
                 "aus und ist nach der Entnahme des Geldes wieder bereit. Die Zustände heißen „Bereit“, "
                 "„PIN-Abfrage“, „Betragsauswahl“ und „Auszahlung“. Die Auslöser heißen „Betrag gewählt“, „Geld "
                 "entnommen“, „Karte eingesteckt“, „PIN falsch“ und „PIN korrekt“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Bereit"), n("n3", simple, 280, 100, "PIN-Abfrage"),
                  n("n4", simple, 480, 100, "Betragsauswahl"), n("n5", simple, 280, 220, "Auszahlung")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Karte eingesteckt"), t("t3", "n3", "n4", "PIN korrekt"),
                  t("t4", "n3", "n2", "PIN falsch"), t("t5", "n4", "n5", "Betrag gewählt"),
                  t("t6", "n5", "n2", "Geld entnommen")}),
        scenario("Mikrowelle",
                 "Modellieren Sie eine Mikrowelle. Zu Beginn ist sie bereit. Mit der Starttaste beginnt sie zu "
                 "heizen. Wird währenddessen die Tür geöffnet, pausiert sie, und nach dem Schließen der Tür heizt "
                 "sie weiter. Ist die Zeit abgelaufen, ist sie fertig, und mit dem Öffnen der Tür ist sie wieder "
                 "bereit. Die Auslöser heißen „Start gedrückt“, „Tür geöffnet“, „Tür geschlossen“ und „Zeit "
                 "abgelaufen“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Bereit"), n("n3", simple, 280, 100, "Heizt"),
                  n("n4", simple, 480, 100, "Fertig"), n("n5", simple, 280, 220, "Pausiert")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Start gedrückt"), t("t3", "n3", "n5", "Tür geöffnet"),
                  t("t4", "n5", "n3", "Tür geschlossen"), t("t5", "n3", "n4", "Zeit abgelaufen"),
                  t("t6", "n4", "n2", "Tür geöffnet")}),
        scenario("PaketSendung",
                 "Modellieren Sie den Weg eines Pakets, das zuerst angekündigt, dann dem Paketdienst übergeben, "
                 "im Transport befördert und vom Zielzentrum in die Zustellung gegeben wird. Bestätigt der "
                 "Empfänger den Empfang, ist es zugestellt, wird er nicht angetroffen, geht es als Rücksendung "
                 "zurück, und beides beendet die Sendung. Die Zustände heißen „Angekündigt“, „Im Transport“, „In "
                 "Zustellung“, „Zugestellt“ und „Rücksendung“. Die Auslöser heißen „Empfänger nicht angetroffen“, "
                 "„Empfang bestätigt“, „im Zielzentrum“ und „Paket übergeben“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Angekündigt"),
                  n("n3", simple, 220, 100, "Im Transport"), n("n4", simple, 380, 100, "In Zustellung"),
                  n("n5", simple, 540, 100, "Zugestellt"), n("n6", simple, 380, 220, "Rücksendung"),
                  n("n7", final_, 700, 160), n("n8", final_, 420, 300)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Paket übergeben"), t("t3", "n3", "n4", "im Zielzentrum"),
                  t("t4", "n4", "n5", "Empfang bestätigt"), t("t5", "n4", "n6", "Empfänger nicht angetroffen"),
                  t("t6", "n5", "n7"), t("t7", "n6", "n8")}),
        scenario("SupportTicket",
                 "Beschreiben Sie den Ablauf eines Support-Tickets, das neu angelegt, einem Mitarbeiter "
                 "zugewiesen und dann bearbeitet wird, wobei es bei einer Rückfrage auf den Kunden wartet und "
                 "nach dessen Antwort weiter bearbeitet wird. Mit einer gefundenen Lösung ist es gelöst und wird "
                 "geschlossen, und ein neues Ticket, das sich als Duplikat erweist, wird sofort geschlossen. Die "
                 "Zustände heißen „Neu“, „Zugewiesen“, „In Bearbeitung“, „Wartet auf Kunde“ und „Gelöst“. Die "
                 "Auslöser heißen „Antwort erhalten“, „Bearbeitung begonnen“, „Duplikat“, „Lösung gefunden“, "
                 "„Rückfrage“ und „zugewiesen“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Neu"), n("n3", simple, 220, 100, "Zugewiesen"),
                  n("n4", simple, 380, 100, "In Bearbeitung"), n("n5", simple, 380, 220, "Wartet auf Kunde"),
                  n("n6", simple, 540, 100, "Gelöst"), n("n7", final_, 700, 160), n("n8", final_, 110, 220)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "zugewiesen"), t("t3", "n3", "n4", "Bearbeitung begonnen"),
                  t("t4", "n4", "n5", "Rückfrage"), t("t5", "n5", "n4", "Antwort erhalten"),
                  t("t6", "n4", "n6", "Lösung gefunden"), t("t7", "n6", "n7"), t("t8", "n2", "n8", "Duplikat")}),
        scenario("Akku",
                 "Modellieren Sie den Akku eines Smartphones, der voll startet, sich bei Benutzung entlädt und "
                 "unter 20 Prozent als schwach gilt. Wird das Ladekabel angeschlossen, lädt er, bis er bei 100 "
                 "Prozent wieder voll ist, und wird das Kabel vorher getrennt, entlädt er sich wieder. Die "
                 "Auslöser heißen „100 Prozent erreicht“, „Gerät benutzt“, „Kabel angeschlossen“, „Kabel "
                 "getrennt“ und „unter 20 Prozent“.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Voll"), n("n3", simple, 280, 100, "Entlädt"),
                  n("n4", simple, 480, 100, "Schwach"), n("n5", simple, 280, 220, "Lädt")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Gerät benutzt"), t("t3", "n3", "n4", "unter 20 Prozent"),
                  t("t4", "n4", "n5", "Kabel angeschlossen"), t("t5", "n3", "n5", "Kabel angeschlossen"),
                  t("t6", "n5", "n2", "100 Prozent erreicht"), t("t7", "n5", "n3", "Kabel getrennt")}),
        scenario("VideoCall",
                 "Modellieren Sie einen Videoanruf: Klingelt, Verbunden, Stumm, Gehalten. Wird der klingelnde "
                 "Anruf angenommen, ist er verbunden; wird er abgelehnt, endet er. Verbunden schaltet „Mikrofon "
                 "aus“ ihn stumm und „Mikrofon an“ wieder zurück, „halten“ bringt ihn nach Gehalten und "
                 "„fortsetzen“ zurück nach Verbunden. Wird aufgelegt, endet der Anruf.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Klingelt"), n("n3", simple, 280, 100, "Verbunden"),
                  n("n4", simple, 480, 60, "Stumm"), n("n5", simple, 480, 160, "Gehalten"), n("n6", final_, 330, 240)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "angenommen"), t("t3", "n3", "n4", "Mikrofon aus"),
                  t("t4", "n4", "n3", "Mikrofon an"), t("t5", "n3", "n5", "halten"), t("t6", "n5", "n3", "fortsetzen"),
                  t("t7", "n3", "n6", "aufgelegt"), t("t8", "n2", "n6", "abgelehnt")}),
        scenario("OnlineKlausur",
                 "Modellieren Sie eine Online-Klausur: angemeldet, gestartet, unterbrochen, abgegeben, bewertet. "
                 "Aus Angemeldet führt „Klausur gestartet“ nach Gestartet, „abgemeldet“ beendet die Teilnahme. "
                 "Bei „Verbindung verloren“ ist sie unterbrochen, bei „wieder verbunden“ wieder gestartet. Mit "
                 "„abgeben“ ist sie abgegeben, mit „korrigiert“ bewertet, und danach endet sie.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Angemeldet"), n("n3", simple, 220, 100, "Gestartet"),
                  n("n4", simple, 220, 220, "Unterbrochen"), n("n5", simple, 380, 100, "Abgegeben"),
                  n("n6", simple, 540, 100, "Bewertet"), n("n7", final_, 700, 160), n("n8", final_, 100, 220)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Klausur gestartet"), t("t3", "n3", "n4", "Verbindung verloren"),
                  t("t4", "n4", "n3", "wieder verbunden"), t("t5", "n3", "n5", "abgeben"), t("t6", "n5", "n6", "korrigiert"),
                  t("t7", "n6", "n7"), t("t8", "n2", "n8", "abgemeldet")}),
        scenario("Parkschein",
                 "Modellieren Sie einen Parkscheinautomaten: Bereit, Zeitwahl, Bezahlung, Druck. „Taste gedrückt“ "
                 "führt von Bereit zur Zeitwahl, „Dauer bestätigt“ zur Bezahlung. Während der Bezahlung führt "
                 "„Dauer ändern“ zurück zur Zeitwahl, „Abbruch“ nach Bereit und „Betrag erreicht“ zum Druck. Nach "
                 "„Schein entnommen“ ist er wieder bereit.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Bereit"), n("n3", simple, 260, 100, "Zeitwahl"),
                  n("n4", simple, 440, 100, "Bezahlung"), n("n5", simple, 620, 100, "Druck")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Taste gedrückt"), t("t3", "n3", "n4", "Dauer bestätigt"),
                  t("t4", "n4", "n3", "Dauer ändern"), t("t5", "n4", "n5", "Betrag erreicht"),
                  t("t6", "n4", "n2", "Abbruch"), t("t7", "n5", "n2", "Schein entnommen")}),
        scenario("Drohne",
                 "Modellieren Sie eine Drohne: Gelandet, Startet, Schwebt, Fliegt, Landet. Auf den „Startbefehl“ "
                 "startet die gelandete Drohne, mit „Flughöhe erreicht“ schwebt sie. Schwebend fliegt sie bei "
                 "„Ziel gesetzt“ los und schwebt bei „Ziel erreicht“ wieder; der „Landebefehl“ lässt sie landen, "
                 "und mit „Boden berührt“ ist sie gelandet.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Gelandet"), n("n3", simple, 260, 100, "Startet"),
                  n("n4", simple, 440, 100, "Schwebt"), n("n5", simple, 620, 100, "Fliegt"),
                  n("n6", simple, 260, 220, "Landet")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Startbefehl"), t("t3", "n3", "n4", "Flughöhe erreicht"),
                  t("t4", "n4", "n5", "Ziel gesetzt"), t("t5", "n5", "n4", "Ziel erreicht"),
                  t("t6", "n4", "n6", "Landebefehl"), t("t7", "n6", "n2", "Boden berührt")}),
        scenario("Deployment",
                 "Modellieren Sie ein Software-Deployment: Entwurf, Build, Test, Staging, Produktion, Rollback. "
                 "Ein „Commit“ führt vom Entwurf zum Build; „Build erfolgreich“ führt zum Test, „Build "
                 "fehlgeschlagen“ zurück zum Entwurf. „Tests bestanden“ führt ins Staging, „Tests fehlgeschlagen“ "
                 "zurück zum Entwurf, „freigegeben“ in die Produktion. Aus der Produktion führt „Fehler gemeldet“ "
                 "zum Rollback und von dort „zurückgesetzt“ ins Staging; sonst endet der Ablauf in der "
                 "Produktion.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Entwurf"), n("n3", simple, 220, 100, "Build"),
                  n("n4", simple, 380, 100, "Test"), n("n5", simple, 540, 100, "Staging"),
                  n("n6", simple, 700, 100, "Produktion"), n("n7", simple, 540, 220, "Rollback"),
                  n("n8", final_, 750, 220)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Commit"), t("t3", "n3", "n4", "Build erfolgreich"),
                  t("t4", "n3", "n2", "Build fehlgeschlagen"), t("t5", "n4", "n5", "Tests bestanden"),
                  t("t6", "n4", "n2", "Tests fehlgeschlagen"), t("t7", "n5", "n6", "freigegeben"),
                  t("t8", "n6", "n7", "Fehler gemeldet"), t("t9", "n7", "n5", "zurückgesetzt"), t("t10", "n6", "n8")}),
        scenario("EScooter",
                 "Modellieren Sie einen E-Scooter im Verleih: Verfügbar, Reserviert, In Fahrt, Geparkt, Wartung. "
                 "Ein verfügbarer Scooter wird bei „reserviert“ reserviert und bei „Reservierung abgelaufen“ "
                 "wieder verfügbar; „entsperrt“ bringt ihn in Fahrt. In Fahrt führt „Pause“ nach Geparkt und "
                 "„weitergefahren“ zurück, „Fahrt beendet“ macht ihn verfügbar. Bei „Akku leer“ kommt ein "
                 "verfügbarer Scooter in die Wartung und ist nach „aufgeladen“ wieder verfügbar.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Verfügbar"), n("n3", simple, 260, 100, "Reserviert"),
                  n("n4", simple, 440, 100, "In Fahrt"), n("n5", simple, 620, 100, "Geparkt"),
                  n("n6", simple, 80, 220, "Wartung")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "reserviert"), t("t3", "n3", "n2", "Reservierung abgelaufen"),
                  t("t4", "n3", "n4", "entsperrt"), t("t5", "n4", "n5", "Pause"), t("t6", "n5", "n4", "weitergefahren"),
                  t("t7", "n4", "n2", "Fahrt beendet"), t("t8", "n2", "n6", "Akku leer"),
                  t("t9", "n6", "n2", "aufgeladen")}),
        scenario("ArztTermin",
                 "Modellieren Sie einen Arzttermin: Angefragt, Bestätigt, Erinnert, Im Wartezimmer, In "
                 "Behandlung, Verschoben. Ein angefragter Termin ist nach „Termin bestätigt“ bestätigt, nach "
                 "„abgelehnt“ endet er. Bestätigt führt „Erinnerung gesendet“ nach Erinnert und „verschoben“ nach "
                 "Verschoben, von wo „neuer Termin“ zurückführt. Nach „Patient angekommen“ ist der Patient im "
                 "Wartezimmer, nach „aufgerufen“ in Behandlung, und danach endet der Termin; „nicht erschienen“ "
                 "beendet einen erinnerten Termin.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Angefragt"), n("n3", simple, 220, 100, "Bestätigt"),
                  n("n4", simple, 380, 100, "Erinnert"), n("n5", simple, 540, 100, "Im Wartezimmer"),
                  n("n6", simple, 700, 100, "In Behandlung"), n("n7", simple, 220, 220, "Verschoben"),
                  n("n8", final_, 750, 200), n("n9", final_, 100, 220), n("n10", final_, 420, 220)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Termin bestätigt"), t("t3", "n3", "n4", "Erinnerung gesendet"),
                  t("t4", "n4", "n5", "Patient angekommen"), t("t5", "n5", "n6", "aufgerufen"), t("t6", "n6", "n8"),
                  t("t7", "n3", "n7", "verschoben"), t("t8", "n7", "n3", "neuer Termin"), t("t9", "n2", "n9", "abgelehnt"),
                  t("t10", "n4", "n10", "nicht erschienen")}),
        scenario("SmartLock",
                 "Modellieren Sie ein elektronisches Türschloss: Verriegelt, Entriegelt, Geöffnet, Alarm. Ein "
                 "„App-Befehl“ entriegelt das Schloss; nach „Zeit abgelaufen“ ist es wieder verriegelt, nach „Tür "
                 "geöffnet“ geöffnet und nach „Tür geschlossen“ wieder verriegelt. Im verriegelten Zustand löst "
                 "„Aufbruch erkannt“ den Alarm aus, „Alarm quittiert“ verriegelt wieder.",
                 {n("n1", initial, 50, 20), n("n2", simple, 100, 100, "Verriegelt"), n("n3", simple, 300, 100, "Entriegelt"),
                  n("n4", simple, 500, 100, "Geöffnet"), n("n5", simple, 100, 220, "Alarm")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "App-Befehl"), t("t3", "n3", "n2", "Zeit abgelaufen"),
                  t("t4", "n3", "n4", "Tür geöffnet"), t("t5", "n4", "n2", "Tür geschlossen"),
                  t("t6", "n2", "n5", "Aufbruch erkannt"), t("t7", "n5", "n2", "Alarm quittiert")}),
        scenario("KanbanTask",
                 "Modellieren Sie eine Aufgabe auf einem Kanban-Board: Backlog, In Arbeit, Review, Erledigt. Aus "
                 "dem Backlog wird sie „gezogen“ und ist in Arbeit, „fertig entwickelt“ bringt sie ins Review. "
                 "Dort führt „Änderungen nötig“ zurück in Arbeit und „freigegeben“ nach Erledigt; danach endet "
                 "sie.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Backlog"), n("n3", simple, 260, 100, "In Arbeit"),
                  n("n4", simple, 440, 100, "Review"), n("n5", simple, 620, 100, "Erledigt"), n("n6", final_, 670, 200)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "gezogen"), t("t3", "n3", "n4", "fertig entwickelt"),
                  t("t4", "n4", "n3", "Änderungen nötig"), t("t5", "n4", "n5", "freigegeben"), t("t6", "n5", "n6")}),
        scenario("BahnTicket",
                 "Modellieren Sie ein Bahnticket: Gebucht, Bezahlt, Entwertet, Storniert, Erstattet. Ein "
                 "gebuchtes Ticket ist nach „bezahlt“ bezahlt; nach „Zahlungsfrist abgelaufen“ endet es. Ein "
                 "bezahltes wird bei „kontrolliert“ entwertet und bei „storniert“ storniert, ein storniertes nach "
                 "„Erstattung angewiesen“ erstattet. Bei „Zug ausgefallen“ wird ein entwertetes Ticket erstattet; "
                 "entwertet oder erstattet endet es.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Gebucht"), n("n3", simple, 220, 100, "Bezahlt"),
                  n("n4", simple, 380, 100, "Entwertet"), n("n5", simple, 220, 220, "Storniert"),
                  n("n6", simple, 380, 220, "Erstattet"), n("n7", final_, 560, 160), n("n8", final_, 560, 260),
                  n("n9", final_, 100, 220)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "bezahlt"), t("t3", "n3", "n4", "kontrolliert"),
                  t("t4", "n3", "n5", "storniert"), t("t5", "n5", "n6", "Erstattung angewiesen"),
                  t("t6", "n4", "n6", "Zug ausgefallen"), t("t7", "n4", "n7"), t("t8", "n6", "n8"),
                  t("t9", "n2", "n9", "Zahlungsfrist abgelaufen")}),
        scenario("Konsole",
                 "Modellieren Sie eine Spielkonsole: Aus, Menü, Spiel läuft, Standby, Update. Nach "
                 "„eingeschaltet“ zeigt sie das Menü, nach „ausgeschaltet“ ist sie wieder aus. Vom Menü führt "
                 "„Spiel gestartet“ nach Spiel läuft und „Spiel beendet“ zurück, „Ruhemodus“ in den Standby und "
                 "„Controller bewegt“ zurück, „Update verfügbar“ zum Update und „Update installiert“ zurück ins "
                 "Menü.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Aus"), n("n3", simple, 280, 100, "Menü"),
                  n("n4", simple, 480, 60, "Spiel läuft"), n("n5", simple, 480, 160, "Standby"),
                  n("n6", simple, 280, 220, "Update")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "eingeschaltet"), t("t3", "n3", "n4", "Spiel gestartet"),
                  t("t4", "n4", "n3", "Spiel beendet"), t("t5", "n3", "n5", "Ruhemodus"),
                  t("t6", "n5", "n3", "Controller bewegt"), t("t7", "n3", "n6", "Update verfügbar"),
                  t("t8", "n6", "n3", "Update installiert"), t("t9", "n3", "n2", "ausgeschaltet")}),
        scenario("DateiSync",
                 "Modellieren Sie eine Datei-Sync: idle, syncing, konflikt, Fehler, erledigt. Aus Idle führt "
                 "„Änderung erkannt“ nach Syncing. Dort führt „Upload fertig“ nach Erledigt, „Versionskonflikt“ "
                 "nach Konflikt und „Netzwerkfehler“ nach Fehler; „Konflikt gelöst“ führt zurück nach Syncing, "
                 "„erneut versuchen“ vom Fehler nach Idle und der „Timer“ von Erledigt nach Idle.",
                 {n("n1", initial, 50, 20), n("n2", simple, 80, 100, "Idle"), n("n3", simple, 280, 100, "Syncing"),
                  n("n4", simple, 480, 100, "Erledigt"), n("n5", simple, 280, 220, "Konflikt"),
                  n("n6", simple, 80, 220, "Fehler")},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "Änderung erkannt"), t("t3", "n3", "n4", "Upload fertig"),
                  t("t4", "n3", "n5", "Versionskonflikt"), t("t5", "n5", "n3", "Konflikt gelöst"),
                  t("t6", "n3", "n6", "Netzwerkfehler"), t("t7", "n6", "n2", "erneut versuchen"),
                  t("t8", "n4", "n2", "Timer")}),
        scenario("GastBestellung",
                 "Modellieren Sie die Bestellung eines Gastes im Restaurant: Aufgenommen, In Zubereitung, "
                 "Serviert, Bezahlt, Reklamiert. Eine aufgenommene Bestellung ist nach „an Küche gesendet“ in "
                 "Zubereitung, nach „storniert“ endet sie. Mit „Gericht fertig“ ist sie serviert; „Rechnung "
                 "beglichen“ macht sie bezahlt, danach endet sie, und eine „Beschwerde“ macht sie reklamiert, bis "
                 "„neu zubereiten“ sie wieder in Zubereitung bringt.",
                 {n("n1", initial, 50, 20), n("n2", simple, 60, 100, "Aufgenommen"),
                  n("n3", simple, 220, 100, "In Zubereitung"), n("n4", simple, 380, 100, "Serviert"),
                  n("n5", simple, 540, 100, "Bezahlt"), n("n6", simple, 380, 220, "Reklamiert"),
                  n("n7", final_, 700, 160), n("n8", final_, 100, 220)},
                 {t("t1", "n1", "n2"), t("t2", "n2", "n3", "an Küche gesendet"), t("t3", "n3", "n4", "Gericht fertig"),
                  t("t4", "n4", "n5", "Rechnung beglichen"), t("t5", "n4", "n6", "Beschwerde"),
                  t("t6", "n6", "n3", "neu zubereiten"), t("t7", "n5", "n7"), t("t8", "n2", "n8", "storniert")}),
    };
}

// --- Stripping -------------------------------------------------------------------------------

void removeOnePickedTransition(StateDocument &doc, SeededRandom &random)
{
    removeAt(doc.transitions, pickSubset(indices(doc.transitions.size()), 1, random));
}

void stripEasy(StateDocument &doc, SeededRandom &random)
{
    if (doc.transitions.isEmpty())
        return;
    const auto mode = random.nextInt(2);
    const auto count = static_cast<int>(random.nextInt(2)) + 1;
    const QList<int> chosen = pickSubset(indices(doc.transitions.size()), count, random);
    if (mode == 0) {
        removeAt(doc.transitions, chosen);
        return;
    }
    bool changed = false;
    for (int i : chosen) {
        StateTransition &tr = doc.transitions[i];
        changed = changed || !tr.trigger.isEmpty() || !tr.guard.isEmpty() || !tr.effect.isEmpty();
        tr.trigger.clear();
        tr.guard.clear();
        tr.effect.clear();
    }
    QList<int> rest;
    for (int i = 0; i < doc.transitions.size(); ++i) {
        if (!chosen.contains(i))
            rest.append(i);
    }
    if (!rest.isEmpty() && random.nextBool()) {
        removeAt(doc.transitions, pickSubset(rest, 1, random));
        return;
    }
    // Chosen transitions without labels would leave nothing to do: they go instead, with no
    // further draw, so every other seed keeps its exercise.
    if (!changed)
        removeAt(doc.transitions, chosen);
}

// Simple states go (and choices or forks, which the catalogue does not use); the start and the
// final states always stay.
void stripMedium(StateDocument &doc, SeededRandom &random)
{
    QList<int> candidates;
    for (int i = 0; i < doc.nodes.size(); ++i) {
        if (doc.nodes[i].kind != initial && doc.nodes[i].kind != final_)
            candidates.append(i);
    }
    if (candidates.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    const int count = candidates.size() > 3 && random.nextBool() ? 2 : 1;
    const QList<int> picked = pickSubset(candidates, count, random);
    QSet<QString> removed;
    for (int i : picked)
        removed.insert(doc.nodes[i].id);
    removeAt(doc.nodes, picked);
    doc.transitions.removeIf(
        [&](const StateTransition &tr) { return removed.contains(tr.fromId) || removed.contains(tr.toId); });
    if (!doc.transitions.isEmpty() && random.nextBool())
        removeOnePickedTransition(doc, random);
}

} // namespace

namespace StateScenarios {

const QList<StateScenario> &all()
{
    static const QList<StateScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace StateScenarios

// --- Generator -------------------------------------------------------------------------------

DiagramExerciseSpec StateDiagramExerciseGenerator::generate(SeededRandom &random,
                                                            std::optional<InstructorDifficulty> difficulty,
                                                            const QSet<QString> &avoidTitles,
                                                            const std::optional<QString> &scenarioTitle)
{
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    const StateScenario &picked = pickScenarioAvoiding(StateScenarios::all(), random, avoidTitles, scenarioTitle,
                                                       [](const StateScenario &s) { return s.title(); });
    StateDocument expected = StateDocument::fromJson(picked.document.toJson());
    widenColumnsForLabels(expected);
    StateDocument start = StateDocument::fromJson(expected.toJson());
    strip(start, expected, level, random);
    // The names the checker also accepts stay with the solution, off the learner's board.
    for (StateNode &n : start.nodes)
        n.otherNames.clear();
    // The catalogue's places drew lines through states and labels on them.
    StateDiagramEditor::clearBoard(start);
    StateDiagramEditor::clearBoard(expected);
    diagramRoomForNewBoxes(start.nodes, expected.nodes, [](const StateNode &n, int k) {
        return QRectF(StateDiagramEditor::defaultSlot(k), stateDefaultSize(n.kind));
    });
    DiagramExerciseSpec spec;
    spec.prompt = scrubDiagramParenHints(picked.story, level);
    markStatedLabels(expected, start, spec.prompt);
    spec.startJson = start.toJson();
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    spec.solutionSummary = summary(expected);
    return spec;
}

void StateDiagramExerciseGenerator::widenColumnsForLabels(StateDocument &doc)
{
    constexpr double kRoom = 32;
    // clearBoard moves the catalogue's centres apart by this factor.
    const double spread = StateDiagramEditor::kNodeStep / 200.0;
    double scale = 1;
    for (const StateTransition &t : std::as_const(doc.transitions)) {
        const StateNode *from = std::as_const(doc).nodeById(t.fromId);
        const StateNode *to = std::as_const(doc).nodeById(t.toId);
        if (!from || !to || from == to || t.label().isEmpty())
            continue;
        const QPointF d = to->center() - from->center();
        if (std::abs(d.x()) <= std::abs(d.y()))
            continue;
        const double boxes = (from->size.width() + to->size.width()) / 2;
        scale = std::max(scale, (diagramLineChipSize(t.label()).width() + kRoom + boxes) / (spread * std::abs(d.x())));
    }
    for (StateNode &n : doc.nodes)
        n.position.rx() += n.center().x() * (scale - 1);
}

void StateDiagramExerciseGenerator::strip(StateDocument &start, const StateDocument &expected,
                                          InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        start = StateDocument{expected.title, {}, {}};
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

void StateDiagramExerciseGenerator::markStatedLabels(StateDocument &solution, const StateDocument &start,
                                                     const QString &prompt)
{
    QSet<QString> onBoard;
    for (const StateTransition &t : start.transitions)
        onBoard.insert(StateDiagramExerciseChecker::transitionKey(start, t));
    for (StateTransition &t : solution.transitions)
        t.labelStated = onBoard.contains(StateDiagramExerciseChecker::transitionKey(solution, t)) ||
                        (diagramTextNames(prompt, t.trigger) && diagramTextNames(prompt, t.guard));
}

QString StateDiagramExerciseGenerator::summary(const StateDocument &doc)
{
    const auto nameOf = [&doc](const QString &id) {
        const StateNode *node = doc.nodeById(id);
        return node ? StateDiagramExerciseChecker::display(*node) : QStringLiteral("?");
    };
    QStringList states, transitions;
    for (const StateNode &node : doc.nodes)
        states.append(StateDiagramExerciseChecker::display(node));
    for (const StateTransition &tr : doc.transitions) {
        const QString label = tr.label();
        transitions.append(nameOf(tr.fromId) + (label.isEmpty() ? QString() : QLatin1Char(' ') + label) +
                           QStringLiteral("→") + nameOf(tr.toId));
    }
    return QStringLiteral("Zustände: ") + sorted(states).join(QStringLiteral(", ")) + QStringLiteral("\nTransitionen: ") +
           sorted(transitions).join(QStringLiteral("; "));
}
