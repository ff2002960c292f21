#pragma once

#include "l10n/localized_text.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

// What a business or economics exercise shows of itself: its title, introduction and the
// descriptions of the easy, medium and hard picker tiles in the three languages, its icon and
// accent; a table adds the formula line above it.
struct BwlExerciseTexts {
    LocalizedText title;
    LocalizedText intro;
    std::array<LocalizedText, 3> tileDescriptions;
    QString icon;
    QColor accent;
    LocalizedText formula = {};
};

// What the business and economics exercises share on top of the exercise frame: the
// difficulty picker in practice, the exam task's difficulty (medium when it names none), the
// exam's seed for its first question, and their texts, icon and activity (the experience
// activity of the exercise's score kind).
class BwlDifficultyScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the business exercises")
    // The exam task's difficulty ("easy", "medium", "hard"); empty counts as medium.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY tableChanged)
    Q_PROPERTY(bool picking READ picking NOTIFY tableChanged)
    Q_PROPERTY(QString grade READ grade NOTIFY tableChanged)
    // [{title, description, grade, xp, icon, tone}] for easy, medium, hard.
    Q_PROPERTY(QVariantList pickerTiles READ pickerTiles NOTIFY tableChanged)
    Q_PROPERTY(QString title READ title NOTIFY tableChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY tableChanged)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QString activity READ activity CONSTANT)

public:
    QString difficulty() const { return m_examDifficulty; }
    void setDifficulty(const QString &difficulty);
    bool picking() const { return mode() == Practice && !m_chosen; }
    QString grade() const;
    QVariantList pickerTiles() const;
    QString title() const { return inLanguage(m_texts.title); }
    QString intro() const { return inLanguage(m_texts.intro); }
    QString icon() const { return m_texts.icon; }
    QColor accent() const { return m_texts.accent; }
    QString activity() const;

    std::optional<int> chosenDifficulty() const { return m_chosen; }
    bool hasTask() const override { return m_hasQuestion; }

    // Practice: starts a difficulty (0 easy, 1 medium, 2 hard) with fresh counters.
    Q_INVOKABLE void startDifficulty(int index);
    // Practice: back to the picker; the counters reset with the next start.
    Q_INVOKABLE void changeDifficulty();

Q_SIGNALS:
    void tableChanged();

protected:
    // The identity names a score kind; the experience activity is the one of its name.
    BwlDifficultyScreenModel(ExerciseIdentity identity, BwlExerciseTexts texts, QObject *parent);

    // Draws a question of the difficulty (0..2); `seed` set for an exam's first task.
    virtual void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) = 0;
    // After every draw, also when the picker shows and nothing was drawn.
    virtual void questionChanged() {}

    void generateTask(SeededRandom &random) override;
    bool wrongAnswerFinishesTask() const override { return true; }

    QString lang3(const char *de, const char *en, const char *es) const;
    QString lang3(const QString &de, const char *en, const char *es) const;
    QString inLanguage(const LocalizedText &text) const;
    const BwlExerciseTexts &texts() const { return m_texts; }
    bool hasQuestion() const { return m_hasQuestion; }

private:
    BwlExerciseTexts m_texts;
    XpActivity m_activity;
    QString m_examDifficulty;
    std::optional<int> m_chosen;
    bool m_hasQuestion = false;
    bool m_firstTask = true;
};
