/*
 * Tests the arithmetic behind three widgets by calling their models directly, with sizes and wheel
 * movements given as plain numbers. Two static helpers build a split or a viewer in a known state;
 * each test then drags, pans or zooms and compares the resulting share or transform. The viewer
 * keeps its transform in a controller, either its own or one given to it, and the tests read
 * results from there. The rotation test works on a shared instance and ends by lifting its
 * restriction.
 */
#include "support/test_main.h"
#include "widgets/horizontal_split.h"
#include "widgets/interactive_viewer.h"
#include "widgets/screen_rotation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTest>

#include <limits>
#include <memory>

using WheelAction = InteractiveViewerModel::WheelAction;
// The table of wheelRule holds WheelAction in a column, which goes through Qt's meta type system.
// The macro belongs at global scope, ahead of that use.
Q_DECLARE_METATYPE(WheelAction)

// The split view's share, the viewer's wheel rule and transform arithmetic, and the
// orientation rules of the rotate button.
class TestLayoutLogic : public QObject {
    Q_OBJECT

    static std::unique_ptr<HorizontalSplitModel> split(qreal width, qreal initial, qreal minimum, qreal maximum)
    {
        // The limits and the width are in place before start(), so the initial share is judged
        // against them. Properties are set by name: a misspelt one still compiles and merely adds
        // a dynamic property.
        auto model = std::make_unique<HorizontalSplitModel>();
        model->setProperty("totalWidth", width);
        model->setProperty("initialLeftShare", initial);
        model->setProperty("minimumLeftShare", minimum);
        model->setProperty("maximumLeftShare", maximum);
        model->start();
        return model;
    }

    // A 100 x 100 viewport over a 400 x 400 child.
    static void setUpViewer(InteractiveViewerModel &viewer, qreal margin)
    {
        // Scale and translation stay at 1 and (0, 0), and panning and zooming stay enabled by
        // default; several tests build on that.
        viewer.setProperty("viewportSize", QSizeF(100, 100));
        viewer.setProperty("childRect", QRectF(0, 0, 400, 400));
        viewer.setProperty("boundaryMargin", margin);
        viewer.setProperty("minimumScale", 0.5);
        viewer.setProperty("maximumScale", 3.0);
    }

private Q_SLOTS:
    void splitStartsWithinLimits_data()
    {
        QTest::addColumn<qreal>("initial");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("below the minimum") << 0.05 << 0.2;
        QTest::newRow("above the maximum") << 0.95 << 0.8;
        QTest::newRow("within") << 0.42 << 0.42;
    }
    void splitStartsWithinLimits()
    {
        QFETCH(qreal, initial);
        QFETCH(qreal, expected);
        // The handle takes 12 of the 1012, leaving 1000 to share. With a share of 0.2 the left
        // side is 200 wide, the right side starts at 212 and is 800 wide.
        auto model = split(1012, initial, 0.2, 0.8);
        QCOMPARE(model->leftFraction(), expected);
        QCOMPARE(model->leftWidth(), expected * 1000);
        QCOMPARE(model->rightX(), expected * 1000 + 12);
        QCOMPARE(model->rightWidth(), 1000 - expected * 1000);
    }

    void splitDrag_data()
    {
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("right by 100 of 1000") << 100.0 << 0.6;
        QTest::newRow("left by 100 of 1000") << -100.0 << 0.4;
        QTest::newRow("beyond the maximum stops there") << 900.0 << 0.8;
        QTest::newRow("beyond the minimum stops there") << -900.0 << 0.2;
    }
    void splitDrag()
    {
        QFETCH(qreal, dx);
        QFETCH(qreal, expected);
        auto model = split(1012, 0.5, 0.2, 0.8);
        // The share moves by dx over the available width: 0.5 + 100 / 1000 = 0.6. A drag by 900
        // would give 1.4 and is held at 0.8.
        model->dragBy(dx);
        QCOMPARE(model->leftFraction(), expected);
    }

