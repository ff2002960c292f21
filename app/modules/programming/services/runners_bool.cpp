// Tasks with a truth-value result. Patterns ignore case unless a rule says cs().

#include "services/checker_support.h"

#include <QRegularExpression>

namespace CheckerSupport {

namespace {

const QString booleanWord = uR"(\b(true|false|wahr|falsch)\b)"_s;

// A range test counts when both bounds appear, with the operands in either order and "< 1024" as
// good as "<= 1023", or as one chained or between(0, 1023) expression. The bounds are searched
// separately, so they may stand in different statements.
QStringList wellKnownPortIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless((cs(s, uR"(>=\s*0|0\s*<=)"_s) && cs(s, uR"(<=\s*1023|1023\s*>=|<\s*1024|1024\s*>)"_s))
                 || ci(s, uR"(0\s*<=.+<=\s*1023|between\s*\(\s*0\s*,\s*1023)"_s),
             u"Bereichsprüfung 0–1023 fehlt (" ZB u" port >= 0 && port <= 1023)."_s);
    return i.list;
}

QStringList octetValidIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless((cs(s, uR"(>=\s*0|0\s*<=)"_s) && cs(s, uR"(<=\s*255|255\s*>=)"_s))
                 || ci(s, uR"(0\s*<=.+<=\s*255|between\s*\(\s*0\s*,\s*255)"_s),
             u"Bereichsprüfung 0–255 fehlt (" ZB u" wert >= 0 && wert <= 255)."_s);
    return i.list;
}

QStringList passwordMinIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(\.length|\.Length|strlen\s*\(|mb_strlen\s*\(|Länge|laenge)"_s),
             u"Längenabfrage fehlt (" ZB u" passwort.length / strlen)."_s);
    // For whole lengths "> 7" and ">= 8" are the same test, so both spellings count.
    i.unless(cs(s, uR"(>=\s*8|8\s*<=|>\s*7|7\s*<)"_s), u"Vergleich mit Mindestlänge 8 fehlt."_s);
    return i.list;
}

QStringList leapYearIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(%\s*4|mod\s*4)"_s), u"Prüfung „teilbar durch 4“ fehlt (% 4 / MOD 4)."_s);
    i.unless(ci(s, uR"(%\s*100|mod\s*100)"_s), u"Jahrhundert-Ausnahme fehlt (% 100 / MOD 100)."_s);
    i.unless(ci(s, uR"(%\s*400|mod\s*400)"_s), u"400-Jahre-Ausnahme fehlt (% 400 / MOD 400)."_s);
    // An expression such as "return y % 4 == 0" gives a truth value without naming true or false,
    // so a returned modulo counts as well.
    i.unless(ci(s, booleanWord) || ci(s, uR"(return\s+[^;]+%\s*(4|100|400))"_s), u"Boolean-Rückgabe (true/false) fehlt."_s);
    return i.list;
}

// 2024 passes by the first part; 1900 fails it as a multiple of 100 and leaves 300 modulo 400, so
// it is no leap year; 2000 comes in through the last part.
bool isLeapYear(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Used twice below: a root counts as the square test, and it also lifts the minimum length for
// short solutions.
const QString sqrtPattern = uR"(sqrt|math\.sqrt|mathf\.sqrt|wurzel)"_s;

QStringList perfectSquareIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    // Accepts a root, a power, or a loop together with a multiplication; a loop alone is not
    // enough.
    const bool test = ci(s, sqrtPattern) || ci(s, uR"(math\.pow|pow\s*\()"_s)
                      || (ci(s, uR"(\b(for|while)\b)"_s)
                          && (cs(s, uR"(\*\s*\w|\w\s*\*\s*\w)"_s) || f.normalized.contains(QLatin1Char('*'))));
    i.unless(test, u"Prüfung fehlt (" ZB u" Schleife mit k*k oder Ganzzahl-Wurzel)."_s);
    i.unless(ci(s, booleanWord), u"Boolean-Rückgabe (true/false) fehlt."_s);
    // The words are in the form normalize produces, lower case with umlauts written out. What
    // remains without the signature words shows whether there is a body: fewer than 12 characters
    // and no root count as not written yet.
    const QString rest = withoutWords(f.normalized, {u"istquadratzahl"_s, u"isperfectsquare"_s, u"escuadradoperfecto"_s,
                                                     u"loesung"_s, u"public"_s, u"static"_s, u"function"_s, u"bool"_s,
                                                     u"boolean"_s, u"zahl"_s, u"number"_s, u"numero"_s});
    i.when(rest.size() < 12 && !ci(s, sqrtPattern), u"Implementierung fehlt noch."_s);
    return i.list;
}

QVariant perfectSquareRef(const QVariant &in)
{
    const qint64 n = in.toLongLong();
    if (n < 0)
        return false;
    qint64 k = 0;
    // Counts up to the first k whose square reaches n, in whole numbers and so without rounding.
    // For 16 it stops at 4 and 16 equals 16; for 15 it also stops at 4, but 16 is not 15. Zero
    // counts as a square.
    while (k * k < n)
        ++k;
    return k * k == n;
}

