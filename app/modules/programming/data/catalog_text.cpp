// Tasks whose method returns a text.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using D = ProgrammingDifficulty;
using T = ProgrammingTrack;

// C# helper code for the king cells task, handed over as a field of its C# block. The solution
// reports each open cell through Add, and the tests expect the reported numbers in order. The list
// is static because SimuliereZellen is static, so it can outlive a single call. That is why the
// start body and the solution both open with geoeffnet.Clear(): without it, a run with 10 cells
// followed by one with 3 in the same process would leave 1,4,9,1 instead of 1. Renaming geoeffnet
// or Add here means changing those bodies as well.
const QString kingHelperCs =
    u"private static List<int> geoeffnet = new List<int>();\n\n"
    u"// Gegebene Hilfsmethode: meldet eine geöffnete Zelle.\n"
    u"static void Add(int zellennummer)\n{\n    geoeffnet.Add(zellennummer);\n}\n"_s;
// PHP counterpart of the helper. A PHP function does not see file-level variables by itself, so
// the global line in add() is what ties the append to the shared list; without it $geoeffnet[]
// would fill a local array that is gone on return. The start body and the solution repeat the
// global line for the same reason before they reset the list to []. PHP also passes arrays by
// value, so the toggles on $tueren stay inside simuliereZellen and the result gets out through
// add().
const QString kingHelperPhp =
    u"$geoeffnet = [];\n\n"
    u"// Gegebene Hilfsfunktion: meldet eine geöffnete Zelle.\n"
    u"function add(int $zellennummer): void\n{\n    global $geoeffnet;\n    $geoeffnet[] = $zellennummer;\n}\n"_s;
// Java counterpart of the helper. List and ArrayList are written without their package, so the
// Java block of the task passes the two java.util imports as its last field, right after this
// helper; without them the snippet does not compile. Inside add, geoeffnet.add is the list's own
// method, so the shared name causes no recursion, and the int cell number is boxed to Integer. As
// in C#, the list is static and has to be cleared at the start of each run by the task's own code.
const QString kingHelperJava =
    u"private static List<Integer> geoeffnet = new ArrayList<>();\n\n"
    u"// Gegebene Hilfsmethode: meldet eine geöffnete Zelle.\n"
    u"static void add(int zellennummer) {\n    geoeffnet.add(zellennummer);\n}\n"_s;

// Makes one test case for fisi_medium_ram_minmax. The input is the scenario name, not a row of
// readings, so min and max must be the true extremes of the data that name stands for; nothing
// here checks them against that data, against each other or against the range 0 to 100. The
// solutions start both values from ramWerte[0], which needs a non-empty array and also copes with
// flat data: alles_50 expects 50 twice. Starting min from 0 would report 0 instead of 18 for
// minmax_18_91.
UnitTestCase ram(const QString &scenario, int min, int max)
{
    // The expected text has to equal what the three solutions join together: a blank before each
    // percent sign, one line feed between the two lines and none at the end. With min 18 and max
    // 91 it reads "Min: 18 %", a line feed, then "Max: 91 %". QString::number writes plain digits
    // whatever the locale, which fits the way the solutions turn an int into text. A change of
    // wording here must also be made in the task text, its example, the pseudocode and the
    // solutions of all three languages.
    const QString report = u"Min: "_s + QString::number(min) + u" %\nMax: "_s + QString::number(max) + u" %"_s;
    // Filled by position, in the same order as the literal cases in textTasks(): label, input,
    // expected result. The scenario name goes in twice, once inside the label, as in "Szenario
    // alles_50", and once bare as the input. Label and input are both strings here, so swapping
    // them would still compile and send the prefixed text in as the scenario.
    return {u"Szenario "_s + scenario, scenario, report};
}

} // namespace

