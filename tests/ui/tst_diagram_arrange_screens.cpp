#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/screens/diagram_hubs.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

// Every free editor of the diagrams hub with a board of 20 and of 150 elements: right after
// "Anordnen" the view shows the new layout whole, or from its top left corner as far as it reads,
// wherever the layout put the drawing on a board larger than the view, and the board is drawn as
// the saved file draws when it is opened again there.
class TestDiagramArrangeScreens : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    DiagramEditorScreenModel *editor() const
    {
        return m_app->currentPage() ? m_app->currentPage()->findChild<DiagramEditorScreenModel *>() : nullptr;
    }
    // The free editor `screen` with the document `json` opened.
    bool openWith(const QString &screen, const QString &json)
    {
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return false;
        click(QStringLiteral("diagramOpenNew"));
        if (!QTest::qWaitFor([this] { return editor() && editor()->ready(); }))
            return false;
        return editor()->openJson(json);
    }
    QObject *transformation() const
    {
        QQuickItem *board = item(QStringLiteral("board"));
        return board ? board->property("transformation").value<QObject *>() : nullptr;
    }
    bool elementInView() const
    {
        const QRectF view = editor()->view();
        const QList<QRectF> rects = editor()->boardRects();
        return std::any_of(rects.begin(), rects.end(), [&view](const QRectF &r) { return view.intersects(r); });
    }
    // The view shows the drawing (its lines and labels too) whole where it fits at a scale that
    // still reads; else at the smallest scale that reads (a larger one would show less of it)
    // and, along each way it runs past the view, from its start: not cut at the top or left,
    // nor with more than the margin of room before it. Only where that corner holds no element
    // may the view start further right.
    QString drawingShown() const
    {
        const QRectF view = editor()->view();
        const QRectF drawing = editor()->drawingBounds();
        if (view.contains(drawing))
            return {};
        const qreal scale = transformation()->property("scale").toReal();
        QStringList faults;
        if (scale > kDiagramReadableScale + 1e-6)
            faults << QStringLiteral("at scale %1, showing less than the scale that reads").arg(scale);
        const qreal room = kDiagramFitMargin / scale + 1;
        const QList<QRectF> rects = editor()->boardRects();
        const QRectF fromLeft(QPointF(drawing.left() - room, view.top()), view.size());
        const bool emptyCorner = std::none_of(rects.begin(), rects.end(), [&](const QRectF &r) { return fromLeft.intersects(r); });
        const auto along = [&](const char *edge, qreal viewStart, qreal viewLength, qreal start, qreal length, bool mayGoOn) {
            if (viewStart <= start && start + length <= viewStart + viewLength)
                return;
            if (viewStart > start + 0.5 && !mayGoOn)
                faults << QStringLiteral("cut at the %1").arg(QLatin1String(edge));
            else if (viewStart < start - room)
                faults << QStringLiteral("room before its %1").arg(QLatin1String(edge));
        };
        along("left", view.left(), view.width(), drawing.left(), drawing.width(), emptyCorner);
        along("top", view.top(), view.height(), drawing.top(), drawing.height(), false);
        return faults.isEmpty() ? QString()
                                : scenetest::where(drawing) + QStringLiteral(" in view ") + scenetest::where(view) + u' '
                + faults.join(QStringLiteral(", "));
    }
    // Pixel for pixel, but for a few levels of shading: a fresh page shown at a view away from
    // the board's corner can shade a few edges and slanted lines at the strip above the hint
    // line up to three levels apart, and zoomed out, the edge of a curve a few dozen pixels
    // more, where a line or label drawn at another place differs on hundreds.
    static bool sameDrawing(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return false;
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y = b.convertToFormat(QImage::Format_RGB32);
        int apart = 0;
        for (int row = 0; row < x.height(); ++row) {
            const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
            const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
            for (int col = 0; col < x.width(); ++col)
                if (std::abs(qRed(p[col]) - qRed(q[col])) > 4 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 4
                    || std::abs(qBlue(p[col]) - qBlue(q[col])) > 4)
                    ++apart;
        }
        return apart <= 64;
    }
    // The board as the window shows it, once the frames after the last change are drawn.
    QImage board()
    {
        dismissSnackBars();
        QTest::qWait(100);
        // A moved view shows the pan cache's image until it rests.
        QQuickItem *viewer = item(QStringLiteral("diagramBoardViewer"));
        if (!viewer || !QTest::qWaitFor([viewer] { return !viewer->property("panCached").toBool(); }))
            return {};
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        QQuickItem *view = canvas ? canvas->parentItem() : nullptr;
        if (!view || !m_app->renderFrame())
            return {};
        // The part of the board inside the viewer: zoomed out, the board's item reaches past it,
        // under the hint line and the toolbar.
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
            & viewer->mapRectToScene(QRectF(0, 0, viewer->width(), viewer->height()));
        return m_app->grab().copy(shown.toAlignedRect());
    }

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }

    // Small and large boards in functions of their own, so the two run side by side.
    void arrangedBoardEqualsTheReopenedFile_data() { boardsOf(20); }
    void arrangedBoardEqualsTheReopenedFile() { arrangedEqualsReopened(); }
    void arrangedLargeBoardEqualsTheReopenedFile_data() { boardsOf(150); }
    void arrangedLargeBoardEqualsTheReopenedFile() { arrangedEqualsReopened(); }

    // A document opened while "Anordnen" works on a copy of a large board stays as it was
    // opened, and a notice says why nothing moved.
    void aDocumentOpenedMeanwhileStays()
    {
        const QString screen = QStringLiteral("ClassDiagramScreen");
        const auto large = scenetest::treeDiagram(DiagramKind::classDiagram, 150);
        const auto small = scenetest::treeDiagram(DiagramKind::classDiagram, 20);
        QVERIFY(large && small);
        QVERIFY(openWith(screen, QString::fromStdString(large->dump())));
        dismissSnackBars();
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("arrangeButton")), "clicked"));
        QVERIFY(editor()->arranging());
        QVERIFY(editor()->openJson(QString::fromStdString(small->dump())));
        const QString opened = editor()->documentJson();
        QTRY_VERIFY_WITH_TIMEOUT(!editor()->arranging(), 30000);
        QCOMPARE(editor()->documentJson(), opened);
        QTRY_COMPARE(snackText(), QStringLiteral("Nicht angeordnet: das Diagramm hat sich inzwischen geändert."));
    }

