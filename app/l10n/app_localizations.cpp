/*
 * Supplies the interface texts in German, English and Spanish and picks among them. Three classes
 * hold the same set of texts, one class per language; a few texts sit in their base class or in
 * helpers that two languages share. resolveAppLanguage() reduces a locale name to a supported
 * code, and lookupAppLocalizations() turns such a code into one of three static objects.
 * chooseText() takes one wording out of a three-language text, by class or by code, and the menu
 * labels at the end are built on it.
 */
#include "l10n/app_localizations.h"
#include "l10n/localized_text.h"

#include <stdexcept>

namespace {

// Parameters are inserted in one pass (QString::arg with all arguments at once), so a
// device name such as "%2" is shown as typed and never taken for a placeholder.
QString num(qint64 value)
{
    // Gives plain digits without group separators, so 1500 reads "1500" in all languages. As text,
    // a number can go into the same arg() call as the names.
    return QString::number(value);
}

// Language code of a locale name such as "de-AT", "es_AR" or "zh-Hans-CN", in lower case.
QString languagePart(const QString &name)
{
    // Stops at the first separator: "es_AR" gives "es" and "zh-Hans-CN" gives "zh". A name without
    // a separator is taken whole, and an empty name stays empty.
    qsizetype end = 0;
    while (end < name.size() && name[end] != u'-' && name[end] != u'_')
        ++end;
    return name.left(end).toLower();
}

bool isSupportedLanguage(const QString &code)
{
    // The comparison is exact, so "DE" fails here; languagePart() lowers the case beforehand.
    return code == u"de" || code == u"en" || code == u"es";
}

// Texts that two of the three languages share.
QString dnsOkDeEn(const QString &host, const QString &address, const QString &dnsServer)
{
    // Spanish has its own text because it writes "vía" with an accent.
    return QStringLiteral("%1 → %2 (via %3)").arg(host, address, dnsServer);
}

QString dhcpLeaseOkDeEn(const QString &client, const QString &address, qint64 prefix,
                        const QString &server, const QString &gateway)
{
    return QStringLiteral("%1: %2/%3 via %4 (GW %5).").arg(client, address, num(prefix), server, gateway);
}

QString cableAddedEnEs(const QString &deviceA, const QString &deviceB)
{
    // Both languages use the word "Cable"; German writes "Kabel" and keeps its own text.
    return QStringLiteral("Cable: %1 — %2").arg(deviceA, deviceB);
}

QString dhcpDiscoverActivityEnEs(const QString &client)
{
    // German spells "Broadcast" with a capital, which keeps it out of this helper.
    return QStringLiteral("DHCP Discover (broadcast): %1").arg(client);
}

} // namespace

// ---- Texts shared by all three languages ----

QString AppLocalizations::appTitle() const
{
    return QStringLiteral("Veltaro");
}

QString AppLocalizations::netConsoleDhcpOfferActivity(const QString &server, const QString &client) const
{
    // The protocol term stays untranslated, so one text in the base class serves all languages.
    // The arrow runs from the server to the client, the way an offer travels.
    return QStringLiteral("DHCP Offer: %1 → %2").arg(server, client);
}

QString AppLocalizations::netConsolePingLine(const QString &source, const QString &target,
                                             const QString &result) const
{
    // The result is inserted as finished text; a translated one has to be translated by the
    // caller.
    return QStringLiteral("Ping %1 → %2: %3").arg(source, target, result);
}

QString AppLocalizations::miniDbErrCommandBanned(const QString &command) const
{
    // Runs the override of the current language, so the base class needs no wording of its own. A
    // change to sqlErrCommandBanned() changes this message too.
    return sqlErrCommandBanned(command);
}

QString AppLocalizations::raidValueWithGb(qint64 value) const
{
    // The number is shown as passed, without conversion: 2000 gives "2000 GB", not 2 TB.
    return QStringLiteral("%1 GB").arg(num(value));
}

// ---- German ----

QString AppLocalizationsDe::netSimPingOkSameNet(const QString &network) const
{
    // The argument stands for the network, not for one of the two devices.
    return QStringLiteral("Ping OK – gleiches Netz (%1).").arg(network);
}

QString AppLocalizationsDe::netSimPingOkVia(const QString &kind, const QString &router) const
{
    // The kind stands directly before the name, so "Router" and "R1" read "über Router R1". The
    // kind is not translated here.
    return QStringLiteral("Ping OK über %1 %2 (hin und zurück).").arg(kind, router);
}

QString AppLocalizationsDe::netSimPingBadGateway(const QString &pc, const QString &gateway,
                                                 const QString &router) const
{
    // The second argument is the gateway the PC should have, not the one it has now; the router in
    // brackets tells whose address that is.
    return QStringLiteral("Gateway von %1 sollte %2 sein (%3). Ping startet nicht.").arg(pc, gateway, router);
}

QString AppLocalizationsDe::netSimPingNoPongGateway(const QString &pc, const QString &gateway,
                                                    const QString &router) const
{
    // %1 stands twice and both places take the PC, so three arguments fill four places. Unlike the
    // bad-gateway text, this one says that the ping arrived and only the reply is missing.
    return QStringLiteral("Ping erreicht %1, aber kein Pong: Gateway von %1 sollte %2 sein (%3).")
        .arg(pc, gateway, router);
}

