// Scenario tasks: text, check-digit and date tasks, searches, monitoring reports and
// allocations. Patterns ignore case unless a rule says cs().

#include "services/checker_support.h"
#include "services/programming_i18n.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace CheckerSupport {

namespace {

// Builds the runners for tasks set in a small scenario, again by pairing pattern checks on the
// source with a reference that computes the answer. addScenarioRunners enters them in the table,
// most of them through addRunner. The weekday and server watt tasks insert their own function
// instead, because their reference needs more than the test input: the expected text of the test,
// or the language of the submitted source. Several references receive a short key as input and
// look the real data up in a static table, so a new test key also needs an entry there. The exam
// room and backup references share nextFit for the allocation itself.
const QString loop = uR"(\b(for|while|foreach|für)\b)"_s;
const QString notFound = uR"(return\s*-?\s*1\b|-\s*1)"_s;

// Needed where a pattern limits the distance between two names in characters: with the white space
// gone, formatting does not use up that distance.
QString withoutWhiteSpace(const QString &text)
{
    QString result = text;
    result.remove(QRegularExpression(uR"(\s+)"_s));
    return result;
}

// --- e-mail address ---------------------------------------------------------------------------

QString changeChar(const QString &c)
{
    // The replacement keeps the case of the first letter, and any other character is returned as
    // it is.
    if (c == u"ä") return u"ae"_s;
    if (c == u"Ä") return u"Ae"_s;
    if (c == u"ö") return u"oe"_s;
    if (c == u"Ö") return u"Oe"_s;
    if (c == u"ü") return u"ue"_s;
    if (c == u"Ü") return u"Ue"_s;
    if (c == u"ß") return u"ss"_s;
    return c;
}

// The result can be longer than the input, as "Bäcker" becomes "Baecker", so it is built up anew
// and not changed in place.
QString changeAll(const QString &text)
{
    QString result;
    for (const QChar c : text)
        result += changeChar(QString(c));
    return result;
}

QStringList emailIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    // A single hit may be just the definition of change; a second one is taken as a call.
    i.when(countCi(s, uR"(\bchange\s*\(|\.Change\s*\()"_s) < 2, u"Aufruf von change fehlt – Umlaute damit umwandeln."_s);
    // The character may be a literal of its own or part of a longer one, so both joining pieces
    // and writing one format string are accepted.
    i.unless(cs(s, uR"(["']@["'])"_s) || cs(s, uR"(["'][^"']*@[^"']*["'])"_s), u"Das @-Zeichen in der E-Mail-Adresse fehlt."_s);
    i.unless(cs(s, uR"(["']\.["'])"_s), u"Der Punkt nach dem Anfangsbuchstaben fehlt („.“)."_s);
    i.unless(cs(s, uR"(["']\.abc["']|["'][^"']*\.abc["'])"_s), u"Die Endung „.abc“ fehlt."_s);
    // Covers the ways several languages take the first character; the optional first argument of
    // substr admits the PHP form, where the text comes before the offset.
    i.unless(ci(s, uR"(charat\s*\(\s*0\s*\)|\[0\]|substring\s*\(\s*0\s*,\s*1\s*\)|substr\s*\(\s*(?:\$?\w+\s*,\s*)?0\s*,\s*1\s*\)|mb_substr\s*\([^,]+,\s*0\s*,\s*1|first\s*\(|\.first\b)"_s),
             u"Erster Buchstabe des Vornamens fehlt (" ZB u" charAt(0) / [0])."_s);
    i.unless(ci(s, uR"(\b(for|while|foreach)\b)"_s), u"Schleife über Name bzw. Firmenname fehlt (Zeichen für Zeichen)."_s);
    return i.list;
}

// The input order is name, first name, firm. "Bäcker" and "Änne" give the part Ae.Baecker before
// the @ sign; the firm is converted in the same way and gets the fixed ending.
QVariant emailRef(const QVariant &in)
{
    const QVariantList parts = in.toList();
    const QString name = parts.value(0).toString();
    const QString first = parts.value(1).toString();
    const QString firm = parts.value(2).toString();
    // QString::at(0) requires a non-empty string, hence the test. Without a first name the result
    // starts with the dot. An umlaut as initial becomes two letters.
    const QString start = first.isEmpty() ? QString() : changeChar(QString(first.at(0)));
    return QString(start + u"."_s + changeAll(name) + u"@"_s + changeAll(firm) + u".abc"_s);
}

// --- word count -------------------------------------------------------------------------------

QStringList wordCountIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über Wörter / Treffer fehlt."_s);
    // A \b written in the source counts as splitting too, since it marks a word boundary in a
    // regular expression.
    const bool split = ci(s, uR"((split|explode|preg_split|tokenizer|stringtokenizer|regex|matches|findall|boundary|wortgrenze))"_s)
                       || s.contains(u"\\b"_s);
    const bool search = ci(s, uR"((indexof|strpos|lastindexof|contains))"_s);
    i.unless(split || search, u"Text zerlegen oder Treffer suchen fehlt (" ZB u" split / Wortgrenzen)."_s);
    i.unless(ci(s, uR"((==|===|equals\s*\(|strcmp\s*\())"_s), u"Exakter Wortvergleich fehlt (== / equals, case-sensitive)."_s);
    i.when(ci(s, uR"((tolowercase|strtolower|tolower)\s*\([^)]*\)[^=\n]{0,40}(tolowercase|strtolower|tolower)\s*\()"_s),
           u"Nicht case-insensitive vergleichen – Groß-/Kleinschreibung muss erhalten bleiben."_s);
    i.unless(ci(s, uR"((count|zaehler|anzahl|treffer)\s*(\+\+|\+=|=\s*\w+\s*\+\s*1)|\+\+|=\s*\w+\s*\+\s*1)"_s),
             u"Zähler für Treffer fehlt."_s);
    // Applies just to sources that search for a substring and do not split. A letter test, a name
    // such as vorher or grenze, or a \w in the source is accepted as the boundary check.
    i.when(search && !split && !ci(s, uR"((isletter|char\.isletter|isalnum|letter|vorher|nachher|grenze|boundary))"_s)
               && !s.contains(u"\\w"_s),
           u"Bei indexOf/contains: Wortgrenzen prüfen (sonst zählt „Leid“ in „Leider“ mit)."_s);
    return i.list;
}

