// Nicknames, the opt-in and the provider sign-ins against the embedded cloud, with a second
// client on the same data where two users meet.

#include "support/test_main.h"
#include "accounts_fixture.h"

#include "services/accounts/auth_service.h"
#include "services/store_clock.h"

using namespace accountstest;
using veltaro::cloud::Map;
using veltaro::cloud::Timestamp;
using veltaro::cloud::Value;

namespace {
// Gives the uid that holds a nickname, or an empty string when no reservation exists. Reservations
// are stored under the lower-case nickname, so callers may pass it in any case. It reads the
// stored document directly, so it also sees what the signed-in user might not be allowed to read.
QString reservationOwner(AccountsCloud &c, const QString &nickname)
{
    const auto doc = c.raw(QStringLiteral("nicknames/") + nickname.toLower());
    return doc ? valueOf(*doc, QStringLiteral("uid")).toString() : QString();
}

// A missing user document and a missing field both come back as a null Value. A test that must
// show that only one field was removed therefore has to check another field of the same document
// as well.
Value userField(AccountsCloud &c, const QString &uid, const QString &field)
{
    const auto doc = c.raw(QStringLiteral("users/") + uid);
    return doc ? valueOf(*doc, field) : Value();
}
} // namespace

// Runs the nickname, opt-in and sign-in services against a real embedded store and then looks at
// the stored documents instead of trusting the returned values alone. A typical test creates a
// user, which also signs that user in, calls the service and reads the result through
// reservationOwner() and userField(). Where two users meet, the first is created and signed out
// before the second, or acts through another client on the same folder. A nickname lives in two
// places, the user's document and a reservation naming its owner, and the tests keep checking that
// both agree.
class TestNicknames : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsCloud> m_cloud;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the users or reservations of another.
    void init() { m_cloud = std::make_unique<AccountsCloud>(); }
    // Also runs when a failed check has left the test early, so a pinned clock cannot leak into
    // the next test.
    void cleanup()
    {
        StoreClock::setForTests({});
        // The old cloud has to go here and not by the assignment in init(): that would build the
        // new cloud first and then destroy the old one, whose destructor resets the services just
        // installed.
        m_cloud.reset();
    }

    void firstNicknameIsReservedAndReadBack()
    {
        // Nobody is signed in yet. Choosing a nickname then fails with an exception, while
        // changing one reports the status notLoggedIn (see changeWithoutUserOrCloud).
        QCOMPARE(failure(persistChosenNickname(QStringLiteral("NetzAzubi#4711"))), QStringLiteral("Kein User eingeloggt"));
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        QVERIFY(!run(readExistingNickname()));
        // value(0) gives an empty string for an empty list, so having no proposals fails the
        // format check below instead of reading past the end.
        const QString proposal = run(generateNicknameChoices()).value(0);
        QVERIFY2(isCurrentNicknameFormat(proposal), qPrintable(proposal));
        QCOMPARE(run(persistChosenNickname(proposal)), proposal);
        // Both halves of the nickname must be written: the reservation with the owner's uid, and
        // the field in the user's document, which keeps the chosen upper and lower case.
        QCOMPARE(reservationOwner(*m_cloud, proposal), uid);
        QCOMPARE(userField(*m_cloud, uid, QStringLiteral("nickname")).toString(), proposal);
        QCOMPARE(run(readExistingNickname()).value_or(QString()), proposal);
        // Nobody ticked the privacy box: no consent is recorded, now or by a later read.
        QVERIFY(userField(*m_cloud, uid, QStringLiteral("datenschutzZugestimmt")).isNull());
        // The first choice leaves no change time, and so does not use up the change allowed for
        // this month.
        QVERIFY(!userField(*m_cloud, uid, QStringLiteral("nicknameChangedAt")).isTimestamp());
    }

    void consentIsRecordedOnlyAfterTheTick()
    {
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        // The tick is noted for this uid before the nickname is stored; persistChosenNickname then
        // writes the consent into the user's document along with it.
        notePrivacyConsent(uid);
        run(persistChosenNickname(QStringLiteral("NetzAzubi#4711")));
        const QString at = userField(*m_cloud, uid, QStringLiteral("datenschutzZugestimmt")).toString();
        QVERIFY2(QDateTime::fromString(at, Qt::ISODateWithMs).isValid(), qPrintable(at));
        // The consent is stored as local time without a zone, the form that consentTimestamp
        // produces. A trailing Z would mark it as UTC.
        QVERIFY(!at.endsWith(u'Z'));
    }

    // Between one user's free-name check and the reservation another user takes the name.
    void reservationRaceKeepsTheFirstOwner()
    {
        // This user is needed only for the uid. Signing out leaves the place for mia, who stays
        // the signed-in user for the rest of the test.
        const QString other = m_cloud->createUser(QStringLiteral("other"));
        m_cloud->signOut();
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        // Finds a free name but reserves nothing, which leaves the gap the other client uses
        // below.
        const QString wanted = run(nickname_detail::_uniqueForBase(QStringLiteral("Router")));
        // The other client has its own backend on the same folder and is simply given its uid, so
        // mia's sign-in in this process is not disturbed.
        auto otherClient = m_cloud->otherClient(other);
        const Map reservation{{QStringLiteral("uid"), other}};
        // The id is lowered in the same way as the app's own reservations. Otherwise the two names
        // would be different documents and would not collide.
        run(otherClient->store->commit(cloud::Batch().set(QStringLiteral("nicknames/") + wanted.toLower(), reservation)));

        const QString stored = run(persistChosenNickname(wanted));
        // Losing the race is not an error for the user: the base is kept and another suffix is
        // taken. The returned name is the one actually stored, so callers must use it and not the
        // one they asked for.
        QVERIFY(stored != wanted);
        QVERIFY2(stored.startsWith(QStringLiteral("Router#")), qPrintable(stored));
        QCOMPARE(reservationOwner(*m_cloud, wanted), other);
        QCOMPARE(reservationOwner(*m_cloud, stored), uid);
        QCOMPARE(userField(*m_cloud, uid, QStringLiteral("nickname")).toString(), stored);
    }

    void reservedBase()
    {
        const QString other = m_cloud->createUser(QStringLiteral("other"));
        // The app's own name is special: while it is free, the suffix is always 0000. The base
        // keeps the case in which it was typed.
        QCOMPARE(run(nickname_detail::_uniqueForBase(QStringLiteral("veltaro"))), QStringLiteral("veltaro#0000"));
        run(persistChosenNickname(QStringLiteral("Veltaro#0000")));
        // Still 0000 although the reservation now exists, because the one asking owns it. The
        // different case does not matter, since both spellings lead to the same lower-case id.
        QCOMPARE(run(nickname_detail::_uniqueForBase(QStringLiteral("VELTARO"))), QStringLiteral("VELTARO#0000"));
        // The owner asking for the reserved base again changes nothing.
        const NicknameChangeResult again = run(changeNicknameForCurrentUser(QStringLiteral("vElTaRo")));
        QCOMPARE(again.status, NicknameChangeStatus::unchanged);
        QCOMPARE(again.nickname.value_or(QString()), QStringLiteral("Veltaro#0000"));
        // An unchanged result must not write a change time, or asking for one's own name would
        // block a real change this month.
        QVERIFY(!userField(*m_cloud, other, QStringLiteral("nicknameChangedAt")).isTimestamp());

        m_cloud->signOut();
        m_cloud->createUser(QStringLiteral("mia"));
        // For anybody else the reserved name is gone and the suffix is an ordinary one, from 1000
        // to 9999, so it can never look like 0000.
        const QString mine = run(nickname_detail::_uniqueForBase(QStringLiteral("Veltaro")));
        QVERIFY2(QRegularExpression(QStringLiteral("^Veltaro#[1-9][0-9]{3}$")).match(mine).hasMatch(), qPrintable(mine));
    }

    void monthlyChange()
    {
        // Pins the present for the first part of the test. The time stored with the change does
        // not follow this clock, which is why it is pinned again further down.
        StoreClock::setForTests([] { return QDateTime(QDate(2025, 3, 15), QTime(10, 0)); });
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        run(persistChosenNickname(QStringLiteral("NetzAzubi#4711")));
        // Puts the old nickname into the local preferences, so that the later check shows the
        // change replacing this copy too.
        Preferences::instance().setString(QStringLiteral("nickname"), QStringLiteral("NetzAzubi#4711"));
        // The first choice does not start the month rule.
        QVERIFY(run(nicknameChangeAllowedNow()).first);

        const NicknameChangeResult changed = run(changeNicknameForCurrentUser(QStringLiteral("Router")));
        QCOMPARE(changed.status, NicknameChangeStatus::ok);
        const QString nickname = changed.nickname.value_or(QString());
        QVERIFY2(nickname.startsWith(QStringLiteral("Router#")), qPrintable(nickname));
        QCOMPARE(reservationOwner(*m_cloud, nickname), uid);
        // The old name becomes free again with the change, so somebody else can take it.
        QVERIFY(!m_cloud->raw(QStringLiteral("nicknames/netzazubi#4711")));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("nickname")).value_or(QString()), nickname);
        QVERIFY(userField(*m_cloud, uid, QStringLiteral("nicknameChangedAt")).isTimestamp());

        // The server time of the change lies in the real current month; pin the clock to it.
        const QDateTime changedAt =
            userField(*m_cloud, uid, QStringLiteral("nicknameChangedAt")).toTimestamp().toDateTime().toLocalTime();
        // With the clock at the moment of the change, "this month" holds whatever the real date
        // is. The lambda keeps its own copy of the time.
        StoreClock::setForTests([changedAt] { return changedAt; });
        const NicknameChangeResult second = run(changeNicknameForCurrentUser(QStringLiteral("Switch")));
        QCOMPARE(second.status, NicknameChangeStatus::cooldown);
        // The refusal also tells when the next change is possible, by the same rule that monthRule
        // checks in the account rules.
        QCOMPARE(second.nextAllowed.value_or(QDateTime()), nicknameNextChangeAllowed(changedAt));
        // Reached only when nextAllowed has a value: a missing one would have failed the
        // comparison above and ended the test.
        QCOMPARE(second.nextAllowed->date().day(), 1);
        // A change refused for the waiting time must leave the stored nickname alone.
        QCOMPARE(userField(*m_cloud, uid, QStringLiteral("nickname")).toString(), nickname);
    }

    // Each row is a text typed by mia, who already holds NetzAzubi#4711, while another user holds
    // Server#1234. The status is passed as an int so that the enum needs no meta-type.
    void changeOutcomes_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("status");
        QTest::newRow("another user's full nickname") << "Server#1234" << int(NicknameChangeStatus::taken);
        // A free nickname typed in full is taken exactly as typed; no new suffix is drawn. The
        // comparison with the wanted text in changeOutcomes() depends on this.
        QTest::newRow("a free full nickname") << "Server#4321" << int(NicknameChangeStatus::ok);
        // Differs from the current nickname only in case. Both have the same document id, so this
        // counts as no change and not as taken.
        QTest::newRow("own nickname in another case") << "netzazubi#4711" << int(NicknameChangeStatus::unchanged);
        QTest::newRow("short base") << "Ab" << int(NicknameChangeStatus::invalid);
        // A typed full nickname meets the base rule too.
        QTest::newRow("full nickname with a short base") << "Ab#1234" << int(NicknameChangeStatus::invalid);
        QTest::newRow("full nickname with punctuation") << "Net-z#1234" << int(NicknameChangeStatus::invalid);
        QTest::newRow("full nickname with a slash") << "users/x#1234" << int(NicknameChangeStatus::invalid);
    }
    void changeOutcomes()
    {
        QFETCH(QString, wanted);
        QFETCH(int, status);
        const QString other = m_cloud->createUser(QStringLiteral("other"));
        // Only the reservation is seeded, since that document alone decides whether a name is
        // taken.
        m_cloud->seed(QStringLiteral("nicknames/server#1234"), Map{{QStringLiteral("uid"), other}});
        m_cloud->signOut();
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        run(persistChosenNickname(QStringLiteral("NetzAzubi#4711")));

        const NicknameChangeResult result = run(changeNicknameForCurrentUser(wanted));
        QCOMPARE(int(result.status), status);
        // Holds for every row: whatever mia types, the other user's reservation keeps its owner.
        QCOMPARE(reservationOwner(*m_cloud, QStringLiteral("Server#1234")), other);
        const bool ok = result.status == NicknameChangeStatus::ok;
        QCOMPARE(userField(*m_cloud, uid, QStringLiteral("nickname")).toString(),
                 ok ? wanted : QStringLiteral("NetzAzubi#4711"));
        // The old reservation must exist exactly when the change did not go through. Lost after a
        // refusal, it would leave mia with an unprotected name; kept after a success, it would
        // block the name for others.
        QCOMPARE(bool(m_cloud->raw(QStringLiteral("nicknames/netzazubi#4711"))), !ok);
    }

    void changeWithoutUserOrCloud()
    {
        // Having no user is an expected outcome and comes back as a status. The failing store
        // below is reported by an exception instead.
        QCOMPARE(run(changeNicknameForCurrentUser(QStringLiteral("Router"))).status, NicknameChangeStatus::notLoggedIn);
        QVERIFY(!run(nicknameChangeAllowedNow()).first);
        m_cloud->createUser(QStringLiteral("mia"));
        // Makes the store fail from here on. The fixture switches this off again in its destructor
        // before it resets the services.
        m_cloud->store->failAll = true;
        QVERIFY(!failure(changeNicknameForCurrentUser(QStringLiteral("Router"))).isEmpty());
        // When the reservations cannot be read, no name may be offered as free, so the search must
        // fail and not guess.
        QVERIFY(!failure(nickname_detail::_uniqueForBase(QStringLiteral("Router"))).isEmpty());
    }

    // The old reservation goes only when it is the user's own.
    void changeLeavesAForeignOldReservation()
    {
        const QString other = m_cloud->createUser(QStringLiteral("other"));
        m_cloud->signOut();
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        // Seeds a state in which the two places disagree: mia's document names Hash#1111, but its
        // reservation belongs to the other user. The change has to look at the reservation's owner
        // before deleting it, not only at mia's document.
        m_cloud->seed(QStringLiteral("users/") + uid, Map{{QStringLiteral("nickname"), QStringLiteral("Hash#1111")}});
        m_cloud->seed(QStringLiteral("nicknames/hash#1111"), Map{{QStringLiteral("uid"), other}});
        QCOMPARE(run(changeNicknameForCurrentUser(QStringLiteral("Kernel"))).status, NicknameChangeStatus::ok);
        QCOMPARE(reservationOwner(*m_cloud, QStringLiteral("Hash#1111")), other);
    }

    void legacyNicknameIsRetired()
    {
        const QString other = m_cloud->createUser(QStringLiteral("other"));
        m_cloud->signOut();
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        // A user without a nickname has nothing to retire, and the answer is false.
        QVERIFY(!run(retireLegacyNicknameIfNeeded()));
        // "NetzAzubi" has no four-digit suffix, so it is not in the current format. The xp field
        // is there to show that only the nickname is removed and the rest of the document stays.
        m_cloud->seed(QStringLiteral("users/") + uid,
                      Map{{QStringLiteral("nickname"), QStringLiteral("NetzAzubi")}, {QStringLiteral("xp"), 5}});
        m_cloud->seed(QStringLiteral("nicknames/netzazubi"), Map{{QStringLiteral("uid"), uid}});
        Preferences::instance().setString(QStringLiteral("nickname"), QStringLiteral("NetzAzubi"));
        // True means that something was retired. The old name then has to be gone from three
        // places: the user's document, the reservation and the local preferences.
        QVERIFY(run(retireLegacyNicknameIfNeeded()));
        QVERIFY(userField(*m_cloud, uid, QStringLiteral("nickname")).isNull());
        QCOMPARE(userField(*m_cloud, uid, QStringLiteral("xp")).toInt(), 5);
        QVERIFY(!m_cloud->raw(QStringLiteral("nicknames/netzazubi")));
        QVERIFY(!Preferences::instance().contains(QStringLiteral("nickname")));
        // A second run finds nothing left and says false, so the call can be repeated at every
        // start.
        QVERIFY(!run(retireLegacyNicknameIfNeeded()));

        // Reading retires too, and never touches another user's reservation of the same key.
        m_cloud->seed(QStringLiteral("users/") + uid, Map{{QStringLiteral("nickname"), QStringLiteral("Altname")}});
        m_cloud->seed(QStringLiteral("nicknames/altname"), Map{{QStringLiteral("uid"), other}});
        // Reading reports no nickname for an old-format name and removes the field on the way,
        // although the reservation, owned by someone else, stays.
        QVERIFY(!run(readExistingNickname()));
        QVERIFY(userField(*m_cloud, uid, QStringLiteral("nickname")).isNull());
        QCOMPARE(reservationOwner(*m_cloud, QStringLiteral("Altname")), other);
    }

    void brokenNicknameFieldFailsTheRead()
    {
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        // A number where text belongs is broken data and not the same as having no nickname, so
        // the read has to fail instead of returning an empty result.
        m_cloud->seed(QStringLiteral("users/") + uid, Map{{QStringLiteral("nickname"), 42}});
        QVERIFY(!failure(readExistingNickname()).isEmpty());
    }

    void friendRequestsShowTheNewName()
    {
        const QString other = m_cloud->createUser(QStringLiteral("other"));
        m_cloud->signOut();
        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        run(persistChosenNickname(QStringLiteral("NetzAzubi#4711")));
        // Friend requests keep their own copies of both names, so a nickname change has to update
        // them as well. Here mia is the requester, and only requesterName may change.
        m_cloud->seed(QStringLiteral("friend_requests/a"),
                      Map{{QStringLiteral("requesterId"), uid}, {QStringLiteral("targetId"), other},
                          {QStringLiteral("requesterName"), QStringLiteral("NetzAzubi#4711")},
                          {QStringLiteral("targetName"), QStringLiteral("Other#1000")}, {QStringLiteral("status"), QStringLiteral("pending")}});
        const NicknameChangeResult r = run(changeNicknameForCurrentUser(QStringLiteral("Server#2222")));
        QCOMPARE(r.status, NicknameChangeStatus::ok);
        const auto doc = m_cloud->raw(QStringLiteral("friend_requests/a"));
        QVERIFY(doc);
        QCOMPARE(valueOf(*doc, QStringLiteral("requesterName")).toString(), QStringLiteral("Server#2222"));
        // The other side's name must survive the update, which has to pick the field by the role
        // the user has in the request.
        QCOMPARE(valueOf(*doc, QStringLiteral("targetName")).toString(), QStringLiteral("Other#1000"));
    }

    void notificationOptIn()
    {
        QVERIFY(!NotificationService::isOptedIn());
        // storedChoice() tells "not asked yet" from "no", while isOptedIn() is false for both.
        QVERIFY(!NotificationService::storedChoice());
        // The count is static and may already be above zero from earlier tests, so the checks
        // below compare with this start value.
        const int cleared = NotificationService::clearedTokenCount();
        // Without a user only the preference is written.
        run(NotificationService::setOptIn(true));
        QVERIFY(NotificationService::isOptedIn());
        QCOMPARE(NotificationService::clearedTokenCount(), cleared);

        const QString uid = m_cloud->createUser(QStringLiteral("mia"));
        run(NotificationService::setOptIn(false));
        QCOMPARE(NotificationService::storedChoice(), std::optional<bool>(false));
        QVERIFY(!NotificationService::isOptedIn());
        // Opting out clears the token once, and only now that a user is signed in and the answer
        // is no.
        QCOMPARE(NotificationService::clearedTokenCount(), cleared + 1);
        QCOMPARE(userField(*m_cloud, uid, QStringLiteral("notificationOptIn")), Value(false));

        // A failing cloud write leaves the local answer.
        m_cloud->store->failAll = true;
        // The answer was no before this call, so the yes read back below can only come from the
        // local write.
        run(NotificationService::setOptIn(true));
        QVERIFY(NotificationService::isOptedIn());
    }

    // The rows show what each provider needs: Google continues with either token, Apple only with
    // an id token. An answer without a usable token counts as cancelled, just like a closed
    // window.
    void providerSignIns_data()
    {
        QTest::addColumn<bool>("apple");
        QTest::addColumn<bool>("flowAnswers");
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QString>("idToken");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("google window closed") << false << false << "" << "" << true;
        QTest::newRow("google no tokens") << false << true << "" << "" << true;
        QTest::newRow("google id token only") << false << true << "" << "id" << false;
        QTest::newRow("google access token only") << false << true << "acc" << "" << false;
        QTest::newRow("apple access token only") << true << true << "acc" << "" << true;
        QTest::newRow("apple id token") << true << true << "" << "id" << false;
    }
    void providerSignIns()
    {
        QFETCH(bool, apple);
        QFETCH(bool, flowAnswers);
        QFETCH(QString, accessToken);
        QFETCH(QString, idToken);
        QFETCH(bool, cancelled);
        AuthService::setConfigForTests({QStringLiteral("accounts.example"), QStringLiteral("c"),
                                        QStringLiteral("apple.example"), QStringLiteral("s"),
                                        QStringLiteral("project.example")});
        // Without an answer the scripted flow returns nullopt, which stands for a closed window.
        m_cloud->flow->answer.reset();
        if (flowAnswers) {
            cloud::WebSignInFlow::Tokens tokens;
            // An empty column leaves the token unset. An empty string stored in it would be a
            // token that is present but blank, which is a different case.
            if (!accessToken.isEmpty())
                tokens.accessToken = accessToken;
            if (!idToken.isEmpty())
                tokens.idToken = idToken;
            m_cloud->flow->answer = tokens;
        }
        // An error is expected in every row: cancelled rows stop before the credential is used,
        // and the others are refused by the local provider.
        const QString error = failure(apple ? AuthService::signInWithApple() : AuthService::signInWithGoogle());
        // The address is checked in cancelled rows too, because the flow is asked to show the page
        // before it can give any answer.
        QVERIFY(m_cloud->flow->lastUrl.startsWith(apple ? QStringLiteral("https://apple.example/auth/authorize?")
                                                        : QStringLiteral("https://accounts.example/o/oauth2/v2/auth?")));
        if (cancelled) {
            QCOMPARE(error, QStringLiteral("Anmeldung abgebrochen"));
            // The raw error is the same for both providers; only the friendly text names Apple.
            // This ties the sign-in code to the texts that the message functions look for.
            QCOMPARE(apple ? AuthService::friendlyAppleError(error) : AuthService::friendlyGoogleError(error),
                     apple ? QStringLiteral("Apple-Anmeldung abgebrochen.") : QStringLiteral("Anmeldung abgebrochen."));
        } else if (apple) {
            // The credential sign-in ran; this installation's provider refuses it unwrapped.
            QVERIFY(!error.contains(QLatin1String("abgebrochen")));
            QVERIFY(!error.isEmpty() && !error.startsWith(QLatin1String("Google-Login fehlgeschlagen")));
        } else {
            // Google failures are wrapped in a longer text, which friendlyGoogleError then
            // recognizes and turns into the advice about write permissions.
            QVERIFY2(error.startsWith(QStringLiteral("Google-Login fehlgeschlagen.")), qPrintable(error));
            QVERIFY(AuthService::friendlyGoogleError(error).contains(QLatin1String("Schreibrechte fehlen")));
        }
        // Neither a cancelled nor a refused sign-in may leave a user behind.
        QVERIFY(!CloudAuth::instance().currentUser());
        AuthService::setConfigForTests({});
    }

    void localProfiles()
    {
        // The blanks around the name are removed before the profile is made, so the later sign-in
        // as "mia" finds it.
        run(AuthService::createLocalProfile(QStringLiteral(" mia "), QString::fromLatin1(AccountsCloud::kPassword)));
        QCOMPARE(CloudAuth::instance().currentUser()->displayName, QStringLiteral("mia"));
        m_cloud->signOut();
        // Gives the message a user would see, or an empty string on success. The fixture's
        // failure() is not enough here, since it keeps only the text and friendlyLocalError needs
        // the exception itself for its code. The inner coroutine takes the task as a parameter, so
        // the task lives in the coroutine's own frame while it is awaited.
        auto messageOf = [](QCoro::Task<cloud::User> task) {
            return QCoro::waitFor([](QCoro::Task<cloud::User> t) -> QCoro::Task<QString> {
                try {
                    co_await std::move(t);
                } catch (...) {
                    co_return AuthService::friendlyLocalError(std::current_exception());
                }
                co_return QString();
            }(std::move(task)));
        };
        QCOMPARE(messageOf(AuthService::signInWithLocalProfile(QStringLiteral("mia"), QStringLiteral("wrong-pw"))),
                 QStringLiteral("Login fehlgeschlagen: Profilname oder Passwort ist falsch."));
        // An unknown name gets the same answer, so names cannot be found out.
        QCOMPARE(messageOf(AuthService::signInWithLocalProfile(QStringLiteral("nobody"), QStringLiteral("password-1"))),
                 QStringLiteral("Login fehlgeschlagen: Profilname oder Passwort ist falsch."));
        // Profile names are unique regardless of case, so "MIA" collides with the existing "mia".
        QCOMPARE(messageOf(AuthService::createLocalProfile(QStringLiteral("MIA"), QStringLiteral("password-1"))),
                 QStringLiteral("Profil nicht angelegt: Diesen Profilnamen gibt es schon."));
        // The right password still works afterwards: neither the failed sign-in nor the refused
        // second profile has changed or locked the first one.
        QCOMPARE(messageOf(AuthService::signInWithLocalProfile(QStringLiteral("mia"), QString::fromLatin1(AccountsCloud::kPassword))),
                 QString());
    }
};

// As in the account rules, the .moc include must follow, because the Q_OBJECT class is declared in
// this .cpp file.
VELTARO_TEST_GUILESS_MAIN(TestNicknames)
#include "tst_nicknames.moc"
