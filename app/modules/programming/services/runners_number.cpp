// Tasks with a number result. Patterns ignore case unless a rule says cs().

#include "services/checker_support.h"

#include <cmath>

namespace CheckerSupport {

namespace {

// Builds the runners for tasks whose answer is a single number. A task pairs an issues function,
// which searches the submitted source with patterns and returns hints for what it does not find,
// with a reference that works out the answer from the test input. addNumberRunners hands both to
// addRunner under the task key, together with a comparison: sameInt for whole numbers, near(1e-9)
// for the two results of type double. The issues functions look at text alone, so they judge
// spelling and not behaviour, and the references keep no state between calls.
const QString loop = uR"(\b(for|while|foreach|für)\b)"_s;
// The written-out form counts only for the names zaehler and count; other counters have to use ++
// or += 1.
const QString counter = uR"(\+\s*\+|\+\s*=\s*1|zaehler\s*=\s*zaehler\s*\+\s*1|count\s*=\s*count\s*\+\s*1)"_s;

// toLongLong gives 0 for a value it cannot convert, so the references see a malformed argument as
// 0 and not as an error.
qint64 integer(const QVariant &v) { return v.toLongLong(); }
// An index past the end yields an invalid QVariant, which integer() turns into 0. A short argument
// list therefore acts as if filled up with zeros.
QVariant at(const QVariant &list, int i) { return list.toList().value(i); }

QStringList usableHostsIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(Math\.pow\s*\(\s*2|pow\s*\(\s*2|1\s*<<|2\s*\*\*\s*|2\s*\^\s*|Math\.Pow\s*\(\s*2)"_s),
             u"Potenz von 2 fehlt (" ZB u" Math.pow(2, …) oder 1 << hostBits)."_s);
    // The word boundary keeps a text such as "- 24" from passing as the subtraction of 2.
    i.unless(cs(s, uR"(-\s*2\b)"_s), u"Abzug von Netz- und Broadcast-Adresse (\u2212 2) fehlt."_s);
    i.unless(cs(s, uR"(\b32\b)"_s), u"Bezug auf 32 Bit (IPv4) fehlt."_s);
    // Either operand order is accepted, but both prefixes must be compared: code that handles just
    // /32 still gets the hint.
    i.unless(cs(s, uR"(==\s*31|31\s*==)"_s) && cs(s, uR"(==\s*32|32\s*==)"_s),
             u"Sonderfälle für /31 und /32 fehlen (Point-to-Point bzw. Host-Route)."_s);
    return i.list;
}

// The input is the prefix length. 24 gives 2^8 - 2 = 254; a prefix outside 0 to 32 gives 0.
QVariant usableHostsRef(const QVariant &in)
{
    const qint64 p = integer(in);
    if (p < 0 || p > 32)
        return qint64(0);
    // The general formula would give 1 - 2 = -1 for /32 and 2 - 2 = 0 for /31, so both are
    // answered before it is reached.
    if (p == 32)
        return qint64(1);
    if (p == 31)
        return qint64(2);
    // The shift must be done in 64 bits: prefix 0 needs 2^32, which does not fit into a 32-bit
    // int.
    return (qint64(1) << (32 - p)) - 2;
}

QStringList raidNettoIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(==\s*5|=\s*5\b|level\s*==\s*5|case\s*5)"_s) && ci(s, uR"(==\s*6|=\s*6\b|level\s*==\s*6|case\s*6)"_s),
             u"Verzweigung für RAID 5 und RAID 6 fehlt."_s);
    i.unless(ci(s, uR"(-\s*1|\+\s*\(-\s*1\)|anzahl\s*-\s*1)"_s) && ci(s, uR"(-\s*2|\+\s*\(-\s*2\)|anzahl\s*-\s*2)"_s),
             u"Netto-Formeln fehlen: RAID 5 → (anzahl−1)·groesse, RAID 6 → (anzahl−2)·groesse."_s);
    i.unless(s.contains(QLatin1Char('*')), u"Multiplikation mit der Plattengröße fehlt."_s);
    i.unless(ci(s, uR"(>=\s*3|>=\s*4|<\s*3|<\s*4|anzahl\s*<|min)"_s),
             u"Prüfung der Mindestanzahl fehlt (RAID 5 ≥ 3, RAID 6 ≥ 4)."_s);
    return i.list;
}

// The argument order is level, disk size, disk count. [5, 1000, 4] gives (4 - 1) * 1000 = 3000;
// another level or too few disks falls through to 0.
QVariant raidNettoRef(const QVariant &in)
{
    const qint64 level = integer(at(in, 0)), size = integer(at(in, 1)), count = integer(at(in, 2));
    if (size <= 0)
        return qint64(0);
    if (level == 5 && count >= 3)
        return (count - 1) * size;
    if (level == 6 && count >= 4)
        return (count - 2) * size;
    return qint64(0);
}

QStringList celsiusIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    // Factor and offset are separate patterns and both must match; the factor may stand on either
    // side of the multiplication.
    i.unless(cs(s, uR"(\*\s*1\.8|\*\s*9(?:\.0)?\s*/\s*5|\*\s*\(\s*9\s*/\s*5\s*\)|9\s*/\s*5\s*\*|1\.8\s*\*)"_s)
                 && cs(s, uR"(\+\s*32(?:\.0)?)"_s),
             u"Formel fehlt (" ZB u" celsius * 9 / 5 + 32 oder celsius * 1.8 + 32)."_s);
    return i.list;
}

