#pragma once

#include "modules/netzwerk/models/chmod_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Unix file permissions: the rights of an octal mode set in an r/w/x grid, or the octal value
// typed for an ls -l listing or for rights given in words.
class ChmodExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString hint READ hint NOTIFY taskChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY taskChanged)
    // "rwx" (set the grid), "octal" or "words" (type the value).
    Q_PROPERTY(QString ask READ ask NOTIFY taskChanged)
    // [{label, value}]
    Q_PROPERTY(QVariantList givenRows READ givenRows NOTIFY taskChanged)
    Q_PROPERTY(TextController *octal READ octal CONSTANT)
    Q_PROPERTY(QString octalMark READ octalMark NOTIFY taskChanged)
    // [{key, label, digit, verdict}] for owner "u", group "g" and others "o".
    Q_PROPERTY(QVariantList gridRows READ gridRows NOTIFY taskChanged)
    Q_PROPERTY(bool gridInteractive READ gridInteractive NOTIFY taskChanged)
    // The ls -l form of what the grid sets.
    Q_PROPERTY(QString gridListing READ gridListing NOTIFY taskChanged)
    // "Erwartet: chmod 755  ·  rwxr-xr-x" once the solution is filled in over a wrong answer.
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit ChmodExerciseScreenModel(QObject *parent = nullptr);

    QString hint() const;
    QString questionText() const;
    QString ask() const { return ChmodAskX::name(m_question.ask); }
    QVariantList givenRows() const;
    TextController *octal() const { return m_octal; }
    QString octalMark() const;
    QVariantList gridRows() const;
    bool gridInteractive() const { return !locked() && !answered() && !solutionShown(); }
    QString gridListing() const { return ChmodMode{m_digits[0], m_digits[1], m_digits[2]}.ls(); }
    QString expectedLine() const;
    const ChmodQuestion &question() const { return m_question; }

    // A tap on a grid cell: the row ("u", "g", "o") and the bit (4, 2, 1) flips.
    Q_INVOKABLE void toggle(const QString &row, int bit);

    // "lesen, ausführen" for 5, "keine" for 0.
    static QString rightsPhrase(int digit, const QString &language);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    ChmodCheckResult checked() const;
    const ChmodCheckResult *shown() const;

    ChmodQuestion m_question;
    TextController *m_octal;
    int m_digits[3] = {0, 0, 0};
};
