/*
 * Generates, evaluates, prints and checks logic circuits of two to four gates over three to five
 * inputs. The shape fixes the wiring, and the gates list says which kind sits in each slot;
 * evaluate, expression and description each spell out that wiring, so a shape must use the same
 * slots in all three. truthTable runs evaluate over the input rows, and the checker compares
 * answers with that table by row index.
 */
#include "modules/logic/models/logic_circuit.h"

#include "exam/instructor_exam.h"
#include <nlohmann/json.hpp>

namespace {

using S = LogicCircuitShape;

bool isEasy(S shape)
{
    return shape == S::easyLeft || shape == S::easyRight;
}

bool isMedium(S shape)
{
    return shape == S::mediumLeft || shape == S::mediumRight || shape == S::mediumBalanced;
}

// The index must be 0 to 2, since the array is read without a check.
LogicGateKind gateAt(qint64 index)
{
    static const LogicGateKind kinds[] = {LogicGateKind::and_, LogicGateKind::or_, LogicGateKind::xor_};
    return kinds[index];
}

} // namespace

QString LogicGateKindX::symbol(LogicGateKind kind)
{
    switch (kind) {
    case LogicGateKind::and_: return QStringLiteral("∧");
    case LogicGateKind::or_: return QStringLiteral("∨");
    case LogicGateKind::xor_: break;
    }
    return QStringLiteral("⊕");
}

QString LogicGateKindX::word(LogicGateKind kind)
{
    switch (kind) {
    case LogicGateKind::and_: return QStringLiteral("UND");
    case LogicGateKind::or_: return QStringLiteral("ODER");
    case LogicGateKind::xor_: break;
    }
    return QStringLiteral("XOR");
}

bool LogicGateKindX::apply(LogicGateKind kind, bool x, bool y)
{
    switch (kind) {
    case LogicGateKind::and_: return x && y;
    case LogicGateKind::or_: return x || y;
    case LogicGateKind::xor_: break;
    }
    return x != y;
}

// The name is looked up by the enum's numeric value, so the array has to follow the order of the
// LogicCircuitShape values.
QString logicEnumText(LogicCircuitShape shape)
{
    static const char *names[] = {"easyLeft",  "easyRight", "mediumLeft",   "mediumRight", "mediumBalanced",
                                  "hardLeft",  "hardRight", "hardBalanced", "hardSplit"};
    return QStringLiteral("LogicCircuitShape.") + QLatin1String(names[int(shape)]);
}

QString logicEnumText(LogicGateKind kind)
{
    static const char *names[] = {"and", "or", "xor"};
    return QStringLiteral("LogicGateKind.") + QLatin1String(names[int(kind)]);
}

QString logicEnumText(LogicDifficulty difficulty)
{
    static const char *names[] = {"easy", "medium", "hard"};
    return QStringLiteral("LogicDifficulty.") + QLatin1String(names[int(difficulty)]);
}

// --- The circuit -----------------------------------------------------------------------------

int LogicCircuit::inputCount() const
{
    return isEasy(shape) ? 3 : isMedium(shape) ? 4 : 5;
}

QStringList LogicCircuit::inputNames() const
{
    return QStringList{"a", "b", "c", "d", "e"}.mid(0, inputCount());
}

bool LogicCircuit::isHard() const
{
    return !isEasy(shape) && !isMedium(shape);
}

// Slot numbers name places in the wiring, not the order of evaluation. For easyRight with the
// gates and, or and the inputs 1, 0, 1, slot 1 first gives b or c = 1, then slot 0 gives a and 1 =
// 1. Inputs missing from the list read as false.
bool LogicCircuit::evaluate(const QList<bool> &in) const
{
    const auto g = [this](int slot, bool x, bool y) { return LogicGateKindX::apply(gates.value(slot), x, y); };
    const auto v = [&in](int i) { return in.value(i); };
    const bool a = v(0), b = v(1), c = v(2), d = v(3), e = v(4);
    switch (shape) {
    case S::easyLeft: return g(1, g(0, a, b), c);
    case S::easyRight: return g(0, a, g(1, b, c));
    case S::mediumLeft: return g(2, g(1, g(0, a, b), c), d);
    case S::mediumRight: return g(0, a, g(1, b, g(2, c, d)));
    case S::mediumBalanced: return g(2, g(0, a, b), g(1, c, d));
    case S::hardLeft: return g(3, g(2, g(1, g(0, a, b), c), d), e);
    case S::hardRight: return g(0, a, g(1, b, g(2, c, g(3, d, e))));
    case S::hardBalanced: return g(3, g(2, g(0, a, b), g(1, c, d)), e);
    case S::hardSplit: return g(3, g(0, a, b), g(2, g(1, c, d), e));
    }
    return false;
}

