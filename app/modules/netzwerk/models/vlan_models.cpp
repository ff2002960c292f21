/*
 * Generates VLAN wiring exercises from a seeded random source, grades a learner's configuration
 * against them, and turns both into text and stored state. A question holds only departments,
 * switch counts and port bindings; the right tag for a cell is derived from these on demand by the
 * expected-tag methods. The grader and the model solution both read those methods, so a changed
 * rule reaches both at once. Cells are addressed by a text key of switch, port and VLAN, which is
 * also the key in the stored state. Random draws happen in a fixed order, so reordering them or
 * changing their bounds gives another question for the same seed.
 */
#include "vlan_models.h"

#include "l10n/localized_text.h"

#include <QMetaType>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Preference for the VLAN that must stay local: the lowest rank wins. VoIP has the highest number,
// so it is taken only when no other candidate exists; departments not named here share rank 5.
int localOnlyRank(const QString &key)
{
    if (key == u"gaeste")
        return 0;
    if (key == u"lager")
        return 1;
    if (key == u"produktion")
        return 2;
    if (key == u"voip")
        return 9;
    return 5;
}

// Picks one VLAN bound on exactly one access switch, or nothing when there is none. A VLAN spread
// over two switches cannot qualify, because it would need the uplink to reach its other half.
std::optional<int> pickLocalOnlyVlan(SeededRandom &random, const QList<VlanBinding> &bindings,
                                     const QList<VlanInfo> &vlans)
{
    QHash<int, QSet<int>> switchesOf;
    for (const VlanBinding &b : bindings)
        switchesOf[b.vlanId].insert(b.accessSwitch);
    QList<VlanInfo> candidates;
    for (const VlanInfo &v : vlans) {
        // A VLAN without a binding yields an empty set here, so it is no candidate either.
        if (switchesOf.value(v.id).size() == 1)
            candidates.append(v);
    }
    if (candidates.isEmpty())
        return std::nullopt;
    // The shuffle decides among equal ranks, and the sort must be stable to keep that order. With
    // voip, server, buero and lager, lager wins by rank 1; without lager, server and buero tie at
    // 5 and the shuffle chooses.
    random.shuffle(candidates);
    std::stable_sort(candidates.begin(), candidates.end(), [](const VlanInfo &a, const VlanInfo &b) {
        return localOnlyRank(a.key) < localOnlyRank(b.key);
    });
    return candidates.first().id;
}

