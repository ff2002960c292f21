/*
 * Runs an exercise in which the learner places access switches, links them to core switches and
 * marks each port and VLAN cell as T or U. generateTask fills the question, the learner's edits
 * change one config object, and the tables, palette and links are rebuilt from both whenever they
 * are read. Drops and drags end in connectAccess, connectCores or placeSwitch, which keep the
 * links consistent. The check compares config and question, and its result supplies the message,
 * the part counts and the marks on wrong cells. A separate item paints the links as curves.
 */
#include "vlan_exercise_screen.h"

#include "l10n/localized_text.h"
#include "exam/instructor_difficulty.h"
#include "providers/app_l10n.h"

#include <QPainter>
#include <QPainterPath>
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

// Picks the language at the moment of the call, so texts built with it must be read again after a
// language change; the constructor's connections see to that.
QString tr3(const char *de, const char *en, const char *es)
{
    return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(lang());
}

QString switchText(int n) { return QStringLiteral("Switch ") + QString::number(n); }

// Switch 1, port 5 gives "1:5". tableOf puts this key on each row and links() names cable ends
// with it, so both must use the same form.
QString portKey(int switchIndex, int port) { return QString::number(switchIndex) + u':' + QString::number(port); }

XpGrade gradeOf(VlanDifficulty d)
{
    switch (d) {
    case VlanDifficulty::easy:
        return XpGrade::easy;
    case VlanDifficulty::medium:
        return XpGrade::medium;
    case VlanDifficulty::hard:
        break;
    }
    return XpGrade::hard;
}

} // namespace

VlanExerciseScreenModel::VlanExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("vlan"), ExerciseScoreKind::vlan}, parent)
{
    // Medium stands in until a difficulty is chosen, matching what grade() answers in that state.
    setGrade(XpGrade::medium);
    connect(this, &ExerciseScreenModel::changed, this, &VlanExerciseScreenModel::taskChanged);
    // The tables mark wrong cells from the exercise result, so they must be read again when the
    // base class changes, even if the config did not.
    connect(this, &ExerciseScreenModel::changed, this, &VlanExerciseScreenModel::configChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &VlanExerciseScreenModel::taskChanged);
    // The tables carry translated titles, notes and link texts, so a language change refreshes
    // them along with the task texts.
    connect(AppL10n::instance(), &AppL10n::changed, this, &VlanExerciseScreenModel::configChanged);
}

// Only stores the name. generateTask reads it outside practice and only while no difficulty is
// chosen yet, so it has to be set before the first such task is generated.
void VlanExerciseScreenModel::setDifficulty(const QString &difficulty)
{
    if (difficulty == m_examDifficulty)
        return;
    m_examDifficulty = difficulty;
    Q_EMIT taskChanged();
}

void VlanExerciseScreenModel::generateTask(SeededRandom &random)
{
    // Outside practice nobody picks a tile, so the difficulty comes from the exam setting, with
    // index 1 for a name that isn't recognised. Once chosen, it stays for the following tasks. In
    // practice m_chosen may still be empty here, and then no question is made.
    if (mode() != Practice && !m_chosen) {
        const std::optional<InstructorDifficulty> exam = instructorDifficultyFromName(m_examDifficulty);
        m_chosen = VlanDifficultyX::fromIndex(exam ? int(*exam) : 1);
    }
    m_config = VlanConfig{};
    // m_question keeps its old content when nothing is chosen, so the list getters test this flag
    // before they read it.
    m_hasQuestion = m_chosen.has_value();
    if (m_chosen) {
        setGrade(gradeOf(*m_chosen));
        m_question = VlanExerciseGenerator::generate(random, *m_chosen);
    }
    Q_EMIT taskChanged();
    Q_EMIT configChanged();
}

void VlanExerciseScreenModel::startDifficulty(int index)
{
    if (mode() != Practice || !ready())
        return;
    // Stored before the restart, because generateTask builds the question from it.
    m_chosen = VlanDifficultyX::fromIndex(index);
    restartTask(true);
}

