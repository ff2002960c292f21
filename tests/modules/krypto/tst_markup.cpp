/*
 * Tests the markup exercise without a user interface, through its static functions. Most tests
 * build a question from fixed rows with questionOf(), whose expected text comes from the same
 * writers that modelWriters() pins down literally, and then compare texts or run check(). Random
 * behaviour is tested by running through many seeds. The tests share nothing but constant data, so
 * their order does not matter.
 */
#include "support/test_main.h"
#include "modules/krypto/models/markup_exercise.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// The index must lie within themes(). The tests count on fixed places: 0 holds books, 2 has the
// monitor with the inch sign in its fourth row, 3 has cities without an attribute and 4 courses
// with one.
const MarkupTheme &theme(int i)
{
    return MarkupExerciseGenerator::themes().at(i);
}

// Builds a question by hand, with chosen rows instead of random ones. The starter is left unset,
// so this suits tests of check() and structureText() but not of starters.
MarkupQuestion questionOf(MarkupFormat format, int themeIndex, const QList<QStringList> &rows)
{
    MarkupQuestion q;
    q.format = format;
    q.themeIndex = themeIndex;
    q.rows = rows;
    const MarkupTheme &t = theme(themeIndex);
    q.expected = format == MarkupFormat::xml ? MarkupExerciseGenerator::buildXml(t, rows, true)
                                             : MarkupExerciseGenerator::buildJson(t, rows, true);
    return q;
}

// Rows for theme 4, in the order of its fields: code, title, hours. The hours are strings, as
// every value of a row is.
const QList<QStringList> kCourses{{QStringLiteral("XML-01"), QStringLiteral("XML Grundlagen"), QStringLiteral("16")},
                                  {QStringLiteral("NET-04"), QStringLiteral("Netzwerke"), QStringLiteral("24")}};

} // namespace

