/*
 * Runs the truth-table exercise and paints its circuit. The model generates a circuit together
 * with a list of unset answers, one per table row, then takes edits, checks them, and saves or
 * restores them. The circuit reaches the painter as a map of plain numbers, which the painter
 * turns back into a circuit, lays out with logicCircuitDrawing and draws. The properties share the
 * signal taskChanged, so each change to the circuit or the answers has to emit it. Generation must
 * come before an answer is set or restored, because it sizes the answer list.
 */
#include "logic_circuit_screen.h"

#include "modules/logic/models/logic_circuit_drawing.h"

#include <QFont>
#include <QPainter>
#include <nlohmann/json.hpp>

namespace {

using ItOpsText::in;

} // namespace

LogicCircuitScreenModel::LogicCircuitScreenModel(QObject *parent)
    : ItOpsDifficultyModel({QStringLiteral("logic"), ExerciseScoreKind::logic}, false, parent)
{
    connect(this, &ItOpsDifficultyModel::difficultyChanged, this, &LogicCircuitScreenModel::taskChanged);
}

QList<DifficultyTileText> LogicCircuitScreenModel::tileTexts() const
{
    // The tiles follow the order of LogicDifficulty: easy, medium, hard.
    return {{{QStringLiteral("Zwei Gatter, Eingänge a, b, c – wie bisher."),
              QStringLiteral("Two gates, inputs a, b, c – as before."),
              QStringLiteral("Dos puertas, entradas a, b, c – como hasta ahora.")},
             QStringLiteral("looks_one")},
            {{QStringLiteral("Drei Gatter, Eingänge a bis d, 16 Zeilen."), QStringLiteral("Three gates, inputs a to d, 16 rows."),
              QStringLiteral("Tres puertas, entradas a a d, 16 filas.")},
             QStringLiteral("looks_two")},
            {{QStringLiteral("Mehr Verbindungen: Eingänge a bis e, vier Gatter, 32 Zeilen."),
              QStringLiteral("More connections: inputs a to e, four gates, 32 rows."),
              QStringLiteral("Más conexiones: entradas a a e, cuatro puertas, 32 filas.")},
             QStringLiteral("trending_up")}};
}

void LogicCircuitScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // The number is cast straight to the enum, so 0 is easy, 1 medium and 2 hard; reordering
    // LogicDifficulty would change what a number generates.
    m_circuit = LogicCircuitGenerator::generate(LogicDifficulty(difficulty), random);
    // One unset answer per row: 8, 16 or 32. It is replaced along with the circuit and before the
    // signal, so whoever reads rows() on taskChanged finds a matching pair.
    m_answers = QList<std::optional<bool>>(m_circuit->rowCount(), std::nullopt);
    Q_EMIT taskChanged();
}

// Enums travel as their positions and fromMap reads them back the same way. A mediumBalanced
// circuit with and, or, xor becomes shape 4 and gates [0, 1, 2].
QVariantMap LogicCircuitScreenModel::circuitMap() const
{
    if (!m_circuit)
        return {};
    QVariantList gates;
    for (LogicGateKind g : m_circuit->gates)
        gates.append(int(g));
    return {{QStringLiteral("shape"), int(m_circuit->shape)}, {QStringLiteral("gates"), gates}};
}

double LogicCircuitScreenModel::aspect() const
{
    // Without a circuit the easy proportion stands in, so the value is never zero.
    return m_circuit ? logicCircuitAspect(*m_circuit) : 1.7;
}

QString LogicCircuitScreenModel::levelLabel() const
{
    if (!m_circuit)
        return {};
    if (m_circuit->isHard())
        return in({QStringLiteral("Schwer"), QStringLiteral("Hard"), QStringLiteral("Difícil")});
    if (m_circuit->inputCount() == 4)
        return in({QStringLiteral("Mittel"), QStringLiteral("Medium"), QStringLiteral("Medio")});
    return in({QStringLiteral("Leicht"), QStringLiteral("Easy"), QStringLiteral("Fácil")});
}

