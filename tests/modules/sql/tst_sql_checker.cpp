/*
 * Checks how SqlChecker judges a learner's statement against a task's reference solution, and that
 * the task catalogue, the rewriting into English schema words and the translated texts fit
 * together. The verdicts are told apart by their message, and de() supplies the wording both to
 * the checker and to the expected values. compare() is also called directly with small tables,
 * which shows the order of its tests: column count, column names, row count, then the rows. The
 * overlay cases change state kept inside SqlI18n and QuizAssets, so they reset SqlI18n before they
 * load or set anything.
 */
#include "support/test_main.h"

#include "data/sql_catalog.h"
#include "services/quiz_assets.h"
#include "services/sql_checker.h"
#include "services/sql_i18n.h"
#include "services/sql_schema_locale.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const SqlUiMessages &de()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const SqlUiMessages messages = SqlUiMessages::forLanguage(QStringLiteral("de"));
    return messages;
}

SqlTask task(const QString &id)
{
    const auto found = SqlCatalog::byId(id);
    // A wrong id is a mistake in the test data. qFatal() ends the process, so the optional below
    // is never read while empty.
    if (!found)
        qFatal("unknown task %s", qPrintable(id));
    // Returned by value, so a case can alter its task without touching the catalogue.
    return *found;
}

SqlTableResult table(QStringList columns, QList<QStringList> rows)
{
    return {std::move(columns), std::move(rows)};
}

} // namespace