// The input is the word, then the text. The comparison is exact and respects case: "Haus" in
// "Haus, haus, Hausboot, Haus." gives 2. An empty word or text gives 0.
QVariant wordCountRef(const QVariant &in)
{
    const QVariantList parts = in.toList();
    const QString word = parts.value(0).toString();
    const QString text = parts.value(1).toString();
    if (word.isEmpty() || text.isEmpty())
        return qint64(0);
    // Everything but these letters and digits separates, so "Haus-Tür" is two pieces, and a search
    // word that itself contains a hyphen or a space cannot match. Being static, the expression is
    // built once.
    static const QRegularExpression separators(u"[^A-Za-zÄÖÜäöüß0-9]+"_s);
    qint64 count = 0;
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts))
        count += piece == word ? 1 : 0;
    return count;
}

// --- check digit ------------------------------------------------------------------------------

QStringList checkDigitIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die sieben Ziffern fehlt."_s);
    i.unless(ci(s, uR"(%\s*10|mod\s*10|modulo\s*10)"_s), u"Modulo-10-Berechnung fehlt."_s);
    // Three forms are accepted: the factors as a list 2, 1, 3, an index taken modulo 3, or three
    // separate multiplications by 2, 1 and 3.
    i.unless(ci(s, uR"((\[|\()\s*2\s*,\s*1\s*,\s*3\s*(\]|\))|%\s*3|mod\s*3)"_s)
                 || (n.contains(u"*2"_s) && n.contains(u"*1"_s) && (n.contains(u"*3"_s) || s.contains(u"* 3"_s))),
             u"Faktoren 2, 1, 3 (zyklisch) fehlen."_s);
    i.when(!s.contains(QLatin1Char('*')) && !ci(s, uR"(\bmal\b)"_s), u"Multiplikation Ziffer × Faktor fehlt."_s);
    i.when(!n.contains(u"+="_s) && !ci(s, uR"((summe|sum|total)\s*=)"_s) && !ci(s, uR"(\+\s*)"_s),
           u"Aufsummieren der Produkte fehlt."_s);
    // A source that ends in return 0 may be a bare method frame. The words of such a frame are
    // taken out first, and fewer than 15 remaining characters count as no implementation. A real
    // solution that happens to end this way has more text left and passes.
    if (ci(f.stripped.trimmed(), uR"(return\s+0\s*;?\s*}?\s*$)"_s)) {
        const QString rest = withoutWords(n, {u"ermittlepruefziffer"_s, u"loesung"_s, u"public"_s, u"static"_s, u"function"_s,
                                              u"int"_s, u"array"_s, u"ziffern"_s, u"return0"_s});
        i.when(rest.size() < 15, u"Implementierung fehlt noch."_s);
    }
    return i.list;
}

// The weights repeat every three digits: 1, 2, 3, 4 gives 1*2 + 2*1 + 3*3 + 4*2 = 21 and so the
// check digit 1. The number of digits is not checked here, and an empty list gives 0.
QVariant checkDigitRef(const QVariant &in)
{
    static const int weights[] = {2, 1, 3};
    qint64 sum = 0;
    const QVariantList digits = in.toList();
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits.at(i).toLongLong() * weights[i % 3];
    // Adding 10 and reducing again keeps the result within 0 to 9 even for a negative sum: -3
    // becomes 7.
    return ((sum % 10) + 10) % 10;
}

// --- weekday ----------------------------------------------------------------------------------

QStringList weekdayIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    // This hint works the other way round from the ones below: it appears when a pattern is found,
    // here the name of a ready-made date facility.
    i.when(ci(s, uR"(\b(datetime|localdate|calendar\.getinstance|gregoriancalendar|date_create|strtotime|carbon::|dayofweek\s*\())"_s),
           u"Bitte ohne fertige Datums-Bibliothek lösen (kein DateTime / Calendar / strtotime)."_s);
    i.unless(ci(s, uR"(%\s*4|mod\s*4|%\s*100|%\s*400|schalt|leap)"_s), u"Schaltjahr-Regel fehlt (teilbar durch 4 / 100 / 400)."_s);
    i.unless(ci(s, uR"(%\s*7|mod\s*7|modulo\s*7)"_s), u"MOD 7 zur Wochentagsbestimmung fehlt."_s);
    i.unless(cs(s, uR"(31|30|28|29)"_s), u"Monatslängen (28–31 / Schalt-Februar) fehlen."_s);
    i.unless(ci(s, uR"((montag|dienstag|mittwoch|donnerstag|freitag|samstag|sonntag|monday|tuesday|wednesday|thursday|friday|saturday|sunday|lunes|martes|mi[eé]rcoles|jueves|viernes|s[aá]bado|domingo))"_s),
             u"Wochentagsnamen in der Rückgabe fehlen."_s);
    // A solution may count days in a loop or use a closed formula, so a loop keyword, the name or
    // typical variables of such a formula, or a year length in days is enough.
    i.unless(ci(s, loop) || ci(s, uR"((zeller|h\s*=|k\s*=|q\s*=))"_s) || f.normalized.contains(u"365"_s)
                 || f.normalized.contains(u"366"_s),
             u"Tage berechnen (Schleife über Jahre/Monate oder Formel) fehlt."_s);
    return i.list;
}

