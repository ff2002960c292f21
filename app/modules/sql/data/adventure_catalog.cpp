/*
 * Turns a constant table of 32 quest rows into the quest list the adventure pages read, and gives
 * the chapters their text names. The UTF-16 literals are converted to Qt strings once, on the
 * first call of all(). questsFor, allIds and find then read that one shared list, so they agree on
 * ids and contents. The screens address a quest by its id, or by its position in a chapter's
 * sorted list, and a chapter by its index. The order of the enum, the name array and the chapter
 * list must therefore stay the same.
 */
#include "data/adventure_catalog.h"

#include <algorithm>

// Uses the enum value as an index into a fixed name array: eisenhain has the value 2 and gives
// "eisenhain". The value is not range checked, so callers may pass nothing but real enumerators,
// not an integer cast from outside.
QString adventureChapterName(AdventureChapter chapter)
{
    // One entry per enumerator, in the order of the enum. A chapter added to the enum needs its
    // name here at the same position, or the lookup reads the wrong name or runs past the end of
    // the array.
    static const char *const names[] = {"ankunft", "fjordwacht", "eisenhain", "thorsTempel"};
    return QLatin1String(names[int(chapter)]);
}

// Builds on adventureChapterName, so a changed name shows up in both texts: thorsTempel becomes
// "AdventureChapter.thorsTempel".
QString adventureChapterText(AdventureChapter chapter)
{
    return QStringLiteral("AdventureChapter.") + adventureChapterName(chapter);
}

// The parameter has no name because the enum has one value and the answer is therefore constant. A
// second check mode needs a real case distinction here.
QString questCheckModeText(QuestCheckMode)
{
    return QStringLiteral("QuestCheckMode.resultMatch");
}

// The position in this list is the chapter index that the map page receives and resolves through
// chapterAt. Index 1 must therefore be fjordwacht, as in the enum.
const QList<AdventureChapter> &allAdventureChapters()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid and callers may keep it.
    static const QList<AdventureChapter> chapters = {AdventureChapter::ankunft, AdventureChapter::fjordwacht,
                                                     AdventureChapter::eisenhain, AdventureChapter::thorsTempel};
    return chapters;
}

