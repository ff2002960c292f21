#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Display order of the command-prompt course, and the order of its catalogue.
enum class CmdChapter { navigation, listing, files, paths, createMove };

enum class CmdCheckKind { cwd, outputContains, fileExists, fileMissing };

// One task of the command-prompt course; every text is German.
struct CmdTask {
    QString id;
    CmdChapter chapter = CmdChapter::navigation;
    QString title;
    QString prompt;
    QString explanation;
    std::optional<QString> hint;
    QString startCwd;
    CmdCheckKind checkKind = CmdCheckKind::cwd;
    std::optional<QString> expectedCwd;
    std::optional<QStringList> expectedOutput;
    std::optional<QString> path;
    // For outputContains: the command whose output counts (its first word, for git its first
    // two), so that echo or any other command cannot print the expected text in its stead.
    std::optional<QString> outputCommand = std::nullopt;
};
