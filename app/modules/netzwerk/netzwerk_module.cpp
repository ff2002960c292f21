#include "module_registry.h"

VELTARO_MODULE("Veltaro.Netzwerk")
{
    module.addScreen(QStringLiteral("QuizDrillExerciseScreen"), QStringLiteral("screens/QuizDrillExerciseScreen.qml"));
    // Opened as a sandbox from the tools hub, as a task from its own app bar.
    module.addScreen(QStringLiteral("NetworkBuilderScreen"), QStringLiteral("screens/NetworkBuilderScreen.qml"));
    module.addScreen(QStringLiteral("SubnettingScreen"), QStringLiteral("screens/SubnettingScreen.qml"));
    module.addScreen(QStringLiteral("Eui64ExerciseScreen"), QStringLiteral("screens/Eui64ExerciseScreen.qml"));
    module.addScreen(QStringLiteral("ArpExerciseScreen"), QStringLiteral("screens/ArpExerciseScreen.qml"));
    module.addScreen(QStringLiteral("DnsExerciseScreen"), QStringLiteral("screens/DnsExerciseScreen.qml"));

    // The network hub lists these beside its own tiles.
    const QString hub = QStringLiteral("NetzwerkHubScreen");
    const QList<BerufTag> tags = {BerufTag::alle, BerufTag::teil1, BerufTag::fisi};
    const auto tile = [&](int order, LocalizedText title, LocalizedText subtitle, const QString &icon,
                          XpActivity activity, const QString &screen) {
        HubTileRegistration r;
        r.hub = hub;
        r.order = order;
        r.title = std::move(title);
        r.subtitle = std::move(subtitle);
        r.icon = icon;
        r.tags = tags;
        r.xpActivity = activity;
        r.screen = screen;
        module.addHubTile(std::move(r));
    };
    tile(110, {"Subnetting", "Subnetting", "Subnetting"},
         {"IPv4 und IPv6: Netz-ID, Broadcast, Aufteilen", "IPv4 and IPv6: network ID, broadcast, splitting",
          "IPv4 e IPv6: ID de red, broadcast, división"},
         QStringLiteral("lan"), XpActivity::subnettingV4, QStringLiteral("SubnettingScreen"));
    tile(120, {"EUI-64 / SLAAC", "EUI-64 / SLAAC", "EUI-64 / SLAAC"},
         {"MAC ↔ Interface-ID", "MAC ↔ interface ID", "MAC ↔ ID de interfaz"}, QStringLiteral("memory"),
         XpActivity::eui64, QStringLiteral("Eui64ExerciseScreen"));
    tile(130, {"ARP-Tabelle", "ARP table", "Tabla ARP"},
         {"Ablauf ordnen, nächsten Hop eintragen", "Order the steps, enter the next hop",
          "Ordena los pasos, anota el siguiente salto"},
         QStringLiteral("swap_horiz"), XpActivity::arp, QStringLiteral("ArpExerciseScreen"));
    tile(140, {"DNS-Auflösung", "DNS resolution", "Resolución DNS"},
         {"Zonefile lesen, Auflösung ordnen", "Read zone files, order the resolution",
          "Lee zonas, ordena la resolución"},
         QStringLiteral("dns"), XpActivity::dns, QStringLiteral("DnsExerciseScreen"));
}
