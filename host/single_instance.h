#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace veltaro::host {

// One running app per configuration folder: every process writes the whole preference file,
// so a second one on the same folder would undo the first one's settings. A later start on
// the same folder asks the running one to come to the front and ends; starts on different
// folders (local profiles side by side) run together.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString configDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process may run: it holds the folder's lock (and listens for later
    // starts), or the lock cannot be taken at all (a folder that cannot be written). False
    // when another process holds it; that one has been asked to come to the front.
    bool claim();

    // The local socket of the process that runs on this folder.
    static QString serverName(const QString &configDir);
    static QString lockFileName();

Q_SIGNALS:
    void activationRequested();

private:
    void notifyRunningInstance();

    QString m_configDir;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

} // namespace veltaro::host
