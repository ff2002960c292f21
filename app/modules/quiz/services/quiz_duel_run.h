#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// Why the challenger's write into a duel document was refused before it reached the cloud.
class QuizDuelRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The challenger's answers and score in the duel document "pvp_challenges/<id>".
class QuizDuelRun {
public:
    static constexpr const char *kCollection = "pvp_challenges";
    static constexpr const char *kChallengerPlaying = "challenger_playing";
    // Identifiers of duels whose document could not be created; the finish writes nothing for them.
    static constexpr const char *kLocalIdPrefix = "local_";

    // Updates "challengerAnswers" and "challengerScore" in one transaction that first reads the
    // document: refused (QuizDuelRunError) when nobody is signed in, the identifier is not a
    // plain document id, the document is missing, the signed-in user is not its challenger, or
    // its status is no longer "challenger_playing". Cloud failures pass through as CloudError.
    static QCoro::Task<void> writeChallengerScore(QString challengeId, QList<int> answers, int score);

    // The two writes of the quiz screen with their log lines; each gives the failure's text for
    // the user, or none on success. The finish skips identifiers that begin with "local_"; the
    // abort writes whatever the identifier looks like.
    static QCoro::Task<std::optional<QString>> saveOnFinish(QString challengeId, QList<int> answers, int score,
                                                            QString languageCode);
    static QCoro::Task<std::optional<QString>> saveOnAbort(QString challengeId, QList<int> answers, int score,
                                                           QString languageCode);

    // The text shown when a write failed.
    static QString failureText(const QString &languageCode);
};