QString AppLocalizationsDe::netSimPingNoPongL2(const QString &router, const QString &pc) const
{
    // Here the router comes first and the PC second, the reverse of the next method. Both are
    // strings, so a swap would compile and name the wrong device.
    return QStringLiteral("Ping bis %1, aber %2 ist L2 nicht erreichbar (kein Pong).").arg(router, pc);
}

QString AppLocalizationsDe::netSimPingUnreachableRouter(const QString &pc, const QString &router) const
{
    // The PC is the one that fails to reach, so it comes first.
    return QStringLiteral("%1 erreicht %2 nicht (L2).").arg(pc, router);
}

QString AppLocalizationsDe::netSimPingFirewallDrop(const QString &router, const QString &protocol,
                                                   const QString &source, const QString &target) const
{
    // The arrow shows the direction of the dropped packet, which matters when a rule blocks one
    // way only.
    return QStringLiteral("Firewall auf %1: %2 %3 → %4 verworfen.").arg(router, protocol, source, target);
}

QString AppLocalizationsDe::netSimDnsOk(const QString &host, const QString &address,
                                        const QString &dnsServer) const
{
    // The arguments are passed on in the same order: host, address found, server asked.
    return dnsOkDeEn(host, address, dnsServer);
}

QString AppLocalizationsDe::netSimDnsNxDomain(const QString &host, const QString &dnsServer) const
{
    // NXDOMAIN is the DNS reply code for a name that does not exist. The server answered, which
    // sets this text apart from the unreachable one below.
    return QStringLiteral("NXDOMAIN: %1 unbekannt auf %2.").arg(host, dnsServer);
}

QString AppLocalizationsDe::netSimDnsUnreachable(const QString &client, const QString &dnsServer) const
{
    // No answer came at all, because the client has no layer 2 path to the server.
    return QStringLiteral("%1 erreicht DNS %2 nicht (L2).").arg(client, dnsServer);
}

QString AppLocalizationsDe::netSimDnsServerMissing(const QString &address) const
{
    // One text covers both causes, a missing device and a device without the service, so it cannot
    // tell the user which one applies.
    return QStringLiteral("DNS-Server %1 nicht gefunden oder nicht installiert.").arg(address);
}

QString AppLocalizationsDe::netSimDnsOkButNoPc(const QString &address) const
{
    // The lookup itself worked; the address it gave belongs to no PC. Hence the text starts with
    // "OK" and goes on with "aber".
    return QStringLiteral("DNS OK (%1), aber kein PC mit dieser IP.").arg(address);
}

QString AppLocalizationsDe::netSimDhcpLeaseOk(const QString &client, const QString &address, qint64 prefix,
                                              const QString &server, const QString &gateway) const
{
    // The prefix is passed on as a number and becomes text in the helper.
    return dhcpLeaseOkDeEn(client, address, prefix, server, gateway);
}

QString AppLocalizationsDe::netSimDhcpPoolEmpty(const QString &server) const
{
    // The pool is named by its server, since that is where the user has to change it.
    return QStringLiteral("DHCP-Pool von %1 ist leer.").arg(server);
}

QString AppLocalizationsDe::netSimDhcpRangeNotInServerNet(const QString &server) const
{
    // This is about a wrongly set range, while the text above is about a range that is used up.
    return QStringLiteral("DHCP-Range von %1 liegt nicht im Server-Netz.").arg(server);
}

QString AppLocalizationsDe::netConsoleCableAdded(const QString &deviceA, const QString &deviceB) const
{
    // A dash joins the two devices, since a cable has no direction; the arrows in other texts mark
    // one.
    return QStringLiteral("Kabel: %1 — %2").arg(deviceA, deviceB);
}

QString AppLocalizationsDe::netConsoleCableRemovedBetween(const QString &deviceA, const QString &deviceB) const
{
    // Builds the description from two device names, in the same form as the text for an added
    // cable.
    return QStringLiteral("Kabel entfernt: %1 — %2").arg(deviceA, deviceB);
}

QString AppLocalizationsDe::netConsoleCableRemoved(const QString &cable) const
{
    // Takes a description of the cable that is already complete, where the method above takes its
    // two ends.
    return QStringLiteral("Kabel entfernt: %1").arg(cable);
}

QString AppLocalizationsDe::netConsoleDhcpDiscoverActivity(const QString &client) const
{
    // Names a single client; the next method gives a count for several at once.
    return QStringLiteral("DHCP Discover (Broadcast): %1").arg(client);
}

QString AppLocalizationsDe::netConsoleDhcpDiscoverMany(qint64 count) const
{
    // "PC(s)" fits one and many, so no plural rule is needed for the count.
    return QStringLiteral("DHCP Discover (Broadcast) von %1 PC(s) gleichzeitig…").arg(num(count));
}

QString AppLocalizationsDe::netConsoleDhcpOfferMany(qint64 count) const
{
    // Counts the clients that are offered an address, not the servers that offer one.
    return QStringLiteral("DHCP Offer an %1 Client(s) gleichzeitig…").arg(num(count));
}

