#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Thrown when an asset file cannot be read or decoded.
class QuizAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The quiz's view of the asset folder (catalogue and overlays). The folder belongs to the UI
// library's AppAssets; start-up hands it over here so that the logic stays free of the UI.
class QuizAssets {
public:
    static void setAssetDir(const QString &dir);
    static QString assetDir();

    // The whole file below the asset folder. Throws QuizAssetError when no folder is set, the
    // name would leave the folder or the file cannot be read.
    static QByteArray read(const QString &name);
};
