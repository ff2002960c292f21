/*
 * Turns typed German or plain number text into values, or into a message that tells the learner
 * why it cannot be read. Everything goes through reading(), which strips sign and unit, checks the
 * characters and returns either the digit strings or a Failure. read, readWhole and problem differ
 * only in what they make of that result, so a text accepted by one is never called malformed by
 * another. The digits stay text until the end, which lets readWhole convert long whole numbers
 * exactly. At the end of the code a separate list collects the registered screens.
 */
#include "utils/typed_number.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// The one way of reading a text: its sign, the digits before the decimal separator (empty in
// ",5") and those after it (empty without a decimal part).
struct Reading {
    bool negative = false;
    QString whole;
    QString fraction;

    double value() const
    {
        const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
        const double v = plain.toDouble();
        return negative ? -v : v;
    }
};

// Why a text reads as no number.
enum class Failure { empty, characters, commas, pointAfterComma, grouping, blankGrouping, otherUnit, unitNotAsked };

// ASCII digits only; QChar::isDigit would also let through digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool digitsOnly(const QString &s) { return std::all_of(s.begin(), s.end(), isDigit); }

// The blank, the no-break blank, the narrow no-break blank and the thin blank.
bool isBlank(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009); }

// Hyphen, minus sign and en dash, since keyboards and pasted text supply different ones. The em
// dash counts only in the whole-euro form, which reading() tests itself.
bool isMinus(QChar c) { return c == u'-' || c == QChar(0x2212) || c == QChar(0x2013); }

bool isCurrency(const QString &unit) { return unit == QStringLiteral("\u20ac"); }

// How trainees write a unit, longest first so that "Sekunden" is taken whole.
QStringList spellingsOf(const QString &unit)
{
    // With no spellings the two takeUnit functions strip nothing, so a unit typed into a plain
    // number field reaches the character scan and is reported there.
    if (unit.isEmpty())
        return {};
    static const QList<QStringList> known{
        {QStringLiteral("\u20ac"), QStringLiteral("EUR"), QStringLiteral("Euro")},
        {QStringLiteral("%"), QStringLiteral("Prozent")},
        {QStringLiteral("GB"), QStringLiteral("GByte"), QStringLiteral("Gigabyte"), QStringLiteral("GiB")},
        {QStringLiteral("MB/s"), QStringLiteral("MBps"), QStringLiteral("MByte/s")},
        {QStringLiteral("Mbit/s"), QStringLiteral("Mbps"), QStringLiteral("Mb/s")},
        {QStringLiteral("mA"), QStringLiteral("Milliampere")},
        {QStringLiteral("s"), QStringLiteral("sek"), QStringLiteral("sek."), QStringLiteral("sec"), QStringLiteral("Sekunde"),
         QStringLiteral("Sekunden")},
        {QStringLiteral("Stk."), QStringLiteral("Stk"), QStringLiteral("St\u00fcck")},
        {QStringLiteral("J."), QStringLiteral("J"), QStringLiteral("Jahr"), QStringLiteral("Jahre")},
    };
    // A unit that heads no row of the table is accepted only as it is written here. Rows are found
    // by their first name, so a new row must start with the exact unit that the fields pass.
    QStringList spellings{unit};
    for (const QStringList &names : known) {
        if (names.first() == unit)
            spellings = names;
    }
    std::sort(spellings.begin(), spellings.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return spellings;
}

// "1.250.000" as German groups of thousands: "1250000"; none when a group is not three digits
// after a first one of one to three that does not start with 0.
std::optional<QString> ungrouped(const QString &s)
{
    const QStringList groups = s.split(u'.');
    if (groups.size() < 2)
        return std::nullopt;
    const QString &first = groups.first();
    // These tests decide between thousands and decimals: "2.375" passes, while "0.250" fails for
    // its leading zero and "1234.567" for its four digits. reading() then takes those two as
    // decimals.
    if (first.isEmpty() || first.size() > 3 || first.startsWith(u'0') || !digitsOnly(first))
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3 || !digitsOnly(groups.at(i)))
            return std::nullopt;
    }
    return groups.join(QString());
}

