/*
 * Loads the current nickname with the monthly change permission, and submits a new name. load()
 * and submit() each start a detached coroutine that catches standard exceptions, logs them and
 * hands a plain result to a callback on the model. The callbacks update the state first and then
 * emit changed(), from which the notice and the other properties are read again. submit() is
 * ignored until a load has succeeded and allowed a change.
 */
#include "nickname_change_model.h"

#include "providers/app_l10n.h"
#include "widgets/account_dialogs.h"
#include "services/accounts/nickname_service.h"
#include "services/social/friend_list.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QLocale>

namespace {

// Serves both as the toast after a refused change and as the standing notice when no next date is
// known.
QString cooldownText()
{
    return chooseAccountText({QStringLiteral("Diesen Monat schon geändert. Nächster Wechsel ab dem 1. des Folgemonats."),
                              QStringLiteral("Already changed this month. Next change from the 1st of next month."),
                              QStringLiteral("Ya cambiado este mes. Próximo cambio a partir del día 1 del mes siguiente.")});
}

QString failedText()
{
    return chooseAccountText({QStringLiteral("Name konnte nicht geändert werden."),
                              QStringLiteral("Could not change the name."),
                              QStringLiteral("No se pudo cambiar el nombre.")});
}

// Starts out as a failure: ok turns true only after both lookups have returned.
struct Loaded {
    bool ok = false;
    std::optional<QString> nickname;
    bool allowed = true;
    std::optional<QDateTime> next;
};

// If the nickname is read but the permission lookup throws, done() still receives the nickname,
// with ok false.
QCoro::Task<void> loadTask(std::function<void(Loaded)> done)
{
    Loaded loaded;
    try {
        loaded.nickname = co_await readExistingNickname();
        const auto [allowed, next] = co_await nicknameChangeAllowedNow();
        loaded.allowed = allowed;
        loaded.next = next;
        loaded.ok = true;
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("NicknameChange"), QString::fromUtf8(e.what()));
    }
    done(loaded);
}

// An empty optional tells the callback that the call threw; submit() treats it like the failed
// status.
QCoro::Task<void> changeTask(QString text, std::function<void(std::optional<NicknameChangeResult>)> done)
{
    std::optional<NicknameChangeResult> result;
    try {
        result = co_await changeNicknameForCurrentUser(text);
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("NicknameChange"), QString::fromUtf8(e.what()));
    }
    done(result);
}

} // namespace

NicknameChangeModel::NicknameChangeModel(QObject *parent) : QObject(parent)
{
    // The notice is built in the current language on each read, so a language switch has to
    // announce it as changed.
    connect(AppL10n::instance(), &AppL10n::changed, this, &NicknameChangeModel::changed);
}

void NicknameChangeModel::setOpener(QQuickItem *item)
{
    if (m_opener != item) {
        m_opener = item;
        Q_EMIT changed();
    }
}

QString NicknameChangeModel::initialText() const
{
    if (!m_current)
        return {};
    const qsizetype hash = m_current->indexOf(QLatin1Char('#'));
    // The base is what stands before the first '#': "Mia#1234" gives "Mia". Without a '#', or with
    // one at the very start, the field stays empty.
    return hash > 0 ? m_current->left(hash) : QString();
}

QString NicknameChangeModel::notice() const
{
    // Has to come first: a failed load also sets m_changeAllowed to false and would otherwise be
    // shown as the monthly limit.
    if (m_loadFailed)
        return chooseAccountText({QStringLiteral("Spielername konnte nicht geladen werden. Bitte später erneut versuchen."),
                                  QStringLiteral("Could not load the player name. Please try again later."),
                                  QStringLiteral("No se pudo cargar el nombre de jugador. Inténtalo más tarde.")});
    if (m_loading || m_changeAllowed)
        return {};
    if (!m_nextDate)
        return cooldownText();
    return chooseAccountText({QStringLiteral("Nächster Wechsel möglich ab "), QStringLiteral("Next change available from "),
                              QStringLiteral("Próximo cambio disponible desde ")})
           + longDate(*m_nextDate, AppL10n::instance()->language()) + QLatin1Char('.');
}

