/*
 * Backs the desk-check list and task screens with models that QML reads through properties. The
 * task model keeps answers in a DeskCheckTaskState and mirrors them in text controllers: typing
 * flows from controller to state, and syncInputs carries restored texts back. rebuild() discards
 * the state and all inputs, so a review or a resumed answer has to be applied after it. Setters
 * only store their values until the component is complete; after that a new task, review state or
 * reveal flag triggers a rebuild.
 */
#include "desk_check_screens.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "programming_lists.h"
#include "providers/app_l10n.h"
#include "services/achievements/achievement_toast.h"
#include "services/achievements/achievement_tracker.h"
#include "exam/instructor_exam.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"
#include "utils/json_util.h"
#include "utils/run_detached.h"

#include <QColor>
#include <QTimer>

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

QString language()
{
    return AppL10n::instance()->language();
}

QString mark(bool ok)
{
    return ok ? u"ok"_s : u"wrong"_s;
}

// Null entries are kept, so positions in the result match those in the source list.
QVariantList controllerList(const QList<TextController *> &controllers)
{
    QVariantList out;
    for (TextController *controller : controllers)
        out << QVariant::fromValue(controller);
    return out;
}

} // namespace

// ---- task list ----

DeskCheckListModel::DeskCheckListModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &DeskCheckListModel::changed);
    reload();
}

// No reload is needed: the completed ids cover every difficulty, and tasks() filters each time it
// is read.
void DeskCheckListModel::setDifficulty(const QString &difficulty)
{
    if (difficulty == m_difficulty)
        return;
    m_difficulty = difficulty;
    Q_EMIT changed();
}

QString DeskCheckListModel::title() const
{
    const QString l = language();
    return chooseText(l, {u"Schreibtischtest"_s, u"Desk check"_s, u"Prueba de escritorio"_s}) + u" · "_s
           + ProgrammingLabels::difficulty(m_difficulty, l);
}

QVariantList DeskCheckListModel::tasks() const
{
    // An unknown difficulty name lists the easy tasks.
    const ProgrammingDifficulty difficulty =
        programmingDifficultyFromName(m_difficulty).value_or(ProgrammingDifficulty::easy);
    const QColor open = ProgrammingLabels::difficultyColor(m_difficulty);
    QVariantList list;
    for (const DeskCheckTask &task : DeskCheckCatalog::filter(difficulty)) {
        const bool done = m_completed.contains(task.id);
        list << QVariantMap{{u"id"_s, task.id},
                            {u"title"_s, task.title},
                            {u"hasTable"_s, task.traceTable.has_value()},
                            {u"done"_s, done},
                            {u"color"_s, done ? QColor(0x2E7D32) : open}};
    }
    return list;
}

// Runs detached and may finish after the model is gone, hence the check after the await. Until
// then the list shows tasks with the completion marks known so far.
void DeskCheckListModel::reload()
{
    runDetached(
        [](QPointer<DeskCheckListModel> self) -> QCoro::Task<void> {
            const QSet<QString> ids = co_await TaskProgressStore::instance().completedProgrammingIds();
            if (!self)
                co_return;
            self->m_completed.clear();
            // Stored ids are mapped through currentId so that they can be compared with the ids of
            // catalog tasks.
            for (const QString &id : ids)
                self->m_completed.insert(DeskCheckCatalog::currentId(id));
            // The model is passed as an argument because a coroutine keeps its parameters in its
            // frame, whereas captures would vanish with the temporary lambda.
            Q_EMIT self->changed();
        }(QPointer<DeskCheckListModel>(this)),
        u"DeskCheckList reload"_s);
}

void DeskCheckListModel::openTask(const QString &id)
{
    AppNavigator::instance()->push(u"DeskCheckTaskScreen"_s, {{u"taskId"_s, id}});
}

// ---- task screen ----

DeskCheckTaskScreenModel::DeskCheckTaskScreenModel(QObject *parent) : QObject(parent)
{
    // The result line is put together in the current language, so a language change has to make
    // QML read it again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &DeskCheckTaskScreenModel::feedbackChanged);
}

// The exam controller may outlive this screen, so the collector registered under this object is
// withdrawn.
DeskCheckTaskScreenModel::~DeskCheckTaskScreenModel()
{
    if (m_controller)
        m_controller->clearCollector(this);
}

void DeskCheckTaskScreenModel::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    // Before completion the id is only stored; componentComplete does the first build.
    if (m_completed) {
        rebuild();
        applyReview();
    }
}

void DeskCheckTaskScreenModel::setEmbedded(bool embedded)
{
    if (embedded == m_embedded)
        return;
    m_embedded = embedded;
    Q_EMIT modeChanged();
}

