#pragma once

// Public nicknames of signed-in users: proposals, the first choice, reading, the monthly
// change and the retirement of nicknames of an older format. Every operation acts on the user
// who is signed in now (CloudAuth) and reaches the cloud through CloudStore.
//
//   std::optional<QString> mine = co_await readExistingNickname();
//   QString proposal = (co_await generateNicknameChoices()).value(0);
//   QString stored = co_await persistChosenNickname(proposal);   // may differ after a lost race
//   NicknameChangeResult r = co_await changeNicknameForCurrentUser(QStringLiteral("Router"));

#include "engine/services/cloud_value.h"
#include "services/accounts/nickname_format.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

enum class NicknameChangeStatus { ok, notLoggedIn, cooldown, taken, invalid, unchanged, failed };

struct NicknameChangeResult {
    NicknameChangeStatus status = NicknameChangeStatus::failed;
    std::optional<QString> nickname;     // the new one for ok, the unchanged one for unchanged
    std::optional<QDateTime> nextAllowed;  // set for cooldown when known
};

// A list with one complete, free nickname drawn from the word lists.
QCoro::Task<QStringList> generateNicknameChoices();

// Stores a first nickname for the signed-in user and returns it. The reservation is made in
// one transaction with the user document and only when the name is free or already the
// user's: when another user reserved it meanwhile, a new suffix for the same base is drawn,
// so the returned nickname can differ from the one passed. Throws "Kein User eingeloggt"
// without a user, and the store's error when writing fails.
QCoro::Task<QString> persistChosenNickname(QString nickname);

// The signed-in user's nickname of the current format, or nothing. A nickname of an older
// format is retired on the way. Store failures, and a non-text nickname field, are thrown.
QCoro::Task<std::optional<QString>> readExistingNickname();

// True when the signed-in user's nickname had an older format and was removed.
QCoro::Task<bool> retireLegacyNicknameIfNeeded();

// Whether a change is allowed now, and when not, the first moment it is again.
QCoro::Task<std::pair<bool, std::optional<QDateTime>>> nicknameChangeAllowedNow();
bool nicknameChangedThisMonth(const QDateTime &time);
// Local midnight of the first day of the month after the time's month.
QDateTime nicknameNextChangeAllowed(const QDateTime &time);

// The once-a-month change to a wanted base or full nickname.
QCoro::Task<NicknameChangeResult> changeNicknameForCurrentUser(QString wanted);

// The user ticked the privacy box in a sign-in dialog of this session: the first nickname
// then records the consent time. Without it no consent is written.
void notePrivacyConsent(const QString &uid);
bool hasPrivacyConsent(const QString &uid);

// The steps behind the operations above, for the dialogs and tests.
namespace nickname_detail {

inline constexpr const char *kCollection = "nicknames";
inline constexpr const char *kUsers = "users";
inline constexpr const char *kPrefNickname = "nickname";

const QStringList &firstWords();
const QStringList &secondWords();
QString _baseName();
QString _compose(const QString &base, const QString &suffix);
// Whether the nickname's reservation document exists (one read).
QCoro::Task<bool> _isTaken(QString nickname);
// A complete nickname for the base that is free or already the signed-in user's.
QCoro::Task<QString> _uniqueForBase(QString base);
QCoro::Task<bool> _retireLegacyNicknameIfPresent();
// Removes the nickname from the user document, its reservation (only when it is the user's)
// and the local preference; each step is skipped on failure.
QCoro::Task<void> _retireNickname(QString uid, QString nickname);
std::optional<QDateTime> _asDateTime(const veltaro::cloud::Value &value);
QCoro::Task<void> _updateFriendRequestDisplayNames(QString nickname, QString uid);

// The path of a nickname's reservation document; empty for a name that cannot be one.
QString reservationPath(const QString &nickname);
// Local date and time in ISO form without a zone, with milliseconds.
QString consentTimestamp(const QDateTime &localTime);
// The draws of the suffixes and bases, fixed for tests.
void seedRandomForTests(quint64 seed);
// Forgets the consents noted in this session (tests).
void resetConsentsForTests();

} // namespace nickname_detail
