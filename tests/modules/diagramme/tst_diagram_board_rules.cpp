#include "support/test_main.h"
#include "modules/diagramme/models/diagram_board_lines.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/utils/diagram_geometry.h"

#include <QSignalSpy>
#include <QTest>

using Report = DiagramLineTapMemory::Report;

Q_DECLARE_METATYPE(DiagramKeyAction)

// The board's decisions without a window: where a drop lands, how big the board is, which
// pointer-downs are double taps, when port dots hide, and which keys act.
class TestDiagramBoardRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropIsSnappedThenClamped_data()
    {
        QTest::addColumn<QPointF>("in");
        QTest::addColumn<QPointF>("out");
        QTest::newRow("snap rounds down below the half") << QPointF(11.9, 50) << QPointF(8, 48);
        QTest::newRow("exact half goes away from zero") << QPointF(12, 36) << QPointF(24, 48);
        QTest::newRow("top-left corner lands on the inset") << QPointF(3, 50) << QPointF(8, 48);
        QTest::newRow("negative point is clamped") << QPointF(-13, 5) << QPointF(8, 8);
        QTest::newRow("far point") << QPointF(1001, 733) << QPointF(1008, 744);
    }
    void dropIsSnappedThenClamped()
    {
        QFETCH(QPointF, in);
        QFETCH(QPointF, out);
        QCOMPARE(clampDiagramDrop(snapToDiagramGrid(in)), out);
    }

    void snapAloneKeepsNegativeHalvesAwayFromZero()
    {
        QCOMPARE(snapToDiagramGrid(QPointF(11.9, 12.0)), QPointF(0, 24));
        QCOMPARE(snapToDiagramGrid(QPointF(-13, 5)), QPointF(-24, 0));
        QCOMPARE(snapToDiagramGrid(QPointF(-12, -12)), QPointF(-24, -24));
    }

    // Room beyond the rightmost and lowest edges; content at negative places moves the left
    // and top edges out to a major grid line with room before it, and the drawing's own bounds
    // are its rectangles united.
    void extentTakesInAllContent_data()
    {
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::addColumn<QSizeF>("minimum");
        QTest::addColumn<QRectF>("extent");
        QTest::addColumn<QRectF>("drawing");
        QTest::newRow("none") << QList<QRectF>{} << QSizeF(900, 700) << QRectF(0, 0, 900, 700) << QRectF();
        QTest::newRow("no minimum") << QList<QRectF>{} << QSizeF(0, 0) << QRectF(0, 0, 220, 220) << QRectF();
        QTest::newRow("right edge 1000") << QList<QRectF>{QRectF(QPointF(600, 0), QPointF(1000, 100))} << QSizeF(900, 700)
                                         << QRectF(0, 0, 1220, 700) << QRectF(600, 0, 400, 100);
        QTest::newRow("larger minimum") << QList<QRectF>{} << QSizeF(1000, 720) << QRectF(0, 0, 1000, 720) << QRectF();
        // x = -40 less the room of 48 is -88: out to the grid line at -96.
        QTest::newRow("a box left of 0") << QList<QRectF>{QRectF(-40, 460, 140, 60), QRectF(120, 40, 140, 60)} << QSizeF(900, 700)
                                         << QRectF(QPointF(-96, 0), QPointF(900, 740)) << QRectF(-40, 40, 300, 480);
        QTest::newRow("room to the grid line") << QList<QRectF>{QRectF(-48, -1, 10, 10)} << QSizeF(900, 700)
                                               << QRectF(QPointF(-96, -96), QPointF(900, 700)) << QRectF(-48, -1, 10, 10);
        QTest::newRow("far off") << QList<QRectF>{QRectF(-500, -500, 100, 100), QRectF(100, 600, 50, 200), QRectF(800, 0, 20, 20)}
                                 << QSizeF(900, 700) << QRectF(QPointF(-576, -576), QPointF(1040, 1020))
                                 << QRectF(QPointF(-500, -500), QPointF(820, 800));
    }
    void extentTakesInAllContent()
    {
        QFETCH(QList<QRectF>, rects);
        QFETCH(QSizeF, minimum);
        QFETCH(QRectF, extent);
        QFETCH(QRectF, drawing);
        QCOMPARE(diagramBoardExtent(rects, minimum.width(), minimum.height()), extent);
        QCOMPARE(diagramDrawingBounds(rects), drawing);
    }

    // After a new layout a drawing that fits the view shows whole, the view moved the least;
    // a larger one shows from its top left corner, or where no element stands there, its
    // topmost element, centred across unless the drawing's left edge fits in the view too.
    void viewGoesToTheDrawingOnlyWhenNoneShows_data()
    {
        QTest::addColumn<QRectF>("view");
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::addColumn<QRectF>("shown"); // null: the view stays
        const QRectF corner(0, 0, 1000, 600);
        QTest::newRow("a small drawing in view") << corner << QList<QRectF>{QRectF(72, 96, 130, 48), QRectF(600, 400, 130, 48)} << QRectF();
        QTest::newRow("a small drawing half below") << corner << QList<QRectF>{QRectF(72, 400, 130, 48), QRectF(600, 700, 130, 48)}
                                                    << QRectF(0, 164, 1000, 600);
        QTest::newRow("a small drawing off to the right") << corner << QList<QRectF>{QRectF(1500, 1000, 130, 48), QRectF(1200, 1100, 130, 48)}
                                                          << QRectF(646, 564, 1000, 600);
        QTest::newRow("a corner of a box shows") << corner << QList<QRectF>{QRectF(990, 590, 130, 48), QRectF(4000, 16, 130, 48)}
                                                 << QRectF(974, 0, 1000, 600);
        QTest::newRow("large, from its corner") << corner << QList<QRectF>{QRectF(300, 100, 130, 48), QRectF(4000, 800, 130, 48)}
                                                << QRectF(284, 84, 1000, 600);
        QTest::newRow("large, its corner in view") << QRectF(284, 84, 1000, 600)
                                                   << QList<QRectF>{QRectF(300, 100, 130, 48), QRectF(4000, 800, 130, 48)} << QRectF();
        QTest::newRow("tall and narrow, across in view") << QRectF(100, 500, 1000, 600)
                                                         << QList<QRectF>{QRectF(300, 100, 130, 48), QRectF(400, 3000, 130, 48)}
                                                         << QRectF(100, 84, 1000, 600);
        QTest::newRow("wide tree, root far right") << corner
                                                   << QList<QRectF>{QRectF(0, 800, 130, 48), QRectF(4000, 16, 130, 48), QRectF(8000, 800, 130, 48)}
                                                   << QRectF(3565, 0, 1000, 600);
        QTest::newRow("first by row, then column") << corner << QList<QRectF>{QRectF(6000, 900, 130, 48), QRectF(5000, 900, 130, 1048)}
                                                   << QRectF(4984, 884, 1000, 600);
        QTest::newRow("unknown view") << QRectF(0, 0, -1, -1) << QList<QRectF>{QRectF(4000, 16, 130, 48)} << QRectF();
        QTest::newRow("empty drawing") << corner << QList<QRectF>{} << QRectF();
    }
    void viewGoesToTheDrawingOnlyWhenNoneShows()
    {
        QFETCH(QRectF, view);
        QFETCH(QList<QRectF>, rects);
        QFETCH(QRectF, shown);
        QCOMPARE(diagramViewToShow(view, rects).value_or(QRectF()), shown);
    }

    // Where the boxes show but a line routed below the lowest one, or a label left of the
    // leftmost, does not, the view takes them in as it takes in a box.
    void viewTakesInTheLinesPastTheBoxes()
    {
        const QRectF corner(0, 0, 1000, 600);
        const QList<QRectF> boxes{QRectF(72, 96, 130, 48), QRectF(600, 500, 130, 48)};
        const struct {
            QRectF view, line, shown;
        } cases[] = {
            {corner, QRectF(120, 144, 560, 476), QRectF(0, 36, 1000, 600)},
            {QRectF(60, 0, 1000, 600), QRectF(40, 200, 40, 18), QRectF(24, 0, 1000, 600)},
            {corner, QRectF(120, 144, 560, 400), QRectF()},
        };
        for (const auto &c : cases)
            QCOMPARE(diagramViewToShow(c.view, boxes, {c.line}).value_or(QRectF()), c.shown);
    }

    void boardFillsTheOfferedSpaceAndDecidesItsViewer()
    {
        QCOMPARE(diagramBoardSize(QSizeF(1200, 800), QSizeF(900, 700)), QSizeF(1200, 800));
        QCOMPARE(diagramBoardSize(QSizeF(1200, 800), QSizeF(2000, 700)), QSizeF(2000, 800));
        QVERIFY(!diagramBoardHasViewer(false, std::nullopt));
        QVERIFY(diagramBoardHasViewer(false, true));
        QVERIFY(!diagramBoardScaleEnabled(false, std::nullopt));
        QVERIFY(diagramBoardScaleEnabled(true, std::nullopt));
        QVERIFY(!diagramBoardScaleEnabled(true, false));
        QVERIFY(diagramBoardHasViewer(true, false));
    }

    void gridHasAMajorLineEveryFourth()
    {
        const QList<DiagramGridLine> lines = diagramGridLines(QSizeF(100, 48));
        QList<double> vertical, major;
        int horizontal = 0;
        for (const DiagramGridLine &l : lines) {
            if (l.vertical) {
                vertical << l.position;
                if (l.major)
                    major << l.position;
            } else {
                ++horizontal;
            }
        }
        QCOMPARE(vertical, (QList<double>{0, 24, 48, 72, 96}));
        QCOMPARE(major, (QList<double>{0, 96}));
        QCOMPARE(horizontal, 3); // 0, 24 and 48: the far edge itself gets a line
    }

    // Times in microseconds, positions in board units; each row is a pair of pointer-downs.
    void lineDoubleTap_data()
    {
        QTest::addColumn<QString>("secondId");
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<QPointF>("secondPos");
        QTest::addColumn<bool>("doubleTap");
        QTest::newRow("same link 250 ms, 40 units") << "a" << qint64(250'000) << QPointF(40, 0) << true;
        QTest::newRow("other link") << "b" << qint64(250'000) << QPointF(40, 0) << false;
        QTest::newRow("exactly 300 ms") << "a" << qint64(300'000) << QPointF(0, 0) << false;
        QTest::newRow("last microsecond inside") << "a" << qint64(299'999) << QPointF(0, 0) << true;
        QTest::newRow("100 units away") << "a" << qint64(100'000) << QPointF(60, 80) << false;
        QTest::newRow("just under 100 units") << "a" << qint64(100'000) << QPointF(99.9, 0) << true;
    }
    void lineDoubleTap()
    {
        QFETCH(QString, secondId);
        QFETCH(qint64, gap);
        QFETCH(QPointF, secondPos);
        QFETCH(bool, doubleTap);
        DiagramLineTapMemory memory;
        QCOMPARE(memory.pointerDown(QStringLiteral("a"), 1'000'000, QPointF(0, 0), false), Report::Tap);
        QCOMPARE(memory.pointerDown(secondId, 1'000'000 + gap, secondPos, false), doubleTap ? Report::DoubleTap : Report::Tap);
    }

    void lineThirdQuickTapIsAgainADoubleTap()
    {
        DiagramLineTapMemory memory;
        QCOMPARE(memory.pointerDown("a", 0, QPointF(), false), Report::Tap);
        QCOMPARE(memory.pointerDown("a", 100'000, QPointF(), false), Report::DoubleTap);
        QCOMPARE(memory.pointerDown("a", 200'000, QPointF(), false), Report::DoubleTap);
        // Double-tap-only: the single tap says nothing but still opens a pair.
        DiagramLineTapMemory only;
        QCOMPARE(only.pointerDown("a", 0, QPointF(), true), Report::Nothing);
        QCOMPARE(only.pointerDown("a", 200'000, QPointF(), true), Report::DoubleTap);
        QCOMPARE(only.pointerDown("b", 900'000, QPointF(), true), Report::Nothing);
    }

    void tapEditSelectsThenEdits()
    {
        using D = DiagramTapEditMemory::Decision;
        auto same = [](D a, D b) { return a.select == b.select && a.edit == b.edit; };
        {
            DiagramTapEditMemory m;
            QVERIFY(same(m.tap(false, 0, QPointF(0, 0)), D{true, false}));
            // The element is selected now; a quick second tap edits without selecting again.
            QVERIFY(same(m.tap(true, 200'000, QPointF(30, 0)), D{false, true}));
            // After the edit the memory starts over: an unselected quick third tap selects.
            QVERIFY(same(m.tap(false, 300'000, QPointF(30, 0)), D{true, false}));
        }
        {
            DiagramTapEditMemory m;
            QVERIFY(same(m.tap(true, 0, QPointF()), D{false, true}));
            QVERIFY(same(m.tap(true, 2'000'000, QPointF()), D{false, true}));
        }
        {
            // Quick but far apart while still unselected: two selections.
            DiagramTapEditMemory m;
            QVERIFY(same(m.tap(false, 0, QPointF(0, 0)), D{true, false}));
            QVERIFY(same(m.tap(false, 200'000, QPointF(150, 0)), D{true, false}));
            // A quick second tap on an element the editor did not select yet selects and edits.
            QVERIFY(same(m.tap(false, 250'000, QPointF(150, 0)), D{true, true}));
        }
    }

    void hoverGracePeriod()
    {
        int changes = 0;
        DiagramPortHoverController hover([&] { ++changes; });
        QObject box;
        hover.enter(QStringLiteral("c1"), &box);
        QCOMPARE(changes, 1);
        QCOMPARE(hover.hoveredId(), QStringLiteral("c1"));

        // Leaving and coming back within the grace period changes nothing.
        hover.exit(&box);
        QTest::qWait(60);
        hover.enter(QStringLiteral("c1"), &box);
        QTest::qWait(300);
        QCOMPARE(changes, 1);

        // Two leaves restart the period: the id goes 180 ms after the second.
        QElapsedTimer clock;
        clock.start();
        hover.exit(&box);
        QTest::qWait(100);
        hover.enter(QStringLiteral("c1"), &box);
        hover.exit(&box);
        const qint64 secondExit = clock.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(changes, 2, 2000);
        QVERIFY(clock.elapsed() - secondExit >= kDiagramHoverGraceMs - 5);
        QVERIFY(!hover.hasHovered());

        // A new id shows at once; a dispose cancels a pending hide without a report.
        hover.enter(QStringLiteral("c2"), &box);
        QCOMPARE(changes, 3);
        hover.exit(&box);
        hover.dispose();
        QTest::qWait(300);
        QCOMPARE(changes, 3);
        QCOMPARE(hover.hoveredId(), QStringLiteral("c2"));
        // A leave of an area the pointer was not in reports nothing.
        DiagramPortHoverController idle([&] { ++changes; });
        idle.exit(&box);
        QTest::qWait(300);
        QCOMPARE(changes, 3);
    }

    // The pointer goes from an element onto its dot, across the border, or straight into a
    // neighbouring element: whichever order the reports come in, the element the pointer is in
    // shows its dots, and they go only once it is in none.
    void hoverFollowsThePointerWhateverOrderTheReportsCome()
    {
        int changes = 0;
        DiagramPortHoverController hover([&] { ++changes; });
        QObject box1, dot1, box2;
        hover.enter(QStringLiteral("c1"), &box1);
        hover.enter(QStringLiteral("c1"), &dot1); // the dot before the border
        hover.exit(&box1);
        QTest::qWait(kDiagramHoverGraceMs + 120);
        QCOMPARE(hover.hoveredId(), QStringLiteral("c1"));
        hover.exit(&dot1);
        QTRY_VERIFY_WITH_TIMEOUT(!hover.hasHovered(), 2000);
        QCOMPARE(changes, 2);

        // Into the neighbour before out of the first box: the neighbour keeps its dots.
        hover.enter(QStringLiteral("c1"), &box1);
        hover.enter(QStringLiteral("c2"), &box2);
        hover.exit(&box1);
        QTest::qWait(kDiagramHoverGraceMs + 120);
        QCOMPARE(hover.hoveredId(), QStringLiteral("c2"));
        // Back onto the first box's dot, then off the neighbour: the first box at once.
        hover.enter(QStringLiteral("c1"), &dot1);
        QCOMPARE(hover.hoveredId(), QStringLiteral("c1"));
        hover.exit(&dot1);
        QCOMPARE(hover.hoveredId(), QStringLiteral("c2"));
        // A dot destroyed under the pointer counts as left.
        {
            QObject dot2;
            hover.enter(QStringLiteral("c2"), &dot2);
            hover.exit(&box2);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!hover.hasHovered(), 2000);
    }

    void resizeEdgesSitOnTheBox()
    {
        const QRectF r(QPointF(10, 20), QPointF(110, 70));
        QCOMPARE(diagramResizeEdgePosition(DiagramResizeEdge::ne, r), QPointF(110, 20));
        QCOMPARE(diagramResizeEdgePosition(DiagramResizeEdge::w, r), QPointF(10, 45));
        QCOMPARE(diagramResizeEdgePosition(DiagramResizeEdge::s, r), QPointF(60, 70));
        QCOMPARE(diagramResizeEdgePosition(DiagramResizeEdge::sw, r), QPointF(10, 70));
        QCOMPARE(diagramResizeEdgeCursor(DiagramResizeEdge::n), Qt::SizeVerCursor);
        QCOMPARE(diagramResizeEdgeCursor(DiagramResizeEdge::w), Qt::SizeHorCursor);
        QCOMPARE(diagramResizeEdgeCursor(DiagramResizeEdge::se), Qt::SizeFDiagCursor);
        QCOMPARE(diagramResizeEdgeCursor(DiagramResizeEdge::ne), Qt::SizeBDiagCursor);
        QCOMPARE(diagramResizeEdgeText(DiagramResizeEdge::nw), QStringLiteral("DiagramResizeEdge.nw"));
    }

    void keysNeedExactModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("deleteEnabled");
        QTest::addColumn<DiagramKeyAction>("action");
        const int ctrl = Qt::ControlModifier, meta = Qt::MetaModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true << DiagramKeyAction::Delete;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << true << DiagramKeyAction::Delete;
        QTest::newRow("keypad Delete") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << true << DiagramKeyAction::Delete;
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << shift << true << DiagramKeyAction::None;
        QTest::newRow("Delete while disabled") << int(Qt::Key_Delete) << 0 << false << DiagramKeyAction::None;
        QTest::newRow("Ctrl+Z while delete disabled") << int(Qt::Key_Z) << ctrl << false << DiagramKeyAction::Undo;
        QTest::newRow("Meta+Z") << int(Qt::Key_Z) << meta << true << DiagramKeyAction::Undo;
        QTest::newRow("Ctrl+Alt+Z") << int(Qt::Key_Z) << (ctrl | alt) << true << DiagramKeyAction::None;
        QTest::newRow("Ctrl+Meta+Z") << int(Qt::Key_Z) << (ctrl | meta) << true << DiagramKeyAction::None;
        QTest::newRow("plain Z") << int(Qt::Key_Z) << 0 << true << DiagramKeyAction::None;
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << true << DiagramKeyAction::Redo;
        QTest::newRow("Meta+Shift+Z") << int(Qt::Key_Z) << (meta | shift) << true << DiagramKeyAction::Redo;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << true << DiagramKeyAction::Redo;
        QTest::newRow("Meta+Y") << int(Qt::Key_Y) << meta << true << DiagramKeyAction::Redo;
        QTest::newRow("Ctrl+Shift+Y") << int(Qt::Key_Y) << (ctrl | shift) << true << DiagramKeyAction::None;
    }
    void keysNeedExactModifiers()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, deleteEnabled);
        QFETCH(DiagramKeyAction, action);
        QCOMPARE(diagramKeyAction(key, Qt::KeyboardModifiers(modifiers), deleteEnabled, false), action);
        // A focused text field keeps every key for itself.
        QCOMPARE(diagramKeyAction(key, Qt::KeyboardModifiers(modifiers), deleteEnabled, true), DiagramKeyAction::None);
    }

    void lineHitTakesTheNearestWithinTolerance()
    {
        DiagramBoardLines lines;
        lines.add(QStringLiteral("h"), {QPointF(0, 100), QPointF(300, 100)});
        lines.add(QStringLiteral("v"), {QPointF(150, 0), QPointF(150, 300)});
        lines.add(QStringLiteral("empty"), {});
        QCOMPARE(lines.lineAt(QPointF(50, 104), 8), std::optional<QString>(QStringLiteral("h")));
        QCOMPARE(lines.lineAt(QPointF(147, 50), 8), std::optional<QString>(QStringLiteral("v")));
        // Nearer to the vertical line at the crossing's corner.
        QCOMPARE(lines.lineAt(QPointF(152, 95), 8), std::optional<QString>(QStringLiteral("v")));
        QCOMPARE(lines.lineAt(QPointF(50, 108), 8), std::nullopt); // the tolerance is exclusive
        QCOMPARE(lines.lineAt(QPointF(500, 500), 8), std::nullopt);
    }

    void promptCardShowsTrimmedTextOrNothing()
    {
        QCOMPARE(diagramPromptCardText(QStringLiteral(" \n\t \n")), QString());
        QCOMPARE(diagramPromptCardText(QStringLiteral("\n Model a bank.  ")), QStringLiteral("Model a bank."));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDiagramBoardRules)
#include "tst_diagram_board_rules.moc"
