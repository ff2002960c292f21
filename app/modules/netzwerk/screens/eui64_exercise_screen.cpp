/*
 * Runs an exercise that converts a MAC address to its modified EUI-64 or back, with m_question
 * fixing the direction and one text controller taking the answer. generateTask replaces the
 * question and clears the text, checkAnswer hands the trimmed text to the generator's check, and
 * the display getters work out their strings on demand from the question and the base class's
 * result. No string is cached, so taskChanged is what makes QML read the getters again.
 */
#include "eui64_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

} // namespace

Eui64ExerciseScreenModel::Eui64ExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("eui64"), ExerciseScoreKind::eui64}, parent), m_answer(new TextController(this))
{
    // mark(), diffAnswer() and derived() depend on the base class's result, so its changes are
    // passed on as taskChanged, the signal those properties notify with.
    connect(this, &ExerciseScreenModel::changed, this, &Eui64ExerciseScreenModel::taskChanged);
    // A language switch alters the texts but no state of this model, so it needs the same signal.
    connect(AppL10n::instance(), &AppL10n::changed, this, &Eui64ExerciseScreenModel::taskChanged);
}

QString Eui64ExerciseScreenModel::task() const
{
    if (m_question.ask == Eui64Ask::macToEui)
        return LocalizedText{"Bilde die modified-EUI-64 Interface-ID aus dieser MAC-Adresse.",
                             "Build the modified EUI-64 interface ID from this MAC address.",
                             "Forma el EUI-64 modificado a partir de esta dirección MAC."}
            .in(lang());
    return LocalizedText{"Leite die ursprüngliche MAC-Adresse aus der EUI-64 / IPv6-Interface-ID ab.",
                         "Derive the original MAC address from the EUI-64 / IPv6 interface ID.",
                         "Obtén la MAC original a partir del EUI-64 / ID de interfaz IPv6."}
        .in(lang());
}

QString Eui64ExerciseScreenModel::givenLabel() const
{
    if (m_question.ask == Eui64Ask::macToEui)
        return LocalizedText{"MAC-Adresse", "MAC address", "Dirección MAC"}.in(lang());
    return QStringLiteral("EUI-64 / IID");
}

QString Eui64ExerciseScreenModel::answerLabel() const
{
    if (m_question.ask == Eui64Ask::macToEui)
        return LocalizedText{"EUI-64 Interface-ID", "EUI-64 interface ID", "ID de interfaz EUI-64"}.in(lang());
    return LocalizedText{"MAC-Adresse", "MAC address", "Dirección MAC"}.in(lang());
}

QString Eui64ExerciseScreenModel::answerHint() const
{
    // Both examples describe one address: 00:1A:2B:3C:4D:5E gets FF:FE between its third and
    // fourth byte, and flipping bit 0x02 of the first byte turns 00 into 02.
    const QString example = m_question.ask == Eui64Ask::macToEui ? QStringLiteral("02:1A:2B:FF:FE:3C:4D:5E")
                                                                 : QStringLiteral("00:1A:2B:3C:4D:5E");
    // The narrow no-break space U+202F keeps the two halves of the German abbreviation on one
    // line.
    return LocalizedText{QStringLiteral("z.\u202FB. ") + example, QStringLiteral("e.g. ") + example,
                         QStringLiteral("p. ej. ") + example}
        .in(lang());
}

QString Eui64ExerciseScreenModel::mark() const
{
    if (!result())
        return {};
    return result()->ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

QString Eui64ExerciseScreenModel::diffAnswer() const
{
    if (!result() || result()->ok)
        return {};
    return m_answer->text().trimmed();
}

QVariantList Eui64ExerciseScreenModel::derived() const
{
    // A right answer reveals the rows at once, a wrong one after the solution is shown. Without a
    // result the list stays empty even then.
    if (!result() || (!result()->ok && !solutionShown()))
        return {};
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    return {row(QStringLiteral("MAC"), m_question.macLabel()), row(QStringLiteral("EUI-64"), m_question.euiLabel()),
            row(QStringLiteral("IID"), m_question.iidLabel()), row(QStringLiteral("fe80::"), m_question.linkLocalLabel())};
}

void Eui64ExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = Eui64ExerciseGenerator::generate(random);
    m_answer->clear();
    // Emitted last, because directly connected listeners read the new question and the cleared
    // field during the emit.
    Q_EMIT taskChanged();
}

ExerciseVerdict Eui64ExerciseScreenModel::checkAnswer() const
{
    // Blanks around the answer do not count. answerState() trims the same way, so the saved text
    // equals the checked one.
    const QString trimmed = m_answer->text().trimmed();
    const Eui64CheckResult r = Eui64ExerciseGenerator::check(m_question, trimmed);
    ExerciseVerdict v;
    v.ok = r.ok;
    v.message = r.ok ? LocalizedText{"Richtig – MAC, EUI-64, IID und Link-Local stehen unten.",
                                     "Correct – MAC, EUI-64, IID and link-local are below.",
                                     "Correcto – MAC, EUI-64, IID y link-local abajo."}
                           .in(lang())
                     : LocalizedText{"Noch nicht – prüfe FF:FE und das gekippte Bit.",
                                     "Not yet – check FF:FE and the flipped bit.", "Aún no – revisa FF:FE y el bit invertido."}
                           .in(lang());
    v.given = trimmed;
    v.correctParts = r.correctParts;
    v.totalParts = r.totalParts;
    v.detail = r;
    return v;
}

nlohmann::ordered_json Eui64ExerciseScreenModel::answerState() const
{
    return {{"answer", m_answer->text().trimmed().toStdString()}};
}

void Eui64ExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    m_answer->setText(state.value(QStringLiteral("answer")).toString());
}

QString Eui64ExerciseScreenModel::applySolution()
{
    // expected() follows the direction of the question, so the field receives the EUI-64 or the
    // MAC, whichever was asked for.
    m_answer->setText(expected());
    return expected();
}
