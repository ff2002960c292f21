/*
 * Lists the user's own knowledge checks and opens, creates or deletes them. start() passes the
 * sign-in step once, then listen() installs a watch whose deliveries are the only source of the
 * list. Opening and creating pass the sign-in step again, and the parked continuation resumes when
 * the page reports its dialog closed. Opening and deleting work in coroutines on their own copy of
 * the check, since the list can be replaced meanwhile. Once the page is removed, the flag set
 * there keeps late answers from opening anything.
 */
#include "modules/instructor/screens/solo/multi_task_hub_screen.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "modules/instructor/solo_check_navigation.h"
#include "services/cloud/cloud_auth.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QPointer>
#include <QQuickWindow>

#include <cmath>

namespace {

bool signedIn()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    // An empty user id counts as signed out, like a missing one.
    return uid && !uid->isEmpty();
}

QString language() { return AppL10n::instance()->language(); }

QString failureText(const std::exception &e)
{
    // Cloud errors bring their own message; for any other exception the what() text is read as
    // UTF-8.
    if (const auto *cloudError = dynamic_cast<const veltaro::cloud::CloudError *>(&e))
        return cloudError->message();
    return QString::fromUtf8(e.what());
}

} // namespace

MultiTaskHubScreenModel::MultiTaskHubScreenModel(QObject *parent) : QObject(parent) {}

MultiTaskHubScreenModel::~MultiTaskHubScreenModel() = default;

int MultiTaskHubScreenModel::minutesOf(int timeLimitSec)
{
    // Dividing by 60.0 keeps the fraction for the rounding: 90 s is 1.5 and gives 2, 89 s gives 1,
    // and 29 s gives 0.
    return int(std::lround(timeLimitSec / 60.0));
}

QString MultiTaskHubScreenModel::tileLine(const InstructorTest &check, const QString &language)
{
    // The separators are part of the translations, so the pieces are joined without further
    // spaces: 3 tasks and 100 s give "3 tasks · 2 min" in English.
    const LocalizedText tasks{QStringLiteral(" Aufgaben · "), QStringLiteral(" tasks · "), QStringLiteral(" tareas · ")};
    return QString::number(check.taskCount()) + tasks.in(language) + QString::number(minutesOf(check.timeLimitSec))
        + QStringLiteral(" min");
}

QVariantList MultiTaskHubScreenModel::checks() const
{
    const QString l = language();
    const LocalizedText result{QStringLiteral("Auswertung"), QStringLiteral("Results"), QStringLiteral("Resultados")};
    const LocalizedText start{QStringLiteral("Starten"), QStringLiteral("Start"), QStringLiteral("Empezar")};
    QVariantList rows;
    for (const InstructorTest &check : m_checks) {
        rows.append(QVariantMap{{QStringLiteral("id"), check.testId},
                                {QStringLiteral("title"), check.title},
                                {QStringLiteral("subtitle"), tileLine(check, l)},
                                {QStringLiteral("buttonText"), (check.hasResult ? result : start).in(l)},
                                {QStringLiteral("hasResult"), check.hasResult}});
    }
    return rows;
}

// Calls next at once when a user is signed in; otherwise parks it and asks the page for the
// dialog. There is one slot only: a request made while the dialog is asking is dropped, and its
// next is never called.
void MultiTaskHubScreenModel::signInStep(std::function<void(bool)> next)
{
    if (signedIn()) {
        next(true);
        return;
    }
    if (m_afterLogin)
        return;  // a dialog is already asking
    // Stored before the signal, because a directly connected handler could report the dialog
    // closed before the emit returns.
    m_afterLogin = std::move(next);
    Q_EMIT loginRequested();
}

void MultiTaskHubScreenModel::loginDialogClosed()
{
    // The slot is emptied before the call, so next may itself ask for a sign-in, and a repeated
    // close report finds nothing to run. The outcome is read from the sign-in state, not from how
    // the dialog closed.
    auto next = std::exchange(m_afterLogin, {});
    if (next && !m_removed)
        next(signedIn());
}

void MultiTaskHubScreenModel::pageRemoved(QQuickItem *page)
{
    // This is never set back: a coroutine still waiting sees it on resuming and opens nothing,
    // even if the model itself lives on.
    m_removed = true;
    m_afterLogin = {};
    m_watch.reset();
    QQuickWindow *window = page ? page->window() : nullptr;
    if (!window)
        return;
    for (QObject *dialog : window->findChildren<QObject *>(QStringLiteral("AppLoginDialog"), Qt::FindDirectChildrenOnly)) {
        // The opener is compared so that a dialog belonging to another page in the same window
        // stays open.
        if (dialog->property("opener").value<QObject *>() == page)
            QMetaObject::invokeMethod(dialog, "close");
    }
}

void MultiTaskHubScreenModel::start()
{
    if (m_ready)
        return;
    // A plain this is enough: the function runs at once or waits in this model's own slot, so it
    // cannot outlive the model.
    signInStep([this](bool yes) {
        if (!yes) {
            Q_EMIT closeRequested();
            return;
        }
        m_ready = true;
        listen();
        Q_EMIT changed();
    });
}