void DeskCheckTaskScreenModel::setReviewState(const QVariantMap &state)
{
    if (state == m_reviewState)
        return;
    m_reviewState = state;
    Q_EMIT modeChanged();
    // Deferred to the event loop so that other properties set in the same go are in place when the
    // state is rebuilt. Passing this as context drops the call if the model is destroyed first.
    if (m_completed)
        QTimer::singleShot(0, this, [this] {
            rebuild();
            applyReview();
        });
}

void DeskCheckTaskScreenModel::setRevealSolution(bool reveal)
{
    if (reveal == m_reveal)
        return;
    m_reveal = reveal;
    Q_EMIT modeChanged();
    // Deferred like a change of the review state. The rebuild empties the inputs first, so the
    // stored answer is judged afresh before the solution fills them.
    if (m_completed)
        QTimer::singleShot(0, this, [this] {
            rebuild();
            applyReview();
        });
}

void DeskCheckTaskScreenModel::componentComplete()
{
    m_completed = true;
    // Builds once right away so that the first frame has content, even though the exam scope may
    // not be found yet.
    rebuild();
    // The page is placed under an exam's scope after it is built: look the scope up once the
    // first frame is due, then restore a stored answer.
    QTimer::singleShot(0, this, [this] {
        // The context is fixed when the state is created, so a scope found only now needs a second
        // build. Restoring comes after it, as a rebuild would wipe the answers, and the collector
        // is registered last, when the answers are in place.
        rebuild();
        applyReview();
        resumeExamAnswer();
        registerCollector();
    });
}

void DeskCheckTaskScreenModel::resumeExamAnswer()
{
    // A reopened attempt shows the answers saved with it.
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    if (!m_state || locked() || !scope || !scope->controller())
        return;
    if (const std::optional<nlohmann::ordered_json> state = scope->controller()->resumeState()) {
        m_state->applyState(*state);
        syncInputs();
        // Choices have no text field to sync, so QML learns of restored ones through this signal.
        Q_EMIT answerChanged();
    }
}

// A snapshot handed to the state on each rebuild. Later changes of mode reach the state only
// through another rebuild.
TaskScreenContext DeskCheckTaskScreenModel::context() const
{
    TaskScreenContext context;
    context.embedded = m_embedded;
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    context.inExamScope = scope != nullptr;
    context.scopeInReview = scope && scope->reviewMode();
    if (!m_reviewState.isEmpty())
        context.reviewState = json::fromVariantMap(m_reviewState);
    context.revealSolution = m_reveal;
    return context;
}

// Tests the same three conditions as the state's own locked(), but looks them up at the time of
// the call instead of using the snapshot.
bool DeskCheckTaskScreenModel::locked() const
{
    return m_reveal || !m_reviewState.isEmpty() || InstructorExamScope::isReview(this);
}

// Starts from empty answers with a new state and new inputs. An unknown task id leaves no state,
// which the getters below report as empty values.
void DeskCheckTaskScreenModel::rebuild()
{
    // QML may still hold the old controllers until the signals at the end, so they are deleted
    // later and not on the spot.
    for (TextController *input : std::as_const(m_itemInputs))
        input->deleteLater();
    for (TextController *input : std::as_const(m_cellInputs)) {
        if (input)
            input->deleteLater();
    }
    m_itemInputs.clear();
    m_cellInputs.clear();
    const std::optional<DeskCheckTask> task = DeskCheckCatalog::byTaskId(m_taskId);
    if (!task) {
        m_state.reset();
    } else {
        m_state.emplace(*task, context());
        // Choice items get a controller too, even though their answer comes from choose(), so that
        // input i always belongs to item i.
        for (qsizetype i = 0; i < task->items.size(); ++i) {
            auto *input = new TextController(this);
            connect(input, &TextController::changed, this, [this, input, i] {
                // Texts written by syncInputs come from the state already. Passing them on would
                // also clear the marks of a check.
                if (m_syncing || !m_state)
                    return;
                m_state->setText(i, input->text());
                edited();
            });
            m_itemInputs << input;
        }
        if (task->traceTable) {
            const DeskCheckTraceTable &table = *task->traceTable;
            for (qsizetype r = 0; r < table.rows.size(); ++r) {
                for (qsizetype c = 0; c < table.headers.size(); ++c) {
                    if (!table.isLearnerCell(r, c)) {
                        // The placeholder keeps the flat list in row order: with 3 columns, row 1,
                        // column 2 sits at index 5.
                        m_cellInputs << nullptr;
                        continue;
                    }
                    auto *input = new TextController(this);
                    connect(input, &TextController::changed, this, [this, input, r, c] {
                        if (m_syncing || !m_state)
                            return;
                        m_state->setCell(r, c, input->text());
                        edited();
                    });
                    m_cellInputs << input;
                }
            }
        }
    }
    // Emitted without a task as well, so that QML lets go of the previous task's content and
    // inputs.
    Q_EMIT taskChanged();
    Q_EMIT modeChanged();
    Q_EMIT answerChanged();
    Q_EMIT feedbackChanged();
}

