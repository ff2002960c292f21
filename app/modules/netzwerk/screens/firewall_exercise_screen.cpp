/*
 * Drives a packet filter exercise in two modes, chosen by m_question.ask: filling blank rule cells
 * or judging packets. Entries live in m_cells (key and text) and m_verdicts (one optional bool per
 * packet); setCell and setVerdict change them, runCheck compares them with the question, and
 * checkAnswer turns the outcome into a verdict that also carries the full check result. ruleRows()
 * and packets() combine question, entries and that result into display maps. Each change ends in
 * taskChanged, whose first listener, updateLists, copies the maps into the two list models, so
 * state must be complete before the signal goes out.
 */
#include "firewall_exercise_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"

#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

QVariantMap choice(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QString zoneNetwork(const FwEndpoint *ep)
{
    static const QRegularExpression prefix(QStringLiteral("^LAN |^DMZ "));
    return ep ? ep->display().remove(prefix) : QString();
}

} // namespace

FirewallExerciseScreenModel::FirewallExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("firewall"), ExerciseScoreKind::firewall}, parent),
      m_ruleCellList({QStringLiteral("key"), QStringLiteral("column"), QStringLiteral("text"), QStringLiteral("asked"),
                      QStringLiteral("value"), QStringLiteral("wrong"), QStringLiteral("choices")},
                     QStringLiteral("key")),
      m_packetList({QStringLiteral("title"), QStringLiteral("detail"), QStringLiteral("verdict"), QStringLiteral("hint"),
                    QStringLiteral("border")})
{
    // First among the listeners, so the lists are current when QML reads the rest.
    connect(this, &FirewallExerciseScreenModel::taskChanged, this, &FirewallExerciseScreenModel::updateLists);
    // Results, locking and the shown solution live in the base class, yet they decide marks, hints
    // and borders here, so its changes must rebuild the lists too.
    connect(this, &ExerciseScreenModel::changed, this, &FirewallExerciseScreenModel::taskChanged);
    // The lists hold text that is already translated, so a language switch has to rebuild them.
    connect(AppL10n::instance(), &AppL10n::changed, this, &FirewallExerciseScreenModel::taskChanged);
}

QString FirewallExerciseScreenModel::actionLabel(bool allow)
{
    return allow ? LocalizedText{"Erlauben", "Allow", "Permitir"}.in(lang())
                 : LocalizedText{"Verweigern", "Deny", "Denegar"}.in(lang());
}

// The wildcard "any" is shown untranslated and without a lookup. A key with no endpoint falls back
// to the key itself, so a cell does not turn blank.
QString FirewallExerciseScreenModel::endpointLabel(const QString &key) const
{
    if (key == u"any")
        return QStringLiteral("any");
    const FwEndpoint *ep = fwEndpoint(m_question.endpoints, key);
    return ep ? ep->display() : key;
}

QString FirewallExerciseScreenModel::taskText() const
{
    return askPackets() ? LocalizedText{"Darf das Paket durch? Tippe Erlauben oder Verweigern.",
                                        "May this packet pass? Tap Allow or Deny.",
                                        "¿Pasa el paquete? Pulsa Permitir o Denegar."}
                              .in(lang())
                        : LocalizedText{"Vervollständige die Lücken in der ACL (Quelle, Ziel, Proto, Port, Aktion).",
                                        "Fill the gaps in the ACL (source, destination, proto, port, action).",
                                        "Completa los huecos de la ACL (origen, destino, proto, puerto, acción)."}
                              .in(lang());
}

