/*
 * Builds sequence diagram exercises: a scenario is picked from a list, its finished diagram
 * becomes the solution, and a copy with parts taken out becomes the board to start from. The
 * built-in list is laid out once, on first use, and then shared read-only. generateFrom runs the
 * steps in a fixed order, because the marks for names already given away depend on both the
 * stripped board and the final prompt. One SeededRandom passes through difficulty, scenario and
 * stripping, so adding, dropping or reordering a draw shifts all the draws after it and changes
 * what a seed produces.
 */
#include "modules/diagramme/models/seq_diagram_exercise.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/seq_diagram_editor.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace diagram_check_support;

namespace {

// The enumerator ends in an underscore because return is a keyword; the short alias keeps the
// reply rows of the catalogue on one line.
constexpr auto ret = SeqMessageKind::return_;

// Every catalogue lifeline has the bar from 116 to 360 (longer by the loop of each self message).
SeqLifeline _l(const char *id, const char *name, double x, bool isActor = false)
{
    // The members are filled by position, so this list has to follow the member order of
    // SeqLifeline. Ids are plain ASCII and go through Latin-1, while names may hold umlauts and
    // need UTF-8.
    return {QString::fromLatin1(id), QString::fromUtf8(name), x, isActor, 116, 360};
}

// A self message is written with the same id twice, as m2 of Buchausleihe with l2 and l2. The ids
// must match lifelines of the same scenario, because stripping and the summary look lifelines up
// by id.
SeqMessage _m(const char *id, const char *fromId, const char *toId, const char *label, double y,
              SeqMessageKind kind = SeqMessageKind::sync)
{
    // Labels such as "prüfen(user, pw)" are UTF-8 literals; reading them as Latin-1 would garble
    // the umlauts, and the name would no longer be found in the prompt.
    return {QString::fromLatin1(id), QString::fromLatin1(fromId), QString::fromLatin1(toId), QString::fromUtf8(label),
            y, kind};
}

// No scenario has more than one fragment, so it is always "f1".
SeqFragment _f(SeqFragmentKind kind, const char *guard, double yStart, double yEnd, const char *elseGuard = "",
               std::optional<double> elseY = std::nullopt)
{
    // Without elseY the else line falls in the middle: 280 to 330 gives 305. An alt should pass
    // its own height when the middle does not part its messages. In OnlineBanking the middle of
    // 245 and 355 is 300, exactly on m5, so 320 is given to leave m5 at 300 above the line and m6
    // at 340 below it.
    return {QStringLiteral("f1"),   kind, yStart, yEnd, QString::fromUtf8(guard), QString::fromUtf8(elseGuard),
            elseY.value_or((yStart + yEnd) / 2)};
}

// The messages are given in their order; they are laid out as "Anordnen" lays them (one row
// apart, a self message's loop a row of its own, the fragment around what it holds) and the
// lifelines stand apart as far as their labels need.
SeqScenario scenario(const char *title, const char *story, QList<SeqLifeline> lifelines, QList<SeqMessage> messages,
                     QList<SeqFragment> fragments = {})
{
    // A working copy that the two layout steps change in place; the coordinates written in the
    // catalogue are only their input.
    SeqDocument doc{QString::fromUtf8(title), lifelines, messages, {}, fragments};
    // Here the written heights decide what a fragment holds, so a new scenario must place them
    // with care. In Login the frame from 250 to 340 takes in the messages at 280 and 320 and
    // leaves out the one at 220. Afterwards the heights are replaced by even rows.
    SeqDiagramEditor::layOutRows(doc);
    // Works on the x positions, where the step before set the heights. The written 60, 200 and 360
    // are therefore starting points: the leftmost lifeline stays and the others may end up further
    // right.
    SeqDiagramEditor::spreadForLabels(doc);
    // The title is stored in the document alone; the scenario gets no second copy of it.
    return {QString::fromUtf8(story), doc};
}

// Each entry pairs a story with its solution, and the wording of the two is linked:
// markStatedNames looks up message names and guards in the story, so rewording either side can
// change which names count as given. Ids need to be unique only within their scenario. Each entry
// here has three lifelines, with l1 as the one actor, and stripMedium's choices follow from that.
QList<SeqScenario> buildCatalogue()
{
    using K = SeqFragmentKind;
    return {
        scenario("Login",
                 "Ein Benutzer meldet sich in einer App an. Die App prüft die Zugangsdaten über einen AuthService. Je "
                 "nach Ergebnis zeigt die App Erfolg oder eine Fehlermeldung. Modellieren Sie den Ablauf als "
                 "Sequenzdiagramm – mit einem alt-Fragment für die beiden Fälle.",
                 {_l("l1", "Benutzer", 60, true), _l("l2", "App", 200), _l("l3", "AuthService", 360)},
                 {_m("m1", "l1", "l2", "login(user, pw)", 140), _m("m2", "l2", "l3", "prüfen(user, pw)", 180),
                  _m("m3", "l3", "l2", "ergebnis", 220, ret), _m("m4", "l2", "l1", "anzeigen", 280, ret),
                  _m("m5", "l2", "l1", "fehler", 320, ret)},
                 {_f(K::alt, "ok", 250, 340, "fehler", 300)}),
        scenario("Bestellung",
                 "Ein Kunde will im Webshop einen Artikel bestellen. Der Webshop lässt den Artikel im Lager "
                 "reservieren, und das Lager meldet reserviert zurück. Danach schickt der Webshop dem Kunden die "
                 "Bestellbestätigung. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Kunde", 60, true), _l("l2", "Webshop", 200), _l("l3", "Lager", 360)},
                 {_m("m1", "l1", "l2", "bestellen(artikel)", 140), _m("m2", "l2", "l3", "reservieren(artikel)", 180),
                  _m("m3", "l3", "l2", "reserviert", 220, ret), _m("m4", "l2", "l1", "bestellbestätigung", 260, ret)}),
        scenario("Hotelbuchung",
                 "Ein Gast will über ein Buchungsportal ein Zimmer suchen. Das Portal lässt beim Hotelsystem die "
                 "Verfügbarkeit prüfen, erhält die Liste „freie Zimmer“ und lässt anschließend eines davon "
                 "reservieren. Zum Schluss erhält der Gast eine Buchungsbestätigung. Modellieren Sie den Ablauf "
                 "als Sequenzdiagramm.",
                 {_l("l1", "Gast", 60, true), _l("l2", "Buchungsportal", 200), _l("l3", "Hotelsystem", 360)},
                 {_m("m1", "l1", "l2", "zimmerSuchen(datum)", 140),
                  _m("m2", "l2", "l3", "verfügbarkeitPrüfen(datum)", 180),
                  _m("m3", "l3", "l2", "freieZimmer", 220, ret), _m("m4", "l2", "l3", "reservieren(zimmer)", 260),
                  _m("m5", "l2", "l1", "buchungsbestätigung", 300, ret)}),
        scenario("Geldautomat",
                 "Ein Kunde muss am Geldautomaten zuerst die Karte einstecken und dann die PIN eingeben. Der "
                 "Geldautomat lässt beim Bankserver die PIN prüfen und erhält das Ergebnis. Nur wenn „PIN ok“ "
                 "gilt, soll der Automat das Geld auszahlen – modellieren Sie das mit einem opt-Fragment.",
                 {_l("l1", "Kunde", 60, true), _l("l2", "Geldautomat", 200), _l("l3", "Bankserver", 360)},
                 {_m("m1", "l1", "l2", "karteEinstecken(karte)", 140), _m("m2", "l1", "l2", "pinEingeben(pin)", 180),
                  _m("m3", "l2", "l3", "pinPrüfen(karte, pin)", 220), _m("m4", "l3", "l2", "ergebnis", 260, ret),
                  _m("m5", "l2", "l1", "geldAuszahlen(betrag)", 300)},
                 {_f(K::opt, "pin ok", 280, 330)}),
        scenario("Buchausleihe",
                 "Ein Leser will an einem Ausleihterminal ein Buch ausleihen. Das Terminal muss zuerst selbst den "
                 "Ausweis lesen, lässt dann im Bibliothekskatalog die Ausleihe buchen und erhält das "
                 "Rückgabedatum. Der Leser bekommt eine Quittung. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Leser", 60, true), _l("l2", "Ausleihterminal", 200), _l("l3", "Bibliothekskatalog", 360)},
                 {_m("m1", "l1", "l2", "ausleihen(buchNr)", 140), _m("m2", "l2", "l2", "ausweisLesen()", 180),
                  _m("m3", "l2", "l3", "ausleiheBuchen(buchNr)", 220), _m("m4", "l3", "l2", "rückgabedatum", 260, ret),
                  _m("m5", "l2", "l1", "quittung", 300, ret)}),
        scenario("Ticketkauf",
                 "Ein Fahrgast will am Ticketautomaten einen Tarif wählen. Der Automat lässt über einen "
                 "Zahlungsdienst die Zahlung ausführen und erhält die Freigabe. Danach gibt er dem Fahrgast das "
                 "Ticket aus. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Fahrgast", 60, true), _l("l2", "Ticketautomat", 200), _l("l3", "Zahlungsdienst", 360)},
                 {_m("m1", "l1", "l2", "tarifWählen(tarif)", 140), _m("m2", "l2", "l3", "zahlungAusführen(betrag)", 180),
                  _m("m3", "l3", "l2", "freigabe", 220, ret), _m("m4", "l2", "l1", "ticket", 260, ret)}),
        scenario("Paketversand",
                 "Ein Absender will in der VersandApp ein Paket anmelden. Die App lässt beim Paketdienst eine "
                 "Sendung anlegen und erhält die Sendungsnummer. Anschließend bekommt der Absender das "
                 "Versandlabel. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Absender", 60, true), _l("l2", "VersandApp", 200), _l("l3", "Paketdienst", 360)},
                 {_m("m1", "l1", "l2", "paketAnmelden(adresse)", 140), _m("m2", "l2", "l3", "sendungAnlegen(adresse)", 180),
                  _m("m3", "l3", "l2", "sendungsnummer", 220, ret), _m("m4", "l2", "l1", "versandlabel", 260, ret)}),
        scenario("Arzttermin",
                 "Ein Patient will im Praxisportal einen Termin anfragen. Das Portal lässt im Terminkalender "
                 "Termine suchen und erhält die freien Termine, lässt dort den gewählten Termin eintragen und "
                 "schickt dem Patienten eine Terminbestätigung. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Patient", 60, true), _l("l2", "Praxisportal", 200), _l("l3", "Terminkalender", 360)},
                 {_m("m1", "l1", "l2", "terminAnfragen(datum)", 140), _m("m2", "l2", "l3", "termineSuchen(datum)", 180),
                  _m("m3", "l3", "l2", "termine", 220, ret), _m("m4", "l2", "l3", "terminEintragen(termin)", 260),
                  _m("m5", "l2", "l1", "terminbestätigung", 300, ret)}),
        scenario("StreamingStart",
                 "Ein Zuschauer will in der StreamingApp einen Film starten. Die App lässt beim Lizenzserver die "
                 "Lizenz prüfen und erhält die Lizenz. Danach muss sie selbst die ersten Sekunden puffern und "
                 "startet dem Zuschauer die Wiedergabe. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Zuschauer", 60, true), _l("l2", "StreamingApp", 200), _l("l3", "Lizenzserver", 360)},
                 {_m("m1", "l1", "l2", "filmStarten(filmId)", 140), _m("m2", "l2", "l3", "lizenzPrüfen(filmId)", 180),
                  _m("m3", "l3", "l2", "lizenz", 220, ret), _m("m4", "l2", "l2", "puffern()", 260),
                  _m("m5", "l2", "l1", "wiedergabe", 300, ret)}),
        scenario("Klausuranmeldung",
                 "Ein Student will sich im Hochschulportal zu einer Klausur anmelden. Das Portal lässt beim "
                 "Prüfungsamt die Zulassung prüfen und erhält die Antwort zugelassen. Danach schickt das Portal "
                 "dem Studenten die Anmeldebestätigung. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Student", 60, true), _l("l2", "Hochschulportal", 200), _l("l3", "Prüfungsamt", 360)},
                 {_m("m1", "l1", "l2", "anmelden(klausur)", 140), _m("m2", "l2", "l3", "zulassungPrüfen(matrikelNr)", 180),
                  _m("m3", "l3", "l2", "zugelassen", 220, ret), _m("m4", "l2", "l1", "anmeldebestätigung", 260, ret)}),
        scenario("Carsharing",
                 "Eine Nutzerin will in der CarsharingApp ein Auto reservieren. Die App lässt den Fahrzeugserver "
                 "ein freies Fahrzeug suchen und erhält das Fahrzeug, lässt es entriegeln und zeigt der Nutzerin "
                 "die Reservierung an. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Nutzerin", 60, true), _l("l2", "CarsharingApp", 200), _l("l3", "Fahrzeugserver", 360)},
                 {_m("m1", "l1", "l2", "autoReservieren(standort)", 140),
                  _m("m2", "l2", "l3", "fahrzeugSuchen(standort)", 180), _m("m3", "l3", "l2", "fahrzeug", 220, ret),
                  _m("m4", "l2", "l3", "entriegeln(fahrzeug)", 260), _m("m5", "l2", "l1", "reservierung", 300, ret)}),
        scenario("OnlineBanking",
                 "Eine Kundin will in der BankingApp Geld überweisen. Die App lässt beim Kontoservice den Saldo "
                 "abfragen und erhält den Saldo. Bei „Saldo ok“ muss die App selbst den Betrag buchen und schickt "
                 "der Kundin eine Bestätigung, bei „zu wenig“ eine Ablehnung – modellieren Sie das mit einem "
                 "alt-Fragment.",
                 {_l("l1", "Kundin", 60, true), _l("l2", "BankingApp", 200), _l("l3", "Kontoservice", 360)},
                 {_m("m1", "l1", "l2", "überweisen(iban, betrag)", 140), _m("m2", "l2", "l3", "saldoAbfragen(konto)", 180),
                  _m("m3", "l3", "l2", "saldo", 220, ret), _m("m4", "l2", "l2", "buchen(betrag)", 260),
                  _m("m5", "l2", "l1", "bestätigung", 300, ret), _m("m6", "l2", "l1", "ablehnung", 340, ret)},
                 {_f(K::alt, "saldo ok", 245, 355, "zu wenig", 320)}),
        scenario("SmartHome",
                 "Ein Bewohner will in der SmartHomeApp eine neue Raumtemperatur einstellen, also die Temperatur "
                 "setzen. Die App lässt bei der Heizungssteuerung den Sollwert ändern und erhält die Rückmeldung "
                 "übernommen. Anschließend zeigt die App dem Bewohner die neue Temperatur an. Modellieren Sie den "
                 "Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Bewohner", 60, true), _l("l2", "SmartHomeApp", 200), _l("l3", "Heizungssteuerung", 360)},
                 {_m("m1", "l1", "l2", "temperaturSetzen(grad)", 140), _m("m2", "l2", "l3", "sollwertÄndern(grad)", 180),
                  _m("m3", "l3", "l2", "übernommen", 220, ret), _m("m4", "l2", "l1", "neueTemperatur", 260, ret)}),
        scenario("LivestreamChat",
                 "Zuschauer senden Chat-Nachrichten. Der ChatServer filtert jede Nachricht über die Moderation und "
                 "verteilt sie – modellieren Sie das mit einem loop-Fragment über die eingehenden Nachrichten.",
                 {_l("l1", "Zuschauer", 60, true), _l("l2", "ChatServer", 200), _l("l3", "Moderation", 360)},
                 {_m("m1", "l1", "l2", "nachrichtSenden(text)", 160), _m("m2", "l2", "l3", "filtern(text)", 200),
                  _m("m3", "l3", "l2", "freigabe", 240, ret), _m("m4", "l2", "l2", "verteilen", 280),
                  _m("m5", "l2", "l1", "gesendet", 320, ret)},
                 {_f(K::loop, "each message", 150, 340)}),
        scenario("PasswortReset",
                 "Ein Nutzer hat sein Passwort vergessen und meldet das im Webportal. Das Portal lässt über den "
                 "Mailservice einen Reset-Link senden und erhält die Meldung versendet. Danach zeigt das Portal "
                 "dem Nutzer einen Hinweis an. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Nutzer", 60, true), _l("l2", "Webportal", 200), _l("l3", "Mailservice", 360)},
                 {_m("m1", "l1", "l2", "passwortVergessen(email)", 140), _m("m2", "l2", "l3", "resetLinkSenden(email)", 180),
                  _m("m3", "l3", "l2", "versendet", 220, ret), _m("m4", "l2", "l1", "hinweis", 260, ret)}),
        scenario("Fahrstuhl",
                 "Ein Fahrgast will den Fahrstuhl in seine Etage rufen. Die Aufzugsteuerung muss zuerst selbst "
                 "die Fahrt planen, lässt dann den Motor bis zur Etage fahren und erhält angekommen zurück. "
                 "Danach meldet sie dem Fahrgast „Tür offen“. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Fahrgast", 60, true), _l("l2", "Aufzugsteuerung", 200), _l("l3", "Motor", 360)},
                 {_m("m1", "l1", "l2", "rufen(etage)", 140), _m("m2", "l2", "l2", "fahrtPlanen(etage)", 180),
                  _m("m3", "l2", "l3", "fahren(etage)", 220), _m("m4", "l3", "l2", "angekommen", 260, ret),
                  _m("m5", "l2", "l1", "türOffen", 300, ret)}),
        scenario("MuseumTicket",
                 "Ein Besucher will an der Museumskasse ein Ticket anfragen, für ein Zeitfenster. Die Kasse lässt "
                 "bei der Platzverwaltung die Plätze prüfen und erhält die Zahl „freie Plätze“. Nur wenn „Plätze "
                 "frei“ gilt, erhält der Besucher sein Ticket – modellieren Sie das mit einem opt-Fragment.",
                 {_l("l1", "Besucher", 60, true), _l("l2", "Museumskasse", 200), _l("l3", "Platzverwaltung", 360)},
                 {_m("m1", "l1", "l2", "ticketAnfragen(zeitfenster)", 140),
                  _m("m2", "l2", "l3", "plätzePrüfen(zeitfenster)", 180), _m("m3", "l3", "l2", "freiePlätze", 220, ret),
                  _m("m4", "l2", "l1", "ticket", 260, ret)},
                 {_f(K::opt, "plätze frei", 240, 320)}),
        scenario("Schadenmeldung",
                 "Ein Versicherter will über die SchadenApp einen Schaden melden, einen Wasserschaden mit Fotos. "
                 "Die App lässt bei der Sachbearbeitung einen Fall anlegen und erhält die Fallnummer. Danach "
                 "bekommt der Versicherte eine Eingangsbestätigung. Modellieren Sie den Ablauf als "
                 "Sequenzdiagramm.",
                 {_l("l1", "Versicherter", 60, true), _l("l2", "SchadenApp", 220), _l("l3", "Sachbearbeitung", 400)},
                 {_m("m1", "l1", "l2", "schadenMelden(fotos)", 140), _m("m2", "l2", "l3", "fallAnlegen(schaden)", 180),
                  _m("m3", "l3", "l2", "fallnummer", 220, ret), _m("m4", "l2", "l1", "eingangsbestätigung", 260, ret)}),
        scenario("Lieferstatus",
                 "Ein Kunde will in der ShopApp den Status abfragen: Wo ist seine Bestellung gerade? Die App "
                 "lässt beim Trackingdienst die Sendung verfolgen und erhält die aktuelle Position. Danach zeigt "
                 "sie dem Kunden den Lieferstatus an. Modellieren Sie den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Kunde", 60, true), _l("l2", "ShopApp", 200), _l("l3", "Trackingdienst", 360)},
                 {_m("m1", "l1", "l2", "statusAbfragen(bestellNr)", 140),
                  _m("m2", "l2", "l3", "sendungVerfolgen(sendungsNr)", 180), _m("m3", "l3", "l2", "position", 220, ret),
                  _m("m4", "l2", "l1", "lieferstatus", 260, ret)}),
        scenario("Druckauftrag",
                 "Eine Mitarbeiterin will ein Dokument über den Druckserver drucken. Der Server muss den Auftrag "
                 "zuerst selbst in seine Warteschlange einreihen, dann dem Drucker die Seiten senden und erhält "
                 "gedruckt zurück. Zum Schluss schickt er der Mitarbeiterin eine Fertigmeldung. Modellieren Sie "
                 "den Ablauf als Sequenzdiagramm.",
                 {_l("l1", "Mitarbeiterin", 60, true), _l("l2", "Druckserver", 200), _l("l3", "Drucker", 360)},
                 {_m("m1", "l1", "l2", "drucken(dokument)", 140), _m("m2", "l2", "l2", "einreihen(auftrag)", 180),
                  _m("m3", "l2", "l3", "seitenSenden(auftrag)", 220), _m("m4", "l3", "l2", "gedruckt", 260, ret),
                  _m("m5", "l2", "l1", "fertigmeldung", 300, ret)}),
    };
}

