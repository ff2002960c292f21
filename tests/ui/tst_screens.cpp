#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/app_l10n.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/preferences.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

// Every registered screen loads in the real root frame without a QML warning, and the
// splash page shows what the stored choices say.
class TestScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created in initTestCase: the test runner installs its own message handler before that.
    std::unique_ptr<WarningCollector> m_collector;
    WarningCollector &warnings() { return *m_collector; }
    std::unique_ptr<AppHarness> m_app;

    QString sloganText() const
    {
        QQuickItem *slogan = m_app->findItem(QStringLiteral("slogan"));
        return slogan ? slogan->property("text").toString() : QString();
    }

    static bool popupShown(QQuickItem *item)
    {
        for (QQuickItem *child : item->childItems()) {
            if (QLatin1String(child->metaObject()->className()) == QLatin1String("QQuickOverlay")) {
                const auto popups = child->childItems();
                return std::any_of(popups.begin(), popups.end(), [](QQuickItem *p) { return p->isVisible(); });
            }
            if (popupShown(child))
                return true;
        }
        return false;
    }

    void openScreen()
    {
        QFETCH(QString, screen);
        warnings().clear();
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        QVERIFY(m_app->renderFrame());
        QVERIFY2(warnings().warnings().isEmpty(), qPrintable(warnings().warnings().join(u'\n')));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        // Dialogs a page asked for go with it.
        QTRY_VERIFY(!popupShown(m_app->window()->contentItem()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        AppL10n::setSystemLanguagesOverride(QStringList{QStringLiteral("fr-FR")});
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        QVERIFY(m_app->window()->isVisible());
        QCOMPARE(m_app->window()->title(), QStringLiteral("Veltaro"));
    }

    void cleanupTestCase()
    {
        m_app.reset();
        QVERIFY2(warnings().warnings().isEmpty(), qPrintable(warnings().warnings().join(u'\n')));
    }

    // The start compiles only the root frame and the splash page; each module's screens compile
    // when first opened, so this opens every one of them once after that start. The screens are
    // in two halves, one function each, so that the class runs as two CTest tests side by side:
    // all of them in one went near the time-out on a busy machine.
    static void screenRows(int half)
    {
        QTest::addColumn<QString>("screen");
        const auto screens = ScreenRegistry::all();
        QVERIFY(!screens.isEmpty());
        for (int i = half; i < screens.size(); i += 2)
            QTest::newRow(qPrintable(screens.at(i).name)) << screens.at(i).name;
    }
    void everyRegisteredScreenOpensAfterTheStart_data() { screenRows(0); }
    void everyRegisteredScreenOpensAfterTheStart() { openScreen(); }
    void everyOtherRegisteredScreenOpensAfterTheStart_data() { screenRows(1); }
    void everyOtherRegisteredScreenOpensAfterTheStart() { openScreen(); }

    // Shared controls build with their defaults, without a warning.
    void everySharedWidgetBuildsWithoutWarnings()
    {
        const QStringList widgets = QDir(QStringLiteral(":/Veltaro/widgets")).entryList({QStringLiteral("*.qml")});
        QVERIFY(!widgets.isEmpty());
        QQmlEngine *engine = qmlEngine(m_app->root());
        QVERIFY(engine);
        for (const QString &file : widgets) {
            warnings().clear();
            QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Veltaro/widgets/") + file));
            std::unique_ptr<QObject> object(component.create(qmlContext(m_app->root())));
            QVERIFY2(object, qPrintable(file + u": " + component.errorString()));
            if (auto *item = qobject_cast<QQuickItem *>(object.get()))
                item->setParentItem(m_app->root());
            QVERIFY(m_app->renderFrame());
            QVERIFY2(warnings().warnings().isEmpty(), qPrintable(file + u": " + warnings().warnings().join(u'\n')));
        }
    }

    void splashSloganFollowsLanguage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("slogan");
        QTest::newRow("system French falls back to German") << "system" << "Lerne IT Schritt für Bit";
        QTest::newRow("English") << "en" << "Learn IT bit by bit";
        QTest::newRow("Spanish") << "es" << "Aprende IT poco a poco";
        QTest::newRow("unsupported French") << "fr" << "Lerne IT Schritt für Bit";
        QTest::newRow("German") << "de" << "Lerne IT Schritt für Bit";
    }
    void splashSloganFollowsLanguage()
    {
        QFETCH(QString, mode);
        QFETCH(QString, slogan);
        LocaleProvider::instance()->setMode(mode);
        QTRY_COMPARE(sloganText(), slogan);
    }

    void storedLanguageSurvivesRestart()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        Preferences::instance().reload();
        LocaleProvider::instance()->load();
        QCOMPARE(LocaleProvider::instance()->modeCode(), QStringLiteral("en"));
        QTRY_COMPARE(sloganText(), QStringLiteral("Learn IT bit by bit"));
        LocaleProvider::instance()->setMode(QStringLiteral("system"));
    }

    void themeSwitchRepaintsAtOnce_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("logo");
        QTest::newRow("dark") << true << QColor(0x12, 0x12, 0x12) << "VeltaroLogoDM.png";
        QTest::newRow("light") << false << QColor(Qt::white) << "VeltaroLogo.png";
    }
    void themeSwitchRepaintsAtOnce()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, background);
        QFETCH(QString, logo);
        // On a busy machine the splash may have handed over meanwhile: a fresh one then, which
        // stays for its 1600 ms.
        QTRY_VERIFY(!m_app->findItem(QStringLiteral("navigator"))->property("busy").toBool());
        if (m_app->currentPage()->objectName() != QLatin1String("SplashScreen")) {
            QVERIFY(AppNavigator::instance()->replace(QStringLiteral("SplashScreen")));
            QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        }
        ThemeProvider::instance()->setDarkMode(dark);
        QVERIFY(m_app->renderFrame());
        const QImage shot = m_app->grab();
        // Blending during a page's fade may round a channel by one.
        const QColor seen = shot.pixelColor(5, 5);
        QVERIFY2(qAbs(seen.red() - background.red()) <= 2 && qAbs(seen.green() - background.green()) <= 2
                     && qAbs(seen.blue() - background.blue()) <= 2,
                 qPrintable(seen.name()));
        if (!qEnvironmentVariableIsEmpty("VELTARO_SCREENSHOT_DIR"))
            shot.save(qEnvironmentVariable("VELTARO_SCREENSHOT_DIR") + (dark ? u"/splash-dark.png" : u"/splash-light.png"));
        auto *page = m_app->currentPage();
        QVERIFY(page);
        bool found = false;
        for (QQuickItem *item : page->findChildren<QQuickItem *>()) {
            if (item->property("source").toUrl().fileName() == logo)
                found = true;
        }
        QVERIFY(found);
    }

    // Last: the hand-over replaces the splash page, so later cases would see another page.
    void splashHandsOverToMainMenuAfter1600ms()
    {
        QTemporaryDir dir;
        const QString menu = dir.filePath(QStringLiteral("Menu.qml"));
        QFile file(menu);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(menu));

        // A fresh splash page, so the 1600 ms run from now.
        QVERIFY(AppNavigator::instance()->replace(QStringLiteral("SplashScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 4000));
        QVERIFY2(timer.elapsed() >= 1500, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(m_app->navigatorDepth(), 1);
    }
};

VELTARO_TEST_MAIN(TestScreens)
#include "tst_screens.moc"
