/*
 * Turns a hub's constants into the sections its page shows. build supplies the subclass's own
 * tiles, allSections sorts in those registered by modules, visibleSections applies the filter, and
 * sectionsForQml converts the rest to maps. Nothing is cached: each read runs the whole chain
 * again, and the changed signal is what prompts QML to read.
 */
#include "screens/module_hub_model.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "module_registry.h"
#include "providers/app_l10n.h"
#include "services/beruf_filter_store.h"
#include "widgets/beruf_tags_row_model.h"

#include <QVariantMap>

#include <algorithm>

namespace {

QString gradeName(std::optional<XpGrade> grade)
{
    if (!grade)
        return {};
    switch (*grade) {
    case XpGrade::easy: return QStringLiteral("easy");
    case XpGrade::medium: return QStringLiteral("medium");
    case XpGrade::hard: return QStringLiteral("hard");
    }
    // Reached only by a value outside the three grades. The switch has no default, so a compiler
    // can warn when a grade is added without a name.
    return {};
}

QVariantMap tileForQml(const HubTile &tile)
{
    return {
        {QStringLiteral("title"), tile.title},
        {QStringLiteral("subtitle"), tile.subtitle},
        {QStringLiteral("icon"), tile.icon},
        {QStringLiteral("tags"), BerufTagNames::names(tile.tags)},
        {QStringLiteral("xpActivity"), tile.xpActivity ? XpActivityX::nameOf(*tile.xpActivity) : QString()},
        {QStringLiteral("xpGrade"), gradeName(tile.xpGrade)},
        {QStringLiteral("screen"), tile.screen},
        {QStringLiteral("arguments"), tile.arguments},
        // Screens register when the library loads; one built later enables its tile by itself.
        {QStringLiteral("available"), AppNavigator::instance()->isRegistered(tile.screen)},
    };
}

} // namespace

ModuleHubModel::ModuleHubModel(const QString &hub, bool filtered, QObject *parent)
    : QObject(parent), m_hub(hub), m_filtered(filtered)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &ModuleHubModel::changed);
    // An unfiltered hub shows the same tiles whatever the filter says, so it skips the needless
    // rebuilds.
    if (filtered)
        connect(&BerufFilterStore::instance(), &BerufFilterStore::changed, this, &ModuleHubModel::changed);
}

QString ModuleHubModel::language()
{
    return AppL10n::instance()->language();
}

QString ModuleHubModel::choose(const LocalizedText &text)
{
    return text.in(language());
}

HubTile hubTile(const QString &language, const LocalizedText &title, const LocalizedText &subtitle, const char *icon,
                const char *screen)
{
    return {chooseText(language, title), chooseText(language, subtitle).trimmed(), QString::fromLatin1(icon), {},
            std::nullopt, std::nullopt, QString::fromLatin1(screen)};
}

QList<HubSection> ModuleHubModel::allSections() const
{
    const QString l = language();
    QList<HubSection> sections = build(l);
    // The hub's own tiles stand at 10, 20, ... of their section.
    QList<QList<int>> orders;
    // orders runs parallel to sections: orders[s][i] is the place of tile i in section s. Three
    // own tiles get 10, 20 and 30, which leaves room between them.
    for (const HubSection &section : sections) {
        QList<int> order;
        for (qsizetype i = 0; i < section.tiles.size(); ++i)
            order.append(int(i + 1) * 10);
        orders.append(order);
    }
    for (const HubTileRegistration &r : HubTileRegistry::tilesOf(m_hub)) {
        if (r.section < 0)
            continue;
        // Both lists grow together because r.section indexes both. In a hub with two sections, a
        // tile for section 2 adds one section, titled by that registration; later tiles for it do
        // not change the title.
        while (r.section >= sections.size()) {
            sections.append({r.sectionTitle.in(l), {}});
            orders.append(QList<int>{});
        }
        QList<int> &order = orders[r.section];
        // Finds the first place with a larger order, so equal orders keep the sequence of
        // registration. With 10, 20, 30 and a new 20 the index is 2, behind the existing 20.
        const auto at = std::upper_bound(order.begin(), order.end(), r.order) - order.begin();
        // The same index goes into both lists; this keeps the orders sorted, as the next search
        // requires, and aligned with the tiles.
        order.insert(at, r.order);
        sections[r.section].tiles.insert(at, HubTile{r.title.in(l), r.subtitle.in(l), r.icon, r.tags, r.xpActivity,
                                                     r.xpGrade, r.screen});
    }
    return sections;
}

QList<HubSection> ModuleHubModel::visibleSections() const
{
    QList<HubSection> sections;
    // Taken by value, since tiles are removed from it and it is then moved into the result.
    for (HubSection section : allSections()) {
        if (m_filtered)
            section.tiles.removeIf([](const HubTile &tile) { return !showForBerufFilter(tile.tags); });
        // Comes after the filter, so a section that has just lost its last tile disappears along
        // with its title.
        if (!section.tiles.isEmpty())
            sections.append(std::move(section));
    }
    return sections;
}

QVariantList ModuleHubModel::sectionsForQml() const
{
    QVariantList sections;
    for (const HubSection &section : visibleSections()) {
        QVariantList tiles;
        for (const HubTile &tile : section.tiles)
            tiles.append(tileForQml(tile));
        sections.append(QVariantMap{{QStringLiteral("title"), section.title},
                                    {QStringLiteral("description"), section.description},
                                    {QStringLiteral("tiles"), tiles}});
    }
    return sections;
}

bool ModuleHubModel::open(const QString &screen, const QVariantMap &arguments) const
{
    return AppNavigator::instance()->push(screen, arguments);
}