QVariantList LogicCircuitScreenModel::rows() const
{
    if (!m_circuit)
        return {};
    QVariantList out;
    const QList<LogicTruthRow> table = m_circuit->truthTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        QStringList inputs;
        for (bool b : table[i].inputs)
            inputs << (b ? QStringLiteral("1") : QStringLiteral("0"));
        // An unset answer becomes -1, which keeps it apart from a chosen 0. The marks come from
        // the stored result and not from the current answers, and stay empty until there is one.
        const std::optional<bool> a = m_answers.value(i);
        out.append(QVariantMap{{QStringLiteral("inputs"), inputs},
                               {QStringLiteral("answer"), a ? int(*a) : -1},
                               {QStringLiteral("mark"), result() ? ItOpsText::mark(result()->fieldsOk.value(i)) : QString()}});
    }
    return out;
}

void LogicCircuitScreenModel::setAnswer(int row, int value)
{
    // Values other than 0 and 1 are dropped, so a row once answered can be switched but not
    // cleared from here.
    if (!inputsEnabled() || !m_circuit || row < 0 || row >= m_answers.size() || (value != 0 && value != 1))
        return;
    m_answers[row] = value == 1;
    Q_EMIT taskChanged();
    inputsEdited();
}

ExerciseVerdict LogicCircuitScreenModel::checkAnswer() const
{
    ExerciseVerdict v;
    if (!m_circuit)
        return v;
    const LogicCheckResult r = LogicCircuitChecker::check(*m_circuit, m_answers);
    v.ok = r.ok;
    v.message = r.ok ? in({QStringLiteral("Alles richtig – stark!"), QStringLiteral("All correct – nice!"),
                           QStringLiteral("Todo correcto – ¡bien!")})
                     : QString::number(r.correctRows)
                           + in({QStringLiteral(" von "), QStringLiteral(" of "), QStringLiteral(" de ")})
                           + QString::number(r.totalRows)
                           + in({QStringLiteral(" Zeilen richtig"), QStringLiteral(" rows correct"),
                                 QStringLiteral(" filas correctas")});
    // One character per row in table order, so 1, unset, 0 reads "1?0" and the position still
    // tells the row.
    for (const std::optional<bool> &a : m_answers)
        v.given += !a ? u'?' : *a ? u'1' : u'0';
    v.correctParts = r.correctRows;
    v.totalParts = r.totalRows;
    // The row marks: they stay those of this check when the solution fills in.
    v.fieldsOk = r.rows;
    return v;
}

nlohmann::ordered_json LogicCircuitScreenModel::answerState() const
{
    if (!m_circuit)
        return nlohmann::ordered_json::object();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // An unset row is written as null and not skipped, since a row is known only by its position:
    // true, unset, false is stored as [true, null, false].
    for (const std::optional<bool> &a : m_answers)
        list.push_back(a ? nlohmann::ordered_json(*a) : nlohmann::ordered_json());
    return {{"answers", list}};
}

void LogicCircuitScreenModel::restoreAnswer(const QVariantMap &state)
{
    if (!m_circuit)
        return;
    const QVariant stored = state.value(QStringLiteral("answers"));
    // Stays null when the stored value is not a list, and logicReviewAnswers then leaves the
    // answers as they are.
    nlohmann::ordered_json json;
    if (stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList) {
        json = nlohmann::ordered_json::array();
        for (const QVariant &v : stored.toList()) {
            // The order of the tests matters. A bool also converts to double, so it is caught
            // before the numbers. A QString converts too, but "true" would turn into 0 and so into
            // a false answer; strings are therefore passed on as text for logicReviewAnswers to
            // read.
            if (v.isNull() || !v.isValid())
                json.push_back(nullptr);
            else if (v.typeId() == QMetaType::Bool)
                json.push_back(v.toBool());
            else if (v.canConvert<double>() && v.typeId() != QMetaType::QString)
                json.push_back(v.toDouble());
            else
                json.push_back(v.toString().toStdString());
        }
    }
    // The current answers go in as the fallback for rows the stored list does not reach, so a
    // short list keeps the rest.
    m_answers = logicReviewAnswers(json, m_answers);
    Q_EMIT taskChanged();
}

