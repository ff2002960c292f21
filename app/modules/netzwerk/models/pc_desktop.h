#pragma once

#include "network_models.h"

#include <QList>
#include <QString>

#include <optional>

// The simulated desktop of a PC: its program tiles, the install centre and the small rules of
// the program views. All texts are German only.
namespace PcDesktop {

enum class Software { terminal, browser, webServer, mailClient, mailServer, dnsServer };

struct Tile {
    QString key; // "install", "terminal", "browser", "webServer", "mailClient", "mailServer", "network"
    QString icon;
    QString title;
    QString subtitle;
    bool active = false;
};

struct InstallRow {
    QString key; // a program view key, "dnsServer" or "dhcpServer"
    QString title;
    QString subtitle;
    bool installed = false;
    // "Installieren" or "Öffnen"; empty: no button.
    QString button;
};

// Gives a PC without programs the default set.
void ensureApps(NetDevice &pc);
QList<Tile> homeTiles(const NetDevice &pc);
QList<InstallRow> installRows(const NetDevice &pc);
// Installs one program. Nothing can be uninstalled; a server starts stopped.
void install(NetDevice &pc, Software software);
std::optional<Software> softwareOf(const QString &key);

// The PC's name lower-cased and cut down to a to z and 0 to 9, then "@local".
QString mailAddressFor(const QString &pcName);
// The line under the PC's name: its first address (when it has one) and the network state.
QString headerLine(const NetDevice &pc, bool networkRunning);
// A port from 1 to 65535 as typed (blanks around it allowed); anything else none.
std::optional<int> parsePort(const QString &text);
QString webServerHint(const NetDevice &pc);

// The text of a served page: scripts and styles dropped, line breaks for br, p and headings,
// every other tag removed, four entities replaced. The result is shown as plain text.
QString stripHtml(const QString &html);

} // namespace PcDesktop
