// The friends page, the duel page and the app-bar bell in the real root frame: one friend
// request sent by nickname from the page and seen in the other profile's list and inbox.

#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/pvp_result_import.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "services/social/duel_records.h"
#include "services/social/friend_list.h"
#include "services/social/notification_inbox.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJSValue>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace cloud = veltaro::cloud;
// Shared by the profiles of this test, so signInAs needs nothing but the name.
const QString kPassword = QStringLiteral("pass-word-1");


} // namespace

// The slots build on one another and run in the order they are declared. The first creates Anna
// and Ben, makes them friends and fills m_uids; the second leaves an open duel from Ben; the third
// has that duel in the inbox beside its own. The app, the cloud store and the signed-in profile
// carry over, so a slot signs in the profile it needs before it acts.
class TestSocial : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the page file written in initTestCase. The directory is deleted with this object, so
    // it has to last as long as the page may be pushed.
    QTemporaryDir m_pages;
    // Outlives m_app, as members are destroyed in reverse order.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Any item of the window by name, the overlay's dialogs and list delegates included.
    static QQuickItem *deep(QQuickItem *from, const QString &name)
    {
        // A null start is accepted and finds nothing, so callers need not check the item they pass
        // in.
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

    // Goes from the narrowest place to the widest and returns the first hit: the visual tree of
    // the top page, the harness's own lookup, the whole window, then the object trees of the page
    // and the window. The order decides which item wins when a name exists on several stacked
    // pages. The result is a QObject because dialogs are found this way too.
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
    // Null for a dialog's own name, since a dialog is not an item; use isOpen() and isShown() for
    // those. Items within a dialog are found as usual.
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }

    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        // An item that exists may still be hidden or disabled, for example while a dialog opens,
        // so the click waits for both.
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        // A real click at the item's centre, which needs the item to lie within the window and
        // uncovered.
        QVERIFY(m_app->clickCentre(target));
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
            // The frame is rendered after the theme change and before the shot, so the picture has
            // the new colours. Light mode is restored after the loop for the steps that follow.
            QVERIFY(m_app->renderFrame());
            m_app->saveShot(QStringLiteral("social-") + name + (dark ? u"-dark" : u"-light"));
        }
        ThemeProvider::instance()->setDarkMode(false);
    }

    void expectNoWarnings(const QString &where)
    {
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(where + u": " + m_collector->warnings().join(u'\n')));
    }

    // Profile name to uid, such as "Anna" to her uid. createProfile fills it; value() gives an
    // empty string for a name that was not created.
    QHash<QString, QString> m_uids;

    bool isOpen(const QString &name) const
    {
        QObject *o = find(name);
        // A dialog that does not exist counts as closed, so this can be polled before the dialog
        // is there.
        return o && o->property("opened").toBool();
    }

    // Closed and its exit transition over, so a click reaches the page again.
    bool isShown(const QString &name) const
    {
        QObject *o = find(name);
        return o && o->property("visible").toBool();
    }

    // A profile with a reserved nickname, left signed in.
    void createProfile(const QString &name)
    {
        // Signs out first if a profile is still signed in; at the first call there may be none.
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        const QString uid = *CloudAuth::instance().uid();
        m_uids.insert(name, uid);
        const QString nickname = name + QStringLiteral("#0001");
        // Two records make up the nickname. For "Anna" the key is nicknames/anna#0001 in lower
        // case and points to her uid, while her user record keeps the spelling Anna#0001.
        QVERIFY(succeeds(CloudStore::instance().set(QStringLiteral("nicknames/") + nickname.toLower(), {{"uid", uid}})));
        // Merged rather than set, so other fields of the user record survive.
        QVERIFY(succeeds(CloudStore::instance().merge(QStringLiteral("users/") + uid, {{"nickname", nickname}})));
    }

    void signInAs(const QString &name)
    {
        // Signs out without asking, so a profile has to be signed in already. Pages that are open
        // stay open and have to follow the change of profile.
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
        // A small page with just the two app-bar buttons, so that the friends page and the inbox
        // can be reached without the main menu.
        file.write("import QtQuick\nimport QtQuick.Controls\nimport Veltaro\nPage { objectName: \"SocialHost\"\n"
                   "  header: ToolBar { Row { anchors.right: parent.right\n"
                   "    AppBarFriendsButton {}\n    AppBarNotificationsButton {}\n  } }\n}\n");
        // Closed before the page is registered, so the whole text is on disk when the page is
        // loaded.
        file.close();
        // From here the navigator can push the page by its name like a built-in screen.
        ScreenRegistry::registerScreenUrl(QStringLiteral("SocialHost"), QUrl::fromLocalFile(path));
    }

    void cleanupTestCase()
    {
        // Destroyed before the check, so warnings from shutdown are counted as well.
        m_app.reset();
        expectNoWarnings(QStringLiteral("shutdown"));
    }

    void requestByNicknameShowsInTheOtherProfile()
    {
        m_collector->clear();
        createProfile(QStringLiteral("Anna"));
        // Ben is created last and therefore stays signed in: he is the one who sends the request
        // below.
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
        // Three blanks must count as no nickname at all.
        controller->setText(QStringLiteral("   "));
        click(QStringLiteral("addFriendSubmit"));
        // A fixed wait, because there is no event to poll for when nothing is supposed to happen.
        QTest::qWait(100);
        QVERIFY(find(QStringLiteral("addFriendDialog"))->property("opened").toBool());  // blanks do nothing
        // The blanks around the name must be trimmed, as the message below shows.
        controller->setText(QStringLiteral(" Anna#0001 "));
        shoot(QStringLiteral("add-dialog"));
        click(QStringLiteral("addFriendSubmit"));
        QTRY_COMPARE(snackText(), QStringLiteral("Anfrage an Anna#0001 gesendet!"));
        QTRY_VERIFY(!find(QStringLiteral("addFriendDialog"))->property("visible").toBool());
        // The sender's own list takes the request as well, with no answer from Anna yet.
        QTRY_COMPARE(FriendList::instance()->friends().size(), 1);
        QTRY_COMPARE(item(QStringLiteral("friendsList"))->property("count").toInt(), 1);
        shoot(QStringLiteral("friends-sent"));

        // Anna sees Ben's request in her list and in her inbox.
        signInAs(QStringLiteral("Anna"));
        QTRY_COMPARE(FriendList::instance()->friends().size(), 1);
        QCOMPARE(FriendList::instance()->friends().first().status, FriendStatus::pending);
        // The entry names the sender, which shows that the request is seen from Anna's side.
        QCOMPARE(FriendList::instance()->friends().first().nickname, QStringLiteral("Ben#0001"));
        QTRY_COMPARE(item(QStringLiteral("friendsList"))->property("count").toInt(), 1);
        // The bell with its badge sits on the page below.
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("SocialHost")));
        // The badge may not exist yet while this polls, so it is looked up before its visibility
        // is asked.
        QTRY_VERIFY(item(QStringLiteral("notificationsBadge")) && item(QStringLiteral("notificationsBadge"))->isVisible());
        click(QStringLiteral("AppBarNotificationsButton"));
        QTRY_VERIFY(find(QStringLiteral("notificationInbox"))->property("opened").toBool());
        QTRY_VERIFY(item(QStringLiteral("inboxCard_0")));
        QTest::qWait(400);  // the dialog's opening transition
        shoot(QStringLiteral("inbox"));
        click(QStringLiteral("cardAccept_0"));
        QTRY_COMPARE(snackText(), QStringLiteral("Freundschaftsanfrage angenommen!"));
        // Accepting changes the pending entry in place: still one friend, now accepted, not a
        // second entry beside the first.
        QTRY_VERIFY(FriendList::instance()->friends().size() == 1
                    && FriendList::instance()->friends().first().status == FriendStatus::accepted);

        // Accepting closes the inbox without a further click.
        QTRY_VERIFY(!isShown(QStringLiteral("notificationInbox")));
        // The page below holds the keys again, without a click.
        QTRY_VERIFY(m_app->pageHoldsKeys());

        // A challenge from Ben with a question this catalogue lacks: accepting it fails and the
        // inbox stays open; declining it removes it.
        signInAs(QStringLiteral("Ben"));
        // Written while Ben is signed in, as he is the challenger. The record starts as
        // challenger_playing and moves on to waiting_for_opponent in a second write, before Anna
        // signs in.
        QVERIFY(succeeds(CloudStore::instance().add(
            QStringLiteral("pvp_challenges"),
            {{"challengerUid", m_uids.value(QStringLiteral("Ben"))}, {"opponentUid", m_uids.value(QStringLiteral("Anna"))},
             {"challengerName", "Ben#0001"}, {"questionIds", cloud::Value::fromStringList({QStringLiteral("fehlt-1")})},
             {"status", "challenger_playing"}})));
        // The path of the new record is looked up through the challenger's uid. One hit is
        // expected, as this is Ben's first challenge, and the size is checked before front() is
        // used.
        const auto open = QCoro::waitFor(CloudStore::instance().query(
            cloud::Query::of(QStringLiteral("pvp_challenges")).whereEqual(QStringLiteral("challengerUid"), m_uids.value(QStringLiteral("Ben")))));
        QCOMPARE(open.docs.size(), std::size_t(1));
        QVERIFY(succeeds(CloudStore::instance().update(open.docs.front().path, {{"status", "waiting_for_opponent"}})));
        signInAs(QStringLiteral("Anna"));
        QTRY_VERIFY(item(QStringLiteral("notificationsBadge")) && item(QStringLiteral("notificationsBadge"))->isVisible());
        click(QStringLiteral("AppBarNotificationsButton"));
        // The inbox opens after the result import's round trip, slow on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(isOpen(QStringLiteral("notificationInbox")), 15000);
        QTRY_VERIFY(item(QStringLiteral("inboxCard_0")));
        QTest::qWait(400);
        shoot(QStringLiteral("inbox-challenge"));
        click(QStringLiteral("cardAccept_0"));
        // Compares the start of the message, which has to name the question that could not be
        // found.
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Fehler beim Annehmen: Exception: Die Frage fehlt-1 fehlt")));
        QVERIFY(isOpen(QStringLiteral("notificationInbox")));
        click(QStringLiteral("cardReject_0"));
        QTRY_COMPARE(snackText(), QStringLiteral("Herausforderung abgelehnt."));
        QTRY_VERIFY(!isShown(QStringLiteral("notificationInbox")));
        // The badge item stays on the page and is just hidden, once no card is left to count.
        QTRY_VERIFY(!item(QStringLiteral("notificationsBadge"))->isVisible());

        // The friend's options, the duel dialog (fresh inputs at every opening) and the alias dialog.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("FriendsScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("FriendsScreen")));
        QTRY_VERIFY(item(QStringLiteral("friendCard_0")));
        // The card is reached with Tab and opened with Enter, as with a click.
        {
            auto focusedName = [&] {
                QQuickItem *f = m_app->window()->activeFocusItem();
                return f ? f->objectName() : QString();
            };
            // At most 20 Tab presses, so a card that cannot be reached ends the loop instead of
            // hanging it. The comparison after it then reports the item that holds the focus.
            for (int i = 0; i < 20 && focusedName() != QStringLiteral("friendCard_0"); ++i)
                QTest::keyClick(m_app->window(), Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("friendCard_0"));
            QTest::keyClick(m_app->window(), Qt::Key_Return);
            QTRY_VERIFY(isOpen(QStringLiteral("friendOptions")));
            // Closed from code so that the next step can open the same options with a mouse click.
            QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("friendOptions")), "close"));
            QTRY_VERIFY(!isShown(QStringLiteral("friendOptions")));
        }
        click(QStringLiteral("friendCard_0"));
        QTRY_VERIFY(isOpen(QStringLiteral("friendOptions")));
        QTest::qWait(300);
        shoot(QStringLiteral("options"));
        click(QStringLiteral("optionDuel"));
        QTRY_VERIFY(isOpen(QStringLiteral("duelDialog")));
        // The pointer is kept over both openings of the dialog, so the later checks read the very
        // object that was changed.
        QObject *setup = find(QStringLiteral("duelSetup"));
        QVERIFY(setup);
        auto *opponentText = item(QStringLiteral("duelOpponent"))->property("controller").value<TextController *>();
        // The opponent is filled in from the card that was clicked.
        QCOMPARE(opponentText->text(), QStringLiteral("Ben#0001"));
        QCOMPARE(setup->property("secondsPerQuestion").toInt(), 30);
        QCOMPARE(setup->property("category").toString(), QStringLiteral("Zufall (ALLE FRAGEN)"));
        QTest::qWait(300);
        shoot(QStringLiteral("duel-dialog"));
        // Changes the time from 30 to 50 seconds and the mode to exam, then closes without
        // starting. The second opening must show 30 and category again, so nothing carries over
        // from an abandoned duel.
        QVERIFY(QMetaObject::invokeMethod(setup, "setSeconds", Q_ARG(double, 50)));
        QVERIFY(QMetaObject::invokeMethod(setup, "setMode", Q_ARG(QString, QStringLiteral("exam"))));
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("duelDialog")), "close"));
        QTRY_VERIFY(!isShown(QStringLiteral("duelDialog")));
        click(QStringLiteral("friendCard_0"));
        QTRY_VERIFY(isOpen(QStringLiteral("friendOptions")));
        click(QStringLiteral("optionDuel"));
        QTRY_VERIFY(isOpen(QStringLiteral("duelDialog")));
        QCOMPARE(setup->property("secondsPerQuestion").toInt(), 30);
        QCOMPARE(setup->property("mode").toString(), QStringLiteral("category"));
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("duelDialog")), "close"));
        QTRY_VERIFY(!isShown(QStringLiteral("duelDialog")));
        click(QStringLiteral("friendCard_0"));
        QTRY_VERIFY(isOpen(QStringLiteral("friendOptions")));
        click(QStringLiteral("optionAlias"));
        QTRY_VERIFY(isOpen(QStringLiteral("aliasDialog")));
        QTest::qWait(300);
        shoot(QStringLiteral("alias-dialog"));
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("aliasDialog")), "close"));
        QTRY_VERIFY(!isShown(QStringLiteral("aliasDialog")));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("SocialHost")));

        // The duel page lists her new friend as an opponent.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("PvPScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("PvPScreen")));
        // One entry, the friend accepted above.
        QTRY_COMPARE(item(QStringLiteral("pvpOpponent"))->property("count").toInt(), 1);
        shoot(QStringLiteral("pvp"));
        // The button sits below the fold of the offscreen window.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("pvpStart")), "clicked"));
        // A single opponent in the list is not chosen automatically, so starting without a choice
        // asks for one.
        QTRY_COMPARE(snackText(), QStringLiteral("Bitte wähle einen Gegner aus."));
        // Two pages are left, the duel page and then SocialHost, so the next slot starts from the
        // same page as this one.
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        expectNoWarnings(QStringLiteral("social pages"));
    }

    // Ben's duel reaches Anna as soon as his run ends: with his app closed on the result page,
    // the challenge waits for her with his score.
    void finishedDuelReachesTheFriendBeforeTheResultPageIsLeft()
    {
        QTRY_VERIFY(QuizProvider::instance()->allQuestions().size() > 10);
        signInAs(QStringLiteral("Ben"));
        Duel::StartInput in;
        in.opponent = QStringLiteral("Anna#0001");
        in.category = QString::fromLatin1(Duel::kAllQuestions);
        // The loop below answers this many questions, and the stored answers are counted against
        // the same number.
        in.questionCount = 2;
        std::optional<Duel::StartReport> report;
        // Duel::start finishes after the quiz has been played, so the test cannot simply wait for
        // it. This coroutine runs beside the test and fills report when it is done. It uses the
        // lambda's captures after its first suspension, so the lambda, the input and the report
        // have to live until then.
        auto starting = [&]() -> QCoro::Task<void> {
            QCoro::Task<Duel::StartReport> task = Duel::start(in, Duel::quizScreenPlayer(), {}, {});
            report = co_await std::move(task);
        };
        // Runs up to its first suspension now; the waits below keep the event loop going and let
        // it continue.
        QCoro::Task<void> running = starting();
        // If the duel ends before the quiz opens, the failure shows the report's own message.
        QVERIFY2(m_app->waitForPage(QStringLiteral("QuizScreen"), 10000),
                 qPrintable(report ? report->message.de : QStringLiteral("no report")));
        QObject *quiz = nullptr;
        for (QObject *child : m_app->currentPage()->findChildren<QObject *>()) {
            // Matched by prefix because QML can add a suffix to the class name of a type it
            // creates.
            if (QByteArray(child->metaObject()->className()).startsWith("QuizScreenModel"))
                quiz = child;
        }
        QVERIFY(quiz);
        for (int question = 0; question < 2; ++question) {
            QTRY_VERIFY(quiz->property("hasQuestion").toBool());
            // Picks the first answer whether it is right or not; this test needs an answer, not a
            // certain score.
            QVERIFY(QMetaObject::invokeMethod(quiz, "answer", Q_ARG(int, 0)));
            QTest::qWait(200);
            // The first question moves on with "next", the last one ends the run with "finish".
            QVERIFY(QMetaObject::invokeMethod(quiz, question == 0 ? "next" : "finish"));
        }
        QTRY_VERIFY(item(QStringLiteral("quizResultPage")) && item(QStringLiteral("quizResultPage"))->isVisible());
        // Nothing is pressed on the result page: the duel is sent already.
        QTRY_VERIFY_WITH_TIMEOUT(report.has_value(), 10000);
        QCOMPARE(report->kind, Duel::StartReport::Kind::sent);
        // The report is there while the quiz page is still on top, so sending did not depend on
        // leaving it.
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("QuizScreen"));

        signInAs(QStringLiteral("Anna"));
        const auto open = QCoro::waitFor(CloudStore::instance().query(NotificationInbox::openChallengesQuery(m_uids.value(QStringLiteral("Anna")))));
        // Exactly one open duel: the challenge Anna declined earlier no longer matches the query.
        QCOMPARE(open.docs.size(), std::size_t(1));
        const cloud::DocSnapshot &duel = open.docs.front();
        QCOMPARE(duel.value(QStringLiteral("challengerUid")).toString(), m_uids.value(QStringLiteral("Ben")));
        // The value depends on the questions drawn, so the score is checked for being present and
        // not for a number.
        QVERIFY(duel.data.count(QStringLiteral("challengerScore")) == 1);
        QCOMPARE(duel.value(QStringLiteral("challengerAnswers")).toArray().size(), std::size_t(2));
        // Clears the pages left on the stack down to the lowest one.
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        expectNoWarnings(QStringLiteral("duel"));
    }

    // Anna plays Ben's duel from her inbox: it is settled as her run ends, with her result page
    // still shown (or the app closed on it). Leaving that page asks nothing and writes nothing
    // more; the result dialog waits until her page is back.
    void opponentsDuelIsSettledBeforeTheResultPageIsLeft()
    {
        m_collector->clear();
        QTRY_VERIFY(QuizProvider::instance()->allQuestions().size() > 10);
        const QString anna = m_uids.value(QStringLiteral("Anna"));
        const QString ben = m_uids.value(QStringLiteral("Ben"));
        // Two questions whose first answer is wrong: Anna, always tapping the first, scores 0;
        // Ben's stored answers are both right.
        QStringList ids;
        cloud::Array benAnswers;
        for (const QuestionPtr &q : QuizProvider::instance()->allQuestions()) {
            // The index of the first right answer, or the number of answers if none is right. With
            // the right one in third place it is 2, which is stored as Ben's answer. The test
            // below drops 0, where tapping the first answer would score, and 4, where no answer is
            // right.
            const qsizetype right = std::find_if(q->antworten.begin(), q->antworten.end(),
                                                 [](const Answer &a) { return a.korrekt; }) - q->antworten.begin();
            if (ids.size() < 2 && q->antworten.size() == 4 && right > 0 && right < 4 && !ids.contains(q->id)) {
                ids << q->id;
                benAnswers.emplace_back(int(right));
            }
        }
        QCOMPARE(ids.size(), 2);

        signInAs(QStringLiteral("Ben"));
        // The order 0,1,2,3 for both questions leaves the answers unshuffled, so index 0 on Anna's
        // screen is the first stored answer, the wrong one. Ben's indexes fit the same order.
        const std::optional<QString> added = resultOf(CloudStore::instance().add(
            QStringLiteral("pvp_challenges"),
            {{"challengerUid", ben}, {"opponentUid", anna}, {"challengerName", "Ben#0001"}, {"opponentName", "anna#0001"},
             {"questionIds", cloud::Value::fromStringList(ids)}, {"answerOrder", "[[0,1,2,3],[0,1,2,3]]"},
             {"status", "challenger_playing"}}));
        QVERIFY(added);
        const QString duelId = *added;
        const QString duelPath = QStringLiteral("pvp_challenges/") + duelId;
        // Stands in for Ben's own run: two right answers, a score of 2, and the duel handed over
        // to Anna.
        QVERIFY(succeeds(CloudStore::instance().update(
            duelPath, {{"challengerAnswers", cloud::Value(benAnswers)}, {"challengerScore", 2}, {"status", "waiting_for_opponent"}})));

        signInAs(QStringLiteral("Anna"));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("SocialHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SocialHost")));
        // Kept because the button belongs to the page below the quiz and is asked again while the
        // quiz is on top. The QPointer turns null if that page is destroyed.
        QPointer<QQuickItem> bell = item(QStringLiteral("AppBarNotificationsButton"));
        QVERIFY(bell);
        QTRY_VERIFY(item(QStringLiteral("notificationsBadge")) && item(QStringLiteral("notificationsBadge"))->isVisible());
        click(QStringLiteral("AppBarNotificationsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(isOpen(QStringLiteral("notificationInbox")), 15000);
        // The duel from the slot before is still open, so this one need not be card 0; its
        // position is found by the duel's id.
        int card = -1;
        // Evaluated anew at each poll. The card must be in the bell's data and its accept button
        // must have been created, as the two need not appear together.
        QTRY_VERIFY([&] {
            const QVariantList cards = bell->property("cards").toList();
            for (int i = 0; i < cards.size(); ++i) {
                if (cards.at(i).toMap().value(QStringLiteral("id")).toString() == duelId)
                    card = i;
            }
            return card >= 0 && item(QStringLiteral("cardAccept_") + QString::number(card));
        }());
        QTest::qWait(400);  // the dialog's opening transition
        click(QStringLiteral("cardAccept_") + QString::number(card));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen"), 10000));
        QObject *quiz = m_app->currentPage()->property("model").value<QObject *>();
        QVERIFY(quiz);
        for (int question = 0; question < 2; ++question) {
            // Position counts from 1: the first round waits for 1, the second for 2. No "next" is
            // invoked here, as the quiz moves on by itself, and without this wait the second
            // answer could hit the question already answered.
            QTRY_VERIFY(quiz->property("hasQuestion").toBool() && !quiz->property("answered").toBool()
                        && quiz->property("position").toInt() == question + 1);
            QVERIFY(QMetaObject::invokeMethod(quiz, "answer", Q_ARG(int, 0)));
        }
        QTRY_VERIFY(item(QStringLiteral("quizResultPage")) && item(QStringLiteral("quizResultPage"))->isVisible());

        // Nothing is pressed on the result page: the duel is settled, and its dialog waits.
        auto pending = [&] {
            const QVariant v = bell->property("pendingDuelResult");
            // A QML var property can arrive as a QJSValue or as a map. A null value is not an
            // object and an empty map holds no result, so both mean that nothing is pending.
            return v.metaType() == QMetaType::fromType<QJSValue>() ? v.value<QJSValue>().isObject() : !v.toMap().isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(pending(), 10000);
        const cloud::DocSnapshot settled = QCoro::waitFor(CloudStore::instance().get(duelPath));
        QCOMPARE(settled.value(QStringLiteral("status")).toString(), QStringLiteral("finished"));
        QCOMPARE(settled.value(QStringLiteral("opponentScore")).toInt(), 0);
        QCOMPARE(settled.value(QStringLiteral("opponentAnswers")).toArray().size(), std::size_t(2));
        // Counts the history entries with this duel's id and the result "lose". Expecting exactly
        // 1 catches a missing entry as well as a double one. Anna loses with 0 against Ben's 2.
        auto annasEntries = [&] {
            const QList<nlohmann::ordered_json> history = QCoro::waitFor(QuizPersistence::getPvpMatchHistory(anna));
            return std::count_if(history.begin(), history.end(), [&](const nlohmann::ordered_json &e) {
                return e.value("challengeId", nlohmann::ordered_json()) == duelId.toStdString()
                    && e.value("result", std::string()) == "lose";
            });
        };
        QCOMPARE(annasEntries(), 1);
        // The result is known but not shown over the quiz page.
        QVERIFY(!isOpen(QStringLiteral("duelResultDialog")));
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("QuizScreen"));

        // Back leaves without the abort question; the dialog shows on her page, and nothing
        // more is written.
        click(QStringLiteral("quizBackButton"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SocialHost")));
        QVERIFY(!isOpen(QStringLiteral("quizAbortDialog")));
        QTRY_VERIFY(isOpen(QStringLiteral("duelResultDialog")));
        QCOMPARE(find(QStringLiteral("duelResultDialog"))->property("title").toString(), QStringLiteral("VERLOREN!"));
        QTest::qWait(400);
        click(QStringLiteral("duelResultOk"));
        QTRY_COMPARE(snackText(), QStringLiteral("PvP Challenge erfolgreich beendet!"));
        // Counted again after the dialog, so a second entry written on leaving would show as 2.
        QCOMPARE(annasEntries(), 1);
        const cloud::DocSnapshot after = QCoro::waitFor(CloudStore::instance().get(duelPath));
        // An unchanged finishing time shows that the duel was not settled a second time.
        QCOMPARE(after.value(QStringLiteral("finishedAt")), settled.value(QStringLiteral("finishedAt")));

        // Ben has the result once, and his history takes it.
        signInAs(QStringLiteral("Ben"));
        const auto mine = QCoro::waitFor(CloudStore::instance().query(NotificationInbox::notificationsQuery(ben)));
        // Ben may have other notifications, so those for this duel's result are counted; two would
        // mean he was told twice.
        const auto results = std::count_if(mine.docs.begin(), mine.docs.end(), [&](const cloud::DocSnapshot &d) {
            return d.value(QStringLiteral("type")).toString() == QLatin1String("pvp_result")
                && d.value(QStringLiteral("challengeId")).toString() == duelId;
        });
        QCOMPARE(results, 1);
        // Run directly, without opening the inbox, so Ben's history is complete before it is read.
        QCoro::waitFor(PvpResultImport::syncFromNotifications());
        const QList<nlohmann::ordered_json> bens = QCoro::waitFor(QuizPersistence::getPvpMatchHistory(ben));
        QVERIFY(std::any_of(bens.begin(), bens.end(), [&](const nlohmann::ordered_json &e) {
            // The counterpart of Anna's entry: the same duel id, with "win" for his 2 against 0.
            return e.value("challengeId", nlohmann::ordered_json()) == duelId.toStdString() && e.value("result", std::string()) == "win";
        }));
        QVERIFY(AppNavigator::instance()->pop());
        expectNoWarnings(QStringLiteral("opponent's duel"));
    }
};

VELTARO_TEST_MAIN(TestSocial)
#include "tst_social.moc"
