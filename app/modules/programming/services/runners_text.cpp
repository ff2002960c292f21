// Tasks with a text result. Patterns ignore case unless a rule says cs().

#include "services/checker_support.h"

#include <QRegularExpression>

namespace CheckerSupport {

namespace {

// Meant for ci() or countCi(), as the keywords are in lower case. The word boundaries keep a name
// such as "format" from counting as a loop.
const QString loop = uR"(\b(for|while|foreach|für)\b)"_s;

QStringList fizzBuzzIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(%\s*3|mod\s*3)"_s), u"Prüfung „teilbar durch 3“ fehlt (% 3 / MOD 3)."_s);
    i.unless(ci(s, uR"(%\s*5|mod\s*5)"_s), u"Prüfung „teilbar durch 5“ fehlt (% 5 / MOD 5)."_s);
    // The closing quote must follow the word directly, so a lone "FizzBuzz" literal satisfies
    // neither pattern. Case counts here because the output is compared as text.
    i.unless(cs(s, uR"(["']Fizz["'])"_s) && cs(s, uR"(["']Buzz["'])"_s), u"Texte „Fizz“ und „Buzz“ müssen vorkommen."_s);
    return i.list;
}

QVariant fizzBuzzRef(const QVariant &in)
{
    const qint64 n = in.toLongLong();
    // Must come before the tests for 3 and 5: 30 is divisible by both and would otherwise end as
    // "Fizz". Zero also gives "FizzBuzz".
    if (n % 15 == 0)
        return u"FizzBuzz"_s;
    if (n % 3 == 0)
        return u"Fizz"_s;
    if (n % 5 == 0)
        return u"Buzz"_s;
    return QString::number(n);
}

QStringList reverseWordsIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"((split|explode|stringtokenizer|leerzeichen))"_s), u"Zerlegen des Satzes in Wörter fehlt (" ZB u" split)."_s);
    i.unless(ci(s, uR"((reverse|strrev|array_reverse|umkehr|rückwärts|new\s+string\s*\([^)]*\)|stringbuilder))"_s)
                 || ci(s, uR"(for\s*\([^)]*-\s*1|while\s*\([^)]*>=\s*0|charat\s*\([^)]*-\s*)"_s),
             u"Umdrehen der Buchstaben eines Wortes fehlt (reverse / Schleife von hinten)."_s);
    i.unless(ci(s, uR"((join|implode|string\.join|append|concat|\+|stringbuilder|zusammen|ergebnis))"_s),
             u"Zusammenfügen der umgedrehten Wörter fehlt."_s);
    // Returning the sentence unchanged is reported only if there is no loop at all, since a
    // solution may build its result in a variable with one of these names.
    i.when(ci(s, uR"(return\s+(satz|text|s|input)\s*;)"_s) && !ci(s, loop),
           u"Starter-Rückgabe reicht nicht – Wörter wirklich umdrehen."_s);
    return i.list;
}

QVariant reverseWordsRef(const QVariant &in)
{
    const QString sentence = in.toString();
    if (sentence.isEmpty())
        return QString();
    // The split keeps empty parts, so runs of spaces survive the join: "ab  cd" becomes "ba  dc"
    // with both spaces.
    QStringList words = sentence.split(QLatin1Char(' '));
    for (QString &word : words)
        std::reverse(word.begin(), word.end());
    return words.join(QLatin1Char(' '));
}

QStringList kingCellsIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    i.when(countCi(s, loop) < 2, u"Mindestens zwei Schleifen (Durchgänge und Zellen) fehlen."_s);
    // "$?" admits a PHP variable as the divisor.
    i.unless(ci(s, uR"(%\s*\$?\w+|mod\b)"_s), u"Teilbarkeitsprüfung (Zellennummer % Durchgang) fehlt."_s);
    i.unless(ci(s, uR"(!\s*\w|=\s*!\s*|toggle|umkehr|nicht\s+)"_s) || n.contains(u"=!tueren"_s) || n.contains(u"=!doors"_s)
                 || n.contains(u"=!puertas"_s) || (n.contains(u"true"_s) && n.contains(u"false"_s)),
             u"Umschalten der Tür (true/false bzw. !) fehlt."_s);
    i.unless(codeHasAny(n, {u"add("_s, u"add ("_s}), u"Aufruf von add(zellennummer) für geöffnete Zellen fehlt."_s);
    i.when(ci(s, uR"(\b(sort|arrays\.sort|usort)\b)"_s), u"Keine Sortierfunktion verwenden."_s);
    // Strips the method names, modifiers and array names of the task, then measures what is left.
    // Under 40 characters counts as an untouched starter.
    const QString rest = withoutWords(n, {u"simulierezellen"_s, u"simulatecells"_s, u"simularceldas"_s, u"loesung"_s,
                                          u"public"_s, u"static"_s, u"function"_s, u"void"_s, u"tueren"_s, u"doors"_s,
                                          u"puertas"_s, u"add"_s});
    i.when(rest.size() < 40, u"Implementierung fehlt noch."_s);
    return i.list;
}

