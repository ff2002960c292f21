#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class NetworkBuilderScreenModel;
struct NetDevice;

// The desktop of one PC of the builder's network: home tiles, the install centre and five
// programs. It changes the PC's programs in place; the builder only redraws, nothing here
// records an undo step. A program view's own state (terminal lines, the browsed page, a typed
// mail) lives until another view is opened.
class PcDesktopModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NetworkBuilderScreenModel *builder READ builder WRITE setBuilder NOTIFY changed)
    Q_PROPERTY(QString pcId READ pcId NOTIFY changed)
    Q_PROPERTY(bool networkRunning READ networkRunning NOTIFY changed)
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString pcName READ pcName NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantList installRows READ installRows NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QStringList terminalLines READ terminalLines NOTIFY terminalChanged)
    Q_PROPERTY(QString browserAddress READ browserAddress NOTIFY browserChanged)
    Q_PROPERTY(QString browserStatus READ browserStatus NOTIFY browserChanged)
    Q_PROPERTY(bool browserHasPage READ browserHasPage NOTIFY browserChanged)
    Q_PROPERTY(QString browserText READ browserText NOTIFY browserChanged)
    Q_PROPERTY(bool webRunning READ webRunning NOTIFY changed)
    Q_PROPERTY(QString webTitle READ webTitle NOTIFY changed)
    Q_PROPERTY(QString webPort READ webPort NOTIFY changed)
    Q_PROPERTY(QString webHtml READ webHtml NOTIFY changed)
    Q_PROPERTY(QString webHint READ webHint NOTIFY changed)
    Q_PROPERTY(QString mailAddress READ mailAddress NOTIFY changed)
    Q_PROPERTY(QString mailResult READ mailResult NOTIFY mailChanged)
    Q_PROPERTY(bool mailServerRunning READ mailServerRunning NOTIFY changed)
    Q_PROPERTY(QString mailDomain READ mailDomain NOTIFY changed)
    Q_PROPERTY(QVariantList mailbox READ mailbox NOTIFY changed)

public:
    explicit PcDesktopModel(QObject *parent = nullptr);

    NetworkBuilderScreenModel *builder() const { return m_builder; }
    void setBuilder(NetworkBuilderScreenModel *builder);
    QString pcId() const { return m_pcId; }
    bool networkRunning() const { return m_running; }
    QString view() const { return m_view; }
    QString pcName() const;
    QString headerLine() const;
    QVariantList tiles() const;
    QVariantList installRows() const;
    QString prompt() const { return pcName() + QStringLiteral(">"); }
    QStringList terminalLines() const { return m_terminal; }
    QString browserAddress() const { return m_address; }
    QString browserStatus() const { return m_status; }
    bool browserHasPage() const { return m_page.has_value(); }
    // The page stripped to text, or the placeholder without a page.
    QString browserText() const;
    bool webRunning() const;
    QString webTitle() const;
    QString webPort() const;
    QString webHtml() const;
    QString webHint() const;
    QString mailAddress() const;
    QString mailResult() const { return m_mailResult; }
    bool mailServerRunning() const;
    QString mailDomain() const;
    QVariantList mailbox() const;

    // Opens on the home view for this PC; a PC without programs gets the default set first.
    // The running flag stays as given for the life of the dialog.
    Q_INVOKABLE void openFor(const QString &pcId);
    // "home", "install", "terminal", "browser", "webServer", "mailClient", "mailServer".
    Q_INVOKABLE void showView(const QString &view);
    Q_INVOKABLE void install(const QString &key);
    Q_INVOKABLE void runCommand(const QString &line);
    Q_INVOKABLE void go(const QString &address);
    Q_INVOKABLE void setWebRunning(bool on);
    Q_INVOKABLE void editWebTitle(const QString &text);
    Q_INVOKABLE void editWebPort(const QString &text);
    Q_INVOKABLE void editWebHtml(const QString &text);
    Q_INVOKABLE void editMailAddress(const QString &text);
    // True when the mail was delivered (the form then empties its fields).
    Q_INVOKABLE bool sendMail(const QString &to, const QString &subject, const QString &body);
    Q_INVOKABLE void setMailServerRunning(bool on);
    Q_INVOKABLE void editMailDomain(const QString &text);
    // The dialog closed for the PC editor: the builder opens it.
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();
    void terminalChanged();
    void browserChanged();
    void mailChanged();

private:
    NetDevice *pc() const;
    // The PC changed: the builder redraws, then the dialog.
    void bump();
    void resetProgramState();

    QPointer<NetworkBuilderScreenModel> m_builder;
    QString m_pcId;
    bool m_running = false;
    QString m_view = QStringLiteral("home");
    QStringList m_terminal;
    QString m_address;
    QString m_status;
    std::optional<QString> m_page;
    QString m_mailResult;
};
