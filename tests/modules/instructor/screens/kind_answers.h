// Answers of every generated task kind in the form its exam page stores them, a wrong and a
// partly right one each, for the tests that walk the kinds' results and comparisons.
#pragma once

#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_answer_words.h"
#include "modules/it_systeme/models/pc_parts.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/dns_models.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/netzwerk/models/network_fault_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/netzwerk/models/vlan_models.h"
#include "modules/programming/models/http_rest.h"
#include "modules/tools/models/raid_calc.h"
#include "services/quiz_question_bank.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace kind_answers {

using nlohmann::ordered_json;

// A few questions in every category the simulations ask for, for both exam parts.
inline void loadSmallPool()
{
    // Ten categories times three exam parts times three questions make a pool of 90, nine in each
    // category and three for each pair of category and part.
    QList<QuestionPtr> pool;
    // Counts on through all three loops and is never reset, so the ids run from q0 to q89 without
    // a duplicate.
    int n = 0;
    for (const char *category : {"Projektmanagement", "BWL", "Grundlagen", "Netzwerktechnik", "Programmierung",
                                 "Datenbank", "Hardware", "Kryptographie", "Qualitätsmanagement", "IT-Sicherheit"}) {
        for (const char *exam : {"Teil 1", "Teil 2", "Alle"}) {
            for (int i = 0; i < 3; ++i, ++n) {
                Question q;
                q.id = QStringLiteral("q%1").arg(n);
                q.frage = QStringLiteral("Frage %1").arg(n);
                q.kategorie = QString::fromUtf8(category);
                // The part goes through Question's own normalisation instead of being stored as
                // spelled here, so the pool holds the form that Question itself uses.
                q.pruefung = Question::normalizeExamPart(QString::fromUtf8(exam));
                // Exactly one of the four answers is right, and its place moves with n: q4 has it
                // at 0, q5 at 1, q6 at 2 and q7 at 3.
                for (int a = 0; a < 4; ++a)
                    q.antworten.append({QStringLiteral("Antwort %1").arg(a), a == n % 4});
                pool.append(std::make_shared<const Question>(std::move(q)));
            }
        }
    }
    // Hands over the whole list in one call after the loops, so the bank is never given a
    // half-filled pool.
    QuizQuestionBank::setQuestions(pool);
}

// dump() without an indent writes the JSON on one line, and ordered_json keeps the keys in the
// order they were inserted, so equal input gives equal text.
inline QString compact(const ordered_json &value)
{
    return QString::fromStdString(value.dump());
}

// An answer as an exercise page stores it: its summary and its state.
inline QString pageAnswer(InstructorGeneratedKind kind, const QString &given, const ordered_json &state)
{
    // "ok" is false for the partly right answers too, since one right part does not make the
    // answer right. The kind is stored by its name, not by its enum number. The summary and the
    // state are passed in separately and nothing here checks that they agree, so a caller has to
    // keep them in step where both are read.
    return compact(ordered_json{{"ok", false},
                                {"exerciseKind", instructorGeneratedKindName(kind).toStdString()},
                                {"given", given.toStdString()},
                                {"givenState", state}});
}

// Turns the task's difficulty into the difficulty enum of one generator by its number alone. The
// enumerators of E must therefore stand in the same order as those of the content's difficulty;
// the cast compiles even when they do not.
template <class E>
inline E rankOf(const InstructorTaskRef &task)
{
    return static_cast<E>(int(task.content().difficulty));
}

// A wrong and a partly right answer of a task of the kind, and words its rows must show.
struct KindAnswers {
    // Both answers are complete JSON texts as built by pageAnswer, or by the diagram case in its
    // own shape, and not bare values.
    QString wrong;
    QString partly;
    // Parts of German row texts, often just a label with its colon, so they hold for whatever
    // numbers the seed brings.
    QStringList words;
    // The label of a part the partly right answer got right; empty when it has none.
    QString rightLabel = {};
};

