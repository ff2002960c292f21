/*
 * Runs the weighted-scoring exercise: generateAt() draws a question and lists the keys of the
 * asked fields, setText() and chooseBest() take the input, and cells() lays the matrix out for
 * QML. The key lists decide what is asked: they sort cells into given and input, and limit what is
 * stored, restored and judged. checked() hands the texts to NutzwertChecker; checkAnswer() wraps
 * its result in a verdict and keeps the details there, from where shownResult() fetches them for
 * the marks in the cells. generateAt() has to run before restoreAnswer(), which accepts only keys
 * of the present question.
 */
#include "nutzwert_screen.h"

#include "l10n/localized_text.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenNutzwertanalyseScreen("NutzwertanalyseScreen");

using nlohmann::ordered_json;

NutzwertanalyseScreenModel::NutzwertanalyseScreenModel(QObject *parent)
    : ItOpsDifficultyModel({QStringLiteral("nutzwertanalyse"), ExerciseScoreKind::nutzwertanalyse}, true, parent)
{
    // The marks in the cells come from result() of the base class, so a change there has to
    // refresh the cells as well.
    connect(this, &ExerciseScreenModel::changed, this, &NutzwertanalyseScreenModel::cellsChanged);
}

QList<DifficultyTileText> NutzwertanalyseScreenModel::tileTexts() const
{
    // Listed in the order of NutzwertDifficulty: easy, medium, hard.
    return {{{"Matrix weitgehend gefüllt – Nutzwerte, Summe und Sieger", "Matrix mostly filled – utility values, total and winner",
              "Matriz casi llena – valores de utilidad, total y ganador"},
             QStringLiteral("grid_on")},
            {{"Lücken in den Bewertungen + alle Nutzwerte", "Gaps in scores + all utility values",
              "Huecos en puntuaciones + todos los valores de utilidad"},
             QStringLiteral("table_chart")},
            {{"Scores aus dem Szenario eintragen + Nutzwerte", "Enter scores from the scenario + utility values",
              "Introducir puntuaciones desde el escenario + valores de utilidad"},
             QStringLiteral("description")}};
}

void NutzwertanalyseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // Inside an exam the seed alone (with the difficulty) fixes the question.
    const std::optional<int> seed = mode() == Practice ? std::nullopt : taskSeed();
    // The cast relies on the enum's order: 0 is easy, 1 medium, 2 hard. In practice mode no seed
    // is passed, and the generator draws one itself.
    m_question = NutzwertanalyseGenerator::generate(random, NutzwertDifficulty(difficulty),
                                                    seed ? std::optional<qint64>(*seed) : std::nullopt);
    // The key lists are rebuilt from the new question, and old texts, choice and reveal flag are
    // dropped, before the signals are emitted. Otherwise a text typed for the last question would
    // show up under the same key in this one.
    m_scoreKeys.clear();
    m_nutzwertKeys.clear();
    m_totalKeys.clear();
    for (const NutzwertCell &c : m_question->scoreCells)
        m_scoreKeys.append(NutzwertKeys::score(c.criterion, c.alternative));
    for (const NutzwertCell &c : m_question->nutzwertCells)
        m_nutzwertKeys.append(NutzwertKeys::nutzwert(c.criterion, c.alternative));
    if (m_question->askTotals)
        for (int a = 0; a < m_question->alternatives.size(); ++a)
            m_totalKeys.append(NutzwertKeys::total(a));
    m_texts.clear();
    m_best.reset();
    m_revealed = false;
    Q_EMIT taskChanged();
    Q_EMIT cellsChanged();
}

QString NutzwertanalyseScreenModel::scaleHint() const
{
    if (!m_question)
        return {};
    switch (m_question->scale) {
    case NutzwertScale::points1to10:
        return ItOpsText::in({"Skala: 1 (sehr gut) bis 10 (sehr schlecht)", "Scale: 1 (very good) to 10 (very poor)",
                              "Escala: 1 (muy bueno) a 10 (muy malo)"});
    case NutzwertScale::schoolGrades:
        return ItOpsText::in({"Skala: Schulnoten 1 (sehr gut) bis 6 (ungenügend)", "Scale: school grades 1 (very good) to 6 (fail)",
                              "Escala: notas 1 (muy bueno) a 6 (insuficiente)"});
    case NutzwertScale::binary:
        return ItOpsText::in({"Skala: 1 = Nachteil, 2 = Vorteil (aus dem Text ableiten)",
                              "Scale: 1 = disadvantage, 2 = advantage (derive from the text)",
                              "Escala: 1 = desventaja, 2 = ventaja (derivar del texto)"});
    }
    return {};
}

