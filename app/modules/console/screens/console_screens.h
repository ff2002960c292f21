#pragma once

#include "modules/console/services/console_course.h"

#include <QColor>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The view models of the console course, chapter and task screens, shared by the three
// courses; `course` is the course key under which its module registered it.

// What the course and chapter screens share: the course, its completed task ids and whether
// the language files are loaded; both refresh from the same fetch.
class ConsoleCourseListModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString course READ course WRITE setCourse NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool textsReady READ textsReady NOTIFY changed)

public:
    QString course() const { return m_key; }
    void setCourse(const QString &key);
    QString symbol() const;
    bool textsReady() const { return m_textsReady; }

    // Fetches the completed ids again; a failed fetch keeps what the screen had.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

protected:
    explicit ConsoleCourseListModel(QObject *parent);

    std::shared_ptr<ConsoleCourse> m_course;
    QSet<QString> m_completed;

private:
    QString m_key;
    bool m_textsReady = false;
};

class ConsoleCourseScreenModel : public ConsoleCourseListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    // Per chapter: title, subtitle, locked, done.
    Q_PROPERTY(QVariantList chapters READ chapters NOTIFY changed)

public:
    explicit ConsoleCourseScreenModel(QObject *parent = nullptr) : ConsoleCourseListModel(parent) {}

    QString title() const;
    QString intro() const;
    QVariantList chapters() const;

    // Opens the chapter's screen, or says why it is locked.
    Q_INVOKABLE void openChapter(int index);
};

class ConsoleChapterScreenModel : public ConsoleCourseListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int chapterIndex READ chapterIndex WRITE setChapterIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Per task: heading, prompt, locked, done.
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)

public:
    explicit ConsoleChapterScreenModel(QObject *parent = nullptr) : ConsoleCourseListModel(parent) {}

    int chapterIndex() const { return m_chapter; }
    void setChapterIndex(int index);
    QString title() const;
    QVariantList tasks() const;

    Q_INVOKABLE void openTask(int index);

private:
    int m_chapter = 0;
};

class ConsoleTaskScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString course READ course WRITE setCourse NOTIFY taskChanged)
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY taskChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY taskChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY taskChanged)
    Q_PROPERTY(bool hasHint READ hasHint NOTIFY taskChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY taskChanged)
    Q_PROPERTY(QString terminalHeader READ terminalHeader NOTIFY taskChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY taskChanged)
    Q_PROPERTY(QStringList lines READ lines NOTIFY terminalChanged)
    Q_PROPERTY(QString promptText READ promptText NOTIFY terminalChanged)
    Q_PROPERTY(QString lastOutput READ lastOutput NOTIFY terminalChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(bool passed READ passed NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY stateChanged)
    // The terminal is dark in both themes.
    Q_PROPERTY(QColor terminalBackground READ terminalBackground CONSTANT)
    Q_PROPERTY(QColor terminalBar READ terminalBar CONSTANT)
    Q_PROPERTY(QColor terminalText READ terminalText CONSTANT)

public:
    explicit ConsoleTaskScreenModel(QObject *parent = nullptr);
    ~ConsoleTaskScreenModel() override;

    QString course() const { return m_key; }
    void setCourse(const QString &key);
    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    QString title() const { return m_text.title; }
    QString explanation() const { return m_text.explanation; }
    QString prompt() const { return m_text.prompt; }
    bool hasHint() const { return m_text.hint.has_value(); }
    QString hint() const { return m_text.hint.value_or(QString()); }
    QString terminalHeader() const;
    QString fontFamily() const;
    QStringList lines() const { return m_lines; }
    QString promptText() const;
    QString lastOutput() const { return m_lastOutput; }
    QString statusText() const { return m_statusText; }
    bool passed() const { return m_passed; }
    bool busy() const { return m_busy; }
    bool overlayVisible() const { return m_overlayVisible; }
    QColor terminalBackground() const { return QColor(0x1E, 0x1E, 0x1E); }
    QColor terminalBar() const { return QColor(0x32, 0x32, 0x32); }
    QColor terminalText() const { return QColor(0xE6, 0xE6, 0xE6); }

    // Runs the line exactly as typed; a blank line only echoes the prompt.
    Q_INVOKABLE void runLine(const QString &text);
    // A fresh console; the input text and a pass being recorded stay as they are.
    Q_INVOKABLE void reset();
    // The success overlay was closed by one of its buttons.
    Q_INVOKABLE void closeOverlay();

Q_SIGNALS:
    void taskChanged();
    void terminalChanged();
    void stateChanged();

private:
    void load();
    void tryAutoPass();
    QCoro::Task<void> onPassed();

    QString m_key;
    QString m_taskId;
    std::shared_ptr<ConsoleCourse> m_course;
    ConsoleTaskText m_text;
    std::unique_ptr<ConsoleSession> m_shell;
    QStringList m_lines;
    QString m_lastOutput;
    QString m_statusText;
    bool m_passed = false;
    bool m_busy = false;
    bool m_overlayVisible = false;
};
