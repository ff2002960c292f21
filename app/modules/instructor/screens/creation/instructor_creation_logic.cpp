/*
 * Holds the rules behind composing a test as free functions without state: they choose the mode,
 * edit the task list, convert tasks to and from variants, narrow and order the picker's offers and
 * derive the preview texts. The editing functions work on a copy of the list and return it, so the
 * caller has to keep the result. Where more than one task counts, they end by handing the whole
 * list to InstructorPoints::distribute; in single-task mode that step is left out. The picker
 * filter tests the chosen tracks before the search text, and the preview prefers stored texts to
 * catalog lookups.
 */
#include "modules/instructor/screens/creation/instructor_creation_logic.h"

#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_learner_texts.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/sql/data/sql_catalog.h"
#include "services/quiz_question_bank.h"
#include "services/toast_presenter.h"

#include <QDateTime>

#include <cmath>

using veltaro::cloud::Array;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace InstructorCreation {

// The flags are ranked, so contradictory arguments still give one mode: asTemplate beats
// knowledgeCheck, which beats singleTask. hasTemplate matters only together with asTemplate;
// without it, an existing template leaves the mode unchanged.
InstructorCreateMode modeOf(bool asTemplate, bool hasTemplate, bool singleTask, bool knowledgeCheck)
{
    if (asTemplate)
        return hasTemplate ? InstructorCreateMode::editTemplate : InstructorCreateMode::newTemplate;
    if (knowledgeCheck)
        return InstructorCreateMode::knowledgeCheck;
    return singleTask ? InstructorCreateMode::singleTask : InstructorCreateMode::classTest;
}

bool isTemplate(InstructorCreateMode mode)
{
    return mode == InstructorCreateMode::newTemplate || mode == InstructorCreateMode::editTemplate;
}

int initialMinutes(InstructorCreateMode mode, std::optional<int> templateTimeLimitSec)
{
    // A template's limit beats the default of the mode. Seconds are rounded to the nearest minute,
    // halves up, and kept within 1 to 240: 90 s gives floor(1.5 + 0.5) = 2, while 20 s gives 0 and
    // is raised to 1. Dividing by 60.0 keeps the fraction that the rounding needs.
    if (templateTimeLimitSec)
        return std::clamp(int(std::floor(*templateTimeLimitSec / 60.0 + 0.5)), 1, 240);
    switch (mode) {
    case InstructorCreateMode::singleTask: return 15;
    case InstructorCreateMode::knowledgeCheck: return 30;
    default: return 45;
    }
}

// An empty result means that the mode sets no upper limit, not that zero tasks are allowed.
std::optional<int> maxTasks(InstructorCreateMode mode)
{
    if (mode == InstructorCreateMode::knowledgeCheck)
        return kKnowledgeCheckMaxTasks;
    return std::nullopt;
}

namespace {

InstructorTaskRef withPoints(InstructorTaskRef task, qint64 points)
{
    task.points = points;
    return task;
}

// Brings the points in line after a task was replaced. A single task carries no points, so they
// are set to 0; otherwise the whole list is distributed again.
QList<InstructorTaskRef> settle(QList<InstructorTaskRef> tasks, bool singleTask)
{
    if (!singleTask)
        return InstructorPoints::distribute(tasks);
    for (InstructorTaskRef &t : tasks)
        t.points = 0;
    return tasks;
}

// Guards the editing functions below: with a negative index or one past the end they return the
// list unchanged.
bool inRange(const QList<InstructorTaskRef> &tasks, int index)
{
    return index >= 0 && index < tasks.size();
}

} // namespace

QList<InstructorTaskRef> takePickerResult(const QList<InstructorTaskRef> &result, bool singleTask)
{
    // Single-task mode keeps just the first picked task, with 0 points, and drops the others. An
    // empty pick gives an empty list, which also spares the call to first().
    if (singleTask)
        return result.isEmpty() ? QList<InstructorTaskRef>{} : QList<InstructorTaskRef>{withPoints(result.first(), 0)};
    return InstructorPoints::distribute(result);
}

QList<InstructorTaskRef> setPointWeight(QList<InstructorTaskRef> tasks, int index, InstructorPointWeight weight,
                                        bool singleTask)
{
    if (!inRange(tasks, index))
        return tasks;
    tasks[index] = tasks[index].copyWith({.pointWeight = weight});
    // The weight is stored in both modes, but only a list with shared points is distributed again;
    // in single-task mode the points stay as they were.
    return singleTask ? tasks : InstructorPoints::distribute(tasks);
}

// An empty result decides the path of the callers: setDifficulty then only changes the field, and
// regenerate leaves the list alone.
std::optional<InstructorGeneratedKind> generatedKindOf(const InstructorTaskRef &task)
{
    if (task.kind != InstructorTaskKind::generated)
        return std::nullopt;
    return task.content().namedKind;
}

// A generated task is built anew for the new difficulty, as its content comes from the generator;
// other tasks just get the field changed. Points and weight are carried over by hand because the
// rebuilt task knows nothing of the old one. The points are therefore not distributed again.
QList<InstructorTaskRef> setDifficulty(QList<InstructorTaskRef> tasks, int index, InstructorDifficulty difficulty)
{
    if (!inRange(tasks, index))
        return tasks;
    // Refers to the list element itself, not to a copy, so everything needed from the old task has
    // to be read before tasks[index] is assigned.
    const InstructorTaskRef &old = tasks[index];
    if (const auto kind = generatedKindOf(old)) {
        InstructorGeneratedOptions options;
        options.difficulty = difficulty;
        // Passing on the stored seed ties the rebuilt task to the old one. Without a stored seed
        // the options keep the one they start with.
        if (const std::optional<int> seed = old.content().seed)
            options.seed = *seed;
        InstructorTaskRef rebuilt = InstructorGeneratedTasks::create(*kind, options);
        rebuilt.points = old.points;
        rebuilt.pointWeight = old.pointWeight;
        tasks[index] = rebuilt;
    } else {
        tasks[index] = old.copyWith({.difficulty = difficulty});
    }
    return tasks;
}

// Swaps a generated task for a new one of the same kind, difficulty and weight. Unlike
// setDifficulty it doesn't pass on the old seed, and it leaves the points to settle.
QList<InstructorTaskRef> regenerate(QList<InstructorTaskRef> tasks, int index, bool singleTask)
{
    if (!inRange(tasks, index))
        return tasks;
    const InstructorTaskRef &old = tasks[index];
    const auto kind = generatedKindOf(old);
    if (!kind)
        return tasks;
    InstructorGeneratedOptions options;
    options.difficulty = old.content().difficulty;
    InstructorTaskRef fresh = InstructorGeneratedTasks::create(*kind, options);
    fresh.pointWeight = old.pointWeight;
    tasks[index] = fresh;
    return settle(tasks, singleTask);
}

QList<InstructorTaskRef> removeTask(QList<InstructorTaskRef> tasks, int index, bool singleTask)
{
    if (!inRange(tasks, index))
        return tasks;
    tasks.removeAt(index);
    // The points of the removed task go back into the distribution over the remaining ones.
    return singleTask ? tasks : InstructorPoints::distribute(tasks);
}

QString sheetPrompt(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    // The flag decides here, not the text: a prompt that is present but empty is returned empty
    // and stops the search. The fallbacks follow the same rule, so an empty story still comes
    // before the code.
    if (content.hasPrompt)
        return content.prompt;
    for (const std::optional<QString> &text : {content.story, content.code, content.description}) {
        if (text)
            return *text;
    }
    return {};
}

// Recurses through arrays and maps, so nested content arrives in QML as plain lists and maps. Null
// becomes an invalid QVariant, which fromVariant turns back into a null value.
QVariant toVariant(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null: return {};
    case Value::Type::Bool: return value.toBool();
    case Value::Type::Int: return QVariant::fromValue(value.toInt());
    case Value::Type::Double: return value.toDouble();
    case Value::Type::Timestamp: return value.toTimestamp().toDateTime();
    case Value::Type::Array: {
        QVariantList list;
        for (const Value &v : value.toArray())
            list.append(toVariant(v));
        return list;
    }
    case Value::Type::Map: {
        QVariantMap map;
        for (const auto &[k, v] : value.toMap())
            map.insert(k, toVariant(v));
        return map;
    }
    default: return value.toString();
    }
}

