/*
 * Describes the generated exercise kinds in one compile-time table and compares given answers with
 * expected ones. The enum value of a kind is its index in the table, so the lookups by kind need
 * no search, while the lookups by name walk the rows. A second order, the picker's catalogue, is
 * derived from the table on first use. Answer matching stands apart from the table: both texts are
 * normalised, compared as a whole and then, for lists, part by part.
 */
#include "modules/instructor/services/instructor_generated.h"

#include "modules/instructor/services/instructor_topic_hub.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace {

using K = InstructorGeneratedKind;
using D = InstructorDifficulty;

// Every static fact of a kind, in declaration order.
struct KindRow {
    K kind;
    // The lookups by name compare with this text, so after a change here, keys written with the
    // old name are no longer found.
    const char16_t *name;
    // The numbers must run from 0 to kKindCount - 1, each used once. A repeated number would push
    // a kind out of the catalogue and leave another slot null, which instructorGeneratedCatalog
    // would then dereference.
    int catalogRow;  // position in the picker's catalogue
    const char16_t *title;
    const char16_t *group;
    D defaultDifficulty;
    bool ap1;
    bool fisi;
    bool ae;
    bool fidp;
};

// Rows stand in the order of the enum, not of the catalogue: vlan is at index 7 here but at
// position 14 there, and cryptoCaesar is at index 40 but at position 7. A new kind needs its row
// at the index of its enum value, a free catalogue position and a higher count in the assertion
// below.
constexpr KindRow kRows[] = {
    {K::numberSystems, u"numberSystems", 0, u"Zahlensysteme", u"Mathe", D::easy, true, true, true, true},
    {K::downloadTime, u"downloadTime", 1, u"Downloadzeit", u"Mathe", D::easy, true, true, true, false},
    {K::imageSize, u"imageSize", 2, u"Bildgröße", u"Mathe", D::easy, true, true, true, false},
    {K::chmod, u"chmod", 3, u"chmod", u"IT-Systeme", D::easy, true, true, false, false},
    {K::raid, u"raid", 4, u"RAID", u"IT-Systeme", D::easy, false, true, false, true},
    {K::backup, u"backup", 5, u"Backup", u"IT-Systeme", D::easy, true, true, false, true},
    {K::parity, u"parity", 6, u"Parität / XOR", u"IT-Systeme", D::easy, false, true, false, true},
    {K::vlan, u"vlan", 14, u"VLAN", u"Netzwerktechnik", D::medium, true, true, false, false},
    {K::dns, u"dns", 15, u"DNS", u"Netzwerktechnik", D::easy, true, true, false, false},
    {K::arp, u"arp", 16, u"ARP", u"Netzwerktechnik", D::easy, true, true, false, false},
    {K::firewall, u"firewall", 17, u"Firewall", u"Netzwerktechnik", D::medium, true, true, false, false},
    {K::eui64, u"eui64", 18, u"EUI-64", u"Netzwerktechnik", D::easy, true, true, false, false},
    {K::routing, u"routing", 19, u"Routing", u"Netzwerktechnik", D::medium, true, true, false, false},
    {K::subnettingV4, u"subnettingV4", 20, u"Subnetting IPv4", u"Netzwerktechnik", D::medium, true, true, false, false},
    {K::subnettingV6, u"subnettingV6", 21, u"Subnetting IPv6", u"Netzwerktechnik", D::medium, true, true, false, false},
    {K::logic, u"logic", 22, u"Logikschaltung", u"Logik", D::medium, true, true, true, true},
    {K::venn, u"venn", 23, u"Venn-Diagramm", u"Logik", D::easy, true, true, true, true},
    {K::networkFault, u"networkFault", 24, u"Netzwerkfehler", u"Netzwerktechnik", D::medium, true, true, false, false},
    {K::netzplan, u"netzplan", 25, u"Netzplan", u"Projektmanagement", D::hard, true, true, true, true},
    {K::gantt, u"gantt", 26, u"Gantt", u"Projektmanagement", D::easy, true, true, true, true},
    {K::nutzwertanalyse, u"nutzwertanalyse", 27, u"Nutzwertanalyse", u"Projektmanagement", D::easy, true, true, true, true},
    {K::topology, u"topology", 35, u"Topologie", u"Netzwerktechnik", D::hard, true, true, false, false},
    {K::networkBuilder, u"networkBuilder", 36, u"Netzwerk bauen", u"Netzwerktechnik", D::hard, true, true, false, false},
    {K::pcBuilder, u"pcBuilder", 37, u"PC bauen", u"IT-Systeme", D::easy, true, true, false, false},
    {K::umlClass, u"umlClass", 38, u"UML Klassendiagramm", u"UML / Diagramme", D::easy, true, false, true, true},
    {K::umlUseCase, u"umlUseCase", 39, u"UML Use-Case", u"UML / Diagramme", D::easy, true, false, true, true},
    {K::umlSequence, u"umlSequence", 40, u"UML Sequenzdiagramm", u"UML / Diagramme", D::hard, false, false, true, false},
    {K::umlActivity, u"umlActivity", 41, u"UML Aktivitätsdiagramm", u"UML / Diagramme", D::hard, true, false, true, true},
    {K::umlState, u"umlState", 44, u"UML Zustandsdiagramm", u"UML / Diagramme", D::hard, false, false, true, false},
    {K::bpmn, u"bpmn", 42, u"BPMN-Prozessdiagramm", u"UML / Diagramme", D::hard, false, false, true, true},
    {K::epk, u"epk", 43, u"EPK (Prozesskette)", u"UML / Diagramme", D::hard, false, false, true, true},
    {K::erDiagram, u"erDiagram", 45, u"ER-Diagramm", u"Datenbanken", D::hard, true, false, true, true},
    {K::relModel, u"relModel", 46, u"Datenbankmodell", u"Datenbanken", D::hard, false, false, true, true},
    {K::handelsKalkulation, u"handelsKalkulation", 28, u"Handelskalkulation", u"BWL", D::easy, true, true, true, true},
    {K::deckungsbeitrag, u"deckungsbeitrag", 29, u"Deckungsbeitrag", u"BWL", D::easy, true, true, true, true},
    {K::abschreibung, u"abschreibung", 30, u"Abschreibung", u"BWL", D::easy, true, true, true, true},
    {K::wisoSozialversicherung, u"wisoSozialversicherung", 31, u"Sozialversicherung", u"WiSo", D::easy, true, true, true, true},
    {K::wisoKuendigung, u"wisoKuendigung", 32, u"Kündigungsfrist", u"WiSo", D::easy, true, true, true, true},
    {K::wisoGeschaeftsfaehigkeit, u"wisoGeschaeftsfaehigkeit", 33, u"Geschäftsfähigkeit", u"WiSo", D::easy, true, true, true, true},
    {K::wisoRechtsform, u"wisoRechtsform", 34, u"Rechtsform", u"WiSo", D::easy, true, true, true, true},
    {K::cryptoCaesar, u"cryptoCaesar", 7, u"Caesar-Chiffre", u"IT-Sicherheit", D::easy, true, true, true, true},
    {K::cryptoXor, u"cryptoXor", 8, u"XOR-Verschlüsselung", u"IT-Sicherheit", D::easy, true, true, true, true},
    {K::cryptoTlsOrder, u"cryptoTlsOrder", 9, u"TLS-Handshake", u"IT-Sicherheit", D::easy, true, true, true, true},
    {K::httpRest, u"httpRest", 10, u"HTTP / REST", u"Programmierung", D::easy, false, false, true, false},
    {K::markupXml, u"markupXml", 11, u"XML", u"Datenformate", D::easy, true, true, true, false},
    {K::markupJson, u"markupJson", 12, u"JSON", u"Datenformate", D::easy, true, true, true, false},
    {K::regex, u"regex", 13, u"RegEx", u"Datenformate", D::easy, true, true, true, false},
    {K::handlungsschritt, u"handlungsschritt", 47, u"Handlungsschritt (mehrteilig)", u"Netzwerktechnik", D::medium, true, true, false, true},
};
constexpr int kKindCount = int(std::size(kRows));
static_assert(kKindCount == 48);

