/*
 * Drives the RAID exercise in its three uses: practised by hand, embedded in an exam and shown
 * again as a review. The expected values come from the question itself, read from the view model
 * or generated again with the page's seed, so the tests don't depend on particular numbers. The
 * application is started once and shared, and a test fails when warnings were collected while it
 * ran. practice() is one long sequence in which each step builds on the state left by the one
 * before, while exam() and review() embed pages of their own.
 */
#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "modules/tools/screens/raid_exercise_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QTest>

// The RAID exercise in the real application: a verdict per asked field that stays while the
// learner edits, the expected lines after the solution, counters a new start resets, the exam
// answer and the review.
class TestRaidScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created before the application starts. init() empties it, so warnings from the start-up are
    // not charged to the first test.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    // The answer item is called raid_ plus the field name, and the editor that takes the keys has
    // Input added to that.
    static QString inputName(RaidField field) { return QStringLiteral("raid_") + RaidFieldX::name(field) + QStringLiteral("Input"); }
    // The optional item says where to search. review() needs it, because two pages with the same
    // item names exist there at once. A missing item gives an empty text, which matches neither ok
    // nor wrong.
    QString markOf(RaidField field, QQuickItem *from = nullptr) const
    {
        QQuickItem *answer = f.item(QStringLiteral("raid_") + RaidFieldX::name(field), from);
        return answer ? answer->property("mark").toString() : QString();
    }
    QString expectedOf(RaidField field) const
    {
        QQuickItem *answer = f.item(QStringLiteral("raid_") + RaidFieldX::name(field));
        return answer ? answer->property("expected").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1200);
    }
    // Ends the application while the folders and the warning collector still exist.
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    // A failure here counts against the test that has just run.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void practice()
    {
        auto *vm = f.open<RaidExerciseScreenModel>(QStringLiteral("RaidExerciseScreen"), 3);
        QVERIFY(vm && vm->picking());
        f.screenshot(QStringLiteral("raid-picker"));
        f.click(QStringLiteral("exerciseDifficulty2"));
        QTRY_VERIFY(vm->hasTask());
        // Kept as a copy, since the checks below still need this question while the page moves on.
        const RaidQuestion q = vm->question();
        QCOMPARE(q.difficulty, RaidDifficulty::hard);
        QCOMPARE(f.text(QStringLiteral("givenValue"), f.item(QStringLiteral("raidGiven_groesse"))),
                 q.scenario.valueOf(RaidField::groesse));

        // All right but the first field: its mark is red, the others green, and editing keeps them.
        const RaidField first = q.askedFields.first();
        f.typeInto(inputName(first), QStringLiteral("1"));
        for (RaidField field : q.askedFields.mid(1))
            f.typeInto(inputName(field), q.scenario.answerRaw(field));
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseKeepTrying"));
        f.closed(QStringLiteral("exerciseKeepTrying"));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe die markierten Felder."));
        QCOMPARE(markOf(first), QStringLiteral("wrong"));
        QCOMPARE(markOf(q.askedFields.last()), QStringLiteral("ok"));
        // typeInto() appends: the 1 typed before stays, so the field now holds 12, as the check
        // after the solution confirms. Mark and banner belong to the last check and don't follow
        // the edit.
        f.typeInto(inputName(first), QStringLiteral("2"));
        QCOMPARE(markOf(first), QStringLiteral("wrong"));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe die markierten Felder."));
        f.screenshot(QStringLiteral("raid-not-yet"));

        // The solution: the texts stay, the wrong field shows what was expected.
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseRevealSolution"));
        f.closed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QCOMPARE(vm->input(first)->text(), QStringLiteral("12"));
        QCOMPARE(expectedOf(first), q.scenario.valueOf(first));
        // A field that was answered right gets no expected text.
        QCOMPARE(expectedOf(q.askedFields.last()), QString());
        QVERIFY(f.item(inputName(first))->property("readOnly").toBool());
        // The same button now leads on: the next click on it brings a new task instead of a check.
        QCOMPARE(f.text(QStringLiteral("exerciseCheck")), QStringLiteral("Weiter…"));
        f.screenshot(QStringLiteral("raid-solution"));

        // Continue, answer right: the counters count; a new start sets them to 0.
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_VERIFY(!vm->answered());
        // The question is read anew, as q still describes the previous task. The fields get the
        // display form from valueOf() here, not answerRaw() as before, so both forms have to be
        // accepted.
        for (RaidField field : vm->question().askedFields)
            vm->input(field)->setText(vm->question().scenario.valueOf(field));
        f.click(QStringLiteral("exerciseCheck"));
        QTRY_COMPARE(f.bannerText(), QStringLiteral("Richtig – tippe auf Weiter."));
        // Two tasks are done but one is counted: the task with the revealed solution adds nothing.
        QCOMPARE(vm->solved(), 1);
        // Polled, because the score may reach the storage later than the banner shows the verdict.
        QTRY_COMPARE(ExerciseScreenFixture::storedScore(ExerciseScoreKind::raid), 1.0);
        f.closeLevelUpCards();
        f.click(QStringLiteral("raidChangeDifficulty"));
        QTRY_VERIFY(vm->picking());
        QCOMPARE(vm->fields(), QVariantList());
        f.click(QStringLiteral("exerciseDifficulty0"));
        QTRY_VERIFY(vm->hasTask());
        QCOMPARE(vm->solved(), 0);
        QCOMPARE(vm->streak(), 0);
        f.screenshot(QStringLiteral("raid-easy"));
    }

    // The exam's seed and difficulty give the question; the collector reports every asked field
    // untrimmed and the summary only those with text.
    void exam()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("RaidExerciseScreen"), 21, false, {{"difficulty", "hard"}});
        auto *vm = exam.vm<RaidExerciseScreenModel>();
        // Runs the generator a second time with the seed given to the page. The questions match as
        // long as the page draws nothing from its random source before generating.
        SeededRandom random(21);
        const RaidQuestion q = RaidExerciseGenerator::generate(random, RaidDifficulty::hard);
        QCOMPARE(vm->question(), q);
        QVERIFY(!f.item(QStringLiteral("exerciseCheck"), exam.page)->isVisible());
        const RaidField first = q.askedFields.at(0), second = q.askedFields.at(1);
        // The blanks tell the two outputs apart: givenState keeps them, given drops them, and the
        // answer still counts as right.
        vm->input(first)->setText(QStringLiteral(" ") + q.scenario.answerRaw(first) + QStringLiteral(" "));
        QString state = QStringLiteral("\"%1\":\" %2 \",\"%3\":\"\"").arg(RaidFieldX::name(first), q.scenario.answerRaw(first),
                                                                    RaidFieldX::name(second));
        // The test is written for two or three asked fields: at(1) needs the second, and a third
        // adds one more empty entry.
        if (q.askedFields.size() == 3)
            state += QStringLiteral(",\"%1\":\"\"").arg(RaidFieldX::name(q.askedFields.at(2)));
        // One right part out of two or three leaves ok false. The call with three strings fills %1
        // to %3, then the number fills %4, the lowest placeholder left.
        QCOMPARE(exam.controller->take(),
                 QStringLiteral("{\"ok\":false,\"given\":\"%1=%2\",\"exerciseKind\":\"raid\",\"givenState\":{\"fields\":{%3}},"
                                "\"correctParts\":1,\"totalParts\":%4}")
                     .arg(RaidFieldX::name(first), q.scenario.answerRaw(first), state)
                     .arg(q.askedFields.size()));
    }

    // A stored answer comes back with its verdicts; with the solution alone every field shows
    // its expected text and is right.
    void review()
    {
        EmbeddedExercise stored;
        SeededRandom random(8);
        const RaidQuestion q = RaidExerciseGenerator::generate(random, RaidDifficulty::medium);
        QVariantMap fields;
        // The first field gets its right answer and the others 0, which counts as wrong. The
        // overall result can therefore be right only if a single field is asked.
        for (RaidField field : q.askedFields)
            fields.insert(RaidFieldX::name(field), field == q.askedFields.first() ? q.scenario.answerRaw(field) : QStringLiteral("0"));
        f.embed(stored, QStringLiteral("RaidExerciseScreen"), 8, true,
                {{"difficulty", "medium"}, {"reviewState", QVariantMap{{"fields", fields}}}});
        auto *vm = stored.vm<RaidExerciseScreenModel>();
        QCOMPARE(vm->input(q.askedFields.first())->text(), q.scenario.answerRaw(q.askedFields.first()));
        QCOMPARE(markOf(q.askedFields.first(), stored.page), QStringLiteral("ok"));
        QCOMPARE(vm->resultOk(), q.askedFields.size() == 1);
        QVERIFY(!vm->inputsEnabled());
        // A review has no "Weiter" for the hint to point at.
        QCOMPARE(f.text(QStringLiteral("exerciseHint"), stored.page),
                 QString::fromUtf8("Ergänze die fehlenden Werte. Brutto = Anzahl × kleinste Platte. Netto je nach RAID-Level."));

        // No reviewState is passed, so the fields are filled from the solution, in the display
        // form of valueOf() instead of the raw answer.
        EmbeddedExercise revealed;
        f.embed(revealed, QStringLiteral("RaidExerciseScreen"), 8, true, {{"difficulty", "medium"}, {"reviewRevealSolution", true}});
        auto *rvm = revealed.vm<RaidExerciseScreenModel>();
        for (RaidField field : q.askedFields) {
            QCOMPARE(rvm->input(field)->text(), q.scenario.valueOf(field));
            QCOMPARE(markOf(field, revealed.page), QStringLiteral("ok"));
        }
        QVERIFY(rvm->resultOk());
        f.screenshot(QStringLiteral("raid-review"));
    }
};

// The include below brings in moc's code for the class and has to follow its declaration.
VELTARO_TEST_MAIN(TestRaidScreen)
#include "tst_raid_screen.moc"
