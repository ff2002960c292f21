/*
 * Runs learner statements against a real world database in temporary folders and checks what is
 * refused, what is returned and how an answer is judged. VizirirRunner first looks at the
 * statement's text, then asks the engine whether it would write, and only then runs it.
 * VizirirChecker runs a quest's reference and the learner's answer and turns the comparison into a
 * message. Expected messages come from VizirirUiMessages, so a change of wording does not break
 * most tests. Every test and every data row starts with a closed world and new folders.
 */
#include "support/test_main.h"

#include "expanding_sql.h"
#include "services/adventure_i18n.h"
#include "services/adventure_runner.h"
#include "services/adventure_world.h"
#include "services/sql_schema_locale.h"
#include "support/test_support.h"

#include <QtTest>

#include <memory>

namespace {

// Built on the first call and shared afterwards, so the reference stays valid for the whole run.
const VizirirUiMessages &de()
{
    static const VizirirUiMessages messages = VizirirUiMessages::forLanguage(QStringLiteral("de"));
    return messages;
}

// Joins cells with "|" and puts the header and each row apart with "/": one column "name" with one
// row gives "name/Eirik". A result without rows is the header alone.
QString render(const SqlTableResult &table)
{
    QStringList lines{table.columns.join(QLatin1Char('|'))};
    for (const QStringList &row : table.rows)
        lines << row.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('/'));
}

// The result, or the refusal's message prefixed with "!".
QString outcome(const QString &statement, const QString &language = QStringLiteral("de"))
{
    // Only SqlRunException counts as a refusal. Any other exception leaves the helper, so it
    // cannot pass for an expected message.
    try {
        return render(VizirirRunner::execute(statement, language, VizirirUiMessages::forLanguage(language)));
    } catch (const SqlRunException &error) {
        return QLatin1Char('!') + error.message();
    }
}

// Dereferences the search result without a test, so the id must exist in the catalog.
AdventureQuest quest(const QString &id)
{
    return *AdventureCatalog::find(id);
}

} // namespace

class TestAdventureRunner : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

