// The class and template pages of the instructor in the real root frame, on the embedded
// store: a class made of friends with labels, and a template turned into an exam for it.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_template_store.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "modules/instructor/screens/classes/instructor_classes_models.h"
#include "modules/instructor/screens/templates/instructor_templates_models.h"
#include "services/cloud/cloud_auth.h"
#include "services/quiz_assets.h"
#include "services/social/friend_list.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a store's coroutine to its end from plain test code. QCoro::waitFor spins the event loop
// until the task has finished and hands back its result, so the slots can compare stored data
// inline. The task is moved because QCoro::Task cannot be copied.
template <class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Builds a hand-written task whose title also serves as its id, so two tasks in one template need
// different titles. A blank group and zero points are allowed on purpose: the subtitle checks rely
// on both being left out of the shown line.
InstructorTaskRef task(const QString &title, const QString &group, InstructorDifficulty difficulty, qint64 points)
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::custom;
    t.id = title;
    t.title = title;
    t.group = group;
    t.difficulty = difficulty;
    t.points = points;
    t.setSnapshot(veltaro::cloud::Map{{"question", veltaro::cloud::Value(title)}});
    return t;
}

} // namespace

// Both slots drive one running app and one store, and Qt Test runs them in the order they are
// declared. classesFromFriends() expects no class at its start and deletes the one it makes.
// templateToExam() leaves two classes and a template behind, so a slot that needs an empty store
// has to stand before it. Controls are looked up by objectName again for each step, because pages
// and list rows come and go in between.
class TestInstructorClassesTemplatesScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the QML files written by stubScreen(). The registered screen URLs point into this
    // folder, and QTemporaryDir deletes it on destruction, so it has to live as long as the app
    // can open those screens.
    QTemporaryDir m_stubs;
    // Gathers the warnings raised while a slot runs. init() empties it and cleanup() fails the
    // slot if anything is left in it.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // The uid of the signed-in instructor. The friends need it, since a friendship names both its
    // requester and its target.
    QString m_me;

    // Walks the visual tree depth first, starting with the item itself, and returns the first
    // match. Rows made by a view or repeater hang in this tree by their visual parent, where a
    // search along QObject parents can miss them.
    static QQuickItem *deep(QQuickItem *from, const QString &name)
    {
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems())
            if (QQuickItem *hit = deep(child, name))
                return hit;
        return nullptr;
    }
    // The page on top first, then the overlay (dialogs), then anything of the window.
    QObject *find(const QString &name) const
    {
        // The page on top goes first because pages below it on the stack can hold the same names.
        // "appBarTitle", for example, is read on the list page and on the detail page, and the
        // answer must come from the one in front.
        if (QQuickItem *page = m_app->currentPage()) {
            if (QQuickItem *i = deep(page, name))
                return i;
            // A dialog is a QObject but no QQuickItem, so the walk over child items cannot meet
            // it. findChild() follows the QObject parents instead and finds dialogs declared
            // inside the page.
            if (QObject *o = page->findChild<QObject *>(name))
                return o;
        }
        if (QQuickItem *i = deep(m_app->window()->contentItem(), name))
            return i;
        return m_app->window()->findChild<QObject *>(name);
    }
    // Gives null for a missing name and also for a dialog, which is no item. Use find() where a
    // dialog is wanted.
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }
    QString text(const QString &name) const
    {
        QObject *o = find(name);
        // A missing object reads as an empty text. Comparing with a text that is not empty
        // therefore also proves that the object exists.
        return o ? o->property("text").toString() : QString();
    }
    // Items and dialogs alike: a dialog stays visible until its exit transition is over.
    bool shown(const QString &name) const
    {
        QObject *o = find(name);
        // A missing object counts as not shown, so `!shown(name)` holds both for a hidden control
        // and for one that was never created.
        return o && o->property("visible").toBool();
    }
    bool isOpen(const QString &name) const
    {
        QObject *o = find(name);
        // A popup's "opened" turns true only when its enter transition is over, while "visible" is
        // true from the start of it. The slots wait for this before they type or click in a
        // dialog.
        return o && o->property("opened").toBool();
    }
    void click(const QString &name)
    {
        // Waits for the control to be visible and enabled, looking it up anew on each try, so a
        // row that is rebuilt meanwhile does no harm. The helper returns void because the Qt Test
        // macros leave a function with a plain return when a check fails.
        QTRY_VERIFY2(shown(name) && item(name) && item(name)->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(item(name)));
    }
    void type(const QString &field, const QString &value)
    {
        QQuickItem *f = item(field);
        QVERIFY2(f, qPrintable(field));
        auto *controller = f->property("controller").value<TextController *>();
        QVERIFY(controller);
        // Sets the whole text through the field's controller, with no key events. The former text
        // is replaced and the field needs no focus.
        controller->setText(value);
    }
    QString snackText() const
    {
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }
    // A tap on the snack bar hides it (it covers the floating button meanwhile).
    void dismissSnack()
    {
        QQuickItem *bar = m_app->findItem(QStringLiteral("snackBar"));
        if (bar && bar->isVisible())
            QVERIFY(m_app->clickCentre(bar));
        // A missing bar counts as gone. The wait matters because the next step often clicks a
        // control that the bar would still cover.
        QTRY_VERIFY(!bar || !bar->isVisible());
    }
    // The snack bar shows the text; it is then tapped away, so the next one shows at once.
    void takeSnack(const QString &expected)
    {
        QTRY_COMPARE(snackText(), expected);
        dismissSnack();
    }
    QString pageTitle() const { return text(QStringLiteral("appBarTitle")); }
    // Saves a picture only when the environment variable names a folder, so an ordinary run
    // neither writes files nor depends on them. The frame is rendered first so that the grab shows
    // the present state.
    void shoot(const QString &name)
    {
        if (qEnvironmentVariableIsEmpty("VELTARO_SCREENSHOT_DIR"))
            return;
        QVERIFY(m_app->renderFrame());
        m_app->grab().save(qEnvironmentVariable("VELTARO_SCREENSHOT_DIR") + u'/' + name + u".png");
    }
    // Writes a bare page and registers it under the screen's name. Its objectName equals that name
    // because waitForPage() looks for it, and the given lines are pasted in as QML property
    // declarations that take what the screen was opened with. A screen needed at start-up must be
    // registered before the app starts.
    void stubScreen(const QString &name, const QString &properties)
    {
        const QString path = m_stubs.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two-argument form of arg() fills both places in one pass, so a "%1" or "%2" inside
        // the pasted properties would stay as it is.
        file.write(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"%1\"\n%2\n}\n")
                       .arg(name, properties)
                       .toUtf8());
        // Closing flushes the text to disk before the QML engine can read the file.
        file.close();
        ScreenRegistry::registerScreenUrl(name, QUrl::fromLocalFile(path));
    }
    void backToRoot()
    {
        while (m_app->navigatorDepth() > 1)
            QVERIFY(AppNavigator::instance()->pop());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        // The splash hands over to the menu: a stand-in keeps it out of this test. The creation
        // and results screens are other pages' work: stand-ins record what they were opened with.
        stubScreen(QStringLiteral("ModuleSelectionScreen"), {});
        stubScreen(QStringLiteral("InstructorCreateScreen"), QStringLiteral("property bool asTemplate\nproperty var existingTemplate"));
        stubScreen(QStringLiteral("InstructorResultsScreen"), QStringLiteral("property string testId"));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 900);
        QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(QStringLiteral("Ina"), QStringLiteral("pass-word-1"))));
        // The uid is dereferenced without a test, so the profile above must have been created.
        m_me = *CloudAuth::instance().uid();
        // The friend list without its cloud half, so the friends below stay as set.
        FriendList::instance()->setBackend(nullptr);
        // The two friends cover both directions of a request: Sam was asked by the instructor, Tom
        // did the asking. The person to add to a class is the other side in each case, "sam-uid"
        // and "tom-uid". Only Sam has a local alias. The order in setFriends() decides the chip
        // numbers, Sam 0 and Tom 1.
        Friend sam;
        sam.id = QStringLiteral("r1");
        sam.nickname = QStringLiteral("Sam#0001");
        sam.localNote = QStringLiteral("Sammy");
        sam.requesterId = m_me;
        sam.targetId = QStringLiteral("sam-uid");
        Friend tom;
        tom.id = QStringLiteral("r2");
        tom.nickname = QStringLiteral("Tom#0002");
        tom.requesterId = QStringLiteral("tom-uid");
        tom.targetId = m_me;
        FriendList::instance()->setFriends({sam, tom});
    }
    // Takes the app down while the application object and the stub folder still exist, not later
    // in the fixture's destructor.
    void cleanupTestCase() { m_app.reset(); }
    // Also drops what start-up collected before the first slot, so only warnings from the slots
    // themselves count.
    void init() { m_collector->clear(); }
    void cleanup()
    {
        // The pages are closed before the warnings are read, so one raised while a page is torn
        // down fails the slot too.
        backToRoot();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // Checks the text helpers without a page, with the language passed in, so the app's own
    // language plays no part.
    void texts()
    {
        using namespace InstructorTemplatesUi;
        // The German count text has no singular form, hence "1 Personen" and "1 Aufgaben".
        QCOMPARE(InstructorClassesUi::memberCountText(1, "de"), QStringLiteral("1 Personen"));
        QCOMPARE(summaryLine(1, 5400, "de"), QStringLiteral("1 Aufgaben · 90 Min."));
        // 1530 s are 25.5 minutes and show as 26, while the 1529 s below are just under the half
        // and show as 25.
        QCOMPARE(summaryLine(3, 1530, "de"), QStringLiteral("3 Aufgaben · 26 Min."));  // a half minute goes up
        QCOMPARE(summaryLine(3, 1529, "en"), QStringLiteral("3 tasks · 25 min"));
        // The parts are group, difficulty and points, joined by dots. The next two lines leave out
        // a blank group and zero points: with both missing, only "Leicht" remains and no stray
        // separator.
        QCOMPARE(taskSubtitle(task("a", "Netz", InstructorDifficulty::hard, 30), "de"), QStringLiteral("Netz · Schwer · 30 P"));
        QCOMPARE(taskSubtitle(task("a", "  ", InstructorDifficulty::easy, 0), "de"), QStringLiteral("Leicht"));
        QCOMPARE(taskSubtitle(task("a", "", InstructorDifficulty::medium, 5), "es"), QStringLiteral("Medio · 5 P"));
    }

    // Leads one class through its whole life: refused, created, filled, relabelled, emptied,
    // renamed and deleted. After that its id is opened once more. Row and chip numbers are
    // positions, so a number can mean another person after a removal.
    void classesFromFriends()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorClassesScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorClassesScreen")));
        QTRY_VERIFY(shown(QStringLiteral("classesEmpty")));
        shoot(QStringLiteral("classes-empty"));

        // A blank name is refused with the store's text; a name opens the new class.
        click(QStringLiteral("classesCreate"));
        QTRY_VERIFY(isOpen(QStringLiteral("createClassDialog")));
        type(QStringLiteral("createClassName"), QStringLiteral("   "));
        click(QStringLiteral("createClassSave"));
        takeSnack(QStringLiteral("Klasse speichern fehlgeschlagen: empty name"));
        // The dialog closes even when the store refuses the name, which is why it is opened a
        // second time below.
        QTRY_VERIFY(!shown(QStringLiteral("createClassDialog")));
        click(QStringLiteral("classesCreate"));
        QTRY_VERIFY(isOpen(QStringLiteral("createClassDialog")));
        // The blanks around the name are trimmed: the page title below is "FIAE 26".
        type(QStringLiteral("createClassName"), QStringLiteral(" FIAE 26 "));
        click(QStringLiteral("createClassSave"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorClassDetailScreen")));
        QTRY_COMPARE(pageTitle(), QStringLiteral("FIAE 26"));
        // Chips count from 0, so chip 1 proves that both friends are listed.
        QTRY_VERIFY(shown(QStringLiteral("friendChip_1")));
        // An empty class shows no count at all instead of a zero. The same check further down
        // tells that the last member is gone.
        QVERIFY(!shown(QStringLiteral("memberCount")));
        QTest::qWait(400);  // the create dialog's exit transition, whose modal dimming takes clicks

        // Selecting the friend with an alias adds him labelled "alias (nickname)".
        click(QStringLiteral("friendChip_0"));
        QTRY_COMPARE(text(QStringLiteral("memberName_0")), QStringLiteral("Sammy (Sam#0001)"));
        QTRY_COMPARE(text(QStringLiteral("memberCount")), QStringLiteral("1 Personen"));
        QVERIFY(item(QStringLiteral("friendChip_0"))->property("checked").toBool());
        // Kept for two later steps: writing a label past the page, and opening the class after it
        // was deleted.
        const QString classId = m_app->currentPage()->property("classId").toString();
        QVERIFY(!classId.isEmpty());
        shoot(QStringLiteral("class-detail"));

        // The label dialog names the nickname; resetting falls back to the user id.
        click(QStringLiteral("memberLabel_0"));
        QTRY_VERIFY(isOpen(QStringLiteral("memberLabelDialog")));
        QCOMPARE(text(QStringLiteral("memberLabelNote")),
                 QStringLiteral("Spielername: Sammy (Sam#0001)\nVergib einen Namen, den du im Unterricht erkennst."));
        QVERIFY(shown(QStringLiteral("memberLabelReset")));
        shoot(QStringLiteral("class-label-dialog"));
        // The current label stands selected: what is typed replaces it.
        QCOMPARE(text(QStringLiteral("memberLabelField")), QStringLiteral("Sammy (Sam#0001)"));
        // Real key events go to the item with focus, so this checks the focus as well as the
        // selection. With nothing selected the field would end up as "Sammy (Sam#0001)Max" or
        // similar.
        for (const char c : {'M', 'a', 'x'})
            QTest::keyClick(m_app->window(), c);
        QTRY_COMPARE(text(QStringLiteral("memberLabelField")), QStringLiteral("Max"));
        // Resetting ignores the typed "Max" and clears the stored label. With no label left the
        // row shows the bare uid, even though Sam is still a friend with a nickname.
        click(QStringLiteral("memberLabelReset"));
        takeSnack(QStringLiteral("Klassenname gespeichert."));
        QTRY_COMPARE(text(QStringLiteral("memberName_0")), QStringLiteral("sam-uid"));
        QTRY_VERIFY(!shown(QStringLiteral("memberLabelDialog")));
        click(QStringLiteral("memberLabel_0"));
        QTRY_VERIFY(isOpen(QStringLiteral("memberLabelDialog")));
        QVERIFY(!shown(QStringLiteral("memberLabelReset")));  // no label to reset
        type(QStringLiteral("memberLabelField"), QStringLiteral("Tisch 3"));
        click(QStringLiteral("memberLabelSave"));
        takeSnack(QStringLiteral("Klassenname gespeichert."));
        QTRY_COMPARE(text(QStringLiteral("memberName_0")), QStringLiteral("Tisch 3"));
        QTRY_VERIFY(!shown(QStringLiteral("memberLabelDialog")));

        // A member who is no friend has a row, no chip, and the class note in the dialog.
        QVERIFY(succeeds(InstructorClassStore::setMemberLabel(classId, QStringLiteral("Gast"), QStringLiteral("guest-uid"))));
        // The store was changed behind the page's back, so the page's model is told to read it
        // again. The call goes by method name and yields false if there is no such invokable
        // method.
        QVERIFY(QMetaObject::invokeMethod(m_app->currentPage()->findChild<InstructorClassDetailScreenModel *>(), "reload"));
        QTRY_COMPARE(text(QStringLiteral("memberName_1")), QStringLiteral("Gast"));
        QCOMPARE(text(QStringLiteral("memberCount")), QStringLiteral("2 Personen"));
        click(QStringLiteral("memberLabel_1"));
        QTRY_VERIFY(isOpen(QStringLiteral("memberLabelDialog")));
        QCOMPARE(text(QStringLiteral("memberLabelNote")), QStringLiteral("Nur für dich – gilt für alle Tests dieser Klasse."));
        // Closed from code because neither saving nor resetting is wanted here.
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("memberLabelDialog")), "close"));
        QTRY_VERIFY(!shown(QStringLiteral("memberLabelDialog")));

        // Deselecting removes member and label; "Entfernen" removes the other one.
        click(QStringLiteral("friendChip_0"));
        // With Sam gone, the guest moves up from row 1 to row 0. That is why the next removal uses
        // number 0 again.
        QTRY_COMPARE(text(QStringLiteral("memberName_0")), QStringLiteral("Gast"));
        QVERIFY(!item(QStringLiteral("friendChip_0"))->property("checked").toBool());
        click(QStringLiteral("memberRemove_0"));
        QTRY_VERIFY(!shown(QStringLiteral("memberCount")));
        // Reads the store itself, since the page could hide a label that was left behind. Sam's
        // "Tisch 3" must have gone together with his membership.
        const InstructorClass stored = await(InstructorClassStore::listMine()).first();
        QVERIFY(stored.memberUids.isEmpty() && stored.memberLabels.isEmpty());

        // Renaming: blank refused (old name stays), then renamed.
        click(QStringLiteral("classRename"));
        QTRY_VERIFY(isOpen(QStringLiteral("renameClassDialog")));
        QCOMPARE(text(QStringLiteral("renameClassName")), QStringLiteral("FIAE 26"));
        type(QStringLiteral("renameClassName"), QStringLiteral("  "));
        click(QStringLiteral("renameClassSave"));
        takeSnack(QStringLiteral("Klasse speichern fehlgeschlagen: empty name"));
        // The refused name must not reach the title, not even for a moment after the failure.
        QCOMPARE(pageTitle(), QStringLiteral("FIAE 26"));
        QTRY_VERIFY(!shown(QStringLiteral("renameClassDialog")));
        click(QStringLiteral("classRename"));
        QTRY_VERIFY(isOpen(QStringLiteral("renameClassDialog")));
        type(QStringLiteral("renameClassName"), QStringLiteral("FIAE 27"));
        click(QStringLiteral("renameClassSave"));
        QTRY_COMPARE(pageTitle(), QStringLiteral("FIAE 27"));
        QTRY_VERIFY(!shown(QStringLiteral("renameClassDialog")));

        // Deleting closes the page; the list no longer shows the class.
        click(QStringLiteral("classDelete"));
        QTRY_VERIFY(isOpen(QStringLiteral("deleteClassDialog")));
        click(QStringLiteral("deleteClassConfirm"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorClassesScreen")));
        QTRY_VERIFY(shown(QStringLiteral("classesEmpty")));
        // The list page being empty is not enough: the class must be gone from the store too.
        QVERIFY(await(InstructorClassStore::listMine()).isEmpty());

        // A class that does not exist is "not found", without the class actions.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorClassDetailScreen"), {{"classId", classId}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorClassDetailScreen")));
        QTRY_VERIFY(shown(QStringLiteral("classNotFound")));
        // The top page is searched first, then the whole window, so this also rules out a rename
        // button left over elsewhere. Without a class the title falls back to the general
        // "Klassen".
        QVERIFY(!shown(QStringLiteral("classRename")));
        QCOMPARE(pageTitle(), QStringLiteral("Klassen"));
    }

    // Fills the store directly, then follows a template from the list to its detail page, through
    // an edit, into an exam and finally to deletion. The list is ordered by last change, so tile
    // numbers shift as soon as a template is updated.
    void templateToExam()
    {
        InstructorGeneratedOptions o;
        o.difficulty = InstructorDifficulty::hard;
        // A fixed seed makes the stored exercise recognisable. The exam made from it later must
        // carry a different one.
        o.seed = 4242;
        InstructorTaskRef generated = InstructorGeneratedTasks::create(InstructorGeneratedKind::subnettingV4, o);
        generated.group = QStringLiteral("Netz");
        generated.points = 30;
        // The three tasks cover the subtitle cases: all parts, difficulty alone, and no points.
        // The limit of 1530 s shows as 26 minutes.
        const InstructorExamTemplate tpl = await(InstructorTemplateStore::create(
            QStringLiteral("Netze"), false, {generated, task("Ports", "  ", InstructorDifficulty::easy, 0), task("DNS", "Netz", InstructorDifficulty::medium, 0)}, 1530));
        QTest::qWait(20);  // a later change time, so the list order is fixed
        const InstructorExamTemplate empty = await(InstructorTemplateStore::create(QStringLiteral("Leer"), false, {}, 600));
        const InstructorClass fiae = await(InstructorClassStore::create(QStringLiteral("FIAE 26")));
        // These two uids should come back as the exam's invited people, in the same order.
        QVERIFY(succeeds(InstructorClassStore::setMembers(fiae.id, {}, {QStringLiteral("sam-uid"), QStringLiteral("tom-uid")})));
        // A second class, later in the alphabet, so that preselecting the first one by name is a
        // real choice.
        QVERIFY(succeeds(InstructorClassStore::create(QStringLiteral("zzz"))));

        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorTemplatesScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplatesScreen")));
        QTRY_COMPARE(text(QStringLiteral("templateSummary_0")), QStringLiteral("0 Aufgaben · 10 Min."));  // the newest first
        QCOMPARE(text(QStringLiteral("templateSummary_1")), QStringLiteral("3 Aufgaben · 26 Min."));
        shoot(QStringLiteral("templates-list"));
        LocaleProvider::instance()->setMode(QStringLiteral("en"));  // the shown list follows the language
        QTRY_COMPARE(text(QStringLiteral("templateSummary_1")), QStringLiteral("3 tasks · 26 min"));
        // The language is shared by the whole app, and the checks that follow expect German again.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        QTRY_COMPARE(text(QStringLiteral("templateSummary_1")), QStringLiteral("3 Aufgaben · 26 Min."));
        click(QStringLiteral("templatesCreate"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorCreateScreen")));
        QVERIFY(m_app->currentPage()->property("asTemplate").toBool());
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplatesScreen")));

        click(QStringLiteral("templateTile_1"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplateDetailScreen")));
        QTRY_COMPARE(pageTitle(), QStringLiteral("Netze"));
        QCOMPARE(text(QStringLiteral("templateDetailSummary")), QStringLiteral("3 Aufgaben · 26 Min."));
        QTRY_COMPARE(text(QStringLiteral("templateTaskSubtitle_0")), QStringLiteral("Netz · Schwer · 30 P"));
        QCOMPARE(text(QStringLiteral("templateTaskSubtitle_1")), QStringLiteral("Leicht"));
        shoot(QStringLiteral("template-detail"));

        // Editing opens the creation screen with the template; coming back loads it again.
        click(QStringLiteral("templateEdit"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorCreateScreen")));
        QCOMPARE(m_app->currentPage()->property("existingTemplate").toMap().value("id").toString(), tpl.id);
        QVERIFY(succeeds(InstructorTemplateStore::update(QStringLiteral("Netze 2"), tpl.tasks, tpl.id, 5400)));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplateDetailScreen")));
        QTRY_COMPARE(pageTitle(), QStringLiteral("Netze 2"));
        QCOMPARE(text(QStringLiteral("templateDetailSummary")), QStringLiteral("3 Aufgaben · 90 Min."));

        // The dialog preselects the first class by name; generating replaces the page with the
        // results of the new exam, made for the class.
        click(QStringLiteral("templateGenerate"));
        QTRY_VERIFY(isOpen(QStringLiteral("generateDialog")));
        QCOMPARE(text(QStringLiteral("generateTitle")), QStringLiteral("Netze 2"));
        // The number in brackets is the class's member count.
        QCOMPARE(item(QStringLiteral("generateClass"))->property("currentText").toString(), QStringLiteral("FIAE 26 (2)"));
        // Two classes exist but the box has three entries, so one entry is not a class.
        QCOMPARE(item(QStringLiteral("generateClass"))->property("count").toInt(), 3);
        shoot(QStringLiteral("template-generate"));
        type(QStringLiteral("generateTitle"), QStringLiteral("Probe"));
        click(QStringLiteral("generateConfirm"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorResultsScreen"), 10000));
        const QString testId = m_app->currentPage()->property("testId").toString();
        const InstructorTest exam = *await(InstructorTestStore::loadTest(testId));
        QCOMPARE(exam.title, QStringLiteral("Probe"));
        // The class was never touched in the dialog, so its id comes from the preselection alone.
        QCOMPARE(exam.classId, std::optional<QString>(fiae.id));
        QCOMPARE(exam.invitedUids, (QStringList{"sam-uid", "tom-uid"}));
        // The limit is that of the edited template, not the 1530 s it was created with.
        QCOMPARE(exam.timeLimitSec, 5400);
        // Shows that the exercise was drawn anew for the exam. An unchanged copy of the template's
        // task would still hold 4242.
        QVERIFY(veltaro::cloud::valueOf(exam.tasks.first().snapshot(), "seed").toInt() != 4242);
        // The results took the detail page's place on the stack, so a single pop reaches the list.
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplatesScreen")));  // back leads to the list

        // A template without tasks: the failure snack bar, and the button is enabled again.
        QTRY_COMPARE(text(QStringLiteral("templateSummary_1")), QStringLiteral("0 Aufgaben · 10 Min."));  // "Netze 2" changed last
        click(QStringLiteral("templateTile_1"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplateDetailScreen")));
        QTRY_COMPARE(pageTitle(), QStringLiteral("Leer"));
        click(QStringLiteral("templateGenerate"));
        QTRY_VERIFY(isOpen(QStringLiteral("generateDialog")));
        click(QStringLiteral("generateConfirm"));
        // The message ends with the store's own reason, and the detail page stays open, as the
        // next check on its button needs.
        takeSnack(QStringLiteral("Test konnte nicht gespeichert werden: template empty"));
        QTRY_VERIFY(item(QStringLiteral("templateGenerate"))->isEnabled());

        // Deleting closes the page and the list follows.
        click(QStringLiteral("templateDelete"));
        QTRY_VERIFY(isOpen(QStringLiteral("deleteTemplateDialog")));
        click(QStringLiteral("deleteTemplateConfirm"));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplatesScreen")));
        // Two templates before, one after: only "Netze 2" is left.
        QTRY_COMPARE(item(QStringLiteral("templatesList"))->property("count").toInt(), 1);
        // Loading a deleted id gives an empty result and no error.
        QVERIFY(!await(InstructorTemplateStore::load(empty.id)));

        // Opens the deleted id on purpose. The page has to say so, hide its actions and fall back
        // to its general title.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorTemplateDetailScreen"), {{"templateId", empty.id}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorTemplateDetailScreen")));
        QTRY_VERIFY(shown(QStringLiteral("templateNotFound")));
        QVERIFY(!shown(QStringLiteral("templateEdit")));
        QCOMPARE(pageTitle(), QStringLiteral("Meine erstellten Klausuren"));
    }
};

VELTARO_TEST_MAIN(TestInstructorClassesTemplatesScreens)
#include "tst_instructor_classes_templates_screens.moc"
