/*
 * Checks the stored count of placed diagram elements: place() reports elements one after another
 * and count() reads the number back from the preferences. Each case has its own temporary folders,
 * with the preferences reloaded around it.
 */
#include "support/test_main.h"
#include "services/preferences.h"
#include "services/store_rating_prompt.h"
#include "support/test_support.h"

#include <QTest>

#include <QCoro/QCoroTask>

class TestStoreRatingPrompt : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

    // Empty until a count has been stored, which the comparisons keep apart from 0.
    static std::optional<qint64> count()
    {
        return Preferences::instance().getInt(QString::fromLatin1(StoreRatingPrompt::kCountKey));
    }
    static void place(int times)
    {
        for (int i = 0; i < times; ++i)
            QCoro::waitFor(StoreRatingPrompt::noteDiagramElementAdded());
    }

private Q_SLOTS:
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        Preferences::instance().reload();
    }
    void cleanup()
    {
        m_folders.reset();
        Preferences::instance().reload();
    }

    void countsEveryPlacedElementAndSurvivesRestart()
    {
        place(3);
        QCOMPARE(count(), std::optional<qint64>(3));
        // Reloading stands in for a restart: the next element must continue from 3, not begin
        // again at 1.
        Preferences::instance().reload();
        place(1);
        QCOMPARE(count(), std::optional<qint64>(4));
    }

    void disabledCountsNothing()
    {
        place(2);
        Preferences::instance().setBool(QString::fromLatin1(StoreRatingPrompt::kDisabledKey), true);
        place(3);
        // Disabling stops the counting but keeps the 2 counted before.
        QCOMPARE(count(), std::optional<qint64>(2));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestStoreRatingPrompt)
#include "tst_store_rating_prompt.moc"