// The positions refer to the list as it is before the call, so callers must draw them from the
// unchanged list and not reuse them afterwards.
void removeMessages(SeqDocument &doc, const QList<int> &positions)
{
    removeAt(doc.messages, positions);
}

// Thins out the board lightly and leaves the lifelines alone. Either one or two messages are
// removed, or one or two labels are blanked and, on a further coin toss, one message that kept its
// label is removed as well. A fragment is dropped in about half the cases. Nothing is drawn from
// the random source for a part the document does not have.
void stripEasy(SeqDocument &doc, SeededRandom &random)
{
    if (doc.messages.isEmpty() && doc.fragments.isEmpty())
        return;
    if (!doc.messages.isEmpty()) {
        // The first draw chooses between removing messages and blanking labels; the two branches
        // then use different numbers of draws.
        if (random.nextInt(2) == 0) {
            const auto count = static_cast<int>(random.nextInt(2)) + 1;
            removeMessages(doc, pickSubset(indices(doc.messages.size()), count, random));
        } else {
            // A draw of 0 or 1 becomes a count of 1 or 2.
            const auto count = static_cast<int>(random.nextInt(2)) + 1;
            const QList<int> blanked = pickSubset(indices(doc.messages.size()), count, random);
            // Only the label is emptied. The arrow keeps its ends, height and kind, so it still
            // shows where a name is to be filled in.
            for (int i : blanked)
                doc.messages[i].label.clear();
            // The size check comes first: when every message was blanked there is none left to
            // remove, and no coin is tossed.
            if (blanked.size() < doc.messages.size() && random.nextBool()) {
                // Collects the messages that still have their label, so the removal cannot take a
                // blanked one away. With five messages and 1 and 3 blanked, rest is 0, 2 and 4;
                // after one of these goes, four messages remain, two of them without a label.
                QList<int> rest;
                for (int i = 0; i < doc.messages.size(); ++i) {
                    if (!blanked.contains(i))
                        rest.append(i);
                }
                // Has to come after the blanking, because removing a message shifts the positions
                // held in blanked and rest.
                removeMessages(doc, pickSubset(rest, 1, random));
            }
        }
    }
    // The coin is tossed only where a fragment exists. As a catalogue scenario has at most one,
    // dropping one leaves its board without any.
    if (!doc.fragments.isEmpty() && random.nextBool())
        removeAt(doc.fragments, pickSubset(indices(doc.fragments.size()), 1, random));
}

