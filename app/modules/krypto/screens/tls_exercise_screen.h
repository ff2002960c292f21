#pragma once

#include "modules/krypto/models/tls_exercise.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// TLS handshake questions: messages dragged into order, or one option chosen.
class TlsExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool orderMode READ orderMode NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY taskChanged)
    // [{key, text, wrong, ok}] in the learner's order.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY taskChanged)
    // [{id, text, selected, mark}] in the shown order; mark is "ok", "wrong" or "".
    Q_PROPERTY(QVariantList choices READ choices NOTIFY taskChanged)
    Q_PROPERTY(bool dragEnabled READ dragEnabled NOTIFY taskChanged)

public:
    explicit TlsExerciseScreenModel(QObject *parent = nullptr);

    bool orderMode() const { return m_question.mode == TlsUiMode::order; }
    QString instruction() const;
    QString prompt() const;
    QVariantList steps() const;
    QVariantList choices() const;
    // Dragging and choosing work on an open task only.
    bool dragEnabled() const { return !locked() && !answered() && !solutionShown(); }
    const TlsQuestion &question() const { return m_question; }
    const QList<TlsMsg> &order() const { return m_order; }
    const std::optional<QString> &selected() const { return m_selected; }

    // The shown texts of a message and of an option key, in the active language.
    static QString msgLabel(TlsMsg msg);
    static QString choiceLabel(const QString &key);

    // Moves the step at `from` to `to` (its place after the move).
    Q_INVOKABLE void moveStep(int from, int to);
    Q_INVOKABLE void select(const QString &id);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    bool canCheck() const override { return orderMode() || m_selected.has_value(); }

private:
    const TlsCheckResult *checked() const;
    TlsCheckResult currentCheck() const;

    TlsQuestion m_question;
    QList<TlsMsg> m_order;
    std::optional<QString> m_selected;
};
