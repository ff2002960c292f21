/*
 * Supplies the content of two menu pages: tiles grouped into sections, plus the title, heading and
 * intro texts around them. Both classes pass a page name to the shared base and override the same
 * four methods. Texts stand in the order German, English, Spanish; the page-level ones are
 * returned in all three languages, while build() is given one language and makes its tiles and
 * section headings for that one. A tile of the first page carries the page name of the second.
 */
#include "tools_hubs.h"

#include "l10n/app_localizations.h"

// The first argument names the page in the same form as the last argument of the hubTile() calls
// below.
ToolsHubScreenModel::ToolsHubScreenModel(QObject *parent) : ModuleHubModel(QStringLiteral("ToolsHubScreen"), false, parent) {}

// German and English share the word here, yet all three slots are filled because the position
// decides the language.
LocalizedText ToolsHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Tools"), QStringLiteral("Tools"), QStringLiteral("Herramientas")};
}

LocalizedText ToolsHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Werkzeug wählen"), QStringLiteral("Choose a tool"), QStringLiteral("Elige una herramienta")};
}

// An empty LocalizedText leaves this page without an intro.
LocalizedText ToolsHubScreenModel::introTexts() const
{
    return {};
}

// A tile takes the language, a title triple, a subtitle triple, an icon name and the name of its
// target screen, in that order. Title and subtitle are both triples of strings, so swapping them
// would still compile and show the wrong text.
QList<HubSection> ToolsHubScreenModel::build(const QString &l) const
{
    // The first section has an empty heading. The others get theirs through chooseText(), which
    // picks the string for l, so a list built for one language has to be built again for another.
    // For example, the last section is headed "Prüfsummen" in German and "Checksums" in both other
    // languages.
    return {
        {QString(),
         {
             hubTile(l, {"Bestandenrechner", "Pass calculator", "Calculadora de aprobado"},
                  {"AP1 + schriftlich Teil 2 + Präsentation/mündlich – speichert lokal",
                   "AP1 + written Part 2 + presentation/oral – saved locally",
                   "AP1 + Parte 2 escrita + presentación/oral – se guarda aquí"},
                  "school", "PassCalculatorScreen"),
             hubTile(l, {"Netzplan-Bauer", "Network plan builder", "Constructor de diagramas"},
                  {"Eigene Netzpläne bauen – manuell oder aus Vorgängen",
                   "Build your own plans – manually or from activities",
                   "Crea tus diagramas – a mano o desde actividades"},
                  "construction", "NetzplanBuilderScreen"),
             // The free network simulation is the network builder's sandbox, its default kind.
             hubTile(l, {"Netzwerk-Simulation", "Network simulation", "Simulación de red"},
                  {"Freies Netz bauen, speichern und testen (.velNET)", "Build freely, save and test (.velNET)",
                   "Construir libremente, guardar y probar (.velNET)"},
                  "lan", "NetworkBuilderScreen"),
             hubTile(l, {"Rechner", "Calculators", "Calculadoras"},
                  {"Taschenrechner, Subnetter, RAID & mehr", "Calculator, subnetter, RAID & more",
                   "Calculadora, subnetter, RAID y más"},
                  "calculate", "CalculatorsHubScreen"),
             hubTile(l, {"Mini-Datenbank", "Mini database", "Mini base de datos"},
                  {"Tabellen anlegen, Daten, SQL ausführen", "Create tables, data, run SQL",
                   "Crear tablas, datos, ejecutar SQL"},
                  "table_chart", "MiniDbScreen"),
         }},
        {chooseText(l, {"Diagramme", "Diagrams", "Diagramas"}),
         {hubTile(l, {"Diagramme", "Diagrams", "Diagramas"},
               {"ER, UML, Sequenz, Zustände & mehr – PDF-Export", "ER, UML, sequence, states & more – PDF export",
                "ER, UML, secuencia, estados y más – exportación PDF"},
               "schema", "DiagrammeHubScreen")}},
        {chooseText(l, {"Nachschlagen", "Reference", "Referencia"}),
         {hubTile(l, {"IT-Abkürzungen", "IT abbreviations", "Abreviaturas IT"},
               {"TCP, RAID, DSGVO & Co. – nach Themen sortiert", "TCP, RAID, GDPR & more – sorted by topic",
                "TCP, RAID, GDPR y más – ordenadas por tema"},
               "abc", "ItAbbreviationsScreen")}},
        {chooseText(l, {"Prüfsummen", "Checksums", "Checksums"}),
         {hubTile(l, {"SHA-1 Generator", "SHA-1 generator", "Generador SHA-1"},
               {"Prüfsumme für Text oder Datei", "Checksum for text or file", "Checksum de texto o archivo"},
               "fingerprint", "Sha1GeneratorScreen")}},
    };
}