QString AppLocalizationsDe::netConsoleDhcpDiscoverWave(qint64 wave, qint64 waves) const
{
    // Both numbers appear as passed: 1 and 3 give "Welle 1/3". Counting from one is up to the
    // caller.
    return QStringLiteral("DHCP Discover – Welle %1/%2").arg(num(wave), num(waves));
}

QString AppLocalizationsDe::netConsoleBroadcastWave(qint64 wave, qint64 waves) const
{
    // Has the same form as the wave text above but names no protocol, so it suits any broadcast.
    return QStringLiteral("Broadcast-Welle %1/%2").arg(num(wave), num(waves));
}

QString AppLocalizationsDe::netConsoleNoDhcpServerForClient(const QString &client) const
{
    // The client opens the line, and the brackets name the smallest setup that would help.
    return QStringLiteral("%1: kein DHCP-Server gefunden (PC mit fester IP + DHCP am Switch reicht).")
        .arg(client);
}

QString AppLocalizationsDe::netConsoleNewScenario(const QString &title) const
{
    // The title is inserted as it comes and is not translated here.
    return QStringLiteral("Neues Szenario: %1").arg(title);
}

QString AppLocalizationsDe::networkBuilderLoaded(const QString &title) const
{
    return QStringLiteral("Geladen: %1").arg(title);
}

QString AppLocalizationsDe::sqlErrCheckFailed(const QString &error) const
{
    // The error text is added unchanged and may therefore be in another language than the
    // sentence.
    return QStringLiteral("Prüfung fehlgeschlagen: %1").arg(error);
}

QString AppLocalizationsDe::sqlErrCommandBanned(const QString &command) const
{
    // Also shown for miniDbErrCommandBanned(), which calls this method from the base class.
    return QStringLiteral("Befehl %1 ist hier nicht erlaubt.").arg(command);
}

QString AppLocalizationsDe::sqlErrRowCount(qint64 expected, qint64 actual) const
{
    // The expected count comes first. Both arguments are qint64, so the compiler would not notice
    // a swap, and the message would blame the wrong number.
    return QStringLiteral("Zeilenanzahl falsch (erwartet %1, erhalten %2).").arg(num(expected), num(actual));
}

QString AppLocalizationsDe::sqlErrColumnCount(qint64 expected, qint64 actual) const
{
    // Has the same argument order as the row count, so the two messages read alike.
    return QStringLiteral("Spaltenanzahl falsch (erwartet %1, erhalten %2).").arg(num(expected), num(actual));
}

QString AppLocalizationsDe::sqlErrColumnsMismatch(const QString &columns) const
{
    // Takes all expected columns as one text that is already joined; the separator is the caller's
    // choice.
    return QStringLiteral("Spalten stimmen nicht. Erwartet: %1").arg(columns);
}

QString AppLocalizationsDe::miniDbBadColumnName(const QString &name) const
{
    // Shows the name as the user typed it, even if it contains a percent sign and a digit.
    return QStringLiteral("Ungültiger Spaltenname: %1").arg(name);
}

QString AppLocalizationsDe::miniDbExecuted(qint64 changes) const
{
    // The brackets cover singular and plural, and a count of 0 reads correctly as well.
    return QStringLiteral("Ausgeführt (%1 Änderung(en))").arg(num(changes));
}

QString AppLocalizationsDe::miniDbOkAffected(qint64 rows) const
{
    // Speaks of rows affected, where the text above counts changes.
    return QStringLiteral("OK – %1 Zeile(n) betroffen").arg(num(rows));
}

QString AppLocalizationsDe::miniDbRows(qint64 rows) const
{
    // A bare count without a verdict, so it can stand beside a result.
    return QStringLiteral("%1 Zeile(n)").arg(num(rows));
}

QString AppLocalizationsDe::vizirirErrNotEnoughGold(qint64 cost, qint64 gold, const QString &purpose) const
{
    // The purpose follows the full stop as a sentence of its own. An empty one leaves a blank at
    // the end of the message.
    return QStringLiteral("Nicht genug Gold (%1 nötig, du hast %2). %3").arg(num(cost), num(gold), purpose);
}

QString AppLocalizationsDe::vizirirErrQuestCheckFailed(const QString &error) const
{
    // The technical error stands last in brackets, so that the advice is read first.
    return QStringLiteral("Quest-Prüfung fehlgeschlagen (DB evtl. beschädigt). Welt zurücksetzen hilft. (%1)")
        .arg(error);
}

QString AppLocalizationsDe::vizirirErrCommandBanned(const QString &command) const
{
    // Gives the reason for the ban, which the general text in sqlErrCommandBanned() does not.
    return QStringLiteral("Befehl %1 ist im Abenteuer gesperrt (Schutz vor versehentlichem Welt-Reset).")
        .arg(command);
}

QString AppLocalizationsDe::symArrange() const
{
    return QStringLiteral("Anordnen");
}

QString AppLocalizationsDe::symEdit() const
{
    return QStringLiteral("Bearbeiten");
}

