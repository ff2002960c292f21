// The re-scorers of the generated kinds whose screens judge fields, choices, tables or a built
// network: each reads the fields the screen stores, draws the question again as the screen
// does and runs the exercise's own checker. Nothing the answer says about itself counts.
#include "exam/instructor_exam.h"
#include "modules/instructor/tasks/instructor_generated_context.h"

#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/bwl/models/wiso_choice.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "modules/it_systeme/models/pc_missions.h"
#include "modules/logic/models/logic_circuit.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/netzplan/models/netzplan_checker.h"
#include "modules/netzwerk/models/backup_models.h"
#include "modules/netzwerk/models/builder_answer.h"
#include "modules/netzwerk/models/dns_models.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/netzwerk/models/network_fault_models.h"
#include "modules/netzwerk/models/network_scenarios.h"
#include "modules/netzwerk/models/parity_models.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/topology_models.h"
#include "modules/projektmanagement/models/gantt_exercise.h"
#include "modules/projektmanagement/models/nutzwertanalyse.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/raid_calc.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QDate>

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
namespace aj = InstructorAnswerJson;
using K = InstructorGeneratedKind;

namespace InstructorGeneratedRescoring {

// Scores stored answers of generated exercises again by drawing the question from its seed and
// giving the stored fields to that exercise's checker. A re-scorer returns no value when the
// stored state it needs is absent, which differs from a wrong answer. A fresh SeededRandom goes
// straight to the generator, because an extra draw in between would lead to another question. Most
// results pass through partial, which records the judged counts and works out the points; single
// and table prepare the counts for it, while dns and netzplan use boolScore.
TaskScore partial(const Context &c, qint64 correct, qint64 total, bool ok, const QString &expected,
                  std::optional<QString> given)
{
    // Records the counts as the checker gave them, before the start value below can change them.
    c.judged = std::pair(correct, total);
    // The start value is applied only if it was counted over the same number of parts; with
    // another total the two counts could not be compared. The points and the note then use the
    // adjusted numbers.
    if (c.start && c.start->second == total)
        std::tie(correct, total) = instructorPartsFromStart(correct, total, c.start->first);
    TaskScore score;
    score.points = InstructorExamScorer::partialPoints(correct, c.task.points, total);
    score.ok = ok;
    score.expected = expected;
    if (!ok)
        score.note = QStringLiteral("%1/%2 Teilpunkte").arg(correct).arg(total);
    score.given = std::move(given);
    return score;
}

// The result when there is no answer to judge. It sets no points and no verdict, but still shows
// the expected text, with a dash if there is no given text either.
TaskScore nothingStored(const Context &c, const QString &expected)
{
    TaskScore score;
    score.expected = expected;
    score.note = kNothingStored;
    score.given = c.given().value_or(kDash);
    return score;
}

namespace {

// One part that is right or wrong, as the single-answer screens count it.
TaskScore single(const Context &c, bool ok)
{
    // Becomes 1 of 1 or 0 of 1, so partial credit cannot arise.
    return partial(c, ok ? 1 : 0, 1, ok, c.expected, c.given());
}

// A stored whole number: a number, or a text that reads as one; none otherwise.
std::optional<int> wholeNumber(const ordered_json &value)
{
    double d = 0;
    if (value.is_number()) {
        d = value.get<double>();
    } else if (value.is_string()) {
        bool ok = false;
        // Reads the text as a decimal number, so "12.0" is accepted where an integer parse would
        // refuse it.
        d = aj::text(value).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Must come before the cast: converting a double that is not finite or does not fit into int
    // is undefined. The limit of 1e9 lies within a 32-bit int.
    if (!std::isfinite(d) || std::abs(d) > 1e9)
        return std::nullopt;
    // Cuts toward zero, so 12.9 becomes 12 and -3.7 becomes -3.
    return int(std::trunc(d));
}

// The texts of a stored section by key, null as empty.
QString sectionText(const ordered_json &section, const QString &key)
{
    // The temporary byte array lives until the call has returned, so its pointer is valid for the
    // lookup but must not be kept.
    return aj::textAt(section, key.toUtf8().constData());
}

} // namespace

// Compares the four time fields with the drawn question and counts them as one part, so a single
// wrong field makes the answer wrong.
std::optional<TaskScore> downloadTime(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const DownloadTimeQuestion q = DownloadTimeExerciseGenerator::generate(random, sameRank<DownloadTimeDifficulty>(c.difficulty()));
    // A field that is not a number becomes unset and not 0, which keeps an unfilled field apart
    // from an entered zero.
    const auto at = [&c](const char *key) {
        const ordered_json &v = aj::at(c.state(), key);
        return v.is_number() ? std::optional(int(v.get<double>())) : std::nullopt;
    };
    return single(c, DownloadTimeExerciseGenerator::check(q, at("days"), at("hours"), at("minutes"), at("seconds")).allCorrect());
}

// Judges one typed value, which may be stored under one of three keys.
std::optional<TaskScore> imageSize(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const ImageSizeQuestion q = ImageSizeExerciseGenerator::generate(random, sameRank<ImageSizeDifficulty>(c.difficulty()));
    QString answer;
    // The first key that exists decides, even if its text is empty: with a blank "answer" and a
    // filled "value", the blank one is judged.
    for (const char *key : {"answer", "value", "given"}) {
        if (c.state().contains(key)) {
            answer = c.stateText(key);
            break;
        }
    }
    return single(c, ImageSizeExerciseGenerator::check(q, answer.trimmed()).correct);
}

// Scores per asked field, so two right fields out of three give 2 of 3 parts.
std::optional<TaskScore> raid(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const RaidQuestion q = RaidExerciseGenerator::generate(random, sameRank<RaidDifficulty>(c.difficulty()));
    const ordered_json &fields = aj::at(c.state(), "fields");
    QMap<RaidField, QString> answers;
    // Walks the fields the question asks for and not those stored. Extra stored fields have no
    // effect, and a missing one reaches the checker as empty text.
    for (RaidField f : q.askedFields)
        answers.insert(f, sectionText(fields, RaidFieldX::name(f)));
    // The language is fixed, so the verdict does not depend on the one the app is set to.
    const RaidCheckResult r = RaidExerciseGenerator::check(q, answers, QStringLiteral("de"));
    return partial(c, r.correctCount(), q.askedFields.size(), r.allCorrect, c.expected, c.given());
}

std::optional<TaskScore> backup(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const BackupQuestion q = BackupExerciseGenerator::generate(random);
    // The kind of question decides which stored field is read: one answer text, or a table with an
    // entry per day. Either is judged as a single part.
    if (!BackupAskX::isDayByDay(q.ask))
        return single(c, BackupExerciseGenerator::check(q, c.stateText("answer").trimmed()).ok);
    const ordered_json &days = aj::at(c.state(), "days");
    QMap<int, QString> texts;
    // Days are numbered from 1 and stored under that number as text, so a three-day question reads
    // the keys "1", "2" and "3". Days left open go in as empty text.
    for (int day = 1; day <= q.days; ++day)
        texts.insert(day, sectionText(days, QString::number(day)));
    return single(c, BackupExerciseGenerator::checkDays(q, texts).ok);
}

// Accepts a row of bits for the XOR questions and a single parity bit for the others; the drawn
// question decides which is expected.
std::optional<TaskScore> parity(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const ParityQuestion q = ParityExerciseGenerator::generate(random);
    const ordered_json &bits = aj::at(c.state(), "bits");
    std::optional<ParityBits> answer;
    if (ParityAskX::isXor(q.ask)) {
        // The screen starts from all zeros and takes the stored bits over them.
        ParityBits row(q.expectedBits().size(), 0);
        if (bits.is_array()) {
            // The drawn question sets the length. With four expected bits and a stored list of 1,
            // 0 the row is 1, 0, 0, 0; surplus stored bits are ignored and unreadable ones count
            // as 0.
            for (qsizetype i = 0; i < row.size() && i < qsizetype(bits.size()); ++i)
                row[i] = wholeNumber(bits[size_t(i)]).value_or(0);
        }
        answer = row;
    } else if (bits.is_array()) {
        // Only the first entry of a list is used. If it is missing or unreadable the answer stays
        // unset, and parityBit is not tried, since that key is read only when bits is no list.
        if (!bits.empty() && !bits[0].is_null())
            if (const std::optional<int> bit = wholeNumber(bits[0]))
                answer = ParityBits{*bit};
    } else if (const std::optional<int> bit = wholeNumber(aj::at(c.state(), "parityBit"))) {
        answer = ParityBits{*bit};
    }
    return single(c, ParityExerciseGenerator::check(q, answer).ok);
}

std::optional<TaskScore> dns(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const DnsQuestion q = DnsExerciseGenerator::generate(random);
    bool ok = false;
    // Chain questions are judged by the order of the steps, the others by one answer text.
    if (q.ask == DnsAsk::chain) {
        QList<DnsChainStep> order;
        const ordered_json &stored = aj::at(c.state(), "order");
        if (stored.is_array()) {
            for (const ordered_json &item : stored) {
                // An unknown step name is left out and the later steps move up, so the checker
                // sees a shorter order.
                if (const std::optional<DnsChainStep> step = DnsX::stepFromName(aj::text(item)))
                    order.append(*step);
            }
        }
        ok = DnsExerciseGenerator::checkChain(q, order).ok;
    } else {
        ok = DnsExerciseGenerator::checkZone(q, c.stateText("answer")).ok;
    }
    // The screen judges the whole answer at once.
    TaskScore score = InstructorExamScorer::boolScore(c.task, ok, c.expected);
    score.given = c.given();
    return score;
}

// Scores a routing table by its judged rows; the rows that are given count neither as right nor
// toward the total.
std::optional<TaskScore> routing(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const RoutingQuestion q = RoutingExerciseGenerator::generate(random);
    const ordered_json &rows = aj::at(c.state(), "rows");
    QMap<int, RoutingRowInput> inputs;
    for (int i = 0; i < q.rows.size(); ++i) {
        const RoutingTableRow &row = q.rows.at(i);
        if (!row.judged())
            continue;
        // The key is the row's index in the full table, not a count of the judged rows. If rows 0
        // and 2 are judged, the keys are "0" and "2", and the checker gets the same indexes.
        const ordered_json &stored = aj::at(rows, QByteArray::number(i).constData());
        RoutingRowInput input;
        input.nextHop = aj::textAt(stored, "nextHop");
        // A static route has only its next hop as an input.
        if (row.fullEntry) {
            input.network = aj::textAt(stored, "network");
            input.mask = aj::textAt(stored, "mask");
            input.iface = aj::textAt(stored, "iface");
        }
        inputs.insert(i, input);
    }
    const RoutingCheckResult r = RoutingExerciseGenerator::check(q, inputs);
    qint64 judged = 0;
    qint64 right = 0;
    for (int i = 0; i < q.rows.size(); ++i) {
        if (!q.rows.at(i).judged())
            continue;
        ++judged;
        // A judged row without a result reads as false and so counts as wrong. Both loops must
        // skip the same rows, or the total would not fit the inputs.
        right += r.rowCorrect.value(i) ? 1 : 0;
    }
    return partial(c, right, judged, r.allCorrect, c.expected, c.given());
}

// Draws the circuit from the seed and scores the answers row by row, so some right rows earn part
// of the points.
std::optional<TaskScore> logic(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const LogicCircuit circuit = LogicCircuitGenerator::generate(sameRank<LogicDifficulty>(c.difficulty()), random);
    // The fallback list has one unset entry per row of the circuit. Unset differs from false,
    // which is a real answer.
    const QList<std::optional<bool>> answers =
        logicReviewAnswers(aj::at(c.state(), "answers"), QList<std::optional<bool>>(circuit.rowCount(), std::nullopt));
    const LogicCheckResult r = LogicCircuitChecker::check(circuit, answers);
    return partial(c, r.correctRows, r.totalRows, r.ok, c.expected, c.given());
}

// Compares the four texts of the diagram with the drawn question, each as a part of its own.
std::optional<TaskScore> venn(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const VennQuestion q = VennExerciseGenerator::generate(random);
    const VennCheckResult r = VennExerciseGenerator::check(q, c.stateText("onlyA"), c.stateText("onlyB"), c.stateText("both"),
                                                           c.stateText("neither"));
    // Each verdict counts as 0 or 1, so three right regions give 3 of 4.
    const qint64 right = int(r.onlyA) + int(r.onlyB) + int(r.both) + int(r.neither);
    return partial(c, right, 4, r.allRight(), c.expected, c.given());
}

// Asks for the faulty device and the kind of fault together; they form one part, so naming only
// one of them right earns nothing.
std::optional<TaskScore> networkFault(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const NetworkFaultQuestion q =
        NetworkFaultExerciseGenerator::generate(random, NetworkFaultX::fromExamPosition(int(c.difficulty())));
    const ordered_json &id = aj::at(c.state(), "selectedId");
    // A null id has to stay "no device chosen"; turned into text it would look like a device with
    // an empty id.
    const std::optional<QString> device = id.is_null() ? std::nullopt : std::optional(aj::text(id));
    const std::optional<NetworkFaultKind> kind = NetworkFaultX::kindFromName(c.stateText("kind"));
    return single(c, NetworkFaultExerciseGenerator::check(device, kind, q).ok);
}

// Restores the stored board and checks its devices and links against the task drawn from the seed,
// so the requirements do not come from the answer.
std::optional<TaskScore> topology(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const TopologyTask task = TopologyGenerator::generate(random);
    TopologyBoard board;
    board.restore(json::toVariantMap(c.state()));
    return single(c, TopologyChecker::check(board.devices, QStringLiteral("de"), board.links, task).ok);
}

// Translates the stored drawing into placed nodes, edges, times and a critical path, then checks
// them together against the plan of the seed.
std::optional<TaskScore> netzplan(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    const InstructorDifficulty d = c.difficulty();
    SeededRandom random(c.seed);
    // The generator gets 4 for easy, 5 for medium and 7 otherwise. These numbers belong to the
    // question as much as the seed does: another number would ask for another plan.
    const NetzplanPlan plan = NetzplanGenerator::generate(d == InstructorDifficulty::easy ? 4 : d == InstructorDifficulty::medium ? 5 : 7,
                                                          random);
    const ordered_json &s = c.state();
    QSet<QString> placed;
    if (const ordered_json &positions = aj::at(s, "positions"); positions.is_object()) {
        for (const auto &[id, p] : positions.items()) {
            // A node counts as placed if its entry is an object and the plan knows its id. The
            // coordinates themselves are not read.
            if (p.is_object() && plan.contains(QString::fromStdString(id)))
                placed.insert(QString::fromStdString(id));
        }
    }
    QList<NetzplanEdge> edges;
    if (const ordered_json &stored = aj::at(s, "edges"); stored.is_array()) {
        for (const ordered_json &e : stored) {
            const NetzplanEdge edge{aj::textAt(e, "from"), aj::textAt(e, "to")};
            // Edges lacking one end are dropped. Unlike positions and times, their ids are not
            // compared with the plan here, so an edge to an unknown node still reaches the
            // checker.
            if (e.is_object() && !edge.from.isEmpty() && !edge.to.isEmpty())
                edges.append(edge);
        }
    }
    QHash<QString, NodeUserTimes> times;
    if (const ordered_json &stored = aj::at(s, "times"); stored.is_object()) {
        for (const auto &[id, t] : stored.items()) {
            if (!t.is_object() || !plan.contains(QString::fromStdString(id)))
                continue;
            NodeUserTimes entry;
            // fields() pairs a stored name with a pointer to the matching member, so this one loop
            // fills the whole entry. A missing or unreadable time stays unset and does not become
            // 0.
            for (const auto &[name, field] : NodeUserTimes::fields())
                entry.*field = wholeNumber(aj::at(t, name.toUtf8().constData()));
            times.insert(QString::fromStdString(id), entry);
        }
    }
    const NetzplanCheckResult r =
        NetzplanChecker::check(placed, plan, NetzplanChecker::parseCriticalPath(c.stateText("criticalPath")), edges, times);
    // The screen judges the plan as a whole.
    TaskScore score = InstructorExamScorer::boolScore(c.task, r.allOk(), c.expected);
    score.given = c.given();
    return score;
}

std::optional<TaskScore> gantt(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    // The first ten characters are the yyyy-MM-dd part, so a stored timestamp with a time behind
    // it is read as well.
    const QDate picked = QDate::fromString(c.stateText("picked").left(10), Qt::ISODate);
    // A missing or unreadable pick is a wrong answer, not an unscorable one. The test must come
    // first because the draw below needs the year of a valid date.
    if (!picked.isValid())
        return single(c, false);
    // The question of the pick's year, as the review draws it: a pick lies in its task's year.
    SeededRandom random(c.seed);
    const GanttQuestion q = GanttExerciseGenerator::generate(random, QDate(picked.year(), 1, 1));
    return single(c, GanttExerciseGenerator::datesEqual(picked, q.expectedEnd));
}

// Scores a table of scores, weighted values and totals together with the chosen best alternative,
// counting its parts one by one.
std::optional<TaskScore> nutzwertanalyse(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    // The seed goes in twice, inside the random source and as a value of its own; both must be the
    // stored one to get the same question.
    const NutzwertQuestion q = NutzwertanalyseGenerator::generate(random, sameRank<NutzwertDifficulty>(c.difficulty()), c.seed);
    const ordered_json &s = c.state();
    QHash<QString, QString> scores, nutzwerte, totals;
    // Only the cells the question leaves open are looked up. The same key is used to read the
    // stored text and to hand it to the checker.
    for (const NutzwertCell &cell : q.scoreCells) {
        const QString key = NutzwertKeys::score(cell.criterion, cell.alternative);
        scores.insert(key, sectionText(aj::at(s, "scores"), key));
    }
    for (const NutzwertCell &cell : q.nutzwertCells) {
        const QString key = NutzwertKeys::nutzwert(cell.criterion, cell.alternative);
        nutzwerte.insert(key, sectionText(aj::at(s, "nutzwerte"), key));
    }
    // Stored totals are passed on only if the question asks for them.
    if (q.askTotals) {
        for (int a = 0; a < q.alternatives.size(); ++a) {
            const QString key = NutzwertKeys::total(a);
            totals.insert(key, sectionText(aj::at(s, "totals"), key));
        }
    }
    const ordered_json &best = aj::at(s, "best");
    bool read = false;
    const int index = aj::text(best).trimmed().toInt(&read);
    // 0 is a valid choice, and toInt also returns 0 on failure, so the read flag is needed to keep
    // "first alternative" apart from "none chosen".
    const std::optional<int> chosen = !best.is_null() && read ? std::optional(index) : std::nullopt;
    const NutzwertCheckResult r = NutzwertChecker::check(q, chosen, nutzwerte, scores, totals);
    const bool revealed = c.revealed();
    return partial(c, revealed ? 0 : r.correct, r.total, r.allCorrect && !revealed, c.expected, c.given());
}

// Needs the installed parts as an object and gives no value without them. The build is judged as a
// whole against the mission drawn from the seed.
std::optional<TaskScore> pcBuilder(const Context &c)
{
    const ordered_json &installed = aj::at(c.state(), "installed");
    if (!installed.is_object())
        return std::nullopt;
    SeededRandom random(c.seed);
    const PcMission mission = PcMissionGenerator::generate(random, sameRank<PcMissionDifficulty>(c.difficulty()));
    // Parts of the model catalogue only, as the screen takes them back.
    const QList<const PcPart *> models = PcPartsCatalog::forPalette(PcBuilderMode::models);
    // The braces set all slots to null, which marks them as empty. A slot is filled only if its
    // stored id is found below.
    PcBuild build{};
    for (int i = 0; i < kPcSlotCount; ++i) {
        const QString id = aj::textAt(installed, PcSlotKindX::name(PcSlotKind(i)).toUtf8().constData());
        for (const PcPart *p : models) {
            // The slot takes a pointer to the catalogue's part, so the part's data come from there
            // and only its id from the answer. An empty or unknown id leaves the slot null.
            if (!id.isEmpty() && p->idText() == id)
                build[size_t(i)] = p;
        }
    }
    return single(c, PcMissionGenerator::evaluate(mission, build).passed);
}

std::optional<TaskScore> networkBuilder(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    std::optional<NetworkSaveDocument> doc = NetworkSaveDocument::tryFromJson(c.state());
    // State that exists but cannot be read as a network scores as wrong, while absent state above
    // gives no value.
    if (!doc)
        return single(c, false);
    // The PCs to ping are the task's, drawn from the seed, not those the answer names.
    SeededRandom random(c.seed);
    doc->scenario = NetworkScenarios::random(random);
    const NetworkBuilderPing ping = networkBuilderPing(*doc, NetUiMessages::forLanguage(QStringLiteral("de")));
    // Both flags are needed: a ping that could not be judged does not count as passed.
    return single(c, ping.judged && ping.ok);
}

namespace {

// Makes one entry per asked row, found under the key that name returns for it. Cells left open
// become empty text, and stored cells that were not asked for are ignored.
template <class Row, class Name>
QMap<Row, QString> tableValues(const ordered_json &values, const QList<Row> &rows, Name name)
{
    QMap<Row, QString> out;
    for (Row row : rows)
        out.insert(row, sectionText(values, name(row)));
    return out;
}

// A table screen's count; a revealed solution earns nothing.
TaskScore table(const Context &c, qint64 correct, qint64 total, bool ok)
{
    // Only the count and the verdict are reset, not the total, so a revealed table of five parts
    // is noted as 0/5 when no start value applies.
    const bool revealed = c.revealed();
    return partial(c, revealed ? 0 : correct, total, ok && !revealed, c.expected, c.given());
}

} // namespace

// Amounts and percents are separate stored sections with the same row names, so they are read into
// two maps and must not be merged.
std::optional<TaskScore> handelsKalkulation(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const HandelsKalkulationQuestion q =
        HandelsKalkulationGenerator::generate(random, sameRank<HandelsKalkulationDifficulty>(c.difficulty()), c.seed);
    const auto name = [](HandelsRow row) { return HandelsRowX::name(row); };
    const HandelsCheckResult r =
        HandelsKalkulationGenerator::check(q, tableValues(aj::at(c.state(), "amounts"), q.askedAmounts, name),
                                           tableValues(aj::at(c.state(), "percents"), q.askedPercents, name));
    return table(c, r.correct, r.total, r.ok);
}

// The asked rows of the drawn question select the stored cells, and the checker's count gives
// partial points.
std::optional<TaskScore> deckungsbeitrag(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const DeckungsbeitragQuestion q =
        DeckungsbeitragGenerator::generate(random, sameRank<DeckungsbeitragDifficulty>(c.difficulty()), c.seed);
    const DbCheckResult r = DeckungsbeitragGenerator::check(
        q, tableValues(aj::at(c.state(), "values"), q.asked, [](DbRow row) { return DbRowX::name(row); }));
    return table(c, r.correct, r.total, r.ok);
}

// Works like the contribution margin above, but with the depreciation rows and their own key
// names. Difficulty and seed must both match the stored task for the same figures to be drawn.
std::optional<TaskScore> abschreibung(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const AbschreibungQuestion q = AbschreibungGenerator::generate(random, sameRank<AbschreibungDifficulty>(c.difficulty()), c.seed);
    const AfaCheckResult r = AbschreibungGenerator::check(
        q, tableValues(aj::at(c.state(), "values"), q.asked, [](AfaRow row) { return AfaRowX::name(row); }));
    return table(c, r.correct, r.total, r.ok);
}

// The table is keyed by fields instead of rows; reading, counting and the rule for revealed
// solutions are shared with the other tables.
std::optional<TaskScore> wisoSozialversicherung(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const WisoSvQuestion q = WisoSvGenerator::generate(random, sameRank<WisoSvDifficulty>(c.difficulty()), c.seed);
    const WisoSvCheckResult r = WisoSvGenerator::check(
        q, tableValues(aj::at(c.state(), "values"), q.asked, [](WisoSvField f) { return WisoSvFieldX::name(f); }));
    return table(c, r.correct, r.total, r.ok);
}

// Serves three exercises that differ only in their generator, so the task kind must be known as
// well as the state.
std::optional<TaskScore> wisoChoice(const Context &c)
{
    if (!c.hasState() || !c.taskKind)
        return std::nullopt;
    // A number, or its text in older answers.
    const ordered_json &stored = aj::at(c.state(), "selected");
    std::optional<int> chosen;
    if (stored.is_number_integer() || stored.is_number_float()) {
        // A stored decimal number is cut to its whole part. If nothing readable is stored, chosen
        // stays unset and the checker is still asked.
        chosen = int(stored.get<double>());
    } else if (stored.is_string()) {
        bool read = false;
        const int index = aj::text(stored).trimmed().toInt(&read);
        if (read)
            chosen = index;
    }
    SeededRandom random(c.seed);
    const auto rank = sameRank<WisoChoiceDifficulty>(c.difficulty());
    WisoChoiceCheckResult r;
    // Only the matching case draws from random, so the chosen generator starts at the beginning of
    // the seed's sequence. A kind not listed gives no value.
    switch (*c.taskKind) {
    case K::wisoKuendigung: r = WisoKuendigungGenerator::check(WisoKuendigungGenerator::generate(random, rank, c.seed), chosen); break;
    case K::wisoGeschaeftsfaehigkeit: r = WisoGfGenerator::check(WisoGfGenerator::generate(random, rank, c.seed), chosen); break;
    case K::wisoRechtsform: r = WisoRfGenerator::check(WisoRfGenerator::generate(random, rank, c.seed), chosen); break;
    default: return std::nullopt;
    }
    return table(c, r.correctParts, r.totalParts, r.ok);
}

// Scores a multi-part question, taken from the task if it was frozen there and drawn from the seed
// otherwise.
std::optional<TaskScore> handlungsschritt(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    // The question frozen into the task, as the screen shows it; else the one of the seed.
    const ordered_json frozen = c.content.expectedJson ? aj::fromCloud(*c.content.expectedJson) : ordered_json();
    std::optional<HandlungsschrittQuestion> q;
    // Frozen content is tried if it names this kind or carries a list of parts. If it still cannot
    // be read, q stays empty and the seed is used.
    if (frozen.is_object() && (aj::textAt(frozen, "kind") == u"handlungsschritt" || aj::at(frozen, "parts").is_array()))
        q = HandlungsschrittQuestion::tryFromJson(frozen);
    if (!q) {
        // The target points steer the draw and come from the first source that has them: the
        // task's points if above 0, then the stored target, then 25. A task of 20 points therefore
        // draws for 20 even if another target is stored.
        int target = 25;
        if (c.task.points > 0)
            target = int(c.task.points);
        else if (const std::optional<int> stored = wholeNumber(aj::fromCloud(c.content.targetPoints)))
            target = *stored;
        const QString templ = c.content.hsTemplate;
        SeededRandom random(c.seed);
        // An empty template name is passed as unset, so it is not parsed as a name.
        q = HandlungsschrittGenerator::generate(random, target, HsTemplateX::tryParse(templ.isEmpty() ? std::nullopt : std::optional(templ)),
                                                c.content.firm);
    }
    HsAnswers answers;
    if (const ordered_json &stored = aj::at(c.state(), "answers"); stored.is_object()) {
        // Answers are filed under their part code, and codes are not compared with the question
        // here.
        for (const auto &[code, value] : stored.items())
            answers.set(QString::fromStdString(code), HsPartAnswer::fromJson(value));
    }
    const HsCheckResult r = HandlungsschrittGenerator::check(*q, answers);
    // The screen counts points, not parts.
    return partial(c, r.earned, r.total, r.allCorrect(), c.expected, c.given());
}

} // namespace InstructorGeneratedRescoring
