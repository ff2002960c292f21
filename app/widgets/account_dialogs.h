#pragma once

#include "utils/app_singleton.h"

// The account dialogs over a page, awaited from C++, and their QML entry points.
//
//   co_await showAppLoginDialog(page);                    // returns when the dialog closed
//   if (CloudAuth::instance().currentUser()) ...           // test again: the user may have gone back
//   QString nick = co_await ensureNicknameForCurrentUser(page);   // picker when there is none
//   std::optional<QString> changed = co_await showNicknameChangeDialog(page);
//
// From QML: Accounts.showAppLoginDialog(item, function() {...}),
// Accounts.showNicknameChangeDialog(item, function(nickname) {...}) (empty: nothing changed),
// Accounts.ensureNickname(item, function(nickname, error) {...}), Accounts.openModuleSelection().

#include "l10n/localized_text.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// Handed to a dialog as its "handle": the dialog reports its result through it when it closes.
class DialogHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DialogHandle(QObject *parent = nullptr) : QObject(parent) {}
    bool isFinished() const { return m_finished; }
    QVariant result() const { return m_result; }
    // Only the first call counts.
    Q_INVOKABLE void finish(const QVariant &result = {});

Q_SIGNALS:
    void finished(const QVariant &result);

private:
    bool m_finished = false;
    QVariant m_result;
};

// The item is alive and in a window, and not inside a closed dialog.
bool isShown(const QPointer<QQuickItem> &item);

// Opens widgets/<file> over the context's window with the given properties plus "handle" and
// "opener", and gives the dialog's result when it closes (nothing when it cannot open).
QCoro::Task<QVariant> openAccountDialog(QPointer<QQuickItem> context, QString file, QVariantMap properties = {});
// The same for any QML file of the application's module, e.g.
// "qrc:/Veltaro/Instructor/screens/reports/ReportChoiceSheet.qml".
QCoro::Task<QVariant> openQmlDialog(QPointer<QQuickItem> context, QUrl url, QVariantMap properties = {});

QCoro::Task<void> showAppLoginDialog(QPointer<QQuickItem> context);
QCoro::Task<std::optional<QString>> showNicknamePickerDialog(QPointer<QQuickItem> context);
QCoro::Task<std::optional<QString>> showNicknameChangeDialog(QPointer<QQuickItem> context);

// The signed-in user's nickname; asks with the picker when there is none. Callers that come
// while a check runs share it (one picker). Fails with "Kein Spielername gewählt" when the
// picker closes without a name, and with the store's errors.
QCoro::Task<QString> ensureNicknameForCurrentUser(QPointer<QQuickItem> context);

// Pushes a registered screen and gives what it left in its `pageResult` when it closed
// (nothing when it could not be pushed). Every AppPage reports its closing to `closeHandle`.
QCoro::Task<QVariant> pushScreenAndWait(QString screen, QVariantMap properties = {});

// Back to the main menu as the only page.
void openModuleSelection();

// A snack bar on the current page when the page is still shown (or no page is named).
void showAccountToast(const QPointer<QQuickItem> &page, const QString &text, bool error = false);
// From now on: when the classroom server signs this app out because another app of its profile
// took its place, a snack bar over whatever page is shown says so at once.
void announceDisplacements();

// German, English or Spanish by the active language.
QString chooseAccountText(const LocalizedText &text);

class AccountsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Accounts)
    QML_SINGLETON
public:
    static AccountsQml *instance();
    friend class AppSingleton<AccountsQml>;
    static AccountsQml *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void showAppLoginDialog(QQuickItem *context, const QJSValue &done = QJSValue());
    Q_INVOKABLE void showNicknameChangeDialog(QQuickItem *context, const QJSValue &done = QJSValue());
    Q_INVOKABLE void ensureNickname(QQuickItem *context, const QJSValue &done = QJSValue());
    Q_INVOKABLE void openModuleSelection();

private:
    AccountsQml() = default;
};
