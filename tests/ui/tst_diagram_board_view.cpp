#include "support/test_main.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/screens/diagram_difficulty_screen.h"
#include "modules/diagramme/screens/diagram_hubs.h"
#include "../modules/diagramme/diagram_exercise_test_util.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "widgets/interactive_viewer.h"

#include <QWheelEvent>

#include <nlohmann/json.hpp>

// What the board shows of a drawing: a task's start board whole, the board under all the view, a file drawn far from the
// board's corner in view, and a wide board zoomed out below 1 with the board filling the view.
class TestDiagramBoardView : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    // The window the app opens with, and one larger.
    static constexpr QSize kOpening{1280, 720};
    static constexpr QSize kLarger{1380, 860};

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
    // The names of the toolbar's shown controls.
    QStringList toolbarControlNames() const
    {
        QStringList out;
        QList<QQuickItem *> todo{item(QStringLiteral("diagramEditorToolbar"))};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (!i || !i->isVisible())
                continue;
            if (i->activeFocusOnTab())
                out << i->objectName();
            else
                todo << i->childItems();
        }
        return out;
    }
    // The editor screen of each kind the exercises hub offers to practise, once each, sorted.
    static QStringList practiceScreens()
    {
        QSet<QString> screens;
        DiagramExercisesHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (const auto kind = diagramPracticeKindFromName(tile.arguments.value(QStringLiteral("kind")).toString()))
                    screens.insert(DiagramDifficultyScreenModel::editorScreen(*kind));
        QStringList sorted = screens.values();
        sorted.sort();
        return sorted;
    }
    static RelModelDocument tablesInARow(int count, QPointF from)
    {
        RelModelDocument doc;
        for (int i = 0; i < count; ++i)
            doc.tables.append(RelTable(QStringLiteral("t_%1").arg(i + 1), QStringLiteral("tabelle%1").arg(i + 1),
                                       from + QPointF(280 * i, 0)));
        return doc;
    }

    // Start boards still too large to show whole at a readable scale, by window, generator and
    // difficulty (a mend turns its row into a failure until it leaves this table).
    static const char *largeStartBoards(const QString &row)
    {
        static const QHash<QString, const char *> known{};
        return known.value(row, nullptr);
    }

    // Every start board of every kind's catalogue at every difficulty, taken in by the practice page
    // as a new task beside its text (whose card takes its share of the page), in a window of the
    // size the app opens with and in a larger one: the board shows whole, at a readable scale,
    // with the board's grid under all of the view.
    static void startBoardRows()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("generator");
        // The exercise generators behind each kind of the exercises hub.
        const QHash<QString, QStringList> generators{
            {"class", {"class", "class pattern"}}, {"er", {"ER"}}, {"rel", {"relational"}}, {"sequence", {"sequence"}},
            {"activity", {"activity"}}, {"bpmn", {"BPMN"}}, {"epk", {"EPK"}}, {"useCase", {"use case"}},
            {"state", {"state"}}};
        DiagramExercisesHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles) {
                const QString kind = tile.arguments.value(QStringLiteral("kind")).toString();
                const std::optional<DiagramPracticeKind> practiceKind = diagramPracticeKindFromName(kind);
                if (!practiceKind)
                    continue;
                QVERIFY2(generators.contains(kind), qPrintable(kind));
                for (const QString &generator : generators[kind])
                    QTest::newRow(qPrintable(generator))
                        << DiagramDifficultyScreenModel::editorScreen(*practiceKind) << generator;
            }
    }
    void startBoardsShowWhole(InstructorDifficulty difficulty, QSize window)
    {
        QFETCH(QString, screen);
        QFETCH(QString, generator);
        m_app->window()->resize(window);
        QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"difficulty", "easy"}, {"seed", 1}}));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(editor() && editor()->ready());
        QQuickItem *board = item(QStringLiteral("board"));
        QStringList cut;
        int boards = 0;
        double tallest = 0;
        // Only this row's exercises are generated (the catalogues hold about 675 in all).
        std::optional<diagramtest::DiagramGenerator> from;
        for (const DiagramKind kind : allDiagramKinds)
            for (const diagramtest::DiagramGenerator &each : diagramtest::generatorsOf(kind))
                if (each.name == generator)
                    from = each;
        QVERIFY(from);
        for (const QString &title : from->titles) {
            SeededRandom random(7);
            const DiagramExerciseSpec spec = from->generate(random, difficulty, title);
            ++boards;
            editor()->practise(spec);
            // The fit follows the document on the next turns of the event loop, no timer.
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            QVERIFY(m_app->renderFrame());
            const QRectF shown = editor()->view();
            const QRectF drawing = editor()->drawingBounds();
            const QString tag = title + u' ' + instructorDifficultyName(difficulty);
            const QRectF sheet(board->property("boardLeft").toReal(), board->property("boardTop").toReal(),
                               board->property("sheetSize").toSizeF().width(), board->property("sheetSize").toSizeF().height());
            QVERIFY2(sheet.adjusted(-1, -1, 1, 1).contains(shown),
                     qPrintable(QStringLiteral("%1: view to %2,%3 beyond the board's %4x%5").arg(tag).arg(shown.right())
                                    .arg(shown.bottom()).arg(sheet.width()).arg(sheet.height())));
            QVERIFY2(view()->scale() >= kDiagramReadableScale - 0.01, qPrintable(tag));
            // The task text beside the board is laid out for the column it stands in, so none of it
            // runs under the board (a wide toolbar once narrowed the column under the text).
            if (showing(QStringLiteral("diagramTaskColumn"))) {
                QQuickItem *card = item(QStringLiteral("diagramTaskCard"));
                const double cardRight = card->mapToScene(QPointF(card->width(), 0)).x();
                QVERIFY2(cardRight < board->mapToScene(QPointF()).x(),
                         qPrintable(QStringLiteral("%1: task card to %2, board from %3").arg(tag).arg(cardRight)
                                        .arg(board->mapToScene(QPointF()).x())));
            }
            // For a look by eye: the tallest start board of the row.
            if (drawing.height() > tallest) {
                tallest = drawing.height();
                screenshot(QStringLiteral("start-view-%1-%2-%3").arg(generator, instructorDifficultyName(difficulty))
                               .arg(window.width()).replace(u' ', u'-'));
            }
            // Every line and label as the board draws them lies in view, not only the boxes.
            const scenetest::Scene scene = scenetest::sceneOf(editor()->kind(), nlohmann::ordered_json::parse(
                                                                  editor()->documentJson().toStdString()));
            const QRectF seen = shown.adjusted(-0.5, -0.5, 0.5, 0.5);
            for (const scenetest::Scene::Line &line : scene.lines)
                for (const QPointF p : line.path)
                    if (!seen.contains(p)) {
                        cut.append(QStringLiteral("%1: line %2 at %3,%4 out of the view %5").arg(tag, line.id).arg(p.x())
                                       .arg(p.y()).arg(scenetest::where(shown)));
                        break;
                    }
            for (const auto &[owner, label] : scene.labels)
                if (!seen.contains(label))
                    cut.append(QStringLiteral("%1: label of %2 %3 out of the view %4").arg(tag, owner, scenetest::where(label),
                                                                                      scenetest::where(shown)));
            if (!drawing.isEmpty() && !shown.contains(drawing)) {
                const double fits = std::min((board->width() - 2 * kDiagramFitMargin) / drawing.width(),
                                             (board->height() - 2 * kDiagramFitMargin) / drawing.height());
                cut.append(QStringLiteral("%1 (%2x%3, fits at %4)").arg(tag).arg(drawing.width()).arg(drawing.height())
                               .arg(fits, 0, 'f', 2));
            }
        }
        QVERIFY(boards > 0);
        const QString row = QStringLiteral("%1x%2 %3 %4").arg(window.width()).arg(window.height()).arg(generator,
                                                                                          instructorDifficultyName(difficulty));
        if (const char *known = largeStartBoards(row))
            QEXPECT_FAIL("", known, Continue);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 of %2 not whole: ").arg(cut.size()).arg(boards)
                                           + cut.join(QStringLiteral("; "))));
    }

