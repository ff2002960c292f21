// Tasks with a list result. Patterns ignore case unless a rule says cs().

#include "services/checker_support.h"

#include <QRegularExpression>

namespace CheckerSupport {

namespace {

const QString loop = uR"(\b(for|while|foreach|für)\b)"_s;
// Meant for rules that ask whether there is a loop at all. Where loops are counted, a do/while
// would score twice with this pattern, so bubble sort counts with the one above.
const QString loopWithDo = uR"(\b(for|while|foreach|do|für)\b)"_s;
const QString librarySort = uR"(\b(arrays\.sort|array\.sort|sort\s*\(|asort|usort|collections\.sort)\b)"_s;

QVariantList integers(const QList<qint64> &values)
{
    QVariantList list;
    for (qint64 v : values)
        list << v;
    return list;
}

// An entry that isn't a number becomes 0, and an input that isn't a list gives an empty result.
QList<qint64> integersOf(const QVariant &in)
{
    QList<qint64> values;
    for (const QVariant &v : in.toList())
        values << v.toLongLong();
    return values;
}

bool loopOrRecursion(const QString &s)
{
    // Two occurrences are needed because the function's own declaration already matches once; the
    // second is the recursive call.
    return ci(s, loopWithDo) || countCi(s, uR"(\bfibonacci\w*\s*\([^)]*\))"_s) >= 2;
}

QStringList fibonacciIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(loopOrRecursion(s), u"Schleife (oder Rekursion) fehlt, um die Folge aufzubauen."_s);
    i.unless(cs(s, uR"((\$?\w+)\s*\+\s*(\$?\w+))"_s), u"Summe der beiden Vorgänger fehlt (" ZB u" a + b)."_s);
    // Both a 0 and a 1 must be found, each as an assignment or as an add or push call, or in one
    // of the array forms listed.
    i.unless(ci(s, uR"((=\s*0\b|\[\s*0\s*\]|add\s*\(\s*0\s*\)|push\s*\(\s*0\s*\)|array_push\s*\([^,]+,\s*0\s*\)|new\s+int\s*\[\s*[^\]]*\]\s*\{?\s*0))"_s)
                 && ci(s, uR"((=\s*1\b|\[\s*0\s*,\s*1\s*\]|add\s*\(\s*1\s*\)|push\s*\(\s*1\s*\)|array_push\s*\([^,]+,\s*1\s*\)))"_s),
             u"Startwerte der Folge fehlen (Stelle 1 = 0, Stelle 2 = 1)."_s);
    i.unless(ci(s, uR"((list|array|\[\s*\]|new\s+int\s*\[|array_push|add\s*\(|push\s*\(|result|ergebnis|folge|ausgabe))"_s),
             u"Ergebnis-Array / Liste zum Sammeln der Stellen fehlt."_s);
    // An early "return [];" for small n is fine in a real solution, so it is reported only when
    // neither loop nor recursion exists.
    i.when(ci(s, uR"(return\s+(new\s+int\s*\[\s*0\s*\]|\[\s*\]|array\s*\(\s*\))\s*;)"_s) && !loopOrRecursion(s),
           u"Starter-Rückgabe reicht nicht – Folge berechnen."_s);
    return i.list;
}

QVariant fibonacciRef(const QVariant &in)
{
    const qint64 n = in.toLongLong();
    QList<qint64> values;
    // The first two terms equal their index; later ones read the two values already appended. n =
    // 6 gives 0, 1, 1, 2, 3, 5, and n of 0 or less gives an empty list. Terms fit into qint64 up
    // to k = 92.
    for (qint64 k = 0; k < n; ++k)
        values << (k < 2 ? k : values.at(k - 1) + values.at(k - 2));
    return integers(values);
}

QStringList divisorsIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loopWithDo), u"Schleife fehlt, um mögliche Teiler zu prüfen."_s);
    // "$?" admits a PHP variable as the divisor.
    i.unless(ci(s, uR"(%\s*\$?\w+|mod\b|\.remainder\s*\()"_s), u"Restprüfung fehlt (" ZB u" n % t == 0 bzw. MOD)."_s);
    // The plain "== 0" also covers "=== 0"; the mod alternative is needed for the single "=" of
    // pseudocode.
    i.unless(ci(s, uR"((%\s*\w+\s*==\s*0|%\s*\w+\s*===\s*0|mod\s+\w+\s*=\s*0|remainder\s*\([^)]*\)\s*==\s*0|==\s*0))"_s),
             u"Vergleich mit Rest 0 fehlt."_s);
    i.unless(ci(s, uR"((list|array|\[\s*\]|new\s+int\s*\[|array_push|add\s*\(|push\s*\(|result|ergebnis|teiler|ausgabe))"_s),
             u"Ergebnis-Array / Liste zum Sammeln der Teiler fehlt."_s);
    return i.list;
}

