/*
 * Supplies the Linux course's fixed texts, prompt, localisation and progress access to the shared
 * console code. A task is localised through the shared i18n helper under the key "linux", and its
 * session couples the task with a LinuxShell and the prompt function. Completion is not kept here:
 * both coroutines go to the TaskProgressStore singleton.
 */
#include "modules/linux/services/linux_course.h"

#include "modules/console/services/console_course_i18n.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/linux/services/linux_shell.h"
#include "services/task_progress_store.h"

LinuxTask ConsoleCourseI18n::localizeLinux(const LinuxTask &task, const QString &languageCode)
{
    return localize(task, QStringLiteral("linux"), languageCode);
}

// Shortens the home folder to "~" only at a whole path component: the comparison includes the
// slash, so "/home/user2" stays as it is, while "/home/user/docs" loses its first ten characters
// and becomes "~/docs".
QString LinuxCourse::promptFor(const QString &cwd)
{
    const QString home = QStringLiteral("/home/user");
    QString folder = cwd;
    if (cwd == home)
        folder = QStringLiteral("~");
    else if (cwd.startsWith(home + u'/'))
        folder = u'~' + cwd.mid(home.size());
    return QStringLiteral("user@Veltaro:") + folder + QStringLiteral("$ ");
}

LocalizedText LinuxCourse::intro() const
{
    return {QStringLiteral("Lektionen mit Erklärung oben und einer englischen Konsole unten. Pfade und Ausgaben sind auf Englisch (wie auf "
                           "echten Linux-Systemen)."),
            QStringLiteral("Lessons with an explanation on top and an English console below. Paths and output are in English (like on real "
                           "Linux systems)."),
            QStringLiteral("Lecciones con explicación arriba y una consola en inglés abajo. Rutas y salida en inglés (como en Linux real).")};
}

// Six pairs in the order of the LinuxChapter values, title first; a chapter added or moved there
// needs the same change here.
QList<QPair<QString, QString>> LinuxCourse::chapterTexts() const
{
    return {
        {QStringLiteral("1 · Navigation"), QStringLiteral("pwd, cd – Ordner wechseln")},
        {QStringLiteral("2 · ls & Contents"), QStringLiteral("ls, ls -l – Inhalte anzeigen")},
        {QStringLiteral("3 · Reading Files"), QStringLiteral("cat – Dateien lesen")},
        {QStringLiteral("4 · Paths & Shortcuts"), QStringLiteral("~, ., .. und absolute Pfade")},
        {QStringLiteral("5 · Create & Move"), QStringLiteral("mkdir, touch, cp, mv, rm")},
        {QStringLiteral("6 · find & grep"), QStringLiteral("Dateien und Text suchen")},
    };
}

LinuxTask LinuxCourse::localized(const LinuxTask &task, const QString &languageCode) const
{
    return ConsoleCourseI18n::localizeLinux(task, languageCode);
}

// promptFor can be passed as a plain function pointer because it is static and needs no course
// object.
std::unique_ptr<ConsoleSession> LinuxCourse::sessionFor(const LinuxTask &task) const
{
    return std::make_unique<ShellSession<LinuxTask, LinuxShell>>(task, &LinuxCourse::promptFor);
}

QStringList LinuxCourse::banner() const
{
    return {QStringLiteral("Linux Veltaro 6.1.0"), QStringLiteral("Type \"help\" for available commands."), QString()};
}

QCoro::Task<QSet<QString>> LinuxCourse::completedIds() const
{
    co_return co_await TaskProgressStore::instance().completedLinuxIds();
}

QCoro::Task<void> LinuxCourse::markCompleted(QString id) const
{
    co_await TaskProgressStore::instance().markLinuxCompleted(id);
}
