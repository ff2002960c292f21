#include "support/test_main.h"
#include "diagram_gesture_fixture.h"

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
    bool saved(const Editor &e) const
    {
        bool unsaved = true;
        QMetaObject::invokeMethod(model(e.model), "hasUnsavedChanges", Q_RETURN_ARG(bool, unsaved));
        return !unsaved;
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorFocus)
#include "tst_diagram_editor_focus.moc"
