/*
 * Converts the builder's state between three forms: activities with their times, JSON, and table
 * rows of plain text. toJson() and fromJson() share the key names and modeName(), so a change on
 * one side needs the same change on the other. Reading replaces unusable values with defaults
 * instead of failing. A row goes through toActivity(), which cleans ids, limits the duration and
 * normalises the predecessors, while durationProblem() explains to the user what toActivity()
 * would silently replace or clamp.
 */
#include "netzplan_builder_draft.h"

#include "utils/json_util.h"
#include "utils/typed_number.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Cuts the fraction towards zero: 3.9 gives 3 and -3.9 gives -3. Strings, non-finite values and
// magnitudes above 1e9 give no value. The bound also keeps the cast within int, since converting a
// double that does not fit is undefined behaviour.
std::optional<int> wholeNumber(const ordered_json &v)
{
    if (!v.is_number())
        return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e9)
        return std::nullopt;
    return int(std::trunc(d));
}

// Gives ids one spelling, so " a1 " and "A1" refer to the same activity.
QString cleanId(const QString &id)
{
    return id.trimmed().toUpper();
}

} // namespace

QString NetzplanBuilderDraft::modeName(NetzplanBuilderMode mode)
{
    return mode == NetzplanBuilderMode::complete ? QStringLiteral("complete") : QStringLiteral("activitiesOnly");
}

NetzplanBuilderDraft NetzplanBuilderDraft::starter()
{
    return {NetzplanBuilderMode::activitiesOnly,
            {{QStringLiteral("A"), QStringLiteral("Start"), 3, {}},
             {QStringLiteral("B"), QStringLiteral("Arbeit"), 5, {QStringLiteral("A")}},
             {QStringLiteral("C"), QStringLiteral("Ende"), 2, {QStringLiteral("B")}}},
            {}};
}

ordered_json netzplanTimesToJson(const NodeUserTimes &times)
{
    ordered_json out = ordered_json::object();
    // Each entry pairs a JSON key with a member pointer. A time without a value leaves its key
    // out, so an empty field stays distinct from a typed 0.
    for (const auto &[key, field] : NodeUserTimes::fields())
        if (const std::optional<int> v = times.*field)
            out[key.toStdString()] = *v;
    return out;
}

NodeUserTimes netzplanTimesFromJson(const ordered_json &object)
{
    NodeUserTimes t;
    if (!object.is_object())
        return t;
    for (const auto &[key, field] : NodeUserTimes::fields())
        if (const auto it = object.find(key.toStdString()); it != object.end())
            t.*field = wholeNumber(*it);
    return t;
}

ordered_json NetzplanBuilderDraft::toJson() const
{
    ordered_json acts = ordered_json::array();
    for (const NetzplanActivity &a : activities)
        acts.push_back(ordered_json{{"id", json::toStdString(a.id)},
                                   {"label", json::toStdString(a.label)},
                                   {"duration", a.duration},
                                   {"predecessors", json::fromStringList(a.predecessors)}});
    ordered_json timesJson = ordered_json::object();
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        timesJson[json::toStdString(it.key())] = netzplanTimesToJson(it.value());
    return ordered_json{{"mode", json::toStdString(modeName(mode))}, {"activities", acts}, {"times", timesJson}};
}

