/*
 * Runs the DNS exercise, which has two forms chosen by chain(): putting the steps of a name
 * resolution in order, or reading one value from zone records. The chain form keeps its answer in
 * m_order, the zone form in the text field, and checking, saving, restoring and solving each
 * branch on the form. checkAnswer puts the DnsCheckResult into the verdict's detail, and checked()
 * takes it out again for the tile colours, the mark and the expected line. Methods that change the
 * answer emit taskChanged so the view reads the getters anew.
 */
#include "dns_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

// One message serves both forms, so it names the order as well as the record types.
QString wrongMessage()
{
    return LocalizedText{"Noch nicht – prüfe die Reihenfolge bzw. CNAME/PTR.", "Not yet – check the order or CNAME/PTR.",
                         "Aún no – revisa el orden o CNAME/PTR."}
        .in(lang());
}

} // namespace

DnsExerciseScreenModel::DnsExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("dns"), ExerciseScoreKind::dns}, parent), m_answer(new TextController(this))
{
    // Marks and the expected line depend on the result and solution state in the base class, so
    // its signal is relayed to the properties of this class.
    connect(this, &ExerciseScreenModel::changed, this, &DnsExerciseScreenModel::taskChanged);
    // Question and step texts are translated on each read, so a new language only has to make the
    // view read them again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &DnsExerciseScreenModel::taskChanged);
}

// Each zone kind asks for a different field of the same question, and the names in the text come
// from the same data as the records shown.
QString DnsExerciseScreenModel::zoneQuestion() const
{
    const DnsQuestion &q = m_question;
    const QString l = lang();
    switch (q.zoneKind) {
    case DnsZoneKind::a: {
        // When the host equals the zone's own label, the question asks about the bare zone name;
        // otherwise it uses the full host name.
        const QString name = q.host == q.label ? q.zone() : q.fqdn();
        return LocalizedText{"Welche IPv4-Adresse hat " + name + "? (CNAME ggf. folgen)",
                             "What IPv4 address does " + name + " have? (follow CNAME if needed)",
                             "¿Qué IPv4 tiene " + name + "? (sigue el CNAME si hace falta)"}
            .in(l);
    }
    case DnsZoneKind::aaaa:
        return LocalizedText{"Welche IPv6-Adresse hat " + q.shop() + "?", "What IPv6 address does " + q.shop() + " have?",
                             "¿Qué IPv6 tiene " + q.shop() + "?"}
            .in(l);
    case DnsZoneKind::mx:
        return LocalizedText{"Welcher Mailserver (MX) ist für " + q.zone() + " zuständig?",
                             "Which mail server (MX) is responsible for " + q.zone() + "?",
                             "¿Qué servidor de correo (MX) responde por " + q.zone() + "?"}
            .in(l);
    case DnsZoneKind::ns:
        return LocalizedText{"Welcher Nameserver (NS) ist für " + q.zone() + " zuständig?",
                             "Which name server (NS) is responsible for " + q.zone() + "?",
                             "¿Qué servidor de nombres (NS) responde por " + q.zone() + "?"}
            .in(l);
    case DnsZoneKind::cname:
        return LocalizedText{"Wohin zeigt der CNAME von " + q.www() + "?", "Where does the CNAME of " + q.www() + " point?",
                             "¿Adónde apunta el CNAME de " + q.www() + "?"}
            .in(l);
    // The two PTR kinds start from the same IPv4 address: this one asks for the name the record
    // points to, the next for the in-addr.arpa name under which it is stored.
    case DnsZoneKind::ptrHost:
        return LocalizedText{"Welcher Name steht im PTR für " + q.ipv4 + "?", "Which name is in the PTR for " + q.ipv4 + "?",
                             "¿Qué nombre hay en el PTR de " + q.ipv4 + "?"}
            .in(l);
    case DnsZoneKind::ptrName:
        return LocalizedText{"Wie lautet der Reverse-Lookup-Name (in-addr.arpa) zu " + q.ipv4 + "?",
                             "What is the reverse-lookup name (in-addr.arpa) for " + q.ipv4 + "?",
                             "¿Cuál es el nombre inverso (in-addr.arpa) de " + q.ipv4 + "?"}
            .in(l);
    }
    return {};
}

QString DnsExerciseScreenModel::task() const
{
    // Everything below words the ordering task; the zone form has its own question for each record
    // type.
    if (!chain())
        return zoneQuestion();
    const QString f = m_question.fqdn();
    const QString ip = m_question.ipv4;
    return LocalizedText{"Bringe die DNS-Auflösung für " + f + " (A → " + ip + ") in die richtige Reihenfolge.",
                         "Put the DNS resolution for " + f + " (A → " + ip + ") in the correct order.",
                         "Ordena la resolución DNS de " + f + " (A → " + ip + ")."}
        .in(lang());
}

QVariantList DnsExerciseScreenModel::givenRows() const
{
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    return {row(QStringLiteral("FQDN"), m_question.fqdn()), row(QStringLiteral("Typ"), QStringLiteral("A")),
            row(QStringLiteral("IPv4"), m_question.ipv4)};
}

