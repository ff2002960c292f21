/*
 * Turns the stored text of an exam answer or solution into labelled German parts that a row can
 * print or compare. read() passes the text to readKind(), which picks a reader by the task's
 * generated kind; a reader returns nothing when the text is not in a form it knows, so the stored
 * text can be shown instead. Several readers draw the question again from its seed through
 * randomOf() to find labels the text lacks. wrongParts() reads solution and answer and pairs them
 * by label, so both readings of a kind must spell labels alike. Action steps go another way,
 * through their stored question and its own checker.
 */
#include "modules/instructor/tasks/instructor_answer_words.h"

#include "modules/instructor/services/instructor_generated.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "modules/it_systeme/models/pc_missions.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/it_systeme/models/pc_parts.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/dns_models.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/arp_models.h"
#include "modules/netzwerk/models/network_fault_models.h"
#include "modules/netzwerk/models/network_scenarios.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/netzwerk/models/topology_models.h"
#include "modules/netzwerk/models/vlan_models.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/raid_calc.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QDate>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using K = InstructorGeneratedKind;
namespace aj = InstructorAnswerJson;

namespace InstructorAnswerWords {

namespace {

// Printed for an empty value and also recognised on input: readKind() and tableWords() treat a
// lone dash as nothing entered.
const QString kDash = QStringLiteral("—");

QString orDash(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? kDash : t;
}

template <class E>
E sameRank(InstructorDifficulty difficulty)
{
    // Converts by position, so the target enum must list its levels in the same order as
    // InstructorDifficulty. A level inserted or moved in one of them would still compile but draw
    // a different question.
    return static_cast<E>(int(difficulty));
}

// The question's own random source, as the task drew it: none when its seed no longer gives
// the stored task, so no field is named from another task and the stored text reads as it is.
std::optional<SeededRandom> randomOf(const InstructorTaskRef &task)
{
    const std::optional<int> seed = task.content().seed;
    if (!seed || !InstructorGeneratedTasks::rebuild(task))
        return std::nullopt;
    // Each call starts the sequence afresh from the seed. The caller has to hand it straight to
    // the question's generator, because a number drawn before that would shift everything the
    // generator draws.
    return SeededRandom(*seed);
}

// "k=v" pieces split at any of the separators; pieces without "=" are left out.
QList<std::pair<QString, QString>> pairs(const QString &text, const QRegularExpression &separators)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c". A
        // piece that begins with the sign has no key and is dropped as well.
        const qsizetype eq = piece.indexOf(u'=');
        if (eq > 0)
            out.append({piece.left(eq).trimmed(), piece.mid(eq + 1).trimmed()});
    }
    return out;
}

const QRegularExpression &semicolons()
{
    // Takes the blanks around a semicolon along, so the pieces can be tested with startsWith()
    // right after the split. Only the outer ends of the whole text are left untouched, and
    // readKind() has trimmed those already.
    static const QRegularExpression re(QStringLiteral("\\s*;\\s*"));
    return re;
}

// The parts by their place in the task, those of one place in the order found.
Parts byPlace(QList<std::pair<qsizetype, Part>> placed)
{
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Parts out;
    for (const auto &[place, part] : placed)
        out.append(part);
    return out;
}

// ---- chmod: the bits per class, or the octal number, as the task asked ----

std::optional<Parts> chmodWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    std::optional<SeededRandom> random = randomOf(task);
    if (!random)
        return std::nullopt;
    const ChmodQuestion q = ChmodExerciseGenerator::generate(*random);
    // An answer stores both the three digits and the octal number, but only the form the question
    // asked for is shown. A solution holds just that one form, so this flag also decides how its
    // text is cut.
    const bool bits = q.ask == ChmodAsk::rwx;
    static const QString labels[] = {QStringLiteral("Besitzer"), QStringLiteral("Gruppe"), QStringLiteral("Andere")};
    if (given) {
        static const QRegularExpression form(
            QStringLiteral("owner=(\\d*)\\s+group=(\\d*)\\s+others=(\\d*)\\s+octal=(.*)$"));
        const QRegularExpressionMatch m = form.match(text.trimmed());
        if (!m.hasMatch())
            return std::nullopt;
        if (!bits)
            return Parts{{QStringLiteral("Oktal"), orDash(m.captured(4))}};
        Parts out;
        // A class left empty still matches the pattern, and toInt() turns the empty capture into
        // 0, so it reads like a class with no rights. The labels are those of the solution branch
        // below, which wrongParts() relies on.
        for (int i = 0; i < 3; ++i)
            out.append({labels[i], ChmodMode::symbolicDigit(m.captured(i + 1).toInt())});
        return out;
    }
    const QString t = text.trimmed();
    if (!bits)
        return Parts{{QStringLiteral("Oktal"), orDash(t)}};
    // Nine characters are three for each class: "rwxr-xr--" is cut at 0, 3 and 6 into "rwx", "r-x"
    // and "r--". With another length the cuts would fall in the wrong places, so the text is given
    // up.
    if (t.size() != 9)
        return std::nullopt;
    Parts out;
    for (int i = 0; i < 3; ++i)
        out.append({labels[i], t.mid(i * 3, 3)});
    return out;
}

// ---- RAID: the asked values under their field names ----

std::optional<Parts> raidWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    const QString de = QStringLiteral("de");
    if (given) {
        Parts out;
        for (const auto &[key, value] : pairs(text, semicolons())) {
            // An answer names its fields itself, so no question is needed here. An unknown name
            // stays as its own label instead of rejecting the whole answer.
            const std::optional<RaidField> field = RaidFieldX::fromName(key);
            out.append({field ? RaidFieldX::localizedLabel(*field, de) : key, orDash(value)});
        }
        return out.isEmpty() ? std::nullopt : std::optional(out);
    }
    std::optional<SeededRandom> random = randomOf(task);
    if (!random)
        return std::nullopt;
    // The solution is a bare list of values, so the field names have to come from the question,
    // drawn with the task's difficulty because that takes part in the draw.
    const RaidQuestion q = RaidExerciseGenerator::generate(*random, sameRank<RaidDifficulty>(task.content().difficulty));
    const QStringList values = text.split(QStringLiteral(" / "));
    // Values and asked fields are paired by position. With a differing count it is unclear which
    // value belongs to which field, so nothing is labelled.
    if (values.size() != q.askedFields.size())
        return std::nullopt;
    Parts out;
    for (qsizetype i = 0; i < values.size(); ++i)
        out.append({RaidFieldX::localizedLabel(q.askedFields.at(i), de), orDash(values.at(i))});
    return out;
}

// ---- firewall: a verdict per packet, or the filled cells of the rule table ----

QString verdictWord(const QString &value)
{
    // The lowercased copy serves the comparison only. " Allow " and "true" both become "Erlauben",
    // while an unknown word is returned in its own spelling, and an empty value or "?" becomes the
    // dash.
    const QString v = value.trimmed().toLower();
    if (v == u"allow" || v == u"true")
        return QStringLiteral("Erlauben");
    if (v == u"deny" || v == u"false")
        return QStringLiteral("Verweigern");
    return v.isEmpty() || v == u"?" ? kDash : value.trimmed();
}

QString fwFieldLabel(const QString &name)
{
    static const QMap<QString, QString> labels{{QStringLiteral("src"), QStringLiteral("Quelle")},
                                               {QStringLiteral("dst"), QStringLiteral("Ziel")},
                                               {QStringLiteral("proto"), QStringLiteral("Protokoll")},
                                               {QStringLiteral("port"), QStringLiteral("Port")},
                                               {QStringLiteral("action"), QStringLiteral("Aktion")}};
    return labels.value(name, name);
}

