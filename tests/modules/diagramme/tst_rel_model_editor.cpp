#include "support/test_main.h"

#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/services/rel_fk_painter.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/seeded_random.h"

#include <QtTest>

#include <cmath>
#include <nlohmann/json.hpp>

using Editor = RelModelEditor;
using S = DiagramNesw;

namespace {

RelColumn column(const QString &name, bool pk = false, bool fk = false, const QString &type = QStringLiteral("INTEGER"))
{
    return RelColumn{name, type, pk, fk};
}

// A left of B, both with the default "id" column.
RelModelDocument twoTables()
{
    RelModelDocument doc;
    doc.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("A"), QPointF(100, 100)));
    doc.tables.append(RelTable(QStringLiteral("t_2"), QStringLiteral("B"), QPointF(500, 100)));
    return doc;
}

RelForeignKey key(const QString &id, const QString &from, const QString &to, const QString &fromColumn = QString(),
                  const QString &toColumn = QString())
{
    RelForeignKey fk;
    fk.id = id;
    fk.fromTableId = from;
    fk.toTableId = to;
    fk.fromColumn = fromColumn;
    fk.toColumn = toColumn;
    return fk;
}

QPointF port(const RelModelDocument &doc, const QString &table, S side)
{
    return diagramNeswPort(doc.tableById(table)->rect(), side);
}

// A connect drag from a port of A to a port of B, released 10 px beside the target port, then
// the dialog confirmed with `reverse` or not, then its close.
void dragLink(Editor &editor, S fromSide, S toSide, bool reverse = false)
{
    editor.startPortDrag(QStringLiteral("t_1"), fromSide);
    const QPointF target = port(editor.document(), QStringLiteral("t_2"), toSide) + QPointF(0, 10);
    editor.updatePortDrag(target);
    const auto link = editor.endPortDrag(target);
    QVERIFY(link);
    QCOMPARE(link->toTableId, QStringLiteral("t_2"));
    auto fields = editor.fkDialogPreset(std::nullopt, link->fromTableId, link->toTableId);
    QVERIFY(fields);
    QCOMPARE(fields->fromTableId, QStringLiteral("t_1"));
    QCOMPARE(fields->toTableId, QStringLiteral("t_2"));
    QCOMPARE(fields->toColumn, QStringLiteral("id"));
    if (reverse) {
        std::swap(fields->fromTableId, fields->toTableId);
        std::swap(fields->fromColumn, fields->toColumn);
    }
    QCOMPARE(editor.applyFkDialog(std::nullopt, *fields), Editor::FkApply::applied);
    editor.finishLink(*link);
}

std::pair<S, S> sidesOf(const RelForeignKey &fk)
{
    return {fk.fromSide.value_or(S::n), fk.toSide.value_or(S::n)};
}

// Twelve tables, `columns` to a row, and 22 keys among them.
RelModelDocument crowdedTables(int columns)
{
    RelModelDocument doc;
    for (int i = 0; i < 12; ++i)
        doc.tables.append(RelTable(QStringLiteral("t_%1").arg(i + 1), QStringLiteral("T%1").arg(i + 1),
                                   QPointF(60 + (i % columns) * 280, 80 + (i / columns) * 220),
                                   QList<RelColumn>{column(QStringLiteral("id"), true), column(QStringLiteral("name")),
                                                    column(QStringLiteral("ref_id"), false, true)}));
    for (int i = 0; i < 22; ++i)
        doc.foreignKeys.append(key(QStringLiteral("fk_%1").arg(i + 1), QStringLiteral("t_%1").arg(i % 12 + 1),
                                   QStringLiteral("t_%1").arg((i * 5 + 3) % 12 + 1), QStringLiteral("ref_id"),
                                   QStringLiteral("id")));
    return doc;
}

// 150 tables on a grid of 15 columns and 200 keys between random pairs, as a large saved model.
RelModelDocument largeModel()
{
    RelModelDocument doc;
    for (int i = 0; i < 150; ++i)
        doc.tables.append(RelTable(QStringLiteral("t_%1").arg(i + 1), QStringLiteral("Tabelle%1").arg(i + 1),
                                   QPointF(60 + (i % 15) * 300, 80 + (i / 15) * 220),
                                   QList<RelColumn>{column(QStringLiteral("id"), true), column(QStringLiteral("name")),
                                                    column(QStringLiteral("ref_id"), false, true)}));
    SeededRandom r(150);
    for (int i = 0; i < 200; ++i) {
        const int a = r.nextInt(150);
        const int b = (r.nextInt(150 - 1) + a + 1) % 150;
        doc.foreignKeys.append(key(QStringLiteral("fk_%1").arg(i + 1), QStringLiteral("t_%1").arg(a + 1),
                                   QStringLiteral("t_%1").arg(b + 1), QStringLiteral("ref_id"), QStringLiteral("id")));
    }
    return doc;
}

} // namespace

class TestRelModelEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newTablesAreNumberedPlacedAndSelected()
    {
        Editor editor;
        editor.setDocument(RelModelDocument());
        QCOMPARE(editor.addTable(QStringLiteral("Tabelle")), QStringLiteral("t_1"));
        const RelTable &first = editor.document().tables.first();
        QCOMPARE(first.name, QStringLiteral("Tabelle2"));
        QCOMPARE(first.position, QPointF(72, 96));
        QCOMPARE(first.columns.size(), 1);
        QCOMPARE(first.columns[0].keyLabel(), QStringLiteral("PK"));
        QCOMPARE(first.columns[0].type, QStringLiteral("INTEGER"));
        QCOMPARE(editor.selectedTableId(), QStringLiteral("t_1"));
        const QList<QPointF> next{{120, 132}, {168, 168}, {216, 96}, {72, 132}};
        for (const QPointF &p : next) {
            editor.addTable(QStringLiteral("Tabelle"));
            QCOMPARE(editor.document().tables.last().position, p);
        }
        editor.addTable(QStringLiteral("Tabelle"), QPointF(96, 8));
        QCOMPARE(editor.document().tables.last().position, QPointF(96, 8));

        // Numbering goes on after the highest "_<n>" of tables and keys alike.
        RelModelDocument loaded = twoTables();
        loaded.foreignKeys.append(key(QStringLiteral("fk_5"), QStringLiteral("t_1"), QStringLiteral("t_2")));
        editor.setDocument(loaded);
        QCOMPARE(editor.addTable(QStringLiteral("T")), QStringLiteral("t_6"));
        // Undo removes the table and the selection; redo brings it back.
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().tables.size(), 2);
        QVERIFY(!editor.selectedTableId());
        QVERIFY(editor.redo());
        QCOMPARE(editor.document().tables.size(), 3);
    }

    void connectDragKeepsLeftAndRightPorts_data()
    {
        QTest::addColumn<S>("start");
        QTest::addColumn<S>("target");
        QTest::addColumn<S>("fromSide");
        QTest::addColumn<S>("toSide");
        QTest::newRow("w to e") << S::w << S::e << S::w << S::e;
        QTest::newRow("n to e: A's side facing B") << S::n << S::e << S::e << S::e;
        QTest::newRow("e to s: B's side facing A") << S::e << S::s << S::e << S::w;
    }
    void connectDragKeepsLeftAndRightPorts()
    {
        QFETCH(S, start);
        QFETCH(S, target);
        QFETCH(S, fromSide);
        QFETCH(S, toSide);
        Editor editor;
        editor.setDocument(twoTables());
        dragLink(editor, start, target);
        QCOMPARE(editor.document().foreignKeys.size(), 1);
        const RelForeignKey fk = editor.document().foreignKeys.first();
        QCOMPARE(fk.id, QStringLiteral("fk_3"));
        QCOMPARE(sidesOf(fk), std::pair(fromSide, toSide));
        QVERIFY(!editor.dragSource() && !editor.dragPoint() && !editor.rubberFrom());
        // One undo gives the facing sides the dialog set, a second one removes the key.
        QVERIFY(editor.undo());
        QCOMPARE(sidesOf(editor.document().foreignKeys.first()), std::pair(S::e, S::w));
        QVERIFY(editor.undo());
        QVERIFY(editor.document().foreignKeys.isEmpty());
    }

    void reversedInTheDialogTheDraggedPortsFollowTheirTables()
    {
        Editor editor;
        editor.setDocument(twoTables());
        dragLink(editor, S::e, S::w, true);
        const RelForeignKey fk = editor.document().foreignKeys.first();
        QCOMPARE(fk.fromTableId, QStringLiteral("t_2"));
        QCOMPARE(fk.toTableId, QStringLiteral("t_1"));
        QCOMPARE(fk.fromColumn, QStringLiteral("id"));
        QVERIFY(fk.toColumn.isEmpty());
        QCOMPARE(sidesOf(fk), std::pair(S::w, S::e));
    }

    void dragsThatReachNoOtherTableLinkNothing()
    {
        Editor editor;
        editor.setDocument(twoTables());
        const QPointF bEast = port(editor.document(), QStringLiteral("t_2"), S::e);
        // 30 px from every port.
        editor.startPortDrag(QStringLiteral("t_1"), S::e);
        editor.updatePortDrag(bEast + QPointF(30, 0));
        QVERIFY(editor.rubberFrom());
        QVERIFY(!editor.endPortDrag(bEast + QPointF(30, 0)));
        QVERIFY(!editor.dragSource() && !editor.rubberFrom());
        // Another port of the start table itself.
        editor.startPortDrag(QStringLiteral("t_1"), S::e);
        QVERIFY(!editor.endPortDrag(port(editor.document(), QStringLiteral("t_1"), S::s)));
        QVERIFY(!editor.rubberFrom());
        // Released on its own start port: that port is skipped, and none other is near.
        editor.startPortDrag(QStringLiteral("t_1"), S::e);
        QVERIFY(!editor.endPortDrag(port(editor.document(), QStringLiteral("t_1"), S::e)));
        QVERIFY(editor.document().foreignKeys.isEmpty());
        QCOMPARE(editor.history().undoCount(), 0);
    }

    void foreignKeyDialogPresetsAndWriteBack()
    {
        Editor editor;
        RelModelDocument one;
        one.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("A"), QPointF()));
        editor.setDocument(one);
        QVERIFY(!editor.fkDialogPreset(std::nullopt));

        RelModelDocument doc;
        doc.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("kunde"), QPointF(500, 100)));
        doc.tables.append(RelTable(QStringLiteral("t_2"), QStringLiteral("bestellung"), QPointF(100, 100),
                                   QList<RelColumn>{column(QStringLiteral("id"), true),
                                                    column(QStringLiteral("KundenNr")),
                                                    column(QStringLiteral("kundenNr")),
                                                    column(QStringLiteral("kunden_id"), false, true)}));
        editor.setDocument(doc);
        // The from table's first FK column, and "id" for the referenced one; a from table equal
        // to the to table moves the to table on.
        auto preset = editor.fkDialogPreset(std::nullopt, QStringLiteral("t_2"), QStringLiteral("t_2"));
        QVERIFY(preset);
        QCOMPARE(preset->toTableId, QStringLiteral("t_1"));
        QCOMPARE(preset->fromColumn, QStringLiteral("kunden_id"));
        QCOMPARE(preset->toColumn, QStringLiteral("id"));
        // A referenced table without "id" offers its primary key, else its first column.
        RelModelDocument keyed = doc;
        keyed.tables.append(RelTable(QStringLiteral("t_3"), QStringLiteral("rubrik"), QPointF(900, 100),
                                     QList<RelColumn>{column(QStringLiteral("name")), column(QStringLiteral("rubrikNr"), true)}));
        keyed.tables.append(RelTable(QStringLiteral("t_4"), QStringLiteral("notiz"), QPointF(900, 400),
                                     QList<RelColumn>{column(QStringLiteral("text"))}));
        editor.setDocument(keyed);
        QCOMPARE(editor.fkDialogPreset(std::nullopt, QStringLiteral("t_2"), QStringLiteral("t_3"))->toColumn,
                 QStringLiteral("rubrikNr"));
        QCOMPARE(editor.fkDialogPreset(std::nullopt, QStringLiteral("t_2"), QStringLiteral("t_4"))->toColumn,
                 QStringLiteral("text"));
        editor.setDocument(doc);

        QCOMPARE(editor.applyFkDialog(std::nullopt, {QStringLiteral("t_2"), QStringLiteral("t_2"), {}, {}}),
                 Editor::FkApply::sameTable);
        QCOMPARE(editor.history().undoCount(), 0);

        QCOMPARE(editor.applyFkDialog(std::nullopt, {QStringLiteral("t_2"), QStringLiteral("t_1"),
                                                     QStringLiteral("  kundenNr "), QStringLiteral(" id")}),
                 Editor::FkApply::applied);
        const RelForeignKey fk = editor.document().foreignKeys.first();
        QCOMPARE(fk.fromColumn, QStringLiteral("kundenNr"));
        QCOMPARE(fk.toColumn, QStringLiteral("id"));
        QCOMPARE(sidesOf(fk), std::pair(S::e, S::w));
        const RelTable *child = editor.document().tableById(QStringLiteral("t_2"));
        QVERIFY(!child->columns[1].isForeignKey); // KundenNr: another case
        QVERIFY(child->columns[2].isForeignKey);
        QCOMPARE(editor.document().tables.size(), 2);

        // Editing a key presets its own columns and resets the sides a rewiring chose.
        editor.selectFk(fk.id);
        QVERIFY(editor.reverseSelectedFk());
        const RelForeignKey reversed = editor.document().foreignKeys.first();
        QCOMPARE(reversed.fromTableId, QStringLiteral("t_1"));
        QCOMPARE(reversed.fromColumn, QStringLiteral("id"));
        QCOMPARE(reversed.toColumn, QStringLiteral("kundenNr"));
        QCOMPARE(sidesOf(reversed), std::pair(S::w, S::e));
        QVERIFY(editor.document().tableById(QStringLiteral("t_2"))->columns[2].isForeignKey);
        preset = editor.fkDialogPreset(fk.id);
        QCOMPARE(preset->fromColumn, QStringLiteral("id"));
        QCOMPARE(preset->toColumn, QStringLiteral("kundenNr"));
    }

    void tableDialogKeepsUntouchedTypesAndFallsBackToId()
    {
        QCOMPARE(Editor::shownColumnType(QStringLiteral("VARCHAR(50)")), QStringLiteral("INTEGER"));
        QCOMPARE(Editor::shownColumnType(QStringLiteral("DATE")), QStringLiteral("DATE"));
        RelTable t(QStringLiteral("t_1"), QStringLiteral("Kunde"), QPointF(),
                   QList<RelColumn>{column(QStringLiteral("id"), true), column(QStringLiteral("name"), false, false,
                                                                               QStringLiteral("VARCHAR(50)"))});
        QList<RelColumn> working = t.columns;
        Editor::addDialogColumn(working);
        QCOMPARE(working.last().name, QStringLiteral("spalte3"));
        working[0].name.clear();
        Editor::applyTableDialogTo(t, QStringLiteral("  "), working);
        QCOMPARE(t.name, QStringLiteral("Kunde"));
        QCOMPARE(t.columns.size(), 2);
        QCOMPARE(t.columns[0].type, QStringLiteral("VARCHAR(50)"));

        for (RelColumn &c : working)
            c.name.clear();
        Editor::applyTableDialogTo(t, QStringLiteral(" Kundin "), working);
        QCOMPARE(t.name, QStringLiteral("Kundin"));
        QCOMPARE(t.columns.size(), 1);
        QCOMPARE(t.columns[0].name, QStringLiteral("id"));
        QCOMPARE(t.columns[0].keyLabel(), QStringLiteral("PK"));
        QCOMPARE(t.columns[0].type, QStringLiteral("INTEGER"));
    }

    void deletingAReferencedTableTakesItsKeysAndUndoBringsThemBack()
    {
        Editor editor;
        RelModelDocument doc = twoTables();
        doc.tables.append(RelTable(QStringLiteral("t_3"), QStringLiteral("C"), QPointF(100, 400)));
        doc.foreignKeys.append(key(QStringLiteral("fk_1"), QStringLiteral("t_1"), QStringLiteral("t_2")));
        doc.foreignKeys.append(key(QStringLiteral("fk_2"), QStringLiteral("t_3"), QStringLiteral("t_2")));
        doc.foreignKeys.append(key(QStringLiteral("fk_3"), QStringLiteral("t_1"), QStringLiteral("t_3")));
        editor.setDocument(doc);
        editor.selectTable(QStringLiteral("t_2"));
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().tables.size(), 2);
        QCOMPARE(editor.document().foreignKeys.size(), 1);
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), doc.toJson());
        QVERIFY(!editor.deleteSelected());
    }

    void arrangementFillsTheGridAndFacesTheKeys()
    {
        Editor editor;
        RelModelDocument doc;
        for (int i = 0; i < 7; ++i)
            doc.tables.append(RelTable(QStringLiteral("t_%1").arg(i + 1), QStringLiteral("T%1").arg(i), QPointF(10, 10 * i)));
        RelForeignKey second = key(QStringLiteral("fk_1"), QStringLiteral("t_1"), QStringLiteral("t_2"));
        second.fromSide = S::w;
        second.toSide = S::s;
        doc.foreignKeys.append(second);
        doc.foreignKeys.append(key(QStringLiteral("fk_2"), QStringLiteral("t_1"), QStringLiteral("t_4")));
        doc.foreignKeys.append(key(QStringLiteral("fk_3"), QStringLiteral("t_1"), QStringLiteral("gone")));
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const QList<QPointF> expected{{72, 96}, {352, 96}, {632, 96}, {72, 316}, {352, 316}, {632, 316}, {72, 536}};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(editor.document().tables[i].position, expected[i]);
        const auto &keys = editor.document().foreignKeys;
        QCOMPARE(sidesOf(keys[0]), std::pair(S::e, S::w));
        QCOMPARE(sidesOf(keys[1]), std::pair(S::e, S::e));
        QVERIFY(!keys[2].fromSide && !keys[2].toSide);
        // One undo step for the whole arrangement.
        QCOMPARE(editor.history().undoCount(), 1);
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), doc.toJson());
        QVERIFY(!Editor().arrange());
    }

    // Parallel keys between two arranged tables share their line's middle: their labels stack.
    void parallelKeyLabelsDoNotOverlap_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("withColumns");
        QTest::newRow("two") << 2 << false;
        QTest::newRow("three") << 3 << false;
        QTest::newRow("two with columns") << 2 << true;
    }
    void parallelKeyLabelsDoNotOverlap()
    {
        QFETCH(int, keys);
        QFETCH(bool, withColumns);
        Editor editor;
        RelModelDocument doc = twoTables();
        for (int i = 0; i < keys; ++i)
            doc.foreignKeys.append(key(QStringLiteral("fk_%1").arg(i + 1), QStringLiteral("t_1"), QStringLiteral("t_2"),
                                       withColumns ? QStringLiteral("id") : QString(),
                                       withColumns ? QStringLiteral("id") : QString()));
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const QHash<QString, QRectF> rects = relFkLabelRects(editor.document());
        QCOMPARE(rects.size(), keys);
        const QList<QRectF> boxes = rects.values();
        for (int i = 0; i < boxes.size(); ++i)
            for (int k = i + 1; k < boxes.size(); ++k)
                QVERIFY(!boxes[i].intersects(boxes[k]));
        // What the board draws is those boxes.
        for (const LineDrawing &line : relFkLines(editor.document(), {}))
            QCOMPARE(line.shapes.last().rect, rects.value(line.id));
    }

    // A crowded model dragged, edited and grown step by step: the lines and labels kept from
    // the last drawing always equal a drawing from scratch, and a drag step routes and places
    // few anew.
    void cachedKeyLinesAndLabelsEqualAFullDrawing()
    {
        Editor editor;
        editor.setDocument(crowdedTables(4));
        RelFkDrawingCache cache;
        RelFkPaintOptions cached;
        cached.cache = &cache;
        int otherLines = 0, otherLabels = 0;
        QHash<QString, LineDrawing> last;
        const auto check = [&](const char *what, bool dragStep) {
            const QList<LineDrawing> drawn = relFkLines(editor.document(), cached);
            RelFkPaintOptions fresh = cached;
            fresh.cache = nullptr;
            QCOMPARE(drawn, relFkLines(editor.document(), fresh));
            const qsizetype keys = editor.document().foreignKeys.size();
            if (dragStep) {
                QVERIFY2(cache.lines.routedAnew() < keys && cache.labels.placedAnew() < keys, what);
                QVERIFY2(cache.drawings.drawnAnew() < keys, what);
                // Keys beyond the dragged table's own moved too: the caches saw their change.
                for (const RelForeignKey &fk : editor.document().foreignKeys) {
                    if (fk.fromTableId == QLatin1String("t_1") || fk.toTableId == QLatin1String("t_1"))
                        continue;
                    const LineDrawing now = *std::find_if(drawn.begin(), drawn.end(),
                                                          [&](const LineDrawing &d) { return d.id == fk.id; });
                    otherLines += now.shapes.first() != last.value(fk.id).shapes.value(0);
                    otherLabels += now.shapes.last() != last.value(fk.id).shapes.value(2);
                }
            }
            last.clear();
            for (const LineDrawing &d : drawn)
                last.insert(d.id, d);
        };
        check("first", false);
        for (int i = 0; i < 60; ++i) {
            editor.moveTable(QStringLiteral("t_1"), QPointF(9, 6));
            check("table drag", true);
        }
        QVERIFY(otherLines > 0);
        QVERIFY(otherLabels > 0);
        // A selection and the dark theme change drawings whose places stay.
        cached.selectedFkId = QStringLiteral("fk_3");
        check("selection", false);
        cached.dark = true;
        check("dark", false);
        RelModelDocument changed = editor.document();
        changed.foreignKeys[4].fromColumn = QStringLiteral("name");
        editor.setDocument(changed);
        check("column", false);
        changed.tables[5].columns.append(column(QStringLiteral("extra")));
        editor.setDocument(changed);
        check("taller table", false);
        // Same box, other rows: the keys at "id" and "ref_id" leave from other heights.
        changed.tables[3].columns.swapItemsAt(0, 2);
        editor.setDocument(changed);
        check("columns reordered", false);
        changed.foreignKeys.append(key(QStringLiteral("fk_99"), QStringLiteral("t_2"), QStringLiteral("t_11")));
        editor.setDocument(changed);
        check("new key", false);
    }

    // A label with no place free of other lines settles for the first free one (or one they
    // cross only along its own line). It stays while the moved lines cross its places as they
    // did and run along its own line neither time, and while a moved table covers none of them.
    void aSettledLabelStaysWhileItsPlacesAreCrossedAsBefore()
    {
        const QRectF first(20, -10, 20, 20), second(60, -10, 20, 20);
        const auto upright = [](double x) { return QList<QPointF>{{x, -50}, {x, 80}}; };
        const QList<QPointF> own{{0, 0}, {200, 0}};
        const DiagramLabelCache::Key key{QStringLiteral("ref_id"), own};
        const DiagramLabelCache::Crossing crossing = [](const QList<QPointF> &line, const DiagramLabelCache::Key &,
                                                        const DiagramLabelCache::Probe::Tested &tested) {
            for (qsizetype i = 1; i < line.size(); ++i)
                if (diagramSegmentCrossesRect(line[i - 1], line[i], tested.place))
                    return true;
            return false;
        };
        const QList<QRectF> aside{QRectF(0, 100, 20, 20)};
        // Lines a and c cross the first place, line b the second.
        const QList<QList<QPointF>> before{own, upright(30), upright(70), upright(36)};
        const struct {
            const char *what;
            QList<QPointF> a;
            QRectF table;
            bool kept;
        } steps[] = {
            {"a on within the first place", upright(34), aside.first(), true},
            {"a out of it, c still in", upright(50), aside.first(), false},
            {"a along the label's own line", {{25, -50}, {25, 0}, {34, 0}}, aside.first(), false},
            {"a table between the places", upright(30), QRectF(44, -5, 12, 10), true},
            {"a table on the first place", upright(30), QRectF(30, 5, 12, 10), false},
        };
        for (const auto &step : steps) {
            DiagramLabelCache cache;
            cache.begin({QStringLiteral("label")}, aside, before);
            DiagramLabelCache::Probe probe;
            probe.add(first);
            probe.addTested(first, first | second, 2);
            probe.add(second);
            probe.addTested(second, first | second, 1);
            probe.recordsEveryPlace();
            probe.settleOnCrossedPlaces([](const QList<QPointF> &line, const QList<QPointF> &ownLine) {
                return diagramPathsOverlap(ownLine, line);
            });
            cache.store(0, key, probe, first);
            cache.begin({QStringLiteral("label")}, {step.table}, {own, step.a, upright(70), upright(36)});
            QVERIFY2(cache.reuse(0, key, {}, crossing).has_value() == step.kept, step.what);
        }
    }

    // On a large board the labels settle for places other lines cross, and those stay while a
    // moved line crosses them the same way: a drag step there and back, and across the board,
    // still draws what a drawing from scratch does.
    void cachedDrawingOfALargeBoardEqualsAFullOne()
    {
        Editor editor;
        editor.setDocument(largeModel());
        RelFkDrawingCache cache;
        RelFkPaintOptions cached;
        cached.cache = &cache;
        RelFkPaintOptions fresh;
        QCOMPARE(relFkLines(editor.document(), cached), relFkLines(editor.document(), fresh));
        int placed = 0, steps = 0;
        for (const auto &[table, count] : {std::pair("t_1", 40), std::pair("t_1", -40), std::pair("t_23", 30)}) {
            for (int i = 0; i < std::abs(count); ++i) {
                const QPointF forth(i % 2 ? 4 : -1, 2);
                editor.moveTable(QString::fromLatin1(table), count > 0 ? forth : -forth);
                const QList<LineDrawing> drawn = relFkLines(editor.document(), cached);
                placed += cache.labels.placedAnew();
                ++steps;
                if (i % 5 == 4)
                    QCOMPARE(drawn, relFkLines(editor.document(), fresh));
            }
        }
        // A few labels a step: those of the moved table's keys and of the places they change
        // (placing every label whose searched area a moved line passes took about 20).
        QVERIFY2(placed < 12 * steps, qPrintable(QString::number(double(placed) / steps)));
    }

    // On a long board whose view shows its left end, a drag step places only the labels near the
    // view: those lie where a drawing from scratch puts them, the far ones keep their place, and
    // once the view takes in the whole board every label is where a drawing from scratch puts it.
    void labelsFarOffTheViewWaitUntilTheyShow()
    {
        Editor editor;
        editor.setDocument(crowdedTables(12));
        RelFkDrawingCache cache;
        RelFkPaintOptions options;
        options.cache = &cache;
        QRectF view(0, 0, 700, 500);
        options.shows = [&view](const QRectF &box) { return box.intersects(view.adjusted(-256, -256, 256, 256)); };
        RelFkPaintOptions fresh;
        const auto labels = [](const QList<LineDrawing> &lines) {
            QHash<QString, LineShape> out;
            for (const LineDrawing &l : lines)
                out.insert(l.id, l.shapes.last());
            return out;
        };
        QHash<QString, LineShape> before = labels(relFkLines(editor.document(), options));
        int kept = 0;
        for (int i = 0; i < 30; ++i) {
            editor.moveTable(QStringLiteral("t_1"), QPointF(7, 5));
            const auto drawn = labels(relFkLines(editor.document(), options));
            const auto full = labels(relFkLines(editor.document(), fresh));
            QCOMPARE(drawn.size(), full.size());
            for (auto it = full.begin(); it != full.end(); ++it) {
                const LineShape is = drawn.value(it.key());
                if (it->rect.intersects(view))
                    QVERIFY2(is == *it, qPrintable(it.key()));
                else if (!is.rect.intersects(view) && !(is == *it)) {
                    QVERIFY2(is == before.value(it.key()), qPrintable(it.key()));
                    ++kept;
                }
            }
            before = drawn;
        }
        // The far end of the board moved with the drag, and its labels waited.
        QVERIFY(kept > 0);
        view = QRectF(0, 0, 4000, 1000);
        QCOMPARE(relFkLines(editor.document(), options), relFkLines(editor.document(), fresh));
    }

    // The steps of a drag search no label place, and lanes only for the keys routed otherwise
    // than at rest: every other key is drawn as at rest, a moved line's label beside it. Once
    // the drag rests (a pause or its end) the board equals a drawing from scratch.
    void aDragSearchesNoLabelUntilItRests()
    {
        Editor editor;
        editor.setDocument(crowdedTables(4));
        RelFkDrawingCache cache;
        RelFkPaintOptions options;
        options.cache = &cache;
        const RelFkPaintOptions fresh;
        const auto byId = [](const QList<LineDrawing> &lines) {
            QHash<QString, LineDrawing> out;
            for (const LineDrawing &l : lines)
                out.insert(l.id, l);
            return out;
        };
        QSet<QString> atTheTable;
        for (const RelForeignKey &fk : editor.document().foreignKeys)
            if (fk.fromTableId == u"t_1" || fk.toTableId == u"t_1")
                atTheTable << fk.id;
        auto atRest = byId(relFkLines(editor.document(), options));
        int otherLines = 0;
        for (const int steps : {25, 50}) {
            options.moving = true;
            for (int i = 0; i < 25; ++i) {
                editor.moveTable(QStringLiteral("t_1"), QPointF(9, 6));
                const auto moving = byId(relFkLines(editor.document(), options));
                QCOMPARE(moving.size(), atRest.size());
                for (const LineDrawing &drawn : moving) {
                    const LineDrawing &was = atRest[drawn.id];
                    const QList<QPointF> line = drawn.shapes.first().points;
                    if (line == was.shapes.first().points) {
                        QVERIFY2(drawn.shapes.last() == was.shapes.last(), qPrintable(drawn.id));
                        continue;
                    }
                    otherLines += !atTheTable.contains(drawn.id);
                    QVERIFY2(diagramPathGap(line, drawn.shapes.last().rect) < 8, qPrintable(drawn.id));
                }
            }
            options.moving = false;
            atRest = byId(relFkLines(editor.document(), options));
            QVERIFY2(atRest == byId(relFkLines(editor.document(), fresh)),
                     qPrintable(QStringLiteral("after %1 steps").arg(steps)));
        }
        // Lines past the dragged table's own were routed round it while it moved.
        QVERIFY(otherLines > 0);
    }

    void rewiringMovesOneEndToAnotherTable()
    {
        Editor editor;
        RelModelDocument doc = twoTables();
        doc.tables.append(RelTable(QStringLiteral("t_3"), QStringLiteral("C"), QPointF(500, 400)));
        doc.foreignKeys.append(key(QStringLiteral("fk_1"), QStringLiteral("t_1"), QStringLiteral("t_2"),
                                   QStringLiteral("id"), QStringLiteral("id")));
        editor.setDocument(doc);
        editor.selectFk(QStringLiteral("fk_1"));
        // Onto a port of the fixed (from) table: nothing changes.
        editor.startRewire(false);
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(300, 151)));
        QVERIFY(!editor.endRewire(port(editor.document(), QStringLiteral("t_1"), S::s)));
        QCOMPARE(editor.history().undoCount(), 0);
        QVERIFY(!editor.rewireFromEnd() && !editor.dragPoint());
        // Onto C's west port: the to end moves there, the column names stay.
        editor.startRewire(false);
        QVERIFY(editor.endRewire(port(editor.document(), QStringLiteral("t_3"), S::w) + QPointF(5, 5)));
        const RelForeignKey fk = editor.document().foreignKeys.first();
        QCOMPARE(fk.toTableId, QStringLiteral("t_3"));
        QCOMPARE(fk.toSide, std::optional(S::w));
        QCOMPARE(fk.toColumn, QStringLiteral("id"));
    }

    void aPressNearALineOverACardHitsTheLine()
    {
        Editor editor;
        RelModelDocument doc = twoTables();
        // C lies between A and B, so the straight line A → B runs across it.
        doc.tables.append(RelTable(QStringLiteral("t_3"), QStringLiteral("C"), QPointF(320, 120)));
        doc.foreignKeys.append(key(QStringLiteral("fk_1"), QStringLiteral("t_1"), QStringLiteral("t_2")));
        doc.foreignKeys.append(key(QStringLiteral("fk_2"), QStringLiteral("t_1"), QStringLiteral("missing")));
        editor.setDocument(doc);
        QCOMPARE(editor.hitFk(QPointF(400, 160)), std::optional(QStringLiteral("fk_1")));
        QCOMPARE(editor.hitFk(QPointF(400, 172.9)), std::optional(QStringLiteral("fk_1")));
        QVERIFY(!editor.hitFk(QPointF(400, 173.1)));
    }

    void viewOnlyRefusesEveryChange()
    {
        Editor editor(true);
        editor.setDocument(twoTables());
        QVERIFY(editor.addTable(QStringLiteral("T")).isEmpty());
        editor.selectTable(QStringLiteral("t_1"));
        QVERIFY(!editor.selectedTableId());
        QVERIFY(!editor.arrange());
        QCOMPARE(editor.applyFkDialog(std::nullopt, {QStringLiteral("t_1"), QStringLiteral("t_2"), {}, {}}),
                 Editor::FkApply::missing);
        editor.moveTable(QStringLiteral("t_1"), QPointF(5, 5));
        QCOMPARE(editor.document().toJson(), twoTables().toJson());
    }

    void painterEndsLabelsAndColours()
    {
        RelModelDocument doc = twoTables();
        doc.foreignKeys.append(key(QStringLiteral("fk_1"), QStringLiteral("t_1"), QStringLiteral("t_2")));
        doc.foreignKeys.append(key(QStringLiteral("fk_2"), QStringLiteral("t_1"), QStringLiteral("nowhere")));
        doc.foreignKeys.append(key(QStringLiteral("fk_3"), QStringLiteral("t_2"), QStringLiteral("t_1"),
                                   QStringLiteral("kundenNr"), QStringLiteral("id")));
        RelFkPaintOptions options;
        options.selectedFkId = QStringLiteral("fk_3");
        options.highlightFkIds = {QStringLiteral("fk_3")};
        const QList<LineDrawing> lines = relFkLines(doc, options);
        QCOMPARE(lines.size(), 2); // the key to a missing table draws nothing at all

        // A → B without columns: from A's east edge centre straight to B's west edge centre.
        const LineDrawing &plain = lines[0];
        QCOMPARE(plain.shapes.size(), 3);
        QCOMPARE(plain.shapes[0].points.first(), QPointF(300, 145));
        QCOMPARE(plain.shapes[0].points.last(), QPointF(500, 145));
        QCOMPARE(plain.shapes[0].color, QColor(0x61, 0x61, 0x61));
        QCOMPARE(plain.shapes[0].width, 1.6);
        // The open arrow head at the referenced end: wing, tip, wing, 10 long at ±0.4 rad.
        const QPolygonF head = plain.shapes[1].points;
        QCOMPARE(head.size(), 3);
        QCOMPARE(head[1], QPointF(500, 145));
        QCOMPARE(head[0], QPointF(500 - 10 * std::cos(-0.4), 145 - 10 * std::sin(-0.4)));
        QCOMPARE(head[2], QPointF(500 - 10 * std::cos(0.4), 145 - 10 * std::sin(0.4)));
        QCOMPARE(plain.shapes[2].text, QStringLiteral("FK"));
        // Beside the middle of the line, above it and clear of it by the gap every close label
        // keeps (fk_3, which shares the line, turns off below).
        const QRectF label = plain.shapes[2].rect;
        QCOMPARE(label.center(), QPointF(400, 145 - DiagramLineLabel::kNearGap - label.height() / 2));

        // Selected and highlighted: the highlight colour, 2.4 wide, with a blue label.
        const LineDrawing &marked = lines[1];
        QCOMPARE(marked.shapes[0].color, QColor(0xC6, 0x28, 0x28));
        QCOMPARE(marked.shapes[0].width, 2.4);
        QCOMPARE(marked.shapes[2].text, QStringLiteral("kundenNr → id"));
        QCOMPARE(marked.shapes[2].textColor, QColor(0x00, 0x91, 0xFC));

        // A rubber band straight down leaves and arrives on east sides.
        options = {};
        options.rubberStart = QPointF(100, 100);
        options.rubberEnd = QPointF(100, 300);
        const LineDrawing band = relFkLines(RelModelDocument(), options).first();
        QCOMPARE(band.id, QStringLiteral("#rubber"));
        QCOMPARE(band.shapes.first().points,
                 QPolygonF(diagramOrthogonalPoints(QPointF(100, 100), QPointF(100, 300), S::e, S::e)));
    }

    void polylineMiddle()
    {
        QCOMPARE(relPolylineMid({}), QPointF());
        QCOMPARE(relPolylineMid({QPointF(3, 4)}), QPointF(3, 4));
        QCOMPARE(relPolylineMid({QPointF(3, 4), QPointF(3, 4)}), QPointF(3, 4));
        QCOMPARE(relPolylineMid({QPointF(0, 0), QPointF(10, 0), QPointF(10, 30)}), QPointF(10, 10));
    }
};

VELTARO_TEST_MAIN(TestRelModelEditor)
#include "tst_rel_model_editor.moc"
