#pragma once

#include "l10n/localized_text.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the course, chapter and task screens need of one console course. Each course module
// implements it once and registers it under its course key ("cmd", "linux", "git"), so the
// three courses share one set of screens.

struct ConsoleChapterInfo {
    QString name;            // the chapter value's name, as the language files key it
    QString title;           // the same in every language
    QString germanSubtitle;
    QStringList taskIds;     // catalogue order
};

struct ConsoleTaskText {
    QString id;
    QString title;
    QString prompt;
    QString explanation;
    std::optional<QString> hint;
};

struct ConsoleRun {
    QString output;  // exactly as the shell returned it
    bool clearScreen = false;
};

// The texts of any course's task record.
template <class Task>
ConsoleTaskText consoleTaskText(const Task &task)
{
    return {task.id, task.title, task.prompt, task.explanation, task.hint};
}

// One running console of a task; a reset makes a new one.
class ConsoleSession {
public:
    virtual ~ConsoleSession() = default;
    virtual ConsoleRun exec(const QString &line) = 0;
    virtual bool check(const QString &lastOutput) const = 0;
    virtual QString prompt() const = 0;
};

class ConsoleCourse {
public:
    virtual ~ConsoleCourse() = default;

    virtual QString key() const = 0;
    // The first part of the course's screen names ("Cmd" for CmdChapterScreen, CmdTaskScreen).
    virtual QString screenPrefix() const = 0;
    virtual QString title() const = 0;
    virtual LocalizedText intro() const = 0;
    virtual QList<ConsoleChapterInfo> chapters() const = 0;
    // The chapter's tasks with the texts of the language.
    virtual QList<ConsoleTaskText> tasks(int chapterIndex, const QString &languageCode) const = 0;
    // None for an unknown task.
    virtual std::optional<ConsoleTaskText> task(const QString &id, const QString &languageCode) const = 0;
    virtual std::unique_ptr<ConsoleSession> newSession(const QString &taskId) const = 0;

    virtual QStringList banner() const = 0;
    virtual QString terminalHeader() const = 0;
    // Preferred font families, best first; any monospace font follows them.
    virtual QStringList fontFamilies() const = 0;
    // The symbol of an open, unfinished tile.
    virtual QString symbol() const = 0;
    // The output as the terminal shows it: one trailing line feed removed.
    virtual QString displayText(const QString &output) const;

    virtual QCoro::Task<QSet<QString>> completedIds() const = 0;
    virtual QCoro::Task<void> markCompleted(QString id) const = 0;

    // The registered courses, by key.
    static void add(std::shared_ptr<ConsoleCourse> course);
    static std::shared_ptr<ConsoleCourse> find(const QString &key);
};

// The catalogue-driven half of a course: chapters, localised tasks and sessions from a
// catalogue class (all(), chapters(), tasksFor(), chapterName()) and its task record.
template <class Catalog, class Task>
class CatalogConsoleCourse : public ConsoleCourse {
public:
    QList<ConsoleChapterInfo> chapters() const override
    {
        const QList<QPair<QString, QString>> texts = chapterTexts();
        QList<ConsoleChapterInfo> out;
        for (int i = 0; i < Catalog::chapters().size() && i < texts.size(); ++i) {
            const auto chapter = Catalog::chapters()[i];
            QStringList ids;
            for (const Task &t : Catalog::tasksFor(chapter))
                ids << t.id;
            out.append({Catalog::chapterName(chapter), texts[i].first, texts[i].second, ids});
        }
        return out;
    }

    QList<ConsoleTaskText> tasks(int chapterIndex, const QString &languageCode) const override
    {
        QList<ConsoleTaskText> out;
        if (chapterIndex < 0 || chapterIndex >= Catalog::chapters().size())
            return out;
        for (const Task &t : Catalog::tasksFor(Catalog::chapters()[chapterIndex]))
            out << consoleTaskText(localized(t, languageCode));
        return out;
    }

    std::optional<ConsoleTaskText> task(const QString &id, const QString &languageCode) const override
    {
        for (const Task &t : Catalog::all())
            if (t.id == id)
                return consoleTaskText(localized(t, languageCode));
        return std::nullopt;
    }

    std::unique_ptr<ConsoleSession> newSession(const QString &taskId) const override
    {
        for (const Task &t : Catalog::all())
            if (t.id == taskId)
                return sessionFor(t);
        return nullptr;
    }

protected:
    // Title and German subtitle of each chapter, in display order.
    virtual QList<QPair<QString, QString>> chapterTexts() const = 0;
    virtual Task localized(const Task &task, const QString &languageCode) const = 0;
    virtual std::unique_ptr<ConsoleSession> sessionFor(const Task &task) const = 0;
};
