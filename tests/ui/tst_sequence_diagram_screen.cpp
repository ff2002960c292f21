/*
 * Drives the sequence diagram page through the running app, mixing real mouse events in the window
 * with direct calls on the page's model. A test pushes the page, starts or loads a diagram, acts
 * on it, and then compares three views of the result: the model's property lists, the QML items
 * found by object name, and the shapes held by the line and label layers. Board coordinates go
 * through scenePoint before they reach the mouse. App, window, diagram store and theme are shared
 * by the tests, so cleanup closes the pages after each one, and what one test saves is still
 * stored for the next.
 */
#include "support/test_main.h"
#include "diagram_editor_screen_fixture.h"
#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/screens/sequence_diagram_screen.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/diagramme/services/diagram_store.h"
#include "providers/theme_provider.h"
#include "widgets/line_layer_item.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

// The sequence editor in the real root frame: a diagram drawn with the mouse (a message from
// port to port, selected by one press and dragged down), the dialogs, saving, reopening and the
// PDF; a practice task from the exercises hub to the solution board and a solved check; the
// exam and read-only pages.
class TestSequenceDiagramScreen : public DiagramEditorScreenFixture {
    Q_OBJECT

    QObject *editor() const { return model(QStringLiteral("sequenceDiagramModel")); }
    // The three list getters read the model's property anew on each call and hand back copies. A
    // map taken from one of them is a snapshot: after an edit it must be fetched again, as the
    // long drawing test does with its message after the dialog.
    QVariantList lifelines() const { return editor()->property("lifelines").toList(); }
    QVariantList messages() const { return editor()->property("messages").toList(); }
    QVariantList fragments() const { return editor()->property("fragments").toList(); }
    QString pageTitle() const { return m_app->currentPage()->property("title").toString(); }

    // A new diagram with the two objects o_1 and o_2 from the palette.
    void openNewWithTwoObjects()
    {
        // A failing QVERIFY returns from this helper only, not from the test that called it.
        // Callers therefore ask QTest::currentTestFailed() right afterwards and stop, or they
        // would go on with a page that is not there.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(click(QStringLiteral("diagramOpenNew")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(click(QStringLiteral("paletteObject")));
        QVERIFY(click(QStringLiteral("paletteObject")));
        // The two clicks give the ids o_1 and o_2 in that order, and the tests rely on these ids
        // and on lifelines()[0] and [1] matching them.
        QTRY_COMPARE(lifelines().size(), 2);
    }

