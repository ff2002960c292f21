#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Opens the agreement form as a full-screen page and answers true only after a recorded
// acceptance; closing it any other way answers false.
QCoro::Task<bool> showInstructorAvvDialog();

// The agreement form: validation, the acceptance and saving the agreement document.
class InstructorAvvFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page, for snack bars and to know it is still shown.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(QString initialEmail READ initialEmail CONSTANT)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString pdfUrl READ pdfUrl CONSTANT)

public:
    explicit InstructorAvvFormModel(QObject *parent = nullptr);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    QString initialEmail() const { return {}; }
    bool submitting() const { return m_submitting; }
    QString errorText() const { return m_error; }
    QString pdfUrl() const;

    // "Pflichtfeld" for a missing or blank value, else empty.
    Q_INVOKABLE static QString requiredError(const QString &value);
    // The required rule, then "@" and "." in the trimmed value.
    Q_INVOKABLE static QString emailError(const QString &value);

    // Fields by the store's names (organization, street, zip, city, fullName, role, email),
    // validated by the page before.
    Q_INVOKABLE void submit(const QVariantMap &fields);
    Q_INVOKABLE void downloadPdf();
    Q_INVOKABLE void clearError();

Q_SIGNALS:
    void changed();
    // The acceptance was recorded for this (trimmed) organisation: the page confirms and closes.
    void accepted(const QString &organization);

private:
    static QCoro::Task<void> runSubmit(QPointer<InstructorAvvFormModel> self, QVariantMap fields);
    static QCoro::Task<void> runDownload(QPointer<InstructorAvvFormModel> self);
    bool shown() const;
    void setError(const QString &text);

    QPointer<QQuickItem> m_page;
    bool m_submitting = false;
    QString m_error;
};
