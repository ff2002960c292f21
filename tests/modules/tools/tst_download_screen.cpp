/*
 * Drives the download-time exercise through the running application and compares the view model,
 * the visible items and the exam result with the question that was drawn. The fixture starts the
 * application once for all tests; each test then opens or embeds its own screen. Answers are taken
 * from the model's question, so no drawn number is written into the tests. A warning collected
 * during a test fails it in cleanup, even when the test's own comparisons passed.
 */
#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "modules/tools/screens/download_exercise_screen.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/seeded_random.h"

#include <QTest>

namespace {

QStringList field(const DownloadExerciseScreenModel *vm, const char *name)
{
    QStringList out;
    // The result follows the order of the dropdowns, and a map without the asked entry adds an
    // empty string, so positions stay comparable with the expected lists.
    for (const QVariant &d : vm->dropdowns())
        out.append(d.toMap().value(QString::fromLatin1(name)).toString());
    return out;
}

// How often a text is shown below an item: visible items whose "text" it is.
int shownCount(QQuickItem *root, const QString &text)
{
    // isVisible already covers hidden ancestors, while opacity is the item's own value. An item
    // without a text property reads as an empty string and so never counts for a real label.
    int n = root->isVisible() && root->opacity() > 0 && root->property("text").toString() == text ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        n += shownCount(child, text);
    return n;
}

// Each dropdown names itself once: as the box's hint while empty, above the box once chosen.
void verifyLabelsShownOnce(const ExerciseScreenFixture &f, const DownloadExerciseScreenModel *vm)
{
    // A failing check inside this helper returns from the helper only; the test is marked as
    // failed but its remaining lines still run.
    for (const QVariant &d : vm->dropdowns()) {
        const QVariantMap entry = d.toMap();
        QQuickItem *combo = f.item(QStringLiteral("downloadChoice_") + entry.value("key").toString());
        QVERIFY(combo);
        // Three levels up is the item that holds both the box and the label above it. The number
        // follows the nesting in QML, so a wrapper added or removed there has to be matched here.
        QQuickItem *dropdown = combo->parentItem()->parentItem()->parentItem();
        QCOMPARE(shownCount(dropdown, entry.value("label").toString()), 1);
    }
}

} // namespace

// The download-time exercise in the real application: a hard question answered wrong with the
// solution beside the choices, the exam answer of an easy one and the review.
class TestDownloadScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Members are destroyed in reverse order: the fixture goes first, then the collector, then the
    // folders the application worked in.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1000, 1100);
    }
    void cleanupTestCase() { f.app.reset(); }
    // Runs before each test, so warnings from the application's start or from an earlier test are
    // not charged to this one.
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void hardWithSolution()
    {
        auto *vm = f.open<DownloadExerciseScreenModel>(QStringLiteral("DownloadExerciseScreen"), 3);
        QVERIFY(vm && vm->picking());
        f.click(QStringLiteral("exerciseDifficulty2"));
        QTRY_VERIFY(vm->hasTask());
        // A copy, so the expected values stay fixed whatever the screen does later.
        const DownloadTimeQuestion q = vm->question();
        QCOMPARE(field(vm, "key"), (QStringList{"days", "hours", "minutes"}));
        QCOMPARE(f.text(QStringLiteral("exerciseQuestion")),
                 QStringLiteral("Wie lange dauert der Download von %1 bei einer Downloadgeschwindigkeit von %2?")
                     .arg(q.sizeLabel(), q.speedLabel()));
        QVERIFY(f.app->renderFrame());
        verifyLabelsShownOnce(f, vm);
        vm->select(QStringLiteral("days"), q.days);
        // One hour more is surely wrong, and the remainder keeps it a valid choice: 23 becomes 0,
        // not 24.
        vm->select(QStringLiteral("hours"), (q.hours + 1) % 24);
        vm->select(QStringLiteral("minutes"), q.minutes);
        // The box takes over the model's value with a delay, so the labels are checked again only
        // after the chosen hour is on display.
        QTRY_COMPARE(f.item(QStringLiteral("downloadChoice_hours"))->property("displayText").toString(),
                     QString::number((q.hours + 1) % 24));
        verifyLabelsShownOnce(f, vm);
        f.click(QStringLiteral("exerciseCheck"));
        f.click(QStringLiteral("exerciseRevealSolution"));
        f.closed(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(vm->solutionShown());
        QCOMPARE(field(vm, "mark"), (QStringList{"ok", "wrong", "ok"}));
        // Only the wrong part carries its expected value; the two right ones leave it empty. The
        // wrong choice itself stays visible in the value.
        QCOMPARE(field(vm, "expected"), (QStringList{"", QString::number(q.hours), ""}));
        QCOMPARE(field(vm, "value").at(1), QString::number((q.hours + 1) % 24));
        QCOMPARE(f.text(QStringLiteral("downloadExpected")),
                 QStringLiteral("Erwartet: %1 d %2 h %3 min").arg(q.days).arg(q.hours).arg(q.minutes));
        QCOMPARE(f.bannerText(), QStringLiteral("Noch nicht – prüfe Tage, Stunden und Minuten."));
        QVERIFY(!f.item(QStringLiteral("downloadChoice_hours"))->isEnabled());
        f.screenshot(QStringLiteral("download-hard-solution"));
    }

    void examAndReview()
    {
        EmbeddedExercise exam;
        f.embed(exam, QStringLiteral("DownloadExerciseScreen"), 8, false);
        auto *vm = exam.vm<DownloadExerciseScreenModel>();
        SeededRandom random(8);
        // A fresh generator with the same seed must give the same question. No difficulty was
        // passed to the page, so easy is the default being tested.
        QCOMPARE(vm->question(), DownloadTimeExerciseGenerator::generate(random, DownloadTimeDifficulty::easy));
        // Easy asks for seconds alone, so one choice completes the answer. The parts not chosen
        // are null in the state but 0 in the readable text: 42 seconds reads "0h 0min 42s" and
        // counts as 1 of 1 part.
        vm->select(QStringLiteral("seconds"), vm->question().seconds);
        QCOMPARE(exam.controller->take(),
                 QStringLiteral("{\"ok\":true,\"given\":\"0h 0min %1s\",\"exerciseKind\":\"downloadTime\",\"givenState\":"
                                "{\"days\":null,\"hours\":null,\"minutes\":null,\"seconds\":%1},\"correctParts\":1,\"totalParts\":1}")
                     .arg(vm->question().seconds));

        EmbeddedExercise review;
        f.embed(review, QStringLiteral("DownloadExerciseScreen"), 8, true,
                {{"difficulty", "medium"}, {"reviewRevealSolution", true}});
        auto *rvm = review.vm<DownloadExerciseScreenModel>();
        // No stored answer was passed, so the revealed solution fills the choices and is judged
        // right. Medium shows hours and minutes only, hence two values.
        QVERIFY(rvm->resultOk());
        QCOMPARE(field(rvm, "value"), (QStringList{QString::number(rvm->question().hours), QString::number(rvm->question().minutes)}));
        f.screenshot(QStringLiteral("download-review"));
    }
};

VELTARO_TEST_MAIN(TestDownloadScreen)
#include "tst_download_screen.moc"
