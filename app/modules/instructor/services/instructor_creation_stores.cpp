/*
 * Keeps one set of operations for the whole process and forwards the exam page's calls to them.
 * install fills the set piece by piece, and each forwarding function looks its operation up at the
 * moment of the call. Without an operation, listMyClasses gives an empty list and loadTemplate
 * gives none, while creating and updating throw an Unavailable error.
 */
#include "modules/instructor/services/instructor_creation_stores.h"

#include "engine/services/cloud_value.h"

namespace InstructorCreationStores {

namespace {

// Built on first use, so install works however early it is called during start-up.
Operations &installed()
{
    static Operations operations;
    return operations;
}

// "templates" becomes the message "templates unavailable". The callers are coroutines, so the
// error surfaces when their task is awaited.
[[noreturn]] void unavailable(const char *what)
{
    throw veltaro::cloud::CloudError(veltaro::cloud::CloudError::Code::Unavailable,
                                     QString::fromLatin1(what) + QStringLiteral(" unavailable"));
}

} // namespace

void install(const Operations &operations)
{
    Operations &o = installed();
    if (operations.listMyClasses)
        o.listMyClasses = operations.listMyClasses;
    if (operations.loadTemplate)
        o.loadTemplate = operations.loadTemplate;
    if (operations.createTemplate)
        o.createTemplate = operations.createTemplate;
    if (operations.updateTemplate)
        o.updateTemplate = operations.updateTemplate;
    if (operations.createKnowledgeCheck)
        o.createKnowledgeCheck = operations.createKnowledgeCheck;
}

void reset()
{
    installed() = {};
}

QCoro::Task<QList<InstructorClassChoice>> listMyClasses()
{
    // The copy stays in the coroutine frame until the awaited task ends. With a reference, an
    // install or reset in the meantime could destroy the captures a running operation still uses.
    // The other forwarding functions copy for the same reason.
    const auto op = installed().listMyClasses;
    if (!op)
        co_return {};
    auto task = op();
    co_return co_await task;
}

QCoro::Task<std::optional<InstructorTemplateDraft>> loadTemplate(QString id)
{
    const auto op = installed().loadTemplate;
    if (!op)
        co_return std::nullopt;
    auto task = op(std::move(id));
    co_return co_await task;
}

QCoro::Task<void> createTemplate(QString name, bool singleTask, QList<InstructorTaskRef> tasks, int timeLimitSec)
{
    const auto op = installed().createTemplate;
    if (!op)
        unavailable("templates");
    auto task = op(std::move(name), singleTask, std::move(tasks), timeLimitSec);
    co_await task;
}

QCoro::Task<void> updateTemplate(QString id, QString name, QList<InstructorTaskRef> tasks, int timeLimitSec)
{
    const auto op = installed().updateTemplate;
    if (!op)
        unavailable("templates");
    auto task = op(std::move(id), std::move(name), std::move(tasks), timeLimitSec);
    co_await task;
}

QCoro::Task<InstructorTest> createKnowledgeCheck(QList<InstructorTaskRef> tasks, int timeLimitSec, QString title)
{
    const auto op = installed().createKnowledgeCheck;
    if (!op)
        unavailable("knowledge checks");
    auto task = op(std::move(tasks), timeLimitSec, std::move(title));
    co_return co_await task;
}

} // namespace InstructorCreationStores
