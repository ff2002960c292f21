/*
 * Checks the use-case diagram at two levels: two slots work on a bare UseCaseDiagramEditor and
 * compare its link lines as data, the others push the page through AppNavigator and read the
 * outcome back from the page's model. On the page, input goes in by mouse, by button or by
 * invoking the model directly, and comes out as nodes, links, selection and view, often waited for
 * because the page may update later. The slots share one app started in initTestCase, so cleanup
 * closes the pages after each, and slots that change the window size or the theme set them back.
 * In the long editing slot ids and coordinates build on the steps before, so its steps cannot be
 * reordered.
 */
#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_editor_screen_fixture.h"
#include "modules/diagramme/models/use_case_models.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/screens/use_case_diagram_screen.h"
#include "providers/theme_provider.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <functional>
#include <nlohmann/json.hpp>

// The use-case editor in the real root frame: nodes from the palette, a link drawn with the
// mouse, a press on the line over a node, the kind selector, the boundary, saving, reopening and
// the PDF; a practice task from the exercises hub to a solved check; the exam and read-only
// pages.
class TestUseCaseDiagramScreen : public DiagramEditorScreenFixture {
    Q_OBJECT

    QObject *editor() const { return model(QStringLiteral("useCaseDiagramModel")); }
    // Each call looks the model up on the page and takes a new snapshot, so the QTRY macros, which
    // evaluate their expression again and again, see a change as soon as it is made.
    QVariantList nodes() const { return editor()->property("nodes").toList(); }
    QVariantList links() const { return editor()->property("links").toList(); }
    QString pageTitle() const { return m_app->currentPage()->property("title").toString(); }