// Shared builder for all levels. It draws in this order: catalogue shuffle, access switch count
// (only with four or more VLANs), core count, one port count per VLAN, then the shuffle for the
// local VLAN.
VlanQuestion buildBase(SeededRandom &random, VlanDifficulty difficulty, bool voipFirst, int vlanCount, bool localOnly)
{
    // A copy, since the shuffle must not touch the shared department list.
    QList<VlanInfo> catalogue = vlanDepartments();
    random.shuffle(catalogue);
    // The first VLAN is bound to switch 1 further down, so moving VoIP to the front is what puts
    // it on that switch.
    if (voipFirst) {
        const auto voip = std::find_if(catalogue.begin(), catalogue.end(), [](const VlanInfo &v) { return v.key == u"voip"; });
        if (voip != catalogue.end() && voip != catalogue.begin()) {
            // The entry is copied out before the erase, which invalidates the iterator.
            const VlanInfo entry = *voip;
            catalogue.erase(voip);
            catalogue.prepend(entry);
        }
    }
    VlanQuestion q;
    q.difficulty = difficulty;
    q.vlans = catalogue.mid(0, vlanCount);
    // Fewer than four VLANs mean two access switches without a draw; otherwise three switches come
    // up when the draw is below 45. The skipped draw shifts every later one.
    q.accessSwitchCount = vlanCount < 4 ? 2 : (random.nextInt(100) < 45 ? 3 : 2);
    const int coreThreshold = difficulty == VlanDifficulty::easy ? 40 : 65;
    q.coreSwitchCount = random.nextInt(100) < coreThreshold ? 2 : 1;
    q.portsPerSwitch = kVlanUplinkPort;

    // Ports still unassigned on each access switch. The uplink port is left out, so a binding can
    // never claim it.
    QHash<int, QList<int>> free;
    for (int s = 1; s <= q.accessSwitchCount; ++s)
        free.insert(s, {1, 2, 3, 4, 5, 6, 7});
    for (qsizetype i = 0; i < q.vlans.size(); ++i) {
        // VLANs go round the switches in turn: four VLANs on three switches land on 1, 2, 3, 1.
        // Each VLAN gets one binding, and so sits on a single switch.
        const int sw = int(i % q.accessSwitchCount) + 1;
        QList<int> &left = free[sw];
        // Ports are cut from the front of the free list, so bindings on one switch are contiguous
        // and never overlap: taking 3 and then 2 gives ports 1 to 3 and 4 to 5. The minimum guards
        // against a list that runs short.
        const qsizetype take = std::min<qsizetype>(2 + random.nextInt(2), left.size());
        VlanBinding b;
        b.accessSwitch = sw;
        b.ports = left.mid(0, take);
        left.remove(0, take);
        b.vlanId = q.vlans.at(i).id;
        q.bindings.append(b);
    }
    if (localOnly) {
        if (const std::optional<int> id = pickLocalOnlyVlan(random, q.bindings, q.vlans))
            q.localOnlyVlans.insert(*id);
    }
    return q;
}

// Tests the stored type rather than convertibility: a QVariant would also turn the string "3" or a
// bool into a number, and those are to be rejected.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A stored number as an integer; anything else gives the default.
int intOf(const QVariant &v, int fallback = 0)
{
    // Going through double serves every accepted type with one conversion; a fraction is cut off,
    // so 2.9 gives 2.
    return isNumber(v) ? int(v.toDouble()) : fallback;
}

} // namespace

// These names are written into stored states and read back by fromName, so renaming one makes
// older cells with that tag unreadable.
QString VlanTagX::name(VlanTag tag)
{
    switch (tag) {
    case VlanTag::none:
        return QStringLiteral("none");
    case VlanTag::untagged:
        return QStringLiteral("untagged");
    case VlanTag::tagged:
        return QStringLiteral("tagged");
    }
    return {};
}

// Exact, case-sensitive inverse of name. A new tag has to be added to this list as well, or it can
// be stored but not read back.
std::optional<VlanTag> VlanTagX::fromName(const QString &name)
{
    for (VlanTag t : {VlanTag::none, VlanTag::untagged, VlanTag::tagged}) {
        if (name == VlanTagX::name(t))
            return t;
    }
    return std::nullopt;
}

QString VlanDifficultyX::name(VlanDifficulty difficulty)
{
    switch (difficulty) {
    case VlanDifficulty::easy:
        return QStringLiteral("easy");
    case VlanDifficulty::medium:
        return QStringLiteral("medium");
    case VlanDifficulty::hard:
        return QStringLiteral("hard");
    }
    return {};
}

// Indexes out of range are clamped: -1 gives easy, 7 gives hard.
VlanDifficulty VlanDifficultyX::fromIndex(int index)
{
    return index <= 0 ? VlanDifficulty::easy : index == 1 ? VlanDifficulty::medium : VlanDifficulty::hard;
}

// Built once on first use. The order feeds the seeded shuffle, so moving or inserting an entry
// changes generated questions; the keys are also matched literally in localOnlyRank and
// vlanDeptName.
const QList<VlanInfo> &vlanDepartments()
{
    static const QList<VlanInfo> list = {
        {10, QStringLiteral("lager")},      {20, QStringLiteral("buero")}, {30, QStringLiteral("verwaltung")},
        {40, QStringLiteral("produktion")}, {50, QStringLiteral("gaeste")}, {60, QStringLiteral("voip")},
        {70, QStringLiteral("server")},
    };
    return list;
}

