#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Display order of the git course, and the order of its catalogue.
enum class GitChapter { basics, staging, commit, branches, history };

// The names are read by the exam scorer (it recognises `repoInitialized`).
enum class GitCheckKind { outputContains, branchIs, branchExists, commitCountAtLeast, fileStaged, workingTreeClean, repoInitialized };

struct GitSeedCommit {
    QString branch;
    QString message;
};

// One task of the git course; every text is German. The seed fields describe the repository
// the console starts with.
struct GitTask {
    QString id;
    GitChapter chapter = GitChapter::basics;
    QString title;
    QString prompt;
    QString explanation;
    std::optional<QString> hint;
    GitCheckKind checkKind = GitCheckKind::outputContains;
    std::optional<QStringList> expectedOutput;
    std::optional<QString> expectedBranch;
    std::optional<int> minCommits;
    std::optional<QString> expectedFile;
    // File name and content, in working-tree order.
    QList<QPair<QString, QString>> seedFiles;
    bool initialized = true;
    std::optional<QStringList> stagedFiles;
    std::optional<QStringList> committedFiles;
    std::optional<QList<GitSeedCommit>> seedCommits;
    QString startBranch = QStringLiteral("main");
    std::optional<QStringList> extraBranches;
    // For outputContains: the command whose output counts (its first word, for git its first
    // two), so that echo or any other command cannot print the expected text in its stead.
    std::optional<QString> outputCommand = std::nullopt;
};
