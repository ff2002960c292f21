/*
 * Maps the diagram kinds to names, labels, file stems and artifacts, recognises a kind's JSON by
 * its top-level keys, and holds the small records around saving and practising. The lookups in
 * DiagramKindX go through one table, kKinds, except for the content keys, which come from a switch
 * that looksLikeDocument builds on. DiagramSaveMeta converts list entries from and to JSON,
 * DiagramRecentTitles keeps a bounded history, and DiagramFileError carries a localized message
 * through std::runtime_error.
 */
#include "modules/diagramme/models/diagram_files.h"

#include "utils/json_util.h"
#include <nlohmann/json.hpp>


namespace {

// Plain pointers to literals let the table be constexpr; the QStrings are made at each lookup.
// `name` and `stem` are separate because they differ for some kinds: "useCase" against "use_case",
// "classDiagram" against "class".
struct KindInfo {
    DiagramKind kind;
    const char *name;
    const char16_t *de;
    const char16_t *en;
    const char16_t *es;
    const char *stem;
    VelArtifact artifact;
};

// A new DiagramKind needs a row here as well as a case in contentKeys; without the row, info would
// answer with the ER entry.
constexpr KindInfo kKinds[] = {
    {DiagramKind::er, "er", u"ER-Diagramm", u"ER diagram", u"Diagrama ER", "er", VelArtifact::er},
    {DiagramKind::rel, "rel", u"Datenbankmodell", u"Database model", u"Modelo de base de datos", "rel",
     VelArtifact::rel},
    {DiagramKind::useCase, "useCase", u"Use-Case-Diagramm", u"Use-case diagram", u"Diagrama de casos de uso",
     "use_case", VelArtifact::useCase},
    {DiagramKind::classDiagram, "classDiagram", u"Klassendiagramm", u"Class diagram", u"Diagrama de clases", "class",
     VelArtifact::classDiagram},
    {DiagramKind::sequence, "sequence", u"Sequenzdiagramm", u"Sequence diagram", u"Diagrama de secuencia",
     "sequence", VelArtifact::sequence},
    {DiagramKind::state, "state", u"Zustandsdiagramm", u"State diagram", u"Diagrama de estados", "state",
     VelArtifact::state},
    {DiagramKind::activity, "activity", u"Aktivitätsdiagramm", u"Activity diagram", u"Diagrama de actividades",
     "activity", VelArtifact::activity},
    {DiagramKind::pap, "pap", u"Programmablaufplan", u"Program flowchart", u"Diagrama de flujo", "pap",
     VelArtifact::pap},
    {DiagramKind::struktogramm, "struktogramm", u"Struktogramm", u"Nassi–Shneiderman chart", u"Estructograma",
     "struktogramm", VelArtifact::struktogramm},
};

const KindInfo &info(DiagramKind kind)
{
    for (const KindInfo &k : kKinds) {
        if (k.kind == kind)
            return k;
    }
    // Reached just for a kind without a row; the first row keeps the returned reference valid.
    return kKinds[0];
}

QDateTime localEpoch()
{
    // Built from a local date and time rather than from zero milliseconds, which would be midnight
    // UTC and show as another hour, or even the day before, in other time zones.
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime);
}

} // namespace

namespace DiagramKindX {

LocalizedText localizedLabel(DiagramKind kind)
{
    const KindInfo &k = info(kind);
    return {QString::fromUtf16(k.de), QString::fromUtf16(k.en), QString::fromUtf16(k.es)};
}

VelArtifact velArtifact(DiagramKind kind)
{
    return info(kind).artifact;
}

QString stem(DiagramKind kind)
{
    // Latin-1 is enough because stems and names are plain ASCII; the labels with umlauts and
    // accents are UTF-16 instead.
    return QString::fromLatin1(info(kind).stem);
}

QString name(DiagramKind kind)
{
    return QString::fromLatin1(info(kind).name);
}

std::optional<DiagramKind> fromName(const QString &name)
{
    // An exact, case-sensitive comparison: "classDiagram" is found, the stem "class" is not. An
    // unknown name gives nothing, without the ER fallback of info.
    for (const KindInfo &k : kKinds) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    return std::nullopt;
}

QStringList contentKeys(DiagramKind kind)
{
    switch (kind) {
    case DiagramKind::er: return {QStringLiteral("entities"), QStringLiteral("relations")};
    case DiagramKind::rel: return {QStringLiteral("tables"), QStringLiteral("foreignKeys")};
    case DiagramKind::useCase: return {QStringLiteral("nodes"), QStringLiteral("links")};
    case DiagramKind::classDiagram: return {QStringLiteral("classes"), QStringLiteral("relations")};
    case DiagramKind::sequence: return {QStringLiteral("lifelines"), QStringLiteral("messages")};
    case DiagramKind::state: return {QStringLiteral("nodes"), QStringLiteral("transitions")};
    // Both kinds keep their content under the same keys, so looksLikeDocument cannot tell one from
    // the other.
    case DiagramKind::activity:
    case DiagramKind::pap: return {QStringLiteral("nodes"), QStringLiteral("flows")};
    case DiagramKind::struktogramm: return {QStringLiteral("root")};
    }
    return {};
}

bool looksLikeDocument(DiagramKind kind, const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return false;
    // One key is enough and its value is not examined. "nodes" belongs to four kinds, so {"nodes":
    // []} passes for useCase, state, activity and pap alike.
    for (const QString &key : contentKeys(kind))
        if (json.contains(key.toStdString()))
            return true;
    return false;
}

} // namespace DiagramKindX