// Access switches are numbered from 1, matching the numbers in the bindings.
QList<int> VlanQuestion::accessSwitchIndexes() const
{
    QList<int> out;
    for (int s = 1; s <= accessSwitchCount; ++s)
        out.append(s);
    return out;
}

QList<int> VlanQuestion::coreIndexes() const
{
    return coreSwitchCount >= 2 ? QList<int>{kVlanCore0, kVlanCore1} : QList<int>{kVlanCore0};
}

// One port for each access switch, plus a trunk port at the end when there are two cores: three
// access switches and two cores give 1, 2, 3, 4. The solution relies on the trunk port being last.
QList<int> VlanQuestion::coreTablePorts() const
{
    QList<int> out;
    for (int p = 1; p <= accessSwitchCount; ++p)
        out.append(p);
    if (coreSwitchCount > 1)
        out.append(accessSwitchCount + 1);
    return out;
}

// Merges the ports of all bindings on the switch, without duplicates and in ascending order.
QList<int> VlanQuestion::accessPortsOnSwitch(int accessSwitch) const
{
    QList<int> out;
    for (const VlanBinding &b : bindings) {
        if (b.accessSwitch != accessSwitch)
            continue;
        for (int p : b.ports) {
            if (!out.contains(p))
                out.append(p);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The uplink comes last, after the sorted access ports. Ports that no binding uses do not appear,
// so they are not graded.
QList<int> VlanQuestion::tablePorts(int accessSwitch) const
{
    QList<int> out = accessPortsOnSwitch(accessSwitch);
    out.append(kVlanUplinkPort);
    return out;
}

QSet<int> VlanQuestion::vlansOnSwitch(int accessSwitch) const
{
    QSet<int> out;
    for (const VlanBinding &b : bindings) {
        if (b.accessSwitch == accessSwitch)
            out.insert(b.vlanId);
    }
    return out;
}

// The uplink is handled first because it follows the rule of the core side; on access ports only
// the VLAN bound to that very port is untagged.
VlanTag VlanQuestion::expectedAccessTag(int accessSwitch, int port, int vlanId) const
{
    if (port == kVlanUplinkPort)
        return expectedCoreTag(accessSwitch, vlanId);
    for (const VlanBinding &b : bindings) {
        if (b.accessSwitch == accessSwitch && b.vlanId == vlanId && b.ports.contains(port))
            return VlanTag::untagged;
    }
    return VlanTag::none;
}

// Serves both ends of an uplink cable: the access switch's uplink port and the core port it is
// plugged into. If switch 1 carries VLANs 60 and 10 and 10 is local, 60 is tagged and 10 stays
// none.
VlanTag VlanQuestion::expectedCoreTag(int accessSwitch, int vlanId) const
{
    if (isLocalOnly(vlanId))
        return VlanTag::none;
    return vlansOnSwitch(accessSwitch).contains(vlanId) ? VlanTag::tagged : VlanTag::none;
}

// Switch 1, port 8, VLAN 60 gives "1:8:60". Access and core switches share this key space, so core
// indexes must not coincide with access switch numbers.
QString VlanQuestion::cellKey(int switchIndex, int port, int vlanId)
{
    return QString::number(switchIndex) + u':' + QString::number(port) + u':' + QString::number(vlanId);
}

// The order list and the tag map hold the same keys. Setting an existing key changes its tag but
// keeps its place: setting A, B, then A again leaves the order A, B.
void VlanCells::set(const QString &key, VlanTag tag)
{
    if (!m_tags.contains(key))
        m_order.append(key);
    m_tags.insert(key, tag);
}

void VlanCells::remove(const QString &key)
{
    // The order list is searched only when the key was really present.
    if (m_tags.remove(key))
        m_order.removeOne(key);
}

void VlanCells::clear()
{
    m_order.clear();
    m_tags.clear();
}

// Easy leaves VoIP to chance, medium forces it onto switch 1, and hard also adds a local VLAN.
// Easy and medium spend one draw on the VLAN count, while hard fixes it at four without drawing.
VlanQuestion VlanExerciseGenerator::generate(SeededRandom &random, VlanDifficulty difficulty)
{
    switch (difficulty) {
    case VlanDifficulty::easy: {
        const bool three = random.nextBool();
        return buildBase(random, difficulty, false, three ? 3 : 4, false);
    }
    case VlanDifficulty::medium: {
        const int extra = int(random.nextInt(2));
        return buildBase(random, difficulty, true, 3 + extra, false);
    }
    case VlanDifficulty::hard:
        break;
    }
    return buildBase(random, VlanDifficulty::hard, true, 4, true);
}

// Grades in dependent steps: placement, uplinks, trunk, then the cells. Core cells are compared
// only once the cabling is valid, because the cable decides which tags a core port should carry.
VlanCheckResult VlanExerciseGenerator::check(const VlanQuestion &q, const VlanCells &cells, const QSet<int> &placed,
                                             const std::optional<VlanCoreTrunk> &trunk,
                                             const QList<VlanAccessUplink> &uplinks)
{
    const int n = q.accessSwitchCount;
    const QList<int> all = q.accessSwitchIndexes();
    const QSet<int> wanted(all.cbegin(), all.cend());

    VlanCheckResult r;
    // Exact set equality, so a superfluous switch fails just like an absent one.
    r.placedOk = placed == wanted;

    QSet<QPair<int, int>> corePorts;
    QSet<int> linked;
    bool distinct = true;
    for (const VlanAccessUplink &u : uplinks) {
        // Core and port count together: port 1 on the first core and port 1 on the second are no
        // clash.
        const QPair<int, int> at{u.coreSwitchIndex, u.corePort};
        if (corePorts.contains(at))
            distinct = false;
        corePorts.insert(at);
        linked.insert(u.accessSwitch);
    }
    // The size test is needed beside the set: cables from switches 1, 1 and 2 still give the set
    // {1, 2}, but three cables for two switches fail.
    r.uplinksOk = r.placedOk && distinct && linked == wanted && uplinks.size() == n;

    // With one core there is nothing to join, so the step passes. With two, the trunk must use a
    // port on each core that no uplink occupies; without a trunk the flag keeps its default.
    if (q.coreSwitchCount < 2) {
        r.trunkOk = true;
    } else if (trunk) {
        r.trunkOk = std::none_of(uplinks.cbegin(), uplinks.cend(), [&](const VlanAccessUplink &u) {
            return (u.coreSwitchIndex == kVlanCore0 && u.corePort == trunk->portOnCore0) ||
                   (u.coreSwitchIndex == kVlanCore1 && u.corePort == trunk->portOnCore1);
        });
    }

    // Only tags that belong somewhere earn a point, so an untouched table scores nothing; a tag
    // set where none belongs costs one, so tagging every cell does not pay either.
    int right = 0;
    int misplaced = 0;
    // Grades one cell. A wrong tag where one belongs, such as U instead of T, is listed as wrong
    // but neither earns nor costs a point.
    const auto compare = [&](int sw, int port, int vlanId, VlanTag expected) {
        const QString key = VlanQuestion::cellKey(sw, port, vlanId);
        const VlanTag given = cells.value(key);
        if (given != expected && !r.wrongCells.contains(key))
            r.wrongCells.append(key);
        if (expected != VlanTag::none && given == expected)
            ++right;
        else if (expected == VlanTag::none && given != VlanTag::none)
            ++misplaced;
    };

    // The total comes from the question alone, so bad cabling does not shrink it. Three VLANs with
    // 2, 3 and 2 ports and one core give 7 access cells, 3 uplink cells and 3 core cells, 13 in
    // all.
    int total = 0;
    for (int s : all) {
        for (int p : q.tablePorts(s)) {
            for (const VlanInfo &v : q.vlans) {
                const VlanTag expected = q.expectedAccessTag(s, p, v.id);
                compare(s, p, v.id, expected);
                total += expected != VlanTag::none ? 1 : 0;
            }
        }
        // Counts the core end of each uplink; the access end was already counted through
        // tablePorts.
        for (const VlanInfo &v : q.vlans)
            total += q.expectedCoreTag(s, v.id) != VlanTag::none ? 1 : 0;
    }
    if (q.coreSwitchCount > 1) {
        // A trunk has two ends, so each VLAN tagged on it counts twice.
        for (const VlanInfo &v : q.vlans)
            total += q.expectedTrunkTag(v.id) != VlanTag::none ? 2 : 0;
    }
    // With invalid uplinks a core port has no definite access switch behind it, so its cells are
    // neither scored nor listed as wrong.
    if (r.uplinksOk) {
        for (const VlanAccessUplink &u : uplinks) {
            for (const VlanInfo &v : q.vlans)
                compare(u.coreSwitchIndex, u.corePort, v.id, q.expectedCoreTag(u.accessSwitch, v.id));
        }
    }
    // The trunk must be tested as well, since trunkOk is also true for a single core without one.
    if (r.trunkOk && trunk) {
        for (const VlanInfo &v : q.vlans) {
            compare(kVlanCore0, trunk->portOnCore0, v.id, q.expectedTrunkTag(v.id));
            compare(kVlanCore1, trunk->portOnCore1, v.id, q.expectedTrunkTag(v.id));
        }
    }
    r.totalCells = total;
    // Of 13 cells, 10 right and 4 misplaced give 6; 2 right and 5 misplaced are held at 0.
    r.correctCells = qBound(0, right - misplaced, total);
    // The cabling flags are required besides the empty list, because skipped core cells leave no
    // trace in wrongCells.
    r.allOk = r.wrongCells.isEmpty() && r.placedOk && r.uplinksOk && r.trunkOk;
    return r;
}

// Turning the placed list into a set drops its order and duplicates, which do not matter for
// grading.
VlanCheckResult VlanExerciseGenerator::check(const VlanQuestion &question, const VlanConfig &config)
{
    const QSet<int> placed(config.placed.cbegin(), config.placed.cend());
    return check(question, config.cells, placed, config.trunk, config.uplinks);
}

// Builds a configuration from the same expected tags that check compares against.
VlanConfig VlanExerciseGenerator::solution(const VlanQuestion &q)
{
    VlanConfig c;
    c.placed = q.accessSwitchIndexes();
    const QList<int> cores = q.coreIndexes();
    for (qsizetype i = 0; i < c.placed.size(); ++i) {
        // Uplinks alternate between the cores and fill the ports from 1. With three switches and
        // two cores, switch 1 goes to port 1 of the first core, switch 2 to port 1 of the second,
        // and switch 3 to port 2 of the first.
        c.uplinks.append({cores.at(i % cores.size()), int(i / cores.size()) + 1, c.placed.at(i)});
    }
    for (int s : c.placed) {
        for (int p : q.tablePorts(s)) {
            for (const VlanInfo &v : q.vlans) {
                const VlanTag t = q.expectedAccessTag(s, p, v.id);
                if (t != VlanTag::none)
                    c.cells.set(VlanQuestion::cellKey(s, p, v.id), t);
            }
        }
    }
    for (const VlanAccessUplink &u : c.uplinks) {
        for (const VlanInfo &v : q.vlans) {
            const VlanTag t = q.expectedCoreTag(u.accessSwitch, v.id);
            if (t != VlanTag::none)
                c.cells.set(VlanQuestion::cellKey(u.coreSwitchIndex, u.corePort, v.id), t);
        }
    }
    if (cores.size() > 1) {
        // The last table port lies above every uplink port used: with three access switches it is
        // 4, while uplinks reach port 2 at most. So the trunk cannot collide with an uplink.
        const int port = q.coreTablePorts().last();
        c.trunk = VlanCoreTrunk{port, port};
        for (const VlanInfo &v : q.vlans) {
            // Unlike the loops above, a none tag is not filtered out here.
            c.cells.set(VlanQuestion::cellKey(kVlanCore0, port, v.id), q.expectedTrunkTag(v.id));
            c.cells.set(VlanQuestion::cellKey(kVlanCore1, port, v.id), q.expectedTrunkTag(v.id));
        }
    }
    return c;
}

// Ports as prose: 1, 2, 3 become "1 bis 3" in German, 4 and 5 become "4 und 5", and 1, 2, 5 become
// "1, 2 und 5". An empty list gives an empty text.
QString formatVlanPorts(const QList<int> &ports, const QString &language)
{
    QList<int> sorted = ports;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.isEmpty())
        return {};
    if (sorted.size() == 1)
        return QString::number(sorted.first());
    const int first = sorted.first();
    const int last = sorted.last();
    // The span equals the count only for a gapless run, provided the ports are distinct. Two
    // neighbours are still written as a pair.
    if (last - first + 1 == sorted.size() && sorted.size() >= 3) {
        const QString joint = language == u"en" ? QStringLiteral("–") : language == u"es" ? QStringLiteral(" a ")
                                                                                           : QStringLiteral(" bis ");
        return QString::number(first) + joint + QString::number(last);
    }
    QStringList head;
    // Stops before the last port, which follows the word for "and".
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i)
        head.append(QString::number(sorted.at(i)));
    const QString andWord = language == u"de" ? QStringLiteral(" und ") : language == u"es" ? QStringLiteral(" y ")
                                                                                           : QStringLiteral(" and ");
    return head.join(QStringLiteral(", ")) + andWord + QString::number(last);
}

// The counterpart of vlanConfigFromState; both must agree on the key names.
nlohmann::ordered_json vlanConfigToState(const VlanConfig &config)
{
    // Created explicitly as an array, because a default JSON value would be stored as null when
    // nothing is placed.
    nlohmann::ordered_json placed = nlohmann::ordered_json::array();
    for (int s : config.placed)
        placed.push_back(s);
    nlohmann::ordered_json uplinks = nlohmann::ordered_json::array();
    for (const VlanAccessUplink &u : config.uplinks)
        uplinks.push_back({{"coreSwitchIndex", u.coreSwitchIndex}, {"corePort", u.corePort}, {"accessSwitch", u.accessSwitch}});
    nlohmann::ordered_json state = {{"placed", placed}, {"uplinks", uplinks}};
    // The key is left out when there is no trunk, and the reader takes its absence as none.
    if (config.trunk)
        state["trunk"] = {{"portOnCore0", config.trunk->portOnCore0}, {"portOnCore1", config.trunk->portOnCore1}};
    nlohmann::ordered_json cells = nlohmann::ordered_json::object();
    for (const QString &key : config.cells.keys())
        cells[key.toStdString()] = VlanTagX::name(config.cells.value(key)).toStdString();
    state["cells"] = cells;
    return state;
}

// Rebuilds a configuration from stored data, section by section; an absent section simply stays
// empty.
VlanConfig vlanConfigFromState(const QVariantMap &state)
{
    VlanConfig c;
    // Values of another type than the writer's are skipped: a stored answer never breaks review.
    for (const QVariant &v : state.value(QStringLiteral("placed")).toList()) {
        // Duplicates are dropped and the first occurrence keeps its place.
        if (isNumber(v) && !c.placed.contains(intOf(v)))
            c.placed.append(intOf(v));
    }
    for (const QVariant &v : state.value(QStringLiteral("uplinks")).toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap m = v.toMap();
        // An unreadable field becomes 0 while the uplink itself is kept. An access switch of 0
        // matches no wanted switch, so such a cable fails the uplink check.
        c.uplinks.append({intOf(m.value(QStringLiteral("coreSwitchIndex"))), intOf(m.value(QStringLiteral("corePort"))),
                          intOf(m.value(QStringLiteral("accessSwitch")))});
    }
    const QVariant trunk = state.value(QStringLiteral("trunk"));
    if (trunk.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = trunk.toMap();
        c.trunk = VlanCoreTrunk{intOf(m.value(QStringLiteral("portOnCore0"))), intOf(m.value(QStringLiteral("portOnCore1")))};
    }
    const QVariant cells = state.value(QStringLiteral("cells"));
    if (cells.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = cells.toMap();
        // A QVariantMap iterates by sorted key, so the restored cells follow that order rather
        // than the one they were set in. Grading looks cells up by key and does not depend on it.
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            // Unknown tag names are skipped. Keys are taken as they are; one that the question
            // does not use is never looked up.
            if (const std::optional<VlanTag> tag = VlanTagX::fromName(it.value().toString()))
                c.cells.set(it.key(), *tag);
        }
    }
    return c;
}

