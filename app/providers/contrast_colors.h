#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// For QML: data colours (a tag, a rarity) adjusted until they read on their background.
class ContrastColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QColor readableOn(const QColor &foreground, const QColor &background, double minRatio = 4.5) const;
};
