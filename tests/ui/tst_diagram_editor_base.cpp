/*
 * Runs a class diagram model through its parameters, boot, exam answer and save, and checks the
 * state it ends in. Each model gets its parameters before boot(), which acts on them. The exam
 * tests share one helper that builds a booted model, and destroying that model is itself a step
 * under test. The save test works on real files below the documents folder, so it has to put that
 * folder back before its second save.
 */
#include "support/test_main.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/screens/class_diagram_screen.h"
#include "modules/diagramme/services/diagram_store.h"
#include "exam/instructor_exam.h"
#include "utils/app_folders.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QSignalSpy>

#include <memory>
#include <nlohmann/json.hpp>

// The decisions every diagram editor inherits from its base, through the class editor without
// a window: which mode the parameters give, the exam answer collector's life, and a failed
// save.
class TestDiagramEditorBase : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    static std::unique_ptr<ClassDiagramScreenModel> examModel(QQuickItem *page, const QVariant &seed)
    {
        // The page, the exam flag and the seed are all in place before boot(), so the caller
        // receives a model that has already started its exam. The caller owns it, and reset() on
        // the pointer ends its life at a chosen moment.
        auto model = std::make_unique<ClassDiagramScreenModel>();
        model->setPage(page);
        model->setProperty("exam", true);
        model->setProperty("difficulty", QStringLiteral("easy"));
        model->setProperty("seed", seed);
        model->boot();
        return model;
    }

