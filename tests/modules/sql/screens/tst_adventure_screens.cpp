/*
 * Drives the adventure's pages through one application window shared by all tests: helpers open a
 * screen, click or read items by object name, and the tests compare the page models, the drawn
 * texts and the stored hero. initTestCase starts the app once; init then resets the world before
 * each test, and cleanup fails a test that left warnings behind. Tests set the purse and finished
 * quests straight in the preferences, normally before opening a page, so each starts from known
 * numbers. Models load asynchronously, so a test waits for loading or busy to end before it reads
 * them.
 */
#include "support/test_main.h"

#include "app_navigator.h"
#include "data/adventure_catalog.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/adventure_screens.h"
#include "services/adventure_world.h"
#include "services/preferences.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Writes the stored values directly, past the game's own rules, so a test can start from any
// combination. A page that is already open shows the new numbers only after its next action.
void setPurse(qint64 gold, int lives)
{
    Preferences::instance().setInt(QStringLiteral("vizirir_gold_v1"), gold);
    Preferences::instance().setInt(QStringLiteral("vizirir_leben_v1"), lives);
}

// Replaces the whole list of finished quests, it does not add to it. The numbers need not be
// consecutive: complete({8}) stores only adv_08.
void complete(std::initializer_list<int> numbers)
{
    QStringList ids;
    // Pads to two digits to match the catalogue's ids: 1 becomes adv_01, 12 becomes adv_12.
    for (int n : numbers)
        ids << QStringLiteral("adv_%1").arg(n, 2, 10, QLatin1Char('0'));
    Preferences::instance().setStringList(QStringLiteral("vizirir_completed_quests_v1"), ids);
}

// The id must exist in the catalogue, because the result of the lookup is dereferenced directly.
QString solution(const char *id)
{
    return AdventureCatalog::find(QString::fromLatin1(id))->solutionSql;
}

// Reads one element of a list property such as "gates" or "markers"; the index counts from 0. An
// index past the end gives an empty map, so a comparison with an expected text fails instead of
// crashing.
QVariantMap entry(QObject *vm, const char *list, int index)
{
    return vm->property(list).toList().value(index).toMap();
}

} // namespace

// The adventure's home, chapter map and quest pages in the real root frame, offscreen.
class TestAdventureScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    // Also declared before m_app, so it outlives the window and everything the window logs while
    // closing.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Each recorded emission carries one map; lastToast reads its "text". init empties the spy, so
    // a toast seen in a test was raised in that test.
    std::unique_ptr<QSignalSpy> m_toasts;

    // Looks the item up anew on each call. Dialogs, overlays and hit layers come and go, so a test
    // should ask again rather than keep the pointer.
    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }

    // Waits until the item exists and is visible, so a click may directly follow the action that
    // brings the item up, such as opening a dialog. A failed check in this or another helper
    // returns from the helper only: the test is marked as failed, but its next line still runs.
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = item(name)) && target->isVisible(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }

    // Returns to the first page before pushing, so the new screen always sits at depth 2 whatever
    // the previous test left on the stack. Models taken from the popped pages must not be used
    // afterwards.
    void open(const QString &screen, const QVariantMap &properties = {})
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(AppNavigator::instance()->push(screen, properties));
        QVERIFY(m_app->waitForPage(screen));
        QVERIFY(m_app->renderFrame());
    }

    // Call it only after waitForPage, since it reads whichever page is current. A model of another
    // type comes back as null. The page owns the moment: the pointer is good for as long as that
    // page stays on the stack, which is why tests keep using the home's model while the map lies
    // on top.
    template <class Model>
    Model *pageModel() const
    {
        return m_app->currentPage()->property("model").value<Model *>();
    }

    // Replaces the complete text through the editor's controller, without key events, so neither
    // focus nor the cursor position matters.
    void type(const QString &text)
    {
        QQuickItem *editor = item(QStringLiteral("vizirirEditor"));
        QVERIFY(editor);
        editor->property("controller").value<QObject *>()->setProperty("text", text);
    }

    // A missing item gives "(none)" rather than an empty string, so a failed comparison tells "not
    // there" from "there but blank".
    QString text(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("(none)");
    }

    QString lastToast() const
    {
        return m_toasts->isEmpty() ? QString() : m_toasts->last().first().toMap().value(QStringLiteral("text")).toString();
    }

    // An item can exist and still be hidden, or belong to no window; all three conditions must
    // hold. It does not wait, so wrap it in QTRY_VERIFY when the item is about to appear or
    // vanish.
    bool shown(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible() && i->window();
    }

    // VELTARO_SCREENSHOT_DIR set: the page as drawn, for a look at it.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // The wait is paid only when screenshots are wanted, so timings differ between the two
        // kinds of run. Checks placed after a shot must tolerate the extra 300 ms.
        QTest::qWait(300);  // dialogs fade in
        QVERIFY(m_app->renderFrame());
        m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

    VizirirQuestScreenModel *openQuest(const char *id)
    {
        open(QStringLiteral("VizirirQuestScreen"), {{QStringLiteral("questId"), QString::fromLatin1(id)}});
        return pageModel<VizirirQuestScreenModel>();
    }

    void waitForHome(VizirirHomeScreenModel *home) { QTRY_VERIFY(!home->loading()); }

