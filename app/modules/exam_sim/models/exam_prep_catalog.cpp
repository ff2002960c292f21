/*
 * Builds the topic lists of the exam parts from static tables: one maps a topic key to its titles,
 * the others give each part its keys and their weights. topicsFor() joins the two by key and
 * returns a new list; allKeys() reads the part tables alone. The key text is the sole link between
 * them and is not checked when compiling, so a new topic needs an entry in titles() as well as in
 * a part's list. The tables are made on first use and are only read afterwards.
 */
#include "modules/exam_sim/models/exam_prep_catalog.h"

#include "l10n/localized_text.h"

#include <QHash>

#include <vector>

namespace {

// A row of a part's list. The key points at a string literal, so the row owns nothing and the
// pointer stays valid for the whole run.
struct TopicSpec {
    const char *key;
    ExamTopicFocus focus;
};

// One-letter weights for the rows below: {"dns", S} makes dns a secondary topic.
constexpr ExamTopicFocus P = ExamTopicFocus::primary;
constexpr ExamTopicFocus S = ExamTopicFocus::secondary;
constexpr ExamTopicFocus R = ExamTopicFocus::rare;

// A key has the same title in every list.
const QHash<QString, LocalizedText> &titles()
{
    // The lambda runs once, on the first call; later calls return a reference to the same table
    // without copying it.
    static const QHash<QString, LocalizedText> table = [] {
        // For terms that read alike in German, English and Spanish.
        const auto same = [](const char *text) {
            const QString t = QString::fromUtf8(text);
            return LocalizedText{t, t, t};
        };
        // The three texts are passed on by position, so every call must keep the order German,
        // English, Spanish. They are read as UTF-8 because they hold umlauts and accents.
        const auto tr = [](const char *de, const char *en, const char *es) {
            return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)};
        };
        // Each key may stand here once: a second row with the same key would silently replace the
        // first.
        return QHash<QString, LocalizedText>{
            {"handlungsschritt", same("Handlungsschritt (mehrteilig)")},
            {"subnetting_v4", same("Subnetting IPv4")},
            {"subnetting_v6", same("Subnetting IPv6")},
            {"eui64", same("EUI-64 / SLAAC")},
            {"firewall", same("Firewall / ACL")},
            {"raid", same("RAID")},
            {"sql", same("SQL")},
            {"git", same("Git")},
            {"cmd", same("CMD")},
            {"linux", same("Linux (bash)")},
            {"backup", tr("Backup-Speicher", "Backup storage", "Almacenamiento de backup")},
            {"it_systeme", tr("IT-Systeme", "IT systems", "Sistemas IT")},
            {"netzwerk_builder", tr("Netzwerkaufbau", "Network builder", "Constructor de red")},
            {"topology", tr("Topologien", "Topologies", "Topologías")},
            {"network_fault", tr("Finde Fehler in einem gegebenen Netz", "Find errors in a given network",
                                 "Encuentra errores en una red dada")},
            {"routing", tr("Routingtabellen", "Routing tables", "Tablas de enrutamiento")},
            {"vlan", tr("VLAN-Zuordnung", "VLAN assignment", "Asignación VLAN")},
            {"dns", tr("DNS-Auflösung", "DNS resolution", "Resolución DNS")},
            {"arp", tr("ARP-Tabelle", "ARP table", "Tabla ARP")},
            {"parity", tr("Parität", "Parity", "Paridad")},
            {"chmod", tr("chmod / Dateirechte", "chmod / file permissions", "chmod / permisos")},
            {"download_time", tr("Downloadzeit", "Download time", "Tiempo de descarga")},
            {"image_size", tr("Bildgröße", "Image size", "Tamaño de imagen")},
            {"zahlensysteme", tr("Zahlensysteme", "Number systems", "Sistemas numéricos")},
            {"logik", tr("Logik", "Logic", "Lógica")},
            {"desk_check", tr("Schreibtischtest", "Desk check", "Prueba de escritorio")},
            {"prog_fisi", tr("Programmierung (FiSi)", "Programming (FiSi)", "Programación (FiSi)")},
            {"prog_ae", tr("Programmierung (AE)", "Programming (AE)", "Programación (AE)")},
            {"netzplan", tr("Netzplan", "Network plan", "Diagrama de red")},
            {"gantt", tr("Gantt-Diagramm", "Gantt chart", "Diagrama de Gantt")},
            {"nutzwertanalyse", tr("Nutzwertanalyse", "Utility analysis", "Análisis de utilidad")},
            {"diagram_class", tr("Klassendiagramm-Aufgabe", "Class diagram exercise", "Ejercicio de diagrama de clases")},
            {"diagram_use_case", tr("Use-Case-Diagramm-Aufgabe", "Use-case diagram exercise",
                                    "Ejercicio de diagrama de casos de uso")},
            {"diagram_sequence", tr("Sequenzdiagramm-Aufgabe", "Sequence diagram exercise",
                                    "Ejercicio de diagrama de secuencia")},
            {"diagram_activity", tr("Aktivitätsdiagramm-Aufgabe", "Activity diagram exercise",
                                    "Ejercicio de diagrama de actividad")},
            {"diagram_state", tr("Zustandsdiagramm-Aufgabe", "State diagram exercise", "Ejercicio de diagrama de estados")},
            {"diagram_er", tr("ER-Diagramm-Aufgabe", "ER diagram exercise", "Ejercicio de diagrama ER")},
            {"diagram_rel", tr("Datenbankmodell-Aufgabe", "Database model exercise",
                               "Ejercicio de modelo de base de datos")},
            {"diagram_bpmn", tr("BPMN-Prozessdiagramm", "BPMN process diagram", "Diagrama de proceso BPMN")},
            {"diagram_epk", tr("EPK (Prozesskette)", "EPC (event-driven process chain)", "EPC (cadena de procesos)")},
        };
    }();
    return table;
}

