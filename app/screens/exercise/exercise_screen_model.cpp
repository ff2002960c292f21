/*
 * Carries one exercise screen from loading through its tasks to practice results, an exam answer
 * or a review. After construction a queued start waits for the subclass's preparation, draws the
 * first task, records its starting inputs and only then sets the ready flag, without which check,
 * reveal, next and review do nothing. Subclass hooks generate, check, restore and solve, while the
 * code here decides when each is called. Checking and reporting are coroutines that can resume
 * after the screen has closed, so state read after a wait goes through a guarded pointer or a
 * copy.
 */
#include "screens/exercise/exercise_screen_model.h"

#include "exam/instructor_exam.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/exercise_score_store.h"
#include "utils/json_util.h"
#include "utils/typed_number.h"
#include "widgets/exercise_dialogs.h"

#include <QQuickItem>
#include <nlohmann/json.hpp>

ExerciseScreenModel::ExerciseScreenModel(ExerciseIdentity identity, QObject *parent)
    : QObject(parent), m_identity(std::move(identity))
{
}

ExerciseScreenModel::~ExerciseScreenModel() = default;

QCoro::Task<void> ExerciseScreenModel::prepare()
{
    // This keyword makes the empty body a coroutine that is finished at once, so start goes
    // straight on when a subclass prepares nothing.
    co_return;
}

void ExerciseScreenModel::componentComplete()
{
    resolveMode();
    // The page that holds the model is placed (under an exam's scope, say) after it is built:
    // the scope is looked up again when the screen starts, one turn of the event loop later.
    QMetaObject::invokeMethod(
        this, [self = QPointer<ExerciseScreenModel>(this)] { start(self); }, Qt::QueuedConnection);
}

void ExerciseScreenModel::resolveMode()
{
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    m_inScope = scope != nullptr;
    m_scopeReview = scope && scope->reviewMode();
    m_seed = scope ? scope->seed() : 0;
    // Review wins over Exam, and one reason is enough: inside an exam scope, revealSolution alone
    // already gives Review.
    const Mode mode = m_scopeReview || !m_reviewState.isEmpty() || m_revealSolution ? Review
                      : m_inScope                                                   ? Exam
                                                                                    : Practice;
    if (mode != m_mode) {
        m_mode = mode;
        Q_EMIT changed();
    }
}

// Static, with a guarded pointer in place of this, because the screen may be destroyed during the
// wait on prepare.
QCoro::Task<void> ExerciseScreenModel::start(QPointer<ExerciseScreenModel> self)
{
    if (!self || self->m_started)
        co_return;
    // Set before the first wait, so a second call cannot draw another first task.
    self->m_started = true;
    self->resolveMode();
    try {
        co_await self->prepare();
    } catch (const std::exception &e) {
        // The ready flag and the random source stay unset on this path, so every action guarded by
        // them remains without effect.
        qWarning("exercise without a task: %s", e.what());
        co_return;
    }
    if (!self)
        co_return;
    // The first task comes from the first draws of the source, so an exam's seed always gives
    // the same task again.
    if (self->m_explicitSeed)
        self->m_random.emplace(*self->m_explicitSeed);
    else
        self->m_random.emplace(self->m_inScope ? SeededRandom(self->m_seed) : SeededRandom::fromClock());
    // The source is kept in the model, and newTask goes on drawing from it, so later tasks
    // continue the same sequence.
    self->generateTask(*self->m_random);
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(self.data());
    InstructorExamController *controller = scope ? scope->controller() : nullptr;
    // An exam task shows the start stored with it: the one its score counts from.
    if (controller && self->m_mode == Exam && self->hasTask()) {
        if (const std::optional<nlohmann::ordered_json> start = controller->startState())
            self->restoreAnswer(json::toVariantMap(*start));
    }
    // Must run after the stored start is restored and before the saved answer is. With 2 of 5
    // parts right at the start and 4 in the resumed answer, the baseline has to be 2; noted later
    // it would be 4, and the learner's own parts would count as handed out.
    self->noteStart();
    self->m_ready = true;
    if (controller) {
        // A reopened attempt continues from its saved answer.
        if (self->m_mode == Exam && self->hasTask()) {
            if (const std::optional<nlohmann::ordered_json> state = controller->resumeState())
                self->restoreAnswer(json::toVariantMap(*state));
        }
        // The collector holds only a guarded pointer, so it can outlive the screen and then
        // reports that there is no answer.
        controller->setCollector([screen = self]() -> std::optional<QString> {
            if (!screen)
                return std::nullopt;
            return screen->examAnswer();
        });
    }
    // Review properties set before the screen was ready had no effect in their setters, so they
    // are applied here.
    self->applyReview();
    Q_EMIT self->changed();
}

