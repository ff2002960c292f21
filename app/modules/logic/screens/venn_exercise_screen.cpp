#include "venn_exercise_screen.h"

#include "l10n/localized_text.h"
#include "screens/exercise/it_ops_exercise.h"
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenVennExerciseScreen("VennExerciseScreen");

namespace {

using ItOpsText::in;

const char *const kKeys[] = {"onlyA", "onlyB", "both", "neither"};

LocalizedText setName(VennStoryKind kind, bool first)
{
    switch (kind) {
    case VennStoryKind::company:
        return first ? LocalizedText{QStringLiteral("IT"), QStringLiteral("IT"), QStringLiteral("TI")}
                     : LocalizedText{QStringLiteral("Vertrieb"), QStringLiteral("Sales"), QStringLiteral("Ventas")};
    case VennStoryKind::school:
        return first ? LocalizedText{QStringLiteral("Mathe"), QStringLiteral("Maths"), QStringLiteral("Mates")}
                     : LocalizedText{QStringLiteral("Deutsch"), QStringLiteral("German"), QStringLiteral("Alemán")};
    case VennStoryKind::sports:
        return first ? LocalizedText{QStringLiteral("Fußball"), QStringLiteral("Football"), QStringLiteral("Fútbol")}
                     : LocalizedText{QStringLiteral("Schwimmen"), QStringLiteral("Swimming"), QStringLiteral("Natación")};
    case VennStoryKind::project: break;
    }
    const QString name = first ? QStringLiteral("Frontend") : QStringLiteral("Backend");
    return {name, name, name};
}

} // namespace

VennExerciseScreenModel::VennExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("venn"), ExerciseScoreKind::logic}, parent)
{
    setGrade(XpGrade::easy);
    connect(this, &ExerciseScreenModel::changed, this, &VennExerciseScreenModel::taskChanged);
}

QString VennExerciseScreenModel::storyText(const VennQuestion &q, const QString &language)
{
    const QString t = QString::number(q.total), a = QString::number(q.totalA), b = QString::number(q.totalB),
                  both = QString::number(q.both);
    const auto pick = [&](const QString &de, const QString &en, const QString &es) {
        return LocalizedText{de, en, es}.in(language);
    };
    switch (q.kind) {
    case VennStoryKind::company:
        return pick(u"In deiner Firma gibt es " + t + u" Mitarbeiterinnen und Mitarbeiter. " + a + u" arbeiten in der IT, " + b
                        + u" im Vertrieb. " + both + u" Personen gehören zu beiden Abteilungen.",
                    u"In your company there are " + t + u" employees. " + a + u" work in IT, " + b + u" in Sales. " + both
                        + u" people belong to both departments.",
                    u"En tu empresa hay " + t + u" empleados. " + a + u" trabajan en TI, " + b + u" en ventas. " + both
                        + u" personas pertenecen a ambos departamentos.");
    case VennStoryKind::school:
        return pick(u"An deiner Berufsschule lernen " + t + u" Azubis. " + a + u" haben Mathe gewählt, " + b + u" Deutsch. "
                        + both + u" belegen beide Fächer.",
                    u"At your vocational school there are " + t + u" apprentices. " + a + u" chose Maths, " + b + u" German. "
                        + both + u" take both subjects.",
                    u"En tu escuela de formación hay " + t + u" aprendices. " + a + u" eligieron mates, " + b + u" alemán. "
                        + both + u" cursan ambas asignaturas.");
    case VennStoryKind::sports:
        return pick(u"Im Betriebssport sind " + t + u" Kolleginnen und Kollegen angemeldet. " + a + u" spielen Fußball, " + b
                        + u" gehen schwimmen. " + both + u" machen beides.",
                    t + u" colleagues signed up for company sports. " + a + u" play football, " + b + u" go swimming. " + both
                        + u" do both.",
                    u"Hay " + t + u" compañeros apuntados al deporte de empresa. " + a + u" juegan al fútbol, " + b
                        + u" van a nadar. " + both + u" hacen las dos cosas.");
    case VennStoryKind::project: break;
    }
    return pick(u"In eurem Softwareprojekt sind " + t + u" Entwicklerinnen und Entwickler. " + a + u" arbeiten am Frontend, " + b
                    + u" am Backend. " + both + u" sind in beiden Bereichen tätig.",
                u"There are " + t + u" developers on your software project. " + a + u" work on the frontend, " + b
                    + u" on the backend. " + both + u" work in both areas.",
                u"En vuestro proyecto de software hay " + t + u" desarrolladores. " + a + u" trabajan en el frontend, " + b
                    + u" en el backend. " + both + u" están en ambas áreas.");
}