// Takes out whole lifelines with their messages and activations; the fragment always goes.
void stripMedium(SeqDocument &doc, SeededRandom &random)
{
    // Ids are collected rather than positions, so they stay valid while the lifelines, messages
    // and activations are filtered one after the other.
    QStringList candidates;
    for (const SeqLifeline &l : std::as_const(doc.lifelines)) {
        if (!l.isActor)
            candidates.append(l.id);
    }
    // Actors stay on the board as long as there is another lifeline to take. Only a document made
    // up of actors alone puts them up for removal.
    if (candidates.isEmpty()) {
        for (const SeqLifeline &l : std::as_const(doc.lifelines))
            candidates.append(l.id);
    }
    // Reached only without any lifeline; what messages or fragments there are then get the light
    // treatment instead.
    if (candidates.isEmpty()) {
        stripEasy(doc, random);
        return;
    }
    // Two lifelines go only when there are more than two candidates and the coin says so. The
    // catalogue scenarios offer two, l2 and l3, so there the count is 1 and the coin is not
    // tossed.
    const int count = candidates.size() > 2 && random.nextBool() ? 2 : 1;
    const QStringList picked = pickSubset(candidates, count, random);
    doc.lifelines.removeIf([&](const SeqLifeline &l) { return picked.contains(l.id); });
    // One removed end is enough to drop a message, since its arrow would otherwise point to an id
    // that no longer exists. Taking l3 out of Login removes m2 and m3 and keeps m1, m4 and m5.
    doc.messages.removeIf(
        [&](const SeqMessage &m) { return picked.contains(m.fromId) || picked.contains(m.toId); });
    doc.activations.removeIf([&](const SeqActivation &a) { return picked.contains(a.lifelineId); });
    // The list has to be checked again here, because the step above may have emptied it: in the
    // catalogue every message starts or ends at l2, so picking l2 takes them all. Otherwise a coin
    // decides whether one more message goes.
    if (!doc.messages.isEmpty() && random.nextBool())
        removeMessages(doc, pickSubset(indices(doc.messages.size()), 1, random));
    // Unlike in stripEasy, no coin is tossed first. One fragment is taken, which is all a
    // catalogue scenario has.
    if (!doc.fragments.isEmpty())
        removeAt(doc.fragments, pickSubset(indices(doc.fragments.size()), 1, random));
}

} // namespace