QStringList wattIssues(const Forms &f)
{
    Issues i;
    i.unless(cs(f.collapsed, uR"(/\s*1000(?:\.0+)?|\*\s*0\.001|0\.001\s*\*)"_s),
             u"Umrechnung fehlt (" ZB u" watt / 1000 oder watt * 0.001)."_s);
    return i.list;
}

QStringList gcdIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(\b(while|for|solange)\b)"_s), u"Schleife für den Euklidischen Algorithmus fehlt."_s);
    // "$?" admits a PHP variable as the divisor.
    i.unless(ci(s, uR"(%\s*\$?[a-zA-Z_]|mod\b|\.modulo\b)"_s), u"Modulo-Operation (a % b / MOD) fehlt."_s);
    return i.list;
}

// For 48 and 18 the pair (a, b) goes to (18, 12), (12, 6) and (6, 0), so the result is 6. If b is
// 0 at the start, a comes back unchanged.
QVariant gcdRef(const QVariant &in)
{
    qint64 a = integer(at(in, 0)), b = integer(at(in, 1));
    while (b != 0) {
        qint64 r = a % b;
        // In C++ the remainder takes the sign of the dividend. Adding |b| brings it into the range
        // 0 to |b| - 1, so -7 % 3 becomes 2 and not -1.
        if (r < 0)
            r += std::llabs(b);
        a = b;
        b = r;
    }
    return a;
}

QStringList divisorCountIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife zum Prüfen der Teiler fehlt."_s);
    // "$?" admits a PHP variable as the divisor.
    i.unless(ci(s, uR"(%\s*\$?\w+|mod\b|\.remainder\s*\()"_s), u"Restprüfung fehlt (" ZB u" n % i == 0 bzw. MOD)."_s);
    // "$?" admits PHP variables in the bound ($i * $i <= $n).
    i.unless(ci(s, uR"(sqrt|i\s*\*\s*\$?i|\w+\s*\*\s*\$?\w+\s*<=\s*\$?\w+|Math\.sqrt|math\.sqrt|<=\s*\$?\w+\s*/\s*\$?\w+)"_s),
             u"Effiziente Grenze fehlt (" ZB u" i*i ≤ n oder Schleife bis sqrt(n))."_s);
    i.unless(ci(s, uR"(\+\+|anzahl\s*\+|count\s*\+|teiler\s*\+|=\s*\w+\s*\+\s*[12])"_s), u"Zähler für die Anzahl der Teiler fehlt."_s);
    i.unless(ci(s, uR"(<=\s*0|<\s*1|<=\s*0|n\s*<=\s*0|n\s*<\s*1)"_s), u"Sonderfall n ≤ 0 (Rückgabe 0) fehlt."_s);
    return i.list;
}

QVariant divisorCountRef(const QVariant &in)
{
    const qint64 n = integer(in);
    if (n <= 0)
        return qint64(0);
    qint64 count = 0;
    // Stopping at the square root is enough because divisors come in pairs d and n / d. For 36,
    // the pairs from 1, 2, 3 and 4 count 8 and the root 6 counts once, which makes 9.
    for (qint64 d = 1; d * d <= n; ++d) {
        if (n % d == 0)
            count += d * d == n ? 1 : 2;
    }
    return count;
}

