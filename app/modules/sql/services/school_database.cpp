/*
 * Builds the SQL text that creates and fills a small school database in German or English wording.
 * SqlSchemaLocale picks the wording from the language code for all three functions, so schema,
 * seed and table names agree as long as they get the same code. The schema text has to run before
 * the seed text, whose INSERT statements take their table names from tableNamesFor() by position.
 * Nothing is executed here.
 */
#include "services/school_database.h"

#include "services/sql_schema_locale.h"

namespace SchoolDatabase {

// Both variants declare the same five tables with the same column order, types and keys; only the
// names differ. A change to one has to be made in the other and in seedSqlFor().
QString schemaSqlFor(const QString &languageCode)
{
    // Referenced tables come before those that refer to them. The two-column key of the last table
    // allows one row per student and course, and its grade may be NULL.
    if (SqlSchemaLocale::usesEnglishSchema(languageCode))
        return QStringLiteral(
            "CREATE TABLE teacher (id INTEGER PRIMARY KEY, first_name TEXT NOT NULL, last_name TEXT NOT NULL, subject TEXT NOT NULL);\n"
            "CREATE TABLE class (id INTEGER PRIMARY KEY, name TEXT NOT NULL, year INTEGER NOT NULL);\n"
            "CREATE TABLE student (id INTEGER PRIMARY KEY, first_name TEXT NOT NULL, last_name TEXT NOT NULL, "
            "class_id INTEGER NOT NULL REFERENCES class(id), birth_year INTEGER NOT NULL);\n"
            "CREATE TABLE course (id INTEGER PRIMARY KEY, name TEXT NOT NULL, teacher_id INTEGER NOT NULL REFERENCES teacher(id), room TEXT NOT NULL);\n"
            "CREATE TABLE enrollment (student_id INTEGER NOT NULL REFERENCES student(id), course_id INTEGER NOT NULL REFERENCES course(id), "
            "grade INTEGER, PRIMARY KEY (student_id, course_id));\n");
    return QStringLiteral(
        "CREATE TABLE dozent (id INTEGER PRIMARY KEY, vorname TEXT NOT NULL, nachname TEXT NOT NULL, fach TEXT NOT NULL);\n"
        "CREATE TABLE klasse (id INTEGER PRIMARY KEY, name TEXT NOT NULL, jahrgang INTEGER NOT NULL);\n"
        "CREATE TABLE schueler (id INTEGER PRIMARY KEY, vorname TEXT NOT NULL, nachname TEXT NOT NULL, "
        "klasse_id INTEGER NOT NULL REFERENCES klasse(id), geburtsjahr INTEGER NOT NULL);\n"
        "CREATE TABLE kurs (id INTEGER PRIMARY KEY, name TEXT NOT NULL, dozent_id INTEGER NOT NULL REFERENCES dozent(id), raum TEXT NOT NULL);\n"
        "CREATE TABLE belegung (schueler_id INTEGER NOT NULL REFERENCES schueler(id), kurs_id INTEGER NOT NULL REFERENCES kurs(id), "
        "note INTEGER, PRIMARY KEY (schueler_id, kurs_id));\n");
}

// Inserts parents before children, enrollments last, so each reference finds its row even with
// foreign keys enforced. Ids and numbers are the same in both languages.
QString seedSqlFor(const QString &languageCode)
{
    const bool en = SqlSchemaLocale::usesEnglishSchema(languageCode);
    const QStringList t = tableNamesFor(languageCode);
    // Takes the German word first. fromUtf8 is needed for letters such as the one in Schäfer.
    auto pick = [en](const char *de, const char *english) { return QString::fromUtf8(en ? english : de); };
    // Each literal numbers its placeholders from %1 again and has its own arg() call. The last one
    // adds 17 enrollments, two of them without a grade: course 1 has six rows but four grades (2,
    // 3, 1, 2), so COUNT(*) gives 6 and AVG gives 2.
    return QStringLiteral("INSERT INTO %1 (id, %2, %3, %4) VALUES (1, 'Anna', 'Keller', '%5'), (2, 'Bernd', 'Meier', '%6'), "
                          "(3, 'Clara', 'Schulz', '%7'), (4, 'Dirk', 'Hartmann', '%8');\n")
               .arg(t[0], pick("vorname", "first_name"), pick("nachname", "last_name"), pick("fach", "subject"),
                    pick("Netzwerktechnik", "Networking"), pick("Programmierung", "Programming"),
                    pick("Datenbanken", "Databases"), pick("Betriebssysteme", "Operating Systems"))
        + QStringLiteral("INSERT INTO %1 (id, name, %2) VALUES (1, 'FI11', 2024), (2, 'FI12', 2023), (3, 'AE11', 2024);\n")
              .arg(t[1], pick("jahrgang", "year"))
        + QStringLiteral("INSERT INTO %1 (id, %2, %3, %4, %5) VALUES (1, 'Lena', 'Bauer', 1, 2006), (2, 'Tom', 'Weber', 1, 2005), "
                         "(3, 'Mia', 'Fischer', 1, 2007), (4, 'Jonas', 'Wagner', 2, 2004), (5, 'Emma', 'Becker', 2, 2005), "
                         "(6, 'Noah', 'Hoffmann', 2, 2004), (7, 'Lia', '%6', 3, 2006), (8, 'Paul', 'Koch', 3, 2007);\n")
              .arg(t[2], pick("vorname", "first_name"), pick("nachname", "last_name"), pick("klasse_id", "class_id"),
                   pick("geburtsjahr", "birth_year"), pick("Schäfer", "Schaefer"))
        + QStringLiteral("INSERT INTO %1 (id, name, %2, %3) VALUES (1, '%4', 3, 'R101'), (2, 'Routing', 1, 'R202'), "
                         "(3, 'Java', 2, 'R303'), (4, 'Linux', 4, 'R110'), (5, 'Subnetting', 1, 'R202');\n")
              .arg(t[3], pick("dozent_id", "teacher_id"), pick("raum", "room"), pick("SQL Grundlagen", "SQL Basics"))
        + QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (1, 1, 2), (1, 2, 1), (2, 1, 3), (2, 3, 2), (3, 2, 2), (3, 5, 1), "
                         "(4, 3, 2), (4, 4, 3), (5, 1, 1), (5, 4, 2), (6, 3, 4), (7, 1, 2), (7, 3, 1), (8, 2, 3), (8, 5, 2), "
                         "(4, 1, NULL), (6, 1, NULL);\n")
              .arg(t[4], pick("schueler_id", "student_id"), pick("kurs_id", "course_id"), pick("note", "grade"));
}

// The order is a contract: seedSqlFor() reads index 0 as teachers, 1 as classes, 2 as students, 3
// as courses and 4 as enrollments.
QStringList tableNamesFor(const QString &languageCode)
{
    if (SqlSchemaLocale::usesEnglishSchema(languageCode))
        return {QStringLiteral("teacher"), QStringLiteral("class"), QStringLiteral("student"), QStringLiteral("course"),
                QStringLiteral("enrollment")};
    return {QStringLiteral("dozent"), QStringLiteral("klasse"), QStringLiteral("schueler"), QStringLiteral("kurs"),
            QStringLiteral("belegung")};
}

} // namespace SchoolDatabase
