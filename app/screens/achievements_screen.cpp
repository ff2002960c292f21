/*
 * Builds the data of the achievements page from the achievement store and the catalog. Opening the
 * page starts a detached load followed by a cloud sync. Change signals of the store and of the
 * language are passed on as changed(), after which QML reads the properties again. Nothing is
 * cached here: sections() builds the whole list anew on each read.
 */
#include "achievements_screen.h"

#include "l10n/app_localizations.h"
#include "platform/app_assets.h"
#include "providers/app_l10n.h"
#include "screen_registry.h"
#include "services/achievement_badge_images.h"
#include "services/achievements/achievement_store.h"
#include "utils/run_detached.h"

#include <QColor>
#include <QFile>
#include <QPointer>
#include <QVariantMap>

#include <QCoro/QCoroTask>

VELTARO_REGISTER_SCREEN(AchievementsScreen, "screens/AchievementsScreen.qml");

namespace {

struct Section {
    AchievementCategory category;
    const char *icon;
    const char16_t *label;
};

// The page shows its sections in the order of these rows, and a category without a row does not
// appear.
constexpr Section kSections[] = {
    {AchievementCategory::progress, "emoji_events_outlined", u"Allgemeiner Fortschritt"},
    {AchievementCategory::network, "hub_outlined", u"Netzwerk & Systeme"},
    {AchievementCategory::code, "terminal", u"SQL, Code & Konsole"},
    {AchievementCategory::diagrams, "schema_outlined", u"Diagramme & Planung"},
    {AchievementCategory::exam, "school_outlined", u"Prüfung & Lernen"},
    {AchievementCategory::quiz, "sports_esports_outlined", u"Quiz, Survival & PvP"},
    {AchievementCategory::community, "groups_outlined", u"Entdecken & Community"},
};

QCoro::Task<void> openStore()
{
    AchievementStore &store = AchievementStore::instance();
    // The sync starts only after the load has finished. An exception in either one ends the task
    // quietly, so a failed load also skips the sync, and the page goes on showing what the store
    // holds.
    try {
        co_await store.ensureLoaded();
        co_await store.syncWithCloud();
    } catch (const std::exception &) {
    }
}

// The badge's image when the asset bundle has it; else empty, and the placeholder is drawn.
QString imageUrl(int nr)
{
    const QString path = AppAssets::path(AchievementBadgeImages::assetPath(nr));
    return !path.isEmpty() && QFile::exists(path) ? QUrl::fromLocalFile(path).toString() : QString();
}

// A locked badge's placeholder is its rarity colour turned to greyscale.
QColor greyOf(const QColor &c)
{
    // qGray weighs the channels as (11 r + 16 g + 5 b) / 32, so pure red (255, 0, 0) becomes grey
    // 87. Different rarities can therefore still differ in brightness.
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

} // namespace

AchievementsScreenModel::AchievementsScreenModel(QObject *parent) : QObject(parent)
{
    // Both senders outlive the page; Qt ends these connections when the model is destroyed.
    connect(&AchievementStore::instance(), &SyncedStoreBase::changed, this, &AchievementsScreenModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &AchievementsScreenModel::changed);
    runDetached(openStore(), QStringLiteral("AchievementsScreen"));
}

bool AchievementsScreenModel::loaded() const
{
    return AchievementStore::instance().isLoaded();
}

QString AchievementsScreenModel::countLine() const
{
    const AchievementStore &store = AchievementStore::instance();
    // With 3 of 40 unlocked and English as the language this gives "3 / 40 unlocked". The space
    // before the word belongs to the translated part.
    return QString::number(store.unlockedCount()) + QStringLiteral(" / ") + QString::number(store.totalCount())
        + chooseText(AppL10n::instance()->language(), {QStringLiteral(" freigeschaltet"), QStringLiteral(" unlocked"),
                                                       QStringLiteral(" desbloqueados")});
}

QVariantList AchievementsScreenModel::sections() const
{
    const AchievementStore &store = AchievementStore::instance();
    QVariantList out;
    for (const Section &section : kSections) {
        QVariantList tiles;
        for (const AchievementDef &def : AchievementCatalog::forCategory(section.category)) {
            const bool unlocked = store.isUnlocked(def);
            // Secret badges lose their title and description until they are unlocked, but number,
            // rarity and colours are still handed to QML.
            const bool hidden = def.secret && !unlocked;
            // A visible badge number 7 named "Start" gets the title "7#Start". The image file is
            // looked up only for unlocked badges; the others get an empty string without touching
            // the disk.
            tiles.append(QVariantMap{
                {QStringLiteral("nr"), def.nr},
                {QStringLiteral("title"), hidden ? QStringLiteral("???") : QString::number(def.nr) + u'#' + def.title},
                {QStringLiteral("subtitle"),
                 hidden ? QStringLiteral("Geheimes Achievement \u2013 noch nicht entdeckt.") : def.description},
                {QStringLiteral("rarity"), AchievementRarityX::label(def.rarity)},
                {QStringLiteral("color"), AchievementRarityX::color(def.rarity)},
                {QStringLiteral("greyColor"), greyOf(AchievementRarityX::color(def.rarity))},
                {QStringLiteral("unlocked"), unlocked},
                {QStringLiteral("hidden"), hidden},
                {QStringLiteral("image"), unlocked ? imageUrl(def.nr) : QString()},
            });
        }
        out.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf16(section.label)},
                               {QStringLiteral("icon"), QString::fromLatin1(section.icon)},
                               {QStringLiteral("tiles"), tiles}});
    }
    return out;
}
