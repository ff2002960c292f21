/*
 * Runs the parity, backup and chmod exercise screens inside a started application and compares
 * what their view models, QML items and stores report after taps, typing and key presses. One
 * fixture serves the whole run, and each test opens or embeds its own screens in it. The question
 * on a screen follows from a seed, so a test first searches for a seed that yields the kind it
 * needs and hands this seed to the screen. Expected values are then mostly read from the model's
 * question. Warnings gathered while a test runs make that test fail.
 */
#include "support/test_main.h"
#include "exercise_screen_fixture.h"
#include "modules/netzwerk/screens/backup_exercise_screen.h"
#include "modules/netzwerk/screens/chmod_exercise_screen.h"
#include "modules/netzwerk/screens/parity_exercise_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// Counts seeds up from 0 and returns the first whose question meets the predicate. This relies on
// the screen drawing the same question from the same seed. The loop ends only on a match, so pass
// a predicate the generator can meet. Generator has to be named at the call, while Pred is deduced
// from the lambda.
template <class Generator, class Pred>
int seedWhere(Pred pred)
{
    for (int seed = 0;; ++seed) {
        // A new random source per seed: one carried over from the round before would make the
        // question depend on earlier draws too, and the returned seed alone would not bring it
        // back.
        SeededRandom random(seed);
        if (pred(Generator::generate(random)))
            return seed;
    }
}

// The right answer through the screen's own taps.
void solve(ParityExerciseScreenModel *vm)
{
    // Taken from the question on screen, so the helper works for whichever kind comes up after a
    // "Weiter".
    const ParityBits expected = vm->question().expectedBits();
    // Kinds without an XOR row expect a single bit, which is chosen outright instead of being
    // toggled.
    if (!vm->xorAsk()) {
        vm->choose(expected.first());
        return;
    }
    // flip() inverts a cell, so only the positions that expect 1 are touched. For 0 1 1 0 these
    // are the indices 1 and 2. The row must still be at its initial zeros, otherwise a flip would
    // take a right bit away.
    for (int i = 0; i < expected.size(); ++i) {
        if (expected.at(i))
            vm->flip(i);
    }
}

// One verdict per grid row, in the order owner, group, others. A row without a verdict gives an
// empty string, so three empty strings mean an unjudged grid.
QStringList gridVerdicts(const ChmodExerciseScreenModel *vm)
{
    QStringList out;
    for (const QVariant &row : vm->gridRows())
        out.append(row.toMap().value("verdict").toString());
    return out;
}

// One tone per bar. Index 0 is a bar in front of the days, so day n stands at index n and a
// question with 3 days gives 4 tones.
QStringList barTones(const BackupExerciseScreenModel *vm)
{
    QStringList out;
    for (const QVariant &bar : vm->chartBars())
        out.append(bar.toMap().value("tone").toString());
    return out;
}

// The answer's keys in their stored order.
QStringList keysOf(const QString &raw)
{
    // Stays empty for text that does not parse or is not an object, which then fails the caller's
    // comparison.
    QStringList keys;
    // ordered_json keeps the keys as they were inserted. The default nlohmann::json sorts them by
    // name and would hide the order under test.
    const std::optional<nlohmann::ordered_json> answer = json::parse(raw.toUtf8());
    if (!answer || !answer->is_object())
        return keys;
    for (const auto &[key, value] : answer->items())
        keys.append(QString::fromStdString(key));
    return keys;
}

} // namespace

