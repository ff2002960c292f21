/*
 * Feeds the instructor hub: it follows the user's classes, invited tests and own tests, turns them
 * into rows for the view, and starts the actions behind the tiles. Each action runs as a detached
 * coroutine on a QPointer to the model, since login, agreement and store calls can outlast the
 * page. Instructor pages pass through ensureAvv, which itself goes through ensureLogin; joining a
 * test needs the login alone. Stream callbacks replace the lists at any time, so coroutines look
 * up tests after an await or work on copies.
 */
#include "instructor_hub_screen.h"

#include "instructor_avv_screens.h"
#include "modules/instructor/services/instructor_avv_store.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/services/instructor_test_groups.h"
#include "app_navigator.h"
#include "providers/app_l10n.h"
#include "services/toast_presenter.h"
#include "services/cloud/cloud_auth.h"
#include "utils/run_detached.h"
#include "widgets/account_dialogs.h"

#include <QDebug>

namespace {
QString k(const char *utf8) { return QString::fromUtf8(utf8); }

QString language()
{
    return AppL10n::instance()->language();
}
// The arguments are UTF-8 literals in the order German, English, Spanish, the same order in which
// this file fills every list for chooseAccountText.
QString tr3(const char *de, const char *en, const char *es)
{
    return chooseAccountText({k(de), k(en), k(es)});
}
} // namespace

InstructorHubScreenModel::InstructorHubScreenModel(QObject *parent) : QObject(parent) {}
InstructorHubScreenModel::~InstructorHubScreenModel() = default;

void InstructorHubScreenModel::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT changed();
}

bool InstructorHubScreenModel::signedIn() const
{
    return CloudAuth::instance().uid().has_value();
}

bool InstructorHubScreenModel::shown() const
{
    return !m_page || isShown(m_page);
}

void InstructorHubScreenModel::toast(const QString &de, const QString &en, const QString &es, bool error)
{
    showAccountToast(m_page, chooseAccountText({de, en, es}), error);
}

QVariantList InstructorHubScreenModel::invites() const
{
    QVariantList out;
    for (const InstructorTest &t : m_invites) {
        // Handed-in state is kept apart from the invites, so it survives when the stream replaces
        // the list. For an instructor "A", five tasks and no submission, the German line reads "A
        // · 5 · Offen".
        const bool handedIn = m_handedIn.contains(t.testId);
        out.append(QVariantMap{{QStringLiteral("testId"), t.testId},
                               {QStringLiteral("title"), t.title},
                               {QStringLiteral("line"), QString(t.instructorName + QStringLiteral(" · ") + QString::number(t.taskCount())
                                                                    + QStringLiteral(" · ")
                                                                    + (handedIn ? tr3("Abgegeben", "Submitted", "Entregado")
                                                                                : tr3("Offen", "Open", "Abierto")))},
                               {QStringLiteral("submitted"), handedIn}});
    }
    return out;
}

void InstructorHubScreenModel::start(const QString &testId)
{
    // The streams start before the agreement check, so the lists need not wait for its answer.
    follow();
    runDetached(runStart(this, testId), k("instructor hub"));
}

QCoro::Task<void> InstructorHubScreenModel::runStart(Self self, QString testId)
{
    bool accepted = false;
    try {
        accepted = co_await InstructorAvvStore::hasAcceptedCurrentAvv();
    } catch (const std::exception &e) {
        // Without a connection the page still opens; the tiles ask again.
        qDebug().noquote() << "avv check failed:" << e.what();
    }
    if (!self || !self->shown())
        co_return;
    // A failed check arrives here as false. Ready is set either way, and only then is a test
    // passed to start opened, because that step may wait for a login.
    self->m_avvAccepted = accepted;
    self->m_ready = true;
    Q_EMIT self->changed();
    if (!testId.isEmpty())
        co_await runOpenTestId(self, testId);
}

