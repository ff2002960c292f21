// Tasks whose method returns a list.

#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace {

using D = ProgrammingDifficulty;
using T = ProgrammingTrack;

// Both sorting tasks, ae_easy_bubble_sort and ae_medium_insertion_sort, draw their cases from
// here, so they are checked against identical data, and a row added or changed here changes both
// at once. The function argument goes into the visible label only; it does not choose what gets
// called, and the input and expected values do not depend on it. The callers pass the lower-case
// spelling used by the PHP and Java signatures, so a learner working in C# also sees
// bubbleSort(...) in the label, although the C# method is named BubbleSort.
const QList<UnitTestCase> sortTests(const QString &function)
{
    // Builds the visible call, for example bubbleSort plus "[5, 1, 4, 2]" gives "bubbleSort([5, 1,
    // 4, 2])". The text is typed by hand and not derived from the values beside it, so a changed
    // input must be edited in both places or the label shows a different call from the one tested.
    // The explicit QString return type matters when Qt's string builder is enabled: operator+ then
    // yields a proxy that refers to its operands, and a deduced return type would let that proxy
    // outlive the temporary bracket characters. Capturing by reference works because the lambda is
    // used only inside this call.
    const auto label = [&](const QString &input) -> QString { return function + QLatin1Char('(') + input + QLatin1Char(')'); };
    // Each row holds label, input and expected result, and each covers a different situation:
    // mixed order, strictly descending, duplicates, a negative number with zero, one element, no
    // element. Descending input is the worst case for bubble sort: [9, 7, 5, 3, 1] needs 4 + 3 + 2
    // + 1 = 10 swaps. For [5, 1, 4, 2] the first pass gives [1, 4, 2, 5] and the second [1, 2, 4,
    // 5]. Equal integers cannot be told apart, so [3, 3, 1] proves that duplicates survive but not
    // that their order is kept, which the insertion sort text also asks for.
    return {{label(u"[5, 1, 4, 2]"_s), ints({5, 1, 4, 2}), ints({1, 2, 4, 5})},
            {label(u"[9, 7, 5, 3, 1]"_s), ints({9, 7, 5, 3, 1}), ints({1, 3, 5, 7, 9})},
            {label(u"[3, 3, 1]"_s), ints({3, 3, 1}), ints({1, 3, 3})},
            {label(u"[2, -1, 0]"_s), ints({2, -1, 0}), ints({-1, 0, 2})},
            {label(u"[1]"_s), ints({1}), ints({1})},
            {label(u"[]"_s), QVariantList(), QVariantList()}};
}

// C# source text handed to the learner together with the method to write, so the \n and the
// indentation inside the literals are part of what is shown. The list is static and keeps its
// content between calls; that is why the starter code and the solution of
// fisi_easy_words_start_with both begin with treffer.Clear(). Without it, the hits for "A" would
// still be in the list when "B" is tested. List<string> needs System.Collections.Generic, which
// the task supplies in the field right after this helper. The names treffer and Add are used
// literally in the starter code and solution, so rename them together.
const QString wordsHelperCs =
    u"private static List<string> treffer = new List<string>();\n\n"
    u"// Gegebene Hilfsmethode: hängt ein Wort an das Ergebnis an.\n"
    u"static void Add(string wort)\n{\n    treffer.Add(wort);\n}\n"_s;
// PHP counterpart of the helper. A PHP function does not see global variables by itself, so add()
// needs the line "global $treffer"; without it the word would land in a local array that vanishes
// when the function returns. The starter code and the solution declare the same global for the
// same reason and then reset it to [], so that hits of an earlier call do not leak into the next
// result. No import text accompanies this helper in the task, because arrays and the functions
// used by the solution are built into PHP.
const QString wordsHelperPhp =
    u"$treffer = [];\n\n"
    u"// Gegebene Hilfsfunktion: hängt ein Wort an das Ergebnis an.\n"
    u"function add(string $wort): void\n{\n    global $treffer;\n    $treffer[] = $wort;\n}\n"_s;
// Java counterpart of the helper. Field and method are static because findeWoerterMitAnfang is
// static too and could not reach instance members without an object. The task adds the imports for
// ArrayList and List after this text; both are needed for the field declaration. The solution
// returns treffer.toArray(new String[0]) since the call without an argument yields Object[], which
// does not fit the declared String[]. That array is a separate copy, so the treffer.clear() at the
// start of the next call leaves an already returned result untouched.
const QString wordsHelperJava =
    u"private static List<String> treffer = new ArrayList<>();\n\n"
    u"// Gegebene Hilfsmethode: hängt ein Wort an das Ergebnis an.\n"
    u"static void add(String wort) {\n    treffer.add(wort);\n}\n"_s;

