/*
 * Builds XML and JSON writing exercises from a fixed table of themes and judges the learner's
 * answer. generate() draws a theme and some of its rows, writes the expected text and, depending
 * on the difficulty, a starter with blank values or planted errors; both texts come from the same
 * pair of writers. check() does not compare raw text: it first brings both sides to a normal form,
 * JSON through a small reader, XML through a chain of text replacements. The only source of chance
 * is the SeededRandom passed in, so the order of the draws decides which task a seed gives.
 */
#include "modules/krypto/models/markup_exercise.h"

#include "utils/seeded_random.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// ECMAScript's \s: PCRE's own class is ASCII only.
const QString kWs = QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                                   "\\x{205F}\\x{3000}\\x{FEFF}]");

// A row lists its values in the order of the theme's fields, and the writers index both with the
// same column number, so each row needs one value per field. generate() picks the theme by index
// and shuffles its rows, so reordering themes or rows changes the task that a seed gives.
QList<MarkupTheme> makeThemes()
{
    const auto f = [](const char *name, bool attribute = false) { return MarkupField{QString::fromLatin1(name), attribute}; };
    const auto rows = [](std::initializer_list<std::initializer_list<const char *>> list) {
        QList<QStringList> out;
        for (const auto &row : list) {
            QStringList r;
            for (const char *v : row)
                r.append(QString::fromUtf8(v));
            out.append(r);
        }
        return out;
    };
    return {
        {QStringLiteral("Bücher"), QStringLiteral("bibliothek"), QStringLiteral("buch"), QStringLiteral("buecher"),
         QStringLiteral("Wurzel „bibliothek“ mit mehreren „buch“-Elementen. Jedes Buch hat Attribut „isbn“ sowie Elemente "
                        "„titel“ und „autor“."),
         {f("isbn", true), f("titel"), f("autor")},
         rows({{"978-3-16-148410-0", "Clean Code", "Karin Albers"},
               {"978-0-13-235088-4", "Clean Architecture", "Karin Albers"},
               {"978-0-201-63361-0", "Design Patterns", "Bernd Sommer"},
               {"978-0-13-468599-1", "Effective Java", "Julia Brandt"},
               {"978-0-596-52068-7", "JavaScript: The Good Parts", "Martin Kraus"},
               {"978-1-449-37332-0", "Fluent Python", "Lena Wolff"}})},
        {QStringLiteral("Mitarbeiter"), QStringLiteral("firma"), QStringLiteral("mitarbeiter"), QStringLiteral("mitarbeiter"),
         QStringLiteral("Wurzel „firma“ mit mehreren „mitarbeiter“-Elementen. Jedes hat Attribut „id“ sowie Elemente „name“ "
                        "und „abteilung“."),
         {f("id", true), f("name"), f("abteilung")},
         rows({{"M-101", "Anna Berger", "Entwicklung"},
               {"M-102", "Tom Keller", "Support"},
               {"M-103", "Lea Hoffmann", "Vertrieb"},
               {"M-104", "Jonas Vogt", "Marketing"},
               {"M-105", "Sara Neumann", "Personal"},
               {"M-106", "Paul Richter", "Finanzen"}})},
        {QStringLiteral("Produkte"), QStringLiteral("katalog"), QStringLiteral("produkt"), QStringLiteral("produkte"),
         QStringLiteral("Wurzel „katalog“ mit mehreren „produkt“-Elementen. Jedes hat Attribut „sku“ sowie Elemente „name“ "
                        "und „preis“."),
         {f("sku", true), f("name"), f("preis")},
         rows({{"SKU-100", "USB-C Hub", "29.99"},
               {"SKU-200", "WLAN Router", "89.00"},
               {"SKU-300", "Mechanische Tastatur", "119.50"},
               {"SKU-400", "Monitor 27\"", "249.00"},
               {"SKU-500", "Webcam HD", "59.90"},
               {"SKU-600", "Headset", "79.00"}})},
        {QStringLiteral("Städte"), QStringLiteral("laender"), QStringLiteral("stadt"), QStringLiteral("staedte"),
         QStringLiteral("Wurzel „laender“ mit mehreren „stadt“-Elementen. Jedes hat Elemente „name“, „land“ und „einwohner“ "
                        "(kein Attribut)."),
         {f("name"), f("land"), f("einwohner")},
         rows({{"Berlin", "Deutschland", "3677000"},
               {"Wien", "Oesterreich", "1951000"},
               {"Zuerich", "Schweiz", "421000"},
               {"Hamburg", "Deutschland", "1852000"},
               {"Salzburg", "Oesterreich", "155000"},
               {"Bern", "Schweiz", "134000"}})},
        {QStringLiteral("Kurse"), QStringLiteral("angebot"), QStringLiteral("kurs"), QStringLiteral("kurse"),
         QStringLiteral("Wurzel „angebot“ mit mehreren „kurs“-Elementen. Jedes hat Attribut „code“ sowie Elemente „titel“ "
                        "und „dauer_stunden“."),
         {f("code", true), f("titel"), f("dauer_stunden")},
         rows({{"XML-01", "XML Grundlagen", "16"},
               {"JSON-02", "JSON APIs", "12"},
               {"DB-03", "SQL Vertiefung", "20"},
               {"NET-04", "Netzwerke", "24"},
               {"SEC-05", "IT-Sicherheit", "18"},
               {"UX-06", "UI Design", "10"}})},
    };
}

