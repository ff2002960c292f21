/*
 * Lets C++ coroutines and QML callbacks open QML dialogs and screens and wait for their outcome.
 * Each opening creates a DialogHandle, passes it to the QML side as a property and suspends in
 * HandleWait until the handle reports or is destroyed. Concurrent nickname requests share one
 * SharedCheck through checkSlot, which is filled before the check starts and emptied before its
 * waiters resume. The AccountsQml methods start such coroutines detached and pass the outcome to a
 * JavaScript function. The shared state has no lock, so it relies on staying on one thread.
 */
#include "widgets/account_dialogs.h"

#include "app_navigator.h"
#include "engine/services/cloud_server.h"
#include "l10n/app_localizations.h"
#include "platform/qml_singleton.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "services/accounts/auth_service.h"
#include "services/accounts/nickname_service.h"
#include "services/cloud/cloud_auth.h"
#include "services/toast_presenter.h"
#include "widgets/local_sign_in_form.h"
#include "utils/async_util.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

namespace {

// Resumes one coroutine when a dialog has reported or has gone away.
struct HandleWait {
    QPointer<DialogHandle> handle;
    std::shared_ptr<bool> gone = std::make_shared<bool>(false);
    std::vector<QMetaObject::Connection> connections = {};

    // A dialog may report while it is still being opened, before anyone waits. That signal is
    // already past, and finish() emits it once, so suspending then would miss it.
    bool await_ready() const { return !handle || handle->isFinished(); }
    void await_suspend(std::coroutine_handle<> h)
    {
        // Both connections can fire for one handle: it reports and is destroyed later. Resuming a
        // coroutine twice is undefined behaviour, so the two lambdas share this flag and the first
        // one wins.
        auto resumed = std::make_shared<bool>(false);
        auto resume = [h, resumed] {
            if (!*resumed) {
                *resumed = true;
                h.resume();
            }
        };
        // Queued, so the coroutine continues from the event loop and not inside the dialog's own
        // call to finish(). If the handle dies before delivery, Qt drops the queued call and the
        // destroyed connection resumes instead.
        connections.push_back(QObject::connect(handle, &DialogHandle::finished, handle, [resume] { resume(); },
                                               Qt::QueuedConnection));
        // Without this, a dialog deleted before it reported would leave the coroutine suspended
        // for good.
        connections.push_back(QObject::connect(handle, &QObject::destroyed, [resume] { resume(); }));
    }
    void await_resume()
    {
        for (const auto &c : connections)
            QObject::disconnect(c);
    }
};

// The nickname check under way, shared by everyone who asks meanwhile.
struct SharedCheck {
    bool done = false;
    // Once done is true, either this or error is set.
    std::optional<QString> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
};

std::shared_ptr<SharedCheck> &checkSlot()
{
    // Empty while no check runs; a filled slot makes a new caller join that check instead of
    // starting a second one.
    static std::shared_ptr<SharedCheck> slot;
    return slot;
}

struct CheckWait {
    std::shared_ptr<SharedCheck> check;
    bool await_ready() const { return check->done; }
    void await_suspend(std::coroutine_handle<> h) { check->waiters.push_back(h); }
    void await_resume() const {}
};

// Waits until the window has drawn its current frame (bounded, so a hidden window cannot stall).
QCoro::Task<void> currentFrameDrawn(QPointer<QQuickItem> context)
{
    if (!isShown(context))
        co_return;
    auto drawn = std::make_shared<bool>(false);
    QQuickWindow *window = context->window();
    // frameSwapped can come from the render thread; naming the window as context brings the lambda
    // to the window's thread, where the flag is read.
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [drawn] { *drawn = true; });
    // An idle window draws nothing by itself, so a frame has to be requested for the signal to
    // come.
    window->update();
    std::function<bool()> done = [drawn] { return *drawn; };
    co_await boundedWait(std::move(done), 10, 20);
    QObject::disconnect(connection);
}

