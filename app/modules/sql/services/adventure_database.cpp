/*
 * Builds the SQL text that creates and fills a small Norse world in German or English wording; it
 * opens no database itself. The constant arrays hold each row with both wordings, and inserts
 * turns them into one INSERT per table, for all rows or for listed ids. Seed and patch both draw
 * on these arrays, so their rows cannot drift apart. The schema has to run before the seed, and
 * the patch expects a world that already has its places.
 */
#include "services/adventure_database.h"

#include "services/sql_schema_locale.h"

#include <QList>

#include <algorithm>
#include <initializer_list>

namespace {

// One text in the two wordings of the world; an empty English text means "same as German".
struct Word {
    // Both point at string literals, which live as long as the program. Names that are the same in
    // both languages, such as Eirik, leave en null.
    const char16_t *de;
    const char16_t *en = nullptr;
    QString in(bool english) const { return QString::fromUtf16(english && en ? en : de); }
};

struct Place {
    int id;
    Word name, description;
};
struct Hero {
    int id;
    Word name, title;
    int placeId, health;
};
struct Thing {  // items and creatures share their shape
    int id;
    Word name, kind;
    // number lands in wert for items and in gefahr for creatures, or in their English
    // counterparts. placeId has to be an id from places.
    int placeId, number;
};
struct Rune {
    int id;
    Word symbol, meaning;
    int placeId;  // 0: no place
};

const Place places[] = {
    {1, {u"Nebelstrand", u"Mistshore"}, {u"Kalter Strand voller Treibholz und Runensteine", u"Cold beach full of driftwood and rune stones"}},
    {2, {u"Fjordwacht", u"Fjordwatch"}, {u"Holzburg am Fjord, Rauch steigt aus den Schornsteinen", u"Timber fort by the fjord, smoke rising from chimneys"}},
    {3, {u"Eisenhain", u"Ironwood"}, {u"Dunkler Wald, in dem Äxte und Heulen zu hören sind", u"Dark forest where axes and howls echo"}},
    {4, {u"Thors Tempel", u"Thor Temple"}, {u"Alte Steine unter Nordlicht", u"Ancient stones under northern lights"}},
};

const Hero heroes[] = {
    {1, {u"Eirik"}, {u"Runenleser", u"Rune Reader"}, 1, 12},
    {2, {u"Sigrid"}, {u"Schildmaid", u"Shieldmaiden"}, 2, 18},
    {3, {u"Bjorn"}, {u"Schmied", u"Smith"}, 2, 15},
    {4, {u"Torsten"}, {u"Tempelschmied", u"Temple Smith"}, 4, 14},
};

const Thing items[] = {
    {1, {u"Treibholz-Schild", u"Driftwood Shield"}, {u"Ruestung", u"Armor"}, 1, 5},
    {2, {u"Rostige Axt", u"Rusty Axe"}, {u"Waffe", u"Weapon"}, 1, 8},
    {3, {u"Runenstein", u"Rune Stone"}, {u"Magie", u"Magic"}, 1, 20},
    {4, {u"Trockenfisch", u"Dried Fish"}, {u"Vorrat", u"Supply"}, 1, 2},
    {5, {u"Eisenhelm", u"Iron Helm"}, {u"Ruestung", u"Armor"}, 2, 25},
    {6, {u"Honigmet", u"Honey Mead"}, {u"Vorrat", u"Supply"}, 2, 6},
    {7, {u"Wolfspelz", u"Wolf Pelt"}, {u"Ruestung", u"Armor"}, 3, 15},
    {8, {u"Silberamulett", u"Silver Amulet"}, {u"Magie", u"Magic"}, 4, 40},
    {9, {u"Moosdolch", u"Moss Dagger"}, {u"Waffe", u"Weapon"}, 3, 12},
    {10, {u"Knochenamulett", u"Bone Amulet"}, {u"Magie", u"Magic"}, 3, 18},
    {11, {u"Donnerkeil", u"Thunderbolt"}, {u"Waffe", u"Weapon"}, 4, 55},
    {12, {u"Opferhonig", u"Offering Honey"}, {u"Vorrat", u"Supply"}, 4, 9},
    {13, {u"Blitzsplitter", u"Lightning Shard"}, {u"Magie", u"Magic"}, 4, 33},
    {14, {u"Steinkoller", u"Stone Cuirass"}, {u"Ruestung", u"Armor"}, 4, 28},
};

// Rows 1 and 3 differ only in their id, so a DISTINCT over the names gives ten values for the
// eleven rows.
const Thing creatures[] = {
    {1, {u"Strandkrabbe", u"Shore Crab"}, {u"Tier", u"Beast"}, 1, 1},
    {2, {u"Nebelgeist", u"Mist Spirit"}, {u"Geist", u"Spirit"}, 1, 4},
    {3, {u"Strandkrabbe", u"Shore Crab"}, {u"Tier", u"Beast"}, 1, 1},
    {4, {u"Wachtwolf", u"Watch Wolf"}, {u"Tier", u"Beast"}, 2, 3},
    {5, {u"Draugr"}, {u"Untoter", u"Undead"}, 3, 7},
    {6, {u"Rabenbote", u"Raven Messenger"}, {u"Tier", u"Beast"}, 4, 2},
    {7, {u"Waldschatten", u"Forest Shade"}, {u"Geist", u"Spirit"}, 3, 5},
    {8, {u"Eisenbär", u"Iron Bear"}, {u"Tier", u"Beast"}, 3, 6},
    {9, {u"Tempelwächter", u"Temple Guardian"}, {u"Geist", u"Spirit"}, 4, 8},
    {10, {u"Blitzwicht", u"Spark Wisp"}, {u"Geist", u"Spirit"}, 4, 4},
    {11, {u"Opferhirsch", u"Offering Stag"}, {u"Tier", u"Beast"}, 4, 1},
};

const Rune runes[] = {
    {1, {u"Fehu"}, {u"Reichtum", u"Wealth"}, 1},
    {2, {u"Uruz"}, {u"Kraft", u"Strength"}, 1},
    {3, {u"Ansuz"}, {u"Weisheit", u"Wisdom"}, 4},
    {4, {u"Raidho"}, {u"Reise", u"Journey"}, 0},
    {5, {u"Thurisaz"}, {u"Dorn", u"Thorn"}, 4},
    {6, {u"Kenaz"}, {u"Fackel", u"Torch"}, 0},
};

// Makes an SQL string literal by doubling the single quotes inside: Thor's becomes 'Thor''s'.
// Otherwise a quote in a text would end the literal early.
QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString num(int value)
{
    return QString::number(value);
}

// Names of tables and columns in the wording of the language.
struct Names {
    bool english;
    QString operator()(const char *german) const
    {
        const QString word = QLatin1String(german);
        // The target is fixed to en and not the caller's code, because the world has just two
        // wordings: es gets the same names as en.
        return english ? SqlSchemaLocale::vizirirSql(word, QStringLiteral("en")) : word;
    }
};

// An empty list means every row, so it cannot ask for none; to leave the places out, inserts has
// withPlaces instead.
bool wanted(int id, std::initializer_list<int> ids)
{
    return ids.size() == 0 || std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One INSERT of the rows whose ids are listed (all rows for an empty list), a tuple per line.
template <class Row, size_t N, class Tuple>
QString insert(const QString &head, const Row (&table)[N], std::initializer_list<int> ids, Tuple tuple)
{
    // Rows come out in array order, whatever order the ids are listed in, and ids without a row
    // are passed over. At least one row must match, since VALUES needs a tuple after it.
    QStringList lines;
    for (const Row &row : table) {
        if (wanted(row.id, ids))
            lines << QStringLiteral("  (") + tuple(row) + QLatin1Char(')');
    }
    return head + QStringLiteral(" VALUES\n") + lines.join(QStringLiteral(",\n")) + QLatin1Char(';');
}

struct Inserts {
    QString place, hero, item, creature, rune;
};

Inserts inserts(const QString &languageCode, const QString &verb, std::initializer_list<int> heroIds,
                std::initializer_list<int> itemIds, std::initializer_list<int> creatureIds,
                std::initializer_list<int> runeIds, bool withPlaces)
{
    // One flag drives both the names in the heads and the texts in the tuples, so an English table
    // never receives German rows. Each head lists its columns in the order its lambda writes the
    // values; change them together.
    const bool en = SqlSchemaLocale::usesEnglishSchema(languageCode);
    const Names n{en};
    Inserts out;
    if (withPlaces) {
        out.place = insert(verb + n("ort") + QStringLiteral(" (id, name, ") + n("beschreibung") + QLatin1Char(')'),
                           places, {}, [en](const Place &p) -> QString {
                               return num(p.id) + QStringLiteral(", ") + quoted(p.name.in(en)) + QStringLiteral(", ")
                                   + quoted(p.description.in(en));
                           });
    }
    out.hero = insert(verb + n("held") + QStringLiteral(" (id, name, ") + n("titel") + QStringLiteral(", ") + n("ort_id")
                          + QStringLiteral(", ") + n("leben") + QLatin1Char(')'),
                      heroes, heroIds, [en](const Hero &h) -> QString {
                          return num(h.id) + QStringLiteral(", ") + quoted(h.name.in(en)) + QStringLiteral(", ")
                              + quoted(h.title.in(en)) + QStringLiteral(", ") + num(h.placeId) + QStringLiteral(", ")
                              + num(h.health);
                      });
    // Serves items and creatures alike because both heads have the same column order, with the
    // number last. Item 2 in German becomes (2, 'Rostige Axt', 'Waffe', 1, 8).
    const auto thing = [en](const Thing &t) -> QString {
        return num(t.id) + QStringLiteral(", ") + quoted(t.name.in(en)) + QStringLiteral(", ") + quoted(t.kind.in(en))
            + QStringLiteral(", ") + num(t.placeId) + QStringLiteral(", ") + num(t.number);
    };
    out.item = insert(verb + n("gegenstand") + QStringLiteral(" (id, name, ") + n("art") + QStringLiteral(", ")
                          + n("ort_id") + QStringLiteral(", ") + n("wert") + QLatin1Char(')'),
                      items, itemIds, thing);
    out.creature = insert(verb + n("wesen") + QStringLiteral(" (id, name, ") + n("art") + QStringLiteral(", ")
                              + n("ort_id") + QStringLiteral(", ") + n("gefahr") + QLatin1Char(')'),
                          creatures, creatureIds, thing);
    out.rune = insert(verb + QStringLiteral("rune (id, ") + n("zeichen") + QStringLiteral(", ") + n("bedeutung")
                          + QStringLiteral(", ") + n("ort_id") + QLatin1Char(')'),
                      runes, runeIds, [en](const Rune &r) -> QString {
                          // Place 0 is written as NULL, since no place has that id and this
                          // table's column may be null: rune 4 becomes (4, 'Raidho', 'Reise',
                          // NULL) in German.
                          return num(r.id) + QStringLiteral(", ") + quoted(r.symbol.in(en)) + QStringLiteral(", ")
                              + quoted(r.meaning.in(en)) + QStringLiteral(", ")
                              + (r.placeId ? num(r.placeId) : QStringLiteral("NULL"));
                      });
    return out;
}

} // namespace

namespace NordlandDatabase {

QString schemaSqlFor(const QString &languageCode)
{
    const Names n{SqlSchemaLocale::usesEnglishSchema(languageCode)};
    const QString ort = n("ort");
    const QString placeRef = QStringLiteral(" INTEGER NOT NULL REFERENCES ") + ort + QStringLiteral("(id)");
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (\n  id INTEGER PRIMARY KEY,\n  name TEXT NOT NULL,\n  %2 TEXT NOT NULL\n)")
                      .arg(ort, n("beschreibung"));
    statements << QStringLiteral("CREATE TABLE %1 (\n  id INTEGER PRIMARY KEY,\n  name TEXT NOT NULL,\n  %2 TEXT NOT NULL,\n"
                                 "  %3%4,\n  %5 INTEGER NOT NULL\n)")
                      .arg(n("held"), n("titel"), n("ort_id"), placeRef, n("leben"));
    statements << QStringLiteral("CREATE TABLE %1 (\n  id INTEGER PRIMARY KEY,\n  name TEXT NOT NULL,\n  %2 TEXT NOT NULL,\n"
                                 "  %3%4,\n  %5 INTEGER NOT NULL\n)")
                      .arg(n("gegenstand"), n("art"), n("ort_id"), placeRef, n("wert"));
    statements << QStringLiteral("CREATE TABLE %1 (\n  id INTEGER PRIMARY KEY,\n  name TEXT NOT NULL,\n  %2 TEXT NOT NULL,\n"
                                 "  %3%4,\n  %5 INTEGER NOT NULL\n)")
                      .arg(n("wesen"), n("art"), n("ort_id"), placeRef, n("gefahr"));
    // Unlike placeRef, this reference leaves out NOT NULL, which is what lets runes without a
    // place be stored.
    statements << QStringLiteral("CREATE TABLE rune (\n  id INTEGER PRIMARY KEY,\n  %1 TEXT NOT NULL,\n  %2 TEXT NOT NULL,\n"
                                 "  %3 INTEGER REFERENCES %4(id)\n)")
                      .arg(n("zeichen"), n("bedeutung"), n("ort_id"), ort);
    return statements.join(QStringLiteral(";\n\n")) + QLatin1Char(';');
}

QString seedSqlFor(const QString &languageCode)
{
    // The four empty lists select all rows. Places go in first so that the rows pointing to them
    // find their target. A plain INSERT fails if these ids already exist.
    const Inserts i = inserts(languageCode, QStringLiteral("INSERT INTO "), {}, {}, {}, {}, true);
    return QStringList{i.place, i.hero, i.item, i.creature, i.rune}.join(QStringLiteral("\n\n"));
}

QString patchSqlFor(const QString &languageCode)
{
    // OR IGNORE skips a row whose id is already there, so the patch can run repeatedly and leaves
    // existing rows as they are. It writes no places, yet its rows point to places 3 and 4, which
    // therefore have to exist. A row added to the arrays above is carried by this patch only if
    // its id is listed here.
    const Inserts i = inserts(languageCode, QStringLiteral("INSERT OR IGNORE INTO "), {4}, {9, 10, 11, 12, 13, 14},
                              {7, 8, 9, 10, 11}, {5, 6}, false);
    return QStringList{i.hero, i.item, i.creature, i.rune}.join(QStringLiteral("\n\n"));
}

QStringList tableNamesFor(const QString &languageCode)
{
    // These words are written out by hand, so they have to match what Names yields in
    // schemaSqlFor, and their order has to follow the CREATE statements there.
    if (SqlSchemaLocale::usesEnglishSchema(languageCode))
        return {QStringLiteral("place"), QStringLiteral("hero"), QStringLiteral("item"), QStringLiteral("creature"), QStringLiteral("rune")};
    return {QStringLiteral("ort"), QStringLiteral("held"), QStringLiteral("gegenstand"), QStringLiteral("wesen"), QStringLiteral("rune")};
}

QStringList splitStatements(const QString &sql)
{
    QStringList statements;
    // The cut takes no notice of quotes, and the semicolons themselves are dropped. "A; B;" gives
    // three pieces, the last one empty, and the test below leaves A and B.
    for (const QString &piece : sql.split(QLatin1Char(';'))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            statements << trimmed;
    }
    return statements;
}

} // namespace NordlandDatabase
