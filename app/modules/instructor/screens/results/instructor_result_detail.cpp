/*
 * Fills the detail sheet of one attempt and the points field on each of its cards. Opening the
 * sheet copies the attempt and the page's exam, turns the scorer's review into rows and seeds a
 * map of awards; the card list, the headline and the grade line then read that map, so a changed
 * award shows before it is stored. A change of points is clamped, put into the map and handed to a
 * save loop which runs once at a time and is tied to the opening that started it. The points field
 * holds no award of its own: it asks for a change by signal and shows the new number when its
 * owner sets it.
 */
#include "modules/instructor/screens/results/instructor_result_detail.h"

#include "modules/instructor/screens/results/instructor_results_screen.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "providers/app_l10n.h"
#include "modules/instructor/screens/review/diagram_solution_viewer.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "services/ihk_grade.h"
#include "services/synced_store.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace cloud = veltaro::cloud;
using nlohmann::ordered_json;

namespace {

QString k(const char *utf8) { return QString::fromUtf8(utf8); }
LocalizedText t(const char *de, const char *en, const char *es) { return {k(de), k(en), k(es)}; }

QString language() { return AppL10n::instance()->language(); }

// The exam's model solution of a diagram task whose answer text carries no document: the
// task by title (also without a trailing " (...)"), else by diagram kind.
std::optional<ordered_json> diagramDocFromTest(const QString &kind, bool preferExpected, const QString &taskTitle,
                                               const InstructorTest &test)
{
    // Strips one closing group: "Class diagram (Shop)" becomes "Class diagram". The space before
    // the bracket is required, so "Plan(A)" stays as it is.
    static const QRegularExpression trailingGroup(QStringLiteral(" \\([^)]*\\)$"));
    const QString shortTitle = QString(taskTitle).remove(trailingGroup);
    const InstructorTaskRef *found = nullptr;
    // The first task in exam order that matches either form of the title wins; an exact match
    // further down gets no precedence. A blank title skips this search, as it would otherwise
    // match an untitled task.
    if (!shortTitle.isEmpty())
        for (const InstructorTaskRef &task : test.tasks)
            if (task.title == taskTitle || task.title == shortTitle) {
                found = &task;
                break;
            }
    if (!found)
        for (const InstructorTaskRef &task : test.tasks) {
            const InstructorTaskSnapshot &content = task.content();
            // Tasks without a diagram kind of their own are compared by their gkText.
            const QString taskKind = content.hasDiagramKind ? content.diagramKindName : content.gkText;
            if (taskKind == kind) {
                found = &task;
                break;
            }
        }
    // The exam only ever supplies a model solution. For the student's line the result is empty
    // even when a task was found, so a missing student drawing is not filled with the correct one.
    if (!found || !preferExpected)
        return std::nullopt;
    const InstructorTaskSnapshot &content = found->content();
    // A stored expected document comes first; only without one is the task generated again.
    if (content.hasExpectedDoc())
        return SyncedStoreBase::jsonFromCloud(*content.expectedJson);
    const std::optional<InstructorGeneratedKind> generated = content.generatedKind;
    // Kind and seed are both needed to generate the task again; with either missing there is no
    // drawing.
    if (!generated || !content.seed)
        return std::nullopt;
    InstructorGeneratedOptions options;
    options.difficulty = content.difficulty;
    options.seed = *content.seed;
    const QString scenario = content.scenarioTitle.trimmed();
    if (!scenario.isEmpty())
        options.scenarioTitle = scenario;
    // The generator runs with the stored kind, difficulty and seed, plus the scenario title when
    // it is not blank. Only the expected document of the result is used; the task in the exam is
    // left as it is.
    const InstructorTaskRef rebuilt = InstructorGeneratedTasks::create(*generated, options);
    const InstructorTaskSnapshot &made = rebuilt.content();
    if (!made.expectedJson)
        return std::nullopt;
    return SyncedStoreBase::jsonFromCloud(*made.expectedJson);
}

// One answer line of a card: a plain text, or a diagram with its summary and document.
QVariantMap answerLine(const QString &label, const QString &diagramLabel, const QString &text, const QString &taskTitle,
                       const InstructorTest &test, bool preferExpected, const InstructorTaskRef *task)
{
    // The text as every review prints it; a diagram also keeps its document for the drawing.
    const QString shown = preferExpected ? InstructorAnswerDisplay::shownExpected(text, task)
                                         : InstructorAnswerDisplay::shownGiven(text, task);
    QVariantMap line{{k("label"), label}, {k("diagramLabel"), diagramLabel}, {k("text"), shown},
                     {k("summary"), QString()}, {k("diagram"), QString()}, {k("kind"), QString()}};
    // The raw text is parsed, not the printable one, because the document is read from it. Text
    // that is no diagram payload leaves the line as plain text.
    const std::optional<InstructorDiagramPayload> payload = InstructorDiagramPayload::tryParse(text);
    if (!payload)
        return line;
    std::optional<ordered_json> doc;
    if (!payload->doc.empty())
        doc = payload->doc;
    else
        doc = diagramDocFromTest(payload->kind, preferExpected, taskTitle, test);
    // The summary in the words every review prints, never the checkers' stored one.
    const QString summary = payload->summary.value_or(QString()).trimmed().isEmpty() && payload->doc.empty() ? QString() : shown;
    line[k("summary")] = summary;
    line[k("kind")] = payload->kind;
    // The view gets one form of the answer: a document empties the text, and without a document a
    // summary does so. When neither exists the text stays, so the line is not blank merely because
    // the drawing is missing.
    if (doc && !doc->empty()) {
        line[k("diagram")] = QString::fromStdString(doc->dump());
        line[k("text")] = QString();
    } else if (!summary.isEmpty()) {
        line[k("text")] = QString();
    }
    return line;
}

} // namespace