// Backslashes must be doubled first; done second, the backslash just put before a quote would be
// doubled as well. The sample value Monitor 27" comes out as Monitor 27\".
QString jsonValue(QString v)
{
    return v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
}

// The ampersand must go first: replaced later, it would also hit the entities made here and turn
// &lt; into &amp;lt;.
QString xmlValue(QString v)
{
    return v.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// The writers over per-row field names and values; a field with an empty name is left out.
QString writeJson(const MarkupTheme &theme, const QList<QStringList> &names, const QList<QStringList> &values)
{
    // `names` and `values` are both read as [row][column] and need a row for each item and a
    // column for each theme field. The attribute flag plays no part here: in JSON every field is a
    // plain member with a string value.
    QStringList lines{QStringLiteral("{"), QStringLiteral("  \"%1\": [").arg(theme.jsonKey)};
    for (qsizetype r = 0; r < values.size(); ++r) {
        lines.append(QStringLiteral("    {"));
        QStringList members;
        for (qsizetype c = 0; c < theme.fields.size(); ++c) {
            // arg() with two strings fills both places in one pass, so a "%1" inside a value is
            // left alone instead of being taken for a placeholder.
            if (!names.at(r).at(c).isEmpty())
                members.append(QStringLiteral("      \"%1\": \"%2\"").arg(names.at(r).at(c), jsonValue(values.at(r).at(c))));
        }
        // The commas wait until the row's members are known. Were they set by column number,
        // leaving out the last field would leave a comma dangling after the one before it.
        for (qsizetype m = 0; m < members.size(); ++m)
            lines.append(members.at(m) + (m + 1 < members.size() ? QStringLiteral(",") : QString()));
        lines.append(r + 1 < values.size() ? QStringLiteral("    },") : QStringLiteral("    }"));
    }
    lines.append(QStringLiteral("  ]"));
    lines.append(QStringLiteral("}"));
    return lines.join(u'\n');
}

// Takes the same tables as writeJson(), but sorts each row's fields into attributes of the item
// tag and child elements, so a field's place in the output depends on its flag first and its
// column second.
QString writeXml(const MarkupTheme &theme, const QList<QStringList> &names, const QList<QStringList> &values)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), u'<' + theme.rootTag + u'>'};
    for (qsizetype r = 0; r < values.size(); ++r) {
        QStringList attributes, children;
        for (qsizetype c = 0; c < theme.fields.size(); ++c) {
            const QString &name = names.at(r).at(c);
            if (name.isEmpty())
                continue;
            // The value is escaped in the same way for both uses, so quotes become &quot; in
            // element text too, where XML would not demand it.
            const QString value = xmlValue(values.at(r).at(c));
            if (theme.fields.at(c).isAttribute)
                attributes.append(QStringLiteral("%1=\"%2\"").arg(name, value));
            else
                children.append(QStringLiteral("    <%1>%2</%1>").arg(name, value));
        }
        const QString attributeText = attributes.isEmpty() ? QString() : u' ' + attributes.join(u' ');
        // An item without children is written as one self-closing tag. The themes above have at
        // least two child fields each, so a row with one field left out still keeps a child.
        if (children.isEmpty()) {
            lines.append(QStringLiteral("  <%1%2/>").arg(theme.itemTag, attributeText));
            continue;
        }
        lines.append(QStringLiteral("  <%1%2>").arg(theme.itemTag, attributeText));
        lines += children;
        lines.append(QStringLiteral("  </%1>").arg(theme.itemTag));
    }
    lines.append(QStringLiteral("</") + theme.rootTag + u'>');
    return lines.join(u'\n');
}

