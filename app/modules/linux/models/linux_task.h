#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Display order of the Linux course, and the order of its catalogue.
enum class LinuxChapter { navigation, listing, files, paths, createMove, search };

enum class LinuxCheckKind { cwd, outputContains, fileExists, fileMissing, noFileContent };

// One task of the Linux course; every text is German.
struct LinuxTask {
    QString id;
    LinuxChapter chapter = LinuxChapter::navigation;
    QString title;
    QString prompt;
    QString explanation;
    std::optional<QString> hint;
    QString startCwd;
    LinuxCheckKind checkKind = LinuxCheckKind::cwd;
    std::optional<QString> expectedCwd;
    std::optional<QStringList> expectedOutput;
    std::optional<QString> expectedFile;
    // For outputContains: the command whose output counts (its first word, for git its first
    // two), so that echo or any other command cannot print the expected text in its stead.
    std::optional<QString> outputCommand = std::nullopt;
};
