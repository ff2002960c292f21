/*
 * Runs a TLS question in one of two modes: putting messages in order or picking one option.
 * generateTask fills m_question and the learner's working state, m_order and m_selected; moveStep
 * and select change that state, and checkAnswer grades it. The detailed check result travels
 * inside the verdict, from where checked() takes it back so that steps() and choices() can mark
 * right and wrong entries. Saving, restoring and revealing the solution work on the same two
 * members.
 */
#include "tls_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"

#include <nlohmann/json.hpp>

namespace {

// Read anew on each call, so texts follow a language change without being stored.
QString lang() { return AppL10n::instance()->language(); }

} // namespace

TlsExerciseScreenModel::TlsExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("cryptoTlsOrder"), ExerciseScoreKind::cryptoTlsOrder}, parent)
{
    // The properties notify through taskChanged, so both sources are passed on to it: a change in
    // the base, which can alter dragEnabled or the marks, and a change of language, which alters
    // the texts.
    connect(this, &ExerciseScreenModel::changed, this, &TlsExerciseScreenModel::taskChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &TlsExerciseScreenModel::taskChanged);
}

QString TlsExerciseScreenModel::msgLabel(TlsMsg msg)
{
    return TlsX::label(msg, lang());
}

QString TlsExerciseScreenModel::choiceLabel(const QString &key)
{
    return TlsX::choiceLabel(key, lang());
}

QString TlsExerciseScreenModel::instruction() const
{
    return (orderMode() ? LocalizedText{"Ziehe die Nachrichten in die richtige Reihenfolge.",
                                        "Drag the messages into the correct order.", "Arrastra los mensajes al orden correcto."}
                        : LocalizedText{"Wähle die richtige Antwort.", "Choose the correct answer.", "Elige la respuesta correcta."})
        .in(lang());
}

QString TlsExerciseScreenModel::prompt() const
{
    return TlsExerciseGenerator::promptText(m_question, lang());
}

const TlsCheckResult *TlsExerciseScreenModel::checked() const
{
    // The pointer form of any_cast gives null instead of throwing when the detail holds another
    // type. The pointer leads into the stored result, so it must not be kept beyond that result.
    return result() ? std::any_cast<TlsCheckResult>(&result()->detail) : nullptr;
}

QVariantList TlsExerciseScreenModel::steps() const
{
    const TlsCheckResult *r = checked();
    QVariantList out;
    for (int i = 0; i < m_order.size(); ++i) {
        out.append(QVariantMap{{QStringLiteral("key"), TlsX::name(m_order.at(i))},
                               {QStringLiteral("text"), msgLabel(m_order.at(i))},
                               {QStringLiteral("wrong"), r && !r->ok && r->wrongPositions.contains(i)},
                               {QStringLiteral("ok"), r && r->ok}});
    }
    return out;
}

QVariantList TlsExerciseScreenModel::choices() const
{
    const TlsCheckResult *r = checked();
    QVariantList out;
    for (const TlsChoice &c : m_question.choices) {
        // An empty optional equals no id, so nothing appears selected before the first choice. The
        // mark below goes to the selected option alone; the correct one is not revealed by it.
        const bool selected = m_selected == c.id;
        out.append(QVariantMap{{QStringLiteral("id"), c.id},
                               {QStringLiteral("text"), choiceLabel(c.label)},
                               {QStringLiteral("selected"), selected},
                               {QStringLiteral("mark"), selected && r ? QString::fromLatin1(r->ok ? "ok" : "wrong") : QString()}});
    }
    return out;
}

void TlsExerciseScreenModel::moveStep(int from, int to)
{
    // A drop on the same place stops here too, so it does not count as an edit.
    if (!dragEnabled() || from < 0 || to < 0 || from >= m_order.size() || to >= m_order.size() || from == to)
        return;
    // `to` is the index after removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    m_order.move(from, to);
    Q_EMIT taskChanged();
    inputsEdited();
}

void TlsExerciseScreenModel::select(const QString &id)
{
    if (!dragEnabled() || orderMode())
        return;
    m_selected = id;
    Q_EMIT taskChanged();
    inputsEdited();
}

void TlsExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = TlsExerciseGenerator::generate(random);
    m_order = m_question.shuffledOrder;
    // Without this reset the choice from the previous question would satisfy canCheck() for the
    // new one.
    m_selected.reset();
    Q_EMIT taskChanged();
}

TlsCheckResult TlsExerciseScreenModel::currentCheck() const
{
    return TlsExerciseGenerator::check(m_question, m_selected, m_order);
}

ExerciseVerdict TlsExerciseScreenModel::checkAnswer() const
{
    const TlsCheckResult r = currentCheck();
    ExerciseVerdict v;
    v.ok = r.ok;
    v.message = r.ok ? correctVerdict()
                     : LocalizedText{"Noch nicht – prüfe deine Antwort.", "Not yet – check your answer.",
                                     "Aún no – revisa tu respuesta."}
                           .in(lang());
    v.given = orderMode() ? TlsExerciseGenerator::orderSummary(m_order) : m_selected.value_or(QString());
    v.correctParts = r.correctParts;
    v.totalParts = r.totalParts;
    // checked() depends on this: without the detail a graded task would show no marks.
    v.detail = r;
    return v;
}

nlohmann::ordered_json TlsExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state{{"ask", TlsX::name(m_question.ask).toStdString()}};
    if (orderMode()) {
        nlohmann::ordered_json order = nlohmann::ordered_json::array();
        for (TlsMsg m : m_order)
            order.push_back(TlsX::name(m).toStdString());
        state["order"] = order;
    } else {
        // No choice is saved as an empty string, which restoreAnswer skips, so an unanswered
        // question stays unanswered after the round trip.
        state["choice"] = m_selected.value_or(QString()).toStdString();
    }
    return state;
}

void TlsExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    // Names that are no message are skipped; none at all leave the shown order in place.
    QList<TlsMsg> restored;
    for (const QVariant &entry : state.value(QStringLiteral("order")).toList()) {
        if (const std::optional<TlsMsg> msg = TlsExerciseGenerator::msgByName(entry.toString()))
            restored.append(*msg);
    }
    if (!restored.isEmpty())
        m_order = restored;
    const QString choice = state.value(QStringLiteral("choice")).toString();
    if (!choice.isEmpty())
        m_selected = choice;
    Q_EMIT taskChanged();
}

QString TlsExerciseScreenModel::applySolution()
{
    // The verdict of the wrong answer, taken before the solution replaces it.
    const TlsCheckResult r = checked() ? *checked() : currentCheck();
    if (orderMode())
        m_order = m_question.correctOrder;
    else
        m_selected = m_question.correctChoiceId;
    Q_EMIT taskChanged();
    if (orderMode()) {
        QStringList lines;
        // Built from the expected order in the check result, numbered from 1 and set apart by
        // blank lines: "1. …", then "2. …".
        for (int i = 0; i < r.expectedOrder.size(); ++i)
            lines.append(QString::number(i + 1) + QStringLiteral(". ") + msgLabel(r.expectedOrder.at(i)));
        return lines.join(QStringLiteral("\n\n"));
    }
    for (const TlsChoice &c : m_question.choices) {
        if (c.id == r.expectedChoice)
            return choiceLabel(c.label);
    }
    // Reached when no option carries the expected id; the id itself then serves as the label key.
    return choiceLabel(r.expectedChoice);
}
