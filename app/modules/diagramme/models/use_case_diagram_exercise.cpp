/*
 * Builds practice exercises from a fixed catalogue of use-case scenarios, pairs of a German story
 * and its finished diagram. A request settles the difficulty, picks a fitting scenario or the one
 * asked for by name, lets a UseCaseDiagramEditor lay it out and squeezes a tall board. The result
 * is the expected solution; a copy with parts taken out is the start board, and the story, cleared
 * of wording that names relations, is the prompt. Layout comes before the copy, so what stays on
 * the board sits where the solution has it. One SeededRandom runs through all draws, so their
 * order shapes the outcome.
 */
#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include "modules/diagramme/models/use_case_diagram_editor.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_text_patterns.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using diagram_patterns::ecma;
using namespace diagram_check_support;

namespace {

// Short names for the link tables of the catalogue. An entry that gives no kind is an association,
// the default of _link, so only the three other kinds need a name.
constexpr auto inc = UcLinkKind::include;
constexpr auto ext = UcLinkKind::extend;
constexpr auto gen = UcLinkKind::generalization;

// Actors share one column at x 40, and only their height on the board differs. The point is the
// top left corner: y 180 with a height of 110 spans 180 to 290 and has its centre at 235.
// bringRowsCloser relies on this corner when it turns a centre back into a position.
UcNode _actor(const char *id, const char *name, double y)
{
    // The braces fill UcNode by position: id, kind, name, place, size. Ids are plain ASCII and
    // read as Latin-1; names hold umlauts and must be read as UTF-8, or "Bürger" would come out
    // garbled.
    return {QString::fromLatin1(id), UcNodeKind::actor, QString::fromUtf8(name), {40, y}, {72, 110}};
}

// Use cases are wider and flatter than actors, 140 by 64, and take both coordinates because a
// catalogue board has two columns of them. Column x 280 covers 280 to 420, so the second column at
// 480 or 500 leaves a gap of at least 60.
UcNode _uc(const char *id, const char *name, double x, double y)
{
    return {QString::fromLatin1(id), UcNodeKind::useCase, QString::fromUtf8(name), {x, y}, {140, 64}};
}

// Wraps a node to add further names that count as the same use case. The node comes in by value
// and goes out changed, so the call nests inside a node list. The names belong to the solution
// alone: generateFrom clears them on the start board.
UcNode _alsoNamed(UcNode node, const QStringList &otherNames)
{
    node.otherNames = otherNames;
    return node;
}

// Direction carries meaning for every kind but the association. An include runs from the including
// use case to the included one ("Buch ausleihen" to "Buch suchen"), an extend from the extra to
// the use case it extends ("Bewertung schreiben" to "Bestellen"), a generalization from the
// special actor to the general one ("Admin" to "Kunde"). Associations in the catalogue are written
// from the actor to the use case.
UcLink _link(const char *id, const char *fromId, const char *toId, UcLinkKind kind = UcLinkKind::association)
{
    // Set member by member, not by braces, so whatever else a link holds keeps its default. The
    // ends are stored as ids and not checked here: a mistyped id would surface later, for example
    // as "?" in summary.
    UcLink l;
    l.id = QString::fromLatin1(id);
    l.fromId = QString::fromLatin1(fromId);
    l.toId = QString::fromLatin1(toId);
    l.kind = kind;
    return l;
}

// The solution keeps the default boundary.
// An arranged board taller than the practice page's board shows at a readable scale: its rows
// and the system's frame closer together (positions only).
void bringRowsCloser(UcDocument &doc)
{
    // The limit is in board units and inclusive: a board exactly 600 high is left alone.
    constexpr double kTallest = 600;
    // Starts from the system's frame and grows to take in each node, because actors stand outside
    // the frame and may reach above or below it. This local copy keeps the extent from before the
    // squeeze, so moving the nodes further down does not disturb the scale they are moved by.
    QRectF bounds = doc.systemBounds;
    for (const UcNode &n : std::as_const(doc.nodes))
        bounds |= n.rect();
    // Only shrinks, never stretches. Past this check the height is above 600, so the factor lies
    // between 0 and 1 and the division cannot hit zero.
    if (bounds.height() <= kTallest)
        return;
    // A board 900 high gives a factor of two thirds. With its top at 0, a centre at 450 moves to
    // 300 and one at 750 to 500, so the 300 between these rows becomes 200.
    const double factor = kTallest / bounds.height();
    // Measures from the top of the whole extent, which therefore stays in place while everything
    // below moves up towards it.
    const auto closer = [&](double y) { return bounds.top() + (y - bounds.top()) * factor; };
    // Maps the centre and then steps back half the height. An actor of 110 and a use case of 64 on
    // the same centre line stay level this way; mapping their top corners would pull them apart,
    // since the corners start at different heights. Sizes and x stay, so only the distances
    // between rows shrink.
    for (UcNode &n : doc.nodes)
        n.position.ry() = closer(n.center().y()) - n.size.height() / 2;
    // The frame's upper and lower edges go through the same mapping as the nodes, so it keeps its
    // place relative to the rows. It is rebuilt from two corners because its height must change
    // too; moving it would keep the old height.
    doc.systemBounds = QRectF(QPointF(doc.systemBounds.left(), closer(doc.systemBounds.top())),
                              QPointF(doc.systemBounds.right(), closer(doc.systemBounds.bottom())));
}

// Puts one catalogue entry together. The title serves as the exercise's name and as the key by
// which a scenario is avoided or asked for, so two entries must not share one. The system name is
// a second key in resolveTitle.
UcScenario scenario(const char *title, const char *systemName, const char *story, QList<UcNode> nodes,
                    QList<UcLink> links)
{
    // systemBounds is not set, so each entry starts from the frame UcDocument gives by default;
    // arranging and squeezing work on from there.
    UcDocument doc;
    doc.title = QString::fromUtf8(title);
    doc.systemName = QString::fromUtf8(systemName);
    doc.nodes = nodes;
    doc.links = links;
    return {QString::fromUtf8(story), doc};
}

// Ids need to be unique only within one entry: each has its own a1, u1 and l1, and links refer to
// nodes of the same entry. The number of use cases and the presence of a generalization decide in
// poolFor at which difficulty an entry can be drawn. Adding a seventh use case to an entry without
// a generalization would leave it fitting no level, so it could come up only by name or through
// the fallback.
QList<UcScenario> buildCatalogue()
{
    // The order matters to resolveTitle, where the earlier of two matching entries wins.
    // Coordinates are only a starting layout, since generateFrom has every picked board arranged
    // anew. The first two stories describe their use cases in running text and list further
    // accepted names; the others put the wanted names in quotation marks, so a changed node name
    // must be changed in its story as well.
    return {
        scenario("Bibliothek", "Bibliothekssystem",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Bibliothekssystem. Leser und Bibliothekare arbeiten "
                 "damit. Leser suchen Bücher, leihen sie aus und geben sie zurück; zur Ausleihe gehört die Suche fest "
                 "dazu. Bibliothekare nehmen Rückgaben entgegen und erfassen neue Medien.",
                 // The text is given as it stands; the checker also takes its own words.
                 {_actor("a1", "Leser", 180), _actor("a2", "Bibliothekar", 360),
                  _alsoNamed(_uc("u1", "Buch suchen", 280, 120),
                             {QStringLiteral("Bücher suchen"), QStringLiteral("Suche"), QStringLiteral("Suchen")}),
                  _alsoNamed(_uc("u2", "Buch ausleihen", 280, 220),
                             {QStringLiteral("Bücher ausleihen"), QStringLiteral("Ausleihe"), QStringLiteral("Ausleihen")}),
                  _alsoNamed(_uc("u3", "Buch zurückgeben", 280, 320),
                             {QStringLiteral("Bücher zurückgeben"), QStringLiteral("Rückgabe"),
                              QStringLiteral("Rückgabe entgegennehmen")}),
                  _alsoNamed(_uc("u4", "Medium erfassen", 480, 360),
                             {QStringLiteral("Medien erfassen"), QStringLiteral("neue Medien erfassen"),
                              QStringLiteral("neue Medien")})},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"), _link("l4", "a2", "u3"),
                  _link("l5", "a2", "u4"), _link("l6", "u2", "u1", inc)}),
        scenario("Onlineshop", "Shop-System",
                 "Modellieren Sie ein Use-Case-Diagramm für einen Online-Shop. Kunden und Admins arbeiten mit dem "
                 "Shop-System. Kunden stöbern, legen Artikel in den Warenkorb, bestellen, bewerten und können "
                 "Retouren anlegen. Admins erben die Kundenfähigkeiten und kümmern sich zusätzlich um Bestellungen "
                 "und den Katalog. Überlegen Sie selbst, welche Schritte fest zusammengehören und welche optional "
                 "sind.",
                 // The text is given as it stands; the checker also takes its own words.
                 {_actor("a1", "Kunde", 200), _actor("a2", "Admin", 460),
                  _alsoNamed(_uc("u1", "Artikel browsen", 280, 40),
                             {QStringLiteral("Stöbern"), QStringLiteral("Artikel stöbern"),
                              QStringLiteral("Artikel ansehen")}),
                  _alsoNamed(_uc("u2", "In den Warenkorb", 280, 130),
                             {QStringLiteral("In den Warenkorb legen"), QStringLiteral("Artikel in den Warenkorb legen")}),
                  _uc("u3", "Bestellen", 280, 220),
                  _alsoNamed(_uc("u4", "Bewertung schreiben", 280, 310),
                             {QStringLiteral("Bewerten"), QStringLiteral("Artikel bewerten")}),
                  _alsoNamed(_uc("u5", "Retoure anlegen", 280, 400), {QStringLiteral("Retouren anlegen")}),
                  _alsoNamed(_uc("u6", "Bestellung verwalten", 500, 400),
                             {QStringLiteral("Bestellungen verwalten"), QStringLiteral("Bestellungen"),
                              QStringLiteral("Bestellungen bearbeiten")}),
                  _alsoNamed(_uc("u7", "Katalog pflegen", 500, 500),
                             {QStringLiteral("Katalog"), QStringLiteral("Katalog verwalten")})},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"), _link("l4", "a1", "u4"),
                  _link("l5", "a1", "u5"), _link("l6", "a2", "u6"), _link("l7", "a2", "u7"),
                  _link("l8", "u3", "u2", inc), _link("l9", "u4", "u3", ext), _link("l10", "a2", "a1", gen)}),
        scenario("Banking", "Banking-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Banking-App. Kunden können in der App „Kontostand "
                 "ansehen“ und „Geld überweisen“; zu jeder Überweisung gehört der Schritt „TAN bestätigen“. "
                 "Bankberater können für ein Beratungsgespräch ebenfalls den Kontostand ihrer Kunden ansehen.",
                 {_actor("a1", "Kunde", 180), _actor("a2", "Bankberater", 380),
                  _uc("u1", "Kontostand ansehen", 280, 100), _uc("u2", "Geld überweisen", 280, 220),
                  _uc("u3", "TAN bestätigen", 280, 340)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u1"),
                  _link("l4", "u2", "u3", inc)}),
        scenario("Kursportal", "Lernplattform",
                 "Modellieren Sie ein Use-Case-Diagramm für die Lernplattform eines Kursportals. Teilnehmer können "
                 "einen „Kurs buchen“ und „Lernmaterial abrufen“; beim Buchen können sie zusätzlich einen "
                 "„Gutschein einlösen“. Dozenten können einen neuen „Kurs anlegen“ und rufen das Lernmaterial "
                 "ebenfalls ab, um es zu prüfen.",
                 {_actor("a1", "Teilnehmer", 180), _actor("a2", "Dozent", 380), _uc("u1", "Kurs buchen", 280, 100),
                  _uc("u2", "Lernmaterial abrufen", 280, 220), _uc("u3", "Kurs anlegen", 280, 340),
                  _uc("u4", "Gutschein einlösen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u3"),
                  _link("l4", "a2", "u2"), _link("l5", "u4", "u1", ext)}),
        scenario("Zoo-App", "Zoo-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Zoo-App. Besucher können in der App ein „Ticket "
                 "kaufen“, wobei zum Ticketkauf immer das „Bezahlen“ gehört, und „Fütterungszeiten ansehen“. "
                 "Tierpfleger können eine neue „Fütterung eintragen“ und sehen die Fütterungszeiten ebenfalls ein.",
                 {_actor("a1", "Besucher", 180), _actor("a2", "Tierpfleger", 380),
                  _uc("u1", "Ticket kaufen", 280, 100), _uc("u2", "Bezahlen", 280, 220),
                  _uc("u3", "Fütterungszeiten ansehen", 280, 340), _uc("u4", "Fütterung eintragen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u3"), _link("l3", "a2", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "u1", "u2", inc)}),
        scenario("Fitness-App", "Fitness-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Fitness-App. Mitglieder können „Training planen“, "
                 "„Training protokollieren“ und „Fortschritt ansehen“; nach dem Protokollieren können sie auf "
                 "Wunsch mit Freunden ihren „Erfolg teilen“. Trainer können einen „Trainingsplan erstellen“ und "
                 "sehen sich den Fortschritt ihrer Mitglieder ebenfalls an.",
                 {_actor("a1", "Mitglied", 180), _actor("a2", "Trainer", 380),
                  _uc("u1", "Training planen", 280, 100), _uc("u2", "Training protokollieren", 280, 220),
                  _uc("u3", "Fortschritt ansehen", 280, 340), _uc("u4", "Trainingsplan erstellen", 500, 160),
                  _uc("u5", "Erfolg teilen", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "a2", "u3"), _link("l6", "u5", "u2", ext)}),
        scenario("Fahrschul-App", "Fahrschul-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Fahrschul-App. Fahrschüler können eine "
                 "„Fahrstunde buchen“ und „Theorie üben“; beim Buchen muss die App immer „Termin prüfen“, ob der "
                 "Termin noch frei ist. Fahrlehrer prüfen ihre Termine ebenfalls in der App und halten nach jeder "
                 "Fahrstunde den Lernstand fest („Fahrstunde bewerten“).",
                 {_actor("a1", "Fahrschüler", 180), _actor("a2", "Fahrlehrer", 380),
                  _uc("u1", "Fahrstunde buchen", 280, 100), _uc("u2", "Termin prüfen", 280, 220),
                  _uc("u3", "Theorie üben", 280, 340), _uc("u4", "Fahrstunde bewerten", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u3"), _link("l3", "a2", "u2"),
                  _link("l4", "a2", "u4"), _link("l5", "u1", "u2", inc)}),
        scenario("Lieferdienst", "Lieferdienst",
                 "Modellieren Sie ein Use-Case-Diagramm für einen Lieferdienst. Kunden können „Essen bestellen“, "
                 "„Bezahlen“ und „Lieferung verfolgen“; zum Bestellen gehört immer das Bezahlen, und beim "
                 "Bestellen kann man einen „Gutschein einlösen“. Stammkunden können alles, was Kunden können, und "
                 "zusätzlich „Treuepunkte einlösen“. Fahrer können eine „Lieferung zustellen“, sich die „Route "
                 "anzeigen“ lassen und verfolgen die Lieferung ebenfalls.",
                 {_actor("a1", "Kunde", 140), _actor("a2", "Fahrer", 300), _actor("a3", "Stammkunde", 460),
                  _uc("u1", "Essen bestellen", 280, 60), _uc("u2", "Bezahlen", 280, 170),
                  _uc("u3", "Lieferung verfolgen", 280, 280), _uc("u4", "Gutschein einlösen", 280, 390),
                  _uc("u5", "Lieferung zustellen", 500, 120), _uc("u6", "Route anzeigen", 500, 270),
                  _uc("u7", "Treuepunkte einlösen", 500, 420)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a2", "u5"), _link("l5", "a2", "u6"), _link("l6", "a2", "u3"),
                  _link("l7", "a3", "u7"), _link("l8", "u1", "u2", inc), _link("l9", "u4", "u1", ext),
                  _link("l10", "a3", "a1", gen)}),
        scenario("Museum", "Museumssystem",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Museumssystem. Besucher können online ein „Ticket "
                 "buchen“ und beim Buchen auf Wunsch gleich einen „Audioguide ausleihen“. Kuratoren können ein "
                 "neues „Exponat erfassen“ und damit die nächste „Ausstellung planen“.",
                 {_actor("a1", "Besucher", 180), _actor("a2", "Kurator", 380), _uc("u1", "Ticket buchen", 280, 100),
                  _uc("u2", "Audioguide ausleihen", 280, 220), _uc("u3", "Exponat erfassen", 280, 340),
                  _uc("u4", "Ausstellung planen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "u2", "u1", ext)}),
        scenario("Flughafen-Checkin", "Check-in-System",
                 "Modellieren Sie ein Use-Case-Diagramm für das Check-in-System eines Flughafens. Passagiere "
                 "können „Online einchecken“, einen „Sitzplatz wählen“ und die „Bordkarte drucken“. Am Schalter "
                 "nehmen Schaltermitarbeiter beim „Gepäck aufgeben“ das Gepäck entgegen und müssen dabei immer "
                 "„Reisepass prüfen“; zur Gepäckaufgabe gehört die Passkontrolle stets dazu.",
                 {_actor("a1", "Passagier", 180), _actor("a2", "Schaltermitarbeiter", 380),
                  _uc("u1", "Online einchecken", 280, 100), _uc("u2", "Sitzplatz wählen", 280, 220),
                  _uc("u3", "Bordkarte drucken", 280, 340), _uc("u4", "Gepäck aufgeben", 500, 160),
                  _uc("u5", "Reisepass prüfen", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "a2", "u5"), _link("l6", "u4", "u5", inc)}),
        scenario("Hotel", "Hotelsystem",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Hotelsystem. Gäste können ein „Zimmer buchen“, "
                 "wobei das System bei jeder Buchung die „Verfügbarkeit prüfen“ muss, und bei der Ankunft "
                 "„Einchecken“. Die Rezeption wickelt das Einchecken gemeinsam mit dem Gast ab und muss am Ende "
                 "des Aufenthalts die „Rechnung erstellen“.",
                 {_actor("a1", "Gast", 180), _actor("a2", "Rezeption", 380), _uc("u1", "Zimmer buchen", 280, 100),
                  _uc("u2", "Verfügbarkeit prüfen", 280, 220), _uc("u3", "Einchecken", 280, 340),
                  _uc("u4", "Rechnung erstellen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u3"), _link("l3", "a2", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "u1", "u2", inc)}),
        scenario("Streaming", "Streaming-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Streaming-App. Zuschauer können sich „Anmelden“, "
                 "einen „Film suchen“, „Film ansehen“ und ihre „Watchlist pflegen“; vor dem Ansehen ist immer die "
                 "Anmeldung nötig, und während des Films können sie bei Bedarf „Untertitel einschalten“. "
                 "Premiumkunden können alles, was Zuschauer können, und zusätzlich „Werbefrei schauen“ und „Film "
                 "herunterladen“.",
                 {_actor("a1", "Zuschauer", 180), _actor("a2", "Premiumkunde", 380),
                  _uc("u1", "Film suchen", 280, 60), _uc("u2", "Film ansehen", 280, 170),
                  _uc("u3", "Watchlist pflegen", 280, 280), _uc("u4", "Werbefrei schauen", 280, 390),
                  _uc("u5", "Anmelden", 500, 120), _uc("u6", "Untertitel einschalten", 500, 270),
                  _uc("u7", "Film herunterladen", 500, 420)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a1", "u5"), _link("l5", "a1", "u6"), _link("l6", "a2", "u4"),
                  _link("l7", "a2", "u7"), _link("l8", "u2", "u5", inc), _link("l9", "u6", "u2", ext),
                  _link("l10", "a2", "a1", gen)}),
        scenario("Parkhaus", "Parkhaus-System",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Parkhaus-System. Autofahrer können bei der "
                 "Einfahrt ein „Parkticket ziehen“ und vor der Ausfahrt die „Parkgebühr bezahlen“, wofür das "
                 "System immer die „Parkdauer berechnen“ muss. Autofahrer und Betreiber können jederzeit die "
                 "aktuelle „Auslastung ansehen“.",
                 {_actor("a1", "Autofahrer", 180), _actor("a2", "Betreiber", 380),
                  _uc("u1", "Parkticket ziehen", 280, 100), _uc("u2", "Parkgebühr bezahlen", 280, 220),
                  _uc("u3", "Parkdauer berechnen", 280, 340), _uc("u4", "Auslastung ansehen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u4"),
                  _link("l4", "a2", "u4"), _link("l5", "u2", "u3", inc)}),
        scenario("Mensa", "Mensa-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Mensa-App. Studenten können „Speiseplan ansehen“, "
                 "„Essen vorbestellen“ und „Guthaben aufladen“; beim Ansehen des Speiseplans können sie bei Bedarf "
                 "„Allergene anzeigen“. Mensa-Mitarbeiter können „Speiseplan pflegen“ und sehen den Speiseplan "
                 "ebenfalls in der App an.",
                 {_actor("a1", "Student", 180), _actor("a2", "Mensa-Mitarbeiter", 380),
                  _uc("u1", "Speiseplan ansehen", 280, 100), _uc("u2", "Essen vorbestellen", 280, 220),
                  _uc("u3", "Guthaben aufladen", 280, 340), _uc("u4", "Speiseplan pflegen", 500, 160),
                  _uc("u5", "Allergene anzeigen", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "a2", "u1"), _link("l6", "u5", "u1", ext)}),
        scenario("Klinik", "Klinik-Software",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Klinik-Software. Patienten können „Termin "
                 "vereinbaren“ und „Befund einsehen“; bei jeder Terminvereinbarung muss das System „Versicherung "
                 "prüfen“. Ein Arzt kann „Patientenakte öffnen“, „Diagnose erfassen“, Befunde einsehen und im "
                 "Anschluss an eine Diagnose bei Bedarf „Rezept ausstellen“. Ein Chefarzt kann alles, was ein Arzt "
                 "kann, und zusätzlich „Dienstplan freigeben“.",
                 {_actor("a1", "Patient", 140), _actor("a2", "Arzt", 300), _actor("a3", "Chefarzt", 460),
                  _uc("u1", "Termin vereinbaren", 280, 60), _uc("u2", "Befund einsehen", 280, 170),
                  _uc("u3", "Patientenakte öffnen", 280, 280), _uc("u4", "Diagnose erfassen", 280, 390),
                  _uc("u5", "Rezept ausstellen", 500, 150), _uc("u6", "Versicherung prüfen", 500, 350),
                  _uc("u7", "Dienstplan freigeben", 500, 550)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u2"),
                  _link("l4", "a2", "u3"), _link("l5", "a2", "u4"), _link("l6", "a2", "u5"),
                  _link("l7", "a3", "u7"), _link("l8", "u1", "u6", inc), _link("l9", "u5", "u4", ext),
                  _link("l10", "a3", "a2", gen)}),
        scenario("CampusPortal", "Campus-Portal",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Campus-Portal. Studenten können einen „Kurs "
                 "belegen“ und „Noten einsehen“; beim Belegen muss das Portal immer „Voraussetzungen prüfen“, und "
                 "ist ein Kurs voll, können sie der „Warteliste beitreten“. Dozenten können „Noten eintragen“ und "
                 "„Unterlagen hochladen“. Tutoren sind Studenten, die zusätzlich eine „Übungsgruppe leiten“ und "
                 "ebenfalls Unterlagen hochladen.",
                 {_actor("a1", "Student", 140), _actor("a2", "Dozent", 300), _actor("a3", "Tutor", 460),
                  _uc("u1", "Kurs belegen", 280, 60), _uc("u2", "Noten einsehen", 280, 170),
                  _uc("u3", "Warteliste beitreten", 280, 280), _uc("u4", "Voraussetzungen prüfen", 280, 390),
                  _uc("u5", "Noten eintragen", 500, 150), _uc("u6", "Unterlagen hochladen", 500, 350),
                  _uc("u7", "Übungsgruppe leiten", 500, 550)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a2", "u5"), _link("l5", "a2", "u6"), _link("l6", "a3", "u6"),
                  _link("l7", "a3", "u7"), _link("l8", "u1", "u4", inc), _link("l9", "u3", "u1", ext),
                  _link("l10", "a3", "a1", gen)}),
        scenario("Carsharing", "Carsharing-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Carsharing-App. Nutzer können „Auto reservieren“, "
                 "per App „Auto öffnen“ und am Ziel „Fahrt beenden“; bei jeder Reservierung muss das System "
                 "„Führerschein prüfen“, und auf Wunsch können sie „Kindersitz dazubuchen“. Geschäftskunden können "
                 "alles, was Nutzer können, und zusätzlich „Sammelrechnung abrufen“. Servicemitarbeiter öffnen "
                 "Autos ebenfalls und können „Fahrzeug reinigen“.",
                 {_actor("a1", "Nutzer", 140), _actor("a2", "Servicemitarbeiter", 300),
                  _actor("a3", "Geschäftskunde", 460), _uc("u1", "Auto reservieren", 280, 60),
                  _uc("u2", "Auto öffnen", 280, 170), _uc("u3", "Fahrt beenden", 280, 280),
                  _uc("u4", "Führerschein prüfen", 280, 390), _uc("u5", "Kindersitz dazubuchen", 500, 150),
                  _uc("u6", "Fahrzeug reinigen", 500, 350), _uc("u7", "Sammelrechnung abrufen", 500, 550)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a1", "u5"), _link("l5", "a2", "u2"), _link("l6", "a2", "u6"),
                  _link("l7", "a3", "u7"), _link("l8", "u1", "u4", inc), _link("l9", "u5", "u1", ext),
                  _link("l10", "a3", "a1", gen)}),
        scenario("Versicherung", "Versicherungs-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Versicherungs-App. Kunden können „Vertrag "
                 "abschließen“, „Vertrag ansehen“, „Schaden melden“ und „Dokumente hochladen“; beim Abschluss muss "
                 "immer „Identität prüfen“ erfolgen, und beim Melden eines Schadens können sie zusätzlich „Rückruf "
                 "anfordern“. Firmenkunden können alles, was Kunden können, außerdem „Flotte verwalten“ und melden "
                 "dabei auch selbst Flottenschäden.",
                 {_actor("a1", "Kunde", 180), _actor("a2", "Firmenkunde", 380),
                  _uc("u1", "Vertrag abschließen", 280, 60), _uc("u2", "Schaden melden", 280, 170),
                  _uc("u3", "Dokumente hochladen", 280, 280), _uc("u4", "Identität prüfen", 280, 390),
                  _uc("u5", "Rückruf anfordern", 500, 120), _uc("u6", "Vertrag ansehen", 500, 270),
                  _uc("u7", "Flotte verwalten", 500, 420)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a1", "u5"), _link("l5", "a1", "u6"), _link("l6", "a2", "u7"),
                  _link("l7", "a2", "u2"), _link("l8", "u1", "u4", inc), _link("l9", "u5", "u2", ext),
                  _link("l10", "a2", "a1", gen)}),
        scenario("EventTickets", "Event-Ticket-System",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Event-Ticket-System. Besucher können ein „Event "
                 "suchen“ und ein „Ticket kaufen“; zu jedem Ticketkauf gehört das „Bezahlen“. Veranstalter können "
                 "ein neues „Event anlegen“, suchen ebenfalls nach Events und können die Ticketverkäufe ihrer "
                 "Veranstaltungen auswerten („Verkäufe auswerten“).",
                 {_actor("a1", "Besucher", 180), _actor("a2", "Veranstalter", 380),
                  _uc("u1", "Event suchen", 280, 100), _uc("u2", "Ticket kaufen", 280, 220),
                  _uc("u3", "Bezahlen", 280, 340), _uc("u4", "Event anlegen", 500, 160),
                  _uc("u5", "Verkäufe auswerten", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u4"),
                  _link("l4", "a2", "u5"), _link("l5", "a2", "u1"), _link("l6", "u2", "u3", inc)}),
        scenario("LagerApp", "Lager-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Lager-App. Lageristen können „Wareneingang "
                 "buchen“, „Ware einlagern“ und „Kommissionieren“; beim Wareneingang können sie bei Bedarf eine "
                 "„Beschädigung melden“, auch direkt, beim Kommissionieren lässt sich auf Wunsch ein „Lieferschein "
                 "drucken“, aber nie für sich allein. Schichtleiter können alles, was Lageristen können, und "
                 "zusätzlich „Inventur durchführen“ und „Nachbestellung auslösen“, was auch Einkäufer dürfen.",
                 {_actor("a1", "Lagerist", 140), _actor("a2", "Schichtleiter", 300), _actor("a3", "Einkäufer", 460),
                  _uc("u1", "Wareneingang buchen", 280, 60), _uc("u2", "Ware einlagern", 280, 170),
                  _uc("u3", "Kommissionieren", 280, 280), _uc("u4", "Lieferschein drucken", 280, 390),
                  _uc("u5", "Beschädigung melden", 500, 150), _uc("u6", "Inventur durchführen", 500, 350),
                  _uc("u7", "Nachbestellung auslösen", 500, 550)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a1", "u5"), _link("l5", "a2", "u6"), _link("l6", "a2", "u7"),
                  _link("l7", "a3", "u7"), _link("l8", "u5", "u1", ext), _link("l9", "u4", "u3", ext),
                  _link("l10", "a2", "a1", gen)}),
        scenario("NachrichtenApp", "Nachrichten-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Nachrichten-App. Leser können „Artikel lesen“, "
                 "ein „Thema abonnieren“ und „Artikel kommentieren“; beim Lesen können sie bei Bedarf auch "
                 "„Artikel teilen“. Redakteure können „Artikel veröffentlichen“ und lesen die Artikel vor der "
                 "Freigabe ebenfalls in der App.",
                 {_actor("a1", "Leser", 180), _actor("a2", "Redakteur", 380), _uc("u1", "Artikel lesen", 280, 100),
                  _uc("u2", "Thema abonnieren", 280, 220), _uc("u3", "Artikel kommentieren", 280, 340),
                  _uc("u4", "Artikel veröffentlichen", 500, 160), _uc("u5", "Artikel teilen", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "a2", "u1"), _link("l6", "u5", "u1", ext)}),
        scenario("Immobiliensuche", "Immobilien-Portal",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Immobilien-Portal. Ein Suchender kann „Inserate "
                 "durchsuchen“, „Besichtigung anfragen“, einen „Suchauftrag speichern“ und ein „Exposé "
                 "herunterladen“; vor jeder Anfrage muss das Portal „Kontaktdaten prüfen“, beim Durchsuchen können "
                 "sie bei Bedarf den „Grundriss ansehen“. Premiumnutzer können alles, was ein Suchender kann, sind "
                 "auch selbst mit „Suchauftrag speichern“ verbunden und können „Frühzugang nutzen“.",
                 {_actor("a1", "Suchender", 180), _actor("a2", "Premiumnutzer", 380),
                  _uc("u1", "Inserate durchsuchen", 280, 60), _uc("u2", "Besichtigung anfragen", 280, 170),
                  _uc("u3", "Kontaktdaten prüfen", 280, 280), _uc("u4", "Suchauftrag speichern", 280, 390),
                  _uc("u5", "Grundriss ansehen", 500, 120), _uc("u6", "Exposé herunterladen", 500, 270),
                  _uc("u7", "Frühzugang nutzen", 500, 420)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a1", "u4"),
                  _link("l4", "a1", "u5"), _link("l5", "a1", "u6"), _link("l6", "a2", "u7"),
                  _link("l7", "a2", "u4"), _link("l8", "u2", "u3", inc), _link("l9", "u5", "u1", ext),
                  _link("l10", "a2", "a1", gen)}),
        scenario("Theaterkasse", "Theaterkassen-System",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Theaterkassen-System. Besucher können „Karten "
                 "reservieren“ und bei Bedarf wieder „Reservierung stornieren“; beim Reservieren muss das System "
                 "immer den „Sitzplan anzeigen“. An der Abendkasse können Kassierer „Karten verkaufen“ und auf "
                 "Wunsch ebenfalls Reservierungen stornieren.",
                 {_actor("a1", "Besucher", 180), _actor("a2", "Kassierer", 380),
                  _uc("u1", "Karten reservieren", 280, 100), _uc("u2", "Sitzplan anzeigen", 280, 220),
                  _uc("u3", "Karten verkaufen", 280, 340), _uc("u4", "Reservierung stornieren", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u4"), _link("l3", "a2", "u3"),
                  _link("l4", "a2", "u4"), _link("l5", "u1", "u2", inc)}),
        scenario("Fahrradwerkstatt", "Werkstatt-App",
                 "Modellieren Sie ein Use-Case-Diagramm für die Werkstatt-App einer Fahrradwerkstatt. Kunden "
                 "können eine „Reparatur buchen“, wobei sie immer einen „Termin wählen“, und bei Bedarf für die "
                 "Dauer der Reparatur ein „Ersatzrad leihen“. Mechaniker nehmen Reparaturbuchungen auch am Telefon "
                 "entgegen und müssen jede „Reparatur dokumentieren“.",
                 {_actor("a1", "Kunde", 180), _actor("a2", "Mechaniker", 380),
                  _uc("u1", "Reparatur buchen", 280, 100), _uc("u2", "Termin wählen", 280, 220),
                  _uc("u3", "Reparatur dokumentieren", 280, 340), _uc("u4", "Ersatzrad leihen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u4"), _link("l3", "a2", "u1"),
                  _link("l4", "a2", "u3"), _link("l5", "u1", "u2", inc), _link("l6", "u4", "u1", ext)}),
        scenario("Buergeramt", "Buergerportal",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Bürgerportal. Bürger können online beim Bürgeramt "
                 "einen „Termin buchen“ und einen neuen „Ausweis beantragen“, wozu sie immer ihre „Identität "
                 "nachweisen“ müssen. Sachbearbeiter können die eingegangenen Anträge bearbeiten („Antrag "
                 "bearbeiten“) und anschließend den „Bescheid versenden“.",
                 {_actor("a1", "Bürger", 180), _actor("a2", "Sachbearbeiter", 380),
                  _uc("u1", "Termin buchen", 280, 100), _uc("u2", "Ausweis beantragen", 280, 220),
                  _uc("u3", "Identität nachweisen", 280, 340), _uc("u4", "Antrag bearbeiten", 500, 160),
                  _uc("u5", "Bescheid versenden", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u4"),
                  _link("l4", "a2", "u5"), _link("l5", "u2", "u3", inc)}),
        scenario("Tierarztpraxis", "Praxis-System",
                 "Modellieren Sie ein Use-Case-Diagramm für das Praxis-System einer Tierarztpraxis. Tierhalter "
                 "können einen „Termin buchen“ und dabei auf Wunsch eine „Erinnerung erhalten“. Ein Tierarzt kann "
                 "eine „Impfung eintragen“ und jede „Behandlung dokumentieren“. Praxishelfer können eine „Rechnung "
                 "erstellen“ und buchen Termine auch für Anrufer.",
                 {_actor("a1", "Tierhalter", 140), _actor("a2", "Tierarzt", 300), _actor("a3", "Praxishelfer", 460),
                  _uc("u1", "Termin buchen", 280, 100), _uc("u2", "Impfung eintragen", 280, 220),
                  _uc("u3", "Behandlung dokumentieren", 280, 340), _uc("u4", "Rechnung erstellen", 500, 160),
                  _uc("u5", "Erinnerung erhalten", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a2", "u2"), _link("l3", "a2", "u3"),
                  _link("l4", "a3", "u4"), _link("l5", "a3", "u1"), _link("l6", "u5", "u1", ext)}),
        scenario("Crowdfunding", "Crowdfunding-Plattform",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Crowdfunding-Plattform. Unterstützer können ein "
                 "„Projekt unterstützen“, wobei jede Unterstützung immer „Zahlung autorisieren“ umfasst. "
                 "Projektstarter können ein „Projekt anlegen“, „Neuigkeiten veröffentlichen“ und auch selbst "
                 "andere Projekte unterstützen. Großspender können alles, was Unterstützer können, und zusätzlich "
                 "eine „Spendenquittung anfordern“.",
                 {_actor("a1", "Unterstützer", 140), _actor("a2", "Projektstarter", 300),
                  _actor("a3", "Großspender", 460), _uc("u1", "Projekt unterstützen", 280, 100),
                  _uc("u2", "Zahlung autorisieren", 280, 220), _uc("u3", "Projekt anlegen", 280, 340),
                  _uc("u4", "Neuigkeiten veröffentlichen", 500, 160),
                  _uc("u5", "Spendenquittung anfordern", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a2", "u3"), _link("l3", "a2", "u4"),
                  _link("l4", "a2", "u1"), _link("l5", "a3", "u5"), _link("l6", "u1", "u2", inc),
                  _link("l7", "a3", "a1", gen)}),
        scenario("Paketstation", "Paketstations-System",
                 "Modellieren Sie ein Use-Case-Diagramm für ein Paketstations-System. Empfänger können mit einem "
                 "Code ihr „Paket abholen“ und beim Abholen bei Bedarf die „Abholfrist verlängern“. Zusteller "
                 "können ein neues „Paket einlegen“. Techniker müssen eine „Störung beheben“, wenn sich ein Fach "
                 "der Station nicht mehr öffnet.",
                 {_actor("a1", "Empfänger", 140), _actor("a2", "Zusteller", 300), _actor("a3", "Techniker", 460),
                  _uc("u1", "Paket abholen", 280, 100), _uc("u2", "Paket einlegen", 280, 220),
                  _uc("u3", "Abholfrist verlängern", 280, 340), _uc("u4", "Störung beheben", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u3"), _link("l3", "a2", "u2"),
                  _link("l4", "a3", "u4"), _link("l5", "u3", "u1", ext)}),
        scenario("Lernplattform", "E-Learning",
                 "Modellieren Sie ein Use-Case-Diagramm für eine E-Learning-Plattform. Ein Lernender kann „Kurs "
                 "ansehen“ und „Test ablegen“; nach jedem Test muss die Plattform immer „Fortschritt speichern“. "
                 "Ein Lehrender kann einen „Kurs erstellen“ und sich die Kurse ebenfalls ansehen. Administratoren "
                 "können alles, was Lehrende können, und zusätzlich „Nutzer verwalten“.",
                 {_actor("a1", "Lernender", 140), _actor("a2", "Lehrender", 300),
                  _actor("a3", "Administrator", 460), _uc("u1", "Kurs ansehen", 280, 100),
                  _uc("u2", "Test ablegen", 280, 220), _uc("u3", "Fortschritt speichern", 280, 340),
                  _uc("u4", "Kurs erstellen", 500, 160), _uc("u5", "Nutzer verwalten", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u1"),
                  _link("l4", "a2", "u4"), _link("l5", "a3", "u5"), _link("l6", "u2", "u3", inc),
                  _link("l7", "a3", "a2", gen)}),
        scenario("Mitfahrzentrale", "Mitfahr-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Mitfahr-App. Fahrer können eine „Fahrt anbieten“, "
                 "Mitfahrer eine „Fahrt suchen“ und einen „Platz buchen“; zu jeder Buchung gehört immer „Zahlung "
                 "abwickeln“. Fahrer und Mitfahrer können vorab gegenseitig „Bewertungen ansehen“, und auch der "
                 "Support kann diese Bewertungen ansehen.",
                 {_actor("a1", "Fahrer", 140), _actor("a2", "Mitfahrer", 300), _actor("a3", "Support", 460),
                  _uc("u1", "Fahrt anbieten", 280, 100), _uc("u2", "Fahrt suchen", 280, 220),
                  _uc("u3", "Platz buchen", 280, 340), _uc("u4", "Bewertungen ansehen", 500, 160),
                  _uc("u5", "Zahlung abwickeln", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u4"), _link("l3", "a2", "u2"),
                  _link("l4", "a2", "u3"), _link("l5", "a2", "u4"), _link("l6", "a3", "u4"),
                  _link("l7", "u3", "u5", inc)}),
        scenario("Foodtruck", "Foodtruck-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Foodtruck-App. Ein Gast kann „Standort ansehen“ "
                 "und „Essen bestellen“; zu jeder Bestellung gehören immer das „Bezahlen“ und „Abholzeit wählen“. "
                 "Ein Stammgast kann alles, was ein Gast kann. Betreiber sehen den Standort ebenfalls, nehmen beim "
                 "Bezahlen die Zahlungen entgegen und können die „Speisekarte pflegen“.",
                 {_actor("a1", "Gast", 140), _actor("a2", "Betreiber", 300), _actor("a3", "Stammgast", 460),
                  _uc("u1", "Standort ansehen", 280, 100), _uc("u2", "Essen bestellen", 280, 220),
                  _uc("u3", "Bezahlen", 280, 340), _uc("u4", "Abholzeit wählen", 500, 160),
                  _uc("u5", "Speisekarte pflegen", 500, 320)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u1"),
                  _link("l4", "a2", "u3"), _link("l5", "a2", "u5"), _link("l6", "u2", "u3", inc),
                  _link("l7", "u2", "u4", inc), _link("l8", "a3", "a1", gen)}),
        scenario("SmartHomeZentrale", "Smart-Home",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Smart-Home-Zentrale. Bewohner können das „Licht "
                 "steuern“ und die „Heizung regeln“; beim Steuern des Lichts können sie bei Bedarf die aktuelle "
                 "Einstellung als „Szene speichern“. Ein Gast darf nur das Licht steuern. Installateure können in "
                 "der Zentrale ein neues „Gerät einrichten“.",
                 {_actor("a1", "Bewohner", 140), _actor("a2", "Gast", 300), _actor("a3", "Installateur", 460),
                  _uc("u1", "Licht steuern", 280, 100), _uc("u2", "Heizung regeln", 280, 220),
                  _uc("u3", "Gerät einrichten", 280, 340), _uc("u4", "Szene speichern", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u1"),
                  _link("l4", "a3", "u3"), _link("l5", "u4", "u1", ext)}),
        scenario("Vereinsverwaltung", "Vereins-App",
                 "Modellieren Sie ein Use-Case-Diagramm für eine Vereins-App. Mitglieder können die Vereinstermine "
                 "ansehen („Termine ansehen“) und ihren Jahresbeitrag zahlen („Beitrag zahlen“). Der Kassenwart "
                 "muss die eingegangenen „Beiträge verbuchen“. Der Vorstand kann alles, was Mitglieder können, und "
                 "zusätzlich die Mitgliederversammlung einberufen („Versammlung einberufen“).",
                 {_actor("a1", "Mitglied", 140), _actor("a2", "Kassenwart", 300), _actor("a3", "Vorstand", 460),
                  _uc("u1", "Termine ansehen", 280, 100), _uc("u2", "Beitrag zahlen", 280, 220),
                  _uc("u3", "Beiträge verbuchen", 280, 340), _uc("u4", "Versammlung einberufen", 500, 220)},
                 {_link("l1", "a1", "u1"), _link("l2", "a1", "u2"), _link("l3", "a2", "u3"),
                  _link("l4", "a3", "u4"), _link("l5", "a3", "a1", gen)}),

    };
}

// Returns ids in document order. The strip functions draw from this list, so a stable order is
// what lets the same random sequence hit the same nodes.
QStringList idsOf(const UcDocument &doc, UcNodeKind kind)
{
    QStringList out;
    for (const UcNode &n : doc.nodes) {
        if (n.kind == kind)
            out.append(n.id);
    }
    return out;
}

// Measures a scenario's size for poolFor. Only use cases count: "Lieferdienst" has ten nodes but a
// size of seven, as its three actors are left out.
qsizetype useCaseCount(const UcDocument &doc)
{
    return idsOf(doc, UcNodeKind::useCase).size();
}

// Leaves all nodes on the board and takes out one or two links, so the task is to find the
// relations that are gone. Also serves stripMedium when a document has nothing to choose nodes
// from.
void stripEasy(UcDocument &doc, SeededRandom &random)
{
    // Returns before the first draw, so a document without links uses up no random number.
    if (doc.links.isEmpty())
        return;
    // The draw gives 0 or 1, and adding 1 makes it one or two links; at least one is always asked
    // for, or the start board would already be the solution.
    const auto count = static_cast<int>(random.nextInt(2)) + 1;
    // Works on positions in the list, not on ids, so the subset is drawn completely before
    // anything is removed; removing in between would shift the later positions.
    removeAt(doc.links, pickSubset(indices(doc.links.size()), count, random));
}

// Takes out about half the use cases, perhaps an actor, every link but the associations and
// then half of the associations left.
void stripMedium(UcDocument &doc, SeededRandom &random)
{
    // Both lists are taken before anything is removed, because the amounts below depend on the
    // full counts.
    const QStringList useCases = idsOf(doc, UcNodeKind::useCase);
    const QStringList actors = idsOf(doc, UcNodeKind::actor);
    // With neither use cases nor actors there is no node to take out, so links are thinned
    // instead. A catalogue entry does not get here; a list handed to generateFrom may.
    if (useCases.isEmpty() && actors.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    const auto u = static_cast<int>(useCases.size());
    // Half, rounded up, with small counts handled apart: 0 takes none, 1 and 2 take one, 3 and 4
    // take two, 5 takes three, 7 takes four. From two use cases on, at least one therefore stays.
    // The medium pool holds four to six; other counts come from a scenario asked for by name or
    // from the fallback of poolFor.
    QStringList removed = pickSubset(useCases, u == 0 ? 0 : u <= 2 ? 1 : (u + 1) / 2, random);
    // At most one actor goes, and only when there are two or more, so one is left as an example. A
    // coin decides, but if fewer than two use cases were taken, which means there were no more
    // than two, an actor goes regardless. The coin is tossed first in the condition, so it uses up
    // a random number even when the count alone would decide.
    if (actors.size() >= 2 && (random.nextBool() || removed.size() < 2))
        removed += pickSubset(actors, 1, random);
    // The list holds use cases and actors alike, and one pass removes both, since ids are unique
    // across kinds within a document.
    doc.nodes.removeIf([&](const UcNode &n) { return removed.contains(n.id); });
    // A link must go with either of its ends, or it would point to a node that is no longer there.
    // Include, extend and generalization links go even when both ends remain, because finding them
    // is part of the task at this level.
    doc.links.removeIf([&](const UcLink &l) {
        return removed.contains(l.fromId) || removed.contains(l.toId) || l.kind != UcLinkKind::association;
    });
    // Counted after the removal above, so the half is taken from the associations still standing
    // and not from the solution's total.
    const auto m = static_cast<int>(doc.links.size());
    if (m == 0)
        return;
    // Again half, rounded up and held between 1 and m: one link loses one, three lose two, five
    // lose three. Example "Kursportal" without "Kurs buchen" and "Gutschein einlösen" and with
    // both actors kept: l1 and l5 fall with their ends, l2, l3 and l4 remain, two of these are
    // drawn, and one association is left on the board.
    removeAt(doc.links, pickSubset(indices(m), qBound(1, (m + 1) / 2, m), random));
}

// The wording for summary. Include and extend keep their notation keywords, while the two other
// kinds get German names.
QString linkLabel(UcLinkKind kind)
{
    // The switch has no default branch, so a compiler can warn when a link kind is added without a
    // label here.
    switch (kind) {
    case UcLinkKind::association:
        return QStringLiteral("Assoziation");
    case UcLinkKind::include:
        return QStringLiteral("include");
    case UcLinkKind::extend:
        return QStringLiteral("extend");
    case UcLinkKind::generalization:
        return QStringLiteral("Generalisierung");
    }
    // Reached only by a value outside the four kinds; it gives the function a result on every
    // path.
    return QStringLiteral("Assoziation");
}

} // namespace

namespace UseCaseScenarios {

// The catalogue is built on the first call and kept until the program ends, so the reference stays
// valid and later calls cost nothing. Initialization of a local static is guarded by the language,
// so two threads calling first at once still build it only once.
const QList<UcScenario> &all()
{
    static const QList<UcScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace UseCaseScenarios

// Binds the built-in catalogue to generateFrom, which does the work and takes its scenarios as a
// parameter, so it runs just as well on another list.
DiagramExerciseSpec UseCaseDiagramExerciseGenerator::generate(SeededRandom &random,
                                                              std::optional<InstructorDifficulty> difficulty,
                                                              const QSet<QString> &avoidTitles,
                                                              const std::optional<QString> &scenarioTitle)
{
    return generateFrom(UseCaseScenarios::all(), random, difficulty, avoidTitles, scenarioTitle);
}

// Draws from `random` in a fixed order: difficulty, scenario, then the parts to take out. A
// further draw placed between these changes all exercises that follow from the same seed.
DiagramExerciseSpec UseCaseDiagramExerciseGenerator::generateFrom(const QList<UcScenario> &scenarios,
                                                                  SeededRandom &random,
                                                                  std::optional<InstructorDifficulty> difficulty,
                                                                  const QSet<QString> &avoidTitles,
                                                                  const std::optional<QString> &scenarioTitle)
{
    // Settled first because three later steps depend on it: the pool to draw from, how much is
    // taken off the board, and which hints leave the story.
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    // No wish and a blank wish become the same thing here, an empty title, and the lines below
    // test only for that.
    const QString title = resolveTitle(scenarios, scenarioTitle.value_or(QString()));
    // A named scenario is looked up in the whole list, so it can be had at a level whose pool does
    // not hold it: "Banking" with three use cases fits only easy, yet can be asked for at hard.
    // Without a name the pool of the level applies.
    const QList<UcScenario> pool = title.isEmpty() ? poolFor(scenarios, level) : scenarios;
    // Taken as a copy; the catalogue entry itself stays untouched by everything that follows. The
    // lambda tells the generic picker how to read a scenario's title, which it needs for the
    // titles to avoid and for the one wanted.
    const UcScenario picked =
        pickScenarioAvoiding(pool, random, avoidTitles, title.isEmpty() ? std::nullopt : std::optional(title),
                             [](const UcScenario &s) { return s.title(); });
    // The catalogue's places ran links through use cases and chips onto them: the board starts
    // as "Anordnen" lays it out.
    UseCaseDiagramEditor arranging;
    arranging.setDocument(picked.document);
    // Works on the editor's own document, so setDocument has to come first. The editor is made
    // without view-only mode, which would refuse this change.
    arranging.arrange();
    // document() hands out a const reference, so the squeeze needs a copy, and the copy has to go
    // back in through setDocument before the labels are placed.
    UcDocument closer = arranging.document();
    bringRowsCloser(closer);
    arranging.setDocument(closer);
    // Comes after the squeezed document is back in the editor, because the chips are placed by the
    // lines as they run now. Placed earlier, they would follow the routes of the taller board.
    arranging.placeLinkLabels();
    UcDocument expected = arranging.document();
    // The start board is made by writing the solution to JSON and reading it back, so it is a
    // separate document that holds what the stored form keeps. Stripping it leaves `expected`
    // whole.
    UcDocument start = UcDocument::fromJson(expected.toJson());
    strip(start, expected, level, random);
    // The names the checker also accepts stay with the solution, off the learner's board.
    for (UcNode &n : start.nodes)
        n.otherNames.clear();
    DiagramExerciseSpec spec;
    // Made from the solution, not from the start board, so it also lists what the learner has to
    // add.
    spec.solutionSummary = summary(expected);
    spec.prompt = scrubSolutionHints(picked.story, level);
    // Written only after stripping and after the other names are cleared; written sooner, the
    // stored board would give the solution away.
    spec.startJson = start.toJson();
    // Has to stand before the solution is turned into JSON, or the stored solution would lack the
    // text. The start board was split off earlier and does not receive it.
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    return spec;
}

// Turns a wish, given as a scenario title or a system name, into the title. "Bibliothekssystem"
// becomes "Bibliothek". "Lernplattform" is the system of "Kursportal" and also the title of a
// later entry; the earlier entry matches first, so the result is "Kursportal".
QString UseCaseDiagramExerciseGenerator::resolveTitle(const QList<UcScenario> &scenarios, const QString &wanted)
{
    const QString trimmed = wanted.trimmed();
    // An empty result means no wish, and generateFrom then draws freely from the level's pool.
    if (trimmed.isEmpty())
        return trimmed;
    // One pass over both names: a system name early in the list wins over a later title.
    for (const UcScenario &s : scenarios) {
        // Compares exactly, including case; only spaces around the wish are forgiven. "bibliothek"
        // would not match.
        if (s.title() == trimmed || s.document.systemName == trimmed)
            return s.title();
    }
    // An unknown name comes back trimmed instead of empty, so generateFrom still treats it as a
    // wish and hands it on with the whole list.
    return trimmed;
}

// The levels overlap on purpose of size: four or five use cases fit easy and medium, six fits
// medium and, with a generalization, hard, and seven or more fits only hard. So "Banking" (three)
// is easy only, "Bibliothek" (four) easy or medium, and "Onlineshop" (seven, with a
// generalization) hard only.
QList<UcScenario> UseCaseDiagramExerciseGenerator::poolFor(const QList<UcScenario> &scenarios,
                                                           InstructorDifficulty difficulty)
{
    QList<UcScenario> pool;
    for (const UcScenario &s : scenarios) {
        const qsizetype u = useCaseCount(s.document);
        bool fits = false;
        switch (difficulty) {
        case InstructorDifficulty::hard:
            // Size alone is not enough for hard; at least one generalization is required too.
            // "Crowdfunding" has one but only five use cases, so it stays in the two lower levels.
            fits = u >= 6 && std::any_of(s.document.links.cbegin(), s.document.links.cend(), [](const UcLink &l) {
                       return l.kind == UcLinkKind::generalization;
                   });
            break;
        case InstructorDifficulty::medium:
            fits = u >= 4 && u <= 6;
            break;
        case InstructorDifficulty::easy:
            fits = u < 6;
            break;
        }
        if (fits)
            pool.append(s);
    }
    // When nothing fits, the whole list is returned, so the pool is empty only if the scenarios
    // were. A short list passed to generateFrom still yields an exercise, though perhaps not one
    // of the asked size.
    return pool.isEmpty() ? scenarios : pool;
}

// Expects `start` to come in as a full copy of the solution and takes parts out in place.
// `expected` is only read, and only for the hard level.
void UseCaseDiagramExerciseGenerator::strip(UcDocument &start, const UcDocument &expected,
                                            InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        // Hard leaves an empty frame: all nodes and links go, and no random number is used.
        start.nodes.clear();
        start.links.clear();
        // Title, system name and frame are set from the solution, so the learner begins with the
        // named system in the size and place the solution uses.
        start.title = expected.title;
        start.systemName = expected.systemName;
        start.systemBounds = expected.systemBounds;
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    // Leaves the switch for the call below it, which also catches a value outside the three
    // levels; such a value is treated as easy.
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

// Gives the solution as three lines of text: actors, use cases, relations. For "Banking" the first
// reads "Akteure: Bankberater, Kunde", and its include link appears as "include: Geld
// überweisen→TAN bestätigen".
QString UseCaseDiagramExerciseGenerator::summary(const UcDocument &doc)
{
    // Looks up the name behind an id. An id without a node gives "?", so a link with a dangling
    // end still gets its entry and no null pointer is followed.
    const auto nameOf = [&doc](const QString &id) {
        const UcNode *n = doc.nodeById(id);
        return n ? n->name : QStringLiteral("?");
    };
    QStringList actors, useCases, links;
    // Nodes of another kind than these two get into neither list; they show up only by name, as an
    // end of a relation.
    for (const UcNode &n : doc.nodes) {
        if (n.kind == UcNodeKind::actor)
            actors.append(n.name);
        else if (n.kind == UcNodeKind::useCase)
            useCases.append(n.name);
    }
    // The arrow follows the stored direction, from the from end to the to end, which is what tells
    // the including use case from the included one.
    for (const UcLink &l : doc.links)
        links.append(linkLabel(l.kind) + QStringLiteral(": ") + nameOf(l.fromId) + QStringLiteral("→") + nameOf(l.toId));
    // Each group is sorted, so the text does not depend on the order of nodes and links in the
    // document. Relations start with their label, which also groups them by kind. They are parted
    // by semicolons, names by commas.
    return QStringLiteral("Akteure: ") + sorted(actors).join(QStringLiteral(", ")) + QStringLiteral("\nUse Cases: ") +
           sorted(useCases).join(QStringLiteral(", ")) + QStringLiteral("\nBeziehungen: ") +
           sorted(links).join(QStringLiteral("; "));
}

// Cleans the story in three passes: tags inside a line are cut out, then lines that speak of a
// relation are dropped, and last the shared helper handles hints in parentheses. Medium and hard
// lose more than easy and gain a closing sentence.
QString UseCaseDiagramExerciseGenerator::scrubSolutionHints(const QString &story, InstructorDifficulty difficulty)
{
    // Static, so the patterns are built once and reused by later calls. The forms in parentheses
    // take the spaces before them along: "Suche (include) starten" becomes "Suche starten" without
    // a double space.
    static const QList<QRegularExpression> tags = {
        ecma(QStringLiteral("\\s*\\(\\s*include\\s*\\)"), true),
        ecma(QStringLiteral("\\s*\\(\\s*extend\\s*\\)"), true),
        ecma(QStringLiteral("«\\s*include\\s*»"), true),
        ecma(QStringLiteral("«\\s*extend\\s*»"), true),
        ecma(QStringLiteral("\\s*\\(\\s*Generalisierung\\s*\\)"), true),
    };
    const bool beyondEasy = difficulty != InstructorDifficulty::easy;
    QString text = story;
    // Runs before the text is split into lines, so a line whose only hint was such a tag is kept
    // by the filter that follows.
    for (const QRegularExpression &tag : tags)
        text.remove(tag);
    QStringList kept;
    // The catalogue's stories contain no line breaks and come through here as one single line; the
    // filter works line by line only for a story that has several.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Lowered and trimmed for the comparisons alone; the line that is kept retains its own
        // case and indentation. The search words below must therefore be written in lower case, or
        // they would not match.
        const QString lower = line.trimmed().toLower();
        // Phrases that describe include, extend and generalization in plain words. They may stay
        // at easy, where they serve as help.
        const bool giveaway = lower.contains(QStringLiteral("gehört fest dazu")) ||
                              lower.contains(QStringLiteral("optional ergänzen")) ||
                              lower.contains(QStringLiteral("besondere art von"));
        // Drops the whole line, not just the word. Blank lines and lines naming a generalization
        // go at every level; "generalis" is a word stem and so covers "Generalisierung" and
        // "generalisiert" alike. The giveaway phrases count only beyond easy.
        if (lower.isEmpty() || lower.contains(QStringLiteral("generalis")) ||
            lower.contains(QStringLiteral("spezialisierung")) || (beyondEasy && giveaway))
            continue;
        kept.append(line);
    }
    // If the filter dropped every line, the text with only the tags removed is used, so the
    // learner is not left without a task. This matters for a story of one line: a single matching
    // word would otherwise wipe it out completely.
    QString out = kept.isEmpty() ? text : kept.join(QLatin1Char('\n'));
    // Added after the filter, so it stands on its own last line and is not itself tested. Easy
    // goes without it.
    if (beyondEasy)
        out += QStringLiteral("\nÜberlegen Sie selbst, welche Anwendungsfälle und Beziehungen passen – Namen frei "
                              "tippen.");
    return scrubDiagramParenHints(out, difficulty);
}
