/*
 * Drives the PC builder inside the running application, through clicks, real mouse drags and
 * direct calls on its view model, and reads the results back from both the model and the rendered
 * items. One application, window and fixture serve the whole class, so a test that switches the
 * filter on or resizes the window puts that back before it ends. The warning collector is emptied
 * before a test and checked after it, so a test can fail on a logged warning although its own
 * checks passed. Clicks and drags take effect as events are processed, so the checks after them
 * mostly wait with QTRY macros.
 */
#include "support/test_main.h"
#include "modules/it_systeme/screens/pc_builder_screen.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "services/beruf_filter_store.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// Ordered JSON keeps the keys in the order in which they were written. A plain nlohmann::json
// would sort them, turning motherboard, cpu, psu into cpu, motherboard, psu, and examAndReview
// could no longer check the slot order. Text that is not valid JSON makes parse throw.
nlohmann::ordered_json answerOf(const ExerciseScreenModel *vm)
{
    return nlohmann::ordered_json::parse(vm->examAnswer().toStdString());
}

// Puts a dash where a slot holds a null pointer, so the list keeps one entry per slot and an index
// means the same slot in any build: 0 is the board, 1 the CPU, 8 the supply.
QStringList installedIds(const PcBuilderScreenModel *vm)
{
    QStringList out;
    for (const PcPart *p : vm->build())
        out << (p ? p->idText() : QStringLiteral("-"));
    return out;
}

} // namespace

