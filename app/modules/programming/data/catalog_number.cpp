// Tasks whose method returns a number.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {
using D = ProgrammingDifficulty;
using T = ProgrammingTrack;
} // namespace

namespace CatalogParts {

// Returns a fresh list by value, with fields filled by position in the same order as in listTasks.
// Take care with the shape of test inputs: a single number stands alone, as in 24, but several
// arguments and one array argument look alike. ints({48, 18}) means a = 48 and b = 18 for ggt,
// while ints({1, 2, 3}) is one array for summe; only the signature tells them apart. Expected
// values carry the type of the result: 32.0 and 0.0 are written as doubles for the conversion
// tasks, 254 as an integer. Adjust them when a return type changes.
QList<TaskDef> numberTasks()
{
    // nutzbareHosts handles /32 and /31 before the formula, which would give 2^0 - 2 = -1 and 2^1
    // - 2 = 0 instead of 1 and 2. For /0 the result 4294967294 exceeds a signed 32-bit integer,
    // hence qint64 here and long in C# and Java. wattInKilowatt divides by 1000.0 there, because
    // 750 / 1000 in integers is 0. anzahlTeiler(36) adds 2 for each of 1, 2, 3 and 4, then 1 for
    // 6, giving 9. The PHP vowel loop may walk bytes: in UTF-8 the bytes of "Ä" never equal an
    // ASCII letter, so "Äpfel und Öl" gives 2.
    return {
        TaskDef{u"fisi_medium_usable_hosts"_s, u"Nutzbare Hosts berechnen"_s,
                u"Implementiere eine Funktion, die aus der Präfixlänge eines IPv4-Netzes (CIDR-Schreibweise, zum "
                u"Beispiel /24) die Zahl der nutzbaren Host-Adressen berechnet.\n\n"
                u"Ein Netz mit dem Präfix p hat 2 hoch (32 − p) Adressen. Davon sind die Netzadresse und die "
                u"Broadcast-Adresse nicht für Hosts nutzbar, es bleiben 2 hoch (32 − p) − 2.\n\n"
                u"• /31 (Point-to-Point-Verbindung, RFC 3021): 2 nutzbare Adressen\n"
                u"• /32 (Host-Route): 1 Adresse\n"
                u"• Ungültiges Präfix (kleiner 0 oder größer 32): Rückgabe 0\n\n"
                u"Für /0 ist das Ergebnis größer als ein 32-Bit-Integer: nimm einen 64-Bit-Typ."_s,
                ownMethodIntro,
                {{u"nutzbareHosts(praefix : Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter praefix ist die Präfixlänge (0 bis 32). Rückgabe die Zahl der nutzbaren Hosts."_s}},
                examples({{u"24"_s, u"254"_s}, {u"30"_s, u"2"_s}, {u"32"_s, u"1"_s}}),
                T::fisi, D::medium,
                {{u"nutzbareHosts(24)"_s, 24, 254},
                 {u"nutzbareHosts(16)"_s, 16, 65534},
                 {u"nutzbareHosts(8)"_s, 8, 16777214},
                 {u"nutzbareHosts(30)"_s, 30, 2},
                 {u"nutzbareHosts(31)"_s, 31, 2},
                 {u"nutzbareHosts(32)"_s, 32, 1},
                 {u"nutzbareHosts(0)"_s, 0, qint64(4294967294)},
                 {u"nutzbareHosts(33)"_s, 33, 0},
                 {u"nutzbareHosts(-1)"_s, -1, 0}},
                {u"public static long NutzbareHosts(int praefix)"_s, u"NutzbareHosts"_s, todo(u"return 0;"_s),
                 u"if (praefix < 0 || praefix > 32)\n{\n    return 0;\n}\nif (praefix == 32)\n{\n    return 1;\n}\n"
                 u"if (praefix == 31)\n{\n    return 2;\n}\nreturn (long)Math.Pow(2, 32 - praefix) - 2;\n"_s},
                {u"function nutzbareHosts(int $praefix): int"_s, u"nutzbareHosts"_s, todo(u"return 0;"_s),
                 u"if ($praefix < 0 || $praefix > 32)\n{\n    return 0;\n}\nif ($praefix == 32)\n{\n    return 1;\n}\n"
                 u"if ($praefix == 31)\n{\n    return 2;\n}\nreturn 2 ** (32 - $praefix) - 2;\n"_s},
                {u"public static long nutzbareHosts(int praefix)"_s, u"nutzbareHosts"_s, todo(u"return 0;"_s),
                 u"if (praefix < 0 || praefix > 32) {\n    return 0;\n}\nif (praefix == 32) {\n    return 1;\n}\n"
                 u"if (praefix == 31) {\n    return 2;\n}\nreturn (long) Math.pow(2, 32 - praefix) - 2;\n"_s},
                {{u"start"_s, u"START nutzbareHosts(praefix)"_s},
                 {u"invalid"_s, u"WENN praefix < 0 ODER praefix > 32 DANN gib 0 zurück"_s},
                 {u"host"_s, u"WENN praefix = 32 DANN gib 1 zurück"_s},
                 {u"p2p"_s, u"WENN praefix = 31 DANN gib 2 zurück"_s},
                 {u"bits"_s, u"hostBits = 32 - praefix"_s},
                 {u"result"_s, u"gib 2 ^ hostBits - 2 zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_medium_raid_netto"_s, u"RAID-Nettokapazität berechnen"_s,
                u"Implementiere eine Funktion, die die Nettokapazität eines RAID-Verbunds aus gleich großen Platten "
                u"berechnet.\n\n"
                u"• RAID 5: (anzahl − 1) · groesse, mindestens 3 Platten\n"
                u"• RAID 6: (anzahl − 2) · groesse, mindestens 4 Platten\n\n"
                u"Zu wenige Platten, ein anderes RAID-Level oder eine Plattengröße kleiner oder gleich 0 ergeben 0."_s,
                ownMethodIntro,
                {{u"raidNetto(level : Integer, groesse : Integer, anzahl : Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter level ist 5 oder 6, groesse die Größe einer Platte in GB, anzahl die Zahl der Platten. Rückgabe die Nettokapazität in GB."_s}},
                examples({{u"level = 5, groesse = 1000, anzahl = 4"_s, u"3000"_s},
                          {u"level = 6, groesse = 1000, anzahl = 4"_s, u"2000"_s},
                          {u"level = 5, groesse = 1000, anzahl = 2"_s, u"0"_s}}),
                T::fisi, D::medium,
                {{u"raidNetto(5, 1000, 4)"_s, ints({5, 1000, 4}), 3000},
                 {u"raidNetto(5, 2000, 3)"_s, ints({5, 2000, 3}), 4000},
                 {u"raidNetto(5, 1000, 2)"_s, ints({5, 1000, 2}), 0},
                 {u"raidNetto(6, 1000, 4)"_s, ints({6, 1000, 4}), 2000},
                 {u"raidNetto(6, 500, 6)"_s, ints({6, 500, 6}), 2000},
                 {u"raidNetto(6, 1000, 3)"_s, ints({6, 1000, 3}), 0},
                 {u"raidNetto(1, 1000, 2)"_s, ints({1, 1000, 2}), 0},
                 {u"raidNetto(5, 0, 4)"_s, ints({5, 0, 4}), 0}},
                {u"public static int RaidNetto(int level, int groesse, int anzahl)"_s, u"RaidNetto"_s, todo(u"return 0;"_s),
                 u"if (groesse <= 0)\n{\n    return 0;\n}\nif (level == 5 && anzahl >= 3)\n{\n    return (anzahl - 1) * groesse;\n}\n"
                 u"if (level == 6 && anzahl >= 4)\n{\n    return (anzahl - 2) * groesse;\n}\nreturn 0;\n"_s},
                {u"function raidNetto(int $level, int $groesse, int $anzahl): int"_s, u"raidNetto"_s, todo(u"return 0;"_s),
                 u"if ($groesse <= 0)\n{\n    return 0;\n}\nif ($level == 5 && $anzahl >= 3)\n{\n    return ($anzahl - 1) * $groesse;\n}\n"
                 u"if ($level == 6 && $anzahl >= 4)\n{\n    return ($anzahl - 2) * $groesse;\n}\nreturn 0;\n"_s},
                {u"public static int raidNetto(int level, int groesse, int anzahl)"_s, u"raidNetto"_s, todo(u"return 0;"_s),
                 u"if (groesse <= 0) {\n    return 0;\n}\nif (level == 5 && anzahl >= 3) {\n    return (anzahl - 1) * groesse;\n}\n"
                 u"if (level == 6 && anzahl >= 4) {\n    return (anzahl - 2) * groesse;\n}\nreturn 0;\n"_s},
                {{u"start"_s, u"START raidNetto(level, groesse, anzahl)"_s},
                 {u"size"_s, u"WENN groesse <= 0 DANN gib 0 zurück"_s},
                 {u"raid5"_s, u"WENN level = 5 UND anzahl >= 3 DANN gib (anzahl - 1) * groesse zurück"_s},
                 {u"raid6"_s, u"WENN level = 6 UND anzahl >= 4 DANN gib (anzahl - 2) * groesse zurück"_s},
                 {u"other"_s, u"gib 0 zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_easy_celsius_to_fahrenheit"_s, u"Celsius in Fahrenheit umwandeln"_s,
                u"Ein Temperatursensor im Rechenzentrum liefert Grad Celsius, das Monitoring eines US-Herstellers erwartet "
                u"Grad Fahrenheit.\n\n"
                u"Implementiere die Umrechnung: fahrenheit = celsius * 9 / 5 + 32.\n\n"
                u"• Rückgabe als Kommazahl (0 °C ergibt 32.0 °F)"_s,
                ownMethodIntro,
                {{u"celsiusInFahrenheit(celsius : Double) : Double"_s,
                  u"Die zu implementierende Methode. Parameter celsius ist die Temperatur in °C. Rückgabe die Temperatur in °F."_s}},
                examples({{u"0"_s, u"32.0"_s}, {u"100"_s, u"212.0"_s}, {u"-40"_s, u"-40.0"_s}}),
                T::fisi, D::easy,
                {{u"celsiusInFahrenheit(0)"_s, 0.0, 32.0},
                 {u"celsiusInFahrenheit(100)"_s, 100.0, 212.0},
                 {u"celsiusInFahrenheit(-40)"_s, -40.0, -40.0},
                 {u"celsiusInFahrenheit(25)"_s, 25.0, 77.0},
                 {u"celsiusInFahrenheit(10)"_s, 10.0, 50.0},
                 {u"celsiusInFahrenheit(37)"_s, 37.0, 98.6}},
                {u"public static double CelsiusInFahrenheit(double celsius)"_s, u"CelsiusInFahrenheit"_s, todo(u"return 0;"_s),
                 u"return celsius * 9 / 5 + 32;\n"_s},
                {u"function celsiusInFahrenheit(float $celsius): float"_s, u"celsiusInFahrenheit"_s, todo(u"return 0.0;"_s),
                 u"return $celsius * 9 / 5 + 32;\n"_s},
                {u"public static double celsiusInFahrenheit(double celsius)"_s, u"celsiusInFahrenheit"_s, todo(u"return 0;"_s),
                 u"return celsius * 9 / 5 + 32;\n"_s},
                {{u"start"_s, u"START celsiusInFahrenheit(celsius)"_s},
                 {u"calc"_s, u"fahrenheit = celsius * 9 / 5 + 32"_s},
                 {u"return"_s, u"gib fahrenheit zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_easy_watt_to_kw"_s, u"Watt in Kilowatt umwandeln"_s,
                u"Die USV im Serverraum meldet die Last in Watt, die Energieabrechnung rechnet in Kilowatt.\n\n"
                u"Implementiere die Umrechnung: 1 kW = 1000 W.\n\n"
                u"• Rückgabe als Kommazahl (2500 W ergeben 2.5 kW)\n"
                u"• Achtung: Teile nicht ganzzahlig, sonst wird aus 750 W 0 kW."_s,
                ownMethodIntro,
                {{u"wattInKilowatt(watt : Integer) : Double"_s,
                  u"Die zu implementierende Methode. Parameter watt ist die Leistung in W. Rückgabe die Leistung in kW."_s}},
                examples({{u"1000"_s, u"1.0"_s}, {u"2500"_s, u"2.5"_s}, {u"750"_s, u"0.75"_s}}),
                T::fisi, D::easy,
                {{u"wattInKilowatt(1000)"_s, 1000, 1.0},
                 {u"wattInKilowatt(2500)"_s, 2500, 2.5},
                 {u"wattInKilowatt(750)"_s, 750, 0.75},
                 {u"wattInKilowatt(1)"_s, 1, 0.001},
                 {u"wattInKilowatt(0)"_s, 0, 0.0}},
                {u"public static double WattInKilowatt(int watt)"_s, u"WattInKilowatt"_s, todo(u"return 0;"_s),
                 u"return watt / 1000.0;\n"_s},
                {u"function wattInKilowatt(int $watt): float"_s, u"wattInKilowatt"_s, todo(u"return 0.0;"_s),
                 u"return $watt / 1000;\n"_s},
                {u"public static double wattInKilowatt(int watt)"_s, u"wattInKilowatt"_s, todo(u"return 0;"_s),
                 u"return watt / 1000.0;\n"_s},
                {{u"start"_s, u"START wattInKilowatt(watt)"_s},
                 {u"calc"_s, u"kilowatt = watt / 1000"_s},
                 {u"return"_s, u"gib kilowatt zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_gcd"_s, u"Größter gemeinsamer Teiler (GGT)"_s,
                u"Implementiere den Euklidischen Algorithmus, der den größten gemeinsamen Teiler zweier positiver "
                u"ganzer Zahlen a und b bestimmt.\n\n"
                u"• Solange b nicht 0 ist: rest = a MOD b, dann a = b und b = rest.\n"
                u"• Ist b gleich 0, ist a der GGT.\n\n"
                u"Beispiel: ggt(48, 18) → ggt(18, 12) → ggt(12, 6) → ggt(6, 0) = 6"_s,
                ownMethodIntro,
                {{u"ggt(a : Integer, b : Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter a und b sind positive ganze Zahlen. Rückgabe ihr größter gemeinsamer Teiler."_s}},
                examples({{u"a = 48, b = 18"_s, u"6"_s}, {u"a = 17, b = 5"_s, u"1"_s}}),
                T::ae, D::medium,
                {{u"ggt(48, 18)"_s, ints({48, 18}), 6},
                 {u"ggt(270, 192)"_s, ints({270, 192}), 6},
                 {u"ggt(54, 24)"_s, ints({54, 24}), 6},
                 {u"ggt(17, 5)"_s, ints({17, 5}), 1},
                 {u"ggt(7, 7)"_s, ints({7, 7}), 7},
                 {u"ggt(100, 25)"_s, ints({100, 25}), 25}},
                {u"public static int Ggt(int a, int b)"_s, u"Ggt"_s, todo(u"return 0;"_s),
                 u"while (b != 0)\n{\n    int rest = a % b;\n    a = b;\n    b = rest;\n}\nreturn a;\n"_s},
                {u"function ggt(int $a, int $b): int"_s, u"ggt"_s, todo(u"return 0;"_s),
                 u"while ($b != 0)\n{\n    $rest = $a % $b;\n    $a = $b;\n    $b = $rest;\n}\nreturn $a;\n"_s},
                {u"public static int ggt(int a, int b)"_s, u"ggt"_s, todo(u"return 0;"_s),
                 u"while (b != 0) {\n    int rest = a % b;\n    a = b;\n    b = rest;\n}\nreturn a;\n"_s},
                {{u"start"_s, u"START ggt(a, b)"_s},
                 {u"loop"_s, u"SOLANGE b <> 0"_s},
                 {u"rest"_s, u"    rest = a MOD b"_s},
                 {u"shift"_s, u"    a = b"_s},
                 {u"next"_s, u"    b = rest"_s},
                 {u"return"_s, u"gib a zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_hard_divisor_count"_s, u"Anzahl natürlicher Teiler"_s,
                u"Implementiere eine Funktion, die zählt, wie viele natürliche Teiler eine Zahl n hat.\n\n"
                u"Effizient geht das, wenn nur bis zur Wurzel von n gesucht wird: Jeder Teiler i mit i * i < n hat "
                u"einen Partner n / i, also zählt er doppelt. Ist i * i = n, zählt i nur einmal.\n\n"
                u"• 12 hat die Teiler 1, 2, 3, 4, 6, 12, also 6\n"
                u"• 36 hat 9 Teiler (die 6 zählt einmal)\n"
                u"• Sonderfall: n <= 0 ergibt 0"_s,
                ownMethodIntro,
                {{u"anzahlTeiler(n : Integer) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter n ist die zu untersuchende Zahl. Rückgabe die Anzahl ihrer natürlichen Teiler."_s}},
                examples({{u"12"_s, u"6"_s}, {u"36"_s, u"9"_s}, {u"7"_s, u"2"_s}, {u"0"_s, u"0"_s}}),
                T::fisi, D::hard,
                {{u"anzahlTeiler(12)"_s, 12, 6},
                 {u"anzahlTeiler(36)"_s, 36, 9},
                 {u"anzahlTeiler(7)"_s, 7, 2},
                 {u"anzahlTeiler(97)"_s, 97, 2},
                 {u"anzahlTeiler(100)"_s, 100, 9},
                 {u"anzahlTeiler(1)"_s, 1, 1},
                 {u"anzahlTeiler(0)"_s, 0, 0},
                 {u"anzahlTeiler(-5)"_s, -5, 0}},
                {u"public static int AnzahlTeiler(int n)"_s, u"AnzahlTeiler"_s, todo(u"return 0;"_s),
                 u"if (n <= 0)\n{\n    return 0;\n}\nint anzahl = 0;\nfor (int i = 1; i * i <= n; i++)\n{\n    if (n % i == 0)\n    {\n"
                 u"        anzahl += (i * i == n) ? 1 : 2;\n    }\n}\nreturn anzahl;\n"_s},
                {u"function anzahlTeiler(int $n): int"_s, u"anzahlTeiler"_s, todo(u"return 0;"_s),
                 u"if ($n <= 0)\n{\n    return 0;\n}\n$anzahl = 0;\nfor ($i = 1; $i * $i <= $n; $i++)\n{\n    if ($n % $i == 0)\n    {\n"
                 u"        $anzahl += ($i * $i == $n) ? 1 : 2;\n    }\n}\nreturn $anzahl;\n"_s},
                {u"public static int anzahlTeiler(int n)"_s, u"anzahlTeiler"_s, todo(u"return 0;"_s),
                 u"if (n <= 0) {\n    return 0;\n}\nint anzahl = 0;\nfor (int i = 1; i * i <= n; i++) {\n    if (n % i == 0) {\n"
                 u"        anzahl += (i * i == n) ? 1 : 2;\n    }\n}\nreturn anzahl;\n"_s},
                {{u"start"_s, u"START anzahlTeiler(n)"_s},
                 {u"special"_s, u"WENN n <= 0 DANN gib 0 zurück"_s},
                 {u"init"_s, u"anzahl = 0"_s},
                 {u"loop"_s, u"FÜR i = 1 SOLANGE i * i <= n"_s},
                 {u"check"_s, u"    WENN n MOD i = 0 DANN"_s},
                 {u"count"_s, u"        WENN i * i = n DANN anzahl = anzahl + 1 SONST anzahl = anzahl + 2"_s},
                 {u"return"_s, u"gib anzahl zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_vowel_count"_s, u"Vokale zählen"_s,
                u"Implementiere eine Funktion, die zählt, wie viele Vokale ein Text enthält.\n\n"
                u"• Als Vokale zählen a, e, i, o und u, groß und klein geschrieben.\n"
                u"• Umlaute (ä, ö, ü) und alle anderen Zeichen zählen nicht.\n"
                u"• Ein leerer Text ergibt 0."_s,
                ownMethodIntro,
                {{u"zaehleVokale(text : String) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter text ist der zu untersuchende Text. Rückgabe die Anzahl der Vokale."_s}},
                examples({{u"\"Hallo\""_s, u"2"_s}, {u"\"AEIOU\""_s, u"5"_s}, {u"\"xyz\""_s, u"0"_s}}),
                T::ae, D::medium,
                {{u"zaehleVokale(\"Hallo\")"_s, u"Hallo"_s, 2},
                 {u"zaehleVokale(\"AEIOU\")"_s, u"AEIOU"_s, 5},
                 {u"zaehleVokale(\"xyz\")"_s, u"xyz"_s, 0},
                 {u"zaehleVokale(\"Programmieren\")"_s, u"Programmieren"_s, 5},
                 {u"zaehleVokale(\"Äpfel und Öl\")"_s, u"Äpfel und Öl"_s, 2},
                 {u"zaehleVokale(\"\")"_s, u""_s, 0}},
                {u"public static int ZaehleVokale(string text)"_s, u"ZaehleVokale"_s, todo(u"return 0;"_s),
                 u"int anzahl = 0;\nforeach (char c in text)\n{\n    if (\"aeiouAEIOU\".IndexOf(c) >= 0)\n    {\n        anzahl++;\n    }\n}\n"
                 u"return anzahl;\n"_s},
                {u"function zaehleVokale(string $text): int"_s, u"zaehleVokale"_s, todo(u"return 0;"_s),
                 u"$anzahl = 0;\nfor ($i = 0; $i < strlen($text); $i++)\n{\n    if (strpos('aeiouAEIOU', $text[$i]) !== false)\n    {\n"
                 u"        $anzahl++;\n    }\n}\nreturn $anzahl;\n"_s},
                {u"public static int zaehleVokale(String text)"_s, u"zaehleVokale"_s, todo(u"return 0;"_s),
                 u"int anzahl = 0;\nfor (char c : text.toCharArray()) {\n    if (\"aeiouAEIOU\".indexOf(c) >= 0) {\n        anzahl++;\n    }\n}\n"
                 u"return anzahl;\n"_s},
                {{u"start"_s, u"START zaehleVokale(text)"_s},
                 {u"init"_s, u"anzahl = 0"_s},
                 {u"loop"_s, u"FÜR JEDES zeichen IN text"_s},
                 {u"check"_s, u"    WENN zeichen in \"aeiouAEIOU\" vorkommt DANN"_s},
                 {u"inc"_s, u"        anzahl = anzahl + 1"_s},
                 {u"return"_s, u"gib anzahl zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_easy_count_positives"_s, u"Positive Zahlen zählen"_s,
                u"Implementiere eine Funktion, die zählt, wie viele Elemente eines Arrays positiv sind.\n\n"
                u"• Positiv sind Zahlen größer als 0; die 0 selbst zählt nicht.\n"
                u"• Ein leeres Array ergibt 0."_s,
                ownMethodIntro,
                {{u"zaehlePositive(zahlen : Integer[]) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter zahlen ist das zu durchsuchende Array. Rückgabe die Anzahl der positiven Elemente."_s}},
                examples({{u"[1, -2, 3, 0, 5]"_s, u"3"_s}, {u"[-1, -2, 0]"_s, u"0"_s}}),
                T::ae, D::easy,
                {{u"zaehlePositive([1, -2, 3, 0, 5])"_s, ints({1, -2, 3, 0, 5}), 3},
                 {u"zaehlePositive([-1, -2, 0])"_s, ints({-1, -2, 0}), 0},
                 {u"zaehlePositive([7])"_s, ints({7}), 1},
                 {u"zaehlePositive([4, 8, 15])"_s, ints({4, 8, 15}), 3},
                 {u"zaehlePositive([])"_s, QVariantList(), 0}},
                {u"public static int ZaehlePositive(int[] zahlen)"_s, u"ZaehlePositive"_s, todo(u"return 0;"_s),
                 u"int anzahl = 0;\nforeach (int zahl in zahlen)\n{\n    if (zahl > 0)\n    {\n        anzahl++;\n    }\n}\nreturn anzahl;\n"_s},
                {u"function zaehlePositive(array $zahlen): int"_s, u"zaehlePositive"_s, todo(u"return 0;"_s),
                 u"$anzahl = 0;\nforeach ($zahlen as $zahl)\n{\n    if ($zahl > 0)\n    {\n        $anzahl++;\n    }\n}\nreturn $anzahl;\n"_s},
                {u"public static int zaehlePositive(int[] zahlen)"_s, u"zaehlePositive"_s, todo(u"return 0;"_s),
                 u"int anzahl = 0;\nfor (int zahl : zahlen) {\n    if (zahl > 0) {\n        anzahl++;\n    }\n}\nreturn anzahl;\n"_s},
                {{u"start"_s, u"START zaehlePositive(zahlen)"_s},
                 {u"init"_s, u"anzahl = 0"_s},
                 {u"loop"_s, u"FÜR JEDE zahl IN zahlen"_s},
                 {u"check"_s, u"    WENN zahl > 0 DANN anzahl = anzahl + 1"_s},
                 {u"return"_s, u"gib anzahl zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_easy_array_sum"_s, u"Summe eines Arrays"_s,
                u"Implementiere eine Funktion, die alle Elemente eines Arrays aufsummiert.\n\n"
                u"• Die Summe startet bei 0, ein leeres Array ergibt also 0.\n"
                u"• Negative Zahlen werden ganz normal mitgerechnet.\n\n"
                u"Schreibe die Schleife selbst, statt eine fertige Summenfunktion aufzurufen."_s,
                ownMethodIntro,
                {{u"summe(zahlen : Integer[]) : Integer"_s,
                  u"Die zu implementierende Methode. Parameter zahlen ist das Array. Rückgabe die Summe aller Elemente."_s}},
                examples({{u"[1, 2, 3]"_s, u"6"_s}, {u"[10, -3, 5]"_s, u"12"_s}, {u"[]"_s, u"0"_s}}),
                T::ae, D::easy,
                {{u"summe([1, 2, 3])"_s, ints({1, 2, 3}), 6},
                 {u"summe([10, -3, 5])"_s, ints({10, -3, 5}), 12},
                 {u"summe([-2, -8])"_s, ints({-2, -8}), -10},
                 {u"summe([100])"_s, ints({100}), 100},
                 {u"summe([])"_s, QVariantList(), 0}},
                {u"public static int Summe(int[] zahlen)"_s, u"Summe"_s, todo(u"return 0;"_s),
                 u"int summe = 0;\nforeach (int zahl in zahlen)\n{\n    summe += zahl;\n}\nreturn summe;\n"_s},
                {u"function summe(array $zahlen): int"_s, u"summe"_s, todo(u"return 0;"_s),
                 u"$summe = 0;\nforeach ($zahlen as $zahl)\n{\n    $summe += $zahl;\n}\nreturn $summe;\n"_s},
                {u"public static int summe(int[] zahlen)"_s, u"summe"_s, todo(u"return 0;"_s),
                 u"int summe = 0;\nfor (int zahl : zahlen) {\n    summe += zahl;\n}\nreturn summe;\n"_s},
                {{u"start"_s, u"START summe(zahlen)"_s},
                 {u"init"_s, u"summe = 0"_s},
                 {u"loop"_s, u"FÜR JEDE zahl IN zahlen"_s},
                 {u"add"_s, u"    summe = summe + zahl"_s},
                 {u"return"_s, u"gib summe zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
