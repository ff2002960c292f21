/*
 * Runs the coroutines that export, share and send exam reports over a small QML page and checks
 * what they leave behind. The service tables of the two namespaces are filled with lambdas that
 * record their calls, so a test reads messages, events, opened files and the text of the written
 * PDFs. Before each test init() clears these records, empties the output folder and installs the
 * lambdas again, so a test may replace one of them freely. A test queues the answers of the choice
 * sheets first, then hands a flow to run(), which waits until it has ended.
 */
#include "support/test_main.h"

#include "app_navigator.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "modules/instructor/screens/reports/instructor_corrections.h"
#include "modules/instructor/screens/reports/instructor_pdf_exports.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "utils/run_detached.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// An attempt counts as submitted through submittedAt alone. With submitted set to false the time
// stays unset, while grade and percent are filled in all the same, so a report that shows them has
// not looked at the time.
InstructorSubmission attempt(const QString &uid, const QString &name, bool submitted = true)
{
    InstructorSubmission s;
    s.studentUid = uid;
    s.studentName = name;
    if (submitted)
        s.submittedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    s.grade = 2;
    s.gradeLabel = QStringLiteral("gut");
    // Lies exactly on a half, so the "85" expected in the reports also fixes that it is rounded
    // up.
    s.percent = 84.5;
    return s;
}

InstructorTest classExam()
{
    InstructorTest e;
    e.testId = QStringLiteral("t1");
    e.title = QStringLiteral("Netze 1");
    e.joinCode = QStringLiteral("ABC234");
    e.classId = QStringLiteral("k1");
    InstructorTaskRef t;
    t.id = QStringLiteral("a");
    t.title = QStringLiteral("Subnetz");
    t.points = 10;
    e.tasks = {t};
    return e;
}

QString pdfText(const QString &path)
{
    // A missing or broken file gives a marker text instead of an empty one, so a failed comparison
    // shows at once that the PDF could not be read.
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None)
        return QStringLiteral("<unreadable>");
    // Blanks and line breaks inside a page shrink to single blanks, which makes the text
    // independent of the layout. Pages are joined with " | ", so one separator means two pages.
    QStringList pages;
    for (int i = 0; i < pdf.pageCount(); ++i)
        pages.append(pdf.getAllText(i).text().simplified());
    return pages.join(QStringLiteral(" | "));
}

// Held by a shared_ptr on both sides: a coroutine that is still running when the waiting test
// gives up can then write its flag without touching freed memory.
struct Done {
    bool done = false;
};

// Takes the task and the flag by value, so both live in the coroutine's frame for as long as it is
// suspended. If the task throws, the flag stays false.
QCoro::Task<void> flagged(QCoro::Task<void> task, std::shared_ptr<Done> done)
{
    co_await std::move(task);
    done->done = true;
}

} // namespace

