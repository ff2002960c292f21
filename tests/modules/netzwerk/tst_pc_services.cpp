/*
 * Checks what a simulated PC can do over the network: terminal commands, fetching web pages and
 * sending mail. Most tests start from office, a small network in which each service runs on its
 * own machine, and then break or extend one part of it. The simulator's functions take devices,
 * links and messages as arguments, so a change to the fixture takes effect at the next call.
 * Answers are compared word for word, which also fixes the order in which causes of failure are
 * checked.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/pc_service_simulator.h"
#include "net_fixture.h"

#include <QTest>

namespace {

// PC1 with browser and mail program, WEB (web server on port 80, DNS for "web.lan" and
// "mail.lan") and MAIL (mail server for "firma.de"), all on one switch.
NetFixture office()
{
    // Each device reference below is finished with before the next device is added, so nothing
    // rests on a reference staying valid while the device list grows.
    NetFixture n;
    NetDevice &pc1 = n.pc("pc1", "192.168.1.10/24");
    // Points at WEB, which holds the records; this is why DNS answers in the tests say "via WEB"
    // or "auf WEB".
    pc1.ifaces[0].dnsServer = IPv4::parse("192.168.1.20");
    pc1.apps->browserInstalled = true;
    // Set directly and not through PcDesktop::install, which would also fill in an address. The
    // sender in mailDelivery is therefore built from the PC's name.
    pc1.apps->mailClient.installed = true;
    NetDevice &web = n.pc("web", "192.168.1.20/24");
    web.apps->webServer.installed = true;
    web.apps->webServer.running = true;
    web.dns->installed = true;
    web.dns->records = {DnsRecord{"web.lan", IPv4::parse("192.168.1.20")}, DnsRecord{"ghost.lan", IPv4::parse("192.168.1.99")}};
    NetDevice &mail = n.pc("mail", "192.168.1.30/24");
    mail.apps->mailServer.installed = true;
    mail.apps->mailServer.running = true;
    // Written with a capital on purpose of the comparison: mail to "firma.de" has to find this
    // server, so the case of a domain must not matter.
    mail.apps->mailServer.domain = "Firma.de";
    n.sw("sw");
    n.router("r", {"192.168.1.1/24", "10.0.0.1/24"});
    // The order of the links is used later by index: 1 is WEB's cable and 2 is MAIL's. Adding a
    // link in front of these would make the tests cut the wrong one.
    n.link("pc1", "sw").link("web", "sw").link("mail", "sw").link("r", "sw");
    return n;
}

QString exec(const NetFixture &n, const QString &line, const QString &id = QStringLiteral("pc1"))
{
    return PcServiceSimulator::exec(n.devices, n.links, n.msg, id, line).output;
}

} // namespace

// The PC terminal, browser and mail program.
class TestPcServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandTable_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("output");
        QTest::newRow("blank") << "   " << "";
        // The command word is matched in any case, and extra words after hostname are ignored.
        QTest::newRow("hostname in capitals") << "HOSTNAME extra" << "PC1";
        // The answer is a marker word rather than text to print; cls has to give the same one.
        QTest::newRow("clear") << "clear" << "__CLEAR__";
        QTest::newRow("cls") << "cls" << "__CLEAR__";
        // The command word may be in capitals but the argument may not: "ip A" only earns the
        // usage line.
        QTest::newRow("ip A") << "ip A" << "Nutzung: ip a";
        QTest::newRow("nslookup bare") << "nslookup" << "Nutzung: nslookup <hostname>";
        // Two blanks between the words and capitals in the name both have to be tolerated; the
        // answer shows the name in lower case.
        QTest::newRow("nslookup") << "nslookup  Web.LAN" << "web.lan → 192.168.1.20 (via WEB)";
        QTest::newRow("nslookup unknown") << "nslookup x" << "NXDOMAIN: x unbekannt auf WEB.";
        QTest::newRow("ping bare") << "ping" << "Nutzung: ping <ip|hostname>";
        // The second line is the verdict of the ping simulation: with /24, PC1 and MAIL share the
        // network 192.168.1.0.
        QTest::newRow("ping address") << "ping 192.168.1.30" << "Ping an MAIL [192.168.1.30] OK\nPing OK – gleiches Netz (192.168.1.0).";
        QTest::newRow("ping name") << "ping web.lan" << "Ping an WEB [192.168.1.20] OK\nPing OK – gleiches Netz (192.168.1.0).";
        QTest::newRow("ping unknown name") << "ping nope" << "NXDOMAIN: nope unbekannt auf WEB.";
        // The router does own this address and is cabled to the switch, but the terminal finds
        // only PCs as targets.
        QTest::newRow("ping router interface") << "ping 192.168.1.1" << "Ping konnte Host 192.168.1.1 nicht finden.";
        // The name is resolved first, so the refusal shows the address it led to and not the name
        // typed.
        QTest::newRow("ping resolved to nobody") << "ping ghost.lan" << "Ping konnte Host 192.168.1.99 nicht finden.";
        QTest::newRow("unknown") << "FOO bar" << "Unbekannter Befehl: foo\nTippe help für eine Liste.";
        QTest::newRow("help") << "?" << "Befehle:\n  ipconfig / ifconfig / ip a\n  nslookup <host>\n  ping <ip|host>\n"
                                         "  hostname\n  clear\n  help";
    }
    void commandTable()
    {
        QFETCH(QString, line);
        QFETCH(QString, output);
        // office() is built anew for every row, so no command can depend on an earlier one.
        QCOMPARE(exec(office(), line), output);
    }

    void missingDeviceAndIpAliases()
    {
        const NetFixture n = office();
        // The device is looked up before the command, so even help fails for an unknown id.
        QCOMPARE(exec(n, "help", "ghost"), QStringLiteral("Gerät nicht gefunden."));
        // The aliases are compared with this report and not with fixed text; the wording itself is
        // checked in ipconfigLayout.
        const QString report = exec(n, "ipconfig /all");
        QCOMPARE(exec(n, "ip"), report);
        QCOMPARE(exec(n, "ip addr"), report);
        QCOMPARE(exec(n, "IFCONFIG"), report);
    }

    void ipconfigLayout()
    {
        // A PC despite its name, with one complete interface and one empty one, so that values and
        // placeholders appear in the same report.
        NetDevice d("r", "Router 1", NetDeviceType::pc,
                    QList<NetIface>{NetFixture::iface("192.168.1.10/24", "192.168.1.1"), NetIface{}});
        d.ifaces[0].dnsServer = IPv4::parse("8.8.8.8");
        d.ifaces[1].mode = IpAssignmentMode::dhcp;
        d.dhcp.enabled = true;
        // Only the start of the range is set, which is why the report shows "?" for its end.
        d.dhcp.rangeStart = IPv4::parse("192.168.1.100");
        d.dns->installed = true;
        d.dns->records = {DnsRecord{"a", IPv4::zero}};
        // Installed but not started, so the report says stopped and still names the port.
        d.apps->webServer.installed = true;
        d.apps->webServer.port = 8080;
        QCOMPARE(PcServiceSimulator::ipconfig(d), QStringLiteral("Windows-IP-Konfiguration\n"
                                                                 "\n"
                                                                 "Hostname. . . . . . . . . . . . : Router 1\n"
                                                                 "Ethernet-Adapter eth0:\n"
                                                                 "   Zuweisung. . . . . . . . . . . : Statisch\n"
                                                                 "   IPv4-Adresse . . . . . . . . . : 192.168.1.10\n"
                                                                 "   Subnetzmaske . . . . . . . . . : 255.255.255.0\n"
                                                                 "   Standardgateway. . . . . . . . : 192.168.1.1\n"
                                                                 "   DNS-Server . . . . . . . . . . : 8.8.8.8\n"
                                                                 "\n"
                                                                 "Ethernet-Adapter eth1:\n"
                                                                 "   Zuweisung. . . . . . . . . . . : DHCP\n"
                                                                 "   IPv4-Adresse . . . . . . . . . : (keine)\n"
                                                                 "   Subnetzmaske . . . . . . . . . : (keine)\n"
                                                                 "   Standardgateway. . . . . . . . : (keins)\n"
                                                                 "   DNS-Server . . . . . . . . . . : (keiner)\n"
                                                                 "\n"
                                                                 "DHCP-Server: aktiv\n"
                                                                 "   Bereich: 192.168.1.100 – ?\n"
                                                                 "DNS-Server: installiert (1 Einträge)\n"
                                                                 "Webserver: gestoppt (Port 8080)"));
        // A device without servers: the text has to end with the last adapter's DNS line, without
        // the blank line that separates the adapters from the server section above.
        NetDevice plain("s", "SW", NetDeviceType::hub);
        QVERIFY(PcServiceSimulator::ipconfig(plain).endsWith(QStringLiteral("(keiner)")));
    }

    void secondInterfaceIsAPingTargetButNoWebHost()
    {
        NetFixture n = office();
        // Added behind the first interface. Ping looks at all of WEB's addresses, while the web
        // lookup does not find this one, although the server runs on the same PC.
        n.devices.find("web")->ifaces.append(NetFixture::iface("192.168.1.21/24"));
        QVERIFY(exec(n, "ping 192.168.1.21").startsWith(QStringLiteral("Ping an WEB [192.168.1.21] OK")));
        QCOMPARE(PcServiceSimulator::fetchHttp("pc1", n.devices, n.links, n.msg, "192.168.1.21").status,
                 QStringLiteral("Kein Host mit 192.168.1.21 erreichbar."));
    }

    void fetchPages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("status");
        // The status shows the address as it was used: name resolved, port filled in with 80 and
        // an empty path turned into "/".
        QTest::newRow("bare host name") << "Web.LAN" << "200 OK · http://192.168.1.20:80/";
        QTest::newRow("scheme, port and path") << "HTTP://192.168.1.20:80/a/b?c" << "200 OK · http://192.168.1.20:80/a/b?c";
        QTest::newRow("https scheme") << "https://web.lan/x" << "200 OK · http://192.168.1.20:80/x";
        // Port 0 passes as a written port and reaches WEB, where it matches nothing. Treating 0 as
        // "no port given" would wrongly return the page on port 80.
        QTest::newRow("port 0 is not the server's") << "web.lan:0" << "WEB: nichts lauscht auf Port 0 (Webserver: 80).";
        QTest::newRow("other port") << "web.lan:8080" << "WEB: nichts lauscht auf Port 8080 (Webserver: 80).";
        // Two limits apply, the number of digits and the value: "00080" has five digits and counts
        // as 80, "000080" is refused for its sixth digit although its value is 80, and 65536 is
        // refused for its value.
        QTest::newRow("five digits in range") << "web.lan:00080" << "200 OK · http://192.168.1.20:80/";
        QTest::newRow("port above range") << "web.lan:65536" << "Ungültige URL: web.lan:65536";
        QTest::newRow("six digits") << "web.lan:000080" << "Ungültige URL: web.lan:000080";
        QTest::newRow("overflowing port") << "web.lan:99999999999999999999" << "Ungültige URL: web.lan:99999999999999999999";
        QTest::newRow("no host") << "http://" << "Ungültige URL: http://";
        QTest::newRow("empty") << "  " << "URL fehlt (z. B. http://192.168.1.20/).";
        QTest::newRow("unknown name") << "nix.lan" << "NXDOMAIN: nix.lan unbekannt auf WEB.";
        QTest::newRow("address of nobody") << "10.9.9.9" << "Kein Host mit 10.9.9.9 erreichbar.";
        // The host exists, so the answer names MAIL instead of saying that nobody is there.
        QTest::newRow("no web server") << "192.168.1.30" << "MAIL: kein Webserver installiert.";
    }
    void fetchPages()
    {
        QFETCH(QString, url);
        QFETCH(QString, status);
        const NetFixture n = office();
        const HttpFetchResult r = PcServiceSimulator::fetchHttp("pc1", n.devices, n.links, n.msg, url);
        QCOMPARE(r.status, status);
        // The expected status decides the rest: ok, a page and a final URL belong to "200", and a
        // refusal must come without a page.
        QCOMPARE(r.ok, status.startsWith(u"200"));
        QCOMPARE(r.html.isEmpty(), !r.ok);
        if (r.ok)
            QCOMPARE(r.url, status.mid(QStringLiteral("200 OK · ").size()));
    }

    void fetchRefusals()
    {
        // The faults pile up and are not undone, so each new message also shows that its cause is
        // checked before the earlier ones: the client's address, then the path, then whether the
        // server runs.
        NetFixture n = office();
        // Captures the fixture by reference, so every call sees the changes made since the last
        // one.
        auto status = [&](const QString &client = QStringLiteral("pc1")) {
            return PcServiceSimulator::fetchHttp(client, n.devices, n.links, n.msg, "192.168.1.20").status;
        };
        QCOMPARE(status("sw"), QStringLiteral("Nur PCs können browsen."));
        QCOMPARE(status("mail"), QStringLiteral("Browser ist nicht installiert."));
        n.devices.find("web")->apps->webServer.running = false;
        QCOMPARE(status(), QStringLiteral("WEB: Webserver läuft nicht."));
        // Cuts WEB's cable while its server is still stopped; the path is now what gets reported.
        n.links.removeAt(1);
        QCOMPARE(status(), QStringLiteral("Seite nicht erreichbar: ") + n.msg.netSimPingNoL2Path());
        // The address itself stays: without a mask it does not count as an IP.
        n.devices.find("pc1")->ifaces[0].mask.reset();
        QCOMPARE(status(), QStringLiteral("Client hat keine IP (DHCP/statisch)."));
    }

    void mailDelivery()
    {
        NetFixture n = office();
        // Serves the same domain as MAIL, so only its stopped state keeps it from being chosen.
        NetDevice &stopped = n.pc("mail0", "192.168.1.40/24");
        stopped.apps->mailServer.installed = true;
        stopped.apps->mailServer.domain = "firma.de"; // stopped: never chosen
        n.link("mail0", "sw");
        n.devices.find("pc1")->name = "Büro PC-1.a";

        MailSendResult r = PcServiceSimulator::sendMail("pc1", n.devices, n.links, n.msg, "  Chef@x@FIRMA.de ", " ",
                                                        "  Hallo  ");
        QVERIFY(r.ok);
        QCOMPARE(r.message, QStringLiteral("Mail an chef@x@firma.de über MAIL zugestellt."));
        r = PcServiceSimulator::sendMail("pc1", n.devices, n.links, n.msg, "b@firma.de", " Zweite ", "");
        QVERIFY(r.ok);

        // A reference and not a copy, so the message sent at the end of the test shows up in it
        // too.
        const QList<MailMessage> &box = n.devices.find("mail")->apps->mailServer.mailbox;
        QCOMPARE(box.size(), 2);
        QCOMPARE(box[0].subject, QStringLiteral("Zweite")); // newest first
        QCOMPARE(box[1].subject, QStringLiteral("(kein Betreff)"));
        QCOMPARE(box[1].to, QStringLiteral("chef@x@firma.de"));
        // Unlike the recipient and the subject, the body keeps its outer blanks.
        QCOMPARE(box[1].body, QStringLiteral("  Hallo  "));
        // With no address set, the sender comes from the PC's name in lower case without its
        // blank. The umlaut, hyphen and dot stay, whereas the address made by PcDesktop::install
        // drops umlauts and hyphens.
        QCOMPARE(box[1].from, QStringLiteral("büropc-1.a@local"));
        QVERIFY(!box[1].read);
        QVERIFY(n.devices.find("mail0")->apps->mailServer.mailbox.isEmpty());

        // A set address beats the name and is trimmed before use.
        n.devices.find("pc1")->apps->mailClient.address = " ich@firma.de ";
        PcServiceSimulator::sendMail("pc1", n.devices, n.links, n.msg, "c@firma.de", "s", "b");
        QCOMPARE(box[0].from, QStringLiteral("ich@firma.de"));
    }

    void mailRefusals_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a pc") << "sw" << "a@firma.de" << "Kein PC.";
        // WEB is a PC, so it passes the first check and fails at the second.
        QTest::newRow("no mail program") << "web" << "a@firma.de" << "Mail-Programm ist nicht installiert.";
        QTest::newRow("no at sign") << "pc1" << "chef" << "Empfänger als name@domain angeben.";
        QTest::newRow("unknown domain") << "pc1" << "a@b.de" << "Kein Mailserver für Domain @b.de.";
    }
    void mailRefusals()
    {
        QFETCH(QString, sender);
        QFETCH(QString, to);
        QFETCH(QString, message);
        NetFixture n = office();
        const MailSendResult r = PcServiceSimulator::sendMail(sender, n.devices, n.links, n.msg, to, "s", "b");
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        // A refused mail must leave nothing behind in the mailbox.
        QVERIFY(n.devices.find("mail")->apps->mailServer.mailbox.isEmpty());
    }

    void unreachableMailServer()
    {
        NetFixture n = office();
        // Cuts MAIL's cable. The server is still found by its domain, so the message reports the
        // path and not an unknown domain.
        n.links.removeAt(2);
        const MailSendResult r = PcServiceSimulator::sendMail("pc1", n.devices, n.links, n.msg, "a@firma.de", "s", "b");
        QCOMPARE(r.message, QStringLiteral("Mailserver nicht erreichbar: ") + n.msg.netSimPingNoL2Path());
    }
};

VELTARO_TEST_MAIN(TestPcServices)
#include "tst_pc_services.moc"
