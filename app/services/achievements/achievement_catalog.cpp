/*
 * Holds the table of badges and the colour and label of each rarity. The rows are compile-time
 * data with UTF-16 literals; the first call to all() converts them into AchievementDef objects,
 * and the lookups by number and by category scan that one shared list. The lookups hand out
 * copies, while all() returns a reference to the list itself.
 */
#include "services/achievements/achievement_catalog.h"

namespace {

using R = AchievementRarity;
using C = AchievementCategory;

// One badge as compile-time data. Raw literal pointers let the table be constexpr, and all() turns
// them into QString. There is no field for secrecy because all() derives it from the rarity.
struct Row {
    // The key of the badge: byNr and id() go by this number, not by the row's position, so it has
    // to be unique. With a duplicate, byNr would only find the first row. Unlocked badges are
    // stored under the text form of this number, so renumbering a row would hand its stored
    // unlocks to another badge or to none.
    int nr;
    // Also part of the image file name that AchievementBadgeImages::fileName builds, so a changed
    // title needs a renamed image.
    const char16_t *title;
    const char16_t *description;
    R rarity;
    C category;
};

// Secret badges are exactly those of the secret rarity.
constexpr Row kRows[] = {
    {1, u"Aller Anfang ist leicht", u"Erste Aufgabe richtig lösen", R::normal, C::progress},
    {2, u"Warmgelaufen", u"25 Aufgaben richtig lösen", R::normal, C::progress},
    {3, u"Jetzt wird\u2019s ernst", u"100 Aufgaben richtig lösen", R::rare, C::progress},
    {4, u"Nicht mehr aufzuhalten", u"500 Aufgaben richtig lösen", R::epic, C::progress},
    {5, u"Vierstellig", u"1.000 Aufgaben richtig lösen", R::legendary, C::progress},
    {6, u"Fehler 404: Fehler nicht gefunden", u"10 Aufgaben hintereinander richtig", R::rare, C::progress},
    {7, u"Unfehlbar", u"25 Aufgaben hintereinander richtig", R::epic, C::progress},
    {8, u"Einmal alles, bitte!", u"In jedem großen Lernbereich mindestens eine Aufgabe erfolgreich abschließen", R::epic,
     C::progress},
    {9, u"Maske sitzt", u"25 Subnetting-Aufgaben richtig", R::normal, C::network},
    {10, u"Subnetzmeister", u"100 Subnetting-Aufgaben richtig", R::epic, C::network},
    {11, u"Packet Whisperer", u"Je 10 Aufgaben aus Routing, VLAN, DNS und ARP richtig", R::epic, C::network},
    {12, u"It\u2019s always DNS", u"25 DNS-Aufgaben richtig", R::rare, C::network},
    {13, u"Türsteher", u"25 Firewall-/ACL-Aufgaben richtig", R::rare, C::network},
    {14, u"Kabelsalat", u"10 Netzwerkaufbauten erfolgreich abschließen", R::rare, C::network},
    {15, u"Das Kabel war\u2019s!", u"10 Fehler in vorgegebenen Netzen finden", R::epic, C::network},
    {16, u"PC-Baumeister", u"10 PCs erfolgreich zusammenbauen und starten", R::rare, C::network},
    {17, u"RAIDers of the Lost Data", u"25 RAID-Aufgaben richtig lösen", R::rare, C::network},
    {46, u"Ave, Caesar!", u"10 Caesar-Verschlüsselungs-Aufgaben richtig", R::rare, C::network},
    {47, u"XOR und fertig", u"10 XOR-Verschlüsselungs-Aufgaben richtig", R::rare, C::network},
    {48, u"Handshake gelungen", u"10 TLS-Handshake-Aufgaben richtig", R::rare, C::network},
    {49, u"Voll verschlüsselt", u"Je 5 Aufgaben aus Caesar, XOR und TLS richtig", R::epic, C::network},
    {18, u"Hello Database", u"Erste SQL-Aufgabe richtig lösen", R::normal, C::code},
    {19, u"JOIN the Dark Side", u"JOIN-Kapitel des SQL-Kurses abschließen", R::rare, C::code},
    {20, u"SELECT * FROM Wissen", u"Kompletten SQL-Kurs abschließen", R::epic, C::code},
    {21, u"Held von Vizirir", u"SQL: Dodiz aze Viderev komplett abschließen", R::legendary, C::code},
    {22, u"sudo kann ich nicht helfen", u"Linux-Kurs vollständig abschließen", R::epic, C::code},
    {23, u"C:\\> Ich weiß, was ich tue", u"CMD-Kurs vollständig abschließen", R::epic, C::code},
    {24, u"It works on my branch", u"Git-Kurs vollständig abschließen", R::epic, C::code},
    {25, u"Code verstanden", u"25 Schreibtischtests richtig lösen", R::rare, C::code},
    {26, u"Das hat System", u"Erste Diagramm-Aufgabe erfolgreich lösen", R::normal, C::diagrams},
    {27, u"UMLtimate", u"Klassen-, Use-Case-, Sequenz- und Aktivitätsdiagramm-Aufgabe erfolgreich lösen", R::epic,
     C::diagrams},
    {28, u"Beziehungskiste", u"ER-Diagramm-Aufgabe erfolgreich lösen", R::normal, C::diagrams},
    {50, u"Schlüsselgewalt", u"Relationenmodell-Aufgabe erfolgreich lösen (PK/FK)", R::normal, C::diagrams},
    {29, u"Netzwerkarchitekt", u"Ersten Netzplan erfolgreich erstellen/auswerten", R::rare, C::diagrams},
    {30, u"Alles nach Plan", u"Gantt-Aufgabe erfolgreich abschließen", R::rare, C::diagrams},
    {51, u"Nutzenmaximierer", u"Nutzwertanalyse-Aufgabe erfolgreich lösen", R::normal, C::diagrams},
    {31, u"Generalprobe", u"Erste Prüfungssimulation vollständig abschließen", R::normal, C::exam},
    {32, u"Bestanden ist bestanden", u"Prüfungssimulation mit \u226550 % bestehen", R::normal, C::exam},
    {33, u"Prüfungsreif", u"Prüfungssimulation mit \u226580 % abschließen", R::epic, C::exam},
    {34, u"IHK kann kommen", u"Prüfungssimulation mit \u226590 % abschließen", R::legendary, C::exam},
    {35, u"Punktlandung", u"Prüfungssimulation mit exakt 50 % abschließen", R::secret, C::exam},
    {36, u"Aus Schwäche wird Stärke", u"Einen erkannten Schwäche-Bereich erfolgreich aus der Schwächenliste herauslernen",
     R::epic, C::exam},
    {37, u"Überlebenskünstler", u"25 richtige Antworten in einem Survival-Lauf", R::rare, C::quiz},
    {38, u"Unsterblich", u"50 richtige Antworten in einem Survival-Lauf", R::legendary, C::quiz},
    {39, u"Duellist", u"Erstes PvP-Match gewinnen", R::normal, C::quiz},
    {40, u"Endgegner", u"25 PvP-Matches gewinnen", R::epic, C::quiz},
    {41, u"Teil der Community", u"Discord-Community über die App öffnen", R::normal, C::community},
    {42, u"42", u"42 Aufgaben an einem Kalendertag richtig lösen", R::secret, C::community},
    {43, u"Nachtschicht", u"Zwischen 00:00 und 04:00 Uhr eine Aufgabe richtig lösen", R::secret, C::community},
    {44, u"Frühschicht", u"Zwischen 05:00 und 06:00 Uhr eine Aufgabe richtig lösen", R::secret, C::community},
    {45, u"Achievement unlocked", u"Erstes geheimes Achievement finden", R::secret, C::community},
};

} // namespace

