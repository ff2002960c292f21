// Report tasks: monitoring reports, business records and allocations. The given methods are
// described in the method list; the checker judges the calls the learner writes.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using D = ProgrammingDifficulty;
using T = ProgrammingTrack;

// These helper texts are target-language source held as strings, so the C++ build never checks
// them. The first-half helper goes into the fifth slot of the language block in the watt task,
// while the two other averages go into the last slot next to the solution. The split follows the
// task text: the first is given to the learner, the other two have to be written. Moving a helper
// from one slot to the other would change what the task says is already there.
const QString firstHalfCs = uR"~(// Gegeben: Durchschnitt der Minuten 00 bis 29.
static double DurchschnittErsteHaelfte(double[] wattWerte)
{
    double summe = 0;
    for (int i = 0; i < 30; i++)
    {
        summe += wattWerte[i];
    }
    return summe / 30;
}
)~"_s;
// PHP twin of the C# helper, with the same bounds and divisor. The sum starts at 0.0 so that it is
// a float from the first addition, matching the declared return type. The array must have the
// integer keys 0 to 29, since the loop addresses entries by number and not by iteration order. The
// name starts in lower case here because the PHP solution calls it that way; the C# text uses a
// capital.
const QString firstHalfPhp = uR"~(// Gegeben: Durchschnitt der Minuten 00 bis 29.
function durchschnittErsteHaelfte(array $wattWerte): float
{
    $summe = 0.0;
    for ($i = 0; $i < 30; $i++)
    {
        $summe += $wattWerte[$i];
    }
    return $summe / 30;
}
)~"_s;
// Java twin with the same range and divisor. The Java solution stores the result in a local
// variable with the same name as this method. Java permits that because methods and variables have
// separate namespaces, so the call still resolves to the method. The C# solution relies on the
// capital letter instead: there a local spelled exactly like the method would hide it inside its
// own initializer.
const QString firstHalfJava = uR"~(// Gegeben: Durchschnitt der Minuten 00 bis 29.
static double durchschnittErsteHaelfte(double[] wattWerte) {
    double summe = 0;
    for (int i = 0; i < 30; i++) {
        summe += wattWerte[i];
    }
    return summe / 30;
}
)~"_s;

// Both averages belong to the reference answer and are called from its main method, so their names
// must match those calls exactly. The second half runs from 30 up to but excluding 60, which joins
// the given range 0 to 29 with no gap or overlap. For 30 × 150 W followed by 30 × 200 W, the
// second half is 6000 / 30 = 200 and the total is 10500 / 60 = 175. The array needs 60 entries.
const QString averagesCs = uR"~(static double DurchschnittZweiteHaelfte(double[] wattWerte)
{
    double summe = 0;
    for (int i = 30; i < 60; i++)
    {
        summe += wattWerte[i];
    }
    return summe / 30;
}

static double DurchschnittGesamt(double[] wattWerte)
{
    double summe = 0;
    for (int i = 0; i < 60; i++)
    {
        summe += wattWerte[i];
    }
    return summe / 60;
}
)~"_s;
// The total is summed afresh from the 60 readings instead of being built from the two half-hour
// results. Both ways agree because the halves are equally long: (150 + 200) / 2 is 175, the same
// as 10500 / 60. If the ranges were ever made unequal, averaging the two averages would no longer
// match, and the divisors 30 and 60 would have to change together with the loop bounds.
const QString averagesPhp = uR"~(function durchschnittZweiteHaelfte(array $wattWerte): float
{
    $summe = 0.0;
    for ($i = 30; $i < 60; $i++)
    {
        $summe += $wattWerte[$i];
    }
    return $summe / 30;
}

function durchschnittGesamt(array $wattWerte): float
{
    $summe = 0.0;
    for ($i = 0; $i < 60; $i++)
    {
        $summe += $wattWerte[$i];
    }
    return $summe / 60;
}
)~"_s;
// This text ends with a line break and is extended in businessTasks, where a format method is
// appended before the result enters the Java block. Java prints a double of 175 as 175.0, while
// the expected report says 175, so the Java solution needs that extra method. PHP gets the short
// form through round, and C# prints a whole double without decimals anyway.
const QString averagesJava = uR"~(static double durchschnittZweiteHaelfte(double[] wattWerte) {
    double summe = 0;
    for (int i = 30; i < 60; i++) {
        summe += wattWerte[i];
    }
    return summe / 30;
}

static double durchschnittGesamt(double[] wattWerte) {
    double summe = 0;
    for (int i = 0; i < 60; i++) {
        summe += wattWerte[i];
    }
    return summe / 60;
}
)~"_s;

} // namespace

