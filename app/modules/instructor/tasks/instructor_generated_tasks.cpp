/*
 * Turns a kind, a seed and a difficulty into a finished exam task, and later draws the same task
 * again from its stored snapshot. create() asks build() for the texts and documents; build() tries
 * the diagram generators first and otherwise gives a newly seeded random source to the function of
 * the kind, which words the drawn question. The result travels as Texts and ends in the task's
 * snapshot. rebuild() accepts a redrawn task only when its texts match the stored ones, so the
 * order of draws and the wording of prompts must stay stable for stored tasks.
 */
#include "modules/instructor/tasks/instructor_generated_tasks.h"

#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/bwl/models/wiso_choice.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"
#include "modules/instructor/services/instructor_topic_hub.h"
#include "modules/it_systeme/models/pc_missions.h"
#include "modules/krypto/models/caesar_exercise.h"
#include "modules/krypto/models/markup_exercise.h"
#include "modules/krypto/models/regex_exercise.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/krypto/models/xor_exercise.h"
#include "modules/logic/models/logic_circuit.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/netzwerk/models/arp_models.h"
#include "modules/netzwerk/models/backup_models.h"
#include "modules/netzwerk/models/chmod_models.h"
#include "modules/netzwerk/models/dns_models.h"
#include "modules/netzwerk/models/eui64_models.h"
#include "modules/netzwerk/models/firewall_models.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/netzwerk/models/routing_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/netzwerk/models/network_fault_models.h"
#include "modules/netzwerk/models/parity_models.h"
#include "modules/netzwerk/models/topology_models.h"
#include "modules/netzwerk/models/vlan_models.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/programming/models/http_rest.h"
#include "modules/projektmanagement/models/gantt_exercise.h"
#include "modules/projektmanagement/models/nutzwertanalyse.h"
#include "modules/tools/models/download_time_calc.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/number_system_exercise.h"
#include "modules/tools/models/raid_calc.h"
#include "services/synced_store.h"
#include "utils/seeded_random.h"

#include <QDebug>
#include <QLocale>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace {

using K = InstructorGeneratedKind;
using D = InstructorDifficulty;
using veltaro::cloud::Map;
using veltaro::cloud::Value;

// The generators' own difficulty scales share the rank of ours.
template <class E>
E sameRank(D difficulty)
{
    // The cast goes by number and is not checked. A generator enum whose values do not run in the
    // same order as InstructorDifficulty would compile and silently draw at another difficulty.
    return static_cast<E>(int(difficulty));
}

// What build() hands to create(). An empty map means "none" and is left out of the snapshot. A
// function with a start state but no solution document has to pass {} in third place, since both
// maps have the same type and are told apart only by position.
struct Texts {
    Texts() = default;
    Texts(QString p, QString e, Map json = {}, Map start = {})
        : prompt(std::move(p)), expected(std::move(e)), expectedJson(std::move(json)), startJson(std::move(start))
    {
    }

    QString prompt;
    QString expected;
    // The solution document of the kinds an exam scores by structure; empty for the others.
    Map expectedJson;
    // What the task's page starts with: a diagram's start board, or the answer state of a
    // screen that hands out something given (pre-filled rows, a shuffled order); empty for
    // the others.
    Map startJson;
};

// Easy, medium and hard plans have 4, 5 and 7 activities.
int netzplanSize(D difficulty)
{
    return difficulty == D::easy ? 4 : difficulty == D::medium ? 5 : 7;
}

