/*
 * Turns stored German catalogue values into display labels through three constant tables, one for
 * exam parts, one for categories and one for subcategories. The German column doubles as the
 * lookup key: a public label function passes its table to one shared template, which finds the row
 * by its German text and picks the column for the language. A value with no row therefore still
 * shows, in German. The key lists are read from the same tables, which keeps keys and labels in
 * step.
 */
#include "l10n/quiz_label_localizations.h"

#include "l10n/app_localizations.h"

#include <QStringView>

#include <span>

using namespace Qt::StringLiterals;

namespace {

// The German label is the stored value itself.

const LocalizedText examRows[] = {
    {u"Für Alle"_s, u"For everyone"_s, u"Para todos"_s},
    {u"Teil 1"_s, u"Part 1"_s, u"Parte 1"_s},
    {u"Teil 2 AE"_s, u"Part 2 AE"_s, u"Parte 2 AE"_s},
    {u"Teil 2 FiSi"_s, u"Part 2 FiSi"_s, u"Parte 2 FiSi"_s},
    {u"Teil 2 FiDP"_s, u"Part 2 FiDP"_s, u"Parte 2 FiDP"_s},
    {u"BWL"_s, u"Business admin"_s, u"Administración de empresas"_s},
    {u"Alle"_s, u"All"_s, u"Todos"_s},
};

// Editing the German text here changes the lookup key, not just the label: a catalogue value that
// still has the old spelling would then find no row and appear untranslated. A new row may go
// anywhere, but its place sets the order categoryKeys() returns.
const LocalizedText categoryRows[] = {
    {u"Grundlagen"_s, u"Basics"_s, u"Fundamentos"_s},
    {u"Mathematik"_s, u"Mathematics"_s, u"Matemáticas"_s},
    {u"Netzwerktechnik"_s, u"Networking"_s, u"Redes"_s},
    {u"Programmierung"_s, u"Programming"_s, u"Programación"_s},
    {u"Kryptographie"_s, u"Cryptography"_s, u"Criptografía"_s},
    {u"Datenbank"_s, u"Databases"_s, u"Bases de datos"_s},
    {u"BWL"_s, u"Business admin"_s, u"Administración de empresas"_s},
    {u"Hardware"_s, u"Hardware"_s, u"Hardware"_s},
    {u"Projektmanagement"_s, u"Project management"_s, u"Gestión de proyectos"_s},
    {u"Abkürzung"_s, u"Abbreviations"_s, u"Abreviaturas"_s},
    {u"Betriebssysteme & Dienste"_s, u"Operating systems & services"_s, u"Sistemas operativos y servicios"_s},
    {u"Formeln"_s, u"Formulas"_s, u"Fórmulas"_s},
    {u"Firewall"_s, u"Firewall"_s, u"Firewall"_s},
    {u"Prozessanalyse"_s, u"Process analysis"_s, u"Análisis de procesos"_s},
    {u"Datenqualität"_s, u"Data quality"_s, u"Calidad de datos"_s},
};

// Values such as "Grundlagen" or "Datenbank" stand here as well as in categoryRows because a
// lookup searches one table and does not fall back to another. "OSI-Modell" and "Osi-Modell" need
// a row apiece since the comparison heeds letter case; both show as "OSI model", and
// subcategoryKeys() lists both.
const LocalizedText subcategoryRows[] = {
    {u"Allgemein"_s, u"General"_s, u"General"_s},
    {u"Investitionen und Finanzierung"_s, u"Investment & financing"_s, u"Inversión y financiación"_s},
    {u"Kostenrechnung"_s, u"Cost accounting"_s, u"Contabilidad de costes"_s},
    {u"Rechnungswesen"_s, u"Accounting"_s, u"Contabilidad"_s},
    {u"Rechtsformen"_s, u"Legal forms"_s, u"Formas jurídicas"_s},
    {u"WiSo"_s, u"WiSo"_s, u"WiSo"_s},
    {u"Wettbewerb & Marktformen"_s, u"Competition & market forms"_s, u"Competencia y formas de mercado"_s},
    {u"Wettbewerbsrecht & Marktformen"_s, u"Competition law & market forms"_s,
     u"Derecho de la competencia y formas de mercado"_s},
    {u"Entity-Relationship-Modell"_s, u"Entity-relationship model"_s, u"Modelo entidad-relación"_s},
    {u"Normalisierung"_s, u"Normalization"_s, u"Normalización"_s},
    {u"Transaktionen"_s, u"Transactions"_s, u"Transacciones"_s},
    {u"NAT und Adressübersetzung"_s, u"NAT & address translation"_s, u"NAT y traducción de direcciones"_s},
    {u"Elektrotechnik"_s, u"Electrical engineering"_s, u"Electrotecnia"_s},
    {u"Subnetting und IP-Adressen"_s, u"Subnetting & IP addresses"_s, u"Subnetting y direcciones IP"_s},
    {u"Netzteil"_s, u"Power supply"_s, u"Fuente de alimentación"_s},
    {u"Vertraulichkeit, Integrität, Verfügbarkeit"_s, u"Confidentiality, integrity, availability"_s,
     u"Confidencialidad, integridad, disponibilidad"_s},
    {u"Viren und Angriffe"_s, u"Viruses & attacks"_s, u"Virus y ataques"_s},
    {u"Bildberechnung"_s, u"Image calculation"_s, u"Cálculo de imágenes"_s},
    {u"Bit & Bytes"_s, u"Bits & bytes"_s, u"Bits y bytes"_s},
    {u"Geschwindigkeiten"_s, u"Speeds"_s, u"Velocidades"_s},
    {u"Zahlensysteme"_s, u"Number systems"_s, u"Sistemas numéricos"_s},
    {u"Fehlersuche"_s, u"Troubleshooting"_s, u"Resolución de problemas"_s},
    {u"Ports & Protokolle"_s, u"Ports & protocols"_s, u"Puertos y protocolos"_s},
    {u"Projektplanung"_s, u"Project planning"_s, u"Planificación de proyectos"_s},
    {u"Qualitätssicherung"_s, u"Quality assurance"_s, u"Aseguramiento de la calidad"_s},
    {u"Versionierung"_s, u"Versioning"_s, u"Versionado"_s},
    {u"Vorgehensmodelle"_s, u"Process models"_s, u"Modelos de proceso"_s},
    {u"Topologien"_s, u"Topologies"_s, u"Topologías"_s},
    {u"OSI-Modell"_s, u"OSI model"_s, u"Modelo OSI"_s},
    {u"Osi-Modell"_s, u"OSI model"_s, u"Modelo OSI"_s},
    {u"Algorithmen"_s, u"Algorithms"_s, u"Algoritmos"_s},
    {u"Design Pattern"_s, u"Design patterns"_s, u"Patrones de diseño"_s},
    {u"Architektur"_s, u"Architektur"_s, u"Architektur"_s},
    {u"IDE"_s, u"IDE"_s, u"IDE"_s},
    {u"Web-APIs"_s, u"Web-APIs"_s, u"Web-APIs"_s},
    {u"Barrierefreiheit"_s, u"Barrierefreiheit"_s, u"Barrierefreiheit"_s},
    {u"Komponenten"_s, u"Components"_s, u"Componentes"_s},
    {u"Header"_s, u"Headers"_s, u"Cabeceras"_s},
    {u"Logik"_s, u"Logic"_s, u"Lógica"_s},
    {u"Grundlagen"_s, u"Basics"_s, u"Fundamentos"_s},
    {u"Betriebssysteme & Dienste"_s, u"Operating systems & services"_s, u"Sistemas operativos y servicios"_s},
    {u"Datenbank"_s, u"Databases"_s, u"Bases de datos"_s},
    {u"Firewall"_s, u"Firewall"_s, u"Firewall"_s},
    {u"Hardware"_s, u"Hardware"_s, u"Hardware"_s},
    {u"Netzwerktechnik"_s, u"Networking"_s, u"Redes"_s},
    {u"Programmierung"_s, u"Programming"_s, u"Programación"_s},
};

// Linear search on the German column; the first match wins, so a second row with the same German
// text would not be reached. The pointer leads into the caller's table and stays valid as long as
// that table, here one with static lifetime.
const LocalizedText *findRow(std::span<const LocalizedText> rows, const QString &value)
{
    for (const LocalizedText &row : rows) {
        if (row.de == value)
            return &row;
    }
    return nullptr;
}

// Language is either AppLocalizations or a plain code, and chooseText is resolved by its type, so
// both kinds of caller share this one lookup. With examRows and "en", "Teil 1" gives "Part 1",
// while "Teil 3" or "teil 1" has no row and is returned as given.
template <typename Language>
QString label(std::span<const LocalizedText> rows, const Language &language, const QString &value)
{
    const LocalizedText *row = findRow(rows, value);
    if (!row)
        return value;
    return chooseText(language, *row);
}

// Copies the German column into a new list, so the caller may change the result without touching
// the table.
QStringList keysOf(std::span<const LocalizedText> rows)
{
    QStringList keys;
    for (const LocalizedText &row : rows)
        keys.append(row.de);
    return keys;
}

} // namespace

namespace QuizLabelLocalizations {

QString quizExamLabel(const AppLocalizations &l10n, const QString &value)
{
    return label(examRows, l10n, value);
}

QString quizCategoryLabel(const AppLocalizations &l10n, const QString &value)
{
    return label(categoryRows, l10n, value);
}

QString quizSubcategoryLabel(const AppLocalizations &l10n, const QString &value)
{
    return label(subcategoryRows, l10n, value);
}

// Uses the same table as the AppLocalizations overload, so a value's row does not depend on which
// overload is called.
QString quizExamLabel(const QString &language, const QString &value)
{
    return label(examRows, language, value);
}

QString quizCategoryLabel(const QString &language, const QString &value)
{
    return label(categoryRows, language, value);
}

QString quizSubcategoryLabel(const QString &language, const QString &value)
{
    return label(subcategoryRows, language, value);
}

// Begins with "Für Alle" and ends with "Alle", two separate values with labels of their own.
QStringList examKeys()
{
    return keysOf(examRows);
}

QStringList categoryKeys()
{
    return keysOf(categoryRows);
}

QStringList subcategoryKeys()
{
    return keysOf(subcategoryRows);
}

} // namespace QuizLabelLocalizations