    void splitNarrowViewCountsOnePixel_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::newRow("exactly the handle") << 12.0;
        QTest::newRow("narrower than the handle") << 5.0;
        QTest::newRow("no width") << 0.0;
    }
    void splitNarrowViewCountsOnePixel()
    {
        QFETCH(qreal, width);
        // 12 - 12 = 0 and 5 - 12 = -7 both count as 1, so the drag has no zero or negative width
        // to divide by.
        QCOMPARE(HorizontalSplitModel::availableWidth(width, 12), 1.0);
        auto model = split(width, 0.5, 0.2, 0.8);
        QCOMPARE(model->leftWidth(), 0.5);
        // A drag on one pixel of room still stays within the limits.
        model->dragBy(3);
        // 0.5 + 3 / 1 = 3.5, held at the maximum.
        QCOMPARE(model->leftFraction(), 0.8);
    }

    void wheelRule_data()
    {
        QTest::addColumn<bool>("pan");
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<WheelAction>("expected");
        QTest::newRow("plain wheel pans") << true << true << 0 << WheelAction::Pan;
        QTest::newRow("Control zooms") << true << true << int(Qt::ControlModifier) << WheelAction::Zoom;
        QTest::newRow("Meta zooms") << true << true << int(Qt::MetaModifier) << WheelAction::Zoom;
        QTest::newRow("Shift pans") << true << true << int(Qt::ShiftModifier) << WheelAction::Pan;
        QTest::newRow("zoom off: Control pans") << true << false << int(Qt::ControlModifier) << WheelAction::Pan;
        // Nothing and Ignore both leave the transform alone, but differ in the event:
        // wheelWithoutEffect shows that the first is consumed and the second is not.
        QTest::newRow("pan off: plain wheel does nothing") << false << true << 0 << WheelAction::Nothing;
        QTest::newRow("pan off: Control still zooms") << false << true << int(Qt::ControlModifier) << WheelAction::Zoom;
        QTest::newRow("both off: ignored") << false << false << int(Qt::ControlModifier) << WheelAction::Ignore;
    }
    void wheelRule()
    {
        QFETCH(bool, pan);
        QFETCH(bool, zoom);
        QFETCH(int, modifiers);
        QFETCH(WheelAction, expected);
        QCOMPARE(InteractiveViewerModel::wheelAction(pan, zoom, Qt::KeyboardModifiers(modifiers)), expected);
    }

    // The shift is the scroll distance times the zoom, and the boundary does not hold it.
    void wheelPansByDeltaTimesZoomBeyondTheBoundary()
    {
        InteractiveViewerModel viewer;
        setUpViewer(viewer, 0);
        TransformationController *c = viewer.effectiveController();
        // At a scale of 1 the factor would not show, so the test zooms to 2 first.
        c->setTransform(2.0, QPointF(0, 0));
        // Scrolling up by 30 pixels would move the content past its top edge.
        QVERIFY(viewer.wheel(QPoint(), QPoint(10, 30), 0, QPointF(50, 50)));
        QCOMPARE(c->scale(), 2.0);
        // (10, 30) times 2. Under the boundary with no margin, a drag would have been held at (0,
        // 0).
        QCOMPARE(c->translation(), QPointF(20, 60));
    }

    void wheelWithoutEffect_data()
    {
        QTest::addColumn<bool>("pan");
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<bool>("consumed");
        QTest::newRow("pan off, plain wheel") << false << true << true;
        QTest::newRow("both off") << false << false << false;
    }
    void wheelWithoutEffect()
    {
        QFETCH(bool, pan);
        QFETCH(bool, zoom);
        QFETCH(bool, consumed);
        InteractiveViewerModel viewer;
        setUpViewer(viewer, 0);
        viewer.setProperty("panEnabled", pan);
        viewer.setProperty("zoomEnabled", zoom);
        // The return value says whether the viewer consumed the event, which it does as long as
        // one of the two abilities is on.
        QCOMPARE(viewer.wheel(QPoint(0, -120), QPoint(), 0, QPointF(50, 50)), consumed);
        QCOMPARE(viewer.effectiveController()->scale(), 1.0);
        QCOMPARE(viewer.effectiveController()->translation(), QPointF());
    }

    // Control plus wheel zooms around the pointer and stops at the zoom limits.
    void modifierWheelZoomsAroundPointerWithinLimits()
    {
        InteractiveViewerModel viewer;
        // An infinite margin switches the boundary off in effect; otherwise holding the content at
        // an edge could move the point under the pointer.
        setUpViewer(viewer, std::numeric_limits<qreal>::infinity());
        TransformationController *c = viewer.effectiveController();
        const QPointF pointer(30, 70);
        // The scene point below the pointer before zooming. It has to be the same afterwards,
        // which is what zooming around the pointer means.
        const QPointF under = c->toScene(pointer);
        QVERIFY(viewer.wheel(QPoint(0, 120), QPoint(), int(Qt::ControlModifier), pointer));
        QVERIFY(c->scale() > 1.0);
        QCOMPARE(c->toScene(pointer), under);
        // More steps than the limit needs, so the scale ends exactly on 3.0; the second loop does
        // the same downwards to 0.5.
        for (int i = 0; i < 30; ++i)
            viewer.wheel(QPoint(0, 120), QPoint(), int(Qt::MetaModifier), pointer);
        QCOMPARE(c->scale(), 3.0);
        for (int i = 0; i < 60; ++i)
            viewer.wheel(QPoint(0, -120), QPoint(), int(Qt::ControlModifier), pointer);
        QCOMPARE(c->scale(), 0.5);
    }

    // Dragging keeps the viewport within the child and its margin.
    void dragPanStaysWithinBoundary_data()
    {
        // At scale 1 a child of 400 in a viewport of 100 can be shifted from -300 to 0 on each
        // axis. A margin of 20 widens that to -320 to 20, which gives (20, -320) in the last row.
        QTest::addColumn<qreal>("margin");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("past the top left edge") << 0.0 << QPointF(50, 50) << QPointF(0, 0);
        QTest::newRow("past the bottom right edge") << 0.0 << QPointF(-500, -500) << QPointF(-300, -300);
        QTest::newRow("inside") << 0.0 << QPointF(-40, -10) << QPointF(-40, -10);
        QTest::newRow("into the margin") << 20.0 << QPointF(50, -500) << QPointF(20, -320);
    }
    void dragPanStaysWithinBoundary()
    {
        QFETCH(qreal, margin);
        QFETCH(QPointF, delta);
        QFETCH(QPointF, expected);
        InteractiveViewerModel viewer;
        setUpViewer(viewer, margin);
        viewer.pan(delta);
        QCOMPARE(viewer.effectiveController()->translation(), expected);
    }

    // Zoomed out below the viewport's size, the child is dragged about inside the viewport but
    // never off it.
    void aSmallChildStaysInView()
    {
        InteractiveViewerModel viewer;
        setUpViewer(viewer, 0);
        // The child now measures 400 * 0.2 = 80 in a viewport of 100, so each axis has room from 0
        // to 20. Set directly on the controller, the scale may lie below the viewer's minimum of
        // 0.5.
        viewer.effectiveController()->setTransform(0.2, QPointF());
        viewer.pan(QPointF(50, -50));
        QCOMPARE(viewer.effectiveController()->translation(), QPointF(20, 0));
        // The drag is added as it is, without the zoom factor that the wheel applies: (20, 0)
        // becomes (10, 15).
        viewer.pan(QPointF(-10, 15));
        QCOMPARE(viewer.effectiveController()->translation(), QPointF(10, 15));
    }

    void ownControllerLivesWithTheViewer()
    {
        // A QPointer turns null when its object is destroyed, which shows after the inner scope
        // that the viewer took its controller with it.
        QPointer<TransformationController> own;
        {
            InteractiveViewerModel viewer;
            own = viewer.effectiveController();
            QVERIFY(own);
            QCOMPARE(viewer.effectiveController(), own.data());
            QVERIFY(viewer.ownsController());
        }
        QVERIFY(own.isNull());

        // Declared outside the viewer's scope and on the stack: the viewer may use this controller
        // but must not delete it.
        TransformationController given;
        {
            InteractiveViewerModel viewer;
            viewer.setController(&given);
            QCOMPARE(viewer.effectiveController(), &given);
            QVERIFY(!viewer.ownsController());
            viewer.effectiveController()->setTransform(2.0, QPointF(5, 5));
        }
        // What was set through the viewer reached the given controller and outlives the viewer.
        QCOMPARE(given.scale(), 2.0);
        given.reset();
        QCOMPARE(given.matrix(), QMatrix4x4());
    }

    void orientationRules()
    {
        using O = ScreenRotation::Orientation;
        // The parentheses keep the commas within the braces from splitting the macro's arguments.
        QCOMPARE(ScreenRotation::orientationsAfterToggle(true), (QList<O>{O::LandscapeLeft, O::LandscapeRight}));
        QCOMPARE(ScreenRotation::orientationsAfterToggle(false), (QList<O>{O::PortraitUp}));
        QVERIFY(ScreenRotation::isPortrait(720, 1280));
        // A square counts as portrait.
        QVERIFY(ScreenRotation::isPortrait(500, 500));
        QVERIFY(!ScreenRotation::isPortrait(1280, 720));

        ScreenRotation *rotation = ScreenRotation::instance();
        // toggle is a coroutine, so it is run to its end before the orientations are read.
        QCoro::waitFor(rotation->toggle(false));
        QCOMPARE(rotation->allowedOrientations(), (QList<O>{O::PortraitUp}));
        // The instance is shared, so the lock set above would otherwise remain after this test.
        QCoro::waitFor(rotation->unlockAll());
        QCOMPARE(rotation->allowedOrientations(), ScreenRotation::allOrientations());
        QCOMPARE(ScreenRotation::allOrientations().size(), 4);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestLayoutLogic)
#include "tst_layout_logic.moc"
