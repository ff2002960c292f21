/*
 * Derives what a PC's simulated desktop shows from its NetDevice and applies installations to it.
 * The tile and row builders only read the device and treat missing programs as the default set,
 * while install first creates that set and then sets flags in it. A row's key leads through
 * softwareOf to the value install takes, so the key literals here have to stay in step. The
 * remaining functions are small text rules without state of their own: address, header line, port,
 * hint and page text.
 */
#include "pc_desktop.h"

#include <QRegularExpression>

namespace {

// Lets the read-only functions work on a PC without stored programs and without changing it. The
// fallback is static because a reference to it is returned; a reference to the PC's own programs
// lasts only as long as pc.apps is left in place.
const PcApps &appsOf(const NetDevice &pc)
{
    static const PcApps none;
    return pc.apps ? *pc.apps : none;
}

} // namespace

void PcDesktop::ensureApps(NetDevice &pc)
{
    if (!pc.apps)
        pc.apps = PcApps{};
}

// The order of the appends is the order of the tiles. Software and Netzwerk are unconditional, so
// a PC without stored programs gets install, terminal and network, the console being installed by
// default.
QList<PcDesktop::Tile> PcDesktop::homeTiles(const NetDevice &pc)
{
    const PcApps &a = appsOf(pc);
    QList<Tile> tiles;
    tiles.append({QStringLiteral("install"), QStringLiteral("apps"), QStringLiteral("Software"), QStringLiteral("Installieren")});
    if (a.terminalInstalled)
        tiles.append({QStringLiteral("terminal"), QStringLiteral("terminal"), QStringLiteral("Konsole"),
                      QStringLiteral("ipconfig, ping, …")});
    if (a.browserInstalled)
        tiles.append({QStringLiteral("browser"), QStringLiteral("public"), QStringLiteral("Browser"), QStringLiteral("HTTP öffnen")});
    // Only the two servers set the active flag, from their running state. A running web server on
    // port 8080 reads "läuft :8080", a stopped one "gestoppt".
    if (a.webServer.installed)
        tiles.append({QStringLiteral("webServer"), QStringLiteral("dns"), QStringLiteral("Webserver"),
                      a.webServer.running ? QStringLiteral("läuft :") + QString::number(a.webServer.port)
                                          : QStringLiteral("gestoppt"),
                      a.webServer.running});
    if (a.mailClient.installed)
        tiles.append({QStringLiteral("mailClient"), QStringLiteral("mail"), QStringLiteral("Mail"),
                      a.mailClient.address.isEmpty() ? QStringLiteral("senden") : a.mailClient.address});
    if (a.mailServer.installed)
        tiles.append({QStringLiteral("mailServer"), QStringLiteral("mark_email_unread"), QStringLiteral("Mailserver"),
                      a.mailServer.running ? QStringLiteral("@") + a.mailServer.domain : QStringLiteral("gestoppt"),
                      a.mailServer.running});
    tiles.append({QStringLiteral("network"), QStringLiteral("settings_ethernet"), QStringLiteral("Netzwerk"),
                  QStringLiteral("IP, DHCP, DNS")});
    return tiles;
}

QList<PcDesktop::InstallRow> PcDesktop::installRows(const NetDevice &pc)
{
    const PcApps &a = appsOf(pc);
    // Covers the programs whose button merely switches from installing to opening; the DNS and
    // DHCP rows below follow other rules and are built by hand.
    auto row = [](QString key, QString title, QString subtitle, bool installed) {
        return InstallRow{std::move(key), std::move(title), std::move(subtitle), installed,
                          installed ? QStringLiteral("Öffnen") : QStringLiteral("Installieren")};
    };
    QList<InstallRow> rows{
        row(QStringLiteral("terminal"), QStringLiteral("Konsole"), QStringLiteral("ipconfig, nslookup, ping, …"),
            a.terminalInstalled),
        row(QStringLiteral("browser"), QStringLiteral("Browser"), QStringLiteral("Webseiten im Netz öffnen"), a.browserInstalled),
        row(QStringLiteral("webServer"), QStringLiteral("Webserver"), QStringLiteral("HTML bereitstellen (Port 80)"),
            a.webServer.installed),
        row(QStringLiteral("mailClient"), QStringLiteral("Mail-Programm"), QStringLiteral("E-Mails senden"),
            a.mailClient.installed),
        row(QStringLiteral("mailServer"), QStringLiteral("Mailserver"), QStringLiteral("Postfach für eine Domain"),
            a.mailServer.installed),
    };
    // The DNS server lives in the device itself, not in its programs. Once installed, its row has
    // an empty button text, as its entries are edited under the network settings.
    const bool dns = pc.dns && pc.dns->installed;
    rows.append({QStringLiteral("dnsServer"), QStringLiteral("DNS-Server"),
                 dns ? QStringLiteral("installiert – Einträge unter Netzwerk") : QStringLiteral("über Netzwerk-Einstellungen"),
                 dns, dns ? QString() : QStringLiteral("Installieren")});
    // DHCP is switched on in the network settings rather than installed, so the button reads
    // "Öffnen" in both states and softwareOf knows no "dhcpServer".
    rows.append({QStringLiteral("dhcpServer"), QStringLiteral("DHCP-Server"),
                 pc.dhcp.enabled ? QStringLiteral("aktiv – Bereich unter Netzwerk")
                                 : QStringLiteral("in den Netzwerk-Einstellungen aktivieren"),
                 pc.dhcp.enabled, QStringLiteral("Öffnen")});
    return rows;
}