// This name is also the target of the "Rechner" tile in ToolsHubScreenModel::build(), so renaming
// the page means changing both strings.
CalculatorsHubScreenModel::CalculatorsHubScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("CalculatorsHubScreen"), false, parent)
{
}

// These words match the title of the tile that names this page. The two are separate literals and
// stay alike only if they are changed together.
LocalizedText CalculatorsHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Rechner"), QStringLiteral("Calculators"), QStringLiteral("Calculadoras")};
}

// Returns no heading, the reverse of the tools page, which has a heading and no intro.
LocalizedText CalculatorsHubScreenModel::headingTexts() const
{
    return {};
}

LocalizedText CalculatorsHubScreenModel::introTexts() const
{
    // The wording promises all calculators, so it holds only while new ones are added to build()
    // below.
    return {QStringLiteral("Alle Rechner an einem Ort."), QStringLiteral("All calculators in one place."),
            QStringLiteral("Todas las calculadoras en un sitio.")};
}

QList<HubSection> CalculatorsHubScreenModel::build(const QString &l) const
{
    // One section with an empty heading holds every tile, so the braces nest three deep: the
    // section list, the section and its tile list. A new calculator goes into the innermost list.
    // A title that reads the same in each language, such as "Subnetter", is still written three
    // times.
    return {{QString(),
             {
                 hubTile(l, {"Taschenrechner", "Calculator", "Calculadora"},
                      {"Plus, Minus, Mal, Geteilt – ganz normal", "Add, subtract, multiply, divide – basic",
                       "Sumar, restar, multiplicar, dividir – básico"},
                      "calculate", "CalculatorScreen"),
                 hubTile(l, {"Zahlensysteme", "Number systems", "Sistemas numéricos"},
                      {"Dezimal, Binär und Hexadezimal live umrechnen", "Convert decimal, binary, and hex live",
                       "Convierte decimal, binario y hex en vivo"},
                      "pin", "NumberSystemCalculatorScreen"),
                 hubTile(l, {"URI / PUI", "URI / PUI", "URI / PUI"},
                      {"Spannung, Strom, Widerstand & Leistung – mit Dreieck",
                       "Voltage, current, resistance & power – with triangle",
                       "Tensión, corriente, resistencia y potencia – con triángulo"},
                      "bolt", "UriPuiConverterScreen"),
                 hubTile(l, {"Subnetter", "Subnetter", "Subnetter"},
                      {"IPv4 & IPv6 – aus bekannten Werten alles ableiten",
                       "IPv4 & IPv6 – derive everything from known values",
                       "IPv4 e IPv6 – deriva todo a partir de valores conocidos"},
                      "grid_3x3", "SubnetterScreen"),
                 hubTile(l, {"Downloadzeit", "Download time", "Tiempo de descarga"},
                      {"Größe ÷ Bandbreite → Stunden & Minuten (aufgerundet)",
                       "Size ÷ bandwidth → hours & minutes (rounded up)",
                       "Tamaño ÷ ancho de banda → horas y minutos (redondeado hacia arriba)"},
                      "download", "DownloadTimeCalculatorScreen"),
                 hubTile(l, {"Bildgröße", "Image size", "Tamaño de imagen"},
                      {"cm × DPI × Farbtiefe → Dateigröße (aufgerundet)", "cm × DPI × color depth → file size (rounded up)",
                       "cm × DPI × profundidad de color → tamaño de archivo (redondeado hacia arriba)"},
                      "image", "ImageSizeCalculatorScreen"),
                 hubTile(l, {"RAID-Rechner", "RAID calculator", "Calculadora RAID"},
                      {"Level + Platten + Größe → Brutto & Netto", "Level + disks + size → gross & net",
                       "Nivel + discos + tamaño → bruto y neto"},
                      "storage", "RaidCalculatorScreen"),
             }}};
}
