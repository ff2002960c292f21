#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Points every folder the application writes to (preferences, documents, app data,
// downloads) into a fresh temporary folder for the life of this object, and resets every
// app-wide store and service to a fresh start reading from there.
class TempAppFolders {
public:
    TempAppFolders();
    ~TempAppFolders();
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
