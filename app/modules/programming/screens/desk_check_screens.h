#pragma once

#include "models/task_answer_state.h"
#include "widgets/text_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class InstructorExamController;

// The desk checks of one difficulty with their completion marks.
class DeskCheckListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "easy", "medium" or "hard".
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // [{id, title, hasTable, done, color}]
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)

public:
    explicit DeskCheckListModel(QObject *parent = nullptr);

    QString difficulty() const { return m_difficulty; }
    void setDifficulty(const QString &difficulty);
    QString title() const;
    QVariantList tasks() const;

    // Reads the completion marks again (on opening and after a task page closed).
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openTask(const QString &id);

Q_SIGNALS:
    void changed();

private:
    QString m_difficulty = QStringLiteral("easy");
    QSet<QString> m_completed;
};

// The view model of one desk check: the code and call, the question cards, the trace table,
// the practice check with its first-success award, and the exam and review protocol.
class DeskCheckTaskScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY taskChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY modeChanged)
    Q_PROPERTY(QVariantMap reviewState READ reviewState WRITE setReviewState NOTIFY modeChanged)
    Q_PROPERTY(bool revealSolution READ revealSolution WRITE setRevealSolution NOTIFY modeChanged)

    Q_PROPERTY(bool ready READ ready NOTIFY taskChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY modeChanged)
    Q_PROPERTY(bool practice READ practice NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(QString story READ story NOTIFY taskChanged)
    Q_PROPERTY(QString code READ code NOTIFY taskChanged)
    Q_PROPERTY(QString call READ call NOTIFY taskChanged)
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY taskChanged)
    // [{prompt, isChoice, choices}]
    Q_PROPERTY(QVariantList items READ items NOTIFY taskChanged)
    // One controller per item (only the text items show theirs).
    Q_PROPERTY(QVariantList itemInputs READ itemInputs NOTIFY taskChanged)
    Q_PROPERTY(QStringList selectedChoices READ selectedChoices NOTIFY answerChanged)
    Q_PROPERTY(QStringList tableHeaders READ tableHeaders NOTIFY taskChanged)
    Q_PROPERTY(QVariantList columnWidths READ columnWidths NOTIFY taskChanged)
    Q_PROPERTY(int tableRowCount READ tableRowCount NOTIFY taskChanged)
    // Row by row: the given text of a given cell, "" for a learner cell.
    Q_PROPERTY(QStringList givenCells READ givenCells NOTIFY taskChanged)
    // Row by row: the controller of a learner cell, null for a given one.
    Q_PROPERTY(QVariantList cellInputs READ cellInputs NOTIFY taskChanged)
    // "ok", "wrong" or "" per item and per cell (row by row) from the last check.
    Q_PROPERTY(QStringList itemMarks READ itemMarks NOTIFY feedbackChanged)
    Q_PROPERTY(QStringList cellMarks READ cellMarks NOTIFY feedbackChanged)
    // "3 von 5 richtig. …" after a check that was not all right; else empty.
    Q_PROPERTY(QString resultLine READ resultLine NOTIFY feedbackChanged)

public:
    explicit DeskCheckTaskScreenModel(QObject *parent = nullptr);
    ~DeskCheckTaskScreenModel() override;

    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    QVariantMap reviewState() const { return m_reviewState; }
    void setReviewState(const QVariantMap &state);
    bool revealSolution() const { return m_reveal; }
    void setRevealSolution(bool reveal);

    bool ready() const { return m_state.has_value(); }
    bool locked() const;
    bool practice() const { return !m_embedded && !locked(); }
    QString title() const;
    QString story() const;
    QString code() const;
    QString call() const;
    bool hasTable() const;
    QVariantList items() const;
    QVariantList itemInputs() const;
    QStringList selectedChoices() const;
    QStringList tableHeaders() const;
    QVariantList columnWidths() const;
    int tableRowCount() const;
    QStringList givenCells() const;
    QVariantList cellInputs() const;
    QStringList itemMarks() const;
    QStringList cellMarks() const;
    QString resultLine() const;

    Q_INVOKABLE void choose(int item, const QString &choice);
    // The practice check; a success ends in showSuccess.
    Q_INVOKABLE void check();
    Q_INVOKABLE void backToTaskList();

    QString examAnswer() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void taskChanged();
    void modeChanged();
    void answerChanged();
    void feedbackChanged();
    void showSuccess();

private:
    TaskScreenContext context() const;
    void rebuild();
    void applyReview();
    void syncInputs();
    void edited();
    void resumeExamAnswer();
    void registerCollector();
    static QCoro::Task<void> recordSuccess(QPointer<DeskCheckTaskScreenModel> self, DeskCheckTask task);

    QString m_taskId;
    bool m_embedded = false;
    QVariantMap m_reviewState;
    bool m_reveal = false;
    bool m_completed = false;
    bool m_syncing = false;
    std::optional<DeskCheckTaskState> m_state;
    QList<TextController *> m_itemInputs;
    // Row by row; null for a given cell.
    QList<TextController *> m_cellInputs;
    QPointer<InstructorExamController> m_controller;
};