void VlanExerciseScreenModel::changeDifficulty()
{
    if (mode() != Practice || !m_chosen)
        return;
    // Cleared before the restart, so that generateTask leaves m_hasQuestion false and the lists
    // come back empty.
    m_chosen.reset();
    setGrade(XpGrade::medium);
    // Without a difficulty this draws nothing; it only leaves the finished task behind.
    restartTask(false);
}

QVariantList VlanExerciseScreenModel::pickerTiles() const
{
    // Title and description arrive translated; icon, tone and grade are fixed keys for the view
    // and stay the same in every language.
    const auto tile = [](const QString &title, const QString &description, const char *icon, const char *tone,
                         const char *grade) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("description"), description},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("tone"), QString::fromLatin1(tone)},
                           {QStringLiteral("grade"), QString::fromLatin1(grade)}};
    };
    // The generator never puts two VLANs on one port: medium adds the VoIP VLAN and makes a
    // second core with its trunk likelier, and that is what its tile says.
    return {tile(tr3("Leicht", "Easy", "Fácil"),
                 tr3("Ein VLAN pro Access-Port (U), Uplink mit allen VLANs als T.",
                     "One VLAN per access port (U), uplink tags all switch VLANs.",
                     "Una VLAN por puerto de acceso (U), uplink con todas las VLAN como T."),
                 "lan", "success", "easy"),
            tile(tr3("Mittel", "Medium", "Medio"),
                 tr3("Immer mit VoIP-VLAN, öfter zwei Core-Switches mit Trunk.",
                     "Always a VoIP VLAN, more often two core switches with a trunk.",
                     "Siempre con VLAN VoIP, más a menudo dos core switches con trunk."),
                 "hub", "warning", "medium"),
            tile(tr3("Schwer", "Hard", "Difícil"),
                 tr3("Zusätzlich: lokale VLANs, die den Switch nicht verlassen dürfen.",
                     "Plus local VLANs that must not leave the switch.",
                     "Además: VLAN locales que no deben salir del switch."),
                 "lock", "error", "hard")};
}

QString VlanExerciseScreenModel::difficultyLabel() const
{
    if (!m_chosen)
        return {};
    switch (*m_chosen) {
    case VlanDifficulty::easy:
        return tr3("Leicht", "Easy", "Fácil");
    case VlanDifficulty::medium:
        return tr3("Mittel", "Medium", "Medio");
    case VlanDifficulty::hard:
        break;
    }
    return tr3("Schwer", "Hard", "Difícil");
}

QString VlanExerciseScreenModel::grade() const
{
    return m_chosen ? VlanDifficultyX::name(*m_chosen) : QStringLiteral("medium");
}

QString VlanExerciseScreenModel::instruction() const
{
    return m_hasQuestion ? vlanInstruction(m_question.difficulty, lang()) : QString();
}

QString VlanExerciseScreenModel::deptName(const QString &key) const
{
    return vlanDeptName(key, lang());
}

QVariantList VlanExerciseScreenModel::sentences() const
{
    QVariantList out;
    if (!m_hasQuestion)
        return out;
    for (const VlanSentence &s : vlanSentences(m_question, lang()))
        out.append(QVariantMap{{QStringLiteral("text"), s.text}, {QStringLiteral("warn"), s.warn}});
    return out;
}

QVariantList VlanExerciseScreenModel::vlanRows() const
{
    QVariantList out;
    if (!m_hasQuestion)
        return out;
    const QString mark = QStringLiteral(" (") + tr3("nur lokal", "local only", "solo local") + u')';
    for (const VlanInfo &v : m_question.vlans) {
        const QString full = deptName(v.key);
        // Drops the first word of the department name, since the row already has the id in its own
        // field. A text "A B C" becomes "B C", and a name without a space stays whole.
        const qsizetype space = full.indexOf(u' ');
        QString name = space < 0 ? full : full.mid(space + 1);
        if (m_question.isLocalOnly(v.id))
            name += mark;
        out.append(QVariantMap{{QStringLiteral("id"), v.id}, {QStringLiteral("name"), name}});
    }
    return out;
}

QVariantList VlanExerciseScreenModel::vlanIds() const
{
    QVariantList out;
    if (m_hasQuestion) {
        for (const VlanInfo &v : m_question.vlans)
            out.append(v.id);
    }
    return out;
}

