/*
 * Feeds the logic hub's texts and tiles to its base class through const overrides. Each text is a
 * triple in the order German, English, Spanish, and a swap inside a triple would show the wrong
 * language without any error. The title, heading and intro hand back the whole triple, while
 * build() is given a language and passes it to hubTile() for the tiles.
 */
#include "logic_hub_screen.h"

LogicHubScreenModel::LogicHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("LogicHubScreen"), false, parent) {}

LocalizedText LogicHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Logik"), QStringLiteral("Logic"), QStringLiteral("Lógica")};
}

LocalizedText LogicHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Bereich wählen"), QStringLiteral("Choose an area"), QStringLiteral("Elige un área")};
}

LocalizedText LogicHubScreenModel::introTexts() const
{
    return {QStringLiteral("Wahrheitstabelle zur Schaltung ausfüllen oder Anzahlen aus einem Text ins Venn-Diagramm eintragen."),
            QStringLiteral("Fill in a truth table for a circuit, or read counts from a text into a Venn diagram."),
            QStringLiteral("Completa la tabla de verdad de un circuito o pasa las cantidades de un texto al diagrama de Venn.")};
}

QList<HubSection> LogicHubScreenModel::build(const QString &l) const
{
    // One section with an empty first string holds both tiles. The second tile's last argument is
    // spelled exactly like the name venn_exercise_screen.cpp hands to TypedNumberScreen, so keep
    // the two in step.
    return {{QString(),
             {hubTile(l, {QStringLiteral("Logische Schaltungen"), QStringLiteral("Logic circuits"), QStringLiteral("Circuitos lógicos")},
                      {QStringLiteral("Leicht a–c, mittel a–d, schwer a–e."), QStringLiteral("Easy a–c, medium a–d, hard a–e."),
                       QStringLiteral("Fácil a–c, medio a–d, difícil a–e.")},
                      "account_tree", "LogicCircuitScreen"),
              hubTile(l, {QStringLiteral("Venn-Diagramme"), QStringLiteral("Venn diagrams"), QStringLiteral("Diagramas de Venn")},
                      {QStringLiteral("Anzahlen aus einem kurzen Text ablesen"), QStringLiteral("Read set counts from a short text"),
                       QStringLiteral("Lee las cantidades de un texto corto")},
                      "join_inner", "VennExerciseScreen")},
             {}}};
}
