#include "support/test_main.h"
#include "diagram_gesture_fixture.h"

// What every diagram editor answers alike on the keyboard: the open dialog's focus, Escape
// leaving a clean board at once and asking before unsaved changes go, the edit dialog's first
// field focused each time it opens and Enter confirming it.
class TestDiagramEditorGestures : public QObject, public DiagramGestureFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }
    // The editors in two halves, so that the two shares of this test take about as long.
    void firstEditorsAskBeforeUnsavedChangesGo_data() { editorRows(0, editorCount() / 2); }
    void firstEditorsAskBeforeUnsavedChangesGo() { asksBeforeUnsavedChangesGo(); }
    void otherEditorsAskBeforeUnsavedChangesGo_data() { editorRows(editorCount() / 2, editorCount()); }
    void otherEditorsAskBeforeUnsavedChangesGo() { asksBeforeUnsavedChangesGo(); }

private:
    void asksBeforeUnsavedChangesGo()
    {
        QFETCH(int, index);
        const Editor &e = editor(index);
        // A board without changes: Escape leaves at once.
        openNew(e);
        QTest::qWait(100);
        key(Qt::Key_Escape);
        QTRY_COMPARE(m_app->navigatorDepth(), 1);

        // With a change, Escape asks; "Bleiben" has the focus, and Escape there stays.
        openNew(e);
        addElement(e);
        key(Qt::Key_Escape);
        QTRY_VERIFY(showing(QStringLiteral("discardChangesStay")));
        QVERIFY(showing(QStringLiteral("discardChangesSave")));
        QTRY_VERIFY2(focusIn(QStringLiteral("discardChangesStay")), qPrintable(focusedName()));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!showing(QStringLiteral("discardChangesStay")));
        QCOMPARE(m_app->currentPage()->objectName(), QString::fromLatin1(e.screen));

        // The edit dialog of the new element: its field holds the focus each time it opens,
        // and Enter there confirms what was typed.
        for (int round = 0; round < 2; ++round) {
            click(QString::fromLatin1(e.edit));
            QTRY_VERIFY2(focusIn(QString::fromLatin1(e.field)), qPrintable(row() + u' ' + focusedName()));
            QTest::qWait(250); // opening transition
            key(Qt::Key_A, Qt::ControlModifier);
            const QString typed = QStringLiteral("Neu%1").arg(round);
            for (const QChar c : typed)
                QTest::keyClick(m_app->window(), c.toLatin1());
            if (e.enterConfirms) {
                key(Qt::Key_Return);
            } else {
                key(Qt::Key_Return);
                QTest::qWait(100);
                QVERIFY(showing(QString::fromLatin1(e.field)));
                key(Qt::Key_Backspace);
                click(QStringLiteral("struktoTextOk"));
            }
            QTRY_VERIFY2(!showing(QString::fromLatin1(e.field)), qPrintable(row()));
            QTRY_VERIFY2(documentJson(e).contains(typed), qPrintable(documentJson(e)));
        }

        // "Speichern" asks for the name; Enter saves, and the editor goes.
        QTest::qWait(100);
        key(Qt::Key_Escape);
        QTRY_VERIFY(showing(QStringLiteral("discardChangesStay")));
        click(QStringLiteral("discardChangesSave"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        QTRY_VERIFY2(focusIn(QStringLiteral("diagramNameField")), qPrintable(focusedName()));
        QTest::qWait(250);
        key(Qt::Key_Return);
        QTRY_COMPARE(m_app->navigatorDepth(), 1);

        // The saved document opens clean: Escape leaves; a change then discarded leaves too.
        QVERIFY(AppNavigator::instance()->push(QString::fromLatin1(e.screen)));
        click(QStringLiteral("diagramOpenRow_0"));
        QTRY_VERIFY(model(e.model) && model(e.model)->property("ready").toBool());
        QVERIFY(documentJson(e).contains(QStringLiteral("Neu1")));
        addElement(e);
        QTest::qWait(100);
        key(Qt::Key_Escape);
        QTRY_VERIFY(showing(QStringLiteral("discardChangesStay")));
        click(QStringLiteral("discardChangesDiscard"));
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorGestures)
#include "tst_diagram_editor_gestures.moc"
#include <nlohmann/json.hpp>
