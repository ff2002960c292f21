#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The achievements page: every badge by category, the unlocked ones in their rarity colour,
// the secret ones hidden until found. Reads only; follows the store while open.
class AchievementsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    // Each section: label, icon, tiles; each tile: nr, title, subtitle, rarity, color,
    // greyColor (the placeholder of a locked badge), unlocked, hidden, image (empty: the placeholder).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)

public:
    explicit AchievementsScreenModel(QObject *parent = nullptr);

    bool loaded() const;
    QString countLine() const;
    QVariantList sections() const;

Q_SIGNALS:
    void changed();
};
