#include "modules/git/services/git_course.h"

#include "modules/console/services/console_course_i18n.h"
#include "modules/git/data/git_catalog.h"
#include "modules/git/services/git_shell.h"
#include "services/task_progress_store.h"

GitTask ConsoleCourseI18n::localizeGit(const GitTask &task, const QString &languageCode)
{
    GitTask out = localize(task, QStringLiteral("git"), languageCode);
    out.startBranch = QStringLiteral("main");
    return out;
}

namespace {

class GitSession : public ConsoleSession {
public:
    explicit GitSession(GitTask task) : m_task(std::move(task)), m_shell(m_task) {}

    ConsoleRun exec(const QString &line) override { return {m_shell.exec(line).output, false}; }
    bool check(const QString &lastOutput) const override { return m_shell.checkTask(m_task, lastOutput); }
    QString prompt() const override { return QStringLiteral("user@Veltaro:~/project$ "); }

private:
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

QList<ConsoleChapterInfo> GitCourse::chapters() const
{
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("1 · Basics"), QStringLiteral("init, status – Repo verstehen")},
        {QStringLiteral("2 · Staging (add)"), QStringLiteral("git add – Änderungen vormerken")},
        {QStringLiteral("3 · Commit"), QStringLiteral("git commit – Snapshot speichern")},
        {QStringLiteral("4 · Branches"), QStringLiteral("branch & switch – Parallel arbeiten")},
        {QStringLiteral("5 · Log & status"), QStringLiteral("log – Historie lesen")},
    };
    QList<ConsoleChapterInfo> out;
    for (int i = 0; i < GitCatalog::chapters().size(); ++i) {
        const GitChapter chapter = GitCatalog::chapters()[i];
        QStringList ids;
        for (const GitTask &t : GitCatalog::tasksFor(chapter))
            ids << t.id;
        out.append({GitCatalog::chapterName(chapter), texts[i].first, texts[i].second, ids});
    }
    return out;
}

QList<ConsoleTaskText> GitCourse::tasks(int chapterIndex, const QString &languageCode) const
{
    QList<ConsoleTaskText> out;
    if (chapterIndex < 0 || chapterIndex >= GitCatalog::chapters().size())
        return out;
    for (const GitTask &t : GitCatalog::tasksFor(GitCatalog::chapters()[chapterIndex]))
        out << consoleTaskText(ConsoleCourseI18n::localizeGit(t, languageCode));
    return out;
}

std::optional<ConsoleTaskText> GitCourse::task(const QString &id, const QString &languageCode) const
{
    for (const GitTask &t : GitCatalog::all())
        if (t.id == id)
            return consoleTaskText(ConsoleCourseI18n::localizeGit(t, languageCode));
    return std::nullopt;
}

std::unique_ptr<ConsoleSession> GitCourse::newSession(const QString &taskId) const
{
    for (const GitTask &t : GitCatalog::all())
        if (t.id == taskId)
            return std::make_unique<GitSession>(t);
    return nullptr;
}

QStringList GitCourse::banner() const
{
    return {QStringLiteral("git version 2.43.0 (Veltaro)"), QStringLiteral("Type \"git help\" for available commands."), QString()};
}

QCoro::Task<QSet<QString>> GitCourse::completedIds() const
{
    co_return co_await TaskProgressStore::instance().completedGitIds();
}

QCoro::Task<void> GitCourse::markCompleted(QString id) const
{
    co_await TaskProgressStore::instance().markGitCompleted(id);
}
