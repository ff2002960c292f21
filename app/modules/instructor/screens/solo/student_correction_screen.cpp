/*
 * Loads one test with the user's own attempt, turns them into review rows and offers these to QML
 * as texts and cards. The solo flag picks the store to read from and allows a restart. Loading
 * runs as a coroutine that fills the test, attempt and rows together and then emits changed(),
 * which makes QML read the getters again. The getters compute their texts on each call from that
 * shared state and give empty values while it is missing. Comparing and restarting both need a
 * finished load.
 */
#include "modules/instructor/screens/solo/student_correction_screen.h"

#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/services/solo_course_store.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "providers/app_l10n.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "modules/instructor/solo_check_navigation.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QPointer>

#include <cmath>
#include <stdexcept>

namespace {

QString language() { return AppL10n::instance()->language(); }

// Cloud errors carry their message as a QString, so that type is tried first; other exceptions
// fall back to what(), read as UTF-8.
QString describe(const std::exception &e)
{
    if (const auto *cloudError = dynamic_cast<const veltaro::cloud::CloudError *>(&e))
        return cloudError->message();
    return QString::fromUtf8(e.what());
}

// The two refusals of the load, worded as state errors are everywhere in the app.
class LoadRefusal : public std::runtime_error {
public:
    // A missing test ends up on the page as the localized load failure text followed by "Bad
    // state: Test nicht gefunden".
    explicit LoadRefusal(const QString &what) : std::runtime_error(QStringLiteral("Bad state: %1").arg(what).toStdString()) {}
};

} // namespace

StudentCorrectionScreenModel::StudentCorrectionScreenModel(QObject *parent) : QObject(parent) {}

// QML calls this once the initial property bindings are set. In the constructor testId and solo
// would still hold their defaults, so the load would read the wrong thing.
void StudentCorrectionScreenModel::componentComplete()
{
    runDetached(load(), QStringLiteral("correction load"));
}

QString StudentCorrectionScreenModel::appBarTitle() const
{
    return m_solo ? LocalizedText{QStringLiteral("Auswertung"), QStringLiteral("Results"), QStringLiteral("Resultados")}.in(language())
                  : LocalizedText{QStringLiteral("Deine Korrektur"), QStringLiteral("Your correction"),
                                  QStringLiteral("Tu corrección")}
                        .in(language());
}

QCoro::Task<void> StudentCorrectionScreenModel::load()
{
    // The page can be closed while a read is pending. The guarded pointer reveals that afterwards,
    // and the local copies of id and solo keep the reads independent of the members.
    QPointer<StudentCorrectionScreenModel> self(this);
    const QString id = m_testId;
    const bool solo = m_solo;
    m_loading = true;
    m_failure.clear();
    Q_EMIT changed();
    try {
        std::optional<InstructorTest> test;
        std::optional<InstructorSubmission> attempt;
        if (solo) {
            test = co_await SoloCourseStore::load(id);
            // Without a test the attempt is not read at all; the refusal below then reports the
            // missing test.
            if (test)
                attempt = co_await SoloCourseStore::loadMySubmission(id);
        } else {
            test = co_await InstructorTestStore::loadTest(id);
            attempt = co_await InstructorTestStore::loadMySubmission(id);
        }
        if (!test)
            throw LoadRefusal(QStringLiteral("Test nicht gefunden"));
        // An attempt that was started but not submitted counts as no attempt. Both refusals land
        // in the catch block below, so they appear on the page like a failed read.
        if (!attempt || !attempt->isSubmitted())
            throw LoadRefusal(QStringLiteral("Keine Abgabe gefunden"));
        // From here on members are touched, so this check has to follow the last co_await.
        if (!self)
            co_return;
        // The rows are built before any member is assigned. If this call throws, test, attempt and
        // rows stay as they were and only the failure text is shown.
        QList<InstructorReviewRow> rows = InstructorExamScorer::reviewFromSubmission(AppL10n::instance()->current(),
                                                                                    *attempt, *test);
        m_test = std::move(test);
        m_attempt = std::move(attempt);
        m_rows = std::move(rows);
        m_loading = false;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_failure = LocalizedText{QStringLiteral("Korrektur konnte nicht geladen werden: "),
                                  QStringLiteral("Could not load correction: "),
                                  QStringLiteral("No se pudo cargar la corrección: ")}
                        .in(language())
            + describe(e);
        m_loading = false;
        Q_EMIT changed();
    }
}

