/*
 * Runs one programming task from loading to grading, and keeps the block order of its pseudocode
 * variant. Property changes and component completion lead to rebuild, which makes a fresh task
 * state; start then adds the translations, any resumed exam answer and the collector that hands
 * the answer to the exam. In practice, runChecks grades the editor source or the block order,
 * awards experience for a first pass and reports the outcome by signal. Embedded, exam and review
 * modes block that path. PseudocodeReorderModel is independent of the task state and works from
 * the solution, texts and reveal flag it is given.
 */
#include "programming_screens.h"

#include "app_navigator.h"
#include "data/programming_catalog.h"
#include "models/code_editor_rules.h"
#include "exam/instructor_exam.h"
#include "programming_lists.h"
#include "providers/app_l10n.h"
#include "services/player_xp_store.h"
#include "services/programming_i18n.h"
#include "services/task_progress_store.h"
#include "utils/json_util.h"
#include "utils/run_detached.h"
#include "utils/seeded_random.h"

#include <QColor>
#include <QQuickItem>
#include <QTimer>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// chooseLanguage uses a position in this array while languageIndex returns the enum value as a
// number, so the order here has to follow the enum values for the selection to match.
constexpr CodeLanguage kLanguages[] = {CodeLanguage::csharp, CodeLanguage::php, CodeLanguage::java,
                                       CodeLanguage::pseudocode};

QString language()
{
    return AppL10n::instance()->language();
}

const LocalizedText orderRight{u"Richtige Reihenfolge – gut gemacht!"_s, u"Correct order – well done!"_s,
                               u"Orden correcto – ¡bien hecho!"_s};
const LocalizedText orderWrong{u"Noch nicht richtig. Prüfe die Reihenfolge der Blöcke."_s,
                               u"Not quite right yet. Check the block order."_s,
                               u"Todavía no es correcto. Revisa el orden de los bloques."_s};
const LocalizedText testsPassed{u"Alle Unit-Tests bestanden!"_s, u"All unit tests passed!"_s,
                                u"¡Todas las pruebas unitarias pasaron!"_s};
const LocalizedText testsFailed{u"Noch nicht alle Tests bestanden. Passe deinen Code an."_s,
                                u"Not all tests passed yet. Adjust your code."_s,
                                u"Aún no se han superado todas las pruebas. Ajusta tu código."_s};

// A test value as the result tiles show it; "—" for none.
QString valueText(const QVariant &value)
{
    // Catches both an unset variant and one that holds a null value, before the type is looked at.
    if (!value.isValid() || value.isNull())
        return u"—"_s;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QMetaType::Double:
        // Twelve significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3, and 3.0 shows as
        // 3.
        return QString::number(value.toDouble(), 'g', 12);
    case QMetaType::QVariantList: {
        QStringList parts;
        // Recursion formats nested lists too, so a list of the lists 1, 2 and 3 becomes "[[1, 2],
        // [3]]".
        for (const QVariant &element : value.toList())
            parts << valueText(element);
        return u"["_s + parts.join(u", "_s) + u"]"_s;
    }
    case QMetaType::QStringList:
        return u"["_s + value.toStringList().join(u", "_s) + u"]"_s;
    default:
        return value.toString();
    }
}

} // namespace

ProgrammingTaskScreenModel::ProgrammingTaskScreenModel(QObject *parent) : QObject(parent) {}

ProgrammingTaskScreenModel::~ProgrammingTaskScreenModel()
{
    // The controller can outlive this page, so the collector registered under this owner is
    // withdrawn.
    if (m_controller)
        m_controller->clearCollector(this);
}

void ProgrammingTaskScreenModel::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    // While the component is still being created, properties arrive one after another. They are
    // only stored then, and componentComplete builds the state once from all of them; the other
    // setters follow the same rule.
    if (m_completed)
        rebuild();
    Q_EMIT taskChanged();
}

void ProgrammingTaskScreenModel::setEmbedded(bool embedded)
{
    if (embedded == m_embedded)
        return;
    m_embedded = embedded;
    if (m_completed)
        rebuild();
    Q_EMIT modeChanged();
}

void ProgrammingTaskScreenModel::setCsharpOnly(bool only)
{
    if (only == m_csharpOnly)
        return;
    m_csharpOnly = only;
    if (m_completed)
        rebuild();
    Q_EMIT modeChanged();
}

void ProgrammingTaskScreenModel::setReviewState(const QVariantMap &state)
{
    if (state == m_reviewState)
        return;
    m_reviewState = state;
    if (m_completed)
        rebuild();
    Q_EMIT modeChanged();
}

