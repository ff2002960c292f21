/*
 * Repairs diagram tasks that lack an expected document, so that they can be scored and shown
 * again. For each such task the submissions are searched for an expected document and a usable
 * title, then the exercise is created again from kind, seed and title. A regenerated document wins
 * over one found in an answer, which is kept only when regeneration fails. Tasks are matched to
 * answers by position, so both lists must be in the same order.
 */
#include "modules/instructor/tasks/instructor_diagram_recovery.h"

#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/synced_store.h"

#include <QSet>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using veltaro::cloud::Map;
using veltaro::cloud::Value;
using veltaro::cloud::valueOf;

namespace {

// Entries must be lower case, because titles are lowered before the lookup; an entry with a
// capital letter would never match.
const QSet<QString> &genericTitles()
{
    static const QSet<QString> titles{
        QStringLiteral("use-case-diagramm"), QStringLiteral("use case diagramm"), QStringLiteral("klassendiagramm"),
        QStringLiteral("class diagram"),     QStringLiteral("sequenzdiagramm"),   QStringLiteral("sequence diagram"),
        QStringLiteral("aktivitätsdiagramm"), QStringLiteral("activity diagram"),  QStringLiteral("zustandsdiagramm"),
        QStringLiteral("state diagram"),     QStringLiteral("er-diagramm"),       QStringLiteral("er diagram"),
        QStringLiteral("datenbankmodell"),   QStringLiteral("system"),
    };
    return titles;
}

// Reads a field as text without throwing on a missing key: missing and null give an empty string,
// a string comes back as it is, and another value as its JSON text, so the number 42 gives "42".
QString jsonText(const ordered_json &doc, const char *key)
{
    if (!doc.is_object() || !doc.contains(key))
        return {};
    const ordered_json &v = doc.at(key);
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return v.is_null() ? QString() : QString::fromStdString(v.dump());
}

// The document is present and not empty here, while the two texts may be empty after trimming;
// writeTexts then leaves the stored ones alone.
struct Regenerated {
    Map expectedJson;
    QString prompt;
    QString expected;
};

// The task created again from kind, seed and title; none without them or without a document.
std::optional<Regenerated> regenerate(const InstructorTaskRef &task, const std::optional<QString> &title)
{
    const InstructorTaskSnapshot &content = task.content();
    const auto kind = content.generatedKind;
    // An empty title stops here just like a missing one, so the exercise is not built under a
    // title the generator would have to choose itself.
    if (!kind || !content.seed || !title || title->isEmpty())
        return std::nullopt;
    InstructorGeneratedOptions options;
    options.difficulty = content.difficulty;
    options.seed = *content.seed;
    options.scenarioTitle = *title;
    const std::optional<InstructorTaskRef> fresh = InstructorGeneratedTasks::recreate(*kind, options);
    if (!fresh)
        return std::nullopt;
    const InstructorTaskSnapshot &made = fresh->content();
    if (!made.hasExpectedDoc())
        return std::nullopt;
    return Regenerated{*made.expectedJson, made.prompt.trimmed(), made.expected.trimmed()};
}

// An empty regenerated text must not wipe out a prompt or solution the snapshot already has.
void writeTexts(Map &snapshot, const Regenerated &r)
{
    if (!r.prompt.isEmpty())
        snapshot[QStringLiteral("prompt")] = r.prompt;
    if (!r.expected.isEmpty())
        snapshot[QStringLiteral("expected")] = r.expected;
}

} // namespace

bool InstructorDiagramRecovery::needsFreeze(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    return content.diagram && !content.hasExpectedDoc();
}

// With title "Klassendiagramm" and systemName "Bibliothek" the result is "Bibliothek". With the
// same title and no systemName it is "Klassendiagramm". With no title and systemName "System" it
// is none, since a generic system name is not used as a last resort.
std::optional<QString> InstructorDiagramRecovery::usefulTitle(const ordered_json &doc)
{
    const QString title = jsonText(doc, "title").trimmed();
    if (!title.isEmpty() && !genericTitles().contains(title.toLower()))
        return title;
    const QString system = jsonText(doc, "systemName").trimmed();
    if (!system.isEmpty() && !genericTitles().contains(system.toLower()))
        return system;
    return title.isEmpty() ? std::nullopt : std::optional(title);
}

QList<InstructorTaskRef> InstructorDiagramRecovery::repairTasks(const QList<QStringList> &answersPerSubmission,
                                                                const QList<InstructorTaskRef> &tasks)
{
    if (tasks.isEmpty())
        return tasks;
    // Repairs go into a copy, so the indexes and the tasks being read stay unchanged during the
    // loop.
    QList<InstructorTaskRef> out = tasks;
    bool replaced = false;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const InstructorTaskRef &task = tasks.at(i);
        if (!needsFreeze(task))
            continue;
        const InstructorTaskSnapshot &content = task.content();
        // A present but empty title stays empty: it is not looked up and prevents regeneration.
        std::optional<QString> title = content.hasScenarioTitle ? std::optional(content.scenarioTitle.trimmed()) : std::nullopt;

        std::optional<ordered_json> found;
        for (const QStringList &answers : answersPerSubmission) {
            // Task i is answered at index i; a submission that stopped earlier has nothing to
            // offer for this task.
            if (answers.size() < i + 1)
                continue;
            // With the last argument false, broken JSON does not throw but gives a discarded
            // value, which is no object and is skipped below.
            const ordered_json answer = ordered_json::parse(answers.at(i).toStdString(), nullptr, false);
            if (!answer.is_object())
                continue;
            const auto expected = answer.find("expectedDoc");
            // The first submission with a filled expected document ends the search. A title set
            // before, from the snapshot or an earlier drawing, is kept.
            if (expected != answer.end() && expected->is_object() && !expected->empty()) {
                found = *expected;
                if (!title)
                    title = usefulTitle(*expected);
                break;
            }
            // A drawing lends only its title, never its content, and the search goes on because a
            // later submission may still carry an expected document.
            const auto given = answer.find("givenDoc");
            if (given != answer.end() && given->is_object() && !title)
                title = usefulTitle(*given);
        }

        Map snapshot = task.snapshot();
        if (!found) {
            const std::optional<Regenerated> r = regenerate(task, title);
            // The task stays in the result unrepaired, at its old position.
            if (!r)
                continue;
            snapshot[QStringLiteral("expectedJson")] = r->expectedJson;
            // Reading the title is valid here because regenerate returns a value only when there
            // is one.
            snapshot[QStringLiteral("scenarioTitle")] = *title;
            writeTexts(snapshot, *r);
        } else {
            snapshot[QStringLiteral("expectedJson")] = SyncedStoreBase::cloudFromJson(*found);
            if (!title)
                title = usefulTitle(*found);
            if (title && !title->isEmpty())
                snapshot[QStringLiteral("scenarioTitle")] = *title;
            // The found document is already in place as a fallback. When the exercise can be built
            // again, its document and texts replace it, so that prompt, solution text and expected
            // document belong together.
            if (const std::optional<Regenerated> r = regenerate(task, title)) {
                writeTexts(snapshot, *r);
                snapshot[QStringLiteral("expectedJson")] = r->expectedJson;
            }
        }
        InstructorTaskRef::Changes change;
        change.snapshot = snapshot;
        out[i] = task.copyWith(change);
        replaced = true;
    }
    return replaced ? out : tasks;
}
