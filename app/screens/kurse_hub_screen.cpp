/*
 * Describes the courses hub as plain data for ModuleHubModel, which does the merging, hiding and
 * conversion for QML. The title, heading and intro go back in all three languages and the base
 * picks one, while build gets the language and returns texts already chosen. Every LocalizedText
 * here lists German, English and Spanish in that order.
 */
#include "screens/kurse_hub_screen.h"

#include "l10n/app_localizations.h"
#include "screen_registry.h"

VELTARO_REGISTER_SCREEN(KurseHubScreen, "screens/KurseHubScreen.qml");

// The string is the key under which tiles registered by modules are looked up, so changing it
// would lose them. With false the base neither hides tiles nor listens to the profession filter,
// which is why the tiles below can go without tags.
KurseHubScreenModel::KurseHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("KurseHubScreen"), false, parent) {}

LocalizedText KurseHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Kurse"), QStringLiteral("Courses"), QStringLiteral("Cursos")};
}

LocalizedText KurseHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Kurs wählen"), QStringLiteral("Choose a course"), QStringLiteral("Elige un curso")};
}

LocalizedText KurseHubScreenModel::introTexts() const
{
    return {QStringLiteral("Geführte Kapitel: erst erklären, dann machen."),
            QStringLiteral("Guided chapters: learn first, then practice."),
            QStringLiteral("Capítulos guiados: primero explicar, luego practicar.")};
}

// Runs again on each read of the sections, so the result should depend on the language alone.
// Positions matter to others: registered tiles name a section by index and sort among these tiles
// at 10, 20, 30. One registered for section 1 with order 25 lands between CMD at 20 and Git at 30;
// moving a section or tile here moves such neighbours too.
QList<HubSection> KurseHubScreenModel::build(const QString &l) const
{
    // Tiles are filled by position: title, subtitle, icon, tags, activity, grade, screen. The
    // empty braces and the two nullopt hold their places so that the screen name lands in the
    // right field; activity and grade then reach QML as empty strings. Names that read the same in
    // every language, such as Git, skip chooseText.
    return {
        {QStringLiteral("SQL"),
         {
             {QStringLiteral("SQL"),
              chooseText(l, {QStringLiteral("Schul-Datenbank · frische DB pro Abfrage"),
                             QStringLiteral("School database · fresh DB per query"),
                             QStringLiteral("Base de datos escolar · BD nueva por consulta")}),
              QStringLiteral("storage"), {}, std::nullopt, std::nullopt, QStringLiteral("SqlCourseScreen")},
             {chooseText(l, {QStringLiteral("SQL: Dodiz aze Viderev"), QStringLiteral("SQL: Runes of Vizirir"),
                             QStringLiteral("SQL: Runas de Vizirir")}),
              chooseText(l, {QStringLiteral("Spiel · Welt bleibt gespeichert"), QStringLiteral("Game · world stays saved"),
                             QStringLiteral("Juego · el mundo se guarda")}),
              QStringLiteral("explore"), {}, std::nullopt, std::nullopt, QStringLiteral("VizirirHomeScreen")},
         }},
        {chooseText(l, {QStringLiteral("Weitere Kurse"), QStringLiteral("More courses"), QStringLiteral("Más cursos")}),
         {
             {QStringLiteral("Linux (bash)"),
              chooseText(l, {QStringLiteral("Konsole lernen – Lektionen mit Aufgaben"),
                             QStringLiteral("Learn the console – lessons with tasks"),
                             QStringLiteral("Aprende la consola – lecciones con tareas")}),
              QStringLiteral("terminal"), {}, std::nullopt, std::nullopt, QStringLiteral("LinuxCourseScreen")},
             {QStringLiteral("CMD"),
              chooseText(l, {QStringLiteral("Windows-Eingabeaufforderung – Lektionen mit Aufgaben"),
                             QStringLiteral("Windows Command Prompt – lessons with tasks"),
                             QStringLiteral("Símbolo del sistema de Windows – lecciones con tareas")}),
              QStringLiteral("window"), {}, std::nullopt, std::nullopt, QStringLiteral("CmdCourseScreen")},
             {QStringLiteral("Git"),
              chooseText(l, {QStringLiteral("Versionskontrolle – Lektionen mit Aufgaben"),
                             QStringLiteral("Version control – lessons with tasks"),
                             QStringLiteral("Control de versiones – lecciones con tareas")}),
              QStringLiteral("merge"), {}, std::nullopt, std::nullopt, QStringLiteral("GitCourseScreen")},
         }},
    };
}
