#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The SHA-1 generator page: a text hashed once typing pauses, or a chosen file hashed by streaming.
class Sha1GeneratorScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source NOTIFY changed)  // "text" or "file"
    Q_PROPERTY(QString hash READ hash NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString fileSize READ fileSize NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit Sha1GeneratorScreenModel(QObject *parent = nullptr);

    QString source() const { return m_source; }
    QString hash() const { return m_hash; }
    QString fileName() const { return m_fileName; }
    QString fileSize() const { return m_fileSize; }
    QString errorText() const { return m_error; }
    bool busy() const { return m_busy; }
    // The pause after the last edit before the text is hashed.
    static constexpr int kTextPauseMs = 150;

    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE void setSource(const QString &source);
    // The file dialog opens (busy), is cancelled, or delivers a file.
    Q_INVOKABLE void beginChoose();
    Q_INVOKABLE void cancelChoose();
    Q_INVOKABLE void chooseFile(const QUrl &file);
    Q_INVOKABLE void copy();

    // For tests: the running file hash, so they can wait for it.
    QCoro::Task<void> hashFile(QUrl file);

Q_SIGNALS:
    void changed();

private:
    void hashText();

    QTimer m_textPause;
    QString m_source = QStringLiteral("text");
    QString m_text;
    QString m_hash;
    QString m_fileName;
    QString m_fileSize;
    QString m_error;
    bool m_busy = false;
    // Bumped whenever the source changes; a file result of an older run is dropped.
    int m_generation = 0;
};
