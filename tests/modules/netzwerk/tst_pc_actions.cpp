/*
 * Checks the rules behind a PC's user interface without any widgets: which actions its sheet
 * offers, how a simulated ping is played back step by step, and what installing software does to
 * its desktop. Lists of entries and tiles are flattened to strings by rows and tileRows, so that
 * one comparison covers order, wording and state. The playback tests run in real time and need the
 * event loop, while the others call plain functions on a device or a small fixture.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/pc_actions.h"
#include "modules/netzwerk/models/pc_desktop.h"
#include "net_fixture.h"

#include <QTest>

namespace {

// One string per entry, with "|off" added only for a disabled one. An empty subtitle still leaves
// its separator, which is why "cancel|Abbrechen|" ends in a bar.
QStringList rows(const QList<PcActionEntry> &entries)
{
    QStringList out;
    for (const PcActionEntry &e : entries)
        out.append(e.key + u'|' + e.title + u'|' + e.subtitle + (e.enabled ? QString() : QStringLiteral("|off")));
    return out;
}

// Same form as rows, but here the suffix marks the special state "|active", so an idle tile ends
// with its subtitle.
QStringList tileRows(const NetDevice &pc)
{
    QStringList out;
    for (const PcDesktop::Tile &t : PcDesktop::homeTiles(pc))
        out.append(t.title + u'|' + t.subtitle + (t.active ? QStringLiteral("|active") : QString()));
    return out;
}

} // namespace

// A PC's action sheet, the ping playback and the desktop's rules.
class TestPcActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void actionSheet_data()
    {
        // The flags running, withOther and busy each have a row in which they alone keep the ping
        // entry disabled, and its subtitle then gives the reason. The entry stays in the sheet in
        // every row.
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("withOther");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("entries");
        // Shared by the three rows with a running network, the Spanish one included. With the
        // network stopped the desktop entry is absent and the settings entry is titled with the
        // PC's name instead.
        const QString desktop = "desktop|Desktop / Installation|Software, Konsole, Browser, Webserver, Mail";
        const QString settings = "settings|Netzwerk-Einstellungen|IP, DHCP, DNS";
        QTest::newRow("stopped") << false << true << false << "de"
                                 << QStringList{"settings|PC1 konfigurieren|", "ping|Ping senden|Nur bei laufendem Netzwerk|off",
                                                "cancel|Abbrechen|"};
        QTest::newRow("stopped, English") << false << true << false << "en"
                                          << QStringList{"settings|Configure PC1|",
                                                         "ping|Send ping|Only while network is running|off", "cancel|Cancel|"};
        QTest::newRow("alone") << true << false << false << "de"
                               << QStringList{desktop, settings, "ping|Ping senden|Noch kein anderer PC vorhanden|off",
                                              "cancel|Abbrechen|"};
        QTest::newRow("busy") << true << true << true << "es"
                              << QStringList{desktop, settings, "ping|Enviar ping|Espera…|off", "cancel|Cancelar|"};
        QTest::newRow("ready") << true << true << false << "de"
                               << QStringList{desktop, settings, "ping|Ping senden|Danach Ziel-PC antippen", "cancel|Abbrechen|"};
    }
    void actionSheet()
    {
        QFETCH(bool, running);
        QFETCH(bool, withOther);
        QFETCH(bool, busy);
        QFETCH(QString, language);
        QFETCH(QStringList, entries);
        NetFixture n;
        n.pc("pc1", "192.168.1.10/24");
        // The switch is there in every row, so that a device which is not a PC must not count as a
        // ping target.
        n.sw("sw");
        if (withOther)
            n.pc("pc2", "192.168.1.20/24");
        QCOMPARE(rows(PcActions::sheet(*n.devices.find("pc1"), n.devices, running, busy, language)), entries);
        // Neither the asking PC nor the switch may appear, so without pc2 the list is empty.
        QCOMPARE(PcActions::otherPcs(n.devices, "pc1"), withOther ? QStringList{"pc2"} : QStringList{});
    }

    // Two PCs on a switch: ARP, ping and pong cross one hop after the other, and the last
    // event stays shown at full progress.
    void pingPlaybackOfTwoPcs()
    {
        NetFixture n;
        n.pc("pc1", "192.168.1.10/24");
        n.pc("pc2", "192.168.1.20/24");
        n.sw("sw");
        n.link("pc1", "sw").link("sw", "pc2");
        PingSimulation sim = PacketSimBuilder::simulate(n.devices, "pc1", n.links, n.msg, "pc2");
        QVERIFY(sim.result.ok);
        const qsizetype count = sim.events.size();
        // ARP question, ARP answer, ping and pong are the least a successful ping can show. The
        // rest of the test works with the real count and does not depend on the number of hops.
        QVERIFY(count >= 4);

        PingPlayback playback;
        QList<int> steps;
        // The signal may come several times within one step, for instance as progress moves, so a
        // step is noted only when it differs from the last one noted.
        connect(&playback, &PingPlayback::changed, &playback, [&] {
            if (steps.isEmpty() || steps.last() != playback.step())
                steps.append(playback.step());
        });
        // The connection has to exist before this call, or the first state with step -1 would be
        // missed.
        playback.show(sim);
        QVERIFY(playback.playing());
        // Right after show the first packet is already available.
        QCOMPARE(playback.currentPacket()->kind, sim.events.first().kind);
        // Keeps the event loop running, which the playback needs to advance, and gives up after 10
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!playback.playing(), 10000);
        // Playback starts at -1, before the first event, and then visits each index once and in
        // order: four events would give -1, 0, 1, 2, 3.
        QList<int> expected{-1};
        for (int i = 0; i < count; ++i)
            expected.append(i);
        QCOMPARE(steps, expected);
        QCOMPARE(playback.step(), int(count - 1));
        // The end state is the last event at full progress, not a return to -1; only clear goes
        // back there.
        QCOMPARE(playback.progress(), 1.0);
        const auto last = playback.currentPacket();
        QVERIFY(last);
        QCOMPARE(last->fromId, sim.events.last().fromId);
        QCOMPARE(last->kind, sim.events.last().kind);
    }

    void playbackEndsWhenReplacedOrCleared()
    {
        NetFixture n;
        n.pc("pc1", "192.168.1.10/24");
        n.pc("pc2", "192.168.1.20/24");
        n.link("pc1", "pc2");
        PingPlayback playback;
        playback.show(PacketSimBuilder::simulate(n.devices, "pc1", n.links, n.msg, "pc2"));
        // Waits until the playback is really under way, so that clear has something running to
        // stop.
        QTRY_VERIFY(playback.step() >= 0 && playback.progress() > 0);
        playback.clear();
        // Gives a timer that clear had left running the time to fire; the step would then move
        // away from -1 and the next checks would catch it.
        QTest::qWait(200);
        QVERIFY(!playback.playing());
        QCOMPARE(playback.step(), -1);
        QVERIFY(!playback.currentPacket());

        // A sequence without packets is shown but not played.
        playback.show(PingSimulation{PingResult{false, "x"}, {}});
        // With no events there is no step to play, yet sim() holds the sequence, so the two must
        // be asked separately.
        QVERIFY(!playback.playing());
        QVERIFY(playback.sim());
        QVERIFY(!playback.currentPacket());
    }

    void mailAddressOnInstall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "PC1" << "pc1@local";
        // The name is put in lower case, and ü, ß, the hyphen and the spaces are dropped rather
        // than replaced: "Büro-PC 2 ß" becomes "bropc2".
        QTest::newRow("spaces, hyphens, umlauts") << "Büro-PC 2 ß" << "bropc2@local";
        // Nothing of the name survives, and the address is still set, with an empty part before
        // the @.
        QTest::newRow("nothing left") << "Ä-Ö" << "@local";
    }
    void mailAddressOnInstall()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        NetDevice pc("p", name, NetDeviceType::pc);
        PcDesktop::install(pc, PcDesktop::Software::mailClient);
        QVERIFY(pc.apps->mailClient.installed);
        QCOMPARE(pc.apps->mailClient.address, address);
        // An address already set stays.
        pc.apps->mailClient.address = "chef@firma.de";
        PcDesktop::install(pc, PcDesktop::Software::mailClient);
        QCOMPARE(pc.apps->mailClient.address, QStringLiteral("chef@firma.de"));
    }

    void desktopTilesFollowInstalls()
    {
        NetDevice pc("p", "PC1", NetDeviceType::pc);
        // Removes the apps altogether, so that ensureApps has to create them before the tiles are
        // read.
        pc.apps.reset();
        PcDesktop::ensureApps(pc);
        QCOMPARE(tileRows(pc), (QStringList{"Software|Installieren", "Konsole|ipconfig, ping, …", "Netzwerk|IP, DHCP, DNS"}));
        PcDesktop::install(pc, PcDesktop::Software::webServer);
        PcDesktop::install(pc, PcDesktop::Software::mailServer);
        // Installed servers start stopped.
        QCOMPARE(tileRows(pc).mid(2, 2), (QStringList{"Webserver|gestoppt", "Mailserver|gestoppt"}));
        pc.apps->webServer.running = true;
        pc.apps->webServer.port = 8080;
        pc.apps->mailServer.running = true;
        // The server tiles stand at index 2 and 3, where "Netzwerk" was before the installs. A
        // running web server shows its port, a running mail server its domain, here still the
        // preset "local".
        QCOMPARE(tileRows(pc).mid(2, 2), (QStringList{"Webserver|läuft :8080|active", "Mailserver|@local|active"}));

        PcDesktop::install(pc, PcDesktop::Software::dnsServer);
        // The DNS server is kept on the device itself and not among its apps like the other
        // software.
        QVERIFY(pc.dns && pc.dns->installed);
        // Read by position, so inserting or moving a row before the sixth one breaks this check.
        // The empty button means that the row offers no further action.
        const auto dnsRow = PcDesktop::installRows(pc)[5];
        QCOMPARE(dnsRow.subtitle, QStringLiteral("installiert – Einträge unter Netzwerk"));
        QVERIFY(dnsRow.button.isEmpty());
    }

    void stripHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Script and style go together with their content, whatever the case of the tags and
        // across line breaks; for other tags only the tag itself goes.
        QTest::newRow("script and style across lines")
            << "<SCRIPT>alert(1)\n</script>a<style type=x>p{}\n</STYLE>b" << "ab";
        QTest::newRow("br forms") << "a<br>b<BR/>c<br />d" << "a\nb\nc\nd";
        // A br with attributes is only a tag.
        QTest::newRow("br with attribute") << "a<br class=x>b" << "ab";
        QTest::newRow("paragraph and heading") << "<h1>T</h1><p>x</p>y" << "T\n\nx\n\ny";
        // Four breaks would be four newlines; a run is cut to two, which leaves one blank line.
        QTest::newRow("blank runs collapse") << "a<br><br><br><br>b" << "a\n\nb";
        // &amp; goes last, so an escaped entity stays an entity.
        QTest::newRow("entities in order") << "&lt;b&gt;&nbsp;&amp;lt;&quot;" << "<b> &lt;&quot;";
        // The newline between the two words is the one in the source. The breaks that </h1> adds
        // at the end are trimmed, unlike in the heading row above, where text follows.
        QTest::newRow("title text stays") << "<html><head><title>Meine Seite</title></head>\n<body><h1>Hallo</h1></body></html>"
                                          << "Meine Seite\nHallo";
        QTest::newRow("markup as text") << "<img src=x onerror=alert(1)><a href='javascript:x'>link</a>" << "link";
    }
    void stripHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(PcDesktop::stripHtml(html), text);
    }

    void portAndHeader()
    {
        // Blanks around the number are allowed and the range is 1 to 65535, both ends included.
        QCOMPARE(PcDesktop::parsePort(" 8080 "), std::optional<int>(8080));
        QCOMPARE(PcDesktop::parsePort("65535"), std::optional<int>(65535));
        // Just below and just above the range, digits followed by a letter, empty text and a sign:
        // all give no value rather than a default or a clipped number.
        for (const char *bad : {"0", "65536", "80a", "", "-1"})
            QVERIFY2(!PcDesktop::parsePort(bad), bad);

        NetFixture n;
        NetDevice &pc = n.pc("pc1", "192.168.1.10/24");
        QCOMPARE(PcDesktop::headerLine(pc, true), QStringLiteral("192.168.1.10 · Netz läuft"));
        QCOMPARE(PcDesktop::webServerHint(pc), QStringLiteral("Erreichbar z. B. als http://192.168.1.10:80/"));
        // Only the address goes and the mask stays. The header then leaves out the address
        // together with its separator, and the hint asks for an IP instead of building a URL
        // without a host.
        pc.ifaces[0].ip.reset();
        QCOMPARE(PcDesktop::headerLine(pc, false), QStringLiteral("Netz gestoppt"));
        QCOMPARE(PcDesktop::webServerHint(pc), QStringLiteral("Hinweis: PC braucht eine IP, damit andere browsen können."));
    }
};

VELTARO_TEST_MAIN(TestPcActions)
#include "tst_pc_actions.moc"