// The text grows with the level: medium adds a paragraph to the easy text, and hard adds another
// to that. The rules stated here are those check enforces, so both have to change together.
QString vlanInstruction(VlanDifficulty difficulty, const QString &language)
{
    // Each level says all it asks: an exam shows one level alone.
    QString de = QStringLiteral("Endgeräte-Ports: genau ein VLAN als U (untagged). Uplink zum Core (letzter Port): alle "
                                "VLANs des Switches als T (tagged). Switches in einer Reihe, Core in der Mitte. Uplink: "
                                "Port-Nummer auf einen Core-Port ziehen. Zwei Cores: Trunk-Ports miteinander verbinden. "
                                "Dann T/U tippen.");
    QString en = QStringLiteral("Access ports: exactly one VLAN as U (untagged). Uplink to the core (last port): every "
                                "VLAN on that switch as T (tagged). Switches in one row, core in the middle. Uplink: drag "
                                "a port number onto a core port. Two cores: connect their trunk ports. Then tap T/U.");
    QString es = QStringLiteral("Puertos de acceso: exactamente una VLAN como U (untagged). Uplink al core (último "
                                "puerto): todas las VLAN del switch como T (tagged). Switches en una fila, core en el "
                                "centro. Uplink: arrastra un número de puerto a un puerto del core. Dos cores: conecta sus "
                                "puertos trunk. Luego pulsa T/U.");
    // The promise about switch 1 rests on generate passing voipFirst for medium and hard.
    if (difficulty != VlanDifficulty::easy) {
        de += QStringLiteral(" Auf Switch 1 liegt immer das VoIP-VLAN; bei zwei Core-Switches diese über einen Trunk "
                             "verbinden und dort alle VLANs als T.");
        en += QStringLiteral(" Switch 1 always carries the VoIP VLAN; with two core switches connect them with a trunk "
                             "and tag every VLAN there.");
        es += QStringLiteral(" El switch 1 siempre lleva la VLAN VoIP; con dos core switches conéctalos con un trunk y "
                             "etiqueta allí todas las VLAN.");
    }
    if (difficulty == VlanDifficulty::hard) {
        de += QStringLiteral(" Lokale VLANs bleiben nur auf einem Access-Switch und dürfen den Uplink (und Core/Trunk) "
                             "nicht verlassen – dort kein T.");
        en += QStringLiteral(" Local VLANs stay on one access switch only and must not leave via the uplink (or "
                             "core/trunk) – no T there.");
        es += QStringLiteral(" Las VLAN locales solo están en un switch de acceso y no deben salir por el uplink (ni "
                             "core/trunk) – sin T allí.");
    }
    return LocalizedText{de, en, es}.in(language);
}

