// The instructor module's screens, and the seams its creation page is built against: it writes
// classes, templates and knowledge checks, and opens the results page or the runner after
// saving. Runs when the library loads; every target keeps its own state in a function-local
// static, so the order of static initialisation does not matter.

#include "app_navigator.h"
#include "module_registry.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_creation_stores.h"
#include "modules/instructor/services/solo_course_store.h"
#include "modules/instructor/tasks/instructor_attempt_scorer.h"
#include "modules/instructor/tasks/instructor_template_store.h"
#include "modules/instructor/screens/creation/instructor_create_screen.h"
#include "modules/instructor/screens/runner/instructor_exam_screen.h"

namespace {

QCoro::Task<QList<InstructorClassChoice>> listMyClasses()
{
    const QList<InstructorClass> classes = co_await InstructorClassStore::listMine();
    QList<InstructorClassChoice> out;
    for (const InstructorClass &c : classes)
        out.append({c.id, c.name, c.memberUids});
    co_return out;
}

QCoro::Task<std::optional<InstructorTemplateDraft>> loadTemplate(QString id)
{
    const std::optional<InstructorExamTemplate> t = co_await InstructorTemplateStore::load(id);
    if (!t)
        co_return std::nullopt;
    co_return InstructorTemplateDraft{t->id, t->name, t->timeLimitSec, t->singleTask, t->tasks};
}

QCoro::Task<void> createTemplate(QString name, bool singleTask, QList<InstructorTaskRef> tasks, int timeLimitSec)
{
    co_await InstructorTemplateStore::create(std::move(name), singleTask, std::move(tasks), timeLimitSec);
}

QCoro::Task<void> updateTemplate(QString id, QString name, QList<InstructorTaskRef> tasks, int timeLimitSec)
{
    co_await InstructorTemplateStore::update(std::move(name), std::move(tasks), std::move(id), timeLimitSec);
}

QCoro::Task<InstructorTest> createKnowledgeCheck(QList<InstructorTaskRef> tasks, int timeLimitSec, QString title)
{
    co_return co_await SoloCourseStore::create(std::move(tasks), timeLimitSec, std::move(title));
}

void wireCreation()
{
    InstructorCreationStores::Operations ops;
    ops.listMyClasses = listMyClasses;
    ops.loadTemplate = loadTemplate;
    ops.createTemplate = createTemplate;
    ops.updateTemplate = updateTemplate;
    ops.createKnowledgeCheck = createKnowledgeCheck;
    InstructorCreationStores::install(ops);
    // The published exam takes the creation page's place: Back leads to where the creation
    // started, never to the filled form of an exam that already exists.
    InstructorCreateScreenModel::setResultsOpener([](const InstructorTest &test) {
        AppNavigator *navigator = AppNavigator::instance();
        if (!navigator->isRegistered(QStringLiteral("InstructorResultsScreen")) || !navigator->pop())
            return false;
        return navigator->push(QStringLiteral("InstructorResultsScreen"), {{QStringLiteral("testId"), test.testId}});
    });
    InstructorCreateScreenModel::setRunnerOpener(
        [](const InstructorTest &test, const QString &studentName) { return ExamRunner::open(test, studentName); });
}

} // namespace

VELTARO_MODULE("Veltaro.Instructor")
{
    for (const char *path : {
             "hub/InstructorHubScreen", "hub/InstructorAvvScreen", "hub/InstructorAvvPdfScreen",
             "classes/InstructorClassesScreen", "classes/InstructorClassDetailScreen",
             "templates/InstructorTemplatesScreen", "templates/InstructorTemplateDetailScreen",
             "creation/InstructorCreateScreen", "creation/InstructorCustomTaskScreen",
             "creation/InstructorExamPreviewScreen", "creation/InstructorTaskPickerScreen",
             "runner/InstructorWaitingRoomScreen", "runner/InstructorExamScreen",
             "results/InstructorResultsScreen", "review/InstructorTaskReviewPage", "review/DiagramSolutionPage",
             "solo/MultiTaskHubScreen", "solo/InstructorStudentCorrectionScreen"}) {
        const QString relative = QString::fromLatin1(path);
        module.addScreen(relative.section(u'/', 1), QStringLiteral("screens/") + relative + QStringLiteral(".qml"));
    }
    wireCreation();
    // The embedded attempt function in the host scores with this library's exam scorer.
    installInstructorAttemptScorer();
}