void MultiTaskHubScreenModel::listen()
{
    QPointer<MultiTaskHubScreenModel> self(this);
    m_watch = SoloCourseStore::watchMine(
        [self](const QList<InstructorTest> &checks) {
            if (!self)
                return;
            self->m_checks = checks;
            // Cleared by an empty delivery too, which lets the page tell "no checks" from "not
            // loaded yet".
            self->m_waiting = false;
            Q_EMIT self->changed();
        },
        // A failing query leaves the list without data until the page opens again.
        [self](const QString &) {
            if (!self)
                return;
            self->m_checks.clear();
            self->m_waiting = false;
            Q_EMIT self->changed();
        });
}

// The pointer leads into m_checks and holds only until the next delivery replaces the list, so
// callers copy the check before anything asynchronous. An unknown id gives null.
const InstructorTest *MultiTaskHubScreenModel::find(const QString &id) const
{
    for (const InstructorTest &check : m_checks) {
        if (check.testId == id)
            return &check;
    }
    return nullptr;
}

void MultiTaskHubScreenModel::open(const QString &id)
{
    const InstructorTest *found = find(id);
    if (!m_ready || !found)
        return;
    const InstructorTest check = *found;
    QPointer<MultiTaskHubScreenModel> self(this);
    // The user may have signed out since the page opened, so the step is asked again; the dialog
    // can outlast the page, hence the tests inside.
    signInStep([self, check](bool yes) {
        if (yes && self && !self->m_removed)
            runDetached(self->openCheck(check), QStringLiteral("open knowledge check"));
    });
}

QCoro::Task<void> MultiTaskHubScreenModel::openCheck(InstructorTest check)
{
    // Taken before the first co_await; after each one the page may have left or the model may be
    // gone, so both are tested before going on.
    QPointer<MultiTaskHubScreenModel> self(this);
    try {
        // A check from the list can come without its tasks, and the runner needs them, so the full
        // check is loaded first.
        if (check.tasks.isEmpty()) {
            const QString id = check.testId;
            std::optional<InstructorTest> loaded = co_await SoloCourseStore::load(id);
            // Gone, not the user's, or its tasks still being written: nothing to open.
            if (!self || self->m_removed || !loaded || loaded->tasks.isEmpty())
                co_return;
            check = std::move(*loaded);
        }
        const QString id = check.testId;
        const std::optional<InstructorSubmission> attempt = co_await SoloCourseStore::loadMySubmission(id);
        if (!self || self->m_removed)
            co_return;
        // What opens follows the stored attempt, not the check's result mark.
        if (attempt && attempt->isSubmitted())
            SoloCheckNavigation::openCorrection(check.testId);
        else
            SoloCheckNavigation::openRunner(check, SoloCheckNavigation::studentNameFor(check));
    } catch (const std::exception &e) {
        // Cloud failures end the action without a message.
        qDebug().noquote() << "open knowledge check failed: " << e.what();
    }
}

void MultiTaskHubScreenModel::create()
{
    if (!m_ready)
        return;
    QPointer<MultiTaskHubScreenModel> self(this);
    signInStep([self](bool yes) {
        if (yes && self && !self->m_removed)
            AppNavigator::instance()->push(QString::fromLatin1(kCreateScreen),
                                           {{QStringLiteral("knowledgeCheck"), true}});
    });
}

QString MultiTaskHubScreenModel::deleteQuestion(const QString &id) const
{
    // A check that has meanwhile left the list still gives a question, with an empty title between
    // the quotation marks.
    const InstructorTest *check = find(id);
    const QString title = check ? check->title : QString();
    const QString l = language();
    if (l == QLatin1String("en"))
        return QStringLiteral("Delete “") + title + QStringLiteral("” and all submissions permanently?");
    if (l == QLatin1String("es"))
        return QStringLiteral("¿Eliminar “") + title + QStringLiteral("” y todas las entregas de forma permanente?");
    // German serves every language other than English and Spanish.
    return QStringLiteral("„") + title + QStringLiteral("“ und alle Abgaben unwiderruflich löschen?");
}

void MultiTaskHubScreenModel::confirmDelete(const QString &id)
{
    const InstructorTest *check = find(id);
    if (!m_ready || !check)
        return;
    // The coroutine takes the check by value, so the list may change while the deletion runs.
    runDetached(deleteCheck(*check), QStringLiteral("delete knowledge check"));
}

QCoro::Task<void> MultiTaskHubScreenModel::deleteCheck(InstructorTest check)
{
    QPointer<MultiTaskHubScreenModel> self(this);
    try {
        // The check is moved away here and must not be read afterwards. The list is not edited
        // either; m_checks changes only through the watch.
        co_await SoloCourseStore::remove(std::move(check));
        if (self)
            ScreenSupport::toast(LocalizedText{QStringLiteral("Wissensabfrage gelöscht."), QStringLiteral("Knowledge check deleted."),
                                               QStringLiteral("Comprobación eliminada.")});
    } catch (const std::exception &e) {
        // Unlike a failed opening, a failed deletion is shown, with the reason after the
        // translated text. Only a destroyed model silences it, not a removed page.
        if (self)
            ScreenSupport::toast(LocalizedText{QStringLiteral("Wissensabfrage konnte nicht gelöscht werden: "),
                                               QStringLiteral("Could not delete knowledge check: "),
                                               QStringLiteral("No se pudo eliminar la comprobación: ")}
                                 + failureText(e));
    }
}