// Builds the answers by generating the question again from the task's seed, or by reading the
// task's expected text where that is enough. A generator must get a fresh SeededRandom with the
// same seed and the same difficulty as the task had; otherwise the "right" part would belong to
// another question.
inline KindAnswers answersOf(InstructorGeneratedKind kind, const InstructorTaskRef &task)
{
    using K = InstructorGeneratedKind;
    // Read before the switch, so a task needs a seed even when its kind has fixed answers and
    // never uses it.
    const int seed = *task.content().seed;
    const QString de = QStringLiteral("de");
    // For kinds with a single input field: the same text serves as the summary and as the "answer"
    // of the state.
    const auto typed = [kind](const QString &text) { return pageAnswer(kind, text, {{"answer", text.toStdString()}}); };
    switch (kind) {
    case K::chmod: {
        SeededRandom random(seed);
        const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
        // Group and others stay 0 in both answers, so the owner's digit is the one part that can
        // be right.
        const auto chmod = [kind](int owner, const QString &octal) {
            return pageAnswer(kind, QStringLiteral("owner=%1 group=0 others=0 octal=%2").arg(owner).arg(octal),
                              {{"owner", owner}, {"group", 0}, {"others", 0}, {"octal", octal.toStdString()}});
        };
        const QString right = q.mode.octal();
        // When the rights are asked, the octal text stays empty and the owner's number carries the
        // answer. Otherwise the octal text is asked: a mode of 754 gives "700" as the partly right
        // answer, and no label is named because the octal number is one row.
        if (q.ask == ChmodAsk::rwx)
            return {chmod(0, {}), chmod(q.mode.owner, {}), {QStringLiteral("Besitzer: "), QStringLiteral("Gruppe: ")},
                    QStringLiteral("Besitzer: ")};
        return {chmod(0, QStringLiteral("000")), chmod(0, right.left(1) + QStringLiteral("00")), {QStringLiteral("Oktal: ")}};
    }
    case K::raid: {
        SeededRandom random(seed);
        // The difficulty goes in beside the seed because the generator takes both to choose the
        // question.
        const RaidQuestion q = RaidExerciseGenerator::generate(random, rankOf<RaidDifficulty>(task));
        QStringList wrong, partly;
        ordered_json wrongFields, partlyFields;
        // Fills the summary and the state side by side under the same field names. With two asked
        // fields f and g and a right value of 8 for f, the wrong answer reads "f=1; g=1" and the
        // partly right one "f=8; g=1".
        for (qsizetype i = 0; i < q.askedFields.size(); ++i) {
            const QString name = RaidFieldX::name(q.askedFields.at(i));
            const QString right = q.scenario.valueOf(q.askedFields.at(i));
            wrong << name + QStringLiteral("=1");
            partly << name + u'=' + (i == 0 ? right : QStringLiteral("1"));
            wrongFields[name.toStdString()] = "1";
            partlyFields[name.toStdString()] = (i == 0 ? right : QStringLiteral("1")).toStdString();
        }
        // The rows show the localized label, while the stored answer uses the field's name. With a
        // single asked field the second answer has nothing wrong left in it, so the label of a
        // right part stays empty.
        return {pageAnswer(kind, wrong.join(QStringLiteral("; ")), {{"fields", wrongFields}}),
                pageAnswer(kind, partly.join(QStringLiteral("; ")), {{"fields", partlyFields}}),
                {RaidFieldX::localizedLabel(q.askedFields.first(), de)},
                q.askedFields.size() > 1 ? RaidFieldX::localizedLabel(q.askedFields.first(), de) + u':' : QString()};
    }
    case K::firewall: {
        SeededRandom random(seed);
        const FwQuestion q = FwExerciseGenerator::generate(random);
        // The question comes in two forms with different states: a list of verdicts for given
        // packets, or a map of filled-in rule cells.
        if (q.ask == FwAsk::packets) {
            const auto verdicts = [&q, kind](bool firstRight) {
                QStringList given;
                ordered_json list = ordered_json::array();
                for (qsizetype i = 0; i < q.packets.size(); ++i) {
                    // Negating the expected verdict makes it wrong whatever the seed brings. For
                    // packets expected as allow, deny the wrong answer is "P1=deny, P2=allow" and
                    // the partly right one "P1=allow, P2=allow".
                    const bool allow = (i == 0 && firstRight) ? q.packets.at(i).allow : !q.packets.at(i).allow;
                    // The summary counts packets from 1, as the row label "Paket 1" does, while
                    // the verdicts in the state go by position.
                    given << QStringLiteral("P%1=%2").arg(i + 1).arg(allow ? u"allow" : u"deny");
                    list.push_back(allow ? "allow" : "deny");
                }
                return pageAnswer(kind, given.join(QStringLiteral(", ")), {{"verdicts", list}});
            };
            return {verdicts(false), verdicts(true), {QStringLiteral("Paket 1: ")}, QStringLiteral("Paket 1:")};
        }
        const auto cells = [&q, kind](bool firstRight) {
            QStringList given;
            ordered_json map = ordered_json::object();
            for (qsizetype i = 0; i < q.askCells.size(); ++i) {
                const QString key = q.askCells.at(i);
                // A cell key holds the rule's index before its first colon and the field's name
                // after its last one. The index counts from 0 and goes straight into q.rules, so a
                // key starting with "2:" means the third rule.
                const int rule = key.section(u':', 0, 0).toInt();
                // The result is dereferenced at once, so the last section of the key must be a
                // name that FwX knows.
                const FwField field = *FwX::fieldFromName(key.section(u':', -1));
                // The value "x" fills the cells that are to be wrong; the first cell gets the text
                // that the question itself expects for this rule and field.
                const QString value = i == 0 && firstRight ? FwQuestion::expectedText(q.rules.at(rule), field) : QStringLiteral("x");
                given << key + u'=' + value;
                map[key.toStdString()] = value.toStdString();
            }
            return pageAnswer(kind, given.join(QStringLiteral(", ")), {{"cells", map}});
        };
        return {cells(false), cells(true), {QStringLiteral("Regel ")}};
    }
    case K::pcBuilder: {
        // Takes the first part of the models palette, whatever its slot is, and installs it alone
        // under that slot's name. No seed is needed, because the catalogue does not depend on the
        // task.
        const PcPart *board = PcPartsCatalog::forPalette(PcBuilderMode::models).first();
        const QString slot = PcSlotKindX::name(board->slot);
        const QString given = slot + u'=' + board->idText();
        // An empty build is summed up as a dash (U+2014) with an empty "installed" object; the
        // partly right one maps a single slot to a part id.
        return {pageAnswer(kind, QString(QChar(0x2014)), {{"installed", ordered_json::object()}}),
                pageAnswer(kind, given, {{"installed", {{slot.toStdString(), board->idText().toStdString()}}}}),
                {QStringLiteral("PC für höchstens ")}};
    }
    case K::topology:
        // The state is empty in both answers, so the summary line alone tells them apart.
        return {pageAnswer(kind, QStringLiteral("mesh: 0 PCs, 0 Kabel"), ordered_json::object()),
                pageAnswer(kind, QStringLiteral("mesh: 2 PCs, 1 Kabel"), ordered_json::object()),
                {QStringLiteral("-Topologie mit "), QStringLiteral("Aufgebaut: ")}};
    case K::networkBuilder:
        // As with the topology, the state stays empty and the summary carries the result: nothing
        // built at all, or a network whose ping fails.
        return {pageAnswer(kind, QStringLiteral("0 Geräte, 0 Kabel"), ordered_json::object()),
                pageAnswer(kind, QStringLiteral("Ping PC1 → PC2 fehlgeschlagen"), ordered_json::object()),
                {QStringLiteral("ankommt")}};
    case K::networkFault: {
        SeededRandom random(seed);
        // The level is found through fromExamPosition and not with a plain cast as in rankOf, so
        // the two enums need not share their numbering.
        const NetworkFaultQuestion q =
            NetworkFaultExerciseGenerator::generate(random, NetworkFaultX::fromExamPosition(int(task.content().difficulty)));
        // Picks a kind that is surely not the target's: the first of the list, or the last when
        // the first is the target's own. This needs a list of at least two different kinds.
        const NetworkFaultKind other = NetworkFaultX::allKinds().first() == q.target.kind ? NetworkFaultX::allKinds().last()
                                                                                         : NetworkFaultX::allKinds().first();
        QString otherDevice, rightName;
        // Finds the first device that is not the faulty one. The ids are compared, not the names,
        // because the answer stores the device's id.
        for (const NetDevice &d : q.document.devices) {
            if (d.id == q.target.elementIds.first())
                rightName = d.name;
            else if (otherDevice.isEmpty())
                otherDevice = d.id;
        }
        // Both answers name the wrong kind of fault, so the device is the part that makes the
        // second one partly right.
        const auto fault = [kind, other](const QString &device) {
            return pageAnswer(kind, QStringLiteral("Gerät %1; Art %2").arg(device, NetworkFaultX::germanLabel(other)),
                              {{"selectedId", device.toStdString()}, {"kind", NetworkFaultX::name(other).toStdString()}});
        };
        return {fault(otherDevice), fault(q.target.elementIds.first()),
                {QStringLiteral("Ursache: ") + NetworkFaultX::germanLabel(other)}, QStringLiteral("Gerät:")};
    }
    case K::subnettingV4:
    case K::subnettingV6: {
        SeededRandom random(seed);
        // Both versions share one generator; only the IpVersion differs, and it has to match the
        // kind for the seed to lead to the same question.
        const SubnetQuestion q = SubnettingGenerator::generate(random, kind == K::subnettingV6 ? IpVersion::v6 : IpVersion::v4);
        if (q.kind == SubnetKind::split) {
            const auto split = [&q, kind](bool prefixRight) {
                const QString prefix = prefixRight ? q.splitNewPrefix : QStringLiteral("/1");
                return pageAnswer(kind, QStringLiteral("Präfix %1; Netz1 1.1.1.1").arg(prefix),
                                  {{"splitPrefix", prefix.toStdString()}, {"splitNets", {"1.1.1.1"}}, {"splitEnds", ordered_json::array()}});
            };
            return {split(false), split(true), {QStringLiteral("Präfix: "), QStringLiteral("Netz 1: ")}};
        }
        const auto fields = [&q, kind](bool firstRight) {
            QStringList given;
            ordered_json map = ordered_json::object();
            for (qsizetype i = 0; i < q.ask.size(); ++i) {
                const QString name = SubnetFieldX::name(q.ask.at(i));
                const QString value = i == 0 && firstRight ? q.values.value(q.ask.at(i)) : QStringLiteral("1.1.1.1");
                given << name + u'=' + value;
                map[name.toStdString()] = value.toStdString();
            }
            return pageAnswer(kind, given.join(QStringLiteral("; ")), {{"fields", map}});
        };
        return {fields(false), fields(true), {QStringLiteral(": 1.1.1.1")}};
    }
    case K::netzplan:
        // Fixed answers that do not look at the task. The wrong one has an empty path; the other
        // names A as the path and enters just its "faz", so a single node of four counts as filled
        // in.
        return {pageAnswer(kind, QStringLiteral("Kritischer Pfad: — | 0/4 Knoten | 0 Kanten"), {{"criticalPath", ""}}),
                pageAnswer(kind, QStringLiteral("Kritischer Pfad: A | Zeiten: A(FAZ=0, FEZ=?, GP=?) | 1/4 Knoten | 0 Kanten"),
                           {{"criticalPath", "A"}, {"times", {{"A", {{"faz", 0}}}}}}),
                {QStringLiteral("Kritischer Pfad: "), QStringLiteral("Vorgang A")}};
    case K::venn: {
        // The regions under the story's own set names.
        SeededRandom random(seed);
        // The story decides what the two sets are called, so the row label has to be taken from
        // the question generated with this seed.
        const QString onlyA = QStringLiteral("nur ") + VennExerciseGenerator::setName(VennExerciseGenerator::generate(random).kind, true, de);
        // The expected text lists its numbers separated by " / ", and the first belongs to the
        // region "only A". From "12 / 5 / 3 / 4" the partly right answer becomes "A=12 B=0 ∩=0
        // ∅=0".
        const QStringList right = task.content().expected.split(QStringLiteral(" / "));
        const auto venn = [kind](const QString &a) {
            return pageAnswer(kind, QStringLiteral("A=%1 B=0 ∩=0 ∅=0").arg(a),
                              {{"onlyA", a.toStdString()}, {"onlyB", "0"}, {"both", "0"}, {"neither", "0"}});
        };
        return {venn(QStringLiteral("0")), venn(right.first()), {onlyA + QStringLiteral(": "), QStringLiteral("keines: ")},
                onlyA + u':'};
    }
    case K::vlan: {
        // The page's table: the solution with one cell changed, or with every tag left out.
        SeededRandom random(seed);
        const VlanQuestion q = VlanExerciseGenerator::generate(random, rankOf<VlanDifficulty>(task));
        VlanConfig partlyRight = VlanExerciseGenerator::solution(q);
        const QString first = partlyRight.cells.keys().first();
        // Flips one cell: tagged becomes untagged, and anything else becomes tagged. The solution
        // must hold at least one cell, since the first key is taken without a check.
        partlyRight.cells.set(first, partlyRight.cells.value(first) == VlanTag::tagged ? VlanTag::untagged : VlanTag::tagged);
        // Built from the solution again because partlyRight has been changed by now. Clearing the
        // cells leaves the rest of the configuration as solved, which is why the row about the
        // placed switches counts as right.
        VlanConfig untagged = VlanExerciseGenerator::solution(q);
        untagged.cells.clear();
        const auto table = [kind](const VlanConfig &config) {
            return pageAnswer(kind, QStringLiteral("VLAN-Tabelle ausgefüllt"), vlanConfigToState(config));
        };
        return {table(untagged), table(partlyRight), {QStringLiteral(", Port "), QStringLiteral("Alle Switches platziert: ja")},
                QStringLiteral("Alle Switches platziert:")};
    }
    case K::arp: {
        // The order and the MAC are the same in both answers, so the IP address alone decides
        // between wrong and partly right.
        const auto arp = [kind](const QString &ip) {
            return pageAnswer(kind, QStringLiteral("Reihenfolge: sameNet → frameDest; IP=%1; MAC=AA").arg(ip),
                              {{"order", {"sameNet", "frameDest"}}, {"ip", ip.toStdString()}, {"mac", "AA"}});
        };
        // The expected text starts with the IP address; section() cuts it at the first blank.
        return {arp(QStringLiteral("1.1.1.1")), arp(task.content().expected.section(u' ', 0, 0)),
                {QStringLiteral("IP-Adresse: "), QStringLiteral("Ziel im eigenen Netz")}, QStringLiteral("IP-Adresse:")};
    }
    case K::dns: {
        SeededRandom random(seed);
        // The question is generated just to learn its form. A typed answer is compared as text, so
        // one "x" behind the expected name is enough to spoil it.
        if (DnsExerciseGenerator::generate(random).ask != DnsAsk::chain)
            return {typed(QStringLiteral("x.invalid")), typed(task.content().expected + u'x'), {QStringLiteral("x.invalid")}};
        const auto chain = [kind](const QList<DnsChainStep> &steps) {
            QStringList names;
            ordered_json order = ordered_json::array();
            for (DnsChainStep step : steps) {
                names << DnsX::stepName(step);
                order.push_back(DnsX::stepName(step).toStdString());
            }
            // The summary is the same for both orders; they differ in the "order" list of the
            // state.
            return pageAnswer(kind, QStringLiteral("Resolver→Root → Client→Resolver"), {{"order", order}});
        };
        // The first list swaps the opening two steps. The second starts with the right step and
        // goes on with a wrong one.
        return {chain({DnsChainStep::resolverRoot, DnsChainStep::clientResolver}),
                chain({DnsChainStep::clientResolver, DnsChainStep::resolverAuth}), {QStringLiteral("Reihenfolge: Resolver→Root, Client→Resolver"), QStringLiteral("Reihenfolge: Client→Resolver, Resolver→Root")}};
    }
    case K::httpRest: {
        SeededRandom random(seed);
        // Pairs of a field's name and its right value. The first pair has to be the method of step
        // 1, because the label returned below names that row.
        const QList<QPair<QString, QString>> fields = HttpRestExerciseGenerator::generate(random).expectedFields();
        const auto rest = [&fields, kind](bool firstRight) {
            ordered_json map = ordered_json::object();
            for (qsizetype i = 0; i < fields.size(); ++i)
                map[fields.at(i).first.toStdString()] = (i == 0 && firstRight ? fields.at(i).second : QStringLiteral("x")).toStdString();
            return pageAnswer(kind, QStringLiteral("0/%1").arg(fields.size()), {{"fields", map}});
        };
        return {rest(false), rest(true), {QStringLiteral("Schritt 1, Methode: ")}, QStringLiteral("Schritt 1, Methode:")};
    }
    case K::downloadTime: {
        // In the form of the task's level: every number wrong, or only the last one.
        static const QRegularExpression number(QStringLiteral("\\d+"));
        // The expected text fixes the form of the answer, so the units and separators are kept and
        // the digits alone are replaced.
        const QString right = task.content().expected;
        const auto download = [kind](const QString &given) { return pageAnswer(kind, given, ordered_json::object()); };
        QString wrong = right;
        wrong.replace(number, QStringLiteral("99"));
        QString partly = right;
        // Finds the last run of digits, with nothing but other characters behind it. From "2 h 15
        // min" it captures "15", which makes the partly right answer "2 h 99 min" and the wrong
        // one "99 h 99 min".
        const QRegularExpressionMatch last = QRegularExpression(QStringLiteral("(\\d+)(\\D*)$")).match(right);
        // The positions were measured in right; they fit here because partly is still an unchanged
        // copy of it.
        partly.replace(last.capturedStart(1), last.capturedLength(1), QStringLiteral("99"));
        // A text ending in "s" holds seconds only. Its single number is replaced, so no part is
        // left right and no label is named.
        const bool easy = right.endsWith(u's');
        return {download(wrong), download(partly), {easy ? QStringLiteral("Sekunden: ") : QStringLiteral("Minuten: ")},
                easy ? QString() : QStringLiteral("Stunden:")};
    }
    case K::wisoSozialversicherung: {
        // The amount is stored as typed, as a text with a decimal comma and not as a number.
        // Neither amount is taken from the task, so no right part is claimed.
        const auto sv = [kind](const char *value) {
            return pageAnswer(kind, QStringLiteral("Arbeitnehmeranteil gesamt: %1").arg(QString::fromLatin1(value)),
                              {{"values", {{"anteilAnCents", value}}}});
        };
        return {sv("1,00"), sv("2,00"), {QStringLiteral("Arbeitnehmeranteil gesamt")}};
    }
    case K::handelsKalkulation:
    case K::deckungsbeitrag:
    case K::abschreibung: {
        // The first asked row of the table, under its stored key and its title.
        SeededRandom random(seed);
        // The key goes into the state and the German title into the summary and the expected
        // words; both must come from the same row.
        QString key, title;
        if (kind == K::handelsKalkulation) {
            // The generators of these three kinds take the seed once more beside the random
            // source, and both must come from the same task.
            const HandelsRow row = HandelsKalkulationGenerator::generate(random, rankOf<HandelsKalkulationDifficulty>(task), seed).askedAmounts.first();
            key = HandelsRowX::name(row), title = HandelsRowX::germanTitle(row);
        } else if (kind == K::deckungsbeitrag) {
            const DbRow row = DeckungsbeitragGenerator::generate(random, rankOf<DeckungsbeitragDifficulty>(task), seed).asked.first();
            key = DbRowX::name(row), title = DbRowX::germanTitle(row);
        } else {
            const AfaRow row = AbschreibungGenerator::generate(random, rankOf<AbschreibungDifficulty>(task), seed).asked.first();
            key = AfaRowX::name(row), title = AfaRowX::germanTitle(row);
        }
        // Trade calculations keep their table under "amounts", the other two kinds under "values".
        const char *group = kind == K::handelsKalkulation ? "amounts" : "values";
        const auto table = [&](const char *value) {
            return pageAnswer(kind, title + QStringLiteral(": ") + QString::fromLatin1(value), {{group, {{key.toStdString(), value}}}});
        };
        return {table("1,00"), table("2,00"), {title}};
    }
    case K::gantt:
        // The picked date is written as year, month and day, and the same text is summary and
        // state. The two dates are fixed and do not depend on the task.
        return {pageAnswer(kind, QStringLiteral("2031-01-06"), {{"picked", "2031-01-06"}}),
                pageAnswer(kind, QStringLiteral("2031-01-07"), {{"picked", "2031-01-07"}}),
                {QStringLiteral("Projektende: ")}};
    case K::logic: {
        const QString right = task.content().expected;
        // Turns a text of bits into a list of booleans, one per character; "011" becomes false,
        // true, true.
        const auto logic = [kind](const QString &bits) {
            ordered_json list = ordered_json::array();
            for (QChar c : bits)
                list.push_back(c == u'1');
            return pageAnswer(kind, bits, {{"answers", list}});
        };
        QString partly = right;
        // Only the last output is flipped, while the wrong answer below flips them all. For an
        // expected "0110" that gives "0111" and "1001". The expected text must not be empty.
        partly[partly.size() - 1] = right.back() == u'1' ? u'0' : u'1';
        QString wrong = right;
        for (QChar &c : wrong)
            c = c == u'1' ? u'0' : u'1';
        return {logic(wrong), logic(partly), {QStringLiteral("Ausgänge Y: ")}};
    }
    case K::handlungsschritt: {
        // Part a as the model answer has it, the others left open or wrong.
        const HandlungsschrittQuestion q = *InstructorAnswerWords::actionStepQuestion(task);
        const QString a = q.parts.first().code;
        // The right text for the first part comes from the generator's own model answers, written
        // behind the part's code as the summary has it.
        const QString right = a + u':' + HandlungsschrittGenerator::expectedAnswers(q).value(a).plainText();
        const auto step = [kind](const QString &summary) {
            // The "answers" object stays empty, so the parts can be read from the summary alone.
            return pageAnswer(kind, summary, {{"answers", ordered_json::object()}});
        };
        return {step(a + QStringLiteral(":{number: 1}; b:{}")), step(right + QStringLiteral("; b:{number: 1}")),
                {a + QStringLiteral(") ")}, a + QStringLiteral(") ")};
    }
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::umlState:
    case K::bpmn: case K::epk: case K::erDiagram: case K::relModel: {
        const ordered_json doc = InstructorAnswerJson::fromCloud(veltaro::cloud::valueOf(task.snapshot(), QStringLiteral("expectedJson")));
        // Half of the solution: its first list of elements cut to one.
        ordered_json half = doc;
        // Stops after the first list with more than one element, so later lists keep their full
        // length. A solution in which no list is that long stays whole.
        for (auto &[key, value] : half.items()) {
            if (value.is_array() && value.size() > 1) {
                value.erase(value.begin() + 1, value.end());
                break;
            }
        }
        const auto drawn = [kind](const ordered_json &given) {
            // Diagram pages store their answer under other keys, "diagramKind" and "givenDoc", and
            // without a summary, so pageAnswer cannot be used here.
            return compact(ordered_json{{"ok", false}, {"diagramKind", instructorGeneratedKindName(kind).toStdString()}, {"givenDoc", given}});
        };
        return {drawn(ordered_json::object()), drawn(half), {}};
    }
    // Typed answers and chosen options read as typed.
    case K::nutzwertanalyse:
        // The chosen alternative is the same in both answers; the count of right fields in the
        // summary makes the difference.
        return {pageAnswer(kind, QStringLiteral("0 / 10 Felder richtig"), {{"best", 0}}),
                pageAnswer(kind, QStringLiteral("4 / 10 Felder richtig"), {{"best", 0}}), {QStringLiteral("Beste Alternative: ")}};
    case K::cryptoTlsOrder: {
        // A chosen answer or an order, stored by the keys of the messages and purposes.
        SeededRandom random(seed);
        const TlsQuestion q = TlsExerciseGenerator::generate(random);
        const QString right = q.expectedSummary;
        // Without choices the question asks for an order, and a fixed message stands for the wrong
        // answer; with choices it is the last one.
        const QString other = q.choices.isEmpty() ? QStringLiteral("serverHelloDone") : q.choices.last().id;
        const auto tls = [kind](const QString &given) { return pageAnswer(kind, given, {{"choice", given.toStdString()}}); };
        // If the last choice happens to be the right one, the first is taken instead. The expected
        // word is the label of the first step: the part of the right answer before its first
        // arrow, or the whole text when there is none.
        return {tls(other == right ? q.choices.first().id : other), tls(QStringLiteral("clientHello")),
                {TlsX::choiceLabel(right.section(QStringLiteral(" → "), 0, 0), QStringLiteral("de"))}};
    }
    case K::numberSystems: case K::imageSize: case K::backup: case K::parity:
    case K::eui64: case K::routing: case K::wisoKuendigung: case K::wisoGeschaeftsfaehigkeit:
    case K::wisoRechtsform: case K::cryptoCaesar: case K::cryptoXor: case K::markupXml:
    case K::markupJson: case K::regex:
        // Keeps the first two characters of the expected text and adds " 999", so an expected
        // "1010" becomes "10 999". Both answers contain 999, which is the word looked for.
        return {typed(QStringLiteral("Antwort 999")), typed(task.content().expected.left(2) + QStringLiteral(" 999")),
                {QStringLiteral("999")}};
    }
    // Reached by a kind that has no case above, which then gets empty answers. The switch has no
    // default label, so a compiler that warns about unhandled enumerators can point out a new
    // kind.
    return {};
}

} // namespace kind_answers