// A rule's source or destination by the object the table offers ("Web 192.168.70.10"), not by
// its key; a key the question does not hold stays as it is.
QString endpointWords(const std::optional<FwQuestion> &question, const QString &key)
{
    const QString k = key.trimmed();
    // Without the drawn question there is no list of objects to search, and an empty cell or a
    // dash names none, so these cases print the key or the dash.
    if (!question || k.isEmpty() || k == kDash)
        return orDash(k);
    const FwEndpoint *endpoint = fwEndpoint(question->endpoints, k);
    return endpoint ? endpoint->display() : k;
}

std::optional<Parts> firewallWords(const InstructorTaskRef &task, const QString &text)
{
    // Unlike in most readers here, a question that cannot be drawn does not end the reading. It
    // only costs the names of sources and destinations, which then show their keys; verdicts and
    // field labels do not depend on it.
    std::optional<FwQuestion> question;
    if (std::optional<SeededRandom> random = randomOf(task))
        question = FwExerciseGenerator::generate(*random);
    static const QRegularExpression packet(QStringLiteral("^P(\\d+)$"));
    static const QRegularExpression cell(QStringLiteral("^(\\d+):(\\w+)$"));
    static const QRegularExpression separators(QStringLiteral("\\s*[,;]\\s*"));
    Parts out;
    for (const auto &[key, value] : pairs(text, separators)) {
        if (const QRegularExpressionMatch m = packet.match(key); m.hasMatch()) {
            out.append({QStringLiteral("Paket ") + m.captured(1), verdictWord(value)});
        } else if (const QRegularExpressionMatch c = cell.match(key); c.hasMatch()) {
            // Stored rule rows count from 0 and shown rules from 1, so "2:action=deny" becomes
            // "Regel 3, Aktion" with the value "Verweigern". Packet numbers above are taken over
            // unchanged.
            const QString field = c.captured(2);
            out.append({QStringLiteral("Regel %1, %2").arg(c.captured(1).toInt() + 1).arg(fwFieldLabel(field)),
                        field == u"action"                    ? verdictWord(value)
                        : field == u"src" || field == u"dst" ? endpointWords(question, value)
                                                              : orDash(value)});
        } else {
            // One key of neither form rejects the whole text, so a row is not shown half
            // translated. Pieces without an equals sign do not get this far, since pairs() leaves
            // them out.
            return std::nullopt;
        }
    }
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

// ---- PC build: the part in each slot by its name; the mission as the task states it ----

std::optional<Parts> pcWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    const QString de = QStringLiteral("de");
    if (given) {
        Parts out;
        for (const auto &[slotName, id] : pairs(text, semicolons())) {
            const std::optional<PcSlotKind> slot = PcSlotKindX::fromName(slotName);
            // A lookup that finds nothing yields a null pointer, so the part is tested before its
            // name is read. An unknown slot or id is replaced by a general word, and the stored id
            // is not printed.
            const PcPart *part = PcPartsCatalog::byId(id);
            out.append({slot ? PcSlotKindX::label(*slot, de) : QStringLiteral("Bauteil"),
                        part ? part->name.in(de) : QStringLiteral("unbekanntes Bauteil")});
        }
        return out.isEmpty() ? std::nullopt : std::optional(out);
    }
    // For a solution the stored text serves only as a marker that it has the known form. The
    // wording comes entirely from the mission drawn again below, with its memory size and budget.
    if (!text.trimmed().startsWith(QStringLiteral("mission_ok")))
        return std::nullopt;
    std::optional<SeededRandom> random = randomOf(task);
    if (!random)
        return std::nullopt;
    const PcMission m = PcMissionGenerator::generate(*random, sameRank<PcMissionDifficulty>(task.content().difficulty));
    QString what;
    switch (m.kind) {
    case PcMissionKind::bootBudget: what = QStringLiteral("ein lauffähiger PC"); break;
    case PcMissionKind::officeBudget:
        what = QStringLiteral("ein lauffähiger Bürorechner (mind. %1 GB RAM, SSD)").arg(m.minRamGb);
        break;
    case PcMissionKind::performanceBudget:
        what = QStringLiteral("ein lauffähiger Hochleistungsrechner (mind. %1 GB RAM, dedizierte GPU, SSD)").arg(m.minRamGb);
        break;
    }
    // The empty label makes joined() print the sentence on its own. As a single part it also makes
    // wrongParts() return none, since a build has no single expected value to compare with.
    return Parts{{QString(), what + QStringLiteral(" für höchstens %1 €").arg(m.budgetEuro)}};
}

// ---- topology: what was built; the asked topology by its name ----

std::optional<Parts> topologyWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    const QString t = text.trimmed();
    if (given) {
        // "mesh: 4 PCs, 3 Kabel": the kind in front is the task's, not what was built.
        const qsizetype colon = t.indexOf(QStringLiteral(": "));
        // The word before the colon is checked although it is not shown: it separates the stored
        // form from some other text that happens to contain a colon.
        if (colon <= 0 || !TopologyKindX::fromName(t.left(colon)))
            return std::nullopt;
        return Parts{{QStringLiteral("Aufgebaut"), t.mid(colon + 2)}};
    }
    const std::optional<TopologyKind> kind = TopologyKindX::fromName(t);
    std::optional<SeededRandom> random = randomOf(task);
    if (!kind || !random)
        return std::nullopt;
    // The stored solution gives only the kind of topology. The number of PCs is known to the
    // question alone, which is why both are required above.
    const TopologyTask asked = TopologyGenerator::generate(*random);
    return Parts{{QString(), QStringLiteral("%1-Topologie mit %2 PCs")
                                 .arg(TopologyKindX::localizedTitle(*kind, QStringLiteral("de")))
                                 .arg(asked.pcCount)}};
}

// ---- network builder: whether the ping between the task's PCs goes through ----

std::optional<Parts> builderWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    const QString t = text.trimmed();
    if (given) {
        // Both names are matched lazily and may contain blanks, while the last word decides the
        // outcome: "Ping PC 1 → PC 2 OK" becomes "Ping von PC 1 an PC 2 kommt an". Either spelling
        // of the arrow is accepted.
        static const QRegularExpression ping(QStringLiteral("^Ping (.+?)\\s*(?:→|->)\\s*(.+?) (OK|fehlgeschlagen)$"));
        const QRegularExpressionMatch m = ping.match(t);
        if (!m.hasMatch())
            return std::nullopt;
        return Parts{{QString(), QStringLiteral("Ping von %1 an %2 %3")
                                     .arg(m.captured(1), m.captured(2),
                                          m.captured(3) == u"OK" ? QStringLiteral("kommt an") : QStringLiteral("kommt nicht an"))}};
    }
    // Only the opening word of the solution is checked; the two names in the sentence are taken
    // from the scenario drawn again, not from the stored text.
    if (!t.startsWith(QStringLiteral("Ping ")))
        return std::nullopt;
    std::optional<SeededRandom> random = randomOf(task);
    if (!random)
        return std::nullopt;
    const NetworkScenario scenario = NetworkScenarios::random(*random);
    return Parts{{QString(), QStringLiteral("ein Netz, in dem der Ping von %1 an %2 ankommt").arg(scenario.fromName, scenario.toName)}};
}

