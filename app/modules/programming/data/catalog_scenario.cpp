// Scenario tasks: texts, check digit and dates, searches, monitoring reports and allocations.
// Their unit tests name built-in scenarios or give the values directly.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using D = ProgrammingDifficulty;
using T = ProgrammingTrack;

// --- e-mail -----------------------------------------------------------------------------------

const QString changeCs = uR"~(// Gegeben: wandelt ein Zeichen um (ä → ae, Ä → Ae, ö → oe, Ö → Oe, ü → ue, Ü → Ue, ß → ss).
static string Change(string zeichen)
{
    switch (zeichen)
    {
        case "ä": return "ae";
        case "Ä": return "Ae";
        case "ö": return "oe";
        case "Ö": return "Oe";
        case "ü": return "ue";
        case "Ü": return "Ue";
        case "ß": return "ss";
        default: return zeichen;
    }
}
)~"_s;
const QString changePhp = uR"~(// Gegeben: wandelt ein Zeichen um (ä → ae, Ä → Ae, ö → oe, Ö → Oe, ü → ue, Ü → Ue, ß → ss).
function change(string $zeichen): string
{
    $tabelle = ['ä' => 'ae', 'Ä' => 'Ae', 'ö' => 'oe', 'Ö' => 'Oe', 'ü' => 'ue', 'Ü' => 'Ue', 'ß' => 'ss'];
    return $tabelle[$zeichen] ?? $zeichen;
}
)~"_s;
// The switch compares string contents, so a one-character String is enough to hit a case, and the
// Java solution wraps each char with String.valueOf before calling. The method is static because
// the static erstelleEmail calls it without an instance. Only the single-char form of an umlaut
// matches; a base letter followed by a combining mark would fall through to default and stay as it
// is. Capitals give a capital plus a small letter, so "Özlem" contributes "Oe" and the address
// starts with "Oe.". The raw literal keeps quotes and parentheses unescaped and ends at the first
// closing parenthesis, tilde and quote in a row.
const QString changeJava = uR"~(// Gegeben: wandelt ein Zeichen um (ä → ae, Ä → Ae, ö → oe, Ö → Oe, ü → ue, Ü → Ue, ß → ss).
static String change(String zeichen) {
    switch (zeichen) {
        case "ä": return "ae";
        case "Ä": return "Ae";
        case "ö": return "oe";
        case "Ö": return "Oe";
        case "ü": return "ue";
        case "Ü": return "Ue";
        case "ß": return "ss";
        default: return zeichen;
    }
}
)~"_s;

// --- binary tree ------------------------------------------------------------------------------

const QString nodeCs = uR"~(// Gegeben: ein Knoten des Binärbaums.
class Knoten
{
    public int Wert;
    public Knoten Links;
    public Knoten Rechts;

    public Knoten(int wert)
    {
        Wert = wert;
    }
}
)~"_s;
// Both child properties need the explicit null default: a typed PHP property without one is
// uninitialised, and the solution's first check for a free place would throw instead of finding
// null. Because wert is declared int, the strict === against the int $ziel works in the search.
// Objects are handled by reference in PHP, so attaching a node through $aktuell changes the tree
// that hangs below $wurzel, without any write-back. The properties are public since sucheSchritte
// reads and sets them from outside the class.
const QString nodePhp = uR"~(// Gegeben: ein Knoten des Binärbaums.
class Knoten
{
    public int $wert;
    public ?Knoten $links = null;
    public ?Knoten $rechts = null;

    public function __construct(int $wert)
    {
        $this->wert = $wert;
    }
}
)~"_s;
// The class is static so that the static sucheSchritte can create nodes without an enclosing
// object; Java allows that modifier on nested classes only, so this text has to end up inside
// another class. The constructor leaves links and rechts alone because Java sets reference fields
// to null, and null is what both the insert loop and the search loop take as "no child". The
// prefix this. is required, as the parameter hides the field of the same name. Member names are
// lower case here and in PHP but upper case in C#, so each solution fits only its own node text.
const QString nodeJava = uR"~(// Gegeben: ein Knoten des Binärbaums.
static class Knoten {
    int wert;
    Knoten links;
    Knoten rechts;

    Knoten(int wert) {
        this.wert = wert;
    }
}
)~"_s;

} // namespace

