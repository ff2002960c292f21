/*
 * Checks the decisions behind the update prompt without a window: how versions compare, when a
 * remote version counts as newer, how a remote document becomes a RemoteVersion, which address may
 * be opened and what the dialog says. Apart from the version label, the static functions get their
 * input as arguments, so the tests share no state and need no order.
 */
#include "support/test_main.h"
#include "services/app_update_prompt.h"

#include <QTest>

using Remote = AppUpdatePrompt::RemoteVersion;

class TestAppUpdatePrompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("equal") << "3.7.1" << "3.7.1" << 0;
        // Compared as text, "9" would sort after "10"; as numbers 9 is below 10, so 3.9.5 is the
        // older one.
        QTest::newRow("pieces compare as numbers") << "3.9.5" << "3.10.0" << -1;
        QTest::newRow("missing piece counts 0") << "3.7" << "3.7.0" << 0;
        QTest::newRow("newer installed") << "4.0" << "3.99.99" << 1;
        // The letter and the separators are skipped, which leaves 3, 7, 2 against 3, 7, 1.
        QTest::newRow("any separators") << "v3-7_2" << "3.7.1" << 1;
        // The second piece fits no integer and reads as 0, so 3.0 is compared with 3.0.
        QTest::newRow("oversized piece counts 0") << "3.99999999999999999999" << "3.0" << 0;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(AppUpdatePrompt::compareVersions(a, b), result);
    }

    void remoteNewer_data()
    {
        QTest::addColumn<QString>("remoteVersion");
        QTest::addColumn<qint64>("remoteBuild");  // -1: none
        QTest::addColumn<bool>("newer");
        QTest::newRow("same version and build") << "3.7.1" << qint64(88) << false;
        QTest::newRow("same version, higher build") << "3.7.1" << qint64(91) << true;
        // Without a remote build there is nothing to tell equal versions apart, so no update is
        // reported.
        QTest::newRow("same version, no build") << "3.7.1" << qint64(-1) << false;
        QTest::newRow("newer version") << "3.10.0" << qint64(-1) << true;
        // The version decides first: build 200 is above 88, but it would count only if the
        // versions were equal.
        QTest::newRow("older version, higher build") << "3.6.9" << qint64(200) << false;
    }
    void remoteNewer()
    {
        QFETCH(QString, remoteVersion);
        QFETCH(qint64, remoteBuild);
        QFETCH(bool, newer);
        const std::optional<qint64> build = remoteBuild < 0 ? std::nullopt : std::optional<qint64>(remoteBuild);
        // The installed app is 3.7.1 with build 88 in all rows.
        QCOMPARE(AppUpdatePrompt::isRemoteNewer(88, QStringLiteral("3.7.1"), build, remoteVersion), newer);
    }

    void parsesDocumentPreferringOwnPlatform()
    {
        // The version is expected trimmed and 91.7 cut down to 91, and both appear in that form in
        // the dismiss key.
        cloud::Map windows{{"windowsLatestVersion", " 3.7.1 "}, {"windowsLatestBuild", 91.7},
                           {"forceUpdate", "true"}, {"windowsUrl", "https://example.org/win"}};
        auto r = AppUpdatePrompt::parseRemote(windows);
        QVERIFY(r);
        QCOMPARE(r->version, QStringLiteral("3.7.1"));
        QCOMPARE(r->build, std::optional<qint64>(91));
        QCOMPARE(r->dismissKey, QStringLiteral("windows:3.7.1:91"));
        QVERIFY(!r->force);  // only the value true forces
        QCOMPARE(r->platformUrl, std::optional<QString>(QStringLiteral("https://example.org/win")));

        // Now the fields of both platforms are present and the Linux ones win. There is no Linux
        // build, so the general latestBuild of 5 is taken and not the 91 that belongs to Windows.
        cloud::Map both = windows;
        both["linuxLatestVersion"] = "3.8.0";
        both["linuxUrl"] = "https://example.org/linux";
        both["latestBuild"] = qint64(5);
        both["forceUpdate"] = true;
        r = AppUpdatePrompt::parseRemote(both);
        QCOMPARE(r->version, QStringLiteral("3.8.0"));
        QCOMPARE(r->build, std::optional<qint64>(5));
        QCOMPARE(r->dismissKey, QStringLiteral("linux:3.8.0:5"));
        QVERIFY(r->force);
        QCOMPARE(r->platformUrl, std::optional<QString>(QStringLiteral("https://example.org/linux")));

        // A document without a version gives no result, and a version made of blanks counts as
        // none.
        QVERIFY(!AppUpdatePrompt::parseRemote({{"latestBuild", qint64(3)}}));
        QVERIFY(!AppUpdatePrompt::parseRemote({{"latestVersion", "  "}}));
        r = AppUpdatePrompt::parseRemote({{"latestVersion", "4.0"}});
        // With only the general version given, the key still starts with "windows", and the
        // missing build is written as 0.
        QCOMPARE(r->dismissKey, QStringLiteral("windows:4.0:0"));
    }

    void opensOnlyHttpsAddresses_data()
    {
        QTest::addColumn<QString>("platformUrl");
        QTest::addColumn<QString>("fallbackUrl");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://example.org/dl" << "" << "https://example.org/dl";
        QTest::newRow("fallback when no platform address") << "" << "https://example.org/fb" << "https://example.org/fb";
        QTest::newRow("http refused") << "http://example.org/dl" << "" << "";
        QTest::newRow("file refused") << "file:///bin/sh" << "" << "";
        // A refused address comes back as an empty URL, whose text is the empty string in the last
        // column.
        QTest::newRow("garbage") << "not a url" << "" << "";
    }
    void opensOnlyHttpsAddresses()
    {
        QFETCH(QString, platformUrl);
        QFETCH(QString, fallbackUrl);
        QFETCH(QString, opened);
        Remote r;
        // An empty cell leaves the optional unset instead of holding an empty string, so the
        // fallback row really has no platform address.
        if (!platformUrl.isEmpty())
            r.platformUrl = platformUrl;
        if (!fallbackUrl.isEmpty())
            r.fallbackUrl = fallbackUrl;
        QCOMPARE(AppUpdatePrompt::updateUrl(r).toString(), opened);
    }

    void dialogLanguageIsGermanOrEnglish()
    {
        Remote r;
        r.version = QStringLiteral("3.8.0");
        QCOMPARE(AppUpdatePrompt::dialogFor(r, QStringLiteral("de")).message,
                 QStringLiteral("Es ist eine neue Version verfügbar (3.8.0). Bitte aktualisiere die App."));
        // Spanish has no text of its own here and gets the English one.
        const auto es = AppUpdatePrompt::dialogFor(r, QStringLiteral("es"));
        QCOMPARE(es.title, QStringLiteral("Update available"));
        QCOMPARE(es.message, QStringLiteral("A new version is available (3.8.0). Please update the app."));
        // A German message set on the remote version takes the place of the built-in text, even
        // with an empty language code.
        r.messageDe = QStringLiteral("Bitte updaten");
        QCOMPARE(AppUpdatePrompt::dialogFor(r, QString()).message, QStringLiteral("Bitte updaten"));
    }

    void versionLabel()
    {
        // Holds the version and build in full, so it has to be updated whenever either changes.
        QCOMPARE(AppVersion::label(), QStringLiteral("3.7.1 (88)"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestAppUpdatePrompt)
#include "tst_app_update_prompt.moc"
