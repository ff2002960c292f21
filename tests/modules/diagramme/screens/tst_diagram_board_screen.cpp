/*
 * Drives the board screen in a running app with synthetic mouse and key events, then checks the
 * model's data and the pixels drawn. initTestCase starts one app that the screen tests share,
 * while the painter tests open small windows of their own. Qt Test runs the slots in the order
 * they are declared, and the model's state carries over between them: the double tap test leaves
 * link l1 selected, and the key test needs that selection to delete it. Moving or removing a slot
 * can therefore break a later one. After each test, cleanup fails if a warning was collected.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/diagram_board_items.h"
#include "widgets/interactive_viewer.h"
#include "widgets/line_layer_item.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The board as an editor embeds it, driven with the mouse and keyboard in the real root
// frame: a palette drop, a double tap on a line, a label drag, undo and redo, the keys while
// a text field has the focus, and the label prompt.
class TestDiagramBoardScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the stub page that the app loads by file URL, so it has to outlive the app. Members
    // are destroyed in reverse order, which puts m_app before the collector and this folder.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_warnings;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *find(const QString &name) const { return m_app->findVisual(name); }
    // Looked up anew on each call from the current page, so it works only while the board screen
    // is that page.
    QObject *model() const { return m_app->currentPage()->findChild<QObject *>(QStringLiteral("boardHostModel")); }
    QVariantList boxes() const { return model()->property("boxes").toList(); }
    // Gives the first link, or an empty map once the link is deleted; the key test uses that
    // emptiness as its sign of deletion.
    QVariantMap link() const
    {
        const QVariantList links = model()->property("links").toList();
        return links.isEmpty() ? QVariantMap() : links.first().toMap();
    }
    // A board point in window coordinates.
    QPoint boardPoint(QPointF p) const { return find(QStringLiteral("diagramBoardCanvas"))->mapToScene(p).toPoint(); }
    // Maps through the scene, so the result follows the item's present place, pan included. The
    // named item must already exist.
    QPoint centreOf(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Moves in twelve steps with pauses, so the drag handling sees a path and not one jump.
    // Multiplying before dividing makes the last step land exactly on the target: for a way of
    // (400, -120) step 1 is at (33, -10) and step 12 at (400, -120).
    void drag(QPoint from, QPoint to)
    {
        QQuickWindow *w = m_app->window();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(w, from + (to - from) * i / 12, 10);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to, 10);
    }
    // The next frame of a window of its own, grabbed (null if none came).
    static QImage frameOf(QQuickWindow &window)
    {
        // The spy is in place before the frame is requested, so the swap cannot be missed. After
        // five seconds without one the null image makes the caller's check fail.
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        return swapped.wait(5000) ? window.grabWindow() : QImage();
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(m_app->window(), key, modifiers);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created before the app starts, so warnings from loading the first pages count too; the
        // last line of this method checks for them.
        m_warnings = std::make_unique<WarningCollector>();
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        // The stub must be registered before start(), because the app's first page is expected
        // under this name and the wait below depends on it.
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        // A set window size keeps the scene positions used for clicks and grabs the same from run
        // to run.
        m_app->window()->resize(1280, 900);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardHostScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("BoardHostScreen")));
        QVERIFY(m_app->renderFrame());
        QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n')));
    }

    // Ends the app while the stub folder and the warning collector still exist.
    void cleanupTestCase() { m_app.reset(); }

    void cleanup() { QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n'))); }

    void boardFillsItsAreaAndShowsTheTask()
    {
        QQuickItem *board = find(QStringLiteral("board"));
        QQuickItem *canvas = find(QStringLiteral("diagramBoardCanvas"));
        QVERIFY(board && canvas);
        // The canvas fills the board but never gets smaller than 900 by 700: a board 1100 wide
        // gives a canvas of 1100, one 600 wide still gives 900.
        QCOMPARE(canvas->width(), std::max<qreal>(board->width(), 900));
        QCOMPARE(canvas->height(), std::max<qreal>(board->height(), 700));
        QVERIFY(find(QStringLiteral("taskCard"))->isVisible());
        QCOMPARE(find(QStringLiteral("diagramTaskText"))->property("text").toString(), QStringLiteral("Modelliere ein Konto."));
    }

    // The grid repeats one tile of four cells: a major line every fourth, the border around,
    // and it follows the board's size and theme.
    void gridRepeatsAMajorLineEveryFourthCell()
    {
        QQuickWindow window;
        window.resize(500, 300);
        // The window's content item becomes the parent and owner, so the painter goes away with
        // the window.
        auto *grid = new DiagramGridPainter(window.contentItem());
        grid->setSize(QSizeF(400, 300));
        grid->setGridSize(24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Works out the colour a translucent line should leave on an opaque background. For
        // 0x2E000000 the alpha is 46 / 255, about 0.18, so each background channel keeps about 82
        // percent of its value.
        const auto over = [](QColor under, QRgb line) {
            const qreal a = qAlpha(line) / 255.0;
            return QColor::fromRgbF(under.redF() * (1 - a) + qRed(line) / 255.0 * a, under.greenF() * (1 - a) + qGreen(line) / 255.0 * a,
                                    under.blueF() * (1 - a) + qBlue(line) / 255.0 * a);
        };
        // Two steps of tolerance per channel absorb the rounding when colours are blended to 8
        // bits.
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
        };
        for (const bool dark : {false, true}) {
            grid->setIsDark(dark);
            const QImage image = frameOf(window);
            QVERIFY(!image.isNull());
            const QColor background = DiagramStyle::color(QStringLiteral("gridBackground"), dark);
            const QColor minor = over(background, dark ? 0x22FFFFFF : 0x1A000000);
            const QColor major = over(background, dark ? 0x38FFFFFF : 0x2E000000);
            QVERIFY(near(image.pixelColor(36, 36), background));
            QVERIFY(near(image.pixelColor(24, 36), minor));
            QVERIFY(near(image.pixelColor(72, 36), minor));
            QVERIFY(near(image.pixelColor(96, 36), major));
            QVERIFY(near(image.pixelColor(288, 36), major));
            QVERIFY(near(image.pixelColor(36, 192), major));
            // Border, and nothing beyond the board.
            QVERIFY(near(image.pixelColor(0, 36), QColor::fromRgb(dark ? 0x8A8A8A : 0x9E9E9E)));
            // The item is 400 wide, so column 399 is its last one and holds the border, while 450
            // is still in the window but past the item.
            QVERIFY(near(image.pixelColor(399, 36), QColor::fromRgb(dark ? 0x8A8A8A : 0x9E9E9E)));
            QVERIFY(!near(image.pixelColor(450, 36), background));
        }
        grid->setSize(QSizeF(500, 300));
        const QImage wider = frameOf(window);
        // x 480 is 5 * 96, a major line that did not exist at the old width of 400. The expected
        // colours are the dark ones because the loop above ended with dark set.
        QVERIFY(near(wider.pixelColor(480, 36), over(DiagramStyle::color(QStringLiteral("gridBackground"), true), 0x38FFFFFF)));
    }

    // A frame that repaints a few places leaves on screen what a whole frame draws: two boxes
    // moved (one at the board's edge, one over a dashed, a solid and a slanted line), a long
    // line and a slanted one whose ends follow them, the dashed line in another colour, and all
    // of it back again.
    void aRepaintOfAFewPlacesShowsWhatAWholeFrameDraws()
    {
        // A QQuickWindow can be neither copied nor moved, so the helpers below take a Board by
        // reference.
        struct Board {
            QQuickWindow window;
            LineLayerItem *lines = nullptr;
        };
        // Builds the whole scene from a shift and a dash colour. The names and their order stay
        // the same from call to call, and only the two boxes, the line ends given with + shift and
        // the dashes differ. With a shift of (5, 3) the blue box goes from (200, 130) to (205,
        // 133) and still covers the dashed line at y 150.
        const auto drawing = [](QPointF shift, QColor dashes) {
            const auto box = [&](QRectF r) { return QPolygonF(r.translated(shift)); };
            return QList<LineDrawing>{
                {QStringLiteral("solid"),
                 {LineShape::stroke({{10, 40}, {380, 40}, {380, 280}}, QColor(0x42, 0x42, 0x42), 1.5, Qt::SquareCap)}},
                {QStringLiteral("dashed"), {LineShape::dashed({5, 150}, {395, 150}, 7, 11, dashes, 1.6)}},
                {QStringLiteral("long"),
                 {LineShape::stroke({QPointF(20, 290), QPointF(20, 270), QPointF(300, 270), QPointF(300, 170) + shift},
                                    Qt::darkMagenta, 2, Qt::FlatCap)}},
                {QStringLiteral("diagonal"), {LineShape::stroke({{15, 295}, {395, 12}}, QColor(0x19, 0x76, 0xD2), 1.5, Qt::SquareCap)}},
                {QStringLiteral("slanted"), {LineShape::stroke({QPointF(30, 20), QPointF(330, 250) + shift}, Qt::darkCyan, 2, Qt::FlatCap)}},
                {QStringLiteral("edge box"), {LineShape::fill(box(QRectF(0, 100, 24, 30)), Qt::darkGreen)}},
                {QStringLiteral("box"), {LineShape::fill(box(QRectF(200, 130, 40, 40)), Qt::blue)}}};
        };
        const auto open = [](Board &b, const QList<LineDrawing> &lines) {
            b.window.resize(420, 320);
            auto *grid = new DiagramGridPainter(b.window.contentItem());
            grid->setSize(QSizeF(400, 300));
            b.lines = new LineLayerItem(b.window.contentItem());
            b.lines->setSize(QSizeF(400, 300));
            // The lines are set before the window is shown, so its first frame already draws the
            // complete scene.
            b.lines->setLines(lines);
            b.window.show();
            return QTest::qWaitForWindowExposed(&b.window);
        };
        // What a window shows, as its last frames left it (a grab would draw it whole).
        const auto shown = [](QQuickWindow &window) {
            QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
            window.update();
            return swapped.wait(5000) ? window.screen()->grabWindow(window.winId()).toImage() : QImage();
        };
        const auto differing = [](const QImage &a, const QImage &b) {
            // Images of different size give -1, which fails the comparison with 0 just as a
            // positive count does.
            int n = a.size() == b.size() ? 0 : -1;
            for (int y = 0; n >= 0 && y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    // Adds one per pixel whose largest channel difference is above 2, so a pixel
                    // off in all three channels still counts once.
                    n += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 2;
                }
            return n;
        };
        Board board;
        QVERIFY(open(board, drawing({}, Qt::red)));
        // Waits until the starting scene has reached the screen, so the change below is drawn over
        // an existing frame and not as part of the first one.
        QVERIFY(!shown(board.window).isNull());
        // The second round moves everything back on the same window, so places uncovered by the
        // first move have to be drawn again properly.
        for (const auto &[shift, dashes] : {std::pair(QPointF(5, 3), QColor(Qt::darkRed)), std::pair(QPointF(), QColor(Qt::red))}) {
            board.lines->setLines(drawing(shift, dashes));
            // No update() is requested here: setLines itself has to bring about the frame. The spy
            // can be created after that call because the frame comes only once the event loop
            // runs.
            QSignalSpy swapped(&board.window, &QQuickWindow::frameSwapped);
            QVERIFY(swapped.wait(5000));
            const QImage repainted = board.window.screen()->grabWindow(board.window.winId()).toImage();
            // A fresh window for each round draws the scene from nothing and serves as the
            // reference.
            Board whole;
            QVERIFY(open(whole, drawing(shift, dashes)));
            QCOMPARE(differing(repainted, shown(whole.window)), 0);
        }
    }

    // The outline lies inside the box, its corners at the middle of the box's edges, and a new
    // colour repaints it.
    void diamondDrawsItsOutlineInsideItsBox()
    {
        QQuickWindow window;
        window.resize(200, 120);
        window.setColor(Qt::black);
        auto *diamond = new DiagramDiamond(window.contentItem());
        diamond->setPosition(QPointF(20, 20));
        // The box spans x 20 to 120 and y 20 to 78, so the outline's corners are at (70, 20),
        // (120, 49), (70, 78) and (20, 49). The points sampled below lie a pixel or two inside
        // these.
        diamond->setSize(QSizeF(100, 58));
        diamond->setFillColor(Qt::white);
        diamond->setStrokeColor(Qt::red);
        diamond->setStrokeWidth(3);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Nearer to `like` than to the other colours drawn (antialiased edges blend).
        const auto strong = [](QColor c, QColor like) {
            const auto distance = [c](QColor o) {
                return std::abs(c.red() - o.red()) + std::abs(c.green() - o.green()) + std::abs(c.blue() - o.blue());
            };
            const QColor all[] = {Qt::black, Qt::white, Qt::red, Qt::blue};
            // A tie counts as a match. An edge pixel of (128, 0, 0), red blended half into black,
            // is 127 from red and 128 from black, so it passes as red.
            return std::all_of(std::begin(all), std::end(all), [&](QColor o) { return distance(like) <= distance(o); });
        };
        // The second round changes nothing but the stroke colour, so it fails if the setter does
        // not cause a repaint.
        for (const QColor stroke : {QColor(Qt::red), QColor(Qt::blue)}) {
            diamond->setStrokeColor(stroke);
            const QImage image = frameOf(window);
            QVERIFY(!image.isNull());
            // The four corners just inside the box, the fill inside, the box's own corners
            // and what lies beyond it untouched.
            for (const QPoint corner : {QPoint(70, 21), QPoint(118, 49), QPoint(70, 77), QPoint(21, 49)})
                QVERIFY2(strong(image.pixelColor(corner), stroke), qPrintable(image.pixelColor(corner).name()));
            QVERIFY(strong(image.pixelColor(70, 49), Qt::white));
            // The first two points are in the box's corners, outside the slanted edges; the other
            // two are just above and just right of the box.
            for (const QPoint outside : {QPoint(23, 23), QPoint(117, 75), QPoint(70, 18), QPoint(122, 49)})
                QVERIFY2(strong(image.pixelColor(outside), Qt::black), qPrintable(image.pixelColor(outside).name()));
        }
    }

    // A label chip's face covers its box, a border inside it when it has one, and its shadow
    // shows only below it.
    void chipFaceDrawsItsShadowBelowOnly()
    {
        QQuickWindow window;
        window.resize(120, 80);
        window.setColor(QColor(0x80, 0x80, 0x80));
        auto *face = new DiagramChipFace(window.contentItem());
        face->setPosition(QPointF(20, 20));
        // The height includes the shadow. The item covers rows 20 to 41, and with an offset of 2
        // the checks below expect the shadow in rows 40 and 41, which leaves the face the 20 rows
        // above.
        face->setSize(QSizeF(60, 22));
        face->setColor(Qt::white);
        face->setShadowColor(QColor(0, 0, 0, 0x80));
        face->setShadowOffset(2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const bool bordered : {false, true}) {
            face->setBorderWidth(bordered ? 2 : 0);
            face->setBorderColor(Qt::blue);
            const QImage image = frameOf(window);
            QVERIFY(!image.isNull());
            const QColor grey(0x80, 0x80, 0x80);
            QCOMPARE(image.pixelColor(50, 30), QColor(Qt::white));
            QCOMPARE(image.pixelColor(50, 18), grey);
            QCOMPARE(image.pixelColor(17, 30), grey);
            // The shadow's two rows below the face, darker than the window.
            QVERIFY(image.pixelColor(50, 41).lightness() < grey.lightness() - 20);
            // Black at half opacity over grey 128 gives about 64, well under the limit of 128 - 20
            // = 108.
            QVERIFY(image.pixelColor(50, 40).lightness() < grey.lightness() - 20);
            QCOMPARE(image.pixelColor(50, 43), grey);
            // Checks both directions: the left edge is blue with a border, and the blue must not
            // show when the border width is 0.
            QCOMPARE(image.pixelColor(20, 30) == QColor(Qt::blue), bordered);
        }
    }

    // While the board pans it shows an image of itself around the view instead of drawing
    // every element again: at the view's place and resolution, so it shows what the board
    // itself draws there once the pan rests.
    void aPanShowsWhatTheBoardDraws()
    {
        QQuickItem *viewer = find(QStringLiteral("diagramBoardViewer"));
        auto *transform = viewer->property("transformation").value<TransformationController *>();
        auto *model = viewer->findChild<InteractiveViewerModel *>();
        QVERIFY(transform && model);
        const QRect board = QRectF(viewer->mapToScene(QPointF()), viewer->size()).toRect();
        // Two moves with a frame after each make up the pan; the view is then still counted as
        // panning when it is grabbed.
        for (const QPointF at : {QPointF(-30, -20), QPointF(-61, -43)}) {
            transform->setTransform(1, at);
            QVERIFY(m_app->renderFrame());
        }
        QVERIFY(model->panCached());
        // Must be grabbed before the wait in the next line, since that wait ends when the cached
        // image is given up.
        const QImage cached = m_app->grab().copy(board);
        QTRY_VERIFY(!model->panCached());
        QVERIFY(m_app->renderFrame());
        const QImage drawn = m_app->grab().copy(board);
        QCOMPARE(cached.size(), drawn.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor a = cached.pixelColor(x, y), b = drawn.pixelColor(x, y);
                // The comparison binds last, so this adds 1 when the three channel differences
                // together exceed 48. Small differences at antialiased edges are let through.
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48;
            }
        // Fewer than one pixel in 500 may differ: on a board of 1000 by 700 that is under 1400
        // pixels.
        QVERIFY2(differing < drawn.width() * drawn.height() / 500, qPrintable(QString::number(differing)));
        // A press on an element draws the board itself again at once: the element may be dragged.
        transform->setTransform(1, QPointF(-30, -20));
        QVERIFY(m_app->renderFrame());
        QVERIFY(model->panCached());
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, centreOf(QStringLiteral("box_b")));
        // Checked without waiting, as the cached image has to be gone by the time the press has
        // been delivered.
        QVERIFY(!model->panCached());
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, centreOf(QStringLiteral("box_b")));
        // Puts the view back to its starting place for the tests that follow.
        transform->reset();
        QVERIFY(m_app->renderFrame());
    }

    void paletteDropLandsSnappedAndUndoes()
    {
        QCOMPARE(boxes().size(), 2);
        drag(centreOf(QStringLiteral("paletteBox")), boardPoint(QPointF(3, 250)));
        QTRY_COMPARE(boxes().size(), 3);
        const QVariantMap added = boxes().last().toMap();
        QCOMPARE(added.value("kind").toString(), QStringLiteral("box"));
        // addBox stores the point it is given, so the step from the drop at (3, 250) to (8, 240)
        // has to happen before the model is called.
        QCOMPARE(QPointF(added.value("x").toDouble(), added.value("y").toDouble()), QPointF(8, 240));
        QTRY_COMPARE(find(QStringLiteral("paletteBox"))->opacity(), 1.0);

        // A drop outside the board adds nothing.
        drag(centreOf(QStringLiteral("paletteBox")), centreOf(QStringLiteral("askLabel")));
        // There is no event to wait for when nothing should happen, so a short pause gives a
        // wrongly added box time to appear.
        QTest::qWait(50);
        QCOMPARE(boxes().size(), 3);
        QCOMPARE(find(QStringLiteral("paletteBox"))->opacity(), 1.0);

        // The shortcuts need the focus on this item, and the drags before do not ensure that.
        find(QStringLiteral("boardKeys"))->forceActiveFocus();
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(boxes().size(), 2);
        pressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(boxes().size(), 3);
        // Leaves the document with its two starting boxes, as the later tests find it.
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(boxes().size(), 2);
    }

    void doubleTapOnALineSelectsIt()
    {
        // The link runs from (216, 342) to (456, 342); its label sits at the middle, above.
        const QPoint onLine = boardPoint(QPointF(260, 342));
        // Counts from the present value, so earlier taps do not matter.
        const int taps = model()->property("tapCount").toInt();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, onLine);
        QCOMPARE(model()->property("tapCount").toInt(), taps + 1);
        QCOMPARE(model()->property("selectedLink").toString(), QString());
        // This click comes soon after the first and 20 pixels along the line, and still has to
        // pair with it. The pair selects the link, and the tap count stays at the one tap from the
        // first click.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, onLine + QPoint(20, 0));
        QCOMPARE(model()->property("selectedLink").toString(), QStringLiteral("l1"));
        QCOMPARE(model()->property("tapCount").toInt(), taps + 1);

        // Beside the line the layer lets the press through: no tap.
        QTest::qWait(350);
        // The pause keeps this click from pairing with the earlier ones. The point is 38 below the
        // line at y 342 and to the right of box a, which ends at x 216, so it hits neither.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, boardPoint(QPointF(260, 380)));
        QCOMPARE(model()->property("tapCount").toInt(), taps + 1);
    }

    void labelDragMovesAlongTheLineAndUndoes()
    {
        const QVariantMap before = link();
        QCOMPARE(before.value("side").toInt(), 1);
        const QPoint chip = centreOf(QStringLiteral("label_l1"));
        // Far past the link's end and across it: t stops at its maximum, the side changes.
        drag(chip, chip + QPoint(400, -120));
        const QVariantMap after = link();
        // The link is 240 long, so t 0.82 is at x 216 + 0.82 * 240 = 412.8, while the pointer went
        // on 400 pixels from the middle at 336.
        QCOMPARE(after.value("t").toDouble(), 0.82);
        QCOMPARE(after.value("side").toInt(), -1);

        find(QStringLiteral("boardKeys"))->forceActiveFocus();
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        // One undo takes back all twelve moves, because the drag makes a single snapshot at its
        // start through beginLabelDrag.
        QCOMPARE(link().value("t").toDouble(), before.value("t").toDouble());
        QCOMPARE(link().value("side").toInt(), 1);
        pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+Z is a second key for redo, next to the Ctrl+Y of the palette test.
        QCOMPARE(link().value("side").toInt(), -1);
    }

    void keysActOnTheBoardOnlyWithoutATextFieldFocus()
    {
        // The selection comes from the double tap test. Without it the delete keys would do
        // nothing and the checks below would prove nothing.
        QVERIFY(!model()->property("selectedLink").toString().isEmpty());
        const int undo = model()->property("undoCount").toInt();

        QQuickItem *field = find(QStringLiteral("toolbarField"));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, centreOf(QStringLiteral("toolbarField")));
        // Keys sent before the editor has the focus would go elsewhere, so the test waits for it
        // first.
        QTRY_VERIFY(field->property("editorFocused").toBool());
        pressKey(Qt::Key_Backspace, Qt::NoModifier);
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        pressKey(Qt::Key_Delete, Qt::NoModifier);
        // A delete that reached the board would push a snapshot and remove the link; the same
        // count and a link still there show that the field kept the keys.
        QCOMPARE(model()->property("undoCount").toInt(), undo);
        QVERIFY(!link().isEmpty());

        find(QStringLiteral("boardKeys"))->forceActiveFocus();
        // Delete with Shift held must leave the link alone; the plain key then removes it.
        pressKey(Qt::Key_Delete, Qt::ShiftModifier);
        QVERIFY(!link().isEmpty());
        pressKey(Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(link().isEmpty());
        // The Meta key works for undo as Ctrl does. It brings back the link but not the selection,
        // which is not part of the document.
        pressKey(Qt::Key_Z, Qt::MetaModifier);
        QVERIFY(!link().isEmpty());
    }

    void labelPromptOffersChipsAndReturnsFocus()
    {
        QQuickItem *page = m_app->currentPage();
        // Gives the board the focus first, so the later check can tell that closing the prompt
        // returns it there.
        find(QStringLiteral("boardKeys"))->forceActiveFocus();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, centreOf(QStringLiteral("askLabel")));
        // The field may not exist until the prompt opens, so the lookup is tested for null before
        // its visibility is read.
        QTRY_VERIFY(find(QStringLiteral("diagramLabelField")) && find(QStringLiteral("diagramLabelField"))->isVisible());
        QQuickItem *ok = find(QStringLiteral("diagramLabelOk"));
        QVERIFY(!ok->isEnabled());
        // A hint of blanks shows no line; the suggestions come without duplicates.
        QVERIFY(!find(QStringLiteral("diagramLabelHint"))->isVisible());
        QList<QQuickItem *> chips;
        // Walks the visual tree breadth first, with the list as a queue. The chips share one
        // object name, so a lookup by name that returns a single item could not count them.
        QList<QQuickItem *> open{find(QStringLiteral("diagramLabelChips"))};
        while (!open.isEmpty()) {
            QQuickItem *i = open.takeFirst();
            if (i->objectName() == QLatin1String("diagramSuggestionChip"))
                chips << i;
            open.append(i->childItems());
        }
        QCOMPARE(chips.size(), 2);
        // Does not rely on the order of the chips: if the first is not Konto the last is taken,
        // and the next line confirms the choice.
        QQuickItem *konto = chips.first()->property("modelData") == QStringLiteral("Konto") ? chips.first() : chips.last();
        QCOMPARE(konto->property("modelData").toString(), QStringLiteral("Konto"));
        QQuickItem *other = konto == chips.first() ? chips.last() : chips.first();
        // Wait for the flow to place the chips apart and for the dialog to settle.
        QTRY_VERIFY(konto->width() > 0 && konto->position() != other->position());
        // A Qt Quick Controls popup is a QObject but not an item, so it is searched for among the
        // page's children and not with find().
        QObject *dialog = page->findChild<QObject *>(QStringLiteral("DiagramLabelPrompt"));
        QVERIFY(dialog);
        // opened turns true when the opening transition is over; a click sent sooner could miss a
        // chip that is still moving.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(m_app->renderFrame());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier,
                          konto->mapToScene(QPointF(konto->width() / 2, konto->height() / 2)).toPoint());
        // The button was disabled while the field was empty, so its being enabled shows that the
        // chip filled in the text.
        QTRY_VERIFY(ok->isEnabled());
        QVERIFY(find(QStringLiteral("diagramLabelField"))->isVisible()); // picking does not close
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, centreOf(QStringLiteral("diagramLabelOk")));
        QTRY_COMPARE(page->property("lastLabel").toString(), QStringLiteral("Konto"));
        QTRY_VERIFY(find(QStringLiteral("boardKeys"))->hasActiveFocus());

        // Typed with blanks and cancelled: nothing.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, centreOf(QStringLiteral("askLabel")));
        // Reuses the pointer from the first round, so the page has to keep the same dialog object
        // after it closes.
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The field has the focus at once.
        QTRY_VERIFY(find(QStringLiteral("diagramLabelField"))->property("editorFocused").toBool());
        // Sent one key at a time, as typing would, with blanks on both sides of the word.
        for (char c : std::string("  Bank "))
            QTest::keyClick(m_app->window(), c);
        QTRY_VERIFY(find(QStringLiteral("diagramLabelOk"))->isEnabled());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, centreOf(QStringLiteral("diagramLabelCancel")));
        // lastLabel still held Konto from the first round, so an empty string proves that the
        // cancel reached the page.
        QTRY_COMPARE(page->property("lastLabel").toString(), QString());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it or its meta object would not link.
VELTARO_TEST_MAIN(TestDiagramBoardScreen)
#include "tst_diagram_board_screen.moc"