// The meaning of host and extra depends on the kind: for "web" extra is the port, for "ssh" host
// is the admin machine and extra the web server, and the other kinds ignore extra. A kind not
// listed here gets the implicit deny sentence, so a new kind needs its own branch.
QString FirewallExerciseScreenModel::policyText(const FwPolicyLine &line) const
{
    const QString &host = line.host;
    const QString &extra = line.extra;
    LocalizedText t;
    if (line.kind == u"web")
        t = {"Der Webserver " + host + " in der DMZ soll aus dem Internet auf Port " + extra + " erreichbar sein.",
             "The web server " + host + " in the DMZ must be reachable from the Internet on port " + extra + ".",
             "El servidor web " + host + " en la DMZ debe ser accesible desde Internet en el puerto " + extra + "."};
    else if (line.kind == u"ssh")
        t = {"SSH (22) nur vom Admin " + host + " zum Webserver " + extra + ".",
             "SSH (22) only from admin " + host + " to web server " + extra + ".",
             "SSH (22) solo desde el admin " + host + " al servidor web " + extra + "."};
    else if (line.kind == u"mail")
        t = {"Der Mailserver " + host + " nimmt SMTP (25) aus dem Internet an.",
             "The mail server " + host + " accepts SMTP (25) from the Internet.",
             "El servidor de correo " + host + " acepta SMTP (25) desde Internet."};
    else if (line.kind == u"dns")
        // The host already begins with the label LAN.
        t = {"Das " + host + " darf DNS (UDP/53) nach außen.", "The " + host + " may use DNS (UDP/53) outbound.",
             "La " + host + " puede usar DNS (UDP/53) hacia fuera."};
    else if (line.kind == u"lanOut")
        t = {"Rechner im " + host + " dürfen ins Internet.", "Hosts in " + host + " may go to the Internet.",
             "Los equipos en " + host + " pueden salir a Internet."};
    else if (line.kind == u"noDmzLan")
        t = {"Die DMZ darf nicht ins LAN zugreifen.", "The DMZ must not access the LAN.",
             "La DMZ no debe acceder a la LAN."};
    else
        t = {"Alles andere wird verweigert (implizites Deny).", "Everything else is denied (implicit deny).",
             "Todo lo demás se deniega (deny implícito)."};
    return t.in(lang());
}

QStringList FirewallExerciseScreenModel::policyLines() const
{
    QStringList out;
    for (const FwPolicyLine &line : m_question.policy)
        out.append(QStringLiteral("• ") + policyText(line));
    return out;
}

QString FirewallExerciseScreenModel::dmzNetwork() const
{
    return zoneNetwork(fwEndpoint(m_question.endpoints, QStringLiteral("dmz")));
}

QString FirewallExerciseScreenModel::lanNetwork() const
{
    return zoneNetwork(fwEndpoint(m_question.endpoints, QStringLiteral("lan")));
}

// Casting through a pointer gives null instead of throwing when detail holds another type, so
// callers treat that like no result. The pointer leads into the stored result and must not be kept
// beyond the next change of it.
const FwCheckResult *FirewallExerciseScreenModel::shownResult() const
{
    return result() ? std::any_cast<FwCheckResult>(&result()->detail) : nullptr;
}

// Decides whether hints and allow/deny borders may appear: at once for a right answer, for a wrong
// one after the solution is shown. Wrong marks do not wait for this.
bool FirewallExerciseScreenModel::resultShown() const
{
    const FwCheckResult *r = shownResult();
    return r && (r->ok || solutionShown());
}