// A century year is a leap year only if 400 divides it: 2000 is one, 1900 is not.
bool isLeap(qint64 y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Counts the days since 1 January 1900, which was a Monday, so remainder 0 is the first name in
// the table. For 1 March 1900 the months add 31 + 28 = 59 days, 59 % 7 = 3, which is Donnerstag.
// The count begins in 1900, so the year must not be earlier.
QString germanWeekday(qint64 day, qint64 month, qint64 year)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static const char16_t *names[] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"};
    qint64 days = 0;
    for (qint64 y = 1900; y < year; ++y)
        days += isLeap(y) ? 366 : 365;
    // Only full months before the wanted one are added, so the leap day counts from March on. The
    // bound of 12 keeps a larger month from reading past the end of lengths.
    for (qint64 m = 1; m < month && m <= 12; ++m)
        days += lengths[m - 1] + (m == 2 && isLeap(year) ? 1 : 0);
    // The day of the month starts at 1, but the first day lies zero days after the start of the
    // month.
    days += day - 1;
    return QString::fromUtf16(names[((days % 7) + 7) % 7]);
}

// The reference answers in the language of the expected text.
QString weekdayForExpected(const QString &german, const QVariant &expected)
{
    // The expected text serves only to find the language, not the answer. If it equals some
    // weekday name in English or Spanish, the computed day is translated into that language: with
    // "Monday" expected and Dienstag computed, the result is "Tuesday" and the two still differ.
    // If nothing matches, the German name is kept.
    const QString wanted = expected.toString();
    for (const QString &language : {u"en"_s, u"es"_s}) {
        for (const char16_t *day : {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"}) {
            if (ProgrammingI18n::weekdayName(QString::fromUtf16(day), language) == wanted)
                return ProgrammingI18n::weekdayName(german, language);
        }
    }
    return german;
}

// The patterns depend on the source alone, so they are evaluated once. The reference depends on
// the expected text of a test, so each test gets its own call of run.
QList<UnitTestResult> runWeekday(const ProgrammingTask &task, const QString &source)
{
    const QStringList issues = weekdayIssues(Forms(source));
    QList<UnitTestResult> results;
    for (const UnitTestCase &test : task.unitTests) {
        // The copy keeps the other fields of the task and holds just the current test, which ties
        // the reference below to the right expected text.
        ProgrammingTask one = task;
        one.unitTests = {test};
        results << run(one, issues,
                       [&test](const QVariant &in) {
                           const QVariantList d = in.toList();
                           return QVariant(weekdayForExpected(
                               germanWeekday(d.value(0).toLongLong(), d.value(1).toLongLong(), d.value(2).toLongLong()),
                               test.expected));
                       },
                       sameText);
    }
    return results;
}

// --- binary tree search -----------------------------------------------------------------------

QStringList treeSearchIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, uR"(\b(knoten|node|tree|baum)\b)"_s), u"Knoten-/Baumstruktur fehlt (" ZB u" Klasse Knoten mit links/rechts)."_s);
    i.unless(ci(s, uR"((links|rechts|left|right))"_s), u"Verweise links/rechts am Knoten fehlen."_s);
    i.unless(cs(s, uR"([<>]=?|<\s*|>\s*)"_s), u"Vergleich mit dem Zielwert fehlt (< / > für BST-Navigation)."_s);
    // Recursion shows up as a second occurrence of the suche… method with its parentheses: one for
    // the definition, one for the call.
    i.unless(ci(s, loop) || countCi(s, uR"(\bsuche\w*\s*\([^)]*\))"_s) >= 2, u"Schleife oder Rekursion für Einfügen/Suchen fehlt."_s);
    i.unless(ci(s, uR"((schritt|count|tiefe|steps|anzahl)\s*(\+\+|\+=)|\+\+|=\s*\w+\s*\+\s*1)"_s), u"Hochzählen der Schritte fehlt."_s);
    i.unless(ci(s, notFound), u"Rückgabe -1 bei Nichtfinden fehlt."_s);
    return i.list;
}

// Values smaller than the node are on the left, equal or larger ones on the right. A node owns its
// children, so the whole tree is released together with its root.
struct BstNode {
    qint64 value;
    std::unique_ptr<BstNode> left;
    std::unique_ptr<BstNode> right;
};

// Walks down from the root to the first empty place. Since the comparison is strict, a duplicate
// goes to the right and becomes a node of its own.
void bstInsert(BstNode &root, qint64 value)
{
    BstNode *node = &root;
    for (;;) {
        // This must be a reference to the pointer inside the parent: the assignment below then
        // links the new node into the tree.
        std::unique_ptr<BstNode> &child = value < node->value ? node->left : node->right;
        if (!child) {
            child = std::make_unique<BstNode>(BstNode{value, nullptr, nullptr});
            return;
        }
        node = child.get();
    }
}

// Returns how many nodes are visited up to the target, the root included. Values 5, 3, 8, 7 with
// target 7 lead over 5 and 8 to 7, so 3 steps. An empty list or a missing target gives -1.
QVariant treeSearchRef(const QVariant &in)
{
    const QVariantList parts = in.toList();
    const QVariantList values = parts.value(0).toList();
    const qint64 target = parts.value(1).toLongLong();
    if (values.isEmpty())
        return qint64(-1);
    // The first value becomes the root and the rest follow in list order. That order shapes the
    // tree and with it the step count: 3 takes three steps in 1, 2, 3 but two in 2, 1, 3.
    BstNode root{values.first().toLongLong(), nullptr, nullptr};
    for (qsizetype i = 1; i < values.size(); ++i)
        bstInsert(root, values.at(i).toLongLong());
    qint64 steps = 0;
    const BstNode *node = &root;
    while (node) {
        // Counted before the comparison, so a hit at the root is 1 step.
        ++steps;
        if (node->value == target)
            return steps;
        // Has to branch with the same comparison as bstInsert, or values in the tree would not be
        // found.
        node = target < node->value ? node->left.get() : node->right.get();
    }
    return qint64(-1);
}