void ExerciseScreenModel::setSeed(const QVariant &seed)
{
    // Read once when the screen starts; later changes do not redraw the task.
    bool ok = false;
    const int value = seed.toInt(&ok);
    // A seed of 0 is a real seed. An invalid, null or non-numeric value such as "abc" means none,
    // and start falls back to the scope or the clock.
    const std::optional<int> next = seed.isValid() && !seed.isNull() && ok ? std::optional<int>(value) : std::nullopt;
    if (next == m_explicitSeed)
        return;
    m_explicitSeed = next;
    Q_EMIT reviewChanged();
}

void ExerciseScreenModel::setReviewState(const QVariantMap &state)
{
    if (state == m_reviewState)
        return;
    m_reviewState = state;
    Q_EMIT reviewChanged();
    resolveMode();
    applyReview();
}

void ExerciseScreenModel::setRevealSolution(bool reveal)
{
    if (reveal == m_revealSolution)
        return;
    m_revealSolution = reveal;
    Q_EMIT reviewChanged();
    resolveMode();
    applyReview();
}

void ExerciseScreenModel::applyReview()
{
    if (!m_ready || !hasTask() || (m_reviewState.isEmpty() && !m_revealSolution))
        return;
    std::optional<ExerciseVerdict> given;
    // The stored answer is checked before applySolution overwrites the inputs; afterwards its
    // verdict could no longer be computed.
    if (!m_reviewState.isEmpty()) {
        restoreAnswer(m_reviewState);
        given = checkAnswer();
    }
    if (m_revealSolution) {
        applySolution();
        m_solutionShown = true;
    }
    // The banner judges the stored answer; with the solution alone it judges the solution.
    m_result = m_revealSolution ? revealedReviewVerdict(given) : given;
    m_answered = true;
    Q_EMIT changed();
}

// This default and the one of answerState convert each other's result, so a subclass that
// overrides neither would recurse without end.
QVariantMap ExerciseScreenModel::collectAnswer() const
{
    return json::toVariantMap(answerState());
}

nlohmann::ordered_json ExerciseScreenModel::answerState() const
{
    return json::fromVariantMap(collectAnswer());
}

std::optional<int> ExerciseScreenModel::taskSeed() const
{
    if (m_explicitSeed)
        return m_explicitSeed;
    return m_inScope ? std::optional<int>(m_seed) : std::nullopt;
}

void ExerciseScreenModel::noteStart()
{
    m_startAnswer = answerState().dump();
    // Cleared before the early return, so the count of the previous task cannot carry over to a
    // round without one.
    m_startParts.reset();
    if (!hasTask())
        return;
    const ExerciseVerdict start = checkAnswer();
    if (start.correctParts && start.totalParts)
        m_startParts = std::pair(*start.correctParts, *start.totalParts);
}

QString ExerciseScreenModel::examAnswer() const
{
    if (!m_ready || !hasTask())
        return instructorExamState(m_identity.examKind, QString(), nlohmann::ordered_json::object(), false);
    const ExerciseVerdict verdict = checkAnswer();
    std::optional<int> correct = verdict.correctParts;
    std::optional<int> total = verdict.totalParts;
    // What the task handed out right earns nothing, as the exam's scoring counts it.
    if (correct && total && m_startParts && m_startParts->second == *total) {
        // Reached only when the start was counted over the same total; otherwise the checker's
        // counts go out unchanged. The ok flag is passed on as the checker gave it in both cases.
        const auto [c, t] = instructorPartsFromStart(*correct, *total, m_startParts->first);
        correct = int(c);
        total = int(t);
    }
    return instructorExamState(m_identity.examKind, verdict.given, answerState(), verdict.ok, correct, total);
}