// The digits before the comma with their groups taken out: points or blanks, never both.
std::variant<QString, Failure> wholeDigits(const QString &whole)
{
    const bool blanks = std::any_of(whole.begin(), whole.end(), isBlank);
    // Points that do not group come back as an empty string, not as a Failure; reading()
    // recognises this because the whole part it passed in was not empty.
    if (!blanks)
        return whole.contains(u'.') ? std::variant<QString, Failure>(ungrouped(whole).value_or(QString())) : whole;
    if (whole.contains(u'.'))
        return Failure::blankGrouping;
    // Blanks become points so that both separators obey the same rule: "1 250 000" turns into
    // "1.250.000" and then "1250000". Two blanks in a row or one right before the comma leave an
    // empty group and are refused.
    QString pointed = whole;
    for (QChar &c : pointed) {
        if (isBlank(c))
            c = u'.';
    }
    const std::optional<QString> plain = ungrouped(pointed);
    return plain ? std::variant<QString, Failure>(*plain) : Failure::blankGrouping;
}

// Takes a sign off the front of the text; false when there is none.
bool takeSign(QString &t, bool &negative)
{
    // Only one sign is taken. The second one in "--5" stays in the text and fails the character
    // scan.
    if (t.isEmpty() || !(isMinus(t.front()) || t.front() == u'+'))
        return false;
    negative = t.front() != u'+';
    t = t.mid(1).trimmed();
    return true;
}

// Takes one of the spellings off the end of the text (never out of a longer word: "5 kGB"
// keeps its "GB"); false when none ends it.
bool takeUnitAtEnd(QString &t, const QStringList &spellings)
{
    for (const QString &s : spellings) {
        // A text that is no longer than the spelling keeps it, so a lone "GB" is reported as not
        // being a number instead of becoming an empty text.
        if (t.size() <= s.size() || !t.endsWith(s, Qt::CaseInsensitive))
            continue;
        const QChar before = t.at(t.size() - s.size() - 1);
        if (before.isLetter())
            continue;
        t = t.chopped(s.size()).trimmed();
        return true;
    }
    return false;
}

bool takeUnitAtFront(QString &t, const QStringList &spellings)
{
    for (const QString &s : spellings) {
        // The letter test mirrors the one at the end of the text: a currency name that merely
        // begins a longer word is not a unit.
        if (t.size() <= s.size() || !t.startsWith(s, Qt::CaseInsensitive) || t.at(s.size()).isLetter())
            continue;
        t = t.mid(s.size()).trimmed();
        return true;
    }
    return false;
}

