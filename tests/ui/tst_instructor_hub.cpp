// The instructor hub in the real root frame: the agreement concluded through its form, then
// the tiles open, a test is joined by code, and the own tests are grouped by class.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/instructor/services/instructor_avv_store.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {
namespace cloud = veltaro::cloud;
// One password serves all profiles, so inviteNewStudent can sign back in as Ina or as the student
// by nickname alone.
const QString kPassword = QStringLiteral("pass-word-1");
} // namespace

// Qt Test runs the private slots in the order they are declared, and here they share one app, one
// cloud state and one window. The first case creates the profile Ina and her agreement; later
// cases build on both, so moving a case or running it alone changes what it finds. From joinByCode
// on, each case goes back to SplashScreen before it ends, so the next can push a fresh hub.
class TestInstructorHub : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Outlives the app on purpose: cleanupTestCase destroys the app and then still reads the
    // warnings.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // The search goes from narrow to wide: visual items of the current page, other objects owned
    // by that page, visual items of the whole window, then objects owned by the window. The
    // current page comes first because a page lower in the stack can hold items of the same name.
    // Returns null when all four find nothing.
    QObject *find(const QString &name) const
    {
        if (QQuickItem *page = m_app->currentPage()) {
            if (QQuickItem *i = m_app->findVisual(name, page))
                return i;
            if (QObject *o = page->findChild<QObject *>(name))
                return o;
        }
        if (QQuickItem *i = m_app->findVisual(name))
            return i;
        // Last resort for objects that are not visual items and do not belong to the page, as a
        // dialog may be.
        return m_app->window()->findChild<QObject *>(name);
    }
    // Null both when nothing has the name and when the object found is no QQuickItem; for a dialog
    // use find() and read its properties.
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }
    // A failed QVERIFY in a helper returns from the helper alone: the failure is recorded, but the
    // calling case runs on to its next line. This holds for the other helpers here too.
    void click(const QString &name)
    {
        // Looked up once, without waiting. The retry below waits for an existing item to become
        // visible and enabled, not for it to be created, so a caller must first wait for the page.
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // Replaces the whole text through the field's controller, without focus or key events. A case
    // that depends on real typing has to send keys, as codeAgainAfterHandIn does.
    void type(const QString &field, const QString &text)
    {
        QQuickItem *f = item(field);
        QVERIFY2(f, qPrintable(field));
        auto *controller = f->property("controller").value<TextController *>();
        QVERIFY(controller);
        controller->setText(text);
    }
    // Gives an empty string while no snack bar exists, so QTRY_COMPARE can poll it until the
    // message turns up.
    QString snackText() const
    {
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }
    // The frame is rendered on each run, so drawing is exercised even when no picture is wanted.
    // With the variable set, shoot("banner") writes instructor-hub-banner.png into that folder.
    void shoot(const QString &name)
    {
        QTest::qWait(400);  // label and page animations settle
        QVERIFY(m_app->renderFrame());
        if (const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR"); !dir.isEmpty())
            m_app->grab().save(dir + QStringLiteral("/instructor-hub-") + name + QStringLiteral(".png"));
    }
    // Checks what has been collected since the last clear(); the message starts with the given
    // place and lists the warnings line by line.
    void expectNoWarnings(const QString &where)
    {
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(where + u": " + m_collector->warnings().join(u'\n')));
    }
    // Leaves the new profile signed in. Signing out first is skipped when nobody is signed in, as
    // on the first call.
    void profile(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        // Relies on createLocalProfile having signed the new profile in; without a uid this
        // dereference would be invalid.
        const QString uid = *CloudAuth::instance().uid();
        // Stores the nickname with a fixed suffix, so "Ina" becomes "Ina#0001" under users/ plus
        // her uid.
        QVERIFY(succeeds(CloudStore::instance().merge(QStringLiteral("users/") + uid, {{QStringLiteral("nickname"), cloud::Value(QString(name + QStringLiteral("#0001")))}})));
    }
    void openHub()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorHubScreen")));
        // The page can be current before its body is shown, so the body is awaited as well. The
        // null check comes first because the item may not exist yet during the early polls.
        QTRY_VERIFY(item(QStringLiteral("instructorHubBody")) && item(QStringLiteral("instructorHubBody"))->isVisible());
    }
    // A new student, invited by Ina to a one-question test of that title; signed in as the
    // student after.
    void inviteNewStudent(const QString &name, const QString &title, InstructorTest *exam)
    {
        // The student comes first because the invitation needs a uid, which exists once the
        // profile does.
        profile(name);
        const QString uid = *CloudAuth::instance().uid();
        QVERIFY(succeeds(CloudAuth::instance().signOut()));
        // The test has to be created as Ina, so her profile must already exist:
        // agreementThroughTheForm makes it.
        QVERIFY(succeeds(CloudAuth::instance().signIn(cloud::Credential::local(QStringLiteral("Ina"), kPassword))));
        InstructorTaskRef task;
        task.id = QStringLiteral("q1");
        task.title = QStringLiteral("Frage 1");
        task.points = 10;
        task.setSnapshot(cloud::Map{{QStringLiteral("question"), cloud::Value(QStringLiteral("Was ist ein Switch?"))}});
        InstructorTestStore::NewTest args;
        args.title = title;
        args.tasks = {task};
        args.invitedUids = {uid};
        args.scheduledAt = QDateTime::currentDateTime();
        *exam = QCoro::waitFor(InstructorTestStore::createTest(args));
        QVERIFY(succeeds(CloudAuth::instance().signOut()));
        QVERIFY(succeeds(CloudAuth::instance().signIn(cloud::Credential::local(name, kPassword))));
    }
    // The page's own answer to "is there work to lose?" (the window's close asks it too).
    static bool holdsWork(QQuickItem *page)
    {
        QVariant out;
        // Q_RETURN_ARG has to name the return type the method is registered with, which is
        // QVariant for an untyped QML function.
        return QMetaObject::invokeMethod(page, "holdsWork", Q_RETURN_ARG(QVariant, out)) && out.toBool();
    }
    // Pops one page at a time until the named one is on top. A pop that reports failure ends the
    // loop through QVERIFY. If the page is already on top, nothing is popped.
    void closeTo(const QString &page)
    {
        while (m_app->currentPage() && m_app->currentPage()->objectName() != page)
            QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(page));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created before the app, so warnings during start-up are caught too.
        m_collector = std::make_unique<WarningCollector>();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        // The hook gets a function that ignores its argument, so a reveal during the agreement
        // case does nothing.
        InstructorAvvStore::setRevealForTests([](const QString &) {});
    }
    void cleanupTestCase()
    {
        // The app goes first, so that warnings from tearing down its window and pages are in the
        // collector when it is read.
        m_app.reset();
        expectNoWarnings(QStringLiteral("shutdown"));
    }

    // Has to stay the first case: it creates Ina and concludes the agreement that later cases
    // need.
    void agreementThroughTheForm()
    {
        m_collector->clear();
        // Tall enough that the whole form is in view.
        m_app->window()->resize(1200, 1700);
        profile(QStringLiteral("Ina"));
        openHub();
        QTRY_VERIFY(item(QStringLiteral("instructorAvvBanner"))->isVisible());
        QVERIFY(item(QStringLiteral("instructorInvites"))->isVisible());
        shoot(QStringLiteral("banner"));

        // A tile asks for the agreement first.
        click(QStringLiteral("tileClasses"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorAvvScreen")));
        QQuickItem *submit = item(QStringLiteral("avvSubmit"));
        QVERIFY(!submit->isEnabled());
        click(QStringLiteral("avvAuthority"));
        // One tick is not enough; the button wakes up after the second, while the text fields are
        // still empty. Their content is checked on submit.
        QVERIFY(!submit->isEnabled());
        click(QStringLiteral("avvContract"));
        QTRY_VERIFY(submit->isEnabled());
        // The padding must not keep the form from being accepted.
        type(QStringLiteral("avvOrganization"), QStringLiteral("  BBS Nord  "));
        // An address without "@" while the street is still empty: one submit then has to show both
        // kinds of error, the format message and the required-field message.
        type(QStringLiteral("avvEmail"), QStringLiteral("ina-at-example"));
        click(QStringLiteral("avvSubmit"));
        QTRY_VERIFY(item(QStringLiteral("avvEmail"))->property("decoration").value<QObject *>()->property("errorText").toString()
                    == QStringLiteral("Bitte gültige E-Mail eingeben"));
        // No retry needed: once the e-mail error is there, the same submit is expected to have
        // marked the street as well.
        QCOMPARE(item(QStringLiteral("avvStreet"))->property("decoration").value<QObject *>()->property("errorText").toString(),
                 QStringLiteral("Pflichtfeld"));
        type(QStringLiteral("avvStreet"), QStringLiteral("Hauptstr. 1"));
        type(QStringLiteral("avvZip"), QStringLiteral("24103"));
        type(QStringLiteral("avvCity"), QStringLiteral("Kiel"));
        type(QStringLiteral("avvFullName"), QStringLiteral("Ina Lehr"));
        type(QStringLiteral("avvRole"), QStringLiteral("Lehrkraft"));
        type(QStringLiteral("avvEmail"), QStringLiteral("ina@example.org"));
        shoot(QStringLiteral("form"));
        click(QStringLiteral("avvSubmit"));
        // Uses find() rather than item(), since a dialog need not be a visual item; "opened" tells
        // that it is really showing.
        QTRY_VERIFY(find(QStringLiteral("avvSuccessDialog")) && find(QStringLiteral("avvSuccessDialog"))->property("opened").toBool());
        shoot(QStringLiteral("accepted"));
        click(QStringLiteral("avvSuccessContinue"));

        // The tile goes on to its page once the agreement stands; the banner is gone.
        QTRY_VERIFY(m_app->currentPage() && m_app->currentPage()->objectName() != QLatin1String("InstructorAvvScreen"));
        // Asks the store itself, so the case does not rest on the dialog alone.
        QVERIFY(QCoro::waitFor(InstructorAvvStore::hasAcceptedCurrentAvv()));
        closeTo(QStringLiteral("InstructorHubScreen"));
        QTRY_VERIFY(!item(QStringLiteral("instructorAvvBanner"))->isVisible());
        expectNoWarnings(QStringLiteral("agreement"));
    }

    void joinByCode()
    {
        // Drops warnings left by earlier cases, so the check at the end speaks for this one.
        m_collector->clear();
        openHub();
        type(QStringLiteral("instructorJoinCode"), QStringLiteral("abc"));
        click(QStringLiteral("instructorJoinButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Code unbekannt oder Test geschlossen."));
        // The first case ended on its hub, so this goes down past that one too, back to the splash
        // page.
        closeTo(QStringLiteral("SplashScreen"));
        expectNoWarnings(QStringLiteral("join"));
    }

    // Needs the agreement of the first case.
    void ownTestsByClassAndDeletion()
    {
        m_collector->clear();
        // Still signed in as Ina, with her agreement in place. The id and name of the new class go
        // into one of the two tests below.
        const auto created = QCoro::waitFor(InstructorClassStore::create(QStringLiteral("FI 23")));
        InstructorTaskRef task;
        task.id = QStringLiteral("q1");
        task.title = QStringLiteral("Frage 1");
        task.points = 10;
        task.setSnapshot(cloud::Map{{QStringLiteral("question"), cloud::Value(QStringLiteral("Was ist ein Switch?"))}});
        for (const QString &title : {QStringLiteral("Netze"), QStringLiteral("Ohne")}) {
            // Built anew in each pass, so the class set for "Netze" does not carry over to "Ohne".
            InstructorTestStore::NewTest args;
            args.title = title;
            args.tasks = {task};
            args.scheduledAt = QDateTime::currentDateTime();
            if (title == QLatin1String("Netze")) {
                args.classId = created.id;
                args.className = created.name;
            }
            QVERIFY(succeeds(InstructorTestStore::createTest(args)));
        }
        openHub();
        // Groups count from 0, so the presence of number 1 means both are there: the class first,
        // the tests without a class after it.
        QTRY_VERIFY(item(QStringLiteral("instructorGroup_1")));
        QTRY_COMPARE(item(QStringLiteral("instructorGroup_0"))->property("modelData").toMap().value("title").toString(), QStringLiteral("FI 23"));
        QCOMPARE(item(QStringLiteral("instructorGroup_1"))->property("modelData").toMap().value("title").toString(), QStringLiteral("Ohne Klasse"));
        shoot(QStringLiteral("own-tests"));

        // The group's delete asks, then removes its one test.
        QQuickItem *group = item(QStringLiteral("instructorGroup_0"));
        // Searched inside the group, because the button's name carries no index and would not tell
        // which group it belongs to.
        QQuickItem *sweep = m_app->findVisual(QStringLiteral("instructorGroupDelete"), group);
        QVERIFY(sweep);
        QVERIFY(m_app->clickCentre(sweep));
        QTRY_VERIFY(find(QStringLiteral("deleteGroupDialog"))->property("opened").toBool());
        click(QStringLiteral("deleteGroupConfirm"));
        // With its one test gone, group 0 disappears and the next moves up: "Ohne Klasse" was
        // number 1 and is now number 0.
        QTRY_VERIFY(!item(QStringLiteral("instructorGroup_1")));
        QTRY_COMPARE(item(QStringLiteral("instructorGroup_0"))->property("modelData").toMap().value("title").toString(), QStringLiteral("Ohne Klasse"));
        closeTo(QStringLiteral("SplashScreen"));
        expectNoWarnings(QStringLiteral("own tests"));
    }

    // Tab reaches the creation tiles and Escape leaves the page.
    void keyboard()
    {
        openHub();
        QQuickItem *tile = item(QStringLiteral("tileCreateTest"));
        QVERIFY(tile);
        bool reached = false;
        // The limit of 30 presses keeps the loop from running forever if focus never gets to the
        // tile.
        for (int i = 0; i < 30 && !reached; ++i) {
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
            QQuickItem *focus = m_app->window()->activeFocusItem();
            // Focus may sit on the tile itself or on an item inside it; both count. It can also be
            // null between presses.
            reached = focus && (focus == tile || tile->isAncestorOf(focus));
        }
        QVERIFY(reached);
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
    }

    void tilesStackBelow640()
    {
        openHub();
        QQuickItem *tiles = item(QStringLiteral("instructorTiles"));
        const int wide = tiles->property("columns").toInt();
        m_app->window()->resize(600, 800);
        QTRY_COMPARE(tiles->property("columns").toInt(), 1);
        // Besides testing the way back to two columns, this leaves the shared window wide for the
        // cases that follow.
        m_app->window()->resize(1200, 800);
        QTRY_COMPARE(tiles->property("columns").toInt(), 2);
        Q_UNUSED(wide);
        closeTo(QStringLiteral("SplashScreen"));
    }

    // A test the student handed in stays in the list as handed in, without the start button,
    // and a tap starts nothing. Needs the agreement of the first case.
    void handedInInviteStartsNoMore()
    {
        m_collector->clear();
        InstructorTest exam;
        inviteNewStudent(QStringLiteral("Sam"), QStringLiteral("Abgegeben"), &exam);
        QVERIFY(!exam.testId.isEmpty());
        QVERIFY(succeeds(InstructorTestStore::startAttempt(exam, QStringLiteral("Sam"))));
        // The answer list has one entry, matching the one task that inviteNewStudent puts into the
        // test.
        QVERIFY(succeeds(InstructorTestStore::submitAttempt(exam, QStringLiteral("Sam"), {QStringLiteral("0")}, 0.0,
                                                            std::nullopt, std::nullopt, {}, {})));
        openHub();
        QTRY_VERIFY(item(QStringLiteral("instructorInvite_0")));
        QQuickItem *invite = item(QStringLiteral("instructorInvite_0"));
        // The row can appear before its state has loaded, so "submitted" is awaited before the
        // line and the button are checked.
        QTRY_VERIFY(invite->property("modelData").toMap().value("submitted").toBool());
        QVERIFY(invite->property("modelData").toMap().value("line").toString().endsWith(QStringLiteral("Abgegeben")));
        QVERIFY(!item(QStringLiteral("instructorInviteStart_0"))->isVisible());
        shoot(QStringLiteral("handed-in"));
        // Taken before the tap: an unchanged depth afterwards shows that no page was pushed.
        const int depth = m_app->navigatorDepth();
        QVERIFY(m_app->clickCentre(invite));
        QCoreApplication::processEvents();
        QCOMPARE(m_app->navigatorDepth(), depth);
        closeTo(QStringLiteral("SplashScreen"));
        expectNoWarnings(QStringLiteral("handed in"));
    }

    // The hub the student returns to after handing in shows the hand-in at once: "Abgegeben"
    // and no start. Needs the agreement of the first case.
    void handInShowsOnTheHubReturnedTo()
    {
        m_collector->clear();
        InstructorTest exam;
        inviteNewStudent(QStringLiteral("Kim"), QStringLiteral("Gleich abgegeben"), &exam);
        QVERIFY(!exam.testId.isEmpty());
        openHub();
        QTRY_VERIFY(item(QStringLiteral("instructorInvite_0")));
        QQuickItem *invite = item(QStringLiteral("instructorInvite_0"));
        // Pins the state before the hand-in, so the later "Abgegeben" proves a change and not just
        // a starting value.
        QTRY_VERIFY(invite->property("modelData").toMap().value("line").toString().endsWith(QStringLiteral("Offen")));
        QTRY_VERIFY(item(QStringLiteral("instructorInviteStart_0"))->isVisible());
        // The attempt runs and is handed in on a page above the hub.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        // Goes straight to the store while the hub lies covered, so the hub has to pick up the new
        // state by itself.
        QVERIFY(succeeds(InstructorTestStore::startAttempt(exam, QStringLiteral("Kim"))));
        QVERIFY(succeeds(InstructorTestStore::submitAttempt(exam, QStringLiteral("Kim"), {QStringLiteral("0")}, 0.0,
                                                            std::nullopt, std::nullopt, {}, {})));
        closeTo(QStringLiteral("InstructorHubScreen"));
        // Looked up again, because a refreshed list may have replaced its rows and the old pointer
        // could be dangling.
        invite = item(QStringLiteral("instructorInvite_0"));
        QTRY_VERIFY(invite->property("modelData").toMap().value("submitted").toBool());
        QVERIFY(invite->property("modelData").toMap().value("line").toString().endsWith(QStringLiteral("Abgegeben")));
        QVERIFY(!item(QStringLiteral("instructorInviteStart_0"))->isVisible());
        closeTo(QStringLiteral("SplashScreen"));
        expectNoWarnings(QStringLiteral("hand-in on return"));
    }

    // Typing the code again after the hand-in: the runner says so with the result instead of
    // a clock over an empty page; back on the hub, the code in the field is no work to lose.
    // Needs the agreement of the first case.
    void codeAgainAfterHandIn()
    {
        m_collector->clear();
        InstructorTest exam;
        inviteNewStudent(QStringLiteral("Noa"), QStringLiteral("Schon fertig"), &exam);
        QVERIFY(!exam.joinCode.isEmpty());
        QVERIFY(succeeds(InstructorTestStore::startAttempt(exam, QStringLiteral("Noa"))));
        // The server scores the hand-in itself: the question has no right answer, so 0 %.
        QVERIFY(succeeds(InstructorTestStore::submitAttempt(exam, QStringLiteral("Noa"), {QStringLiteral("0")}, 0.0,
                                                            std::nullopt, std::nullopt, {}, {})));
        openHub();
        // The click gives the field focus; the key events below go to the window, which passes
        // them to the focused item.
        click(QStringLiteral("instructorJoinCode"));
        for (const QChar c : exam.joinCode)
            QTest::keyClick(m_app->window(), c.toLatin1());
        QTRY_COMPARE(item(QStringLiteral("instructorJoinCode"))->property("text").toString(), exam.joinCode);
        // True right after typing. The same text is still in the field at the end, where holdsWork
        // must nevertheless say no.
        QVERIFY(item(QStringLiteral("instructorJoinCode"))->property("holdsTypedText").toBool());
        click(QStringLiteral("instructorJoinButton"));

        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorExamScreen")));
        QQuickItem *runner = m_app->currentPage();
        QObject *vm = runner->property("model").value<QObject *>();
        QTRY_COMPARE(vm->property("dialogTitle").toString(), QStringLiteral("Test bereits abgegeben"));
        // The middle of the message holds the time of the hand-in, which differs on each run, so
        // just its start and end are compared.
        const QString message = vm->property("dialogMessage").toString();
        QVERIFY2(message.startsWith(QStringLiteral("Abgegeben am ")) && message.endsWith(QStringLiteral("\nErgebnis: 0 % · Note 6 ungenügend")),
                 qPrintable(message));
        QTRY_VERIFY(item(QStringLiteral("examHandedIn")) && item(QStringLiteral("examHandedIn"))->isVisible());
        QVERIFY(!item(QStringLiteral("examClock"))->isVisible());
        // The chips may be missing altogether or merely hidden; either is fine.
        QVERIFY(!item(QStringLiteral("examChips")) || !item(QStringLiteral("examChips"))->isVisible());
        // Closing the window here asks nothing: the attempt is stored.
        QVERIFY(!holdsWork(runner));
        shoot(QStringLiteral("handed-in-again"));
        click(QStringLiteral("examDialogYes"));

        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorHubScreen")));
        // The code is still there on return, so the next check really covers a filled field and
        // not an empty one.
        QCOMPARE(item(QStringLiteral("instructorJoinCode"))->property("text").toString(), exam.joinCode);
        QVERIFY(!holdsWork(m_app->currentPage()));
        click(QStringLiteral("instructorHubBack"));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        // Leaving by the back button must have gone straight through, with no question about
        // discarding changes.
        QVERIFY(!find(QStringLiteral("discardChangesDialog")));
        expectNoWarnings(QStringLiteral("code again"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included below for
// the build to link.
VELTARO_TEST_MAIN(TestInstructorHub)
#include "tst_instructor_hub.moc"
