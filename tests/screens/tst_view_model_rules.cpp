// The decisions the screens leave to their view models: the inbox card buttons, the friend
// sheet's options, the duel pool of each mode and the quiz home's mode tiles.

#include "support/test_main.h"
#include "providers/locale_provider.h"
#include "modules/quiz/screens/home/home_screen.h"
#include "screens/social/social_models.h"
#include "services/friend.h"
#include "support/test_support.h"
#include "widgets/notifications_button_model.h"

#include <QTest>

using Action = NotificationsButtonModel::CardAction;
using Step = HomeScreenModel::RunStep;
// Lets the status travel through QTest columns as its own type; the two action enumerations above
// go through as int instead.
Q_DECLARE_METATYPE(FriendStatus)

class TestViewModelRules : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;

    // Builds an existing document with at most one field. A null type leaves the field out, which
    // is how the "no type" row and the challenge card get a document without it; an empty but
    // non-null string would still be stored.
    static veltaro::cloud::DocSnapshot notification(const QString &type)
    {
        veltaro::cloud::DocSnapshot doc;
        doc.id = QStringLiteral("n1");
        doc.exists = true;
        if (!type.isNull())
            doc.data.insert_or_assign(QStringLiteral("type"), veltaro::cloud::Value(type));
        return doc;
    }

