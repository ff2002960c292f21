/*
 * Backs the desktop dialog of one PC with data that QML reads through properties. The builder must
 * be set before openFor(), which stores the PC's id and takes the running flag once; after that,
 * pc() finds the device in the builder's document by that id for each call. Edits to programs go
 * straight into that device, and most of them end in bump(), which tells the builder first and the
 * dialog second. Terminal, browser and mail results live in this object alone, each with its own
 * signal, and resetProgramState() wipes them on opening and on each accepted view change.
 */
#include "pc_desktop_dialog.h"

#include "models/pc_desktop.h"
#include "models/pc_service_simulator.h"
#include "providers/app_l10n.h"
#include "screens/network_builder_screen.h"
#include "services/net_ui_messages.h"

namespace {

const QString kGreeting = QStringLiteral("Tippe help und Enter.");

QVariantMap tileMap(const PcDesktop::Tile &t)
{
    return {{QStringLiteral("key"), t.key},
            {QStringLiteral("icon"), t.icon},
            {QStringLiteral("title"), t.title},
            {QStringLiteral("subtitle"), t.subtitle},
            {QStringLiteral("active"), t.active}};
}

// Built anew on each call, so a language switched while the dialog is open applies from the next
// command, page or mail on. Lines already in the terminal keep their old language.
NetUiMessages messages()
{
    return NetUiMessages::forLanguage(AppL10n::instance()->language());
}

} // namespace

PcDesktopModel::PcDesktopModel(QObject *parent) : QObject(parent)
{
    resetProgramState();
}

// Does not read the running flag again: a builder set after openFor() leaves m_running as it was
// until the next openFor().
void PcDesktopModel::setBuilder(NetworkBuilderScreenModel *builder)
{
    if (builder == m_builder)
        return;
    m_builder = builder;
    Q_EMIT changed();
}

// Null without a builder, without an id, or when the document no longer holds the device, so
// callers check it before use. The pointer is fetched per call and not stored, because the
// document belongs to the builder and its device list can change between two calls. m_builder is a
// QPointer and turns null by itself when the builder is destroyed.
NetDevice *PcDesktopModel::pc() const
{
    return m_builder && !m_pcId.isEmpty() ? m_builder->mutableDocument().devices.find(m_pcId) : nullptr;
}

void PcDesktopModel::bump()
{
    if (m_builder)
        m_builder->deviceEdited();
    Q_EMIT changed();
}

void PcDesktopModel::resetProgramState()
{
    m_terminal = {kGreeting};
    m_address = QStringLiteral("http://");
    m_status.clear();
    m_page.reset();
    m_mailResult.clear();
    Q_EMIT terminalChanged();
    Q_EMIT browserChanged();
    Q_EMIT mailChanged();
}

void PcDesktopModel::openFor(const QString &pcId)
{
    m_pcId = pcId;
    // A snapshot: go() and sendMail() test this flag and not the builder, so starting the network
    // later has no effect on an open dialog.
    m_running = m_builder && m_builder->running();
    m_view = QStringLiteral("home");
    // Needs m_pcId from above, as pc() searches by it. The default programs must exist before
    // `changed` makes QML read the tiles and the web and mail properties.
    if (NetDevice *d = pc())
        PcDesktop::ensureApps(*d);
    resetProgramState();
    Q_EMIT changed();
}

// An unknown name is ignored and the current view keeps its state. Naming the view that is already
// open still resets it, since there is no test for equality.
void PcDesktopModel::showView(const QString &view)
{
    static const QStringList views{QStringLiteral("home"),     QStringLiteral("install"),    QStringLiteral("terminal"),
                                   QStringLiteral("browser"),  QStringLiteral("webServer"),  QStringLiteral("mailClient"),
                                   QStringLiteral("mailServer")};
    if (!views.contains(view))
        return;
    // A program always starts fresh when it is opened again.
    m_view = view;
    resetProgramState();
    Q_EMIT changed();
}

QString PcDesktopModel::pcName() const
{
    const NetDevice *d = pc();
    return d ? d->name : QString();
}

QString PcDesktopModel::headerLine() const
{
    const NetDevice *d = pc();
    return d ? PcDesktop::headerLine(*d, m_running) : QString();
}

