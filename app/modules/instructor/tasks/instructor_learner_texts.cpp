/*
 * Rebuilds the German question text of a generated task by running the exercise generator again on
 * the task's stored seed. Guards come first and give nothing for a task without a kind or seed,
 * for other kinds and for a task that rebuild does not accept; only then is the text put together.
 * No text is cached, so the result rests on the generators drawing the same question from the same
 * seed.
 */
#include "modules/instructor/tasks/instructor_learner_texts.h"

#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/vlan_models.h"
#include "utils/seeded_random.h"

namespace InstructorLearnerTexts {

std::optional<QString> prompt(const InstructorTaskRef &task)
{
    using K = InstructorGeneratedKind;
    const InstructorTaskSnapshot &content = task.content();
    const std::optional<K> kind = content.generatedKind;
    if (!kind || !content.seed || task.kind != InstructorTaskKind::generated)
        return std::nullopt;
    // Has to name the same kinds as the switch below; a kind added only there would return here
    // before reaching its case.
    if (*kind != K::vlan && *kind != K::routing && *kind != K::cryptoTlsOrder && *kind != K::venn && *kind != K::gantt)
        return std::nullopt;
    // The exercise draws its question from the seed as the task did: only the same task tells.
    if (!InstructorGeneratedTasks::rebuild(task))
        return std::nullopt;
    const QString de = QStringLiteral("de");
    // The generator must be the first to draw from this source, since an extra draw before it
    // would shift the sequence and change the question.
    SeededRandom random(*content.seed);
    switch (*kind) {
    case K::vlan: {
        // The difficulty is carried over by its number, so both enumerations have to count their
        // levels alike.
        const VlanQuestion q =
            VlanExerciseGenerator::generate(random, static_cast<VlanDifficulty>(int(content.difficulty)));
        QStringList lines{vlanInstruction(q.difficulty, de)};
        for (const VlanSentence &s : vlanSentences(q, de))
            lines.append(s.text);
        return lines.join(u'\n');
    }
    case K::routing: {
        const RoutingQuestion q = RoutingExerciseGenerator::generate(random);
        return RoutingExerciseGenerator::scenarioText(q, de) + u'\n' + RoutingExerciseGenerator::tableHeading(q, de) + u'.';
    }
    case K::cryptoTlsOrder:
        return TlsExerciseGenerator::promptText(TlsExerciseGenerator::generate(random), de);
    case K::venn: {
        const VennQuestion q = VennExerciseGenerator::generate(random);
        return VennExerciseGenerator::storyText(q, de)
               + QStringLiteral("\nTrage ein, wie viele in welchem Bereich liegen: nur %1, beide, nur %2 und keine von beiden.")
                     .arg(VennExerciseGenerator::setName(q.kind, true, de), VennExerciseGenerator::setName(q.kind, false, de));
    }
    case K::gantt:
        // The stored first line is the page's; the end date is set by day and month.
        return content.prompt.section(u'\n', 0, 0).trimmed()
               + QStringLiteral("\nStelle Tag und Monat auf den letzten Arbeitstag.");
    default:
        break;
    }
    return std::nullopt;
}

} // namespace InstructorLearnerTexts
