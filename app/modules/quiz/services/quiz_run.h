#pragma once

#include "models/answer.h"
#include "models/question.h"
#include "models/quiz_result.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QuizProvider;

// What a quiz run is started with (all optional; see QuizRun for how they combine).
struct QuizRunArgs {
    std::optional<QString> category;
    std::optional<QString> exam;
    std::optional<QList<QuestionPtr>> questions;
    bool isSurvival = false;
    std::optional<int> challengerScore;
    std::optional<QString> challengeId;
    bool isOpponent = false;
    std::optional<int> secondsPerQuestion;
    bool isDuel = false;
};

// The waits of a run; tests shorten them.
struct QuizRunTiming {
    int startDelayMs = 100;
    int cataloguePollMs = 100;
    int tickMs = 1000;
    int advanceMs = 500;
    int survivalEndMs = 1000;
};

// What was recorded at one run position.
struct QuizRunRecord {
    bool correct = false;
    int answerIndex = -1;           // display position of the chosen answer, -1 for a time-out
    std::optional<Answer> chosen;   // none for a time-out
};

// One wrongly answered (or timed-out) position, for the review.
struct QuizReviewEntry {
    QuestionPtr question;
    std::optional<Answer> chosen;
    int position = 0;
};

// One quiz run, from building its question list to its end-of-run awards, free of the user
// interface: the quiz screen shows it and forwards taps. Every kind of run shares it (normal,
// wrong answers, banned questions, exam simulation, survival, both sides of a duel).
//
// Delayed steps (start, catalogue wait, automatic advance, ticks) check that the run is still
// alive; an answer handler whose run is destroyed meanwhile finishes its storage calls and
// leaves the run alone.
class QuizRun : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kWrongAnswersCategory = "Fehlerhafte Fragen";
    static constexpr const char *kBannedCategory = "Verbannten Fragen";
    static constexpr const char *kAllCategory = "Alle";
    static constexpr int kSecondsPerExamQuestion = 30;
    static constexpr int kSurvivalStartSeconds = 30;
    static constexpr int kSurvivalBonusSeconds = 10;

    enum class Phase { Starting, Running, Finished, Closed };
    // What the back action does.
    enum class BackAction { WentBack, Close, AskAbort };

    // The services a run talks to; empty members take the application's.
    struct Services {
        QuizProvider *provider = nullptr;
        // The experience award of a first right answer. Started in the background: an answer
        // never waits for it (nor for the cloud push behind it).
        std::function<QCoro::Task<void>()> awardXp;
        // The achievement calls at the end of a run, never awaited.
        std::function<QCoro::Task<void>(int correct)> survivalAchievements;
        std::function<QCoro::Task<void>(double percent)> examAchievements;
        // The challenger's write into the duel document; gives the failure's message, or none.
        std::function<QCoro::Task<std::optional<QString>>(QString challengeId, QList<int> answers, int score, bool abort)>
            duelWrite;
        QString languageCode = QStringLiteral("de");
        std::optional<quint64> seed;  // none: from the clock
    };

    QuizRun(QuizRunArgs args, Services services, QuizRunTiming timing = {}, QObject *parent = nullptr);
    ~QuizRun() override;

    // Builds the run list after the start delay, once the catalogue has questions.
    void start();
    // Stops the timer; nothing of the run acts any more.
    void dispose();

    // Taps and buttons.
    QCoro::Task<void> answer(int displayPosition);
    QCoro::Task<void> next();
    void previous();
    // The finish button on the last answered question.
    void finish();
    BackAction back();
    // After "Ja" in the ban dialog: bans the shown question (unbans it in the banned-question
    // run) and takes it out of the run.
    QCoro::Task<void> banShown();
    void toggleFavoriteShown();
    // "Leave and lose" in the abort question: the challenger's interim write, then closing.
    QCoro::Task<void> abortDuel();
    // The result page's main-menu button: closing with the result (a survival run closes
    // without one), once the challenger's final write is done.
    QCoro::Task<void> leaveFromResult();
    // Both sides of a duel hand it on as the run ends, before the result page is left, so a
    // closed app still does: the challenger after its final write, the opponent at once.
    bool isChallenger() const { return isDuelRun() && !m_args.isOpponent; }
    bool duelFinishStored() const { return m_duelStored; }
    // One countdown second (the run's timer calls it).
    void tick();

    // The kind of run.
    const QuizRunArgs &args() const { return m_args; }
    bool isExam() const { return m_args.exam.has_value(); }
    bool isDuelRun() const { return m_args.challengeId.has_value(); }
    bool isTimedDuel() const { return m_args.secondsPerQuestion.has_value() && !m_args.isSurvival; }
    bool isWrongAnswerRun() const { return m_args.category == QLatin1String(kWrongAnswersCategory); }
    bool isBannedRun() const { return m_args.category == QLatin1String(kBannedCategory); }
    bool advancesAutomatically() const { return isExam() || m_args.isSurvival || isDuelRun(); }
    bool showsNavigation() const { return !m_args.isSurvival && !isDuelRun(); }
    bool showsAnswerDetails() const { return !isExam(); }
    QString title() const;

    // The run state.
    Phase phase() const { return m_phase; }
    const QList<QuestionPtr> &questions() const { return m_questions; }
    QuestionPtr shownQuestion() const;
    int currentIndex() const { return m_currentIndex; }
    const QList<Answer> &shuffledAnswers() const { return m_shuffledAnswers; }
    bool answered() const { return m_answered; }
    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    const QList<QuizRunRecord> &records() const { return m_records; }
    std::optional<int> remainingSeconds() const { return m_remainingSeconds; }
    std::optional<QString> lastAnswered() const { return m_lastAnswered; }
    bool isLastQuestion() const { return m_currentIndex + 1 >= m_questions.size(); }
    bool canGoBack() const { return m_currentIndex >= 1; }
    bool canGoNext() const;
    bool isShownFavorite() const;
    int correctCount() const;
    int wrongCount() const;

    // The result page.
    bool resultsRecorded() const { return m_resultsRecorded; }
    int previousHighScore() const { return m_previousHighScore; }
    bool isNewHighScore() const { return correctCount() > m_previousHighScore; }
    // Right answers over every question of the run: unanswered positions count as wrong.
    double examPercent() const;
    QList<QuizReviewEntry> reviewEntries() const;
    QuizResult result() const;

    // "mm:ss", both with two digits at least.
    static QString countdownText(int seconds);
    // A stored time stamp as "d.M.yyyy H:mm"; none when it does not read as a date and time.
    static std::optional<QString> lastAnsweredText(const QString &stored);

