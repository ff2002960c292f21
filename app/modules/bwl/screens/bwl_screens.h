/*
 * Declares three table exercises and their hub for use from QML. Each table model keeps one drawn
 * question and overrides the hooks through which the shared base asks for rows, solution texts,
 * asked keys and a check. The base owns the input fields and the marks, so these classes hold no
 * typed text. Only the trade table also overrides the percentage hooks and the saving and
 * restoring of answers.
 */
#pragma once

#include "bwl_table_screen.h"
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "screens/module_hub_model.h"

// The depreciation table: straight-line, declining or by units.
class AbschreibungScreenModel : public BwlTableScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AbschreibungScreenModel(QObject *parent = nullptr);
    // Refers to the model's own member, which the next draw overwrites. Copy it if it has to
    // outlast the current task.
    const AbschreibungQuestion &question() const { return m_question; }

protected:
    void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) override;
    QList<RowSpec> rowSpecs() const override;
    TableCheck checkTable() const override;
    QString solutionText(const QString &key) const override;
    QStringList askedKeys() const override;

private:
    QString rowTitle(AfaRow row) const;
    // Assigned in drawQuestion and only read elsewhere. Before the first draw it is
    // default-constructed, and the base checks hasQuestion before using its rows.
    AbschreibungQuestion m_question;
};

// The contribution-margin table with break-even quantity and ratio.
class DeckungsbeitragScreenModel : public BwlTableScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DeckungsbeitragScreenModel(QObject *parent = nullptr);
    const DeckungsbeitragQuestion &question() const { return m_question; }

protected:
    void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) override;
    QList<RowSpec> rowSpecs() const override;
    TableCheck checkTable() const override;
    QString solutionText(const QString &key) const override;
    QStringList askedKeys() const override;

private:
    QString rowTitle(DbRow row) const;
    DeckungsbeitragQuestion m_question;
};

// The forward trade calculation: 13 amounts, and on hard one percentage.
class HandelsKalkulationScreenModel : public BwlTableScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HandelsKalkulationScreenModel(QObject *parent = nullptr);
    const HandelsKalkulationQuestion &question() const { return m_question; }
    // Adds the "%" header. The fields themselves depend on each row's percentCell, so this flag
    // and rowSpecs have to agree.
    bool hasPercentColumn() const override { return true; }

protected:
    void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) override;
    QList<RowSpec> rowSpecs() const override;
    TableCheck checkTable() const override;
    QString solutionText(const QString &key) const override;
    QString solutionPercent(const QString &key) const override;
    QStringList askedKeys() const override;
    QStringList askedPercentKeys() const override;
    // Overridden as a pair with restoreAnswer, because this table saves two groups of fields where
    // the base saves one.
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;

private:
    QString rowTitle(HandelsRow row) const;
    HandelsKalkulationQuestion m_question;
};

// The business hub: trade calculation, contribution margin, depreciation.
class BwlHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BwlHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
