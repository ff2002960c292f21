#pragma once

#include "models/task_answer_state.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class InstructorExamController;
class QQuickItem;

// The view model of one programming task: info texts, the answer language, the code or the
// block order, the practice check with its experience award, and the exam and review protocol.
class ProgrammingTaskScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY taskChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY modeChanged)
    Q_PROPERTY(bool csharpOnly READ csharpOnly WRITE setCsharpOnly NOTIFY modeChanged)
    Q_PROPERTY(QVariantMap reviewState READ reviewState WRITE setReviewState NOTIFY modeChanged)
    Q_PROPERTY(bool revealSolution READ revealSolution WRITE setRevealSolution NOTIFY modeChanged)

    Q_PROPERTY(bool ready READ ready NOTIFY taskChanged)
    Q_PROPERTY(bool inExam READ inExam NOTIFY modeChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY modeChanged)
    Q_PROPERTY(bool feedbackVisible READ feedbackVisible NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY taskChanged)
    Q_PROPERTY(QString description READ description NOTIFY taskChanged)
    Q_PROPERTY(QString methodsIntro READ methodsIntro NOTIFY taskChanged)
    // [{signature, description}]
    Q_PROPERTY(QVariantList methods READ methods NOTIFY taskChanged)
    Q_PROPERTY(QString exampleOutput READ exampleOutput NOTIFY taskChanged)
    Q_PROPERTY(QString trackLabel READ trackLabel NOTIFY taskChanged)
    Q_PROPERTY(QString difficultyLabel READ difficultyLabel NOTIFY taskChanged)
    Q_PROPERTY(QColor difficultyColor READ difficultyColor NOTIFY taskChanged)
    // Block ids in solution order and their texts, for the block panel.
    Q_PROPERTY(QStringList blockSolution READ blockSolution NOTIFY taskChanged)
    Q_PROPERTY(QVariantMap blockTexts READ blockTexts NOTIFY taskChanged)

    // 0 C#, 1 PHP, 2 Java, 3 pseudocode.
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY answerChanged)
    Q_PROPERTY(QString languageName READ languageName NOTIFY answerChanged)
    Q_PROPERTY(bool showsEditor READ showsEditor NOTIFY answerChanged)
    // What the editor is given: the source, or the starter when the source is empty.
    Q_PROPERTY(QString editorSource READ editorSource NOTIFY answerChanged)
    // Bumped whenever the screen (not the learner) replaces the editor's text.
    Q_PROPERTY(int sourceRevision READ sourceRevision NOTIFY answerChanged)
    // Identifies the editor in review, so that every change of language or source gives a new one.
    Q_PROPERTY(QString reviewEditorKey READ reviewEditorKey NOTIFY answerChanged)

    Q_PROPERTY(QString statusText READ statusText NOTIFY feedbackChanged)
    Q_PROPERTY(bool statusGood READ statusGood NOTIFY feedbackChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY feedbackChanged)
    // [{label, expected, actual, passed, note}]
    Q_PROPERTY(QVariantList results READ results NOTIFY feedbackChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY feedbackChanged)

