#include "support/test_main.h"
#include "diagram_gesture_fixture.h"

#include <QSignalSpy>
#include <QWheelEvent>

#include <algorithm>

// The board holds the keys in every editor whenever no dialog is open: after a palette tap
// Space and Enter press nothing, a double-click on the selected element leaves its dialog open
// with the name selected, and after Save in the app bar Delete, undo, redo and Escape act; a
// drop-down of the toolbar keeps them only while its list is open.
class TestDiagramEditorFocus : public QObject, public DiagramGestureFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        m_app->window()->resize(1280, 900);
        closeAll();
        noWarnings();
    }
    // In two halves, so that the two shares of this test take about as long.
    void firstEditorsKeepTheKeysOnTheBoard_data() { editorRows(0, editorCount() / 2); }
    void firstEditorsKeepTheKeysOnTheBoard() { keepsTheKeysOnTheBoard(); }
    void otherEditorsKeepTheKeysOnTheBoard_data() { editorRows(editorCount() / 2, editorCount()); }
    void otherEditorsKeepTheKeysOnTheBoard() { keepsTheKeysOnTheBoard(); }

    // A drop-down of the toolbar stays open for its choice, then hands the keys back.
    void aToolbarDropDownOpensAndHandsTheKeysBack()
    {
        openNew(editor(2));
        click(QStringLiteral("relationKind"));
        QQuickItem *box = item(QStringLiteral("relationKind"));
        auto *list = box->property("popup").value<QObject *>();
        QTRY_VERIFY(list && list->property("opened").toBool());
        QTest::qWait(300);
        QVERIFY(list->property("visible").toBool());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_VERIFY(!list->property("visible").toBool());
        QCOMPARE(box->property("currentIndex").toInt(), 1);
        QTRY_VERIFY2(keysFocused(), qPrintable(focusedName()));
    }

    // A control reached by Tab keeps the keys until a press on the board beside it.
    void aPressOnTheBoardTakesTheKeysFromATabbedControl()
    {
        openNew(editor(0));
        QTRY_VERIFY2(keysFocused(), qPrintable(focusedName()));
        key(Qt::Key_Tab);
        QTRY_VERIFY2(!keysFocused() && focused(), qPrintable(focusedName()));
        QTest::qWait(100);
        QVERIFY2(!keysFocused(), qPrintable(focusedName()));
        QQuickItem *board = item(QStringLiteral("diagramBoardCanvas"));
        QVERIFY(board);
        QVERIFY(m_app->renderFrame());
        const QPointF empty = m_app->currentPage()->mapToScene(
            QPointF(m_app->currentPage()->width() - 40, m_app->currentPage()->height() - 80));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, empty.toPoint());
        QTRY_VERIFY2(keysFocused(), qPrintable(focusedName()));
    }

    // Tab and Shift+Tab reach every control of the toolbar in turn, in a narrow window where
    // the strip scrolls and in a wide one; the strip turns each fully into view, clear of the
    // edge chevrons, its bar lies beneath them, Enter on a palette symbol adds its element and
    // Space or Enter on "Anordnen" arranges.
    void firstEditorsWalkTheToolbarByKeys_data() { toolbarRows(0, toolbarEditorCount() / 2); }
    void firstEditorsWalkTheToolbarByKeys() { walksTheToolbarByKeys(); }
    void otherEditorsWalkTheToolbarByKeys_data() { toolbarRows(toolbarEditorCount() / 2, toolbarEditorCount()); }
    void otherEditorsWalkTheToolbarByKeys() { walksTheToolbarByKeys(); }