QString StudentCorrectionScreenModel::title() const
{
    return m_test ? m_test->title : QString();
}

// Rounds to the nearest whole number with halves away from zero, so 84.5 gives "85" and 84.4 gives
// "84". NaN and the infinities are handled first because llround has no meaningful result for
// them.
QString StudentCorrectionScreenModel::wholePercent(double percent)
{
    if (std::isnan(percent))
        return QStringLiteral("NaN");
    if (std::isinf(percent))
        return percent > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(std::llround(percent));
}

QString StudentCorrectionScreenModel::resultLine() const
{
    if (!m_test || !m_attempt)
        return {};
    return resultLineFor(*m_test, *m_attempt, language());
}

// A single task is judged by its error list alone: empty means correct, and grade and percent are
// not looked at. Otherwise the grade and its label are joined, and a missing label adds no text.
QString StudentCorrectionScreenModel::resultLineFor(const InstructorTest &test, const InstructorSubmission &attempt,
                                                    const QString &l)
{
    if (test.singleTask) {
        return attempt.errors.isEmpty()
            ? LocalizedText{QStringLiteral("Richtig"), QStringLiteral("Correct"), QStringLiteral("Correcto")}.in(l)
            : LocalizedText{QStringLiteral("Fehler"), QStringLiteral("Incorrect"), QStringLiteral("Incorrecto")}.in(l);
    }
    const QString prefix = LocalizedText{QStringLiteral("Note "), QStringLiteral("Grade "), QStringLiteral("Nota ")}.in(l);
    // A scored attempt without a grade shows a dash rather than a bare prefix.
    const QString grade = attempt.grade ? QString::number(*attempt.grade) : QStringLiteral("—");
    return prefix + grade + QLatin1Char(' ') + attempt.gradeLabel.value_or(QString());
}

QString StudentCorrectionScreenModel::percentLine() const
{
    if (!m_attempt || !m_attempt->percent)
        return {};
    return wholePercent(*m_attempt->percent) + QStringLiteral(" %");
}

// Both the canCompare flag of a card and compare() go through this check, so the flag and the
// action follow the same rule. A row whose task can't be resolved in the test, or can't be opened,
// gives no value.
std::optional<InstructorTaskRef> StudentCorrectionScreenModel::reviewTask(const InstructorReviewRow &row) const
{
    if (!m_test)
        return std::nullopt;
    std::optional<InstructorTaskRef> task = InstructorTaskReview::resolveTask(row.taskId, row.title, *m_test);
    if (!task || !InstructorTaskReview::canOpen(*task))
        return std::nullopt;
    return task;
}

// Combines the percent with the result line, for example 84.6 with grade 2 and label "gut" becomes
// "85 % · Note 2 gut" in German.
QString StudentCorrectionScreenModel::scoreLine() const
{
    if (!m_test || !m_attempt || m_test->singleTask || !m_attempt->percent)
        return {};
    return wholePercent(*m_attempt->percent) + QStringLiteral(" % · ") + resultLineFor(*m_test, *m_attempt, language());
}

