#pragma once

#include "l10n/localized_text.h"
#include "services/exercise_kind.h"
#include "services/xp_activity.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <optional>

class QQuickItem;

// A checker's verdict on the current inputs, as the frame and the exam answer need it.
struct ExerciseVerdict {
    bool ok = false;
    // The result banner's text.
    QString message;
    // A one-line summary of the answer for the exam reports; empty when nothing was entered.
    QString given;
    std::optional<int> correctParts;
    std::optional<int> totalParts;
    // The marks of the single fields, in the exercise's own order.
    QList<bool> fieldsOk;
    // The checker's own result record, for the marks a screen draws from the last check.
    std::any detail;
    // The banner's tone where it differs from `ok` (a revealed solution is right but earns
    // nothing).
    std::optional<bool> bannerOk;
};

// The names an exercise reports under.
struct ExerciseIdentity {
    // "exerciseKind" of the exam answer.
    QString examKind;
    // The score, streak and experience kind; none for exercises that keep no statistics.
    std::optional<ExerciseScoreKind> scoreKind;
};

// The view model base of every generated exercise screen. It owns what all of them do alike:
// the mode from the enclosing InstructorExamScope, the random source (the exam's seed inside an
// exam, else the clock), the exam answer collector, restoring and locking in review, the check
// and continue cycle with its streak and solved counters, the score, streak and experience
// stores outside an exam, and the wrong-answer and solution dialogs. A subclass writes only its
// generator, checker, answer map and restore (and, where it has them, the solution).
//
// Declare the subclass inside its ExerciseFrame page: the page is where the scope is looked up
// from and where the dialogs open.
class ExerciseScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("the base of the exercise view models")
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool hasTask READ hasTask NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool answered READ answered NOTIFY changed)
    Q_PROPERTY(bool solutionShown READ solutionShown NOTIFY changed)
    Q_PROPERTY(bool inputsEnabled READ inputsEnabled NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(bool resultOk READ resultOk NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(int solved READ solved NOTIFY changed)
    // Whether the new-task action is available now.
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    // Why the last check scored nothing: a field held a text that reads as no number.
    Q_PROPERTY(QString checkRefusal READ checkRefusal NOTIFY changed)
    // The exam's seed for the first task; absent, the enclosing exam scope's seed is used.
    Q_PROPERTY(QVariant seed READ seed WRITE setSeed NOTIFY reviewChanged)
    // Set by the exam page that shows a stored answer: the answer's "givenState", and whether
    // the review fills in the solution.
    Q_PROPERTY(QVariantMap reviewState READ reviewState WRITE setReviewState NOTIFY reviewChanged)
    Q_PROPERTY(bool revealSolution READ revealSolution WRITE setRevealSolution NOTIFY reviewChanged)

public:
    enum Mode { Practice, Exam, Review };
    Q_ENUM(Mode)

    ~ExerciseScreenModel() override;

    Mode mode() const { return m_mode; }
    bool ready() const { return m_ready; }
    bool locked() const { return m_mode == Review; }
    bool answered() const { return m_answered; }
    bool solutionShown() const { return m_solutionShown; }
    bool inputsEnabled() const { return m_ready && !locked() && !m_answered; }
    bool hasResult() const { return m_result.has_value(); }
    bool resultOk() const { return m_result && m_result->bannerOk.value_or(m_result->ok); }
    QString resultText() const { return m_result ? m_result->message : QString(); }
    QString checkRefusal() const { return m_checkRefusal; }
    int streak() const { return m_streak; }
    int solved() const { return m_solved; }
    bool canRefresh() const { return m_ready && !m_checking && (!m_answered || refreshWhileAnswered()); }
    const ExerciseIdentity &identity() const { return m_identity; }
    QVariant seed() const { return m_explicitSeed ? QVariant(*m_explicitSeed) : QVariant(); }
    void setSeed(const QVariant &seed);

    QVariantMap reviewState() const { return m_reviewState; }
    void setReviewState(const QVariantMap &state);
    bool revealSolution() const { return m_revealSolution; }
    void setRevealSolution(bool reveal);

    // Whether there is a task to answer (a round may come out empty).
    virtual bool hasTask() const { return true; }

    // The primary action: checks the answer, or moves on once it is answered. Practice only.
    // A field whose text reads as no number stops the check before anything is scored.
    Q_INVOKABLE void check();
    // What a number field says about its text, in the interface language: why it reads as no
    // number, or empty. Shown at the field in every mode, an exam's too (it tells nothing of
    // right or wrong).
    Q_INVOKABLE QString numberProblem(const QString &text, const QString &unit = QString()) const;
    // A new task in place of the current one; skipping changes no counter.
    Q_INVOKABLE void next();
    // Practice: fills in the solution before any check and finishes the task; the streak goes
    // to 0 and nothing is recorded.
    Q_INVOKABLE void revealNow();

    // The verdict on a right answer, and the closing sentence of a prompt (its space first), in
    // the interface language: only practice has a continue button for them to point at.
    QString correctVerdict() const;
    QString continuePointer() const;

    // The exam answer text of the current inputs (what the collector hands to the controller).
    QString examAnswer() const;
    // Practice: an answer was typed into the open task and not yet checked, so leaving asks.
    // A screen that checks in its own way overrides it to say when its task is done.
    Q_INVOKABLE virtual bool holdsTypedAnswer() const;

    void classBegin() override {}
    void componentComplete() override;

    // The fields that take a number: each text with the unit its task asks for, read and told
    // about by TypedNumber.
    virtual QList<TypedNumberText> typedNumbers() const { return {}; }

Q_SIGNALS:
    void changed();
    void reviewChanged();
    // A new task replaced the one before (the page scrolls back to its top).
    void taskStarted();

protected:
    explicit ExerciseScreenModel(ExerciseIdentity identity, QObject *parent = nullptr);

    // Runs once before the first task (loading a catalogue, say). It must not touch the object
    // after its first wait: the screen may close meanwhile, which the base checks. A throw
    // leaves the screen without a task.
    virtual QCoro::Task<void> prepare();
    // Draws the next task from the source and resets the inputs to empty.
    virtual void generateTask(SeededRandom &random) = 0;
    // The checker on the current inputs; never throws, changes nothing.
    virtual ExerciseVerdict checkAnswer() const = 0;
    // The inputs as the exam answer's "givenState"; restoreAnswer reads the same map back
    // (missing keys give empty inputs). Override one of the two: answerState where the stored
    // format fixes the order of its keys, which a QVariantMap would sort.
    virtual QVariantMap collectAnswer() const;
    virtual nlohmann::ordered_json answerState() const;
    virtual void restoreAnswer(const QVariantMap &state) = 0;
    // Fills the inputs with the solution; the text for the solution dialog, or empty for none.
    virtual QString applySolution() { return {}; }
    // After the learner asked for the solution: true keeps the wrong verdict on display, false
    // shows the verdict on the filled-in solution instead.
    virtual bool keepsWrongResultOnReveal() const { return true; }
    // The verdict a review with the solution shows: the stored answer's, else the solution's.
    virtual std::optional<ExerciseVerdict> revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const
    {
        return stored ? stored : std::optional<ExerciseVerdict>(checkAnswer());
    }
    // Whether the new-task action stays available once the task is finished.
    virtual bool refreshWhileAnswered() const { return false; }
    // Whether a wrong check finishes the task as a right one does, its corrections on display,
    // instead of leaving it open for another try; no wrong-answer dialog then offers a try.
    virtual bool wrongAnswerFinishesTask() const { return false; }
    // The seed the screen was opened with (explicitly or by its exam), none in free practice.
    std::optional<int> taskSeed() const;
    // Whether the check may run on the inputs now; false makes the primary action do nothing
    // (a choice not yet made).
    virtual bool canCheck() const { return true; }

    // The result on display: the verdict of the last check, kept while the solution is shown.
    const std::optional<ExerciseVerdict> &result() const { return m_result; }
    // Subclasses call this after every change of an input: a result on display goes.
    void inputsEdited();
    // The difficulty that the score passes on to the experience points.
    void setGrade(std::optional<XpGrade> grade) { m_grade = grade; }
    // For exercises whose kind follows the task (the IP version of a subnetting task).
    void setIdentity(ExerciseIdentity identity) { m_identity = std::move(identity); }
    // A review restore that shows the expected values beside the stored answer.
    void setSolutionShown(bool shown) { m_solutionShown = shown; }
    // A fresh task right away, finished or not (after choosing a difficulty); `resetCounters`
    // also starts the streak and the solved count again.
    void restartTask(bool resetCounters);
    // For an exercise with a check action of its own, which never finishes a task and opens
    // no wrong-answer dialog: counts the answer in the streak and solved counters and reports
    // it to the stores. Practice only.
    QCoro::Task<void> countOwnCheck(bool correct);
    // For an exercise whose check only shows the verdict: the task stays open, nothing is
    // counted or recorded. Practice only; refused like check() while a number field reads as
    // no number.
    void showVerdict();
    // Stops a check when a number field reads as no number, and says why; true when it did.
    bool refusesUnreadableNumber();

private:
    void resolveMode();
    void applyReview();
    static QCoro::Task<void> start(QPointer<ExerciseScreenModel> self);
    static QCoro::Task<void> runCheck(QPointer<ExerciseScreenModel> self);
    QCoro::Task<void> report(bool correct, int streak) const;
    QQuickItem *page() const;
    void newTask();
    // Notes the inputs of the task just handed out (see m_startAnswer).
    void noteStart();

    ExerciseIdentity m_identity;
    Mode m_mode = Practice;
    bool m_inScope = false;
    bool m_scopeReview = false;
    int m_seed = 0;
    std::optional<int> m_explicitSeed;
    bool m_started = false;
    bool m_ready = false;
    bool m_answered = false;
    // The inputs of the task as it was handed out, to tell a typed answer from them, and the
    // part counts they already had right, which the exam answer does not count.
    std::string m_startAnswer;
    std::optional<std::pair<int, int>> m_startParts;
    bool m_solutionShown = false;
    bool m_checking = false;
    int m_streak = 0;
    int m_solved = 0;
    std::optional<ExerciseVerdict> m_result;
    QString m_checkRefusal;
    std::optional<SeededRandom> m_random;
    std::optional<XpGrade> m_grade;
    QVariantMap m_reviewState;
    bool m_revealSolution = false;
};
