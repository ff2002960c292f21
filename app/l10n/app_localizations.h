#pragma once

#include "l10n/localized_text.h"
#include "models/app_module_id.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The keyed texts of the user interface in German, English and Spanish. A localisation never
// changes after it is created; a component that needs other texts asks for another one.
// Texts that are the same in all three languages are implemented here once; everything else
// is supplied by the three concrete classes below.
class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations &) = delete;
    AppLocalizations &operator=(const AppLocalizations &) = delete;

    // The canonical language code: "de", "en" or "es".
    QString localeName() const { return m_localeName; }

    virtual QString appTitle() const;

    // Network simulator results.
    virtual QString netSimPingOkSameNet(const QString &network) const = 0;
    virtual QString netSimPingOkVia(const QString &kind, const QString &router) const = 0;
    virtual QString netSimPingBadGateway(const QString &pc, const QString &gateway,
                                         const QString &router) const = 0;
    virtual QString netSimPingNoPongGateway(const QString &pc, const QString &gateway,
                                            const QString &router) const = 0;
    virtual QString netSimPingNoPongL2(const QString &router, const QString &pc) const = 0;
    virtual QString netSimPingUnreachableRouter(const QString &pc, const QString &router) const = 0;
    virtual QString netSimPingFirewallDrop(const QString &router, const QString &protocol,
                                           const QString &source, const QString &target) const = 0;
    virtual QString netSimDnsOk(const QString &host, const QString &address,
                                const QString &dnsServer) const = 0;
    virtual QString netSimDnsNxDomain(const QString &host, const QString &dnsServer) const = 0;
    virtual QString netSimDnsUnreachable(const QString &client, const QString &dnsServer) const = 0;
    virtual QString netSimDnsServerMissing(const QString &address) const = 0;
    virtual QString netSimDnsOkButNoPc(const QString &address) const = 0;
    virtual QString netSimDhcpLeaseOk(const QString &client, const QString &address, qint64 prefix,
                                      const QString &server, const QString &gateway) const = 0;
    virtual QString netSimDhcpPoolEmpty(const QString &server) const = 0;
    virtual QString netSimDhcpRangeNotInServerNet(const QString &server) const = 0;

    // Network console lines.
    virtual QString netConsoleCableAdded(const QString &deviceA, const QString &deviceB) const = 0;
    virtual QString netConsoleCableRemovedBetween(const QString &deviceA,
                                                  const QString &deviceB) const = 0;
    virtual QString netConsoleCableRemoved(const QString &cable) const = 0;
    virtual QString netConsoleDhcpDiscoverActivity(const QString &client) const = 0;
    virtual QString netConsoleDhcpOfferActivity(const QString &server, const QString &client) const;
    virtual QString netConsoleDhcpDiscoverMany(qint64 count) const = 0;
    virtual QString netConsoleDhcpOfferMany(qint64 count) const = 0;
    virtual QString netConsoleDhcpDiscoverWave(qint64 wave, qint64 waves) const = 0;
    virtual QString netConsoleBroadcastWave(qint64 wave, qint64 waves) const = 0;
    virtual QString netConsoleNoDhcpServerForClient(const QString &client) const = 0;
    virtual QString netConsolePingLine(const QString &source, const QString &target,
                                       const QString &result) const;
    virtual QString netConsoleNewScenario(const QString &title) const = 0;
    virtual QString networkBuilderLoaded(const QString &title) const = 0;

    // SQL course checks.
    virtual QString sqlErrCheckFailed(const QString &error) const = 0;
    virtual QString sqlErrCommandBanned(const QString &command) const = 0;
    virtual QString sqlErrRowCount(qint64 expected, qint64 actual) const = 0;
    virtual QString sqlErrColumnCount(qint64 expected, qint64 actual) const = 0;
    virtual QString sqlErrColumnsMismatch(const QString &columns) const = 0;

    // Mini database.
    virtual QString miniDbErrCommandBanned(const QString &command) const;
    virtual QString miniDbBadColumnName(const QString &name) const = 0;
    virtual QString miniDbExecuted(qint64 changes) const = 0;
    virtual QString miniDbOkAffected(qint64 rows) const = 0;
    virtual QString miniDbRows(qint64 rows) const = 0;

    // SQL adventure.
    virtual QString vizirirErrNotEnoughGold(qint64 cost, qint64 gold,
                                            const QString &purpose) const = 0;
    virtual QString vizirirErrQuestCheckFailed(const QString &error) const = 0;
    virtual QString vizirirErrCommandBanned(const QString &command) const = 0;

    // RAID exercise and state-diagram editor.
    virtual QString raidValueWithGb(qint64 value) const;
    virtual QString symArrange() const = 0;
    virtual QString symEdit() const = 0;
    virtual QString diagramReverseLink() const = 0;
    virtual QString symHintState() const = 0;

protected:
    explicit AppLocalizations(const QString &localeName) : m_localeName(localeName) {}

private:
    QString m_localeName;
};

