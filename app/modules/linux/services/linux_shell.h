#pragma once

#include "modules/linux/models/linux_task.h"

#include <QList>
#include <QString>

#include <optional>

struct LinuxShellResult {
    QString output;  // lines end in "\n"
    // 0 success, 1 general failure and grep without a match, 2 failures of ls and grep,
    // 127 command not found.
    int exitCode = 0;
    bool clearScreen = false;
};

// A simulated bash on an in-memory file tree. Everything is case-sensitive; error messages
// name resolved absolute paths (except cd). A failing command changes nothing.
class LinuxShell {
public:
    explicit LinuxShell(const QString &startCwd);

    QString cwd() const { return m_cwd; }
    LinuxShellResult exec(const QString &line);
    bool checkTask(const LinuxTask &task, const QString &lastOutput) const;
    QString resolve(const QString &argument) const;

    static QString normalise(const QString &path);
    bool exists(const QString &path) const;
    bool isFolder(const QString &path) const;
    std::optional<QString> fileContent(const QString &path) const;

private:
    struct Entry {
        QString key;
        std::optional<QString> content;  // none: a folder
    };

    int indexOf(const QString &key) const;
    bool anyKeyBelow(const QString &n, bool excludeSelf) const;
    QStringList listing(const QString &path, bool all) const;
    void ensureFolder(const QString &path);
    bool liesBelowFile(const QString &n) const;
    void put(const QString &key, const std::optional<QString> &content);

    LinuxShellResult cd(const QStringList &args);
    LinuxShellResult ls(const QStringList &args) const;
    LinuxShellResult cat(const QStringList &args) const;
    LinuxShellResult mkdir(const QStringList &args);
    LinuxShellResult touch(const QStringList &args);
    LinuxShellResult cp(const QStringList &args);
    LinuxShellResult mv(const QStringList &args);
    LinuxShellResult rm(const QStringList &args);
    LinuxShellResult rmdir(const QStringList &args);
    LinuxShellResult find(const QStringList &args) const;
    LinuxShellResult grep(const QStringList &args) const;

    QString m_cwd;
    QList<Entry> m_entries;  // insertion order
};
