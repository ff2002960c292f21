#pragma once

#include "utils/seeded_random.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// Declared orders matter: exams pick a difficulty by position and store tags by name.
enum class VlanDifficulty { easy, medium, hard };
enum class VlanTag { none, untagged, tagged };

namespace VlanTagX {
QString name(VlanTag tag);
// Exactly "none", "untagged" or "tagged".
std::optional<VlanTag> fromName(const QString &name);
} // namespace VlanTagX

namespace VlanDifficultyX {
QString name(VlanDifficulty difficulty);
// An exam difficulty by its position: 0 easy, 1 medium, anything above hard.
VlanDifficulty fromIndex(int index);
} // namespace VlanDifficultyX

struct VlanInfo {
    int id = 0;
    QString key;
    bool operator==(const VlanInfo &) const = default;
};

// The seven departments in their fixed order (the generator shuffles a copy).
const QList<VlanInfo> &vlanDepartments();

// On one access switch, a run of ports belongs to one VLAN.
struct VlanBinding {
    int accessSwitch = 1;
    QList<int> ports;
    int vlanId = 0;
    VlanTag tag = VlanTag::untagged;
    bool operator==(const VlanBinding &) const = default;
};

// Access switches are numbered 1..n; the first core switch is 0 and the second 100.
inline constexpr int kVlanCore0 = 0;
inline constexpr int kVlanCore1 = 100;
inline constexpr int kVlanUplinkPort = 8;

struct VlanQuestion {
    VlanDifficulty difficulty = VlanDifficulty::easy;
    QList<VlanInfo> vlans;
    int accessSwitchCount = 2;
    int coreSwitchCount = 1;
    int portsPerSwitch = 8;
    QList<VlanBinding> bindings;
    QSet<int> localOnlyVlans;

    QList<int> accessSwitchIndexes() const;
    QList<int> coreIndexes() const;
    QList<int> coreTablePorts() const;
    QList<int> accessPortsOnSwitch(int accessSwitch) const;
    QList<int> tablePorts(int accessSwitch) const;
    QSet<int> vlansOnSwitch(int accessSwitch) const;
    bool isLocalOnly(int vlanId) const { return localOnlyVlans.contains(vlanId); }
    VlanTag expectedAccessTag(int accessSwitch, int port, int vlanId) const;
    VlanTag expectedTrunkTag(int vlanId) const { return isLocalOnly(vlanId) ? VlanTag::none : VlanTag::tagged; }
    // What the core port of an uplink from this access switch must carry for the VLAN.
    VlanTag expectedCoreTag(int accessSwitch, int vlanId) const;
    static QString cellKey(int switchIndex, int port, int vlanId);

    bool operator==(const VlanQuestion &) const = default;
};

struct VlanAccessUplink {
    int coreSwitchIndex = kVlanCore0;
    int corePort = 0;
    int accessSwitch = 0;
    bool operator==(const VlanAccessUplink &) const = default;
};

struct VlanCoreTrunk {
    int portOnCore0 = 0;
    int portOnCore1 = 0;
    bool operator==(const VlanCoreTrunk &) const = default;
};

// The table cells in the order they were set; a missing key is an empty cell.
class VlanCells {
public:
    VlanTag value(const QString &key) const { return m_tags.value(key, VlanTag::none); }
    bool contains(const QString &key) const { return m_tags.contains(key); }
    void set(const QString &key, VlanTag tag);
    void remove(const QString &key);
    void clear();
    const QStringList &keys() const { return m_order; }
    qsizetype size() const { return m_order.size(); }
    bool operator==(const VlanCells &) const = default;

private:
    QStringList m_order;
    QHash<QString, VlanTag> m_tags;
};

// What the learner has built: the screen's state and the exam answer's "givenState".
struct VlanConfig {
    QList<int> placed;
    QList<VlanAccessUplink> uplinks;
    std::optional<VlanCoreTrunk> trunk;
    VlanCells cells;
    bool operator==(const VlanConfig &) const = default;
};

struct VlanCheckResult {
    bool placedOk = false;
    bool uplinksOk = false;
    bool trunkOk = false;
    bool allOk = false;
    QStringList wrongCells;
    // The scored cells: every cell that must hold a tag, access, core and trunk alike, so the
    // denominator does not move while the learner builds the structure.
    int totalCells = 0;
    // Cells that hold their expected tag, less the tags set where none belongs.
    int correctCells = 0;

    int correctParts() const { return qBound(0, correctCells + (placedOk ? 1 : 0) + (uplinksOk ? 1 : 0), totalCells + 2); }
    int totalParts() const { return totalCells + 2; }
    bool solved() const { return placedOk && uplinksOk && trunkOk && allOk; }
};

// Draw order and bounds are frozen: exams regenerate tasks from stored seeds.
class VlanExerciseGenerator {
public:
    static VlanQuestion generate(SeededRandom &random, VlanDifficulty difficulty);
    static VlanCheckResult check(const VlanQuestion &question, const VlanCells &cells, const QSet<int> &placed,
                                 const std::optional<VlanCoreTrunk> &trunk, const QList<VlanAccessUplink> &uplinks);
    static VlanCheckResult check(const VlanQuestion &question, const VlanConfig &config);
    // The model answer: every switch placed, uplinks spread over the cores, the trunk on the
    // last core port, every tag that must be set (and the trunk's empty cells written out).
    static VlanConfig solution(const VlanQuestion &question);
};

// The task as the exercise tells it, in a language ("de", "en", "es"): how to tag at the
// question's level, a department's name ("das Lager") and the scenario's sentences, a warned
// one for each VLAN that stays on its switch.
struct VlanSentence {
    QString text;
    bool warn = false;
};
QString vlanInstruction(VlanDifficulty difficulty, const QString &language);
QString vlanDeptName(const QString &key, const QString &language);
QList<VlanSentence> vlanSentences(const VlanQuestion &question, const QString &language);

// The port list of a binding as words: "1–3" / "1 bis 3", "1 und 2", "1, 3 und 5".
QString formatVlanPorts(const QList<int> &ports, const QString &language);

// The exam answer's state map and its tolerant reader.
nlohmann::ordered_json vlanConfigToState(const VlanConfig &config);
VlanConfig vlanConfigFromState(const QVariantMap &state);