// Has its own switch instead of using kKinds, because the two enumerations differ: this one has
// bpmn and epk, but neither pap nor struktogramm.
LocalizedText diagramPracticeTitle(DiagramPracticeKind kind)
{
    switch (kind) {
    case DiagramPracticeKind::classDiagram:
        return {QStringLiteral("Klassendiagramm-Aufgabe"), QStringLiteral("Class diagram exercise"),
                QStringLiteral("Ejercicio de diagrama de clases")};
    case DiagramPracticeKind::er:
        return {QStringLiteral("ER-Diagramm-Aufgabe"), QStringLiteral("ER diagram exercise"),
                QStringLiteral("Ejercicio de diagrama ER")};
    case DiagramPracticeKind::rel:
        return {QStringLiteral("Datenbankmodell-Aufgabe"), QStringLiteral("Database model exercise"),
                QStringLiteral("Ejercicio de modelo de base de datos")};
    case DiagramPracticeKind::sequence:
        return {QStringLiteral("Sequenzdiagramm-Aufgabe"), QStringLiteral("Sequence diagram exercise"),
                QStringLiteral("Ejercicio de diagrama de secuencia")};
    case DiagramPracticeKind::activity:
        return {QStringLiteral("Aktivitätsdiagramm-Aufgabe"), QStringLiteral("Activity diagram exercise"),
                QStringLiteral("Ejercicio de diagrama de actividad")};
    case DiagramPracticeKind::bpmn:
        return {QStringLiteral("BPMN-Prozessdiagramm"), QStringLiteral("BPMN process diagram"),
                QStringLiteral("Diagrama de proceso BPMN")};
    case DiagramPracticeKind::epk:
        return {QStringLiteral("EPK (Prozesskette)"), QStringLiteral("EPC (event-driven process chain)"),
                QStringLiteral("EPC (cadena de procesos)")};
    case DiagramPracticeKind::useCase:
        return {QStringLiteral("Use-Case-Diagramm-Aufgabe"), QStringLiteral("Use-case diagram exercise"),
                QStringLiteral("Ejercicio de diagrama de casos de uso")};
    case DiagramPracticeKind::state:
        return {QStringLiteral("Zustandsdiagramm-Aufgabe"), QStringLiteral("State diagram exercise"),
                QStringLiteral("Ejercicio de diagrama de estados")};
    }
    return {};
}

std::optional<DiagramSaveMeta> DiagramSaveMeta::fromJson(const nlohmann::ordered_json &object)
{
    if (!object.is_object())
        return std::nullopt;
    const auto id = object.find("id");
    // The id is the one field without a substitute; an empty text still counts as an id.
    if (id == object.end() || !id->is_string())
        return std::nullopt;
    DiagramSaveMeta meta;
    meta.id = json::toQString(id->get<std::string>());
    const auto name = object.find("name");
    // A text is taken as it stands, even when empty. A value of another type is kept as its JSON
    // text, so an odd name does not cost the whole entry.
    meta.name = (name == object.end() || name->is_null())
        ? QStringLiteral("Ohne Titel")
        : (name->is_string() ? json::toQString(name->get<std::string>()) : QString::fromUtf8(json::dumpCompact(*name)));
    // Set before the stamp is read, so a missing, empty or unreadable one all end at the same
    // value.
    meta.updatedAt = localEpoch();
    const QString stamp = json::getString(object, "updatedAt");
    if (!stamp.isEmpty()) {
        // Must stay the format toJson writes, milliseconds included, or saved stamps would fall
        // back to the epoch.
        QDateTime parsed = QDateTime::fromString(stamp, Qt::ISODateWithMs);
        if (parsed.isValid())
            meta.updatedAt = parsed;
    }
    return meta;
}

nlohmann::ordered_json DiagramSaveMeta::toJson() const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // ordered_json keeps the order of insertion, so the keys are written in the order of these
    // lines.
    out["id"] = id;
    out["name"] = name;
    out["updatedAt"] = updatedAt.toString(Qt::ISODateWithMs);
    return out;
}

QString diagramSavedAtText(const QDateTime &when)
{
    // Converted first, since a stamp may carry another offset: 23:30 UTC shows as 00:30 of the
    // next day at UTC+1.
    return when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

std::optional<QString> diagramPromptName(bool accepted, const QString &text)
{
    const QString name = text.trimmed();
    // Blanks alone count as no name, so an accepted "  " ends like a cancelled prompt.
    if (!accepted || name.isEmpty())
        return std::nullopt;
    return name;
}

void DiagramRecentTitles::remember(const QString &title)
{
    const QString t = title.trimmed();
    if (t.isEmpty())
        return;
    // A title shown again moves to the end instead of standing twice. Example with capacity 6: A
    // to F, then B, gives A, C, D, E, F, B and drops nothing; a following G drops A.
    titles.removeAll(t);
    titles.append(t);
    // A loop rather than a single removal, because `capacity` is a public field and may have been
    // lowered since the last call.
    while (titles.size() > capacity)
        titles.removeFirst();
}

QSet<QString> DiagramRecentTitles::asSet() const
{
    // The order is lost here, which suits pickScenarioAvoiding: it just asks whether a title is
    // contained.
    return QSet<QString>(titles.begin(), titles.end());
}

// The base class is initialised first, so message.de is read for what() before the move takes the
// texts out of the parameter.
DiagramFileError::DiagramFileError(LocalizedText message)
    : std::runtime_error(message.de.toStdString()), m_message(std::move(message))
{
}