QVariantList PcDesktopModel::tiles() const
{
    QVariantList out;
    if (const NetDevice *d = pc()) {
        for (const PcDesktop::Tile &t : PcDesktop::homeTiles(*d))
            out.append(tileMap(t));
    }
    return out;
}

QVariantList PcDesktopModel::installRows() const
{
    QVariantList out;
    if (const NetDevice *d = pc()) {
        for (const PcDesktop::InstallRow &r : PcDesktop::installRows(*d)) {
            out.append(QVariantMap{{QStringLiteral("key"), r.key},
                                   {QStringLiteral("title"), r.title},
                                   {QStringLiteral("subtitle"), r.subtitle},
                                   {QStringLiteral("installed"), r.installed},
                                   {QStringLiteral("button"), r.button}});
        }
    }
    return out;
}

// Both the PC and the key must resolve before anything is written; an unknown key changes nothing
// and emits nothing.
void PcDesktopModel::install(const QString &key)
{
    NetDevice *d = pc();
    const auto software = PcDesktop::softwareOf(key);
    if (!d || !software)
        return;
    PcDesktop::install(*d, *software);
    bump();
}

// Echoes the line behind the prompt, then adds the output. For a PC named "PC1" and the line
// "help", the terminal gains "PC1> help" and below it the answer. The running flag is not tested
// here; the command goes to the simulator either way.
void PcDesktopModel::runCommand(const QString &line)
{
    const NetDevice *d = pc();
    if (!d || !m_builder)
        return;
    m_terminal.append(prompt() + QStringLiteral(" ") + line);
    const NetworkSaveDocument &doc = m_builder->document();
    const ConsoleExecResult result = PcServiceSimulator::exec(doc.devices, doc.links, messages(), m_pcId, line);
    // kClear is a marker and not text to show. It also wipes the line echoed just above, so the
    // terminal ends up with no lines at all, not even the greeting. Empty output leaves just the
    // echoed line.
    if (result.output == ConsoleExecResult::kClear)
        m_terminal.clear();
    else if (!result.output.isEmpty())
        m_terminal.append(result.output);
    Q_EMIT terminalChanged();
}

QString PcDesktopModel::browserText() const
{
    if (m_page)
        return PcDesktop::stripHtml(*m_page);
    return m_running ? QStringLiteral("URL eingeben und Go tippen.") : QStringLiteral("Netzwerk starten, dann browsen.");
}

// With the network stopped nothing is fetched and the status tells the user to start it. Either
// way the status, page and address are all set before the single browserChanged, so QML does not
// see a new status beside an old page.
void PcDesktopModel::go(const QString &address)
{
    if (!pc() || !m_builder)
        return;
    m_address = address;
    HttpFetchResult result;
    if (m_running) {
        const NetworkSaveDocument &doc = m_builder->document();
        result = PcServiceSimulator::fetchHttp(m_pcId, doc.devices, doc.links, messages(), address);
    } else {
        result.status = QStringLiteral("Netzwerk zuerst starten.");
    }
    m_status = result.status;
    // Without a good result the earlier page is dropped, so browserText() falls back to its
    // placeholder and does not show a page from another address.
    if (result.ok)
        m_page = result.html;
    else
        m_page.reset();
    // The address reported by the fetch replaces the typed one; when none is reported, the user's
    // text stays in the bar.
    if (!result.url.isEmpty())
        m_address = result.url;
    Q_EMIT browserChanged();
}

bool PcDesktopModel::webRunning() const
{
    const NetDevice *d = pc();
    return d && d->apps && d->apps->webServer.running;
}

QString PcDesktopModel::webTitle() const
{
    const NetDevice *d = pc();
    return d && d->apps ? d->apps->webServer.title : QString();
}

QString PcDesktopModel::webPort() const
{
    const NetDevice *d = pc();
    return d && d->apps ? QString::number(d->apps->webServer.port) : QString();
}

QString PcDesktopModel::webHtml() const
{
    const NetDevice *d = pc();
    return d && d->apps ? d->apps->webServer.html : QString();
}

QString PcDesktopModel::webHint() const
{
    const NetDevice *d = pc();
    return d ? PcDesktop::webServerHint(*d) : QString();
}

