#pragma once

#include "modules/projektmanagement/models/nutzwertanalyse.h"
#include "screens/exercise/it_ops_exercise.h"

#include <QHash>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The weighted-scoring matrix: scores (from the scenario at medium and hard), weighted values,
// totals and the best alternative, each field judged on its own.
class NutzwertanalyseScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString topicTitle READ topicTitle NOTIFY taskChanged)
    Q_PROPERTY(QString scaleHint READ scaleHint NOTIFY taskChanged)
    Q_PROPERTY(QString formulaHint READ formulaHint NOTIFY taskChanged)
    Q_PROPERTY(QString scenario READ scenario NOTIFY taskChanged)
    Q_PROPERTY(int columns READ columns NOTIFY taskChanged)
    // The matrix row by row: [{key, kind ("head", "label", "given", "input", "empty"), text, bold,
    // mark ("", "ok", "wrong")}].
    Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
    Q_PROPERTY(QStringList alternatives READ alternatives NOTIFY taskChanged)
    Q_PROPERTY(int best READ best NOTIFY cellsChanged)
    // "✓", "→ <name>" or empty.
    Q_PROPERTY(QString bestVerdict READ bestVerdict NOTIFY cellsChanged)
    Q_PROPERTY(bool bestOk READ bestOk NOTIFY cellsChanged)
    // Why the first field that reads as no number does so, with its text; empty when all read.
    Q_PROPERTY(QString numberProblemLine READ numberProblemLine NOTIFY cellsChanged)

public:
    explicit NutzwertanalyseScreenModel(QObject *parent = nullptr);

    QString topicTitle() const { return m_question ? m_question->topicTitle : QString(); }
    QString scaleHint() const;
    QString formulaHint() const;
    QString scenario() const { return m_question ? m_question->scenario : QString(); }
    int columns() const { return m_question ? 2 + 2 * int(m_question->alternatives.size()) : 0; }
    QVariantList cells() const;
    QStringList alternatives() const { return m_question ? m_question->alternatives : QStringList(); }
    int best() const { return m_best.value_or(-1); }
    QString bestVerdict() const;
    bool bestOk() const;
    QString numberProblemLine() const;
    const std::optional<NutzwertQuestion> &question() const { return m_question; }
    bool revealed() const { return m_revealed; }

    Q_INVOKABLE void setText(const QString &key, const QString &text);
    Q_INVOKABLE void chooseBest(int index);

Q_SIGNALS:
    void taskChanged();
    void cellsChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;
    bool keepsWrongResultOnReveal() const override { return false; }
    // A review with the solution judges the filled-in solution.
    std::optional<ExerciseVerdict> revealedReviewVerdict(const std::optional<ExerciseVerdict> &) const override
    {
        return checkAnswer();
    }

private:
    NutzwertCheckResult checked() const;
    std::optional<NutzwertCheckResult> shownResult() const;
    bool editable() const { return !locked() && !answered(); }

    std::optional<NutzwertQuestion> m_question;
    QStringList m_scoreKeys;
    QStringList m_nutzwertKeys;
    QStringList m_totalKeys;
    QHash<QString, QString> m_texts;
    std::optional<int> m_best;
    bool m_revealed = false;
};
