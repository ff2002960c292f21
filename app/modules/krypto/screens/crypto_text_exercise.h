#pragma once

#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QtQml/qqmlregistration.h>

// The base of the crypto exercises answered in one text field (Caesar, XOR): the answer as
// the exam state {"answer"}, its mark, the expected line once the solution is shown, and the
// solution filled into the field.
class CryptoTextExerciseModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the crypto text exercises")
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString task READ task NOTIFY taskChanged)
    // "ok", "wrong" or "" before a check.
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    // The expected answer under a wrong result once the solution is shown, else empty.
    Q_PROPERTY(QString expected READ expected NOTIFY taskChanged)

public:
    TextController *answer() const { return m_answer; }
    virtual QString task() const = 0;
    QString mark() const;
    QString expected() const;

    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    struct Graded {
        bool ok = false;
        QString expected;
        int correctParts = 0;
        int totalParts = 1;
    };

    CryptoTextExerciseModel(ExerciseIdentity identity, QObject *parent);

    // The checker on the trimmed answer.
    virtual Graded grade(const QString &answer) const = 0;
    // What the field shows once the solution is revealed.
    virtual QString solutionText() const = 0;
    // Subclasses call this after drawing a task.
    void taskDrawn();

    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    TextController *m_answer;
};
