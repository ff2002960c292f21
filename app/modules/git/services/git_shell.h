#pragma once

#include "modules/git/models/git_task.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct GitShellResult {
    QString output;  // lines end in "\n"
    // 0 success, 1 other errors, 127 not a git command, 128 errors that begin with "fatal:".
    int exitCode = 0;
};

// A simulated git console on one in-memory repository: working tree, staging area, the tree
// of the last commit, commits and branches. Only lines that start with "git" run.
class GitShell {
public:
    explicit GitShell(const GitTask &task);

    GitShellResult exec(const QString &line);
    bool checkTask(const GitTask &task, const QString &lastOutput) const;

    // The fixed author address that log shows for every commit.
    static QString authorEmail();

    bool initialized() const { return m_initialized; }
    QString currentBranch() const { return m_branch; }
    QStringList branches() const { return m_branches; }
    int commitCount() const { return int(m_commits.size()); }
    bool isStaged(const QString &file) const { return find(m_staged, file) != nullptr; }

    // Whether git takes the name for a branch (its ref-name rules: no blanks, no "..", no
    // leading "-", ...).
    static bool validBranchName(const QString &name);

private:
    using Files = QList<QPair<QString, QString>>;  // name and content, in insertion order
    struct Commit {
        QString hash;
        QString message;
        QString branch;
    };

    static const QString *find(const Files &files, const QString &name);
    static void set(Files &files, const QString &name, const QString &content);
    QString record(const QString &message, const std::optional<QString> &branch = std::nullopt);

    GitShellResult status() const;
    GitShellResult add(const QStringList &args);
    GitShellResult commit(const QStringList &args);
    GitShellResult log() const;
    GitShellResult branch(const QStringList &args);
    GitShellResult changeBranch(const QStringList &args);
    GitShellResult diff() const;
    // The answer to a new branch name that git refuses or that exists already; none when the
    // branch may be made.
    std::optional<GitShellResult> refusedName(const QString &name) const;
    // What the last line prints on this repository with the branch names and commit messages
    // the learner made put out of reach: none of them can print a task's text. None when the
    // line fails there.
    std::optional<QString> replayWithoutLearnerNames(const GitTask &task) const;

    bool m_initialized = false;
    QString m_branch = QStringLiteral("main");
    QStringList m_branches{QStringLiteral("main")};
    Files m_workingTree;
    Files m_staged;
    Files m_committed;
    QList<Commit> m_commits;
    int m_hashCounter = 0;
    // "git" and the subcommand of the last line run, for tasks whose output must come from one.
    QString m_lastCommand;
    QString m_lastLine;
};
