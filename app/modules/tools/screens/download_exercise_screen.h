#pragma once

#include "modules/tools/models/download_time_calc.h"
#include "screens/exercise/it_ops_exercise.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// How long a download takes: the seconds on easy, hours and minutes on medium, days as well
// on hard, each chosen in a dropdown.
class DownloadExerciseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY taskChanged)
    // [{label, value}]: file size and speed.
    Q_PROPERTY(QVariantList givenRows READ givenRows NOTIFY taskChanged)
    // [{key, label, max, value, mark, expected}] in the order days, hours, minutes or seconds;
    // value -1 while nothing is chosen.
    Q_PROPERTY(QVariantList dropdowns READ dropdowns NOTIFY taskChanged)
    // The identity of the question, so that every new one starts with fresh dropdowns.
    Q_PROPERTY(int questionNumber READ questionNumber NOTIFY taskChanged)
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit DownloadExerciseScreenModel(QObject *parent = nullptr);

    QString instruction() const;
    QString questionText() const;
    QVariantList givenRows() const;
    QVariantList dropdowns() const;
    int questionNumber() const { return m_questionNumber; }
    QString expectedLine() const;
    const DownloadTimeQuestion &question() const { return m_question; }

    // A dropdown's choice ("days", "hours", "minutes", "seconds").
    Q_INVOKABLE void select(const QString &key, int value);

    // "9 d 22 h 37 min", "5 h 35 min", "42 s".
    static QString formatExpected(const DownloadTimeQuestion &question);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    DownloadTimeCheckResult checked() const;
    bool easy() const { return m_question.difficulty == DownloadTimeDifficulty::easy; }
    bool hard() const { return m_question.difficulty == DownloadTimeDifficulty::hard; }

    DownloadTimeQuestion m_question;
    // Days, hours, minutes, seconds.
    std::optional<int> m_selected[4];
    int m_questionNumber = 0;
};