private Q_SLOTS:
    void initTestCase() { startApp({kLarger.width(), kLarger.height()}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        m_app->window()->resize(kLarger);
        noWarnings();
    }

    // A share each, run side by side: at the size the app opens with, and larger.
    void anEasyTaskStartsWithItsWholeDrawingInView_data() { startBoardRows(); }
    void anEasyTaskStartsWithItsWholeDrawingInView() { startBoardsShowWhole(InstructorDifficulty::easy, kOpening); }
    void aMediumTaskStartsWithItsWholeDrawingInView_data() { startBoardRows(); }
    void aMediumTaskStartsWithItsWholeDrawingInView() { startBoardsShowWhole(InstructorDifficulty::medium, kOpening); }
    void aHardTaskStartsWithItsWholeDrawingInView_data() { startBoardRows(); }
    void aHardTaskStartsWithItsWholeDrawingInView() { startBoardsShowWhole(InstructorDifficulty::hard, kOpening); }
    void anEasyTaskStartsWholeInALargerWindow_data() { startBoardRows(); }
    void anEasyTaskStartsWholeInALargerWindow() { startBoardsShowWhole(InstructorDifficulty::easy, kLarger); }
    void aMediumTaskStartsWholeInALargerWindow_data() { startBoardRows(); }
    void aMediumTaskStartsWholeInALargerWindow() { startBoardsShowWhole(InstructorDifficulty::medium, kLarger); }
    void aHardTaskStartsWholeInALargerWindow_data() { startBoardRows(); }
    void aHardTaskStartsWholeInALargerWindow() { startBoardsShowWhole(InstructorDifficulty::hard, kLarger); }

    // In a window wide but low the task and "Prüfen" stand left of the board, which takes the
    // page's height under the toolbar, and Tab reaches "Prüfen" there; in a narrow one the task
    // goes above the board again, "Prüfen" below it.
    void theTaskStandsBesideTheBoardInAWideLowWindow()
    {
        const QString screen = QStringLiteral("ClassDiagramScreen");
        // A task whose text scrolls once the verdict shares its column.
        QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"difficulty", "medium"}, {"seed", 2}}));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(editor() && editor()->ready());
        const auto sceneRect = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        for (const QSize window : {kOpening, QSize(900, 720)}) {
            m_app->window()->resize(window);
            QTRY_COMPARE(m_app->currentPage()->width(), qreal(window.width()));
            QVERIFY(m_app->renderFrame());
            screenshot(QStringLiteral("practice-task-at-%1").arg(window.width()));
            const QRectF task = sceneRect(item(QStringLiteral("diagramTaskCard")));
            const QRectF board = sceneRect(item(QStringLiteral("board")));
            const QRectF check = sceneRect(item(QStringLiteral("practiceCheck")));
            const QRectF toolbar = sceneRect(item(QStringLiteral("diagramEditorToolbar")));
            const QString where = QStringLiteral("%1 px: task %2,%3 board %4,%5 %6x%7").arg(window.width()).arg(task.right())
                                      .arg(task.bottom()).arg(board.left()).arg(board.top()).arg(board.width()).arg(board.height());
            if (window == kOpening) {
                QVERIFY2(task.right() < board.left() && check.right() < board.left() && task.bottom() < check.top(),
                         qPrintable(where));
                QVERIFY2(toolbar.left() >= task.right() && qAbs(board.top() - toolbar.bottom()) < 1, qPrintable(where));
                // The hint line alone lies below the board.
                QVERIFY2(board.bottom() >= window.height() - 40, qPrintable(where));
            } else {
                QVERIFY2(!showing(QStringLiteral("diagramTaskColumn")), qPrintable(where));
                // Right above the toolbar, with no gap left from the column's narrower text.
                QVERIFY2(task.bottom() <= toolbar.top() && toolbar.top() - task.bottom() <= 10 && check.top() >= board.bottom(),
                         qPrintable(where + QStringLiteral(" toolbar from %1").arg(toolbar.top())));
            }
        }
        // Tab from the board reaches "Prüfen" beside it.
        m_app->window()->resize(kOpening);
        QVERIFY(m_app->renderFrame());
        QTRY_VERIFY(m_app->window()->activeFocusItem());
        bool reached = false;
        for (int step = 0; step < 30 && !reached; ++step) {
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
            reached = m_app->window()->activeFocusItem()->objectName() == u"practiceCheck";
        }
        QVERIFY(reached);
        // Space presses it; the verdict then shares the column with the task, which still shows
        // some lines of its text above it.
        QTest::keyClick(m_app->window(), Qt::Key_Space);
        click(QStringLiteral("exerciseKeepTrying"));
        QTRY_VERIFY(showing(QStringLiteral("practiceVerdict")));
        QVERIFY(m_app->renderFrame());
        const QRectF text = sceneRect(item(QStringLiteral("diagramTaskText"))->parentItem()->parentItem());
        const QRectF verdict = sceneRect(item(QStringLiteral("practiceFeedback")));
        QVERIFY2(text.height() >= 50 && text.bottom() <= verdict.top() && verdict.right() < sceneRect(item(QStringLiteral("board"))).left(),
                 qPrintable(QStringLiteral("text to %1 (%2 high), verdict from %3").arg(text.bottom()).arg(text.height()).arg(verdict.top())));
        // The column's text gives the verdict its room: the bar's buttons stay in the window.
        const QRectF checkAfter = sceneRect(item(QStringLiteral("practiceCheck")));
        QVERIFY2(checkAfter.bottom() <= m_app->window()->height(),
                 qPrintable(QStringLiteral("\"Prüfen\" to %1 of %2").arg(checkAfter.bottom()).arg(m_app->window()->height())));
        screenshot(QStringLiteral("practice-task-beside"));
    }

    // "Anordnen" tells its result in a toast, which stands over the board, where it covers no
    // control of the page: not "Prüfen" in the column beside the board, nor the bar below it.
    void theLayoutToastCoversNoControl_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("window");
        for (const QString &screen : practiceScreens())
            for (const QSize window : {kOpening, kLarger, QSize(900, 720)})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(screen).arg(window.width()).arg(window.height())))
                    << screen << window;
    }
    void theLayoutToastCoversNoControl()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, window);
        m_app->window()->resize(window);
        QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"difficulty", "medium"}, {"seed", 3}}));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(editor() && editor()->ready());
        QVERIFY(m_app->renderFrame());
        dismissSnackBars();
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("arrangeButton")), "clicked"));
        QTRY_COMPARE(snackText(), QStringLiteral("Anordnung aktualisiert"));
        QVERIFY(m_app->renderFrame());
        screenshot(QStringLiteral("layout-toast-%1-%2").arg(screen).arg(window.width()));
        const QString fault = toastFault(m_app->currentPage(), item(QStringLiteral("board")));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // At the size the app opens with, every practice screen's toolbar shows "Anordnen" whole and
    // clear of the strip's chevrons, also with an element selected (whose controls join it); in
    // the flowchart editor too, which has no practice.
    void theToolbarShowsAnordnenWithoutScrolling_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("practice");
        for (const QString &screen : practiceScreens())
            QTest::newRow(qPrintable(screen)) << screen << true;
        QTest::newRow("PapDiagramScreen") << QStringLiteral("PapDiagramScreen") << false;
    }
    void theToolbarShowsAnordnenWithoutScrolling()
    {
        QFETCH(QString, screen);
        QFETCH(bool, practice);
        m_app->window()->resize(kOpening);
        if (practice) {
            QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"difficulty", "medium"}, {"seed", 3}}));
            QVERIFY(m_app->waitForPage(screen));
            QTRY_VERIFY(editor() && editor()->ready());
        } else {
            nlohmann::ordered_json doc = {{"title", "Ablauf"}, {"nodes", nlohmann::ordered_json::array()}, {"flows", nlohmann::ordered_json::array()}};
            for (int i = 0; i < 3; ++i)
                doc["nodes"].push_back({{"id", QStringLiteral("p%1").arg(i).toStdString()}, {"kind", "process"}, {"name", "Schritt"},
                                        {"position", {{"dx", 100}, {"dy", 60 + 120 * i}}}});
            QVERIFY(openFree(screen, doc));
        }
        QQuickItem *strip = item(QStringLiteral("toolbarStrip"));
        QQuickItem *arrange = item(QStringLiteral("arrangeButton"));
        QVERIFY(strip && arrange);
        const auto hidden = [&]() -> QString {
            if (!m_app->renderFrame())
                return QStringLiteral("no frame");
            const QRectF at = arrange->mapRectToItem(strip, QRectF(0, 0, arrange->width(), arrange->height()));
            const QString where = QStringLiteral("\"Anordnen\" at %1..%2 of %3").arg(at.left()).arg(at.right()).arg(strip->width());
            if (!arrange->isVisible() || at.left() < -0.5 || at.right() > strip->width() + 0.5)
                return where;
            for (const QString &name : {QStringLiteral("toolbarMoreBefore"), QStringLiteral("toolbarMoreAfter")}) {
                QQuickItem *mark = item(name);
                const QRectF markAt = mark->mapRectToItem(strip, QRectF(0, 0, mark->width(), mark->height()));
                if (mark->isVisible() && markAt.left() < at.right() - 0.5 && at.left() < markAt.right() - 0.5)
                    return where + QStringLiteral(" under ") + name;
            }
            return {};
        };
        QCOMPARE(hidden(), QString());
        // An element pressed on the board: its controls join the toolbar (the first of the
        // board's tap areas that selects something).
        QList<QQuickItem *> elements;
        QList<QQuickItem *> todo{item(QStringLiteral("diagramBoardCanvas"))};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (!i || !i->isVisible())
                continue;
            for (const QMetaObject *m = i->metaObject(); m; m = m->superClass())
                if (QByteArray(m->className()).startsWith("DiagramTapEdit_QML")) {
                    elements << i;
                    break;
                }
            todo << i->childItems();
        }
        const QStringList before = toolbarControlNames();
        for (QQuickItem *element : std::as_const(elements)) {
            QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                              element->mapToScene(QPointF(element->width() / 2, element->height() / 2)).toPoint());
            if (QTest::qWaitFor([&] { return toolbarControlNames() != before; }, 500))
                break;
        }
        QVERIFY2(toolbarControlNames() != before, qPrintable(toolbarControlNames().join(u',')));
        screenshot(QStringLiteral("toolbar-%1-selected").arg(screen));
        QCOMPARE(hidden(), QString());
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
