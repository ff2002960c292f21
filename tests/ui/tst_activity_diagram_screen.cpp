/*
 * Runs the diagram editors inside one app started for the whole class, and checks them through
 * clicks, pointer drags, model properties and window grabs. Tests that need pages push them on the
 * navigator, find the page's model by object name, and pop back to depth 1, because the next test
 * starts from there. Two tests skip the pages and drive screen models directly, comparing kept
 * flow lines with fresh ones or asking the flow layers what they show. The recurring method is to
 * reach a state by small steps and compare it with the same state built anew.
 */
#include "support/test_main.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/screens/activity_diagram_screen.h"
#include "modules/diagramme/screens/pap_diagram_screen.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/row_list_model.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Written by noteAward when the app reports a solved practice, and read by practiceInEachNotation.
// Nothing clears it between data rows, so the rows' keys must stay different: a repeated key would
// already match before the second row's award arrived.
QString g_awardKey;

// Stands in for the app's awarder and has to be a coroutine, because the awarder is expected to
// return a task. It never suspends, so the key is stored by the time the task is done. The
// difficulty is left unnamed because no check here uses it.
QCoro::Task<void> noteAward(std::optional<InstructorDifficulty>, QString key)
{
    g_awardKey = key;
    co_return;
}

// Walks the visual tree depth first, a parent before its children, and appends every match. It
// never empties the list, so a caller that repeats the search must clear it first or count the
// same items twice.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (item->objectName() == name)
        out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

} // namespace

// The activity editor in its three notations: each exercise tile opens its own practice,
// whose start document is checked, the solution shown beside it and a node added from the
// notation's palette; and a free board draws every symbol.
class TestActivityDiagramScreen : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QObject *model(const char *name = "activityDiagramModel") const { return pageObject(name); }

