/*
 * Drives the SQL course pages: the chapter list, one chapter's task list and the page where a task
 * is solved. The two lists share a base that holds the set of completed task ids and fills it
 * asynchronously; rows, locks and ticks are worked out again from that set on each read, so a
 * changed signal is enough to refresh them. The task page sends previews, runs and checks to a
 * pool thread and takes the outcome back on its own thread. After each wait it tests that the
 * model still exists and that the outcome is still wanted before touching members. A passed check
 * is stored as progress before the success overlay opens.
 */
#include "sql_screens.h"

#include "app_navigator.h"
#include "data/sql_catalog.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/course_sequence.h"
#include "services/sql_i18n.h"
#include "services/sql_task_actions.h"
#include "services/task_progress_store.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"
#include "widgets/sql_success_overlay.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <type_traits>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

namespace {

// Clamps instead of failing, so an index of -3 gives the first chapter and one past the end gives
// the last.
const SqlChapter &chapterAt(int index)
{
    return CourseCatalogs::kSqlChapters[std::clamp(index, 0, int(CourseCatalogs::kSqlChapters.size()) - 1)];
}

// Task ids per chapter, in the order of kSqlChapters. chapters() relies on that order, because it
// uses one position for both this list and the catalog.
QList<QStringList> chapterLists()
{
    QList<QStringList> lists;
    for (SqlChapter chapter : CourseCatalogs::kSqlChapters) {
        QStringList ids;
        for (const SqlTask &task : SqlCatalog::tasksFor(chapter))
            ids << task.id;
        lists << ids;
    }
    return lists;
}

// Runs `work` on a pool thread and resumes on the caller's thread with its result. The work
// must own everything it touches.
template <class F>
QCoro::Task<std::invoke_result_t<F>> offThread(F work)
{
    using Result = std::invoke_result_t<F>;
    // QPromise can only be moved, so a shared pointer holds it and the job lambda stays copyable.
    // The pointer also keeps the promise alive until the job has delivered, whatever happens to
    // this frame.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    // The job owns the work by move and is mutable because calling the work may change it. The
    // awaiting side resumes on finish(), so the result has to be added before that.
    auto job = [promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    };
    QThreadPool::globalInstance()->start(std::move(job));
    co_return co_await future;
}

} // namespace

// ---- shared by the course and chapter lists ----

SqlCourseListModel::SqlCourseListModel(QObject *parent) : QObject(parent)
{
    // The texts are not cached, so a language change only has to make the bindings read them
    // again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &SqlCourseListModel::changed);
    SqlI18n::ensureLoaded();
    reload();
}

QString SqlCourseListModel::language()
{
    return AppL10n::instance()->language();
}

// Returns before the ids arrive; until then the lists go on judging by the previous m_completed.
// Can be called repeatedly, since each reply replaces the whole set.
void SqlCourseListModel::reload()
{
    QPointer<SqlCourseListModel> guard(this);
    // The guard is passed as a parameter because a coroutine copies its parameters into its frame,
    // while captures live in the lambda object, which is gone once this statement ends.
    runDetached([](QPointer<SqlCourseListModel> guard) -> QCoro::Task<void> {
        QSet<QString> ids = co_await TaskProgressStore::instance().completedSqlIds();
        if (!guard)
            co_return;
        // Replace the set before the signal, as the bindings recompute locks and ticks from it as
        // soon as they are notified.
        guard->m_completed = std::move(ids);
        Q_EMIT guard->changed();
    }(guard), QStringLiteral("SqlCourse reload"));
}

// ---- course screen ----

SqlCourseScreenModel::SqlCourseScreenModel(QObject *parent) : SqlCourseListModel(parent) {}

