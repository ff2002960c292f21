/*
 * Backs the main menu and drives what happens after it first appears. The module table feeds both
 * the tiles and openModule, so an id handed to the page finds its way back to the screen it stands
 * for. Theme, language, server-link and exam-store changes are passed on as this object's own
 * notify signals. The start-up runs as one coroutine, step after step, and holds the model through
 * a QPointer because the page may close during any wait. Both ways of asking for an exam part
 * share m_picker, so at most one question is open at a time.
 */
#include "screens/module_selection_screen.h"
#include "engine/services/cloud_server.h"
#include "services/accounts/auth_service.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "platform/app_assets.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "widgets/screen_support.h"
#include "services/achievements/achievement_store.h"
#include "services/achievements/achievement_toast.h"
#include "services/achievements/achievement_tracker.h"
#include "services/app_update_prompt.h"
#include "services/exam_prep_selection.h"
#include "services/exercise_score_store.h"
#include "services/external_links.h"
#include "services/ihk_mode_store.h"
#include "services/player_xp_store.h"
#include "services/task_progress_store.h"
#include "services/toast_presenter.h"
#include "utils/async_util.h"
#include "utils/run_detached.h"

#include <QQuickItem>
#include <QQuickWindow>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

VELTARO_REGISTER_SCREEN(ModuleSelectionScreen, "screens/ModuleSelectionScreen.qml");

namespace {

// These strings are the ids the page receives from modules() and passes back to openModule, so
// both sides must keep using this one mapping. The switch has no default; a value outside the
// enumerators gives an empty string.
QString idName(AppModuleId id)
{
    switch (id) {
    case AppModuleId::quiz:
        return QStringLiteral("quiz");
    case AppModuleId::aufgaben:
        return QStringLiteral("aufgaben");
    case AppModuleId::tools:
        return QStringLiteral("tools");
    case AppModuleId::kurse:
        return QStringLiteral("kurse");
    }
    return {};
}

// A store that fails to load leaves the menu usable; the next steps still run.
QCoro::Task<void> loadQuietly(QCoro::Task<void> load)
{
    // A QCoro task starts running when it is called, so the load is already under way here; the
    // await collects its end and is where its exception would surface.
    try {
        co_await std::move(load);
    } catch (...) {
    }
}

} // namespace

// Built once on first use and shared by reference. The order of the rows is the order of the
// tiles, and the first row is also what moduleOf falls back to.
const std::array<AppModule, 4> &ModuleSelectionScreenModel::appModules()
{
    static const std::array<AppModule, 4> modules = {{
        {AppModuleId::quiz, "Quiz", "Fragen, Prüfungssimulation & Challenges", "quiz_outlined", "AuthWrapper"},
        {AppModuleId::aufgaben, "Aufgaben", "Übungen nach Fach", "assignment_outlined", "AufgabenHubScreen"},
        {AppModuleId::tools, "Tools", "Rechner, Diagramme & Hilfsmittel", "calculate_outlined", "ToolsHubScreen"},
        {AppModuleId::kurse, "Kurse", "SQL, Linux, CMD und Git", "school_outlined", "KurseHubScreen"},
    }};
    return modules;
}

const AppModule &ModuleSelectionScreenModel::moduleOf(AppModuleId id)
{
    for (const AppModule &m : appModules()) {
        if (m.id == id)
            return m;
    }
    // An id without a row yields the first entry, quiz, so the returned reference is valid for any
    // input.
    return appModules().front();
}

ModuleSelectionScreenModel::ModuleSelectionScreenModel(QObject *parent) : QObject(parent)
{
    connect(ThemeProvider::instance(), &ThemeProvider::changed, this, &ModuleSelectionScreenModel::themeChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &ModuleSelectionScreenModel::languageChanged);
    // The notice is stored in several languages and resolved when read, so a language change
    // alters its text just as a change of the server link does.
    connect(AppL10n::instance(), &AppL10n::changed, this, &ModuleSelectionScreenModel::signInNoticeChanged);
    connect(&veltaro::cloud::ServerLinkStatus::instance(), &veltaro::cloud::ServerLinkStatus::changed, this,
            &ModuleSelectionScreenModel::signInNoticeChanged);
    connectStores();
}