void ProgrammingTaskScreenModel::setRevealSolution(bool reveal)
{
    if (reveal == m_reveal)
        return;
    m_reveal = reveal;
    if (m_completed)
        rebuild();
    Q_EMIT modeChanged();
}

void ProgrammingTaskScreenModel::componentComplete()
{
    m_completed = true;
    // Gives the page a state at once; start replaces it when the surrounding scope can be found.
    rebuild();
    // The page is placed under an exam's scope after it is built: look the scope up once the
    // first frame is due, then load the texts.
    QTimer::singleShot(0, this, [this] { start(); });
}

TaskScreenContext ProgrammingTaskScreenModel::context() const
{
    TaskScreenContext context;
    context.embedded = m_embedded;
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    context.inExamScope = scope != nullptr;
    context.scopeInReview = scope && scope->reviewMode();
    // Left unset when there is no saved answer, so an empty map does not count as a review.
    if (!m_reviewState.isEmpty())
        context.reviewState = json::fromVariantMap(m_reviewState);
    context.revealSolution = m_reveal;
    return context;
}

void ProgrammingTaskScreenModel::rebuild()
{
    const ProgrammingTask *task = ProgrammingCatalog::byId(m_taskId);
    // Read before the state is replaced. Only a page that was already ready is localized here;
    // otherwise start does it after loading the translations.
    const bool wasReady = ready();
    if (!task) {
        m_state.reset();
    } else {
        // A new state drops typed code, results and verdicts, so each change of mode or task
        // starts from the beginning.
        m_state.emplace(*task, context(), m_csharpOnly);
        if (wasReady)
            m_state->localize(language());
    }
    // A status left from the previous state would otherwise hide the text of the new one.
    m_status.reset();
    ++m_sourceRevision;
    Q_EMIT taskChanged();
    Q_EMIT modeChanged();
    Q_EMIT answerChanged();
    Q_EMIT feedbackChanged();
}

void ProgrammingTaskScreenModel::start()
{
    // Rebuilt, since the scope may have appeared meanwhile.
    rebuild();
    // An unknown task id leaves no state, and then no collector is registered either.
    if (!m_state)
        return;
    ProgrammingI18n::ensureLoaded();
    // Comes before the saved answer is applied, so that the answer goes onto the localized task.
    m_state->localize(language());
    // A reopened attempt shows the code saved with it (the block order of pseudocode stays the
    // panel's own).
    if (const InstructorExamScope *scope = InstructorExamScope::maybeOf(this); scope && scope->controller() && !locked()) {
        // A locked page skips this step, since its content comes from the review state or the
        // solution.
        if (const std::optional<nlohmann::ordered_json> state = scope->controller()->resumeState())
            m_state->applyState(*state);
    }
    ++m_sourceRevision;
    registerCollector();
    Q_EMIT taskChanged();
    Q_EMIT answerChanged();
    Q_EMIT feedbackChanged();
}

void ProgrammingTaskScreenModel::registerCollector()
{
    if (!m_embedded && !InstructorExamScope::maybeOf(this))
        return;
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(this);
    InstructorExamController *controller = scope ? scope->controller() : nullptr;
    if (!controller)
        return;
    // Kept so that the destructor can withdraw the collector without looking up the scope again,
    // which may no longer be possible by then.
    m_controller = controller;
    // The callback holds a guarded pointer, and this is passed as the owner that clearCollector
    // names later. A destroyed page gives no value, while a page without a task gives an empty
    // string.
    controller->setCollector(
        [self = QPointer<ProgrammingTaskScreenModel>(this)]() -> std::optional<QString> {
            if (!self)
                return std::nullopt;
            return self->examAnswer();
        },
        this);
}

QString ProgrammingTaskScreenModel::examAnswer()
{
    if (!m_state)
        return {};
    // Exactly one of the two arguments carries a value: the source when the editor is shown, the
    // block order for pseudocode.
    const bool editor = showsEditor();
    return m_state->collectExam(editor ? std::optional<QString>(m_state->source()) : std::nullopt,
                                editor ? std::nullopt : std::optional<QStringList>(m_blockOrder));
}

bool ProgrammingTaskScreenModel::inExam() const
{
    return m_embedded || InstructorExamScope::isExam(this);
}

