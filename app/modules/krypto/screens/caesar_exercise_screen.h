#pragma once

#include "crypto_text_exercise.h"
#include "modules/krypto/models/caesar_exercise.h"

#include <QVariantList>

// A Caesar task with the letter positions of the text the learner starts from.
class CaesarExerciseScreenModel : public CryptoTextExerciseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString caption READ caption NOTIFY taskChanged)
    // [{position, letter, blank}], one cell per code point of the given text.
    Q_PROPERTY(QVariantList strip READ strip NOTIFY taskChanged)

public:
    explicit CaesarExerciseScreenModel(QObject *parent = nullptr);

    QString task() const override;
    QString caption() const;
    QVariantList strip() const;
    const CaesarQuestion &question() const { return m_question; }

protected:
    void generateTask(SeededRandom &random) override;
    Graded grade(const QString &answer) const override;
    QString solutionText() const override { return m_question.solution(); }

private:
    CaesarQuestion m_question;
};
