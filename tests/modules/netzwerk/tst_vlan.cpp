/*
 * Checks the VLAN exercise from drawing a task to scoring and storing an answer. Generated tasks
 * are compared with an independent replay of the random draws. The scoring tests take the model
 * answer to a fixed task, change one thing and expect an exact loss of points. Cells are addressed
 * by text keys of the form switch:port:VLAN id, in which access switches count from 1 and the two
 * cores are 0 and 100. Port 8 of an access switch is its uplink, and a VLAN marked local must not
 * be tagged there or on the cores.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/vlan_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// Three access switches, two cores, the guests VLAN kept local on switch 3:
//   switch 1: VoIP on 1–2, office on 3–5; switch 2: warehouse on 1–3; switch 3: guests on 1–2.
VlanQuestion fixture()
{
    VlanQuestion q;
    q.difficulty = VlanDifficulty::hard;
    q.vlans = {{60, "voip"}, {10, "lager"}, {50, "gaeste"}, {20, "buero"}};
    q.accessSwitchCount = 3;
    q.coreSwitchCount = 2;
    // A binding holds the access switch, its ports and the VLAN id. The fourth one returns to
    // switch 1, as i % 3 + 1 does for i = 3, and starts at port 3, right after the two VoIP ports.
    q.bindings = {{1, {1, 2}, 60}, {2, {1, 2, 3}, 10}, {3, {1, 2}, 50}, {1, {3, 4, 5}, 20}};
    q.localOnlyVlans = {50};
    return q;
}

// The same task with one core: no trunk.
VlanQuestion oneCore()
{
    // Only the core count differs, so any difference in score between the two tasks comes from the
    // trunk.
    VlanQuestion q = fixture();
    q.coreSwitchCount = 1;
    return q;
}

// Holds the drawn values; the bindings follow from them without further draws. The default of 2
// access switches stands when three VLANs are drawn, since no draw is made for it then.
struct Draws {
    QList<VlanInfo> vlans;
    int access = 2;
    int cores = 1;
    QList<int> portCounts;
};

// Replays the documented draws on a fresh source with the same seed.
Draws replay(SeededRandom &r, VlanDifficulty d)
{
    Draws out;
    int count = 4;
    // Easy picks 3 or 4 with a bool, medium with a bounded integer, and hard makes no draw here.
    // The kind of call matters as much as its result, because it decides where the stream stands
    // afterwards.
    if (d == VlanDifficulty::easy)
        count = r.nextBool() ? 3 : 4;
    else if (d == VlanDifficulty::medium)
        count = 3 + int(r.nextInt(2));
    QList<VlanInfo> cat = vlanDepartments();
    r.shuffle(cat);
    // VoIP moves to the front after the shuffle and before the cut to count entries, so medium and
    // hard tasks cannot lose it. The other VLANs keep their shuffled order.
    if (d != VlanDifficulty::easy) {
        for (qsizetype i = 0; i < cat.size(); ++i) {
            if (cat.at(i).key == u"voip") {
                cat.move(i, 0);
                break;
            }
        }
    }
    out.vlans = cat.mid(0, count);
    // With three VLANs this draw must be skipped, not just ignored; otherwise the core and port
    // draws would come from later places in the stream.
    if (count >= 4)
        out.access = r.nextInt(100) < 45 ? 3 : 2;
    out.cores = r.nextInt(100) < (d == VlanDifficulty::easy ? 40 : 65) ? 2 : 1;
    // Two or three ports per VLAN. A switch gets at most two of the four VLANs, so at most 6 ports
    // are taken and port 8 stays free for the uplink.
    for (int i = 0; i < count; ++i)
        out.portCounts.append(2 + int(r.nextInt(2)));
    return out;
}

} // namespace

// The VLAN task generator, its derived expectations, the checker's verdicts and score, and the
// exam state map.
class TestVlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void generatorFollowsItsDrawOrder_data()
    {
        QTest::addColumn<VlanDifficulty>("difficulty");
        QTest::newRow("easy") << VlanDifficulty::easy;
        QTest::newRow("medium") << VlanDifficulty::medium;
        QTest::newRow("hard") << VlanDifficulty::hard;
    }
    // Exams regenerate the task from the seed: the draws, their bounds and their order are
    // part of the stored answers' meaning.
    void generatorFollowsItsDrawOrder()
    {
        QFETCH(VlanDifficulty, difficulty);
        bool sawThreeAccess = false, sawTwoCores = false, sawOneCore = false;
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            const VlanQuestion q = VlanExerciseGenerator::generate(random, difficulty);
            SeededRandom again(seed);
            QCOMPARE(VlanExerciseGenerator::generate(again, difficulty), q);

            SeededRandom r(seed);
            const Draws d = replay(r, difficulty);
            // Hard draws once more: the shuffle of the local-only candidates (all four VLANs).
            if (difficulty == VlanDifficulty::hard) {
                // The shuffled order is not used afterwards. The shuffle is here to advance the
                // source as far as the generator does.
                QList<int> candidates{0, 1, 2, 3};
                r.shuffle(candidates);
            }
            // Both sources must now give the same next value, which would expose a draw added,
            // dropped or made with another call.
            QCOMPARE(random.nextUInt32(), r.nextUInt32());
            QCOMPARE(q.vlans, d.vlans);
            QCOMPARE(q.accessSwitchCount, d.access);
            QCOMPARE(q.coreSwitchCount, d.cores);
            QCOMPARE(q.portsPerSwitch, 8);
            QCOMPARE(q.bindings.size(), q.vlans.size());

            // Next free port per access switch, starting at 1. With four VLANs on two switches,
            // the first and third share switch 1: if the first takes 3 ports, the third begins at
            // port 4.
            QHash<int, int> nextFree;
            for (int i = 0; i < q.bindings.size(); ++i) {
                const VlanBinding &b = q.bindings.at(i);
                QCOMPARE(b.vlanId, q.vlans.at(i).id);
                QCOMPARE(b.accessSwitch, i % q.accessSwitchCount + 1);
                QCOMPARE(b.tag, VlanTag::untagged);
                const int from = nextFree.value(b.accessSwitch, 1);
                QList<int> expected;
                for (int p = from; p < from + d.portCounts.at(i); ++p)
                    expected.append(p);
                QCOMPARE(b.ports, expected);
                nextFree[b.accessSwitch] = from + d.portCounts.at(i);
            }
            if (q.vlans.size() == 3)
                QCOMPARE(q.accessSwitchCount, 2);
            if (difficulty != VlanDifficulty::easy) {
                // Being first in the list, VoIP (id 60) also gets the first switch and its first
                // port.
                QCOMPARE(q.vlans.first().id, 60);
                QCOMPARE(q.bindings.first().accessSwitch, 1);
                QCOMPARE(q.bindings.first().ports.first(), 1);
            }
            if (difficulty == VlanDifficulty::hard) {
                QCOMPARE(q.vlans.size(), 4);
                QCOMPARE(q.localOnlyVlans.size(), 1);
                // The size check above leaves the test on failure, so the set has an element to
                // read here.
                const int local = *q.localOnlyVlans.cbegin();
                const auto has = [&](int id) {
                    return std::any_of(q.vlans.cbegin(), q.vlans.cend(), [id](const VlanInfo &v) { return v.id == id; });
                };
                // The order of preference is 50, 10, 40. A 0 means that none of them was drawn,
                // and then any VLAN except 60 may be the local one.
                const int preferred = has(50) ? 50 : has(10) ? 10 : has(40) ? 40 : 0;
                if (preferred)
                    QCOMPARE(local, preferred);
                QVERIFY(local != 60);
            } else {
                QVERIFY(q.localOnlyVlans.isEmpty());
            }
            sawThreeAccess = sawThreeAccess || q.accessSwitchCount == 3;
            sawTwoCores = sawTwoCores || q.coreSwitchCount == 2;
            sawOneCore = sawOneCore || q.coreSwitchCount == 1;
        }
        // Shows that the 300 seeds really reached both core counts and the case of three access
        // switches, so the comparisons above covered them.
        QVERIFY(sawThreeAccess && sawTwoCores && sawOneCore);
    }

    // The core threshold: a first draw below 40 gives two cores on easy, below 65 on the others.
    void coreThresholdDependsOnDifficulty()
    {
        int easyTwo = 0, mediumTwo = 0;
        for (int seed = 0; seed < 2000; ++seed) {
            SeededRandom a(seed), b(seed);
            easyTwo += VlanExerciseGenerator::generate(a, VlanDifficulty::easy).coreSwitchCount == 2;
            mediumTwo += VlanExerciseGenerator::generate(b, VlanDifficulty::medium).coreSwitchCount == 2;
        }
        // 40 % of 2000 seeds is 800 and 65 % is 1300; each window leaves 150 on either side. The
        // seeds are fixed, so repeated runs give the same counts.
        QVERIFY2(easyTwo > 650 && easyTwo < 950, qPrintable(QString::number(easyTwo)));
        QVERIFY2(mediumTwo > 1150 && mediumTwo < 1450, qPrintable(QString::number(mediumTwo)));
    }

    void derivedExpectations()
    {
        const VlanQuestion q = fixture();
        // The bound ports of both VLANs on switch 1, followed by uplink port 8.
        QCOMPARE(q.tablePorts(1), (QList<int>{1, 2, 3, 4, 5, 8}));
        QCOMPARE(q.tablePorts(3), (QList<int>{1, 2, 8}));
        // One port per access switch, plus one for the trunk when there are two cores: 3 + 1 = 4.
        // With one core it stays at 3.
        QCOMPARE(q.coreTablePorts(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(oneCore().coreTablePorts(), (QList<int>{1, 2, 3}));
        QCOMPARE(q.coreIndexes(), (QList<int>{0, 100}));
        QCOMPARE(q.vlansOnSwitch(1), (QSet<int>{60, 20}));
        QCOMPARE(VlanQuestion::cellKey(100, 4, 50), QStringLiteral("100:4:50"));

        QCOMPARE(q.expectedAccessTag(1, 1, 60), VlanTag::untagged);
        QCOMPARE(q.expectedAccessTag(1, 3, 60), VlanTag::none);
        QCOMPARE(q.expectedAccessTag(1, 8, 60), VlanTag::tagged);
        QCOMPARE(q.expectedAccessTag(1, 8, 10), VlanTag::none);   // another switch's VLAN
        QCOMPARE(q.expectedAccessTag(3, 8, 50), VlanTag::none);   // local only
        QCOMPARE(q.expectedAccessTag(3, 1, 50), VlanTag::untagged);
        QCOMPARE(q.expectedTrunkTag(10), VlanTag::tagged);
        QCOMPARE(q.expectedTrunkTag(50), VlanTag::none);
    }

    void formatsPortLists_data()
    {
        QTest::addColumn<QList<int>>("ports");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        // Unsorted input comes out as a run, so the ports are put in order first. Three
        // consecutive ports make a run; two are only joined by a word.
        QTest::newRow("run en") << QList<int>{3, 1, 2} << "en" << QStringLiteral("1–3");
        QTest::newRow("run de") << QList<int>{3, 1, 2} << "de" << QStringLiteral("1 bis 3");
        QTest::newRow("run other") << QList<int>{1, 2, 3} << "fr" << QStringLiteral("1 bis 3");
        QTest::newRow("pair de") << QList<int>{1, 2} << "de" << QStringLiteral("1 und 2");
        QTest::newRow("pair es") << QList<int>{1, 2} << "es" << QStringLiteral("1 y 2");
        QTest::newRow("pair en") << QList<int>{2, 1} << "en" << QStringLiteral("1 and 2");
        QTest::newRow("gaps de") << QList<int>{5, 1, 3} << "de" << QStringLiteral("1, 3 und 5");
        QTest::newRow("one") << QList<int>{7} << "de" << QStringLiteral("7");
        QTest::newRow("none") << QList<int>{} << "de" << QString();
    }
    void formatsPortLists()
    {
        QFETCH(QList<int>, ports);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QCOMPARE(formatVlanPorts(ports, language), text);
    }

    // The model answer is right, on every difficulty and with one or two cores; a blank one
    // scores nothing, and the denominator never moves.
    void solutionAndBlankScore()
    {
        // The access tags add up like this: switch 1 needs 5 untagged and 2 on its uplink, switch
        // 2 needs 3 and 1, and switch 3 needs 2 and none on the uplink, as its VLAN is local. That
        // is 7 + 4 + 2 = 13.
        for (const VlanQuestion &q : {fixture(), oneCore()}) {
            const VlanConfig solution = VlanExerciseGenerator::solution(q);
            const VlanCheckResult full = VlanExerciseGenerator::check(q, solution);
            QVERIFY(full.solved());
            QVERIFY(full.wrongCells.isEmpty());
            // 13 access tags, 3 core tags and, with two cores, 3 tagged VLANs on both trunk ends.
            const int cells = q.coreSwitchCount == 2 ? 22 : 16;
            QCOMPARE(full.totalCells, cells);
            // The two extra parts are the verdicts on placing and on uplinks. The trunk verdict
            // has no point of its own.
            QCOMPARE(full.correctParts(), cells + 2);
            QCOMPARE(full.totalParts(), cells + 2);

            const VlanCheckResult blank = VlanExerciseGenerator::check(q, VlanConfig{});
            QVERIFY(!blank.placedOk && !blank.uplinksOk && !blank.allOk);
            // With one core there is no trunk to lay, so this verdict holds even for a blank
            // answer, but it earns nothing.
            QCOMPARE(blank.trunkOk, q.coreSwitchCount == 1);
            QCOMPARE(blank.correctParts(), 0);
            QCOMPARE(blank.totalParts(), cells + 2);
            QCOMPARE(blank.wrongCells.size(), 13);  // exactly the access cells that need a tag
        }
        // Fields are core index, core port and access switch. The switches alternate between the
        // cores and each core numbers its own ports, so switch 3 lands on port 2 of core 0.
        QCOMPARE(VlanExerciseGenerator::solution(fixture()).uplinks,
                 (QList<VlanAccessUplink>{{0, 1, 1}, {100, 1, 2}, {0, 2, 3}}));
        for (int seed = 0; seed < 60; ++seed) {
            for (VlanDifficulty d : {VlanDifficulty::easy, VlanDifficulty::medium, VlanDifficulty::hard}) {
                SeededRandom random(seed);
                const VlanQuestion q = VlanExerciseGenerator::generate(random, d);
                QVERIFY(VlanExerciseGenerator::check(q, VlanExerciseGenerator::solution(q)).solved());
            }
        }
    }

    void cellMistakes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<VlanTag>("tag");
        QTest::addColumn<int>("lost");     // points below the full score
        QTest::addColumn<bool>("marked");  // among the wrong cells
        QTest::newRow("access U missing") << "1:1:60" << VlanTag::none << 1 << true;
        QTest::newRow("access U as T") << "1:1:60" << VlanTag::tagged << 1 << true;
        // This cell is not among the 22 that make up the total, yet a tag in it takes one point
        // away.
        QTest::newRow("stray U on a free cell") << "1:1:10" << VlanTag::untagged << 1 << true;
        QTest::newRow("local VLAN on the uplink") << "3:8:50" << VlanTag::tagged << 1 << true;
        // Port 2 of core 0 leads to switch 3, whose only VLAN is local, so no tag belongs on it.
        QTest::newRow("local VLAN on a core port") << "0:2:50" << VlanTag::tagged << 1 << true;
        QTest::newRow("local VLAN on the trunk") << "100:4:50" << VlanTag::tagged << 1 << true;
        QTest::newRow("trunk T missing") << "0:4:10" << VlanTag::none << 1 << true;
        // Core 0 has uplinks on ports 1 and 2 and the trunk on 4. Port 3 leads nowhere, so the tag
        // neither costs a point nor gets marked.
        QTest::newRow("core port without a link") << "0:3:10" << VlanTag::tagged << 0 << false;
    }
    // One cell off the model answer costs one point and marks that cell; tags on a core port
    // that carries no link are not looked at.
    void cellMistakes()
    {
        QFETCH(QString, key);
        QFETCH(VlanTag, tag);
        QFETCH(int, lost);
        QFETCH(bool, marked);
        const VlanQuestion q = fixture();
        VlanConfig c = VlanExerciseGenerator::solution(q);
        // The key is removed instead of being set to none, so these rows also show that an absent
        // cell counts as untagged by anyone, that is, as none.
        if (tag == VlanTag::none)
            c.cells.remove(key);
        else
            c.cells.set(key, tag);
        const VlanCheckResult r = VlanExerciseGenerator::check(q, c);
        QCOMPARE(r.correctParts(), r.totalParts() - lost);
        QCOMPARE(r.wrongCells, marked ? QStringList{key} : QStringList{});
        QCOMPARE(r.allOk, !marked);
    }

    // Tagging every cell of every table does not earn more than the tags that belong there
    // minus the ones that do not.
    void taggingEverythingDoesNotPay()
    {
        const VlanQuestion q = oneCore();
        VlanConfig c = VlanExerciseGenerator::solution(q);
        c.cells.clear();
        for (int s : q.accessSwitchIndexes()) {
            // The tables have 6, 4 and 3 ports, and 13 ports times 4 VLANs makes the 52 cells. The
            // other 10 need an untagged port and hold the wrong kind of tag.
            for (int p : q.tablePorts(s)) {
                for (const VlanInfo &v : q.vlans)
                    c.cells.set(VlanQuestion::cellKey(s, p, v.id), VlanTag::tagged);
            }
        }
        const VlanCheckResult r = VlanExerciseGenerator::check(q, c);
        // 52 access cells: the 3 uplink tags are right, 39 cells hold a tag that is not wanted.
        QCOMPARE(r.correctCells, 0);
        // 3 right cells less 39 stray ones would be negative. The cell score stops at 0, so the
        // points for placing and uplinks remain.
        QCOMPARE(r.correctParts(), 2);
    }

    void structuralVerdicts_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("placedOk");
        QTest::addColumn<bool>("uplinksOk");
        QTest::addColumn<bool>("trunkOk");
        QTest::addColumn<int>("lost");
        // In this column the points for failed verdicts come first and the lost cells second: here
        // the uplink verdict and the 3 core tags.
        QTest::newRow("two uplinks on one core port") << 0 << true << false << true << 1 + 3;
        // The 6 are the three tagged VLANs on both trunk ends.
        QTest::newRow("uplink on the trunk port") << 1 << true << true << false << 6;
        QTest::newRow("no trunk") << 2 << true << true << false << 6;
        // Placing and uplinks both fail, which costs 2, and the 3 core tags go with them. The
        // access cells, even those of switch 2, still score.
        QTest::newRow("a switch not placed") << 3 << false << false << true << 2 + 3;
        // Switch 3 sends no VLAN upwards, yet all 3 core tags are lost: those cells score only
        // when the uplinks as a whole are right.
        QTest::newRow("a switch without uplink") << 4 << true << false << true << 1 + 3;
    }
    // A wrong structure clears its verdict and leaves the cells that depend on it unscored.
    void structuralVerdicts()
    {
        QFETCH(int, variant);
        QFETCH(bool, placedOk);
        QFETCH(bool, uplinksOk);
        QFETCH(bool, trunkOk);
        QFETCH(int, lost);
        const VlanQuestion q = fixture();
        VlanConfig c = VlanExerciseGenerator::solution(q);
        switch (variant) {
        case 0:
            c.uplinks[2].corePort = 1;  // switch 3 onto core 0 port 1, beside switch 1
            break;
        case 1:
            c.uplinks[2].corePort = 4;  // switch 3 onto the trunk port of core 0
            // The port now leads to switch 3, whose VLAN is local. Tags left there from the model
            // answer would be stray and would cost further points.
            for (const VlanInfo &v : q.vlans)
                c.cells.remove(VlanQuestion::cellKey(0, 4, v.id));
            break;
        case 2:
            c.trunk.reset();
            break;
        case 3:
            c.placed.removeOne(2);
            break;
        case 4:
            c.uplinks.removeLast();
            break;
        }
        const VlanCheckResult r = VlanExerciseGenerator::check(q, c);
        QCOMPARE(r.placedOk, placedOk);
        QCOMPARE(r.uplinksOk, uplinksOk);
        QCOMPARE(r.trunkOk, trunkOk);
        QVERIFY(!r.allOk && !r.solved());
        // The total does not shrink with a broken structure, so unscored cells lower the result
        // and not the maximum.
        QCOMPARE(r.totalCells, 22);
        QCOMPARE(r.correctParts(), r.totalParts() - lost);
    }

    // Any pair of free ports carries the trunk, and any free core ports the uplinks.
    void anyFreePortsWork()
    {
        const VlanQuestion q = fixture();
        VlanConfig c = VlanExerciseGenerator::solution(q);
        // The trunk takes port 3 on core 0 and port 2 on core 100. The uplinks below use other
        // ports, so no port carries two links.
        c.trunk = VlanCoreTrunk{3, 2};
        c.uplinks = {{100, 4, 1}, {0, 1, 2}, {100, 1, 3}};
        c.cells.clear();
        const VlanConfig model = VlanExerciseGenerator::solution(q);
        // Access cells do not depend on how the cores are cabled and are copied as they are. Keys
        // of the two cores are left out and set anew below.
        for (const QString &key : model.cells.keys()) {
            if (!key.startsWith(u"0:") && !key.startsWith(u"100:"))
                c.cells.set(key, model.cells.value(key));
        }
        // Switch 1 now hangs on port 4 of core 100, so its two VLANs are tagged there, and VLAN 10
        // follows switch 2 to port 1 of core 0. Port 3 of core 100 gets no tag, because VLAN 50 is
        // local.
        for (int id : {60, 20})
            c.cells.set(VlanQuestion::cellKey(100, 4, id), VlanTag::tagged);
        c.cells.set(VlanQuestion::cellKey(0, 1, 10), VlanTag::tagged);
        for (int id : {60, 10, 20}) {
            c.cells.set(VlanQuestion::cellKey(0, 3, id), VlanTag::tagged);
            c.cells.set(VlanQuestion::cellKey(100, 2, id), VlanTag::tagged);
        }
        const VlanCheckResult r = VlanExerciseGenerator::check(q, c);
        QVERIFY2(r.solved(), qPrintable(r.wrongCells.join(u' ')));
    }

    // The stored state keeps its key order and reads back; odd values are skipped, not fatal.
    void examStateRoundTrip()
    {
        const VlanConfig solution = VlanExerciseGenerator::solution(fixture());
        const nlohmann::ordered_json state = vlanConfigToState(solution);
        QVERIFY(state.dump().starts_with(R"({"placed":[1,2,3],"uplinks":[{"coreSwitchIndex":0,"corePort":1,)"));
        QVERIFY(std::prev(state.end()).key() == "cells");
        QCOMPARE(QString::fromStdString(state.at("trunk").dump()), QStringLiteral(R"({"portOnCore0":4,"portOnCore1":4})"));
        // Cells that the model answer leaves without a tag are written out as none.
        QVERIFY(state.at("cells").at("100:4:50") == "none");
        // Without a trunk its key is left out altogether, while the other three are written even
        // when empty.
        QCOMPARE(QString::fromStdString(vlanConfigToState(VlanConfig{}).dump()),
                 QStringLiteral(R"({"placed":[],"uplinks":[],"cells":{}})"));

        // The map is put together by hand from the stored key names, so reading is tested apart
        // from writing.
        QVariantMap stored{{"placed", QVariantList{1, 2, 3}},
                           {"uplinks", QVariantList{QVariantMap{{"coreSwitchIndex", 0}, {"corePort", 1}, {"accessSwitch", 1}},
                                                    QVariantMap{{"coreSwitchIndex", 100}, {"corePort", 1}, {"accessSwitch", 2}},
                                                    QVariantMap{{"coreSwitchIndex", 0}, {"corePort", 2}, {"accessSwitch", 3}}}},
                           {"trunk", QVariantMap{{"portOnCore0", 4}, {"portOnCore1", 4}}},
                           {"cells", QVariantMap{}}};
        QVariantMap cells;
        for (const QString &key : solution.cells.keys())
            cells.insert(key, VlanTagX::name(solution.cells.value(key)));
        stored.insert("cells", cells);
        QVERIFY(VlanExerciseGenerator::check(fixture(), vlanConfigFromState(stored)).solved());

        const VlanConfig odd = vlanConfigFromState(
            {{"placed", QVariantList{1, "2", 1.0, QVariant()}},
             {"uplinks", QVariantList{QVariantMap{{"coreSwitchIndex", 100}, {"accessSwitch", 2}}, "x"}},
             {"trunk", QVariantList{4, 4}},
             {"cells", QVariantMap{{"1:1:60", "untagged"}, {"1:2:60", "U"}, {"1:8:60", 2}}}});
        // The text "2" and the null are dropped, and 1 and 1.0 together leave a single 1.
        QCOMPARE(odd.placed, QList<int>{1});
        // The missing corePort reads as 0 and the entry is kept; the text "x" is dropped.
        QCOMPARE(odd.uplinks, (QList<VlanAccessUplink>{{100, 0, 2}}));
        QVERIFY(!odd.trunk);
        // Only the full tag name is accepted. The short form U and the number 2 are both skipped.
        QCOMPARE(odd.cells.keys(), QStringList{"1:1:60"});
        // A container of the wrong type counts as empty, so the result equals a fresh
        // configuration.
        QCOMPARE(vlanConfigFromState({{"placed", "1,2"}, {"uplinks", 3}, {"cells", "x"}}), VlanConfig{});
    }
};

VELTARO_TEST_MAIN(TestVlan)
#include "tst_vlan.moc"
