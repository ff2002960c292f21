#pragma once

#include "modules/krypto/models/regex_exercise.h"
#include "modules/krypto/screens/text_answer_exercise.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A regular expression for a small format, tested against every sample of its theme.
class RegexExerciseScreenModel : public TextAnswerDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString themeTitle READ themeTitle NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY taskChanged)
    // The shown samples with their blanks as "␣".
    Q_PROPERTY(QStringList positives READ positives NOTIFY taskChanged)
    Q_PROPERTY(QStringList negatives READ negatives NOTIFY taskChanged)
    // "Erwartet: <model pattern>" under a wrong result once the solution is shown.
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit RegexExerciseScreenModel(QObject *parent = nullptr);

    QString themeTitle() const { return hasTask() ? m_question.theme().title : QString(); }
    QString instruction() const;
    QString prompt() const { return hasTask() ? m_question.theme().prompt : QString(); }
    QStringList positives() const;
    QStringList negatives() const;
    QString expectedLine() const;
    const RegexQuestion &question() const { return m_question; }

    // Blanks shown as "␣".
    static QString display(const QString &sample);

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    QString solutionText() const override { return m_question.solution; }

private:
    RegexQuestion m_question;
};