// A test case has one slot for its input, while findeWoerterMitAnfang takes two parameters. This
// packs both into a single QVariant: words({"Haus", "Hund"}, "A") becomes a list of two entries,
// the first being the list [Haus, Hund] and the second the text "A". Empty values keep their
// place: an empty word stays an element of the inner list, and an empty letter is still the second
// entry, so the cases for skipped words and for an empty buchstabe reach the method with both
// arguments present.
QVariant words(const QStringList &candidates, const QString &letter)
{
    // The entries follow the parameter order of the signature, woerter first and buchstabe second;
    // swapping them would hand the letter to the array parameter. The words must stay nested as
    // one entry. In a flat list such as [Haus, Hund, A] the letter could not be told from a third
    // word, and the number of entries would vary with the length of the word list instead of
    // matching the two parameters.
    return list({texts(candidates), letter});
}

} // namespace

namespace CatalogParts {

// Builds the tasks anew on each call and returns them by value, so callers should keep the result
// if they need it often. Every entry is filled by position: id, title, description, intro, method
// list, examples, track, difficulty, test cases, then the C#, PHP and Java parts, then the
// pseudocode steps. Neighbouring fields often share a type, so two swapped texts still compile.
// The id repeats track and difficulty as its prefix, ae_easy_ with T::ae and D::easy, and has to
// be kept in step by hand. Do not call this from another file's static initialiser, because the
// helper texts above may not be constructed yet.
QList<TaskDef> listTasks()
{
    // A language part holds signature, method name, starter body, solution, then optional helper
    // and imports; alleTeiler passes {} as helper just to reach the imports. The C# and Java sorts
    // clone first because arrays are references there and sorting would alter the caller's input;
    // PHP arrays copy on assignment. FibonacciBis sizes its array with Max(n, 0), as a length of
    // -10 would throw, whereas the expected result is empty. The PHP word search takes the first
    // character with preg_match and the u flag, since $buchstabe[0] would be one byte, half of an
    // "Ä". For "Rx" only "R" counts, so Router and Repeater match.
    return {
        TaskDef{u"ae_easy_bubble_sort"_s, u"Bubble Sort"_s,
                u"Implementiere den Sortieralgorithmus Bubble Sort, der ein Array von ganzen Zahlen aufsteigend sortiert.\n\n"
                u"• Vergleiche in jedem Durchlauf benachbarte Elemente und vertausche sie, wenn das linke größer ist.\n"
                u"• Nach dem ersten Durchlauf steht das größte Element ganz rechts; wiederhole die Durchläufe, bis "
                u"alles sortiert ist.\n"
                u"• Gib ein sortiertes Array zurück; fertige Sortierfunktionen sind nicht erlaubt."_s,
                ownMethodIntro,
                {{u"bubbleSort(zahlen : Array von Integer) : Array von Integer"_s,
                  u"Die zu implementierende Methode. Parameter zahlen ist das zu sortierende Array. Rückgabe das aufsteigend sortierte Array."_s}},
                examples({{u"[5, 1, 4, 2]"_s, u"[1, 2, 4, 5]"_s}, {u"[3, 3, 1]"_s, u"[1, 3, 3]"_s}}),
                T::ae, D::easy, sortTests(u"bubbleSort"_s),
                {u"public static int[] BubbleSort(int[] zahlen)"_s, u"BubbleSort"_s, todo(u"return zahlen;"_s),
                 u"int[] sortiert = (int[])zahlen.Clone();\nfor (int i = 0; i < sortiert.Length - 1; i++)\n{\n"
                 u"    for (int j = 0; j < sortiert.Length - 1 - i; j++)\n    {\n        if (sortiert[j] > sortiert[j + 1])\n        {\n"
                 u"            int temp = sortiert[j];\n            sortiert[j] = sortiert[j + 1];\n            sortiert[j + 1] = temp;\n"
                 u"        }\n    }\n}\nreturn sortiert;\n"_s},
                {u"function bubbleSort(array $zahlen): array"_s, u"bubbleSort"_s, todo(u"return $zahlen;"_s),
                 u"$sortiert = $zahlen;\n$n = count($sortiert);\nfor ($i = 0; $i < $n - 1; $i++)\n{\n"
                 u"    for ($j = 0; $j < $n - 1 - $i; $j++)\n    {\n        if ($sortiert[$j] > $sortiert[$j + 1])\n        {\n"
                 u"            $temp = $sortiert[$j];\n            $sortiert[$j] = $sortiert[$j + 1];\n            $sortiert[$j + 1] = $temp;\n"
                 u"        }\n    }\n}\nreturn $sortiert;\n"_s},
                {u"public static int[] bubbleSort(int[] zahlen)"_s, u"bubbleSort"_s, todo(u"return zahlen;"_s),
                 u"int[] sortiert = zahlen.clone();\nfor (int i = 0; i < sortiert.length - 1; i++) {\n"
                 u"    for (int j = 0; j < sortiert.length - 1 - i; j++) {\n        if (sortiert[j] > sortiert[j + 1]) {\n"
                 u"            int temp = sortiert[j];\n            sortiert[j] = sortiert[j + 1];\n            sortiert[j + 1] = temp;\n"
                 u"        }\n    }\n}\nreturn sortiert;\n"_s},
                {{u"start"_s, u"START bubbleSort(zahlen)"_s},
                 {u"outer"_s, u"FÜR i = 0 BIS Länge - 2"_s},
                 {u"inner"_s, u"    FÜR j = 0 BIS Länge - 2 - i"_s},
                 {u"compare"_s, u"        WENN zahlen[j] > zahlen[j + 1] DANN"_s},
                 {u"swap"_s, u"            vertausche zahlen[j] und zahlen[j + 1]"_s},
                 {u"return"_s, u"gib zahlen zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_medium_insertion_sort"_s, u"Insertion Sort"_s,
                u"Implementiere den Sortieralgorithmus Insertion Sort (Sortieren durch Einfügen), der ein Array von "
                u"ganzen Zahlen aufsteigend sortiert.\n\n"
                u"• Das erste Element gilt als sortiert; die äußere Schleife beginnt bei Index 1.\n"
                u"• Merke dir das aktuelle Element (key) und verschiebe alle größeren Elemente links davon um eine "
                u"Stelle nach rechts.\n"
                u"• Setze key in die frei gewordene Lücke.\n\n"
                u"Gleiche Elemente behalten ihre Reihenfolge; fertige Sortierfunktionen sind nicht erlaubt."_s,
                ownMethodIntro,
                {{u"insertionSort(zahlen : Array von Integer) : Array von Integer"_s,
                  u"Die zu implementierende Methode. Parameter zahlen ist das zu sortierende Array. Rückgabe das aufsteigend sortierte Array."_s}},
                examples({{u"[5, 1, 4, 2]"_s, u"[1, 2, 4, 5]"_s}, {u"[9, 7, 5, 3, 1]"_s, u"[1, 3, 5, 7, 9]"_s}}),
                T::ae, D::medium, sortTests(u"insertionSort"_s),
                {u"public static int[] InsertionSort(int[] zahlen)"_s, u"InsertionSort"_s, todo(u"return zahlen;"_s),
                 u"int[] sortiert = (int[])zahlen.Clone();\nfor (int i = 1; i < sortiert.Length; i++)\n{\n    int key = sortiert[i];\n"
                 u"    int j = i - 1;\n    while (j >= 0 && sortiert[j] > key)\n    {\n        sortiert[j + 1] = sortiert[j];\n        j--;\n"
                 u"    }\n    sortiert[j + 1] = key;\n}\nreturn sortiert;\n"_s},
                {u"function insertionSort(array $zahlen): array"_s, u"insertionSort"_s, todo(u"return $zahlen;"_s),
                 u"$sortiert = $zahlen;\nfor ($i = 1; $i < count($sortiert); $i++)\n{\n    $key = $sortiert[$i];\n    $j = $i - 1;\n"
                 u"    while ($j >= 0 && $sortiert[$j] > $key)\n    {\n        $sortiert[$j + 1] = $sortiert[$j];\n        $j--;\n    }\n"
                 u"    $sortiert[$j + 1] = $key;\n}\nreturn $sortiert;\n"_s},
                {u"public static int[] insertionSort(int[] zahlen)"_s, u"insertionSort"_s, todo(u"return zahlen;"_s),
                 u"int[] sortiert = zahlen.clone();\nfor (int i = 1; i < sortiert.length; i++) {\n    int key = sortiert[i];\n"
                 u"    int j = i - 1;\n    while (j >= 0 && sortiert[j] > key) {\n        sortiert[j + 1] = sortiert[j];\n        j--;\n"
                 u"    }\n    sortiert[j + 1] = key;\n}\nreturn sortiert;\n"_s},
                {{u"start"_s, u"START insertionSort(zahlen)"_s},
                 {u"outer"_s, u"FÜR i = 1 BIS Länge - 1"_s},
                 {u"key"_s, u"    key = zahlen[i], j = i - 1"_s},
                 {u"inner"_s, u"    SOLANGE j >= 0 UND zahlen[j] > key"_s},
                 {u"shift"_s, u"        zahlen[j + 1] = zahlen[j], j = j - 1"_s},
                 {u"insert"_s, u"    zahlen[j + 1] = key"_s},
                 {u"return"_s, u"gib zahlen zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_easy_fibonacci"_s, u"Fibonacci bis Stelle n"_s,
                u"Die Fibonacci-Folge beginnt mit 0 und 1; jede weitere Zahl ist die Summe ihrer beiden Vorgänger: "
                u"0, 1, 1, 2, 3, 5, 8, 13, …\n\n"
                u"Implementiere eine Funktion, die die ersten n Zahlen der Folge als Array zurückgibt.\n\n"
                u"• Stelle 1 ist 0, Stelle 2 ist 1.\n"
                u"• Für n kleiner als 1 wird ein leeres Array zurückgegeben."_s,
                ownMethodIntro,
                {{u"fibonacciBis(n : Integer) : Array von Integer"_s,
                  u"Die zu implementierende Methode. Parameter n ist die Anzahl der Stellen. Rückgabe die ersten n Fibonacci-Zahlen."_s}},
                examples({{u"5"_s, u"[0, 1, 1, 2, 3]"_s}, {u"1"_s, u"[0]"_s}, {u"0"_s, u"[]"_s}}),
                T::ae, D::easy,
                {{u"fibonacciBis(1)"_s, 1, ints({0})},
                 {u"fibonacciBis(2)"_s, 2, ints({0, 1})},
                 {u"fibonacciBis(5)"_s, 5, ints({0, 1, 1, 2, 3})},
                 {u"fibonacciBis(8)"_s, 8, ints({0, 1, 1, 2, 3, 5, 8, 13})},
                 {u"fibonacciBis(10)"_s, 10, ints({0, 1, 1, 2, 3, 5, 8, 13, 21, 34})},
                 {u"fibonacciBis(0)"_s, 0, QVariantList()},
                 {u"fibonacciBis(-10)"_s, -10, QVariantList()}},
                {u"public static int[] FibonacciBis(int n)"_s, u"FibonacciBis"_s, todo(u"return new int[0];"_s),
                 u"int[] folge = new int[Math.Max(n, 0)];\nint a = 0;\nint b = 1;\nfor (int i = 0; i < n; i++)\n{\n    folge[i] = a;\n"
                 u"    int summe = a + b;\n    a = b;\n    b = summe;\n}\nreturn folge;\n"_s},
                {u"function fibonacciBis(int $n): array"_s, u"fibonacciBis"_s, todo(u"return [];"_s),
                 u"$folge = [];\n$a = 0;\n$b = 1;\nfor ($i = 0; $i < $n; $i++)\n{\n    $folge[] = $a;\n    $summe = $a + $b;\n"
                 u"    $a = $b;\n    $b = $summe;\n}\nreturn $folge;\n"_s},
                {u"public static int[] fibonacciBis(int n)"_s, u"fibonacciBis"_s, todo(u"return new int[0];"_s),
                 u"int[] folge = new int[Math.max(n, 0)];\nint a = 0;\nint b = 1;\nfor (int i = 0; i < n; i++) {\n    folge[i] = a;\n"
                 u"    int summe = a + b;\n    a = b;\n    b = summe;\n}\nreturn folge;\n"_s},
                {{u"start"_s, u"START fibonacciBis(n)"_s},
                 {u"init"_s, u"folge = leere Liste, a = 0, b = 1"_s},
                 {u"loop"_s, u"FÜR i = 1 BIS n"_s},
                 {u"append"_s, u"    hänge a an folge an"_s},
                 {u"next"_s, u"    summe = a + b, a = b, b = summe"_s},
                 {u"return"_s, u"gib folge zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"ae_easy_divisors"_s, u"Alle Teiler einer Zahl"_s,
                u"Implementiere eine Funktion, die alle Teiler einer natürlichen Zahl n aufsteigend als Array zurückgibt.\n\n"
                u"• t ist ein Teiler von n, wenn n MOD t gleich 0 ist.\n"
                u"• Die 1 und n selbst gehören dazu.\n"
                u"• Für n kleiner als 1 wird ein leeres Array zurückgegeben."_s,
                ownMethodIntro,
                {{u"alleTeiler(n : Integer) : Array von Integer"_s,
                  u"Die zu implementierende Methode. Parameter n ist die zu untersuchende Zahl. Rückgabe alle Teiler aufsteigend."_s}},
                examples({{u"12"_s, u"[1, 2, 3, 4, 6, 12]"_s}, {u"7"_s, u"[1, 7]"_s}}),
                T::ae, D::easy,
                {{u"alleTeiler(12)"_s, 12, ints({1, 2, 3, 4, 6, 12})},
                 {u"alleTeiler(36)"_s, 36, ints({1, 2, 3, 4, 6, 9, 12, 18, 36})},
                 {u"alleTeiler(7)"_s, 7, ints({1, 7})},
                 {u"alleTeiler(1)"_s, 1, ints({1})},
                 {u"alleTeiler(0)"_s, 0, QVariantList()},
                 {u"alleTeiler(-3)"_s, -3, QVariantList()}},
                {u"public static int[] AlleTeiler(int n)"_s, u"AlleTeiler"_s, todo(u"return new int[0];"_s),
                 u"List<int> teiler = new List<int>();\nfor (int t = 1; t <= n; t++)\n{\n    if (n % t == 0)\n    {\n        teiler.Add(t);\n"
                 u"    }\n}\nreturn teiler.ToArray();\n"_s,
                 {}, u"using System.Collections.Generic;\n"_s},
                {u"function alleTeiler(int $n): array"_s, u"alleTeiler"_s, todo(u"return [];"_s),
                 u"$teiler = [];\nfor ($t = 1; $t <= $n; $t++)\n{\n    if ($n % $t == 0)\n    {\n        $teiler[] = $t;\n    }\n}\n"
                 u"return $teiler;\n"_s},
                {u"public static int[] alleTeiler(int n)"_s, u"alleTeiler"_s, todo(u"return new int[0];"_s),
                 u"List<Integer> teiler = new ArrayList<>();\nfor (int t = 1; t <= n; t++) {\n    if (n % t == 0) {\n        teiler.add(t);\n"
                 u"    }\n}\nint[] ergebnis = new int[teiler.size()];\nfor (int i = 0; i < ergebnis.length; i++) {\n"
                 u"    ergebnis[i] = teiler.get(i);\n}\nreturn ergebnis;\n"_s,
                 {}, u"import java.util.ArrayList;\nimport java.util.List;\n"_s},
                {{u"start"_s, u"START alleTeiler(n)"_s},
                 {u"init"_s, u"teiler = leere Liste"_s},
                 {u"loop"_s, u"FÜR t = 1 BIS n"_s},
                 {u"check"_s, u"    WENN n MOD t = 0 DANN hänge t an teiler an"_s},
                 {u"return"_s, u"gib teiler zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},

        TaskDef{u"fisi_easy_words_start_with"_s, u"Wörter mit Anfangsbuchstaben finden"_s,
                u"Aus einer Liste von Hostnamen oder Begriffen sollen alle herausgesucht werden, die mit einem "
                u"bestimmten Buchstaben beginnen.\n\n"
                u"Implementiere eine Funktion, die jedes passende Wort mit der vorhandenen Methode add(wort) dem "
                u"Ergebnis hinzufügt.\n\n"
                u"• Verglichen wird nur das erste Zeichen von buchstabe, mit Groß- und Kleinschreibung.\n"
                u"• Leere Wörter werden übersprungen; ist buchstabe leer, bleibt das Ergebnis leer.\n"
                u"• Die Reihenfolge der Treffer entspricht der Reihenfolge im Array."_s,
                helperMethodIntro,
                {{u"findeWoerterMitAnfang(woerter : Array of String, buchstabe : String) : Array of String"_s,
                  u"Die zu implementierende Methode. Parameter woerter ist die Wortliste, buchstabe der gesuchte Anfangsbuchstabe. Rückgabe die gefundenen Wörter."_s},
                 {u"add(wort : String)"_s, u"Vorhanden. Hängt wort an das Ergebnis an."_s}},
                examples({{u"[\"Apfel\", \"Banane\", \"Ananas\", \"Birne\"], \"A\""_s, u"[\"Apfel\", \"Ananas\"]"_s},
                          {u"[\"Apfel\", \"Banane\", \"Ananas\", \"Birne\"], \"a\""_s, u"[]"_s}}),
                T::fisi, D::easy,
                {{u"[Apfel, Banane, Ananas, Birne], \"A\""_s, words({u"Apfel"_s, u"Banane"_s, u"Ananas"_s, u"Birne"_s}, u"A"_s),
                  texts({u"Apfel"_s, u"Ananas"_s})},
                 {u"[Apfel, Banane, Ananas, Birne], \"B\""_s, words({u"Apfel"_s, u"Banane"_s, u"Ananas"_s, u"Birne"_s}, u"B"_s),
                  texts({u"Banane"_s, u"Birne"_s})},
                 {u"[Apfel, Banane, Ananas, Birne], \"a\""_s, words({u"Apfel"_s, u"Banane"_s, u"Ananas"_s, u"Birne"_s}, u"a"_s),
                  QVariantList()},
                 {u"[\"\", Auto, Ampel], \"A\""_s, words({u""_s, u"Auto"_s, u"Ampel"_s}, u"A"_s), texts({u"Auto"_s, u"Ampel"_s})},
                 {u"[Router, Switch, Repeater], \"Rx\""_s, words({u"Router"_s, u"Switch"_s, u"Repeater"_s}, u"Rx"_s),
                  texts({u"Router"_s, u"Repeater"_s})},
                 {u"[Haus, Hund], \"\""_s, words({u"Haus"_s, u"Hund"_s}, u""_s), QVariantList()}},
                {u"public static string[] FindeWoerterMitAnfang(string[] woerter, string buchstabe)"_s, u"FindeWoerterMitAnfang"_s,
                 u"treffer.Clear();\n"_s + todo(u"return treffer.ToArray();"_s),
                 u"treffer.Clear();\nif (buchstabe.Length == 0)\n{\n    return treffer.ToArray();\n}\nforeach (string wort in woerter)\n{\n"
                 u"    if (wort.Length > 0 && wort[0] == buchstabe[0])\n    {\n        Add(wort);\n    }\n}\nreturn treffer.ToArray();\n"_s,
                 wordsHelperCs, u"using System.Collections.Generic;\n"_s},
                {u"function findeWoerterMitAnfang(array $woerter, string $buchstabe): array"_s, u"findeWoerterMitAnfang"_s,
                 u"global $treffer;\n$treffer = [];\n"_s + todo(u"return $treffer;"_s),
                 u"global $treffer;\n$treffer = [];\nif ($buchstabe === '')\n{\n    return $treffer;\n}\npreg_match('/./su', $buchstabe, $anfang);\n"
                 u"foreach ($woerter as $wort)\n{\n    if ($wort !== '' && str_starts_with($wort, $anfang[0]))\n    {\n        add($wort);\n    }\n}\n"
                 u"return $treffer;\n"_s,
                 wordsHelperPhp},
                {u"public static String[] findeWoerterMitAnfang(String[] woerter, String buchstabe)"_s, u"findeWoerterMitAnfang"_s,
                 u"treffer.clear();\n"_s + todo(u"return treffer.toArray(new String[0]);"_s),
                 u"treffer.clear();\nif (buchstabe.isEmpty()) {\n    return treffer.toArray(new String[0]);\n}\nfor (String wort : woerter) {\n"
                 u"    if (!wort.isEmpty() && wort.charAt(0) == buchstabe.charAt(0)) {\n        add(wort);\n    }\n}\n"
                 u"return treffer.toArray(new String[0]);\n"_s,
                 wordsHelperJava, u"import java.util.ArrayList;\nimport java.util.List;\n"_s},
                {{u"start"_s, u"START findeWoerterMitAnfang(woerter, buchstabe)"_s},
                 {u"empty"_s, u"WENN buchstabe leer ist DANN gib das leere Ergebnis zurück"_s},
                 {u"loop"_s, u"FÜR JEDES wort IN woerter"_s},
                 {u"check"_s, u"    WENN wort nicht leer UND erstes Zeichen von wort = erstes Zeichen von buchstabe DANN"_s},
                 {u"add"_s, u"        add(wort)"_s},
                 {u"return"_s, u"gib das Ergebnis zurück"_s},
                 {u"end"_s, u"ENDE"_s}}},
    };
}

} // namespace CatalogParts
