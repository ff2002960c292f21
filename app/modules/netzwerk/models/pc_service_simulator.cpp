/*
 * Answers a PC's console commands, browser requests and mails from the device map and its links,
 * without real network traffic. Names are resolved through NetworkSimulator::lookup and
 * reachability comes from NetworkSimulator::ping; the functions here add the checks on installed
 * programs, ports and domains and build the German texts. Each function works through its
 * conditions in order and returns the message of the first one that fails. Only sendMail changes
 * the devices, by putting the mail into the mailbox of the receiving server.
 */
#include "pc_service_simulator.h"

#include "net_json.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace {

const QString kHelp = QStringLiteral("Befehle:\n"
                                     "  ipconfig / ifconfig / ip a\n"
                                     "  nslookup <host>\n"
                                     "  ping <ip|host>\n"
                                     "  hostname\n"
                                     "  clear\n"
                                     "  help");

QString dottedOr(const std::optional<IPv4> &ip, const QString &none)
{
    return ip ? ip->dotted() : none;
}

// The first PC that has an interface (any, or only the first) with exactly this address.
const NetDevice *pcWithAddress(const NetDeviceMap &devices, IPv4 ip, bool firstIfaceOnly)
{
    for (const NetDevice &d : devices) {
        if (!d.isPc())
            continue;
        for (qsizetype i = 0; i < d.ifaces.size(); ++i) {
            // An interface without an address never matches, since an empty optional is unequal to
            // every address. If two PCs share an address, the first in device order wins.
            if (d.ifaces[i].ip == ip)
                return &d;
            if (firstIfaceOnly)
                break;
        }
    }
    return nullptr;
}

// Takes an address or a host name. An address skips the lookup, so it works without DNS; a failed
// lookup returns its own message as the console output. All interfaces of the target PCs are
// searched here, unlike in fetchHttp, which looks only at the first.
QString pingArg(const NetDeviceMap &devices, const QList<NetLink> &links, const QString &sourceId,
                const QString &arg, const NetUiMessages &msg)
{
    std::optional<IPv4> target = IPv4::tryParse(arg);
    if (!target) {
        const DnsLookupResult r = NetworkSimulator::lookup(sourceId, devices, arg, links, msg);
        if (!r.ok || !r.ip)
            return r.message;
        target = r.ip;
    }
    const NetDevice *pc = pcWithAddress(devices, *target, false);
    if (!pc)
        return QStringLiteral("Ping konnte Host ") + target->dotted() + QStringLiteral(" nicht finden.");
    // The simulator pings device ids, so the address has to be mapped to a PC first.
    const PingResult p = NetworkSimulator::ping(devices, links, msg, sourceId, pc->id);
    return QStringLiteral("Ping an ") + pc->name + QStringLiteral(" [") + target->dotted() +
           (p.ok ? QStringLiteral("] OK") : QStringLiteral("] fehlgeschlagen")) + u'\n' + p.message;
}