public:
    explicit ProgrammingTaskScreenModel(QObject *parent = nullptr);
    ~ProgrammingTaskScreenModel() override;

    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    bool csharpOnly() const { return m_csharpOnly; }
    void setCsharpOnly(bool only);
    QVariantMap reviewState() const { return m_reviewState; }
    void setReviewState(const QVariantMap &state);
    bool revealSolution() const { return m_reveal; }
    void setRevealSolution(bool reveal);

    bool ready() const { return m_state && m_state->i18nReady(); }
    bool inExam() const;
    bool locked() const;
    bool feedbackVisible() const { return !inExam() || locked(); }
    QString title() const;
    QString description() const;
    QString methodsIntro() const;
    QVariantList methods() const;
    QString exampleOutput() const;
    QString trackLabel() const;
    QString difficultyLabel() const;
    QColor difficultyColor() const;
    QStringList blockSolution() const;
    QVariantMap blockTexts() const;

    int languageIndex() const;
    QString languageName() const;
    bool showsEditor() const;
    QString editorSource() const;
    int sourceRevision() const { return m_sourceRevision; }
    QString reviewEditorKey() const;

    QString statusText() const;
    bool statusGood() const;
    bool hasResults() const;
    QVariantList results() const;
    bool checking() const { return m_checking; }

    // Whether leaving would drop code the learner wrote (practice only): the page then asks first.
    Q_INVOKABLE bool holdsTypedCode() const;
    // The editor's change reports; no redraw.
    Q_INVOKABLE void setSource(const QString &source);
    Q_INVOKABLE void chooseLanguage(int index);
    Q_INVOKABLE void resetStarter();
    // After the block panel drew a new order.
    Q_INVOKABLE void shuffled();
    // The practice check; the panel's order for pseudocode. Ends in showSuccess or showFailure.
    Q_INVOKABLE void runChecks(const QStringList &orderedIds = {});
    // The success card's "back to task list".
    Q_INVOKABLE void backToTaskList();
    // The panel's current order, read by the exam collector; the screen keeps it up to date.
    Q_INVOKABLE void setBlockOrder(const QStringList &ids) { m_blockOrder = ids; }

    QString examAnswer();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void taskChanged();
    void modeChanged();
    void answerChanged();
    void feedbackChanged();
    void showSuccess();
    // `failedLabels` empty: show `message` (may be empty).
    void showFailure(const QString &message, const QStringList &failedLabels);

private:
    TaskScreenContext context() const;
    void rebuild();
    void start();
    void registerCollector();
    void clearFeedback();
    static QCoro::Task<void> check(QPointer<ProgrammingTaskScreenModel> self, QStringList order);

    QString m_taskId;
    bool m_embedded = false;
    bool m_csharpOnly = false;
    QVariantMap m_reviewState;
    bool m_reveal = false;
    bool m_completed = false;
    std::optional<ProgrammingTaskState> m_state;
    // The practice status; a review's status comes from the state.
    std::optional<QString> m_status;
    QStringList m_blockOrder;
    int m_sourceRevision = 0;
    bool m_checking = false;
    // The code of the last passing check.
    std::optional<QString> m_passedSource;
    QPointer<InstructorExamController> m_controller;
};

// The order of the pseudocode blocks: shuffled so that it never starts solved, or the solution
// while it is revealed; cards move by drag and drop or the keyboard.
class PseudocodeReorderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY inputsChanged)
    Q_PROPERTY(QStringList solution READ solution WRITE setSolution NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap texts READ texts WRITE setTexts NOTIFY orderChanged)
    Q_PROPERTY(bool reveal READ reveal WRITE setReveal NOTIFY inputsChanged)
    Q_PROPERTY(QStringList orderedIds READ orderedIds NOTIFY orderChanged)
    // [{id, text}] in the shown order.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY orderChanged)

public:
    explicit PseudocodeReorderModel(QObject *parent = nullptr);

    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    QStringList solution() const { return m_solution; }
    void setSolution(const QStringList &solution);
    QVariantMap texts() const { return m_texts; }
    void setTexts(const QVariantMap &texts);
    bool reveal() const { return m_reveal; }
    void setReveal(bool reveal);
    QStringList orderedIds() const { return m_order; }
    QVariantList blocks() const;

    Q_INVOKABLE void reset();
    // `to` counts positions before the card was lifted out; nothing moves while revealed.
    Q_INVOKABLE void move(int from, int to);

Q_SIGNALS:
    void inputsChanged();
    void orderChanged();

private:
    void arrange();

    QString m_taskId;
    QStringList m_solution;
    QVariantMap m_texts;
    bool m_reveal = false;
    QString m_arrangedFor;
    bool m_arrangedReveal = false;
    QStringList m_order;
};