QCoro::Task<QString> runNicknameCheck(QPointer<QQuickItem> context)
{
    // A stored nickname ends the check here, without any dialog.
    const std::optional<QString> existing = co_await readExistingNickname();
    if (existing)
        co_return *existing;
    co_await currentFrameDrawn(context);
    QString chosen;
    // Tested after the waits above, since the page may have closed meanwhile. With no page to
    // carry the picker, the first generated name is taken.
    if (!isShown(context)) {
        const QStringList choices = co_await generateNicknameChoices();
        if (choices.isEmpty())
            throw std::runtime_error("Kein Spielername gewählt");
        chosen = choices.first();
    } else {
        const std::optional<QString> picked = co_await showNicknamePickerDialog(context);
        if (!picked || picked->isEmpty())
            throw std::runtime_error("Kein Spielername gewählt");
        chosen = *picked;
    }
    // The caller gets the name that persisting returned, not the one that was picked.
    const QString stored = co_await persistChosenNickname(chosen);
    co_return stored;
}

QCoro::Task<void> startNicknameCheck(QPointer<QQuickItem> context, std::shared_ptr<SharedCheck> check)
{
    // Every failure is kept for the waiters. An exception leaving this coroutine would skip the
    // loop below and they would stay suspended.
    try {
        check->value = co_await runNicknameCheck(context);
    } catch (...) {
        check->error = std::current_exception();
    }
    // The slot is emptied before anyone resumes, so a waiter that asks again, for instance after a
    // failure, starts a new check and does not join the finished one.
    if (checkSlot() == check)
        checkSlot().reset();
    check->done = true;
    // Moved into a local list, so nothing a resumed coroutine does can change the list being
    // walked.
    const auto waiters = std::move(check->waiters);
    for (auto h : waiters)
        h.resume();
}

// Needs a non-null pointer, as rethrowing is how the exception's type is recovered.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

} // namespace

void DialogHandle::finish(const QVariant &result)
{
    if (m_finished)
        return;
    // Flag and result are stored before the signal, so a listener that asks isFinished() or
    // result() already sees the final state.
    m_finished = true;
    m_result = result;
    Q_EMIT finished(result);
}

bool isShown(const QPointer<QQuickItem> &item)
{
    if (!item || !item->window())
        return false;
    // A control that hides itself (the sign-in button after a sign-in) or a page covered by
    // another one is still there; only a closed dialog takes its content off the screen.
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        // Compared by class name because Qt Quick Controls keeps the item that wraps a popup's
        // content private.
        if (p->inherits("QQuickPopupItem") && !p->isVisible())
            return false;
    }
    return true;
}

QCoro::Task<QVariant> openAccountDialog(QPointer<QQuickItem> context, QString file, QVariantMap properties)
{
    QVariant result = co_await openQmlDialog(context, QUrl(QStringLiteral("qrc:/Veltaro/widgets/") + file),
                                             std::move(properties));
    co_return result;
}

