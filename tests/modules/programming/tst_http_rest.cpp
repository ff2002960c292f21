/*
 * Pins the REST exercise generator to its exact use of random numbers and tests how answers are
 * checked. The first test replays the draws on a second generator with the same seed and derives
 * the expected question by hand. The others use a fixed question of three steps, whose fields are
 * keyed by letter and step index, to test the summary and the tolerance for each kind of field.
 */
#include "support/test_main.h"
#include "modules/programming/models/http_rest.h"
#include "utils/seeded_random.h"

#include <QTest>

class TestHttpRest : public QObject {
    Q_OBJECT

private slots:
    // The draws in their order: resource, id, five shuffle picks, the count; eight in all.
    void generatesFromTheFixedDraws()
    {
        for (int seed = 0; seed < 40; ++seed) {
            SeededRandom random(seed);
            const HttpRestQuestion q = HttpRestExerciseGenerator::generate(random);

            // A second generator with the same seed yields the same sequence, so the expected
            // values come from repeating the calls. Swapping two draws or changing a bound makes
            // the two sides differ.
            SeededRandom replay(seed);
            const int resource = int(replay.nextInt(5));
            // nextInt(90) gives 0 to 89, so ids run from 10 to 99.
            const int id = int(replay.nextInt(90)) + 10;
            QList<int> order{0, 1, 2, 3, 4, 5};
            // Shuffles from the end: the first pick is one of 0 to 5 and is swapped with position
            // 5, the last is 0 or 1 and is swapped with position 1. Position 0 needs no draw.
            for (int last = 6; last >= 2; --last)
                order.swapItemsAt(int(replay.nextInt(last)), last - 1);
            const int count = int(replay.nextInt(2)) + 3;
            // Compares the next raw number of both generators, which shows that generate()
            // consumed as many draws as the replay. An extra draw would go unnoticed by the field
            // checks below.
            QCOMPARE(random.nextUInt32(), replay.nextUInt32());

            const QStringList bases{"/api/kunden", "/api/bestellungen", "/api/produkte", "/api/tickets", "/api/artikel"};
            QCOMPARE(q.basePath, bases.at(resource));
            QCOMPARE(q.id, id);
            QCOMPARE(q.steps.size(), count);
            const QStringList methods{"GET", "GET", "POST", "PUT", "PATCH", "DELETE"};
            const QStringList statuses{"200", "200", "201", "200", "200", "204"};
            for (int i = 0; i < count; ++i) {
                // Only the first count entries of the shuffled order are used, 3 or 4 of the six
                // kinds. Methods, statuses and the path rule are all indexed by this kind.
                const int step = order.at(i);
                QCOMPARE(q.steps.at(i).method, methods.at(step));
                QCOMPARE(q.steps.at(i).status, statuses.at(step));
                // Kinds 0 and 2, list and create, address the collection. The other four append
                // the id, as in /api/kunden/42.
                QCOMPARE(q.steps.at(i).path, step == 0 || step == 2 ? q.basePath : q.basePath + "/" + QString::number(id));
            }
        }
    }

    void labelsAndSummary()
    {
        HttpRestQuestion q{"Kunden", "/api/kunden", 42,
                           {{"Alle Kunden laden", "GET", "/api/kunden", "200"},
                            {"Eintrag 42 löschen", "DELETE", "/api/kunden/42", "204"},
                            {"Nur ein Feld von Eintrag 42 ändern", "PATCH", "/api/kunden/42", "200"}}};
        QCOMPARE(q.expectedSummary(),
                 QStringLiteral("1) GET /api/kunden → 200\n2) DELETE /api/kunden/42 → 204\n3) PATCH /api/kunden/42 → 200"));
        QStringList keys;
        for (const auto &[key, value] : q.expectedFields())
            keys << key;
        // Keys combine the letter for method, path or status with the zero-based step, in the
        // order in which the fields are listed.
        QCOMPARE(keys, (QStringList{"m0", "p0", "s0", "m1", "p1", "s1", "m2", "p2", "s2"}));

        SeededRandom random(7);
        const HttpRestQuestion drawn = HttpRestExerciseGenerator::generate(random);
        // One label for each of the six kinds, built from the drawn resource and id. The steps may
        // come in any order, so only membership is tested.
        const QStringList labels{"Alle " + drawn.resource + " laden", drawn.resource + " mit ID " + QString::number(drawn.id) + " anzeigen",
                                 "Neuen Eintrag unter " + drawn.resource + " anlegen",
                                 "Eintrag " + QString::number(drawn.id) + " vollständig ersetzen",
                                 "Nur ein Feld von Eintrag " + QString::number(drawn.id) + " ändern",
                                 "Eintrag " + QString::number(drawn.id) + " löschen"};
        for (const HttpRestStep &step : drawn.steps)
            QVERIFY2(labels.contains(step.label), qPrintable(step.label));
    }

    void checkNormalisesEachField_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("get lower case") << "m0" << " get " << true;
        QTest::newRow("spaced PATCH") << "m2" << "P A T C H" << true;
        // Case is ignored and one final slash is dropped. The rows below show the limits: a
        // missing leading slash is not supplied, and of two final slashes one remains.
        QTest::newRow("path case and slash") << "p0" << "/API/Kunden/" << true;
        QTest::newRow("blank inside path") << "p0" << "/api/ kunden" << true;
        QTest::newRow("no leading slash") << "p0" << "api/kunden" << false;
        QTest::newRow("two final slashes") << "p0" << "/api/kunden//" << false;
        // Text around the status code is ignored, as are blanks between its digits, but an empty
        // status stays wrong.
        QTest::newRow("status with text") << "s0" << "200 OK" << true;
        QTest::newRow("status with HTTP") << "s1" << "HTTP 204" << true;
        QTest::newRow("spaced status") << "s1" << "2 0 4" << true;
        QTest::newRow("empty status") << "s0" << "" << false;
    }
    void checkNormalisesEachField()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        const HttpRestQuestion q{"Kunden", "/api/kunden", 42,
                                 {{"Alle Kunden laden", "GET", "/api/kunden", "200"},
                                  {"Eintrag 42 löschen", "DELETE", "/api/kunden/42", "204"},
                                  {"Nur ein Feld von Eintrag 42 ändern", "PATCH", "/api/kunden/42", "200"}}};
        QMap<QString, QString> answers;
        for (const auto &[k, expected] : q.expectedFields())
            answers.insert(k, expected);
        // Starts from nine correct answers and overwrites one, so the score must fall to exactly 8
        // and the failure belongs to the field under test. This insert has to follow the loop,
        // which would otherwise restore the right value.
        answers.insert(key, typed);
        // An unknown key changes neither the total nor the score.
        answers.insert("x9", "ignored");
        const HttpRestCheckResult r = HttpRestExerciseGenerator::check(q, answers);
        QCOMPARE(r.total, 9);
        QCOMPARE(r.correct, ok ? 9 : 8);
        QCOMPARE(r.allOk, ok);
        QCOMPARE(r.summary, q.expectedSummary());
        const QMap<QString, QString> none;
        // Missing answers count as wrong and do not shrink the total.
        QCOMPARE(HttpRestExerciseGenerator::check(q, none).correct, 0);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestHttpRest)
#include "tst_http_rest.moc"
