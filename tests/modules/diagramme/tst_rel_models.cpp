/*
 * Checks the relational model's data types without a GUI: reading and writing JSON, card geometry,
 * column lookup, foreign key line ends and labels. Small helpers build the input, and the expected
 * values are written out as literal JSON or plain numbers, so a changed layout constant or key
 * order shows up here. Reading follows two rules that the tests hold apart: list entries that are
 * not objects are skipped, while a wrong value inside an object makes the whole read throw.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/rel_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

RelModelDocument read(const char *text)
{
    return RelModelDocument::fromJson(ordered_json::parse(text));
}

// Columns are named c0, c1 and so on, so a test can address the last of n columns as c(n-1). The
// id is the same on each call, so two such tables in one document could not be told apart by id.
RelTable tableWith(int columns, QPointF at = {})
{
    QList<RelColumn> list;
    for (int i = 0; i < columns; ++i)
        list.append({QStringLiteral("c%1").arg(i), QStringLiteral("INTEGER"), false, false});
    return RelTable(QStringLiteral("t"), QStringLiteral("T"), at, list);
}

// Leaves both sides unset; a test that needs a stored side sets it on the result.
RelForeignKey fk(const char *fromColumn, const char *toColumn)
{
    RelForeignKey k;
    k.id = QStringLiteral("fk1");
    k.fromTableId = QStringLiteral("t1");
    k.toTableId = QStringLiteral("t2");
    k.fromColumn = QString::fromLatin1(fromColumn);
    k.toColumn = QString::fromLatin1(toColumn);
    return k;
}

} // namespace

class TestRelModels : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectReadsAsDefaultDocument()
    {
        const RelModelDocument doc = read("{}");
        QCOMPARE(doc.title, QStringLiteral("Relationales Datenbankmodell"));
        // Compared as text, so the order of the keys counts too; ordered_json writes them in the
        // order they were inserted.
        QCOMPARE(QString::fromStdString(doc.toJson().dump()),
                 QStringLiteral(R"({"title":"Relationales Datenbankmodell","tables":[],"foreignKeys":[]})"));
    }

    void tableDefaultsAndSkippedItems()
    {
        // Each list mixes entries that are not objects with ones that are: two of the four tables,
        // one of the three columns and one of the two keys survive.
        const RelModelDocument doc = read(R"({"tables":[1,"x",{"id":"t1","columns":[2,"c",{}]},{"id":"t2"}],
                                              "foreignKeys":[true,{"id":"fk","fromTableId":"t1","toTableId":"t2"}]})");
        QCOMPARE(doc.tables.size(), 2);
        QCOMPARE(doc.tables[0].name, QStringLiteral("Tabelle"));
        QCOMPARE(doc.tables[0].columns.size(), 1);
        QCOMPARE(doc.tables[0].columns[0].name, QStringLiteral("col"));
        QCOMPARE(doc.tables[0].columns[0].type, QStringLiteral("INTEGER"));
        // A read table never gets the editor's default key column.
        QVERIFY(doc.tables[1].columns.isEmpty());
        // Without columns the header's 40 would be the whole height, so the minimum of 90 applies.
        QCOMPARE(doc.tables[1].size(), QSizeF(200, 90));
        QCOMPARE(doc.foreignKeys.size(), 1);
        QCOMPARE(doc.foreignKeys[0].fromColumn, QString());
        // Built without a column list, a table does get the default key column. One row makes 40 +
        // 22 = 62, which is still raised to 90.
        const RelTable made(QStringLiteral("t"), QStringLiteral("T"), {});
        QCOMPARE(made.columns.size(), 1);
        QCOMPARE(made.columns[0].keyLabel(), QStringLiteral("PK"));
        QCOMPARE(made.size().height(), 90.0);
    }

    void badValuesFailTheWholeRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("number title") << R"({"title":1})";
        QTest::newRow("object tables") << R"({"tables":{}})";
        // A missing id is an error, whereas a missing name falls back to "Tabelle": links between
        // tables need the id, the name is for display.
        QTest::newRow("table without id") << R"({"tables":[{"name":"A"}]})";
        QTest::newRow("key without from table") << R"({"foreignKeys":[{"id":"f","toTableId":"t"}]})";
        QTest::newRow("text primary key") << R"({"tables":[{"id":"t","columns":[{"isPrimaryKey":"yes"}]}]})";
        QTest::newRow("text dy") << R"({"tables":[{"id":"t","position":{"dy":"2"}}]})";
        // The value is well-formed text of 2001 characters, so it is the length alone that makes
        // the read fail.
        QTest::newRow("overlong name") << QStringLiteral(R"({"tables":[{"id":"t","name":"%1"}]})").arg(QString(2001, u'x'));
    }
    void badValuesFailTheWholeRead()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, RelModelDocument::fromJson(ordered_json::parse(json.toStdString())));
    }

    void roundTripKeepsEverything()
    {
        RelModelDocument doc;
        doc.tables.append(RelTable(QStringLiteral("t1"), QStringLiteral("Kunde"), QPointF(10.5, 20),
                                   QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("TEXT"), true, true}}));
        // One side is set and the other is not, so the expected text shows both cases: "fromSide"
        // is written as "w" and "toSide" is left out. The empty column name is still written as
        // "".
        RelForeignKey k = fk("a", "");
        k.fromSide = DiagramNesw::w;
        doc.foreignKeys.append(k);
        const ordered_json j = doc.toJson();
        QCOMPARE(RelModelDocument::fromJson(j).toJson().dump(), j.dump());
        QCOMPARE(QString::fromStdString(j["foreignKeys"][0].dump()),
                 QStringLiteral(R"({"id":"fk1","fromTableId":"t1","toTableId":"t2","fromColumn":"a","toColumn":"",)"
                                R"("fromSide":"w"})"));
        // Side names are matched exactly: a capital "N" and the word "north" both read as no side.
        // Unlike a wrong type, they do not fail the read, and they are dropped on the next write.
        const RelModelDocument odd = read(R"({"foreignKeys":[{"id":"f","fromTableId":"a","toTableId":"b","fromSide":"N","toSide":"north"}]})");
        QVERIFY(!odd.foreignKeys[0].fromSide && !odd.foreignKeys[0].toSide);
        QVERIFY(!odd.toJson()["foreignKeys"][0].contains("fromSide"));
    }

    void cardGeometry()
    {
        // The height is 40 for the header plus 22 per column, held between 90 and 420. Three
        // columns give 40 + 66 = 106 and seventeen give 414; eighteen would give 436 and are cut
        // to 420.
        QCOMPARE(tableWith(3).size().height(), 106.0);
        QCOMPARE(tableWith(17).size().height(), 414.0);
        QCOMPARE(tableWith(18).size().height(), 420.0);
        const RelTable big = tableWith(20, QPointF(0, 100));
        // The row's centre is counted on past the capped card: 100 + 40 + 19.5 * 22 = 569, below
        // the card's bottom edge at 520. A column that is not found gives the card's own centre
        // instead.
        QCOMPARE(big.columnCenterY(QStringLiteral("c19")), 569.0);
        QCOMPARE(big.rect().bottom(), 520.0);
        QCOMPARE(big.columnCenterY(QStringLiteral("none")), big.center().y());
    }

    void columnLookup()
    {
        RelTable t = tableWith(1);
        t.columns.append({QStringLiteral("kundenNr"), QStringLiteral("INTEGER"), false, true});
        t.columns.append({QStringLiteral("KUNDENNR"), QStringLiteral("INTEGER"), false, false});
        // The search trims the name and ignores case, so both spellings match and the first of
        // them, at index 1, wins.
        QCOMPARE(t.columnIndexByName(QStringLiteral("  KundenNr ")), 1);
        QCOMPARE(t.columnIndexByName(QStringLiteral("   ")), -1);
        QCOMPARE(t.columnIndexByName(QStringLiteral("x")), -1);
    }

    void lineEnds()
    {
        RelTable a(QStringLiteral("t1"), QStringLiteral("A"), QPointF(0, 0),
                   QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("INTEGER"), true, false},
                                    {QStringLiteral("kundenNr"), QStringLiteral("INTEGER"), false, true}});
        RelTable b(QStringLiteral("t2"), QStringLiteral("B"), QPointF(400, 0));
        RelForeignKey k = fk("kundenNr", "id");
        // The stored side must lose here: while the key names a column that the table has, the
        // line leaves at that column's row, on the edge facing the other table.
        k.fromSide = DiagramNesw::n;
        const RelFkEndpoints ends = relFkEndpoints(a, b, k);
        QCOMPARE(ends.fromSide, DiagramNesw::e);
        QCOMPARE(ends.fromPoint, QPointF(200, 40 + 1.5 * 22));
        QCOMPARE(ends.toSide, DiagramNesw::w);
        // Row 0 of the default column "id" lies at 40 + 11 = 51. Had the name not been found, the
        // point would sit at the card's centre, 45.
        QCOMPARE(ends.toPoint, QPointF(400, 51));
        // With no column to aim at, the stored side decides, and the line starts at the middle of
        // the top edge.
        k.fromColumn.clear();
        const RelFkEndpoints top = relFkEndpoints(a, b, k);
        QCOMPARE(top.fromSide, DiagramNesw::n);
        QCOMPARE(top.fromPoint, QPointF(100, 0));
        // Same centre x: both face east.
        const RelTable below(QStringLiteral("t3"), QStringLiteral("C"), QPointF(0, 300));
        QCOMPARE(relFkFacingSide(a, below.center()), DiagramNesw::e);
        QCOMPARE(relFkFacingSide(below, a.center()), DiagramNesw::e);
    }

    void labels()
    {
        QCOMPARE(fk("", "").label(), QStringLiteral("FK"));
        QCOMPARE(fk("kundenNr", "kundenNr").label(), QStringLiteral("kundenNr → kundenNr"));
        QCOMPARE(fk("kundenNr", "").label(), QStringLiteral("kundenNr → ?"));
        QCOMPARE((RelColumn{QStringLiteral("x"), {}, true, true}).keyLabel(), QStringLiteral("PK/FK"));
        QCOMPARE((RelColumn{QStringLiteral("x"), {}, false, true}).keyLabel(), QStringLiteral("FK"));
        QCOMPARE((RelColumn{QStringLiteral("x"), {}, false, false}).keyLabel(), QString());
    }

    // A copy of the document (an undo step, the stored answer) shares its lists until one side writes.
    void writingLookupLeavesACopyAlone()
    {
        RelModelDocument doc;
        doc.tables.append(tableWith(2, QPointF(10, 20)));
        // The copy has to be made before the pointer is fetched. A pointer taken earlier would
        // lead into storage that both documents share, and writing through it would change the
        // copy too.
        const RelModelDocument copy = doc;
        RelTable *t = doc.tableById(QStringLiteral("t"));
        t->name = QStringLiteral("Kunde");
        // The column list inside the table is shared as well, so the writing access here has to
        // detach it separately from the list of tables.
        t->columns[0].isPrimaryKey = true;
        QCOMPARE(doc.tables[0].name, QStringLiteral("Kunde"));
        QCOMPARE(copy.tables[0].name, QStringLiteral("T"));
        QVERIFY(!copy.tables[0].columns[0].isPrimaryKey);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestRelModels)
#include "tst_rel_models.moc"
