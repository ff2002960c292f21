#pragma once

#include "modules/tools/models/raid_calc.h"
#include "screens/exercise/it_ops_exercise.h"
#include "widgets/text_controller.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A RAID array with some of its disk count, sizes, capacities, level and speeds given and the
// others to be filled in; every asked field gets its own verdict.
class RaidExerciseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    // Follows the mode as well (its pointer at the continue button), which taskChanged reports.
    Q_PROPERTY(QString hint READ hint NOTIFY taskChanged)
    // The single-disk speeds of a hard question.
    Q_PROPERTY(QStringList extraLines READ extraLines NOTIFY fieldsChanged)
    // The visible fields in field order: [{name, asked, label, value, hint, controller}]. They
    // change with the question and the language only, so a field keeps its focus over a check.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY fieldsChanged)
    // Per visible field: "ok", "wrong" or "" from the last check.
    Q_PROPERTY(QStringList marks READ marks NOTIFY taskChanged)
    // Per visible field: the expected text under a wrong field once the solution is shown.
    Q_PROPERTY(QStringList expected READ expected NOTIFY taskChanged)

public:
    explicit RaidExerciseScreenModel(QObject *parent = nullptr);

    QString hint() const;
    QStringList extraLines() const;
    QVariantList fields() const;
    QStringList marks() const;
    QStringList expected() const;
    const RaidQuestion &question() const { return m_question; }
    // The input of an asked field; none for a field that is not asked.
    TextController *input(RaidField field) const { return m_inputs.value(field); }

Q_SIGNALS:
    void taskChanged();
    void fieldsChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;

private:
    RaidCheckResult checkInputs() const;
    const RaidCheckResult *shown() const;
    void releaseInputs();

    RaidQuestion m_question;
    QMap<RaidField, TextController *> m_inputs;
};