namespace SeqScenarios {

// The returned reference stays valid until the program ends, so callers may keep it or pointers
// into the list.
const QList<SeqScenario> &all()
{
    // A function-local static is built on the first call and not at program start, so the layout
    // of all scenarios is paid for once and only when needed. The language guarantees that
    // concurrent first calls build it a single time.
    static const QList<SeqScenario> catalogue = buildCatalogue();
    return catalogue;
}

} // namespace SeqScenarios

// Fixes the scenario list to the built-in catalogue; everything else happens in generateFrom,
// which takes any list.
DiagramExerciseSpec SeqDiagramExerciseGenerator::generate(SeededRandom &random,
                                                          std::optional<InstructorDifficulty> difficulty,
                                                          const QSet<QString> &avoidTitles,
                                                          const std::optional<QString> &scenarioTitle)
{
    return generateFrom(SeqScenarios::all(), random, difficulty, avoidTitles, scenarioTitle);
}

// Turns one scenario into a spec with a prompt, a starting board, a solution and a summary. The
// scenario list itself is not changed, as the work is done on copies.
DiagramExerciseSpec SeqDiagramExerciseGenerator::generateFrom(const QList<SeqScenario> &scenarios,
                                                              SeededRandom &random,
                                                              std::optional<InstructorDifficulty> difficulty,
                                                              const QSet<QString> &avoidTitles,
                                                              const std::optional<QString> &scenarioTitle)
{
    // Drawn before the scenario because the level steers two later steps, how much is stripped and
    // how the prompt is scrubbed.
    const InstructorDifficulty level = drawDiagramDifficulty(random, difficulty);
    const SeqScenario picked = pickScenarioAvoiding(scenarios, random, avoidTitles, scenarioTitle,
                                                    [](const SeqScenario &s) { return s.title(); });
    // The solution passes through JSON before the board is derived from it, so whatever that
    // conversion drops or fills in is settled for both and cannot show up as a difference between
    // them.
    SeqDocument expected = SeqDocument::fromJson(picked.document.toJson());
    SeqDocument start = SeqDocument::fromJson(expected.toJson());
    // Changes start only. Expected is handed over as const and remains the complete diagram.
    strip(start, expected, level, random);
    DiagramExerciseSpec spec;
    spec.solutionSummary = summary(expected);
    // The level is passed on too, so the same story can give a different prompt at another
    // difficulty. From here on spec.prompt is used and not the raw story, since only this text is
    // shown.
    spec.prompt = scrubDiagramParenHints(picked.story, level);
    // Needs the board after stripping and the prompt after scrubbing. Run earlier, it would count
    // names as given that have since been taken out of either.
    markStatedNames(expected, start, spec.prompt);
    spec.startJson = start.toJson();
    // Has to be set before the solution is written as JSON. Only the solution is given the text;
    // start was written out without this assignment.
    expected.taskText = spec.prompt;
    spec.expectedJson = expected.toJson();
    return spec;
}