bool ProgrammingTaskScreenModel::locked() const
{
    // Any one of the three is enough: a requested solution, a saved answer to look at, or a scope
    // in review.
    return m_reveal || !m_reviewState.isEmpty() || InstructorExamScope::isReview(this);
}

QString ProgrammingTaskScreenModel::title() const
{
    return m_state ? m_state->task().title : QString();
}

QString ProgrammingTaskScreenModel::description() const
{
    return m_state ? m_state->task().description : QString();
}

QString ProgrammingTaskScreenModel::methodsIntro() const
{
    return m_state ? m_state->task().methodsIntro.value_or(QString()).trimmed() : QString();
}

QVariantList ProgrammingTaskScreenModel::methods() const
{
    QVariantList list;
    if (m_state) {
        for (const ProgrammingApiMethod &method : m_state->task().methods)
            list << QVariantMap{{u"signature"_s, method.signature}, {u"description"_s, method.description}};
    }
    return list;
}

QString ProgrammingTaskScreenModel::exampleOutput() const
{
    return m_state ? m_state->task().exampleOutput : QString();
}

QString ProgrammingTaskScreenModel::trackLabel() const
{
    return m_state ? ProgrammingLabels::track(programmingTrackName(m_state->task().track)) : QString();
}

QString ProgrammingTaskScreenModel::difficultyLabel() const
{
    return m_state ? ProgrammingLabels::difficulty(programmingDifficultyName(m_state->task().difficulty), language())
                   : QString();
}

QColor ProgrammingTaskScreenModel::difficultyColor() const
{
    // Without a task the colour is that of an easy one, so the binding always gets a valid colour.
    return ProgrammingLabels::difficultyColor(
        programmingDifficultyName(m_state ? m_state->task().difficulty : ProgrammingDifficulty::easy));
}

QStringList ProgrammingTaskScreenModel::blockSolution() const
{
    return m_state ? m_state->task().pseudocodeSolution : QStringList();
}

QVariantMap ProgrammingTaskScreenModel::blockTexts() const
{
    QVariantMap texts;
    if (m_state) {
        const auto &blocks = m_state->task().pseudocodeBlocks;
        // Keyed by block id, the form in which PseudocodeReorderModel::blocks looks the texts up.
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            texts.insert(it.key(), it.value());
    }
    return texts;
}

int ProgrammingTaskScreenModel::languageIndex() const
{
    return m_state ? int(m_state->language()) : 0;
}

QString ProgrammingTaskScreenModel::languageName() const
{
    // The restriction to C# wins over the language held in the state, here as well as in
    // showsEditor and editorSource.
    return codeLanguageName(m_csharpOnly || !m_state ? CodeLanguage::csharp : m_state->language());
}

bool ProgrammingTaskScreenModel::showsEditor() const
{
    return m_csharpOnly || !m_state || m_state->language() != CodeLanguage::pseudocode;
}

QString ProgrammingTaskScreenModel::editorSource() const
{
    if (!m_state)
        return {};
    // An empty source counts as nothing written yet, so the starter code of the current language
    // is shown in its place.
    if (!m_state->source().isEmpty())
        return m_state->source();
    return m_state->starterFor(m_csharpOnly ? CodeLanguage::csharp : m_state->language());
}

QString ProgrammingTaskScreenModel::reviewEditorKey() const
{
    // Combines language and a hash of the code, so the key changes when either of them does.
    return u"rev_"_s + languageName() + u"_"_s + QString::number(qHash(editorSource()), 16);
}

QString ProgrammingTaskScreenModel::statusText() const
{
    // The outcome stored by check takes precedence over the text the state offers.
    if (m_status)
        return *m_status;
    return m_state ? m_state->statusText().value_or(QString()) : QString();
}

bool ProgrammingTaskScreenModel::statusGood() const
{
    if (!m_state)
        return false;
    // Test results decide when there are any; otherwise the verdict on the block order does, and
    // no verdict counts as not good.
    if (m_state->results())
        return ProgrammingChecker::allPassed(*m_state->results());
    return m_state->orderCorrect().value_or(false);
}

bool ProgrammingTaskScreenModel::hasResults() const
{
    return m_state && m_state->results().has_value();
}

QVariantList ProgrammingTaskScreenModel::results() const
{
    QVariantList list;
    if (!hasResults())
        return list;
    for (const UnitTestResult &result : *m_state->results()) {
        list << QVariantMap{{u"label"_s, result.test.label},
                            {u"expected"_s, valueText(result.test.expected)},
                            {u"actual"_s, valueText(result.actual)},
                            {u"passed"_s, result.passed},
                            {u"note"_s, result.message.value_or(QString())}};
    }
    return list;
}