QString NutzwertanalyseScreenModel::formulaHint() const
{
    // School grades turn round within 1 to 6, so by this formula a weight of 20 with grade 2 gives
    // 20 × 5 = 100.
    if (m_question && m_question->scale == NutzwertScale::schoolGrades)
        return ItOpsText::in({"Nutzwert = Gewichtung × Punkte (Note 1→6 Pkt … Note 6→1 Pkt)",
                              "Utility = weight × points (grade 1→6 pts … grade 6→1 pts)",
                              "Utilidad = peso × puntos (nota 1→6 pts … nota 6→1 pts)"});
    return ItOpsText::in({"Nutzwert = Gewichtung × Punkte (1→10 Pkt … 10→1 Pkt)", "Utility = weight × points (1→10 pts … 10→1 pts)",
                          "Utilidad = peso × puntos (1→10 pts … 10→1 pts)"});
}

NutzwertCheckResult NutzwertanalyseScreenModel::checked() const
{
    if (!m_question)
        return {};
    QHash<QString, QString> scores, nutzwerte, totals;
    // Each asked key is entered, with an empty text where nothing was typed. Texts under keys that
    // are not asked stay out.
    for (const QString &k : m_scoreKeys)
        scores.insert(k, m_texts.value(k));
    for (const QString &k : m_nutzwertKeys)
        nutzwerte.insert(k, m_texts.value(k));
    for (const QString &k : m_totalKeys)
        totals.insert(k, m_texts.value(k));
    // Weighted values go before scores here. All three hashes have the same type, so the compiler
    // would not notice a swap.
    return NutzwertChecker::check(*m_question, m_best, nutzwerte, scores, totals);
}

std::optional<NutzwertCheckResult> NutzwertanalyseScreenModel::shownResult() const
{
    // No marks inside a live exam.
    if (!result() || mode() == Exam)
        return std::nullopt;
    // The pointer form of any_cast yields null when the detail is empty or holds another type,
    // where the reference form would throw.
    if (const auto *r = std::any_cast<NutzwertCheckResult>(&result()->detail))
        return *r;
    return std::nullopt;
}

