#pragma once

#include "utils/app_singleton.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The asset folder the engine names (images, catalogues, documents), outside the program files.
class AppAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AppAssets *instance();
    friend class AppSingleton<AppAssets>;
    static AppAssets *create(QQmlEngine *, QJSEngine *);

    static void setAssetDir(const QString &dir);
    static QString assetDir();
    // Absolute path of an asset; empty for a path that would leave the asset folder.
    static QString path(const QString &relative);

    Q_INVOKABLE QUrl url(const QString &relative) const;

private:
    AppAssets() = default;
};
