/*
 * Connects the git catalogue, the simulated shell and the progress store to the shared console
 * course. For a task, sessionFor() creates a GitSession that feeds typed lines to its own GitShell
 * and lets that shell judge the result; completion is read and written through TaskProgressStore.
 * A new session starts again from the task's seed fields.
 */
#include "modules/git/services/git_course.h"

#include "modules/console/services/console_course_i18n.h"
#include "modules/git/data/git_catalog.h"
#include "modules/git/services/git_shell.h"
#include "services/task_progress_store.h"

GitTask ConsoleCourseI18n::localizeGit(const GitTask &task, const QString &languageCode)
{
    GitTask out = localize(task, QStringLiteral("git"), languageCode);
    // Set after localize(), so the branch name stays "main" in every language, as in the
    // catalogue.
    out.startBranch = QStringLiteral("main");
    return out;
}

namespace {

class GitSession : public ConsoleSession {
public:
    explicit GitSession(GitTask task) : m_task(std::move(task)), m_shell(m_task) {}

    ConsoleRun exec(const QString &line) override { return {m_shell.exec(line).output, false}; }
    // Expects the output of the latest exec(): the shell also consults the command it remembered
    // from that call.
    bool check(const QString &lastOutput) const override { return m_shell.checkTask(m_task, lastOutput); }
    QString prompt() const override { return QStringLiteral("user@Veltaro:~/project$ "); }

private:
    // Must stay declared before m_shell: members are initialised in declaration order, and the
    // shell is built from m_task, not from the moved-from argument.
    GitTask m_task;
    GitShell m_shell;
};

} // namespace

LocalizedText GitCourse::intro() const
{
    return {QStringLiteral("Lektionen mit Erklärung oben und einer englischen Git-Konsole unten. Befehle und Ausgaben wie in echten Terminals."),
            QStringLiteral("Lessons with an explanation on top and an English Git console below. Commands and output like in real terminals."),
            QStringLiteral("Lecciones con explicación arriba y una consola Git en inglés abajo. Comandos y salida como en terminales reales.")};
}

QList<QPair<QString, QString>> GitCourse::chapterTexts() const
{
    return {
        {QStringLiteral("1 · Basics"), QStringLiteral("init, status – Repo verstehen")},
        {QStringLiteral("2 · Staging (add)"), QStringLiteral("git add – Änderungen vormerken")},
        {QStringLiteral("3 · Commit"), QStringLiteral("git commit – Snapshot speichern")},
        {QStringLiteral("4 · Branches"), QStringLiteral("branch & switch – Parallel arbeiten")},
        {QStringLiteral("5 · Log & status"), QStringLiteral("log – Historie lesen")},
    };
}

GitTask GitCourse::localized(const GitTask &task, const QString &languageCode) const
{
    return ConsoleCourseI18n::localizeGit(task, languageCode);
}

std::unique_ptr<ConsoleSession> GitCourse::sessionFor(const GitTask &task) const
{
    return std::make_unique<GitSession>(task);
}

QStringList GitCourse::banner() const
{
    return {QStringLiteral("git version 2.43.0 (Veltaro)"), QStringLiteral("Type \"git help\" for available commands."), QString()};
}

QCoro::Task<QSet<QString>> GitCourse::completedIds() const
{
    co_return co_await TaskProgressStore::instance().completedGitIds();
}

// Taking the id by value gives the coroutine its own copy while it is suspended; a reference could
// outlive the caller's string.
QCoro::Task<void> GitCourse::markCompleted(QString id) const
{
    co_await TaskProgressStore::instance().markGitCompleted(id);
}
