#include "support/test_main.h"

#include "modules/diagramme/models/er_diagram_editor.h"
#include "modules/diagramme/services/er_chen_lines.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/utils/diagram_label_cache.h"
#include "utils/seeded_random.h"

#include <QtTest>

#include <cmath>
#include <nlohmann/json.hpp>

using Editor = ErDiagramEditor;

namespace {

ErDiagramDocument twoEntities(QPointF second = QPointF(600, 100))
{
    ErDiagramDocument doc;
    doc.entities.append(ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), QPointF(100, 100)));
    doc.entities.append(ErEntity(QStringLiteral("e_2"), QStringLiteral("Bestellung"), second));
    return doc;
}

ErRelation relation(const QString &id, const QString &from, const QString &to)
{
    ErRelation r;
    r.id = id;
    r.fromEntityId = from;
    r.toEntityId = to;
    r.label = QStringLiteral("bestellt");
    return r;
}

QPointF diamondCentre(const Editor &editor, int index)
{
    return editor.document().diamondCenter(editor.document().relations[index]);
}

// Twelve entities with three ovals each, `columns` to a row, and 22 relationships among them.
QHash<QString, LineDrawing> byId(const QList<LineDrawing> &lines)
{
    QHash<QString, LineDrawing> out;
    for (const LineDrawing &l : lines)
        out.insert(l.id, l);
    return out;
}

ErDiagramDocument crowdedBoard(int columns)
{
    ErDiagramDocument doc;
    for (int i = 0; i < 12; ++i) {
        ErEntity e(QStringLiteral("e_%1").arg(i + 1), QStringLiteral("E%1").arg(i + 1),
                   QPointF(80 + (i % columns) * 230, 90 + (i / columns) * 200));
        for (int a = 0; a < 3; ++a)
            e.attributes.append({QStringLiteral("a%1").arg(a), a == 0, QPointF(-40 + a * 70, -60)});
        doc.entities.append(e);
    }
    for (int i = 0; i < 22; ++i) {
        ErRelation r = relation(QStringLiteral("r_%1").arg(i + 1), QStringLiteral("e_%1").arg(i % 12 + 1),
                                QStringLiteral("e_%1").arg((i * 5 + 3) % 12 + 1));
        r.fromCard = i % 3 ? ErCardinality::one : ErCardinality::many;
        r.toCard = i % 2 ? ErCardinality::many : ErCardinality::one;
        doc.relations.append(r);
    }
    return doc;
}

} // namespace

class TestErDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberingContinuesAfterTheHighestSuffix()
    {
        Editor editor;
        ErDiagramDocument doc = twoEntities();
        doc.entities[0].id = QStringLiteral("e_7");
        doc.entities[1].id = QStringLiteral("kunde");
        doc.relations.append(relation(QStringLiteral("r_12"), QStringLiteral("e_7"), QStringLiteral("kunde")));
        editor.setDocument(doc);
        QCOMPARE(editor.idSeq(), 13);
        QCOMPARE(editor.addEntity(QStringLiteral("Entität"), std::nullopt, false), QStringLiteral("e_13"));
        QCOMPARE(editor.document().entities.last().name, QStringLiteral("Entität14"));

        ErDiagramDocument plain;
        plain.entities.append(ErEntity(QStringLiteral("e1"), QStringLiteral("A"), QPointF()));
        editor.setDocument(plain);
        QCOMPARE(editor.idSeq(), 1);
        QVERIFY(!editor.undo()); // a load clears the history
    }

    void newEntitiesFollowTheDefaultPlacesAndTheMode()
    {
        Editor free;
        const QList<QPointF> expected{{120, 140}, {168, 180}, {216, 220}, {264, 140}, {120, 180}};
        for (int k = 0; k < 5; ++k) {
            const QString id = free.addEntity(QStringLiteral("Entität"), std::nullopt, false);
            QCOMPARE(id, QStringLiteral("e_%1").arg(k + 1));
            QCOMPARE(free.selectedEntityId(), std::optional(id));
            const ErEntity &e = free.document().entities.last();
            QCOMPARE(e.name, QStringLiteral("Entität%1").arg(k + 2));
            QCOMPARE(e.position, expected[k]);
            QCOMPARE(e.attributes.size(), 1);
            QCOMPARE(e.attributes[0].name, QStringLiteral("id"));
            QVERIFY(e.attributes[0].isPrimaryKey);
        }
        Editor exercise;
        exercise.addEntity(QStringLiteral("Entity"), QPointF(48, 72), true);
        QCOMPARE(exercise.document().entities[0].position, QPointF(48, 72));
        QVERIFY(exercise.document().entities[0].attributes.isEmpty());

        // Read-only: nothing is added or remembered, but an oval can be pulled aside.
        Editor viewOnly(true);
        viewOnly.setDocument(twoEntities());
        QVERIFY(viewOnly.addEntity(QStringLiteral("Entität"), std::nullopt, false).isEmpty());
        QCOMPARE(viewOnly.document().entities.size(), 2);
        QVERIFY(!viewOnly.remember());
        viewOnly.moveEntity(QStringLiteral("e_1"), QPointF(5, 5));
        viewOnly.moveAttribute(QStringLiteral("e_1"), 0, QPointF(5, 5));
        QCOMPARE(viewOnly.document().entities[0].position, QPointF(100, 100));
        QCOMPARE(viewOnly.document().entities[0].attributes[0].offset, QPointF(-15, -51));
    }

    // One snapshot at the start of a drag: one undo takes the whole drag back; a redo repeats it.
    void oneUndoPerDrag()
    {
        Editor editor;
        editor.setDocument(twoEntities());
        editor.remember();
        for (int i = 0; i < 5; ++i)
            editor.moveEntity(QStringLiteral("e_1"), QPointF(10, 4));
        editor.remember();
        editor.moveAttribute(QStringLiteral("e_2"), 0, QPointF(-30, 0));
        const QPointF oval = editor.document().entities[1].attributes[0].offset;
        QCOMPARE(editor.document().entities[0].position, QPointF(150, 120));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().entities[0].position, QPointF(150, 120));
        QCOMPARE(editor.document().entities[1].attributes[0].offset, oval + QPointF(30, 0));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().entities[0].position, QPointF(100, 100));
        QVERIFY(!editor.undo());
        QVERIFY(editor.redo());
        QCOMPARE(editor.document().entities[0].position, QPointF(150, 120));
    }

    // Undo and restore clear the selection and any running connect drag or rewiring.
    void undoClearsTransientState()
    {
        Editor editor;
        editor.setDocument(twoEntities());
        editor.addEntity(QStringLiteral("Entität"), std::nullopt, false);
        editor.startPortDrag(QStringLiteral("e_1"), DiagramNesw::e);
        QVERIFY(editor.undo());
        QVERIFY(!editor.selectedEntityId() && !editor.dragSource() && !editor.dragPoint());
        QCOMPARE(editor.document().entities.size(), 2);
    }

    void entityDialogRules()
    {
        Editor editor;
        editor.setDocument(twoEntities());
        QList<ErAttribute> rows = editor.document().entities[0].attributes;
        Editor::addDialogAttribute(rows);
        QCOMPARE(rows.last().name, QStringLiteral("attribut2"));
        rows.append({QStringLiteral("  "), false, QPointF()});
        rows[0].offset = QPointF(400, 400); // a hand-placed oval goes back to the fan
        QVERIFY(editor.applyEntityDialog(QStringLiteral("e_1"), QStringLiteral("  "), rows));
        const ErEntity &e = editor.document().entities[0];
        QCOMPARE(e.name, QStringLiteral("Kunde"));
        QCOMPARE(e.attributes.size(), 2);
        QCOMPARE(e.attributes[0].offset, QPointF(33, -72));
        QVERIFY(!editor.applyEntityDialog(QStringLiteral("e_9"), QStringLiteral("X"), {}));
    }

    // Ovals named in the dialog keep 8 units off the shapes of other elements where the fan
    // would put them on one (another entity's oval 2 units above the new key, a diamond beside
    // the other ovals); ovals with room keep the fan's places.
    void dialogOvalsKeepOffTheirNeighbours()
    {
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("s"), QStringLiteral("Schueler"), QPointF(300, 60),
                                     QList<ErAttribute>{{QStringLiteral("name"), false, QPointF(30, 130)}}));
        doc.entities.append(ErEntity(QStringLiteral("l"), QStringLiteral("Lehrer"), QPointF(300, 300), QList<ErAttribute>{}));
        ErRelation r;
        r.id = QStringLiteral("r");
        r.fromEntityId = QStringLiteral("s");
        r.toEntityId = QStringLiteral("l");
        r.diamondPosition = QPointF(150, 420);
        doc.relations.append(r);
        Editor editor;
        editor.setDocument(doc);
        const QList<ErAttribute> rows{{QStringLiteral("lehrerNr"), true, QPointF()},
                                      {QStringLiteral("name"), false, QPointF()},
                                      {QStringLiteral("fach"), false, QPointF()},
                                      {QStringLiteral("raum"), false, QPointF()}};
        QVERIFY(editor.applyEntityDialog(QStringLiteral("l"), QString(), rows));
        ErEntity fan = editor.document().entities[1];
        fan.layoutAttributes();
        const ErEntity &placed = editor.document().entities[1];
        const ErEntity &other = editor.document().entities[0];
        QList<QRectF> shapes{other.rect(), QRectF(other.position + other.attributes[0].offset, other.attributes[0].size()),
                             QRectF(*r.diamondPosition, QSizeF(ErRelation::kDiamondWidth, ErRelation::kDiamondHeight))};
        int moved = 0;
        for (qsizetype i = 0; i < placed.attributes.size(); ++i) {
            const QRectF oval(placed.position + placed.attributes[i].offset, placed.attributes[i].size());
            for (const QRectF &shape : std::as_const(shapes))
                QVERIFY2(!oval.adjusted(-8, -8, 8, 8).intersects(shape), qPrintable(placed.attributes[i].name));
            QVERIFY(!oval.adjusted(-8, -8, 8, 8).intersects(placed.rect()));
            moved += placed.attributes[i].offset != fan.attributes[i].offset;
        }
        // The key above and the one oval beside the diamond; the other two keep the fan.
        QCOMPARE(moved, 2);
    }

    // An oval moved off a neighbour's shapes keeps off its own entity's other ovals too: a wall
    // of ovals over the middle of three leaves it room 72 aside, on the next oval, or 72 out.
    void aMovedDialogOvalKeepsOffItsSiblings()
    {
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("l"), QStringLiteral("Lehrer"), QPointF(300, 300), QList<ErAttribute>{}));
        // 112 wide (twelve letters), 284..396 across and 380..446 down.
        doc.entities.append(ErEntity(QStringLiteral("w"), QStringLiteral("Wand"), QPointF(900, 900),
                                     QList<ErAttribute>{{QStringLiteral("abcdefghijkl"), false, QPointF(-616, -520)},
                                                        {QStringLiteral("mnopqrstuvwx"), false, QPointF(-616, -490)}}));
        Editor editor;
        editor.setDocument(doc);
        const QList<ErAttribute> rows{{QStringLiteral("name"), false, QPointF()},
                                      {QStringLiteral("fach"), false, QPointF()},
                                      {QStringLiteral("raum"), false, QPointF()}};
        QVERIFY(editor.applyEntityDialog(QStringLiteral("l"), QString(), rows));
        const ErEntity &placed = editor.document().entities[0];
        const ErEntity &wall = editor.document().entities[1];
        QList<QRectF> ovals;
        for (const ErAttribute &a : placed.attributes)
            ovals << QRectF(placed.position + a.offset, a.size());
        for (qsizetype i = 0; i < ovals.size(); ++i) {
            const QRectF room = ovals[i].adjusted(-8, -8, 8, 8);
            for (const ErAttribute &w : wall.attributes)
                QVERIFY2(!room.intersects(QRectF(wall.position + w.offset, w.size())), qPrintable(placed.attributes[i].name));
            for (qsizetype k = 0; k < ovals.size(); ++k)
                QVERIFY2(k == i || !room.intersects(ovals[k]),
                         qPrintable(placed.attributes[i].name + u" on " + placed.attributes[k].name));
        }
    }

    // A tapped suggestion: a key replaces the placeholder "id"; a name already there is
    // replaced in place, key flag included.
    void attributePickReplacesTheIdRow()
    {
        ErDiagramDocument solution;
        solution.entities.append(ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), QPointF(),
                                          QList<ErAttribute>{{QStringLiteral("kundenNr"), true, QPointF()},
                                                             {QStringLiteral("Name"), false, QPointF()}}));
        solution.entities.append(ErEntity(QStringLiteral("e_2"), QStringLiteral("Artikel"), QPointF(),
                                          QList<ErAttribute>{{QStringLiteral("artikelNr"), true, QPointF()}}));
        QCOMPARE(Editor::attributeSuggestions(&solution, QStringLiteral(" kunde ")),
                 (QStringList{"kundenNr", "Name"}));
        QCOMPARE(Editor::attributeSuggestions(&solution, QStringLiteral("Lager")),
                 (QStringList{"artikelNr", "kundenNr", "Name"}));
        QCOMPARE(Editor::entityNameSuggestions(&solution), (QStringList{"Artikel", "Kunde"}));

        QList<ErAttribute> rows{{QStringLiteral("id"), true, QPointF()}, {QStringLiteral("plz"), false, QPointF()}};
        Editor::pickAttribute(rows, QStringLiteral("kundenNr"), &solution);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].name, QStringLiteral("plz"));
        QCOMPARE(rows[1].name, QStringLiteral("kundenNr"));
        QVERIFY(rows[1].isPrimaryKey);

        rows = {{QStringLiteral("id"), true, QPointF()}, {QStringLiteral("kunden nr"), false, QPointF()}};
        Editor::pickAttribute(rows, QStringLiteral("kundenNr"), &solution);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].name, QStringLiteral("kundenNr"));
        QVERIFY(rows[0].isPrimaryKey);

        // Not in the solution: the text as typed, no key; "id" stays.
        rows = {{QStringLiteral("id"), true, QPointF()}};
        Editor::pickAttribute(rows, QStringLiteral("Ort"), &solution);
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows[1].isPrimaryKey);
    }

    void deletingAnEntityTakesItsRelationships()
    {
        Editor editor;
        ErDiagramDocument doc = twoEntities();
        doc.entities.append(ErEntity(QStringLiteral("e_3"), QStringLiteral("Artikel"), QPointF(100, 500)));
        doc.relations = {relation(QStringLiteral("r_4"), QStringLiteral("e_1"), QStringLiteral("e_2")),
                         relation(QStringLiteral("r_5"), QStringLiteral("e_2"), QStringLiteral("e_3"))};
        editor.setDocument(doc);
        QVERIFY(!editor.deleteSelected());
        editor.selectEntity(QStringLiteral("e_1"));
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().entities.size(), 2);
        QCOMPARE(editor.document().relations.size(), 1);
        editor.selectRelation(QStringLiteral("r_5"));
        QVERIFY(editor.deleteSelected());
        QVERIFY(editor.document().relations.isEmpty() && !editor.selectedRelationId());
    }

    // Without relationships: rows of three from (72, 96) plus the room the ovals need to the
    // left and above, 460 and 260 apart while no occupied area is wider than 184 or higher than 196.
    void arrangementGaps_data()
    {
        QTest::addColumn<QString>("longName");
        QTest::addColumn<double>("columnGap");
        QTest::addColumn<double>("rowGap");
        QTest::newRow("narrow") << QString() << 460.0 << 260.0;
        // Three ovals of width 140 in a fan of spread 260 below the box, the key oval above it:
        // 400 wide, 206 high.
        QTest::newRow("wide") << QStringLiteral("sehr_langer_attributname_x") << 400.0 + 276 << 206.0 + 64;
    }
    void arrangementGaps()
    {
        QFETCH(QString, longName);
        QFETCH(double, columnGap);
        QFETCH(double, rowGap);
        Editor editor;
        ErDiagramDocument doc;
        for (int i = 0; i < 4; ++i) {
            QList<ErAttribute> attributes{{QStringLiteral("id"), true, QPointF()}};
            if (!longName.isEmpty() && i == 2)
                for (int k = 0; k < 3; ++k)
                    attributes.append({longName + QString::number(k), false, QPointF()});
            doc.entities.append(ErEntity(QStringLiteral("e_%1").arg(i + 1), QStringLiteral("E"), QPointF(5 * i, 0),
                                         attributes));
        }
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        double padLeft = 0, padTop = 0;
        for (const ErEntity &e : editor.document().entities) {
            padLeft = std::max(padLeft, -e.localOccupiedRect().left());
            padTop = std::max(padTop, -e.localOccupiedRect().top());
        }
        QCOMPARE(padTop, 72.0); // the key oval above the box
        const QPointF origin(72 + padLeft, 96 + padTop);
        const auto &entities = editor.document().entities;
        QCOMPARE(entities[0].position, origin);
        QCOMPARE(entities[1].position, origin + QPointF(columnGap, 0));
        QCOMPARE(entities[2].position, origin + QPointF(2 * columnGap, 0));
        QCOMPARE(entities[3].position, origin + QPointF(0, rowGap));
    }

    // Parallel diamonds stand one above the other in the gap, 74 apart around the middle of the
    // line, in the relationships' order; the sides face the gap; undo brings back positions,
    // diamonds, sides and hand-placed ovals.
    void arrangementFansParallelDiamondsAndUndoesInOneStep()
    {
        Editor editor;
        ErDiagramDocument doc = twoEntities(QPointF(100, 700));
        doc.entities[0].attributes[0].offset = QPointF(300, 300);
        for (int i = 0; i < 3; ++i)
            doc.relations.append(relation(QStringLiteral("r_%1").arg(i + 3), QStringLiteral("e_1"), QStringLiteral("e_2")));
        doc.relations.append(relation(QStringLiteral("r_x"), QStringLiteral("e_1"), QStringLiteral("e_9")));
        doc.relations.last().diamondPosition = QPointF(5, 5);
        editor.setDocument(doc);
        const QString before = QString::fromStdString(editor.document().toJson().dump());
        QVERIFY(editor.arrange());
        // A relationship with a missing entity keeps its diamond and sides as they were.
        QCOMPARE(editor.document().relations[3].diamondPosition, std::optional(QPointF(5, 5)));
        QVERIFY(!editor.document().relations[3].fromSide);
        const ErEntity &a = editor.document().entities[0];
        const ErEntity &b = editor.document().entities[1];
        QCOMPARE(a.position.y(), b.position.y()); // one row, two layers
        QCOMPARE(b.position.x() - a.position.x(), 460.0);
        const QPointF mid = (a.center() + b.center()) / 2;
        QCOMPARE(diamondCentre(editor, 0), mid + QPointF(0, -74));
        QCOMPARE(diamondCentre(editor, 1), mid);
        QCOMPARE(diamondCentre(editor, 2), mid + QPointF(0, 74));
        for (const ErRelation &r : editor.document().relations.mid(0, 3)) {
            QCOMPARE(r.fromSide, std::optional(DiagramNesw::e));
            QCOMPARE(r.toSide, std::optional(DiagramNesw::w));
        }
        QVERIFY(editor.undo());
        QCOMPARE(QString::fromStdString(editor.document().toJson().dump()), before);
        QCOMPARE(editor.document().entities[0].attributes[0].offset, QPointF(300, 300));
    }

    // After arranging, parallel relationships leave one port of an entity fanned out a few
    // degrees apart: no cardinality label may cover another or another line at its entity.
    void arrangedCardinalityLabelsStayApart_data()
    {
        QTest::addColumn<int>("parallel");
        QTest::addColumn<bool>("third");
        QTest::newRow("two parallel") << 2 << false;
        QTest::newRow("three parallel") << 3 << false;
        QTest::newRow("three parallel and a third entity") << 3 << true;
    }
    void arrangedCardinalityLabelsStayApart()
    {
        QFETCH(int, parallel);
        QFETCH(bool, third);
        Editor editor;
        ErDiagramDocument doc = twoEntities();
        for (int i = 0; i < parallel; ++i) {
            ErRelation r = relation(QStringLiteral("r_%1").arg(i + 3), QStringLiteral("e_1"), QStringLiteral("e_2"));
            r.fromCard = i % 2 ? ErCardinality::one : ErCardinality::many;
            doc.relations.append(r);
        }
        if (third) {
            doc.entities.append(ErEntity(QStringLiteral("e_9"), QStringLiteral("Artikel"), QPointF(300, 400)));
            doc.relations.append(relation(QStringLiteral("r_9"), QStringLiteral("e_2"), QStringLiteral("e_9")));
        }
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const ErDiagramDocument &arranged = editor.document();
        const auto rects = erCardinalityLabelRects(arranged);
        QCOMPARE(rects.size(), arranged.relations.size());
        QList<std::pair<QString, QRectF>> labels;
        for (const ErRelation &r : arranged.relations) {
            labels.append({r.id + QStringLiteral(" from"), rects.value(r.id).first});
            labels.append({r.id + QStringLiteral(" to"), rects.value(r.id).second});
        }
        for (int i = 0; i < labels.size(); ++i) {
            QVERIFY(!labels[i].second.isEmpty());
            for (int k = i + 1; k < labels.size(); ++k)
                QVERIFY2(!labels[i].second.intersects(labels[k].second),
                         qPrintable(labels[i].first + QStringLiteral(" covers ") + labels[k].first));
        }
        // No label on another relationship's line: sampled along each line.
        for (const ErRelation &r : arranged.relations) {
            const QPointF centre = arranged.diamondCenter(r);
            for (const bool fromEnd : {true, false}) {
                const QPointF end = *Editor::lineEnd(arranged, r, fromEnd);
                for (int step = 0; step <= 40; ++step) {
                    const QPointF p = end + (centre - end) * (step / 40.0);
                    for (const ErRelation &other : arranged.relations) {
                        if (other.id == r.id)
                            continue;
                        const auto pair = rects.value(other.id);
                        QVERIFY2(!pair.first.contains(p) && !pair.second.contains(p),
                                 qPrintable(other.id + QStringLiteral(" label on the line of ") + r.id));
                    }
                }
            }
        }
    }

    // A crowded board dragged, edited and grown step by step: the labels kept from the last
    // drawing always equal a placement from scratch, and a drag step places few anew.
    void cachedCardinalityLabelsEqualAFullPlacement()
    {
        Editor editor;
        editor.setDocument(crowdedBoard(4));
        DiagramLabelCache cache;
        // The board's two line passes, each with the cache it keeps.
        ErChenLineCache lineCache, cardCache;
        ErChenLineOptions lineOptions, cardOptions;
        lineOptions.cache = &lineCache;
        cardOptions.cardsOnly = true;
        cardOptions.cache = &cardCache;
        int others = 0;
        QHash<QString, std::pair<QRectF, QRectF>> last;
        const auto check = [&](const char *what, bool dragStep) {
            const auto cached = erCardinalityLabelRects(editor.document(), &cache);
            QCOMPARE(cached, erCardinalityLabelRects(editor.document()));
            for (ErChenLineOptions *options : {&lineOptions, &cardOptions}) {
                ErChenLineOptions fresh = *options;
                fresh.cache = nullptr;
                QCOMPARE(erChenLines(editor.document(), *options), erChenLines(editor.document(), fresh));
            }
            if (dragStep) {
                QVERIFY2(cache.placedAnew() < 2 * editor.document().relations.size(), what);
                // Only the lines at the dragged entity and the labels the cache placed anew or
                // moved are drawn again.
                QVERIFY2(lineCache.relations.drawnAnew() < editor.document().relations.size(), what);
                QVERIFY2(lineCache.connectors.drawnAnew() == 1, what);
                QVERIFY2(cardCache.cards.drawnAnew() < editor.document().relations.size(), what);
                // Labels beyond the dragged entity's own moved too: the cache saw their change.
                for (const ErRelation &r : editor.document().relations)
                    if (r.fromEntityId != QLatin1String("e_1") && r.toEntityId != QLatin1String("e_1")
                        && last.value(r.id) != cached.value(r.id))
                        ++others;
            }
            last = cached;
        };
        check("first", false);
        for (int i = 0; i < 60; ++i) {
            editor.moveEntity(QStringLiteral("e_1"), QPointF(9, 6));
            check("entity drag", true);
        }
        QVERIFY(others > 0);
        // A selection and the dark theme change drawings whose places stay.
        lineOptions.selectedId = cardOptions.selectedId = QStringLiteral("r_3");
        check("selection", false);
        lineOptions.dark = cardOptions.dark = true;
        check("dark", false);
        editor.moveDiamond(QStringLiteral("r_4"), QPointF(-30, 12));
        check("diamond", false);
        editor.moveAttribute(QStringLiteral("e_6"), 1, QPointF(20, 40));
        check("attribute", false);
        ErDiagramDocument changed = editor.document();
        changed.relations[5].fromCard = ErCardinality::many;
        editor.setDocument(changed);
        check("cardinality", false);
        changed.relations.append(relation(QStringLiteral("r_99"), QStringLiteral("e_2"), QStringLiteral("e_11")));
        editor.setDocument(changed);
        check("new relationship", false);
    }

    // The steps of a drag search no label's place: the labels of the moved lines show beside
    // them, the others where the last drawing at rest put them. Once the drag rests (a pause or
    // its end) the board equals a placement from scratch.
    void aDragPlacesNoLabelUntilItRests()
    {
        Editor editor;
        editor.setDocument(crowdedBoard(4));
        ErChenLineCache cache;
        ErChenLineOptions options;
        options.cardsOnly = true;
        options.cache = &cache;
        ErChenLineOptions fresh = options;
        fresh.cache = nullptr;
        auto atRest = byId(erChenLines(editor.document(), options));
        QCOMPARE(atRest, byId(erChenLines(editor.document(), fresh)));
        for (const int steps : {25, 50}) {
            options.moving = true;
            for (int i = 0; i < 25; ++i)
                editor.moveEntity(QStringLiteral("e_1"), QPointF(9, 6));
            const ErDiagramDocument &doc = editor.document();
            const auto moving = byId(erChenLines(doc, options));
            for (const ErRelation &r : doc.relations) {
                const LineDrawing drawn = moving.value(r.id);
                QCOMPARE(drawn.shapes.size(), 2);
                if (r.fromEntityId != u"e_1" && r.toEntityId != u"e_1") {
                    QVERIFY2(drawn == atRest.value(r.id), qPrintable(r.id));
                    continue;
                }
                // Beside its own line, not where the line was.
                const QPointF centre = doc.diamondCenter(r);
                for (const bool fromEnd : {true, false})
                    QVERIFY2(diagramSegmentGap(*Editor::lineEnd(doc, r, fromEnd), centre, drawn.shapes.at(fromEnd ? 0 : 1).rect) < 20,
                             qPrintable(r.id));
            }
            options.moving = false;
            atRest = byId(erChenLines(doc, options));
            QVERIFY2(atRest == byId(erChenLines(doc, fresh)), qPrintable(QStringLiteral("after %1 steps").arg(steps)));
        }
    }

    // A label found its place past one that a line crossed. Lines that move and leave every
    // tested place as crossed as it was leave the label where it is; once the first place is
    // free, the label is placed anew. The counts follow the lines from pass to pass.
    void aMovedLineCountsOnlyWhereItChangesATestedPlace()
    {
        const QRectF first(20, 10, 20, 20), second(60, 10, 20, 20);
        const auto upright = [](double x) { return QList<QPointF>{{x, -50}, {x, 80}}; };
        const QList<QPointF> own{{0, 0}, {200, 0}};
        const DiagramLabelCache::Key key{QStringLiteral("1"), own};
        const DiagramLabelCache::Crossing crossing = [](const QList<QPointF> &line, const DiagramLabelCache::Key &,
                                                        const DiagramLabelCache::Probe::Tested &tested) {
            return diagramSegmentCrossesRect(line[0], line[1], tested.place);
        };
        DiagramLabelCache cache;
        // Line a runs between the two places, line b through the first one.
        cache.begin({QStringLiteral("label")}, {}, {own, upright(50), upright(30)});
        DiagramLabelCache::Probe probe;
        probe.add(first);
        probe.addTested(first, first | second, 1);
        probe.add(second);
        probe.addTested(second, first | second, 0);
        cache.store(0, key, probe, second);
        const struct {
            const char *what;
            double a, b;
            bool kept;
        } steps[] = {
            {"b within the first place", 50, 32, true},
            {"a between the places, past the area's middle", 52, 32, true},
            {"a into the first place too", 30, 32, true},
            {"b out of it, a still in", 30, 50, true},
            {"a out of it: the first place is free", 45, 50, false},
        };
        for (const auto &step : steps) {
            cache.begin({QStringLiteral("label")}, {}, {own, upright(step.a), upright(step.b)});
            QCOMPARE(cache.reuse(0, key, {}, crossing).has_value(), step.kept);
        }
        // Placed again where it was: a line that comes to cross the chosen place counts too.
        cache.begin({QStringLiteral("label")}, {}, {own, upright(50), upright(30)});
        cache.store(0, key, probe, second);
        cache.begin({QStringLiteral("label")}, {}, {own, upright(70), upright(30)});
        QVERIFY(!cache.reuse(0, key, {}, crossing).has_value());
    }

    // On a long board whose view shows its left end, a drag step places only the labels near the
    // view: those draw as a placement from scratch does, the far ones keep their place, and once
    // the view takes in the whole board every label is where a placement from scratch puts it.
    void labelsFarOffTheViewWaitUntilTheyShow()
    {
        Editor editor;
        editor.setDocument(crowdedBoard(12));
        ErChenLineCache cardCache;
        ErChenLineOptions options;
        options.cardsOnly = true;
        options.cache = &cardCache;
        QRectF view(0, 0, 700, 500);
        options.shows = [&view](const QRectF &box) { return box.intersects(view.adjusted(-256, -256, 256, 256)); };
        ErChenLineOptions fresh = options;
        fresh.cache = nullptr;
        fresh.shows = {};
        QHash<QString, LineDrawing> before = byId(erChenLines(editor.document(), options));
        int kept = 0;
        for (int i = 0; i < 30; ++i) {
            editor.moveEntity(QStringLiteral("e_1"), QPointF(7, 5));
            const auto drawn = byId(erChenLines(editor.document(), options));
            const auto full = byId(erChenLines(editor.document(), fresh));
            QCOMPARE(drawn.size(), full.size());
            // Each relationship's two labels, one by one.
            for (auto it = full.begin(); it != full.end(); ++it) {
                const QList<LineShape> &is = drawn.value(it.key()).shapes;
                QCOMPARE(is.size(), it->shapes.size());
                for (qsizetype k = 0; k < is.size(); ++k) {
                    if (it->shapes[k].rect.intersects(view))
                        QVERIFY2(is[k] == it->shapes[k], qPrintable(it.key()));
                    else if (!is[k].rect.intersects(view) && !(is[k] == it->shapes[k])) {
                        QVERIFY2(is[k] == before.value(it.key()).shapes.value(k), qPrintable(it.key()));
                        ++kept;
                    }
                }
            }
            before = drawn;
        }
        // The far end of the board moved with the drag, and its labels waited.
        QVERIFY(kept > 0);
        view = QRectF(0, 0, 4000, 1000);
        QCOMPARE(erChenLines(editor.document(), options), erChenLines(editor.document(), fresh));
    }

    // A random crowded board, dragged about (one entity far past the others and back), with a
    // diamond moved, relationships added, removed and rewired and an entity renamed: the labels
    // placed with an index kept between drawings, alone and with the label cache, equal a search
    // of every symbol and line.
    void gridLabelPlacementEqualsAFullSearch()
    {
        SeededRandom random(116);
        const auto at = [&](int extent) { return double(random.nextInt(extent)); };
        ErDiagramDocument doc;
        for (int i = 0; i < 50; ++i) {
            ErEntity e(QStringLiteral("e_%1").arg(i), QStringLiteral("E%1").arg(i), QPointF(at(1300), at(900)), QList<ErAttribute>());
            for (int a = random.nextInt(4); a > 0; --a)
                e.attributes.append({QStringLiteral("a%1").arg(a), a == 1, QPointF(at(300) - 150, at(200) - 100)});
            doc.entities.append(e);
        }
        for (int i = 0; i < 90; ++i) {
            ErRelation r = relation(QStringLiteral("r_%1").arg(i), QStringLiteral("e_%1").arg(random.nextInt(50)),
                                    QStringLiteral("e_%1").arg(random.nextInt(50)));
            r.fromCard = random.nextBool() ? ErCardinality::one : ErCardinality::many;
            if (i % 4 == 0)
                r.diamondPosition = QPointF(at(1300), at(900));
            if (i % 5 == 0)
                r.fromSide = DiagramNesw(random.nextInt(4));
            doc.relations.append(r);
        }
        ErChenIndex alone, withCache;
        DiagramLabelCache cache;
        const auto check = [&](const QString &what) {
            const auto full = erCardinalityLabelRects(doc);
            QVERIFY2(erCardinalityLabelRects(doc, nullptr, &alone) == full, qPrintable(what));
            QVERIFY2(erCardinalityLabelRects(doc, &cache, &withCache) == full, qPrintable(what));
        };
        check(QStringLiteral("first"));
        for (int step = 0; step < 80; ++step) {
            ErEntity &e = doc.entities[step < 20 ? 3 : random.nextInt(50)];
            // Entity 3 leaves the others by 4000 and comes back.
            e.position += step < 20 ? QPointF(step < 10 ? 400 : -400, 37) : QPointF(at(600) - 300, at(600) - 300);
            check(QStringLiteral("drag step %1").arg(step));
        }
        QVERIFY(alone.obstacles.layouts() > 1);
        QCOMPARE(alone.rebuilds(), 1);
        doc.relations[1].diamondPosition = QPointF(900, 700);
        check(QStringLiteral("diamond"));
        doc.relations.append(relation(QStringLiteral("r_new"), QStringLiteral("e_2"), QStringLiteral("e_30")));
        check(QStringLiteral("new relationship"));
        doc.relations.removeAt(5);
        check(QStringLiteral("removed relationship"));
        // Another entity at one end, and an entity's id given to another: the counts stay.
        doc.relations[7].toEntityId = QStringLiteral("e_9");
        check(QStringLiteral("end moved to another entity"));
        doc.entities[9].id = QStringLiteral("e_renamed");
        check(QStringLiteral("entity renamed"));
        QCOMPARE(alone.rebuilds(), 5);
    }

    void newDiamondsFanOutAlongAnyLine()
    {
        Editor editor;
        editor.setDocument(twoEntities(QPointF(100, 500)));
        Editor::RelationDialog values;
        values.fromId = QStringLiteral("e_1");
        values.toId = QStringLiteral("e_2");
        for (int i = 0; i < 6; ++i)
            QCOMPARE(editor.applyRelationDialog(std::nullopt, values, QStringLiteral("hat")), Editor::RelationApply::applied);
        const ErDiagramDocument &doc = editor.document();
        const QPointF mid = (doc.entities[0].center() + doc.entities[1].center()) / 2;
        // A line downwards: the normal points left, and the diamonds stand side by side, a
        // diamond's width and 8 apart, one step to each side, then two. The step to the left
        // would run its line into the lower entity's key oval, and those past the board's left
        // edge are left out.
        const QList<double> shifts{0, 108, 216, 324, 432, 540};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(doc.diamondCenter(doc.relations[i]), mid + QPointF(shifts[i], 0));
    }

    void connectDragFindsTheNearestOtherPort_data()
    {
        QTest::addColumn<QPointF>("drop");
        QTest::addColumn<bool>("asks");
        // e_2's west port is at (600, 124); e_1's east port, the start, at (230, 124).
        QTest::newRow("27 from a port") << QPointF(573, 124) << true;
        QTest::newRow("28 from a port") << QPointF(572, 124) << false;
        QTest::newRow("on the start port") << QPointF(230, 124) << false;
        QTest::newRow("another port of the start entity") << QPointF(165, 148) << false;
    }
    void connectDragFindsTheNearestOtherPort()
    {
        QFETCH(QPointF, drop);
        QFETCH(bool, asks);
        Editor editor;
        editor.setDocument(twoEntities());
        editor.startPortDrag(QStringLiteral("e_1"), DiagramNesw::e);
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(230, 124)));
        editor.updateDrag(drop);
        QCOMPARE(editor.dragPoint(), std::optional(drop));
        const auto request = editor.endPortDrag(drop);
        QVERIFY(!editor.dragSource() && !editor.dragPoint());
        QCOMPARE(request.has_value(), asks);
        QVERIFY(editor.document().relations.isEmpty()); // the dialog creates it
        if (asks) {
            QCOMPARE(request->fromId, QStringLiteral("e_1"));
            QCOMPARE(request->toId, QStringLiteral("e_2"));
            QCOMPARE(request->fromSide, DiagramNesw::e);
            QCOMPARE(request->toSide, DiagramNesw::w);
        }
        // The start port itself is left out, its other ports are not.
        const auto own = editor.nearestPortAt(QPointF(165, 148), QStringLiteral("e_1"), DiagramNesw::e);
        QCOMPARE(own->side, DiagramNesw::s);
        QVERIFY(!editor.nearestPortAt(QPointF(230, 124), QStringLiteral("e_1"), DiagramNesw::e));
    }

    void relationDialogStartsAndApplies()
    {
        Editor editor;
        editor.setDocument(twoEntities());
        const auto fresh = editor.relationDialog(std::nullopt, std::nullopt, nullptr);
        QVERIFY(fresh);
        QCOMPARE(fresh->fromId, QStringLiteral("e_1"));
        QCOMPARE(fresh->toId, QStringLiteral("e_2"));
        QCOMPARE(fresh->fromCard, ErCardinality::one);
        QCOMPARE(fresh->toCard, ErCardinality::many);
        QCOMPARE(fresh->label, QStringLiteral("hat"));
        QVERIFY(!fresh->fromSide && !fresh->toSide);
        QVERIFY(fresh->labelChoices.size() > 10);

        // Same entity at both ends: nothing is added.
        Editor::RelationDialog same = *fresh;
        same.toId = same.fromId;
        QCOMPARE(editor.applyRelationDialog(std::nullopt, same, QStringLiteral("Relation")),
                 Editor::RelationApply::sameEntity);
        QVERIFY(editor.document().relations.isEmpty());

        // From a connect drop: the sides are stored; the diamond sits between the entities.
        const Editor::LinkRequest link{QStringLiteral("e_2"), DiagramNesw::w, QStringLiteral("e_1"), DiagramNesw::e};
        ErDiagramDocument solution;
        solution.relations.append(relation(QStringLiteral("r_1"), QStringLiteral("a"), QStringLiteral("b")));
        auto linked = editor.relationDialog(std::nullopt, link, &solution);
        QCOMPARE(linked->labelChoices, (QStringList{"bestellt", "hat"}));
        QCOMPARE(linked->fromId, QStringLiteral("e_2"));
        linked->label = QStringLiteral("  ");
        QCOMPARE(editor.applyRelationDialog(std::nullopt, *linked, QStringLiteral("Relation")),
                 Editor::RelationApply::applied);
        const ErRelation &r = editor.document().relations[0];
        QCOMPARE(r.id, QStringLiteral("r_3"));
        QCOMPARE(r.label, QStringLiteral("Relation"));
        QCOMPARE(r.fromSide, std::optional(DiagramNesw::w));
        QCOMPARE(editor.document().diamondCenter(r), QPointF(415, 124));

        // Editing keeps sides the dialog does not give; an unknown label stays offered first.
        ErDiagramDocument doc = editor.document();
        doc.relations[0].label = QStringLiteral("zzz eigenes");
        editor.setDocument(doc);
        auto existing = editor.relationDialog(QStringLiteral("r_3"), std::nullopt, &solution);
        QCOMPARE(existing->label, QStringLiteral("zzz eigenes"));
        QVERIFY(existing->labelChoices.contains(QStringLiteral("zzz eigenes")));
        existing->fromSide.reset();
        existing->fromCard = ErCardinality::many;
        editor.applyRelationDialog(QStringLiteral("r_3"), *existing, QStringLiteral("Relation"));
        QCOMPARE(editor.document().relations[0].fromSide, std::optional(DiagramNesw::w));
        QCOMPARE(editor.document().relations[0].fromCard, ErCardinality::many);

        Editor lonely;
        lonely.addEntity(QStringLiteral("Entität"), std::nullopt, false);
        QVERIFY(!lonely.relationDialog(std::nullopt, std::nullopt, nullptr));
    }

    void reversingKeepsTheCardinalitiesWhereTheyAre()
    {
        Editor editor;
        ErDiagramDocument doc = twoEntities();
        doc.relations.append(relation(QStringLiteral("r_3"), QStringLiteral("e_1"), QStringLiteral("e_2")));
        doc.relations[0].fromSide = DiagramNesw::e;
        editor.setDocument(doc);
        editor.selectRelation(QStringLiteral("r_3"));
        QVERIFY(editor.reverseSelectedRelation());
        const ErRelation &r = editor.document().relations[0];
        QCOMPARE(r.fromEntityId, QStringLiteral("e_2"));
        QCOMPARE(r.fromCard, ErCardinality::one);
        QCOMPARE(r.toSide, std::optional(DiagramNesw::e));
        QVERIFY(!r.fromSide);
    }

    // A press inside a diamond's box grown by 6 is the diamond's; elsewhere the nearest line
    // within 28 wins.
    void lineHits_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("hit");
        // The diamond spans (365, 95) to (465, 153); the line runs along y = 124.
        QTest::newRow("on the line") << QPointF(300, 130) << "r_3";
        QTest::newRow("grown box, left edge") << QPointF(359, 124) << "";
        QTest::newRow("just left of it") << QPointF(358.9, 124) << "r_3";
        QTest::newRow("grown box, right edge excluded") << QPointF(471, 124) << "r_3";
        QTest::newRow("27 away") << QPointF(300, 151) << "r_3";
        QTest::newRow("28 away") << QPointF(300, 152) << "";
    }
    void lineHits()
    {
        QFETCH(QPointF, point);
        QFETCH(QString, hit);
        Editor editor;
        ErDiagramDocument doc = twoEntities();
        doc.relations.append(relation(QStringLiteral("r_3"), QStringLiteral("e_1"), QStringLiteral("e_2")));
        editor.setDocument(doc);
        QCOMPARE(editor.hitRelation(point).value_or(QString()), hit);
    }

    void rewiringMovesOneEndToAnotherEntity()
    {
        Editor editor;
        ErDiagramDocument doc = twoEntities();
        doc.entities.append(ErEntity(QStringLiteral("e_3"), QStringLiteral("Artikel"), QPointF(600, 500)));
        doc.relations.append(relation(QStringLiteral("r_4"), QStringLiteral("e_1"), QStringLiteral("e_2")));
        editor.setDocument(doc);
        editor.selectRelation(QStringLiteral("r_4"));
        // Onto the entity at the other end: nothing changes.
        editor.startRewire(true);
        QCOMPARE(editor.rewireFromEnd(), std::optional(true));
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(600, 124)));
        QVERIFY(!editor.endRewire(QPointF(600, 124)));
        QVERIFY(!editor.rewireFromEnd() && !editor.dragPoint());
        QCOMPARE(editor.document().relations[0].fromEntityId, QStringLiteral("e_1"));
        // Onto the third entity's north port.
        editor.startRewire(false);
        QVERIFY(editor.endRewire(QPointF(670, 505)));
        const ErRelation &r = editor.document().relations[0];
        QCOMPARE(r.toEntityId, QStringLiteral("e_3"));
        QCOMPARE(r.toSide, std::optional(DiagramNesw::n));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().relations[0].toEntityId, QStringLiteral("e_2"));
    }

    void boardExtentCountsOvalsAndStoredDiamonds()
    {
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("e_1"), QStringLiteral("A"), QPointF(10, 10)));
        QCOMPARE(Editor::extent(doc), QRectF(QPointF(-96, -96), QPointF(1000, 720)));
        doc.entities.append(ErEntity(QStringLiteral("e_2"), QStringLiteral("B"), QPointF(900, 10)));
        doc.relations.append(relation(QStringLiteral("r_3"), QStringLiteral("e_1"), QStringLiteral("e_2")));
        QCOMPARE(Editor::extent(doc), QRectF(QPointF(-96, -96), QPointF(900 + 130 + 220, 720)));
        doc.relations[0].diamondPosition = QPointF(500, 800);
        QCOMPARE(Editor::extent(doc), QRectF(QPointF(-96, -96), QPointF(1250, 858 + 220)));
    }
};

VELTARO_TEST_MAIN(TestErDiagramEditor)
#include "tst_er_diagram_editor.moc"