QString AppLocalizationsDe::diagramReverseLink() const
{
    return QStringLiteral("Richtung umkehren");
}

QString AppLocalizationsDe::symHintState() const
{
    // The two literals are joined without anything between them, so the blank at the end of the
    // first keeps the sentences apart. The same holds for the English and Spanish hints.
    return QStringLiteral("Über Zustand fahren → Punkte am Rand → Transition ziehen. "
                          "Linie antippen = Label und Richtung. Doppelklick zum Bearbeiten.");
}

// ---- English ----

QString AppLocalizationsEn::netSimPingOkSameNet(const QString &network) const
{
    return QStringLiteral("Ping OK – same network (%1).").arg(network);
}

QString AppLocalizationsEn::netSimPingOkVia(const QString &kind, const QString &router) const
{
    // As in German, the kind comes right before the name; an English kind has to be passed for the
    // sentence to be all English.
    return QStringLiteral("Ping OK via %1 %2 (there and back).").arg(kind, router);
}

QString AppLocalizationsEn::netSimPingBadGateway(const QString &pc, const QString &gateway,
                                                 const QString &router) const
{
    // Keeps the German order of PC, expected gateway and router, so callers need not know the
    // language.
    return QStringLiteral("Gateway of %1 should be %2 (%3). Ping does not start.").arg(pc, gateway, router);
}

QString AppLocalizationsEn::netSimPingNoPongGateway(const QString &pc, const QString &gateway,
                                                    const QString &router) const
{
    // The PC fills both places of %1 here too; numbering the second place anew would shift the
    // gateway and the router.
    return QStringLiteral("Ping reaches %1, but no pong: gateway of %1 should be %2 (%3).")
        .arg(pc, gateway, router);
}

QString AppLocalizationsEn::netSimPingNoPongL2(const QString &router, const QString &pc) const
{
    // The router is the last point reached, and the PC is the one that stays out of reach.
    return QStringLiteral("Ping reaches %1, but %2 is not reachable on L2 (no pong).").arg(router, pc);
}

QString AppLocalizationsEn::netSimPingUnreachableRouter(const QString &pc, const QString &router) const
{
    return QStringLiteral("%1 cannot reach %2 (L2).").arg(pc, router);
}

QString AppLocalizationsEn::netSimPingFirewallDrop(const QString &router, const QString &protocol,
                                                   const QString &source, const QString &target) const
{
    // The verb moves to the front in English. Numbered placeholders allow that without touching
    // the order of the arguments.
    return QStringLiteral("Firewall on %1: dropped %2 %3 → %4.").arg(router, protocol, source, target);
}

QString AppLocalizationsEn::netSimDnsOk(const QString &host, const QString &address,
                                        const QString &dnsServer) const
{
    // Shares its wording with German, so an edit in the helper changes both languages.
    return dnsOkDeEn(host, address, dnsServer);
}

QString AppLocalizationsEn::netSimDnsNxDomain(const QString &host, const QString &dnsServer) const
{
    // The code NXDOMAIN stays as it is in all languages, so users can look it up.
    return QStringLiteral("NXDOMAIN: %1 unknown on %2.").arg(host, dnsServer);
}

QString AppLocalizationsEn::netSimDnsUnreachable(const QString &client, const QString &dnsServer) const
{
    return QStringLiteral("%1 cannot reach DNS %2 (L2).").arg(client, dnsServer);
}

QString AppLocalizationsEn::netSimDnsServerMissing(const QString &address) const
{
    // Covers a missing server and one without the service, as the German text does.
    return QStringLiteral("DNS server %1 not found or not installed.").arg(address);
}

QString AppLocalizationsEn::netSimDnsOkButNoPc(const QString &address) const
{
    return QStringLiteral("DNS OK (%1), but no PC has this IP.").arg(address);
}

QString AppLocalizationsEn::netSimDhcpLeaseOk(const QString &client, const QString &address, qint64 prefix,
                                              const QString &server, const QString &gateway) const
{
    // Another text shared with German; only Spanish can be reworded alone.
    return dhcpLeaseOkDeEn(client, address, prefix, server, gateway);
}

QString AppLocalizationsEn::netSimDhcpPoolEmpty(const QString &server) const
{
    return QStringLiteral("DHCP pool of %1 is empty.").arg(server);
}

QString AppLocalizationsEn::netSimDhcpRangeNotInServerNet(const QString &server) const
{
    return QStringLiteral("DHCP range of %1 is not in the server network.").arg(server);
}

QString AppLocalizationsEn::netConsoleCableAdded(const QString &deviceA, const QString &deviceB) const
{
    // Shared with Spanish, not with German, so the pairs differ from text to text.
    return cableAddedEnEs(deviceA, deviceB);
}

QString AppLocalizationsEn::netConsoleCableRemovedBetween(const QString &deviceA, const QString &deviceB) const
{
    // Takes the two ends in the order given; it does not sort them, so a caller who swaps them
    // gets a different line.
    return QStringLiteral("Cable removed: %1 — %2").arg(deviceA, deviceB);
}

QString AppLocalizationsEn::netConsoleCableRemoved(const QString &cable) const
{
    return QStringLiteral("Cable removed: %1").arg(cable);
}

