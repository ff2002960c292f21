#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The classroom-server entry of the settings page: the address and certificate fingerprint
// the app connects to at its next start, checked before they are saved. VELTARO_SERVER, when
// set, wins over the saved entry, and the page says so.
class ClassroomServerSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool fromEnvironment READ fromEnvironment CONSTANT)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY changed)
    Q_PROPERTY(QString addressError READ addressError NOTIFY changed)
    Q_PROPERTY(QString fingerprintError READ fingerprintError NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    // The server in use refused for its certificate; empty otherwise.
    Q_PROPERTY(QString linkError READ linkError NOTIFY changed)

public:
    explicit ClassroomServerSettings(QObject *parent = nullptr);

    QString subtitle() const;
    bool fromEnvironment() const;
    QString address() const { return m_address; }
    QString fingerprint() const { return m_fingerprint; }
    QString addressError() const { return m_addressError; }
    QString fingerprintError() const { return m_fingerprintError; }
    QString saveError() const { return m_saveError; }
    QString linkError() const;

    // Both empty: back to the store on this device. True when saved; otherwise the error
    // properties say what is wrong and nothing was changed.
    Q_INVOKABLE bool save(const QString &address, const QString &fingerprint);
    Q_INVOKABLE void edited();

Q_SIGNALS:
    void changed();

private:
    void load();

    QString m_address, m_fingerprint;
    bool m_damaged = false;
    QString m_addressError, m_fingerprintError, m_saveError;
};
