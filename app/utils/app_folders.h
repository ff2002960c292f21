#pragma once

#include <QString>

// The folders the application writes to. Each can be pointed elsewhere (tests, portable
// runs): first by a setter, then by an environment variable, else the platform's location.
//   preferences  VELTARO_CONFIG_DIR     the app config location
//   documents    VELTARO_DOCUMENTS_DIR  the user's documents folder (the editors' data root lies below)
//   app data     VELTARO_APP_DATA_DIR   the app data location
//   downloads    VELTARO_DOWNLOADS_DIR  the Downloads folder under the home folder
class AppFolders {
public:
    static QString configDir();
    static QString documentsDir();
    static QString appDataDir();
    static QString downloadsDir();

    // Test hooks: an empty path returns to the default.
    static void setConfigDir(const QString &path);
    static void setDocumentsDir(const QString &path);
    static void setAppDataDir(const QString &path);
    static void setDownloadsDir(const QString &path);
    // Points every folder below one root (its sub-folders "config", "documents", "appdata", "downloads").
    static void redirectAll(const QString &root);
    static void resetAll();
};
