#pragma once

#include "services/cloud/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// Copies the results of finished quiz duels from the signed-in user's notifications into the
// local duel history (QuizPersistence::addPvpMatch).
//
// A notification is only a claim of its sender, so each one is checked against the duel
// document before it counts: it must carry a challengeId, the duel must be finished, its two
// participants must be the user and the notification's senderId, and the claimed scores and
// result must be those of the duel. Every duel is imported at most once, also after it has
// dropped out of the history's hundred entries.
namespace PvpResultImport {

inline constexpr const char *kImportedPrefix = "pvp_imported_results_";

// What was decided for one notification.
enum class Verdict {
    imported,
    notAResult,      // another type, or a result other than win, lose and draw
    noChallenge,     // no challengeId
    alreadyImported,
    unknownDuel,     // missing, refused or not finished
    notParticipant,  // the user and the sender are not the duel's two players
    scoreMismatch,   // scores or result differ from the duel document
};

// The checks that need no duel document: a verdict, or none when the duel must be read.
// Throws std::invalid_argument for a field of the wrong type.
std::optional<Verdict> precheck(const QString &uid, const cloud::Map &notification);
// The check of one notification against its duel document (none when it could not be read).
// Throws std::invalid_argument for a field of the wrong type.
Verdict judge(const QString &uid, const cloud::Map &notification, const std::optional<cloud::Map> &duel);

// Reads the user's notifications once and imports the sound duel results. Does nothing while
// nobody is signed in. A failure stops the import with the debug line
// "DEBUG: PvP-Ergebnis-Sync fehlgeschlagen: " + error; matches added before it stay. Never throws.
QCoro::Task<void> syncFromNotifications();

// The preference key of the user's imported duel identifiers.
QString importedKey(const QString &uid);

} // namespace PvpResultImport
