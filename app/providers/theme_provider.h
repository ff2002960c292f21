#pragma once

#include "utils/app_singleton.h"

#include "providers/theme_data.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The user's light or dark choice, kept in the preference "dark_mode_enabled".
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY changed)
    Q_PROPERTY(ThemeData theme READ theme NOTIFY changed)
    // An installed fixed-pitch family for code: a family list written as one string names no
    // installed font, and the text falls back to a proportional face.
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT)

public:
    static constexpr const char *kDarkModeKey = "dark_mode_enabled";

    static ThemeProvider *instance();
    friend class AppSingleton<ThemeProvider>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static ThemeProvider *create(QQmlEngine *, QJSEngine *);

    bool isDarkMode() const { return m_isDarkMode; }
    ThemeData theme() const { return m_isDarkMode ? getDarkTheme() : getLightTheme(); }

    static QString monospaceFamily();

    Q_INVOKABLE void setDarkMode(bool enabled);
    Q_INVOKABLE ThemeData getLightTheme() const { return ThemeData::lightTheme(); }
    Q_INVOKABLE ThemeData getDarkTheme() const { return ThemeData::darkTheme(); }

    // Reads the stored choice again (also used by tests after pointing the preferences elsewhere).
    void loadDarkModePreference();

Q_SIGNALS:
    void changed();

private:
    ThemeProvider();
    bool m_isDarkMode = false;
};
