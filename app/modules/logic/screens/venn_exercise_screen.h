#pragma once

#include "modules/logic/models/venn_exercise.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

// The Venn counting exercise: a story about two overlapping groups, and the four regions typed
// into a painted diagram.
class VennExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString story READ story NOTIFY taskChanged)
    Q_PROPERTY(QString nameA READ nameA NOTIFY taskChanged)
    Q_PROPERTY(QString nameB READ nameB NOTIFY taskChanged)
    // The fields in the order onlyA, onlyB, both, neither: {key, text, problem, mark}.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY taskChanged)
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY taskChanged)

public:
    explicit VennExerciseScreenModel(QObject *parent = nullptr);

    QString story() const;
    QString nameA() const;
    QString nameB() const;
    QVariantList fields() const;
    int questionNumber() const { return m_questionNumber; }
    const VennQuestion &question() const { return m_question; }

    // A field's text ("onlyA", "onlyB", "both", "neither").
    Q_INVOKABLE void setField(const QString &key, const QString &text);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;

private:
    VennCheckResult checked() const;

    VennQuestion m_question;
    std::array<QString, 4> m_texts;
    int m_questionNumber = 0;
};
