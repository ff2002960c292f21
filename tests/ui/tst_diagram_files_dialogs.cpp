#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/diagramme/widgets/diagram_files_dialogs.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/widgets/diagram_pdf_export_ui.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "utils/json_util.h"
#include "utils/run_detached.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// A QVERIFY in here returns from this helper only: the case is marked as failed, but its next
// lines still run.
void writeFile(const QString &path, const QByteArray &data, const QDateTime &modified = {})
{
    // QFile::open creates no folders, and init() has removed the documents folder. Only the parent
    // is made, so passing classDir() itself puts a plain file where the folder would be.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(data);
    // The data has to reach the file before its time is set; a buffered write at close would move
    // the modification time to now.
    file.flush();
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Where a detached coroutine leaves its answer. An empty result is a valid answer, the one for a
// cancelled dialog, so it takes done to tell "cancelled" from "still open".
template <class T>
struct Pending {
    // Set after result, so once this is true the result is final.
    bool done = false;
    T result;
};

// The parameters are taken by value because the coroutine outlives the call that started it. Its
// share of out keeps the Pending alive even if a failed check ends the case first.
QCoro::Task<void> runOpen(QPointer<QQuickItem> page, QString newTitle, std::shared_ptr<Pending<std::optional<DiagramOpenResult>>> out)
{
    // The kind is fixed, so the cases that list files have to put them in classDir().
    out->result = co_await showDiagramOpenDialog(page, newTitle, DiagramKind::classDiagram);
    out->done = true;
}

QCoro::Task<void> runPrompt(QPointer<QQuickItem> page, QString initial, std::shared_ptr<Pending<std::optional<QString>>> out)
{
    out->result = co_await promptDiagramName(page, initial);
    out->done = true;
}

} // namespace