private:
    bool keysFocused() const { return focused() == item(QStringLiteral("diagramEditorKeys")); }
    // The name asked on the first save is shown and done with its opening.
    bool namePromptOpen() const
    {
        const auto prompts = m_app->window()->findChildren<QObject *>(QStringLiteral("DiagramNamePrompt"),
                                                                       Qt::FindDirectChildrenOnly);
        return std::any_of(prompts.begin(), prompts.end(), [](QObject *p) { return p->property("opened").toBool(); });
    }
    bool structogram(const Editor &e) const { return QString::fromLatin1(e.screen) == u"StruktogrammScreen"; }
    // The selected element's tap area on the board.
    QQuickItem *selectedElement(const Editor &e) const
    {
        QList<QQuickItem *> todo{item(QStringLiteral("diagramBoardCanvas"))};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (!i || !i->isVisible())
                continue;
            if (structogram(e) ? i->objectName().startsWith(u"tap_") && i->parentItem()->property("selected").toBool()
                               : isTapEdit(i) && i->property("selected").toBool())
                return i;
            todo << i->childItems();
        }
        return nullptr;
    }
    static bool isTapEdit(const QObject *o)
    {
        for (const QMetaObject *m = o->metaObject(); m; m = m->superClass())
            if (QByteArray(m->className()).startsWith("DiagramTapEdit_QML"))
                return true;
        return false;
    }

    void keepsTheKeysOnTheBoard()
    {
        QFETCH(int, index);
        const Editor &e = editor(index);
        openNew(e);

        // A palette tap leaves the keys on the board: Space and Enter add nothing.
        addElement(e);
        QTRY_VERIFY2(keysFocused(), qPrintable(row() + u' ' + focusedName()));
        const QString added = documentJson(e);
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(documentJson(e), added);

        // A double-click on the selected element opens its dialog, which stays open with the
        // name selected, so typing replaces it.
        QQuickItem *element = selectedElement(e);
        QVERIFY2(element, qPrintable(row()));
        QVERIFY(m_app->renderFrame());
        QTest::mouseDClick(m_app->window(), Qt::LeftButton, {}, sceneCentre(element).toPoint());
        QTRY_VERIFY2(focusIn(QString::fromLatin1(e.field)), qPrintable(row() + u' ' + focusedName()));
        QTest::qWait(600);
        QVERIFY2(showing(QString::fromLatin1(e.field)), qPrintable(row()));
        const QString text = focused()->property("text").toString();
        QVERIFY(!text.isEmpty());
        QCOMPARE(focused()->property("selectedText").toString(), text);
        key(Qt::Key_Escape);
        QTRY_VERIFY2(!showing(QString::fromLatin1(e.field)), qPrintable(row()));
        QTRY_VERIFY2(keysFocused(), qPrintable(row() + u' ' + focusedName()));

        // Save in the app bar, the name confirmed: the keys act on the board again.
        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(focusIn(QStringLiteral("diagramNameField")));
        // Enter confirms only once the prompt is open: on a busy machine its opening takes longer.
        QTRY_VERIFY(namePromptOpen());
        key(Qt::Key_Return);
        QTRY_VERIFY(!showing(QStringLiteral("diagramNameField")));
        QTRY_VERIFY2(saved(e), qPrintable(row()));
        QTRY_VERIFY2(keysFocused(), qPrintable(row() + u' ' + focusedName()));
        const QString before = documentJson(e);
        key(Qt::Key_Delete);
        QTRY_VERIFY2(documentJson(e) != before, qPrintable(row()));
        const QString deleted = documentJson(e);
        key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(documentJson(e), before);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(documentJson(e), deleted);
        key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(documentJson(e), before);
        // As saved: Escape leaves at once.
        key(Qt::Key_Escape);
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
    // Every editor, the activity editor in each of its notations.
    static const Editor &toolbarEditor(int i)
    {
        static const Editor notations[] = {
            {"BpmnDiagramScreen", "activityDiagramModel", "palette_action", "nodeNameButton", "diagramLabelField", true},
            {"EpkDiagramScreen", "activityDiagramModel", "palette_action", "nodeNameButton", "diagramLabelField", true},
        };
        return i < editorCount() ? editor(i) : notations[i - editorCount()];
    }
    static int toolbarEditorCount() { return editorCount() + 2; }
    static void toolbarRows(int from, int to)
    {
        QTest::addColumn<int>("index");
        for (int i = from; i < to; ++i)
            QTest::newRow(toolbarEditor(i).screen) << i;
    }
    static QStringList names(const QList<QQuickItem *> &items)
    {
        QStringList out;
        for (const QQuickItem *i : items)
            out << (i->objectName().isEmpty() ? QString::fromLatin1(i->metaObject()->className()) : i->objectName());
        return out;
    }
    QQuickItem *strip() const { return item(QStringLiteral("toolbarStrip")); }
    // What Tab should reach in the toolbar: every shown, enabled control that takes the focus by Tab.
    QList<QQuickItem *> toolbarControls() const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> todo{strip()->property("contentItem").value<QQuickItem *>()};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (!i->isVisible())
                continue;
            if (i->activeFocusOnTab() && i->isEnabled())
                found << i;
            else
                todo << i->childItems();
        }
        return found;
    }
    // Where the focused toolbar control is not wholly in view: "" when it is.
    QString hidden(QQuickItem *control) const
    {
        const QRectF shown = control->mapRectToItem(strip(), QRectF(0, 0, control->width(), control->height()));
        if (shown.left() < -0.5 || shown.right() > strip()->width() + 0.5)
            return QStringLiteral("outside the strip at %1..%2 of %3").arg(shown.left()).arg(shown.right()).arg(strip()->width());
        for (const QString &name : {QStringLiteral("toolbarMoreBefore"), QStringLiteral("toolbarMoreAfter")}) {
            QQuickItem *mark = item(name);
            const QRectF markAt = mark->mapRectToItem(strip(), QRectF(0, 0, mark->width(), mark->height()));
            if (mark->isVisible() && markAt.left() < shown.right() - 0.5 && shown.left() < markAt.right() - 0.5)
                return QStringLiteral("under %1 at %2..%3 (the mark at %4..%5)")
                    .arg(name)
                    .arg(shown.left())
                    .arg(shown.right())
                    .arg(markAt.left())
                    .arg(markAt.right());
        }
        return {};
    }
    // One round of Tab (or Shift+Tab) from the focus where it is: the toolbar controls it
    // reached, in turn, each checked in view while focused.
    QList<QQuickItem *> toolbarRound(Qt::KeyboardModifiers backwards)
    {
        QList<QQuickItem *> round;
        QList<QQuickItem *> reached;
        for (int step = 0; step < 40; ++step) {
            key(Qt::Key_Tab, backwards);
            QQuickItem *now = focused();
            if (!now || round.contains(now)) {
                [&] { QVERIFY2(now == round.value(0), qPrintable(row() + u" Tab came back to " + focusedName())); }();
                return reached;
            }
            round << now;
            if (strip()->isAncestorOf(now)) {
                // The strip turns at once: a frame later the control is drawn where it is now.
                const QString where = hidden(now);
                [&] {
                    QVERIFY2(where.isEmpty(), qPrintable(QStringLiteral("%1 at %2 px%3: %4 %5")
                                                              .arg(row())
                                                              .arg(m_app->window()->width())
                                                              .arg(backwards ? u" back" : u"", now->objectName(), where)));
                }();
                reached << now;
            }
        }
        [&] { QFAIL(qPrintable(row() + u" Tab never came back")); }();
        return reached;
    }

    void walksTheToolbarByKeys()
    {
        QFETCH(int, index);
        const Editor &e = toolbarEditor(index);
        openNew(e);
        // An element, selected: "Anordnen" and the selection's controls take their places too.
        addElement(e);
        QQuickItem *arrange = item(QStringLiteral("arrangeButton"));
        QSignalSpy arranged(model(e.model), SIGNAL(arranged()));
        qreal toolbarHeight = 0;
        // Narrow, where all of it scrolls; middling, where the actions stay while the rest scrolls; wide.
        for (const int width : {320, 900, 1380}) {
            m_app->window()->resize(width, 860);
            QTRY_COMPARE(m_app->currentPage()->width(), qreal(width));
            QVERIFY(m_app->renderFrame());
            // The board keeps its place whether the strip scrolls or not.
            const qreal height = item(QStringLiteral("diagramEditorToolbar"))->height();
            QVERIFY2(toolbarHeight == 0 || height == toolbarHeight, qPrintable(row()));
            toolbarHeight = height;
            QList<QQuickItem *> controls = toolbarControls();
            if (width == 320) {
                // The strip scrolls, its bar beneath the controls, not over their lower edge.
                QVERIFY2(strip()->property("interactive").toBool(), qPrintable(row()));
                QQuickItem *bar = item(QStringLiteral("toolbarScrollBar"));
                QVERIFY(bar && bar->isVisible());
                const qreal barTop = bar->mapToItem(strip(), QPointF()).y();
                for (QQuickItem *c : controls)
                    QVERIFY2(c->mapToItem(strip(), QPointF(0, c->height())).y() <= barTop,
                             qPrintable(row() + u' ' + c->objectName()));
                // The pointer turns it by the chevrons at its edges.
                QVERIFY(!showing(QStringLiteral("toolbarMoreBefore")));
                click(QStringLiteral("toolbarMoreAfter"));
                QTRY_VERIFY2(strip()->property("contentX").toDouble() > 100, qPrintable(row()));
                click(QStringLiteral("toolbarMoreBefore"));
                QTRY_COMPARE(strip()->property("contentX").toDouble(), 0.0);
                // A quick pair of clicks on a chevron whose first turns the strip to its end: the
                // chevron goes, and the control it uncovered does not take the second.
                for (const QString &name : {QStringLiteral("toolbarMoreAfter"), QStringLiteral("toolbarMoreBefore")}) {
                    const double room = strip()->property("contentWidth").toDouble() - strip()->width();
                    strip()->setProperty("contentX", name.endsWith(u"After") ? room - 10 : 10.0);
                    QTRY_VERIFY2(showing(name), qPrintable(row() + u' ' + name));
                    QQuickItem *mark = item(name);
                    const QPoint at = mark->mapToScene(QPointF(mark->width() / 2, mark->height() / 2)).toPoint();
                    const QString before = documentJson(e);
                    QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, at);
                    QVERIFY2(!showing(name), qPrintable(row() + u' ' + name));
                    QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, at);
                    QVERIFY(m_app->renderFrame());
                    QVERIFY2(documentJson(e) == before, qPrintable(row() + u' ' + name));
                }
                strip()->setProperty("contentX", 0.0);
            }
            // In the order the controls stand in when the strip is turned to them: the actions
            // that stay at its end come after the rest.
            QQuickItem *actions = item(QStringLiteral("toolbarActions"));
            const auto along = [&](QQuickItem *c) {
                const double x = c->mapToItem(strip(), QPointF()).x();
                return actions->isAncestorOf(c) ? x + actions->property("natural").toDouble() - actions->x() : x;
            };
            const auto leftToRight = [&](QQuickItem *a, QQuickItem *b) { return along(a) < along(b); };
            std::sort(controls.begin(), controls.end(), leftToRight);
            QVERIFY2(!controls.isEmpty(), qPrintable(row()));
            if (arrange)
                QVERIFY2(controls.contains(arrange), qPrintable(row()));

            // A round from the control the last one left off at: compared from the first control.
            QList<QQuickItem *> forwards = toolbarRound({});
            if (QTest::currentTestFailed())
                return;
            std::rotate(forwards.begin(), std::find(forwards.begin(), forwards.end(), controls.first()), forwards.end());
            QCOMPARE(names(forwards), names(controls));
            QList<QQuickItem *> backwards = toolbarRound(Qt::ShiftModifier);
            if (QTest::currentTestFailed())
                return;
            std::reverse(backwards.begin(), backwards.end());
            std::rotate(backwards.begin(), std::find(backwards.begin(), backwards.end(), controls.first()), backwards.end());
            QCOMPARE(names(backwards), names(controls));

            if (width == 320) {
                // The widest control reached by keys (the fades give way over one too wide for
                // the room between them), then the wheel turns the strip: the fades come back.
                QQuickItem *widest = *std::max_element(controls.begin(), controls.end(),
                                                       [](QQuickItem *a, QQuickItem *b) { return a->width() < b->width(); });
                for (int step = 0; step < 40 && focused() != widest; ++step)
                    key(Qt::Key_Tab);
                QCOMPARE(focused(), widest);
                const double at = strip()->property("contentX").toDouble();
                const QPointF middle = sceneCentre(strip());
                QWheelEvent wheel(middle, m_app->window()->mapToGlobal(middle), QPoint(), QPoint(0, at > 100 ? 120 : -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(m_app->window(), &wheel);
                const double now = strip()->property("contentX").toDouble();
                QVERIFY2(now != at, qPrintable(row()));
                const double room = strip()->property("contentWidth").toDouble() - strip()->width();
                QCOMPARE(showing(QStringLiteral("toolbarMoreBefore")), now > 1);
                QCOMPARE(showing(QStringLiteral("toolbarMoreAfter")), now < room - 1);
            }
            if (width == 1380) {
                // The first control, a palette symbol, adds its element by Enter.
                for (int step = 0; step < 40 && focused() != controls.first(); ++step)
                    key(Qt::Key_Tab);
                const QString before = documentJson(e);
                key(Qt::Key_Return);
                QTRY_VERIFY2(documentJson(e) != before, qPrintable(row()));
            }
            if (!arrange)
                continue;
            for (int step = 0; step < 40 && focused() != arrange; ++step)
                key(Qt::Key_Tab);
            QCOMPARE(focused(), arrange);
            screenshot(QStringLiteral("toolbarKeys_%1_%2").arg(row()).arg(width));
            const int before = arranged.count();
            key(width == 320 ? Qt::Key_Space : Qt::Key_Return);
            QTRY_COMPARE(arranged.count(), before + 1);
        }
    }
    bool saved(const Editor &e) const
    {
        bool unsaved = true;
        QMetaObject::invokeMethod(model(e.model), "hasUnsavedChanges", Q_RETURN_ARG(bool, unsaved));
        return !unsaved;
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorFocus)
#include "tst_diagram_editor_focus.moc"
