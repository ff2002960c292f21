/*
 * Drives the results page of one exam: it keeps the exam, its attempts and the instructor's
 * classes current through store watches and turns them into display rows. A loaded exam starts the
 * watches and a two-second ticker; every delivery of attempts, change of labels or switch between
 * single-task and scored exam goes through one sorting step that rebuilds the rows and triggers
 * the background checks. Commands run as detached coroutines that call the store first and then
 * apply their change to the exam held at that moment. The page can be destroyed during any such
 * wait, so the coroutines hold a guarded pointer and test it before touching the page again.
 */
#include "modules/instructor/screens/results/instructor_results_screen.h"

#include "modules/instructor/screens/results/instructor_result_detail.h"
#include "modules/instructor/screens/reports/instructor_corrections.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/tasks/instructor_results_upkeep.h"
#include "providers/app_l10n.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QDebug>

namespace {

QString k(const char *utf8) { return QString::fromUtf8(utf8); }

LocalizedText t(const char *de, const char *en, const char *es) { return {k(de), k(en), k(es)}; }

const LocalizedText kSaveFailed = t("Test konnte nicht gespeichert werden: ", "Could not save the test: ", "No se pudo guardar: ");
const LocalizedText kForceFailed = t("Abgabe erzwingen fehlgeschlagen: ", "Force submit failed: ", "No se pudo forzar la entrega: ");

QString errorText(const std::exception &e)
{
    // A cloud error carries its own message; anything else falls back to what(), read as UTF-8.
    if (const auto *cloudError = dynamic_cast<const veltaro::cloud::CloudError *>(&e))
        return cloudError->message();
    return QString::fromUtf8(e.what());
}

} // namespace

InstructorResultsScreenModel::InstructorResultsScreenModel(QObject *parent)
    : QObject(parent), m_detail(std::make_unique<InstructorResultDetailModel>(this))
{
    // The state texts follow the clock, and the background checks run at least this often.
    m_ticker.setInterval(2000);
    // Rows are rebuilt even when no data arrived, because an attempt can pass from running to
    // timed out by the clock alone.
    connect(&m_ticker, &QTimer::timeout, this, [this] {
        rebuildRows();
        if (!m_sorted.isEmpty())
            runBackgroundChecks();
    });
    // The rows hold finished translated strings, so they are built again; the signal makes the
    // other text properties be read again too.
    connect(AppL10n::instance(), &AppL10n::changed, this, [this] {
        rebuildRows();
        emit changed();
    });
}

// Defined here, where the detail model is a complete type, as unique_ptr needs that to delete it.
// The member is destroyed before the QObject base, so the detail leaves its parent's child list
// first and is not deleted twice.
InstructorResultsScreenModel::~InstructorResultsScreenModel() = default;

QString InstructorResultsScreenModel::language() const
{
    return AppL10n::instance()->language();
}

void InstructorResultsScreenModel::setTestId(const QString &id)
{
    // Stops the loop between property and signal: setTest() may write the same id back after
    // loading. An empty id is stored but loads nothing.
    if (id == m_testId)
        return;
    m_testId = id;
    emit testIdChanged();
    if (id.isEmpty())
        return;
    QPointer<InstructorResultsScreenModel> self(this);
    // The lambda captures nothing and takes its data as parameters, since a coroutine copies
    // parameters into its frame. Captures would live in the lambda object, which is gone once this
    // function returns while the load is still waiting. The other local coroutines in this class
    // follow the same rule.
    auto load = [](QPointer<InstructorResultsScreenModel> self, QString id) -> QCoro::Task<void> {
        try {
            const std::optional<InstructorTest> loaded = co_await InstructorTestStore::loadTest(id);
            // The page may have been closed during the load; from here on it is reached only
            // through the guarded pointer.
            if (!self)
                co_return;
            if (!loaded) {
                ScreenSupport::toast(t("Test nicht gefunden.", "Test not found.", "Examen no encontrado."));
                co_return;
            }
            self->setTest(*loaded);
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(t("Test konnte nicht geladen werden: ", "Could not load the test: ",
                                       "No se pudo cargar el examen: ").in(self->language())
                                     + errorText(e));
        }
    };
    runDetached(load(self, id), QStringLiteral("results load"));
}

void InstructorResultsScreenModel::setTest(const InstructorTest &test)
{
    m_test = test;
    m_loaded = true;
    // An exam handed over directly brings its own id, which is announced here without starting a
    // second load.
    if (m_testId != test.testId) {
        m_testId = test.testId;
        emit testIdChanged();
    }
    emit changed();
    start();
}