private Q_SLOTS:
    // The order matters: the collector exists before the app so that it sees start-up warnings,
    // and the stub page and the language are set before start() builds the first page. The stub
    // carries the object name of the real menu, which is what waitForPage looks for.
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        const QString stub = m_stubs.filePath(QStringLiteral("Menu.qml"));
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1000, 1400);
        // The navigator is shared by the whole process, so one spy serves all tests.
        m_toasts = std::make_unique<QSignalSpy>(AppNavigator::instance(), &AppNavigator::toastRequested);
    }

    void cleanupTestCase() { m_app.reset(); }

    // Resets the world first and clears the recorders last, so toasts or warnings caused by the
    // reset or by the previous test's pages are not counted against the next one.
    void init()
    {
        VizirirWorld::resetAll(QStringLiteral("de"));
        m_toasts->clear();
        m_collector->clear();
    }
    void cleanup()
    {
        // Runs even when a test stopped early, so a switch to English, as in chapterReset, cannot
        // leak into the next test. It comes before the warning check, so warnings raised by the
        // switch count too.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // A first-time learner: SQL menu, home, first gate, first marker, a wrong check with its hit,
    // a run through the hit effect, the solution, and back on the map with the next quest open.
    void firstQuestFromTheHubToItsSolution()
    {
        open(QStringLiteral("SqlHubScreen"));
        click(QStringLiteral("sqlHubAdventure"));
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirHomeScreen")));
        auto *home = pageModel<VizirirHomeScreenModel>();
        waitForHome(home);
        QVERIFY(home->errorText().isEmpty());
        QCOMPARE(entry(home, "gates", 0).value("progress").toString(), QStringLiteral("Fortschritt 0/8 · Karte öffnen"));
        // Gates 1 to 3 stay closed while nothing is finished; each stands for a chapter of 8
        // quests.
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(entry(home, "gates", i).value("progress").toString(), QStringLiteral("8 Quests hinter dem Tor"));
            QCOMPARE(entry(home, "gates", i).value("text").toString(), QStringLiteral("Schließe zuerst das vorherige Kapitel ab."));
        }
        QVERIFY(shown(QStringLiteral("vizirirStatusCard")));
        QCOMPARE(text(QStringLiteral("vizirirGold")), QStringLiteral("30 Gold"));
        QCOMPARE(text(QStringLiteral("vizirirLives")), QStringLiteral("8/8 Leben"));
        // Resting is offered only below full lives; rest() covers the other cases.
        QVERIFY(!shown(QStringLiteral("vizirirRestButton")));
        shot(QStringLiteral("adventure_home"));

        // A locked gate must ignore the click. Waiting for a page would prove nothing here, so a
        // frame is rendered and the current page must still be the home.
        click(QStringLiteral("vizirirGate1"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("VizirirHomeScreen"));
        click(QStringLiteral("vizirirGate0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirOverworldScreen")));
        auto *map = pageModel<VizirirOverworldScreenModel>();
        QTRY_VERIFY(!map->loading());
        QCOMPARE(entry(map, "markers", 0).value("state").toString(), QStringLiteral("open"));
        for (int i = 1; i < 8; ++i)
            QCOMPARE(entry(map, "markers", i).value("state").toString(), QStringLiteral("locked"));
        QVERIFY(entry(map, "markers", 0).value("label").toString().startsWith(QStringLiteral("1. ")));
        shot(QStringLiteral("adventure_map"));
        // Same check for a locked marker: index 1 is the second quest, closed until the first is
        // done.
        click(QStringLiteral("vizirirMarker1"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("VizirirOverworldScreen"));

        click(QStringLiteral("vizirirMarker0"));
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirQuestScreen")));
        auto *quest = pageModel<VizirirQuestScreenModel>();
        QCOMPARE(quest->questId(), QStringLiteral("adv_01"));
        QCOMPARE(text(QStringLiteral("vizirirEditor")), QStringLiteral("SELECT "));
        QCOMPARE(quest->hintLabel(), QStringLiteral("Hilfe von den Göttern (−2 Gold)"));
        QCOMPARE(quest->goldText(), QStringLiteral("30 Gold"));

        // A wrong answer: a life, the verdict over the learner's table, and the hit effect,
        // through which the run button still takes its click.
        type(QStringLiteral("SELECT name FROM held"));
        // The check costs 1 gold whatever the verdict: 30 becomes 29, and the wrong answer also
        // takes a life, 8 to 7.
        click(QStringLiteral("vizirirCheckButton"));
        QTRY_VERIFY(!quest->busy());
        QVERIFY(!quest->checkMessage().isEmpty());
        QVERIFY(quest->errorText().isEmpty());
        QCOMPARE(quest->livesText(), QStringLiteral("7/8 Leben"));
        QTRY_VERIFY(item(QStringLiteral("vizirirHitLayer")));
        QCOMPARE(text(QStringLiteral("vizirirHitText")), QStringLiteral("−1 Leben"));
        type(QStringLiteral("SELECT * FROM held WHERE id = 1"));
        // Makes sure the effect is still on screen right before the click. Without this the next
        // lines could pass simply because the layer had already gone.
        QVERIFY(item(QStringLiteral("vizirirHitLayer")));
        click(QStringLiteral("vizirirRunButton"));
        // The run costs 1 more: 29 to 28. It also drops the old verdict, checked below.
        QCOMPARE(quest->goldText(), QStringLiteral("28 Gold"));
        shot(QStringLiteral("adventure_hit"));
        QVERIFY(quest->checkMessage().isEmpty());
        QCOMPARE(quest->result().value("rows").toList().size(), 1);
        // The layer has to remove itself; nothing here closes it.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("vizirirHitLayer")), 3000);

        // Checks the statement typed before the run, which is a right answer. The fee comes off
        // first, then the reward is added: 28 − 1 + 6 = 33 gold, and 7 + 1 = 8 lives.
        click(QStringLiteral("vizirirCheckButton"));
        QTRY_VERIFY(shown(QStringLiteral("sqlSuccessOverlayTitle")));
        QCOMPARE(text(QStringLiteral("sqlSuccessOverlayTitle")), QStringLiteral("Quest geschafft!"));
        QCOMPARE(text(QStringLiteral("sqlSuccessOverlayMessage")), QStringLiteral("Die Runen leuchten. +6 Gold, +1 Leben"));
        QCOMPARE(quest->goldText(), QStringLiteral("33 Gold"));
        QCOMPARE(quest->livesText(), QStringLiteral("8/8 Leben"));
        QTest::qWait(400);  // the card's entrance
        shot(QStringLiteral("adventure_quest_done"));
        // Emits the button's signal directly, so this step does not depend on the button's
        // position or on what lies over it.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlayContinue")), "clicked"));
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirOverworldScreen")));
        // The map was opened before the quest was solved and has to refresh on return, so this is
        // waited for. The two comparisons after it read the same refreshed list.
        QTRY_COMPARE(entry(map, "markers", 0).value("state").toString(), QStringLiteral("completed"));
        QCOMPARE(entry(map, "markers", 1).value("state").toString(), QStringLiteral("open"));
        QCOMPARE(entry(map, "markers", 2).value("state").toString(), QStringLiteral("locked"));

        AppNavigator::instance()->pop();
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirHomeScreen")));
        QTRY_COMPARE(entry(home, "gates", 0).value("progress").toString(), QStringLiteral("Fortschritt 1/8 · Karte öffnen"));
    }

    // What each paid action costs, and what it does when the purse is short.
    void paidActionsAndShortPurses()
    {
        // One gold is less than the hint's 2 but enough for a run at 1. The refused hint must
        // leave that gold alone, so that the empty run below can spend it.
        setPurse(1, 8);
        auto *quest = openQuest("adv_01");
        click(QStringLiteral("vizirirHintButton"));
        QCOMPARE(quest->errorText(),
                 QStringLiteral("Nicht genug Gold (2 nötig, du hast 1). Hilfe von den Göttern kostet 2 Gold."));
        QCOMPARE(quest->goldText(), QStringLiteral("1 Gold"));
        QVERIFY(!quest->hintShown());

        // An empty input still costs its gold.
        type(QString());
        click(QStringLiteral("vizirirRunButton"));
        QTRY_COMPARE(quest->errorText(), QStringLiteral("Bitte eine SQL-Abfrage eingeben."));
        QCOMPARE(quest->goldText(), QStringLiteral("0 Gold"));

        // Broke: neither run nor check happens, and no life is lost.
        type(solution("adv_01"));
        click(QStringLiteral("vizirirCheckButton"));
        QTRY_VERIFY(!quest->busy());
        QCOMPARE(quest->errorText(), QStringLiteral("Nicht genug Gold (1 nötig, du hast 0). Quest prüfen kostet 1 Gold."));
        click(QStringLiteral("vizirirRunButton"));
        QTRY_COMPARE(quest->errorText(), QStringLiteral("Nicht genug Gold (1 nötig, du hast 0). Ausführen kostet 1 Gold."));
        // Proves that the refused check was never judged: a judged one would have changed the
        // lives or, with the right solution typed, recorded the quest.
        QCOMPARE(quest->livesText(), QStringLiteral("8/8 Leben"));
        QVERIFY(!quest->hasResult());
        QVERIFY(VizirirWorld::completedQuestIds().isEmpty());

        // A paid hint toggles for free; a run with columns but no rows shows one row of dashes.
        setPurse(10, 8);
        click(QStringLiteral("vizirirHintButton"));
        QTRY_VERIFY(quest->hintShown());
        QCOMPARE(quest->goldText(), QStringLiteral("8 Gold"));
        QCOMPARE(text(QStringLiteral("vizirirHintText")), quest->hint());
        QCOMPARE(quest->hintLabel(), QStringLiteral("Hilfe verbergen"));
        // Hide, then show again: the label has lost its price, and the stored gold stays at 8.
        click(QStringLiteral("vizirirHintButton"));
        QTRY_COMPARE(quest->hintLabel(), QStringLiteral("Hilfe von den Göttern"));
        click(QStringLiteral("vizirirHintButton"));
        QTRY_VERIFY(quest->hintShown());
        QCOMPARE(VizirirWorld::hero().gold, 8);
        type(QStringLiteral("SELECT name FROM ort WHERE id < 0"));
        click(QStringLiteral("vizirirRunButton"));
        QTRY_VERIFY(quest->hasResult());
        // The dash row is for display only. The query itself matched nothing, and this counts as a
        // result, not as an error.
        QCOMPARE(quest->result().value("rows").toList(), QVariantList{QStringList{QStringLiteral("—")}});
        QVERIFY(quest->errorText().isEmpty());
        // 8 − 1 for the run. The refused DELETE below costs the same and leaves 6.
        QCOMPARE(VizirirWorld::hero().gold, 7);
        // A refused statement removes the table; the gold is spent.
        type(QStringLiteral("DELETE FROM ort"));
        click(QStringLiteral("vizirirRunButton"));
        QTRY_VERIFY(!quest->hasResult());
        QVERIFY(!quest->errorText().isEmpty());
        QCOMPARE(VizirirWorld::hero().gold, 6);
        shot(QStringLiteral("adventure_quest_refused"));
    }

    // At one life a wrong check leaves the hero down; the dialog follows the hit, and from
    // then on every paid action is refused for free.
    void downAtZeroLives()
    {
        // With one life left, a single wrong check ends at 0 lives, and its fee takes 10 gold to
        // 9. These are the numbers the loop below expects to stay unchanged.
        setPurse(10, 1);
        auto *quest = openQuest("adv_02");
        // The table does not exist, so the statement fails in the engine. That counts as a wrong
        // answer and costs the life.
        type(QStringLiteral("SELECT * FROM nirgendwo"));
        QElapsedTimer clock;
        // Started before the click, so the measured time can only be longer than the page's own
        // delay. That keeps the lower bound checked below valid on a slow machine.
        clock.start();
        click(QStringLiteral("vizirirCheckButton"));
        QTRY_COMPARE(quest->livesText(), QStringLiteral("0/8 Leben"));
        QVERIFY(quest->livesLow());
        // No table: the message stands as error text and in the verdict.
        QCOMPARE(quest->errorText(), quest->checkMessage());
        QVERIFY(quest->errorText().contains(QStringLiteral("nirgendwo")));
        // The dialog must not be open yet, but this can be checked only while there is time to
        // spare. If the machine was so slow that fewer than 100 ms remain, the check is skipped
        // instead of failing by chance.
        if (clock.elapsed() < VizirirQuestScreenModel::kDownDelayMs - 100) {
            QVERIFY(!quest->downDialogOpen());
            // The page stays busy through the delay, until the dialog has opened.
            QVERIFY(quest->busy());
        }
        QTRY_VERIFY(quest->downDialogOpen());
        QVERIFY(clock.elapsed() >= VizirirQuestScreenModel::kDownDelayMs);
        QTRY_VERIFY(shown(QStringLiteral("vizirirDownOk")));
        QTRY_VERIFY(!quest->busy());
        shot(QStringLiteral("adventure_down"));
        click(QStringLiteral("vizirirDownOk"));
        QTRY_VERIFY(!quest->downDialogOpen());

        // Each button must bring the dialog back while gold and lives stay as they are. The dialog
        // is closed at the end of every round, otherwise the next round would find it still open
        // and pass without testing its button.
        for (const char *button : {"vizirirRunButton", "vizirirCheckButton", "vizirirHintButton"}) {
            click(QString::fromLatin1(button));
            QTRY_VERIFY2(quest->downDialogOpen(), button);
            QTRY_VERIFY(!quest->busy());
            QCOMPARE(VizirirWorld::hero(), (VizirirHero{9, 0}));
            QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("vizirirDownOk")), "clicked"));
            QTRY_VERIFY(!quest->downDialogOpen());
        }
        QVERIFY(!quest->hintShown());
    }

    // A repeated pass pays one gold back; the first pass of a chapter's last quest refills the purse.
    void rewards()
    {
        // Quests 1 to 7 are done, so adv_08 is the only one missing from the first chapter.
        complete({1, 2, 3, 4, 5, 6, 7});
        setPurse(4, 3);
        auto *quest = openQuest("adv_08");
        type(solution("adv_08"));
        click(QStringLiteral("vizirirCheckButton"));
        QTRY_VERIFY(shown(QStringLiteral("sqlSuccessOverlayTitle")));
        QCOMPARE(text(QStringLiteral("sqlSuccessOverlayTitle")), QStringLiteral("Kapitel geschafft!"));
        QCOMPARE(text(QStringLiteral("sqlSuccessOverlayMessage")),
                 QStringLiteral("Die nächste Welt wartet. Kapitel geschafft – Beutel wieder voll (30 Gold, 8 Leben)."));
        // The refill sets the purse to its full 30 and 8; it does not add the usual reward to what
        // was left of the 4 gold and 3 lives.
        QCOMPARE(quest->goldText(), QStringLiteral("30 Gold"));
        QCOMPARE(quest->livesText(), QStringLiteral("8/8 Leben"));
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlayStay")), "clicked"));
        QTRY_VERIFY(!quest->overlayVisible());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("VizirirQuestScreen"));

        // The quest is now recorded as done, so checking it again tests the repeated pass: 5 − 1 +
        // 1 = 5 gold, and the lives stay at 6.
        setPurse(5, 6);
        click(QStringLiteral("vizirirCheckButton"));
        QTRY_VERIFY(shown(QStringLiteral("sqlSuccessOverlayTitle")));
        QCOMPARE(text(QStringLiteral("sqlSuccessOverlayTitle")), QStringLiteral("Quest geschafft!"));
        QCOMPARE(text(QStringLiteral("sqlSuccessOverlayMessage")), QStringLiteral("Die Runen leuchten. +1 Gold (Quest war schon erledigt)"));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{5, 6}));

        // "To SQL menu" without the course route on the stack ends at the first page.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("sqlSuccessOverlaySecondary")), "clicked"));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
    }

    // A rest costs 3 gold and gives 2 lives, capped at 8: from 5 lives to 7, but from 7 to 8 and
    // not 9. With 2 gold the button is still shown, and the click only brings the toast with the
    // price. The values of a row follow the order of the columns, and rest() fetches them by these
    // names.
    void rest_data()
    {
        QTest::addColumn<int>("gold");
        QTest::addColumn<int>("lives");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("livesAfter");
        QTest::newRow("full strength: no button") << 30 << 8 << false << QString() << "8/8 Leben";
        QTest::newRow("too poor") << 2 << 7 << true << "Rast kostet 3 Gold." << "7/8 Leben";
        QTest::newRow("rests") << 10 << 5 << true << "Du rastest am Feuer (+2 Leben, −3 Gold)." << "7/8 Leben";
        QTest::newRow("never above eight") << 10 << 7 << true << "Du rastest am Feuer (+2 Leben, −3 Gold)." << "8/8 Leben";
    }
    void rest()
    {
        QFETCH(int, gold);
        QFETCH(int, lives);
        QFETCH(bool, button);
        QFETCH(QString, toast);
        QFETCH(QString, livesAfter);
        setPurse(gold, lives);
        open(QStringLiteral("VizirirHomeScreen"));
        auto *home = pageModel<VizirirHomeScreenModel>();
        waitForHome(home);
        QCOMPARE(shown(QStringLiteral("vizirirRestButton")), button);
        // At full strength there is nothing to click, and the row's empty toast is not compared.
        if (button) {
            click(QStringLiteral("vizirirRestButton"));
            QTRY_COMPARE(lastToast(), toast);
        }
        // The toast can arrive before the page has reloaded, so the lives are read only after
        // loading has ended.
        QTRY_VERIFY(!home->loading());
        QCOMPARE(home->livesText(), livesAfter);
    }

    // The low-lives colour, a gate opened by the last quest alone, and the world reset.
    void homeGatesAndWorldReset()
    {
        // Only the last quest of the first chapter is finished. Gate 1 opens all the same, because
        // it asks for adv_08 alone; gate 2 stays shut, as the second chapter has no finished
        // quest.
        complete({8});
        setPurse(12, 1);
        open(QStringLiteral("VizirirHomeScreen"));
        auto *home = pageModel<VizirirHomeScreenModel>();
        waitForHome(home);
        QVERIFY(home->livesLow());
        QCOMPARE(item(QStringLiteral("vizirirHeart"))->property("color").value<QColor>(), VizirirPalette::darkRed());
        QCOMPARE(item(QStringLiteral("vizirirLives"))->property("color").value<QColor>(), VizirirPalette::darkRed());
        QVERIFY(entry(home, "gates", 1).value("unlocked").toBool());
        QVERIFY(!entry(home, "gates", 2).value("unlocked").toBool());
        // One separator means that the line has exactly two parts.
        QCOMPARE(home->heroLine().count(QStringLiteral(" · ")), 1);
        QVERIFY(!home->place().isEmpty());

        click(QStringLiteral("vizirirSchemaButton"));
        QTRY_VERIFY(shown(QStringLiteral("vizirirSchemaText")));
        QVERIFY(text(QStringLiteral("vizirirSchemaText")).startsWith(QStringLiteral("Tabellen von Vizirir:\n\n• ort (id")));
        click(QStringLiteral("vizirirSchemaOk"));
        QTRY_VERIFY(!shown(QStringLiteral("vizirirSchemaText")));

        // Cancel keeps everything.
        click(QStringLiteral("vizirirWorldResetButton"));
        QTRY_VERIFY(shown(QStringLiteral("vizirirResetCancel")));
        shot(QStringLiteral("adventure_world_reset"));
        click(QStringLiteral("vizirirResetCancel"));
        QTRY_VERIFY(!shown(QStringLiteral("vizirirResetCancel")));
        // Read from the stored state, not from the page, so a cancel that changed only the display
        // would not pass.
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{12, 1}));
        QCOMPARE(VizirirWorld::completedQuestIds().size(), 1);

        click(QStringLiteral("vizirirWorldResetButton"));
        click(QStringLiteral("vizirirResetConfirm"));
        // The toast comes first and the home reloads after it, so loading is awaited before the
        // fresh numbers are compared.
        QTRY_COMPARE(lastToast(), QStringLiteral("Neue Welt erschaffen – Beutel voll."));
        QTRY_VERIFY(!home->loading());
        QCOMPARE(home->goldText(), QStringLiteral("30 Gold"));
        QCOMPARE(home->livesText(), QStringLiteral("8/8 Leben"));
        QCOMPARE(entry(home, "gates", 0).value("progress").toString(), QStringLiteral("Fortschritt 0/8 · Karte öffnen"));
        QVERIFY(!entry(home, "gates", 1).value("unlocked").toBool());
    }

    // A world file that cannot be read: the home and the map say so, and a world reset mends it.
    void unreadableWorld()
    {
        // The world must let go of its database before the file is replaced underneath it.
        VizirirWorld::closeForTests();
        const QString path = VizirirWorld::dbPath(QStringLiteral("de"));
        // SQLite keeps recent writes in the -wal and -shm files beside the database. They go too,
        // so that nothing of the old world is left next to the broken file.
        for (const QString &file : QStringList{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(file);
        QFile broken(VizirirWorld::dbPath(QStringLiteral("de")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // 8192 bytes of plain x do not begin with SQLite's file header, so the file exists but
        // cannot be read as a database.
        broken.write(QByteArray(8192, 'x'));
        broken.close();

        open(QStringLiteral("VizirirHomeScreen"));
        auto *home = pageModel<VizirirHomeScreenModel>();
        waitForHome(home);
        QVERIFY(!home->errorText().isEmpty());
        QTRY_VERIFY(shown(QStringLiteral("vizirirHomeError")));
        QVERIFY(!shown(QStringLiteral("vizirirHomeList")));

        // Pushed directly rather than through open(), which would pop the home first. The home has
        // to stay underneath for the last part of the test.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("VizirirOverworldScreen"), {{QStringLiteral("chapterIndex"), 0}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirOverworldScreen")));
        auto *map = pageModel<VizirirOverworldScreenModel>();
        QTRY_VERIFY(!map->loading());
        QCOMPARE(map->errorText(), home->errorText());
        QVERIFY(shown(QStringLiteral("vizirirMapErrorText")));
        QVERIFY(!shown(QStringLiteral("vizirirMapLoading")));
        shot(QStringLiteral("adventure_map_error"));
        // A retry only reads again. The file is still broken, so the error must come back.
        click(QStringLiteral("vizirirMapRetry"));
        QTRY_VERIFY(!map->loading());
        QVERIFY(!map->errorText().isEmpty());

        click(QStringLiteral("vizirirMapWorldReset"));
        click(QStringLiteral("vizirirMapWorldResetConfirm"));
        // Both conditions are needed: before the reset starts the map is already idle, but it
        // still has its error. Waiting for loading alone could be satisfied by that old state.
        QTRY_VERIFY(!map->loading() && map->errorText().isEmpty());
        QVERIFY(map->hasHero());
        QCOMPARE(entry(map, "markers", 0).value("state").toString(), QStringLiteral("open"));
        AppNavigator::instance()->pop();
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirHomeScreen")));
        // The home was loaded while the file was broken and must recover by itself when it is
        // shown again.
        QTRY_VERIFY(!home->loading() && home->errorText().isEmpty());
        QVERIFY(home->hasStatus());
    }

    // Declining keeps the chapter; confirming locks all markers but the first and refills.
    void chapterReset()
    {
        // Quests 1 to 3 belong to the first chapter and 9 to the second. The 9 is there to show
        // that resetting one chapter leaves the others alone.
        complete({1, 2, 3, 9});
        setPurse(7, 4);
        open(QStringLiteral("VizirirOverworldScreen"), {{QStringLiteral("chapterIndex"), 0}});
        auto *map = pageModel<VizirirOverworldScreenModel>();
        QTRY_VERIFY(!map->loading());
        QCOMPARE(map->goldText(), QStringLiteral("7 Gold"));
        // Marker 3 is the fourth quest, the next one after the three finished.
        QCOMPARE(entry(map, "markers", 3).value("state").toString(), QStringLiteral("open"));

        click(QStringLiteral("vizirirChapterResetButton"));
        click(QStringLiteral("vizirirResetCancel"));
        QTRY_VERIFY(!shown(QStringLiteral("vizirirResetCancel")));
        QCOMPARE(VizirirWorld::hero(), (VizirirHero{7, 4}));

        click(QStringLiteral("vizirirChapterResetButton"));
        click(QStringLiteral("vizirirChapterResetConfirm"));
        QTRY_COMPARE(lastToast(), QStringLiteral("Kapitel neu gestartet."));
        QTRY_VERIFY(!map->loading());
        QCOMPARE(entry(map, "markers", 0).value("state").toString(), QStringLiteral("open"));
        for (int i = 1; i < 8; ++i)
            QCOMPARE(entry(map, "markers", i).value("state").toString(), QStringLiteral("locked"));
        QCOMPARE(map->goldText(), QStringLiteral("30 Gold"));
        QCOMPARE(map->livesText(), QStringLiteral("8/8 Leben"));
        // Exactly adv_09 remains: the first chapter's three are gone and nothing else was touched.
        QCOMPARE(VizirirWorld::completedQuestIds(), QSet<QString>{QStringLiteral("adv_09")});

        // The map's words stay German in English.
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        // The title is waited for, because the page takes in the language change through its
        // bindings. Gold and lives then have to read as before.
        QTRY_COMPARE(m_app->currentPage()->property("title").toString(), map->title());
        QCOMPARE(map->goldText(), QStringLiteral("30 Gold"));
        QCOMPARE(map->livesText(), QStringLiteral("8/8 Leben"));
        shot(QStringLiteral("adventure_map_en"));
    }

    // Several hits stack and each removes only itself; a layer outlives the page that started it.
    void hitLayersStackAndEnd()
    {
        open(QStringLiteral("SqlHubScreen"));
        QQuickItem *page = m_app->currentPage();
        QQuickItem *first = VizirirHitFeedback::present(page, QStringLiteral("a"));
        // The gap makes the first layer end clearly ahead of the second, which the order check
        // below relies on.
        QTest::qWait(300);
        QQuickItem *second = VizirirHitFeedback::present(page, QStringLiteral("b"));
        QVERIFY(first && second);
        // These turn null when a layer is destroyed. From then on the plain pointers first and
        // second must not be used.
        QPointer<QQuickItem> one(first), two(second);
        QVERIFY(!first->isEnabled());
        QVERIFY(first->parentItem() != m_app->window()->contentItem());
        // If one layer were inside the other, the end of the outer would take the inner with it,
        // and they could not end separately.
        QVERIFY(!first->isAncestorOf(second) && !second->isAncestorOf(first));
        // gone counts the destroyed layers, and each handler keeps the number it drew. oneGone 1
        // and twoGone 2 therefore prove the order even when both end between two polls, where the
        // null pointers alone could not tell.
        int gone = 0, oneGone = 0, twoGone = 0;
        connect(first, &QObject::destroyed, this, [&] { oneGone = ++gone; });
        connect(second, &QObject::destroyed, this, [&] { twoGone = ++gone; });
        // Removes the page the layers were started from while both are still running. They have to
        // finish without it.
        AppNavigator::instance()->pop();
        // Each ends on its own clock, the first first; on a busy machine both may end in one turn.
        QTRY_VERIFY_WITH_TIMEOUT(!one && !two, 4000);
        QCOMPARE(oneGone, 1);
        QCOMPARE(twoGone, 2);
    }
};

VELTARO_TEST_MAIN(TestAdventureScreens)
#include "tst_adventure_screens.moc"