// The weight belongs to the pair of part and topic, not to the topic, so a key may stand in
// several lists with different weights. The returned reference stays valid, as the lists are
// static.
const std::vector<TopicSpec> &specsFor(ExamPrepId id)
{
    static const std::vector<TopicSpec> teil1 = {
        {"handlungsschritt", P}, {"subnetting_v4", P}, {"subnetting_v6", P}, {"firewall", P},
        {"backup", P},           {"it_systeme", P},    {"netzwerk_builder", P}, {"desk_check", P},
        {"download_time", P},    {"image_size", P},    {"zahlensysteme", P}, {"netzplan", P},
        {"gantt", P},            {"nutzwertanalyse", P}, {"diagram_class", P}, {"diagram_activity", P},
        {"diagram_use_case", P}, {"diagram_er", P},    {"prog_fisi", P},     {"dns", S},
        {"vlan", S},             {"chmod", S},         {"logik", S},         {"eui64", S},
        {"arp", S},
    };
    // Weights shift against teil1: dns, vlan, arp, eui64 and chmod rise to primary, backup and
    // netzplan fall to secondary, logik to rare. Rows are not sorted by weight (backup, S, stands
    // before chmod, P), so moving one changes the order callers get.
    static const std::vector<TopicSpec> teil2Fisi = {
        {"topology", P},   {"subnetting_v4", P}, {"subnetting_v6", P}, {"eui64", P},
        {"network_fault", P}, {"routing", P},    {"vlan", P},          {"dns", P},
        {"arp", P},        {"firewall", P},      {"raid", P},          {"parity", P},
        {"backup", S},     {"chmod", P},         {"download_time", S}, {"netzwerk_builder", P},
        {"prog_fisi", P},  {"desk_check", P},    {"sql", P},           {"linux", P},
        {"cmd", P},        {"netzplan", S},      {"gantt", S},         {"nutzwertanalyse", S},
        {"logik", R},      {"zahlensysteme", S},
    };
    static const std::vector<TopicSpec> teil2Ae = {
        {"prog_ae", P},         {"git", P},           {"sql", P},           {"diagram_class", P},
        {"diagram_use_case", P}, {"diagram_er", P},    {"diagram_rel", P},   {"diagram_state", P},
        {"diagram_sequence", S}, {"diagram_activity", S}, {"netzplan", S},  {"gantt", S},
        {"nutzwertanalyse", S}, {"zahlensysteme", S},
    };
    // prog_ae is secondary here but primary in teil2Ae.
    static const std::vector<TopicSpec> teil2Fidp = {
        {"sql", P},        {"diagram_bpmn", P}, {"diagram_epk", P},    {"diagram_er", P},
        {"diagram_rel", P}, {"diagram_activity", P}, {"nutzwertanalyse", P}, {"netzplan", P},
        {"gantt", P},      {"desk_check", P},   {"prog_ae", S},        {"backup", S},
        {"raid", S},       {"zahlensysteme", S}, {"logik", R},
    };
    // Without a default branch, a compiler that checks enum switches can point out a newly added
    // part that has no list.
    switch (id) {
    case ExamPrepId::teil1:
        return teil1;
    case ExamPrepId::teil2Fisi:
        return teil2Fisi;
    case ExamPrepId::teil2Ae:
        return teil2Ae;
    case ExamPrepId::teil2Fidp:
        return teil2Fidp;
    }
    // Reached only by a value outside the four cases; it then gets the teil1 list instead of
    // running off the end of the function.
    return teil1;
}

} // namespace

QList<ExamPrepTopic> ExamPrepCatalog::topicsFor(ExamPrepId id, const QString &language)
{
    QList<ExamPrepTopic> topics;
    for (const TopicSpec &spec : specsFor(id)) {
        const QString key = QString::fromLatin1(spec.key);
        // value() leaves the shared table unchanged and gives a default-constructed LocalizedText
        // for an unknown key, so the topic would still be listed.
        topics.append({key, titles().value(key).in(language), spec.focus});
    }
    return topics;
}

QStringList ExamPrepCatalog::allKeys()
{
    QStringList keys;
    // The order of kAll decides which part's keys come first in the result.
    for (ExamPrepId id : ExamPrepIdX::kAll) {
        for (const TopicSpec &spec : specsFor(id)) {
            const QString key = QString::fromLatin1(spec.key);
            // Parts share many keys: teil1 has 25 and teil2Fisi 26, of which 18 are in both, so
            // these two add 33 keys. The linear search is fine for lists this short.
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}