// The markup exercise: its model writers and starters, the JSON reader with its stable form,
// the XML normaliser and the check.
class TestMarkup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modelWriters()
    {
        // An exact comparison, so indentation, line breaks and the missing final newline count as
        // well. The code is an ordinary member in JSON but an attribute in XML, and the hours stay
        // quoted.
        QCOMPARE(MarkupExerciseGenerator::buildJson(theme(4), kCourses, true),
                 QStringLiteral("{\n  \"kurse\": [\n    {\n      \"code\": \"XML-01\",\n      \"titel\": \"XML Grundlagen\",\n"
                                "      \"dauer_stunden\": \"16\"\n    },\n    {\n      \"code\": \"NET-04\",\n"
                                "      \"titel\": \"Netzwerke\",\n      \"dauer_stunden\": \"24\"\n    }\n  ]\n}"));
        QCOMPARE(MarkupExerciseGenerator::buildXml(theme(4), kCourses, true),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<angebot>\n  <kurs code=\"XML-01\">\n"
                                "    <titel>XML Grundlagen</titel>\n    <dauer_stunden>16</dauer_stunden>\n  </kurs>\n"
                                "  <kurs code=\"NET-04\">\n    <titel>Netzwerke</titel>\n    <dauer_stunden>24</dauer_stunden>\n"
                                "  </kurs>\n</angebot>"));
        // The easy starters: empty strings, empty attributes and element pairs.
        const QString easyXml = MarkupExerciseGenerator::buildXml(theme(4), kCourses, false);
        QVERIFY(easyXml.contains(QStringLiteral("  <kurs code=\"\">\n    <titel></titel>")));
        QVERIFY(MarkupExerciseGenerator::buildJson(theme(4), kCourses, false).contains(QStringLiteral("\"titel\": \"\",")));
        // No attribute: the bare start tag.
        const QList<QStringList> city{theme(3).sampleRows.first()};
        QVERIFY(MarkupExerciseGenerator::buildXml(theme(3), city, true).contains(QStringLiteral("\n  <stadt>\n    <name>Berlin</name>")));
        // The inch sign is the one value that needs escaping.
        const QList<QStringList> monitor{theme(2).sampleRows.at(3)};
        // The same sign is escaped in two ways: as \" in JSON and as &quot; in XML.
        QVERIFY(MarkupExerciseGenerator::buildJson(theme(2), monitor, true).contains(QStringLiteral("\"name\": \"Monitor 27\\\"\"")));
        QVERIFY(MarkupExerciseGenerator::buildXml(theme(2), monitor, true).contains(QStringLiteral("<name>Monitor 27&quot;</name>")));
        // The first two books share their author.
        QCOMPARE(theme(0).sampleRows.at(0).at(2), theme(0).sampleRows.at(1).at(2));
    }

    // A JSON task names what its checker compares: the array key, the keys and string values,
    // and nothing of the XML form (root, elements, attributes).
    void structureTextNamesWhatIsCompared()
    {
        for (int i = 0; i < MarkupExerciseGenerator::themes().size(); ++i) {
            const MarkupQuestion json = questionOf(MarkupFormat::json, i, {theme(i).sampleRows.first()});
            const QString text = json.structureText();
            // The root tag is searched together with its German quotation marks, so the same
            // letters inside another word do not count as a mention.
            for (const QString &xmlWord : QStringList{"Wurzel", "Attribut", u'„' + theme(i).rootTag + u'“'})
                QVERIFY2(!text.contains(xmlWord), qPrintable(text));
            QVERIFY2(text.contains(u'„' + theme(i).jsonKey + u'“'), qPrintable(text));
            for (const MarkupField &f : theme(i).fields)
                QVERIFY2(text.contains(u'„' + f.name + u'“'), qPrintable(f.name));
            QVERIFY(text.contains(QStringLiteral("Zeichenketten")));
            // The XML form of the same theme gives the description unchanged.
            QCOMPARE(questionOf(MarkupFormat::xml, i, {theme(i).sampleRows.first()}).structureText(), theme(i).description);
        }
    }

    void typos()
    {
        // Collects the results of 200 seeds into a set, so rare outcomes show up and repeated ones
        // collapse.
        const auto outcomes = [](const QString &name) {
            QSet<QString> seen;
            for (int seed = 0; seed < 200; ++seed) {
                SeededRandom random(seed);
                seen.insert(MarkupExerciseGenerator::typoName(random, name));
            }
            return seen;
        };
        // The set is compared as a whole, so a new sort of typo fails here. From "id" come a
        // dropped letter, a doubled one, the two swapped and an added underscore.
        QCOMPARE(outcomes(QStringLiteral("id")), (QSet<QString>{"i", "idd", "di", "id_"}));
        QVERIFY(outcomes(QStringLiteral("titel")).contains(QStringLiteral("title")));
        QVERIFY(outcomes(QStringLiteral("einwohner")).contains(QStringLiteral("einwohnar")));
        QVERIFY(outcomes(QStringLiteral("dauer_stunden")).contains(QStringLiteral("dauer_stunden_")));
        // A name of one letter has a fixed result and must not draw a number. The next number of
        // both generators is compared because an extra draw would shift whatever is generated
        // afterwards from that seed.
        SeededRandom untouched(1);
        QCOMPARE(MarkupExerciseGenerator::typoName(untouched, QStringLiteral("x")), QStringLiteral("xx"));
        SeededRandom fresh(1);
        QCOMPARE(untouched.nextUInt32(), fresh.nextUInt32());
    }

    // Medium starters: one misspelt name, the field after it missing from the next row, at
    // most one emptied value, never at the typo.
    void mediumStarters()
    {
        // Matches a member line at six blanks of indentation and captures name and value: "titel"
        // and "Netzwerke" from the second line of a course. Braces and the array line do not
        // match.
        static const QRegularExpression member(QStringLiteral("^      \"([^\"]*)\": \"(.*)\",?$"));
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            const MarkupQuestion q = MarkupExerciseGenerator::generate(random, MarkupDifficulty::medium, MarkupFormat::json);
            // The same seed has to give an equal question, since an exam and its scorer draw it
            // separately.
            SeededRandom again(seed);
            QCOMPARE(MarkupExerciseGenerator::generate(again, MarkupDifficulty::medium, MarkupFormat::json), q);
            QVERIFY(q.rows.size() == 2 || q.rows.size() == 3);
            // The starter is wrong in content but must still be readable JSON, or the learner
            // would face a syntax error that is not part of the task.
            QVERIFY(MarkupNorm::parseJson(q.starter).stable);
            const QStringList fields = q.columnLabels();
            // One list of keys per record. A closing brace opens the next list, so two records
            // leave three lists, and the spare one is removed after the loop. Until then the last
            // list belongs to the current record, and its index is the row of a typo.
            QList<QStringList> keys(1);
            int typoRow = -1, typos = 0, empties = 0;
            QString typoKey;
            for (const QString &line : q.starter.split(u'\n')) {
                if (line.startsWith(QLatin1String("    }")))
                    keys.append(QStringList());
                const QRegularExpressionMatch m = member.match(line);
                if (!m.hasMatch())
                    continue;
                keys.last().append(m.captured(1));
                if (!fields.contains(m.captured(1))) {
                    ++typos;
                    typoRow = int(keys.size()) - 1;
                }
                if (m.captured(2).isEmpty())
                    ++empties;
            }
            keys.removeLast();
            QCOMPARE(keys.size(), q.rows.size());
            QCOMPARE(typos, 1);
            QVERIFY(empties <= 1);
            // The record after the misspelt one lacks a field, counted in a circle: with two
            // records and the typo in row 1, row (1 + 1) % 2 = 0 has two keys and the other has
            // three.
            for (qsizetype r = 0; r < keys.size(); ++r)
                QCOMPARE(keys.at(r).size(), qsizetype(r == (typoRow + 1) % keys.size() ? 2 : 3));
            // The starter must not pass as it stands, while the model answer must.
            QVERIFY(!MarkupExerciseGenerator::check(q, q.starter).ok);
            QVERIFY(MarkupExerciseGenerator::check(q, q.expected).ok);
            Q_UNUSED(typoKey);
        }
        SeededRandom hard(2);
        QCOMPARE(MarkupExerciseGenerator::generate(hard, MarkupDifficulty::hard, MarkupFormat::xml).starter, QString());
    }

    // The column result holds the stable form for readable text and the error for the rest.
    // Positions in the errors count from 0.
    void jsonReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The keys come out sorted, the later 3 replaces the 1 of the first "b", 2.50 loses its
        // zero, and both escapes are resolved to A and /.
        QTest::newRow("sorted, last value of a repeated key")
            << " {\"b\": 1, \"a\": [true, null, 2.50, \"x\\u0041\\/\"], \"b\": 3} " << "{\"a\":[true,null,2.5,\"xA/\"],\"b\":3}";
        // 89.0 must not turn into 89, so a real and an integer stay different. Leading zeros are
        // dropped.
        QTest::newRow("integral real keeps .0") << "[89.0, -0.5, 007]" << "[89.0,-0.5,7]";
        // Very large and very small reals are written with an exponent, although the reader itself
        // does not take one: in the row "exponent" below, 1e5 is read as 1 with junk behind it.
        QTest::newRow("exponent forms") << "[1000000000000000000000.0, 0.0000001]" << "[1e+21,1e-7]";
        QTest::newRow("escapes written back") << "[\"a\\\"b\\\\c\\nd\\te\"]" << "[\"a\\\"b\\\\c\\nd\\te\"]";
        QTest::newRow("end") << "" << "Unexpected end";
        QTest::newRow("comma before ]") << "[1,]" << "Unexpected \"]\" at 3";
        QTest::newRow("unquoted key") << "{a:1}" << "Expected \" at 1";
        QTest::newRow("comma before }") << "{\"a\":1,}" << "Expected \" at 7";
        // The blank after the key is skipped before the colon is looked for, so the error points
        // at the 1 and not at the blank.
        QTest::newRow("no colon") << "{\"a\" 1}" << "Expected : at 5";
        QTest::newRow("no comma in object") << "{\"a\":1 \"b\":2}" << "Expected , or } at 7";
        QTest::newRow("no comma in array") << "[1 2]" << "Expected , or ] at 3";
        QTest::newRow("open string") << "\"abc" << "Unterminated string";
        QTest::newRow("backslash at the end") << "\"\\" << "Bad escape";
        QTest::newRow("backspace escape") << "\"\\b\"" << "Bad escape \\b";
        QTest::newRow("form feed escape") << "\"\\f\"" << "Bad escape \\f";
        QTest::newRow("short unicode") << "\"\\u12\"" << "Bad \\u";
        QTest::newRow("bool") << "tru" << "Expected bool at 0";
        QTest::newRow("null") << "nul" << "Expected null at 0";
        QTest::newRow("exponent") << "1e5" << "Trailing junk at 1";
        QTest::newRow("single quotes") << "['a']" << "Unexpected \"'\" at 1";
        // 512 open brackets are accepted, and the next one, at position 512, is refused.
        QTest::newRow("nesting limit") << QString(600, u'[') + QString(600, u']') << "Nesting too deep at 512";
    }
    void jsonReader()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The text is trimmed before it is parsed, so positions refer to the trimmed text.
        const MarkupNorm::Parsed parsed = MarkupNorm::parseJson(text.trimmed());
        QCOMPARE(parsed.stable ? *parsed.stable : parsed.error, result);
    }

    // Format 0 is JSON and 1 is XML, cast to the enum in checks(), so the numbers must follow its
    // order. An empty reason stands for a right answer.
    void checks_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reason");
        const QString json = MarkupExerciseGenerator::buildJson(theme(4), kCourses, true);
        QString reordered = json;
        // Swaps two members and also drops the line break between them: neither the order of keys
        // nor the layout counts.
        reordered.replace(QStringLiteral("\"code\": \"XML-01\",\n      \"titel\": \"XML Grundlagen\""),
                          QStringLiteral("\"titel\": \"XML Grundlagen\",\"code\":\"XML-01\""));
        QTest::newRow("json model") << 0 << json << "";
        QTest::newRow("json keys reordered") << 0 << reordered << "";
        QTest::newRow("json repeated key, last right")
            << 0 << QString(json).replace(QStringLiteral("\"code\": \"XML-01\""), QStringLiteral("\"code\": \"x\", \"code\": \"XML-01\""))
            << "";
        // Blanks alone are reported as "empty" and do not reach the parser, which would call them
        // a parse error.
        QTest::newRow("json blanks only") << 0 << " \n\t " << "empty";
        QTest::newRow("json trailing comma") << 0 << QString(json).replace(QStringLiteral("\"16\"\n"), QStringLiteral("\"16\",\n"))
                                             << "parse";
        // Readable JSON, but the number 16 is not the string "16".
        QTest::newRow("json number unquoted") << 0 << QString(json).replace(QStringLiteral("\"16\""), QStringLiteral("16"))
                                              << "mismatch";
        // Unlike the keys of an object, the records of the array have to stand in the given order.
        QList<QStringList> swapped{kCourses.at(1), kCourses.at(0)};
        QTest::newRow("json rows swapped") << 0 << MarkupExerciseGenerator::buildJson(theme(4), swapped, true) << "mismatch";
        // Accepted deviations in one answer: the declaration in capitals and without an encoding,
        // single quotes, blanks around the equals sign and free spacing between tags.
        QTest::newRow("xml loose layout")
            << 1
            << "<?XML version='1.0'?><angebot> <kurs code = 'XML-01'><titel>XML Grundlagen</titel>\n"
               "<dauer_stunden>16</dauer_stunden></kurs><kurs code=\"NET-04\"><titel>Netzwerke</titel>"
               "<dauer_stunden>24</dauer_stunden>\n</kurs></angebot>"
            << "";
        const QString xml = MarkupExerciseGenerator::buildXml(theme(4), kCourses, true);
        QTest::newRow("xml blank before >") << 1 << QString(xml).replace(QStringLiteral("<titel>"), QStringLiteral("<titel >"))
                                            << "mismatch";
        // Blanks between tags are layout, but a blank next to the text belongs to the value.
        QTest::newRow("xml blank inside text")
            << 1 << QString(xml).replace(QStringLiteral(">Netzwerke<"), QStringLiteral("> Netzwerke<")) << "mismatch";
        QTest::newRow("xml attribute as element")
            << 1
            << QString(xml).replace(QStringLiteral("<kurs code=\"NET-04\">"), QStringLiteral("<kurs><code>NET-04</code>"))
            << "mismatch";
        QTest::newRow("xml blanks only") << 1 << "  " << "empty";
    }
    void checks()
    {
        QFETCH(int, format);
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        const MarkupCheckResult r = MarkupExerciseGenerator::check(questionOf(MarkupFormat(format), 4, kCourses), answer);
        QCOMPARE(r.reason, reason);
        // The verdict and the reason must agree: ok goes with an empty reason and with no other.
        QCOMPARE(r.ok, reason.isEmpty());
    }

    void xmlNormaliser()
    {
        // Outer blanks and those between tags go, the attribute becomes x="v" and <b /> becomes
        // <b/>. The blank before the closing bracket of <a stays, and the blanks around and inside
        // "t  u" shrink to one each.
        QCOMPARE(MarkupNorm::xml(QStringLiteral("  <a x = 'v' >\n  <b />\n  t  u\n</a> ")), QStringLiteral("<a x=\"v\" ><b/> t u </a>"));
        // The short and the long form of an empty element stay different, so an answer cannot swap
        // one for the other.
        QVERIFY(MarkupNorm::xml(QStringLiteral("<b/>")) != MarkupNorm::xml(QStringLiteral("<b></b>")));
        // A non-breaking space counts as a blank and becomes an ordinary one.
        QCOMPARE(MarkupNorm::xml(QStringLiteral("<a>\u00A0x</a>")), QStringLiteral("<a> x</a>"));
        // Text that cannot be parsed is not rejected here: its blanks are merely collapsed.
        QCOMPARE(MarkupNorm::json(QStringLiteral("{ bad \n json }")), QStringLiteral("{ bad json }"));
        // For five themes in both formats, the writer's own output must pass check() with the full
        // sample rows, including the value that needs escaping.
        for (int t = 0; t < 5; ++t) {
            for (int f = 0; f < 2; ++f) {
                const MarkupQuestion q = questionOf(MarkupFormat(f), t, theme(t).sampleRows);
                QVERIFY(MarkupExerciseGenerator::check(q, q.expected).ok);
            }
        }
    }
};

VELTARO_TEST_MAIN(TestMarkup)
#include "tst_markup.moc"
