// Tasks whose method answers yes or no.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using D = ProgrammingDifficulty;
using T = ProgrammingTrack;

// Shared body of the leap year tasks: the caller chooses id, title, track and description, while
// the method, tests, programs and pseudocode are the same for each. A change here therefore
// reaches both the ae and the fisi task, and the descriptions passed in have to keep matching
// these tests.
TaskDef leapYear(const QString &id, const QString &title, ProgrammingTrack track, const QString &description)
{
    // The tests cover each branch of the rule. 2024 is divisible by 4 but not by 100, so it is
    // true; 2023 fails on 4; 1900 and 2100 are divisible by 100 but leave 300 and 100 when divided
    // by 400, so they are false; 1600 and 2000 leave 0 and are true. The pseudocode returns at the
    // first match and so has to ask for 400 before 100 and 100 before 4: with 100 first, 2000
    // would give false. The programs get the same result from one expression.
    return {id, title, description, ownMethodIntro,
            {{u"istSchaltjahr(jahr : Integer) : Boolean"_s,
              u"Die zu implementierende Methode. Parameter jahr ist die Jahreszahl. Rückgabe true bei einem Schaltjahr, sonst false."_s}},
            examples({{u"2024"_s, u"true"_s}, {u"1900"_s, u"false"_s}, {u"2000"_s, u"true"_s}}),
            track, D::easy,
            {{u"istSchaltjahr(2024)"_s, 2024, true},
             {u"istSchaltjahr(2023)"_s, 2023, false},
             {u"istSchaltjahr(1900)"_s, 1900, false},
             {u"istSchaltjahr(2000)"_s, 2000, true},
             {u"istSchaltjahr(1600)"_s, 1600, true},
             {u"istSchaltjahr(2100)"_s, 2100, false}},
            {u"public static bool IstSchaltjahr(int jahr)"_s, u"IstSchaltjahr"_s, todo(u"return false;"_s),
             u"return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;\n"_s},
            {u"function istSchaltjahr(int $jahr): bool"_s, u"istSchaltjahr"_s, todo(u"return false;"_s),
             u"return ($jahr % 4 === 0 && $jahr % 100 !== 0) || $jahr % 400 === 0;\n"_s},
            {u"public static boolean istSchaltjahr(int jahr)"_s, u"istSchaltjahr"_s, todo(u"return false;"_s),
             u"return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;\n"_s},
            {{u"start"_s, u"START istSchaltjahr(jahr)"_s},
             {u"century"_s, u"WENN jahr MOD 400 = 0 DANN gib wahr zurück"_s},
             {u"hundred"_s, u"WENN jahr MOD 100 = 0 DANN gib falsch zurück"_s},
             {u"four"_s, u"WENN jahr MOD 4 = 0 DANN gib wahr zurück"_s},
             {u"other"_s, u"gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}};
}

} // namespace

namespace CatalogParts {

// Returns the yes-or-no tasks in list order, built anew on each call. Every starter body returns
// false, so each task needs at least one test expecting true; otherwise the untouched starter
// would pass. Where the rule is a range or limit, tests sit on both sides of the edge: 1023 and
// 1024 for ports, 255 and 256 for octets, seven and eight characters for passwords. Keep such
// pairs when changing a limit, and change the description, the three programs and the pseudocode
// with it.
QList<TaskDef> boolTasks()
{
    // Each test holds label, input and expected result. A single argument is given directly; the
    // average task has two, so an outer list holds the array as an inner list and then the limit.
    // Its values 40, 60, 50, 70 average 55, which is false against 55 but true against 54, since
    // only strictly greater counts. The empty check precedes the division because PHP throws on
    // division by zero. The PHP text solutions split with the u modifier so that an umlaut counts
    // as one character, not two bytes. An empty palindrome skips the loop, as rechts starts at -1.
    return {
        TaskDef{u"fisi_medium_well_known_port"_s, u"Well-Known Port?"_s,
                u"Implementiere eine Funktion, die prüft, ob eine Portnummer zu den Well-Known Ports gehört.\n\n"
                u"Die IANA teilt die Ports in drei Bereiche ein:\n"
                u"• Well-Known Ports: 0 bis 1023 (zum Beispiel 22 SSH, 80 HTTP, 443 HTTPS)\n"
                u"• Registered Ports: 1024 bis 49151\n"
                u"• Dynamic Ports: 49152 bis 65535\n\n"
                u"Rückgabe true, wenn der Port im Bereich 0 bis 1023 liegt (jeweils einschließlich), sonst false."_s,
                ownMethodIntro,
                {{u"istWellKnownPort(port : Integer) : Boolean"_s,
                  u"Die zu implementierende Methode. Parameter port ist die zu prüfende Portnummer. Rückgabe true im Bereich 0 bis 1023."_s}},
                examples({{u"22"_s, u"true"_s}, {u"1023"_s, u"true"_s}, {u"1024"_s, u"false"_s}}),
                T::fisi, D::medium,
                {{u"istWellKnownPort(0)"_s, 0, true},
                 {u"istWellKnownPort(22)"_s, 22, true},
                 {u"istWellKnownPort(443)"_s, 443, true},
                 {u"istWellKnownPort(1023)"_s, 1023, true},
                 {u"istWellKnownPort(1024)"_s, 1024, false},
                 {u"istWellKnownPort(8080)"_s, 8080, false},
                 {u"istWellKnownPort(-1)"_s, -1, false}},
                {u"public static bool IstWellKnownPort(int port)"_s, u"IstWellKnownPort"_s, todo(u"return false;"_s),
                 u"return port >= 0 && port <= 1023;\n"_s},
                {u"function istWellKnownPort(int $port): bool"_s, u"istWellKnownPort"_s, todo(u"return false;"_s),
                 u"return $port >= 0 && $port <= 1023;\n"_s},
                {u"public static boolean istWellKnownPort(int port)"_s, u"istWellKnownPort"_s, todo(u"return false;"_s),
                 u"return port >= 0 && port <= 1023;\n"_s},
                {{u"start"_s, u"START istWellKnownPort(port)"_s},
                 {u"check"_s, u"WENN port >= 0 UND port <= 1023 DANN"_s},
                 {u"true"_s, u"    gib wahr zurück"_s},
                 {u"false"_s, u"SONST gib falsch zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_easy_octet_valid"_s, u"Oktett gültig?"_s,
                u"Eine IPv4-Adresse besteht aus vier Oktetten, zum Beispiel 192.168.10.1. Jedes Oktett ist 8 Bit groß "
                u"und kann daher nur Werte von 0 bis 255 annehmen.\n\n"
                u"Implementiere eine Funktion, die prüft, ob ein einzelner Wert ein gültiges Oktett ist.\n\n"
                u"• Rückgabe: true, wenn 0 <= wert <= 255\n"
                u"• Rückgabe: false sonst"_s,
                ownMethodIntro,
                {{u"istGueltigesOktett(wert : Integer) : Boolean"_s,
                  u"Die zu implementierende Methode. Parameter wert ist der zu prüfende Wert. Rückgabe true im Bereich 0 bis 255."_s}},
                examples({{u"192"_s, u"true"_s}, {u"255"_s, u"true"_s}, {u"256"_s, u"false"_s}}),
                T::fisi, D::easy,
                {{u"istGueltigesOktett(0)"_s, 0, true},
                 {u"istGueltigesOktett(192)"_s, 192, true},
                 {u"istGueltigesOktett(255)"_s, 255, true},
                 {u"istGueltigesOktett(256)"_s, 256, false},
                 {u"istGueltigesOktett(-1)"_s, -1, false}},
                {u"public static bool IstGueltigesOktett(int wert)"_s, u"IstGueltigesOktett"_s, todo(u"return false;"_s),
                 u"return wert >= 0 && wert <= 255;\n"_s},
                {u"function istGueltigesOktett(int $wert): bool"_s, u"istGueltigesOktett"_s, todo(u"return false;"_s),
                 u"return $wert >= 0 && $wert <= 255;\n"_s},
                {u"public static boolean istGueltigesOktett(int wert)"_s, u"istGueltigesOktett"_s, todo(u"return false;"_s),
                 u"return wert >= 0 && wert <= 255;\n"_s},
                {{u"start"_s, u"START istGueltigesOktett(wert)"_s},
                 {u"check"_s, u"WENN wert >= 0 UND wert <= 255 DANN"_s},
                 {u"true"_s, u"    gib wahr zurück"_s},
                 {u"false"_s, u"SONST gib falsch zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_easy_password_min"_s, u"Mindestlänge Passwort"_s,
                u"Die Passwortrichtlinie des Unternehmens verlangt Passwörter mit mindestens 8 Zeichen.\n\n"
                u"Implementiere eine Funktion, die prüft, ob ein Passwort diese Mindestlänge erreicht.\n\n"
                u"• Rückgabe: true, wenn das Passwort 8 oder mehr Zeichen hat\n"
                u"• Rückgabe: false, wenn es kürzer ist (auch ein leeres Passwort)"_s,
                ownMethodIntro,
                {{u"hatMindestlaenge(passwort : String) : Boolean"_s,
                  u"Die zu implementierende Methode. Parameter passwort ist das zu prüfende Passwort. Rückgabe true ab 8 Zeichen."_s}},
                examples({{u"\"geheim12\""_s, u"true"_s}, {u"\"abc\""_s, u"false"_s}}),
                T::fisi, D::easy,
                {{u"hatMindestlaenge(\"geheim12\")"_s, u"geheim12"_s, true},
                 {u"hatMindestlaenge(\"12345678\")"_s, u"12345678"_s, true},
                 {u"hatMindestlaenge(\"Sommer2024!\")"_s, u"Sommer2024!"_s, true},
                 {u"hatMindestlaenge(\"1234567\")"_s, u"1234567"_s, false},
                 {u"hatMindestlaenge(\"abcd\")"_s, u"abcd"_s, false},
                 {u"hatMindestlaenge(\"\")"_s, u""_s, false}},
                {u"public static bool HatMindestlaenge(string passwort)"_s, u"HatMindestlaenge"_s, todo(u"return false;"_s),
                 u"return passwort.Length >= 8;\n"_s},
                {u"function hatMindestlaenge(string $passwort): bool"_s, u"hatMindestlaenge"_s, todo(u"return false;"_s),
                 u"$laenge = preg_match_all('/./su', $passwort);\nreturn $laenge >= 8;\n"_s},
                {u"public static boolean hatMindestlaenge(String passwort)"_s, u"hatMindestlaenge"_s, todo(u"return false;"_s),
                 u"return passwort.length() >= 8;\n"_s},
                {{u"start"_s, u"START hatMindestlaenge(passwort)"_s},
                 {u"length"_s, u"laenge = Länge von passwort"_s},
                 {u"check"_s, u"WENN laenge >= 8 DANN"_s},
                 {u"true"_s, u"    gib wahr zurück"_s},
                 {u"false"_s, u"SONST gib falsch zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        leapYear(u"ae_easy_leap_year"_s, u"Ist das Jahr ein Schaltjahr?"_s, T::ae,
                 u"Implementiere eine Funktion, die prüft, ob ein Jahr nach dem gregorianischen Kalender ein Schaltjahr ist.\n\n"
                 u"• Ein Jahr, das durch 4 teilbar ist, ist ein Schaltjahr,\n"
                 u"• außer es ist durch 100 teilbar – dann ist es keines,\n"
                 u"• außer es ist auch durch 400 teilbar – dann ist es doch eines.\n\n"
                 u"So ist 2024 ein Schaltjahr, 1900 nicht und 2000 wieder schon."_s),

        leapYear(u"fisi_easy_leap_year"_s, u"Schaltjahr prüfen"_s, T::fisi,
                 u"Für die Auswertung von Log-Dateien muss ein Skript wissen, ob der Februar 28 oder 29 Tage hat. "
                 u"Implementiere dafür eine Funktion, die prüft, ob ein Jahr ein Schaltjahr ist.\n\n"
                 u"• durch 4 teilbar: Schaltjahr\n"
                 u"• durch 100 teilbar: kein Schaltjahr\n"
                 u"• durch 400 teilbar: doch ein Schaltjahr\n\n"
                 u"Rückgabe true bei einem Schaltjahr, sonst false."_s),

        TaskDef{u"fisi_easy_perfect_square"_s, u"Quadratzahl prüfen"_s,
                u"Implementiere eine Funktion, die prüft, ob eine ganze Zahl eine Quadratzahl ist, also das Quadrat "
                u"einer ganzen Zahl k (k * k).\n\n"
                u"• Rückgabe: true für Quadratzahlen wie 0, 1, 4, 9, 16\n"
                u"• Rückgabe: false für alle anderen Zahlen, auch für negative\n\n"
                u"Tipp: Erhöhe k in einer Schleife, solange k * k kleiner als die Zahl ist."_s,
                ownMethodIntro,
                {{u"istQuadratzahl(zahl : Integer) : Boolean"_s,
                  u"Die zu implementierende Methode. Parameter zahl ist die zu prüfende Zahl. Rückgabe true bei einer Quadratzahl."_s}},
                examples({{u"16"_s, u"true"_s}, {u"15"_s, u"false"_s}, {u"-4"_s, u"false"_s}}),
                T::fisi, D::easy,
                {{u"istQuadratzahl(0)"_s, 0, true},
                 {u"istQuadratzahl(1)"_s, 1, true},
                 {u"istQuadratzahl(16)"_s, 16, true},
                 {u"istQuadratzahl(144)"_s, 144, true},
                 {u"istQuadratzahl(15)"_s, 15, false},
                 {u"istQuadratzahl(26)"_s, 26, false},
                 {u"istQuadratzahl(-4)"_s, -4, false}},
                {u"public static bool IstQuadratzahl(int zahl)"_s, u"IstQuadratzahl"_s, todo(u"return false;"_s),
                 u"if (zahl < 0)\n{\n    return false;\n}\nint k = 0;\nwhile (k * k < zahl)\n{\n    k++;\n}\nreturn k * k == zahl;\n"_s},
                {u"function istQuadratzahl(int $zahl): bool"_s, u"istQuadratzahl"_s, todo(u"return false;"_s),
                 u"if ($zahl < 0)\n{\n    return false;\n}\n$k = 0;\nwhile ($k * $k < $zahl)\n{\n    $k++;\n}\nreturn $k * $k === $zahl;\n"_s},
                {u"public static boolean istQuadratzahl(int zahl)"_s, u"istQuadratzahl"_s, todo(u"return false;"_s),
                 u"if (zahl < 0) {\n    return false;\n}\nint k = 0;\nwhile (k * k < zahl) {\n    k++;\n}\nreturn k * k == zahl;\n"_s},
                {{u"start"_s, u"START istQuadratzahl(zahl)"_s},
                 {u"negative"_s, u"WENN zahl < 0 DANN gib falsch zurück"_s},
                 {u"init"_s, u"k = 0"_s},
                 {u"loop"_s, u"SOLANGE k * k < zahl"_s},
                 {u"inc"_s, u"    k = k + 1"_s},
                 {u"result"_s, u"gib (k * k = zahl) zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_easy_palindrome"_s, u"Palindrom prüfen"_s,
                u"Ein Palindrom liest sich vorwärts und rückwärts gleich, zum Beispiel „Anna“ oder „Ein Esel lese nie“.\n\n"
                u"Implementiere eine Funktion, die prüft, ob ein Text ein Palindrom ist.\n\n"
                u"• Groß- und Kleinschreibung spielt keine Rolle.\n"
                u"• Leerzeichen und Satzzeichen werden ignoriert; Buchstaben (auch ä, ö, ü, ß) und Ziffern zählen.\n"
                u"• Ein leerer Text gilt als Palindrom."_s,
                ownMethodIntro,
                {{u"istPalindrom(text : String) : Boolean"_s,
                  u"Die zu implementierende Methode. Parameter text ist der zu prüfende Text. Rückgabe true bei einem Palindrom."_s}},
                examples({{u"\"Anna\""_s, u"true"_s}, {u"\"Ein Esel lese nie\""_s, u"true"_s}, {u"\"Hallo\""_s, u"false"_s}}),
                T::ae, D::easy,
                {{u"istPalindrom(\"Anna\")"_s, u"Anna"_s, true},
                 {u"istPalindrom(\"Ein Esel lese nie\")"_s, u"Ein Esel lese nie"_s, true},
                 {u"istPalindrom(\"A man, a plan, a canal: Panama\")"_s, u"A man, a plan, a canal: Panama"_s, true},
                 {u"istPalindrom(\"Reittier\")"_s, u"Reittier"_s, true},
                 {u"istPalindrom(\"Hallo\")"_s, u"Hallo"_s, false},
                 {u"istPalindrom(\"Übung\")"_s, u"Übung"_s, false},
                 {u"istPalindrom(\"\")"_s, u""_s, true}},
                {u"public static bool IstPalindrom(string text)"_s, u"IstPalindrom"_s, todo(u"return false;"_s),
                 u"string bereinigt = \"\";\nforeach (char c in text.ToLower())\n{\n    if (char.IsLetterOrDigit(c))\n    {\n"
                 u"        bereinigt += c;\n    }\n}\nint links = 0;\nint rechts = bereinigt.Length - 1;\nwhile (links < rechts)\n{\n"
                 u"    if (bereinigt[links] != bereinigt[rechts])\n    {\n        return false;\n    }\n    links++;\n    rechts--;\n}\n"
                 u"return true;\n"_s},
                {u"function istPalindrom(string $text): bool"_s, u"istPalindrom"_s, todo(u"return false;"_s),
                 u"$klein = strtr(strtolower($text), ['Ä' => 'ä', 'Ö' => 'ö', 'Ü' => 'ü']);\n"
                 u"$bereinigt = preg_replace('/[^a-z0-9äöüß]/u', '', $klein);\n"
                 u"preg_match_all('/./su', $bereinigt, $zeichen);\n"
                 u"return $bereinigt === implode('', array_reverse($zeichen[0]));\n"_s},
                {u"public static boolean istPalindrom(String text)"_s, u"istPalindrom"_s, todo(u"return false;"_s),
                 u"String bereinigt = text.toLowerCase().replaceAll(\"[^a-z0-9äöüß]\", \"\");\nint links = 0;\n"
                 u"int rechts = bereinigt.length() - 1;\nwhile (links < rechts) {\n"
                 u"    if (bereinigt.charAt(links) != bereinigt.charAt(rechts)) {\n        return false;\n    }\n"
                 u"    links++;\n    rechts--;\n}\nreturn true;\n"_s},
                {{u"start"_s, u"START istPalindrom(text)"_s},
                 {u"clean"_s, u"bereinigt = text in Kleinbuchstaben, nur Buchstaben und Ziffern"_s},
                 {u"pointers"_s, u"links = 0, rechts = Länge von bereinigt - 1"_s},
                 {u"loop"_s, u"SOLANGE links < rechts"_s},
                 {u"compare"_s, u"    WENN bereinigt[links] <> bereinigt[rechts] DANN gib falsch zurück"_s},
                 {u"move"_s, u"    links = links + 1, rechts = rechts - 1"_s},
                 {u"true"_s, u"gib wahr zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_hard_db_average"_s, u"Lautstärke-Durchschnitt prüfen"_s,
                u"Im Serverraum misst ein Sensor regelmäßig den Schallpegel in dB. Der Arbeitsschutz verlangt, dass der "
                u"Durchschnitt der Messwerte einen Grenzwert nicht überschreitet.\n\n"
                u"Implementiere eine Funktion, die den Durchschnitt der Pegel selbst berechnet (Summe / Anzahl) und ihn "
                u"mit dem Grenzwert vergleicht.\n\n"
                u"• Rückgabe: true, wenn der Durchschnitt echt größer als der Grenzwert ist\n"
                u"• Rückgabe: false, wenn er kleiner oder gleich ist\n"
                u"• Sonderfall: Ein leeres Array ergibt false.\n\n"
                u"Fertige Funktionen wie Average() sind nicht erlaubt."_s,
                ownMethodIntro,
                {{u"durchschnittUeberschritten(pegel : Array of Double, grenzwert : Double) : Boolean"_s,
                  u"Die zu implementierende Methode. Parameter pegel sind die Messwerte in dB, grenzwert der erlaubte Durchschnitt. Rückgabe true bei Überschreitung."_s}},
                examples({{u"pegel = [60, 70, 80], grenzwert = 65"_s, u"true"_s},
                          {u"pegel = [40, 60, 50, 70], grenzwert = 55"_s, u"false"_s}}),
                T::fisi, D::hard,
                {{u"durchschnittUeberschritten([60, 70, 80], 65)"_s, list({list({60.0, 70.0, 80.0}), 65.0}), true},
                 {u"durchschnittUeberschritten([40, 60, 50, 70], 55)"_s, list({list({40.0, 60.0, 50.0, 70.0}), 55.0}), false},
                 {u"durchschnittUeberschritten([40, 60, 50, 70], 54)"_s, list({list({40.0, 60.0, 50.0, 70.0}), 54.0}), true},
                 {u"durchschnittUeberschritten([72.5], 72.5)"_s, list({list({72.5}), 72.5}), false},
                 {u"durchschnittUeberschritten([85, 90, 88], 85)"_s, list({list({85.0, 90.0, 88.0}), 85.0}), true},
                 {u"durchschnittUeberschritten([], 50)"_s, list({QVariantList(), 50.0}), false}},
                {u"public static bool DurchschnittUeberschritten(double[] pegel, double grenzwert)"_s,
                 u"DurchschnittUeberschritten"_s, todo(u"return false;"_s),
                 u"if (pegel.Length == 0)\n{\n    return false;\n}\ndouble summe = 0;\nforeach (double wert in pegel)\n{\n"
                 u"    summe += wert;\n}\ndouble durchschnitt = summe / pegel.Length;\nreturn durchschnitt > grenzwert;\n"_s},
                {u"function durchschnittUeberschritten(array $pegel, float $grenzwert): bool"_s,
                 u"durchschnittUeberschritten"_s, todo(u"return false;"_s),
                 u"if (empty($pegel))\n{\n    return false;\n}\n$summe = 0.0;\nforeach ($pegel as $wert)\n{\n    $summe += $wert;\n}\n"
                 u"$durchschnitt = $summe / count($pegel);\nreturn $durchschnitt > $grenzwert;\n"_s},
                {u"public static boolean durchschnittUeberschritten(double[] pegel, double grenzwert)"_s,
                 u"durchschnittUeberschritten"_s, todo(u"return false;"_s),
                 u"if (pegel.length == 0) {\n    return false;\n}\ndouble summe = 0;\nfor (double wert : pegel) {\n"
                 u"    summe += wert;\n}\ndouble durchschnitt = summe / pegel.length;\nreturn durchschnitt > grenzwert;\n"_s},
                {{u"start"_s, u"START durchschnittUeberschritten(pegel, grenzwert)"_s},
                 {u"empty"_s, u"WENN pegel leer ist DANN gib falsch zurück"_s},
                 {u"init"_s, u"summe = 0"_s},
                 {u"loop"_s, u"FÜR JEDEN wert IN pegel"_s},
                 {u"add"_s, u"    summe = summe + wert"_s},
                 {u"average"_s, u"durchschnitt = summe / Anzahl der Werte"_s},
                 {u"result"_s, u"gib (durchschnitt > grenzwert) zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