QVariantList VlanExerciseScreenModel::palette() const
{
    QVariantList out;
    if (!m_hasQuestion)
        return out;
    // A placed switch stays in the list with its flag set, so the palette keeps its length and
    // order while the learner works.
    for (int s : m_question.accessSwitchIndexes()) {
        out.append(QVariantMap{{QStringLiteral("switch"), s},
                               {QStringLiteral("text"), switchText(s)},
                               {QStringLiteral("placed"), m_config.placed.contains(s)}});
    }
    return out;
}

QString VlanExerciseScreenModel::coreTitle(int core) const
{
    const QString base = tr3("Core-Switch", "Core switch", "Core switch");
    // A single core needs no number; with two, they are told apart as 1 and 2.
    if (m_question.coreSwitchCount < 2)
        return base;
    return base + (core == kVlanCore0 ? QStringLiteral(" 1") : QStringLiteral(" 2"));
}

// Names what hangs on a core port, or returns an empty text for a free one. For a trunk it names
// the opposite core: with the trunk on port 3 of core 0 and port 7 of core 1, port 3 on core 0
// gets the title of core 1. connectAccess and connectCores free a port before reusing it, so a
// port they linked matches one case.
QString VlanExerciseScreenModel::corePortLabel(int core, int port) const
{
    for (const VlanAccessUplink &u : m_config.uplinks) {
        if (u.coreSwitchIndex == core && u.corePort == port)
            return switchText(u.accessSwitch);
    }
    if (m_config.trunk) {
        if (core == kVlanCore0 && port == m_config.trunk->portOnCore0)
            return coreTitle(kVlanCore1);
        if (core == kVlanCore1 && port == m_config.trunk->portOnCore1)
            return coreTitle(kVlanCore0);
    }
    return {};
}

// Null without a result or with a detail of another type; tableOf then marks no cell as wrong.
const VlanCheckResult *VlanExerciseScreenModel::shown() const
{
    return result() ? std::any_cast<VlanCheckResult>(&result()->detail) : nullptr;
}

QVariantMap VlanExerciseScreenModel::tableOf(int switchIndex) const
{
    const bool core = isCore(switchIndex);
    const VlanCheckResult *r = shown();
    QString note;
    if (!core) {
        // Only access switches get a note, and the search stops at the first match because
        // connectAccess keeps one uplink per switch.
        for (const VlanAccessUplink &u : m_config.uplinks) {
            if (u.accessSwitch != switchIndex)
                continue;
            note = tr3("verbunden mit ", "connected to ", "conectado a ") + coreTitle(u.coreSwitchIndex) +
                   tr3(", Port ", ", port ", ", puerto ") + QString::number(u.corePort);
            break;
        }
    }
    QVariantList rows;
    const QList<int> ports = core ? m_question.coreTablePorts() : m_question.tablePorts(switchIndex);
    for (int port : ports) {
        QVariantList cells;
        for (const VlanInfo &v : m_question.vlans) {
            // The same key addresses the learner's mark and the checker's list of wrong cells, so
            // it has to be built by cellKey as in cycleCell.
            const QString key = VlanQuestion::cellKey(switchIndex, port, v.id);
            const VlanTag tag = m_config.cells.value(key);
            cells.append(QVariantMap{{QStringLiteral("vlan"), v.id},
                                     {QStringLiteral("text"), tag == VlanTag::tagged     ? QStringLiteral("T")
                                                              : tag == VlanTag::untagged ? QStringLiteral("U")
                                                                                         : QString()},
                                     {QStringLiteral("wrong"), r && r->wrongCells.contains(key)}});
        }
        // Only core ports can have a label here. When it is empty the row shows a placeholder text
        // instead, and "linked" lets the view tell the two apart.
        const QString link = core ? corePortLabel(switchIndex, port) : QString();
        rows.append(QVariantMap{{QStringLiteral("port"), port},
                                {QStringLiteral("key"), portKey(switchIndex, port)},
                                {QStringLiteral("link"), link.isEmpty() ? tr3("Switch oder Port", "Switch or port",
                                                                               "Switch o puerto")
                                                                        : link},
                                {QStringLiteral("linked"), !link.isEmpty()},
                                {QStringLiteral("cells"), cells}});
    }
    // Core switches count as placed from the start, since the learner places only access switches.
    return {{QStringLiteral("switch"), switchIndex},
            {QStringLiteral("core"), core},
            {QStringLiteral("placed"), core || m_config.placed.contains(switchIndex)},
            {QStringLiteral("title"), core ? coreTitle(switchIndex) : switchText(switchIndex)},
            {QStringLiteral("note"), note},
            {QStringLiteral("rows"), rows}};
}

