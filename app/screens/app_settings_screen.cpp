/*
 * Connects the settings page to the app-wide objects behind it: getters ask them on each call,
 * setters hand the new value on, and their change signals come back as changed(). The notification
 * opt-in works differently: it is read once in the constructor and replaced only after a
 * successful write. Switching notifications and signing out run as detached coroutines, which hold
 * a guarded pointer to the model because the page may close while they wait.
 */
#include "app_settings_screen.h"
#include "services/external_links.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "models/exam_prep_id.h"
#include "providers/app_l10n.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "services/accounts/auth_service.h"
#include "services/accounts/notification_service.h"
#include "services/app_update_prompt.h"
#include "services/cloud/cloud_auth.h"
#include "services/exam_prep_selection.h"
#include "services/ihk_mode_store.h"
#include "services/settings_texts.h"
#include "services/social/friend_list.h"
#include "services/toast_presenter.h"
#include "utils/run_detached.h"

VELTARO_REGISTER_SCREEN(AppSettingsScreen, "screens/AppSettingsScreen.qml");

namespace {

QString lang()
{
    return AppL10n::instance()->language();
}

// Takes the colour as 0xAARRGGBB through QColor's implicit constructor, which ignores the alpha
// part and makes the colour opaque. It uses no model, so it also works after the page has gone.
void toast(const QString &text, QColor background)
{
    ToastRequest request;
    request.text = text;
    request.background = background;
    AppNavigator::instance()->showToast(request.toVariantMap());
}

} // namespace

AppSettingsScreenModel::AppSettingsScreenModel(QObject *parent) : QObject(parent)
{
    // Each of these sources feeds the same signal, so a change in one makes QML read all
    // properties tied to changed() again. A new property backed by another object needs its own
    // connection here, or it would show an old value.
    connect(ThemeProvider::instance(), &ThemeProvider::changed, this, &AppSettingsScreenModel::changed);
    connect(LocaleProvider::instance(), &LocaleProvider::changed, this, &AppSettingsScreenModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &AppSettingsScreenModel::changed);
    connect(FriendList::instance(), &FriendList::changed, this, &AppSettingsScreenModel::changed);
    connect(&IhkModeStore::instance(), &IhkModeStore::changed, this, &AppSettingsScreenModel::changed);
    connect(&ExamPrepSelection::instance(), &ExamPrepSelection::changed, this, &AppSettingsScreenModel::changed);
    // Later changes come only from setNotificationsTask().
    m_optIn = NotificationService::isOptedIn();
}

QString AppSettingsScreenModel::nicknameSubtitle() const
{
    return SettingsTexts::nicknameSubtitle(lang(), FriendList::instance()->nickname());
}

bool AppSettingsScreenModel::darkMode() const
{
    return ThemeProvider::instance()->isDarkMode();
}

QString AppSettingsScreenModel::languageMode() const
{
    return LocaleProvider::instance()->modeCode();
}

QString AppSettingsScreenModel::languageLabel() const
{
    return labelOf(languageMode());
}

