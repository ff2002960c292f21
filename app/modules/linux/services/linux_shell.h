#pragma once

#include "modules/console/services/console_shell.h"
#include "modules/linux/models/linux_task.h"

#include <QList>
#include <QString>

#include <optional>

// A simulated bash on an in-memory file tree. Everything is case-sensitive; error messages
// name resolved absolute paths (except cd). A failing command changes nothing.
class LinuxShell : public ConsoleTreeShell<LinuxShell> {
public:
    explicit LinuxShell(const QString &startCwd);

    // Output lines end in "\n". Exit codes: 0 success, 1 general failure and grep without a
    // match, 2 failures of ls and grep, 127 command not found.
    ConsoleShellResult exec(const QString &line);
    bool checkTask(const LinuxTask &task, const QString &lastOutput) const;
    QString resolve(const QString &argument) const;

    static QString normalise(const QString &path);

private:
    // The visible names in a folder, hidden ones too when all is set.
    QStringList listing(const QString &path, bool all) const;

    ConsoleShellResult cd(const QStringList &args);
    ConsoleShellResult ls(const QStringList &args) const;
    ConsoleShellResult cat(const QStringList &args) const;
    ConsoleShellResult mkdir(const QStringList &args);
    ConsoleShellResult touch(const QStringList &args);
    ConsoleShellResult cp(const QStringList &args);
    ConsoleShellResult mv(const QStringList &args);
    ConsoleShellResult rm(const QStringList &args);
    ConsoleShellResult rmdir(const QStringList &args);
    ConsoleShellResult find(const QStringList &args) const;
    ConsoleShellResult grep(const QStringList &args) const;

    // The command word of the last line run, for tasks that must be solved by one command.
    QString m_lastCommand;
};
