/*
 * Pins down the table of generated task kinds and the scoring rules applied to typed answers. The
 * first four tests read the table by kind, as an ordered catalogue, and by a kind's name or an id
 * built from it. The answer and points tests are data driven: QTest feeds the rows of a _data slot
 * to the slot of the same name, which fetches the columns by name. The slots share no state, so
 * each can run alone.
 */
#include "support/test_main.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_generated.h"
#include "modules/instructor/services/instructor_topic_hub.h"

#include <QTest>

using K = InstructorGeneratedKind;

class TestInstructorGenerated : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The totals catch a single kind that is added, dropped or reclassified, so they change
    // together with the table. Two opposite changes cancel out here, which is why kindFacts names
    // some kinds directly.
    void tableCounts()
    {
        const QList<K> &kinds = instructorGeneratedKinds();
        QCOMPARE(kinds.size(), 48);
        QMap<InstructorDifficulty, int> byDifficulty;
        int notAp1 = 0, notFisi = 0, notAe = 0, fidp = 0;
        for (K kind : kinds) {
            ++byDifficulty[instructorGeneratedDefaultDifficulty(kind)];
            // The first three flags count the kinds they leave out and the last one the kinds it
            // holds: 8, 10 and 17 below mean 40, 38 and 31 of the 48 kinds inside, against 27.
            notAp1 += instructorGeneratedIsAp1Relevant(kind) ? 0 : 1;
            notFisi += instructorGeneratedIsFisiTrack(kind) ? 0 : 1;
            notAe += instructorGeneratedIsAeTrack(kind) ? 0 : 1;
            fidp += instructorGeneratedIsFidpTrack(kind) ? 1 : 0;
        }
        // 30 + 8 + 10 gives 48, so no kind falls outside these three difficulties.
        QCOMPARE(byDifficulty.value(InstructorDifficulty::easy), 30);
        QCOMPARE(byDifficulty.value(InstructorDifficulty::medium), 8);
        QCOMPARE(byDifficulty.value(InstructorDifficulty::hard), 10);
        QCOMPARE(notAp1, 8);
        QCOMPARE(notFisi, 10);
        QCOMPARE(notAe, 17);
        QCOMPARE(fidp, 27);
    }

    void kindFacts()
    {
        QCOMPARE(instructorGeneratedDefaultDifficulty(K::umlClass), InstructorDifficulty::easy);
        QCOMPARE(instructorGeneratedDefaultDifficulty(K::umlUseCase), InstructorDifficulty::easy);
        QCOMPARE(instructorGeneratedDefaultDifficulty(K::relModel), InstructorDifficulty::hard);
        QCOMPARE(instructorGeneratedDefaultDifficulty(K::handlungsschritt), InstructorDifficulty::medium);
        QCOMPARE(instructorGeneratedMeta(K::parity).title, QString::fromUtf16(u"Parität / XOR"));
        QCOMPARE(instructorGeneratedMeta(K::parity).group, "IT-Systeme");
        QCOMPARE(instructorGeneratedMeta(K::cryptoXor).group, "IT-Sicherheit");
        QCOMPARE(instructorGeneratedMeta(K::handlungsschritt).group, "Netzwerktechnik");
        // Only the application-development track offers these.
        for (K kind : {K::httpRest, K::umlSequence, K::umlState}) {
            QVERIFY(instructorGeneratedIsAeTrack(kind));
            QVERIFY(!instructorGeneratedIsAp1Relevant(kind) && !instructorGeneratedIsFisiTrack(kind)
                    && !instructorGeneratedIsFidpTrack(kind));
        }
        // Leaving the first exam does not tie a kind to application development: this one stays on
        // two other tracks.
        QVERIFY(!instructorGeneratedIsAp1Relevant(K::raid) && instructorGeneratedIsFisiTrack(K::raid)
                && instructorGeneratedIsFidpTrack(K::raid));
        QCOMPARE(instructorGeneratedKindDebugText(K::eui64), "InstructorGeneratedKind.eui64");
    }

    // The order of the catalogue is part of what is tested, not just its contents.
    void catalogueOrder()
    {
        const QList<InstructorGeneratedMeta> &catalog = instructorGeneratedCatalog();
        QCOMPARE(catalog.size(), 48);
        QList<K> seen;
        for (const InstructorGeneratedMeta &meta : catalog) {
            // 48 entries without a repeat mean 48 different kinds, as many as the kind list holds.
            QVERIFY(!seen.contains(meta.kind));
            seen.append(meta.kind);
        }
        // Positions count from 0, so 47 is the last entry. A kind inserted further up moves each
        // later one by one place.
        QCOMPARE(catalog.at(7).kind, K::cryptoCaesar);
        QCOMPARE(catalog.at(34).kind, K::wisoRechtsform);
        QCOMPARE(catalog.at(35).kind, K::topology);  // after the economics kinds
        QCOMPARE(catalog.at(42).kind, K::bpmn);
        QCOMPARE(catalog.at(43).kind, K::epk);
        QCOMPARE(catalog.at(44).kind, K::umlState);
        QCOMPARE(catalog.at(47).title, "Handlungsschritt (mehrteilig)");
    }

    // The strict lookup takes an exact name, case included, and yields an empty optional for
    // anything else. The second lookup also takes an id, a name followed by an underscore and a
    // number.
    void lookupByName()
    {
        QCOMPARE(instructorGeneratedKindFromName("umlClass"), K::umlClass);
        QVERIFY(!instructorGeneratedKindFromName("UmlClass"));
        QVERIFY(!instructorGeneratedKindFromName("umlClass_3"));
        QVERIFY(!instructorGeneratedKindFromName(""));
        QCOMPARE(instructorGeneratedKindFromNameOrId("umlClass_3"), K::umlClass);
        QCOMPARE(instructorGeneratedKindFromNameOrId("subnettingV6_12"), K::subnettingV6);
        // The whole part before the underscore has to be a name. A plain prefix test would wrongly
        // find umlClass in "umlClassic_3".
        QVERIFY(!instructorGeneratedKindFromNameOrId("umlClassic_3"));
        QVERIFY(!instructorGeneratedKindFromNameOrId("_3"));
    }

    void answersMatch_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("match");

        // Case and blanks do not count: both sides come down to "router,switch".
        QTest::newRow("equal after normalising") << "Router, Switch" << " router,switch " << true;
        QTest::newRow("equal parts") << "Router, Switch" << "Router / Switch" << true;
        // Parts are compared position by position, so the right words in another order are still
        // wrong.
        QTest::newRow("parts out of order") << "Router, Switch" << "Switch, Router" << false;
        // Umlauts and sharp s are folded to their two-letter spellings, so both sides become
        // "gruesse".
        QTest::newRow("umlauts spelt out") << QString::fromUtf16(u"Grüße") << "GRUESSE" << true;
        QTest::newRow("no-break space ignored") << "10 GB" << QString("10") + QChar(0xA0) + "gb" << true;
        QTest::newRow("tab kept") << "ab" << "a\tb" << false;
        QTest::newRow("parts with other separators") << "a, b" << "a;b" << true;
        QTest::newRow("different part counts") << "a, b" << "a" << false;
        // Splitting into parts needs at least two expected parts; otherwise "a;a" could pass as a
        // repeated "a".
        QTest::newRow("one expected part matches by equality only") << "a" << "a;a" << false;
        // An empty model answer must not turn an unanswered question into a correct one, even
        // though both texts are equal.
        QTest::newRow("empty expected matches nothing") << "" << "" << false;
        QTest::newRow("blank expected matches nothing") << "  " << "x" << false;
        // A model answer "OK" is an answer like any other, not a wildcard.
        QTest::newRow("ok is no wildcard") << "OK" << "falsch" << false;
        QTest::newRow("ok matches ok") << "OK" << " ok" << true;
        QTest::newRow("any-answer marker") << InstructorGenerated::kAnyAnswer << "irgendwas" << true;
        // The marker accepts any text but not a blank one, so skipping the question earns nothing.
        QTest::newRow("any-answer marker needs an answer") << InstructorGenerated::kAnyAnswer << "   " << false;
    }

    void answersMatch()
    {
        QFETCH(QString, expected);
        QFETCH(QString, given);
        QFETCH(bool, match);
        QCOMPARE(InstructorGenerated::answersMatch(expected, given), match);
    }

    void partialPoints_data()
    {
        // The cells below are written as qint64(...) because QTest requires the type of each cell
        // to match its column; a plain int would be rejected.
        QTest::addColumn<qint64>("correct");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("awarded");

        QTest::newRow("no points") << qint64(3) << qint64(0) << qint64(3) << qint64(0);
        // With no parts there is nothing to divide by, so the result is 0 instead of a division by
        // zero.
        QTest::newRow("no parts") << qint64(0) << qint64(10) << qint64(0) << qint64(0);
        QTest::newRow("no correct part") << qint64(0) << qint64(10) << qint64(4) << qint64(0);
        QTest::newRow("all parts") << qint64(4) << qint64(10) << qint64(4) << qint64(10);
        QTest::newRow("more than all") << qint64(5) << qint64(10) << qint64(4) << qint64(10);
        // 9 * 3 / 10 is 2.7 and would round to 3, but full points are kept for a complete answer,
        // so the result stops at 2.
        QTest::newRow("9 of 10 of 3 points is clamped") << qint64(9) << qint64(3) << qint64(10) << qint64(2);
        QTest::newRow("2 of 3 of 10 points") << qint64(2) << qint64(10) << qint64(3) << qint64(7);
        // 1 * 5 / 2 is 2.5, which becomes 3.
        QTest::newRow("half rounds away from zero") << qint64(1) << qint64(5) << qint64(2) << qint64(3);
        // 0.99 would round to 1, the full score; the clamp takes it down to 0.
        QTest::newRow("99 of 100 of 1 point") << qint64(99) << qint64(1) << qint64(100) << qint64(0);
    }

    void partialPoints()
    {
        QFETCH(qint64, correct);
        QFETCH(qint64, points);
        QFETCH(qint64, total);
        QFETCH(qint64, awarded);
        QCOMPARE(InstructorExamScorer::partialPoints(correct, points, total), awarded);
    }

    void boolScoreIsAllOrNothing()
    {
        InstructorTaskRef task;
        task.points = 12;
        const InstructorExamScorer::TaskScore right = InstructorExamScorer::boolScore(task, true, "42");
        QCOMPARE(right.points, 12);
        QVERIFY(right.ok);
        QCOMPARE(right.expected, "42");
        // Note and given answer stay unset, since boolScore receives neither; the expected text is
        // carried through.
        QVERIFY(!right.note && !right.given);
        QCOMPARE(InstructorExamScorer::boolScore(task, false, "42").points, 0);
    }
};

// The moc output has to be included after this because the Q_OBJECT class is defined in a source
// file rather than a header.
VELTARO_TEST_GUILESS_MAIN(TestInstructorGenerated)
#include "tst_instructor_generated.moc"
