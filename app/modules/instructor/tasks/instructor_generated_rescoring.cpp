/*
 * Scores a stored exam answer again by drawing its question afresh from the task's seed and
 * handing the stored fields to that exercise's checker. `rescore` settles the kind, looks up its
 * scoring function in `memberOf` and calls that function twice: first on the task's start state,
 * then on the real answer. The first call matters only for the counts it leaves in its `Context`,
 * which the second call receives as its `start`. The functions in between differ mainly in how
 * they read the stored state, and several fall back to the answer's summary text. One that finds
 * nothing of its own to judge returns none, which `rescore` turns into a score without points.
 */
#include "modules/instructor/tasks/instructor_generated_rescoring.h"

#include "modules/instructor/tasks/instructor_generated_context.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/krypto/models/caesar_exercise.h"
#include "modules/krypto/models/markup_exercise.h"
#include "modules/krypto/models/regex_exercise.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/krypto/models/xor_exercise.h"
#include "modules/netzwerk/models/arp_models.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/eui64_models.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/netzwerk/models/vlan_models.h"
#include "modules/instructor/tasks/instructor_answer_words.h"
#include "modules/programming/models/http_rest.h"
#include "modules/tools/models/number_system_exercise.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>


using nlohmann::ordered_json;
namespace aj = InstructorAnswerJson;
using K = InstructorGeneratedKind;

