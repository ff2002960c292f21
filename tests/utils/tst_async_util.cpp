/*
 * Tests withTimeout and boundedWait against the real clock, with small coroutines that finish,
 * fail or overrun while QCoro::waitFor runs the event loop. A time-out frees the caller but does
 * not cancel the task, so tests that overrun sleep until the task has ended before they return.
 * What a task did after nobody waited for it is read from a Trace it shares with the test.
 */
#include "support/test_main.h"
#include "utils/async_util.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Held by shared_ptr in both the test and the coroutine, so it can still be read when the
// coroutine's frame is gone.
struct Trace {
    bool finished = false;
    bool valueDestroyed = false;
};

// A value that records its destruction, to see what happens to a late result.
struct Tracked {
    std::shared_ptr<Trace> trace;
    int value = 0;
    Tracked(std::shared_ptr<Trace> t, int v) : trace(std::move(t)), value(v) {}
    // A move empties the source's pointer, so destroying a moved-from object records nothing; the
    // flag is set when the object that still holds the value dies.
    Tracked(Tracked &&) = default;
    ~Tracked()
    {
        if (trace)
            trace->valueDestroyed = true;
    }
};

QCoro::Task<int> valueAfter(int ms, int value)
{
    co_await sleepMs(ms);
    co_return value;
}

// Finishes without suspending, which covers a task that is already done when withTimeout receives
// it.
QCoro::Task<int> immediateValue(int value)
{
    co_return value;
}

QCoro::Task<void> voidAfter(int ms, std::shared_ptr<Trace> trace)
{
    co_await sleepMs(ms);
    trace->finished = true;
}

QCoro::Task<Tracked> trackedAfter(int ms, std::shared_ptr<Trace> trace)
{
    co_await sleepMs(ms);
    trace->finished = true;
    co_return Tracked(trace, 5);
}

QCoro::Task<int> throwsAfter(int ms)
{
    // With 0 the exception is thrown before any suspension, so the task has failed before it is
    // first awaited.
    if (ms > 0)
        co_await sleepMs(ms);
    throw std::logic_error("broken");
}

// QCoro::waitFor cannot carry an exception out, so failures come back as text.
template <class T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task)
{
    // The prefixes tell a time-out from the task's own error, and an empty string means the task
    // completed.
    try {
        co_await std::move(task);
    } catch (const TimeoutError &e) {
        co_return QStringLiteral("timeout: ") + QString::fromStdString(e.what());
    } catch (const std::exception &e) {
        co_return QStringLiteral("other: ") + QString::fromStdString(e.what());
    }
    co_return QString();
}

} // namespace

class TestAsyncUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void completesInTime()
    {
        QCOMPARE(QCoro::waitFor(withTimeout(valueAfter(10, 7), 2000)), 7);
        QCOMPARE(QCoro::waitFor(withTimeout(immediateValue(3), 2000)), 3);
        auto trace = std::make_shared<Trace>();
        QCoro::waitFor(withTimeout(voidAfter(10, trace), 2000));
        QVERIFY(trace->finished);
    }

    void timesOut()
    {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(QCoro::waitFor(failureOf(withTimeout(valueAfter(400, 1), 30))),
                 QStringLiteral("timeout: time-out after 30 ms"));
        // The limit lies between the 30 ms time-out and the 400 ms task, so a caller that waited
        // for the task would fail here.
        QVERIFY2(clock.elapsed() < 300, "the caller went on without waiting for the task");
        QCoro::waitFor(sleepMs(450)); // lets the task end, so nothing is left running
        QCOMPARE(TimeoutError(25000).timeoutMs(), 25000);
    }

    void lateCompletionIsHarmless()
    {
        auto trace = std::make_shared<Trace>();
        QVERIFY(QCoro::waitFor(failureOf(withTimeout(trackedAfter(60, trace), 10))).startsWith("timeout"));
        QVERIFY(!trace->finished);
        QCoro::waitFor(sleepMs(150)); // the task ends while nobody waits for it
        QVERIFY(trace->finished);
        QVERIFY(trace->valueDestroyed); // its dropped result was released, not leaked
        // A count of 1 means the test holds the last reference; a coroutine frame or result still
        // alive would keep another.
        QCOMPARE(trace.use_count(), 1);

        auto voidTrace = std::make_shared<Trace>();
        QVERIFY(QCoro::waitFor(failureOf(withTimeout(voidAfter(60, voidTrace), 10))).startsWith("timeout"));
        QCoro::waitFor(sleepMs(150));
        QVERIFY(voidTrace->finished);
        QCOMPARE(voidTrace.use_count(), 1);
    }

    void taskExceptionPassesThrough()
    {
        QCOMPARE(QCoro::waitFor(failureOf(withTimeout(throwsAfter(10), 2000))), QStringLiteral("other: broken"));
        QCOMPARE(QCoro::waitFor(failureOf(withTimeout(throwsAfter(0), 2000))), QStringLiteral("other: broken"));
        // After its time-out a task's exception goes nowhere.
        QVERIFY(QCoro::waitFor(failureOf(withTimeout(throwsAfter(50), 10))).startsWith("timeout"));
        QCoro::waitFor(sleepMs(100));
    }

    void boundedWaitPolls_data()
    {
        // maxWaits counts the pauses, not the polls: there is one poll at the start and one after
        // each pause. With 5 waits, a condition true at call 6 still succeeds, and one that never
        // holds is polled 6 times.
        QTest::addColumn<int>("trueAtCall"); // 0: never
        QTest::addColumn<int>("maxWaits");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("calls");
        QTest::newRow("at once, no wait") << 1 << 5 << true << 1;
        QTest::newRow("after three waits") << 4 << 5 << true << 4;
        QTest::newRow("on the last wait") << 6 << 5 << true << 6;
        QTest::newRow("never") << 0 << 5 << false << 6;
        QTest::newRow("no waits allowed") << 0 << 0 << false << 1;
    }

    void boundedWaitPolls()
    {
        QFETCH(int, trueAtCall);
        QFETCH(int, maxWaits);
        QFETCH(bool, result);
        QFETCH(int, calls);
        auto count = std::make_shared<int>(0);
        QElapsedTimer clock;
        clock.start();
        const bool got = QCoro::waitFor(boundedWait(
            [count, trueAtCall] { return ++*count == trueAtCall; }, 20, maxWaits));
        QCOMPARE(got, result);
        QCOMPARE(*count, calls);
        // Six calls have five pauses of 20 ms between them, so at least 95 ms must pass; the 5 ms
        // allow for timers that fire slightly early. With a single call the bound is -5 and is met
        // at once.
        QVERIFY(clock.elapsed() >= 20 * (calls - 1) - 5); // really waited between polls
    }
};

VELTARO_TEST_GUILESS_MAIN(TestAsyncUtil)
#include "tst_async_util.moc"