// The two streams of a signed-in user; built again when the page opens.
void InstructorHubScreenModel::follow()
{
    // The old watches are dropped before the sign-in check, so a signed-out user keeps none.
    // Clearing the checked ids makes the next invite list query the submissions again; the ids
    // known as handed in stay.
    m_invitesWatch.reset();
    m_myTestsWatch.reset();
    m_classesWatch.reset();
    m_checkedInvites.clear();
    if (!signedIn())
        return;
    // The callbacks hold a QPointer because an update may arrive when the model no longer exists.
    QPointer<InstructorHubScreenModel> self(this);
    m_classesWatch = InstructorClassStore::watchMine([self](const QList<InstructorClass> &classes) {
        if (!self)
            return;
        self->m_classes.clear();
        for (const InstructorClass &c : classes)
            self->m_classes.append({c.id, c.name});
        // Classes and tests arrive independently and in either order. Both callbacks regroup, so
        // the groups are right once the later one has come.
        self->regroup();
    });
    m_invitesWatch = InstructorTestStore::watchInvitedOpenTests([self](const QList<InstructorTest> &tests) {
        if (!self)
            return;
        self->m_invites = tests;
        // Tells an empty invite list from one that has not arrived yet.
        self->m_invitesLoaded = true;
        self->checkHandedIn();
        Q_EMIT self->changed();
    });
    m_myTestsWatch = InstructorTestStore::watchMyTests([self](const QList<InstructorTest> &tests) {
        if (!self)
            return;
        self->m_myTests = tests;
        self->regroup();
    });
}

// Forgets the check of invites not known as handed in, so that a test submitted in the meantime is
// noticed. Ids already in m_handedIn are not queried again.
void InstructorHubScreenModel::shownAgain()
{
    for (const InstructorTest &t : std::as_const(m_invites)) {
        if (!m_handedIn.contains(t.testId))
            m_checkedInvites.remove(t.testId);
    }
    checkHandedIn();
}

void InstructorHubScreenModel::checkHandedIn()
{
    for (const InstructorTest &t : std::as_const(m_invites)) {
        if (m_checkedInvites.contains(t.testId))
            continue;
        // Marked before the request starts, so a stream update during the load does not send a
        // second one. A failed load removes the mark, and the next call tries again.
        m_checkedInvites.insert(t.testId);
        // The lambda captures nothing and takes its state as parameters: those are copied into the
        // coroutine frame, while captures would die with the temporary lambda at the first
        // suspension.
        runDetached([](QPointer<InstructorHubScreenModel> self, QString testId) -> QCoro::Task<void> {
            std::optional<InstructorSubmission> mine;
            try {
                mine = co_await InstructorTestStore::loadMySubmission(testId);
            } catch (const std::exception &e) {
                // Unknown stays startable: the runner itself refuses a handed-in test.
                qDebug().noquote() << "own submission check failed:" << e.what();
                if (self)
                    self->m_checkedInvites.remove(testId);
                co_return;
            }
            if (self && mine && mine->isSubmitted()) {
                self->m_handedIn.insert(testId);
                Q_EMIT self->changed();
            }
        }(this, t.testId), k("own submission"));
    }
}

// Rebuilds two parallel lists: m_groups holds the rows for the view and m_groupTests the tests
// behind them. The same index must mean the same group in both, because the group deletion
// addresses them by index.
void InstructorHubScreenModel::regroup()
{
    m_groups.clear();
    m_groupTests.clear();
    // The optional is empty until the first update of the own tests, so classes arriving earlier
    // produce no groups.
    if (m_myTests && !m_myTests->isEmpty()) {
        const QList<InstructorClassTestGroup> groups =
            groupInstructorTestsByClass(*m_myTests, m_classes, tr3("Ohne Klasse", "No class", "Sin clase"));
        const QString lang = language();
        for (const InstructorClassTestGroup &g : groups) {
            QVariantList tests;
            for (const InstructorTest &t : g.tests) {
                // The average appears only for tests that are not single tasks and have one. Code
                // "K7", open, with average 2 gives "K7 · Offen · Ø 2" in German.
                QStringList parts{t.joinCode, t.isOpen() ? tr3("Offen", "Open", "Abierto") : tr3("Beendet", "Closed", "Cerrado")};
                if (!t.singleTask && t.resultAvgGrade)
                    parts << tr3("Ø ", "Avg. ", "Media ") + QString::number(*t.resultAvgGrade);
                tests.append(QVariantMap{{QStringLiteral("testId"), t.testId},
                                         {QStringLiteral("title"), t.title},
                                         {QStringLiteral("scheduleText"), formatInstructorSchedule(lang, instructorTestStart(t))},
                                         {QStringLiteral("line"), parts.join(QStringLiteral(" · "))},
                                         {QStringLiteral("closed"), !t.isOpen()}});
            }
            m_groups.append(QVariantMap{{QStringLiteral("title"), g.title},
                                        {QStringLiteral("averageText"), g.averageText},
                                        {QStringLiteral("tests"), tests}});
            m_groupTests.append(g.tests);
        }
        // Missing result summaries are filled in the background; the next poll shows them.
        runDetached(InstructorTestStore::ensureResultSummaries(*m_myTests), k("result summaries"));
    }
    // Emitted without tests too, so the view drops the groups cleared above.
    Q_EMIT changed();
}