void InstructorResultsScreenModel::start()
{
    // The bound class has to be known before the class watch starts, as its callback picks the
    // labels of that class.
    bindClassLabels(m_test.classId);
    m_ticker.start();
    m_testWatch = InstructorTestStore::watchTest(m_test.testId, [this](const InstructorTest &t) { applyDeliveredTest(t); });
    m_attemptWatch = InstructorTestStore::watchSubmissions(m_test.testId,
                                                           [this](const QList<InstructorSubmission> &l) { onAttempts(l); });
    // Signed out the class list arrives through the event loop: the page may be gone by then.
    QPointer<InstructorResultsScreenModel> self(this);
    m_classWatch = InstructorClassStore::watchMine([self, this](const QList<InstructorClass> &classes) {
        if (!self)
            return;
        m_classes = classes;
        if (m_boundClass) {
            // Labels are taken afresh from each delivery. If the class is no longer in the list
            // they stay empty, and names fall back to what the attempts carry.
            m_labels.clear();
            for (const InstructorClass &c : classes)
                if (c.id == *m_boundClass) {
                    m_labels = c.memberLabels;
                    break;
                }
            // Names are part of the sort order, so the attempts held are sorted again, not just
            // redrawn.
            onAttempts(m_sorted);
        }
        emit changed();
    });
    // The exam can arrive without its tasks although it has some: they are stored externally or
    // only their count is known. They are then fetched in full.
    if (m_test.tasks.isEmpty() && (m_test.tasksExternal || m_test.storedTaskCount > 0))
        runDetached(loadFullTest(), QStringLiteral("results tasks"));
}

QCoro::Task<void> InstructorResultsScreenModel::loadFullTest()
{
    QPointer<InstructorResultsScreenModel> self(this);
    const std::optional<InstructorTest> loaded = co_await InstructorTestStore::loadTest(m_test.testId);
    // A result without tasks is dropped, so it cannot replace what the watch may have delivered in
    // the meantime.
    if (!self || !loaded || loaded->tasks.isEmpty())
        co_return;
    replaceTest(*loaded);
    bindClassLabels(loaded->classId);
}

void InstructorResultsScreenModel::applyDeliveredTest(const InstructorTest &delivered)
{
    InstructorTest::Changes changes;
    // A delivery without tasks keeps the tasks already held. Otherwise the delivered tasks are
    // merged with them, so that diagrams repaired on this page are not undone by the next
    // delivery. All other fields come from the delivered exam.
    changes.tasks = InstructorResultsUpkeep::mergePreservingDiagramRepairs(
        m_test.tasks, delivered.tasks.isEmpty() ? m_test.tasks : delivered.tasks);
    replaceTest(delivered.copyWith(changes));
    bindClassLabels(delivered.classId);
}

void InstructorResultsScreenModel::replaceTest(const InstructorTest &test)
{
    // Compared before the assignment, because the sort depends on this flag. When it is unchanged
    // the order stands and rebuilding the rows is enough. Labels are not bound here; callers whose
    // class may have changed call bindClassLabels afterwards.
    const bool singleChanged = test.singleTask != m_test.singleTask;
    m_test = test;
    if (singleChanged)
        onAttempts(m_sorted);
    else
        rebuildRows();
    emit changed();
}

void InstructorResultsScreenModel::bindClassLabels(const std::optional<QString> &classId)
{
    // A missing id and a blank one both count as no class.
    const QString id = classId.value_or(QString()).trimmed();
    const std::optional<QString> next = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (next == m_boundClass)
        return;
    m_boundClass = next;
    // Remembered before clearing: attempts must be sorted again when labels vanish as well as when
    // they appear. Without labels before and after, the order cannot have changed.
    const bool hadLabels = !m_labels.isEmpty();
    m_labels.clear();
    if (m_boundClass) {
        // Before the first delivery of the class list nothing is found here; the class watch then
        // fills in the labels, as the bound id is already set.
        for (const InstructorClass &c : m_classes)
            if (c.id == *m_boundClass)
                m_labels = c.memberLabels;
    }
    if (hadLabels || !m_labels.isEmpty())
        onAttempts(m_sorted);
}

void InstructorResultsScreenModel::onAttempts(const QList<InstructorSubmission> &attempts)
{
    // Callers also pass m_sorted itself to sort it again. That works because the argument is not
    // read after this assignment.
    m_sorted = InstructorResultsUpkeep::sorted(attempts, m_test.singleTask, m_labels);
    rebuildRows();
    if (!m_sorted.isEmpty())
        runBackgroundChecks();
}

std::optional<InstructorSubmission> InstructorResultsScreenModel::attemptOf(const QString &uid) const
{
    // Returns a copy, so callers may keep the attempt across an await while m_sorted is replaced.
    for (const InstructorSubmission &s : m_sorted)
        if (s.studentUid == uid)
            return s;
    return std::nullopt;
}

QString InstructorResultsScreenModel::nameOf(const QString &uid) const
{
    const std::optional<InstructorSubmission> s = attemptOf(uid);
    // Without an attempt the class label is used, and a general word for a student when that is
    // blank too.
    if (!s) {
        const QString label = m_labels.value(uid).trimmed();
        return label.isEmpty() ? k("Schüler") : label;
    }
    return s->displayNameForClass(m_labels);
}