QVariant divisorsRef(const QVariant &in)
{
    const qint64 n = in.toLongLong();
    QList<qint64> values;
    // Divisors come out in ascending order with n itself included: 12 gives 1, 2, 3, 4, 6, 12. For
    // n below 1 the loop never runs, so there is no division by zero.
    for (qint64 d = 1; d <= n; ++d) {
        if (n % d == 0)
            values << d;
    }
    return integers(values);
}

QStringList insertionSortIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const int loops = countCi(s, uR"(\b(for|while|foreach|für|solange)\b)"_s);
    Issues i;
    i.when(loops < 2,
           u"Insertion Sort braucht äußere Schleife und innere Verschiebe-Schleife (for + while bzw. zwei Schleifen)."_s);
    // Either a typical variable name or an assignment from an indexed element, such as "x = a[i]",
    // counts.
    i.unless(ci(s, uR"(\b(key|schluessel|schlüssel|merk|temp|tmp|aktuell)\b)"_s) || ci(s, uR"(=\s*\w+\s*\[\s*\w+\s*\])"_s),
             u"Schlüssel/Zwischenspeicher fehlt (aktuelles Element merken, " ZB u" key = array[i])."_s);
    i.unless(ci(s, uR"(\[\s*\w+\s*[+\-]\s*1\s*\]\s*=\s*\w+\s*\[\s*\w+\s*\]|\[\s*\$?\w+\s*\+\s*1\s*\]\s*=)"_s),
             u"Verschieben nach rechts fehlt (" ZB u" array[j+1] = array[j])."_s);
    i.unless(ci(s, uR"(for\s*\([^;]*[=:]\s*1\b|for\s*\(\s*\w+\s+in\s+1|=\s*1\s*;|i\s*=\s*1|for\s*\(\s*\$?\w+\s*=\s*1\b)"_s),
             u"Äußere Schleife sollte typischerweise bei Index 1 starten (erstes Element gilt als sortiert)."_s);
    // A library sort is reported only when two loops are missing, so it always comes together with
    // the loop message.
    i.when(ci(s, librarySort) && loops < 2, u"Bitte Insertion Sort selbst implementieren (kein fertiges sort())."_s);
    return i.list;
}

// For 3, 1, 2 the key 1 moves 3 to the right and gives 1, 3, 2; then the key 2 moves 3 again and
// gives 1, 2, 3.
QVariant insertionSortRef(const QVariant &in)
{
    QList<qint64> a = integersOf(in);
    for (qsizetype i = 1; i < a.size(); ++i) {
        // The key must be saved first, because the first shift overwrites its place.
        const qint64 key = a.at(i);
        qsizetype j = i - 1;
        // The index test has to come first, as j reaches -1 when the key is the smallest so far.
        // The strict comparison leaves equal values in their order.
        while (j >= 0 && a.at(j) > key) {
            a[j + 1] = a.at(j);
            --j;
        }
        a[j + 1] = key;
    }
    return integers(a);
}

QStringList bubbleSortIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const int loops = countCi(s, loop);
    Issues i;
    i.when(loops < 2, u"Bubble Sort braucht zwei Schleifen (äußere Durchläufe + innere Vergleiche)."_s);
    // Accepts a neighbour comparison with either index first; the second pattern adds PHP
    // variables with "$".
    i.unless(ci(s, uR"(\[\s*\w+\s*\]\s*[<>]=?\s*[^=<>]*\[\s*\w+\s*[+\-]\s*1\s*\]|\[\s*\w+\s*[+\-]\s*1\s*\]\s*[<>]=?\s*[^=<>]*\[\s*\w+\s*\])"_s)
                 || ci(s, uR"(\$\w+\s*\[\s*\$?\w+\s*\]\s*>\s*\$\w+\s*\[\s*\$?\w+\s*\+\s*1\s*\]|\$\w+\s*\[\s*\$?\w+\s*\]\s*<\s*\$\w+\s*\[\s*\$?\w+\s*\+\s*1\s*\])"_s),
             u"Vergleich benachbarter Elemente fehlt (" ZB u" array[i] > array[i+1])."_s);
    // Four ways to swap count: a helper variable, a simultaneous assignment with a comma, a named
    // swap call, or separate writes to both neighbours.
    i.unless(ci(s, uR"((temp|tmp|hilf|t)\s*=)"_s)
                 || (s.contains(QLatin1Char(',')) && ci(s, uR"(=\s*\w+\s*\[\s*\w+\s*\]\s*,|=.*\[\s*\w+\s*[+\-]\s*1)"_s))
                 || ci(s, uR"(\b(swap|tausche|vertausche)\b)"_s)
                 || (ci(s, uR"(\[\s*\w+\s*\]\s*=)"_s) && ci(s, uR"(\[\s*\w+\s*[+\-]\s*1\s*\]\s*=)"_s)),
             u"Vertauschen der Nachbarn fehlt (Tausch / temp)."_s);
    i.when(ci(s, librarySort) && loops < 2, u"Bitte Bubble Sort selbst implementieren (kein fertiges sort())."_s);
    return i.list;
}