// examPrepSlot is computed from both stores, so a change in either one has to make the page read
// it again.
void ModuleSelectionScreenModel::connectStores()
{
    connect(&IhkModeStore::instance(), &IhkModeStore::changed, this, &ModuleSelectionScreenModel::examPrepChanged);
    connect(&ExamPrepSelection::instance(), &ExamPrepSelection::changed, this, &ModuleSelectionScreenModel::examPrepChanged);
}

QString ModuleSelectionScreenModel::signInNotice() const
{
    return AuthService::signedOutNotice().in(AppL10n::instance()->language());
}

QUrl ModuleSelectionScreenModel::logoSource() const
{
    return AppAssets::instance()->url(ThemeProvider::instance()->isDarkMode()
                                          ? QStringLiteral("images/VeltaroLogoDM.png")
                                          : QStringLiteral("images/VeltaroLogo.png"));
}

// Titles and subtitles come from the current localisation, not from the German texts in the table;
// the list is built anew at each read, which is why languageChanged is enough to refresh it.
QVariantList ModuleSelectionScreenModel::modules() const
{
    const AppLocalizations &l10n = AppL10n::instance()->current();
    QVariantList list;
    for (const AppModule &m : appModules()) {
        list.append(QVariantMap{
            {QStringLiteral("id"), idName(m.id)},
            {QStringLiteral("title"), AppModuleL10n::localizedTitle(m.id, l10n)},
            {QStringLiteral("subtitle"), AppModuleL10n::localizedSubtitle(m.id, l10n)},
            {QStringLiteral("icon"), QString::fromLatin1(m.icon)},
            {QStringLiteral("screen"), QString::fromLatin1(m.screen)},
        });
    }
    return list;
}

// The checks run from the mode to the choice. With the mode unloaded or off there is nothing to
// show; with the mode on but the choice still loading the slot is a gap, because a missing choice
// cannot yet be told from an unread one. Once loaded, a selected part gives the dashboard and none
// gives the prompt.
ModuleSelectionScreenModel::ExamPrepSlot ModuleSelectionScreenModel::examPrepSlot() const
{
    const IhkModeStore &ihk = IhkModeStore::instance();
    if (!ihk.loaded() || !ihk.ihkMode())
        return SlotNothing;
    const ExamPrepSelection &prep = ExamPrepSelection::instance();
    if (!prep.isLoaded())
        return SlotGap;
    return prep.selected() ? SlotDashboard : SlotPrompt;
}

bool ModuleSelectionScreenModel::communityVisible() const
{
    return !ExternalLinks::communityInvite().isEmpty();
}

void ModuleSelectionScreenModel::attach(QQuickItem *page)
{
    if (m_started)
        return;
    // Set before the steps are scheduled, so a second attach before the next frame does not queue
    // them twice.
    m_started = true;
    QPointer<ModuleSelectionScreenModel> self(this);
    ScreenSupport::runAfterNextFrame(page ? page->window() : nullptr, this, [self] { runStartSteps(self); });
}

QCoro::Task<void> ModuleSelectionScreenModel::runStartSteps(QPointer<ModuleSelectionScreenModel> self)
{
    // The loads run one after the other, each starting when the one before has ended or failed.
    // They use the stores' singletons and not the model, so they go on after the page has closed.
    co_await loadQuietly(PlayerXpStore::instance().ensureLoaded());
    co_await loadQuietly(AchievementStore::instance().ensureLoaded());
    co_await loadQuietly(ExerciseScoreStore::instance().ensureLoaded());
    co_await loadQuietly(TaskProgressStore::instance().ensureLoaded());
    if (self)
        co_await loadQuietly(ExamPrepSelection::instance().syncWithCloud());
    co_await maybePromptExamPrep(self);
    if (self)
        Q_EMIT self->examPrepStepFinished();
    // The update check runs even when the page has gone: it shows its dialog on the navigator.
    co_await sleepMs(kUpdateCheckDelayMs);
    co_await AppUpdatePrompt::maybeShow();
}

QCoro::Task<void> ModuleSelectionScreenModel::maybePromptExamPrep(QPointer<ModuleSelectionScreenModel> self)
{
    if (!self)
        co_return;
    const auto storesLoaded = [] { return IhkModeStore::instance().loaded() && ExamPrepSelection::instance().isLoaded(); };
    // Waits at most 20 times 50 ms, about one second in timers, and stops as soon as both stores
    // are loaded.
    for (int i = 0; i < kStoreWaitTimes && !storesLoaded(); ++i)
        co_await sleepMs(kStoreWaitMs);
    // After the waits the stores' state as it is decides: an unloaded mode counts as off, an
    // unloaded choice as none.
    if (!self || !IhkModeStore::instance().ihkMode() || ExamPrepSelection::instance().selected())
        co_return;
    // The picker is asked for as not dismissible, yet the answer can still be empty: a later
    // pickExam or the end of this model closes the wait without one.
    const std::optional<ExamPrepId> picked = co_await self->askForExamPart(false);
    if (picked && self)
        co_await ExamPrepSelection::instance().select(*picked);
}