// Returns one flat list, row by row: a head row, one row per criterion and the total row. Each row
// has 2 + 2 × alternatives cells, so three alternatives make 8 columns and four criteria then make
// 6 rows, 48 cells in all. A cell added to one row needs a counterpart in the others, or the
// columns shift.
QVariantList NutzwertanalyseScreenModel::cells() const
{
    QVariantList out;
    if (!m_question)
        return out;
    const NutzwertQuestion &q = *m_question;
    const std::optional<NutzwertCheckResult> shown = shownResult();
    const auto cell = [](const QString &key, const QString &kind, const QString &text, bool bold = false,
                         const QString &mark = QString()) {
        return QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("kind"), kind}, {QStringLiteral("text"), text},
                           {QStringLiteral("bold"), bold}, {QStringLiteral("mark"), mark}};
    };
    // A key that is not asked shows its expected value as given. An asked one shows only the typed
    // text, so the solution does not reach QML through an input cell.
    const auto field = [&](const QString &key, const QStringList &asked, int expected) {
        if (!asked.contains(key))
            return cell(key, QStringLiteral("given"), QString::number(expected));
        QString mark;
        // No mark is set while no result may be shown, or when the checker has no verdict for this
        // key.
        if (shown)
            if (const std::optional<bool> ok = shown->verdictOf(key))
                mark = *ok ? QStringLiteral("ok") : QStringLiteral("wrong");
        // Bold type hangs on the key's first letter, so a change to the key format in NutzwertKeys
        // can change the look.
        return cell(key, QStringLiteral("input"), m_texts.value(key), key.startsWith(u't'), mark);
    };
    out.append(cell(QStringLiteral("h_c"), QStringLiteral("head"), ItOpsText::in({"Kriterium", "Criterion", "Criterio"})));
    out.append(cell(QStringLiteral("h_w"), QStringLiteral("head"), ItOpsText::in({"Gew. %", "Wgt %", "Peso %"})));
    for (int a = 0; a < q.alternatives.size(); ++a) {
        out.append(cell(QStringLiteral("h_s%1").arg(a), QStringLiteral("head"),
                        q.alternatives.at(a) + u'\n' + ItOpsText::in({"Bewertung", "Score", "Nota"})));
        out.append(cell(QStringLiteral("h_n%1").arg(a), QStringLiteral("head"), ItOpsText::in({"Nutzwert", "Utility", "Utilidad"})));
    }
    for (int c = 0; c < q.criteria.size(); ++c) {
        out.append(cell(QStringLiteral("c_%1").arg(c), QStringLiteral("label"), q.criteria.at(c).name));
        out.append(cell(QStringLiteral("w_%1").arg(c), QStringLiteral("label"), QString::number(q.criteria.at(c).weight) + QStringLiteral(" %")));
        for (int a = 0; a < q.alternatives.size(); ++a) {
            out.append(field(NutzwertKeys::score(c, a), m_scoreKeys, q.scores[c][a]));
            out.append(field(NutzwertKeys::nutzwert(c, a), m_nutzwertKeys, q.nutzwerte[c][a]));
        }
    }
    out.append(cell(QStringLiteral("sum"), QStringLiteral("label"), ItOpsText::in({"Summe", "Total", "Suma"}), true));
    // The empty cells hold the places of the weight and score columns, which have no total.
    out.append(cell(QStringLiteral("sum_w"), QStringLiteral("empty"), QString()));
    for (int a = 0; a < q.alternatives.size(); ++a) {
        out.append(cell(QStringLiteral("sum_s%1").arg(a), QStringLiteral("empty"), QString()));
        out.append(field(NutzwertKeys::total(a), m_totalKeys, q.totals[a]));
    }
    return out;
}

QString NutzwertanalyseScreenModel::bestVerdict() const
{
    const std::optional<NutzwertCheckResult> shown = shownResult();
    // Also keeps the name of the best alternative hidden in a live exam, since shownResult() is
    // empty there.
    if (!shown || !m_question || !m_question->askBest)
        return {};
    // The best alternative by name either way: a lone tick under the chips reads as a stray mark.
    return (bestOk() ? QStringLiteral("✓ ") : QStringLiteral("→ ")) + m_question->alternatives.value(m_question->bestIndex);
}

// Compares the choice at once, with or without a result; bestVerdict() asks shownResult() before
// it uses this.
bool NutzwertanalyseScreenModel::bestOk() const
{
    return m_question && m_best && *m_best == m_question->bestIndex;
}

void NutzwertanalyseScreenModel::setText(const QString &key, const QString &text)
{
    if (!editable() || !(m_scoreKeys.contains(key) || m_nutzwertKeys.contains(key) || m_totalKeys.contains(key)))
        return;
    // An unchanged text ends here without counting as an edit. An untouched field reads as empty,
    // so writing an empty text into it changes nothing either.
    if (m_texts.value(key) == text)
        return;
    m_texts.insert(key, text);
    inputsEdited();
    Q_EMIT cellsChanged();
}

// The order is scores, weighted values, totals; numberProblemLine() reports the first problem
// found in it.
QList<TypedNumberText> NutzwertanalyseScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    for (const QStringList *keys : {&m_scoreKeys, &m_nutzwertKeys, &m_totalKeys}) {
        for (const QString &key : *keys)
            texts << TypedNumberText{m_texts.value(key)};
    }
    return texts;
}

QString NutzwertanalyseScreenModel::numberProblemLine() const
{
    for (const TypedNumberText &typed : typedNumbers()) {
        const QString problem = numberProblem(typed.text);
        if (!problem.isEmpty())
            return QStringLiteral("„%1“: %2").arg(typed.text.trimmed(), problem);
    }
    return {};
}

