#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The first page: logo, title and slogan, handing over to the main menu after 1600 ms.
class SplashScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl logoSource READ logoSource NOTIFY changed)
    Q_PROPERTY(QString slogan READ slogan NOTIFY changed)
    Q_PROPERTY(int handOverMs READ handOverMs CONSTANT)
    Q_PROPERTY(int animationMs READ animationMs CONSTANT)
    // The main menu's page, compiled while the splash shows.
    Q_PROPERTY(QUrl nextPageUrl READ nextPageUrl CONSTANT)

public:
    static constexpr int kHandOverMs = 1600;
    static constexpr int kAnimationMs = 900;
    static constexpr int kNextPageFadeMs = 350;
    static constexpr const char *kNextScreen = "ModuleSelectionScreen";

    explicit SplashScreenModel(QObject *parent = nullptr);

    QUrl logoSource() const;
    QString slogan() const;
    int handOverMs() const { return kHandOverMs; }
    int animationMs() const { return kAnimationMs; }
    QUrl nextPageUrl() const;

    // Replaces the page with the main menu (when that screen exists).
    Q_INVOKABLE bool goNext();

Q_SIGNALS:
    void changed();
};
