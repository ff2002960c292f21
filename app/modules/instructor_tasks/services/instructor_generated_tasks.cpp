/*
 * Builds exam tasks whose prompt and solution follow from a kind, a difficulty and a seed. create
 * settles difficulty and seed, build starts one random source from the seed and passes it to the
 * function of the kind, which draws a question and words it in German. Both texts go into the
 * task's snapshot together with the seed, so the same question can be drawn again later. promptOf
 * and expectedOf read them back from there.
 */
#include "modules/instructor_tasks/services/instructor_generated_tasks.h"

#include "modules/instructor/services/instructor_topic_hub.h"
#include "modules/krypto/models/caesar_exercise.h"
#include "modules/krypto/models/xor_exercise.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/parity_models.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/number_system_exercise.h"
#include "utils/seeded_random.h"

#include <QStringList>

namespace {

using K = InstructorGeneratedKind;
using D = InstructorDifficulty;
using veltaro::cloud::Map;
using veltaro::cloud::Value;

// The generators' own difficulty scales share the rank of ours.
template <class E>
E sameRank(D difficulty)
{
    // The cast goes by number alone, so both enums must keep their levels in the same order;
    // reordering one would pair the wrong levels without a compile error.
    return static_cast<E>(int(difficulty));
}

// A default-constructed pair, both texts empty, stands for a kind without a builder.
struct Texts {
    QString prompt;
    QString expected;
};

QString numSysTargetName(NumSysBase base)
{
    switch (base) {
    case NumSysBase::decimal: return QStringLiteral("Dezimal");
    case NumSysBase::binary: return QStringLiteral("Binär");
    case NumSysBase::octal: return QStringLiteral("Oktal");
    case NumSysBase::hex: return QStringLiteral("Hexadezimal");
    }
    // Reached only for a value outside the enumerators; the name is then empty.
    return {};
}

Texts numberSystems(SeededRandom &random, D difficulty)
{
    const NumSysQuestion q = NumSysExerciseGenerator::generate(random, sameRank<NumSysDifficulty>(difficulty));
    return {q.givenWithBase() + QStringLiteral("\nWandle die Zahl ins %1-System um.").arg(numSysTargetName(q.toBase)),
            q.expectedDisplay()};
}

// Each level asks for other units, and the expected text must have exactly the units the prompt
// names. Change the two together.
Texts downloadTime(SeededRandom &random, D difficulty)
{
    const DownloadTimeQuestion q =
        DownloadTimeExerciseGenerator::generate(random, sameRank<DownloadTimeDifficulty>(difficulty));
    const QString ask = QStringLiteral("Wie lange dauert der Download von %1 bei %2?\n").arg(q.sizeLabel(), q.speedLabel());
    switch (q.difficulty) {
    case DownloadTimeDifficulty::easy:
        // Hours and minutes are fixed at 0 because the whole duration is asked in seconds: 95
        // seconds give "0h 0min 95s".
        return {ask + QStringLiteral("Dauer in ganzen Sekunden (aufrunden)."), QStringLiteral("0h 0min %1s").arg(q.seconds)};
    case DownloadTimeDifficulty::medium:
        return {ask + QStringLiteral("Dauer in ganzen Stunden und Minuten (aufrunden)."),
                QStringLiteral("%1h %2min").arg(q.hours).arg(q.minutes)};
    case DownloadTimeDifficulty::hard:
        // The answer has days, so the question asks for them.
        return {ask + QStringLiteral("Dauer in ganzen Tagen, Stunden und Minuten (aufrunden)."),
                QStringLiteral("%1d %2h %3min").arg(q.days).arg(q.hours).arg(q.minutes)};
    }
    return {};
}

// Takes no difficulty, so the level set on the task does not influence the question.
Texts chmod(SeededRandom &random)
{
    const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
    const QString symbolic = q.mode.symbolic();
    switch (q.ask) {
    case ChmodAsk::rwx:
        // The learner sets the bits, so the prompt must not already show them.
        return {QStringLiteral("Setze die rwx-Bits für %1.").arg(q.mode.octal()), symbolic};
    case ChmodAsk::octal:
        return {QStringLiteral("Oktalzahl zu %1.").arg(symbolic), q.mode.octal()};
    case ChmodAsk::words:
        // The leading dash puts the rights in the form of a file listing, where the first
        // character is the file type.
        return {QStringLiteral("Oktalzahl zu den Rechten -%1.").arg(symbolic), q.mode.octal()};
    }
    return {};
}

Texts parity(SeededRandom &random)
{
    const ParityQuestion q = ParityExerciseGenerator::generate(random);
    const QString answerLine = QStringLiteral("\nAntwort als Bitfolge (z. B. 10110).");
    QString prompt;
    switch (q.ask) {
    case ParityAsk::evenBit:
    case ParityAsk::oddBit:
        prompt = QStringLiteral("%1 Parität zu %2.")
                     .arg(q.ask == ParityAsk::evenBit ? QStringLiteral("Gerade") : QStringLiteral("Ungerade"),
                          ParityBitsX::bitsToString(q.bits));
        break;
    // Both questions list the disks the same way; only the one for a missing disk adds its index,
    // exactly as the generator counts it.
    case ParityAsk::xorParity:
    case ParityAsk::xorMissing: {
        QStringList disks;
        for (const ParityBits &row : q.rows)
            disks.append(ParityBitsX::bitsToString(row));
        prompt = QStringLiteral("XOR-Parität. Disks: ") + disks.join(QStringLiteral(" | "));
        if (q.ask == ParityAsk::xorMissing)
            prompt += QStringLiteral(" (fehlend Index %1)").arg(q.missingIndex);
        break;
    }
    }
    // The answer format is added for every question, since the solution is a bit string in each
    // case.
    return {prompt + answerLine, q.expectedLabel()};
}

Texts caesar(SeededRandom &random)
{
    const CaesarQuestion q = CaesarExerciseGenerator::generate(random);
    const QString verb = q.ask == CaesarAsk::encrypt ? QStringLiteral("Verschlüssele") : QStringLiteral("Entschlüssele");
    // The shift is filled in first, then verb and text in one call, so a percent sign in the drawn
    // text is not taken for a placeholder.
    return {QStringLiteral("Caesar (+%1): %2 „%3\".").arg(q.shift).arg(verb, q.given()), q.solution()};
}

Texts cryptoXor(SeededRandom &random)
{
    const XorQuestion q = XorExerciseGenerator::generate(random);
    // XOR undoes itself: cipher XOR key gives the plaintext. The same two operands and the same
    // result therefore serve both questions.
    if (q.ask == XorAsk::compute)
        return {QStringLiteral("XOR: %1 ⊕ %2 = ? (Hex)").arg(q.aHex(), q.bHex()), q.resultHex()};
    return {QStringLiteral("XOR entschlüsseln: Cipher %1, Key %2 → Klartext (Hex)").arg(q.aHex(), q.bHex()),
            q.resultHex()};
}

// None marks a kind without a builder, which hasBuilder relies on.
std::optional<Texts> build(K kind, int seed, D difficulty)
{
    // A new source for each call makes the draws start at the same point for the same seed. Adding
    // or reordering draws would change the questions of stored seeds.
    SeededRandom random(seed);
    switch (kind) {
    case K::numberSystems: return numberSystems(random, difficulty);
    case K::downloadTime: return downloadTime(random, difficulty);
    case K::chmod: return chmod(random);
    case K::parity: return parity(random);
    case K::cryptoCaesar: return caesar(random);
    case K::cryptoXor: return cryptoXor(random);
    // Fixed texts: seed and difficulty have no influence on them.
    case K::networkBuilder:
        return Texts{QStringLiteral("Netzwerk bauen: Geräte und IPs so verbinden, dass der Ping zwischen den "
                                    "genannten PCs klappt."),
                     QStringLiteral("Ping PC1→PC2 ok (Aufbau rechts)")};
    default: return std::nullopt;
    }
}

// Decides which tasks carry a diagram kind and a scenario title. None of these kinds has a case in
// build, so create leaves their prompt and solution empty.
bool isDiagramKind(K kind)
{
    switch (kind) {
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::umlState:
    case K::bpmn: case K::epk: case K::erDiagram: case K::relModel:
        return true;
    default:
        return false;
    }
}

// Reads a value as text whatever scalar type it was stored with. Null, lists and maps give an
// empty text.
QString textOf(const Map &snapshot, const QString &key)
{
    const Value &value = veltaro::cloud::valueOf(snapshot, key);
    if (value.isNull())
        return {};
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    // Uses the default six significant digits: 2.5 stays "2.5", while 1234567.0 becomes
    // "1.23457e+06".
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

// Runs a complete build and drops the texts. Seed and level are arbitrary, because only the kind
// decides whether there is a result.
bool InstructorGeneratedTasks::hasBuilder(InstructorGeneratedKind kind)
{
    return build(kind, 0, D::easy).has_value();
}

// Does not fail for a kind without a builder: the task is made all the same, with empty texts.
InstructorTaskRef InstructorGeneratedTasks::create(InstructorGeneratedKind kind, const InstructorGeneratedOptions &options)
{
    const D difficulty = options.difficulty.value_or(instructorGeneratedDefaultDifficulty(kind));
    // A given seed is used as it is, even 0; only a missing one is drawn from the clock.
    const int seed = options.seed ? *options.seed : int(SeededRandom::fromClock().nextInt(kSeedBound));
    const Texts texts = build(kind, seed, difficulty).value_or(Texts{});
    const InstructorGeneratedMeta &meta = instructorGeneratedMeta(kind);
    const QString name = instructorGeneratedKindName(kind);

    Map snapshot;
    snapshot[QStringLiteral("gk")] = name;
    // The seed and the difficulty below must both be kept, as redrawing the question needs the two
    // together with the kind.
    snapshot[QStringLiteral("seed")] = seed;
    snapshot[QStringLiteral("prompt")] = texts.prompt;
    snapshot[QStringLiteral("expected")] = texts.expected;
    snapshot[QStringLiteral("difficulty")] = instructorDifficultyName(difficulty);
    if (!options.hsTemplate.isEmpty())
        snapshot[QStringLiteral("hsTemplate")] = options.hsTemplate;
    if (options.targetPoints)
        snapshot[QStringLiteral("targetPoints")] = *options.targetPoints;
    if (isDiagramKind(kind)) {
        snapshot[QStringLiteral("diagramKind")] = name;
        const QString title = options.scenarioTitle.trimmed();
        // A blank title leaves no key behind, so its presence means a real title.
        if (!title.isEmpty())
            snapshot[QStringLiteral("scenarioTitle")] = title;
    }

    InstructorTaskRef task;
    task.kind = InstructorTaskKind::generated;
    // Kind and seed alone form the id, for seed 42 with the ending "_42". Two tasks that differ
    // only in difficulty share it.
    task.id = name + u'_' + QString::number(seed);
    task.title = meta.title;
    task.group = meta.group;
    task.difficulty = difficulty;
    task.pointWeight = InstructorPointWeight::normal;
    // Points start at 0 with normal weight; wanted target points stand only in the snapshot.
    task.points = 0;
    task.snapshot = std::move(snapshot);
    return task;
}

QString InstructorGeneratedTasks::promptOf(const veltaro::cloud::Map &snapshot)
{
    return textOf(snapshot, QStringLiteral("prompt"));
}

// An empty result makes the scorer redraw the task from its seed, unless it is a diagram.
QString InstructorGeneratedTasks::expectedOf(const veltaro::cloud::Map &snapshot)
{
    return textOf(snapshot, QStringLiteral("expected"));
}