// --- seat search ------------------------------------------------------------------------------

QStringList seatSearchIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    // Counts loop keywords in the whole source; that one loop lies inside the other is not
    // checked.
    i.when(countCi(s, loop) < 2, u"Zwei Schleifen nötig (Reihen und Sitze / Fenster)."_s);
    i.unless(ci(s, uR"(==\s*0|=\s*0|!=\s*1|==\s*false|frei)"_s), u"Prüfung auf freien Sitz (0) fehlt."_s);
    i.unless(ci(s, uR"(\*\s*100|100\s*\*)"_s), u"Rückgabe-Codierung fehlt (Reihe * 100 + Sitznummer)."_s);
    i.unless(ci(s, notFound), u"Rückgabe -1 bei Misserfolg fehlt."_s);
    i.unless(ci(s, uR"((\+\+|=\s*\w+\s*\+\s*1|count|zaehler|frei|streak|run))"_s), u"Zählen aufeinanderfolgender freier Sitze fehlt."_s);
    const QString rest = withoutWords(f.normalized, {u"suchesitze"_s, u"theater"_s, u"loesung"_s, u"public"_s, u"static"_s,
                                                     u"function"_s, u"belegung"_s, u"anzahlplaetze"_s});
    i.when(rest.size() < 40, u"Implementierung fehlt noch."_s);
    return i.list;
}

using Hall = QList<QList<int>>;

// Finds the first block of wanted free seats next to each other, row by row from the front. The
// result is row * 100 + number of the first seat, both counted from 1, or -1 if there is no such
// block.
qint64 searchSeats(const Hall &hall, qint64 wanted)
{
    // Without this test a request for 0 seats would match at the first taken seat, where run is 0
    // as well.
    if (wanted <= 0)
        return -1;
    for (qsizetype r = 0; r < hall.size(); ++r) {
        // Starts anew in each row, so a block cannot reach from the end of one row into the next.
        qint64 run = 0;
        for (qsizetype seat = 0; seat < hall.at(r).size(); ++seat) {
            run = hall.at(r).at(seat) == 0 ? run + 1 : 0;
            // seat is the index of the last seat in the block, so its first seat has the number
            // seat - wanted + 2. Two seats completed at index 7 of the first row give 100 + 7 - 2
            // + 2 = 107.
            if (run == wanted)
                return (r + 1) * 100 + (seat - wanted + 2);
        }
    }
    return -1;
}

// The hall is built on the first call and then shared by reference. In the strings 0 is a free
// seat and 1 a taken one, as searchSeats reads them; a row has 24 seats.
const Hall &exampleHall()
{
    static const Hall hall = [] {
        const char *rows[] = {
            "010101001010011100100100", "001100100011001001001001", "110010011110000001000011",
            "010100001110010100100000", "000010110000110000010001", "111000100010000001100000",
            "000111001001111000010010", "001000010001001100000011",
        };
        Hall h;
        for (const char *row : rows) {
            QList<int> seats;
            for (const char *c = row; *c; ++c)
                seats << (*c - '0');
            h << seats;
        }
        return h;
    }();
    return hall;
}

// The input is a key, not a hall. The keys with n ask for that many seats in the example hall.
// "voll" searches a hall with every seat taken and gives -1, "leer" asks for 5 seats in an empty
// one and gives 101. An unknown key gives -1.
QVariant seatSearchRef(const QVariant &in)
{
    const QString key = in.toString();
    static const QHash<QString, int> example{{u"n1"_s, 1}, {u"n2"_s, 2}, {u"n3"_s, 3}, {u"n4"_s, 4}, {u"n6"_s, 6}, {u"n7"_s, 7}};
    if (example.contains(key))
        return searchSeats(exampleHall(), example.value(key));
    if (key == u"voll")
        return searchSeats(Hall(8, QList<int>(24, 1)), 1);
    if (key == u"leer")
        return searchSeats(Hall(8, QList<int>(24, 0)), 5);
    return qint64(-1);
}

// --- server power report ----------------------------------------------------------------------

