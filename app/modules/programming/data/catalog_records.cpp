// Allocations and business-record reports.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using D = ProgrammingDifficulty;
using T = ProgrammingTrack;

} // namespace

namespace CatalogParts {

// Builds a fresh list of five tasks, each filled by position, so the order of the braces matters:
// id, title, German text, intro, signatures, examples, track, difficulty, scenarios, then C#, PHP
// and Java solutions and the pseudocode steps. The last string of a scenario is the result the
// solutions produce for it, so a changed rule must be carried through the text, example,
// scenarios, all three solutions and the pseudocode. The two allocation tasks return results by
// writing into the caller's rows, which is why their PHP signatures take the array by reference.
QList<TaskDef> recordTasks()
{
    // Allocations add before testing, so opening a new room restarts the total: with 40 seats,
    // 18+12=30 stays in room 1, 24 makes 54 and opens room 2 at 24, 9 gives 33, 17 opens room 3.
    // Breaking past the last room leaves 0 in the remaining rows. Tickets average only late ones,
    // (75+130)/2=102.5, and zero late tickets skip the division. Licences use a strict limit, so
    // 14 days extends and 15 does not. In the commission report, resetting aktuellerKunde to -1 on
    // an agent change prevents a second customer sum, and the strict comparison keeps the first
    // agent on a tie.
    return {
        TaskDef{u"ae_hard_exam_rooms"_s, u"Verteilung von Prüfungsgruppen"_s,
                u"Für die Abschlussprüfung stehen höchstens 6 Prüfungsräume zur Verfügung. Die Gruppen werden der Reihe "
                u"nach verteilt: Raum 1 wird gefüllt, dann Raum 2 und so weiter; ein voller Raum wird nicht wieder "
                u"betreten.\n\n"
                u"gruppenListe enthält pro Gruppe eine Zeile: [0] Gruppennummer, [1] Teilnehmerzahl, [2] zugewiesener "
                u"Raum (anfangs 0).\n\n"
                u"• Ein Raum hat maxPlaetze Plätze und nimmt höchstens maxGruppen Gruppen auf.\n"
                u"• Passt die nächste Gruppe nicht mehr in den aktuellen Raum, kommt sie in den nächsten.\n"
                u"• Gibt es keinen Raum mehr (mehr als 6), behalten diese und alle weiteren Gruppen die 0.\n"
                u"• Trage die Raumnummer in Spalte [2] ein."_s,
                ownMethodIntro,
                {{u"verteilePruefungsgruppen(maxPlaetze : Integer, maxGruppen : Integer, gruppenListe : zweidimensionales Array von Integer)"_s,
                  u"Die zu implementierende Methode. Sie schreibt die Raumnummer jeder Gruppe in Spalte [2] von gruppenListe."_s}},
                examples({{u"maxPlaetze = 40, maxGruppen = 2, Teilnehmer 18, 12, 24, 9, 17"_s, u"Räume 1, 1, 2, 2, 3"_s}}),
                T::ae, D::hard,
                {scenario(u"Beispiel: 40 Plätze, 2 Gruppen je Raum"_s, u"beispiel"_s, u"1,1,2,2,3"_s),
                 scenario(u"alle Gruppen in einen Raum"_s, u"ein_raum"_s, u"1,1,1"_s),
                 scenario(u"14 Gruppen, nur 6 Räume"_s, u"overflow"_s, u"1,1,2,2,3,3,4,4,5,5,6,6,0,0"_s),
                 scenario(u"Plätze reichen nur für eine Gruppe"_s, u"plaetze"_s, u"1,2,3"_s),
                 scenario(u"Gruppenzahl begrenzt"_s, u"gruppen"_s, u"1,1,2,2"_s)},
                {u"public static void VerteilePruefungsgruppen(int maxPlaetze, int maxGruppen, int[][] gruppenListe)"_s,
                 u"VerteilePruefungsgruppen"_s, todo(),
                 uR"~(int raum = 1;
int plaetze = 0;
int gruppen = 0;
for (int i = 0; i < gruppenListe.Length; i++)
{
    if (raum > 6)
    {
        break;
    }
    plaetze = plaetze + gruppenListe[i][1];
    if (plaetze <= maxPlaetze && gruppen < maxGruppen)
    {
        gruppen++;
    }
    else
    {
        raum = raum + 1;
        if (raum > 6)
        {
            break;
        }
        gruppen = 1;
        plaetze = gruppenListe[i][1];
    }
    gruppenListe[i][2] = raum;
}
)~"_s},
                {u"function verteilePruefungsgruppen(int $maxPlaetze, int $maxGruppen, array &$gruppenListe): void"_s,
                 u"verteilePruefungsgruppen"_s, todo(),
                 uR"~($raum = 1;
$plaetze = 0;
$gruppen = 0;
for ($i = 0; $i < count($gruppenListe); $i++)
{
    if ($raum > 6)
    {
        break;
    }
    $plaetze = $plaetze + $gruppenListe[$i][1];
    if ($plaetze <= $maxPlaetze && $gruppen < $maxGruppen)
    {
        $gruppen++;
    }
    else
    {
        $raum = $raum + 1;
        if ($raum > 6)
        {
            break;
        }
        $gruppen = 1;
        $plaetze = $gruppenListe[$i][1];
    }
    $gruppenListe[$i][2] = $raum;
}
)~"_s},
                {u"public static void verteilePruefungsgruppen(int maxPlaetze, int maxGruppen, int[][] gruppenListe)"_s,
                 u"verteilePruefungsgruppen"_s, todo(),
                 uR"~(int raum = 1;
int plaetze = 0;
int gruppen = 0;
for (int i = 0; i < gruppenListe.length; i++) {
    if (raum > 6) {
        break;
    }
    plaetze = plaetze + gruppenListe[i][1];
    if (plaetze <= maxPlaetze && gruppen < maxGruppen) {
        gruppen++;
    } else {
        raum = raum + 1;
        if (raum > 6) {
            break;
        }
        gruppen = 1;
        plaetze = gruppenListe[i][1];
    }
    gruppenListe[i][2] = raum;
}
)~"_s},
                {{u"start"_s, u"START verteilePruefungsgruppen(maxPlaetze, maxGruppen, gruppenListe)"_s},
                 {u"init"_s, u"raum = 1, plaetze = 0, gruppen = 0"_s},
                 {u"loop"_s, u"FÜR JEDE gruppe IN gruppenListe"_s},
                 {u"add"_s, u"    plaetze = plaetze + teilnehmer"_s},
                 {u"fits"_s, u"    WENN plaetze <= maxPlaetze UND gruppen < maxGruppen DANN gruppen = gruppen + 1"_s},
                 {u"next"_s, u"    SONST raum = raum + 1 (über 6: Ende), gruppen = 1, plaetze = teilnehmer"_s},
                 {u"assign"_s, u"    gruppe[2] = raum"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_hard_backup_distribution"_s, u"Zuordnung von Backup-Aufträgen"_s,
                u"Die nächtlichen Backup-Aufträge werden der Reihe nach auf die Backup-Server verteilt: Server 1 wird "
                u"gefüllt, dann Server 2 und so weiter; ein voller Server wird nicht wieder verwendet.\n\n"
                u"backupListe enthält pro Auftrag eine Zeile: [0] Datenmenge in GB, [1] zugewiesener Server (anfangs 0), "
                u"[2] Auftragsnummer.\n\n"
                u"• Ein Server speichert höchstens maxSpeicherGB und übernimmt höchstens maxAuftraege Aufträge.\n"
                u"• Passt der nächste Auftrag nicht mehr, kommt er auf den nächsten Server.\n"
                u"• Es gibt maxServer Server; danach behalten alle weiteren Aufträge die 0.\n"
                u"• Trage die Servernummer in Spalte [1] ein."_s,
                ownMethodIntro,
                {{u"erstelleBackupVerteilung(maxSpeicherGB : Integer, maxAuftraege : Integer, maxServer : Integer, backupListe : zweidimensionales Array von Integer)"_s,
                  u"Die zu implementierende Methode. Sie schreibt die Servernummer jedes Auftrags in Spalte [1] von backupListe."_s}},
                examples({{u"maxSpeicherGB = 300, maxAuftraege = 2, Aufträge 120, 80, 250, 60, 140 GB"_s, u"Server 1, 1, 2, 3, 3"_s}}),
                T::ae, D::hard,
                {scenario(u"Beispiel: 300 GB, 2 Aufträge je Server"_s, u"beispiel"_s, u"1,1,2,3,3"_s),
                 scenario(u"alles auf einen Server"_s, u"ein_server"_s, u"1,1,1"_s),
                 scenario(u"8 Aufträge, nur 3 Server"_s, u"overflow"_s, u"1,1,2,2,3,3,0,0"_s),
                 scenario(u"Speicher reicht nur für einen Auftrag"_s, u"speicher"_s, u"1,2,3"_s)},
                {u"public static void ErstelleBackupVerteilung(int maxSpeicherGB, int maxAuftraege, int maxServer, int[][] backupListe)"_s,
                 u"ErstelleBackupVerteilung"_s, todo(),
                 uR"~(int server = 1;
int belegt = 0;
int auftraege = 0;
for (int i = 0; i < backupListe.Length; i++)
{
    if (server > maxServer)
    {
        break;
    }
    belegt = belegt + backupListe[i][0];
    if (belegt <= maxSpeicherGB && auftraege < maxAuftraege)
    {
        auftraege++;
    }
    else
    {
        server = server + 1;
        if (server > maxServer)
        {
            break;
        }
        auftraege = 1;
        belegt = backupListe[i][0];
    }
    backupListe[i][1] = server;
}
)~"_s},
                {u"function erstelleBackupVerteilung(int $maxSpeicherGB, int $maxAuftraege, int $maxServer, array &$backupListe): void"_s,
                 u"erstelleBackupVerteilung"_s, todo(),
                 uR"~($server = 1;
$belegt = 0;
$auftraege = 0;
for ($i = 0; $i < count($backupListe); $i++)
{
    if ($server > $maxServer)
    {
        break;
    }
    $belegt = $belegt + $backupListe[$i][0];
    if ($belegt <= $maxSpeicherGB && $auftraege < $maxAuftraege)
    {
        $auftraege++;
    }
    else
    {
        $server = $server + 1;
        if ($server > $maxServer)
        {
            break;
        }
        $auftraege = 1;
        $belegt = $backupListe[$i][0];
    }
    $backupListe[$i][1] = $server;
}
)~"_s},
                {u"public static void erstelleBackupVerteilung(int maxSpeicherGB, int maxAuftraege, int maxServer, int[][] backupListe)"_s,
                 u"erstelleBackupVerteilung"_s, todo(),
                 uR"~(int server = 1;
int belegt = 0;
int auftraege = 0;
for (int i = 0; i < backupListe.length; i++) {
    if (server > maxServer) {
        break;
    }
    belegt = belegt + backupListe[i][0];
    if (belegt <= maxSpeicherGB && auftraege < maxAuftraege) {
        auftraege++;
    } else {
        server = server + 1;
        if (server > maxServer) {
            break;
        }
        auftraege = 1;
        belegt = backupListe[i][0];
    }
    backupListe[i][1] = server;
}
)~"_s},
                {{u"start"_s, u"START erstelleBackupVerteilung(maxSpeicherGB, maxAuftraege, maxServer, backupListe)"_s},
                 {u"init"_s, u"server = 1, belegt = 0, auftraege = 0"_s},
                 {u"loop"_s, u"FÜR JEDEN auftrag IN backupListe"_s},
                 {u"add"_s, u"    belegt = belegt + datenmenge"_s},
                 {u"fits"_s, u"    WENN belegt <= maxSpeicherGB UND auftraege < maxAuftraege DANN auftraege = auftraege + 1"_s},
                 {u"next"_s, u"    SONST server = server + 1 (über maxServer: Ende), auftraege = 1, belegt = datenmenge"_s},
                 {u"assign"_s, u"    auftrag[1] = server"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_support_tickets"_s, u"Auswertung von Support-Tickets"_s,
                u"Der Support wertet seine Tickets aus. Jede Zeile von tickets enthält [0] Ticket-ID, [1] Priorität "
                u"(1 bis 4), [2] Bearbeitungszeit in Minuten und [3] Status (0 offen, 1 in Bearbeitung, 2 abgeschlossen).\n\n"
                u"• Nur abgeschlossene Tickets zählen (istAbgeschlossen).\n"
                u"• Ein Ticket ist verspätet, wenn seine Bearbeitungszeit größer ist als die Grenze seiner Priorität "
                u"(ermittleGrenze); dann wird meldeVerspaetung mit seiner ID aufgerufen.\n"
                u"• Am Ende wird speichereStatistik mit der Anzahl der verspäteten Tickets und ihrer durchschnittlichen "
                u"Bearbeitungszeit aufgerufen (0.0, wenn keines verspätet ist)."_s,
                helperMethodIntro,
                {{u"werteTicketsAus(tickets : zweidimensionales Array von Integer)"_s, u"Die zu implementierende Methode."_s},
                 {u"istAbgeschlossen(status : Integer) : Boolean"_s, u"Vorhanden. true bei Status 2."_s},
                 {u"ermittleGrenze(prioritaet : Integer) : Integer"_s,
                  u"Vorhanden. Grenze in Minuten: 120 für Priorität 1, 90 für 2, 60 für 3, 30 für 4."_s},
                 {u"meldeVerspaetung(ticketId : Integer)"_s, u"Vorhanden. Meldet ein verspätetes Ticket."_s},
                 {u"speichereStatistik(anzahl : Integer, durchschnitt : Double)"_s, u"Vorhanden. Speichert die Statistik."_s}},
                examples({{u"[4711, 2, 35, 2], [4712, 4, 90, 1], [4713, 3, 75, 2], [4714, 1, 20, 0], [4715, 4, 130, 2]"_s,
                           u"meldeVerspaetung(4713), meldeVerspaetung(4715), speichereStatistik(2, 102.5)"_s}}),
                T::ae, D::medium,
                {scenario(u"Beispieldaten (5 Tickets)"_s, u"beispiel"_s, u"melde:4713,4715 | statistik:2,102.5"_s),
                 scenario(u"kein Ticket abgeschlossen"_s, u"keine_abgeschlossen"_s, u"melde: | statistik:0,0.0"_s),
                 scenario(u"alle rechtzeitig"_s, u"rechtzeitig"_s, u"melde: | statistik:0,0.0"_s),
                 scenario(u"ein verspätetes Ticket"_s, u"eine"_s, u"melde:100 | statistik:1,100.0"_s)},
                {u"public static void WerteTicketsAus(int[][] tickets)"_s, u"WerteTicketsAus"_s, todo(),
                 uR"~(int anzahl = 0;
int summe = 0;
foreach (int[] ticket in tickets)
{
    if (IstAbgeschlossen(ticket[3]) && ticket[2] > ErmittleGrenze(ticket[1]))
    {
        MeldeVerspaetung(ticket[0]);
        anzahl++;
        summe += ticket[2];
    }
}
double durchschnitt = anzahl > 0 ? (double)summe / anzahl : 0.0;
SpeichereStatistik(anzahl, durchschnitt);
)~"_s},
                {u"function werteTicketsAus(array $tickets): void"_s, u"werteTicketsAus"_s, todo(),
                 uR"~($anzahl = 0;
$summe = 0;
foreach ($tickets as $ticket)
{
    if (istAbgeschlossen($ticket[3]) && $ticket[2] > ermittleGrenze($ticket[1]))
    {
        meldeVerspaetung($ticket[0]);
        $anzahl++;
        $summe += $ticket[2];
    }
}
$durchschnitt = $anzahl > 0 ? $summe / $anzahl : 0.0;
speichereStatistik($anzahl, $durchschnitt);
)~"_s},
                {u"public static void werteTicketsAus(int[][] tickets)"_s, u"werteTicketsAus"_s, todo(),
                 uR"~(int anzahl = 0;
int summe = 0;
for (int[] ticket : tickets) {
    if (istAbgeschlossen(ticket[3]) && ticket[2] > ermittleGrenze(ticket[1])) {
        meldeVerspaetung(ticket[0]);
        anzahl++;
        summe += ticket[2];
    }
}
double durchschnitt = anzahl > 0 ? (double) summe / anzahl : 0.0;
speichereStatistik(anzahl, durchschnitt);
)~"_s},
                {{u"start"_s, u"START werteTicketsAus(tickets)"_s},
                 {u"init"_s, u"anzahl = 0, summe = 0"_s},
                 {u"loop"_s, u"FÜR JEDES ticket IN tickets"_s},
                 {u"check"_s, u"    WENN istAbgeschlossen(status) UND zeit > ermittleGrenze(prioritaet) DANN"_s},
                 {u"late"_s, u"        meldeVerspaetung(id), anzahl = anzahl + 1, summe = summe + zeit"_s},
                 {u"average"_s, u"WENN anzahl > 0 DANN durchschnitt = summe / anzahl SONST durchschnitt = 0"_s},
                 {u"save"_s, u"speichereStatistik(anzahl, durchschnitt)"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_hard_licenses"_s, u"Verwaltung von Softwarelizenzen"_s,
                u"Die IT prüft jeden Monat die Softwarelizenzen des Unternehmens. Die Lizenzverwaltung lizenzen kennt "
                u"ihre Anzahl (getAnzahl) und liefert jede Lizenz über ihre Position (getLizenz).\n\n"
                u"• Eine inaktive Lizenz wird gesperrt (sperren) und mit meldeGesperrteLizenz gemeldet.\n"
                u"• Eine aktive Lizenz mit weniger als 15 Resttagen wird um 365 Tage verlängert (verlaengere), und es "
                u"wird ein Verlängerungsauftrag erstellt (erstelleVerlaengerungsauftrag).\n"
                u"• Alle anderen Lizenzen bleiben unverändert."_s,
                helperMethodIntro,
                {{u"pruefeLizenzen()"_s, u"Die zu implementierende Methode."_s},
                 {u"lizenzen.getAnzahl() : Integer"_s, u"Vorhanden. Anzahl der Lizenzen."_s},
                 {u"lizenzen.getLizenz(index : Integer) : Lizenz"_s, u"Vorhanden. Die Lizenz an der Position index (ab 0)."_s},
                 {u"Lizenz.istAktiv() : Boolean"_s, u"Vorhanden. true, wenn die Lizenz aktiv ist."_s},
                 {u"Lizenz.getTageRest() : Integer"_s, u"Vorhanden. Verbleibende Tage der Lizenz."_s},
                 {u"Lizenz.verlaengere(tage : Integer)"_s, u"Vorhanden. Verlängert die Lizenz um tage Tage."_s},
                 {u"Lizenz.sperren()"_s, u"Vorhanden. Sperrt die Lizenz."_s},
                 {u"meldeGesperrteLizenz(lizenz : Lizenz)"_s, u"Vorhanden. Meldet eine gesperrte Lizenz."_s},
                 {u"erstelleVerlaengerungsauftrag(lizenz : Lizenz)"_s, u"Vorhanden. Erstellt einen Verlängerungsauftrag."_s}},
                examples({{u"(101, inaktiv, 40), (102, aktiv, 10), (103, aktiv, 60), (104, aktiv, 14), (105, inaktiv, 5)"_s,
                           u"gesperrt 101, 105; verlängert 102, 104"_s}}),
                T::ae, D::hard,
                {scenario(u"Beispieldaten (5 Lizenzen)"_s, u"beispiel"_s, u"sperre:101,105 | verl:102,104 | auftrag:102,104"_s),
                 scenario(u"alle Lizenzen in Ordnung"_s, u"ok"_s, u"sperre: | verl: | auftrag:"_s),
                 scenario(u"nur inaktive Lizenzen"_s, u"inaktiv"_s, u"sperre:1,2 | verl: | auftrag:"_s),
                 scenario(u"genau 15 Resttage"_s, u"grenze"_s, u"sperre: | verl: | auftrag:"_s),
                 scenario(u"0 Resttage"_s, u"null_tage"_s, u"sperre: | verl:77 | auftrag:77"_s)},
                {u"public static void PruefeLizenzen()"_s, u"PruefeLizenzen"_s, todo(),
                 uR"~(for (int i = 0; i < lizenzen.GetAnzahl(); i++)
{
    Lizenz lizenz = lizenzen.GetLizenz(i);
    if (!lizenz.IstAktiv())
    {
        lizenz.Sperren();
        MeldeGesperrteLizenz(lizenz);
    }
    else if (lizenz.GetTageRest() < 15)
    {
        lizenz.Verlaengere(365);
        ErstelleVerlaengerungsauftrag(lizenz);
    }
}
)~"_s},
                {u"function pruefeLizenzen(): void"_s, u"pruefeLizenzen"_s, todo(),
                 uR"~(global $lizenzen;
for ($i = 0; $i < $lizenzen->getAnzahl(); $i++)
{
    $lizenz = $lizenzen->getLizenz($i);
    if (!$lizenz->istAktiv())
    {
        $lizenz->sperren();
        meldeGesperrteLizenz($lizenz);
    }
    elseif ($lizenz->getTageRest() < 15)
    {
        $lizenz->verlaengere(365);
        erstelleVerlaengerungsauftrag($lizenz);
    }
}
)~"_s},
                {u"public static void pruefeLizenzen()"_s, u"pruefeLizenzen"_s, todo(),
                 uR"~(for (int i = 0; i < lizenzen.getAnzahl(); i++) {
    Lizenz lizenz = lizenzen.getLizenz(i);
    if (!lizenz.istAktiv()) {
        lizenz.sperren();
        meldeGesperrteLizenz(lizenz);
    } else if (lizenz.getTageRest() < 15) {
        lizenz.verlaengere(365);
        erstelleVerlaengerungsauftrag(lizenz);
    }
}
)~"_s},
                {{u"start"_s, u"START pruefeLizenzen()"_s},
                 {u"loop"_s, u"FÜR i = 0 BIS lizenzen.getAnzahl() - 1"_s},
                 {u"get"_s, u"    lizenz = lizenzen.getLizenz(i)"_s},
                 {u"inactive"_s, u"    WENN NICHT lizenz.istAktiv() DANN lizenz.sperren(), meldeGesperrteLizenz(lizenz)"_s},
                 {u"short"_s, u"    SONST WENN lizenz.getTageRest() < 15 DANN"_s},
                 {u"extend"_s, u"        lizenz.verlaengere(365), erstelleVerlaengerungsauftrag(lizenz)"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_hard_commission_report"_s, u"Provisionsabrechnung (Gruppenwechsel)"_s,
                u"Die Verkaufstabelle VKA ist nach Vertreter, Kunde und Auftrag sortiert. Erstelle die "
                u"Provisionsabrechnung mit Gruppenwechsel:\n\n"
                u"• Beim ersten Auftrag eines Vertreters: printAgentData; beim ersten Auftrag eines Kunden: printCustomerData; "
                u"für jeden Auftrag: printOrderData.\n"
                u"• Endet ein Kunde, druckt printSum(\"Summe\", …) seine Netto- und Provisionssumme.\n"
                u"• Endet ein Vertreter, folgt nach der Kundensumme printSum(\"Vertreter Gesamt\", …).\n"
                u"• Am Ende druckt printSum(\"Summen Gesamt\", …) die Gesamtsummen und printMaxText den Vertreter mit dem "
                u"höchsten Nettoumsatz (bei Gleichstand den ersten).\n\n"
                u"Ein neuer Vertreter beginnt immer auch eine neue Kundengruppe."_s,
                helperMethodIntro,
                {{u"erstelleAbrechnung()"_s, u"Die zu implementierende Methode."_s},
                 {u"VKA : Array"_s, u"Vorhanden. Die Verkaufstabelle, eine Zeile pro Auftrag."_s},
                 {u"getAgentData(zeile : Integer) : Integer"_s, u"Vorhanden. Vertreternummer der Zeile."_s},
                 {u"getCustomerData(zeile : Integer) : Integer"_s, u"Vorhanden. Kundennummer der Zeile."_s},
                 {u"getOrderData(zeile : Integer) : Integer"_s, u"Vorhanden. Auftragsnummer der Zeile."_s},
                 {u"getNetto(auftrag : Integer) : Double"_s, u"Vorhanden. Nettoumsatz des Auftrags."_s},
                 {u"getProv(auftrag : Integer) : Double"_s, u"Vorhanden. Provision des Auftrags."_s},
                 {u"printAgentData(vertreter : Integer)"_s, u"Vorhanden. Druckt den Vertreterkopf."_s},
                 {u"printCustomerData(kunde : Integer)"_s, u"Vorhanden. Druckt den Kundenkopf."_s},
                 {u"printOrderData(auftrag : Integer)"_s, u"Vorhanden. Druckt eine Auftragszeile."_s},
                 {u"printSum(text : String, netto : Double, prov : Double)"_s, u"Vorhanden. Druckt eine Summenzeile."_s},
                 {u"printMaxText(vertreter : Integer)"_s, u"Vorhanden. Druckt den Vertreter mit dem höchsten Nettoumsatz."_s}},
                examples({{u"Vertreter 4711 (Kunden 22333, 22444), Vertreter 4812 (Kunde 23001)"_s,
                           u"Köpfe, Auftragszeilen, „Summe“ je Kunde, „Vertreter Gesamt“ je Vertreter, „Summen Gesamt“, Vertreter 4711"_s}}),
                T::ae, D::hard,
                {scenario(u"Beispieldaten (2 Vertreter)"_s, u"beispiel"_s,
                          u"A:4711|C:22333|O:88101|O:88102|S:Summe|C:22444|O:88110|S:Summe|S:Vertreter Gesamt|A:4812|C:23001|O:89001|S:Summe|S:Vertreter Gesamt|S:Summen Gesamt|MAX:4711"_s),
                 scenario(u"ein einzelner Auftrag"_s, u"einzeln"_s,
                          u"A:100|C:200|O:300|S:Summe|S:Vertreter Gesamt|S:Summen Gesamt|MAX:100"_s),
                 scenario(u"ein Kunde, drei Aufträge"_s, u"ein_kunde"_s,
                          u"A:7|C:70|O:1|O:2|O:3|S:Summe|S:Vertreter Gesamt|S:Summen Gesamt|MAX:7"_s),
                 scenario(u"zweiter Vertreter mit höherem Umsatz"_s, u"max_zweiter"_s,
                          u"A:10|C:11|O:100|S:Summe|S:Vertreter Gesamt|A:20|C:21|O:200|O:201|S:Summe|S:Vertreter Gesamt|S:Summen Gesamt|MAX:20"_s),
                 scenario(u"gleicher Umsatz"_s, u"gleichstand"_s,
                          u"A:1|C:10|O:100|S:Summe|S:Vertreter Gesamt|A:2|C:20|O:200|S:Summe|S:Vertreter Gesamt|S:Summen Gesamt|MAX:1"_s)},
                {u"public static void ErstelleAbrechnung()"_s, u"ErstelleAbrechnung"_s, todo(),
                 uR"~(int aktuellerVertreter = -1;
int aktuellerKunde = -1;
double kundeNetto = 0, kundeProv = 0;
double vertreterNetto = 0, vertreterProv = 0;
double gesamtNetto = 0, gesamtProv = 0;
int besterVertreter = -1;
double besterUmsatz = -1;
for (int i = 0; i < VKA.Length; i++)
{
    int vertreter = GetAgentData(i);
    int kunde = GetCustomerData(i);
    int auftrag = GetOrderData(i);
    if (vertreter != aktuellerVertreter)
    {
        if (aktuellerVertreter != -1)
        {
            PrintSum("Summe", kundeNetto, kundeProv);
            PrintSum("Vertreter Gesamt", vertreterNetto, vertreterProv);
            if (vertreterNetto > besterUmsatz)
            {
                besterUmsatz = vertreterNetto;
                besterVertreter = aktuellerVertreter;
            }
        }
        PrintAgentData(vertreter);
        aktuellerVertreter = vertreter;
        aktuellerKunde = -1;
        vertreterNetto = 0;
        vertreterProv = 0;
    }
    if (kunde != aktuellerKunde)
    {
        if (aktuellerKunde != -1)
        {
            PrintSum("Summe", kundeNetto, kundeProv);
        }
        PrintCustomerData(kunde);
        aktuellerKunde = kunde;
        kundeNetto = 0;
        kundeProv = 0;
    }
    PrintOrderData(auftrag);
    double netto = GetNetto(auftrag);
    double prov = GetProv(auftrag);
    kundeNetto += netto;
    kundeProv += prov;
    vertreterNetto += netto;
    vertreterProv += prov;
    gesamtNetto += netto;
    gesamtProv += prov;
}
if (aktuellerVertreter != -1)
{
    PrintSum("Summe", kundeNetto, kundeProv);
    PrintSum("Vertreter Gesamt", vertreterNetto, vertreterProv);
    if (vertreterNetto > besterUmsatz)
    {
        besterVertreter = aktuellerVertreter;
    }
}
PrintSum("Summen Gesamt", gesamtNetto, gesamtProv);
PrintMaxText(besterVertreter);
)~"_s},
                {u"function erstelleAbrechnung(): void"_s, u"erstelleAbrechnung"_s, todo(),
                 uR"~(global $VKA;
$aktuellerVertreter = -1;
$aktuellerKunde = -1;
$kundeNetto = $kundeProv = 0.0;
$vertreterNetto = $vertreterProv = 0.0;
$gesamtNetto = $gesamtProv = 0.0;
$besterVertreter = -1;
$besterUmsatz = -1.0;
for ($i = 0; $i < count($VKA); $i++)
{
    $vertreter = getAgentData($i);
    $kunde = getCustomerData($i);
    $auftrag = getOrderData($i);
    if ($vertreter !== $aktuellerVertreter)
    {
        if ($aktuellerVertreter !== -1)
        {
            printSum('Summe', $kundeNetto, $kundeProv);
            printSum('Vertreter Gesamt', $vertreterNetto, $vertreterProv);
            if ($vertreterNetto > $besterUmsatz)
            {
                $besterUmsatz = $vertreterNetto;
                $besterVertreter = $aktuellerVertreter;
            }
        }
        printAgentData($vertreter);
        $aktuellerVertreter = $vertreter;
        $aktuellerKunde = -1;
        $vertreterNetto = $vertreterProv = 0.0;
    }
    if ($kunde !== $aktuellerKunde)
    {
        if ($aktuellerKunde !== -1)
        {
            printSum('Summe', $kundeNetto, $kundeProv);
        }
        printCustomerData($kunde);
        $aktuellerKunde = $kunde;
        $kundeNetto = $kundeProv = 0.0;
    }
    printOrderData($auftrag);
    $netto = getNetto($auftrag);
    $prov = getProv($auftrag);
    $kundeNetto += $netto;
    $kundeProv += $prov;
    $vertreterNetto += $netto;
    $vertreterProv += $prov;
    $gesamtNetto += $netto;
    $gesamtProv += $prov;
}
if ($aktuellerVertreter !== -1)
{
    printSum('Summe', $kundeNetto, $kundeProv);
    printSum('Vertreter Gesamt', $vertreterNetto, $vertreterProv);
    if ($vertreterNetto > $besterUmsatz)
    {
        $besterVertreter = $aktuellerVertreter;
    }
}
printSum('Summen Gesamt', $gesamtNetto, $gesamtProv);
printMaxText($besterVertreter);
)~"_s},
                {u"public static void erstelleAbrechnung()"_s, u"erstelleAbrechnung"_s, todo(),
                 uR"~(int aktuellerVertreter = -1;
int aktuellerKunde = -1;
double kundeNetto = 0, kundeProv = 0;
double vertreterNetto = 0, vertreterProv = 0;
double gesamtNetto = 0, gesamtProv = 0;
int besterVertreter = -1;
double besterUmsatz = -1;
for (int i = 0; i < VKA.length; i++) {
    int vertreter = getAgentData(i);
    int kunde = getCustomerData(i);
    int auftrag = getOrderData(i);
    if (vertreter != aktuellerVertreter) {
        if (aktuellerVertreter != -1) {
            printSum("Summe", kundeNetto, kundeProv);
            printSum("Vertreter Gesamt", vertreterNetto, vertreterProv);
            if (vertreterNetto > besterUmsatz) {
                besterUmsatz = vertreterNetto;
                besterVertreter = aktuellerVertreter;
            }
        }
        printAgentData(vertreter);
        aktuellerVertreter = vertreter;
        aktuellerKunde = -1;
        vertreterNetto = 0;
        vertreterProv = 0;
    }
    if (kunde != aktuellerKunde) {
        if (aktuellerKunde != -1) {
            printSum("Summe", kundeNetto, kundeProv);
        }
        printCustomerData(kunde);
        aktuellerKunde = kunde;
        kundeNetto = 0;
        kundeProv = 0;
    }
    printOrderData(auftrag);
    double netto = getNetto(auftrag);
    double prov = getProv(auftrag);
    kundeNetto += netto;
    kundeProv += prov;
    vertreterNetto += netto;
    vertreterProv += prov;
    gesamtNetto += netto;
    gesamtProv += prov;
}
if (aktuellerVertreter != -1) {
    printSum("Summe", kundeNetto, kundeProv);
    printSum("Vertreter Gesamt", vertreterNetto, vertreterProv);
    if (vertreterNetto > besterUmsatz) {
        besterVertreter = aktuellerVertreter;
    }
}
printSum("Summen Gesamt", gesamtNetto, gesamtProv);
printMaxText(besterVertreter);
)~"_s},
                {{u"start"_s, u"START erstelleAbrechnung()"_s},
                 {u"loop"_s, u"FÜR JEDE zeile IN VKA"_s},
                 {u"agent"_s, u"    WENN neuer Vertreter DANN vorherige Kunden- und Vertretersumme drucken, printAgentData"_s},
                 {u"customer"_s, u"    WENN neuer Kunde DANN vorherige Kundensumme drucken, printCustomerData"_s},
                 {u"order"_s, u"    printOrderData, netto und prov zu allen Summen addieren"_s},
                 {u"close"_s, u"letzte Kunden- und Vertretersumme drucken"_s},
                 {u"total"_s, u"printSum(\"Summen Gesamt\", …), printMaxText(besterVertreter)"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