// Overwrites the learner's answers with the circuit's outputs. The right and wrong marks survive
// this because checkAnswer copied them into the verdict.
QString LogicCircuitScreenModel::applySolution()
{
    if (m_circuit) {
        const QList<LogicTruthRow> table = m_circuit->truthTable();
        for (qsizetype i = 0; i < table.size() && i < m_answers.size(); ++i)
            m_answers[i] = table[i].output;
    }
    Q_EMIT taskChanged();
    return {};
}

// --- The drawing -----------------------------------------------------------------------------

LogicCircuitPainter::LogicCircuitPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Both the circuit and the colours notify through changed, so one connection covers each
    // reason to repaint. The lambda is needed because update() takes a defaulted argument that the
    // signal does not supply.
    connect(this, &LogicCircuitPainter::changed, this, [this] { update(); });
}

void LogicCircuitPainter::setCircuit(const QVariantMap &circuit)
{
    // The model's circuit property is announced again with each answer, as it shares taskChanged.
    // Comparing first avoids a repaint when only an answer has changed.
    if (circuit == m_circuitMap)
        return;
    m_circuitMap = circuit;
    Q_EMIT changed();
}

std::optional<LogicCircuit> LogicCircuitPainter::fromMap(const QVariantMap &map)
{
    bool ok = false;
    const int shape = map.value(QStringLiteral("shape")).toInt(&ok);
    // A missing or non-numeric shape fails through ok. The upper bound relies on hardSplit being
    // the last enumerator, so a shape added after it would be refused here.
    if (!ok || shape < 0 || shape > int(LogicCircuitShape::hardSplit))
        return std::nullopt;
    LogicCircuit c;
    c.shape = LogicCircuitShape(shape);
    // Gate numbers are clamped instead of refused: 7 becomes 2 (xor) and text that is no number
    // becomes 0 (and).
    for (const QVariant &g : map.value(QStringLiteral("gates")).toList())
        c.gates.append(LogicGateKind(std::clamp(g.toInt(), 0, 2)));
    return c;
}

void LogicCircuitPainter::paint(QPainter *p)
{
    const std::optional<LogicCircuit> circuit = fromMap(m_circuitMap);
    if (!circuit)
        return;
    // Laid out afresh from the item's current size on each paint, so the positions follow a resize
    // while boxes and text keep their pixel sizes.
    const LogicCircuitDrawing d = logicCircuitDrawing(*circuit, width(), height());
    p->setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Menlo"));
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("Menlo"), QStringLiteral("monospace")});
    font.setBold(true);
    const auto label = [&](QPointF at, const QString &text, int size) {
        font.setPixelSize(size);
        p->setFont(font);
        p->setPen(m_text);
        // An 80 by 40 rectangle around the point, so that the text's centre, not its baseline,
        // lands on it.
        p->drawText(QRectF(at.x() - 40, at.y() - 20, 80, 40), Qt::AlignCenter, text);
    };
    for (const LogicDrawingLabel &l : d.labels)
        label(l.at, l.text, 14);
    const QPen wire(m_wire, 2, Qt::SolidLine, Qt::RoundCap);
    for (const LogicDrawingGate &g : d.gates) {
        // Set again for each gate, because the box outline and label() both leave another pen
        // behind.
        p->setPen(wire);
        for (const QLineF &w : g.inputWires)
            p->drawLine(w);
        const QRectF box(g.centre - QPointF(d.boxSize.width() / 2, d.boxSize.height() / 2), d.boxSize);
        p->setPen(QPen(m_accent, 2));
        p->setBrush(m_fill);
        p->drawRoundedRect(box, 8, 8);
        p->setBrush(Qt::NoBrush);
        label(g.centre, g.sign, d.signSize);
    }
    // The last label left the text colour in the pen, so the wire pen is restored before the line
    // into Y.
    p->setPen(wire);
    p->drawLine(d.outputWire);
}
