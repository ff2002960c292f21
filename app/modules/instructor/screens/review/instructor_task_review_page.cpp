/*
 * Turns the inputs of the review route into the maps that the two panes and the header show. A new
 * task, given text, expected text or raw answer drops the resolved cache and notifies; the next
 * getter that needs the task resolves it and its payloads once, and each pane is then built at its
 * own first read and kept beside them. Both pane builders decide in the same order: unreadable
 * task, diagram, stateful exercise, plain text. Header texts come straight from their own members
 * and need no resolving.
 */
#include "modules/instructor/screens/review/instructor_task_review_page.h"

#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/screens/review/diagram_solution_viewer.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// An empty object counts as no document, so a stored {} leads to a message pane and not to an
// empty drawing.
bool nonEmpty(const std::optional<ordered_json> &doc)
{
    return doc && doc->is_object() && !doc->empty();
}

// `givenText` shows below the message under the heading "answer" or "solution".
QVariantMap messagePane(const QString &message, bool error = false, const QString &givenText = {},
                        const QString &textHeading = QStringLiteral("answer"))
{
    return {{QStringLiteral("kind"), QStringLiteral("message")},
            {QStringLiteral("message"), message},
            {QStringLiteral("error"), error},
            {QStringLiteral("givenText"), givenText},
            {QStringLiteral("textHeading"), textHeading},
            {QStringLiteral("zoomable"), false}};
}

QVariantMap textPane(const QString &heading, const QString &text)
{
    return {{QStringLiteral("kind"), QStringLiteral("text")},
            {QStringLiteral("heading"), heading},
            {QStringLiteral("text"), text},
            {QStringLiteral("zoomable"), false}};
}

} // namespace

void InstructorTaskReviewPageModel::setTask(const QVariant &task)
{
    // Writing an equal value keeps the resolved payloads and both built panes and emits nothing.
    if (task == m_task)
        return;
    m_task = task;
    invalidate();
}

void InstructorTaskReviewPageModel::setGiven(const QString &text)
{
    if (text == m_given)
        return;
    m_given = text;
    invalidate();
}

void InstructorTaskReviewPageModel::setExpected(const QString &text)
{
    if (text == m_expected)
        return;
    m_expected = text;
    invalidate();
}

void InstructorTaskReviewPageModel::setRawAnswer(const QString &text)
{
    if (text == m_rawAnswer)
        return;
    m_rawAnswer = text;
    invalidate();
}

void InstructorTaskReviewPageModel::invalidate()
{
    // The reset has to come before the signal: bindings read the getters again while changed() is
    // being emitted and would otherwise get panes of the old inputs. The MEMBER properties
    // (student name, result summary, points label, prompt) notify without passing here, which is
    // fine as nothing in the cache is derived from them.
    m_resolved.reset();
    Q_EMIT changed();
}

// Const getters can fill the cache because m_resolved is mutable. The returned reference is valid
// until the next invalidate(), so it must not be kept beyond a call.
InstructorTaskReviewPageModel::Resolved &InstructorTaskReviewPageModel::state() const
{
    // Resolved at the first read once the route's inputs are in, not again on every binding.
    if (!m_resolved) {
        const std::optional<InstructorTaskRef> read = InstructorTaskReview::readTask(m_task);
        // A placeholder stands in for a task that could not be read, so getters such as title()
        // have a task to work with. The last field of Resolved remembers the failure; the three
        // empty braces are the student pane, the solution pane and the task prompt, in the order
        // of their declaration.
        const InstructorTaskRef task = read.value_or(InstructorTaskRef::placeholder());
        m_resolved = Resolved{task, InstructorTaskReview::resolvePayloads(task, m_given, m_expected, m_rawAnswer), {}, {}, {},
                              !read.has_value()};
    }
    return *m_resolved;
}

const InstructorReviewPayloads &InstructorTaskReviewPageModel::payloads() const
{
    return state().payloads;
}

