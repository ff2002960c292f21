/*
 * Tests QuizQuestionBank, which sorts questions into exam parts and draws them at random from a
 * static list. Most tests build small questions with make(), hand them to setQuestions() and
 * compare the identifiers that come back; one loads the fixture catalogue instead. Draws are
 * checked by running a second SeededRandom with the same seed beside the bank, so both the chosen
 * question and the amount of randomness used are fixed. Because the list and the asset directory
 * outlive a test, cleanup() resets both.
 */
#include "support/test_main.h"
#include "fixtures/quiz_task.h"
#include "services/quiz_assets.h"
#include "services/quiz_question_bank.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// The defaults give a usable question: text, three answers, one of them correct. Empty sub or exam
// leaves the optional field unset instead of storing an empty string, which is how untagged
// questions are made.
QuestionPtr make(const QString &id, const QString &frage, const QString &kategorie, const QString &sub = {},
                 const QString &exam = {}, int answers = 3, int correct = 1)
{
    Question q;
    q.id = id;
    q.frage = frage;
    q.kategorie = kategorie;
    if (!sub.isEmpty())
        q.unterkategorie = sub;
    if (!exam.isEmpty())
        q.pruefung = Question::normalizeExamPart(exam);
    // The first `correct` answers are the right ones: with answers = 3 and correct = 2, answers 0
    // and 1 are right and 2 is wrong.
    for (int i = 0; i < answers; ++i)
        q.antworten.append({QStringLiteral("Antwort %1").arg(i), i < correct});
    return std::make_shared<const Question>(std::move(q));
}

QStringList ids(const QList<QuestionPtr> &questions)
{
    QStringList out;
    for (const QuestionPtr &q : questions)
        out.append(q ? q->id : QStringLiteral("<none>"));
    return out;
}

// pickMany as a plain reading of its steps: the pool is built anew before every draw.
QList<QuestionPtr> pickManyStepByStep(SeededRandom &random, const QStringList &categories, int count, QSet<QString> excluded)
{
    // `excluded` is a copy that grows with every draw. The empty check comes before nextInt(), so
    // running out consumes no random number, which the generator comparison in the test depends
    // on.
    QList<QuestionPtr> result;
    for (int i = 0; i < count; ++i) {
        const QList<QuestionPtr> pool = QuizQuestionBank::pool(categories, excluded);
        if (pool.isEmpty())
            break;
        const QuestionPtr q = pool.at(static_cast<qsizetype>(random.nextInt(pool.size())));
        excluded.insert(q->id);
        result.append(q);
    }
    return result;
}

} // namespace

