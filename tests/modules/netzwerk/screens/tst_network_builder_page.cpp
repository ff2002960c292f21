/*
 * Tests the network builder page in a started application: placing devices, laying cables, saving
 * and loading, keyboard use, the question on leaving and the locked review. One harness runs for
 * the whole class, and open() gives each test a new page after popping those left on the stack.
 * Input goes partly through clicks and keys on QML items and partly through direct calls on the
 * view model. Results are read from the model's document, its console lines, the toasts and the
 * files on disk.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "modules/netzwerk/screens/network_builder_screen.h"
#include "modules/netzwerk/services/network_store.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"
#include "utils/vel_data_paths.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <nlohmann/json.hpp>

// The tests address devices by id, so the order of adding matters. The number in an id counts over
// all types, while the number in a name counts per type: two PCs and a switch become pc_1, pc_2
// and switchDevice_3, and the switch is named Switch1.
class TestNetworkBuilderPage : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // QTemporaryDir deletes its folder when it is destroyed, so it is a member and outlives the
    // application that is started after it.
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_collector;
    // The last member, hence the first to be destroyed should cleanupTestCase() not have reset it
    // already.
    std::unique_ptr<AppHarness> m_app;

    // Can give null, which click() and the tests check. A start item limits the search to what
    // lies below it.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findVisual(name, from); }
    // A failed check returns from this helper only: the calling test is marked as failed and
    // continues with its next line.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        // A button in a dialog that is still opening becomes clickable a little later, so this
        // waits instead of failing at once.
        QTRY_VERIFY(target->isVisible() && target->isEnabled());
        QVERIFY(m_app->clickCentre(target));
    }
    // Returns the model of a newly pushed page, or null if the push, the wait or the title fails.
    // Callers check the result before they use it, and a model from an earlier call belongs to a
    // page that has been left.
    NetworkBuilderScreenModel *open(const QVariantMap &args = {})
    {
        // The number of pops is fixed from the depth read at the start and leaves one page, so the
        // loop does not depend on how soon a popped page disappears.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(QStringLiteral("NetworkBuilderScreen"), args)
            || !m_app->waitForPage(QStringLiteral("NetworkBuilderScreen")))
            return nullptr;
        auto *vm = m_app->currentPage()->property("builder").value<NetworkBuilderScreenModel *>();
        // The page localises its title once it is placed.
        if (!vm || !QTest::qWaitFor([vm] { return vm->title() == QStringLiteral("Mein Netzwerk"); }))
            return nullptr;
        return vm;
    }
    // The newest line is at index 0. Its text follows a prefix that ends in two blanks, and only
    // the part after them is returned, so that a test can compare the message alone. Without any
    // line the result is empty.
    QString consoleTop(NetworkBuilderScreenModel *vm) const
    {
        const QString line = vm->consoleLines().value(0);
        return line.mid(line.indexOf(QStringLiteral("  ")) + 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_pages));
        // Set before the application starts, because the tests compare German texts.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        // The first page gets a longer wait, as the application is still loading at this point.
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
    }
    void cleanupTestCase() { m_app.reset(); }
    void init()
    {
        m_collector->clear();
        NetworkStore::resetMigrationForTests();
    }
    // init() has emptied the collector, so what it holds here came up since this test began.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Two PCs and a switch from the palette, cabled port to port, then saved under a name.
    void buildCableAndSave()
    {
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        QVERIFY(vm->isSandbox());
        click(item(QStringLiteral("palette_pc")));
        click(item(QStringLiteral("palette_pc")));
        click(item(QStringLiteral("palette_switchDevice")));
        QTRY_COMPARE(vm->deviceCount(), 3);
        QVERIFY(item(QStringLiteral("node_pc_1")));
        QCOMPARE(*vm->document().position(QStringLiteral("pc_1")), QPointF(640, 405));

        // Spread them out by dragging, then wire both PCs to the switch.
        vm->beginDeviceDrag(QStringLiteral("pc_2"));
        // The numbers are an offset from the current position, not a target: pc_2 goes 300 down.
        // The palette gives no choice of place, so the devices are pulled apart before cables are
        // dropped on them.
        vm->moveDevice(QStringLiteral("pc_2"), 0, 300);
        vm->endDeviceDrag();
        vm->beginDeviceDrag(QStringLiteral("switchDevice_3"));
        vm->moveDevice(QStringLiteral("switchDevice_3"), 400, 150);
        vm->endDeviceDrag();
        // Read after the drag, since the drop point below is calculated from it.
        const QPointF sw = *vm->document().position(QStringLiteral("switchDevice_3"));
        for (const QString &pc : {QStringLiteral("pc_1"), QStringLiteral("pc_2")}) {
            vm->startLinkDrag(pc, int(NetPortSide::right));
            // Releases the cable just inside the left side of the switch, half way down a box 90
            // high. The point alone decides which device is hit.
            vm->updateLinkDrag(sw.x() + 5, sw.y() + 45);
            vm->endLinkDrag();
        }
        QCOMPARE(vm->document().links.size(), 2);
        QCOMPARE(consoleTop(vm), QStringLiteral("Kabel: PC2 — Switch1"));
        QVERIFY(item(QStringLiteral("cableChip1")));

        // Undo takes the second cable back, redo restores it.
        vm->undo();
        QCOMPARE(vm->document().links.size(), 1);
        vm->redo();
        QCOMPARE(vm->document().links.size(), 2);

        // The spy has to exist before the click, otherwise a signal sent early would be missed.
        QSignalSpy saved(vm, &NetworkBuilderScreenModel::saveFinished);
        click(item(QStringLiteral("builderSaveButton")));
        QQuickItem *field = item(QStringLiteral("networkNameField"));
        QTRY_VERIFY(field && field->isVisible());
        // The text belongs to the field's controller object. Setting it there stands for typing.
        auto *controller = field->property("controller").value<QObject *>();
        QVERIFY(controller);
        // Blanks around the name are dropped.
        controller->setProperty("text", QStringLiteral("  Labor "));
        click(item(QStringLiteral("networkNameSave")));
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toBool(), true);
        QCOMPARE(vm->title(), QStringLiteral("Labor"));
        QVERIFY(vm->hasSaveId());
        // The folder is delivered by a coroutine. waitFor() runs the event loop until the result
        // is there.
        const QString dir = QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::network));
        QVERIFY(QFile::exists(dir + QStringLiteral("/Labor.velNET")));
        QCOMPARE(consoleTop(vm), QStringLiteral("Gespeichert: Labor"));

        // Reopening replaces the network and its history.
        vm->newScenario();
        QCOMPARE(vm->deviceCount(), 0);
        QSignalSpy opened(vm, &NetworkBuilderScreenModel::openFinished);
        vm->openSaved(QStringLiteral("Labor"), QStringLiteral("Labor"));
        QTRY_COMPARE(opened.count(), 1);
        QTRY_COMPARE(vm->deviceCount(), 3);
        QCOMPARE(vm->document().links.size(), 2);
        // Loading also restarts the console: only the message about the load is left.
        QCOMPARE(vm->consoleLines().size(), 1);
        QCOMPARE(consoleTop(vm), QStringLiteral("Geladen: Labor"));
        // Loading must leave nothing to undo. If the history survived, this step could lead back
        // to the network from before the load.
        vm->undo();
        QCOMPARE(vm->deviceCount(), 3);
    }

    // Nine PCs reach for a router that takes eight cables, so the ninth is refused with a console
    // message.
    void aFullRouterRefusesTheCable()
    {
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        vm->addDevice(QStringLiteral("router"), 700, 450);
        // The router already holds number 1, so the PCs become pc_2 to pc_10. They stand at x = 60
        // to 1180 in steps of 140, wide enough apart for boxes of 120.
        for (int i = 0; i < 9; ++i)
            vm->addDevice(QStringLiteral("pc"), 60 + i * 140, 60);
        const QPointF r = *vm->document().position(QStringLiteral("router_1"));
        for (int i = 0; i < 9; ++i) {
            vm->startLinkDrag(QStringLiteral("pc_%1").arg(i + 2), int(NetPortSide::bottom));
            // Half of a box 120 by 90 is (60, 45), which puts the drop in the middle of the
            // router.
            vm->updateLinkDrag(r.x() + 60, r.y() + 45);
            vm->endLinkDrag();
        }
        QCOMPARE(vm->document().links.size(), 8);
        QCOMPARE(consoleTop(vm), QStringLiteral("Alle Schnittstellen von Router1 sind belegt."));
        // A refused cable ends the drag like an accepted one: panning is free again and no start
        // device is remembered.
        QVERIFY(!vm->panLocked());
        QVERIFY(vm->linkFromId().isEmpty());
    }

    // A file with more devices than the cap is refused with a message naming the cap: the
    // page keeps its network and file name, so a save cannot shorten the file. At the cap the
    // page adds no further device.
    void devicesOverTheCap()
    {
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        // A single device of its own lets the test tell the kept network from an emptied one and
        // from the loaded one.
        vm->addDevice(QStringLiteral("pc"), 100, 100);
        // Starts from the JSON of an empty document, so that the number of devices is the only
        // unusual thing about the file.
        nlohmann::ordered_json big = NetworkSaveDocument().toJson();
        big["title"] = "Gross";
        // The <= adds one device more than the cap: with 500 these are pc_0 to pc_500, which makes
        // 501.
        for (int i = 0; i <= netjson::kMaxDevices; ++i)
            big["devices"].push_back(NetDevice(QStringLiteral("pc_%1").arg(i), QStringLiteral("PC%1").arg(i), NetDeviceType::pc).toJson());
        const QString path = QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::network)) + QStringLiteral("/Gross.velNET");
        {
            // The block ends the life of the QFile, which flushes and closes it before the path is
            // read again.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(big.dump()));
        }
        // The bytes on disk before the load, kept to show at the end that the refusal left the
        // file alone.
        const QByteArray stored = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Listens before the load starts. The first argument of the signal is a map, and its
        // "text" entry is the message.
        QSignalSpy toasts(AppNavigator::instance(), &AppNavigator::toastRequested);
        vm->openSaved(QStringLiteral("Gross"), QStringLiteral("Gross"));
        QTRY_VERIFY(!toasts.isEmpty());
        QCOMPARE(toasts.last().first().toMap().value("text").toString(),
                 QStringLiteral("Netzwerk nicht geladen: mehr als 500 Geräte (Obergrenze 500)."));
        QCOMPARE(vm->deviceCount(), 1);
        QVERIFY(!vm->hasSaveId());
        QCOMPARE(vm->title(), QStringLiteral("Mein Netzwerk"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);

        // Exactly at the cap the file loads; one more device from the palette is refused.
        big["devices"].erase(big["devices"].size() - 1);
        // Dropping the last entry leaves exactly the cap. The document is applied directly and
        // without a save id, so the file plays no part here.
        vm->applyDocument(NetworkSaveDocument::fromJson(big), std::nullopt);
        QCOMPARE(vm->deviceCount(), netjson::kMaxDevices);
        // Removes the message about the refused file, so that last() below can only be the one
        // about the palette.
        toasts.clear();
        vm->addDeviceFromPalette(QStringLiteral("hub"));
        QCOMPARE(vm->deviceCount(), netjson::kMaxDevices);
        QCOMPARE(toasts.last().first().toMap().value("text").toString(),
                 QStringLiteral("Obergrenze erreicht: höchstens 500 Geräte je Netzwerk."));
    }

    // A loaded network whose device stands left of and below the canvas: the canvas frame
    // reaches out to it, so it shows whole where the canvas can be panned to.
    void aDeviceOutsideTheCanvasShows()
    {
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        NetworkSaveDocument doc;
        doc.devices.insert(NetDevice(QStringLiteral("pc_1"), QStringLiteral("PC1"), NetDeviceType::pc));
        // The device is put into the document directly. With a width of 120 it ends at x = -80, so
        // the whole box lies left of the canvas origin.
        doc.setPosition(QStringLiteral("pc_1"), QPointF(-200, 950));
        vm->applyDocument(doc, std::nullopt);
        // Geometry is read only after a frame was rendered, when the layout has caught up with the
        // new document.
        QVERIFY(m_app->renderFrame());
        QQuickItem *canvas = m_app->findVisual(QStringLiteral("builderCanvas"));
        QQuickItem *node = m_app->findVisual(QStringLiteral("node_pc_1"));
        QVERIFY(canvas && node);
        // Both rectangles are mapped to the scene, as coordinates of two different items cannot be
        // compared directly.
        const QRectF frame(canvas->mapToScene(QPointF()), canvas->size());
        // The visible box begins 18 inside the node item and measures 120 by 90. The margin around
        // it is not required to fit.
        const QRectF box(node->mapToScene(QPointF(18, 18)), QSizeF(120, 90));
        QVERIFY2(frame.contains(box), qPrintable(QStringLiteral("%1,%2 in %3,%4 %5x%6").arg(box.x()).arg(box.y())
                                                 .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }

    // The builder from the keyboard: a palette button adds its device on Enter, Tab reaches a
    // device and then its ports, Enter on a port of one device and then on a port of another
    // lays a cable, and the cable chips and icon buttons carry names.
    void builderFromTheKeyboard()
    {
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        QQuickItem *palette = item(QStringLiteral("palette_pc"));
        QVERIFY(palette);
        QVERIFY(m_app->renderFrame());
        // Gives the focus to the first button by hand, so that the Tab below has a known starting
        // point.
        palette->forceActiveFocus();
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QTest::keyClick(m_app->window(), Qt::Key_Tab);  // on to the switch button
        QTest::keyClick(m_app->window(), Qt::Key_Space);
        QTRY_COMPARE(vm->deviceCount(), 2);
        QCOMPARE(vm->document().devices.find(QStringLiteral("switchDevice_2"))->name, QStringLiteral("Switch1"));
        // Moves the PC away from the switch, as both came from the palette.
        vm->beginDeviceDrag(QStringLiteral("pc_1"));
        vm->moveDevice(QStringLiteral("pc_1"), -300, 0);
        vm->endDeviceDrag();

        QQuickItem *pc = item(QStringLiteral("node_pc_1"));
        QVERIFY(pc);
        QCOMPARE(pc->property("activeFocusOnTab").toBool(), true);
        pc->forceActiveFocus();
        // Focus from the keyboard marks the device just as the mouse pointer would.
        QTRY_COMPARE(vm->hoverId(), QStringLiteral("pc_1"));
        const QPointF before = *vm->document().position(QStringLiteral("pc_1"));
        QTest::keyClick(m_app->window(), Qt::Key_Right);
        // One press of an arrow key moves the focused device by 10.
        QCOMPARE(*vm->document().position(QStringLiteral("pc_1")), before + QPointF(10, 0));
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QQuickItem *focused = m_app->window()->activeFocusItem();
        QVERIFY(focused);
        // The last number in a port's name is its side. The sides used here are 1 for right and 3
        // for left.
        QCOMPARE(focused->objectName(), QStringLiteral("port_pc_1_0"));
        QTest::keyClick(m_app->window(), Qt::Key_Tab);  // the right port
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        // Enter on a port only begins a cable. The start device is remembered until a second port
        // is confirmed.
        QCOMPARE(vm->linkFromId(), QStringLiteral("pc_1"));
        // The ports of the other device come after it in the Tab order.
        QQuickItem *sw = item(QStringLiteral("node_switchDevice_2"));
        // Jumps straight to the switch. From there four presses of Tab pass the ports 0, 1 and 2
        // and stop at 3.
        sw->forceActiveFocus();
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QTest::keyClick(m_app->window(), Qt::Key_Tab);  // the left port
        QCOMPARE(m_app->window()->activeFocusItem()->objectName(), QStringLiteral("port_switchDevice_2_3"));
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QCOMPARE(vm->document().links.size(), 1);
        QCOMPARE(consoleTop(vm), QStringLiteral("Kabel: PC1 — Switch1"));
        QVERIFY(vm->linkFromId().isEmpty());
        // Escape drops a cable begun from the keyboard.
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        // The focus is still on the left port of the switch, so the same key now begins a new
        // cable there.
        QCOMPARE(vm->linkFromId(), QStringLiteral("switchDevice_2"));
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QVERIFY(vm->linkFromId().isEmpty());
        QCOMPARE(vm->document().links.size(), 1);

        QTRY_VERIFY(item(QStringLiteral("cableChip0")));
        for (const QString &name : {QStringLiteral("builderShowIpsButton"), QStringLiteral("builderOpenButton"),
                                    QStringLiteral("builderSaveButton"), QStringLiteral("builderResetButton"),
                                    QStringLiteral("palette_pc"), QStringLiteral("node_pc_1"), QStringLiteral("port_pc_1_1"),
                                    QStringLiteral("cableChip0")}) {
            QQuickItem *target = item(name);
            QVERIFY2(target, qPrintable(name));
            // Accessible is an attached property, which QObject::property() does not find under
            // this name. An expression evaluated in the item's own QML context can read it.
            QQmlExpression accessibleName(qmlContext(target), target, QStringLiteral("Accessible.name"));
            QVERIFY2(!accessibleName.evaluate().toString().isEmpty(), qPrintable(name));
        }
    }

    // Escape or the back arrow on an unsaved network asks "Änderungen verwerfen?": "Bleiben"
    // keeps the network, "Speichern" asks for the name, saves and leaves, "Verwerfen" leaves.
    // An untouched or just saved network leaves at once.
    void leavingAsksBeforeAnUnsavedNetworkGoes()
    {
        // Looks the button up anew on each call, because the dialog may not have been created yet
        // and a pointer fetched once would stay null.
        const auto asked = [this] {
            QQuickItem *stay = item(QStringLiteral("discardChangesStay"));
            return stay && stay->isVisible();
        };
        // Gives a bool instead of checking itself, so a failure is reported in the test and ends
        // it there.
        const auto pageGone = [this] {
            return QTest::qWaitFor([this] { return m_app->currentPage()->objectName() != QLatin1String("NetworkBuilderScreen"); });
        };
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        // The window sends keys to the focused item, so the page takes the focus before Escape is
        // pressed.
        m_app->currentPage()->forceActiveFocus();
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QVERIFY(pageGone());

        // The page before has been left and its model must not be used again.
        vm = open();
        QVERIFY(vm);
        click(item(QStringLiteral("palette_pc")));
        QTRY_COMPARE(vm->deviceCount(), 1);
        m_app->currentPage()->forceActiveFocus();
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(asked());
        click(item(QStringLiteral("discardChangesStay")));
        QTRY_VERIFY(!asked());
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("NetworkBuilderScreen"));
        // Staying leaves both the page and its device in place, so the same network serves for the
        // next way out.
        QCOMPARE(vm->deviceCount(), 1);

        // Searches within the current page, since a page further down in the stack may have a back
        // button of the same name.
        click(item(QStringLiteral("appBarBackButton"), m_app->currentPage()));
        QTRY_VERIFY(asked());
        click(item(QStringLiteral("discardChangesSave")));
        QQuickItem *field = item(QStringLiteral("networkNameField"));
        QTRY_VERIFY(field && field->isVisible());
        field->property("controller").value<QObject *>()->setProperty("text", QStringLiteral("Vor dem Gehen"));
        click(item(QStringLiteral("networkNameSave")));
        QVERIFY(pageGone());
        const QString dir = QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::network));
        // The page is already gone, so the file is the proof that the save came through before it
        // left.
        QVERIFY(QFile::exists(dir + QStringLiteral("/Vor dem Gehen.velNET")));

        vm = open();
        QVERIFY(vm);
        click(item(QStringLiteral("palette_pc")));
        QTRY_COMPARE(vm->deviceCount(), 1);
        // Makes sure there is something to lose, otherwise the page would leave without asking.
        QVERIFY(vm->hasUnsavedChanges());
        click(item(QStringLiteral("appBarBackButton"), m_app->currentPage()));
        QTRY_VERIFY(asked());
        click(item(QStringLiteral("discardChangesDiscard")));
        QVERIFY(pageGone());
    }

    // A stored answer shows locked: no edit of any kind gets through.
    void reviewPageIgnoresEdits()
    {
        NetworkBuilderScreenModel *vm = open();
        QVERIFY(vm);
        vm->addDevice(QStringLiteral("pc"), 100, 100);
        vm->addDevice(QStringLiteral("switchDevice"), 400, 100);
        vm->startLinkDrag(QStringLiteral("pc_1"), int(NetPortSide::right));
        vm->updateLinkDrag(340, 100);
        vm->endLinkDrag();
        // An ordinary page builds the answer, and its document in map form is what the review page
        // receives as stored state.
        const QVariantMap state = json::toVariantMap(vm->document().toJson());

        // Declared before the scope, which holds a bare pointer to it. Locals are destroyed in
        // reverse order, so the scope goes first.
        auto controller = std::make_unique<InstructorExamController>();
        auto scope = std::make_unique<InstructorExamScope>(controller.get(), 7, true);
        QQmlEngine *engine = qmlEngine(m_app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(QStringLiteral("NetworkBuilderScreen")));
        // beginCreate() holds the object back before completion. The properties set below are
        // therefore in place when completeCreate() runs the Component.onCompleted handlers;
        // setting them after a plain create() would come too late for those.
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The scope becomes the QObject parent. The visual parent is separate and is set below, as
        // an item without one is not drawn.
        object->setParent(scope.get());
        object->setProperty("kind", QStringLiteral("task"));
        object->setProperty("embedded", true);
        object->setProperty("reviewState", state);
        auto *page = qobject_cast<QQuickItem *>(object);
        page->setParentItem(m_app->window()->contentItem());
        page->setSize(m_app->window()->size());
        // Lifts the review above the pages already in the window.
        page->setZ(10);
        component.completeCreate();
        auto *review = page->property("builder").value<NetworkBuilderScreenModel *>();
        QVERIFY(review);
        QTRY_COMPARE(review->deviceCount(), 2);
        QVERIFY(review->locked());
        QCOMPARE(consoleTop(review), QStringLiteral("Geladen: Mein Netzwerk"));

        // The whole document as text, so a change to a device, a position or a cable would show in
        // the comparison.
        const QByteArray before = json::dumpCompact(review->document().toJson());
        // These calls go to the model directly and bypass the page's controls, so the lock has to
        // hold in the model itself.
        review->addDeviceFromPalette(QStringLiteral("hub"));
        review->beginDeviceDrag(QStringLiteral("pc_1"));
        review->moveDevice(QStringLiteral("pc_1"), 50, 50);
        review->removeDevice(QStringLiteral("pc_1"));
        review->startLinkDrag(QStringLiteral("pc_1"), int(NetPortSide::right));
        review->endLinkDrag();
        review->canvasTap(220, 145);
        review->removeCableAt(0);
        review->clearCables();
        review->undo();
        review->newScenario();
        QCOMPARE(json::dumpCompact(review->document().toJson()), before);
        // Ports are the start of a cable, so a locked page does not offer them.
        QVERIFY(!review->portsVisible(QStringLiteral("pc_1")));

        // The collector still answers: one PC and a switch give the count summary.
        const auto answer = json::parse(controller->take().toUtf8());
        QVERIFY(answer);
        // The one cable is still counted, although removeCableAt() and clearCables() were called
        // above.
        QCOMPARE(json::toQString((*answer)["given"]), QStringLiteral("2 Geräte, 1 Kabel"));
        // Deleted while its controller and scope still exist. A QObject leaves its parent's child
        // list when it is destroyed, so the scope does not delete it again.
        delete page;
    }
};

VELTARO_TEST_MAIN(TestNetworkBuilderPage)
#include "tst_network_builder_page.moc"
