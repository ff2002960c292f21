#pragma once

#include "utils/app_singleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The chosen interface language, or empty to follow the system; kept in "app_locale_code".
class LocaleProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    Q_PROPERTY(QString modeCode READ modeCode NOTIFY changed)

public:
    static constexpr const char *kLocaleKey = "app_locale_code";

    static LocaleProvider *instance();
    friend class AppSingleton<LocaleProvider>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static LocaleProvider *create(QQmlEngine *, QJSEngine *);

    // The language code of the chosen locale; empty means the system language.
    QString locale() const { return m_locale; }
    // "system" when no language is chosen, else the normalised language code.
    QString modeCode() const;

    Q_INVOKABLE void setMode(const QString &code);

    void load();

    // Normalises a language code as the locale system does ("iw" becomes "he").
    static QString normalizeLanguageCode(const QString &code);

Q_SIGNALS:
    void changed();

private:
    LocaleProvider();
    QString m_locale;
};