// Returns a copy, which stays valid when a later update replaces m_myTests. The result is empty
// before the first update and for an unknown id.
std::optional<InstructorTest> InstructorHubScreenModel::ownTest(const QString &testId) const
{
    if (m_myTests)
        for (const InstructorTest &t : *m_myTests)
            if (t.testId == testId)
                return t;
    return std::nullopt;
}

// Answers true at once for a signed-in user. Otherwise it shows the login dialog and judges by the
// uid afterwards, not by a result of the dialog. It answers false when the page has gone
// meanwhile.
QCoro::Task<bool> InstructorHubScreenModel::ensureLogin(Self self)
{
    if (CloudAuth::instance().uid())
        co_return true;
    if (!self || !self->shown())
        co_return false;
    QPointer<QQuickItem> page = self->m_page;
    co_await showAppLoginDialog(page);
    if (!self || !self->shown())
        co_return false;
    const bool in = CloudAuth::instance().uid().has_value();
    // follow returned early while nobody was signed in, so the streams are started now.
    if (in)
        self->follow();
    Q_EMIT self->changed();
    co_return in;
}

// The gate for instructor actions: login first, then the stored acceptance, then the agreement
// form if there is none. True is returned only after the page was seen as shown following the last
// await, so callers need to test just the pointer.
QCoro::Task<bool> InstructorHubScreenModel::ensureAvv(Self self)
{
    const bool in = co_await ensureLogin(self);
    if (!in || !self || !self->shown())
        co_return false;
    bool accepted = false;
    try {
        accepted = co_await InstructorAvvStore::hasAcceptedCurrentAvv();
    } catch (const std::exception &e) {
        qDebug().noquote() << "avv check failed:" << e.what();
    }
    if (!self || !self->shown())
        co_return false;
    // A check that threw also leaves accepted false, so the form opens in that case as well.
    if (!accepted) {
        accepted = co_await showInstructorAvvDialog();
        if (!self || !self->shown())
            co_return false;
    }
    if (accepted) {
        self->m_avvAccepted = true;
        Q_EMIT self->changed();
    }
    co_return accepted;
}

void InstructorHubScreenModel::requestAvv()
{
    runDetached(ensureAvv(this), k("avv"));
}

// Screen and properties are taken by value because the coroutine outlives the call that started
// it. If the login or the agreement is declined, nothing is pushed.
QCoro::Task<void> InstructorHubScreenModel::guarded(Self self, QString screen, QVariantMap properties)
{
    const bool allowed = co_await ensureAvv(self);
    if (allowed && self)
        AppNavigator::instance()->push(screen, properties);
}

void InstructorHubScreenModel::create()
{
    runDetached(guarded(this, k("InstructorCreateScreen"), {}), k("create"));
}

void InstructorHubScreenModel::createSingle()
{
    runDetached(guarded(this, k("InstructorCreateScreen"), {{k("singleTask"), true}}), k("create single"));
}

void InstructorHubScreenModel::openTemplates()
{
    runDetached(guarded(this, k("InstructorTemplatesScreen"), {}), k("templates"));
}

void InstructorHubScreenModel::openClasses()
{
    runDetached(guarded(this, k("InstructorClassesScreen"), {}), k("classes"));
}