QStringList serverWattIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    // The method may have its German, English or Spanish name; serverWattLanguage later relies on
    // the same names to choose the report language.
    i.unless(codeHasAny(n, {u"durchschnittzweitehaelfte"_s, u"durchschnittzweitehälfte"_s, u"averagesecondhalf"_s,
                            u"promediosegundamitad"_s}),
             u"Methode DurchschnittZweiteHaelfte fehlt."_s);
    i.unless(codeHasAny(n, {u"durchschnittgesamt"_s, u"averagetotal"_s, u"promediototal"_s}), u"Methode DurchschnittGesamt fehlt."_s);
    i.unless(n.contains(u"i=30"_s) || (ci(s, uR"(\b(for|while|für)\b)"_s) && n.contains(u"30"_s) && n.contains(u"59"_s)),
             u"Schleife für Minuten 30–59 fehlt."_s);
    i.when(!cs(s, uR"(/\s*60\b)"_s) && !n.contains(u"/60"_s), u"Division durch 60 für den Gesamtdurchschnitt fehlt."_s);
    // Asks for the result to be stored in a variable named like the method. Case is ignored, so
    // the variable and the method match the same alternatives.
    i.unless(ci(s, uR"((durchschnittzweitehaelfte|averagesecondhalf|promediosegundamitad)\s*=\s*(durchschnittzweitehaelfte|averagesecondhalf|promediosegundamitad)\s*\()"_s),
             u"Zuweisung/Aufruf: durchschnittZweiteHaelfte = DurchschnittZweiteHaelfte(...) fehlt."_s);
    i.unless(ci(s, uR"((durchschnittgesamt|averagetotal|promediototal)\s*=\s*(durchschnittgesamt|averagetotal|promediototal)\s*\()"_s),
             u"Zuweisung/Aufruf: durchschnittGesamt = DurchschnittGesamt(...) fehlt."_s);
    // Needs an if as well as a comparison of the two half-hour averages, in either order. Up to 40
    // characters may stand on each side of the operator, which leaves room for suffixes and
    // parentheses.
    i.when(!ci(s, uR"(\bif\b)"_s)
               || !ci(withoutWhiteSpace(s),
                      uR"((durchschnittzweite|averagesecond|promediosegunda).{0,40}[<>]=?.{0,40}(durchschnitterste|averagefirst|promedioprimera)|(durchschnitterste|averagefirst|promedioprimera).{0,40}[<>]=?.{0,40}(durchschnittzweite|averagesecond|promediosegunda))"_s),
           u"Vergleich der beiden Halbstunden mit if fehlt."_s);
    i.when(ci(s, uR"(\b(sort|arrays\.sort|usort|ksort)\b)"_s), u"Keine Sortierfunktion verwenden – mit if vergleichen."_s);
    i.unless((n.contains(u"00-29"_s) || s.contains(u"00 - 29"_s)) && (n.contains(u"30-59"_s) || s.contains(u"30 - 59"_s))
                 && codeHasAny(n, {u"gesamt"_s, u"total"_s}),
             u"Ausgabeformat (Gesamt / 00 - 29 / 30 - 59) fehlt."_s);
    const QString rest = withoutWords(n, {u"durchschnitterstehaelfte"_s, u"averagefirsthalf"_s, u"promedioprimeramitad"_s,
                                          u"loesung"_s, u"public"_s, u"static"_s, u"function"_s, u"wattwerte"_s, u"wattvalues"_s});
    i.when(rest.size() < 80, u"Implementierung fehlt noch."_s);
    return i.list;
}

// Tells the language from the method names in the source. English is tested first, so it wins if
// names are mixed, and German is the fallback.
QString serverWattLanguage(const QString &normalized)
{
    if (codeHasAny(normalized, {u"averagefirsthalf"_s, u"averagesecondhalf"_s, u"averagetotal"_s, u"evaluatevalues"_s}))
        return u"en"_s;
    if (codeHasAny(normalized, {u"promedioprimeramitad"_s, u"promediosegundamitad"_s, u"promediototal"_s, u"evaluarvalores"_s}))
        return u"es"_s;
    return u"de"_s;
}

// The key gives one constant wattage per half hour. "zweite_hoeher" sums 30 * 150 = 4500 and 30 *
// 200 = 6000; the averages are 150 and 200, and the total is 10500 / 60 = 175. The report then has
// the total first, the second half next and the first half last.
QString serverWattReport(const QString &key, const QString &language)
{
    static const QHash<QString, QPair<double, double>> scenarios{
        {u"zweite_hoeher"_s, {150, 200}}, {u"erste_hoeher"_s, {220, 180}}, {u"gemischt_zweite"_s, {100, 150}},
        {u"gemischt_erste"_s, {160, 120}}, {u"gleichstand"_s, {100, 100}}};
    // An unknown key falls back to two zeros and yields a report with 0 W throughout.
    const auto halves = scenarios.value(key, {0, 0});
    double s1 = 0, s2 = 0;
    for (int minute = 0; minute < 60; ++minute)
        (minute < 30 ? s1 : s2) += minute < 30 ? halves.first : halves.second;
    const double a = s1 / 30, b = s2 / 30, total = (s1 + s2) / 60;
    // English and Spanish share the label Total, so a single test for German is enough.
    const QString label = language == u"de" ? u"Gesamt"_s : u"Total"_s;
    const QString first = u"00 - 29: "_s + formatWattNumber(a) + u" W"_s;
    const QString second = u"30 - 59: "_s + formatWattNumber(b) + u" W"_s;
    // The half with the higher average comes first. The comparison is strict, so on a tie the
    // minutes 00 - 29 stay in front.
    const QString halvesText = a < b ? QString(second + u"\n"_s + first) : QString(first + u"\n"_s + second);
    return label + u": "_s + formatWattNumber(total) + u" W\n"_s + halvesText;
}

// Is applied to both texts before they are compared, so line ending style, outer white space, the
// width of gaps and the label of the total make no difference. Line breaks stay, because the order
// of the lines is part of the answer.
QString normalizeWattReport(QString text)
{
    // Has to be done here because the later replacement covers spaces and tabs but would leave a
    // carriage return within the text.
    text.replace(u"\r\n"_s, u"\n"_s);
    text = text.trimmed();
    text.replace(QRegularExpression(uR"([ \t]+)"_s), u" "_s);
    // The multiline option lets ^ match at the start of any line and not just at the start of the
    // text.
    text.replace(QRegularExpression(uR"(^Total:)"_s, QRegularExpression::MultilineOption), u"Gesamt:"_s);
    text.replace(QRegularExpression(uR"(^TOTAL:)"_s, QRegularExpression::MultilineOption), u"Gesamt:"_s);
    return text;
}

// --- server load ------------------------------------------------------------------------------

