/*
 * Drives five kinds of pages in one running app: a slot pushes a screen, finds items by object
 * name, compares their texts, takes screenshots and pops back to depth 1. Texts are compared
 * literally, mostly in German, so initTestCase fixes the language before a page is opened, and a
 * slot that switches to English must switch back. The slots share the app, the singletons behind
 * it and one warning collector. That collector is emptied once startup is over and read after the
 * app is destroyed, so a warning from a page surfaces in cleanupTestCase, not in the slot that
 * caused it.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "services/ihk_mode_store.h"
#include "services/quiz_provider.h"
#include "services/social/friend_list.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/app_folders.h"

#include "engine/services/cloud_server.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

using veltaro::cloud::ServerAddress;

// The settings, info, achievements, statistics and drill pages in the real root frame.
class TestSettingsPages : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Declared before m_app, so it is destroyed after it and still listens while the app goes
    // down.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Repeater delegates and popup contents have no QObject parent: walk the visual tree.
    static QQuickItem *findIn(QQuickItem *from, const QString &name)
    {
        // The starting item counts as a match. The search is depth first and takes the first hit
        // in child order, hidden items included, so callers check isVisible() themselves.
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *item(const QString &name) const { return findIn(m_app->window()->contentItem(), name); }
    // Leaves out the starting item, unlike findIn. It serves names that repeat per row or badge,
    // such as "subtitle" and "badgeTitle", where a search of the whole window would stop at the
    // first row that has one.
    static QQuickItem *inside(QQuickItem *from, const QString &name)
    {
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *i = item(name);
        // A missing item yields a marker with its name, such as "<missing countLine>", so a failed
        // comparison says what was not found.
        return i ? i->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    // Gives an empty string for a missing row, a missing subtitle and an empty text alike.
    QString subtitleOf(const QString &row) const
    {
        QQuickItem *r = item(row);
        QQuickItem *s = r ? inside(r, QStringLiteral("subtitle")) : nullptr;
        return s ? s->property("text").toString() : QString();
    }
    // A failed check in this helper returns from the helper, not from the slot that called it; the
    // test is still marked as failed.
    void open(const QString &screen)
    {
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
    }
    void close()
    {
        QVERIFY(AppNavigator::instance()->pop());
        // Depth 1 is the root page alone, so this fits a page that was pushed straight onto it.
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
    // Light and dark screenshots of the page on top.
    void shots(const QString &name)
    {
        for (bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            // The new theme has to be rendered before the shot is saved, otherwise the picture
            // could show the previous colours. A call with "info" gives settings-info-light, then
            // settings-info-dark.
            QVERIFY(m_app->renderFrame());
            m_app->saveShot(QStringLiteral("settings-%1-%2").arg(name, dark ? u"dark" : u"light"));
        }
        // The theme is shared by the whole app, so the next page starts in light mode again.
        ThemeProvider::instance()->setDarkMode(false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        // Polled because the questions may still be loading when start() returns.
        QTRY_VERIFY(QuizProvider::instance()->allQuestions().size() > 100);
        // The splash hands over after 1600 ms by replacing the page on top.
        QTest::qWait(2000);
        // Set after the splash has gone and before the first page opens; the German literals in
        // the slots depend on it.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        // Warnings from startup are dropped here; those that follow count against the run.
        m_collector->clear();
    }

    void cleanupTestCase()
    {
        // The app goes first so that warnings raised during its destruction are in the list
        // checked next.
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void settingsPage()
    {
        open(QStringLiteral("AppSettingsScreen"));
        QCOMPARE(subtitleOf(QStringLiteral("settingsNickname")), QStringLiteral("Max. 1× pro Monat"));
        // The build names no privacy or imprint address, so the info row promises neither.
        const QString info = subtitleOf(QStringLiteral("infoRow"));
        QVERIFY2(!info.contains(QStringLiteral("Datenschutz")) && !info.contains(QStringLiteral("Impressum")), qPrintable(info));
        FriendList::instance()->setNickname(QStringLiteral("Router#1234"));
        // Compared without waiting: the open page has to follow the nickname change at once.
        QCOMPARE(subtitleOf(QStringLiteral("settingsNickname")), QStringLiteral("Aktuell: Router#1234 · max. 1× pro Monat"));

        // The chamber-exam mode shows the exam-part row without leaving the page.
        QTRY_VERIFY(IhkModeStore::instance().loaded());
        // Starting from off makes sure the row shown later comes from the switch and not from an
        // earlier state.
        IhkModeStore::instance().setIhkMode(false);
        QTRY_VERIFY(!item(QStringLiteral("examPartRow"))->isVisible());
        // Invoking the switch's signal by name needs no mouse position, so it works wherever the
        // row is scrolled to.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("ihkSwitch")), "toggledTo", Q_ARG(bool, true)));
        QVERIFY(IhkModeStore::instance().ihkMode());
        QTRY_VERIFY(item(QStringLiteral("examPartRow"))->isVisible());
        QCOMPARE(subtitleOf(QStringLiteral("examPartRow")), QStringLiteral("Noch keine Prüfung gewählt"));
        shots(QStringLiteral("settings"));

        // Choosing English turns the page English at once.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("languageRow")), "clicked"));
        // Gives the language choice time to open before its entry is looked up.
        QTest::qWait(300);
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("language_en")), "clicked"));
        QTRY_COMPARE(textOf(QStringLiteral("settingsTitle")), QStringLiteral("Settings"));
        QCOMPARE(subtitleOf(QStringLiteral("languageRow")), QStringLiteral("English"));
        QCOMPARE(textOf(QStringLiteral("accountHeader")), QStringLiteral("ACCOUNT"));
        QCOMPARE(textOf(QStringLiteral("displayHeader")), QStringLiteral("DISPLAY"));
        // The sign-out message below is compared in German.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));

        // Signing out while nobody is signed in closes the page with the success message.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("signOutRow")), "clicked"));
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QTRY_COMPARE(textOf(QStringLiteral("snackBarText")), QStringLiteral("Erfolgreich abgemeldet"));
    }

    // The class server entry: bad input is named field by field and saves nothing, a good
    // address is saved for the next start, and emptying both fields goes back to this device.
    void classroomServerEntry()
    {
        const QString config = AppFolders::configDir();
        // Removes a leftover entry so the row starts without a server; a file that does not exist
        // is fine here.
        QFile::remove(ServerAddress::settingsFile(config));
        open(QStringLiteral("AppSettingsScreen"));
        QCOMPARE(subtitleOf(QStringLiteral("classroomServerRow")), QStringLiteral("Keiner – Daten bleiben auf diesem Gerät"));
        // A server refused for its certificate is named under the entry, in the page's language.
        QVERIFY(!item(QStringLiteral("classroomServerLinkError"))->isVisible());
        veltaro::cloud::ServerLinkStatus::instance().setCertificateMismatch(QStringLiteral("wss://lehrer-pc:8765"));
        QTRY_VERIFY(item(QStringLiteral("classroomServerLinkError"))->isVisible());
        QVERIFY(textOf(QStringLiteral("classroomServerLinkError")).startsWith(QStringLiteral("Zertifikat des Klassenservers stimmt nicht")));
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        QTRY_VERIFY(textOf(QStringLiteral("classroomServerLinkError")).startsWith(QStringLiteral("The class server's certificate")));
        shots(QStringLiteral("settings-certificate"));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        // An empty string clears the mismatch, and the error line must hide again while the page
        // stays open.
        veltaro::cloud::ServerLinkStatus::instance().setCertificateMismatch(QString());
        QTRY_VERIFY(!item(QStringLiteral("classroomServerLinkError"))->isVisible());
        // The save button stands for the dialog: a missing or a hidden button both mean closed.
        auto dialogOpen = [this] {
            QQuickItem *save = item(QStringLiteral("classroomServerSave"));
            return save && save->isVisible();
        };
        // Invokes the row's click even when a refused entry has left the dialog open, then
        // overwrites both texts, so attempts can follow one another. The texts go in through the
        // fields' controllers instead of key presses.
        auto fill = [&](const QString &address, const QString &fingerprint) {
            QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("classroomServerRow")), "clicked"));
            QTRY_VERIFY(dialogOpen());
            item(QStringLiteral("serverAddressField"))->property("controller").value<QObject *>()->setProperty("text", address);
            item(QStringLiteral("serverFingerprintField"))->property("controller").value<QObject *>()->setProperty("text", fingerprint);
            QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("classroomServerSave")), "clicked"));
        };
        auto errorOf = [this](const QString &field) {
            return item(field)->property("decoration").value<QObject *>()->property("errorText").toString();
        };
        // 64 hexadecimal digits, which decode to the 32 bytes compared below.
        const QString fp = QStringLiteral("ab").repeated(32);

        // Both inputs are bad at once: the address has no port and the fingerprint has 4 digits
        // instead of 64. Both fields must show their error together, and no file may appear.
        fill(QStringLiteral("lehrer-pc"), QStringLiteral("1234"));
        QTRY_VERIFY(!errorOf(QStringLiteral("serverAddressField")).isEmpty());
        QVERIFY(errorOf(QStringLiteral("serverFingerprintField")).contains(QStringLiteral("64 Hexadezimalziffern")));
        QVERIFY(!QFile::exists(ServerAddress::settingsFile(config)));
        // With the port added the address error must go, while the empty fingerprint is refused:
        // an address cannot be saved without one.
        fill(QStringLiteral("lehrer-pc:8765"), QString());
        QTRY_VERIFY(!errorOf(QStringLiteral("serverFingerprintField")).isEmpty());
        QVERIFY(errorOf(QStringLiteral("serverAddressField")).isEmpty());

        // The blanks around the address must be trimmed and the secure scheme added, as the saved
        // URL shows.
        fill(QStringLiteral(" lehrer-pc:8765 "), fp);
        QTRY_VERIFY(!dialogOpen());
        const std::optional<ServerAddress> saved = ServerAddress::fromSettings(config);
        QVERIFY(saved);
        QCOMPARE(saved->url.toString(), QStringLiteral("wss://lehrer-pc:8765"));
        QCOMPARE(saved->fingerprint, QByteArray::fromHex(fp.toLatin1()));
        QCOMPARE(subtitleOf(QStringLiteral("classroomServerRow")), QStringLiteral("lehrer-pc:8765 (gilt ab dem nächsten Start)"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("snackBarText")), QStringLiteral("Gespeichert – gilt ab dem nächsten Start der App"),
                                  15000);

        // Two empty fields are a valid entry, unlike an address with an empty fingerprint: they
        // delete the settings file.
        fill(QString(), QString());
        QTRY_VERIFY(!dialogOpen());
        QVERIFY(!QFile::exists(ServerAddress::settingsFile(config)));
        QCOMPARE(subtitleOf(QStringLiteral("classroomServerRow")), QStringLiteral("Keiner – Daten bleiben auf diesem Gerät"));
        // The page is closed before the file is damaged, so a newly opened page has to read the
        // damaged entry.
        close();

        // A damaged entry is named, not used.
        QFile damaged(ServerAddress::settingsFile(config));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The part after the # is neither hexadecimal nor 64 digits long, so the entry cannot be
        // read as a server.
        damaged.write("lehrer-pc:8765#zz\n");
        damaged.close();
        open(QStringLiteral("AppSettingsScreen"));
        QVERIFY(subtitleOf(QStringLiteral("classroomServerRow")).startsWith(QStringLiteral("Die gespeicherte Adresse ist beschädigt")));
        close();
        QFile::remove(ServerAddress::settingsFile(config));
    }

    void infoPage()
    {
        open(QStringLiteral("InfoScreen"));
        // Checks that some version is shown and not which one, so a new version number does not
        // break the test.
        QVERIFY(!subtitleOf(QStringLiteral("infoVersion")).isEmpty());
        // The build names no privacy or imprint address: their rows are hidden.
        QVERIFY(!item(QStringLiteral("infoPrivacy"))->isVisible());
        shots(QStringLiteral("info"));
        close();
    }

    void achievementsPageOfANewLearner()
    {
        open(QStringLiteral("AchievementsScreen"));
        QTRY_COMPARE(textOf(QStringLiteral("countLine")), QStringLiteral("0 / 51 freigeschaltet"));
        QQuickItem *secret = item(QStringLiteral("badge_43"));
        QVERIFY(secret);
        // A secret badge hides its title until it is unlocked; inside() is needed because the
        // badges share the name "badgeTitle".
        QCOMPARE(inside(secret, QStringLiteral("badgeTitle"))->property("text").toString(), QStringLiteral("???"));
        QCOMPARE(inside(secret, QStringLiteral("badgeRarity"))->property("text").toString(), QStringLiteral("Geheim"));
        // Nothing is unlocked yet, but this badge shows its title: being locked is not enough to
        // mask it.
        QCOMPARE(inside(item(QStringLiteral("badge_9")), QStringLiteral("badgeTitle"))->property("text").toString(),
                 QStringLiteral("9#Maske sitzt"));
        shots(QStringLiteral("achievements"));
        close();
    }

    void statisticsPageWithoutRecords()
    {
        open(QStringLiteral("StatisticsScreen"));
        // The total line is polled; once it has its text, the rest of the page is read without
        // waiting.
        QTRY_COMPARE(textOf(QStringLiteral("totalLine")), QStringLiteral("Insgesamt: 0 beantwortet, 0 richtig"));
        QCOMPARE(textOf(QStringLiteral("pvpLine")), QStringLiteral("Siege: 0  Verloren: 0  Unentschieden: 0"));
        QVERIFY(item(QStringLiteral("noMatches"))->isVisible());
        shots(QStringLiteral("statistics"));
        close();
    }

    void drillRoundAndCheck()
    {
        open(QStringLiteral("QuizDrillExerciseScreen"));
        QTRY_VERIFY(item(QStringLiteral("drillCard0")));
        // Checking with no answer given is allowed and counts the five tasks as not right.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("exerciseCheck")), "clicked"));
        QTRY_COMPARE(textOf(QStringLiteral("exerciseResult")), QStringLiteral("0 / 5 richtig"));
        QVERIFY(item(QStringLiteral("exerciseNewTask"))->isVisible());
        shots(QStringLiteral("drill"));
        QQuickItem *list = item(QStringLiteral("exerciseList"));
        // The largest scroll offset is content height minus visible height: 1500 of content in a
        // 600 high list gives 900, which puts the end of the content at the lower edge.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        shots(QStringLiteral("drill-bottom"));
        // Back to the top, because the first card is looked up and clicked next.
        list->setProperty("contentY", 0);
        // Changing an answer hides the result again.
        QQuickItem *answer = inside(item(QStringLiteral("drillCard0")), QStringLiteral("answer0"));
        QVERIFY(QMetaObject::invokeMethod(answer, "clicked"));
        QTRY_VERIFY(!item(QStringLiteral("exerciseResult"))->isVisible());
        close();
    }
};

VELTARO_TEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