Value fromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: case QMetaType::Nullptr: return Value();
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Long:
        return Value(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return value.toDouble();
    // Milliseconds since the epoch name a moment independently of the time zone the QDateTime is
    // expressed in.
    case QMetaType::QDateTime: return veltaro::cloud::Timestamp::fromMillis(value.toDateTime().toMSecsSinceEpoch());
    case QMetaType::QVariantList: case QMetaType::QStringList: {
        Array array;
        for (const QVariant &v : value.toList())
            array.push_back(fromVariant(v));
        return array;
    }
    case QMetaType::QVariantMap: {
        Map map;
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            map[it.key()] = fromVariant(it.value());
        return map;
    }
    // Other container types are first turned into a plain QVariantList or QVariantMap and sent
    // through once more, where the cases above take them, so the recursion ends. Whatever also
    // converts to a string is kept as text.
    default:
        if (value.canConvert<QVariantList>() && !value.canConvert<QString>())
            return fromVariant(QVariant(value.toList()));
        if (value.canConvert<QVariantMap>() && !value.canConvert<QString>())
            return fromVariant(QVariant(value.toMap()));
        return value.toString();
    }
}

QVariantList tasksToVariant(const QList<InstructorTaskRef> &tasks)
{
    QVariantList list;
    for (const InstructorTaskRef &t : tasks)
        list.append(toVariant(Value(t.toMap())));
    return list;
}