QString InstructorTaskReviewPageModel::title() const
{
    return state().task.title;
}

bool InstructorTaskReviewPageModel::showHeader() const
{
    // Text of blanks only counts as empty, as in headerText(), so the header does not open for a
    // name of spaces.
    return !m_studentName.trimmed().isEmpty() || !m_resultSummary.trimmed().isEmpty() || !pointsText().isEmpty();
}

QString InstructorTaskReviewPageModel::headerText() const
{
    QStringList parts;
    for (const QString &part : {m_studentName.trimmed(), m_resultSummary.trimmed()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" · "));
}

QString InstructorTaskReviewPageModel::promptText() const
{
    // A prompt given by the route wins and is read outside the cache, so changing it needs no new
    // resolution.
    const QString own = m_prompt.trimmed();
    if (!own.isEmpty())
        return own;
    Resolved &r = state();
    // The optional records that the prompt was computed, so a task whose prompt is empty is not
    // asked again at each read.
    if (!r.taskPrompt)
        r.taskPrompt = InstructorExamScorer::taskPrompt(r.task).trimmed();
    return *r.taskPrompt;
}

bool InstructorTaskReviewPageModel::isDiagram() const
{
    return InstructorTaskReview::isDiagram(state().task, state().payloads);
}

// The document must hold a value, since it is dereferenced unchecked; both builders test it with
// nonEmpty() first.
QVariantMap InstructorTaskReviewPageModel::diagramPane(const std::optional<ordered_json> &doc, bool forSolution) const
{
    const InstructorReviewPayloads &p = state().payloads;
    const QString text = QString::fromUtf8(json::dumpCompact(*doc));
    const QVariantMap view = DiagramSolutionViewer::toVariant(
        DiagramSolutionViewer::pageForKind(text, p.diagramKind.value_or(QString()), p.diff, forSolution, true));
    if (view.isEmpty()) {
        QVariantMap pane = messagePane(QStringLiteral("noDiagram"));
        // The solution side stays zoomable even without a drawing, matching what
        // buildSolutionPane() returns for a missing document.
        pane[QStringLiteral("zoomable")] = forSolution;
        return pane;
    }
    // A band is named only when there is a diff with entries; an absent or empty diff leaves the
    // text empty, which means no band.
    const bool band = p.diff && !p.diff->isEmpty();
    return {{QStringLiteral("kind"), QStringLiteral("diagram")},
            {QStringLiteral("view"), view},
            {QStringLiteral("band"), band ? (forSolution ? QStringLiteral("solution") : QStringLiteral("student")) : QString()},
            {QStringLiteral("zoomable"), true}};
}

QVariantMap InstructorTaskReviewPageModel::exercisePane(const QString &banner, const QString &bannerText,
                                                        const QString &key, bool reveal,
                                                        const std::optional<ordered_json> &exerciseState) const
{
    QVariantMap pane{{QStringLiteral("kind"), QStringLiteral("exercise")},
                     {QStringLiteral("banner"), banner},
                     {QStringLiteral("bannerText"), bannerText},
                     {QStringLiteral("zoomable"), false}};
    const std::optional<InstructorReviewExercise> e =
        InstructorTaskReview::exercise(state().task, state().payloads, key, reveal, exerciseState);
    // Never a task drawn anew in its place: the banner keeps what was stored.
    if (!e) {
        pane[QStringLiteral("message")] = QStringLiteral("notShown");
        return pane;
    }
    pane[QStringLiteral("exercise")] = QVariantMap{{QStringLiteral("screen"), e->screen},
                                                   {QStringLiteral("properties"), e->properties},
                                                   {QStringLiteral("seed"), e->seed},
                                                   {QStringLiteral("key"), e->key}};
    return pane;
}

QVariantMap InstructorTaskReviewPageModel::studentPane() const
{
    Resolved &r = state();
    // The reference stays valid during the build, because the builders only read state() and never
    // invalidate it.
    if (!r.studentPane)
        r.studentPane = buildStudentPane();
    return *r.studentPane;
}