class TestSqlChecker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checksLearnerStatements_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        // Tells whether the verdict carries the learner's own table; it is false where the
        // statement was refused or failed in the engine.
        QTest::addColumn<bool>("hasActual");
        const QString correct = de().correct;
        QTest::newRow("other row order, order free") << "sel_02" << "de" << "SELECT vorname, nachname FROM dozent ORDER BY nachname DESC" << correct << true;
        // The same rows as the reference in another order: this task demands the order, so the
        // message is orderWrong and not rowsMismatch.
        QTest::newRow("other row order, order matters") << "sel_07" << "de" << "SELECT * FROM schueler ORDER BY nachname DESC" << de().orderWrong << true;
        // Names are compared by position, so swapped columns fail although both are present.
        QTest::newRow("columns swapped") << "sel_02" << "de" << "SELECT nachname, vorname FROM dozent" << de().columnsMismatch("vorname, nachname") << true;
        QTest::newRow("other alias") << "sel_02" << "de" << "SELECT vorname AS v, nachname FROM dozent" << de().columnsMismatch("vorname, nachname") << true;
        QTest::newRow("alias case is free") << "agg_01" << "de" << "select count(*) as ANZAHL from schueler" << correct << true;
        // Without the alias the column is not called anzahl, so the name test fails although the
        // number is right.
        QTest::newRow("alias missing") << "agg_01" << "de" << "SELECT COUNT(*) FROM schueler" << de().columnsMismatch("anzahl") << true;
        QTest::newRow("column count first") << "sel_02" << "de" << "SELECT vorname FROM dozent" << de().columnCount(2, 1) << true;
        // The reference has 4 rows, and UNION ALL adds a fifth without removing duplicates.
        QTest::newRow("one duplicate row too many") << "sel_04" << "de" << "SELECT fach FROM dozent UNION ALL SELECT 'Datenbanken'" << de().rowCount(4, 5) << true;
        // One row is left out and one added, so the count is 4 again and the row count test
        // passes. Only a comparison that weighs how often each row occurs finds the difference.
        QTest::newRow("row replaced by a duplicate") << "sel_04" << "de" << "SELECT fach FROM dozent WHERE id <> 1 UNION ALL SELECT 'Datenbanken'" << de().rowsMismatch << true;
        // Multiplying by 1.0 makes the sum a REAL. Cells are compared as text, and there 5 and 5.0
        // differ.
        QTest::newRow("integer against real") << "agg_05" << "de" << "SELECT SUM(note) * 1.0 AS summe FROM belegung" << de().rowsMismatch << true;
        // The outer join is needed: an inner join, or the course filter in WHERE, drops the
        // students without a row for that course.
        QTest::newRow("left join, course in ON") << "join_05" << "de" << "SELECT s.vorname, s.nachname, b.note FROM belegung b RIGHT JOIN schueler s ON s.id = b.schueler_id AND b.kurs_id = 1" << correct << true;
        // The reference shows 8 students, of whom 6 have a row for course 1; the inner join loses
        // the other two.
        QTest::newRow("inner join instead of left") << "join_05" << "de" << "SELECT s.vorname, s.nachname, b.note FROM schueler s INNER JOIN belegung b ON b.schueler_id = s.id AND b.kurs_id = 1" << de().rowCount(8, 6) << true;
        // WHERE is applied after the join and drops the rows in which b.kurs_id is NULL, which
        // leaves the same 6 as an inner join.
        QTest::newRow("left join, course in WHERE") << "join_05" << "de" << "SELECT s.vorname, s.nachname, b.note FROM schueler s LEFT JOIN belegung b ON b.schueler_id = s.id WHERE b.kurs_id = 1" << de().rowCount(8, 6) << true;
        // A created table is checked column by column, not only by its name.
        QTest::newRow("table of the name only") << "ddl_01" << "de" << "CREATE TABLE raum (x)" << de().definitionMismatch << true;
        // The columns are all right here; the table name alone decides.
        QTest::newRow("other table name") << "ddl_01" << "de" << "CREATE TABLE raeume (id INTEGER PRIMARY KEY, name TEXT NOT NULL, etage INTEGER NOT NULL)" << de().definitionMismatch << true;
        QTest::newRow("NOT NULL missing") << "ddl_01" << "de" << "CREATE TABLE raum (id INTEGER PRIMARY KEY, name TEXT, etage INTEGER NOT NULL)" << de().definitionMismatch << true;
        QTest::newRow("other type") << "ddl_01" << "de" << "CREATE TABLE raum (id INTEGER PRIMARY KEY, name TEXT NOT NULL, etage TEXT NOT NULL)" << de().definitionMismatch << true;
        QTest::newRow("no primary key") << "ddl_01" << "de" << "CREATE TABLE raum (id INTEGER NOT NULL, name TEXT NOT NULL, etage INTEGER NOT NULL)" << de().definitionMismatch << true;
        // Column order and letter case are free, and a NOT NULL written on the key does not count
        // as a difference.
        QTest::newRow("other column order, lower case, NOT NULL key") << "ddl_01" << "de" << "create table raum (etage integer not null, id integer not null primary key, name text not null)" << correct << true;
        QTest::newRow("foreign key missing") << "ddl_02" << "de" << "CREATE TABLE mentor (id INTEGER PRIMARY KEY, schueler_id INTEGER NOT NULL REFERENCES schueler(id), dozent_id INTEGER NOT NULL)" << de().definitionMismatch << true;
        // A foreign key has to point at the right table; its mere presence is not enough.
        QTest::newRow("foreign key to the wrong table") << "ddl_02" << "de" << "CREATE TABLE mentor (id INTEGER PRIMARY KEY, schueler_id INTEGER NOT NULL REFERENCES schueler(id), dozent_id INTEGER NOT NULL REFERENCES kurs(id))" << de().definitionMismatch << true;
        // REFERENCES dozent without a column means that table's primary key. Constraints written
        // after the columns count the same as those written at a column.
        QTest::newRow("table constraints, implicit key column") << "ddl_02" << "de" << "CREATE TABLE mentor (id INTEGER, schueler_id INTEGER NOT NULL, dozent_id INTEGER NOT NULL REFERENCES dozent, PRIMARY KEY (id), FOREIGN KEY (schueler_id) REFERENCES schueler(id))" << correct << true;
        QTest::newRow("UNIQUE missing") << "ddl_03" << "de" << "CREATE TABLE login (id INTEGER PRIMARY KEY, email TEXT NOT NULL, aktiv INTEGER NOT NULL)" << de().definitionMismatch << true;
        // This constraint still allows the same email twice with different values of aktiv, so it
        // is weaker than UNIQUE on email alone.
        QTest::newRow("UNIQUE over two columns") << "ddl_03" << "de" << "CREATE TABLE login (id INTEGER PRIMARY KEY, email TEXT NOT NULL, aktiv INTEGER NOT NULL, UNIQUE (email, aktiv))" << de().definitionMismatch << true;
        QTest::newRow("UNIQUE as table constraint") << "ddl_03" << "de" << "CREATE TABLE login (id INTEGER PRIMARY KEY, email TEXT NOT NULL, aktiv INTEGER NOT NULL, UNIQUE (email))" << correct << true;
        QTest::newRow("other default") << "ddl_04" << "de" << "CREATE TABLE meldung (id INTEGER PRIMARY KEY, text TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'neu')" << de().definitionMismatch << true;
        // For an English learner the reference is rewritten first, so the table is notice and the
        // default 'open'.
        QTest::newRow("english table definition") << "ddl_04" << "en" << "CREATE TABLE notice (id INTEGER PRIMARY KEY, text TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'open')" << correct << true;
        // The SELECT runs but changes nothing, so the data compared afterwards differs from the
        // reference. An ordered comparison reports differing values as orderWrong too.
        QTest::newRow("select leaves data unchanged") << "dml_03" << "de" << "SELECT * FROM belegung" << de().orderWrong << true;
        // A query task refuses a modifying statement, so there is no table to show.
        QTest::newRow("query task, no query") << "sel_01" << "de" << "INSERT INTO klasse VALUES (9, 'X', 1)" << de().modificationNotAllowed << false;
        QTest::newRow("syntax error") << "sel_01" << "de" << "SELECT * FORM schueler" << "near \"FORM\": syntax error" << false;
        // Only the reference is rewritten into English words. The learner's text runs as typed,
        // and the English schema has no table schueler.
        QTest::newRow("learner text is not rewritten") << "sel_01" << "en" << "SELECT * FROM schueler" << "no such table: schueler" << false;
        QTest::newRow("english learner") << "wh_01" << "en" << "SELECT * FROM teacher WHERE subject = 'Databases'" << correct << true;
    }
    void checksLearnerStatements()
    {
        QFETCH(QString, taskId);
        QFETCH(QString, language);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        QFETCH(bool, hasActual);
        const SqlCheckResult result = SqlChecker::check(language, de(), task(taskId), statement);
        QCOMPARE(result.message, message);
        // ok and the message must agree: only the "correct" text goes with ok.
        QCOMPARE(result.ok, message == de().correct);
        QCOMPARE(result.actual.has_value(), hasActual);
    }

    void failingReferenceIsReportedFirst()
    {
        SqlTask broken = task("sel_01");
        broken.solutionSql = "SELECT * FROM nirgends";
        // "SELEC" is wrong as well, yet the message names the missing table, so the reference runs
        // before the learner's statement.
        QCOMPARE(SqlChecker::check("de", de(), broken, "SELEC").message, "no such table: nirgends");
        // The preview answers a failing reference with an empty optional and does not throw.
        QVERIFY(!SqlChecker::expectedPreview(broken, "de", de()));
    }

    void everyReferencePassesInBothWordings()
    {
        for (const SqlTask &t : SqlCatalog::all()) {
            const auto de1 = SqlChecker::check("de", de(), t, t.solutionSql);
            QVERIFY2(de1.ok, qPrintable(t.id + ": " + de1.message));
            // check() leaves the learner's text alone, so the solution has to be translated here
            // before it can stand in for an English answer.
            const QString english = SqlSchemaLocale::schoolSql(t.solutionSql, "en");
            const auto en1 = SqlChecker::check("en", de(), t, english);
            QVERIFY2(en1.ok, qPrintable(t.id + " (en): " + en1.message));
            // Ordered results need a sort key without ties, or a correct answer could fail.
            if (t.orderMatters && !t.verifySql)
                QVERIFY2(t.solutionSql.contains("ORDER BY"), qPrintable(t.id));
        }
    }

    void tiesAreBrokenByTheNamedKey_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::newRow("ord_02") << "ord_02" << QStringList{"3", "8", "1", "7", "2", "5", "4", "6"};
        // The sequence begins like that of ord_02 and ends after three rows.
        QTest::newRow("ord_04") << "ord_04" << QStringList{"3", "8", "1"};
        QTest::newRow("grp_05") << "grp_05" << QStringList{"4", "1", "2", "3", "5", "6", "7", "8"};
    }
    void tiesAreBrokenByTheNamedKey()
    {
        QFETCH(QString, taskId);
        QFETCH(QStringList, firstColumn);
        const auto expected = SqlChecker::expectedPreview(task(taskId), "de", de());
        QVERIFY(expected);
        QStringList ids;
        // Only the first column is collected; it holds the ids, and their sequence shows how equal
        // sort values were ordered.
        for (const QStringList &row : expected->rows)
            ids << row.first();
        QCOMPARE(ids, firstColumn);
        // The prompt has to mention id, because a learner could not guess which key breaks a tie.
        QVERIFY(task(taskId).prompt.contains("id"));
    }

    void bestGradeIsARealGrade()
    {
        const auto expected = SqlChecker::expectedPreview(task("ord_06"), "de", de());
        QVERIFY(expected);
        // One row: student 1, course 2, grade 1. SQLite sorts NULL first in ascending order, so a
        // missing grade at the top would show here.
        QCOMPARE(expected->rows, QList<QStringList>({{"1", "2", "1"}}));
        const auto english = SqlChecker::expectedPreview(task("ord_06"), "en", de());
        QCOMPARE(english->columns, QStringList({"student_id", "course_id", "grade"}));
    }

    void compareOrder_data()
    {
        QTest::addColumn<SqlTableResult>("expected");
        QTest::addColumn<SqlTableResult>("actual");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("message");
        const auto ab = table({"a", "b"}, {{"1", "2"}, {"3", "4"}});
        QTest::newRow("equal") << ab << ab << true << "";
        // This table differs in column count, names and rows; the count is what gets reported.
        QTest::newRow("count before names") << ab << table({"x"}, {}) << false << de().columnCount(2, 1);
        // The message lists the expected names, and the missing rows are not mentioned because the
        // names are tested first.
        QTest::newRow("names before rows") << ab << table({"A", "c"}, {}) << false << de().columnsMismatch("a, b");
        QTest::newRow("rows before values") << ab << table({"a", "b"}, {{"1", "2"}}) << false << de().rowCount(2, 1);
        // With ordered set to false the same rows in another order are a match.
        QTest::newRow("multiset") << ab << table({"a", "b"}, {{"3", "4"}, {"1", "2"}}) << false << "";
        // A closing blank in one cell is enough to differ, and with ordered set the message is
        // orderWrong.
        QTest::newRow("cells are case-sensitive") << ab << table({"a", "b"}, {{"1", "2"}, {"3", "4 "}}) << true << de().orderWrong;
        // Joined keys must not let cells trade characters across the separator.
        QTest::newRow("cell borders count") << table({"a", "b"}, {{"1", "23"}}) << table({"a", "b"}, {{"12", "3"}}) << false << de().rowsMismatch;
        // Results hold text, so a database NULL and the string 'NULL' look the same to compare().
        QTest::newRow("NULL equals its text") << table({"a"}, {{"NULL"}}) << table({"a"}, {{"NULL"}}) << false << "";
    }
    void compareOrder()
    {
        QFETCH(SqlTableResult, expected);
        QFETCH(SqlTableResult, actual);
        QFETCH(bool, ordered);
        QFETCH(QString, message);
        // compare() returns an empty optional on a match, which becomes "" here; an empty expected
        // message therefore means equal.
        QCOMPARE(SqlChecker::compare(expected, actual, ordered, de()).value_or(QString()), message);
    }

    void rewritesToEnglish_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("rewritten");
        // Whole identifiers are replaced: klassenname becomes class_name as one word and is not
        // split at klasse. The one-letter aliases and name stay.
        QTest::newRow("join") << "en" << "SELECT s.vorname, s.nachname, k.name AS klassenname FROM schueler s INNER JOIN klasse k ON s.klasse_id = k.id;"
                              << "SELECT s.first_name, s.last_name, k.name AS class_name FROM student s INNER JOIN class k ON s.class_id = k.id;";
        QTest::newRow("value literal") << "en" << "SELECT * FROM dozent WHERE fach = 'Datenbanken';" << "SELECT * FROM teacher WHERE subject = 'Databases';";
        // Schema words are also replaced inside literals, because a query on sqlite_master gives
        // the table name as a string.
        QTest::newRow("word inside a literal") << "en" << "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'raum';"
                                               << "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'room';";
        // Spanish learners get the English schema as well, and identifiers match in any letter
        // case.
        QTest::newRow("case ignored") << "es" << "SELECT * FROM Schueler" << "SELECT * FROM student";
        // Data values are stricter than identifiers: the whole literal must match with its letter
        // case, so only 'SQL Grundlagen' changes.
        QTest::newRow("value case kept") << "en" << "SELECT 'datenbanken', 'Datenbanken und mehr', 'SQL Grundlagen'"
                                         << "SELECT 'datenbanken', 'Datenbanken und mehr', 'SQL Basics'";
        QTest::newRow("german unchanged") << "de" << "SELECT * FROM schueler" << "SELECT * FROM schueler";
        // Identifiers without an entry stay as they are, and note_x is not taken for the word
        // note.
        QTest::newRow("others kept") << "en" << "SELECT x.note_x FROM notiz x" << "SELECT x.note_x FROM notiz x";
    }
    void rewritesToEnglish()
    {
        QFETCH(QString, language);
        QFETCH(QString, german);
        QFETCH(QString, rewritten);
        QCOMPARE(SqlSchemaLocale::schoolSql(german, language), rewritten);
    }

    void catalogueShape()
    {
        QCOMPARE(SqlCatalog::all().size(), 49);
        // Tasks per chapter in enum order; they add up to the 49 above. A new task has to be
        // counted in both places.
        const QList<int> sizes{8, 8, 6, 6, 5, 6, 6, 4};
        QStringList ids, withoutHint;
        for (int c = 0; c < 8; ++c) {
            const auto tasks = SqlCatalog::tasksFor(SqlChapter(c));
            QCOMPARE(tasks.size(), sizes[c]);
            for (const SqlTask &t : tasks) {
                ids << t.id;
                if (!t.hint)
                    withoutHint << t.id;
                // The explanation needs a blank line before "Beispiel" and, after a colon, a new
                // line indented by two blanks.
                QVERIFY2(t.explanation.contains("\n\nBeispiel") && t.explanation.contains(":\n  "), qPrintable(t.id));
                // Tasks of the dml and ddl chapters, and no others, carry a second query that
                // makes the effect of the statement visible for comparison.
                QCOMPARE(t.verifySql.has_value(), t.chapter == SqlChapter::dml || t.chapter == SqlChapter::ddl);
            }
        }
        QCOMPARE(ids.size(), 49);
        // The set drops duplicates, so a size of 49 proves that the ids are unique.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 49);
        QCOMPARE(withoutHint, QStringList({"sel_03", "sel_04", "sel_06"}));
        // The first seven chapters hold 45 tasks, so the last chapter starts at index 45.
        QCOMPARE(ids.mid(45), QStringList({"ddl_01", "ddl_02", "ddl_03", "ddl_04"}));
    }

    void overlaysCoverEveryTask()
    {
        // The folder comes from an environment variable that must be set for this case; without it
        // the path would be just "/assets".
        QuizAssets::setAssetDir(qEnvironmentVariable("VELTARO_SOURCE_DIR") + "/assets");
        // ensureLoaded() does not load again once it has run, so the reset is needed for the new
        // folder to take effect.
        SqlI18n::resetForTests();
        SqlI18n::ensureLoaded();
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("es")}) {
            for (const SqlTask &t : SqlCatalog::all()) {
                const SqlTask shown = SqlI18n::localize(t, language);
                QVERIFY2(!shown.title.isEmpty(), qPrintable(t.id));
                QVERIFY2(shown.prompt != t.prompt && shown.explanation != t.explanation, qPrintable(language + t.id));
                // The overlay changes texts only. The solution stays German here and is rewritten
                // separately by SqlSchemaLocale.
                QCOMPARE(shown.solutionSql, t.solutionSql);
                QCOMPARE(shown.hint.has_value(), t.hint.has_value());
                // The English schema words in the texts: no German table name in a lesson example.
                QVERIFY2(!shown.explanation.contains("schueler") && !shown.explanation.contains("dozent"),
                         qPrintable(language + t.id));
            }
        }
        QCOMPARE(SqlI18n::localize(task("sel_01"), "de").title, "Alle schueler");
        QCOMPARE(SqlI18n::localize(task("sel_01"), "en").title, "All students");
    }

    void overlayReadingRules()
    {
        SqlI18n::resetForTests();
        const auto overlays = SqlI18n::parseOverlays(R"([
            {"id": "sel_01", "title": "First"}, {"title": "no id"}, 7, {"id": ""},
            {"id": "sel_02", "title": "", "prompt": "ignored"},
            {"id": "sel_01", "title": 42, "prompt": "P", "hint": ""}])");
        // Of the six entries, the one without an id, the number 7 and the empty id are skipped.
        // The two for sel_01 count as one, which leaves sel_01 and sel_02.
        QCOMPARE(overlays.size(), 2);
        SqlI18n::setOverlays("en", overlays);
        const SqlTask first = SqlI18n::localize(task("sel_01"), "en");
        // The later entry for the same id wins over "First", and its number is read as text.
        QCOMPARE(first.title, "42");
        QCOMPARE(first.prompt, "P");
        // An empty hint counts as not given, so the task keeps its own.
        QCOMPARE(first.hint, task("sel_01").hint);
        // An overlay with an empty title is not applied at all, so its prompt is ignored too.
        QCOMPARE(SqlI18n::localize(task("sel_02"), "en").prompt, task("sel_02").prompt);
        // The top level must be an array; a single object is an error and not an empty result.
        QVERIFY_THROWS_EXCEPTION(std::exception, SqlI18n::parseOverlays("{\"id\": 1}"));

        // A missing file leaves German texts and is not tried again.
        QTemporaryDir empty;
        QuizAssets::setAssetDir(empty.path());
        // Without this reset the overlays set above would still be in place and hide the missing
        // file.
        SqlI18n::resetForTests();
        SqlI18n::ensureLoaded();
        QCOMPARE(SqlI18n::localize(task("sel_01"), "es").title, "Alle schueler");
    }

    void chapterTexts()
    {
        QCOMPARE(SqlChapterL10n::localizedTitle(SqlChapter::aggregates, "es"), "4 · Agregados");
        // A language without a translation falls back to the German title.
        QCOMPARE(SqlChapterL10n::localizedTitle(SqlChapter::aggregates, "fr"), "4 · Aggregate");
        QCOMPARE(SqlChapterL10n::localizedSubtitle(SqlChapter::join, "en"), "Joining tables");
        QCOMPARE(sqlChapterName(SqlChapter::orderLimit), "SqlChapter.orderLimit");
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSqlChecker)
#include "tst_sql_checker.moc"