// A choice can be replaced but not taken back. Unlike in setText(), choosing the same index again
// still counts as an edit.
void NutzwertanalyseScreenModel::chooseBest(int index)
{
    if (!editable() || !m_question || index < 0 || index >= m_question->alternatives.size())
        return;
    m_best = index;
    inputsEdited();
    Q_EMIT cellsChanged();
}

ExerciseVerdict NutzwertanalyseScreenModel::checkAnswer() const
{
    ExerciseVerdict v;
    // Without a question the verdict keeps its defaults apart from the dash.
    if (!m_question) {
        v.given = QStringLiteral("—");
        return v;
    }
    const NutzwertCheckResult r = checked();
    // A revealed solution earns nothing; its banner still says that it is right.
    v.ok = r.allCorrect && !m_revealed;
    v.bannerOk = r.allCorrect;
    v.message = r.summary;
    v.given = r.summary;
    // With the solution revealed, a matrix of 12 asked parts counts as 0 of 12, even though each
    // field is right.
    v.correctParts = m_revealed ? 0 : r.correct;
    v.totalParts = r.total;
    // shownResult() reads this back by its exact type, so both places have to change together.
    v.detail = r;
    return v;
}

ordered_json NutzwertanalyseScreenModel::answerState() const
{
    const auto section = [this](const QStringList &keys) {
        ordered_json out = ordered_json::object();
        for (const QString &k : keys)
            out[json::toStdString(k)] = json::toStdString(m_texts.value(k));
        return out;
    };
    // nlohmann::json turns a braced list into an object only if each element is a pair led by a
    // string; an element of another shape would make it an array. An unmade choice is stored as
    // null.
    ordered_json state{{"scores", section(m_scoreKeys)},
                       {"nutzwerte", section(m_nutzwertKeys)},
                       {"totals", section(m_totalKeys)},
                       {"best", m_best ? ordered_json(*m_best) : ordered_json()}};
    // Saved so that a restored answer which came from the solution still earns nothing.
    if (m_revealed)
        state["revealed"] = true;
    return state;
}

void NutzwertanalyseScreenModel::restoreAnswer(const QVariantMap &state)
{
    m_texts.clear();
    for (const char *name : {"scores", "nutzwerte", "totals"}) {
        const QVariantMap section = state.value(QString::fromLatin1(name)).toMap();
        // Keys that the present question does not ask are dropped, and a null value becomes an
        // empty text.
        for (auto it = section.cbegin(); it != section.cend(); ++it)
            if (m_scoreKeys.contains(it.key()) || m_nutzwertKeys.contains(it.key()) || m_totalKeys.contains(it.key()))
                m_texts.insert(it.key(), it.value().isNull() ? QString() : it.value().toString());
    }
    const QVariant best = state.value(QStringLiteral("best"));
    bool ok = false;
    // Reads the index through its text, so the number 2 and the string "2" both give 2. Null,
    // missing or non-numeric values leave the choice unset.
    const int index = best.toString().trimmed().toInt(&ok);
    m_best = best.isValid() && !best.isNull() && ok ? std::optional<int>(index) : std::nullopt;
    m_revealed = state.value(QStringLiteral("revealed")).toBool();
    Q_EMIT cellsChanged();
}

// Overwrites the user's entries with the solution and fills the keys that are not asked too. Those
// have no effect, because cells(), checked() and answerState() look up texts for asked keys only.
QString NutzwertanalyseScreenModel::applySolution()
{
    if (!m_question)
        return {};
    const NutzwertQuestion &q = *m_question;
    for (int c = 0; c < q.criteria.size(); ++c)
        for (int a = 0; a < q.alternatives.size(); ++a) {
            m_texts.insert(NutzwertKeys::score(c, a), QString::number(q.scores[c][a]));
            m_texts.insert(NutzwertKeys::nutzwert(c, a), QString::number(q.nutzwerte[c][a]));
        }
    for (int a = 0; a < q.totals.size(); ++a)
        m_texts.insert(NutzwertKeys::total(a), QString::number(q.totals[a]));
    m_best = q.bestIndex;
    // Stays set through later edits until generateAt() clears it or restoreAnswer() loads another
    // state, so retyping a value does not win the points back.
    m_revealed = true;
    Q_EMIT cellsChanged();
    return {};
}
