// Whenever a popup, sheet, overlay or dialog closes, the page below holds the keys again:
// every registered screen's popups are opened and closed, and then Escape (or Alt+Left) still
// leaves the page, without a click.

#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/app_l10n.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPopupKeys : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    bool focusInPopup() const
    {
        for (QQuickItem *item = m_app->window()->activeFocusItem(); item; item = item->parentItem()) {
            if (item->inherits("QQuickPopupItem"))
                return true;
        }
        return false;
    }

    // The first control of the item that Tab reaches, as a click or Tab in the popup gives it.
    static QQuickItem *firstControl(QQuickItem *item)
    {
        if (!item || !item->isVisible() || !item->isEnabled())
            return nullptr;
        if (item->activeFocusOnTab())
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *hit = firstControl(child))
                return hit;
        }
        return nullptr;
    }

    QString focusChain() const
    {
        QStringList chain;
        for (QQuickItem *item = m_app->window()->activeFocusItem(); item; item = item->parentItem())
            chain << QString::fromLatin1(item->metaObject()->className()) + u':' + item->objectName();
        return chain.isEmpty() ? u"nothing"_s : chain.join(u" < "_s);
    }

    void backToMenu()
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 10000));
    }

    // The page went, or it asked first because it holds work: either way the key reached it.
    bool keyLeaves(const QPointer<QQuickItem> &page, Qt::Key key, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(m_app->window(), key, mods);
        return QTest::qWaitFor([&] {
            if (!page || m_app->currentPage() != page)
                return true;
            const auto dialogs = page->findChildren<QObject *>(u"discardChangesDialog"_s);
            return std::any_of(dialogs.begin(), dialogs.end(),
                               [](QObject *d) { return d->property("visible").toBool(); });
        }, 3000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        AppL10n::setSystemLanguagesOverride(QStringList{u"de-DE"_s});
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 8000));
    }

    void cleanupTestCase()
    {
        m_app.reset();
    }

    // The screens in four shares, one function each, so that CTest runs them side by side.
    static void screenRows(int share)
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("altLeft");
        const auto screens = ScreenRegistry::all();
        QVERIFY(!screens.isEmpty());
        for (int i = share; i < screens.size(); i += 4)
            QTest::newRow(qPrintable(screens.at(i).name)) << screens.at(i).name << (i / 4 % 2 == 1);
    }

    void keysAfterPopupsFirstShare_data() { screenRows(0); }
    void keysAfterPopupsFirstShare() { keysAfterEveryPopup(); }
    void keysAfterPopupsSecondShare_data() { screenRows(1); }
    void keysAfterPopupsSecondShare() { keysAfterEveryPopup(); }
    void keysAfterPopupsThirdShare_data() { screenRows(2); }
    void keysAfterPopupsThirdShare() { keysAfterEveryPopup(); }
    void keysAfterPopupsFourthShare_data() { screenRows(3); }
    void keysAfterPopupsFourthShare() { keysAfterEveryPopup(); }

    // The level-up card, which shows over any page: Escape closes it, Enter takes its one
    // answer (OK), and the page holds the keys again.
    void levelUpCardAnswersEscapeAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void levelUpCardAnswersEscapeAndEnter()
    {
        QFETCH(int, key);
        backToMenu();
        QQuickItem *host = m_app->findItem(u"xpLevelUpHost"_s);
        QVERIFY(host);
        QVERIFY(QMetaObject::invokeMethod(host, "showLevelUpDialog", Q_ARG(QVariant, 1), Q_ARG(QVariant, 2),
                                          Q_ARG(QVariant, u"Netzwerk-Neuling"_s)));
        QObject *card = nullptr;
        QTRY_VERIFY((card = host->findChild<QObject *>(u"xpLevelUpCard"_s)) && card->property("opened").toBool());
        const QPointer<QObject> shown(card);
        QTest::keyClick(m_app->window(), Qt::Key(key));
        QTRY_VERIFY(!shown || !shown->property("visible").toBool());
        QTRY_VERIFY2(m_app->pageHoldsKeys(), qPrintable(focusChain()));
    }