const QRegularExpression &urlRe()
{
    // Port digits are ASCII only, so they always read as a number.
    static const QRegularExpression re(QStringLiteral("^(?:https?://)?([^/:]+)(?::([0-9]+))?(/.*)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

HttpFetchResult fail(const QString &status)
{
    return HttpFetchResult{false, status, {}, {}};
}

} // namespace

QString PcServiceSimulator::ipconfig(const NetDevice &device)
{
    QStringList lines{QStringLiteral("Windows-IP-Konfiguration"), QString(),
                      QStringLiteral("Hostname. . . . . . . . . . . . : ") + device.name};
    for (qsizetype i = 0; i < device.ifaces.size(); ++i) {
        // Every interface gets its own block, numbered from eth0, and ends with an empty line that
        // separates it from whatever follows.
        const NetIface &f = device.ifaces[i];
        lines << QStringLiteral("Ethernet-Adapter eth%1:").arg(i)
              << QStringLiteral("   Zuweisung. . . . . . . . . . . : ") +
                     (f.mode == IpAssignmentMode::dhcp ? QStringLiteral("DHCP") : QStringLiteral("Statisch"))
              << QStringLiteral("   IPv4-Adresse . . . . . . . . . : ") + dottedOr(f.ip, QStringLiteral("(keine)"))
              << QStringLiteral("   Subnetzmaske . . . . . . . . . : ") + dottedOr(f.mask, QStringLiteral("(keine)"))
              << QStringLiteral("   Standardgateway. . . . . . . . : ") + dottedOr(f.gateway, QStringLiteral("(keins)"))
              << QStringLiteral("   DNS-Server . . . . . . . . . . : ") +
                     dottedOr(f.dnsServer, QStringLiteral("(keiner)"))
              << QString();
    }
    // The server sections appear only for what is enabled or installed; a range end that is not
    // set shows as "?".
    if (device.dhcp.enabled) {
        lines << QStringLiteral("DHCP-Server: aktiv")
              << QStringLiteral("   Bereich: ") + dottedOr(device.dhcp.rangeStart, QStringLiteral("?")) +
                     QStringLiteral(" – ") + dottedOr(device.dhcp.rangeEnd, QStringLiteral("?"));
    }
    if (device.dns && device.dns->installed)
        lines << QStringLiteral("DNS-Server: installiert (%1 Einträge)").arg(device.dns->records.size());
    if (device.apps && device.apps->webServer.installed) {
        const WebServerApp &w = device.apps->webServer;
        lines << QStringLiteral("Webserver: ") + (w.running ? QStringLiteral("läuft") : QStringLiteral("gestoppt")) +
                     QStringLiteral(" (Port %1)").arg(w.port);
    }
    QString report = lines.join(u'\n');
    // Without a server section the last interface block leaves a line break at the end; this
    // removes it.
    while (!report.isEmpty() && report.back().isSpace())
        report.chop(1);
    return report;
}

ConsoleExecResult PcServiceSimulator::exec(const NetDeviceMap &devices, const QList<NetLink> &links,
                                           const NetUiMessages &msg, const QString &deviceId, const QString &line)
{
    const NetDevice *device = devices.find(deviceId);
    if (!device)
        return {QStringLiteral("Gerät nicht gefunden.")};
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Runs of blanks count as one separator, so "ping   pc2" gives two words, and a blank line
    // gives none and returns empty output.
    const QStringList words = line.trimmed().split(space, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {QString()};
    // Only the command ignores case; the argument is passed on as typed.
    const QString command = words[0].toLower();
    // Words after the second are ignored, except that a missing argument is told apart from a
    // given one, because several commands then print their usage.
    const std::optional<QString> arg = words.size() > 1 ? std::optional(words[1]) : std::nullopt;

    if (command == u"help" || command == u"?")
        return {kHelp};
    if (command == u"hostname")
        return {device->name};
    // Nothing is cleared here; a marker goes back in place of output.
    if (command == u"clear" || command == u"cls")
        return {ConsoleExecResult::kClear};
    if (command == u"ipconfig" || command == u"ifconfig")
        return {ipconfig(*device)};
    if (command == u"ip") {
        if (!arg || *arg == u"a" || *arg == u"addr")
            return {ipconfig(*device)};
        return {QStringLiteral("Nutzung: ip a")};
    }
    if (command == u"nslookup") {
        if (!arg)
            return {QStringLiteral("Nutzung: nslookup <hostname>")};
        // Success and failure both come as the lookup's message, so no distinction is needed.
        return {NetworkSimulator::lookup(deviceId, devices, *arg, links, msg).message};
    }
    if (command == u"ping") {
        if (!arg)
            return {QStringLiteral("Nutzung: ping <ip|hostname>")};
        return {pingArg(devices, links, deviceId, *arg, msg)};
    }
    return {QStringLiteral("Unbekannter Befehl: ") + command + QStringLiteral("\nTippe help für eine Liste.")};
}

// Checks the client first, then the URL, the address, the path through the network and last the
// web server. The order decides which message appears: an unreachable PC is reported as such
// before anything is said about its web server.
HttpFetchResult PcServiceSimulator::fetchHttp(const QString &clientId, const NetDeviceMap &devices,
                                              const QList<NetLink> &links, const NetUiMessages &msg,
                                              const QString &url)
{
    const NetDevice *client = devices.find(clientId);
    if (!client || !client->isPc())
        return fail(QStringLiteral("Nur PCs können browsen."));
    if (!client->apps || !client->apps->browserInstalled)
        return fail(QStringLiteral("Browser ist nicht installiert."));
    // The client's first interface needs both address and mask; further interfaces do not count.
    if (client->ifaces.isEmpty() || !client->ifaces[0].ip || !client->ifaces[0].mask)
        return fail(QStringLiteral("Client hat keine IP (DHCP/statisch)."));
    const QString text = url.trimmed();
    if (text.isEmpty())
        return fail(QStringLiteral("URL fehlt (z. B. http://192.168.1.20/)."));
    const QRegularExpressionMatch m = urlRe().match(text);
    const QString invalid = QStringLiteral("Ungültige URL: ") + text;
    if (!m.hasMatch())
        return fail(invalid);

    // Host names are compared in lower case, while the path below keeps its spelling.
    const QString host = m.captured(1).toLower();
    int port = 80;
    if (m.hasCaptured(2)) {
        // More than five digits or a value above 65535 is no port; the length bound also
        // keeps the number from overflowing.
        const QString digits = m.captured(2);
        if (digits.size() > 5)
            return fail(invalid);
        port = digits.toInt();
        if (port > 65535)
            return fail(invalid);
    }
    // The path only appears in the resulting URL; every path delivers the same stored page.
    const QString path = m.hasCaptured(3) ? m.captured(3) : QStringLiteral("/");

    // A literal address needs no DNS server; only a name goes through the lookup.
    std::optional<IPv4> address = IPv4::tryParse(host);
    if (!address) {
        const DnsLookupResult r = NetworkSimulator::lookup(clientId, devices, host, links, msg);
        if (!r.ok || !r.ip)
            return fail(r.message);
        address = r.ip;
    }
    // Only a PC's first interface counts here, so a page cannot be opened through a second
    // address.
    const NetDevice *server = pcWithAddress(devices, *address, true);
    if (!server)
        return fail(QStringLiteral("Kein Host mit ") + address->dotted() + QStringLiteral(" erreichbar."));
    const PingResult p = NetworkSimulator::ping(devices, links, msg, clientId, server->id);
    if (!p.ok)
        return fail(QStringLiteral("Seite nicht erreichbar: ") + p.message);
    if (!server->apps || !server->apps->webServer.installed)
        return fail(server->name + QStringLiteral(": kein Webserver installiert."));
    const WebServerApp &web = server->apps->webServer;
    if (!web.running)
        return fail(server->name + QStringLiteral(": Webserver läuft nicht."));
    if (port != web.port)
        return fail(server->name + QStringLiteral(": nichts lauscht auf Port %1 (Webserver: %2).").arg(port).arg(web.port));
    const QString normalised = QStringLiteral("http://%1:%2").arg(address->dotted()).arg(port) + path;
    return HttpFetchResult{true, QStringLiteral("200 OK · ") + normalised, web.html, normalised};
}

// Delivers straight into the mailbox of the server responsible for the recipient's domain. All
// checks come before the insertion, so a refused mail leaves every mailbox as it was.
MailSendResult PcServiceSimulator::sendMail(const QString &senderId, NetDeviceMap &devices, const QList<NetLink> &links,
                                            const NetUiMessages &msg, const QString &to, const QString &subject,
                                            const QString &body)
{
    const NetDevice *sender = devices.find(senderId);
    if (!sender || !sender->isPc())
        return {false, QStringLiteral("Kein PC.")};
    if (!sender->apps || !sender->apps->mailClient.installed)
        return {false, QStringLiteral("Mail-Programm ist nicht installiert.")};
    QString from = sender->apps->mailClient.address.trimmed();
    // An empty client address is replaced for this mail only and is not stored: "PC 1" sends as
    // "pc1@local".
    if (from.isEmpty())
        from = sender->name.toLower().remove(u' ') + QStringLiteral("@local");
    const QString recipient = to.trimmed().toLower();
    // The last @ separates the domain, so "a@b@local" goes to "local".
    const qsizetype at = recipient.lastIndexOf(u'@');
    if (at < 0)
        return {false, QStringLiteral("Empfänger als name@domain angeben.")};
    const QString domain = recipient.mid(at + 1);

    NetDevice *server = nullptr;
    // Only installed and running servers qualify, and case does not matter because both sides are
    // lower-cased. With two servers for one domain the first in device order gets the mail. The
    // part before the @ is not checked: a server has one mailbox for its whole domain.
    for (NetDevice &d : devices) {
        if (d.isPc() && d.apps && d.apps->mailServer.installed && d.apps->mailServer.running &&
            d.apps->mailServer.domain.toLower() == domain) {
            server = &d;
            break;
        }
    }
    if (!server)
        return {false, QStringLiteral("Kein Mailserver für Domain @") + domain + u'.'};
    // The server is picked by domain alone; whether the sender can reach it is decided only here.
    const PingResult p = NetworkSimulator::ping(devices, links, msg, senderId, server->id);
    if (!p.ok)
        return {false, QStringLiteral("Mailserver nicht erreichbar: ") + p.message};

    const QString trimmedSubject = subject.trimmed();
    MailMessage mail{from, recipient, trimmedSubject.isEmpty() ? QStringLiteral("(kein Betreff)") : trimmedSubject,
                     body, QDateTime::currentDateTime(), false};
    QList<MailMessage> &box = server->apps->mailServer.mailbox;
    // Prepending keeps the list newest first, which the trimming below relies on: it cuts from the
    // end, where the oldest mails are.
    box.prepend(std::move(mail));
    // The oldest mails give way, so the saved network stays within what a file may hold.
    if (box.size() > netjson::kMaxEntries)
        box.resize(netjson::kMaxEntries);
    return {true, QStringLiteral("Mail an ") + recipient + QStringLiteral(" über ") + server->name +
                      QStringLiteral(" zugestellt.")};
}