// Builds the table afresh from the question, the entries and the last result. The text of a cell
// holds the rule's own content even where the cell is asked, so a view has to go by asked and
// value there to avoid giving the solution away.
QVariantList FirewallExerciseScreenModel::ruleRows() const
{
    const FwCheckResult *r = shownResult();
    QVariantList endpointChoices;
    for (const auto &[key, ep] : m_question.endpoints)
        endpointChoices.append(choice(endpointLabel(key), key));
    QVariantList protoChoices;
    for (const char *p : {"TCP", "UDP", "any"})
        protoChoices.append(choice(QString::fromLatin1(p), QString::fromLatin1(p)));
    QVariantList portChoices;
    // A port that a question asks for has to be in this list, otherwise the menu offers no right
    // entry.
    for (const char *p : {"22", "25", "53", "80", "443", "3389", "any"})
        portChoices.append(choice(QString::fromLatin1(p), QString::fromLatin1(p)));
    const QVariantList actionChoices = {choice(actionLabel(true), QStringLiteral("allow")),
                                        choice(actionLabel(false), QStringLiteral("deny"))};

    QVariantList out;
    for (int i = 0; i < m_question.rules.size(); ++i) {
        const FwRule &rule = m_question.rules.at(i);
        QVariantList cells;
        for (FwField f : FwX::allFields()) {
            // The key joins the rule's index, counted from 0, and the field name with a colon;
            // applySolution() takes it apart again.
            const QString key = FwQuestion::cellKey(i, f);
            QString text;
            QVariantList choices;
            switch (f) {
            case FwField::src:
                text = endpointLabel(rule.src);
                choices = endpointChoices;
                break;
            case FwField::dst:
                text = endpointLabel(rule.dst);
                choices = endpointChoices;
                break;
            case FwField::proto:
                text = rule.proto;
                choices = protoChoices;
                break;
            case FwField::port:
                text = rule.port;
                choices = portChoices;
                break;
            case FwField::action:
                text = actionLabel(rule.allow);
                choices = actionChoices;
                break;
            }
            // In packet mode no cell counts as asked, so the table appears complete and without
            // menus.
            const bool asked = !askPackets() && m_question.askCells.contains(key);
            QString value;
            // m_cells is a list, which keeps the order of the asked cells, so the entry is found
            // by scanning. Without a match the value stays empty.
            for (const auto &[k, v] : m_cells) {
                if (k == key)
                    value = v;
            }
            cells.append(QVariantMap{{QStringLiteral("key"), key},
                                     {QStringLiteral("text"), text},
                                     {QStringLiteral("asked"), asked},
                                     {QStringLiteral("value"), value},
                                     {QStringLiteral("wrong"), r && r->wrongCells.contains(key)},
                                     {QStringLiteral("choices"), asked ? choices : QVariantList()}});
        }
        // Shown numbers start at 1 while the cell keys count from 0: rule index 2 appears as
        // number 3.
        out.append(QVariantMap{{QStringLiteral("number"), i + 1}, {QStringLiteral("cells"), cells}});
    }
    return out;
}

QVariantList FirewallExerciseScreenModel::packets() const
{
    const FwCheckResult *r = shownResult();
    const bool shown = resultShown();
    QVariantList out;
    for (int i = 0; i < m_question.packets.size(); ++i) {
        const FwPacket &p = m_question.packets.at(i);
        // value() yields an empty optional for an index beyond the list, so a packet without an
        // entry reads as undecided.
        const std::optional<bool> verdict = m_verdicts.value(i);
        QString hint;
        if (shown) {
            // A negative matchedRule means that no rule applied and the implicit deny decided.
            // Otherwise it is an index from 0, so 2 is shown as rule 3.
            hint = p.matchedRule < 0 ? LocalizedText{"keine Regel → Deny", "no rule → deny", "ninguna regla → deny"}.in(lang())
                                     : LocalizedText{"getroffen: Regel ", "matched: rule ", "coincide: regla "}.in(lang()) +
                                           QString::number(p.matchedRule + 1);
        }
        QString border;
        // Wrong comes first and needs just a result, so a misjudged packet keeps that border even
        // when the solution is shown. The second branch tests whether a verdict exists, not its
        // value; the border then follows the packet's true action.
        if (r && r->wrongPackets.contains(i))
            border = QStringLiteral("wrong");
        else if (shown && verdict)
            border = p.allow ? QStringLiteral("allow") : QStringLiteral("deny");
        out.append(QVariantMap{
            {QStringLiteral("title"), QString(QString::number(i + 1) + QStringLiteral(".  ") + p.src + QStringLiteral("  →  ") + p.dst)},
            {QStringLiteral("detail"), QString(p.proto + u'/' + QString::number(p.port))},
            {QStringLiteral("verdict"), !verdict ? QString() : *verdict ? QStringLiteral("allow") : QStringLiteral("deny")},
            {QStringLiteral("hint"), hint},
            {QStringLiteral("border"), border}});
    }
    return out;
}

// Flattens the nested rows into one list, a number cell followed by the five field cells of the
// rule. Two rules thus give twelve entries, with columns 0 to 5 twice.
void FirewallExerciseScreenModel::updateLists()
{
    QVariantList cells;
    for (const QVariant &row : ruleRows()) {
        const QVariantMap r = row.toMap();
        const QString number = r.value(QStringLiteral("number")).toString();
        // The # keeps the key of a number cell apart from the field cells' keys, which begin with
        // the rule index.
        cells.append(QVariantMap{{QStringLiteral("key"), QString(QStringLiteral("#") + number)},
                                 {QStringLiteral("column"), 0},
                                 {QStringLiteral("text"), number},
                                 {QStringLiteral("asked"), false},
                                 {QStringLiteral("choices"), QVariantList()}});
        int column = 1;
        for (const QVariant &cell : r.value(QStringLiteral("cells")).toList()) {
            QVariantMap c = cell.toMap();
            c.insert(QStringLiteral("column"), column++);
            cells.append(c);
        }
    }
    m_ruleCellList.setRows(cells);
    // In the rule mode the packet list is emptied, whatever packets the question holds.
    m_packetList.setRows(askPackets() ? packets() : QVariantList());
}