// Gives each row its own list of names, all equal at first, so that corrupt() can misspell or drop
// a name in one row without touching the others.
QList<QStringList> fieldNames(const MarkupTheme &theme, qsizetype rows)
{
    QStringList names;
    for (const MarkupField &f : theme.fields)
        names.append(f.name);
    return QList<QStringList>(rows, names);
}

// Keeps the number of rows and columns, since the writers look up a value for each name that is
// not empty.
QList<QStringList> emptied(const QList<QStringList> &rows)
{
    QList<QStringList> out;
    for (const QStringList &row : rows)
        out.append(QStringList(row.size(), QString()));
    return out;
}

QString write(MarkupFormat format, const MarkupTheme &theme, const QList<QStringList> &names, const QList<QStringList> &values)
{
    return format == MarkupFormat::xml ? writeXml(theme, names, values) : writeJson(theme, names, values);
}

// One misspelt name, one field left out of the next row and, mostly, one emptied value.
QString corrupt(SeededRandom &random, MarkupFormat format, const MarkupTheme &theme, const QList<QStringList> &rows)
{
    // The draws below run in a fixed order on the shared generator; adding or moving one changes
    // the starter of every later draw from the same seed.
    const int rowCount = int(rows.size());
    const int fieldCount = int(theme.fields.size());
    QList<QStringList> names = fieldNames(theme, rowCount);
    QList<QStringList> values = rows;
    const int t = int(random.nextInt(rowCount));
    const int a = int(random.nextInt(fieldCount));
    names[t][a] = MarkupExerciseGenerator::typoName(random, names.at(t).at(a));
    // The field is dropped from the row after the misspelt one, wrapping at the end: with 3 rows
    // and t = 2 it is row 0. This needs at least two rows, otherwise the misspelt name itself
    // could be cleared.
    const int m = (t + 1) % rowCount;
    names[m][int(random.nextInt(fieldCount))].clear();
    // An emptied value must be visible as an error of its own, so the dropped field and the
    // misspelt one are drawn again. After eight misses the starter simply has no emptied value,
    // which keeps the loop bounded.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int l = int(random.nextInt(rowCount));
        const int v = int(random.nextInt(fieldCount));
        if (!names.at(l).at(v).isEmpty() && !(l == t && v == a)) {
            values[l][v].clear();
            break;
        }
    }
    return write(format, theme, names, values);
}

// ---- the JSON reader -------------------------------------------------------------------------

struct JsonFormatError {
    // Thrown by JsonMini and caught in MarkupNorm::parseJson(), so bad input reaches callers as a
    // message and not as an exception.
    QString message;
};

QString escape(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\t', QStringLiteral("\\t"));
}

// The shortest text that reads back as the same number; integral values keep ".0".
QString realText(double v)
{
    // Zero is kept out of the exponent branch, where it would otherwise land for being below 1e-6;
    // it is written as "0.0".
    const double a = std::fabs(v);
    if (a != 0 && (a >= 1e21 || a < 1e-6)) {
        QString t = QString::number(v, 'e', QLocale::FloatingPointShortest);
        // Qt pads the exponent to two digits. The pattern strips the leading zeros but keeps the
        // last digit, so 1e-07 becomes 1e-7 and 1e+21 stays as it is.
        static const QRegularExpression exponent(QStringLiteral("e([+-])0*(\\d)"));
        return t.replace(exponent, QStringLiteral("e\\1\\2"));
    }
    QString t = QString::number(v, 'f', QLocale::FloatingPointShortest);
    // Keeps reals apart from integers in the stable form: 5.0 gives "5.0" while 5 gives "5", so
    // the two do not match.
    if (!t.contains(u'.'))
        t += QStringLiteral(".0");
    return t;
}

