#include "tls_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"

#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

QString labelOf(const QString &name)
{
    const std::optional<TlsMsg> msg = TlsExerciseGenerator::msgByName(name);
    return msg ? TlsExerciseScreenModel::msgLabel(*msg) : name;
}

} // namespace

TlsExerciseScreenModel::TlsExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("cryptoTlsOrder"), ExerciseScoreKind::cryptoTlsOrder}, parent)
{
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
    const auto param = [this](const char *key) { return m_question.params.value(QString::fromLatin1(key)); };
    const auto label = [&](const char *key) { return labelOf(param(key)); };
    LocalizedText t;
    switch (m_question.ask) {
    case TlsAskKind::orderClassic:
        t = {"TLS 1.2 (klassisch): Bringe die Handshake-Schritte in die richtige Reihenfolge.",
             "TLS 1.2 (classic): Put the handshake steps in the correct order.", "TLS 1.2 (clásico): Ordena los pasos del handshake."};
        break;
    case TlsAskKind::orderShort:
        t = {"TLS (kurz): Bringe diese Schritte in die richtige Reihenfolge.", "TLS (short): Put these steps in the correct order.",
             "TLS (corto): Ordena estos pasos."};
        break;
    case TlsAskKind::orderWithSke:
        t = {"TLS mit ServerKeyExchange (z.\u202FB. DHE): Bringe die Schritte in Reihenfolge.",
             "TLS with ServerKeyExchange (e.g. DHE): Put the steps in order.",
             "TLS con ServerKeyExchange (p. ej. DHE): Ordena los pasos."};
        break;
    case TlsAskKind::orderTls13:
        t = {"TLS 1.3 (didaktisch vereinfacht): Bringe die Schritte in Reihenfolge.", "TLS 1.3 (simplified): Put the steps in order.",
             "TLS 1.3 (simplificado): Ordena los pasos."};
        break;
    case TlsAskKind::whoSends: {
        const QString m = label("msg");
        t = {"Wer sendet „" + m + "“?", "Who sends “" + m + "”?", "¿Quién envía “" + m + "”?"};
        break;
    }
    case TlsAskKind::whatNext: {
        const QString m = label("after");
        t = {"Was kommt direkt nach „" + m + "“?", "What comes right after “" + m + "”?", "¿Qué viene justo después de “" + m + "”?"};
        break;
    }
    case TlsAskKind::whichFirst: {
        const QString a = label("a");
        const QString b = label("b");
        t = {"Was kommt zuerst – „" + a + "“ oder „" + b + "“?", "Which comes first – “" + a + "” or “" + b + "”?",
             "¿Qué va primero – “" + a + "” o “" + b + "”?"};
        break;
    }
    case TlsAskKind::purpose: {
        // A topic that names a message shows its label.
        const QString topic = label("topic");
        t = {"Wozu dient „" + topic + "“ im Handshake?", "What is “" + topic + "” for in the handshake?",
             "¿Para qué sirve “" + topic + "” en el handshake?"};
        break;
    }
    case TlsAskKind::missing: {
        QStringList pieces = param("shown").split(QStringLiteral(" → "));
        for (QString &piece : pieces)
            piece = labelOf(piece.trimmed());
        const QString chain = pieces.join(QStringLiteral(" → "));
        t = {"Welcher Schritt fehlt in dieser Kette?\n" + chain, "Which step is missing from this chain?\n" + chain,
             "¿Qué paso falta en esta cadena?\n" + chain};
        break;
    }
    case TlsAskKind::intruder:
        t = {"Welche Nachricht gehört nicht zum TLS-Handshake?", "Which message does not belong to the TLS handshake?",
             "¿Qué mensaje no pertenece al handshake TLS?"};
        break;
    }
    return t.in(lang());
}

const TlsCheckResult *TlsExerciseScreenModel::checked() const
{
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
    if (!dragEnabled() || from < 0 || to < 0 || from >= m_order.size() || to >= m_order.size() || from == to)
        return;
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
        for (int i = 0; i < r.expectedOrder.size(); ++i)
            lines.append(QString::number(i + 1) + QStringLiteral(". ") + msgLabel(r.expectedOrder.at(i)));
        return lines.join(QStringLiteral("\n\n"));
    }
    for (const TlsChoice &c : m_question.choices) {
        if (c.id == r.expectedChoice)
            return choiceLabel(c.label);
    }
    return choiceLabel(r.expectedChoice);
}
