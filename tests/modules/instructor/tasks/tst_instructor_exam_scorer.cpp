/*
 * Runs the instructor exam scorer against hand-built and generated tasks and checks the points,
 * notes, shown texts and error rows it returns. The helpers at the top build a task, build an
 * answer as text and pass both to the scorer with German texts. For generated tasks a test draws
 * the question again from the same seed, so the right answer is computed rather than written down.
 * Many answers carry an "ok" flag that contradicts their fields, which shows whether points come
 * from the fields or from the claim. The tests share no tasks; what they have in common is the
 * asset directory, set once before the first of them runs.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/synced_store.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/krypto/models/caesar_exercise.h"
#include "modules/krypto/models/markup_exercise.h"
#include "modules/krypto/models/regex_exercise.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/krypto/models/xor_exercise.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/netzwerk/models/arp_models.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/eui64_models.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/netzwerk/models/vlan_models.h"
#include "modules/programming/models/http_rest.h"
#include "modules/tools/models/number_system_exercise.h"
#include "modules/programming/models/desk_check.h"
#include "services/quiz_assets.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QDir>
#include <QTest>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using nlohmann::ordered_json;
using veltaro::cloud::Array;
using veltaro::cloud::Map;
using Score = InstructorExamScorer::TaskScore;

// Lets a task be stored in a test data column and read back with QFETCH. The macro has to stand
// outside any namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(InstructorTaskRef)

namespace {

// The expected notes in the tests, such as "3/5 Tests" and "2/3 Teilpunkte", are compared word for
// word, so every score has to be made with the same language.
const AppLocalizations &de()
{
    return lookupAppLocalizations(QStringLiteral("de"));
}

// Builds a task without a generator. The title is "Aufgabe " plus the id, and the check of the
// error row title in programming() relies on that form. Without a snapshot argument the scorer
// gets nothing but kind, id, title and points.
InstructorTaskRef taskOf(InstructorTaskKind kind, const QString &id, qint64 points, Map snapshot = {})
{
    InstructorTaskRef task;
    task.kind = kind;
    task.id = id;
    task.title = QStringLiteral("Aufgabe ") + id;
    task.points = points;
    task.setSnapshot(std::move(snapshot));
    return task;
}

// Creates the task as the generator does and then replaces its points in a copy, so the point
// value has no influence on the drawn question. With no difficulty given, the choice is left to
// the generator.
InstructorTaskRef generatedTask(K kind, int seed, qint64 points, std::optional<InstructorDifficulty> difficulty = {})
{
    InstructorGeneratedOptions options;
    options.seed = seed;
    options.difficulty = difficulty;
    InstructorTaskRef::Changes change;
    change.points = points;
    return InstructorGeneratedTasks::create(kind, options).copyWith(change);
}

Score scoreOf(const InstructorTaskRef &task, const QString &answer)
{
    return InstructorExamScorer::scoreOne(task, answer, de());
}

// The scorer takes answers as text, so JSON built in a test goes through here. The ordered type
// keeps the keys in the order they were inserted.
QString dumped(const ordered_json &j)
{
    return QString::fromStdString(j.dump());
}

// The answer object a screen stores for a fully right answer to the question of the seed, drawn
// with the generators the screens use (medium difficulty, as the created tasks have).
ordered_json rightAnswer(K kind, int seed)
{
    // The same seed replays the same draws. Each case must therefore make the question its first
    // draw from this generator; an earlier draw would yield a different question from the one in
    // the task.
    SeededRandom random(seed);
    ordered_json state = ordered_json::object();
    QString given;
    switch (kind) {
    case K::chmod: {
        const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
        // Both forms are stored without looking at which one the question asks for. The octal text
        // is put together from the digits: 7, 5 and 4 give 700 + 50 + 4, so "754".
        state = {{"owner", q.mode.owner}, {"group", q.mode.group}, {"others", q.mode.others},
                 {"octal", QString::number(q.mode.owner * 100 + q.mode.group * 10 + q.mode.others).toStdString()}};
        break;
    }
    case K::numberSystems:
        // The check is called with an empty answer just to read the expected text from its result.
        // The Eui64, Caesar and XOR cases below use the same way.
        state["answer"] = NumSysExerciseGenerator::check(NumSysExerciseGenerator::generate(random, NumSysDifficulty::medium), {})
                              .expected.toStdString();
        break;
    case K::eui64:
        state["answer"] = Eui64ExerciseGenerator::check(Eui64ExerciseGenerator::generate(random), {}).expected.toStdString();
        break;
    case K::cryptoCaesar:
        state["answer"] = CaesarExerciseGenerator::check(CaesarExerciseGenerator::generate(random), {}).expected.toStdString();
        break;
    case K::cryptoXor:
        state["answer"] = XorExerciseGenerator::check(XorExerciseGenerator::generate(random), {}).expected.toStdString();
        break;
    case K::httpRest:
        for (const auto &[key, value] : HttpRestExerciseGenerator::generate(random).expectedFields())
            state["fields"][key.toStdString()] = value.toStdString();
        break;
    case K::markupJson:
        // Difficulty and format are fixed to what a medium task of this kind is created with;
        // another value here would draw another document.
        state["answer"] = MarkupExerciseGenerator::generate(random, MarkupDifficulty::medium, MarkupFormat::json).expected.toStdString();
        break;
    case K::regex:
        state["answer"] = RegexExerciseGenerator::generate(random, RegexDifficulty::medium).solution.toStdString();
        break;
    case K::cryptoTlsOrder: {
        const TlsQuestion q = TlsExerciseGenerator::generate(random);
        // A question of this kind is either a choice or an ordering, and the state holds only the
        // key that belongs to the drawn mode.
        if (q.mode == TlsUiMode::choice) {
            state["choice"] = q.correctChoiceId.toStdString();
        } else {
            state["order"] = ordered_json::array();
            for (TlsMsg m : q.correctOrder)
                state["order"].push_back(TlsX::name(m).toStdString());
        }
        break;
    }
    case K::subnettingV4: {
        const SubnetQuestion q = SubnettingGenerator::generate(random, IpVersion::v4);
        // A split question has three keys of its own. Any other question stores the asked fields
        // alone, each under its field name.
        if (q.kind == SubnetKind::split) {
            state = {{"splitPrefix", q.splitNewPrefix.toStdString()}, {"splitNets", json::fromStringList(q.splitNetworks)},
                     {"splitEnds", json::fromStringList(q.splitLastAddresses)}};
        } else {
            for (SubnetField f : q.ask)
                state["fields"][SubnetFieldX::name(f).toStdString()] = q.values.value(f).toStdString();
        }
        break;
    }
    case K::firewall: {
        const FwQuestion q = FwExerciseGenerator::generate(random);
        // Packet questions need one verdict per packet in the order of the packets. Cell questions
        // use keys made of rule index and field name with a colon between.
        if (q.ask == FwAsk::packets) {
            state["verdicts"] = ordered_json::array();
            for (const FwPacket &p : q.packets)
                state["verdicts"].push_back(p.allow ? "allow" : "deny");
        } else {
            for (const QString &key : q.askCells) {
                // The part before the first colon is the index into the rules and the rest is the
                // field name. The name has to be a known field, as the lookup result is
                // dereferenced without a test.
                const int rule = key.section(u':', 0, 0).toInt();
                state["cells"][key.toStdString()] =
                    FwQuestion::expectedText(q.rules.at(rule), *FwX::fieldFromName(key.section(u':', 1))).toStdString();
            }
        }
        break;
    }
    case K::vlan:
        // The converted solution is the whole state here, so it replaces the empty object instead
        // of filling one key.
        state = vlanConfigToState(VlanExerciseGenerator::solution(VlanExerciseGenerator::generate(random, VlanDifficulty::medium)));
        break;
    case K::arp: {
        // The summary form, as older answers store it.
        const ArpQuestion q = ArpExerciseGenerator::generate(random);
        QStringList steps;
        for (ArpStep step : q.expectedSteps)
            steps.append(ArpStepX::name(step));
        // The three values go into one arg() call, which replaces all markers at once, so a
        // percent sign inside a value is not taken for a marker. The case returns on its own
        // because this form has a "given" text and no "givenState".
        given = QStringLiteral("Reihenfolge: %1; IP=%2; MAC=%3").arg(steps.join(QStringLiteral(" -> ")), q.arpEntryIp(), q.arpEntryMac());
        return {{"exerciseKind", "arp"}, {"ok", false}, {"given", given.toStdString()}};
    }
    default:
        break;
    }
    // The flag is false although the state is right, so full points can only come from judging the
    // fields. A kind without a case above ends up here with an empty state.
    return {{"exerciseKind", instructorGeneratedKindName(kind).toStdString()}, {"ok", false}, {"givenState", state}};
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestInstructorExamScorer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs before the other slots, so the assets can be found by the time a task is created or
        // scored. Without the environment variable the path is just "assets", relative to the
        // working directory.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }

    void attemptTotals()
    {
        // Points of 0 are spread to 100 first; the missing second answer scores as empty.
        const QList<InstructorTaskRef> tasks{
            taskOf(InstructorTaskKind::custom, "c1", 0, Map{{"mode", "text"}, {"expected", "Router, Switch"}}),
            taskOf(InstructorTaskKind::custom, "c2", 0, Map{{"mode", "text"}, {"expected", "ok"}})};
        // One answer is passed for two tasks. Two tasks of 0 points become 50 each; the first
        // answer matches although case and separator differ from "Router, Switch", so the total is
        // 50 of 100.
        const InstructorScoreResult r = InstructorExamScorer::score({QStringLiteral("router / switch")}, de(), tasks);
        QCOMPARE(r.percent, 50.0);
        QCOMPARE(r.grade.grade(), 4);
        QCOMPARE(r.taskPoints, (std::map<QString, qint64>{{"c1", 50}, {"c2", 0}}));
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors.at(0).taskId, QStringLiteral("c2"));
        // A missing answer still gets its error row, with a dash in place of the given text.
        QCOMPARE(r.errors.at(0).given, QStringLiteral("—"));

        // A model answer "ok" is an answer like any other; an empty one accepts nothing.
        QCOMPARE(scoreOf(tasks.at(1), "irgendwas").ok, false);
        QCOMPARE(scoreOf(tasks.at(1), " OK ").ok, true);
        QCOMPARE(scoreOf(taskOf(InstructorTaskKind::custom, "c3", 10, Map{{"mode", "text"}}), "x").ok, false);
    }

    void programming()
    {
        const InstructorTaskRef task = taskOf(InstructorTaskKind::programming, "ae_easy_even_odd", 10);
        // Plain code is C# source; a constant answer passes 3 of the 5 tests.
        QCOMPARE(scoreOf(task, "return zahl % 2 == 0;").points, 10);
        // With 3 of 5 tests passed, 10 points are cut to 10 * 3 / 5 = 6. The task counts as not ok
        // even though it earns points.
        const Score partly = scoreOf(task, "public static bool IstGerade(int zahl) { return true; }");
        QCOMPARE(partly.points, 6);
        QCOMPARE(partly.ok, false);
        QCOMPARE(partly.note, QStringLiteral("3/5 Tests"));
        // The same constant answer, now wrapped in JSON with its language, goes through the
        // scoring of a whole attempt. The task is worth 100 points, so 3 of 5 tests show up as 60
        // percent.
        const InstructorScoreResult r = InstructorExamScorer::score({R"({"givenState":{"source":"return true;","lang":"java"}})"}, de(),
                                                                    {task.copyWith({.points = 100})});
        // The error row appends the note to the task title in brackets, which is how partial
        // credit reaches the list of errors.
        QCOMPARE(r.errors.at(0).taskTitle, QStringLiteral("Aufgabe ae_easy_even_odd (3/5 Tests)"));
        QCOMPARE(r.percent, 60.0);
        // Pseudocode is judged on the block order only.
        QCOMPARE(scoreOf(task, R"({"lang":"pseudocode","order":["start","read","mod","check","true","false","end"]})").points, 10);
        // An entry that is not a text, here the number 1, must not stop the scoring; the answer
        // simply earns nothing.
        QCOMPARE(scoreOf(task, R"({"lang":"pseudocode","order":["start",1]})").points, 0);
        // A task no longer in the catalogue scores nothing.
        QCOMPARE(scoreOf(taskOf(InstructorTaskKind::programming, "gone", 10), "x").expected, QString());
    }

    void deskCheckAsPlainItems()
    {
        // Two items are the least that allow a partly right answer once one of them is spoiled.
        // Begin and end come from separate calls, so tasks() has to hand out the same container
        // each time; the iterator is also used further down.
        const auto it = std::find_if(DeskCheckCatalog::tasks().begin(), DeskCheckCatalog::tasks().end(),
                                     [](const DeskCheckTask &t) { return !t.traceTable && t.items.size() >= 2; });
        QVERIFY(it != DeskCheckCatalog::tasks().end());
        QStringList right;
        for (const DeskCheckItem &item : it->items)
            right.append(item.expected);
        const InstructorTaskRef task = taskOf(InstructorTaskKind::deskCheck, it->id, 12);
        // A plain text answer carries its items in catalogue order, separated by "|".
        const Score full = scoreOf(task, right.join(u'|'));
        QCOMPARE(full.points, 12);
        QVERIFY(full.ok);
        QVERIFY(full.expected.contains(right.first().trimmed()));
        QStringList wrong = right;
        wrong.first() = QStringLiteral("falsch");
        // The same items are now sent as a JSON list with the first one spoiled. With three items
        // the note would read "2/3 Teilpunkte", which shows that each item is judged by its own
        // place.
        const Score partly = scoreOf(task, dumped({{"givenState", {{"items", json::fromStringList(wrong)}}}}));
        QCOMPARE(partly.ok, false);
        QCOMPARE(partly.note, QStringLiteral("%1/%2 Teilpunkte").arg(right.size() - 1).arg(right.size()));
    }

    void console_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::newRow("another command") << "pwd" << false;
        // Case does not count when the expected token is looked for.
        QTest::newRow("other case") << "/HOME/USER" << true;
        QTest::newRow("within a line") << "cd /home/user && pwd" << true;
        // The search goes one way: the answer has to contain the token. "user" and "/" are merely
        // pieces of "/home/user" and must not pass.
        QTest::newRow("a part of the token") << "user" << false;
        QTest::newRow("a slash") << "/" << false;
        QTest::newRow("blanks") << "   " << false;
    }

    void console()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        // The id matches no catalogue entry, so the expected tokens come from the snapshot. The
        // blank second token must be dropped; otherwise it would appear in the expected text
        // checked below.
        const InstructorTaskRef task =
            taskOf(InstructorTaskKind::linux, "not_in_a_catalogue", 10, Map{{"expectedOutput", Array{"/home/user", " "}}});
        const Score s = scoreOf(task, answer);
        QCOMPARE(s.ok, ok);
        QCOMPARE(s.expected, QStringLiteral("/home/user"));
        // Without tokens every answer that is not blank is right.
        const InstructorTaskRef free = taskOf(InstructorTaskKind::git, "not_in_a_catalogue", 10);
        // The same rows run a second time against a task without tokens. There "pwd" and "/" are
        // right, and only the row of blanks is wrong.
        QCOMPARE(scoreOf(free, answer).ok, !answer.trimmed().isEmpty());
    }

    void evidence()
    {
        // Each answer below is held against this one task, so the differences in the results come
        // from the answers alone.
        const InstructorTaskRef backup = generatedTask(K::backup, 3, 10);
        // "richtig" alone shows nothing: no points, however the screen judged it.
        const Score claimed = scoreOf(backup, R"({"ok":true,"given":"richtig"})");
        // The points go to 0 but the text the student gave stays visible, so the row still shows
        // what was claimed.
        QCOMPARE(claimed.points, 0);
        QCOMPARE(claimed.note, QStringLiteral("keine Antwort gespeichert"));
        QCOMPARE(claimed.given, QStringLiteral("richtig"));
        const Score nothing = scoreOf(backup, R"({"ok":false})");
        QCOMPARE(nothing.points, 0);
        QCOMPARE(nothing.given, QStringLiteral("—"));
        // The flag and the part counts are the student's own claim: only the fields count.
        const Score counted = scoreOf(backup, R"({"ok":true,"given":"Mo voll","correctParts":1,"totalParts":3})");
        QCOMPARE(counted.points, 0);
        QCOMPARE(counted.ok, false);
        // Here there is a real field, so the answer counts as evidence, but its value does not
        // match and the flag cannot make up for that.
        const Score flagged = scoreOf(backup, R"({"ok":true,"givenState":{"days":{"Mo":"voll"}}})");
        QCOMPARE(flagged.points, 0);
        // Counts of the wrong type fall back to the text comparison.
        QCOMPARE(scoreOf(backup, R"({"ok":true,"given":"x","correctParts":"1","totalParts":3})").points, 0);

        // A stored false is content, since it is a value and not an empty field.
        QVERIFY(InstructorExamScorer::stateHasContent({{"x", false}}));
        // The search goes down into nested objects: "y" is an empty list, but "z" holds a 0 next
        // to an empty text, and that is enough.
        QVERIFY(InstructorExamScorer::stateHasContent(ordered_json{{"x", {{"y", ordered_json::array()}, {"z", ordered_json::array({"", 0})}}}}));
        // A dash with blanks around it counts as empty, and a list whose only entry is another
        // list does not count as content either.
        QVERIFY(!InstructorExamScorer::stateHasContent({{"x", " — "}, {"y", ordered_json::array({ordered_json::array({1})})}}));
    }

    void chmodFromSeed()
    {
        // A seed whose question asks for the rwx form, which is judged digit by digit.
        int seed = 1;
        ChmodQuestion q;
        // The loop has no upper limit and ends at the first seed that fits. The last digit must
        // not be 0, because the answer below stores 0 there and has to be wrong in exactly that
        // digit.
        for (;; ++seed) {
            SeededRandom random(seed);
            q = ChmodExerciseGenerator::generate(random);
            if (q.ask == ChmodAsk::rwx && q.mode.others != 0)
                break;
        }
        // Worth 9 points, so each of the three digits is worth 3 and two right digits give 6.
        const InstructorTaskRef task = generatedTask(K::chmod, seed, 9);
        const QString answer = dumped({{"exerciseKind", "chmod"},
                                       {"ok", true},
                                       {"givenState", {{"owner", q.mode.owner}, {"group", q.mode.group}, {"others", 0}}}});
        const Score s = scoreOf(task, answer);
        QCOMPARE(s.points, 6);
        QCOMPARE(s.ok, false);
        QCOMPARE(s.note, QStringLiteral("2/3 Teilpunkte"));
        QCOMPARE(scoreOf(task, answer).points, s.points);  // the same seed gives the same question
        const InstructorScoreResult r = InstructorExamScorer::score({answer}, de(), {task.copyWith({.points = 100})});
        QCOMPARE(r.errors.at(0).taskTitle, task.title + QStringLiteral(" (2/3 Teilpunkte)"));

        // Without a seed nothing is regenerated, and the stored flag still does not count: the
        // answer is held against the expected text.
        Map noSeed = task.snapshot();
        // The seed is removed from a copy of the snapshot; the task itself stays whole for the
        // checks that follow.
        noSeed.erase(QStringLiteral("seed"));
        QCOMPARE(scoreOf(task.copyWith({.snapshot = noSeed}), answer).points, 0);
        // The expected text typed as "given" earns all 9 points even with the flag set to false,
        // so the text comparison ignores the flag as well.
        const QString typed = dumped({{"ok", false}, {"given", InstructorGeneratedTasks::expectedOf(task.snapshot()).toStdString()}});
        QCOMPARE(scoreOf(task.copyWith({.snapshot = noSeed}), typed).points, 9);
        // The kind named by the answer is enough when the task's kind is unknown.
        Map unnamed = task.snapshot();
        // With the kind gone but the seed still there, the "exerciseKind" of the answer decides
        // which question is drawn. This works only because the task names no kind;
        // answerCannotPickItsQuestion() covers a task that does.
        unnamed.erase(QStringLiteral("gk"));
        const InstructorTaskRef anonymous = taskOf(InstructorTaskKind::generated, "x", 9, unnamed);
        QCOMPARE(scoreOf(anonymous, answer).note, QStringLiteral("2/3 Teilpunkte"));
    }

    void rescorersTakeRightAnswers_data()
    {
        // The kind travels as an int, which Qt Test can store without registering the enum. Each
        // kind listed needs a case in rightAnswer(), or its supposedly right answer would have an
        // empty state and fail.
        QTest::addColumn<int>("kind");
        for (K kind : {K::chmod, K::numberSystems, K::eui64, K::cryptoCaesar, K::cryptoXor, K::httpRest, K::markupJson, K::regex,
                       K::cryptoTlsOrder, K::subnettingV4, K::firewall, K::vlan, K::arp})
            QTest::newRow(qPrintable(instructorGeneratedKindName(kind))) << int(kind);
    }

    void rescorersTakeRightAnswers()
    {
        // The stored flag says wrong; the question drawn again from the seed says right. A wrong
        // answer does not score in full.
        QFETCH(int, kind);
        for (int seed : {3, 17, 40}) {
            // The difficulty has to be medium, because rightAnswer() draws its questions at that
            // level. Another level could give the task a different question from the one answered.
            const InstructorTaskRef task = generatedTask(K(kind), seed, 12, InstructorDifficulty::medium);
            const Score right = scoreOf(task, dumped(rightAnswer(K(kind), seed)));
            QVERIFY2(right.ok && right.points == 12, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(right.points)));
            // One object carries an answer, an order and a field at once, so it holds a wrong
            // value for several kinds of question. The check asks for less than 12 points rather
            // than 0, which leaves room for partial credit.
            const Score wrong = scoreOf(task, dumped({{"exerciseKind", instructorGeneratedKindName(K(kind)).toStdString()},
                                                      {"ok", false},
                                                      {"givenState", {{"answer", "x"}, {"order", {"x"}}, {"fields", {{"x", "1"}}}}}}));
            QVERIFY2(wrong.points < 12 && !wrong.ok, qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    // The claims an answer makes about itself ("ok", part counts) never score: a network plan
    // and a trade calculation score what their fields are worth.
    void craftedClaimsScoreTheirFields()
    {
        // Seed and difficulty have to fit the plan generated below. If the two plans differed, the
        // answer built from the second one would not reach the 20 points expected of it.
        const InstructorTaskRef plan = generatedTask(K::netzplan, 9, 20, InstructorDifficulty::medium);
        SeededRandom random(9);
        const NetzplanPlan p = NetzplanGenerator::generate(5, random);
        ordered_json positions = ordered_json::object(), edges = ordered_json::array(), times = ordered_json::object();
        // Turns the computed plan into what a student would have drawn: a node per activity, an
        // edge from each predecessor and the six time values. All nodes get the same position, so
        // full points here do not depend on where they are placed.
        for (const NetzplanActivity &a : p.activities()) {
            const std::string id = a.id.toStdString();
            positions[id] = {{"dx", 10}, {"dy", 10}};
            for (const QString &pred : a.predecessors)
                edges.push_back({{"from", pred.toStdString()}, {"to", id}});
            const CpmValues &v = p.values(a.id);
            times[id] = {{"faz", v.faz}, {"fez", v.fez}, {"saz", v.saz}, {"sez", v.sez}, {"gp", v.gp}, {"fp", v.fp}};
        }
        ordered_json state{{"positions", positions}, {"edges", edges}, {"times", times},
                           {"criticalPath", p.criticalPath().join(u'-').toStdString()}};
        // The claims stay the same in every plan answer, 5 of 5 parts and a critical path in
        // words. Only the flag and the fields change, so a change in points comes from these.
        const auto planAnswer = [](bool ok, const ordered_json &st) {
            return dumped({{"exerciseKind", "netzplan"}, {"ok", ok}, {"given", "Kritischer Pfad: A"}, {"givenState", st},
                           {"correctParts", 5}, {"totalParts", 5}});
        };
        QCOMPARE(scoreOf(plan, planAnswer(false, state)).points, 20);
        // All keys are present but hold nothing, and the flag says ok. The result has to be 0
        // despite the claimed 5 of 5 parts.
        const ordered_json empty{{"positions", ordered_json::object()}, {"edges", ordered_json::array()},
                                 {"times", ordered_json::object()}, {"criticalPath", ""}};
        QCOMPARE(scoreOf(plan, planAnswer(true, empty)).points, 0);
        // Spoils a single time of the first activity and leaves everything else right.
        state["times"].begin().value()["fez"] = 999;
        QCOMPARE(scoreOf(plan, planAnswer(true, state)).points, 0);  // judged as a whole, like the screen

        const InstructorTaskRef trade = generatedTask(K::handelsKalkulation, 4, 12, InstructorDifficulty::medium);
        SeededRandom draw(4);
        // Drawn from the same seed and difficulty as the task, so the asked rows and their
        // solution are those the scorer judges.
        const HandelsKalkulationQuestion q = HandelsKalkulationGenerator::generate(draw, HandelsKalkulationDifficulty::medium, 4);
        ordered_json amounts = ordered_json::object(), percents = ordered_json::object();
        // Amounts are entered as formatted euro texts, while the percentages below are plain
        // numbers turned into text.
        for (HandelsRow row : q.askedAmounts)
            amounts[HandelsRowX::name(row).toStdString()] = HandelsKalkulationGenerator::formatEuro(q.solution.amountOf(row)).toStdString();
        for (HandelsRow row : q.askedPercents)
            percents[HandelsRowX::name(row).toStdString()] = std::to_string(q.solution.percentOf(row).value_or(0));
        const qint64 total = q.askedAmounts.size() + q.askedPercents.size();
        // One amount gets spoiled below, so at least one must be asked. With two or more rows
        // something right is left over, which makes the result partial instead of 0.
        QVERIFY(total >= 2 && !q.askedAmounts.isEmpty());
        const auto tradeAnswer = [](const ordered_json &a, const ordered_json &pc) {
            return dumped({{"exerciseKind", "handelsKalkulation"}, {"ok", true}, {"correctParts", 99}, {"totalParts", 99},
                           {"given", "alles richtig"}, {"givenState", {{"amounts", a}, {"percents", pc}}}});
        };
        const Score right = scoreOf(trade, tradeAnswer(amounts, percents));
        QVERIFY(right.ok);
        QCOMPARE(right.points, 12);
        // Replaces the first asked amount. This makes the answer wrong as long as the drawn amount
        // is not 1,00 itself.
        amounts.begin().value() = "1,00";
        const Score oneWrong = scoreOf(trade, tradeAnswer(amounts, percents));
        QVERIFY(!oneWrong.ok);
        // The number of asked rows depends on the draw, so the expected points are computed with
        // the scorer's own function. Its arguments are the right parts, the points of the task and
        // all parts, in that order.
        QCOMPARE(oneWrong.points, InstructorExamScorer::partialPoints(total - 1, 12, total));
        QCOMPARE(oneWrong.note, QStringLiteral("%1/%2 Teilpunkte").arg(total - 1).arg(total));
        QCOMPARE(scoreOf(trade, tradeAnswer(ordered_json::object(), ordered_json::object())).points, 0);
        // A revealed solution earns nothing, as on the screen.
        ordered_json revealed = ordered_json::parse(tradeAnswer(amounts, percents).toStdString());
        // The amounts still contain the one wrong value, so without this entry the answer would
        // earn the partial points checked above. The drop to 0 is due to the entry alone.
        revealed["givenState"]["revealed"] = true;
        QCOMPARE(scoreOf(trade, dumped(revealed)).points, 0);
    }

    // An answer cannot choose the question it is judged against, nor carry its own solution.
    void answerCannotPickItsQuestion()
    {
        // A network-plan task answered as a chmod question of the same seed.
        const InstructorTaskRef plan = generatedTask(K::netzplan, 3, 10, InstructorDifficulty::medium);
        // This answer would earn full points on a chmod task with seed 3. The task knows its own
        // kind, so the kind named by the answer must not win.
        ordered_json chmod = rightAnswer(K::chmod, 3);
        QCOMPARE(scoreOf(plan, dumped(chmod)).points, 0);

        // A diagram task whose snapshot lost its document: the answer's own "expectedDoc" is not
        // the solution, and a drawing is judged by the task's kind, not the one the answer names.
        const InstructorTaskRef task = generatedTask(K::umlClass, 5, 20);
        Map lost = task.snapshot();
        lost.erase(QStringLiteral("expectedJson"));
        // The drawing and the solution sent along are the same document. Comparing the two would
        // give a perfect score, so anything below 20 points shows that the sent solution was not
        // used.
        const ordered_json doc = ordered_json{{"title", "Mein Diagramm"}, {"classes", ordered_json::array()}};
        const Score carried = scoreOf(task.copyWith({.snapshot = lost}),
                                      dumped({{"diagramKind", "umlClass"}, {"ok", true}, {"correctParts", 3}, {"totalParts", 3},
                                              {"givenDoc", doc}, {"expectedDoc", doc}}));
        QVERIFY(carried.points < 20);
        // The answer claims 3 of 3 parts and even lists one as ok but contains no drawing, so
        // there is nothing to judge.
        const Score noDrawing = scoreOf(task, dumped({{"diagramKind", "umlClass"}, {"ok", true}, {"correctParts", 3},
                                                      {"totalParts", 3}, {"parts", {{{"label", "x"}, {"ok", true}}}}}));
        QCOMPARE(noDrawing.points, 0);
    }

    void diagramAnswers()
    {
        const InstructorTaskRef task = generatedTask(K::umlClass, 5, 20);
        // The snapshot keeps the solution as cloud values; converted to JSON it can be sent back
        // as a perfect drawing.
        const ordered_json doc = InstructorAnswerJson::fromCloud(veltaro::cloud::valueOf(task.snapshot(), "expectedJson"));
        const QString right = dumped({{"diagramKind", "umlClass"}, {"ok", false}, {"givenDoc", doc}});
        const Score full = scoreOf(task, right);
        QCOMPARE(full.points, 20);
        QVERIFY(full.ok);
        // The expected and given texts of a diagram score are payloads, not prose. Parsing them
        // back must return a document, and for the expected text exactly the stored solution.
        const auto expected = InstructorDiagramPayload::tryParse(full.expected);
        QVERIFY(expected && expected->doc == doc);
        QVERIFY(InstructorDiagramPayload::tryParse(*full.given));

        // An empty diagram scores nothing and lists the failed parts under the check summary.
        const Score empty = scoreOf(task, dumped({{"diagramKind", "umlClass"}, {"ok", true}, {"givenDoc", ordered_json::object()}}));
        QCOMPARE(empty.points, 0);
        QVERIFY(empty.note->endsWith(QStringLiteral(" Teilpunkte")));
        // The line break shows that the summary goes on after its first line, which is where the
        // failed parts are listed.
        QVERIFY(InstructorDiagramPayload::tryParse(*empty.given)->summary->contains(u'\n'));

        // A snapshot that lost its document finds it again from seed and scenario title.
        Map lost = task.snapshot();
        // Only the document is removed. The seed stays in the snapshot, and without it the
        // solution could not be drawn again.
        lost.erase(QStringLiteral("expectedJson"));
        QCOMPARE(scoreOf(task.copyWith({.snapshot = lost}), right).points, 20);
        // The given text of an error row is the student's diagram.
        QVERIFY(InstructorDiagramPayload::tryParse(InstructorExamScorer::formatGiven(task, right))->doc == doc);
    }

    // Every diagram kind of the registry whose editor starts with a drawn board: the board left
    // as it was scores as no answer at all, a wrong line added to it earns nothing either, and
    // the finished drawing still earns every point; also for a task stored before its board was.
    void startBoardEarnsNothing_data()
    {
        QTest::addColumn<InstructorTaskRef>("task");
        for (K kind : instructorGeneratedKinds()) {
            if (!InstructorExamLauncher::isDiagramKind(kind))
                continue;
            bool boards = false;
            for (InstructorDifficulty d : {InstructorDifficulty::easy, InstructorDifficulty::medium, InstructorDifficulty::hard}) {
                InstructorTaskRef task = generatedTask(kind, 7, 11, d);
                const std::optional<Map> &start = task.content().startJson;
                // Each diagram kind needs a start document at each of the three levels, even if it
                // holds just a title. A missing one stops the table here and names the kind.
                QVERIFY2(start, qPrintable(instructorGeneratedKindName(kind)));
                const ordered_json board = InstructorAnswerJson::fromCloud(*start);
                // A board of its title alone holds nothing to earn from.
                const bool drawn = std::any_of(board.begin(), board.end(), [](const ordered_json &v) { return v.is_array() && !v.empty(); });
                if (!drawn)
                    continue;
                boards = true;
                // Kind and difficulty form the row name, so a failing row says which board it was.
                // Qt Test copies the name, so the bytes may go out of scope after the call.
                const QByteArray tag = instructorGeneratedKindName(kind).toUtf8() + ' ' + instructorDifficultyName(d).toUtf8();
                QTest::newRow(tag.constData()) << task;
                Map older = task.snapshot();
                // The second row holds the same task without its stored start board, so the scorer
                // has to get the board from the seed.
                older.erase(QStringLiteral("startJson"));
                QTest::newRow(QByteArray(tag + " stored before").constData()) << task.copyWith({.snapshot = older});
            }
            // A kind whose boards are empty at all three levels would add no rows and go untested
            // without notice, so this is treated as a failure.
            QVERIFY2(boards, qPrintable(instructorGeneratedKindName(kind) + QStringLiteral(" never starts with a board")));
        }
    }
    void startBoardEarnsNothing()
    {
        QFETCH(InstructorTaskRef, task);
        const QString kind = instructorGeneratedKindName(*task.content().generatedKind);
        const auto drawing = [&kind](const ordered_json &doc) {
            return dumped({{"diagramKind", kind.toStdString()}, {"ok", false}, {"givenDoc", doc}});
        };
        // The board is created anew instead of read from the task, because the "stored before"
        // rows no longer have one. Seed 7 and the task's difficulty must match the values used to
        // fill the table.
        const ordered_json board = InstructorAnswerJson::fromCloud(*generatedTask(*task.content().generatedKind, 7, 11, task.content().difficulty).content().startJson);
        const ordered_json solution = InstructorAnswerJson::fromCloud(*task.content().expectedJson);
        QCOMPARE(scoreOf(task, QString()).points, 0);
        const Score untouched = scoreOf(task, drawing(board));
        // The board alone earns 0 of the 11 points although its elements are part of the solution,
        // because the learner added nothing.
        QCOMPARE(untouched.points, 0);
        QVERIFY(!untouched.ok);
        const Score finished = scoreOf(task, drawing(solution));
        QCOMPARE(finished.points, 11);
        QVERIFY(finished.ok);
    }

    // A diagram task stored before its solution carried the task text reads the names against
    // the stored text: the actor "Kunden", as the text writes it, is the solution's "Kunde"; a
    // form the text does not write is another actor.
    void aStoredSolutionReadsNamesAgainstTheStoredText()
    {
        InstructorGeneratedOptions options;
        options.seed = 3;
        options.difficulty = InstructorDifficulty::hard;
        options.scenarioTitle = QStringLiteral("Onlineshop");
        const InstructorTaskRef task = InstructorGeneratedTasks::create(K::umlUseCase, options).copyWith({.points = 11});
        // The test makes sense only while the text writes "Kunden". Should the scenario text
        // change, it fails here and not at the comparison of points.
        QVERIFY(task.content().prompt.contains(QStringLiteral("Kunden")));
        ordered_json solution = InstructorAnswerJson::fromCloud(*task.content().expectedJson);
        // Without its own task text the solution leaves the scorer only the prompt stored with the
        // task for checking name forms. The same stripped document is used for the drawings below.
        solution.erase("taskText");
        Map older = task.snapshot();
        older[QStringLiteral("expectedJson")] = SyncedStoreBase::cloudFromJson(solution);
        const InstructorTaskRef before = task.copyWith({.snapshot = older});
        // Copies the solution and renames only the nodes called "Kunde", so any loss of points
        // comes from the name.
        const auto typedAs = [&](const char *name) {
            ordered_json given = solution;
            for (ordered_json &node : given["nodes"]) {
                if (node.value("name", std::string()) == "Kunde")
                    node["name"] = name;
            }
            return scoreOf(before, dumped({{"diagramKind", "umlUseCase"}, {"ok", false}, {"givenDoc", given}})).points;
        };
        QCOMPARE(typedAs("Kunden"), 11);
        // This also guards the helper: if no node were called "Kunde", nothing would be renamed,
        // the drawing would score 11 and the check would fail.
        QVERIFY(typedAs("Kundes") < 11);
    }

    // The easy class task starts with its classes and members: one wrong association added to
    // that board scores nothing (it once scored 7 of 11), the missing relations drawn score all.
    void classBoardWithOneWrongLink()
    {
        const InstructorTaskRef task = generatedTask(K::umlClass, 7, 11, InstructorDifficulty::easy);
        ordered_json board = InstructorAnswerJson::fromCloud(*task.content().startJson);
        const ordered_json solution = InstructorAnswerJson::fromCloud(*task.content().expectedJson);
        // The wrong link joins the first two classes, so both must exist before they are read by
        // index.
        QVERIFY(board["classes"].size() >= 2);
        ordered_json wrong = board;
        // The link gets the multiplicity "7" at both ends, a value chosen to be wrong, while its
        // ends are real classes of the board.
        wrong["relations"].push_back({{"id", "wrong1"}, {"kind", "association"}, {"fromId", board["classes"][0]["id"]},
                                      {"toId", board["classes"][1]["id"]}, {"fromMult", "7"}, {"toMult", "7"}});
        const auto drawing = [](const ordered_json &doc) {
            return dumped({{"diagramKind", "umlClass"}, {"ok", false}, {"givenDoc", doc}});
        };
        const Score linked = scoreOf(task, drawing(wrong));
        QCOMPARE(linked.points, 0);
        // The note starts with "0/", so the classes and members given at the start are not counted
        // as right parts either.
        QVERIFY(linked.note && linked.note->startsWith(QStringLiteral("0/")));
        QCOMPARE(scoreOf(task, drawing(solution)).points, 11);
    }

    // The routing table hands out its static routes with their next hops filled in: a row that
    // was right from the start earns nothing, untouched or not, whether the task stored its
    // start or draws it from its seed; only the rows the learner had to mend count.
    void prefilledRoutingRowsEarnNothing_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<bool>("stored");
        QSet<int> found;
        // Tries seeds upwards until five different scenario kinds have been seen, and keeps the
        // first seed of each. The limit of 200 keeps the search finite, and the comparison after
        // the loop fails if it was reached too early.
        for (int seed = 0; found.size() < 5 && seed < 200; ++seed) {
            SeededRandom random(seed);
            const RoutingScenarioKind kind = RoutingExerciseGenerator::generate(random).kind;
            if (found.contains(int(kind)))
                continue;
            found.insert(int(kind));
            const QByteArray name = RoutingX::kindName(kind).toUtf8();
            // Each scenario gets two rows with the same seed, one with the stored start table and
            // one without.
            QTest::newRow(name.constData()) << seed << true;
            QTest::newRow(QByteArray(name + " stored before").constData()) << seed << false;
        }
        QCOMPARE(found.size(), 5);
    }
    void prefilledRoutingRowsEarnNothing()
    {
        QFETCH(int, seed);
        QFETCH(bool, stored);
        InstructorTaskRef task = generatedTask(K::routing, seed, 12);
        // Checked before the entry may be removed, so the rows marked as stored are known to have
        // a start table.
        QVERIFY(task.content().startJson);
        if (!stored)
            task.removeSnapshotEntry(QStringLiteral("startJson"));
        // Replays the seed to learn which rows are judged, what they show at the start and what
        // they should hold in the end.
        SeededRandom random(seed);
        const RoutingQuestion q = RoutingExerciseGenerator::generate(random);
        const auto answer = [](const ordered_json &rows) {
            return dumped({{"exerciseKind", "routing"}, {"ok", false}, {"givenState", {{"rows", rows}}}});
        };
        ordered_json start = ordered_json::object(), solved = ordered_json::object();
        // Indexes of a row that was right from the start and of one the learner has to mend. The
        // loop overwrites them, so each ends up as the last row of its sort, and -1 means that
        // none was found.
        int held = -1, mended = -1;
        for (int i = 0; i < q.rows.size(); ++i) {
            const RoutingTableRow &row = q.rows.at(i);
            if (!row.judged())
                continue;
            // The key is the index in the full table, not a running count of judged rows. If rows
            // 0 and 2 are judged, the keys are "0" and "2".
            const std::string key = std::to_string(i);
            start[key] = {{"network", ""}, {"mask", ""}, {"iface", ""}, {"nextHop", row.shownNextHop.toStdString()}};
            // Network, mask and interface are filled in only where the whole entry is asked for.
            // In the other rows they stay blank even in the finished answer, and just the next hop
            // is given.
            solved[key] = {{"network", row.fullEntry ? row.network.toStdString() : ""},
                           {"mask", row.fullEntry ? row.mask.toStdString() : ""},
                           {"iface", row.fullEntry ? row.iface.toStdString() : ""},
                           {"nextHop", row.nextHop.toStdString()}};
            (row.affected ? mended : held) = i;
        }
        // The checks below spoil one row of each sort, so a scenario lacking either would leave an
        // index of -1.
        QVERIFY(held >= 0 && mended >= 0);
        QCOMPARE(scoreOf(task, answer(start)).points, 0);
        ordered_json wrong = start;
        // The learner changed the right row but to a wrong address. The rows handed out right are
        // still right, yet they must not lift the score above 0.
        wrong[std::to_string(mended)]["nextHop"] = "10.9.9.9";
        QCOMPARE(scoreOf(task, answer(wrong)).points, 0);
        const Score finished = scoreOf(task, answer(solved));
        QCOMPARE(finished.points, 12);
        QVERIFY(finished.ok);
        // A right row the learner broke stays against the answer.
        ordered_json broken = solved;
        // All mended rows stay right and only a row that was right at the start is spoiled. Such a
        // row earns nothing, but it can still cost points.
        broken[std::to_string(held)]["nextHop"] = "10.9.9.9";
        const Score lost = scoreOf(task, answer(broken));
        QVERIFY(!lost.ok);
        QVERIFY2(lost.points < 12, qPrintable(QString::number(lost.points)));
    }

    void plainTextAndNumberSystems()
    {
        const InstructorTaskRef task = generatedTask(K::numberSystems, 21, 10);
        const QString expected = InstructorGeneratedTasks::expectedOf(task.snapshot());
        // The answer is plain text with a blank on each side, so the comparison has to ignore
        // blanks around the number.
        QCOMPARE(scoreOf(task, QStringLiteral(" %1 ").arg(expected)).points, 10);
        const Score empty = scoreOf(task, R"({"exerciseKind":"numberSystems","ok":false,"givenState":{"answer":""}})");
        QCOMPARE(empty.ok, false);
        QCOMPARE(empty.given, QStringLiteral("—"));
        // The zeros an empty field is filled up with earn nothing: an answer left empty scores
        // as no answer, the same answer typed scores all.
        for (int seed = 0; seed < 40; ++seed) {
            // Looks for the first seed below 40 whose expected number contains a 0, since only
            // such a number could match zeros filled in for an empty field.
            const InstructorTaskRef zeros = generatedTask(K::numberSystems, seed, 10);
            const QString number = InstructorGeneratedTasks::expectedOf(zeros.snapshot());
            if (!number.contains(u'0'))
                continue;
            const auto typed = [](const QString &text) {
                return dumped({{"exerciseKind", "numberSystems"}, {"ok", false}, {"givenState", {{"answer", text.toStdString()}}}});
            };
            // Both answers have the same shape and differ only in the text, so the 10 points of
            // the second belong to the typed number.
            QCOMPARE(scoreOf(zeros, typed(QString())).points, 0);
            QCOMPARE(scoreOf(zeros, typed(number)).points, 10);
            // One fitting number is enough, so the test ends here. Reaching the end of the loop
            // means that nothing was compared, and that has to fail instead of passing silently.
            return;
        }
        QFAIL("no number with a 0 digit");
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorExamScorer)
#include "tst_instructor_exam_scorer.moc"
