#pragma once

#include "modules/krypto/models/regex_exercise.h"
#include "modules/netzwerk/screens/it_ops_exercise.h"
#include "widgets/text_controller.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A regular expression for a small format, tested against every sample of its theme.
class RegexExerciseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString themeTitle READ themeTitle NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY taskChanged)
    // The shown samples with their blanks as "␣".
    Q_PROPERTY(QStringList positives READ positives NOTIFY taskChanged)
    Q_PROPERTY(QStringList negatives READ negatives NOTIFY taskChanged)
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    // "Erwartet: <model pattern>" under a wrong result once the solution is shown.
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit RegexExerciseScreenModel(QObject *parent = nullptr);

    QString themeTitle() const { return hasTask() ? m_question.theme().title : QString(); }
    QString instruction() const;
    QString prompt() const { return hasTask() ? m_question.theme().prompt : QString(); }
    QStringList positives() const;
    QStringList negatives() const;
    TextController *answer() const { return m_answer; }
    QString mark() const { return result() ? ItOpsText::mark(result()->ok) : QString(); }
    QString expectedLine() const;
    const RegexQuestion &question() const { return m_question; }

    // Blanks shown as "␣".
    static QString display(const QString &sample);

    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    int defaultExamDifficulty() const override { return 1; }
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    RegexQuestion m_question;
    TextController *m_answer;
};
