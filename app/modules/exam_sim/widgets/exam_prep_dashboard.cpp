/*
 * Supplies the data behind the exam preparation card and opens the screens it leads to. A change
 * in ExamPrepStore reaches refresh, which starts one background load for a newly chosen part;
 * runLoad stores the outcome, emits changed and passes the statuses on to the achievements. The
 * getters keep no cache: they read the selection, language and theme at each call and combine them
 * with the last loaded result, so they rely on changed to be read again. A generation counter lets
 * only the latest load write its result.
 */
#include "modules/exam_sim/widgets/exam_prep_dashboard.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "modules/exam_sim/models/exam_prep_catalog.h"
#include "modules/exam_sim/services/exam_prep_navigator.h"
#include "modules/exam_sim/services/exam_prep_store.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "services/achievements/achievement_toast.h"
#include "services/achievements/achievement_tracker.h"
#include "utils/run_detached.h"

#include <cmath>

// Asks for both a known target and a registered screen, so a topic can have a target and still be
// shown as unavailable.
bool ExamPrepNavigator::canOpen(const QString &key)
{
    const std::optional<Target> target = targetFor(key);
    return target && AppNavigator::instance()->isRegistered(target->screen);
}

// Does not ask canOpen first; an unknown key returns false, and otherwise the result of the push
// decides.
bool ExamPrepNavigator::openTopic(const QString &key)
{
    const std::optional<Target> target = targetFor(key);
    return target && AppNavigator::instance()->push(target->screen, target->properties);
}

// Language and theme changes only make the getters be read again and start no load. The closing
// refresh picks up a selection that was in the store before this model existed and would send no
// further signal.
ExamPrepDashboardModel::ExamPrepDashboardModel(QObject *parent) : QObject(parent)
{
    connect(&ExamPrepStore::instance(), &SyncedStoreBase::changed, this, &ExamPrepDashboardModel::refresh);
    connect(AppL10n::instance(), &AppL10n::changed, this, &ExamPrepDashboardModel::changed);
    connect(ThemeProvider::instance(), &ThemeProvider::changed, this, &ExamPrepDashboardModel::changed);
    refresh();
}

// Runs on every store change, so it must tell a new part from other changes. A store that is not
// loaded counts as having no part.
void ExamPrepDashboardModel::refresh()
{
    const ExamPrepStore &store = ExamPrepStore::instance();
    const std::optional<ExamPrepId> part = store.isLoaded() ? store.selected() : std::nullopt;
    // m_loadedPart is set before the load starts, so further store changes during the load do not
    // start a second one. It also stays set when the selection becomes empty.
    if (part && part != m_loadedPart) {
        m_loadedPart = part;
        m_pending = true;
        // The load runs detached and may outlive the model, hence the QPointer. Raising the
        // generation here makes every earlier load that is still running drop its result.
        runDetached(runLoad(QPointer<ExamPrepDashboardModel>(this), *part, ++m_generation),
                    QStringLiteral("ExamPrepDashboard: progress"));
    }
    // Emitted even when no load was started, since the visibility and the texts depend on the
    // store as well.
    Q_EMIT changed();
}

// Static, with its parameters taken by value, so the coroutine holds what it needs across each
// co_await and reaches the model only through the guarded pointer.
QCoro::Task<void> ExamPrepDashboardModel::runLoad(QPointer<ExamPrepDashboardModel> self, ExamPrepId id, int generation)
{
    std::optional<ExamPrepProgressSnapshot> result;
    try {
        // The wait may be long: the model can be destroyed or another part chosen before it ends,
        // which is why both are checked before anything is written.
        result = co_await ExamPrepProgress::load(id, AppL10n::instance()->language());
    } catch (...) {
        // Shown as for a learner without results; nothing is reported.
    }
    // A later part change has started its own load, which alone decides.
    if (!self || generation != self->m_generation)
        co_return;
    // Both fields are set before the signal so that a reader of loading and the figures sees one
    // consistent state. After a failed load the result is empty and overall gives 0.
    self->m_pending = false;
    self->m_result = result;
    Q_EMIT self->changed();
    // A failed load or one without topics has nothing to report, so the achievements are not
    // asked.
    if (!result || result->topics.isEmpty())
        co_return;

    const QMap<QString, ExamPrepStatus> statuses = result->statusMap();
    QVariantMap reported;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        reported.insert(it.key(), statusName(it.value()));
    // Sent before the tracker is awaited, so a failure there cannot hold it back. The model is not
    // touched after this point and may be gone by the time the tracker answers.
    Q_EMIT self->statusesReported(reported);
    // Errors from the tracker end here; the figures on the card are already in place and stay.
    try {
        const QList<AchievementDef> unlocked = co_await AchievementTracker::onExamPrepStatuses(statuses);
        if (!unlocked.isEmpty())
            AchievementToast::showMany(unlocked);
    } catch (...) {
    }
}

