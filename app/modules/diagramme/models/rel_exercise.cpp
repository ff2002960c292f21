/*
 * Builds exercises on relational models from a fixed catalogue in which a scenario pairs a German
 * story with a complete solution document. RelModelExerciseGenerator::generate settles the level,
 * picks a scenario, makes a solution and a start document from it and strips parts from the start.
 * It then gives the key lines of both documents their sides, flags the solution columns whose
 * names the learner can know, and writes prompt, documents and summary into the spec. The
 * catalogue is built once and shared read-only. All draws come from the one SeededRandom handed
 * down through the calls, so adding, dropping or reordering a draw changes the exercise a seed
 * yields.
 */
#include "modules/diagramme/models/rel_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/diagram_text_patterns.h"
#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QLineF>

#include <algorithm>
#include <functional>
#include <cmath>
#include <nlohmann/json.hpp>

using diagram_patterns::ecma;
using namespace diagram_check_support;

namespace {

// Type and key marks of a column, kept apart from its name so that the catalogue can reuse one
// constant for many columns. The defaults describe a plain INTEGER column, which is what
// c("menge") gives without a second argument.
struct ColumnSpec {
    const char *type = "INTEGER";
    bool pk = false;
    bool fk = false;
};

// Fills the column by position: name, type, primary-key mark, foreign-key mark. A change to the
// order of these members in RelColumn must be followed here. nameStated is not set at this point;
// markStatedColumns decides it for each exercise.
RelColumn c(const char *name, ColumnSpec spec = {})
{
    return {QString::fromUtf8(name), QString::fromLatin1(spec.type), spec.pk, spec.fk};
}

// The id counts only inside its own scenario, where the foreign keys refer to it; the catalogue
// starts again at "t1" in each one. x and y become the table's position on the board, from which
// polishLayout later derives the sides of the key lines.
RelTable t(const char *id, const char *name, QList<RelColumn> columns, double x, double y)
{
    return RelTable(QString::fromLatin1(id), QString::fromUtf8(name), QPointF(x, y), columns);
}

// The direction matters: "from" is the table that holds the foreign-key column and "to" the one it
// refers to. In Firma, fk("fk1", "t2", "t1", "abteilungsNr", "abteilungsNr") reads as
// Mitarbeiter.abteilungsNr → Abteilung.abteilungsNr. Swapped ends would give a solution that the
// checker compares in the wrong direction.
RelForeignKey fk(const char *id, const char *from, const char *to, const char *fromColumn, const char *toColumn)
{
    // fromSide and toSide are left alone here, so that polishLayout can choose them once it is
    // known which tables stand on the board.
    RelForeignKey out;
    out.id = QString::fromLatin1(id);
    out.fromTableId = QString::fromLatin1(from);
    out.toTableId = QString::fromLatin1(to);
    out.fromColumn = QString::fromUtf8(fromColumn);
    out.toColumn = QString::fromUtf8(toColumn);
    return out;
}

// The title goes into the document while the story stays beside it, because the story is still
// reworded by level before it becomes the prompt. Story and title are read as UTF-8: the stories
// contain umlauts, and fromLatin1 would turn each byte of such a letter into a character of its
// own.
RelScenario scenario(const char *title, const char *story, QList<RelTable> tables, QList<RelForeignKey> keys)
{
    return {QString::fromUtf8(story), RelModelDocument{QString::fromUtf8(title), tables, keys}};
}

// Shorthands for the catalogue. The two flags are the primary-key mark and then the foreign-key
// mark, in the order of ColumnSpec.
constexpr ColumnSpec pk{"INTEGER", true, false};
// Not called fk, since that name already belongs to the function above in the same namespace.
constexpr ColumnSpec fkCol{"INTEGER", false, true};
// For a column that is part of the primary key and also refers to another table. Two such columns
// in one table make it a link table for isLinkTable, and thereby the first thing stripMedium
// removes.
constexpr ColumnSpec pkFk{"INTEGER", true, true};
constexpr ColumnSpec textPk{"TEXT", true, false};
constexpr ColumnSpec textFk{"TEXT", false, true};
constexpr ColumnSpec textPkFk{"TEXT", true, true};
constexpr ColumnSpec text{"TEXT"};
constexpr ColumnSpec real{"REAL"};
constexpr ColumnSpec date{"DATE"};

// Rules for a new entry: the table ids in its keys must exist in the same scenario, since
// polishLayout passes over a key whose table it cannot find. The two columns of a key may have
// different names, as in Projektfirma, where leiterNr refers to mitarbeiterNr. The title needs to
// be unique, because generate picks and avoids scenarios by title.
QList<RelScenario> buildCatalogue()
{
    // The number of tables, from two to six here, decides through poolFor at which levels a
    // scenario is offered. Adding or removing a table can therefore move it to another level.
    return {
        scenario(
            "Firma",
            "Firma: Abteilungen beschäftigen Mitarbeiter. Jede Abteilung hat einen Namen und einen Ort. "
            "Mitarbeiter haben einen Namen und gehören zu genau einer Abteilung. Erstellen Sie die Tabellen "
            "Abteilung und Mitarbeiter, kennzeichnen Sie die Schlüssel und verbinden Sie die Tabellen.",
            {t("t1", "Abteilung", {c("abteilungsNr", pk), c("name", text), c("ort", text)}, 80, 120),
             t("t2", "Mitarbeiter", {c("mitarbeiterNr", pk), c("name", text), c("abteilungsNr", fkCol)}, 480, 120)},
            {fk("fk1", "t2", "t1", "abteilungsNr", "abteilungsNr")}),
        scenario("Bibliothek",
                 "Bibliothek: Leser leihen Bücher aus; ein Buch kann von vielen Lesern ausgeliehen werden (n:m). "
                 "Zu jeder Ausleihe wird das Datum gespeichert. Erstellen Sie Tabellen für Leser, Buch und Ausleihe. "
                 "Schlüssel setzen und verbinden.",
                 {t("t1", "Leser", {c("leserNr", pk), c("name", text), c("adresse", text)}, 40, 100),
                  t("t2", "Buch", {c("buchNr", pk), c("titel", text), c("autor", text)}, 420, 100),
                  t("t3", "Ausleihe", {c("leserNr", pkFk), c("buchNr", pkFk), c("ausleihdatum", date)}, 220, 300)},
                 {fk("fk1", "t3", "t1", "leserNr", "leserNr"), fk("fk2", "t3", "t2", "buchNr", "buchNr")}),
        scenario("Onlineshop",
                 "Onlineshop: Kunden geben Bestellungen auf. Eine Bestellung enthält mehrere Artikel mit "
                 "Mengenangabe; derselbe Artikel kann in vielen Bestellungen vorkommen. Erstellen Sie Tabellen für Kunde, "
                 "Bestellung, Artikel und Bestellposition. Schlüssel setzen und verbinden.",
                 {t("t1", "Kunde", {c("kundenNr", pk), c("name", text), c("ort", text)}, 40, 40),
                  t("t2", "Bestellung", {c("bestellNr", pk), c("datum", date), c("kundenNr", fkCol)}, 40, 260),
                  t("t3", "Artikel", {c("artikelNr", pk), c("bezeichnung", text), c("preis", real)}, 420, 40),
                  t("t4", "Bestellposition", {c("bestellNr", pkFk), c("artikelNr", pkFk), c("menge")}, 420, 280)},
                 {fk("fk1", "t2", "t1", "kundenNr", "kundenNr"), fk("fk2", "t4", "t2", "bestellNr", "bestellNr"),
                  fk("fk3", "t4", "t3", "artikelNr", "artikelNr")}),
        scenario("Schule",
                 "Schulverwaltung: Schüler gehören zu einer Klasse, die ein Lehrer leitet. Schüler belegen Kurse "
                 "(n:m) und erhalten dort eine Note. Erstellen Sie Tabellen für Schüler, Klasse, Lehrer, Kurs und "
                 "Belegung. Schlüssel setzen und verbinden.",
                 {t("t1", "Schueler",
                    {c("schuelerNr", pk), c("name", text), c("geburtsdatum", date), c("klasseNr", fkCol)}, 40, 40),
                  t("t2", "Klasse", {c("klasseNr", pk), c("bezeichnung", text), c("lehrerNr", fkCol)}, 420, 40),
                  t("t3", "Lehrer", {c("lehrerNr", pk), c("name", text), c("fach", text)}, 420, 240),
                  t("t4", "Kurs", {c("kursNr", pk), c("titel", text), c("raum", text)}, 40, 240),
                  t("t5", "Belegung", {c("schuelerNr", pkFk), c("kursNr", pkFk), c("note", real)}, 230, 420)},
                 {fk("fk1", "t1", "t2", "klasseNr", "klasseNr"), fk("fk2", "t2", "t3", "lehrerNr", "lehrerNr"),
                  fk("fk3", "t5", "t1", "schuelerNr", "schuelerNr"), fk("fk4", "t5", "t4", "kursNr", "kursNr")}),
        scenario(
            "Autovermietung",
            "Autovermietung: Kunden schließen Mietverträge für Fahrzeuge ab. Jedes Fahrzeug gehört zu einer "
            "Filiale und wird regelmäßig gewartet. Erstellen Sie Tabellen für Kunde, Mietvertrag, Fahrzeug, "
            "Filiale und Wartung. Schlüssel setzen und verbinden.",
            {t("t1", "Kunde", {c("kundenNr", pk), c("name", text), c("adresse", text), c("fuehrerschein", text)}, 40,
               40),
             t("t2", "Mietvertrag",
               {c("vertragNr", pk), c("beginn", date), c("ende", date), c("kundenNr", fkCol), c("fahrzeugNr", fkCol)},
               420, 40),
             t("t3", "Fahrzeug", {c("fahrzeugNr", pk), c("modell", text), c("kennzeichen", text), c("filialNr", fkCol)},
               420, 240),
             t("t4", "Filiale", {c("filialNr", pk), c("ort", text), c("telefon", text)}, 40, 240),
             t("t5", "Wartung", {c("wartungNr", pk), c("fahrzeugNr", fkCol)}, 230, 420)},
            {fk("fk1", "t2", "t1", "kundenNr", "kundenNr"), fk("fk2", "t2", "t3", "fahrzeugNr", "fahrzeugNr"),
             fk("fk3", "t3", "t4", "filialNr", "filialNr"), fk("fk4", "t5", "t3", "fahrzeugNr", "fahrzeugNr")}),
        scenario(
            "Krankenhaus",
            "Krankenhaus: Patienten liegen in Zimmern und werden von Ärzten behandelt. Zu jeder Behandlung "
            "werden die gegebenen Medikamente mit Dosis festgehalten. Erstellen Sie Tabellen für Patient, Arzt, "
            "Behandlung, Zimmer und Medikamentengabe. Schlüssel setzen und verbinden.",
            {t("t1", "Patient", {c("patientNr", pk), c("name", text), c("geburtsdatum", date), c("zimmerNr", fkCol)},
               40, 40),
             t("t2", "Arzt", {c("arztNr", pk), c("name", text), c("fachgebiet", text)}, 420, 40),
             t("t3", "Behandlung",
               {c("behandlNr", pk), c("datum", date), c("diagnose", text), c("patientNr", fkCol), c("arztNr", fkCol)},
               420, 240),
             t("t4", "Zimmer", {c("zimmerNr", pk), c("station", text)}, 40, 240),
             t("t5", "Medikamentengabe", {c("behandlNr", pkFk), c("medikament", textPk), c("dosis", text)}, 230, 420)},
            {fk("fk1", "t1", "t4", "zimmerNr", "zimmerNr"), fk("fk2", "t3", "t1", "patientNr", "patientNr"),
             fk("fk3", "t3", "t2", "arztNr", "arztNr"), fk("fk4", "t5", "t3", "behandlNr", "behandlNr")}),
        scenario(
            "Projektfirma",
            "Projektfirma: Mitarbeiter gehören zu einer Abteilung und arbeiten mit Stunden an Projekten "
            "(n:m). Jedes Projekt hat einen Kunden und einen Mitarbeiter als Leiter. Erstellen Sie Tabellen für "
            "Abteilung, Mitarbeiter, Projekt, Kunde und Mitarbeit. Schlüssel setzen und verbinden.",
            {t("t1", "Abteilung", {c("abteilungsNr", pk), c("name", text)}, 40, 40),
             t("t2", "Mitarbeiter",
               {c("mitarbeiterNr", pk), c("name", text), c("gehalt", real), c("abteilungsNr", fkCol)}, 420, 40),
             t("t3", "Projekt",
               {c("projektNr", pk), c("titel", text), c("budget", real), c("leiterNr", fkCol), c("kundenNr", fkCol)},
               420, 240),
             t("t4", "Kunde", {c("kundenNr", pk), c("name", text)}, 40, 240),
             t("t5", "Mitarbeit", {c("mitarbeiterNr", pkFk), c("projektNr", pkFk), c("stunden")}, 230, 420)},
            {fk("fk1", "t2", "t1", "abteilungsNr", "abteilungsNr"), fk("fk2", "t3", "t4", "kundenNr", "kundenNr"),
             fk("fk3", "t3", "t2", "leiterNr", "mitarbeiterNr"),
             fk("fk4", "t5", "t2", "mitarbeiterNr", "mitarbeiterNr"), fk("fk5", "t5", "t3", "projektNr", "projektNr")}),
        scenario("Fitness",
                 "Fitnessstudio: Mitglieder haben einen Tarif und nehmen an Kursen teil (n:m). Ein Kurs findet in "
                 "einem Raum statt und wird von einem Trainer geleitet. Erstellen Sie Tabellen für Mitglied, Tarif, "
                 "Kurs, Trainer, Raum und Teilnahme. Schlüssel setzen und verbinden.",
                 {t("t1", "Mitglied",
                    {c("mitgliedNr", pk), c("name", text), c("geburtsdatum", date), c("tarifNr", fkCol)}, 40, 40),
                  t("t2", "Tarif", {c("tarifNr", pk), c("bezeichnung", text), c("preis", real)}, 520, 40),
                  t("t3", "Kurs",
                    {c("kursNr", pk), c("titel", text), c("uhrzeit", text), c("trainerNr", fkCol), c("raumNr", fkCol)},
                    520, 240),
                  t("t4", "Trainer", {c("trainerNr", pk), c("name", text)}, 40, 240),
                  t("t5", "Raum", {c("raumNr", pk), c("groesse", text)}, 40, 420),
                  t("t6", "Teilnahme", {c("mitgliedNr", pkFk), c("kursNr", pkFk), c("datum", date)}, 460, 420)},
                 {fk("fk1", "t1", "t2", "tarifNr", "tarifNr"), fk("fk2", "t3", "t4", "trainerNr", "trainerNr"),
                  fk("fk3", "t3", "t5", "raumNr", "raumNr"), fk("fk4", "t6", "t1", "mitgliedNr", "mitgliedNr"),
                  fk("fk5", "t6", "t3", "kursNr", "kursNr")}),
        scenario("Cafeteria",
                 "Cafeteria: Gäste bestellen Gerichte. Ein Gericht hat einen Namen und einen Preis. Jede Bestellung "
                 "hat ein Datum und betrifft genau ein Gericht. Erstellen Sie die Tabellen Gericht und Bestellung. "
                 "Schlüssel setzen und verbinden.",
                 {t("t1", "Gericht", {c("gerichtNr", pk), c("name", text), c("preis", real)}, 80, 120),
                  t("t2", "Bestellung", {c("bestellNr", pk), c("datum", date), c("gerichtNr", fkCol)}, 440, 120)},
                 {fk("fk1", "t2", "t1", "gerichtNr", "gerichtNr")}),
        scenario("Streaming",
                 "Streaming: Nutzer sehen Filme; ein Film wird von vielen Nutzern gesehen (n:m). Zu jeder Wiedergabe "
                 "wird das Datum gespeichert. Erstellen Sie Tabellen für Nutzer, Film und Wiedergabe. Schlüssel setzen "
                 "und verbinden.",
                 {t("t1", "Nutzer", {c("nutzerNr", pk), c("name", text), c("email", text)}, 40, 100),
                  t("t2", "Film", {c("filmNr", pk), c("titel", text), c("jahr")}, 420, 100),
                  t("t3", "Wiedergabe", {c("nutzerNr", pkFk), c("filmNr", pkFk), c("gesehenAm", date)}, 220, 300)},
                 {fk("fk1", "t3", "t1", "nutzerNr", "nutzerNr"), fk("fk2", "t3", "t2", "filmNr", "filmNr")}),
        scenario(
            "Hotel",
            "Hotel: Gäste buchen Zimmer für einen Zeitraum (von/bis). Jedes Zimmer gehört zu genau einem "
            "Hotel. Erstellen Sie Tabellen für Gast, Buchung, Zimmer und Hotel. Schlüssel setzen und verbinden.",
            {t("t1", "Gast", {c("gastNr", pk), c("name", text), c("email", text)}, 40, 40),
             t("t2", "Buchung",
               {c("buchungNr", pk), c("anreise", date), c("abreise", date), c("gastNr", fkCol), c("zimmerNr", fkCol)},
               420, 40),
             t("t3", "Zimmer", {c("zimmerNr", pk), c("kategorie", text), c("preis", real), c("hotelNr", fkCol)}, 420,
               240),
             t("t4", "Hotel", {c("hotelNr", pk), c("name", text)}, 40, 240)},
            {fk("fk1", "t2", "t1", "gastNr", "gastNr"), fk("fk2", "t2", "t3", "zimmerNr", "zimmerNr"),
             fk("fk3", "t3", "t4", "hotelNr", "hotelNr")}),
        scenario("Flughafen",
                 "Flughafen: Airlines führen Flüge ab einem Flughafen durch; Passagiere buchen Flüge (n:m) mit "
                 "einem Sitzplatz. Erstellen Sie Tabellen für Airline, Flug, Passagier, Flughafen und Buchung. "
                 "Schlüssel setzen und verbinden.",
                 {t("t1", "Airline", {c("code", textPk), c("name", text)}, 40, 40),
                  t("t2", "Flug", {c("flugNr", textPk), c("ziel", text), c("code", textFk), c("flughafenNr", fkCol)},
                    420, 40),
                  t("t3", "Passagier", {c("passagierNr", pk), c("name", text)}, 420, 240),
                  t("t4", "Flughafen", {c("flughafenNr", pk), c("stadt", text), c("name", text)}, 40, 240),
                  t("t5", "Buchung", {c("flugNr", textPkFk), c("passagierNr", pkFk), c("sitzplatz", text)}, 230, 420)},
                 {fk("fk1", "t2", "t1", "code", "code"), fk("fk2", "t2", "t4", "flughafenNr", "flughafenNr"),
                  fk("fk3", "t5", "t2", "flugNr", "flugNr"), fk("fk4", "t5", "t3", "passagierNr", "passagierNr")}),
        scenario("Apotheke",
                 "Apotheke: Kunden lösen Rezepte ein, die ein Arzt für ein Medikament ausgestellt hat. Jedes "
                 "Medikament stammt von einem Hersteller. Erstellen Sie Tabellen für Kunde, Rezept, Arzt, Medikament "
                 "und Hersteller. Schlüssel setzen und verbinden.",
                 {t("t1", "Kunde", {c("kundenNr", pk), c("name", text), c("krankenkasse", text)}, 40, 40),
                  t("t2", "Rezept",
                    {c("rezeptNr", pk), c("datum", date), c("kundenNr", fkCol), c("arztNr", fkCol),
                     c("medikamentNr", fkCol)},
                    420, 40),
                  t("t3", "Arzt", {c("arztNr", pk), c("name", text)}, 420, 240),
                  t("t4", "Medikament",
                    {c("medikamentNr", pk), c("name", text), c("preis", real), c("herstellerNr", fkCol)}, 40, 240),
                  t("t5", "Hersteller", {c("herstellerNr", pk), c("name", text)}, 230, 420)},
                 {fk("fk1", "t2", "t1", "kundenNr", "kundenNr"), fk("fk2", "t2", "t3", "arztNr", "arztNr"),
                  fk("fk3", "t2", "t4", "medikamentNr", "medikamentNr"),
                  fk("fk4", "t4", "t5", "herstellerNr", "herstellerNr")}),
        scenario("Versicherung",
                 "Versicherung: Kunden schließen Verträge ab, zu einem Vertrag werden Schäden gemeldet. Jeder "
                 "Vertrag gehört zu genau einem Kunden, jeder Schaden zu genau einem Vertrag. Erstellen Sie Tabellen für "
                 "Kunde, Vertrag und Schaden. Schlüssel setzen und verbinden.",
                 {t("t1", "Kunde", {c("kundenNr", pk), c("name", text), c("adresse", text), c("geburtsdatum", date)},
                    40, 100),
                  t("t2", "Vertrag", {c("vertragNr", pk), c("tarif", text), c("beitrag", real), c("kundenNr", fkCol)},
                    420, 100),
                  t("t3", "Schaden", {c("schadenNr", pk), c("datum", date), c("vertragNr", fkCol)}, 220, 300)},
                 {fk("fk1", "t2", "t1", "kundenNr", "kundenNr"), fk("fk2", "t3", "t2", "vertragNr", "vertragNr")}),
        scenario("Fahrschule",
                 "Fahrschule: Fahrschüler nehmen Fahrstunden bei Fahrlehrern. Jede Fahrstunde hat ein Datum und "
                 "gehört zu genau einem Schüler und genau einem Fahrlehrer. Erstellen Sie Tabellen für Schüler, "
                 "Fahrlehrer und Fahrstunde. Schlüssel setzen und verbinden.",
                 {t("t1", "Schueler", {c("schuelerNr", pk), c("name", text), c("telefon", text)}, 40, 100),
                  t("t2", "Fahrlehrer", {c("fahrlehrerNr", pk), c("name", text), c("lizenz", text)}, 420, 100),
                  t("t3", "Fahrstunde",
                    {c("stundeNr", pk), c("datum", date), c("schuelerNr", fkCol), c("fahrlehrerNr", fkCol)}, 220, 300)},
                 {fk("fk1", "t3", "t1", "schuelerNr", "schuelerNr"), fk("fk2", "t3", "t2", "fahrlehrerNr", "fahrlehrerNr")}),
        scenario("Theater",
                 "Theater: Ein Stück wird in mehreren Vorstellungen gezeigt. Besucher kaufen Karten für eine "
                 "Vorstellung. Erstellen Sie Tabellen für Stück, Vorstellung, Karte und Besucher. Schlüssel setzen "
                 "und verbinden.",
                 {t("t1", "Stueck", {c("stueckNr", pk), c("titel", text), c("autor", text)}, 40, 40),
                  t("t2", "Vorstellung", {c("vorstellungNr", pk), c("datum", date), c("stueckNr", fkCol)}, 420, 40),
                  t("t3", "Karte",
                    {c("kartenNr", pk), c("platz", text), c("preis", real), c("vorstellungNr", fkCol),
                     c("besucherNr", fkCol)},
                    420, 240),
                  t("t4", "Besucher", {c("besucherNr", pk), c("name", text)}, 40, 240)},
                 {fk("fk1", "t2", "t1", "stueckNr", "stueckNr"),
                  fk("fk2", "t3", "t2", "vorstellungNr", "vorstellungNr"),
                  fk("fk3", "t3", "t4", "besucherNr", "besucherNr")}),
        scenario("Lager",
                 "Lager: Lieferanten liefern Artikel, die an Lagerplätzen in einer bestimmten Menge vorrätig "
                 "sind. Erstellen Sie Tabellen für Lieferant, Artikel, Bestand und Lagerplatz. Schlüssel setzen und "
                 "verbinden.",
                 {t("t1", "Lieferant", {c("lieferantNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Artikel", {c("artikelNr", pk), c("bezeichnung", text), c("lieferantNr", fkCol)}, 420, 40),
                  t("t3", "Bestand", {c("bestandNr", pk), c("menge"), c("artikelNr", fkCol), c("lagerplatzNr", fkCol)},
                    420, 240),
                  t("t4", "Lagerplatz", {c("lagerplatzNr", pk), c("regal", text)}, 40, 240)},
                 {fk("fk1", "t2", "t1", "lieferantNr", "lieferantNr"), fk("fk2", "t3", "t2", "artikelNr", "artikelNr"),
                  fk("fk3", "t3", "t4", "lagerplatzNr", "lagerplatzNr")}),
        scenario(
            "Event",
            "Event: Veranstalter planen Events an einem Ort, Gäste melden sich für ein Event an. Erstellen Sie "
            "Tabellen für Veranstalter, Event, Ort und Anmeldung. Schlüssel setzen und verbinden.",
            {t("t1", "Veranstalter", {c("veranstalterNr", pk), c("name", text), c("telefon", text)}, 40, 40),
             t("t2", "Event",
               {c("eventNr", pk), c("titel", text), c("datum", date), c("veranstalterNr", fkCol), c("ortNr", fkCol)},
               480, 40),
             t("t3", "Ort", {c("ortNr", pk), c("name", text)}, 480, 240),
             t("t4", "Anmeldung", {c("anmeldungNr", pk), c("eventNr", fkCol)}, 40, 240)},
            {fk("fk1", "t2", "t1", "veranstalterNr", "veranstalterNr"), fk("fk2", "t2", "t3", "ortNr", "ortNr"),
             fk("fk3", "t4", "t2", "eventNr", "eventNr")}),
        scenario("Nachrichtenportal",
                 "Nachrichtenportal: Autoren schreiben Artikel, die in Rubriken erscheinen; Leser kommentieren "
                 "Artikel. Erstellen Sie Tabellen für Autor, Artikel, Rubrik und Kommentar. Schlüssel setzen und "
                 "verbinden.",
                 {t("t1", "Autor", {c("autorNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Artikel",
                    {c("artikelNr", pk), c("titel", text), c("datum", date), c("autorNr", fkCol), c("rubrikNr", fkCol)},
                    420, 40),
                  t("t3", "Rubrik", {c("rubrikNr", pk), c("name", text)}, 420, 240),
                  t("t4", "Kommentar", {c("kommentarNr", pk), c("artikelNr", fkCol)}, 40, 240)},
                 {fk("fk1", "t2", "t1", "autorNr", "autorNr"), fk("fk2", "t2", "t3", "rubrikNr", "rubrikNr"),
                  fk("fk3", "t4", "t2", "artikelNr", "artikelNr")}),
        scenario("Fahrradwerkstatt",
                 "Fahrradwerkstatt: Kunden bringen ihre Fahrräder zur Reparatur. Ein Mechaniker bearbeitet den "
                 "Auftrag und verbaut Ersatzteile. Erstellen Sie Tabellen für Kunde, Fahrrad, Auftrag, Mechaniker und "
                 "Ersatzteil. Schlüssel setzen und verbinden.",
                 {t("t1", "Kunde", {c("kundenNr", pk), c("name", text), c("telefon", text)}, 40, 40),
                  t("t2", "Fahrrad", {c("rahmenNr", pk), c("marke", text), c("kundenNr", fkCol)}, 420, 40),
                  t("t3", "Auftrag",
                    {c("auftragNr", pk), c("datum", date), c("rahmenNr", fkCol), c("mechanikerNr", fkCol)}, 420, 240),
                  t("t4", "Mechaniker", {c("mechanikerNr", pk), c("name", text)}, 40, 240),
                  t("t5", "Ersatzteil", {c("teilNr", pk), c("bezeichnung", text), c("auftragNr", fkCol)}, 230, 420)},
                 {fk("fk1", "t2", "t1", "kundenNr", "kundenNr"), fk("fk2", "t3", "t2", "rahmenNr", "rahmenNr"),
                  fk("fk3", "t3", "t4", "mechanikerNr", "mechanikerNr"),
                  fk("fk4", "t5", "t3", "auftragNr", "auftragNr")}),
        scenario(
            "Buergeramt",
            "Buergeramt: Bürger stellen Anträge, die ein Sachbearbeiter eines Amtes bearbeitet. Erstellen Sie "
            "Tabellen für Bürger, Antrag, Sachbearbeiter und Amt. Schlüssel setzen und verbinden.",
            {t("t1", "Buerger", {c("buergerNr", pk), c("name", text)}, 40, 40),
             t("t2", "Antrag", {c("antragNr", pk), c("art", text), c("buergerNr", fkCol), c("sbNr", fkCol)}, 420, 40),
             t("t3", "Sachbearbeiter", {c("sbNr", pk), c("name", text), c("amtNr", fkCol)}, 420, 240),
             t("t4", "Amt", {c("amtNr", pk), c("bezeichnung", text)}, 40, 240)},
            {fk("fk1", "t2", "t1", "buergerNr", "buergerNr"), fk("fk2", "t2", "t3", "sbNr", "sbNr"),
             fk("fk3", "t3", "t4", "amtNr", "amtNr")}),
        scenario(
            "Tierarztpraxis",
            "Tierarztpraxis: Besitzer bringen ihre Tiere zur Behandlung. Bei einer Behandlung werden "
            "Medikamente verordnet (n:m), jeweils mit einer Dosis. Erstellen Sie Tabellen für Besitzer, Tier, "
            "Behandlung, Medikament und Verordnung. Schlüssel setzen und verbinden.",
            {t("t1", "Besitzer", {c("besitzerNr", pk), c("name", text)}, 40, 40),
             t("t2", "Tier", {c("tierNr", pk), c("name", text), c("besitzerNr", fkCol)}, 420, 40),
             t("t3", "Behandlung", {c("behandlungNr", pk), c("datum", date), c("tierNr", fkCol)}, 420, 240),
             t("t4", "Medikament", {c("medikamentNr", pk), c("name", text)}, 40, 240),
             t("t5", "Verordnung", {c("behandlungNr", pkFk), c("medikamentNr", pkFk), c("dosis", text)}, 230, 420)},
            {fk("fk1", "t2", "t1", "besitzerNr", "besitzerNr"), fk("fk2", "t3", "t2", "tierNr", "tierNr"),
             fk("fk3", "t5", "t3", "behandlungNr", "behandlungNr"),
             fk("fk4", "t5", "t4", "medikamentNr", "medikamentNr")}),
        scenario(
            "Crowdfunding",
            "Crowdfunding: Initiatoren starten Projekte, Unterstützer spenden Beträge für ein Projekt. "
            "Erstellen Sie Tabellen für Initiator, Projekt, Spende und Unterstützer. Schlüssel setzen und "
            "verbinden.",
            {t("t1", "Initiator", {c("initiatorNr", pk), c("name", text)}, 40, 40),
             t("t2", "Projekt", {c("projektNr", pk), c("titel", text), c("initiatorNr", fkCol)}, 480, 40),
             t("t3", "Spende",
               {c("spendeNr", pk), c("betrag", real), c("projektNr", fkCol), c("unterstuetzerNr", fkCol)}, 480, 240),
             t("t4", "Unterstuetzer", {c("unterstuetzerNr", pk), c("name", text)}, 40, 240)},
            {fk("fk1", "t2", "t1", "initiatorNr", "initiatorNr"), fk("fk2", "t3", "t2", "projektNr", "projektNr"),
             fk("fk3", "t3", "t4", "unterstuetzerNr", "unterstuetzerNr")}),
        scenario("Paketstation",
                 "Paketstation: Eine Station hat Fächer, in jedem Fach liegt ein Paket für einen Empfänger. "
                 "Erstellen Sie Tabellen für Station, Fach, Paket und Empfänger. Schlüssel setzen und verbinden.",
                 {t("t1", "Station", {c("stationNr", pk), c("standort", text)}, 40, 40),
                  t("t2", "Fach", {c("fachNr", pk), c("groesse", text), c("stationNr", fkCol)}, 480, 40),
                  t("t3", "Paket", {c("paketNr", pk), c("gewicht", real), c("fachNr", fkCol), c("empfaengerNr", fkCol)},
                    480, 240),
                  t("t4", "Empfaenger", {c("empfaengerNr", pk), c("name", text)}, 40, 240)},
                 {fk("fk1", "t2", "t1", "stationNr", "stationNr"), fk("fk2", "t3", "t2", "fachNr", "fachNr"),
                  fk("fk3", "t3", "t4", "empfaengerNr", "empfaengerNr")}),
        scenario("Lernplattform",
                 "Lernplattform: Lernende absolvieren Kurse (n:m) und erhalten dafür eine Note. Ein Kurs besteht "
                 "aus Lektionen und wird von einem Tutor betreut. Erstellen Sie Tabellen für Lernender, Kurs, Tutor, "
                 "Lektion und Absolvierung. Schlüssel setzen und verbinden.",
                 {t("t1", "Lernender", {c("lernenderNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Kurs", {c("kursNr", pk), c("titel", text), c("tutorNr", fkCol)}, 420, 40),
                  t("t3", "Tutor", {c("tutorNr", pk), c("name", text)}, 420, 240),
                  t("t4", "Lektion", {c("lektionNr", pk), c("titel", text), c("kursNr", fkCol)}, 40, 240),
                  t("t5", "Absolvierung", {c("lernenderNr", pkFk), c("kursNr", pkFk), c("note", real)}, 230, 420)},
                 {fk("fk1", "t2", "t3", "tutorNr", "tutorNr"), fk("fk2", "t4", "t2", "kursNr", "kursNr"),
                  fk("fk3", "t5", "t1", "lernenderNr", "lernenderNr"), fk("fk4", "t5", "t2", "kursNr", "kursNr")}),
        scenario("Mitfahrzentrale",
                 "Mitfahrzentrale: Fahrer bieten Fahrten mit ihrem Auto an, Mitfahrer buchen Plätze in Fahrten "
                 "(n:m). Erstellen Sie Tabellen für Fahrer, Fahrt, Mitfahrer, Auto und Buchung. Schlüssel setzen und "
                 "verbinden.",
                 {t("t1", "Fahrer", {c("fahrerNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Fahrt", {c("fahrtNr", pk), c("ziel", text), c("fahrerNr", fkCol)}, 420, 40),
                  t("t3", "Mitfahrer", {c("mitfahrerNr", pk), c("name", text)}, 420, 240),
                  t("t4", "Auto", {c("autoNr", pk), c("modell", text), c("fahrerNr", fkCol)}, 40, 240),
                  t("t5", "Buchung", {c("fahrtNr", pkFk), c("mitfahrerNr", pkFk), c("plaetze")}, 230, 420)},
                 {fk("fk1", "t2", "t1", "fahrerNr", "fahrerNr"), fk("fk2", "t4", "t1", "fahrerNr", "fahrerNr"),
                  fk("fk3", "t5", "t2", "fahrtNr", "fahrtNr"), fk("fk4", "t5", "t3", "mitfahrerNr", "mitfahrerNr")}),
        scenario("Foodtruck",
                 "Foodtruck: Ein Truck steht an wechselnden Standorten und nimmt Bestellungen an; eine Bestellung "
                 "enthält mehrere Gerichte mit Menge. Erstellen Sie Tabellen für Truck, Standort, Gericht, Bestellung "
                 "und Bestellposition. Schlüssel setzen und verbinden.",
                 {t("t1", "Truck", {c("truckNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Standort", {c("standortNr", pk), c("adresse", text), c("truckNr", fkCol)}, 420, 40),
                  t("t3", "Gericht", {c("gerichtNr", pk), c("name", text), c("preis", real)}, 420, 240),
                  t("t4", "Bestellung", {c("bestellNr", pk), c("zeit", text), c("truckNr", fkCol)}, 40, 240),
                  t("t5", "Bestellposition", {c("bestellNr", pkFk), c("gerichtNr", pkFk), c("menge")}, 230, 420)},
                 {fk("fk1", "t2", "t1", "truckNr", "truckNr"), fk("fk2", "t4", "t1", "truckNr", "truckNr"),
                  fk("fk3", "t5", "t4", "bestellNr", "bestellNr"), fk("fk4", "t5", "t3", "gerichtNr", "gerichtNr")}),
        scenario("SmartHomeZentrale",
                 "SmartHome: In einem Haus liegen Räume mit Geräten; Szenen schalten mehrere Geräte (n:m). "
                 "Bewohner gehören zu einem Haus und werden je Haus durchnummeriert, Haus und Nummer bilden "
                 "zusammen ihren Schlüssel. Erstellen Sie Tabellen für Haus, Raum, Gerät, Szene, SzeneGeraet und "
                 "Bewohner. Schlüssel setzen und verbinden.",
                 {t("t1", "Haus", {c("hausNr", pk), c("adresse", text)}, 40, 20),
                  t("t2", "Raum", {c("raumNr", pk), c("name", text), c("hausNr", fkCol)}, 420, 20),
                  t("t3", "Geraet", {c("geraetNr", pk), c("raumNr", fkCol)}, 420, 200),
                  t("t4", "Szene", {c("szeneNr", pk), c("name", text)}, 800, 400),
                  t("t5", "SzeneGeraet", {c("szeneNr", pkFk), c("geraetNr", pkFk)}, 420, 400),
                  t("t6", "Bewohner", {c("hausNr", pkFk), c("bewohnerNr", pk)}, 40, 200)},
                 {fk("fk1", "t2", "t1", "hausNr", "hausNr"), fk("fk2", "t3", "t2", "raumNr", "raumNr"),
                  fk("fk3", "t5", "t4", "szeneNr", "szeneNr"), fk("fk4", "t5", "t3", "geraetNr", "geraetNr"),
                  fk("fk5", "t6", "t1", "hausNr", "hausNr")}),
        scenario("SportvereinDB",
                 "Sportverein: Mannschaften bestreiten Spiele und haben Trainer; Mitglieder nehmen an Spielen "
                 "teil (n:m). Erstellen Sie Tabellen für Mitglied, Mannschaft, Spiel, Trainer und Teilnahme. Schlüssel "
                 "setzen und verbinden.",
                 {t("t1", "Mitglied", {c("mitgliedNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Mannschaft", {c("mannschaftNr", pk), c("name", text)}, 420, 40),
                  t("t3", "Spiel", {c("spielNr", pk), c("datum", date), c("mannschaftNr", fkCol)}, 420, 240),
                  t("t4", "Trainer", {c("trainerNr", pk), c("mannschaftNr", fkCol)}, 40, 240),
                  t("t5", "Teilnahme", {c("mitgliedNr", pkFk), c("spielNr", pkFk), c("tore")}, 230, 420)},
                 {fk("fk1", "t3", "t2", "mannschaftNr", "mannschaftNr"),
                  fk("fk2", "t4", "t2", "mannschaftNr", "mannschaftNr"),
                  fk("fk3", "t5", "t1", "mitgliedNr", "mitgliedNr"), fk("fk4", "t5", "t3", "spielNr", "spielNr")}),
        scenario("Buchhandlung",
                 "Buchhandlung: Kunden bestellen Bücher; eine Bestellung umfasst mehrere Bücher mit Anzahl, jedes "
                 "Buch stammt von einem Verlag. Erstellen Sie Tabellen für Kunde, Bestellung, Buch, Verlag und "
                 "Position. Schlüssel setzen und verbinden.",
                 {t("t1", "Kunde", {c("kundenNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Bestellung", {c("bestellNr", pk), c("datum", date), c("kundenNr", fkCol)}, 420, 40),
                  t("t3", "Buch", {c("buchNr", pk), c("titel", text), c("verlagNr", fkCol)}, 420, 240),
                  t("t4", "Verlag", {c("verlagNr", pk), c("name", text)}, 40, 240),
                  t("t5", "Position", {c("bestellNr", pkFk), c("buchNr", pkFk), c("anzahl")}, 230, 420)},
                 {fk("fk1", "t2", "t1", "kundenNr", "kundenNr"), fk("fk2", "t3", "t4", "verlagNr", "verlagNr"),
                  fk("fk3", "t5", "t2", "bestellNr", "bestellNr"), fk("fk4", "t5", "t3", "buchNr", "buchNr")}),
        scenario("Wetterstation",
                 "Wetterstation: Stationen tragen Sensoren, die Messwerte liefern; Techniker warten die Sensoren. "
                 "Erstellen Sie Tabellen für Station, Sensor, Messwert und Techniker. Schlüssel setzen und verbinden.",
                 {t("t1", "Station", {c("stationNr", pk), c("name", text)}, 40, 40),
                  t("t2", "Sensor", {c("sensorNr", pk), c("typ", text), c("stationNr", fkCol), c("technikerNr", fkCol)},
                    420, 40),
                  t("t3", "Messwert",
                    {c("messwertNr", pk), c("wert", real), c("zeitpunkt", date), c("sensorNr", fkCol)}, 420, 240),
                  t("t4", "Techniker", {c("technikerNr", pk), c("name", text)}, 40, 240)},
                 {fk("fk1", "t2", "t1", "stationNr", "stationNr"), fk("fk2", "t3", "t2", "sensorNr", "sensorNr"),
                  fk("fk3", "t2", "t4", "technikerNr", "technikerNr")}),
    };
}

// Recognises the table that resolves an n:m relationship by its marks, not by its name.
// Bestellposition with bestellNr and artikelNr, both PK and FK, counts 2 and 2 and qualifies.
// Bewohner has two PK columns but only hausNr as FK, so 2 and 1 do not. Mietvertrag has two FK
// columns but a single PK column and does not qualify either.
bool isLinkTable(const RelTable &table)
{
    int keys = 0, foreign = 0;
    for (const RelColumn &col : table.columns) {
        // A bool adds as 0 or 1. The two marks are counted independently, so a column with both
        // raises both counts.
        keys += col.isPrimaryKey;
        foreign += col.isForeignKey;
    }
    return keys >= 2 && foreign >= 2;
}

// Takes the tables out together with each foreign key that touches one of them at either end, so
// that no key line is left pointing at a table that is gone. Without t3 (Ausleihe), Bibliothek
// loses fk1 and fk2 as well, because both start there. Ids that match no table have no effect.
void removeTables(RelModelDocument &doc, const QSet<QString> &ids)
{
    doc.tables.removeIf([&](const RelTable &table) { return ids.contains(table.id); });
    doc.foreignKeys.removeIf(
        [&](const RelForeignKey &key) { return ids.contains(key.fromTableId) || ids.contains(key.toTableId); });
}

// Lists the wanted columns as (table index, column index), ascending by table and then by column.
// The pairs are positions, not references: they hold only until a column in front of them is
// removed, which is why the callers sort and delete from the back. The filter is a plain function
// pointer, so a lambda passed here cannot capture anything.
QList<std::pair<int, int>> columnPairs(const RelModelDocument &doc, bool (*wanted)(const RelColumn &))
{
    QList<std::pair<int, int>> out;
    for (int ti = 0; ti < doc.tables.size(); ++ti) {
        for (int ci = 0; ci < doc.tables[ti].columns.size(); ++ci) {
            if (wanted(doc.tables[ti].columns[ci]))
                out.append({ti, ci});
        }
    }
    return out;
}

// Opens a small gap in an otherwise complete model, by one of three routes: key lines go,
// foreign-key marks go, or columns go. Tables stay, and so do primary-key columns, since each
// route that deletes columns leaves them out. A table thus keeps at least its key as an anchor for
// the learner.
void stripEasy(RelModelDocument &doc, SeededRandom &random)
{
    // A draw of 0 for a model without foreign keys does not end the work: it fails the first test,
    // is not 1 either, and so reaches the column removal at the end.
    const auto choice = random.nextInt(3);
    if (choice == 0 && !doc.foreignKeys.isEmpty()) {
        // One or two key lines disappear while the FK marks on the columns stay, so the marks
        // still hint at the connections to be drawn.
        const auto count = static_cast<int>(random.nextInt(2)) + 1;
        removeAt(doc.foreignKeys, pickSubset(indices(doc.foreignKeys.size()), count, random));
        return;
    }
    if (choice == 1) {
        // The marked columns come first. Only a model without FK marks falls back to its other
        // non-key columns, so that there is something to pick from.
        QList<std::pair<int, int>> pairs = columnPairs(doc, [](const RelColumn &col) { return col.isForeignKey; });
        if (pairs.isEmpty())
            pairs = columnPairs(doc, [](const RelColumn &col) { return !col.isPrimaryKey; });
        const auto count = static_cast<int>(random.nextInt(2)) + 1;
        QList<std::pair<int, int>> dropped;
        // The subset is drawn once, before the loop starts, and the draws that decide about
        // deletion follow column by column.
        for (const auto &[ti, ci] : pickSubset(pairs, count, random)) {
            RelColumn &col = doc.tables[ti].columns[ci];
            col.isForeignKey = false;
            // A column that is also a primary key only loses its FK mark:
            // Bestellposition.bestellNr stays as a plain PK. Any other picked column, such as
            // Mietvertrag.kundenNr, either stays unmarked or goes altogether, with one further
            // draw to decide. The primary-key test stands first, so no draw is spent on key
            // columns.
            if (!col.isPrimaryKey && random.nextInt(2) == 0)
                dropped.append({ti, ci});
        }
        // Removed only after all draws, so that the positions of the other picks stay valid.
        std::sort(dropped.begin(), dropped.end(), std::greater<>());
        // Highest positions go first. With columns 1 and 3 of one table to drop, removing 1 first
        // would move 3 to index 2, and removeAt(3) would then hit the wrong column or run past the
        // end.
        for (const auto &[ti, ci] : dropped)
            doc.tables[ti].columns.removeAt(ci);
        return;
    }
    // Two or three columns are taken from all those that are not primary keys, and this includes
    // foreign-key columns. The learner may therefore have to add plain attributes and FK columns
    // in the same exercise.
    QList<std::pair<int, int>> chosen =
        pickSubset(columnPairs(doc, [](const RelColumn &col) { return !col.isPrimaryKey; }),
                   static_cast<int>(random.nextInt(2)) + 2, random);
    // Pairs compare by table and then by column, so the reverse order (1,2), (1,1), (0,1) deletes
    // from the back within each table. Order between tables does not matter, as a removal shifts
    // only columns of its own table.
    std::sort(chosen.begin(), chosen.end(), std::greater<>());
    for (const auto &[ti, ci] : chosen)
        doc.tables[ti].columns.removeAt(ci);
    // In about half of the cases one key line goes too. The test for an empty list comes first, so
    // a model without foreign keys uses up no draw here.
    if (!doc.foreignKeys.isEmpty() && random.nextBool())
        removeAt(doc.foreignKeys, pickSubset(indices(doc.foreignKeys.size()), 1, random));
}

// Removes whole tables, with the link table as first choice because working out an n:m
// relationship is the core of these tasks. The ids are collected first and the tables removed in
// one go at the end, as link points into doc.tables and would not survive an earlier removal.
void stripMedium(RelModelDocument &doc, SeededRandom &random)
{
    // Takes the first link table in document order; a second one would be treated like an ordinary
    // table below.
    const auto link = std::find_if(doc.tables.cbegin(), doc.tables.cend(), isLinkTable);
    QSet<QString> removed;
    if (link == doc.tables.cend()) {
        // With no link table and fewer than two tables, removing one would leave an empty board,
        // which is what the hard level gives. The gap is made inside the table instead.
        if (doc.tables.size() < 2) {
            stripEasy(doc, random);
            return;
        }
        // Two tables go from a model of four or more, otherwise one: Hotel with four keeps two,
        // Firma with two keeps one. The medium pool starts at four tables, but a scenario asked
        // for by title can be smaller.
        const int count = doc.tables.size() > 3 ? 2 : 1;
        for (int i : pickSubset(indices(doc.tables.size()), count, random))
            removed.insert(doc.tables[i].id);
    } else {
        removed.insert(link->id);
        // Small models lose the link table only. In Bibliothek, Leser and Buch both stay, so the
        // learner still sees the two ends to connect. From four tables on, a draw decides whether
        // one more goes: Onlineshop without Bestellposition may lose Kunde, Bestellung or Artikel
        // as well.
        if (doc.tables.size() > 3 && random.nextBool()) {
            QStringList others;
            // std::as_const keeps the loop from detaching a shared list. A detach would move
            // doc.tables to new storage while link still points to the old one.
            for (const RelTable &table : std::as_const(doc.tables)) {
                if (table.id != link->id)
                    others.append(table.id);
            }
            for (const QString &id : pickSubset(others, 1, random))
                removed.insert(id);
        }
    }
    removeTables(doc, removed);
}

} // namespace

namespace RelScenarios {

// The reference stays valid until the program ends, and callers that want a selection of their own
// copy from it.
const QList<RelScenario> &all()
{
    // Built on the first call and kept from then on. The language guarantees that this
    // initialisation runs once even if several threads arrive together.
    static const QList<RelScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace RelScenarios

// Sorts scenarios by size, with overlapping ranges: four tables (Hotel) count as easy and as
// medium, five (Schule) as medium and as hard, three (Bibliothek) only as easy. The result is a
// copy, so the caller may change it without touching the catalogue.
QList<RelScenario> RelModelExerciseGenerator::poolFor(InstructorDifficulty difficulty)
{
    QList<RelScenario> out;
    for (const RelScenario &s : RelScenarios::all()) {
        const qsizetype n = s.document.tables.size();
        const bool fits = difficulty == InstructorDifficulty::hard     ? n >= 5
                          : difficulty == InstructorDifficulty::medium ? n >= 4
                                                                       : n <= 4;
        if (fits)
            out.append(s);
    }
    // The whole catalogue stands in for a level without a match, so the caller does not have to
    // pick from an empty pool. This matters when scenarios are removed or the size limits change.
    return out.isEmpty() ? RelScenarios::all() : out;
}

// The order of the steps is fixed by what they need. Stripping comes before the layout, since the
// remaining tables decide how a line can run, and before markStatedColumns, which looks at what is
// left on the board. Both documents must be finished before they are written to JSON.
DiagramExerciseSpec RelModelExerciseGenerator::generate(SeededRandom &random,
                                                        std::optional<InstructorDifficulty> difficulty,
                                                        const QSet<QString> &avoidTitles,
                                                        const std::optional<QString> &scenarioTitle)
{
    // Settled before anything else, because the pool, the stripping and the wording of the prompt
    // depend on it.
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    // A title of spaces counts as no title, so the pool is then still chosen by level.
    const bool byTitle = scenarioTitle && !scenarioTitle->trimmed().isEmpty();
    // A requested title is looked up in the whole catalogue, whatever its size. The level still
    // applies to the stripping: Firma at the hard level gives an empty board for a model of two
    // tables.
    const QList<RelScenario> pool = byTitle ? RelScenarios::all() : poolFor(level);
    const RelScenario picked =
        pickScenarioAvoiding(pool, random, avoidTitles, scenarioTitle, [](const RelScenario &s) { return s.title(); });
    // The exercise gets documents of its own, made through the JSON form, so later changes do not
    // reach the catalogue that all exercises share.
    RelModelDocument expected = RelModelDocument::fromJson(picked.document.toJson());
    // A second document, so that strip can take parts away while expected remains the full
    // solution.
    RelModelDocument start = RelModelDocument::fromJson(expected.toJson());
    strip(start, expected, level, random);
    // Each document is laid out on its own: with a table gone from start, a key line may run
    // straight there although it has to go round that table in expected.
    polishLayout(start);
    polishLayout(expected);
    // A table from the palette comes with its key column only.
    diagramRoomForNewBoxes(start.tables, expected.tables, [](const RelTable &t, int k) {
        // A temporary table that serves only to give its rectangle, which is why its id is empty.
        // It has the name of the solution table and the default position number k, just as a newly
        // added one would.
        return RelTable(QString(), t.name, RelModelEditor::defaultPosition(k)).rect();
    });
    DiagramExerciseSpec spec;
    // The prompt shown to the learner includes the closing hint at the medium and hard levels,
    // while the check for stated columns below works on the story alone.
    spec.prompt = scrubStory(picked.story, level);
    // The closing hint asks for the learner's own names: only the story names columns.
    markStatedColumns(expected, start, storyText(picked.story, level));
    spec.startJson = start.toJson();
    // The prompt has to be in the document before toJson on the next line, or expectedJson would
    // lack it. start was written without it.
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    spec.solutionSummary = summary(expected);
    return spec;
}

// Turns the copy of the solution into the learner's starting point. The solution itself is only
// read, and only for its title at the hard level.
void RelModelExerciseGenerator::strip(RelModelDocument &start, const RelModelDocument &expected,
                                      InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        // The learner starts from an empty board that keeps nothing but the title.
        start = RelModelDocument{expected.title, {}, {}};
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    case InstructorDifficulty::easy:
        // Leaves the switch for the stripEasy call below it, the one level that does not return
        // from inside.
        break;
    }
    stripEasy(start, random);
}

// Decides for each solution column whether the learner can know its name: it still stands in the
// same table on the board, or the text mentions it. The checker counts the others by their marks,
// so that a freely chosen name is not held against the learner. In Hotel with Zimmer removed,
// preis appears neither on the board nor in the story and becomes unstated.
void RelModelExerciseGenerator::markStatedColumns(RelModelDocument &solution, const RelModelDocument &start,
                                                  const QString &prompt)
{
    for (RelTable &table : solution.tables) {
        // Collected anew for each table. A column called name in Gast on the board does not make
        // the name column of a missing Hotel table known.
        QSet<QString> onBoard;
        for (const RelTable &given : start.tables) {
            // Tables are matched by normalised name, as in the checker, and not by id.
            if (diagramLabelKey(given.name) == diagramLabelKey(table.name)) {
                for (const RelColumn &c : given.columns)
                    onBoard.insert(diagramLabelKey(c.name));
            }
        }
        // The flag is written in both cases, so a value from an earlier run does not survive. The
        // text is only searched for columns that are not on the board.
        for (RelColumn &c : table.columns)
            c.nameStated = onBoard.contains(diagramLabelKey(c.name)) || diagramTextNames(prompt, c.name);
    }
}

// Gives each foreign key the sides of the two tables where its line starts and ends. Sides that
// are already set are kept; only missing ones are filled in. The loop changes the keys and not the
// tables, so the table pointers it holds stay valid.
void RelModelExerciseGenerator::polishLayout(RelModelDocument &doc)
{
    using S = DiagramNesw;
    for (RelForeignKey &key : doc.foreignKeys) {
        const RelTable *from = doc.tableById(key.fromTableId);
        const RelTable *to = doc.tableById(key.toTableId);
        // A key is passed over when one of its tables is not in the document, or when both sides
        // are set and there is nothing to choose.
        if (!from || !to || (key.fromSide && key.toSide))
            continue;
        // Used when the two centres practically coincide, as for a key from a table to itself: no
        // direction can be told then, and leaving at the top and arriving at the bottom at least
        // keeps the ends apart.
        S fromSide = S::n, toSide = S::s;
        const double distance = QLineF(from->center(), to->center()).length();
        // NaN fails any comparison, so distance >= 1 alone would send it to the fixed default. The
        // separate test lets it take the same path as an ordinary distance.
        if (distance >= 1 || std::isnan(distance)) {
            // Each end takes the side that looks towards the other table. In Firma, Mitarbeiter at
            // x 480 refers to Abteilung at x 80 on the same height, so the line leaves in the west
            // and arrives in the east.
            fromSide = facingDiagramNesw(from->rect(), to->center());
            toSide = facingDiagramNesw(to->rect(), from->center());
        }
        // Where the facing line runs through a table between, the key takes the first pair of
        // sides whose line goes round: both east, both west, or turned away.
        QList<QRectF> others;
        // The two end tables are told apart by address, so the loop must run over the same storage
        // that from and to point into. std::as_const ensures this, because it does not detach a
        // shared list.
        for (const RelTable &t : std::as_const(doc.tables))
            if (&t != from && &t != to)
                others << t.rect();
        // The order is the preference, with the direct line first. In the last pair the sides are
        // swapped on purpose: with from on the left of to, the side of to that faces it is west,
        // and from leaves there, away from to; the other end arrives in the east in the same way.
        const std::pair<S, S> pairs[] = {{fromSide, toSide}, {S::e, S::e}, {S::w, S::w},
                                         {relFkFacingSide(*to, from->center()), relFkFacingSide(*from, to->center())}};
        for (const auto &[a, b] : pairs) {
            // The attempt is made on a copy, and value_or lets a side that is already set win over
            // the candidate. With one side given, the pairs therefore differ only in the other.
            RelForeignKey trial = key;
            trial.fromSide = key.fromSide.value_or(a);
            trial.toSide = key.toSide.value_or(b);
            // The first pair whose line cuts no table is taken. If none of the four manages that,
            // fromSide and toSide still hold the facing pair from above, so the key gets sides in
            // any case.
            if (diagramPathCuts(relFkPolyline(*from, *to, trial, others), from->rect(), to->rect(), others) == 0) {
                fromSide = *trial.fromSide;
                toSide = *trial.toSide;
                break;
            }
        }
        if (!key.fromSide)
            key.fromSide = fromSide;
        if (!key.toSide)
            key.toSide = toSide;
    }
}

// Produces the short solution text in two lines, tables and then foreign keys. For Firma:
// "Tabellen: Abteilung, Mitarbeiter" and "Fremdschlüssel: Mitarbeiter.abteilungsNr →
// Abteilung.abteilungsNr".
QString RelModelExerciseGenerator::summary(const RelModelDocument &doc)
{
    QStringList names, keys;
    for (const RelTable &table : doc.tables)
        names.append(table.name);
    for (const RelForeignKey &key : doc.foreignKeys)
        keys.append(RelModelExerciseChecker::foreignKeyDisplay(key, doc));
    // Sorted by text, so that the summary does not depend on the order in which tables and keys
    // stand in the document.
    std::sort(names.begin(), names.end());
    std::sort(keys.begin(), keys.end());
    // A dash stands in for an empty list, so the second line does not end after its colon.
    return QStringLiteral("Tabellen: ") + names.join(QStringLiteral(", ")) + QStringLiteral("\nFremdschlüssel: ") +
           (keys.isEmpty() ? QStringLiteral("–") : keys.join(QStringLiteral("; ")));
}

// The story without sentences that would give away the structure, and without the closing hint of
// scrubStory. It is separate because markStatedColumns must search this text only: words of the
// hint such as "Namen" are not a statement about a column.
QString RelModelExerciseGenerator::storyText(const QString &story, InstructorDifficulty difficulty)
{
    if (difficulty == InstructorDifficulty::easy)
        return scrubDiagramParenHints(story, difficulty);
    // Compiled once and kept for later calls. The word boundaries ask for "hat die Spalten" or
    // "hat die Attribute" as whole words, so a longer word that merely begins that way does not
    // match.
    static const QRegularExpression columnWords = ecma(QStringLiteral("\\bhat die (?:spalten|attribute)\\b"), true);
    QStringList kept;
    for (const QString &line : story.split(QLatin1Char('\n'))) {
        // The fixed phrases below are written in lower case and compared with this copy, while the
        // pattern is matched against the line as it stands.
        const QString lower = line.toLower();
        // Drops blank lines and those that list tables, relations or columns outright. A line
        // about a "Zwischentabelle" goes only if it mentions "pk" too, that is, if it also tells
        // the key; the word alone does not reveal enough.
        if (line.trimmed().isEmpty() || lower.contains(QStringLiteral("gibt es die tabellen")) ||
            lower.contains(QStringLiteral("gibt es die relationen")) || line.contains(columnWords) ||
            (lower.contains(QStringLiteral("zwischentabelle")) && lower.contains(QStringLiteral("pk"))))
            continue;
        kept.append(line);
    }
    // If no line is left, the full story is used, since a task without text could not be solved.
    // The catalogue stories are single lines, so one hit would already remove the whole text. The
    // hints in parentheses are treated in both cases.
    return scrubDiagramParenHints(kept.isEmpty() ? story : kept.join(QLatin1Char('\n')), difficulty);
}

// The text the learner reads. At the easy level the tables are still on the board and their names
// are given, so the story stands without the hint about deriving the model and choosing names
// freely.
QString RelModelExerciseGenerator::scrubStory(const QString &story, InstructorDifficulty difficulty)
{
    const QString text = storyText(story, difficulty);
    if (difficulty == InstructorDifficulty::easy)
        return text;
    return text + QStringLiteral("\nLeiten Sie Tabellen, Schlüssel und Beziehungen aus der Domäne ab – Namen frei wählen.");
}
