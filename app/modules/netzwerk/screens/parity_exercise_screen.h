#pragma once

#include "modules/netzwerk/models/parity_models.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// XOR parity of a RAID stripe (compute P or rebuild a row) and the even or odd parity bit of
// a data word: bits tapped in the asked row, or one of two parity choices.
class ParityExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString hint READ hint NOTIFY taskChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY taskChanged)
    Q_PROPERTY(bool xorAsk READ xorAsk NOTIFY taskChanged)
    // [{label, bits, editable, highlighted, verdict, marks}]: A, B (C) and P; verdict and marks
    // ("ok", "wrong" or "") only on the asked row while a result is shown.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY taskChanged)
    Q_PROPERTY(QVariantList dataBits READ dataBits NOTIFY taskChanged)
    // -1 while none is chosen.
    Q_PROPERTY(int parityBit READ parityBit NOTIFY taskChanged)
    // The chosen parity bit's verdict while a result is shown: "ok", "wrong" or "".
    Q_PROPERTY(QString choiceVerdict READ choiceVerdict NOTIFY taskChanged)
    // Under the banner of a parity-bit ask: the ones in the data word.
    Q_PROPERTY(QString countLine READ countLine NOTIFY taskChanged)
    // The expected bits once the solution is filled in over a wrong answer; else empty.
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit ParityExerciseScreenModel(QObject *parent = nullptr);

    QString hint() const;
    QString questionText() const;
    bool xorAsk() const { return ParityAskX::isXor(m_question.ask); }
    QVariantList rows() const;
    QVariantList dataBits() const;
    int parityBit() const { return m_parityBit.value_or(-1); }
    QString choiceVerdict() const;
    QString countLine() const;
    QString expectedLine() const;
    const ParityQuestion &question() const { return m_question; }

    // Taps on a cell of the asked row, and on a parity choice.
    Q_INVOKABLE void flip(int index);
    Q_INVOKABLE void choose(int bit);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    std::optional<ParityBits> currentAnswer() const;
    QVariantMap row(const QString &label, const ParityBits &bits, bool asked) const;

    ParityQuestion m_question;
    ParityBits m_xorAnswer = ParityBits(8, 0);
    std::optional<int> m_parityBit;
};