// The order matters: sign and unit must be gone before the scan, which allows only digits, points,
// commas and blanks. The comma is then located, because points and blanks may group only what
// stands before it.
std::variant<Reading, Failure> reading(const QString &text, const QString &unit)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return Failure::empty;
    const QStringList spellings = spellingsOf(unit);
    bool negative = false;
    bool signed_ = takeSign(t, negative);
    // The sign may stand on either side of a leading currency: "-€ 5" and "€ -5" both give -5. In
    // "-€ -5" the second sign is left in place and makes the text unreadable. Only the currency is
    // looked for at the front; for other units the short-circuit leaves the text untouched.
    const bool unitFirst = isCurrency(unit) && takeUnitAtFront(t, spellings);
    if (unitFirst && !signed_)
        signed_ = takeSign(t, negative);
    // One unit, before or after: "€ 12 €" is none.
    if (takeUnitAtEnd(t, spellings) && unitFirst)
        return Failure::otherUnit;
    // The whole-euro dash: "1.000,-" and "25,–" have no cents.
    if (t.size() >= 2 && t.at(t.size() - 2) == u',' && (isMinus(t.back()) || t.back() == QChar(0x2014)))
        t.chop(1);

    // Records whether a digit was seen. It separates "5 kg", a number with a foreign unit, from
    // "kg 5", and it catches a text made of separators alone, such as ",".
    bool digit = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            digit = true;
        } else if (c != u'.' && c != u',' && !isBlank(c)) {
            // Digits and then a word without digits ("5 kg", "5 %"): a unit, though not the field's.
            const QString rest = t.mid(i);
            // The percent sign is named separately because Unicode classes it as punctuation, so
            // isSymbol does not cover it as it does "€".
            const bool word = std::any_of(rest.begin(), rest.end(), [](QChar r) { return r.isLetter() || r.isSymbol() || r == u'%'; });
            // A digit in the rest rules out a unit: "5 kg" is reported as a unit problem, "12a5"
            // as wrong characters.
            if (digit && word && std::none_of(rest.begin(), rest.end(), isDigit))
                return unit.isEmpty() ? Failure::unitNotAsked : Failure::otherUnit;
            return Failure::characters;
        }
    }
    if (!digit)
        return Failure::characters;
    if (t.count(u',') > 1)
        return Failure::commas;
    const qsizetype comma = t.indexOf(u',');
    // The fraction is also empty when the text ends in a comma. "1.000,-" has lost its dash by
    // now, so "1.000," gives the whole part "1.000" and no decimals.
    const QString fraction = comma >= 0 ? t.mid(comma + 1) : QString();
    // This is where English notation ends up: "1,250.50" has the fraction "250.50" and is refused,
    // not reinterpreted.
    if (fraction.contains(u'.'))
        return Failure::pointAfterComma;
    if (std::any_of(fraction.begin(), fraction.end(), isBlank))
        return Failure::blankGrouping;
    const QString whole = comma >= 0 ? t.left(comma) : t;
    // This must come before wholeDigits, which would report "49.68" as bad grouping. It applies
    // only to a single point without comma or blanks; "1.25.000" and "49.68,5" go on and fail as
    // grouping. ".5" and "5." are read here too, with one part empty.
    if (comma < 0 && !std::any_of(whole.begin(), whole.end(), isBlank) && whole.count(u'.') == 1 && !ungrouped(whole)) {
        // A decimal point that groups nothing ("49.68", "0.250").
        const qsizetype at = whole.indexOf(u'.');
        return Reading{negative, whole.left(at), whole.mid(at + 1)};
    }
    const auto digits = wholeDigits(whole);
    if (std::holds_alternative<Failure>(digits))
        return std::get<Failure>(digits);
    // Digits missing from a whole part that had text mean failed grouping. In ",5" the whole part
    // itself is empty, which is allowed.
    if (std::get<QString>(digits).isEmpty() && !whole.isEmpty())
        return Failure::grouping;
    return Reading{negative, std::get<QString>(digits), fraction};
}

} // namespace

