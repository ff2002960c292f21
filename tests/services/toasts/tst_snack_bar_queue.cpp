/*
 * Runs the whole app and checks that two achievement toasts posted back to back are shown one at a
 * time and then go away. The requests go in through AppNavigator, while the result is read from
 * the QML items, by polling because the display is timed. One app instance serves the whole class,
 * and its warnings are collected from before the start until after the teardown.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "services/achievements/achievement_toast.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QTest>

class TestSnackBarQueue : public QObject {
    Q_OBJECT
    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_warnings;
    std::unique_ptr<AppHarness> m_app;

    // Empty when an item is missing or the bar is hidden, so "nothing shown" compares like any
    // text.
    QString shownText() const
    {
        QQuickItem *bar = m_app->findItem(QStringLiteral("snackBar"));
        QQuickItem *text = m_app->findItem(QStringLiteral("snackBarText"));
        return bar && text && bar->isVisible() ? text->property("text").toString() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_warnings = std::make_unique<WarningCollector>();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
    }
    void cleanupTestCase()
    {
        // The app goes first, so that warnings raised during its shutdown are counted too.
        m_app.reset();
        QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n')));
    }

    void toastsShowOneAfterAnother()
    {
        QQuickItem *queue = m_app->findItem(QStringLiteral("snackBars"));
        QVERIFY(queue);
        // Kept short so that both toasts come and go well within the default five seconds of each
        // QTRY_COMPARE.
        queue->setProperty("displayMs", 150);
        QCOMPARE(shownText(), QString());

        const auto first = AchievementToast::requestFor(*AchievementCatalog::byNr(1));
        const auto second = AchievementToast::requestFor(*AchievementCatalog::byNr(23));
        QVERIFY(AppNavigator::instance()->showToast(first.toVariantMap()));
        // Posted with no wait in between, so the second has to queue behind the first.
        QVERIFY(AppNavigator::instance()->showToast(second.toVariantMap()));
        QTRY_COMPARE(shownText(), QStringLiteral("Achievement #1: Aller Anfang ist leicht"));
        QCOMPARE(m_app->findItem(QStringLiteral("snackBar"))->property("color").value<QColor>(),
                 AchievementRarityX::color(AchievementRarity::normal));
        // Shown as plain text, the backslash and the angle bracket included.
        QTRY_COMPARE(shownText(), QStringLiteral("Achievement #23: C:\\> Ich weiß, was ich tue"));
        QTRY_COMPARE(shownText(), QString());
        QCOMPARE(queue->property("count").toInt(), 0);
    }
};

VELTARO_TEST_MAIN(TestSnackBarQueue)
#include "tst_snack_bar_queue.moc"
