#pragma once

#include "bwl_difficulty_screen.h"
#include "widgets/text_controller.h"

// What the three calculation tables (trade calculation, contribution margin, depreciation)
// and the social-insurance table share: one text field per table row (and per percent cell),
// the row marks after a check, the reveal before a check, and the exam answer of the field
// texts. A subclass gives its generator, rows, checker and texts.
class BwlTableScreenModel : public BwlDifficultyScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the calculation tables")
    // [{key, op, title, strong, amountAsked, amount, percentCell ("", "asked", "given"), percent,
    //   unit, whole, suffix, tint ("", "ok", "wrong", "given"), problem (why a field reads as no number)}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY tableChanged)
    Q_PROPERTY(QString formula READ formula NOTIFY tableChanged)
    Q_PROPERTY(QStringList headers READ headers NOTIFY tableChanged)
    Q_PROPERTY(bool hasPercentColumn READ hasPercentColumn CONSTANT)

public:
    QVariantList rows() const;
    QStringList headers() const;
    QString formula() const { return inLanguage(texts().formula); }
    virtual bool hasPercentColumn() const { return false; }

    // The text fields by row key, for the exam collector and tests.
    TextController *amountField(const QString &key) const;
    TextController *percentField(const QString &key) const;

protected:
    using BwlDifficultyScreenModel::BwlDifficultyScreenModel;

    struct RowSpec {
        QString key;
        QString op;
        QString title;
        bool strong = false;      // the title in semi-bold
        bool amountAsked = false;
        QString amountText;       // a given row's text
        QString unit;             // what an asked amount may carry ("€", "%", "Stk.")
        bool whole = false;       // a count: the field asks for a number keyboard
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

    virtual QList<RowSpec> rowSpecs() const = 0;
    virtual TableCheck checkTable() const = 0;
    // The solution text of a row's amount (and percent) field, without the unit.
    virtual QString solutionText(const QString &key) const = 0;
    virtual QString solutionPercent(const QString &key) const { Q_UNUSED(key); return {}; }
    // Whether reveal and review fill only the asked rows (else every row).
    virtual QStringList askedKeys() const = 0;
    virtual QStringList askedPercentKeys() const { return {}; }

    // The row keys in the rows' order.
    template <class Rows, class NameOf>
    static QStringList keysOf(const Rows &rows, NameOf nameOf)
    {
        QStringList keys;
        for (const auto &row : rows)
            keys << nameOf(row);
        return keys;
    }
    // The texts of the rows' amount (or percent) fields by row, for the checkers; a row without
    // a field is left out.
    template <class Rows, class NameOf>
    QMap<typename Rows::value_type, QString> textsByRow(const Rows &rows, NameOf nameOf, bool percent = false) const
    {
        QMap<typename Rows::value_type, QString> byRow;
        for (const auto &row : rows) {
            if (TextController *f = percent ? percentField(nameOf(row)) : amountField(nameOf(row)))
                byRow[row] = f->text();
        }
        return byRow;
    }

    // The asked fields' texts in asked order ("values"), or amounts/percents.
    nlohmann::ordered_json fieldTexts(const QStringList &keys, bool percent) const;
    void restoreFields(const QVariant &map, bool percent);
    // The asked fields under "values", and "revealed" after a reveal; the trade calculation
    // keeps amounts and percents apart.
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;

    ExerciseVerdict checkAnswer() const override;
    QString applySolution() override;
    bool keepsWrongResultOnReveal() const override { return true; }
    std::optional<ExerciseVerdict> revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const override;
    bool refreshWhileAnswered() const override { return true; }
    QList<TypedNumberText> typedNumbers() const override;
    void questionChanged() override;

private:
    void rebuildFields();
    void watchText(TextController *field, const QString &unit);

    struct Field {
        QString key;
        TextController *amount = nullptr;
        TextController *percent = nullptr;
        QString unit;  // the amount's
    };
    QList<Field> m_fields;
    // What a field says about its text, in the interface language.
    static QString problemOf(const QString &text, const QString &unit);
};
