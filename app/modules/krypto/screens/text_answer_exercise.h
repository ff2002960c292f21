#pragma once

#include "screens/exercise/it_ops_exercise.h"
#include "widgets/text_controller.h"

#include <QtQml/qqmlregistration.h>

// The base of the data-format exercises written in one editor (markup, regular expressions):
// a difficulty picker, the editor text as the exam state {"answer"} exactly as typed, its
// mark, and the model answer put into the editor when the solution is shown. Nothing an exam
// task names counts as medium.
class TextAnswerDifficultyModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the editor exercises")
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)

public:
    TextController *answer() const { return m_answer; }
    QString mark() const { return result() ? ItOpsText::mark(result()->ok) : QString(); }

    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    TextAnswerDifficultyModel(ExerciseIdentity identity, QObject *parent);

    // The model answer of the current task.
    virtual QString solutionText() const = 0;
    // The verdict of an ok/not-ok check on the editor text, with its banner text.
    ExerciseVerdict verdictOf(bool ok, const QString &message) const;

    int defaultExamDifficulty() const override { return 1; }
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    TextController *m_answer;
};