QString InstructorResultsScreenModel::codeLine() const
{
    return (language() == QLatin1String("es") ? k("Código ") : k("Code ")) + m_test.joinCode;
}

QDateTime InstructorResultsScreenModel::scheduleStart() const
{
    // An exam without a planned start counts from its creation.
    return m_test.scheduledAt.value_or(m_test.createdAt);
}

QString InstructorResultsScreenModel::scheduleText() const
{
    return formatInstructorSchedule(language(), scheduleStart());
}

QVariantList InstructorResultsScreenModel::classOptions() const
{
    // The empty value of the first entry is what chooseClass() takes as the wish to remove the
    // class.
    QVariantList out{QVariantMap{{k("value"), QString()}, {k("text"), t("Keine Klasse", "No class", "Sin clase").in(language())}}};
    for (const InstructorClass &c : m_classes)
        out << QVariantMap{{k("value"), c.id}, {k("text"), QString(c.name + k(" (") + QString::number(c.memberUids.size()) + k(")"))}};
    return out;
}

QString InstructorResultsScreenModel::classValue() const
{
    const QString id = m_test.classId.value_or(QString()).trimmed();
    if (id.isEmpty())
        return QString();
    // The id is returned only when it is among the options. A class not in the list, or a list not
    // yet delivered, gives the empty value and so selects the entry for no class.
    for (const InstructorClass &c : m_classes)
        if (c.id == id)
            return id;
    return QString();
}

void InstructorResultsScreenModel::rebuildRows()
{
    const QString lang = language();
    // Read once, so all rows of one pass are judged by the same time.
    const QDateTime clock = now();
    QVariantList rows;
    for (const InstructorSubmission &s : m_sorted) {
        const QString shown = s.displayNameForClass(m_labels);
        QStringList parts;
        const QString own = s.studentName.trimmed();
        // The student's own name is added only where a different display name stands in the title;
        // otherwise it would appear twice.
        if (!own.isEmpty() && own != shown)
            parts << own;
        const bool running = !s.submittedAt;
        if (running) {
            // A running attempt past its time limit is worded differently but still counts as
            // running until it has a submission time.
            parts << (instructorAttemptTimedOut(s.startedAt, m_test.timeLimitSec, clock)
                          ? t("Zeit abgelaufen – Abgabe ausstehend", "Time is up – submission pending",
                              "Tiempo agotado – entrega pendiente")
                          : t("läuft …", "in progress…", "en curso…"))
                         .in(lang);
        } else if (m_test.singleTask) {
            parts << (s.errors.isEmpty() ? t("Richtig", "Correct", "Correcto") : t("Fehler", "Incorrect", "Incorrecto")).in(lang);
        } else {
            // The percentage is rounded for display, so 86.6 reads as 87 %. A missing percentage
            // shows as 0, while a missing grade leaves its place empty.
            parts << QString::number(s.percent.value_or(0), 'f', 0) + k(" %  ·  ") + t("Note ", "Grade ", "Nota ").in(lang)
                         + (s.grade ? QString::number(*s.grade) : QString()) + k(" ") + s.gradeLabel.value_or(QString());
        }
        rows << QVariantMap{{k("uid"), s.studentUid},
                            {k("title"), shown},
                            {k("subtitle"), parts.join(k(" · "))},
                            {k("running"), running},
                            {k("submitted"), !running}};
    }
    // The ticker gets here every two seconds. Comparing first spares the view a rebuild when
    // nothing visible has changed.
    if (rows != m_rows) {
        m_rows = rows;
        emit attemptsChanged();
    }
}

void InstructorResultsScreenModel::setBusy(const QString &text)
{
    // An empty text means that nothing is running, so each command that sets one has to clear it
    // on success and on failure.
    if (text == m_busyText)
        return;
    m_busyText = text;
    emit busyChanged();
}

// --- exam control ---------------------------------------------------------------------------