// ---- routing: the next hop of each route the table asks for ----

std::optional<Parts> routingWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    // Shared by both branches because wrongParts() finds an answer's route by its exact label,
    // which is this prefix plus the network as text.
    const QString label = QStringLiteral("Next Hop für ");
    Parts out;
    if (given) {
        static const QRegularExpression route(QStringLiteral("^(\\S+)\\s*(?:→|->)\\s*(\\S+)$"));
        for (const QString &piece : text.split(semicolons(), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = route.match(piece.trimmed());
            if (!m.hasMatch())
                return std::nullopt;
            out.append({label + m.captured(1), m.captured(2)});
        }
        return out.isEmpty() ? std::nullopt : std::optional(out);
    }
    // The stored solution names the head office's network; the table's routes are the question's.
    std::optional<SeededRandom> random = randomOf(task);
    if (!random)
        return std::nullopt;
    // The loop refers to a data member of the generated question, which keeps a question returned
    // by value alive until the loop ends. Replacing the member with a getter that returns a
    // reference would lose that guarantee in language versions before C++23.
    for (const RoutingTableRow &row : RoutingExerciseGenerator::generate(*random).rows) {
        // A row that is not judged is left out, so a correction does not name a route the learner
        // was not marked on.
        if (row.judged())
            out.append({label + row.network, orDash(row.nextHop)});
    }
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

// ---- network fault: the device by its name, the cause by its German name ----

std::optional<Parts> faultWords(const InstructorTaskRef &task, const QString &text)
{
    std::optional<SeededRandom> random = randomOf(task);
    if (!random)
        return std::nullopt;
    // The level comes from the exam position through the kind's own mapping, not through
    // sameRank(). It has to match the draw that made the task, or the ids in the text would be
    // looked up among the devices of another network.
    const NetworkFaultQuestion q =
        NetworkFaultExerciseGenerator::generate(*random, NetworkFaultX::fromExamPosition(int(task.content().difficulty)));
    Parts out;
    for (const QString &piece : text.split(semicolons(), Qt::SkipEmptyParts)) {
        if (piece.startsWith(QStringLiteral("Gerät "))) {
            // Skips the six characters of "Gerät "; QString counts characters here, not UTF-8
            // bytes, so the umlaut counts once.
            const QString id = piece.mid(6).trimmed();
            // Starts out as the id, so a device that the drawn network does not hold is still
            // shown by what was stored.
            QString name = id;
            for (const NetDevice &d : q.document.devices) {
                if (d.id == id)
                    name = d.name;
            }
            out.append({QStringLiteral("Gerät"), name});
        } else if (piece.startsWith(QStringLiteral("Art "))) {
            QString cause = piece.mid(4).trimmed();
            // A cause that is no known name, such as one already in words, is kept as it stands.
            if (const std::optional<NetworkFaultKind> kind = NetworkFaultX::kindFromName(cause))
                cause = NetworkFaultX::germanLabel(*kind);
            out.append({QStringLiteral("Ursache"), cause});
        } else {
            return std::nullopt;
        }
    }
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

// ---- subnetting: the asked fields by their labels, a split by its networks ----

std::optional<Parts> subnetWords(const QString &text)
{
    static const QRegularExpression numbered(QStringLiteral("^(Netz|Ende|Maske|Präfix)\\s*(\\d*)\\s+(.*)$"));
    Parts out;
    for (const QString &piece : text.split(semicolons(), Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq > 0) {
            const QString key = piece.left(eq).trimmed();
            const std::optional<SubnetField> field = SubnetFieldX::fromName(key);
            // An answer stores field names, which are translated here; a key that is no field name
            // becomes the label itself.
            out.append({field ? SubnetFieldX::label(*field) : key, orDash(piece.mid(eq + 1))});
            continue;
        }
        const QRegularExpressionMatch m = numbered.match(piece.trimmed());
        if (!m.hasMatch())
            return std::nullopt;
        const QString label = m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + u' ' + m.captured(2);
        const QString value = m.captured(3).trimmed();
        // A solution's "Netz 1 10.0.0.0…10.0.0.63" holds the network and its last address.
        if (const qsizetype dots = value.indexOf(u'…'); m.captured(1) == u"Netz" && dots > 0) {
            out.append({label, value.left(dots)});
            out.append({QStringLiteral("Ende ") + m.captured(2), value.mid(dots + 1)});
        } else {
            out.append({label, orDash(value)});
        }
    }
    // A split reads network by network, as its table asks them: "Netz 1", "Ende 1", "Netz 2", …
    static const QRegularExpression split(QStringLiteral("^(Netz|Ende) (\\d+)$"));
    // The place is twice the index, plus one for an end address: "Netz 1" is 2, "Ende 1" is 3 and
    // "Netz 2" is 4. Other labels get 0 and so come first, and the stable sort keeps their stored
    // order.
    const auto place = [](const Part &p) {
        const QRegularExpressionMatch m = split.match(p.label);
        return m.hasMatch() ? m.captured(2).toInt() * 2 + (m.captured(1) == u"Ende" ? 1 : 0) : 0;
    };
    std::stable_sort(out.begin(), out.end(), [&place](const Part &a, const Part &b) { return place(a) < place(b); });
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

// ---- network plan: the critical path and each activity's times ----

std::optional<Parts> netzplanWords(const QString &text)
{
    // Accepts the times with or without brackets. "A (FAZ=0, FEZ=3)" gives "A" and "FAZ=0, FEZ=3";
    // the lazy second group leaves the closing bracket outside, where it would otherwise end up in
    // the last time.
    static const QRegularExpression activity(QStringLiteral("^(\\w+)\\s*\\(?\\s*(FAZ.*?)\\)?$"));
    static const QRegularExpression timeSeparators(QStringLiteral("\\s*[,/]\\s*"));
    static const QRegularExpression nodes(QStringLiteral("^(\\d+)/(\\d+) Knoten$"));
    static const QRegularExpression edges(QStringLiteral("^(\\d+) Kanten$"));
    Parts out;
    // Sections are told apart by their form, not by their position, so a text may lack some of
    // them. Whatever is neither the path nor one of the two counts is read as a list of
    // activities.
    for (const QString &section : text.split(QStringLiteral(" | "), Qt::SkipEmptyParts)) {
        QString s = section.trimmed();
        if (s.startsWith(QStringLiteral("Kritischer Pfad:"))) {
            // "A,C,D,E" and "A-C-D-E" are one path.
            static const QRegularExpression steps(QStringLiteral("\\s*(?:,|-|→|->)\\s*"));
            // Skips the sixteen characters of the heading and joins the steps with hyphens,
            // whichever separator was stored. Answer and solution thus reach the comparison in one
            // spelling; a path without steps becomes the dash.
            out.append({QStringLiteral("Kritischer Pfad"), orDash(s.mid(16).trimmed().split(steps, Qt::SkipEmptyParts).join(u'-'))});
            continue;
        }
        if (const QRegularExpressionMatch m = nodes.match(s); m.hasMatch()) {
            // "4/5 Knoten" becomes "4 von 5" under this label.
            out.append({QStringLiteral("Platzierte Vorgänge"), m.captured(1) + QStringLiteral(" von ") + m.captured(2)});
            continue;
        }
        if (const QRegularExpressionMatch m = edges.match(s); m.hasMatch()) {
            out.append({QStringLiteral("Pfeile"), m.captured(1)});
            continue;
        }
        if (s.startsWith(QStringLiteral("Zeiten:")))
            s = s.mid(7).trimmed();
        for (const QString &item : s.split(semicolons(), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = activity.match(item.trimmed());
            if (!m.hasMatch())
                return std::nullopt;
            QStringList times;
            // The result reads "FAZ 0, FEZ 3", and sameValue() takes exactly this form apart again
            // at the comma and the blank. A change of either separator has to be made in both
            // places.
            for (const auto &[key, value] : pairs(m.captured(2), timeSeparators))
                times.append(key + u' ' + value);
            out.append({QStringLiteral("Vorgang ") + m.captured(1), times.join(QStringLiteral(", "))});
        }
    }
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

// ---- download time: the units the task's level asks for ----

std::optional<Parts> downloadWords(const InstructorTaskRef &task, const QString &text)
{
    // Every unit is optional, but their order is fixed. An empty text would match too, though
    // readKind() has already turned that away.
    static const QRegularExpression form(QStringLiteral("^(?:(\\d+)d\\s*)?(?:(\\d+)h\\s*)?(?:(\\d+)min\\s*)?(?:(\\d+)s)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    std::optional<SeededRandom> random = randomOf(task);
    if (!m.hasMatch() || !random)
        return std::nullopt;
    // The level is read from the question that was drawn, so the labels follow what that question
    // itself says it asks.
    const DownloadTimeDifficulty level =
        DownloadTimeExerciseGenerator::generate(*random, sameRank<DownloadTimeDifficulty>(task.content().difficulty)).difficulty;
    static const QString labels[] = {QStringLiteral("Tage"), QStringLiteral("Stunden"), QStringLiteral("Minuten"),
                                     QStringLiteral("Sekunden")};
    // In the order of the capture groups: easy asks for seconds only, hard for days, hours and
    // minutes, and the level between them for hours and minutes. The array must stay aligned with
    // the labels and the groups of the pattern.
    const bool asked[] = {level == DownloadTimeDifficulty::hard, level != DownloadTimeDifficulty::easy,
                          level != DownloadTimeDifficulty::easy, level == DownloadTimeDifficulty::easy};
    Parts out;
    for (int i = 0; i < 4; ++i) {
        // An asked unit that the text does not mention counts as 0. At the hard level "3h 20min"
        // gives Tage 0, Stunden 3 and Minuten 20; a unit that was not asked is dropped.
        if (asked[i])
            out.append({labels[i], m.captured(i + 1).isEmpty() ? QStringLiteral("0") : m.captured(i + 1)});
    }
    return out;
}

// ---- the rest of the small forms ----

// A VLAN table read cell by cell ("Switch 1, Port 3, VLAN 20: U; ..."): the learner's as the
// scorer wrote it, the solution drawn again from the task (its stored text is a list of ids).
std::optional<Parts> vlanWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    QString table = text;
    if (!given) {
        std::optional<SeededRandom> random = randomOf(task);
        if (!random)
            return std::nullopt;
        const VlanQuestion q = VlanExerciseGenerator::generate(*random, sameRank<VlanDifficulty>(task.content().difficulty));
        // Passing no check result makes vlanTable() print the table as a solution, with "ja" for
        // each general statement. Both sides then go through the same splitting below and get the
        // same labels.
        table = vlanTable(q, VlanExerciseGenerator::solution(q), std::nullopt);
    }
    // The first group is greedy, so the cut falls at the last colon and blank: "Switch 1, Port 3,
    // VLAN 20: U" gives everything before it as the label and "U" as the value.
    static const QRegularExpression part(QStringLiteral("^(.+): (\\S+)$"));
    Parts out;
    for (const QString &piece : table.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = part.match(piece.trimmed());
        if (!m.hasMatch())
            return std::nullopt;
        out.append({m.captured(1), m.captured(2)});
    }
    // vlanTable() opens with two statements in every case, so a text with fewer than two parts did
    // not come from it.
    return out.size() >= 2 ? std::optional(out) : std::nullopt;
}

// A file size with the unit the task asked in ("118 KiB"); a typed unit stays as typed.
std::optional<Parts> imageSizeWords(const InstructorTaskRef &task, const QString &text)
{
    std::optional<SeededRandom> random = randomOf(task);
    // Only plain digits are given a unit. A text such as "118,5" or "118 KiB" does not match and
    // stays as stored, so a unit is not printed twice.
    static const QRegularExpression bare(QStringLiteral("^\\d+$"));
    if (!random || !bare.match(text).hasMatch())
        return std::nullopt;
    const ImageSizeQuestion q =
        ImageSizeExerciseGenerator::generate(*random, sameRank<ImageSizeDifficulty>(task.content().difficulty));
    return Parts{{QString(), text + u' ' + q.unit()}};
}

// The regions under the story's own set names ("nur IT", "nur Vertrieb"), as the task told
// them; "nur A" and "nur B" only where the task cannot be drawn again.
std::optional<Parts> vennWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    // Fallback names for a question that cannot be drawn. The order of the four labels is that of
    // the captures and of the solution's values, so the three must change together.
    QString labels[] = {QStringLiteral("nur A"), QStringLiteral("nur B"), QStringLiteral("beide"), QStringLiteral("keines")};
    if (std::optional<SeededRandom> random = randomOf(task)) {
        const VennQuestion q = VennExerciseGenerator::generate(*random);
        labels[0] = QStringLiteral("nur ") + VennExerciseGenerator::setName(q.kind, true, QStringLiteral("de"));
        labels[1] = QStringLiteral("nur ") + VennExerciseGenerator::setName(q.kind, false, QStringLiteral("de"));
    }
    // The groups may be empty, so a region left blank is still read and later shown as the dash.
    static const QRegularExpression typed(QStringLiteral("^A=(.*) B=(.*) ∩=(.*) ∅=(.*)$"));
    QStringList values;
    if (given) {
        const QRegularExpressionMatch m = typed.match(text.trimmed());
        if (!m.hasMatch())
            return std::nullopt;
        values = {m.captured(1), m.captured(2), m.captured(3), m.captured(4)};
    } else {
        // The solution is matched by position alone: "3 / 4 / 2 / 1" means 3 only in the first
        // set, 4 only in the second, 2 in both and 1 in neither. Any other count is not read.
        values = text.split(QStringLiteral(" / "));
        if (values.size() != 4)
            return std::nullopt;
    }
    Parts out;
    for (int i = 0; i < 4; ++i)
        out.append({labels[i], orDash(values.at(i))});
    return out;
}

// A step stored by its name, in short words: the screen's own texts name the question's addresses.
QString arpStepWords(const QString &name)
{
    static const QMap<QString, QString> words{
        {QStringLiteral("sameNet"), QStringLiteral("Ziel im eigenen Netz")},
        {QStringLiteral("otherNet"), QStringLiteral("Ziel in fremdem Netz, also Gateway")},
        {QStringLiteral("arpReqDest"), QStringLiteral("ARP-Request nach dem Ziel")},
        {QStringLiteral("switchFlood"), QStringLiteral("Switch leitet den Broadcast weiter")},
        {QStringLiteral("arpReplyDest"), QStringLiteral("ARP-Reply des Ziels")},
        {QStringLiteral("frameDest"), QStringLiteral("Frame an die MAC des Ziels")},
        {QStringLiteral("arpReqGw"), QStringLiteral("ARP-Request nach dem Gateway")},
        {QStringLiteral("arpReplyGw"), QStringLiteral("ARP-Reply des Gateways")},
        {QStringLiteral("frameGw"), QStringLiteral("Frame an die MAC des Gateways")},
        {QStringLiteral("routerArpReq"), QStringLiteral("Router fragt per ARP nach dem Ziel")},
        {QStringLiteral("routerArpReply"), QStringLiteral("ARP-Reply des Ziels an den Router")},
        {QStringLiteral("routerFrame"), QStringLiteral("Router sendet den Frame an das Ziel")}};
    // Takes off the eight characters of the enum's prefix, so "ArpStep.frameGw" and "frameGw" find
    // the same entry. A step the table does not hold is returned as it is, without the prefix.
    const QString key = name.trimmed().startsWith(QStringLiteral("ArpStep.")) ? name.trimmed().mid(8) : name.trimmed();
    return words.value(key, key);
}

const QRegularExpression &arrows()
{
    // Blanks are required on both sides, so an arrow inside a step does not split it:
    // "Client→Resolver → Resolver→Root" falls into two steps, not four.
    static const QRegularExpression re(QStringLiteral("\\s+(?:→|->)\\s+"));
    return re;
}

std::optional<Parts> arpWords(const InstructorTaskRef &task, const QString &text, bool given)
{
    if (!given) {
        // "192.168.1.1 AA:BB:…": the cache entry the task asks for; the order of the steps,
        // which the task scores too, is its question's.
        const QStringList pieces = text.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (pieces.size() != 2)
            return std::nullopt;
        Parts out;
        // The steps are an addition to the stored text. If the question cannot be drawn, the
        // address pair is still shown, only without the order.
        if (std::optional<SeededRandom> random = randomOf(task)) {
            QStringList steps;
            // Goes through the step's name so that the solution is worded by the same table as the
            // answer; the two orders are later compared as whole texts.
            for (ArpStep step : ArpExerciseGenerator::generate(*random).expectedSteps)
                steps.append(arpStepWords(ArpStepX::name(step)));
            if (!steps.isEmpty())
                out.append({QStringLiteral("Reihenfolge"), steps.join(QStringLiteral(" → "))});
        }
        out.append({QStringLiteral("IP-Adresse"), pieces.at(0)});
        out.append({QStringLiteral("MAC-Adresse"), pieces.at(1)});
        return out;
    }
    Parts out;
    for (const QString &piece : text.split(semicolons(), Qt::SkipEmptyParts)) {
        if (piece.startsWith(QStringLiteral("Reihenfolge:"))) {
            QStringList steps;
            // Skips the twelve characters of the heading. An answer without any step still gives a
            // part, with the dash as its value, so the line does not silently vanish.
            for (const QString &name : piece.mid(12).split(arrows(), Qt::SkipEmptyParts))
                steps.append(arpStepWords(name));
            out.append({QStringLiteral("Reihenfolge"), steps.isEmpty() ? kDash : steps.join(QStringLiteral(" → "))});
        } else if (piece.startsWith(QStringLiteral("IP="))) {
            out.append({QStringLiteral("IP-Adresse"), orDash(piece.mid(3))});
        } else if (piece.startsWith(QStringLiteral("MAC="))) {
            out.append({QStringLiteral("MAC-Adresse"), orDash(piece.mid(4))});
        } else {
            return std::nullopt;
        }
    }
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

// The query chain in the screen's labels: a solution stores its steps by their names
// ("clientResolver → resolverRoot"), an answer by the labels ("Client→Resolver → …").
std::optional<Parts> dnsWords(const QString &text)
{
    static const QList<std::pair<QString, QString>> steps{{QStringLiteral("clientResolver"), QStringLiteral("Client→Resolver")},
                                                          {QStringLiteral("resolverRoot"), QStringLiteral("Resolver→Root")},
                                                          {QStringLiteral("resolverTld"), QStringLiteral("Resolver→TLD")},
                                                          {QStringLiteral("resolverAuth"), QStringLiteral("Resolver→Auth")},
                                                          {QStringLiteral("resolverClient"), QStringLiteral("Resolver→Client")}};
    QStringList labels;
    for (const QString &piece : text.trimmed().split(arrows(), Qt::SkipEmptyParts)) {
        QString spelt = piece.trimmed();
        // A step typed with the ASCII arrow is brought to the spelling of the table before the
        // lookup, so "Client->Resolver" is found too.
        spelt.replace(QStringLiteral("->"), QStringLiteral("→"));
        const auto step = std::find_if(steps.cbegin(), steps.cend(),
                                       [&spelt](const auto &s) { return s.first == spelt || s.second == spelt; });
        // A single unknown step gives up the whole chain, since a chain with a gap would show an
        // order nobody entered.
        if (step == steps.cend())
            return std::nullopt;
        labels.append(step->second);
    }
    if (labels.isEmpty())
        return std::nullopt;
    // Joined with commas because the labels contain arrows of their own, which would run together
    // with arrows between the steps.
    return Parts{{QStringLiteral("Reihenfolge"), labels.join(QStringLiteral(", "))}};
}

// A handshake order or a chosen answer by the texts the exercise shows, not by the keys.
std::optional<Parts> tlsWords(const QString &text)
{
    const QString de = QStringLiteral("de");
    const QStringList keys = text.trimmed().split(arrows(), Qt::SkipEmptyParts);
    QStringList shown;
    for (const QString &key : keys) {
        // A label equal to the key is taken as a sign that the text is no known key. This holds
        // for each step, so a chain with one unknown key is left as stored.
        const QString label = TlsX::choiceLabel(key.trimmed(), de);
        // A text that is no key (an older summary in words) stays as it is.
        if (label == key.trimmed())
            return std::nullopt;
        shown.append(label);
    }
    if (shown.isEmpty())
        return std::nullopt;
    // One key is a chosen answer and prints without a label; several keys are an order of
    // messages.
    if (shown.size() == 1)
        return Parts{{QString(), shown.first()}};
    return Parts{{QStringLiteral("Reihenfolge"), shown.join(QStringLiteral(" → "))}};
}

std::optional<Parts> httpRestWords(const QString &text, bool given)
{
    if (!given) {
        // "1) DELETE /api/kunden/42 → 204 2) …": each step's method, path and status.
        static const QRegularExpression step(QStringLiteral("(\\d+)\\)\\s+(\\S+)\\s+(\\S+)\\s+(?:→|->)\\s+(\\d+)"));
        Parts out;
        // Searches for the steps anywhere in the running text, since the solution has no separator
        // between them. Text that fits no step is passed over, and only a text without a single
        // step is given up.
        QRegularExpressionMatchIterator it = step.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString n = m.captured(1);
            // The three labels must be spelt exactly as in the answer branch below, because
            // wrongParts() looks each of them up there.
            out.append({QStringLiteral("Schritt %1, Methode").arg(n), m.captured(2)});
            out.append({QStringLiteral("Schritt %1, Pfad").arg(n), m.captured(3)});
            out.append({QStringLiteral("Schritt %1, Status").arg(n), m.captured(4)});
        }
        return out.isEmpty() ? std::nullopt : std::optional(out);
    }
    // An answer's keys are one letter and a step index that counts from 0, such as "m0" for the
    // method of the first step.
    static const QRegularExpression key(QStringLiteral("^([mps])(\\d+)$"));
    static const QMap<QString, QString> labels{{QStringLiteral("m"), QStringLiteral("Methode")},
                                               {QStringLiteral("p"), QStringLiteral("Pfad")},
                                               {QStringLiteral("s"), QStringLiteral("Status")}};
    QList<std::pair<qsizetype, Part>> placed;
    for (const auto &[name, value] : pairs(text, semicolons())) {
        const QRegularExpressionMatch m = key.match(name);
        if (!m.hasMatch())
            return std::nullopt;
        // Makes the index count from 1 like the solution. The place below is three times the step
        // plus 0, 1 or 2: "s0" belongs to step 1 and gets 5, "m1" belongs to step 2 and gets 6, so
        // the steps stay together in whatever order they were stored.
        const int step = m.captured(2).toInt() + 1;
        // Step by step, each with method, path and status, as the solution reads.
        placed.append({step * 3 + QStringLiteral("mps").indexOf(m.captured(1)),
                       {QStringLiteral("Schritt %1, %2").arg(step).arg(labels.value(m.captured(1))), orDash(value)}});
    }
    return placed.isEmpty() ? std::nullopt : std::optional(byPlace(std::move(placed)));
}

// A weighted scoring's solution: the best alternative, then the sums of all alternatives.
std::optional<Parts> nutzwertWords(const QString &text)
{
    const QStringList pieces = text.split(QStringLiteral(" · "));
    // Both halves are needed to tell which is the winner and which the sums, so a text with no
    // divider or several is not read.
    if (pieces.size() != 2)
        return std::nullopt;
    return Parts{{QStringLiteral("Beste Alternative"), pieces.at(0).trimmed()},
                 {QStringLiteral("Summen der Nutzwerte"), pieces.at(1).trimmed()}};
}

std::optional<Parts> dateWords(const QString &text)
{
    // Reads only the first ten characters, the length of an ISO day, so a time of day after them
    // is ignored. A text that is no real calendar day fails the check that follows.
    const QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return Parts{{QStringLiteral("Projektende"), date.toString(QStringLiteral("dd.MM.yyyy"))}};
}

std::optional<Parts> logicWords(const QString &text)
{
    // Accepts zeros, ones and question marks only; the row of outputs is then shown unchanged as
    // one part.
    static const QRegularExpression bits(QStringLiteral("^[01?]+$"));
    if (!bits.match(text.trimmed()).hasMatch())
        return std::nullopt;
    return Parts{{QStringLiteral("Ausgänge Y"), text.trimmed()}};
}

// ---- business tables: every field under the title its table shows, with its unit ----

struct TableField {
    // The stored name, the table's title and the solution's short label.
    QStringList names;
    // Printed as the part's label. It has to be unique within one table, because wrongParts()
    // takes the first part of the answer with a matching label.
    QString title;
    // Added to the value after a stored unit has been taken off; empty for a row that is printed
    // without one.
    QString unit;
    bool percent = false;
};

// The order of this list matters twice: tableWords() uses the index as the place of a part in the
// output, and between names of equal length it visits the earlier field first.
QList<TableField> tableFields(K kind)
{
    const QString euro = QStringLiteral("€");
    const QString pct = QStringLiteral("%");
    QList<TableField> out;
    switch (kind) {
    case K::handelsKalkulation:
        for (HandelsRow row : HandelsRowX::all()) {
            const QString title = HandelsRowX::germanTitle(row);
            out.append({{HandelsRowX::name(row), title, HandelsRowX::abbreviation(row)}, title, euro});
            // Such a row is stored as an amount and as a rate, so it yields two fields. Both carry
            // the same abbreviation, and only the percent flag lets tableWords() tell which of
            // them a short label means.
            if (HandelsRowX::isPercentRow(row))
                out.append({{HandelsRowX::name(row) + pct, title + QStringLiteral(" %"), title + pct, HandelsRowX::abbreviation(row)},
                            title + QStringLiteral(" in %"), pct, true});
        }
        break;
    case K::abschreibung:
        // Every row of the table, in its order.
        for (int i = 0; i <= int(AfaRow::leistungImJahr); ++i) {
            // The index is cast to the enum, so its values must run from 0 without gaps and
            // leistungImJahr must stay the last. A row added after it would not be recognised, and
            // a text naming it would be left as stored.
            const AfaRow row = AfaRow(i);
            const QString unit = row == AfaRow::afaSatzPercent ? pct
                                 : row == AfaRow::methode || AfaRowX::isIntegerRow(row) ? QString() : euro;
            out.append({{AfaRowX::name(row), AfaRowX::germanTitle(row), AfaRowX::summaryLabel(row)}, AfaRowX::germanTitle(row), unit,
                        row == AfaRow::afaSatzPercent});
        }
        break;
    case K::deckungsbeitrag:
        for (int i = 0; i <= int(DbRow::dbQuotePercent); ++i) {
            const DbRow row = DbRow(i);
            // A share gets the percent sign, the two quantities get pieces, and every other row is
            // an amount in euros. As above, the loop depends on dbQuotePercent being the last row.
            const QString unit = row == DbRow::dbQuotePercent                           ? pct
                                 : row == DbRow::menge || row == DbRow::breakEvenMenge ? QStringLiteral("Stk.") : euro;
            out.append({{DbRowX::name(row), DbRowX::germanTitle(row), DbRowX::summaryLabel(row)}, DbRowX::germanTitle(row), unit,
                        row == DbRow::dbQuotePercent});
        }
        break;
    case K::wisoSozialversicherung:
        for (WisoSvField field : {WisoSvField::anteilAnCents, WisoSvField::anteilAgCents, WisoSvField::nettoCents}) {
            const QString title = WisoSvFieldX::title(field).in(QStringLiteral("de"));
            out.append({{WisoSvFieldX::name(field), title}, title, euro});
        }
        break;
    // Another kind has no fields, so tableWords() finds no name for its first piece and returns
    // none.
    default:
        break;
    }
    return out;
}

// A business table's answer or solution, in any of its stored forms ("Lieferrabatt: 32,50",
// "lieferrabatt=32,50", "anteilAnCents:754,60", the solution's "Rabatt 32,50 €"), as each
// field's title and value with its unit, in table order; none when a piece names no field.
std::optional<Parts> tableWords(K kind, const QString &text)
{
    static const QRegularExpression pieces(QStringLiteral("\\s*[·;]\\s*"));
    // Matches a unit at the end of the text only, so a sign in the middle of a value is kept.
    static const QRegularExpression unit(QStringLiteral("\\s*(€|%|Stk\\.)$"));
    // Built once for each call and then searched for every piece; the result keeps indexes into
    // this list, not copies of the fields.
    const QList<TableField> fields = tableFields(kind);
    QList<std::pair<qsizetype, Part>> found;
    for (const QString &piece : text.split(pieces, Qt::SkipEmptyParts)) {
        // The longest field name that the piece starts with, followed by "=", ":" or a blank.
        qsizetype best = -1;
        // Length decides because names can begin alike: a piece that starts with a title and " %"
        // also starts with the bare title, and only the longer name leads to the rate.
        qsizetype bestLength = 0;
        QString value;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            for (const QString &name : fields.at(i).names) {
                if (name.size() < bestLength || !piece.startsWith(name))
                    continue;
                // What follows the name must be a separator or nothing. Without this check a short
                // name would also claim a longer word that merely begins with it.
                const QString rest = piece.mid(name.size());
                if (!rest.isEmpty() && rest.front() != u'=' && rest.front() != u':' && !rest.front().isSpace())
                    continue;
                // Drops the one separator character and the blanks after it, so ": 32,50",
                // "=32,50" and " 32,50" all leave "32,50". A name with nothing behind it has an
                // empty value.
                const QString v = rest.isEmpty() ? QString() : rest.mid(1).trimmed();
                // A short label names a row's amount and its rate: the "%" tells the rate.
                if (name.size() == bestLength && fields.at(i).percent != v.endsWith(u'%'))
                    continue;
                // On equal length the later field takes over only if its percent flag fits the
                // value. For a shared short label, "10 %" moves from the amount to the rate, while
                // "32,50 €" stays with the amount found first.
                best = i;
                bestLength = name.size();
                value = v;
            }
        }
        // A piece that names no field rejects the whole text, so an unknown row is not dropped
        // from the table unnoticed.
        if (best < 0)
            return std::nullopt;
        const TableField &field = fields.at(best);
        // The stored unit is removed and the field's own is added again, so "32,50" and "32,50 €"
        // both end as "32,50 €". An empty value gets the dash and no unit.
        value.remove(unit);
        value = value.trimmed();
        if (value.isEmpty() || value == kDash)
            value = kDash;
        else if (!field.unit.isEmpty())
            value += u' ' + field.unit;
        found.append({best, {field.title, value}});
    }
    return found.isEmpty() ? std::nullopt : std::optional(byPlace(std::move(found)));
}

// A desk check's items ("Q1=5") as questions, its table cells ("summe=3") by their column.
std::optional<Parts> deskCheckWords(const QString &text)
{
    static const QRegularExpression item(QStringLiteral("^Q(\\d+)=(.*)$"));
    // Matches an equals sign only behind a column name that stands at the start or after a comma.
    // "summe=3, i=2" becomes "summe: 3, i: 2", while a further equals sign inside a value is left
    // alone.
    static const QRegularExpression cells(QStringLiteral("(^|,\\s*)([^=,]+)="));
    Parts out;
    for (const QString &piece : text.split(semicolons(), Qt::SkipEmptyParts)) {
        if (const QRegularExpressionMatch m = item.match(piece.trimmed()); m.hasMatch()) {
            out.append({QStringLiteral("Frage ") + m.captured(1), orDash(m.captured(2))});
        } else if (piece.startsWith(QStringLiteral("Tabelle:"))) {
            QString table = piece.mid(8).trimmed();
            table.replace(cells, QStringLiteral("\\1\\2: "));
            out.append({QStringLiteral("Tabelle"), table});
        } else {
            // Anything besides questions and the table means another form, and the text is shown
            // as stored.
            return std::nullopt;
        }
    }
    return out.isEmpty() ? std::nullopt : std::optional(out);
}

QString comparable(const QString &value)
{
    // "62,50 €" and "62.5" are one amount; any other text by its normalised form.
    static const QRegularExpression unit(QStringLiteral("\\s*(€|%|GB|MB/s)$"));
    QString t = value.trimmed();
    // The unit is dropped, not compared, so an answer typed without it can equal a solution that
    // has it.
    t.remove(unit);
    // Twelve significant digits give equal amounts one spelling, whatever decimal sign or trailing
    // zeros they were typed with, and hide the tiny differences of binary fractions.
    if (const std::optional<double> number = TypedNumber::read(t))
        return QString::number(*number, 'g', 12);
    return InstructorGenerated::norm(t);
}

// "FAZ 0, FEZ 3, GP 0" against an answer that may give more times ("…, SAZ 0"): each time the
// solution names must be there.
bool sameValue(const QString &want, const QString &have)
{
    if (comparable(want) == comparable(have))
        return true;
    static const QRegularExpression time(QStringLiteral("^([A-Z]{2,3}) (\\S+)$"));
    // Gives a map from each time's short name to its comparable value. One piece of another form
    // empties the map, so ordinary texts are not mistaken for lists of times.
    const auto times = [](const QString &text) {
        QMap<QString, QString> out;
        for (const QString &piece : text.split(QStringLiteral(", "))) {
            const QRegularExpressionMatch m = time.match(piece.trimmed());
            if (!m.hasMatch())
                return QMap<QString, QString>();
            out.insert(m.captured(1), comparable(m.captured(2)));
        }
        return out;
    };
    const QMap<QString, QString> w = times(want);
    const QMap<QString, QString> h = times(have);
    // The plain comparison has already failed, so a solution that is no list of times is simply
    // different.
    if (w.isEmpty())
        return false;
    for (auto it = w.cbegin(); it != w.cend(); ++it) {
        // value() gives an empty text for a time the answer lacks, so a missing time counts as
        // wrong. Only the solution's times are visited: "FAZ 0, FEZ 3" accepts an answer that adds
        // "SAZ 0", but not the other way round.
        if (h.value(it.key()) != it.value())
            return false;
    }
    return true;
}

std::optional<Parts> readKind(const InstructorTaskRef &task, const QString &text, bool given)
{
    const std::optional<K> kind = task.content().generatedKind;
    const QString t = text.trimmed();
    // Nothing was entered, so there is nothing to label. The readers below may therefore count on
    // a trimmed text that is not empty.
    if (t.isEmpty() || t == kDash)
        return std::nullopt;
    // A task that was not generated has no form to go by, with the desk check as the one
    // exception.
    if (!kind)
        return InstructorAnswerDisplay::isDeskCheckTask(task) ? deskCheckWords(t) : std::nullopt;
    // There is no default, so a compiler that checks enum switches can point out a kind that was
    // added without a case. Kinds whose reader does not take the given flag use one form for
    // answer and solution, or tell the two apart by the text.
    switch (*kind) {
    case K::chmod: return chmodWords(task, t, given);
    case K::raid: return raidWords(task, t, given);
    case K::firewall: return firewallWords(task, t);
    case K::pcBuilder: return pcWords(task, t, given);
    case K::topology: return topologyWords(task, t, given);
    case K::networkBuilder: return builderWords(task, t, given);
    case K::networkFault: return faultWords(task, t);
    case K::routing: return routingWords(task, t, given);
    case K::subnettingV4: case K::subnettingV6: return subnetWords(t);
    case K::netzplan: return netzplanWords(t);
    case K::venn: return vennWords(task, t, given);
    case K::arp: return arpWords(task, t, given);
    case K::dns: return dnsWords(t);
    case K::httpRest: return httpRestWords(t, given);
    case K::downloadTime: return downloadWords(task, t);
    case K::cryptoTlsOrder: return tlsWords(t);
    // Only the solution has the two halves this reader splits; an answer is left as stored.
    case K::nutzwertanalyse: return given ? std::nullopt : nutzwertWords(t);
    case K::gantt: return dateWords(t);
    case K::logic: return logicWords(t);
    case K::handelsKalkulation: case K::deckungsbeitrag: case K::abschreibung: case K::wisoSozialversicherung:
        return tableWords(*kind, t);
    case K::imageSize: return imageSizeWords(task, t);
    case K::vlan: return vlanWords(task, t, given);
    // Typed values, option texts, German table titles, code and diagrams read as they are.
    case K::numberSystems: case K::backup: case K::parity:
    case K::eui64: case K::wisoKuendigung: case K::wisoGeschaeftsfaehigkeit: case K::wisoRechtsform:
    case K::cryptoCaesar: case K::cryptoXor: case K::markupXml: case K::markupJson:
    case K::regex: case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::umlState:
    case K::bpmn: case K::epk: case K::erDiagram: case K::relModel:
    // An action step reads through its frozen question, which the callers draw themselves.
    case K::handlungsschritt:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<HandlungsschrittQuestion> actionStepQuestion(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    // Built from the question stored with the task, not from the seed, so it does not depend on
    // the generator still drawing the same one. Without that stored record there is no question.
    if (content.generatedKind != InstructorGeneratedKind::handlungsschritt || !content.expectedJson)
        return std::nullopt;
    return HandlungsschrittQuestion::tryFromJson(aj::fromCloud(veltaro::cloud::Value(*content.expectedJson)));
}

std::optional<HsAnswers> actionStepAnswers(const QString &summary)
{
    // Matches parts such as "a: {netto: 5, brutto: 6}; b: {x: 1}", each a small letter with a list
    // in braces. The list may not contain braces itself, because the first closing brace ends the
    // part.
    static const QRegularExpression part(QStringLiteral("(?:^|;)\\s*([a-z])\\s*:\\s*\\{([^{}]*)\\}"));
    HsAnswers answers;
    QRegularExpressionMatchIterator it = part.globalMatch(summary);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // "key: value" entries, the stored form of one part's answer.
        ordered_json entries = ordered_json::object();
        // Splits at a comma followed by a blank, so a decimal comma as in "3,5" stays inside its
        // value. Each entry is then cut at its first colon; one without a key is skipped, and a
        // repeated key keeps the last value.
        for (const QString &entry : m.captured(2).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const qsizetype colon = entry.indexOf(u':');
            if (colon > 0)
                entries[entry.left(colon).trimmed().toStdString()] = entry.mid(colon + 1).trimmed().toStdString();
        }
        // The entries go through the same JSON reader as a stored part, so the checker gets an
        // answer object and not loose text.
        answers.set(m.captured(1), HsPartAnswer::fromJson(entries));
    }
    if (answers.codes().isEmpty())
        return std::nullopt;
    return answers;
}

std::optional<Parts> read(const InstructorTaskRef &task, const QString &text, bool given)
{
    // A question that cannot be drawn again leaves the text as it is stored.
    try {
        return readKind(task, text, given);
    } catch (...) {
        // Looks to the caller like a text in an unknown form, so one fallback covers both cases.
        return std::nullopt;
    }
}

namespace {

// An action step's part code ("a)") stands before its value without a colon.
bool isPartCode(const QString &label)
{
    // Fits "a)" but no ordinary label, which is how joined() tells "a) 12" from "Oktal: 754".
    return label.size() == 2 && label.at(0).isLower() && label.at(1) == u')';
}

} // namespace

QString joined(const Parts &parts)
{
    QStringList pieces;
    for (const Part &p : parts) {
        // A part without a label is a whole sentence and stands without a colon in front of it.
        if (p.label.isEmpty())
            pieces.append(p.value);
        else
            pieces.append(p.label + (isPartCode(p.label) ? QStringLiteral(" ") : QStringLiteral(": ")) + p.value);
    }
    // No parts at all print as the dash, so the result is not empty in that case.
    return pieces.isEmpty() ? kDash : pieces.join(QStringLiteral("; "));
}

std::optional<Parts> wrongParts(const InstructorTaskRef &task, const QString &given, const QString &expected)
{
    // An action step's parts are judged by its own checker, tolerances included.
    if (const std::optional<HandlungsschrittQuestion> q = actionStepQuestion(task)) {
        // An answer that cannot be split into parts gives none, which differs from an empty list:
        // none means that the parts cannot be judged one by one, while an empty list means that
        // none was found wrong.
        const std::optional<HsAnswers> answers = actionStepAnswers(given);
        if (!answers)
            return std::nullopt;
        const HsCheckResult r = HandlungsschrittGenerator::check(*q, *answers);
        Parts out;
        for (const HsPart &part : q->parts) {
            // Lists the parts the checker marks as false, each with the expected text under its
            // code, which joined() then prints without a colon.
            if (r.ok(part.code) == false)
                out.append({part.code + u')', HandlungsschrittGenerator::expectedText(part)});
        }
        return out;
    }
    const std::optional<Parts> want = read(task, expected, false);
    // With a single part the correction would be the whole solution anyway, so there is nothing to
    // narrow down and none is returned.
    if (!want || want->size() < 2)
        return std::nullopt;
    // An answer that cannot be read counts as having no parts, so each part of the solution is
    // then listed as wrong.
    const Parts have = read(task, given, true).value_or(Parts());
    Parts out;
    for (const Part &w : *want) {
        // Pairs by label, not by position, so the order of the answer does not matter. If the
        // solution has "Netz 1" and "Ende 1" and the answer differs only in the end address, just
        // "Ende 1" is returned. Parts the answer has in addition are not looked at.
        const auto match = std::find_if(have.cbegin(), have.cend(), [&w](const Part &h) { return h.label == w.label; });
        if (match == have.cend() || !sameValue(w.value, match->value))
            out.append(w);
    }
    return out;
}

// A VLAN table as the page shows it, cell by cell ("Switch 1, Port 3, VLAN 20: U"), with the
// placing, the uplinks and the trunk: the solution's every cell, the learner's filled ones,
// so that a correction names the cells to change.
QString vlanTable(const VlanQuestion &q, const VlanConfig &config, const std::optional<VlanCheckResult> &checked)
{
    // The core switches have reserved index values, and every other index is shown as the switch's
    // number. The first core switch carries a number only when there is a second to tell it from.
    const auto switchName = [&q](int index) -> QString {
        if (index == kVlanCore1)
            return QStringLiteral("Core-Switch 2");
        if (index == kVlanCore0)
            return q.coreSwitchCount >= 2 ? QStringLiteral("Core-Switch 1") : QStringLiteral("Core-Switch");
        return QStringLiteral("Switch ") + QString::number(index);
    };
    const auto tagText = [](VlanTag tag) -> QString {
        return tag == VlanTag::tagged ? QStringLiteral("T") : tag == VlanTag::untagged ? QStringLiteral("U") : QStringLiteral("—");
    };
    const auto yes = [](bool ok) -> QString { return ok ? QStringLiteral("ja") : QStringLiteral("nein"); };
    // Without a check result the table is the solution and each statement reads "ja". With one,
    // the answer prints "nein" under the same label, which is how wrongParts() notices a wrong
    // placing or uplink.
    QStringList parts{QStringLiteral("Alle Switches platziert: ") + yes(!checked || checked->placedOk),
                      QStringLiteral("Uplinks richtig: ") + yes(!checked || checked->uplinksOk)};
    // A trunk is reported only when there are two core switches; with one, neither side gets this
    // line and the comparison is not affected.
    if (q.coreSwitchCount >= 2)
        parts.append(QStringLiteral("Trunk richtig: ") + yes(!checked || checked->trunkOk));
    for (const QString &key : config.cells.keys()) {
        // A key holds switch, port and VLAN, so "1:3:20" becomes "Switch 1, Port 3, VLAN 20". A
        // key with another number of pieces is passed over.
        const QStringList at = key.split(u':');
        // Cells without a tag are left out only for a checked answer; in a solution they are
        // printed with the dash.
        if (at.size() != 3 || (checked && config.cells.value(key) == VlanTag::none))
            continue;
        parts.append(QStringLiteral("%1, Port %2, VLAN %3: %4")
                         .arg(switchName(at.at(0).toInt()), at.at(1), at.at(2), tagText(config.cells.value(key))));
    }
    // vlanWords() takes the table apart at this separator and at the colon before each tag, so the
    // spelling here and its pattern there must change together.
    return parts.join(QStringLiteral("; "));
}

} // namespace InstructorAnswerWords
