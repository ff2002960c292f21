/*
 * Runs a multi-part exam question whose parts are choices, single calculations or a subnet block
 * with four fields. m_answers, keyed by part code, is the answer that gets checked and saved;
 * m_inputs holds matching text controllers, which newRound rebuilds from it. Typed text returns
 * through setField and choices through choose, so code that replaces m_answers must call newRound
 * afterwards or the fields show old text. parts, marks, solutions and chosen return lists in the
 * order of the question's parts, so one index addresses the same part in each.
 */
#include "handlungsschritt_exercise_screen.h"

#include "services/quiz_question_bank.h"
#include "utils/json_util.h"

#include <QJSValue>
#include <nlohmann/json.hpp>

// Its fields take typed numbers.
static const TypedNumberScreen numberScreenHandlungsschrittExerciseScreen("HandlungsschrittExerciseScreen");

namespace {

struct FieldSpec {
    const char *key;
    const char *label;
    bool numeric;
};

// The order must equal that in fieldKeys(): parts() pairs these entries by position with
// controllers created in that order. Swapping two entries in one place would put a label above
// another field's input.
const QList<FieldSpec> kSubnetFields{{"mask", "Subnetzmaske", false},
                                     {"usable", "Nutzbare Hosts", true},
                                     {"network", "Netzadresse", false},
                                     {"broadcast", "Broadcast", false}};

// Maps a field key to its place in the answer, or to null for an unknown key. The pointer is valid
// as long as the answer passed in. newRound() dereferences it unchecked, so a key added to
// fieldKeys() needs a branch here.
std::optional<QString> *slot(HsPartAnswer &a, const QString &key)
{
    if (key == u"mask")
        return &a.mask;
    if (key == u"usable")
        return &a.usable;
    if (key == u"network")
        return &a.network;
    if (key == u"broadcast")
        return &a.broadcast;
    if (key == u"number")
        return &a.number;
    return nullptr;
}

// Lists the typed fields of a part; a choice part has none.
QStringList fieldKeys(const HsPart &part)
{
    if (part.kind == HsPartKind::subnet)
        return {QStringLiteral("mask"), QStringLiteral("usable"), QStringLiteral("network"), QStringLiteral("broadcast")};
    if (part.isCalc())
        return {QStringLiteral("number")};
    return {};
}

} // namespace

HandlungsschrittExerciseScreenModel::HandlungsschrittExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("handlungsschritt"), std::nullopt}, parent)
{
    connect(this, &ExerciseScreenModel::changed, this, &HandlungsschrittExerciseScreenModel::stateChanged);
}

// Takes effect with the next generated question; the current one stays as it is. Setting the same
// value again sends no signal.
void HandlungsschrittExerciseScreenModel::setTargetPoints(int points)
{
    if (points == m_targetPoints)
        return;
    m_targetPoints = points;
    Q_EMIT settingsChanged();
}

void HandlungsschrittExerciseScreenModel::setHsTemplate(const QString &name)
{
    if (name == m_template)
        return;
    m_template = name;
    Q_EMIT settingsChanged();
}

void HandlungsschrittExerciseScreenModel::setFrozenQuestion(const QVariant &question)
{
    // An object handed over from QML arrives as a script value.
    m_frozen = question.metaType() == QMetaType::fromType<QJSValue>() ? question.value<QJSValue>().toVariant() : question;
    Q_EMIT settingsChanged();
}

QCoro::Task<void> HandlungsschrittExerciseScreenModel::prepare()
{
    try {
        co_await QuizQuestionBank::ensureLoaded();
    } catch (const std::exception &e) {
        // Without the catalogue the knowledge parts become placeholders.
        qWarning("question catalogue not loaded: %s", e.what());
    }
}