QVariant bubbleSortRef(const QVariant &in)
{
    QList<qint64> a = integersOf(in);
    const qsizetype n = a.size();
    for (qsizetype pass = 0; pass < n; ++pass) {
        // Writing j + 1 < n keeps the neighbour in range and also handles lists of zero or one
        // element. Each pass carries the largest remaining value to the end, so n passes are
        // enough.
        for (qsizetype j = 0; j + 1 < n; ++j) {
            if (a.at(j + 1) < a.at(j))
                a.swapItemsAt(j, j + 1);
        }
    }
    return integers(a);
}

// Removes the definition of the add helper, in its "void Add" and "function add" forms, since the
// definition alone would satisfy the rule that add must be called. Only bodies without nested
// braces match.
QString stripWordsAddHelper(const QString &stripped)
{
    QString text = stripped;
    text.remove(QRegularExpression(uR"((?:static\s+)?void\s+Add\s*\([^)]*\)\s*\{[^{}]*\})"_s,
                                   QRegularExpression::CaseInsensitiveOption));
    text.remove(QRegularExpression(uR"(function\s+add\s*\([^)]*\)\s*(?::\s*void)?\s*\{[^{}]*\})"_s,
                                   QRegularExpression::CaseInsensitiveOption));
    return text;
}

// Takes the raw source rather than Forms, because the helper has to be cut out before the forms
// are built.
QStringList wordsStartWithIssues(const QString &source)
{
    const Forms f(stripWordsAddHelper(ProgrammingChecker::stripComments(source)));
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Wörter fehlt."_s);
    i.unless(ci(s, uR"(startswith|starts_with|charat\s*\(\s*0\s*\)|\[0\]|substring\s*\(\s*0\s*,\s*1\s*\)|substr\s*\(\s*0\s*,\s*1\s*\)|charat\(0\))"_s)
                 || f.normalized.contains(u"charat(0)"_s) || f.normalized.contains(u"[0]"_s),
             u"Prüfung auf Anfangsbuchstaben fehlt (" ZB u" StartsWith / charAt(0) / [0])."_s);
    // The character before add must not be a dot, so a method call such as "liste.add(" does not
    // count as the required add(wort).
    i.unless(ci(s, uR"((?:^|[^.])\badd\s*\()"_s), u"Aufruf von add fehlt – Treffer mit add(wort) dem Array hinzufügen."_s);
    const QString rest = withoutWords(f.normalized, {u"findewoertermitanfang"_s, u"findwordsstartingwith"_s,
                                                     u"encontrarpalabrasconinicio"_s, u"loesung"_s, u"public"_s,
                                                     u"static"_s, u"function"_s, u"string"_s});
    i.when(rest.size() < 20, u"Implementierung fehlt noch."_s);
    return i.list;
}

// The input holds the word list and then the letter. Matching is case-sensitive and uses only the
// letter's first character; matches keep their order and duplicates stay.
QVariant wordsStartWithRef(const QVariant &in)
{
    const QVariantList parts = in.toList();
    const QString letter = parts.value(1).toString();
    QVariantList words;
    // An empty letter matches nothing, and leaving here also protects letter.at(0) below.
    if (letter.isEmpty())
        return words;
    for (const QVariant &word : parts.value(0).toList()) {
        const QString w = word.toString();
        if (!w.isEmpty() && w.at(0) == letter.at(0))
            words << w;
    }
    return words;
}

} // namespace

void addListRunners(RunnerTable &table)
{
    addRunner(table, "ae_easy_fibonacci", fibonacciIssues, fibonacciRef, sameIntList);
    addRunner(table, "ae_easy_divisors", divisorsIssues, divisorsRef, sameIntList);
    addRunner(table, "ae_medium_insertion_sort", insertionSortIssues, insertionSortRef, sameIntList);
    addRunner(table, "ae_easy_bubble_sort", bubbleSortIssues, bubbleSortRef, sameIntList);
    // Registered directly because its rule function needs the source text, while the other four
    // take prepared Forms through addRunner.
    table.insert(u"fisi_easy_words_start_with"_s, [](const ProgrammingTask &task, const QString &source) {
        return run(task, wordsStartWithIssues(source), wordsStartWithRef, sameTextList);
    });
}

} // namespace CheckerSupport
