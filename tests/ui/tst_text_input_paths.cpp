// Every way text arrives at once (the paste keys, the context menu, a middle-click with the
// primary selection, a drop, an input method's commit) is cut to the editor's limit with the
// same message: in the programming task's code editor and in the profile-name field.

#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The slots share one window and the two editors that editor() makes on first need and then
// reuses, so each slot sets the text, caret or focus it relies on and does not count on what the
// one before left.
class TestTextInputPaths : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Owned here: setParentItem() gives the form a visual parent, not an owner. It is null until a
    // profile row asks for it, and again once editor() has switched to the code page.
    std::unique_ptr<QQuickItem> m_form;

    // A point halfway across the item but at most 20 below its top, so in a tall editor it falls
    // on the first lines: a height of 400 gives y 20, a height of 30 gives 15. The result is in
    // scene coordinates, which the window's mouse and drop events need.
    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, std::min(item->height() / 2, 20.0))).toPoint();
    }

    // The code editor of a programming task, or the sign-in form's profile-name field.
    QQuickItem *editor(const QString &which)
    {
        // A programming task that is already open is reused; otherwise the stack is unwound to its
        // first page and the task pushed anew. The result is null when page or field did not come.
        if (which == u"code"_s) {
            QQuickItem *field = m_app->findVisual(u"programmingCodeField"_s, m_app->currentPage());
            if (!field || m_app->currentPage()->objectName() != u"ProgrammingTaskScreen"_s) {
                // The form lies over the page with z 100 and would take the clicks and drops meant
                // for the code editor.
                m_form.reset();
                while (m_app->navigatorDepth() > 1)
                    AppNavigator::instance()->pop();
                if (!AppNavigator::instance()->push(u"ProgrammingTaskScreen"_s, {{u"taskId"_s, u"ae_easy_even_odd"_s}})
                    || !m_app->waitForPage(u"ProgrammingTaskScreen"_s))
                    return nullptr;
                (void)QTest::qWaitFor([&] { return (field = m_app->findVisual(u"programmingCodeField"_s, m_app->currentPage())); });
            }
            // The wait's result can be dropped because its lambda stores each lookup in field:
            // after a timeout field is still null.
            return field;
        }
        if (!m_form) {
            QQmlEngine *engine = qmlEngine(m_app->root());
            QQmlComponent component(engine);
            component.setData("import QtQuick\nimport Veltaro\nLocalSignInForm { width: 400 }", QUrl());
            // create() hands the object to its caller, so the form outlives the local component. A
            // QML error gives null.
            m_form.reset(qobject_cast<QQuickItem *>(component.create()));
            if (!m_form)
                return nullptr;
            m_form->setParentItem(m_app->window()->contentItem());
            m_form->setZ(100);
        }
        // The named item is the field around the text item; text, length and cursorPosition are
        // read from the item in its editor property.
        QQuickItem *field = m_app->findVisual(u"signInProfileName"_s, m_form.get());
        return field ? qvariant_cast<QQuickItem *>(field->property("editor")) : nullptr;
    }

    // Brings `text` in through one path; false where that path does not exist for the editor.
    bool bringIn(const QString &path, QQuickItem *target, const QString &text)
    {
        QWindow *window = m_app->window();
        // Used by the middle-click and the drop. The paste keys and the input method go to
        // whatever has the focus, so the caller must have focused target before.
        const QPoint at = centreOf(target);
        if (path == u"ctrl+v"_s || path == u"shift+insert"_s) {
            QGuiApplication::clipboard()->setText(text);
            if (path == u"ctrl+v"_s)
                QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(window, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (path == u"context menu"_s) {
            QQuickItem *field = target->parentItem();
            while (field && !field->property("contextMenu").isValid())
                field = field->parentItem();
            if (!field)
                return false;
            QGuiApplication::clipboard()->setText(text);
            QMetaObject::invokeMethod(field, "openContextMenu");
            auto *menu = qvariant_cast<QObject *>(field->property("contextMenu"));
            QQuickItem *entry = nullptr;
            for (QObject *child : menu->findChildren<QObject *>()) {
                // The entry is found by its German label, which works because initTestCase sets
                // the locale to de. The class check keeps out other children that carry the same
                // text.
                if (child->property("text").toString() == u"Einfügen"_s && child->inherits("QQuickMenuItem"))
                    entry = qobject_cast<QQuickItem *>(child);
            }
            if (!entry || !m_app->renderFrame())
                return false;
            QTest::qWait(250); // the menu opens
            QMetaObject::invokeMethod(entry, "clicked");
        } else if (path == u"middle-click"_s) {
            QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(window, Qt::MiddleButton, {}, at);
        } else if (path == u"drop"_s) {
            QMimeData data;
            data.setText(text);
            // The window passes a drop on to the items that took the drag as it entered, so the
            // enter event has to come first. Both are sent synchronously, so data on the stack
            // outlives them.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &drop);
        } else if (path == u"input method"_s) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        }
        // True says that the input was sent, not that text arrived; the caller checks the editor
        // for that.
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        LocaleProvider::instance()->setMode(u"de"_s);
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 5000));
        m_app->window()->resize(900, 1000);
    }
    void cleanupTestCase()
    {
        // The form was made in the app's engine, so it goes before the app. The warnings are read
        // last, to take in those raised while both close.
        m_form.reset();
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void everyPathIsCapped_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        for (const char *path : {"ctrl+v", "shift+insert", "context menu", "middle-click", "drop", "input method"}) {
            QTest::addRow("profile name, %s", path) << u"profile"_s << QString::fromLatin1(path) << 64;
            // QByteArray compares the characters, where two const char pointers would compare
            // addresses.
            if (QByteArray(path) != "context menu")
                QTest::addRow("code editor, %s", path) << u"code"_s << QString::fromLatin1(path) << 100000;
        }
    }
    void everyPathIsCapped()
    {
        QFETCH(QString, which);
        QFETCH(QString, path);
        QFETCH(int, limit);
        if (path == u"middle-click"_s && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no primary selection");
        QQuickItem *target = editor(which);
        QVERIFY(target);
        QVERIFY(m_app->renderFrame());
        // With the caret between a and b the text has to go into existing text, and two characters
        // of the limit are already used.
        target->setProperty("text", u"ab"_s);
        target->forceActiveFocus();
        target->setProperty("cursorPosition", 1);
        QTRY_VERIFY(target->hasActiveFocus());

        QSignalSpy toasts(AppNavigator::instance(), &AppNavigator::toastRequested);
        // Ten times what fits, so a path that skips the cap cannot pass by chance.
        const QString incoming = QString(limit * 10, u'x');
        QVERIFY(bringIn(path, target, incoming));
        QTRY_COMPARE(target->property("length").toInt(), limit);
        const QString text = target->property("text").toString();
        // Both old characters stay and the rest is filled up: 62 x for a limit of 64, 99998 for
        // 100000.
        QCOMPARE(text.count(u'x'), limit - 2);
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toMap().value(u"text"_s).toString(),
                 u"Eingefügter Text gekürzt: Hier passen höchstens %1 Zeichen hinein."_s.arg(limit));
        // A full editor takes no typed key; what came in is one step that Ctrl+Z takes back.
        target->forceActiveFocus();
        QTest::keyClick(m_app->window(), Qt::Key_Q);
        if (which == u"code"_s) {
            // Nor Return or Tab, which the code editor types itself.
            QTest::keyClick(m_app->window(), Qt::Key_Return);
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
        }
        QCOMPARE(target->property("text").toString(), text);
        // One undo has to bring back ab, which fails if the cut is recorded as an insertion with a
        // separate removal after it.
        QTest::keyClick(m_app->window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(target->property("text").toString(), u"ab"_s);

        // What fits goes in whole, without a message.
        target->setProperty("text", u"ab"_s);
        target->setProperty("cursorPosition", 1);
        toasts.clear();
        QVERIFY(bringIn(path, target, u"xyz"_s));
        // At the caret, or where the pointer let go (the end of the line).
        QTRY_VERIFY(QStringList({u"axyzb"_s, u"abxyz"_s}).contains(target->property("text").toString()));
        QCOMPARE(toasts.size(), 0);
    }

    // "Startercode zurücksetzen" after a big paste shows the starter at once, drawn in the field.
    void resetAfterBigPasteShowsTheStarter_data()
    {
        // 100000 is the code editor's own limit, so with the starter already in the field that
        // paste is cut as well.
        QTest::addColumn<int>("pasted");
        QTest::newRow("20000") << 20000;
        QTest::newRow("100000") << 100000;
    }
    void resetAfterBigPasteShowsTheStarter()
    {
        QFETCH(int, pasted);
        QQuickItem *target = editor(u"code"_s);
        QVERIFY(target);
        QObject *model = m_app->currentPage()->property("model").value<QObject *>();
        QVERIFY(model);
        QVERIFY(QMetaObject::invokeMethod(model, "resetStarter"));
        QTRY_VERIFY(target->property("length").toInt() > 0);
        const QString starter = target->property("text").toString();
        target->forceActiveFocus();
        target->setProperty("cursorPosition", target->property("length"));
        QString code;
        // The line has 24 characters, so 20000 takes 834 lines or 20016 characters, which left()
        // trims to the size asked for.
        while (code.size() < pasted)
            code += u"int value = 42; // line\n"_s;
        QGuiApplication::clipboard()->setText(code.left(pasted));
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(target->property("length").toInt() > pasted / 2);
        QVERIFY(m_app->renderFrame());

        QVERIFY(QMetaObject::invokeMethod(model, "resetStarter"));
        QTRY_COMPARE(target->property("text").toString(), starter);
        QVERIFY(m_app->renderFrame());
        // Within a few frames, and then for good.
        QTest::qWait(100);
        QVERIFY(m_app->renderFrame());
        // The first lines of the field hold drawn text: pixels of the text colour, not only the
        // field's background.
        const QRectF band = target->mapRectToScene(QRectF(0, 0, target->width(), 60));
        const QImage shot = m_app->grab().copy(band.toRect());
        QVERIFY(!shot.isNull());
        // One pixel near the band's lower right corner stands for the background. Text is then
        // counted by its distance in lightness, which works for dark text on light and light on
        // dark.
        const QColor background = shot.pixelColor(shot.width() - 2, shot.height() - 2);
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.lightness() - background.lightness()) > 60)
                    ++inked;
            }
        }
        QVERIFY2(inked > 50, qPrintable(QString::number(inked)));
    }

    // The profile name field says what it takes once it is full.
    void profileNameSaysItsLimit()
    {
        QQuickItem *target = editor(u"profile"_s);
        QVERIFY(target);
        // The helper text sits on the outer field's decoration, while target is the text item
        // inside. m_form is set here because editor() has just made or reused it.
        auto *field = m_app->findVisual(u"signInProfileName"_s, m_form.get());
        auto *decoration = qvariant_cast<QObject *>(field->property("decoration"));
        // One character below the limit the helper text must be empty; the 64th has to bring it
        // up.
        target->setProperty("text", QString(63, u'n'));
        QTRY_COMPARE(decoration->property("helperText").toString(), QString());
        target->setProperty("text", QString(64, u'n'));
        QTRY_COMPARE(decoration->property("helperText").toString(), u"höchstens 64 Zeichen"_s);
    }
};

VELTARO_TEST_MAIN(TestTextInputPaths)
#include "tst_text_input_paths.moc"
