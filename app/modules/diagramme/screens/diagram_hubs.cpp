/*
 * Supplies the texts and tile sections of two hubs: one for the free diagram editors and one for
 * the diagram exercises, which the first hub reaches through its opening tile. The title, heading
 * and intro are returned in all three languages, while build() picks the texts for the one
 * language it is given. Tiles of the first hub name their target screen directly. Tiles of the
 * exercise hub go through a lambda that asks the navigator whether the kind's editor is registered
 * and sets the target accordingly.
 */
#include "diagram_hubs.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "modules/diagramme/models/diagram_practice.h"
#include "modules/diagramme/screens/diagram_difficulty_screen.h"

namespace {

// The order in every LocalizedText here is German, English, Spanish; a swapped pair still compiles
// and shows the wrong language. Both hubs use this one constant, as tile and section title in the
// first and as title and heading in the second, so an edit changes all four places.
const LocalizedText kExercisesTitle{QStringLiteral("Diagramm-Aufgaben"), QStringLiteral("Diagram exercises"),
                                    QStringLiteral("Ejercicios de diagramas")};
// Used twice: as the intro of the practice section in the tools hub and as the intro of the
// exercise hub itself, so the wording has to fit both.
const LocalizedText kExercisesIntro{
    QStringLiteral("Vervollständige fehlende Teile in UML- und ER-Diagrammen. Namen über Vorschläge antippen statt "
                   "alles tippen."),
    QStringLiteral("Complete missing parts of UML and ER diagrams. Tap name suggestions instead of typing everything."),
    QStringLiteral("Completa partes faltantes de diagramas UML y ER. Toca sugerencias de nombres en lugar de escribir "
                   "todo.")};

} // namespace

// Passes false where the exercise hub passes true; the tiles built here carry no profession tags.
DiagrammeHubScreenModel::DiagrammeHubScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("DiagrammeHubScreen"), false, parent)
{
}

// Returns the texts of all three languages and leaves the choice to the caller, unlike build(),
// which receives the language.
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

// Builds the sections afresh on each call with the texts already chosen for l, so a list built for
// one language keeps that language and a switch needs another call.
QList<HubSection> DiagrammeHubScreenModel::build(const QString &l) const
{
    // Kept as a named, non-const variable because its activity is set afterwards. The target must
    // stay equal to the name the exercise hub's constructor passes to its base.
    HubTile exercises = hubTile(l, kExercisesTitle,
                             {"UML · Datenbanken", "UML · Databases", "UML · Bases de datos"}, "schema_outlined",
                             "DiagramExercisesHubScreen");
    // Only this tile gets an activity; it is the same one awardDiagramPracticeXp credits for
    // solved exercises. The editor tiles below lead to free drawing and are left without one.
    exercises.xpActivity = XpActivity::diagram;
    // The third value is the section's intro. The sections below give only a title and their
    // tiles, so this is the one section with an intro text of its own.
    const HubSection practice{chooseText(l, kExercisesTitle), {exercises}, chooseText(l, kExercisesIntro)};
    // The practice section comes first, then databases, UML and flow. Target screens are plain
    // strings, so the compiler does not notice a misspelt or renamed screen. "UML" skips
    // chooseText because it reads the same in all three languages.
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

// Passes true, and its tiles carry the profession tags that go with it. The screen name is also
// the target of the exercises tile in the tools hub, so a rename has to touch both.
DiagramExercisesHubScreenModel::DiagramExercisesHubScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("DiagramExercisesHubScreen"), true, parent)
{
}

LocalizedText DiagramExercisesHubScreenModel::titleTexts() const
{
    return kExercisesTitle;
}

// The heading repeats the title on purpose of sharing one constant; a separate heading needs its
// own text here, as the tools hub has.
LocalizedText DiagramExercisesHubScreenModel::headingTexts() const
{
    return kExercisesTitle;
}

LocalizedText DiagramExercisesHubScreenModel::introTexts() const
{
    return kExercisesIntro;
}