// The open dialog and the name prompt over a page, driven as a user does: the saved list with
// its times, opening, a damaged file, deleting with its question, the empty state and a
// folder that cannot be read; the prompt's trimmed name, its refusals and Enter.
class TestDiagramFilesDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    // Holds the QML files of the registered pages. They are registered by URL and not by content,
    // so the folder has to last as long as the app.
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QString classDir() const { return AppFolders::documentsDir() + QStringLiteral("/Veltaro/Data/Klassendiagramm"); }
    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // A missing item reads as empty text, so a QTRY_COMPARE can poll for an item that is yet to be
    // created.
    QString textOf(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    // isVisible() takes the parents into account, so an item inside a hidden popup does not count.
    // An item covered by another one does; onTop() tells those apart.
    bool showing(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // Dialogs are popups: found among the window's children, not in the visual tree.
    QObject *dialog(const QString &name) const { return m_app->window()->findChild<QObject *>(name); }
    // A popup's "opened" turns true only after its enter transition, later than its items pass
    // showing().
    bool dialogOpen(const QString &name) const
    {
        QObject *d = dialog(name);
        return d && d->property("opened").toBool();
    }
    // Waits for the item to be visible and enabled, then lets it come to rest, since a centre
    // taken while the dialog still moves could miss. As in writeFile(), a failure here does not
    // stop the calling case.
    void click(const QString &name)
    {
        QTRY_VERIFY2(showing(name) && item(name)->isEnabled(), qPrintable(name));
        QTest::qWait(250);  // the dialog's opening transition
        QVERIFY(m_app->clickCentre(item(name)));
    }
    // Without VELTARO_SCREENSHOT_DIR this saves no picture. With it, 300 ms let transitions settle
    // before the grab. A failed picture does not fail the case.
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        QTest::qWait(dir.isEmpty() ? 0 : 300);
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    QString snackText() const { return textOf(QStringLiteral("snackBarText")); }
    // Whether nothing is drawn over the middle of the item: the items in paint order, the
    // last one hit at each level.
    bool onTop(QQuickItem *target) const
    {
        // Scene coordinates let the one point be tested against items at different depths of the
        // tree.
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QQuickItem *top = m_app->window()->contentItem();
        // Goes down from the window's root, each time into the topmost visible child under the
        // point, until no child is hit. top is then the deepest item seen there.
        for (bool deeper = true; deeper;) {
            QList<QQuickItem *> children = top->childItems();
            // Siblings of equal z are painted in child order, so the sort must be stable. Children
            // a, b, c with z 0, 1, 0 become a, c, b, and the reverse walk tests b first.
            std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
            deeper = false;
            for (auto i = children.rbegin(); i != children.rend(); ++i)
                if ((*i)->isVisible() && (*i)->contains((*i)->mapFromScene(at))) {
                    top = *i;
                    deeper = true;
                    break;
                }
        }
        // The hit may be a part of the target, such as its text, so a target found among the
        // parents counts as well.
        for (QQuickItem *i = top; i; i = i->parentItem())
            if (i == target)
                return true;
        return false;
    }
    // The bar's parent keeps the count and takes the "dismiss" call. No events run inside this
    // loop, so it relies on each call lowering the count at once.
    void dismissSnackBars()
    {
        if (QQuickItem *bar = item(QStringLiteral("snackBar"))) {
            while (bar->parentItem()->property("count").toInt() > 0)
                QMetaObject::invokeMethod(bar->parentItem(), "dismiss");
        }
    }
    // Becomes null by itself when the page is destroyed, which matters to the coroutines that hold
    // it across a wait.
    QPointer<QQuickItem> page() const { return m_app->currentPage(); }
    // The case and the coroutine share the returned object: the case can check that done is still
    // false while the dialog is up, and read the result once it has closed.
    std::shared_ptr<Pending<std::optional<DiagramOpenResult>>> openDialog(const QString &newTitle)
    {
        auto out = std::make_shared<Pending<std::optional<DiagramOpenResult>>>();
        runDetached(runOpen(page(), newTitle, out));
        return out;
    }
    std::shared_ptr<Pending<std::optional<QString>>> prompt(const QString &initial)
    {
        auto out = std::make_shared<Pending<std::optional<QString>>>();
        runDetached(runPrompt(page(), initial, out));
        return out;
    }
    // The file is closed before its URL is registered, so the whole text is on disk by the time a
    // page is loaded from it. A page must be registered before it is first shown.
    void registerPage(const QString &name, const QByteArray &qml)
    {
        const QString path = m_pages.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(qml);
        file.close();
        ScreenRegistry::registerScreenUrl(name, QUrl::fromLocalFile(path));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before the app starts and stays for the whole run. init() deletes the documents
        // folder recursively, so that folder has to be the test's own by then.
        m_folders = std::make_unique<TempAppFolders>();
        m_collector = std::make_unique<WarningCollector>();
        // An empty page under the name of the screen the app shows first, as the wait below relies
        // on.
        registerPage(QStringLiteral("ModuleSelectionScreen"),
                     "import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        // The page the dialogs are opened over, and the one that is current again once an editor
        // has been popped.
        registerPage(QStringLiteral("DiagramEditorStandIn"),
                     "import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"DiagramEditorStandIn\" }\n");
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramEditorStandIn")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramEditorStandIn")));
    }
    // Ends the app here and not in the member destructors, while the page files and temporary
    // folders still exist.
    void cleanupTestCase() { m_app.reset(); }
    // newAndCancel() leaves the language on English, hence the reset. Emptying the folder before
    // each data row also makes the file a row saves the only one, so it is diagramOpenRow_0.
    void init()
    {
        m_collector->clear();
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        QDir(AppFolders::documentsDir()).removeRecursively();
    }
    void cleanup()
    {
        dismissSnackBars();
        // A failed case leaves its dialog open: close it so the next case starts clean.
        for (const char *name : {"diagramDeleteConfirm", "DiagramOpenDialog", "DiagramNamePrompt"}) {
            // The delete question comes first in the list because it lies over the open dialog.
            if (QObject *d = dialog(QString::fromLatin1(name)))
                QMetaObject::invokeMethod(d, "close");
        }
        // Waits until the dialogs are gone and not just hidden, since the next case looks them up
        // by the same object names.
        QTRY_VERIFY(!dialog(QStringLiteral("DiagramOpenDialog")) && !dialog(QStringLiteral("DiagramNamePrompt")));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    // Newest first with the local time; a damaged file shows its message and leaves the dialog
    // open; a delete asks first and "Abbrechen" keeps the file; tapping a row opens it with
    // its document in key order.
    void openDialogListsOpensAndDeletes()
    {
        // Set times make the order independent of how fast the files are written: Zoo on 4 July is
        // row 0, Bank on 3 July row 1, Liste on 2 July row 2.
        const QDateTime july(QDate(2025, 7, 3), QTime(9, 5));
        writeFile(classDir() + QStringLiteral("/Bank.velCLASS"),
                  R"({"title": "Bank", "classes": [], "relations": [], "_velId": "Bank", "_velKind": "velCLASS"})",
                  july);
        // Valid JSON, but an array and so without a title: the row shows the file's base name,
        // "Liste", and opening it fails.
        writeFile(classDir() + QStringLiteral("/Liste.velCLASS"), "[1, 2]", july.addDays(-1));
        // The markup in the title has to appear as typed, both in the list and in the delete
        // question.
        writeFile(classDir() + QStringLiteral("/Zoo.velCLASS"), R"({"title": "Zoo <b>"})", july.addDays(1));

        auto opened = openDialog(QStringLiteral("Klassendiagramm"));
        // Row 2 is the last of the three, so the list is complete once it shows.
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenRow_2")));
        QCOMPARE(dialog(QStringLiteral("DiagramOpenDialog"))->property("title").toString(), QStringLiteral("Klassendiagramm"));
        QCOMPARE(textOf(QStringLiteral("diagramOpenName_0")), QStringLiteral("Zoo <b>"));
        QCOMPARE(textOf(QStringLiteral("diagramOpenName_1")), QStringLiteral("Bank"));
        QCOMPARE(textOf(QStringLiteral("diagramOpenTime_1")), QStringLiteral("03.07.2025 09:05"));
        QCOMPARE(textOf(QStringLiteral("diagramOpenName_2")), QStringLiteral("Liste"));

        screenshot(QStringLiteral("diagram-open-dialog"));
        click(QStringLiteral("diagramOpenRow_2"));
        QTRY_COMPARE(snackText(), QStringLiteral("Datei konnte nicht geladen werden."));
        // Above the dialog's grey overlay, not under it.
        QVERIFY(m_app->renderFrame());
        QVERIFY(onTop(item(QStringLiteral("snackBar"))));
        screenshot(QStringLiteral("diagram-open-load-failed"));
        QVERIFY(dialogOpen(QStringLiteral("DiagramOpenDialog")));
        // The failed load has not ended the call: the same coroutine goes on waiting and is
        // finished by the click on Bank further down.
        QVERIFY(!opened->done);

        click(QStringLiteral("diagramOpenDelete_0"));
        QTRY_VERIFY(showing(QStringLiteral("diagramDeleteQuestion")));
        QCOMPARE(textOf(QStringLiteral("diagramDeleteQuestion")), QStringLiteral("„Zoo <b>“ wirklich löschen?"));
        screenshot(QStringLiteral("diagram-delete-question"));
        click(QStringLiteral("diagramDeleteNo"));
        QTRY_VERIFY(!showing(QStringLiteral("diagramDeleteQuestion")));
        QVERIFY(QFile::exists(classDir() + QStringLiteral("/Zoo.velCLASS")));
        QVERIFY(showing(QStringLiteral("diagramOpenRow_2")));

        click(QStringLiteral("diagramOpenDelete_0"));
        click(QStringLiteral("diagramDeleteYes"));
        // Two files are left, so row 2 disappears and Bank moves up from row 1 to row 0.
        QTRY_VERIFY(!showing(QStringLiteral("diagramOpenRow_2")));
        QVERIFY(!QFile::exists(classDir() + QStringLiteral("/Zoo.velCLASS")));
        QCOMPARE(textOf(QStringLiteral("diagramOpenName_0")), QStringLiteral("Bank"));

        click(QStringLiteral("diagramOpenRow_0"));
        QTRY_VERIFY(opened->done);
        QVERIFY(opened->result);
        QCOMPARE(opened->result->id, std::optional<QString>(QStringLiteral("Bank")));
        QCOMPARE(opened->result->title, std::optional<QString>(QStringLiteral("Bank")));
        QVERIFY(opened->result->json);
        // Compared as text, so the key order counts: a map sorted by key would start with "_velId"
        // and end with "title".
        QCOMPARE(QString::fromUtf8(json::dumpCompact(*opened->result->json)),
                 QStringLiteral(R"({"title":"Bank","classes":[],"relations":[],"_velId":"Bank","_velKind":"velCLASS"})"));
    }

    // "Neu erstellen" hands back the editor's title in the active language; "Abbrechen" nothing.
    void newAndCancel()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        auto created = openDialog(QStringLiteral("Class diagram"));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenEmpty")));
        QCOMPARE(textOf(QStringLiteral("diagramOpenEmpty")), QStringLiteral("No saved diagrams yet."));
        QCOMPARE(dialog(QStringLiteral("DiagramOpenDialog"))->property("title").toString(), QStringLiteral("Class diagram"));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(created->done);
        QVERIFY(created->result);
        QCOMPARE(created->result->title, std::optional<QString>(QStringLiteral("Class diagram")));
        // A title without id and document is how a new diagram differs from an opened one, which
        // carries all three.
        QVERIFY(!created->result->id && !created->result->json);

        auto cancelled = openDialog(QStringLiteral("Class diagram"));
        click(QStringLiteral("diagramOpenCancel"));
        QTRY_VERIFY(cancelled->done);
        // done with an empty result: the dialog was closed without a choice.
        QVERIFY(!cancelled->result);
    }

    // A folder that cannot be read shows the empty state with its reason, never a spinner for
    // good; a delete that fails says so and keeps the list.
    void failuresAreShown()
    {
        // A plain file at the folder's path makes listing fail without touching permissions, which
        // would not stop a privileged user.
        writeFile(classDir(), "kein Ordner");
        auto unreadable = openDialog(QStringLiteral("Klassendiagramm"));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenEmpty")));
        QVERIFY(!showing(QStringLiteral("diagramOpenLoading")));
        // Only the beginning is compared, since the text after the colon gives the reason, which
        // can differ by system.
        QTRY_VERIFY2(snackText().startsWith(QStringLiteral("Die gespeicherten Diagramme konnten nicht gelesen werden: ")),
                     qPrintable(snackText()));
        click(QStringLiteral("diagramOpenCancel"));
        QTRY_VERIFY(unreadable->done);
        dismissSnackBars();

        // The plain file has to go first, or writeFile() could not create the folder of the same
        // name.
        QFile::remove(classDir());
        writeFile(classDir() + QStringLiteral("/Bank.velCLASS"), R"({"title": "Bank"})");
        auto failing = openDialog(QStringLiteral("Klassendiagramm"));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenRow_0")));
        // The folder goes away behind the dialog's back.
        QVERIFY(QDir(classDir()).removeRecursively());
        // With a plain file in place of its folder, the path of Bank.velCLASS can no longer be
        // reached, so the delete fails while the dialog still lists the row.
        writeFile(classDir(), "kein Ordner");
        click(QStringLiteral("diagramOpenDelete_0"));
        click(QStringLiteral("diagramDeleteYes"));
        QTRY_VERIFY2(snackText().startsWith(QStringLiteral("Diagramm konnte nicht gelöscht werden: ")), qPrintable(snackText()));
        QVERIFY(showing(QStringLiteral("diagramOpenRow_0")));
        click(QStringLiteral("diagramOpenCancel"));
        QTRY_VERIFY(failing->done);
    }

    // Two columns use an empty string as a signal: an empty button means press Enter, an empty
    // expected means the prompt returns no name.
    void namePrompt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");  // empty: nothing
        QTest::newRow("trimmed") << QStringLiteral("  Bank ") << QStringLiteral("diagramNameSave") << QStringLiteral("Bank");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("diagramNameSave") << QString();
        QTest::newRow("cancelled") << QStringLiteral("Bank") << QStringLiteral("diagramNameCancel") << QString();
        // Enter in the field saves, as the button does.
        QTest::newRow("enter") << QStringLiteral(" Bank") << QString() << QStringLiteral("Bank");
        QTest::newRow("enter on a blank name") << QStringLiteral("  ") << QString() << QString();
    }
    void namePrompt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        auto named = prompt(QStringLiteral("Klassendiagramm"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        // The text is set through the field's controller, which replaces the suggested name as a
        // whole, blanks included, without key events.
        auto *controller = item(QStringLiteral("diagramNameField"))->property("controller").value<TextController *>();
        QVERIFY(controller);
        QCOMPARE(controller->text(), QStringLiteral("Klassendiagramm"));
        controller->setText(typed);
        screenshot(QStringLiteral("diagram-name-prompt"));
        // Enter confirms once the dialog has finished opening, which a busy machine draws out.
        QTRY_VERIFY(dialog(QStringLiteral("DiagramNamePrompt"))->property("opened").toBool());
        // The field has the focus: Enter, and typing, go there.
        QTRY_VERIFY(item(QStringLiteral("diagramNameField"))->hasActiveFocus());
        if (button.isEmpty())
            QTest::keyClick(m_app->window(), Qt::Key_Return);
        else
            click(button);
        QTRY_VERIFY(named->done);
        // done was reached for the blank rows too: saving "   " closes the prompt and returns
        // nothing, just as "Abbrechen" does, while "  Bank " comes back as "Bank".
        QCOMPARE(named->result, expected.isEmpty() ? std::nullopt : std::optional<QString>(expected));
    }

    // The editor's page shows what the export did, and a page closed meanwhile shows nothing.
    void pdfExportTellsTheOpenPage()
    {
        // Stands in for the PDF viewer and reports failure, so the file is written, no viewer
        // starts, and the "not opened" message is due.
        DiagramPdfExporter::setViewerForTests([](const QString &) { return false; });
        const auto nothing = [](QPainter &, const QRectF &) {};
        const DiagramPdfOutcome shown = QCoro::waitFor(
            exportDiagramPdfFromScreen(page(), nothing, QStringLiteral("klassendiagramm"), QStringLiteral("Bank")));
        QTRY_COMPARE(snackText(), QStringLiteral("PDF gespeichert, konnte aber nicht geöffnet werden: ") + shown.path);
        dismissSnackBars();

        // The QPointer is taken while the item lives and turns null at the reset, so the export
        // gets the pointer of a page that has already gone.
        auto closed = std::make_unique<QQuickItem>();
        QPointer<QQuickItem> gone(closed.get());
        closed.reset();
        const DiagramPdfOutcome silent = QCoro::waitFor(
            exportDiagramPdfFromScreen(gone, nothing, QStringLiteral("klassendiagramm"), QStringLiteral("Bank")));
        // The export still ran to its end and reports the same outcome; only the message is left
        // out.
        QCOMPARE(silent.status, DiagramPdfOutcome::Status::notOpened);
        // A check that something does not appear needs time for it to appear, so events run for a
        // moment first.
        QTest::qWait(50);
        QVERIFY(!showing(QStringLiteral("snackBar")));
        // The viewer hook is set on the class and not on an object, so it would otherwise reach
        // into later cases.
        DiagramPdfExporter::setViewerForTests({});
    }

    // Every editor alike: while its open dialog is up there is no save or PDF; a saved file
    // that is valid JSON of another shape says so and shows the dialog again, never an empty
    // board; a new document then shows the app-bar actions and the hint under the board.
    void wrongShapeFilesReturnToTheOpenDialog_data()
    {
        // The kind travels as an int and is cast back to DiagramKind by the test.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        QTest::newRow("er") << QStringLiteral("ErDiagramScreen") << int(DiagramKind::er);
        QTest::newRow("rel") << QStringLiteral("RelModelScreen") << int(DiagramKind::rel);
        QTest::newRow("use case") << QStringLiteral("UseCaseDiagramScreen") << int(DiagramKind::useCase);
        QTest::newRow("class") << QStringLiteral("ClassDiagramScreen") << int(DiagramKind::classDiagram);
        QTest::newRow("sequence") << QStringLiteral("SequenceDiagramScreen") << int(DiagramKind::sequence);
        QTest::newRow("state") << QStringLiteral("StateDiagramScreen") << int(DiagramKind::state);
        QTest::newRow("activity") << QStringLiteral("ActivityDiagramScreen") << int(DiagramKind::activity);
        QTest::newRow("pap") << QStringLiteral("PapDiagramScreen") << int(DiagramKind::pap);
        QTest::newRow("struktogramm") << QStringLiteral("StruktogrammScreen") << int(DiagramKind::struktogramm);
    }
    void wrongShapeFilesReturnToTheOpenDialog()
    {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        // An object with a title, so it gets a row in the list, but its other key, "zeilen", is
        // one the editors reject as not their document.
        const auto foreign = nlohmann::ordered_json::parse("{\"title\": \"Fremd\", \"zeilen\": [1, 2]}");
        // Waits for the save to finish, so the file is there when the editor lists its folder. No
        // id is passed, as for a diagram not saved before.
        QCoro::waitFor(DiagramStore::save(foreign, std::nullopt, DiagramKind(kind), QStringLiteral("Fremd")));
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenRow_0")));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        QVERIFY(!showing(QStringLiteral("pdfButton")));
        click(QStringLiteral("diagramOpenRow_0"));
        // The message is compared only up to "kein", so one text fits all nine editors.
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Das Diagramm konnte nicht geladen werden: Es ist kein")));
        QTRY_VERIFY(dialogOpen(QStringLiteral("DiagramOpenDialog")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenRow_0")));
        QVERIFY(!showing(QStringLiteral("saveButton")));
        // The editor itself has stayed: the failed load leads back to its dialog, not to the page
        // below.
        QCOMPARE(page()->objectName(), screen);
        dismissSnackBars();
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(showing(QStringLiteral("saveButton")));
        QVERIFY(showing(QStringLiteral("pdfButton")));
        QQuickItem *hint = item(QStringLiteral("diagramHint"));
        QQuickItem *board = item(QStringLiteral("board"));
        // The hint's top must not lie above the board's bottom edge, give or take one pixel for
        // rounding: for a board from y 60 to 660, 659 passes and 658 fails. An editor without a
        // visible hint or a board of this name skips the check.
        if (hint && hint->isVisible() && board)
            QVERIFY(hint->mapToScene(QPointF()).y() >= board->mapToScene(QPointF(0, board->height())).y() - 1);
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(page()->objectName(), QStringLiteral("DiagramEditorStandIn"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it.
VELTARO_TEST_MAIN(TestDiagramFilesDialogs)
#include "tst_diagram_files_dialogs.moc"
