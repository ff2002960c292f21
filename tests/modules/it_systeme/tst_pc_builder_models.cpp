/*
 * Checks the PC builder's models without a screen: the parts catalogue, the power-on diagnosis,
 * the mission generator and the wiring list. A PcBuild holds one part pointer per slot, null for
 * an empty one, and is the common input of the diagnosis, the mission check and the wiring. Small
 * helpers turn ids into a build, and builds or findings back into string lists, so that a
 * comparison covers content and order and a failure prints readable text. Many cases start from
 * one running build and change single slots of a copy. Mission findings come after those of the
 * diagnosis, and the same evaluation judges the generator's sample solutions.
 */
#include "support/test_main.h"
#include "modules/it_systeme/models/pc_missions.h"
#include "modules/it_systeme/models/pc_wiring.h"
#include "utils/seeded_random.h"

#include <QTest>

// Lets QTest store a PcBuild in a data column and fetch it again. The macro has to stand outside
// any namespace and before the first use.
Q_DECLARE_METATYPE(PcBuild)

namespace {

using S = PcSlotKind;

// Slots that are not named stay null through the value initialisation, and a slot named twice
// keeps the later part. The build stores the catalogue's pointers and owns nothing. The assertion
// stops a debug build at an id the catalogue does not know, which would otherwise look like an
// empty slot.
PcBuild build(std::initializer_list<std::pair<S, const char *>> parts)
{
    PcBuild b{};
    for (const auto &[slot, id] : parts) {
        b[size_t(slot)] = PcPartsCatalog::byId(QString::fromLatin1(id));
        Q_ASSERT(b[size_t(slot)]);
    }
    return b;
}

// Keeps the order of the findings, so the comparisons also fix which one is reported first. The
// arguments are dropped here and checked separately where they matter.
QStringList codes(const QList<PcFinding> &findings)
{
    QStringList out;
    for (const PcFinding &f : findings)
        out << f.code;
    return out;
}

QStringList ids(const PcBuild &b)
{
    QStringList out;
    for (const PcPart *p : b)
        out << (p ? p->idText() : QStringLiteral("-"));
    return out;
}

// A build that runs: board, CPU, paste, cooler, one module, drive, supply.
PcBuild running()
{
    // It costs 322 €, has 8 GB in one module and no graphics card. That passes an easy mission of
    // exactly that budget and falls short of the medium and hard ones, so the tests can change one
    // slot and know what else is reported.
    return build({{S::motherboard, "mb_am4_b550"}, {S::cpu, "cpu_r5_5600"}, {S::thermalPaste, "paste_basic"},
                  {S::cooler, "cooler_stock"}, {S::ram1, "ram_ddr4_8"}, {S::storage, "ssd_sata"}, {S::psu, "psu_350"}});
}

} // namespace