// Stores a choice for an asked cell. An unknown key changes nothing and sends no signal, so this
// cannot add cells.
void FirewallExerciseScreenModel::setCell(const QString &key, const QString &value)
{
    if (!choicesEnabled())
        return;
    for (auto &[k, v] : m_cells) {
        if (k == key) {
            v = value;
            // The lists are refreshed before the base class hears of the edit. The return
            // afterwards matters as well: a listener could replace m_cells, and the loop must not
            // go on over it.
            Q_EMIT taskChanged();
            inputsEdited();
            return;
        }
    }
}

// The index comes from QML and is checked against the list before use. A later call replaces the
// verdict, but none sets it back to undecided.
void FirewallExerciseScreenModel::setVerdict(int index, bool allow)
{
    if (!choicesEnabled() || index < 0 || index >= m_verdicts.size())
        return;
    m_verdicts[index] = allow;
    Q_EMIT taskChanged();
    inputsEdited();
}

QColor FirewallExerciseScreenModel::wanColor(bool dark) const
{
    return dark ? QColor(0xCE, 0x93, 0xD8) : QColor(0x8E, 0x24, 0xAA);
}

void FirewallExerciseScreenModel::generateTask(SeededRandom &random)
{
    m_question = FwExerciseGenerator::generate(random);
    // One empty optional per packet, so undecided stays distinct from deny.
    m_verdicts = QList<std::optional<bool>>(m_question.packets.size());
    m_cells.clear();
    for (const QString &key : m_question.askCells)
        m_cells.append({key, QString()});
    // Goes out after question, verdicts and cells fit together, because updateLists() reads them
    // during the emit.
    Q_EMIT taskChanged();
}

// Shared comparison for both modes. Copying the cells into a map drops their order, which does not
// matter here because they are looked up by key.
FwCheckResult FirewallExerciseScreenModel::runCheck() const
{
    if (askPackets())
        return FwExerciseGenerator::checkPackets(m_question, m_verdicts);
    QMap<QString, QString> cells;
    for (const auto &[k, v] : m_cells)
        cells.insert(k, v);
    return FwExerciseGenerator::checkRules(m_question, cells);
}

// Scores by parts: with four packets and one of them wrong, 3 of 4 count. The text for given lists
// the entries in order, such as "P1=allow, P2=?", where the question mark stands for an undecided
// packet.
ExerciseVerdict FirewallExerciseScreenModel::checkAnswer() const
{
    const FwCheckResult r = runCheck();
    ExerciseVerdict v;
    v.ok = r.ok;
    v.message = r.ok ? correctVerdict()
                     : LocalizedText{"Noch nicht – First Match, Port und implizites Deny prüfen.",
                                     "Not yet – check first match, port and implicit deny.",
                                     "Aún no – revisa first match, puerto y deny implícito."}
                           .in(lang());
    QStringList given;
    if (askPackets()) {
        for (int i = 0; i < m_verdicts.size(); ++i) {
            const std::optional<bool> &verdict = m_verdicts.at(i);
            given.append(u'P' + QString::number(i + 1) + u'=' +
                         (!verdict ? QStringLiteral("?") : *verdict ? QStringLiteral("allow") : QStringLiteral("deny")));
        }
        const int total = int(m_question.packets.size());
        v.given = given.join(QStringLiteral(", "));
        // Clamped so that the count stays between 0 and the total, whatever number of wrong
        // entries the check reports.
        v.correctParts = std::clamp(total - int(r.wrongPackets.size()), 0, total);
        v.totalParts = total;
    } else {
        for (const auto &[k, value] : m_cells)
            given.append(k + u'=' + value.trimmed());
        const int asked = int(m_question.askCells.size());
        v.given = given.isEmpty() ? QString(QChar(0x2014)) : given.join(QStringLiteral(", "));
        v.correctParts = std::clamp(asked - int(r.wrongCells.size()), 0, asked);
        // A question without asked cells still reports a total of 1, which keeps the total above
        // zero.
        v.totalParts = asked > 0 ? asked : 1;
    }
    // shownResult() casts this back, so the stored type must remain FwCheckResult or marks and
    // hints vanish without an error.
    v.detail = r;
    return v;
}

