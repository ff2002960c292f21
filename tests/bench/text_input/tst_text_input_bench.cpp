// Typing at the free-text cap, offscreen: each editor is filled to 100,000 characters by a
// capped paste (ten times that on the clipboard), then takes 50 keys in the middle of the text,
// each timed from the key to the frame that shows it. Targets: median under 16 ms, worst under
// 50 ms a key; the peak memory of the run within 150 MB of the memory at start. First, the
// largest one-line field of the action step gets the same at its own, shorter cap, and the page
// is left: the memory after leaving is printed against the same 150 MB. It prints ABOVE TARGET
// beside a figure that misses. Not part of CI (label "bench"); run with
//   ctest --preset bench -R text_input

#include "support/test_main.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "support/app_harness.h"
#include "support/bench_target.h"
#include "support/test_support.h"
#include "widgets/app_text_input.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double kMedianTargetMs = 16;
constexpr double kWorstTargetMs = 50;
constexpr double kMemoryTargetMb = 150;

// The process's resident ("VmRSS:") or peak resident ("VmHWM:") memory in MB.
double memoryMb(const char *key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

class TestTextInputBench : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<QQuickItem> m_plain;
    double m_startMb = 0;

    bool openPage(const QString &screen, const QVariantMap &properties)
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        return AppNavigator::instance()->push(screen, properties) && m_app->waitForPage(screen);
    }

    // Fills the editor to the cap by a paste and types 50 keys into its middle.
    void typeAtTheCap(const char *name, QQuickItem *editor, int cap = AppTextInput::kFreeTextLimit)
    {
        QVERIFY(editor);
        QVERIFY(m_app->renderFrame());
        editor->forceActiveFocus();
        QTRY_VERIFY(editor->hasActiveFocus());
        // Code-like lines, so the highlighter has work on every line.
        QString line = u"int wert = rechne(42, \"text\"); // Zeile\n"_s;
        QString book;
        // Digits for a one-line field, which may take no other characters.
        if (cap < AppTextInput::kFreeTextLimit)
            line = u"1234567890"_s;
        while (book.size() < 10 * cap)
            book += line;
        QGuiApplication::clipboard()->setText(book);
        editor->setProperty("cursorPosition", editor->property("length").toInt());
        QElapsedTimer pasteTimer;
        pasteTimer.start();
        QTest::keyClick(m_app->window(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(m_app->renderFrame());
        const double pasteMs = double(pasteTimer.nsecsElapsed()) / 1e6;
        QTRY_COMPARE(editor->property("length").toInt(), cap);
        // Room for the keys: the middle line loses 50 characters first.
        const int middle = cap / 2;
        editor->setProperty("cursorPosition", middle);
        QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, middle), Q_ARG(int, middle + 50));
        QVERIFY(m_app->renderFrame());

        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(m_app->window(), cap < AppTextInput::kFreeTextLimit ? char('0' + i % 10) : char('a' + i % 26));
            QVERIFY(m_app->renderFrame());
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        QCOMPARE(editor->property("length").toInt(), cap);
        std::sort(times.begin(), times.end());
        const double medianMs = times[times.size() / 2];
        const double worstMs = times.back();
        qInfo("%s: capped paste to the first frame %.0f ms; key to frame median %.1f ms (target < %.0f ms)%s, "
              "worst %.1f ms (target < %.0f ms)%s",
              name, pasteMs, medianMs, kMedianTargetMs, benchMark(medianMs < kMedianTargetMs), worstMs, kWorstTargetMs,
              benchMark(worstMs < kWorstTargetMs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        LocaleProvider::instance()->setMode(u"de"_s);
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 5000));
        QVERIFY(m_app->renderFrame());
        m_startMb = memoryMb("VmRSS:");
    }

    // First, while the memory is that of the start: the one-line field with the largest cap on
    // the action step, filled and typed into, then the page left. The network template holds
    // typed fields; a drawn one may hold only choices.
    void oneLineFieldThenLeave()
    {
        QVERIFY(openPage(u"HandlungsschrittExerciseScreen"_s, {{u"seed"_s, 12}, {u"hsTemplate"_s, u"netzwerkDiagnose"_s}}));
        QQuickItem *largest = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->inherits("QQuickTextInput") && item->isVisible()
                && (!largest || item->property("textInputLimit").toInt() > largest->property("textInputLimit").toInt()))
                largest = item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        QTRY_VERIFY((walk(m_app->currentPage()), largest != nullptr));
        const int cap = largest->property("textInputLimit").toInt();
        // A one-line field takes the short cap of its kind, never the free-text one.
        QVERIFY2(cap > 0 && cap <= AppTextInput::kLineTextLimit, qPrintable(QString::number(cap)));
        typeAtTheCap(qPrintable(u"action-step one-line field (cap %1)"_s.arg(cap)), largest, cap);
        const double peakMb = memoryMb("VmHWM:");
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 5000));
        qmlEngine(m_app->root())->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_app->renderFrame());
        const double afterMb = memoryMb("VmRSS:");
        qInfo("one-line field: peak %.0f MB, %.0f MB above start (target < %.0f MB)%s; after leaving %.0f MB, "
              "%.0f MB above start (target < %.0f MB)%s",
              peakMb, peakMb - m_startMb, kMemoryTargetMb, benchMark(peakMb - m_startMb < kMemoryTargetMb), afterMb,
              afterMb - m_startMb, kMemoryTargetMb, benchMark(afterMb - m_startMb < kMemoryTargetMb));
    }

    void codeEditor()
    {
        QVERIFY(openPage(u"ProgrammingTaskScreen"_s, {{u"taskId"_s, u"ae_easy_even_odd"_s}}));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = m_app->findVisual(u"programmingCodeField"_s, m_app->currentPage())));
        typeAtTheCap("code editor with highlighter", field);
    }

    void sqlEditor()
    {
        QVERIFY(openPage(u"SqlTaskScreen"_s, {{u"taskId"_s, u"sel_01"_s}}));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = m_app->findVisual(u"sqlEditor"_s, m_app->currentPage())));
        typeAtTheCap("SQL editor", qvariant_cast<QQuickItem *>(field->property("editor")));
    }

    // A multi-line field over the whole window, the largest a screen holds.
    void plainField()
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QQmlComponent component(qmlEngine(m_app->root()));
        component.setData("import QtQuick\nimport Veltaro\n"
                          "AppTextField { maximumLines: 0; expands: true; width: 1200; height: 680; z: 100 }",
                          QUrl());
        m_plain.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_plain, qPrintable(component.errorString()));
        m_plain->setParentItem(m_app->window()->contentItem());
        typeAtTheCap("plain multi-line field", qvariant_cast<QQuickItem *>(m_plain->property("editor")));
    }

    void cleanupTestCase()
    {
        const double peakMb = memoryMb("VmHWM:");
        qInfo("peak memory %.0f MB, %.0f MB above the %.0f MB at start (target < %.0f MB)%s", peakMb,
              peakMb - m_startMb, m_startMb, kMemoryTargetMb, benchMark(peakMb - m_startMb < kMemoryTargetMb));
        m_plain.reset();
        m_app.reset();
    }
};

VELTARO_TEST_MAIN(TestTextInputBench)
#include "tst_text_input_bench.moc"
