#pragma once

#include "l10n/localized_text.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the parity, backup, permission, RAID, image-size, download-time and number-system
// exercises say alike.
namespace ItOpsText {

QString language();
QString in(const LocalizedText &text);
// The banner's verdict: the screen's right text, or the exercise's own not-yet text.
ExerciseVerdict verdict(const ExerciseScreenModel &screen, bool ok, const LocalizedText &notYet);
// "Erwartet: " in the active language.
QString expectedPrefix();
// {label, value} for a given row.
QVariantMap givenRow(const QString &label, const QString &value);
// "" without a verdict, else "ok" or "wrong": the field and cell marks.
QString mark(const std::optional<bool> &ok);

} // namespace ItOpsText

// The picker tile of one difficulty: its own description and icon.
struct DifficultyTileText {
    LocalizedText description;
    QString icon;
};

// An exercise with three difficulties (0 easy, 1 medium, 2 hard): in practice a picker first,
// in an exam the task's difficulty (easy when it names none). The grade the score passes on
// follows the difficulty chosen.
class ItOpsDifficultyModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the exercises with a difficulty")
    // The exam task's difficulty ("easy", "medium", "hard"); read inside an exam only.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY difficultyChanged)
    Q_PROPERTY(bool picking READ picking NOTIFY difficultyChanged)
    // [{title, description, icon, tone, grade}] in the order easy, medium, hard.
    Q_PROPERTY(QVariantList pickerTiles READ pickerTiles NOTIFY tilesChanged)
    // The chosen difficulty's name on the header chip; empty while the picker shows.
    Q_PROPERTY(QString difficultyLabel READ difficultyLabel NOTIFY difficultyChanged)
    Q_PROPERTY(QString grade READ grade NOTIFY difficultyChanged)

public:
    QString difficulty() const { return m_examDifficulty; }
    void setDifficulty(const QString &difficulty);
    bool picking() const { return mode() == Practice && !m_chosen; }
    QVariantList pickerTiles() const;
    QString difficultyLabel() const;
    QString grade() const;
    bool hasTask() const override { return m_hasQuestion; }
    std::optional<int> chosen() const { return m_chosen; }

    // Practice: a question at the difficulty (0 easy, 1 medium, 2 hard).
    Q_INVOKABLE void startDifficulty(int index);
    // Back to the picker; the counters stay.
    Q_INVOKABLE void changeDifficulty();

Q_SIGNALS:
    void difficultyChanged();
    // Only with the language: the picker's tiles stay the same items between taps.
    void tilesChanged();

protected:
    // resetCounters: whether starting a difficulty starts the streak and solved counts again.
    ItOpsDifficultyModel(ExerciseIdentity identity, bool resetCounters, QObject *parent);

    // Draws the next question at the difficulty and empties the inputs.
    virtual void generateAt(SeededRandom &random, int difficulty) = 0;
    // The descriptions and icons of the three tiles.
    virtual QList<DifficultyTileText> tileTexts() const = 0;
    // The difficulty of an exam task that names none.
    virtual int defaultExamDifficulty() const { return 0; }

private:
    void generateTask(SeededRandom &random) final;

    const bool m_resetCounters;
    QString m_examDifficulty;
    std::optional<int> m_chosen;
    bool m_hasQuestion = false;
};
