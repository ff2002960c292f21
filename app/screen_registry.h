#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Every screen of the application, by name. Each screen registers itself beside its view
// model with VELTARO_REGISTER_SCREEN, so the navigator, the hubs and the screen tests
// find it without a hand-kept list.
class ScreenRegistry {
public:
    struct Screen {
        QString name;
        QUrl url;
    };

    // `qmlPath` is relative to the QML module, e.g. "screens/SplashScreen.qml".
    static void registerScreen(const QString &name, const QString &qmlPath);
    static void registerScreenUrl(const QString &name, const QUrl &url);
    static std::optional<QUrl> urlOf(const QString &name);
    static QList<Screen> all();
};

struct ScreenRegistration {
    ScreenRegistration(const char *name, const char *qmlPath)
    {
        ScreenRegistry::registerScreen(QString::fromLatin1(name), QString::fromLatin1(qmlPath));
    }
};

#define VELTARO_REGISTER_SCREEN(name, qmlPath) \
    static const ScreenRegistration screenRegistration_##name(#name, qmlPath)