// The first call keeps a copy of the given source and prefers a frozen question if one can be
// read. Later calls ignore both the argument and the frozen question and continue from m_rng.
void HandlungsschrittExerciseScreenModel::generateTask(SeededRandom &random)
{
    const std::optional<HsTemplate> templ = HsTemplateX::tryParse(m_template);
    if (!m_rng) {
        // Set before the frozen question is tried, so the next call takes the other branch and
        // generates a new task instead of repeating the frozen one.
        m_rng = random;
        std::optional<nlohmann::ordered_json> frozen;
        // The frozen question may come as a map or as JSON text; other types leave it unset.
        if (m_frozen.typeId() == QMetaType::QVariantMap)
            frozen = json::fromVariantMap(m_frozen.toMap());
        else if (m_frozen.typeId() == QMetaType::QString)
            frozen = json::parse(m_frozen.toString().toUtf8());
        if (std::optional<HandlungsschrittQuestion> stored = HandlungsschrittQuestion::tryFromJson(frozen)) {
            applyQuestion(std::move(*stored));
            return;
        }
    } else {
        // Each next task has a source of its own, seeded from the one before.
        m_rng.emplace(m_rng->nextInt(qint64(1) << 30));
    }
    applyQuestion(HandlungsschrittGenerator::generate(*m_rng, m_targetPoints, templ));
}

// Installs a question with one blank answer per part. The blank entries are needed because
// answerOf() looks answers up by code and refuses a part without one.
void HandlungsschrittExerciseScreenModel::applyQuestion(HandlungsschrittQuestion question)
{
    m_question = std::move(question);
    m_answers.clear();
    for (const HsPart &p : m_question->parts)
        m_answers.set(p.code, {});
    // Runs last, as it builds the controllers from the question and answers set above.
    newRound();
}

// Replaces the text controllers, filling the new ones from m_answers. The outer list follows the
// parts and the inner one fieldKeys().
void HandlungsschrittExerciseScreenModel::newRound()
{
    for (const QList<TextController *> &inputs : std::as_const(m_inputs)) {
        for (TextController *input : inputs)
            input->deleteLater();
    }
    m_inputs.clear();
    if (m_question) {
        for (const HsPart &p : m_question->parts) {
            QList<TextController *> inputs;
            HsPartAnswer answer = m_answers.value(p.code);
            for (const QString &key : fieldKeys(p)) {
                auto *input = new TextController(this);
                input->setText(slot(answer, key)->value_or(QString()));
                inputs.append(input);
            }
            // Appended for choice parts too, as an empty list, so that the index in m_inputs stays
            // the part's index.
            m_inputs.append(inputs);
        }
    }
    // Sent once m_inputs is complete, since parts() hands out its controllers.
    Q_EMIT roundChanged();
    Q_EMIT stateChanged();
}

QVariantList HandlungsschrittExerciseScreenModel::parts() const
{
    QVariantList out;
    if (!m_question)
        return out;
    for (qsizetype i = 0; i < m_question->parts.size(); ++i) {
        const HsPart &p = m_question->parts.at(i);
        QVariantList fields;
        // value() returns a copy that the const reference keeps alive. A missing list comes back
        // empty and leads to null controllers below instead of an access out of range.
        const QList<TextController *> &inputs = m_inputs.value(i);
        if (p.kind == HsPartKind::subnet) {
            for (qsizetype f = 0; f < kSubnetFields.size(); ++f)
                fields.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(kSubnetFields.at(f).key)},
                                          {QStringLiteral("label"), QString::fromUtf8(kSubnetFields.at(f).label)},
                                          {QStringLiteral("numeric"), kSubnetFields.at(f).numeric},
                                          {QStringLiteral("controller"), QVariant::fromValue(inputs.value(f))}});
        } else if (p.isCalc()) {
            fields.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("number")},
                                      {QStringLiteral("label"),
                                       QStringLiteral("Ergebnis (%1)").arg(p.expectedUnit.value_or(QString()))},
                                      {QStringLiteral("numeric"), true},
                                      {QStringLiteral("unit"), p.expectedUnit.value_or(QString())},
                                      {QStringLiteral("controller"), QVariant::fromValue(inputs.value(0))}});
        }
        QVariantList options;
        for (const HsChoiceOption &o : p.options)
            options.append(QVariantMap{{QStringLiteral("id"), o.id}, {QStringLiteral("text"), o.text}});
        // Subnet and calculation parts share the kind "fields", so the view needs just two
        // layouts. The hint disappears once the task is locked. A part a with weight 4 gets the
        // header "a)  (4 Pkt.)".
        out.append(QVariantMap{
            {QStringLiteral("code"), p.code},
            {QStringLiteral("header"), QStringLiteral("%1)  (%2 Pkt.)").arg(p.code).arg(p.weight)},
            {QStringLiteral("prompt"), p.prompt},
            {QStringLiteral("hint"), locked() ? QString() : p.calcHint.value_or(QString())},
            {QStringLiteral("kind"), p.kind == HsPartKind::choice ? QStringLiteral("choice") : QStringLiteral("fields")},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("options"), options},
        });
    }
    return out;
}

