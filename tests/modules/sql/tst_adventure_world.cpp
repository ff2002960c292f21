/*
 * Checks the life of the adventure's world files and of the progress kept beside them. The world
 * is one SQLite file per schema language, created, seeded and patched by open, which keeps a
 * single connection. Gold, lives, completed quests and chapter flags are stored in Preferences and
 * so are shared by the languages; purse changes are also copied into the hero's row of the open
 * world. Every test gets new folders, hence empty preferences and no world file, and a reaction
 * that notes which courses are reported as completed.
 */
#include "support/test_main.h"

#include "services/adventure_database.h"
#include "services/adventure_runner.h"
#include "services/adventure_world.h"
#include "services/preferences.h"
#include "services/progress_events.h"
#include "support/test_support.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

const VizirirUiMessages &de()
{
    static const VizirirUiMessages messages = VizirirUiMessages::forLanguage(QStringLiteral("de"));
    return messages;
}

// Gives the first row with its cells joined by "|", or an empty string if there is none. A NULL
// cell shows as "NULL".
QString cellOf(GuardedSqlite &db, const QString &sql)
{
    const auto table = db.run(sql, {}).table;
    return table.rows.isEmpty() ? QString() : table.rows.first().join(QLatin1Char('|'));
}

// Writes the stored values directly and past VizirirWorld, so the hero's row in the world keeps
// its old numbers until a purse action runs.
void setPurse(qint64 gold, qint64 lives)
{
    Preferences::instance().setInt(QStringLiteral("vizirir_gold_v1"), gold);
    Preferences::instance().setInt(QStringLiteral("vizirir_leben_v1"), lives);
}

// Waits for the coroutine in a nested event loop, so a test can use it like a plain call. The
// result is true only if the quest was not recorded before.
bool complete(const QString &id)
{
    return QCoro::waitFor(VizirirWorld::markQuestCompleted(id));
}

void completeChapter(AdventureChapter chapter)
{
    for (const AdventureQuest &quest : AdventureCatalog::questsFor(chapter))
        complete(quest.id);
}

} // namespace

class TestAdventureWorld : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    // Filled by the reaction installed in init, one entry for each report.
    QStringList m_reported;