// Row i is the binary form of i with a as the highest bit: for three inputs, i = 5 (101) gives a =
// 1, b = 0, c = 1. Answers are matched by row index, so another order would misjudge them.
QList<LogicTruthRow> LogicCircuit::truthTable() const
{
    const int n = inputCount();
    QList<LogicTruthRow> rows;
    for (int i = 0; i < rowCount(); ++i) {
        LogicTruthRow row;
        for (int j = 0; j < n; ++j)
            row.inputs.append((i >> (n - 1 - j)) & 1);
        row.output = evaluate(row.inputs);
        rows.append(row);
    }
    return rows;
}

// mediumBalanced prints slot 2 in the middle because that gate joins the two pairs: and, or, xor
// in slots 0 to 2 give "(a ∧ b) ⊕ (c ∨ d)".
QString LogicCircuit::expression() const
{
    const auto s = [this](int slot) -> QString { return QLatin1Char(' ') + LogicGateKindX::symbol(gates.value(slot)) + QLatin1Char(' '); };
    switch (shape) {
    case S::easyLeft: return u"(a" + s(0) + u"b)" + s(1) + u"c";
    case S::easyRight: return u"a" + s(0) + u"(b" + s(1) + u"c)";
    case S::mediumLeft: return u"((a" + s(0) + u"b)" + s(1) + u"c)" + s(2) + u"d";
    case S::mediumRight: return u"a" + s(0) + u"(b" + s(1) + u"(c" + s(2) + u"d))";
    case S::mediumBalanced: return u"(a" + s(0) + u"b)" + s(2) + u"(c" + s(1) + u"d)";
    case S::hardLeft: return u"((((a" + s(0) + u"b)" + s(1) + u"c)" + s(2) + u"d)" + s(3) + u"e)";
    case S::hardRight: return u"(a" + s(0) + u"(b" + s(1) + u"(c" + s(2) + u"(d" + s(3) + u"e))))";
    case S::hardBalanced: return u"((a" + s(0) + u"b)" + s(2) + u"(c" + s(1) + u"d))" + s(3) + u"e";
    case S::hardSplit: return u"(a" + s(0) + u"b)" + s(3) + u"((c" + s(1) + u"d)" + s(2) + u"e)";
    }
    return {};
}

// Names the gates in working order, innermost first, so the right-leaning shapes count their slots
// down: mediumRight tells of slot 2, then 1, then 0.
QString LogicCircuit::description() const
{
    const auto G = [this](int slot) -> QString {
        const LogicGateKind k = gates.value(slot);
        return LogicGateKindX::symbol(k) + QStringLiteral(" (") + LogicGateKindX::word(k) + QLatin1Char(')');
    };
    switch (shape) {
    case S::easyLeft: return u"Zuerst a " + G(0) + u" b, dann mit c " + G(1);
    case S::easyRight: return u"Zuerst b " + G(1) + u" c, dann mit a " + G(0);
    case S::mediumLeft: return u"Von links: a " + G(0) + u" b, dann c " + G(1) + u", dann d " + G(2);
    case S::mediumRight: return u"Von innen: c " + G(2) + u" d, dann b " + G(1) + u", dann a " + G(0);
    case S::mediumBalanced: return u"Zuerst a " + G(0) + u" b und c " + G(1) + u" d, dann beide " + G(2);
    case S::hardLeft:
        return u"Von links nach rechts: a " + G(0) + u" b, dann c " + G(1) + u", dann d " + G(2) + u", dann e " + G(3);
    case S::hardRight:
        return u"Von innen: d " + G(3) + u" e, dann c " + G(2) + u", dann b " + G(1) + u", dann a " + G(0);
    case S::hardBalanced:
        return u"Zuerst a " + G(0) + u" b und c " + G(1) + u" d, dann beide " + G(2) + u", dann mit e " + G(3);
    case S::hardSplit:
        return u"Zuerst a " + G(0) + u" b und c " + G(1) + u" d, dann (c,d) mit e " + G(2) + u", dann mit (a,b) " + G(3);
    }
    return {};
}

