/*
 * Supplies the CMD-specific texts, session, output clean-up and progress access of a console
 * course. A task is translated through localized(), and sessionFor() wraps it in a ShellSession
 * that works with a CmdShell. Completion is read and written by task id in the shared
 * TaskProgressStore, so these methods keep no state in the course object.
 */
#include "modules/cmd/services/cmd_course.h"

#include "modules/cmd/data/cmd_catalog.h"
#include "modules/cmd/services/cmd_shell.h"
#include "modules/console/services/console_course_i18n.h"
#include "services/task_progress_store.h"

CmdTask ConsoleCourseI18n::localizeCmd(const CmdTask &task, const QString &languageCode)
{
    return localize(task, QStringLiteral("cmd"), languageCode);
}

LocalizedText CmdCourse::intro() const
{
    return {QStringLiteral("Lektionen mit Erklärung oben und einer englischen CMD unten. Pfade wie C:\\Users\\user\\Documents."),
            QStringLiteral("Lessons with an explanation on top and an English CMD below. Paths like C:\\Users\\user\\Documents."),
            QStringLiteral("Lecciones con explicación arriba y una CMD en inglés abajo. Rutas como C:\\Users\\user\\Documents.")};
}

// The rows correspond to CmdCatalog::chapters() by position alone.
QList<QPair<QString, QString>> CmdCourse::chapterTexts() const
{
    return {
        {QStringLiteral("1 · Navigation"), QStringLiteral("cd – Ordner wechseln")},
        {QStringLiteral("2 · dir"), QStringLiteral("Verzeichnisinhalte anzeigen")},
        {QStringLiteral("3 · type"), QStringLiteral("Textdateien lesen")},
        {QStringLiteral("4 · Paths"), QStringLiteral("Absolute und relative Pfade")},
        {QStringLiteral("5 · mkdir, copy, move, del"), QStringLiteral("Ordner/Dateien anlegen und verwalten")},
    };
}

CmdTask CmdCourse::localized(const CmdTask &task, const QString &languageCode) const
{
    return ConsoleCourseI18n::localizeCmd(task, languageCode);
}

std::unique_ptr<ConsoleSession> CmdCourse::sessionFor(const CmdTask &task) const
{
    // The explicit QString matters where concatenation yields a lazy builder type, which would
    // otherwise be the lambda's return type and still refer to cwd. C:\Temp gives the prompt
    // C:\Temp>.
    return std::make_unique<ShellSession<CmdTask, CmdShell>>(task, [](const QString &cwd) { return QString(cwd + u'>'); });
}

QStringList CmdCourse::banner() const
{
    // The version line equals the answer to ver in CmdShell::exec().
    return {QStringLiteral("Microsoft Windows [Version 10.0.19045.0]"), QStringLiteral("(c) Microsoft Corporation. All rights reserved."),
            QStringLiteral("Veltaro CMD"), QString(), QStringLiteral("Type \"help\" for available commands."), QString()};
}

QString CmdCourse::displayText(const QString &output) const
{
    QString text = output;
    // Pairs go first: replacing single carriage returns first would turn one \r\n into two line
    // feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return ConsoleCourse::displayText(text);
}

QCoro::Task<QSet<QString>> CmdCourse::completedIds() const
{
    co_return co_await TaskProgressStore::instance().completedCmdIds();
}

// The id is taken by value so that the coroutine frame owns it across a suspension.
QCoro::Task<void> CmdCourse::markCompleted(QString id) const
{
    co_await TaskProgressStore::instance().markCmdCompleted(id);
}
