// Fix-the-error tasks: each starter holds an almost correct method with a "// FEHLER" comment.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Shortens the declaration of a correction task to the parts that differ. The caller supplies one
// method, example pairs, test cases and a block for C#, PHP and Java; the intro text and the fisi
// track are filled in here, so a task for another track cannot be built through this helper.
// Nothing is checked: an ID that names one difficulty while another is passed, or tests that
// disagree with the solution, go straight into the result. The three language blocks share one
// type, so their order is up to the caller.
TaskDef fix(const QString &id, const QString &title, ProgrammingDifficulty difficulty, const QString &description,
            const ProgrammingApiMethod &method, const Pairs &example, const QList<UnitTestCase> &tests,
            const LanguageCode &csharp, const LanguageCode &php, const LanguageCode &java, const Pairs &pseudocode)
{
    // The braces fill TaskDef by position, in the same order the other catalog file uses: texts,
    // methods, examples, track, difficulty, tests, languages, pseudocode. A field inserted in the
    // middle of TaskDef would shift these values. The single method is wrapped into a one-element
    // list, and the example pairs pass through examples first, whereas the tests are handed on as
    // they come.
    return {id, title, description, fixMethodIntro, {method}, examples(example), ProgrammingTrack::fisi, difficulty,
            tests, csharp, php, java, pseudocode};
}

} // namespace

