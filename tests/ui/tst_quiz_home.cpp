/*
 * Drives the quiz home in a running application and checks what each mode hands to the quiz page.
 * Most tests call the page's runMode or its model, wait for the quiz page, read the arguments back
 * from its properties and return with backToHome. The application, QuizProvider and the sign-in
 * state are shared by the whole run, so the tests depend on their order and undo what they change.
 * The focus test has to come before any click, and the one that leaves the quiz comes last.
 * Warnings are gathered from the first push of the home page on and judged after the application
 * has ended.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "services/quiz_provider.h"
#include "services/social/friend_list.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

// The quiz home and its sheets in the real root frame: every mode prepares what the quiz
// page is pushed with.
class TestQuizHome : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Declared before the application, so it is destroyed after it even when cleanupTestCase does
    // not get to run.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_stubs;

    QQuickItem *item(const QString &name) const { return m_app->findItem(name); }
    // Popups (sheets, dialogs) are not items.
    QObject *object(const QString &name) const
    {
        // Searches the object tree from the root rather than the visual tree. A missing name
        // aborts the whole run, so callers use the result without a null check.
        QObject *found = m_app->root()->findChild<QObject *>(name);
        if (!found)
            qFatal("no object %s", qPrintable(name));
        return found;
    }
    QObject *homeModel() const
    {
        // A type written in QML can get a class name with a generated ending, such as
        // HomeScreenModel_QMLTYPE_12, hence the match on the beginning. The model is looked up
        // below the current page: calling this while the quiz page is on top aborts the run, and a
        // pointer kept from an earlier home page may be stale.
        for (QObject *child : m_app->currentPage()->findChildren<QObject *>()) {
            if (QByteArray(child->metaObject()->className()).startsWith("HomeScreenModel"))
                return child;
        }
        qFatal("no home model");
    }
    // The arguments the stand-in quiz page was pushed with.
    QVariantMap quizArguments() const
    {
        QQuickItem *page = m_app->currentPage();
        QVariantMap args;
        for (const char *key : {"category", "exam", "questions", "isSurvival"})
            args.insert(QString::fromLatin1(key), page->property(key));
        return args;
    }
    // A value that holds no such list gives an empty one, so a missing argument shows up as size
    // 0.
    static QList<QuestionPtr> questionsOf(const QVariant &v) { return v.value<QList<QuestionPtr>>(); }
    void shot(const QString &name)
    {
        // The frame is rendered first so that the picture shows the state just set. A failed check
        // here returns from this helper only, not from the test that called it.
        QVERIFY(m_app->renderFrame());
        m_app->saveShot(QStringLiteral("quizhome-") + name);
    }
    void backToHome()
    {
        // Pops one page at a time until the home page is on top. The short wait runs the event
        // loop, so that currentPage() can follow the pop before the loop looks again; without it a
        // second pop could take the home page too.
        while (m_app->currentPage()->objectName() != QLatin1String("HomeScreen")) {
            QVERIFY(AppNavigator::instance()->pop());
            QTest::qWait(50);
        }
        QVERIFY(m_app->waitForPage(QStringLiteral("HomeScreen")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Exists before the application starts, so that it can also receive the messages of the
        // start.
        m_collector = std::make_unique<WarningCollector>();
        // A stand-in quiz page that keeps what it was pushed with, so the home page's tiles
        // are enabled and their arguments can be read.
        const QString quiz = m_stubs.filePath(QStringLiteral("Quiz.qml"));
        QFile file(quiz);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The pushed arguments need declared properties to land in. Their null defaults let a test
        // tell "no category" from a category that was passed.
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"QuizScreen\"\n"
                   "property var category: null\nproperty var exam: null\nproperty var questions: null\n"
                   "property bool isSurvival: false }\n");
        // Closing flushes the text to disk; the engine reads the file by its URL later.
        file.close();
        // An already registered quiz page is kept. The registration comes before the application
        // starts, so the home page finds the screen when it is built.
        if (!ScreenRegistry::urlOf(QStringLiteral("QuizScreen")))
            ScreenRegistry::registerScreenUrl(QStringLiteral("QuizScreen"), QUrl::fromLocalFile(quiz));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        // The questions arrive after the start, and the tests below draw from them; without this
        // wait a pool could still be empty.
        QTRY_VERIFY(QuizProvider::instance()->allQuestions().size() > 100);
        // The splash hands over after 1600 ms by replacing the page on top; wait for it.
        QTest::qWait(2000);
        // Drops what the start and the splash reported. From here on a warning in any test makes
        // cleanupTestCase fail.
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("HomeScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("HomeScreen")));
    }

    void cleanupTestCase()
    {
        // Ended before the warnings are read, so that those raised while the pages are torn down
        // count too.
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // First, before any click: the page on top holds the keys as soon as it shows, so Escape
    // and Alt+Left work on the first page a user opens.
    void thePageOnTopHoldsTheKeysBeforeAnyClick()
    {
        QQuickItem *page = m_app->currentPage();
        QVERIFY(page);
        // Focus may arrive a little after the page shows, hence the retry. The message names the
        // item that holds it instead, or "no item" when the window has none.
        QTRY_VERIFY2(page->hasActiveFocus(), qPrintable(m_app->window()->activeFocusItem()
                                                            ? m_app->window()->activeFocusItem()->objectName()
                                                            : QStringLiteral("no item")));
    }

    void signedOutTitleIsEmptyAndLooksRight()
    {
        // An empty nickname proves nothing while the model is still loading, so the check waits
        // for the end of it.
        QTRY_VERIFY(!homeModel()->property("loading").toBool());
        QCOMPARE(homeModel()->property("nickname").toString(), QString());
        QVERIFY(!item(QStringLiteral("nicknameTitle"))->isVisible());
        QVERIFY(!item(QStringLiteral("nicknamePlaceholder"))->isVisible());
        shot(QStringLiteral("home-light"));
        ThemeProvider::instance()->setDarkMode(true);
        shot(QStringLiteral("home-dark"));
        // The theme is shared, so later pictures would come out dark without this.
        ThemeProvider::instance()->setDarkMode(false);
    }

    // Each mode tile says what it does in its own line, not the page's subtitle five times.
    void everyTileHasItsOwnSubtitle()
    {
        const QString pageSubtitle = m_app->currentPage()->property("pageSubtitle").toString();
        QSet<QString> seen;
        for (const char *key : {"exam", "duel", "survival", "category", "random"}) {
            QQuickItem *tile = m_app->findShown(QStringLiteral("tile_") + QLatin1String(key), m_app->currentPage());
            QVERIFY2(tile, key);
            const QString subtitle = tile->property("subtitle").toString();
            // The set holds the subtitles of the tiles before this one. With "A" and "B" seen, a
            // third tile saying "A" fails, and the message names its key.
            QVERIFY2(!subtitle.isEmpty() && subtitle != pageSubtitle && !seen.contains(subtitle), key);
            seen.insert(subtitle);
        }
    }

    void randomQuizRunsEveryVisibleQuestion()
    {
        // invokeMethod needs the parameter types to match the declaration: a QML function with
        // untyped parameters takes QVariant, while the model's methods below take int or QString.
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("random"))));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        const QVariantMap args = quizArguments();
        // questions() is the list that respects hidden questions, unlike allQuestions() used at
        // the start.
        QCOMPARE(questionsOf(args.value(QStringLiteral("questions"))).size(), QuizProvider::instance()->questions().size());
        QVERIFY(args.value(QStringLiteral("category")).isNull());
        backToHome();
    }

    void survivalRunsTheProviderSelection()
    {
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("survival"))));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        const QVariantMap args = quizArguments();
        QCOMPARE(args.value(QStringLiteral("category")).toString(), QStringLiteral("Survival"));
        QCOMPARE(args.value(QStringLiteral("isSurvival")).toBool(), true);
        // The lists are compared element by element, so the order must agree as well as the
        // content.
        QCOMPARE(questionsOf(args.value(QStringLiteral("questions"))), QuizProvider::instance()->currentQuestions());
        backToHome();
    }

    // Choose another exam after lowering the count: the count is the new pool's size; the run
    // gets that many questions of the chosen label.
    void examSimulationSheet()
    {
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("exam"))));
        QObject *vm = homeModel();
        const QStringList labels = vm->property("examLabels").toStringList();
        // The second label, index 1, is chosen below, so two must exist.
        QVERIFY(labels.size() >= 2);
        QTRY_VERIFY(object(QStringLiteral("examSheet"))->property("opened").toBool());
        shot(QStringLiteral("exam-sheet"));
        QVERIFY(QMetaObject::invokeMethod(vm, "setExamCount", Q_ARG(int, 3)));
        QCOMPARE(vm->property("examCount").toInt(), 3);
        QVERIFY(QMetaObject::invokeMethod(vm, "chooseExam", Q_ARG(int, 1)));
        const int pool = vm->property("examPoolSize").toInt();
        // Makes the next check meaningful: with a pool of exactly 3, a count left over from the
        // first exam would look like the new pool's size. With a pool of 40, for example, the
        // count has to go from 3 to 40.
        QVERIFY(pool > 3);
        QCOMPARE(vm->property("examCount").toInt(), pool);
        // Lowered again to 2, so that the run shows the count is obeyed and is not simply the
        // whole pool.
        QVERIFY(QMetaObject::invokeMethod(vm, "setExamCount", Q_ARG(int, 2)));
        // A real click, 10 by 10 inside the button's top left corner, mapped to the window's
        // coordinates. It goes through the sheet as a user's would, so it also fails when
        // something covers the button.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          item(QStringLiteral("examStart"))->mapToScene(QPointF(10, 10)).toPoint());
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        const QVariantMap args = quizArguments();
        QCOMPARE(args.value(QStringLiteral("exam")).toString(), labels.at(1));
        const QList<QuestionPtr> drawn = questionsOf(args.value(QStringLiteral("questions")));
        QCOMPARE(drawn.size(), 2);
        // Two draws must give two different questions.
        QVERIFY(drawn.at(0) != drawn.at(1));
        // A question without an exam label becomes an empty string here and so fails the
        // comparison instead of being read as a missing optional. Case does not matter.
        for (const QuestionPtr &q : drawn)
            QCOMPARE(q->pruefung.value_or(QString()).toLower(), labels.at(1).toLower());
        backToHome();
    }

    // "ALL" after a category run: every visible question, no arguments.
    void categorySheetAllQuestionsAfterACategory()
    {
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("category"))));
        QTRY_VERIFY(object(QStringLiteral("categorySheet"))->property("opened").toBool());
        QQuickItem *picker = item(QStringLiteral("categoryPicker"));
        QVERIFY(QMetaObject::invokeMethod(picker, "toggle", Q_ARG(QVariant, QStringLiteral("Netzwerktechnik"))));
        shot(QStringLiteral("category-sheet"));
        // Raises the picker's result directly, with the category first and an empty second
        // argument, instead of clicking through the rows.
        QVERIFY(QMetaObject::invokeMethod(picker, "picked", Q_ARG(QString, QStringLiteral("Hardware")), Q_ARG(QString, QString())));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        QCOMPARE(quizArguments().value(QStringLiteral("category")).toString(), QStringLiteral("Hardware"));
        // The provider keeps this selection after the page is gone, which is what the second half
        // of the test starts from.
        QCOMPARE(QuizProvider::instance()->selectedKategorie(), std::optional<QString>(QStringLiteral("Hardware")));
        backToHome();

        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("category"))));
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("categoryPicker")), "picked",
                                          Q_ARG(QString, QStringLiteral("ALL")), Q_ARG(QString, QString())));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        QVERIFY(quizArguments().value(QStringLiteral("category")).isNull());
        // Hardware was still selected from the run above, so an empty selection shows that "ALL"
        // cleared it. If it stayed, the run would hold the hardware questions alone.
        QCOMPARE(QuizProvider::instance()->selectedKategorie(), std::nullopt);
        QCOMPARE(QuizProvider::instance()->currentQuestions().size(), QuizProvider::instance()->questions().size());
        backToHome();
    }

    void emptyFilteredListShowsItsSnackBar()
    {
        // The precondition: with a banned question the same call opens the quiz page, as the next
        // test shows.
        QVERIFY(QuizProvider::instance()->bannedQuestions().isEmpty());
        QVERIFY(QMetaObject::invokeMethod(homeModel(), "openFiltered", Q_ARG(QString, QStringLiteral("banned"))));
        QTRY_COMPARE(item(QStringLiteral("snackBarText"))->property("text").toString(),
                     QStringLiteral("Keine verbannten Fragen vorhanden!"));
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("HomeScreen"));
    }

    void bannedListRunsWithItsCategory()
    {
        const QuestionPtr first = QuizProvider::instance()->questions().first();
        // Blocks until the ban is done; openFiltered right after it must find the question in the
        // list.
        QCoro::waitFor(QuizProvider::instance()->banQuestion(first->id));
        QVERIFY(QMetaObject::invokeMethod(homeModel(), "openFiltered", Q_ARG(QString, QStringLiteral("banned"))));
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        const QVariantMap args = quizArguments();
        QCOMPARE(args.value(QStringLiteral("category")).toString(), QStringLiteral("Verbannten Fragen"));
        QCOMPARE(questionsOf(args.value(QStringLiteral("questions"))).first()->id, first->id);
        // Undone because the provider is shared: a question left banned would change the lists for
        // later tests.
        QCoro::waitFor(QuizProvider::instance()->unbanQuestion(first->id));
        backToHome();
    }

    // Signed out, the duel tile opens the sign-in dialog, whose box is clear at every opening.
    void duelTileSignedOutOpensTheDialog()
    {
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("duel"))));
        QObject *dialog = object(QStringLiteral("loginDialog"));
        // A popup's "opened" turns true once its enter transition has ended, and "visible" turns
        // false only after the exit transition. Waiting for these two keeps the steps from running
        // into an animation.
        QTRY_VERIFY(dialog->property("opened").toBool());
        shot(QStringLiteral("login-dialog"));
        QQuickItem *form = item(QStringLiteral("signInForm"));
        // Set on the form and read from the model: the two must stay in step, since the box is
        // shown by one and used by the other.
        form->setProperty("consent", true);
        QCOMPARE(homeModel()->property("consent").toBool(), true);
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "runMode", Q_ARG(QVariant, QStringLiteral("duel"))));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The dialog and its form are the same objects as at the first opening, so the tick set
        // above would still be there unless opening clears it, on the form and in the model alike.
        QCOMPARE(form->property("consent").toBool(), false);
        QCOMPARE(homeModel()->property("consent").toBool(), false);
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // A page opened by a signed-in user takes the nickname from the first sign-in report too
    // (the provider learns it), copies it unchanged and drops it at the sign-out.
    void signedInNicknameUntilSignOut()
    {
        // The profile must exist before the next line, which dereferences the user id without a
        // check.
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(QStringLiteral("homeuser"), QStringLiteral("pass-word-1"))));
        const QString uid = *CloudAuth::instance().uid();
        const QString nickname = QStringLiteral("HomeUser#0001");
        // Two records belong together: "nicknames/homeuser#0001" in lower case points to the user,
        // and the user's record keeps the spelling "HomeUser#0001". The title must show the
        // latter.
        QVERIFY(succeeds(CloudStore::instance().set(QStringLiteral("nicknames/") + nickname.toLower(), {{"uid", uid}})));
        QVERIFY(succeeds(CloudStore::instance().merge(QStringLiteral("users/") + uid, {{"nickname", nickname}})));
        // Empties the provider's copy, so that finding the nickname there later proves the page
        // passed it on.
        FriendList::instance()->setNickname(QString());

        // The open page was built while signed out. A new one is pushed to test a page that starts
        // with a signed-in user.
        QVERIFY(AppNavigator::instance()->pop());
        QTest::qWait(50);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("HomeScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("HomeScreen")));
        QTRY_COMPARE(homeModel()->property("nickname").toString(), nickname);
        QTRY_COMPARE(FriendList::instance()->nickname().value_or(QString()), nickname);
        QTRY_VERIFY(item(QStringLiteral("nicknameTitle"))->isVisible());
        shot(QStringLiteral("home-signed-in"));

        QVERIFY(QMetaObject::invokeMethod(homeModel(), "copyNickname"));
        // Compared with the original spelling, so neither the lower-case key nor added text may
        // reach the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), nickname);
        QTRY_COMPARE(item(QStringLiteral("snackBarText"))->property("text").toString(),
                     QStringLiteral("Nutzername in Zwischenablage kopiert"));

        // The page stays open here: the model has to notice the sign-out by itself and empty the
        // title.
        QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QTRY_COMPARE(homeModel()->property("nickname").toString(), QString());
        QVERIFY(!item(QStringLiteral("nicknameTitle"))->isVisible());
        QVERIFY(!item(QStringLiteral("nicknamePlaceholder"))->isVisible());
    }

    // The quiz settings sheet: the timer row appears with the switch; the bounds hold.
    void optionsSheetTimerAndThreshold()
    {
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage(), "openSettings"));
        QTRY_VERIFY(object(QStringLiteral("optionsSheet"))->property("opened").toBool());
        QuizProvider *quiz = QuizProvider::instance();
        // Starts from a known state, since the row's visibility follows this setting and the
        // provider is shared.
        quiz->setTimerAktiviert(false);
        QQuickItem *duration = item(QStringLiteral("timerDuration"));
        QVERIFY(!duration->isVisible());
        QQuickItem *timerSwitch = item(QStringLiteral("timerSwitch"));
        // Raises the switch's signal as a user's toggle would; the provider's value then shows
        // that the sheet passes it on.
        QVERIFY(QMetaObject::invokeMethod(timerSwitch, "toggledTo", Q_ARG(bool, true)));
        QVERIFY(quiz->timerAktiviert());
        QTRY_VERIFY(duration->isVisible());
        // One press below the upper bound: plus takes 115 to 120 and must then be disabled, so no
        // further press can pass it.
        quiz->setTimerDauer(115);
        QQuickItem *plus = duration->findChild<QQuickItem *>(QStringLiteral("plus"));
        QQuickItem *minus = duration->findChild<QQuickItem *>(QStringLiteral("minus"));
        QVERIFY(QMetaObject::invokeMethod(plus, "clicked"));
        QCOMPARE(quiz->timerDauer(), 120);
        QVERIFY(!plus->isEnabled());
        // The lower bound, where minus has to be disabled and the label reads "10s".
        quiz->setTimerDauer(10);
        QVERIFY(!minus->isEnabled());
        QCOMPARE(duration->findChild<QQuickItem *>(QStringLiteral("value"))->property("text").toString(), QStringLiteral("10s"));
        quiz->setFragenAusblenden(true);
        // 1 is the lowest threshold, so its minus button must be disabled.
        quiz->setAusblendSchwelle(1);
        QQuickItem *threshold = item(QStringLiteral("hideThreshold"));
        QVERIFY(!threshold->findChild<QQuickItem *>(QStringLiteral("minus"))->isEnabled());
        shot(QStringLiteral("options-sheet"));
        quiz->setTimerAktiviert(false);
        QTRY_VERIFY(!duration->isVisible());
        // The provider outlives this test, so the hiding of questions and the extreme values 10
        // and 1 must not stay for what follows.
        quiz->setFragenAusblenden(false);
        quiz->setTimerDauer(30);
        quiz->setAusblendSchwelle(2);
        QMetaObject::invokeMethod(object(QStringLiteral("optionsSheet")), "close");
    }

    // Last, since it leaves the quiz: opened as the main menu opens it (inside its sign-in
    // wrapper), the quiz home goes back to the main menu with Escape and with Alt+Left.
    void escapeAndAltLeftLeaveTheQuizHome_data()
    {
        // Keys and modifiers travel as int in the table and are cast back where the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }
    void escapeAndAltLeftLeaveTheQuizHome()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Each row starts from the main menu, whatever page the test before it left on top.
        while (m_app->navigatorDepth() > 1)
            QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        QQuickItem *tile = nullptr;
        // The lookup is repeated with the check until the tile shows, and the last result stays in
        // the variable.
        QTRY_VERIFY((tile = m_app->findShown(QStringLiteral("moduleTile_quiz"), m_app->currentPage())));
        QVERIFY(m_app->clickCentre(tile));
        QVERIFY(m_app->waitForPage(QStringLiteral("AuthWrapper")));
        QQuickItem *home = nullptr;
        // Here the page on top is the wrapper and the quiz home sits inside it, so the home is
        // searched for below the current page instead of being compared with it.
        QTRY_VERIFY((home = m_app->findVisual(QStringLiteral("HomeScreen"), m_app->currentPage())));
        // The key goes to whatever holds the focus, so it is sent only once the home has it.
        QTRY_VERIFY(home->hasActiveFocus());
        QTest::keyClick(m_app->window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 8000));
        // One key press must remove the wrapper together with the home, leaving the main menu
        // alone on the stack.
        QCOMPARE(m_app->navigatorDepth(), 1);
    }
};

VELTARO_TEST_MAIN(TestQuizHome)
#include "tst_quiz_home.moc"