// Accepts whatever QML hands over that converts to a list; anything else gives an empty result.
// The output has one task for each entry, in the same order, so positions still match.
QList<InstructorTaskRef> tasksFromVariant(const QVariant &list)
{
    QList<InstructorTaskRef> tasks;
    QVariant plain = list;
    if (plain.canConvert<QVariantList>())
        plain = QVariant(plain.toList());
    for (const QVariant &v : plain.toList()) {
        const Value map = fromVariant(QVariant(v.toMap()));
        try {
            tasks.append(InstructorTaskRef::fromMap(map.toMap()));
        } catch (const InstructorReadError &) {
            // An unreadable entry becomes a placeholder instead of being skipped, which would
            // shift the later positions. Only InstructorReadError is handled here; other
            // exceptions reach the caller.
            tasks.append(InstructorTaskRef::placeholder());
        }
    }
    return tasks;
}

void showSnackBar(const QString &text)
{
    ToastRequest request;
    request.text = text;
    ToastPresenter::show(request);
}

QString failureText(const std::exception &error)
{
    // The cast works on a pointer so that other exception types give null and fall through to
    // what(); a reference cast would throw.
    if (const auto *cloud = dynamic_cast<const veltaro::cloud::CloudError *>(&error))
        return QStringLiteral("Bad state: ") + cloud->message();
    return QString::fromUtf8(error.what());
}

} // namespace InstructorCreation

// Matches any part of the text regardless of case. Without an active search everything is a hit,
// so callers may combine it freely.
bool InstructorPickerFilter::textHit(const QString &text) const
{
    if (!searchActive())
        return true;
    return text.toLower().contains(query.toLower());
}

bool InstructorPickerFilter::hit(const InstructorTaskRef &task) const
{
    if (!searchActive())
        return true;
    const QString q = query.toLower();
    return task.title.toLower().contains(q) || task.group.toLower().contains(q) || task.id.toLower().contains(q);
}