// --- Generator and checker -------------------------------------------------------------------

LogicCircuit LogicCircuitGenerator::generate(LogicDifficulty difficulty, SeededRandom &random)
{
    // The shape is drawn first and then one gate per slot. This order of draws decides which
    // circuit a seed gives, so changing it gives other circuits for the same seeds.
    LogicCircuit circuit;
    // Holds for hard, whose case sets only the shape; easy and medium lower it to 2 and 3, one
    // less than their number of inputs.
    int gates = 4;
    switch (difficulty) {
    case LogicDifficulty::easy:
        circuit.shape = random.nextBool() ? S::easyLeft : S::easyRight;
        gates = 2;
        break;
    case LogicDifficulty::medium: {
        static const S shapes[] = {S::mediumLeft, S::mediumRight, S::mediumBalanced};
        circuit.shape = shapes[random.nextInt(3)];
        gates = 3;
        break;
    }
    case LogicDifficulty::hard: {
        static const S shapes[] = {S::hardLeft, S::hardRight, S::hardBalanced, S::hardSplit};
        circuit.shape = shapes[random.nextInt(4)];
        break;
    }
    }
    for (int i = 0; i < gates; ++i)
        circuit.gates.append(gateAt(random.nextInt(3)));
    return circuit;
}

// value(i) yields an empty optional past the end of the list, so missing answers count as wrong
// rows instead of being read out of bounds. With 7 of 8 rows right, ok is false and correctRows is
// 7.
LogicCheckResult LogicCircuitChecker::check(const LogicCircuit &circuit, const QList<std::optional<bool>> &answers)
{
    LogicCheckResult result;
    const QList<LogicTruthRow> rows = circuit.truthTable();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<bool> given = answers.value(i);
        const bool right = given.has_value() && *given == rows[i].output;
        result.rows.append(right);
        result.correctRows += right ? 1 : 0;
    }
    result.totalRows = int(rows.size());
    result.ok = result.correctRows == result.totalRows;
    return result;
}

// Lays stored answers over a copy of the current ones, whose length stays the same: surplus stored
// entries are ignored, and positions beyond the stored ones keep their value. Anything but an
// array changes nothing.
QList<std::optional<bool>> logicReviewAnswers(const nlohmann::ordered_json &stored, QList<std::optional<bool>> current)
{
    if (!stored.is_array())
        return current;
    const qsizetype n = std::min<qsizetype>(qsizetype(stored.size()), current.size());
    for (qsizetype k = 0; k < n; ++k) {
        const nlohmann::ordered_json &v = stored[size_t(k)];
        // Starts empty, so null or an unknown text clears the position instead of leaving the
        // current answer there.
        std::optional<bool> value;
        if (v.is_boolean()) {
            value = v.get<bool>();
        } else if (v.is_number()) {
            value = v.get<double>() != 0;
        } else if (!v.is_null()) {
            // Lower case makes "TRUE" and "true" equal; a value that is not a string is compared
            // by its JSON text.
            const QString text = QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump()).toLower();
            if (text == u"true" || text == u"1")
                value = true;
            else if (text == u"false" || text == u"0")
                value = false;
        }
        current[k] = value;
    }
    return current;
}

// Writes the answers in two forms, as text and as a JSON list: true, unanswered, false become
// "1?0" and [true, null, false]. Without a circuit there is nothing to check, so the state gets an
// empty text, an empty object and false.
QString logicExamAnswer(const std::optional<LogicCircuit> &circuit, const QList<std::optional<bool>> &answers)
{
    if (!circuit)
        return instructorExamState(QStringLiteral("logic"), QString(), nlohmann::ordered_json::object(), false);
    QString given;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::optional<bool> &a : answers) {
        given += !a ? u'?' : *a ? u'1' : u'0';
        list.push_back(a ? nlohmann::ordered_json(*a) : nlohmann::ordered_json());
    }
    const LogicCheckResult result = LogicCircuitChecker::check(*circuit, answers);
    return instructorExamState(QStringLiteral("logic"), given, nlohmann::ordered_json{{"answers", list}}, result.ok,
                               result.correctRows, result.totalRows);
}