void ExerciseScreenModel::check()
{
    if (m_mode != Practice || !m_ready || !hasTask() || m_checking || (!m_answered && !canCheck()))
        return;
    // An answered task skips this test because the press then only draws a new task.
    if (!m_answered && refusesUnreadableNumber())
        return;
    runCheck(this);
}

bool ExerciseScreenModel::refusesUnreadableNumber()
{
    for (const TypedNumberText &typed : typedNumbers()) {
        const QString problem = TypedNumber::problem(typed.text, typed.unit, typed.largest).in(AppL10n::instance()->language());
        if (problem.isEmpty())
            continue;
        // Both arguments go in with one arg call, so a typed text that itself contains "%2" is
        // shown as typed and not replaced by the problem.
        m_checkRefusal = LocalizedText{QStringLiteral("Nicht geprüft – „%1“: %2"), QStringLiteral("Not checked – “%1”: %2"),
                                       QStringLiteral("Sin comprobar – «%1»: %2")}
                             .in(AppL10n::instance()->language())
                             .arg(typed.text.trimmed(), problem);
        Q_EMIT changed();
        return true;
    }
    return false;
}

QString ExerciseScreenModel::numberProblem(const QString &text, const QString &unit) const
{
    return TypedNumber::problem(text, unit).in(AppL10n::instance()->language());
}

QCoro::Task<void> ExerciseScreenModel::runCheck(QPointer<ExerciseScreenModel> self)
{
    if (self->m_answered) {
        self->newTask();
        co_return;
    }
    const ExerciseVerdict verdict = self->checkAnswer();
    self->m_result = verdict;
    if (verdict.ok) {
        // Counted before the first wait, so a second press meanwhile already moves on.
        ++self->m_streak;
        ++self->m_solved;
        self->m_answered = true;
        Q_EMIT self->changed();
        co_await self->report(true, self->m_streak);
        co_return;
    }
    self->m_streak = 0;
    if (self->wrongAnswerFinishesTask()) {
        // Done with its corrections on display, and "Weiter…" moves on: a dialog that offers
        // another try or the solution would promise what the task no longer does.
        self->m_answered = true;
        Q_EMIT self->changed();
        co_await self->report(false, 0);
        co_return;
    }
    // While this is set, check, next, revealNow and restartTask return early, so the task cannot
    // change under the open dialog.
    self->m_checking = true;
    Q_EMIT self->changed();
    co_await self->report(false, 0);
    if (!self)
        co_return;
    const bool reveal = co_await ExerciseDialogs::showExerciseWrongDialog(self->page());
    if (!self)
        co_return;
    self->m_checking = false;
    // A page that is gone or hidden counts as declining the solution. The task stays unanswered,
    // so its inputs remain enabled and it can be checked again.
    if (!reveal || !self->page() || !self->page()->isVisible()) {
        // Back to an answered-wrong task: the new-task action is available again.
        Q_EMIT self->changed();
        co_return;
    }
    // The wrong result stays on display beside the solution.
    const QString solution = self->applySolution();
    if (!self->keepsWrongResultOnReveal())
        self->m_result = self->checkAnswer();
    self->m_answered = true;
    self->m_solutionShown = true;
    self->m_streak = 0;
    Q_EMIT self->changed();
    if (!solution.isEmpty())
        co_await ExerciseDialogs::showExerciseSolutionDialog(self->page(), solution);
}

QCoro::Task<void> ExerciseScreenModel::report(bool correct, int streak) const
{
    if (!m_identity.scoreKind)
        co_return;
    // Copies: the screen may close while the stores write.
    const ExerciseScoreKind kind = *m_identity.scoreKind;
    const std::optional<XpGrade> grade = m_grade;
    try {
        // No member is read after this wait; the kind, the grade and the parameters live in the
        // coroutine itself.
        co_await ExerciseScoreStore::instance().recordAnswer(kind, correct, streak, grade);
    } catch (const std::exception &e) {
        // A failed write leaves the screen usable; the next answer tries again.
        qWarning("exercise result not stored: %s", e.what());
    }
}