void DeskCheckTaskScreenModel::applyReview()
{
    if (!m_state)
        return;
    m_state->applyReviewIfNeeded();
    syncInputs();
    Q_EMIT answerChanged();
    Q_EMIT feedbackChanged();
}

void DeskCheckTaskScreenModel::syncInputs()
{
    // The state's texts into the fields, without treating them as the learner's edits.
    m_syncing = true;
    for (qsizetype i = 0; i < m_itemInputs.size(); ++i)
        m_itemInputs.at(i)->setText(m_state->text(i));
    // Turns the flat index back into a cell: with 3 columns, index 5 gives row 5 / 3 = 1 and
    // column 5 % 3 = 2. Without a table there are no cell inputs, so the loop never divides by
    // zero columns.
    const qsizetype columns = tableHeaders().size();
    for (qsizetype k = 0; k < m_cellInputs.size(); ++k) {
        if (TextController *input = m_cellInputs.at(k))
            input->setText(m_state->cell(k / columns, k % columns));
    }
    m_syncing = false;
}

// The first edit after a check removes its marks, since they no longer fit the answers. Further
// edits find no result and emit nothing. Under a lock the marks stay. Callers must make sure that
// m_state is set.
void DeskCheckTaskScreenModel::edited()
{
    if (locked() || !m_state->result())
        return;
    m_state->clearResult();
    Q_EMIT feedbackChanged();
}

void DeskCheckTaskScreenModel::registerCollector()
{
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    InstructorExamController *controller = scope ? scope->controller() : nullptr;
    if (!controller)
        return;
    // Remembered so that the destructor can withdraw the collector without looking up the scope
    // again.
    m_controller = controller;
    controller->setCollector(
        [self = QPointer<DeskCheckTaskScreenModel>(this)]() -> std::optional<QString> {
            // The controller may call after the screen has gone; it then gets no answer instead of
            // an empty one.
            if (!self)
                return std::nullopt;
            return self->examAnswer();
        },
        this);
}

QString DeskCheckTaskScreenModel::examAnswer() const
{
    return m_state ? m_state->collectExam() : QString();
}

QString DeskCheckTaskScreenModel::title() const
{
    return m_state ? m_state->task().title : QString();
}

QString DeskCheckTaskScreenModel::story() const
{
    return m_state ? m_state->task().story : QString();
}

QString DeskCheckTaskScreenModel::code() const
{
    return m_state ? m_state->task().code.trimmed() : QString();
}

QString DeskCheckTaskScreenModel::call() const
{
    return m_state ? m_state->task().call : QString();
}

bool DeskCheckTaskScreenModel::hasTable() const
{
    return m_state && m_state->task().traceTable.has_value();
}

QVariantList DeskCheckTaskScreenModel::items() const
{
    QVariantList out;
    if (!m_state)
        return out;
    for (const DeskCheckItem &item : m_state->task().items)
        out << QVariantMap{{u"prompt"_s, item.prompt},
                           {u"isChoice"_s, item.kind == DeskCheckAnswerKind::choice},
                           {u"choices"_s, item.choices}};
    return out;
}

QVariantList DeskCheckTaskScreenModel::itemInputs() const
{
    return controllerList(m_itemInputs);
}

// Has one entry per item, so text items contribute an empty string and indices match items().
QStringList DeskCheckTaskScreenModel::selectedChoices() const
{
    QStringList out;
    if (m_state) {
        for (qsizetype i = 0; i < m_state->task().items.size(); ++i)
            out << m_state->choice(i);
    }
    return out;
}

QStringList DeskCheckTaskScreenModel::tableHeaders() const
{
    return hasTable() ? m_state->task().traceTable->headers : QStringList();
}

QVariantList DeskCheckTaskScreenModel::columnWidths() const
{
    QVariantList out;
    // Widths grow with the header length within limits: 3 characters give 65.5 and are raised to
    // 72, 6 give 91, and 13 give 150.5 and are cut to 148.
    for (const QString &header : tableHeaders())
        out << std::clamp(header.size() * 8.5 + 40, 72.0, 148.0);
    return out;
}

int DeskCheckTaskScreenModel::tableRowCount() const
{
    return hasTable() ? int(m_state->task().traceTable->rows.size()) : 0;
}