// Reads one document and writes it in the stable form as it goes: keys sorted, no white
// space. A repeated key keeps the last value.
class JsonMini {
public:
    // Each nested object or array costs two more calls on the stack, so the limit stops deeply
    // nested input from exhausting it. 512 levels pass, the 513th fails.
    static constexpr int kMaxDepth = 512;

    explicit JsonMini(const QString &text) : m_text(text) {}

    // To be called once per object, as the position is not reset. Only white space may follow the
    // first value: "{} x" fails with "Trailing junk at 3".
    QString parse()
    {
        QString value = readValue(0);
        skipWs();
        if (m_pos < m_text.size())
            fail(QStringLiteral("Trailing junk at %1").arg(m_pos));
        return value;
    }

private:
    // Being [[noreturn]], it lets readValue() end in a call to it without a return value.
    [[noreturn]] static void fail(const QString &message) { throw JsonFormatError{message}; }

    // Past the end it gives a null character, which equals none of the expected signs, so the
    // callers run into their own error message instead of reading out of range.
    QChar at() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    void skipWs()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                break;
            ++m_pos;
        }
    }

    // Picks the reader by the first character after white space. On return the position stands
    // right behind the value, and what may follow is for the caller to check.
    QString readValue(int depth)
    {
        skipWs();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("Unexpected end"));
        const QChar c = m_text.at(m_pos);
        if (c == u'{' || c == u'[') {
            if (depth >= kMaxDepth)
                fail(QStringLiteral("Nesting too deep at %1").arg(m_pos));
            return c == u'{' ? readObject(depth + 1) : readArray(depth + 1);
        }
        if (c == u'"')
            return u'"' + escape(readString()) + u'"';
        if (c == u't' || c == u'f')
            return readWord(c == u't' ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("Expected bool at %1"));
        if (c == u'n')
            return readWord(QStringLiteral("null"), QStringLiteral("Expected null at %1"));
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return readNumber();
        fail(QStringLiteral("Unexpected \"%1\" at %2").arg(c).arg(m_pos));
    }

    // Starts on the opening brace. Members are collected first and sorted at the end, so
    // {"b":1,"a":2} and {"a":2,"b":1} both give {"a":2,"b":1}.
    QString readObject(int depth)
    {
        ++m_pos;
        skipWs();
        QList<std::pair<QString, QString>> members;
        if (at() == u'}') {
            ++m_pos;
            return QStringLiteral("{}");
        }
        for (;;) {
            // After a comma the loop comes back here and insists on a key, so a trailing comma is
            // refused: {"a":1,} fails at position 7.
            skipWs();
            if (at() != u'"')
                fail(QStringLiteral("Expected \" at %1").arg(m_pos));
            const QString key = readString();
            skipWs();
            if (at() != u':')
                fail(QStringLiteral("Expected : at %1").arg(m_pos));
            ++m_pos;
            const QString value = readValue(depth);
            // Keys are compared after their escapes are decoded, so two spellings of one key count
            // as the same.
            const auto same = std::find_if(members.begin(), members.end(), [&](const auto &m) { return m.first == key; });
            if (same != members.end())
                same->second = value;
            else
                members.append({key, value});
            skipWs();
            if (at() == u',') {
                ++m_pos;
                continue;
            }
            if (at() != u'}')
                fail(QStringLiteral("Expected , or } at %1").arg(m_pos));
            ++m_pos;
            break;
        }
        // QString compares by UTF-16 code units.
        std::sort(members.begin(), members.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        QStringList parts;
        for (const auto &[key, value] : members)
            parts.append(u'"' + escape(key) + QStringLiteral("\":") + value);
        return u'{' + parts.join(u',') + u'}';
    }

    // Unlike object members, items keep their order, so swapped rows make a different document. A
    // trailing comma is refused by readValue(), which finds the bracket where a value should
    // start.
    QString readArray(int depth)
    {
        ++m_pos;
        skipWs();
        if (at() == u']') {
            ++m_pos;
            return QStringLiteral("[]");
        }
        QStringList items;
        for (;;) {
            items.append(readValue(depth));
            skipWs();
            if (at() == u',') {
                ++m_pos;
                continue;
            }
            if (at() != u']')
                fail(QStringLiteral("Expected , or ] at %1").arg(m_pos));
            ++m_pos;
            break;
        }
        return u'[' + items.join(u',') + u']';
    }

    // Starts on the opening quote and returns the decoded text without quotes, leaving the
    // position behind the closing one. Callers escape the result again before it goes into the
    // stable form.
    QString readString()
    {
        ++m_pos;
        QString out;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("Unterminated string"));
            const QChar c = m_text.at(m_pos++);
            if (c == u'"')
                return out;
            if (c != u'\\') {
                out.append(c);
                continue;
            }
            if (m_pos >= m_text.size())
                fail(QStringLiteral("Bad escape"));
            const QChar e = m_text.at(m_pos++);
            if (e == u'"' || e == u'\\' || e == u'/')
                out.append(e);
            else if (e == u'n')
                out.append(u'\n');
            else if (e == u'r')
                out.append(u'\r');
            else if (e == u't')
                out.append(u'\t');
            else if (e == u'u') {
                // A code unit needs all four digits; without this test mid() would quietly return
                // fewer near the end of the text.
                if (m_pos + 4 > m_text.size())
                    fail(QStringLiteral("Bad \\u"));
                bool ok = false;
                const uint unit = m_text.mid(m_pos, 4).toUInt(&ok, 16);
                // toUInt() alone is too generous, as with base 16 it also takes a prefix like
                // "0x41"; the pattern demands four hex digits. One unit is appended at a time, so
                // a surrogate pair is put together from two escapes in a row.
                static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{4}$"));
                if (!ok || !hex.match(m_text.mid(m_pos, 4)).hasMatch())
                    fail(QStringLiteral("Invalid hexadecimal code unit at %1").arg(m_pos));
                out.append(QChar(char16_t(unit)));
                m_pos += 4;
            } else {
                fail(QStringLiteral("Bad escape \\") + e);
            }
        }
    }

    // `error` carries a %1 for the position. Letters after the word are not looked at here:
    // "truex" is read as true, and the caller then stumbles over the x.
    QString readWord(const QString &word, const QString &error)
    {
        if (m_text.mid(m_pos, word.size()) != word)
            fail(error.arg(m_pos));
        m_pos += word.size();
        return word;
    }

    QString readNumber()
    {
        const qsizetype start = m_pos;
        if (at() == u'-')
            ++m_pos;
        // isDigit() is also true for the digits of other scripts, hence the extra limit to ASCII.
        while (at().isDigit() && at().unicode() < 128)
            ++m_pos;
        bool real = false;
        if (at() == u'.') {
            real = true;
            ++m_pos;
            while (at().isDigit() && at().unicode() < 128)
                ++m_pos;
        }
        const QString text = m_text.mid(start, m_pos - start);
        static const QRegularExpression digits(QStringLiteral("\\d"));
        bool ok = false;
        if (real) {
            const double v = text.toDouble(&ok);
            if (!ok || !text.contains(digits))
                fail(QStringLiteral("Invalid number at %1").arg(start));
            return realText(v);
        }
        // Integers must fit into 64 bits; a larger one, like a lone minus sign, fails the
        // conversion and is reported at the number's start.
        const qlonglong v = text.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("Invalid number at %1").arg(start));
        return QString::number(v);
    }

    // A reference, not a copy: the text must outlive the reader, as it does in parseJson(), where
    // the reader lives for one expression.
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

