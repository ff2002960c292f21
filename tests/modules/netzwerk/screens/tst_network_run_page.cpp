/*
 * Drives the network builder page with mouse clicks in an offscreen application and checks what
 * the page, its view model and its dialogs show afterwards. Both tests lay out a small network
 * through the model, start the run with the page's button, then alternate between clicks on named
 * items and reads of the model. One application serves the whole class, so each test pushes its
 * own builder page and pops it at the end. Console texts are compared in German, which is why the
 * locale is set before the application starts.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/netzwerk/screens/network_builder_screen.h"
#include "modules/netzwerk/widgets/pc_desktop_dialog.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Starting the network on the builder page, pinging between two PCs from the action sheet and
// using a PC's desktop, all driven offscreen.
class TestNetworkRunPage : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_pages;
    // Created before the harness so that it is there while the application starts, and declared
    // before it so that it is destroyed after it.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // A failed check in here by default returns from this helper only: the failure is recorded,
    // but the calling test goes on with its next line.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible() && target->isEnabled());
        QVERIFY(m_app->clickCentre(target));
    }
    void clickNamed(const QString &name)
    {
        // The name is looked up again on each retry, so an item that a page or dialog creates a
        // little later is still found.
        QTRY_VERIFY2(item(name), qPrintable(name));
        click(item(name));
    }
    QString consoleTop(NetworkBuilderScreenModel *vm) const
    {
        // Index 0 holds the newest line, and an empty console gives an empty string. The text
        // starts after the first double space: "abc  Text" has it at 3, so the cut at 5 leaves
        // "Text".
        const QString line = vm->consoleLines().value(0);
        return line.mid(line.indexOf(QStringLiteral("  ")) + 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_pages));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
    }
    void cleanupTestCase() { m_app.reset(); }
    // Nothing empties the collector between tests, so a warning from the start or from the first
    // test also fails the ones after it.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // With three PCs the ping asks for its target: the tap on it pings, and opens no sheet.
    void tapOnThePingTargetOnlyPings()
    {
        // Goes back to the bottom page, so that no builder page is left below the new one with
        // items of the same names.
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("NetworkBuilderScreen"), {}));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetworkBuilderScreen")));
        auto *vm = m_app->currentPage()->property("builder").value<NetworkBuilderScreenModel *>();
        QVERIFY(vm);
        QTRY_COMPARE(vm->title(), QStringLiteral("Mein Netzwerk"));
        // The number in an id counts across all kinds of device: three PCs take 1 to 3 and the
        // switch becomes switchDevice_4.
        vm->addDevice(QStringLiteral("pc"), 200, 120);
        vm->addDevice(QStringLiteral("pc"), 200, 300);
        vm->addDevice(QStringLiteral("pc"), 200, 480);
        vm->addDevice(QStringLiteral("switchDevice"), 480, 300);
        const QPointF sw = *vm->document().position(QStringLiteral("switchDevice_4"));
        for (const QString &pc : {QStringLiteral("pc_1"), QStringLiteral("pc_2"), QStringLiteral("pc_3")}) {
            vm->startLinkDrag(pc, int(NetPortSide::right));
            // The drag has to end on the switch: for a switch at 480, 300 the drop point is 485,
            // 345.
            vm->updateLinkDrag(sw.x() + 5, sw.y() + 45);
            vm->endLinkDrag();
        }
        QCOMPARE(vm->document().links.size(), 3);
        clickNamed(QStringLiteral("runSpeedChip3"));
        clickNamed(QStringLiteral("runStartButton"));
        QVERIFY(vm->running());
        QObject *sheet = m_app->currentPage()->findChild<QObject *>(QStringLiteral("pcActionsSheet"));
        QVERIFY(sheet);
        clickNamed(QStringLiteral("node_pc_1"));
        // "opened" turns true only when the opening transition is over, and "visible" turns false
        // only when the closing one is, so both are waited for.
        QTRY_VERIFY(sheet->property("opened").toBool());
        clickNamed(QStringLiteral("pcAction_ping"));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QCOMPARE(consoleTop(vm), QStringLiteral("Ping von PC1 – jetzt Ziel-PC tippen."));
        clickNamed(QStringLiteral("node_pc_3"));
        // Only the beginning is compared, since this test is about which PC gets the ping and not
        // about its outcome.
        QTRY_VERIFY(consoleTop(vm).startsWith(QStringLiteral("Ping PC1 → PC3: ")));
        // Past the double-tap wait, the sheet stays shut.
        QTest::qWait(2 * qApp->styleHints()->mouseDoubleClickInterval());
        QVERIFY(!sheet->property("visible").toBool());

        // With one other PC the ping goes at once; the tap on its target that the sheet asked
        // for opens no sheet while the ping plays.
        QTRY_VERIFY_WITH_TIMEOUT(!vm->simPlaying(), 10000);
        vm->removeDevice(QStringLiteral("pc_2"));
        int host = 10;
        for (const QString &pc : {QStringLiteral("pc_1"), QStringLiteral("pc_3")}) {
            NetDevice &d = *vm->mutableDocument().devices.find(pc);
            d.ifaces[0].ip = IPv4::parse(QStringLiteral("192.168.1.") + QString::number(host++));
            d.ifaces[0].mask = IPv4::parseMask("24");
        }
        // The addresses were written straight into the document, so the model has to be told once
        // they are all in place.
        vm->deviceEdited();
        clickNamed(QStringLiteral("runStartButton"));
        QVERIFY(vm->running());
        clickNamed(QStringLiteral("node_pc_1"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        clickNamed(QStringLiteral("pcAction_ping"));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QVERIFY(vm->simPlaying());
        clickNamed(QStringLiteral("node_pc_3"));
        QTest::qWait(2 * qApp->styleHints()->mouseDoubleClickInterval());
        // The ping must still be playing after the wait, or the tap would not have been tested
        // during a ping.
        QVERIFY(vm->simPlaying());
        QVERIFY(!sheet->property("visible").toBool());
        AppNavigator::instance()->pop();
    }

    // A DHCP server PC and a client PC on a switch: the run leases an address, the action
    // sheet pings the only other PC at once, and the desktop installs the mail program.
    void startLeasePingAndDesktop()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("NetworkBuilderScreen"), {}));
        QVERIFY(m_app->waitForPage(QStringLiteral("NetworkBuilderScreen")));
        auto *vm = m_app->currentPage()->property("builder").value<NetworkBuilderScreenModel *>();
        QVERIFY(vm);
        QTRY_COMPARE(vm->title(), QStringLiteral("Mein Netzwerk"));

        vm->addDevice(QStringLiteral("pc"), 200, 150);
        vm->addDevice(QStringLiteral("pc"), 200, 360);
        vm->addDevice(QStringLiteral("switchDevice"), 480, 260);
        const QPointF sw = *vm->document().position(QStringLiteral("switchDevice_3"));
        for (const QString &pc : {QStringLiteral("pc_1"), QStringLiteral("pc_2")}) {
            vm->startLinkDrag(pc, int(NetPortSide::right));
            vm->updateLinkDrag(sw.x() + 5, sw.y() + 45);
            vm->endLinkDrag();
        }
        QCOMPARE(vm->document().links.size(), 2);
        // The server is set up in the document directly; its editor is another page's part.
        {
            NetDevice &server = *vm->mutableDocument().devices.find(QStringLiteral("pc_1"));
            // The server's own address lies outside the range it hands out, .50 to .60, and the
            // client is later expected to hold the first of these.
            server.ifaces[0].ip = IPv4::parse("192.168.1.1");
            server.ifaces[0].mask = IPv4::parseMask("24");
            server.dhcp.enabled = true;
            server.dhcp.rangeStart = IPv4::parse("192.168.1.50");
            server.dhcp.rangeEnd = IPv4::parse("192.168.1.60");
            vm->deviceEdited();
        }

        clickNamed(QStringLiteral("runSpeedChip3"));
        QCOMPARE(vm->runSpeed(), int(NetworkRunSpeed::instant));
        QCOMPARE(item(QStringLiteral("runSpeedNote"))->property("text").toString(), QStringLiteral("Alles sofort"));
        clickNamed(QStringLiteral("runStartButton"));
        QVERIFY(vm->running());
        QCOMPARE(vm->panelTab(), 1);
        // The escape takes exactly four hex digits, so the B after 202F belongs to the text. It is
        // a narrow no-break space, and an ordinary space would not compare equal.
        QTRY_COMPARE(consoleTop(vm), QStringLiteral("Bereit – Netzwerk läuft. Signale nur bei Aktivität (z.\u202FB. Ping)."));
        QVERIFY(vm->document().devices.find(QStringLiteral("pc_2"))->ifaces[0].ip == IPv4::parse("192.168.1.50"));
        QVERIFY(item(QStringLiteral("runBanner"))->isVisible());
        QVERIFY(!vm->portsVisible(QStringLiteral("pc_1")));
        // A switch refuses its editor while the network runs.
        vm->deviceTap(QStringLiteral("switchDevice_3"));

        // Tapping the client opens its sheet; with one other PC the ping starts at once.
        clickNamed(QStringLiteral("node_pc_2"));
        QObject *sheet = m_app->currentPage()->findChild<QObject *>(QStringLiteral("pcActionsSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        clickNamed(QStringLiteral("pcAction_ping"));
        // Compared without waiting: the result is in the console as soon as the ping starts, while
        // the animation is still playing.
        QCOMPARE(consoleTop(vm), QStringLiteral("Ping PC2 → PC1: Ping OK – gleiches Netz (192.168.1.0)."));
        QVERIFY(vm->simPlaying());
        QVERIFY(!item(QStringLiteral("runStartButton"))->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->simPlaying(), 10000);
        QVERIFY(vm->hasPingResult());
        // Starting the run moved the panel to tab 1, so it is set back before the ping banner is
        // looked for.
        vm->setPanelTab(0);
        QTRY_VERIFY(item(QStringLiteral("pingBanner"))->isVisible());
        QVERIFY(item(QStringLiteral("packetTimeline"))->isVisible());

        // The desktop: install the mail program, then the terminal answers a command.
        vm->choosePcAction(QStringLiteral("pc_2"), QStringLiteral("desktop"));
        QObject *dialog = m_app->currentPage()->findChild<QObject *>(QStringLiteral("pcDesktopDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto *desk = dialog->property("desk").value<PcDesktopModel *>();
        QVERIFY(desk);
        QCOMPARE(desk->headerLine(), QStringLiteral("192.168.1.50 · Netz läuft"));
        clickNamed(QStringLiteral("deskTile_install"));
        clickNamed(QStringLiteral("deskInstallButton_mailClient"));
        QCOMPARE(vm->document().devices.find(QStringLiteral("pc_2"))->apps->mailClient.address, QStringLiteral("pc2@local"));
        clickNamed(QStringLiteral("deskHomeButton"));
        QTRY_VERIFY(item(QStringLiteral("deskTile_mailClient")));
        clickNamed(QStringLiteral("deskTile_terminal"));
        QTRY_VERIFY(item(QStringLiteral("deskTerminalInput")));
        desk->runCommand(QStringLiteral("ping 192.168.1.1"));
        // The command's echo is at index 1, so one line stands before it and one line of answer
        // after it.
        QCOMPARE(desk->terminalLines().size(), 3);
        QCOMPARE(desk->terminalLines()[1], QStringLiteral("PC2> ping 192.168.1.1"));
        desk->runCommand(QStringLiteral("cls"));
        QVERIFY(desk->terminalLines().isEmpty());
        clickNamed(QStringLiteral("deskCloseButton"));
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // The banner's stop ends the run.
        clickNamed(QStringLiteral("runBannerStop"));
        QVERIFY(!vm->running());
        QCOMPARE(vm->panelTab(), 0);
        QCOMPARE(consoleTop(vm), QStringLiteral("Netzwerk gestoppt."));
        AppNavigator::instance()->pop();
    }
};

// The moc output included below is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
VELTARO_TEST_MAIN(TestNetworkRunPage)
#include "tst_network_run_page.moc"