// Month names follow the language passed in, not the system locale; any language other than "en"
// and "es" gets the German form. The quotes around 'de' keep its d from being read as the day.
QString NicknameChangeModel::longDate(const QDate &date, const QString &language)
{
    if (language == QLatin1String("en"))
        return QLocale(QLocale::English).toString(date, QStringLiteral("MMMM d, yyyy"));
    if (language == QLatin1String("es"))
        return QLocale(QLocale::Spanish).toString(date, QStringLiteral("d 'de' MMMM 'de' yyyy"));
    return QLocale(QLocale::German).toString(date, QStringLiteral("d. MMMM yyyy"));
}

void NicknameChangeModel::load()
{
    m_loading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    QPointer<NicknameChangeModel> self(this);
    std::function<void(Loaded)> done = [self](Loaded loaded) {
        // The dialog may be gone before the answer arrives.
        if (!self)
            return;
        self->m_loading = false;
        self->m_loadFailed = !loaded.ok;
        self->m_current = loaded.nickname;
        // Without the facts no change is offered.
        self->m_changeAllowed = loaded.ok && loaded.allowed;
        self->m_nextDate = loaded.next ? std::optional<QDate>(loaded.next->date()) : std::nullopt;
        Q_EMIT self->changed();
    };
    runDetached(loadTask(std::move(done)), QStringLiteral("NicknameChange: load"));
}

// Takes the error mark off once the user types again; without a mark nothing is emitted.
void NicknameChangeModel::edited()
{
    if (m_baseError) {
        m_baseError = false;
        Q_EMIT changed();
    }
}

void NicknameChangeModel::toast(const QString &text)
{
    showAccountToast(m_opener, text);
}

void NicknameChangeModel::submit(const QString &text)
{
    if (!m_changeAllowed || m_busy || m_loading)
        return;
    // A text that yields no usable base is marked in the field at once, and no request is started.
    if (!sanitizeNicknameBase(text)) {
        m_baseError = true;
        Q_EMIT changed();
        return;
    }
    m_baseError = false;
    m_busy = true;
    Q_EMIT changed();
    QPointer<NicknameChangeModel> self(this);
    std::function<void(std::optional<NicknameChangeResult>)> done = [self](std::optional<NicknameChangeResult> result) {
        if (!self)
            return;
        self->m_busy = false;
        using S = NicknameChangeStatus;
        // A missing result becomes failed, so the cases below that read from result are reached
        // only when it holds a value.
        const S status = result ? result->status : S::failed;
        switch (status) {
        case S::ok: {
            const QString nickname = result->nickname.value_or(QString());
            // The friend list gets the new name before done() goes out, so a handler of done()
            // already finds it there.
            FriendList::instance()->setNickname(nickname);
            self->toast(chooseAccountText({QStringLiteral("Neuer Name: "), QStringLiteral("New name: "),
                                           QStringLiteral("Nuevo nombre: ")})
                        + nickname);
            Q_EMIT self->changed();
            Q_EMIT self->done(nickname);
            return;
        }
        case S::cooldown:
            // Closes the way for further submits and makes notice() show the next date, or the
            // general text if none came back.
            self->m_changeAllowed = false;
            self->m_nextDate = result->nextAllowed ? std::optional<QDate>(result->nextAllowed->date()) : std::nullopt;
            self->toast(cooldownText());
            break;
        case S::taken:
            self->toast(chooseAccountText({QStringLiteral("Name ist vergeben – bitte anderen wählen."),
                                           QStringLiteral("Name taken — please choose another."),
                                           QStringLiteral("Nombre ocupado: elige otro.")}));
            break;
        case S::invalid:
            self->m_baseError = true;
            break;
        // Ends the dialog like a success, but without a toast and without touching the friend
        // list.
        case S::unchanged:
            Q_EMIT self->changed();
            Q_EMIT self->done(result->nickname.value_or(QString()));
            return;
        case S::notLoggedIn:
        case S::failed:
            self->toast(failedText());
            break;
        }
        // Reached by the outcomes that keep the dialog open; ok and unchanged have emitted
        // changed() and returned already.
        Q_EMIT self->changed();
    };
    // The task receives the sanitized base, not the raw text; the check at the top has already
    // turned away input without one.
    runDetached(changeTask(*sanitizeNicknameBase(text), std::move(done)), QStringLiteral("NicknameChange"));
}
