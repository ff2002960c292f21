#pragma once

#include "bwl_table_screen.h"
#include "modules/bwl/models/wiso_choice.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "screens/module_hub_model.h"

// Social-insurance shares and net pay from the gross pay and the four employee rates.
class SozialversicherungScreenModel : public BwlTableScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SozialversicherungScreenModel(QObject *parent = nullptr);
    const WisoSvQuestion &question() const { return m_question; }

protected:
    void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) override;
    QList<RowSpec> rowSpecs() const override;
    TableCheck checkTable() const override;
    QString solutionText(const QString &key) const override;
    QStringList askedKeys() const override;

private:
    QString fieldTitle(WisoSvField field) const;
    WisoSvQuestion m_question;
};

// One single-choice question with four options: legal form, legal capacity or notice period.
// A subclass draws its question and gives its texts.
class WisoChoiceExerciseScreenModel : public BwlDifficultyScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the choice exercises")
    Q_PROPERTY(QString prompt READ prompt NOTIFY tableChanged)
    // [{key, text, selected, mark}] in the shown order; mark is "ok", "wrong", "open" or "",
    // and "solution" on the right option beside a wrong choice.
    Q_PROPERTY(QVariantList options READ options NOTIFY tableChanged)
    Q_PROPERTY(bool choosable READ choosable NOTIFY tableChanged)
    // "Lösung: <expected>" under a wrong or revealed answer on display; empty otherwise.
    Q_PROPERTY(QString solutionLine READ solutionLine NOTIFY tableChanged)

public:
    QString prompt() const { return hasQuestion() ? m_choice.prompt : QString(); }
    QVariantList options() const;
    QString solutionLine() const;
    // Taps count while the task is open, also in a live exam.
    bool choosable() const { return hasQuestion() && !locked() && !answered(); }
    std::optional<int> selected() const { return m_selected; }
    const QStringList &optionTexts() const { return m_choice.options; }
    int correctIndex() const { return m_choice.correctIndex; }

    Q_INVOKABLE void select(int index);

protected:
    struct Choice {
        QString prompt;
        QStringList options;
        int correctIndex = 0;
        QString expected;
    };
    WisoChoiceExerciseScreenModel(ExerciseIdentity identity, const BwlExerciseTexts &texts, QObject *parent);
    virtual Choice draw(SeededRandom &random, WisoChoiceDifficulty difficulty, std::optional<qint64> seed) const = 0;

    void drawQuestion(SeededRandom &random, int difficulty, std::optional<qint64> seed) final;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    bool canCheck() const override { return m_selected.has_value(); }

private:
    Choice m_choice;
    std::optional<int> m_selected;
};

class RechtsformScreenModel : public WisoChoiceExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit RechtsformScreenModel(QObject *parent = nullptr);

protected:
    Choice draw(SeededRandom &random, WisoChoiceDifficulty difficulty, std::optional<qint64> seed) const override;
};

class GeschaeftsfaehigkeitScreenModel : public WisoChoiceExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GeschaeftsfaehigkeitScreenModel(QObject *parent = nullptr);

protected:
    Choice draw(SeededRandom &random, WisoChoiceDifficulty difficulty, std::optional<qint64> seed) const override;
};

class KuendigungsfristScreenModel : public WisoChoiceExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit KuendigungsfristScreenModel(QObject *parent = nullptr);

protected:
    Choice draw(SeededRandom &random, WisoChoiceDifficulty difficulty, std::optional<qint64> seed) const override;
};

// The WiSo hub: social insurance and the three choice exercises.
class WisoHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit WisoHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