QStringList serverLoadIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Messungen fehlt."_s);
    i.unless(codeHasAny(n, {u"istStarkAusgelastet"_s, u"isHeavilyLoaded"_s, u"estaMuyCargado"_s, u"estaSobrecargado"_s}),
             u"Aufruf von istStarkAusgelastet / isHeavilyLoaded fehlt."_s);
    i.unless(codeHasAny(n, {u"meldeServer"_s, u"reportServer"_s, u"informarServidor"_s}), u"Aufruf von meldeServer / reportServer fehlt."_s);
    i.unless(codeHasAny(n, {u"meldeKeineUeberlastung"_s, u"meldeKeineÜberlastung"_s, u"reportNoOverload"_s, u"informarSinSobrecarga"_s}),
             u"Aufruf von meldeKeineUeberlastung / reportNoOverload fehlt."_s);
    i.unless(ci(s, uR"(>\s*\w+|max|höch|hoech|benutzer)"_s), u"Ermittlung der höchsten Benutzeranzahl fehlt."_s);
    const QString rest = withoutWords(n, {u"ermittlekritischenserver"_s, u"loesung"_s, u"public"_s, u"static"_s, u"void"_s,
                                          u"function"_s, u"messungen"_s});
    // Names that belong to the frame of the method were taken out above, so the limit measures
    // what has been written beyond it.
    i.when(rest.size() < 25, u"Implementierung fehlt noch."_s);
    return i.list;
}

// A row holds the server number, two load values and the number of users. In "beispiel" the
// servers 103 and 105 have both loads at 80 or more; 105 has 42 users against 12, so the answer is
// meldeServer:105. An unknown key finds no rows and gives meldeKeineUeberlastung.
QVariant serverLoadRef(const QVariant &in)
{
    static const QHash<QString, QList<QList<int>>> scenarios{
        {u"beispiel"_s, {{101, 45, 62, 18}, {102, 88, 73, 31}, {103, 91, 94, 12}, {104, 76, 81, 27}, {105, 95, 89, 42}}},
        {u"keine"_s, {{1, 50, 90, 10}, {2, 90, 50, 20}, {3, 70, 70, 99}}},
        {u"gleichstand"_s, {{201, 80, 80, 50}, {202, 90, 90, 50}, {203, 85, 85, 40}}},
        {u"einer"_s, {{7, 10, 10, 100}, {9, 80, 81, 5}, {8, 99, 10, 200}}}};
    // Starting at -1 lets a heavily loaded server with 0 users still be chosen.
    int best = -1, mostUsers = -1;
    bool found = false;
    for (const QList<int> &row : scenarios.value(in.toString())) {
        // The limit of 80 is included. The user count must be strictly higher, so on a tie the
        // earlier row stays: "gleichstand" gives 201, not 202.
        if (row.at(1) >= 80 && row.at(2) >= 80 && row.at(3) > mostUsers) {
            best = row.at(0);
            mostUsers = row.at(3);
            found = true;
        }
    }
    return found ? QString(u"meldeServer:"_s + QString::number(best)) : u"meldeKeineUeberlastung"_s;
}

// --- production monitor -----------------------------------------------------------------------

QStringList productionMonitorIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    // The reading may come from a getter or a plain variable and may stand on either side of the
    // comparison.
    i.unless(ci(s, uR"((gettemperatur|gettemperature|obtenertemperatura|temperatur|temperatura|temperature)(?:\s*\(\s*\))?\s*[>=]{1,2}\s*80(?:\.0+)?|80(?:\.0+)?\s*[<=]{1,2}\s*(gettemperatur|gettemperature|obtenertemperatura|temperatur|temperatura|temperature)(?:\s*\(\s*\))?)"_s),
             u"Temperatur-Schwelle (>= 80) fehlt."_s);
    i.unless(ci(s, uR"((getvibration|obtenervibracion|vibration|vibracion|vibración)(?:\s*\(\s*\))?\s*[>=]{1,2}\s*7[.,]5|7[.,]5\s*[<=]{1,2}\s*(getvibration|obtenervibracion|vibration|vibracion|vibración)(?:\s*\(\s*\))?)"_s),
             u"Vibrations-Schwelle (>= 7.5) fehlt."_s);
    i.unless(codeHasAny(n, {u"meldeWarnung"_s, u"reportWarning"_s, u"informarAdvertencia"_s}), u"Aufruf von meldeWarnung / reportWarning fehlt."_s);
    i.unless(codeHasAny(n, {u"meldeStoerung"_s, u"meldeStörung"_s, u"reportFault"_s, u"reportFailure"_s, u"informarFallo"_s,
                            u"informarAveria"_s}),
             u"Aufruf von meldeStoerung / reportFault fehlt."_s);
    i.unless(ci(s, loop), u"Schleife über die Messwerte fehlt."_s);
    i.unless(ci(s, uR"((anzahl|count|zaehler|zähler|kritisch|streak|folge|crit)\w*\s*(\+\+|=\s*\w*\s*\+\s*1))"_s)
                 || n.contains(u"++"_s) || cs(s, uR"(\+=\s*1)"_s),
             u"Zähler für zusammenhängende kritische Werte fehlt."_s);
    i.unless(ci(s, uR"((>=\s*3|>\s*2|==\s*3|(anzahl|count|zaehler|zähler|kritisch|streak|folge|crit)\w*\s*[>=]{1,2}\s*3))"_s),
             u"Prüfung auf mindestens 3 kritische Messwerte fehlt."_s);
    // Expects at least two reporting calls or mentions in the source, since a sequence can end
    // inside the loop as well as with the list.
    i.when(countCi(s, uR"(melde(warnung|stoerung|störung|storung))"_s) < 2,
           u"Auswertung am Listenende prüfen: offene kritische Folge nach der Schleife noch melden."_s);
    // The check for an empty frame is made only when nothing else was reported, so its hint does
    // not appear beside more specific ones.
    if (i.list.isEmpty()) {
        QString rest = n;
        rest.remove(QRegularExpression(uR"(todo:?)"_s));
        for (const QString &word : {u"auswertung"_s, u"loesung"_s, u"public"_s, u"static"_s, u"void"_s, u"function"_s})
            rest.remove(word);
        rest.remove(QRegularExpression(uR"(int\$?maschinenid)"_s));
        rest.remove(QRegularExpression(uR"([{}();])"_s));
        i.when(rest.size() < 20, u"Implementierung fehlt noch."_s);
    }
    return i.list;
}

