/*
 * Decides whether the mode is on from two preferences and the system language. Construction and
 * resetState() only queue load(), which later runs from the event loop, settles the value and
 * emits changed(); until then the getters return false. setIhkMode() marks the value as the
 * user's, and load() then keeps it.
 */
#include "services/ihk_mode_store.h"

#include "services/preferences.h"

#include <QLocale>
#include <QTimer>

#include <memory>

namespace {

std::function<QString()> &languageOverride()
{
    static std::function<QString()> language;
    return language;
}

} // namespace

IhkModeStore::IhkModeStore(QObject *parent) : QObject(parent)
{
    // Queued, so that a caller can connect to changed() before the first value arrives.
    QTimer::singleShot(0, this, &IhkModeStore::load);
}

IhkModeStore &IhkModeStore::instance()
{
    return AppSingleton<IhkModeStore>::instance();
}

void IhkModeStore::resetForTests()
{
    AppSingleton<IhkModeStore>::reset();
}

void IhkModeStore::resetState()
{
    m_ihkMode = false;
    m_userOverride = false;
    m_loaded = false;
    QTimer::singleShot(0, this, &IhkModeStore::load);
}

void IhkModeStore::load()
{
    Preferences &prefs = Preferences::instance();
    const QString enabledKey = QString::fromLatin1(kEnabledKey);
    m_userOverride = prefs.getBool(QString::fromLatin1(kOverrideKey)).value_or(false);
    // Without the override flag a stored value is only an earlier detection, so it is detected
    // again and overwritten.
    if (m_userOverride && prefs.contains(enabledKey)) {
        m_ihkMode = prefs.getBool(enabledKey).value_or(false);
    } else {
        m_ihkMode = detectFromSystemLanguage();
        prefs.setBool(enabledKey, m_ihkMode);
    }
    m_loaded = true;
    Q_EMIT changed();
}

void IhkModeStore::setIhkMode(bool on)
{
    m_ihkMode = on;
    m_userOverride = true;
    Q_EMIT changed();
    Preferences::instance().setBool(QString::fromLatin1(kEnabledKey), on);
    Preferences::instance().setBool(QString::fromLatin1(kOverrideKey), true);
}

bool IhkModeStore::detectFromSystemLanguage()
{
    // QLocale maps deprecated codes ("iw", "in") to their current languages.
    const QString code = languageOverride() ? languageOverride()() : QLocale::languageToCode(QLocale::system().language());
    // Going through QLocale reduces a code with a region, such as "de_AT", to its language.
    return QLocale::languageToCode(QLocale(code).language()).toLower() == QLatin1String("de");
}

void IhkModeStore::setSystemLanguageForTests(std::function<QString()> language)
{
    languageOverride() = std::move(language);
}
