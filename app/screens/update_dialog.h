#pragma once

#include "screens/pending_answer.h"
#include "services/app_update_prompt.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The interface of the update check: the dialog on the root navigator that says a newer
// version is there. Created once by the root frame, which installs it as the check's interface.
class UpdateDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY dialogChanged)
    Q_PROPERTY(QString message READ message NOTIFY dialogChanged)
    Q_PROPERTY(QString laterText READ laterText NOTIFY dialogChanged)
    Q_PROPERTY(QString updateText READ updateText NOTIFY dialogChanged)
    // A forced update has no "later" and cannot be closed by a tap outside.
    Q_PROPERTY(bool force READ force NOTIFY dialogChanged)

public:
    explicit UpdateDialogModel(QObject *parent = nullptr);
    ~UpdateDialogModel() override;

    QString title() const { return m_dialog.title; }
    QString message() const { return m_dialog.message; }
    QString laterText() const { return m_dialog.laterText; }
    QString updateText() const { return m_dialog.updateText; }
    bool force() const { return m_dialog.force; }

    // The dialog closed: "later", "update", or empty when it was closed by a tap outside.
    Q_INVOKABLE void answer(const QString &answer);

Q_SIGNALS:
    void dialogChanged();
    // The root frame opens the dialog with the texts above.
    void openRequested();

private:
    static QCoro::Task<QString> present(QPointer<UpdateDialogModel> self, AppUpdatePrompt::Dialog dialog);

    AppUpdatePrompt::Dialog m_dialog;
    PendingAnswer<QString> m_answer;
};
