/*
 * Runs an exercise on RAID arrays in which some values are given and the others typed. generateAt
 * draws a question and creates one TextController per asked field in m_inputs; checkAnswer judges
 * the texts and stores the detailed result in the verdict, from which marks and expected read it
 * back. fieldsChanged announces new rows or controllers, taskChanged the marks and texts around
 * them. Back at the picker m_inputs is emptied while m_question keeps its last value, so code that
 * expects an input for each asked field relies on a running task.
 */
#include "raid_exercise_screen.h"

#include "providers/app_l10n.h"
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenRaidExerciseScreen("RaidExerciseScreen");

namespace {

using ItOpsText::in;

} // namespace

RaidExerciseScreenModel::RaidExerciseScreenModel(QObject *parent)
    : ItOpsDifficultyModel({QStringLiteral("raid"), ExerciseScoreKind::raid}, true, parent)
{
    connect(this, &ItOpsDifficultyModel::difficultyChanged, this, [this] {
        // Back at the picker: the question's inputs go with it.
        if (!hasTask() && !m_inputs.isEmpty())
            releaseInputs();
        Q_EMIT taskChanged();
    });
    // The rows hold localized labels, values and hints, so a language change has to rebuild them;
    // the controllers, and with them the typed texts, stay.
    connect(AppL10n::instance(), &AppL10n::changed, this, &RaidExerciseScreenModel::fieldsChanged);
}

QList<DifficultyTileText> RaidExerciseScreenModel::tileTexts() const
{
    return {{{QStringLiteral("Gleiche Plattengröße, typische RAID-Levels – wie bisher."),
              QStringLiteral("Same disk size, typical RAID levels – as before."),
              QStringLiteral("Mismo tamaño de disco, niveles RAID típicos – como hasta ahora.")},
             QStringLiteral("storage")},
            {{QStringLiteral("Komplexere Aufgaben: mehr Platten, oft RAID 5/6/10, mehrere Lücken."),
              QStringLiteral("Harder tasks: more disks, often RAID 5/6/10, multiple blanks."),
              QStringLiteral("Tareas más complejas: más discos, a menudo RAID 5/6/10, varias lagunas.")},
             QStringLiteral("dns")},
            {{QStringLiteral("Unterschiedliche Festplattengrößen plus Lese-/Schreibgeschwindigkeit."),
              QStringLiteral("Different disk sizes plus read/write speeds."),
              QStringLiteral("Tamaños de disco distintos más velocidades de lectura/escritura.")},
             QStringLiteral("speed")}};
}

QString RaidExerciseScreenModel::hint() const
{
    if (!hasTask())
        return {};
    // The smallest disk counts for all: disks of 2, 4 and 4 TB give a gross of 3 × 2 = 6 TB. This
    // branch returns without the continue pointer that the other hint carries.
    if (m_question.difficulty == RaidDifficulty::hard)
        return in({QStringLiteral("Unterschiedliche Plattengrößen: für Kapazität die kleinste Platte nutzen (Brutto = n × min). "
                                  "Zusätzlich Array-Lese-/Schreibgeschwindigkeit aus der Einzelplatten-Geschwindigkeit berechnen."),
                   QStringLiteral("Mixed disk sizes: use the smallest disk for capacity (gross = n × min). Also compute array "
                                  "read/write speed from the single-disk speed."),
                   QStringLiteral("Discos de distintos tamaños: usa el más pequeño para la capacidad (bruto = n × min). También "
                                  "calcula lectura/escritura del array a partir de la velocidad de un disco.")});
    return in({QStringLiteral("Ergänze die fehlenden Werte. Brutto = Anzahl × kleinste Platte. Netto je nach RAID-Level."),
               QStringLiteral("Fill in the missing values. Gross = count × smallest disk. Net depends on RAID level."),
               QStringLiteral("Rellena los valores que faltan. Bruto = cantidad × disco más pequeño. Neto depende del nivel "
                              "RAID.")}) +
           continuePointer();
}

QStringList RaidExerciseScreenModel::extraLines() const
{
    return hasTask() ? m_question.extraGivenLines(ItOpsText::language()) : QStringList();
}

QVariantList RaidExerciseScreenModel::fields() const
{
    if (!hasTask())
        return {};
    const QString l = ItOpsText::language();
    QVariantList out;
    for (RaidField f : m_question.visibleFields()) {
        // An asked field gets an empty value, so the answer does not reach the view, and a
        // controller from m_inputs. A given field is the reverse: it has its value, and
        // m_inputs.value(f) yields a null controller.
        const bool asked = m_question.askedFields.contains(f);
        const QString label = f == RaidField::groesse && m_question.scenario.mixedSizes()
                                  ? in({QStringLiteral("Plattengrößen"), QStringLiteral("Disk sizes"),
                                        QStringLiteral("Tamaños de disco")})
                                  : RaidFieldX::localizedLabel(f, l);
        out.append(QVariantMap{{QStringLiteral("name"), RaidFieldX::name(f)},
                               {QStringLiteral("asked"), asked},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("value"), asked ? QString() : m_question.scenario.localizedValue(l, f)},
                               {QStringLiteral("hint"), RaidFieldX::localizedHint(f, l)},
                               {QStringLiteral("numeric"), f != RaidField::level},
                               {QStringLiteral("unit"), RaidFieldX::unit(f)},
                               {QStringLiteral("controller"), QVariant::fromValue(m_inputs.value(f))}});
    }
    return out;
}

QList<TypedNumberText> RaidExerciseScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    // Walks the inputs and not the question, so it yields nothing once they are released. The
    // level is skipped, being the one field that fields() marks as not numeric.
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        if (it.key() != RaidField::level && it.value())
            texts << TypedNumberText{it.value()->text(), RaidFieldX::unit(it.key())};
    }
    return texts;
}

