#pragma once

#include "network_simulator.h"

#include <QList>
#include <QString>

struct ConsoleExecResult {
    static inline const QString kClear = QStringLiteral("__CLEAR__");
    QString output; // empty: print nothing; kClear: empty the terminal
};

struct HttpFetchResult {
    bool ok = false;
    QString status;
    QString html;
    QString url;
};

struct MailSendResult {
    bool ok = false;
    QString message;
};

// What the software of a simulated PC does on the network: terminal commands, page fetches
// and mail delivery. Reachability is always the simulator's ping and names its lookup, so a
// page or mail arrives exactly when the network would carry it. Own texts are German only.
namespace PcServiceSimulator {

ConsoleExecResult exec(const NetDeviceMap &devices, const QList<NetLink> &links, const NetUiMessages &msg,
                       const QString &deviceId, const QString &line);

HttpFetchResult fetchHttp(const QString &clientId, const NetDeviceMap &devices, const QList<NetLink> &links,
                          const NetUiMessages &msg, const QString &url);

// On success the mail is at the front of the receiving server's mailbox.
MailSendResult sendMail(const QString &senderId, NetDeviceMap &devices, const QList<NetLink> &links,
                        const NetUiMessages &msg, const QString &to, const QString &subject, const QString &body);

// The terminal's configuration report of one device.
QString ipconfig(const NetDevice &device);

} // namespace PcServiceSimulator