namespace AchievementRarityX {

namespace {
// The colour is laid out as 0xAARRGGBB; the leading FF makes it opaque.
struct RarityLook {
    QRgb color;
    const char16_t *label;
};
// Indexed by the rarity.
constexpr RarityLook kLooks[] = {
    {0xFF78909C, u"Normal"}, {0xFF1E88E5, u"Selten"}, {0xFF8E24AA, u"Episch"},
    {0xFFF9A825, u"Legendär"}, {0xFF00897B, u"Geheim"},
};
} // namespace

// The enumerator's position selects the entry: epic is 2 and gives 0xFF8E24AA. The looks must
// therefore stay in the order of AchievementRarity, and a new rarity needs an entry at the same
// position, or the index runs past the array.
QColor color(AchievementRarity rarity)
{
    // fromRgba takes the alpha from the value, whereas the QColor constructor for a QRgb ignores
    // it.
    return QColor::fromRgba(kLooks[int(rarity)].color);
}

// Follows the same index rule as color(): legendary is 3 and gives "Legendär". The literal ends
// with a null character, so fromUtf16 needs no length.
QString label(AchievementRarity rarity)
{
    return QString::fromUtf16(kLooks[int(rarity)].label);
}

} // namespace AchievementRarityX

// Pads to width 2 in base 10 with zeros, so 7 becomes "07" and 46 stays "46". With a fixed width,
// sorting the ids as text also sorts them by number; a three-digit badge number would end that.
QString AchievementDef::id() const
{
    return QStringLiteral("%1").arg(nr, 2, 10, QLatin1Char('0'));
}

namespace AchievementCatalog {

const QList<AchievementDef> &all()
{
    // The lambda runs once, on the first call, and C++ guards this initialisation even when
    // several threads arrive together. Later calls return the same const list.
    static const QList<AchievementDef> defs = [] {
        QList<AchievementDef> list;
        for (const Row &row : kRows) {
            // Deriving the flag from the rarity keeps the two in step: badge 42 has R::secret and
            // gets true, badge 41 has R::normal and gets false.
            list.append(AchievementDef{row.nr, QString::fromUtf16(row.title), QString::fromUtf16(row.description),
                                       row.rarity, row.category, row.rarity == R::secret});
        }
        return list;
    }();
    return defs;
}

// Stops at the first match and returns a copy. A number outside the table, such as 0 or 52, gives
// nullopt, which AchievementStore uses to skip unknown badges.
std::optional<AchievementDef> byNr(int nr)
{
    for (const AchievementDef &def : all()) {
        if (def.nr == nr)
            return def;
    }
    return std::nullopt;
}

// Keeps the catalogue order, which is not numeric: diagrams gives 26, 27, 28, 50, 29, 30, 51.
QList<AchievementDef> forCategory(AchievementCategory category)
{
    QList<AchievementDef> list;
    for (const AchievementDef &def : all()) {
        if (def.category == category)
            list.append(def);
    }
    return list;
}

} // namespace AchievementCatalog