QString SqlCourseScreenModel::schemaText() const
{
    // English and Spanish share this list with its English table names and differ only in the lead
    // line. The German text names the tables and columns in German.
    const QString english = QStringLiteral("\n\n• teacher (id, first_name, last_name, subject)\n• class (id, name, year)\n"
                                           "• student (id, first_name, last_name, class_id, birth_year)\n"
                                           "• course (id, name, teacher_id, room)\n• enrollment (student_id, course_id, grade)");
    return LocalizedText{QStringLiteral("Tabellen der Schul-Datenbank:\n\n• dozent (id, vorname, nachname, fach)\n"
                                        "• klasse (id, name, jahrgang)\n"
                                        "• schueler (id, vorname, nachname, klasse_id, geburtsjahr)\n"
                                        "• kurs (id, name, dozent_id, raum)\n• belegung (schueler_id, kurs_id, note)"),
                         QStringLiteral("Tables of the school database:") + english,
                         QStringLiteral("Tablas de la base de datos escolar:") + english}
        .in(language());
}

QVariantList SqlCourseScreenModel::chapters() const
{
    const QString l = language();
    const QList<QStringList> lists = chapterLists();
    QVariantList out;
    for (int p = 0; p < lists.size(); ++p) {
        const SqlChapter chapter = CourseCatalogs::kSqlChapters[p];
        const QStringList &ids = lists[p];
        const bool locked = !CourseSequence::isChapterOpen(lists, p, m_completed);
        // The empty test matters because all_of is true for an empty range, which would show a
        // chapter without tasks as done.
        const bool done = !locked && !ids.isEmpty()
            && std::all_of(ids.begin(), ids.end(), [&](const QString &id) { return m_completed.contains(id); });
        // A locked chapter carries the reason in place of its description; openChapter() shows
        // this same text as its toast. An open one ends with its task count, such as " · 12
        // tasks".
        const QString subtitle = locked
            ? LocalizedText{QStringLiteral("Zuerst das vorherige Kapitel vollständig abschließen."),
                            QStringLiteral("Finish the previous chapter first."),
                            QStringLiteral("Primero termina el capítulo anterior.")}
                  .in(l)
            : SqlChapterL10n::localizedSubtitle(chapter, l) + QStringLiteral(" · ") + QString::number(ids.size())
                + LocalizedText{QStringLiteral(" Aufgaben"), QStringLiteral(" tasks"), QStringLiteral(" tareas")}.in(l);
        out << QVariantMap{{QStringLiteral("title"), SqlChapterL10n::localizedTitle(chapter, l)},
                           {QStringLiteral("subtitle"), subtitle},
                           {QStringLiteral("locked"), locked},
                           {QStringLiteral("done"), done}};
    }
    return out;
}

void SqlCourseScreenModel::openChapter(int index)
{
    // Builds the rows anew, so the lock is judged by the progress known at the moment of the tap
    // and not by what the page last drew.
    const QVariantList list = chapters();
    if (index < 0 || index >= list.size())
        return;
    const QVariantMap chapter = list[index].toMap();
    if (chapter.value(QStringLiteral("locked")).toBool()) {
        ScreenSupport::toast(chapter.value(QStringLiteral("subtitle")).toString());
        return;
    }
    AppNavigator::instance()->push(QStringLiteral("SqlChapterScreen"), {{QStringLiteral("chapterIndex"), index}});
}

// ---- chapter screen ----

SqlChapterScreenModel::SqlChapterScreenModel(QObject *parent) : SqlCourseListModel(parent)
{
    // The files are read at once; the progress indicator still gets its frame.
    QPointer<SqlChapterScreenModel> guard(this);
    // A zero timer fires only when control is back in the event loop, so bindings first see the
    // texts as not loaded. With this as its context, the timer is dropped if the model is
    // destroyed earlier.
    QTimer::singleShot(0, this, [guard] {
        SqlI18n::ensureLoaded();
        if (!guard)
            return;
        guard->m_textsLoaded = true;
        Q_EMIT guard->changed();
    });
}