// Evaluated at compile time. A row out of place stops the build, where otherwise rowOf would
// quietly return the facts of another kind.
constexpr bool rowsFollowDeclarationOrder()
{
    for (int i = 0; i < kKindCount; ++i) {
        if (int(kRows[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowDeclarationOrder());

// There is no range check: the kind must be an enum value that has a row, so a number cast from
// outside has to be checked before it gets here.
const KindRow &rowOf(K kind)
{
    return kRows[int(kind)];
}

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

const QList<InstructorGeneratedKind> &instructorGeneratedKinds()
{
    // Built once, on the first call, so the returned reference stays valid. The order is that of
    // the enum; the picker's order comes from instructorGeneratedCatalog.
    static const QList<K> kinds = [] {
        QList<K> list;
        for (const KindRow &row : kRows)
            list.append(row.kind);
        return list;
    }();
    return kinds;
}

QString instructorGeneratedKindName(InstructorGeneratedKind kind)
{
    return text(rowOf(kind).name);
}

QString instructorGeneratedKindDebugText(InstructorGeneratedKind kind)
{
    return QStringLiteral("InstructorGeneratedKind.") + instructorGeneratedKindName(kind);
}

std::optional<InstructorGeneratedKind> instructorGeneratedKindFromName(const QString &name)
{
    // The match is exact and case-sensitive: "vlan" is found, "VLAN" and "vlan_3" are not.
    for (const KindRow &row : kRows) {
        if (name == QStringView(row.name))
            return row.kind;
    }
    return std::nullopt;
}

std::optional<InstructorGeneratedKind> instructorGeneratedKindFromNameOrId(const QString &key)
{
    for (const KindRow &row : kRows) {
        const QStringView name(row.name);
        // The underscore has to follow the name directly: "vlan_3" gives vlan, "vlans" gives
        // nothing. No name in the table contains an underscore, so at most one row can match and
        // the order of the rows does not matter.
        if (key == name || (key.startsWith(name) && key.size() > name.size() && key.at(name.size()) == u'_'))
            return row.kind;
    }
    return std::nullopt;
}

InstructorDifficulty instructorGeneratedDefaultDifficulty(InstructorGeneratedKind kind)
{
    return rowOf(kind).defaultDifficulty;
}

bool instructorGeneratedIsAp1Relevant(InstructorGeneratedKind kind)
{
    return rowOf(kind).ap1;
}

bool instructorGeneratedIsFisiTrack(InstructorGeneratedKind kind)
{
    return rowOf(kind).fisi;
}

bool instructorGeneratedIsAeTrack(InstructorGeneratedKind kind)
{
    return rowOf(kind).ae;
}

bool instructorGeneratedIsFidpTrack(InstructorGeneratedKind kind)
{
    return rowOf(kind).fidp;
}

const QList<InstructorGeneratedMeta> &instructorGeneratedCatalog()
{
    static const QList<InstructorGeneratedMeta> catalog = [] {
        // Sorts the rows by placing each one in the slot its catalogRow names, then reads the
        // slots from first to last. vlan, eighth in the table, lands in slot 14.
        std::array<const KindRow *, kKindCount> byRow{};
        for (const KindRow &row : kRows)
            byRow[row.catalogRow] = &row;
        QList<InstructorGeneratedMeta> list;
        for (const KindRow *row : byRow)
            list.append({row->kind, text(row->title), text(row->group)});
        return list;
    }();
    return catalog;
}

const InstructorGeneratedMeta &instructorGeneratedMeta(InstructorGeneratedKind kind)
{
    // This works because the catalogue is filled by catalogRow, so that number is also the index
    // in the list. The reference points into the static catalogue and stays valid.
    return instructorGeneratedCatalog().at(rowOf(kind).catalogRow);
}

// As an expected answer, this text accepts whatever was given, as long as it is not blank.
const QString InstructorGenerated::kAnyAnswer = QStringLiteral("__any_answer__");

// " Größe 10 MB" becomes "groesse10mb". Both sides of a comparison must pass through here, or
// spelling variants such as "ä" and "ae" would count as different.
QString InstructorGenerated::norm(const QString &text)
{
    // Lower-casing comes first because the replacements below know only the small umlauts; "Ä" has
    // to be "ä" by then to become "ae".
    QString s = text.trimmed().toLower();
    s.remove(u' ');
    // A no-break space, as found in pasted text, is a different character from the blank removed
    // above.
    s.remove(QChar(0x00A0));
    s.replace(u'ä', QStringLiteral("ae"));
    s.replace(u'ö', QStringLiteral("oe"));
    s.replace(u'ü', QStringLiteral("ue"));
    s.replace(u'ß', QStringLiteral("ss"));
    return s;
}

namespace {

QStringList answerParts(const QString &normalised)
{
    // A run of separators counts as one, and empty pieces are dropped below: "a,;b/" gives "a" and
    // "b".
    static const QRegularExpression separators(QStringLiteral("[/|,;]+"));
    QStringList parts;
    for (const QString &part : normalised.split(separators)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts;
}

} // namespace

// An expected "A, B" accepts "a/b" and "a;b" but not "b/a", since the parts are compared in order.
bool InstructorGenerated::answersMatch(const QString &expected, const QString &given)
{
    const QString e = norm(expected);
    const QString g = norm(given);
    // An expected text that is blank matches nothing, not even a blank answer.
    if (e.isEmpty())
        return false;
    // The marker is compared in its raw form, before the normal comparison, which would accept
    // only the marker text itself.
    if (expected == kAnyAnswer)
        return !g.isEmpty();
    if (e == g)
        return true;
    const QStringList expectedParts = answerParts(e);
    // With fewer than two expected parts, only the whole comparison above counts, so an expected
    // "10" does not accept "10;".
    return expectedParts.size() >= 2 && answerParts(g) == expectedParts;
}
