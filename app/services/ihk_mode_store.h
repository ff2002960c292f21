#pragma once

#include "utils/app_singleton.h"

#include <QObject>
#include <QString>

#include <functional>

// Whether the chamber-exam mode is on: the user's choice, else on when the system language is
// German (asked again at every start until the user chooses).
class IhkModeStore : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kEnabledKey = "ihk_mode_enabled";
    static constexpr const char *kOverrideKey = "ihk_mode_user_override";

    // Starts reading the preferences; loaded() tells when they have been read.
    explicit IhkModeStore(QObject *parent = nullptr);

    static IhkModeStore &instance();
    friend class AppSingleton<IhkModeStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    bool ihkMode() const { return m_ihkMode; }
    bool userOverride() const { return m_userOverride; }
    bool loaded() const { return m_loaded; }

    // The user's choice: kept from now on, whatever the system language.
    void setIhkMode(bool on);

    static bool detectFromSystemLanguage();
    // The language code the detection sees (tests).
    static void setSystemLanguageForTests(std::function<QString()> language);

Q_SIGNALS:
    void changed();

private:
    void load();

    bool m_ihkMode = false;
    bool m_userOverride = false;
    bool m_loaded = false;
};
