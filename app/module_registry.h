#pragma once

#include "l10n/localized_text.h"
#include "models/beruf_tag.h"
#include "services/xp_activity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A tile that a module adds to a hub page. `hub` is the hub's screen name
// ("MathLogicHubScreen"); `section` indexes the hub's own sections, and one past them opens a new
// section titled `sectionTitle`. Within a section the hub's own tiles come first in steps of 10
// (10, 20, ...), so `order` 15 places a tile between the first two.
struct HubTileRegistration {
    QString hub;
    int section = 0;
    int order = 1000;
    LocalizedText title;
    LocalizedText subtitle;
    QString icon;
    QList<BerufTag> tags;
    std::optional<XpActivity> xpActivity;
    std::optional<XpGrade> xpGrade;
    QString screen;
    LocalizedText sectionTitle;
};

class HubTileRegistry {
public:
    static void add(HubTileRegistration tile);
    // The hub's registered tiles, by section, then order, then screen name.
    static QList<HubTileRegistration> tilesOf(const QString &hub);
};

// What one feature module adds to the shell: its screens and hub tiles. Each module declares it
// once in its registration file with VELTARO_MODULE; it runs when the library loads.
class ModuleRegistration {
public:
    using Setup = void (*)(ModuleRegistration &module);
    ModuleRegistration(const char *uri, Setup setup);

    // The module's QML URI, e.g. "Veltaro.Netzwerk".
    QString uri() const { return m_uri; }
    // `qmlPath` is relative to the module's QML folder, e.g. "screens/QuizDrillExerciseScreen.qml".
    void addScreen(const QString &name, const QString &qmlPath) const;
    void addHubTile(HubTileRegistration tile) const;

    // The URIs of every module registered so far.
    static QStringList all();

private:
    QString m_uri;
};

#define VELTARO_MODULE(uri)                                                                       \
    static void veltaroModuleSetup(ModuleRegistration &module);                                  \
    static ModuleRegistration veltaroModuleRegistration(uri, &veltaroModuleSetup);               \
    static void veltaroModuleSetup(ModuleRegistration &module)