namespace {

std::optional<InstructorTaskRef> taskOf(const InstructorResultDetailModel::Row &row, const InstructorTest &test)
{
    // Resolves by id and title together; every caller must handle an empty result, as a row may
    // have no matching task in the exam.
    return InstructorTaskReview::resolveTask(row.taskId, row.title, test);
}

bool canCompare(const InstructorResultDetailModel::Row &row, const InstructorTest &test)
{
    const std::optional<InstructorTaskRef> task = taskOf(row, test);
    return task && InstructorTaskReview::canOpen(*task);
}

} // namespace

InstructorResultDetailModel::InstructorResultDetailModel(InstructorResultsScreenModel *page) : QObject(page), m_page(page)
{
}

void InstructorResultDetailModel::open(const InstructorSubmission &attempt)
{
    // Marks a new opening. A save still running for the earlier sheet compares this number after
    // its await and then leaves the new sheet's flags alone.
    ++m_session;
    m_attempt = attempt;
    // The sheet works on its own copy, so an exam replaced on the page while the sheet is shown
    // takes effect at the next opening.
    m_test = m_page->test();
    m_rows = reviewRows(attempt, m_test);
    m_awards.clear();
    for (const Row &row : m_rows)
        m_awards[row.taskId] = row.pointsReached;
    // A save of an earlier opening may have left these flags set. Without the reset the first
    // change here would only mark itself pending and wait for a loop that belongs to another
    // sheet.
    m_saving = false;
    m_savePending = false;
    m_saveError.reset();
    m_shown = true;
    emit changed();
}

void InstructorResultDetailModel::close()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

bool InstructorResultDetailModel::hasPoints() const
{
    return !m_test.singleTask;
}

QString InstructorResultDetailModel::headline() const
{
    const QString name = m_page->nameOf(m_attempt.studentUid);
    const QString lang = language();
    // A single-task exam has no points, so the verdict comes from the attempt's error list: no
    // entry means correct.
    if (!hasPoints())
        return name + k(" · ") + (m_attempt.errors.isEmpty() ? t("Richtig", "Correct", "Correcto") : t("Fehler", "Incorrect", "Incorrecto")).in(lang);
    return name + k(" · ") + gradeLine();
}

QString InstructorResultDetailModel::gradeLine() const
{
    qint64 sum = 0;
    for (const auto &[id, points] : m_awards)
        sum += points;
    // The sum of the points is used as the percentage without dividing by a maximum: awards of 40,
    // 25 and 10 read as 75 %.
    const IhkGrade grade = IhkGrade::fromPercent(double(sum));
    return QString::number(sum) + k(" % · ") + t("Note ", "Grade ", "Nota ").in(language()) + QString::number(grade.grade())
        + k(" ") + grade.label(k("de"));
}

QString InstructorResultDetailModel::okLine() const
{
    // Counts the verdicts fixed when the sheet was opened; changing an award does not move this
    // number.
    const auto ok = std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return r.ok; });
    return QString::number(ok) + k("/") + QString::number(m_rows.size()) + k(" ") + t("Richtig", "Correct", "Correcto").in(language())
        + (m_saving ? k(" · …") : QString());
}

