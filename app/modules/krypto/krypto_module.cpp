/*
 * Registers the Caesar, XOR, TLS, markup and regex exercise screens, one after another.
 */
#include "module_registry.h"
#include <nlohmann/json.hpp>

// The exercises' tiles stand in the IT-systems hub.
VELTARO_MODULE("Veltaro.Krypto")
{
    for (const char *screen : {"CryptoCaesarExerciseScreen", "CryptoXorExerciseScreen", "CryptoTlsExerciseScreen",
                               "MarkupExerciseScreen", "MarkupJsonExerciseScreen", "MarkupXmlExerciseScreen",
                               "RegexExerciseScreen"}) {
        // The name also gives the path: RegexExerciseScreen becomes
        // screens/RegexExerciseScreen.qml.
        const QString name = QString::fromLatin1(screen);
        module.addScreen(name, QStringLiteral("screens/") + name + QStringLiteral(".qml"));
    }
}