QString AppLocalizationsEn::netConsoleDhcpDiscoverActivity(const QString &client) const
{
    // Shares the lower-case "broadcast" with Spanish.
    return dhcpDiscoverActivityEnEs(client);
}

QString AppLocalizationsEn::netConsoleDhcpDiscoverMany(qint64 count) const
{
    return QStringLiteral("DHCP Discover (broadcast) from %1 PC(s) at once…").arg(num(count));
}

QString AppLocalizationsEn::netConsoleDhcpOfferMany(qint64 count) const
{
    return QStringLiteral("DHCP Offer to %1 client(s) at once…").arg(num(count));
}

QString AppLocalizationsEn::netConsoleDhcpDiscoverWave(qint64 wave, qint64 waves) const
{
    // Shows 2 and 3 as "wave 2/3"; nothing here checks that the first number stays within the
    // second.
    return QStringLiteral("DHCP Discover – wave %1/%2").arg(num(wave), num(waves));
}

QString AppLocalizationsEn::netConsoleBroadcastWave(qint64 wave, qint64 waves) const
{
    return QStringLiteral("Broadcast wave %1/%2").arg(num(wave), num(waves));
}

QString AppLocalizationsEn::netConsoleNoDhcpServerForClient(const QString &client) const
{
    return QStringLiteral("%1: no DHCP server found (a PC with a static IP + DHCP on the switch is enough).")
        .arg(client);
}

QString AppLocalizationsEn::netConsoleNewScenario(const QString &title) const
{
    return QStringLiteral("New scenario: %1").arg(title);
}

QString AppLocalizationsEn::networkBuilderLoaded(const QString &title) const
{
    return QStringLiteral("Loaded: %1").arg(title);
}

QString AppLocalizationsEn::sqlErrCheckFailed(const QString &error) const
{
    // The text after the colon is the error itself, passed through without translation.
    return QStringLiteral("Check failed: %1").arg(error);
}

QString AppLocalizationsEn::sqlErrCommandBanned(const QString &command) const
{
    // The English wording for miniDbErrCommandBanned() comes from here as well.
    return QStringLiteral("Command %1 is not allowed here.").arg(command);
}

QString AppLocalizationsEn::sqlErrRowCount(qint64 expected, qint64 actual) const
{
    // "expected" belongs to the first argument and "got" to the second, as in the other languages.
    return QStringLiteral("Wrong row count (expected %1, got %2).").arg(num(expected), num(actual));
}

QString AppLocalizationsEn::sqlErrColumnCount(qint64 expected, qint64 actual) const
{
    return QStringLiteral("Wrong column count (expected %1, got %2).").arg(num(expected), num(actual));
}

QString AppLocalizationsEn::sqlErrColumnsMismatch(const QString &columns) const
{
    return QStringLiteral("Columns do not match. Expected: %1").arg(columns);
}

QString AppLocalizationsEn::miniDbBadColumnName(const QString &name) const
{
    return QStringLiteral("Invalid column name: %1").arg(name);
}

QString AppLocalizationsEn::miniDbExecuted(qint64 changes) const
{
    return QStringLiteral("Executed (%1 change(s))").arg(num(changes));
}

QString AppLocalizationsEn::miniDbOkAffected(qint64 rows) const
{
    return QStringLiteral("OK – %1 row(s) affected").arg(num(rows));
}

QString AppLocalizationsEn::miniDbRows(qint64 rows) const
{
    return QStringLiteral("%1 row(s)").arg(num(rows));
}

QString AppLocalizationsEn::vizirirErrNotEnoughGold(qint64 cost, qint64 gold, const QString &purpose) const
{
    // The cost comes before the gold at hand: 50 and 30 read "50 needed, you have 30".
    return QStringLiteral("Not enough gold (%1 needed, you have %2). %3").arg(num(cost), num(gold), purpose);
}

QString AppLocalizationsEn::vizirirErrQuestCheckFailed(const QString &error) const
{
    // The advice says "can help", so it promises no repair; the error follows for those who need
    // the detail.
    return QStringLiteral("Quest check failed (DB may be damaged). Resetting the world can help. (%1)")
        .arg(error);
}

QString AppLocalizationsEn::vizirirErrCommandBanned(const QString &command) const
{
    // Locked for the sake of the game world, while sqlErrCommandBanned() speaks of a place where
    // the command is not allowed.
    return QStringLiteral("Command %1 is locked in the adventure (protects against accidental world reset).")
        .arg(command);
}

QString AppLocalizationsEn::symArrange() const
{
    return QStringLiteral("Arrange");
}

QString AppLocalizationsEn::symEdit() const
{
    return QStringLiteral("Edit");
}

QString AppLocalizationsEn::diagramReverseLink() const
{
    return QStringLiteral("Reverse direction");
}

QString AppLocalizationsEn::symHintState() const
{
    // This text takes no arguments, so arg() is not called and a percent sign in it would stay as
    // written.
    return QStringLiteral("Hover a state → edge dots → drag a transition. "
                          "Tap a line to edit label and direction. Double-click to edit.");
}

// ---- Spanish ----

