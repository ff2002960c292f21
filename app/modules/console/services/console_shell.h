#pragma once

#include "modules/console/services/console_course.h"
#include "modules/console/services/console_file_tree.h"

#include <QString>

#include <optional>

// What one command line of a simulated shell gives back.
struct ConsoleShellResult {
    QString output;
    int exitCode = 0;
    bool clearScreen = false;
};

// What the simulated shells on a file tree share: the current folder, the tree, and the
// questions about a path, which Shell::normalise turns into the tree's form first.
template <class Shell>
class ConsoleTreeShell {
public:
    QString cwd() const { return m_cwd; }
    bool exists(const QString &path) const { return m_tree.exists(Shell::normalise(path)); }
    bool isFolder(const QString &path) const { return m_tree.isFolder(Shell::normalise(path)); }
    // The content of the file at the path; none for folders and missing entries.
    std::optional<QString> fileContent(const QString &path) const { return m_tree.fileContent(Shell::normalise(path)); }

protected:
    ConsoleTreeShell(const QString &startCwd, ConsoleFileTree tree) : m_cwd(Shell::normalise(startCwd)), m_tree(std::move(tree)) {}

    // What the last line prints when it runs, from the same folder, on what the task set up,
    // as far as the learner left it as it was: names the learner made (a file "x.bashrc", a
    // folder "readme.txt") and contents the learner changed print nothing there. None when
    // the line fails there.
    std::optional<QString> replayOnSetup(const QString &startCwd) const
    {
        Shell setup(startCwd);
        ConsoleFileTree &tree = static_cast<ConsoleTreeShell &>(setup).m_tree;
        tree.removeIf([this](const ConsoleFileTree::Entry &e) {
            const int i = m_tree.indexOf(e.key);
            return i < 0 || m_tree.entries().at(i).content != e.content;
        });
        static_cast<ConsoleTreeShell &>(setup).m_cwd = m_cwd;
        const ConsoleShellResult result = setup.exec(m_lastLine);
        return result.exitCode == 0 ? std::optional<QString>(result.output) : std::nullopt;
    }

    QString m_cwd;
    ConsoleFileTree m_tree;
    // The last line run, as typed.
    QString m_lastLine;
};

// The console session of a simulated shell: the shell starts in the task's folder, runs the
// lines and checks the task against its state. Shell has exec, checkTask and cwd.
template <class Task, class Shell>
class ShellSession : public ConsoleSession {
public:
    using PromptOf = QString (*)(const QString &cwd);

    ShellSession(Task task, PromptOf promptOf) : m_task(std::move(task)), m_shell(m_task.startCwd), m_promptOf(promptOf) {}

    ConsoleRun exec(const QString &line) override
    {
        const ConsoleShellResult result = m_shell.exec(line);
        m_lastFailed = result.exitCode != 0;
        return {result.output, result.clearScreen};
    }
    // An error message is no command's output: "cat: /home/user: Is a directory" does not
    // show the folder the way pwd does.
    bool check(const QString &lastOutput) const override
    {
        return m_shell.checkTask(m_task, m_lastFailed ? QString() : lastOutput);
    }
    QString prompt() const override { return m_promptOf(m_shell.cwd()); }

private:
    Task m_task;
    Shell m_shell;
    PromptOf m_promptOf;
    bool m_lastFailed = false;
};
