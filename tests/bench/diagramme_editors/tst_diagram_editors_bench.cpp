// The ER, sequence, activity and state editors, each with a saved diagram of 150 elements and
// 200 links, opened as a user opens them (from the open dialog), offscreen: the time from the
// press on the dialog's row to the first frame of the board, and the median frame of a drag
// step driven with the mouse. Targets: under 1 s to open, under 16 ms a step; at release the
// dragged element stands where the pointer moved it. Not part of CI (label "bench"); run with
//   ctest --test-dir <build> -L bench -R diagramme_editors --output-on-failure

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/models/state_models.h"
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
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kElements = 150;
constexpr int kLinks = 200;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString id(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i + 1);
}

// The two ends of link i, never the same element.
std::pair<int, int> ends(SeededRandom &r)
{
    const int a = r.nextInt(kElements);
    int b = r.nextInt(kElements);
    if (a == b)
        b = (b + 1) % kElements;
    return {a, b};
}

Json erDiagram()
{
    ErDiagramDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        ErEntity e;
        e.id = id("e_", i);
        e.name = QStringLiteral("Entitaet%1").arg(i + 1);
        e.position = QPointF(60 + (i % 15) * 300, 80 + (i / 15) * 260);
        for (int a = 0; a < 3; ++a)
            e.attributes.append({QStringLiteral("attr%1").arg(a), a == 0, QPointF(-40 + a * 70, -60)});
        doc.entities.append(e);
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        ErRelation rel;
        rel.id = id("r_", i);
        rel.fromEntityId = id("e_", a);
        rel.toEntityId = id("e_", b);
        rel.label = QStringLiteral("hat");
        doc.relations.append(rel);
    }
    return doc.toJson();
}

Json sequenceDiagram()
{
    SeqDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        SeqLifeline l;
        l.id = id("l_", i);
        l.name = QStringLiteral("Objekt%1").arg(i + 1);
        l.x = 80 + i * 140;
        l.lifeEnd = 116 + kLinks * 24 + 60;
        doc.lifelines.append(l);
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        SeqMessage m;
        m.id = id("m_", i);
        m.fromId = id("l_", a);
        m.toId = id("l_", b);
        m.label = QStringLiteral("nachricht%1()").arg(i + 1);
        m.y = 140 + i * 24;
        doc.messages.append(m);
    }
    return doc.toJson();
}

Json activityDiagram()
{
    ActivityDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i) {
        const ActivityNodeKind kind = i % 10 == 9 ? ActivityNodeKind::decision : ActivityNodeKind::action;
        doc.nodes.append(ActivityNode(id("n_", i), kind, QStringLiteral("Aktion %1").arg(i + 1),
                                      QPointF(60 + (i % 15) * 240, 60 + (i / 15) * 180)));
    }
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        ActivityFlow f;
        f.id = id("f_", i);
        f.fromId = id("n_", a);
        f.toId = id("n_", b);
        if (i % 4 == 0)
            f.guard = QStringLiteral("ok");
        doc.flows.append(f);
    }
    return doc.toJson();
}

Json stateDiagram()
{
    StateDocument doc;
    doc.title = QStringLiteral("Gross");
    for (int i = 0; i < kElements; ++i)
        doc.nodes.append(StateNode(id("s_", i), StateNodeKind::simple, QStringLiteral("Zustand %1").arg(i + 1),
                                   QPointF(60 + (i % 15) * 240, 60 + (i / 15) * 180)));
    SeededRandom r(150);
    for (int i = 0; i < kLinks; ++i) {
        const auto [a, b] = ends(r);
        doc.transitions.append(StateTransition(id("t_", i), id("s_", a), id("s_", b), QStringLiteral("ereignis"),
                                               i % 3 == 0 ? QStringLiteral("ok") : QString()));
    }
    return doc.toJson();
}

struct EditorCase {
    const char *screen;
    const char *model;
    DiagramKind kind;
    Json (*document)();
    // The dragged element and a point inside it off its ports, from its top-left corner.
    const char *element;
    QPointF grip;
    // The model's list whose size shows the document is in.
    const char *list;
};