QStringList AppSettingsScreenModel::languageModes() const
{
    // These codes go from QML to chooseLanguage() and on to LocaleProvider unchanged, so a new
    // entry must be one that the provider and labelOf() both know.
    return {QStringLiteral("system"), QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es")};
}

QString AppSettingsScreenModel::labelOf(const QString &mode) const
{
    return SettingsTexts::languageModeLabel(lang(), mode);
}

bool AppSettingsScreenModel::ihkMode() const
{
    return IhkModeStore::instance().ihkMode();
}

bool AppSettingsScreenModel::ihkLoaded() const
{
    return IhkModeStore::instance().loaded();
}

QString AppSettingsScreenModel::examPart() const
{
    const std::optional<ExamPrepId> id = ExamPrepSelection::instance().selected();
    // An empty name tells QML that no exam is selected; examPartSubtitle() has a text of its own
    // for that case.
    return id ? ExamPrepIdX::name(*id) : QString();
}

QString AppSettingsScreenModel::examPartSubtitle() const
{
    const std::optional<ExamPrepId> id = ExamPrepSelection::instance().selected();
    if (id)
        return ExamPrepIdX::fullLabel(*id, lang());
    return chooseText(lang(), {QStringLiteral("Noch keine Prüfung gewählt"), QStringLiteral("No exam selected yet"),
                               QStringLiteral("Aún no hay examen seleccionado")});
}

QString AppSettingsScreenModel::infoSubtitle() const
{
    // Name only what the info page holds: its privacy and imprint entries exist only when
    // their addresses were configured for this build.
    const bool privacy = ExternalLinks::isOpenable(ExternalLinks::privacyPolicy());
    const bool imprint = ExternalLinks::isOpenable(ExternalLinks::imprint());
    QString legal;
    if (privacy && imprint)
        legal = chooseText(lang(), {QStringLiteral("Datenschutz und Impressum"), QStringLiteral("Privacy policy and imprint"),
                                    QStringLiteral("Política de privacidad y aviso legal")});
    else if (privacy)
        legal = chooseText(lang(), {QStringLiteral("Datenschutz"), QStringLiteral("Privacy policy"),
                                    QStringLiteral("Política de privacidad")});
    else if (imprint)
        legal = chooseText(lang(), {QStringLiteral("Impressum"), QStringLiteral("Imprint"), QStringLiteral("Aviso legal")});
    const QString version = AppVersion::label();
    const QString versionText = version.isEmpty()
        ? QString()
        : chooseText(lang(), {QStringLiteral("Version "), QStringLiteral("Version "), QStringLiteral("Versión ")}) + version;
    // Without a legal page the line is "Version 1.2" for the label "1.2", or plain "App version"
    // when the label is empty too, so the subtitle is never blank.
    if (legal.isEmpty())
        return versionText.isEmpty() ? chooseText(lang(), {QStringLiteral("App-Version"), QStringLiteral("App version"),
                                                            QStringLiteral("Versión de la app")})
                                     : versionText;
    // Here versionText only tells whether there is a version; the bare label is appended. With
    // both pages and the label "1.2" this gives "Privacy policy and imprint · 1.2".
    return versionText.isEmpty() ? legal : legal + QStringLiteral(" · ") + version;
}

void AppSettingsScreenModel::setDarkMode(bool on)
{
    ThemeProvider::instance()->setDarkMode(on);
    if (on)
        toast(chooseText(lang(), {QStringLiteral("Dark Mode aktiviert"), QStringLiteral("Dark mode enabled"),
                                  QStringLiteral("Modo oscuro activado")}),
              QColor(0xFF424242));
    else
        toast(chooseText(lang(), {QStringLiteral("Light Mode aktiviert"), QStringLiteral("Light mode enabled"),
                                  QStringLiteral("Modo claro activado")}),
              QColor(0xFF9E9E9E));
}

void AppSettingsScreenModel::chooseLanguage(const QString &mode)
{
    LocaleProvider::instance()->setMode(mode);
}

void AppSettingsScreenModel::setIhkMode(bool on)
{
    // The request is dropped without a message until the store has loaded; QML can see that state
    // through ihkLoaded.
    if (IhkModeStore::instance().loaded())
        IhkModeStore::instance().setIhkMode(on);
}

void AppSettingsScreenModel::chooseExamPart(const QString &name)
{
    // A name that cannot be parsed leaves the present selection as it is.
    if (const std::optional<ExamPrepId> id = ExamPrepIdX::tryParse(name))
        ExamPrepSelection::instance().select(*id);
}

void AppSettingsScreenModel::setNotifications(bool on)
{
    // `this` is turned into a QPointer for the parameter, and the coroutine keeps its own copy of
    // it. That copy becomes null when the page closes.
    runDetached(setNotificationsTask(this, on), QStringLiteral("AppSettingsScreen: notifications"));
}

QCoro::Task<void> AppSettingsScreenModel::setNotificationsTask(QPointer<AppSettingsScreenModel> self, bool on)
{
    try {
        co_await NotificationService::setOptIn(on);
    } catch (const std::exception &) {
        co_return;
    }
    // The write is already done at this point; a closed page only loses the update and the toast.
    if (!self)
        co_return;
    // Reached only when the write did not throw, so a failed one leaves notificationsOn at its
    // former value.
    self->m_optIn = on;
    Q_EMIT self->changed();
    if (on)
        toast(chooseText(lang(), {QStringLiteral("Benachrichtigungen aktiviert"), QStringLiteral("Notifications enabled"),
                                  QStringLiteral("Notificaciones activadas")}),
              QColor(0xFF43A047));
    else
        toast(chooseText(lang(), {QStringLiteral("Benachrichtigungen deaktiviert"), QStringLiteral("Notifications disabled"),
                                  QStringLiteral("Notificaciones desactivadas")}),
              QColor(0xFFFB8C00));
}

void AppSettingsScreenModel::signOut()
{
    runDetached(signOutTask(this), QStringLiteral("AppSettingsScreen: sign-out"));
}

QCoro::Task<void> AppSettingsScreenModel::signOutTask(QPointer<AppSettingsScreenModel> self)
{
    // The messages keep the language the sign-out started in.
    const QString language = lang();
    try {
        // The order matters: the token is cleared while the account is still signed in, and an
        // exception skips the steps after it. If clearToken() throws, neither sign-out runs; if
        // the Google step throws, the token is already cleared but the cloud session remains.
        co_await NotificationService::clearToken();
        co_await AuthService::signOutGoogle();
        // Without an installed CloudAuth the sign-out ends with the Google step and still counts
        // as successful.
        if (CloudAuth::isInstalled())
            co_await CloudAuth::instance().signOut();
    } catch (const std::exception &e) {
        // The coroutine goes on after the page closes, but then its outcome is not shown, be it an
        // error or a success.
        if (self)
            toast(chooseText(language, {QStringLiteral("Fehler beim Abmelden: "), QStringLiteral("Sign-out error: "),
                                        QStringLiteral("Error al cerrar sesión: ")})
                      + QString::fromUtf8(e.what()),
                  QColor(0xFFE53935));
        co_return;
    }
    if (!self)
        co_return;
    // Popping may destroy the page together with this model, so the code after it uses only the
    // local language and app-wide objects, never self.
    AppNavigator::instance()->pop();
    toast(chooseText(language, {QStringLiteral("Erfolgreich abgemeldet"), QStringLiteral("Signed out successfully"),
                                QStringLiteral("Sesión cerrada correctamente")}),
          QColor(0xFF43A047));
}