// Takes parts out of start according to the level. Only the hard level reads expected, and it
// draws nothing from the random source.
void SeqDiagramExerciseGenerator::strip(SeqDocument &start, const SeqDocument &expected,
                                        InstructorDifficulty difficulty, SeededRandom &random)
{
    switch (difficulty) {
    case InstructorDifficulty::hard:
        // An empty board that keeps nothing but the title.
        start = SeqDocument{expected.title, {}, {}, {}, {}};
        return;
    case InstructorDifficulty::medium:
        stripMedium(start, random);
        return;
    // Leaves the switch for the stripEasy call below it, the path for any level that has not
    // returned by then.
    case InstructorDifficulty::easy:
        break;
    }
    stripEasy(start, random);
}

// Cuts a label at its first opening parenthesis: "login(user, pw)" gives "login", and "ergebnis"
// stays as it is. Trimming after the cut also removes a blank before the parenthesis. A label that
// begins with a parenthesis gives an empty name.
QString SeqDiagramExerciseGenerator::messageName(const QString &label)
{
    const qsizetype open = label.indexOf(u'(');
    return (open < 0 ? label : label.left(open)).trimmed();
}

// Marks in the solution which message names and guards can be read off the starting board or the
// prompt. Only the flags are written; labels and guards stay untouched.
void SeqDiagramExerciseGenerator::markStatedNames(SeqDocument &solution, const SeqDocument &start,
                                                  const QString &prompt)
{
    QSet<QString> onBoard;
    for (const SeqMessage &m : start.messages)
        onBoard.insert(diagramLabelKey(messageName(m.label)));
    // Messages are matched by name and not by id, so one drawn message marks every solution
    // message of the same name. A message still on the board with its label blanked does not count
    // through the board; its name must then appear in the prompt. On an empty board the prompt
    // alone decides.
    for (SeqMessage &m : solution.messages)
        m.labelStated = onBoard.contains(diagramLabelKey(messageName(m.label))) ||
                        diagramTextNames(prompt, messageName(m.label));
    for (SeqFragment &f : solution.fragments) {
        // Fragments are compared by the checker's own key, so a fragment counts as drawn here by
        // the same measure the checker uses.
        const bool drawn = std::any_of(start.fragments.cbegin(), start.fragments.cend(), [&](const SeqFragment &s) {
            return SeqDiagramExerciseChecker::fragKey(s) == SeqDiagramExerciseChecker::fragKey(f);
        });
        // For an alt both guards must be named in the prompt, because knowing one leaves the other
        // open. The OnlineBanking story quotes both "Saldo ok" and "zu wenig". For the other kinds
        // the guard alone is enough, and elseGuard is not looked at.
        f.guardStated = drawn || (diagramTextNames(prompt, f.guard) &&
                                  (f.kind != SeqFragmentKind::alt || diagramTextNames(prompt, f.elseGuard)));
    }
}