private:
    void keysAfterEveryPopup()
    {
        QFETCH(QString, screen);
        QFETCH(bool, altLeft);
        backToMenu();
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen, 20000));
        m_app->renderFrame();
        const QPointer<QQuickItem> page = m_app->currentPage();
        QVERIFY(page);
        if (!page->property("showBack").toBool() || !page->property("showAppBar").toBool())
            QSKIP("the page has no back action");
        // A page that asks first (an editor's open-or-new question) is answered with Enter on the
        // button that holds the focus; a notice it shows is closed.
        if (QTest::qWaitFor([&] { return focusInPopup(); }, 150)) {
            QQuickItem *focused = m_app->window()->activeFocusItem();
            QObject *owner = focused;
            while (owner && !owner->inherits("QQuickPopup"))
                owner = owner->parent();
            QVERIFY(owner);
            QTRY_VERIFY(owner->property("opened").toBool());
            focused = m_app->window()->activeFocusItem();
            if (focused->metaObject()->indexOfSignal("clicked()") >= 0)
                QTest::keyClick(m_app->window(), Qt::Key_Return);
            else
                QMetaObject::invokeMethod(owner, "close");
            // A start question whose answer is "not now" takes the page with it.
            if (QTest::qWaitFor([&] { return !page || m_app->currentPage() != page; }, 500))
                QSKIP("the page's own start question left it");
            QTRY_VERIFY2(m_app->pageHoldsKeys(), qPrintable(u"after the page's own question: "_s + focusChain()));
        }

        QList<QPointer<QObject>> popups;
        for (QObject *child : page->findChildren<QObject *>()) {
            // Popups of controls the page does not show (a folded panel's drop-down) stay shut.
            const auto *parent = child->property("parent").value<QQuickItem *>();
            if (child->inherits("QQuickPopup") && parent && parent->isVisible() && parent->window())
                popups.append(child);
        }
        int opened = 0;
        QStringList notClosedByEscape;
        for (const QPointer<QObject> &popup : popups) {
            // Opening one may have made another go (a sheet that replaces its content).
            if (!popup)
                continue;
            QMetaObject::invokeMethod(popup, "open");
            if (!QTest::qWaitFor([&] { return popup && popup->property("opened").toBool(); }, 2000))
                continue;
            ++opened;
            if (QQuickItem *control = firstControl(popup->property("contentItem").value<QQuickItem *>()))
                control->forceActiveFocus(Qt::MouseFocusReason);
            // Escape closes every popup, card and sheet a user can dismiss.
            QTest::keyClick(m_app->window(), Qt::Key_Escape);
            const bool escaped = QTest::qWaitFor([&] { return !popup || !popup->property("visible").toBool(); }, 2000);
            if (!escaped)
                notClosedByEscape << popup->objectName() + u'(' + QString::fromLatin1(popup->metaObject()->className()) + u')';
            QMetaObject::invokeMethod(popup, "close");
            QTRY_VERIFY(!popup || !popup->property("visible").toBool());
            const QString name = popup ? popup->objectName() : QString();
            QTRY_VERIFY2(m_app->pageHoldsKeys(), qPrintable(u"after "_s + name + u": "_s + focusChain()));
        }
        QTRY_VERIFY2(m_app->pageHoldsKeys(), qPrintable(focusChain()));
        QVERIFY2(notClosedByEscape.isEmpty(), qPrintable(u"Escape left open: "_s + notClosedByEscape.join(u", "_s)));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
        QVERIFY2(keyLeaves(page, altLeft ? Qt::Key_Left : Qt::Key_Escape,
                           altLeft ? Qt::AltModifier : Qt::NoModifier),
                 qPrintable(QString::number(opened) + u" popups opened and closed"_s));
    }
};

VELTARO_TEST_MAIN(TestPopupKeys)
#include "tst_popup_keys.moc"
