/*
 * Builds two tile menus for the networking exercises: a hub with three sections and a picker with
 * a single untitled one. Both models pass a screen name to their base class and override the text
 * and section methods it declares. Their build() turns a language code into finished sections,
 * with each tile naming the screen it belongs to. The tiles are made through one local helper, so
 * tags, activity and arguments are attached the same way everywhere. Neither model keeps state of
 * its own, so the result of build() follows from the language alone.
 */
#include "network_hubs.h"

#include "l10n/app_localizations.h"

namespace {

// Leaves text, icon and target screen to hubTile() and adds the three values that differ per
// exercise. A tile made here always has an activity; one that must have none has to reset it
// afterwards, as the picker does.
HubTile tile(const QString &l, const LocalizedText &title, const LocalizedText &subtitle, const char *icon,
             XpActivity activity, QList<BerufTag> tags, const char *screen, QVariantMap arguments = {})
{
    HubTile t = hubTile(l, title, subtitle, icon, screen);
    // Tags and arguments arrive by value and are moved on. The shared tag lists are only
    // reference-counted by Qt when passed in, so the constants stay intact.
    t.tags = std::move(tags);
    t.xpActivity = activity;
    t.arguments = std::move(arguments);
    return t;
}

// One text in all three languages.
LocalizedText same(const char *text)
{
    // The bytes have to be read as UTF-8 because the texts hold characters such as "·" and "ü".
    // The three copies share one string buffer.
    const QString t = QString::fromUtf8(text);
    return {t, t, t};
}

// With kAllTeil1 a tile carries both alle and teil1; with kTeil1Fisi it carries fisi in place of
// alle.
const QList<BerufTag> kAllTeil1 = {BerufTag::alle, BerufTag::teil1};
const QList<BerufTag> kTeil1Fisi = {BerufTag::teil1, BerufTag::fisi};
const QList<BerufTag> kFisiFidp = {BerufTag::fisi, BerufTag::fidp};

} // namespace

NetzwerkHubScreenModel::NetzwerkHubScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("NetzwerkHubScreen"), true, parent)
{
}

// The order in a LocalizedText is German, English, Spanish. The values are positional, so swapped
// texts still compile and only show up in the wrong language.
LocalizedText NetzwerkHubScreenModel::titleTexts() const
{
    return {QStringLiteral("Netzwerktechnik"), QStringLiteral("Networking"), QStringLiteral("Redes")};
}

LocalizedText NetzwerkHubScreenModel::headingTexts() const
{
    return {QStringLiteral("Bereich wählen"), QStringLiteral("Choose a section"), QStringLiteral("Elige un apartado")};
}

// An empty LocalizedText leaves the intro blank in each language.
LocalizedText NetzwerkHubScreenModel::introTexts() const
{
    return {};
}

