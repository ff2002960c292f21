#pragma once

#include "modules/cmd/models/cmd_task.h"

#include <QList>
#include <QString>

#include <optional>

struct CmdShellResult {
    QString output;  // lines end in "\r\n", except those of a folder listing
    int exitCode = 0;
    bool clearScreen = false;
};

// A simulated Windows command prompt on a small in-memory file system. Letter case is
// ignored in command words, names and paths; keys keep the spelling they were created in.
// Every failure is an ordinary result, and a failing command changes nothing.
class CmdShell {
public:
    explicit CmdShell(const QString &startCwd);

    QString cwd() const { return m_cwd; }
    CmdShellResult exec(const QString &line);
    bool checkTask(const CmdTask &task, const QString &lastOutput) const;
    // The normalised absolute path an argument names, relative to the current folder.
    QString resolve(const QString &argument) const;

    // The canonical absolute form of a path ("c:/a/../b" gives "C:\b"); never looks at files.
    static QString normalise(const QString &path);
    bool exists(const QString &path) const;
    bool isFolder(const QString &path) const;
    // The content of the file at the path; none for folders and missing entries.
    std::optional<QString> fileContent(const QString &path) const;

private:
    struct Entry {
        QString key;
        std::optional<QString> content;  // none: a folder
    };

    int findEntry(const QString &path) const;
    bool anyKeyBelow(const QString &normalised, bool excludeSelf) const;
    QStringList listing(const QString &path) const;
    void ensureFolder(const QString &path);
    // Whether some folder above the path is stored as a file, so nothing may be made there.
    bool liesBelowFile(const QString &normalised) const;
    void put(const QString &key, const std::optional<QString> &content);

    CmdShellResult cd(const QStringList &args);
    CmdShellResult dir(const QStringList &args) const;
    CmdShellResult type(const QStringList &args) const;
    CmdShellResult mkdir(const QStringList &args);
    CmdShellResult copy(const QStringList &args);
    CmdShellResult move(const QStringList &args);
    CmdShellResult del(const QStringList &args);
    CmdShellResult rd(const QStringList &args);

    QString m_cwd;
    QList<Entry> m_entries;  // insertion order
};