private Q_SLOTS:
    // The duel pool test compares labels and prompts with their English texts, so the language is
    // fixed before its rows run.
    void initTestCase() { LocaleProvider::instance()->setMode(QStringLiteral("en")); }

    // The kind and type of a card decide its buttons and what each one runs; a type this
    // build does not know is a plain card that can only be deleted.
    void inboxCardButtons_data()
    {
        // The card is built while the table is filled, and the three actions travel as int. An
        // expected action of none also means that the button must be hidden.
        QTest::addColumn<QVariantMap>("card");
        QTest::addColumn<int>("accept");
        QTest::addColumn<int>("reject");
        QTest::addColumn<int>("open");
        QTest::addColumn<QString>("openIcon");
        const auto card = [](const QString &type) {
            return NotificationsButtonModel::notificationCard(notification(type), QStringLiteral("en"));
        };
        // The document has no type here: the challenge comes from the function that builds the
        // card, whereas the same document passed to notificationCard in the last row gives a plain
        // card.
        QTest::newRow("challenge") << NotificationsButtonModel::challengeCard(notification({}), QStringLiteral("en"))
                                   << int(Action::acceptChallenge) << int(Action::declineChallenge) << int(Action::none)
                                   << QString();
        QTest::newRow("friend request") << card(QStringLiteral("friend_request")) << int(Action::acceptFriend)
                                        << int(Action::rejectFriend) << int(Action::none) << QString();
        // With nothing to accept or refuse, the reject button takes over the deletion. The duel
        // result and the two plain cards below expect the same.
        QTest::newRow("request sent") << card(QStringLiteral("friend_request_sent")) << int(Action::none)
                                      << int(Action::deleteNotification) << int(Action::none) << QString();
        QTest::newRow("duel result") << card(QStringLiteral("pvp_result")) << int(Action::none)
                                     << int(Action::deleteNotification) << int(Action::none) << QString();
        // Exam and correction cards offer neither accept nor delete, just an open button, and are
        // the two rows that name an icon for it.
        QTest::newRow("instructor exam") << card(QStringLiteral("instructor_test")) << int(Action::none) << int(Action::none)
                                         << int(Action::openExam) << QStringLiteral("login");
        QTest::newRow("instructor correction") << card(QStringLiteral("instructor_correction")) << int(Action::none)
                                               << int(Action::none) << int(Action::openCorrection)
                                               << QStringLiteral("fact_check");
        QTest::newRow("unknown type") << card(QStringLiteral("from_a_later_release")) << int(Action::none)
                                      << int(Action::deleteNotification) << int(Action::none) << QString();
        QTest::newRow("no type") << card(QString()) << int(Action::none) << int(Action::deleteNotification)
                                 << int(Action::none) << QString();
    }
    void inboxCardButtons()
    {
        QFETCH(QVariantMap, card);
        QFETCH(int, accept);
        QFETCH(int, reject);
        QFETCH(int, open);
        QFETCH(QString, openIcon);
        // The lookup is fed with the kind and buttons texts the card itself carries, so a text
        // that the builder and the lookup spell differently shows up as a wrong action.
        const NotificationsButtonModel::CardActions actions = NotificationsButtonModel::cardActions(
            card.value(QStringLiteral("kind")).toString(), card.value(QStringLiteral("buttons")).toString());
        QCOMPARE(int(actions.accept), accept);
        QCOMPARE(int(actions.reject), reject);
        QCOMPARE(int(actions.open), open);
        // Visibility is stored in the card apart from the actions, and both must agree. For the
        // exam card, accept and reject are none, so both flags must be false, while openExam needs
        // showsOpen to be true.
        QCOMPARE(card.value(QStringLiteral("showsAccept")).toBool(), accept != int(Action::none));
        QCOMPARE(card.value(QStringLiteral("showsReject")).toBool(), reject != int(Action::none));
        QCOMPARE(card.value(QStringLiteral("showsOpen")).toBool(), open != int(Action::none));
        // An empty expected icon means the row makes no claim about it, not that the card's icon
        // must be empty.
        if (!openIcon.isEmpty())
            QCOMPARE(card.value(QStringLiteral("openIcon")).toString(), openIcon);
    }

    void friendSheetOptions_data()
    {
        // The three flags exclude one another in these rows: an accepted friend can be challenged,
        // a received request answered, a sent one withdrawn, and a rejected entry offers none of
        // them.
        QTest::addColumn<FriendStatus>("status");
        QTest::addColumn<bool>("duel");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("withdraw");
        QTest::newRow("friends") << FriendStatus::accepted << true << false << false;
        QTest::newRow("request received") << FriendStatus::pending << false << true << false;
        QTest::newRow("request sent") << FriendStatus::sent << false << false << true;
        QTest::newRow("rejected") << FriendStatus::rejected << false << false << false;
    }
    void friendSheetOptions()
    {
        QFETCH(FriendStatus, status);
        QFETCH(bool, duel);
        QFETCH(bool, answer);
        QFETCH(bool, withdraw);
        // Compares the whole set at once. The braces fill EntryOptions by position, so duel,
        // answer and withdraw must stay in the order of its fields.
        QCOMPARE(FriendsScreenModel::optionsFor(status), (FriendsScreenModel::EntryOptions{duel, answer, withdraw}));
    }

    // The pool list, the chosen value, the label and the prompt follow the mode, and a choice
    // lands in the mode's own field without touching the other.
    void duelPoolFollowsTheMode_data()
    {
        // Both rows run the same steps; their one difference is whether the category survives the
        // change to exam mode at the end.
        QTest::addColumn<bool>("fromDialog");
        QTest::newRow("duel page") << false;
        QTest::newRow("friends dialog") << true;
    }
    void duelPoolFollowsTheMode()
    {
        QFETCH(bool, fromDialog);
        // One model goes through both modes, because the test is about what carries over from the
        // first to the second.
        DuelSetupModel setup;
        // Set before the modes, since what a mode change does to the category depends on it.
        setup.setFromDialog(fromDialog);

        setup.setMode(QStringLiteral("category"));
        QCOMPARE(setup.poolOptions(), setup.categoryOptions());
        QCOMPARE(setup.poolLabel(), QStringLiteral("Category"));
        QCOMPARE(setup.poolPrompt(), QStringLiteral("Select category"));
        // Goes through the shared pool setter, then checks both the category field and the shared
        // getter, so a value that landed elsewhere is noticed.
        setup.choosePool(QStringLiteral("Netzwerktechnik"));
        QCOMPARE(setup.category(), QStringLiteral("Netzwerktechnik"));
        QCOMPARE(setup.poolValue(), QStringLiteral("Netzwerktechnik"));

        setup.setMode(QStringLiteral("exam"));
        QCOMPARE(setup.poolOptions(), setup.examOptions());
        QCOMPARE(setup.poolLabel(), QStringLiteral("Exam"));
        QCOMPARE(setup.poolPrompt(), QStringLiteral("Select exam"));
        // Checked before a new choice is made: the pool value must already come from the exam
        // field and not still show "Netzwerktechnik".
        QCOMPARE(setup.poolValue(), setup.exam());
        setup.choosePool(QStringLiteral("Teil 1"));
        QCOMPARE(setup.exam(), QStringLiteral("Teil 1"));
        QCOMPARE(setup.poolValue(), QStringLiteral("Teil 1"));
        // The duel page forgets the category at a mode change, the dialog keeps it.
        QCOMPARE(setup.category(), fromDialog ? QStringLiteral("Netzwerktechnik") : QString());
    }

    void homeModeTiles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("step");
        // Independent of the step: it is true even for the unknown key, and false for duel alone
        // among these rows.
        QTest::addColumn<bool>("needsQuiz");
        QTest::newRow("exam") << QStringLiteral("exam") << false << int(Step::examSheet) << true;
        QTest::newRow("duel signed in") << QStringLiteral("duel") << true << int(Step::duelPage) << false;
        // Together with the row above this shows that sign-in decides the duel step: the same key
        // leads to the duel page or to signing in.
        QTest::newRow("duel signed out") << QStringLiteral("duel") << false << int(Step::signIn) << false;
        QTest::newRow("survival") << QStringLiteral("survival") << true << int(Step::survival) << true;
        QTest::newRow("category") << QStringLiteral("category") << false << int(Step::categorySheet) << true;
        QTest::newRow("random") << QStringLiteral("random") << true << int(Step::random) << true;
        // Keys are case-sensitive: "Random" is not "random", so it starts nothing.
        QTest::newRow("unknown") << QStringLiteral("Random") << true << int(Step::none) << true;
    }
    void homeModeTiles()
    {
        QFETCH(QString, key);
        QFETCH(bool, signedIn);
        QFETCH(int, step);
        QFETCH(bool, needsQuiz);
        QCOMPARE(int(HomeScreenModel::runStep(key, signedIn)), step);
        // Takes the key without the sign-in state, so the two duel rows must expect the same
        // value.
        QCOMPARE(HomeScreenModel::needsQuizPage(key), needsQuiz);
    }
};

VELTARO_TEST_MAIN(TestViewModelRules)
#include "tst_view_model_rules.moc"