namespace CatalogParts {

// Builds a new list on each call. Fields are matched by position: id, title, task text, intro,
// methods, examples, track, difficulty, tests, then the C#, PHP and Java blocks, and last the
// pseudocode steps. A language block holds signature, method name, start body and solution; the
// king cells task adds helper code and, for C# and Java, imports. The name has to fit its
// signature, so C# has FizzBuzz where PHP and Java have fizzBuzz. A changed rule must be carried
// through text, examples, tests, solutions and pseudocode, since none is derived from another.
QList<TaskDef> textTasks()
{
    // The solutions depend on the order of their checks and on edge inputs. FizzBuzz tests zahl %
    // 15 first, since 15 would otherwise stop at % 3 and give "Fizz". Splitting at single blanks
    // turns a double blank into an empty word, so joining restores both; Java needs the limit -1
    // to keep empty words at the end, and PHP's u flag makes Ü one character rather than two
    // bytes. A cell is toggled once per divisor: 9 in passes 1, 3 and 9 ends open, 6 in passes 1,
    // 2, 3 and 6 ends closed, hence the square numbers expected.
    return {
        TaskDef{u"fisi_easy_fizzbuzz"_s, u"FizzBuzz"_s,
                u"Implementiere das Spiel FizzBuzz für eine einzelne Zahl.\n\n"
                u"• Ist die Zahl durch 3 und durch 5 teilbar, gib \"FizzBuzz\" zurück.\n"
                u"• Ist sie nur durch 3 teilbar, gib \"Fizz\" zurück.\n"
                u"• Ist sie nur durch 5 teilbar, gib \"Buzz\" zurück.\n"
                u"• Sonst gib die Zahl selbst als Text zurück.\n\n"
                u"Teilbar heißt: Der Rest (MOD) ist 0 – daher ergibt auch 0 \"FizzBuzz\"."_s,
                ownMethodIntro,
                {{u"fizzBuzz(zahl : Integer) : String"_s,
                  u"Die zu implementierende Methode. Parameter zahl ist die zu prüfende Zahl. Rückgabe \"Fizz\", \"Buzz\", \"FizzBuzz\" oder die Zahl als Text."_s}},
                examples({{u"3"_s, u"Fizz"_s}, {u"5"_s, u"Buzz"_s}, {u"15"_s, u"FizzBuzz"_s}, {u"7"_s, u"7"_s}}),
                T::fisi, D::easy,
                {{u"fizzBuzz(3)"_s, 3, u"Fizz"_s},
                 {u"fizzBuzz(5)"_s, 5, u"Buzz"_s},
                 {u"fizzBuzz(15)"_s, 15, u"FizzBuzz"_s},
                 {u"fizzBuzz(30)"_s, 30, u"FizzBuzz"_s},
                 {u"fizzBuzz(7)"_s, 7, u"7"_s},
                 {u"fizzBuzz(1)"_s, 1, u"1"_s},
                 {u"fizzBuzz(0)"_s, 0, u"FizzBuzz"_s},
                 {u"fizzBuzz(-3)"_s, -3, u"Fizz"_s}},
                {u"public static string FizzBuzz(int zahl)"_s, u"FizzBuzz"_s, todo(u"return \"\";"_s),
                 u"if (zahl % 15 == 0)\n{\n    return \"FizzBuzz\";\n}\nif (zahl % 3 == 0)\n{\n    return \"Fizz\";\n}\n"
                 u"if (zahl % 5 == 0)\n{\n    return \"Buzz\";\n}\nreturn zahl.ToString();\n"_s},
                {u"function fizzBuzz(int $zahl): string"_s, u"fizzBuzz"_s, todo(u"return '';"_s),
                 u"if ($zahl % 15 === 0)\n{\n    return 'FizzBuzz';\n}\nif ($zahl % 3 === 0)\n{\n    return 'Fizz';\n}\n"
                 u"if ($zahl % 5 === 0)\n{\n    return 'Buzz';\n}\nreturn (string)$zahl;\n"_s},
                {u"public static String fizzBuzz(int zahl)"_s, u"fizzBuzz"_s, todo(u"return \"\";"_s),
                 u"if (zahl % 15 == 0) {\n    return \"FizzBuzz\";\n}\nif (zahl % 3 == 0) {\n    return \"Fizz\";\n}\n"
                 u"if (zahl % 5 == 0) {\n    return \"Buzz\";\n}\nreturn String.valueOf(zahl);\n"_s},
                {{u"start"_s, u"START fizzBuzz(zahl)"_s},
                 {u"both"_s, u"WENN zahl MOD 15 = 0 DANN gib \"FizzBuzz\" zurück"_s},
                 {u"three"_s, u"WENN zahl MOD 3 = 0 DANN gib \"Fizz\" zurück"_s},
                 {u"five"_s, u"WENN zahl MOD 5 = 0 DANN gib \"Buzz\" zurück"_s},
                 {u"number"_s, u"gib zahl als Text zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_easy_reverse_words"_s, u"Wörter im Satz umdrehen"_s,
                u"Implementiere eine Funktion, die in einem Satz die Buchstaben jedes Wortes umdreht, die Reihenfolge "
                u"der Wörter aber beibehält.\n\n"
                u"• Wörter sind durch einzelne Leerzeichen getrennt; zwei Leerzeichen hintereinander bleiben erhalten.\n"
                u"• Ein leerer Satz bleibt leer.\n\n"
                u"Beispiel: \"Hallo liebe Welt\" wird zu \"ollaH ebeil tleW\"."_s,
                ownMethodIntro,
                {{u"dreheWoerterUm(satz : String) : String"_s,
                  u"Die zu implementierende Methode. Parameter satz ist der Eingabesatz. Rückgabe der Satz mit umgedrehten Wörtern."_s}},
                examples({{u"\"Hallo liebe Welt\""_s, u"\"ollaH ebeil tleW\""_s}, {u"\"Test\""_s, u"\"tseT\""_s}}),
                T::ae, D::easy,
                {{u"dreheWoerterUm(\"Hallo liebe Welt\")"_s, u"Hallo liebe Welt"_s, u"ollaH ebeil tleW"_s},
                 {u"dreheWoerterUm(\"Test\")"_s, u"Test"_s, u"tseT"_s},
                 {u"dreheWoerterUm(\"a b c\")"_s, u"a b c"_s, u"a b c"_s},
                 {u"dreheWoerterUm(\"Übung macht den Meister\")"_s, u"Übung macht den Meister"_s, u"gnubÜ thcam ned retsieM"_s},
                 {u"dreheWoerterUm(\"Hallo  Welt\")"_s, u"Hallo  Welt"_s, u"ollaH  tleW"_s},
                 {u"dreheWoerterUm(\"\")"_s, u""_s, u""_s}},
                {u"public static string DreheWoerterUm(string satz)"_s, u"DreheWoerterUm"_s, todo(u"return satz;"_s),
                 u"string[] woerter = satz.Split(' ');\nfor (int i = 0; i < woerter.Length; i++)\n{\n"
                 u"    char[] zeichen = woerter[i].ToCharArray();\n    Array.Reverse(zeichen);\n    woerter[i] = new string(zeichen);\n}\n"
                 u"return string.Join(\" \", woerter);\n"_s},
                {u"function dreheWoerterUm(string $satz): string"_s, u"dreheWoerterUm"_s, todo(u"return $satz;"_s),
                 u"$woerter = explode(' ', $satz);\nforeach ($woerter as $i => $wort)\n{\n"
                 u"    preg_match_all('/./su', $wort, $zeichen);\n    $woerter[$i] = implode('', array_reverse($zeichen[0]));\n}\nreturn implode(' ', $woerter);\n"_s},
                {u"public static String dreheWoerterUm(String satz)"_s, u"dreheWoerterUm"_s, todo(u"return satz;"_s),
                 u"String[] woerter = satz.split(\" \", -1);\nfor (int i = 0; i < woerter.length; i++) {\n"
                 u"    woerter[i] = new StringBuilder(woerter[i]).reverse().toString();\n}\nreturn String.join(\" \", woerter);\n"_s},
                {{u"start"_s, u"START dreheWoerterUm(satz)"_s},
                 {u"split"_s, u"woerter = satz an jedem Leerzeichen zerlegen"_s},
                 {u"loop"_s, u"FÜR JEDES wort IN woerter"_s},
                 {u"reverse"_s, u"    wort = Zeichen von wort in umgekehrter Reihenfolge"_s},
                 {u"join"_s, u"ergebnis = woerter mit Leerzeichen verbinden"_s},
                 {u"return"_s, u"gib ergebnis zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_hard_king_cells"_s, u"Die 100 Zellen des Königs"_s,
                u"Ein König lässt zur Feier seines Geburtstags Gefangene frei. Sein Gefängnis hat eine Reihe von Zellen, "
                u"alle Türen sind zu Beginn verschlossen. Ein Wärter geht so viele Durchgänge, wie es Zellen gibt:\n\n"
                u"• Im Durchgang i schaltet er die Tür jeder Zelle um, deren Nummer durch i teilbar ist (offen wird zu, "
                u"zu wird offen).\n"
                u"• Im ersten Durchgang öffnet er also alle Türen, im zweiten schließt er jede zweite, und so weiter.\n\n"
                u"Das Array tueren enthält für jede Zelle (Index 0 = Zelle 1) den Zustand der Tür, zu Beginn false. "
                u"Simuliere alle Durchgänge und melde danach jede offene Zelle aufsteigend mit add(zellennummer). "
                u"Sortierfunktionen sind nicht nötig und nicht erlaubt."_s,
                helperMethodIntro,
                {{u"simuliereZellen(tueren : Array of Boolean)"_s,
                  u"Die zu implementierende Methode. Parameter tueren sind die Türen der Zellen, alle anfangs false (geschlossen)."_s},
                 {u"add(zellennummer : Integer)"_s, u"Vorhanden. Meldet die Zelle mit dieser Nummer als geöffnet."_s}},
                examples({{u"10 Zellen"_s, u"add(1), add(4), add(9)"_s}, {u"3 Zellen"_s, u"add(1)"_s}}),
                T::fisi, D::hard,
                {{u"10 Zellen"_s, 10, u"1,4,9"_s},
                 {u"25 Zellen"_s, 25, u"1,4,9,16,25"_s},
                 {u"100 Zellen"_s, 100, u"1,4,9,16,25,36,49,64,81,100"_s},
                 {u"3 Zellen"_s, 3, u"1"_s},
                 {u"1 Zelle"_s, 1, u"1"_s}},
                {u"public static void SimuliereZellen(bool[] tueren)"_s, u"SimuliereZellen"_s, u"geoeffnet.Clear();\n"_s + todo(),
                 u"geoeffnet.Clear();\nint n = tueren.Length;\nfor (int durchgang = 1; durchgang <= n; durchgang++)\n{\n"
                 u"    for (int zelle = 1; zelle <= n; zelle++)\n    {\n        if (zelle % durchgang == 0)\n        {\n"
                 u"            tueren[zelle - 1] = !tueren[zelle - 1];\n        }\n    }\n}\nfor (int zelle = 1; zelle <= n; zelle++)\n{\n"
                 u"    if (tueren[zelle - 1])\n    {\n        Add(zelle);\n    }\n}\n"_s,
                 kingHelperCs, u"using System.Collections.Generic;\n"_s},
                {u"function simuliereZellen(array $tueren): void"_s, u"simuliereZellen"_s,
                 u"global $geoeffnet;\n$geoeffnet = [];\n"_s + todo(),
                 u"global $geoeffnet;\n$geoeffnet = [];\n$n = count($tueren);\nfor ($durchgang = 1; $durchgang <= $n; $durchgang++)\n{\n"
                 u"    for ($zelle = 1; $zelle <= $n; $zelle++)\n    {\n        if ($zelle % $durchgang == 0)\n        {\n"
                 u"            $tueren[$zelle - 1] = !$tueren[$zelle - 1];\n        }\n    }\n}\nfor ($zelle = 1; $zelle <= $n; $zelle++)\n{\n"
                 u"    if ($tueren[$zelle - 1])\n    {\n        add($zelle);\n    }\n}\n"_s,
                 kingHelperPhp},
                {u"public static void simuliereZellen(boolean[] tueren)"_s, u"simuliereZellen"_s, u"geoeffnet.clear();\n"_s + todo(),
                 u"geoeffnet.clear();\nint n = tueren.length;\nfor (int durchgang = 1; durchgang <= n; durchgang++) {\n"
                 u"    for (int zelle = 1; zelle <= n; zelle++) {\n        if (zelle % durchgang == 0) {\n"
                 u"            tueren[zelle - 1] = !tueren[zelle - 1];\n        }\n    }\n}\nfor (int zelle = 1; zelle <= n; zelle++) {\n"
                 u"    if (tueren[zelle - 1]) {\n        add(zelle);\n    }\n}\n"_s,
                 kingHelperJava, u"import java.util.ArrayList;\nimport java.util.List;\n"_s},
                {{u"start"_s, u"START simuliereZellen(tueren)"_s},
                 {u"passes"_s, u"FÜR durchgang = 1 BIS n"_s},
                 {u"cells"_s, u"    FÜR zelle = 1 BIS n"_s},
                 {u"toggle"_s, u"        WENN zelle MOD durchgang = 0 DANN tueren[zelle] = NICHT tueren[zelle]"_s},
                 {u"report"_s, u"FÜR zelle = 1 BIS n"_s},
                 {u"add"_s, u"    WENN tueren[zelle] offen DANN add(zelle)"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_medium_ram_minmax"_s, u"RAM-Auslastung: Minimum und Maximum"_s,
                u"Ein Monitoring-Agent speichert einen Tag lang jede Stunde die RAM-Auslastung eines Servers in Prozent, "
                u"also 24 ganze Zahlen.\n\n"
                u"Implementiere eine Funktion, die in einer Schleife den kleinsten und den größten Wert bestimmt und "
                u"einen zweizeiligen Bericht zurückgibt:\n\n"
                u"Min: 18 %\nMax: 91 %\n\n"
                u"Fertige Funktionen wie Min(), Max() oder Sortieren sind nicht erlaubt."_s,
                ownMethodIntro,
                {{u"ramMinMax(ramWerte : Array of Integer) : String"_s,
                  u"Die zu implementierende Methode. Parameter ramWerte sind die 24 Messwerte in Prozent. Rückgabe der Bericht mit Minimum und Maximum."_s}},
                examples({{u"40, 35, 18, 44, … 91, … 46 (24 Werte)"_s, u"Min: 18 %\nMax: 91 %"_s}}),
                T::fisi, D::medium,
                {ram(u"minmax_18_91"_s, 18, 91), ram(u"minmax_5_99"_s, 5, 99), ram(u"alles_50"_s, 50, 50),
                 ram(u"min_am_ende"_s, 10, 80), ram(u"max_am_anfang"_s, 20, 95)},
                {u"public static string RamMinMax(int[] ramWerte)"_s, u"RamMinMax"_s, todo(u"return \"\";"_s),
                 u"int min = ramWerte[0];\nint max = ramWerte[0];\nforeach (int wert in ramWerte)\n{\n    if (wert < min)\n    {\n"
                 u"        min = wert;\n    }\n    if (wert > max)\n    {\n        max = wert;\n    }\n}\n"
                 u"return \"Min: \" + min + \" %\\n\" + \"Max: \" + max + \" %\";\n"_s},
                {u"function ramMinMax(array $ramWerte): string"_s, u"ramMinMax"_s, todo(u"return '';"_s),
                 u"$min = $ramWerte[0];\n$max = $ramWerte[0];\nforeach ($ramWerte as $wert)\n{\n    if ($wert < $min)\n    {\n"
                 u"        $min = $wert;\n    }\n    if ($wert > $max)\n    {\n        $max = $wert;\n    }\n}\n"
                 u"return \"Min: \" . $min . \" %\\n\" . \"Max: \" . $max . \" %\";\n"_s},
                {u"public static String ramMinMax(int[] ramWerte)"_s, u"ramMinMax"_s, todo(u"return \"\";"_s),
                 u"int min = ramWerte[0];\nint max = ramWerte[0];\nfor (int wert : ramWerte) {\n    if (wert < min) {\n"
                 u"        min = wert;\n    }\n    if (wert > max) {\n        max = wert;\n    }\n}\n"
                 u"return \"Min: \" + min + \" %\\n\" + \"Max: \" + max + \" %\";\n"_s},
                {{u"start"_s, u"START ramMinMax(ramWerte)"_s},
                 {u"init"_s, u"min = ramWerte[0], max = ramWerte[0]"_s},
                 {u"loop"_s, u"FÜR JEDEN wert IN ramWerte"_s},
                 {u"min"_s, u"    WENN wert < min DANN min = wert"_s},
                 {u"max"_s, u"    WENN wert > max DANN max = wert"_s},
                 {u"report"_s, u"gib \"Min: \" + min + \" %\" und \"Max: \" + max + \" %\" zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