void InstructorResultsScreenModel::chooseClass(const QString &classId)
{
    QPointer<InstructorResultsScreenModel> self(this);
    const QString lang = language();
    if (classId.isEmpty()) {
        auto clear = [](QPointer<InstructorResultsScreenModel> self, InstructorTest test, QString lang) -> QCoro::Task<void> {
            try {
                // The store call gets the exam as it was when the choice was made, without a class
                // argument.
                co_await InstructorTestStore::setTestClass(test);
                if (!self)
                    co_return;
                InstructorTest::Changes c;
                c.clearClass = true;
                // The change is laid over the exam held now, not over the copy passed in, so
                // anything the watch delivered during the await is kept.
                self->replaceTest(self->m_test.copyWith(c));
                self->bindClassLabels(std::nullopt);
            } catch (const std::exception &e) {
                if (self)
                    ScreenSupport::toast(kSaveFailed.in(lang) + errorText(e));
            }
        };
        runDetached(clear(self, m_test, lang), QStringLiteral("results class"));
        return;
    }
    // A class that has left the list since the options were shown is ignored.
    const auto found = std::find_if(m_classes.cbegin(), m_classes.cend(), [&](const InstructorClass &c) { return c.id == classId; });
    if (found == m_classes.cend())
        return;
    auto invite = [](QPointer<InstructorResultsScreenModel> self, InstructorClass c, InstructorTest test, QString lang) -> QCoro::Task<void> {
        try {
            const InstructorTest updated = co_await InstructorTestStore::inviteClassToTest(c.id, c.name, c.memberUids, test);
            if (!self)
                co_return;
            // Here the store returns the whole updated exam, which is taken over as it is; the
            // labels must follow, as its class is a different one.
            self->replaceTest(updated);
            self->bindClassLabels(updated.classId);
            const LocalizedText done{k("Klasse „%1“ eingeladen."), k("Class “%1” invited."), k("Clase “%1” invitada.")};
            ScreenSupport::toast(done.in(lang).arg(c.name));
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(kSaveFailed.in(lang) + errorText(e));
        }
    };
    runDetached(invite(self, *found, m_test, lang), QStringLiteral("results class"));
}

void InstructorResultsScreenModel::changeSchedule(const QDateTime &start)
{
    if (!start.isValid())
        return;
    auto run = [](QPointer<InstructorResultsScreenModel> self, QString testId, QDateTime start, QString lang) -> QCoro::Task<void> {
        try {
            // The store is written first. On failure the page keeps the old start, so the shown
            // time matches the last one known to be saved.
            co_await InstructorTestStore::updateScheduledAt(testId, start);
            if (!self)
                co_return;
            InstructorTest::Changes c;
            c.scheduledAt = start;
            self->replaceTest(self->m_test.copyWith(c));
            ScreenSupport::toast(t("Zeiten aktualisiert.", "Schedule updated.", "Horario actualizado.").in(lang));
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(kSaveFailed.in(lang) + errorText(e));
        }
    };
    runDetached(run(QPointer(this), m_test.testId, start, language()), QStringLiteral("results schedule"));
}

QVariantMap InstructorResultsScreenModel::scheduleRange() const
{
    // Converted to local time because day, hour and minute are offered to the user separately.
    const QDateTime current = scheduleStart().toLocalTime();
    const InstructorSchedulePick pick = instructorSchedulePickRange(current);
    return {{k("first"), pick.first}, {k("last"), pick.last}, {k("initial"), pick.initial},
            {k("hour"), current.time().hour()}, {k("minute"), current.time().minute()}};
}

void InstructorResultsScreenModel::changeScheduleTo(const QDate &day, int hour, int minute)
{
    if (!day.isValid())
        return;
    // Hour and minute are limited to a valid time, so 25:75 becomes 23:59; QTime would be invalid
    // otherwise. The current start is passed along with the picked day and time.
    changeSchedule(instructorPickedSchedule(day, QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)), scheduleStart()));
}

void InstructorResultsScreenModel::endExam()
{
    runDetached(runEndExam(), QStringLiteral("results end"));
}

QCoro::Task<void> InstructorResultsScreenModel::runEndExam()
{
    QPointer<InstructorResultsScreenModel> self(this);
    const QString lang = language();
    // A copy for the store call, because a delivery can replace m_test while the call is running.
    const InstructorTest test = m_test;
    setBusy(t("Prüfung beenden", "End exam", "Cerrar examen").in(lang));
    try {
        // The same store call as in runForceSubmitAll(), here without first asking whether any
        // attempt is still running.
        co_await InstructorTestStore::forceSubmitAllOpen(&lookupAppLocalizations(lang), test);
        if (!self)
            co_return;
        setBusy(QString());
        InstructorTest::Changes c;
        // Set locally so the page shows the closed state at once, without waiting for the watch.
        c.status = k("closed");
        replaceTest(m_test.copyWith(c));
        ScreenSupport::toast(t("Prüfung beendet – Beitritt gesperrt.", "Exam closed – joining blocked.",
                               "Examen cerrado: ya no se puede unir nadie.").in(lang));
    } catch (const std::exception &e) {
        // With the page gone there is no busy text to clear and nowhere to report, so the
        // coroutine just ends.
        if (!self)
            co_return;
        setBusy(QString());
        ScreenSupport::toast(t("Beenden fehlgeschlagen: ", "Could not close: ", "No se pudo cerrar: ").in(lang) + errorText(e));
    }
}