// "2026-03-09"; the year is not padded.
QString dateText(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

veltaro::cloud::Array intArray(const QList<int> &values)
{
    veltaro::cloud::Array out;
    for (int v : values)
        out.emplace_back(v);
    return out;
}

veltaro::cloud::Array textArray(const QStringList &values)
{
    veltaro::cloud::Array out;
    for (const QString &v : values)
        out.emplace_back(v);
    return out;
}

QString numSysTargetName(NumSysBase base)
{
    // There is no default label, so a compiler can warn when a base is added without a name. A
    // value outside the enum gives an empty text.
    switch (base) {
    case NumSysBase::decimal: return QStringLiteral("Dezimal");
    case NumSysBase::binary: return QStringLiteral("Binär");
    case NumSysBase::octal: return QStringLiteral("Oktal");
    case NumSysBase::hex: return QStringLiteral("Hexadezimal");
    }
    return {};
}

// The prompt shows the number together with its own base and names only the target base; the
// solution comes from the same question object, so both texts belong to one draw.
Texts numberSystems(SeededRandom &random, D difficulty)
{
    const NumSysQuestion q = NumSysExerciseGenerator::generate(random, sameRank<NumSysDifficulty>(difficulty));
    return {q.givenWithBase() + QStringLiteral("\nWandle die Zahl ins %1-System um.").arg(numSysTargetName(q.toBase)),
            q.expectedDisplay()};
}

Texts downloadTime(SeededRandom &random, D difficulty)
{
    const DownloadTimeQuestion q =
        DownloadTimeExerciseGenerator::generate(random, sameRank<DownloadTimeDifficulty>(difficulty));
    const QString ask = QStringLiteral("Wie lange dauert der Download von %1 bei %2?\n").arg(q.sizeLabel(), q.speedLabel());
    // The format of the solution follows the difficulty the question carries, and each prompt asks
    // for just the units its solution contains.
    switch (q.difficulty) {
    case DownloadTimeDifficulty::easy:
        // Hours and minutes are literal zeros, so an easy question with 42 seconds expects "0h
        // 0min 42s".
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

Texts chmod(SeededRandom &random)
{
    const ChmodQuestion q = ChmodExerciseGenerator::generate(random);
    const QString symbolic = q.mode.symbolic();
    // One drawn mode is asked in different directions: from octal to bits, or from the symbolic
    // text to octal. In the words form a "-" is put before the symbolic text, in the place where a
    // file listing shows the type of a plain file.
    switch (q.ask) {
    case ChmodAsk::rwx:
        // The learner sets the bits, so the prompt must not already show them.
        return {QStringLiteral("Setze die rwx-Bits für %1.").arg(q.mode.octal()), symbolic};
    case ChmodAsk::octal:
        return {QStringLiteral("Oktalzahl zu %1.").arg(symbolic), q.mode.octal()};
    case ChmodAsk::words:
        return {QStringLiteral("Oktalzahl zu den Rechten -%1.").arg(symbolic), q.mode.octal()};
    }
    return {};
}

// The line about the answer format is appended after the switch, so all questions ask for the same
// notation and a new kind of question gets it too.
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
    case ParityAsk::xorParity:
    // Both XOR questions list their rows the same way, joined with " | ". Only the one for a
    // missing disk adds the index, exactly as the generator counts it.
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
    return {prompt + answerLine, q.expectedLabel()};
}

Texts caesar(SeededRandom &random)
{
    const CaesarQuestion q = CaesarExerciseGenerator::generate(random);
    const QString verb = q.ask == CaesarAsk::encrypt ? QStringLiteral("Verschlüssele") : QStringLiteral("Entschlüssele");
    // Verb and text go into one arg() call, which fills both places in a single pass. A "%"
    // sequence inside the text is therefore not taken for a further placeholder. The shift is
    // printed with a plus sign in both directions; the verb tells which way to go.
    return {QStringLiteral("Caesar (+%1): %2 „%3\".").arg(q.shift).arg(verb, q.given()), q.solution()};
}

Texts cryptoXor(SeededRandom &random)
{
    const XorQuestion q = XorExerciseGenerator::generate(random);
    // XOR undoes itself, so the same three values serve both questions: as two operands and their
    // result, or as cipher, key and plain text.
    if (q.ask == XorAsk::compute)
        return {QStringLiteral("XOR: %1 ⊕ %2 = ? (Hex)").arg(q.aHex(), q.bHex()), q.resultHex()};
    return {QStringLiteral("XOR entschlüsseln: Cipher %1, Key %2 → Klartext (Hex)").arg(q.aHex(), q.bHex()),
            q.resultHex()};
}

Texts backup(SeededRandom &random)
{
    const BackupQuestion q = BackupExerciseGenerator::generate(random);
    // The formula text also contains its result. Keeping only the part before the first "=" turns
    // "10 + 3 = 13" into "10 + 3", which keeps the solution out of the prompt.
    const QString formula = q.formula().section(u'=', 0, 0).trimmed();
    return {QStringLiteral("Backup (%1): %2.\nErgebnis in GB.").arg(BackupAskX::name(q.ask), formula),
            QString::number(q.expectedGb())};
}

Texts vlan(SeededRandom &random, D difficulty)
{
    const VlanQuestion q = VlanExerciseGenerator::generate(random, sameRank<VlanDifficulty>(difficulty));
    QStringList listed, ids;
    // Both lists are filled in one loop and so share their order. VLANs A (10) and B (20) are
    // listed as "A (10), B (20)" and expected as "10,20", without blanks.
    for (const VlanInfo &v : q.vlans) {
        listed.append(QStringLiteral("%1 (%2)").arg(v.key).arg(v.id));
        ids.append(QString::number(v.id));
    }
    return {QStringLiteral("VLAN-Übung: %1 Access-Switches, VLANs %2.\nNenne alle VLAN-IDs (kommagetrennt).")
                .arg(q.accessSwitchCount)
                .arg(listed.join(QStringLiteral(", "))),
            ids.join(u',')};
}

Texts dns(SeededRandom &random)
{
    const DnsQuestion q = DnsExerciseGenerator::generate(random);
    // The order of the chain is fixed in DnsX, so the draw changes only the host name in the
    // prompt. The other branch asks for one value of the drawn zone instead.
    if (q.ask == DnsAsk::chain) {
        QStringList steps;
        for (DnsChainStep step : DnsX::solutionChain())
            steps.append(DnsX::stepName(step));
        return {QStringLiteral("DNS-Auflösung für %1: Bringe die Schritte der Abfragekette in die richtige Reihenfolge.")
                    .arg(q.fqdn()),
                steps.join(QStringLiteral(" → "))};
    }
    return {QStringLiteral("DNS-Zone %1, Typ %2. Was ist der gesuchte Wert?").arg(q.zone(), DnsX::zoneKindName(q.zoneKind)),
            q.expectedZone()};
}

Texts arp(SeededRandom &random)
{
    // The question has to be drawn before the steps are shuffled, because both use the same
    // source. Another draw in between or a changed order would give a stored seed a different
    // start order.
    const ArpQuestion q = ArpExerciseGenerator::generate(random);
    // The screen hands out the steps shuffled, with the next draws.
    QStringList order;
    for (ArpStep step : ArpExerciseGenerator::shuffled(q, random))
        order.append(ArpStepX::name(step));
    // The expected text has the form the prompt asks for: the IP, one blank, the MAC. The empty
    // braces skip the solution document, so the map becomes the start state, with the shuffled
    // steps and two empty inputs.
    return {QStringLiteral("ARP: %1 (%2) sendet an %3 (%4).\nWelche IP/MAC landet im ARP-Cache? Format: IP MAC")
                .arg(q.fromName, q.fromIp, q.toName, q.toIp),
            q.arpEntryIp() + u' ' + q.arpEntryMac(), {},
            Map{{QStringLiteral("order"), textArray(order)}, {QStringLiteral("ip"), QString()}, {QStringLiteral("mac"), QString()}}};
}

// The question is asked in one of two directions. The way back shows givenLabel() and not
// euiLabel(), so the notation in that prompt is decided by the question itself.
Texts eui64(SeededRandom &random)
{
    const Eui64Question q = Eui64ExerciseGenerator::generate(random);
    if (q.ask == Eui64Ask::macToEui)
        return {QStringLiteral("MAC %1 → EUI-64").arg(q.macLabel()), q.euiLabel()};
    return {QStringLiteral("EUI-64 %1 → MAC").arg(q.givenLabel()), q.macLabel()};
}

QString gateName(LogicGateKind kind)
{
    // "LogicGateKind.and" -> "and"
    return logicEnumText(kind).section(u'.', 1);
}

Texts logic(SeededRandom &random, D difficulty)
{
    const LogicCircuit circuit = LogicCircuitGenerator::generate(sameRank<LogicDifficulty>(difficulty), random);
    QStringList gates;
    for (LogicGateKind gate : circuit.gates)
        gates.append(gateName(gate));
    // One character per row of the truth table, in table order. Outputs 0, 0, 0, 1 become "0001",
    // so reordering the rows would change the expected answer of stored tasks.
    QString outputs;
    for (const LogicTruthRow &row : circuit.truthTable())
        outputs += row.output ? u'1' : u'0';
    return {QStringLiteral("Logikschaltung %1.\nWahrheitstabelle: nur die Ausgänge Y in Reihenfolge der Zeilen "
                           "(0/1 ohne Leerzeichen).")
                .arg(gates.join(u'-')),
            outputs};
}

Texts venn(SeededRandom &random)
{
    // The prompt gives the set totals, the solution the four separate regions in the order the
    // prompt names them. Regions of 8, 5, 4 and 3 are expected as "8 / 5 / 4 / 3".
    const VennQuestion q = VennExerciseGenerator::generate(random);
    return {QStringLiteral("Venn (%1): |A|=%2, |B|=%3, gesamt=%4.\nNur A / nur B / beide / keines (vier Zahlen).")
                .arg(vennStoryName(q.kind))
                .arg(q.totalA)
                .arg(q.totalB)
                .arg(q.total),
            QStringLiteral("%1 / %2 / %3 / %4").arg(q.onlyA).arg(q.onlyB).arg(q.both).arg(q.neither)};
}

Texts networkFault(SeededRandom &random, D difficulty)
{
    const NetworkFaultQuestion q =
        NetworkFaultExerciseGenerator::generate(random, sameRank<NetworkFaultDifficulty>(difficulty));
    // The prompt lists all causes and not just the drawn one, with the labels also used for the
    // solution, so an answer copied from the list has the expected spelling.
    QStringList kinds;
    for (NetworkFaultKind kind : NetworkFaultX::allKinds())
        kinds.append(NetworkFaultX::germanLabel(kind));
    return {QStringLiteral("Netzwerkfehler (%1). Welche Ursache? (%2)")
                .arg(NetworkFaultX::name(q.difficulty), kinds.join(QStringLiteral(", "))),
            // As the page sums up an answer: the device shown as the solution, then the cause.
            (q.target.elementIds.isEmpty() ? QString() : QStringLiteral("Gerät ") + q.target.elementIds.first() + QStringLiteral("; "))
                + QStringLiteral("Art ") + NetworkFaultX::germanLabel(q.target.kind)};
}

Texts topology(SeededRandom &random)
{
    const TopologyTask task = TopologyGenerator::generate(random);
    // The name is used for the prompt and for the solution alike, so both always have the same
    // spelling.
    const QString kind = TopologyKindX::name(task.kind);
    return {QStringLiteral("Baue eine %1-Topologie mit %2 PCs.\nNenne die Topologie.").arg(kind).arg(task.pcCount), kind};
}

// Shortest round-trip form with at least one decimal: "21.0", "29.7".
QString decimal(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get ".0", but a text with an exponent stays as it is, because "1e+20.0" would
    // no longer be a number.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

Texts imageSize(SeededRandom &random, D difficulty)
{
    const ImageSizeQuestion q = ImageSizeExerciseGenerator::generate(random, sameRank<ImageSizeDifficulty>(difficulty));
    // The resolution also passes through decimal(), so 300 reads "300.0 dpi". Changing that form
    // would alter the prompt that rebuild() compares with the stored one.
    return {QStringLiteral("Bild %1 cm × %2 cm, %3 dpi, %4 bit. Dateigröße in %5 (aufrunden).")
                .arg(decimal(q.lengthCm), decimal(q.widthCm), decimal(q.dpi))
                .arg(q.bitDepth)
                .arg(q.unit()),
            QString::number(q.answer)};
}

Texts raid(SeededRandom &random, D difficulty)
{
    const RaidQuestion q = RaidExerciseGenerator::generate(random, sameRank<RaidDifficulty>(difficulty));
    QStringList given, asked, values;
    for (RaidField field : q.givenFields)
        given.append(RaidFieldX::name(field) + u'=' + q.scenario.valueOf(field));
    // Names and values are collected side by side, so the n-th value in the solution answers the
    // n-th field in the prompt. Given fields appear with their value, asked ones by name only.
    for (RaidField field : q.askedFields) {
        asked.append(RaidFieldX::name(field));
        values.append(q.scenario.valueOf(field));
    }
    return {QStringLiteral("RAID: gegeben %1.\nGesucht: %2.").arg(given.join(QStringLiteral(", ")), asked.join(QStringLiteral(", "))),
            values.join(QStringLiteral(" / "))};
}

Texts firewall(SeededRandom &random)
{
    const FwQuestion q = FwExerciseGenerator::generate(random);
    QStringList items;
    if (q.ask == FwAsk::packets) {
        // Packets are numbered from 1 in the text but from 0 in the list: a first packet that is
        // allowed and a second that is denied give "P1=allow, P2=deny".
        for (int i = 0; i < q.packets.size(); ++i)
            items.append(QStringLiteral("P%1=%2").arg(i + 1).arg(q.packets.at(i).allow ? u"allow" : u"deny"));
        return {QStringLiteral("Firewall: Entscheide allow/deny für alle %1 Pakete (First-Match).").arg(q.packets.size()),
                items.join(QStringLiteral(", "))};
    }
    for (const QString &key : q.askCells) {
        // A cell key consists of the rule's index, a colon and the field name. The index starts at
        // 0 and is used as it is, so a key beginning with "2:" means the third rule.
        const int rule = key.section(u':', 0, 0).toInt();
        const std::optional<FwField> field = FwX::fieldFromName(key.section(u':', -1));
        // A key with an unknown field or an index outside the rules is left out; the range check
        // has to come before at(), which must not be called beyond the list.
        if (!field || rule < 0 || rule >= q.rules.size())
            continue;
        items.append(key + u'=' + FwQuestion::expectedText(q.rules.at(rule), *field));
    }
    // The dash keeps the expected text from being empty when no cell is usable. Scoring takes an
    // empty expected text as a sign to draw the question again.
    return {QStringLiteral("Firewall: Fülle die markierten Zellen der Regeltabelle aus."),
            items.isEmpty() ? QStringLiteral("—") : items.join(QStringLiteral(", "))};
}

Texts routing(SeededRandom &random)
{
    const RoutingQuestion q = RoutingExerciseGenerator::generate(random);
    // Relies on the generator delivering at least one site, since first() must not be called on an
    // empty list. Both the prompt and the expected text use this site.
    const RoutingSite &first = q.sites.first();
    // The table's inputs as the screen fills them in: each static route with the next hop it shows.
    Map rows;
    for (int i = 0; i < q.rows.size(); ++i) {
        const RoutingTableRow &row = q.rows.at(i);
        // The key is the row's position in the whole table, not a running count of the judged
        // rows. If rows 1 and 2 are judged and row 0 is not, the keys are "1" and "2".
        if (row.judged())
            rows[QString::number(i)] = Map{{QStringLiteral("network"), QString()}, {QStringLiteral("mask"), QString()},
                                           {QStringLiteral("iface"), QString()}, {QStringLiteral("nextHop"), row.shownNextHop}};
    }
    return {QStringLiteral("Routing (%1): Zentrale-LAN %2/%3.\nNenne das LAN-Netz der Zentrale.")
                .arg(RoutingX::kindName(q.kind), first.lanNetwork)
                .arg(first.lanPrefix),
            first.lanNetwork, {}, Map{{QStringLiteral("rows"), rows}}};
}

Texts handelsKalkulation(SeededRandom &random, D difficulty, int seed)
{
    namespace G = HandelsKalkulationGenerator;
    // The generator takes the seed in addition to the random source, so both must come from the
    // same task for a redraw to give the same question.
    const HandelsKalkulationQuestion q = G::generate(random, sameRank<HandelsKalkulationDifficulty>(difficulty), seed);
    const HandelsKalkulationSolution &s = q.solution;
    // A "%" followed by a comma or a full stop is no placeholder for arg() and stays as a percent
    // sign, so "%2%" with 15 becomes "15%". Money is held in cents and gets its form from
    // formatEuro().
    return {QStringLiteral("Handelskalkulation (Vorwärtskalkulation): LEP %1, Rabatt %2%, Skonto %3%, Bezug %4, HK %5%, "
                           "Gewinn %6%, Kundenskonto %7%.\nFülle die fehlenden Beträge in der Tabelle aus.")
                .arg(G::formatEuro(s.liefereinkaufspreisCents))
                .arg(s.lieferrabattPercent)
                .arg(s.lieferskontoPercent)
                .arg(G::formatEuro(s.bezugskostenCents))
                .arg(s.handlungskostenPercent)
                .arg(s.gewinnPercent)
                .arg(s.kundenskontoPercent),
            G::expectedSummary(q)};
}

Texts deckungsbeitrag(SeededRandom &random, D difficulty, int seed)
{
    namespace G = DeckungsbeitragGenerator;
    const DeckungsbeitragQuestion q = G::generate(random, sameRank<DeckungsbeitragDifficulty>(difficulty), seed);
    const DeckungsbeitragSolution &s = q.solution;
    // The prompt shows the two kinds of fixed cost as one sum: 4000 and 6000 appear as a formatted
    // 10000. The split between product and company does not show here.
    return {QStringLiteral("Deckungsbeitrag: p %1, kv %2, x %3 Stk., Fix %4.\nBerechne die fehlenden Deckungsbeiträge.")
                .arg(G::formatValue(DbRow::verkaufspreis, s.verkaufspreis),
                     G::formatValue(DbRow::variableStueckkosten, s.variableStueckkosten))
                .arg(s.menge)
                .arg(G::formatValue(DbRow::fixeKostenGesamt, s.erzeugnisfixeKosten + s.unternehmensfixeKosten)),
            G::expectedSummary(q)};
}

Texts abschreibung(SeededRandom &random, D difficulty, int seed)
{
    namespace G = AbschreibungGenerator;
    const AbschreibungQuestion q = G::generate(random, sameRank<AbschreibungDifficulty>(difficulty), seed);
    const AbschreibungSolution &s = q.solution;
    // Any method other than the first two is named "Leistung", so a further depreciation method
    // needs its own case here.
    const QString method = s.method == AfaMethod::linear      ? QStringLiteral("linear")
                           : s.method == AfaMethod::degressiv ? QStringLiteral("degressiv")
                                                              : QStringLiteral("Leistung");
    // Collects only the figures that apply to the drawn method. A useful life below 1 is left out
    // instead of being printed as "n=0 Jahre", and the output pair, for example 12000/100000,
    // appears only for depreciation by output.
    QString details = G::formatValue(AfaRow::anschaffungskosten, s);
    if (s.nutzungsdauer >= 1)
        details += QStringLiteral(", n=%1 Jahre").arg(s.nutzungsdauer);
    if (s.method == AfaMethod::leistung)
        details += QStringLiteral(", Leistung %1/%2").arg(s.leistungImJahr).arg(s.gesamtleistung);
    return {QStringLiteral("Abschreibung (%1): AK %2.\nBerechne die fehlenden AfA-Werte.").arg(method, details),
            G::expectedSummary(q)};
}

Texts buildWiso(K kind, SeededRandom &random, D difficulty, int seed)
{
    // The choice questions share one difficulty type, while the social insurance generator has its
    // own and converts separately in its case.
    const auto rank = sameRank<WisoChoiceDifficulty>(difficulty);
    switch (kind) {
    case K::wisoSozialversicherung: {
        const WisoSvQuestion q = WisoSvGenerator::generate(random, sameRank<WisoSvDifficulty>(difficulty), seed);
        return Texts{WisoSvGenerator::promptSummary(q), WisoSvGenerator::expectedSummary(q)};
    }
    case K::wisoKuendigung: {
        const WisoKuendigungQuestion q = WisoKuendigungGenerator::generate(random, rank, seed);
        return Texts{q.scenario(), q.correct};
    }
    case K::wisoGeschaeftsfaehigkeit: {
        const WisoGfQuestion q = WisoGfGenerator::generate(random, rank, seed);
        return Texts{q.scenario(), WisoGfGenerator::expectedSummary(q)};
    }
    case K::wisoRechtsform: {
        const WisoRfQuestion q = WisoRfGenerator::generate(random, rank, seed);
        return Texts{q.scenario, WisoRfGenerator::expectedSummary(q)};
    }
    // Gives empty texts for other kinds. build() calls this function only with the four kinds
    // handled above, so a new one has to be added in both switches.
    default:
        return {};
    }
}

Texts tls(SeededRandom &random)
{
    const TlsQuestion q = TlsExerciseGenerator::generate(random);
    // Looks up a detail of the drawn question by name. A name the question does not carry leaves a
    // gap in the prompt and raises no error, so the keys must match those the generator sets.
    const auto p = [&q](const char *key) { return q.params.value(QString::fromLatin1(key)); };
    QString prompt;
    // The prompt depends on the kind of question, while the start state below depends on its
    // display mode. A new kind needs a prompt here even if its mode is already handled.
    switch (q.ask) {
    case TlsAskKind::orderClassic: prompt = QStringLiteral("TLS 1.2: Bringe die Handshake-Schritte in die richtige Reihenfolge."); break;
    case TlsAskKind::orderShort: prompt = QStringLiteral("TLS (kurz): Bringe die Schritte in die richtige Reihenfolge."); break;
    case TlsAskKind::orderWithSke: prompt = QStringLiteral("TLS mit ServerKeyExchange: Bringe die Schritte in Reihenfolge."); break;
    case TlsAskKind::orderTls13: prompt = QStringLiteral("TLS 1.3 (vereinfacht): Bringe die Schritte in Reihenfolge."); break;
    case TlsAskKind::whoSends: prompt = QStringLiteral("TLS: Wer sendet %1 – Client oder Server?").arg(p("msg")); break;
    case TlsAskKind::whatNext: prompt = QStringLiteral("TLS: Was kommt nach %1?").arg(p("after")); break;
    case TlsAskKind::whichFirst: prompt = QStringLiteral("TLS: Was kommt zuerst – %1 oder %2?").arg(p("a"), p("b")); break;
    case TlsAskKind::purpose: prompt = QStringLiteral("TLS: Wozu dient %1?").arg(p("topic")); break;
    case TlsAskKind::missing: prompt = QStringLiteral("TLS: Welcher Schritt fehlt? %1").arg(p("shown")); break;
    case TlsAskKind::intruder: prompt = QStringLiteral("TLS: Welche Nachricht gehört nicht zum Handshake?"); break;
    }
    // An order question starts with the steps shuffled; a choice with none chosen.
    Map start{{QStringLiteral("ask"), TlsX::name(q.ask)}};
    // The shuffled order is already part of the question, so nothing more is drawn from the source
    // here. The start state contains either "order" or "choice", not both, beside the name of the
    // question.
    if (q.mode == TlsUiMode::order) {
        QStringList order;
        for (TlsMsg msg : q.shuffledOrder)
            order.append(TlsX::name(msg));
        start[QStringLiteral("order")] = textArray(order);
    } else {
        start[QStringLiteral("choice")] = QString();
    }
    return {prompt, q.expectedSummary, {}, start};
}

Texts httpRest(SeededRandom &random)
{
    // The prompt shows the resource, its base path, the ID and the numbered step labels, such as
    // "1) …". The solution for methods, paths and statuses comes only from expectedSummary().
    const HttpRestQuestion q = HttpRestExerciseGenerator::generate(random);
    QStringList steps;
    for (int i = 0; i < q.steps.size(); ++i)
        steps.append(QStringLiteral("%1) %2").arg(i + 1).arg(q.steps.at(i).label));
    return {QStringLiteral("HTTP/REST „%1“ (%2, ID %3).\nTrage Methode, Pfad und Erfolgs-Status ein:\n%4")
                .arg(q.resource, q.basePath)
                .arg(q.id)
                .arg(steps.join(u'\n')),
            q.expectedSummary()};
}

Texts markup(SeededRandom &random, D difficulty, MarkupFormat format)
{
    const MarkupQuestion q = MarkupExerciseGenerator::generate(random, sameRank<MarkupDifficulty>(difficulty), format);
    const QString name = format == MarkupFormat::xml ? QStringLiteral("XML") : QStringLiteral("JSON");
    // The column labels form the first line, so the values below can be assigned to their names.
    // Columns are separated by " | " and rows by line breaks.
    QStringList table{q.columnLabels().join(QStringLiteral(" | "))};
    for (const QStringList &row : q.rows)
        table.append(row.join(QStringLiteral(" | ")));
    // The place %1 occurs twice and both are filled with the format's name. Passing all four texts
    // in one call keeps a "%" within the data from being replaced by a later value.
    return {QStringLiteral("%1 „%2“.\n%3\n\nWerte:\n%4\n\nSchreibe das vollständige %1-Dokument.")
                .arg(name, q.theme().title, q.structureText(), table.join(u'\n')),
            q.expected};
}

Texts regex(SeededRandom &random, D difficulty)
{
    const RegexQuestion q = RegexExerciseGenerator::generate(random, sameRank<RegexDifficulty>(difficulty));
    // Sample texts are inserted in a single pass, so characters such as "%1" in them stay
    // untouched. The solution is one suitable pattern; a different pattern can fit the same
    // samples.
    return {QStringLiteral("RegEx „%1“.\n%2\n\nMuss matchen: %3\nDarf nicht: %4")
                .arg(q.theme().title, q.theme().prompt, q.positives.join(QStringLiteral(", ")),
                     q.negatives.join(QStringLiteral(", "))),
            q.solution};
}

Texts pcBuilder(SeededRandom &random, D difficulty)
{
    const PcMission mission = PcMissionGenerator::generate(random, sameRank<PcMissionDifficulty>(difficulty));
    QString prompt;
    // Each text keeps its %1 open, and the budget is inserted once after the switch. A further
    // mission text must contain the placeholder as well, or the learner would not see the limit.
    switch (mission.kind) {
    case PcMissionKind::bootBudget: prompt = QStringLiteral("Baue einen PC, der angeht – Budget maximal %1 €."); break;
    case PcMissionKind::officeBudget:
        prompt = QStringLiteral("Baue einen funktionierenden Bürorechner (mind. 16 GB RAM, SSD) für maximal %1 €.");
        break;
    case PcMissionKind::performanceBudget:
        prompt = QStringLiteral("Baue einen Hochleistungsrechner (mind. 32 GB RAM, dedizierte GPU, SSD) für maximal %1 €.");
        break;
    }
    // A budget of 900 gives "mission_ok<=900". This names the condition to be met and is not a
    // text a learner could type, so scoring does not match it as text.
    return {prompt.arg(mission.budgetEuro), QStringLiteral("mission_ok<=%1").arg(mission.budgetEuro)};
}

Texts subnet(SeededRandom &random, IpVersion version)
{
    const SubnetQuestion q = SubnettingGenerator::generate(random, version);
    QStringList parts;
    // A split question has a solution of its own shape: the new prefix first, then each subnet. It
    // returns from within the branch, so the field lists below are used only for the other
    // questions.
    if (q.kind == SubnetKind::split) {
        parts.append(QStringLiteral("Präfix ") + q.splitNewPrefix);
        for (int i = 0; i < q.splitNetworks.size(); ++i) {
            QString item = QStringLiteral("Netz %1 %2").arg(i + 1).arg(q.splitNetworks.at(i));
            if (i < q.splitLastAddresses.size())
                item += u'…' + q.splitLastAddresses.at(i);
            parts.append(item);
        }
        return {QStringLiteral("Subnetting Split von %1 in %2 gleich große Netze.\nGesucht: neuer Präfix, Netzadressen "
                               "und letzte Adressen je Teilnetz.")
                    .arg(q.splitBase)
                    .arg(q.splitCount),
                parts.join(QStringLiteral("; "))};
    }
    QStringList given, asked;
    for (SubnetField field : q.given)
        given.append(SubnetFieldX::label(field) + u'=' + q.values.value(field));
    // An asked field appears in the prompt by its label and in the solution as label and value, so
    // both lists keep the same order.
    for (SubnetField field : q.ask) {
        asked.append(SubnetFieldX::label(field));
        parts.append(SubnetFieldX::label(field) + u'=' + q.values.value(field));
    }
    return {QStringLiteral("Subnetting\nGegeben: %1.\nGesucht: %2.").arg(given.join(QStringLiteral(", ")), asked.join(QStringLiteral(", "))),
            parts.join(QStringLiteral("; "))};
}

Texts netzplan(SeededRandom &random, D difficulty)
{
    // The plan is drawn by size, not by difficulty: the generator receives the number of
    // activities that netzplanSize() assigns to the difficulty.
    const NetzplanPlan plan = NetzplanGenerator::generate(netzplanSize(difficulty), random);
    QStringList listed, times;
    veltaro::cloud::Array activities;
    Map solution;
    // One pass fills the list for the prompt, the times for the expected text and the two parts of
    // the solution document, so they describe the same activities in the same order.
    for (const NetzplanActivity &a : plan.activities()) {
        listed.append(QStringLiteral("%1:%2").arg(a.id).arg(a.duration));
        const CpmValues &v = plan.values(a.id);
        // The text contains only three of the six values. An activity A of length 3 that starts at
        // 0 without slack reads "A FAZ=0/FEZ=3/GP=0"; the remaining times are only in the
        // document.
        times.append(QStringLiteral("%1 FAZ=%2/FEZ=%3/GP=%4").arg(a.id).arg(v.faz).arg(v.fez).arg(v.gp));
        activities.push_back(Map{{QStringLiteral("id"), a.id},
                                 {QStringLiteral("label"), a.label},
                                 {QStringLiteral("duration"), a.duration},
                                 {QStringLiteral("predecessors"), textArray(a.predecessors)}});
        // The values are stored under the activity's id, not its position, so an id has to be
        // unique within the plan; a second one would replace the first.
        solution[a.id] = Map{{QStringLiteral("faz"), v.faz}, {QStringLiteral("fez"), v.fez}, {QStringLiteral("saz"), v.saz},
                             {QStringLiteral("sez"), v.sez}, {QStringLiteral("gp"), v.gp},   {QStringLiteral("fp"), v.fp}};
    }
    return {QStringLiteral("Netzplan mit %1 Vorgängen (%2).\nPlatziere die Vorgänge, trage FAZ/FEZ/SAZ/SEZ/GP/FP ein "
                           "und nenne den kritischen Pfad.")
                .arg(plan.activities().size())
                .arg(listed.join(QStringLiteral(", "))),
            QStringLiteral("Kritischer Pfad: %1 | %2").arg(plan.criticalPath().join(u'-'), times.join(QStringLiteral("; "))),
            Map{{QStringLiteral("activities"), activities},
                {QStringLiteral("criticalPath"), textArray(plan.criticalPath())},
                {QStringLiteral("solution"), solution}}};
}

// The learner only names the end date, but the document keeps every bar with index and date. All
// dates are written by dateText(), so the expected text and the document use the same padded form.
Texts gantt(SeededRandom &random)
{
    const GanttQuestion q = GanttExerciseGenerator::generate(random);
    veltaro::cloud::Array activities;
    for (const GanttActivity &a : q.activities)
        activities.push_back(Map{{QStringLiteral("id"), a.id},
                                 {QStringLiteral("nameKey"), a.nameKey},
                                 {QStringLiteral("durationDays"), a.durationDays},
                                 {QStringLiteral("startIndex"), a.startIndex},
                                 {QStringLiteral("endIndex"), a.endIndex},
                                 {QStringLiteral("startDate"), dateText(a.startDate)},
                                 {QStringLiteral("endDate"), dateText(a.endDate)}});
    return {QStringLiteral("Gantt: Projektstart %1, %2 Vorgänge, %3 Arbeitstage.\nNenne das Projektende (YYYY-MM-DD).")
                .arg(dateText(q.projectStart))
                .arg(q.activities.size())
                .arg(q.totalWorkingDays),
            dateText(q.expectedEnd),
            Map{{QStringLiteral("projectStart"), dateText(q.projectStart)},
                {QStringLiteral("expectedEnd"), dateText(q.expectedEnd)},
                {QStringLiteral("totalWorkingDays"), q.totalWorkingDays},
                {QStringLiteral("activities"), activities}}};
}

Texts nutzwertanalyse(SeededRandom &random, D difficulty, int seed)
{
    const NutzwertQuestion q = NutzwertanalyseGenerator::generate(random, sameRank<NutzwertDifficulty>(difficulty), seed);
    // The totals are needed in two forms: joined as text for the expected summary and as numbers
    // in the document.
    QStringList totals;
    for (int t : q.totals)
        totals.append(QString::number(t));
    veltaro::cloud::Array criteria, scores, nutzwerte;
    for (const NutzwertCriterion &c : q.criteria)
        criteria.push_back(Map{{QStringLiteral("name"), c.name}, {QStringLiteral("weight"), c.weight}});
    for (const QList<int> &row : q.scores)
        scores.push_back(intArray(row));
    for (const QList<int> &row : q.nutzwerte)
        nutzwerte.push_back(intArray(row));
    // With three alternatives, a best index of 1 and totals of 320, 410 and 365, the solution is
    // the second name followed by " · 320/410/365". value() gives an empty name for an index
    // outside the list instead of failing.
    return {QStringLiteral("Nutzwertanalyse „%1“ (%2).\nBeste Alternative und Summe Nutzwerte.")
                .arg(q.topicTitle, q.alternatives.join(QStringLiteral(", "))),
            q.alternatives.value(q.bestIndex) + QStringLiteral(" · ") + totals.join(u'/'),
            Map{{QStringLiteral("topicTitle"), q.topicTitle},
                {QStringLiteral("alternatives"), textArray(q.alternatives)},
                {QStringLiteral("bestIndex"), q.bestIndex},
                {QStringLiteral("totals"), intArray(q.totals)},
                {QStringLiteral("criteria"), criteria},
                {QStringLiteral("scores"), scores},
                {QStringLiteral("nutzwerte"), nutzwerte}}};
}

// The diagram exercise of a diagram kind, drawn from its own source seeded with the seed.
std::optional<DiagramExerciseSpec> diagramSpec(K kind, int seed, D difficulty, const QString &scenarioTitle)
{
    // This source is separate from the one in build(), so drawing here does not shift the numbers
    // the other kinds receive for the same seed.
    SeededRandom random(seed);
    const QString trimmed = scenarioTitle.trimmed();
    // A blank title is passed on as no title at all, so the generator does not receive an empty
    // name.
    const std::optional<QString> title = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    switch (kind) {
    case K::umlClass: return ClassDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::umlUseCase: return UseCaseDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::umlSequence: return SeqDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::umlActivity: return ActivityDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::umlState: return StateDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::bpmn: return BpmnDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::epk: return EpkDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::erDiagram: return ErDiagramExerciseGenerator::generate(random, difficulty, {}, title);
    case K::relModel: return RelModelExerciseGenerator::generate(random, difficulty, {}, title);
    // The empty result tells build() that the kind has no diagram exercise and must be handled by
    // its own switch.
    default: return std::nullopt;
    }
}

QString hsTemplateLabel(HsTemplate templ)
{
    switch (templ) {
    case HsTemplate::medienTechnik: return QStringLiteral("Medien & Technik");
    case HsTemplate::netzwerkDiagnose: return QStringLiteral("Netzwerk & Diagnose");
    case HsTemplate::rechtWirtschaft: return QStringLiteral("Recht & Wirtschaft");
    case HsTemplate::loesungProg: return QStringLiteral("IT-Lösung & Programmierung");
    }
    return {};
}

Texts handlungsschritt(SeededRandom &random, const InstructorGeneratedOptions &options)
{
    // Without a target the question is laid out for 25 points, and without a template name none is
    // passed to the parser. Points, template and firm influence the question, so a redraw needs
    // the same values; the difficulty plays no part here.
    const HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(
        random, options.targetPoints.value_or(25), HsTemplateX::tryParse(options.hsTemplate.isEmpty() ? std::nullopt : std::optional(options.hsTemplate)),
        options.firm);
    QStringList parts;
    for (const HsPart &part : q.parts)
        parts.append(QStringLiteral("%1) %2 Pkt").arg(part.code).arg(part.weight));
    // The solution document is the whole question as JSON, not just its answers, so the parts and
    // their weights are kept with the task.
    return {QStringLiteral("%1: Praxis + Quiz-Wissen (%2, Summe %3).")
                .arg(hsTemplateLabel(q.templ), parts.join(QStringLiteral(", ")))
                .arg(q.totalWeight()),
            HandlungsschrittGenerator::formatExpected(q), SyncedStoreBase::cloudFromJson(q.toJson()).toMap()};
}

// Prompt, expected text and solution document of a task.
Texts build(K kind, int seed, D difficulty, const InstructorGeneratedOptions &options)
{
    // Diagram kinds are finished here and do not reach the switch. A missing title arrives as an
    // empty text, which diagramSpec() turns into "no title". A start board that is no JSON object
    // becomes an empty map and is then not stored.
    if (const std::optional<DiagramExerciseSpec> spec = diagramSpec(kind, seed, difficulty, options.scenarioTitle.value_or(QString())))
        return Texts{spec->prompt, spec->solutionSummary, SyncedStoreBase::cloudFromJson(spec->expectedJson).toMap(),
                     spec->startJson.is_object() ? SyncedStoreBase::cloudFromJson(spec->startJson).toMap() : Map()};
    // Begins anew with the seed for each call. The function of the kind therefore sees the same
    // numbers every time, as long as nothing draws from this source before it.
    SeededRandom random(seed);
    switch (kind) {
    case K::numberSystems: return numberSystems(random, difficulty);
    case K::downloadTime: return downloadTime(random, difficulty);
    case K::chmod: return chmod(random);
    case K::parity: return parity(random);
    case K::backup: return backup(random);
    case K::handlungsschritt: return handlungsschritt(random, options);
    case K::netzplan: return netzplan(random, difficulty);
    case K::gantt: return gantt(random);
    case K::nutzwertanalyse: return nutzwertanalyse(random, difficulty, seed);
    case K::subnettingV4: return subnet(random, IpVersion::v4);
    case K::subnettingV6: return subnet(random, IpVersion::v6);
    case K::cryptoTlsOrder: return tls(random);
    case K::httpRest: return httpRest(random);
    case K::markupXml: return markup(random, difficulty, MarkupFormat::xml);
    case K::markupJson: return markup(random, difficulty, MarkupFormat::json);
    case K::regex: return regex(random, difficulty);
    case K::pcBuilder: return pcBuilder(random, difficulty);
    case K::handelsKalkulation: return handelsKalkulation(random, difficulty, seed);
    case K::deckungsbeitrag: return deckungsbeitrag(random, difficulty, seed);
    case K::abschreibung: return abschreibung(random, difficulty, seed);
    case K::wisoSozialversicherung:
    case K::wisoKuendigung:
    case K::wisoGeschaeftsfaehigkeit:
    case K::wisoRechtsform:
        return buildWiso(kind, random, difficulty, seed);
    case K::imageSize: return imageSize(random, difficulty);
    case K::raid: return raid(random, difficulty);
    case K::firewall: return firewall(random);
    case K::routing: return routing(random);
    case K::vlan: return vlan(random, difficulty);
    case K::dns: return dns(random);
    case K::arp: return arp(random);
    case K::eui64: return eui64(random);
    case K::logic: return logic(random, difficulty);
    case K::venn: return venn(random);
    case K::networkFault: return networkFault(random, difficulty);
    case K::topology: return topology(random);
    case K::cryptoCaesar: return caesar(random);
    case K::cryptoXor: return cryptoXor(random);
    // Nothing is drawn for this kind, so its texts are the same for every seed. The expected text
    // describes the condition to reach and is not compared with typed answers.
    case K::networkBuilder:
        return Texts{QStringLiteral("Netzwerk bauen: Geräte und IPs so verbinden, dass der Ping zwischen den "
                                    "genannten PCs klappt."),
                     QStringLiteral("Ping PC1→PC2 ok (Aufbau rechts)")};
    // The diagram kinds are listed instead of being covered by a default, so a compiler can still
    // point out a new kind that has no case.
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::umlState:
    case K::bpmn: case K::epk: case K::erDiagram: case K::relModel:
        break;  // answered by their diagram exercise above
    }
    return {};
}

bool isDiagramKind(K kind)
{
    // Has to name the same kinds as diagramSpec(). A kind added only there would get its drawing,
    // but create() would not write its "diagramKind" into the snapshot.
    switch (kind) {
    case K::umlClass: case K::umlUseCase: case K::umlSequence: case K::umlActivity: case K::umlState:
    case K::bpmn: case K::epk: case K::erDiagram: case K::relModel:
        return true;
    default:
        return false;
    }
}

// The kinds whose page hands out something given: the diagram boards and the screens with
// pre-filled rows or a shuffled order.
bool startsWithSomethingGiven(K kind)
{
    // Goes together with the functions that fill startJson. If another kind begins to hand out a
    // start state, it belongs here too; otherwise startOf() returns nothing for its tasks that
    // were stored without one.
    return isDiagramKind(kind) || kind == K::routing || kind == K::arp || kind == K::cryptoTlsOrder;
}

// The entry's scalar text; empty when absent, null, a list or a map.
QString textOf(const Map &map, const QString &key)
{
    return InstructorTaskSnapshot::scalarText(veltaro::cloud::valueOf(map, key));
}

} // namespace

// Builds the complete task and its snapshot. An exception from a generator passes through to the
// caller; recreate() is the variant that catches it.
InstructorTaskRef InstructorGeneratedTasks::create(InstructorGeneratedKind kind, const InstructorGeneratedOptions &options)
{
    const D difficulty = options.difficulty.value_or(instructorGeneratedDefaultDifficulty(kind));
    // A given seed makes the task repeatable. Otherwise one below kSeedBound is drawn from a
    // clock-based source, and storing it in the snapshot makes this task repeatable as well.
    const int seed = options.seed ? *options.seed : int(SeededRandom::fromClock().nextInt(kSeedBound));
    const Texts texts = build(kind, seed, difficulty, options);
    const InstructorGeneratedMeta &meta = instructorGeneratedMeta(kind);
    const QString name = instructorGeneratedKindName(kind);

    Map snapshot;
    snapshot[QStringLiteral("gk")] = name;
    snapshot[QStringLiteral("seed")] = seed;
    snapshot[QStringLiteral("prompt")] = texts.prompt;
    snapshot[QStringLiteral("expected")] = texts.expected;
    // Stores the difficulty actually used, even if it came from the kind's default. A redraw then
    // does not depend on what the default is at that time.
    snapshot[QStringLiteral("difficulty")] = instructorDifficultyName(difficulty);
    // The optional settings are written only when they were given. rebuild() passes them back, and
    // a missing entry leads to the same fallback as in the first draw.
    if (!options.hsTemplate.isEmpty())
        snapshot[QStringLiteral("hsTemplate")] = options.hsTemplate;
    if (!options.firm.isEmpty())
        snapshot[QStringLiteral("firm")] = options.firm;
    if (options.targetPoints)
        snapshot[QStringLiteral("targetPoints")] = *options.targetPoints;
    if (isDiagramKind(kind)) {
        snapshot[QStringLiteral("diagramKind")] = name;
        // A given title wins, even one of blanks only; without one the document's own title is kept.
        const QString title = options.scenarioTitle ? options.scenarioTitle->trimmed()
                                                    : textOf(texts.expectedJson, QStringLiteral("title")).trimmed();
        // A title of blanks has become empty by now and is not written, so rebuild() will draw
        // without a title, just as build() did with the blank one.
        if (!title.isEmpty())
            snapshot[QStringLiteral("scenarioTitle")] = title;
    }

    InstructorTaskRef task;
    task.kind = InstructorTaskKind::generated;
    // The id consists of kind and seed, for example the kind's name followed by "_4711".
    // Difficulty and title are not part of it, so it identifies the draw and not its settings.
    task.id = name + u'_' + QString::number(seed);
    task.title = meta.title;
    task.group = meta.group;
    task.difficulty = difficulty;
    task.pointWeight = InstructorPointWeight::normal;
    // A new task has no points of its own yet. Scoring takes the maximum from task.points, so a
    // value has to be assigned before the result can count.
    task.points = 0;
    if (!texts.expectedJson.empty())
        snapshot[QStringLiteral("expectedJson")] = texts.expectedJson;
    // What the task starts with: the exam page shows it, and scoring gives nothing for what it
    // already had right.
    if (!texts.startJson.empty())
        snapshot[QStringLiteral("startJson")] = texts.startJson;
    // Comes last because the map is moved into the task. Entries added to the local map after this
    // line would not reach the task's content.
    task.setSnapshot(std::move(snapshot));
    return task;
}

std::optional<InstructorTaskRef> InstructorGeneratedTasks::recreate(InstructorGeneratedKind kind,
                                                                   const InstructorGeneratedOptions &options)
{
    // Generators may fail on settings from stored data, and a failed redraw should not end the
    // scoring of an answer. Only exceptions derived from std::exception are turned into an empty
    // result; the message goes to the debug log.
    try {
        return create(kind, options);
    } catch (const std::exception &e) {
        qDebug().noquote() << "recreate " << instructorGeneratedKindName(kind) << " failed: " << e.what();
        return std::nullopt;
    }
}

// Draws a stored task again and confirms that it is still the same one. If a generator or a
// wording has changed since, the texts differ and the result is empty, so callers do not work with
// a different question.
std::optional<InstructorTaskRef> InstructorGeneratedTasks::rebuild(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &stored = task.content();
    // Kind and seed are needed for the draw, and at least one stored text for the comparison.
    // Without any text a redraw could not be confirmed.
    if (!stored.generatedKind || !stored.seed || (!stored.hasPrompt && !stored.hasExpected))
        return std::nullopt;
    InstructorGeneratedOptions options;
    options.difficulty = stored.difficulty;
    options.seed = *stored.seed;
    // A blank stored title counts as none, which leaves the choice to the generator as create()
    // does.
    if (!stored.scenarioTitle.trimmed().isEmpty())
        options.scenarioTitle = stored.scenarioTitle;
    // Stored points that are not a number are ignored, and handlungsschritt() then falls back to
    // its 25.
    if (stored.targetPoints.isNumber())
        options.targetPoints = int(stored.targetPoints.toInt());
    options.hsTemplate = stored.hsTemplate;
    options.firm = stored.firm;
    std::optional<InstructorTaskRef> fresh = recreate(*stored.generatedKind, options);
    if (!fresh)
        return std::nullopt;
    const InstructorTaskSnapshot &made = fresh->content();
    // Older exams stored the prompt cut ("…"): its start must match.
    const QString cut = stored.prompt.endsWith(u'…') ? stored.prompt.chopped(1) : QString();
    // A stored "Baue einen PC…" is compared by its start "Baue einen PC". A stored "…" alone
    // leaves nothing to compare, so it takes the exact comparison; an empty start would fit every
    // prompt.
    const bool samePrompt = cut.isEmpty() ? made.prompt == stored.prompt : made.prompt.startsWith(cut);
    // Each text is checked only if the snapshot has it, but every one present must agree. The
    // expected text has no rule for shortened forms and has to be identical.
    if ((stored.hasPrompt && !samePrompt) || (stored.hasExpected && made.expected != stored.expected))
        return std::nullopt;
    return fresh;
}

std::optional<Map> InstructorGeneratedTasks::startOf(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    // A stored start state takes precedence and needs no redraw, so it stays valid even if the
    // generator has changed since.
    if (content.startJson)
        return content.startJson;
    // Tasks of other kinds start empty, so they are not drawn again just to find that there is
    // nothing to hand out.
    if (!content.generatedKind || !startsWithSomethingGiven(*content.generatedKind))
        return std::nullopt;
    // Goes through rebuild() and not recreate(), because a start state may only be used if it
    // belongs to the question the task actually shows.
    if (const std::optional<InstructorTaskRef> same = rebuild(task))
        return same->content().startJson;
    return std::nullopt;
}

QString InstructorGeneratedTasks::promptOf(const veltaro::cloud::Map &snapshot)
{
    // Uses the same reader as the task itself, so the text is interpreted by the same rules. The
    // empty arguments and the medium difficulty only complete the call; just the prompt of the
    // result is used.
    return InstructorTaskSnapshot::read(snapshot, {}, {}, InstructorDifficulty::medium).prompt;
}

QString InstructorGeneratedTasks::expectedOf(const veltaro::cloud::Map &snapshot)
{
    // Reads the snapshot the same way as promptOf(), with the same filler arguments. It returns
    // the expected text as the reader delivers it and does not draw the question again if that
    // text is empty.
    return InstructorTaskSnapshot::read(snapshot, {}, {}, InstructorDifficulty::medium).expected;
}