// Writes the solution as plain text, one line each for lifelines, messages and fragments. It works
// on a document with gaps as well: blank labels and unknown lifeline ids get a placeholder.
QString SeqDiagramExerciseGenerator::summary(const SeqDocument &doc)
{
    const auto nameOf = [&doc](const QString &id) {
        const SeqLifeline *l = doc.lifelineById(id);
        return l ? l->name : QStringLiteral("?");
    };
    QStringList names, messages, fragments;
    for (const SeqLifeline &l : doc.lifelines)
        names.append(l.name);
    for (const SeqMessage &m : doc.messages) {
        const QString label = m.label.trimmed();
        // The full label is kept here, parameters included, unlike in messageName. The first
        // message of Login becomes "login(user, pw): Benutzer→App".
        messages.append((label.isEmpty() ? QStringLiteral("(ohne Name)") : label) + QStringLiteral(": ") +
                        nameOf(m.fromId) + QStringLiteral("→") + nameOf(m.toId));
    }
    for (const SeqFragment &f : doc.fragments) {
        QString entry = seqFragmentKindName(f.kind);
        if (!f.guard.trimmed().isEmpty())
            entry += QLatin1Char('[') + f.guard.trimmed() + QLatin1Char(']');
        // An else guard is added only for an alt, so text left in that member of another kind does
        // not appear. Login's fragment gives its kind name followed by "[ok]/[fehler]".
        if (f.kind == SeqFragmentKind::alt && !f.elseGuard.trimmed().isEmpty())
            entry += QStringLiteral("/[") + f.elseGuard.trimmed() + QLatin1Char(']');
        fragments.append(entry);
    }
    // The entries are sorted, so their order here does not tell the order in time of the messages.
    // Messages are joined with semicolons because a label may contain commas itself, as in
    // "login(user, pw)".
    QString out = QStringLiteral("Lebenslinien: ") + sorted(names).join(QStringLiteral(", ")) +
                  QStringLiteral("\nNachrichten: ") + sorted(messages).join(QStringLiteral("; "));
    // The fragment line is left out entirely without fragments, while the two lines above it
    // appear even when their lists are empty.
    if (!fragments.isEmpty())
        out += QStringLiteral("\nFragmente: ") + sorted(fragments).join(QStringLiteral("; "));
    return out;
}
