/*
 * Shows that tasks handed to runDetached finish on their own, release what they hold, and have an
 * escaping exception logged instead of ending the program. Small coroutines count steps or throw,
 * and the tests turn the event loop with qWaitFor until a shared counter reaches its goal. That
 * counter doubles as a lifetime probe, since its use count tells whether a coroutine frame still
 * holds it.
 */
#include "support/test_main.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// The pointer is taken by value so that the coroutine frame owns a share; a reference could dangle
// once the caller has returned.
QCoro::Task<void> countTo(std::shared_ptr<int> steps, int n)
{
    for (int i = 0; i < n; ++i) {
        co_await sleepMs(1);
        ++*steps;
    }
}

QCoro::Task<int> countThenAnswer(std::shared_ptr<int> steps)
{
    co_await countTo(steps, 2);
    co_return 42;
}

// The caller starts the task and returns at once; only the task keeps steps alive after it.
void startAndLeave(const std::shared_ptr<int> &steps, bool withResult)
{
    if (withResult)
        runDetached(countThenAnswer(steps), QStringLiteral("answer"));
    else
        runDetached(countTo(steps, 2), QStringLiteral("count"));
}

enum class Failure { beforeFirstWait, afterAWait, notAStdException };

QCoro::Task<void> failing(Failure how)
{
    // QCoro tasks start running when called, so without this wait the throw happens during the
    // call to failing(), and the task keeps the exception until it is awaited.
    if (how != Failure::beforeFirstWait)
        co_await sleepMs(1);
    if (how == Failure::notAStdException)
        throw 7;
    throw std::runtime_error("boom");
}

} // namespace

class TestRunDetached : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsToItsEndAfterTheCallerIsGone_data()
    {
        QTest::addColumn<bool>("withResult");
        QTest::newRow("void task") << false;
        QTest::newRow("task with a result") << true;
    }

    void runsToItsEndAfterTheCallerIsGone()
    {
        QFETCH(bool, withResult);
        auto steps = std::make_shared<int>(0);
        startAndLeave(steps, withResult);
        QCOMPARE(*steps, 0);  // suspended in its first wait: nothing ran synchronously past it
        QVERIFY(QTest::qWaitFor([&] { return *steps == 2; }, 2000));
        // The finished frames are freed: nothing holds the state any more.
        QVERIFY(QTest::qWaitFor([&] { return steps.use_count() == 1; }, 2000));
    }

    void anEscapedExceptionIsLoggedNotFatal_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("line");
        QTest::newRow("thrown before the first wait") << int(Failure::beforeFirstWait) << u"FEHLER probe: boom"_qs;
        QTest::newRow("thrown after a wait") << int(Failure::afterAWait) << u"FEHLER probe: boom"_qs;
        // The thrown 7 has no what() text, so the expected line ends after the label.
        QTest::newRow("not a std::exception") << int(Failure::notAStdException) << u"FEHLER probe"_qs;
    }

    void anEscapedExceptionIsLoggedNotFatal()
    {
        QFETCH(int, how);
        QFETCH(QString, line);
        // Registered before the task starts, because a throw before the first wait can be logged
        // at once; the test fails if the line never comes.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        runDetached(failing(Failure(how)), QStringLiteral("probe"));
        // The event loop goes on: a later detached task still runs.
        auto steps = std::make_shared<int>(0);
        runDetached(countTo(steps, 3));
        QVERIFY(QTest::qWaitFor([&] { return *steps == 3; }, 2000));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestRunDetached)
#include "tst_run_detached.moc"