QStringList vowelIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Zeichen fehlt."_s);
    // All five vowels must appear as separate literals in the same kind of quotes; a mix of single
    // and double quotes does not match.
    const auto allQuoted = [&](QChar quote) {
        for (const char *v : {"a", "e", "i", "o", "u"}) {
            if (!s.contains(quote + QString::fromLatin1(v) + quote))
                return false;
        }
        return true;
    };
    i.unless(f.normalized.contains(u"aeiou"_s) || allQuoted(QLatin1Char('\'')) || allQuoted(QLatin1Char('"')),
             u"Prüfung auf Vokale (a, e, i, o, u) fehlt."_s);
    i.unless(ci(s, counter), u"Erhöhen des Zählers fehlt."_s);
    return i.list;
}

QVariant vowelRef(const QVariant &in)
{
    qint64 count = 0;
    for (const QChar c : in.toString()) {
        // Umlauts are not in the list, so "Übung" counts 1, for the u.
        if (QStringLiteral("aeiouAEIOU").contains(c))
            ++count;
    }
    return count;
}

QStringList countPositivesIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über das Array fehlt."_s);
    i.unless(cs(s, uR"(>\s*0|0\s*<)"_s), u"Prüfung auf positive Zahlen (" ZB u" element > 0) fehlt."_s);
    i.unless(ci(s, counter), u"Erhöhen des Zählers fehlt."_s);
    return i.list;
}

QStringList arraySumIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über das Array fehlt."_s);
    // A library sum satisfies this check, but the loop check above stands on its own and still
    // asks for a loop.
    i.unless(ci(s, uR"(\+\s*=|\=\s*[^=+\n]+\+|sum(?:me)?\s*=\s*sum(?:me)?\s*\+)"_s)
                 || ci(s, uR"(\.Sum\s*\(|array_sum\s*\(|Arrays\.stream|IntStream)"_s),
             u"Aufsummieren der Elemente fehlt (" ZB u" summe += element)."_s);
    return i.list;
}

} // namespace

void addNumberRunners(RunnerTable &table)
{
    addRunner(table, "fisi_medium_usable_hosts", usableHostsIssues, usableHostsRef, sameInt);
    addRunner(table, "fisi_medium_fix_usable_hosts", usableHostsIssues, usableHostsRef, sameInt);
    addRunner(table, "fisi_medium_raid_netto", raidNettoIssues, raidNettoRef, sameInt);
    // 100 gives 212. The tolerance lets celsius * 1.8 + 32 agree with this order of operations,
    // since the two can differ in the last bits.
    addRunner(table, "fisi_easy_celsius_to_fahrenheit", celsiusIssues,
        [](const QVariant &in) { return QVariant(in.toDouble() * 9.0 / 5.0 + 32.0); }, near(1e-9));
    // The input is read as a whole number and converted to double before the division; otherwise
    // 1500 would give 1 and not 1.5.
    addRunner(table, "fisi_easy_watt_to_kw", wattIssues, [](const QVariant &in) { return QVariant(double(integer(in)) / 1000.0); },
        near(1e-9));
    addRunner(table, "ae_medium_gcd", gcdIssues, gcdRef, sameInt);
    addRunner(table, "fisi_hard_divisor_count", divisorCountIssues, divisorCountRef, sameInt);
    addRunner(table, "ae_medium_vowel_count", vowelIssues, vowelRef, sameInt);
    addRunner(table, "ae_easy_count_positives", countPositivesIssues,
        [](const QVariant &in) {
            // Zero does not count as positive: [3, 0, -2, 5] gives 2.
            qint64 n = 0;
            for (const QVariant &v : in.toList())
                n += v.toLongLong() > 0 ? 1 : 0;
            return QVariant(n);
        },
        sameInt);
    addRunner(table, "ae_easy_array_sum", arraySumIssues,
        [](const QVariant &in) {
            // An empty list sums to 0.
            qint64 sum = 0;
            for (const QVariant &v : in.toList())
                sum += v.toLongLong();
            return QVariant(sum);
        },
        sameInt);
}

} // namespace CheckerSupport
