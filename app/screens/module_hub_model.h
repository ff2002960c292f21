#pragma once

#include "l10n/localized_text.h"
#include "models/beruf_tag.h"
#include "services/xp_activity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One entry of a hub and the page it opens (pushed with its defaults).
struct HubTile {
    QString title;
    QString subtitle;
    QString icon;
    QList<BerufTag> tags;
    std::optional<XpActivity> xpActivity;
    std::optional<XpGrade> xpGrade;
    QString screen;
    // The properties the page is pushed with; empty: its defaults.
    QVariantMap arguments = {};
};

// A tile in the hub's language: its texts chosen (the subtitle trimmed, so a blank one shows
// nothing), no tags, chip or properties.
HubTile hubTile(const QString &language, const LocalizedText &title, const LocalizedText &subtitle, const char *icon,
                const char *screen);

struct HubSection {
    QString title;  // empty: the tiles follow without a title
    QList<HubTile> tiles;
    QString description = {};  // a line under the title; empty: none
};

// What every hub page shows: its texts and its sections of tiles, rebuilt from constants when
// the language or, for the filtered hubs, the profession filter changes.
class ModuleHubModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(bool showsFilter READ showsFilter CONSTANT)
    // [{title, tiles: [{title, subtitle, icon, tags, xpActivity, xpGrade, screen, available}]}]:
    // the tiles the filter leaves, and only sections that keep at least one.
    Q_PROPERTY(QVariantList sections READ sectionsForQml NOTIFY changed)

public:
    bool showsFilter() const { return m_filtered; }
    QString title() const { return text(&ModuleHubModel::titleTexts); }
    QString heading() const { return text(&ModuleHubModel::headingTexts); }
    QString intro() const { return text(&ModuleHubModel::introTexts); }

    // Every tile of the hub in the current language, before the filter: the hub's own, then
    // those that modules registered for it, in their places.
    QList<HubSection> allSections() const;
    // What the page shows.
    QList<HubSection> visibleSections() const;
    QVariantList sectionsForQml() const;

    // Pushes the tile's page; false when that screen does not exist yet.
    Q_INVOKABLE bool open(const QString &screen, const QVariantMap &arguments = {}) const;

Q_SIGNALS:
    void changed();

protected:
    // The name the hub pages give their texts under.
    using Texts = LocalizedText;

    // hub: the hub's screen name, under which modules register tiles for it.
    // filtered: the profession filter bar is shown and hides tiles by their tags.
    ModuleHubModel(const QString &hub, bool filtered, QObject *parent);

    static QString language();
    static QString choose(const LocalizedText &texts);
    virtual QList<HubSection> build(const QString &language) const = 0;
    virtual LocalizedText titleTexts() const = 0;
    virtual LocalizedText headingTexts() const = 0;
    virtual LocalizedText introTexts() const = 0;

private:
    QString text(LocalizedText (ModuleHubModel::*texts)() const) const { return choose((this->*texts)()); }

    const QString m_hub;
    const bool m_filtered;
};