// Turns the records into maps because QML reads them by key; their order stays that of the
// question.
QVariantList DnsExerciseScreenModel::records() const
{
    QVariantList out;
    for (const DnsRr &rr : m_question.records)
        out.append(QVariantMap{{QStringLiteral("owner"), rr.owner},
                               {QStringLiteral("type"), rr.type},
                               {QStringLiteral("rdata"), rr.rdata}});
    return out;
}

// Full sentence for a tile, filled with the names of the current question. applySolution uses it
// too, so the written solution matches the tiles word for word.
QString DnsExerciseScreenModel::stepText(DnsChainStep step) const
{
    const DnsQuestion &q = m_question;
    const QString f = q.fqdn();
    const QString z = q.zone();
    const QString t = q.tld;
    switch (step) {
    case DnsChainStep::clientResolver:
        return LocalizedText{"Client fragt den Resolver rekursiv nach " + f + ".",
                             "The client asks the resolver recursively for " + f + ".",
                             "El cliente pregunta al resolver de forma recursiva por " + f + "."}
            .in(lang());
    case DnsChainStep::resolverRoot:
        return LocalizedText{"Resolver fragt einen Root-Server: Wer ist zuständig für ." + t + "?",
                             "The resolver asks a root server: who is responsible for ." + t + "?",
                             "El resolver pregunta a un root: ¿quién responde por ." + t + "?"}
            .in(lang());
    case DnsChainStep::resolverTld:
        return LocalizedText{"Resolver fragt den TLD-Server ." + t + ": NS für " + z + "?",
                             "The resolver asks the TLD server ." + t + ": NS for " + z + "?",
                             "El resolver pregunta al TLD ." + t + ": ¿NS de " + z + "?"}
            .in(lang());
    case DnsChainStep::resolverAuth:
        return LocalizedText{"Resolver fragt den autoritativen NS von " + z + ": A-Record für " + f + "?",
                             "The resolver asks the authoritative NS of " + z + ": A record for " + f + "?",
                             "El resolver pregunta al NS autoritativo de " + z + ": ¿registro A de " + f + "?"}
            .in(lang());
    case DnsChainStep::resolverClient:
        return LocalizedText{"Resolver antwortet dem Client: " + f + " → " + q.ipv4,
                             "The resolver answers the client: " + f + " → " + q.ipv4,
                             "El resolver responde al cliente: " + f + " → " + q.ipv4}
            .in(lang());
    }
    return {};
}

// Short form without question data or translation, used for the given answer in the verdict, which
// therefore reads the same in each language.
QString DnsExerciseScreenModel::stepLabel(DnsChainStep step)
{
    switch (step) {
    case DnsChainStep::clientResolver:
        return QStringLiteral("Client→Resolver");
    case DnsChainStep::resolverRoot:
        return QStringLiteral("Resolver→Root");
    case DnsChainStep::resolverTld:
        return QStringLiteral("Resolver→TLD");
    case DnsChainStep::resolverAuth:
        return QStringLiteral("Resolver→Auth");
    case DnsChainStep::resolverClient:
        return QStringLiteral("Resolver→Client");
    }
    return {};
}

// Null until there is a result whose detail is a DnsCheckResult. The pointer refers to data owned
// by result(), so fetch it again after the result changes.
const DnsCheckResult *DnsExerciseScreenModel::checked() const
{
    return result() ? std::any_cast<DnsCheckResult>(&result()->detail) : nullptr;
}

QVariantList DnsExerciseScreenModel::steps() const
{
    const DnsCheckResult *r = checked();
    QVariantList out;
    for (int i = 0; i < m_order.size(); ++i) {
        const DnsChainStep step = m_order.at(i);
        // The key is the step's stable name, the same one answerState saves, while the text varies
        // with language and question.
        out.append(QVariantMap{{QStringLiteral("key"), DnsX::stepName(step)},
                               {QStringLiteral("text"), stepText(step)},
                               {QStringLiteral("wrong"), r && !r->ok && r->wrongSteps.contains(i)},
                               {QStringLiteral("ok"), r && r->ok}});
    }
    return out;
}

