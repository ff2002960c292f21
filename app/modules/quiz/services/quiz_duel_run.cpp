/*
 * Stores the challenger's answers and score in the duel document. The write checks the sign-in and
 * the identifier first, then reads the document and updates it within one transaction. The two
 * save methods go through a shared helper that logs the outcome and turns a std::exception into a
 * text in the user's language, so their callers check a returned message instead of catching.
 */
#include "modules/quiz/services/quiz_duel_run.h"

#include "l10n/app_localizations.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "utils/debug_log.h"

namespace {

QString errorText(const std::exception &e)
{
    // Cloud errors are caught through their base class, so the cast is needed to get at their
    // code, which is put before the message.
    if (const auto *cloudError = dynamic_cast<const cloud::CloudError *>(&e))
        return cloud::CloudError::codeName(cloudError->code()) + QStringLiteral(": ") + cloudError->message();
    return QString::fromUtf8(e.what());
}

// The strings and the list are taken by value because the coroutine is suspended during the write
// and uses them afterwards, when a caller's temporaries may be gone.
QCoro::Task<std::optional<QString>> save(QString challengeId, QList<int> answers, int score, QString languageCode,
                                         QString successLine, QString failureLine)
{
    try {
        co_await QuizDuelRun::writeChallengerScore(challengeId, answers, score);
        logDebug(successLine + QString::number(score));
        co_return std::nullopt;
    } catch (const std::exception &e) {
        logError(failureLine + errorText(e));
    }
    // The user gets a general text; the actual cause goes only to the log.
    co_return QuizDuelRun::failureText(languageCode);
}

} // namespace

QCoro::Task<void> QuizDuelRun::writeChallengerScore(QString challengeId, QList<int> answers, int score)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    // As this is a coroutine, the exception reaches the caller at its co_await.
    if (!uid)
        throw QuizDuelRunError("not signed in");
    // The identifier comes from a document or a caller: it must not reach another path.
    if (challengeId.isEmpty() || challengeId.contains(QLatin1Char('/')) || challengeId == QLatin1String(".")
        || challengeId == QLatin1String(".."))
        throw QuizDuelRunError("not a duel identifier");

    const QString path = QLatin1String(kCollection) + QLatin1Char('/') + challengeId;
    cloud::Array list;
    for (int index : answers)
        list.emplace_back(index);
    cloud::Map fields{{QStringLiteral("challengerAnswers"), cloud::Value(std::move(list))},
                      {QStringLiteral("challengerScore"), cloud::Value(score)}};
    const QString me = *uid;

    // The closure holds its own copies of the path, the fields and the user id. Its coroutine
    // reads them after a suspension, so the function object has to live until the transaction has
    // ended.
    std::function<QCoro::Task<void>(cloud::Transaction &)> step =
        [path, fields, me](cloud::Transaction &tx) -> QCoro::Task<void> {
        // Reading through the transaction ties the checks to the update; with a separate read
        // beforehand, the status could change between the two.
        const cloud::DocSnapshot doc = co_await tx.get(path);
        if (!doc.exists)
            throw QuizDuelRunError("duel document missing");
        if (doc.value(QStringLiteral("challengerUid")).toString() != me)
            throw QuizDuelRunError("not the challenger of this duel");
        if (doc.value(QStringLiteral("status")).toString() != QLatin1String(kChallengerPlaying))
            throw QuizDuelRunError("the duel is no longer the challenger's to play");
        // The update names only the answers and the score. The status stays as it is, so a
        // repeated write still passes the status check until something else moves the duel on.
        tx.update(path, fields);
    };
    co_await CloudStore::instance().runTransaction<void>(std::move(step));
}

QCoro::Task<std::optional<QString>> QuizDuelRun::saveOnFinish(QString challengeId, QList<int> answers, int score,
                                                              QString languageCode)
{
    // An identifier such as "local_17" returns none, which the caller cannot tell from a saved
    // score.
    if (challengeId.startsWith(QLatin1String(kLocalIdPrefix)))
        co_return std::nullopt;
    // save() appends the score to the first line and the error text to the second, hence the colon
    // and space at their ends.
    const QString success = QStringLiteral("Score beim normalen Beenden gespeichert: ");
    const QString failure = QStringLiteral("beim Speichern des Scores beim normalen Beenden: ");
    const std::optional<QString> message = co_await save(challengeId, answers, score, languageCode, success, failure);
    co_return message;
}

QCoro::Task<std::optional<QString>> QuizDuelRun::saveOnAbort(QString challengeId, QList<int> answers, int score,
                                                             QString languageCode)
{
    const QString success = QStringLiteral("Score beim Abbruch gespeichert: ");
    const QString failure = QStringLiteral("beim Speichern des Scores beim Abbruch: ");
    const std::optional<QString> message = co_await save(challengeId, answers, score, languageCode, success, failure);
    co_return message;
}

QString QuizDuelRun::failureText(const QString &languageCode)
{
    // The texts are told apart by position: German, English, Spanish.
    return chooseText(languageCode, {QStringLiteral("Das Ergebnis der Herausforderung konnte nicht gespeichert werden."),
                                     QStringLiteral("The challenge result could not be saved."),
                                     QStringLiteral("No se pudo guardar el resultado del reto.")});
}
