/*
 * Offers every text through one object, from two sources that must agree in language. Messages
 * with arguments are forwarded inline to the localisation behind m_l, while sentences without
 * arguments are only declared here and picked by m_lang in the source file. Both members are set
 * together by the private constructor, which is reached through fromL10n() or forLanguage(). Every
 * message method is const and returns a finished QString, so a bundle can be shared by reference
 * without its state changing.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The simulator's and the builder console's texts in one language. The simulator takes a
// bundle and never chooses a language itself; a bundle stays bound to the localisation it was
// built from. Localisations live until the process ends, so holding a pointer is safe.
class NetUiMessages {
public:
    // Takes the caller's localisation as it is, without the fallback that forLanguage() applies to
    // codes. Only the address is kept, so the argument must outlive the bundle and every copy of
    // it.
    static NetUiMessages fromL10n(const AppLocalizations &l10n) { return NetUiMessages(l10n); }
    // The bundle of a language code ("de", "en", "es"; anything else German).
    static NetUiMessages forLanguage(const QString &code);

    // Console lines of the builder.
    QString netConsoleCableAdded(const QString &from, const QString &to) const { return m_l->netConsoleCableAdded(from, to); }
    // The two names are passed on in the order given; this class neither sorts nor quotes them.
    QString netConsoleCableRemovedBetween(const QString &from, const QString &to) const
    {
        return m_l->netConsoleCableRemovedBetween(from, to);
    }
    QString netConsoleCableRemoved(const QString &cable) const { return m_l->netConsoleCableRemoved(cable); }
    QString netConsolePingCancelled() const;
    QString netConsolePingTargetNotPc() const;
    QString netConsoleNetworkStopped() const;
    QString netConsoleNoDevices() const;
    QString netConsoleNoCables() const;
    QString netConsoleNetworkStarted() const;
    QString netConsoleNoDhcpClients() const;
    QString netConsoleNoBroadcast() const;
    QString netConsoleDhcpDiscoverMany(qint64 count) const { return m_l->netConsoleDhcpDiscoverMany(count); }
    // The current wave comes first and the total second. Both are qint64, so swapped arguments
    // would compile and merely read wrongly.
    QString netConsoleDhcpDiscoverWave(qint64 wave, qint64 waves) const { return m_l->netConsoleDhcpDiscoverWave(wave, waves); }
    QString netConsoleBroadcastWave(qint64 wave, qint64 waves) const { return m_l->netConsoleBroadcastWave(wave, waves); }
    QString netConsoleNoDhcpServerForClient(const QString &client) const { return m_l->netConsoleNoDhcpServerForClient(client); }
    QString netConsoleDhcpOfferMany(qint64 count) const { return m_l->netConsoleDhcpOfferMany(count); }
    QString netConsoleReady() const;
    QString netConsolePingLine(const QString &from, const QString &to, const QString &result) const
    {
        return m_l->netConsolePingLine(from, to, result);
    }
    QString networkBuilderLoaded(const QString &title) const { return m_l->networkBuilderLoaded(title); }
    QString netConsoleNewScenario(const QString &title) const { return m_l->netConsoleNewScenario(title); }
    QString netConsoleRunningIdle() const;
    QString netConsoleDhcpDiscoverActivity(const QString &client) const { return m_l->netConsoleDhcpDiscoverActivity(client); }
    // The server comes before the client here, although the matching discover line takes the
    // client alone. Both are plain strings, so the compiler can't catch a mix-up.
    QString netConsoleDhcpOfferActivity(const QString &server, const QString &client) const
    {
        return m_l->netConsoleDhcpOfferActivity(server, client);
    }

    // Results of the simulator.
    QString netSimDhcpNotPc() const;
    QString netSimDhcpRangeNotInServerNet(const QString &server) const { return m_l->netSimDhcpRangeNotInServerNet(server); }
    QString netSimDhcpPoolEmpty(const QString &server) const { return m_l->netSimDhcpPoolEmpty(server); }
    // Four of the five arguments are strings, and only the prefix in the middle has another type.
    // Keep the order client, address, prefix, server, gateway when changing this signature, since
    // it is forwarded by position.
    QString netSimDhcpLeaseOk(const QString &client, const QString &address, qint64 prefix, const QString &server,
                              const QString &gateway) const
    {
        return m_l->netSimDhcpLeaseOk(client, address, prefix, server, gateway);
    }
    QString netSimDhcpNoServer() const;
    QString netSimDnsHostnameMissing() const;
    QString netSimDnsNotPc() const;
    QString netSimDnsNoClientDns() const;
    QString netSimDnsServerMissing(const QString &address) const { return m_l->netSimDnsServerMissing(address); }
    QString netSimDnsUnreachable(const QString &client, const QString &server) const
    {
        return m_l->netSimDnsUnreachable(client, server);
    }
    QString netSimDnsOk(const QString &name, const QString &address, const QString &server) const
    {
        return m_l->netSimDnsOk(name, address, server);
    }
    QString netSimDnsNxDomain(const QString &name, const QString &server) const { return m_l->netSimDnsNxDomain(name, server); }
    QString netSimPingDeviceNotFound() const;
    QString netSimPingOnlyPcs() const;
    QString netSimPingNeedsIpAndMask() const;
    QString netSimPingMaskMismatch() const;
    QString netSimPingOkSameNet(const QString &network) const { return m_l->netSimPingOkSameNet(network); }
    QString netSimPingNoL2Path() const;
    // Order is PC, its gateway, then the router, the same as in netSimPingNoPongGateway().
    QString netSimPingBadGateway(const QString &pc, const QString &gateway, const QString &router) const
    {
        return m_l->netSimPingBadGateway(pc, gateway, router);
    }
    QString netSimPingUnreachableRouter(const QString &pc, const QString &router) const
    {
        return m_l->netSimPingUnreachableRouter(pc, router);
    }
    // The router comes first here, whereas netSimPingUnreachableRouter() takes the PC first. Check
    // the order when copying a call from one to the other.
    QString netSimPingNoPongL2(const QString &router, const QString &pc) const { return m_l->netSimPingNoPongL2(router, pc); }
    QString netSimPingNoPongGateway(const QString &pc, const QString &gateway, const QString &router) const
    {
        return m_l->netSimPingNoPongGateway(pc, gateway, router);
    }
    QString netSimPingOkVia(const QString &kind, const QString &router) const { return m_l->netSimPingOkVia(kind, router); }
    QString netSimPingNoRouter() const;
    // Four strings in a row, forwarded by position: router, protocol, source, destination.
    QString netSimPingFirewallDrop(const QString &router, const QString &protocol, const QString &source,
                                   const QString &destination) const
    {
        return m_l->netSimPingFirewallDrop(router, protocol, source, destination);
    }

private:
    // Private and explicit, so a localisation never turns into a bundle silently; creation goes
    // through the two static functions.
    explicit NetUiMessages(const AppLocalizations &l10n);
    // Takes the texts in the order German, English, Spanish, which is also the order of the
    // numbers in m_lang. All three pointers must be valid UTF-8 strings.
    QString pick(const char *de, const char *en, const char *es) const;

    // Not owned and never null, as it is taken from a reference. A pointer rather than a reference
    // member keeps bundles assignable, for instance when the language is switched.
    const AppLocalizations *m_l;
    // Derived once from the type behind m_l and not updated separately, so the two must always be
    // set together.
    int m_lang; // 0 German, 1 English, 2 Spanish
};