namespace CatalogParts {

// Builds a fresh list of three tasks on each call, in the order in which they are written: one for
// the fisi track and two for ae. The nested braces fill TaskDef by position, so neighbouring
// values of the same type, such as title and description or the C#, PHP and Java blocks, can be
// swapped without a compile error. The helper strings above must be constructed before the call,
// which a static initializer in another source file would not guarantee.
QList<TaskDef> businessTasks()
{
    return {
        TaskDef{u"fisi_medium_server_watt"_s, u"Stromverbrauch eines Servers auswerten"_s,
                u"Ein Strommessgerät liefert eine Stunde lang jede Minute die Leistungsaufnahme eines Servers in Watt: "
                u"60 Werte, Index 0 bis 59 für die Minuten 00 bis 59.\n\n"
                u"• DurchschnittErsteHaelfte (Minuten 00 bis 29) ist vorhanden.\n"
                u"• Schreibe DurchschnittZweiteHaelfte (Minuten 30 bis 59) und DurchschnittGesamt (alle 60 Werte).\n"
                u"• WerteAuswerten ruft die drei Methoden auf, speichert die Ergebnisse in durchschnittErsteHaelfte, "
                u"durchschnittZweiteHaelfte und durchschnittGesamt und vergleicht die Halbstunden mit if.\n\n"
                u"Die Ausgabe hat drei Zeilen: zuerst \"Gesamt: … W\", dann die Halbstunde mit dem höheren Durchschnitt, "
                u"dann die andere (bei Gleichstand 00 - 29 zuerst):\n\n"
                u"Gesamt: 175 W\n30 - 59: 200 W\n00 - 29: 150 W\n\n"
                u"Ganze Werte werden ohne Nachkommastellen ausgegeben. Sortierfunktionen sind nicht erlaubt."_s,
                u"Du implementierst WerteAuswerten, DurchschnittZweiteHaelfte und DurchschnittGesamt. DurchschnittErsteHaelfte ist bereits vorhanden."_s,
                {{u"WerteAuswerten(wattWerte : Array of Double) : String"_s,
                  u"Die zu implementierende Methode. Parameter wattWerte sind die 60 Minutenwerte. Rückgabe der dreizeilige Bericht."_s},
                 {u"DurchschnittErsteHaelfte(wattWerte : Array of Double) : Double"_s, u"Vorhanden. Durchschnitt der Minuten 00 bis 29."_s},
                 {u"DurchschnittZweiteHaelfte(wattWerte : Array of Double) : Double"_s, u"Zu implementieren. Durchschnitt der Minuten 30 bis 59."_s},
                 {u"DurchschnittGesamt(wattWerte : Array of Double) : Double"_s, u"Zu implementieren. Durchschnitt aller 60 Werte."_s}},
                examples({{u"30 × 150 W, dann 30 × 200 W"_s, u"Gesamt: 175 W\n30 - 59: 200 W\n00 - 29: 150 W"_s}}),
                T::fisi, D::medium,
                {scenario(u"30 × 150 W, dann 30 × 200 W"_s, u"zweite_hoeher"_s, u"Gesamt: 175 W\n30 - 59: 200 W\n00 - 29: 150 W"_s),
                 scenario(u"30 × 220 W, dann 30 × 180 W"_s, u"erste_hoeher"_s, u"Gesamt: 200 W\n00 - 29: 220 W\n30 - 59: 180 W"_s),
                 scenario(u"30 × 100 W, dann 30 × 150 W"_s, u"gemischt_zweite"_s, u"Gesamt: 125 W\n30 - 59: 150 W\n00 - 29: 100 W"_s),
                 scenario(u"30 × 160 W, dann 30 × 120 W"_s, u"gemischt_erste"_s, u"Gesamt: 140 W\n00 - 29: 160 W\n30 - 59: 120 W"_s),
                 scenario(u"60 × 100 W"_s, u"gleichstand"_s, u"Gesamt: 100 W\n00 - 29: 100 W\n30 - 59: 100 W"_s)},
                {u"public static string WerteAuswerten(double[] wattWerte)"_s, u"WerteAuswerten"_s, todo(u"return \"\";"_s),
                 uR"~(double durchschnittErsteHaelfte = DurchschnittErsteHaelfte(wattWerte);
double durchschnittZweiteHaelfte = DurchschnittZweiteHaelfte(wattWerte);
double durchschnittGesamt = DurchschnittGesamt(wattWerte);
string erste = "00 - 29: " + durchschnittErsteHaelfte + " W";
string zweite = "30 - 59: " + durchschnittZweiteHaelfte + " W";
string ausgabe = "Gesamt: " + durchschnittGesamt + " W\n";
if (durchschnittZweiteHaelfte > durchschnittErsteHaelfte)
{
    ausgabe += zweite + "\n" + erste;
}
else
{
    ausgabe += erste + "\n" + zweite;
}
return ausgabe;
)~"_s,
                 firstHalfCs, {}, averagesCs},
                {u"function werteAuswerten(array $wattWerte): string"_s, u"werteAuswerten"_s, todo(u"return '';"_s),
                 uR"~($durchschnittErsteHaelfte = durchschnittErsteHaelfte($wattWerte);
$durchschnittZweiteHaelfte = durchschnittZweiteHaelfte($wattWerte);
$durchschnittGesamt = durchschnittGesamt($wattWerte);
$erste = '00 - 29: ' . round($durchschnittErsteHaelfte, 2) . ' W';
$zweite = '30 - 59: ' . round($durchschnittZweiteHaelfte, 2) . ' W';
$ausgabe = 'Gesamt: ' . round($durchschnittGesamt, 2) . " W\n";
if ($durchschnittZweiteHaelfte > $durchschnittErsteHaelfte)
{
    $ausgabe .= $zweite . "\n" . $erste;
}
else
{
    $ausgabe .= $erste . "\n" . $zweite;
}
return $ausgabe;
)~"_s,
                 firstHalfPhp, {}, averagesPhp},
                {u"public static String werteAuswerten(double[] wattWerte)"_s, u"werteAuswerten"_s, todo(u"return \"\";"_s),
                 uR"~(double durchschnittErsteHaelfte = durchschnittErsteHaelfte(wattWerte);
double durchschnittZweiteHaelfte = durchschnittZweiteHaelfte(wattWerte);
double durchschnittGesamt = durchschnittGesamt(wattWerte);
String erste = "00 - 29: " + format(durchschnittErsteHaelfte) + " W";
String zweite = "30 - 59: " + format(durchschnittZweiteHaelfte) + " W";
String ausgabe = "Gesamt: " + format(durchschnittGesamt) + " W\n";
if (durchschnittZweiteHaelfte > durchschnittErsteHaelfte) {
    ausgabe += zweite + "\n" + erste;
} else {
    ausgabe += erste + "\n" + zweite;
}
return ausgabe;
)~"_s,
                 firstHalfJava, {},
                 averagesJava + uR"~(
// Ganze Werte ohne Nachkommastellen.
static String format(double wert) {
    return wert == Math.rint(wert) ? String.valueOf((long) wert) : String.valueOf(Math.round(wert * 100) / 100.0);
}
)~"_s},
                {{u"start"_s, u"START WerteAuswerten(wattWerte)"_s},
                 {u"first"_s, u"durchschnittErsteHaelfte = DurchschnittErsteHaelfte(wattWerte)"_s},
                 {u"second"_s, u"durchschnittZweiteHaelfte = DurchschnittZweiteHaelfte(wattWerte)"_s},
                 {u"total"_s, u"durchschnittGesamt = DurchschnittGesamt(wattWerte)"_s},
                 {u"head"_s, u"ausgabe = \"Gesamt: \" + durchschnittGesamt + \" W\""_s},
                 {u"compare"_s, u"WENN durchschnittZweiteHaelfte > durchschnittErsteHaelfte DANN zuerst Zeile 30 - 59, dann 00 - 29"_s},
                 {u"else"_s, u"SONST zuerst Zeile 00 - 29, dann 30 - 59"_s},
                 {u"return"_s, u"gib ausgabe zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_server_load"_s, u"Auswertung von Serverauslastungen"_s,
                u"Das Monitoring eines Rechenzentrums liefert pro Server eine Zeile mit [0] Server-ID, [1] CPU-Last in %, "
                u"[2] RAM-Last in % und [3] Zahl der aktiven Benutzer.\n\n"
                u"Ermittle den kritischen Server: Unter allen stark ausgelasteten Servern (istStarkAusgelastet) ist es "
                u"der mit den meisten aktiven Benutzern; bei gleicher Benutzerzahl bleibt der zuerst gefundene.\n\n"
                u"• Gibt es einen solchen Server, rufe meldeServer mit seiner ID auf.\n"
                u"• Sonst rufe meldeKeineUeberlastung auf."_s,
                helperMethodIntro,
                {{u"ermittleKritischenServer(messungen : zweidimensionales Array von Integer)"_s,
                  u"Die zu implementierende Methode. Parameter messungen enthält eine Zeile pro Server."_s},
                 {u"istStarkAusgelastet(cpu : Integer, ram : Integer) : Boolean"_s,
                  u"Vorhanden. true, wenn CPU- und RAM-Last jeweils mindestens 80 % betragen."_s},
                 {u"meldeServer(serverId : Integer)"_s, u"Vorhanden. Meldet den kritischen Server."_s},
                 {u"meldeKeineUeberlastung()"_s, u"Vorhanden. Meldet, dass kein Server überlastet ist."_s}},
                examples({{u"[101, 45, 62, 18], [102, 88, 73, 31], [103, 91, 94, 12], [104, 76, 81, 27], [105, 95, 89, 42]"_s,
                           u"meldeServer(105)"_s}}),
                T::ae, D::medium,
                {scenario(u"Beispieldaten (5 Server)"_s, u"beispiel"_s, u"meldeServer:105"_s),
                 scenario(u"kein Server überlastet"_s, u"keine"_s, u"meldeKeineUeberlastung"_s),
                 scenario(u"gleiche Benutzerzahl"_s, u"gleichstand"_s, u"meldeServer:201"_s),
                 scenario(u"nur ein Server überlastet"_s, u"einer"_s, u"meldeServer:9"_s)},
                {u"public static void ErmittleKritischenServer(int[][] messungen)"_s, u"ErmittleKritischenServer"_s, todo(),
                 uR"~(int besterServer = -1;
int meisteBenutzer = -1;
foreach (int[] messung in messungen)
{
    if (IstStarkAusgelastet(messung[1], messung[2]) && messung[3] > meisteBenutzer)
    {
        besterServer = messung[0];
        meisteBenutzer = messung[3];
    }
}
if (besterServer == -1)
{
    MeldeKeineUeberlastung();
}
else
{
    MeldeServer(besterServer);
}
)~"_s},
                {u"function ermittleKritischenServer(array $messungen): void"_s, u"ermittleKritischenServer"_s, todo(),
                 uR"~($besterServer = -1;
$meisteBenutzer = -1;
foreach ($messungen as $messung)
{
    if (istStarkAusgelastet($messung[1], $messung[2]) && $messung[3] > $meisteBenutzer)
    {
        $besterServer = $messung[0];
        $meisteBenutzer = $messung[3];
    }
}
if ($besterServer === -1)
{
    meldeKeineUeberlastung();
}
else
{
    meldeServer($besterServer);
}
)~"_s},
                {u"public static void ermittleKritischenServer(int[][] messungen)"_s, u"ermittleKritischenServer"_s, todo(),
                 uR"~(int besterServer = -1;
int meisteBenutzer = -1;
for (int[] messung : messungen) {
    if (istStarkAusgelastet(messung[1], messung[2]) && messung[3] > meisteBenutzer) {
        besterServer = messung[0];
        meisteBenutzer = messung[3];
    }
}
if (besterServer == -1) {
    meldeKeineUeberlastung();
} else {
    meldeServer(besterServer);
}
)~"_s},
                {{u"start"_s, u"START ermittleKritischenServer(messungen)"_s},
                 {u"init"_s, u"besterServer = -1, meisteBenutzer = -1"_s},
                 {u"loop"_s, u"FÜR JEDE messung IN messungen"_s},
                 {u"check"_s, u"    WENN istStarkAusgelastet(cpu, ram) UND benutzer > meisteBenutzer DANN"_s},
                 {u"keep"_s, u"        besterServer = id, meisteBenutzer = benutzer"_s},
                 {u"none"_s, u"WENN besterServer = -1 DANN meldeKeineUeberlastung()"_s},
                 {u"report"_s, u"SONST meldeServer(besterServer)"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_hard_production_monitor"_s, u"Überwachung einer Produktionsanlage"_s,
                u"Eine Maschine liefert Messwerte in zeitlicher Reihenfolge, jeder mit Temperatur (°C) und Vibration "
                u"(mm/s). Ein Messwert ist kritisch, wenn die Temperatur mindestens 80 °C oder die Vibration mindestens "
                u"7.5 mm/s beträgt.\n\n"
                u"Werte zusammenhängende Folgen kritischer Messwerte aus:\n"
                u"• 1 oder 2 kritische Werte hintereinander: meldeWarnung(maschinenId)\n"
                u"• 3 oder mehr kritische Werte hintereinander: meldeStoerung(maschinenId)\n\n"
                u"Eine Folge endet mit dem ersten unkritischen Messwert. Achtung: Eine Folge, die bis zum letzten "
                u"Messwert reicht, muss nach der Schleife noch gemeldet werden."_s,
                helperMethodIntro,
                {{u"auswertung(maschinenId : Integer)"_s, u"Die zu implementierende Methode. Parameter maschinenId ist die Nummer der Maschine."_s},
                 {u"holeMesswerte(maschinenId : Integer) : Array von Messwert"_s, u"Vorhanden. Liefert die Messwerte der Maschine in zeitlicher Reihenfolge."_s},
                 {u"Messwert.getTemperatur() : Double"_s, u"Vorhanden. Temperatur des Messwerts in °C."_s},
                 {u"Messwert.getVibration() : Double"_s, u"Vorhanden. Vibration des Messwerts in mm/s."_s},
                 {u"meldeWarnung(maschinenId : Integer)"_s, u"Vorhanden. Meldet eine Warnung."_s},
                 {u"meldeStoerung(maschinenId : Integer)"_s, u"Vorhanden. Meldet eine Störung."_s}},
                examples({{u"Temperaturen 72, 81, 84, 76, 82, 83, 85, 87, 71, 90"_s, u"Warnung, Störung, Warnung"_s}}),
                T::ae, D::hard,
                {scenario(u"Beispieldaten (10 Messwerte)"_s, u"beispiel"_s, u"Warnung, Störung, Warnung"_s),
                 scenario(u"ein kritischer Wert"_s, u"single"_s, u"Warnung"_s),
                 scenario(u"drei kritische Werte"_s, u"triple"_s, u"Störung"_s),
                 scenario(u"keine kritischen Werte"_s, u"none"_s, u"(keine)"_s),
                 scenario(u"Folge bis zum Listenende"_s, u"end"_s, u"Störung"_s)},
                {u"public static void Auswertung(int maschinenId)"_s, u"Auswertung"_s, todo(),
                 uR"~(Messwert[] messwerte = HoleMesswerte(maschinenId);
int kritisch = 0;
foreach (Messwert messwert in messwerte)
{
    if (messwert.GetTemperatur() >= 80 || messwert.GetVibration() >= 7.5)
    {
        kritisch++;
    }
    else
    {
        if (kritisch >= 3)
        {
            MeldeStoerung(maschinenId);
        }
        else if (kritisch > 0)
        {
            MeldeWarnung(maschinenId);
        }
        kritisch = 0;
    }
}
if (kritisch >= 3)
{
    MeldeStoerung(maschinenId);
}
else if (kritisch > 0)
{
    MeldeWarnung(maschinenId);
}
)~"_s},
                {u"function auswertung(int $maschinenId): void"_s, u"auswertung"_s, todo(),
                 uR"~($messwerte = holeMesswerte($maschinenId);
$kritisch = 0;
foreach ($messwerte as $messwert)
{
    if ($messwert->getTemperatur() >= 80 || $messwert->getVibration() >= 7.5)
    {
        $kritisch++;
    }
    else
    {
        if ($kritisch >= 3)
        {
            meldeStoerung($maschinenId);
        }
        elseif ($kritisch > 0)
        {
            meldeWarnung($maschinenId);
        }
        $kritisch = 0;
    }
}
if ($kritisch >= 3)
{
    meldeStoerung($maschinenId);
}
elseif ($kritisch > 0)
{
    meldeWarnung($maschinenId);
}
)~"_s},
                {u"public static void auswertung(int maschinenId)"_s, u"auswertung"_s, todo(),
                 uR"~(Messwert[] messwerte = holeMesswerte(maschinenId);
int kritisch = 0;
for (Messwert messwert : messwerte) {
    if (messwert.getTemperatur() >= 80 || messwert.getVibration() >= 7.5) {
        kritisch++;
    } else {
        if (kritisch >= 3) {
            meldeStoerung(maschinenId);
        } else if (kritisch > 0) {
            meldeWarnung(maschinenId);
        }
        kritisch = 0;
    }
}
if (kritisch >= 3) {
    meldeStoerung(maschinenId);
} else if (kritisch > 0) {
    meldeWarnung(maschinenId);
}
)~"_s},
                {{u"start"_s, u"START auswertung(maschinenId)"_s},
                 {u"init"_s, u"kritisch = 0"_s},
                 {u"loop"_s, u"FÜR JEDEN messwert IN holeMesswerte(maschinenId)"_s},
                 {u"critical"_s, u"    WENN temperatur >= 80 ODER vibration >= 7.5 DANN kritisch = kritisch + 1"_s},
                 {u"close"_s, u"    SONST melde die Folge (>= 3: meldeStoerung, 1–2: meldeWarnung), kritisch = 0"_s},
                 {u"rest"_s, u"melde eine offene Folge nach der Schleife genauso"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