const RaidCheckResult *RaidExerciseScreenModel::shown() const
{
    // The pointer form of any_cast returns null instead of throwing when detail is empty or holds
    // another type, so such a result simply shows no marks. The pointer leads into the stored
    // result and must not be kept beyond it.
    return result() ? std::any_cast<RaidCheckResult>(&result()->detail) : nullptr;
}

QStringList RaidExerciseScreenModel::marks() const
{
    QStringList out;
    const RaidCheckResult *r = shown();
    // One entry per visible field, blank where there is no verdict, so that index i belongs to row
    // i of fields(). Leaving out the blanks would shift marks onto other rows.
    for (RaidField f : m_question.visibleFields()) {
        const RaidFieldVerdict *v = r ? r->of(f) : nullptr;
        out.append(v ? ItOpsText::mark(v->ok) : QString());
    }
    return hasTask() ? out : QStringList();
}

QStringList RaidExerciseScreenModel::expected() const
{
    QStringList out;
    const RaidCheckResult *r = shown();
    for (RaidField f : m_question.visibleFields()) {
        const RaidFieldVerdict *v = r ? r->of(f) : nullptr;
        // Keeps the row order of marks(). v is tested before v->ok because a field may have no
        // verdict.
        out.append(solutionShown() && v && !v->ok ? v->expected : QString());
    }
    return hasTask() ? out : QStringList();
}

void RaidExerciseScreenModel::releaseInputs()
{
    // deleteLater keeps the controllers alive until control is back in the event loop, so a view
    // still bound to one is not left with a dead pointer during this call. The map is emptied
    // before the signal, so rows read again no longer hand them out.
    for (TextController *input : std::as_const(m_inputs))
        input->deleteLater();
    m_inputs.clear();
    Q_EMIT fieldsChanged();
}

void RaidExerciseScreenModel::generateAt(SeededRandom &random, int difficulty)
{
    // Has to come before the inserts: putting a new controller under an existing key would drop
    // the pointer needed to release the old one.
    releaseInputs();
    m_question = RaidExerciseGenerator::generate(random, RaidDifficulty(difficulty));
    for (RaidField f : m_question.askedFields)
        m_inputs.insert(f, new TextController(this));
    // releaseInputs has already sent this signal with an empty map, so rows read then have no
    // controllers; this second one delivers them.
    Q_EMIT fieldsChanged();
    Q_EMIT taskChanged();
}

RaidCheckResult RaidExerciseScreenModel::checkInputs() const
{
    // Texts are passed on as typed; the trimming in checkAnswer concerns only the recorded answer.
    QMap<RaidField, QString> answers;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it)
        answers.insert(it.key(), it.value()->text());
    return RaidExerciseGenerator::check(m_question, answers, ItOpsText::language());
}

ExerciseVerdict RaidExerciseScreenModel::checkAnswer() const
{
    const RaidCheckResult r = checkInputs();
    ExerciseVerdict v = ItOpsText::verdict(*this, r.allCorrect, {QStringLiteral("Noch nicht – prüfe die markierten Felder."),
                                                          QStringLiteral("Not yet – check the highlighted fields."),
                                                          QStringLiteral("Aún no – revisa los campos resaltados.")});
    QStringList given;
    for (RaidField f : m_question.askedFields) {
        const QString text = m_inputs.value(f)->text().trimmed();
        if (!text.isEmpty())
            given.append(RaidFieldX::name(f) + u'=' + text);
        // Added for blank fields too, unlike the entry in given: with three asked fields and one
        // left empty, given lists two and fieldsOk holds three, in the order of askedFields.
        v.fieldsOk.append(r.of(f)->ok);
    }
    v.given = given.join(QStringLiteral("; "));
    v.correctParts = r.correctCount();
    v.totalParts = int(m_question.askedFields.size());
    // shown() casts back to exactly RaidCheckResult, so storing another type here would silently
    // blank marks() and expected().
    v.detail = r;
    return v;
}

nlohmann::ordered_json RaidExerciseScreenModel::answerState() const
{
    // m_question still lists its asked fields after the return to the picker, when the inputs are
    // gone; without this test the loop below would dereference null.
    if (!hasTask())
        return nlohmann::ordered_json::object();
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // Keyed by field name, not by position, which is how restoreAnswer finds each text again.
    for (RaidField f : m_question.askedFields)
        fields[RaidFieldX::name(f).toStdString()] = m_inputs.value(f)->text().toStdString();
    return {{"fields", fields}};
}

void RaidExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant stored = state.value(QStringLiteral("fields"));
    // Anything but a map counts as no stored answers, which empties the inputs below.
    const QVariantMap fields = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it) {
        // Only current inputs are visited: a stored name that is not asked is ignored, and an
        // asked field without a stored text becomes empty.
        const QVariant value = fields.value(RaidFieldX::name(it.key()));
        it.value()->setText(value.isNull() ? QString() : value.toString());
    }
    Q_EMIT taskChanged();
}

QString RaidExerciseScreenModel::applySolution()
{
    // After the dialog the learner's texts stay and the wrong fields show what was expected;
    // only a review fills the fields in.
    if (locked()) {
        // Checking an empty set of answers serves to get at the expected texts; its verdicts are
        // not stored as a result. Each field it reports needs an input, since the pointer is used
        // untested.
        const RaidCheckResult empty = RaidExerciseGenerator::check(m_question, {}, ItOpsText::language());
        for (const RaidFieldVerdict &v : empty.fields)
            m_inputs.value(v.field)->setText(v.expected);
    }
    // Sent whether or not a text was filled in, because expected() also depends on
    // solutionShown().
    Q_EMIT taskChanged();
    return {};
}
