#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The info page: the version and the operator's privacy-policy and imprint pages, each row
// shown only when the build names its address.
class InfoScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionLabel READ versionLabel CONSTANT)
    Q_PROPERTY(bool hasPrivacyPolicy READ hasPrivacyPolicy CONSTANT)
    Q_PROPERTY(bool hasImprint READ hasImprint CONSTANT)

public:
    explicit InfoScreenModel(QObject *parent = nullptr);

    QString versionLabel() const;
    bool hasPrivacyPolicy() const;
    bool hasImprint() const;

    // Opens the page when it can be opened; otherwise nothing happens.
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void openImprint();
};