NetzplanBuilderDraft NetzplanBuilderDraft::fromJson(const ordered_json &object)
{
    NetzplanBuilderDraft draft;
    if (!object.is_object())
        return starter();
    const auto text = [](const ordered_json &o, const char *key) {
        const auto it = o.find(key);
        return it != o.end() && it->is_string() ? json::toQString(it->get<std::string>()) : QString();
    };
    // Any other text, or none, selects activitiesOnly.
    draft.mode = text(object, "mode") == QStringLiteral("complete") ? NetzplanBuilderMode::complete
                                                                    : NetzplanBuilderMode::activitiesOnly;
    if (const auto list = object.find("activities"); list != object.end() && list->is_array()) {
        for (const ordered_json &element : *list) {
            if (!element.is_object())
                continue;
            NetzplanActivity a;
            a.id = cleanId(text(element, "id"));
            a.label = text(element, "label");
            const auto duration = element.find("duration");
            // A missing or unreadable duration becomes 1, and 2.7 becomes 2. No range is applied
            // here: the limit of 0 to kLongest belongs to the table row.
            a.duration = duration != element.end() ? wholeNumber(*duration).value_or(1) : 1;
            // Predecessors may also be numbers: 1 is written out as "1" and then matches an
            // activity with that id. Other types are skipped, while order and repeats stay as
            // read.
            if (const auto preds = element.find("predecessors"); preds != element.end() && preds->is_array())
                for (const ordered_json &p : *preds)
                    if (p.is_string() || p.is_number())
                        a.predecessors.append(cleanId(p.is_string() ? json::toQString(p.get<std::string>())
                                                                    : QString::fromStdString(p.dump())));
            draft.activities.append(a);
        }
    }
    if (const auto times = object.find("times"); times != object.end() && times->is_object()) {
        for (const auto &[key, value] : times->items())
            if (value.is_object())
                draft.times.insert(json::toQString(key), netzplanTimesFromJson(value));
    }
    // Also reached when the list held no objects. Of the values read, the mode alone is kept; the
    // times go, because they would not belong to the starter rows.
    if (draft.activities.isEmpty()) {
        NetzplanBuilderDraft s = starter();
        s.mode = draft.mode;
        return s;
    }
    return draft;
}

NetzplanActivityRow NetzplanActivityRow::fromActivity(const NetzplanActivity &a)
{
    return {a.id, a.label, QString::number(a.duration), a.predecessors.join(QStringLiteral(", "))};
}

LocalizedText NetzplanActivityRow::durationProblem() const
{
    // Unreadable text is reported first with its own message, and an empty field counts as no
    // problem. What remains is checked for the range: 999 passes, 1000 gets the message below.
    const LocalizedText unreadable = TypedNumber::problem(duration);
    if (!unreadable.isEmpty() || duration.trimmed().isEmpty())
        return unreadable;
    const std::optional<qint64> value = TypedNumber::readWhole(duration);
    if (value && *value >= 0 && *value <= kLongest)
        return {};
    return {QStringLiteral("Keine Dauer: eine ganze Zahl von 0 bis %1.").arg(kLongest),
            QStringLiteral("No duration: a whole number from 0 to %1.").arg(kLongest),
            QStringLiteral("No es una duración: un número entero de 0 a %1.").arg(kLongest)};
}

NetzplanActivity NetzplanActivityRow::toActivity() const
{
    // Matches upper-case letters only, so the text has to be upper-cased before the split. With
    // lower-case input every small letter would count as a separator.
    static const QRegularExpression separators(QStringLiteral("[^A-Z0-9ÄÖÜ]+"));
    NetzplanActivity a;
    a.id = cleanId(id);
    const std::optional<qint64> value = TypedNumber::readWhole(duration);
    // Clamped as a 64-bit value before narrowing, so a huge number cannot wrap in the cast: 5000
    // gives 999, -2 gives 0, and no whole number gives 1.
    a.duration = int(std::clamp<qint64>(value.value_or(1), 0, kLongest));
    QStringList preds;
    // In row "C", the text "b, a c b" yields B and A: the row's own id and the second B are
    // dropped.
    for (const QString &piece : predecessors.toUpper().split(separators, Qt::SkipEmptyParts))
        if (piece != a.id && !preds.contains(piece))
            preds.append(piece);
    // Sorting makes "B, A" and "A, B" produce equal activities, since the defaulted comparison of
    // drafts compares the lists in order.
    std::sort(preds.begin(), preds.end());
    a.predecessors = preds;
    a.label = label.trimmed();
    return a;
}
