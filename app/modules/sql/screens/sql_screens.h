#pragma once

#include "models/sql_task.h"
#include "services/sql_checker.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The view models of the SQL course: chapter list, task list and task page.

// What the course and chapter lists share: the completed task ids, fetched when the list opens
// and again when a page it opened returns.
class SqlCourseListModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Fetches the completed ids again; a failed fetch keeps what the screen had.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

protected:
    explicit SqlCourseListModel(QObject *parent);
    static QString language();

    QSet<QString> m_completed;
};

class SqlCourseScreenModel : public SqlCourseListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString schemaText READ schemaText NOTIFY changed)
    // Per chapter: title, subtitle, locked, done.
    Q_PROPERTY(QVariantList chapters READ chapters NOTIFY changed)

public:
    explicit SqlCourseScreenModel(QObject *parent = nullptr);

    QString schemaText() const;
    QVariantList chapters() const;

    // Opens the chapter's task list, or says why it is locked.
    Q_INVOKABLE void openChapter(int index);
};

class SqlChapterScreenModel : public SqlCourseListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int chapterIndex READ chapterIndex WRITE setChapterIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // German needs no language file; every other language waits for them.
    Q_PROPERTY(bool textsReady READ textsReady NOTIFY changed)
    // Per task: id, heading, prompt, locked, done.
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)

public:
    explicit SqlChapterScreenModel(QObject *parent = nullptr);

    int chapterIndex() const { return m_chapter; }
    void setChapterIndex(int index);
    QString title() const;
    bool textsReady() const { return m_textsLoaded || language() == QLatin1String("de"); }
    QVariantList tasks() const;

    Q_INVOKABLE void openTask(int index);

private:
    SqlChapter chapter() const;

    int m_chapter = 0;
    bool m_textsLoaded = false;
};

class SqlTaskScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY taskChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY taskChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY taskChanged)
    Q_PROPERTY(bool hasHint READ hasHint NOTIFY taskChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY taskChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY taskChanged)
    Q_PROPERTY(QString expectedCaption READ expectedCaption NOTIFY taskChanged)
    Q_PROPERTY(bool orderMatters READ orderMatters NOTIFY taskChanged)
    // Tables as {hasColumns, columns, rows, more}; see tableView().
    Q_PROPERTY(bool expectedLoaded READ expectedLoaded NOTIFY materialChanged)
    Q_PROPERTY(QVariantMap expected READ expected NOTIFY materialChanged)
    Q_PROPERTY(bool previewLoaded READ previewLoaded NOTIFY materialChanged)
    // [{name, table}], empty after a failure.
    Q_PROPERTY(QVariantList preview READ preview NOTIFY materialChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap result READ result NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The message of a check that did not pass; empty otherwise.
    Q_PROPERTY(QString checkMessage READ checkMessage NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY stateChanged)

public:
    explicit SqlTaskScreenModel(QObject *parent = nullptr);

    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    QString title() const { return shown().title; }
    QString explanation() const { return shown().explanation; }
    QString prompt() const { return shown().prompt; }
    bool hasHint() const { return !shown().hint.value_or(QString()).isEmpty(); }
    QString hint() const { return shown().hint.value_or(QString()); }
    QString startText() const;
    QString expectedCaption() const;
    bool orderMatters() const { return m_task && m_task->orderMatters; }
    bool expectedLoaded() const { return m_expected.has_value(); }
    QVariantMap expected() const { return m_expected ? tableView(*m_expected) : QVariantMap(); }
    bool previewLoaded() const { return m_previewLoaded; }
    QVariantList preview() const;
    bool hasResult() const { return m_result.has_value(); }
    QVariantMap result() const { return m_result ? tableView(*m_result) : QVariantMap(); }
    QString errorText() const { return m_error.value_or(QString()); }
    QString checkMessage() const { return m_check && !m_check->ok ? m_check->message : QString(); }
    bool busy() const { return m_busy > 0; }
    bool overlayVisible() const { return m_overlayVisible; }

    // Both run on a fresh school database off the window's thread; a newer request makes the
    // answer of an older one void.
    Q_INVOKABLE void run(const QString &statement);
    Q_INVOKABLE void check(const QString &statement);
    // The statement passed a check on this page: leaving it drops nothing.
    Q_INVOKABLE bool passedWith(const QString &statement) const { return m_passedStatement == statement; }
    // The overlay's three buttons: back to the task list, stay, back to the SQL menu.
    Q_INVOKABLE void backToTaskList();
    Q_INVOKABLE void stay();
    Q_INVOKABLE void toSqlMenu();

    // The grid a result table shows: its columns, at most kShownRows rows (one row of dashes
    // when it has none) and the number of rows left out.
    static QVariantMap tableView(const SqlTableResult &table);
    static constexpr int kShownRows = 200;

Q_SIGNALS:
    void taskChanged();
    void materialChanged();
    void stateChanged();

private:
    SqlTask shown() const;
    QCoro::Task<void> loadMaterial();
    QCoro::Task<void> doRun(QString statement);
    QCoro::Task<void> doCheck(QString statement);

    QString m_taskId;
    std::optional<SqlTask> m_task;
    std::optional<SqlTableResult> m_expected;
    QList<QPair<QString, SqlTableResult>> m_preview;
    bool m_previewLoaded = false;
    std::optional<SqlTableResult> m_result;
    std::optional<SqlCheckResult> m_check;
    std::optional<QString> m_passedStatement;
    std::optional<QString> m_error;
    int m_busy = 0;
    quint64 m_generation = 0;
    bool m_overlayVisible = false;
};
