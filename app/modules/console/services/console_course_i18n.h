#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

struct CmdTask;
struct LinuxTask;
struct GitTask;

// English and Spanish texts of the console courses, from the language files of the asset
// folder: one task file per course and language, one chapter-subtitle file per language.
// Loaded once per process; whatever is missing stays German, and "de" never looks at a file.
class ConsoleCourseI18n {
public:
    ConsoleCourseI18n() = delete;

    struct TaskOverlay {
        QString title;
        QString prompt;
        QString explanation;
        std::optional<QString> hint;
    };

    // Completes at once when loaded; otherwise loads all files first. The files are read
    // synchronously, so a second caller always finds the first load finished.
    static QCoro::Task<void> ensureLoaded();

    // The task with the texts of the language (the very task when there is no overlay).
    // Each course module defines its own.
    static CmdTask localizeCmd(const CmdTask &task, const QString &languageCode);
    static LinuxTask localizeLinux(const LinuxTask &task, const QString &languageCode);
    static GitTask localizeGit(const GitTask &task, const QString &languageCode);

    static QString chapterSubtitle(const QString &chapterName, const QString &courseKey, const QString &germanSubtitle,
                                   const QString &languageCode);

    // The overlay of a task: none for "de", for unknown ids and for an empty title.
    static std::optional<TaskOverlay> overlay(const QString &courseKey, const QString &languageCode, const QString &id);

    // Lays an overlay over any course's task record.
    template <class Task>
    static Task localize(const Task &task, const QString &courseKey, const QString &languageCode)
    {
        const auto found = overlay(courseKey, languageCode, task.id);
        if (!found)
            return task;
        Task out = task;
        out.title = found->title;
        if (!found->prompt.isEmpty())
            out.prompt = found->prompt;
        if (!found->explanation.isEmpty())
            out.explanation = found->explanation;
        if (found->hint && !found->hint->isEmpty())
            out.hint = found->hint;
        return out;
    }

    // Tests: forget everything loaded and read files through the given function (a file that
    // cannot be read throws); none restores the asset folder.
    static void resetForTests(std::function<QByteArray(const QString &)> reader = {});
};