// An index outside the catalog is ignored and the current chapter stays, unlike chapterAt(), which
// clamps.
void SqlChapterScreenModel::setChapterIndex(int index)
{
    if (index == m_chapter || index < 0 || index >= int(CourseCatalogs::kSqlChapters.size()))
        return;
    m_chapter = index;
    Q_EMIT changed();
}

SqlChapter SqlChapterScreenModel::chapter() const
{
    return chapterAt(m_chapter);
}

QString SqlChapterScreenModel::title() const
{
    return SqlChapterL10n::localizedTitle(chapter(), language());
}

QVariantList SqlChapterScreenModel::tasks() const
{
    const QString l = language();
    const QList<SqlTask> tasks = SqlCatalog::tasksFor(chapter());
    // Ids in catalog order, because isTaskOpen() is asked by position i within this list.
    QStringList ids;
    for (const SqlTask &t : tasks)
        ids << t.id;
    QVariantList out;
    for (int i = 0; i < tasks.size(); ++i) {
        const SqlTask shown = SqlI18n::localize(tasks[i], l);
        // The heading numbers count from 1: chapter index 1 and task index 2 give "2.3" before the
        // title. The title is inserted last, so a percent sequence inside it is not taken for a
        // placeholder.
        out << QVariantMap{{QStringLiteral("id"), shown.id},
                           {QStringLiteral("heading"), QStringLiteral("%1.%2  %3").arg(m_chapter + 1).arg(i + 1).arg(shown.title)},
                           {QStringLiteral("prompt"), shown.prompt},
                           {QStringLiteral("locked"), !CourseSequence::isTaskOpen(m_completed, ids, i)},
                           {QStringLiteral("done"), m_completed.contains(shown.id)}};
    }
    return out;
}

void SqlChapterScreenModel::openTask(int index)
{
    const QVariantList list = tasks();
    if (index < 0 || index >= list.size())
        return;
    const QVariantMap task = list[index].toMap();
    if (task.value(QStringLiteral("locked")).toBool()) {
        ScreenSupport::toast(LocalizedText{QStringLiteral("Zuerst die vorherige Aufgabe lösen."), QStringLiteral("Finish the previous task first."),
                                           QStringLiteral("Primero resuelve la tarea anterior.")});
        return;
    }
    AppNavigator::instance()->push(QStringLiteral("SqlTaskScreen"), {{QStringLiteral("taskId"), task.value(QStringLiteral("id"))}});
}

// ---- task screen ----

SqlTaskScreenModel::SqlTaskScreenModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &SqlTaskScreenModel::taskChanged);
}

// Switching tasks clears the expected table, preview, result, check and error before the signals
// go out, so no binding can pair the new task with the old one's tables. An unknown id still
// clears the page but starts no load.
void SqlTaskScreenModel::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    m_task = SqlCatalog::byId(id);
    m_expected.reset();
    m_preview.clear();
    m_previewLoaded = false;
    m_result.reset();
    m_check.reset();
    m_error.reset();
    // Makes runs and checks still under way for the previous task stale, so their outcomes are
    // dropped. The busy count is left alone, since each of them lowers it itself when it returns.
    ++m_generation;
    SqlI18n::ensureLoaded();
    Q_EMIT taskChanged();
    Q_EMIT materialChanged();
    Q_EMIT stateChanged();
    if (m_task) {
        // After the page's first frame: the preview runs the whole school database.
        QPointer<SqlTaskScreenModel> guard(this);
        QTimer::singleShot(0, this, [guard] {
            if (guard)
                runDetached(guard->loadMaterial(), QStringLiteral("SqlTask load"));
        });
    }
}

// Localizes on each call, so the taskChanged sent on a language change brings the new texts.
// Without a task the fields are empty.
SqlTask SqlTaskScreenModel::shown() const
{
    return m_task ? SqlI18n::localize(*m_task, AppL10n::instance()->language()) : SqlTask{};
}

QString SqlTaskScreenModel::startText() const
{
    return m_task ? SqlTaskActions::startText(*m_task) : QString();
}

