#include "diagram_hubs.h"

#include "l10n/app_localizations.h"

DiagrammeHubScreenModel::DiagrammeHubScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("DiagrammeHubScreen"), false, parent)
{
}

LocalizedText DiagrammeHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Diagramme"), QStringLiteral("Diagrams"), QStringLiteral("Diagramas")};
}

LocalizedText DiagrammeHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Diagramm wählen"), QStringLiteral("Choose a diagram"), QStringLiteral("Elige un diagrama")};
}

LocalizedText DiagrammeHubScreenModel::introTexts() const
{
    return {QStringLiteral("Zeichnen, beschriften und direkt als PDF exportieren."),
            QStringLiteral("Draw, label, and export directly as PDF."),
            QStringLiteral("Dibuja, etiqueta y exporta directamente como PDF.")};
}

QList<HubSection> DiagrammeHubScreenModel::build(const QString &l) const
{
    HubTile exercises = hubTile(l, {"Diagramm-Aufgaben", "Diagram exercises", "Ejercicios de diagramas"},
                             {"UML · Datenbanken", "UML · Databases", "UML · Bases de datos"}, "schema_outlined",
                             "DiagramExercisesHubScreen");
    exercises.xpActivity = XpActivity::diagram;
    const HubSection practice{
        chooseText(l, {"Diagramm-Aufgaben", "Diagram exercises", "Ejercicios de diagramas"}),
        {exercises},
        chooseText(l, {"Vervollständige fehlende Teile in UML- und ER-Diagrammen. Namen über Vorschläge antippen statt "
                       "alles tippen.",
                       "Complete missing parts of UML and ER diagrams. Tap name suggestions instead of typing "
                       "everything.",
                       "Completa partes faltantes de diagramas UML y ER. Toca sugerencias de nombres en lugar de "
                       "escribir todo."})};
    return {
        practice,
        {chooseText(l, {"Datenbanken", "Databases", "Bases de datos"}),
         {hubTile(l, {"ER-Diagramm", "ER diagram", "Diagrama ER"},
               {"Chen-Notation: Entität, Attribut, Relation – PDF", "Chen notation: entity, attribute, relation – PDF",
                "Notación Chen: entidad, atributo, relación – PDF"},
               "table_chart_outlined", "ErDiagramScreen"),
          hubTile(l, {"Datenbankmodell", "Database model", "Modelo de base de datos"},
               {"Tabellen, PK/FK, n:m auflösen und verbinden", "Tables, PK/FK, resolve n:m and connect",
                "Tablas, PK/FK, resolver n:m y conectar"},
               "storage_outlined", "RelModelScreen")}},
        {QStringLiteral("UML"),
         {hubTile(l, {"Use-Case-Diagramm", "Use-case diagram", "Diagrama de casos de uso"},
               {"Akteure, Use Cases, include/extend – Export als PDF", "Actors, use cases, include/extend – export as PDF",
                "Actores, casos de uso, include/extend – exportar como PDF"},
               "group", "UseCaseDiagramScreen"),
          hubTile(l, {"Klassendiagramm", "Class diagram", "Diagrama de clases"},
               {"Klassen, Interfaces, Vererbung, Entwurfsmuster – Export als PDF",
                "Classes, interfaces, inheritance, design patterns – export as PDF",
                "Clases, interfaces, herencia, patrones – exportar como PDF"},
               "class_outlined", "ClassDiagramScreen"),
          hubTile(l, {"Sequenzdiagramm", "Sequence diagram", "Diagrama de secuencia"},
               {"Lebenslinien, Nachrichten, loop/alt/opt – PDF", "Lifelines, messages, loop/alt/opt – PDF",
                "Líneas de vida, mensajes, loop/alt/opt – PDF"},
               "swap_horiz", "SequenceDiagramScreen"),
          hubTile(l, {"Zustandsdiagramm", "State diagram", "Diagrama de estados"},
               {"Zustände, Transitionen, Start/Ende – PDF", "States, transitions, start/end – PDF",
                "Estados, transiciones, inicio/fin – PDF"},
               "alt_route", "StateDiagramScreen"),
          hubTile(l, {"Aktivitätsdiagramm", "Activity diagram", "Diagrama de actividad"},
               {"Start, Aktivität, Entscheidung, Ende – PDF", "Start, activity, decision, end – PDF",
                "Inicio, actividad, decisión, fin – PDF"},
               "account_tree_outlined", "ActivityDiagramScreen")}},
        {chooseText(l, {"Ablauf", "Flow", "Flujo"}),
         {hubTile(l, {"Programmablaufplan (PAP)", "Program flowchart (PAP)", "Diagrama de flujo (PAP)"},
               {"DIN-Flussdiagramm: Start, Anweisung, E/A, Entscheidung", "DIN flowchart: start, statement, I/O, decision",
                "Diagrama DIN: inicio, instrucción, E/S, decisión"},
               "account_tree", "PapDiagramScreen"),
          hubTile(l, {"Struktogramm", "Nassi–Shneiderman", "Nassi–Shneiderman"},
               {"Nassi-Shneiderman: Anweisung, Verzweigung, Schleifen", "Nassi–Shneiderman: statement, branch, loops",
                "Nassi–Shneiderman: instrucción, rama, bucles"},
               "view_agenda_outlined", "StruktogrammScreen")}},
    };
}
