#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// The simulated programs of a PC and their data; stored under the device key "apps".
// Every fromJson throws json::ReadError for a scalar of the wrong JSON type.

struct MailMessage {
    QString from;
    QString to;
    QString subject;
    QString body;
    QDateTime at = QDateTime::currentDateTime();
    bool read = false;

    nlohmann::ordered_json toJson() const;
    static MailMessage fromJson(const nlohmann::ordered_json &j);
};

struct WebServerApp {
    static QString defaultHtml();

    bool installed = false;
    bool running = false;
    int port = 80;
    QString html = defaultHtml();
    QString title = QStringLiteral("Meine Seite");

    nlohmann::ordered_json toJson() const;
    static WebServerApp fromJson(const nlohmann::ordered_json &j);
};

struct MailServerApp {
    bool installed = false;
    bool running = false;
    QString domain = QStringLiteral("local");
    QList<MailMessage> mailbox; // newest first

    nlohmann::ordered_json toJson() const;
    static MailServerApp fromJson(const nlohmann::ordered_json &j);
};

struct MailClientApp {
    bool installed = false;
    QString address;

    nlohmann::ordered_json toJson() const;
    static MailClientApp fromJson(const nlohmann::ordered_json &j);
};

struct PcApps {
    bool browserInstalled = false;
    bool terminalInstalled = true;
    WebServerApp webServer;
    MailServerApp mailServer;
    MailClientApp mailClient;

    nlohmann::ordered_json toJson() const;
    // Anything that is not an object gives the defaults.
    static PcApps fromJson(const nlohmann::ordered_json &j);
};