private:
    static void boardsOf(int count)
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("count");
        DiagrammeHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (tile.screen != u"DiagramExercisesHubScreen")
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tile.screen).arg(count))) << tile.screen << count;
    }
    void arrangedEqualsReopened()
    {
        QFETCH(QString, screen);
        QFETCH(int, count);
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(editor());
        const auto doc = scenetest::treeDiagram(editor()->kind(), count);
        if (!doc)
            QSKIP("this kind nests its blocks and has nothing to arrange");
        closeAll();
        QVERIFY(openWith(screen, QString::fromStdString(doc->dump())));
        // The button's own handler; a real press would leave the pointer's traces in the grab.
        QQuickItem *arrange = item(QStringLiteral("arrangeButton"));
        QVERIFY(arrange && arrange->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(arrange, "clicked"));
        // A large board is laid out off the window's thread, the board shielded meanwhile.
        if (count > 40) {
            QVERIFY(editor()->arranging());
            QVERIFY(item(QStringLiteral("arrangingShield"))->isVisible());
            screenshot(QStringLiteral("arranging-%1").arg(screen));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!editor()->arranging(), 30000);
        QTRY_VERIFY2(elementInView(), qPrintable(screen));
        QTRY_VERIFY2(drawingShown().isEmpty(), qPrintable(screen + u' ' + drawingShown()));
        QObject *shown = transformation();
        QVERIFY(shown);
        const qreal scale = shown->property("scale").toReal();
        const QPointF translation = shown->property("translation").toPointF();
        const QImage arranged = board();
        QVERIFY(!arranged.isNull());
        screenshot(QStringLiteral("arranged-%1-%2").arg(screen).arg(count));
        const QString saved = editor()->documentJson();

        closeAll();
        QVERIFY(openWith(screen, saved));
        QVERIFY(transformation());
        QVERIFY(QMetaObject::invokeMethod(transformation(), "setTransform", Q_ARG(qreal, scale), Q_ARG(QPointF, translation)));
        const QImage reopened = board();
        QCOMPARE(reopened.size(), arranged.size());
        QVERIFY2(sameDrawing(reopened, arranged), qPrintable(screen));
    }
};

VELTARO_TEST_MAIN(TestDiagramArrangeScreens)
#include "tst_diagram_arrange_screens.moc"
