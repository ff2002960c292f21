#include "modules/cmd/services/cmd_course.h"

#include "modules/cmd/data/cmd_catalog.h"
#include "modules/cmd/services/cmd_shell.h"
#include "modules/console/services/console_course_i18n.h"
#include "services/task_progress_store.h"

CmdTask ConsoleCourseI18n::localizeCmd(const CmdTask &task, const QString &languageCode)
{
    return localize(task, QStringLiteral("cmd"), languageCode);
}

namespace {

class CmdSession : public ConsoleSession {
public:
    explicit CmdSession(CmdTask task) : m_task(std::move(task)), m_shell(m_task.startCwd) {}

    ConsoleRun exec(const QString &line) override
    {
        const CmdShellResult result = m_shell.exec(line);
        return {result.output, result.clearScreen};
    }
    bool check(const QString &lastOutput) const override { return m_shell.checkTask(m_task, lastOutput); }
    QString prompt() const override { return m_shell.cwd() + u'>'; }

private:
    CmdTask m_task;
    CmdShell m_shell;
};

} // namespace

LocalizedText CmdCourse::intro() const
{
    return {QStringLiteral("Lektionen mit Erklärung oben und einer englischen CMD unten. Pfade wie C:\\Users\\user\\Documents."),
            QStringLiteral("Lessons with an explanation on top and an English CMD below. Paths like C:\\Users\\user\\Documents."),
            QStringLiteral("Lecciones con explicación arriba y una CMD en inglés abajo. Rutas como C:\\Users\\user\\Documents.")};
}

QList<ConsoleChapterInfo> CmdCourse::chapters() const
{
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("1 · Navigation"), QStringLiteral("cd – Ordner wechseln")},
        {QStringLiteral("2 · dir"), QStringLiteral("Verzeichnisinhalte anzeigen")},
        {QStringLiteral("3 · type"), QStringLiteral("Textdateien lesen")},
        {QStringLiteral("4 · Paths"), QStringLiteral("Absolute und relative Pfade")},
        {QStringLiteral("5 · mkdir, copy, move, del"), QStringLiteral("Ordner/Dateien anlegen und verwalten")},
    };
    QList<ConsoleChapterInfo> out;
    for (int i = 0; i < CmdCatalog::chapters().size(); ++i) {
        const CmdChapter chapter = CmdCatalog::chapters()[i];
        QStringList ids;
        for (const CmdTask &t : CmdCatalog::tasksFor(chapter))
            ids << t.id;
        out.append({CmdCatalog::chapterName(chapter), texts[i].first, texts[i].second, ids});
    }
    return out;
}

QList<ConsoleTaskText> CmdCourse::tasks(int chapterIndex, const QString &languageCode) const
{
    QList<ConsoleTaskText> out;
    if (chapterIndex < 0 || chapterIndex >= CmdCatalog::chapters().size())
        return out;
    for (const CmdTask &t : CmdCatalog::tasksFor(CmdCatalog::chapters()[chapterIndex]))
        out << consoleTaskText(ConsoleCourseI18n::localizeCmd(t, languageCode));
    return out;
}

std::optional<ConsoleTaskText> CmdCourse::task(const QString &id, const QString &languageCode) const
{
    for (const CmdTask &t : CmdCatalog::all())
        if (t.id == id)
            return consoleTaskText(ConsoleCourseI18n::localizeCmd(t, languageCode));
    return std::nullopt;
}

std::unique_ptr<ConsoleSession> CmdCourse::newSession(const QString &taskId) const
{
    for (const CmdTask &t : CmdCatalog::all())
        if (t.id == taskId)
            return std::make_unique<CmdSession>(t);
    return nullptr;
}

QStringList CmdCourse::banner() const
{
    return {QStringLiteral("Microsoft Windows [Version 10.0.19045.0]"), QStringLiteral("(c) Microsoft Corporation. All rights reserved."),
            QStringLiteral("Veltaro CMD"), QString(), QStringLiteral("Type \"help\" for available commands."), QString()};
}

QString CmdCourse::displayText(const QString &output) const
{
    QString text = output;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return ConsoleCourse::displayText(text);
}

QCoro::Task<QSet<QString>> CmdCourse::completedIds() const
{
    co_return co_await TaskProgressStore::instance().completedCmdIds();
}

QCoro::Task<void> CmdCourse::markCompleted(QString id) const
{
    co_await TaskProgressStore::instance().markCmdCompleted(id);
}
