#include "server/data_folder_lock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHostInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace veltaro::server {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

QString DataFolderLock::fileName()
{
    return QStringLiteral("server.lock");
}

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const QString &dataDir)
{
    const QString path = QDir(dataDir).filePath(fileName());
    const QString shown = QDir::toNativeSeparators(QDir(dataDir).absolutePath());
    // flock, not fcntl: its lock belongs to this descriptor alone, so it also keeps out a
    // second server inside this process, and closing other descriptors of the file keeps it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        fail(QStringLiteral("The data folder %1 cannot be locked: %2").arg(shown, QString::fromLocal8Bit(::strerror(errno))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        QByteArray holder(512, '\0');
        const ssize_t n = ::pread(fd, holder.data(), size_t(holder.size()), 0);
        ::close(fd);
        if (error != EWOULDBLOCK)
            fail(QStringLiteral("The data folder %1 cannot be locked: %2").arg(shown, QString::fromLocal8Bit(::strerror(error))));
        holder.truncate(n > 0 ? n : 0);
        const QString who = QString::fromUtf8(holder).trimmed();
        fail(QStringLiteral("The data folder %1 is in use by another server (%2). A data folder serves one server "
                            "only: stop that one or give this one another --data folder; several servers need one "
                            "PostgreSQL database (--postgres).")
                 .arg(shown, who.isEmpty() ? QStringLiteral("it is just starting") : who));
    }
    const QByteArray me = QStringLiteral("process %1 on %2, started %3")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QHostInfo::localHostName(),
                                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                              .toUtf8()
        + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, me.constData(), size_t(me.size()), 0) != me.size()) {
        // The lock holds all the same; only the name shown to a second server is missing.
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock()
{
    ::close(m_fd);
}

} // namespace veltaro::server