Q_SIGNALS:
    void changed();
    // The page is to close; with the result only from the result page.
    void closeRequested(std::optional<QuizResult> result);
    // The duel write failed; the message is for the user.
    void duelWriteFailed(const QString &message);
    // A duel run ended (the challenger's final write done or failed): the duel goes on with
    // the result. Once per run.
    void duelFinishDone(const QuizResult &result);

private:
    QCoro::Task<void> run();
    QCoro::Task<void> buildRunList();
    QCoro::Task<void> autoAdvance(QuestionPtr question, bool right);
    void restoreRecordedChoice();
    void shuffleAnswers();
    void startTimer();
    void stopTimer();
    void endRun();
    void recordResults();
    QCoro::Task<void> storeDuelFinish();
    // The challenger's answers so far into the duel; false when the run went meanwhile.
    QCoro::Task<bool> writeChallengerScore(bool abort);
    void timeOutShown();
    void removeAt(int position);
    int positionOf(const QuestionPtr &question) const;
    void requestClose(std::optional<QuizResult> result);
    bool alive() const { return m_phase != Phase::Closed; }
    QuizProvider &provider() const;

    QuizRunArgs m_args;
    Services m_services;
    QuizRunTiming m_timing;
    SeededRandom m_random;

    Phase m_phase = Phase::Starting;
    QList<QuestionPtr> m_questions;
    int m_currentIndex = 0;
    QList<Answer> m_shuffledAnswers;
    bool m_answered = false;
    std::optional<int> m_selectedIndex;
    QList<QuizRunRecord> m_records;
    std::optional<int> m_remainingSeconds;
    std::optional<QString> m_lastAnswered;
    bool m_resultsRecorded = false;
    int m_previousHighScore = 0;
    bool m_leaving = false;
    bool m_duelStored = false;
    QTimer m_timer;
};
