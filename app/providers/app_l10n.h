#pragma once

#include "utils/app_singleton.h"

#include "l10n/app_localizations.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QTranslator>

#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

// The active localisation of the interface: the language chosen in LocaleProvider, or the
// system's preferred languages, resolved to German, English or Spanish.
class AppL10n : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString appTitle READ appTitle NOTIFY changed)

public:
    static AppL10n *instance();
    friend class AppSingleton<AppL10n>;
    static AppL10n *create(QQmlEngine *, QJSEngine *);

    QString language() const { return m_language; }
    QString appTitle() const { return current().appTitle(); }
    const AppLocalizations &current() const { return lookupAppLocalizations(m_language); }

    // The text-choice rule for QML; bindings pass `language` so they follow a change.
    Q_INVOKABLE QString choose(const QString &language, const QString &de, const QString &en, const QString &es) const;
    Q_INVOKABLE QString examLabel(const QString &language, const QString &value) const;
    Q_INVOKABLE QString categoryLabel(const QString &language, const QString &value) const;
    Q_INVOKABLE QString subcategoryLabel(const QString &language, const QString &value) const;

    // The system's preferred languages; tests replace them.
    static void setSystemLanguagesOverride(std::optional<QStringList> languages);

Q_SIGNALS:
    void changed();

private:
    AppL10n();
    void resolve();
    void installToolkitTranslations();
    QString m_language = QStringLiteral("de");
    std::vector<std::unique_ptr<QTranslator>> m_toolkit;
};