bool InstructorPickerFilter::questionAllowed(const Question &q) const
{
    if (!trackFilterOn())
        return true;
    // The chosen tracks add up: with teil1 and teil2Ae on, a question that passes either check is
    // kept.
    return (teil1 && QuizQuestionBank::isTeil1TrackSafe(q)) || (teil2Fisi && QuizQuestionBank::isTeil2FisiSafe(q))
        || (teil2Ae && QuizQuestionBank::isTeil2AeSafe(q)) || (teil2Fidp && QuizQuestionBank::isTeil2FidpSafe(q));
}

bool InstructorPickerFilter::questionHit(const Question &q) const
{
    // The track comes first, so a search can't bring back a question that the chosen tracks
    // exclude.
    if (!questionAllowed(q))
        return false;
    if (!searchActive())
        return true;
    // The label from berufOf is searched rather than the raw field, so a question without a
    // pruefung is found by "für alle".
    return textHit(q.frage) || textHit(q.id) || textHit(InstructorPickerOrder::berufOf(q)) || textHit(q.kategorie)
        || textHit(q.unterkategorie.value_or(QString()));
}

bool InstructorPickerFilter::metaAllowed(const InstructorGeneratedMeta &meta) const
{
    if (!trackFilterOn())
        return true;
    return (teil1 && instructorGeneratedIsAp1Relevant(meta.kind)) || (teil2Fisi && instructorGeneratedIsFisiTrack(meta.kind))
        || (teil2Ae && instructorGeneratedIsAeTrack(meta.kind)) || (teil2Fidp && instructorGeneratedIsFidpTrack(meta.kind));
}

bool InstructorPickerFilter::metaHit(const InstructorGeneratedMeta &meta) const
{
    if (!metaAllowed(meta))
        return false;
    if (!searchActive())
        return true;
    const QString q = query.toLower();
    if (meta.title.toLower().contains(q) || meta.group.toLower().contains(q))
        return true;
    using K = InstructorGeneratedKind;
    switch (meta.kind) {
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::bpmn: case K::epk:
    case K::erDiagram: case K::relModel:
        // These extra words are tested the other way round from the title: the query has to
        // contain the word. "uml-diagramm" therefore hits, but a half-typed "um" doesn't. "db"
        // counts only as the whole query, so "dbms" is no hit through it.
        for (const char *word : {"uml", "diagram", "er", "datenbank", "rel"}) {
            if (q.contains(QLatin1String(word)))
                return true;
        }
        return q == QLatin1String("db");
    default:
        return false;
    }
}

// Looks only at the id prefix and the flags, not at trackFilterOn(). With all four flags off it
// refuses every task, which is why narrow calls it only while the filter is on.
bool InstructorPickerFilter::progItemAllowed(const InstructorTaskRef &task) const
{
    if (task.id.startsWith(QLatin1String("fisi_")))
        return teil1 || teil2Fisi;
    return teil2Ae || teil2Fidp;
}

bool InstructorPickerFilter::courseGroupAllowed(const QString &group) const
{
    if (group == u"Linux" || group == u"CMD")
        return teil1 || teil2Fisi;
    if (group == u"SQL")
        return teil2Fisi || teil2Ae || teil2Fidp;
    if (group == u"Git")
        return teil2Ae;
    // A group not named above is refused, so a new course group needs a line here to appear under
    // a track filter.
    return false;
}