QVariantList VlanExerciseScreenModel::plan() const
{
    QVariantList out;
    if (!m_hasQuestion)
        return out;
    // The cores stand in the middle of the row.
    const QList<int> access = m_question.accessSwitchIndexes();
    // Rounds down, so an odd switch goes to the right: three access switches give one, the cores,
    // then two. With four there are two on each side.
    const qsizetype left = access.size() / 2;
    for (qsizetype i = 0; i < left; ++i)
        out.append(tableOf(access.at(i)));
    for (int core : m_question.coreIndexes())
        out.append(tableOf(core));
    for (qsizetype i = left; i < access.size(); ++i)
        out.append(tableOf(access.at(i)));
    return out;
}

QVariantList VlanExerciseScreenModel::links() const
{
    QVariantList out;
    if (!m_hasQuestion)
        return out;
    const auto add = [&out](const QString &from, const QString &to) {
        out.append(QVariantMap{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    };
    // The access end is always the fixed uplink port, so an uplink stores only its core port. Both
    // ends use the row keys from tableOf.
    for (const VlanAccessUplink &u : m_config.uplinks)
        add(portKey(u.coreSwitchIndex, u.corePort), portKey(u.accessSwitch, kVlanUplinkPort));
    if (m_config.trunk)
        add(portKey(kVlanCore0, m_config.trunk->portOnCore0), portKey(kVlanCore1, m_config.trunk->portOnCore1));
    return out;
}

// The common end of every learner edit: the view refreshes and the base class hears that the
// inputs changed. restoreAnswer and applySolution emit configChanged alone, as they are not edits
// by the learner.
void VlanExerciseScreenModel::changedConfig()
{
    Q_EMIT configChanged();
    inputsEdited();
}

// A switch already placed is ignored, so the list has no duplicates from here and its size can
// serve as the count in the verdict.
void VlanExerciseScreenModel::placeSwitch(int accessSwitch)
{
    if (!interactive() || !isAccess(accessSwitch) || m_config.placed.contains(accessSwitch))
        return;
    m_config.placed.append(accessSwitch);
    changedConfig();
}

void VlanExerciseScreenModel::connectAccess(int accessSwitch, int corePort, int coreSwitch)
{
    // Checked before anything is changed, so a drop on an unknown port or core leaves the config
    // untouched.
    if (!interactive() || !isAccess(accessSwitch) || !m_question.coreIndexes().contains(coreSwitch) ||
        !m_question.coreTablePorts().contains(corePort))
        return;
    // Linking a switch that is still in the palette places it as well, so one drop on a core port
    // does both.
    if (!m_config.placed.contains(accessSwitch))
        m_config.placed.append(accessSwitch);
    // One uplink per switch and one link per core port: the new link replaces what was there.
    m_config.uplinks.removeIf([&](const VlanAccessUplink &u) {
        // If switch 2 is on port 4 of a core and switch 3 is linked to the same port, switch 2
        // loses its uplink but stays placed. If switch 3 had an uplink elsewhere, that one goes
        // too.
        return u.accessSwitch == accessSwitch || (u.coreSwitchIndex == coreSwitch && u.corePort == corePort);
    });
    // Taking either end's port removes the whole trunk, because a trunk is stored as a pair of
    // ports.
    if (m_config.trunk && ((coreSwitch == kVlanCore0 && m_config.trunk->portOnCore0 == corePort) ||
                           (coreSwitch == kVlanCore1 && m_config.trunk->portOnCore1 == corePort)))
        m_config.trunk.reset();
    m_config.uplinks.append({coreSwitch, corePort, accessSwitch});
    changedConfig();
}

void VlanExerciseScreenModel::connectCores(int portOnCore0, int portOnCore1)
{
    const QList<int> ports = m_question.coreTablePorts();
    if (!interactive() || m_question.coreSwitchCount < 2 || !ports.contains(portOnCore0) || !ports.contains(portOnCore1))
        return;
    // Frees both ends first. For a trunk from port 1 of core 0 to port 2 of core 1, an uplink on
    // port 1 of core 0 is removed, while one on port 1 of core 1 stays.
    m_config.uplinks.removeIf([&](const VlanAccessUplink &u) {
        return (u.coreSwitchIndex == kVlanCore0 && u.corePort == portOnCore0) ||
               (u.coreSwitchIndex == kVlanCore1 && u.corePort == portOnCore1);
    });
    // Overwrites an earlier trunk, so there is at most one.
    m_config.trunk = VlanCoreTrunk{portOnCore0, portOnCore1};
    changedConfig();
}

// Each call moves the cell one step from empty to U to T and back to empty, so three calls restore
// it.
void VlanExerciseScreenModel::cycleCell(int switchIndex, int port, int vlanId)
{
    if (!interactive())
        return;
    const QString key = VlanQuestion::cellKey(switchIndex, port, vlanId);
    switch (m_config.cells.value(key)) {
    case VlanTag::none:
        m_config.cells.set(key, VlanTag::untagged);
        break;
    case VlanTag::untagged:
        m_config.cells.set(key, VlanTag::tagged);
        break;
    case VlanTag::tagged:
        // The entry is removed instead of being stored as none, which keeps cells.size() equal to
        // the number of marked cells that verdictOf reports.
        m_config.cells.remove(key);
        break;
    }
    changedConfig();
}

// On a core the port matters and the switch is linked to it. On an access table the drop only
// places the dragged switch, whatever the port. The called methods do the lock and range checks.
void VlanExerciseScreenModel::dropSwitch(int targetSwitch, int targetPort, int draggedSwitch)
{
    if (isCore(targetSwitch))
        connectAccess(draggedSwitch, targetPort, targetSwitch);
    else
        placeSwitch(draggedSwitch);
}

void VlanExerciseScreenModel::linkPorts(int sourceSwitch, int sourcePort, int targetSwitch, int targetPort)
{
    if (sourceSwitch == targetSwitch)
        return;  // the same port, or two ports of one switch
    const bool sourceCore = isCore(sourceSwitch);
    const bool targetCore = isCore(targetSwitch);
    // The direction of the drag doesn't matter. For a core and an access switch only the core's
    // port is passed on, as the uplink port is fixed. For two cores the ports are sorted so that
    // core 0 comes first: from port 5 of core 1 to port 2 of core 0 becomes connectCores(2, 5).
    // Two access switches match no branch and nothing happens.
    if (sourceCore && !targetCore)
        connectAccess(targetSwitch, sourcePort, sourceSwitch);
    else if (!sourceCore && targetCore)
        connectAccess(sourceSwitch, targetPort, targetSwitch);
    else if (sourceCore && targetCore)
        connectCores(sourceSwitch == kVlanCore0 ? sourcePort : targetPort,
                     sourceSwitch == kVlanCore0 ? targetPort : sourcePort);
}

ExerciseVerdict VlanExerciseScreenModel::verdictOf(const VlanCheckResult &r) const
{
    ExerciseVerdict v;
    v.ok = r.solved();
    // Names only the first open step, in the order the network is built: place, uplink, trunk,
    // then tags. A learner with an unplaced switch and wrong tags is told about the switch first.
    if (v.ok)
        v.message = correctVerdict();
    else if (!r.placedOk)
        v.message = tr3("Noch nicht – ziehe alle Switch-Tabellen in den Bereich.",
                        "Not yet – drag all switch tables into the area.", "Aún no – arrastra todas las tablas de switch.");
    else if (!r.uplinksOk)
        v.message = tr3("Noch nicht – verbinde jeden Switch mit einem Core-Port.",
                        "Not yet – connect each switch to a core port.", "Aún no – conecta cada switch a un puerto del core.");
    else if (!r.trunkOk)
        v.message = tr3("Noch nicht – verbinde die Core-Switches über je einen Port.",
                        "Not yet – connect the core switches through a port on each.",
                        "Aún no – conecta los core switches por un puerto de cada uno.");
    else
        v.message = tr3("Noch nicht – prüfe T/U: Access = U, Trunk = T.", "Not yet – check T/U: access = U, trunk = T.",
                        "Aún no – revisa T/U: acceso = U, trunk = T.");
    // This text is fixed and doesn't go through tr3, so it is the same in every language. Three
    // switches, 12 marks and two uplinks give "VLAN-Tabelle: 3 Switches, 12 Port-Einträge, 2
    // Uplinks".
    if (v.ok) {
        v.given = QStringLiteral("VLAN-Tabelle korrekt");
    } else {
        v.given = QStringLiteral("VLAN-Tabelle: ") + QString::number(m_config.placed.size()) +
                  QStringLiteral(" Switches, ") + QString::number(m_config.cells.size()) +
                  QStringLiteral(" Port-Einträge, ") + QString::number(m_config.uplinks.size()) +
                  QStringLiteral(" Uplinks");
        if (m_config.trunk)
            v.given += QStringLiteral(", Core-Trunk gesetzt");
    }
    v.correctParts = r.correctParts();
    v.totalParts = r.totalParts();
    // shown() and revealedReviewVerdict cast this back, so it must stay a VlanCheckResult.
    v.detail = r;
    return v;
}

ExerciseVerdict VlanExerciseScreenModel::checkAnswer() const
{
    return verdictOf(VlanExerciseGenerator::check(m_question, m_config));
}

nlohmann::ordered_json VlanExerciseScreenModel::answerState() const
{
    return vlanConfigToState(m_config);
}

void VlanExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    m_config = vlanConfigFromState(state);
    Q_EMIT configChanged();
}

QString VlanExerciseScreenModel::applySolution()
{
    // Replaces the learner's whole config, so the tables and links now show the model answer.
    m_config = VlanExerciseGenerator::solution(m_question);
    Q_EMIT configChanged();
    return {};
}

std::optional<ExerciseVerdict>
VlanExerciseScreenModel::revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const
{
    // The solution is on display, with the cells the learner got wrong still marked.
    VlanCheckResult r = VlanExerciseGenerator::check(m_question, m_config);
    const VlanCheckResult *given = stored ? std::any_cast<VlanCheckResult>(&stored->detail) : nullptr;
    // The check above judged the config on display, so the learner's marks have to come from the
    // stored verdict. allOk is cleared together with them, so the flag agrees with the copied
    // marks. If no cells were marked, the fresh check is used as it is.
    if (given && !given->wrongCells.isEmpty()) {
        r.allOk = false;
        r.wrongCells = given->wrongCells;
    }
    return verdictOf(r);
}

VlanLinkPainter::VlanLinkPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VlanLinkPainter::setSegments(const QVariantList &segments)
{
    // The view may hand over the same positions again; an equal list causes no signal and no
    // repaint.
    if (segments == m_segments)
        return;
    m_segments = segments;
    Q_EMIT segmentsChanged();
    update();
}

void VlanLinkPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT segmentsChanged();
    update();
}

void VlanLinkPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, 2.4);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    // drawPath also fills a path with the current brush, so without this the area under a curve
    // could be coloured in.
    painter->setBrush(Qt::NoBrush);
    for (const QVariant &entry : m_segments) {
        const QVariantMap s = entry.toMap();
        // A missing coordinate reads as 0.
        const QPointF a(s.value(QStringLiteral("ax")).toDouble(), s.value(QStringLiteral("ay")).toDouble());
        const QPointF b(s.value(QStringLiteral("bx")).toDouble(), s.value(QStringLiteral("by")).toDouble());
        QPainterPath path(a);
        // The control point sits 12 units above the midpoint, and a quadratic curve rises half as
        // far. From (0, 100) to (200, 100) the control point is (100, 88) and the curve peaks at
        // (100, 94).
        path.quadTo(QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 - 12), b);
        painter->drawPath(path);
    }
}
