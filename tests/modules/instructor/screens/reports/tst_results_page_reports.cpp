// The correction actions of the results page in the real root frame and store: the class PDF
// through its choice sheet, and a correction sent in the app from a student's row.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/task_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace cloud = veltaro::cloud;
// Shared by both profiles: signIn registers them with it and needs the same value when it returns
// to one of them.
const QString kPassword = QStringLiteral("pass-word-1");

// Blocks until the task is done and turns a thrown std::exception into an empty optional, so a
// test slot can check the result with QVERIFY.
template <class T>
std::optional<T> awaited(QCoro::Task<T> task)
{
    // The task comes in as a parameter, not a capture, so the coroutine's own frame holds it while
    // it is suspended.
    auto wrapped = [](QCoro::Task<T> t) -> QCoro::Task<std::optional<T>> {
        try {
            T value = co_await std::move(t);
            co_return value;
        } catch (const std::exception &e) {
            // The caller only sees nullopt, so the reason is printed here.
            qWarning("%s", e.what());
            co_return std::nullopt;
        }
    };
    return QCoro::waitFor(wrapped(std::move(task)));
}

} // namespace

class TestResultsPageReports : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // Paths handed to the PDF viewer, in order. It is not cleared, so its size counts every
    // opening in the run.
    QStringList m_opened;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    void click(const QString &name)
    {
        // The item is looked up anew on each poll, so it may still be missing, hidden or disabled
        // at first.
        QTRY_VERIFY2(item(name) && item(name)->isVisible() && item(name)->isEnabled(), qPrintable(name));
        QTest::qWait(300);  // a sheet's opening transition
        QVERIFY(m_app->clickCentre(item(name)));
    }
    QString snackText() const
    {
        // Gives an empty string while there is no snack bar, so callers can poll the text.
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }
    // Switches the current user, signing out whoever is there first. With create the profile is
    // registered and is then the current one; without it the profile must already exist.
    void signIn(const QString &name, bool create)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(succeeds(CloudAuth::instance().signOut()));
        if (create)
            QVERIFY(succeeds(CloudAuth::instance().createLocalProfile(name, kPassword)));
        else
            QVERIFY(succeeds(CloudAuth::instance().signIn(cloud::Credential::local(name, kPassword))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_stubs));
        // The texts compared below are German.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 1000);
        QVERIFY(CloudAuth::instance().isInstalled());
        // Records the path instead of opening a viewer; returning true reports success.
        DiagramPdfExporter::setViewerForTests([this](const QString &p) {
            m_opened.append(p);
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The stored function captures this, so it is taken out before the test object goes.
        DiagramPdfExporter::setViewerForTests({});
        // The app is torn down before the warnings are read, so those raised while it closes count
        // too.
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void classPdfAndSendingFromThePage()
    {
        signIn(QStringLiteral("Sam"), true);
        // Copied now, because the next signIn changes the current uid; the invitation and the
        // submission path need Sam's.
        const QString sam = *CloudAuth::instance().uid();
        signIn(QStringLiteral("Ina"), true);
        // A free-text task whose answer is "0": the server scores what the student hands in.
        InstructorTaskRef a;
        a.kind = InstructorTaskKind::custom;
        a.setSnapshot(cloud::Map{{QStringLiteral("mode"), cloud::Value(QStringLiteral("text"))},
                                {QStringLiteral("expected"), cloud::Value(QStringLiteral("0"))}});
        a.id = QStringLiteral("a");
        a.title = QStringLiteral("Subnetz");
        a.points = 100;
        InstructorTestStore::NewTest args;
        args.title = QStringLiteral("Netze 1");
        args.tasks = {a};
        // One minute in the past, so the start time has passed when Sam begins the attempt.
        args.scheduledAt = QDateTime::currentDateTime().addSecs(-60);
        args.invitedUids = {sam};
        const std::optional<InstructorTest> exam = awaited(InstructorTestStore::createTest(args));
        QVERIFY(exam);
        signIn(QStringLiteral("Sam"), false);
        QVERIFY(succeeds(InstructorTestStore::startAttempt(*exam, QStringLiteral("Sam#0001"))));
        // The answer "0" equals the expected value of task "a", hence 100 of 100 points and grade
        // 1, which the PDF check finds as "Note 1 (sehr gut)".
        QVERIFY(succeeds(InstructorTestStore::submitAttempt(*exam, QStringLiteral("Sam#0001"), {"0"}, 100.0, 1,
                                                            QStringLiteral("sehr gut"), {}, {{"a", 100}})));
        signIn(QStringLiteral("Ina"), false);

        // Drops warnings from the setup, so the final check covers the time from opening the page
        // to closing the app.
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("InstructorResultsScreen"), {{"testId", exam->testId}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("InstructorResultsScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("resultsSend_0")), 5000);

        // "PDF der Klasse": the sheet, then the grade sheet of the one submitted attempt.
        click(QStringLiteral("resultsClassPdf"));
        click(QStringLiteral("reportChoice_grades"));
        // A join code of AB12 would give klassentest-AB12-noten.pdf.
        const QString file = QDir(InstructorPdf::reportFolder())
                                 .filePath(QStringLiteral("klassentest-") + exam->joinCode + QStringLiteral("-noten.pdf"));
        // Comparing the whole list also proves that the file was opened exactly once.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened, QStringList{file}, 5000);
        QTRY_COMPARE(snackText(), QStringLiteral("PDF gespeichert: ") + file);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        // simplified() turns line breaks and runs of spaces into single spaces, so the layout
        // cannot split the phrase.
        QVERIFY(pdf.getAllText(0).text().simplified().contains(QStringLiteral("Note 1 (sehr gut)")));

        // "Korrektur senden" on the row, in the app only: the attempt is marked as corrected.
        click(QStringLiteral("resultsSend_0"));
        click(QStringLiteral("reportChoice_app"));
        // The PDF message may still be showing, so this polls until the text changes.
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Korrektur gesendet."), 5000);
        const QString subPath = QStringLiteral("instructor_tests/%1/submissions/%2").arg(exam->testId, sam);
        // Read from the store, not the page, to prove that the mark was saved.
        const std::optional<cloud::DocSnapshot> stored = awaited(CloudStore::instance().get(subPath));
        QVERIFY(stored);
        QVERIFY(!cloud::valueOf(stored->data, QStringLiteral("correctionSentAt")).isNull());
        // Still one: sending in the app opened no further PDF.
        QCOMPARE(m_opened.size(), 1);
    }
};

VELTARO_TEST_MAIN(TestResultsPageReports)
#include "tst_results_page_reports.moc"