// Applies the tracks but not the search text. Sections are recognised by title, so both title
// arguments must equal the ones used in the sections; a section matching neither passes with its
// tasks untouched.
QList<InstructorPickerSection> InstructorPickerFilter::narrow(const QList<InstructorPickerSection> &sections,
                                                              const QString &programmingTitle,
                                                              const QString &courseTitle) const
{
    QList<InstructorPickerSection> out;
    for (const InstructorPickerSection &section : sections) {
        InstructorPickerSection kept{section.title, {}};
        for (const InstructorPickerGroup &group : section.groups) {
            InstructorPickerGroup g = group;
            if (trackFilterOn()) {
                if (section.title == programmingTitle) {
                    // In the programming section this group is filtered task by task,
                    // "Schreibtischtest" stays whole, and any other group is dropped while the
                    // filter is on.
                    if (group.title == u"Programmieren") {
                        g.tasks.clear();
                        for (const InstructorTaskRef &t : group.tasks) {
                            if (progItemAllowed(t))
                                g.tasks.append(t);
                        }
                    } else if (group.title != u"Schreibtischtest") {
                        continue;
                    }
                } else if (section.title == courseTitle && !courseGroupAllowed(group.title)) {
                    continue;
                }
            }
            // Groups without tasks and sections without groups are left out even when the track
            // filter is off, so no bare headings remain.
            if (!g.tasks.isEmpty())
                kept.groups.append(g);
        }
        if (!kept.groups.isEmpty())
            out.append(kept);
    }
    return out;
}