namespace {

// The raw form of a quest. Plain pointers to literals let the table exist without building any
// QString at start-up. The rows are filled by position, and several neighbouring fields share one
// type, so swapping title and teaser in a row, or reordering these fields, still compiles and puts
// texts in the wrong place.
struct QuestRow {
    // Runs from adv_01 to adv_32 across the chapters and must be unique, since find returns the
    // first match. Completed quests are remembered by this id, so a changed id makes a finished
    // quest count as not done.
    const char16_t *id;
    // Decides which questsFor list the row lands in; the blocks of the table are not evaluated,
    // just this value.
    AdventureChapter chapter;
    // Starts again at 1 in each chapter and runs to 8. It is the sort key of questsFor and the
    // number in front of the landmark on the map, so gaps or duplicates would show there.
    int order;
    const char16_t *title;
    const char16_t *teaser;
    // The task text itself; a blank line, written \n\n, separates the scene from what is to be
    // queried. Column names and aliases asked for here must match those in solutionSql.
    const char16_t *story;
    // The help text the player pays for, so it points to the technique without spelling out the
    // finished statement.
    const char16_t *hint;
    // The reference whose result the learner's result is compared with. Its column list, aliases
    // and filters have to agree with the story: adv_14 asks for a column named anzahl, so the
    // reference counts AS anzahl.
    const char16_t *solutionSql;
    // True in this table exactly where the reference has an ORDER BY, as in adv_08, adv_13 or
    // adv_30. SQL promises no row order without one, so a row such as adv_03 must leave it false;
    // otherwise a right answer could fail on order alone.
    bool orderMatters;
};

// Where a sort key has ties (the two shore crabs, the creatures of equal danger), the reference
// and the story name a second key, so one right answer has one row order.
const QuestRow rows[] = {
        {u"adv_01", AdventureChapter::ankunft, 1,
         u"Wer bin ich?",
         u"Lies deinen Heldeneintrag.",
         u"Salz auf den Lippen. Wind peitscht über den Strand.\n\nIrgendwo in den Tabellen Vizirirs steht, wer du bist. Dein Eintrag trägt die id 1 in der Tabelle held.\n\nFinde dich selbst.",
         u"Alle Spalten holen und auf genau diesen einen Eintrag eingrenzen.",
         u"SELECT * FROM held WHERE id = 1;",
         false},
        {u"adv_02", AdventureChapter::ankunft, 2,
         u"Name und Titel",
         u"Nur name und titel.",
         u"Die Runen flüstern nur das Nötigste.\n\nZeige name und titel des Helden mit id = 1 – in genau dieser Reihenfolge.",
         u"Statt alle Spalten: nur die gewünschten, kommasepariert – Reihenfolge zählt.",
         u"SELECT name, titel FROM held WHERE id = 1;",
         false},
        {u"adv_03", AdventureChapter::ankunft, 3,
         u"Karte Vizirirs",
         u"Orte mit Name und Beschreibung.",
         u"Eine Karte aus Licht erscheint – die Tabelle ort.\n\nLies name und beschreibung aller bekannten Orte.",
         u"Ohne Filter siehst du alle Zeilen der Tabelle.",
         u"SELECT name, beschreibung FROM ort;",
         false},
        {u"adv_04", AdventureChapter::ankunft, 4,
         u"Strandfund",
         u"Gegenstände am Nebelstrand.",
         u"Etwas knirscht unter deinen Stiefeln.\n\nDer Nebelstrand hat ort_id = 1. Zeige nicht nur die Namen – hole alles von allen Gegenständen, die hier liegen (alle Spalten).",
         u"Alle Spalten der Gegenstände, die an diesem Strand liegen.",
         u"SELECT * FROM gegenstand WHERE ort_id = 1;",
         false},
        {u"adv_05", AdventureChapter::ankunft, 5,
         u"Schatten im Gischt",
         u"Wesen am Strand – name und art.",
         u"Schatten bewegen sich im Nebel.\n\nGib name und art aller Wesen am Nebelstrand (ort_id = 1) aus.",
         u"Spalten wählen und Ort filtern – beides in einer Abfrage.",
         u"SELECT name, art FROM wesen WHERE ort_id = 1;",
         false},
        {u"adv_06", AdventureChapter::ankunft, 6,
         u"Keine Doppelgänger",
         u"DISTINCT art am Strand.",
         u"2 Krabben und ein Nebelgeist. Du möchtest genau wissen, welche Arten hier leben.\n\nSchau, dass keine art doppelt angezeigt wird – nur Wesen am Nebelstrand (ort_id = 1).",
         u"Doppelte Werte in der ausgewählten Spalte nur einmal anzeigen.",
         u"SELECT DISTINCT art FROM wesen WHERE ort_id = 1;",
         false},
        {u"adv_07", AdventureChapter::ankunft, 7,
         u"Runen umdeuten",
         u"AS – neue Namen für Spalten.",
         u"Dir fällt die Tabelle rune in die Hände. Die Überschriften passen dem Orakel nicht.\n\nZeige die Spalten zeichen und bedeutung – nenne zeichen in der Ausgabe „rune“ und bedeutung „sinn“.",
         u"Gib einer Spalte in der Ausgabe einen neuen Namen.",
         u"SELECT zeichen AS rune, bedeutung AS sinn FROM rune;",
         false},
        {u"adv_08", AdventureChapter::ankunft, 8,
         u"Gefahr zuerst",
         u"Nach gefahr absteigend sortieren.",
         u"Die Zeit bei den Riesen hat dich gelehrt, Gefahren zu sortieren.\n\nHole alles von allen Wesen am Nebelstrand (ort_id = 1) – alle Spalten – und sortiere absteigend nach gefahr (höchste Gefahr zuerst). Bei gleicher Gefahr entscheidet die id (aufsteigend).",
         u"Für die höchste Gefahr zuerst brauchst du die andere Sortierrichtung.",
         u"SELECT * FROM wesen WHERE ort_id = 1 ORDER BY gefahr DESC, id;",
         true},
        {u"adv_09", AdventureChapter::fjordwacht, 1,
         u"Tor zur Wacht",
         u"Helden mit ort_id = 2.",
         u"Rauch steigt aus den Schornsteinen. Die Holzburg der Fjordwacht öffnet ein Tor.\n\nZeige name und titel aller Helden, die hier sind (ort_id = 2) – in genau dieser Spaltenreihenfolge.",
         u"Wie am Strand – diesmal die Helden an der Fjordwacht.",
         u"SELECT name, titel FROM held WHERE ort_id = 2;",
         false},
        {u"adv_10", AdventureChapter::fjordwacht, 2,
         u"Wertvolles Zeug",
         u"Gegenstände mit wert > 10.",
         u"Ein Wächter mustert dich: „Nur was mehr wert ist als zehn Goldstücke, zählt hier.“\n\nGib name und wert aller Gegenstände mit ort_id = 2 aus, deren wert größer als 10 ist.",
         u"Zwei Bedingungen müssen gleichzeitig gelten: Ort und Wert.",
         u"SELECT name, wert FROM gegenstand WHERE ort_id = 2 AND wert > 10;",
         false},
        {u"adv_11", AdventureChapter::fjordwacht, 3,
         u"Wo stehe ich?",
         u"JOIN held und ort.",
         u"Die Runen wollen Ort und Namen in einer Zeile sehen.\n\nVerbinde held mit ort (über ort_id). Zeige für den Helden mit id = 1: held.name und den Ortsnamen als Spalte ort.",
         u"Zwei Tabellen über den Schlüssel verbinden. Der Ortsname braucht einen Alias.",
         u"SELECT held.name, ort.name AS ort FROM held JOIN ort ON held.ort_id = ort.id WHERE held.id = 1;",
         false},
        {u"adv_12", AdventureChapter::fjordwacht, 4,
         u"Lager der Wacht",
         u"Gegenstände der Fjordwacht per JOIN.",
         u"Im Lagerhaus stapeln sich Kisten – die Tabelle kennt nur ort_id.\n\nVerbinde gegenstand mit ort. Zeige gegenstand.name und ort.name als ort – aber nur Zeilen, bei denen der Ort „Fjordwacht“ heißt.",
         u"Filtern kannst du nach dem Namen aus ort – nicht nur nach der id.",
         u"SELECT gegenstand.name, ort.name AS ort FROM gegenstand JOIN ort ON gegenstand.ort_id = ort.id WHERE ort.name = 'Fjordwacht';",
         false},
        {u"adv_13", AdventureChapter::fjordwacht, 5,
         u"Gefährliche Pfade",
         u"Wesen mit gefahr ≥ 3 inkl. Ort.",
         u"Ein Späher warnt: Alles mit Gefahr 3 oder mehr ist meldepflichtig.\n\nVerbinde wesen mit ort. Zeige wesen.name, wesen.gefahr und ort.name als ort – nur wo gefahr >= 3. Sortiere nach gefahr absteigend, bei gleicher Gefahr nach wesen.name (aufsteigend).",
         u"Verknüpfen, filtern, dann nach Gefahr absteigend sortieren. „Mindestens“ zählt die Grenze mit.",
         u"SELECT wesen.name, wesen.gefahr, ort.name AS ort FROM wesen JOIN ort ON wesen.ort_id = ort.id WHERE wesen.gefahr >= 3 ORDER BY wesen.gefahr DESC, wesen.name;",
         true},
        {u"adv_14", AdventureChapter::fjordwacht, 6,
         u"Zählen im Lager",
         u"COUNT der Gegenstände.",
         u"Der Quartiermeister will eine Zahl, keine Liste.\n\nZähle, wie viele Gegenstände ort_id = 2 haben. Die Ergebnisspalte soll anzahl heißen.",
         u"Zählen und der Spalte den Namen anzahl geben.",
         u"SELECT COUNT(*) AS anzahl FROM gegenstand WHERE ort_id = 2;",
         false},
        {u"adv_15", AdventureChapter::fjordwacht, 7,
         u"Nach Art sortiert",
         u"GROUP BY art.",
         u"Im Schreibzimmer hängen Listen nach Art der Dinge.\n\nGruppiere alle Gegenstände nach art und zähle je Gruppe. Spalten: art und anzahl (COUNT).",
         u"Gleiche Arten zusammenfassen und je Gruppe zählen.",
         u"SELECT art, COUNT(*) AS anzahl FROM gegenstand GROUP BY art;",
         false},
        {u"adv_16", AdventureChapter::fjordwacht, 8,
         u"Schatz der Wacht",
         u"SUM der Werte am Fjord.",
         u"Sigrid klopft auf eine Truhe: „Was ist der ganze Kram hier wert?“\n\nSummiere wert aller Gegenstände mit ort_id = 2. Die Spalte soll gesamt heißen.",
         u"Werte addieren – und nur die Gegenstände an diesem Ort.",
         u"SELECT SUM(wert) AS gesamt FROM gegenstand WHERE ort_id = 2;",
         false},
        {u"adv_17", AdventureChapter::eisenhain, 1,
         u"Pfad in den Hain",
         u"Alles im Eisenhain.",
         u"Äste knacken. Irgendwo heult es.\n\nDer Eisenhain hat ort_id = 3. Hole alles von allen Wesen, die hier leben (alle Spalten).",
         u"Wie am Strand – diesmal die Wesen im Hain.",
         u"SELECT * FROM wesen WHERE ort_id = 3;",
         false},
        {u"adv_18", AdventureChapter::eisenhain, 2,
         u"Pelz und Muster",
         u"LIKE – Namen mit …pelz…",
         u"Ein Jäger murmelt: „Alles mit ‚pelz‘ im Namen ist begehrt.“\n\nGib name und wert aller Gegenstände aus, deren name irgendwo „pelz“ enthält (Groß/Klein egal – in SQLite reicht LIKE mit %pelz%).",
         u"Ein Muster: beliebig davor, das gesuchte Stück, beliebig danach.",
         u"SELECT name, wert FROM gegenstand WHERE name LIKE '%pelz%';",
         false},
        {u"adv_19", AdventureChapter::eisenhain, 3,
         u"Geist oder Untoter",
         u"IN – mehrere Arten.",
         u"Die Waldläufer fürchten zwei Arten besonders.\n\nZeige name, art und gefahr aller Wesen, deren art „Geist“ oder „Untoter“ ist – am besten mit IN.",
         u"Mehrere Arten auf einmal prüfen – ohne lange ODER-Kette.",
         u"SELECT name, art, gefahr FROM wesen WHERE art IN ('Geist', 'Untoter');",
         false},
        {u"adv_20", AdventureChapter::eisenhain, 4,
         u"Leere Runen",
         u"IS NULL – ortlose Runen.",
         u"Manche Runen gehören keinem Ort – ort_id ist leer.\n\nZeige zeichen und bedeutung aller Runen, bei denen ort_id NULL ist.",
         u"Leere Werte prüfst du nicht mit Gleichheit.",
         u"SELECT zeichen, bedeutung FROM rune WHERE ort_id IS NULL;",
         false},
        {u"adv_21", AdventureChapter::eisenhain, 5,
         u"Zwei Gefahren zuerst",
         u"ORDER BY + LIMIT.",
         u"Du willst nur die schlimmsten Begegnungen im Blick.\n\nHole name und gefahr aller Wesen, sortiert nach gefahr absteigend – aber nur die ersten zwei Zeilen (LIMIT 2).",
         u"Absteigend sortieren und nur die ersten zwei Zeilen behalten.",
         u"SELECT name, gefahr FROM wesen ORDER BY gefahr DESC LIMIT 2;",
         true},
        {u"adv_22", AdventureChapter::eisenhain, 6,
         u"Namen im Hain",
         u"JOIN – Wesen mit Ortsname.",
         u"Die Späherliste will Namen und Ortstext, nicht nur ort_id.\n\nVerbinde wesen mit ort. Zeige wesen.name und ort.name als ort – nur Zeilen, bei denen der Ort „Eisenhain“ heißt.",
         u"Wie in der Fjordwacht: verknüpfen und nach dem Ortsnamen filtern.",
         u"SELECT wesen.name, ort.name AS ort FROM wesen JOIN ort ON wesen.ort_id = ort.id WHERE ort.name = 'Eisenhain';",
         false},
        {u"adv_23", AdventureChapter::eisenhain, 7,
         u"Häufige Arten",
         u"GROUP BY + HAVING.",
         u"Im Moos liegt eine Tafel: „Nur Arten, die mindestens zweimal vorkommen, zählen als Schwarm.“\n\nGruppiere wesen nach art, zähle je Gruppe als anzahl – und behalte nur Gruppen mit anzahl >= 2 (HAVING, nicht WHERE).",
         u"Die Schwelle gilt für die Gruppe, nicht für einzelne Zeilen.",
         u"SELECT art, COUNT(*) AS anzahl FROM wesen GROUP BY art HAVING COUNT(*) >= 2;",
         false},
        {u"adv_24", AdventureChapter::eisenhain, 8,
         u"Wertvolle Arten",
         u"AVG + HAVING.",
         u"Ein Händler im Hain flüstert: „Zeig mir die Arten, deren durchschnittlicher wert über 12 liegt.“\n\nGruppiere gegenstand nach art. Spalten: art und schnitt (AVG von wert) – nur Gruppen mit AVG(wert) > 12.",
         u"Mittelwert pro Gruppe, dann Gruppen unter der Schwelle weglassen.",
         u"SELECT art, AVG(wert) AS schnitt FROM gegenstand GROUP BY art HAVING AVG(wert) > 12;",
         false},
        {u"adv_25", AdventureChapter::thorsTempel, 1,
         u"Portal der Steine",
         u"Ort id = 4.",
         u"Nordlicht flackert über alten Steinen. Der Pfad endet vor einem Portal – Thors Tempel, ort_id = 4.\n\nLies name und beschreibung dieses Ortes.",
         u"Die Tabelle der Orte – auf genau diesen einen filtern.",
         u"SELECT name, beschreibung FROM ort WHERE id = 4;",
         false},
        {u"adv_26", AdventureChapter::thorsTempel, 2,
         u"Opfergaben",
         u"Schätze am Tempel, teuerste zuerst.",
         u"Auf dem Altar liegen Gaben – die Tabelle gegenstand.\n\nZeige name und wert aller Gegenstände mit ort_id = 4, sortiert nach wert absteigend.",
         u"Filtern und nach Wert absteigend sortieren.",
         u"SELECT name, wert FROM gegenstand WHERE ort_id = 4 ORDER BY wert DESC;",
         true},
        {u"adv_27", AdventureChapter::thorsTempel, 3,
         u"Hüter des Nordlichts",
         u"Wesen am Tempel.",
         u"Schatten huschen zwischen den Säulen.\n\nGib name, art und gefahr aller Wesen mit ort_id = 4 aus – gefährlichste zuerst (ORDER BY gefahr DESC).",
         u"Drei Spalten, Ort filtern, nach gefahr absteigend sortieren.",
         u"SELECT name, art, gefahr FROM wesen WHERE ort_id = 4 ORDER BY gefahr DESC;",
         true},
        {u"adv_28", AdventureChapter::thorsTempel, 4,
         u"Zwischen den Werten",
         u"BETWEEN 25 und 45.",
         u"Eine Inschrift: „Nur Gaben zwischen 25 und 45 Gold zählen als würdige Opfer.“\n\nZeige name und wert der Tempel-Gegenstände (ort_id = 4), deren wert BETWEEN 25 AND 45 liegt (Grenzen inklusive).",
         u"Ein Bereichsvergleich – beide Grenzen zählen mit.",
         u"SELECT name, wert FROM gegenstand WHERE ort_id = 4 AND wert BETWEEN 25 AND 45;",
         false},
        {u"adv_29", AdventureChapter::thorsTempel, 5,
         u"Runen am Altar",
         u"JOIN – Tempelrunen.",
         u"Zwei Runen glühen am Altar – nicht nur als ort_id.\n\nVerbinde rune mit ort. Zeige rune.zeichen, rune.bedeutung und ort.name als ort – nur Zeilen, bei denen der Ort „Thors Tempel“ heißt.",
         u"Verknüpfen, dann nach dem Ortsnamen filtern.",
         u"SELECT rune.zeichen, rune.bedeutung, ort.name AS ort FROM rune JOIN ort ON rune.ort_id = ort.id WHERE ort.name = 'Thors Tempel';",
         false},
        {u"adv_30", AdventureChapter::thorsTempel, 6,
         u"Orte ohne Echo",
         u"LEFT JOIN + COUNT.",
         u"Thor prüft, wo Runen schweigen.\n\nListe jeden Ort: ort.name und die Anzahl zugehöriger Runen als runen. Nutze LEFT JOIN von ort zu rune, gruppiere nach Ort, sortiere nach ort.name.\n\nOrte ohne Rune erscheinen mit runen = 0 (COUNT zählt nur nicht-NULL rune.id).",
         u"Behalte alle Orte – auch ohne Rune. Beim Zählen zählt die Runen-id, nicht jede Zeile.",
         u"SELECT ort.name, COUNT(rune.id) AS runen FROM ort LEFT JOIN rune ON rune.ort_id = ort.id GROUP BY ort.id, ort.name ORDER BY ort.name;",
         true},
        {u"adv_31", AdventureChapter::thorsTempel, 7,
         u"Über dem Schnitt",
         u"Unterabfrage mit AVG.",
         u"Der Tempelschmied Torsten grinst: „Bring mir alles, was wertvoller ist als der Durchschnitt aller Gaben.“\n\nZeige name und wert aus gegenstand, wo wert größer ist als (SELECT AVG(wert) FROM gegenstand). Sortiere nach wert absteigend.",
         u"Die innere Abfrage liefert eine Zahl – damit vergleichst du.",
         u"SELECT name, wert FROM gegenstand WHERE wert > (SELECT AVG(wert) FROM gegenstand) ORDER BY wert DESC;",
         true},
        {u"adv_32", AdventureChapter::thorsTempel, 8,
         u"Der Hüter erwacht",
         u"MAX als Unterabfrage.",
         u"Das Nordlicht flackert – einer der Hüter stellt sich dir.\n\nFinde name und gefahr des Wesens am Tempel (ort_id = 4), dessen gefahr dem Maximum unter den Tempelwesen entspricht (Unterabfrage mit MAX).",
         u"Zuerst das Maximum am Tempel berechnen, dann die Zeile(n) mit genau diesem Wert holen.",
         u"SELECT name, gefahr FROM wesen WHERE ort_id = 4 AND gefahr = (SELECT MAX(gefahr) FROM wesen WHERE ort_id = 4);",
         false},
};

} // namespace