QString SqlTaskScreenModel::expectedCaption() const
{
    // With a verification query the table shows the state of the database after the statement, not
    // the statement's own output, hence the different caption.
    const LocalizedText caption = m_task && m_task->verifySql
        ? LocalizedText{QStringLiteral("So sieht die Datenbank nach der richtigen Anweisung aus (Prüfabfrage):"),
                        QStringLiteral("This is how the database looks after the correct statement (verification query):"),
                        QStringLiteral("Así queda la base de datos tras la instrucción correcta (consulta de verificación):")}
        : LocalizedText{QStringLiteral("So soll dein Ergebnis aussehen (Spalten und Zeilen):"),
                        QStringLiteral("This is how your result should look (columns and rows):"),
                        QStringLiteral("Así debe verse tu resultado (columnas y filas):")};
    return caption.in(AppL10n::instance()->language());
}

QVariantList SqlTaskScreenModel::preview() const
{
    QVariantList out;
    for (const auto &[name, table] : m_preview)
        out << QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("table"), tableView(table)}};
    return out;
}

// Turns a table into the map the page draws: at most kShownRows rows, a width per column, and in
// "more" the number of rows left out.
QVariantMap SqlTaskScreenModel::tableView(const SqlTableResult &table)
{
    QVariantList rows;
    const qsizetype shown = std::min<qsizetype>(table.rows.size(), kShownRows);
    for (qsizetype i = 0; i < shown; ++i)
        rows << QVariant(table.rows[i]);
    // A result with columns but no rows gets one row of dashes. It is not counted as shown, so
    // "more" stays 0.
    if (table.rows.isEmpty() && !table.columns.isEmpty())
        rows << QVariant(QStringList(table.columns.size(), QStringLiteral("—")));
    // Characters per column, for a monospace grid as wide as its content.
    QVariantList widths;
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        // Starts from the header and grows with the visible cells only: header "id" with cells "7"
        // and "1024" gives 4. The minimum of 1 leaves room for the dash, and rows shorter than the
        // header are tolerated.
        qsizetype width = std::max<qsizetype>(table.columns[c].size(), 1);
        for (qsizetype r = 0; r < shown; ++r)
            if (c < table.rows[r].size())
                width = std::max(width, table.rows[r][c].size());
        // One very long cell must not stretch the grid without limit: 200 characters are reported
        // as 80.
        widths << int(std::min<qsizetype>(width, 80));
    }
    return {{QStringLiteral("hasColumns"), !table.columns.isEmpty()},
            {QStringLiteral("widths"), widths},
            {QStringLiteral("columns"), table.columns},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("more"), int(table.rows.size() - shown)}};
}

QCoro::Task<void> SqlTaskScreenModel::loadMaterial()
{
    QPointer<SqlTaskScreenModel> self(this);
    // Task, id and language are copied before the wait, so the pool thread never reads members of
    // this object.
    const SqlTask task = *m_task;
    const QString id = m_taskId;
    const QString language = AppL10n::instance()->language();
    auto work = [task, language] { return SqlTaskActions::load(task, language, SqlUiMessages::forLanguage(language)); };
    SqlTaskActions::Material material = co_await offThread(std::move(work));
    // Compares the task id and not m_generation, because a run or check started during the load
    // raises the generation although the material still belongs to the page.
    if (!self || self->m_taskId != id)
        co_return;
    m_expected = std::move(material.expected);
    m_preview = std::move(material.preview);
    m_previewLoaded = true;
    Q_EMIT materialChanged();
}

void SqlTaskScreenModel::run(const QString &statement)
{
    if (m_task)
        runDetached(doRun(statement), QStringLiteral("SqlTask run"));
}

void SqlTaskScreenModel::check(const QString &statement)
{
    if (m_task)
        runDetached(doCheck(statement), QStringLiteral("SqlTask check"));
}