void ExerciseScreenModel::revealNow()
{
    if (m_mode != Practice || !m_ready || !hasTask() || m_answered || m_checking)
        return;
    m_solutionShown = true;
    applySolution();
    // Checked after the solution is filled in, so the verdict is the solution's. The text
    // applySolution returns is dropped, and no dialog opens.
    m_result = checkAnswer();
    m_answered = true;
    m_streak = 0;
    Q_EMIT changed();
}

void ExerciseScreenModel::next()
{
    // canRefresh also implies that start has finished, so the random source newTask needs exists.
    // hasTask is not asked, which lets an empty round be drawn again.
    if (m_mode != Practice || !canRefresh())
        return;
    newTask();
}

bool ExerciseScreenModel::holdsTypedAnswer() const
{
    if (m_mode != Practice || !m_ready || !hasTask() || m_answered)
        return false;
    // Compares states, not keystrokes: a text typed and then removed again counts as no answer.
    return answerState().dump() != m_startAnswer;
}

void ExerciseScreenModel::newTask()
{
    // Callers must make sure the random source is set. The task is generated before noteStart,
    // which records the new inputs as the baseline.
    generateTask(*m_random);
    noteStart();
    m_result.reset();
    m_checkRefusal.clear();
    m_answered = false;
    m_solutionShown = false;
    Q_EMIT changed();
    // Sent after changed, so listeners already find the new task's state.
    Q_EMIT taskStarted();
}

void ExerciseScreenModel::restartTask(bool resetCounters)
{
    // Before the first draw there is nothing to replace; start will generate the task itself.
    if (!m_random || m_checking)
        return;
    if (resetCounters) {
        m_streak = 0;
        m_solved = 0;
    }
    newTask();
}

void ExerciseScreenModel::inputsEdited()
{
    const bool refused = !m_checkRefusal.isEmpty();
    m_checkRefusal.clear();
    // In review the result stays, even if a subclass's restore or solution code reports its
    // changes here.
    if (m_result && !locked()) {
        m_result.reset();
        Q_EMIT changed();
    } else if (refused) {
        Q_EMIT changed();
    }
}

QQuickItem *ExerciseScreenModel::page() const
{
    for (QObject *o = parent(); o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item;
    }
    return nullptr;
}

QCoro::Task<void> ExerciseScreenModel::countOwnCheck(bool correct)
{
    if (m_mode != Practice)
        co_return;
    if (correct) {
        ++m_streak;
        ++m_solved;
    } else {
        m_streak = 0;
    }
    Q_EMIT changed();
    // The streak is passed by value, so a further answer during the write does not alter what is
    // stored for this one.
    co_await report(correct, m_streak);
}

void ExerciseScreenModel::showVerdict()
{
    // The number test stands last because it has an effect: it sets the refusal text and signals
    // it, which should happen only for an open practice task.
    if (m_mode != Practice || !m_ready || !hasTask() || refusesUnreadableNumber())
        return;
    m_result = checkAnswer();
    Q_EMIT changed();
}

QString ExerciseScreenModel::correctVerdict() const
{
    const LocalizedText text =
        m_mode == Practice ? LocalizedText{QStringLiteral("Richtig – tippe auf Weiter."), QStringLiteral("Correct – tap Continue."),
                                           QStringLiteral("Correcto: pulsa Continuar.")}
                           : LocalizedText{QStringLiteral("Richtig."), QStringLiteral("Correct."), QStringLiteral("Correcto.")};
    return text.in(AppL10n::instance()->language());
}

QString ExerciseScreenModel::continuePointer() const
{
    // The empty text lets a caller append the result to a prompt in every mode.
    if (m_mode != Practice)
        return {};
    return LocalizedText{QStringLiteral(" Bei richtig tippe auf Weiter."), QStringLiteral(" When correct, tap Continue."),
                         QStringLiteral(" Si es correcto, pulsa Continuar.")}
        .in(AppL10n::instance()->language());
}
