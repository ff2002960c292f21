#include "support/test_main.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/screens/diagram_hubs.h"
#include "widgets/interactive_viewer.h"

#include <QWheelEvent>

#include <nlohmann/json.hpp>

// What the board shows of a drawing: a task's start board whole, the board under all the view, a file drawn far from the
// board's corner in view, and a wide board zoomed out below 1 with the board filling the view.
class TestDiagramBoardView : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    DiagramEditorScreenModel *editor() const
    {
        return m_app->currentPage() ? m_app->currentPage()->findChild<DiagramEditorScreenModel *>() : nullptr;
    }
    TransformationController *view() const
    {
        QQuickItem *board = item(QStringLiteral("board"));
        return board ? board->property("transformation").value<TransformationController *>() : nullptr;
    }
    // The board's view once the page has settled after a document came in.
    QRectF settledView()
    {
        QTest::qWait(50);
        return m_app->renderFrame() ? editor()->view() : QRectF();
    }
    bool openFree(const QString &screen, const nlohmann::ordered_json &json)
    {
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return false;
        click(QStringLiteral("diagramOpenNew"));
        return QTest::qWaitFor([this] { return editor() && editor()->ready(); })
               && editor()->openJson(QString::fromStdString(json.dump()));
    }
    static RelModelDocument tablesInARow(int count, QPointF from)
    {
        RelModelDocument doc;
        for (int i = 0; i < count; ++i)
            doc.tables.append(RelTable(QStringLiteral("t_%1").arg(i + 1), QStringLiteral("tabelle%1").arg(i + 1),
                                       from + QPointF(280 * i, 0)));
        return doc;
    }

private Q_SLOTS:
    void initTestCase() { startApp({1380, 860}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }

    // Every editor with tasks, at every difficulty: the start board shows all of its drawing,
    // or a drawing too tall to read whole from its top, at a readable scale.
    void aTaskStartsWithItsWholeDrawingInView_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("difficulty");
        DiagrammeHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (tile.screen != u"DiagramExercisesHubScreen" && tile.screen != u"StruktogrammScreen"
                    && tile.screen != u"PapDiagramScreen")
                    for (const char *difficulty : {"easy", "medium", "hard"})
                        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tile.screen, difficulty)))
                            << tile.screen << QString::fromLatin1(difficulty);
    }
    void aTaskStartsWithItsWholeDrawingInView()
    {
        QFETCH(QString, screen);
        QFETCH(QString, difficulty);
        for (const int seed : {1, 2, 3, 4}) {
            QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"difficulty", difficulty}, {"seed", seed}}));
            QVERIFY(m_app->waitForPage(screen));
            QTRY_VERIFY(editor() && editor()->ready());
            const QRectF shown = settledView();
            const QRectF drawing = editor()->drawingBounds();
            // The board, its grid with it, lies under the whole view: no blank strip beside it.
            QQuickItem *board = item(QStringLiteral("board"));
            const QRectF sheet(board->property("boardLeft").toReal(), board->property("boardTop").toReal(),
                               board->property("sheetSize").toSizeF().width(), board->property("sheetSize").toSizeF().height());
            QVERIFY2(sheet.adjusted(-1, -1, 1, 1).contains(shown),
                     qPrintable(QStringLiteral("seed %1: view %2,%3 %4x%5 beyond the board %6x%7").arg(seed).arg(shown.x())
                                    .arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(sheet.width()).arg(sheet.height())));
            QVERIFY2(view()->scale() >= kDiagramReadableScale - 0.01, qPrintable(QString::number(view()->scale())));
            // Whole where it still reads; else by its width (where that reads) from its top.
            const double across = (board->width() - 32) / drawing.width(), down = (board->height() - 32) / drawing.height();
            const bool whole = std::min(across, down) >= kDiagramReadableScale;
            const QRectF top(drawing.left(), drawing.top(), across >= kDiagramReadableScale ? drawing.width() : 1, 1);
            QVERIFY2(drawing.isEmpty() || shown.contains(whole ? drawing : top),
                     qPrintable(QStringLiteral("seed %1: %2 of %3,%4 %5x%6 in view %7,%8 %9x%10")
                                    .arg(seed).arg(editor()->title()).arg(drawing.x()).arg(drawing.y())
                                    .arg(drawing.width()).arg(drawing.height()).arg(shown.x()).arg(shown.y())
                                    .arg(shown.width()).arg(shown.height())));
            closeAll();
        }
    }

    void aFileDrawnFarAwayOpensWithItInView()
    {
        QVERIFY(openFree(QStringLiteral("RelModelScreen"), tablesInARow(3, QPointF(4200, 3100)).toJson()));
        QVERIFY(settledView().intersects(editor()->drawingBounds()));
        // Near the corner the view stays where it is.
        closeAll();
        QVERIFY(openFree(QStringLiteral("RelModelScreen"), tablesInARow(3, QPointF(72, 96)).toJson()));
        QCOMPARE(settledView().topLeft(), QPointF());
    }

    // Control and the wheel zoom a board wider than the view below 1, and the board then fills
    // the view rather than leaving a blank strip below.
    void aWideBoardZoomsOutBelowOne()
    {
        QVERIFY(openFree(QStringLiteral("RelModelScreen"), tablesInARow(14, QPointF(72, 96)).toJson()));
        QVERIFY(settledView().isValid());
        QQuickItem *viewer = item(QStringLiteral("diagramBoardViewer"));
        const QPointF at = viewer->mapToScene(QPointF(viewer->width() / 2, viewer->height() / 2));
        for (int notch = 0; notch < 6; ++notch) {
            QWheelEvent wheel(at, m_app->window()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_app->window(), &wheel);
            QVERIFY(m_app->renderFrame());
        }
        QVERIFY2(view()->scale() < 0.6, qPrintable(QString::number(view()->scale())));
        const QRectF shown = settledView();
        const QSizeF sheet = item(QStringLiteral("board"))->property("sheetSize").toSizeF();
        QVERIFY2(sheet.height() * view()->scale() >= viewer->height() - 1 && sheet.width() * view()->scale() >= viewer->width() - 1,
                 qPrintable(QStringLiteral("%1x%2").arg(sheet.width()).arg(sheet.height())));
        QVERIFY(shown.contains(editor()->drawingBounds().topLeft()));
    }
};

VELTARO_TEST_MAIN(TestDiagramBoardView)
#include "tst_diagram_board_view.moc"