QString VennExerciseScreenModel::story() const
{
    return storyText(m_question, ItOpsText::language());
}

QString VennExerciseScreenModel::nameA() const
{
    return in(setName(m_question.kind, true));
}

QString VennExerciseScreenModel::nameB() const
{
    return in(setName(m_question.kind, false));
}

VennCheckResult VennExerciseScreenModel::checked() const
{
    return VennExerciseGenerator::check(m_question, m_texts[0], m_texts[1], m_texts[2], m_texts[3]);
}

QVariantList VennExerciseScreenModel::fields() const
{
    QVariantList out;
    for (int i = 0; i < 4; ++i)
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(kKeys[i])},
                               {QStringLiteral("text"), m_texts[i]},
                               {QStringLiteral("problem"), numberProblem(m_texts[i])},
                               {QStringLiteral("mark"), result() ? ItOpsText::mark(result()->fieldsOk.value(i)) : QString()}});
    return out;
}

QList<TypedNumberText> VennExerciseScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    for (const QString &text : m_texts)
        texts << TypedNumberText{text};
    return texts;
}

void VennExerciseScreenModel::setField(const QString &key, const QString &text)
{
    const auto index = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char *k) { return key == QLatin1String(k); })
                       - std::begin(kKeys);
    if (!inputsEnabled() || index >= 4 || m_texts[index] == text)
        return;
    m_texts[index] = text;
    Q_EMIT taskChanged();
    inputsEdited();
}

void VennExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = VennExerciseGenerator::generate(random);
    m_texts = {};
    ++m_questionNumber;
    Q_EMIT taskChanged();
}

ExerciseVerdict VennExerciseScreenModel::checkAnswer() const
{
    const VennCheckResult r = checked();
    ExerciseVerdict v;
    v.ok = r.allRight();
    v.message = v.ok ? in({QStringLiteral("Alles richtig – so liegen die Mengen."),
                           QStringLiteral("All correct – that’s how the sets sit."),
                           QStringLiteral("Todo correcto: así quedan los conjuntos.")})
                     : in({QStringLiteral("Noch nicht alle Bereiche stimmen."), QStringLiteral("Not all regions match yet."),
                           QStringLiteral("Todavía no coinciden todas las zonas.")});
    v.given = u"A=" + m_texts[0].trimmed() + u" B=" + m_texts[1].trimmed() + u" ∩=" + m_texts[2].trimmed() + u" ∅="
              + m_texts[3].trimmed();
    v.fieldsOk = {r.onlyA, r.onlyB, r.both, r.neither};
    v.correctParts = int(r.onlyA) + int(r.onlyB) + int(r.both) + int(r.neither);
    v.totalParts = 4;
    return v;
}

nlohmann::ordered_json VennExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    for (int i = 0; i < 4; ++i)
        state[kKeys[i]] = m_texts[i].trimmed().toStdString();
    return state;
}

void VennExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    for (int i = 0; i < 4; ++i) {
        const QVariant v = state.value(QString::fromLatin1(kKeys[i]));
        m_texts[i] = v.isValid() && !v.isNull() ? v.toString() : QString();
    }
    Q_EMIT taskChanged();
}

QString VennExerciseScreenModel::applySolution()
{
    m_texts = {QString::number(m_question.onlyA), QString::number(m_question.onlyB), QString::number(m_question.both),
               QString::number(m_question.neither)};
    Q_EMIT taskChanged();
    return {};
}
