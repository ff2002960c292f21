#pragma once

#include "modules/netzwerk/services/quiz_drill.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The knowledge drill of the network hub: rounds of catalogue questions, checked together. A
// round is right when every question is. It stores no score, streak or experience.
class QuizDrillExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int questionCount READ questionCount NOTIFY cardsChanged)
    Q_PROPERTY(int score READ score NOTIFY cardsChanged)
    // Each card: header, text, answers [{text, ticked}], state ("open", "right", "wrong"), solution.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

public:
    static constexpr const char *kExamKind = "quizDrill";

    explicit QuizDrillExerciseScreenModel(QObject *parent = nullptr);

    int questionCount() const { return m_drill ? int(m_drill->round().size()) : 0; }
    int score() const { return m_drill ? m_drill->countRight() : 0; }
    QVariantList cards() const;
    bool hasTask() const override { return questionCount() > 0; }

    // Ticking or unticking an answer both choose it.
    Q_INVOKABLE void choose(int card, const QString &answerText);

Q_SIGNALS:
    void cardsChanged();

protected:
    QCoro::Task<void> prepare() override;
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    QVariantMap collectAnswer() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    std::unique_ptr<QuizDrill> m_drill;
};
