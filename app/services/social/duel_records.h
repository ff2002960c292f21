#pragma once

#include "models/question.h"
#include "models/quiz_result.h"
#include "services/cloud/cloud_store.h"
#include "services/social/social_common.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class SeededRandom;

// Quiz duels: the challenge record in `pvp_challenges`, the answer order both sides share, the
// challenger's start and the opponent's acceptance.
namespace Duel {

inline constexpr const char *kCollection = "pvp_challenges";
inline constexpr const char *kChallengerPlaying = "challenger_playing";
inline constexpr const char *kWaitingForOpponent = "waiting_for_opponent";
inline constexpr const char *kFinished = "finished";
inline constexpr const char *kCancelled = "cancelled";
// The category value that stands for the whole catalogue, stored in German in every language.
inline constexpr const char *kAllQuestions = "Zufall (ALLE FRAGEN)";
inline constexpr int kAddTimeoutMs = 10000;

LocalizedText allQuestionsLabel();
// The stored value or one of its translated labels.
bool isAllQuestions(const QString &category);

// The questions a duel draws from. With no exam chosen, `unlabelledWithoutExam` takes the
// questions without an exam label (the friends dialog); otherwise there are none.
QList<QuestionPtr> pool(const QList<QuestionPtr> &questions, QuizMode mode, const std::optional<QString> &category,
                        const std::optional<QString> &exam, bool unlabelledWithoutExam = false);

// A permutation of 0..n-1 for a question with n answers.
QList<int> generateAnswerOrder(const Question &question, SeededRandom &random);
// "[[2,0,1,3],[1,0,2]]": JSON text without spaces.
QString answerOrderText(const QList<QList<int>> &orders);
// Text (JSON) or a stored nested array; anything unreadable gives an empty list.
QList<QList<int>> parseAnswerOrder(const cloud::Value &stored);
// Position k holds the answer at order[k]; positions beyond the answers are skipped.
QList<Answer> applyAnswerOrder(const Question &question, const QList<int> &order);
// The question as the duel hands it to the quiz: its answers arranged, no statistics, no
// favourite mark, no subcategory.
QuestionPtr duelQuestion(const Question &question, QList<Answer> answers);

// Correct answers among positions chosen on the arranged questions (-1: time ran out).
int scoreOf(const QList<QuestionPtr> &arranged, const QList<int> &answers);

// The outcome with the opponent's score a and the challenger's score b.
struct Outcome {
    QString opponentResult;    // "win", "lose" or "draw"
    QString challengerResult;
    QString defenderTitle;     // the opponent's result dialog, German in every language
    QString defenderBody;
    int opponentScore = 0;
    int challengerScore = 0;
};
Outcome decide(int opponentScore, int challengerScore, const QString &challengerName);

// What the quiz page gets for one side of a duel.
struct Play {
    QString challengeId;
    std::optional<QString> category;
    std::optional<QString> exam;
    QList<QuestionPtr> questions;
    std::optional<int> secondsPerQuestion;
    bool isOpponent = false;
    std::optional<int> challengerScore;
};
// Runs the quiz page: the result as soon as the run ends (its result page may still be
// shown, or the app closed on it), none when the player left early.
using Player = std::function<QCoro::Task<std::optional<QuizResult>>(Play)>;
// The quiz screen installs the player that runs its page when it registers; until then the
// installed player plays nothing.
void setQuizScreenPlayer(Player player);
Player quizScreenPlayer();

struct StartInput {
    QString opponent;  // nickname as typed or chosen
    QuizMode mode = QuizMode::category;
    std::optional<QString> category;
    std::optional<QString> exam;
    int questionCount = 10;
    int secondsPerQuestion = 30;
    bool fromDialog = false;  // the friends screen's dialog rather than the duel screen
};

struct StartReport {
    enum class Kind {
        invalid,    // an input is missing or the opponent is unknown: the dialog stays open
        failed,     // an error, shown as the message
        abandoned,  // the page closed or the challenger left the quiz: nothing to show
        sent,       // the challenge waits for the opponent; message may be empty (dialog)
    };
    Kind kind = Kind::failed;
    LocalizedText message;
    QString challengeId;
};

// The challenger's start (both entries). `beforePlay` runs just before the quiz opens (the
// dialog closes there); `stillOpen` tells whether the starting page is still shown.
QCoro::Task<StartReport> start(StartInput input, Player play, std::function<bool()> stillOpen = {},
                               std::function<void()> beforePlay = {});

// The opponent's side of a challenge from the inbox. Refused (social::SocialError) unless the
// stored duel waits for the signed-in user; the questions come from the whole catalogue in the
// challenger's answer order, and the challenger's score is recounted from the stored answers.
// None when the opponent left the quiz early.
QCoro::Task<std::optional<Outcome>> accept(QString challengeId, Player play);

} // namespace Duel
