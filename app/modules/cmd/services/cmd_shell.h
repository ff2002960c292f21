#pragma once

#include "modules/cmd/models/cmd_task.h"
#include "modules/console/services/console_shell.h"

#include <QString>

#include <optional>

// A simulated Windows command prompt on a small in-memory file system. Letter case is
// ignored in command words, names and paths; keys keep the spelling they were created in.
// Every failure is an ordinary result, and a failing command changes nothing.
class CmdShell : public ConsoleTreeShell<CmdShell> {
public:
    explicit CmdShell(const QString &startCwd);

    // Output lines end in "\r\n", except those of a folder listing.
    ConsoleShellResult exec(const QString &line);
    bool checkTask(const CmdTask &task, const QString &lastOutput) const;
    // The normalised absolute path an argument names, relative to the current folder.
    QString resolve(const QString &argument) const;

    // The canonical absolute form of a path ("c:/a/../b" gives "C:\b"); never looks at files.
    static QString normalise(const QString &path);

private:
    // The command word in lower case, an alias by its main name ("CHDIR" gives "cd").
    static QString canonicalCommand(const QString &word);
    // The entry of a path, normalised first.
    int findEntry(const QString &path) const;

    ConsoleShellResult cd(const QStringList &args);
    ConsoleShellResult dir(const QStringList &args) const;
    ConsoleShellResult type(const QStringList &args) const;
    ConsoleShellResult mkdir(const QStringList &args);
    ConsoleShellResult copy(const QStringList &args);
    ConsoleShellResult move(const QStringList &args);
    ConsoleShellResult del(const QStringList &args);
    ConsoleShellResult rd(const QStringList &args);

    // The command of the last line run, for tasks whose output must come from one command.
    QString m_lastCommand;
};