// Null without a result or when detail holds another type. The pointer leads into the stored
// result, so it is fetched anew for each use.
const HsCheckResult *HandlungsschrittExerciseScreenModel::shown() const
{
    return result() ? std::any_cast<HsCheckResult>(&result()->detail) : nullptr;
}

QStringList HandlungsschrittExerciseScreenModel::marks() const
{
    QStringList out;
    if (!m_question)
        return out;
    const HsCheckResult *r = shown();
    for (const HsPart &p : m_question->parts) {
        // Three states: right, wrong, or no statement about this part, which becomes an empty
        // mark.
        const std::optional<bool> ok = r ? r->ok(p.code) : std::nullopt;
        out.append(!ok ? QString() : *ok ? QStringLiteral("ok") : QStringLiteral("wrong"));
    }
    return out;
}

QStringList HandlungsschrittExerciseScreenModel::solutions() const
{
    QStringList out;
    if (!m_question)
        return out;
    const HsCheckResult *r = shown();
    const bool show = r || revealSolution();
    for (const HsPart &p : m_question->parts) {
        const std::optional<bool> ok = r ? r->ok(p.code) : std::nullopt;
        // With a result and no lock, just the wrong parts show their solution; under a lock the
        // right ones do too. An empty optional is not equal to false, so an unjudged part does not
        // count as wrong.
        if (!show || !(locked() || ok == false)) {
            // The empty entry keeps the list aligned with the parts.
            out.append(QString());
            continue;
        }
        out.append(QStringLiteral("Lösung: ") + HandlungsschrittGenerator::expectedText(p));
    }
    return out;
}

QStringList HandlungsschrittExerciseScreenModel::chosen() const
{
    QStringList out;
    if (!m_question)
        return out;
    for (const HsPart &p : m_question->parts)
        out.append(m_answers.value(p.code).choiceId.value_or(QString()));
    return out;
}

QString HandlungsschrittExerciseScreenModel::pointsLine() const
{
    const HsCheckResult *r = shown();
    if (!r)
        return {};
    return r->allCorrect() ? QStringLiteral("Alle Teilaufgaben korrekt (%1/%2).").arg(r->earned).arg(r->total)
                           : QStringLiteral("Teilpunkte: %1/%2.").arg(r->earned).arg(r->total);
}

bool HandlungsschrittExerciseScreenModel::pointsOk() const
{
    const HsCheckResult *r = shown();
    return r && r->allCorrect();
}

// Gate for both edit methods: refuses an edit without a question, with a part index out of range
// or while locked. A filled optional holds a non-null pointer into m_answers, to be used before
// the answers are replaced.
std::optional<HsPartAnswer *> HandlungsschrittExerciseScreenModel::answerOf(int part)
{
    if (!m_question || part < 0 || part >= m_question->parts.size() || locked())
        return std::nullopt;
    HsPartAnswer *answer = m_answers.find(m_question->parts.at(part).code);
    return answer ? std::optional<HsPartAnswer *>(answer) : std::nullopt;
}

