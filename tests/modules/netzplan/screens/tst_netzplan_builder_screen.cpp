#include "support/test_main.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/netzplan/screens/netzplan_builder_screen.h"
#include "modules/netzplan/services/netzplan_builder_store.h"
#include "modules/netzplan/services/netzplan_file_store.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "services/preferences.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

using VM = NetzplanBuilderScreenModel;

QString storedDraft()
{
    return Preferences::instance().getString(NetzplanBuilderStore::kKey).value_or(QString());
}

} // namespace

// The builder in the real application: the starter draft, the table edits with the debounced
// draft, a stored draft that cannot be read, named plans, the PDF and the preview.
class TestNetzplanBuilderScreen : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;
    QStringList m_opened;

    VM *open()
    {
        f.closeLevelUpCards();
        for (int depth = f.app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(QStringLiteral("NetzplanBuilderScreen"))
            || !f.app->waitForPage(QStringLiteral("NetzplanBuilderScreen")))
            return nullptr;
        auto *vm = f.app->currentPage()->findChild<VM *>();
        return vm && QTest::qWaitFor([vm] { return vm->loaded(); }) ? vm : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        DiagramPdfExporter::setViewerForTests([this](const QString &path) {
            m_opened.append(path);
            return true;
        });
        f.start(1100, 900);
    }
    void cleanupTestCase()
    {
        DiagramPdfExporter::setViewerForTests({});
        f.app.reset();
    }
    void init()
    {
        m_collector->clear();
        Preferences::instance().remove(NetzplanBuilderStore::kKey);
        NetzplanFileStore::resetForTests();
    }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // The first opening shows the starter plan at once; edits write the draft once, 400 ms
    // after the last one; an invalid table shows the message.
    void starterAndDraft()
    {
        VM *vm = open();
        QVERIFY(vm);
        QCOMPARE(vm->mode(), NetzplanBuilderMode::activitiesOnly);
        QVERIFY(vm->hasPlan());
        QCOMPARE(vm->criticalPathText(), QStringLiteral("Kritischer Pfad: A-B-C"));
        QCOMPARE(vm->times().value("B"), (NodeUserTimes{3, 8, 3, 8, 0, 0}));
        // A chain of three: 472 + 224 wide, the minimum height, a panel of 264.
        QCOMPARE(vm->previewSize(), QSizeF(696, 240));
        QCOMPARE(vm->panelHeight(), 264.0);
        QTRY_VERIFY(!vm->savePending());
        f.screenshot(QStringLiteral("builder-start"));

        QSignalSpy writes(&Preferences::instance(), &Preferences::changed);
        for (const char *text : {"S", "St", "Sta", "Star", "Start!"})
            vm->setRowField(0, "label", QString::fromLatin1(text));
        QVERIFY(!vm->hasPlan());
        QVERIFY(writes.isEmpty());
        QTRY_VERIFY(!vm->savePending());
        QCOMPARE(writes.size(), 1);
        QVERIFY(storedDraft().contains(u"Start!"));

        f.click(QStringLiteral("builderGenerate"));
        QTRY_VERIFY(vm->hasPlan());
        vm->setRowField(1, "id", "a");
        f.click(QStringLiteral("builderGenerate"));
        QTRY_VERIFY(!vm->errorText().isEmpty());
        QCOMPARE(vm->errorText(), QStringLiteral("Ungültig: IDs eindeutig, Vorgänger müssen existieren, keine Zyklen, Dauer ≥ 0."));
        QVERIFY(!vm->hasPlan());
        f.screenshot(QStringLiteral("builder-invalid"));

        // Rows from the count: the 27th is "Z" again; the last row cannot go.
        while (vm->rows().size() < 27)
            vm->addRow();
        QCOMPARE(vm->rows().last().toMap().value("id").toString(), QStringLiteral("Z"));
        QCOMPARE(vm->rows().at(3).toMap().value("predecessors").toString(), QStringLiteral("C"));
        vm->reset();
        QCOMPARE(vm->rows().size(), 3);
        QVERIFY(vm->hasPlan());
        while (vm->canRemoveRow())
            vm->removeRow(0);
        vm->removeRow(0);
        QCOMPARE(vm->rows().size(), 1);

        // An edit just before closing is written all the same.
        vm->setRowField(0, "label", "Zuletzt");
        AppNavigator::instance()->pop();
        QTRY_VERIFY(storedDraft().contains(u"Zuletzt"));
    }

    // A stored draft that cannot be read: the starter stands in and the stored text stays
    // until the learner changes something.
    void unreadableDraftIsKept()
    {
        Preferences::instance().setString(NetzplanBuilderStore::kKey, "{\"mode\": broken");
        VM *vm = open();
        QVERIFY(vm);
        QVERIFY(vm->hasPlan());
        QTest::qWait(VM::kSaveDelayMs + 200);
        QCOMPARE(storedDraft(), QStringLiteral("{\"mode\": broken"));
        vm->setRowField(0, "label", "Neu");
        QTRY_VERIFY(storedDraft().contains(u"Neu"));
    }

    // Complete mode keeps typed times; saving and loading named plans; the PDF.
    void completeModeFilesAndPdf()
    {
        VM *vm = open();
        QVERIFY(vm);
        f.click(QStringLiteral("builderMode_complete"));
        QTRY_COMPARE(vm->mode(), NetzplanBuilderMode::complete);
        vm->setNodeTimes("A", {"1", "", "", "", "12-3", ""});
        QCOMPARE(vm->times().value("A"), (NodeUserTimes{1, {}, {}, {}, {}, {}}));
        f.click(QStringLiteral("builderGenerate"));
        QTRY_VERIFY(vm->hasPlan());
        QCOMPARE(vm->times().value("A"), (NodeUserTimes{1, {}, {}, {}, {}, {}}));
        f.click(QStringLiteral("builderNode_B"));
        QTRY_VERIFY(f.item(QStringLiteral("builderTime_FAZ")));
        f.screenshot(QStringLiteral("builder-times-dialog"));
        // A time that reads as no number keeps its text, says why and holds the dialog open.
        f.typeInto(QStringLiteral("builderTime_FAZ"), QStringLiteral(",2,3"));
        QTRY_VERIFY(!f.item(QStringLiteral("builderTimesOk"))->isEnabled());
        f.screenshot(QStringLiteral("builder-times-unreadable"));
        QCOMPARE(f.item(QStringLiteral("builderTime_FAZ"))->property("text").toString(), QStringLiteral("3,2,3"));
        QCOMPARE(vm->timeProblem(QStringLiteral("3,2,3")), QStringLiteral("Keine Zahl: nur ein Komma, vor den Nachkommastellen (z.\u202FB. 1.234,56)."));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        QTRY_VERIFY(f.item(QStringLiteral("builderTimesOk"))->isEnabled());
        f.click(QStringLiteral("builderTimesOk"));
        QTRY_COMPARE(vm->times().value("B"), (NodeUserTimes{3, 8, 3, 8, 0, 0}));

        QSignalSpy saved(vm, &VM::saved);
        vm->saveNamed(" Projekt X ", false);
        QTRY_COMPARE(saved.size(), 1);
        QVERIFY(vm->hasOpenFile());
        QCOMPARE(vm->appBarTitle(), QStringLiteral("Projekt X"));
        vm->setNodeTimes("A", {"2"});
        vm->saveNamed("Projekt X", true);
        QTRY_COMPARE(saved.size(), 2);  // a second file, the first one kept

        QSignalSpy listed(vm, &VM::savedPlansListed);
        vm->listSaved();
        QTRY_COMPARE(listed.size(), 1);
        QCOMPARE(listed.first().first().toList().size(), 2);
        vm->reset();
        QVERIFY(!vm->hasOpenFile());
        QSignalSpy loaded(vm, &VM::loadedNamed);
        vm->loadNamed("Projekt X", "Projekt X");
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(vm->mode(), NetzplanBuilderMode::complete);
        QCOMPARE(vm->times().value("A").faz, std::optional<int>(1));
        vm->loadNamed("missing", "x");
        QTest::qWait(50);
        QCOMPARE(vm->planTitle(), QStringLiteral("Projekt X"));

        m_opened.clear();
        QVERIFY(f.item(QStringLiteral("builderPdf"))->isEnabled());
        vm->exportPdf();
        QTRY_COMPARE(m_opened.size(), 1);
        QVERIFY(QFileInfo(m_opened.first()).fileName().startsWith(u"netzplan_"));
        f.screenshot(QStringLiteral("builder-complete"));
    }
};

VELTARO_TEST_MAIN(TestNetzplanBuilderScreen)
#include "tst_netzplan_builder_screen.moc"