QCoro::Task<QVariant> openQmlDialog(QPointer<QQuickItem> context, QUrl url, QVariantMap properties)
{
    // An empty QVariant stands for a hidden context, a missing engine and a file that fails to
    // load alike, so callers cannot tell these from a dialog closed without a result.
    if (!isShown(context))
        co_return QVariant();
    QQmlEngine *engine = qmlEngine(context.data());
    if (!engine)
        co_return QVariant();
    QQuickWindow *window = context->window();
    const QString file = url.fileName();
    QQmlComponent component(engine, url);
    if (!component.isReady()) {
        qWarning().noquote() << QStringLiteral("AccountDialogs: ") + file + QStringLiteral(": ") + component.errorString();
        co_return QVariant();
    }
    // Has no parent until the dialog exists, hence the explicit delete when creation fails.
    auto *handle = new DialogHandle;
    properties.insert(QStringLiteral("handle"), QVariant::fromValue<QObject *>(handle));
    properties.insert(QStringLiteral("opener"), QVariant::fromValue<QObject *>(context.data()));
    // The window's content item as parent places the dialog over the whole window and not just
    // within the page.
    properties.insert(QStringLiteral("parent"), QVariant::fromValue<QObject *>(window->contentItem()));
    // An item that was not created from QML has no context of its own; the engine's root context
    // serves then.
    QQmlContext *qmlCtx = qmlContext(context.data());
    QObject *dialog = component.createWithInitialProperties(properties, qmlCtx ? qmlCtx : engine->rootContext());
    if (!dialog) {
        logComponent(QStringLiteral("AccountDialogs"), file + QStringLiteral(": ") + component.errorString());
        delete handle;
        co_return QVariant();
    }
    // Keeps the JavaScript garbage collector from deleting the dialog while it is open; its
    // lifetime hangs on the window, the context item and the deleteLater below.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(window);
    // As the dialog's child, the handle is destroyed with it, and that ends the wait when the page
    // or window goes first.
    handle->setParent(dialog);
    QPointer<QObject> guard(dialog);
    // A dialog asked for by a page goes with it.
    QObject::connect(context.data(), &QObject::destroyed, dialog, &QObject::deleteLater);
    // Called by name, so the root object of the QML file must offer open().
    QMetaObject::invokeMethod(dialog, "open");
    // Built in its own statement: g++ 12 destroys a braced temporary inside co_await twice.
    HandleWait wait{handle};
    co_await wait;
    const QVariant result = handle ? QVariant(handle->result()) : QVariant();
    if (guard)
        guard->deleteLater();
    co_return result;
}

QCoro::Task<QVariant> pushScreenAndWait(QString screen, QVariantMap properties)
{
    auto *handle = new DialogHandle;
    properties.insert(QStringLiteral("closeHandle"), QVariant::fromValue<QObject *>(handle));
    // A refused push leaves the handle without an owner, so it is deleted here.
    if (!AppNavigator::instance()->push(screen, properties)) {
        delete handle;
        co_return QVariant();
    }
    HandleWait wait{handle};
    co_await wait;
    const QVariant result = handle ? QVariant(handle->result()) : QVariant();
    if (handle)
        handle->deleteLater();
    co_return result;
}

QCoro::Task<void> showAppLoginDialog(QPointer<QQuickItem> context)
{
    co_await openAccountDialog(context, QStringLiteral("AppLoginDialog.qml"));
}

QCoro::Task<std::optional<QString>> showNicknamePickerDialog(QPointer<QQuickItem> context)
{
    const QVariant result = co_await openAccountDialog(context, QStringLiteral("NicknamePickerDialog.qml"));
    // An invalid QVariant converts to an empty string, so a dialog that could not open and one
    // closed without a choice both give nullopt.
    const QString nickname = result.toString();
    co_return nickname.isEmpty() ? std::nullopt : std::optional<QString>(nickname);
}

QCoro::Task<std::optional<QString>> showNicknameChangeDialog(QPointer<QQuickItem> context)
{
    if (!CloudAuth::instance().currentUser()) {
        showAccountToast(context, chooseAccountText({QStringLiteral("Bitte zuerst einloggen."),
                                                     QStringLiteral("Please sign in first."),
                                                     QStringLiteral("Inicia sesión primero.")}));
        co_return std::nullopt;
    }
    const QVariant result = co_await openAccountDialog(context, QStringLiteral("ChangeNicknameDialog.qml"));
    const QString nickname = result.toString();
    co_return nickname.isEmpty() ? std::nullopt : std::optional<QString>(nickname);
}

QCoro::Task<QString> ensureNicknameForCurrentUser(QPointer<QQuickItem> context)
{
    // A copy of the pointer, which keeps the check alive for this caller after the slot is
    // emptied.
    std::shared_ptr<SharedCheck> check = checkSlot();
    if (!check) {
        check = std::make_shared<SharedCheck>();
        // Filled before the start: a check that ends without suspending empties the slot at once.
        // Filled afterwards, the slot would keep the finished check and hand later callers its old
        // answer.
        checkSlot() = check;
        // Detached, so the check belongs to no single caller. The picker opens over the page of
        // whoever came first; the contexts of those who join are not used.
        runDetached(startNicknameCheck(context, check), QStringLiteral("AccountsQml: nickname check"));
    }
    CheckWait wait{check};
    co_await wait;
    if (check->error)
        std::rethrow_exception(check->error);
    // A copy: QCoro's co_return moves from an lvalue, and every waiter reads the same value.
    const QString nickname = *check->value;
    co_return nickname;
}