void InstructorHubScreenModel::openOwnTest(const QString &testId)
{
    runDetached(guarded(this, k("InstructorResultsScreen"), {{k("testId"), testId}}), k("results"));
}

void InstructorHubScreenModel::join(const QString &code)
{
    if (m_joining)
        return;
    runDetached(runJoin(this, code), k("join"));
}

QCoro::Task<void> InstructorHubScreenModel::runJoin(Self self, QString code)
{
    const bool in = co_await ensureLogin(self);
    if (!in || !self)
        co_return;
    // Set only after the login, so a cancelled login leaves no flag to reset. It stays set while
    // openExam is awaited, and join ignores further codes until then.
    self->m_joining = true;
    Q_EMIT self->changed();
    try {
        const std::optional<InstructorTest> test = co_await InstructorTestStore::loadByJoinCode(code);
        if (test && test->isOpen()) {
            co_await openExam(self, *test);
        } else if (self) {
            // An unknown code and a closed test get the same message.
            self->toast(k("Code unbekannt oder Test geschlossen."), k("Unknown code or the test is closed."),
                        k("Código desconocido o examen cerrado."));
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "join failed:" << e.what();
    }
    if (self) {
        self->m_joining = false;
        Q_EMIT self->changed();
    }
}

// Does nothing for a handed-in test or an id that is not among the current invites.
void InstructorHubScreenModel::openInvite(const QString &testId)
{
    if (m_handedIn.contains(testId))
        return;
    for (const InstructorTest &t : std::as_const(m_invites))
        if (t.testId == testId) {
            // openExam takes the test by value, so a new invite list during its awaits does not
            // affect it.
            runDetached(openExam(this, t), k("invite"));
            return;
        }
}

QCoro::Task<void> InstructorHubScreenModel::runOpenTestId(Self self, QString testId)
{
    const bool in = co_await ensureLogin(self);
    if (!in || !self)
        co_return;
    std::optional<InstructorTest> test;
    try {
        test = co_await InstructorTestStore::loadTest(testId);
    } catch (const std::exception &e) {
        qDebug().noquote() << "open test failed:" << e.what();
        co_return;
    }
    if (!test || !self || !self->shown())
        co_return;
    // The instructor who owns the test goes to its results and needs the accepted agreement;
    // everyone else goes to the exam with the login alone.
    if (test->instructorUid == CloudAuth::instance().uid().value_or(QString())) {
        const QString screen = k("InstructorResultsScreen");
        const QVariantMap properties{{k("testId"), test->testId}};
        co_await guarded(self, screen, properties);
        co_return;
    }
    co_await openExam(self, *test);
}

// Loads the test afresh, checks that there are tasks to work on, and opens either the exam or the
// waiting room. If the reload throws or finds nothing, it carries on with the test it was given.
QCoro::Task<void> InstructorHubScreenModel::openExam(Self self, InstructorTest test)
{
    const QString studentName = co_await InstructorTestStore::currentNickname();
    try {
        const std::optional<InstructorTest> fresh = co_await InstructorTestStore::loadTest(test.testId);
        if (fresh) {
            // The reloaded test may come without its join code, so the known one is kept: "K7"
            // passed in and an empty code loaded leaves "K7".
            const QString typedCode = test.joinCode;
            test = *fresh;
            if (test.joinCode.isEmpty())
                test.joinCode = typedCode;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "hydrate before exam failed:" << e.what();
    }
    if (!self || !self->shown())
        co_return;
    // A student reads the tasks once the server started its attempt: the runner loads them then.
    const bool tasksAfterStart = test.tasks.isEmpty() && test.taskCount() > 0
                                 && test.instructorUid != CloudAuth::instance().uid().value_or(QString());
    // With a count of five but no loaded tasks, a student passes, while the test's own instructor
    // gets the message below. A count of zero stops both.
    if (test.taskCount() == 0 || (test.tasks.isEmpty() && !tasksAfterStart)) {
        ToastRequest toast;
        toast.text = chooseAccountText({k("Keine Aufgaben geladen. Bitte den Test neu anlegen (Aufgaben fehlen auf dem Server)."),
                                        k("No tasks loaded. Please recreate the test (tasks missing on the server)."),
                                        k("No se cargaron tareas. Vuelve a crear el examen (faltan tareas en el servidor).")});
        toast.displayMs = 6000;
        AppNavigator::instance()->showToast(toast.toVariantMap());
        co_return;
    }
    // The waiting room starts the runner itself when the time has come.
    const bool begins = instructorTestMayBegin(test);
    QVariantMap properties{{k("test"), QVariant::fromValue(test)}};
    // Only the exam page receives the name; the waiting room gets just the test.
    if (begins)
        properties.insert(k("studentName"), studentName);
    const QString screen = begins ? k("InstructorExamScreen") : k("InstructorWaitingRoomScreen");
    co_await pushScreenAndWait(screen, properties);
}

void InstructorHubScreenModel::askDeleteTest(const QString &testId)
{
    runDetached(runAskDeleteTest(this, testId), k("delete test"));
}

// Asks but deletes nothing: the signal hands id and title to the view, and deleteTest does the
// removal. The test is looked up after the await, so one that vanished meanwhile raises no
// question.
QCoro::Task<void> InstructorHubScreenModel::runAskDeleteTest(Self self, QString testId)
{
    const bool allowed = co_await ensureAvv(self);
    if (!allowed || !self)
        co_return;
    if (const std::optional<InstructorTest> t = self->ownTest(testId))
        Q_EMIT self->confirmDeleteTest(testId, t->title);
}

void InstructorHubScreenModel::askDeleteGroup(int index)
{
    runDetached(runAskDeleteGroup(this, index), k("delete group"));
}

QCoro::Task<void> InstructorHubScreenModel::runAskDeleteGroup(Self self, int index)
{
    const bool allowed = co_await ensureAvv(self);
    // The range is checked after the await, because a regroup during login or agreement may have
    // changed the number of groups.
    if (!allowed || !self || index < 0 || index >= self->m_groupTests.size())
        co_return;
    // An empty group asks nothing.
    if (self->m_groupTests.at(index).isEmpty())
        co_return;
    // The title comes from m_groups and the count from m_groupTests, which works because both
    // share the index.
    Q_EMIT self->confirmDeleteGroup(index, self->m_groups.at(index).toMap().value(k("title")).toString(),
                                    int(self->m_groupTests.at(index).size()));
}

void InstructorHubScreenModel::deleteTest(const QString &testId)
{
    runDetached(runDeleteTest(this, testId), k("delete test"));
}

QCoro::Task<void> InstructorHubScreenModel::runDeleteTest(Self self, QString testId)
{
    // The copy keeps the test usable during the await, even if the stream removes it from the
    // list. An id no longer in the list ends the run quietly.
    const std::optional<InstructorTest> test = self ? self->ownTest(testId) : std::nullopt;
    if (!test)
        co_return;
    QString failure;
    try {
        co_await InstructorTestStore::deleteTest(*test);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Success shows no toast; only a failure on a page still shown is reported.
    if (!self || !self->shown() || failure.isEmpty())
        co_return;
    self->toast(k("Löschen fehlgeschlagen: ") + failure, k("Could not delete: ") + failure,
                k("No se pudo eliminar: ") + failure, true);
}

void InstructorHubScreenModel::deleteGroup(int index)
{
    runDetached(runDeleteGroup(this, index), k("delete group"));
}

QCoro::Task<void> InstructorHubScreenModel::runDeleteGroup(Self self, int index)
{
    if (!self || index < 0 || index >= self->m_groupTests.size())
        co_return;
    // Copied because regroup clears m_groupTests, which can happen while the deletion is awaited.
    const QList<InstructorTest> tests = self->m_groupTests.at(index);
    // Brackets the deletion for the view: true before the await, false once it ended with the page
    // still shown, after a failure as well as a success.
    Q_EMIT self->deletingChanged(true);
    QString failure;
    try {
        co_await InstructorTestStore::deleteTests(tests);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self || !self->shown())
        co_return;
    Q_EMIT self->deletingChanged(false);
    if (!failure.isEmpty())
        self->toast(k("Löschen fehlgeschlagen: ") + failure, k("Could not delete: ") + failure,
                    k("No se pudo eliminar: ") + failure, true);
}
