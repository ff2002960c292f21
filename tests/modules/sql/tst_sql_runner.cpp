/*
 * Checks SqlRunner from the raw text of a learner's statement to the text shown for its result.
 * The first tests take the stages singly: normalizeSingleStatement() strips the input down to one
 * statement, and assertAllowed() judges its words against the chapter. The later ones mostly go
 * through outcome(), which opens a school database, runs the statement and flattens table or
 * refusal into one string. Expected refusals often come from the same SqlUiMessages the runner is
 * given, so those rows check which message appears and not how it is worded.
 */
#include "support/test_main.h"

#include "expanding_sql.h"
#include "services/sql_runner.h"

#include <QtTest>

namespace {

// Built once on the first call and shared from then on, so the reference stays valid for the whole
// run.
const SqlUiMessages &de()
{
    static const SqlUiMessages messages = SqlUiMessages::forLanguage(QStringLiteral("de"));
    return messages;
}

// The statement's result, or the refusal's message prefixed with "!".
QString outcome(const QString &statement, SqlChapter chapter = SqlChapter::select, const QString &language = "de")
{
    try {
        // Each call gets its own school database, so an INSERT in one row cannot be seen by the
        // next.
        auto db = SqlRunner::openSchoolDb(language);
        const auto table = SqlRunner::run(*db, statement, chapter, SqlUiMessages::forLanguage(language));
        if (!table)
            return QStringLiteral("(no table)");
        // The column names form the first line; cells are joined with | and lines with /. So
        // "note/NULL/2/3" is one column, note, with three rows.
        QStringList lines{table->columns.join(QLatin1Char('|'))};
        for (const QStringList &row : table->rows)
            lines << row.join(QLatin1Char('|'));
        return lines.join(QLatin1Char('/'));
    } catch (const SqlRunException &error) {
        return QLatin1Char('!') + error.message();
    }
}

} // namespace

class TestSqlRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalizes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QString empty = QLatin1Char('!') + de().emptyQuery;
        const QString one = QLatin1Char('!') + de().oneStatementOnly;
        QTest::newRow("empty") << "" << empty;
        // Comments are taken out before the check for emptiness, so a text of comments alone
        // counts as no query.
        QTest::newRow("only comments and blanks") << "  -- nichts\n /* auch\nnichts */  " << empty;
        QTest::newRow("one trailing semicolon") << "SELECT * FROM kurs;" << "SELECT * FROM kurs";
        // One semicolon at the end is dropped, and whatever semicolon is left after that counts as
        // a second statement.
        QTest::newRow("two trailing semicolons") << "SELECT * FROM kurs;;" << one;
        QTest::newRow("two statements") << "SELECT 1; SELECT 2" << one;
        // The check looks for the character alone and does not know string literals, so this
        // single statement is refused too.
        QTest::newRow("semicolon in a literal") << "SELECT 'a;b'" << one;
        QTest::newRow("line comment after") << "SELECT 1 -- Ende\n" << "SELECT 1";
        QTest::newRow("block comment before") << "/* Kopf\n */ SELECT 1;" << "SELECT 1";
        // The cut starts at the dashes although they stand inside quotes, and a blank takes the
        // place of what was removed. The line break stays, so "SELECT '" is followed by a blank,
        // the break and " 2".
        QTest::newRow("dashes inside a literal cut the line") << "SELECT '--x' AS a,\n 2" << "SELECT ' \n 2";
    }
    void normalizes()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QString actual;
        try {
            actual = SqlRunner::normalizeSingleStatement(input, de());
        } catch (const SqlRunException &error) {
            // The "!" keeps a refusal apart from a normalized text that happens to read the same.
            actual = QLatin1Char('!') + error.message();
        }
        QCOMPARE(actual, expected);
    }

    // The chapter travels as an int and is cast back in guardsByChapter().
    void guardsByChapter_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("refusal");  // empty: allowed
        const QString modification = de().modificationNotAllowed;
        const QString unknown = de().unknownStatement;
        QTest::newRow("select everywhere") << "SELECT * FROM kurs" << int(SqlChapter::ddl) << "";
        QTest::newRow("select without blank") << "SELECT*FROM kurs" << int(SqlChapter::where) << "";
        QTest::newRow("lower-case with") << "with c as (select 1 as x) select x from c" << int(SqlChapter::select) << "";
        // Banned words are searched for in the whole text, not just at its start, so the harmless
        // function replace() is refused like the statement of that name. The next row shows the
        // same for a word inside a literal.
        QTest::newRow("replace function") << "SELECT replace(name, 'a', 'b') FROM kurs" << int(SqlChapter::select)
                                          << de().commandBanned("REPLACE");
        QTest::newRow("literal drop") << "SELECT * FROM kurs WHERE name = 'drop'" << int(SqlChapter::select)
                                      << de().commandBanned("DROP");
        // The underscore belongs to the word, so drop_date is one word and DROP is not found in
        // it.
        QTest::newRow("drop_date is no word") << "SELECT 1 AS drop_date" << int(SqlChapter::select) << "";
        QTest::newRow("drop is tested before pragma") << "SELECT 'pragma', 'drop'" << int(SqlChapter::ddl) << de().commandBanned("DROP");
        // The text guard is stricter here than the connection, which lets ALTER TABLE through in
        // allowsWhatTheExercisesUse().
        QTest::newRow("alter in ddl") << "ALTER TABLE kurs ADD x INT" << int(SqlChapter::ddl) << de().commandBanned("ALTER");
        // INSERT alone is fine in this chapter, but the banned word is reported even so.
        QTest::newRow("insert or replace in dml") << "INSERT OR REPLACE INTO klasse VALUES (1, 'X', 1)" << int(SqlChapter::dml)
                                                  << de().commandBanned("REPLACE");
        QTest::newRow("attach") << "ATTACH 'x.db' AS x" << int(SqlChapter::ddl) << de().commandBanned("ATTACH");
        QTest::newRow("insert in where") << "INSERT INTO klasse VALUES (9, 'X', 1)" << int(SqlChapter::where) << modification;
        QTest::newRow("insert in dml") << "INSERT INTO klasse VALUES (9, 'X', 1)" << int(SqlChapter::dml) << "";
        // The ddl chapter also admits changes to rows, while the next row shows that dml does not
        // admit CREATE.
        QTest::newRow("delete in ddl") << "DELETE FROM belegung" << int(SqlChapter::ddl) << "";
        QTest::newRow("create in dml") << "CREATE TABLE t (a)" << int(SqlChapter::dml) << modification;
        QTest::newRow("create view in ddl") << "CREATE VIEW v AS SELECT 1" << int(SqlChapter::ddl) << "";
        QTest::newRow("explain") << "EXPLAIN SELECT 1" << int(SqlChapter::ddl) << unknown;
        QTest::newRow("values") << "VALUES (1)" << int(SqlChapter::select) << unknown;
    }
    void guardsByChapter()
    {
        QFETCH(QString, statement);
        QFETCH(int, chapter);
        QFETCH(QString, refusal);
        // Stays empty when nothing is thrown, which is how the rows with an empty refusal say
        // "allowed".
        QString actual;
        try {
            SqlRunner::assertAllowed(statement, SqlChapter(chapter), de());
        } catch (const SqlRunException &error) {
            actual = error.message();
        }
        QCOMPARE(actual, refusal);
    }

    void resultsAsText_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("NULL cell") << "SELECT note FROM belegung WHERE schueler_id = 4 ORDER BY kurs_id" << "note/NULL/2/3";
        // AVG skips NULL, so the missing note from the row above neither counts as 0 nor adds to
        // the divisor.
        QTest::newRow("average") << "SELECT AVG(note) FROM belegung" << "AVG(note)/2.066666666666667";
        QTest::newRow("whole real keeps .0") << "SELECT 5.0, 5" << "5.0|5/5.0|5";
        // Large reals are written out in full up to 1e20, with ".0" to mark them as reals; 1e21
        // and 0.0000001 switch to an exponent.
        QTest::newRow("exponent from 1e21") << "SELECT 1e21 AS a, 1e20 AS b, 0.0000001 AS c"
                                            << "a|b|c/1e+21|100000000000000000000.0|1e-7";
        // Blobs appear as a list of decimal byte values, FF as 255, and an empty one as [].
        QTest::newRow("blob") << "SELECT X'0102FF' AS b, X'' AS e" << "b|e/[1, 2, 255]|[]";
        QTest::newRow("alias as written") << "SELECT COUNT(*) AS anzahl FROM schueler" << "anzahl/8";
        // The ids are 4 for the pupil and 2 for the class. Cells are looked up by column name, so
        // both columns called id show the later value, 2.
        QTest::newRow("same column name shows the last one")
            << "SELECT s.id, k.id FROM schueler s JOIN klasse k ON s.klasse_id = k.id WHERE s.id = 4" << "id|id/2|2";
        QTest::newRow("umlaut seed") << "SELECT nachname FROM schueler WHERE id = 7" << "nachname/Schäfer";
        // SQLite enforces foreign keys only when a connection asks for it, so this error also
        // shows that the school database has them switched on.
        QTest::newRow("foreign keys enforced")
            << "INSERT INTO schueler VALUES (9, 'A', 'B', 99, 2006)" << "!FOREIGN KEY constraint failed";
        QTest::newRow("engine message unchanged") << "SELECT * FORM kurs" << "!near \"FORM\": syntax error";
        QTest::newRow("no extension loading") << "SELECT load_extension('/tmp/x')" << "!load_extension() ist hier nicht erlaubt.";
    }
    void resultsAsText()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        // Runs under dml because one of the rows is an INSERT, which the select chapter would
        // refuse before the engine saw it.
        QCOMPARE(outcome(statement, SqlChapter::dml), expected);
    }

    void changesReturnNoTable()
    {
        auto db = SqlRunner::openSchoolDb("de");
        QVERIFY(!SqlRunner::run(*db, "UPDATE kurs SET raum = 'R1'", SqlChapter::dml, de()));
        // The same connection is asked again, since a new one would not hold the change. DISTINCT
        // folds the rows into one, so a lone "R1" means no course kept another room.
        QCOMPARE(SqlRunner::select(*db, "SELECT DISTINCT raum FROM kurs", de()).rows, QList<QStringList>{{"R1"}});
    }

    void englishSchemaForEveryOtherLanguage()
    {
        // Spanish has no schema of its own: the German table name is unknown there, and the
        // engine's message stays in English.
        QCOMPARE(outcome("SELECT * FROM schueler", SqlChapter::select, "es"), "!no such table: schueler");
        QCOMPARE(outcome("SELECT last_name FROM student WHERE id = 7", SqlChapter::select, "en"), "last_name/Schaefer");
        // The preview needs no connection from the caller and gives the tables by name in a fixed
        // order, which the comparison below relies on.
        const auto preview = SqlRunner::previewSchoolTables("en", de());
        QStringList names;
        int rows = 0;
        for (const auto &[name, table] : preview) {
            names << name;
            rows += table.rows.size();
        }
        QCOMPARE(names, QStringList({"teacher", "class", "student", "course", "enrollment"}));
        QCOMPARE(rows, 37);
    }

    void runawayQueriesAreStopped()
    {
        // courseOptions() hands out a reference to settings shared by later runs, so the old
        // budget is kept and put back. It returns before the second query, which is meant to meet
        // the row cap under the normal budget.
        const int saved = SqlRunner::courseOptions().budgetMs;
        SqlRunner::courseOptions().budgetMs = 200;
        const QString endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
        // No row ever comes back: only the time budget ends it.
        QCOMPARE(outcome(endless + "SELECT count(*) FROM c"), QLatin1Char('!') + de().interrupted);
        SqlRunner::courseOptions().budgetMs = saved;
        // Rows come back without end: the row cap ends it long before the budget.
        QCOMPARE(outcome(endless + "SELECT x FROM c"), QLatin1Char('!') + de().tooManyRows);
        // The comparisons above take their text from de() and would pass with any wording, so the
        // start of the message is pinned here.
        QVERIFY(de().interrupted.startsWith("Abfrage abgebrochen"));
    }

    // Past the text guards, the connection refuses what no exercise needs and says what it was.
    void connectionRefusalsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // Begins with SELECT and holds no banned word, so it gets past assertAllowed() and it is
        // the connection that refuses it.
        const QString tokenizer = "SELECT fts3_tokenizer('simple', x'4141414141414141')";
        QTest::newRow("de") << "de" << tokenizer << "!fts3_tokenizer() ist hier nicht erlaubt.";
        QTest::newRow("en") << "en" << tokenizer << "!fts3_tokenizer() is not allowed here.";
        QTest::newRow("es") << "es" << tokenizer << "!fts3_tokenizer() no está permitido aquí.";
        // The wording is written out in these rows, so a missing translation shows up as a
        // difference.
        QTest::newRow("expansion de") << "de" << doublingStatement() << "!Abfrage abgebrochen: Sie braucht zu viel Speicher.";
        QTest::newRow("expansion es") << "es" << doublingStatement() << "!Consulta cancelada: necesita demasiada memoria.";
        // The DDL checks read a table's columns this way.
        QTest::newRow("columns") << "de" << "SELECT name FROM pragma_table_info('klasse')" << "name/id/name/jahrgang";
    }
    void connectionRefusalsInEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        QCOMPARE(outcome(statement, SqlChapter::select, language), expected);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSqlRunner)
#include "tst_sql_runner.moc"