void openModuleSelection()
{
    // The navigator's replace takes the whole stack.
    AppNavigator::instance()->replace(QStringLiteral("ModuleSelectionScreen"));
}

void showAccountToast(const QPointer<QQuickItem> &page, const QString &text, bool error)
{
    if (!page.isNull() && !isShown(page))
        return;
    ToastRequest toast;
    toast.text = text;
    if (error)
        toast.background = ThemeProvider::instance()->theme().error;
    ToastPresenter::show(toast);
}

void announceDisplacements()
{
    // A second connection would show each notice twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto &status = veltaro::cloud::ServerLinkStatus::instance();
    QObject::connect(&status, &veltaro::cloud::ServerLinkStatus::changed, &status, [] {
        // Remembers that the present notice was dealt with, as changed can fire repeatedly while
        // it stands. With notice, notice, empty, notice, the toast comes on the first and fourth
        // signal. The flag is set even when an open form suppresses the toast, so none follows
        // once that form closes.
        static bool told = false;
        const LocalizedText notice = AuthService::signedOutNotice();
        if (notice.isEmpty()) {
            told = false;
            return;
        }
        // A sign-in form that is open says it itself.
        if (std::exchange(told, true) || LocalSignInFormModel::anyOpen())
            return;
        ToastRequest toast;
        toast.text = chooseAccountText(notice);
        toast.background = ThemeProvider::instance()->theme().error;
        toast.displayMs = 8000;
        ToastPresenter::show(toast);
    });
}

QString chooseAccountText(const LocalizedText &text)
{
    return chooseText(AppL10n::instance()->current(), text);
}

AccountsQml *AccountsQml::instance()
{
    return &AppSingleton<AccountsQml>::instance();
}

AccountsQml *AccountsQml::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(instance());
}

namespace {
// The context is a QPointer copied into the coroutine frame, so an item destroyed during the wait
// reads as null. The callback gets no argument and has to look up for itself whether a sign-in
// took place.
QCoro::Task<void> loginThenCall(QPointer<QQuickItem> context, QJSValue done)
{
    co_await ::showAppLoginDialog(context);
    if (done.isCallable())
        done.call();
}

QCoro::Task<void> changeThenCall(QPointer<QQuickItem> context, QJSValue done)
{
    const std::optional<QString> nickname = co_await ::showNicknameChangeDialog(context);
    // No change arrives in QML as an empty string.
    if (done.isCallable())
        done.call({QJSValue(nickname.value_or(QString()))});
}

QCoro::Task<void> ensureThenCall(QPointer<QQuickItem> context, QJSValue done)
{
    QString nickname;
    QString error;
    // Caught so that the callback runs on failure too: success passes the nickname and an empty
    // error, a picker closed without a name passes an empty nickname and "Kein Spielername
    // gewählt".
    try {
        nickname = co_await ::ensureNicknameForCurrentUser(context);
    } catch (...) {
        error = errorText(std::current_exception());
    }
    if (done.isCallable())
        done.call({QJSValue(nickname), QJSValue(error)});
}
} // namespace

void AccountsQml::showAppLoginDialog(QQuickItem *context, const QJSValue &done)
{
    runDetached(loginThenCall(context, done), QStringLiteral("AccountsQml: login"));
}

void AccountsQml::showNicknameChangeDialog(QQuickItem *context, const QJSValue &done)
{
    runDetached(changeThenCall(context, done), QStringLiteral("AccountsQml: nickname change"));
}

void AccountsQml::ensureNickname(QQuickItem *context, const QJSValue &done)
{
    runDetached(ensureThenCall(context, done), QStringLiteral("AccountsQml: nickname"));
}

void AccountsQml::openModuleSelection()
{
    ::openModuleSelection();
}

#pragma GCC diagnostic pop
