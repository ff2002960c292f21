/*
 * Keeps the chosen language in memory and in Preferences, an empty m_locale standing for "system".
 * The constructor and resetState both go through load, and load and setMode emit changed even when
 * the value stays the same.
 */
#include "providers/locale_provider.h"

#include "platform/qml_singleton.h"
#include "services/preferences.h"

#include <QLocale>

namespace {
const QString kSystem = QStringLiteral("system");
}

LocaleProvider::LocaleProvider()
{
    load();
}

LocaleProvider *LocaleProvider::instance()
{
    return &AppSingleton<LocaleProvider>::instance();
}

void LocaleProvider::resetState()
{
    load();
}

LocaleProvider *LocaleProvider::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(instance());
}

QString LocaleProvider::normalizeLanguageCode(const QString &code)
{
    const QString lower = code.trimmed().toLower();
    const QLocale::Language language = QLocale::codeToLanguage(lower);
    // A code Qt does not know comes back only trimmed and lowercased: " XX " gives "xx".
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return lower;
    return QLocale::languageToCode(language);
}

void LocaleProvider::load()
{
    const QString stored = Preferences::instance().getString(QString::fromLatin1(kLocaleKey)).value_or(kSystem);
    // The stored code is kept as written; modeCode normalises it on each read.
    m_locale = (stored.isEmpty() || stored == kSystem) ? QString() : stored;
    Q_EMIT changed();
}

QString LocaleProvider::modeCode() const
{
    return m_locale.isEmpty() ? kSystem : normalizeLanguageCode(m_locale);
}

void LocaleProvider::setMode(const QString &code)
{
    // An empty code is stored as it is, and load reads it as the system choice too.
    m_locale = code == kSystem ? QString() : code;
    // As with the theme: a failed write still takes effect; Preferences logs it.
    Preferences::instance().setString(QString::fromLatin1(kLocaleKey), code);
    Q_EMIT changed();
}