// An unknown key is returned unchanged, so a department without a translation still shows
// something.
QString vlanDeptName(const QString &key, const QString &language)
{
    static const QHash<QString, LocalizedText> names = {
        {QStringLiteral("lager"), {"das Lager", "the warehouse", "el almacén"}},
        {QStringLiteral("buero"), {"das Büro", "the office", "la oficina"}},
        {QStringLiteral("verwaltung"), {"die Verwaltung", "administration", "administración"}},
        {QStringLiteral("produktion"), {"die Produktion", "production", "producción"}},
        {QStringLiteral("gaeste"), {"die Gäste", "guests", "los invitados"}},
        {QStringLiteral("voip"), {"die VoIP-Telefone", "the VoIP phones", "los teléfonos VoIP"}},
        {QStringLiteral("server"), {"die Server", "the servers", "los servidores"}},
    };
    const auto it = names.constFind(key);
    return it == names.cend() ? key : it->in(language);
}

// The exercise told in sentences: one for each binding, then the local VLANs, then the cabling.
// Only the local VLAN sentences carry the warning flag.
QList<VlanSentence> vlanSentences(const VlanQuestion &question, const QString &language)
{
    QList<VlanSentence> out;
    const QString &l = language;
    const auto add = [&out](const QString &text, bool warn) { out.append({text, warn}); };
    const auto tr3 = [&l](const char *de, const char *en, const char *es) {
        return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(l);
    };
    // Bindings hold only the VLAN id, while names are looked up by key; an id not in the question
    // gives an empty name.
    const auto keyOf = [&question](int id) {
        for (const VlanInfo &v : question.vlans) {
            if (v.id == id)
                return v.key;
        }
        return QString();
    };
    for (const VlanBinding &b : question.bindings) {
        const QString sw = QString::number(b.accessSwitch);
        const QString ports = formatVlanPorts(b.ports, l);
        const QString name = vlanDeptName(keyOf(b.vlanId), l);
        add(LocalizedText{"Auf Switch " + sw + " liegen auf Port " + ports + " " + name + ".",
                          "On switch " + sw + ", ports " + ports + " belong to " + name + ".",
                          "En el switch " + sw + ", en el puerto " + ports + " está " + name + "."}
                .in(l),
            false);
    }
    for (const VlanInfo &v : question.vlans) {
        if (!question.isLocalOnly(v.id))
            continue;
        // The first binding found names the switch, which suffices because a generated local VLAN
        // has just one.
        int sw = 1;
        for (const VlanBinding &b : question.bindings) {
            if (b.vlanId == v.id) {
                sw = b.accessSwitch;
                break;
            }
        }
        // The bracket stays open here and is closed by each translation: "die Gäste (VLAN 50"
        // continues with ") bleibt nur auf Switch".
        const QString head = vlanDeptName(v.key, l) + " (VLAN " + QString::number(v.id);
        const QString n = QString::number(sw);
        add(LocalizedText{head + ") bleibt nur auf Switch " + n + " und darf den Uplink nicht verlassen.",
                          head + ") stays only on switch " + n + " and must not leave via the uplink.",
                          head + ") solo permanece en el switch " + n + " y no debe salir por el uplink."}
                .in(l),
            true);
    }
    // Port 8 is written out in the texts, so they must change along with kVlanUplinkPort and the
    // free ports 1 to 7 in buildBase.
    add(tr3("Die Access-Switches sind jeweils über Port 8 mit einem Core-Switch verbunden.",
            "Each access switch is connected to a core switch via port 8.",
            "Los switches de acceso se conectan a un core por el puerto 8."),
        false);
    if (question.coreSwitchCount > 1) {
        add(tr3("Die Core-Switches sind über einen Trunk miteinander verbunden.",
                "The core switches are connected to each other with a trunk.",
                "Los core switches están unidos entre sí con un trunk."),
            false);
    }
    return out;
}