void InstructorResultsScreenModel::reopenExam()
{
    auto run = [](QPointer<InstructorResultsScreenModel> self, QString testId, QString lang) -> QCoro::Task<void> {
        try {
            co_await InstructorTestStore::reopenTest(testId);
            if (!self)
                co_return;
            InstructorTest::Changes c;
            c.status = k("open");
            // Only the status is changed here; attempts already submitted are not touched on this
            // page.
            self->replaceTest(self->m_test.copyWith(c));
            ScreenSupport::toast(t("Prüfung wieder offen.", "Exam is open again.", "Examen abierto de nuevo.").in(lang));
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(t("Öffnen fehlgeschlagen: ", "Could not reopen: ", "No se pudo reabrir: ").in(lang) + errorText(e));
        }
    };
    runDetached(run(QPointer(this), m_test.testId, language()), QStringLiteral("results reopen"));
}

void InstructorResultsScreenModel::forceSubmit(const QString &uid)
{
    // An attempt that has disappeared since the button was shown is skipped.
    const std::optional<InstructorSubmission> attempt = attemptOf(uid);
    if (!attempt)
        return;
    runDetached(runForceSubmit(*attempt), QStringLiteral("results force"));
}

QCoro::Task<void> InstructorResultsScreenModel::runForceSubmit(InstructorSubmission attempt)
{
    QPointer<InstructorResultsScreenModel> self(this);
    const QString lang = language();
    const InstructorTest test = m_test;
    setBusy(t("Abgabe erzwingen", "Force submit", "Forzar entrega").in(lang));
    try {
        // The attempt is a by-value parameter and lives in the coroutine frame, so a new delivery
        // cannot pull it away. After success m_sorted is left alone; the row changes when the
        // watch delivers the submitted attempt.
        co_await InstructorTestStore::forceSubmitSubmission(&lookupAppLocalizations(lang), attempt, test);
        if (!self)
            co_return;
        setBusy(QString());
        ScreenSupport::toast(t("Abgabe erzwungen.", "Submission forced.", "Entrega forzada.").in(lang));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        setBusy(QString());
        ScreenSupport::toast(kForceFailed.in(lang) + errorText(e));
    }
}

QCoro::Task<QList<InstructorSubmission>> InstructorResultsScreenModel::readAttemptsOnce()
{
    // The first delivery of a watch of its own, as the list itself would get it.
    auto result = std::make_shared<std::optional<QList<InstructorSubmission>>>();
    InstructorTestStore::SubmissionsWatch once = InstructorTestStore::watchSubmissions(
        m_test.testId, [result](const QList<InstructorSubmission> &l) {
            // Only the first delivery counts; later ones must not change a list that is about to
            // be returned.
            if (!*result)
                *result = l;
        });
    std::function<bool()> done = [result] { return result->has_value(); };
    co_await boundedWait(std::move(done), 20, 1500);
    // If the wait ends without a delivery the result is an empty list, which callers cannot tell
    // from an exam without attempts.
    co_return result->value_or(QList<InstructorSubmission>{});
}

void InstructorResultsScreenModel::forceSubmitAll()
{
    runDetached(runForceSubmitAll(), QStringLiteral("results force all"));
}

QCoro::Task<void> InstructorResultsScreenModel::runForceSubmitAll()
{
    QPointer<InstructorResultsScreenModel> self(this);
    const QString lang = language();
    // Asks for the attempts anew instead of using m_sorted, so the decision below rests on a
    // delivery of its own.
    const QList<InstructorSubmission> attempts = co_await readAttemptsOnce();
    if (!self)
        co_return;
    const bool anyRunning = std::any_of(attempts.cbegin(), attempts.cend(), [](const auto &s) { return !s.submittedAt; });
    // Noted before the store call, as a delivery during the await may already have changed the
    // status.
    const bool wasOpen = m_test.isOpen();
    // There is nothing to do only when nobody is working and the exam is already closed. An open
    // exam without running attempts goes on and is closed.
    if (!anyRunning && !wasOpen) {
        ScreenSupport::toast(t("Keine laufenden Versuche.", "No in-progress attempts.", "No hay intentos en curso.").in(lang));
        co_return;
    }
    const InstructorTest test = m_test;
    setBusy(t("Alle beenden / abgeben", "End / submit all", "Terminar / entregar todos").in(lang));
    try {
        co_await InstructorTestStore::forceSubmitAllOpen(&lookupAppLocalizations(lang), test);
        if (!self)
            co_return;
        setBusy(QString());
        if (wasOpen) {
            InstructorTest::Changes c;
            c.status = k("closed");
            replaceTest(m_test.copyWith(c));
        }
        ScreenSupport::toast(t("Alle Abgaben erzwungen, Prüfung beendet.", "All submissions forced, exam closed.",
                               "Todas las entregas forzadas, examen cerrado.").in(lang));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        setBusy(QString());
        ScreenSupport::toast(kForceFailed.in(lang) + errorText(e));
    }
}

