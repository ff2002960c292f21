/*
 * Builds entity-relationship exercises from a fixed catalogue of German scenarios. Each scenario
 * pairs a story with its solved diagram; generateFrom picks one, copies the diagram twice and
 * strips one copy down to a starting board that suits the difficulty. Both copies are then laid
 * out, the prompt is worded from the story, and the solution is marked with the names the learner
 * has been given. The steps depend on each other: stripping comes before layout, layout before
 * making room for new entities, and marking needs the finished board. One SeededRandom runs
 * through all choices, so the order of its draws decides which exercise a seed yields.
 */
#include "modules/diagramme/models/er_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/diagram_text_patterns.h"
#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/er_diagram_editor.h"

#include <QLineF>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

using diagram_patterns::ecma;
using namespace diagram_check_support;

namespace {

// Short names keep each catalogue entry readable as one row. They have internal linkage, so they
// cannot clash with the same names in other translation units.
constexpr auto one = ErCardinality::one;
constexpr auto many = ErCardinality::many;
constexpr auto N = DiagramNesw::n;
constexpr auto E = DiagramNesw::e;
constexpr auto S = DiagramNesw::s;
constexpr auto W = DiagramNesw::w;

// Builds one attribute for the catalogue; pk marks the key and is off unless asked for. The name
// is read as UTF-8 so that umlauts survive. Loops further down use a, e and r as variable names,
// which hides these builder functions inside those loops.
ErAttribute a(const char *name, bool pk = false)
{
    return {QString::fromUtf8(name), pk, {}};
}

// Builds an entity at x, y, which is the top left corner of its box and not its centre. The id is
// plain Latin-1 text that relations use to refer to the entity, while the name may hold umlauts
// and is therefore decoded as UTF-8.
ErEntity e(const char *id, const char *name, QList<ErAttribute> attributes, double x, double y)
{
    ErEntity out(QString::fromLatin1(id), QString::fromUtf8(name), QPointF(x, y), attributes);
    // The attributes get their places here, before scenario() moves ovals out of the way of
    // relationship lines; that step needs ovals that already have a position.
    out.layoutAttributes();
    return out;
}

// The arguments read like the drawn line: both entity ids, then the near end, the label and the
// far end. For example, r("r1", "e1", "e2", one, E, "tätigt", many, W) leaves e1 on its east side
// with cardinality one and reaches e2 on its west side with cardinality many.
ErRelation r(const char *id, const char *from, const char *to, ErCardinality fromCard, DiagramNesw fromSide,
             const char *label, ErCardinality toCard, DiagramNesw toSide)
{
    // The diamond position is not assigned here, so code that moves diamonds has to test for it
    // first, as bringRowsCloser and leaveRoomForNewEntities do.
    ErRelation out;
    out.id = QString::fromLatin1(id);
    out.fromEntityId = QString::fromLatin1(from);
    out.toEntityId = QString::fromLatin1(to);
    out.fromCard = fromCard;
    // Both sides are filled for relations built here, so polishLayout skips choosing sides for
    // them and the catalogue's hand-set routing stays as written.
    out.fromSide = fromSide;
    out.label = QString::fromUtf8(label);
    out.toCard = toCard;
    out.toSide = toSide;
    return out;
}

// Turns one catalogue entry into a story and its solved diagram. The title is stored in the
// document, and the relations must name ids found among the entities of the same entry.
ErScenario scenario(const char *title, QStringList story, QList<ErEntity> entities, QList<ErRelation> relations)
{
    // Entities and relations have to be in the document together before the ovals are cleared,
    // because the clearing weighs attribute positions against the relationship lines.
    ErDiagramDocument document{QString::fromUtf8(title), entities, relations};
    // The drawn solution: no relationship line through an oval.
    clearErAttributeOvals(document);
    // Story sentences are joined by line breaks, and storyText splits on the same character to
    // drop whole sentences. A list item should therefore hold one complete sentence and no line
    // break of its own.
    return {story.join(QLatin1Char('\n')), document};
}

// A board a little taller than the practice page's board shows at a readable scale: its rows of
// entities closer together (positions only), where at most a fifth of the height does it.
void bringRowsCloser(ErDiagramDocument &doc)
{
    // Heights are in board units. With 460 and 0.8, boards taller than 460 and up to 575 are
    // pulled together, since 575 * 0.8 is exactly 460.
    constexpr double kTallest = 460, kCloser = 0.8;
    // Starts as a null rectangle, which a union ignores, so the first entity sets the bounds. A
    // board without entities keeps height 0 and leaves through the early return below.
    QRectF bounds;
    // The occupied rectangle is relative to its entity, so it has to be shifted by the entity's
    // position before rectangles of different entities can be united.
    for (const ErEntity &e : std::as_const(doc.entities))
        bounds |= e.localOccupiedRect().translated(e.position);
    // Two cases stay untouched: boards that are low enough already and boards that would need too
    // much squeezing. A height of 500 goes on, as 500 * 0.8 = 400; a height of 600 stops here, as
    // 600 * 0.8 = 480 is still above 460.
    if (bounds.height() <= kTallest || bounds.height() * kCloser > kTallest)
        return;
    // After the check above the factor lies between 0.8 and 1, so rows move towards each other but
    // never swap order. A height of 500 gives 0.92.
    const double factor = kTallest / bounds.height();
    // Scales the distance from the top edge, so the top stays where it is. With the top at 100 and
    // factor 0.92, a y of 400 becomes 100 + 300 * 0.92 = 376. Callers pass centres, not upper
    // edges, because boxes and diamonds keep their size and should stay lined up by their middles.
    const auto closer = [&](double y) { return bounds.top() + (y - bounds.top()) * factor; };
    // Their attributes follow in polishLayout.
    for (ErEntity &e : doc.entities)
        e.position.ry() = closer(e.center().y()) - ErEntity::kHeight / 2;
    // Diamonds with a place of their own are scaled by the same rule as the entities, otherwise
    // they would stay behind while the rows they connect move.
    for (ErRelation &r : doc.relations) {
        // The stored position is the diamond's top left corner. Half the height is added to get
        // the centre for scaling and taken off again afterwards.
        if (r.diamondPosition)
            r.diamondPosition->ry() = closer(r.diamondPosition->y() + ErRelation::kDiamondHeight / 2)
                                      - ErRelation::kDiamondHeight / 2;
    }
}

// Holds the catalogue as plain data. Ids such as e1 and r1 start again in each scenario, so they
// are unique within one diagram only. Wording matters as well as content: storyText recognises
// sentences by phrases such as "gibt es die Entitäten", "hat die Attribute" and "hat x (PK), y und
// z." and leaves them out above the easy level. A new scenario should phrase its entity and
// attribute sentences the same way, or they will give the solution away.
QList<ErScenario> buildCatalogue()
{
    // Labels that consist of separated words carry an underscore, as in "führt_durch", which
    // markStatedAttributes later turns into a space. Relation ends follow the drawing: in
    // Onlineshop, Zahlung at y 480 sits below Bestellung at y 160, so r2 leaves Zahlung on the
    // north side as many and reaches Bestellung on the south side as one. Cardinalities must agree
    // with the story sentence, because the solution is taken from here and not from the text.
    return {
        scenario("Onlineshop",
                 {QStringLiteral("Im Onlineshop gibt es die Entitäten Kunde, Bestellung, Zahlung und Adresse."),
                  QStringLiteral("Kunde hat die Attribute kundenNr (PK), name und email."),
                  QStringLiteral("Bestellung hat bestellNr (PK), datum und summe."),
                  QStringLiteral("Zahlung hat zahlungNr (PK) und betrag."),
                  QStringLiteral("Adresse hat adresseNr (PK), strasse und ort."),
                  QStringLiteral("Ein Kunde tätigt mehrere Bestellungen."),
                  QStringLiteral(
                      "Jede Zahlung betrifft genau eine Bestellung, eine Bestellung kann mehrere Zahlungen haben."),
                  QStringLiteral("Ein Kunde hat mehrere Adressen.")},
                 {e("e1", "Kunde", {a("kundenNr", true), a("name"), a("email")}, 80, 160),
                  e("e2", "Bestellung", {a("bestellNr", true), a("datum"), a("summe")}, 560, 160),
                  e("e3", "Zahlung", {a("zahlungNr", true), a("betrag")}, 560, 480),
                  e("e4", "Adresse", {a("adresseNr", true), a("strasse"), a("ort")}, 80, 480)},
                 {r("r1", "e1", "e2", one, E, "tätigt", many, W), r("r2", "e3", "e2", many, N, "betrifft", one, S),
                  r("r3", "e1", "e4", one, S, "hat", many, N)}),
        scenario("Bibliothek",
                 {QStringLiteral("In der Bibliothek gibt es die Entitäten Leser, Medium und Ausleihe."),
                  QStringLiteral("Leser hat die Attribute ausweisNr (PK), name und adresse."),
                  QStringLiteral("Medium hat signatur (PK), titel und jahr."),
                  QStringLiteral("Ausleihe hat ausleiheNr (PK), von und bis."),
                  QStringLiteral("Ein Leser tätigt mehrere Ausleihen."),
                  QStringLiteral("Jede Ausleihe bezieht sich auf genau ein Medium.")},
                 {e("e1", "Leser", {a("ausweisNr", true), a("name"), a("adresse")}, 80, 160),
                  e("e2", "Ausleihe", {a("ausleiheNr", true), a("von"), a("bis")}, 560, 160),
                  e("e3", "Medium", {a("signatur", true), a("titel"), a("jahr")}, 320, 480)},
                 {r("r1", "e1", "e2", one, E, "tätigt", many, W), r("r2", "e2", "e3", many, S, "bezieht", one, N)}),
        scenario("Krankenhaus",
                 {QStringLiteral("Im Krankenhaus gibt es die Entitäten Patient, Behandlung und Arzt."),
                  QStringLiteral("Patient hat die Attribute patientNr (PK), name und geburtsdatum."),
                  QStringLiteral("Behandlung hat behandlungNr (PK), datum und diagnose."),
                  QStringLiteral("Arzt hat arztNr (PK), name und fachgebiet."),
                  QStringLiteral("Ein Patient erhält mehrere Behandlungen."),
                  QStringLiteral("Ein Arzt führt mehrere Behandlungen durch.")},
                 {e("e1", "Patient", {a("patientNr", true), a("name"), a("geburtsdatum")}, 80, 160),
                  e("e2", "Behandlung", {a("behandlungNr", true), a("datum"), a("diagnose")}, 560, 160),
                  e("e3", "Arzt", {a("arztNr", true), a("name"), a("fachgebiet")}, 320, 480)},
                 {r("r1", "e1", "e2", one, E, "erhält", many, W), r("r2", "e3", "e2", one, N, "führt_durch", many, S)}),
        scenario("Schule",
                 {QStringLiteral("In der Schule gibt es die Entitäten Schüler, Kurs und Lehrer."),
                  QStringLiteral("Schüler hat die Attribute schuelerNr (PK), name und klasse."),
                  QStringLiteral("Kurs hat kursNr (PK), titel und raum."),
                  QStringLiteral("Lehrer hat lehrerNr (PK), name und fach."),
                  QStringLiteral("Ein Schüler belegt mehrere Kurse, und ein Kurs wird von mehreren Schülern belegt."),
                  QStringLiteral("Ein Lehrer leitet mehrere Kurse, jeder Kurs hat genau einen Lehrer.")},
                 {e("e1", "Schüler", {a("schuelerNr", true), a("name"), a("klasse")}, 80, 160),
                  e("e2", "Kurs", {a("kursNr", true), a("titel"), a("raum")}, 560, 160),
                  e("e3", "Lehrer", {a("lehrerNr", true), a("name"), a("fach")}, 320, 480)},
                 {r("r1", "e1", "e2", many, E, "belegt", many, W), r("r2", "e3", "e2", one, N, "leitet", many, S)}),
        scenario("Zoo",
                 {QStringLiteral("Im Zoo gibt es die Entitäten Tierpfleger, Tier, Gehege und Futter."),
                  QStringLiteral("Tierpfleger hat die Attribute pflegerNr (PK), name und telefon."),
                  QStringLiteral("Tier hat tierNr (PK), name und art."),
                  QStringLiteral("Gehege hat gehegeNr (PK), groesse und lage."),
                  QStringLiteral("Futter hat futterNr (PK), sorte und menge."),
                  QStringLiteral("Ein Tierpfleger betreut mehrere Tiere."),
                  QStringLiteral("Jedes Tier gehört zu genau einem Gehege, zu einem Gehege gehören mehrere Tiere."),
                  QStringLiteral("Ein Tierpfleger bestellt mehrere Sorten Futter.")},
                 {e("e1", "Tierpfleger", {a("pflegerNr", true), a("name"), a("telefon")}, 80, 160),
                  e("e2", "Tier", {a("tierNr", true), a("name"), a("art")}, 560, 160),
                  e("e3", "Gehege", {a("gehegeNr", true), a("groesse"), a("lage")}, 560, 480),
                  e("e4", "Futter", {a("futterNr", true), a("sorte"), a("menge")}, 80, 480)},
                 {r("r1", "e1", "e2", one, E, "betreut", many, W), r("r2", "e2", "e3", many, S, "gehört", one, N),
                  r("r3", "e1", "e4", one, S, "bestellt", many, N)}),
        scenario(
            "Autovermietung",
            {QStringLiteral("In der Autovermietung gibt es die Entitäten Kunde, Mietvertrag, Fahrzeug und Filiale."),
             QStringLiteral("Kunde hat die Attribute kundenNr (PK), name und fuehrerschein."),
             QStringLiteral("Mietvertrag hat vertragNr (PK), beginn und ende."),
             QStringLiteral("Fahrzeug hat kennzeichen (PK), modell und farbe."),
             QStringLiteral("Filiale hat filialNr (PK), ort und telefon."),
             QStringLiteral("Ein Kunde schließt mehrere Mietverträge ab."),
             QStringLiteral("Jeder Mietvertrag betrifft genau ein Fahrzeug."),
             QStringLiteral("Eine Filiale stellt mehrere Fahrzeuge bereit.")},
            {e("e1", "Kunde", {a("kundenNr", true), a("name"), a("fuehrerschein")}, 80, 160),
             e("e2", "Mietvertrag", {a("vertragNr", true), a("beginn"), a("ende")}, 560, 160),
             e("e3", "Fahrzeug", {a("kennzeichen", true), a("modell"), a("farbe")}, 560, 480),
             e("e4", "Filiale", {a("filialNr", true), a("ort"), a("telefon")}, 80, 480)},
            {r("r1", "e1", "e2", one, E, "schließt_ab", many, W), r("r2", "e2", "e3", many, S, "betrifft", one, N),
             r("r3", "e4", "e3", one, E, "stellt_bereit", many, W)}),
        scenario(
            "Fitnessstudio",
            {QStringLiteral("Im Fitnessstudio gibt es die Entitäten Mitglied, Kurs und Trainer."),
             QStringLiteral("Mitglied hat die Attribute mitgliedNr (PK), name und tarif."),
             QStringLiteral("Kurs hat kursNr (PK), bezeichnung und uhrzeit."),
             QStringLiteral("Trainer hat trainerNr (PK), name und qualifikation."),
             QStringLiteral("Ein Mitglied besucht mehrere Kurse, und ein Kurs wird von mehreren Mitgliedern besucht."),
             QStringLiteral("Ein Trainer betreut mehrere Kurse, jeder Kurs hat genau einen Trainer.")},
            {e("e1", "Mitglied", {a("mitgliedNr", true), a("name"), a("tarif")}, 80, 160),
             e("e2", "Kurs", {a("kursNr", true), a("bezeichnung"), a("uhrzeit")}, 560, 160),
             e("e3", "Trainer", {a("trainerNr", true), a("name"), a("qualifikation")}, 320, 480)},
            {r("r1", "e1", "e2", many, E, "besucht", many, W), r("r2", "e3", "e2", one, N, "betreut", many, S)}),
        scenario("Flughafen",
                 {QStringLiteral("Am Flughafen gibt es die Entitäten Airline, Flug, Flugzeug und Pilot."),
                  QStringLiteral("Airline hat die Attribute airlineCode (PK), name und land."),
                  QStringLiteral("Flug hat flugNr (PK), datum und ziel."),
                  QStringLiteral("Flugzeug hat flugzeugNr (PK), typ und sitzplaetze."),
                  QStringLiteral("Pilot hat pilotNr (PK), name und lizenz."),
                  QStringLiteral("Eine Airline betreibt mehrere Flüge."),
                  QStringLiteral("Ein Flugzeug fliegt mehrere Flüge, jeder Flug nutzt genau ein Flugzeug."),
                  QStringLiteral("Ein Pilot steuert mehrere Flugzeuge, jedes Flugzeug wird von genau einem Piloten gesteuert.")},
                 {e("e1", "Airline", {a("airlineCode", true), a("name"), a("land")}, 80, 160),
                  e("e2", "Flug", {a("flugNr", true), a("datum"), a("ziel")}, 560, 160),
                  e("e3", "Flugzeug", {a("flugzeugNr", true), a("typ"), a("sitzplaetze")}, 560, 480),
                  e("e4", "Pilot", {a("pilotNr", true), a("name"), a("lizenz")}, 80, 480)},
                 {r("r1", "e1", "e2", one, E, "betreibt", many, W), r("r2", "e3", "e2", one, N, "fliegt", many, S),
                  r("r3", "e4", "e3", one, E, "steuert", many, W)}),
        scenario("Museum",
                 {QStringLiteral("Im Museum gibt es die Entitäten Besucher, Führung und Ausstellung."),
                  QStringLiteral("Besucher hat die Attribute besucherNr (PK), name und email."),
                  QStringLiteral("Führung hat fuehrungNr (PK), datum und thema."),
                  QStringLiteral("Ausstellung hat ausstellungNr (PK), titel und raum."),
                  QStringLiteral(
                      "Ein Besucher bucht mehrere Führungen, und eine Führung wird von mehreren Besuchern gebucht."),
                  QStringLiteral("Jede Führung zeigt genau eine Ausstellung.")},
                 {e("e1", "Besucher", {a("besucherNr", true), a("name"), a("email")}, 80, 160),
                  e("e2", "Führung", {a("fuehrungNr", true), a("datum"), a("thema")}, 560, 160),
                  e("e3", "Ausstellung", {a("ausstellungNr", true), a("titel"), a("raum")}, 320, 480)},
                 {r("r1", "e1", "e2", many, E, "bucht", many, W), r("r2", "e2", "e3", many, S, "zeigt", one, N)}),
        scenario("Lieferdienst",
                 {QStringLiteral("Beim Lieferdienst gibt es die Entitäten Kunde, Bestellung, Restaurant und Fahrer."),
                  QStringLiteral("Kunde hat die Attribute kundenNr (PK), name und telefon."),
                  QStringLiteral("Bestellung hat bestellNr (PK), zeit und summe."),
                  QStringLiteral("Restaurant hat restaurantNr (PK), name und adresse."),
                  QStringLiteral("Fahrer hat fahrerNr (PK), name und fahrzeug."),
                  QStringLiteral("Ein Kunde gibt mehrere Bestellungen auf."),
                  QStringLiteral(
                      "Ein Restaurant erhält mehrere Bestellungen, jede Bestellung geht an genau ein Restaurant."),
                  QStringLiteral("Ein Restaurant beschäftigt mehrere Fahrer.")},
                 {e("e1", "Kunde", {a("kundenNr", true), a("name"), a("telefon")}, 80, 160),
                  e("e2", "Bestellung", {a("bestellNr", true), a("zeit"), a("summe")}, 560, 160),
                  e("e3", "Restaurant", {a("restaurantNr", true), a("name"), a("adresse")}, 560, 480),
                  e("e4", "Fahrer", {a("fahrerNr", true), a("name"), a("fahrzeug")}, 80, 480)},
                 {r("r1", "e1", "e2", one, E, "gibt_auf", many, W), r("r2", "e3", "e2", one, N, "erhält", many, S),
                  r("r3", "e3", "e4", one, W, "beschäftigt", many, E)}),
        scenario("Hotel",
                 {QStringLiteral("Im Hotel gibt es die Entitäten Gast, Buchung und Zimmer."),
                  QStringLiteral("Gast hat die Attribute gastNr (PK), name und telefon."),
                  QStringLiteral("Buchung hat buchungNr (PK), anreise und abreise."),
                  QStringLiteral("Zimmer hat zimmerNr (PK), kategorie und preis."),
                  QStringLiteral("Ein Gast tätigt mehrere Buchungen."),
                  QStringLiteral("Jede Buchung betrifft genau ein Zimmer.")},
                 {e("e1", "Gast", {a("gastNr", true), a("name"), a("telefon")}, 80, 160),
                  e("e2", "Buchung", {a("buchungNr", true), a("anreise"), a("abreise")}, 560, 160),
                  e("e3", "Zimmer", {a("zimmerNr", true), a("kategorie"), a("preis")}, 320, 480)},
                 {r("r1", "e1", "e2", one, E, "tätigt", many, W), r("r2", "e2", "e3", many, S, "betrifft", one, N)}),
        scenario("Universitaet",
                 {QStringLiteral("An der Universität gibt es die Entitäten Student, Vorlesung und Professor."),
                  QStringLiteral("Student hat die Attribute matrikelNr (PK), name und studiengang."),
                  QStringLiteral("Vorlesung hat vorlesungNr (PK), titel und semester."),
                  QStringLiteral("Professor hat profNr (PK), name und lehrstuhl."),
                  QStringLiteral(
                      "Ein Student hört mehrere Vorlesungen, und eine Vorlesung wird von mehreren Studenten gehört."),
                  QStringLiteral("Ein Professor hält mehrere Vorlesungen, jede Vorlesung hat genau einen Professor.")},
                 {e("e1", "Student", {a("matrikelNr", true), a("name"), a("studiengang")}, 80, 160),
                  e("e2", "Vorlesung", {a("vorlesungNr", true), a("titel"), a("semester")}, 560, 160),
                  e("e3", "Professor", {a("profNr", true), a("name"), a("lehrstuhl")}, 320, 480)},
                 {r("r1", "e1", "e2", many, E, "hört", many, W), r("r2", "e3", "e2", one, N, "hält", many, S)}),
        scenario(
            "Bahn",
            {QStringLiteral("Bei der Bahn gibt es die Entitäten Fahrgast, Ticket, Zug und Bahnhof."),
             QStringLiteral("Fahrgast hat die Attribute fahrgastNr (PK), name und bahncard."),
             QStringLiteral("Ticket hat ticketNr (PK), preis und klasse."),
             QStringLiteral("Zug hat zugNr (PK), typ und plaetze."),
             QStringLiteral("Bahnhof hat bahnhofNr (PK), name und stadt."),
             QStringLiteral("Ein Fahrgast kauft mehrere Tickets."),
             QStringLiteral("Jedes Ticket gilt für genau einen Zug."),
             QStringLiteral("Ein Zug fährt mehrere Bahnhöfe an, und ein Bahnhof wird von mehreren Zügen angefahren.")},
            {e("e1", "Fahrgast", {a("fahrgastNr", true), a("name"), a("bahncard")}, 80, 120),
             e("e2", "Ticket", {a("ticketNr", true), a("preis"), a("klasse")}, 560, 120),
             e("e3", "Zug", {a("zugNr", true), a("typ"), a("plaetze")}, 560, 440),
             e("e4", "Bahnhof", {a("bahnhofNr", true), a("name"), a("stadt")}, 80, 440)},
            {r("r1", "e1", "e2", one, E, "kauft", many, W), r("r2", "e2", "e3", many, S, "gilt_für", one, N),
             r("r3", "e3", "e4", many, W, "fährt_an", many, E)}),
        scenario("Apotheke",
                 {QStringLiteral("In der Apotheke gibt es die Entitäten Kunde, Rezept, Medikament und Hersteller."),
                  QStringLiteral("Kunde hat die Attribute kundenNr (PK), name und krankenkasse."),
                  QStringLiteral("Rezept hat rezeptNr (PK), datum und status."),
                  QStringLiteral("Medikament hat pzn (PK), name und preis."),
                  QStringLiteral("Hersteller hat herstellerNr (PK), name und land."),
                  QStringLiteral("Ein Kunde erhält mehrere Rezepte."),
                  QStringLiteral("Jedes Rezept verordnet genau ein Medikament."),
                  QStringLiteral("Ein Hersteller produziert mehrere Medikamente.")},
                 {e("e1", "Kunde", {a("kundenNr", true), a("name"), a("krankenkasse")}, 80, 120),
                  e("e2", "Rezept", {a("rezeptNr", true), a("datum"), a("status")}, 560, 120),
                  e("e3", "Medikament", {a("pzn", true), a("name"), a("preis")}, 560, 440),
                  e("e4", "Hersteller", {a("herstellerNr", true), a("name"), a("land")}, 80, 440)},
                 {r("r1", "e1", "e2", one, E, "erhält", many, W), r("r2", "e2", "e3", many, S, "verordnet", one, N),
                  r("r3", "e4", "e3", one, E, "produziert", many, W)}),
        scenario("Sportstudio",
                 {QStringLiteral("Im Sportstudio gibt es die Entitäten Mitglied, Vertrag, Studio und Trainer."),
                  QStringLiteral("Mitglied hat die Attribute mitgliedNr (PK), name und beitrag."),
                  QStringLiteral("Vertrag hat vertragNr (PK) und laufzeit."),
                  QStringLiteral("Studio hat studioNr (PK), ort und flaeche."),
                  QStringLiteral("Trainer hat trainerNr (PK), name und lizenz."),
                  QStringLiteral("Ein Mitglied schließt mehrere Verträge ab."),
                  QStringLiteral("Jeder Vertrag gilt für genau ein Studio."),
                  QStringLiteral("Mehrere Trainer arbeiten in genau einem Studio.")},
                 {e("e1", "Mitglied", {a("mitgliedNr", true), a("name"), a("beitrag")}, 80, 120),
                  e("e2", "Vertrag", {a("vertragNr", true), a("laufzeit")}, 560, 120),
                  e("e3", "Studio", {a("studioNr", true), a("ort"), a("flaeche")}, 560, 440),
                  e("e4", "Trainer", {a("trainerNr", true), a("name"), a("lizenz")}, 80, 440)},
                 {r("r1", "e1", "e2", one, E, "schließt_ab", many, W), r("r2", "e2", "e3", many, S, "gilt_für", one, N),
                  r("r3", "e4", "e3", many, E, "arbeitet_in", one, W)}),
        scenario(
            "Versicherung",
            {QStringLiteral("In der Versicherung gibt es die Entitäten Kunde, Vertrag und Schaden."),
             QStringLiteral("Kunde hat die Attribute kundenNr (PK), name und adresse."),
             QStringLiteral("Vertrag hat vertragNr (PK), tarif und beginn."),
             QStringLiteral("Schaden hat schadenNr (PK), datum und betrag."),
             QStringLiteral("Ein Kunde schließt mehrere Verträge ab."),
             QStringLiteral("Jeder Schaden betrifft genau einen Vertrag, zu einem Vertrag gibt es mehrere Schäden.")},
            {e("e1", "Kunde", {a("kundenNr", true), a("name"), a("adresse")}, 80, 160),
             e("e2", "Vertrag", {a("vertragNr", true), a("tarif"), a("beginn")}, 560, 160),
             e("e3", "Schaden", {a("schadenNr", true), a("datum"), a("betrag")}, 320, 480)},
            {r("r1", "e1", "e2", one, E, "schließt_ab", many, W), r("r2", "e3", "e2", many, N, "betrifft", one, S)}),
        scenario("Theater",
                 {QStringLiteral("Im Theater gibt es die Entitäten Besucher, Karte, Vorstellung und Stück."),
                  QStringLiteral("Besucher hat die Attribute besucherNr (PK), name und email."),
                  QStringLiteral("Karte hat kartenNr (PK) und platz."),
                  QStringLiteral("Vorstellung hat vorstellungNr (PK), datum und uhrzeit."),
                  QStringLiteral("Stück hat stueckNr (PK), titel und autor."),
                  QStringLiteral("Ein Besucher kauft mehrere Karten."),
                  QStringLiteral("Jede Karte gilt für genau eine Vorstellung."),
                  QStringLiteral(
                      "Jede Vorstellung zeigt genau ein Stück, ein Stück wird in mehreren Vorstellungen gezeigt.")},
                 {e("e1", "Besucher", {a("besucherNr", true), a("name"), a("email")}, 80, 120),
                  e("e2", "Karte", {a("kartenNr", true), a("platz")}, 560, 120),
                  e("e3", "Vorstellung", {a("vorstellungNr", true), a("datum"), a("uhrzeit")}, 560, 440),
                  e("e4", "Stück", {a("stueckNr", true), a("titel"), a("autor")}, 80, 440)},
                 {r("r1", "e1", "e2", one, E, "kauft", many, W), r("r2", "e2", "e3", many, S, "gilt_für", one, N),
                  r("r3", "e3", "e4", many, W, "zeigt", one, E)}),
        scenario(
            "Fahrschule",
            {QStringLiteral("In der Fahrschule gibt es die Entitäten Fahrschüler, Fahrstunde und Fahrlehrer."),
             QStringLiteral("Fahrschüler hat die Attribute schuelerNr (PK), name und klasse."),
             QStringLiteral("Fahrstunde hat stundeNr (PK), datum und dauer."),
             QStringLiteral("Fahrlehrer hat lehrerNr (PK), name und lizenz."),
             QStringLiteral("Ein Fahrschüler absolviert mehrere Fahrstunden."),
             QStringLiteral("Ein Fahrlehrer gibt mehrere Fahrstunden, jede Fahrstunde hat genau einen Fahrlehrer.")},
            {e("e1", "Fahrschüler", {a("schuelerNr", true), a("name"), a("klasse")}, 80, 160),
             e("e2", "Fahrstunde", {a("stundeNr", true), a("datum"), a("dauer")}, 560, 160),
             e("e3", "Fahrlehrer", {a("lehrerNr", true), a("name"), a("lizenz")}, 320, 480)},
            {r("r1", "e1", "e2", one, E, "absolviert", many, W), r("r2", "e3", "e2", one, N, "gibt", many, S)}),
        scenario("Lager",
                 {QStringLiteral("Im Lager gibt es die Entitäten Lieferant, Lieferung, Ware und Regal."),
                  QStringLiteral("Lieferant hat die Attribute lieferantNr (PK), name und ort."),
                  QStringLiteral("Lieferung hat lieferungNr (PK) und datum."),
                  QStringLiteral("Ware hat warenNr (PK), bezeichnung und menge."),
                  QStringLiteral("Regal hat regalNr (PK), gang und ebene."),
                  QStringLiteral("Ein Lieferant liefert mehrere Lieferungen."),
                  QStringLiteral("Eine Lieferung enthält mehrere Waren."),
                  QStringLiteral("Ein Regal enthält mehrere Waren.")},
                 {e("e1", "Lieferant", {a("lieferantNr", true), a("name"), a("ort")}, 80, 120),
                  e("e2", "Lieferung", {a("lieferungNr", true), a("datum")}, 560, 120),
                  e("e3", "Ware", {a("warenNr", true), a("bezeichnung"), a("menge")}, 560, 440),
                  e("e4", "Regal", {a("regalNr", true), a("gang"), a("ebene")}, 80, 440)},
                 {r("r1", "e1", "e2", one, E, "liefert", many, W), r("r2", "e2", "e3", one, S, "enthält", many, N),
                  r("r3", "e4", "e3", one, E, "enthält", many, W)}),
        scenario(
            "Eventmanagement",
            {QStringLiteral("Im Eventmanagement gibt es die Entitäten Veranstalter, Event, Teilnehmer und Location."),
             QStringLiteral("Veranstalter hat die Attribute veranstalterNr (PK), name und telefon."),
             QStringLiteral("Event hat eventNr (PK), titel und datum."),
             QStringLiteral("Teilnehmer hat teilnehmerNr (PK), name und email."),
             QStringLiteral("Location hat locationNr (PK), name und kapazitaet."),
             QStringLiteral("Ein Veranstalter organisiert mehrere Events."),
             QStringLiteral("Jeder Teilnehmer nimmt an genau einem Event teil, ein Event hat mehrere Teilnehmer."),
             QStringLiteral("Ein Veranstalter bucht mehrere Locations.")},
            {e("e1", "Veranstalter", {a("veranstalterNr", true), a("name"), a("telefon")}, 80, 120),
             e("e2", "Event", {a("eventNr", true), a("titel"), a("datum")}, 560, 120),
             e("e3", "Teilnehmer", {a("teilnehmerNr", true), a("name"), a("email")}, 560, 440),
             e("e4", "Location", {a("locationNr", true), a("name"), a("kapazitaet")}, 80, 440)},
            {r("r1", "e1", "e2", one, E, "organisiert", many, W), r("r2", "e3", "e2", many, N, "nimmtTeil", one, S),
             r("r3", "e1", "e4", one, S, "bucht", many, N)}),
        scenario(
            "Fahrradwerkstatt",
            {QStringLiteral("Eine Fahrradwerkstatt verwaltet Kunden mit ihren Fahrrädern sowie Aufträge, Mechaniker "
                            "und Ersatzteile."),
             QStringLiteral("Kunde hat kundenNr (PK), name und telefon."),
             QStringLiteral("Auftrag hat auftragNr (PK), datum und status."),
             QStringLiteral("Fahrrad hat rahmenNr (PK), marke und typ."),
             QStringLiteral("Ersatzteil hat teilNr (PK) und bezeichnung."),
             QStringLiteral("Ein Kunde erteilt mehrere Aufträge, jeder Auftrag kommt von genau einem Kunden."),
             QStringLiteral("Mechaniker hat mechanikerNr (PK) und name."),
             QStringLiteral("Ein Mechaniker bearbeitet mehrere Aufträge; Aufträge werden nicht mit einzelnen "
                            "Fahrrädern verknüpft."),
             QStringLiteral("Ein Kunde besitzt mehrere Fahrräder, jedes Fahrrad gehört genau einem Kunden."),
             QStringLiteral(
                 "Ein Mechaniker verbaut mehrere Ersatzteile, ein Ersatzteil wird von mehreren Mechanikern verbaut.")},
            {e("e1", "Kunde", {a("kundenNr", true), a("name"), a("telefon")}, 60, 80),
             e("e2", "Auftrag", {a("auftragNr", true), a("datum"), a("status")}, 420, 80),
             e("e3", "Mechaniker", {a("mechanikerNr", true), a("name")}, 420, 360),
             e("e4", "Fahrrad", {a("rahmenNr", true), a("marke"), a("typ")}, 60, 360),
             e("e5", "Ersatzteil", {a("teilNr", true), a("bezeichnung")}, 780, 360)},
            {r("r1", "e1", "e2", one, E, "erteilt", many, W), r("r2", "e3", "e2", one, N, "bearbeitet", many, S),
             r("r3", "e1", "e4", one, S, "besitzt", many, N), r("r4", "e3", "e5", many, E, "verbaut", many, W)}),
        scenario("Buergeramt",
                 {QStringLiteral("Im Bürgeramt stellen Bürger Anträge, die Sachbearbeiter bearbeiten."),
                  QStringLiteral("Bürger hat buergerNr (PK), name und geburtsdatum."),
                  QStringLiteral("Antrag hat antragNr (PK), art und datum."),
                  QStringLiteral("Sachbearbeiter hat sbNr (PK) und name."),
                  QStringLiteral("Ausweis hat ausweisNr (PK), typ und ablaufdatum."),
                  QStringLiteral("Ein Bürger stellt mehrere Anträge, jeder Antrag kommt von genau einem Bürger."),
                  QStringLiteral("Ein Sachbearbeiter bearbeitet mehrere Anträge."),
                  QStringLiteral("Jeder Ausweis gehört genau einem Bürger, jeder Bürger hat genau einen Ausweis.")},
                 {e("e1", "Bürger", {a("buergerNr", true), a("name"), a("geburtsdatum")}, 60, 100),
                  e("e2", "Antrag", {a("antragNr", true), a("art"), a("datum")}, 420, 100),
                  e("e3", "Sachbearbeiter", {a("sbNr", true), a("name")}, 420, 380),
                  e("e4", "Ausweis", {a("ausweisNr", true), a("typ"), a("ablaufdatum")}, 60, 380)},
                 {r("r1", "e1", "e2", one, E, "stellt", many, W), r("r2", "e3", "e2", one, N, "bearbeitet", many, S),
                  r("r3", "e4", "e1", one, N, "gehört", one, S)}),
        scenario("Tierarztpraxis",
                 {QStringLiteral("In einer Tierarztpraxis werden Haustiere behandelt."),
                  QStringLiteral("Besitzer hat besitzerNr (PK), name und telefon."),
                  QStringLiteral("Tier hat tierNr (PK), name und art."),
                  QStringLiteral("Behandlung hat behandlungNr (PK), datum und diagnose."),
                  QStringLiteral("Medikament hat medikamentNr (PK), name und dosis."),
                  QStringLiteral("Ein Besitzer besitzt mehrere Tiere."),
                  QStringLiteral("Ein Tier erhält mehrere Behandlungen."),
                  QStringLiteral("Eine Behandlung verordnet mehrere Medikamente, ein Medikament wird in mehreren Behandlungen verordnet.")},
                 {e("e1", "Besitzer", {a("besitzerNr", true), a("name"), a("telefon")}, 60, 100),
                  e("e2", "Tier", {a("tierNr", true), a("name"), a("art")}, 420, 100),
                  e("e3", "Behandlung", {a("behandlungNr", true), a("datum"), a("diagnose")}, 420, 380),
                  e("e4", "Medikament", {a("medikamentNr", true), a("name"), a("dosis")}, 60, 380)},
                 {r("r1", "e1", "e2", one, E, "besitzt", many, W), r("r2", "e2", "e3", one, S, "erhält", many, N),
                  r("r3", "e3", "e4", many, W, "verordnet", many, E)}),
        scenario("Crowdfunding",
                 {QStringLiteral("Auf einer Crowdfunding-Plattform werden Projekte mit Spenden finanziert."),
                  QStringLiteral("Initiator hat initiatorNr (PK), name und email."),
                  QStringLiteral("Projekt hat projektNr (PK), titel und ziel."),
                  QStringLiteral("Spende hat spendeNr (PK), betrag und datum."),
                  QStringLiteral("Unterstützer hat unterstuetzerNr (PK), name und email."),
                  QStringLiteral("Ein Initiator startet mehrere Projekte."),
                  QStringLiteral("Jede Spende unterstützt genau ein Projekt."),
                  QStringLiteral("Ein Unterstützer tätigt mehrere Spenden.")},
                 {e("e1", "Initiator", {a("initiatorNr", true), a("name"), a("email")}, 60, 120),
                  e("e2", "Projekt", {a("projektNr", true), a("titel"), a("ziel")}, 420, 120),
                  e("e3", "Spende", {a("spendeNr", true), a("betrag"), a("datum")}, 420, 400),
                  e("e4", "Unterstützer", {a("unterstuetzerNr", true), a("name"), a("email")}, 60, 400)},
                 {r("r1", "e1", "e2", one, E, "startet", many, W), r("r2", "e3", "e2", many, N, "unterstützt", one, S),
                  r("r3", "e4", "e3", one, E, "tätigt", many, W)}),
        scenario("Paketstation",
                 {QStringLiteral("Eine Paketstation bewahrt Pakete in Fächern auf, bis die Empfänger sie abholen."),
                  QStringLiteral("Station hat stationNr (PK) und standort."),
                  QStringLiteral("Fach hat fachNr (PK) und groesse."),
                  QStringLiteral("Paket hat paketNr (PK), gewicht und absender."),
                  QStringLiteral("Empfänger hat empfaengerNr (PK), name und telefon."),
                  QStringLiteral("Eine Station umfasst mehrere Fächer."),
                  QStringLiteral("Jedes Paket liegt in genau einem Fach, in jedem Fach liegt höchstens ein Paket."),
                  QStringLiteral("Ein Empfänger holt mehrere Pakete.")},
                 {e("e1", "Station", {a("stationNr", true), a("standort")}, 60, 100),
                  e("e2", "Fach", {a("fachNr", true), a("groesse")}, 420, 100),
                  e("e3", "Paket", {a("paketNr", true), a("gewicht"), a("absender")}, 420, 380),
                  e("e4", "Empfänger", {a("empfaengerNr", true), a("name"), a("telefon")}, 60, 380)},
                 {r("r1", "e1", "e2", one, E, "umfasst", many, W), r("r2", "e3", "e2", one, N, "liegt_in", one, S),
                  r("r3", "e4", "e3", one, E, "holt", many, W)}),
        scenario("Lernplattform",
                 {QStringLiteral("Auf einer Lernplattform lernen Menschen in Online-Kursen."),
                  QStringLiteral("Lernender hat lernenderNr (PK), name und email."),
                  QStringLiteral("Kurs hat kursNr (PK), titel und niveau."),
                  QStringLiteral("Lektion hat lektionNr (PK), titel und dauer."),
                  QStringLiteral("Tutor hat tutorNr (PK), name und fach."),
                  QStringLiteral("Ein Lernender belegt mehrere Kurse, ein Kurs wird von mehreren Lernenden belegt."),
                  QStringLiteral("Ein Kurs umfasst mehrere Lektionen."),
                  QStringLiteral("Ein Tutor betreut mehrere Lernende, ein Lernender hat genau einen Tutor.")},
                 {e("e1", "Lernender", {a("lernenderNr", true), a("name"), a("email")}, 60, 100),
                  e("e2", "Kurs", {a("kursNr", true), a("titel"), a("niveau")}, 420, 100),
                  e("e3", "Lektion", {a("lektionNr", true), a("titel"), a("dauer")}, 420, 380),
                  e("e4", "Tutor", {a("tutorNr", true), a("name"), a("fach")}, 60, 380)},
                 {r("r1", "e1", "e2", many, E, "belegt", many, W), r("r2", "e2", "e3", one, S, "umfasst", many, N),
                  r("r3", "e4", "e1", one, N, "betreut", many, S)}),
        scenario("Mitfahrzentrale",
                 {QStringLiteral("Eine Mitfahrzentrale vermittelt freie Plätze in privaten Autos."),
                  QStringLiteral("Fahrer hat fahrerNr (PK), name und fahrzeug."),
                  QStringLiteral("Fahrt hat fahrtNr (PK), start und ziel."),
                  QStringLiteral("Mitfahrer hat mitfahrerNr (PK), name und telefon."),
                  QStringLiteral("Bewertung hat bewertungNr (PK), sterne und kommentar."),
                  QStringLiteral("Ein Fahrer bietet mehrere Fahrten an."),
                  QStringLiteral("Ein Mitfahrer bucht mehrere Fahrten, eine Fahrt wird von mehreren Mitfahrern gebucht."),
                  QStringLiteral("Ein Mitfahrer schreibt mehrere Bewertungen.")},
                 {e("e1", "Fahrer", {a("fahrerNr", true), a("name"), a("fahrzeug")}, 60, 100),
                  e("e2", "Fahrt", {a("fahrtNr", true), a("start"), a("ziel")}, 420, 100),
                  e("e3", "Mitfahrer", {a("mitfahrerNr", true), a("name"), a("telefon")}, 420, 380),
                  e("e4", "Bewertung", {a("bewertungNr", true), a("sterne"), a("kommentar")}, 60, 380)},
                 {r("r1", "e1", "e2", one, E, "bietet_an", many, W), r("r2", "e3", "e2", many, N, "bucht", many, S),
                  r("r3", "e3", "e4", one, W, "schreibt", many, E)}),
        scenario("Foodtruck",
                 {QStringLiteral("Ein Foodtruck verkauft an wechselnden Orten Gerichte."),
                  QStringLiteral("Truck hat truckNr (PK) und name."),
                  QStringLiteral("Standort hat standortNr (PK) und adresse."),
                  QStringLiteral("Zutat hat zutatNr (PK), name und allergen."),
                  QStringLiteral("Gericht hat gerichtNr (PK), name und preis."),
                  QStringLiteral("Ein Truck besucht mehrere Standorte."),
                  QStringLiteral("Ein Truck bietet mehrere Gerichte an."),
                  QStringLiteral("Ein Gericht enthält mehrere Zutaten, eine Zutat steckt in mehreren Gerichten.")},
                 {e("e1", "Truck", {a("truckNr", true), a("name")}, 60, 100),
                  e("e2", "Standort", {a("standortNr", true), a("adresse")}, 420, 100),
                  e("e3", "Zutat", {a("zutatNr", true), a("name"), a("allergen")}, 420, 380),
                  e("e4", "Gericht", {a("gerichtNr", true), a("name"), a("preis")}, 60, 380)},
                 {r("r1", "e1", "e2", one, E, "besucht", many, W), r("r2", "e1", "e4", one, S, "bietet_an", many, N),
                  r("r3", "e4", "e3", many, E, "enthält", many, W)}),
        scenario("SmartHomeZentrale",
                 {QStringLiteral("Ein Smart-Home hat Räume mit Geräten; Bewohner steuern Szenen."),
                  QStringLiteral("Raum hat raumId (PK), name und etage."),
                  QStringLiteral("Gerät hat geraetId (PK), typ und status."),
                  QStringLiteral("Bewohner hat bewId (PK), name und rolle."),
                  QStringLiteral("Szene hat szeneId (PK) und name."),
                  QStringLiteral("Ein Raum enthält mehrere Geräte."),
                  QStringLiteral("Ein Bewohner aktiviert mehrere Szenen, eine Szene wird von mehreren Bewohnern aktiviert."),
                  QStringLiteral("Eine Szene schaltet mehrere Geräte.")},
                 {e("e1", "Raum", {a("raumId", true), a("name"), a("etage")}, 60, 100),
                  e("e2", "Gerät", {a("geraetId", true), a("typ"), a("status")}, 420, 100),
                  e("e3", "Szene", {a("szeneId", true), a("name")}, 420, 380),
                  e("e4", "Bewohner", {a("bewId", true), a("name"), a("rolle")}, 60, 380)},
                 {r("r1", "e1", "e2", one, E, "enthält", many, W), r("r2", "e3", "e2", many, N, "schaltet", many, S),
                  r("r3", "e4", "e3", many, E, "aktiviert", many, W)}),
        scenario(
            "SportvereinER",
            {QStringLiteral("Ein Sportverein organisiert Mannschaften und ihre Spiele."),
             QStringLiteral("Mitglied hat mitgliedNr (PK), name und eintritt."),
             QStringLiteral("Mannschaft hat mannschaftNr (PK) und sportart."),
             QStringLiteral("Spiel hat spielNr (PK), datum und ergebnis."),
             QStringLiteral("Schiedsrichter hat schiriNr (PK), name und lizenz."),
             QStringLiteral("Ein Mitglied spielt in mehreren Mannschaften, eine Mannschaft hat mehrere Mitglieder."),
             QStringLiteral("Eine Mannschaft bestreitet mehrere Spiele."),
             QStringLiteral("Ein Schiedsrichter leitet mehrere Spiele.")},
            {e("e1", "Mitglied", {a("mitgliedNr", true), a("name"), a("eintritt")}, 60, 120),
             e("e2", "Mannschaft", {a("mannschaftNr", true), a("sportart")}, 420, 120),
             e("e3", "Spiel", {a("spielNr", true), a("datum"), a("ergebnis")}, 420, 400),
             e("e4", "Schiedsrichter", {a("schiriNr", true), a("name"), a("lizenz")}, 60, 400)},
            {r("r1", "e1", "e2", many, E, "spielt_in", many, W), r("r2", "e2", "e3", one, S, "bestreitet", many, N),
             r("r3", "e4", "e3", one, E, "leitet", many, W)}),
    };
}

// Takes one random relation off the board. Callers check first that there is at least one
// relation, and this function relies on that.
void removeOnePickedRelation(ErDiagramDocument &doc, SeededRandom &random)
{
    removeAt(doc.relations, pickSubset(indices(doc.relations.size()), 1, random));
}

// Leaves all entities in place and weakens the board in one of three ways: relations are dropped,
// relations are blurred and one more is dropped, or attributes are dropped. The attribute variant
// also serves as the fallback when a board has no relations for the other two.
void stripEasy(ErDiagramDocument &doc, SeededRandom &random)
{
    // The draw happens even when there are no relations. Results 1 and 2 need relations; if there
    // are none, both fall through to the attribute variant below.
    const auto choice = random.nextInt(3);
    if (choice == 1 && !doc.relations.isEmpty()) {
        // One or two relations go, as the draw gives 0 or 1 and one is added.
        const auto count = static_cast<int>(random.nextInt(2)) + 1;
        removeAt(doc.relations, pickSubset(indices(doc.relations.size()), count, random));
        return;
    }
    // Here the learner has to correct as well as add: one or two relations stay on the board with
    // their wording and cardinalities reset, and one of the others disappears.
    if (choice == 2 && !doc.relations.isEmpty()) {
        const auto count = static_cast<int>(random.nextInt(2)) + 1;
        // The picked indices are kept because they are needed twice: to reset these relations and
        // then to protect them from the removal that follows.
        const QList<int> chosen = pickSubset(indices(doc.relations.size()), count, random);
        for (int i : chosen) {
            // Ends, sides and id stay untouched, so the line is still drawn between the right
            // entities. For a relation that is one to many already, only the label changes; a many
            // to many relation also loses its cardinality at the from end.
            ErRelation &rel = doc.relations[i];
            rel.label = QStringLiteral("Relation");
            rel.fromCard = ErCardinality::one;
            rel.toCard = ErCardinality::many;
        }
        // Collects the relations that were not reset, so that the removal cannot hit one of the
        // blurred ones. With three relations and 0 and 2 chosen, rest holds just 1, and the board
        // ends up with two blurred relations.
        QList<int> rest;
        for (int i = 0; i < doc.relations.size(); ++i) {
            if (!chosen.contains(i))
                rest.append(i);
        }
        // With two relations and both chosen, rest is empty and nothing is removed. The removal
        // comes after the resets because it shifts the indices that chosen refers to.
        if (!rest.isEmpty())
            removeAt(doc.relations, pickSubset(rest, 1, random));
        return;
    }
    // Each pair is an entity index and an attribute index within that entity, which lets one draw
    // cover the attributes of the whole board.
    QList<std::pair<int, int>> pairs;
    for (int en = 0; en < doc.entities.size(); ++en) {
        for (int at = 0; at < doc.entities[en].attributes.size(); ++at) {
            // Primary keys are kept out of the draw, so the learner still sees what identifies
            // each entity.
            if (!doc.entities[en].attributes[at].isPrimaryKey)
                pairs.append({en, at});
        }
    }
    // When the entities hold nothing but keys, the keys become candidates after all; otherwise
    // this variant would have nothing to take away.
    if (pairs.isEmpty()) {
        for (int en = 0; en < doc.entities.size(); ++en) {
            for (int at = 0; at < doc.entities[en].attributes.size(); ++at)
                pairs.append({en, at});
        }
    }
    // Two or three attributes are picked across the board, so they may come from one entity or
    // from several.
    QList<std::pair<int, int>> chosen = pickSubset(pairs, static_cast<int>(random.nextInt(2)) + 2, random);
    // Sorting from high to low makes the removals independent of each other. If (1, 1) went before
    // (1, 2), the attribute at index 2 would have moved to 1 and the second removal would hit the
    // wrong one or run past the end.
    std::sort(chosen.begin(), chosen.end(), std::greater<>());
    for (const auto &[en, at] : chosen)
        doc.entities[en].attributes.removeAt(at);
    // Some boards lose a relation as well. The coin is tossed only if a relation exists, so an
    // empty relation list uses up one draw less from the random sequence.
    if (!doc.relations.isEmpty() && random.nextBool())
        removeOnePickedRelation(doc, random);
}

// Takes whole entities off the board together with the relations attached to them, and sometimes
// one further relation. The learner then has to find the missing entities from the story.
void stripMedium(ErDiagramDocument &doc, SeededRandom &random)
{
    const qsizetype n = doc.entities.size();
    // Removing the only entity would leave an empty board, which is what the hard level gives.
    // Boards with one entity or none are therefore weakened the easy way.
    if (n <= 1) {
        stripEasy(doc, random);
        return;
    }
    // The condition groups as (n > 3 && coin) ? 2 : 1. A board with four entities loses one or
    // two; a board with two or three loses exactly one, and no coin is tossed for it.
    const int count = n > 3 && random.nextBool() ? 2 : 1;
    // The ids are collected before the entities are removed, because the picked indices no longer
    // point to the same entities afterwards.
    QSet<QString> removed;
    QList<int> picked = pickSubset(indices(n), count, random);
    for (int i : picked)
        removed.insert(doc.entities[i].id);
    removeAt(doc.entities, picked);
    // A relation needs both of its entities, so it goes when either end is gone. In Onlineshop,
    // removing e1 takes r1 and r3 along and leaves r2; removing e3 takes only r2.
    doc.relations.removeIf(
        [&](const ErRelation &rel) { return removed.contains(rel.fromEntityId) || removed.contains(rel.toEntityId); });
    // Checked again at this point, since the step above may have emptied the list.
    if (!doc.relations.isEmpty() && random.nextBool())
        removeOnePickedRelation(doc, random);
}

// A line that only lists one entity's attributes ("Raum hat raumId (PK), name und etage.");
// a line that also tells a relationship keeps its words.
bool isAttributeListLine(const QString &line)
{
    // Both patterns are static and therefore compiled once, on the first call, instead of for each
    // story line.
    static const QRegularExpression pk = ecma(QStringLiteral("\\s*\\(\\s*pk\\s*\\)"), true);
    // Accepts a single word, "hat", an optional "die Attribute", a comma list of single words, and
    // an optional "und" with one last word. Since only one word may follow "und", a sentence that
    // goes on with a verb and an object does not match. The Unicode letter classes let names such
    // as Gerät or Empfänger count as one word.
    static const QRegularExpression list = [] {
        QRegularExpression re(QStringLiteral("^\\s*[\\p{L}\\p{N}_-]+\\s+hat\\s+(?:die\\s+Attribute\\s+)?[\\p{L}\\p{N}_]"
                                             "+(?:\\s*,\\s*[\\p{L}\\p{N}_]+)*"
                                             "(?:\\s+und\\s+[\\p{L}\\p{N}_]+)?\\s*\\.?\\s*$"),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
        return re;
    }();
    // The key marks are cut out of a copy first, because the list pattern has no place for
    // brackets: "Raum hat raumId (PK), name und etage." is tested as "Raum hat raumId, name und
    // etage.".
    return list.match(QString(line).remove(pk)).hasMatch();
}

} // namespace

namespace ErScenarios {

// Builds the catalogue on the first call and hands out the same list from then on. The reference
// stays valid until static objects are destroyed at program end, and C++ guarantees that the
// initialisation runs once even if several threads arrive together.
const QList<ErScenario> &all()
{
    static const QList<ErScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace ErScenarios

// Runs generateFrom on the built-in catalogue. Anything about how an exercise is made belongs
// there, so that other scenario lists get the same treatment.
DiagramExerciseSpec ErDiagramExerciseGenerator::generate(SeededRandom &random,
                                                         std::optional<InstructorDifficulty> difficulty,
                                                         const QSet<QString> &avoidTitles,
                                                         const std::optional<QString> &scenarioTitle)
{
    return generateFrom(ErScenarios::all(), random, difficulty, avoidTitles, scenarioTitle);
}

// Produces one complete exercise from the given scenarios: the starting board and the solution as
// JSON, the prompt, and a readable summary of the solution. Equal arguments and an equal random
// state depend on the order of the calls below, so moving or adding a draw changes what existing
// seeds produce.
DiagramExerciseSpec ErDiagramExerciseGenerator::generateFrom(const QList<ErScenario> &scenarios, SeededRandom &random,
                                                             std::optional<InstructorDifficulty> difficulty,
                                                             const QSet<QString> &avoidTitles,
                                                             const std::optional<QString> &scenarioTitle)
{
    // The first use of random. The level is settled before the scenario and feeds both the
    // stripping and the wording of the prompt.
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    // Scenarios are told apart by title, so avoidTitles and scenarioTitle have to use the titles
    // exactly as the catalogue spells them. The result is a copy, which leaves the catalogue
    // itself alone.
    const ErScenario picked = pickScenarioAvoiding(scenarios, random, avoidTitles, scenarioTitle,
                                                   [](const ErScenario &s) { return s.title(); });
    // Going through JSON gives the document the form it will have when expectedJson is read back.
    // Whatever toJson does not write is lost here already, not only after loading.
    ErDiagramDocument expected = ErDiagramDocument::fromJson(picked.document.toJson());
    // A separate copy, because the two documents drift apart from here on: start loses elements
    // and is shifted, while expected stays complete as the reference.
    ErDiagramDocument start = ErDiagramDocument::fromJson(expected.toJson());
    // Stripping runs before any layout work, so that spacing, sides and free room are worked out
    // for the elements that really remain on the board.
    strip(start, expected, level, random);
    // The solution keeps the catalogue's rows: it shows beside the board, narrower than it.
    bringRowsCloser(start);
    // Must follow bringRowsCloser, which moves entity boxes and leaves their attributes to be laid
    // out again here.
    polishLayout(start);
    polishLayout(expected);
    // Needs the laid out board, because it measures the room taken by attributes and diamonds. The
    // second argument is the size of the full solution, so the difference tells how many entities
    // the learner still has to add.
    leaveRoomForNewEntities(start, expected.entities.size());
    DiagramExerciseSpec spec;
    // Written from the full solution, not from the board, so it also names what was stripped.
    spec.solutionSummary = summary(expected);
    // The count line compares the solution with the stripped board and is empty if no entity is
    // missing.
    spec.prompt = scrubStory(picked.story, level) + attributeCountLine(expected, start);
    // Only the story names attributes and labels: the closing hint asks for the learner's own
    // names, and the count line names entities only.
    markStatedAttributes(expected, start, storyText(picked.story, level));
    spec.startJson = start.toJson();
    // The solution carries the task text along, so it has to be set before expected is written to
    // JSON below. The same goes for the stated flags set just above.
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    return spec;
}

// Gathers the distinct relation labels of the whole catalogue for a choice list. Labels are
// trimmed and compared exactly, so spellings that differ in case would both appear; underscores
// stay in place, as in "führt_durch".
QStringList ErDiagramExerciseGenerator::relationLabelChoices()
{
    // Seeding the list with "hat" guarantees this general label whatever the catalogue holds. It
    // takes part in the sorting below, so it does not stay at the front.
    QStringList out{QStringLiteral("hat")};
    for (const ErScenario &s : ErScenarios::all()) {
        for (const ErRelation &rel : s.document.relations) {
            const QString label = rel.label.trimmed();
            if (!label.isEmpty() && !out.contains(label))
                out.append(label);
        }
    }
    // Upper and lower case sort together, and labels that are equal apart from case keep their
    // catalogue order. The comparison goes by character code and not by German dictionary rules,
    // which places "fährt_an" after "fliegt".
    std::stable_sort(out.begin(), out.end(),
                     [](const QString &x, const QString &y) { return x.toLower() < y.toLower(); });
    return out;
}

// Reduces start, which arrives as a full copy of the solution, to what the learner is given at
// this level. The easy case leaves the switch and is handled at the end of the function.
void ErDiagramExerciseGenerator::strip(ErDiagramDocument &start, const ErDiagramDocument &expected,
                                       InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        // The hard board starts empty and keeps only the title. This case draws nothing from
        // random.
        start = ErDiagramDocument{expected.title, {}, {}};
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

// Records in the solution which names the learner could read, either on the starting board or in
// the story text, so that given names can be told apart from names the learner had to choose. It
// changes only the flags, and expects start in its final stripped state.
void ErDiagramExerciseGenerator::markStatedAttributes(ErDiagramDocument &solution, const ErDiagramDocument &start,
                                                      const QString &prompt)
{
    for (ErEntity &entity : solution.entities) {
        // The set is rebuilt for each entity. An attribute "name" that is on the board at Kunde
        // must not count as given for Arzt.
        QSet<QString> onBoard;
        for (const ErEntity &given : start.entities) {
            // Entities are matched by the normalised form of their name and not by id. If the
            // entity was stripped from the board, no match is found, the set stays empty and the
            // text alone decides.
            if (diagramLabelKey(given.name) == diagramLabelKey(entity.name)) {
                for (const ErAttribute &a : given.attributes)
                    onBoard.insert(diagramLabelKey(a.name));
            }
        }
        // Either source is enough. The text is searched as a whole, not sentence by sentence for
        // each entity, whereas the board test above is tied to the entity. Every attribute gets a
        // definite value here, so flags from an earlier run do not linger.
        for (ErAttribute &a : entity.attributes)
            a.nameStated = onBoard.contains(diagramLabelKey(a.name)) || diagramTextNames(prompt, a.name);
    }
    // A label such as "führt_durch" is worded when the text runs its parts together in order;
    // "führt ... durch" around other words leaves the label to the learner.
    for (ErRelation &r : solution.relations)
        r.labelStated = diagramTextNames(prompt, QString(r.label).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

// Shifts the given board so that the spots where the editor places new entities by default do not
// land on elements already there. The board moves as one block, which keeps its inner layout.
void ErDiagramExerciseGenerator::leaveRoomForNewEntities(ErDiagramDocument &start, qsizetype entitiesWanted)
{
    QList<QRectF> spots, taken;
    // One spot is listed for each entity still missing, numbered on from those present. With two
    // entities on the board and four wanted, these are the default positions for 2 and 3. If
    // nothing is missing, the list stays empty.
    for (qsizetype k = start.entities.size(); k < entitiesWanted; ++k)
        spots.append(QRectF(ErDiagramEditor::defaultPosition(int(k)), QSizeF(ErEntity::kWidth, ErEntity::kHeight)));
    // The occupied rectangle is used instead of the bare box, and moved from entity coordinates to
    // board coordinates before it is compared with the spots.
    for (const ErEntity &e : start.entities)
        taken.append(e.localOccupiedRect().translated(e.position));
    // Diamonds take up room too. The document is asked for the corner because a relation may have
    // no stored diamond position of its own.
    for (const ErRelation &r : start.relations)
        taken.append(QRectF(start.diamondTopLeft(r), QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight)));
    // A single offset for the whole board, computed from everything that is taken and all the
    // spots that are wanted. It has to be known before the first entity moves.
    const QPointF by = diagramRoomForNewElements(taken, spots);
    for (ErEntity &e : start.entities)
        e.position += by;
    // Stored diamond positions are board coordinates and must move by the same offset as the
    // entities, or the diamonds would slip off their lines. Relations without one have nothing to
    // shift.
    for (ErRelation &r : start.relations) {
        if (r.diamondPosition)
            *r.diamondPosition += by;
    }
}

// Brings a document into a drawable state: attributes are placed around their entities, missing
// relation sides are filled in, and ovals are moved clear of the lines. It runs on both the board
// and the solution, and the order of the three steps matters, since the last one depends on the
// other two.
void ErDiagramExerciseGenerator::polishLayout(ErDiagramDocument &doc)
{
    for (ErEntity &en : doc.entities)
        en.layoutAttributes();
    for (ErRelation &rel : doc.relations) {
        // The pointers reach into doc.entities. They stay valid because this loop changes
        // relations only and never adds or removes an entity.
        const ErEntity *from = doc.entityById(rel.fromEntityId);
        const ErEntity *to = doc.entityById(rel.toEntityId);
        // Relations that already have both sides keep them, and a relation with an unknown entity
        // is passed over because there is no box to measure from.
        if (!from || !to || (rel.fromSide && rel.toSide))
            continue;
        // North and south are the fallback for two entities whose centres practically coincide,
        // where no direction from one to the other can be told.
        DiagramNesw fromSide = DiagramNesw::n, toSide = DiagramNesw::s;
        // Centres at least one unit apart give a usable direction, so each end takes the side of
        // its own box that faces the other entity's centre.
        if (QLineF(from->center(), to->center()).length() >= 1) {
            fromSide = facingDiagramNesw(from->rect(), to->center());
            toSide = facingDiagramNesw(to->rect(), from->center());
        }
        // The ends are filled one by one. If only one side was set beforehand, it is kept and just
        // the other is worked out.
        if (!rel.fromSide)
            rel.fromSide = fromSide;
        if (!rel.toSide)
            rel.toSide = toSide;
    }
    // Comes last, since where a line runs depends on the sides chosen above and the ovals have
    // only just been laid out.
    clearErAttributeOvals(doc);
}

// Describes the solution in two lines, entities first and relations second.
QString ErDiagramExerciseGenerator::summary(const ErDiagramDocument &doc)
{
    QStringList names, relations;
    for (const ErEntity &en : doc.entities)
        names.append(en.name);
    // The checker words each relation, so the summary uses the same phrasing as the checker. The
    // whole document is passed along because a relation itself stores entity ids, not names.
    for (const ErRelation &rel : doc.relations)
        relations.append(ErDiagramExerciseChecker::relationDisplay(rel, doc));
    // Sorting makes the text independent of the order in which the catalogue lists its elements.
    // For Krankenhaus the first line reads "Entitäten: Arzt, Behandlung, Patient".
    std::sort(names.begin(), names.end());
    std::sort(relations.begin(), relations.end());
    return QStringLiteral("Entitäten: ") + names.join(QStringLiteral(", ")) + QStringLiteral("\nBeziehungen: ") +
           relations.join(QStringLiteral("; "));
}

// Returns the part of the story the learner gets to read at this level. The easy level keeps all
// sentences; the other levels drop those that would list entities or attributes outright and keep
// those that tell relationships. markStatedAttributes uses this same text, so dropping a sentence
// here also decides which names count as stated.
QString ErDiagramExerciseGenerator::storyText(const QString &story, InstructorDifficulty difficulty)
{
    if (difficulty == InstructorDifficulty::easy)
        return scrubDiagramParenHints(story, difficulty);
    static const QRegularExpression attributeWords = ecma(QStringLiteral("\\bhat die attribute\\b"), true);
    // Looks for "hat", one word and a bracketed PK right after it, the way the catalogue
    // introduces a key. This alone does not drop a line; isAttributeListLine has to agree, so that
    // a sentence with a relationship in it is kept.
    static const QRegularExpression keyMark = ecma(QStringLiteral("\\bhat\\s+\\w+\\s*\\(pk\\)"), true);
    QStringList kept;
    for (const QString &line : story.split(QLatin1Char('\n'))) {
        // The lowered copy serves the plain text searches only. The patterns look at the untouched
        // line, and that line is what gets kept.
        const QString lower = line.trimmed().toLower();
        // In Onlineshop at medium level, the first sentence goes for "gibt es die Entitäten", the
        // second for "hat die Attribute", and the next three as attribute lists. The sentences on
        // Bestellungen, Zahlungen and Adressen of a Kunde or Bestellung remain. The second
        // spelling covers stories written without umlauts.
        if (lower.isEmpty() || lower.contains(QStringLiteral("gibt es die entitäten")) ||
            lower.contains(QStringLiteral("gibt es die entitaeten")) || line.contains(attributeWords) ||
            (line.contains(keyMark) && isAttributeListLine(line)))
            continue;
        kept.append(line);
    }
    // If the filter would leave nothing, the whole story is used, so the learner never faces an
    // empty task. Bracket hints are scrubbed last because the key pattern above looks for the
    // bracketed PK.
    return scrubDiagramParenHints(kept.isEmpty() ? story : kept.join(QLatin1Char('\n')), difficulty);
}

// Adds the working instruction to the story text above the easy level. At the easy level the text
// is returned as it is, since the entities are all on the board.
QString ErDiagramExerciseGenerator::scrubStory(const QString &story, InstructorDifficulty difficulty)
{
    const QString text = storyText(story, difficulty);
    if (difficulty == InstructorDifficulty::easy)
        return text;
    return text + QStringLiteral("\nLeiten Sie Entitäten, Attribute und Beziehungen aus der Domäne ab – Namen frei wählen.");
}

// Tells the learner how many attributes besides the key each missing entity should get. Entities
// on the starting board are left out, so the easy level, which never removes an entity, gets an
// empty result.
QString ErDiagramExerciseGenerator::attributeCountLine(const ErDiagramDocument &solution, const ErDiagramDocument &start)
{
    // Names are compared in normalised form, as in markStatedAttributes, so both functions agree
    // on which entities count as given.
    QSet<QString> onBoard;
    for (const ErEntity &entity : start.entities)
        onBoard.insert(diagramLabelKey(entity.name));
    QStringList counts;
    for (const ErEntity &entity : solution.entities) {
        if (onBoard.contains(diagramLabelKey(entity.name)))
            continue;
        // The key is not counted, because the sentence mentions it separately for all entities.
        const auto plain = std::count_if(entity.attributes.cbegin(), entity.attributes.cend(),
                                         [](const ErAttribute &a) { return !a.isPrimaryKey; });
        // German needs three forms: none, one in the singular, and a number with the plural.
        // Zahlung in Onlineshop has zahlungNr and betrag, so it reads "Zahlung 1 weiteres
        // Attribut".
        counts.append(entity.name + (plain == 0   ? QStringLiteral(" keine weiteren Attribute")
                                     : plain == 1 ? QStringLiteral(" 1 weiteres Attribut")
                                                  : QStringLiteral(" %1 weitere Attribute").arg(plain)));
    }
    // With no missing entity there is nothing to announce. Returning here also protects takeLast
    // below, which must not be called on an empty list.
    if (counts.isEmpty())
        return {};
    // The last entry is taken out first so that the rest can be joined by commas and the last one
    // attached with "und".
    const QString last = counts.takeLast();
    // A single entry stands alone without "und". For the empty hard board of Onlineshop, the list
    // reads "Kunde 2 weitere Attribute, Bestellung 2 weitere Attribute, Zahlung 1 weiteres
    // Attribut und Adresse 2 weitere Attribute".
    const QString all = counts.isEmpty() ? last : counts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
    // The leading line break sets the sentence apart from the story, because generateFrom appends
    // the result directly to the prompt.
    return QStringLiteral("\nJede Entität erhält ein Schlüsselattribut (PK); außerdem erhält ") + all + QLatin1Char('.');
}