QString AppLocalizationsEs::netSimPingOkSameNet(const QString &network) const
{
    return QStringLiteral("Ping OK – misma red (%1).").arg(network);
}

QString AppLocalizationsEs::netSimPingOkVia(const QString &kind, const QString &router) const
{
    // "vía" carries its accent here and in the DNS and DHCP texts below, which is why Spanish
    // shares neither of those two.
    return QStringLiteral("Ping OK vía %1 %2 (ida y vuelta).").arg(kind, router);
}

QString AppLocalizationsEs::netSimPingBadGateway(const QString &pc, const QString &gateway,
                                                 const QString &router) const
{
    // The sentence is longer in Spanish, but the three placeholders keep their numbers and
    // meaning.
    return QStringLiteral("La puerta de enlace de %1 debería ser %2 (%3). El ping no arranca.")
        .arg(pc, gateway, router);
}

QString AppLocalizationsEs::netSimPingNoPongGateway(const QString &pc, const QString &gateway,
                                                    const QString &router) const
{
    // The PC is named twice through %1, as in the other two languages.
    return QStringLiteral("El ping llega a %1, pero no hay pong: la puerta de enlace de %1 debería ser %2 (%3).")
        .arg(pc, gateway, router);
}

QString AppLocalizationsEs::netSimPingNoPongL2(const QString &router, const QString &pc) const
{
    return QStringLiteral("El ping llega a %1, pero %2 no es alcanzable en L2 (sin pong).").arg(router, pc);
}

QString AppLocalizationsEs::netSimPingUnreachableRouter(const QString &pc, const QString &router) const
{
    return QStringLiteral("%1 no alcanza %2 (L2).").arg(pc, router);
}

QString AppLocalizationsEs::netSimPingFirewallDrop(const QString &router, const QString &protocol,
                                                   const QString &source, const QString &target) const
{
    // The verb stands at the end as in German, while English puts it before the protocol.
    return QStringLiteral("Firewall en %1: %2 %3 → %4 descartado.").arg(router, protocol, source, target);
}

QString AppLocalizationsEs::netSimDnsOk(const QString &host, const QString &address,
                                        const QString &dnsServer) const
{
    // Must be kept in step with dnsOkDeEn() by hand, since it repeats that layout with another
    // word.
    return QStringLiteral("%1 → %2 (vía %3)").arg(host, address, dnsServer);
}

QString AppLocalizationsEs::netSimDnsNxDomain(const QString &host, const QString &dnsServer) const
{
    return QStringLiteral("NXDOMAIN: %1 desconocido en %2.").arg(host, dnsServer);
}

QString AppLocalizationsEs::netSimDnsUnreachable(const QString &client, const QString &dnsServer) const
{
    // Spanish adds the article "el" before DNS; the placeholder takes the bare server name.
    return QStringLiteral("%1 no alcanza el DNS %2 (L2).").arg(client, dnsServer);
}

QString AppLocalizationsEs::netSimDnsServerMissing(const QString &address) const
{
    return QStringLiteral("Servidor DNS %1 no encontrado o no instalado.").arg(address);
}

QString AppLocalizationsEs::netSimDnsOkButNoPc(const QString &address) const
{
    return QStringLiteral("DNS OK (%1), pero ningún PC tiene esa IP.").arg(address);
}

QString AppLocalizationsEs::netSimDhcpLeaseOk(const QString &client, const QString &address, qint64 prefix,
                                              const QString &server, const QString &gateway) const
{
    // Repeats the layout of dhcpLeaseOkDeEn(). A new field there has to be added here too, or
    // Spanish would lack it.
    return QStringLiteral("%1: %2/%3 vía %4 (GW %5).").arg(client, address, num(prefix), server, gateway);
}

QString AppLocalizationsEs::netSimDhcpPoolEmpty(const QString &server) const
{
    return QStringLiteral("El pool DHCP de %1 está vacío.").arg(server);
}

QString AppLocalizationsEs::netSimDhcpRangeNotInServerNet(const QString &server) const
{
    return QStringLiteral("El rango DHCP de %1 no está en la red del servidor.").arg(server);
}

QString AppLocalizationsEs::netConsoleCableAdded(const QString &deviceA, const QString &deviceB) const
{
    // A change to this wording also reaches English, so a purely Spanish one would need its own
    // text.
    return cableAddedEnEs(deviceA, deviceB);
}

QString AppLocalizationsEs::netConsoleCableRemovedBetween(const QString &deviceA, const QString &deviceB) const
{
    return QStringLiteral("Cable eliminado: %1 — %2").arg(deviceA, deviceB);
}

QString AppLocalizationsEs::netConsoleCableRemoved(const QString &cable) const
{
    return QStringLiteral("Cable eliminado: %1").arg(cable);
}

QString AppLocalizationsEs::netConsoleDhcpDiscoverActivity(const QString &client) const
{
    // This text too is tied to English through the helper.
    return dhcpDiscoverActivityEnEs(client);
}

QString AppLocalizationsEs::netConsoleDhcpDiscoverMany(qint64 count) const
{
    return QStringLiteral("DHCP Discover (broadcast) de %1 PC(s) a la vez…").arg(num(count));
}

