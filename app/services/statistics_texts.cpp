/*
 * Turns exercise kinds, duel results and stored timestamps into texts for display. Exercise names
 * come from a table, with the kind's plain name as fallback, while result names are chosen in
 * place; both leave the choice of language to the shared localisation helpers. Unknown input has a
 * defined answer in each function, so callers need not check a kind, result or timestamp first.
 */
#include "services/statistics_texts.h"

#include "l10n/app_localizations.h"
#include "models/question.h"
#include <nlohmann/json.hpp>


using namespace Qt::StringLiterals;

namespace StatisticsTexts {

namespace {

// One row of the name table; its texts stand in the order German, English, Spanish.
struct Label {
    ExerciseStreakKind kind;
    LocalizedText text;
};

using K = ExerciseStreakKind;
// Rows are found by kind, not by position, so their order is free. With two rows for one kind the
// first would win. A new kind needs a row here to get translated names, with all three texts
// filled even where they are the same, as for RAID.
const Label kLabels[] = {
    {K::netzplan, {u"Netzplan"_s, u"Network plan"_s, u"Diagrama de red"_s}},
    {K::gantt, {u"Gantt-Diagramm"_s, u"Gantt chart"_s, u"Diagrama de Gantt"_s}},
    {K::subnettingV4, {u"Subnetting IPv4"_s, u"Subnetting IPv4"_s, u"Subnetting IPv4"_s}},
    {K::subnettingV6, {u"Subnetting IPv6"_s, u"Subnetting IPv6"_s, u"Subnetting IPv6"_s}},
    {K::routing, {u"Routingtabellen"_s, u"Routing tables"_s, u"Tablas de enrutamiento"_s}},
    {K::raid, {u"RAID"_s, u"RAID"_s, u"RAID"_s}},
    {K::downloadTime, {u"Downloadzeit"_s, u"Download time"_s, u"Tiempo de descarga"_s}},
    {K::imageSize, {u"Bildgröße"_s, u"Image size"_s, u"Tamaño de imagen"_s}},
    {K::chmod, {u"chmod / Dateirechte"_s, u"chmod / file permissions"_s, u"chmod / permisos"_s}},
    {K::eui64, {u"EUI-64 / SLAAC"_s, u"EUI-64 / SLAAC"_s, u"EUI-64 / SLAAC"_s}},
    {K::parity, {u"Parität"_s, u"Parity"_s, u"Paridad"_s}},
    {K::backup, {u"Backup-Speicher"_s, u"Backup storage"_s, u"Almacenamiento de backup"_s}},
    {K::vlan, {u"VLAN-Zuordnung"_s, u"VLAN assignment"_s, u"Asignación VLAN"_s}},
    {K::dns, {u"DNS-Auflösung"_s, u"DNS resolution"_s, u"Resolución DNS"_s}},
    {K::arp, {u"ARP-Tabelle"_s, u"ARP table"_s, u"Tabla ARP"_s}},
    {K::firewall, {u"Firewall / ACL"_s, u"Firewall / ACL"_s, u"Firewall / ACL"_s}},
    {K::numberSystems, {u"Zahlensysteme"_s, u"Number systems"_s, u"Sistemas numéricos"_s}},
    {K::topology, {u"Topologien"_s, u"Topologies"_s, u"Topologías"_s}},
    {K::logic, {u"Logik"_s, u"Logic"_s, u"Lógica"_s}},
    {K::pcBuilder, {u"PC zusammenbauen"_s, u"Build a PC"_s, u"Montar un PC"_s}},
    {K::networkFault, {u"Finde Fehler in einem gegebenen Netz"_s, u"Find errors in a given network"_s,
     u"Encuentra errores en una red dada"_s}},
    {K::handelsKalkulation, {u"Handelskalkulation"_s, u"Trade costing"_s, u"Cálculo comercial"_s}},
    {K::deckungsbeitrag, {u"Deckungsbeitrag"_s, u"Contribution margin"_s, u"Margen de contribución"_s}},
    {K::abschreibung, {u"Abschreibungen"_s, u"Depreciation"_s, u"Amortizaciones"_s}},
    {K::wisoSozialversicherung, {u"Sozialversicherung"_s, u"Social insurance"_s, u"Seguridad social"_s}},
    {K::wisoKuendigung, {u"Kündigungsfrist"_s, u"Notice period"_s, u"Plazo de preaviso"_s}},
    {K::wisoGeschaeftsfaehigkeit, {u"Geschäftsfähigkeit"_s, u"Legal capacity"_s, u"Capacidad jurídica"_s}},
    {K::wisoRechtsform, {u"Rechtsform"_s, u"Legal form"_s, u"Forma jurídica"_s}},
    {K::cryptoCaesar, {u"Caesar-Chiffre"_s, u"Caesar cipher"_s, u"Cifrado César"_s}},
    {K::cryptoXor, {u"XOR-Verschlüsselung"_s, u"XOR cipher"_s, u"Cifrado XOR"_s}},
    {K::cryptoTlsOrder, {u"TLS-Handshake"_s, u"TLS handshake"_s, u"Handshake TLS"_s}},
    {K::nutzwertanalyse, {u"Nutzwertanalyse"_s, u"Utility analysis"_s, u"Análisis de utilidad"_s}},
    {K::markupXmlJson, {u"XML & JSON"_s, u"XML & JSON"_s, u"XML y JSON"_s}},
    {K::regex, {u"RegEx"_s, u"RegEx"_s, u"RegEx"_s}},
    {K::httpRest, {u"HTTP / REST"_s, u"HTTP / REST"_s, u"HTTP / REST"_s}},
};

} // namespace

QString exerciseLabel(const QString &language, ExerciseStreakKind kind)
{
    for (const Label &l : kLabels) {
        if (l.kind == kind)
            return l.text.in(language);
    }
    // nameOf() gets no language, so a kind without a row shows the same name in all of them.
    return ExerciseKinds::nameOf(kind);
}

QString resultLabel(const QString &language, const QString &result)
{
    if (result == QLatin1String("win"))
        return chooseText(language, {QStringLiteral("Gewonnen"), QStringLiteral("Won"), QStringLiteral("Ganado")});
    if (result == QLatin1String("lose"))
        return chooseText(language, {QStringLiteral("Verloren"), QStringLiteral("Lost"), QStringLiteral("Perdido")});
    // Anything but the exact lower-case "win" and "lose" ends here: "", "pending" and "Win" all
    // give a draw, "Empate" in Spanish.
    return chooseText(language, {QStringLiteral("Unentschieden"), QStringLiteral("Draw"), QStringLiteral("Empate")});
}

QString formatDate(const QString &timestamp)
{
    if (timestamp.isEmpty())
        return {};
    const std::optional<QDateTime> at = parseQuizDate(timestamp);
    if (!at)
        return {};
    // Conversion comes before formatting because it can change the day: 23:30 UTC on 30 April is
    // already 01.05. in a zone two hours ahead. In the pattern "MM" is the month, while "mm" would
    // give minutes. The order day, month, year does not depend on the page's language.
    return at->toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace StatisticsTexts