private Q_SLOTS:
    // The world is closed before the folders change; otherwise the next open could return the
    // connection to the previous test's file.
    void init()
    {
        VizirirWorld::closeForTests();
        m_folders = std::make_unique<TempAppFolders>();
    }
    void cleanup()
    {
        // The connection goes before the folders, so that no open database file stands in the way
        // of removing them.
        VizirirWorld::closeForTests();
        m_folders.reset();
    }

    void guards_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        const auto refused = [](const QString &message) -> QString { return QLatin1Char('!') + message; };
        QTest::newRow("only a comment") << "-- nichts" << refused(de().emptyQuery);
        // One trailing semicolon and the blanks after it are dropped. The column of SELECT 1 is
        // itself named "1", hence "1/1".
        QTest::newRow("trailing semicolon and blanks") << "SELECT 1;   " << "1/1";
        QTest::newRow("two semicolons") << "SELECT 1;;" << refused(de().oneStatementOnly);
        // The text guard looks at characters, not at SQL tokens, so a semicolon inside a literal
        // also counts as a second statement.
        QTest::newRow("semicolon in a literal") << "SELECT 'a;b'" << refused(de().oneStatementOnly);
        QTest::newRow("lower case") << "select name from held where id = 1" << "name/Eirik";
        QTest::newRow("lower-case with") << "with h as (select name from held where id = 2) select * from h" << "name/Sigrid";
        QTest::newRow("update") << "UPDATE held SET leben = 99 WHERE id = 1" << refused(de().readOnlyQuest);
        QTest::newRow("delete") << "DELETE FROM rune" << refused(de().readOnlyQuest);
        // Starting with WITH is not enough to count as a query: the INSERT after it is still
        // found.
        QTest::newRow("insert behind a with") << "WITH x AS (SELECT 1) INSERT INTO rune (zeichen, bedeutung) SELECT 'a', 'b' FROM x"
                                              << refused(de().readOnlyQuest);
        QTest::newRow("create") << "CREATE TABLE t (a)" << refused(de().commandBanned("CREATE"));
        // Banned words are found in any case and also inside literals, and the message names them
        // in capitals. Only whole words count, which is why created_at passes further down.
        QTest::newRow("a Create literal") << "SELECT 'Create' AS wort" << refused(de().commandBanned("CREATE"));
        QTest::newRow("lower-case drop") << "drop table rune" << refused(de().commandBanned("DROP"));
        QTest::newRow("attach") << "ATTACH DATABASE 'x.db' AS x" << refused(de().commandBanned("ATTACH"));
        QTest::newRow("pragma") << "PRAGMA writable_schema = ON" << refused(de().commandBanned("PRAGMA"));
        QTest::newRow("replace as a function") << "SELECT replace(name, 'a', 'b') FROM held" << refused(de().commandBanned("REPLACE"));
        // EXPLAIN is neither a query, a write nor a banned word, so it gets the general message
        // for unknown statements.
        QTest::newRow("explain") << "EXPLAIN SELECT 1" << refused(de().unknownStatement);
        QTest::newRow("banned word inside a name is fine") << "SELECT 1 AS created_at" << "created_at/1";
        // Errors of the engine itself reach the learner in its own words.
        QTest::newRow("no such table") << "SELECT * FROM drache" << refused("no such table: drache");
        // Values are shown by column name, so with two columns called "name" the place replaces
        // the hero in both cells.
        QTest::newRow("join columns of one name show the last")
            << "SELECT h.name, o.name FROM held h JOIN ort o ON o.id = h.ort_id WHERE h.id = 1" << "name|name/Nebelstrand|Nebelstrand";
    }
    void guards()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        QCOMPARE(outcome(statement), expected);
    }

    void refusedStatementsLeaveTheWorldAlone()
    {
        // The results are dropped on purpose. What matters is the state afterwards, read in the
        // same test because init would create a new world for the next one.
        outcome("UPDATE held SET leben = 99 WHERE id = 1");
        outcome("DELETE FROM rune");
        QCOMPARE(outcome("SELECT COUNT(*) AS n FROM rune"), QStringLiteral("n/6"));
        QCOMPARE(outcome("SELECT leben FROM held WHERE id = 1"), QStringLiteral("leben/8"));
    }

    void engineRefusesWritesTheTextGuardMisses()
    {
        // The world connection must not write on behalf of a learner whatever the text guard
        // decides: the prepared statement itself is asked.
        GuardedSqlite &db = VizirirWorld::open("de");
        try {
            // Calls the engine's check directly, so that the text guard cannot refuse the INSERT
            // first.
            VizirirRunner::refuseWrites(db, "INSERT INTO rune (zeichen, bedeutung) VALUES ('x', 'y')", de());
            QFAIL("a write was let through");
        } catch (const SqlRunException &error) {
            QCOMPARE(error.message(), de().readOnlyQuest);
        }
        // Both calls must return without throwing. The second names a table that does not exist,
        // so the statement cannot be prepared and the check has nothing to decide.
        VizirirRunner::refuseWrites(db, "SELECT * FROM rune", de());
        VizirirRunner::refuseWrites(db, "SELECT * FROM drache", de());  // left to the run's own error
    }

    void connectionRefusalsReachTheLearner()
    {
        // This SELECT passes the text guard and is stopped by the connection, whose refusal must
        // arrive as a translated message.
        QCOMPARE(outcome("SELECT hex(fts3_tokenizer('simple'))"), QLatin1Char('!') + de().refused("fts3_tokenizer()"));
        QCOMPARE(de().refused("x()"), QStringLiteral("x() ist hier nicht erlaubt."));
        // Asking the engine whether the statement writes prepares it too, under the same bound.
        QCOMPARE(outcome(doublingStatement()), QLatin1Char('!') + de().tooMuchMemory);
        // The connection must remain usable after it has refused statements.
        QCOMPARE(outcome("SELECT COUNT(*) AS n FROM rune"), QStringLiteral("n/6"));
    }

    void runawayQueryStopsWithAClearMessage()
    {
        const int budget = VizirirRunner::worldOptions().budgetMs;
        // The options are shared by the whole process. The world is closed after the change so
        // that the statement below opens a new connection under the 100 ms budget.
        VizirirRunner::worldOptions().budgetMs = 100;
        VizirirWorld::closeForTests();
        // The recursion has no end and COUNT(*) gives no row until it is over, so only the time
        // budget can stop it, not the row limit.
        const QString result = outcome("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n");
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the short budget to the tests that follow.
        VizirirRunner::worldOptions().budgetMs = budget;
        QCOMPARE(result, QLatin1Char('!') + de().interrupted);
        // This one ends by itself, but its 10001 rows exceed the row limit and are refused, not
        // cut short.
        QCOMPARE(outcome("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 10001) SELECT i FROM n"),
                 QLatin1Char('!') + de().tooManyRows);
    }

    void everyReferencePassesItsOwnCheck_data()
    {
        QTest::addColumn<QString>("language");
        // "es" needs no row of its own, since Spanish players query the English world.
        for (const QString &language : {QStringLiteral("de"), QStringLiteral("en")}) {
            QTest::newRow(qPrintable(language)) << language;
        }
    }
    void everyReferencePassesItsOwnCheck()
    {
        QFETCH(QString, language);
        const VizirirUiMessages messages = VizirirUiMessages::forLanguage(language);
        for (const AdventureQuest &quest : AdventureCatalog::all()) {
            // The reference is stored with the German table and column names and must be
            // translated for the world in which it runs.
            const QString answer = SqlSchemaLocale::vizirirSql(quest.solutionSql, language);
            const VizirirCheckResult result = VizirirChecker::check(language, messages, quest, answer);
            QVERIFY2(result.ok, qPrintable(quest.id + ": " + result.message));
            QCOMPARE(result.message, messages.questPassed);
            // A reference without rows would also accept a wrong answer that finds nothing, so
            // each must return at least one.
            QVERIFY2(result.actual && !result.actual->rows.isEmpty(), qPrintable(quest.id));
        }
    }

    void learnerAnswers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("questId");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("any order passes an unordered quest")
            << "de" << "adv_05" << "SELECT name, art FROM wesen WHERE ort_id = 1 ORDER BY name DESC" << de().questPassed;
        // The rows are the right ones in rising instead of falling order, which only an ordered
        // quest refuses.
        QTest::newRow("another order fails an ordered quest")
            << "de" << "adv_26" << "SELECT name, wert FROM gegenstand WHERE ort_id = 4 ORDER BY wert" << de().orderOrValues;
        QTest::newRow("column names ignore case")
            << "de" << "adv_02" << "SELECT name AS NAME, titel AS Titel FROM held WHERE id = 1" << de().questPassed;
        // The values match, so the message names the expected alias to tell the learner what to
        // change.
        QTest::newRow("right values under another alias")
            << "de" << "adv_14" << "SELECT COUNT(*) AS zahl FROM gegenstand WHERE ort_id = 2" << de().columnsMismatch("anzahl");
        // The expected count comes first, the learner's second: two columns wanted, one given.
        QTest::newRow("column count") << "de" << "adv_02" << "SELECT name FROM held WHERE id = 1" << de().columnCount(2, 1);
        QTest::newRow("row count") << "de" << "adv_03" << "SELECT name, beschreibung FROM ort LIMIT 3" << de().rowCount(4, 3);
        // Place 2 has one creature and place 1 has three, so the row count is reported before any
        // values are compared.
        QTest::newRow("wrong values") << "de" << "adv_05" << "SELECT name, art FROM wesen WHERE ort_id = 2" << de().rowCount(3, 1);
        // Here the number of rows and the columns fit and only the contents differ. An unordered
        // quest then gets the message that does not speak of order.
        QTest::newRow("different rows") << "de" << "adv_06" << "SELECT DISTINCT art FROM wesen WHERE ort_id IN (2, 3) AND art <> 'Geist'" << de().resultMismatch;
        QTest::newRow("a refusal is the verdict") << "de" << "adv_01" << "DELETE FROM held" << de().readOnlyQuest;
        // Ties in an ordered result are broken the way the story asks.
        QTest::newRow("crabs by id")
            << "de" << "adv_08" << "SELECT * FROM wesen WHERE ort_id = 1 ORDER BY gefahr DESC, id" << de().questPassed;
        QTest::newRow("crabs against id")
            << "de" << "adv_08" << "SELECT * FROM wesen WHERE ort_id = 1 ORDER BY gefahr DESC, id DESC" << de().orderOrValues;
        QTest::newRow("equal danger by name")
            << "en" << "adv_13"
            << "select c.name, c.danger, p.name as place from creature c join place p on c.place_id = p.id "
               "where c.danger >= 3 order by c.danger desc, c.name"
            << VizirirUiMessages::forLanguage("en").questPassed;
        QTest::newRow("English world answer")
            << "es" << "adv_18" << "SELECT name, value FROM item WHERE name LIKE '%pelt%'"
            << VizirirUiMessages::forLanguage("es").questPassed;
        // The "!" marks a text of the engine in this table only; the checker's message does not
        // carry it, so it is cut off before comparing.
        QTest::newRow("German words fail in the English world")
            << "en" << "adv_01" << "SELECT * FROM held WHERE id = 1" << "!no such table: held";
    }
    void learnerAnswers()
    {
        QFETCH(QString, language);
        QFETCH(QString, questId);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        const VizirirCheckResult result =
            VizirirChecker::check(language, VizirirUiMessages::forLanguage(language), quest(questId), answer);
        if (message.startsWith(QLatin1Char('!'))) {
            QCOMPARE(result.message, message.mid(1));
        } else {
            QCOMPARE(result.message, message);
        }
        // ok and the success message must go together: no other message may come with ok set, and
        // success may not come without it.
        QCOMPARE(result.ok, message == VizirirUiMessages::forLanguage(language).questPassed);
    }

    void brokenWorldAdvisesAReset()
    {
        // The answer "SELECT 1" is valid, so the error can only come from the reference, which
        // reads the dropped table. The learner must not be blamed for that: the message speaks of
        // a failed check, and no result of the answer is attached.
        VizirirWorld::open("de").execTrusted("DROP TABLE rune");
        const VizirirCheckResult result = VizirirChecker::check("de", de(), quest("adv_07"), "SELECT 1");
        QVERIFY(!result.ok);
        QVERIFY(!result.actual);
        QCOMPARE(result.message, de().questCheckFailed("no such table: rune"));
    }
};

VELTARO_TEST_MAIN(TestAdventureRunner)
#include "tst_adventure_runner.moc"
