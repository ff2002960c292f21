#pragma once

#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A multi-part task in the style of the written exam: lettered sub-tasks worth points, checked
// part by part. It keeps no counters and reports nothing to the score stores; checking and
// moving on are separate actions.
class HandlungsschrittExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int targetPoints READ targetPoints WRITE setTargetPoints NOTIFY settingsChanged)
    // A template by name; empty draws one.
    Q_PROPERTY(QString hsTemplate READ hsTemplate WRITE setHsTemplate NOTIFY settingsChanged)
    // A stored task (its JSON object, or the JSON text) shown in place of a generated one.
    Q_PROPERTY(QVariant frozenQuestion READ frozenQuestion WRITE setFrozenQuestion NOTIFY settingsChanged)
    Q_PROPERTY(QString templateTitle READ templateTitle NOTIFY roundChanged)
    Q_PROPERTY(QString situation READ situation NOTIFY roundChanged)
    Q_PROPERTY(QString contextBlock READ contextBlock NOTIFY roundChanged)
    // One card per part: {code, header, prompt, hint, kind, fields [{key, label, numeric,
    // controller}], options [{id, text}]}. Rebuilt only when the answers are replaced as a whole.
    Q_PROPERTY(QVariantList parts READ parts NOTIFY roundChanged)
    // Per part, from the last check: "ok", "wrong" or "".
    Q_PROPERTY(QStringList marks READ marks NOTIFY stateChanged)
    Q_PROPERTY(QStringList solutions READ solutions NOTIFY stateChanged)
    // Per part: the chosen option id of a choice part, else "".
    Q_PROPERTY(QStringList chosen READ chosen NOTIFY stateChanged)
    // "Alle Teilaufgaben korrekt (25/25)." or "Teilpunkte: 20/25."; empty without a check.
    Q_PROPERTY(QString pointsLine READ pointsLine NOTIFY stateChanged)
    Q_PROPERTY(bool pointsOk READ pointsOk NOTIFY stateChanged)

public:
    explicit HandlungsschrittExerciseScreenModel(QObject *parent = nullptr);

    int targetPoints() const { return m_targetPoints; }
    void setTargetPoints(int points);
    QString hsTemplate() const { return m_template; }
    void setHsTemplate(const QString &name);
    QVariant frozenQuestion() const { return m_frozen; }
    void setFrozenQuestion(const QVariant &question);

    bool hasTask() const override { return m_question.has_value(); }
    QString templateTitle() const { return m_question ? HsTemplateX::title(m_question->templ) : QString(); }
    QString situation() const { return m_question ? m_question->situation : QString(); }
    QString contextBlock() const { return m_question ? m_question->contextBlock.value_or(QString()) : QString(); }
    QVariantList parts() const;
    QStringList marks() const;
    QStringList solutions() const;
    QStringList chosen() const;
    QString pointsLine() const;
    bool pointsOk() const;

    const std::optional<HandlungsschrittQuestion> &question() const { return m_question; }
    const HsAnswers &answers() const { return m_answers; }

    // A typed change of one input ("mask", "usable", "network", "broadcast", "number").
    Q_INVOKABLE void setField(int part, const QString &key, const QString &text);
    Q_INVOKABLE void choose(int part, const QString &optionId);
    // Judges every part; nothing is recorded.
    Q_INVOKABLE void checkParts();
    // A task checked all right is done: leaving it drops nothing.
    bool holdsTypedAnswer() const override { return !pointsOk() && ExerciseScreenModel::holdsTypedAnswer(); }

Q_SIGNALS:
    void settingsChanged();
    void roundChanged();
    void stateChanged();

protected:
    QCoro::Task<void> prepare() override;
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;

private:
    void applyQuestion(HandlungsschrittQuestion question);
    // The inputs take the answers' texts: a new task, a restored state or the solution.
    void newRound();
    const HsCheckResult *shown() const;
    std::optional<HsPartAnswer *> answerOf(int part);

    int m_targetPoints = 25;
    QString m_template;
    QVariant m_frozen;
    std::optional<SeededRandom> m_rng;
    std::optional<HandlungsschrittQuestion> m_question;
    HsAnswers m_answers;
    // Per part: the text inputs in the order of its fields.
    QList<QList<TextController *>> m_inputs;
};
