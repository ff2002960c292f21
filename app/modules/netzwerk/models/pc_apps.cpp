/*
 * Turns a PC's simulated programs into ordered JSON and back. PcApps is the root: its toJson nests
 * the objects of the web server, mail server and mail client, and its fromJson hands each nested
 * object to the matching reader, down to the single mails of the mailbox. Writer and reader share
 * the key names as plain literals, so a renamed key must change in both places. Reading starts
 * from a default-built struct, so an absent part keeps its initial values.
 */
#include "pc_apps.h"

#include "net_json.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Local time without zone, milliseconds always (Qt keeps no finer part).
QString isoLocal(const QDateTime &at)
{
    // The text carries no offset, so it reads back as the same wall-clock time even on a machine
    // in another zone.
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime readIso(const QString &text)
{
    // Text without a zone counts as local time and keeps its hour, while 10:00Z becomes 12:00 on a
    // machine at UTC+2. Text that fits neither format yields the current time instead of an
    // invalid date.
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    return at.isValid() ? at.toLocalTime() : QDateTime::currentDateTime();
}

} // namespace

ordered_json MailMessage::toJson() const
{
    return {{"from", from}, {"to", to}, {"subject", subject}, {"body", body}, {"at", isoLocal(at)}, {"read", read}};
}

MailMessage MailMessage::fromJson(const ordered_json &j)
{
    MailMessage m;
    m.from = json::strict::string(j, "from", {});
    m.to = json::strict::string(j, "to", {});
    m.subject = json::strict::string(j, "subject", {});
    m.body = json::strict::string(j, "body", {});
    const QString at = json::strict::string(j, "at", {});
    // A mail stored without a time gets the moment of loading, so a message that was read always
    // has a valid time.
    m.at = at.isEmpty() ? QDateTime::currentDateTime() : readIso(at);
    m.read = json::strict::boolean(j, "read", false);
    return m;
}

QString WebServerApp::defaultHtml()
{
    return QStringLiteral("<!DOCTYPE html>\n"
                          "<html>\n"
                          "<head>\n"
                          "  <meta charset=\"utf-8\">\n"
                          "  <title>Veltaro Webserver</title>\n"
                          "  <style>\n"
                          "    body { font-family: system-ui, sans-serif; margin: 2rem; }\n"
                          "    h1 { color: #0091FC; }\n"
                          "  </style>\n"
                          "</head>\n"
                          "<body>\n"
                          "  <h1>Hallo Welt</h1>\n"
                          "  <p>Dieser Text kommt vom Webserver dieses PCs.</p>\n"
                          "</body>\n"
                          "</html>\n");
}

ordered_json WebServerApp::toJson() const
{
    return {{"installed", installed}, {"running", running}, {"port", port}, {"html", html}, {"title", title}};
}

WebServerApp WebServerApp::fromJson(const ordered_json &j)
{
    WebServerApp w;
    w.installed = json::strict::boolean(j, "installed", false);
    w.running = json::strict::boolean(j, "running", false);
    // A port outside the TCP range falls back to the default.
    w.port = int(json::strict::integer(j, "port", 80, 1, 65535));
    w.html = json::strict::string(j, "html", defaultHtml());
    w.title = json::strict::string(j, "title", QStringLiteral("Meine Seite"));
    return w;
}

ordered_json MailServerApp::toJson() const
{
    // The explicit array makes an empty mailbox come out as [] rather than null.
    ordered_json box = ordered_json::array();
    for (const MailMessage &m : mailbox)
        box.push_back(m.toJson());
    return {{"installed", installed}, {"running", running}, {"domain", domain}, {"mailbox", box}};
}

MailServerApp MailServerApp::fromJson(const ordered_json &j)
{
    MailServerApp s;
    s.installed = json::strict::boolean(j, "installed", false);
    s.running = json::strict::boolean(j, "running", false);
    s.domain = json::strict::string(j, "domain", QStringLiteral("local"));
    if (const ordered_json *box = json::strict::array(j, "mailbox")) {
        for (const ordered_json &item : *box) {
            // Elements that are not objects are skipped and do not count towards the cap.
            if (!item.is_object())
                continue;
            // The check gets the size the list would have after the append: with three mails read,
            // the next one is checked as 4.
            netjson::checkCap(s.mailbox.size() + 1, NetCap::entries);
            // Appending keeps the stored order, which is newest first.
            s.mailbox.append(MailMessage::fromJson(item));
        }
    }
    return s;
}

ordered_json MailClientApp::toJson() const
{
    return {{"installed", installed}, {"address", address}};
}

MailClientApp MailClientApp::fromJson(const ordered_json &j)
{
    MailClientApp c;
    c.installed = json::strict::boolean(j, "installed", false);
    c.address = json::strict::string(j, "address", {});
    return c;
}

ordered_json PcApps::toJson() const
{
    return {{"browserInstalled", browserInstalled},
            {"terminalInstalled", terminalInstalled},
            {"webServer", webServer.toJson()},
            {"mailServer", mailServer.toJson()},
            {"mailClient", mailClient.toJson()}};
}

PcApps PcApps::fromJson(const ordered_json &j)
{
    PcApps a;
    if (!j.is_object())
        return a;
    a.browserInstalled = json::strict::boolean(j, "browserInstalled", false);
    // The fallback true matches the member's initial value, so an object without this key still
    // has its console.
    a.terminalInstalled = json::strict::boolean(j, "terminalInstalled", true);
    // A null pointer leaves the default-built member in place: data holding only a webServer still
    // yields a mail server that is not installed and has the domain "local".
    if (const ordered_json *w = json::strict::object(j, "webServer"))
        a.webServer = WebServerApp::fromJson(*w);
    if (const ordered_json *s = json::strict::object(j, "mailServer"))
        a.mailServer = MailServerApp::fromJson(*s);
    if (const ordered_json *c = json::strict::object(j, "mailClient"))
        a.mailClient = MailClientApp::fromJson(*c);
    return a;
}
