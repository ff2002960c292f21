/*
 * Opens the PC, router and switch dialogs of the network builder and checks what reaches the
 * network document. Each test builds a document, loads it into a freshly pushed builder page and
 * then mixes real mouse and key events with direct calls on the page's model. Results are read on
 * both sides: the visible items for what the user sees, the model for what was stored, highlighted
 * or can be undone. One application instance serves all tests, so each test starts by popping back
 * to the bottom page. A warning collected during a test fails it, even when its own checks passed.
 */
#include "support/test_main.h"
#include "../net_fixture.h"
#include "app_navigator.h"
#include "modules/netzwerk/screens/network_builder_screen.h"
#include "modules/netzwerk/services/network_store.h"
#include "modules/netzwerk/widgets/pc_editor.h"
#include "modules/netzwerk/widgets/router_editor.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The device dialogs of the network builder, driven in the real application offscreen.
class TestDeviceEditorDialogs : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Declared before the application, so the folder is still there when the members are destroyed
    // in reverse order.
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // The keys go to the window and from there to whatever has the focus, so a test clicks a box
    // and waits for its focus before typing.
    void typeKeys(const char *keys)
    {
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(m_app->window(), *k);
    }
    // Scene coordinates, which is what a mouse event on the window expects. The result holds only
    // until the next scroll or layout, so take it right before the click.
    QPointF centreOf(QQuickItem *target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    }
    // Scrolls the dialog's column so that the item can be clicked.
    void reveal(QQuickItem *target) const
    {
        // Layouts settle on a frame; the column's height is right only then.
        m_app->renderFrame();
        // Walks up to the nearest scrolling ancestor and stops there; outer ones stay where they
        // are. An item without such an ancestor needs no scrolling and the loop simply ends.
        for (QQuickItem *p = target->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            auto *content = p->property("contentItem").value<QQuickItem *>();
            const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
            // With content 900 high in a view of 400 the limit is 500: an item at 500 scrolls to
            // 460, one at 700 would give 660 and is held at 500, one at 20 gives -20 and is held
            // at 0. Content shorter than the view gives a limit of 0.
            const qreal maxY = qMax<qreal>(0, p->property("contentHeight").toReal() - p->height());
            p->setProperty("contentY", qBound<qreal>(0, y - 40, maxY));
            return;
        }
    }
    // A failed check returns from this helper only; the test is marked as failed but its next
    // statement still runs.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible() && target->isEnabled());
        reveal(target);
        // The scroll moved the item, so a frame is drawn before its centre is taken; otherwise the
        // click could land on its old place.
        QVERIFY(m_app->renderFrame());
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centreOf(target).toPoint());
    }
    // Polls because dialogs and their rows are created and shown some time after the action that
    // asks for them. After a timeout the last lookup is returned as it is, null if the name was
    // not found.
    QQuickItem *visibleItem(const QString &name) const
    {
        QQuickItem *found = nullptr;
        (void)QTest::qWaitFor([&] {
            found = item(name);
            return found && found->isVisible();
        });
        return found;
    }
    // VELTARO_SCREENSHOT_DIR keeps a picture of the window for a look by eye.
    void screenshot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Looks once without waiting, so it suits a check that something is gone, alone or inside a
    // polling macro.
    bool visibleNow(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // Boxes are counted from 0 at the left. The placeholder text makes a failed comparison tell an
    // absent box from an empty one.
    QString boxText(const QString &field, int box) const
    {
        QQuickItem *b = item(field + QStringLiteral("_box") + QString::number(box));
        return b ? b->property("text").toString() : QStringLiteral("<missing>");
    }
    bool boxFocused(const QString &field, int box) const
    {
        QQuickItem *b = item(field + QStringLiteral("_box") + QString::number(box));
        return b && b->property("editorFocused").toBool();
    }
    // Gives back null on any failure, because the checking macros cannot return from a function
    // with a result; the caller verifies the pointer.
    NetworkBuilderScreenModel *open(const NetworkSaveDocument &doc)
    {
        // Depth 1 is the bottom page. Popping down to it removes the builder of the test before,
        // so the push creates a page with no leftover editor or undo steps.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(QStringLiteral("NetworkBuilderScreen"), {})
            || !m_app->waitForPage(QStringLiteral("NetworkBuilderScreen")))
            return nullptr;
        auto *vm = m_app->currentPage()->property("builder").value<NetworkBuilderScreenModel *>();
        // The German title is the sign that the page is ready, and the document is applied only
        // after it. It depends on the language set in initTestCase.
        if (!vm || !QTest::qWaitFor([vm] { return vm->title() == QStringLiteral("Mein Netzwerk"); }))
            return nullptr;
        vm->applyDocument(doc, std::nullopt);
        return vm;
    }

    // A router with two interfaces and three cables, the last two on the same interface number,
    // so opening its editor has to grow it to three.
    static NetworkSaveDocument routerDoc()
    {
        NetFixture n;
        n.router(QStringLiteral("r1"), {QStringLiteral("10.0.0.1/24"), QStringLiteral("10.0.1.1/24")});
        n.pc(QStringLiteral("a"), QStringLiteral("10.0.0.5/24"));
        n.pc(QStringLiteral("b"), QStringLiteral("10.0.1.5/24"));
        n.pc(QStringLiteral("c"), QStringLiteral("10.0.1.6/24"));
        n.links = {NetLink::between(QStringLiteral("r1"), QStringLiteral("a"), 0),
                   NetLink::between(QStringLiteral("r1"), QStringLiteral("b"), 1),
                   NetLink::between(QStringLiteral("r1"), QStringLiteral("c"), 1)};
        NetworkSaveDocument doc;
        doc.devices = n.devices;
        doc.links = n.links;
        doc.positions = {{QStringLiteral("r1"), QPointF(300, 200)}, {QStringLiteral("a"), QPointF(100, 500)},
                         {QStringLiteral("b"), QPointF(400, 500)}, {QStringLiteral("c"), QPointF(700, 500)}};
        doc.idSeq = 4;
        return doc;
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
    // Ends the application while the test object and its folders still exist, instead of leaving
    // it to the member destructors.
    void cleanupTestCase() { m_app.reset(); }
    void init()
    {
        // Start-up warnings and those of an earlier test must not count against the next one.
        m_collector->clear();
        NetworkStore::resetMigrationForTests();
    }
    // Runs after each test, and the collected warnings become the failure message, one per line.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Opening records the snapshot before it grows the interfaces, so a cancelled dialog still
    // leaves one undo step back to the network as it was.
    void routerDialogOpensOnDoubleTapAndCancelKeepsTheGrowth()
    {
        NetworkBuilderScreenModel *vm = open(routerDoc());
        QVERIFY(vm);
        QCOMPARE(vm->document().devices.find(QStringLiteral("r1"))->ifaces.size(), 2);
        // An extra change before the dialog opens, making five devices. If the single undo at the
        // end took back more than the interface growth, the hub would vanish and the last count
        // would show 4.
        vm->addDeviceFromPalette(QStringLiteral("hub"));
        QCOMPARE(vm->deviceCount(), 5);

        QQuickItem *node = item(QStringLiteral("node_r1"));
        QVERIFY(node);
        reveal(node);
        QVERIFY(m_app->renderFrame());
        // Two quick clicks: a double tap, not a single tap followed by another one.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centreOf(node).toPoint());
        // The 20 is a delay in milliseconds, short enough for both clicks to count as one double
        // tap.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centreOf(node).toPoint(), 20);
        QVERIFY(visibleItem(QStringLiteral("routerIface2")));
        auto *ed = qobject_cast<RouterEditor *>(vm->editor());
        QVERIFY(ed);
        QCOMPARE(ed->ifaceCount(), 3);
        // The taps on the node left the cables under it alone.
        QCOMPARE(vm->document().links.size(), 3);
        // The canvas marks the interface selected in the dialog, which is the first one right
        // after opening.
        QCOMPARE(vm->highlightDeviceId(), QStringLiteral("r1"));
        QCOMPARE(vm->highlightIface(), std::optional<int>(0));

        click(item(QStringLiteral("routerEditorDialog_cancel")));
        // Closing runs through the event loop, so the editor is polled until it is gone. The
        // highlight must go with it, or the canvas would keep marking an interface nobody is
        // editing.
        QTRY_VERIFY(!vm->editor());
        QVERIFY(!vm->highlightIface());
        // The builder holds the keys again, without a click.
        QTRY_VERIFY(m_app->pageHoldsKeys());
        QCOMPARE(vm->document().devices.find(QStringLiteral("r1"))->ifaces.size(), 3);
        vm->undo();
        QCOMPARE(vm->document().devices.find(QStringLiteral("r1"))->ifaces.size(), 2);
        QCOMPARE(vm->deviceCount(), 5);
    }

    // Typing into the boxes, the DHCP range fill, removing an interface and saving.
    void routerDialogEditsAndSaves()
    {
        NetworkBuilderScreenModel *vm = open(routerDoc());
        QVERIFY(vm);
        // Opens the editor straight from the model, as the way in by double tap has its own test.
        // Box 2 of the third address exists only once the router has grown to three interfaces.
        vm->editDevice(QStringLiteral("r1"));
        QVERIFY(visibleItem(QStringLiteral("routerAddress2_box2")));

        // eth2 starts as 192.168.3 with an empty last box; 3-0-0 gives 255 and moves on.
        QCOMPARE(boxText(QStringLiteral("routerAddress2"), 2), QStringLiteral("3"));
        click(item(QStringLiteral("routerAddress0_box0")));
        QTRY_VERIFY(boxFocused(QStringLiteral("routerAddress0"), 0));
        QCOMPARE(qobject_cast<RouterEditor *>(vm->editor())->selectedIface(), 0);
        auto *ed = qobject_cast<RouterEditor *>(vm->editor());
        ed->addressInput(0)->box(0)->clear();
        ed->addressInput(0)->box(1)->clear();
        typeKeys("3");
        QCOMPARE(boxText(QStringLiteral("routerAddress0"), 0), QStringLiteral("3"));
        typeKeys("00");
        QCOMPARE(boxText(QStringLiteral("routerAddress0"), 0), QStringLiteral("255"));
        QTRY_VERIFY(boxFocused(QStringLiteral("routerAddress0"), 1));
        // A comma is dropped and keeps the focus.
        typeKeys("7,");
        QCOMPARE(boxText(QStringLiteral("routerAddress0"), 1), QStringLiteral("7"));
        QVERIFY(boxFocused(QStringLiteral("routerAddress0"), 1));

        // Pasting a whole address into a box keeps its first three digits.
        click(item(QStringLiteral("routerAddress2_box3")));
        QTRY_VERIFY(boxFocused(QStringLiteral("routerAddress2"), 3));
        QGuiApplication::clipboard()->setText(QStringLiteral("192.168.1.1"));
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxText(QStringLiteral("routerAddress2"), 3), QStringLiteral("192"));
        // The focus in a box of the third address selects that interface, and the canvas highlight
        // follows from 0 to 2.
        QTRY_COMPARE(vm->highlightIface(), std::optional<int>(2));

        // Turning DHCP on fills the range from eth0 (255.7.0.1).
        click(item(QStringLiteral("routerDhcp_switch")));
        QTRY_VERIFY(item(QStringLiteral("routerRangeStart_box3")) && item(QStringLiteral("routerRangeStart_box3"))->isVisible());
        QCOMPARE(boxText(QStringLiteral("routerRangeStart"), 0), QStringLiteral("255"));
        QCOMPARE(boxText(QStringLiteral("routerRangeStart"), 3), QStringLiteral("100"));
        QCOMPARE(boxText(QStringLiteral("routerDhcpDns"), 1), QStringLiteral("7"));

        // The packet filter with one preset rule.
        click(item(QStringLiteral("routerFirewall_switch")));
        // The presets show up only after the filter is switched on, so this one is waited for
        // rather than looked up at once.
        click(visibleItem(QStringLiteral("filterPreset0")));
        QTRY_COMPARE(ed->ruleCount(), 1);
        QVERIFY(visibleItem(QStringLiteral("filterRule0_source")));
        screenshot(QStringLiteral("router-editor"));
        // A cabled interface stays; the free eth2 goes.
        click(item(QStringLiteral("routerIface1_remove")));
        // Two cables end on interface 1, so its remove button must change nothing and the count
        // stays at 3.
        QCOMPARE(qobject_cast<RouterEditor *>(vm->editor())->ifaceCount(), 3);
        click(item(QStringLiteral("routerIface2_remove")));
        QTRY_COMPARE(qobject_cast<RouterEditor *>(vm->editor())->ifaceCount(), 2);

        click(item(QStringLiteral("routerEditorDialog_save")));
        QTRY_VERIFY(!vm->editor());
        const NetDevice &r = *vm->document().devices.find(QStringLiteral("r1"));
        // Two interfaces again, as before the dialog opened: the one added on opening was removed
        // before saving, together with the address pasted into it.
        QCOMPARE(r.ifaces.size(), 2);
        QCOMPARE(r.ifaces[0].ip, IPv4::tryParse(QStringLiteral("255.7.0.1")));
        QVERIFY(r.dhcp.enabled);
        QCOMPARE(r.dhcp.rangeEnd, IPv4::tryParse(QStringLiteral("255.7.0.200")));
        QVERIFY(r.firewall.enabled);
        QCOMPARE(r.firewall.rules.size(), 1);
        // The first preset stands for a single ICMP rule, so this also shows that the click hit
        // the right preset.
        QCOMPARE(r.firewall.rules[0].proto, RouterFwProto::icmp);
    }

    // The name lookup runs inside the open dialog and leaves every edit in place.
    void pcLookupKeepsTheDialogAndItsEdits()
    {
        NetFixture n;
        NetDevice &server = n.pc(QStringLiteral("dns"), QStringLiteral("192.168.1.2/24"));
        // Set before the next device is added, as the reference does not survive that. The server
        // knows one name, webserver, which stands for 192.168.1.80.
        server.dns = DnsServerConfig{true, {DnsRecord{QStringLiteral("webserver"), *IPv4::tryParse(QStringLiteral("192.168.1.80"))}}};
        n.pc(QStringLiteral("pc"), QStringLiteral("192.168.1.10/24"));
        n.sw(QStringLiteral("s1"));
        n.link(QStringLiteral("dns"), QStringLiteral("s1")).link(QStringLiteral("pc"), QStringLiteral("s1"));
        NetworkSaveDocument doc;
        doc.devices = n.devices;
        doc.links = n.links;
        NetworkBuilderScreenModel *vm = open(doc);
        QVERIFY(vm);

        vm->editPc(QStringLiteral("pc"));
        QVERIFY(visibleItem(QStringLiteral("pcLookupButton")));
        auto *ed = qobject_cast<PcEditor *>(vm->editor());
        QVERIFY(ed);
        // An unsaved edit made before the lookup; it is checked again afterwards to show that the
        // lookup did not reset the dialog.
        ed->nameInput()->setText(QStringLiteral("Client"));
        // The DNS server typed but not saved is the one asked.
        ed->dnsServerInput()->write(*IPv4::tryParse(QStringLiteral("192.168.1.2")));
        ed->lookupNameInput()->setText(QStringLiteral("webserver"));
        click(item(QStringLiteral("pcLookupButton")));
        QQuickItem *result = visibleItem(QStringLiteral("pcLookupResult"));
        QVERIFY(result);
        QVERIFY(ed->lookupOk());
        QVERIFY2(result->property("text").toString().contains(QStringLiteral("192.168.1.80")),
                 qPrintable(result->property("text").toString()));
        // The same pointer as before means that the dialog was not closed and rebuilt for the
        // lookup.
        QCOMPARE(vm->editor(), ed);
        screenshot(QStringLiteral("pc-editor"));
        // Each address field holds its boxes: none reaches into the label of the next.
        for (const QString &name : {QStringLiteral("pcMask"), QStringLiteral("pcGateway"), QStringLiteral("pcDnsServer")}) {
            QQuickItem *field = item(name);
            QQuickItem *box = item(name + QStringLiteral("_box0"));
            QVERIFY2(field && box, qPrintable(name));
            // The lower edge of the box in the coordinates of its field, so it can be compared
            // with the field's height. Half a pixel is allowed for fractional layout sizes.
            const double boxBottom = box->mapToItem(field, QPointF(0, box->height())).y();
            QVERIFY2(boxBottom <= field->height() + 0.5, qPrintable(name + u' ' + QString::number(boxBottom) + u'/' + QString::number(field->height())));
        }
        QCOMPARE(ed->nameInput()->text(), QStringLiteral("Client"));
        // The document still has no DNS server, so the lookup worked on the typed value without
        // storing it. Only Save writes to the document.
        QVERIFY(!vm->document().devices.find(QStringLiteral("pc"))->ifaces[0].dnsServer);

        click(item(QStringLiteral("pcEditorDialog_save")));
        QTRY_VERIFY(!vm->editor());
        QCOMPARE(vm->document().devices.find(QStringLiteral("pc"))->name, QStringLiteral("Client"));
    }

    // Only the last octet typed: Save keeps the dialog open and says which address to finish,
    // instead of storing no address without a word.
    void pcPartlyTypedAddressIsNotSavedSilently()
    {
        NetFixture n;
        // Made without an interface list, so the PC starts with no address at all.
        n.add(NetDevice(QStringLiteral("pc_1"), QStringLiteral("PC1"), NetDeviceType::pc));
        NetworkSaveDocument doc;
        doc.devices = n.devices;
        NetworkBuilderScreenModel *vm = open(doc);
        QVERIFY(vm);
        vm->editPc(QStringLiteral("pc_1"));
        QVERIFY(visibleItem(QStringLiteral("pcAddress_box3")));
        // Box 2 is still empty and must not show a digit as a hint, which would look like a filled
        // box while Save counts it as missing.
        QVERIFY(item(QStringLiteral("pcAddress_box2"))->property("decoration").value<QObject *>()->property("hintText").toString().isEmpty());
        click(item(QStringLiteral("pcAddress_box3")));
        typeKeys("5");
        QCOMPARE(boxText(QStringLiteral("pcAddress"), 3), QStringLiteral("5"));
        click(item(QStringLiteral("pcEditorDialog_save")));
        QQuickItem *problem = visibleItem(QStringLiteral("pcEditorDialog_problem"));
        QVERIFY(problem);
        QCOMPARE(problem->property("text").toString(),
                 QStringLiteral("Die IP-Adresse ist unvollständig: Fülle alle vier Felder aus oder leere sie."));
        // A refused Save must leave both sides alone: the editor stays open with its Save button,
        // and the document still holds no address.
        QVERIFY(vm->editor() && visibleNow(QStringLiteral("pcEditorDialog_save")));
        QVERIFY(!vm->document().devices.find(QStringLiteral("pc_1"))->ifaces[0].ip);
        screenshot(QStringLiteral("pc-editor-partly-typed"));
        click(item(QStringLiteral("pcAddress_box2")));
        typeKeys("1");
        // The message goes as soon as the address is complete, before Save is pressed again.
        QTRY_VERIFY(!visibleNow(QStringLiteral("pcEditorDialog_problem")));
        click(item(QStringLiteral("pcEditorDialog_save")));
        QTRY_VERIFY(!vm->editor());
        QCOMPARE(vm->document().devices.find(QStringLiteral("pc_1"))->ifaces[0].ip, IPv4::tryParse(QStringLiteral("192.168.1.5")));
    }

    // While the network runs, routers and switches do not open; the PC dialog saves, and the
    // cable chips and "Alle löschen" remove cables.
    void runningNetworkEdits()
    {
        NetworkBuilderScreenModel *vm = open(routerDoc());
        QVERIFY(vm);
        vm->setRunningForTests(true);
        // Neither a tap nor a double tap may open the router's editor while the network runs.
        vm->deviceTap(QStringLiteral("r1"));
        vm->deviceDoubleTapped(QStringLiteral("r1"));
        QVERIFY(!vm->editor());
        // On a running network a double tap on a PC asks for its desktop instead of its editor.
        // The spy has to exist before the tap to count the signal.
        QSignalSpy desktop(vm, &NetworkBuilderScreenModel::pcDesktopRequested);
        vm->deviceDoubleTapped(QStringLiteral("a"));
        QCOMPARE(desktop.count(), 1);
        QVERIFY(!vm->editor());

        // The PC editor can still be opened through the model, and saving it must not stop the
        // network.
        vm->editPc(QStringLiteral("a"));
        QVERIFY(visibleItem(QStringLiteral("pcNameField")));
        qobject_cast<PcEditor *>(vm->editor())->nameInput()->setText(QStringLiteral("Renamed"));
        click(item(QStringLiteral("pcEditorDialog_save")));
        QTRY_VERIFY(!vm->editor());
        QCOMPARE(vm->document().devices.find(QStringLiteral("a"))->name, QStringLiteral("Renamed"));
        QVERIFY(vm->running());

        QCOMPARE(vm->document().links.size(), 3);
        // The chips' own action, as a tap or Enter gives it.
        QTRY_VERIFY(item(QStringLiteral("cableChip0")));
        // Looked up by name again for each use, since the chips can be rebuilt when the list of
        // cables changes.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("cableChip0")), "clicked"));
        QCOMPARE(vm->document().links.size(), 2);
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("cableClearAll")), "clicked"));
        QCOMPARE(vm->document().links.size(), 0);
        QVERIFY(vm->running());
        // One undo brings back both cables that the clear action removed, so clearing is a single
        // step. The cable removed through its chip stays away, hence 2 and not 3.
        vm->undo();
        QCOMPARE(vm->document().links.size(), 2);
        // Switched off before the next test pops this page, so it is not closed with a running
        // network.
        vm->setRunningForTests(false);
    }

    // A single tap opens a switch's dialog; layer 3 marks eth0 on the canvas until it closes.
    void switchDialogFromATap()
    {
        NetFixture n;
        // Starts as a layer 2 switch, the fixture's default, so the layer 3 result after saving
        // can only come from the dialog.
        n.sw(QStringLiteral("s1"));
        NetworkSaveDocument doc;
        doc.devices = n.devices;
        doc.positions = {{QStringLiteral("s1"), QPointF(300, 200)}};
        NetworkBuilderScreenModel *vm = open(doc);
        QVERIFY(vm);
        click(item(QStringLiteral("node_s1")));
        QVERIFY(visibleItem(QStringLiteral("switchManagementAddress_box0")));
        // Choosing layer 3 brings up the interface rows, and with them the highlight on the
        // canvas.
        click(item(QStringLiteral("switchMode_1")));
        QVERIFY(visibleItem(QStringLiteral("switchIface1")));
        QCOMPARE(vm->highlightDeviceId(), QStringLiteral("s1"));
        screenshot(QStringLiteral("switch-editor"));
        click(item(QStringLiteral("switchEditorDialog_save")));
        QTRY_VERIFY(!vm->editor());
        // The editor is gone before the dialog has faded out. Without waiting for its button to
        // vanish, the next click on the node could land on the closing dialog.
        QTRY_VERIFY(!visibleNow(QStringLiteral("switchEditorDialog_delete")));
        QVERIFY(!vm->highlightIface());
        QVERIFY(vm->document().devices.find(QStringLiteral("s1"))->isL3Switch());

        // Delete removes the device; one undo brings it back.
        click(item(QStringLiteral("node_s1")));
        // The model has its editor before the dialog is drawn, so both are waited for and a frame
        // is rendered before the button is clicked.
        QTRY_VERIFY(vm->editor());
        QVERIFY(visibleItem(QStringLiteral("switchEditorDialog_delete")));
        QVERIFY(m_app->renderFrame());
        click(item(QStringLiteral("switchEditorDialog_delete")));
        QTRY_COMPARE(vm->deviceCount(), 0);
        vm->undo();
        // The device is back after a single undo, so deleting from the dialog counts as one step.
        QCOMPARE(vm->deviceCount(), 1);
    }
};

// Supplies the program's entry point for this class. The moc include has to come after the class,
// because a Q_OBJECT class declared in a source file gets its meta-object code from there.
VELTARO_TEST_MAIN(TestDeviceEditorDialogs)
#include "tst_device_editor_dialogs.moc"