QVariantList InstructorResultDetailModel::rows() const
{
    QVariantList out;
    int number = 0;
    for (const Row &row : m_rows) {
        const auto award = m_awards.find(row.taskId);
        // The award in the map wins over the points the row was opened with, so an edit shows
        // before its save has finished.
        const qint64 shownPoints = award != m_awards.end() ? award->second : row.pointsReached;
        QVariantMap card = answerLines(row, m_test);
        card.insert(QVariantMap{{k("taskId"), row.taskId},
                     {k("number"), ++number},
                     {k("title"), row.title},
                     {k("heading"), instructorNumberedTitle(number, row.title)},
                     {k("ok"), row.ok},
                     {k("points"), shownPoints},
                     {k("max"), row.maxPoints},
                     {k("prompt"), row.prompt},
                     {k("canCompare"), canCompare(row, m_test)}});
        out << card;
    }
    return out;
}

QVariantMap InstructorResultDetailModel::answerLines(const Row &row, const InstructorTest &test)
{
    const QString lang = language();
    const std::optional<InstructorTaskRef> task = taskOf(row, test);
    // Points into the local optional and is valid only during this call; null when the task could
    // not be resolved.
    const InstructorTaskRef *taskRef = task ? &*task : nullptr;
    return {{k("answer"), answerLine(t("Antwort", "Answer", "Respuesta").in(lang),
                                     t("Schülerdiagramm anzeigen", "Show student diagram", "Show student diagram").in(lang),
                                     row.given, row.title, test, false, taskRef)},
            {k("solution"), answerLine(t("Lösung", "Solution", "Solución").in(lang),
                                       t("Komplettes Lösungsdiagramm", "Full solution diagram", "Full solution diagram").in(lang),
                                       row.expected, row.title, test, true, taskRef)}};
}

bool InstructorResultDetailModel::openComparison(const QString &taskId)
{
    // Returns false without opening anything when the row is unknown, its task cannot be resolved
    // or its kind has no comparison.
    const auto row = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Row &r) { return r.taskId == taskId; });
    if (row == m_rows.cend())
        return false;
    const std::optional<InstructorTaskRef> task = taskOf(*row, m_test);
    if (!task || !InstructorTaskReview::canOpen(*task))
        return false;
    QString pointsText;
    QString gradeLine;  // both absent in a single-task exam
    if (hasPoints()) {
        const auto award = m_awards.find(row->taskId);
        const qint64 shown = award != m_awards.end() ? award->second : row->pointsReached;
        pointsText = QString::number(shown) + k(" / ") + QString::number(row->maxPoints) + k(" Punkte");
        // The local string hides the method of the same name, hence the explicit this.
        gradeLine = this->gradeLine();
    }
    return InstructorTaskReview::open(*task, row->given, row->expected, row->rawAnswer, m_page->nameOf(m_attempt.studentUid),
                                      gradeLine, pointsText, row->prompt);
}

bool InstructorResultDetailModel::openDiagram(const QString &document, const QString &kind, const QString &title)
{
    return DiagramSolutionViewer::open(document, kind, title);
}

void InstructorResultDetailModel::setAward(const QString &taskId, int points)
{
    // A change arriving after the sheet was closed, or for a task it does not list, is dropped.
    const auto row = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Row &r) { return r.taskId == taskId; });
    if (row == m_rows.cend() || !m_shown)
        return;
    // With a maximum of 10, an input of 14 becomes 10 and −3 becomes 0. The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    m_awards[taskId] = std::clamp<qint64>(points, 0, std::max<qint64>(row->maxPoints, 0));
    emit changed();
    runDetached(persistAwards(), QStringLiteral("detail points"));
}