private Q_SLOTS:
    void init()
    {
        // Closing comes first, so that the next open cannot return the connection to a file in the
        // old folders.
        VizirirWorld::closeForTests();
        m_folders = std::make_unique<TempAppFolders>();
        m_reported.clear();
        ProgressEvents::Reactions reactions;
        reactions.courseCompleted = [this](QString course) -> QCoro::Task<void> {
            m_reported << course;
            co_return;
        };
        ProgressEvents::install(std::move(reactions));
    }
    void cleanup()
    {
        VizirirWorld::closeForTests();
        // The reaction holds a pointer to this object, so an empty set takes its place once the
        // test is over.
        ProgressEvents::install({});
        m_folders.reset();
    }

    void worldFilePerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("placeQuery");
        QTest::addColumn<QString>("place");
        QTest::newRow("de") << "de" << "vizirir_save.sqlite" << "SELECT name FROM ort WHERE id = 4" << "Thors Tempel";
        QTest::newRow("en") << "en" << "vizirir_save_en.sqlite" << "SELECT name FROM place WHERE id = 4" << "Thor Temple";
        QTest::newRow("es uses the English world") << "es" << "vizirir_save_en.sqlite"
                                                   << "SELECT kind FROM creature WHERE id = 5" << "Undead";
    }
    void worldFilePerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, placeQuery);
        QFETCH(QString, place);
        // The slash makes the whole file name count, not just its ending.
        QVERIFY(VizirirWorld::dbPath(language).endsWith(QLatin1Char('/') + file));
        // Opening creates the file: its path is known before, its existence is only checked after.
        GuardedSqlite &db = VizirirWorld::open(language);
        QVERIFY(QFile::exists(VizirirWorld::dbPath(language)));
        QCOMPARE(cellOf(db, placeQuery), place);
        const QStringList tables = NordlandDatabase::tableNamesFor(language);
        QStringList counts;
        for (const QString &table : tables)
            counts << cellOf(db, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // Four heroes, four places, 14 items, 11 creatures and 6 runes, the same in both
        // languages.
        QCOMPARE(counts, QStringList({"4", "4", "14", "11", "6"}));
    }

    void openingTheSameLanguageAgainKeepsTheFile()
    {
        // The counter runs through the whole process, so only the difference from its value here
        // means anything.
        const int opened = VizirirWorld::fileOpenCount();
        VizirirWorld::open("de");
        VizirirWorld::open("de");
        QCOMPARE(VizirirWorld::fileOpenCount() - opened, 1);
        // The open world is remembered by language code, so "es" after "en" reopens the file.
        VizirirWorld::open("en");
        // The file is the same as for "en", yet the language code differs, so this counts as the
        // third opening.
        VizirirWorld::open("es");
        QCOMPARE(VizirirWorld::fileOpenCount() - opened, 3);
        QCOMPARE(VizirirWorld::openLanguage(), QStringLiteral("es"));
    }

    void patchAddsMissingSeedRowsOnce()
    {
        {
            // The inner scope ends together with the connection, so the reference cannot be used
            // after closeForTests has made it invalid.
            GuardedSqlite &db = VizirirWorld::open("de");
            // Brings the file into the state of an older save: the last hero, items, creatures and
            // runes are missing, and one remaining item has been changed.
            db.execTrusted("DELETE FROM held WHERE id = 4; DELETE FROM gegenstand WHERE id >= 9;"
                           "DELETE FROM wesen WHERE id >= 7; DELETE FROM rune WHERE id >= 5;"
                           "UPDATE gegenstand SET wert = 999 WHERE id = 1");
            VizirirWorld::closeForTests();
        }
        // Reopening runs the patch, which must bring back the missing rows and leave the rest
        // alone.
        GuardedSqlite &db = VizirirWorld::open("de");
        const QString rows = "SELECT (SELECT COUNT(*) FROM held), (SELECT COUNT(*) FROM gegenstand),"
                             " (SELECT COUNT(*) FROM wesen), (SELECT COUNT(*) FROM rune)";
        QCOMPARE(cellOf(db, rows), QStringLiteral("4|14|11|6"));
        QCOMPARE(cellOf(db, "SELECT name, titel, ort_id, leben FROM held WHERE id = 4"),
                 QStringLiteral("Torsten|Tempelschmied|4|14"));
        // A rune without a place keeps NULL in ort_id; the patch must not put a number there.
        QCOMPARE(cellOf(db, "SELECT zeichen, bedeutung, ort_id FROM rune WHERE id = 6"), QStringLiteral("Kenaz|Fackel|NULL"));
        // Rows that exist are never overwritten, and a second patch changes nothing.
        db.execTrusted("UPDATE wesen SET gefahr = 42 WHERE id = 9");
        // The reference db is no longer valid from here on, which is why the new connection gets
        // its own name.
        VizirirWorld::closeForTests();
        GuardedSqlite &again = VizirirWorld::open("de");
        QCOMPARE(cellOf(again, rows), QStringLiteral("4|14|11|6"));
        // The 999 was set before the first patch and has now survived two of them.
        QCOMPARE(cellOf(again, "SELECT wert FROM gegenstand WHERE id = 1"), QStringLiteral("999"));
        // Row 9 was itself added by the patch. Once it exists, it is treated like any other row
        // and keeps its changed value.
        QCOMPARE(cellOf(again, "SELECT gefahr FROM wesen WHERE id = 9"), QStringLiteral("42"));
    }

    void patchStatementsHaveTheSeedShape()
    {
        const QStringList statements = NordlandDatabase::splitStatements(NordlandDatabase::patchSqlFor("de"));
        QCOMPARE(statements.size(), 4);
        // The expected text has no closing semicolon, so the splitter must drop it. The column
        // names are part of the check, because the patch has to fit the tables of the seed.
        QCOMPARE(statements.first(), QStringLiteral("INSERT OR IGNORE INTO held (id, name, titel, ort_id, leben) VALUES\n"
                                                    "  (4, 'Torsten', 'Tempelschmied', 4, 14)"));
        QVERIFY(NordlandDatabase::patchSqlFor("en").startsWith("INSERT OR IGNORE INTO hero (id, name, title, place_id, health)"));
    }

    void missingCoreTableIsRecreatedOnlyInAnEmptyFile()
    {
        // Without the hero table open takes the file for unseeded and runs the seed, which then
        // fails on the tables that are still there. It must report that error and not overwrite a
        // world that holds data.
        VizirirWorld::open("de").execTrusted("DROP TABLE held");
        VizirirWorld::closeForTests();
        try {
            VizirirWorld::open("de");
            QFAIL("the other tables still exist");
        } catch (const SqlRunException &error) {
            QVERIFY2(error.message().contains("already exists"), qPrintable(error.message()));
        }
        // A file with no table at all is seeded in place.
        QFile::remove(VizirirWorld::dbPath("en"));
        // Creates a file of zero bytes, which SQLite accepts as a database without tables, so the
        // seed can run in it.
        QFile empty(VizirirWorld::dbPath("en"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QCOMPARE(cellOf(VizirirWorld::open("en"), "SELECT COUNT(*) FROM item"), QStringLiteral("14"));
    }

    void firstReadWritesTheDefaultPurse()
    {
        // The key must be missing first, to show that reading the hero is what writes the defaults
        // of 30 gold and 8 lives.
        QVERIFY(!Preferences::instance().contains("vizirir_gold_v1"));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{30, 8}));
        QCOMPARE(Preferences::instance().getInt("vizirir_gold_v1"), std::optional<qint64>(30));
        QCOMPARE(Preferences::instance().getInt("vizirir_leben_v1"), std::optional<qint64>(8));
    }

    void purseRules_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("gold");
        QTest::addColumn<int>("lives");
        QTest::addColumn<qint64>("goldAfter");
        QTest::addColumn<int>("livesAfter");
        QTest::addColumn<QString>("refusal");
        const QString gold21 = de().notEnoughGold(2, 1, "Hilfe.");
        QTest::newRow("spend") << "spend2" << qint64(5) << 4 << qint64(3) << 4 << "";
        QTest::newRow("spend the last gold") << "spend2" << qint64(2) << 4 << qint64(0) << 4 << "";
        // The refusal names need and purse, so the expected text is built from the same numbers: 2
        // needed, 1 there.
        QTest::newRow("spend more than there is") << "spend2" << qint64(1) << 4 << qint64(1) << 4 << gold21;
        // A first success brings 6 gold and one life, 10 to 16 and 5 to 6, but never more than 8
        // lives. A repeated one brings 1 gold and no life.
        QTest::newRow("first success") << "first" << qint64(10) << 5 << qint64(16) << 6 << "";
        QTest::newRow("first success at full lives") << "first" << qint64(10) << 8 << qint64(16) << 8 << "";
        QTest::newRow("repeated success") << "again" << qint64(10) << 5 << qint64(11) << 5 << "";
        QTest::newRow("fail") << "fail" << qint64(10) << 5 << qint64(10) << 4 << "";
        // Lives stop at 0 and do not turn negative; a failure costs no gold.
        QTest::newRow("fail at 0 lives") << "fail" << qint64(0) << 0 << qint64(0) << 0 << "";
        // Rest costs 3 gold and gives two lives up to the limit: 7 becomes 8, while 1 becomes 3.
        QTest::newRow("rest") << "rest" << qint64(3) << 7 << qint64(0) << 8 << "";
        QTest::newRow("rest from 1 life") << "rest" << qint64(9) << 1 << qint64(6) << 3 << "";
        QTest::newRow("rest at full strength") << "rest" << qint64(50) << 8 << qint64(50) << 8 << de().fullStrength;
        // Both reasons to refuse apply here, and full strength must win, so that nobody is told to
        // find gold for a rest they don't need.
        QTest::newRow("full strength comes before the cost") << "rest" << qint64(0) << 8 << qint64(0) << 8 << de().fullStrength;
        QTest::newRow("rest without gold") << "rest" << qint64(2) << 3 << qint64(2) << 3 << de().restCost;
    }
    void purseRules()
    {
        QFETCH(QString, action);
        QFETCH(qint64, gold);
        QFETCH(int, lives);
        QFETCH(qint64, goldAfter);
        QFETCH(int, livesAfter);
        QFETCH(QString, refusal);
        // The world must be open before the action, since the hero's row read below is changed in
        // the open file.
        GuardedSqlite &db = VizirirWorld::open("de");
        setPurse(gold, lives);
        QString refused;
        try {
            VizirirHero next;
            if (action == "spend2")
                next = VizirirWorld::spendGold(2, de(), "Hilfe.");
            else if (action == "first")
                next = VizirirWorld::applyQuestSuccess(true);
            else if (action == "again")
                next = VizirirWorld::applyQuestSuccess(false);
            else if (action == "fail")
                next = VizirirWorld::applyQuestFail();
            else
                next = VizirirWorld::restAtCamp(de());
            QCOMPARE(next, (VizirirHero{goldAfter, livesAfter}));
            // Every purse change is mirrored into hero 1's row.
            QCOMPARE(cellOf(db, "SELECT leben FROM held WHERE id = 1"), QString::number(livesAfter));
        } catch (const VizirirPlayException &error) {
            refused = error.message();
        }
        // Stays empty if nothing was thrown, so a row that expects a refusal also fails when the
        // action goes through.
        QCOMPARE(refused, refusal);
        // Read again from the store and also after a refusal, which must leave the purse as it
        // was.
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{goldAfter, livesAfter}));
    }

    void notEnoughGoldNamesNeedAndPurse()
    {
        QCOMPARE(de().notEnoughGold(2, 1, "Hilfe von den Göttern kostet 2 Gold."),
                 QStringLiteral("Nicht genug Gold (2 nötig, du hast 1). Hilfe von den Göttern kostet 2 Gold."));
    }

    void statusReadsHeroOneFromTheWorld()
    {
        // status does not open a world by itself: without an open one it has nothing to give.
        QVERIFY(!VizirirWorld::status());
        VizirirWorld::open("en");
        setPurse(12, 3);
        const auto status = VizirirWorld::status();
        QVERIFY(status);
        // Name, title and place come from the world's tables, while gold and lives come from the
        // stored purse. That is why the 12 and 3 set above appear although the hero's row was not
        // changed.
        QCOMPARE(QStringList({status->name, status->title, status->place}),
                 QStringList({"Eirik", "Rune Reader", "Mistshore"}));
        QCOMPARE(status->gold, 12);
        QCOMPARE(status->lives, 3);
        QCOMPARE(status->maxLives, 8);
        // A broken world gives no status instead of an error.
        VizirirWorld::open("en").execTrusted("DROP TABLE hero");
        QVERIFY(!VizirirWorld::status());
    }

    void chapterEntryRefillsOnce()
    {
        VizirirWorld::open("de");
        setPurse(4, 2);
        // The first entry fills the purse and sets the chapter's flag. The second entry finds the
        // flag and leaves 4 gold and 2 lives, otherwise leaving and entering again would be a free
        // refill.
        VizirirWorld::ensureFreshChapterPurse(AdventureChapter::fjordwacht);
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{30, 8}));
        setPurse(4, 2);
        VizirirWorld::ensureFreshChapterPurse(AdventureChapter::fjordwacht);
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{4, 2}));
        // A chapter with a completed quest is left alone, though its flag is unset.
        complete("adv_17");
        VizirirWorld::ensureFreshChapterPurse(AdventureChapter::eisenhain);
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{4, 2}));
        // After a chapter reset the entry refill is due again.
        VizirirWorld::resetChapter(AdventureChapter::fjordwacht);
        // Resetting a chapter fills the purse itself, so it is lowered again here; without this
        // step the entry refill could not be told apart from it.
        setPurse(4, 2);
        VizirirWorld::ensureFreshChapterPurse(AdventureChapter::fjordwacht);
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{30, 8}));
    }

    void chapterCompletionRefillsOnce()
    {
        VizirirWorld::open("de");
        const QList<AdventureQuest> quests = AdventureCatalog::questsFor(AdventureChapter::ankunft);
        for (qsizetype i = 0; i + 1 < quests.size(); ++i)
            complete(quests.at(i).id);
        setPurse(1, 1);
        // Seven of eight quests are done, so nothing is filled and no flag may be set, or the real
        // completion below would go without its refill.
        QVERIFY(!VizirirWorld::refillIfChapterCompleted(AdventureChapter::ankunft));
        complete(quests.last().id);
        QVERIFY(VizirirWorld::refillIfChapterCompleted(AdventureChapter::ankunft));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{30, 8}));
        setPurse(1, 1);
        // The chapter is still complete, but its flag is set now, so the refill is not given
        // twice.
        QVERIFY(!VizirirWorld::refillIfChapterCompleted(AdventureChapter::ankunft));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{1, 1}));
    }

    void resetChapterForgetsOnlyThatChapter()
    {
        VizirirWorld::open("de");
        completeChapter(AdventureChapter::ankunft);
        // One quest of the next chapter, to show that the reset removes only the ids of its own
        // chapter.
        complete("adv_09");
        // Called for its side effect: it sets the refill flag that the reset has to remove.
        VizirirWorld::refillIfChapterCompleted(AdventureChapter::ankunft);
        setPurse(3, 3);
        VizirirWorld::resetChapter(AdventureChapter::ankunft);
        QCOMPARE(VizirirWorld::completedQuestIds(), QSet<QString>({"adv_09"}));
        QVERIFY(!Preferences::instance().contains("vizirir_chapter_refill_v1_ankunft"));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{30, 8}));
    }

    void completionsAreRecordedOnceAndTheLastReportsTheAdventure()
    {
        VizirirWorld::open("de");
        QVERIFY(complete("adv_02"));
        QVERIFY(!complete("adv_02"));
        QCOMPARE(Preferences::instance().getStringList("vizirir_completed_quests_v1").value_or(QStringList()), QStringList({"adv_02"}));
        const QStringList ids = AdventureCatalog::allIds();
        // Runs up to the last id but one and meets adv_02 again, which is already recorded and
        // changes nothing. With 31 of 32 quests done, no report may have been made.
        for (qsizetype i = 0; i + 1 < ids.size(); ++i)
            complete(ids.at(i));
        QVERIFY(m_reported.isEmpty());
        QVERIFY(complete(ids.last()));
        QCOMPARE(m_reported, QStringList({"vizirir"}));
        // A repeated correct check of a completed quest reports nothing.
        QVERIFY(!complete(ids.last()));
        // Still one: the report belongs to the completion that is newly recorded, not to the state
        // of having all quests.
        QCOMPARE(m_reported.size(), 1);
    }

    void resetAllDeletesOnlyThatLanguagesWorld()
    {
        VizirirWorld::open("de");
        // Emptying the runes leaves a mark in the English file, so that a new world can be told
        // from the old one.
        VizirirWorld::open("en").execTrusted("DELETE FROM rune");
        const QString english = VizirirWorld::dbPath("es");
        // Stands in for the side files SQLite may leave beside a database. If they stayed when the
        // main file is deleted, they would lie next to a new database they do not belong to.
        for (const QString &side : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile file(english + side);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        completeChapter(AdventureChapter::ankunft);
        VizirirWorld::ensureFreshChapterPurse(AdventureChapter::fjordwacht);
        setPurse(2, 1);

        // Reset by "es" although the file was opened as "en": both codes mean the same file, and
        // afterwards the world is open under the code given here.
        VizirirWorld::resetAll("es");
        QVERIFY(!QFile::exists(english + "-wal"));
        QVERIFY(!QFile::exists(english + "-shm"));
        QVERIFY(QFile::exists(VizirirWorld::dbPath("de")));
        QCOMPARE(VizirirWorld::openLanguage(), QStringLiteral("es"));
        // Six runes again show that the file was created and seeded anew, not just reopened.
        QCOMPARE(cellOf(VizirirWorld::open("es"), "SELECT COUNT(*) FROM rune"), QStringLiteral("6"));
        // The progress is not kept per language, so a reset of the English world also clears
        // completions, chapter flags and purse for German, whose world file stays.
        QVERIFY(VizirirWorld::completedQuestIds().isEmpty());
        QVERIFY(!Preferences::instance().contains("vizirir_chapter_start_v1_fjordwacht"));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{30, 8}));
    }
};

VELTARO_TEST_MAIN(TestAdventureWorld)
#include "tst_adventure_world.moc"
