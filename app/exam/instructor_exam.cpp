/*
 * Builds and reads the JSON texts that pass between an exercise screen and its exam page, and
 * finds the exam scope around a screen. The writers put the verdict, the part counts and the given
 * state into one object; the readers start from parseObject(), so blank, malformed or non-object
 * text gives none. The controller hands out the current answer and the stored states, while the
 * scope is found by climbing the object tree.
 */
#include "exam/instructor_exam.h"

#include "utils/json_util.h"
#include "utils/number_text.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

QString compact(const ordered_json &j)
{
    return QString::fromUtf8(json::dumpCompact(j));
}

std::optional<ordered_json> parseObject(const QString &raw)
{
    if (raw.trimmed().isEmpty())
        return std::nullopt;
    std::optional<ordered_json> parsed = json::parse(raw.toUtf8());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

// An object without a "parent" property gives an invalid variant and so a null pointer; the climb
// then goes on through the QObject owner.
QObject *parentOf(const QObject *object)
{
    // Items of the user interface name their visual parent in "parent".
    const QVariant visual = object->property("parent");
    if (QObject *p = visual.value<QObject *>())
        return p;
    return object->parent();
}

ordered_json objectOrEmpty(const ordered_json &j)
{
    return j.is_object() ? j : ordered_json::object();
}

} // namespace

QString InstructorExamController::take() const
{
    if (!m_collector)
        return {};
    // A collector that gives nothing and a missing collector look the same to the caller.
    return m_collector().value_or(QString());
}

std::optional<ordered_json> InstructorExamController::resumeState() const
{
    if (m_resumeAnswer.trimmed().isEmpty())
        return std::nullopt;
    return instructorParseGivenState(m_resumeAnswer);
}

std::optional<ordered_json> InstructorExamController::startState() const
{
    return parseObject(m_startState);
}

InstructorExamScope::InstructorExamScope(InstructorExamController *controller, int seed, bool reviewMode,
                                         QObject *parent)
    : QObject(parent), m_controller(controller), m_seed(seed), m_reviewMode(reviewMode)
{
}

InstructorExamScope *InstructorExamScope::maybeOf(const QObject *context)
{
    // The object itself is tested first, then its owner, and only then does the climb move up. The
    // owner test matters because parentOf() prefers the visual parent and would bypass a scope
    // that merely owns the page.
    for (const QObject *o = context; o; o = parentOf(o)) {
        if (auto *scope = qobject_cast<InstructorExamScope *>(const_cast<QObject *>(o)))
            return scope;
        // A page shown inside an exam has a visual parent and the scope as its owner.
        if (auto *owner = qobject_cast<InstructorExamScope *>(o->parent()))
            return owner;
    }
    return nullptr;
}

bool InstructorExamScope::isExam(const QObject *context)
{
    return maybeOf(context) != nullptr;
}

bool InstructorExamScope::isReview(const QObject *context)
{
    const InstructorExamScope *scope = maybeOf(context);
    // Outside any exam there is no scope, which counts as not reviewing.
    return scope && scope->reviewMode();
}

bool InstructorExamScope::updateShouldNotify(const InstructorExamScope &old) const
{
    return m_seed != old.m_seed || m_controller != old.m_controller || m_reviewMode != old.m_reviewMode;
}

std::pair<qint64, qint64> instructorPartsFromStart(qint64 correct, qint64 total, qint64 startCorrect)
{
    if (startCorrect <= 0 || startCorrect >= total)
        return {correct, total};
    // With 5 of 8 right and 3 right at the start the result is 2 of 5. If only 2 are still right,
    // 2 - 3 is raised to 0, giving 0 of 5.
    return {std::max<qint64>(0, correct - startCorrect), total - startCorrect};
}

QString instructorExamState(const QString &kind, const QString &given, const ordered_json &givenState, bool ok,
                            std::optional<int> correctParts, std::optional<int> totalParts)
{
    ordered_json j = ordered_json::object();
    j["ok"] = ok;
    j["given"] = json::toStdString(given.isEmpty() ? QString(QChar(0x2014)) : given);
    j["exerciseKind"] = json::toStdString(kind);
    j["givenState"] = objectOrEmpty(givenState);
    // A missing count leaves its key out, so readers can tell it from a count of 0.
    if (correctParts)
        j["correctParts"] = *correctParts;
    if (totalParts)
        j["totalParts"] = *totalParts;
    return compact(j);
}

QString instructorExamParts(const QList<InstructorExamPart> &parts, const QString &diagramKind,
                            const ordered_json &givenDoc)
{
    int correct = 0;
    ordered_json list = ordered_json::array();
    for (const InstructorExamPart &part : parts) {
        if (part.ok)
            ++correct;
        list.push_back(part.toJson());
    }
    ordered_json j = ordered_json::object();
    // An empty list would pass the comparison as 0 == 0, hence the separate test.
    j["ok"] = !parts.isEmpty() && correct == parts.size();
    j["correctParts"] = correct;
    j["totalParts"] = parts.size();
    j["parts"] = std::move(list);
    j["givenDoc"] = objectOrEmpty(givenDoc);
    j["diagramKind"] = json::toStdString(diagramKind);
    return compact(j);
}

QString instructorExamOk()
{
    return compact(ordered_json{{"ok", false}});
}

std::optional<QString> instructorParseExerciseKind(const QString &raw)
{
    const std::optional<ordered_json> j = parseObject(raw);
    if (!j)
        return std::nullopt;
    const auto it = j->find("exerciseKind");
    if (it == j->end() || it->is_null())
        return std::nullopt;
    // Other types are turned into text as well: 7 gives "7" and true gives "true". A null was
    // already treated as absent above.
    if (it->is_string())
        return json::toQString(it->get<std::string>());
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    if (it->is_number_float())
        return numberText(it->get<double>());
    return QString::fromUtf8(json::dumpCompact(*it));
}

std::optional<ordered_json> instructorParseGivenState(const QString &raw)
{
    const std::optional<ordered_json> j = parseObject(raw);
    if (!j)
        return std::nullopt;
    const auto state = j->find("givenState");
    // A "givenState" that is not an object is passed over, and the search for a bare state below
    // still runs.
    if (state != j->end() && state->is_object())
        return *state;
    // A bare state object stored without the answer around it.
    for (const char *key : {"source", "lang", "order", "items", "tableJson"}) {
        if (j->contains(key))
            return *j;
    }
    return std::nullopt;
}