// ---- norms and check -------------------------------------------------------------------------

MarkupNorm::Parsed MarkupNorm::parseJson(const QString &text)
{
    // Exactly one part of the result is filled: the stable text on success, or the message with an
    // empty optional on failure.
    try {
        return {JsonMini(text).parse(), {}};
    } catch (const JsonFormatError &e) {
        return {std::nullopt, e.message};
    }
}

// Text that does not parse still gets a usable form, with runs of white space cut to one blank.
// check() handles unreadable answers before it gets here and uses this only for the expected text.
QString MarkupNorm::json(const QString &text)
{
    const QString t = text.trimmed();
    const Parsed parsed = parseJson(t);
    if (parsed.stable)
        return *parsed.stable;
    static const QRegularExpression ws(kWs + u'+');
    return QString(t).replace(ws, QStringLiteral(" "));
}

QString MarkupNorm::xml(const QString &text)
{
    // Works on the text and builds no tree, so the order of elements counts and entities are not
    // decoded. The patterns are static to be compiled only once.
    static const QRegularExpression declaration(QStringLiteral("<\\?xml[^?]*\\?>") + kWs + u'*',
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression betweenTags(u'>' + kWs + QStringLiteral("+<"));
    static const QRegularExpression runs(kWs + u'+');
    static const QRegularExpression selfClosing(kWs + QStringLiteral("*/") + kWs + QStringLiteral("*>"));
    static const QRegularExpression equals(kWs + QStringLiteral("*=") + kWs + u'*');
    static const QRegularExpression quoted(QStringLiteral("=(?:\"([^\"]*)\"|'([^']*)')"));
    QString t = text.trimmed();
    // Only the first declaration is removed, together with the white space behind it, so an answer
    // may leave it out or write it differently.
    const QRegularExpressionMatch first = declaration.match(t);
    if (first.hasMatch())
        t.remove(first.capturedStart(), first.capturedLength());
    t.replace(betweenTags, QStringLiteral("><"));
    t.replace(runs, QStringLiteral(" "));
    t.replace(selfClosing, QStringLiteral("/>"));
    // Blanks around the equals sign must be gone before the quotes are unified, because that
    // pattern expects the quote right after it: id = 'M-101' becomes id='M-101' and then
    // id="M-101".
    t.replace(equals, QStringLiteral("="));
    // Only one of the two groups takes part in a match and the other inserts nothing, so both
    // kinds of quotes end up as double ones.
    t.replace(quoted, QStringLiteral("=\"\\1\\2\""));
    return t.trimmed();
}

// `themeIndex` must lie within themes(), as generate() ensures. The reference stays valid after
// the question is gone, since the table lives until the program ends.
const MarkupTheme &MarkupQuestion::theme() const
{
    return MarkupExerciseGenerator::themes().at(themeIndex);
}

QStringList MarkupQuestion::columnLabels() const
{
    QStringList out;
    for (const MarkupField &f : theme().fields)
        out.append(f.name);
    return out;
}

QString MarkupQuestion::structureText() const
{
    const MarkupTheme &t = theme();
    if (format == MarkupFormat::xml)
        return t.description;
    // The theme's description speaks of XML elements and attributes, which a JSON task has not.
    const QStringList keys = columnLabels();
    // The sentence has room for exactly three keys, which fits the present themes. value() would
    // give an empty string for a missing key, and a fourth field would not be named.
    return QStringLiteral("Ein Objekt mit dem Array „%1“; jedes Element ist ein Objekt mit den Schlüsseln „%2“, „%3“ und „%4“. "
                          "Alle Werte sind Zeichenketten, auch Zahlen.")
        .arg(t.jsonKey, keys.value(0), keys.value(1), keys.value(2));
}

const QList<MarkupTheme> &MarkupExerciseGenerator::themes()
{
    // Built on first use and shared from then on; theme() and generate() hand out or keep
    // references into this list, so it must not be changed.
    static const QList<MarkupTheme> themes = makeThemes();
    return themes;
}

// Without values the structure stays complete: all names are written, each with an empty string,
// which is the starter of an easy task.
QString MarkupExerciseGenerator::buildJson(const MarkupTheme &theme, const QList<QStringList> &rows, bool withValues)
{
    return writeJson(theme, fieldNames(theme, rows.size()), withValues ? rows : emptied(rows));
}

QString MarkupExerciseGenerator::buildXml(const MarkupTheme &theme, const QList<QStringList> &rows, bool withValues)
{
    return writeXml(theme, fieldNames(theme, rows.size()), withValues ? rows : emptied(rows));
}

// Returns the name with one small slip: last letter lost, a letter doubled, two neighbours
// swapped, or a changed ending. The cases use up different numbers of draws, so the choice made
// here also affects what the caller draws next.
QString MarkupExerciseGenerator::typoName(SeededRandom &random, const QString &name)
{
    const qsizetype n = name.size();
    if (n < 2)
        return name + u'x';
    QString out = name;
    switch (random.nextInt(4)) {
    case 0: return name.left(n - 1);
    case 1: {
        // p stops one short of the last letter so that p + 1 is still valid. With "titel" and p =
        // 0 the second letter is doubled, giving "tiitel"; the swap below gives "ittel".
        const qsizetype p = qsizetype(random.nextInt(n - 1));
        return out.insert(p + 1, name.at(p + 1));
    }
    case 2: {
        const qsizetype p = qsizetype(random.nextInt(n - 1));
        std::swap(out[p], out[p + 1]);
        return out;
    }
    default:
        // Endings that are easily mixed up get their own slip: "einwohner" becomes "einwohnar" and
        // "titel" becomes "titlE" in lower case, that is "title". Other names get an underscore,
        // as in "name_".
        if (name.endsWith(QLatin1String("er")))
            return name.left(n - 2) + QStringLiteral("ar");
        if (name.endsWith(QLatin1String("el")))
            return name.left(n - 2) + QStringLiteral("le");
        return name + u'_';
    }
}

MarkupQuestion MarkupExerciseGenerator::generate(SeededRandom &random, MarkupDifficulty difficulty, MarkupFormat format)
{
    MarkupQuestion q;
    q.format = format;
    // Theme, shuffle and row count are drawn before format or difficulty matter, so one seed gives
    // the same rows at every level; only the medium starter draws further.
    q.themeIndex = int(random.nextInt(themes().size()));
    const MarkupTheme &theme = q.theme();
    QList<QStringList> rows = theme.sampleRows;
    random.shuffle(rows);
    // Takes two or three of the shuffled rows. Two is also the least that corrupt() needs to
    // spread its errors over different rows.
    q.rows = rows.mid(0, 2 + random.nextInt(2));
    q.expected = format == MarkupFormat::xml ? buildXml(theme, q.rows, true) : buildJson(theme, q.rows, true);
    switch (difficulty) {
    case MarkupDifficulty::easy:
        q.starter = format == MarkupFormat::xml ? buildXml(theme, q.rows, false) : buildJson(theme, q.rows, false);
        break;
    case MarkupDifficulty::medium: q.starter = corrupt(random, format, theme, q.rows); break;
    // A hard task draws and writes nothing more, so `starter` keeps its initial value.
    case MarkupDifficulty::hard: break;
    }
    return q;
}

MarkupCheckResult MarkupExerciseGenerator::check(const MarkupQuestion &question, const QString &answer)
{
    // The second member of a failed result is a code, not a text for the learner: "empty", "parse"
    // or "mismatch". "parse" occurs for JSON only; a malformed XML answer just counts as a
    // mismatch.
    const QString trimmed = answer.trimmed();
    if (trimmed.isEmpty())
        return {false, QStringLiteral("empty")};
    if (question.format == MarkupFormat::xml) {
        if (MarkupNorm::xml(answer) == MarkupNorm::xml(question.expected))
            return {true, {}};
        return {false, QStringLiteral("mismatch")};
    }
    const MarkupNorm::Parsed parsed = MarkupNorm::parseJson(trimmed);
    if (!parsed.stable)
        return {false, QStringLiteral("parse")};
    // Strings keep their quotes in the stable form, so the type counts: a price given as the
    // number 29.99 does not match the expected "29.99".
    return *parsed.stable == MarkupNorm::json(question.expected) ? MarkupCheckResult{true, {}}
                                                                 : MarkupCheckResult{false, QStringLiteral("mismatch")};
}