// The parity, backup and file-permission screens in the real application: practice with the
// stores, the wrong-answer dialog and the solution, the exam answer and the review.
class TestItOpsScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Shared by the whole run: init() empties it before a test and cleanup() reads it afterwards.
    // It is declared before the fixture and therefore destroyed after it.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        // Created before anything else, because init() dereferences the pointer ahead of the first
        // test.
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1600);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    // Runs after each test function, so a warning is reported for the test that raised it, one
    // warning per line.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // The P row tapped right, then four more right answers: each passes its streak to the
    // score (the fifth in a row earns the bonus) and the best streak. A wrong one costs half a
    // point and offers the solution, which fills the row, keeps the red banner and finishes
    // the task.
    void parityStreakAndSolution()
    {
        // The xorParity kind asks for a whole row, which gives the test the cells parityCell_P_0
        // and onwards to tap.
        auto *vm = f.open<ParityExerciseScreenModel>(
            QStringLiteral("ParityExerciseScreen"),
            seedWhere<ParityExerciseGenerator>([](const ParityQuestion &q) { return q.ask == ParityAsk::xorParity; }));
        QVERIFY(vm);
        QCOMPARE(f.text(QStringLiteral("exerciseQuestion")), QStringLiteral("Berechne die Paritätszeile P per XOR."));
        const ParityBits expected = vm->question().expectedBits();
        // The first answer goes through the real cells. The later rounds use solve(), which calls
        // the model directly and is independent of the kind.
        for (int i = 0; i < expected.size(); ++i) {
            if (expected.at(i))
                f.click(QStringLiteral("parityCell_P_%1").arg(i));
        }
        // The P row is the last one. Its eight bits are confirmed before the answer is handed in.
        QTRY_COMPARE(vm->rows().last().toMap().value("bits").toList().size(), 8);
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Richtig – tippe auf Weiter."));
        QCOMPARE(vm->rows().last().toMap().value("verdict").toString(), QStringLiteral("ok"));
        f.screenshot(QStringLiteral("parity-right"));
        // The stored total after each round. Rounds one to four add 1 each; the fifth adds 4, its
        // own point and a bonus of 3, so 4 becomes 8.
        const double scores[] = {1, 2, 3, 4, 8};
        // The taps above already answered round 1. Each pass therefore checks the stores first,
        // moves on, and then answers for the next pass. Round 5 answers nothing, which leaves a
        // new question open for the wrong answer below.
        for (int round = 1; round <= 5; ++round) {
            QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::parity), scores[round - 1]);
            QTRY_COMPARE(ExerciseStreakStore::best(ExerciseStreakKind::parity), round);
            QCOMPARE(vm->streak(), round);
            QCOMPARE(vm->solved(), round);
            vm->check();  // continue
            // Waits until the next question is open. solve() reads the current question, so a call
            // before this point could work on the old one.
            QTRY_VERIFY(!vm->answered() && !vm->hasResult());
            if (round < 5) {
                solve(vm);
                vm->check();
                QTRY_VERIFY(vm->answered());
            }
        }

        // Solves first and then spoils one bit, which makes a complete but wrong answer for either
        // kind. flip(0) inverts the first cell, and 1 - expected turns a 1 into 0 and a 0 into 1.
        solve(vm);
        if (vm->xorAsk())
            vm->flip(0);
        else
            vm->choose(1 - vm->question().expectedBits().first());
        vm->check();
        // The lookup can give null while the dialog does not exist yet, so the pointer is tested
        // before isVisible().
        QTRY_VERIFY(f.item(QStringLiteral("exerciseRevealSolution")) && f.item(QStringLiteral("exerciseRevealSolution"))->isVisible());
        // 8 less half a point is 7.5. The best streak keeps its 5, while the running streak falls
        // to 0.
        QCOMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::parity), 7.5);
        QCOMPARE(ExerciseStreakStore::best(ExerciseStreakKind::parity), 5);
        QCOMPARE(vm->streak(), 0);
        // Puts away cards that the gained points may have raised, so that the next click reaches
        // the dialog's button.
        f.closeLevelUpCards();
        f.click(QStringLiteral("exerciseRevealSolution"));
        f.closed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – XOR spaltenweise bzw. Einsen zählen."));
        QCOMPARE(f.text(QStringLiteral("parityExpected")), QStringLiteral("Erwartet: ") + vm->question().expectedLabel());
        QCOMPARE(f.item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));
        QVERIFY(!f.item(QStringLiteral("exerciseNewTask"))->isEnabled());
        // Still 7.5: revealing the solution takes no further points.
        QCOMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::parity), 7.5);
        f.screenshot(QStringLiteral("parity-solution"));
    }

    // Day 1 typed: the chart shows it. Checked with the rest empty: day 1 right, the others
    // wrong in the fields and the bars; typing again clears the verdict. All days right: the
    // formula under the banner and the day fields locked.
    void backupDayByDay()
    {
        auto *vm = f.open<BackupExerciseScreenModel>(
            QStringLiteral("BackupExerciseScreen"),
            seedWhere<BackupExerciseGenerator>([](const BackupQuestion &q) { return q.ask == BackupAsk::differential; }));
        QVERIFY(vm);
        // A copy, so the expected values below belong to the question that was opened.
        const BackupQuestion q = vm->question();
        QCOMPARE(vm->givenRows().size(), 4);
        QCOMPARE(vm->dayControllers().size(), q.days);
        // cumulativeGb() counts days from 1 and dayControllers() from 0, so day d belongs to
        // controller d - 1.
        f.typeInto(QStringLiteral("backupDay1Input"), QString::number(q.cumulativeGb(1)));
        QTRY_COMPARE(vm->dayControllers().first()->text(), QString::number(q.cumulativeGb(1)));
        // Bar 0 is right from the start, and day 1 is filled but not judged, hence "accent". The
        // loop appends until there are q.days + 1 tones: for 4 days ok, accent, none, none, none.
        QStringList tones{"ok", "accent"};
        while (tones.size() <= q.days)
            tones.append(QStringLiteral("none"));
        QCOMPARE(barTones(vm), tones);

        // A wrong check brings up the dialog. Choosing to keep trying leaves the task open with
        // its verdict in view.
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe Voll, Änderung und die Formel."));
        QCOMPARE(vm->dayMarks().first(), QStringLiteral("ok"));
        // An empty day counts as wrong, so only day 1 is missing from the count.
        QCOMPARE(vm->dayMarks().count(QStringLiteral("wrong")), q.days - 1);
        QCOMPARE(barTones(vm).at(2), QStringLiteral("wrong"));
        // The formula stays hidden as long as the task can still be solved.
        QVERIFY(f.text(QStringLiteral("backupExpected")).isEmpty());
        f.screenshot(QStringLiteral("backup-wrong"));
        // The typed value need not be right, because any change of the input withdraws the
        // verdict.
        f.typeInto(QStringLiteral("backupDay2Input"), QStringLiteral("1"));
        QTRY_COMPARE(f.bannerText(), QString());

        // Writes to the controllers directly and replaces the 1 typed for day 2. The unit behind
        // the number is deliberate: "12 GB" has to count like "12".
        for (int day = 1; day <= q.days; ++day)
            vm->dayControllers().at(day - 1)->setText(QString::number(q.cumulativeGb(day)) + QStringLiteral(" GB"));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Richtig – tippe auf Weiter."));
        QCOMPARE(f.text(QStringLiteral("backupExpected")), QStringLiteral("Erwartet: ") + q.formula() + QStringLiteral(" GB"));
        QVERIFY(f.item(QStringLiteral("backupDay1Input"))->property("readOnly").toBool());
        // The days plus the bar in front of them.
        QCOMPARE(barTones(vm).count(QStringLiteral("ok")), q.days + 1);
        f.screenshot(QStringLiteral("backup-right"));
    }

    // After a right total the field stays editable; an edit removes the verdict only.
    void backupGenerationsStaysEditable()
    {
        auto *vm = f.open<BackupExerciseScreenModel>(
            QStringLiteral("BackupExerciseScreen"),
            seedWhere<BackupExerciseGenerator>([](const BackupQuestion &q) { return q.ask == BackupAsk::generations; }));
        QVERIFY(vm);
        // This kind asks for one total, so there are neither day fields nor a chart.
        QVERIFY(vm->dayControllers().isEmpty());
        QVERIFY(!f.item(QStringLiteral("backupChart"))->isVisible());
        f.typeInto(QStringLiteral("backupAnswerInput"), QString::number(vm->question().expectedGb()));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());
        QVERIFY(!f.item(QStringLiteral("backupAnswerInput"))->property("readOnly").toBool());
        f.closeLevelUpCards();
        f.screenshot(QStringLiteral("backup-generations"));
        // The click gives the field the focus. The key is sent to the window, which passes it to
        // the focused item.
        f.click(QStringLiteral("backupAnswerInput"));
        QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        QTRY_VERIFY(!vm->hasResult());
        // The task stays answered without its verdict, so the button still leads on instead of
        // judging the edited text.
        QVERIFY(vm->answered());
        QCOMPARE(f.item(QStringLiteral("exerciseCheck"))->property("text").toString(), QStringLiteral("Weiter…"));
    }

    // The grid set to owner and group right, others one bit off: the verdict colours the
    // class labels; a tap removes it. A typed value keeps its verdict while it is edited.
    void chmodGridAndField()
    {
        auto *vm = f.open<ChmodExerciseScreenModel>(
            QStringLiteral("ChmodExerciseScreen"),
            seedWhere<ChmodExerciseGenerator>([](const ChmodQuestion &q) { return q.ask == ChmodAsk::rwx; }));
        QVERIFY(vm);
        const ChmodMode m = vm->question().mode;
        // XOR with 1 inverts the lowest bit and stays within 0 to 7: 5 becomes 4 and 4 becomes 5.
        // Whatever mode the seed gives, just the third class is wrong.
        const int target[] = {m.owner, m.group, m.others ^ 1};
        const QString keys[] = {"u", "g", "o"};
        for (int row = 0; row < 3; ++row) {
            // 4, 2 and 1 are read, write and execute. A 6 for the owner taps chmodCell_u4 and
            // chmodCell_u2. The grid has to start empty, since a tap toggles.
            for (int bit : {4, 2, 1}) {
                if (target[row] & bit)
                    f.click(QStringLiteral("chmodCell_%1%2").arg(keys[row]).arg(bit));
            }
        }
        QTRY_COMPARE(f.text(QStringLiteral("chmodListing")), (ChmodMode{target[0], target[1], target[2]}).ls());
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(gridVerdicts(vm), (QStringList{"ok", "ok", "wrong"}));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe die Rechte."));
        f.screenshot(QStringLiteral("chmod-grid-wrong"));
        // Toggles the one wrong bit back. The verdicts of the two right rows go as well, and the
        // next check succeeds.
        f.click(QStringLiteral("chmodCell_o1"));
        QTRY_COMPARE(gridVerdicts(vm), (QStringList{"", "", ""}));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(vm->answered());

        vm = f.open<ChmodExerciseScreenModel>(
            QStringLiteral("ChmodExerciseScreen"),
            seedWhere<ChmodExerciseGenerator>([](const ChmodQuestion &q) { return q.ask == ChmodAsk::octal; }));
        QVERIFY(vm);
        QVERIFY(!f.item(QStringLiteral("chmodGrid"))->isVisible());
        // The same one-bit error in octal form: 755 gives 754, and typing 7549 must leave 754 in
        // the field.
        const QString wrong = ChmodMode{vm->question().mode.owner, vm->question().mode.group, vm->question().mode.others ^ 1}.octal();
        f.typeInto(QStringLiteral("chmodOctalInput"), wrong + QStringLiteral("9"));
        QTRY_COMPARE(vm->octal()->text(), wrong);  // three digits 0 to 7 at most
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        f.click(QStringLiteral("chmodOctalInput"));
        QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        // Waits for the shorter text first, so that banner and mark are compared after the edit
        // has arrived.
        QTRY_COMPARE(vm->octal()->text().size(), 2);
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe die Rechte."));
        QCOMPARE(vm->octalMark(), QStringLiteral("wrong"));
        f.screenshot(QStringLiteral("chmod-octal-wrong"));
    }

    // Inside an exam: no button, the collector's answer in its key order with the given
    // summary, the state and the parts.
    void examAnswers()
    {
        EmbeddedExercise chmod;
        f.embed(chmod, QStringLiteral("ChmodExerciseScreen"),
                seedWhere<ChmodExerciseGenerator>([](const ChmodQuestion &q) {
                    // The mode is fixed along with the kind, because the JSON below is compared
                    // with literal digits.
                    return q.ask == ChmodAsk::rwx && q.mode == ChmodMode{7, 5, 5};
                }),
                false);
        // Searches below this page only. The test embeds further pages later, and names such as
        // exerciseCheck can occur in more than one.
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), chmod.page)->isVisible());
        auto *cvm = chmod.vm<ChmodExerciseScreenModel>();
        // Sets 7 (4+2+1), then 5 (4+1), then 4. The question wants 7, 5, 5, so two of three parts
        // are right.
        for (int bit : {4, 2, 1})
            cvm->toggle(QStringLiteral("u"), bit);
        for (int bit : {4, 1})
            cvm->toggle(QStringLiteral("g"), bit);
        cvm->toggle(QStringLiteral("o"), 4);
        const QString raw = chmod.controller->take();
        QCOMPARE(keysOf(raw), (QStringList{"ok", "given", "exerciseKind", "givenState", "correctParts", "totalParts"}));
        QVERIFY2(raw.contains(u"\"ok\":false,\"given\":\"owner=7 group=5 others=4 octal=\",\"exerciseKind\":\"chmod\","
                              u"\"givenState\":{\"owner\":7,\"group\":5,\"others\":4,\"octal\":\"\",\"ask\":\"rwx\"},"
                              u"\"correctParts\":2,\"totalParts\":3"),
                 qPrintable(raw));
        // Taking the answer shows no verdict on the page.
        QVERIFY(!cvm->hasResult());

        EmbeddedExercise parity;
        f.embed(parity, QStringLiteral("ParityExerciseScreen"),
                seedWhere<ParityExerciseGenerator>([](const ParityQuestion &q) { return q.ask == ParityAsk::oddBit; }), false);
        // A page without input still hands over an answer: a dash as summary, no bits, a null
        // parity bit and none of its one part right.
        const QString untouched = parity.controller->take();
        QVERIFY2(untouched.contains(u"\"ok\":false,\"given\":\"—\",\"exerciseKind\":\"parity\",\"givenState\":{\"bits\":[],"
                                    u"\"parityBit\":null,\"xorAnswer\":[0]},\"correctParts\":0,\"totalParts\":1"),
                 qPrintable(untouched));

        EmbeddedExercise backup;
        // Three days are required, since the expected text names exactly Tag 1 to Tag 3.
        const int seed =
            seedWhere<BackupExerciseGenerator>([](const BackupQuestion &q) { return q.ask == BackupAsk::incremental && q.days == 3; });
        f.embed(backup, QStringLiteral("BackupExerciseScreen"), seed, false);
        auto *bvm = backup.vm<BackupExerciseScreenModel>();
        bvm->dayControllers().at(0)->setText(QString::number(bvm->question().cumulativeGb(1)));
        // The blanks are dropped in the summary but kept in givenState, so a review can show the
        // text as it was typed.
        bvm->dayControllers().at(1)->setText(QStringLiteral(" 7 "));
        const QString days = backup.controller->take();
        // %1 stands in the text twice, and a single arg() call replaces both.
        QVERIFY2(days.contains(QStringLiteral("\"given\":\"Tag 1: %1; Tag 2: 7; Tag 3: \",\"exerciseKind\":\"backup\","
                                              "\"givenState\":{\"answer\":\"\",\"days\":{\"1\":\"%1\",\"2\":\" 7 \",\"3\":\"\"}}")
                                   .arg(bvm->question().cumulativeGb(1))),
                 qPrintable(days));
        QVERIFY(days.startsWith(u"{\"ok\":false"));
    }

    // A stored answer restored, judged and locked; the solution alone judged right.
    void reviews()
    {
        const int seed = seedWhere<ChmodExerciseGenerator>([](const ChmodQuestion &q) {
            return q.ask == ChmodAsk::rwx && q.mode == ChmodMode{7, 5, 5};
        });
        // Has the shape of the givenState in examAnswers(). Others is 4 where the question wants
        // 5.
        const QVariantMap stored{{"owner", 7}, {"group", 5}, {"others", 4}, {"octal", ""}, {"ask", "rwx"}};
        EmbeddedExercise chmod;
        f.embed(chmod, QStringLiteral("ChmodExerciseScreen"), seed, true, {{"reviewState", stored}});
        auto *cvm = chmod.vm<ChmodExerciseScreenModel>();
        QVERIFY(cvm->locked() && !cvm->gridInteractive());
        QCOMPARE(gridVerdicts(cvm), (QStringList{"ok", "ok", "wrong"}));
        QCOMPARE(f.bannerText(chmod.page), QStringLiteral("Noch nicht – prüfe die Rechte."));
        // The page is locked, so this toggle must have no effect: others stays at r-- in the
        // listing.
        cvm->toggle(QStringLiteral("o"), 1);
        QCOMPARE(cvm->gridListing(), QStringLiteral("-rwxr-xr--"));
        QVERIFY(f.item(QStringLiteral("chmodOctalInput"), chmod.page)->property("readOnly").toBool());
        f.screenshot(QStringLiteral("chmod-review"));

        EmbeddedExercise reveal;
        f.embed(reveal, QStringLiteral("ChmodExerciseScreen"), seed, true, {{"reviewState", stored}, {"reviewRevealSolution", true}});
        auto *rvm = reveal.vm<ChmodExerciseScreenModel>();
        // The page now shows the solution 755, yet the verdict still judges the stored 754 and
        // remains wrong.
        QCOMPARE(rvm->gridListing(), QStringLiteral("-rwxr-xr-x"));
        QCOMPARE(rvm->octal()->text(), QStringLiteral("755"));
        QVERIFY(!rvm->resultOk());
        QCOMPARE(f.text(QStringLiteral("chmodExpected"), reveal.page), QString::fromUtf8("Erwartet: chmod 755  ·  rwxr-xr-x"));

        EmbeddedExercise parity;
        f.embed(parity, QStringLiteral("ParityExerciseScreen"),
                seedWhere<ParityExerciseGenerator>([](const ParityQuestion &q) { return q.ask == ParityAsk::xorMissing; }), true,
                {{"reviewRevealSolution", true}});
        auto *pvm = parity.vm<ParityExerciseScreenModel>();
        // No stored answer is passed here, so the solution itself is what gets judged.
        QVERIFY(pvm->resultOk() && pvm->solutionShown());
        // A review has no "Weiter" to tap: the verdict stands alone.
        QCOMPARE(f.bannerText(parity.page), QStringLiteral("Richtig."));
        // missingIndex is the row the question left open, which is the row the solution filled.
        const QVariantMap asked = pvm->rows().at(pvm->question().missingIndex).toMap();
        QCOMPARE(asked.value("marks").toList().size(), 8);
        QVERIFY(!asked.value("marks").toList().contains(QStringLiteral("wrong")));
        QVERIFY(!asked.value("editable").toBool());
        f.screenshot(QStringLiteral("parity-review-solution"));

        EmbeddedExercise backup;
        f.embed(backup, QStringLiteral("BackupExerciseScreen"),
                seedWhere<BackupExerciseGenerator>([](const BackupQuestion &q) { return q.ask == BackupAsk::incremental; }), true,
                {{"reviewState", QVariantMap{{"answer", ""}, {"days", QVariantMap{{"1", "1"}}}}}, {"reviewRevealSolution", true}});
        auto *bvm = backup.vm<BackupExerciseScreenModel>();
        QVERIFY(!bvm->resultOk());
        // The stored 1 gives way to the solution's value, while the tone of day 1 at index 1 still
        // reports the stored answer as wrong.
        QCOMPARE(bvm->dayControllers().first()->text(), QString::number(bvm->question().cumulativeGb(1)));
        QCOMPARE(bvm->dayExpected().first(), QStringLiteral("%1 GB").arg(bvm->question().cumulativeGb(1)));
        QCOMPARE(barTones(bvm).at(1), QStringLiteral("wrong"));
        f.screenshot(QStringLiteral("backup-review-solution"));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included here, after the class
// definition.
VELTARO_TEST_MAIN(TestItOpsScreens)
#include "tst_it_ops_screens.moc"