// Lists the cells row by row in the same order as cellInputs() and cellMarks(). Learner cells are
// left blank here so that the expected value does not reach the screen through this list.
QStringList DeskCheckTaskScreenModel::givenCells() const
{
    QStringList out;
    if (!hasTable())
        return out;
    const DeskCheckTraceTable &table = *m_state->task().traceTable;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        for (qsizetype c = 0; c < table.headers.size(); ++c)
            out << (table.isLearnerCell(r, c) ? QString() : table.rows.at(r).value(c));
    }
    return out;
}

QVariantList DeskCheckTaskScreenModel::cellInputs() const
{
    return controllerList(m_cellInputs);
}

// An empty mark means not judged, which differs from "wrong". Before a check and after an edit
// every mark is empty.
QStringList DeskCheckTaskScreenModel::itemMarks() const
{
    QStringList out;
    if (!m_state)
        return out;
    const std::optional<DeskCheckCheckResult> &result = m_state->result();
    for (qsizetype i = 0; i < m_state->task().items.size(); ++i)
        out << (result && i < result->itemOk.size() ? mark(result->itemOk.at(i)) : QString());
    return out;
}

QStringList DeskCheckTaskScreenModel::cellMarks() const
{
    QStringList out;
    if (!hasTable())
        return out;
    const std::optional<DeskCheckCheckResult> &result = m_state->result();
    const DeskCheckTraceTable &table = *m_state->task().traceTable;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        for (qsizetype c = 0; c < table.headers.size(); ++c) {
            // Given cells are never marked, and a result grid smaller than the table leaves the
            // cells beyond it unmarked.
            const bool known = result && table.isLearnerCell(r, c) && r < result->cellOk.size()
                               && c < result->cellOk.at(r).size();
            out << (known ? mark(result->cellOk.at(r).at(c)) : QString());
        }
    }
    return out;
}

// Empty outside practice, before a check and when all is correct, where check() leads to the
// success signal instead. With 3 of 5 right, English shows "3 of 5 correct." and the hint.
QString DeskCheckTaskScreenModel::resultLine() const
{
    if (!m_state || !practice() || !m_state->result() || m_state->result()->allCorrect)
        return {};
    const DeskCheckCheckResult &r = *m_state->result();
    return chooseText(language(), {u"%1 von %2 richtig. Prüfe die markierten Zeilen."_s,
                                   u"%1 of %2 correct. Check the marked lines."_s,
                                   u"%1 de %2 correctas. Revisa las líneas marcadas."_s})
        .arg(r.correct)
        .arg(r.total);
}

void DeskCheckTaskScreenModel::choose(int item, const QString &choice)
{
    if (!m_state || locked())
        return;
    m_state->choose(item, choice);
    Q_EMIT answerChanged();
    // Called after the state holds the new choice; it removes the marks of an earlier check.
    edited();
}

void DeskCheckTaskScreenModel::check()
{
    if (!m_state || !practice())
        return;
    const DeskCheckCheckResult result = m_state->check();
    Q_EMIT feedbackChanged();
    // The task is passed by value because a rebuild may replace m_state while the coroutine is
    // suspended.
    if (result.allCorrect)
        runDetached(recordSuccess(QPointer<DeskCheckTaskScreenModel>(this), m_state->task()), u"DeskCheck success"_s);
}

QCoro::Task<void> DeskCheckTaskScreenModel::recordSuccess(QPointer<DeskCheckTaskScreenModel> self, DeskCheckTask task)
{
    // Only the first success earns anything; a repeat just shows the overlay again.
    try {
        // Completion must be read before it is marked below, or a first success would look like a
        // repeat and earn nothing.
        const QSet<QString> done = co_await TaskProgressStore::instance().completedProgrammingIds();
        const bool before = std::any_of(done.cbegin(), done.cend(),
                                        [&](const QString &id) { return DeskCheckCatalog::currentId(id) == task.id; });
        if (!before) {
            co_await PlayerXpStore::instance().award(XpActivity::programming, ProgrammingLabels::xpGrade(task.difficulty));
            co_await TaskProgressStore::instance().markProgrammingCompleted(task.id);
            const QList<AchievementDef> unlocked = co_await AchievementTracker::onDeskCheckCorrect();
            if (!unlocked.isEmpty())
                AchievementToast::showMany(unlocked);
        }
    } catch (const std::exception &e) {
        qWarning("desk check success could not be recorded: %s", e.what());
    }
    // Stands outside the try block, so the overlay appears even if recording failed. Only this
    // signal needs the screen; the recording goes on if it has been closed meanwhile.
    if (self)
        Q_EMIT self->showSuccess();
}

void DeskCheckTaskScreenModel::backToTaskList()
{
    AppNavigator::instance()->pop();
}