namespace InstructorPickerOrder {

// A missing or blank value and an explicit "alle" in any case stay two different labels, "Für
// Alle" and "Alle"; sortedBerufe lists both.
QString berufOf(const Question &q)
{
    const QString p = q.pruefung.value_or(QString()).trimmed();
    if (p.isEmpty())
        return QStringLiteral("Für Alle");
    if (p.compare(QLatin1String("alle"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Alle");
    return p;
}

namespace {

// Puts the known keys first, in the order of the fixed list, then the others sorted, each once.
// Fixed keys that don't occur are not added. With the list of sortedBerufe, {"Zeta", "Alle",
// "BWL", "Zeta"} gives BWL, Alle, Zeta.
QStringList fixedFirst(const QStringList &keys, const QStringList &fixed)
{
    QStringList out;
    for (const QString &f : fixed) {
        if (keys.contains(f))
            out.append(f);
    }
    QStringList rest;
    for (const QString &k : keys) {
        if (!fixed.contains(k) && !rest.contains(k))
            rest.append(k);
    }
    // Compares by character code, not by language rules: capitals come before small letters, and
    // "Ä" comes after "Z".
    std::sort(rest.begin(), rest.end(), [](const QString &a, const QString &b) { return a < b; });
    return out + rest;
}

struct GroupLook {
    const char *group;
    const char *color;
    const char *icon;
};

// The order of the rows matters: sortedGeneratorGroups takes its fixed order from here, so moving
// a row also moves the group.
const GroupLook kLooks[] = {
    {"Netzwerktechnik", "#0091FC", "hub"},      {"IT-Systeme", "#7B1FA2", "memory"},
    {"IT-Sicherheit", "#C62828", "shield"},     {"Mathe", "#00897B", "calculate"},
    {"Logik", "#EF6C00", "account_tree"},       {"Projektmanagement", "#3949AB", "timeline"},
    {"UML / Diagramme", "#00838F", "schema"},   {"Datenbanken", "#5D4037", "storage"},
    {"BWL", "#2E7D32", "account_balance"},
};

} // namespace

QStringList sortedBerufe(const QStringList &keys)
{
    static const QStringList fixed = {QStringLiteral("Teil 1"),   QStringLiteral("Teil 2 FiSi"),
                                      QStringLiteral("Teil 2 AE"), QStringLiteral("Teil 2 FiDP"),
                                      QStringLiteral("Für Alle"), QStringLiteral("BWL"),
                                      QStringLiteral("Alle")};
    return fixedFirst(keys, fixed);
}

QStringList sortedGeneratorGroups(const QStringList &groups)
{
    QStringList fixed;
    for (const GroupLook &look : kLooks)
        fixed.append(QString::fromUtf8(look.group));
    return fixedFirst(groups, fixed);
}

QString generatorGroupColor(const QString &group)
{
    for (const GroupLook &look : kLooks) {
        if (group == QString::fromUtf8(look.group))
            return QString::fromLatin1(look.color);
    }
    // A group without a row gets the same blue as "Netzwerktechnik" but, in generatorGroupIcon, an
    // icon of its own.
    return QStringLiteral("#0091FC");
}

QString generatorGroupIcon(const QString &group)
{
    for (const GroupLook &look : kLooks) {
        if (group == QString::fromUtf8(look.group))
            return QString::fromLatin1(look.icon);
    }
    return QStringLiteral("auto_awesome");
}

} // namespace InstructorPickerOrder

namespace InstructorPreview {

namespace {

QString expectedOrDash(const InstructorTaskSnapshot &content)
{
    // The dash stands for an absent value only; an expected text stored as empty stays empty.
    return content.hasExpected ? content.expected : QStringLiteral("—");
}

// Only a map entry has a text of its own here.
QString optionText(const InstructorTaskSnapshot::Option &option)
{
    return option.record() ? option.text : QString();
}

bool showsOptions(const InstructorTaskRef &task)
{
    return task.kind == InstructorTaskKind::quiz
        || (task.kind == InstructorTaskKind::custom && !task.content().textMode());
}

} // namespace

// Tries the learner's text, then a prompt that isn't blank, then the first of question,
// description and story that is present. Unlike sheetPrompt it passes over a blank prompt. The
// trimming serves the test only; the text is returned as stored.
QString promptOf(const InstructorTaskRef &task)
{
    // The text the learner will read where the stored short one asks otherwise.
    if (const std::optional<QString> read = InstructorLearnerTexts::prompt(task))
        return *read;
    const InstructorTaskSnapshot &content = task.content();
    if (!content.prompt.trimmed().isEmpty())
        return content.prompt;
    for (const std::optional<QString> &text : {content.question, content.description, content.story}) {
        if (text)
            return *text;
    }
    return {};
}

QString expectedText(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    const QString generated = content.expected.trimmed();
    // A stored solution wins for every kind of task. A lone dash counts as none, so the lookups by
    // kind below still get their turn.
    if (!generated.isEmpty() && generated != u"—")
        return generated;
    switch (task.kind) {
    case InstructorTaskKind::quiz:
    case InstructorTaskKind::custom: {
        for (qsizetype i = 0; i < content.options.size(); ++i) {
            const InstructorTaskSnapshot::Option &option = content.options.at(i);
            if (option.marked) {
                const QString text = optionText(option);
                // Only the first marked option is shown. One without a text is named by its
                // position counted from 1, so index 2 becomes "Antwort 3".
                return text.isEmpty() ? QStringLiteral("Antwort %1").arg(i + 1) : text;
            }
        }
        return expectedOrDash(content);
    }
    case InstructorTaskKind::programming: {
        QStringList lines;
        for (const QString &line : content.expectedOutput) {
            if (!line.isEmpty())
                lines.append(line);
        }
        if (!lines.isEmpty())
            return lines.join(u'\n');
        // Asked only when the task stores no output lines of its own. An unknown id gives the
        // dash; a catalog entry with a blank example output falls back to its description.
        const ProgrammingTask *found = ProgrammingCatalog::byId(task.id);
        if (!found)
            return QStringLiteral("—");
        return found->exampleOutput.trimmed().isEmpty() ? found->description : found->exampleOutput.trimmed();
    }
    case InstructorTaskKind::sql:
        if (const auto found = SqlCatalog::byId(task.id))
            return found->solutionSql;
        return expectedOrDash(content);
    default:
        return expectedOrDash(content);
    }
}

// Kinds without a choice of answers, including custom tasks in text mode, give an empty list. An
// option without a text keeps its place with an empty string, so positions agree with the
// numbering in expectedText.
QVariantList options(const InstructorTaskRef &task)
{
    QVariantList out;
    if (!showsOptions(task))
        return out;
    for (const InstructorTaskSnapshot::Option &option : task.content().options)
        out.append(QVariantMap{{QStringLiteral("text"), optionText(option)}, {QStringLiteral("correct"), option.marked}});
    return out;
}

} // namespace InstructorPreview
