// The class editor with a saved diagram of 150 classes and 200 relations, opened as a user
// opens it (from the open dialog), offscreen: the time from the press on its row to the first
// frame of the board, and the median frame of a drag step and of a resize step driven with the
// mouse, each the frame's own work without the platform's idle wait before an update. Targets:
// under 1 s to open, under 16 ms a step. Not part of CI (label "bench"); run with
//   ctest --test-dir <build> -L bench -R diagramme_class --output-on-failure

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/diagramme/services/diagram_store.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/test_support.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Takes its own copy, so the caller's order of times stays as it was. Needs at least one value;
// for an even count it gives the upper of the two middle ones, for 80 steps the 41st.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The diagram in the form the store saves. The seed is fixed, so the relations join the same
// classes in every run. Ids count from 1 while the loops count from 0: i = 0 is c_1, the box
// dragged below.
Json largeDiagram()
{
    Json classes = Json::array();
    for (int i = 0; i < 150; ++i) {
        Json members = Json::array();
        for (int m = 0; m < 5; ++m)
            members.push_back({{"name", "feld" + std::to_string(m)},
                               {"type", m < 3 ? "String" : "void"},
                               {"kind", m < 3 ? "attribute" : "method"},
                               {"visibility", m < 3 ? "private_" : "public_"}});
        // Fifteen boxes a row, ten rows: i = 16 is column 1 of row 1, so it stands at 328, 288.
        classes.push_back({{"id", "c_" + std::to_string(i + 1)},
                           {"name", "Klasse" + std::to_string(i + 1)},
                           {"position", {{"dx", 48 + (i % 15) * 280}, {"dy", 48 + (i / 15) * 240}}},
                           {"members", members}});
    }
    Json relations = Json::array();
    SeededRandom r(150);
    for (int i = 0; i < 200; ++i) {
        int a = r.nextInt(150), b = r.nextInt(150);
        // Keeps a relation from joining a class to itself; the modulo takes 149 round to 0.
        if (a == b)
            b = (b + 1) % 150;
        // Every third one, from the first on, is an inheritance, 67 of the 200; those with an odd
        // i carry multiplicities at both ends, whatever their kind.
        relations.push_back({{"id", "r_" + std::to_string(i + 1)},
                             {"fromId", "c_" + std::to_string(a + 1)},
                             {"toId", "c_" + std::to_string(b + 1)},
                             {"kind", i % 3 == 0 ? "inheritance" : "association"},
                             {"fromMult", i % 2 ? "1" : ""},
                             {"toMult", i % 2 ? "0..*" : ""}});
    }
    return {{"title", "Gross"}, {"classes", classes}, {"relations", relations}};
}

} // namespace

// The slots run in the order they are declared and share one running app: opening() leaves the
// board on screen that both drags work on, so it has to stay first.
class TestClassDiagramBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the page's QML file, so it has to outlive the app that loads it; members are destroyed
    // in reverse order and m_app is declared after it.
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // Looked up afresh on each call, since it belongs to whichever page is current.
    QObject *model() const
    {
        return m_app->currentPage()->findChild<QObject *>(QStringLiteral("classDiagramModel"));
    }
    // In scene coordinates, which are the window's own and so what the mouse calls expect.
    QPointF centre(QQuickItem *i) const { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); }
    // Median time of a mouse step and its frame, in ms, with the button held from `from`.
    double dragSteps(QPointF from)
    {
        QWindow *w = m_app->window();
        QTest::mousePress(w, Qt::LeftButton, {}, from.toPoint());
        std::vector<double> times;
        QPointF at = from;
        for (int i = 0; i < 80; ++i) {
            // Every step moves the pointer, so each has something new to draw. Two steps together
            // go 1 right and 4 down; all 80 end 40 right and 160 down of the start.
            at += QPointF(i % 2 ? 3 : -2, 2);
            QElapsedTimer t;
            t.start();
            QTest::mouseMove(w, at.toPoint());
            // The -1 is no time: the callers' check for a figure above zero turns it into a
            // failure.
            if (!m_app->renderFrame())
                return -1;
            times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, at.toPoint());
        return median(times);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A bare page takes the place of the start screen, so its loading and drawing stay out of
        // the figures. Its objectName is what waitForPage() looks for below.
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        // Closing writes out the buffered text before the app reads the file.
        stub.close();
        // Has to come before start(), which brings up the first page.
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        AppHarness::deliverUpdatesAtOnce();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        // save() returns a coroutine task; waiting for it here means the diagram is stored before
        // opening() lists it.
        QCoro::waitFor(DiagramStore::save(largeDiagram(), std::nullopt, DiagramKind::classDiagram, QStringLiteral("Gross")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        // A fixed size, so every run draws the same part of the board.
        m_app->window()->resize(1280, 900);
    }
    // Ends the app while the test's folders still exist, not later with the test object.
    void cleanupTestCase() { m_app.reset(); }

    void opening()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
        // The row is missing until the dialog has listed the diagrams, so the null check comes
        // before isVisible() on every retry.
        QTRY_VERIFY(item(QStringLiteral("diagramOpenRow_0")) && item(QStringLiteral("diagramOpenRow_0"))->isVisible());
        QTest::qWait(300); // the dialog's opening transition
        QQuickItem *row = item(QStringLiteral("diagramOpenRow_0"));
        // Draws what is still pending before the clock starts, so it is not counted as opening
        // time.
        QVERIFY(m_app->renderFrame());
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre(row).toPoint());
        // Waits far beyond the 1 s target, so a slow machine still gets a figure and only a board
        // that never becomes ready fails.
        QVERIFY(QTest::qWaitFor([this] { return model()->property("ready").toBool(); }, 20000));
        QVERIFY(m_app->renderFrame());
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        QCOMPARE(model()->property("classes").toList().size(), 150);
        qInfo("open 150 classes / 200 relations: %.0f ms from the press to the first frame (target < 1000 ms)", ms);
    }

    void draggingABox()
    {
        QQuickItem *box = item(QStringLiteral("class_c_1"));
        QVERIFY(box);
        const double ms = dragSteps(centre(box) + QPointF(0, 25));
        qInfo("drag one of 150 boxes: median step %.2f ms (target < 16 ms)", ms);
        // Fails only when a frame did not come; a step over 16 ms is printed and passes.
        QVERIFY(ms > 0);
    }

    void resizingABox()
    {
        QQuickItem *box = item(QStringLiteral("class_c_2"));
        QVERIFY(box);
        // A press and release on the box brings up its resize handles; the handle dragged below
        // has to be visible before its centre means anything.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, (centre(box) + QPointF(0, 25)).toPoint());
        QTRY_VERIFY(item(QStringLiteral("resize_se")) && item(QStringLiteral("resize_se"))->isVisible());
        QVERIFY(m_app->renderFrame());
        const double ms = dragSteps(centre(item(QStringLiteral("resize_se"))));
        qInfo("resize one of 150 boxes: median step %.2f ms (target < 16 ms)", ms);
        QVERIFY(ms > 0);
    }
};

VELTARO_TEST_MAIN(TestClassDiagramBench)
#include "tst_class_diagram_bench.moc"