    // A new diagram opened with `doc` in it, as a file is.
    void openNewWith(const SeqDocument &doc)
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(click(QStringLiteral("diagramOpenNew")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        // invokeMethod returning true says only that the method was found and called, not that the
        // document was accepted. The message count below tells that. For a document without
        // messages it compares 0 with 0 and passes at once, so such a test has to wait for
        // something of its own.
        QVERIFY(QMetaObject::invokeMethod(editor(), "openJson", Q_ARG(QString, QString::fromStdString(doc.toJson().dump())),
                                          Q_ARG(QString, QString())));
        QTRY_COMPARE(messages().size(), doc.messages.size());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(start()); }
    void cleanupTestCase() { stop(); }
    // Clears messages left by the test before, so that snackText() can only match one that the
    // current test caused.
    void init() { dismissSnackBars(); }
    void cleanup()
    {
        // Pages close before the warnings are read, so a warning raised while a page is torn down
        // fails the test as well. Qt Test runs this after a failed test too, and after each data
        // row, so the next one does not start on a leftover page.
        closeAll();
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
    }

    // One session from the empty board to the reopened file. The steps build on each other: ids
    // come from one running number across kinds (a_1, o_2, then the message m_3), and later
    // coordinates depend on where earlier drags left things. A step put in between can shift both.
    void drawsSavesReopensAndExports()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(click(QStringLiteral("diagramOpenNew")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Sequenzdiagramm"));
        // With nothing drawn there is nothing to export or arrange. The PDF button is checked
        // again once two lifelines stand on the board, and must then be enabled.
        QVERIFY(!item(QStringLiteral("pdfButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("arrangeButton"))->isEnabled());
        // Fragments need a lifeline first.
        QVERIFY(click(QStringLiteral("palette_loop")));
        // The refusal has to be seen in two places: the hint appears, and the fragment list stays
        // empty.
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Über Lifeline fahren")));
        QVERIFY(fragments().isEmpty());

        QVERIFY(click(QStringLiteral("paletteActor")));
        QVERIFY(click(QStringLiteral("paletteObject")));
        QTRY_COMPARE(lifelines().size(), 2);
        QCOMPARE(lifelines()[0].toMap().value("name").toString(), QStringLiteral("Akteur1"));
        // The first lifeline stands at 80 and the next 140 further right, at 220. The mouse
        // positions below are built on these two columns.
        QCOMPARE(lifelines()[1].toMap().value("x").toDouble(), 220.0);
        QVERIFY(item(QStringLiteral("pdfButton"))->isEnabled());

        // A real drag from the actor's second port to the object's port at 216.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("a_1"))));
        // Ports show for the selected lifeline, so the actor is selected first. The rendered frame
        // then lets the dot take its place before its position is read for the mouse.
        QTRY_VERIFY(showing(QStringLiteral("port_a_1_1")));
        QVERIFY(m_app->renderFrame());
        QQuickItem *port = item(QStringLiteral("port_a_1_1"));
        const QPointF from = port->mapToScene(QPointF(port->width() / 2, port->height() / 2));
        // The drop is 4 off the port at (220, 216) on both axes. The message still ends on o_2
        // with y exactly 216, so this covers the snapping to a port as well as the drag.
        m_app->glide(from, scenePoint(QPointF(224, 212)), 8);
        QTRY_COMPARE(messages().size(), 1);
        QVariantMap m = messages()[0].toMap();
        QCOMPARE(m.value("toId").toString(), QStringLiteral("o_2"));
        QCOMPARE(m.value("y").toDouble(), 216.0);
        // A message just drawn is not selected. The press that follows therefore really tests
        // selecting, and does not open the dialog as a press on a selected arrow would.
        QVERIFY(editor()->property("selectedMessageId").toString().isEmpty());

        // One press near the arrow selects it; a drag of the selected arrow moves it down.
        QVERIFY(m_app->renderFrame());
        // The press lands 10 below the arrow at 216 and midway between the bars at 80 and 220, so
        // it hits neither a bar nor the line itself, only the reach around the line.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, scenePoint(QPointF(150, 226)).toPoint());
        QTRY_COMPARE(editor()->property("selectedMessageId").toString(), QStringLiteral("m_3"));
        QTRY_VERIFY(showing(QStringLiteral("messageEnd_to")));
        QCOMPARE(item(QStringLiteral("deleteButton"))->property("text").toString(), QStringLiteral("Verbindung löschen"));
        QVERIFY(m_app->renderFrame());
        // The arrow moves by the distance of the drag and does not jump to the pointer: grabbed at
        // 218, 2 below the line, and let go at 278, it goes 60 down from 216 to 276.
        m_app->glide(scenePoint(QPointF(150, 218)), scenePoint(QPointF(150, 278)), 6);
        QTRY_COMPARE(messages()[0].toMap().value("y").toDouble(), 276.0);

        // A tap on the selected arrow opens its dialog: label and kind in one step.
        QVERIFY(m_app->renderFrame());
        // The same kind of click as before, 4 below the arrow's new height of 276, now means
        // something else because the arrow is already selected.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, scenePoint(QPointF(150, 280)).toPoint());
        QTRY_VERIFY(showing(QStringLiteral("messageLabel")));
        QVERIFY(setText(QStringLiteral("messageLabel"), QStringLiteral("bestellen(id)")));
        screenshot(QStringLiteral("sequence-message-dialog"));
        // Sets the second entry of the kind box directly instead of opening its list. Label and
        // kind reach the message together when the dialog is confirmed, which is why both are read
        // from a fresh copy afterwards.
        item(QStringLiteral("messageKind"))->setProperty("currentIndex", 1);
        QVERIFY(click(QStringLiteral("messageDialogOk")));
        QTRY_VERIFY(!showing(QStringLiteral("messageLabel")));
        m = messages()[0].toMap();
        QCOMPARE(m.value("label").toString(), QStringLiteral("bestellen(id)"));
        QCOMPARE(m.value("kind").toString(), QStringLiteral("async_"));
        // Its label is drawn by the layer above the life bars, which would cover it.
        auto *labels = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLabels")));
        auto *lines = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLines")));
        QVERIFY(labels && lines);
        // Looks for a shape whose whole text equals the given one. The «async» mark belongs to the
        // drawn text only; the stored label checked above is without it.
        const auto drawsText = [](LineLayerItem *layer, const QString &text) {
            for (const LineDrawing &d : layer->lines())
                for (const LineShape &shape : d.shapes)
                    if (shape.text == text)
                        return true;
            return false;
        };
        QTRY_VERIFY(drawsText(labels, QStringLiteral("«async» bestellen(id)")));
        QVERIFY(!drawsText(lines, QStringLiteral("«async» bestellen(id)")));
        for (const QString &bar : {QStringLiteral("lifeBar_a_1"), QStringLiteral("lifeBar_o_2")}) {
            QQuickItem *below = item(bar);
            // Stacking order can be compared only between siblings. The loop climbs from the bar
            // to the ancestor that shares the label layer's parent; if there is none it ends with
            // null, and the check below fails.
            while (below && below->parentItem() != labels->parentItem())
                below = below->parentItem();
            QVERIFY(below);
            const QList<QQuickItem *> stack = labels->parentItem()->childItems();
            // Among siblings Qt Quick paints by z first and by child order when z is equal. An
            // earlier place together with a z that is no higher therefore means the bar is painted
            // below the labels.
            QVERIFY2(stack.indexOf(below) < stack.indexOf(labels) && below->z() <= labels->z(), qPrintable(bar));
        }

        // The actor's bottom grip stretches its bar; the whole drag is one undo step.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("a_1"))));
        QTRY_VERIFY(showing(QStringLiteral("barBottom_a_1")));
        QVERIFY(m_app->renderFrame());
        // The grip sits at the bar's end, (80, 320), and is pulled 60 down in six moves. A single
        // undo must bring lifeEnd from 380 back to 320. The label checked after it shows that the
        // undo stopped there and did not also take back the dialog's change.
        m_app->glide(scenePoint(QPointF(80, 320)), scenePoint(QPointF(80, 380)), 6);
        QTRY_COMPARE(lifelines()[0].toMap().value("lifeEnd").toDouble(), 380.0);
        QVERIFY(QMetaObject::invokeMethod(editor(), "undo"));
        QCOMPARE(lifelines()[0].toMap().value("lifeEnd").toDouble(), 320.0);
        QCOMPARE(messages()[0].toMap().value("label").toString(), QStringLiteral("bestellen(id)"));

        // An alt fragment below the message, named in its dialog.
        QVERIFY(click(QStringLiteral("palette_alt")));
        QTRY_COMPARE(fragments().size(), 1);
        QCOMPARE(fragments()[0].toMap().value("yStart").toDouble(), 320.0);
        QVERIFY(click(QStringLiteral("editFragmentButton")));
        // Only the first guard is edited. The else guard keeps its default "fehler", which is
        // looked for again after reopening to show that an untouched field is saved too.
        QTRY_VERIFY(showing(QStringLiteral("fragmentElseGuard")));
        QVERIFY(setText(QStringLiteral("fragmentGuard"), QStringLiteral("auf Lager")));
        QVERIFY(click(QStringLiteral("fragmentDialogOk")));
        QTRY_COMPARE(fragments()[0].toMap().value("guard").toString(), QStringLiteral("auf Lager"));
        screenshot(QStringLiteral("sequence-editor"));
        ThemeProvider::instance()->setDarkMode(true);
        screenshot(QStringLiteral("sequence-editor-dark"));
        // The theme provider is one instance for the whole run, so light mode is put back for the
        // tests that follow.
        ThemeProvider::instance()->setDarkMode(false);

        // Saved under a name, reopened from the open dialog.
        QVERIFY(click(QStringLiteral("saveButton")));
        // The first save has no name to use and asks for one. The save after reopening must go
        // straight through with the same message.
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        QVERIFY(setText(QStringLiteral("diagramNameField"), QStringLiteral("Bestellung")));
        QVERIFY(click(QStringLiteral("diagramNameSave")));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Bestellung"));

        QString exported;
        // With this viewer set, the export hands over the path of the written file and nothing is
        // opened on the desktop. Returning true reports the file as shown. The empty function set
        // afterwards takes the viewer out again.
        DiagramPdfExporter::setViewerForTests([&exported](const QString &path) {
            exported = path;
            return true;
        });
        QVERIFY(click(QStringLiteral("pdfButton")));
        QTRY_VERIFY(!exported.isEmpty());
        DiagramPdfExporter::setViewerForTests({});
        QFile pdf(exported);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes, so this tells a real document from an empty or
        // foreign file without depending on its content.
        QVERIFY(pdf.read(5) == "%PDF-");
        closeAll();

        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        // The page was closed and is pushed anew, so what it shows from here on comes from the
        // store and not from the earlier model.
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenName_0")));
        QCOMPARE(item(QStringLiteral("diagramOpenName_0"))->property("text").toString(), QStringLiteral("Bestellung"));
        QVERIFY(click(QStringLiteral("diagramOpenRow_0")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QCOMPARE(pageTitle(), QStringLiteral("Bestellung"));
        QCOMPARE(lifelines().size(), 2);
        QCOMPARE(messages()[0].toMap().value("label").toString(), QStringLiteral("bestellen(id)"));
        QCOMPARE(fragments()[0].toMap().value("elseGuard").toString(), QStringLiteral("fehler"));
        // Loading a file is not an edit: the history starts empty, and an undo cannot take the
        // loaded diagram away.
        QVERIFY(!editor()->property("canUndo").toBool());
        // A later save asks nothing.
        QVERIFY(click(QStringLiteral("saveButton")));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Bestellung"));
        // Saving again has updated the entry and not added a second one. The count of 1 also needs
        // a store without other sequence diagrams, so tests that save one belong after this one;
        // Qt Test runs the slots in the order they are declared.
        QCOMPARE(QCoro::waitFor(DiagramStore::list(DiagramKind::sequence)).size(), 1);
    }

    // A long lifeline makes its dots only around the part on screen: a pan down brings the far
    // ones, and a real drag from one of them draws a message there.
    void farPortsShowAfterAPan()
    {
        openNewWithTwoObjects();
        if (QTest::currentTestFailed())
            return;
        // Both bars are stretched by model calls, since a drag of 4000 would leave the window. o_2
        // has to grow as well, or the message drawn far down would find no port to end on.
        for (const QString &id : {QStringLiteral("o_1"), QStringLiteral("o_2")}) {
            QVERIFY(QMetaObject::invokeMethod(editor(), "beginDrag", Q_ARG(QString, QStringLiteral("barBottom")),
                                              Q_ARG(QString, id)));
            QVERIFY(QMetaObject::invokeMethod(editor(), "dragStep", Q_ARG(QString, QStringLiteral("barBottom")),
                                              Q_ARG(QString, id), Q_ARG(QPointF, QPointF(0, 4000))));
        }
        const QVariantMap first = lifelines()[0].toMap();
        const double lifeStart = first.value("lifeStart").toDouble();
        // Port k stands at lifeStart + 16 + 40 * k. This takes the last one at least 100 above the
        // bar's end, rounding down: with a bar from 120 to 4320 it is 4084 / 40 = 102, which puts
        // y at 120 + 16 + 4080 = 4216.
        const int k = int((first.value("lifeEnd").toDouble() - 100 - lifeStart - 16) / 40);
        const double y = lifeStart + 16 + 40 * k;
        const QString far = QStringLiteral("port_o_1_%1").arg(k);
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("o_1"))));
        // The wait for port 0 has to come first. Only once the dots near the top exist does the
        // missing far one show that it was left out, and not that the dots are still to be made.
        QTRY_VERIFY(showing(QStringLiteral("port_o_1_0")));
        QVERIFY(!item(far));

        auto *view = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(view);
        // Moves the content up by y - 200, that is 4016 for a port at 4216, so the far port comes
        // to about where height 200 was before.
        QVERIFY(QMetaObject::invokeMethod(view, "translateContent", Q_ARG(QPointF, QPointF(0, -(y - 200)))));
        QTRY_VERIFY(showing(far));
        QVERIFY(m_app->renderFrame());
        QQuickItem *port = item(far);
        const double toX = lifelines()[1].toMap().value("x").toDouble();
        // Again a drop 4 beside the port on both axes; the exact y expected below shows that far
        // ports snap like near ones.
        m_app->glide(port->mapToScene(QPointF(port->width() / 2, port->height() / 2)), scenePoint(QPointF(toX + 4, y - 4)),
                     8);
        QTRY_COMPARE(messages().size(), 1);
        QCOMPARE(messages()[0].toMap().value("y").toDouble(), y);
    }

    // The label layer keeps what it placed and drew before where nothing it depends on changed:
    // through a lifeline head dragged across its neighbour with the mouse, and a pan, it shows
    // what a drawing made afresh shows.
    void theLabelLayerDrawsAsAFreshDrawingThroughADrag()
    {
        SeqDocument doc;
        for (int i = 0; i < 4; ++i)
            doc.lifelines << SeqLifeline{QStringLiteral("o_%1").arg(i + 1), QStringLiteral("Objekt%1").arg(i + 1),
                                         80.0 + 150 * i, false, 120, 560};
        const char *ends[][3] = {{"o_1", "o_3", "bestellen(artikel)"}, {"o_2", "o_2", "pruefen()"},
                                 {"o_2", "o_4", "reservieren(artikel, menge)"}, {"o_4", "o_1", "ok"},
                                 {"o_3", "o_2", "preisBerechnen()"}, {"o_1", "o_4", "bezahlen(betrag)"},
                                 {"o_3", "o_3", "buchen()"}, {"o_2", "o_1", "bestaetigung"}};
        // The heads stand at 80, 230, 380 and 530 and the messages run from 160 down to 468 in
        // steps of 44. Among them are two from a lifeline to itself and several that pass over a
        // lifeline between their ends, so moving one head affects labels of different kinds.
        for (int i = 0; i < 8; ++i)
            doc.messages << SeqMessage{QStringLiteral("m_%1").arg(i + 5), QString::fromLatin1(ends[i][0]),
                                       QString::fromLatin1(ends[i][1]), QString::fromLatin1(ends[i][2]), 160.0 + 44 * i};
        openNewWith(doc);
        if (QTest::currentTestFailed())
            return;
        auto *screen = qobject_cast<SequenceDiagramScreenModel *>(editor());
        auto *labels = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLabels")));
        QVERIFY(screen && labels);
        // Builds the label part from scratch, from the model's current document, selection and
        // visibility test. These options must match the ones the layer is drawn with, or the two
        // lists would differ although the kept drawings are right.
        const auto fresh = [screen] {
            SeqBoardPaintOptions o;
            o.part = SeqBoardPaintOptions::Part::labels;
            o.selectedMessageId = screen->editor().selectedMessageId();
            o.shows = screen->showsTest();
            return seqBoardLines(screen->editor().document(), o);
        };
        QVERIFY(m_app->renderFrame());
        QVERIFY(labels->lines() == fresh());
        // Kept for the check after the drag: if the labels had never moved, the comparison in each
        // step would prove nothing.
        const QList<LineDrawing> before = labels->lines();

        // o_2 across o_3 and back a little: the labels of the lines over it move aside.
        QQuickItem *head = item(QStringLiteral("lifelineHead_o_2"));
        QVERIFY(head);
        QPoint at = head->mapToScene(QPointF(head->width() / 2, head->height() / 2)).toPoint();
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
        // Thirty moves of 8 to the right and ten back carry the pointer 240 out and 80 in again.
        // At full size o_2 goes from 230 to about 470, past o_3 at 380, and returns to about 390.
        for (int step = 0; step < 40; ++step) {
            at += QPoint(step < 30 ? 8 : -8, 0);
            QTest::mouseMove(m_app->window(), at);
            QVERIFY(m_app->renderFrame());
            // Compared after each single move, since a drawing kept too long may be wrong for one
            // position only. On failure the message gives the number of the step.
            QVERIFY2(labels->lines() == fresh(), qPrintable(QString::number(step)));
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(lifelines()[1].toMap().value("x").toDouble() > 300);
        QVERIFY(labels->lines() != before);

        auto *view = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(view);
        // A pan leaves the document alone but changes what is in view, and with it the visibility
        // test. The layer may follow a little later, hence the retry.
        QVERIFY(QMetaObject::invokeMethod(view, "translateContent", Q_ARG(QPointF, QPointF(-260, -120))));
        QVERIFY(m_app->renderFrame());
        QTRY_VERIFY(labels->lines() == fresh());
    }

    // A lifeline moved by its head with the mouse hides its port dots until the drop, where
    // they show again on its new place.
    void aMovedLifelineShowsItsDotsAgainAtTheDrop()
    {
        openNewWithTwoObjects();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("o_2"))));
        QTRY_VERIFY(showing(QStringLiteral("port_o_2_0")));
        QQuickItem *head = item(QStringLiteral("lifelineHead_o_2"));
        QVERIFY(head);
        QPoint at = head->mapToScene(QPointF(head->width() / 2, head->height() / 2)).toPoint();
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
        // Ten moves of 8 take the head about 80 to the right, from 220 to about 300. The check for
        // more than 260 leaves room for the part of the way that passes before the drag takes
        // hold.
        for (int step = 0; step < 10; ++step) {
            at += QPoint(8, 0);
            QTest::mouseMove(m_app->window(), at);
            QVERIFY(m_app->renderFrame());
        }
        // Checked while the button is still down; after the release the dots are back and the
        // hidden state is gone.
        QVERIFY(!showing(QStringLiteral("port_o_2_0")));
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(showing(QStringLiteral("port_o_2_0")));
        const QVariantMap moved = lifelines()[1].toMap();
        QVERIFY(moved.value("x").toDouble() > 260);
        // The dot is looked up anew after the drop and not kept from before the drag. Port 0
        // belongs 16 below the bar's start on the lifeline's new x, and its centre may be off by
        // less than one pixel.
        QQuickItem *dot = item(QStringLiteral("port_o_2_0"));
        const QPointF centre = dot->mapToScene(QPointF(dot->width() / 2, dot->height() / 2));
        const QPointF expected = scenePoint(QPointF(moved.value("x").toDouble(), moved.value("lifeStart").toDouble() + 16));
        QVERIFY2(QLineF(centre, expected).length() < 1, qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // A head dragged by the mouse closer to its neighbour than a message's label needs: the
    // label wraps between the bars, and closer still, while the head is held there, it stands
    // beside the bar; the label layer never draws it on a bar, nor on the other message's line.
    // Dropped that close, the head goes back to where the heads stand apart.
    void labelsOfCloseLifelinesKeepOffTheBars()
    {
        SeqDocument doc;
        for (int i = 0; i < 2; ++i)
            doc.lifelines << SeqLifeline{QStringLiteral("o_%1").arg(i + 1), QStringLiteral("Objekt%1").arg(i + 1),
                                         80.0 + 140 * i, false, 120, 360};
        doc.messages << SeqMessage{QStringLiteral("m_3"), QStringLiteral("o_1"), QStringLiteral("o_2"),
                                   QStringLiteral("[bar] laden(id)"), 216, SeqMessageKind::async_}
                     << SeqMessage{QStringLiteral("m_4"), QStringLiteral("o_2"), QStringLiteral("o_1"), QStringLiteral("ok"),
                                   256, SeqMessageKind::return_};
        // The loop runs from 150 to 290 and so encloses both messages, at 216 and 256. Its frame
        // therefore has to grow when a label is placed beside the right bar.
        doc.fragments << SeqFragment{QStringLiteral("f_5"), SeqFragmentKind::loop, 150, 290, QStringLiteral("i < n"), {}, 220};
        openNewWith(doc);
        if (QTest::currentTestFailed())
            return;
        auto *labels = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLabels")));
        auto *lines = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLines")));
        QQuickItem *head = item(QStringLiteral("lifelineHead_o_2"));
        QVERIFY(labels && lines && head);
        // The loop's frame as drawn (its outline's right edge) and the part a press selects it on.
        const auto frameRight = [lines] {
            // Stays at -1 when the frame is not drawn, so the comparison with the label's edge
            // fails instead of passing on a missing frame.
            double right = -1;
            for (const LineDrawing &d : lines->lines())
                if (d.id == u"frag_f_5")
                    for (const QPointF &p : d.shapes.first().points)
                        right = std::max(right, p.x());
            return right;
        };
        // The drawing label_m_3 may hold other shapes too, so the kind is checked as well. The
        // result is empty when the label is not drawn, and callers test it or wait for the label
        // before they use it.
        const auto shownLabel = [labels]() -> std::optional<LineShape> {
            for (const LineDrawing &d : labels->lines())
                for (const LineShape &shape : d.shapes)
                    if (shape.kind == LineShape::Kind::label && d.id == u"label_m_3")
                        return shape;
            return std::nullopt;
        };
        // o_2 from 220 to 176, where the heads just stand apart, then held at 140.
        const double apart = 80 + SeqDiagramEditor::kHeadsApart;
        const char *wrapped = "«async» [bar]\nladen(id)";
        // The order of the two rounds matters, because the second starts where the first dropped
        // the head: 220 to 176 with the button released, then 176 to 140 with it held.
        for (const auto &[toX, text] : {std::pair{apart, wrapped}, std::pair{140.0, "«async» [bar] laden(id)"}}) {
            QVERIFY(m_app->renderFrame());
            // Taking the difference of two converted points cancels the pan and keeps the zoom.
            // The board distances are -44 in the first round and -36 in the second.
            const double dx = scenePoint(QPointF(toX, 0)).x() - scenePoint(QPointF(lifelines()[1].toMap().value("x").toDouble(), 0)).x();
            const QPointF at = head->mapToScene(QPointF(head->width() / 2, head->height() / 2));
            const bool held = toX < apart;
            QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at.toPoint());
            // The press before and the release after are sent by the test itself, and the false
            // keeps this glide from ending the drag. That lets the second round look at the board
            // while the head is still held too close.
            m_app->glide(at, at + QPointF(dx, 0), 8, false);
            if (!held)
                QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, (at + QPointF(dx, 0)).toPoint());
            QTRY_COMPARE(lifelines()[1].toMap().value("x").toDouble(), toX);
            QVERIFY(m_app->renderFrame());
            const auto shape = shownLabel();
            QVERIFY(shape);
            QCOMPARE(shape->text, QString::fromUtf8(text));
            for (const QString &bar : {QStringLiteral("lifeBar_o_1"), QStringLiteral("lifeBar_o_2")}) {
                QQuickItem *b = item(bar);
                QVERIFY(b);
                // Bar and label are compared directly because both are given in board coordinates.
                QVERIFY2(!shape->rect.intersects(QRectF(b->x(), b->y(), b->width(), b->height())), qPrintable(bar));
            }
            // The other message runs at 256, so the label has to end above 254 to stay clear of
            // its line.
            QVERIFY(shape->rect.bottom() < 256 - 2);
            // Beside the rightmost bar, inside the loop: the frame reaches out to hold it.
            QTRY_VERIFY(frameRight() >= shape->rect.right() + 4);
            QQuickItem *overlay = item(QStringLiteral("fragment_f_5"));
            QVERIFY(overlay);
            // Ties the area that takes presses to the frame as drawn. If only one of them grew,
            // the widened part would show but not react, or the other way round.
            QCOMPARE(overlay->x() + overlay->width(), frameRight());
            screenshot(QStringLiteral("sequence-close-lifelines-%1").arg(toX));
            if (held) {
                QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, (at + QPointF(dx, 0)).toPoint());
                // Only the drop enforces the distance: the head springs from 140 back to 176, and
                // the label returns to its two lines.
                QTRY_COMPARE(lifelines()[1].toMap().value("x").toDouble(), apart);
                QVERIFY(m_app->renderFrame());
                QTRY_COMPARE(shownLabel()->text, QString::fromUtf8(wrapped));
            }
        }

        // A label too wide to wrap between the bars stands beside the bar it points to: o_2
        // selected, its dot at 216 reaches under that label, which is drawn over it; a press
        // there still starts a message from the dot.
        QVERIFY(QMetaObject::invokeMethod(editor(), "applyMessageDialog", Q_ARG(QString, QStringLiteral("m_3")),
                                          Q_ARG(QString, QStringLiteral("reserviereArtikel(id)")), Q_ARG(int, 1), Q_ARG(bool, false)));
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("o_2"))));
        QTRY_VERIFY(showing(QStringLiteral("port_o_2_2")));
        // The frame is rendered inside the retried condition, so each attempt looks at a newly
        // drawn label and not at the old text.
        QTRY_VERIFY(m_app->renderFrame() && shownLabel()->text.contains(u"reserviere"));
        QQuickItem *dot = item(QStringLiteral("port_o_2_2"));
        QCOMPARE(dot->parentItem(), labels->parentItem());
        const QList<QQuickItem *> stack = labels->parentItem()->childItems();
        // Pairs compare z first and the place among the siblings only when z is equal, which is
        // the order Qt Quick paints in. The shared parent checked above is what makes the places
        // comparable.
        QVERIFY(std::pair(dot->z(), stack.indexOf(dot)) < std::pair(labels->z(), stack.indexOf(labels)));
        const QRectF label = shownLabel()->rect;
        const QPointF dotCentre(lifelines()[1].toMap().value("x").toDouble(), 216);
        // With o_2 at 176 the dot's centre is (176, 216). The label has to start left of 188 and
        // end below 204 to reach into the square of 12 around it, yet start right of 176.
        QVERIFY2(label.left() < dotCentre.x() + 12 && label.bottom() > dotCentre.y() - 12, qPrintable(QStringLiteral("%1,%2").arg(label.left()).arg(label.bottom())));
        QVERIFY(label.left() > dotCentre.x());
        screenshot(QStringLiteral("sequence-label-over-dots"));
        // Inside the label and within the dot's glow, which takes presses.
        const QPointF under(label.left() + 2, label.bottom() - 2);
        QVERIFY(QLineF(under, dotCentre).length() < 16);
        // The drop at (82, 296) is 2 beside o_1's port 4, which stands at 120 + 16 + 160 = 296.
        // That o_2 is the sender shows the press reached the dot through the label, and the
        // message takes the height of the port it was dropped on, not the 216 it came from.
        m_app->glide(scenePoint(under), scenePoint(QPointF(82, 296)), 8);
        QTRY_COMPARE(messages().size(), 3);
        QCOMPARE(messages()[2].toMap().value("fromId").toString(), QStringLiteral("o_2"));
        QCOMPARE(messages()[2].toMap().value("y").toDouble(), 296.0);
    }

    // Heads on each other: a file's two heads 30 apart open apart; a head dragged with the
    // mouse onto the first one and dropped just right of it stands beside it, the heads after
    // it moved right to make room; one undo takes the whole drag back.
    void headsOpenedOrDroppedOnEachOtherStandApart()
    {
        SeqDocument doc;
        // The third character of the id is its digit, so o_2 gets the name Objekt2. Only the first
        // two heads are too close, 30 apart; o_3 at 400 shows that heads with room enough stay
        // where they are.
        for (const auto &[id, x] : {std::pair{"o_1", 80.0}, std::pair{"o_2", 110.0}, std::pair{"o_3", 400.0}})
            doc.lifelines << SeqLifeline{QString::fromLatin1(id), QStringLiteral("Objekt") + QChar(id[2]), x, false, 120, 320};
        doc.messages << SeqMessage{QStringLiteral("m_4"), QStringLiteral("o_1"), QStringLiteral("o_2"), QStringLiteral("ok"), 160};
        openNewWith(doc);
        if (QTest::currentTestFailed())
            return;
        // The positions come in the document's order, not from left to right. After the drag the
        // list reads 80, 272, 176, because o_3 is still the last entry although it now stands in
        // the middle.
        const auto xs = [this] {
            QList<double> out;
            for (const QVariant &l : lifelines())
                out << l.toMap().value("x").toDouble();
            return out;
        };
        // Lists each overlapping pair by index, so a failed comparison with the empty string names
        // the culprits. A head that is missing counts as a fault too, otherwise it would pass as
        // not overlapping.
        const auto headsApart = [this] {
            QStringList faults;
            const QVariantList all = lifelines();
            for (qsizetype i = 0; i < all.size(); ++i)
                for (qsizetype k = i + 1; k < all.size(); ++k) {
                    QQuickItem *a = item(QStringLiteral("lifelineHead_") + all[i].toMap().value("id").toString());
                    QQuickItem *b = item(QStringLiteral("lifelineHead_") + all[k].toMap().value("id").toString());
                    if (!a || !b || QRectF(a->position(), a->size()).intersects(QRectF(b->position(), b->size())))
                        faults << QStringLiteral("%1 on %2").arg(i).arg(k);
                }
            return faults.join(u", ");
        };
        // o_2 opens at 176, 96 right of o_1 at 80, which is the least distance between two heads.
        QCOMPARE(xs(), (QList<double>{80, 176, 400}));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(headsApart(), QString());

        QQuickItem *head = item(QStringLiteral("lifelineHead_o_3"));
        QVERIFY(head);
        const QPointF from = head->mapToScene(QPointF(head->width() / 2, head->height() / 2));
        // Only the difference of the two scene points is used, -310 on the board, so the head is
        // moved from 400 to 90. It is dropped just right of o_1 at 80 and lands on 176, where o_2
        // stood, which pushes o_2 on to 272.
        m_app->glide(from, from + scenePoint(QPointF(90, 0)) - scenePoint(QPointF(400, 0)), 8);
        QTRY_COMPARE(xs(), (QList<double>{80, 272, 176}));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(headsApart(), QString());
        screenshot(QStringLiteral("sequence-heads-apart"));
        QVERIFY(QMetaObject::invokeMethod(editor(), "undo"));
        QTRY_COMPARE(xs(), (QList<double>{80, 176, 400}));
    }

    // A lifeline far off the view leaves the scene and the line layer, and a pan brings it back.
    void farLifelinesLeaveTheScene()
    {
        openNewWithTwoObjects();
        if (QTest::currentTestFailed())
            return;
        // o_2 far to the right, then o_1 selected and moved a little, so o_2 is neither.
        for (const auto &[id, dx] : {std::pair{QStringLiteral("o_2"), 6000.0}, std::pair{QStringLiteral("o_1"), 10.0}}) {
            // Starting a drag on o_1 afterwards takes o_2 out of the running drag, and the
            // selection below goes to o_1. Dragging o_2 last would leave it as the lifeline being
            // worked on.
            QVERIFY(QMetaObject::invokeMethod(editor(), "beginDrag", Q_ARG(QString, QStringLiteral("head")), Q_ARG(QString, id)));
            QVERIFY(QMetaObject::invokeMethod(editor(), "dragStep", Q_ARG(QString, QStringLiteral("head")), Q_ARG(QString, id),
                                              Q_ARG(QPointF, QPointF(dx, 0))));
        }
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("o_1"))));
        auto *layer = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLines")));
        QVERIFY(layer);
        const auto drawn = [layer](const QString &id) {
            return std::any_of(layer->lines().begin(), layer->lines().end(), [&](const LineDrawing &l) { return l.id == id; });
        };
        QTRY_VERIFY(!showing(QStringLiteral("lifelineHead_o_2")));
        // The near lifeline must still be there; otherwise an empty scene would also pass the
        // check that o_2 has gone.
        QVERIFY(showing(QStringLiteral("lifelineHead_o_1")));
        QVERIFY(drawn(QStringLiteral("life_o_1")));
        QVERIFY(!drawn(QStringLiteral("life_o_2")));

        const double farX = lifelines()[1].toMap().value("x").toDouble();
        auto *view = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(view);
        // Shifts the content left so that o_2 comes to about where 300 was. If it stands at 6220
        // that is a move of 5920, which in turn takes o_1 out of view, so its line has to be gone
        // in the last check.
        QVERIFY(QMetaObject::invokeMethod(view, "translateContent", Q_ARG(QPointF, QPointF(-(farX - 300), 0))));
        QTRY_VERIFY(showing(QStringLiteral("lifelineHead_o_2")));
        QTRY_VERIFY(drawn(QStringLiteral("life_o_2")));
        QVERIFY(!drawn(QStringLiteral("life_o_1")));
    }

    // A fragment takes a mouse press where its frame is drawn and nowhere beside it: round a
    // single lifeline (a frame narrower than 160), and in a file whose lifelines are gone, where
    // the frame still shows so that it can be selected and deleted.
    void aFragmentIsPressedWhereItsFrameIsDrawn_data()
    {
        QTest::addColumn<bool>("withLifeline");
        QTest::addColumn<QRectF>("frame");
        // Around the lifeline at 200 the frame reaches 56 to each side, from 144 to 256. Without a
        // lifeline there is nothing to measure by, and the frame runs from 40 to 320. Its height
        // is the fragment's own range, 150 to 260.
        QTest::newRow("one lifeline") << true << QRectF(144, 150, 112, 110);
        QTest::newRow("no lifeline") << false << QRectF(40, 150, 280, 110);
    }
    void aFragmentIsPressedWhereItsFrameIsDrawn()
    {
        QFETCH(bool, withLifeline);
        QFETCH(QRectF, frame);
        SeqDocument doc;
        if (withLifeline)
            doc.lifelines << SeqLifeline{QStringLiteral("o_1"), QStringLiteral("Objekt1"), 200, false, 120, 320};
        doc.fragments << SeqFragment{QStringLiteral("f_2"), SeqFragmentKind::loop, 150, 260, QStringLiteral("i < n"), {}, 205};
        openNewWith(doc);
        if (QTest::currentTestFailed())
            return;
        auto *lines = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLines")));
        QVERIFY(lines);
        // Gives an empty rectangle until the frame is drawn. The comparison below retries, which
        // matters here because the loaded document has no messages whose arrival could be waited
        // for.
        const auto drawnFrame = [lines] {
            QRectF drawn;
            for (const LineDrawing &d : lines->lines())
                if (d.id == u"frag_f_2")
                    drawn = d.shapes.first().points.boundingRect();
            return drawn;
        };
        QVERIFY(m_app->renderFrame());
        QTRY_COMPARE(drawnFrame(), frame);
        // Returns the id of the fragment selected after the press, empty if there is none. The
        // short wait at the end lets the press take effect before the selection is read.
        const auto pressAt = [this](QPointF board) {
            QTest::qWait(350); // not a second tap of the one before
            QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, scenePoint(board).toPoint());
            QTest::qWait(50);
            return editor()->property("selectedFragmentId").toString();
        };
        const double y = frame.center().y();
        // The two presses beside the frame come first, while nothing is selected, so an empty id
        // means that they did not hit. For the first row they are at 268 and 132, and the hit is
        // at 250.
        QCOMPARE(pressAt(QPointF(frame.right() + 12, y)), QString());
        QCOMPARE(pressAt(QPointF(frame.left() - 12, y)), QString());
        QCOMPARE(pressAt(QPointF(frame.right() - 6, y)), QStringLiteral("f_2"));
        screenshot(QStringLiteral("sequence-fragment-frame-%1").arg(frame.width()));
        // Deleting acts on the fragment the last press selected, so this also covers the file
        // without lifelines.
        QVERIFY(click(QStringLiteral("deleteButton")));
        QTRY_VERIFY(fragments().isEmpty());
    }

    // The bars are drawn over the line layer: a fragment's guards start right of the first one.
    void fragmentGuardsStandClearOfTheBars()
    {
        openNewWithTwoObjects();
        if (QTest::currentTestFailed())
            return;
        for (const char *kind : {"loop", "alt"})
            QVERIFY(QMetaObject::invokeMethod(editor(), "addFragment", Q_ARG(QString, QString::fromLatin1(kind))));
        auto *layer = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLines")));
        QVERIFY(layer);
        QList<QRectF> bars;
        for (const QVariant &l : lifelines()) {
            QQuickItem *bar = item(QStringLiteral("lifeBar_") + l.toMap().value("id").toString());
            QVERIFY(bar);
            // The rectangles run from 0 to 10000 whatever the bar's real length, so only the
            // horizontal place counts: a guard must not stand in a bar's column at any height.
            bars << QRectF(bar->x(), 0, bar->width(), 10000);
        }
        QStringList guards;
        // Waits for both frames, since the loop below reads the layer just once and would miss one
        // drawn later.
        QTRY_VERIFY(std::count_if(layer->lines().begin(), layer->lines().end(),
                                  [](const LineDrawing &d) { return d.id.startsWith(u"frag_"); })
                    == 2);
        for (const LineDrawing &d : layer->lines()) {
            for (const LineShape &shape : d.shapes) {
                // Guards are the texts in square brackets; other shapes of the drawings, such as
                // outlines, are passed over.
                if (!shape.text.startsWith(u'['))
                    continue;
                guards << shape.text;
                for (const QRectF &bar : std::as_const(bars))
                    QVERIFY2(!shape.rect.intersects(bar), qPrintable(shape.text));
            }
        }
        guards.sort();
        // Without this list the loop above would pass even if no guard were drawn. The loop brings
        // one and the alt two, and sorting makes the drawing order irrelevant.
        QCOMPARE(guards, (QStringList{QStringLiteral("[fehler]"), QStringLiteral("[i < n]"), QStringLiteral("[ok]")}));
    }

    // A saved file of the wrong shape: the message, then the open dialog again.
    void aRejectedFileReturnsToTheOpenDialog()
    {
        // This is valid JSON, so it can be stored, but the lifeline's id is a number. It is saved
        // through the store directly, and the error has to come from the page when it loads the
        // file.
        const auto bad = nlohmann::ordered_json::parse(R"({"title": "Kaputt", "lifelines": [{"id": 7}]})");
        QCoro::waitFor(DiagramStore::save(bad, std::nullopt, DiagramKind::sequence, QStringLiteral("Kaputt")));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        const int rows = int(QCoro::waitFor(DiagramStore::list(DiagramKind::sequence)).size());
        // Diagrams saved by earlier tests are in the list as well, so the row is found by its name
        // and not by a fixed place. Each row is waited for because the dialog fills after the page
        // is shown.
        for (int row = 0; row < rows; ++row) {
            QTRY_VERIFY(showing(QStringLiteral("diagramOpenName_%1").arg(row)));
            if (item(QStringLiteral("diagramOpenName_%1").arg(row))->property("text").toString() == u"Kaputt") {
                QVERIFY(click(QStringLiteral("diagramOpenRow_%1").arg(row)));
                break;
            }
        }
        QTRY_VERIFY(snackText().startsWith(
            QStringLiteral("Das Diagramm konnte nicht geladen werden: Es ist kein Sequenzdiagramm.")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenList")));
        QVERIFY(!editor()->property("ready").toBool());
        QVERIFY(click(QStringLiteral("diagramOpenNew")));
        // The failed load must not block the page: a new diagram can still be started from the
        // same dialog.
        QTRY_VERIFY(editor()->property("ready").toBool());
    }

    // The practice round in three parts: naming an added actor, a wrong answer with its solution
    // shown, and a right answer whose award must not be given twice. The task may differ, so names
    // and counts are read from the model and never written out here.
    void aPracticeTaskFromTheHubToTheSolution()
    {
        QVERIFY(openPractice(QStringLiteral("Sequenzdiagramm-Aufgabe"), QStringLiteral("SequenceDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(editor()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QCOMPARE(pageTitle(), QStringLiteral("Sequenzdiagramm-Aufgabe"));
        QVERIFY(!showing(QStringLiteral("saveButton")));

        // A new actor is named first, from the solution's names.
        QVERIFY(click(QStringLiteral("paletteActor")));
        QTRY_VERIFY(showing(QStringLiteral("diagramLabelField")));
        QCOMPARE(item(QStringLiteral("diagramLabelHint"))->property("text").toString(),
                 QStringLiteral("Fehlende Akteure antippen."));
        // Counted while the name is still being asked for. Cancelling must neither leave a
        // nameless actor behind nor remove a lifeline.
        const int before = int(lifelines().size());
        QVERIFY(click(QStringLiteral("diagramLabelCancel")));
        QTRY_VERIFY(!showing(QStringLiteral("diagramLabelField")));
        QCOMPARE(lifelines().size(), before);

        // Whatever the task left out, without its first lifeline the work is wrong.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline",
                                          Q_ARG(QString, lifelines().first().toMap().value("id").toString())));
        QVERIFY(QMetaObject::invokeMethod(editor(), "deleteSelected"));
        QVERIFY(click(QStringLiteral("practiceCheck")));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        QVERIFY(click(QStringLiteral("exerciseRevealSolution")));
        // The solution is shown by a second model beside the editor's. It exists only after the
        // reveal, so it is waited for before its pointer is taken, and then waited for again until
        // it has loaded.
        QTRY_VERIFY(model(QStringLiteral("solutionDiagramModel")));
        QObject *solution = model(QStringLiteral("solutionDiagramModel"));
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        const QJsonDocument expected = QJsonDocument::fromJson(editor()->property("solutionJson").toString().toUtf8());
        QCOMPARE(solution->property("lifelines").toList().size(), expected["lifelines"].toArray().size());
        // The board marks what the work lacks.
        const QStringList missing = editor()->property("missingMessageIds").toStringList();
        // An empty list would make the next comparison pass on a board that marks nothing.
        QVERIFY(!missing.isEmpty());
        QCOMPARE(solution->property("highlightLinkIds").toStringList(), missing);
        screenshot(QStringLiteral("sequence-practice-solution"));

        // The next task, answered with its own solution and checked twice: the points come once.
        QVERIFY(click(QStringLiteral("practiceNext")));
        // The flag falls back when the next task is in place. Reading solutionJson before that
        // could load the old task's solution into the new one.
        QTRY_VERIFY(!editor()->property("session").value<QObject *>()->property("solutionRevealed").toBool());
        QVERIFY(QMetaObject::invokeMethod(editor(), "openJson",
                                          Q_ARG(QString, editor()->property("solutionJson").toString()),
                                          Q_ARG(QString, QString())));
        // Drops what was recorded so far, so the count below belongs to this task alone.
        awards().clear();
        dismissSnackBars();
        QVERIFY(click(QStringLiteral("practiceCheck")));
        QTRY_COMPARE(item(QStringLiteral("practiceVerdict"))->property("text").toString(), QStringLiteral("Richtig!"));
        QTRY_COMPARE(awards().value(QStringLiteral("sequence")), 1);
        // The second check is called on the model directly. The short wait gives a second award
        // time to arrive; without it the comparison could pass before a wrong one was counted.
        QMetaObject::invokeMethod(editor(), "practiceCheck");
        QTest::qWait(50);
        QCOMPARE(awards().value(QStringLiteral("sequence")), 1);
    }

    // First an exam task that can be edited, then a fixed document shown read-only, both on the
    // same page type with different arguments.
    void examAndReadOnlyPages()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen"),
                                               {{"exam", true}, {"difficulty", "medium"}, {"seed", 3}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        // The check button must not exist at all here, which is stricter than the save button just
        // before, for which not showing is enough.
        QVERIFY(!item(QStringLiteral("practiceCheck")));
        QString answer;
        QMetaObject::invokeMethod(editor(), "examAnswer", Q_RETURN_ARG(QString, answer));
        const QJsonDocument parsed = QJsonDocument::fromJson(answer.toUtf8());
        QCOMPARE(parsed["diagramKind"].toString(), QStringLiteral("umlSequence"));
        // The answer names its diagram kind even though nothing was solved; only ok is false.
        QVERIFY(!parsed["ok"].toBool());
        // The next page uses the same screen and model names, so the first has to be gone before
        // editor() is asked again.
        closeAll();

        SeqDocument doc;
        doc.title = QStringLiteral("Login");
        SeqLifeline a, b;
        a.id = QStringLiteral("a_1");
        a.name = QStringLiteral("Nutzer");
        a.isActor = true;
        b.id = QStringLiteral("o_2");
        b.name = QStringLiteral("App");
        // Beyond the view at full size: the read-only board fits the whole drawing in, still
        // readable, and draws it all.
        b.x = 1500;
        doc.lifelines = {a, b};
        SeqMessage m;
        m.id = QStringLiteral("m_3");
        m.fromId = a.id;
        m.toId = b.id;
        m.label = QStringLiteral("login()");
        doc.messages = {m};
        const QString json = QString::fromStdString(doc.toJson().dump());
        // Both fixedJson and exam are given, and the fixed document wins: the page is read-only,
        // without toolbar or task text, and its answer is the bare ok false without a diagram
        // kind.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SequenceDiagramScreen"),
                                               {{"fixedJson", json}, {"exam", true},
                                                {"highlightLinkIds", QStringList{QStringLiteral("m_3")}}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("SequenceDiagramScreen")));
        QTRY_VERIFY(editor()->property("ready").toBool());
        QVERIFY(editor()->property("viewOnly").toBool());
        QVERIFY(!showing(QStringLiteral("diagramEditorToolbar")));
        QVERIFY(!showing(QStringLiteral("exercisePrompt")));
        QString readOnlyAnswer;
        QMetaObject::invokeMethod(editor(), "examAnswer", Q_RETURN_ARG(QString, readOnlyAnswer));
        QCOMPARE(readOnlyAnswer, QStringLiteral("{\"ok\":false}"));
        auto *layer = qobject_cast<LineLayerItem *>(item(QStringLiteral("sequenceLines")));
        QVERIFY(layer);
        QTRY_VERIFY(showing(QStringLiteral("lifelineHead_o_2")));
        for (const QString &id : {QStringLiteral("life_a_1"), QStringLiteral("life_o_2")})
            QTRY_VERIFY2(std::any_of(layer->lines().begin(), layer->lines().end(), [&](const LineDrawing &l) { return l.id == id; }),
                         qPrintable(id));
        // Delete and undo change nothing.
        QVERIFY(QMetaObject::invokeMethod(editor(), "selectLifeline", Q_ARG(QString, QStringLiteral("a_1"))));
        // These calls succeed as calls even on a read-only page, so the number of lifelines
        // afterwards is the real check. The undo is included because it must not find a step to
        // take back either.
        QVERIFY(QMetaObject::invokeMethod(editor(), "deleteSelected"));
        QVERIFY(QMetaObject::invokeMethod(editor(), "undo"));
        QCOMPARE(lifelines().size(), 2);
        screenshot(QStringLiteral("sequence-read-only"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included here, after the class is complete.
VELTARO_TEST_MAIN(TestSequenceDiagramScreen)
#include "tst_sequence_diagram_screen.moc"
