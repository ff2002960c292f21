/*
 * Declares the model that supplies XOR questions to the shared text exercise: the task wording,
 * the grading and the solution text all come from the one question it stores.
 */
#pragma once

#include "crypto_text_exercise.h"
#include "modules/krypto/models/xor_exercise.h"

// An XOR task on two or three bytes, answered in hex.
class XorExerciseScreenModel : public CryptoTextExerciseModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit XorExerciseScreenModel(QObject *parent = nullptr);

    QString task() const override;
    const XorQuestion &question() const { return m_question; }

protected:
    void generateTask(SeededRandom &random) override;
    Graded grade(const QString &answer) const override;
    QString solutionText() const override { return m_question.resultHex(); }

private:
    XorQuestion m_question;
};