void InstructorResultsScreenModel::openExamWithSolutions()
{
    runDetached(runOpenWithSolutions(), QStringLiteral("results preview"));
}

QCoro::Task<void> InstructorResultsScreenModel::runOpenWithSolutions()
{
    QPointer<InstructorResultsScreenModel> self(this);
    const QString lang = language();
    // A separate copy that later steps replace when they find something better; if they fail, the
    // preview still opens with these tasks.
    QList<InstructorTaskRef> tasks = m_test.tasks;
    if (tasks.isEmpty() && (m_test.tasksExternal || m_test.storedTaskCount > 0)) {
        try {
            const std::optional<InstructorTest> loaded = co_await InstructorTestStore::loadTest(m_test.testId);
            if (!self)
                co_return;
            if (loaded && !loaded->tasks.isEmpty()) {
                // The page takes the loaded exam too, so the repair below works on its tasks.
                replaceTest(*loaded);
                tasks = loaded->tasks;
            }
        } catch (const std::exception &e) {
            // A failed load is only logged. Whether a preview is possible is decided further down
            // by whether there are any tasks.
            qDebug().noquote().nospace() << "preview load: " << e.what();
        }
    }
    // The handler above may have run after the page was closed, and the code below uses members.
    if (!self)
        co_return;
    try {
        const QList<InstructorSubmission> attempts = co_await readAttemptsOnce();
        if (!self)
            co_return;
        const InstructorTest repaired = co_await ensureDiagramsRepaired(attempts);
        if (!self)
            co_return;
        // QList shares its data until it is changed. A list still shared with the page's tasks
        // therefore means that the repair changed nothing, and replacing the exam would only cause
        // a needless refresh.
        if (!repaired.tasks.isSharedWith(m_test.tasks)) {
            replaceTest(repaired);
            tasks = repaired.tasks;
        }
    } catch (const std::exception &e) {
        qDebug().noquote().nospace() << "preview diagram repair: " << e.what();
    }
    if (!self)
        co_return;
    // Checked last, after both the load and the repair had their chance to supply tasks.
    if (tasks.isEmpty()) {
        ScreenSupport::toast(t("Zuerst Aufgaben hinzufügen.", "Add tasks first.", "Añade primero tareas.").in(lang));
        co_return;
    }
    // Sent before the navigation, so listeners hear of the preview before the new screen is
    // pushed.
    emit previewRequested(m_test.testId);
    AppNavigator::instance()->push(k("InstructorExamPreviewScreen"), {{k("tasks"), InstructorCreation::tasksToVariant(tasks)},
                                                                      {k("examTitle"), m_test.title},
                                                                      {k("initialIndex"), 0}});
}

void InstructorResultsScreenModel::deleteExam()
{
    auto run = [](QPointer<InstructorResultsScreenModel> self, InstructorTest test, QString lang) -> QCoro::Task<void> {
        try {
            co_await InstructorTestStore::deleteTest(test);
            // The page is asked to close only after the deletion succeeded; on failure it stays
            // open with its data and shows the error.
            if (self)
                emit self->closeRequested();
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(t("Löschen fehlgeschlagen: ", "Could not delete: ", "No se pudo eliminar: ").in(lang)
                                     + errorText(e));
        }
    };
    runDetached(run(QPointer(this), m_test, language()), QStringLiteral("results delete"));
}

// --- names, points, corrections ---------------------------------------------------------------

QVariantMap InstructorResultsScreenModel::renameInfo(const QString &uid) const
{
    const std::optional<InstructorSubmission> s = attemptOf(uid);
    // The class label goes before the name stored on the attempt as the dialog's starting text,
    // matching the class view. Either of them being present makes a reset possible; the student's
    // own name does not count for that.
    const QString label = m_labels.value(uid).trimmed();
    const QString display = s ? s->instructorDisplayName.value_or(QString()).trimmed() : QString();
    return {{k("studentName"), s ? s->studentName : QString()},
            {k("start"), label.isEmpty() ? display : label},
            {k("canReset"), !label.isEmpty() || !display.isEmpty()},
            {k("hasClass"), !m_test.classId.value_or(QString()).trimmed().isEmpty()}};
}

void InstructorResultsScreenModel::saveClassName(const QString &uid, const QString &name)
{
    auto run = [](QPointer<InstructorResultsScreenModel> self, QString uid, QString name, InstructorTest test,
                  QString lang) -> QCoro::Task<void> {
        try {
            // Neither the labels nor the attempts are changed here; the new name appears when the
            // watches deliver it.
            co_await InstructorTestStore::setInstructorDisplayName(name, uid, test);
            if (self)
                ScreenSupport::toast(t("Klassenname gespeichert.", "Class name saved.", "Nombre de clase guardado.").in(lang));
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(t("Klassenname konnte nicht gespeichert werden: ", "Could not save class name: ",
                                       "No se pudo guardar el nombre: ").in(lang) + errorText(e));
        }
    };
    runDetached(run(QPointer(this), uid, name, m_test, language()), QStringLiteral("results class name"));
}

