/*
 * Runs the whole application inside a test harness and steers its start page with real clicks and
 * keys, checking what appears, what is stored and how texts follow the language. The setup plants
 * preferences and a cloud document before the application starts, because its start-up steps read
 * them. The cases share one running application, one set of stores and one navigator, so an exam
 * part chosen or experience gained in one case is still there in the next. Cases that need the
 * start-up steps again put a new menu page in place and look up its model anew. Language and theme
 * are switched back at the end of the cases that change them.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "engine/services/cloud_server.h"
#include "modules/exam_sim/services/exam_prep_store.h"
#include "plugins/cloud_store/local_backend.h"
#include "providers/app_l10n.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "screens/module_selection_screen.h"
#include "services/app_update_prompt.h"
#include "services/ihk_mode_store.h"
#include "services/player_level.h"
#include "services/player_xp_store.h"
#include "services/preferences.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "widgets/xp_views.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

// The main menu in the real root frame: the start-up steps after its first frame (exam-part
// picker, update dialog), the level card, the level-up card, the tiles and their languages.
// The cases build on each other in declaration order, as one session of a learner would.
class TestMainMenu : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created before the harness and read after the harness is gone, so warnings from start-up and
    // from teardown both count.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Holds the QML files written by registerFake. The registered URLs point into this folder, so
    // it has to live as long as pages may be loaded from it.
    QTemporaryDir m_fakes;

    // Asked anew on each call, because a replaced menu is a different item; a pointer kept from
    // before freshMenu() may no longer be the page on show.
    QQuickItem *page() const { return m_app->currentPage(); }
    // Null while the current page has no such child, for example during the splash page.
    // freshMenu() polls on exactly that.
    QObject *menuModel() const
    {
        return page() ? page()->findChild<QObject *>(QStringLiteral("moduleSelectionModel")) : nullptr;
    }
    QObject *picker() const { return page() ? page()->findChild<QObject *>(QStringLiteral("examPrepPicker")) : nullptr; }
    // Searched from the root, not from the page as the picker is, so it is found whichever page is
    // current.
    QObject *updateDialog() const { return m_app->root()->findChild<QObject *>(QStringLiteral("updateDialog")); }
    // Several cards may exist under the root at once, so only a visible one counts; null means
    // that no card is showing.
    QObject *levelUpCard() const
    {
        for (QObject *card : m_app->root()->findChildren<QObject *>(QStringLiteral("xpLevelUpCard"))) {
            if (card->property("visible").toBool())
                return card;
        }
        return nullptr;
    }
    // A Qt Quick popup reports "opened" only when it is visible and no enter or exit transition is
    // running. False therefore also covers a popup still sliding in or already closing, which is
    // why most callers poll.
    static bool isOpen(QObject *popup) { return popup && popup->property("opened").toBool(); }

    // Items by name along the visual tree (repeated delegates have no object parent).
    static QQuickItem *findVisual(QQuickItem *item, const QString &name)
    {
        // Lets callers pass page() or a popup's item unchecked, even when it is null.
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        // Depth first, in child order: with repeated names the first match wins, and hidden items
        // are found too.
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findVisual(child, name))
                return found;
        }
        return nullptr;
    }
    // An item inside a popup.
    static QQuickItem *inPopup(QObject *popup, const QString &name)
    {
        if (!popup)
            return nullptr;
        // The content is searched before the footer, so a name present in both resolves to the
        // content. Buttons of a dialog usually sit in the footer, outside the content item.
        if (QQuickItem *found = findVisual(popup->property("contentItem").value<QQuickItem *>(), name))
            return found;
        return findVisual(popup->property("footer").value<QQuickItem *>(), name);
    }
    void click(QQuickItem *item)
    {
        // A failed QVERIFY returns only from this helper. The case is marked as failed, but its
        // next lines still run.
        QVERIFY(item);
        QVERIFY(m_app->clickCentre(item));
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = findVisual(page(), name);
        // A missing item yields a marker with its name, so a failed comparison tells which item
        // was absent, and a polling comparison simply tries again.
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    void shot(const QString &name)
    {
        // Renders first, so that the picture shows the state just set and not an older frame.
        QVERIFY(m_app->renderFrame());
        QVERIFY(m_app->saveShot(name));
    }
    // A fresh main menu as the bottom page, as the quiz area's return makes one.
    QObject *freshMenu()
    {
        if (!AppNavigator::instance()->replace(QStringLiteral("ModuleSelectionScreen")))
            return nullptr;
        // Waits for the model and also for the navigator's transition to end, since clicks during
        // the slide could miss their item. Null after five seconds; callers that use the model
        // check for it.
        if (!QTest::qWaitFor([&] { return menuModel() && !m_app->findItem(QStringLiteral("navigator"))->property("busy").toBool(); }, 5000))
            return nullptr;
        return menuModel();
    }
    void registerFake(const QString &screen)
    {
        const QString path = m_fakes.filePath(screen + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The page's object name equals its screen name, the same name the case later waits for.
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"" + screen.toUtf8() + "\" }\n");
        file.close();
        // Nothing here takes the registration back, so menus built later in the run also see this
        // screen as registered.
        ScreenRegistry::registerScreenUrl(screen, QUrl::fromLocalFile(path));
    }
    // Closes whatever level-up cards the awards so far brought.
    void closeLevelUpCards()
    {
        // Cards appear some time after an award; closing at once could miss one that then covers
        // the next case.
        QTest::qWait(400);
        QVERIFY(m_app->closeLevelUpCards());
    }
    static void award(XpActivity activity, std::optional<XpGrade> grade)
    {
        // Waits in a local event loop until the award's coroutine has finished, so a snapshot read
        // afterwards includes it. Timers and signals of the application may run meanwhile.
        QCoro::waitFor(PlayerXpStore::instance().award(activity, grade));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        AppL10n::setSystemLanguagesOverride(QStringList{QStringLiteral("de-DE")});
        // The chamber-exam mode is on by the user's choice, no exam part is chosen yet.
        Preferences::instance().reload();
        // Both keys are written before the harness starts, so the first menu already finds the
        // mode on.
        Preferences::instance().setBool(QString::fromLatin1(IhkModeStore::kOverrideKey), true);
        Preferences::instance().setBool(QString::fromLatin1(IhkModeStore::kEnabledKey), true);
        // The embedded cloud names a newer version than the installed 3.7.1.
        {
            // The inner block ends the backend's life before the application starts on the same
            // folder. The folder is created first, as nothing has run yet that would have made it.
            veltaro::cloud::local::LocalBackend backend;
            QDir().mkpath(AppFolders::appDataDir());
            backend.open(AppFolders::appDataDir());
            const cloud::Write w{cloud::Write::Kind::Set, QStringLiteral("config/app_version"),
                                 cloud::Map{{"latestVersion", "9.0.0"}}, {}};
            backend.engine().commit({w}, {}, {});
        }
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
    }

    void cleanupTestCase()
    {
        // The application goes first, so that warnings raised while it is torn down are in the
        // list checked next.
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void splashHandsOverAndThePickerCannotBeDismissed()
    {
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // A depth of 1 shows that the menu took the splash page's place; pushed on top of it, the
        // depth would be 2.
        QCOMPARE(m_app->navigatorDepth(), 1);

        // A guest with no experience yet.
        QTRY_COMPARE(textOf(QStringLiteral("playerLevelText")), QStringLiteral("Level 1"));
        QCOMPARE(textOf(QStringLiteral("playerLevelTitle")), titleFor(1));
        QVERIFY(page()->findChild<QQuickItem *>(QStringLiteral("playerLevelHint"))->isVisible());
        QCOMPARE(textOf(QStringLiteral("playerLevelRemaining")), QStringLiteral("Noch 46 XP bis Level 2"));

        QTRY_VERIFY_WITH_TIMEOUT(isOpen(picker()), 5000);
        QCOMPARE(picker()->property("closePolicy").toInt(), 0);  // Popup.NoAutoClose
        // Three ways of dismissing are tried in turn: Escape, a click near the window's corner,
        // and a drag of the grabber 120 pixels down.
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, QPoint(20, 20));
        QQuickItem *grabber = inPopup(picker(), QStringLiteral("sheetGrabber"));
        QVERIFY(grabber);
        const QPoint from = grabber->mapToScene(QPointF(grabber->width() / 2, 10)).toPoint();
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(m_app->window(), from + QPoint(0, 120));
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, from + QPoint(0, 120));
        // Gives a wrongly accepted dismissal time to show; checked at once, the picker might still
        // look open.
        QTest::qWait(300);
        QVERIFY(isOpen(picker()));
        QVERIFY(!isOpen(updateDialog()));  // the update check waits for the exam part
        shot(QStringLiteral("menu-picker-light"));
    }

    void choosingAPartStoresItAndTheUpdateDialogFollows()
    {
        QElapsedTimer sinceChoice;
        click(inPopup(picker(), QStringLiteral("examOption_teil2Ae")));
        // Only the lower bound is measured exactly: the picker's closing and the polling below add
        // to the elapsed time, while the timeout of the wait limits it from above.
        sinceChoice.start();
        QTRY_VERIFY(!isOpen(picker()));
        QTRY_COMPARE(ExamPrepStore::instance().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));
        // The store alone could hold the choice in memory; the preference shows that it was
        // written down as well.
        QCOMPARE(Preferences::instance().getString(QStringLiteral("exam_prep_selected_id__guest")),
                 std::optional<QString>(QStringLiteral("teil2Ae")));
        QCOMPARE(menuModel()->property("examPrepSlot").toInt(), int(ModuleSelectionScreenModel::SlotDashboard));

        QTRY_VERIFY_WITH_TIMEOUT(isOpen(updateDialog()), 5000);
        QVERIFY2(sinceChoice.elapsed() >= ModuleSelectionScreenModel::kUpdateCheckDelayMs,
                 qPrintable(QString::number(sinceChoice.elapsed())));
        QCOMPARE(updateDialog()->property("title").toString(), QStringLiteral("Neue Version verfügbar"));
        QCOMPARE(inPopup(updateDialog(), QStringLiteral("updateDialogMessage"))->property("text").toString(),
                 QStringLiteral("Es ist eine neue Version verfügbar (9.0.0). Bitte aktualisiere die App."));
        shot(QStringLiteral("menu-update-dialog"));
        click(inPopup(updateDialog(), QStringLiteral("updateLaterButton")));
        QTRY_VERIFY(!isOpen(updateDialog()));
        // The remembered value contains the version that was put off, here 9.0.0.
        QTRY_COMPARE(Preferences::instance().getString(QString::fromLatin1(AppUpdatePrompt::kDismissedKey)),
                 std::optional<QString>(QStringLiteral("windows:9.0.0:0")));
    }

    // No picker when a part is chosen or the mode is off; the slot follows the mode.
    void noPickerWithAPartOrWithoutTheMode_data()
    {
        QTest::addColumn<bool>("mode");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("card");
        // The stored part is the same in both rows, left by the case before; only the mode
        // differs.
        QTest::newRow("mode on, part chosen") << true << int(ModuleSelectionScreenModel::SlotDashboard) << true;
        QTest::newRow("mode off") << false << int(ModuleSelectionScreenModel::SlotNothing) << false;
    }
    void noPickerWithAPartOrWithoutTheMode()
    {
        QFETCH(bool, mode);
        QFETCH(int, slot);
        QFETCH(bool, card);
        // Set before the menu is built, because the new menu's first steps depend on it.
        IhkModeStore::instance().setIhkMode(mode);
        QObject *model = freshMenu();
        QVERIFY(model);
        // A spy records only what is emitted after its creation, so it is attached right after
        // freshMenu(); any wait in between could let the signal pass unseen. The string form of
        // SIGNAL is needed because the model is known only as a QObject.
        QSignalSpy stepDone(model, SIGNAL(examPrepStepFinished()));
        QVERIFY(stepDone.wait(5000));
        // A picker opened by the finished step would need a moment to appear, so its absence is
        // checked a little later.
        QTest::qWait(100);
        QVERIFY(!isOpen(picker()));
        QCOMPARE(model->property("examPrepSlot").toInt(), slot);
        // The slot holds the preparation card while a part is chosen, else nothing.
        QTRY_COMPARE(page()->findChild<QQuickItem *>(QStringLiteral("examPrepSlot"))->height() > 0, card);
        // Both rows leave the mode on for the cases that follow.
        IhkModeStore::instance().setIhkMode(true);
    }

    void promptPickerIsDismissibleAndPreselectsTheChoice()
    {
        QObject *model = freshMenu();
        QVERIFY(model);
        // Called by name, since the model's type is not known through this pointer. This is the
        // picker asked for by the user, not the one from start-up.
        QVERIFY(QMetaObject::invokeMethod(model, "pickExam"));
        QTRY_VERIFY(isOpen(picker()));
        QCOMPARE(picker()->property("current").toString(), QStringLiteral("teil2Ae"));
        QVERIFY(inPopup(picker(), QStringLiteral("examOption_teil2Ae"))->property("selected").toBool());
        QVERIFY(!inPopup(picker(), QStringLiteral("examOption_teil1"))->property("selected").toBool());
        // The same spot that left the start-up picker open must close this one.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(!isOpen(picker()));
        QTest::qWait(50);
        // Closing without a choice keeps the old one; only a click on an option changes it, as the
        // next steps show.
        QCOMPARE(ExamPrepStore::instance().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Ae));

        QVERIFY(QMetaObject::invokeMethod(model, "pickExam"));
        QTRY_VERIFY(isOpen(picker()));
        click(inPopup(picker(), QStringLiteral("examOption_teil1")));
        QTRY_COMPARE(ExamPrepStore::instance().selected(), std::optional<ExamPrepId>(ExamPrepId::teil1));
    }

    void xpChipPreviewsTheNextAward()
    {
        XpChipModel chip;
        chip.setActivity(QStringLiteral("pcBuilder"));
        QCOMPARE(chip.text(), QStringLiteral("47–68 XP"));
        chip.setActivity(QStringLiteral("netzplan"));
        // 0x2013 is the en dash between the two ends of a range, as in "47–68 XP". This activity
        // shows a single amount, so the dash must be missing.
        QVERIFY(!chip.text().contains(QChar(0x2013)));
        QVERIFY(chip.text().endsWith(QStringLiteral(" XP")));
        // After four awards of one activity the next is halved. The chip is not set again in
        // between, so it has to pick up the change from the store itself.
        for (int i = 0; i < 4; ++i)
            award(XpActivity::netzplan, std::nullopt);
        QVERIFY(chip.halved());
        QVERIFY2(chip.text().endsWith(QStringLiteral(" XP · Hälfte heute")), qPrintable(chip.text()));
        // The awards may have raised the level, and a card left open would get in the way of the
        // next case.
        closeLevelUpCards();
    }

    void levelUpShowsTheCardOnce()
    {
        freshMenu();
        // Cards from earlier awards go first, so that the card found below belongs to this case's
        // awards.
        closeLevelUpCards();
        const PlayerLevel before = PlayerXpStore::instance().snapshot();
        // Enough for at least one level, whatever the day's factors.
        int awards = 0;
        // Stops at the first change of level. The cap of 40 turns a store that never levels up
        // into a failed check below instead of an endless loop.
        while (PlayerXpStore::instance().snapshot().level == before.level && awards < 40) {
            award(XpActivity::subnettingV4, XpGrade::hard);
            ++awards;
        }
        const PlayerLevel after = PlayerXpStore::instance().snapshot();
        QVERIFY(after.level > before.level);
        QTRY_VERIFY_WITH_TIMEOUT(levelUpCard() != nullptr, 3000);
        QObject *card = levelUpCard();
        // Compared with the level actually reached, as one award may pass more than one level.
        QCOMPARE(inPopup(card, QStringLiteral("xpLevelUpHeading"))->property("text").toString(),
                 QStringLiteral("Level %1!").arg(after.level));
        QCOMPARE(inPopup(card, QStringLiteral("xpLevelUpTitle"))->property("text").toString(), after.title);
        // Popup.CloseOnEscape: Escape closes it, a tap outside does not.
        QCOMPARE(card->property("closePolicy").toInt(), 16);
        // The card was found as soon as it was visible, possibly still in its enter transition;
        // the wait lets it settle for the picture and the click.
        QTest::qWait(400);
        shot(QStringLiteral("menu-level-up"));
        click(inPopup(card, QStringLiteral("xpLevelUpOk")));
        QTRY_VERIFY(levelUpCard() == nullptr);
        QTRY_COMPARE(textOf(QStringLiteral("playerLevelText")), QStringLiteral("Level %1").arg(after.level));
        // A second notification for the same award shows nothing.
        Q_EMIT PlayerXpStore::instance().changed();
        // Time for a second card to turn up, without which the check for none would prove little.
        QTest::qWait(200);
        QVERIFY(levelUpCard() == nullptr);
    }

    void levelUpCardTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("jump");
        // From 9 to 10 is a single step, so the jump line stays empty; from 9 to 11 skips a level
        // and the line names both ends.
        QTest::newRow("one level") << "de" << 9 << 10 << "Level 10!" << "";
        QTest::newRow("jump, German") << "de" << 9 << 11 << "Level 11!" << "Von Level 9 auf 11";
        QTest::newRow("jump, English") << "en" << 9 << 11 << "Level 11!" << "From level 9 to 11";
        QTest::newRow("jump, Spanish") << "es" << 9 << 11 << "¡Nivel 11!" << "Del nivel 9 al 11";
    }
    void levelUpCardTexts()
    {
        QFETCH(QString, language);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, heading);
        QFETCH(QString, jump);
        // Set before the card model is created, so its texts are asked for in the row's language.
        LocaleProvider::instance()->setMode(language);
        XpLevelUpCardModel card;
        card.setFromLevel(from);
        card.setToLevel(to);
        QCOMPARE(card.heading(), heading);
        QCOMPARE(card.jumpLine(), jump);
        // Expected to be the same in each row, so the level's title does not change with the
        // language.
        QCOMPARE(titleFor(10), QStringLiteral("Junior Bit-Schubser"));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
    }

    void tilesFollowRegistrationAndTheQuizReplacesTheMenu()
    {
        // Registered before the menu is built, so that the quiz tile is enabled and its click has
        // a page to open.
        registerFake(QStringLiteral("AuthWrapper"));
        QObject *model = freshMenu();
        QVERIFY(model);
        for (const AppModule &m : ModuleSelectionScreenModel::appModules()) {
            // The module's id serves as the index into the model's list, so that list must keep
            // the order of the id values.
            const QVariantMap entry = model->property("modules").toList().at(int(m.id)).toMap();
            auto *tile = findVisual(page(), QStringLiteral("moduleTile_") + entry.value("id").toString());
            QVERIFY(tile);
            // A tile is enabled exactly when its screen is registered, which covers enabled and
            // disabled tiles alike.
            QCOMPARE(tile->isEnabled(), AppNavigator::instance()->isRegistered(QString::fromLatin1(m.screen)));
        }
        QSignalSpy stepDone(model, SIGNAL(examPrepStepFinished()));
        click(findVisual(page(), QStringLiteral("moduleTile_quiz")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AuthWrapper")));
        // The depth stays 1 because the quiz area takes the menu's place, so there is no menu
        // below to go back to.
        QCOMPARE(m_app->navigatorDepth(), 1);
        // The returning quiz area builds a new menu, which runs its steps again.
        QObject *again = freshMenu();
        QVERIFY(again);
        QSignalSpy againDone(again, SIGNAL(examPrepStepFinished()));
        QVERIFY(againDone.wait(5000));
    }

    void spanishLabels()
    {
        freshMenu();
        // Switched while the menu is already showing, so its bindings must update in place and not
        // just on creation.
        LocaleProvider::instance()->setMode(QStringLiteral("es"));
        QTRY_COMPARE(textOf(QStringLiteral("moduleTitle_tools")), QStringLiteral("Herramientas"));
        QCOMPARE(page()->findChild<QQuickItem *>(QStringLiteral("achievementsButton"))->property("tip").toString(),
                 QStringLiteral("Logros"));
        QCOMPARE(textOf(QStringLiteral("areaHeading")), QStringLiteral("Elige un área"));
        // The first six characters are "Nivel " with its space; the number after them depends on
        // the awards of earlier cases.
        QCOMPARE(textOf(QStringLiteral("playerLevelText")).left(6), QStringLiteral("Nivel "));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
    }

    void screenshotsInBothThemes()
    {
        freshMenu();
        QTest::qWait(400);
        // The theme is set explicitly for each picture, so neither depends on what was active
        // before.
        ThemeProvider::instance()->setDarkMode(false);
        shot(QStringLiteral("menu-light"));
        ThemeProvider::instance()->setDarkMode(true);
        shot(QStringLiteral("menu-dark"));
        ThemeProvider::instance()->setDarkMode(false);
    }

    // A displaced app says why at once, over whatever it shows, and the menu keeps saying it
    // beside "LOGIN" until someone signs in. (Last: its snack bar stays a while.)
    void displacedAppSaysWhyOnTheMenu()
    {
        QVERIFY(freshMenu());
        QQuickItem *notice = findVisual(page(), QStringLiteral("menuSignInNotice"));
        QVERIFY(notice && !notice->isVisible());
        auto &status = veltaro::cloud::ServerLinkStatus::instance();
        // The status object is shared with the running application, so setting the reason here
        // reaches the menu without a server taking part.
        status.setSignedOutBecause(QLatin1String(veltaro::cloud::kRefusalProfileShare));
        const QString why = QStringLiteral("Diese App wurde abgemeldet: Dein Profil wurde in einer weiteren App angemeldet");
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(notice->property("text").toString().startsWith(why));
        // The snack bar's item may not exist yet, so it is looked up on each try and tested for
        // null before its text is read.
        QTRY_VERIFY(m_app->findItem(QStringLiteral("snackBarText"))
                    && m_app->findItem(QStringLiteral("snackBarText"))->property("text").toString().startsWith(why));
        shot(QStringLiteral("menu-displaced"));
        // An empty reason withdraws the notice; otherwise it would stay in the shared status.
        status.setSignedOutBecause({});
        QTRY_VERIFY(!notice->isVisible());
    }
};

// The class is declared in a source file, so the moc output is included right after this line;
// without it the class's meta-object code would be missing at link time.
VELTARO_TEST_MAIN(TestMainMenu)
#include "tst_main_menu.moc"