// The overrides every concrete localisation supplies (all keys except the shared ones above).
#define VELTARO_APP_LOCALIZATIONS_OVERRIDES                                                      \
    QString netSimPingOkSameNet(const QString &network) const override;                          \
    QString netSimPingOkVia(const QString &kind, const QString &router) const override;          \
    QString netSimPingBadGateway(const QString &pc, const QString &gateway,                      \
                                 const QString &router) const override;                          \
    QString netSimPingNoPongGateway(const QString &pc, const QString &gateway,                   \
                                    const QString &router) const override;                       \
    QString netSimPingNoPongL2(const QString &router, const QString &pc) const override;         \
    QString netSimPingUnreachableRouter(const QString &pc, const QString &router) const override; \
    QString netSimPingFirewallDrop(const QString &router, const QString &protocol,               \
                                   const QString &source, const QString &target) const override; \
    QString netSimDnsOk(const QString &host, const QString &address,                             \
                        const QString &dnsServer) const override;                                \
    QString netSimDnsNxDomain(const QString &host, const QString &dnsServer) const override;     \
    QString netSimDnsUnreachable(const QString &client, const QString &dnsServer) const override; \
    QString netSimDnsServerMissing(const QString &address) const override;                       \
    QString netSimDnsOkButNoPc(const QString &address) const override;                           \
    QString netSimDhcpLeaseOk(const QString &client, const QString &address, qint64 prefix,      \
                              const QString &server, const QString &gateway) const override;     \
    QString netSimDhcpPoolEmpty(const QString &server) const override;                           \
    QString netSimDhcpRangeNotInServerNet(const QString &server) const override;                 \
    QString netConsoleCableAdded(const QString &deviceA, const QString &deviceB) const override; \
    QString netConsoleCableRemovedBetween(const QString &deviceA,                                \
                                          const QString &deviceB) const override;                \
    QString netConsoleCableRemoved(const QString &cable) const override;                         \
    QString netConsoleDhcpDiscoverActivity(const QString &client) const override;                \
    QString netConsoleDhcpDiscoverMany(qint64 count) const override;                             \
    QString netConsoleDhcpOfferMany(qint64 count) const override;                                \
    QString netConsoleDhcpDiscoverWave(qint64 wave, qint64 waves) const override;                \
    QString netConsoleBroadcastWave(qint64 wave, qint64 waves) const override;                   \
    QString netConsoleNoDhcpServerForClient(const QString &client) const override;               \
    QString netConsoleNewScenario(const QString &title) const override;                          \
    QString networkBuilderLoaded(const QString &title) const override;                           \
    QString sqlErrCheckFailed(const QString &error) const override;                              \
    QString sqlErrCommandBanned(const QString &command) const override;                          \
    QString sqlErrRowCount(qint64 expected, qint64 actual) const override;                       \
    QString sqlErrColumnCount(qint64 expected, qint64 actual) const override;                    \
    QString sqlErrColumnsMismatch(const QString &columns) const override;                        \
    QString miniDbBadColumnName(const QString &name) const override;                             \
    QString miniDbExecuted(qint64 changes) const override;                                       \
    QString miniDbOkAffected(qint64 rows) const override;                                        \
    QString miniDbRows(qint64 rows) const override;                                              \
    QString vizirirErrNotEnoughGold(qint64 cost, qint64 gold,                                    \
                                    const QString &purpose) const override;                      \
    QString vizirirErrQuestCheckFailed(const QString &error) const override;                     \
    QString vizirirErrCommandBanned(const QString &command) const override;                      \
    QString symArrange() const override;                                                         \
    QString symEdit() const override;                                                            \
    QString diagramReverseLink() const override;                                                 \
    QString symHintState() const override;

class AppLocalizationsDe final : public AppLocalizations {
public:
    AppLocalizationsDe() : AppLocalizations(QStringLiteral("de")) {}
    VELTARO_APP_LOCALIZATIONS_OVERRIDES
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(QStringLiteral("en")) {}
    VELTARO_APP_LOCALIZATIONS_OVERRIDES
};

class AppLocalizationsEs final : public AppLocalizations {
public:
    AppLocalizationsEs() : AppLocalizations(QStringLiteral("es")) {}
    VELTARO_APP_LOCALIZATIONS_OVERRIDES
};

#undef VELTARO_APP_LOCALIZATIONS_OVERRIDES

// The localisation of a language code ("de", "en" or "es"); the objects live until the
// process ends. Any other code throws std::invalid_argument.
const AppLocalizations &lookupAppLocalizations(const QString &languageCode);

// Loader of the text table for a locale; region and script do not matter.
class AppLocalizationsDelegate {
public:
    static bool isSupported(const QLocale &locale);
    // Throws std::invalid_argument for a locale that isSupported refuses.
    static const AppLocalizations &load(const QLocale &locale);
    // A rebuild of the app frame keeps its table; only a new locale loads another one.
    static bool shouldReload() { return false; }
};

// The language code the interface uses. An empty requestedCode follows the system: the first
// preferred language ("de-AT", "es_AR", "zh-Hans-CN", ...) whose language is de, en or es wins.
// Without a match, and for a requested code outside the three, German is used.
QString resolveAppLanguage(const QString &requestedCode, const QStringList &preferredUiLanguages);

// The one rule for three-language texts: Spanish for the Spanish localisation, English for the
// English one, German otherwise.
QString chooseText(const AppLocalizations &l10n, const LocalizedText &text);
// The same rule by language code ("es", "en", anything else is German), for callers such as
// QML that hold only the code.
QString chooseText(const QString &language, const LocalizedText &text);

// Labels of the main-menu modules.
namespace AppModuleL10n {
QString localizedTitle(AppModuleId module, const AppLocalizations &l10n);
QString localizedSubtitle(AppModuleId module, const AppLocalizations &l10n);
} // namespace AppModuleL10n
