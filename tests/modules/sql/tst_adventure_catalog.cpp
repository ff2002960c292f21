/*
 * Checks the quest catalog, the translated overlays laid over its German texts, and the chapter
 * texts. The catalog itself is fixed data, while the overlays live in process-wide state that is
 * filled either by hand through setOverlays or from files by ensureLoaded, which reads the
 * directory given to QuizAssets beforehand. localize then merges a German quest with the overlay
 * of one language. Because that state outlives a single test, cleanup puts it back after each one.
 */
#include "support/test_main.h"

#include "services/adventure_i18n.h"
#include "services/quiz_assets.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <nlohmann/json.hpp>

class TestAdventureCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and after each data row, so the "es" row loads
    // its overlays afresh instead of finding those of the "en" row.
    void cleanup()
    {
        AdventureI18n::resetForTests();
        QuizAssets::setAssetDir(QString());
    }

    void catalogShape()
    {
        // The id, chapter and order of a quest all follow from its position. Index 16, for
        // example, must be adv_17, chapter 16 / 8 = 2 and order 16 % 8 + 1 = 1. Inserting a quest
        // in the middle would shift every id after it, and completions are stored by id.
        const QList<AdventureQuest> &quests = AdventureCatalog::all();
        QCOMPARE(quests.size(), 32);
        for (qsizetype i = 0; i < quests.size(); ++i) {
            const AdventureQuest &quest = quests.at(i);
            QCOMPARE(quest.id, QStringLiteral("adv_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            // The cast ties the numeric values of the chapter enumerators to catalog order, so
            // reordering the enum breaks this check.
            QCOMPARE(int(quest.chapter), int(i / 8));
            QCOMPARE(quest.order, int(i % 8) + 1);
            QVERIFY2(!quest.title.isEmpty() && !quest.story.isEmpty() && !quest.hint.isEmpty(), qPrintable(quest.id));
            // Rows are compared in order exactly where the reference sorts.
            QCOMPARE(quest.orderMatters, quest.solutionSql.contains(QLatin1String("ORDER BY")));
        }
        QStringList grove;
        for (const AdventureQuest &quest : AdventureCatalog::questsFor(AdventureChapter::eisenhain))
            grove << quest.id;
        QCOMPARE(grove, QStringList({"adv_17", "adv_18", "adv_19", "adv_20", "adv_21", "adv_22", "adv_23", "adv_24"}));
        QCOMPARE(adventureChapterText(AdventureChapter::thorsTempel), QStringLiteral("AdventureChapter.thorsTempel"));
    }

    void overlaysFallBackToGerman()
    {
        // The input mixes usable elements with an empty title, a number as teaser, a bare string
        // and an object without an id. Parsing has to skip what it cannot use and keep the rest,
        // not reject the whole list.
        AdventureI18n::setOverlays("en", AdventureI18n::parseOverlays(R"([
            {"id": "adv_01", "title": "Who am I?", "story": "Find yourself."},
            {"id": "adv_02", "title": "", "story": "ignored because the title is empty", "hint": "ignored"},
            {"id": "adv_03", "title": "Map", "hint": "All rows."},
            {"id": "adv_03", "title": "Map of Vizirir", "teaser": 7},
            "not an object", {"title": "no id"}
        ])"));
        // The overlay for adv_01 has no hint, so the fallback works field by field: title and
        // story are English, the hint stays German. The solution SQL is not touched by an overlay.
        const AdventureQuest first = AdventureI18n::localize(*AdventureCatalog::find("adv_01"), "en");
        QCOMPARE(first.title, QStringLiteral("Who am I?"));
        QCOMPARE(first.story, QStringLiteral("Find yourself."));
        QCOMPARE(first.hint, AdventureCatalog::find("adv_01")->hint);
        QCOMPARE(first.solutionSql, AdventureCatalog::find("adv_01")->solutionSql);
        // An empty title discards the whole element, so the story and hint that come with it are
        // not used either.
        const AdventureQuest second = AdventureI18n::localize(*AdventureCatalog::find("adv_02"), "en");
        QCOMPARE(second.story, AdventureCatalog::find("adv_02")->story);
        // A later element replaces an earlier one; values that are not texts keep their text form.
        const AdventureQuest third = AdventureI18n::localize(*AdventureCatalog::find("adv_03"), "en");
        QCOMPARE(third.title, QStringLiteral("Map of Vizirir"));
        QCOMPARE(third.teaser, QStringLiteral("7"));
        // Replacing is not merging: the first adv_03 element had the hint "All rows.", but the
        // second has none, so the hint is German again.
        QCOMPARE(third.hint, AdventureCatalog::find("adv_03")->hint);
        // No overlay for the quest, or none for the language: German.
        QCOMPARE(AdventureI18n::localize(*AdventureCatalog::find("adv_05"), "en").title, QStringLiteral("Schatten im Gischt"));
        QCOMPARE(AdventureI18n::localize(*AdventureCatalog::find("adv_01"), "es").title, QStringLiteral("Wer bin ich?"));
        QCOMPARE(AdventureI18n::localize(*AdventureCatalog::find("adv_01"), "de").title, QStringLiteral("Wer bin ich?"));
    }

    void brokenFileLeavesGermanForTheRun()
    {
        QTemporaryDir dir;
        QFile bad(dir.filePath("adventure_en.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // This is well-formed JSON, but an object where the overlay list must be an array. The
        // file for "es" does not exist in this directory at all, and both cases must end in German
        // texts without an error.
        bad.write("{\"id\": \"adv_01\"}");
        // Closing flushes the text to disk before ensureLoaded reads the file.
        bad.close();
        QuizAssets::setAssetDir(dir.path());
        AdventureI18n::ensureLoaded();
        QCOMPARE(AdventureI18n::localize(*AdventureCatalog::find("adv_01"), "en").title, QStringLiteral("Wer bin ich?"));
        QCOMPARE(AdventureI18n::localize(*AdventureCatalog::find("adv_01"), "es").title, QStringLiteral("Wer bin ich?"));
    }

    // The delivered files: every quest translated, and told in the English world's words, since
    // English and Spanish players query that world.
    void deliveredOverlaysUseTheEnglishWorld_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("es") << "es";
    }
    void deliveredOverlaysUseTheEnglishWorld()
    {
        QFETCH(QString, language);
        // The directory must be set before ensureLoaded, and the environment variable must point
        // at the source tree. If it is unset, the path becomes "/assets" and the title comparison
        // below fails.
        QuizAssets::setAssetDir(qEnvironmentVariable("VELTARO_SOURCE_DIR") + "/assets");
        AdventureI18n::ensureLoaded();
        // The lookarounds replace \b so that letters with accents and the underscore count as
        // parts of a word: "ort" is found on its own but not in "short". Matching is
        // case-sensitive. Some entries are English words too, so a translated text cannot use
        // "held" or "art" even in their English sense.
        static const QRegularExpression germanWords(
            QStringLiteral("(?<![\\p{L}_])(held|gegenstand|wesen|ort|ort_id|gefahr|wert|titel|zeichen|bedeutung|"
                           "beschreibung|leben|art|Nebelstrand|Fjordwacht|Eisenhain|Thors Tempel|Geist|Untoter)(?![\\p{L}_])"),
            QRegularExpression::UseUnicodePropertiesOption);
        for (const AdventureQuest &german : AdventureCatalog::all()) {
            const AdventureQuest quest = AdventureI18n::localize(german, language);
            // A translation counts as present only if it differs from the German, because a
            // missing one falls back to exactly that text. A title that reads the same in both
            // languages would therefore fail.
            QVERIFY2(quest.title != german.title, qPrintable(german.id));
            QVERIFY2(quest.story != german.story && quest.hint != german.hint,
                     qPrintable(german.id));
            // The teaser is searched for German words but, unlike the other three texts, not
            // required to differ.
            for (const QString &text : {quest.title, quest.teaser, quest.story, quest.hint}) {
                const auto match = germanWords.match(text);
                QVERIFY2(!match.hasMatch(), qPrintable(german.id + ": " + match.captured()));
            }
        }
    }

    void chapterTexts()
    {
        QCOMPARE(AdventureChapterL10n::localizedTitle(AdventureChapter::thorsTempel, "en"),
                 QStringLiteral("Northern lights over Thor\u2019s Temple"));
        // A language without chapter texts, here "fr", gets the German ones.
        QCOMPARE(AdventureChapterL10n::localizedBlurb(AdventureChapter::ankunft, "fr"),
                 QStringLiteral("Du erwachst im Nebel. Wer bist du – und was lauert hier?"));
        // Indexes outside the eight quests of a chapter, such as 9 and -1, must still give a
        // landmark text and not read past the list.
        QCOMPARE(AdventureChapterL10n::localizedLandmark(AdventureChapter::ankunft, "es", 9), QStringLiteral("Fuego de alerta"));
        QCOMPARE(AdventureChapterL10n::localizedLandmark(AdventureChapter::ankunft, "en", -1), QStringLiteral("Driftwood"));
        QCOMPARE(AdventureChapterL10n::localizedLandmark(AdventureChapter::thorsTempel, "en", 6), QStringLiteral("Smith\u2019s word"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code is not linked in.
VELTARO_TEST_MAIN(TestAdventureCatalog)
#include "tst_adventure_catalog.moc"
