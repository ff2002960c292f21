/*
 * Runs SQL statements through SqlTaskActions against tasks from SqlCatalog and compares what comes
 * back: a table, or an error text in its place. Each case looks its task up by id, passes it with
 * a statement, a language code and the messages of that same language, and then reads the outcome.
 * The language also decides the schema: "de" has German table and column names, "en" and "es" the
 * English ones. No case depends on an earlier one, because a change made by one run is gone in the
 * next.
 */
#include "support/test_main.h"

#include "data/sql_catalog.h"
#include "services/sql_task_actions.h"

#include <QtTest>

namespace {

SqlTask task(const QString &id)
{
    // An id missing from the catalogue gives a default task instead of a failure here, so a test
    // whose expectation an empty task could meet has to check the id itself.
    const auto found = SqlCatalog::byId(id);
    return found.value_or(SqlTask{});
}

QString rows(const SqlTableResult &table)
{
    // The header is the first line, so columns a and b with one row 1, 2 become "a|b/1|2".
    // Everything after the first slash is data alone.
    QStringList lines{table.columns.join(QLatin1Char('|'))};
    for (const QStringList &row : table.rows)
        lines << row.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('/'));
}

} // namespace

// What the task page does with the engine: its starting text, a run and the tables it shows.
class TestSqlTaskActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startTextFollowsTheChapter_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("query") << "sel_01" << "SELECT ";
        QTest::newRow("join query") << "join_01" << "SELECT ";
        QTest::newRow("change") << "dml_01" << "";
        QTest::newRow("create") << "ddl_01" << "CREATE ";
    }
    void startTextFollowsTheChapter()
    {
        QFETCH(QString, id);
        QFETCH(QString, text);
        // Without this check a removed id would be tested as an empty task, and the row that
        // expects an empty text might then pass for the wrong reason.
        QVERIFY(SqlCatalog::byId(id));
        QCOMPARE(SqlTaskActions::startText(task(id)), text);
    }

    void runShowsTheVerificationQueryAfterAChange()
    {
        const SqlTask update = task(QStringLiteral("dml_03"));
        const auto de = SqlTaskActions::run(update, update.solutionSql, QStringLiteral("de"), SqlUiMessages::forLanguage("de"));
        // The table is tested for presence before the lines below dereference it; QVERIFY leaves
        // the test function when it fails.
        QVERIFY(de.handled && de.table && !de.error);
        QCOMPARE(de.table->columns, (QStringList{"schueler_id", "kurs_id", "note"}));
        // The whole table, ordered by student and course, with the changed grade.
        QVERIFY(de.table->rows.size() > 3);
        // Student 2, course 1, now with grade 2. The seed data has no such row, which the second
        // run below confirms.
        QVERIFY(de.table->rows.contains(QStringList({"2", "1", "2"})));
        QStringList keys;
        // Both ids are padded to three digits so that sorting text equals sorting numbers up to
        // 999: 2 and 10 become 002 and 010, while unpadded "10" would sort before "2".
        for (const QStringList &row : de.table->rows)
            keys << QStringLiteral("%1/%2").arg(row[0].toInt(), 3, 10, QLatin1Char('0')).arg(row[1].toInt(), 3, 10, QLatin1Char('0'));
        QStringList sorted = keys;
        sorted.sort();
        QCOMPARE(keys, sorted);

        // Every run starts from the seed data: a statement that changes nothing shows the seed.
        const auto seed = SqlTaskActions::run(update, QStringLiteral("UPDATE belegung SET note = 2 WHERE 0"), QStringLiteral("de"),
                                              SqlUiMessages::forLanguage("de"));
        // WHERE 0 matches no row, so the changed grade could only appear here if the first run's
        // update had survived.
        QVERIFY(seed.table && !seed.table->rows.contains(QStringList({"2", "1", "2"})));

        // Other languages run the verification query on the English schema; the learner's own
        // statement is taken as typed.
        const auto en = SqlTaskActions::run(update, QStringLiteral("UPDATE enrollment SET grade = 2 WHERE student_id = 2 AND course_id = 1"),
                                            QStringLiteral("en"), SqlUiMessages::forLanguage("en"));
        QVERIFY(en.table && !en.error);
        QCOMPARE(en.table->columns, (QStringList{"student_id", "course_id", "grade"}));
        // section from the first slash on drops the header, whose names differ between the two
        // schemas; the data rows must be identical.
        QCOMPARE(rows(*en.table).section(u'/', 1), rows(*de.table).section(u'/', 1));
        // The German solution is not translated for an English run, so it fails on a table name
        // the English schema does not have, and the error names that table.
        const auto germanWords = SqlTaskActions::run(update, update.solutionSql, QStringLiteral("en"), SqlUiMessages::forLanguage("en"));
        QVERIFY(!germanWords.table && germanWords.error && germanWords.error->contains(QStringLiteral("belegung")));
    }

    void refusalsAndEngineErrorsBecomeTheMessage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("change in a query chapter")
            << "join_01" << "INSERT INTO klasse (id, name, jahrgang) VALUES (9, 'X', 2020)"
            << "In diesem Kapitel sind Änderungsbefehle nicht erlaubt.";
        QTest::newRow("unknown table") << "sel_01" << "SELECT * FROM nirgends" << "no such table: nirgends";
        QTest::newRow("two statements") << "sel_01" << "SELECT 1; SELECT 2" << SqlUiMessages::forLanguage("de").oneStatementOnly;
        QTest::newRow("empty") << "dml_01" << "  " << SqlUiMessages::forLanguage("de").emptyQuery;
    }
    void refusalsAndEngineErrorsBecomeTheMessage()
    {
        QFETCH(QString, id);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        // The same German messages are used for each row, so the expected texts above are either
        // German sentences or the engine's own English wording.
        const auto outcome = SqlTaskActions::run(task(id), statement, QStringLiteral("de"), SqlUiMessages::forLanguage("de"));
        QVERIFY(outcome.handled);
        QVERIFY(!outcome.table);
        // The message only has to be contained, which leaves room for text around it. value_or
        // keeps the failure output printable when no error was set at all.
        QVERIFY2(outcome.error && outcome.error->contains(message), qPrintable(outcome.error.value_or("(none)")));
    }

    void queryWithoutRowsKeepsItsColumns()
    {
        // WHERE 0 gives an empty result, so the column names have to come from the statement and
        // cannot be read off a first row.
        const auto outcome = SqlTaskActions::run(task(QStringLiteral("sel_01")), QStringLiteral("SELECT id, name FROM klasse WHERE 0"),
                                                 QStringLiteral("de"), SqlUiMessages::forLanguage("de"));
        QVERIFY(outcome.table);
        QCOMPARE(outcome.table->columns, (QStringList{"id", "name"}));
        QVERIFY(outcome.table->rows.isEmpty());
    }

    void materialHasTheExpectedTableAndEveryTable()
    {
        const auto de = SqlTaskActions::load(task(QStringLiteral("sel_02")), QStringLiteral("de"), SqlUiMessages::forLanguage("de"));
        QVERIFY(de.expected);
        QCOMPARE(de.expected->columns, (QStringList{"vorname", "nachname"}));
        QStringList names;
        for (const auto &table : de.preview)
            names << table.first;
        // The order is part of the expectation: a preview that lists the same tables in another
        // order fails.
        QCOMPARE(names, (QStringList{"dozent", "klasse", "schueler", "kurs", "belegung"}));
        QVERIFY(!de.preview.first().second.rows.isEmpty());

        // Spanish has no schema of its own here: the expected columns and the first preview table
        // carry the English names.
        const auto es = SqlTaskActions::load(task(QStringLiteral("sel_02")), QStringLiteral("es"), SqlUiMessages::forLanguage("es"));
        QVERIFY(es.expected);
        QCOMPARE(es.expected->columns, (QStringList{"first_name", "last_name"}));
        QCOMPARE(es.preview.first().first, QStringLiteral("teacher"));
    }
};

VELTARO_TEST_MAIN(TestSqlTaskActions)
#include "tst_sql_task_actions.moc"