QVariantMap InstructorTaskReviewPageModel::solutionPane() const
{
    Resolved &r = state();
    if (!r.solutionPane)
        r.solutionPane = buildSolutionPane();
    return *r.solutionPane;
}

QVariantMap InstructorTaskReviewPageModel::buildStudentPane() const
{
    const InstructorTaskRef &task = state().task;
    const InstructorReviewPayloads &p = state().payloads;
    // This test comes first because the task is only a placeholder here and its kind says nothing.
    // The text is formatted without a task for the same reason.
    if (state().unreadable)
        return messagePane(QStringLiteral("unreadable"), true, InstructorAnswerDisplay::shownGiven(m_given, nullptr));
    if (InstructorTaskReview::isDiagram(task, p)) {
        if (!nonEmpty(p.givenDoc))
            return messagePane(QStringLiteral("noAnswer"));
        return diagramPane(p.givenDoc, false);
    }
    if (!InstructorTaskReview::isStatefulExercise(task, p))
        return textPane(QStringLiteral("answer"), InstructorAnswerDisplay::shownGiven(m_given, &task));
    const QString raw = InstructorTaskReview::rawOf(m_given, m_rawAnswer);
    // The prefix differs from the solution's "rev_sol_", so the two exercises of one task get
    // separate subtree keys.
    const QString key = QStringLiteral("rev_stu_") + task.id;
    const QString display = InstructorAnswerDisplay::shownGiven(InstructorTaskReview::givenDisplayText(raw, m_given), &task);
    // A stored state takes precedence and is replayed without revealing the solution; the verdict
    // alone is consulted only when no state can be made from the answer.
    if (const auto replay = InstructorTaskReview::effectiveStudentState(p, raw, m_given))
        return exercisePane(QStringLiteral("answer"), display, key, false, replay);
    // A correct answer stored without its state is shown as the solution.
    if (InstructorTaskReview::saysCorrect(raw))
        return exercisePane(QStringLiteral("answer"), display, key, true, std::nullopt);
    const QString given = InstructorAnswerDisplay::shownGiven(m_given, &task);
    // A lone em dash is formatting for "nothing given". It is turned into empty text so that the
    // pane does not show a dash under its message.
    QVariantMap pane = messagePane(QStringLiteral("noAnswer"), true, given == QString(QChar(0x2014)) ? QString() : given);
    // The message map is reused as an exercise pane: it has a banner and a message but no
    // "exercise" key, the same shape exercisePane() returns when no screen is found.
    pane[QStringLiteral("kind")] = QStringLiteral("exercise");
    pane[QStringLiteral("banner")] = QStringLiteral("answer");
    pane[QStringLiteral("bannerText")] = display;
    return pane;
}

QVariantMap InstructorTaskReviewPageModel::buildSolutionPane() const
{
    const InstructorTaskRef &task = state().task;
    const InstructorReviewPayloads &p = state().payloads;
    if (state().unreadable)
        return messagePane(QStringLiteral("unreadable"), true, InstructorAnswerDisplay::shownExpected(m_expected, nullptr),
                           QStringLiteral("solution"));
    if (InstructorTaskReview::isDiagram(task, p)) {
        if (!nonEmpty(p.expectedDoc)) {
            QVariantMap pane = messagePane(QStringLiteral("noDiagram"));
            pane[QStringLiteral("zoomable")] = true;
            return pane;
        }
        return diagramPane(p.expectedDoc, true);
    }
    // The solution replays without the student's state: that state's verdict would mark the
    // filled-in right values as wrong.
    if (InstructorTaskReview::isStatefulExercise(task, p))
        return exercisePane(QStringLiteral("solution"), InstructorAnswerDisplay::shownExpected(m_expected, &task),
                            QStringLiteral("rev_sol_") + task.id, true, std::nullopt);
    return textPane(QStringLiteral("solution"), InstructorAnswerDisplay::shownExpected(m_expected, &task));
}
