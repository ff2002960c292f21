#include "support/test_main.h"
#include "app_navigator.h"
#include "services/cloud/cloud_auth.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "screens/module_hub_model.h"
#include "services/beruf_filter_store.h"
#include "services/preferences.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

namespace {

// A hub whose tiles the filter can hide: the real hubs tag every tile for part 1 or everybody.
class TaggedHub : public ModuleHubModel {
public:
    TaggedHub() : ModuleHubModel(QStringLiteral("TaggedHub"), true, nullptr) {}

protected:
    // The tiles cover the cases a filter can meet: a single tag, no tag, and two tags of which one
    // may match. Section B holds a single tile, so hiding that tile empties the whole section.
    QList<HubSection> build(const QString &) const override
    {
        auto tile = [](const QString &screen, QList<BerufTag> tags) {
            return HubTile{screen, {}, {}, std::move(tags), std::nullopt, std::nullopt, screen};
        };
        return {{QStringLiteral("A"), {tile("fisiOnly", {BerufTag::fisi}), tile("untagged", {}),
                                       tile("aeOrPart1", {BerufTag::ae, BerufTag::teil1})}},
                {QStringLiteral("B"), {tile("fidpOnly", {BerufTag::fidp})}}};
    }
    // The texts stay empty because the tests here read only the sections of this hub.
    Texts titleTexts() const override { return {}; }
    Texts headingTexts() const override { return {}; }
    Texts introTexts() const override { return {}; }
};

// Flattens the sections into strings such as "A/untagged", so one list comparison covers section,
// tile and order. A section without tiles adds no entry.
QStringList screensOf(const QList<HubSection> &sections)
{
    QStringList screens;
    for (const HubSection &section : sections) {
        for (const HubTile &tile : section.tiles)
            screens.append(section.title + u'/' + tile.screen);
    }
    return screens;
}

// Delegates of repeaters are children in the item tree only, not in the object tree.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    // Depth first, with a parent listed before its own children. Callers that need the order on
    // screen must sort by position.
    for (QQuickItem *child : item->childItems()) {
        items.append(child);
        collectItems(child, items);
    }
}

// The starting item itself is not in the result. The pointers are not owned and go stale once the
// page holding the items is destroyed.
QList<QQuickItem *> itemsUnder(QQuickItem *item)
{
    QList<QQuickItem *> items;
    collectItems(item, items);
    return items;
}