bool InstructorResultsScreenModel::openDetail(const QString &uid)
{
    const std::optional<InstructorSubmission> s = attemptOf(uid);
    // Only a submitted attempt has a result to show; a running or unknown one returns false and
    // leaves the detail as it was.
    if (!s || !s->submittedAt)
        return false;
    // Filled before the signal, so whoever shows the sheet in response finds the data of this
    // attempt.
    m_detail->open(*s);
    emit detailOpened();
    return true;
}

QVariantList InstructorResultsScreenModel::pointsDialogRows(const QString &uid) const
{
    const std::optional<InstructorSubmission> s = attemptOf(uid);
    // Errors are matched by task title, so two tasks with the same title both count as wrong when
    // one of them is listed.
    QSet<QString> errorTitles;
    if (s)
        for (const InstructorErrorRow &row : s->errors)
            errorTitles.insert(row.taskTitle);
    QVariantList rows;
    for (const InstructorTaskRef &task : m_test.tasks) {
        // The suggestion is all or nothing: a task worth 10 starts at 10, or at 0 when it is among
        // the errors. Stored points win over both, so a saved 6 starts at 6. Without an attempt
        // every task starts at its full points.
        qint64 start = errorTitles.contains(task.title) ? 0 : task.points;
        if (s) {
            const auto stored = s->taskPoints.find(task.id);
            if (stored != s->taskPoints.end())
                start = stored->second;
        }
        rows << QVariantMap{{k("taskId"), task.id}, {k("title"), task.title}, {k("max"), task.points}, {k("start"), start}};
    }
    return rows;
}

void InstructorResultsScreenModel::savePoints(const QString &uid, const QVariantMap &texts)
{
    std::map<QString, qint64> points;
    for (const InstructorTaskRef &task : m_test.tasks) {
        bool ok = false;
        const qint64 value = texts.value(task.id).toString().trimmed().toLongLong(&ok);
        // Each task of the exam gets an entry. With 10 points available, "12" is saved as 10, "-3"
        // as 0, and a missing or non-numeric text as 0, unlike the points field of the detail
        // sheet, which ignores such text.
        points[task.id] = std::clamp<qint64>(ok ? value : 0, 0, std::max<qint64>(task.points, 0));
    }
    auto run = [](QPointer<InstructorResultsScreenModel> self, QString uid, std::map<QString, qint64> points,
                  InstructorTest test, QString lang) -> QCoro::Task<void> {
        try {
            co_await InstructorTestStore::updateSubmissionPoints(uid, points, test);
            if (self)
                ScreenSupport::toast(k("Punkte gespeichert"));
        } catch (const std::exception &e) {
            if (self)
                ScreenSupport::toast(k("Punkte speichern fehlgeschlagen: ") + errorText(e));
        }
    };
    runDetached(run(QPointer(this), uid, points, m_test, language()), QStringLiteral("results points"));
}

void InstructorResultsScreenModel::sendStudentCorrection(const QString &uid)
{
    runDetached(InstructorCorrections::sendStudentCorrection(correctionsPage(), attemptOf(uid).value_or(InstructorSubmission{})),
                QStringLiteral("results correction"));
}

void InstructorResultsScreenModel::sendClassCorrections()
{
    runDetached(InstructorCorrections::sendClassCorrections(correctionsPage()), QStringLiteral("results corrections"));
}

void InstructorResultsScreenModel::exportClassPdf()
{
    runDetached(InstructorCorrections::exportClassPdf(correctionsPage()), QStringLiteral("results class PDF"));
}

void InstructorResultsScreenModel::exportStudentPdf(const QString &uid)
{
    // Works on the attempt and exam as they are now; both are handed over by value or copied from
    // the lookup, and an unknown student starts nothing.
    if (const std::optional<InstructorSubmission> s = attemptOf(uid))
        runDetached(InstructorCorrections::exportStudentPdf(m_pageItem, *s, m_test), QStringLiteral("results student PDF"));
}

InstructorCorrections::Page InstructorResultsScreenModel::correctionsPage()
{
    QPointer<InstructorResultsScreenModel> self(this);
    // Gives the exam as the page holds it at each call. Once the page is gone the copy taken here
    // answers instead, so a running correction still has an exam to work with.
    return {m_pageItem, [self, test = m_test] { return self ? self->m_test : test; },
            [self](InstructorTest test) {
                // Changes made by the correction flow are simply dropped when the page no longer
                // exists.
                if (self)
                    self->replaceTest(test);
            },
            [self](QList<InstructorSubmission> attempts) -> QCoro::Task<InstructorTest> {
                if (!self)
                    co_return InstructorTest{};
                // The captured pointer is read only before the await: captures belong to the
                // lambda object, not to the coroutine frame, and may be gone afterwards. The task
                // is kept in a local for the same reason.
                QCoro::Task<InstructorTest> repair = self->ensureDiagramsRepaired(std::move(attempts));
                InstructorTest repaired = co_await std::move(repair);
                co_return repaired;
            }};
}