QVariant kingCellsRef(const QVariant &in)
{
    const qint64 n = in.toLongLong();
    // One slot more than there are cells, so that cells can be indexed from 1; slot 0 stays
    // unused. The lower bound keeps a negative n from giving a negative size.
    QList<bool> open(qMax<qint64>(n, 0) + 1, false);
    for (qint64 pass = 1; pass <= n; ++pass) {
        for (qint64 cell = 1; cell <= n; ++cell) {
            // A cell is toggled once for each of its divisors, so it ends open only if their
            // number is odd, which holds for square numbers. For n = 10 the result is "1,4,9";
            // cell 6 is toggled in passes 1, 2, 3 and 6 and ends closed.
            if (cell % pass == 0)
                open[cell] = !open[cell];
        }
    }
    QStringList cells;
    for (qint64 cell = 1; cell <= n; ++cell) {
        if (open[cell])
            cells << QString::number(cell);
    }
    return cells.join(QLatin1Char(','));
}

// Maps the test input, a scenario name, to 24 values; an unknown name gives 24 zeros. Two
// scenarios put an extreme at the edge: a loop that stops one value early finds 11 instead of 10
// in "min_am_ende".
QList<int> ramScenario(const QString &name)
{
    if (name == u"minmax_18_91")
        return {40, 35, 18, 44, 52, 61, 70, 55, 48, 33, 29, 41, 60, 72, 81, 91, 77, 66, 58, 49, 37, 42, 50, 46};
    if (name == u"minmax_5_99")
        return {30, 22, 15, 40, 55, 5, 48, 62, 71, 80, 88, 99, 45, 38, 27, 19, 33, 51, 64, 73, 82, 57, 44, 36};
    if (name == u"alles_50")
        return QList<int>(24, 50);
    if (name == u"min_am_ende")
        return {40, 45, 50, 55, 60, 65, 70, 75, 80, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 12, 11, 10};
    if (name == u"max_am_anfang")
        return {95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 22, 21, 20, 25, 30, 35, 40, 45, 50};
    return QList<int>(24, 0);
}

QString formatRamMinMax(const QList<int> &values, const QString &language)
{
    // Both start from the first value, not from 0, which would be below every value of "alles_50"
    // and stay the minimum. An empty list gives 0 for both.
    int lo = values.value(0), hi = values.value(0);
    for (int v : values) {
        lo = qMin(lo, v);
        hi = qMax(hi, v);
    }
    const bool es = language == u"es";
    return (es ? u"Mín: "_s : u"Min: "_s) + QString::number(lo) + u" %\n"_s + (es ? u"Máx: "_s : u"Max: "_s)
           + QString::number(hi) + u" %"_s;
}

// Makes Spanish and German labels equal and turns each run of whitespace, line breaks included,
// into one space. "Mín: 18 %\nMáx: 91 %" thus equals "Min: 18 % Max: 91 %", but a missing space,
// as in "Min:18", still differs.
QString normalizeRamMinMax(QString text)
{
    text.replace(u"Mín:"_s, u"Min:"_s);
    text.replace(u"Máx:"_s, u"Max:"_s);
    text.replace(QRegularExpression(uR"(\s+)"_s), u" "_s);
    return text.trimmed();
}

QStringList ramMinMaxIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die 24 RAM-Werte fehlt."_s);
    i.unless(ci(s, uR"(<\s*\w+|min\s*=|minimo|mín)"_s) && ci(s, uR"(>\s*\w+|max\s*=|maximo|máx)"_s),
             u"Minimum- und Maximum-Vergleiche in der Schleife fehlen."_s);
    i.unless(cs(s, uR"(["']Min:|["']Mín:)"_s) && cs(s, uR"(["']Max:|["']Máx:)"_s),
             u"Ausgabeformat fehlt (" ZB u" „Min: … %“ und „Max: … %“)."_s);
    i.unless(cs(s, uR"(["']\s*%|%\s*["']|["'] %)"_s), u"Prozentzeichen „%“ in der Ausgabe fehlt."_s);
    // The empty parentheses matter: values.min() is rejected, while a two-value call such as
    // Math.min(lo, v) inside the loop passes.
    i.when(ci(s, uR"(arrays\.sort|array\.sort|\bsort\s*\(|collections\.min|collections\.max|enumerable\.min|enumerable\.max|\.min\s*\(\s*\)|\.max\s*\(\s*\))"_s),
           u"Bitte Min/Max selbst in einer Schleife bestimmen (keine fertige Min-/Max-/Sort-Funktion über das Array)."_s);
    return i.list;
}

} // namespace

void addTextRunners(RunnerTable &table)
{
    addRunner(table, "fisi_easy_fizzbuzz", fizzBuzzIssues, fizzBuzzRef, sameText);
    addRunner(table, "ae_easy_reverse_words", reverseWordsIssues, reverseWordsRef, sameText);
    addRunner(table, "fisi_hard_king_cells", kingCellsIssues, kingCellsRef, sameText);
    // Registered by hand because the reference needs the language of the submitted source. That
    // choice only sets the labels of the expected text; the comparison normalizes both sides, so
    // it doesn't change the verdict.
    table.insert(u"fisi_medium_ram_minmax"_s, [](const ProgrammingTask &task, const QString &source) {
        const Forms forms(source);
        const QString language = codeHasAny(forms.normalized, {u"mín"_s, u"máx"_s, u"minimo"_s, u"maximo"_s}) ? u"es"_s : u"de"_s;
        return run(task, ramMinMaxIssues(forms),
                   [language](const QVariant &in) { return QVariant(formatRamMinMax(ramScenario(in.toString()), language)); },
                   [](const QVariant &actual, const QVariant &expected) {
                       return normalizeRamMinMax(actual.toString()) == normalizeRamMinMax(expected.toString());
                   });
    });
}

} // namespace CheckerSupport
