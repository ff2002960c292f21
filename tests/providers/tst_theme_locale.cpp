/*
 * Drives the theme and language singletons through changes, simulated restarts and a failing save.
 * The singletons outlive a single test, so state is reset by giving each test its own temporary
 * folders and loading everything again. Tests that care about storage write a value, call
 * restart() and then look at the providers. The language shown comes from AppL10n, which follows
 * the stored choice or, without one, the list of system languages.
 */
#include "support/test_main.h"
#include "providers/app_l10n.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "services/preferences.h"
#include "support/test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

// The theme and language holders over their stored preferences.
class TestThemeLocale : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

    // Stands in for a new program start. The preferences must be read again first, because both
    // providers load their values from them.
    static void restart()
    {
        Preferences::instance().reload();
        ThemeProvider::instance()->loadDarkModePreference();
        LocaleProvider::instance()->load();
    }

private Q_SLOTS:
    // Runs before each test and each data row. The folders must exist before restart(), or the
    // providers would load from the previous place. The system language is set again here because
    // one test below replaces it.
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        AppL10n::setSystemLanguagesOverride(QStringList{QStringLiteral("de-DE")});
        restart();
    }
    // The folders go first, so that the reload no longer sees this test's values and the
    // singletons don't carry them on.
    void cleanup()
    {
        m_folders.reset();
        restart();
    }

    void defaultsWithoutStoredPreferences()
    {
        QCOMPARE(ThemeProvider::instance()->isDarkMode(), false);
        QCOMPARE(ThemeProvider::instance()->theme(), ThemeData::lightTheme());
        QCOMPARE(LocaleProvider::instance()->locale(), QString());
        QCOMPARE(LocaleProvider::instance()->modeCode(), QStringLiteral("system"));
    }

    void darkModeIsStoredAndRestored()
    {
        QSignalSpy changed(ThemeProvider::instance(), &ThemeProvider::changed);
        ThemeProvider::instance()->setDarkMode(true);
        QCOMPARE(changed.count(), 1);
        // Without the reload the next check would only show the value still held in memory.
        restart();
        QVERIFY(ThemeProvider::instance()->isDarkMode());
        const ThemeData dark = ThemeProvider::instance()->theme();
        QCOMPARE(dark.background, QColor(0x12, 0x12, 0x12));
        QCOMPARE(dark.primary, QColor(0x4D, 0xAA, 0xFD));
        // The light theme can be asked for while the dark one is active.
        QCOMPARE(ThemeProvider::instance()->getLightTheme().primary, QColor(0x00, 0x91, 0xFC));
    }

    void failedWriteStillSwitchesAndNotifies()
    {
        // A plain file takes the name of the settings folder, so nothing can be saved beneath it.
        // Opening and closing is enough to leave the file on disk.
        QFile blocker(m_folders->root() + QStringLiteral("/config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSignalSpy theme(ThemeProvider::instance(), &ThemeProvider::changed);
        QSignalSpy locale(LocaleProvider::instance(), &LocaleProvider::changed);
        // Each call swallows one matching message, and the test fails if that message never comes.
        // This makes the two lines checks that both setters report the failed save.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^WARNUNG: ")));
        ThemeProvider::instance()->setDarkMode(true);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^WARNUNG: ")));
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        QCOMPARE(theme.count(), 1);
        QCOMPARE(locale.count(), 1);
        QVERIFY(ThemeProvider::instance()->isDarkMode());
        QCOMPARE(AppL10n::instance()->language(), QStringLiteral("en"));
    }

    // The stored code, the mode code and the language shown can all differ. "fr" stays the user's
    // choice although the texts fall back to German, and "iw" is kept as stored while the mode
    // code reports "he".
    void storedLanguageCodes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("modeCode");
        QTest::addColumn<QString>("language");
        QTest::newRow("system") << "system" << "" << "system" << "de";
        QTest::newRow("English") << "en" << "en" << "en" << "en";
        QTest::newRow("Spanish") << "es" << "es" << "es" << "es";
        QTest::newRow("French, not supported") << "fr" << "fr" << "fr" << "de";
        QTest::newRow("deprecated Hebrew code") << "iw" << "iw" << "he" << "de";
    }
    void storedLanguageCodes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(QString, modeCode);
        QFETCH(QString, language);
        // Writes past LocaleProvider, as a value from an earlier run would be found, so that
        // load() has to cope with codes as they stand.
        QVERIFY(Preferences::instance().setString(QStringLiteral("app_locale_code"), stored));
        restart();
        QCOMPARE(LocaleProvider::instance()->locale(), locale);
        QCOMPARE(LocaleProvider::instance()->modeCode(), modeCode);
        QCOMPARE(AppL10n::instance()->language(), language);
    }

    void systemLanguageDecidesWhenNoneChosen_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("language");
        QTest::newRow("French system") << QStringList{"fr-FR"} << "de";
        QTest::newRow("Argentinian Spanish") << QStringList{"es-AR"} << "es";
        QTest::newRow("Swiss German") << QStringList{"de-CH"} << "de";
        // The first supported entry wins, not the first entry: "fr-FR" is passed over and "en-US"
        // gives "en". With nothing supported in the list, as in the first row, the result is
        // German.
        QTest::newRow("American English after French") << QStringList{"fr-FR", "en-US"} << "en";
    }
    void systemLanguageDecidesWhenNoneChosen()
    {
        QFETCH(QStringList, system);
        QFETCH(QString, language);
        // A fixed choice would take precedence over the system list, so the mode is set to
        // "system" first.
        LocaleProvider::instance()->setMode(QStringLiteral("system"));
        AppL10n::setSystemLanguagesOverride(system);
        QCOMPARE(AppL10n::instance()->language(), language);
        QCOMPARE(AppL10n::instance()->current().localeName(), language);
    }

    void choiceRuleAndLabelsFollowLanguage()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("es"));
        auto *l10n = AppL10n::instance();
        // The texts are passed in the order German, English, Spanish, and the language code picks
        // one of them.
        QCOMPARE(l10n->choose(l10n->language(), QStringLiteral("Ja"), QStringLiteral("Yes"), QStringLiteral("Sí")),
                 QStringLiteral("Sí"));
        QCOMPARE(l10n->examLabel(l10n->language(), QStringLiteral("BWL")), QStringLiteral("Administración de empresas"));
        QCOMPARE(l10n->appTitle(), QStringLiteral("Veltaro"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestThemeLocale)
#include "tst_theme_locale.moc"
