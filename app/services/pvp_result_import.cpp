/*
 * Turns duel-result notifications into stored matches, but only after checking each claim against
 * the duel's own document. A sync queries the signed-in user's notifications, drops those that can
 * be decided locally, then fetches the duel and compares participants, scores and result. An
 * accepted match is stored first and its challenge id is then added to a per-user list in the
 * preferences, which later passes consult to skip it.
 */
#include "services/pvp_result_import.h"

#include "services/cloud/cloud_auth.h"
#include "services/preferences.h"
#include "services/quiz_persistence.h"
#include "utils/debug_log.h"

#include <stdexcept>

namespace PvpResultImport {

namespace {

const cloud::Value &field(const cloud::Map &m, const char *name)
{
    return cloud::valueOf(m, QString::fromLatin1(name));
}

// A text field: none when missing; a value of another type is an error.
std::optional<QString> textField(const cloud::Map &m, const char *name)
{
    // A stored null counts as missing, just like an absent field.
    const cloud::Value &v = field(m, name);
    if (v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw std::invalid_argument(std::string("field ") + name + " is not a text");
    return v.toString();
}

// A score made an integer by dropping the fraction; 0 when missing.
qint64 scoreField(const cloud::Map &m, const char *name)
{
    const cloud::Value &v = field(m, name);
    if (v.isNull())
        return 0;
    if (!v.isNumber())
        throw std::invalid_argument(std::string("field ") + name + " is not a number");
    return v.toInt();
}

QString resultFor(qint64 self, qint64 other)
{
    if (self > other)
        return QStringLiteral("win");
    if (self < other)
        return QStringLiteral("lose");
    return QStringLiteral("draw");
}

bool isResult(const QString &r)
{
    return r == QLatin1String("win") || r == QLatin1String("lose") || r == QLatin1String("draw");
}

} // namespace

QString importedKey(const QString &uid)
{
    // One list per user, so accounts sharing a device don't hide each other's results.
    return QString::fromLatin1(kImportedPrefix) + uid;
}

// Decides what the notification alone can settle. An empty return means the claim is still open
// and needs the duel; a field of the wrong type throws.
std::optional<Verdict> precheck(const QString &uid, const cloud::Map &n)
{
    const cloud::Value &type = field(n, "type");
    if (!type.isString() || type.toString() != QLatin1String("pvp_result"))
        return Verdict::notAResult;
    const std::optional<QString> result = textField(n, "result");
    if (!result || !isResult(*result))
        return Verdict::notAResult;
    // Called only for their type check: a malformed name or score throws here, before any duel is
    // read.
    textField(n, "opponentName");
    scoreField(n, "scoreSelf");
    scoreField(n, "scoreOther");
    const std::optional<QString> challengeId = textField(n, "challengeId");
    if (!challengeId || challengeId->isEmpty())
        return Verdict::noChallenge;
    if (Preferences::instance().getStringList(importedKey(uid)).value_or(QStringList()).contains(*challengeId))
        return Verdict::alreadyImported;
    return std::nullopt;
}

Verdict judge(const QString &uid, const cloud::Map &n, const std::optional<cloud::Map> &duel)
{
    // Checked again so that this function holds on its own: past this point the result is one of
    // the three known words and the scores are numbers or missing.
    if (const std::optional<Verdict> early = precheck(uid, n))
        return *early;
    const QString result = field(n, "result").toString();
    const qint64 self = scoreField(n, "scoreSelf");
    const qint64 other = scoreField(n, "scoreOther");
    if (!duel || field(*duel, "status").toString() != QLatin1String("finished"))
        return Verdict::unknownDuel;

    // The user and the sender must be the two sides of the duel. With user A and sender B,
    // challenger A and opponent B fits, as does the reverse; a duel between A and C does not.
    const QString sender = field(n, "senderId").toString();
    const QString challenger = field(*duel, "challengerUid").toString();
    const QString opponent = field(*duel, "opponentUid").toString();
    const bool userIsChallenger = challenger == uid && opponent == sender;
    const bool userIsOpponent = opponent == uid && challenger == sender;
    if (sender.isEmpty() || sender == uid || (!userIsChallenger && !userIsOpponent))
        return Verdict::notParticipant;

    // The duel stores scores by role, the notification by viewpoint. If the user is the opponent
    // and the duel holds challengerScore 5 and opponentScore 7, the claim must say self 7, other 5
    // and "win".
    const cloud::Value &mine = field(*duel, userIsChallenger ? "challengerScore" : "opponentScore");
    const cloud::Value &theirs = field(*duel, userIsChallenger ? "opponentScore" : "challengerScore");
    if (!mine.isNumber() || !theirs.isNumber() || mine.toInt() != self || theirs.toInt() != other
        || resultFor(self, other) != result)
        return Verdict::scoreMismatch;
    return Verdict::imported;
}

QCoro::Task<void> syncFromNotifications()
{
    // Kept for the whole run, so every check and write across the awaits concerns the same user.
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid)
        co_return;
    try {
        cloud::Query query = cloud::Query::of(QStringLiteral("notifications")).whereEqual(QStringLiteral("uid"), *uid);
        const cloud::QuerySnapshot snapshot = co_await CloudStore::instance().query(std::move(query));
        for (const cloud::DocSnapshot &doc : snapshot.docs) {
            // Most notifications are decided without reading their duel.
            if (precheck(*uid, doc.data))
                continue;
            const QString challengeId = field(doc.data, "challengeId").toString();
            // Stays empty when the duel doesn't exist or may not be read; the verdict is then
            // unknownDuel. Other cloud errors leave the loop for the outer catch.
            std::optional<cloud::Map> duel;
            try {
                const cloud::DocSnapshot d = co_await CloudStore::instance().get(QStringLiteral("pvp_challenges/") + challengeId);
                if (d.exists)
                    duel = d.data;
            } catch (const cloud::CloudError &e) {
                // A duel the user may not read is not the user's duel: skip the claim.
                if (e.code() != cloud::CloudError::Code::PermissionDenied)
                    throw;
            }
            if (judge(*uid, doc.data, duel) != Verdict::imported) {
                // A rejected claim isn't recorded, so a later sync judges it again.
                logWarning(QStringLiteral("PvP-Ergebnis verworfen: ") + doc.id);
                continue;
            }
            const QString result = field(doc.data, "result").toString();
            const QString opponentName = textField(doc.data, "opponentName").value_or(QStringLiteral("Unbekannt"));
            co_await QuizPersistence::addPvpMatch(challengeId, int(scoreField(doc.data, "scoreSelf")), opponentName,
                                                  result, int(scoreField(doc.data, "scoreOther")), *uid);
            // Recorded only after the match was stored: if storing throws, the id stays off the
            // list and the next sync retries. The list is read afresh because it may have changed
            // during the awaits. A second notification for the same duel in this snapshot is then
            // stopped by the precheck.
            QStringList imported = Preferences::instance().getStringList(importedKey(*uid)).value_or(QStringList());
            if (!imported.contains(challengeId)) {
                imported.append(challengeId);
                Preferences::instance().setStringList(importedKey(*uid), imported);
            }
        }
    } catch (const std::exception &e) {
        logDebug(QStringLiteral("PvP-Ergebnis-Sync fehlgeschlagen: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace PvpResultImport