// The parts catalogue, the power-on diagnosis, the missions and the wiring of the PC builder.
class TestPcBuilderModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogue()
    {
        QCOMPARE(PcPartsCatalog::forPalette(PcBuilderMode::simple).size(), 17);
        QCOMPARE(PcPartsCatalog::forPalette(PcBuilderMode::models).size(), 46);
        QList<const PcPart *> list = PcPartsCatalog::forPalette(PcBuilderMode::models);
        // The list is a value of its own: emptying it must not reach the catalogue, which the next
        // line proves by asking again.
        list.clear();
        QCOMPARE(PcPartsCatalog::forPalette(PcBuilderMode::models).size(), 46);
        QCOMPARE(PcPartsCatalog::priceEuro(*PcPartsCatalog::byId("s_paste")), 5);
        QCOMPARE(PcPartsCatalog::priceEuro(*PcPartsCatalog::byId("psu_1000")), 150);
        // A part with an id the catalogue does not list, to reach the fallbacks: it is priced at
        // 50, and as a graphics card it still counts as tier 1.
        const PcPart stranger{"x_unknown", "xUnknown", S::gpu, {}, {}, {}, {}, 10, IconDataHint::gpu, 999, {}};
        QCOMPARE(PcPartsCatalog::priceEuro(stranger), 50);
        QCOMPARE(PcPartsCatalog::gpuTier(&stranger), 1);
        QCOMPARE(PcPartsCatalog::totalEuro(PcBuild{}), 0);
        // The same module in two slots is paid for twice, while the six empty slots add nothing.
        QCOMPARE(PcPartsCatalog::totalEuro(build({{S::ram1, "ram_ddr4_16"}, {S::ram2, "ram_ddr4_16"}, {S::motherboard, "mb_am4_b550"}})), 170);

        // The number at the end of an id is not always the size: 3200 and 6000 are memory speeds,
        // and both modules have 16 GB.
        const QList<std::pair<const char *, int>> gb{{"ram_ddr4_3200", 16}, {"ram_ddr5_6000", 16}, {"ram_ddr5_32", 32}, {"s_ram_ddr4", 8}};
        // The size is optional. With -1 in place of an absent value, a module without a known size
        // fails the comparison and cannot be mistaken for a valid one.
        for (const auto &[id, size] : gb)
            QCOMPARE(PcPartsCatalog::ramGb(*PcPartsCatalog::byId(id)).value_or(-1), size);
        QVERIFY(!PcPartsCatalog::ramGb(*PcPartsCatalog::byId("cpu_r5_5600")));
        // Tier 0 stands for both no part and a part that is no graphics card, so callers can pass
        // a slot's pointer without a null test. isSsd below treats null in the same way and
        // answers false.
        QCOMPARE(PcPartsCatalog::gpuTier(nullptr), 0);
        QCOMPARE(PcPartsCatalog::gpuTier(PcPartsCatalog::byId("cpu_r5_5600")), 0);
        QCOMPARE(PcPartsCatalog::gpuTier(PcPartsCatalog::byId("s_gpu")), 1);
        QCOMPARE(PcPartsCatalog::gpuTier(PcPartsCatalog::byId("s_gpu_high")), 4);
        QCOMPARE(PcPartsCatalog::gpuTier(PcPartsCatalog::byId("gpu_flagship")), 5);
        QVERIFY(!PcPartsCatalog::isSsd(PcPartsCatalog::byId("hdd_1tb")));
        QVERIFY(!PcPartsCatalog::isSsd(PcPartsCatalog::byId("s_hdd")));
        QVERIFY(!PcPartsCatalog::isSsd(nullptr));
        QVERIFY(PcPartsCatalog::isSsd(PcPartsCatalog::byId("ssd_sata")));

        int cooling = 0, memory = 0;
        // matches returns a bool, which is added as 0 or 1, so the sums count the parts that a
        // category shows.
        for (const PcPart *p : PcPartsCatalog::forPalette(PcBuilderMode::models)) {
            cooling += PcPartCategoryX::matches(PcPartCategory::cooler, *p);
            memory += PcPartCategoryX::matches(PcPartCategory::ram, *p);
        }
        QCOMPARE(cooling, 5);
        QCOMPARE(memory, 8);
        QCOMPARE(PcPartsCatalog::displayName("gpuUpper", "en"), QStringLiteral("GPU upper mid (~220 W)"));
        // There is no Spanish text, so the English one is used. A key without any text comes back
        // as it is, as noSuchKey shows.
        QCOMPARE(PcPartsCatalog::displayName("gpuUpper", "es"), QStringLiteral("GPU upper mid (~220 W)"));
        QCOMPARE(PcPartsCatalog::displayName("gpuUpper", "de"), QStringLiteral("GPU Upper Mid (~220 W)"));
        QCOMPARE(PcPartsCatalog::displayName("noSuchKey", "de"), QStringLiteral("noSuchKey"));
        QCOMPARE(PcPartsCatalog::pricedName(*PcPartsCatalog::byId("psu_550"), true, "en"), QString::fromUtf8("PSU 550 W · 70 €"));
    }

    void diagnosis_data()
    {
        // The state travels as an int, which QTest can store and print as it stands.
        QTest::addColumn<PcBuild>("parts");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QStringList>("tips");
        using L = QStringList;
        QTest::newRow("empty") << PcBuild{} << int(PcRuntimeState::noPower) << L{"missingBoard"} << L{"tipPickBoard"};
        QTest::newRow("board only") << build({{S::motherboard, "s_mb_am4"}}) << int(PcRuntimeState::noPower)
                                    << L{"missingPsu"} << L{"tipConnectPsu"};
        // Once there is power, missing parts are reported together. The absent drive is not among
        // them, because storage comes up only after the earlier checks have passed; the rows
        // without cooling also lack a drive and do not mention it.
        QTest::newRow("board and supply") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}})
                                          << int(PcRuntimeState::postFailed) << L{"missingCpu", "missingRam"} << L{};
        // The weak supply ends the check before socket and memory are looked at.
        QTest::newRow("weak supply") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_weak"}, {S::cpu, "s_cpu_1700"},
                                               {S::gpu, "s_gpu_high"}, {S::ram1, "s_ram_ddr5"}})
                                     << int(PcRuntimeState::noPower) << L{"psuWeak"} << L{"tipStrongerPsu"};
        // Complete except for the socket, so that the mismatch is the sole finding.
        QTest::newRow("socket") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}, {S::cpu, "s_cpu_am5"},
                                          {S::thermalPaste, "s_paste"}, {S::cooler, "s_cooler"}, {S::ram1, "s_ram_ddr4"},
                                          {S::storage, "s_ssd"}})
                                << int(PcRuntimeState::postFailed) << L{"socketMismatch"} << L{"tipSocketMatch"};
        // Two wrong modules give one finding and one tip, not one for each slot.
        QTest::newRow("two wrong modules") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}, {S::cpu, "s_cpu_am4"},
                                                     {S::thermalPaste, "s_paste"}, {S::cooler, "s_cooler"},
                                                     {S::ram1, "s_ram_ddr5"}, {S::ram2, "s_ram_ddr5"}, {S::storage, "s_ssd"}})
                                           << int(PcRuntimeState::postFailed) << L{"ramMismatch"} << L{"tipRamMatch"};
        // Faults at this stage add up, with memory ahead of cooling, unlike the weak supply, which
        // ends the check on its own.
        QTest::newRow("paste no cooler") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}, {S::cpu, "s_cpu_am4"},
                                                   {S::thermalPaste, "s_paste"}, {S::ram1, "s_ram_ddr5"}})
                                         << int(PcRuntimeState::postFailed) << L{"ramMismatch", "missingCooler"}
                                         << L{"tipRamMatch", "tipCoolingOrder"};
        // Incomplete cooling has three codes: paste alone gives missingCooler, a cooler alone
        // missingPaste, and neither of them missingCooling. The tip is the same in all three.
        QTest::newRow("cooler no paste") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}, {S::cpu, "s_cpu_am4"},
                                                   {S::cooler, "s_cooler"}, {S::ram1, "s_ram_ddr4"}})
                                         << int(PcRuntimeState::postFailed) << L{"missingPaste"} << L{"tipCoolingOrder"};
        QTest::newRow("no cooling") << build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}, {S::cpu, "s_cpu_am4"},
                                              {S::ram1, "s_ram_ddr4"}})
                                    << int(PcRuntimeState::postFailed) << L{"missingCooling"} << L{"tipCoolingOrder"};
        PcBuild noDrive = running();
        noDrive[size_t(S::storage)] = nullptr;
        QTest::newRow("no drive") << noDrive << int(PcRuntimeState::noBootDevice) << L{"missingStorage"} << L{"tipAddStorage"};
        // The swap moves the module to the second slot and leaves the first empty, so a build must
        // run with either slot filled.
        PcBuild slot2 = running();
        std::swap(slot2[size_t(S::ram1)], slot2[size_t(S::ram2)]);
        QTest::newRow("running, slot 2") << slot2 << int(PcRuntimeState::running) << L{"allCompatible"}
                                         << L{"tipGpuOptional", "tipSecondRam"};
        // With a second module and a graphics card, the tips about adding them disappear and the
        // one on dual channel takes their place.
        PcBuild full = running();
        full[size_t(S::ram2)] = PcPartsCatalog::byId("ram_ddr4_8");
        full[size_t(S::gpu)] = PcPartsCatalog::byId("gpu_entry");
        full[size_t(S::psu)] = PcPartsCatalog::byId("psu_450");
        QTest::newRow("running, full") << full << int(PcRuntimeState::running) << L{"allCompatible"} << L{"tipDualChannel"};
    }
    void diagnosis()
    {
        QFETCH(PcBuild, parts);
        QFETCH(int, state);
        QFETCH(QStringList, findings);
        QFETCH(QStringList, tips);
        const PcDiagnosis d = PcBuildChecker::diagnose(parts);
        QCOMPARE(int(d.state), state);
        QCOMPARE(codes(d.findings), findings);
        QCOMPARE(codes(d.tips), tips);
    }

    void loadAndTexts()
    {
        const PcBuild weak = build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_weak"}, {S::cpu, "s_cpu_1700"},
                                    {S::gpu, "s_gpu_high"}, {S::ram1, "s_ram_ddr5"}});
        // The load is well above the 350 W of the supply, which makes this the weak supply case of
        // the table above.
        QCOMPARE(PcBuildChecker::estimateLoad(weak), 545);
        const PcDiagnosis d = PcBuildChecker::diagnose(weak);
        // The order of the arguments is fixed, what the supply gives and then what is needed,
        // because the text puts them in by position.
        QCOMPARE(d.findings.first().args, QStringList({"350", "545"}));
        QCOMPARE(PcBuildChecker::findingText(d.findings.first(), "de"), QStringLiteral("Netzteil zu schwach (350 W, Bedarf ca. 545 W)."));
        // A code without a text is shown as the code itself, so a new finding never turns into an
        // empty message.
        QCOMPARE(PcBuildChecker::findingText({"somethingNew", {}, "error"}, "de"), QStringLiteral("somethingNew"));
        // Even without a CPU, a graphics card or memory the estimate is 95, so part of the load
        // does not depend on them.
        QCOMPARE(PcBuildChecker::estimateLoad(build({{S::motherboard, "s_mb_am4"}, {S::psu, "s_psu_ok"}})), 95);
        QCOMPARE(PcBuildChecker::estimateLoad(build({{S::cpu, "cpu_r7_5800x"}, {S::gpu, "gpu_mid"}, {S::ram1, "ram_ddr4_8"},
                                                     {S::ram2, "ram_ddr4_32"}})),
                 390);
        // A supply of exactly the load passes.
        PcBuild exact = running();
        exact[size_t(S::gpu)] = PcPartsCatalog::byId("gpu_entry");  // 80 + 65 + 75 + 5 + 15 = 240
        QCOMPARE(PcBuildChecker::estimateLoad(exact), 240);
        // Rated at exactly the estimated 240 W, to test the boundary itself. The build keeps only
        // a pointer to this local part, so the part has to live until the diagnosis is done.
        const PcPart supply{"psu_240", "psu240", S::psu, {}, {}, {}, {}, 240, IconDataHint::psu, 1, {}};
        exact[size_t(S::psu)] = &supply;
        QCOMPARE(PcBuildChecker::diagnose(exact).state, PcRuntimeState::running);
    }

    void missions()
    {
        const QList<std::tuple<PcMissionDifficulty, int, int>> budgets{
            {PcMissionDifficulty::easy, 360, 30}, {PcMissionDifficulty::medium, 550, 50}, {PcMissionDifficulty::hard, 1100, 100}};
        for (const auto &[difficulty, base, step] : budgets) {
            for (quint64 seed = 1; seed <= 12; ++seed) {
                // Two generators with the same seed: generate uses the first, and ref repeats the
                // expected draw by hand.
                SeededRandom r(seed), ref(seed);
                const PcMission m = PcMissionGenerator::generate(r, difficulty);
                // For an easy mission a draw of 3 gives 360 + 30 * 3 = 450.
                QCOMPARE(m.budgetEuro, base + step * int(ref.nextInt(5)));
                // Equal next values show that both generators are at the same point. A further
                // draw inside generate would shift whatever a caller takes from the same generator
                // afterwards.
                QCOMPARE(r.nextUInt32(), ref.nextUInt32());  // one draw only
            }
        }
        SeededRandom r(1);
        PcMission easy = PcMissionGenerator::generate(r, PcMissionDifficulty::easy);
        const PcBuild b = running();  // 322 €
        // The drawn budget is replaced by the exact price, so that this check and the next, one
        // euro lower, stand on both sides of the limit.
        easy.budgetEuro = 322;
        PcMissionCheck c = PcMissionGenerator::evaluate(easy, b);
        QVERIFY(c.passed);
        QCOMPARE(codes(c.findings), QStringList{"missionComplete"});
        easy.budgetEuro = 321;
        c = PcMissionGenerator::evaluate(easy, b);
        // The parts of the result are independent: the build still runs although it is too dear.
        QVERIFY(!c.passed && c.running && !c.withinBudget);
        QCOMPARE(c.findings.first().args, QStringList({"322", "321"}));

        PcMission office = PcMissionGenerator::generate(r, PcMissionDifficulty::medium);
        PcBuild hdd = b;
        // The hard disk replaces the SSD and the 8 GB stay, so two demands of the medium mission
        // fail at once while running and budget hold.
        hdd[size_t(S::storage)] = PcPartsCatalog::byId("hdd_1tb");
        c = PcMissionGenerator::evaluate(office, hdd);
        QCOMPARE(codes(c.findings), QStringList({"missionRamShort", "missionNeedSsd"}));
        QCOMPARE(c.findings.first().args, QStringList({"8", "16"}));
        QVERIFY(c.running && c.withinBudget && !c.passed);

        PcMission hard = PcMissionGenerator::generate(r, PcMissionDifficulty::hard);
        // A graphics card alone does not satisfy the hard mission: both of these weak ones are
        // turned down as if the slot were empty.
        for (const char *gpu : {"gpu_entry", "s_gpu"}) {
            PcBuild weakGpu = b;
            weakGpu[size_t(S::gpu)] = PcPartsCatalog::byId(gpu);
            QVERIFY(codes(PcMissionGenerator::evaluate(hard, weakGpu).findings).contains("missionNeedGpu"));
        }
        // The diagnosis stops at the missing board, but the mission's own demands are still listed
        // after it. At a price of 0 the budget is no issue.
        c = PcMissionGenerator::evaluate(hard, PcBuild{});
        QCOMPARE(codes(c.findings), QStringList({"missingBoard", "missionRamShort", "missionNeedSsd", "missionNeedGpu"}));
        QCOMPARE(c.totalEuro, 0);
        QCOMPARE(PcMissionGenerator::installedRamGb(build({{S::ram1, "ram_ddr5_16"}, {S::ram2, "ram_ddr5_32"}})), 48);
    }

    void sampleSolutions()
    {
        // Nine ids in slot order. Entry 3 is the first memory slot and entry 5 the graphics card,
        // the two that differ between the missions.
        const QStringList base{"mb_am4_b550", "cpu_r5_5600", "paste_basic", "ram_ddr4_8", "-", "-", "ssd_sata", "cooler_stock", "psu_350"};
        const QList<std::tuple<PcMissionDifficulty, int, QString, QString>> cases{
            {PcMissionDifficulty::easy, 322, "ram_ddr4_8", "-"},
            {PcMissionDifficulty::medium, 340, "ram_ddr4_16", "-"},
            {PcMissionDifficulty::hard, 635, "ram_ddr4_32", "gpu_mid"}};
        // From easy to medium just the module changes, so 340 - 322 = 18 € is the price difference
        // between 8 and 16 GB.
        for (const auto &[difficulty, price, module, gpu] : cases) {
            SeededRandom r(3);
            const PcMission m = PcMissionGenerator::generate(r, difficulty);
            int tried = 0;
            // The second argument receives the number of builds tried and can be left out, as in
            // the last check below. Requiring more than 5000 shows that the search really compares
            // combinations.
            const PcBuild best = PcMissionGenerator::sampleSolution(m, &tried);
            QStringList want = base;
            want[3] = module;
            want[5] = gpu;
            QCOMPARE(ids(best), want);
            QCOMPARE(PcPartsCatalog::totalEuro(best), price);
            QVERIFY(PcMissionGenerator::evaluate(m, best).passed);
            QVERIFY2(tried > 5000, qPrintable(QString::number(tried)));
        }
        // No passing build: all slots empty.
        PcMission impossible;
        // Too little for any passing build. The result is a build of null pointers, so a caller
        // has to test each slot before using it, as the mission test on the screen does.
        impossible.budgetEuro = 100;
        QCOMPARE(ids(PcMissionGenerator::sampleSolution(impossible)), QStringList(9, "-"));
    }

    void wiring()
    {
        // Without a board there is nothing to connect to, so no link is listed.
        QVERIFY(PcWiringCatalog::visibleFor(PcBuild{}).isEmpty());
        const PcBuild boardOnly = build({{S::motherboard, "mb_am4_b550"}});
        // A board alone makes its links visible but none live: visible tells what could be
        // connected, live what is.
        const QList<const PcConnection *> links = PcWiringCatalog::visibleFor(boardOnly);
        QCOMPARE(links.size(), 10);
        for (const PcConnection *c : links)
            QVERIFY(!c->isLive(boardOnly));
        // No supply is installed, yet the fan link is live below: it is enough that the board and
        // the cooler are there, whether or not the machine has power.
        const PcBuild fan = build({{S::motherboard, "mb_am4_b550"}, {S::cooler, "cooler_stock"}, {S::ram2, "ram_ddr4_8"}});
        QStringList live;
        for (const PcConnection *c : PcWiringCatalog::visibleFor(fan)) {
            if (c->isLive(fan))
                live << QString::fromLatin1(c->id);
        }
        // The order is that of the link list and not of the slots, where the memory comes before
        // the cooler.
        QCOMPARE(live, QStringList({"pwr_fan", "bus_ram2"}));
        QCOMPARE(PcWiringCatalog::linkName("fanHdr", "de"), QStringLiteral("CPU-Fan-Header"));
        QCOMPARE(PcWiringCatalog::linkEndpoint("psu", "en"), QStringLiteral("Power supply"));
        // Wiring texts follow the same rule as the part names: an unknown key is returned
        // unchanged.
        QCOMPARE(PcWiringCatalog::linkExplain("newKey", "de"), QStringLiteral("newKey"));
    }
};

// These tests open no window, so they use the guiless main. The .moc include has to follow the
// class here as well.
VELTARO_TEST_GUILESS_MAIN(TestPcBuilderModels)
#include "tst_pc_builder_models.moc"