class TestQuizQuestionBank : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without this, questions set by one test would still be there for the next, and
    // ensureLoaded() would not read the catalogue.
    void cleanup()
    {
        QuizQuestionBank::resetForTests();
        QuizAssets::setAssetDir(QString());
    }

    void examPartTests_data()
    {
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("kategorie");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("holds");  // the tests that are true, in the order below

        // Texts go through fromUtf8() because several rows contain umlauts.
        auto row = [](const char *name, const char *frage, const char *kategorie, const char *sub, const char *exam,
                      int answers, int correct, const char *holds) {
            QTest::newRow(name) << QString::fromUtf8(frage) << QString::fromUtf8(kategorie) << QString::fromUtf8(sub)
                                << QString::fromUtf8(exam) << answers << correct << QString::fromUtf8(holds);
        };
        // With a single correct answer this question would be "ap1 track"; a second correct one
        // makes every test false. The next two rows do the same with a blank text and a lone
        // answer.
        row("two correct answers", "Was ist ein Bit?", "Grundlagen", "", "Teil 1", 3, 2, "");
        row("blank question text", "   ", "Grundlagen", "", "Teil 1", 3, 1, "");
        row("one answer only", "Was ist ein Bit?", "Grundlagen", "", "Teil 1", 1, 1, "");
        // Both answers are correct, so the exam part tests reject it, but the soft keyword test
        // looks at the topic alone and still holds.
        row("keyword without a usable question", "Was regelt die DSGVO?", "Grundlagen", "", "Teil 1", 2, 2, "soft");
        row("Teil 2 FiSi is not AP1-safe", "Was macht ein Router?", "Netzwerktechnik", "", "Teil 2 FiSi", 3, 1, "fisi");
        // The Datenbank category overrides the Teil 1 tag: the question is SQL content, shared by
        // all three Teil 2 tracks and kept out of AP1.
        row("Datenbank is never AP1-safe", "Was ist eine Tabelle?", "Datenbank", "", "Teil 1", 3, 1, "sql shared ae fisi fidp");
        // The word SQL stands here, yet followed by Injection it does not count, with or without
        // spaces around the hyphen as the next row shows. Both stay ordinary Teil 1 questions.
        row("SQL-Injection is no SQL content", "Wie verhindert man SQL-Injection?", "IT-Sicherheit", "", "Teil 1", 3, 1, "ap1 track");
        row("SQL followed by - Injection", "Was ist SQL - Injection?", "IT-Sicherheit", "", "Teil 1", 3, 1, "ap1 track");
        row("GROUP BY in any category", "Wozu dient GROUP BY?", "Programmierung", "", "Teil 1", 3, 1, "sql shared ae fisi fidp");
        // Matching ignores case but needs a whole word: "sql" counts here, while "MySQLi" in the
        // next row does not.
        row("the word SQL", "Was bedeutet sql?", "Grundlagen", "", "Teil 1", 3, 1, "sql shared ae fisi fidp");
        row("SQL as part of a word", "Was ist MySQLi?", "Grundlagen", "", "Teil 1", 3, 1, "ap1 track");
        row("subcategory SQL", "Was ist ein Index?", "Programmierung", "SQL", "Teil 1", 3, 1, "sql shared ae fisi fidp");
        // Same category as the Datenbank row above, but the subcategory takes it out of SQL while
        // it stays shared. Shared content also counts for FiSi and FiDP despite its Teil 2 AE tag.
        row("ER model is shared, not SQL", "Was ist eine Kardinalität?", "Datenbank", "Entity-Relationship-Modell", "Teil 2 AE", 3, 1,
            "shared ae fisi fidp");
        row("untagged Grundlagen", "Was ist ein Bit?", "Grundlagen", "", "", 3, 1, "ap1 track");
        row("Für Alle", "Was ist ein Bit?", "Grundlagen", "", "Für Alle", 3, 1, "ap1 track");
        // A plain FiSi tag is AP1-safe and FiSi-safe but not track-safe. The combined FiSi/AE tag
        // in the next row counts for neither FiSi nor AE and keeps just ap1.
        row("FiSi alone", "Was ist RAID?", "Hardware", "", "FiSi", 3, 1, "ap1 fisi");
        row("FiSi/AE", "Was ist RAID?", "Hardware", "", "FiSi/AE", 3, 1, "ap1");
        row("BWL exam part and soft keyword", "Was ist ein Kaufvertrag?", "BWL", "", "BWL", 3, 1, "ap1 track soft");
        // Teil 1 keeps it in ap1 and track; the category adds ae on top, so the exam parts are not
        // exclusive.
        row("Programmierung counts for AE", "Was ist eine Schleife?", "Programmierung", "", "Teil 1", 3, 1, "ap1 track ae");
        row("Datenqualität counts for FiDP", "Was ist Vollständigkeit?", "Datenqualität", "", "Teil 2 FiDP", 3, 1, "fidp soft");
        row("Projektmanagement is shared", "Was ist ein Meilenstein?", "Projektmanagement", "", "Teil 2 AE", 3, 1,
            "shared ae fisi fidp");
        row("soft keyword in the subcategory", "Was gilt hier?", "Grundlagen", "Zertifikate", "Teil 1", 3, 1, "ap1 track soft");
    }

    void examPartTests()
    {
        QFETCH(QString, frage);
        QFETCH(QString, kategorie);
        QFETCH(QString, sub);
        QFETCH(QString, exam);
        QFETCH(int, answers);
        QFETCH(int, correct);
        QFETCH(QString, holds);
        const QuestionPtr q = make(QStringLiteral("x"), frage, kategorie, sub, exam, answers, correct);
        // The order of this table is the order of the words in the "holds" column; moving an entry
        // means rewriting the rows.
        const std::pair<const char *, bool (*)(const Question &)> tests[] = {
            {"sql", &QuizQuestionBank::isSqlContent},         {"ap1", &QuizQuestionBank::isAp1Safe},
            {"track", &QuizQuestionBank::isTeil1TrackSafe},   {"shared", &QuizQuestionBank::isSharedTeil2Content},
            {"ae", &QuizQuestionBank::isTeil2AeSafe},         {"fisi", &QuizQuestionBank::isTeil2FisiSafe},
            {"fidp", &QuizQuestionBank::isTeil2FidpSafe},     {"soft", &QuizQuestionBank::matchesSoftAp1},
        };
        QStringList actual;
        for (const auto &[name, test] : tests) {
            if (test(*q))
                actual.append(QString::fromLatin1(name));
        }
        // The whole list is compared, so a row also states that every test it does not name is
        // false.
        QCOMPARE(actual.join(QLatin1Char(' ')), holds);
    }

    // Of eight questions three remain. g4 has two correct answers, g5 belongs to Teil 2 and n1 is
    // in a category not asked for. g2 (untagged) and b2 (tagged BWL) drop out too, although
    // isAp1Safe() accepts such tags, so the pool is stricter than that test.
    void poolIsTheSortedAp1PoolOfTheCategories()
    {
        QuizQuestionBank::setQuestions({
            make(QStringLiteral("g3"), QStringLiteral("Was ist ein Bit?"), QStringLiteral("Grundlagen"), {}, QStringLiteral("Teil 1")),
            make(QStringLiteral("g1"), QStringLiteral("Was ist ein Byte?"), QStringLiteral("Grundlagen"), {}, QStringLiteral("Für Alle")),
            make(QStringLiteral("g2"), QStringLiteral("Was ist ein Nibble?"), QStringLiteral("Grundlagen")),  // untagged
            make(QStringLiteral("g4"), QStringLiteral("Was ist ein Wort?"), QStringLiteral("Grundlagen"), {}, QStringLiteral("ALLE"), 3, 2),
            make(QStringLiteral("g5"), QStringLiteral("Was ist ein Bus?"), QStringLiteral("Grundlagen"), {}, QStringLiteral("Teil 2 AE")),
            make(QStringLiteral("b1"), QStringLiteral("Was ist ein Markt?"), QStringLiteral("BWL"), {}, QStringLiteral("alle")),
            make(QStringLiteral("b2"), QStringLiteral("Was ist Umsatz?"), QStringLiteral("BWL"), {}, QStringLiteral("BWL")),
            make(QStringLiteral("n1"), QStringLiteral("Was ist ein Hub?"), QStringLiteral("Netzwerktechnik"), {}, QStringLiteral("Teil 1")),
        });
        // Categories match regardless of case. The result is ordered by identifier, not by
        // insertion, where g3 came first.
        QCOMPARE(ids(QuizQuestionBank::pool({QStringLiteral("grundlagen"), QStringLiteral("bwl")}, {})),
                 (QStringList{"b1", "g1", "g3"}));
        QCOMPARE(ids(QuizQuestionBank::pool({QStringLiteral("GRUNDLAGEN")}, {QStringLiteral("g1")})), (QStringList{"g3"}));
        QVERIFY(QuizQuestionBank::pool({QStringLiteral("Hardware")}, {}).isEmpty());
    }

    void drawsTakeOneIntegerBelowTheCandidateCount()
    {
        QList<QuestionPtr> all;
        // Added from k9 down to k0, so a draw that indexed the insertion order instead of the
        // sorted pool would pick a different question.
        for (int i = 9; i >= 0; --i)
            all.append(make(QStringLiteral("k%1").arg(i), QStringLiteral("Frage %1 zum Vertrag").arg(i), QStringLiteral("BWL"), {},
                            QStringLiteral("Teil 1")));
        all.append(make(QStringLiteral("p1"), QStringLiteral("Was ist eine Klasse?"), QStringLiteral("Programmierung"), {},
                        QStringLiteral("Teil 2 AE")));
        QuizQuestionBank::setQuestions(all);
        const QList<QuestionPtr> pool = QuizQuestionBank::pool({QStringLiteral("BWL")}, {});
        QCOMPARE(pool.size(), 10);
        for (const quint64 seed : {1ull, 2ull, 99ull}) {
            // A twin generator with the same seed predicts the index: one nextInt(10) into the
            // sorted pool. The pointers are compared, so the very same question object must come
            // back.
            SeededRandom expected(seed);
            const QuestionPtr wanted = pool.at(static_cast<qsizetype>(expected.nextInt(10)));
            SeededRandom random(seed);
            QCOMPARE(QuizQuestionBank::pick(random, {QStringLiteral("BWL")}, {}), wanted);
            SeededRandom soft(seed);
            QCOMPARE(QuizQuestionBank::pickSoftAp1(soft, {}), wanted);  // all ten mention a contract
        }
        SeededRandom random(5);
        // The ten BWL questions are Teil 1 and fail the AE test, so p1 is the single candidate
        // whatever the seed. Excluding it, as in the next call, leaves nothing and gives null.
        QCOMPARE(ids({QuizQuestionBank::pickMatching(random, {QStringLiteral("programmierung"), QStringLiteral("BWL")}, {},
                                                     &QuizQuestionBank::isTeil2AeSafe)}),
                 (QStringList{"p1"}));
        QCOMPARE(QuizQuestionBank::pickMatching(random, {QStringLiteral("Programmierung")}, {QStringLiteral("p1")},
                                                &QuizQuestionBank::isTeil2AeSafe),
                 nullptr);
        QCOMPARE(QuizQuestionBank::pick(random, {QStringLiteral("Hardware")}, {}), nullptr);
    }

    void pickManyDrawsDistinctQuestionsAsItsStepsSay()
    {
        QList<QuestionPtr> all;
        const QStringList categories = {QStringLiteral("BWL"), QStringLiteral("Grundlagen")};
        // Every fifth question is untagged and so outside the pool: 32 of 40 remain. The
        // identifiers q00 to q09 occur twice, and zero padding makes text order equal number
        // order.
        for (int i = 0; i < 40; ++i) {
            // Some identifiers twice: excluding a drawn identifier removes both questions.
            const QString id = QStringLiteral("q%1").arg(i % 30, 2, 10, QLatin1Char('0'));
            all.append(make(id, QStringLiteral("Frage %1").arg(i), categories.at(i % 2), {}, i % 5 ? QStringLiteral("Teil 1") : QString()));
        }
        QuizQuestionBank::setQuestions(all);
        for (const quint64 seed : {3ull, 17ull, 2024ull}) {
            // Without q04 the pool has 23 distinct identifiers, so 1 and 5 are ordinary draws
            // while 30 runs the pool empty and stops early.
            for (const int count : {1, 5, 30}) {
                SeededRandom a(seed), b(seed);
                const QSet<QString> excluded = {QStringLiteral("q04")};
                const QList<QuestionPtr> fast = QuizQuestionBank::pickMany(a, categories, count, excluded);
                QCOMPARE(ids(fast), ids(pickManyStepByStep(b, categories, count, excluded)));
                // Both generators must give the same next value. An implementation that drew once
                // more or once less could return the same questions and still shift every later
                // draw.
                QCOMPARE(a.nextUInt32(), b.nextUInt32());  // the same number of draws
                const QStringList drawn = ids(fast);
                QCOMPARE(QSet<QString>(drawn.cbegin(), drawn.cend()).size(), drawn.size());
                QVERIFY(!drawn.contains(QStringLiteral("q04")));
            }
        }

        // Five wanted, three there: the three, the same ones for the same seed.
        QuizQuestionBank::setQuestions(all.mid(1, 3));
        SeededRandom a(8), b(8);
        const QList<QuestionPtr> three = QuizQuestionBank::pickMany(a, categories, 5);
        QCOMPARE(three.size(), 3);
        QCOMPARE(three, QuizQuestionBank::pickMany(b, categories, 5));
    }

    void softAp1FallsBackToTheFallbackCategories()
    {
        QuizQuestionBank::setQuestions({
            make(QStringLiteral("s1"), QStringLiteral("Was ist Scrum?"), QStringLiteral("Projektmanagement"), {}, QStringLiteral("Teil 2 AE")),
            make(QStringLiteral("f1"), QStringLiteral("Was ist ein Prozess?"), QStringLiteral("Betriebssysteme & Dienste"), {},
                 QStringLiteral("Teil 1")),
            make(QStringLiteral("h1"), QStringLiteral("Was ist ein Lüfter?"), QStringLiteral("Hardware"), {}, QStringLiteral("Teil 1")),
        });
        // The only soft-topic question is not AP1-safe, so the pool of the fallback categories answers.
        SeededRandom random(1);
        // s1 has a soft topic but is tagged Teil 2 AE, so f1 answers from the fallback. With f1
        // excluded the result is null although h1 is AP1 material: Hardware is not among the
        // fallback categories.
        QCOMPARE(ids({QuizQuestionBank::pickSoftAp1(random, {})}), (QStringList{"f1"}));
        QCOMPARE(QuizQuestionBank::pickSoftAp1(random, {QStringLiteral("f1")}), nullptr);
    }

    void fillsFromTheCatalogueOnlyWhenEmpty()
    {
        QuizAssets::setAssetDir(qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/tests/services/fixtures/quiz"));
        runTask(QuizQuestionBank::ensureLoaded());
        QCOMPARE(QuizQuestionBank::questions().size(), 8);

        const QList<QuestionPtr> one = {make(QStringLiteral("x"), QStringLiteral("Frage"), QStringLiteral("BWL"))};
        QuizQuestionBank::setQuestions(one);
        // The list already holds a question, so this call must neither read the catalogue nor
        // replace it.
        runTask(QuizQuestionBank::ensureLoaded());
        QCOMPARE(QuizQuestionBank::questions(), one);

        // A catalogue that does not read leaves the pool as it was.
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, QuizQuestionBank::loadFromJsonString("{\"id\": 1}"));
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, QuizQuestionBank::loadFromJsonString("[{"));
        // The first element is valid, but the 5 after it rejects the whole text: nothing is taken
        // over in part. A bad element raises QuestionFormatError, while broken JSON or a non-array
        // raises QuizAssetError.
        QVERIFY_THROWS_EXCEPTION(QuestionFormatError, QuizQuestionBank::loadFromJsonString("[{\"id\": \"a\"}, 5]"));
        QCOMPARE(QuizQuestionBank::questions(), one);

        QuizAssets::setAssetDir(QStringLiteral("/nonexistent"));
        // The reset is needed to reach the read: with the one question still in place,
        // ensureLoaded() would return without noticing the bad directory.
        QuizQuestionBank::resetForTests();
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, runTask(QuizQuestionBank::ensureLoaded()));
        QVERIFY(QuizQuestionBank::questions().isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizQuestionBank)
#include "tst_quiz_question_bank.moc"
