/*
 * Drives the diagram editors in a started application: symbols are placed by clicks and drags,
 * changed through dialogs, saved, opened again, and exported to PDF files, some of which are read
 * back. Two tests use a flowchart model without any page, to check its flow geometry and its label
 * chips. The others push a screen, answer its open dialog, read the model's properties by name,
 * and return to the navigator's root so the next test can start there. Saved diagrams stay in the
 * temporary folders for the whole run, so later tests find them in the open dialog.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/diagramme/screens/pap_diagram_screen.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/diagramme/services/diagram_store.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/preferences.h"
#include "services/store_rating_prompt.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <nlohmann/json.hpp>

// The flowchart and structogram editors in the real root frame: each built from its palette,
// edited through its dialogs, saved, opened again and exported; a saved file of the wrong
// shape is reported and the open dialog shown again.
class TestFlowEditorsScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_warnings;
    std::unique_ptr<AppHarness> m_app;
    // Paths the exporter passed to the viewer hook. exportPdf() empties the list before each
    // export, so its first entry belongs to the latest one.
    QStringList m_opened;

    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    // A missing item and a hidden one both count as not showing, so tests can wait for either
    // change with the same call.
    bool showing(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // The item is looked up by name at each step and not kept, since it may be replaced while a
    // page or dialog opens. The fixed wait lets it come to rest; a centre taken in mid-transition
    // would miss it.
    void click(const QString &name)
    {
        QTRY_VERIFY2(showing(name) && item(name)->isEnabled(), qPrintable(name));
        QTest::qWait(250); // opening transitions
        QVERIFY2(m_app->clickCentre(item(name)), qPrintable(name));
    }
    // Sets the text through the field's controller instead of typing it, so neither focus nor the
    // keyboard layout plays a part.
    void setText(const QString &field, const QString &text)
    {
        QTRY_VERIFY2(showing(field), qPrintable(field));
        auto *controller = item(field)->property("controller").value<TextController *>();
        QVERIFY2(controller, qPrintable(field));
        controller->setText(text);
    }
    // Finds the model by object name on the current page and gives null when there is none. The
    // object belongs to that page, so tests fetch it again at each use instead of keeping it past
    // closeAll().
    QObject *model(const char *name) const
    {
        return m_app->currentPage()->findChild<QObject *>(QString::fromLatin1(name));
    }
    QString pageTitle() const { return m_app->currentPage()->property("title").toString(); }
    // Empty while no bar is visible, so a waiting comparison keeps polling until the message is
    // there.
    QString snackText() const
    {
        QQuickItem *text = item(QStringLiteral("snackBarText"));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }
    // Dismisses until the count kept by the bar's parent is 0, so waiting messages go as well. A
    // leftover message could otherwise satisfy a later wait for the same text.
    void dismissSnackBars()
    {
        if (QQuickItem *bar = item(QStringLiteral("snackBar")))
            while (bar->parentItem()->property("count").toInt() > 0)
                QMetaObject::invokeMethod(bar->parentItem(), "dismiss");
    }
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        // Leaves 300 ms for animations when pictures are wanted; other runs are not slowed down.
        QTest::qWait(dir.isEmpty() ? 0 : 300);
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // A refused pop fails the check and leaves the loop, so it cannot run for ever.
    void closeAll()
    {
        while (m_app->navigatorDepth() > 1)
            QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
    void open(const QString &screen)
    {
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
    }
    // Saves the open document under a new name through the name prompt.
    void saveAs(const char *modelName, const QString &name)
    {
        // Expects a document without a name: one that was saved before is stored at once, and the
        // name field would not appear.
        click(QStringLiteral("saveButton"));
        setText(QStringLiteral("diagramNameField"), name);
        click(QStringLiteral("diagramNameSave"));
        // Both the title and the message are awaited. The bar is cleared afterwards, so the next
        // message is not mistaken for this one.
        QTRY_COMPARE(model(modelName)->property("title").toString(), name);
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: ") + name);
        dismissSnackBars();
    }
    // Exports and waits until the hook has received exactly one path. The stem is the name of the
    // diagram type in lower case, not the title of the document: "Kaffee" is exported as
    // "programmablaufplan…".
    void exportPdf(const QString &fileStem)
    {
        m_opened.clear();
        click(QStringLiteral("pdfButton"));
        QTRY_COMPARE(m_opened.size(), 1);
        QVERIFY(QFileInfo(m_opened[0]).fileName().startsWith(fileStem));
        QVERIFY(QFileInfo(m_opened[0]).size() > 0);
        dismissSnackBars();
    }
    // Centre in scene coordinates, as mouse events need it. The item must exist, so callers wait
    // for it first.
    QPointF centreOf(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
    }
    // A palette button dragged onto an item, a pixel step at a time.
    void dragPalette(const QString &button, const QString &target)
    {
        QTRY_VERIFY(showing(button) && showing(target));
        // The target goes in as a function, not as a point, because the board may still move
        // before the drag begins.
        dragPaletteTo(button, [&] { return centreOf(target).toPoint(); });
    }
    // The same onto a scene point, taken once the board has settled.
    template <class Point>
    void dragPaletteTo(const QString &button, Point target)
    {
        // Filled by holdPaletteAt(), so the release happens at the very point where the pointer
        // was left.
        QPoint to;
        holdPaletteAt(button, target, &to);
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, Qt::NoModifier, to, 10);
    }
    // Pressed and moved there, and held.
    template <class Point>
    void holdPaletteAt(const QString &button, Point target, QPoint *to)
    {
        QTRY_VERIFY(showing(button));
        QTest::qWait(400); // a closing sheet or dialog lets go of the pointer
        QVERIFY(m_app->renderFrame());
        QQuickWindow *w = m_app->window();
        // Start and target are both worked out after the wait and the rendered frame, so they
        // match the layout on screen.
        const QPoint from = centreOf(button).toPoint();
        *to = target();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        // Moves in twelve steps, since a single jump may not be taken for a drag. Multiplying
        // before dividing puts the last step exactly on the target: for a way of (120, 60) the
        // steps are (10, 5), (20, 10) and so on up to (120, 60).
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(w, from + (*to - from) * i / 12, 10);
    }

private Q_SLOTS:
    // The temporary folders come first, so nothing below touches the user's own files. The
    // collector follows before the application exists, so it also sees warnings from the start.
    // The language is set because the tests compare German texts.
    void initTestCase()
    {
        m_folders = std::make_unique<TempAppFolders>();
        m_warnings = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_pages));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        m_app->window()->resize(1280, 900);
        // Takes the place of a PDF viewer: it notes the path and reports success, so no program is
        // opened during the run.
        DiagramPdfExporter::setViewerForTests([this](const QString &path) {
            m_opened << path;
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The hook captures this object, so it is removed before the object goes away.
        DiagramPdfExporter::setViewerForTests({});
        m_app.reset();
    }
    void init() { dismissSnackBars(); }
    // init() clears the messages on screen but not this collector, so a warning from the start of
    // the application counts against the first test.
    void cleanup() { QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n'))); }

    // A drag step hands back the flows it did not change; after any series of edits the kept
    // lines equal a full rebuild from freshly routed paths.
    void keptFlowLinesEqualAFullRebuild()
    {
        PapDocument doc;
        const std::tuple<const char *, PapNodeKind, QPointF> at[] = {
            {"p_1", PapNodeKind::start, {200, 40}}, {"p_2", PapNodeKind::process, {200, 160}},
            {"p_3", PapNodeKind::decision, {200, 300}}, {"p_4", PapNodeKind::process, {500, 300}},
            {"p_5", PapNodeKind::end, {200, 460}}, {"p_6", PapNodeKind::process, {500, 160}},
            {"p_7", PapNodeKind::process, {500, 20}}};
        // The id doubles as the name of the symbol, which keeps the table above short.
        for (const auto &[id, kind, position] : at)
            doc.nodes << PapNode(QString::fromLatin1(id), kind, QString::fromLatin1(id), position);
        // Besides the forward flows one back up the column from the end to the start, drawn
        // between two sides, so it bends round the symbols in its way; and two that meet at the
        // top of p_4 (one comes in from p_6 above, one leaves to p_7 above it), so one of them
        // starts aside.
        const std::pair<const char *, const char *> ends[] = {{"p_1", "p_2"}, {"p_2", "p_3"}, {"p_3", "p_5"}, {"p_3", "p_4"},
                                                              {"p_5", "p_1"}, {"p_6", "p_4"}, {"p_4", "p_7"}};
        for (int i = 0; i < int(std::size(ends)); ++i) {
            // Only f_4, the flow back to the start, gets fixed sides; the others leave the choice
            // to the routing. Only f_2 carries a label, so a labelled line is among those
            // compared.
            const bool sides = i == 4;
            doc.flows << PapFlow(QStringLiteral("f_%1").arg(i), QString::fromLatin1(ends[i].first),
                                 QString::fromLatin1(ends[i].second), i == 2 ? QStringLiteral("ja") : QString(), 0.5, -1,
                                 sides ? std::optional(DiagramNesw::n) : std::nullopt,
                                 sides ? std::optional(DiagramNesw::s) : std::nullopt);
        }
        // The document enters as JSON text, the way a saved file does, so the model sets up its
        // own state before the first comparison.
        PapDiagramScreenModel screen;
        QVERIFY(screen.openJson(QString::fromStdString(doc.toJson().dump())));
        // A reference, not a copy: after each edit it shows the current document and selection.
        const PapDiagramEditor &editor = screen.editor();
        // The two caches last through all steps, because an entry left over from an earlier edit
        // is just what the comparison should catch. Lines and arrows each have their own, as the
        // same path gives different shapes for them.
        DiagramPathLineCache lines, arrows;
        PapFlowPaintOptions options;
        QList<LineDrawing> before;
        // The edits run in order, each on the result of those before it, so they cannot be
        // rearranged: the undo, for one, takes back what the step ahead of it did. The first does
        // nothing and checks the caches when they are filled for the first time. Moves are
        // offsets: p_6 goes from x 500 to 700 and back.
        const std::function<void()> edits[] = {
            [&] {},
            [&] { screen.beginDrag(); screen.moveNode(QStringLiteral("p_5"), {4, 2}); },
            // The flow that came in where the other leaves moves away: the other leaves from
            // the middle again; and back.
            [&] { screen.moveNode(QStringLiteral("p_6"), {200, 0}); },
            [&] { screen.moveNode(QStringLiteral("p_6"), {-200, 0}); },
            [&] { screen.moveNode(QStringLiteral("p_4"), {-1, 30}); },
            [&] { screen.moveNode(QStringLiteral("p_2"), {30, 20}); },
            [&] { screen.selectFlow(QStringLiteral("f_1")); options.selectedId = editor.selectedFlowId(); },
            [&] { screen.reverseSelected(); },
            [&] { screen.startPortDrag(QStringLiteral("p_4"), QStringLiteral("s")); screen.updateDrag({560, 480});
                  // The rubber line is no part of the document, so it is copied from the editor
                  // into the options by hand, and the next step takes it out again.
                  options.rubberFrom = editor.rubberFrom(); options.rubberTo = editor.dragPoint(); },
            [&] { screen.endPortDrag({240, 480}); options.rubberFrom.reset(); options.rubberTo.reset(); },
            // The symbols between the ends of the bent flow leave; then one moves in between.
            [&] { screen.selectNode(QStringLiteral("p_2")); screen.deleteSelected();
                  // By these offsets p_4 has gone from (500, 300) to (499, 330) and now comes to
                  // (199, 270). That is in the column between p_1 and p_5, where the bent flow has
                  // to go round it.
                  screen.selectNode(QStringLiteral("p_3")); screen.deleteSelected();
                  screen.moveNode(QStringLiteral("p_4"), {-300, -60}); },
            [&] { screen.undo(); },
            [&] { screen.redo(); },
            [&] { options.dark = true; },
        };
        for (qsizetype step = 0; step < qsizetype(std::size(edits)); ++step) {
            edits[step]();
            // Routed from the document alone, without anything the model kept, so it is the
            // measure for the model's paths and for the cached lines.
            const QList<QList<QPointF>> fresh = papFlowPaths(editor.document());
            QVERIFY2(screen.flowPaths() == fresh, qPrintable(QStringLiteral("edit %1").arg(step)));
            options.arrowsOnly = false;
            // Built through the cache from the model's paths; the next comparison builds the same
            // lines without a cache from the fresh paths.
            const QList<LineDrawing> kept = papFlowLines(editor.document(), options, screen.flowPaths(), lines);
            QVERIFY(!kept.isEmpty());
            QVERIFY2(kept == papFlowLines(editor.document(), options, fresh), qPrintable(QStringLiteral("edit %1").arg(step)));
            // Set for the second pass and reset at the top of each step, since the options carry
            // over from step to step.
            options.arrowsOnly = true;
            QVERIFY2(papFlowLines(editor.document(), options, screen.flowPaths(), arrows)
                         == papFlowLines(editor.document(), options, fresh),
                     qPrintable(QStringLiteral("arrows, edit %1").arg(step)));
            // Moving the end symbol leaves the first flow as it was.
            if (step == 1)
                QVERIFY(kept.first().shapes.constData() == before.first().shapes.constData());
            // Keeping the old list also keeps its storage alive, so a new line cannot land at an
            // old address by chance.
            before = kept;
        }
    }

    // A label chip far along a long flow leaves the scene though its flow crosses the view,
    // and comes back when the view reaches it, or when its flow is selected.
    void aFarLabelChipLeavesTheScene()
    {
        // The symbols lie 5960 apart, so the middle of the flow is near y 3000. A view from 0 to
        // 900 crosses the line but not the chip; one from 2600 to 3500 contains it.
        PapDocument doc;
        doc.nodes << PapNode(QStringLiteral("p_1"), PapNodeKind::process, QStringLiteral("oben"), {200, 40})
                  << PapNode(QStringLiteral("p_2"), PapNodeKind::process, QStringLiteral("unten"), {200, 6000});
        doc.flows << PapFlow(QStringLiteral("f_1"), QStringLiteral("p_1"), QStringLiteral("p_2"), QStringLiteral("ja"), 0.5, -1,
                             std::nullopt, std::nullopt);
        PapDiagramScreenModel screen;
        QVERIFY(screen.openJson(QString::fromStdString(doc.toJson().dump())));
        // Asks for exactly one row as well, so a model without rows counts as not shown.
        const auto shown = [&] {
            const QList<QVariantMap> &rows = screen.labelModel()->rows();
            return rows.size() == 1 && rows.first().value(QStringLiteral("shown")).toBool();
        };
        // No view has been set yet, and until then the chip is shown.
        QVERIFY(shown());
        screen.setView(QRectF(0, 0, 1280, 900));
        QVERIFY(!shown());
        screen.setView(QRectF(0, 2600, 1280, 900));
        QVERIFY(shown());
        screen.setView(QRectF(0, 0, 1280, 900));
        QVERIFY(!shown());
        // The view is still the upper one, so the selection alone brings the chip back.
        screen.selectFlow(QStringLiteral("f_1"));
        QVERIFY(shown());
    }

    void aFlowchartIsBuiltSavedAndOpenedAgain()
    {
        const char *pap = "papDiagramModel";
        open(QStringLiteral("PapDiagramScreen"));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model(pap)->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Programmablaufplan"));
        // There is nothing to export or to arrange on an empty board; with five symbols the export
        // button is enabled below.
        QVERIFY(!item(QStringLiteral("pdfButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("arrangeButton"))->isEnabled());
        // Each click adds one symbol at the end of the list, so the indices used below are 0
        // start, 1 input, 2 decision, 3 process and 4 end.
        for (const char *kind : {"start", "io", "decision", "process", "end"})
            click(QStringLiteral("palette_") + QLatin1String(kind));
        // These read the model at every call: a property list is a copy and would not follow later
        // edits.
        const auto nodes = [&] { return model(pap)->property("nodes").toList(); };
        const auto flows = [&] { return model(pap)->property("flows").toList(); };
        const auto id = [&](int i) { return nodes()[i].toMap().value("id").toString(); };
        QTRY_COMPARE(nodes().size(), 5);
        QCOMPARE(nodes()[1].toMap().value("name").toString(), QStringLiteral("Eingabe 1"));
        QCOMPARE(nodes()[2].toMap().value("name").toString(), QStringLiteral("Bedingung?"));
        QVERIFY(item(QStringLiteral("pdfButton"))->isEnabled());
        click(QStringLiteral("arrangeButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Anordnung aktualisiert"));
        dismissSnackBars();

        // A real drag from the selected start symbol's south port onto the input's north port.
        QVERIFY(QMetaObject::invokeMethod(model(pap), "selectNode", Q_ARG(QString, id(0))));
        // The port is an item of its own that the test waits for after selecting the symbol; its
        // name joins the symbol's id and the side.
        const QString south = QStringLiteral("port_%1_s").arg(id(0));
        QTRY_VERIFY(showing(south));
        QVERIFY(m_app->renderFrame());
        const QVariantMap io = nodes()[1].toMap();
        QQuickItem *symbol = item(QStringLiteral("symbol_") + id(1));
        // Half the width across and 3 pixels below the upper edge: close enough to the north port
        // for the flow to end there, as the side "n" confirms.
        const QPointF ioNorth = symbol->mapToScene(QPointF(io.value("w").toDouble() / 2, 3));
        m_app->glide(centreOf(south), ioNorth, 8);
        QTRY_COMPARE(flows().size(), 1);
        QCOMPARE(flows()[0].toMap().value("toId").toString(), id(1));
        QCOMPARE(flows()[0].toMap().value("toSide").toString(), QStringLiteral("n"));
        // Drawing a flow ends the selection of the symbol it started from.
        QVERIFY(model(pap)->property("selectedNodeId").toString().isEmpty());
        // The pointer path has been covered once, so the other three flows are drawn by calling
        // the model. The end point is in board coordinates, in the middle of the target's upper
        // edge and 2 below it. The calls act at once, so the count after them needs no waiting.
        for (auto [a, b] : {std::pair(1, 2), std::pair(2, 3), std::pair(3, 4)}) {
            QMetaObject::invokeMethod(model(pap), "startPortDrag", Q_ARG(QString, id(a)), Q_ARG(QString, QStringLiteral("s")));
            const QVariantMap target = nodes()[b].toMap();
            QMetaObject::invokeMethod(model(pap), "endPortDrag",
                                      Q_ARG(QPointF, QPointF(target.value("x").toDouble() + target.value("w").toDouble() / 2,
                                                             target.value("y").toDouble() + 2)));
        }
        QCOMPARE(flows().size(), 4);
        // Flow 2 is the one from the decision to the process; it was given its "ja" without anyone
        // typing it.
        QCOMPARE(flows()[2].toMap().value("label").toString(), QStringLiteral("ja"));

        // A tap on the decision's line selects it; the flow dialog relabels it.
        const QString yesFlow = flows()[2].toMap().value("id").toString();
        QTRY_VERIFY(showing(QStringLiteral("flowLabel_") + yesFlow));
        QTest::qWait(250);
        QVERIFY(m_app->clickCentre(item(QStringLiteral("flowLabel_") + yesFlow)));
        QTRY_COMPARE(model(pap)->property("selectedFlowId").toString(), yesFlow);
        QVERIFY(showing(QStringLiteral("reverseButton")));
        QVERIFY(showing(QStringLiteral("flowEnd_start")));
        // The same button deletes symbols and flows; its text follows the selection.
        QCOMPARE(item(QStringLiteral("deleteButton"))->property("text").toString(), QStringLiteral("Verbindung löschen"));
        click(QStringLiteral("flowLabelButton"));
        setText(QStringLiteral("papFlowLabel"), QStringLiteral("nein"));
        click(QStringLiteral("papFlowOk"));
        QTRY_VERIFY(!showing(QStringLiteral("papFlowLabel")));
        QCOMPARE(flows()[2].toMap().value("label").toString(), QStringLiteral("nein"));

        // The symbol dialog renames; blanks keep the name.
        QVERIFY(QMetaObject::invokeMethod(model(pap), "selectNode", Q_ARG(QString, id(3))));
        click(QStringLiteral("nodeTextButton"));
        setText(QStringLiteral("papNodeName"), QStringLiteral("Kaffee kochen"));
        click(QStringLiteral("papNodeOk"));
        QTRY_COMPARE(nodes()[3].toMap().value("name").toString(), QStringLiteral("Kaffee kochen"));
        screenshot(QStringLiteral("pap-editor"));
        ThemeProvider::instance()->setDarkMode(true);
        screenshot(QStringLiteral("pap-editor-dark"));
        // The theme is shared by the whole application, so it is set back for the tests that
        // follow.
        ThemeProvider::instance()->setDarkMode(false);

        // Deleting a symbol takes its flows along; undo brings them back.
        click(QStringLiteral("deleteButton"));
        // The process symbol is still selected from the renaming. With it go the flows 2 to 3 and
        // 3 to 4, which leaves two of four.
        QTRY_COMPARE(nodes().size(), 4);
        QCOMPARE(flows().size(), 2);
        QVERIFY(QMetaObject::invokeMethod(model(pap), "undo"));
        QCOMPARE(flows().size(), 4);

        saveAs(pap, QStringLiteral("Kaffee"));
        exportPdf(QStringLiteral("programmablaufplan"));
        closeAll();

        open(QStringLiteral("PapDiagramScreen"));
        click(QStringLiteral("diagramOpenName_0"));
        // "Kaffee" is the first flowchart saved in this run, so it is expected at the top of the
        // list.
        QTRY_VERIFY(model(pap)->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Kaffee"));
        QCOMPARE(nodes().size(), 5);
        QCOMPARE(flows()[2].toMap().value("label").toString(), QStringLiteral("nein"));
        // A later save asks nothing.
        click(QStringLiteral("saveButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Kaffee"));
        QVERIFY(!showing(QStringLiteral("diagramNameField")));
        closeAll();
    }

    void aRejectedFileIsReportedAndTheDialogShownAgain()
    {
        // Written straight to the store, because the editor would not produce such a document: its
        // nodes are an object where a list belongs. The JSON itself is valid, so it is the shape
        // that gets it rejected.
        QCoro::waitFor(DiagramStore::save(nlohmann::ordered_json::parse(R"({"nodes":{}})"), std::nullopt, DiagramKind::pap,
                                          QStringLiteral("Kaputt")));
        open(QStringLiteral("PapDiagramScreen"));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenList")));
        QQuickItem *broken = nullptr;
        // Searched by name among the first five rows, since "Kaffee" from the test before may be
        // listed too and the order is not relied on.
        for (int i = 0; i < 5 && !broken; ++i) {
            QQuickItem *name = item(QStringLiteral("diagramOpenName_%1").arg(i));
            if (name && name->property("text").toString() == u"Kaputt")
                broken = name;
        }
        QVERIFY(broken);
        QTest::qWait(250);
        QVERIFY(m_app->clickCentre(broken));
        // Only the beginning is compared, so the message may go on with the reason.
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Das Diagramm konnte nicht geladen werden")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenCancel")));
        // The rejected file has not left a half-loaded document behind the dialog.
        QVERIFY(!model("papDiagramModel")->property("ready").toBool());
        click(QStringLiteral("diagramOpenCancel"));
        // Cancelling without a document closes the screen as well, so closeAll() is not needed
        // here.
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    void aStructogramIsBuiltFromNestedBlocks()
    {
        const char *sg = "struktogrammModel";
        open(QStringLiteral("StruktogrammScreen"));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model(sg)->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Struktogramm"));
        // Lists the ids depth first, each block before its yes side, its no side and its loop
        // body. A key that a block lacks gives an empty list, which ends the walk there. The
        // position in the result therefore tells which body a block landed in.
        const auto ids = [&] {
            QStringList out;
            std::function<void(const QVariantList &)> walk = [&](const QVariantList &blocks) {
                for (const QVariant &b : blocks) {
                    const QVariantMap m = b.toMap();
                    out << m.value("id").toString();
                    for (const char *list : {"thenBody", "elseBody", "loopBody"})
                        walk(m.value(list).toList());
                }
            };
            walk(model(sg)->property("tree").toList());
            return out;
        };
        QCOMPARE(ids(), QStringList{"s_1"});
        QVERIFY(!showing(QStringLiteral("deleteButton")));
        // Every way of adding a block counts it for the rating prompt.
        const auto counted = [] {
            // A counter that was never written reads as 0.
            return Preferences::instance().getInt(QString::fromLatin1(StoreRatingPrompt::kCountKey)).value_or(0);
        };
        // Later checks compare the difference, so counts from other tests do not matter.
        const qint64 countedBefore = counted();

        click(QStringLiteral("palette_ifElse"));
        // A branch brings a first block for each side along, s_2_t for yes and s_2_e for no, but
        // counts as one added block.
        QTRY_COMPARE(ids(), (QStringList{"s_1", "s_2", "s_2_t", "s_2_e"}));
        QTRY_COMPARE(counted(), countedBefore + 1);
        // A tap on the yes side's strip asks for the kind.
        click(QStringLiteral("addStrip_s_2|then"));
        click(QStringLiteral("addKind_whileLoop"));
        // The loop s_3 stands after s_2_t and before s_2_e, which places it at the end of the yes
        // side.
        QTRY_COMPARE(ids(), (QStringList{"s_1", "s_2", "s_2_t", "s_3", "s_3_b", "s_2_e"}));
        QTRY_COMPARE(counted(), countedBefore + 2);
        // A palette button dropped on the loop's strip goes into the loop, not the root.
        dragPalette(QStringLiteral("palette_statement"), QStringLiteral("addStrip_s_3|body"));
        QTRY_COMPARE(ids(), (QStringList{"s_1", "s_2", "s_2_t", "s_3", "s_3_b", "s_4", "s_2_e"}));
        QTRY_COMPARE(counted(), countedBefore + 3);
        // Dropped on the frame outside every strip: the root.
        dragPalette(QStringLiteral("palette_doWhile"), QStringLiteral("block_s_1"));
        // The first seven ids are those compared above; what follows is the new loop with its
        // body, behind the whole branch and so in the root.
        QTRY_COMPARE(ids().mid(7), (QStringList{"s_5", "s_5_b"}));
        // Dropped on the grid below the frame: the end of the root too.
        dragPaletteTo(QStringLiteral("palette_statement"), [this] {
            QQuickItem *frame = item(QStringLiteral("struktogrammFrame"));
            return frame->mapToScene(QPointF(frame->width() / 2, frame->height() + 60)).toPoint();
        });
        QTRY_COMPARE(ids().mid(9), QStringList{"s_6"});
        // Five blocks were added: the branch, the loop, a statement, the second loop and another
        // statement.
        QTRY_COMPARE(counted(), countedBefore + 5);
        QVERIFY(QMetaObject::invokeMethod(model(sg), "undo"));
        // Ten ids less s_6, which was the last block added.
        QTRY_COMPARE(ids().size(), 9);

        // A double tap opens the text of a block.
        QTRY_VERIFY(showing(QStringLiteral("tap_s_2")));
        QVERIFY(m_app->renderFrame());
        QTest::mouseDClick(m_app->window(), Qt::LeftButton, {}, centreOf(QStringLiteral("tap_s_2")).toPoint());
        setText(QStringLiteral("struktoTextField"), QStringLiteral("Durst?"));
        click(QStringLiteral("struktoTextOk"));
        QTRY_COMPARE(model(sg)->property("tree").toList()[1].toMap().value("text").toString(), QStringLiteral("Durst?"));
        // The double tap also selects the block, and the delete button further down acts on that
        // selection.
        QCOMPARE(model(sg)->property("selectedId").toString(), QStringLiteral("s_2"));
        screenshot(QStringLiteral("struktogramm-editor"));
        ThemeProvider::instance()->setDarkMode(true);
        screenshot(QStringLiteral("struktogramm-editor-dark"));
        ThemeProvider::instance()->setDarkMode(false);

        // Delete keeps the single root block, removes a nested one.
        click(QStringLiteral("deleteButton"));
        // The branch takes its contents along: s_2, s_2_t, s_3, s_3_b, s_4 and s_2_e go, which
        // leaves three of nine.
        QTRY_COMPARE(ids(), (QStringList{"s_1", "s_5", "s_5_b"}));
        saveAs(sg, QStringLiteral("Durst"));
        exportPdf(QStringLiteral("struktogramm"));
        closeAll();

        open(QStringLiteral("StruktogrammScreen"));
        click(QStringLiteral("diagramOpenName_0"));
        QTRY_VERIFY(model(sg)->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Durst"));
        QTRY_COMPARE(ids(), (QStringList{"s_1", "s_5", "s_5_b"}));
        QVERIFY(QMetaObject::invokeMethod(model(sg), "select", Q_ARG(QString, QStringLiteral("s_5"))));
        QVERIFY(QMetaObject::invokeMethod(model(sg), "deleteSelected"));
        QVERIFY(QMetaObject::invokeMethod(model(sg), "select", Q_ARG(QString, QStringLiteral("s_1"))));
        QVERIFY(QMetaObject::invokeMethod(model(sg), "deleteSelected"));
        // With s_5 gone, s_1 is the last block; deleting it is refused with a message, and it
        // stays.
        QTRY_COMPARE(snackText(), QStringLiteral("Mindestens ein Block muss bleiben."));
        QTRY_COMPARE(ids(), QStringList{"s_1"});
        closeAll();
    }

    // A palette symbol held over the board marks where it would land: the add strip under the
    // pointer (nested ones included, and under a loop's bar), or else the frame; let go, it
    // lands there.
    void aPaletteDragMarksWhereItLands()
    {
        const char *sg = "struktogrammModel";
        open(QStringLiteral("StruktogrammScreen"));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model(sg)->property("ready").toBool());
        click(QStringLiteral("palette_ifElse"));
        click(QStringLiteral("addStrip_s_2|then"));
        click(QStringLiteral("addKind_whileLoop"));
        // s_1, s_2 (yes: s_2_t, s_3 (body: s_3_b); no: s_2_e)
        const QStringList strips{"root", "s_2|then", "s_2|else", "s_3|body"};
        // Counts the blocks of one list, named like its add strip: "root", or a block id with its
        // side. For "s_3|body" the search goes from the root through s_2 and its yes side to s_3.
        // It gives -1 when there is no such list.
        const auto length = [&](const QString &key) {
            std::function<int(const QVariantList &, const QString &)> find = [&](const QVariantList &blocks,
                                                                                 const QString &in) -> int {
                if (in == key)
                    return int(blocks.size());
                for (const QVariant &b : blocks) {
                    const QVariantMap m = b.toMap();
                    const QString id = m.value("id").toString();
                    for (const auto &[list, suffix] : {std::pair{"thenBody", "|then"}, {"elseBody", "|else"}, {"loopBody", "|body"}})
                        if (const int n = find(m.value(list).toList(), id + QLatin1String(suffix)); n >= 0)
                            return n;
                }
                return -1;
            };
            return find(model(sg)->property("tree").toList(), QStringLiteral("root"));
        };
        // Collects every mark that is visible, so a strip and the frame marked together, or two
        // strips, would fail the comparison as well. A strip counts as marked when its border has
        // a width.
        const auto marked = [&] {
            QStringList out;
            for (const QString &key : strips) {
                QQuickItem *strip = item(QStringLiteral("addStrip_") + key);
                if (strip && strip->property("border").value<QObject *>()->property("width").toReal() > 0)
                    out << key;
            }
            if (showing(QStringLiteral("struktogrammDropMark")))
                out << QStringLiteral("frame");
            return out;
        };
        // A point of an item, from its top left; `below` from its bottom left.
        const auto at = [&](const QString &name, QPointF where, bool below = false) {
            // Returns a function that is called later, after this lambda has ended, so the name
            // and the offset are captured by value.
            return std::function<QPoint()>([this, name, where, below] {
                QQuickItem *i = item(name);
                return i->mapToScene(where + QPointF(0, below ? i->height() : 0)).toPoint();
            });
        };
        // One drop: the words that name its screenshot, the point, the mark expected while
        // holding, and the list that must grow by one.
        struct Case {
            const char *what;
            std::function<QPoint()> point;
            QString mark;
            QString into;
        };
        const auto centre = [&](const QString &name) {
            return std::function<QPoint()>([this, name] { return centreOf(name).toPoint(); });
        };
        // The points are functions because each drop adds a block and shifts the layout for the
        // cases after it. A drop marked on the frame goes into the root.
        const std::vector<Case> cases{
            {"a nested strip", centre("addStrip_s_3|body"), "s_3|body", "s_3|body"},
            // The loop's bar lies over the left of its body.
            {"the loop's bar", at("addStrip_s_3|body", {1, 18}), "s_3|body", "s_3|body"},
            {"the no side's strip", centre("addStrip_s_2|else"), "s_2|else", "s_2|else"},
            {"the root's strip", centre("addStrip_root"), "root", "root"},
            {"a block", centre("tap_s_2_t"), "frame", "root"},
            {"the grid below the frame", at("struktogrammFrame", {20, 60}, true), "frame", "root"},
            {"the grid left of the frame", at("struktogrammFrame", {-60, 30}), "frame", "root"},
        };
        for (const Case &c : cases) {
            // Read anew for each case: several drops go into the same list, so its length keeps
            // growing.
            const int before = length(c.into);
            QPoint to;
            holdPaletteAt(QStringLiteral("palette_statement"), c.point, &to);
            // A failed check in the helper returns only from the helper, so the test has to ask
            // before it goes on with a drag that never started.
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE_WITH_TIMEOUT(marked(), QStringList{c.mark}, 1000);
            screenshot(QStringLiteral("struktogramm-drop-") + QString::fromLatin1(c.what).replace(u' ', u'-'));
            QTest::mouseRelease(m_app->window(), Qt::LeftButton, Qt::NoModifier, to, 10);
            QTRY_COMPARE(length(c.into), before + 1);
            // Letting go must clear the mark, or the next case would see two.
            QTRY_VERIFY(marked().isEmpty());
        }
        closeAll();
    }

    // The editors whose PDF lists their symbols and flows: a list longer than a page goes on over
    // further pages, so every element of a large diagram is printed once.
    void aLongDiagramListsEveryElementInItsPdf_data()
    {
        // The three editors differ in the JSON names of their connections and of the text on them,
        // so these are columns: a state diagram has "transitions" with a "trigger", the other two
        // have "flows" with a "label".
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("stem");
        QTest::newRow("state") << "StateDiagramScreen" << "stateDiagramModel" << "simple" << "transitions" << "trigger"
                               << "zustandsdiagramm";
        QTest::newRow("activity") << "ActivityDiagramScreen" << "activityDiagramModel" << "action" << "flows"
                                  << "label" << "aktivitaetsdiagramm";
        QTest::newRow("flowchart") << "PapDiagramScreen" << "papDiagramModel" << "process" << "flows" << "label"
                                   << "programmablaufplan";
    }
    void aLongDiagramListsEveryElementInItsPdf()
    {
        QFETCH(QString, screen);
        QFETCH(QString, modelName);
        QFETCH(QString, kind);
        QFETCH(QString, links);
        QFETCH(QString, label);
        QFETCH(QString, stem);
        // Built as JSON, so one test body can fill three different document types.
        nlohmann::json doc{{"title", "Lang"}, {"nodes", nlohmann::json::array()}, {links.toStdString(), nlohmann::json::array()}};
        constexpr int count = 60;
        for (int i = 1; i <= count; ++i) {
            // Ten symbols to a row: element 1 is placed at (200, 0), element 10 at (0, 120) and
            // element 60 at (0, 720).
            doc["nodes"].push_back({{"id", "n" + std::to_string(i)}, {"kind", kind.toStdString()},
                                    {"name", "Element " + std::to_string(i)},
                                    {"position", {{"dx", 200 * (i % 10)}, {"dy", 120 * (i / 10)}}}});
            // Link i joins element i - 1 to element i, so 60 elements have 59 links, numbered 2 to
            // 60.
            if (i > 1)
                doc[links.toStdString()].push_back({{"id", "l" + std::to_string(i)}, {"fromId", "n" + std::to_string(i - 1)},
                                                    {"toId", "n" + std::to_string(i)},
                                                    {label.toStdString(), "weiter" + std::to_string(i)}});
        }
        closeAll(); // a row that failed may have left its editor open
        open(screen);
        click(QStringLiteral("diagramOpenNew"));
        // Null when the page has no such model, which is why the next line checks the pointer
        // along with its state.
        QObject *editor = model(modelName.toLatin1().constData());
        QTRY_VERIFY(editor && editor->property("ready").toBool());
        bool opened = false;
        // Called by name, since the three models are of different types; the returned flag tells
        // whether the document was accepted.
        QVERIFY(QMetaObject::invokeMethod(editor, "openJson", Q_RETURN_ARG(bool, opened),
                                          Q_ARG(QString, QString::fromStdString(doc.dump())), Q_ARG(QString, QString())));
        QVERIFY(opened);
        exportPdf(stem);
        QPdfDocument pdf;
        // value(0) gives an empty path when the export delivered none, so loading fails here
        // instead of reading past the end of the list.
        QCOMPARE(pdf.load(m_opened.value(0)), QPdfDocument::Error::None);
        QVERIFY2(pdf.pageCount() >= 2, qPrintable(QString::number(pdf.pageCount())));
        QString text;
        // simplified() turns line breaks and runs of blanks into single blanks, so an entry that
        // wraps in the PDF still matches. The added blank keeps the pages apart.
        for (int page = 0; page < pdf.pageCount(); ++page)
            text += pdf.getAllText(page).text().simplified() + u' ';
        for (int i = 1; i <= count; ++i) {
            // "Element 1" is also the start of "Element 10" and "Element 1 —weiter2→".
            const QString element = QStringLiteral("Element %1 (").arg(i), link = QStringLiteral("weiter%1→").arg(i);
            // The flowchart row skips the count of the elements; for it the links alone are
            // counted. Exactly one match means that an entry was neither lost nor repeated at a
            // page break.
            QVERIFY2(stem == QLatin1String("programmablaufplan") || text.count(element) == 1, qPrintable(element));
            QVERIFY2(i == 1 || text.count(link) == 1, qPrintable(link));
        }
        // Checks one complete entry, the last: "Element 59 —weiter60→ Element 60".
        QVERIFY(text.contains(QStringLiteral("Element %1 —weiter%2→ Element %2").arg(count - 1).arg(count)));
        closeAll();
    }
};

// The test class is defined in this source file, so its moc output is included right after it.
VELTARO_TEST_MAIN(TestFlowEditorsScreens)
#include "tst_flow_editors_screens.moc"
