/*
 * Drives the state-diagram page inside one running app and checks it three ways: by the model's
 * properties, by the items on screen and by the geometry of lines and labels. The first case needs
 * no page; it edits a screen model directly and compares its kept lines with a full rebuild. The
 * other cases push a page, wait until the model is ready, act by clicks, real pointer drags or
 * model calls, and finish with closeAll(). The app, its theme and its language outlive each case,
 * so a case that changes one of them sets it back.
 */
#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/state_diagram_editor.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "modules/diagramme/screens/state_diagram_screen.h"
#include "modules/diagramme/screens/state_transition_layer.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "providers/theme_provider.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Passed to startApp() as the awarder, so that finishing work in these cases awards nothing.
QCoro::Task<void> noAward(std::optional<InstructorDifficulty>, QString)
{
    // The co_return is what makes this function a coroutine; without it the body would have to
    // build and return a Task itself.
    co_return;
}

} // namespace

// The state-diagram editor in the real root frame: a new diagram built from the palette with a
// transition, its label and a self-transition; a practice task from the exercises hub through
// the check to the solution board; the exam and read-only pages' frames; the keyed texts.
class TestStateDiagramScreen : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QObject *model(const char *name = "stateDiagramModel") const { return pageObject(name); }
    // Read from the model on every call, so a list or map kept from an earlier call is a snapshot
    // that later edits do not change.
    QVariantList nodes() const { return model()->property("nodes").toList(); }
    QVariantList transitions() const { return model()->property("transitions").toList(); }
    QString pageTitle() const { return m_app->currentPage()->property("title").toString(); }
    // What the board's labels cover, as the scene check finds it on the screen's document.
    QStringList labelFaults() const
    {
        // The cast is unchecked: the current page's model must be a StateDiagramScreenModel when
        // this is called.
        const auto *screen = static_cast<const StateDiagramScreenModel *>(model());
        QStringList out;
        // The scene is built from the document, not from the drawn items, and faults that do not
        // begin with "label" are left out of the result.
        for (const QString &fault : scenetest::sceneFaults(scenetest::stateScene(screen->editor().document())))
            if (fault.startsWith(u"label"))
                out << fault;
        return out;
    }
    // The scene point of a board point.
    QPointF scenePoint(QPointF board) const
    {
        // The parent of a state item carries the board's coordinates, so mapping through it takes
        // in wherever the board is placed on the window. The state initial_1 must be on the board,
        // which holds once the start state has been added and not deleted.
        QQuickItem *anyState = item(QStringLiteral("state_initial_1"));
        return anyState->parentItem()->mapToScene(board);
    }

    // The state tile among the exercise tiles, which all open the difficulty screen.
    QQuickItem *stateTile() const
    {
        return tileTitled(m_app->currentPage(), QStringLiteral("Zustandsdiagramm-Aufgabe"),
                          QStringLiteral("hubTile_DiagramDifficultyScreen"));
    }