// Writes the entries of the current mode together with an ask tag, by which restoreAnswer() picks
// the half to read.
nlohmann::ordered_json FirewallExerciseScreenModel::answerState() const
{
    if (askPackets()) {
        nlohmann::ordered_json verdicts = nlohmann::ordered_json::array();
        for (const std::optional<bool> &verdict : m_verdicts) {
            if (verdict)
                verdicts.push_back(*verdict ? "allow" : "deny");
            else
                verdicts.push_back(nullptr);
        }
        return {{"ask", "packets"}, {"verdicts", verdicts}};
    }
    nlohmann::ordered_json cells = nlohmann::ordered_json::object();
    for (const auto &[k, value] : m_cells)
        cells[k.toStdString()] = value.toStdString();
    return {{"ask", "rules"}, {"cells", cells}};
}

// Reads a stored verdict as a bool or as text in any letter case: "Allow" and "true" give true,
// "deny" and "false" give false. Anything else, such as null or the number 1, means undecided.
std::optional<bool> FirewallExerciseScreenModel::parseVerdict(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().toLower();
    if (text == u"allow" || text == u"true")
        return true;
    if (text == u"deny" || text == u"false")
        return false;
    return std::nullopt;
}

void FirewallExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QString ask = state.value(QStringLiteral("ask")).toString();
    // Either the saved tag or the current question selects a branch, so a state without a tag is
    // read according to the question.
    if (ask == u"packets" || askPackets()) {
        // Anything but a list restores as no verdicts at all.
        const QVariant stored = state.value(QStringLiteral("verdicts"));
        const QVariantList list = stored.typeId() == QMetaType::QVariantList ? stored.toList() : QVariantList();
        m_verdicts = QList<std::optional<bool>>(m_question.packets.size());
        // Stops at the shorter list: missing entries stay undecided and surplus ones are ignored.
        for (int i = 0; i < m_verdicts.size() && i < list.size(); ++i)
            m_verdicts[i] = parseVerdict(list.at(i));
    }
    if (ask == u"rules" || !askPackets()) {
        const QVariant stored = state.value(QStringLiteral("cells"));
        if (stored.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = stored.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                const QString value = it.value().isNull() ? QString() : it.value().toString();
                // A known key is updated in place, which preserves the cell order; an unknown one
                // is appended. Cells that the saved map does not name keep the value they had.
                auto entry = std::find_if(m_cells.begin(), m_cells.end(),
                                          [&](const auto &cell) { return cell.first == it.key(); });
                if (entry != m_cells.end())
                    entry->second = value;
                else
                    m_cells.append({it.key(), value});
            }
        }
    }
    // A review shows the packet hints and borders also beside a wrong answer.
    setSolutionShown(true);
    Q_EMIT taskChanged();
}

// Overwrites the learner's entries with the right ones, for packets and cells alike and regardless
// of the mode.
QString FirewallExerciseScreenModel::applySolution()
{
    m_verdicts.clear();
    for (const FwPacket &p : m_question.packets)
        m_verdicts.append(p.allow);
    for (auto &[k, v] : m_cells) {
        // The part before the colon is the rule index and the rest the field name: a key starting
        // with "2:" reads rules.at(2), the rule shown as number 3.
        const qsizetype colon = k.indexOf(u':');
        const int index = k.left(colon).toInt();
        const std::optional<FwField> field = FwX::fieldFromName(k.mid(colon + 1));
        // m_cells may hold keys that came from a saved state, so a key must be asked, name a field
        // and lie within the rules before at() is used. Others keep their entry.
        if (field && m_question.askCells.contains(k) && index >= 0 && index < m_question.rules.size())
            v = FwQuestion::expectedText(m_question.rules.at(index), *field);
    }
    setSolutionShown(true);
    Q_EMIT taskChanged();
    // The table and the packets show the solution; no dialog.
    return {};
}
