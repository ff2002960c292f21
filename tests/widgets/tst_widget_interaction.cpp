/*
 * Loads one scene with a text field, keypad, split view and canvas into an offscreen window and
 * drives it with synthetic mouse, key and wheel events. Helpers find items by objectName and read
 * results through QML properties, since the controls are known here only by their QML side. The
 * view is shared by all tests, which Qt Test runs in the order they are declared: the text "12C"
 * left by one test is what the next ones expect. Warnings gathered along the way fail the run at
 * the end.
 */
#include "support/test_main.h"
#include "platform/app_services.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The shared controls driven through their real QML, offscreen: the keypad typing into a
// field without taking its focus, the filter on typed text, a press outside the field,
// the split view's handle and the viewer's wheel.
class TestWidgetInteraction : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Made after the test runner's own message handler, so it sees the warnings first.
    std::unique_ptr<WarningCollector> m_warnings;
    // Holds the scene file and is handed to prepareEngine; declared first, it outlives the engine
    // and the view.
    QTemporaryDir m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickView> m_view;

    // Repeater delegates are visual children only, so the search follows the item tree.
    static QQuickItem *find(QQuickItem *from, const QString &name)
    {
        // Depth first, starting with the item itself, so the first match in child order wins and a
        // name used twice would hide the later item.
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    // Searches from the root at each call and gives null for an unknown name, which most callers
    // use without a check.
    QQuickItem *item(const char *name) const { return find(m_view->rootObject(), QLatin1String(name)); }
    // The item inside the field that takes the active focus and holds the caret.
    QQuickItem *editor() const { return qvariant_cast<QQuickItem *>(item("field")->property("editor")); }
    // The same object that the scene binds to the keypad, so a text read here shows the edits of
    // both.
    QObject *controller() const { return qvariant_cast<QObject *>(item("field")->property("controller")); }
    QString fieldText() const { return controller()->property("text").toString(); }
    int caret() const { return editor()->property("cursorPosition").toInt(); }

    void click(QQuickItem *target) const
    {
        // Scene coordinates are the window's own here, so the mapped centre can go straight to the
        // mouse event.
        const QPointF centre(target->width() / 2, target->height() / 2);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, target->mapToScene(centre).toPoint());
    }
    void clickKey(const QString &label) const
    {
        QQuickItem *key = find(item("keypad"), u"hexKey_" + label);
        // On a missing key this returns from clickKey only. The calling test goes on and fails at
        // its next comparison.
        QVERIFY2(key, qPrintable(label));
        click(key);
    }
    void wheel(QPointF at, QPoint angleDelta, Qt::KeyboardModifiers modifiers) const
    {
        // The pixel delta is left empty, so the angle delta carries the movement; 120 is one notch
        // of an ordinary wheel. sendEvent delivers at once, so the result can be read right after
        // the call.
        QWheelEvent event(at, m_view->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_view.get(), &event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before the engine, so that warnings from loading the scene are caught.
        m_warnings = std::make_unique<WarningCollector>();
        const QString scene = m_dir.filePath(QStringLiteral("Scene.qml"));
        QFile file(scene);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two counters on the root item let the tests tell an edit of the field from a signal
        // of the keypad. The initial share of 0.9 lies above the maximum of 0.8 on purpose: the
        // drag test checks that it is brought down.
        file.write(R"(
import QtQuick
import QtQuick.Controls
import Veltaro
Item {
    id: scene
    width: 640; height: 560
    property int keypadChanges: 0
    property int edits: 0
    AppTextField {
        id: field
        objectName: "field"
        x: 10; y: 10; width: 300
        inputFilters: AppTextInput.hexInputFormatters
        onChanged: scene.edits++
    }
    Rectangle { objectName: "elsewhere"; x: 420; y: 10; width: 100; height: 40 }
    HexKeypad {
        objectName: "keypad"
        x: 10; y: 100; width: 360
        controller: field.controller
        onChanged: scene.keypadChanges++
    }
    HorizontalSplitView {
        objectName: "split"
        x: 0; y: 280; width: 612; height: 100
        initialLeftShare: 0.9; minimumLeftShare: 0.2; maximumLeftShare: 0.8
        leftPane: Rectangle { objectName: "leftPane"; color: "red" }
        rightPane: Rectangle { color: "blue" }
    }
    ZoomablePlayCanvas {
        objectName: "canvas"
        x: 0; y: 400; width: 300; height: 150
        Rectangle { width: 1100; height: 700; color: "green" }
    }
}
)");
        file.close();

        m_engine = std::make_unique<QQmlEngine>();
        AppServices::prepareEngine(m_engine.get(), m_dir.path());
        m_view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
        m_view->setSource(QUrl::fromLocalFile(scene));
        QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(m_warnings->warnings().join(u'\n')));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // The helpers below use the editor without a null check, so a missing one has to stop the
        // run here.
        QVERIFY(editor());
    }

    void cleanupTestCase()
    {
        // The view goes before its engine, and both before the check, so warnings from teardown
        // count too.
        m_view.reset();
        m_engine.reset();
        QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n')));
    }

    void keypadTypesAtTheCaretAndLeavesTheFocus()
    {
        click(item("field"));
        QTRY_VERIFY(editor()->hasActiveFocus());

        // The hexadecimal filter drops what the physical keyboard must not type.
        for (char c : QByteArrayLiteral("fe8g0 /"))
            QTest::keyClick(m_view.get(), c);
        // Seven keys were typed; "g", the space and the slash were dropped.
        QCOMPARE(fieldText(), QStringLiteral("fe80"));
        QVERIFY(m_view->rootObject()->property("edits").toInt() > 0);
        // Two steps left from 4 put the caret at 2, so the keypad has to insert in the middle:
        // "fe" + "A" + "80", with the caret then at 3.
        QTest::keyClick(m_view.get(), Qt::Key_Left);
        QTest::keyClick(m_view.get(), Qt::Key_Left);
        QCOMPARE(caret(), 2);

        clickKey(QStringLiteral("A"));
        QCOMPARE(fieldText(), QStringLiteral("feA80"));
        QCOMPARE(caret(), 3);
        QVERIFY(editor()->hasActiveFocus());
        QCOMPARE(m_view->rootObject()->property("keypadChanges").toInt(), 1);

        // The backspace key is looked up by its one-character label like the other keys. It takes
        // the "A" away again and counts as the second change.
        clickKey(QString(QChar(0x232B)));
        QCOMPARE(fieldText(), QStringLiteral("fe80"));
        QCOMPARE(caret(), 2);
        QVERIFY(editor()->hasActiveFocus());
        QCOMPARE(m_view->rootObject()->property("keypadChanges").toInt(), 2);
    }

    void textSetFromCodeTakesKeysAtTheEnd()
    {
        // Written to the controller and not typed, so the caret left at 2 by the test before must
        // not decide where "C" lands.
        controller()->setProperty("text", QStringLiteral("12"));
        QCOMPARE(editor()->property("text").toString(), QStringLiteral("12"));
        clickKey(QStringLiteral("C"));
        QCOMPARE(fieldText(), QStringLiteral("12C"));
        QCOMPARE(caret(), 3);
    }

    void disabledKeypadChangesNothing()
    {
        QQuickItem *keypad = item("keypad");
        // Earlier tests have already raised the counter, so it is compared with its value at this
        // point.
        const int changes = m_view->rootObject()->property("keypadChanges").toInt();
        keypad->setEnabled(false);
        clickKey(QStringLiteral("B"));
        QCOMPARE(fieldText(), QStringLiteral("12C"));
        QCOMPARE(m_view->rootObject()->property("keypadChanges").toInt(), changes);
        // The scene is shared, so the keypad is switched back on for whatever follows.
        keypad->setEnabled(true);
    }

    void pressOutsideRemovesTheFocus()
    {
        click(item("field"));
        QTRY_VERIFY(editor()->hasActiveFocus());
        // The target is a plain Rectangle that handles no press itself, so the loss of focus has
        // to come from the field's side.
        click(item("elsewhere"));
        QVERIFY(!editor()->hasActiveFocus());
        QVERIFY(!item("field")->hasActiveFocus());
        QCOMPARE(fieldText(), QStringLiteral("12C"));
    }

    // The menu is built at the first right click only, and then acts on the field's text.
    void rightClickOpensTheEditMenu()
    {
        QQuickItem *field = item("field");
        QVERIFY(!qvariant_cast<QObject *>(field->property("contextMenu")));
        const QPointF centre(field->width() / 2, field->height() / 2);
        QTest::mouseClick(m_view.get(), Qt::RightButton, {}, field->mapToScene(centre).toPoint());
        QObject *menu = nullptr;
        // The condition also fetches the menu anew at each try, because it does not exist before
        // the click. "opened" turns true only once the opening transition is over.
        QTRY_VERIFY((menu = qvariant_cast<QObject *>(field->property("contextMenu"))) && menu->property("opened").toBool());
        QObject *selectAll = nullptr;
        for (QObject *entry : menu->findChildren<QObject *>()) {
            // The class is compared by name because QQuickMenuItem has no public header. The entry
            // is found by its German caption, so a changed wording ends at the check below.
            if (entry->inherits("QQuickMenuItem") && entry->property("text").toString() == u"Alles auswählen")
                selectAll = entry;
        }
        QVERIFY(selectAll);
        // Emits the entry's signal directly, without a click on it.
        QVERIFY(QMetaObject::invokeMethod(selectAll, "triggered"));
        QCOMPARE(editor()->property("selectedText").toString(), fieldText());
        QMetaObject::invokeMethod(menu, "close");
        // Waits until the menu is gone, so that it cannot take the mouse events of the next test.
        QTRY_VERIFY(!menu->property("visible").toBool());
    }

    void splitHandleDragStopsAtTheLimit()
    {
        QQuickItem *split = item("split");
        QQuickItem *handle = item("splitHandle");
        QCOMPARE(split->property("leftShare").toReal(), 0.8);
        // Of the 612 pixels the handle takes 12, which leaves 600 for the panes: 0.8 * 600 = 480.
        QCOMPARE(item("leftPane")->width(), 480.0);

        // The middle of the handle, which is 12 wide and 100 high.
        QPoint at = handle->mapToScene(QPointF(6, 50)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, at);
        // Ten moves of 10 pixels each make 100, and the pane must follow by the full amount, from
        // 480 to 380, with nothing lost to a drag threshold.
        for (int i = 0; i < 10; ++i) {
            at.rx() -= 10;
            QTest::mouseMove(m_view.get(), at);
        }
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at);
        QCOMPARE(item("leftPane")->width(), 380.0);

        // The handle has moved with the first drag, so its place is worked out again.
        at = handle->mapToScene(QPointF(6, 50)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, at);
        // Beyond the split view's right edge at 612, so the share has to stop at its maximum.
        at.rx() = 630;
        QTest::mouseMove(m_view.get(), at);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at);
        QCOMPARE(split->property("leftShare").toReal(), 0.8);
    }

    void canvasWheelPansAndControlWheelZooms()
    {
        QQuickItem *canvas = item("canvas");
        QObject *transform = qvariant_cast<QObject *>(canvas->property("transformation"));
        QVERIFY(transform);
        // The centre of the 300 by 150 canvas. Its content measures 1100 by 700, so there is
        // something to pan to.
        const QPointF at = canvas->mapToScene(QPointF(150, 75));

        // A plain notch down moves the content up, hence the negative y, and must leave the scale
        // at 1.
        wheel(at, QPoint(0, -120), {});
        QCOMPARE(transform->property("scale").toReal(), 1.0);
        QVERIFY(transform->property("translation").toPointF().y() < 0);

        wheel(at, QPoint(0, 120), Qt::ControlModifier);
        QVERIFY(transform->property("scale").toReal() > 1.0);

        // Locked while an element is dragged: the wheel leaves the view alone.
        const qreal scale = transform->property("scale").toReal();
        canvas->setProperty("interactionLocked", true);
        // The same event that zoomed in a moment ago, so an unchanged scale can be put down to the
        // lock.
        wheel(at, QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(transform->property("scale").toReal(), scale);
    }
};

VELTARO_TEST_MAIN(TestWidgetInteraction)
#include "tst_widget_interaction.moc"