namespace CatalogParts {

// Builds the whole list anew on each call and returns it by value. Each task has one set of test
// cases, followed by a signature, method name, starter body and solution for C#, PHP and Java in
// that order, then the pseudocode steps. Changing a rule therefore means changing the description,
// the examples, the expected values, all three solutions and the steps together. Helper texts are
// attached only where a solution needs them, namely for the e-mail and tree tasks. Call it after
// static initialisation, because those helper strings are namespace-scope objects of this unit.
QList<TaskDef> scenarioTasks()
{
    // Expected values can be recomputed by hand. Check digit: seven nines times a factor sum of 14
    // give 126, so 6. Weekday 29.2.2000: 100 years with 24 leap days are 36524 days, plus 31 and
    // 28 make 36583, remainder 1, Dienstag. Tree: 13 is reached through 8, 10, 14, 13, so 4 steps;
    // a duplicate goes right, so the search stops at the upper one. Seats: four free seats ending
    // at index 14 of row index 2 give 3 * 100 + (14 - 4 + 2) = 312; the code stays unambiguous
    // only up to 99 seats per row.
    return {
        TaskDef{u"fisi_medium_email"_s, u"E-Mail-Adresse erzeugen"_s,
                u"Für neue Mitarbeitende legt die IT automatisch ein Postfach an. Die Adresse wird aus Name, Vorname und "
                u"Firmenname gebildet:\n\n"
                u"Anfangsbuchstabe des Vornamens + \".\" + Name + \"@\" + Firmenname + \".abc\"\n\n"
                u"• Umlaute und ß werden mit der vorhandenen Methode change umgewandelt (ä → ae, Ü → Ue, ß → ss …), "
                u"und zwar Zeichen für Zeichen in einer Schleife, auch im Anfangsbuchstaben.\n"
                u"• Groß- und Kleinschreibung bleibt erhalten.\n"
                u"• Ein leerer Vorname ergibt eine Adresse, die mit dem Punkt beginnt."_s,
                helperMethodIntro,
                {{u"erstelleEmail(name : String, vorname : String, firmenname : String) : String"_s,
                  u"Die zu implementierende Methode. Rückgabe die fertige E-Mail-Adresse."_s},
                 {u"change(zeichen : String) : String"_s,
                  u"Vorhanden. Gibt für ä, ö, ü, Ä, Ö, Ü und ß die Umschreibung zurück, sonst das Zeichen selbst."_s}},
                examples({{u"name = \"Müller\", vorname = \"Jürgen\", firmenname = \"Bäckerei\""_s, u"J.Mueller@Baeckerei.abc"_s},
                          {u"name = \"Schmidt\", vorname = \"Anna\", firmenname = \"ITService\""_s, u"A.Schmidt@ITService.abc"_s}}),
                T::fisi, D::medium,
                {{u"erstelleEmail(\"Müller\", \"Jürgen\", \"Bäckerei\")"_s, texts({u"Müller"_s, u"Jürgen"_s, u"Bäckerei"_s}),
                  u"J.Mueller@Baeckerei.abc"_s},
                 {u"erstelleEmail(\"Schmidt\", \"Anna\", \"ITService\")"_s, texts({u"Schmidt"_s, u"Anna"_s, u"ITService"_s}),
                  u"A.Schmidt@ITService.abc"_s},
                 {u"erstelleEmail(\"Groß\", \"Özlem\", \"Straßenbau\")"_s, texts({u"Groß"_s, u"Özlem"_s, u"Straßenbau"_s}),
                  u"Oe.Gross@Strassenbau.abc"_s},
                 {u"erstelleEmail(\"Weber\", \"Ärne\", \"Nordlicht\")"_s, texts({u"Weber"_s, u"Ärne"_s, u"Nordlicht"_s}),
                  u"Ae.Weber@Nordlicht.abc"_s},
                 {u"erstelleEmail(\"Klein\", \"\", \"Datenwerk\")"_s, texts({u"Klein"_s, u""_s, u"Datenwerk"_s}),
                  u".Klein@Datenwerk.abc"_s}},
                {u"public static string ErstelleEmail(string name, string vorname, string firmenname)"_s, u"ErstelleEmail"_s,
                 todo(u"return \"\";"_s),
                 uR"~(string ergebnis = vorname.Length > 0 ? Change(vorname.Substring(0, 1)) : "";
ergebnis += ".";
foreach (char c in name)
{
    ergebnis += Change(c.ToString());
}
ergebnis += "@";
foreach (char c in firmenname)
{
    ergebnis += Change(c.ToString());
}
return ergebnis + ".abc";
)~"_s,
                 changeCs},
                {u"function erstelleEmail(string $name, string $vorname, string $firmenname): string"_s, u"erstelleEmail"_s,
                 todo(u"return '';"_s),
                 uR"~($ergebnis = preg_match('/./su', $vorname, $erster) ? change($erster[0]) : '';
$ergebnis .= '.';
preg_match_all('/./su', $name, $buchstaben);
foreach ($buchstaben[0] as $zeichen)
{
    $ergebnis .= change($zeichen);
}
$ergebnis .= '@';
preg_match_all('/./su', $firmenname, $buchstaben);
foreach ($buchstaben[0] as $zeichen)
{
    $ergebnis .= change($zeichen);
}
return $ergebnis . '.abc';
)~"_s,
                 changePhp},
                {u"public static String erstelleEmail(String name, String vorname, String firmenname)"_s, u"erstelleEmail"_s,
                 todo(u"return \"\";"_s),
                 uR"~(String ergebnis = vorname.isEmpty() ? "" : change(vorname.substring(0, 1));
ergebnis += ".";
for (char c : name.toCharArray()) {
    ergebnis += change(String.valueOf(c));
}
ergebnis += "@";
for (char c : firmenname.toCharArray()) {
    ergebnis += change(String.valueOf(c));
}
return ergebnis + ".abc";
)~"_s,
                 changeJava},
                {{u"start"_s, u"START erstelleEmail(name, vorname, firmenname)"_s},
                 {u"first"_s, u"ergebnis = change(erstes Zeichen von vorname) + \".\""_s},
                 {u"name"_s, u"FÜR JEDES zeichen IN name: ergebnis = ergebnis + change(zeichen)"_s},
                 {u"at"_s, u"ergebnis = ergebnis + \"@\""_s},
                 {u"firm"_s, u"FÜR JEDES zeichen IN firmenname: ergebnis = ergebnis + change(zeichen)"_s},
                 {u"return"_s, u"gib ergebnis + \".abc\" zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_word_count"_s, u"Wortvorkommen im Text"_s,
                u"Ein Redaktionssystem soll zählen, wie oft ein Wort in einem Text vorkommt.\n\n"
                u"• Gezählt werden nur ganze Wörter: \"Leid\" kommt in \"Leider\" nicht vor.\n"
                u"• Groß- und Kleinschreibung muss übereinstimmen (\"leid\" ist nicht \"Leid\").\n"
                u"• Wörter bestehen aus Buchstaben (auch Umlauten und ß) und Ziffern; alles andere trennt Wörter.\n"
                u"• Ist wort oder text leer, ist das Ergebnis 0."_s,
                ownMethodIntro,
                {{u"zaehleWort(wort : String, text : String) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter wort ist das gesuchte Wort, text der zu durchsuchende Text. Rückgabe die Anzahl der Vorkommen."_s}},
                examples({{u"wort = \"Leid\", text = \"Leider leidet das Leid\""_s, u"1"_s},
                          {u"wort = \"Leid\", text = \"Leid und Leid\""_s, u"2"_s}}),
                T::ae, D::medium,
                {{u"zaehleWort(\"Leid\", \"Leider leidet das Leid\")"_s, texts({u"Leid"_s, u"Leider leidet das Leid"_s}), 1},
                 {u"zaehleWort(\"das\", \"Leider leidet das Leid\")"_s, texts({u"das"_s, u"Leider leidet das Leid"_s}), 1},
                 {u"zaehleWort(\"Leid\", \"Leid und Leid\")"_s, texts({u"Leid"_s, u"Leid und Leid"_s}), 2},
                 {u"zaehleWort(\"leid\", \"Leider leidet das Leid\")"_s, texts({u"leid"_s, u"Leider leidet das Leid"_s}), 0},
                 {u"zaehleWort(\"Leid\", \"Mein Leid. Dein Leid!\")"_s, texts({u"Leid"_s, u"Mein Leid. Dein Leid!"_s}), 2},
                 {u"zaehleWort(\"\", \"Text\")"_s, texts({u""_s, u"Text"_s}), 0}},
                {u"public static int ZaehleWort(string wort, string text)"_s, u"ZaehleWort"_s, todo(u"return 0;"_s),
                 uR"~(if (wort.Length == 0 || text.Length == 0)
{
    return 0;
}
string[] teile = Regex.Split(text, "[^A-Za-zÄÖÜäöüß0-9]+");
int anzahl = 0;
foreach (string teil in teile)
{
    if (teil == wort)
    {
        anzahl++;
    }
}
return anzahl;
)~"_s,
                 {}, u"using System.Text.RegularExpressions;\n"_s},
                {u"function zaehleWort(string $wort, string $text): int"_s, u"zaehleWort"_s, todo(u"return 0;"_s),
                 uR"~(if ($wort === '' || $text === '')
{
    return 0;
}
$teile = preg_split('/[^A-Za-zÄÖÜäöüß0-9]+/u', $text, -1, PREG_SPLIT_NO_EMPTY);
$anzahl = 0;
foreach ($teile as $teil)
{
    if ($teil === $wort)
    {
        $anzahl++;
    }
}
return $anzahl;
)~"_s},
                {u"public static int zaehleWort(String wort, String text)"_s, u"zaehleWort"_s, todo(u"return 0;"_s),
                 uR"~(if (wort.isEmpty() || text.isEmpty()) {
    return 0;
}
int anzahl = 0;
for (String teil : text.split("[^A-Za-zÄÖÜäöüß0-9]+")) {
    if (teil.equals(wort)) {
        anzahl++;
    }
}
return anzahl;
)~"_s},
                {{u"start"_s, u"START zaehleWort(wort, text)"_s},
                 {u"empty"_s, u"WENN wort leer ODER text leer DANN gib 0 zurück"_s},
                 {u"split"_s, u"teile = text an allen Nicht-Buchstaben zerlegen"_s},
                 {u"init"_s, u"anzahl = 0"_s},
                 {u"loop"_s, u"FÜR JEDES teil IN teile"_s},
                 {u"check"_s, u"    WENN teil = wort DANN anzahl = anzahl + 1"_s},
                 {u"return"_s, u"gib anzahl zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_check_digit"_s, u"Prüfziffer für Gerätenummer"_s,
                u"Jedes Gerät im Lager bekommt eine siebenstellige Nummer und eine Prüfziffer, damit Tippfehler beim "
                u"Erfassen auffallen.\n\n"
                u"• Jede Ziffer wird mit einem Faktor multipliziert; die Faktoren wiederholen sich zyklisch: 2, 1, 3, 2, 1, 3, 2.\n"
                u"• Die Produkte werden aufsummiert.\n"
                u"• Die Prüfziffer ist der Rest der Summe bei Division durch 10.\n\n"
                u"Beispiel: 4 7 2 1 8 3 5 ergibt die Produkte 8, 7, 6, 2, 8, 9, 10, die Summe 50 und die Prüfziffer 0."_s,
                ownMethodIntro,
                {{u"ermittlePruefziffer(ziffern : Array von Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter ziffern sind die sieben Ziffern der Gerätenummer. Rückgabe die Prüfziffer."_s}},
                examples({{u"[4, 7, 2, 1, 8, 3, 5]"_s, u"0"_s}, {u"[1, 2, 3, 4, 5, 6, 7]"_s, u"8"_s}}),
                T::ae, D::medium,
                {{u"ermittlePruefziffer([4, 7, 2, 1, 8, 3, 5])"_s, ints({4, 7, 2, 1, 8, 3, 5}), 0},
                 {u"ermittlePruefziffer([1, 2, 3, 4, 5, 6, 7])"_s, ints({1, 2, 3, 4, 5, 6, 7}), 8},
                 {u"ermittlePruefziffer([9, 9, 9, 9, 9, 9, 9])"_s, ints({9, 9, 9, 9, 9, 9, 9}), 6},
                 {u"ermittlePruefziffer([1, 1, 1, 1, 1, 1, 1])"_s, ints({1, 1, 1, 1, 1, 1, 1}), 4},
                 {u"ermittlePruefziffer([0, 0, 0, 0, 0, 0, 0])"_s, ints({0, 0, 0, 0, 0, 0, 0}), 0},
                 {u"ermittlePruefziffer([3, 1, 4, 1, 5, 9, 2])"_s, ints({3, 1, 4, 1, 5, 9, 2}), 7}},
                {u"public static int ErmittlePruefziffer(int[] ziffern)"_s, u"ErmittlePruefziffer"_s, todo(u"return 0;"_s),
                 uR"~(int[] faktoren = { 2, 1, 3 };
int summe = 0;
for (int i = 0; i < ziffern.Length; i++)
{
    summe += ziffern[i] * faktoren[i % 3];
}
return summe % 10;
)~"_s},
                {u"function ermittlePruefziffer(array $ziffern): int"_s, u"ermittlePruefziffer"_s, todo(u"return 0;"_s),
                 uR"~($faktoren = [2, 1, 3];
$summe = 0;
for ($i = 0; $i < count($ziffern); $i++)
{
    $summe += $ziffern[$i] * $faktoren[$i % 3];
}
return $summe % 10;
)~"_s},
                {u"public static int ermittlePruefziffer(int[] ziffern)"_s, u"ermittlePruefziffer"_s, todo(u"return 0;"_s),
                 uR"~(int[] faktoren = {2, 1, 3};
int summe = 0;
for (int i = 0; i < ziffern.length; i++) {
    summe += ziffern[i] * faktoren[i % 3];
}
return summe % 10;
)~"_s},
                {{u"start"_s, u"START ermittlePruefziffer(ziffern)"_s},
                 {u"init"_s, u"summe = 0, faktoren = [2, 1, 3]"_s},
                 {u"loop"_s, u"FÜR i = 0 BIS 6"_s},
                 {u"add"_s, u"    summe = summe + ziffern[i] * faktoren[i MOD 3]"_s},
                 {u"mod"_s, u"pruefziffer = summe MOD 10"_s},
                 {u"return"_s, u"gib pruefziffer zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_weekday"_s, u"Wochentag zu einem Datum"_s,
                u"Bestimme den Wochentag eines Datums ab dem 1.1.1900 – ohne fertige Datums-Bibliothek.\n\n"
                u"• Der 1. Januar 1900 war ein Montag.\n"
                u"• Zähle die Tage seit diesem Datum: 365 für jedes volle Jahr, 366 für ein Schaltjahr (durch 4 teilbar, "
                u"außer durch 100 – es sei denn durch 400), dazu die Längen der vollen Monate (Februar im Schaltjahr 29 "
                u"Tage) und die Tage im Monat minus 1.\n"
                u"• Der Rest der Tageszahl bei Division durch 7 ergibt den Wochentag: 0 = Montag, 1 = Dienstag, … 6 = Sonntag.\n\n"
                u"Rückgabe der Name des Wochentags, zum Beispiel \"Montag\"."_s,
                ownMethodIntro,
                {{u"wochentag(tag : Integer, monat : Integer, jahr : Integer) : String"_s,
                  u"Die zu implementierende Methode. Parameter sind Tag, Monat und Jahr (ab 1900). Rückgabe der Name des Wochentags."_s}},
                examples({{u"1.1.1900"_s, u"Montag"_s}, {u"29.2.2000"_s, u"Dienstag"_s}}),
                T::ae, D::medium,
                {{u"wochentag(1, 1, 1900)"_s, ints({1, 1, 1900}), u"Montag"_s},
                 {u"wochentag(28, 2, 1900)"_s, ints({28, 2, 1900}), u"Mittwoch"_s},
                 {u"wochentag(1, 1, 2000)"_s, ints({1, 1, 2000}), u"Samstag"_s},
                 {u"wochentag(29, 2, 2000)"_s, ints({29, 2, 2000}), u"Dienstag"_s},
                 {u"wochentag(24, 12, 2024)"_s, ints({24, 12, 2024}), u"Dienstag"_s},
                 {u"wochentag(10, 8, 2026)"_s, ints({10, 8, 2026}), u"Montag"_s},
                 {u"wochentag(31, 12, 2100)"_s, ints({31, 12, 2100}), u"Freitag"_s}},
                {u"public static string Wochentag(int tag, int monat, int jahr)"_s, u"Wochentag"_s, todo(u"return \"\";"_s),
                 uR"~(int[] monatsLaengen = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
string[] namen = { "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag" };
bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
int tage = 0;
for (int j = 1900; j < jahr; j++)
{
    tage += ((j % 4 == 0 && j % 100 != 0) || j % 400 == 0) ? 366 : 365;
}
for (int m = 1; m < monat; m++)
{
    tage += monatsLaengen[m - 1];
    if (m == 2 && schaltjahr)
    {
        tage++;
    }
}
tage += tag - 1;
return namen[tage % 7];
)~"_s},
                {u"function wochentag(int $tag, int $monat, int $jahr): string"_s, u"wochentag"_s, todo(u"return '';"_s),
                 uR"~($monatsLaengen = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
$namen = ['Montag', 'Dienstag', 'Mittwoch', 'Donnerstag', 'Freitag', 'Samstag', 'Sonntag'];
$schaltjahr = ($jahr % 4 == 0 && $jahr % 100 != 0) || $jahr % 400 == 0;
$tage = 0;
for ($j = 1900; $j < $jahr; $j++)
{
    $tage += (($j % 4 == 0 && $j % 100 != 0) || $j % 400 == 0) ? 366 : 365;
}
for ($m = 1; $m < $monat; $m++)
{
    $tage += $monatsLaengen[$m - 1];
    if ($m == 2 && $schaltjahr)
    {
        $tage++;
    }
}
$tage += $tag - 1;
return $namen[$tage % 7];
)~"_s},
                {u"public static String wochentag(int tag, int monat, int jahr)"_s, u"wochentag"_s, todo(u"return \"\";"_s),
                 uR"~(int[] monatsLaengen = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
String[] namen = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
boolean schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
int tage = 0;
for (int j = 1900; j < jahr; j++) {
    tage += ((j % 4 == 0 && j % 100 != 0) || j % 400 == 0) ? 366 : 365;
}
for (int m = 1; m < monat; m++) {
    tage += monatsLaengen[m - 1];
    if (m == 2 && schaltjahr) {
        tage++;
    }
}
tage += tag - 1;
return namen[tage % 7];
)~"_s},
                {{u"start"_s, u"START wochentag(tag, monat, jahr)"_s},
                 {u"years"_s, u"FÜR j = 1900 BIS jahr - 1: tage = tage + 365 (366 im Schaltjahr)"_s},
                 {u"months"_s, u"FÜR m = 1 BIS monat - 1: tage = tage + Länge von Monat m"_s},
                 {u"february"_s, u"    WENN m = 2 UND jahr ist Schaltjahr DANN tage = tage + 1"_s},
                 {u"days"_s, u"tage = tage + tag - 1"_s},
                 {u"return"_s, u"gib namen[tage MOD 7] zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_binary_tree_search"_s, u"Binärbaum: Schritte bis zur Zahl"_s,
                u"Die Zahlen aus werte werden der Reihe nach in einen binären Suchbaum eingefügt: Die erste Zahl ist die "
                u"Wurzel, jede weitere wandert links weiter, wenn sie kleiner als der Knoten ist, sonst rechts (auch bei "
                u"Gleichheit), bis ein freier Platz erreicht ist.\n\n"
                u"Danach wird ziel im Baum gesucht. Zähle die besuchten Knoten: Die Wurzel ist Schritt 1.\n\n"
                u"• Rückgabe: die Anzahl der Schritte bis zum Knoten mit dem Wert ziel\n"
                u"• Rückgabe: -1, wenn ziel nicht im Baum ist oder werte leer ist"_s,
                helperMethodIntro,
                {{u"sucheSchritte(werte : Array von Integer, ziel : Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter werte sind die Zahlen in Einfügereihenfolge, ziel die gesuchte Zahl. Rückgabe die Schritte oder -1."_s},
                 {u"Knoten(wert : Integer)"_s, u"Vorhanden. Ein Baumknoten mit wert und den Verweisen links und rechts (anfangs leer)."_s}},
                examples({{u"werte = [50, 30, 70, 20, 40], ziel = 40"_s, u"3"_s}, {u"werte = [50, 30, 70, 20, 40], ziel = 99"_s, u"-1"_s}}),
                T::ae, D::medium,
                {{u"sucheSchritte([50, 30, 70, 20, 40], 40)"_s, list({ints({50, 30, 70, 20, 40}), 40}), 3},
                 {u"sucheSchritte([50, 30, 70, 20, 40], 70)"_s, list({ints({50, 30, 70, 20, 40}), 70}), 2},
                 {u"sucheSchritte([50, 30, 70, 20, 40], 50)"_s, list({ints({50, 30, 70, 20, 40}), 50}), 1},
                 {u"sucheSchritte([50, 30, 70, 20, 40], 99)"_s, list({ints({50, 30, 70, 20, 40}), 99}), -1},
                 {u"sucheSchritte([8, 3, 10, 1, 6, 14, 4, 7, 13], 13)"_s, list({ints({8, 3, 10, 1, 6, 14, 4, 7, 13}), 13}), 4},
                 {u"sucheSchritte([5, 5], 5)"_s, list({ints({5, 5}), 5}), 1},
                 {u"sucheSchritte([], 5)"_s, list({QVariantList(), 5}), -1}},
                {u"public static int SucheSchritte(int[] werte, int ziel)"_s, u"SucheSchritte"_s, todo(u"return -1;"_s),
                 uR"~(if (werte.Length == 0)
{
    return -1;
}
Knoten wurzel = new Knoten(werte[0]);
for (int i = 1; i < werte.Length; i++)
{
    Knoten aktuell = wurzel;
    while (true)
    {
        if (werte[i] < aktuell.Wert)
        {
            if (aktuell.Links == null)
            {
                aktuell.Links = new Knoten(werte[i]);
                break;
            }
            aktuell = aktuell.Links;
        }
        else
        {
            if (aktuell.Rechts == null)
            {
                aktuell.Rechts = new Knoten(werte[i]);
                break;
            }
            aktuell = aktuell.Rechts;
        }
    }
}
int schritte = 0;
Knoten knoten = wurzel;
while (knoten != null)
{
    schritte++;
    if (knoten.Wert == ziel)
    {
        return schritte;
    }
    knoten = ziel < knoten.Wert ? knoten.Links : knoten.Rechts;
}
return -1;
)~"_s,
                 nodeCs},
                {u"function sucheSchritte(array $werte, int $ziel): int"_s, u"sucheSchritte"_s, todo(u"return -1;"_s),
                 uR"~(if (count($werte) === 0)
{
    return -1;
}
$wurzel = new Knoten($werte[0]);
for ($i = 1; $i < count($werte); $i++)
{
    $aktuell = $wurzel;
    while (true)
    {
        if ($werte[$i] < $aktuell->wert)
        {
            if ($aktuell->links === null)
            {
                $aktuell->links = new Knoten($werte[$i]);
                break;
            }
            $aktuell = $aktuell->links;
        }
        else
        {
            if ($aktuell->rechts === null)
            {
                $aktuell->rechts = new Knoten($werte[$i]);
                break;
            }
            $aktuell = $aktuell->rechts;
        }
    }
}
$schritte = 0;
$knoten = $wurzel;
while ($knoten !== null)
{
    $schritte++;
    if ($knoten->wert === $ziel)
    {
        return $schritte;
    }
    $knoten = $ziel < $knoten->wert ? $knoten->links : $knoten->rechts;
}
return -1;
)~"_s,
                 nodePhp},
                {u"public static int sucheSchritte(int[] werte, int ziel)"_s, u"sucheSchritte"_s, todo(u"return -1;"_s),
                 uR"~(if (werte.length == 0) {
    return -1;
}
Knoten wurzel = new Knoten(werte[0]);
for (int i = 1; i < werte.length; i++) {
    Knoten aktuell = wurzel;
    while (true) {
        if (werte[i] < aktuell.wert) {
            if (aktuell.links == null) {
                aktuell.links = new Knoten(werte[i]);
                break;
            }
            aktuell = aktuell.links;
        } else {
            if (aktuell.rechts == null) {
                aktuell.rechts = new Knoten(werte[i]);
                break;
            }
            aktuell = aktuell.rechts;
        }
    }
}
int schritte = 0;
Knoten knoten = wurzel;
while (knoten != null) {
    schritte++;
    if (knoten.wert == ziel) {
        return schritte;
    }
    knoten = ziel < knoten.wert ? knoten.links : knoten.rechts;
}
return -1;
)~"_s,
                 nodeJava},
                {{u"start"_s, u"START sucheSchritte(werte, ziel)"_s},
                 {u"empty"_s, u"WENN werte leer ist DANN gib -1 zurück"_s},
                 {u"build"_s, u"FÜR JEDEN wert IN werte: in den Baum einfügen (kleiner links, sonst rechts)"_s},
                 {u"init"_s, u"schritte = 0, knoten = wurzel"_s},
                 {u"loop"_s, u"SOLANGE knoten nicht leer"_s},
                 {u"count"_s, u"    schritte = schritte + 1"_s},
                 {u"found"_s, u"    WENN knoten.wert = ziel DANN gib schritte zurück"_s},
                 {u"next"_s, u"    WENN ziel < knoten.wert DANN knoten = knoten.links SONST knoten = knoten.rechts"_s},
                 {u"missing"_s, u"gib -1 zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_hard_seat_search"_s, u"Sitzplatzsuche im Theater"_s,
                u"Das Buchungssystem eines Theaters sucht für eine Gruppe nebeneinanderliegende freie Plätze. Die "
                u"Belegung ist ein zweidimensionales Array: eine Zeile pro Reihe, 0 für einen freien und 1 für einen "
                u"belegten Sitz.\n\n"
                u"• Gesucht ist die erste Folge von anzahlPlaetze freien Sitzen in einer Reihe: zuerst die vorderste "
                u"Reihe, darin die am weitesten links liegende Folge.\n"
                u"• Eine Folge geht nie in die nächste Reihe über.\n"
                u"• Rückgabe: Reihe * 100 + Nummer des ersten Sitzes der Folge (beide ab 1 gezählt), also 312 für Reihe 3, Sitz 12.\n"
                u"• Rückgabe -1, wenn es keine solche Folge gibt oder anzahlPlaetze kleiner als 1 ist."_s,
                ownMethodIntro,
                {{u"sucheSitze(belegung : zweidimensionales Array von Integer, anzahlPlaetze : Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter belegung ist der Saalplan, anzahlPlaetze die Größe der Gruppe. Rückgabe der Platzcode oder -1."_s}},
                examples({{u"Beispielsaal, anzahlPlaetze = 3"_s, u"208"_s}, {u"voller Saal, anzahlPlaetze = 1"_s, u"-1"_s}}),
                T::ae, D::hard,
                {{u"Beispielsaal, 1 Platz"_s, u"n1"_s, 101},
                 {u"Beispielsaal, 2 Plätze"_s, u"n2"_s, 107},
                 {u"Beispielsaal, 3 Plätze"_s, u"n3"_s, 208},
                 {u"Beispielsaal, 4 Plätze"_s, u"n4"_s, 312},
                 {u"Beispielsaal, 6 Plätze"_s, u"n6"_s, 312},
                 {u"Beispielsaal, 7 Plätze"_s, u"n7"_s, -1},
                 {u"voller Saal, 1 Platz"_s, u"voll"_s, -1},
                 {u"leerer Saal, 5 Plätze"_s, u"leer"_s, 101}},
                {u"public static int SucheSitze(int[][] belegung, int anzahlPlaetze)"_s, u"SucheSitze"_s, todo(u"return -1;"_s),
                 uR"~(if (anzahlPlaetze <= 0)
{
    return -1;
}
for (int reihe = 0; reihe < belegung.Length; reihe++)
{
    int frei = 0;
    for (int sitz = 0; sitz < belegung[reihe].Length; sitz++)
    {
        if (belegung[reihe][sitz] == 0)
        {
            frei++;
            if (frei == anzahlPlaetze)
            {
                return (reihe + 1) * 100 + (sitz - anzahlPlaetze + 2);
            }
        }
        else
        {
            frei = 0;
        }
    }
}
return -1;
)~"_s},
                {u"function sucheSitze(array $belegung, int $anzahlPlaetze): int"_s, u"sucheSitze"_s, todo(u"return -1;"_s),
                 uR"~(if ($anzahlPlaetze <= 0)
{
    return -1;
}
foreach ($belegung as $reihe => $sitze)
{
    $frei = 0;
    foreach ($sitze as $sitz => $wert)
    {
        if ($wert == 0)
        {
            $frei++;
            if ($frei == $anzahlPlaetze)
            {
                return ($reihe + 1) * 100 + ($sitz - $anzahlPlaetze + 2);
            }
        }
        else
        {
            $frei = 0;
        }
    }
}
return -1;
)~"_s},
                {u"public static int sucheSitze(int[][] belegung, int anzahlPlaetze)"_s, u"sucheSitze"_s, todo(u"return -1;"_s),
                 uR"~(if (anzahlPlaetze <= 0) {
    return -1;
}
for (int reihe = 0; reihe < belegung.length; reihe++) {
    int frei = 0;
    for (int sitz = 0; sitz < belegung[reihe].length; sitz++) {
        if (belegung[reihe][sitz] == 0) {
            frei++;
            if (frei == anzahlPlaetze) {
                return (reihe + 1) * 100 + (sitz - anzahlPlaetze + 2);
            }
        } else {
            frei = 0;
        }
    }
}
return -1;
)~"_s},
                {{u"start"_s, u"START sucheSitze(belegung, anzahlPlaetze)"_s},
                 {u"invalid"_s, u"WENN anzahlPlaetze < 1 DANN gib -1 zurück"_s},
                 {u"rows"_s, u"FÜR JEDE reihe IN belegung"_s},
                 {u"reset"_s, u"    frei = 0"_s},
                 {u"seats"_s, u"    FÜR JEDEN sitz IN reihe"_s},
                 {u"count"_s, u"        WENN sitz = 0 DANN frei = frei + 1 SONST frei = 0"_s},
                 {u"found"_s, u"        WENN frei = anzahlPlaetze DANN gib reihe * 100 + erster Sitz zurück"_s},
                 {u"missing"_s, u"gib -1 zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
