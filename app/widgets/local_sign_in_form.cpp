/*
 * Keeps the typed name, password and consent of the local sign-in form and lets one sign-in or
 * profile creation run at a time. Both actions go through run(), which starts signInTask()
 * detached; the coroutine reports through a callback that clears the busy flag and then emits
 * signedIn() or failed(). A file-wide counter of live models answers anyOpen().
 */
#include "local_sign_in_form.h"

#include "engine/services/cloud_server.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/accounts/auth_service.h"
#include "services/accounts/nickname_service.h"
#include "services/external_links.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QPointer>

namespace {
// The strings come by value so that the coroutine frame owns them across the co_await, when run()
// may already have returned. Anything thrown by the account calls ends in done(false, ...) with a
// readable text, so the form does not stay busy.
QCoro::Task<void> signInTask(QPointer<LocalSignInFormModel> self, bool create, QString name, QString password,
                             std::function<void(bool, QString)> done)
{
    try {
        cloud::User user;
        if (create)
            user = co_await AuthService::createLocalProfile(name, password);
        else
            user = co_await AuthService::signInWithLocalProfile(name, password);
        notePrivacyConsent(user.uid);
        done(true, {});
    } catch (...) {
        done(false, AuthService::friendlyLocalError(std::current_exception()));
    }
}
} // namespace

namespace {
// Raised in the constructor and lowered in the destructor: with two forms alive, closing one
// leaves 1 and anyOpen() stays true.
int openForms = 0;
} // namespace

LocalSignInFormModel::~LocalSignInFormModel()
{
    --openForms;
}

bool LocalSignInFormModel::anyOpen()
{
    return openForms > 0;
}

LocalSignInFormModel::LocalSignInFormModel(QObject *parent) : QObject(parent)
{
    ++openForms;
    connect(&veltaro::cloud::ServerLinkStatus::instance(), &veltaro::cloud::ServerLinkStatus::changed, this,
            &LocalSignInFormModel::serverNoticeChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &LocalSignInFormModel::serverNoticeChanged);
}

QString LocalSignInFormModel::serverNotice() const
{
    const LocalizedText certificate = AuthService::certificateMismatchNotice();
    // A certificate mismatch wins over the signed-out notice; when both are empty the result is
    // empty too.
    return (certificate.isEmpty() ? AuthService::signedOutNotice() : certificate).in(AppL10n::instance()->language());
}

void LocalSignInFormModel::setProfileName(const QString &name)
{
    if (name != m_profileName) {
        m_profileName = name;
        Q_EMIT changed();
    }
}

QString LocalSignInFormModel::profileNameNote() const
{
    // At 63 characters there is no note, at 64 it appears.
    if (m_profileName.size() < kProfileNameLimit)
        return {};
    return LocalizedText{QStringLiteral("höchstens %1 Zeichen").arg(kProfileNameLimit),
                         QStringLiteral("at most %1 characters").arg(kProfileNameLimit),
                         QStringLiteral("como máximo %1 caracteres").arg(kProfileNameLimit)}
        .in(AppL10n::instance()->language());
}

void LocalSignInFormModel::setPassword(const QString &password)
{
    if (password != m_password) {
        m_password = password;
        Q_EMIT changed();
    }
}

void LocalSignInFormModel::setConsent(bool consent)
{
    if (consent != m_consent) {
        m_consent = consent;
        Q_EMIT changed();
    }
}

bool LocalSignInFormModel::privacyLinkAvailable() const
{
    return !ExternalLinks::privacyPolicy().isEmpty();
}

void LocalSignInFormModel::signIn()
{
    run(false);
}

void LocalSignInFormModel::createProfile()
{
    run(true);
}

void LocalSignInFormModel::run(bool create)
{
    // The buttons stay enabled during a running sign-in, so this check is what keeps a second
    // click from starting an overlapping task.
    if (!m_consent || m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    QPointer<LocalSignInFormModel> self(this);
    std::function<void(bool, QString)> done = [self](bool ok, QString message) {
        // The form can be destroyed while the task runs; its outcome is then dropped.
        if (!self)
            return;
        // Cleared before the outcome signal, so a handler of failed() can start another attempt
        // without run() ignoring it.
        self->m_busy = false;
        Q_EMIT self->changed();
        if (ok)
            Q_EMIT self->signedIn();
        else
            Q_EMIT self->failed(message);
    };
    runDetached(signInTask(self, create, m_profileName, m_password, std::move(done)), QStringLiteral("LocalSignInForm"));
}

void LocalSignInFormModel::openPrivacyPolicy()
{
    const QUrl url = ExternalLinks::privacyPolicy();
    if (ExternalLinks::isOpenable(url))
        QDesktopServices::openUrl(url);
}