QCoro::Task<void> InstructorResultDetailModel::persistAwards()
{
    // Must be set before the check below, because that is how a second call hands its change to
    // the running loop. If 5 is being saved while 6 and then 7 are entered, the loop makes one
    // more round and sends 7.
    m_savePending = true;
    if (m_saving)
        co_return;  // the running save loop sees the pending mark
    QPointer<InstructorResultDetailModel> self(this);
    // Session, student and exam are copied because open() can replace the members during the
    // await; the save must go on with the attempt it was started for.
    const int session = m_session;
    const QString uid = m_attempt.studentUid;
    const InstructorTest test = m_test;
    const auto stillShown = [&] { return self && self->m_shown && self->m_session == session; };
    m_saving = true;
    m_saveError.reset();
    emit changed();
    while (self && m_savePending) {
        // Cleared before the awards are copied, so a change made during the await sets it again
        // and causes another round. Clearing it after the await would lose that change.
        m_savePending = false;
        std::map<QString, qint64> awards = m_awards;
        try {
            co_await InstructorTestStore::updateSubmissionPoints(uid, std::move(awards), test);
        } catch (const std::exception &e) {
            // A failure is shown only on the sheet it belongs to. The edited awards stay in the
            // map, and since each save sends the whole map, the next change sends them again.
            if (stillShown()) {
                m_saving = false;
                const auto *cloudError = dynamic_cast<const veltaro::cloud::CloudError *>(&e);
                m_saveError = cloudError ? cloudError->message() : QString::fromUtf8(e.what());
                emit changed();
            }
            co_return;
        }
        if (self && self->m_session != session)
            break;  // a save for a sheet opened since belongs to that sheet
    }
    // A sheet closed during the save still gets its flag cleared, but without a signal. One opened
    // since then is not touched.
    if (stillShown()) {
        m_saving = false;
        emit changed();
    } else if (self && self->m_session == session) {
        m_saving = false;
    }
}

QList<InstructorResultDetailModel::Row> InstructorResultDetailModel::reviewRows(const InstructorSubmission &attempt,
                                                                                const InstructorTest &test)
{
    const QList<InstructorReviewRow> review =
        InstructorExamScorer::reviewFromSubmission(lookupAppLocalizations(language()), attempt, test);
    QList<Row> rows;
    for (const InstructorReviewRow &r : review) {
        Row row;
        row.taskId = r.taskId;
        row.title = r.title;
        row.prompt = r.prompt.trimmed();
        // A review row without a prompt takes it from the exam's task with the same id; if there
        // is none the prompt stays empty.
        if (row.prompt.isEmpty()) {
            const auto task = std::find_if(test.tasks.cbegin(), test.tasks.cend(),
                                           [&](const InstructorTaskRef &t) { return t.id == r.taskId; });
            if (task != test.tasks.cend())
                row.prompt = InstructorExamScorer::taskPrompt(*task).trimmed();
        }
        row.given = r.given;
        row.expected = r.expected;
        row.rawAnswer = r.rawAnswer;
        row.ok = r.ok;
        row.pointsReached = r.points;
        row.maxPoints = r.maxPoints;
        rows.append(row);
    }
    return rows;
}

// --- points control ---------------------------------------------------------------------------

InstructorPointsStepper::InstructorPointsStepper(QObject *parent) : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { commitFromText(true); });
}

int InstructorPointsStepper::value() const
{
    // Limits what is shown without changing the stored points: 12 points with a maximum of 10 read
    // as 10, and as 12 again once the maximum allows it.
    return std::clamp(m_points, 0, std::max(m_maximum, 0));
}

void InstructorPointsStepper::setPoints(int points)
{
    if (points == m_points)
        return;
    m_points = points;
    // A field reading "07" is kept when the owner sets 7. Rewriting it would move the caret while
    // the user is still typing.
    bool ok = false;
    const int typed = m_text.trimmed().toInt(&ok);
    if (!ok || typed != points)
        showText(QString::number(points));
    emit changed();
}

void InstructorPointsStepper::setMaximum(int maximum)
{
    if (maximum == m_maximum)
        return;
    // Only the range changes; the stored points and the text stay, and value() follows from the
    // new limit.
    m_maximum = maximum;
    emit changed();
}

void InstructorPointsStepper::edited(const QString &text)
{
    // Stored without textReset, as the field already shows this text.
    m_text = text;
    commitFromText(false);
}

void InstructorPointsStepper::commitFromText(bool immediate)
{
    // Stopping first means that Enter or the end of editing cancels a waiting commit, so one input
    // is not counted twice. Typing "1" and then "2" within the interval commits 12 once.
    m_debounce.stop();
    if (!immediate) {
        m_debounce.start();
        return;
    }
    bool ok = false;
    const int typed = m_text.trimmed().toInt(&ok);
    // An empty or non-numeric text stands and counts for nothing.
    if (ok)
        commit(typed);
}

void InstructorPointsStepper::commit(int points)
{
    // Does not store the points itself: m_points changes only when the owner answers the signal
    // through setPoints.
    const int clamped = std::clamp(points, 0, std::max(m_maximum, 0));
    if (clamped != m_points) {
        emit changeRequested(clamped);
        return;
    }
    // Nothing to request, but the text may be out of step: with 10 of 10 points a typed "15" is
    // clamped to 10, equals the current points and is set back to "10" here.
    showText(QString::number(clamped));
}

void InstructorPointsStepper::showText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textReset();
}
