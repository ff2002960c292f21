#pragma once

#include "modules/netzwerk/models/backup_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Backup storage over the days after a full backup (incremental, differential), with a bar
// chart of the stand, or the total of a generation scheme.
class BackupExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString hint READ hint NOTIFY taskChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY taskChanged)
    Q_PROPERTY(bool dayByDay READ dayByDay NOTIFY taskChanged)
    // [{label, value}]
    Q_PROPERTY(QVariantList givenRows READ givenRows NOTIFY taskChanged)
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(QString answerMark READ answerMark NOTIFY taskChanged)
    // One field per day 1 to `days`: the controllers change with the question only, so a
    // field keeps its focus while the marks and the chart follow the typing.
    Q_PROPERTY(QVariantList dayControllers READ dayControllerList NOTIFY dayFieldsChanged)
    Q_PROPERTY(QStringList dayMarks READ dayMarks NOTIFY taskChanged)
    // "<value> GB" under a wrong day once the solution is filled in; else empty.
    Q_PROPERTY(QStringList dayExpected READ dayExpected NOTIFY taskChanged)
    Q_PROPERTY(QString fullValue READ fullValue NOTIFY taskChanged)
    // Days 0 to `days`: [{value, height, tone}], value -1 where nothing reads, tone "ok",
    // "wrong", "accent" or "none".
    Q_PROPERTY(QVariantList chartBars READ chartBars NOTIFY chartChanged)
    // "Erwartet: <formula> GB" once right or solved; else empty.
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit BackupExerciseScreenModel(QObject *parent = nullptr);

    QString hint() const;
    QString questionText() const;
    bool dayByDay() const { return BackupAskX::isDayByDay(m_question.ask); }
    QVariantList givenRows() const;
    TextController *answer() const { return m_answer; }
    QString answerMark() const;
    QList<TextController *> dayControllers() const { return m_days; }
    QVariantList dayControllerList() const;
    QStringList dayMarks() const;
    QStringList dayExpected() const;
    QString fullValue() const { return QStringLiteral("%1 GB").arg(m_question.fullGb); }
    QVariantList chartBars() const;
    QString expectedLine() const;
    const BackupQuestion &question() const { return m_question; }

    // After every edit of the total or of a day field.
    Q_INVOKABLE void edited();
    // What an amount field says about its text (BackupExerciseGenerator::numberProblem).
    Q_INVOKABLE QString amountProblem(const QString &text) const;

Q_SIGNALS:
    void taskChanged();
    void dayFieldsChanged();
    void chartChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;

private:
    void rebuildDayControllers();
    QMap<int, QString> dayTexts() const;
    const BackupCheckResult *shown() const;
    QString strategyLabel() const;

    BackupQuestion m_question;
    TextController *m_answer;
    QList<TextController *> m_days;
};
