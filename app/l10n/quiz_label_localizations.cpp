#include "l10n/quiz_label_localizations.h"

#include "l10n/app_localizations.h"

#include <QStringView>

#include <span>

namespace {

// The German label is the stored value itself.
struct LabelRow {
    QStringView de;
    QStringView en;
    QStringView es;
};

constexpr LabelRow examRows[] = {
    {u"Für Alle", u"For everyone", u"Para todos"},
    {u"Teil 1", u"Part 1", u"Parte 1"},
    {u"Teil 2 AE", u"Part 2 AE", u"Parte 2 AE"},
    {u"Teil 2 FiSi", u"Part 2 FiSi", u"Parte 2 FiSi"},
    {u"Teil 2 FiDP", u"Part 2 FiDP", u"Parte 2 FiDP"},
    {u"BWL", u"Business admin", u"Administración de empresas"},
    {u"Alle", u"All", u"Todos"},
};

constexpr LabelRow categoryRows[] = {
    {u"Grundlagen", u"Basics", u"Fundamentos"},
    {u"Mathematik", u"Mathematics", u"Matemáticas"},
    {u"Netzwerktechnik", u"Networking", u"Redes"},
    {u"Programmierung", u"Programming", u"Programación"},
    {u"Kryptographie", u"Cryptography", u"Criptografía"},
    {u"Datenbank", u"Databases", u"Bases de datos"},
    {u"BWL", u"Business admin", u"Administración de empresas"},
    {u"Hardware", u"Hardware", u"Hardware"},
    {u"Projektmanagement", u"Project management", u"Gestión de proyectos"},
    {u"Abkürzung", u"Abbreviations", u"Abreviaturas"},
    {u"Betriebssysteme & Dienste", u"Operating systems & services", u"Sistemas operativos y servicios"},
    {u"Formeln", u"Formulas", u"Fórmulas"},
    {u"Firewall", u"Firewall", u"Firewall"},
    {u"Prozessanalyse", u"Process analysis", u"Análisis de procesos"},
    {u"Datenqualität", u"Data quality", u"Calidad de datos"},
};

constexpr LabelRow subcategoryRows[] = {
    {u"Allgemein", u"General", u"General"},
    {u"Investitionen und Finanzierung", u"Investment & financing", u"Inversión y financiación"},
    {u"Kostenrechnung", u"Cost accounting", u"Contabilidad de costes"},
    {u"Rechnungswesen", u"Accounting", u"Contabilidad"},
    {u"Rechtsformen", u"Legal forms", u"Formas jurídicas"},
    {u"WiSo", u"WiSo", u"WiSo"},
    {u"Wettbewerb & Marktformen", u"Competition & market forms", u"Competencia y formas de mercado"},
    {u"Wettbewerbsrecht & Marktformen", u"Competition law & market forms",
     u"Derecho de la competencia y formas de mercado"},
    {u"Entity-Relationship-Modell", u"Entity-relationship model", u"Modelo entidad-relación"},
    {u"Normalisierung", u"Normalization", u"Normalización"},
    {u"Transaktionen", u"Transactions", u"Transacciones"},
    {u"NAT und Adressübersetzung", u"NAT & address translation", u"NAT y traducción de direcciones"},
    {u"Elektrotechnik", u"Electrical engineering", u"Electrotecnia"},
    {u"Subnetting und IP-Adressen", u"Subnetting & IP addresses", u"Subnetting y direcciones IP"},
    {u"Netzteil", u"Power supply", u"Fuente de alimentación"},
    {u"Vertraulichkeit, Integrität, Verfügbarkeit", u"Confidentiality, integrity, availability",
     u"Confidencialidad, integridad, disponibilidad"},
    {u"Viren und Angriffe", u"Viruses & attacks", u"Virus y ataques"},
    {u"Bildberechnung", u"Image calculation", u"Cálculo de imágenes"},
    {u"Bit & Bytes", u"Bits & bytes", u"Bits y bytes"},
    {u"Geschwindigkeiten", u"Speeds", u"Velocidades"},
    {u"Zahlensysteme", u"Number systems", u"Sistemas numéricos"},
    {u"Fehlersuche", u"Troubleshooting", u"Resolución de problemas"},
    {u"Ports & Protokolle", u"Ports & protocols", u"Puertos y protocolos"},
    {u"Projektplanung", u"Project planning", u"Planificación de proyectos"},
    {u"Qualitätssicherung", u"Quality assurance", u"Aseguramiento de la calidad"},
    {u"Versionierung", u"Versioning", u"Versionado"},
    {u"Vorgehensmodelle", u"Process models", u"Modelos de proceso"},
    {u"Topologien", u"Topologies", u"Topologías"},
    {u"OSI-Modell", u"OSI model", u"Modelo OSI"},
    {u"Osi-Modell", u"OSI model", u"Modelo OSI"},
    {u"Algorithmen", u"Algorithms", u"Algoritmos"},
    {u"Design Pattern", u"Design patterns", u"Patrones de diseño"},
    {u"Architektur", u"Architektur", u"Architektur"},
    {u"IDE", u"IDE", u"IDE"},
    {u"Web-APIs", u"Web-APIs", u"Web-APIs"},
    {u"Barrierefreiheit", u"Barrierefreiheit", u"Barrierefreiheit"},
    {u"Komponenten", u"Components", u"Componentes"},
    {u"Header", u"Headers", u"Cabeceras"},
    {u"Logik", u"Logic", u"Lógica"},
    {u"Grundlagen", u"Basics", u"Fundamentos"},
    {u"Betriebssysteme & Dienste", u"Operating systems & services", u"Sistemas operativos y servicios"},
    {u"Datenbank", u"Databases", u"Bases de datos"},
    {u"Firewall", u"Firewall", u"Firewall"},
    {u"Hardware", u"Hardware", u"Hardware"},
    {u"Netzwerktechnik", u"Networking", u"Redes"},
    {u"Programmierung", u"Programming", u"Programación"},
};

const LabelRow *findRow(std::span<const LabelRow> rows, const QString &value)
{
    for (const LabelRow &row : rows) {
        if (row.de == value)
            return &row;
    }
    return nullptr;
}

template <typename Language>
QString label(std::span<const LabelRow> rows, const Language &language, const QString &value)
{
    const LabelRow *row = findRow(rows, value);
    if (!row)
        return value;
    return chooseText(language, row->de.toString(), row->en.toString(), row->es.toString());
}

QStringList keysOf(std::span<const LabelRow> rows)
{
    QStringList keys;
    for (const LabelRow &row : rows)
        keys.append(row.de.toString());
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