bool ProgrammingTaskScreenModel::holdsTypedCode() const
{
    // Only practice code in an editor can count as unsaved work. Exams, locked pages and block
    // ordering answer false, as does an empty source.
    if (!m_state || !ready() || inExam() || locked() || !showsEditor() || m_state->source().isEmpty())
        return false;
    // Code that just passed the tests is done work.
    if (m_passedSource && CodeEditorRules::sameCode(m_state->source(), *m_passedSource))
        return false;
    const QString starter = m_state->starterFor(m_csharpOnly ? CodeLanguage::csharp : m_state->language());
    // Starter code that was not really changed is no work to lose, so the comparison uses the
    // editor's own rule for equal code.
    return !CodeEditorRules::sameCode(m_state->source(), starter);
}

void ProgrammingTaskScreenModel::setSource(const QString &source)
{
    // No signal is sent, so the editor is not handed its own text back while the learner types.
    if (m_state)
        m_state->setSource(source);
}

void ProgrammingTaskScreenModel::clearFeedback()
{
    // The new revision goes with code replaced from outside the editor, as after a language change
    // or a reset, and makes the editor take the source again.
    m_status.reset();
    ++m_sourceRevision;
    Q_EMIT answerChanged();
    Q_EMIT feedbackChanged();
}

void ProgrammingTaskScreenModel::chooseLanguage(int index)
{
    // Valid indexes are 0 to 3; -1, as a selection control reports for no choice, is ignored.
    if (!m_state || m_csharpOnly || locked() || index < 0 || index >= int(std::size(kLanguages)))
        return;
    m_state->changeLanguage(kLanguages[index]);
    clearFeedback();
}

void ProgrammingTaskScreenModel::resetStarter()
{
    if (!m_state || locked())
        return;
    m_state->resetCode();
    clearFeedback();
}

void ProgrammingTaskScreenModel::shuffled()
{
    if (!m_state || locked())
        return;
    // A verdict belongs to the order it was given for, so a new shuffle removes it. The source is
    // untouched, which is why the revision stays the same.
    m_state->clearOrderVerdict();
    m_status.reset();
    Q_EMIT feedbackChanged();
}

void ProgrammingTaskScreenModel::runChecks(const QStringList &orderedIds)
{
    // m_checking rejects a second run while the first still waits for the stores; otherwise two
    // runs could both find the task not completed and both award it.
    if (!m_state || !ready() || inExam() || locked() || m_checking)
        return;
    runDetached(check(QPointer<ProgrammingTaskScreenModel>(this), orderedIds), u"ProgrammingTask check"_s);
}

QCoro::Task<void> ProgrammingTaskScreenModel::check(QPointer<ProgrammingTaskScreenModel> self, QStringList order)
{
    // This reference is used only before the first wait. Later code goes through self again,
    // because the page may be gone by then.
    ProgrammingTaskState &state = *self->m_state;
    const bool pseudocode = state.language() == CodeLanguage::pseudocode && !self->m_csharpOnly;
    const std::optional<bool> verdict = state.runChecks(order);
    // No verdict means nothing could be graded; m_checking has not been set yet, so nothing has to
    // be undone.
    if (!verdict)
        co_return;
    const bool passed = *verdict;
    // A copy, since its id and difficulty are needed after a wait, when the state it came from may
    // have been replaced.
    const ProgrammingTask task = state.task();
    self->m_checking = true;
    Q_EMIT self->feedbackChanged();
    if (passed) {
        // The first pass earns experience, and the learner sees the outcome only after it.
        try {
            // The completed ids are read before this pass is recorded below. In the reverse order
            // the task would already be in the set and the first pass would earn nothing.
            const QSet<QString> done = co_await TaskProgressStore::instance().completedProgrammingIds();
            if (!done.contains(task.id))
                co_await PlayerXpStore::instance().award(XpActivity::programming, ProgrammingLabels::xpGrade(task.difficulty));
        } catch (const std::exception &e) {
            // A storage error is only logged, so the learner still gets the outcome and the task
            // is still marked as completed.
            qWarning("programming experience award failed: %s", e.what());
        }
        // Runs on its own, so the outcome does not wait for the write.
        runDetached(TaskProgressStore::instance().markProgrammingCompleted(task.id), u"ProgrammingTask completed"_s);
    }
    // Everything below touches the page, which may have been closed during the wait. The award and
    // the completion mark do not depend on it.
    if (!self)
        co_return;
    self->m_checking = false;
    // holdsTypedCode compares against this source, so code that passed no longer counts as unsaved
    // work until it is edited.
    if (passed && !pseudocode)
        self->m_passedSource = self->m_state->source();
    const QString lang = language();
    QStringList failed;
    if (pseudocode) {
        self->m_status = (passed ? orderRight : orderWrong).in(lang);
    } else {
        self->m_status = (passed ? testsPassed : testsFailed).in(lang);
        // Collects the labels of the failed tests for showFailure; after a full pass the list
        // stays empty.
        for (const UnitTestResult &result : *self->m_state->results()) {
            if (!result.passed)
                failed << result.test.label;
        }
    }
    // The editor is given the source again: an emptied editor shows the starter.
    ++self->m_sourceRevision;
    Q_EMIT self->answerChanged();
    Q_EMIT self->feedbackChanged();
    // Sent after the properties were announced, so a handler already reads the new status. On
    // failure the signal carries either a text or a list: with 2 of 5 tests failed it has two
    // labels and an empty text, and the general text is used only when no label is known.
    if (passed)
        Q_EMIT self->showSuccess();
    else if (pseudocode)
        Q_EMIT self->showFailure(orderWrong.in(lang), {});
    else
        Q_EMIT self->showFailure(failed.isEmpty() ? testsFailed.in(lang) : QString(), failed);
}