private:
    // An easy practice task of the hub's tile, on its screen.
    void openPractice(const QString &tile, const QString &screen)
    {
        // The hub, the difficulty page and the editor are pushed in turn, so a caller has three
        // pages to pop afterwards.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        QList<QQuickItem *> tiles;
        // The comma expression runs again on each retry: it empties the list, searches the page
        // afresh and then tests the size. Waiting for at least four tiles keeps the title search
        // below from running over a half-built page.
        QTRY_VERIFY((tiles.clear(), collect(m_app->currentPage(), QStringLiteral("hubTile_DiagramDifficultyScreen"), tiles),
                     tiles.size() >= 4));
        QQuickItem *chosen = nullptr;
        // The tiles share one object name, so only the title tells them apart. If no title fits,
        // the pointer stays null and the check after the loop stops the helper before the click.
        for (QQuickItem *t : tiles)
            if (t->property("title").toString() == tile)
                chosen = t;
        QVERIFY(chosen);
        QTest::qWait(250);
        QVERIFY(m_app->clickCentre(chosen));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        click(QStringLiteral("difficultyCard_easy"));
        QVERIFY(m_app->waitForPage(screen));
        // The page can be on show before its model has finished loading, so callers may read the
        // document only after this wait.
        QTRY_VERIFY(model()->property("ready").toBool());
    }
    // The board as the window shows it.
    QImage boardShot()
    {
        // Returns a null image when there is no viewer or no frame could be rendered; the caller
        // has to check for that before it compares anything.
        QQuickItem *viewer = item(QStringLiteral("diagramBoardViewer"));
        if (!viewer || !m_app->renderFrame())
            return {};
        const QImage window = m_app->grab();
        const qreal ratio = window.devicePixelRatio();
        // Item geometry is in logical units while the grabbed window is in device pixels, hence
        // the scaling by the ratio. With a ratio of 2, a viewer at (10, 20) of size 300 x 200 is
        // cut out at (20, 40) with size 600 x 400. toAlignedRect rounds outwards, so a fractional
        // edge keeps its pixel.
        const QRectF shown = viewer->mapRectToScene(QRectF(0, 0, viewer->width(), viewer->height()));
        return window.copy(QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect())
            .convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    // The app is started once and shared by all tests, with noteAward put in as its awarder so
    // that a solved exercise can be seen from here.
    void initTestCase() { startApp({.width = 1280, .height = 1300, .awarder = noteAward}); }
    void cleanupTestCase() { stopApp(); }
    // Qt Test calls this after every test function and after each data row, so a warning is tied
    // to the row that caused it.
    void cleanup() { noWarnings(); }

    void practiceInEachNotation_data()
    {
        // The tile is matched by its exact title and the screen by its page name, so both columns
        // must follow the app's own texts.
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("paletteAction");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("key");
        QTest::newRow("activity") << "Aktivitätsdiagramm-Aufgabe" << "ActivityDiagramScreen" << "Aktivität"
                                  << "Aktivität" << "activity";
        QTest::newRow("epk") << "EPK (Prozesskette)" << "EpkDiagramScreen" << "Funktion / Ereignis" << "Funktion"
                             << "epk";
        QTest::newRow("bpmn") << "BPMN-Prozessdiagramm" << "BpmnDiagramScreen" << "Aufgabe" << "Aufgabe" << "bpmn";
    }
    void practiceInEachNotation()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        QFETCH(QString, paletteAction);
        QFETCH(QString, newName);
        QFETCH(QString, key);
        openPractice(tile, screen);
        // A failed QVERIFY inside openPractice returns only from that helper. Without this test
        // the body would go on with a page or model that may not exist.
        if (QTest::currentTestFailed())
            return;
        // A practice differs from a free board in these points: it has a solution to compare with,
        // it shows the task's prompt, and it offers no save button.
        QVERIFY(model()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        QCOMPARE(item(QStringLiteral("palette_action"))->property("text").toString(), paletteAction);

        // A tapped palette button adds a node named by the notation.
        const int before = model()->property("nodeModel").value<QObject *>()->property("count").toInt();
        click(QStringLiteral("palette_action"));
        QTRY_COMPARE(model()->property("nodeModel").value<QObject *>()->property("count").toInt(), before + 1);
        // The new node becomes the selected one, which is how its id is learned here. The item
        // named after that id then shows that the board has drawn it, and not only that the model
        // has counted it.
        const QString added = model()->property("selectedNodeId").toString();
        QTRY_VERIFY(item(QStringLiteral("node_") + added));
        QVERIFY(showing(QStringLiteral("nodeNameButton")));

        // The easy start lacks flows: the wrong-answer dialog, then the solution beside it.
        click(QStringLiteral("practiceCheck"));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        click(QStringLiteral("exerciseRevealSolution"));
        // The solution has a model of its own under another object name, found on the same page as
        // the learner's. It appears only after the click, so it is waited for before its pointer
        // is taken.
        QTRY_VERIFY(model("solutionDiagramModel"));
        QObject *solution = model("solutionDiagramModel");
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        // Both notation flags are compared with the learner's model rather than with fixed values,
        // so the same lines serve all three rows.
        QCOMPARE(solution->property("epkNotation"), model()->property("epkNotation"));
        QCOMPARE(solution->property("bpmnNotation"), model()->property("bpmnNotation"));
        // The solution board marks what the learner's diagram lacks.
        QTRY_COMPARE(solution->property("highlightNodeIds").toStringList(),
                     model()->property("missingNodeIds").toStringList());
        // Read without a further wait: once the marked nodes agree, the marked flows are expected
        // to agree at the same moment.
        QCOMPARE(solution->property("highlightLinkIds").toStringList(),
                 model()->property("missingFlowIds").toStringList());
        screenshot(key + QStringLiteral("-practice-solution"));

        // The solution itself passes, and is reported under the notation's kind.
        click(QStringLiteral("practiceNext"));
        // The solution's model must be gone first. Its pointer taken above is not used after this,
        // and the next check then concerns the learner's board alone.
        QTRY_VERIFY(!model("solutionDiagramModel"));
        const QString solutionJson = model()->property("solutionJson").toString();
        // The solution replaces the learner's document, so the next check has to pass. QVERIFY
        // here only proves that the method was found and called; whether the document was really
        // loaded and accepted shows in the award key below.
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_ARG(QString, solutionJson), Q_ARG(QString, QString())));
        click(QStringLiteral("practiceCheck"));
        QTRY_COMPARE(g_awardKey, key);
        screenshot(key + QStringLiteral("-practice-solved"));

        // Three pops undo the three pushes of openPractice: the editor, the difficulty page and
        // the hub.
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // Each notation's start board: a node dragged by the pointer over a few steps, there and
    // part of the way back, leaves the flows routed as a fresh drawing routes them, and the
    // board pixel for pixel as the same document drawn again (undone and done again) shows it.
    void aDraggedNodeLeavesTheBoardAsAFreshDrawing_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::newRow("activity") << "Aktivitätsdiagramm-Aufgabe" << "ActivityDiagramScreen";
        QTest::newRow("epk") << "EPK (Prozesskette)" << "EpkDiagramScreen";
        QTest::newRow("bpmn") << "BPMN-Prozessdiagramm" << "BpmnDiagramScreen";
    }
    void aDraggedNodeLeavesTheBoardAsAFreshDrawing()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        openPractice(tile, screen);
        if (QTest::currentTestFailed())
            return;
        // The second node (the first is the start), dragged from its middle.
        const QString id =
            model()->property("nodeModel").value<RowListModel *>()->rows().value(1).value(QStringLiteral("id")).toString();
        QQuickItem *box = item(QStringLiteral("node_") + id);
        QVERIFY(box);
        QQuickWindow *w = m_app->window();
        // A resting place for the pointer, 4 units in from the viewer's top left corner. It is
        // worked out before the drag and used after it, so that no hover effect over the node gets
        // into the pictures.
        const QPoint away = item(QStringLiteral("diagramBoardViewer"))->mapToScene(QPointF(4, 4)).toPoint();
        QPoint at = box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint();
        const qreal startX = box->x();
        QTest::mouseMove(w, at);
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        // Twelve steps of (7, 5) lead 84 right and 60 down, then six of (-7, -5) lead 42 and 30
        // back, so the pointer ends 42 right of and 30 below its start. The way back matters
        // because lines drawn at the farther places must be gone again at the end.
        for (const auto &[step, count] : {std::pair{QPoint(7, 5), 12}, std::pair{QPoint(-7, -5), 6}})
            for (int i = 0; i < count; ++i) {
                at += step;
                QTest::mouseMove(w, at);
                // Rendering after each move makes the board draw every place in between. Without
                // it several moves could fall into one frame, and the step-by-step redrawing would
                // hardly be tested.
                QVERIFY(m_app->renderFrame());
            }
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        // The pointer's net way to the right is 42, so asking for more than 30 leaves some room
        // for the distance lost at the start of a drag. It also proves that the press took hold of
        // the node, without which the pictures would agree for no good reason.
        QVERIFY2(box->x() > startX + 30, "the node did not follow the pointer");
        auto *screenModel = qobject_cast<ActivityDiagramScreenModel *>(model());
        QVERIFY(screenModel);
        // The paths kept up during the drag must equal, point for point, those routed from the
        // finished document. This checks the geometry before the pictures check the drawing.
        QVERIFY(screenModel->flowPaths() == activityFlowPaths(screenModel->editor().document()));
        QTest::mouseMove(w, away);
        // No dots, and the drawing at rest.
        QObject *ports = model()->property("portModel").value<QObject *>();
        QTRY_COMPARE(ports->property("count").toInt(), 0);
        // Twice the grace time, so that anything still shown from the last hover has run out
        // before the first picture is taken.
        QTest::qWait(2 * kDiagramHoverGraceMs);
        const QImage dragged = boardShot();
        QVERIFY(!dragged.isNull());
        // Undo and then redo end at the same document as the drag did, but each changes the whole
        // board at once instead of step by step. That gives the second picture its independent
        // origin.
        QVERIFY(QMetaObject::invokeMethod(model(), "undo"));
        QVERIFY(QMetaObject::invokeMethod(model(), "redo"));
        QTRY_COMPARE(ports->property("count").toInt(), 0);
        const QImage fresh = boardShot();
        // A pixel's antialiased edge may round a few shades apart (a tile copied from its kept
        // picture or painted afresh); a line drawn elsewhere or not at all differs by far more.
        const auto apart = [](const QImage &a, const QImage &b) {
            if (a.size() != b.size())
                return true;
            // Counts the pixels that differ at all but stay within the allowed shade.
            int loose = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    // The largest difference of the three colour channels. Pixels apart by 3, 0
                    // and 5 give 5, which counts as one loose pixel; a difference of 40 in a
                    // single channel ends the comparison at once.
                    const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                            std::abs(qBlue(p) - qBlue(q))});
                    if (d > 32)
                        return true;
                    loose += d > 0;
                }
            // Up to 16 slightly different pixels on the whole board are let through and the 17th
            // makes the pictures differ, so a faint change over a wide area is caught too.
            return loose > 16;
        };
        // The picture is saved only on failure and before QFAIL, since QFAIL leaves the function.
        if (apart(dragged, fresh)) {
            screenshot(QStringLiteral("%1-dragged").arg(screen));
            QFAIL("the board after the drag differs from the same document drawn afresh");
        }
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // An exam page starts from its seed and answers with the notation's kind; read-only it
    // shows no toolbar.
    void examAnswerCarriesTheNotation_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("kind");
        QTest::newRow("activity") << "ActivityDiagramScreen" << "umlActivity";
        QTest::newRow("epk") << "EpkDiagramScreen" << "epk";
        QTest::newRow("bpmn") << "BpmnDiagramScreen" << "bpmn";
    }
    void examAnswerCarriesTheNotation()
    {
        QFETCH(QString, screen);
        QFETCH(QString, kind);
        QVERIFY(AppNavigator::instance()->push(screen, {{"exam", true}, {"difficulty", "medium"}}));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(model()->property("ready").toBool());
        QString answer, doc;
        QVERIFY(QMetaObject::invokeMethod(model(), "examAnswer", Q_RETURN_ARG(QString, answer)));
        // The answer is compared as text, so it must be compact JSON with no space after the
        // colon. For the first row the text looked for is "diagramKind":"umlActivity" with its
        // quotes. On failure the whole answer is printed.
        QVERIFY2(answer.contains(QStringLiteral("\"diagramKind\":\"") + kind + u'"'), qPrintable(answer));
        QVERIFY(QMetaObject::invokeMethod(model(), "documentJson", Q_RETURN_ARG(QString, doc)));
        // The exam page is left before the second page of the same name opens, so that model() can
        // only find the new one. The document was copied out beforehand, as the model goes with
        // its page.
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);

        // The exam's own document is handed back as fixed content, which also shows that what
        // documentJson writes can be read again.
        QVERIFY(AppNavigator::instance()->push(screen, {{"fixedJson", doc}}));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("viewOnly").toBool());
        QVERIFY(!showing(QStringLiteral("diagramEditorToolbar")));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // A free board with every symbol and a few flows, in both themes, for the eye.
    void freeBoardDrawsEverySymbol()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ActivityDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ActivityDiagramScreen")));
        // Without exam, practice or fixed content the page first offers a choice, and the model
        // becomes ready only after a new board has been chosen.
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        // A ready but empty board offers no PDF. The same button is checked again after the
        // document is loaded, when it must be enabled.
        QVERIFY(!item(QStringLiteral("pdfButton"))->isEnabled());
        // Flows f4 and f5 both leave the fork's south side, at 0.1 and 0.9 of its length, so they
        // start near its two ends and run to separate actions. Only f3 and f9 carry a guard.
        const QString doc = QStringLiteral(R"({"title":"Bestellung","nodes":[
            {"id":"s","kind":"initial","name":"","position":{"dx":286,"dy":30}},
            {"id":"a","kind":"action","name":"Bestellung prüfen","position":{"dx":225,"dy":100}},
            {"id":"d","kind":"decision","name":"ok?","position":{"dx":280,"dy":200}},
            {"id":"f","kind":"fork","name":"","position":{"dx":240,"dy":290}},
            {"id":"b","kind":"action","name":"Versenden","position":{"dx":100,"dy":350}},
            {"id":"c","kind":"action","name":"Rechnung","position":{"dx":350,"dy":350}},
            {"id":"j","kind":"join","name":"","position":{"dx":240,"dy":450}},
            {"id":"m","kind":"merge","name":"","position":{"dx":480,"dy":450}},
            {"id":"e","kind":"final_","name":"","position":{"dx":284,"dy":520}}],
          "flows":[{"id":"f1","fromId":"s","toId":"a"},{"id":"f2","fromId":"a","toId":"d"},
            {"id":"f3","fromId":"d","toId":"f","guard":"ja"},{"id":"f4","fromId":"f","toId":"b","fromSide":"s","fromT":0.1},
            {"id":"f5","fromId":"f","toId":"c","fromSide":"s","fromT":0.9},{"id":"f6","fromId":"b","toId":"j"},
            {"id":"f7","fromId":"c","toId":"j"},{"id":"f8","fromId":"j","toId":"e"},
            {"id":"f9","fromId":"d","toId":"m","guard":"nein"},{"id":"f10","fromId":"m","toId":"e"}]})");
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_ARG(QString, doc), Q_ARG(QString, QString())));
        // f3 has the guard "ja", so its label item is proof that the loaded document has reached
        // the board.
        QTRY_VERIFY(item(QStringLiteral("flowLabel_f3")));
        QVERIFY(item(QStringLiteral("pdfButton"))->isEnabled());
        // With a flow selected, its end handle appears and the delete button names a connection;
        // both depend on what is selected, not on the document.
        QMetaObject::invokeMethod(model(), "selectFlow", Q_ARG(QString, QStringLiteral("f9")), Q_ARG(bool, false));
        QTRY_VERIFY(showing(QStringLiteral("flowEnd_target")));
        QCOMPARE(item(QStringLiteral("deleteButton"))->property("text").toString(), QStringLiteral("Verbindung löschen"));
        screenshot(QStringLiteral("activity-free-light"));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // A drag step writes again the label row of every flow whose route changed, also of one
    // that now bends round the dragged node: the rows stay those a full refresh makes.
    // A drag step hands back the flows it did not change; after any series of edits the kept
    // lines equal a full rebuild from freshly routed paths.
    void keptFlowLinesEqualAFullRebuild()
    {
        ActivityDocument doc;
        const std::tuple<const char *, ActivityNodeKind, QPointF> at[] = {
            {"n_1", ActivityNodeKind::initial, {200, 40}}, {"n_2", ActivityNodeKind::action, {160, 160}},
            {"n_3", ActivityNodeKind::decision, {200, 300}}, {"n_4", ActivityNodeKind::action, {460, 300}},
            {"n_5", ActivityNodeKind::final_, {200, 460}}};
        for (const auto &[id, kind, position] : at)
            doc.nodes << ActivityNode(QString::fromLatin1(id), kind, QString::fromLatin1(id), position);
        // Flow ids follow the index here, from f_0 to f_4. The edits below rely on it: f_1 joins
        // n_2 to n_3, and f_2 joins n_3 to n_5.
        const std::pair<const char *, const char *> ends[] = {{"n_1", "n_2"}, {"n_2", "n_3"}, {"n_3", "n_5"}, {"n_3", "n_4"}, {"n_4", "n_5"}};
        for (int i = 0; i < int(std::size(ends)); ++i) {
            ActivityFlow f;
            f.id = QStringLiteral("f_%1").arg(i);
            f.fromId = QString::fromLatin1(ends[i].first);
            f.toId = QString::fromLatin1(ends[i].second);
            doc.flows << f;
        }
        // One back up from the end to the first action, between two sides: it bends round the
        // decision in its way.
        ActivityFlow back;
        back.id = QStringLiteral("f_back");
        back.fromId = QStringLiteral("n_5");
        back.toId = QStringLiteral("n_2");
        back.fromSide = DiagramNesw::n;
        back.toSide = DiagramNesw::s;
        doc.flows << back;
        ActivityDiagramScreenModel screen;
        // The document goes in as JSON, so the screen works on its own copy and the local one
        // plays no part after this line.
        QVERIFY(screen.openJson(QString::fromStdString(doc.toJson().dump())));
        // Taken by reference, so each step below reads the document as the last edit left it.
        const ActivityDiagramEditor &editor = screen.editor();
        // Lines and arrowheads have a cache each, because every step asks for both kinds. Each
        // cache is thus carried from one edit to the next with only the edit between the two
        // calls.
        DiagramPathLineCache lines, heads;
        ActivityFlowPaintOptions options;
        QList<LineDrawing> before;
        // The order counts, since each edit works on what the ones before it left behind. The
        // empty first edit fills the caches, beginDrag opens the drag for the following moves,
        // reverseSelected turns the flow selected two steps earlier, and undo needs something to
        // take back.
        const std::function<void()> edits[] = {
            [&] {},
            [&] { screen.beginDrag(); screen.moveNode(QStringLiteral("n_4"), {4, 2}); },
            // The decision the bent flow goes round moves across its way, and back.
            [&] { screen.moveNode(QStringLiteral("n_3"), {60, 0}); },
            [&] { screen.moveNode(QStringLiteral("n_3"), {-60, 0}); },
            [&] { screen.moveNode(QStringLiteral("n_5"), {-1, 30}); },
            [&] { screen.moveNode(QStringLiteral("n_2"), {30, 20}); },
            [&] { screen.selectFlow(QStringLiteral("f_1")); options.selectedId = editor.selectedFlowId(); },
            [&] { options.highlightIds = {QStringLiteral("f_2")}; options.highlightColor = QColor(Qt::green); },
            [&] { screen.reverseSelected(); },
            [&] { screen.startPortDrag(QStringLiteral("n_4"), QStringLiteral("e")); screen.updateDrag({600, 420});
                  // The rubber line belongs to an unfinished drag and not to the document, so it
                  // has to be copied into the paint options by hand. The next edit ends the drag
                  // and must clear both points, or the line would stay in every later comparison.
                  options.rubberStart = editor.rubberFrom(); options.rubberEnd = editor.dragPoint(); },
            [&] { screen.endPortDrag({600, 420}); options.rubberStart.reset(); options.rubberEnd.reset(); },
            [&] { screen.undo(); },
            [&] { screen.redo(); },
            [&] { screen.selectNode(QStringLiteral("n_3")); screen.deleteSelected(); },
            [&] { options.dark = true; },
        };
        for (qsizetype step = 0; step < qsizetype(std::size(edits)); ++step) {
            edits[step]();
            const QList<QList<QPointF>> fresh = activityFlowPaths(editor.document());
            QVERIFY2(screen.flowPaths() == fresh, qPrintable(QStringLiteral("edit %1").arg(step)));
            // Set back on every pass, because the second half of the loop switches it on.
            options.arrowheadsOnly = false;
            const QList<LineDrawing> kept = activityFlowLines(editor.document(), options, screen.flowPaths(), lines);
            QVERIFY(!kept.isEmpty());
            // The call without a cache builds every line anew from the fresh paths. Both calls
            // must get the same options, or a difference would say nothing about the cache.
            QVERIFY2(kept == activityFlowLines(editor.document(), options, fresh), qPrintable(QStringLiteral("edit %1").arg(step)));
            options.arrowheadsOnly = true;
            QVERIFY2(activityFlowLines(editor.document(), options, screen.flowPaths(), heads)
                         == activityFlowLines(editor.document(), options, fresh),
                     qPrintable(QStringLiteral("heads, edit %1").arg(step)));
            // Moving n_4 leaves the first flow as it was.
            if (step == 1)
                QVERIFY(kept.first().shapes.constData() == before.first().shapes.constData());
            // Keeping the last list also keeps its shape data alive. Equal addresses in the check
            // above therefore mean that the data was handed on, and cannot come from memory freed
            // and used again; equal contents alone would not show this.
            before = kept;
        }
    }

    // Flows far from the view leave both flow layers (lines and heads) and come back when the
    // view reaches them; a line that crosses the view stays. In the activity editor (its three
    // notations share its layers) and the flowchart editor.
    void farFlowsLeaveTheFlowLayers_data()
    {
        QTest::addColumn<bool>("flowchart");
        QTest::newRow("activity") << false;
        QTest::newRow("flowchart") << true;
    }
    void farFlowsLeaveTheFlowLayers()
    {
        QFETCH(bool, flowchart);
        // The numbers in the next array index these places. f_near runs along the top left, f_far
        // lies wholly around x 6000 to 6600 and y 4000, and f_across goes from (100, 100) far down
        // to (100, 5000).
        const QPointF at[] = {{100, 100}, {500, 100}, {6000, 4000}, {6600, 4000}, {100, 5000}};
        const std::pair<int, int> ends[] = {{0, 1}, {2, 3}, {0, 4}};
        const char *ids[] = {"f_near", "f_far", "f_across"};
        std::unique_ptr<DiagramEditorScreenModel> screen;
        QString json;
        if (flowchart) {
            PapDocument doc;
            for (int i = 0; i < int(std::size(at)); ++i)
                doc.nodes << PapNode(QStringLiteral("p_%1").arg(i), PapNodeKind::process, QStringLiteral("S"), at[i]);
            for (int i = 0; i < int(std::size(ends)); ++i)
                doc.flows << PapFlow(QString::fromLatin1(ids[i]), QStringLiteral("p_%1").arg(ends[i].first),
                                     QStringLiteral("p_%1").arg(ends[i].second), {}, 0.5, -1, std::nullopt, std::nullopt);
            json = QString::fromStdString(doc.toJson().dump());
            screen = std::make_unique<PapDiagramScreenModel>();
        } else {
            ActivityDocument doc;
            for (int i = 0; i < int(std::size(at)); ++i)
                doc.nodes << ActivityNode(QStringLiteral("n_%1").arg(i), ActivityNodeKind::action, QStringLiteral("A"), at[i]);
            for (int i = 0; i < int(std::size(ends)); ++i) {
                ActivityFlow f;
                f.id = QString::fromLatin1(ids[i]);
                f.fromId = QStringLiteral("n_%1").arg(ends[i].first);
                f.toId = QStringLiteral("n_%1").arg(ends[i].second);
                doc.flows << f;
            }
            json = QString::fromStdString(doc.toJson().dump());
            screen = std::make_unique<ActivityDiagramScreenModel>();
        }
        QVERIFY(screen->openJson(json));
        // Declared after the screen model, so the layers are destroyed before the model whose
        // pointer they hold. Entry 0 draws the lines and entry 1 only the heads, in the order of
        // the loop below.
        std::vector<std::unique_ptr<DiagramEditorLineLayer>> layers;
        for (const bool heads : {false, true}) {
            if (flowchart)
                layers.push_back(std::make_unique<PapFlowLayer>());
            else
                layers.push_back(std::make_unique<ActivityFlowLayer>());
            // The two layer classes name the same switch differently. It is set before the model
            // so that the layer knows its kind from the first lines on.
            layers.back()->setProperty(flowchart ? "arrowsOnly" : "arrowheadsOnly", heads);
            layers.back()->setModel(screen.get());
        }
        const auto shown = [&](const DiagramEditorLineLayer &layer) {
            QStringList out;
            for (const LineDrawing &line : layer.lines())
                out << line.id;
            return out.join(u',');
        };
        // This view ends at y 800. f_across starts inside it, so its line stays, but its head near
        // y 5000 does not.
        screen->setView(QRectF(0, 0, 1280, 800));
        QCOMPARE(shown(*layers[0]), QStringLiteral("f_near,f_across"));
        // The head of the flow across lies far down.
        QCOMPARE(shown(*layers[1]), QStringLiteral("f_near"));
        // The view now covers x 5800 to 7080 and y 3800 to 4600. Both ends of f_far lie inside,
        // while the other two flows stay near the left edge of the board, so lines and heads agree
        // this time.
        screen->setView(QRectF(5800, 3800, 1280, 800));
        for (const auto &layer : layers)
            QCOMPARE(shown(*layer), QStringLiteral("f_far"));
    }

    // A node dragged by the pointer from below its source up beside it: at the drop, its flow
    // in comes from the side that faces the source, neither wrapping round the node nor
    // crossing the node's flow out. In the activity editor (its notations share it) and the
    // flowchart editor.
    void aDroppedNodesFlowInFacesItsSource_data()
    {
        QTest::addColumn<bool>("flowchart");
        QTest::newRow("activity") << false;
        QTest::newRow("flowchart") << true;
    }
    void aDroppedNodesFlowInFacesItsSource()
    {
        QFETCH(bool, flowchart);
        const QString screen = flowchart ? QStringLiteral("PapDiagramScreen") : QStringLiteral("ActivityDiagramScreen");
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        click(QStringLiteral("diagramOpenNew"));
        const char *modelName = flowchart ? "papDiagramModel" : "activityDiagramModel";
        QTRY_VERIFY(model(modelName)->property("ready").toBool());
        // Source, the node below it (150 x 52) and its flow out's target up to the right, the
        // flows on the sides "Anordnen" gives them there.
        using S = DiagramNesw;
        const QPointF at[] = {{100, 300}, {200, 400}, {560, 150}};
        std::string json;
        if (flowchart) {
            PapDocument doc;
            doc.nodes = {PapNode(QStringLiteral("src"), PapNodeKind::process, QStringLiteral("Quelle"), at[0]),
                         PapNode(QStringLiteral("pay"), PapNodeKind::process, QStringLiteral("Zahlung"), at[1]),
                         PapNode(QStringLiteral("dst"), PapNodeKind::process, QStringLiteral("Ziel"), at[2])};
            // Every side is set explicitly. The checks below read the sides without asking whether
            // they have a value, and the undo check needs to know where they started.
            doc.flows = {PapFlow(QStringLiteral("in"), QStringLiteral("src"), QStringLiteral("pay"), {}, 0.5, -1, S::s, S::n),
                         PapFlow(QStringLiteral("out"), QStringLiteral("pay"), QStringLiteral("dst"), {}, 0.5, -1, S::e, S::w)};
            json = doc.toJson().dump();
        } else {
            ActivityDocument doc;
            doc.nodes = {ActivityNode(QStringLiteral("src"), ActivityNodeKind::fork, {}, at[0]),
                         ActivityNode(QStringLiteral("pay"), ActivityNodeKind::action, QStringLiteral("Zahlung"), at[1]),
                         ActivityNode(QStringLiteral("dst"), ActivityNodeKind::join, {}, at[2])};
            doc.flows = {ActivityFlow(), ActivityFlow()};
            // The tuples in the braces are copies, so they carry pointers to the flows; writing
            // through f changes the document itself. The flows must already be in the list, as
            // adding one later could move them.
            for (auto &&[f, id, from, to, sides] :
                 {std::tuple{&doc.flows[0], "in", "src", "pay", std::pair{S::s, S::n}},
                  std::tuple{&doc.flows[1], "out", "pay", "dst", std::pair{S::e, S::w}}}) {
                f->id = QString::fromLatin1(id);
                f->fromId = QString::fromLatin1(from);
                f->toId = QString::fromLatin1(to);
                std::tie(f->fromSide, f->toSide) = sides;
            }
            json = doc.toJson().dump();
        }
        QVERIFY(QMetaObject::invokeMethod(model(modelName), "openJson", Q_ARG(QString, QString::fromStdString(json)),
                                          Q_ARG(QString, QString())));
        QQuickItem *box = nullptr;
        // The assignment sits inside the retried condition, so the item is looked up again until
        // the loaded document has been drawn. The flowchart names its items with another prefix
        // than the activity editor.
        QTRY_VERIFY((box = item((flowchart ? QStringLiteral("symbol_") : QStringLiteral("node_")) + u"pay")));
        // Up to (300, 230): its top above the source's middle, its left past the source's right.
        QQuickWindow *w = m_app->window();
        QPointF at0 = box->mapToScene(QPointF(box->width() / 2, box->height() / 2));
        // The goal is given in the coordinates of the node's parent and mapped from there, so it
        // holds under any scroll or zoom of the board. Half the node's size is added because the
        // pointer holds the node by its middle.
        const QPointF target = box->parentItem()->mapToScene(QPointF(300, 230) + QPointF(box->width() / 2, box->height() / 2));
        QTest::mouseMove(w, at0.toPoint());
        QTest::mousePress(w, Qt::LeftButton, {}, at0.toPoint());
        for (int i = 1; i <= 10; ++i) {
            // Each point is worked out from the start and not from the point before, so rounding
            // to whole pixels does not add up over the ten moves.
            QTest::mouseMove(w, (at0 + (target - at0) * i / 10).toPoint());
            QVERIFY(m_app->renderFrame());
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, target.toPoint());
        QVERIFY2(std::abs(box->y() - 230) < 4, qPrintable(QStringLiteral("the node stands at y %1").arg(box->y())));
        // One generic lambda serves both editors, since their models offer the same calls. It
        // relies on paths and flows having the same order: index 0 is the flow in and index 1 the
        // flow out.
        const auto check = [&](const auto &screenModel) {
            const auto &doc = screenModel.editor().document();
            const QList<QList<QPointF>> &paths = screenModel.flowPaths();
            const QRectF src = doc.nodes[0].rect(), pay = doc.nodes[1].rect();
            QString faults;
            if (diagramSideFacesAway(pay, *doc.flows[0].toSide, src.center())
                || diagramSideFacesAway(src, *doc.flows[0].fromSide, pay.center()))
                faults += QStringLiteral("the flow in wraps round; ");
            if (diagramPathCrossings(paths[0], paths[1]) > 0)
                faults += QStringLiteral("the flows cross; ");
            // An empty text means that all is well; otherwise the comparison prints which of the
            // faults was found.
            return faults;
        };
        // The model is looked up on each call, as QTRY_COMPARE evaluates this again until the drop
        // has taken effect.
        const auto faults = [&] {
            if (flowchart)
                return check(*qobject_cast<PapDiagramScreenModel *>(model(modelName)));
            return check(*qobject_cast<ActivityDiagramScreenModel *>(model(modelName)));
        };
        QTRY_COMPARE(faults(), QString());
        // The turn is part of the drag: one undo puts the node and its flow back.
        const auto inSides = [&] {
            if (flowchart) {
                const PapFlow &f = qobject_cast<PapDiagramScreenModel *>(model(modelName))->editor().document().flows[0];
                return std::pair{f.fromSide, f.toSide};
            }
            const ActivityFlow &f = qobject_cast<ActivityDiagramScreenModel *>(model(modelName))->editor().document().flows[0];
            return std::pair{f.fromSide, f.toSide};
        };
        // The flow in must have left its first sides, south to north. Otherwise the undo check
        // below would pass without the drop having turned anything.
        QVERIFY(inSides() != std::pair(std::optional(S::s), std::optional(S::n)));
        QVERIFY(QMetaObject::invokeMethod(model(modelName), "undo"));
        QTRY_COMPARE(box->y(), 400.0);
        QVERIFY(inSides() == std::pair(std::optional(S::s), std::optional(S::n)));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // Node c starts at y 440 and moves up twelve times by 20, so it ends at y 200, level with a
    // and b and between them. The straight way of f1 is then blocked, and its row must change
    // although neither of its ends was moved.
    void dragKeepsEveryFlowLabelCurrent()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ActivityDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ActivityDiagramScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        const QString doc = QStringLiteral(R"({"title":"Umweg","nodes":[
            {"id":"a","kind":"action","name":"A","position":{"dx":40,"dy":200}},
            {"id":"b","kind":"action","name":"B","position":{"dx":560,"dy":200}},
            {"id":"c","kind":"action","name":"C","position":{"dx":300,"dy":440}}],
          "flows":[{"id":"f1","fromId":"a","toId":"b","fromSide":"e","toSide":"w","guard":"ok"},
            {"id":"f2","fromId":"c","toId":"a"}]})");
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_ARG(QString, doc), Q_ARG(QString, QString())));
        QTRY_VERIFY(item(QStringLiteral("flowLabel_f1")));
        auto *rows = model()->property("flowModel").value<RowListModel *>();
        QVERIFY(rows);
        // Looks the row up by id on each call and returns its values, so the maps taken at
        // different times can be compared.
        const auto row = [rows](const char *id) { return rows->get(rows->indexOf(QString::fromLatin1(id))); };
        const QVariantMap before = row("f1");
        QVERIFY(QMetaObject::invokeMethod(model(), "beginDrag"));
        for (int i = 0; i < 12; ++i)
            QVERIFY(QMetaObject::invokeMethod(model(), "moveNode", Q_ARG(QString, QStringLiteral("c")),
                                              Q_ARG(QPointF, QPointF(0, -20))));
        // Taken straight after the last step, before anything else can refresh the rows. f1 stands
        // for a flow merely in the way, f2 for a flow attached to the dragged node.
        const QVariantMap dragged = row("f1");
        const QVariantMap draggedOwn = row("f2");
        QVERIFY2(dragged != before, "the flow beside the dragged node takes a new route");
        // Anything that refreshes every row.
        QVERIFY(QMetaObject::invokeMethod(model(), "selectNode", Q_ARG(QString, QStringLiteral("a"))));
        // If a drag step had left a row behind, the full refresh would have changed it here, and
        // the map taken before would no longer match.
        QCOMPARE(row("f1"), dragged);
        QCOMPARE(row("f2"), draggedOwn);
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its meta-object code
// has to be included below it, after the full definition.
VELTARO_TEST_MAIN(TestActivityDiagramScreen)
#include "tst_activity_diagram_screen.moc"