// Groups neighbouring critical readings: one or two in a row give Warnung, three or more Störung.
// In "beispiel" the groups have the lengths 2, 4 and 1, so the answer is "Warnung, Störung,
// Warnung".
QVariant productionMonitorRef(const QVariant &in)
{
    struct Scenario {
        QList<double> temperatures;
        QList<double> vibrations;
    };
    static const QHash<QString, Scenario> scenarios{
        {u"beispiel"_s, {{72, 81, 84, 76, 82, 83, 85, 87, 71, 90}, {3.0, 4.0, 5.0, 2.5, 4.0, 8.0, 5.0, 4.0, 3.0, 8.2}}},
        {u"single"_s, {{90, 70}, {3.0, 3.0}}},
        {u"triple"_s, {{81, 82, 83, 70}, {3.0, 3.0, 3.0, 3.0}}},
        {u"none"_s, {{70, 72, 75}, {3.0, 4.0, 5.0}}},
        {u"end"_s, {{70, 81, 82, 83}, {3.0, 3.0, 3.0, 3.0}}}};
    const Scenario scenario = scenarios.value(in.toString());
    QStringList reports;
    int run = 0;
    // Ends the current group and resets the counter. With run at 0 it adds nothing, so it can be
    // called for every uncritical reading.
    const auto close = [&] {
        if (run >= 3)
            reports << u"Störung"_s;
        else if (run > 0)
            reports << u"Warnung"_s;
        run = 0;
    };
    for (qsizetype k = 0; k < scenario.temperatures.size(); ++k) {
        // One exceeded limit is enough, and both limits are included. value() yields 0 when there
        // is no vibration for the index, so the temperature alone then decides.
        if (scenario.temperatures.at(k) >= 80 || scenario.vibrations.value(k) >= 7.5)
            ++run;
        else
            close();
    }
    // A group that lasts until the final reading has no uncritical one after it. Without this call
    // "end" would give "(keine)" and not "Störung".
    close();
    return reports.isEmpty() ? u"(keine)"_s : reports.join(u", "_s);
}

// --- allocations ------------------------------------------------------------------------------

// Next fit: units are filled one after the other and never revisited; rows without a unit keep 0.
QString nextFit(const QList<int> &sizes, int capacity, int maxEntries, int units)
{
    // Rows start with 0, which stays for those not placed. With sizes 18, 12, 24, 9, 17, capacity
    // 40 and 2 entries per unit, 24 no longer fits beside 30 and 17 no longer beside 33, so the
    // units are 1, 1, 2, 2, 3.
    QList<qint64> assigned(sizes.size(), 0);
    int unit = 1, used = 0, entries = 0;
    for (qsizetype row = 0; row < sizes.size(); ++row) {
        // Stops before the first row if there are no units at all.
        if (unit > units)
            break;
        used += sizes.at(row);
        // used already includes this row but entries does not yet, hence > for the capacity and >=
        // for the number of entries.
        if (used > capacity || entries >= maxEntries) {
            ++unit;
            // Leaves before the assignment, so this row and the ones after it keep 0.
            if (unit > units)
                break;
            // The row that did not fit is the first entry of the new unit, so both counters start
            // with it and not at zero.
            entries = 1;
            used = sizes.at(row);
        } else {
            ++entries;
        }
        assigned[row] = unit;
    }
    return joinedNumbers(assigned);
}

QStringList examRoomsIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Gruppenliste fehlt."_s);
    i.unless(ci(s, uR"(maxplaetze|maxPlaetze|maxplätze|maxPlätze)"_s), u"Berücksichtigung von maxPlätze fehlt."_s);
    i.unless(ci(s, uR"(maxgruppen|maxGruppen)"_s), u"Berücksichtigung von maxGruppen fehlt."_s);
    i.unless(ci(s, uR"(raum\s*(\+\+|=\s*.*\+\s*1)|nächste|naechste|next)"_s), u"Wechsel zum nächsten Raum fehlt."_s);
    i.unless(ci(s, uR"((<=\s*6|<\s*=\s*6|>\s*6|==\s*6|raum\s*<=\s*6|raum\s*>\s*6))"_s),
             u"Begrenzung auf maximal 6 Räume fehlt (Vergleich mit 6)."_s);
    // The room number has to be written into the list that was passed in, in the column with index
    // 2.
    i.unless(ci(s, uR"(\[\s*2\s*\]\s*=)"_s), u"Zuweisung der Raum-Nr. in Spalte [2] fehlt."_s);
    i.unless(s.contains(QLatin1Char('+')) && s.contains(u"<="_s), u"Prüfung freie Plätze / Gruppenzahl fehlt."_s);
    const QString rest = withoutWords(f.normalized, {u"verteilepruefungsgruppen"_s, u"loesung"_s, u"public"_s, u"static"_s,
                                                     u"void"_s, u"function"_s, u"gruppenliste"_s, u"maxplaetze"_s,
                                                     u"maxgruppen"_s});
    i.when(rest.size() < 30, u"Implementierung fehlt noch."_s);
    return i.list;
}

// "overflow" has 14 groups with 2 per room: six rooms take 12 of them and the last two keep 0.
QVariant examRoomsRef(const QVariant &in)
{
    struct Scenario {
        int seats;
        int groups;
        QList<int> participants;
    };
    static const QHash<QString, Scenario> scenarios{
        {u"beispiel"_s, {40, 2, {18, 12, 24, 9, 17}}},
        {u"ein_raum"_s, {100, 10, {10, 20, 30}}},
        {u"overflow"_s, {1000, 2, QList<int>(14, 5)}},
        {u"plaetze"_s, {20, 10, {15, 15, 15}}},
        {u"gruppen"_s, {100, 2, {10, 10, 10, 10}}}};
    // The lookup goes through constFind so that an unknown key gives an empty text and is not run
    // as a scenario full of zeros.
    const auto it = scenarios.constFind(in.toString());
    if (it == scenarios.constEnd())
        return QString();
    // The number of rooms is fixed at 6, the same limit examRoomsIssues looks for in the source;
    // the two have to change together.
    return nextFit(it->participants, it->seats, it->groups, 6);
}

