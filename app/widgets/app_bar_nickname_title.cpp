/*
 * A sign-in state from CloudAuth goes to onState, which starts a detached coroutine that obtains
 * the nickname and reports back through a callback. A generation counter lets only the callback of
 * the latest state take effect. The result is kept in m_own and handed to FriendList, whose own
 * changes also refresh the title; shownName chooses between these two sources, and copyName uses
 * the same choice. The coroutines can outlive the model, so the callbacks reach it through a
 * QPointer.
 */
#include "app_bar_nickname_title.h"

#include "widgets/account_dialogs.h"
#include "services/cloud/cloud_auth.h"
#include "services/social/friend_list.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QGuiApplication>

namespace {
// Both arguments are taken by value, so the coroutine's frame keeps them across the suspension.
// After a std::exception done still runs, with no nickname.
QCoro::Task<void> nicknameFor(QPointer<QQuickItem> context, std::function<void(std::optional<QString>)> done)
{
    std::optional<QString> nickname;
    try {
        nickname = co_await ensureNicknameForCurrentUser(context);
    } catch (const std::exception &e) {
        // The title only ends its progress indicator.
        logComponent(QStringLiteral("AppBarNicknameTitle"), QString::fromUtf8(e.what()));
    }
    done(nickname);
}

QCoro::Task<void> changeFrom(QPointer<QQuickItem> context, std::function<void(std::optional<QString>)> done)
{
    done(co_await showNicknameChangeDialog(context));
}
} // namespace

// m_uid stays empty here even when a user is already signed in, so the first state that carries a
// user counts as a new one in onState.
AppBarNicknameTitleModel::AppBarNicknameTitleModel(QObject *parent) : QObject(parent)
{
    m_signedIn = CloudAuth::instance().currentUser().has_value();
    connect(FriendList::instance(), &FriendList::changed, this, &AppBarNicknameTitleModel::changed);
    QPointer<AppBarNicknameTitleModel> self(this);
    m_subscription = CloudAuth::instance().onStateChanged([self](const std::optional<cloud::User> &user) {
        if (self)
            self->onState(user ? std::optional<QString>(user->uid) : std::nullopt);
    });
}

// Defined here because the header only forward-declares Subscription, and the unique_ptr needs the
// complete type to delete it.
AppBarNicknameTitleModel::~AppBarNicknameTitleModel() = default;

void AppBarNicknameTitleModel::setContext(QQuickItem *item)
{
    if (m_context != item) {
        m_context = item;
        Q_EMIT changed();
    }
}

QString AppBarNicknameTitleModel::shownName() const
{
    if (!m_signedIn)
        return QString();
    // Until the check has named a newly signed-in user, the quiz state may still hold the name
    // of the user signed in before.
    if (m_awaitingNewUser)
        return m_own.value_or(QString());
    // An empty quiz nickname counts as none and falls through to m_own.
    const std::optional<QString> quiz = FriendList::instance()->nickname();
    if (quiz && !quiz->isEmpty())
        return *quiz;
    return m_own.value_or(QString());
}

void AppBarNicknameTitleModel::onState(const std::optional<QString> &uid)
{
    const bool signedIn = uid.has_value();
    const bool sameUser = uid == m_uid;
    m_signedIn = signedIn;
    m_uid = uid;
    if (!signedIn) {
        // Outdates a check still running: one started as generation 1 finds the counter at 2, and
        // its late result is dropped.
        ++m_generation;
        m_own.reset();
        m_awaitingNewUser = false;
        m_loading = false;
        Q_EMIT changed();
        return;
    }
    // A repeated state for the same user keeps m_own, so a name already known stays shown while
    // the check runs again.
    if (!sameUser) {
        m_own.reset();
        m_awaitingNewUser = true;
    }
    m_loading = true;
    // The fields are set before the coroutine is created: a QCoro task runs at once up to its
    // first suspension, so done may be called before onState returns.
    const quint64 generation = ++m_generation;
    Q_EMIT changed();
    QPointer<AppBarNicknameTitleModel> self(this);
    std::function<void(std::optional<QString>)> done = [self, generation](std::optional<QString> nickname) {
        // A later sign-in (or sign-out) has taken over.
        if (!self || generation != self->m_generation)
            return;
        self->m_loading = false;
        self->m_awaitingNewUser = false;
        if (nickname) {
            self->m_own = nickname;
            FriendList::instance()->setNickname(*nickname);
        }
        // Needed without a nickname too, because loading has ended.
        Q_EMIT self->changed();
    };
    runDetached(nicknameFor(m_context, std::move(done)), QStringLiteral("AppBarNicknameTitle"));
}

void AppBarNicknameTitleModel::copyName()
{
    const QString name = shownName();
    if (name.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(name);
    showAccountToast(m_context,
                     chooseAccountText({QStringLiteral("Nutzername in Zwischenablage kopiert"),
                                        QStringLiteral("Username copied to clipboard"),
                                        QStringLiteral("Nombre de usuario copiado al portapapeles")}));
}

void AppBarNicknameTitleModel::openChangeDialog()
{
    QPointer<AppBarNicknameTitleModel> self(this);
    std::function<void(std::optional<QString>)> done = [self](std::optional<QString> nickname) {
        // Without a nickname from the dialog the shown name stays as it is.
        if (self && nickname) {
            self->m_own = nickname;
            Q_EMIT self->changed();
        }
    };
    runDetached(changeFrom(m_context, std::move(done)), QStringLiteral("AppBarNicknameTitle: change"));
}