namespace TypedNumber {

std::optional<double> read(const QString &text, const QString &unit)
{
    const auto r = reading(text, unit);
    if (!std::holds_alternative<Reading>(r))
        return std::nullopt;
    const double v = std::get<Reading>(r).value();
    // A text of several hundred digits overflows to infinity and counts as unreadable.
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> readWhole(const QString &text, std::optional<double> tolerance, const QString &unit)
{
    const auto read = reading(text, unit);
    if (!std::holds_alternative<Reading>(read))
        return std::nullopt;
    const Reading &r = std::get<Reading>(read);
    // Without decimals the digits are converted directly, so numbers above 2^53 stay exact; a
    // double would round them. Beyond the 64-bit range toLongLong fails and the result is none.
    if (r.fraction.isEmpty()) {
        bool ok = false;
        const qint64 v = r.whole.toLongLong(&ok);
        return ok ? std::optional<qint64>(r.negative ? -v : v) : std::nullopt;
    }
    // "62,0" stops here as well: its fraction is "0", not empty.
    if (!tolerance)
        return std::nullopt;
    // With a tolerance of 0.05, "61,96" rounds to 62 at a distance of 0.04 and is taken, while
    // "61,9" is 0.1 away and gives none.
    const double v = r.value();
    const double rounded = std::round(v);
    // Beyond 2^53 a double no longer holds every whole number.
    if (std::isfinite(v) && std::fabs(rounded) < 9.0e15 && std::fabs(v - rounded) <= *tolerance)
        return qint64(rounded);
    return std::nullopt;
}

LocalizedText problem(const QString &text, const QString &unit, std::optional<double> largest)
{
    const auto r = reading(text, unit);
    if (std::holds_alternative<Reading>(r)) {
        const double v = std::get<Reading>(r).value();
        // The limit applies to the size, so with a largest value of 100 both "101" and "-101" are
        // refused.
        if (!largest || std::fabs(v) <= *largest)
            return {};
        // The limit is shown in the notation that the field reads back, for example 1.250.000.
        const QString most = QLocale(QLocale::German).toString(*largest, 'f', 0);
        return {QStringLiteral("Zu groß: hier höchstens %1.").arg(most), QStringLiteral("Too large: at most %1 here.").arg(most),
                QStringLiteral("Demasiado grande: aquí como máximo %1.").arg(most)};
    }
    switch (std::get<Failure>(r)) {
    // An empty field gets no message although read returns none for it; callers that need an entry
    // must test for that themselves.
    case Failure::empty:
        return {};
    case Failure::characters:
        // The sample numbers keep German notation in the three languages, because the parser reads
        // the comma as decimal separator whatever the language of the text.
        return {QStringLiteral("Keine Zahl: erlaubt sind Ziffern, ein Komma vor den Nachkommastellen und Punkte zwischen den Tausendern (z.\u202FB. 2.375,50)."),
                QStringLiteral("Not a number: use digits, one comma before the decimals and points between the thousands (e.g. 2.375,50)."),
                QStringLiteral("No es un número: usa cifras, una coma antes de los decimales y puntos entre los millares (p.\u202Fej. 2.375,50).")};
    case Failure::commas:
        return {QStringLiteral("Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56)."),
                QStringLiteral("Not a number: only one comma, before the decimals (e.g. 1.234,56)."),
                QStringLiteral("No es un número: solo una coma, antes de los decimales (p.\u202Fej. 1.234,56).")};
    case Failure::pointAfterComma:
        return {QStringLiteral("Keine Zahl: nach dem Komma nur Ziffern, Tausenderpunkte stehen davor (z.\u202FB. 1.234,56)."),
                QStringLiteral("Not a number: only digits after the comma, thousands points go before it (e.g. 1.234,56)."),
                QStringLiteral("No es un número: solo cifras tras la coma, los puntos de millar van delante (p.\u202Fej. 1.234,56).")};
    case Failure::grouping:
        return {QStringLiteral("Keine Zahl: Punkte trennen Tausender, also genau drei Ziffern nach jedem Punkt (z.\u202FB. 1.250.000 oder 1.250,75)."),
                QStringLiteral("Not a number: points separate thousands, so exactly three digits follow each point (e.g. 1.250.000 or 1.250,75)."),
                QStringLiteral("No es un número: los puntos separan millares, así que tras cada punto van exactamente tres cifras (p.\u202Fej. 1.250.000 o 1.250,75).")};
    case Failure::blankGrouping:
        return {QStringLiteral("Keine Zahl: ein Leerzeichen trennt nur Tausender vor dem Komma, mit genau drei Ziffern danach und ohne Punkte dazu (z.\u202FB. 1 250 000 oder 1 250,75)."),
                QStringLiteral("Not a number: a blank separates only thousands before the comma, with exactly three digits after it and no points besides (e.g. 1 250 000 or 1 250,75)."),
                QStringLiteral("No es un número: un espacio separa solo millares antes de la coma, con exactamente tres cifras detrás y sin puntos además (p.\u202Fej. 1 250 000 o 1 250,75).")};
    case Failure::otherUnit:
        // One arg call fills both or all places marked %1, so the unit is passed once per text.
        return {QStringLiteral("Keine Zahl in %1: nach der Zahl steht %1 oder nichts (z.\u202FB. 12,5 %1 oder 12,5).").arg(unit),
                QStringLiteral("Not a number in %1: the number is followed by %1 or nothing (e.g. 12,5 %1 or 12,5).").arg(unit),
                QStringLiteral("No es un número en %1: tras el número va %1 o nada (p.\u202Fej. 12,5 %1 o 12,5).").arg(unit)};
    case Failure::unitNotAsked:
        return {QStringLiteral("Keine Zahl: hier nur die Zahl, ohne Einheit (z.\u202FB. 12)."),
                QStringLiteral("Not a number: only the number here, without a unit (e.g. 12)."),
                QStringLiteral("No es un número: aquí solo el número, sin unidad (p.\u202Fej. 12).")};
    }
    return {};
}

} // namespace TypedNumber

namespace {
QStringList &numberScreens()
{
    // Created on first use, so registrations that run during static initialisation in other source
    // files find the list ready whatever their order.
    static QStringList screens;
    return screens;
}
} // namespace

// Names are appended unchecked: a screen registered twice appears twice, and the order across
// source files is not fixed.
TypedNumberScreen::TypedNumberScreen(const char *screen) { numberScreens() << QString::fromLatin1(screen); }

QStringList TypedNumberScreen::all() { return numberScreens(); }