namespace AdventureCatalog {

// Gives access to the converted table in its written order, adv_01 first. It returns a reference
// to one list that is never changed after it is built. find relies on this: the pointers it hands
// out lead into this very list, so returning a copy here would leave them dangling.
const QList<AdventureQuest> &all()
{
    // The lambda runs once, when control first passes here, and C++ makes that initialisation safe
    // against simultaneous first calls. Later calls skip the conversion and cost no more than
    // returning the reference.
    static const QList<AdventureQuest> quests = [] {
        QList<AdventureQuest> list;
        for (const QuestRow &row : rows) {
            // Fills AdventureQuest by position, so the order of these values must follow the field
            // order of the struct; several QString fields in a row mean that the compiler would
            // not notice a swap. fromUtf16 without a length reads up to the terminating null and
            // copies the text.
            list.append({QString::fromUtf16(row.id), row.chapter, row.order, QString::fromUtf16(row.title),
                         QString::fromUtf16(row.teaser), QString::fromUtf16(row.story), QString::fromUtf16(row.hint),
                         QString::fromUtf16(row.solutionSql), row.orderMatters, QuestCheckMode::resultMatch});
        }
        return list;
    }();
    return quests;
}

// Filters the shared list and sorts the copy: fjordwacht gives adv_09 to adv_16. The caller owns
// the result and may change it, as the map page does when it replaces each quest by its localized
// form. With orders 1 to 8, position i holds the quest with order i + 1.
QList<AdventureQuest> questsFor(AdventureChapter chapter)
{
    QList<AdventureQuest> quests;
    for (const AdventureQuest &quest : all()) {
        if (quest.chapter == chapter)
            quests.append(quest);
    }
    // The rows already stand in this order, so the sort changes nothing today; it keeps the result
    // right if a row is inserted elsewhere in the table. Being stable, it leaves quests with an
    // equal order in table order instead of mixing them.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const AdventureQuest &a, const AdventureQuest &b) { return a.order < b.order; });
    return quests;
}

// Collects the ids in table order over all chapters, as a new list on each call.
QStringList allIds()
{
    QStringList ids;
    for (const AdventureQuest &quest : all())
        ids << quest.id;
    return ids;
}

// Linear search over the 32 quests, with nullptr for an unknown id, so callers must test the
// result. The pointer leads into the static list behind all() and stays valid while the program
// runs; the caller must not delete it.
const AdventureQuest *find(const QString &id)
{
    for (const AdventureQuest &quest : all()) {
        // An exact, case-sensitive comparison: "adv_7" and "ADV_07" both miss "adv_07".
        if (quest.id == id)
            return &quest;
    }
    return nullptr;
}

} // namespace AdventureCatalog
