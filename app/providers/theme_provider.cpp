#include "providers/theme_provider.h"

#include "platform/qml_singleton.h"
#include "services/preferences.h"

#include <QFontDatabase>


ThemeProvider::ThemeProvider()
{
    // The file is small and local: reading it at creation shows the stored theme from the first frame.
    loadDarkModePreference();
}

ThemeProvider *ThemeProvider::instance()
{
    return &AppSingleton<ThemeProvider>::instance();
}

void ThemeProvider::resetState()
{
    loadDarkModePreference();
}

ThemeProvider *ThemeProvider::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(instance());
}

void ThemeProvider::loadDarkModePreference()
{
    m_isDarkMode = Preferences::instance().getBool(QString::fromLatin1(kDarkModeKey)).value_or(false);
    Q_EMIT changed();
}

void ThemeProvider::setDarkMode(bool enabled)
{
    m_isDarkMode = enabled;
    // A failed write still switches the theme, so the interface and the value agree;
    // Preferences logs the failure.
    Preferences::instance().setBool(QString::fromLatin1(kDarkModeKey), enabled);
    Q_EMIT changed();
}

QString ThemeProvider::monospaceFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name : {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Menlo", "Consolas"})
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}