// --- background upkeep ------------------------------------------------------------------------

void InstructorResultsScreenModel::runBackgroundChecks()
{
    if (m_sorted.isEmpty())
        return;
    // Each check decides for itself whether it is due, so calling all three on every tick and
    // every delivery is cheap.
    maybeRepairDiagrams();
    maybeRefreshSummary();
    maybeFinalizeTimedOut();
}

QCoro::Task<InstructorTest> InstructorResultsScreenModel::ensureDiagramsRepaired(QList<InstructorSubmission> attempts)
{
    // Uses the exam held at the time of the call and only returns the result; callers decide
    // whether to take it over.
    co_return co_await InstructorTestStore::repairDiagramSnapshotsFromSubmissions(std::move(attempts), m_test);
}

void InstructorResultsScreenModel::maybeRepairDiagrams()
{
    if (m_repairStarted || m_sorted.isEmpty() || m_test.tasks.isEmpty())
        return;
    // Set before the start, so the next tick does not launch a second repair. It stays set after
    // success. While the tasks are not loaded yet the check above returns first and the one
    // attempt is not used up.
    m_repairStarted = true;
    runDetached(runRepair(m_sorted), QStringLiteral("results repair"));
}

QCoro::Task<void> InstructorResultsScreenModel::runRepair(QList<InstructorSubmission> attempts)
{
    QPointer<InstructorResultsScreenModel> self(this);
    try {
        const InstructorTest repaired = co_await ensureDiagramsRepaired(std::move(attempts));
        // An unchanged task list still shares its data with the page's, and then nothing is
        // replaced.
        if (self && !repaired.tasks.isSharedWith(m_test.tasks))
            replaceTest(repaired);
    } catch (const std::exception &e) {
        qDebug().noquote().nospace() << "diagram repair UI: " << e.what();
        if (self)
            m_repairStarted = false;  // the next check tries again
    }
}

void InstructorResultsScreenModel::maybeRefreshSummary()
{
    const qint64 fingerprint = InstructorResultsUpkeep::summaryFingerprint(m_sorted);
    if (fingerprint == m_summaryFingerprint)
        return;
    // Remembered before the refresh runs, so further ticks with the same attempts do not start it
    // again; only a different fingerprint does.
    m_summaryFingerprint = fingerprint;
    runDetached(InstructorTestStore::refreshResultSummary(m_test), QStringLiteral("results summary"));
}

void InstructorResultsScreenModel::maybeFinalizeTimedOut()
{
    const QDateTime clock = now();
    if (!InstructorResultsUpkeep::overdueCheckDue(m_lastOverdueCheck, clock))
        return;
    // Noted even when no student is overdue, as it limits how often the list is searched, not how
    // often something is found.
    m_lastOverdueCheck = clock;
    const QStringList due = InstructorResultsUpkeep::overdueStudents(m_sorted, m_test.timeLimitSec, m_finalising, clock);
    for (const QString &uid : due) {
        // Marks the student until finalizeOverdue() removes the entry. The set is passed to the
        // search above, so a later check can leave out those already being handled.
        m_finalising.insert(uid);
        // The name is looked up now and passed by value, because the coroutine must be able to
        // finish without the page.
        const std::optional<InstructorSubmission> s = attemptOf(uid);
        runDetached(finalizeOverdue(QPointer(this), language(), s ? s->studentName : QString(), uid, m_test),
                    QStringLiteral("results finalize"));
    }
}

QCoro::Task<void> InstructorResultsScreenModel::finalizeOverdue(QPointer<InstructorResultsScreenModel> page, QString language,
                                                                QString studentName, QString uid, InstructorTest test)
{
    // Runs to its end also when the page closes meanwhile.
    try {
        // The three steps depend on their order: the submission is requested, then a pause
        // follows, and only then is it finalized. An exception in one of them skips the rest.
        co_await InstructorTestStore::requestForceSubmitSubmission(uid, test);
        co_await InstructorTestStore::waitBeforeFinalizing(InstructorResultsUpkeep::kOverdueFinalizeWaitMs);
        co_await InstructorTestStore::finalizeForceSubmitSubmission(&lookupAppLocalizations(language), studentName, uid, test);
    } catch (const std::exception &e) {
        qDebug().noquote().nospace() << "auto finalize timed-out " << uid << ": " << e.what();
    }
    // Reached after a failure too, so a student whose attempt is still open can be picked up by a
    // later check.
    if (page)
        page->m_finalising.remove(uid);
}