QString AppLocalizationsEs::netConsoleDhcpOfferMany(qint64 count) const
{
    // The count refers to clients, while the discover text above counts PCs.
    return QStringLiteral("DHCP Offer a %1 cliente(s) a la vez…").arg(num(count));
}

QString AppLocalizationsEs::netConsoleDhcpDiscoverWave(qint64 wave, qint64 waves) const
{
    return QStringLiteral("DHCP Discover – oleada %1/%2").arg(num(wave), num(waves));
}

QString AppLocalizationsEs::netConsoleBroadcastWave(qint64 wave, qint64 waves) const
{
    return QStringLiteral("Oleada de broadcast %1/%2").arg(num(wave), num(waves));
}

QString AppLocalizationsEs::netConsoleNoDhcpServerForClient(const QString &client) const
{
    // The client opens the line as in the other languages, so lines about one device line up in a
    // list.
    return QStringLiteral("%1: no se encontró servidor DHCP (basta un PC con IP fija + DHCP en el switch).")
        .arg(client);
}

QString AppLocalizationsEs::netConsoleNewScenario(const QString &title) const
{
    return QStringLiteral("Nuevo escenario: %1").arg(title);
}

QString AppLocalizationsEs::networkBuilderLoaded(const QString &title) const
{
    return QStringLiteral("Cargado: %1").arg(title);
}

QString AppLocalizationsEs::sqlErrCheckFailed(const QString &error) const
{
    return QStringLiteral("Comprobación fallida: %1").arg(error);
}

QString AppLocalizationsEs::sqlErrCommandBanned(const QString &command) const
{
    return QStringLiteral("El comando %1 no está permitido aquí.").arg(command);
}

QString AppLocalizationsEs::sqlErrRowCount(qint64 expected, qint64 actual) const
{
    // "esperado" goes with the first count and "obtenido" with the second.
    return QStringLiteral("Número de filas incorrecto (esperado %1, obtenido %2).").arg(num(expected), num(actual));
}

QString AppLocalizationsEs::sqlErrColumnCount(qint64 expected, qint64 actual) const
{
    return QStringLiteral("Número de columnas incorrecto (esperado %1, obtenido %2).")
        .arg(num(expected), num(actual));
}

QString AppLocalizationsEs::sqlErrColumnsMismatch(const QString &columns) const
{
    return QStringLiteral("Las columnas no coinciden. Esperado: %1").arg(columns);
}

QString AppLocalizationsEs::miniDbBadColumnName(const QString &name) const
{
    return QStringLiteral("Nombre de columna no válido: %1").arg(name);
}

QString AppLocalizationsEs::miniDbExecuted(qint64 changes) const
{
    return QStringLiteral("Ejecutado (%1 cambio(s))").arg(num(changes));
}

QString AppLocalizationsEs::miniDbOkAffected(qint64 rows) const
{
    // The bracketed plural covers the noun; the participle stays in the plural for a count of 1.
    return QStringLiteral("OK – %1 fila(s) afectadas").arg(num(rows));
}

QString AppLocalizationsEs::miniDbRows(qint64 rows) const
{
    return QStringLiteral("%1 fila(s)").arg(num(rows));
}

QString AppLocalizationsEs::vizirirErrNotEnoughGold(qint64 cost, qint64 gold, const QString &purpose) const
{
    // The purpose has to arrive in Spanish already, as it is added without translation.
    return QStringLiteral("No hay suficiente oro (%1 necesarios, tienes %2). %3").arg(num(cost), num(gold), purpose);
}

QString AppLocalizationsEs::vizirirErrQuestCheckFailed(const QString &error) const
{
    // The first literal ends with a blank that separates the two sentences once the compiler has
    // joined them.
    return QStringLiteral("Falló la comprobación de la misión (la BD puede estar dañada). "
                          "Reiniciar el mundo puede ayudar. (%1)")
        .arg(error);
}

QString AppLocalizationsEs::vizirirErrCommandBanned(const QString &command) const
{
    return QStringLiteral("El comando %1 está bloqueado en la aventura (protección contra un reinicio accidental).")
        .arg(command);
}

QString AppLocalizationsEs::symArrange() const
{
    return QStringLiteral("Organizar");
}

QString AppLocalizationsEs::symEdit() const
{
    return QStringLiteral("Editar");
}

QString AppLocalizationsEs::diagramReverseLink() const
{
    return QStringLiteral("Invertir dirección");
}

QString AppLocalizationsEs::symHintState() const
{
    return QStringLiteral("Pasa el ratón por un estado → puntos → arrastra una transición. "
                          "Toca la línea para editar. Doble toque para editar.");
}

// ---- Lookup, resolution and the selection rule ----