// Goes through the same steps for each kind: make a tile, attach its tags, then decide between the
// difficulty screen and the bare editor name. The lambda holds l by reference, which works because
// it is called only while build() runs and is not stored.
QList<HubSection> DiagramExercisesHubScreenModel::build(const QString &l) const
{
    using K = DiagramPracticeKind;
    using T = BerufTag;
    // A kind whose editor does not exist yet keeps the editor's name, so its tile shows disabled.
    auto tile = [&l](const LocalizedText &title, const LocalizedText &subtitle, const char *icon, K kind,
                     QList<BerufTag> tags) {
        // Starts from the difficulty screen, the target for a kind with a registered editor; the
        // branch below replaces it otherwise.
        HubTile t = hubTile(l, title, subtitle, icon, "DiagramDifficultyScreen");
        // The tags arrive by value, so moving them empties only the lambda's own copy and the
        // shared list stays intact for the next tile.
        t.tags = std::move(tags);
        // The kind-to-editor mapping lives in the difficulty screen's model, so this hub asks it
        // instead of keeping a second table that could drift apart.
        const QString editor = DiagramDifficultyScreenModel::editorScreen(kind);
        // For K::bpmn with a registered editor, the tile keeps DiagramDifficultyScreen and gets
        // the argument "kind" with that kind's name. Without one, the screen becomes the editor's
        // name and no argument is set. The test runs during build(), so an editor registered later
        // counts only from the next build.
        if (AppNavigator::instance()->isRegistered(editor))
            t.arguments = {{QStringLiteral("kind"), diagramPracticeKindName(kind)}};
        else
            t.screen = editor;
        return t;
    };
    // The tag set of the class, use-case, activity and ER tiles. The other five name their own;
    // the database model, for instance, leaves out teil1.
    const QList<T> common{T::teil1, T::ae, T::fidp};
    // Seven of these subtitles repeat those of the matching editor tiles in the tools hub word for
    // word, so a change of wording belongs in both. Icons need not match: the state exercise uses
    // radio_button_checked, its editor tile alt_route. A new kind needs a tile here, with its
    // tags, to appear in this hub.
    return {
        {QStringLiteral("UML"),
         {tile({"Klassendiagramm-Aufgabe", "Class diagram exercise", "Ejercicio de diagrama de clases"},
               {"Klassen, Interfaces, Vererbung, Entwurfsmuster – Export als PDF",
                "Classes, interfaces, inheritance, design patterns – export as PDF",
                "Clases, interfaces, herencia, patrones – exportar como PDF"},
               "class_outlined", K::classDiagram, common),
          tile({"Use-Case-Diagramm-Aufgabe", "Use-case diagram exercise", "Ejercicio de diagrama de casos de uso"},
               {"Akteure, Use Cases, include/extend – Export als PDF", "Actors, use cases, include/extend – export as PDF",
                "Actores, casos de uso, include/extend – exportar como PDF"},
               "group", K::useCase, common),
          tile({"Sequenzdiagramm-Aufgabe", "Sequence diagram exercise", "Ejercicio de diagrama de secuencia"},
               {"Lebenslinien, Nachrichten, loop/alt/opt – PDF", "Lifelines, messages, loop/alt/opt – PDF",
                "Líneas de vida, mensajes, loop/alt/opt – PDF"},
               "swap_horiz", K::sequence, {T::ae}),
          tile({"Aktivitätsdiagramm-Aufgabe", "Activity diagram exercise", "Ejercicio de diagrama de actividad"},
               {"Start, Aktivität, Entscheidung, Ende – PDF", "Start, activity, decision, end – PDF",
                "Inicio, actividad, decisión, fin – PDF"},
               "account_tree_outlined", K::activity, common),
          tile({"Zustandsdiagramm-Aufgabe", "State diagram exercise", "Ejercicio de diagrama de estados"},
               {"Zustände, Transitionen, Start/Ende – PDF", "States, transitions, start/end – PDF",
                "Estados, transiciones, inicio/fin – PDF"},
               "radio_button_checked", K::state, {T::ae})}},
        {chooseText(l, {"Prozessmodellierung", "Process modeling", "Modelado de procesos"}),
         {tile({"BPMN-Prozessdiagramm", "BPMN process diagram", "Diagrama de proceso BPMN"},
               {"Start-/End-Event, Aufgabe, XOR-/AND-Gateway", "Start/end event, task, XOR/AND gateway",
                "Evento inicio/fin, tarea, pasarela XOR/AND"},
               "alt_route_outlined", K::bpmn, {T::fidp}),
          tile({"EPK (Prozesskette)", "EPC (event-driven process chain)", "EPC (cadena de procesos)"},
               {"Ereignis, Funktion, XOR-/AND-Konnektor", "Event, function, XOR/AND connector",
                "Evento, función, conector XOR/AND"},
               "hexagon_outlined", K::epk, {T::fidp})}},
        {chooseText(l, {"Datenbanken", "Databases", "Bases de datos"}),
         {tile({"ER-Diagramm-Aufgabe", "ER diagram exercise", "Ejercicio de diagrama ER"},
               {"Chen-Notation: Entität, Attribut, Relation – PDF", "Chen notation: entity, attribute, relation – PDF",
                "Notación Chen: entidad, atributo, relación – PDF"},
               "table_chart_outlined", K::er, common),
          tile({"Datenbankmodell-Aufgabe", "Database model exercise", "Ejercicio de modelo de base de datos"},
               {"Tabellen, PK/FK, n:m auflösen und verbinden", "Tables, PK/FK, resolve n:m and connect",
                "Tablas, PK/FK, resolver n:m y conectar"},
               "storage_outlined", K::rel, {T::ae, T::fidp})}},
    };
}