// The index counts from 0 while the card's number counts from 1, so the card numbered 3 is opened
// with index 2. An index outside the rows is ignored.
void StudentCorrectionScreenModel::compare(int index)
{
    if (index < 0 || index >= m_rows.size() || !m_attempt)
        return;
    const InstructorReviewRow &row = m_rows.at(index);
    // A value here also proves that m_test is set, which the lines below rely on when they
    // dereference it.
    const std::optional<InstructorTaskRef> task = reviewTask(row);
    if (!task)
        return;
    // A row with a blank prompt falls back to the prompt derived from the task itself.
    const QString prompt = row.prompt.trimmed().isEmpty() ? InstructorExamScorer::taskPrompt(*task) : row.prompt;
    const QString points = m_test->singleTask ? QString() : QStringLiteral("%1 / %2 Punkte").arg(row.points).arg(row.maxPoints);
    InstructorTaskReview::open(*task, row.given, row.expected, row.rawAnswer, m_attempt->displayName(), scoreLine(), points,
                               prompt);
}

// Cards keep the order of m_rows, because compare() uses the position as its index. Number,
// heading and compare flag are added here, since cardOf() knows neither the position nor this
// page's state.
QVariantList StudentCorrectionScreenModel::cards() const
{
    QVariantList out;
    if (!m_test)
        return out;
    for (int i = 0; i < m_rows.size(); ++i) {
        QVariantMap card = cardOf(m_rows.at(i), *m_test);
        card[QStringLiteral("number")] = i + 1;
        card[QStringLiteral("heading")] = instructorNumberedTitle(i + 1, card.value(QStringLiteral("title")).toString());
        card[QStringLiteral("canCompare")] = reviewTask(m_rows.at(i)).has_value();
        out.append(card);
    }
    return out;
}

QVariantMap StudentCorrectionScreenModel::cardOf(const InstructorReviewRow &row, const InstructorTest &test)
{
    const std::optional<InstructorTaskRef> task = InstructorTaskReview::resolveTask(row.taskId, row.title, test);
    // Points into the local optional, so it is valid only within this call. It is null when the
    // row's task is not found, and the display helpers then get just the row's own texts.
    const InstructorTaskRef *taskRef = task ? &*task : nullptr;
    // A correct row never shows a note, even a stored one; a note reads as the answers do.
    const QString note = InstructorAnswerDisplay::shownCorrections(row, taskRef).value_or(QString());
    return {{QStringLiteral("title"), row.title},
            {QStringLiteral("ok"), row.ok},
            {QStringLiteral("pointsText"),
             !test.singleTask ? QStringLiteral("%1/%2").arg(row.points).arg(row.maxPoints) : QString()},
            {QStringLiteral("given"), InstructorAnswerDisplay::shownGiven(row.given, taskRef)},
            {QStringLiteral("expected"), InstructorAnswerDisplay::shownExpected(row.expected, taskRef)},
            {QStringLiteral("note"), note}};
}

void StudentCorrectionScreenModel::restart()
{
    // canRestart() guarantees that m_test holds a value for the dereference below. The flag drops
    // a second tap while the stored attempt is still being cleared.
    if (!canRestart() || m_restarting)
        return;
    m_restarting = true;
    runDetached(restartCheck(*m_test), QStringLiteral("restart knowledge check"));
}

// The test is taken by value, so the coroutine owns its copy and can go on reading it after the
// page and its m_test are gone.
QCoro::Task<void> StudentCorrectionScreenModel::restartCheck(InstructorTest check)
{
    QPointer<StudentCorrectionScreenModel> self(this);
    const QString name = SoloCheckNavigation::studentNameFor(check);
    try {
        const QString id = check.testId;
        co_await SoloCourseStore::clearSubmission(id);
    } catch (const std::exception &e) {
        // The page stays as it is.
        qDebug().noquote() << "clear knowledge check attempt failed: " << e.what();
        // Lowering the flag lets the user try again after a failed clearing.
        if (self)
            self->m_restarting = false;
        co_return;
    }
    if (!self)
        co_return;
    // The copy was loaded together with a result that has just been cleared, so the flag is reset
    // before the runner receives it.
    check.hasResult = false;
    SoloCheckNavigation::openRunner(check, name, true);
}
