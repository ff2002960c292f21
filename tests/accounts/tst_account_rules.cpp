// The plain rules of the accounts: nickname texts, the month rule, the sign-in error messages
// and the pieces of the provider requests.

#include "support/test_main.h"
#include "engine/services/cloud_server.h"
#include "services/accounts/auth_service.h"
#include "services/accounts/nickname_service.h"
#include "services/store_clock.h"

#include <QTest>
#include <QUrlQuery>

#include <stdexcept>

using veltaro::cloud::CloudError;
using veltaro::cloud::Timestamp;
using veltaro::cloud::Value;

// Pins the functions behind nicknames, change dates and sign-in messages to fixed inputs and
// outputs, calling them directly with no cloud set up. Much of it is table-driven: Qt Test first
// runs the slot ending in _data to fill rows, then calls the slot of the same name once per row.
// Both sides meet only through the column names and types, so a renamed or retyped column must
// change in the pair. The clock and the provider settings are static overrides shared by the whole
// process, so a slot that sets one also clears it at its end.
class TestAccountRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows bound the length from both sides: 2 characters are refused, 20 are accepted and 21
    // are refused. Anything from # on is dropped, so typed digits never become part of the base.
    void nicknameBase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("base");  // empty: invalid
        // Traced: the part before # is "  Netz Azubi", and without its outer and inner blanks
        // "NetzAzubi" remains. Blanks are repaired, while the hyphen and slash in the rows below
        // make the whole text invalid.
        QTest::newRow("trimmed, cut at #, blanks removed") << "  Netz Azubi#12 " << "NetzAzubi";
        QTest::newRow("digits after # ignored") << "Router #4711" << "Router";
        QTest::newRow("umlauts and ß") << "Müßig" << "Müßig";
        QTest::newRow("starts with a digit") << "1Netz" << "";
        QTest::newRow("two characters") << "Ab" << "";
        QTest::newRow("twenty characters") << "Abcdefghijklmnopqrst" << "Abcdefghijklmnopqrst";
        QTest::newRow("twenty-one characters") << "Abcdefghijklmnopqrstu" << "";
        QTest::newRow("punctuation") << "Netz-Azubi" << "";
        QTest::newRow("path separator") << "Netz/Azubi" << "";
        QTest::newRow("only a suffix") << "#1234" << "";
    }
    void nicknameBase()
    {
        QFETCH(QString, text);
        QFETCH(QString, base);
        // A refused text arrives as nullopt and becomes QString(), which Qt compares as equal to
        // the empty column value. That is why an empty base can stand for "invalid" in the table.
        QCOMPARE(sanitizeNicknameBase(text).value_or(QString()), base);
    }

    // Asks two questions about one text: does it look like a current nickname, and which document
    // id does it give. A text can pass the first and still have no id, so code that builds a path
    // has to rely on the key and not on the format check.
    void nicknameFormatAndDocumentKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("key");  // empty: no document key
        // Traced: the outer blanks go and the letters are lowered, giving "router#0042". The
        // leading zeros stay, because the suffix is four characters of text and not a number.
        QTest::newRow("trimmed") << " Router#0042 " << true << "router#0042";
        // The format check does not apply the length rule of the base: sanitizeNicknameBase
        // refuses "Ab", yet "Ab#1234" counts as current and has a key.
        QTest::newRow("short base") << "Ab#1234" << true << "ab#1234";
        QTest::newRow("three digits") << "Router#42" << false << "";
        QTest::newRow("blank before #") << "Router #1234" << false << "";
        QTest::newRow("five digits") << "Router#12345" << false << "";
        QTest::newRow("no suffix") << "NetzAzubi" << false << "";
        // The format alone lets these through; as document ids they would reach other documents.
        QTest::newRow("slash") << "a/b#1234" << true << "";
        QTest::newRow("parent path") << "../users/x#1234" << true << "";
        QTest::newRow("control character") << QStringLiteral("Net\u0001z#1234") << true << "";
    }
    void nicknameFormatAndDocumentKey()
    {
        QFETCH(QString, text);
        QFETCH(bool, current);
        QFETCH(QString, key);
        QCOMPARE(isCurrentNicknameFormat(text), current);
        QCOMPARE(nicknameDocumentKey(text).value_or(QString()), key);
    }

    void wordListsAndDraws()
    {
        // The sizes and the two end words are fixed here, so adding, removing or reordering words
        // at the ends of the lists has to be matched in these lines.
        QCOMPARE(nickname_detail::firstWords().size(), 74);
        QCOMPARE(nickname_detail::secondWords().size(), 26);
        QCOMPARE(nickname_detail::firstWords().first(), QStringLiteral("Adresse"));
        QCOMPARE(nickname_detail::secondWords().last(), QStringLiteral("Tutor"));
        // Seeding first lets the fifty draws below come out the same in each run, so a failing
        // name can be reproduced.
        nickname_detail::seedRandomForTests(1);
        for (int i = 0; i < 50; ++i) {
            const QString base = nickname_detail::_baseName();
            QVERIFY2(std::any_of(nickname_detail::firstWords().begin(), nickname_detail::firstWords().end(),
                                 [&](const QString &w) { return base.startsWith(w); }),
                     qPrintable(base));
        }
    }

    // Each row gives the present time, the time of the last change, whether both fall in one
    // month, and the first day a new change is allowed. That day follows from the last change
    // alone, not from the present: a change on 28 February allows the next from 1 March, whether
    // or not that day has passed.
    void monthRule_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("changed");
        QTest::addColumn<bool>("thisMonth");
        QTest::addColumn<QDate>("next");
        const QDateTime march(QDate(2025, 3, 15), QTime(12, 0));
        QTest::newRow("same month") << march << QDateTime(QDate(2025, 3, 1), QTime(0, 5)) << true << QDate(2025, 4, 1);
        QTest::newRow("previous month") << march << QDateTime(QDate(2025, 2, 28), QTime(23, 59)) << false
                                        << QDate(2025, 3, 1);
        // Year and month must both match. March 2024 seen from March 2025 is another month, and
        // the next allowed day, 1 April 2024, is long past.
        QTest::newRow("same month a year earlier") << march << QDateTime(QDate(2024, 3, 15), QTime(9, 0)) << false
                                                   << QDate(2024, 4, 1);
        // The month after December must also move the year on: 31 December 2025 leads to 1 January
        // 2026.
        QTest::newRow("31 December") << QDateTime(QDate(2025, 12, 31), QTime(20, 0))
                                     << QDateTime(QDate(2025, 12, 31), QTime(8, 0)) << true << QDate(2026, 1, 1);
    }
    void monthRule()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, changed);
        QFETCH(bool, thisMonth);
        QFETCH(QDate, next);
        // nicknameChangedThisMonth takes only the time of the change and gets the present from
        // StoreClock, so the row's time has to be installed before the call. The lambda holds its
        // own copy of it.
        StoreClock::setForTests([now] { return now; });
        QCOMPARE(nicknameChangedThisMonth(changed), thisMonth);
        // The waiting time ends at local midnight, at the start of the day.
        QCOMPARE(nicknameNextChangeAllowed(changed), QDateTime(next, QTime(0, 0)));
        StoreClock::setForTests({});
    }

    void storedTimes()
    {
        // The 123 milliseconds are there on purpose: the timestamp, the stored text and the
        // consent text below must all keep them.
        const QDateTime local(QDate(2025, 3, 1), QTime(14, 22, 5, 123));
        QCOMPARE(nickname_detail::_asDateTime(Value(Timestamp::fromDateTime(local))), local);
        // Stored text without a zone is read as local time, the same reading that consentTimestamp
        // relies on when it writes such text.
        QCOMPARE(nickname_detail::_asDateTime(Value("2025-03-01T14:22:05.123")), local);
        // Unreadable text, a bare number and a null value all give no time at all instead of a
        // default date, so a caller can tell "unknown" from a real moment.
        QVERIFY(!nickname_detail::_asDateTime(Value("yesterday")));
        QVERIFY(!nickname_detail::_asDateTime(Value(qint64(1740838925))));
        QVERIFY(!nickname_detail::_asDateTime(Value()));
        QCOMPARE(nickname_detail::consentTimestamp(local), QStringLiteral("2025-03-01T14:22:05.123"));
    }

    // The error texts are matched by the parts they contain, and where several match, the order of
    // the checks decides. The first row contains both the code 10 and NETWORK_ERROR and must give
    // the fingerprint message.
    void googleMessages_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        // Shared by two rows: the app's own wrapped failure text and the system's "Access is
        // denied" lead to the same advice.
        const QString rights = QStringLiteral(
            "Google Login: Schreibrechte fehlen (oft bei Installation „für alle Benutzer“). Neueste Version "
            "installieren oder nur für den aktuellen Benutzer.");
        QTest::newRow("fingerprint first") << "PlatformException(ApiException: 10, NETWORK_ERROR)"
                                           << QStringLiteral("Google Login fehlgeschlagen (Fehler 10): SHA-1 Fingerprint stimmt nicht mit Firebase überein. Play-App-Signatur-SHA-1 in Firebase hinterlegen.");
        QTest::newRow("network") << "NETWORK_ERROR" << "Google Login: Keine Netzwerkverbindung.";
        QTest::newRow("play services") << "ApiException: 12500" << "Google Login fehlgeschlagen. Google Play Dienste aktualisieren.";
        QTest::newRow("cancelled") << "Exception: Anmeldung abgebrochen" << "Anmeldung abgebrochen.";
        QTest::newRow("canceled") << "sign_in_canceled" << "Anmeldung abgebrochen.";
        // The cancel check minds the case, so a capital C falls through to the general message,
        // which repeats the raw text. The keychain check ignores case and accepts "KeyChain".
        QTest::newRow("Canceled matches no row") << "Canceled" << "Google Login fehlgeschlagen: Canceled";
        QTest::newRow("plugin") << "No implementation found for method" << "Google Login auf diesem Gerät über den Browser. Bitte erneut versuchen.";
        QTest::newRow("keychain in any case") << "KeyChain locked"
                                              << QStringLiteral("Google Login: Keychain-Fehler (macOS). In „Schlüsselbundverwaltung“ nach „auth“ / „OAuth“ / „GIDSignIn“ / „Veltaro“ suchen und löschen, dann App neu starten.");
        QTest::newRow("wrapped failure") << QStringLiteral("Google-Login fehlgeschlagen. Falls die App unter „Program Files“ (für alle Benutzer) installiert ist: bitte neueste Version installieren oder nur für den aktuellen Benutzer. Details: boom")
                                         << rights;
        QTest::newRow("access denied") << "Access is denied" << rights;
        QTest::newRow("anything else") << "boom" << "Google Login fehlgeschlagen: boom";
    }
    void googleMessages()
    {
        QFETCH(QString, error);
        QFETCH(QString, message);
        QCOMPARE(AuthService::friendlyGoogleError(error), message);
    }

    void appleMessages_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        // The number is found anywhere in the text: "41000" contains "1000". Since "canceled" is
        // there as well, the row also fixes that the number is looked at first.
        QTest::newRow("1000 inside a number beats canceled") << "AuthorizationError 41000 canceled"
                                                             << "Apple Sign-In Fehler 1000: Bitte Apple-ID prüfen oder Google nutzen.";
        QTest::newRow("cancelled") << "Anmeldung abgebrochen" << "Apple-Anmeldung abgebrochen.";
        QTest::newRow("invalid client") << "invalid_client" << "Apple-Login: Services ID in Apple Developer und Firebase prüfen.";
        QTest::newRow("invalid request") << "invalid_request" << "Apple-Login: Services ID in Apple Developer und Firebase prüfen.";
        QTest::newRow("Canceled matches no row") << "Canceled" << "Apple Login fehlgeschlagen: Canceled";
    }
    void appleMessages()
    {
        QFETCH(QString, error);
        QFETCH(QString, message);
        QCOMPARE(AuthService::friendlyAppleError(error), message);
    }

    // The local profiles' failures get their own messages; raw texts never reach the user.
    void localMessages_data()
    {
        // The code travels through the table as an int and is cast back to CloudError::Code in
        // localMessages(), so the enum itself need not be known to Qt's meta-type system.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::newRow("unknown profile") << int(CloudError::Code::NotFound)
                                         << "Login fehlgeschlagen: Kein Profil mit diesem Namen gefunden." << QString();
        QTest::newRow("wrong name or password") << int(CloudError::Code::PermissionDenied)
                                                << "Login fehlgeschlagen: Profilname oder Passwort ist falsch." << QString();
        QTest::newRow("too many failures") << int(CloudError::Code::ResourceExhausted)
                                           << "Login fehlgeschlagen: Zu viele Fehlversuche. Bitte kurz warten und erneut versuchen." << QString();
        QTest::newRow("profile exists") << int(CloudError::Code::AlreadyExists)
                                        << "Profil nicht angelegt: Diesen Profilnamen gibt es schon." << QString();
        QTest::newRow("bad input") << int(CloudError::Code::InvalidArgument)
                                   << "Login fehlgeschlagen: Profilname (bis 64 Zeichen) und Passwort (mindestens 6 Zeichen) prüfen." << QString();
        QTest::newRow("no service") << int(CloudError::Code::Unavailable)
                                    << "Login: Anmeldedienst nicht erreichbar. Bitte App neu starten." << QString();
        // Has the same code as the row above and differs only in the detail, so the message
        // depends on finding kCertificateMismatch there. The address added behind it shows that
        // the detail need not equal the constant.
        QTest::newRow("class server with another certificate")
            << int(CloudError::Code::Unavailable)
            << "Zertifikat des Klassenservers stimmt nicht mit dem Fingerabdruck in den Einstellungen überein. Bitte "
               "Adresse und Fingerabdruck des Servers prüfen."
            << QString::fromLatin1(veltaro::cloud::kCertificateMismatch) + QStringLiteral(" (wss://10.0.0.5:8765)");
        QTest::newRow("other") << int(CloudError::Code::Internal) << "Login fehlgeschlagen. Bitte erneut versuchen." << QString();
    }
    void localMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        // Rows without a detail get "raw detail" as the error text. As the whole message is
        // compared, that text showing up in the answer would fail the row.
        const auto error =
            std::make_exception_ptr(CloudError(CloudError::Code(code), detail.isEmpty() ? QStringLiteral("raw detail") : detail));
        QCOMPARE(AuthService::friendlyLocalError(error), message);
        // An exception that is no CloudError carries no code to choose by, and its text must stay
        // hidden too.
        QVERIFY(!AuthService::friendlyLocalError(std::make_exception_ptr(std::runtime_error("raw detail")))
                     .contains(QLatin1String("raw detail")));
    }

    void nonces()
    {
        // The nonces are random, so a single draw could miss a forbidden character by luck. Two
        // hundred draws of 32 characters give 6400 chances for each kind.
        for (int i = 0; i < 200; ++i) {
            const QString google = AuthService::googleRequestNonce();
            const QString apple = AuthService::_randomNonce();
            QCOMPARE(google.size(), 32);
            QCOMPARE(apple.size(), 32);
            // The alphabet has no capital W: 10 digits, 25 capitals and 26 small letters make 61
            // characters. Apple's adds dot, underscore and hyphen, which makes 64.
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-VX-Za-z]+$")).match(google).hasMatch(), qPrintable(google));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-VX-Za-z._-]+$")).match(apple).hasMatch(), qPrintable(apple));
        }
        // The well-known SHA-256 test value for "abc", expected as lower-case hex.
        QCOMPARE(AuthService::_sha256Of(QStringLiteral("abc")),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    void requestAddresses()
    {
        // The values are positional: Google host, Google client id, Apple host, Apple services id,
        // and the project host that appears in the redirect address of both providers.
        AuthService::setConfigForTests({QStringLiteral("accounts.example"), QStringLiteral("client-1"),
                                        QStringLiteral("apple.example"), QStringLiteral("svc.id"),
                                        QStringLiteral("project.example")});
        const QString google = AuthService::googleAuthorizationUrl(QStringLiteral("N0nce")).toString(QUrl::FullyEncoded);
        // Compared as one string, so the order of the parameters and their encoding are fixed as
        // well: blanks between scopes become +, and the redirect address is fully percent-encoded.
        QCOMPARE(google, QStringLiteral("https://accounts.example/o/oauth2/v2/auth?client_id=client-1"
                                        "&scope=email+profile+openid&immediate=false&response_type=token+id_token"
                                        "&redirect_uri=https%3A%2F%2Fproject.example%2F__%2Fauth%2Fhandler&nonce=N0nce"));
        const QUrl apple = AuthService::appleAuthorizationUrl(QStringLiteral("d1g3st"));
        QCOMPARE(apple.path(), QStringLiteral("/auth/authorize"));
        QCOMPARE(apple.query(QUrl::FullyEncoded),
                 QStringLiteral("client_id=svc.id&redirect_uri=https%3A%2F%2Fproject.example%2F__%2Fauth%2Fhandler"
                                "&response_type=code+id_token&response_mode=fragment&nonce=d1g3st"));
        AuthService::setConfigForTests({});
    }
};

// The .moc include has to follow because the Q_OBJECT class lives in a .cpp file; Qt Test finds
// the slots through the meta-object code in it.
VELTARO_TEST_GUILESS_MAIN(TestAccountRules)
#include "tst_account_rules.moc"
