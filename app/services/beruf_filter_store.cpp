#include "services/beruf_filter_store.h"

#include "services/preferences.h"

namespace {

const QString kEnabled = QString::fromLatin1(BerufFilterStore::kEnabledKey);
const QString kSelected = QString::fromLatin1(BerufFilterStore::kSelectedKey);
const QString kEnabledField = QStringLiteral("enabled");
const QString kSelectedField = QStringLiteral("selectedId");

} // namespace

BerufFilterStore::BerufFilterStore() : SyncedStore(Mode::InMemory, QStringLiteral("berufFilter"), QStringLiteral("guest"))
{
    start();
}

void BerufFilterStore::start()
{
    launch(ensureLoaded());
}

BerufFilterStore &BerufFilterStore::instance()
{
    return AppSingleton<BerufFilterStore>::instance();
}

void BerufFilterStore::resetState()
{
    resetStore();
    start();
}

void BerufFilterStore::resetForTests()
{
    AppSingleton<BerufFilterStore>::reset();
}

BerufFilterState BerufFilterStore::readScope(const QString &scope) const
{
    // The base class reads no booleans; the guest falls back on the bare legacy key the same way.
    Preferences &prefs = Preferences::instance();
    std::optional<bool> enabled = prefs.getBool(scopedKey(kEnabled, scope));
    if (!enabled && scope == m_guestScope)
        enabled = prefs.getBool(kEnabled);
    return {enabled.value_or(false), ExamPrepIdX::tryParse(readString(kSelected, scope, true))};
}

void BerufFilterStore::writeScope(const QString &scope, const BerufFilterState &values)
{
    Preferences &prefs = Preferences::instance();
    const QString enabledKey = scopedKey(kEnabled, scope);
    if (prefs.getBool(enabledKey) != values.enabled)
        prefs.setBool(enabledKey, values.enabled);
    if (values.selected)
        writeString(kSelected, scope, ExamPrepIdX::name(*values.selected));
    else
        removeKey(kSelected, scope);
}

BerufFilterState BerufFilterStore::mergeGuest(const BerufFilterState &user, const BerufFilterState &guest) const
{
    return {user.enabled || guest.enabled, user.selected ? user.selected : guest.selected};
}

CloudMergeOutcome BerufFilterStore::mergeFromCloud(BerufFilterState &local, const cloud::Value &field,
                                                   const QString &) const
{
    const bool isMap = field.isMap();
    bool cloudEnabled = false;
    std::optional<QString> cloudSelectedText;
    if (isMap) {
        const cloud::Value &enabled = field[kEnabledField];
        cloudEnabled = enabled.isBool() && enabled.toBool();
        if (field.contains(kSelectedField) && !field[kSelectedField].isNull())
            cloudSelectedText = cloudText(field[kSelectedField]);
    }
    const std::optional<ExamPrepId> cloudPart = ExamPrepIdX::tryParse(cloudSelectedText);

    bool changed = false;
    if (cloudPart && !local.selected) {
        local.selected = cloudPart;
        changed = true;
    }
    if (cloudEnabled && !local.enabled) {
        local.enabled = true;
        changed = true;
    }

    const bool sameSelection = local.selected ? cloudSelectedText == ExamPrepIdX::name(*local.selected)
                                              : !cloudSelectedText.has_value();
    const bool same = isMap && sameSelection && cloudEnabled == local.enabled;
    // A default state never overwrites whatever the cloud holds.
    return {changed, !same && !local.isDefault()};
}

BerufFilterState BerufFilterStore::mergeWithCloud(const BerufFilterState &snapshot, const cloud::Value &) const
{
    return snapshot;  // pushes are plain merged writes of the local state
}

cloud::Map BerufFilterStore::toCloud(const BerufFilterState &values) const
{
    cloud::Map map;
    map[kEnabledField] = cloud::Value(values.enabled);
    if (values.selected)
        map[kSelectedField] = cloud::Value(ExamPrepIdX::name(*values.selected));
    return map;
}

void BerufFilterStore::storeAndPush()
{
    Q_EMIT changed();
    writeScope(m_scope, m_state);
    startPush();
}

QCoro::Task<void> BerufFilterStore::select(ExamPrepId id)
{
    m_state.selected = id;
    storeAndPush();
    co_return;
}

QCoro::Task<void> BerufFilterStore::setFilterEnabled(bool enabled)
{
    m_state.enabled = enabled;
    storeAndPush();
    co_return;
}

QCoro::Task<void> BerufFilterStore::syncFromExamPrep(std::optional<ExamPrepId> examPart)
{
    if (examPart && !m_state.selected)
        co_await select(*examPart);
}

bool BerufFilterStore::shows(const QList<BerufTag> &tags) const
{
    if (!m_state.enabled || !m_state.selected)
        return true;
    return berufTagsVisible(tags, *m_state.selected);
}

bool showForBerufFilter(const QList<BerufTag> &tags)
{
    return BerufFilterStore::instance().shows(tags);
}
