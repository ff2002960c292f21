#pragma once

#include "modules/logic/models/logic_circuit.h"
#include "screens/exercise/it_ops_exercise.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The truth-table exercise: a generated circuit at the chosen difficulty (in an exam the task's,
// medium when it names none), drawn and described, whose Y column the learner fills in.
class LogicCircuitScreenModel : public ItOpsDifficultyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString expression READ expression NOTIFY taskChanged)
    Q_PROPERTY(QString description READ description NOTIFY taskChanged)
    // The circuit for the painter: {shape, gates} as numbers; empty without a circuit.
    Q_PROPERTY(QVariantMap circuit READ circuitMap NOTIFY taskChanged)
    Q_PROPERTY(double aspect READ aspect NOTIFY taskChanged)
    Q_PROPERTY(QStringList inputNames READ inputNames NOTIFY taskChanged)
    // One row per table row: {inputs: ["0", "1", ...], answer: -1 | 0 | 1, mark: "" | "ok" | "wrong"}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY taskChanged)
    // The 16- and 32-row tables are drawn smaller.
    Q_PROPERTY(bool compact READ compact NOTIFY taskChanged)
    Q_PROPERTY(QString levelLabel READ levelLabel NOTIFY taskChanged)

public:
    explicit LogicCircuitScreenModel(QObject *parent = nullptr);

    QString expression() const { return m_circuit ? m_circuit->expression() : QString(); }
    QString description() const { return m_circuit ? m_circuit->description() : QString(); }
    QVariantMap circuitMap() const;
    double aspect() const;
    QStringList inputNames() const { return m_circuit ? m_circuit->inputNames() : QStringList(); }
    QVariantList rows() const;
    bool compact() const { return m_circuit && m_circuit->inputCount() > 3; }
    QString levelLabel() const;
    const std::optional<LogicCircuit> &circuit() const { return m_circuit; }

    // Row i's Y: 0 or 1. Nothing while locked or finished.
    Q_INVOKABLE void setAnswer(int row, int value);

Q_SIGNALS:
    void taskChanged();

protected:
    void generateAt(SeededRandom &random, int difficulty) override;
    QList<DifficultyTileText> tileTexts() const override;
    int defaultExamDifficulty() const override { return 1; }
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    std::optional<LogicCircuit> m_circuit;
    QList<std::optional<bool>> m_answers;
};

// The circuit card's drawing: input letters, gate boxes with their signs, wires and "Y".
class LogicCircuitPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap circuit READ circuit WRITE setCircuit NOTIFY changed)
    Q_PROPERTY(QColor wireColor MEMBER m_wire NOTIFY changed)
    Q_PROPERTY(QColor accentColor MEMBER m_accent NOTIFY changed)
    Q_PROPERTY(QColor fillColor MEMBER m_fill NOTIFY changed)
    Q_PROPERTY(QColor textColor MEMBER m_text NOTIFY changed)

public:
    explicit LogicCircuitPainter(QQuickItem *parent = nullptr);
    QVariantMap circuit() const { return m_circuitMap; }
    void setCircuit(const QVariantMap &circuit);
    void paint(QPainter *painter) override;

    // {shape, gates} back to a circuit; none for anything else.
    static std::optional<LogicCircuit> fromMap(const QVariantMap &map);

Q_SIGNALS:
    void changed();

private:
    QVariantMap m_circuitMap;
    QColor m_wire;
    QColor m_accent;
    QColor m_fill;
    QColor m_text;
};
