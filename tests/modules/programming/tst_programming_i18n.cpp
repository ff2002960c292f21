/*
 * Checks how a German programming task is turned into another language. Overlays are parsed from
 * JSON, registered per language with setOverlays and applied by localize, which returns a
 * translated task that the tests compare with the German one. The parsing test covers malformed
 * entries, and the others cover the fallback to German, overlays with little more than a title,
 * and overlays that bring whole parts. The overlays are state shared between calls, so they are
 * reset before each test.
 */
#include "support/test_main.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/services/programming_i18n.h"
#include "services/quiz_assets.h"

#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// Small task whose texts are chosen for the assertions below, which address the unit tests by
// position: 0 has a weekday in label and expected text, 1 a number, 2 a weekday inside a longer
// text, 3 and 4 lie past the overlay's list. Reordering them breaks those assertions.
ProgrammingTask sampleTask()
{
    ProgrammingTask t;
    t.id = QStringLiteral("ae_medium_sample");
    t.title = QStringLiteral("Wochentag");
    t.description = QStringLiteral("Berechne den Wochentag.");
    t.methodsIntro = QStringLiteral("Du implementierst selbst die folgende Methode.");
    t.methods = {{QStringLiteral("wochentag(tag : Integer) : String"), QStringLiteral("Gibt den Tag zurück.")}};
    t.exampleOutput = QStringLiteral("Eingabe: 1.1.1900\nAusgabe: Montag");
    t.unitTests = {{QStringLiteral("01.01.1900 → Montag"), QVariantList{1, 1, 1900}, QStringLiteral("Montag")},
                   {QStringLiteral("zahl(1)"), 1, 7},
                   {QStringLiteral("text"), 2, QStringLiteral("Montag früh")},
                   {QStringLiteral("vier"), 4, true},
                   {QStringLiteral("fünf"), 5, false}};
    t.starters.insert(CodeLanguage::java, {QStringLiteral("// Hier dein Code\nreturn \"\";"), QStringLiteral("wochentag")});
    t.pseudocodeSolution = {QStringLiteral("a")};
    t.pseudocodeBlocks = {{QStringLiteral("a"), QStringLiteral("START wochentag")}};
    return t;
}

// Yields a default-constructed overlay if the JSON has no entry for the sample id, so a mistyped
// id shows up as a missing translation and not as an error.
ProgrammingI18n::Overlay parsedOne(const QByteArray &json)
{
    return ProgrammingI18n::parseOverlays(json).value(QStringLiteral("ae_medium_sample"));
}

} // namespace

