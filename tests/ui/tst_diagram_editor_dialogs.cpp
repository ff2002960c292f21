#include "support/test_main.h"
#include "diagram_gesture_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStyleHints>

// Every dialog each of the nine editors declares, its link dialogs included, opened twice: the
// first field holds the focus each time, Escape cancels, and Enter in that field confirms
// (a multi-line field keeps Enter for its line break, a button is pressed by it). The confirm
// button is a stand-in, so the dialog's own apply step needs no element behind it.
class TestDiagramEditorDialogs : public QObject, public DiagramGestureFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }

    void everyDialogFocusesItsFieldAndAnswersItsKeys_data() { editorRows(0, editorCount()); }
    void everyDialogFocusesItsFieldAndAnswersItsKeys()
    {
        QFETCH(int, index);
        openNew(editor(index));
        const QList<QObject *> dialogs = diagramDialogs();
        QVERIFY2(!dialogs.isEmpty(), "no dialog found");
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent standIn(engine);
        standIn.setData("import QtQuick.Controls\nButton {}\n", QUrl());
        for (QObject *dialog : dialogs) {
            const QString name = dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                                                : dialog->objectName();
            std::unique_ptr<QObject> button(standIn.create());
            QVERIFY2(button, qPrintable(standIn.errorString()));
            QSignalSpy confirmed(button.get(), SIGNAL(clicked()));
            const QVariant ownButton = dialog->property("confirmButton");
            dialog->setProperty("confirmButton", QVariant::fromValue(button.get()));
            for (int round = 0; round < 2; ++round) {
                const QString where = name + u' ' + QString::number(round);
                QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
                QTRY_VERIFY2(dialog->property("opened").toBool(), qPrintable(where));
                QTRY_VERIFY2(focusInField(dialog), qPrintable(where + u' ' + focusedName()));
                if (round == 0) {
                    key(Qt::Key_Escape);
                    QTRY_VERIFY2(!dialog->property("visible").toBool(), qPrintable(where));
                    QCOMPARE(confirmed.count(), 0);
                    continue;
                }
                // A text area keeps Enter for its line break, a button in the content is pressed.
                const bool ownEnter = focused() && (focused()->inherits("QQuickTextEdit") || focused()->inherits("QQuickAbstractButton"));
                key(Qt::Key_Return);
                QVERIFY2(confirmed.count() == (ownEnter ? 0 : 1), qPrintable(where + u' ' + focusedName()));
                QMetaObject::invokeMethod(dialog, "close");
                QTRY_VERIFY2(!dialog->property("visible").toBool(), qPrintable(where));
            }
            dialog->setProperty("confirmButton", ownButton);
        }
    }

    // A tapped suggestion then one click on OK confirms: the tap leaves nothing (a focus, an
    // edit under way) that the click would first have to end.
    void aTappedSuggestionThenOneClickConfirms_data() { editorRows(0, editorCount()); }
    void aTappedSuggestionThenOneClickConfirms()
    {
        QFETCH(int, index);
        openNew(editor(index));
        for (QObject *dialog : diagramDialogs()) {
            QList<QQuickItem *> chipRows;
            for (QQuickItem *i : dialog->findChildren<QQuickItem *>())
                if (inheritsQml(i, "DiagramSuggestionChips_QML"))
                    chipRows << i;
            if (chipRows.isEmpty())
                continue;
            const QString name = dialog->objectName();
            auto *ok = dialog->property("confirmButton").value<QQuickItem *>();
            QVERIFY2(ok, qPrintable(name));
            QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
            QTRY_VERIFY2(dialog->property("opened").toBool(), qPrintable(name));
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            // Suggestions of the dialog's own come from an element behind it: stand-ins here.
            for (QQuickItem *chips : chipRows) {
                chips->setProperty("suggestions", QStringList{QStringLiteral("Tür geöffnet")});
                chips->setVisible(true);
            }
            QVERIFY(m_app->renderFrame());
            QQuickItem *chip = nullptr;
            for (QList<QQuickItem *> todo = chipRows; !todo.isEmpty() && !chip;) {
                QQuickItem *i = todo.takeFirst();
                if (i->objectName() == u"diagramSuggestionChip" && i->isVisible())
                    chip = i;
                todo << i->childItems();
            }
            QVERIFY2(chip, qPrintable(name));
            QVERIFY(m_app->clickCentre(chip));
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            QVERIFY2(ok->isEnabled(), qPrintable(name));
            QSignalSpy clicked(ok, SIGNAL(clicked()));
            const QPoint at = sceneCentre(ok).toPoint();
            QTest::mouseMove(m_app->window(), at);
            QVERIFY(m_app->renderFrame());
            // A hand's click: the events between press and release run in between.
            QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
            QTest::qWait(60);
            QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at);
            QVERIFY2(clicked.count() == 1, qPrintable(name));
            if (dialog->property("visible").toBool())
                QMetaObject::invokeMethod(dialog, "close");
            QTRY_VERIFY2(!dialog->property("visible").toBool(), qPrintable(name));
        }
    }

private:
    static bool inheritsQml(const QObject *o, const char *prefix)
    {
        for (const QMetaObject *m = o->metaObject(); m; m = m->superClass())
            if (QByteArray(m->className()).startsWith(prefix))
                return true;
        return false;
    }
    // The dialogs of the page on top that are built on the editors' dialog frame.
    QList<QObject *> diagramDialogs() const
    {
        QList<QObject *> out;
        for (QObject *o : m_app->currentPage()->findChildren<QObject *>()) {
            for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
                if (QByteArray(m->className()).startsWith("DiagramDialog_QML")) {
                    out.append(o);
                    break;
                }
            }
        }
        return out;
    }
    // The focus lies in the dialog's named first field, or, without one, in its content.
    bool focusInField(QObject *dialog) const
    {
        auto *target = dialog->property("firstField").value<QQuickItem *>();
        if (!target)
            target = dialog->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *i = focused(); i && target; i = i->parentItem())
            if (i == target)
                return true;
        return false;
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorDialogs)
#include "tst_diagram_editor_dialogs.moc"
