/*
 * Drives the exam preparation card inside the running main menu and checks its texts, its colours
 * and where its rows lead. The slots share one app, one score store and one selected part, and Qt
 * runs them in the order declared: the first needs untouched scores, the second records answers,
 * the third leaves another part selected. Tests that read the card rebuild the main menu to get a
 * model loaded from the current state. The later slots do without that model: they call static
 * helpers, paint the progress bar into an image and open topics through the navigator.
 */
#include "support/test_main.h"
#include "modules/exam_sim/models/exam_prep_catalog.h"
#include "modules/exam_sim/services/exam_prep_navigator.h"
#include "modules/exam_sim/services/exam_prep_store.h"
#include "modules/exam_sim/widgets/exam_prep_dashboard.h"
#include "modules/exam_sim/widgets/segmented_progress_painter.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "services/ihk_mode_store.h"
#include "services/preferences.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Compares the full 32-bit value, alpha included; QColor::rgb() and the pixels of an RGB32 image
// both have alpha 255, so they match directly. A blended edge pixel equals none of the colours
// asked for and is not counted.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}

} // namespace

// The preparation card on the main menu: a fresh learner's part 1, weak topics first and
// opening their exercise, changing the part through the header, and every topic's screen.
class TestExamPrepDashboard : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Members are built in the order written and destroyed in reverse, so the folders above exist
    // before the members below and outlive them.
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    // Gives null while no card is on the page, so it can be polled during a page change.
    QObject *dashboard() const
    {
        QQuickItem *card = f.item(QStringLiteral("examPrepDashboard"));
        return card ? card->property("model").value<QObject *>() : nullptr;
    }
    // A new main menu builds a new card, which loads the figures afresh.
    QObject *freshDashboard()
    {
        // The depth is read once and counted down, so the number of pops is fixed: from depth 3,
        // two pops leave the main menu alone, which replace() then exchanges.
        for (int depth = f.app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->replace(QStringLiteral("ModuleSelectionScreen")))
            return nullptr;
        QObject *model = nullptr;
        // The model is fetched anew on each poll, as the card may not exist yet or may still be
        // loading. After 5 seconds without a loaded one the result is null, which the callers
        // catch with QVERIFY.
        if (!QTest::qWaitFor([&] { return (model = dashboard()) && !model->property("loading").toBool(); }, 5000))
            return nullptr;
        return model;
    }
    // Keeps the order of the rows, so one comparison covers both the wording and the ranking.
    QStringList rowTexts(QObject *model) const
    {
        QStringList out;
        for (const QVariant &row : model->property("recommendations").toList())
            out << row.toMap().value(QStringLiteral("text")).toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Collecting begins before the app starts. The language is forced because the expected
        // texts are German, and the part is stored before the start so that it is there when the
        // first card loads.
        m_collector = std::make_unique<WarningCollector>();
        AppL10n::setSystemLanguagesOverride(QStringList{QStringLiteral("de-DE")});
        Preferences::instance().reload();
        Preferences::instance().setBool(QString::fromLatin1(IhkModeStore::kOverrideKey), true);
        Preferences::instance().setBool(QString::fromLatin1(IhkModeStore::kEnabledKey), true);
        Preferences::instance().setString(QStringLiteral("exam_prep_selected_id__guest"), QStringLiteral("teil1"));
        f.start(900, 1300);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    // Runs after each slot and each data row, while init() empties the list before them, so a
    // warning fails the very test that raised it.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void freshLearnerSeesPartOne()
    {
        QTRY_COMPARE(ExamPrepStore::instance().selected(), std::optional(ExamPrepId::teil1));
        QObject *model = freshDashboard();
        QVERIFY(model);
        QCOMPARE(f.text(QStringLiteral("examPrepHeaderText")), QStringLiteral("Deine AP1-Vorbereitung"));
        QCOMPARE(f.text(QStringLiteral("examPrepPercent")), QStringLiteral("0 %"));
        QCOMPARE(f.text(QStringLiteral("examPrepCaption")), QStringLiteral("Heute empfohlen"));
        QCOMPARE(rowTexts(model), (QStringList{QStringLiteral("Handlungsschritt (mehrteilig) – noch nicht gestartet"),
                                               QStringLiteral("Subnetting IPv4 – noch nicht gestartet"),
                                               QStringLiteral("Subnetting IPv6 – noch nicht gestartet")}));
        QCOMPARE(f.text(QStringLiteral("examPrepTopicText_2")), QStringLiteral("Subnetting IPv6 – noch nicht gestartet"));
        QQuickItem *sim = f.item(QStringLiteral("examPrepSimulationButton"));
        QVERIFY(sim && sim->isVisible());
        QCOMPARE(sim->property("text").toString(), QStringLiteral("AP1-Prüfungssimulation (90 Min)"));
        // The button follows whether its screen is registered, so the comparison holds in either
        // case.
        QCOMPARE(sim->isEnabled(), AppNavigator::instance()->isRegistered(QStringLiteral("Ap1ExamSimScreen")));
        QVERIFY(f.item(QStringLiteral("examPrepSlot"))->height() > 100);
        f.screenshot(QStringLiteral("exam-prep-dashboard-teil1"));
    }

    // Two weak topics lead, primary before secondary, then the first not started; a row opens
    // its exercise.
    void weakTopicsLeadAndOpenTheirExercise()
    {
        // DNS is recorded first and yet expected second below, which shows that the ranking
        // decides and not the order of recording. These scores stay in the store for the later
        // slots.
        QCoro::waitFor(ExerciseScoreStore::instance().recordAnswer(ExerciseScoreKind::dns, true, 1));
        QCoro::waitFor(ExerciseScoreStore::instance().recordAnswer(ExerciseScoreKind::firewall, true, 1));
        f.closeLevelUpCards();
        QObject *model = freshDashboard();
        QVERIFY(model);
        QCOMPARE(rowTexts(model), (QStringList{QStringLiteral("Firewall / ACL – Schwäche erkannt"),
                                               QStringLiteral("DNS-Auflösung – Schwäche erkannt"),
                                               QStringLiteral("Handlungsschritt (mehrteilig) – noch nicht gestartet")}));
        QCOMPARE(model->property("recommendations").toList()[0].toMap().value(QStringLiteral("color")).value<QColor>(),
                 QColor(0xC6, 0x28, 0x28));
        f.click(QStringLiteral("examPrepTopic_0"));
        QVERIFY(f.app->waitForPage(QStringLiteral("FirewallExerciseScreen")));
        QCOMPARE(f.app->navigatorDepth(), 2);
        AppNavigator::instance()->pop();
        QVERIFY(f.app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
    }

    // The header opens the picker on the current part; another part loads and reports anew,
    // and FiDP has no simulation.
    void headerChangesThePart()
    {
        QObject *model = freshDashboard();
        QVERIFY(model);
        // The model is known here as a plain QObject, hence the signal by its text signature. The
        // spy starts after the first load, so it counts just the reports that follow the change of
        // part.
        QSignalSpy reports(model, SIGNAL(statusesReported(QVariantMap)));
        f.click(QStringLiteral("examPrepHeader"));
        QQuickItem *option = nullptr;
        QTRY_VERIFY((option = f.app->findVisual(QStringLiteral("examOption_teil2Fidp"))) && option->isVisible());
        QVERIFY(f.app->findVisual(QStringLiteral("examOption_teil1"))->property("selected").toBool());
        f.click(QStringLiteral("examOption_teil2Fidp"));
        QTRY_COMPARE(ExamPrepStore::instance().selected(), std::optional(ExamPrepId::teil2Fidp));
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports[0][0].toMap().size(), 15);
        QCOMPARE(reports[0][0].toMap().value(QStringLiteral("sql")), QVariant(QStringLiteral("newTasks")));
        QCOMPARE(f.text(QStringLiteral("examPrepHeaderText")), QStringLiteral("Deine AP2-Vorbereitung"));
        QVERIFY(!f.item(QStringLiteral("examPrepSimulationButton"))->isVisible());
        QCOMPARE(model->property("simulationText").toString(), QString());
        QCOMPARE(rowTexts(model).first(), QStringLiteral("SQL – noch nicht gestartet"));
        // Leaves time for a late second report: QTRY_COMPARE above stops as soon as the first one
        // is in and would miss it.
        QTest::qWait(200);
        QCOMPARE(reports.size(), 1);
        f.screenshot(QStringLiteral("exam-prep-dashboard-fidp"));

        // Dismissing the picker changes nothing.
        f.click(QStringLiteral("examPrepHeader"));
        QTRY_VERIFY(f.app->findVisual(QStringLiteral("examOption_teil1"))->isVisible());
        QTest::mouseClick(f.app->window(), Qt::LeftButton, {}, QPoint(20, 20));
        // A closed picker may have removed the option or merely hidden it, and both are accepted.
        // The lookup is repeated on each poll, as the item can vanish in between.
        QTRY_VERIFY(!f.app->findVisual(QStringLiteral("examOption_teil1")) ||
                    !f.app->findVisual(QStringLiteral("examOption_teil1"))->isVisible());
        QCOMPARE(ExamPrepStore::instance().selected(), std::optional(ExamPrepId::teil2Fidp));
        QCOMPARE(reports.size(), 1);

        // The bar's colours follow the theme without a new load.
        ThemeProvider::instance()->setDarkMode(true);
        // The colours are read straight after the switch, with no wait, so they must follow at
        // once. Light mode is set again below, before the later slots run.
        QCOMPARE(model->property("fillColor").value<QColor>(), QColor(Qt::white));
        QCOMPARE(model->property("trackColor").value<QColor>(), QColor(0x2A, 0x2A, 0x2A));
        f.screenshot(QStringLiteral("exam-prep-dashboard-dark"));
        ThemeProvider::instance()->setDarkMode(false);
        QCOMPARE(model->property("fillColor").value<QColor>(), QColor(0x1A, 0x1A, 0x1A));
        QVERIFY(!model->property("loading").toBool());
        QCOMPARE(reports.size(), 1);
    }

    void simulationsByPart()
    {
        QCOMPARE(ExamPrepDashboardModel::simulationFor(ExamPrepId::teil2Fisi)->properties.value(QStringLiteral("track")),
                 QVariant(QStringLiteral("fisi")));
        QCOMPARE(ExamPrepDashboardModel::simulationFor(ExamPrepId::teil2Ae)->text, QStringLiteral("AP2 AE-Prüfungssimulation (90 Min)"));
        QVERIFY(!ExamPrepDashboardModel::simulationFor(ExamPrepId::teil2Fidp));
        // 0.125 is exact in binary, so this is a true half: 12.5 rounds up to 13, where cutting
        // off or rounding half to even would give 12. 2 / 24.5 is about 8.16 % and gives 8.
        QCOMPARE(ExamPrepDashboardModel::percentFor(0.125), QStringLiteral("13 %"));
        QCOMPARE(ExamPrepDashboardModel::percentFor(2.0 / 24.5), QStringLiteral("8 %"));
        QCOMPARE(ExamPrepDashboardModel::percentFor(0.0), QStringLiteral("0 %"));
    }

    // Filled up to the value, hatched beyond it; a value above 1 is a full bar without hatching.
    void progressBarPainting()
    {
        const QColor fill(255, 0, 0), track(0, 255, 0), hatch(0, 0, 255);
        const auto paint = [&](double value) {
            QImage image(120, 8, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter p(&image);
            SegmentedProgressPainter::paintBar(p, image.size(), value, fill, track, hatch);
            p.end();
            return image;
        };
        const QImage half = paint(0.5);
        QCOMPARE(half.pixel(30, 4), fill.rgb());
        // At 0.5 the edge falls at x = 60 of 120. Columns 58 to 61 are left out of the counts, as
        // pixels may be blended there; the pieces on either side are 58 columns wide.
        QVERIFY(countColour(half.copy(0, 0, 58, 8), hatch.rgb()) == 0);
        // Of the 464 pixels in this piece, more than 100 must be plain track or hatch. A lower
        // bound is used because pixels blended from the two count for neither.
        QVERIFY(countColour(half.copy(62, 0, 58, 8), hatch.rgb()) + countColour(half.copy(62, 0, 58, 8), track.rgb()) > 100);
        QVERIFY(countColour(half.copy(62, 0, 58, 8), fill.rgb()) == 0);

        const QImage over = paint(1.7);
        QCOMPARE(over.pixel(60, 4), fill.rgb());
        QCOMPARE(over.pixel(117, 4), fill.rgb());
        QCOMPARE(countColour(over, hatch.rgb()), 0);

        // A value below zero counts as empty and must not leave a single filled pixel.
        const QImage empty = paint(-0.2);
        QCOMPARE(countColour(empty, fill.rgb()), 0);
    }

    // Every topic of the four lists opens its screen with its arguments; a topic whose screen is
    // not part of this version yet is shown greyed out and opens nothing.
    void everyTopicOpensItsScreen_data()
    {
        QTest::addColumn<QString>("key");
        // Each key becomes a data row named after it, so a failure names its topic and the
        // remaining topics still run.
        for (const QString &key : ExamPrepCatalog::allKeys())
            QTest::newRow(qPrintable(key)) << key;
    }
    void everyTopicOpensItsScreen()
    {
        QFETCH(QString, key);
        const ExamPrepNavigator::Target target = *ExamPrepNavigator::targetFor(key);
        // A row that failed halfway may have left its screen open, so each row returns to the main
        // menu first.
        for (int depth = f.app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        QVERIFY(f.app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        if (!ExamPrepNavigator::canOpen(key)) {
            // Both the refusal and the unchanged depth are checked before QSKIP, which ends this
            // row alone.
            QVERIFY(!ExamPrepNavigator::openTopic(key));
            QCOMPARE(f.app->navigatorDepth(), 1);
            QSKIP(qPrintable(target.screen + QStringLiteral(" is not part of this version")));
        }
        QVERIFY(ExamPrepNavigator::openTopic(key));
        QVERIFY(f.app->waitForPage(target.screen));
        QCOMPARE(f.app->navigatorDepth(), 2);
        // Reads the arguments back from the opened page, which shows that they arrived there.
        for (auto it = target.properties.cbegin(); it != target.properties.cend(); ++it)
            QCOMPARE(f.app->currentPage()->property(it.key().toUtf8()), it.value());
        // Draws the page once, so that a warning raised during rendering reaches cleanup().
        QVERIFY(f.app->renderFrame());
        f.closeLevelUpCards();
        AppNavigator::instance()->pop();
        QVERIFY(f.app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
    }
};

VELTARO_TEST_MAIN(TestExamPrepDashboard)
#include "tst_exam_prep_dashboard.moc"