private Q_SLOTS:
    // The running application provides the exercise catalogues.
    void initTestCase() { startApp({.bare = true}); }
    void cleanupTestCase() { stopApp(); }

    // A fixed document wins over everything, an exam over practice; nothing of them is free
    // editing, which asks for a document first (and closes without a page to ask on).
    void modePrecedence_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("exam");
        QTest::addColumn<bool>("practice");
        QTest::addColumn<int>("mode");
        using M = DiagramEditorScreenModel;
        // The first row sets all three parameters, so it passes only if fixed beats both others at
        // once; the later rows drop one or two to test each remaining rank.
        QTest::newRow("fixed, exam and practice") << true << true << true << int(M::Fixed);
        QTest::newRow("fixed and practice") << true << false << true << int(M::Fixed);
        QTest::newRow("exam and practice") << false << true << true << int(M::Exam);
        QTest::newRow("exam") << false << true << false << int(M::Exam);
        QTest::newRow("practice") << false << false << true << int(M::Practice);
        QTest::newRow("nothing") << false << false << false << int(M::Free);
    }
    void modePrecedence()
    {
        QFETCH(bool, fixed);
        QFETCH(bool, exam);
        QFETCH(bool, practice);
        QFETCH(int, mode);
        ClassDiagramScreenModel model;
        // The spy is connected before boot(), so a close request sent during boot() is counted
        // too.
        QSignalSpy closing(&model, &DiagramEditorScreenModel::closeRequested);
        if (fixed)
            model.setFixedJson(QStringLiteral(R"({"classes": [{"id": "c_1", "name": "Konto"}]})"));
        model.setProperty("exam", exam);
        model.setProperty("practice", practice);
        model.setProperty("seed", 3);
        // The mode is compared before boot(), so it has to follow from the parameters alone.
        QCOMPARE(int(model.mode()), mode);
        model.boot();
        switch (DiagramEditorScreenModel::Mode(mode)) {
        case DiagramEditorScreenModel::Fixed:
            QVERIFY(model.ready() && model.viewOnly() && !model.hasSolution());
            QCOMPARE(model.classes().size(), 1);
            break;
        case DiagramEditorScreenModel::Exam:
        case DiagramEditorScreenModel::Practice:
            QVERIFY(model.ready() && !model.viewOnly() && model.hasSolution());
            QVERIFY(!model.freeEditing());
            QVERIFY(!model.prompt().isEmpty());
            break;
        case DiagramEditorScreenModel::Free:
            // The request may arrive only after boot() has returned, so this polls while events
            // run.
            QTRY_COMPARE(closing.size(), 1);
            QVERIFY(!model.ready());
            break;
        }
    }

    void anExamWithoutASeedUsesSeedZero()
    {
        // An unset value and a null one are different QVariants, and both have to give 0.
        QCOMPARE(DiagramEditorScreenModel::examSeed(QVariant()), 0);
        QCOMPARE(DiagramEditorScreenModel::examSeed(QVariant::fromValue(nullptr)), 0);
        QCOMPARE(DiagramEditorScreenModel::examSeed(12), 12);
        const auto unseeded = examModel(nullptr, QVariant());
        const auto zero = examModel(nullptr, 0);
        const auto other = examModel(nullptr, 7);
        QCOMPARE(unseeded->documentJson(), zero->documentJson());
        QCOMPARE(unseeded->solutionJson(), zero->solutionJson());
        // Seed 7 has to give another solution than seed 0; without this, the two equalities above
        // would also hold if the seed were ignored.
        QVERIFY(unseeded->solutionJson() != other->solutionJson());
    }

    // The collector goes with its page, but never takes along the collector of a page that
    // replaced it.
    void theExamCollectorIsRemovedOnlyWhileItIsItsOwn()
    {
        // Locals die in reverse order: the models first, then the pages, the scope and the
        // controller. The pages are stack objects with a parent, so they must be declared after
        // the scope; otherwise the scope would delete them itself.
        InstructorExamController controller;
        InstructorExamScope scope(&controller, 0, false);
        QQuickItem first, second;
        first.setParent(&scope);
        second.setParent(&scope);

        auto alone = examModel(&first, 1);
        QVERIFY(controller.hasCollector());
        QVERIFY(controller.take().contains(QStringLiteral("\"umlClass\"")));
        alone.reset();
        QVERIFY(!controller.hasCollector());

        auto older = examModel(&first, 1);
        auto newer = examModel(&second, 2);
        // The two seeds give different answers, so the comparisons below can tell whose collector
        // the controller holds.
        const QString newerAnswer = newer->examAnswer();
        QVERIFY(older->examAnswer() != newerAnswer);
        QCOMPARE(controller.take(), newerAnswer);
        older.reset();
        QVERIFY(controller.hasCollector());
        QCOMPARE(controller.take(), newerAnswer);
        newer.reset();
        QVERIFY(!controller.hasCollector());
    }

    // A save that cannot write keeps the document's id and title, so the next one goes to the
    // same file.
    void aFailedSaveKeepsIdAndTitle()
    {
        const auto document = nlohmann::ordered_json::parse(R"({"title": "Lager", "classes": [{"id": "c_1", "name": "Regal"}]})");
        // Saving without an id creates the file and returns its new id; the model below then opens
        // the document under that id.
        const QString id = QCoro::waitFor(DiagramStore::save(document, std::nullopt, DiagramKind::classDiagram,
                                                             QStringLiteral("Lager")));
        ClassDiagramScreenModel model;
        QVERIFY(model.openJson(QString::fromStdString(document.dump()), id));
        QSignalSpy saved(&model, &DiagramEditorScreenModel::saved);

        const QString folder = AppFolders::documentsDir() + QStringLiteral("/Veltaro/Data/Klassendiagramm");
        const QString aside = folder + QStringLiteral(".aside");
        // A plain file now has the folder's name, so no file can be written below that path and no
        // folder can be created there. The saved document stays untouched in the renamed folder.
        QVERIFY(QDir().rename(folder, aside));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        model.addClass(false);
        model.save();
        // A failed save sends no saved signal, so its end is read from saving().
        QTRY_VERIFY(!model.saving());
        QCOMPARE(saved.size(), 0);
        QCOMPARE(model.title(), QStringLiteral("Lager"));
        QCOMPARE(model.savedId(), std::optional(id));

        // The blocker has to go first, because the rename needs the name to be free.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(aside, folder));
        model.save();
        // The spy has counted since before the failed save, so 1 means that only the retry
        // reported success.
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(saved.first().first().toString(), id);
        // One file in the folder shows that the retry wrote over the first document and did not
        // add a second.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorBase)
#include "tst_diagram_editor_base.moc"
