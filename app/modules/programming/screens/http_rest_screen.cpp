/*
 * Builds one text field per expected answer of a generated question and turns the typed texts into
 * marks. generateTask replaces the question and its fields, checkAnswer grades the typed texts by
 * key, and fieldMarks reads that grading back out of the stored verdict. m_keys and m_fields run
 * in parallel and are filled together, so an index means the same field in both.
 */
#include "http_rest_screen.h"
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

HttpRestExerciseScreenModel::HttpRestExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({u"httpRest"_s, ExerciseScoreKind::httpRest}, parent)
{
    connect(this, &ExerciseScreenModel::changed, this, &HttpRestExerciseScreenModel::taskChanged);
}

QStringList HttpRestExerciseScreenModel::stepLabels() const
{
    QStringList labels;
    for (const HttpRestStep &step : m_question.steps)
        labels << step.label;
    return labels;
}

QVariantList HttpRestExerciseScreenModel::fieldList() const
{
    QVariantList out;
    for (TextController *field : m_fields)
        out << QVariant::fromValue(field);
    return out;
}

QStringList HttpRestExerciseScreenModel::fieldMarks() const
{
    // The pointer form of any_cast yields null for a detail of another type instead of throwing,
    // so such a result leaves the marks blank.
    const HttpRestCheckResult *shown = result() ? std::any_cast<HttpRestCheckResult>(&result()->detail) : nullptr;
    QStringList marks;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (solutionShown())
            marks << u"ok"_s;
        else if (shown && i < shown->fieldOk.size())
            marks << (shown->fieldOk.at(i).second ? u"ok"_s : u"wrong"_s);
        else
            marks << QString();
    }
    return marks;
}

void HttpRestExerciseScreenModel::edited()
{
    inputsEdited();
}

void HttpRestExerciseScreenModel::rebuildFields()
{
    // Deletion waits for the event loop, so a field whose signal is still being handled is not
    // destroyed under its caller.
    for (TextController *field : std::as_const(m_fields))
        field->deleteLater();
    m_fields.clear();
    m_keys.clear();
    for (const auto &[key, expected] : m_question.expectedFields()) {
        Q_UNUSED(expected)
        auto *field = new TextController(this);
        if (key.startsWith(u'm')) {
            // Methods are written in capitals whatever the keyboard sends.
            connect(field, &TextController::changed, field, [field] {
                const QString upper = field->text().toUpper();
                // A change raised by setValue itself stops here, since the text is then already in
                // capitals. The length test keeps the selection offsets valid: "ß" becomes "SS" in
                // capitals, one character longer, and is left as typed.
                if (upper != field->text() && upper.size() == field->text().size())
                    field->setValue({upper, field->selectionStart(), field->selectionEnd()});
            });
        }
        m_keys << key;
        m_fields << field;
    }
    Q_EMIT fieldsChanged();
}

void HttpRestExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = HttpRestExerciseGenerator::generate(random);
    // Needs the new question in place, because keys and field count come from its expected fields.
    rebuildFields();
    Q_EMIT taskChanged();
}

QMap<QString, QString> HttpRestExerciseScreenModel::given() const
{
    QMap<QString, QString> answers;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        answers.insert(m_keys.at(i), m_fields.at(i)->text());
    return answers;
}

ExerciseVerdict HttpRestExerciseScreenModel::checkAnswer() const
{
    const HttpRestCheckResult r = HttpRestExerciseGenerator::check(m_question, given());
    ExerciseVerdict v;
    v.ok = r.allOk;
    // With 4 of 6 fields right the message is "4/6 Felder richtig" and the short form below is
    // "4/6".
    v.message = r.allOk ? u"Alles richtig."_s : u"%1/%2 Felder richtig"_s.arg(r.correct).arg(r.total);
    v.given = r.allOk ? u"OK"_s : u"%1/%2"_s.arg(r.correct).arg(r.total);
    v.correctParts = r.correct;
    v.totalParts = r.total;
    for (const auto &field : r.fieldOk)
        v.fieldsOk << field.second;
    // fieldMarks casts the detail back to exactly this type, so both places have to change
    // together.
    v.detail = r;
    return v;
}

nlohmann::ordered_json HttpRestExerciseScreenModel::answerState() const
{
    // The texts exactly as typed, in field order.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        fields[m_keys.at(i).toStdString()] = m_fields.at(i)->text().toStdString();
    return {{"fields", fields}};
}

void HttpRestExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant stored = state.value(u"fields"_s);
    // A missing or wrongly typed entry becomes an empty map, which clears every field.
    const QVariantMap fields = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setText(fields.value(m_keys.at(i)).toString());
}

QString HttpRestExerciseScreenModel::applySolution()
{
    const QList<QPair<QString, QString>> expected = m_question.expectedFields();
    // Pairs by position: rebuildFields created the fields in the order of this same list.
    for (qsizetype i = 0; i < m_fields.size() && i < expected.size(); ++i)
        m_fields.at(i)->setText(expected.at(i).second);
    return {};
}
