/*
 * Resolves an exam topic key to the screen that practises it and the properties that screen is
 * opened with. The answers come from one hash table, built on the first lookup and not changed
 * afterwards, so a lookup has no side effects. Several keys share a screen and differ only in a
 * property, as the two subnetting keys and the diagram keys do. Screen and property names are
 * plain strings here, so a misspelt one still compiles.
 */
#include "modules/exam_sim/services/exam_prep_navigator.h"

#include "modules/diagramme/models/diagram_practice.h"

#include <QHash>

namespace {

using Target = ExamPrepNavigator::Target;

// The diagram keys share this one screen; the kind passed as text is what tells them apart, so
// D::er and D::bpmn differ only in the "kind" property.
Target diagramPractice(DiagramPracticeKind kind)
{
    return {QStringLiteral("DiagramDifficultyScreen"), {{QStringLiteral("kind"), diagramPracticeKindName(kind)}}};
}

// The table is a function-local static: C++ builds it once, on the first call, even with several
// threads calling, and the returned reference stays valid until the program ends.
const QHash<QString, Target> &targets()
{
    static const QHash<QString, Target> table = [] {
        // For screens opened with an empty property map. QStringLiteral needs a literal at compile
        // time, so the name passed as a pointer is converted with fromLatin1, which suits the
        // ASCII names used here.
        const auto plain = [](const char *screen) { return Target{QString::fromLatin1(screen), {}}; };
        using D = DiagramPracticeKind;
        // Keys are matched letter for letter, including case. If one is listed twice, QHash keeps
        // the later entry without an error. A topic without a row here gets no target at all.
        return QHash<QString, Target>{
            {QStringLiteral("netzplan"), plain("NetzplanExerciseScreen")},
            {QStringLiteral("gantt"), plain("GanttExerciseScreen")},
            {QStringLiteral("nutzwertanalyse"), plain("NutzwertanalyseScreen")},
            {QStringLiteral("netzwerk_builder"),
             {QStringLiteral("NetworkBuilderScreen"), {{QStringLiteral("kind"), QStringLiteral("task")}}}},
            {QStringLiteral("topology"), plain("TopologyBuilderScreen")},
            {QStringLiteral("it_systeme"), plain("ItSystemeHubScreen")},
            {QStringLiteral("logik"), plain("LogicHubScreen")},
            {QStringLiteral("desk_check"), plain("DeskCheckDifficultyScreen")},
            {QStringLiteral("zahlensysteme"), plain("NumberSystemExerciseScreen")},
            {QStringLiteral("download_time"), plain("DownloadExerciseScreen")},
            {QStringLiteral("image_size"), plain("ImageSizeExerciseScreen")},
            {QStringLiteral("chmod"), plain("ChmodExerciseScreen")},
            {QStringLiteral("eui64"), plain("Eui64ExerciseScreen")},
            {QStringLiteral("parity"), plain("ParityExerciseScreen")},
            {QStringLiteral("backup"), plain("BackupExerciseScreen")},
            {QStringLiteral("vlan"), plain("VlanExerciseScreen")},
            {QStringLiteral("dns"), plain("DnsExerciseScreen")},
            {QStringLiteral("arp"), plain("ArpExerciseScreen")},
            {QStringLiteral("firewall"), plain("FirewallExerciseScreen")},
            {QStringLiteral("handlungsschritt"),
             {QStringLiteral("HandlungsschrittExerciseScreen"), {{QStringLiteral("targetPoints"), 25}}}},
            {QStringLiteral("subnetting_v4"),
             {QStringLiteral("SubnettingScreen"), {{QStringLiteral("ipVersion"), QStringLiteral("v4")}}}},
            {QStringLiteral("subnetting_v6"),
             {QStringLiteral("SubnettingScreen"), {{QStringLiteral("ipVersion"), QStringLiteral("v6")}}}},
            {QStringLiteral("network_fault"), plain("NetworkFaultExerciseScreen")},
            {QStringLiteral("routing"), plain("RoutingExerciseScreen")},
            {QStringLiteral("raid"), plain("RaidExerciseScreen")},
            {QStringLiteral("prog_fisi"),
             {QStringLiteral("ProgrammingDifficultyScreen"), {{QStringLiteral("track"), QStringLiteral("fisi")}}}},
            {QStringLiteral("prog_ae"),
             {QStringLiteral("ProgrammingDifficultyScreen"), {{QStringLiteral("track"), QStringLiteral("ae")}}}},
            {QStringLiteral("sql"), plain("SqlHubScreen")},
            {QStringLiteral("linux"), plain("LinuxCourseScreen")},
            {QStringLiteral("cmd"), plain("CmdCourseScreen")},
            {QStringLiteral("git"), plain("GitCourseScreen")},
            {QStringLiteral("diagram_class"), diagramPractice(D::classDiagram)},
            {QStringLiteral("diagram_use_case"), diagramPractice(D::useCase)},
            {QStringLiteral("diagram_er"), diagramPractice(D::er)},
            {QStringLiteral("diagram_rel"), diagramPractice(D::rel)},
            {QStringLiteral("diagram_state"), diagramPractice(D::state)},
            {QStringLiteral("diagram_sequence"), diagramPractice(D::sequence)},
            {QStringLiteral("diagram_activity"), diagramPractice(D::activity)},
            {QStringLiteral("diagram_bpmn"), diagramPractice(D::bpmn)},
            {QStringLiteral("diagram_epk"), diagramPractice(D::epk)},
        };
    }();
    return table;
}

} // namespace

// An unknown key gives nullopt, which stays distinct from a known topic with no properties:
// "gantt" yields a Target with an empty map, "Gantt" yields none.
std::optional<ExamPrepNavigator::Target> ExamPrepNavigator::targetFor(const QString &key)
{
    const auto it = targets().constFind(key);
    // Both calls of targets() return the same static object, so the two iterators may be compared;
    // this check has to come before the dereference below.
    if (it == targets().cend())
        return std::nullopt;
    // Returned as a copy, so a caller may add properties without altering the table.
    return *it;
}
