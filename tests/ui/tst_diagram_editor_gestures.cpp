#include "support/test_main.h"
#include "diagram_gesture_fixture.h"
#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/pap_models.h"
#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/models/use_case_models.h"

#include <QGuiApplication>
#include <QStyleHints>

// What every diagram editor answers alike on the keyboard: the open dialog's focus, Escape
// leaving a clean board at once and asking before unsaved changes go, the edit dialog's first
// field focused each time it opens, a tap outside keeping what was typed, and Enter confirming it.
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

    // Elements far off screen leave the scene (the renderer walks every item on every frame)
    // and come back as the board pans to them; one editor of each family.
    void farElementsShowOnlyNearTheView_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("json");
        const QPointF nearAt(80, 120), farAt(6000, 120);
        const auto json = [](const auto &doc) { return QString::fromStdString(doc.toJson().dump()); };
        const auto named = [](const char *id) { return QString::fromLatin1(id); };

        nlohmann::ordered_json classes = nlohmann::ordered_json::array();
        for (const auto &[id, at] : {std::pair{"near", nearAt}, std::pair{"far", farAt}})
            classes.push_back({{"id", id}, {"name", id}, {"position", {{"dx", at.x()}, {"dy", at.y()}}}});
        QTest::newRow("class") << 2 << "class_"
                               << QString::fromStdString(nlohmann::ordered_json{{"classes", classes}}.dump());

        UcDocument useCase;
        for (const auto &[id, at] : {std::pair{"near", nearAt}, std::pair{"far", farAt}}) {
            UcNode n;
            n.id = named(id);
            n.kind = UcNodeKind::useCase;
            n.name = n.id;
            n.position = at;
            n.size = ucDefaultNodeSize(UcNodeKind::useCase);
            useCase.nodes.append(n);
        }
        QTest::newRow("use case") << 4 << "node_" << json(useCase);

        StateDocument state;
        ActivityDocument activity;
        PapDocument pap;
        for (const auto &[id, at] : {std::pair{"near", nearAt}, std::pair{"far", farAt}}) {
            state.nodes.append(StateNode(named(id), StateNodeKind::simple, named(id), at));
            activity.nodes.append(ActivityNode(named(id), ActivityNodeKind::action, named(id), at));
            pap.nodes.append(PapNode(named(id), PapNodeKind::process, named(id), at));
        }
        QTest::newRow("state") << 5 << "state_" << json(state);
        QTest::newRow("activity") << 6 << "node_" << json(activity);
        QTest::newRow("flowchart") << 7 << "symbol_" << json(pap);
    }
    void farElementsShowOnlyNearTheView()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        QFETCH(QString, json);
        const Editor &e = editor(index);
        openNew(e);
        QVERIFY(QMetaObject::invokeMethod(model(e.model), "openJson", Q_ARG(QString, json), Q_ARG(QString, QString())));
        const QString nearItem = prefix + QStringLiteral("near"), farItem = prefix + QStringLiteral("far");
        QTRY_VERIFY(item(nearItem) && item(farItem));
        QVERIFY(panBoardTo(0));
        QTRY_VERIFY(showing(nearItem) && !showing(farItem));
        QVERIFY(panBoardTo(5800));
        QTRY_VERIFY(showing(farItem) && !showing(nearItem));
    }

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
            if (round == 0) {
                // A tap outside keeps the dialog open with what was typed.
                QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
                QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, QPoint(4, m_app->window()->height() - 4));
                QTest::qWait(300);
                QVERIFY2(showing(QString::fromLatin1(e.field)), qPrintable(row()));
                QTRY_VERIFY2(focusIn(QString::fromLatin1(e.field)), qPrintable(row() + u' ' + focusedName()));
                QVERIFY2(item(QString::fromLatin1(e.field))->property("text").toString().contains(typed), qPrintable(row()));
            }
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
        // Enter confirms once the dialog has finished opening, which a busy machine draws out.
        QTRY_VERIFY(m_app->window()->findChild<QObject *>(QStringLiteral("DiagramNamePrompt"))
                    && m_app->window()->findChild<QObject *>(QStringLiteral("DiagramNamePrompt"))->property("opened").toBool());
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
