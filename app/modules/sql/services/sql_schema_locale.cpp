/*
 * Translates German table, column and value names in the program's own SQL, so one set of
 * statements serves both the German and the English schema. Each public function picks the word
 * and value maps of its setting and passes them to rewrite, which replaces identifiers first and
 * quoted values second. For German the SQL is returned untouched. The work is plain text
 * replacement without parsing, so the maps alone decide what changes.
 */
#include "services/sql_schema_locale.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>

#include <algorithm>

namespace {

using WordMap = QList<QPair<QString, QString>>;

const WordMap &schoolWords()
{
    // Pairs are applied one after another to the same text. An English word that is also the
    // German side of a later pair would be translated twice, so check new entries against the
    // whole map.
    static const WordMap map = {
        {"schueler_id", "student_id"}, {"dozent_id", "teacher_id"}, {"klasse_id", "class_id"},
        {"kurs_id", "course_id"}, {"geburtsjahr", "birth_year"}, {"klassenname", "class_name"},
        {"min_jahr", "min_year"}, {"max_jahr", "max_year"}, {"vorname", "first_name"},
        {"nachname", "last_name"}, {"jahrgang", "year"}, {"schueler", "student"},
        {"belegung", "enrollment"}, {"dozent", "teacher"}, {"klasse", "class"}, {"kurs", "course"},
        {"anzahl", "count"}, {"schnitt", "average"}, {"summe", "total"}, {"faecher", "subjects"},
        {"fach", "subject"}, {"raum", "room"}, {"note", "grade"}, {"etage", "floor"},
        {"aktiv", "active"}, {"meldung", "notice"},
        // Result columns of the table-definition check.
        {"spalte", "column_name"}, {"typ", "type"}, {"pflicht", "required"}, {"standard", "default_value"},
        {"schluessel", "primary_key"}, {"eindeutig", "is_unique"}, {"verweis", "refers_to"},
    };
    return map;
}

const WordMap &schoolValues()
{
    // Written without quotes, which rewrite adds. Case and spelling must match the literal
    // exactly.
    static const WordMap map = {
        {"Datenbanken", "Databases"}, {"Netzwerktechnik", "Networking"}, {"Programmierung", "Programming"},
        {"Betriebssysteme", "Operating Systems"}, {"SQL Grundlagen", "SQL Basics"}, {"offen", "open"},
    };
    return map;
}

const WordMap &adventureWords()
{
    // Kept apart from the school words, so that short words such as "ort", "art" or "wert" are
    // left alone in school statements.
    static const WordMap map = {
        {"beschreibung", "description"}, {"bedeutung", "meaning"}, {"gegenstand", "item"}, {"ort_id", "place_id"},
        {"zeichen", "symbol"}, {"gefahr", "danger"}, {"wesen", "creature"}, {"titel", "title"},
        {"leben", "health"}, {"wert", "value"}, {"held", "hero"}, {"ort", "place"}, {"art", "kind"},
        {"sinn", "sense"},
    };
    return map;
}

const WordMap &adventureValues()
{
    // An entry may be a LIKE pattern: '%pelz%' is matched with its percent signs and stays a
    // pattern as '%pelt%'.
    static const WordMap map = {
        {"Ruestung", "Armor"}, {"Waffe", "Weapon"}, {"Magie", "Magic"}, {"Vorrat", "Supply"},
        {"Tier", "Beast"}, {"Geist", "Spirit"}, {"Untoter", "Undead"}, {"Reichtum", "Wealth"},
        {"Kraft", "Strength"}, {"Weisheit", "Wisdom"}, {"Reise", "Journey"}, {"Dorn", "Thorn"},
        {"Fackel", "Torch"}, {"%pelz%", "%pelt%"}, {"Fjordwacht", "Fjordwatch"}, {"Eisenhain", "Ironwood"},
        {"Thors Tempel", "Thor Temple"},
    };
    return map;
}

QString rewrite(QString sql, const WordMap &words, const WordMap &values)
{
    WordMap ordered = words;
    // Longest first; equal lengths keep the map's order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[german, english] : ordered) {
        // Only whole words match, and "_" belongs to a word. In "k.kurs_id" the dot is a boundary,
        // so "kurs_id" becomes "course_id"; the pair for "kurs" finds nothing there because "_"
        // follows. Case is ignored, and the replacement appears as the map spells it.
        const QRegularExpression word(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QRegularExpression::escape(german)
                                          + QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        sql.replace(word, english);
    }
    // The quotes are part of the search, so only a complete literal is replaced: 'Waffe' becomes
    // 'Weapon', but 'Waffe 2' stays. This pass sees text the words have already changed, so a
    // value containing a mapped word would no longer match.
    for (const auto &[german, english] : values)
        sql.replace(QLatin1Char('\'') + german + QLatin1Char('\''), QLatin1Char('\'') + english + QLatin1Char('\''));
    return sql;
}

} // namespace

namespace SqlSchemaLocale {

bool usesEnglishSchema(const QString &languageCode)
{
    // An exact comparison: a code such as "de_AT" would select the English schema.
    return languageCode != QLatin1String("de");
}

QString schoolSql(const QString &sql, const QString &languageCode)
{
    return usesEnglishSchema(languageCode) ? rewrite(sql, schoolWords(), schoolValues()) : sql;
}

QString vizirirSql(const QString &sql, const QString &languageCode)
{
    return usesEnglishSchema(languageCode) ? rewrite(sql, adventureWords(), adventureValues()) : sql;
}

} // namespace SqlSchemaLocale