// Section headings are resolved here with chooseText(), while a tile gets all its languages
// together with the code l. The activity does not identify a tile, since three of them carry
// subnettingV4; the screen name is what differs from tile to tile.
QList<HubSection> NetzwerkHubScreenModel::build(const QString &l) const
{
    // Sections and tiles are returned in the order written. The plain literals become QStrings by
    // Qt's implicit conversion, which reads them as UTF-8, so this source has to stay UTF-8
    // encoded.
    return {
        {chooseText(l, {"Praxis", "Practice", "Práctica"}),
         {
             tile(l, same("Handlungsschritt (mehrteilig)"), same("Situation · Rechnen · Quiz-Wissen · Teilpunkte"),
                  "assignment", XpActivity::subnettingV4, kAllTeil1, "HandlungsschrittExerciseScreen"),
             tile(l, same("Wissensfragen (Quiz)"), same("Fragen aus dem Quiz-Katalog als Aufgabe üben"), "quiz",
                  XpActivity::subnettingV4, kAllTeil1, "QuizDrillExerciseScreen"),
             tile(l, {"Netzwerkaufbau", "Network builder", "Constructor de red"},
                  {"Aufgaben lösen oder Topologien nachbauen", "Solve tasks or rebuild topologies",
                   "Resolver tareas o reconstruir topologías"},
                  "lan", XpActivity::topology, kTeil1Fisi, "NetworkBuildPickerScreen"),
             tile(l, {"Finde Fehler in einem gegebenen Netz", "Find errors in a given network",
                      "Encuentra errores en una red dada"},
                  {}, "report_problem", XpActivity::networkFault, kTeil1Fisi, "NetworkFaultExerciseScreen"),
         }},
        {chooseText(l, {"Übungen / Adressierung", "Exercises / Addressing", "Ejercicios / Direccionamiento"}),
         {
             tile(l, same("Subnetting"),
                  {"IPv4 & IPv6 – Lücken füllen, automatisch generiert", "IPv4 & IPv6 – fill blanks, auto-generated",
                   "IPv4 e IPv6 – rellena huecos, generados automáticamente"},
                  "calculate", XpActivity::subnettingV4, kAllTeil1, "SubnettingScreen"),
             tile(l, same("EUI-64 / SLAAC"),
                  {"Generierte Aufgaben: MAC ↔ Interface-ID (beide Richtungen)",
                   "Generated tasks: MAC ↔ interface ID (both directions)",
                   "Tareas generadas: MAC ↔ ID de interfaz (ambas direcciones)"},
                  "memory", XpActivity::eui64, kAllTeil1, "Eui64ExerciseScreen"),
         }},
        {chooseText(l, {"Übungen / Netzwerke", "Exercises / Networks", "Ejercicios / Redes"}),
         {
             tile(l, {"Routingtabellen", "Routing tables", "Tablas de enrutamiento"},
                  {"Netzwerkplan + statische Routen – Fehler finden und beheben",
                   "Network diagram + static routes – find and fix errors",
                   "Plano de red + rutas estáticas – encuentra y corrige errores"},
                  "alt_route", XpActivity::routing, kTeil1Fisi, "RoutingExerciseScreen"),
             tile(l, {"VLAN-Zuordnung", "VLAN assignment", "Asignación VLAN"},
                  {"Leicht / Mittel / Schwer – Ports, Uplink und lokale VLANs",
                   "Easy / medium / hard – ports, uplink and local VLANs",
                   "Fácil / medio / difícil – puertos, uplink y VLANs locales"},
                  "account_tree", XpActivity::vlan, kTeil1Fisi, "VlanExerciseScreen"),
             tile(l, {"DNS-Auflösung", "DNS resolution", "Resolución DNS"},
                  {"Generierte Aufgaben: Auflösungskette und Zonefile (A, MX, PTR, CNAME)",
                   "Generated tasks: resolution chain and zone file (A, MX, PTR, CNAME)",
                   "Tareas generadas: cadena de resolución y zona (A, MX, PTR, CNAME)"},
                  "dns", XpActivity::dns, kAllTeil1, "DnsExerciseScreen"),
             tile(l, {"ARP-Tabelle", "ARP table", "Tabla ARP"},
                  {"Generierte Aufgaben: Geräteliste, Zwischengerät, Request/Reply, Eintrag",
                   "Generated tasks: device list, hop in between, request/reply, entry",
                   "Tareas generadas: lista de equipos, salto intermedio, request/reply, entrada"},
                  "swap_horiz", XpActivity::arp, kAllTeil1, "ArpExerciseScreen"),
             tile(l, same("Firewall / ACL"),
                  {"Generierte Aufgaben: Regelwerk, First Match, Erlauben/Verweigern",
                   "Generated tasks: rule set, first match, allow/deny",
                   "Tareas generadas: reglas, first match, permitir/denegar"},
                  "security", XpActivity::firewall, kAllTeil1, "FirewallExerciseScreen"),
         }},
    };
}

// The name given to the base class is the same string that the hub's network-builder tile uses as
// its target.
NetworkBuildPickerScreenModel::NetworkBuildPickerScreenModel(QObject *parent)
    : ModuleHubModel(QStringLiteral("NetworkBuildPickerScreen"), false, parent)
{
}

LocalizedText NetworkBuildPickerScreenModel::titleTexts() const
{
    return {QStringLiteral("Netzwerkaufbau"), QStringLiteral("Network builder"), QStringLiteral("Constructor de red")};
}

// The picker has no heading, and its one section has no title either, so its two tiles stand
// without any text above them except the screen title.
LocalizedText NetworkBuildPickerScreenModel::headingTexts() const
{
    return {};
}

LocalizedText NetworkBuildPickerScreenModel::introTexts() const
{
    return {};
}

QList<HubSection> NetworkBuildPickerScreenModel::build(const QString &l) const
{
    HubTile tasks = tile(l, {"Aufgaben", "Tasks", "Tareas"},
                         {QStringLiteral("Oben steht das Ziel, das du lösen sollst – z.\u202FB. Ping zwischen zwei PCs."),
                          QStringLiteral("The goal is shown at the top, e.g. ping between two PCs."),
                          QStringLiteral("Arriba aparece el objetivo, p. ej. un ping entre dos PCs.")},
                         "flag", XpActivity::topology, kTeil1Fisi, "NetworkBuilderScreen",
                         {{QStringLiteral("kind"), QStringLiteral("task")}});
    // tile() requires an activity, so topology is passed and then removed. Without this reset the
    // task tile would carry the same activity as the topology tile next to it.
    tasks.xpActivity.reset();
    // One section with a null title holds both tiles, tasks first.
    return {{QString(),
             {tasks, tile(l, {"Topologien", "Topologies", "Topologías"},
                          {"Stern, Bus, Ring, Baum, Mesh – nachbauen & prüfen", "Star, bus, ring, tree, mesh – rebuild & check",
                           "Estrella, bus, anillo, árbol, malla – reconstruir y comprobar"},
                          "hub", XpActivity::topology, kTeil1Fisi, "TopologyBuilderScreen")}}};
}