const AppLocalizations &lookupAppLocalizations(const QString &languageCode)
{
    // The objects are built at the first call, under the language's guard for static locals, and
    // live until the program ends. A returned reference therefore stays valid, and two calls with
    // one code give the same object.
    static const AppLocalizationsDe de;
    static const AppLocalizationsEn en;
    static const AppLocalizationsEs es;
    // The code must match exactly. "de-AT" or "DE" would end in the exception below, so locale
    // names go through resolveAppLanguage() first.
    if (languageCode == u"de")
        return de;
    if (languageCode == u"en")
        return en;
    if (languageCode == u"es")
        return es;
    const QString message = QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                                           "This is most likely a fault in the generation of the "
                                           "localisation classes.")
                                .arg(languageCode);
    // There is no silent fallback here: the return type is a reference, and an unknown code has no
    // object to refer to.
    throw std::invalid_argument(message.toStdString());
}

bool AppLocalizationsDelegate::isSupported(const QLocale &locale)
{
    // Looks at the language alone, so a Swiss or an Austrian German locale counts as supported
    // just like "de".
    return isSupportedLanguage(QLocale::languageToCode(locale.language()));
}

const AppLocalizations &AppLocalizationsDelegate::load(const QLocale &locale)
{
    // Throws for a locale that isSupported() turns down, so that check belongs before this call.
    return lookupAppLocalizations(QLocale::languageToCode(locale.language()));
}

QString resolveAppLanguage(const QString &requestedCode, const QStringList &preferredUiLanguages)
{
    // German is the first supported locale and so the fallback of every failed match.
    const QString fallback = QStringLiteral("de");
    // A requested code settles the matter even if it is not supported: "fr" gives German, although
    // the preferred list may hold "es". The list is consulted only when nothing was requested.
    if (!requestedCode.isEmpty()) {
        const QString code = languagePart(requestedCode);
        return isSupportedLanguage(code) ? code : fallback;
    }
    // The first supported entry wins, in the user's order: "fr-FR", "es-AR", "en-US" gives "es".
    for (const QString &preferred : preferredUiLanguages) {
        const QString code = languagePart(preferred);
        if (isSupportedLanguage(code))
            return code;
    }
    // Reached with an empty list or when no entry is supported.
    return fallback;
}

QString chooseText(const AppLocalizations &l10n, const LocalizedText &text)
{
    // The class decides, not the name: a localisation that is neither of the two gets German.
    if (dynamic_cast<const AppLocalizationsEs *>(&l10n))
        return text.es;
    if (dynamic_cast<const AppLocalizationsEn *>(&l10n))
        return text.en;
    return text.de;
}

QString chooseText(const QString &language, const LocalizedText &text)
{
    // Chooses by code, so how an unknown language is treated is decided in LocalizedText and not
    // by the rule above.
    return text.in(language);
}

// ---- Main-menu module labels ----

QString AppModuleL10n::localizedTitle(AppModuleId module, const AppLocalizations &l10n)
{
    // Without a default branch a compiler can warn when a new module has no label yet.
    switch (module) {
    case AppModuleId::quiz:
        // The word is the same in all three languages, so no choice is needed.
        return QStringLiteral("Quiz");
    case AppModuleId::aufgaben:
        // The three texts stand in the order German, English, Spanish. They have the same type, so
        // a swap would compile and show the wrong language.
        return chooseText(l10n, {QStringLiteral("Aufgaben"), QStringLiteral("Exercises"), QStringLiteral("Ejercicios")});
    case AppModuleId::tools:
        return chooseText(l10n, {QStringLiteral("Tools"), QStringLiteral("Tools"), QStringLiteral("Herramientas")});
    case AppModuleId::kurse:
        return chooseText(l10n, {QStringLiteral("Kurse"), QStringLiteral("Courses"), QStringLiteral("Cursos")});
    }
    // Reached only by a value outside the listed modules; the label is then an empty text.
    return {};
}

QString AppModuleL10n::localizedSubtitle(AppModuleId module, const AppLocalizations &l10n)
{
    switch (module) {
    case AppModuleId::quiz:
        // The ampersand is part of the text. A control that reads "&" as a shortcut mark would
        // need it doubled.
        return chooseText(l10n, {QStringLiteral("Fragen, Prüfungssimulation & Challenges"),
                                 QStringLiteral("Questions, exam simulation & challenges"),
                                 QStringLiteral("Preguntas, simulación de examen y retos")});
    case AppModuleId::aufgaben:
        return chooseText(l10n, {QStringLiteral("Übungen nach Fach: Mathe und Logik, Netzwerk …"),
                                 QStringLiteral("Practice by subject: math and logic, networking …"),
                                 QStringLiteral("Práctica por tema: mates y lógica, redes …")});
    case AppModuleId::tools:
        return chooseText(l10n, {QStringLiteral("Rechner, Diagramme & Hilfsmittel"),
                                 QStringLiteral("Calculators, diagrams & helpers"),
                                 QStringLiteral("Calculadoras, diagramas y utilidades")});
    case AppModuleId::kurse:
        // The course names are the same throughout; only the word for "and" differs, yet each
        // language needs its full text.
        return chooseText(l10n, {QStringLiteral("SQL, Vizirir, Linux, CMD und Git"),
                                 QStringLiteral("SQL, Vizirir, Linux, CMD and Git"),
                                 QStringLiteral("SQL, Vizirir, Linux, CMD y Git")});
    }
    // Gives an empty subtitle for an unlisted value, matching the empty title.
    return {};
}
