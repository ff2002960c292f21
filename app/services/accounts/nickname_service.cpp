/*
 * Keeps a nickname in two places that belong together: the user's document holds the name, and a
 * reservation document under the lower-case nickname holds the owner's uid. Free names are sought
 * with plain reads, whose answer can be outdated a moment later. The transactions in
 * persistChosenNickname and changeNicknameForCurrentUser therefore read the reservation again
 * before they write both documents. Freeing the old reservation and renaming friend requests come
 * after a change, and store errors there do not undo it. The random generator and the noted
 * consents live for the whole process and are shared by these functions.
 */
#include "services/accounts/nickname_service.h"

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "services/store_clock.h"
#include "utils/debug_log.h"
#include "utils/seeded_random.h"

#include <QSet>

#include <memory>
#include <stdexcept>

using veltaro::cloud::CloudError;
using veltaro::cloud::DocSnapshot;
using veltaro::cloud::Map;
using veltaro::cloud::Query;
using veltaro::cloud::Transaction;
using veltaro::cloud::Value;

namespace {

// Optional, so that the generator is seeded from the clock on first use, while seedRandomForTests
// can put a fixed one in its place at any time.
std::optional<SeededRandom> &randomSlot()
{
    static std::optional<SeededRandom> random;
    return random;
}

SeededRandom &nicknameRandom()
{
    auto &slot = randomSlot();
    if (!slot)
        slot.emplace(SeededRandom::fromClock());
    return *slot;
}

// Held in memory only: a consent noted here is forgotten when the process ends, unless
// persistChosenNickname has written it to the user document.
QSet<QString> &consents()
{
    static QSet<QString> uids;
    return uids;
}

QString userPath(const QString &uid)
{
    return QLatin1String(nickname_detail::kUsers) + QLatin1Char('/') + uid;
}

QString randomSuffix()
{
    // Starting at 1000 gives four digits without padding, as the format demands, and keeps random
    // draws away from the reserved suffix 0000.
    return QString::number(1000 + nicknameRandom().nextInt(9000));
}

// The nickname field as text; a value of another type is a broken document.
std::optional<QString> nicknameField(const DocSnapshot &doc)
{
    const Value &v = doc.value(QStringLiteral("nickname"));
    if (v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw std::runtime_error("nickname is not a text");
    if (v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// What a transaction of the change found in its way.
struct ChangeRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

namespace nickname_detail {

const QStringList &firstWords()
{
    // Split at single spaces, so every literal but the last ends in a space. Without it two words
    // would fuse, and a doubled space would add an empty word.
    static const QStringList words = QStringLiteral(
        "Adresse Array Backup BIOS Bit Branch Byte Cipher Client Cloud Cluster Commit Container CPU Datenbank DHCP "
        "Diagramm DNS Docker Domain Firewall Funktion Git Hardware Hash Host Index Interface Java Kernel Klasse "
        "Leitung Linux Logik Maske Mathe Methode Modul NAT Netzwerk Objekt Package Paket Port Projekt Protokoll "
        "Prozess Python Query Queue RAID Relais Repo Router Schema Schaltung Schleife Script Server Service Session "
        "Software Speicher SQL Stack Subnetting Subnetz Switch System Thread Ticket Token VLAN Windows")
                                         .split(QLatin1Char(' '));
    return words;
}

const QStringList &secondWords()
{
    static const QStringList words = QStringLiteral(
        "Admin Analyst Architekt Azubi Berater Coach Coder Dev Entwickler Experte Fachkraft Helfer Ingenieur Meister "
        "Operator Planer Praktikant Programmierer Prüfling Scripter Spezialist Support Techniker Tester Trainer Tutor")
                                         .split(QLatin1Char(' '));
    return words;
}

QString _baseName()
{
    const QString first = firstWords().at(nicknameRandom().nextInt(firstWords().size()));
    return first + secondWords().at(nicknameRandom().nextInt(secondWords().size()));
}

QString _compose(const QString &base, const QString &suffix)
{
    return composeNickname(base, suffix);
}

// Spellings that differ only in case share one reservation: "Router#4711" and "ROUTER#4711" both
// give nicknames/router#4711. A slash would add a path level and address another document, so such
// a name gets no path.
QString reservationPath(const QString &nickname)
{
    const QString key = nicknameKey(nickname);
    if (key.isEmpty() || key.contains(QLatin1Char('/')))
        return {};
    return QLatin1String(kCollection) + QLatin1Char('/') + key;
}

QCoro::Task<bool> _isTaken(QString nickname)
{
    const QString path = reservationPath(nickname);
    // A name that cannot be reserved counts as taken, so the search in _uniqueForBase passes over
    // it without a read.
    if (path.isEmpty())
        co_return true;
    const DocSnapshot doc = co_await CloudStore::instance().get(path);
    co_return doc.exists;
}

// Tries the fixed suffix of a reserved base, then random suffixes, then every suffix in order, and
// at last starts again with a drawn base. The result can thus have another base than the one asked
// for. Nothing is reserved here; the caller's transaction has to do that. Store errors end the
// search and reach the caller.
QCoro::Task<QString> _uniqueForBase(QString base)
{
    QString current = base;
    for (;;) {
        if (const auto fixed = reservedNicknameSuffix(current)) {
            const QString candidate = _compose(current, *fixed);
            if (!co_await _isTaken(candidate))
                co_return candidate;
            // Taken may still mean taken by this user, so the owner is read as well. If someone
            // else holds the name, the search goes on with ordinary suffixes.
            const DocSnapshot doc = co_await CloudStore::instance().get(reservationPath(candidate));
            const auto uid = CloudAuth::instance().uid();
            if (uid && doc.value(QStringLiteral("uid")).toString() == *uid)
                co_return candidate;
        }
        // Random draws come first because they usually hit a free suffix after few reads, while
        // the ordered scan below can need up to 9000.
        for (int i = 0; i < 24; ++i) {
            const QString candidate = _compose(current, randomSuffix());
            if (!co_await _isTaken(candidate))
                co_return candidate;
        }
        for (int n = 1000; n <= 9999; ++n) {
            const QString candidate = _compose(current, QString::number(n));
            if (!co_await _isTaken(candidate))
                co_return candidate;
        }
        current = _baseName();
    }
}

// The three steps are guarded separately: a store error in one is logged and the next still runs.
// The local preference is therefore cleared even when the cloud could not be reached.
QCoro::Task<void> _retireNickname(QString uid, QString nickname)
{
    CloudStore &store = CloudStore::instance();
    try {
        const Map removal{{QStringLiteral("nickname"), Value::fieldDelete()}};
        co_await store.merge(userPath(uid), removal);
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("Nickname"), QStringLiteral("Feld nicht entfernt: ") + errorText(e));
    }
    // Another user's reservation of the same name stays untouched.
    const QString path = reservationPath(nickname);
    if (!path.isEmpty()) {
        try {
            const DocSnapshot doc = co_await store.get(path);
            if (doc.exists && doc.value(QStringLiteral("uid")).toString() == uid)
                co_await store.remove(path);
        } catch (const std::exception &e) {
            logComponent(QStringLiteral("Nickname"), QStringLiteral("Reservierung nicht entfernt: ") + errorText(e));
        }
    }
    Preferences::instance().remove(QLatin1String(kPrefNickname));
}

QCoro::Task<bool> _retireLegacyNicknameIfPresent()
{
    const auto uid = CloudAuth::instance().uid();
    if (!uid)
        co_return false;
    const QString me = *uid;
    const DocSnapshot doc = co_await CloudStore::instance().get(userPath(me));
    const Value &v = doc.value(QStringLiteral("nickname"));
    // A nickname field that is not text is left alone and answered with false, whereas
    // readExistingNickname throws for it.
    if (!v.isString() || v.toString().isEmpty() || isCurrentNicknameFormat(v.toString()))
        co_return false;
    co_await _retireNickname(me, v.toString());
    co_return true;
}

// Timestamps are turned into local time because the month rule compares local calendar dates. Text
// is tried with milliseconds first and then as plain ISO. Anything else gives nothing, which the
// month checks treat as no earlier change.
std::optional<QDateTime> _asDateTime(const Value &value)
{
    if (value.isTimestamp())
        return value.toTimestamp().toDateTime().toLocalTime();
    if (value.isString()) {
        QDateTime t = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!t.isValid())
            t = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

// The user can be on either side of a request, hence two queries and two name fields. Each update
// has its own guard, so one refused document does not stop the rest; an error of the queries
// themselves goes to the caller.
QCoro::Task<void> _updateFriendRequestDisplayNames(QString nickname, QString uid)
{
    CloudStore &store = CloudStore::instance();
    const QString collection = QStringLiteral("friend_requests");
    Query byRequester = Query::of(collection);
    byRequester.whereEqual(QStringLiteral("requesterId"), uid);
    Query byTarget = Query::of(collection);
    byTarget.whereEqual(QStringLiteral("targetId"), uid);
    const auto asRequester = co_await store.query(byRequester);
    const auto asTarget = co_await store.query(byTarget);
    const Map requesterName{{QStringLiteral("requesterName"), nickname}};
    const Map targetName{{QStringLiteral("targetName"), nickname}};
    for (const DocSnapshot &doc : asRequester.docs) {
        try {
            co_await store.update(doc.path, requesterName);
        } catch (const std::exception &) {
        }
    }
    for (const DocSnapshot &doc : asTarget.docs) {
        try {
            co_await store.update(doc.path, targetName);
        } catch (const std::exception &) {
        }
    }
}

QString consentTimestamp(const QDateTime &localTime)
{
    // QDateTime holds milliseconds, so the microsecond digits would always be zero.
    return localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

void seedRandomForTests(quint64 seed)
{
    // Replaces a generator already in use, so the sequence starts afresh with each call.
    randomSlot().emplace(seed);
}

void resetConsentsForTests()
{
    consents().clear();
}

} // namespace nickname_detail

using namespace nickname_detail;

QCoro::Task<QStringList> generateNicknameChoices()
{
    QSet<QString> drawn;
    QStringList out;
    for (int attempt = 0; out.size() < 1 && attempt < 40; ++attempt) {
        const QString base = firstWords().at(nicknameRandom().nextInt(firstWords().size()))
                             + secondWords().at(nicknameRandom().nextInt(secondWords().size()));
        if (drawn.contains(base))
            continue;
        drawn.insert(base);
        // The name was free when it was read, but is not held for the user until
        // persistChosenNickname has run.
        out.append(co_await _uniqueForBase(base));
    }
    co_return out;
}

// Expects a complete nickname, since only the reservation path is checked here and not the format.
// Up to five names are tried, each later one with the base of the name just lost.
QCoro::Task<QString> persistChosenNickname(QString nickname)
{
    const auto signedIn = CloudAuth::instance().uid();
    if (!signedIn)
        throw std::runtime_error("Kein User eingeloggt");
    const QString uid = *signedIn;
    const bool consent = hasPrivacyConsent(uid);
    QString candidate = nickname;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString name = candidate;
        const QString path = reservationPath(name);
        if (path.isEmpty())
            throw std::runtime_error("Ungültiger Spielername");
        // Fixed before the transaction starts, so the body writes the same time even if the store
        // runs it more than once.
        const QString consentAt = consentTimestamp(StoreClock::now());
        // Checked and written in one transaction: a name reserved by someone else meanwhile
        // is never overwritten.
        std::function<QCoro::Task<bool>(Transaction &)> reserve = [uid, name, path, consent,
                                                                   consentAt](Transaction &tx) -> QCoro::Task<bool> {
            const DocSnapshot doc = co_await tx.get(path);
            // The user's own reservation passes, so repeating the call with a name already stored
            // succeeds again.
            if (doc.exists && doc.value(QStringLiteral("uid")).toString() != uid)
                co_return false;
            // No nicknameChangedAt is written: the first choice does not use up the change of the
            // month.
            Map user{{QStringLiteral("nickname"), name}};
            if (consent)
                user.emplace(QStringLiteral("datenschutzZugestimmt"), consentAt);
            // The user document is merged to keep its other fields, while the reservation is set
            // whole, as it holds nothing but the owner.
            tx.merge(userPath(uid), std::move(user));
            tx.set(path, Map{{QStringLiteral("uid"), uid}});
            co_return true;
        };
        const bool stored = co_await CloudStore::instance().runTransaction<bool>(std::move(reserve));
        if (stored)
            co_return name;
        logComponent(QStringLiteral("Nickname"), name + QStringLiteral(" wurde gerade vergeben, neuer Versuch"));
        // Only a lost race gets here, as store errors leave the function by exception. From
        // "Router#4711" the base "Router" is kept and a new suffix sought, for example
        // "Router#2083".
        candidate = co_await _uniqueForBase(nicknameBaseOf(name));
    }
    throw std::runtime_error("Spielername ist vergeben");
}

QCoro::Task<std::optional<QString>> readExistingNickname()
{
    const auto signedIn = CloudAuth::instance().uid();
    if (!signedIn)
        co_return std::nullopt;
    const QString uid = *signedIn;
    const DocSnapshot doc = co_await CloudStore::instance().get(userPath(uid));
    const std::optional<QString> nickname = nicknameField(doc);
    if (!nickname)
        co_return std::nullopt;
    if (isCurrentNicknameFormat(*nickname))
        co_return nickname;
    // The caller sees no nickname afterwards, the same as for a user who has not chosen one yet.
    co_await _retireNickname(uid, *nickname);
    co_return std::nullopt;
}

QCoro::Task<bool> retireLegacyNicknameIfNeeded()
{
    co_return co_await _retireLegacyNicknameIfPresent();
}

// Counts calendar months, not days: after a change on 31 January, 1 February is already a new
// month. The year is compared too, or the same month a year later would still block.
bool nicknameChangedThisMonth(const QDateTime &time)
{
    const QDate today = StoreClock::now().date();
    const QDate d = time.date();
    return d.year() == today.year() && d.month() == today.month();
}

QDateTime nicknameNextChangeAllowed(const QDateTime &time)
{
    // Going to the first day before adding the month keeps the day at 1 and lets Qt carry the
    // year: 15 December becomes 1 December, then 1 January.
    const QDate first = QDate(time.date().year(), time.date().month(), 1).addMonths(1);
    return QDateTime(first, QTime(0, 0), Qt::LocalTime);
}

QCoro::Task<std::pair<bool, std::optional<QDateTime>>> nicknameChangeAllowedNow()
{
    const auto signedIn = CloudAuth::instance().uid();
    // Without a user the answer is no with an empty date, which tells it apart from the waiting
    // time, where a date is given.
    if (!signedIn)
        co_return std::pair<bool, std::optional<QDateTime>>{false, std::nullopt};
    const DocSnapshot doc = co_await CloudStore::instance().get(userPath(*signedIn));
    const auto changedAt = _asDateTime(doc.value(QStringLiteral("nicknameChangedAt")));
    if (changedAt && nicknameChangedThisMonth(*changedAt))
        co_return std::pair<bool, std::optional<QDateTime>>{false, nicknameNextChangeAllowed(*changedAt)};
    co_return std::pair<bool, std::optional<QDateTime>>{true, std::nullopt};
}

// Checks the month, settles the new name, writes it in a transaction and tidies up afterwards. Up
// to the transaction each early return leaves the cloud unchanged; once it has succeeded, the
// result is ok even if a store error hits the tidying.
QCoro::Task<NicknameChangeResult> changeNicknameForCurrentUser(QString wanted)
{
    using S = NicknameChangeStatus;
    const auto signedIn = CloudAuth::instance().uid();
    if (!signedIn)
        co_return NicknameChangeResult{S::notLoggedIn, {}, {}};
    const QString uid = *signedIn;
    CloudStore &store = CloudStore::instance();

    // An early answer that saves the name search. It does not bind, so the transaction tests the
    // month again.
    const auto [allowed, next] = co_await nicknameChangeAllowedNow();
    if (!allowed)
        co_return NicknameChangeResult{S::cooldown, {}, next};

    const DocSnapshot userDoc = co_await store.get(userPath(uid));
    // Read without nicknameField, so that a field of another type counts as no old name instead of
    // ending the change with an exception.
    const Value &oldValue = userDoc.value(QStringLiteral("nickname"));
    const std::optional<QString> old =
        oldValue.isString() && !oldValue.toString().isEmpty() ? std::optional<QString>(oldValue.toString()) : std::nullopt;

    const QString text = wanted.trimmed();
    QString newNickname;
    if (isCurrentNicknameFormat(text)) {
        // A typed full nickname passes the same base rule as a picked one.
        const QString base = nicknameBaseOf(text);
        const auto clean = sanitizeNicknameBase(base);
        // A full nickname is refused rather than altered: "1Router#4711" has the right format, but
        // its base starts with a digit.
        if (!clean || *clean != base)
            co_return NicknameChangeResult{S::invalid, {}, {}};
        // For a reserved base the typed suffix is ignored: "Veltaro#1234" leads to a search that
        // begins with "Veltaro#0000".
        if (reservedNicknameSuffix(base)) {
            newNickname = co_await _uniqueForBase(base);
        } else {
            const bool taken = co_await _isTaken(text);
            const DocSnapshot reservation = co_await store.get(reservationPath(text));
            // A reservation of the user's own is no obstacle; if it is the current name, the
            // comparison below answers unchanged.
            if (taken && reservation.value(QStringLiteral("uid")).toString() != uid)
                co_return NicknameChangeResult{S::taken, {}, {}};
            newNickname = text;
        }
    } else {
        const auto base = sanitizeNicknameBase(text);
        if (!base)
            co_return NicknameChangeResult{S::invalid, {}, {}};
        newNickname = co_await _uniqueForBase(*base);
    }

    // Case is ignored because both spellings have the same reservation. Going on would let the
    // step that frees the old name delete the reservation just written. The stored spelling is
    // returned and the month's change is not used up.
    if (old && old->compare(newNickname, Qt::CaseInsensitive) == 0)
        co_return NicknameChangeResult{S::unchanged, old, {}};

    const QString path = reservationPath(newNickname);
    const QString me = uid;
    const QString name = newNickname;
    // Carries the date out of the transaction, as the exception brings only a text. Shared
    // ownership keeps it valid for both the moved-away body and this function.
    auto otherChange = std::make_shared<std::optional<QDateTime>>();
    std::function<QCoro::Task<void>(Transaction &)> change = [me, name, path,
                                                              otherChange](Transaction &tx) -> QCoro::Task<void> {
        const DocSnapshot reservation = co_await tx.get(path);
        const DocSnapshot user = co_await tx.get(userPath(me));
        const Value &owner = reservation.value(QStringLiteral("uid"));
        // Throwing here, before the first write, leaves both documents as they were.
        if (reservation.exists && owner.isString() && owner.toString() != me)
            throw ChangeRefused("taken");
        // Another device may have changed the name since the month check.
        const auto changedAt = _asDateTime(user.value(QStringLiteral("nicknameChangedAt")));
        if (changedAt && nicknameChangedThisMonth(*changedAt)) {
            *otherChange = changedAt;
            throw ChangeRefused("cooldown");
        }
        // Name and time go into one merge, so a stored change always starts the waiting time. The
        // store sets the time, which makes it independent of this device's clock.
        tx.merge(userPath(me), Map{{QStringLiteral("nickname"), name},
                                   {QStringLiteral("nicknameChangedAt"), Value::serverTimestamp()}});
        tx.set(path, Map{{QStringLiteral("uid"), me}});
        co_return;
    };
    try {
        co_await store.runTransaction<void>(std::move(change));
    } catch (const std::exception &e) {
        const QString message = errorText(e);
        logComponent(QStringLiteral("Nickname"), QStringLiteral("Änderung fehlgeschlagen: ") + message);
        // Tested before the message, because only this value holds the date needed for the next
        // allowed change.
        if (*otherChange) {
            // The other device's change decides the next date.
            co_return NicknameChangeResult{S::cooldown, {}, nicknameNextChangeAllowed(**otherChange)};
        }
        // The text decides the status: it must contain the "taken" thrown in the transaction, and
        // other errors end as failed.
        co_return NicknameChangeResult{message.contains(QLatin1String("taken")) ? S::taken : S::failed, {}, {}};
    }

    // The old name is freed only after the new one is stored, so a failed change does not cost the
    // user the old reservation. The owner is checked first, to leave a reservation held by someone
    // else alone.
    if (old) {
        const QString oldPath = reservationPath(*old);
        try {
            if (!oldPath.isEmpty()) {
                const DocSnapshot reservation = co_await store.get(oldPath);
                if (reservation.exists && reservation.value(QStringLiteral("uid")).toString() == uid)
                    co_await store.remove(oldPath);
            }
        } catch (const std::exception &) {
        }
    }
    // The new name is already stored, so an error here must not turn the result into a failure;
    // the requests then keep the old display name.
    try {
        co_await _updateFriendRequestDisplayNames(newNickname, uid);
    } catch (const std::exception &) {
    }
    Preferences::instance().setString(QLatin1String(kPrefNickname), newNickname);
    co_return NicknameChangeResult{S::ok, newNickname, {}};
}

void notePrivacyConsent(const QString &uid)
{
    if (!uid.isEmpty())
        consents().insert(uid);
}

// Asked per uid, so a consent given for one account is not recorded for another that signs in
// during the same session.
bool hasPrivacyConsent(const QString &uid)
{
    return consents().contains(uid);
}
