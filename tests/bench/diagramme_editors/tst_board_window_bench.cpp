// A drag in a real window, through its own render loop (a window system and the renderer the
// application picks, as a user has them): a pointer that moves on every 1/60 s drags one
// element, and after each frame the benchmark measures how many of those steps the element
// trails behind the pointer. First the bare board of 500 boxes and 500 routed links, then every
// diagram editor with a saved diagram of 150 elements and 200 links (the structogram, which has
// no elements to move, drags a palette symbol). Target: at most one step; more says ABOVE
// TARGET. It needs a display: ctest gives it the window system first and offscreen as the
// fallback, so without one (CI) it starts offscreen and skips. Not part of CI (label "bench");
// run with
//   DISPLAY=:NN ctest --preset bench -R board_window
// (under Xvfb: `Xvfb :NN -screen 0 1380x860x24 &`).

#include "support/test_main.h"
#include "app_navigator.h"
#include "board_steps.h"
#include "editor_cases.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace editor_bench;

namespace {

// At most one step of 1/60 s behind the pointer, at every frame.
constexpr double kTrailTarget = 1;
// A second of pointer moves, there and back.
constexpr int kTicks = 60;

const char *apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "OpenGL";
    default:
        return "another graphics API";
    }
}

} // namespace

class TestBoardWindowBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

    // The pointer drags `element` from `grip` (a point of it); `follower` moves with it.
    void printTrail(const QString &what, const QQuickItem *element, QPointF grip, const QQuickItem *follower)
    {
        const std::vector<double> d =
            pointerDistances(*m_app, element->mapToScene(grip).toPoint(), follower, kTicks);
        QVERIFY(!d.empty());
        std::vector<double> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        qInfo("%s: the element trails the pointer by a median of %.1f steps of 1/60 s (target at most %.0f)%s, at "
              "worst %.1f (target at most %.0f)%s",
              qPrintable(what), sorted[sorted.size() / 2], kTrailTarget,
              aboveTarget(sorted[sorted.size() / 2] <= kTrailTarget), sorted.back(), kTrailTarget,
              aboveTarget(sorted.back() <= kTrailTarget));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() == u"offscreen")
            QSKIP("needs a real window: run with a display (DISPLAY set, e.g. under Xvfb)");
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        saveDocuments();
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 30000));
        m_app->window()->resize(1280, 720);
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        qInfo("window system %s, renderer %s", qPrintable(QGuiApplication::platformName()),
              apiName(m_app->window()->rendererInterface()->graphicsApi()));
    }

    void cleanupTestCase() { m_app.reset(); }

    void bareBoard()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("BoardBenchScreen")));
        QVERIFY(waitForPage(*m_app, QStringLiteral("BoardBenchScreen")));
        QVERIFY(m_app->renderFrame());
        QQuickItem *box = m_app->findVisual(QStringLiteral("benchBox_0"));
        QVERIFY(box);
        printTrail(QStringLiteral("bare board, one of 500 boxes"), box, QPointF(30, 20), box);
        backToStart(*m_app);
    }

    // Every kind of diagram the application has, in its own editor.
    void editor_data()
    {
        QTest::addColumn<DiagramKind>("kind");
        for (const DiagramKind kind : allDiagramKinds)
            QTest::newRow(qPrintable(DiagramKindX::name(kind))) << kind;
    }
    void editor()
    {
        QFETCH(DiagramKind, kind);
        const EditorCase *c = caseOf(kind);
        QVERIFY2(c, "no large diagram of this kind");
        double openMs = 0;
        openEditor(*m_app, *c, &openMs);
        if (QTest::currentTestFailed())
            return;
        // For a look by eye (VELTARO_SCREENSHOT_DIR).
        QVERIFY(m_app->saveShot(QString::fromLatin1(c->screen)));
        QQuickItem *element = m_app->findVisual(QString::fromLatin1(c->element));
        QVERIFY(element);
        const QQuickItem *follower = c->follower ? m_app->findVisual(QString::fromLatin1(c->follower)) : element;
        QVERIFY(follower);
        const QString what = kind == DiagramKind::struktogramm
                                 ? QStringLiteral("%1, a palette symbol over %2 blocks").arg(c->screen).arg(kElements)
                                 : QStringLiteral("%1, one of %2 elements with %3 links").arg(c->screen).arg(kElements).arg(kLinks);
        printTrail(what, element, c->grip, follower);
        backToStart(*m_app);
    }
};

VELTARO_TEST_MAIN(TestBoardWindowBench)
#include "tst_board_window_bench.moc"