// The PC builder in the real application: the install rules, a real drag onto a slot, a
// mission built to a passing power-on that counts once, the exam answer and the review.
class TestPcBuilderScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Null until initTestCase makes it; init and cleanup run later and can rely on it. Members are
    // destroyed in reverse order, so the folders declared above outlast both the collector and the
    // fixture.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    // Drags a palette chip onto a target in steps, as a mouse does.
    void drag(const QString &chip, const QString &target)
    {
        // Both items must be on the page already, so callers wait for the chip first. A failed
        // check in this helper returns from drag alone; the caller runs on and has to check the
        // installed part itself.
        QQuickItem *from = f.item(chip);
        QQuickItem *to = f.item(target);
        QVERIFY2(from && to, qPrintable(chip + u' ' + target));
        // A frame is drawn first so that pending layout is done and the centres computed below
        // match what is on screen.
        QVERIFY(f.app->renderFrame());
        const QPoint a = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint b = to->mapToScene(QPointF(to->width() / 2, to->height() / 2)).toPoint();
        QTest::mousePress(f.app->window(), Qt::LeftButton, {}, a);
        // Multiplying before dividing makes the last step end exactly on b: over a distance of 100
        // the pointer goes to 5, 10 and so on up to 100 * 20 / 20. The short waits let the event
        // loop handle the moves between steps, so the drag has a path and is not a single jump.
        for (int i = 1; i <= 20; ++i) {
            QTest::mouseMove(f.app->window(), a + (b - a) * i / 20);
            QTest::qWait(5);
        }
        QTest::mouseRelease(f.app->window(), Qt::LeftButton, {}, b);
        QVERIFY(f.app->renderFrame());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Made before the application starts. Whatever start-up logs is dropped by the first init,
        // which runs ahead of the first test.
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1400);
    }
    // Closes the application while the collector and the folders still exist, instead of leaving
    // it to the destruction of the members.
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    // QTest runs this after each test and after each data row, so a warning is charged to the row
    // that raised it. The joined warnings become the failure text.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // A part 1 filter hides RAID, parity and the data formats; part 2 of FiDP shows them all.
    void hubFollowsTheFilter()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ItSystemeHubScreen")));
        QVERIFY(f.app->waitForPage(QStringLiteral("ItSystemeHubScreen")));
        // waitFor runs an event loop until the coroutine has finished, so the store has taken the
        // selection before the next frame is drawn.
        QCoro::waitFor(BerufFilterStore::instance().select(ExamPrepId::teil1));
        QCoro::waitFor(BerufFilterStore::instance().setFilterEnabled(true));
        QVERIFY(f.app->renderFrame());
        // A hidden tile may be missing from the page or present but invisible; both count. The
        // null test has to come first, because isVisible is called on the item that was found.
        for (const char *hidden : {"hubTile_RaidExerciseScreen", "hubTile_ParityExerciseScreen", "hubTile_RegexExerciseScreen"})
            QVERIFY2(!f.item(QLatin1String(hidden)) || !f.item(QLatin1String(hidden))->isVisible(), hidden);
        QVERIFY(f.item(QStringLiteral("hubTile_PcBuilderScreen"))->isVisible());
        QCoro::waitFor(BerufFilterStore::instance().select(ExamPrepId::teil2Fidp));
        QVERIFY(f.app->renderFrame());
        QVERIFY(f.item(QStringLiteral("hubTile_RaidExerciseScreen"))->isVisible());
        // The store is a singleton that outlives this test, so the filter is switched off again
        // for the tests that follow.
        QCoro::waitFor(BerufFilterStore::instance().setFilterEnabled(false));
        f.screenshot(QStringLiteral("it-systeme-hub"));
        f.click(QStringLiteral("hubTile_PcBuilderScreen"));
        QVERIFY(f.app->waitForPage(QStringLiteral("PcBuilderScreen")));
        QTRY_VERIFY(f.item(QStringLiteral("pcTile0")) && f.item(QStringLiteral("pcTile0"))->isVisible());
        f.screenshot(QStringLiteral("pc-picker"));
    }

    void installRules()
    {
        auto *vm = f.open<PcBuilderScreenModel>(QStringLiteral("PcBuilderScreen"), 2);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("pcTile4"));  // free build with the models
        QTRY_VERIFY(!vm->picking());
        // Records the refusal texts. takeFirst removes the entry it checks, so the isEmpty check
        // after the stack steps also proves that the accepted installs in between sent no message
        // and that no refusal sent two.
        QSignalSpy messages(vm, &PcBuilderScreenModel::message);
        // No board is installed yet, so even a module aimed at its own kind of slot is turned
        // away.
        vm->install(QStringLiteral("ram1"), QStringLiteral("ram_ddr4_8"));
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Bitte zuerst ein Mainboard wählen."));
        f.click(QStringLiteral("pcBoardCard_mb_am5_b650"));
        QTRY_VERIFY(vm->boardInstalled());
        QCOMPARE(vm->selectedCategory(), PcPartCategory::cpu);
        QCOMPARE(f.text(QStringLiteral("pcBoardSpec")), QString::fromUtf8("AM5 · DDR5"));

        // The stack: CPU, paste, cooler, each refusal with its message.
        const QList<std::pair<const char *, const char *>> refusals{
            {"paste_basic", "Zuerst die CPU einsetzen."}, {"cooler_stock", "Zuerst die CPU einsetzen."}};
        for (const auto &[part, text] : refusals) {
            // accepts is the question and install the attempt, which reports its refusal as a
            // message. Both are asked for the same part so that the two answers cannot drift
            // apart.
            QVERIFY(!vm->accepts(QStringLiteral("cpuStack"), QLatin1String(part)));
            vm->install(QStringLiteral("cpuStack"), QLatin1String(part));
            QCOMPARE(messages.takeFirst().first().toString(), QLatin1String(text));
        }
        // cpuStack is one target for three slots, and the kind of part decides between CPU, paste
        // and cooler. The 5600 belongs to an AM4 board and this one is AM5: install lets it in,
        // and the mismatch is left to the power-on diagnosis, which has the finding socketMismatch
        // for it.
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cpu_r5_5600"));  // another socket installs
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cpu_r5_7600"));  // a bare CPU is exchanged
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cooler_stock"));
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Zuerst Kühlpaste auf die CPU auftragen."));
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("paste_basic"));
        // The title names the second CPU, which shows that the exchange replaced the first, and
        // adds the paste as the next layer.
        QCOMPARE(vm->cpuStack().value("title").toString(), QStringLiteral("Ryzen 5 7600 (AM5) + Kühlpaste Standard"));
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cooler_tower"));
        // With the cooler on, neither the CPU nor the paste can be exchanged: layers come off from
        // the top. The two refusals carry different texts.
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cpu_r5_5600"));
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Zuerst Kühlung (Lüfter/Paste) entfernen."));
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("paste_pro"));
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Zuerst den Lüfter abnehmen."));
        QVERIFY(messages.isEmpty());

        // A module fits both memory slots and no other; a real drag into RAM slot 2.
        QVERIFY(vm->accepts(QStringLiteral("ram2"), QStringLiteral("ram_ddr4_8")));
        // The kind of slot decides here, not the memory type: this DDR4 module is accepted by a
        // memory slot of a DDR5 board, while the graphics slot turns it down.
        QVERIFY(!vm->accepts(QStringLiteral("gpu"), QStringLiteral("ram_ddr4_8")));
        vm->install(QStringLiteral("gpu"), QStringLiteral("ram_ddr4_8"));
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Passt nicht in diesen Slot."));
        // The chip has to be in the palette before drag looks it up, so its category is chosen and
        // the item awaited.
        vm->selectCategory(int(PcPartCategory::ram));
        QTRY_VERIFY(f.item(QStringLiteral("pcPart_ram_ddr4_8")));
        drag(QStringLiteral("pcPart_ram_ddr4_8"), QStringLiteral("pcSlot_ram2"));
        QTRY_VERIFY(partIn(vm->build(), PcSlotKind::ram2));
        QCOMPARE(partIn(vm->build(), PcSlotKind::ram2)->idText(), QStringLiteral("ram_ddr4_8"));
        QVERIFY(!partIn(vm->build(), PcSlotKind::gpu));
        f.screenshot(QStringLiteral("pc-board"));

        // Removing on the stack takes the top layer; the paste takes the cooler with it.
        vm->remove(QStringLiteral("cpuStack"));
        // The cooler is gone and the paste has stayed, so one remove on the stack takes one layer.
        // Removing by the slot name thermalPaste, further down, reaches under the cooler and takes
        // both, but leaves the CPU.
        QVERIFY(!partIn(vm->build(), PcSlotKind::cooler) && partIn(vm->build(), PcSlotKind::thermalPaste));
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cooler_tower"));
        vm->remove(QStringLiteral("thermalPaste"));
        QVERIFY(!partIn(vm->build(), PcSlotKind::cooler) && !partIn(vm->build(), PcSlotKind::thermalPaste));
        QVERIFY(partIn(vm->build(), PcSlotKind::cpu));

        // The wiring view lists the live links.
        f.click(QStringLiteral("pcWiringView"));
        QTRY_VERIFY(vm->wiringView());
        QTRY_VERIFY(f.item(QStringLiteral("pcLinkState_bus_ram2")));
        // The drag filled ram2 and the board is still in, so both ends of this link exist.
        QCOMPARE(f.text(QStringLiteral("pcLinkState_bus_ram2")), QStringLiteral("verbunden"));
        f.screenshot(QStringLiteral("pc-wiring"));
        f.click(QStringLiteral("pcBoardView"));

        // Clearing keeps the board; changing it empties everything.
        f.click(QStringLiteral("pcClearCase"));
        QTRY_COMPARE(installedIds(vm), QStringList({"mb_am5_b650", "-", "-", "-", "-", "-", "-", "-", "-"}));
        f.click(QStringLiteral("pcBoardChange"));
        QTRY_VERIFY(!vm->boardInstalled());
    }

    // The dragged picture sits under the pointer and the slot under the pointer takes the part:
    // a module let go in the top quarter of RAM slot 1 fills slot 1. Wider than high, the
    // palette stands beside the board, inside the window.
    void dropLandsUnderThePointer_data()
    {
        // The rows cover both sides of the width > height test: 1000 < 1400 puts the palette below
        // the board, 1600 > 1000 and 700 > 620 put it beside.
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(1000, 1400);
        QTest::newRow("landscape") << QSize(1600, 1000);
        // About as narrow as a comparison pane.
        QTest::newRow("narrow landscape") << QSize(700, 620);
    }
    void dropLandsUnderThePointer()
    {
        QFETCH(QSize, size);
        // The window gets its size before the page opens, so the page is laid out for it from the
        // start.
        f.app->window()->resize(size);
        auto *vm = f.open<PcBuilderScreenModel>(QStringLiteral("PcBuilderScreen"), 2);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("pcTile4"));
        QTRY_VERIFY(!vm->picking());
        f.click(QStringLiteral("pcBoardCard_mb_am5_b650"));
        QTRY_VERIFY(vm->boardInstalled());
        vm->selectCategory(int(PcPartCategory::ram));
        QTRY_VERIFY(f.item(QStringLiteral("pcPart_ram_ddr4_8")));
        QVERIFY(f.app->renderFrame());

        QQuickItem *palette = f.item(QStringLiteral("pcPalette"));
        QQuickItem *board = f.item(QStringLiteral("pcBoard"));
        QVERIFY(palette && board);
        const QRectF paletteRect = palette->mapRectToScene(QRectF(0, 0, palette->width(), palette->height()));
        const QRectF boardRect = board->mapRectToScene(QRectF(0, 0, board->width(), board->height()));
        if (size.width() > size.height()) {
            QVERIFY2(paletteRect.left() >= boardRect.right(), "the palette stands beside the board");
            // Scene coordinates begin at the window's top left corner, so a rectangle from 0,0
            // with the window's size is what has to contain the palette.
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(paletteRect), "the palette is inside the window");
            // (A window lower than the builder scrolls it.)
            QVERIFY(boardRect.bottom() <= size.height() || size.height() < 800);
            // The board's column takes three shares of the width, the palette two.
            const qreal ratio = f.item(QStringLiteral("pcBoardColumn"))->width() / palette->width();
            // Three shares to two is 1.5, as with 600 beside 400. Ratios between 1.45 and 1.55
            // pass, which leaves room for rounding and spacing.
            QVERIFY2(qAbs(ratio - 1.5) < 0.05, qPrintable(QString::number(ratio)));
        } else {
            QVERIFY2(paletteRect.top() >= boardRect.bottom(), "the palette stands below the board");
        }

        QQuickItem *chip = f.item(QStringLiteral("pcPart_ram_ddr4_8"));
        QQuickItem *slot = f.item(QStringLiteral("pcSlot_ram1"));
        QQuickItem *proxy = f.item(QStringLiteral("pcDragProxy"));
        QVERIFY(chip && slot && proxy);
        const QPointF from = chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2));
        // A quarter of the way down and not the middle: a drop judged by an edge of the dragged
        // picture could end in a neighbouring slot, and this point would show it.
        const QPointF to = slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 4));
        QTest::mousePress(f.app->window(), Qt::LeftButton, {}, from.toPoint());
        // The button stays pressed after the glide, so the dragged picture and the hovered flag
        // can be read before the release ends the drag.
        f.app->glide(from, to, 3, false);
        QVERIFY(proxy->isVisible());
        const QPointF proxyCentre = proxy->mapToScene(QPointF(proxy->width() / 2, proxy->height() / 2));
        // The distance is a straight line in scene units: one off on both axes is about 1.41 and
        // passes, two and one off is about 2.24 and fails.
        QVERIFY2(QLineF(proxyCentre, to).length() <= 2,
                 qPrintable(QStringLiteral("proxy at %1,%2, pointer at %3,%4")
                                .arg(proxyCentre.x()).arg(proxyCentre.y()).arg(to.x()).arg(to.y())));
        // Read by name through the meta-object. If the property were renamed, the invalid value
        // would read as false and fail here.
        QCOMPARE(slot->property("hovered").toBool(), true);
        QTest::mouseRelease(f.app->window(), Qt::LeftButton, {}, to.toPoint());
        QVERIFY(f.app->renderFrame());
        QTRY_VERIFY(partIn(vm->build(), PcSlotKind::ram1));
        QVERIFY(!partIn(vm->build(), PcSlotKind::ram2));
        f.screenshot(QStringLiteral("pc-drop-") + QString::number(size.width()));
        f.app->window()->resize(1000, 1400);
    }

    // An easy mission built to its sample solution: the power-on passes, counts once, and the
    // dialog offers the next mission.
    void missionToAPassingPowerOn()
    {
        auto *vm = f.open<PcBuilderScreenModel>(QStringLiteral("PcBuilderScreen"), 5);
        QVERIFY(vm);
        f.click(QStringLiteral("pcTile0"));
        QTRY_VERIFY(vm->missionActive());
        const PcBuild solution = PcMissionGenerator::sampleSolution(*vm->mission());
        // The easy sample solution stands on this board. It is chosen by its card, which is why
        // the loop below starts at slot 1.
        f.click(QStringLiteral("pcBoardCard_mb_am4_b550"));
        QTRY_VERIFY(vm->boardInstalled());
        for (int i = 1; i < kPcSlotCount; ++i) {
            // Slot order also satisfies the stack rule, as the CPU is slot 1, the paste 2 and the
            // cooler 7. These three go through cpuStack, the others by the name of their slot, and
            // null entries such as the graphics slot of an easy build are skipped.
            if (const PcPart *p = solution[size_t(i)])
                vm->install(i == int(PcSlotKind::cpu) || i == int(PcSlotKind::thermalPaste) || i == int(PcSlotKind::cooler)
                                ? QStringLiteral("cpuStack") : PcSlotKindX::name(PcSlotKind(i)),
                            p->idText());
        }
        QCOMPARE(vm->totalEuro(), 322);
        QSignalSpy results(vm, &PcBuilderScreenModel::result);
        f.click(QStringLiteral("pcPower"));
        QTRY_COMPARE(results.size(), 1);
        // takeFirst empties the spy, so the second power-on is again counted from zero.
        QVariantMap dialog = results.takeFirst().first().toMap();
        QCOMPARE(dialog.value("title").toString(), QStringLiteral("Aufgabe geschafft"));
        QCOMPARE(dialog.value("action").toString(), QStringLiteral("next"));
        QCOMPARE(vm->streak(), 1);
        QVERIFY(vm->powered());
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::pcBuilder), 1.0);
        QTRY_VERIFY(f.item(QStringLiteral("pcResultOk")) && f.item(QStringLiteral("pcResultOk"))->isVisible());
        f.screenshot(QStringLiteral("pc-mission-passed"));
        f.closeLevelUpCards();
        f.click(QStringLiteral("pcResultOk"));
        f.closed(QStringLiteral("pcResultOk"));

        // Power again: the result shows, nothing counts again.
        f.click(QStringLiteral("pcPower"));
        QTRY_COMPARE(results.size(), 1);
        results.clear();
        QCOMPARE(vm->streak(), 1);
        QCOMPARE(vm->solved(), 1);
        f.click(QStringLiteral("pcResultAction"));  // the next mission
        f.closed(QStringLiteral("pcResultAction"));
        // The next mission starts with an empty case, while the count of solved missions is kept.
        QTRY_VERIFY(!vm->boardInstalled());
        QVERIFY(vm->missionActive());
        QCOMPARE(vm->solved(), 1);
    }

    // The exam answer lists the filled slots in slot order; the review restores them locked and
    // the reveal shows the sample solution.
    void examAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("PcBuilderScreen"), 17, false, {{"difficulty", "medium"}});
        auto *vm = exam.vm<PcBuilderScreenModel>();
        QVERIFY(vm->missionActive());
        // The same seed gives the same mission outside the page, so the budget can be compared
        // without writing a number down.
        SeededRandom same(17);
        QCOMPARE(vm->mission()->budgetEuro, PcMissionGenerator::generate(same, PcMissionDifficulty::medium).budgetEuro);
        nlohmann::ordered_json answer = answerOf(vm);
        // An untouched exercise still gives a complete answer: a long dash as text, an empty
        // installed object, ok false and no correct parts.
        QCOMPARE(answer["given"].get<std::string>(), std::string("\u2014"));
        QVERIFY(answer["givenState"]["installed"].empty());
        QVERIFY(!answer["ok"].get<bool>());
        QCOMPARE(answer["correctParts"].get<int>(), 0);
        QVERIFY(!f.item(QStringLiteral("pcPower"), exam.page) || !f.item(QStringLiteral("pcPower"), exam.page)->isVisible());
        vm->selectMotherboard(QStringLiteral("mb_am4_b550"));
        // The supply goes in before the CPU, yet the answer below names the CPU first, so slot
        // order and install order can be told apart.
        vm->install(QStringLiteral("psu"), QStringLiteral("psu_450"));
        vm->install(QStringLiteral("cpuStack"), QStringLiteral("cpu_r5_5600"));
        answer = answerOf(vm);
        QCOMPARE(QString::fromStdString(answer["given"].get<std::string>()),
                 QStringLiteral("motherboard=mb_am4_b550; cpu=cpu_r5_5600; psu=psu_450"));
        QStringList keys;
        for (auto it = answer["givenState"]["installed"].begin(); it != answer["givenState"]["installed"].end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"motherboard", "cpu", "psu"}));
        // vm was taken from this page and is set anew before its next use. answer is a parsed copy
        // and lives on for the review.
        delete exam.page;

        // Reviewed at the size of a comparison pane, wider than high with the board installed
        // from the start: laid out without a polish loop (the cleanup fails on its warning).
        f.app->window()->resize(640, 560);
        // Restores the size if a failed check leaves the function early. Further down it is
        // dismissed and the resize done directly, because the reveal needs the normal size before
        // the function ends.
        auto restore = qScopeGuard([this] { f.app->window()->resize(1000, 1400); });
        EmbeddedExercise review;
        QVariantMap state = json::toVariantMap(answer["givenState"]);
        f.embed(review, QStringLiteral("PcBuilderScreen"), 17, true, {{"difficulty", "medium"}, {"reviewState", state}});
        vm = review.vm<PcBuilderScreenModel>();
        QTRY_COMPARE(installedIds(vm), QStringList({"mb_am4_b550", "cpu_r5_5600", "-", "-", "-", "-", "-", "-", "psu_450"}));
        vm->install(QStringLiteral("ram1"), QStringLiteral("ram_ddr4_8"));  // locked: ignored
        vm->remove(QStringLiteral("cpuStack"));
        // Entry 1 is the CPU slot, which remove would have emptied if the review were not locked.
        QCOMPARE(installedIds(vm).at(1), QStringLiteral("cpu_r5_5600"));
        QVERIFY(!f.item(QStringLiteral("pcBoardChange"), review.page)->isVisible());
        delete review.page;
        restore.dismiss();
        f.app->window()->resize(1000, 1400);

        EmbeddedExercise reveal;
        f.embed(reveal, QStringLiteral("PcBuilderScreen"), 17, true, {{"difficulty", "medium"}, {"reviewRevealSolution", true}});
        vm = reveal.vm<PcBuilderScreenModel>();
        // 340 is also the price of the medium sample solution in the model tests. No reviewState
        // is passed here, so the build comes from the mission itself.
        QTRY_COMPARE(vm->totalEuro(), 340);
        // The lock concerns the parts; the view can still be switched.
        vm->setWiringView(true);
        QVERIFY(vm->wiringView());
        f.screenshot(QStringLiteral("pc-review-solution"));
        delete reveal.page;
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the output of moc has to be included after it;
// without that the meta-object code would be missing at link time.
VELTARO_TEST_MAIN(TestPcBuilderScreen)
#include "tst_pc_builder_screen.moc"