private Q_SLOTS:
    // Runs once for the class, so all cases share this app; init() and cleanup() run around every
    // case and every data row.
    void initTestCase() { startApp({.awarder = noAward}); }
    void cleanupTestCase() { stopApp(); }
    void init() { dismissSnackBars(); }
    // Checked after each case, so that a warning is reported with the case that caused it.
    void cleanup() { noWarnings(); }

    // A drag step hands back the lines it did not change; after any series of edits the kept
    // lines and the screen's transition ends equal a full rebuild.
    void keptTransitionLinesEqualAFullRebuild()
    {
        // The four states stand at the corners of a rectangle, s_1 top left and then clockwise, so
        // s_1 to s_3 and s_2 to s_4 are the diagonals that cross.
        StateDocument doc;
        const std::pair<const char *, QPointF> at[] = {{"s_1", {40, 40}}, {"s_2", {340, 40}}, {"s_3", {340, 300}}, {"s_4", {40, 300}}};
        for (const auto &[id, position] : at)
            doc.nodes << StateNode(QString::fromLatin1(id), StateNodeKind::simple, QString::fromLatin1(id), position);
        // Two lanes between s_1 and s_2 (one each way), a self-transition and a crossing pair.
        const std::pair<const char *, const char *> ends[] = {{"s_1", "s_2"}, {"s_2", "s_1"}, {"s_3", "s_3"}, {"s_1", "s_3"}, {"s_2", "s_4"}};
        // The ids follow the order of the pairs: t_0 and t_1 are the two lanes, t_2 is the loop on
        // s_3, t_3 and t_4 are the diagonals. The edits below pick t_1 and t_2 by these ids.
        for (int i = 0; i < int(std::size(ends)); ++i)
            doc.transitions << StateTransition(QStringLiteral("t_%1").arg(i), QString::fromLatin1(ends[i].first),
                                               QString::fromLatin1(ends[i].second), QStringLiteral("e%1").arg(i));
        StateDiagramScreenModel screen;
        // The screen gets the board as JSON text, so the edits below change its own document and
        // leave doc alone.
        QVERIFY(screen.openJson(QString::fromStdString(doc.toJson().dump())));
        const StateDiagramEditor &editor = screen.editor();
        // Both caches live through the whole loop, since what they carry from one edit to the next
        // is what is tested. There is one for full drawings and one for arrows only, so neither
        // sees arrowsOnly change between its calls.
        StateTransitionLineCache lines, arrows;
        StateTransitionPaintOptions options;
        QList<LineDrawing> before;
        // Each edit builds on the board the ones before it left, so the order counts. Edit 0
        // changes nothing and fills the caches; edit 1 must stay the move of s_4, because the loop
        // below checks shared lines at step 1.
        const std::function<void()> edits[] = {
            [&] {},
            [&] { screen.beginDrag(); screen.moveNode(QStringLiteral("s_4"), {4, 2}); },
            [&] { screen.moveNode(QStringLiteral("s_1"), {-1, 30}); },
            [&] { screen.moveNode(QStringLiteral("s_3"), {30, 20}); },
            [&] { screen.selectTransition(QStringLiteral("t_1")); options.selectedId = editor.selectedTransitionId(); },
            [&] { options.highlightIds = {QStringLiteral("t_2")}; options.highlightColor = QColor(Qt::green); },
            [&] { screen.reverseSelected(); },
            [&] { screen.startPortDrag(QStringLiteral("s_4"), QStringLiteral("e")); screen.updateDrag({500, 400});
                  // The options belong to the test, so the rubber line's ends are copied from the
                  // editor by hand here and cleared by hand when the drag ends.
                  options.rubberFrom = editor.rubberFrom(); options.rubberTo = editor.dragPoint(); },
            [&] { screen.endPortDrag({360, 320}); options.rubberFrom.reset(); options.rubberTo.reset(); },
            [&] { screen.undo(); },
            [&] { screen.redo(); },
            [&] { screen.selectNode(QStringLiteral("s_2")); screen.deleteSelected(); },
            [&] { options.dark = true; },
        };
        for (qsizetype step = 0; step < qsizetype(std::size(edits)); ++step) {
            edits[step]();
            // Worked out from the document alone after the edit, this is the reference for the
            // screen's kept ends and for both sets of lines.
            const StateTransitionEndMap fresh = stateTransitionEndMap(editor.document());
            QVERIFY2(screen.transitionEnds() == fresh, qPrintable(QStringLiteral("edit %1").arg(step)));
            // A press by any line picks what it picks on the lines worked out afresh.
            for (const StateTransitionEnds &e : fresh) {
                // The press goes to the middle of the segment that would carry the label, 3 to the
                // right and 3 down, so it is near the line without having to be on it. A segment
                // from (100, 60) to (200, 60) is pressed at (153, 63).
                const auto [a, b] = diagramPathLabelSegment(e.line());
                const QPointF by = (a + b) / 2 + QPointF(3, 3);
                // The expected answer is what the editor picks at that point, not the id of e, as
                // another line may run there too. Close to a state the screen must pick no line,
                // and no hit counts as an empty id on both sides.
                QCOMPARE(screen.hitTransition(by), editor.nearState(by) ? QString() : editor.hitTransition(by).value_or(QString()));
            }
            // The options outlive the step and the arrows check below leaves this flag on, so it
            // has to be turned off again before the full lines are drawn.
            options.arrowsOnly = false;
            const QList<LineDrawing> kept =
                lines.lines(editor.document(), options, screen.transitionEnds(), &screen.transitionEndsInOrder());
            // Without this, two empty lists would compare as equal and pass; it also makes first()
            // valid at step 1.
            QVERIFY(!kept.isEmpty());
            QVERIFY2(kept == stateTransitionLines(editor.document(), options, fresh), qPrintable(QStringLiteral("edit %1").arg(step)));
            options.arrowsOnly = true;
            // This call leaves out the ordered ends that the full drawing passes, so the cache is
            // tried both with and without them.
            QVERIFY2(arrows.lines(editor.document(), options, screen.transitionEnds())
                         == stateTransitionLines(editor.document(), options, fresh),
                     qPrintable(QStringLiteral("arrows, edit %1").arg(step)));
            // Moving s_4 leaves the lanes between s_1 and s_2 as they were.
            if (step == 1)
                QVERIFY(kept.first().shapes.constData() == before.first().shapes.constData());
            // Keeping the last list also keeps its shape data alive. So an equal data pointer at
            // step 1 means the very same data was handed back, and not a new block that happens to
            // sit at a freed address.
            before = kept;
        }
    }

    // On the Datei-Sync board, a line drawn from Konflikt's right port to Syncing's bottom one
    // goes round and would enter where "Versionskonflikt" leaves, along it: its end moves aside.
    void aDrawnTransitionKeepsApartFromALineAtItsPort()
    {
        // A start board of the easy task that lacks "Konflikt gelöst".
        StateDocument doc;
        // Looks in doc as it is at the time of the call, since the loop below replaces it. The
        // iterator holds only until doc changes, and cend() means no such trigger; the text is
        // read as UTF-8 because of the "ö".
        const auto triggered = [&doc](const char *trigger) {
            return std::find_if(doc.transitions.cbegin(), doc.transitions.cend(),
                                [trigger](const StateTransition &t) { return t.trigger == QString::fromUtf8(trigger); });
        };
        // The empty document meets the condition, so seed 1 is tried in any case. The loop stops
        // at the first seed whose board has "Versionskonflikt" and lacks "Konflikt gelöst", and
        // after seed 49 at the latest.
        for (int seed = 1; seed < 50 && (doc.nodes.isEmpty() || triggered("Konflikt gelöst") != doc.transitions.cend()
                                         || triggered("Versionskonflikt") == doc.transitions.cend());
             ++seed) {
            // A new generator for each round makes the board depend on its seed alone, not on how
            // many rounds came before.
            SeededRandom random(seed);
            doc = StateDocument::fromJson(StateDiagramExerciseGenerator::generate(random, InstructorDifficulty::easy, {},
                                                                                  QStringLiteral("DateiSync"))
                                              .startJson);
        }
        QVERIFY(triggered("Konflikt gelöst") == doc.transitions.cend());
        // The name must be on the board, as the found entry is read straight away. The state is
        // returned as a copy and so does not depend on doc afterwards.
        const auto byName = [&doc](const char *name) {
            return *std::find_if(doc.nodes.cbegin(), doc.nodes.cend(),
                                 [name](const StateNode &n) { return n.name == QLatin1String(name); });
        };
        const StateNode syncing = byName("Syncing"), konflikt = byName("Konflikt");
        const QString leaving = triggered("Versionskonflikt")->id;
        // Holds down what the case rests on: the existing line leaves Syncing at its bottom port.
        // If it left elsewhere, the drawn line would have nothing to keep clear of and the checks
        // below would prove little.
        QCOMPARE(stateTransitionEndMap(doc).value(leaving).from, statePort(syncing, StatePortSide::s));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("StateDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("StateDiagramScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        auto *screen = static_cast<StateDiagramScreenModel *>(model());
        // The page is opened as a new diagram first and its board is then replaced, which needs
        // the model to be ready.
        QVERIFY(screen->openJson(QString::fromStdString(doc.toJson().dump())));
        QVERIFY(QMetaObject::invokeMethod(model(), "selectNode", Q_ARG(QString, konflikt.id)));
        const QString east = QStringLiteral("port_%1_e").arg(konflikt.id);
        // The port is looked for only after its state has been selected, and the wait gives the
        // page time to show it.
        QTRY_VERIFY(showing(east));
        // A frame is drawn before positions are read, so the points mapped below come from a scene
        // that has been laid out.
        QVERIFY(m_app->renderFrame());
        QQuickItem *port = item(east);
        // The drop ends 2 right of and 2 below the port, so the drag has to find the port from
        // close by; the check of toSide below shows that it did.
        m_app->glide(port->mapToScene(QPointF(port->width() / 2, port->height() / 2)),
                     item(QStringLiteral("state_") + syncing.id)->parentItem()->mapToScene(statePort(syncing, StatePortSide::s))
                         + QPointF(2, 2),
                     8);
        // Waits for exactly one line more than the board had; the new one is the last in the list.
        QTRY_COMPARE(transitions().size(), doc.transitions.size() + 1);
        const QVariantMap drawn = transitions().last().toMap();
        QCOMPARE(drawn.value("fromId").toString(), konflikt.id);
        QCOMPARE(drawn.value("toId").toString(), syncing.id);
        QCOMPARE(drawn.value("toSide").toString(), QStringLiteral("s"));
        const StateTransitionEnds line = screen->transitionEnds().value(drawn.value("id").toString());
        const StateTransitionEnds other = screen->transitionEnds().value(leaving);
        // It goes round (right, up, left) into Syncing's bottom, beside the other line's start.
        QVERIFY(line.path.size() > 3);
        // The moved end must still touch the state's bottom edge; a line that kept apart by
        // stopping short would fail here.
        QVERIFY(std::abs(line.to.y() - syncing.rect().bottom()) < 1);
        QVERIFY2(!diagramPathsOverlap(line.line(), other.line()),
                 qPrintable(QStringLiteral("enters at %1,%2 where the other leaves at %3,%4")
                                .arg(line.to.x()).arg(line.to.y()).arg(other.from.x()).arg(other.from.y())));
        // Paths that do not overlap could still run a hair apart, so the distance is checked too.
        // If the other line starts at x = 200, this one has to end at 180 or less, or at 220 or
        // more.
        QVERIFY(std::abs(line.to.x() - other.from.x()) >= 20);
        screenshot(QStringLiteral("state-drawn-beside-a-port"));
        closeAll();
    }

    // One long session in which each part goes on with the board the part before it left, so a
    // step added early can shift the indexes and counts checked later.
    void buildsADiagramWithTransitionsAndLabels()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("StateDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("StateDiagramScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Zustandsdiagramm"));
        // With nothing on the board there is nothing to export or arrange; the PDF button is
        // checked again once there are states.
        QVERIFY(!item(QStringLiteral("pdfButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("arrangeButton"))->isEnabled());
        QVERIFY(showing(QStringLiteral("saveButton")));
        // The order of these clicks fixes the indexes used below: 0 is the start state, 1 is
        // "Zustand 1", 2 is "Zustand 2" and 3 is the final state.
        click(QStringLiteral("paletteInitial"));
        click(QStringLiteral("paletteState"));
        click(QStringLiteral("paletteState"));
        click(QStringLiteral("paletteFinal"));
        QTRY_COMPARE(nodes().size(), 4);
        QVERIFY(item(QStringLiteral("pdfButton"))->isEnabled());
        QCOMPARE(nodes()[2].toMap().value("name").toString(), QStringLiteral("Zustand 2"));
        // Spread them out, then link: initial → Zustand 1 → Zustand 2 → final, and a loop.
        QVERIFY(QMetaObject::invokeMethod(model(), "arrange"));
        // Arranging goes on after the call returns, and the positions read next are right only
        // when it has finished.
        QTRY_VERIFY(!model()->property("arranging").toBool());
        const QVariantMap s1 = nodes()[1].toMap();
        const QString s1Id = s1.value("id").toString();
        // A real drag from the selected state's east port round to its south port.
        QVERIFY(QMetaObject::invokeMethod(model(), "selectNode", Q_ARG(QString, s1Id)));
        const QString east = QStringLiteral("port_%1_e").arg(s1Id);
        QTRY_VERIFY(showing(east));
        QVERIFY(m_app->renderFrame());
        QQuickItem *port = item(east);
        const QPointF from = port->mapToScene(QPointF(port->width() / 2, port->height() / 2));
        // The middle of the bottom edge, in board coordinates. A box at (200, 100) that is 120
        // wide and 56 high gives (260, 156).
        const QPointF southBoard(s1.value("x").toDouble() + s1.value("w").toDouble() / 2,
                                 s1.value("y").toDouble() + s1.value("h").toDouble());
        m_app->glide(from, scenePoint(southBoard) + QPointF(4, 4), 8);
        QTRY_COMPARE(transitions().size(), 1);
        QCOMPARE(transitions()[0].toMap().value("fromId").toString(), s1Id);
        QCOMPARE(transitions()[0].toMap().value("toId").toString(), s1Id);
        QCOMPARE(transitions()[0].toMap().value("toSide").toString(), QStringLiteral("s"));
        // These three links go through the model's own calls, each from the south port of one
        // state to a point 2 below the top edge of the next, which lies inside its box. With the
        // loop drawn before, that makes four transitions.
        for (auto [a, b] : {std::pair(0, 1), std::pair(1, 2), std::pair(2, 3)}) {
            QMetaObject::invokeMethod(model(), "startPortDrag", Q_ARG(QString, nodes()[a].toMap().value("id").toString()),
                                      Q_ARG(QString, QStringLiteral("s")));
            const QVariantMap target = nodes()[b].toMap();
            QMetaObject::invokeMethod(model(), "endPortDrag",
                                      Q_ARG(QPointF, QPointF(target.value("x").toDouble() + target.value("w").toDouble() / 2,
                                                             target.value("y").toDouble() + 2)));
        }
        QCOMPARE(transitions().size(), 4);

        // A tap on the loop's far side selects it; the dialog gives it a label.
        const QString loopId = transitions()[0].toMap().value("id").toString();
        // The loop's curve is worked out again from the state's place and the two sides the drag
        // gave it, east and south. Its middle, at 0.5, is well away from both ports, so the click
        // there meets the line.
        StateNode s1Node(s1Id, StateNodeKind::simple, {}, {s1.value("x").toDouble(), s1.value("y").toDouble()});
        StateTransition loop(loopId, s1Id, s1Id);
        loop.fromSide = StatePortSide::e;
        loop.toSide = StatePortSide::s;
        const QPointF loopFar = stateCubicAt(stateSelfLoopCubic(s1Node, loop), 0.5);
        QVERIFY(m_app->renderFrame());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, scenePoint(loopFar).toPoint());
        QTRY_COMPARE(model()->property("selectedTransitionId").toString(), loopId);
        QTRY_VERIFY(showing(QStringLiteral("reverseButton")));
        // Selecting the line also brings up the handle at its start.
        QVERIFY(showing(QStringLiteral("transitionEnd_from")));
        click(QStringLiteral("editButton"));
        QTRY_VERIFY(showing(QStringLiteral("transitionTrigger")));
        setText(QStringLiteral("transitionTrigger"), QStringLiteral("tick"));
        setText(QStringLiteral("transitionGuard"), QStringLiteral("n < 3"));
        click(QStringLiteral("transitionDialogOk"));
        QTRY_VERIFY(!showing(QStringLiteral("transitionTrigger")));
        // The label joins both fields, with the guard in square brackets: "tick" and "n < 3" give
        // "tick [n < 3]".
        QCOMPARE(transitions()[0].toMap().value("label").toString(), QStringLiteral("tick [n < 3]"));
        QTRY_VERIFY(showing(QStringLiteral("transitionLabel_") + loopId));
        // Beside its loop, off its state (it lay on the state).
        QVERIFY2(labelFaults().isEmpty(), qPrintable(labelFaults().join(u"; ")));
        // A real pointer drag of the chip moves the label along its line; the chip sits where
        // the label's t and side put it.
        {
            QQuickItem *chip = item(QStringLiteral("transitionLabel_") + loopId);
            // Reads the item anew on each call, so the same lambda gives the place before and
            // after the drag. The chip's x and y are taken as board coordinates, which is what
            // scenePoint() expects.
            const auto centre = [chip] { return QPointF(chip->x() + chip->width() / 2, chip->y() + chip->height() / 2); };
            // Row 0 is the loop's label, since the loop was the first transition drawn.
            const QVariantMap before = static_cast<StateDiagramScreenModel *>(model())->labelModel()->get(0);
            const QPointF from = centre();
            QVERIFY(m_app->renderFrame());
            m_app->glide(scenePoint(from), scenePoint(from + QPointF(24, 24)), 4);
            QVERIFY(m_app->renderFrame());
            const QVariantMap after = static_cast<StateDiagramScreenModel *>(model())->labelModel()->get(0);
            QVERIFY(after.value("t").toDouble() != before.value("t").toDouble());
            // The expected place is worked out from the model alone: the label's t and side, the
            // line's ends and the chip size for its text. Because the label is tied to its line,
            // the chip need not land where the pointer let go.
            const QPointF place = DiagramLineLabel(after.value("t").toDouble(), after.value("side").toInt(),
                                                   StateDiagramEditor::kLabelTMin, StateDiagramEditor::kLabelTMax)
                                      .position(after.value("start").toPointF(), after.value("end").toPointF(),
                                                diagramLineChipSize(after.value("label").toString()), true);
            // Half a unit leaves room for rounding between the model's numbers and the item's.
            QVERIFY2(QLineF(centre(), place).length() < 0.5, qPrintable(QStringLiteral("chip at %1,%2, label at %3,%4")
                                                                         .arg(centre().x()).arg(centre().y()).arg(place.x()).arg(place.y())));
            // A chip that never moved could still agree with the model, so it must also have left
            // its old place by more than 2.
            QVERIFY(QLineF(centre(), from).length() > 2);
        }

        // The state dialog grows the box by its activity lines.
        const QString s2Id = nodes()[2].toMap().value("id").toString();
        QVERIFY(QMetaObject::invokeMethod(model(), "selectNode", Q_ARG(QString, s2Id)));
        click(QStringLiteral("editButton"));
        QTRY_VERIFY(showing(QStringLiteral("stateEntry")));
        setText(QStringLiteral("stateEntry"), QStringLiteral("Licht an"));
        setText(QStringLiteral("stateExit"), QStringLiteral("Licht aus"));
        click(QStringLiteral("stateDialogOk"));
        // The box is 56 high without activity lines, as the undo below shows, and the two lines
        // add 28.
        QTRY_COMPARE(nodes()[2].toMap().value("h").toDouble(), 84.0);
        QCOMPARE(nodes()[2].toMap().value("lines").toStringList(),
                 (QStringList{QStringLiteral("entry / Licht an"), QStringLiteral("exit / Licht aus")}));
        screenshot(QStringLiteral("state-diagram-editor"));

        // Undo restores the box; deleting a state takes its loop along.
        QVERIFY(QMetaObject::invokeMethod(model(), "undo"));
        // A single undo takes back everything the dialog changed, the entry and the exit line
        // together.
        QCOMPARE(nodes()[2].toMap().value("h").toDouble(), 56.0);
        QVERIFY(QMetaObject::invokeMethod(model(), "selectNode", Q_ARG(QString, s1Id)));
        QVERIFY(QMetaObject::invokeMethod(model(), "deleteSelected"));
        // Three of the four transitions touched the deleted state: its loop, the one from the
        // start state and the one to "Zustand 2". Only the line from "Zustand 2" to the final
        // state is left.
        QCOMPARE(transitions().size(), 1);

        // The start state dropped onto the label of the last line: at rest the label takes a
        // clear place (it stayed under the state).
        const QString lastId = transitions()[0].toMap().value("id").toString();
        QVERIFY(QMetaObject::invokeMethod(model(), "applyTransitionDialog", Q_ARG(QString, lastId),
                                          Q_ARG(QString, QStringLiteral("fertig")), Q_ARG(QString, QString()),
                                          Q_ARG(QString, QString()), Q_ARG(bool, false)));
        QTRY_VERIFY(showing(QStringLiteral("transitionLabel_") + lastId));
        // Clear before the drop, so a fault found afterwards comes from the drop.
        QVERIFY(labelFaults().isEmpty());
        QVERIFY(m_app->renderFrame());
        QQuickItem *start = item(QStringLiteral("state_") + nodes()[0].toMap().value("id").toString());
        QQuickItem *chip = item(QStringLiteral("transitionLabel_") + lastId);
        // Taken before the drag, since the label is expected to move away; this old place is both
        // the target of the drop and what the last check compares with.
        const QRectF chipWas = chip->mapRectToScene(chip->boundingRect());
        const QPointF grab = start->mapToScene(QPointF(start->width() / 2, start->height() / 2));
        // Past the quick second tap of the last click.
        QTest::qWait(int(kDiagramQuickTapMicros / 1000) + 1);
        QTest::mouseMove(m_app->window(), grab.toPoint());
        QVERIFY(m_app->renderFrame());
        m_app->glide(grab, chipWas.center(), 15);
        // The label finds its clear place some time after the release, so the check is repeated
        // until it holds or the time runs out.
        QTRY_VERIFY2(labelFaults().isEmpty(), qPrintable(labelFaults().join(u"; ")));
        // Shows that the state really lies where the label was. If the drop had missed, the label
        // would be clear without having moved.
        QVERIFY(start->mapRectToScene(start->boundingRect()).intersects(chipWas));
        screenshot(QStringLiteral("state-label-after-a-drop"));
        closeAll();
    }

    // The start board is handed in without edits, so the solution has something to mark as
    // missing.
    void aPracticeTaskFromTheHubToTheSolution()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        QQuickItem *tile = nullptr;
        // The assignment inside the check is meant: the tile is looked up again on each try until
        // it is there.
        QTRY_VERIFY((tile = stateTile()));
        QVERIFY(tile->isEnabled());
        // The tile's signal is raised directly, so no pointer position is needed.
        QVERIFY(QMetaObject::invokeMethod(tile, "clicked"));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        click(QStringLiteral("difficultyCard_easy"));
        QVERIFY(m_app->waitForPage(QStringLiteral("StateDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QCOMPARE(pageTitle(), QStringLiteral("Zustandsdiagramm-Aufgabe"));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        // No reverse button on an exercise page, even with a transition selected.
        if (!transitions().isEmpty()) {
            // Only a board that has a transition can be tried, and the start board may have none.
            // The delete button is waited for first: once it shows, the toolbar has taken in the
            // selection, and the absence of the reverse button means something.
            QVERIFY(QMetaObject::invokeMethod(model(), "selectTransition",
                                              Q_ARG(QString, transitions()[0].toMap().value("id").toString()),
                                              Q_ARG(bool, false)));
            QTRY_VERIFY(showing(QStringLiteral("deleteButton")));
            QVERIFY(!showing(QStringLiteral("reverseButton")));
        }

        click(QStringLiteral("practiceCheck"));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        click(QStringLiteral("exerciseRevealSolution"));
        // The solution's model appears only after the reveal, so its pointer is fetched once this
        // wait has passed.
        QTRY_VERIFY(model("solutionDiagramModel"));
        QObject *solution = model("solutionDiagramModel");
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        // The solution board must show as many states as the solution text kept by the work's
        // model.
        QCOMPARE(solution->property("nodes").toList().size(),
                 QJsonDocument::fromJson(model()->property("solutionJson").toString().toUtf8())["nodes"].toArray().size());
        // What the work lacks is marked red on the solution, as its legend says, and the marks
        // follow the work.
        const QStringList missing = model()->property("missingNodeIds").toStringList();
        // With nothing missing, the comparisons below would match empty lists and show nothing
        // about the marks.
        QVERIFY(!missing.isEmpty() || !model()->property("missingTransitionIds").toStringList().isEmpty());
        QTRY_COMPARE(solution->property("highlightNodeIds").toStringList(), missing);
        // Checks both directions: a missing state is marked, and a state the work already has is
        // not.
        for (const QVariant &row : solution->property("nodes").toList())
            QCOMPARE(row.toMap().value("highlighted").toBool(), missing.contains(row.toMap().value("id").toString()));
        QCOMPARE(solution->property("highlightLinkIds").toStringList(),
                 model()->property("missingTransitionIds").toStringList());
        // The solution board shows the drawing alone, as the other editors' do, not a page
        // with its own app bar and toolbar.
        QQuickItem *board = item(QStringLiteral("solutionScreen"));
        QVERIFY(board);
        // Passing the board limits the search to the solution, as the page it belongs to is still
        // open and may have items of the same name.
        QTRY_VERIFY(showing(QStringLiteral("board"), board));
        QVERIFY(!showing(QStringLiteral("saveButton"), board));
        QVERIFY(!showing(QStringLiteral("diagramEditorToolbar"), board));
        screenshot(QStringLiteral("state-practice-solution"));
        ThemeProvider::instance()->setDarkMode(true);
        screenshot(QStringLiteral("state-practice-solution-dark"));
        // The theme belongs to the whole app, so the light one is put back for the cases that
        // follow.
        ThemeProvider::instance()->setDarkMode(false);
        closeAll();
    }

    // Opens the same page twice with different parameters. The exam hides the save button, while
    // the read-only page shows it together with the toolbar.
    void examAndReadOnlyPagesKeepTheirAppBar()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("StateDiagramScreen"),
                                               {{"exam", true}, {"difficulty", "medium"}, {"seed", 3}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("StateDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(m_app->currentPage()->property("showAppBar").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Zustandsdiagramm-Aufgabe"));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        QString answer;
        // If the call failed, answer would stay empty and the check below would catch it.
        QMetaObject::invokeMethod(model(), "examAnswer", Q_RETURN_ARG(QString, answer));
        QVERIFY(answer.contains(QStringLiteral("\"umlState\"")));
        closeAll();

        StateDocument doc;
        doc.title = QStringLiteral("Ampel");
        doc.nodes.append(StateNode(QStringLiteral("initial_1"), StateNodeKind::initial, {}, {80, 80}));
        doc.nodes.append(StateNode(QStringLiteral("simple_2"), StateNodeKind::simple, QStringLiteral("Rot"), {200, 60}));
        doc.transitions.append(StateTransition(QStringLiteral("t_3"), QStringLiteral("initial_1"), QStringLiteral("simple_2")));
        const QString json = QString::fromStdString(doc.toJson().dump());
        // The fixed board brings its own title, and the page shows that instead of the general
        // one.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("StateDiagramScreen"), {{"fixedJson", json}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("StateDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(m_app->currentPage()->property("showAppBar").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Ampel"));
        QVERIFY(showing(QStringLiteral("saveButton")));
        QVERIFY(showing(QStringLiteral("diagramEditorToolbar")));
        // Every change is inert: the palette, delete and undo.
        click(QStringLiteral("paletteState"));
        // Selected first, so that deleteSelected has a state it could remove.
        QVERIFY(QMetaObject::invokeMethod(model(), "selectNode", Q_ARG(QString, QStringLiteral("simple_2"))));
        QVERIFY(QMetaObject::invokeMethod(model(), "deleteSelected"));
        QVERIFY(QMetaObject::invokeMethod(model(), "undo"));
        QCOMPARE(nodes().size(), 2);
        // Saving asks for a name and writes a new file.
        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        setText(QStringLiteral("diagramNameField"), QStringLiteral("Ampel Kopie"));
        click(QStringLiteral("diagramNameSave"));
        // The page takes on the new name once the copy has been saved, which is why this waits.
        QTRY_COMPARE(model()->property("title").toString(), QStringLiteral("Ampel Kopie"));
        screenshot(QStringLiteral("state-read-only"));
        closeAll();
    }

    void toolbarTextsFollowTheLanguage_data()
    {
        // Each row holds a language and four texts in the order arrange, edit, reverse and hint.
        // The hint is only the beginning of the sentence, the others are whole.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("de") << "de" << QStringList{"Anordnen", "Bearbeiten", "Richtung umkehren", "Über Zustand fahren"};
        QTest::newRow("en") << "en" << QStringList{"Arrange", "Edit", "Reverse direction", "Hover a state"};
        QTest::newRow("es") << "es" << QStringList{"Organizar", "Editar", "Invertir dirección", "Pasa el ratón"};
    }
    void toolbarTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // Set before the page is pushed, so the page is built in this language from the start.
        LocaleProvider::instance()->setMode(language);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("StateDiagramScreen"),
                                               {{"practice", true}, {"difficulty", "easy"}, {"seed", 1}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("StateDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        const QVariantMap shown = model()->property("texts").toMap();
        QCOMPARE(shown.value("arrange").toString(), texts[0]);
        QCOMPARE(shown.value("edit").toString(), texts[1]);
        QCOMPARE(shown.value("reverse").toString(), texts[2]);
        QVERIFY(shown.value("hint").toString().startsWith(texts[3]));
        // The texts above come from the model; this one shows that they also reach a button on the
        // page.
        QCOMPARE(item(QStringLiteral("arrangeButton"))->property("text").toString(), texts[0]);
        closeAll();
        // Other cases look for German tiles, titles and names, so the language goes back to
        // German.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
VELTARO_TEST_MAIN(TestStateDiagramScreen)
#include "tst_state_diagram_screen.moc"