void ProgrammingTaskScreenModel::backToTaskList()
{
    AppNavigator::instance()->pop();
}

// ---- pseudocode block order ----

PseudocodeReorderModel::PseudocodeReorderModel(QObject *parent) : QObject(parent) {}

void PseudocodeReorderModel::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    // The solution may still be that of the previous task at this point; setSolution arranges
    // again when the new one has a different number of blocks.
    arrange();
    Q_EMIT inputsChanged();
}

void PseudocodeReorderModel::setSolution(const QStringList &solution)
{
    if (solution == m_solution)
        return;
    m_solution = solution;
    // A new solution for the same task (its texts were localized) keeps the order.
    if (m_order.size() != solution.size() || m_arrangedFor != m_taskId)
        m_arrangedFor.clear();
    arrange();
    Q_EMIT inputsChanged();
}

void PseudocodeReorderModel::setTexts(const QVariantMap &texts)
{
    if (texts == m_texts)
        return;
    m_texts = texts;
    // Only the displayed texts change, so the order the learner has built is not rearranged.
    Q_EMIT orderChanged();
}

void PseudocodeReorderModel::setReveal(bool reveal)
{
    if (reveal == m_reveal)
        return;
    m_reveal = reveal;
    // Switching the flag always rearranges: on shows the solution order, off shuffles anew instead
    // of bringing back the earlier order.
    arrange();
    Q_EMIT inputsChanged();
}

void PseudocodeReorderModel::arrange()
{
    // The three inputs are set one by one and each setter may call this. An order already made for
    // the same task and reveal flag is kept, so that a repeated call does not throw away the
    // learner's moves. An empty order never counts as arranged.
    if (m_arrangedFor == m_taskId && m_arrangedReveal == m_reveal && !m_order.isEmpty())
        return;
    m_arrangedFor = m_taskId;
    m_arrangedReveal = m_reveal;
    if (m_reveal) {
        m_order = m_solution;
        Q_EMIT orderChanged();
    } else {
        reset();
    }
}

QVariantList PseudocodeReorderModel::blocks() const
{
    QVariantList list;
    for (const QString &id : m_order) {
        const QString text = m_texts.value(id).toString();
        // A block without a text shows its id, so it stays visible and can still be moved.
        list << QVariantMap{{u"id"_s, id}, {u"text"_s, text.isEmpty() ? id : text}};
    }
    return list;
}

void PseudocodeReorderModel::reset()
{
    // Seeded from the clock, so repeated shuffles are not tied to one fixed order.
    SeededRandom random = SeededRandom::fromClock();
    m_order = PseudocodeOrder::shuffled(m_solution, random);
    Q_EMIT orderChanged();
}

void PseudocodeReorderModel::move(int from, int to)
{
    // The revealed solution cannot be rearranged.
    if (m_reveal)
        return;
    const QStringList next = PseudocodeOrder::moved(m_order, from, to);
    // A move that leaves the order as it was sends no signal, so the view is not rebuilt for
    // nothing.
    if (next == m_order)
        return;
    m_order = next;
    Q_EMIT orderChanged();
}