bool ExamPrepDashboardModel::shown() const
{
    const ExamPrepStore &store = ExamPrepStore::instance();
    return store.isLoaded() && store.selected().has_value();
}

QString ExamPrepDashboardModel::selectedId() const
{
    const std::optional<ExamPrepId> part = ExamPrepStore::instance().selected();
    return part ? ExamPrepIdX::name(*part) : QString();
}

// The label stands in the middle of the German and English texts but at the end of the Spanish
// one, so each language is assembled separately.
QString ExamPrepDashboardModel::header() const
{
    const std::optional<ExamPrepId> part = ExamPrepStore::instance().selected();
    if (!part)
        return {};
    const QString label = ExamPrepIdX::shortLabel(*part);
    return chooseText(AppL10n::instance()->language(),
                      {QStringLiteral("Deine ") + label + QStringLiteral("-Vorbereitung"),
                       QStringLiteral("Your ") + label + QStringLiteral(" prep"), QStringLiteral("Tu preparación ") + label});
}

// Gives 0 until the first load has succeeded, so the card shows "0 %" at that time; loading tells
// a running load from a real zero.
double ExamPrepDashboardModel::overall() const
{
    return m_result ? m_result->overall : 0.0;
}

// The input is a fraction of one, not a percentage: 0.125 becomes 12.5 and is shown as "13 %".
// Values outside 0 to 1 are not clamped.
QString ExamPrepDashboardModel::percentFor(double overall)
{
    return QString::number(std::lround(100.0 * overall)) + QStringLiteral(" %");
}

QString ExamPrepDashboardModel::percentText() const
{
    return percentFor(overall());
}

// Both AP2 variants open the same screen and differ only in the "track" property. teil2Fidp leaves
// the switch and yields none, which gives an empty text and makes simulationAvailable and
// openSimulation return false.
std::optional<ExamPrepDashboardModel::Simulation> ExamPrepDashboardModel::simulationFor(ExamPrepId id)
{
    const QString ap2 = QStringLiteral("Ap2ExamSimScreen");
    switch (id) {
    case ExamPrepId::teil1:
        return Simulation{QStringLiteral("AP1-Prüfungssimulation (90 Min)"), QStringLiteral("Ap1ExamSimScreen"), {}};
    case ExamPrepId::teil2Fisi:
        return Simulation{QStringLiteral("AP2 FiSi-Prüfungssimulation (90 Min)"), ap2,
                          {{QStringLiteral("track"), QStringLiteral("fisi")}}};
    case ExamPrepId::teil2Ae:
        return Simulation{QStringLiteral("AP2 AE-Prüfungssimulation (90 Min)"), ap2,
                          {{QStringLiteral("track"), QStringLiteral("ae")}}};
    case ExamPrepId::teil2Fidp:
        break;
    }
    return std::nullopt;
}

QString ExamPrepDashboardModel::simulationText() const
{
    const std::optional<ExamPrepId> part = ExamPrepStore::instance().selected();
    const std::optional<Simulation> sim = part ? simulationFor(*part) : std::nullopt;
    return sim ? sim->text : QString();
}

// Separate from simulationText: a part can have a text while its screen is not registered, and the
// text alone must not be taken as leave to open it.
bool ExamPrepDashboardModel::simulationAvailable() const
{
    const std::optional<ExamPrepId> part = ExamPrepStore::instance().selected();
    const std::optional<Simulation> sim = part ? simulationFor(*part) : std::nullopt;
    return sim && AppNavigator::instance()->isRegistered(sim->screen);
}