const EditorCase kCases[] = {
    {"ErDiagramScreen", "erDiagramModel", DiagramKind::er, erDiagram, "entity_e_1", {40, 24}, "entityModel"},
    {"SequenceDiagramScreen", "sequenceDiagramModel", DiagramKind::sequence, sequenceDiagram, "lifelineHead_l_1",
     {30, 20}, "lifelines"},
    {"ActivityDiagramScreen", "activityDiagramModel", DiagramKind::activity, activityDiagram, "node_n_1", {40, 24},
     "nodeModel"},
    {"StateDiagramScreen", "stateDiagramModel", DiagramKind::state, stateDiagram, "state_s_1", {40, 24}, "nodes"},
};

} // namespace

class TestDiagramEditorsBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // A row list, or an element list model.
    static int count(const QVariant &list)
    {
        if (QObject *o = list.value<QObject *>())
            return o->property("count").toInt();
        return int(list.toList().size());
    }
    QPointF centre(QQuickItem *i) const { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); }

private Q_SLOTS:
    void initTestCase()
    {
        QFile stub(m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml")));
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("import QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        stub.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub.fileName()));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        AppHarness::deliverUpdatesAtOnce();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        for (const EditorCase &c : kCases)
            QCoro::waitFor(DiagramStore::save(c.document(), std::nullopt, c.kind, QStringLiteral("Gross")));
        // Four large saves first: the start page may take longer than a page change.
        QVERIFY2(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 30000),
                 qPrintable(m_app->currentPage() ? m_app->currentPage()->objectName() : QStringLiteral("(no page)")));
        m_app->window()->resize(1280, 900);
    }
    void cleanupTestCase() { m_app.reset(); }

    void openAndDrag_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].screen) << i;
    }
    void openAndDrag()
    {
        QFETCH(int, index);
        const EditorCase &c = kCases[index];
        const QString screen = QString::fromLatin1(c.screen);
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(item(QStringLiteral("diagramOpenRow_0")) && item(QStringLiteral("diagramOpenRow_0"))->isVisible());
        QTest::qWait(300); // the dialog's opening transition
        QQuickItem *row = item(QStringLiteral("diagramOpenRow_0"));
        QVERIFY(m_app->renderFrame());
        QObject *model = m_app->currentPage()->findChild<QObject *>(QString::fromLatin1(c.model));
        QVERIFY(model);
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre(row).toPoint());
        QVERIFY(QTest::qWaitFor([model] { return model->property("ready").toBool(); }, 20000));
        QVERIFY(m_app->renderFrame());
        const double openMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        QCOMPARE(count(model->property(c.list)), kElements);
        qInfo("%s, open %d elements / %d links: %.0f ms from the press to the first frame (target < 1000 ms)",
              c.screen, kElements, kLinks, openMs);

        QQuickItem *box = item(QString::fromLatin1(c.element));
        QVERIFY(box);
        const QPointF startPos(box->x(), box->y());
        QWindow *w = m_app->window();
        const QPointF from = box->mapToScene(c.grip);
        QTest::mousePress(w, Qt::LeftButton, {}, from.toPoint());
        std::vector<double> times;
        QPoint at = from.toPoint();
        for (int i = 0; i < 80; ++i) {
            at += QPoint(i % 2 ? 4 : -1, 2);
            QElapsedTimer step;
            step.start();
            QTest::mouseMove(w, at);
            QVERIFY(m_app->renderFrame());
            times.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        const QPointF moved = QPointF(box->x(), box->y()) - startPos;
        const QPointF pointer = QPointF(at) - from;
        qInfo("%s, drag one of %d: median step %.2f ms (target < 16 ms); moved (%.0f, %.0f) for the pointer's "
              "(%.0f, %.0f)",
              c.screen, kElements, median(times), moved.x(), moved.y(), pointer.x(), pointer.y());
        // A lifeline head moves sideways only.
        QVERIFY(std::abs(moved.x() - pointer.x()) <= 1.5);
        if (c.kind != DiagramKind::sequence)
            QVERIFY(std::abs(moved.y() - pointer.y()) <= 1.5);
        AppNavigator::instance()->pop();
        QTRY_VERIFY(m_app->currentPage()->objectName() == QLatin1String("ModuleSelectionScreen"));
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorsBench)
#include "tst_diagram_editors_bench.moc"
