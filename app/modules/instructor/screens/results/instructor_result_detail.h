#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>

class InstructorResultsScreenModel;

// The detail sheet of one submitted attempt: every task with the student's answer, the model
// solution and, in an exam with points, the awarded points, which are saved as they change.
// Quick changes coalesce: one save runs at a time, and the changes made meanwhile go out
// together in one further save.
class InstructorResultDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the results page")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString uid READ uid NOTIFY changed)
    Q_PROPERTY(bool hasPoints READ hasPoints NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString okLine READ okLine NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // One map per task: taskId, number, title, ok, points, max, prompt, answer and solution
    // (each {label, text, summary, diagram, kind, diagramLabel}), canCompare.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit InstructorResultDetailModel(InstructorResultsScreenModel *page);

    // One task of the attempt as the sheet shows it.
    struct Row {
        QString taskId;
        QString title;
        QString prompt;
        QString given;
        QString expected;
        QString rawAnswer;
        bool ok = false;
        qint64 pointsReached = 0;
        qint64 maxPoints = 0;
    };

    // The attempt's tasks as the sheet lists and compares them.
    static QList<Row> reviewRows(const InstructorSubmission &attempt, const InstructorTest &test);
    // A row's "answer" and "solution" lines: {label, diagramLabel, text, summary, diagram, kind}.
    static QVariantMap answerLines(const Row &row, const InstructorTest &test);

    void open(const InstructorSubmission &attempt);
    bool shown() const { return m_shown; }
    QString uid() const { return m_attempt.studentUid; }
    bool hasPoints() const;
    QString headline() const;
    // "<sum of the awards> % · Note <grade> <German label>".
    QString gradeLine() const;
    QString okLine() const;
    QString saveError() const { return m_saveError.value_or(QString()); }
    bool saving() const { return m_saving; }
    QVariantList rows() const;
    const std::map<QString, qint64> &awards() const { return m_awards; }

    // A points control's change: the award clamped to 0..the task's points, saved at once.
    Q_INVOKABLE void setAward(const QString &taskId, int points);
    // The sheet was dragged away or closed by one of its buttons.
    Q_INVOKABLE void close();
    // The side-by-side review of one task, where its kind has one.
    Q_INVOKABLE bool openComparison(const QString &taskId);
    // A diagram of an answer line on a read-only page.
    Q_INVOKABLE bool openDiagram(const QString &document, const QString &kind, const QString &title);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> persistAwards();

    InstructorResultsScreenModel *m_page;
    InstructorSubmission m_attempt;
    InstructorTest m_test;
    QList<Row> m_rows;
    std::map<QString, qint64> m_awards;
    bool m_shown = false;
    bool m_saving = false;
    bool m_savePending = false;
    std::optional<QString> m_saveError;
    // Which opening of the sheet a running save belongs to.
    int m_session = 0;
};

// The points control of one task: a number field, −1 / +1, "Voll" and "0". Typed input
// counts after 350 ms without a further key; Enter, the end of editing and the buttons count
// at once. A change goes to `changeRequested`; the owner answers by setting `points`.
class InstructorPointsStepper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int points READ points WRITE setPoints NOTIFY changed)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY changed)
    Q_PROPERTY(int value READ value NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY textReset)
    Q_PROPERTY(bool canLower READ canLower NOTIFY changed)
    Q_PROPERTY(bool canRaise READ canRaise NOTIFY changed)

public:
    static constexpr int kDebounceMs = 350;
    explicit InstructorPointsStepper(QObject *parent = nullptr);

    int points() const { return m_points; }
    // Other points from the owner: the field keeps a text that already reads as them.
    void setPoints(int points);
    int maximum() const { return m_maximum; }
    void setMaximum(int maximum);
    int value() const;
    QString text() const { return m_text; }
    bool canLower() const { return value() >= 1; }
    bool canRaise() const { return value() < m_maximum; }

    // The field's text changed: counts after the debounce, or at once with `immediate`.
    Q_INVOKABLE void edited(const QString &text);
    Q_INVOKABLE void commitFromText(bool immediate = false);
    Q_INVOKABLE void commit(int points);
    Q_INVOKABLE void lower() { commit(value() - 1); }
    Q_INVOKABLE void raise() { commit(value() + 1); }
    Q_INVOKABLE void full() { commit(m_maximum); }
    Q_INVOKABLE void zero() { commit(0); }

Q_SIGNALS:
    void changed();
    // The field is to show `text` with the caret at its end.
    void textReset();
    void changeRequested(int points);

private:
    void showText(const QString &text);

    int m_points = 0;
    int m_maximum = 0;
    QString m_text = QStringLiteral("0");
    QTimer m_debounce;
};
