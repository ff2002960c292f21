/*
 * Describes the math and logic hub as constants: a section of calculations and a section of logic.
 * ModuleHubModel calls build with the current language, merges in registered tiles, applies the
 * profession filter and hands the result to QML. The title, heading and intro are returned in all
 * languages, and the base chooses among them.
 */
#include "screens/math_logic_hub_screen.h"

#include "l10n/app_localizations.h"
#include "screen_registry.h"

VELTARO_REGISTER_SCREEN(MathLogicHubScreen, "screens/MathLogicHubScreen.qml");

// With true the base shows the filter bar, drops tiles whose tags do not pass and rebuilds when
// the filter changes. The name is the key for tiles that modules register, so it has to match what
// they use.
MathLogicHubScreenModel::MathLogicHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("MathLogicHubScreen"), true, parent) {}

LocalizedText MathLogicHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Mathe und Logik"), QStringLiteral("Math and logic"), QStringLiteral("Mates y lógica")};
}

LocalizedText MathLogicHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Fach wählen"), QStringLiteral("Choose a subject"), QStringLiteral("Elige un tema")};
}

// The intro tells the reader which section comes first, so it has to change along with the section
// order in build.
LocalizedText MathLogicHubScreenModel::introTexts() const
{
    return {QStringLiteral("Oben Rechnen und Formeln, darunter Logik."),
            QStringLiteral("Calculations and formulas first, then logic."),
            QStringLiteral("Primero cálculos y fórmulas, debajo la lógica.")};
}

// Registered tiles refer to these sections as 0 and 1 and to the tiles by their places 10, 20, 30.
// A tile registered for section 0 with order 20 comes after the download tile, because equal
// orders go behind; one for section 2 opens a new section below logic.
QList<HubSection> MathLogicHubScreenModel::build(const QString &l) const
{
    // All five tiles carry the same tags, so the filter keeps or hides them together. If it hides
    // them, a section remains only when a registered tile in it passes.
    const QList<BerufTag> shared{BerufTag::alle, BerufTag::teil1};
    // The field after the tags is the activity and the next one the grade. Most tiles leave the
    // grade empty because their exercise has several levels, and QML then gets an empty string;
    // the Venn tile fixes it to easy. Both logic tiles share one activity, so the activity alone
    // does not tell them apart.
    return {
        {chooseText(l, {QStringLiteral("Mathe"), QStringLiteral("Math"), QStringLiteral("Mates")}),
         {
             {chooseText(l, {QStringLiteral("Zahlensysteme"), QStringLiteral("Number systems"),
                             QStringLiteral("Sistemas numéricos")}),
              chooseText(l, {QStringLiteral("Leicht / Mittel / Schwer – Umrechnen inkl. Oktal"),
                             QStringLiteral("Easy / medium / hard – conversions including octal"),
                             QStringLiteral("Fácil / medio / difícil – conversiones incl. octal")}),
              QStringLiteral("pin"), shared, XpActivity::numberSystems, std::nullopt,
              QStringLiteral("NumberSystemExerciseScreen")},
             {chooseText(l, {QStringLiteral("Downloadzeit"), QStringLiteral("Download time"),
                             QStringLiteral("Tiempo de descarga")}),
              chooseText(l, {QStringLiteral("Generierte Aufgaben: Größe ÷ Bandbreite → Stunden & Minuten"),
                             QStringLiteral("Generated tasks: size ÷ bandwidth → hours & minutes"),
                             QStringLiteral("Tareas generadas: tamaño ÷ ancho de banda → horas y minutos")}),
              QStringLiteral("download"), shared, XpActivity::downloadTime, std::nullopt,
              QStringLiteral("DownloadExerciseScreen")},
             {chooseText(l, {QStringLiteral("Bildgröße"), QStringLiteral("Image size"), QStringLiteral("Tamaño de imagen")}),
              chooseText(l, {QStringLiteral("Generierte Aufgaben: cm × DPI × Farbtiefe → MiB/KiB (aufgerundet)"),
                             QStringLiteral("Generated tasks: cm × DPI × color depth → MiB/KiB (rounded up)"),
                             QStringLiteral("Tareas generadas: cm × DPI × profundidad → MiB/KiB (redondeado)")}),
              QStringLiteral("image"), shared, XpActivity::imageSize, std::nullopt,
              QStringLiteral("ImageSizeExerciseScreen")},
         }},
        {chooseText(l, {QStringLiteral("Logik"), QStringLiteral("Logic"), QStringLiteral("Lógica")}),
         {
             {chooseText(l, {QStringLiteral("Logische Schaltungen"), QStringLiteral("Logic circuits"),
                             QStringLiteral("Circuitos lógicos")}),
              chooseText(l, {QStringLiteral("Leicht a–c, mittel a–d, schwer a–e."),
                             QStringLiteral("Easy a–c, medium a–d, hard a–e."),
                             QStringLiteral("Fácil a–c, medio a–d, difícil a–e.")}),
              QStringLiteral("account_tree"), shared, XpActivity::logic, std::nullopt,
              QStringLiteral("LogicCircuitScreen")},
             {chooseText(l, {QStringLiteral("Venn-Diagramme"), QStringLiteral("Venn diagrams"),
                             QStringLiteral("Diagramas de Venn")}),
              chooseText(l, {QStringLiteral("Anzahlen aus einem kurzen Text ablesen"),
                             QStringLiteral("Read set counts from a short text"),
                             QStringLiteral("Lee las cantidades de un texto corto")}),
              QStringLiteral("join_inner"), shared, XpActivity::logic, XpGrade::easy,
              QStringLiteral("VennExerciseScreen")},
         }},
    };
}
