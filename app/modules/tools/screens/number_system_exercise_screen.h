#pragma once

#include "modules/tools/models/number_system_exercise.h"
#include "screens/exercise/it_ops_exercise.h"
#include "widgets/text_controller.h"

#include <QtQml/qqmlregistration.h>

// A whole number shown in one number system and typed in another, with partial credit digit
// by digit.
class NumberSystemExerciseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString questionText READ questionText NOTIFY taskChanged)
    Q_PROPERTY(QString givenBaseName READ givenBaseName NOTIFY taskChanged)
    Q_PROPERTY(QString givenWithBase READ givenWithBase NOTIFY taskChanged)
    // The two halves of givenWithBase: the number is set in a monospace font, its base in a
    // proportional one (monospace cells would space the subscript digits apart).
    Q_PROPERTY(QString givenDisplay READ givenDisplay NOTIFY taskChanged)
    Q_PROPERTY(QString givenSubscript READ givenSubscript NOTIFY taskChanged)
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString answerLabel READ answerLabel NOTIFY taskChanged)
    Q_PROPERTY(QString answerHint READ answerHint NOTIFY taskChanged)
    // The characters the target base lets through; none for a decimal answer, a number field
    // that keeps what was typed and says why it is no number.
    Q_PROPERTY(QString answerPattern READ answerPattern NOTIFY taskChanged)
    Q_PROPERTY(bool hexAnswer READ hexAnswer NOTIFY taskChanged)
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit NumberSystemExerciseScreenModel(QObject *parent = nullptr);

    QString questionText() const;
    QString givenBaseName() const { return hasTask() ? baseName(m_question.fromBase) : QString(); }
    QString givenWithBase() const { return hasTask() ? m_question.givenWithBase() : QString(); }
    QString givenDisplay() const { return hasTask() ? m_question.givenDisplay() : QString(); }
    QString givenSubscript() const { return hasTask() ? NumSysBaseX::subscript(m_question.fromBase) : QString(); }
    TextController *answer() const { return m_answer; }
    QString answerLabel() const { return hasTask() ? baseName(m_question.toBase) : QString(); }
    QString answerHint() const;
    QString answerPattern() const;
    bool hexAnswer() const { return m_question.toBase == NumSysBase::hex; }
    QString mark() const { return result() ? ItOpsText::mark(result()->ok) : QString(); }
    QString expectedLine() const;
    const NumSysQuestion &question() const { return m_question; }

    // After every edit of the answer: a result on display goes.
    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;

private:
    static QString baseName(NumSysBase base);

    NumSysQuestion m_question;
    TextController *m_answer;
};
