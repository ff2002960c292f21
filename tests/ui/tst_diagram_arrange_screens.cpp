#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/screens/diagram_hubs.h"

#include <QImage>
#include <nlohmann/json.hpp>

// Every free editor of the diagrams hub with a board of 20 and of 150 elements: the board right
// after "Anordnen" is drawn as the saved file draws when it is opened again.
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
    // The board as the window shows it, once the frames after the last change are drawn.
    QImage board()
    {
        dismissSnackBars();
        QTest::qWait(100);
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        QQuickItem *view = canvas ? canvas->parentItem() : nullptr;
        if (!view || !m_app->renderFrame())
            return {};
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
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

    void arrangedBoardEqualsTheReopenedFile_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("count");
        DiagrammeHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (tile.screen != u"DiagramExercisesHubScreen")
                    for (const int count : {20, 150})
                        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tile.screen).arg(count)))
                            << tile.screen << count;
    }
    void arrangedBoardEqualsTheReopenedFile()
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
        QVERIFY(QMetaObject::invokeMethod(editor(), "arrange"));
        const QImage arranged = board();
        QVERIFY(!arranged.isNull());
        screenshot(QStringLiteral("arranged-%1-%2").arg(screen).arg(count));
        const QString saved = editor()->documentJson();
        closeAll();
        QVERIFY(openWith(screen, saved));
        const QImage reopened = board();
        QCOMPARE(reopened.size(), arranged.size());
        QVERIFY2(reopened == arranged, qPrintable(screen));
    }
};

VELTARO_TEST_MAIN(TestDiagramArrangeScreens)
#include "tst_diagram_arrange_screens.moc"
