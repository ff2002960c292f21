#include "module_registry.h"

namespace {

constexpr int kHubSections = 3;  // the network hub's own sections

// The IT-systems exercises stand in a section of the network hub until the IT-systems hub
// takes them.
HubTileRegistration itSystemsTile(int order, LocalizedText title, LocalizedText subtitle, const char *icon,
                                  XpActivity activity, const char *screen)
{
    HubTileRegistration tile;
    tile.hub = QStringLiteral("NetzwerkHubScreen");
    tile.section = kHubSections;
    tile.sectionTitle = {QStringLiteral("Übungen / Systeme"), QStringLiteral("Exercises / Systems"),
                         QStringLiteral("Ejercicios / Sistemas")};
    tile.order = order;
    tile.title = std::move(title);
    tile.subtitle = std::move(subtitle);
    tile.icon = QString::fromLatin1(icon);
    tile.tags = {BerufTag::alle, BerufTag::teil1};
    tile.xpActivity = activity;
    tile.screen = QString::fromLatin1(screen);
    return tile;
}

} // namespace

VELTARO_MODULE("Veltaro.Krypto")
{
    for (const char *screen : {"CryptoCaesarExerciseScreen", "CryptoXorExerciseScreen", "CryptoTlsExerciseScreen",
                               "MarkupExerciseScreen", "MarkupJsonExerciseScreen", "MarkupXmlExerciseScreen",
                               "RegexExerciseScreen"}) {
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
    module.addHubTile(itSystemsTile(1010, {"Caesar-Chiffre", "Caesar cipher", "Cifrado César"},
                                    {"Ver- und Entschlüsseln mit Buchstabenpositionen", "Encrypt and decrypt with letter positions",
                                     "Cifrar y descifrar con posiciones de letras"},
                                    "lock", XpActivity::cryptoCaesar, "CryptoCaesarExerciseScreen"));
    module.addHubTile(itSystemsTile(1020, {"XOR-Verschlüsselung", "XOR cipher", "Cifrado XOR"},
                                    {"Bytes in Hex verknüpfen und zurückgewinnen", "Combine and recover bytes in hex",
                                     "Combinar y recuperar bytes en hex"},
                                    "vpn_key", XpActivity::cryptoXor, "CryptoXorExerciseScreen"));
    module.addHubTile(itSystemsTile(1030, {"TLS-Handshake", "TLS handshake", "Handshake TLS"},
                                    {"Nachrichten ordnen und ihre Rollen kennen", "Order the messages and know their roles",
                                     "Ordena los mensajes y conoce sus funciones"},
                                    "https", XpActivity::cryptoTlsOrder, "CryptoTlsExerciseScreen"));
    module.addHubTile(itSystemsTile(1040, {"JSON schreiben", "Write JSON", "Escribir JSON"},
                                    {"Beispieldaten als JSON-Dokument", "Sample data as a JSON document",
                                     "Datos de ejemplo como documento JSON"},
                                    "data_object", XpActivity::markupXmlJson, "MarkupJsonExerciseScreen"));
    module.addHubTile(itSystemsTile(1050, {"XML schreiben", "Write XML", "Escribir XML"},
                                    {"Beispieldaten als XML-Dokument", "Sample data as an XML document",
                                     "Datos de ejemplo como documento XML"},
                                    "code", XpActivity::markupXmlJson, "MarkupXmlExerciseScreen"));
    module.addHubTile(itSystemsTile(1060, {"Reguläre Ausdrücke", "Regular expressions", "Expresiones regulares"},
                                    {"Muster für PLZ, Datum, E-Mail und mehr", "Patterns for postcodes, dates, e-mail and more",
                                     "Patrones para códigos postales, fechas, correo y más"},
                                    "manage_search", XpActivity::regex, "RegexExerciseScreen"));
}