QCoro::Task<std::optional<ExamPrepId>> ModuleSelectionScreenModel::askForExamPart(bool dismissible)
{
    const std::optional<ExamPrepId> current = ExamPrepSelection::instance().selected();
    // The wait must be open before the signal goes out. The task runs at once up to its
    // suspension, so a page that answers inside the signal finds an open wait; in the reverse
    // order settle would find none and drop the answer.
    QCoro::Task<std::optional<QString>> answer = m_picker.wait();
    Q_EMIT examPickerRequested(dismissible, current ? ExamPrepIdX::name(*current) : QString());
    // Only the answer's state is touched from here on: this object may be gone.
    const std::optional<QString> id = co_await std::move(answer);
    co_return ExamPrepIdX::tryParse(id);
}

void ModuleSelectionScreenModel::examPickerFinished(const QString &id)
{
    // Does nothing when no wait is open. Otherwise the waiting coroutine resumes from the event
    // loop, after this call has returned to the page.
    m_picker.settle(id);
}

void ModuleSelectionScreenModel::pickExam()
{
    runDetached(pickExamFlow(QPointer<ModuleSelectionScreenModel>(this)), QStringLiteral("ModuleSelectionScreen: exam"));
}

QCoro::Task<void> ModuleSelectionScreenModel::pickExamFlow(QPointer<ModuleSelectionScreenModel> self)
{
    // self needs no check here, since the coroutine runs up to its first suspension within the
    // call from pickExam. After the await it may be gone, hence the test below.
    const std::optional<ExamPrepId> picked = co_await self->askForExamPart(true);
    if (picked && self)
        co_await ExamPrepSelection::instance().select(*picked);
}

// Looks the id up by the same names modules() hands out; an unknown id matches no row and opens
// nothing.
void ModuleSelectionScreenModel::openModule(const QString &id)
{
    for (const AppModule &m : appModules()) {
        if (idName(m.id) != id)
            continue;
        const QString screen = QString::fromLatin1(m.screen);
        // The quiz area takes the menu's place; it returns to a fresh menu later.
        if (m.id == AppModuleId::quiz)
            AppNavigator::instance()->replace(screen);
        else
            AppNavigator::instance()->push(screen);
        return;
    }
}

void ModuleSelectionScreenModel::openInstructorMode()
{
    AppNavigator::instance()->push(QStringLiteral("InstructorHubScreen"));
}

void ModuleSelectionScreenModel::openStatistics()
{
    AppNavigator::instance()->push(QStringLiteral("StatisticsScreen"));
}

void ModuleSelectionScreenModel::openAchievements()
{
    AppNavigator::instance()->push(QStringLiteral("AchievementsScreen"));
}

void ModuleSelectionScreenModel::openSettings()
{
    AppNavigator::instance()->push(QStringLiteral("AppSettingsScreen"));
}

void ModuleSelectionScreenModel::openCommunity()
{
    // The result tells whether the link was opened: on success the achievement is recorded in the
    // background, otherwise a toast in the current language reports the failure.
    if (ScreenSupport::openExternalUrl(ExternalLinks::communityInvite())) {
        runDetached(announceDiscordOpened(), QStringLiteral("ModuleSelectionScreen: community"));
        return;
    }
    ToastRequest toast;
    toast.text = chooseText(AppL10n::instance()->current(), {QStringLiteral("Discord-Link konnte nicht geöffnet werden."),
                                                             QStringLiteral("Could not open the Discord link."),
                                                             QStringLiteral("No se pudo abrir el enlace de Discord.")});
    ToastPresenter::show(toast);
}

QCoro::Task<void> ModuleSelectionScreenModel::announceDiscordOpened()
{
    // The link is already open by now, so a failure while recording or showing achievements is
    // dropped without a message.
    try {
        const QList<AchievementDef> unlocked = co_await AchievementTracker::onDiscordOpened();
        AchievementToast::showMany(unlocked);
    } catch (...) {
    }
}

#pragma GCC diagnostic pop
