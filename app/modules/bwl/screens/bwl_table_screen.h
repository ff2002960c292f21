#pragma once

#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the three calculation tables (trade calculation, contribution margin, depreciation)
// share on top of the exercise frame: the difficulty picker, one text field per table row
// (and per percent cell), the row marks after a check, the reveal before a check, and the exam
// answer of the field texts. A subclass gives its generator, rows, checker and texts.
class BwlTableScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the calculation tables")
    // The exam task's difficulty ("easy", "medium", "hard"); empty counts as medium.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY tableChanged)
    Q_PROPERTY(bool picking READ picking NOTIFY tableChanged)
    Q_PROPERTY(QString grade READ grade NOTIFY tableChanged)
    // [{title, description, grade}] for easy, medium, hard.
    Q_PROPERTY(QVariantList pickerTiles READ pickerTiles NOTIFY tableChanged)
    // [{key, op, title, strong, amountAsked, amount, percentCell ("", "asked", "given"), percent,
    //   chars, suffix, tint ("", "ok", "wrong", "given")}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY tableChanged)
    Q_PROPERTY(QString title READ title NOTIFY tableChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY tableChanged)
    Q_PROPERTY(QString formula READ formula NOTIFY tableChanged)
    Q_PROPERTY(QStringList headers READ headers NOTIFY tableChanged)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QString activity READ activity CONSTANT)
    Q_PROPERTY(bool hasPercentColumn READ hasPercentColumn CONSTANT)

public:
    QString difficulty() const { return m_examDifficulty; }
    void setDifficulty(const QString &difficulty);
    bool picking() const { return mode() == Practice && !m_chosen; }
    QString grade() const;
    QVariantList pickerTiles() const;
    QVariantList rows() const;
    QStringList headers() const;
    virtual QString title() const = 0;
    virtual QString intro() const = 0;
    virtual QString formula() const = 0;
    virtual QString icon() const = 0;
    virtual QColor accent() const = 0;
    virtual QString activity() const = 0;
    virtual bool hasPercentColumn() const { return false; }

    // The text fields by row key, for the exam collector and tests.
    TextController *amountField(const QString &key) const;
    TextController *percentField(const QString &key) const;
    std::optional<int> chosenDifficulty() const { return m_chosen; }
    bool hasTask() const override { return m_hasQuestion; }

    // Practice: starts a difficulty (0 easy, 1 medium, 2 hard) with fresh counters.
    Q_INVOKABLE void startDifficulty(int index);
    // Practice: back to the picker; the counters reset with the next start.
    Q_INVOKABLE void changeDifficulty();

Q_SIGNALS:
    void tableChanged();

protected:
    struct RowSpec {
        QString key;
        QString op;
        QString title;
        bool strong = false;      // the title in semi-bold
        bool amountAsked = false;
        QString amountText;       // a given row's text
        QString chars = QStringLiteral("[0-9.,]");  // the characters its field lets through
        QString suffix;           // inside an asked field, behind a given text
        QString percentCell;      // "", "asked" or "given"
        QString percentText;
    };
    struct TableCheck {
        bool ok = false;
        int correct = 0;
        int total = 0;
        QString summary;
        QString expected;
        QString given;
        QMap<QString, bool> rowOk;  // the rows the check graded
    };

    BwlTableScreenModel(ExerciseIdentity identity, XpActivity activity, QObject *parent);

    // Draws a question of the difficulty (0..2); `seed` set for an exam's first task.
    virtual void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) = 0;
    virtual QList<RowSpec> rowSpecs() const = 0;
    virtual TableCheck checkTable() const = 0;
    // The solution text of a row's amount (and percent) field, without the unit.
    virtual QString solutionText(const QString &key) const = 0;
    virtual QString solutionPercent(const QString &key) const { Q_UNUSED(key); return {}; }
    // Whether reveal and review fill only the asked rows (else every row).
    virtual QStringList askedKeys() const = 0;
    virtual QStringList askedPercentKeys() const { return {}; }
    virtual QList<QStringList> tileTexts() const = 0;  // [title, description] x 3

    // The asked fields' texts in asked order ("values"), or amounts/percents.
    nlohmann::ordered_json fieldTexts(const QStringList &keys, bool percent) const;
    void restoreFields(const QVariant &map, bool percent);
    // The asked fields under "values", and "revealed" after a reveal; the trade calculation
    // keeps amounts and percents apart.
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;

    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    QString applySolution() override;
    bool keepsWrongResultOnReveal() const override { return true; }
    std::optional<ExerciseVerdict> revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const override;
    bool refreshWhileAnswered() const override { return true; }
    bool wrongAnswerFinishesTask() const override { return true; }

    QString lang3(const char *de, const char *en, const char *es) const;
    bool hasQuestion() const { return m_hasQuestion; }

private:
    void rebuildFields();
    void watchText(TextController *field);

    XpActivity m_activity;
    QString m_examDifficulty;
    std::optional<int> m_chosen;
    bool m_hasQuestion = false;
    bool m_firstTask = true;
    struct Field {
        QString key;
        TextController *amount = nullptr;
        TextController *percent = nullptr;
    };
    QList<Field> m_fields;
};