QString DnsExerciseScreenModel::mark() const
{
    if (!checked())
        return {};
    return checked()->ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

QString DnsExerciseScreenModel::expectedLine() const
{
    const DnsCheckResult *r = checked();
    // Only the zone form gets this line, after a wrong answer and with the solution shown. The
    // test for r must stay ahead of r->ok.
    if (chain() || !r || r->ok || !solutionShown())
        return {};
    return LocalizedText{"Erwartet: ", "Expected: ", "Esperado: "}.in(lang()) + r->expected;
}

void DnsExerciseScreenModel::moveStep(int from, int to)
{
    // QList::move needs both indices inside the list, so they are checked first. Dropping a tile
    // on its own place ends here too and does not count as an edit.
    if (!dragEnabled() || from < 0 || to < 0 || from >= m_order.size() || to >= m_order.size() || from == to)
        return;
    // Takes the tile out and inserts it at the target, shifting those between: moving 0 to 2 turns
    // A, B, C into B, C, A. It is not a swap.
    m_order.move(from, to);
    Q_EMIT taskChanged();
    inputsEdited();
}

void DnsExerciseScreenModel::generateTask(SeededRandom &random)
{
    // Question and shuffle draw from the same random source, so the order of these two calls is
    // part of what a seed produces.
    m_question = DnsExerciseGenerator::generate(random);
    // Done for zone questions as well, so m_order belongs to the current task in either form.
    m_order = shuffledChain(random);
    m_answer->clear();
    Q_EMIT taskChanged();
}

ExerciseVerdict DnsExerciseScreenModel::checkAnswer() const
{
    // Only the input of the current form is judged; the other one is ignored.
    const DnsCheckResult r = chain() ? DnsExerciseGenerator::checkChain(m_question, m_order)
                                     : DnsExerciseGenerator::checkZone(m_question, m_answer->text());
    ExerciseVerdict v;
    v.ok = r.ok;
    v.message = r.ok ? correctVerdict()
                     : wrongMessage();
    if (chain()) {
        // The given answer lists the steps in the user's order, for example "Client→Resolver →
        // Resolver→Root" for the first two.
        QStringList labels;
        for (DnsChainStep s : m_order)
            labels.append(stepLabel(s));
        v.given = labels.join(QStringLiteral(" → "));
    } else {
        v.given = m_answer->text().trimmed();
    }
    // Must stay a DnsCheckResult, the type that checked() and revealedReviewVerdict cast to.
    v.detail = r;
    return v;
}

nlohmann::ordered_json DnsExerciseScreenModel::answerState() const
{
    if (chain()) {
        // Steps are saved by name and not by enum number, so reordering the enum does not change
        // the meaning of a saved answer.
        nlohmann::ordered_json order = nlohmann::ordered_json::array();
        for (DnsChainStep s : m_order)
            order.push_back(DnsX::stepName(s).toStdString());
        return {{"ask", "chain"}, {"order", order}};
    }
    // The text is trimmed here as in the verdict's given answer, so outer spaces are not saved.
    return {{"ask", "zone"}, {"answer", m_answer->text().trimmed().toStdString()}};
}

void DnsExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    // Either the saved form or the current question can select the chain branch, so a state
    // without "ask" still restores its order when the task is a chain.
    if (state.value(QStringLiteral("ask")).toString() == u"chain" || chain()) {
        QList<DnsChainStep> restored;
        for (const QVariant &entry : state.value(QStringLiteral("order")).toList()) {
            // A name that matches no step gives an empty optional and is skipped.
            if (const std::optional<DnsChainStep> step = DnsX::stepFromName(entry.toString()))
                restored.append(*step);
        }
        // With nothing usable in the state, the shuffled order from generateTask stays, so the
        // tiles do not vanish.
        if (!restored.isEmpty())
            m_order = restored;
    }
    // A saved chain has no "answer" key, and the text field is then left as it is.
    if (state.contains(QStringLiteral("answer")))
        m_answer->setText(state.value(QStringLiteral("answer")).toString());
    // A review shows the expected value under a wrong zone answer.
    setSolutionShown(true);
    Q_EMIT taskChanged();
}

// Puts the solution into the inputs and returns it as text: the expected value for a zone
// question, the numbered steps for a chain.
QString DnsExerciseScreenModel::applySolution()
{
    if (chain()) {
        m_order = DnsX::solutionChain();
    } else {
        m_answer->setText(m_question.expectedZone());
    }
    setSolutionShown(true);
    Q_EMIT taskChanged();
    if (!chain())
        return m_question.expectedZone();
    QStringList lines;
    const QList<DnsChainStep> &solution = DnsX::solutionChain();
    // Numbering starts at 1 while the list starts at 0, giving "1. " before the client's request;
    // the join leaves a blank line between steps.
    for (int i = 0; i < solution.size(); ++i)
        lines.append(QString::number(i + 1) + QStringLiteral(". ") + stepText(solution.at(i)));
    return lines.join(QStringLiteral("\n\n"));
}

std::optional<ExerciseVerdict> DnsExerciseScreenModel::revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const
{
    // Only a wrong stored answer shows a verdict beside the solution; a chain shows it without
    // red tiles, since the tiles now hold the solution order.
    if (!stored || stored->ok)
        return std::nullopt;
    // The zone verdict can stay unchanged, because its expected line needs the wrong result to
    // appear.
    if (!chain())
        return stored;
    ExerciseVerdict v = *stored;
    // This form of any_cast throws if the detail has another type, so a stored chain verdict must
    // carry the DnsCheckResult set by checkAnswer.
    DnsCheckResult r = std::any_cast<DnsCheckResult>(stored->detail);
    // Clears only the positions and leaves ok false. In steps() each tile then gets neither
    // "wrong" nor "ok", while mark() still reports the answer as wrong. The work is done on
    // copies, so the stored verdict keeps its positions.
    r.wrongSteps.clear();
    v.detail = r;
    return v;
}
