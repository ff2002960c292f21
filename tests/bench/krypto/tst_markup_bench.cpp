// The markup exercise's check of a JSON answer nested 10,000 deep: the verdict plus the diff
// text laid out as the screen lays it out (rich text at the editor's width). Target: under
// 0.5 s; over it, it says ABOVE TARGET. Not part of CI (label "bench"); run with
//   ctest --preset bench -R krypto

#include "support/bench_target.h"
#include "support/test_main.h"
#include "modules/krypto/models/markup_exercise.h"
#include "utils/seeded_random.h"
#include "widgets/answer_char_diff.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>
#include <nlohmann/json.hpp>

class TestMarkupBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deepJsonCheck()
    {
        SeededRandom random(3);
        const MarkupQuestion q = MarkupExerciseGenerator::generate(random, MarkupDifficulty::medium, MarkupFormat::json);
        const QString deep = QString(10000, u'[') + QString(10000, u']');
        QElapsedTimer t;
        t.start();
        const bool ok = MarkupExerciseGenerator::check(q, deep).ok;
        QTextDocument layout;
        layout.setTextWidth(800);
        layout.setHtml(AnswerCharDiff::richText(deep, q.expected));
        const double height = layout.size().height();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        QVERIFY(!ok);
        QVERIFY(height > 0);
        qInfo("check and diff of a 10,000-deep JSON answer: %s", benchFigure(ms, 500, "ms").constData());
    }
};

VELTARO_TEST_MAIN(TestMarkupBench)
#include "tst_markup_bench.moc"