// The export, share and send flows over a shown page, with stand-in stores: file names and
// their replacement, class labels, order, the sheets' choices, what a closed page or a
// dismissed sheet leaves undone, and the order of sharing and notifying.
class TestCorrectionFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    QTemporaryDir m_pages;
    // The folder that the flows write their PDFs to; init() removes its files before every test.
    QTemporaryDir m_out;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    // The texts of the snack bars, in the order they were shown.
    QStringList m_snacks;
    // One entry for each recorded service call, in order. The tests compare the whole list where
    // the order of steps matters.
    QStringList m_events;
    QList<std::optional<QString>> m_choices;  // what the next sheets answer
    // The paths handed to the PDF viewer, which is replaced in initTestCase().
    QStringList m_opened;

    QPointer<QQuickItem> page() const { return m_app->currentPage(); }
    QString out(const QString &name) const { return m_out.filePath(name); }

    void run(QCoro::Task<void> task)
    {
        // The wait keeps the event loop running, which the coroutines need to go on. Ten seconds
        // is the limit, not a fixed delay.
        auto done = std::make_shared<Done>();
        runDetached(flagged(std::move(task), done));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, 10000);
    }
    InstructorCorrections::Page resultsPage(InstructorTest *current)
    {
        // The callbacks read and replace the caller's exam through the pointer, so that exam must
        // outlive the page object. No repair callback is set here; sendingCorrections() adds its
        // own.
        return {page(), [current] { return *current; }, [current, this](InstructorTest t) {
                    m_events.append(QStringLiteral("exam changed"));
                    *current = t;
                }, {}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before the application starts, so its folders are already the temporary ones by
        // then.
        m_folders = std::make_unique<TempAppFolders>();
        m_collector = std::make_unique<WarningCollector>();
        const QString path = m_pages.filePath(QStringLiteral("ResultsStandIn.qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ResultsStandIn\" }\n");
        file.close();
        // The name must be registered before the navigator is asked to push it below.
        ScreenRegistry::registerScreenUrl(QStringLiteral("ResultsStandIn"), QUrl::fromLocalFile(path));
        // The expected messages and PDF texts are German, so the language is fixed here and does
        // not depend on the machine.
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ResultsStandIn")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ResultsStandIn")));
        // Notes the path and reports success, so no real viewer opens during the tests.
        DiagramPdfExporter::setViewerForTests([this](const QString &p) {
            m_opened.append(p);
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The hooks capture this object, so they are taken out before it is destroyed.
        DiagramPdfExporter::setViewerForTests({});
        InstructorPdfExports::resetServices();
        InstructorCorrections::resetServices();
        // Ends the application while the temporary folders still exist; they are members and go
        // later.
        m_app.reset();
    }
    void init()
    {
        m_snacks.clear();
        m_events.clear();
        m_choices.clear();
        m_opened.clear();
        // Warnings from the start or from an earlier test would otherwise fail the next one in
        // cleanup().
        m_collector->clear();
        for (const QString &f : QDir(m_out.path()).entryList(QDir::Files))
            QFile::remove(out(f));
        // services() returns a reference to shared state, so whatever a test replaces in it would
        // stay for the following tests if it were not set again here.
        InstructorPdfExports::Services &s = InstructorPdfExports::services();
        s.folder = [this] { return m_out.path(); };
        s.snackBar = [this](QPointer<QQuickItem>, QString text) { m_snacks.append(text); };
        s.pickChoice = [this](QPointer<QQuickItem>, QString, QString, QVariantList) -> QCoro::Task<std::optional<QString>> {
            m_events.append(QStringLiteral("sheet"));
            // Takes the next queued answer. An empty queue means that the sheet was dismissed, so
            // a test that queues nothing tests just that.
            const std::optional<QString> choice = m_choices.isEmpty() ? std::nullopt : m_choices.takeFirst();
            co_return choice;
        };
        s.classLabels = [](QString classId) -> QCoro::Task<std::optional<QHash<QString, QString>>> {
            // Another class gets no labels at all. Within k1 just u1 has one, which differs from
            // the name "Paul", so a report shows which of the two it used; the other students
            // appear under their own names.
            if (classId != u"k1")
                co_return std::nullopt;
            co_return QHash<QString, QString>{{QStringLiteral("u1"), QStringLiteral("Zora (Gruppe B)")}};
        };
        s.repairDiagrams = [this](QList<InstructorSubmission> subs, InstructorTest exam) -> QCoro::Task<InstructorTest> {
            // The number tells how many attempts reached the repair. The hook of the corrections
            // writes "page repair" instead, so the two can be told apart in the events.
            m_events.append(QStringLiteral("repair %1").arg(subs.size()));
            co_return exam;
        };
        // One and the same row for every attempt; its "/24" is what the tests look for in the PDF.
        s.reviewRows = [](const InstructorSubmission &, const InstructorTest &exam) {
            InstructorReviewRow r;
            r.taskId = exam.tasks.value(0).id;
            r.title = QStringLiteral("Subnetz");
            r.given = QStringLiteral("/24");
            r.expected = QStringLiteral("/26");
            r.maxPoints = 10;
            return QList<InstructorReviewRow>{r};
        };
        InstructorCorrections::Services &c = InstructorCorrections::services();
        // The default store holds one submitted attempt. classCorrectionsReadTheAttemptsOnce()
        // puts its own in place.
        c.readSubmissionsOnce = [](InstructorTest) -> QCoro::Task<QList<InstructorSubmission>> {
            co_return QList<InstructorSubmission>{attempt(QStringLiteral("u1"), QStringLiteral("Paul"))};
        };
        c.repairDiagrams = [this](QList<InstructorSubmission> subs, InstructorTest exam) -> QCoro::Task<InstructorTest> {
            m_events.append(QStringLiteral("page repair %1").arg(subs.size()));
            co_return exam;
        };
        c.instructorName = []() -> QCoro::Task<QString> { co_return QStringLiteral("Frau Berg"); };
        c.sendToStudent = [this](QString name, InstructorSubmission s, InstructorTest) -> QCoro::Task<void> {
            // Records the student and the sender, so a test sees that the name from instructorName
            // arrives here.
            m_events.append(QStringLiteral("notify ") + s.studentUid + QStringLiteral(" by ") + name);
            co_return;
        };
        c.sendToAllSubmitted = [this](QString, QList<InstructorSubmission> subs, InstructorTest) -> QCoro::Task<void> {
            m_events.append(QStringLiteral("notify all %1").arg(subs.size()));
            co_return;
        };
    }
    // Runs after every test, so a QML or Qt warning fails the test in which it came up even when
    // its own checks passed.
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // The full class report shows class labels, sorted by code units; the export of one
    // student and the student's cover sheet are written under the student's own names and
    // leave the class's files as they were.
    void classAndStudentExports()
    {
        // By code units "Z" (0x5A) comes before "a" (0x61), so "Zora" stands before "anna"; an
        // order that ignores case would turn them round. The third attempt is not submitted and
        // must not appear.
        const QList<InstructorSubmission> all{attempt(QStringLiteral("u2"), QStringLiteral("anna")),
                                              attempt(QStringLiteral("u1"), QStringLiteral("Paul")),
                                              attempt(QStringLiteral("u3"), QStringLiteral("Zeno"), false)};
        m_choices = {QStringLiteral("full")};
        run(InstructorPdfExports::exportClassChoose(page(), all, classExam()));
        const QString file = out(QStringLiteral("klassentest-ABC234.pdf"));
        QCOMPARE(m_opened, QStringList{file});
        QCOMPARE(m_snacks, QStringList{QStringLiteral("PDF gespeichert: ") + file});
        // Two of the three attempts reach the repair, so the open one is dropped before it.
        QVERIFY(m_events.contains(QStringLiteral("repair 2")));
        QString text = pdfText(file);
        // The columns are percent, grade, its label and the number of errors: 84.5 is shown as 85,
        // followed by 2, gut and 0.
        QVERIFY2(text.contains(QStringLiteral("Zora (Gruppe B) 85 2 gut 0 anna 85 2 gut 0")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Zeno")));
        QVERIFY(!text.contains(QStringLiteral("Paul")));
        QVERIFY(text.contains(QStringLiteral("Antwort: /24")));

        m_choices = {QStringLiteral("full")};
        run(InstructorPdfExports::exportStudentChoose(page(), all.first(), classExam()));
        // The name of the file carries both the student's name and uid, so two students with the
        // same name do not overwrite each other's report.
        const QString student = out(QStringLiteral("auswertung-ABC234-anna-u2.pdf"));
        QCOMPARE(m_opened.last(), student);
        QCOMPARE(QDir(m_out.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("auswertung-ABC234-anna-u2.pdf"), QStringLiteral("klassentest-ABC234.pdf")}));
        // Compares the text read before with the text now, which proves that the student's export
        // left the class report alone.
        QCOMPARE(pdfText(file), text);
        QVERIFY(pdfText(student).contains(QStringLiteral("anna")));
        QVERIFY(!pdfText(student).contains(QStringLiteral("Zora")));

        // Not submitted: the header and an empty table; the cover sheet reads "Keine Abgaben".
        m_choices = {QStringLiteral("full"), QStringLiteral("cover")};
        // Uses up the first of the two queued choices; the second run below gets "cover".
        run(InstructorPdfExports::exportStudentChoose(page(), all.at(2), classExam()));
        const QString zeno = out(QStringLiteral("auswertung-ABC234-Zeno-u3.pdf"));
        // (Qt PDF reads the words of this short page letter by letter: compare without blanks.)
        QVERIFY2(pdfText(zeno).remove(u' ').contains(QStringLiteral("Netze1CodeABC234·1Aufgabe·30minSchüler%NoteFehler")),
                 qPrintable(pdfText(zeno)));
        QVERIFY(!pdfText(zeno).contains(QStringLiteral("Zeno")));
        run(InstructorPdfExports::exportStudentChoose(page(), all.at(2), classExam()));
        QCOMPARE(pdfText(out(QStringLiteral("deckblatt-ABC234-Zeno-u3.pdf"))), QStringLiteral("Keine Abgaben"));

        m_choices = {QStringLiteral("grades")};
        run(InstructorPdfExports::exportClassChoose(page(), all, classExam()));
        text = pdfText(out(QStringLiteral("klassentest-ABC234-noten.pdf")));
        QVERIFY(text.startsWith(QStringLiteral("Netze 1 Code ABC234 Zora (Gruppe B) Note 2 (gut) 85 %")));
        // One separator means two pages, one for each submitted attempt.
        QCOMPARE(text.count(QStringLiteral(" | ")), 1);
        // The full and the grades report of the class, anna's report, and Zeno's report and cover
        // sheet make five.
        QCOMPARE(QDir(m_out.path()).entryList(QDir::Files).size(), 5);
        // The reports' folder is the user's alone.
        QCOMPARE(QFile::permissions(InstructorPdf::reportFolder()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                                       QFileDevice::ExeOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void dismissedSheetsAndClosedPagesWriteNothing()
    {
        // No choice is queued, so both sheets come back as dismissed.
        run(InstructorPdfExports::exportClassChoose(page(), {attempt(QStringLiteral("u1"), QStringLiteral("A"))}, classExam()));
        run(InstructorPdfExports::exportStudentChoose(page(), attempt(QStringLiteral("u1"), QStringLiteral("A")), classExam()));
        QVERIFY(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(m_snacks.isEmpty());

        // The page goes while the sheet is open.
        auto item = std::make_unique<QQuickItem>();
        item->setParentItem(page());
        // A QPointer turns null when its item is deleted, which is how a flow can notice that its
        // page has gone.
        QPointer<QQuickItem> gone = item.get();
        // Deletes the item and still answers "full", so the missing file can only come from the
        // lost page and not from a dismissed sheet. The lambda refers to a local variable; init()
        // replaces it before the next test.
        InstructorPdfExports::services().pickChoice = [&item](QPointer<QQuickItem>, QString, QString, QVariantList)
            -> QCoro::Task<std::optional<QString>> {
            item.reset();
            co_return QStringLiteral("full");
        };
        run(InstructorPdfExports::exportClassChoose(gone, {attempt(QStringLiteral("u1"), QStringLiteral("A"))}, classExam()));
        QVERIFY(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(m_snacks.isEmpty());
    }

    void sharesUseTheirOwnNames()
    {
        bool shared = false;
        // Turns a task with a result into one without, as run() expects, and keeps the result in
        // shared. The captures belong to the lambda and not to the coroutine, so the lambda has to
        // live until the task has ended.
        const auto share = [&](QCoro::Task<bool> task) -> QCoro::Task<void> { shared = co_await std::move(task); };
        run(share(InstructorPdfExports::shareStudent(page(), attempt(QStringLiteral("u1"), QStringLiteral("Paul")), classExam())));
        QVERIFY(shared);
        // The class label goes into the name of the file with its blanks as underscores and
        // without the brackets: "Zora (Gruppe B)" becomes "Zora_Gruppe_B".
        const QString student = out(QStringLiteral("korrektur-ABC234-Zora_Gruppe_B.pdf"));
        QVERIFY2(QFile::exists(student), qPrintable(QDir(m_out.path()).entryList().join(u',')));
        QVERIFY(pdfText(student).contains(QStringLiteral("Korrektur · Zora (Gruppe B) · Note 2 (gut), 85 %")));

        run(share(InstructorPdfExports::shareClass(page(), {attempt(QStringLiteral("u1"), QStringLiteral("Paul"))}, classExam())));
        // The shared class PDF names the student as the attempt does, while the PDF for a single
        // student above uses the class label.
        const QString text = pdfText(out(QStringLiteral("klassentest-ABC234-korrektur.pdf")));
        QVERIFY(text.contains(QStringLiteral("Code ABC234 · Korrektur")));
        QVERIFY(text.contains(QStringLiteral("Paul - Note 2")));
        QVERIFY(!text.contains(QStringLiteral("Zora")));

        m_snacks.clear();
        run(share(InstructorPdfExports::shareClass(page(), {attempt(QStringLiteral("u1"), QStringLiteral("Paul"), false)}, classExam())));
        // The flag was still true from the shares before, so this shows that the refused share
        // returned false.
        QVERIFY(!shared);
        run(share(InstructorPdfExports::shareStudent(page(), attempt(QStringLiteral("u1"), QStringLiteral("Paul"), false), classExam())));
        QCOMPARE(m_snacks, (QStringList{QStringLiteral("Keine Abgabe zum Senden."), QStringLiteral("Keine Abgabe zum Senden.")}));
    }

    void sendingCorrections()
    {
        InstructorTest current = classExam();
        InstructorTest repairedExam = classExam();
        repairedExam.tasks[0].title = QStringLiteral("Subnetz (repariert)");
        InstructorCorrections::Services &c = InstructorCorrections::services();
        InstructorCorrections::Page p = resultsPage(&current);
        // Takes the place of the service's repair for this page. It returns an exam with a changed
        // title, so the test can see whether the page was given the repaired one.
        p.ensureDiagramsRepaired = [this, repairedExam](QList<InstructorSubmission>) -> QCoro::Task<InstructorTest> {
            m_events.append(QStringLiteral("repair"));
            InstructorTest copy = repairedExam;
            co_return copy;
        };

        // Dismissed: nothing at all.
        run(InstructorCorrections::sendStudentCorrection(p, attempt(QStringLiteral("u1"), QStringLiteral("Paul"))));
        QCOMPARE(m_events, QStringList{QStringLiteral("sheet")});
        QVERIFY(m_snacks.isEmpty());

        // Both: repaired first, the PDF shared, then notified by the current exam.
        m_events.clear();
        // The events in order: the sheet asks, the page repairs its diagrams and takes over the
        // new exam, the export runs its own repair for one attempt, and the notification comes
        // last.
        m_choices = {QStringLiteral("both")};
        run(InstructorCorrections::sendStudentCorrection(p, attempt(QStringLiteral("u1"), QStringLiteral("Paul"))));
        QCOMPARE(m_events.join(u','), QStringList({QStringLiteral("sheet"), QStringLiteral("repair"), QStringLiteral("exam changed"),
                                        QStringLiteral("repair 1"), QStringLiteral("notify u1 by Frau Berg")}).join(u','));
        // The title shows that the repaired exam went back through the page's callback into the
        // caller's variable.
        QCOMPARE(current.tasks.first().title, QStringLiteral("Subnetz (repariert)"));
        QVERIFY(QFile::exists(out(QStringLiteral("korrektur-ABC234-Zora_Gruppe_B.pdf"))));
        QCOMPARE(m_snacks.last(), QStringLiteral("Korrektur gesendet."));

        // Not submitted: no sheet.
        m_events.clear();
        m_snacks.clear();
        run(InstructorCorrections::sendStudentCorrection(p, attempt(QStringLiteral("u3"), QStringLiteral("Zeno"), false)));
        QVERIFY(m_events.isEmpty());
        QCOMPARE(m_snacks, QStringList{QStringLiteral("Keine Abgabe zum Senden.")});

        // The store refuses: its message after "Senden fehlgeschlagen: ".
        m_snacks.clear();
        m_choices = {QStringLiteral("app")};
        // The co_return is never reached, but it makes the lambda a coroutine, so the exception
        // comes out where the task is awaited and not at the call.
        c.sendToStudent = [](QString, InstructorSubmission, InstructorTest) -> QCoro::Task<void> {
            throw std::runtime_error("not owner");
            co_return;
        };
        run(InstructorCorrections::sendStudentCorrection(p, attempt(QStringLiteral("u1"), QStringLiteral("Paul"))));
        QCOMPARE(m_snacks, QStringList{QStringLiteral("Senden fehlgeschlagen: not owner")});

        // A PDF that cannot be written stops "both" before the notification.
        m_events.clear();
        m_snacks.clear();
        m_choices = {QStringLiteral("both")};
        // An empty folder name makes the writing fail. The store from init() holds one submitted
        // attempt, so "notify all 1" is the event that would appear if the flow went on.
        InstructorPdfExports::services().folder = [] { return QString(); };
        run(InstructorCorrections::sendClassCorrections(p));
        QVERIFY(!m_events.contains(QStringLiteral("notify all 1")));
        // A single message means that the failure is reported and no "Korrektur gesendet." follows
        // it.
        QCOMPARE(m_snacks.size(), 1);
        QVERIFY2(m_snacks.first().startsWith(QStringLiteral("PDF-Export fehlgeschlagen: ")), qPrintable(m_snacks.first()));
    }

    void classCorrectionsReadTheAttemptsOnce()
    {
        InstructorTest current = classExam();
        InstructorCorrections::Services &c = InstructorCorrections::services();
        QList<InstructorSubmission> stored{attempt(QStringLiteral("u1"), QStringLiteral("Paul"), false)};
        // Holds stored by reference, so an attempt appended later in the test is seen by the next
        // read.
        c.readSubmissionsOnce = [&stored, this](InstructorTest) -> QCoro::Task<QList<InstructorSubmission>> {
            m_events.append(QStringLiteral("read"));
            QList<InstructorSubmission> copy = stored;  // co_return moves from what it is given
            co_return copy;
        };
        const InstructorCorrections::Page p = resultsPage(&current);
        // The one stored attempt is not submitted, so the flow ends after reading and no sheet
        // opens.
        run(InstructorCorrections::sendClassCorrections(p));
        QCOMPARE(m_events, QStringList{QStringLiteral("read")});
        QCOMPARE(m_snacks, QStringList{QStringLiteral("Keine Abgabe zum Senden.")});

        stored.append(attempt(QStringLiteral("u2"), QStringLiteral("anna")));
        m_events.clear();
        m_snacks.clear();
        m_choices = {QStringLiteral("app")};
        run(InstructorCorrections::sendClassCorrections(p));
        // Two attempts are stored now, but one of them is submitted, hence "notify all 1". A
        // single "read" shows that the choice and the sending use the same list.
        QCOMPARE(m_events, (QStringList{QStringLiteral("read"), QStringLiteral("sheet"), QStringLiteral("notify all 1")}));
        QCOMPARE(m_snacks, QStringList{QStringLiteral("Korrektur gesendet.")});

        // "PDF der Klasse" hands every attempt, submitted or not, to the class sheet.
        m_events.clear();
        m_choices = {QStringLiteral("grades")};
        run(InstructorCorrections::exportClassPdf(p));
        // The repair gets both attempts, before the sheet opens. The grades report adds no
        // "repair" event of the export service, unlike the full report in
        // classAndStudentExports().
        QCOMPARE(m_events.join(u','), QStringLiteral("read,page repair 2,sheet"));
        QVERIFY(QFile::exists(out(QStringLiteral("klassentest-ABC234-noten.pdf"))));
    }

    // The real sheet: its rows, a tap, and a close without a choice.
    void sendModeSheet()
    {
        InstructorPdfExports::resetServices();
        // Starts with a text that the sheet does not return, so a result that was never written
        // cannot pass for a choice or for a dismissal.
        std::optional<QString> mode = QStringLiteral("unset");
        // Writes to mode through a reference, so both the lambda and mode must outlive the tasks
        // it starts; they do, since the test waits for each.
        const auto ask = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<QString>> sheet = InstructorCorrections::pickSendMode(page());
            mode = co_await std::move(sheet);
        };
        auto done = std::make_shared<Done>();
        // Not started through run(), because the test has to tap the sheet while the task is still
        // waiting for its answer.
        runDetached(flagged(ask(), done));
        QTRY_VERIFY(m_app->findVisual(QStringLiteral("reportChoice_app")));
        QTest::qWait(300);
        QVERIFY(m_app->findVisual(QStringLiteral("reportChoice_both")));
        // A picture is saved only when the environment names a folder, and its outcome is not
        // checked, so the test runs the same without it.
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + QStringLiteral("/report-send-mode.png"));
        QVERIFY(m_app->clickCentre(m_app->findVisual(QStringLiteral("reportChoice_app"))));
        QTRY_VERIFY(done->done);
        QCOMPARE(mode.value_or(QString()), QStringLiteral("app"));

        // A new flag is needed: the old one is already true and would end the wait below at once.
        done = std::make_shared<Done>();
        runDetached(flagged(ask(), done));
        QTRY_VERIFY(m_app->window()->findChild<QObject *>(QStringLiteral("reportChoiceSheet")));
        QTest::qWait(300);
        // Closes the sheet through its own close method, found by name at run time, without
        // touching a row.
        QMetaObject::invokeMethod(m_app->window()->findChild<QObject *>(QStringLiteral("reportChoiceSheet")), "close");
        QTRY_VERIFY(done->done);
        // mode still held "app" from the first round, so being empty now proves that the close
        // delivered an empty result.
        QVERIFY(!mode);
    }
};

// Supplies the program's main function. The class with its Q_OBJECT stands in this .cpp, so the
// output of moc has to be included after it.
VELTARO_TEST_MAIN(TestCorrectionFlows)
#include "tst_correction_flows.moc"
