// The friends page, the duel page and the app-bar bell in the real root frame: one friend
// request sent by nickname from the page and seen in the other profile's list and inbox.

#include "app_navigator.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/quiz_provider.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace cloud = veltaro::cloud;
const QString kPassword = QStringLiteral("pass-word-1");

template <class T>
bool succeeds(QCoro::Task<T> task)
{
    auto wrapped = [](QCoro::Task<T> t) -> QCoro::Task<bool> {
        try {
            co_await std::move(t);
            co_return true;
        } catch (const std::exception &e) {
            qWarning("%s", e.what());
            co_return false;
        }
    };
    return QCoro::waitFor(wrapped(std::move(task)));
}

} // namespace

class TestSocial : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Any item of the window by name, the overlay's dialogs and list delegates included.
    static QQuickItem *deep(QQuickItem *from, const QString &name)
    {
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *hit = deep(child, name))
                return hit;
        }
        return nullptr;
    }

    QObject *find(const QString &name) const
    {
        // The page on top first: the main menu below holds the same app-bar buttons.
        if (QQuickItem *page = m_app->currentPage()) {
            if (QQuickItem *i = deep(page, name))
                return i;
        }
        if (QQuickItem *i = m_app->findItem(name))
            return i;
        if (QQuickItem *i = deep(m_app->window()->contentItem(), name))
            return i;
        // Dialogs are not items: they hang off the page that declares them.
        if (QQuickItem *page = m_app->currentPage()) {
            if (QObject *o = page->findChild<QObject *>(name))
                return o;
        }
        return m_app->window()->findChild<QObject *>(name);
    }
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }

    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    QString snackText() const
    {
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }

    void shoot(const QString &name)
    {
        for (bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            QVERIFY(m_app->renderFrame());
            m_app->grab().save(QStringLiteral("/tmp/social-") + name + (dark ? u"-dark.png" : u"-light.png"));
        }
        ThemeProvider::instance()->setDarkMode(false);
    }

    void expectNoWarnings(const QString &where)
    {
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(where + u": " + m_collector->warnings().join(u'\n')));
    }

    // A profile with a reserved nickname, left signed in.
    void createProfile(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        const QString uid = *CloudAuth::instance().uid();
        const QString nickname = name + QStringLiteral("#0001");
        QVERIFY(succeeds(CloudStore::instance().set(QStringLiteral("nicknames/") + nickname.toLower(), {{"uid", uid}})));
        QVERIFY(succeeds(CloudStore::instance().merge(QStringLiteral("users/") + uid, {{"nickname", nickname}})));
    }

    void signInAs(const QString &name)
    {
        QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().signIn(cloud::Credential::local(name, kPassword))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        QVERIFY(CloudAuth::instance().isInstalled());
        // Pages pushed now stay above the splash page, which then never hands over to the menu
        // (whose nickname title would ask each new profile for a nickname).
        const QString path = m_pages.filePath(QStringLiteral("SocialHost.qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nimport Veltaro\nPage { objectName: \"SocialHost\"\n"
                   "  header: ToolBar { Row { anchors.right: parent.right\n"
                   "    AppBarFriendsButton {}\n    AppBarNotificationsButton {}\n  } }\n}\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("SocialHost"), QUrl::fromLocalFile(path));
    }

    void cleanupTestCase()
    {
        m_app.reset();
        expectNoWarnings(QStringLiteral("shutdown"));
    }

    void requestByNicknameShowsInTheOtherProfile()
    {
        m_collector->clear();
        createProfile(QStringLiteral("Anna"));
        createProfile(QStringLiteral("Ben"));

        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SocialHost")));
        QVERIFY2(m_app->waitForPage(QStringLiteral("SocialHost")), qPrintable(m_collector->warnings().join(u'\n')));
        click(QStringLiteral("AppBarFriendsButton"));
        QVERIFY(m_app->waitForPage(QStringLiteral("FriendsScreen")));
        QTRY_VERIFY(item(QStringLiteral("friendsEmpty"))->isVisible());
        shoot(QStringLiteral("friends-empty"));

        click(QStringLiteral("friendsAdd"));
        QTRY_VERIFY(find(QStringLiteral("addFriendDialog"))->property("opened").toBool());
        auto *controller = item(QStringLiteral("addFriendNickname"))->property("controller").value<TextController *>();
        QVERIFY(controller);
        controller->setText(QStringLiteral("   "));
        click(QStringLiteral("addFriendSubmit"));
        QTest::qWait(100);
        QVERIFY(find(QStringLiteral("addFriendDialog"))->property("opened").toBool());  // blanks do nothing
        controller->setText(QStringLiteral(" Anna#0001 "));
        shoot(QStringLiteral("add-dialog"));
        click(QStringLiteral("addFriendSubmit"));
        QTRY_COMPARE(snackText(), QStringLiteral("Anfrage an Anna#0001 gesendet!"));
        QTRY_VERIFY(!find(QStringLiteral("addFriendDialog"))->property("visible").toBool());
        QTRY_COMPARE(QuizProvider::instance()->friends().size(), 1);
        QTRY_COMPARE(item(QStringLiteral("friendsList"))->property("count").toInt(), 1);
        shoot(QStringLiteral("friends-sent"));

        // Anna sees Ben's request in her list and in her inbox.
        signInAs(QStringLiteral("Anna"));
        QTRY_COMPARE(QuizProvider::instance()->friends().size(), 1);
        QCOMPARE(QuizProvider::instance()->friends().first().status, FriendStatus::pending);
        QCOMPARE(QuizProvider::instance()->friends().first().nickname, QStringLiteral("Ben#0001"));
        QTRY_COMPARE(item(QStringLiteral("friendsList"))->property("count").toInt(), 1);
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("SocialHost")));
        QTRY_VERIFY(item(QStringLiteral("notificationsBadge")) && item(QStringLiteral("notificationsBadge"))->isVisible());
        click(QStringLiteral("AppBarNotificationsButton"));
        QTRY_VERIFY(find(QStringLiteral("notificationInbox"))->property("opened").toBool());
        QTRY_VERIFY(item(QStringLiteral("inboxCard_0")));
        QTest::qWait(400);  // the dialog's opening transition
        shoot(QStringLiteral("inbox"));
        click(QStringLiteral("cardAccept_0"));
        QTRY_COMPARE(snackText(), QStringLiteral("Freundschaftsanfrage angenommen!"));
        QTRY_VERIFY(QuizProvider::instance()->friends().size() == 1
                    && QuizProvider::instance()->friends().first().status == FriendStatus::accepted);

        // The duel page lists her new friend as an opponent.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("PvPScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("PvPScreen")));
        QTRY_COMPARE(item(QStringLiteral("pvpOpponent"))->property("count").toInt(), 1);
        shoot(QStringLiteral("pvp"));
        // The button sits below the fold of the offscreen window.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("pvpStart")), "clicked"));
        QTRY_COMPARE(snackText(), QStringLiteral("Bitte wähle einen Gegner aus."));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        expectNoWarnings(QStringLiteral("social pages"));
    }
};

QTEST_MAIN(TestSocial)
#include "tst_social.moc"
