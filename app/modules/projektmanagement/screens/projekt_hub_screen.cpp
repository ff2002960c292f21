/*
 * Builds the hub page's single group of three exercise tiles and supplies its title and heading.
 * The base class ModuleHubModel gets these through the overridden methods, and each text is a
 * German, English and Spanish triple in that order. A tile is made by hubTile() first and then
 * completed with its XP activity and tags, so build() returns finished tiles.
 */
#include "projekt_hub_screen.h"

ProjektmanagementHubScreenModel::ProjektmanagementHubScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("ProjektmanagementHubScreen"), true, parent)
{
}

LocalizedText ProjektmanagementHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Projektmanagement"), QStringLiteral("Project management"), QStringLiteral("Gestión de proyectos")};
}

LocalizedText ProjektmanagementHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Bereich wählen"), QStringLiteral("Choose an area"), QStringLiteral("Elige un área")};
}

// The language l goes unchanged into every hubTile() call together with both text triples. The
// last two arguments of a call are the icon name and the screen name, the latter matching the
// model class of the exercise.
QList<HubSection> ProjektmanagementHubScreenModel::build(const QString &l) const
{
    HubTile netzplan = hubTile(l, {QStringLiteral("Netzplan"), QStringLiteral("Network plan"), QStringLiteral("Diagrama de red")},
                               {QStringLiteral("Netzpläne zeichnen & auswerten"), QStringLiteral("Draw & evaluate network plans"),
                                QStringLiteral("Dibujar y evaluar diagramas de red")},
                               "account_tree", "NetzplanExerciseScreen");
    netzplan.xpActivity = XpActivity::netzplan;
    HubTile gantt = hubTile(l, {QStringLiteral("Gantt-Diagramm"), QStringLiteral("Gantt chart"), QStringLiteral("Diagrama de Gantt")},
                            {QStringLiteral("Arbeitstage zählen – Projektende schätzen"),
                             QStringLiteral("Count working days – estimate project end"),
                             QStringLiteral("Contar días laborables – estimar el fin del proyecto")},
                            "timeline", "GanttExerciseScreen");
    gantt.xpActivity = XpActivity::gantt;
    HubTile nutzwert = hubTile(l, {QStringLiteral("Nutzwertanalyse"), QStringLiteral("Utility analysis"), QStringLiteral("Análisis de utilidad")},
                               {QStringLiteral("Alternativen bewerten – Gewicht × Punkte"),
                                QStringLiteral("Score alternatives – weight × points"),
                                QStringLiteral("Valorar alternativas – peso × puntos")},
                               "balance", "NutzwertanalyseScreen");
    nutzwert.xpActivity = XpActivity::nutzwertanalyse;
    // The loop runs over pointers so that the tags land in the three local tiles; a loop over
    // values would tag copies and lose them.
    for (HubTile *t : {&netzplan, &gantt, &nutzwert})
        t->tags = {BerufTag::alle, BerufTag::teil1};
    // The braces copy the tiles into the section, so xpActivity and tags have to be set before
    // this line.
    return {{QString(), {netzplan, gantt, nutzwert}}};
}
