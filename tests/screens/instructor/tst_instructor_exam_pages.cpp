#include "support/test_main.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor_tasks/services/instructor_generated_tasks.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/instructor/instructor_exam_pages.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using K = InstructorGeneratedKind;

// Kind options with only difficulty and seed.
inline InstructorGeneratedOptions opts(std::optional<InstructorDifficulty> difficulty, int seed)
{
    InstructorGeneratedOptions o;
    o.difficulty = difficulty;
    o.seed = seed;
    return o;
}


class TestInstructorExamPages : public QObject {
    Q_OBJECT
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_stubs;

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // The splash hands over to the menu: a stand-in keeps it out of this test.
        const QString path = m_stubs.filePath(QStringLiteral("ModuleSelectionScreen.qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(path));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(900, 1000);
    }
    void cleanupTestCase() { m_app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    // Every kind whose screen the app has opens embedded with the task's seed and hands its
    // untouched answer to the exam.
    void everyKindOpensEmbedded_data()
    {
        QTest::addColumn<int>("kind");
        for (K kind : instructorGeneratedKinds())
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
    }
    void everyKindOpensEmbedded()
    {
        QFETCH(int, kind);
        const K k = K(kind);
        const InstructorTaskRef task = InstructorGeneratedTasks::create(k, opts(std::nullopt, 7));
        InstructorExamController controller;
        auto page = InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), task, &controller);
        if (!page) {
            QVERIFY2(!ScreenRegistry::urlOf(QString::fromLatin1("HttpRestExerciseScreen")) && k == K::httpRest,
                     "only a kind without a screen in the app may stay without a page");
            return;
        }
        QCOMPARE(page->scope->objectName(), InstructorExamLauncher::pageKey(k, 7, false));
        QCOMPARE(page->scope->seed(), 7);
        QVERIFY(page->item);
        page->item->setParentItem(m_app->window()->contentItem());
        page->item->setSize(m_app->window()->size());
        page->item->setZ(10);
        QTRY_VERIFY_WITH_TIMEOUT(controller.hasCollector(), 10000);
        QVERIFY(m_app->renderFrame());
        QVERIFY2(!controller.take().isEmpty(), "the untouched answer still says what was answered");
        delete page->item;
    }

    void nonGeneratedTasksAreNotLaunched()
    {
        InstructorTaskRef quiz = InstructorGeneratedTasks::create(K::raid, opts(std::nullopt, 3));
        quiz.kind = InstructorTaskKind::quiz;
        InstructorExamController controller;
        QVERIFY(!InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), quiz, &controller));
        InstructorTaskRef unknown;
        unknown.title = QStringLiteral("Freitext");
        QVERIFY(!InstructorExamPages::generatedPage(*qmlEngine(m_app->root()), unknown, &controller));
    }
};

VELTARO_TEST_MAIN(TestInstructorExamPages)
#include "tst_instructor_exam_pages.moc"
