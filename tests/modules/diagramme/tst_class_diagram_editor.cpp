/*
 * Drives ClassDiagramEditor without any window: a test loads a document, calls the methods that a
 * canvas or dialog would call, and reads the result back from document(). Covered are numbering
 * and placing of new boxes, linking by port drag, resizing, hit testing, writing back dialogs, and
 * undo. Edits come in two sorts: adding, linking, deleting and choosing a kind record their own
 * undo step, while move, resize and label steps need a remember() before the first of them. Many
 * tests compare the document's JSON before and after, which catches unwanted side changes as well.
 */
#include "support/test_main.h"

#include "modules/diagramme/models/class_diagram_editor.h"

#include <QtTest>
#include <nlohmann/json.hpp>

using Editor = ClassDiagramEditor;
using Edge = ClassDiagramEditor::ResizeEdge;

namespace {

// Two boxes side by side at the same height, with a wide gap between them, so that the link from
// c_1's east port to c_2's west port is level. The highest id suffix is 2, so the first relation
// added becomes r_3; later tests count on that.
ClassDiagramDocument twoClasses()
{
    ClassDiagramDocument doc;
    doc.classes.append(UmlClass(QStringLiteral("c_1"), QStringLiteral("A"), QPointF(100, 100)));
    doc.classes.append(UmlClass(QStringLiteral("c_2"), QStringLiteral("B"), QPointF(600, 100)));
    return doc;
}

// The type is set to int for methods too, as the dialog tests look at names, order and flags.
ClassMember member(const QString &name, ClassMemberKind kind, bool isAbstract = false)
{
    ClassMember m;
    m.name = name;
    m.type = QStringLiteral("int");
    m.kind = kind;
    m.isAbstract = isAbstract;
    return m;
}

} // namespace

class TestClassDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Classes and relations draw their numbers from one counter, which setDocument() sets from the
    // ids it finds. Here r_7 is higher than c_3 and the id x has no number, so the next class is
    // c_8.
    void numberingContinuesAfterHighestSuffix()
    {
        Editor editor;
        ClassDiagramDocument doc = twoClasses();
        doc.classes[0].id = QStringLiteral("c_3");
        doc.classes[1].id = QStringLiteral("x");
        ClassRelation r;
        r.id = QStringLiteral("r_7");
        r.fromId = QStringLiteral("c_3");
        r.toId = QStringLiteral("x");
        doc.relations.append(r);
        editor.setDocument(doc);
        QCOMPARE(editor.addClass(false, QStringLiteral("N")), QStringLiteral("c_8"));

        ClassDiagramDocument plain;
        // Without an underscore the 1 in "c1" is not a suffix. The result c_1 also shows that
        // loading a document restarts the count and does not go on from 8.
        plain.classes.append(UmlClass(QStringLiteral("c1"), QStringLiteral("A"), QPointF()));
        editor.setDocument(plain);
        QCOMPARE(editor.addClass(false, QStringLiteral("N")), QStringLiteral("c_1"));
    }

    void paletteTapsPlaceAndSelectNewBoxes()
    {
        Editor editor;
        // New boxes are staggered so that they do not hide each other: x steps by 44 and starts
        // again after four boxes, y steps by 36 and starts again after three. The fifth box is
        // therefore at 72 and 96 + 36 = 132.
        const QList<QPointF> expected{{72, 96}, {116, 132}, {160, 168}, {204, 96}, {72, 132}};
        for (int i = 0; i < 5; ++i) {
            // The number is asked for before the box is added, so it has to be one above the boxes
            // present at that moment.
            const QString name = QStringLiteral("Klasse%1").arg(editor.nextDefaultNumber(false));
            const QString id = editor.addClass(false, name);
            QCOMPARE(id, QStringLiteral("c_%1").arg(i + 1));
            QCOMPARE(editor.selectedClassId(), std::optional<QString>(id));
            // Looked up afresh in each round, because adding a class can move the stored classes
            // and leave an older pointer dangling.
            const UmlClass *c = editor.document().classById(id);
            QCOMPARE(c->name, QStringLiteral("Klasse%1").arg(i + 1));
            QCOMPARE(c->position, expected[i]);
            QCOMPARE(c->members.size(), 1);
            QCOMPARE(c->members[0].name, QStringLiteral("id"));
            QCOMPARE(c->members[0].visibility, ClassVisibility::private_);
        }
        // A given position is used as it is and bypasses the staggering. The prefix changes to i_,
        // but the number goes on from the five classes.
        const QString iface = editor.addClass(true, QStringLiteral("ISchnittstelle1"), QPointF(240, 48));
        QCOMPARE(iface, QStringLiteral("i_6"));
        const UmlClass *i = editor.document().classById(iface);
        QVERIFY(i->isInterface);
        QCOMPARE(i->position, QPointF(240, 48));
        QCOMPARE(i->members.size(), 1);
        QCOMPARE(i->members[0].name, QStringLiteral("operation"));
        QCOMPARE(i->members[0].type, QStringLiteral("void"));
        QVERIFY(i->members[0].isMethod());
    }

    // The two rows sit on either side of the limit: a drop has to be closer than 28 to a port, so
    // exactly 28 no longer links.
    void portDragLinksOnlyNearAnotherBox_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("links");
        QTest::newRow("27 away") << 27.0 << true;
        QTest::newRow("28 away") << 28.0 << false;
    }
    void portDragLinksOnlyNearAnotherBox()
    {
        QFETCH(double, distance);
        QFETCH(bool, links);
        Editor editor;
        editor.setDocument(twoClasses());
        // The kind is chosen before the drag, since the new relation takes on whatever kind is
        // current when it is made.
        editor.chooseKind(ClassRelationKind::composition);
        const UmlClass &b = editor.document().classes[1];
        editor.startPortDrag(QStringLiteral("c_1"), ClassPortSide::e);
        QVERIFY(editor.dragSource().has_value());
        // The drop lies straight to the left of the west port and outside the box, so the distance
        // alone decides.
        const auto id = editor.endPortDrag(classPort(b, ClassPortSide::w) - QPointF(distance, 0));
        // The drag has to end whether or not it linked; otherwise a failed drop would leave a
        // rubber line behind.
        QVERIFY(!editor.dragSource() && !editor.dragPoint());
        QCOMPARE(id.has_value(), links);
        QCOMPARE(editor.document().relations.size(), links ? 1 : 0);
        if (links) {
            const ClassRelation &r = editor.document().relations[0];
            QCOMPARE(r.fromId, QStringLiteral("c_1"));
            QCOMPARE(r.toId, QStringLiteral("c_2"));
            QCOMPARE(r.fromSide, std::optional(ClassPortSide::e));
            QCOMPARE(r.toSide, std::optional(ClassPortSide::w));
            QCOMPARE(r.kind, ClassRelationKind::composition);
            // Unlike a box from the palette, a relation made by dragging is not selected.
            QVERIFY(!editor.selectedRelationId());
        }
    }

    // A drop inside the other box links too, at that box's port nearest to the drop.
    void portDragLinksWhenDroppedInsideTheBox()
    {
        Editor editor;
        editor.setDocument(twoClasses());
        const UmlClass b = editor.document().classes[1];
        editor.startPortDrag(QStringLiteral("c_1"), ClassPortSide::e);
        // At 40 from the left edge the drop is beyond the reach of 28, so it can link just because
        // it lies inside the box. In a box 200 wide the middle is another 60 away, which leaves
        // the west port as the nearest.
        const QPointF drop(b.rect().left() + 40, b.rect().center().y());
        QVERIFY(editor.endPortDrag(drop).has_value());
        QCOMPARE(editor.document().relations.size(), 1);
        QCOMPARE(editor.document().relations[0].toId, QStringLiteral("c_2"));
        QCOMPARE(editor.document().relations[0].toSide, std::optional(ClassPortSide::w));
    }

    // Drops exactly on another port of the source box, the closest hit there can be, so that a
    // missing relation can come from nothing but the exclusion of that box.
    void portDragNeverTargetsItsOwnBox()
    {
        Editor editor;
        editor.setDocument(twoClasses());
        const UmlClass &a = editor.document().classes[0];
        editor.startPortDrag(QStringLiteral("c_1"), ClassPortSide::e);
        QVERIFY(!editor.endPortDrag(classPort(a, ClassPortSide::s)));
        QVERIFY(editor.document().relations.isEmpty());
    }

    // A size of -1 marks a value that the row leaves open: the test skips a negative width, and it
    // never reads the expected height.
    void resizeClamps_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");
        // The box starts at (100, 100), 200 wide.
        QTest::newRow("e shrinks to 140, left stays") << int(Edge::e) << QPointF(-100, 0) << QRectF(100, 100, 140, -1);
        // The right edge is at 300. Pulling the left edge by 100 asks for a width of 100, the
        // minimum makes it 140, and the left edge then has to stop at 300 - 140 = 160. Clamping
        // the width without correcting x would push the box to the right.
        QTest::newRow("w shrinks to 140, right stays") << int(Edge::w) << QPointF(100, 0) << QRectF(160, 100, 140, -1);
        QTest::newRow("e grows to 560 at most") << int(Edge::e) << QPointF(900, 0) << QRectF(100, 100, 560, -1);
        // 100 - 500 would be -400 on both axes, so the corner is held at 8 in x and y.
        QTest::newRow("nw stops at 8") << int(Edge::nw) << QPointF(-500, -500) << QRectF(8, 8, -1, -1);
        QTest::newRow("n keeps the width") << int(Edge::n) << QPointF(0, -20) << QRectF(100, 80, 200, -1);
    }
    void resizeClamps()
    {
        QFETCH(int, edge);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, expected);
        Editor editor;
        editor.setDocument(twoClasses());
        // The edge travels through the table as an int and is turned back here, which spares the
        // enum a metatype declaration.
        editor.resizeClass(QStringLiteral("c_1"), Edge(edge), delta);
        const UmlClass &c = editor.document().classes[0];
        QCOMPARE(c.position, expected.topLeft());
        // Both sizes are stored even if the drag changed one axis, as the rows for e and n show.
        QVERIFY(c.boxWidth && c.boxHeight);
        if (expected.width() >= 0)
            QCOMPARE(*c.boxWidth, expected.width());
        // The height is checked against the space the content needs and not against a fixed
        // number, so the test does not depend on font or row sizes.
        QVERIFY(*c.boxHeight >= c.autoHeight());
    }

    // Just the lower edge is dragged here, yet the stored width changes from 100 to 140: a resize
    // starts from the box as shown and writes that back.
    void resizeStoresDisplayedWidth()
    {
        Editor editor;
        ClassDiagramDocument doc = twoClasses();
        doc.classes[0].boxWidth = 100; // displayed as 140
        editor.setDocument(doc);
        editor.resizeClass(QStringLiteral("c_1"), Edge::s, QPointF(0, 40));
        QCOMPARE(*editor.document().classes[0].boxWidth, 140.0);
    }

    // Applies three dialog results in a row to the same class, so each step starts from what the
    // one before left behind.
    void classDialogWriteBack()
    {
        UmlClass cls(QStringLiteral("c_1"), QStringLiteral("Alt"), QPointF());
        Editor::ClassDialogResult result;
        // A blank name keeps the old one. The blank member is dropped, and as that would leave the
        // class empty, the default attribute id takes its place.
        result.name = QStringLiteral("   ");
        result.members = {member(QStringLiteral(" "), ClassMemberKind::attribute)};
        Editor::applyClassDialogTo(cls, result);
        QCOMPARE(cls.name, QStringLiteral("Alt"));
        QCOMPARE(cls.members.size(), 1);
        QCOMPARE(cls.members[0].name, QStringLiteral("id"));
        QCOMPARE(cls.members[0].type, QStringLiteral("int"));
        QCOMPARE(cls.members[0].visibility, ClassVisibility::private_);

        // An abstract method makes the class abstract; members come back attributes first.
        result.name = QStringLiteral("  Form ");
        // The method is listed first to show the reordering; after this call index 0 is x and
        // index 1 is flaeche, which the last check below relies on.
        result.members = {member(QStringLiteral("flaeche"), ClassMemberKind::method, true),
                          member(QStringLiteral("x"), ClassMemberKind::attribute)};
        Editor::applyClassDialogTo(cls, result);
        QCOMPARE(cls.name, QStringLiteral("Form"));
        QVERIFY(cls.isAbstract);
        QCOMPARE(cls.members[0].name, QStringLiteral("x"));

        // The interface switch clears every abstract flag.
        result.isInterface = true;
        // Set together with isInterface to make the two contradict each other; the interface has
        // to win, for the class and for the method still marked abstract in the result.
        result.isAbstract = true;
        Editor::applyClassDialogTo(cls, result);
        QVERIFY(cls.isInterface);
        QVERIFY(!cls.isAbstract);
        QVERIFY(!cls.members[1].isAbstract);
    }

    // The same limit as for a port drop: a press hits a relation at less than 28 from its line.
    void relationHitDistance_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("hit");
        QTest::newRow("27") << 27.0 << true;
        QTest::newRow("28") << 28.0 << false;
    }
    void relationHitDistance()
    {
        QFETCH(double, offset);
        QFETCH(bool, hit);
        Editor editor;
        editor.setDocument(twoClasses());
        editor.linkPorts(QStringLiteral("c_1"), ClassPortSide::e, QStringLiteral("c_2"), ClassPortSide::w);
        const auto &d = editor.document();
        const QPointF a = relationEnd(d.classes[0], d.classes[1], ClassPortSide::e);
        const QPointF b = relationEnd(d.classes[1], d.classes[0], ClassPortSide::w);
        // The line between the two boxes is level, so moving straight down from its middle makes
        // the offset equal to the distance from the line.
        const QPointF press = (a + b) / 2 + QPointF(0, offset);
        QCOMPARE(editor.hitRelation(press).has_value(), hit);
    }

    // Reversing swaps the ends of a relation, while what the user sees, apart from the direction,
    // should stay in place. So all that belongs to an end has to travel with its class.
    void reverseKeepsLabelPositions()
    {
        Editor editor;
        ClassDiagramDocument doc = twoClasses();
        ClassRelation r;
        r.id = QStringLiteral("r_1");
        r.fromId = QStringLiteral("c_1");
        r.toId = QStringLiteral("c_2");
        r.fromSide = ClassPortSide::e;
        r.toSide = ClassPortSide::w;
        // Set at one end alone, so that a shift that was lost or left at the wrong end shows up.
        r.toPortShift = 0.25;
        r.fromMult = QStringLiteral("1");
        r.toMult = QStringLiteral("*");
        r.fromMultSide = 1;
        r.fromMultT = 0.2;
        r.toMultT = 0.8;
        r.kind = ClassRelationKind::realization;
        doc.relations.append(r);
        editor.setDocument(doc);
        editor.selectRelation(QStringLiteral("r_1"));
        // Selecting a relation takes over its kind as the current one, with realization folded
        // into inheritance.
        QCOMPARE(editor.currentKind(), ClassRelationKind::inheritance);
        QVERIFY(editor.reverseSelectedRelation());
        const ClassRelation &after = editor.document().relations[0];
        QCOMPARE(after.fromId, QStringLiteral("c_2"));
        QCOMPARE(after.toId, QStringLiteral("c_1"));
        QCOMPARE(after.fromSide, std::optional(ClassPortSide::w));
        // The line keeps where it meets each class.
        QCOMPARE(after.fromPortShift, 0.25);
        QCOMPARE(after.toPortShift, 0.0);
        QCOMPARE(after.fromMult, QStringLiteral("*"));
        QCOMPARE(after.toMult, QStringLiteral("1"));
        QCOMPARE(after.fromMultSide, -1);
        QCOMPARE(after.toMultSide, 1);
        // The star stood at 0.8 on the way from c_1. It is now the text at the from end, and 0.2
        // counted from c_2 is the same spot; the 1 moves from 0.2 to 0.8 likewise.
        QCOMPARE(after.fromMultT, 0.2);
        QCOMPARE(after.toMultT, 0.8);

        // The dialog's choice moves with its class when the dialog reverses too, in one step.
        const int before = editor.history().undoCount();
        // At this point c_2 is the from end, so "0..*" is meant for c_2. The reversal in the same
        // call makes c_2 the to end, and the text has to end up there.
        editor.applyRelationDialog(QStringLiteral("r_1"), QStringLiteral("0..*"), QStringLiteral("2..5"), true);
        QCOMPARE(editor.document().relations[0].toMult, QStringLiteral("0..*"));
        QCOMPARE(editor.document().relations[0].fromMult, QStringLiteral("2..5"));
        QCOMPARE(editor.history().undoCount(), before + 1);
    }

    void undoRedoOverEdits()
    {
        Editor editor;
        editor.setDocument(twoClasses());
        const auto start = editor.document().toJson();
        editor.linkPorts(QStringLiteral("c_1"), ClassPortSide::e, QStringLiteral("c_2"), ClassPortSide::w);
        const auto linked = editor.document().toJson();
        editor.selectClass(QStringLiteral("c_1"));
        // Deleting a class takes its relations along, as a relation without one of its ends could
        // not be drawn.
        editor.deleteSelected();
        QVERIFY(editor.document().relations.isEmpty());
        editor.chooseKind(ClassRelationKind::dependency);

        QVERIFY(editor.undo()); // the kind choice
        QVERIFY(editor.undo()); // the deletion: class and its relation are back, nothing selected
        QCOMPARE(editor.document().toJson(), linked);
        QVERIFY(!editor.selectedClassId());
        // Undo restores the document only; the chosen kind stays.
        QCOMPARE(editor.currentKind(), ClassRelationKind::dependency);
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), start);
        // Three steps were recorded: link, deletion and kind choice. Neither loading the document
        // nor selecting a class counts as one, so the fourth undo finds nothing.
        QVERIFY(!editor.undo());
        QVERIFY(editor.redo());
        QCOMPARE(editor.document().toJson(), linked);
        // A new edit after an undo discards what could have been redone. The id is c_4 because the
        // restored document goes up to r_3.
        editor.addClass(false, QStringLiteral("C"));
        QVERIFY(!editor.redo());
        // Numbering continues from the restored document.
        QCOMPARE(editor.document().classes.last().id, QStringLiteral("c_4"));
    }

    // The snapshot taken as a drag starts shares the document's data until a step writes it:
    // every step has to leave the recorded state untouched, and undo and redo hand back exactly
    // the states before and after the drag.
    void aDragUndoesAsOneExactStep()
    {
        Editor editor;
        editor.setDocument(twoClasses());
        editor.linkPorts(QStringLiteral("c_1"), ClassPortSide::e, QStringLiteral("c_2"), ClassPortSide::w);
        const auto start = editor.document().toJson();
        // Records the state before the drag. The steps in the loop record nothing themselves, so
        // all fifteen writes fall under this single entry.
        QVERIFY(editor.remember());
        for (int i = 0; i < 5; ++i) {
            editor.moveClass(QStringLiteral("c_1"), QPointF(3, -2));
            editor.resizeClass(QStringLiteral("c_2"), Edge::se, QPointF(4, 5));
            // Writes to a relation as well, so that the check covers both lists of the document
            // and not the classes alone.
            editor.moveMultLabel(QStringLiteral("r_3"), true, 0.1 * i, 1);
        }
        const auto dragged = editor.document().toJson();
        QVERIFY(dragged != start);
        // A second entry on top of the first. Undoing twice then has to pass through the state
        // between the drags and not jump straight to the start.
        QVERIFY(editor.remember());
        editor.moveClass(QStringLiteral("c_2"), QPointF(-7, 9));

        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), dragged);
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), start);
        QVERIFY(editor.redo());
        QCOMPARE(editor.document().toJson(), dragged);
        // A step after undo writes the live document, never the redo entry.
        QVERIFY(editor.remember());
        editor.moveClass(QStringLiteral("c_1"), QPointF(1, 1));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), dragged);
        QVERIFY(editor.redo());
        QVERIFY(editor.undo());
        // This second undo reaches the entry from before the first drag, which has to be unchanged
        // after all the writes, undos and redos in between.
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().toJson(), start);
    }

    // The constructor flag turns editing off, while loading a document still works. Some calls
    // report the refusal by their return value, others just do nothing, so the unchanged JSON is
    // what counts.
    void viewOnlyRefusesEdits()
    {
        Editor editor(true);
        editor.setDocument(twoClasses());
        const auto before = editor.document().toJson();
        editor.addClass(false, QStringLiteral("X"));
        // Selects first, so that the deletion is not a mere no-op for want of a selection.
        editor.selectClass(QStringLiteral("c_1"));
        editor.deleteSelected();
        editor.moveClass(QStringLiteral("c_1"), QPointF(5, 5));
        editor.resizeClass(QStringLiteral("c_1"), Edge::e, QPointF(50, 0));
        QVERIFY(!editor.linkPorts(QStringLiteral("c_1"), ClassPortSide::e, QStringLiteral("c_2"), ClassPortSide::w));
        QVERIFY(!editor.arrange());
        QCOMPARE(editor.document().toJson(), before);
        // Refused edits must not leave empty undo steps behind either.
        QVERIFY(!editor.undo());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestClassDiagramEditor)
#include "tst_class_diagram_editor.moc"
