/*
 * Runs RelModelExerciseChecker on small hand-built pairs of models, the solution first and the
 * given answer second. A check returns three parts in fixed order: tables, columns with their
 * PK/FK marks, and foreign keys. The tests compare the German texts of those parts letter by
 * letter, so a change of wording or issue order in the checker shows up here. Most pairs start
 * from the same two-table model, of which a test alters its own copy. The highlight functions run
 * on the same kind of pair and answer with ids instead of texts.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"
#include "modules/diagramme/models/rel_check.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The marks come before the type here, while the braces below follow the member order of
// RelColumn: name, type, PK, FK. Column names are read as UTF-8, types as Latin-1.
RelColumn col(const char *name, bool pk = false, bool fk = false, const char *type = "INTEGER")
{
    return {QString::fromUtf8(name), QString::fromLatin1(type), pk, fk};
}

// Tables built here share the default position; the tests of this class read ids, names, columns
// and keys, not places.
RelTable table(const char *id, const char *name, QList<RelColumn> columns)
{
    return RelTable(QString::fromLatin1(id), QString::fromUtf8(name), {}, columns);
}

// The from side holds the foreign key column, the to side is the table referred to. Both ends are
// stored as plain ids and names without any lookup, so a key can be built with empty columns or
// turned round.
RelForeignKey fk(const char *id, const char *from, const char *fromColumn, const char *to, const char *toColumn)
{
    RelForeignKey k;
    k.id = QString::fromLatin1(id);
    k.fromTableId = QString::fromLatin1(from);
    k.toTableId = QString::fromLatin1(to);
    k.fromColumn = QString::fromLatin1(fromColumn);
    k.toColumn = QString::fromLatin1(toColumn);
    return k;
}

// Builds a new document on each call, so a test may change its copy without touching the solution
// it is checked against.
RelModelDocument shop()
{
    RelModelDocument doc;
    doc.tables = {table("t1", "Kunde", {col("id", true), col("name", false, false, "TEXT")}),
                  table("t2", "Bestellung", {col("id", true), col("kunde_id", false, true)})};
    doc.foreignKeys = {fk("fk1", "t2", "kunde_id", "t1", "id")};
    return doc;
}

} // namespace

class TestRelCheck : public QObject {
    Q_OBJECT

private slots:
    void equalDocumentsPassAllParts()
    {
        const DiagramExerciseCheckResult r = RelModelExerciseChecker::check(shop(), shop());
        QCOMPARE(r.correct, 3);
        // The texts differ in order: the expected part lists the table names sorted (Bestellung,
        // Kunde), while the summary below keeps the order of the document (Kunde, Bestellung).
        QCOMPARE(r.parts[0].given, QStringLiteral("2 Tabellen"));
        // The expected part lists the tables by name, while the summary below keeps the order of
        // the document, Kunde first.
        QCOMPARE(r.parts[0].expected, QStringLiteral("Bestellung, Kunde"));
        QCOMPARE(r.parts[1].label, QStringLiteral("Spalten / PK / FK"));
        // Counts the columns of both tables together: 2 in Kunde and 2 in Bestellung.
        QCOMPARE(r.parts[1].given, QStringLiteral("4/4 korrekt"));
        QCOMPARE(r.parts[1].expected, QStringLiteral("4 Spalten mit PK/FK-Kennzeichnung"));
        QCOMPARE(r.parts[2].given, QStringLiteral("1 Verbindungen"));
        QCOMPARE(r.parts[2].expected, QStringLiteral("Bestellung.kunde_id → Kunde.id"));
        QCOMPARE(r.summary, QStringLiteral("Tabellen: Kunde[id(PK), name]; Bestellung[id(PK), kunde_id(FK)]. "
                                           "FK: Bestellung.kunde_id → Kunde.id."));
    }

    void emptyDocuments()
    {
        // With nothing to compare, each part passes: 0 of 0 columns counts as correct, and the
        // summary keeps its frame with empty lists.
        const DiagramExerciseCheckResult r = RelModelExerciseChecker::check({}, {});
        QCOMPARE(r.correct, 3);
        QCOMPARE(r.parts[1].given, QStringLiteral("0/0 korrekt"));
        QCOMPARE(r.summary, QStringLiteral("Tabellen: . FK: ."));
    }

    void namesAndTypesCompareLoosely()
    {
        RelModelDocument given = shop();
        given.tables[0].name = QStringLiteral("kunde");
        // The solution says TEXT for this column; another type costs nothing.
        given.tables[0].columns[1].type = QStringLiteral("INTEGER");
        given.tables[1].columns[1].name = QStringLiteral("Kunde_ID");
        // A key refers to its column by name, so the different case goes into the key as well as
        // into the table. That way the key part has to compare loosely too, not just the column
        // part.
        given.foreignKeys[0].fromColumn = QStringLiteral("Kunde_ID");
        QCOMPARE(RelModelExerciseChecker::check(shop(), given).correct, 3);
    }

    // QTest calls this slot for the rows of markIssues; the column names here must match the
    // QFETCH names there. Each row holds the two expected marks, the two given marks and the
    // resulting text.
    void markIssues_data()
    {
        QTest::addColumn<bool>("expectedPk");
        QTest::addColumn<bool>("expectedFk");
        QTest::addColumn<bool>("givenPk");
        QTest::addColumn<bool>("givenFk");
        QTest::addColumn<QString>("issue");
        QTest::newRow("fk mark lost") << true << true << true << false
                                      << QStringLiteral("T.c: Kennzeichnung PK (erwartet PK/FK)");
        // Given columns without a mark print as nothing, which leaves two spaces before the
        // bracket, whereas an expected column without a mark prints as a dash, as in the next row.
        QTest::newRow("pk mark lost") << true << false << false << false
                                      << QStringLiteral("T.c: Kennzeichnung  (erwartet PK)");
        QTest::newRow("mark not wanted") << false << false << false << true
                                         << QStringLiteral("T.c: Kennzeichnung FK (erwartet –)");
    }
    void markIssues()
    {
        QFETCH(bool, expectedPk);
        QFETCH(bool, expectedFk);
        QFETCH(bool, givenPk);
        QFETCH(bool, givenFk);
        QFETCH(QString, issue);
        RelModelDocument expected;
        expected.tables = {table("t", "T", {col("c", expectedPk, expectedFk)})};
        RelModelDocument given;
        given.tables = {table("t", "T", {col("c", givenPk, givenFk)})};
        const DiagramExerciseCheckResult r = RelModelExerciseChecker::check(expected, given);
        QVERIFY(!r.parts[1].ok);
        QCOMPARE(r.parts[1].given, issue);
    }

    // A missing table is one issue, however many columns it has; a table that is there reports its
    // missing columns singly. The list stops after four issues: A takes one, B.a to B.c take
    // three, and B.d and B.e no longer appear.
    void missingTableAndIssueCut()
    {
        RelModelDocument expected;
        expected.tables = {table("t1", "A", {col("a"), col("b"), col("c"), col("d")}),
                           table("t2", "B", {col("a"), col("b"), col("c"), col("d"), col("e")})};
        RelModelDocument given;
        given.tables = {table("t2", "B", {})};
        const DiagramExerciseCheckResult r = RelModelExerciseChecker::check(expected, given);
        QCOMPARE(r.parts[0].given, QStringLiteral("fehlt: A"));
        QCOMPARE(r.parts[1].given, QStringLiteral("A: Tabelle fehlt; B.a: fehlt; B.b: fehlt; B.c: fehlt"));
        // The given tables now stand in the order B, A and A has a column too many. Neither counts
        // as a column issue, so the result is 4 + 5 = 9 of 9.
        given.tables.append(table("t1", "A", {col("a"), col("b"), col("c"), col("d"), col("extra")}));
        given.tables[0].columns = expected.tables[1].columns;
        QCOMPARE(RelModelExerciseChecker::check(expected, given).parts[1].given, QStringLiteral("9/9 korrekt"));
    }

    void foreignKeyDirectionAndColumns()
    {
        RelModelDocument swapped = shop();
        // Same two tables and columns, but the other direction: the pair does not match, so it
        // shows once as missing and once as extra.
        swapped.foreignKeys = {fk("g", "t1", "id", "t2", "kunde_id")};
        DiagramExerciseCheckResult r = RelModelExerciseChecker::check(shop(), swapped);
        QCOMPARE(r.parts[2].given,
                 QStringLiteral("fehlt: Bestellung.kunde_id → Kunde.id · extra: Kunde.id → Bestellung.kunde_id"));

        RelModelDocument bare = shop();
        // A given key without columns does not match a solution that names them; its empty names
        // print as question marks.
        bare.foreignKeys = {fk("g", "t2", "", "t1", "")};
        QCOMPARE(RelModelExerciseChecker::check(shop(), bare).parts[2].given,
                 QStringLiteral("fehlt: Bestellung.kunde_id → Kunde.id · extra: Bestellung.? → Kunde.?"));

        RelModelDocument twice = shop();
        // Equal keys are counted, not merged: two in the solution against one given leaves one
        // missing, and two against two passes.
        twice.foreignKeys.append(fk("fk2", "t2", "kunde_id", "t1", "id"));
        r = RelModelExerciseChecker::check(twice, shop());
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: Bestellung.kunde_id → Kunde.id"));
        QVERIFY(RelModelExerciseChecker::check(twice, twice).parts[2].ok);
    }

    // Only columns are missing or marked otherwise: those rows of the solution are marked,
    // names compared loosely; a table missing as a whole marks no rows of its own.
    void columnsToMarkWhenOnlyColumnsDiffer()
    {
        RelModelDocument given = shop();
        // Marks are written as solution table id, "#" and column index from zero. Kunde lacks
        // "name" (t1#1) and kunde_id has lost its FK mark (t2#1), while "ID" still matches "id".
        given.tables[0].columns = {col("ID", true)};
        given.tables[1].columns = {col("id", true), col("kunde_id")};
        QCOMPARE(RelModelExerciseChecker::columnsToMark(shop(), given),
                 (QSet<QString>{QStringLiteral("t1#1"), QStringLiteral("t2#1")}));
        QVERIFY(RelModelExerciseChecker::diffHighlight(shop(), given).missingNodeIds.isEmpty());
        QVERIFY(RelModelExerciseChecker::columnsToMark(shop(), shop()).isEmpty());
        // With Kunde gone altogether its t1#1 disappears from the set, although "name" is just as
        // absent as before.
        given.tables.removeFirst();
        QCOMPARE(RelModelExerciseChecker::columnsToMark(shop(), given), QSet<QString>{QStringLiteral("t2#1")});
    }

    // Columns the task does not name count by their marks; a key line whose columns the task
    // does not name matches any line between the same two tables, in its own direction.
    void unnamedColumnsCountByMarks()
    {
        RelModelDocument expected = shop();
        // After this loop just Kunde.name has to match by name; both "id" columns and kunde_id may
        // be called anything as long as their marks fit.
        for (RelTable &t : expected.tables)
            for (RelColumn &c : t.columns)
                c.nameStated = c.name == QLatin1String("name");
        RelModelDocument given;
        // Table ids differ from the solution's on purpose of the match by name: "nr" stands for
        // Kunde.id as PK, "bestellNr" for Bestellung.id as PK, and "kunde" for kunde_id as FK.
        given.tables = {table("a", "Kunde", {col("nr", true), col("name")}),
                        table("b", "Bestellung", {col("bestellNr", true), col("kunde", false, true)})};
        given.foreignKeys = {fk("g", "b", "kunde", "a", "nr")};
        QCOMPARE(RelModelExerciseChecker::check(expected, given).correct, 3);
        QVERIFY(RelModelExerciseChecker::diffHighlight(expected, given).extraLinkIds.isEmpty());

        // A named column still needs its name; a column too few shows by its marks, a key line
        // by its two tables.
        given.tables[0].columns[1].name = QStringLiteral("vorname");
        // Bestellung still has two columns, but none with an FK mark is left for the solution's
        // unnamed FK column. The issue therefore gives a number and the marks instead of a name.
        given.tables[1].columns[1].isForeignKey = false;
        given.foreignKeys = {fk("g", "a", "nr", "b", "kunde")};
        const DiagramExerciseCheckResult r = RelModelExerciseChecker::check(expected, given);
        QCOMPARE(r.parts[1].given, QStringLiteral("Kunde.name: fehlt; Bestellung: fehlt 1 Spalte (FK)"));
        QCOMPARE(r.parts[2].given,
                 QStringLiteral("fehlt: Bestellung → Kunde · extra: Kunde.nr → Bestellung.kunde"));

        // The marks survive the JSON of a stored exercise.
        QVERIFY(RelModelDocument::fromJson(expected.toJson()).toJson() == expected.toJson());
        // The default value of nameStated is not written, so a model that never sets it has no
        // such entry in its JSON.
        QVERIFY(!QString::fromStdString(shop().toJson().dump()).contains(QStringLiteral("nameStated")));
    }

    void diffAndPayload()
    {
        RelModelDocument given = shop();
        // The reversed key is reported twice, under the id it has in each model: "fk1" as missing
        // from the solution, "g" as extra in the answer.
        given.foreignKeys = {fk("g", "t1", "id", "t2", "kunde_id")};
        given.tables.append(table("t3", "Artikel", {}));
        const DiagramDiffHighlight d = RelModelExerciseChecker::diffHighlight(shop(), given);
        QVERIFY(d.missingNodeIds.isEmpty());
        QCOMPARE(d.extraNodeIds, QSet<QString>{QStringLiteral("t3")});
        QCOMPARE(d.missingLinkIds, QSet<QString>{QStringLiteral("fk1")});
        QCOMPARE(d.extraLinkIds, QSet<QString>{QStringLiteral("g")});
        // The same comparison reached through the kind name and JSON must agree with the direct
        // call.
        const auto viaKind = DiagramDiffHighlightX::compute(shop().toJson(), given.toJson(), QStringLiteral("relModel"));
        QVERIFY(viaKind);
        QCOMPARE(viaKind->extraLinkIds, d.extraLinkIds);
        const std::string payload = RelModelExerciseChecker::instructorPayload(shop(), given).toStdString();
        QVERIFY(payload.find("relModel") != std::string::npos);
        // parse throws on text that is not JSON, so the payload as a whole has to be one JSON
        // object.
        QVERIFY(ordered_json::parse(payload).is_object());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestRelCheck)
#include "tst_rel_check.moc"
