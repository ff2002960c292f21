// Start-up against a bare window: the app's first rendered frame and peak memory, each as a
// ratio to a bare Qt Quick Material window built the same way, both started alternately in one
// run so a busy machine slows both alike. The app starts as a returning learner's does, on a
// profile that an unmeasured first start made (the first start, which creates the profile's
// database, is reported on its own line). Not part of CI (label "bench"); run with
//   ctest --preset bench -R startup
// It prints ABOVE TARGET when a ratio or the host's size misses its target, and the app's start-up phases and the
// modules' registrations from its trace.

#include "support/bench_target.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

constexpr int kRuns = 15;
constexpr double kFrameTarget = 1.3;
constexpr double kMemoryTarget = 1.5;
// The host is a thin shell: the exercise logic belongs in the app library, which it loads.
constexpr double kHostSizeTargetMiB = 2.0;

struct Start {
    double firstFrameMs = -1;
    double peakKb = -1;
    QStringList trace;
};

Start runOnce(const QString &program, const QString &folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTARO_HOST_TRACE"), QStringLiteral("1"));
    env.insert(QStringLiteral("VELTARO_HOST_CLOSE_AFTER_MS"), QStringLiteral("50"));
    env.insert(QStringLiteral("VELTARO_CONFIG_DIR"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("VELTARO_DOCUMENTS_DIR"), folder + QStringLiteral("/docs"));
    env.insert(QStringLiteral("VELTARO_APP_DATA_DIR"), folder + QStringLiteral("/data"));
    env.insert(QStringLiteral("VELTARO_DOWNLOADS_DIR"), folder + QStringLiteral("/downloads"));
    process.setProcessEnvironment(env);
    process.start(program, {});
    Start start;
    if (!process.waitForFinished(60000))
        return start;
    static const QRegularExpression frame(QStringLiteral("^host: first frame after (\\d+) ms"));
    static const QRegularExpression peak(QStringLiteral("^host: peak memory (\\d+) kB"));
    for (const QString &line : QString::fromUtf8(process.readAllStandardError()).split(u'\n')) {
        if (const auto m = frame.match(line); m.hasMatch())
            start.firstFrameMs = m.captured(1).toDouble();
        else if (const auto m = peak.match(line); m.hasMatch())
            start.peakKb = m.captured(1).toDouble();
        else if (line.startsWith(QStringLiteral("app: ")) || line.startsWith(QStringLiteral("host: ")))
            start.trace.append(line);
    }
    return start;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

class TestStartupBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstFrameAndMemoryAgainstBareWindow()
    {
        const QString bin = qEnvironmentVariable("VELTARO_BIN_DIR");
        const QString app = QDir(bin).filePath(QStringLiteral("veltaroapp"));
        const QString bare = QDir(bin).filePath(QStringLiteral("veltaro-bare-window"));
        QVERIFY2(QFile::exists(app) && QFile::exists(bare), qPrintable(bin));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const Start first = runOnce(app, folder.path());
        QVERIFY2(first.firstFrameMs >= 0, "the app gave no start-up trace");

        QList<double> appFrame, appPeak, bareFrame, barePeak;
        std::map<QString, QList<double>> phases;
        for (int i = 0; i < kRuns; ++i) {
            const Start a = runOnce(app, folder.path());
            const Start b = runOnce(bare, folder.path());
            QVERIFY2(a.firstFrameMs >= 0 && a.peakKb >= 0, "the app gave no start-up trace");
            QVERIFY2(b.firstFrameMs >= 0 && b.peakKb >= 0, "the bare window gave no start-up trace");
            appFrame << a.firstFrameMs;
            appPeak << a.peakKb;
            bareFrame << b.firstFrameMs;
            barePeak << b.peakKb;
            // "app: <what> <number> <unit>": the phases and the modules' registrations.
            static const QRegularExpression timed(QStringLiteral("^app: (.+) (\\d+(?:\\.\\d+)?) (ms|us)$"));
            for (const QString &line : a.trace) {
                if (const auto m = timed.match(line); m.hasMatch())
                    phases[m.captured(1) + u' ' + m.captured(3)] << m.captured(2).toDouble();
            }
        }
        const double frameRatio = median(appFrame) / median(bareFrame);
        const double memoryRatio = median(appPeak) / median(barePeak);
        qInfo("first frame: app %.0f ms, bare window %.0f ms, ratio %.2f (target %.1f)%s", median(appFrame),
              median(bareFrame), frameRatio, kFrameTarget, benchMark(frameRatio <= kFrameTarget));
        qInfo("peak memory: app %.1f MiB, bare window %.1f MiB, ratio %.2f (target %.1f)%s", median(appPeak) / 1024,
              median(barePeak) / 1024, memoryRatio, kMemoryTarget, benchMark(memoryRatio <= kMemoryTarget));
        const double hostMiB = double(QFileInfo(app).size()) / (1024 * 1024);
        qInfo("host executable: %.1f MiB (target %.1f)%s", hostMiB, kHostSizeTargetMiB,
              benchMark(hostMiB <= kHostSizeTargetMiB));
        qInfo("first start on a new profile: app %.0f ms", first.firstFrameMs);
        qInfo("the app's start, median of %d runs:", kRuns);
        for (const auto &[what, values] : phases)
            qInfo("  %s: %.1f", qPrintable(what), median(values));
    }
};

VELTARO_TEST_MAIN(TestStartupBench)
#include "tst_startup_bench.moc"