namespace {

using namespace InstructorGeneratedRescoring;

// Gives a value in both cases: a blank answer becomes the dash, any other text is passed on
// untrimmed.
std::optional<QString> typedOrDash(const QString &answer)
{
    return answer.trimmed().isEmpty() ? kDash : answer;
}

// ---- the members ----

std::optional<TaskScore> chmod(const Context &c)
{
    // There is no early return for a missing state: the digits then fall back to 0 and the octal
    // text is empty, and the checker judges that like any other answer.
    SeededRandom random(c.seed);
    const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
    const ordered_json &s = c.state();
    const auto digit = [&s](const char *key) { return json::getInt(s, key, 0); };
    const ChmodCheckResult r = ChmodExerciseGenerator::check(q, digit("owner"), digit("group"), digit("others"),
                                                             c.hasState() ? c.stateText("octal") : QString());
    return partial(c, r.correctParts(), 3, r.allOk, c.expectedOr(r.expectedOctal), c.given());
}

// The members that check one typed answer: partial over the checker's counts, the answer
// (or "—") as the given text.
struct Checked {
    // `typed` callers fill these four by position, so their order must stay: count right, count of
    // parts, overall verdict, expected text.
    qint64 correct = 0;
    qint64 total = 0;
    bool ok = false;
    // Reaches the score only when the task passes no expected text of its own, or just a dash.
    QString expected;
};

// `check` gets a generator freshly seeded from the context and has to draw the question from it
// before judging; any extra draw beforehand would yield another question. A blank answer is still
// checked, so members built on this never return none.
template <class Check>
std::optional<TaskScore> typed(const Context &c, Check check)
{
    SeededRandom random(c.seed);
    const QString answer = c.typedAnswer();
    const Checked r = check(random, answer);
    return partial(c, r.correct, r.total, r.ok, c.expectedOr(r.expected), typedOrDash(answer));
}

// The difficulty is cast by rank, so `NumSysDifficulty` must list its levels in the same order as
// `InstructorDifficulty`. In this checker's result `correct` is the overall verdict and `matched`
// the count, hence the order in the braces.
std::optional<TaskScore> numberSystems(const Context &c)
{
    return typed(c, [&c](SeededRandom &random, const QString &answer) {
        const auto q = NumSysExerciseGenerator::generate(random, sameRank<NumSysDifficulty>(c.difficulty()));
        const NumSysCheckResult r = NumSysExerciseGenerator::check(q, answer);
        return Checked{r.matched, r.total, r.correct, r.expected};
    });
}

// The question depends on the seed alone here; the task's difficulty plays no part. The same goes
// for the Caesar and XOR members.
std::optional<TaskScore> eui64(const Context &c)
{
    return typed(c, [](SeededRandom &random, const QString &answer) {
        const Eui64CheckResult r = Eui64ExerciseGenerator::check(Eui64ExerciseGenerator::generate(random), answer);
        return Checked{r.correctParts, r.totalParts, r.ok, r.expected};
    });
}

std::optional<TaskScore> caesar(const Context &c)
{
    return typed(c, [](SeededRandom &random, const QString &answer) {
        const CaesarCheckResult r = CaesarExerciseGenerator::check(CaesarExerciseGenerator::generate(random), answer);
        return Checked{r.correctParts, r.totalParts, r.ok, r.expected};
    });
}

std::optional<TaskScore> cryptoXor(const Context &c)
{
    return typed(c, [](SeededRandom &random, const QString &answer) {
        const XorCheckResult r = XorExerciseGenerator::check(XorExerciseGenerator::generate(random), answer);
        return Checked{r.correctParts, r.totalParts, r.ok, r.expected};
    });
}

// Anything but a JSON object gives an empty map, so callers can pass a missing node unchecked. The
// map sorts by key, which drops the order the fields had in the JSON.
QMap<QString, QString> textFields(const ordered_json &object)
{
    QMap<QString, QString> fields;
    if (object.is_object()) {
        for (const auto &[key, value] : object.items())
            fields.insert(QString::fromStdString(key), aj::text(value));
    }
    return fields;
}

// The total is the number of fields the question expects, not the number stored, so leaving fields
// out cannot shrink it. The given text is built from the stored fields; the answer's summary is
// not consulted.
std::optional<TaskScore> httpRest(const Context &c)
{
    SeededRandom random(c.seed);
    const HttpRestQuestion q = HttpRestExerciseGenerator::generate(random);
    const QMap<QString, QString> fields = InstructorGeneratedRescoring::fieldsFromGivenState(c.answer);
    const HttpRestCheckResult r = HttpRestExerciseGenerator::check(q, fields);
    return partial(c, r.correct, q.expectedFields().size(), r.allOk, c.expectedOr(q.expectedSummary()),
                   InstructorGeneratedRescoring::fieldsDisplay(fields));
}

// Markup and regular expressions: all or nothing, and nothing typed is nothing stored.
template <class Check>
std::optional<TaskScore> allOrNothing(const Context &c, const QString &own, Check check)
{
    // The dash is what a blank answer is displayed as, so it counts as blank here too and is never
    // handed to the checker.
    const QString answer = c.typedAnswer().trimmed();
    if (answer.isEmpty() || answer == kDash) {
        TaskScore score;
        score.expected = c.expectedOr(own);
        score.note = kNothingStored;
        score.given = kDash;
        return score;
    }
    // Neither way out of this function goes through `partial`, so a start state judged here leaves
    // no counts and nothing is deducted for it.
    TaskScore score = InstructorExamScorer::boolScore(c.task, check(answer), c.expectedOr(own));
    score.given = answer;
    return score;
}

// Any kind other than `markupJson` is drawn as XML. The format goes into the draw itself, so the
// wrong one would judge the answer against a different question.
std::optional<TaskScore> markup(const Context &c)
{
    const MarkupFormat format = c.taskKind == K::markupJson ? MarkupFormat::json : MarkupFormat::xml;
    SeededRandom random(c.seed);
    const MarkupQuestion q = MarkupExerciseGenerator::generate(random, sameRank<MarkupDifficulty>(c.difficulty()), format);
    return allOrNothing(c, q.expected, [&q](const QString &answer) { return MarkupExerciseGenerator::check(q, answer).ok; });
}

std::optional<TaskScore> regex(const Context &c)
{
    SeededRandom random(c.seed);
    const RegexQuestion q = RegexExerciseGenerator::generate(random, sameRank<RegexDifficulty>(c.difficulty()));
    return allOrNothing(c, q.solution, [&q](const QString &answer) { return RegexExerciseGenerator::check(q, answer).ok; });
}

// Takes a stored message order, a stored choice or both. With neither there is nothing to judge,
// which is also what an empty start state comes to.
std::optional<TaskScore> tls(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    QList<TlsMsg> order;
    QStringList names;
    const ordered_json &stored = aj::at(c.state(), "order");
    if (stored.is_array()) {
        for (const ordered_json &item : stored) {
            // Names the exercise does not know are dropped rather than kept as wrong entries, so
            // the later ones move up. `order` and `names` grow together and stay aligned.
            if (const std::optional<TlsMsg> msg = TlsExerciseGenerator::msgByName(aj::text(item).trimmed())) {
                order.append(*msg);
                names.append(TlsX::name(*msg));
            }
        }
    }
    const QString choice = c.stateText("choice");
    if (order.isEmpty() && choice.trimmed().isEmpty())
        return std::nullopt;
    SeededRandom random(c.seed);
    const TlsQuestion q = TlsExerciseGenerator::generate(random);
    // An absent part is passed as none, not as an empty value, so the checker can tell "not
    // answered" from an answer.
    const TlsCheckResult r = TlsExerciseGenerator::check(q, choice.trimmed().isEmpty() ? std::nullopt : std::optional(choice),
                                                         order.isEmpty() ? std::nullopt : std::optional(order));
    // The summary is shown if there is one, then the choice, and last the recognised messages
    // joined by arrows.
    QString given = c.given().value_or(QString());
    if (given.isEmpty())
        given = !choice.isEmpty() ? choice : names.join(QStringLiteral(" → "));
    return partial(c, r.correctParts, r.totalParts, r.ok, c.expectedOr(r.expectedSummary), given);
}

// Without a state, an answer that shows other evidence of work returns none, and one without any
// gets the empty score at once; a state without content gets it too.
std::optional<TaskScore> subnetting(const Context &c)
{
    const auto nothing = [&c] { return nothingStored(c, c.expected); };
    if (!c.hasState())
        return InstructorExamScorer::hasAnswerEvidence(c.answer) ? std::nullopt : std::optional(nothing());
    if (!InstructorExamScorer::stateHasContent(c.state()))
        return nothing();
    const bool v6 = c.taskKind == K::subnettingV6;
    SeededRandom random(c.seed);
    const SubnetQuestion q = SubnettingGenerator::generate(random, v6 ? IpVersion::v6 : IpVersion::v4);
    SubnetCheckResult r;
    qint64 parts = 0;
    if (q.kind == SubnetKind::split) {
        r = SubnettingGenerator::check(q, {}, c.stateText("splitPrefix"), json::getStringList(c.state(), "splitNets"),
                                       json::getStringList(c.state(), "splitEnds"));
        // One part for the prefix and two for each network, its address and its end: a split into
        // 4 networks has 1 + 2 * 4 = 9 parts.
        parts = 1 + 2 * q.splitNetworks.size();
    } else {
        const ordered_json &fields = aj::at(c.state(), "fields");
        QMap<SubnetField, QString> answers;
        // Only the fields the question asks for are read; extra stored ones are ignored.
        for (SubnetField field : q.ask)
            answers.insert(field, aj::textAt(fields, SubnetFieldX::name(field).toUtf8().constData()));
        // Older answers carry the mask as four octets.
        const ordered_json &octets = aj::at(c.state(), "maskOctets");
        if (answers.contains(SubnetField::mask) && answers.value(SubnetField::mask).trimmed().isEmpty() && octets.is_array()
            && octets.size() >= 4) {
            // Hides the outer count `parts` inside this block; the count itself is set after it.
            QStringList parts;
            for (size_t i = 0; i < 4; ++i)
                parts.append(octets[i].is_number() ? QString::number(qint64(octets[i].get<double>())) : aj::text(octets[i]));
            // A single missing octet leaves the mask blank instead of building a malformed
            // address.
            if (std::none_of(parts.begin(), parts.end(), [](const QString &p) { return p.isEmpty() || p == u"null"; }))
                answers.insert(SubnetField::mask, parts.join(u'.'));
        }
        r = SubnettingGenerator::check(q, answers);
        parts = q.ask.size();
    }
    // The total is kept at 1 or more, so a question that asks for no field does not pass a total
    // of zero.
    return partial(c, r.correctParts(), std::max<qint64>(parts, 1), r.ok, c.expected, c.given());
}

// None means undecided: a "?" and any unknown word end up there, apart from a clear deny. Case and
// surrounding spaces do not matter.
std::optional<bool> verdictOf(const QString &text)
{
    const QString v = text.trimmed().toLower();
    if (v == u"allow" || v == u"true")
        return true;
    if (v == u"deny" || v == u"false")
        return false;
    return std::nullopt;
}

// The drawn question decides which of two shapes is judged: a verdict per packet, or the blanked
// cells of the rule table.
std::optional<TaskScore> firewall(const Context &c)
{
    SeededRandom random(c.seed);
    const FwQuestion q = FwExerciseGenerator::generate(random);
    if (q.ask == FwAsk::packets) {
        QList<std::optional<bool>> verdicts;
        const ordered_json &stored = aj::at(c.state(), "verdicts");
        if (c.hasState() && stored.is_array()) {
            for (const ordered_json &v : stored)
                verdicts.append(verdictOf(aj::text(v)));
        } else {
            const QString summary = aj::textAt(c.answer, "given");
            // Rebuilds the verdicts from a summary such as "P1=allow P2=?". Each packet adds one
            // entry even when the text does not mention it, so the list index stays the packet
            // index. The equals sign required after the number keeps P1 from matching "P10=deny".
            for (qsizetype i = 0; i < q.packets.size(); ++i) {
                const QRegularExpression pattern(QStringLiteral("P%1\\s*=\\s*(allow|deny|\\?)").arg(i + 1),
                                                 QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch m = pattern.match(summary);
                verdicts.append(m.hasMatch() ? verdictOf(m.captured(1)) : std::nullopt);
            }
        }
        const FwCheckResult r = FwExerciseGenerator::checkPackets(q, verdicts);
        const qint64 parts = q.packets.size();
        // The checker reports what is wrong, so the right ones are the remainder: 5 packets with 2
        // wrong give 3 of 5. The clamp holds the count between 0 and the total.
        const qint64 right = std::clamp<qint64>(parts - r.wrongPackets.size(), 0, parts);
        return partial(c, right, parts, right == parts && r.ok, c.expected, c.given());
    }
    // A rule question without blanked cells has no parts to count, so it ends before a total of
    // zero can arise.
    if (q.askCells.isEmpty())
        return std::nullopt;
    const FwCheckResult r = FwExerciseGenerator::checkRules(q, textFields(aj::at(c.state(), "cells")));
    const qint64 parts = q.askCells.size();
    const qint64 right = std::clamp<qint64>(parts - r.wrongCells.size(), 0, parts);
    return partial(c, right, parts, right == parts && r.ok, c.expected, c.given());
}

// The given text is a table rendered from the stored configuration and the check result, so it
// needs the state; a summary alone is not judged.
std::optional<TaskScore> vlan(const Context &c)
{
    if (!c.hasState())
        return std::nullopt;
    SeededRandom random(c.seed);
    const VlanQuestion q = VlanExerciseGenerator::generate(random, sameRank<VlanDifficulty>(c.difficulty()));
    const VlanConfig given = vlanConfigFromState(json::toVariantMap(c.state()));
    const VlanCheckResult r = VlanExerciseGenerator::check(q, given);
    return partial(c, r.correctParts(), r.totalParts(), r.solved(), c.expected, InstructorAnswerWords::vlanTable(q, given, r));
}

// Reads the steps and both addresses from the state or, without one, from the summary text, then
// judges them the same way.
std::optional<TaskScore> arp(const Context &c)
{
    QList<ArpStep> steps;
    QString ip, mac;
    const auto addStep = [&steps](QString name) {
        name = name.trimmed();
        // Steps may be stored with their enum prefix; "ArpStep." is 8 characters long, so cutting
        // there leaves the bare name.
        if (name.startsWith(QStringLiteral("ArpStep.")))
            name = name.mid(8);
        if (const std::optional<ArpStep> step = ArpStepX::fromName(name))
            steps.append(*step);
    };
    if (c.hasState()) {
        const ordered_json &order = aj::at(c.state(), "order");
        if (order.is_array()) {
            for (const ordered_json &item : order)
                addStep(aj::text(item));
        }
        ip = c.stateText("ip");
        mac = c.stateText("mac");
    } else {
        const QString summary = aj::textAt(c.answer, "given");
        // The summary is expected as "Reihenfolge: a → b; IP=...; MAC=...". The lazy group ends at
        // the first "; IP=", so the addresses do not end up among the steps.
        static const QRegularExpression orderPattern(QStringLiteral("Reihenfolge:\\s*(.*?);\\s*IP="));
        static const QRegularExpression split(QStringLiteral("\\s*→\\s*|\\s*->\\s*"));
        static const QRegularExpression ipPattern(QStringLiteral("IP=([^;]*)"));
        static const QRegularExpression macPattern(QStringLiteral("MAC=(.*)"));
        if (const QRegularExpressionMatch m = orderPattern.match(summary); m.hasMatch()) {
            for (const QString &name : m.captured(1).split(split))
                addStep(name);
        }
        // A pattern that does not match captures an empty string, so a missing address simply
        // counts as blank.
        ip = ipPattern.match(summary).captured(1).trimmed();
        mac = macPattern.match(summary).captured(1).trimmed();
    }
    if (steps.isEmpty() && ip.trimmed().isEmpty() && mac.trimmed().isEmpty())
        return std::nullopt;
    SeededRandom random(c.seed);
    const ArpQuestion q = ArpExerciseGenerator::generate(random);
    const ArpCheckResult r = ArpExerciseGenerator::check(ip, mac, steps, q);
    // The total is the expected steps plus 2 for the IP and MAC address: 4 steps make 6 parts.
    return partial(c, r.correctParts(), q.expectedSteps.size() + 2, r.allCorrect(), c.expected, c.given());
}

using Member = std::optional<TaskScore> (*)(const Context &);

// How each generated kind is scored: its member, drawing the question again from the seed and
// judging the stored fields with the exercise's checker. The diagram kinds have none: the
// scorer compares their drawn document with the task's expected one.
Member memberOf(K kind)
{
    // There is no default case, so compilers that check switches over enums can point out a kind
    // that has no entry. The final return covers values outside the enum.
    switch (kind) {
    case K::numberSystems: return numberSystems;
    case K::downloadTime: return downloadTime;
    case K::imageSize: return imageSize;
    case K::chmod: return chmod;
    case K::raid: return raid;
    case K::backup: return backup;
    case K::parity: return parity;
    case K::vlan: return vlan;
    case K::dns: return dns;
    case K::arp: return arp;
    case K::firewall: return firewall;
    case K::eui64: return eui64;
    case K::routing: return routing;
    case K::subnettingV4: case K::subnettingV6: return subnetting;
    case K::logic: return logic;
    case K::venn: return venn;
    case K::networkFault: return networkFault;
    case K::netzplan: return netzplan;
    case K::gantt: return gantt;
    case K::nutzwertanalyse: return nutzwertanalyse;
    case K::topology: return topology;
    case K::networkBuilder: return networkBuilder;
    case K::pcBuilder: return pcBuilder;
    case K::handelsKalkulation: return handelsKalkulation;
    case K::deckungsbeitrag: return deckungsbeitrag;
    case K::abschreibung: return abschreibung;
    case K::wisoSozialversicherung: return wisoSozialversicherung;
    case K::wisoKuendigung: case K::wisoGeschaeftsfaehigkeit: case K::wisoRechtsform: return wisoChoice;
    case K::cryptoCaesar: return caesar;
    case K::cryptoXor: return cryptoXor;
    case K::cryptoTlsOrder: return tls;
    case K::httpRest: return httpRest;
    case K::markupXml: case K::markupJson: return markup;
    case K::regex: return regex;
    case K::handlungsschritt: return handlungsschritt;
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::umlState:
    case K::bpmn: case K::epk: case K::erDiagram: case K::relModel:
        return nullptr;
    }
    return nullptr;
}

// The kind a task that names none is scored as: the one its answer names.
std::optional<K> kindOfAnswer(const QString &exerciseKind)
{
    // These two names do not say which IP version or format is meant, so v4 and XML are taken.
    // Other names go through the regular lookup, which may find no kind.
    if (exerciseKind == u"subnetting")
        return K::subnettingV4;
    if (exerciseKind == u"markupXmlJson")
        return K::markupXml;
    return instructorGeneratedKindFromName(exerciseKind);
}

} // namespace

namespace InstructorGeneratedRescoring {

// Whatever is not an object at the end of that path gives an empty map.
QMap<QString, QString> fieldsFromGivenState(const ordered_json &answer)
{
    return textFields(aj::at(aj::at(answer, "givenState"), "fields"));
}

// Pieces come in key order, so the same fields give the same text however they were stored: a and
// b with values 1 and 2 read "a=1; b=2".
QString fieldsDisplay(const QMap<QString, QString> &fields)
{
    QStringList pieces;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        pieces.append(it.key() + u'=' + it.value());
    return pieces.isEmpty() ? kDash : pieces.join(QStringLiteral("; "));
}

// None means this way of scoring does not apply: the task has no seed, no kind could be found, or
// the kind has no member. An answer without usable fields is a different case and gets a real
// score without points.
std::optional<TaskScore> rescore(const ordered_json &answer, const QString &expected, const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    const std::optional<int> seed = content.seed;
    // Tests for presence, not value: a seed of 0 is as valid as any other.
    if (!seed)
        return std::nullopt;
    const QString exerciseKind = aj::textAt(answer, "exerciseKind");
    // The task's kind decides which question is drawn; an answer cannot name another one.
    std::optional<K> kind = content.generatedKind;
    if (!kind)
        kind = kindOfAnswer(exerciseKind);
    if (!kind)
        return std::nullopt;
    const Member member = memberOf(*kind);
    if (!member)
        return std::nullopt;
    // The task's start judged as an answer first: what the page handed out (an empty one where
    // it hands out nothing) earns nothing.
    const std::optional<veltaro::cloud::Map> stored = InstructorGeneratedTasks::startOf(task);
    // Has to be a named variable, because `Context` keeps only a reference to its answer. It
    // carries no "given", so members that fall back to the summary find nothing in it. Its state
    // is an object even when the task hands out nothing, so `hasState` holds during this run.
    const ordered_json startAnswer{{"exerciseKind", exerciseKind.toStdString()},
                                   {"givenState", stored ? aj::fromCloud(*stored) : ordered_json::object()}};
    const Context start{startAnswer, expected, task, content, kind, exerciseKind, *seed, std::nullopt, std::nullopt};
    // The returned score is dropped on purpose; the call is made for the counts `partial` writes
    // to `start.judged`. It has to come before `context` is built, which copies them.
    member(start);
    // A start judged 2 of 6 arrives here as (2, 6). If the member returned before reaching
    // `partial`, the start is none and there is nothing to deduct.
    const Context context{answer, expected, task, content, kind, exerciseKind, *seed, start.judged, std::nullopt};
    // Without the member's fields there is nothing to judge: no summary or flag stands in.
    if (std::optional<TaskScore> score = member(context))
        return score;
    return nothingStored(context, expected);
}

} // namespace InstructorGeneratedRescoring