class TestProgrammingI18n : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so overlays set by one test do not reach the
    // next.
    void init() { ProgrammingI18n::resetForTests(); }

    void readsTheFileFormat()
    {
        const auto overlays = ProgrammingI18n::parseOverlays(R"([
            {"id": "", "title": "skipped"}, {"title": "no id"}, 5,
            {"id": "ae_medium_sample", "title": "first"},
            {"id": "ae_medium_sample", "title": 7, "methods": [{"signature": "s"}, 3],
             "replacements": [["a", "b"], ["", "x"], ["only"], 4, ["n", null, "extra"]],
             "pseudocodeBlocks": {"a": "A", "b": null, "c": 2},
             "unitTests": [{"label": "L1", "expected": "E1"}, "skip", {"expected": 3}, {}]}
        ])");
        // Entries with an empty or missing id and the bare 5 are dropped. The two entries for the
        // sample id collapse into one, and the later one wins.
        QCOMPARE(overlays.size(), 1);
        const auto o = overlays.value(QStringLiteral("ae_medium_sample"));
        // A number where text belongs is taken over as its digits.
        QCOMPARE(o.title, QStringLiteral("7"));
        QVERIFY(!o.methodsIntro);
        QCOMPARE(o.methods.size(), 1);
        // The object without a description is kept with an empty one, while the bare 3 in the same
        // list is dropped.
        QCOMPARE(o.methods.first().description, QString());
        // A pair needs a non-empty search text and a second element; extra elements are ignored.
        // ["", "x"], ["only"] and 4 are dropped, and null as the replacement becomes an empty
        // text, which deletes the match.
        QCOMPARE(o.replacements, (QList<QPair<QString, QString>>{{"a", "b"}, {"n", ""}}));
        // Here null turns into the word "null", unlike in the replacements, where it becomes
        // empty.
        QCOMPARE(o.pseudocodeBlocks.value(QStringLiteral("b")), QStringLiteral("null"));
        QCOMPARE(o.pseudocodeBlocks.value(QStringLiteral("c")), QStringLiteral("2"));
        // Labels and expected texts are parallel lists with one entry per object, so {} keeps its
        // place and later tests stay aligned. The string "skip" is no object and takes no place.
        QCOMPARE(o.testLabels, (QStringList{"L1", "", ""}));
        // nullopt marks a test without its own expected text, which is different from an empty
        // one.
        QCOMPARE(o.testExpected, (QList<std::optional<QString>>{QStringLiteral("E1"), QStringLiteral("3"), std::nullopt}));
        // The top level must be an array; an object is refused just like broken JSON, and the
        // caller has to catch the exception.
        QVERIFY_THROWS_EXCEPTION(std::exception, ProgrammingI18n::parseOverlays("{}"));
        QVERIFY_THROWS_EXCEPTION(std::exception, ProgrammingI18n::parseOverlays("[nope"));
    }

    void germanWhereNoOverlayApplies()
    {
        const ProgrammingTask t = sampleTask();
        // An empty title switches the overlay off, even though its description is filled. In the
        // loop "fr" has no overlay at all, and "de" is the language of the task itself.
        ProgrammingI18n::setOverlays(QStringLiteral("en"), {{t.id, parsedOne(R"([{"id": "ae_medium_sample", "title": "",
            "description": "All but the title"}])")}});
        for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("de")})
            QCOMPARE(ProgrammingI18n::localize(t, language).description, t.description);
        // A language whose file failed to load holds no overlays.
        QTemporaryDir empty;
        QuizAssets::setAssetDir(empty.path());
        // Resets after the directory has changed, so that ensureLoaded starts afresh and meets a
        // directory without files.
        ProgrammingI18n::resetForTests();
        ProgrammingI18n::ensureLoaded();
        const ProgrammingTask &real = ProgrammingCatalog::tasks().first();
        QCOMPARE(ProgrammingI18n::localize(real, QStringLiteral("en")).title, real.title);
    }

    void titleOnlyOverlayTranslatesWhatReplacementsReach()
    {
        const ProgrammingTask t = sampleTask();
        // Without a description of its own the overlay relies on the search and replace pairs for
        // the remaining texts. Its unitTests cover the first three of five tests, and the first of
        // them is empty.
        ProgrammingI18n::setOverlays(QStringLiteral("en"), {{t.id, parsedOne(R"([{"id": "ae_medium_sample",
            "title": "Weekday", "replacements": [["Hier dein Code", "Your code here"], ["Gibt", "Gives"],
            ["implementierst", "implement"], ["Eingabe", "Input"], ["START", "BEGIN"]],
            "unitTests": [{}, {"expected": "7"}, {"label": "third"}]}])")}});
        const ProgrammingTask en = ProgrammingI18n::localize(t, QStringLiteral("en"));
        QCOMPARE(en.title, QStringLiteral("Weekday"));
        QCOMPARE(en.description, t.description);
        // Pairs replace plain substrings, so words that no pair names stay German in the middle of
        // the sentence.
        QCOMPARE(en.methodsIntro, std::optional<QString>(QStringLiteral("Du implement selbst die folgende Methode.")));
        QCOMPARE(en.methods.first().description, QStringLiteral("Gives den Tag zurück."));
        // "Montag" remains: the weekday translation applies to the unit tests, not to the example
        // output.
        QCOMPARE(en.exampleOutput, QStringLiteral("Input: 1.1.1900\nAusgabe: Montag"));
        QCOMPARE(en.starters.value(CodeLanguage::java).code, QStringLiteral("// Your code here\nreturn \"\";"));
        QCOMPARE(en.pseudocodeBlocks.value(QStringLiteral("a")), QStringLiteral("BEGIN wochentag"));
        // The solution lists block ids and not texts. They must stay the same in each language, or
        // they would no longer match the keys of pseudocodeBlocks.
        QCOMPARE(en.pseudocodeSolution, t.pseudocodeSolution);
        // Weekday names: in labels anywhere, in expected texts only as the whole value.
        QCOMPARE(en.unitTests.at(0).label, QStringLiteral("01.01.1900 → Monday"));
        // The overlay entry for this test is {}, so the German value is kept and its weekday
        // translated.
        QCOMPARE(en.unitTests.at(0).expected.toString(), QStringLiteral("Monday"));
        QCOMPARE(en.unitTests.at(2).label, QStringLiteral("third"));
        QCOMPARE(en.unitTests.at(2).expected.toString(), QStringLiteral("Montag früh"));
        // An overlay expected text replaces a number with its digits as text.
        QCOMPARE(en.unitTests.at(1).expected.typeId(), QMetaType::QString);
        // Inputs are left alone, as the checker computes with them.
        QCOMPARE(en.unitTests.at(1).input, t.unitTests.at(1).input);
        // Tests beyond the overlay's list come from German.
        QCOMPARE(en.unitTests.at(4).label, QStringLiteral("fünf"));
        // The bool stays a bool; turning it into text would change how it is compared.
        QCOMPARE(en.unitTests.at(4).expected, QVariant(false));

        ProgrammingI18n::setOverlays(QStringLiteral("es"), {{t.id, parsedOne(R"([{"id": "ae_medium_sample", "title": "Día"}])")}});
        // No replacement pair is given, so "Lunes" comes from weekday names known for the language
        // itself.
        QCOMPARE(ProgrammingI18n::localize(t, QStringLiteral("es")).unitTests.at(0).label, QStringLiteral("01.01.1900 → Lunes"));
    }

    void fullOverlayReplacesWholeParts()
    {
        const ProgrammingTask t = sampleTask();
        // Has a description and its own text for the other parts, so no replacement pairs are
        // needed.
        ProgrammingI18n::setOverlays(QStringLiteral("es"), {{t.id, parsedOne(R"([{"id": "ae_medium_sample",
            "title": "Día", "description": "Calcula el día.", "methodsIntro": "Implementas el método.",
            "methods": [{"signature": "wochentag(tag : Integer) : String", "description": "Devuelve el día."}],
            "exampleOutput": "Entrada: 1.1.1900\nSalida: Lunes", "pseudocodeBlocks": {"z": "otra"}}])")}});
        const ProgrammingTask es = ProgrammingI18n::localize(t, QStringLiteral("es"));
        QCOMPARE(es.description, QStringLiteral("Calcula el día."));
        QCOMPARE(*es.methodsIntro, QStringLiteral("Implementas el método."));
        QCOMPARE(es.methods.first().description, QStringLiteral("Devuelve el día."));
        QCOMPARE(es.exampleOutput, QStringLiteral("Entrada: 1.1.1900\nSalida: Lunes"));
        // The overlay's blocks replace the whole map, even when they cover fewer blocks.
        QCOMPARE(es.pseudocodeBlocks, (QHash<QString, QString>{{"z", "otra"}}));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgrammingI18n)
#include "tst_programming_i18n.moc"
