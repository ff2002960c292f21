#pragma once

#include <QString>

#include <memory>

namespace veltaro::server {

// Keeps a data folder with the SQLite file for one server process (several servers share a
// PostgreSQL database instead). The lock ends with the process, also when it is killed.
class DataFolderLock {
public:
    // Throws std::runtime_error naming the process that holds the folder.
    static std::unique_ptr<DataFolderLock> acquire(const QString &dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    static QString fileName();

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace veltaro::server