// Blocks the test until the task has finished, while the event loop keeps running. The task is
// taken by value and moved on because a coroutine task cannot be copied.
void waitFor(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace

// The three hubs in the real root frame: their tiles, the profession filter bar, disabled
// tiles for pages that do not exist yet, and the own-course action.
class TestHubs : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the QML files behind the registered stub URLs, so it has to live as long as the app
    // that may load them. It is declared before m_app and is therefore destroyed after it.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    // Created in initTestCase, not with the test object, because locale and stub screens have to
    // be set first.
    std::unique_ptr<AppHarness> m_app;

    // Valid only once initTestCase has created the collector.
    WarningCollector &warnings() { return *m_collector; }

    // A page that stands in for a screen of another issue.
    void registerStub(const QString &name)
    {
        // File name, registered screen name and the page's objectName are all the same string, so
        // a test can ask for the page by the name it pushed.
        const QString path = m_stubs.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"" + name.toUtf8() + "\" }\n");
        // Closing flushes the text to disk before the URL is registered, so a later load reads the
        // complete file.
        file.close();
        ScreenRegistry::registerScreenUrl(name, QUrl::fromLocalFile(path));
    }

    // Gives each caller a freshly pushed hub directly above the root page, whatever the previous
    // test left open. A failing check in here returns from this helper only: the test is marked as
    // failed, but its caller carries on with the next statement.
    void openHub(const QString &name)
    {
        // The depth is read once, so the number of pops is fixed: a depth of 3 gives two pops and
        // leaves the root page.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        // Waits for the pops to take effect, since pushing on a stack that is still unwinding
        // would put the hub at the wrong depth.
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(AppNavigator::instance()->push(name));
        QVERIFY(m_app->waitForPage(name));
        QVERIFY(m_app->renderFrame());
    }

    // The object names of the tiles on the page, top to bottom.
    QStringList tilesOnPage() const
    {
        // The prefix includes the underscore, which keeps out parts inside a tile such as
        // hubTileTags and hubTileXpChip. Hidden tiles are left out too.
        QList<QQuickItem *> tiles;
        for (QQuickItem *item : itemsUnder(m_app->currentPage())) {
            if (item->objectName().startsWith(u"hubTile_") && item->isVisible())
                tiles.append(item);
        }
        // The tree walk follows parentage, not layout, so scene positions decide the order. Two
        // tiles at the same height would have no defined order between them.
        std::sort(tiles.begin(), tiles.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        // The prefix "hubTile_" is 8 characters long, so "hubTile_BwlHubScreen" becomes
        // "BwlHubScreen".
        QStringList names;
        for (QQuickItem *tile : tiles)
            names.append(tile->objectName().mid(8));
        return names;
    }

    // Returns the first match of the depth-first walk on the current page, visible or not. When
    // nothing matches, it logs the name and returns null.
    QQuickItem *pageItem(const QString &objectName) const
    {
        for (QQuickItem *item : itemsUnder(m_app->currentPage())) {
            if (item->objectName() == objectName)
                return item;
        }
        qWarning("no item %s", qPrintable(objectName));
        return nullptr;
    }

    // Takes the result of pageItem directly: a null item fails the test here and is not passed on
    // to the harness.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(m_app->clickCentre(item));
    }

    // The frame is rendered and checked on every run. A picture is written only when the
    // environment variable names a directory.
    void screenshot(const QString &name)
    {
        QVERIFY(m_app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    // The order matters: the collector comes first, then the stubs and the locale, and only then
    // the app, which moves on to the ModuleSelectionScreen stub by itself.
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // The splash hands over to the menu: a stand-in keeps other pages out of this test.
        registerStub(QStringLiteral("ModuleSelectionScreen"));
        registerStub(QStringLiteral("SqlCourseScreen"));
        // Later tests compare German labels such as "Beruf wählen", so the language must not
        // depend on the machine.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // Warnings raised during start-up are dropped and count against no test.
        warnings().clear();
    }

    void cleanupTestCase()
    {
        // The app goes while the stub files and the collector still exist. Waiting for the member
        // destructors would also work only as long as their declaration order is kept.
        m_app.reset();
        ThemeProvider::instance()->setDarkMode(false);
    }

    // Qt Test calls init and cleanup around every data row, so a warning fails the row that raised
    // it and does not leak into the next.
    void init() { warnings().clear(); }
    void cleanup() { QVERIFY2(warnings().warnings().isEmpty(), qPrintable(warnings().warnings().join(u'\n'))); }

    void hubsShowTheirTiles_data()
    {
        // The tile names are listed in their order on the page, because the test compares whole
        // lists. Adding, removing or moving a tile in one of these hubs means editing its row
        // here.
        QTest::addColumn<QString>("hub");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<bool>("filterBar");
        QTest::newRow("exercises") << "AufgabenHubScreen"
                                   << QStringList{"ProjektmanagementHubScreen", "BwlHubScreen", "WisoHubScreen",
                                                  "MathLogicHubScreen", "NetzwerkHubScreen", "ProgrammingTrackScreen",
                                                  "ItSystemeHubScreen"}
                                   << true;
        QTest::newRow("project management") << "ProjektmanagementHubScreen"
                                            << QStringList{"NetzplanExerciseScreen", "GanttExerciseScreen",
                                                           "NutzwertanalyseScreen"}
                                            << true;
        QTest::newRow("math and logic") << "MathLogicHubScreen"
                                        << QStringList{"NumberSystemExerciseScreen", "DownloadExerciseScreen",
                                                       "ImageSizeExerciseScreen", "LogicCircuitScreen",
                                                       "VennExerciseScreen"}
                                        << true;
        QTest::newRow("networking") << "NetzwerkHubScreen"
                                    << QStringList{"HandlungsschrittExerciseScreen", "QuizDrillExerciseScreen",
                                                   "NetworkBuildPickerScreen", "NetworkFaultExerciseScreen",
                                                   "SubnettingScreen", "Eui64ExerciseScreen", "RoutingExerciseScreen",
                                                   "VlanExerciseScreen", "DnsExerciseScreen", "ArpExerciseScreen",
                                                    "FirewallExerciseScreen"}
                                    << true;
        QTest::newRow("IT systems") << "ItSystemeHubScreen"
                                    << QStringList{"PcBuilderScreen", "RaidExerciseScreen", "ParityExerciseScreen",
                                                   "BackupExerciseScreen", "ChmodExerciseScreen", "MarkupXmlExerciseScreen",
                                                   "MarkupJsonExerciseScreen", "RegexExerciseScreen", "CryptoCaesarExerciseScreen",
                                                   "CryptoXorExerciseScreen", "CryptoTlsExerciseScreen"}
                                    << true;
        QTest::newRow("logic") << "LogicHubScreen" << QStringList{"LogicCircuitScreen", "VennExerciseScreen"} << false;
        QTest::newRow("network build picker") << "NetworkBuildPickerScreen"
                                              << QStringList{"NetworkBuilderScreen", "TopologyBuilderScreen"} << false;
        QTest::newRow("diagrams") << "DiagrammeHubScreen"
                                  << QStringList{"DiagramExercisesHubScreen", "ErDiagramScreen", "RelModelScreen",
                                                 "UseCaseDiagramScreen", "ClassDiagramScreen", "SequenceDiagramScreen",
                                                 "StateDiagramScreen", "ActivityDiagramScreen", "PapDiagramScreen",
                                                 "StruktogrammScreen"}
                                  << false;
        QTest::newRow("courses") << "KurseHubScreen"
                                 << QStringList{"SqlCourseScreen", "VizirirHomeScreen", "LinuxCourseScreen",
                                                "CmdCourseScreen", "GitCourseScreen"}
                                 << false;
    }
    void hubsShowTheirTiles()
    {
        QFETCH(QString, hub);
        QFETCH(QStringList, tiles);
        QFETCH(bool, filterBar);
        m_app->window()->resize(1280, 1000);  // room for every tile in the screenshots
        // Each hub is opened once per theme, so the tile list and the filter bar are checked in
        // light and in dark.
        for (const bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            openHub(hub);
            QCOMPARE(tilesOnPage(), tiles);
            // The bar is looked up on every hub, including those without a filter. There it has to
            // exist but be invisible.
            QCOMPARE(pageItem(QStringLiteral("berufFilterBar"))->isVisible(), filterBar);
            screenshot(hub + (dark ? u"-dark" : u"-light"));
        }
        // Theme and window belong to the shared app, so later tests get the light theme and the
        // usual size back.
        ThemeProvider::instance()->setDarkMode(false);
        m_app->window()->resize(1280, 720);
    }

    // Every tile of these hubs is for part 1 or everybody: whatever part the filter shows, none
    // goes, and the chips still show the tags.
    void filterHidesNoTileOfTheseHubs_data()
    {
        // The counts equal the lengths of the full lists in hubsShowTheirTiles_data: seven
        // exercise tiles, five for math and logic. They have to change together.
        QTest::addColumn<QString>("hub");
        QTest::addColumn<int>("count");
        QTest::newRow("exercises") << "AufgabenHubScreen" << 7;
        QTest::newRow("math and logic") << "MathLogicHubScreen" << 5;
    }
    void filterHidesNoTileOfTheseHubs()
    {
        QFETCH(QString, hub);
        QFETCH(int, count);
        openHub(hub);
        // The part is selected before the filter is switched on, so the filter never has to start
        // without one. From the second pass on it is already on, and only the part changes.
        for (ExamPrepId part : ExamPrepIdX::kAll) {
            waitFor(BerufFilterStore::instance().select(part));
            waitFor(BerufFilterStore::instance().setFilterEnabled(true));
            QVERIFY(m_app->renderFrame());
            QCOMPARE(tilesOnPage().size(), count);
        }
        if (hub == u"AufgabenHubScreen") {
            // The chips are read while the filter is still on with the last part, which shows that
            // filtering does not thin them out.
            QQuickItem *it = pageItem(QStringLiteral("hubTile_ItSystemeHubScreen"));
            QList<QQuickItem *> chipItems;
            for (QQuickItem *item : itemsUnder(it)) {
                if (item->objectName().startsWith(u"berufChip_"))
                    chipItems.append(item);
            }
            // Sorted by horizontal position, since the expected list runs from left to right.
            std::sort(chipItems.begin(), chipItems.end(), [](QQuickItem *a, QQuickItem *b) {
                return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
            });
            // The prefix "berufChip_" is 10 characters long, so what remains is the chip's label,
            // such as "FiSi".
            QStringList chips;
            for (QQuickItem *chip : chipItems)
                chips.append(chip->objectName().mid(10));
            QCOMPARE(chips, (QStringList{"Alle", "Teil 1", "FiSi", "AE", "FiDP"}));
        }
        // Switches the shared filter off for later tests. The last part stays selected.
        waitFor(BerufFilterStore::instance().setFilterEnabled(false));
    }

    // Chips appear only where a tile has tags or an experience activity: the exercise hub shows
    // tags without experience, the math-and-logic hub both, the courses hub neither. A tile
    // without a grade on a graded activity previews a range, one with a grade a single number.
    void tileChipsFollowTagsAndActivity_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<bool>("tags");
        // The entries pair up with the tiles by position: in the math-and-logic row, "range"
        // stands for NumberSystemExerciseScreen and LogicCircuitScreen, "single" for the other
        // three.
        QTest::addColumn<QStringList>("xp");  // per tile: "" none, "range" or "single"
        QTest::newRow("exercises") << "AufgabenHubScreen" << true << QStringList(7, QString());
        QTest::newRow("math and logic") << "MathLogicHubScreen" << true
                                        << QStringList{"range", "single", "single", "range", "single"};
        QTest::newRow("courses") << "KurseHubScreen" << false << QStringList(5, QString());
    }
    void tileChipsFollowTagsAndActivity()
    {
        QFETCH(QString, hub);
        QFETCH(bool, tags);
        QFETCH(QStringList, xp);
        openHub(hub);
        const QStringList tiles = tilesOnPage();
        // Guards the loop below, which uses one index for both lists.
        QCOMPARE(tiles.size(), xp.size());
        for (int i = 0; i < tiles.size(); ++i) {
            QQuickItem *tile = pageItem(QStringLiteral("hubTile_") + tiles[i]);
            QQuickItem *tagRow = nullptr;
            QQuickItem *chip = nullptr;
            // Searches inside the tile, not the page, because the tiles share these object names
            // and a page-wide search would keep finding the first one.
            for (QQuickItem *item : itemsUnder(tile)) {
                if (item->objectName() == u"hubTileTags")
                    tagRow = item;
                else if (item->objectName() == u"hubTileXpChip")
                    chip = item;
            }
            // Both items must exist in every tile, even where they are hidden, so a missing item
            // is not mistaken for a hidden one.
            QVERIFY(tagRow && chip);
            QCOMPARE(tagRow->isVisible(), tags);
            // A hidden row must also report no width, so that it claims no space in the tile.
            if (!tags)
                QCOMPARE(tagRow->implicitWidth(), 0.0);
            QCOMPARE(chip->isVisible(), !xp[i].isEmpty());
            if (xp[i].isEmpty())
                continue;
            const QString text = chip->property("text").toString();
            QVERIFY2(text.endsWith(QStringLiteral(" XP")), qPrintable(tiles[i] + u": " + text));
            // The en dash tells the two forms apart: "5–10 XP" would count as a range, "10 XP" as
            // a single number.
            QCOMPARE(text.contains(QChar(0x2013)), xp[i] == u"range");
        }
    }

    // The hub's list follows the filter: tiles whose tags all miss the part go, and a section
    // left without tiles goes with them.
    void hubListFollowsTheFilter_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("shown");
        // The tile aeOrPart1 is expected in every row, also for teil2Fisi and teil2Fidp, although
        // it carries neither the fisi nor the fidp tag. For teil1 both fisiOnly and fidpOnly go,
        // and section B disappears with the latter.
        const QStringList all{"A/fisiOnly", "A/untagged", "A/aeOrPart1", "B/fidpOnly"};
        QTest::newRow("off") << false << "teil1" << all;
        QTest::newRow("teil1") << true << "teil1" << QStringList{"A/untagged", "A/aeOrPart1"};
        QTest::newRow("fisi") << true << "teil2Fisi" << QStringList{"A/fisiOnly", "A/untagged", "A/aeOrPart1"};
        QTest::newRow("fidp") << true << "teil2Fidp" << QStringList{"A/untagged", "A/aeOrPart1", "B/fidpOnly"};
    }
    void hubListFollowsTheFilter()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, part);
        QFETCH(QStringList, shown);
        TaggedHub hub;
        // The hub and its spy exist before the store is touched, otherwise the change would pass
        // unnoticed.
        QSignalSpy changed(&hub, &ModuleHubModel::changed);
        // The parse result is dereferenced without a check, so the part column must hold valid
        // ids. The "off" row selects a part as well, which shows that a selection alone hides
        // nothing.
        waitFor(BerufFilterStore::instance().select(*ExamPrepIdX::tryParse(part)));
        waitFor(BerufFilterStore::instance().setFilterEnabled(enabled));
        // Selecting and enabling are two steps that may each signal, so only a minimum is
        // required.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(screensOf(hub.visibleSections()), shown);
        waitFor(BerufFilterStore::instance().setFilterEnabled(false));
    }

    // The switch and the occupation button of the filter bar, through the exam-part picker.
    void filterBarRunsThePicker()
    {
        if (!QFile::exists(QStringLiteral(":/Veltaro/ExamSim/widgets/ExamPrepPicker.qml")))
            QSKIP("the exam-part picker is not part of this build");
        // The saved guest values are removed before the store is reset, so that no earlier choice
        // comes back. The comparison that follows confirms that no part is selected before the hub
        // is opened.
        Preferences::instance().remove(QStringLiteral("beruf_filter_enabled__guest"));
        Preferences::instance().remove(QStringLiteral("beruf_filter_selected_id__guest"));
        BerufFilterStore::resetForTests();
        QCOMPARE(BerufFilterStore::instance().selected(), std::nullopt);
        openHub(QStringLiteral("MathLogicHubScreen"));
        QQuickItem *bar = pageItem(QStringLiteral("berufFilterBar"));
        QQuickItem *label = pageItem(QStringLiteral("berufPickLabel"));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Beruf wählen"));
        // Searches anew on each call, because the picker comes and goes with its popup: a kept
        // pointer would be left dangling after it closes. An absent picker gives null, which the
        // waits use as the sign that it is gone.
        auto picker = [&] { return bar->findChild<QObject *>(QStringLiteral("examPrepPicker")); };

        // Switching on without a part asks for one; dismissing the picker leaves the filter off.
        click(pageItem(QStringLiteral("berufFilterSwitch")));
        QTRY_VERIFY(picker() && picker()->property("opened").toBool());
        QMetaObject::invokeMethod(picker(), "close");
        QTRY_VERIFY(!picker());
        QVERIFY(!BerufFilterStore::instance().enabled());
        // The click alone could leave the switch showing "on", so its look is checked as well as
        // the store.
        QVERIFY(!pageItem(QStringLiteral("berufFilterSwitch"))->property("checked").toBool());

        // Choosing a part with the switch off leaves it off.
        click(pageItem(QStringLiteral("berufPickButton")));
        QTRY_VERIFY(picker() && picker()->property("opened").toBool());
        // A QML function with untyped parameters is invoked by name with QVariant arguments, hence
        // the wrapping of the string.
        QMetaObject::invokeMethod(picker(), "choose", Q_ARG(QVariant, QStringLiteral("teil2Fisi")));
        QTRY_VERIFY(!picker());
        QCOMPARE(BerufFilterStore::instance().selected(), std::optional<ExamPrepId>(ExamPrepId::teil2Fisi));
        QVERIFY(!BerufFilterStore::instance().enabled());
        QCOMPARE(label->property("text").toString(), QStringLiteral("Beruf: AP2"));

        // With a part, the switch turns the filter on and off directly.
        click(pageItem(QStringLiteral("berufFilterSwitch")));
        QTRY_VERIFY(BerufFilterStore::instance().enabled());
        QVERIFY(!picker());
        QVERIFY(pageItem(QStringLiteral("berufFilterSwitch"))->property("checked").toBool());
        QTest::qWait(350);  // the handle slides over
        screenshot(QStringLiteral("MathLogicHubScreen-filter-on"));
        // Switching off again also leaves the shared filter disabled for the tests that follow.
        click(pageItem(QStringLiteral("berufFilterSwitch")));
        QTRY_VERIFY(!BerufFilterStore::instance().enabled());
    }

    // Pages that do not exist yet leave their tiles disabled; a registered page opens on tap.
    void tilesOpenOnlyRegisteredPages()
    {
        openHub(QStringLiteral("KurseHubScreen"));
        QQuickItem *sql = pageItem(QStringLiteral("hubTile_SqlCourseScreen"));
        QQuickItem *adventure = pageItem(QStringLiteral("hubTile_VizirirHomeScreen"));
        QVERIFY(sql->isEnabled());
        QVERIFY(adventure->isEnabled());
        click(adventure);
        QVERIFY(m_app->waitForPage(QStringLiteral("VizirirHomeScreen")));
        // Reopening the hub replaces the page, so the pointers fetched above must not be used any
        // more and the SQL tile is looked up again.
        openHub(QStringLiteral("KurseHubScreen"));
        click(pageItem(QStringLiteral("hubTile_SqlCourseScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("SqlCourseScreen")));

        openHub(QStringLiteral("AufgabenHubScreen"));
        for (const char *screen : {"ProjektmanagementHubScreen", "ProgrammingTrackScreen", "ItSystemeHubScreen"}) {
            const QString name = QLatin1String(screen);
            // Compared with the registry, not with a fixed value, so the check holds whether or
            // not the page is registered.
            QCOMPARE(pageItem(QStringLiteral("hubTile_") + name)->isEnabled(), AppNavigator::instance()->isRegistered(name));
        }
        // These two tiles are clicked without asking the registry, so their pages have to be
        // registered.
        for (const char *hub : {"BwlHubScreen", "WisoHubScreen"}) {
            click(pageItem(QStringLiteral("hubTile_") + QLatin1String(hub)));
            QVERIFY(m_app->waitForPage(QLatin1String(hub)));
            openHub(QStringLiteral("AufgabenHubScreen"));
        }
        // Networking: the picker's task tile opens the builder in task mode.
        click(pageItem(QStringLiteral("hubTile_NetzwerkHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetzwerkHubScreen")));
        QVERIFY(pageItem(QStringLiteral("hubTile_HandlungsschrittExerciseScreen"))->isEnabled());
        // The subtitle item is present in this tile but must stay hidden.
        QVERIFY(!m_app->findVisual(QStringLiteral("hubTileSubtitle"), pageItem(QStringLiteral("hubTile_NetworkFaultExerciseScreen")))
                     ->isVisible());
        click(pageItem(QStringLiteral("hubTile_NetworkBuildPickerScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetworkBuildPickerScreen")));
        click(pageItem(QStringLiteral("hubTile_NetworkBuilderScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetworkBuilderScreen")));
        // The builder page exposes the mode it was opened in, which tells the task tile apart from
        // another way into the same screen.
        QCOMPARE(m_app->currentPage()->property("kind").toString(), QStringLiteral("task"));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("NetworkBuildPickerScreen")));
        // From here the hub's own back button is used, one level per click: picker, networking
        // hub, exercise hub. This tests the button, which openHub would bypass.
        click(pageItem(QStringLiteral("hubBackButton")));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetzwerkHubScreen")));
        click(pageItem(QStringLiteral("hubBackButton")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AufgabenHubScreen")));
        click(pageItem(QStringLiteral("hubTile_MathLogicHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("MathLogicHubScreen")));
        click(pageItem(QStringLiteral("hubBackButton")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AufgabenHubScreen")));
    }

    // The shared page frame's back action: it pops, or leaves the page to a page that asks first.
    void appPageBackPopsUnlessThePageHandlesIt_data()
    {
        // The four rows combine two questions: whether the page lets the frame pop it, and whether
        // back comes from the button or the Escape key.
        QTest::addColumn<bool>("popOnBack");
        QTest::addColumn<bool>("escape");
        QTest::newRow("pops") << true << false;
        QTest::newRow("handled by the page") << false << false;
        QTest::newRow("escape pops") << true << true;
        QTest::newRow("escape handled by the page") << false << true;
    }
    void appPageBackPopsUnlessThePageHandlesIt()
    {
        QFETCH(bool, popOnBack);
        QFETCH(bool, escape);
        // One file per row: the engine keeps a loaded component for its URL.
        const QString name = (popOnBack ? QStringLiteral("BackProbePops") : QStringLiteral("BackProbeStays"))
            + (escape ? QStringLiteral("Key") : QString());
        const QString path = m_stubs.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The probe counts its back signals in a property, which lets the test see that a page
        // staying open was still told about the request.
        file.write("import QtQuick\nimport Veltaro\n"
                   "AppPage { objectName: \"" + name.toUtf8() + "\"; title: \"Probe\"; backButtonName: \"probeBack\"\n"
                   "  property int backs: 0\n"
                   "  popOnBack: " + QByteArray(popOnBack ? "true" : "false") + "\n"
                   "  onBack: backs++ }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(name, QUrl::fromLocalFile(path));
        openHub(QStringLiteral("KurseHubScreen"));
        QVERIFY(AppNavigator::instance()->push(name));
        QVERIFY(m_app->waitForPage(name));
        QVERIFY(m_app->renderFrame());
        // Kept to prove later that the very same page is still on top, not a new one with the same
        // name.
        QQuickItem *probe = m_app->currentPage();
        QCOMPARE(pageItem(QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("Probe"));

        if (escape)
            QTest::keyClick(m_app->window(), Qt::Key_Escape);
        else
            click(pageItem(QStringLiteral("probeBack")));
        // After a pop the probe may already be destroyed, so its counter is read only in the other
        // branch.
        if (popOnBack) {
            QVERIFY(m_app->waitForPage(QStringLiteral("KurseHubScreen")));
        } else {
            QVERIFY(m_app->renderFrame());
            QCOMPARE(m_app->currentPage(), probe);
            QCOMPARE(probe->property("backs").toInt(), 1);
            // The page did not close itself, so the test pops it and ends on the hub in both
            // cases.
            AppNavigator::instance()->pop();
            QVERIFY(m_app->waitForPage(QStringLiteral("KurseHubScreen")));
        }
    }

    void ownCourseActionFollowsTheWidth_data()
    {
        // The two widths sit on either side of the limit: at 519 the action is an icon, from 520
        // on it carries its label.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("labelled");
        QTest::newRow("519") << 519 << false;
        QTest::newRow("520") << 520 << true;
    }
    void ownCourseActionFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, labelled);
        m_app->window()->resize(width, 720);
        openHub(QStringLiteral("AufgabenHubScreen"));
        // Resizing reaches the page with a delay, so the test waits for the new width before it
        // reads which button shows. The cast gives both sides of the comparison the same type.
        QTRY_COMPARE(m_app->currentPage()->width(), qreal(width));
        QCOMPARE(pageItem(QStringLiteral("ownCourseButton"))->isVisible(), labelled);
        QCOMPARE(pageItem(QStringLiteral("ownCourseIconButton"))->isVisible(), !labelled);
        // The knowledge-check hub is built later: until then the action is disabled.
        QCOMPARE(pageItem(QStringLiteral("ownCourseButton"))->isEnabled(),
                 AppNavigator::instance()->isRegistered(QStringLiteral("MultiTaskHubScreen")));
        if (!labelled)
            screenshot(QStringLiteral("AufgabenHubScreen-narrow"));
        m_app->window()->resize(1280, 720);
    }

    // Signed out, the own-course action asks for a sign-in first; closing the dialog without
    // one leaves the learner on the hub. Signed in, it opens the knowledge-check hub.
    void ownCourseNeedsASignIn()
    {
        // Registered before the hub opens, because the action is enabled only for a registered
        // page. The registration is not undone, and this test is the last one declared, so the
        // width test still runs without it.
        registerStub(QStringLiteral("MultiTaskHubScreen"));
        openHub(QStringLiteral("AufgabenHubScreen"));
        QVERIFY(!CloudAuth::instance().uid());
        click(pageItem(QStringLiteral("ownCourseButton")));
        if (QFile::exists(QStringLiteral(":/Veltaro/widgets/AppLoginDialog.qml"))) {
            auto dialog = [&] { return m_app->window()->findChild<QObject *>(QStringLiteral("AppLoginDialog")); };
            QTRY_VERIFY(dialog() && dialog()->property("opened").toBool());
            QMetaObject::invokeMethod(dialog(), "close");
            // Accepts both ways of closing: the dialog may be destroyed or merely hidden.
            QTRY_VERIFY(!dialog() || !dialog()->property("visible").toBool());
        }
        // Leaves time for a delayed navigation to happen, so the check that the hub is still open
        // means something.
        QTest::qWait(50);
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("AufgabenHubScreen"));

        QCoro::waitFor(CloudAuth::instance().createLocalProfile(QStringLiteral("Hub Tester"), QStringLiteral("secret-pw")));
        QVERIFY(CloudAuth::instance().uid());
        // The hub was not reopened, so this also shows that the same button reacts to the sign-in
        // that happened while the page was open.
        click(pageItem(QStringLiteral("ownCourseButton")));
        QVERIFY(m_app->waitForPage(QStringLiteral("MultiTaskHubScreen")));
        // The sign-in state is shared by the whole process, so the test ends signed out, as it
        // began.
        QCoro::waitFor(CloudAuth::instance().signOut());
    }
};

// The moc include has to stay at the end of this file, because the Q_OBJECT class is defined here
// and not in a header.
VELTARO_TEST_MAIN(TestHubs)
#include "tst_hubs.moc"
