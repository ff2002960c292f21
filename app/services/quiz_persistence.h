#pragma once

#include "models/question.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <stdexcept>

// A stored quiz record that cannot be read (not JSON, or of the wrong shape), or a write that
// did not reach the preference file. An unreadable value is left as it is.
class QuizStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct QuizCategoryStats {
    QString category;
    int answered = 0;
    int correct = 0;
    friend bool operator==(const QuizCategoryStats &, const QuizCategoryStats &) = default;
};

// Totals over every recorded answer; categories in order of first appearance.
struct QuizStatistics {
    int totalAnswered = 0;
    int totalCorrect = 0;
    QList<QuizCategoryStats> categoryStats;
};

// What the older stored question list says about one question.
struct StoredQuestionData {
    int answeredCount = 0;
    std::optional<QDateTime> lastAnswered;
};

struct PvpStats {
    int win = 0;
    int lose = 0;
    int draw = 0;
    friend bool operator==(const PvpStats &, const PvpStats &) = default;
};

// The quiz's records in the local preferences: answer statistics per question, the list of
// wrongly answered questions, duel counters and per-user duel histories, and the older stored
// question list. Static operations without state of their own; each reads its key, computes
// and writes the whole value in one step, so overlapping calls never lose an update.
class QuizPersistence {
public:
    static constexpr const char *kQuestionStatsPrefix = "question_stats_";
    static constexpr const char *kWrongQuestionsKey = "wrong_questions";
    static constexpr const char *kOldStatisticsKey = "quiz_statistics";
    static constexpr const char *kPvpStatisticsKey = "pvp_statistics";

    // Question statistics.
    static QCoro::Task<void> updateQuestionStats(const QString &questionId, const QString &category, bool correct);
    static QCoro::Task<std::optional<nlohmann::ordered_json>> getQuestionStats(const QString &questionId);
    static QCoro::Task<QuizStatistics> getStatistics();

    // Wrong-answer list, in the order the identifiers were first added.
    static QCoro::Task<QStringList> getWrongQuestionIds();
    static QCoro::Task<void> addWrongQuestion(const QString &questionId);
    static QCoro::Task<void> removeWrongQuestion(const QString &questionId);

    // Older statistics (read only). None when the key is absent.
    static QCoro::Task<std::optional<QList<Question>>> loadQuestions();
    static QCoro::Task<std::optional<StoredQuestionData>> getQuestionData(const QString &questionId);
    // getQuestionData for every identifier at once (the first record of each), so that the
    // catalogue load decodes the list once instead of once per question. Only the fields it
    // returns are read, so a record damaged elsewhere does not fail it.
    static QCoro::Task<QHash<QString, StoredQuestionData>> getAllQuestionData();

    // Duel records.
    static QCoro::Task<void> addPvpResult(const QString &result);
    static QCoro::Task<PvpStats> getPvpStats();
    // Records a finished duel for the user (newest first, at most 100) and counts its result,
    // unless the user identifier is empty or the challenge is already in the history.
    static QCoro::Task<void> addPvpMatch(const std::optional<QString> &challengeId, int myScore,
                                         const QString &opponentName, const QString &result, int theirScore,
                                         const QString &userId);
    static QCoro::Task<QList<nlohmann::ordered_json>> getPvpMatchHistory(const QString &userId);
    static QString pvpHistoryKey(const QString &userId);

    static constexpr int kMaxPvpHistory = 100;

    // Called after a newly recorded duel win. The achievements code installs the step that
    // reports the win and shows the toasts of newly unlocked achievements; without one a win
    // is only recorded.
    using PvpWinHandler = std::function<QCoro::Task<void>()>;
    static void setPvpWinHandler(PvpWinHandler handler);
};