QStringList backupIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString lower = s.toLower();
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Backup-Liste fehlt."_s);
    i.unless(ci(s, uR"(maxspeicher|maxSpeicher)"_s), u"Berücksichtigung von maxSpeicherGB fehlt."_s);
    i.unless(lower.contains(u"maxauftraege"_s) || lower.contains(u"maxauftrag"_s) || lower.contains(u"maxaufträge"_s),
             u"Berücksichtigung von maxAufträge fehlt."_s);
    i.unless(ci(s, uR"(maxserver|maxServer|anzahlserver)"_s), u"Berücksichtigung von maxServer fehlt."_s);
    i.unless(ci(s, uR"(server\s*(\+\+|=\s*.*\+\s*1)|nächste|naechste|next)"_s), u"Wechsel zum nächsten Server fehlt."_s);
    // The optional $ admits a PHP variable, and the limit may stand on either side of the
    // comparison.
    i.unless(ci(withoutWhiteSpace(s), uR"(<=\s*\$?maxserver|<\s*=\s*\$?maxserver|>\s*\$?maxserver|maxserver\s*<|maxserver\s*>)"_s),
             u"Vergleich mit maxServer fehlt."_s);
    i.unless(ci(s, uR"(\[\s*1\s*\]\s*=)"_s), u"Zuweisung der Server-Nr. in Spalte [1] fehlt."_s);
    const QString rest = withoutWords(f.normalized, {u"erstellebackupverteilung"_s, u"loesung"_s, u"public"_s, u"static"_s,
                                                     u"void"_s, u"function"_s, u"backupliste"_s, u"maxspeichergb"_s,
                                                     u"maxauftraege"_s, u"maxserver"_s});
    i.when(rest.size() < 30, u"Implementierung fehlt noch."_s);
    return i.list;
}

// Works like the exam rooms, but the number of servers is part of the scenario. "beispiel" gives
// 1, 1, 2, 3, 3: 250 does not fit beside 200, and 60 does not fit beside 250 with a capacity of
// 300. In "overflow" three servers take two jobs each, so the last two of eight keep 0.
QVariant backupRef(const QVariant &in)
{
    struct Scenario {
        int capacity;
        int jobs;
        int servers;
        QList<int> sizes;
    };
    static const QHash<QString, Scenario> scenarios{
        {u"beispiel"_s, {300, 2, 8, {120, 80, 250, 60, 140}}},
        {u"ein_server"_s, {1000, 10, 5, {10, 20, 30}}},
        {u"overflow"_s, {1000, 2, 3, QList<int>(8, 10)}},
        {u"speicher"_s, {100, 10, 5, {80, 80, 80}}}};
    const auto it = scenarios.constFind(in.toString());
    if (it == scenarios.constEnd())
        return QString();
    return nextFit(it->sizes, it->capacity, it->jobs, it->servers);
}

} // namespace

// Writes a number with at most two decimals and no trailing zeros: 175 stays "175", 12.5 becomes
// "12.50" and then "12.5".
QString formatWattNumber(double value)
{
    const double r = std::round(value);
    // The small tolerance lets an average that misses a whole number just by floating-point error
    // print without decimals.
    if (std::fabs(value - r) < 1e-9)
        return QString::number(qint64(r));
    QString text = QString::number(value, 'f', 2);
    // The optional dot goes together with the zeros, so "10.00" becomes "10" and not "10."; zeros
    // before the dot are kept because the match must reach the end of the text.
    static const QRegularExpression trailing(uR"(\.?0+$)"_s);
    const auto match = trailing.match(text);
    if (match.hasMatch())
        text.remove(match.capturedStart(), match.capturedLength());
    return text;
}

void addScenarioRunners(RunnerTable &table)
{
    addRunner(table, "fisi_medium_email", emailIssues, emailRef, sameText);
    addRunner(table, "ae_medium_word_count", wordCountIssues, wordCountRef, sameInt);
    addRunner(table, "ae_medium_check_digit", checkDigitIssues, checkDigitRef, sameInt);
    // Inserted directly because runWeekday builds a separate reference for each test, while
    // addRunner takes one reference for the whole task.
    table.insert(u"ae_medium_weekday"_s, runWeekday);
    addRunner(table, "ae_medium_binary_tree_search", treeSearchIssues, treeSearchRef, sameInt);
    addRunner(table, "ae_hard_seat_search", seatSearchIssues, seatSearchRef, sameInt);
    // The language is read from the source before the run and captured by value, so the reference
    // writes its report in the language the solution uses. The comparison normalizes both sides,
    // which makes Total and Gesamt count as equal.
    table.insert(u"fisi_medium_server_watt"_s, [](const ProgrammingTask &task, const QString &source) {
        const Forms forms(source);
        const QString language = serverWattLanguage(forms.normalized);
        return run(task, serverWattIssues(forms),
                   [language](const QVariant &in) { return QVariant(serverWattReport(in.toString(), language)); },
                   [](const QVariant &a, const QVariant &b) {
                       return normalizeWattReport(a.toString()) == normalizeWattReport(b.toString());
                   });
    });
    addRunner(table, "ae_medium_server_load", serverLoadIssues, serverLoadRef, sameText);
    addRunner(table, "ae_hard_production_monitor", productionMonitorIssues, productionMonitorRef, sameText);
    addRunner(table, "ae_hard_exam_rooms", examRoomsIssues, examRoomsRef, sameText);
    addRunner(table, "ae_hard_backup_distribution", backupIssues, backupRef, sameText);
}

} // namespace CheckerSupport