namespace CatalogParts {

// Assembles 18 tasks anew on each call, six per difficulty, listed from easy to hard. The
// difficulty appears twice, in the ID and as the enum argument, and the two have to be kept in
// step by hand. In the language blocks the third value is the starter and the fourth the corrected
// body. Both must fit the signature in the first value, and the second value must repeat the
// method name with the capitalisation of that language.
QList<TaskDef> fixTasks()
{
    using D = ProgrammingDifficulty;
    // A test holds a label, the input and the expected result. One parameter is given as a bare
    // value, several go through list in the order of the signature. Literals follow the parameter
    // types: 1024.0 for a Double, 80 for an Integer, and list({4, 1000.0}) for a mix of both.
    // Results above 2147483647 are wrapped in qint64, because the plain literal would be long on
    // some platforms and long long on others.
    return {
        fix(u"fisi_easy_fix_mib_gib"_s, u"Fehler: MiB → GiB"_s, D::easy,
            u"Der Code ist fast fertig, aber die Umrechnung verwendet den falschen Teiler.\n\n"
            u"Aufgabe: Die Methode rechnet eine Größe in MiB (Mebibyte) in GiB (Gibibyte) um. Binäre Einheiten "
            u"rechnen mit Zweierpotenzen: 1 GiB = 1024 MiB.\n\n"
            u"• Rückgabe: mib / 1024 als Kommazahl\n\n"
            u"Hinweis: Der Starter teilt dezimal durch 1000 – das wäre die Umrechnung MB → GB."_s,
            {u"mibInGib(mib : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter mib ist die Größe in MiB. Rückgabe die Größe in GiB."_s},
            {{u"1024"_s, u"1.0"_s}, {u"512"_s, u"0.5"_s}, {u"2048"_s, u"2.0"_s}},
            {{u"mibInGib(1024)"_s, 1024.0, 1.0},
             {u"mibInGib(512)"_s, 512.0, 0.5},
             {u"mibInGib(2048)"_s, 2048.0, 2.0},
             {u"mibInGib(256)"_s, 256.0, 0.25},
             {u"mibInGib(1536)"_s, 1536.0, 1.5},
             {u"mibInGib(0)"_s, 0.0, 0.0}},
            {u"public static double MibInGib(double mib)"_s, u"MibInGib"_s,
             u"// FEHLER: dezimal statt binär umgerechnet\nreturn mib / 1000;\n"_s, u"return mib / 1024;\n"_s},
            {u"function mibInGib(float $mib): float"_s, u"mibInGib"_s,
             u"// FEHLER: dezimal statt binär umgerechnet\nreturn $mib / 1000;\n"_s, u"return $mib / 1024;\n"_s},
            {u"public static double mibInGib(double mib)"_s, u"mibInGib"_s,
             u"// FEHLER: dezimal statt binär umgerechnet\nreturn mib / 1000;\n"_s, u"return mib / 1024;\n"_s},
            {{u"start"_s, u"START mibInGib(mib)"_s},
             {u"calc"_s, u"Ergebnis = mib / 1024"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_easy_fix_web_port"_s, u"Fehler: Web-Port?"_s, D::easy,
            u"Der Code ist fast fertig, aber die beiden Vergleiche sind falsch verknüpft.\n\n"
            u"Aufgabe: Die Methode prüft, ob ein Port ein Standard-Port für Webserver ist.\n\n"
            u"• Rückgabe: true bei Port 80 (HTTP) oder Port 443 (HTTPS)\n"
            u"• Rückgabe: false bei jedem anderen Port\n\n"
            u"Hinweis: Der Starter verknüpft die Vergleiche mit && (UND) – ein Port kann nie gleichzeitig 80 und 443 sein."_s,
            {u"istWebPort(port : Integer) : Boolean"_s,
             u"Die zu korrigierende Methode. Parameter port ist die Portnummer. Rückgabe true bei 80 oder 443, sonst false."_s},
            {{u"80"_s, u"true"_s}, {u"443"_s, u"true"_s}, {u"8080"_s, u"false"_s}},
            {{u"istWebPort(80)"_s, 80, true},
             {u"istWebPort(443)"_s, 443, true},
             {u"istWebPort(8080)"_s, 8080, false},
             {u"istWebPort(22)"_s, 22, false},
             {u"istWebPort(8443)"_s, 8443, false},
             {u"istWebPort(0)"_s, 0, false}},
            {u"public static bool IstWebPort(int port)"_s, u"IstWebPort"_s,
             u"// FEHLER: UND statt ODER\nreturn port == 80 && port == 443;\n"_s, u"return port == 80 || port == 443;\n"_s},
            {u"function istWebPort(int $port): bool"_s, u"istWebPort"_s,
             u"// FEHLER: UND statt ODER\nreturn $port === 80 && $port === 443;\n"_s,
             u"return $port === 80 || $port === 443;\n"_s},
            {u"public static boolean istWebPort(int port)"_s, u"istWebPort"_s,
             u"// FEHLER: UND statt ODER\nreturn port == 80 && port == 443;\n"_s, u"return port == 80 || port == 443;\n"_s},
            {{u"start"_s, u"START istWebPort(port)"_s},
             {u"check"_s, u"WENN port = 80 ODER port = 443 DANN"_s},
             {u"true"_s, u"    gib wahr zurück"_s},
             {u"false"_s, u"SONST gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_easy_fix_ttl"_s, u"Fehler: TTL gültig?"_s, D::easy,
            u"Der Code ist fast fertig, aber der geprüfte Bereich ist um eins verschoben.\n\n"
            u"Aufgabe: Das TTL-Feld (Time to Live) eines IP-Pakets ist 8 Bit groß. Ein Paket mit TTL 0 wird "
            u"verworfen, gültig sind daher die Werte 1 bis 255 (jeweils einschließlich).\n\n"
            u"• Rückgabe: true, wenn 1 <= ttl <= 255\n"
            u"• Rückgabe: false sonst\n\n"
            u"Hinweis: Der Starter akzeptiert 0 bis 254 – Unter- und Obergrenze sind falsch."_s,
            {u"istGueltigerTtl(ttl : Integer) : Boolean"_s,
             u"Die zu korrigierende Methode. Parameter ttl ist der zu prüfende Wert. Rückgabe true im Bereich 1 bis 255."_s},
            {{u"0"_s, u"false"_s}, {u"64"_s, u"true"_s}, {u"255"_s, u"true"_s}},
            {{u"istGueltigerTtl(0)"_s, 0, false},
             {u"istGueltigerTtl(1)"_s, 1, true},
             {u"istGueltigerTtl(64)"_s, 64, true},
             {u"istGueltigerTtl(255)"_s, 255, true},
             {u"istGueltigerTtl(256)"_s, 256, false},
             {u"istGueltigerTtl(-1)"_s, -1, false}},
            {u"public static bool IstGueltigerTtl(int ttl)"_s, u"IstGueltigerTtl"_s,
             u"// FEHLER: Bereich 0–254 statt 1–255\nreturn ttl >= 0 && ttl <= 254;\n"_s,
             u"return ttl >= 1 && ttl <= 255;\n"_s},
            {u"function istGueltigerTtl(int $ttl): bool"_s, u"istGueltigerTtl"_s,
             u"// FEHLER: Bereich 0–254 statt 1–255\nreturn $ttl >= 0 && $ttl <= 254;\n"_s,
             u"return $ttl >= 1 && $ttl <= 255;\n"_s},
            {u"public static boolean istGueltigerTtl(int ttl)"_s, u"istGueltigerTtl"_s,
             u"// FEHLER: Bereich 0–254 statt 1–255\nreturn ttl >= 0 && ttl <= 254;\n"_s,
             u"return ttl >= 1 && ttl <= 255;\n"_s},
            {{u"start"_s, u"START istGueltigerTtl(ttl)"_s},
             {u"check"_s, u"WENN ttl >= 1 UND ttl <= 255 DANN"_s},
             {u"true"_s, u"    gib wahr zurück"_s},
             {u"false"_s, u"SONST gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_easy_fix_dns_port"_s, u"Fehler: DNS-Port?"_s, D::easy,
            u"Der Code ist fast fertig, aber die Portnummer ist falsch.\n\n"
            u"Aufgabe: Die Methode prüft, ob ein Port der Standard-Port des DNS ist. DNS verwendet Port 53 "
            u"(UDP und TCP).\n\n"
            u"• Rückgabe: true bei Port 53\n"
            u"• Rückgabe: false bei jedem anderen Port\n\n"
            u"Hinweis: Im Starter ist ein Zahlendreher – er vergleicht mit 35."_s,
            {u"istDnsPort(port : Integer) : Boolean"_s,
             u"Die zu korrigierende Methode. Parameter port ist die Portnummer. Rückgabe true bei Port 53."_s},
            {{u"53"_s, u"true"_s}, {u"35"_s, u"false"_s}},
            {{u"istDnsPort(53)"_s, 53, true},
             {u"istDnsPort(35)"_s, 35, false},
             {u"istDnsPort(5353)"_s, 5353, false},
             {u"istDnsPort(80)"_s, 80, false},
             {u"istDnsPort(0)"_s, 0, false}},
            {u"public static bool IstDnsPort(int port)"_s, u"IstDnsPort"_s,
             u"// FEHLER: Zahlendreher\nreturn port == 35;\n"_s, u"return port == 53;\n"_s},
            {u"function istDnsPort(int $port): bool"_s, u"istDnsPort"_s,
             u"// FEHLER: Zahlendreher\nreturn $port === 35;\n"_s, u"return $port === 53;\n"_s},
            {u"public static boolean istDnsPort(int port)"_s, u"istDnsPort"_s,
             u"// FEHLER: Zahlendreher\nreturn port == 35;\n"_s, u"return port == 53;\n"_s},
            {{u"start"_s, u"START istDnsPort(port)"_s},
             {u"check"_s, u"WENN port = 53 DANN"_s},
             {u"true"_s, u"    gib wahr zurück"_s},
             {u"false"_s, u"SONST gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_easy_fix_private_class_a"_s, u"Fehler: Private Klasse A?"_s, D::easy,
            u"Der Code ist fast fertig, aber er vergleicht mit dem Oktett des falschen privaten Bereichs.\n\n"
            u"Aufgabe: Der private Adressbereich der Klasse A ist 10.0.0.0/8. Die Methode erhält das erste "
            u"Oktett einer IPv4-Adresse und prüft, ob die Adresse in diesem Bereich liegt.\n\n"
            u"• Rückgabe: true, wenn das erste Oktett 10 ist\n"
            u"• Rückgabe: false sonst\n\n"
            u"Hinweis: Der Starter vergleicht mit 192 – das gehört zum privaten Klasse-C-Bereich 192.168.0.0/16."_s,
            {u"istPrivateKlasseA(erstesOktett : Integer) : Boolean"_s,
             u"Die zu korrigierende Methode. Parameter erstesOktett ist das erste Oktett der Adresse. Rückgabe true bei 10."_s},
            {{u"10"_s, u"true"_s}, {u"172"_s, u"false"_s}, {u"192"_s, u"false"_s}},
            {{u"istPrivateKlasseA(10)"_s, 10, true},
             {u"istPrivateKlasseA(172)"_s, 172, false},
             {u"istPrivateKlasseA(192)"_s, 192, false},
             {u"istPrivateKlasseA(11)"_s, 11, false},
             {u"istPrivateKlasseA(110)"_s, 110, false}},
            {u"public static bool IstPrivateKlasseA(int erstesOktett)"_s, u"IstPrivateKlasseA"_s,
             u"// FEHLER: falsches Oktett\nreturn erstesOktett == 192;\n"_s, u"return erstesOktett == 10;\n"_s},
            {u"function istPrivateKlasseA(int $erstesOktett): bool"_s, u"istPrivateKlasseA"_s,
             u"// FEHLER: falsches Oktett\nreturn $erstesOktett === 192;\n"_s, u"return $erstesOktett === 10;\n"_s},
            {u"public static boolean istPrivateKlasseA(int erstesOktett)"_s, u"istPrivateKlasseA"_s,
             u"// FEHLER: falsches Oktett\nreturn erstesOktett == 192;\n"_s, u"return erstesOktett == 10;\n"_s},
            {{u"start"_s, u"START istPrivateKlasseA(erstesOktett)"_s},
             {u"check"_s, u"WENN erstesOktett = 10 DANN"_s},
             {u"true"_s, u"    gib wahr zurück"_s},
             {u"false"_s, u"SONST gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_easy_fix_cable_length"_s, u"Fehler: Kupfer-Kabel Länge"_s, D::easy,
            u"Der Code ist fast fertig, aber die Obergrenze ist zu groß.\n\n"
            u"Aufgabe: Eine Twisted-Pair-Kupferstrecke (Ethernet) darf höchstens 100 m lang sein. Die Methode "
            u"prüft eine Länge in ganzen Metern.\n\n"
            u"• Rückgabe: true, wenn 1 <= meter <= 100\n"
            u"• Rückgabe: false sonst\n\n"
            u"Hinweis: Der Starter erlaubt bis zu 1000 m."_s,
            {u"istGueltigeKupferlaenge(meter : Integer) : Boolean"_s,
             u"Die zu korrigierende Methode. Parameter meter ist die Kabellänge. Rückgabe true im Bereich 1 bis 100."_s},
            {{u"100"_s, u"true"_s}, {u"101"_s, u"false"_s}},
            {{u"istGueltigeKupferlaenge(100)"_s, 100, true},
             {u"istGueltigeKupferlaenge(101)"_s, 101, false},
             {u"istGueltigeKupferlaenge(1)"_s, 1, true},
             {u"istGueltigeKupferlaenge(50)"_s, 50, true},
             {u"istGueltigeKupferlaenge(0)"_s, 0, false},
             {u"istGueltigeKupferlaenge(1000)"_s, 1000, false}},
            {u"public static bool IstGueltigeKupferlaenge(int meter)"_s, u"IstGueltigeKupferlaenge"_s,
             u"// FEHLER: Obergrenze zu groß\nreturn meter >= 1 && meter <= 1000;\n"_s,
             u"return meter >= 1 && meter <= 100;\n"_s},
            {u"function istGueltigeKupferlaenge(int $meter): bool"_s, u"istGueltigeKupferlaenge"_s,
             u"// FEHLER: Obergrenze zu groß\nreturn $meter >= 1 && $meter <= 1000;\n"_s,
             u"return $meter >= 1 && $meter <= 100;\n"_s},
            {u"public static boolean istGueltigeKupferlaenge(int meter)"_s, u"istGueltigeKupferlaenge"_s,
             u"// FEHLER: Obergrenze zu groß\nreturn meter >= 1 && meter <= 1000;\n"_s,
             u"return meter >= 1 && meter <= 100;\n"_s},
            {{u"start"_s, u"START istGueltigeKupferlaenge(meter)"_s},
             {u"check"_s, u"WENN meter >= 1 UND meter <= 100 DANN"_s},
             {u"true"_s, u"    gib wahr zurück"_s},
             {u"false"_s, u"SONST gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_medium_fix_usable_hosts"_s, u"Fehler: Nutzbare Hosts"_s, D::medium,
            u"Der Code ist fast fertig, aber es fehlen die Prüfungen und der Abzug der reservierten Adressen.\n\n"
            u"Aufgabe: Die Methode berechnet die Zahl der nutzbaren Host-Adressen eines IPv4-Netzes aus der "
            u"Präfixlänge: 2 hoch (32 − praefix), minus 2 für Netz- und Broadcast-Adresse.\n\n"
            u"• Ungültiges Präfix (kleiner 0 oder größer 32): Rückgabe 0\n"
            u"• /32 (Host-Route): Rückgabe 1\n"
            u"• /31 (Point-to-Point, RFC 3021): Rückgabe 2\n\n"
            u"Hinweis: Der Starter rechnet nur 2 hoch (32 − praefix) – ohne Prüfung, ohne Sonderfälle und ohne − 2."_s,
            {u"nutzbareHosts(praefix : Integer) : Integer"_s,
             u"Die zu korrigierende Methode. Parameter praefix ist die Präfixlänge (0 bis 32). Rückgabe die Zahl der nutzbaren Hosts."_s},
            {{u"24"_s, u"254"_s}, {u"31"_s, u"2"_s}, {u"32"_s, u"1"_s}},
            {{u"nutzbareHosts(24)"_s, 24, 254},
             {u"nutzbareHosts(16)"_s, 16, 65534},
             {u"nutzbareHosts(8)"_s, 8, 16777214},
             {u"nutzbareHosts(30)"_s, 30, 2},
             {u"nutzbareHosts(31)"_s, 31, 2},
             {u"nutzbareHosts(32)"_s, 32, 1},
             {u"nutzbareHosts(0)"_s, 0, qint64(4294967294)},
             {u"nutzbareHosts(33)"_s, 33, 0}},
            {u"public static long NutzbareHosts(int praefix)"_s, u"NutzbareHosts"_s,
             u"// FEHLER/LÜCKE: keine Prüfung, keine Sonderfälle /31 und /32, kein Abzug von 2\n"
             u"return (long)Math.Pow(2, 32 - praefix);\n"_s,
             u"if (praefix < 0 || praefix > 32)\n{\n    return 0;\n}\nif (praefix == 32)\n{\n    return 1;\n}\n"
             u"if (praefix == 31)\n{\n    return 2;\n}\nreturn (long)Math.Pow(2, 32 - praefix) - 2;\n"_s},
            {u"function nutzbareHosts(int $praefix): int"_s, u"nutzbareHosts"_s,
             u"// FEHLER/LÜCKE: keine Prüfung, keine Sonderfälle /31 und /32, kein Abzug von 2\n"
             u"return 2 ** (32 - $praefix);\n"_s,
             u"if ($praefix < 0 || $praefix > 32)\n{\n    return 0;\n}\nif ($praefix == 32)\n{\n    return 1;\n}\n"
             u"if ($praefix == 31)\n{\n    return 2;\n}\nreturn 2 ** (32 - $praefix) - 2;\n"_s},
            {u"public static long nutzbareHosts(int praefix)"_s, u"nutzbareHosts"_s,
             u"// FEHLER/LÜCKE: keine Prüfung, keine Sonderfälle /31 und /32, kein Abzug von 2\n"
             u"return (long) Math.pow(2, 32 - praefix);\n"_s,
             u"if (praefix < 0 || praefix > 32) {\n    return 0;\n}\nif (praefix == 32) {\n    return 1;\n}\n"
             u"if (praefix == 31) {\n    return 2;\n}\nreturn (long) Math.pow(2, 32 - praefix) - 2;\n"_s},
            {{u"start"_s, u"START nutzbareHosts(praefix)"_s},
             {u"invalid"_s, u"WENN praefix < 0 ODER praefix > 32 DANN gib 0 zurück"_s},
             {u"host"_s, u"WENN praefix = 32 DANN gib 1 zurück"_s},
             {u"p2p"_s, u"WENN praefix = 31 DANN gib 2 zurück"_s},
             {u"calc"_s, u"Ergebnis = 2 ^ (32 - praefix) - 2"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_medium_fix_disk_percent"_s, u"Fehler: Festplattenauslastung %"_s, D::medium,
            u"Der Code ist fast fertig, aber die Formel ist verdreht und die Absicherung fehlt.\n\n"
            u"Aufgabe: Die Methode berechnet, wie viel Prozent einer Festplatte belegt sind: belegt / gesamt * 100 "
            u"als Kommazahl (halb voll ergibt 50.0).\n\n"
            u"• Sonderfall: Ist gesamt kleiner oder gleich 0, wird 0 zurückgegeben.\n\n"
            u"Hinweis: Der Starter rechnet gesamt / belegt * 10 und prüft gesamt nicht."_s,
            {u"auslastungProzent(belegt : Double, gesamt : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter belegt ist der belegte, gesamt der gesamte Speicher (gleiche Einheit). Rückgabe die Auslastung in Prozent."_s},
            {{u"belegt = 50, gesamt = 100"_s, u"50.0"_s}, {u"belegt = 25, gesamt = 200"_s, u"12.5"_s},
             {u"belegt = 30, gesamt = 0"_s, u"0.0"_s}},
            {{u"auslastungProzent(50, 100)"_s, list({50.0, 100.0}), 50.0},
             {u"auslastungProzent(25, 200)"_s, list({25.0, 200.0}), 12.5},
             {u"auslastungProzent(100, 100)"_s, list({100.0, 100.0}), 100.0},
             {u"auslastungProzent(0, 500)"_s, list({0.0, 500.0}), 0.0},
             {u"auslastungProzent(30, 0)"_s, list({30.0, 0.0}), 0.0},
             {u"auslastungProzent(10, -5)"_s, list({10.0, -5.0}), 0.0}},
            {u"public static double AuslastungProzent(double belegt, double gesamt)"_s, u"AuslastungProzent"_s,
             u"// FEHLER: Formel verdreht, Faktor 10 statt 100, keine Absicherung\nreturn gesamt / belegt * 10;\n"_s,
             u"if (gesamt <= 0)\n{\n    return 0;\n}\nreturn belegt / gesamt * 100;\n"_s},
            {u"function auslastungProzent(float $belegt, float $gesamt): float"_s, u"auslastungProzent"_s,
             u"// FEHLER: Formel verdreht, Faktor 10 statt 100, keine Absicherung\nreturn $gesamt / $belegt * 10;\n"_s,
             u"if ($gesamt <= 0)\n{\n    return 0.0;\n}\nreturn $belegt / $gesamt * 100;\n"_s},
            {u"public static double auslastungProzent(double belegt, double gesamt)"_s, u"auslastungProzent"_s,
             u"// FEHLER: Formel verdreht, Faktor 10 statt 100, keine Absicherung\nreturn gesamt / belegt * 10;\n"_s,
             u"if (gesamt <= 0) {\n    return 0;\n}\nreturn belegt / gesamt * 100;\n"_s},
            {{u"start"_s, u"START auslastungProzent(belegt, gesamt)"_s},
             {u"check"_s, u"WENN gesamt <= 0 DANN"_s},
             {u"zero"_s, u"    gib 0 zurück"_s},
             {u"calc"_s, u"Ergebnis = belegt / gesamt * 100"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_medium_fix_bandwidth"_s, u"Fehler: Byte/s → Mbit/s"_s, D::medium,
            u"Der Code ist fast fertig, aber bei der Umrechnung fehlt ein Faktor.\n\n"
            u"Aufgabe: Die Methode rechnet einen Durchsatz von Byte pro Sekunde in Megabit pro Sekunde um. Ein "
            u"Byte hat 8 Bit, ein Megabit sind 1 000 000 Bit.\n\n"
            u"• Rückgabe: bytesProSekunde * 8 / 1 000 000 als Kommazahl\n\n"
            u"Hinweis: Der Starter teilt nur durch 1 000 000 – der Faktor 8 (Byte → Bit) fehlt."_s,
            {u"bytesZuMbitProSekunde(bytesProSekunde : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter bytesProSekunde ist der Durchsatz in Byte/s. Rückgabe der Durchsatz in Mbit/s."_s},
            {{u"125000"_s, u"1.0"_s}, {u"1250000"_s, u"10.0"_s}, {u"62500"_s, u"0.5"_s}},
            {{u"bytesZuMbitProSekunde(125000)"_s, 125000.0, 1.0},
             {u"bytesZuMbitProSekunde(1250000)"_s, 1250000.0, 10.0},
             {u"bytesZuMbitProSekunde(62500)"_s, 62500.0, 0.5},
             {u"bytesZuMbitProSekunde(12500000)"_s, 12500000.0, 100.0},
             {u"bytesZuMbitProSekunde(0)"_s, 0.0, 0.0}},
            {u"public static double BytesZuMbitProSekunde(double bytesProSekunde)"_s, u"BytesZuMbitProSekunde"_s,
             u"// FEHLER: Byte wird nicht in Bit umgerechnet\nreturn bytesProSekunde / 1000000;\n"_s,
             u"return bytesProSekunde * 8 / 1000000;\n"_s},
            {u"function bytesZuMbitProSekunde(float $bytesProSekunde): float"_s, u"bytesZuMbitProSekunde"_s,
             u"// FEHLER: Byte wird nicht in Bit umgerechnet\nreturn $bytesProSekunde / 1000000;\n"_s,
             u"return $bytesProSekunde * 8 / 1000000;\n"_s},
            {u"public static double bytesZuMbitProSekunde(double bytesProSekunde)"_s, u"bytesZuMbitProSekunde"_s,
             u"// FEHLER: Byte wird nicht in Bit umgerechnet\nreturn bytesProSekunde / 1000000;\n"_s,
             u"return bytesProSekunde * 8 / 1000000;\n"_s},
            {{u"start"_s, u"START bytesZuMbitProSekunde(bytesProSekunde)"_s},
             {u"bits"_s, u"bitProSekunde = bytesProSekunde * 8"_s},
             {u"calc"_s, u"Ergebnis = bitProSekunde / 1000000"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_medium_fix_vlan_id"_s, u"Fehler: VLAN-ID gültig?"_s, D::medium,
            u"Der Code ist fast fertig, aber er lässt reservierte Werte zu.\n\n"
            u"Aufgabe: Eine VLAN-ID nach IEEE 802.1Q ist 12 Bit groß. Die Werte 0 und 4095 sind reserviert, "
            u"gültig sind daher 1 bis 4094.\n\n"
            u"• Rückgabe: true, wenn 1 <= vlanId <= 4094\n"
            u"• Rückgabe: false sonst\n\n"
            u"Hinweis: Der Starter akzeptiert 0 bis 4095."_s,
            {u"istGueltigeVlanId(vlanId : Integer) : Boolean"_s,
             u"Die zu korrigierende Methode. Parameter vlanId ist die zu prüfende VLAN-ID. Rückgabe true im Bereich 1 bis 4094."_s},
            {{u"1"_s, u"true"_s}, {u"4094"_s, u"true"_s}, {u"4095"_s, u"false"_s}},
            {{u"istGueltigeVlanId(1)"_s, 1, true},
             {u"istGueltigeVlanId(4094)"_s, 4094, true},
             {u"istGueltigeVlanId(100)"_s, 100, true},
             {u"istGueltigeVlanId(0)"_s, 0, false},
             {u"istGueltigeVlanId(4095)"_s, 4095, false},
             {u"istGueltigeVlanId(-1)"_s, -1, false}},
            {u"public static bool IstGueltigeVlanId(int vlanId)"_s, u"IstGueltigeVlanId"_s,
             u"// FEHLER: 0 und 4095 sind reserviert\nreturn vlanId >= 0 && vlanId <= 4095;\n"_s,
             u"return vlanId >= 1 && vlanId <= 4094;\n"_s},
            {u"function istGueltigeVlanId(int $vlanId): bool"_s, u"istGueltigeVlanId"_s,
             u"// FEHLER: 0 und 4095 sind reserviert\nreturn $vlanId >= 0 && $vlanId <= 4095;\n"_s,
             u"return $vlanId >= 1 && $vlanId <= 4094;\n"_s},
            {u"public static boolean istGueltigeVlanId(int vlanId)"_s, u"istGueltigeVlanId"_s,
             u"// FEHLER: 0 und 4095 sind reserviert\nreturn vlanId >= 0 && vlanId <= 4095;\n"_s,
             u"return vlanId >= 1 && vlanId <= 4094;\n"_s},
            {{u"start"_s, u"START istGueltigeVlanId(vlanId)"_s},
             {u"check"_s, u"WENN vlanId >= 1 UND vlanId <= 4094 DANN"_s},
             {u"true"_s, u"    gib wahr zurück"_s},
             {u"false"_s, u"SONST gib falsch zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_medium_fix_transfer_time"_s, u"Fehler: Übertragungszeit"_s, D::medium,
            u"Der Code ist fast fertig, aber die Formel multipliziert, wo geteilt werden muss.\n\n"
            u"Aufgabe: Die Methode berechnet die Übertragungszeit einer Datei in Sekunden: "
            u"dateigroesseByte * 8 / bandbreiteBitProSekunde.\n\n"
            u"• Sonderfall: Ist die Bandbreite kleiner oder gleich 0, wird 0 zurückgegeben.\n\n"
            u"Hinweis: Der Starter multipliziert mit der Bandbreite und sichert sie nicht ab."_s,
            {u"uebertragungszeitSekunden(dateigroesseByte : Double, bandbreiteBitProSekunde : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter dateigroesseByte ist die Dateigröße in Byte, bandbreiteBitProSekunde die Bandbreite in Bit/s. Rückgabe die Zeit in Sekunden."_s},
            {{u"dateigroesseByte = 1000000, bandbreiteBitProSekunde = 8000000"_s, u"1.0"_s},
             {u"dateigroesseByte = 500, bandbreiteBitProSekunde = 0"_s, u"0.0"_s}},
            {{u"uebertragungszeitSekunden(1000000, 8000000)"_s, list({1000000.0, 8000000.0}), 1.0},
             {u"uebertragungszeitSekunden(125000000, 100000000)"_s, list({125000000.0, 100000000.0}), 10.0},
             {u"uebertragungszeitSekunden(2500000, 1000000)"_s, list({2500000.0, 1000000.0}), 20.0},
             {u"uebertragungszeitSekunden(0, 1000)"_s, list({0.0, 1000.0}), 0.0},
             {u"uebertragungszeitSekunden(500, 0)"_s, list({500.0, 0.0}), 0.0},
             {u"uebertragungszeitSekunden(500, -100)"_s, list({500.0, -100.0}), 0.0}},
            {u"public static double UebertragungszeitSekunden(double dateigroesseByte, double bandbreiteBitProSekunde)"_s,
             u"UebertragungszeitSekunden"_s,
             u"// FEHLER: Multiplikation statt Division, keine Absicherung\nreturn dateigroesseByte * 8 * bandbreiteBitProSekunde;\n"_s,
             u"if (bandbreiteBitProSekunde <= 0)\n{\n    return 0;\n}\nreturn dateigroesseByte * 8 / bandbreiteBitProSekunde;\n"_s},
            {u"function uebertragungszeitSekunden(float $dateigroesseByte, float $bandbreiteBitProSekunde): float"_s,
             u"uebertragungszeitSekunden"_s,
             u"// FEHLER: Multiplikation statt Division, keine Absicherung\nreturn $dateigroesseByte * 8 * $bandbreiteBitProSekunde;\n"_s,
             u"if ($bandbreiteBitProSekunde <= 0)\n{\n    return 0.0;\n}\nreturn $dateigroesseByte * 8 / $bandbreiteBitProSekunde;\n"_s},
            {u"public static double uebertragungszeitSekunden(double dateigroesseByte, double bandbreiteBitProSekunde)"_s,
             u"uebertragungszeitSekunden"_s,
             u"// FEHLER: Multiplikation statt Division, keine Absicherung\nreturn dateigroesseByte * 8 * bandbreiteBitProSekunde;\n"_s,
             u"if (bandbreiteBitProSekunde <= 0) {\n    return 0;\n}\nreturn dateigroesseByte * 8 / bandbreiteBitProSekunde;\n"_s},
            {{u"start"_s, u"START uebertragungszeitSekunden(dateigroesseByte, bandbreiteBitProSekunde)"_s},
             {u"check"_s, u"WENN bandbreiteBitProSekunde <= 0 DANN"_s},
             {u"zero"_s, u"    gib 0 zurück"_s},
             {u"calc"_s, u"Ergebnis = dateigroesseByte * 8 / bandbreiteBitProSekunde"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_medium_fix_host_bits"_s, u"Fehler: Host-Bits aus Präfix"_s, D::medium,
            u"Der Code ist fast fertig, aber er rechnet mit der falschen Adresslänge.\n\n"
            u"Aufgabe: Eine IPv4-Adresse hat 32 Bit. Die Methode berechnet aus der Präfixlänge die Zahl der "
            u"Host-Bits: 32 − praefix.\n\n"
            u"• Ungültiges Präfix (kleiner 0 oder größer 32): Rückgabe -1\n\n"
            u"Hinweis: Der Starter prüft nur den Bereich 1 bis 30 und rechnet 30 − praefix."_s,
            {u"hostBits(praefix : Integer) : Integer"_s,
             u"Die zu korrigierende Methode. Parameter praefix ist die Präfixlänge. Rückgabe die Zahl der Host-Bits oder -1."_s},
            {{u"24"_s, u"8"_s}, {u"32"_s, u"0"_s}, {u"33"_s, u"-1"_s}},
            {{u"hostBits(24)"_s, 24, 8},
             {u"hostBits(16)"_s, 16, 16},
             {u"hostBits(30)"_s, 30, 2},
             {u"hostBits(32)"_s, 32, 0},
             {u"hostBits(0)"_s, 0, 32},
             {u"hostBits(33)"_s, 33, -1},
             {u"hostBits(-1)"_s, -1, -1}},
            {u"public static int HostBits(int praefix)"_s, u"HostBits"_s,
             u"// FEHLER: falscher Bereich und 30 statt 32\nif (praefix < 1 || praefix > 30)\n{\n    return -1;\n}\nreturn 30 - praefix;\n"_s,
             u"if (praefix < 0 || praefix > 32)\n{\n    return -1;\n}\nreturn 32 - praefix;\n"_s},
            {u"function hostBits(int $praefix): int"_s, u"hostBits"_s,
             u"// FEHLER: falscher Bereich und 30 statt 32\nif ($praefix < 1 || $praefix > 30)\n{\n    return -1;\n}\nreturn 30 - $praefix;\n"_s,
             u"if ($praefix < 0 || $praefix > 32)\n{\n    return -1;\n}\nreturn 32 - $praefix;\n"_s},
            {u"public static int hostBits(int praefix)"_s, u"hostBits"_s,
             u"// FEHLER: falscher Bereich und 30 statt 32\nif (praefix < 1 || praefix > 30) {\n    return -1;\n}\nreturn 30 - praefix;\n"_s,
             u"if (praefix < 0 || praefix > 32) {\n    return -1;\n}\nreturn 32 - praefix;\n"_s},
            {{u"start"_s, u"START hostBits(praefix)"_s},
             {u"check"_s, u"WENN praefix < 0 ODER praefix > 32 DANN"_s},
             {u"invalid"_s, u"    gib -1 zurück"_s},
             {u"calc"_s, u"Ergebnis = 32 - praefix"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_hard_fix_raid5"_s, u"Fehler: RAID 5 Netto"_s, D::hard,
            u"Der Code ist fast fertig, aber er vergisst die Paritätsinformation.\n\n"
            u"Aufgabe: Bei RAID 5 geht die Kapazität einer Platte für die Parität verloren. Die Nettokapazität ist "
            u"(anzahlPlatten − 1) * plattenGroesse.\n\n"
            u"• RAID 5 braucht mindestens 3 Platten: bei weniger Platten Rückgabe 0\n"
            u"• Eine Plattengröße kleiner oder gleich 0 ergibt ebenfalls 0\n\n"
            u"Hinweis: Der Starter multipliziert mit allen Platten und prüft die Mindestanzahl nicht."_s,
            {u"raid5Netto(anzahlPlatten : Integer, plattenGroesse : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter anzahlPlatten ist die Zahl der Platten, plattenGroesse die Größe einer Platte. Rückgabe die Nettokapazität."_s},
            {{u"anzahlPlatten = 4, plattenGroesse = 1000"_s, u"3000.0"_s}, {u"anzahlPlatten = 2, plattenGroesse = 1000"_s, u"0.0"_s}},
            {{u"raid5Netto(4, 1000)"_s, list({4, 1000.0}), 3000.0},
             {u"raid5Netto(5, 200)"_s, list({5, 200.0}), 800.0},
             {u"raid5Netto(3, 500)"_s, list({3, 500.0}), 1000.0},
             {u"raid5Netto(6, 1.5)"_s, list({6, 1.5}), 7.5},
             {u"raid5Netto(2, 1000)"_s, list({2, 1000.0}), 0.0},
             {u"raid5Netto(4, 0)"_s, list({4, 0.0}), 0.0}},
            {u"public static double Raid5Netto(int anzahlPlatten, double plattenGroesse)"_s, u"Raid5Netto"_s,
             u"if (plattenGroesse <= 0)\n{\n    return 0;\n}\n// FEHLER: Paritätsplatte und Mindestanzahl fehlen\nreturn anzahlPlatten * plattenGroesse;\n"_s,
             u"if (anzahlPlatten < 3 || plattenGroesse <= 0)\n{\n    return 0;\n}\nreturn (anzahlPlatten - 1) * plattenGroesse;\n"_s},
            {u"function raid5Netto(int $anzahlPlatten, float $plattenGroesse): float"_s, u"raid5Netto"_s,
             u"if ($plattenGroesse <= 0)\n{\n    return 0.0;\n}\n// FEHLER: Paritätsplatte und Mindestanzahl fehlen\nreturn $anzahlPlatten * $plattenGroesse;\n"_s,
             u"if ($anzahlPlatten < 3 || $plattenGroesse <= 0)\n{\n    return 0.0;\n}\nreturn ($anzahlPlatten - 1) * $plattenGroesse;\n"_s},
            {u"public static double raid5Netto(int anzahlPlatten, double plattenGroesse)"_s, u"raid5Netto"_s,
             u"if (plattenGroesse <= 0) {\n    return 0;\n}\n// FEHLER: Paritätsplatte und Mindestanzahl fehlen\nreturn anzahlPlatten * plattenGroesse;\n"_s,
             u"if (anzahlPlatten < 3 || plattenGroesse <= 0) {\n    return 0;\n}\nreturn (anzahlPlatten - 1) * plattenGroesse;\n"_s},
            {{u"start"_s, u"START raid5Netto(anzahlPlatten, plattenGroesse)"_s},
             {u"check"_s, u"WENN anzahlPlatten < 3 ODER plattenGroesse <= 0 DANN"_s},
             {u"zero"_s, u"    gib 0 zurück"_s},
             {u"calc"_s, u"Ergebnis = (anzahlPlatten - 1) * plattenGroesse"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_hard_fix_ip_to_int"_s, u"Fehler: IPv4 → Integer"_s, D::hard,
            u"Der Code ist fast fertig, aber er addiert die Oktette nur, statt sie an ihre Stelle zu schieben.\n\n"
            u"Aufgabe: Die vier Oktette a.b.c.d einer IPv4-Adresse sollen zu einer 32-Bit-Zahl zusammengesetzt "
            u"werden: (a << 24) | (b << 16) | (c << 8) | d. Die Oktette sind gültig (0 bis 255). Das Ergebnis ist "
            u"vorzeichenlos, 192.168.0.1 ergibt also 3232235521 – nimm dafür einen 64-Bit-Typ.\n\n"
            u"Hinweis: Der Starter gibt a + b + c + d zurück."_s,
            {u"ipv4ZuInt(a, b, c, d : Integer) : Integer"_s,
             u"Die zu korrigierende Methode. Parameter a bis d sind die vier Oktette. Rückgabe die Adresse als Zahl."_s},
            {{u"192, 168, 0, 1"_s, u"3232235521"_s}, {u"10, 0, 0, 1"_s, u"167772161"_s}},
            {{u"ipv4ZuInt(192, 168, 0, 1)"_s, list({192, 168, 0, 1}), qint64(3232235521)},
             {u"ipv4ZuInt(10, 0, 0, 1)"_s, list({10, 0, 0, 1}), 167772161},
             {u"ipv4ZuInt(172, 16, 0, 1)"_s, list({172, 16, 0, 1}), qint64(2886729729)},
             {u"ipv4ZuInt(127, 0, 0, 1)"_s, list({127, 0, 0, 1}), 2130706433},
             {u"ipv4ZuInt(255, 255, 255, 255)"_s, list({255, 255, 255, 255}), qint64(4294967295)},
             {u"ipv4ZuInt(0, 0, 0, 0)"_s, list({0, 0, 0, 0}), 0}},
            {u"public static long Ipv4ZuInt(int a, int b, int c, int d)"_s, u"Ipv4ZuInt"_s,
             u"// FEHLER: Oktette nur addiert\nreturn a + b + c + d;\n"_s,
             u"return ((long)a << 24) | ((long)b << 16) | ((long)c << 8) | (long)d;\n"_s},
            {u"function ipv4ZuInt(int $a, int $b, int $c, int $d): int"_s, u"ipv4ZuInt"_s,
             u"// FEHLER: Oktette nur addiert\nreturn $a + $b + $c + $d;\n"_s,
             u"return ($a << 24) | ($b << 16) | ($c << 8) | $d;\n"_s},
            {u"public static long ipv4ZuInt(int a, int b, int c, int d)"_s, u"ipv4ZuInt"_s,
             u"// FEHLER: Oktette nur addiert\nreturn a + b + c + d;\n"_s,
             u"return ((long) a << 24) | ((long) b << 16) | ((long) c << 8) | d;\n"_s},
            {{u"start"_s, u"START ipv4ZuInt(a, b, c, d)"_s},
             {u"shift"_s, u"Ergebnis = (a << 24) ODER (b << 16) ODER (c << 8) ODER d"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_hard_fix_sla_minutes"_s, u"Fehler: SLA-Ausfallminuten"_s, D::hard,
            u"Der Code ist fast fertig, aber Jahresminuten und Formel stimmen nicht.\n\n"
            u"Aufgabe: Ein SLA sichert eine Verfügbarkeit in Prozent zu. Die Methode berechnet, wie viele Minuten "
            u"pro Jahr (365 Tage = 525600 Minuten) der Dienst ausfallen darf: 525600 * (1 − verfuegbarkeitProzent / 100).\n\n"
            u"• Ein Wert kleiner 0 oder größer 100 ergibt 0.\n\n"
            u"Hinweis: Der Starter rechnet mit 52560 Minuten und mit verfuegbarkeitProzent / 100 statt mit dem Ausfallanteil."_s,
            {u"erlaubteAusfallminuten(verfuegbarkeitProzent : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter verfuegbarkeitProzent ist die zugesicherte Verfügbarkeit. Rückgabe die erlaubten Ausfallminuten pro Jahr."_s},
            {{u"99.9"_s, u"525.6"_s}, {u"99.0"_s, u"5256.0"_s}, {u"101"_s, u"0.0"_s}},
            {{u"erlaubteAusfallminuten(99.9)"_s, 99.9, 525.6},
             {u"erlaubteAusfallminuten(99.0)"_s, 99.0, 5256.0},
             {u"erlaubteAusfallminuten(99.99)"_s, 99.99, 52.56},
             {u"erlaubteAusfallminuten(0)"_s, 0.0, 525600.0},
             {u"erlaubteAusfallminuten(100)"_s, 100.0, 0.0},
             {u"erlaubteAusfallminuten(101)"_s, 101.0, 0.0}},
            {u"public static double ErlaubteAusfallminuten(double verfuegbarkeitProzent)"_s, u"ErlaubteAusfallminuten"_s,
             u"if (verfuegbarkeitProzent < 0 || verfuegbarkeitProzent > 100)\n{\n    return 0;\n}\n"
             u"// FEHLER: falsche Jahresminuten und Verfügbarkeit statt Ausfallanteil\nreturn 52560 * (verfuegbarkeitProzent / 100);\n"_s,
             u"if (verfuegbarkeitProzent < 0 || verfuegbarkeitProzent > 100)\n{\n    return 0;\n}\n"
             u"return 525600 * (1 - verfuegbarkeitProzent / 100);\n"_s},
            {u"function erlaubteAusfallminuten(float $verfuegbarkeitProzent): float"_s, u"erlaubteAusfallminuten"_s,
             u"if ($verfuegbarkeitProzent < 0 || $verfuegbarkeitProzent > 100)\n{\n    return 0.0;\n}\n"
             u"// FEHLER: falsche Jahresminuten und Verfügbarkeit statt Ausfallanteil\nreturn 52560 * ($verfuegbarkeitProzent / 100);\n"_s,
             u"if ($verfuegbarkeitProzent < 0 || $verfuegbarkeitProzent > 100)\n{\n    return 0.0;\n}\n"
             u"return 525600 * (1 - $verfuegbarkeitProzent / 100);\n"_s},
            {u"public static double erlaubteAusfallminuten(double verfuegbarkeitProzent)"_s, u"erlaubteAusfallminuten"_s,
             u"if (verfuegbarkeitProzent < 0 || verfuegbarkeitProzent > 100) {\n    return 0;\n}\n"
             u"// FEHLER: falsche Jahresminuten und Verfügbarkeit statt Ausfallanteil\nreturn 52560 * (verfuegbarkeitProzent / 100);\n"_s,
             u"if (verfuegbarkeitProzent < 0 || verfuegbarkeitProzent > 100) {\n    return 0;\n}\n"
             u"return 525600 * (1 - verfuegbarkeitProzent / 100);\n"_s},
            {{u"start"_s, u"START erlaubteAusfallminuten(verfuegbarkeitProzent)"_s},
             {u"check"_s, u"WENN verfuegbarkeitProzent < 0 ODER verfuegbarkeitProzent > 100 DANN"_s},
             {u"zero"_s, u"    gib 0 zurück"_s},
             {u"calc"_s, u"Ergebnis = 525600 * (1 - verfuegbarkeitProzent / 100)"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_hard_fix_raid1"_s, u"Fehler: RAID 1 Netto"_s, D::hard,
            u"Der Code ist fast fertig, aber er behandelt RAID 1 wie ein Stripe-Set.\n\n"
            u"Aufgabe: RAID 1 spiegelt alle Daten, netto bleibt daher genau die Kapazität einer Platte: "
            u"plattenGroesse.\n\n"
            u"• RAID 1 braucht mindestens 2 Platten: bei weniger Platten Rückgabe 0\n"
            u"• Eine Plattengröße kleiner oder gleich 0 ergibt ebenfalls 0\n\n"
            u"Hinweis: Der Starter multipliziert plattenGroesse mit der Anzahl der Platten und prüft die Mindestanzahl nicht."_s,
            {u"raid1Netto(anzahlPlatten : Integer, plattenGroesse : Double) : Double"_s,
             u"Die zu korrigierende Methode. Parameter anzahlPlatten ist die Zahl der Platten, plattenGroesse die Größe einer Platte. Rückgabe die Nettokapazität."_s},
            {{u"anzahlPlatten = 2, plattenGroesse = 1000"_s, u"1000.0"_s}, {u"anzahlPlatten = 1, plattenGroesse = 1000"_s, u"0.0"_s}},
            {{u"raid1Netto(2, 1000)"_s, list({2, 1000.0}), 1000.0},
             {u"raid1Netto(4, 500)"_s, list({4, 500.0}), 500.0},
             {u"raid1Netto(2, 2.5)"_s, list({2, 2.5}), 2.5},
             {u"raid1Netto(1, 1000)"_s, list({1, 1000.0}), 0.0},
             {u"raid1Netto(3, 0)"_s, list({3, 0.0}), 0.0}},
            {u"public static double Raid1Netto(int anzahlPlatten, double plattenGroesse)"_s, u"Raid1Netto"_s,
             u"if (plattenGroesse <= 0)\n{\n    return 0;\n}\n// FEHLER: Spiegelung wie Stripe-Set gerechnet, Mindestanzahl fehlt\nreturn anzahlPlatten * plattenGroesse;\n"_s,
             u"if (anzahlPlatten < 2 || plattenGroesse <= 0)\n{\n    return 0;\n}\nreturn plattenGroesse;\n"_s},
            {u"function raid1Netto(int $anzahlPlatten, float $plattenGroesse): float"_s, u"raid1Netto"_s,
             u"if ($plattenGroesse <= 0)\n{\n    return 0.0;\n}\n// FEHLER: Spiegelung wie Stripe-Set gerechnet, Mindestanzahl fehlt\nreturn $anzahlPlatten * $plattenGroesse;\n"_s,
             u"if ($anzahlPlatten < 2 || $plattenGroesse <= 0)\n{\n    return 0.0;\n}\nreturn $plattenGroesse;\n"_s},
            {u"public static double raid1Netto(int anzahlPlatten, double plattenGroesse)"_s, u"raid1Netto"_s,
             u"if (plattenGroesse <= 0) {\n    return 0;\n}\n// FEHLER: Spiegelung wie Stripe-Set gerechnet, Mindestanzahl fehlt\nreturn anzahlPlatten * plattenGroesse;\n"_s,
             u"if (anzahlPlatten < 2 || plattenGroesse <= 0) {\n    return 0;\n}\nreturn plattenGroesse;\n"_s},
            {{u"start"_s, u"START raid1Netto(anzahlPlatten, plattenGroesse)"_s},
             {u"check"_s, u"WENN anzahlPlatten < 2 ODER plattenGroesse <= 0 DANN"_s},
             {u"zero"_s, u"    gib 0 zurück"_s},
             {u"return"_s, u"gib plattenGroesse zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_hard_fix_mtu_payload"_s, u"Fehler: MTU-Nutzlast"_s, D::hard,
            u"Der Code ist fast fertig, aber die Header werden falsch verrechnet.\n\n"
            u"Aufgabe: Die MTU ist die größte Paketgröße auf einer Verbindung. Die Nutzlast eines Pakets ist "
            u"mtu − ipHeader − transportHeader (alle Werte in Byte).\n\n"
            u"• Ist einer der Werte negativ, wird 0 zurückgegeben.\n"
            u"• Ist das Ergebnis negativ, wird ebenfalls 0 zurückgegeben.\n\n"
            u"Hinweis: Der Starter addiert die Header zur MTU."_s,
            {u"mtuNutzlast(mtu : Integer, ipHeader : Integer, transportHeader : Integer) : Integer"_s,
             u"Die zu korrigierende Methode. Parameter mtu ist die MTU, ipHeader und transportHeader sind die Header-Größen. Rückgabe die maximale Nutzlast in Byte."_s},
            {{u"mtu = 1500, ipHeader = 20, transportHeader = 20"_s, u"1460"_s},
             {u"mtu = 1500, ipHeader = 20, transportHeader = 8"_s, u"1472"_s}},
            {{u"mtuNutzlast(1500, 20, 20)"_s, list({1500, 20, 20}), 1460},
             {u"mtuNutzlast(1500, 20, 8)"_s, list({1500, 20, 8}), 1472},
             {u"mtuNutzlast(576, 20, 20)"_s, list({576, 20, 20}), 536},
             {u"mtuNutzlast(9000, 20, 20)"_s, list({9000, 20, 20}), 8960},
             {u"mtuNutzlast(40, 20, 30)"_s, list({40, 20, 30}), 0},
             {u"mtuNutzlast(-1, 20, 20)"_s, list({-1, 20, 20}), 0}},
            {u"public static int MtuNutzlast(int mtu, int ipHeader, int transportHeader)"_s, u"MtuNutzlast"_s,
             u"if (mtu < 0 || ipHeader < 0 || transportHeader < 0)\n{\n    return 0;\n}\n"
             u"// FEHLER: Header addiert statt abgezogen\nint nutzlast = mtu + ipHeader + transportHeader;\nreturn nutzlast;\n"_s,
             u"if (mtu < 0 || ipHeader < 0 || transportHeader < 0)\n{\n    return 0;\n}\n"
             u"int nutzlast = mtu - ipHeader - transportHeader;\nif (nutzlast < 0)\n{\n    return 0;\n}\nreturn nutzlast;\n"_s},
            {u"function mtuNutzlast(int $mtu, int $ipHeader, int $transportHeader): int"_s, u"mtuNutzlast"_s,
             u"if ($mtu < 0 || $ipHeader < 0 || $transportHeader < 0)\n{\n    return 0;\n}\n"
             u"// FEHLER: Header addiert statt abgezogen\n$nutzlast = $mtu + $ipHeader + $transportHeader;\nreturn $nutzlast;\n"_s,
             u"if ($mtu < 0 || $ipHeader < 0 || $transportHeader < 0)\n{\n    return 0;\n}\n"
             u"$nutzlast = $mtu - $ipHeader - $transportHeader;\nif ($nutzlast < 0)\n{\n    return 0;\n}\nreturn $nutzlast;\n"_s},
            {u"public static int mtuNutzlast(int mtu, int ipHeader, int transportHeader)"_s, u"mtuNutzlast"_s,
             u"if (mtu < 0 || ipHeader < 0 || transportHeader < 0) {\n    return 0;\n}\n"
             u"// FEHLER: Header addiert statt abgezogen\nint nutzlast = mtu + ipHeader + transportHeader;\nreturn nutzlast;\n"_s,
             u"if (mtu < 0 || ipHeader < 0 || transportHeader < 0) {\n    return 0;\n}\n"
             u"int nutzlast = mtu - ipHeader - transportHeader;\nif (nutzlast < 0) {\n    return 0;\n}\nreturn nutzlast;\n"_s},
            {{u"start"_s, u"START mtuNutzlast(mtu, ipHeader, transportHeader)"_s},
             {u"check"_s, u"WENN mtu < 0 ODER ipHeader < 0 ODER transportHeader < 0 DANN gib 0 zurück"_s},
             {u"calc"_s, u"nutzlast = mtu - ipHeader - transportHeader"_s},
             {u"negative"_s, u"WENN nutzlast < 0 DANN gib 0 zurück"_s},
             {u"return"_s, u"gib nutzlast zurück"_s},
             {u"end"_s, u"ENDE"_s}}),

        fix(u"fisi_hard_fix_wildcard"_s, u"Fehler: Wildcard-Maske (Oktett)"_s, D::hard,
            u"Der Code ist fast fertig, aber Bereichsprüfung und Rechenzeichen sind falsch.\n\n"
            u"Aufgabe: Eine Wildcard-Maske (etwa in ACLs) ist die invertierte Subnetzmaske. Für ein Oktett gilt: "
            u"255 − maskenOktett.\n\n"
            u"• Gültig sind Oktette von 0 bis 255; jeder andere Wert ergibt -1.\n\n"
            u"Hinweis: Der Starter prüft nur den Bereich 1 bis 254 und addiert, statt zu subtrahieren."_s,
            {u"wildcardOktett(maskenOktett : Integer) : Integer"_s,
             u"Die zu korrigierende Methode. Parameter maskenOktett ist ein Oktett der Subnetzmaske. Rückgabe das Wildcard-Oktett oder -1."_s},
            {{u"255"_s, u"0"_s}, {u"248"_s, u"7"_s}, {u"256"_s, u"-1"_s}},
            {{u"wildcardOktett(255)"_s, 255, 0},
             {u"wildcardOktett(0)"_s, 0, 255},
             {u"wildcardOktett(254)"_s, 254, 1},
             {u"wildcardOktett(248)"_s, 248, 7},
             {u"wildcardOktett(256)"_s, 256, -1},
             {u"wildcardOktett(-1)"_s, -1, -1}},
            {u"public static int WildcardOktett(int maskenOktett)"_s, u"WildcardOktett"_s,
             u"// FEHLER: Bereich 1–254 und Addition statt Subtraktion\nif (maskenOktett < 1 || maskenOktett > 254)\n{\n    return -1;\n}\nreturn 255 + maskenOktett;\n"_s,
             u"if (maskenOktett < 0 || maskenOktett > 255)\n{\n    return -1;\n}\nreturn 255 - maskenOktett;\n"_s},
            {u"function wildcardOktett(int $maskenOktett): int"_s, u"wildcardOktett"_s,
             u"// FEHLER: Bereich 1–254 und Addition statt Subtraktion\nif ($maskenOktett < 1 || $maskenOktett > 254)\n{\n    return -1;\n}\nreturn 255 + $maskenOktett;\n"_s,
             u"if ($maskenOktett < 0 || $maskenOktett > 255)\n{\n    return -1;\n}\nreturn 255 - $maskenOktett;\n"_s},
            {u"public static int wildcardOktett(int maskenOktett)"_s, u"wildcardOktett"_s,
             u"// FEHLER: Bereich 1–254 und Addition statt Subtraktion\nif (maskenOktett < 1 || maskenOktett > 254) {\n    return -1;\n}\nreturn 255 + maskenOktett;\n"_s,
             u"if (maskenOktett < 0 || maskenOktett > 255) {\n    return -1;\n}\nreturn 255 - maskenOktett;\n"_s},
            {{u"start"_s, u"START wildcardOktett(maskenOktett)"_s},
             {u"check"_s, u"WENN maskenOktett < 0 ODER maskenOktett > 255 DANN"_s},
             {u"invalid"_s, u"    gib -1 zurück"_s},
             {u"calc"_s, u"Ergebnis = 255 - maskenOktett"_s},
             {u"return"_s, u"gib Ergebnis zurück"_s},
             {u"end"_s, u"ENDE"_s}}),
    };
}

} // namespace CatalogParts
