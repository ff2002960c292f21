#include "host/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace veltaro::host {

namespace {

constexpr QByteArrayView kActivate = "activate\n";

} // namespace

SingleInstance::SingleInstance(QString configDir, QObject *parent) : QObject(parent), m_configDir(std::move(configDir))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            // The message may arrive together with the end of the connection.
            auto take = [this, socket] {
                if (socket->readAll().contains(kActivate.toByteArray()))
                    Q_EMIT activationRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            connect(socket, &QLocalSocket::disconnected, this, [socket, take] {
                take();
                socket->deleteLater();
            });
        }
    });
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::lockFileName()
{
    return QStringLiteral("veltaro.lock");
}

QString SingleInstance::serverName(const QString &configDir)
{
    QString path = QFileInfo(configDir).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(configDir).absoluteFilePath();
    const QByteArray key = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("veltaro-") + QString::fromLatin1(key);
}

bool SingleInstance::claim()
{
    if (m_configDir.isEmpty() || !QDir().mkpath(m_configDir))
        return true;
    m_lock = std::make_unique<QLockFile>(QDir(m_configDir).filePath(lockFileName()));
    // A lock of a live process is never taken over, however old; one of a dead process is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        const QString name = serverName(m_configDir);
        QLocalServer::removeServer(name);  // left by a process that did not end cleanly
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(name);
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return true;  // no lock can be made here: the preferences cannot be written either
    notifyRunningInstance();
    return false;
}

void SingleInstance::notifyRunningInstance()
{
    // The running process may have taken the lock a moment ago and not listen yet.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        QLocalSocket socket;
        socket.connectToServer(serverName(m_configDir));
        if (socket.waitForConnected(500)) {
            socket.write(kActivate.toByteArray());
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return;
        }
        QThread::msleep(50);
    }
}

} // namespace veltaro::host