bool ExamPrepDashboardModel::openSimulation() const
{
    const std::optional<ExamPrepId> part = ExamPrepStore::instance().selected();
    const std::optional<Simulation> sim = part ? simulationFor(*part) : std::nullopt;
    return sim && AppNavigator::instance()->push(sim->screen, sim->properties);
}

QString ExamPrepDashboardModel::caption() const
{
    return chooseText(AppL10n::instance()->language(),
                      {QStringLiteral("Heute empfohlen"), QStringLiteral("Recommended today"), QStringLiteral("Recomendado hoy")});
}

// newTasks shares the final return with any value outside the cases, so an unexpected status looks
// like a new topic.
QColor ExamPrepDashboardModel::statusColor(ExamPrepStatus status)
{
    switch (status) {
    case ExamPrepStatus::strong:
        return QColor(0x2E, 0x7D, 0x32);
    case ExamPrepStatus::practice:
        return QColor(0xF9, 0xA8, 0x25);
    case ExamPrepStatus::weak:
        return QColor(0xC6, 0x28, 0x28);
    case ExamPrepStatus::newTasks:
        break;
    }
    return QColor(0x00, 0x91, 0xFC);
}

// These names go out in the "status" field of recommendations and in statusesReported, so renaming
// one affects whoever compares them.
QString ExamPrepDashboardModel::statusName(ExamPrepStatus status)
{
    switch (status) {
    case ExamPrepStatus::strong:
        return QStringLiteral("strong");
    case ExamPrepStatus::practice:
        return QStringLiteral("practice");
    case ExamPrepStatus::weak:
        return QStringLiteral("weak");
    case ExamPrepStatus::newTasks:
        break;
    }
    return QStringLiteral("newTasks");
}

QVariantList ExamPrepDashboardModel::recommendations() const
{
    const std::optional<ExamPrepId> part = ExamPrepStore::instance().selected();
    if (!part)
        return {};
    const QString language = AppL10n::instance()->language();
    // Before a result exists the map is empty, so the topics are chosen without statuses and each
    // row shows newTasks.
    const QMap<QString, ExamPrepStatus> statuses = m_result ? m_result->statusMap() : QMap<QString, ExamPrepStatus>();
    QVariantList rows;
    for (const ExamPrepTopic &topic : ExamPrepProgress::todayTopics(ExamPrepCatalog::topicsFor(*part, language), statuses)) {
        // A topic missing from the loaded statuses also counts as new.
        const ExamPrepStatus status = statuses.value(topic.key, ExamPrepStatus::newTasks);
        rows.append(QVariantMap{
            {QStringLiteral("key"), topic.key},
            {QStringLiteral("text"), QString(topic.title + QStringLiteral(" – ") + ExamPrepProgress::statusLabel(language, status))},
            {QStringLiteral("status"), statusName(status)},
            {QStringLiteral("color"), QVariant::fromValue(statusColor(status))},
            {QStringLiteral("available"), ExamPrepNavigator::canOpen(topic.key)},
        });
    }
    return rows;
}

QColor ExamPrepDashboardModel::fillColor() const
{
    return ThemeProvider::instance()->isDarkMode() ? QColor(Qt::white) : QColor(0x1A, 0x1A, 0x1A);
}

QColor ExamPrepDashboardModel::trackColor() const
{
    return ThemeProvider::instance()->isDarkMode() ? QColor(0x2A, 0x2A, 0x2A) : QColor(0xE8, 0xE8, 0xE8);
}

QColor ExamPrepDashboardModel::hatchColor() const
{
    // The secondary text colour (grey 400 dark, grey 600 light) at 45 %.
    QColor c = ThemeProvider::instance()->isDarkMode() ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x75, 0x75, 0x75);
    c.setAlphaF(0.45f);
    return c;
}

bool ExamPrepDashboardModel::openTopic(const QString &key) const
{
    return ExamPrepNavigator::openTopic(key);
}

// Only hands the choice to the store and changes no field here; the reload comes from the store's
// changed signal through refresh.
void ExamPrepDashboardModel::choose(const QString &id)
{
    if (const std::optional<ExamPrepId> part = ExamPrepIdX::tryParse(id))
        runDetached(ExamPrepStore::instance().select(*part), QStringLiteral("ExamPrepDashboard: select"));
}
