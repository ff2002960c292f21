#pragma once

#include "modules/netzwerk/models/eui64_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// MAC to modified EUI-64 and back, typed or on the hex keypad.
class Eui64ExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString task READ task NOTIFY taskChanged)
    Q_PROPERTY(QString givenLabel READ givenLabel NOTIFY taskChanged)
    Q_PROPERTY(QString givenValue READ givenValue NOTIFY taskChanged)
    Q_PROPERTY(QString answerLabel READ answerLabel NOTIFY taskChanged)
    Q_PROPERTY(QString answerHint READ answerHint NOTIFY taskChanged)
    // "" without a result, else "ok" or "wrong".
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    Q_PROPERTY(QString expected READ expected NOTIFY taskChanged)
    // The trimmed answer for the character diff, only under a wrong, non-blank answer.
    Q_PROPERTY(QString diffAnswer READ diffAnswer NOTIFY taskChanged)
    Q_PROPERTY(bool showExpected READ showExpected NOTIFY taskChanged)
    // [{label, value}]: MAC, EUI-64, IID and link-local, once right or solved.
    Q_PROPERTY(QVariantList derived READ derived NOTIFY taskChanged)

public:
    explicit Eui64ExerciseScreenModel(QObject *parent = nullptr);

    TextController *answer() const { return m_answer; }
    QString task() const;
    QString givenLabel() const;
    QString givenValue() const { return m_question.givenLabel(); }
    QString answerLabel() const;
    QString answerHint() const;
    QString mark() const;
    QString expected() const { return m_question.ask == Eui64Ask::macToEui ? m_question.euiLabel() : m_question.macLabel(); }
    QString diffAnswer() const;
    bool showExpected() const { return solutionShown() && result() && !result()->ok; }
    QVariantList derived() const;
    const Eui64Question &question() const { return m_question; }

    // After every edit of the field or a keypad key.
    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    bool keepsWrongResultOnReveal() const override { return false; }
    bool refreshWhileAnswered() const override { return true; }

private:
    Eui64Question m_question;
    TextController *m_answer;
};