void PcDesktopModel::setWebRunning(bool on)
{
    NetDevice *d = pc();
    if (!d)
        return;
    // Has to come before the next line, which uses d->apps without a check.
    PcDesktop::ensureApps(*d);
    d->apps->webServer.running = on;
    // Starting the server marks it as installed as well; stopping it leaves that mark alone, so
    // the program stays on the PC.
    if (on)
        d->apps->webServer.installed = true;
    bump();
}

// The page fields store as typed and redraw nothing: the field keeps its caret.
void PcDesktopModel::editWebTitle(const QString &text)
{
    if (NetDevice *d = pc(); d && d->apps)
        d->apps->webServer.title = text;
}

// Text that parsePort() rejects, as can happen halfway through typing, keeps the last good port in
// the device.
void PcDesktopModel::editWebPort(const QString &text)
{
    NetDevice *d = pc();
    const auto port = PcDesktop::parsePort(text);
    if (d && d->apps && port)
        d->apps->webServer.port = *port;
}

void PcDesktopModel::editWebHtml(const QString &text)
{
    if (NetDevice *d = pc(); d && d->apps)
        d->apps->webServer.html = text;
}

QString PcDesktopModel::mailAddress() const
{
    const NetDevice *d = pc();
    return d && d->apps ? d->apps->mailClient.address : QString();
}

// Tells the builder but does not emit `changed`: the stored address is trimmed, and a refresh
// would write it back into the field during typing. "a@b " is stored as "a@b" while the field
// keeps its space.
void PcDesktopModel::editMailAddress(const QString &text)
{
    NetDevice *d = pc();
    if (!d || !d->apps)
        return;
    d->apps->mailClient.address = text.trimmed();
    if (m_builder)
        m_builder->deviceEdited();
}

// Without a PC, a builder or a running network it returns false and leaves the previous result
// message in place. Otherwise the message is shown for success and failure alike, but bump()
// follows success only, as a refused mail gives nothing new to redraw.
bool PcDesktopModel::sendMail(const QString &to, const QString &subject, const QString &body)
{
    if (!pc() || !m_builder || !m_running)
        return false;
    // The mutable document is needed because delivery changes devices in it, possibly a different
    // PC from the one shown here.
    NetworkSaveDocument &doc = m_builder->mutableDocument();
    const MailSendResult result = PcServiceSimulator::sendMail(m_pcId, doc.devices, doc.links, messages(), to, subject, body);
    m_mailResult = result.message;
    Q_EMIT mailChanged();
    if (result.ok)
        bump();
    return result.ok;
}

bool PcDesktopModel::mailServerRunning() const
{
    const NetDevice *d = pc();
    return d && d->apps && d->apps->mailServer.running;
}

QString PcDesktopModel::mailDomain() const
{
    const NetDevice *d = pc();
    return d && d->apps ? d->apps->mailServer.domain : QString();
}

// Rows keep the order of the stored mailbox. A PC without programs gives an empty list.
QVariantList PcDesktopModel::mailbox() const
{
    QVariantList out;
    const NetDevice *d = pc();
    if (!d || !d->apps)
        return out;
    for (const MailMessage &m : d->apps->mailServer.mailbox) {
        out.append(QVariantMap{{QStringLiteral("subject"), m.subject},
                               {QStringLiteral("from"), m.from},
                               {QStringLiteral("body"), m.body}});
    }
    return out;
}

void PcDesktopModel::setMailServerRunning(bool on)
{
    NetDevice *d = pc();
    if (!d)
        return;
    PcDesktop::ensureApps(*d);
    d->apps->mailServer.running = on;
    if (on)
        d->apps->mailServer.installed = true;
    bump();
}

void PcDesktopModel::editMailDomain(const QString &text)
{
    NetDevice *d = pc();
    if (!d || !d->apps)
        return;
    const QString domain = text.trimmed();
    // A blank domain is stored as "local", so the server is not left without one. As `changed` is
    // not emitted, the field itself stays blank until the next refresh.
    d->apps->mailServer.domain = domain.isEmpty() ? QStringLiteral("local") : domain;
    if (m_builder)
        m_builder->deviceEdited();
}

void PcDesktopModel::openSettings()
{
    if (m_builder && pc())
        m_builder->choosePcAction(m_pcId, QStringLiteral("settings"));
}