void HandlungsschrittExerciseScreenModel::setField(int part, const QString &key, const QString &text)
{
    const std::optional<HsPartAnswer *> answer = answerOf(part);
    if (!answer)
        return;
    // An unknown key is dropped without marking the inputs as edited.
    if (std::optional<QString> *value = slot(**answer, key)) {
        *value = text;
        inputsEdited();
    }
}

void HandlungsschrittExerciseScreenModel::choose(int part, const QString &optionId)
{
    const std::optional<HsPartAnswer *> answer = answerOf(part);
    if (!answer)
        return;
    (*answer)->choiceId = optionId;
    // chosen() is derived from the answer, so the view has to be told to read it again.
    Q_EMIT stateChanged();
    inputsEdited();
}

// Collects the typed texts that are numbers: usable hosts, and calculation results with their
// unit. Mask, network and broadcast are addresses and are left out, and choice parts add nothing.
QList<TypedNumberText> HandlungsschrittExerciseScreenModel::typedNumbers() const
{
    QList<TypedNumberText> texts;
    if (!m_question)
        return texts;
    for (const HsPart &p : m_question->parts) {
        const HsPartAnswer a = m_answers.value(p.code);
        if (p.kind == HsPartKind::subnet)
            texts << TypedNumberText{a.usable.value_or(QString())};
        else if (p.isCalc())
            texts << TypedNumberText{a.number.value_or(QString()), p.expectedUnit.value_or(QString())};
    }
    return texts;
}

void HandlungsschrittExerciseScreenModel::checkParts()
{
    showVerdict();
}

ExerciseVerdict HandlungsschrittExerciseScreenModel::checkAnswer() const
{
    // Without a question the default verdict is returned.
    ExerciseVerdict v;
    if (!m_question)
        return v;
    const HsCheckResult r = HandlungsschrittGenerator::check(*m_question, m_answers);
    v.ok = r.allCorrect();
    QStringList given;
    for (const QString &code : m_answers.codes())
        given.append(code + u':' + m_answers.value(code).plainText());
    v.given = given.join(QStringLiteral("; "));
    // Points, not parts.
    v.correctParts = r.earned;
    v.totalParts = r.total;
    // Keeps the order of partOk but drops the codes, so fieldsOk can be read by position alone.
    for (const auto &[code, ok] : r.partOk)
        v.fieldsOk.append(ok);
    // shown() casts this back, so the stored type must remain HsCheckResult.
    v.detail = r;
    return v;
}

nlohmann::ordered_json HandlungsschrittExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json answers = nlohmann::ordered_json::object();
    for (const QString &code : m_answers.codes())
        answers[json::toStdString(code)] = m_answers.value(code).toJson();
    nlohmann::ordered_json quizIds = nlohmann::ordered_json::array();
    if (m_question) {
        for (const HsPart &p : m_question->parts) {
            // Parts without a catalogue question are skipped, so this list can be shorter than the
            // parts and its positions do not match theirs.
            if (p.quizQuestionId)
                quizIds.push_back(json::toStdString(*p.quizQuestionId));
        }
    }
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    const std::optional<int> seed = taskSeed();
    state["seed"] = seed ? nlohmann::ordered_json(*seed) : nlohmann::ordered_json(nullptr);
    state["answers"] = answers;
    state["firm"] = json::toStdString(m_question ? m_question->firm : QString());
    state["quizIds"] = quizIds;
    return state;
}

// Lays the saved answers over the present ones; a part missing from the state keeps its entry. The
// question must be applied first, since applyQuestion() clears the answers.
void HandlungsschrittExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant answers = state.value(QStringLiteral("answers"));
    if (answers.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = answers.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            m_answers.set(it.key(), HsPartAnswer::fromJson(json::fromVariant(it.value())));
    }
    newRound();
}

QString HandlungsschrittExerciseScreenModel::applySolution()
{
    if (m_question)
        m_answers = HandlungsschrittGenerator::expectedAnswers(*m_question);
    // Carries the replaced answers into the text fields; its stateChanged also covers the choices.
    newRound();
    return {};
}