// The statement is taken by value, since the coroutine outlives the call and a reference to the
// caller's string could dangle.
QCoro::Task<void> SqlTaskScreenModel::doRun(QString statement)
{
    QPointer<SqlTaskScreenModel> self(this);
    // Runs and checks share this counter, so the latest action wins. If a run takes 5 and a check
    // then takes 6, the run's outcome is discarded even when it arrives last.
    const quint64 generation = ++m_generation;
    const SqlTask task = *m_task;
    const QString language = AppL10n::instance()->language();
    // A count and not a flag: with two actions under way it goes from 2 to 1 to 0, and the page
    // stays busy until the last one returns.
    ++m_busy;
    Q_EMIT stateChanged();
    auto work = [task, statement, language] {
        return SqlTaskActions::run(task, statement, language, SqlUiMessages::forLanguage(language));
    };
    const SqlTaskActions::RunOutcome outcome = co_await offThread(std::move(work));
    if (!self)
        co_return;
    --m_busy;
    // A stale or unhandled outcome leaves table, error and verdict as they were. The signal below
    // is still sent, because the busy count has changed.
    if (generation == m_generation && outcome.handled) {
        m_result = outcome.table;
        m_error = outcome.error;
        // The earlier verdict belonged to another table than the one now shown.
        m_check.reset();
    }
    Q_EMIT stateChanged();
}

// Checks off the thread, stores a pass, then publishes the verdict. Both waits let other actions
// in, so existence and generation are tested after each.
QCoro::Task<void> SqlTaskScreenModel::doCheck(QString statement)
{
    QPointer<SqlTaskScreenModel> self(this);
    const quint64 generation = ++m_generation;
    const SqlTask task = *m_task;
    const QString language = AppL10n::instance()->language();
    ++m_busy;
    Q_EMIT stateChanged();
    auto work = [task, statement, language] {
        return SqlChecker::check(language, SqlUiMessages::forLanguage(language), task, statement);
    };
    SqlCheckResult result = co_await offThread(std::move(work));
    if (!self)
        co_return;
    // Overtaken while checking: the verdict is neither shown nor stored as progress, even if the
    // answer was right.
    if (generation != m_generation) {
        --m_busy;
        Q_EMIT stateChanged();
        co_return;
    }
    if (result.ok) {
        // If storing fails, the busy count must still go down or the page would stay busy for
        // good. The exception then travels on to the detached runner, and no overlay opens.
        try {
            co_await TaskProgressStore::instance().markSqlCompleted(task.id);
        } catch (...) {
            if (self) {
                --m_busy;
                Q_EMIT stateChanged();
            }
            throw;
        }
        if (!self)
            co_return;
    }
    --m_busy;
    // Overtaken while storing: the completion is already recorded, only the display is left to the
    // newer action.
    if (generation != m_generation) {
        Q_EMIT stateChanged();
        co_return;
    }
    // A statement that failed to run keeps the table shown before it.
    if (result.actual)
        m_result = result.actual;
    // The error is set only when the answer is wrong and there is no table to show. A wrong answer
    // that did run keeps its message in m_check instead.
    m_error = result.ok || result.actual ? std::nullopt : std::optional<QString>(result.message);
    // Moved last, because the lines above still read the message and the table from result.
    m_check = std::move(result);
    if (m_check->ok) {
        m_overlayVisible = true;
        m_passedStatement = statement;
    }
    Q_EMIT stateChanged();
}

// Closes the overlay and leaves the result on the page; does nothing, and sends no signal, when it
// is not open.
void SqlTaskScreenModel::stay()
{
    if (!m_overlayVisible)
        return;
    m_overlayVisible = false;
    Q_EMIT stateChanged();
}

void SqlTaskScreenModel::backToTaskList()
{
    // The overlay is closed before navigating, so no member is touched after the page has been
    // popped.
    stay();
    AppNavigator::instance()->pop();
}

void SqlTaskScreenModel::toSqlMenu()
{
    stay();
    SqlSuccessOverlayModel::popToSqlHub();
}

#pragma GCC diagnostic pop