    // The practice task "Klinik-Software" at Schwer (an empty frame that fills the view) in a
    // 1280 x 720 window.
    void openClinicTask()
    {
        // The task's system name follows from the seed, so seeds are tried from 1 upwards until
        // the hard generator yields the clinic. The same seed then goes to the page, which has to
        // build the same task from it.
        qint64 seed = 1;
        for (;; ++seed) {
            SeededRandom random(seed);
            if (UseCaseDiagramExerciseGenerator::generate(random, InstructorDifficulty::hard).expectedJson.value("systemName", std::string()) == "Klinik-Software")
                break;
        }
        m_app->window()->resize(1280, 720);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("UseCaseDiagramScreen"),
                                               {{"practice", true}, {"difficulty", "hard"}, {"seed", seed}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("UseCaseDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        // Confirms that the page's generator run matches the one above; the callers rely on this
        // task's frame and solution.
        QCOMPARE(editor()->property("systemName").toString(), QStringLiteral("Klinik-Software"));
        QVERIFY(m_app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(start()); }
    void cleanupTestCase() { stop(); }
    void init() { dismissSnackBars(); }
    void cleanup()
    {
        // The pages are closed before the warnings are read, so one raised while a page goes away
        // counts against the slot that opened it.
        closeAll();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // The board's kept link lines, after each of a series of drag steps and edits, equal lines
    // drawn from scratch; a link no edit touched is handed back as kept.
    void keptLinkLinesEqualAFullRebuild()
    {
        UseCaseDiagramEditor editor;
        UcDocument doc;
        const std::pair<const char *, QPointF> at[] = {{"a_1", {20, 100}}, {"u_2", {300, 100}}, {"u_3", {300, 300}}, {"u_4", {600, 500}}};
        for (const auto &[id, position] : at) {
            UcNode n;
            n.id = QString::fromLatin1(id);
            // The first letter of the id decides the kind: a_1 becomes an actor, the three u_
            // nodes use cases.
            n.kind = n.id.startsWith(u'a') ? UcNodeKind::actor : UcNodeKind::useCase;
            n.name = n.id;
            n.position = position;
            n.size = ucDefaultNodeSize(n.kind);
            doc.nodes << n;
        }
        // l_1 and l_2 join u_2 and u_3 in opposite directions, so two links share one pair of
        // nodes. a_1 has a single link, l_0, which the check at step 2 builds on.
        const std::pair<const char *, const char *> ends[] = {{"a_1", "u_2"}, {"u_2", "u_3"}, {"u_3", "u_2"}, {"u_2", "u_4"}, {"u_3", "u_4"}};
        const UcLinkKind kinds[] = {UcLinkKind::association, UcLinkKind::include, UcLinkKind::extend,
                                    UcLinkKind::generalization, UcLinkKind::include};
        for (int i = 0; i < 5; ++i) {
            UcLink l;
            l.id = QStringLiteral("l_%1").arg(i);
            l.fromId = QString::fromLatin1(ends[i].first);
            l.toId = QString::fromLatin1(ends[i].second);
            l.kind = kinds[i];
            doc.links << l;
        }
        editor.setDocument(doc);
        // One cache lives through all the edits. A new one for each step would have nothing kept
        // and would compare one full rebuild with another.
        UseCaseLinkLineCache cache;
        UseCaseLinkPaintOptions options;
        QList<LineDrawing> before;
        // Each edit starts from the state the ones before it left, and the loop refers to them by
        // index. The first does nothing: it fills the cache from the untouched document.
        const std::function<void()> edits[] = {
            [&] {},
            [&] { editor.moveNode(QStringLiteral("a_1"), {4, 2}); },
            [&] { editor.moveNode(QStringLiteral("a_1"), {-1, 2}); },
            [&] { editor.moveNode(QStringLiteral("u_2"), {30, 20}); },
            [&] { options.selectedLinkId = QStringLiteral("l_1"); },
            [&] { options.highlightLinkIds = {QStringLiteral("l_2")}; options.highlightColor = QColor(Qt::green); },
            [&] { editor.applyLinkDialog(QStringLiteral("l_1"), UcLinkKind::extend, true); },
            [&] { editor.startPortDrag(QStringLiteral("u_4"), UcPortSide::n); editor.updatePortDrag({610, 400});
                  // The loose line of a drag reaches the drawing through options, so its ends are
                  // copied from the editor here and reset again in the next edit.
                  options.rubberFrom = editor.rubberFrom(); options.rubberTo = editor.dragPoint(); },
            [&] { editor.clearDrags(); options.rubberFrom.reset(); options.rubberTo.reset(); },
            [&] { editor.selectLink(QStringLiteral("l_3")); editor.deleteSelected(); },
            [&] { options.dark = true; },
        };
        for (qsizetype step = 0; step < qsizetype(std::size(edits)); ++step) {
            edits[step]();
            const QList<LineDrawing> kept = cache.lines(editor, options);
            QVERIFY2(kept == useCaseLinkLines(editor, options), qPrintable(QStringLiteral("edit %1").arg(step)));
            // Step 2 moves a_1 and with it l_0, so the last drawing must still point at the shape
            // data it had after step 1. Equal content would not show that, as a rebuilt copy is
            // equal too. before holds a reference to the old data, so its address cannot have been
            // handed out again, and constData() does not detach the list.
            if (step == 2)
                QVERIFY(kept.last().shapes.constData() == before.last().shapes.constData());
            before = kept;
        }
    }

    // A link round the use case between is drawn along the path the hit test and the PDF take.
    void linesRunAlongTheLinkPaths()
    {
        UseCaseDiagramEditor editor;
        editor.setDocument(scenetest::useCasesJoinedPastTheMiddle());
        const QList<QPointF> path = editor.allLinkPaths().first();
        // More than two points means that the path bends; a straight line would not show that the
        // drawing follows the way round.
        QVERIFY(path.size() > 2);
        QCOMPARE(useCaseLinkLines(editor, {}).first().shapes.first().points, QPolygonF(path));
        // Dashed, each piece of the path has its dashes.
        editor.selectLink(QStringLiteral("l_4"));
        QVERIFY(editor.chooseLinkKind(UcLinkKind::include));
        const QList<LineShape> shapes = useCaseLinkLines(editor, {}).first().shapes;
        // A path of n points has n - 1 pieces, each a shape of its own once dashed, and one more
        // shape comes after them. With 4 points that makes 4 shapes, of which the first three
        // start at points 0, 1 and 2, as the loop checks.
        QCOMPARE(shapes.size(), path.size());
        for (qsizetype i = 1; i < path.size(); ++i)
            QCOMPARE(shapes[i - 1].points.first(), path[i - 1]);
    }

    // The frame painted as one node shows as the Rectangle it stands in for, with an actor, a
    // use case and a system on it, plain and selected, zoomed in and out.
    void thePaintedFrameLooksLikeTheRectangle()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("UseCaseDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("UseCaseDiagramScreen")));
        QVERIFY(click(QStringLiteral("diagramOpenNew")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        for (const char *kind : {"useCase", "actor", "system"})
            QVERIFY(QMetaObject::invokeMethod(editor(), "addNode", Q_ARG(QVariant, QString::fromLatin1(kind))));
        // An empty id clears the selection that adding may have left, so the first pass is plain.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectNode", Q_ARG(QString, QString())));
        QQuickItem *face = item(QStringLiteral("systemFrameFace"));
        QVERIFY(face && face->property("active").toBool());
        QQuickItem *board = item(QStringLiteral("board"));
        QObject *shown = board->property("transformation").value<QObject *>();
        QVERIFY(shown);
        // The translation is read once and given back with each scale, so both pictures of a pair
        // show the same part of the board.
        const QPointF at = shown->property("translation").toPointF();
        const QRect area = board->mapRectToScene(QRectF(QPointF(), board->size())).toAlignedRect();
        for (const bool selected : {false, true}) {
            if (selected)
                QVERIFY(QMetaObject::invokeMethod(editor(), "selectBoundary"));
            for (const qreal scale : {1.0, 0.45, 1.7}) {
                QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, scale), Q_ARG(QPointF, at)));
                // Switches the painted face on or off, renders and cuts out the board. A failed
                // frame gives a null image, which the check below catches for either picture:
                // directly for the painted one, by its differing size for the other.
                const auto painted = [&](bool faced) {
                    face->setProperty("painting", faced);
                    return m_app->renderFrame() ? m_app->window()->grabWindow().copy(area) : QImage();
                };
                const QImage items = painted(false);
                const QImage one = painted(true);
                QVERIFY(!one.isNull() && one.size() == items.size());
                // The grid, repainted in other pieces, may differ by a shade where it is smoothed
                // (zoomed in); a border or fill out of place differs by many.
                int differ = 0;
                for (int y = 0; y < one.height(); ++y)
                    for (int x = 0; x < one.width(); ++x) {
                        const QRgb a = one.pixel(x, y), b = items.pixel(x, y);
                        // A pixel counts as different when its widest colour channel gap is over
                        // 2. Between (200, 200, 200) and (202, 201, 200) the gap is 2 and nothing
                        // is added; with 203 in place of 202 the comparison is true and adds 1.
                        differ += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))}) > 2;
                    }
                QVERIFY2(differ == 0, qPrintable(QStringLiteral("selected %1 at %2: %3 pixels differ")
                                                     .arg(selected).arg(scale).arg(differ)));
            }
        }
    }

    void buildsSavesReopensAndExports()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("UseCaseDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("UseCaseDiagramScreen")));
        QVERIFY(click(QStringLiteral("diagramOpenNew")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Use-Case-Diagramm"));
        QVERIFY(!item(QStringLiteral("pdfButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("arrangeButton"))->isEnabled());

        QVERIFY(click(QStringLiteral("paletteActor")));
        QVERIFY(click(QStringLiteral("paletteUseCase")));
        QVERIFY(click(QStringLiteral("paletteUseCase")));
        // The numbers in the ids run on across nodes and links: these three are actor_1, useCase_2
        // and useCase_3, and the two links drawn below become l_4 and l_5. Another node added here
        // would shift the later ids.
        QTRY_COMPARE(nodes().size(), 3);
        QCOMPARE(nodes()[0].toMap().value("name").toString(), QStringLiteral("Akteur 1"));
        // Beside the first one, a grid step of free room between.
        QCOMPARE(nodes()[2].toMap().value("x").toDouble(), 368.0);
        QVERIFY(item(QStringLiteral("pdfButton"))->isEnabled());

        // A real drag from the actor's east port to the first use case's west port.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectNode", Q_ARG(QString, QStringLiteral("actor_1"))));
        // The actor was selected to bring up its ports. The drag needs the port on screen, since
        // its start point is taken from the item's place in the scene.
        QTRY_VERIFY(showing(QStringLiteral("port_actor_1_e")));
        QVERIFY(m_app->renderFrame());
        QQuickItem *port = item(QStringLiteral("port_actor_1_e"));
        const QPointF from = port->mapToScene(QPointF(port->width() / 2, port->height() / 2));
        // scenePoint() turns board coordinates into window ones. The first use case starts at x
        // 184, so the release at 186 is just inside its left edge, beside the west port.
        m_app->glide(from, scenePoint(QPointF(186, 130)), 8);
        QTRY_COMPARE(links().size(), 1);
        QCOMPARE(links()[0].toMap().value("toId").toString(), QStringLiteral("useCase_2"));
        QCOMPARE(links()[0].toMap().value("kind").toString(), QStringLiteral("association"));

        // An include link between the use cases, chosen before it is drawn.
        QVERIFY(QMetaObject::invokeMethod(editor(), "chooseLinkKind", Q_ARG(int, 1)));
        QVERIFY(QMetaObject::invokeMethod(editor(), "startPortDrag", Q_ARG(QString, QStringLiteral("useCase_2")),
                                          Q_ARG(QString, QStringLiteral("e"))));
        // The release at x 345 is 23 short of the second use case, whose left edge is at 368, and
        // must still make a link. This drag goes through the model, not the mouse.
        QVERIFY(QMetaObject::invokeMethod(editor(), "endPortDrag", Q_ARG(QPointF, QPointF(345, 128))));
        QTRY_COMPARE(links().size(), 2);
        QCOMPARE(links()[1].toMap().value("kind").toString(), QStringLiteral("include"));
        QTRY_VERIFY(showing(QStringLiteral("linkLabel_l_5")));

        // A press 6 beside the first line takes it; its kind
        // shows in the selector.
        QVERIFY(m_app->renderFrame());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, scenePoint(QPointF(154, 122)).toPoint());
        QTRY_COMPARE(editor()->property("selectedLinkId").toString(), QStringLiteral("l_4"));
        // The selector was set to 1 for the include link, so 0 here shows that it follows the line
        // just selected.
        QCOMPARE(editor()->property("linkKind").toInt(), 0);
        QCOMPARE(item(QStringLiteral("deleteButton"))->property("text").toString(), QStringLiteral("Verbindung löschen"));
        QVERIFY(!showing(QStringLiteral("editButton")));
        QVERIFY(showing(QStringLiteral("reverseButton")));

        // Inside the use case, 21 from the line's end and clear of its port dot: the use case's.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectNode", Q_ARG(QString, QStringLiteral("useCase_3"))));
        QTest::qWait(350); // not a double press with the one before
        QVERIFY(m_app->renderFrame());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, scenePoint(QPointF(205, 128)).toPoint());
        QTRY_COMPARE(editor()->property("selectedNodeId").toString(), QStringLiteral("useCase_2"));
        QCOMPARE(editor()->property("selectedLinkId").toString(), QString());

        // The boundary: selected, renamed in its dialog; no delete button.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectBoundary"));
        QTRY_VERIFY(showing(QStringLiteral("editButton")));
        QVERIFY(!showing(QStringLiteral("deleteButton")));
        QVERIFY(click(QStringLiteral("editButton")));
        QTRY_VERIFY(showing(QStringLiteral("systemNameField")));
        QVERIFY(setText(QStringLiteral("systemNameField"), QStringLiteral("Bibliothek")));
        QVERIFY(click(QStringLiteral("systemDialogOk")));
        QTRY_COMPARE(editor()->property("systemName").toString(), QStringLiteral("Bibliothek"));
        // Dragging the grey box moves it with its use cases; the actor stays.
        QTRY_VERIFY(!showing(QStringLiteral("systemNameField")));
        QTest::qWait(300); // the dialog's closing transition
        QVERIFY(m_app->renderFrame());
        // The drag covers (40, 20) on the board, so the frame's corner goes from (160, 48) to
        // (200, 68) and the first use case from x 184 to 224, while the actor keeps its 52.
        m_app->glide(scenePoint(QPointF(600, 500)), scenePoint(QPointF(640, 520)), 5);
        QTRY_COMPARE(editor()->property("systemBounds").toRectF().topLeft(), QPointF(200, 68));
        QCOMPARE(nodes()[1].toMap().value("x").toDouble(), 224.0);
        // The include label moved with its line to the place its t and side give.
        QVERIFY(m_app->renderFrame());
        const QVariantMap label = static_cast<UseCaseDiagramScreenModel *>(editor())->labelModel()->get(0);
        // The expected place is worked out from the row's own t, side and line ends within the
        // editor's limits for t, and the chip's centre must lie less than half a unit from it.
        const QPointF place = DiagramLineLabel(label.value("t").toDouble(), label.value("side").toInt(),
                                               UseCaseDiagramEditor::kLabelTMin, UseCaseDiagramEditor::kLabelTMax)
                                  .position(label.value("start").toPointF(), label.value("end").toPointF());
        QQuickItem *chip = item(QStringLiteral("linkLabel_l_5"));
        QVERIFY(QLineF(QPointF(chip->x() + chip->width() / 2, chip->y() + chip->height() / 2), place).length() < 0.5);
        QCOMPARE(nodes()[0].toMap().value("x").toDouble(), 52.0);
        // The drag came in several mouse steps, yet a single undo must take the whole move back.
        QVERIFY(QMetaObject::invokeMethod(editor(), "undo"));
        QCOMPARE(editor()->property("systemBounds").toRectF().topLeft(), QPointF(160, 48));
        screenshot(QStringLiteral("use-case-editor"));
        ThemeProvider::instance()->setDarkMode(true);
        screenshot(QStringLiteral("use-case-editor-dark"));
        // The theme provider is one instance for the whole process, so dark mode would carry over
        // into the following slots.
        ThemeProvider::instance()->setDarkMode(false);

        QVERIFY(click(QStringLiteral("saveButton")));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        QVERIFY(setText(QStringLiteral("diagramNameField"), QStringLiteral("Ausleihe")));
        QVERIFY(click(QStringLiteral("diagramNameSave")));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Ausleihe"));

        QString exported;
        DiagramPdfExporter::setViewerForTests([&exported](const QString &path) {
            exported = path;
            return true;
        });
        QVERIFY(click(QStringLiteral("pdfButton")));
        QTRY_VERIFY(!exported.isEmpty());
        DiagramPdfExporter::setViewerForTests({});
        QVERIFY(exported.endsWith(QStringLiteral("use-case-diagramm.pdf")));
        // With the page closed, what the next one shows has to come from the saved diagram and not
        // from the model still in memory.
        closeAll();

        QVERIFY(AppNavigator::instance()->push(QStringLiteral("UseCaseDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("UseCaseDiagramScreen")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenRow_0")));
        QVERIFY(click(QStringLiteral("diagramOpenRow_0")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Ausleihe"));
        QCOMPARE(nodes().size(), 3);
        QCOMPARE(links().size(), 2);
        QCOMPARE(editor()->property("systemName").toString(), QStringLiteral("Bibliothek"));
    }

    void aPracticeTaskFromTheHubToTheSolution()
    {
        QVERIFY(openPractice(QStringLiteral("Use-Case-Diagramm-Aufgabe"), QStringLiteral("UseCaseDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(editor()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QCOMPARE(pageTitle(), QStringLiteral("Use-Case-Diagramm-Aufgabe"));
        QVERIFY(!showing(QStringLiteral("saveButton")));

        // Whatever the task left out, without its first node the work is wrong.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectNode",
                                          Q_ARG(QString, nodes().first().toMap().value("id").toString())));
        // Deleting a node the task gave makes the check fail for certain, and a failed check is
        // what offers the solution.
        QVERIFY(QMetaObject::invokeMethod(editor(), "deleteSelected"));
        QVERIFY(click(QStringLiteral("practiceCheck")));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        QVERIFY(click(QStringLiteral("exerciseRevealSolution")));
        QTRY_VERIFY(model(QStringLiteral("solutionDiagramModel")));
        QObject *solution = model(QStringLiteral("solutionDiagramModel"));
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        // The solution marks just those nodes that the check reported as missing from the
        // learner's board.
        QCOMPARE(solution->property("highlightNodeIds").toStringList(),
                 editor()->property("missingNodeIds").toStringList());
        screenshot(QStringLiteral("use-case-practice-solution"));

        // The next task, answered with its own solution.
        QVERIFY(click(QStringLiteral("practiceNext")));
        // Waits until the session has moved on. Before that, solutionJson could still be that of
        // the task whose solution was shown.
        QTRY_VERIFY(!editor()->property("session").value<QObject *>()->property("solutionRevealed").toBool());
        QVERIFY(QMetaObject::invokeMethod(editor(), "openJson",
                                          Q_ARG(QString, editor()->property("solutionJson").toString()),
                                          Q_ARG(QString, QString())));
        // Emptied right before the check, so the 1 read below can come from this answer alone.
        awards().clear();
        dismissSnackBars();
        QVERIFY(click(QStringLiteral("practiceCheck")));
        QTRY_COMPARE(item(QStringLiteral("practiceVerdict"))->property("text").toString(), QStringLiteral("Richtig!"));
        QTRY_COMPARE(awards().value(QStringLiteral("usecase")), 1);
    }

    // An actor from the palette, dropped just left of the frame or tapped, stands outside the
    // frame where the view shows it, its dots too: the view moves to it where the frame leaves
    // no room on screen.
    void anAddedActorLandsInView_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("dropped left of the frame") << true;
        QTest::newRow("tapped") << false;
    }
    void anAddedActorLandsInView()
    {
        QFETCH(bool, dropped);
        openClinicTask();
        const QRectF frame = editor()->property("systemBounds").toRectF();
        if (dropped) {
            QQuickItem *palette = item(QStringLiteral("paletteActor"));
            QVERIFY(palette);
            const QPointF from = palette->mapToScene(QPointF(palette->width() / 2, palette->height() / 2));
            // The pointer lets go only 20 left of the frame, yet the actor's whole box has to end
            // up clear of it.
            m_app->glide(from, scenePoint(QPointF(frame.left() - 20, frame.top() + 120)), 8, true);
        } else {
            QVERIFY(click(QStringLiteral("paletteActor")));
        }
        QTRY_COMPARE(nodes().size(), 1);
        const QVariantMap actor = nodes().first().toMap();
        const QRectF box(actor.value("x").toDouble(), actor.value("y").toDouble(), actor.value("w").toDouble(),
                         actor.value("h").toDouble());
        // QRectF::intersects() is false for boxes that merely touch, so an actor right against the
        // frame's edge passes.
        QVERIFY(!box.intersects(frame));
        // The box grows by one dot diameter on each side, so the port dots must be in view along
        // with the actor itself.
        constexpr double dots = 2 * kUcPortDotRadius;
        const QRectF withDots = box.adjusted(-dots, -dots, dots, dots);
        QTRY_VERIFY2(editor()->property("view").toRectF().contains(withDots),
                     qPrintable(QStringLiteral("%1 outside the view").arg(box.left())));
        screenshot(QStringLiteral("use-case-actor-added"));
        m_app->window()->resize(1280, 900);
    }

    // The solution too wide to read whole beside the learner's board keeps the actors in view
    // with its marks, which here stand on the frame's right.
    void theSolutionKeepsItsActorsInView()
    {
        openClinicTask();
        const QString solution = editor()->property("solutionJson").toString();
        QVERIFY(QMetaObject::invokeMethod(editor(), "openJson", Q_ARG(QString, solution), Q_ARG(QString, QString())));
        // The use cases of the frame's right column.
        const double right = UcDocument::fromJson(nlohmann::ordered_json::parse(solution.toStdString())).systemBounds.center().x();
        // The loop runs over the list taken at its start, so deleting nodes from the editor on the
        // way does not disturb it.
        for (const QVariant &row : nodes())
            if (row.toMap().value("x").toDouble() > right) {
                QVERIFY(QMetaObject::invokeMethod(editor(), "selectNode", Q_ARG(QString, row.toMap().value("id").toString())));
                QVERIFY(QMetaObject::invokeMethod(editor(), "deleteSelected"));
            }
        QVERIFY(click(QStringLiteral("practiceCheck")));
        QVERIFY(click(QStringLiteral("exerciseRevealSolution")));
        QObject *shown = nullptr;
        // The solution's model turns up some time after the click, so the lookup is part of the
        // wait and short-circuits while there is none.
        QTRY_VERIFY((shown = model(QStringLiteral("solutionDiagramModel"))) && shown->property("ready").toBool());
        QVERIFY(!shown->property("highlightNodeIds").toStringList().isEmpty());
        QTest::qWait(300);
        const QRectF view = shown->property("view").toRectF();
        int actors = 0;
        for (const QVariant &row : shown->property("nodes").toList()) {
            const QVariantMap n = row.toMap();
            if (n.value("kind").toString() != u"actor")
                continue;
            // Counted because the loop would pass without checking anything if the solution had no
            // node of kind actor; the three are asked for below.
            ++actors;
            const QRectF box(n.value("x").toDouble(), n.value("y").toDouble(), n.value("w").toDouble(), n.value("h").toDouble());
            QVERIFY2(view.contains(box), qPrintable(n.value("name").toString()));
        }
        QCOMPARE(actors, 3);
        screenshot(QStringLiteral("use-case-solution-actors"));
        m_app->window()->resize(1280, 900);
    }

    void examAndReadOnlyPages()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("UseCaseDiagramScreen"),
                                               {{"exam", true}, {"difficulty", "easy"}, {"seed", 5}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("UseCaseDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        QString answer;
        QMetaObject::invokeMethod(editor(), "examAnswer", Q_RETURN_ARG(QString, answer));
        // The answer is handed over as JSON text that names its kind of diagram.
        QCOMPARE(QJsonDocument::fromJson(answer.toUtf8())["diagramKind"].toString(), QStringLiteral("umlUseCase"));
        closeAll();

        UcDocument doc;
        doc.title = QStringLiteral("Kino");
        UcNode a;
        a.id = QStringLiteral("actor_1");
        a.kind = UcNodeKind::actor;
        a.name = QStringLiteral("Gast");
        a.position = {52, 48};
        a.size = ucDefaultNodeSize(UcNodeKind::actor);
        doc.nodes = {a};
        // fixedJson and practice are given together on purpose of the checks below: the fixed
        // diagram prevails, so the page is view-only and has no practice check.
        QVERIFY(AppNavigator::instance()->push(
            QStringLiteral("UseCaseDiagramScreen"),
            {{"fixedJson", QString::fromStdString(doc.toJson().dump())}, {"practice", true}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("UseCaseDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(editor()->property("viewOnly").toBool());
        QVERIFY(!showing(QStringLiteral("diagramEditorToolbar")));
        // Stronger than not showing: the button must not exist on this page at all.
        QVERIFY(!item(QStringLiteral("practiceCheck")));
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectNode", Q_ARG(QString, QStringLiteral("actor_1"))));
        QVERIFY(QMetaObject::invokeMethod(editor(), "deleteSelected"));
        // Hiding the toolbar is not enough; a delete sent straight to the model must leave the
        // actor in place too.
        QCOMPARE(nodes().size(), 1);
        screenshot(QStringLiteral("use-case-read-only"));
    }
};

VELTARO_TEST_MAIN(TestUseCaseDiagramScreen)
#include "tst_use_case_diagram_screen.moc"