// Matches the exact, case-sensitive row keys. Any other key, "dhcpServer" included, gives none, so
// the result has to be tested before it goes to install.
std::optional<PcDesktop::Software> PcDesktop::softwareOf(const QString &key)
{
    if (key == QStringLiteral("terminal"))
        return Software::terminal;
    if (key == QStringLiteral("browser"))
        return Software::browser;
    if (key == QStringLiteral("webServer"))
        return Software::webServer;
    if (key == QStringLiteral("mailClient"))
        return Software::mailClient;
    if (key == QStringLiteral("mailServer"))
        return Software::mailServer;
    if (key == QStringLiteral("dnsServer"))
        return Software::dnsServer;
    return std::nullopt;
}

void PcDesktop::install(NetDevice &pc, Software software)
{
    // Must come first: the next line dereferences pc.apps. Installing something twice is harmless,
    // since the flags are only set to true and running states stay as they are.
    ensureApps(pc);
    PcApps &a = *pc.apps;
    switch (software) {
    case Software::terminal:
        a.terminalInstalled = true;
        break;
    case Software::browser:
        a.browserInstalled = true;
        break;
    case Software::webServer:
        a.webServer.installed = true;
        break;
    case Software::mailClient:
        a.mailClient.installed = true;
        // An address that is already set survives a repeated installation.
        if (a.mailClient.address.isEmpty())
            a.mailClient.address = mailAddressFor(pc.name);
        break;
    case Software::mailServer:
        a.mailServer.installed = true;
        break;
    case Software::dnsServer:
        // An existing configuration is kept with its records; only a PC without one gets a fresh
        // one.
        if (!pc.dns)
            pc.dns = DnsServerConfig{};
        pc.dns->installed = true;
        break;
    }
}

QString PcDesktop::mailAddressFor(const QString &pcName)
{
    QString local;
    // Spaces, hyphens and umlauts drop out: "PC-Büro 2" becomes "pcbro2@local".
    for (const QChar c : pcName.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            local.append(c);
    }
    return local + QStringLiteral("@local");
}

QString PcDesktop::headerLine(const NetDevice &pc, bool networkRunning)
{
    QStringList parts;
    if (!pc.ifaces.isEmpty() && pc.ifaces.first().ip)
        parts.append(pc.ifaces.first().ip->toString());
    parts.append(networkRunning ? QStringLiteral("Netz läuft") : QStringLiteral("Netz gestoppt"));
    return parts.join(QStringLiteral(" · "));
}

std::optional<int> PcDesktop::parsePort(const QString &text)
{
    bool ok = false;
    // toInt also reports failure for numbers too large for an int, so the range test sees only
    // values that were really read.
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

QString PcDesktop::webServerHint(const NetDevice &pc)
{
    if (pc.ifaces.isEmpty() || !pc.ifaces.first().ip)
        return QStringLiteral("Hinweis: PC braucht eine IP, damit andere browsen können.");
    const int port = pc.apps ? pc.apps->webServer.port : 80;
    return QStringLiteral("Erreichbar z. B. als http://") + pc.ifaces.first().ip->toString() + QStringLiteral(":")
        + QString::number(port) + QStringLiteral("/");
}

QString PcDesktop::stripHtml(const QString &html)
{
    using RE = QRegularExpression;
    // The lazy *? stops at the nearest closing tag, so text between two script blocks survives.
    // [\s\S] is used because a dot would not match line breaks.
    static const RE script(QStringLiteral("<script[\\s\\S]*?</script>"), RE::CaseInsensitiveOption);
    static const RE style(QStringLiteral("<style[\\s\\S]*?</style>"), RE::CaseInsensitiveOption);
    static const RE br(QStringLiteral("<br\\s*/?>"), RE::CaseInsensitiveOption);
    static const RE paragraph(QStringLiteral("</p>"), RE::CaseInsensitiveOption);
    static const RE heading(QStringLiteral("</h[1-6]>"), RE::CaseInsensitiveOption);
    static const RE tag(QStringLiteral("<[^>]+>"));
    static const RE blankRun(QStringLiteral("\\n{3,}"));

    QString t = html;
    // Scripts and styles go first together with their content; the general tag pattern would
    // remove only the tags and leave the code as text.
    t.remove(script);
    t.remove(style);
    // Line breaks have to be set while the tags still exist, so before the general removal.
    t.replace(br, QStringLiteral("\n"));
    t.replace(paragraph, QStringLiteral("\n\n"));
    t.replace(heading, QStringLiteral("\n\n"));
    t.remove(tag);
    // Entities follow the tag removal, so "&lt;b&gt;" stays visible as "<b>" instead of vanishing
    // as a tag.
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The ampersand comes last: "&amp;lt;" ends as "&lt;", whereas replacing it earlier would turn
    // it into "<".
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // A heading followed by a line break in the source gives three breaks in a row, which shrink
    // to two, one blank line.
    t.replace(blankRun, QStringLiteral("\n\n"));
    return t.trimmed();
}
