#include "services/statistics_texts.h"

#include "l10n/app_localizations.h"
#include "models/question.h"


namespace StatisticsTexts {

namespace {

struct Label {
    ExerciseStreakKind kind;
    const char16_t *de;
    const char16_t *en;
    const char16_t *es;
};

using K = ExerciseStreakKind;
constexpr Label kLabels[] = {
    {K::netzplan, u"Netzplan", u"Network plan", u"Diagrama de red"},
    {K::gantt, u"Gantt-Diagramm", u"Gantt chart", u"Diagrama de Gantt"},
    {K::subnettingV4, u"Subnetting IPv4", u"Subnetting IPv4", u"Subnetting IPv4"},
    {K::subnettingV6, u"Subnetting IPv6", u"Subnetting IPv6", u"Subnetting IPv6"},
    {K::routing, u"Routingtabellen", u"Routing tables", u"Tablas de enrutamiento"},
    {K::raid, u"RAID", u"RAID", u"RAID"},
    {K::downloadTime, u"Downloadzeit", u"Download time", u"Tiempo de descarga"},
    {K::imageSize, u"Bildgröße", u"Image size", u"Tamaño de imagen"},
    {K::chmod, u"chmod / Dateirechte", u"chmod / file permissions", u"chmod / permisos"},
    {K::eui64, u"EUI-64 / SLAAC", u"EUI-64 / SLAAC", u"EUI-64 / SLAAC"},
    {K::parity, u"Parität", u"Parity", u"Paridad"},
    {K::backup, u"Backup-Speicher", u"Backup storage", u"Almacenamiento de backup"},
    {K::vlan, u"VLAN-Zuordnung", u"VLAN assignment", u"Asignación VLAN"},
    {K::dns, u"DNS-Auflösung", u"DNS resolution", u"Resolución DNS"},
    {K::arp, u"ARP-Tabelle", u"ARP table", u"Tabla ARP"},
    {K::firewall, u"Firewall / ACL", u"Firewall / ACL", u"Firewall / ACL"},
    {K::numberSystems, u"Zahlensysteme", u"Number systems", u"Sistemas numéricos"},
    {K::topology, u"Topologien", u"Topologies", u"Topologías"},
    {K::logic, u"Logik", u"Logic", u"Lógica"},
    {K::pcBuilder, u"PC zusammenbauen", u"Build a PC", u"Montar un PC"},
    {K::networkFault, u"Finde Fehler in einem gegebenen Netz", u"Find errors in a given network",
     u"Encuentra errores en una red dada"},
    {K::handelsKalkulation, u"Handelskalkulation", u"Trade costing", u"Cálculo comercial"},
    {K::deckungsbeitrag, u"Deckungsbeitrag", u"Contribution margin", u"Margen de contribución"},
    {K::abschreibung, u"Abschreibungen", u"Depreciation", u"Amortizaciones"},
    {K::wisoSozialversicherung, u"Sozialversicherung", u"Social insurance", u"Seguridad social"},
    {K::wisoKuendigung, u"Kündigungsfrist", u"Notice period", u"Plazo de preaviso"},
    {K::wisoGeschaeftsfaehigkeit, u"Geschäftsfähigkeit", u"Legal capacity", u"Capacidad jurídica"},
    {K::wisoRechtsform, u"Rechtsform", u"Legal form", u"Forma jurídica"},
    {K::cryptoCaesar, u"Caesar-Chiffre", u"Caesar cipher", u"Cifrado César"},
    {K::cryptoXor, u"XOR-Verschlüsselung", u"XOR cipher", u"Cifrado XOR"},
    {K::cryptoTlsOrder, u"TLS-Handshake", u"TLS handshake", u"Handshake TLS"},
    {K::nutzwertanalyse, u"Nutzwertanalyse", u"Utility analysis", u"Análisis de utilidad"},
    {K::markupXmlJson, u"XML & JSON", u"XML & JSON", u"XML y JSON"},
    {K::regex, u"RegEx", u"RegEx", u"RegEx"},
    {K::httpRest, u"HTTP / REST", u"HTTP / REST", u"HTTP / REST"},
};

} // namespace

QString exerciseLabel(const QString &language, ExerciseStreakKind kind)
{
    for (const Label &l : kLabels) {
        if (l.kind == kind)
            return chooseText(language, QString::fromUtf16(l.de), QString::fromUtf16(l.en), QString::fromUtf16(l.es));
    }
    return ExerciseKinds::nameOf(kind);
}

QString resultLabel(const QString &language, const QString &result)
{
    if (result == QLatin1String("win"))
        return chooseText(language, QStringLiteral("Gewonnen"), QStringLiteral("Won"), QStringLiteral("Ganado"));
    if (result == QLatin1String("lose"))
        return chooseText(language, QStringLiteral("Verloren"), QStringLiteral("Lost"), QStringLiteral("Perdido"));
    return chooseText(language, QStringLiteral("Unentschieden"), QStringLiteral("Draw"), QStringLiteral("Empate"));
}

QString formatDate(const QString &timestamp)
{
    if (timestamp.isEmpty())
        return {};
    const std::optional<QDateTime> at = parseQuizDate(timestamp);
    if (!at)
        return {};
    return at->toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace StatisticsTexts