QStringList palindromeIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"((tolower|tolowercase|tolowerinvariant|strtolower|tolower\s*\(|\.tolower))"_s),
             u"Groß-/Kleinschreibung muss vereinheitlicht werden (" ZB u" toLowerCase / strtolower)."_s);
    i.unless(ci(s, uR"((replace|replaceall|preg_replace|isletter|isdigit|isalnum|char\.isletter|character\.isletter|ctype_alnum|regex|remove|lösch|filter|trim|isspace|whitespace))"_s)
                 || s.contains(u"!= ' '"_s) || s.contains(u"!= \" \""_s) || s.contains(u"== ' '"_s)
                 || s.contains(u"== \" \""_s),
             u"Leerzeichen/Satzzeichen müssen entfernt oder übersprungen werden."_s);
    // A word for reversing, names that suggest two pointers, or a direct comparison of two indexed
    // characters is enough.
    i.unless(ci(s, uR"((reverse|strrev|array_reverse|umkehr|rückwärts))"_s)
                 || ci(s, uR"((links|rechts|left|right|i\s*<\s*j|start.*end|anfang|ende))"_s)
                 || ci(s, uR"(\[\s*\w+\s*\]\s*!=\s*\[\s*\w+\s*\]|charat\s*\([^)]+\)\s*!=\s*charat\s*\()"_s),
             u"Vergleich vorwärts/rückwärts fehlt (Umkehren oder zwei Zeiger von außen)."_s);
    return i.list;
}

QVariant palindromeRef(const QVariant &in)
{
    QString text = in.toString().toLower();
    static const QRegularExpression other(u"[^a-z0-9äöüß]"_s);
    text.remove(other);
    const QList<uint> points = text.toUcs4();
    // "Anna!" becomes "anna", and a/a and n/n match. An empty text or a single character never
    // enters the loop and counts as a palindrome.
    for (qsizetype a = 0, b = points.size() - 1; a < b; ++a, --b) {
        if (points.at(a) != points.at(b))
            return false;
    }
    return true;
}

QStringList dbAverageIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(\b(for|while|foreach|für)\b)"_s), u"Schleife zum Aufsummieren der Pegel fehlt."_s);
    i.unless(ci(s, uR"(/\s*(pegel\.length|pegel\.Length|count\s*\(|length|länge|\$pegel|n\b|anzahl))"_s)
                 || cs(s, uR"(/\s*\w+)"_s),
             u"Division durch die Anzahl der Werte (Durchschnitt) fehlt."_s);
    i.unless(ci(s, uR"(>\s*\w+|grenzwert|threshold|limite)"_s), u"Vergleich Durchschnitt > Grenzwert fehlt."_s);
    i.unless(ci(s, uR"(length\s*==\s*0|length\s*===\s*0|Length\s*==\s*0|count\s*\([^)]*\)\s*==\s*0|empty|leer|isEmpty|\.length\s*<\s*1)"_s),
             u"Sonderfall leeres Array (Rückgabe false) fehlt."_s);
    i.when(ci(s, uR"(\.Average\s*\(|Enumerable\.Average)"_s),
           u"Durchschnitt selbst berechnen (Summe / Anzahl), kein fertiges Average()."_s);
    i.unless(ci(s, booleanWord), u"Boolean-Rückgabe (true/false) fehlt."_s);
    return i.list;
}

QVariant dbAverageRef(const QVariant &in)
{
    // The input is a list of two: the levels and the limit. Missing or empty levels give false
    // below, before the sum could be divided by zero.
    const QVariantList parts = in.toList();
    const QVariantList levels = parts.value(0).toList();
    if (levels.isEmpty())
        return false;
    double sum = 0;
    for (const QVariant &level : levels)
        sum += level.toDouble();
    // Strictly greater: 10, 20 and 30 average 20, which exceeds a limit of 19 but not one of 20.
    return sum / double(levels.size()) > parts.value(1).toDouble();
}

} // namespace

void addBoolRunners(RunnerTable &table)
{
    // Fixes sameBool as the comparison, so each reference added here has to return a truth value.
    const auto add = [&table](const char *id, IssueFn issues, Reference reference) {
        addRunner(table, id, std::move(issues), std::move(reference), sameBool);
    };
    add("fisi_medium_well_known_port", wellKnownPortIssues,
        [](const QVariant &in) { return QVariant(in.toLongLong() >= 0 && in.toLongLong() <= 1023); });
    add("fisi_easy_octet_valid", octetValidIssues,
        [](const QVariant &in) { return QVariant(in.toLongLong() >= 0 && in.toLongLong() <= 255); });
    add("fisi_easy_password_min", passwordMinIssues, [](const QVariant &in) { return QVariant(in.toString().size() >= 8); });
    // Two task ids share one rule set and one reference, so a change to either affects both.
    add("fisi_easy_leap_year", leapYearIssues, [](const QVariant &in) { return QVariant(isLeapYear(in.toLongLong())); });
    add("ae_easy_leap_year", leapYearIssues, [](const QVariant &in) { return QVariant(isLeapYear(in.toLongLong())); });
    add("fisi_easy_perfect_square", perfectSquareIssues, perfectSquareRef);
    add("ae_easy_palindrome", palindromeIssues, palindromeRef);
    add("fisi_hard_db_average", dbAverageIssues, dbAverageRef);
}

} // namespace CheckerSupport
