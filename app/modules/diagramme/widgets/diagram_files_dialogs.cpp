/*
 * Opens the module's QML dialogs from C++ as coroutines and backs the list dialog that opens,
 * creates and deletes stored diagrams. openDialog() creates the component, passes it a
 * DialogHandle and suspends until that handle reports or is destroyed; the two entry functions
 * turn the resulting map into typed values. The model's methods start detached tasks against
 * DiagramStore, and what the user picks ends up in m_result, followed by finished(). Since the
 * dialog can go away during a store call, each task checks a QPointer to the model before touching
 * members again.
 */
#include "modules/diagramme/widgets/diagram_files_dialogs.h"

#include "modules/diagramme/services/diagram_store.h"
#include "providers/app_l10n.h"
#include "utils/debug_log.h"
#include "utils/json_util.h"
#include "utils/run_detached.h"
#include "widgets/account_dialogs.h"
#include "widgets/screen_support.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <coroutine>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

namespace {

// Resumes the waiting coroutine once the dialog has reported or has gone away.
struct DialogClosed {
    // Awaited once per dialog. Two signals can end the wait, finished() and destroyed(), and a
    // coroutine handle may be resumed only once per suspension, so both go through one shared
    // flag.
    explicit DialogClosed(DialogHandle *h) : handle(h) {}

    QPointer<DialogHandle> handle;
    std::vector<QMetaObject::Connection> connections;

    // A handle that finished while the dialog was opening has already sent its signal; suspending
    // then would wait for one that has passed.
    bool await_ready() const { return !handle || handle->isFinished(); }
    void await_suspend(std::coroutine_handle<> h)
    {
        // Shared by both lambdas rather than kept in this struct, because resuming can run the
        // coroutine to its end and destroy the struct with its frame while a lambda is still
        // executing. It also stops a second finished() already queued, which disconnecting does
        // not take back.
        auto resumed = std::make_shared<bool>(false);
        auto resume = [h, resumed] {
            if (!*resumed) {
                *resumed = true;
                h.resume();
            }
        };
        // Queued, so the coroutine goes on from the event loop after the code that emitted
        // finished() has returned, not in the middle of it. If the handle dies before delivery, Qt
        // drops the queued call and the destroyed() connection below resumes instead.
        connections.push_back(
            QObject::connect(handle, &DialogHandle::finished, handle, [resume] { resume(); }, Qt::QueuedConnection));
        connections.push_back(QObject::connect(handle, &QObject::destroyed, [resume] { resume(); }));
    }
    void await_resume()
    {
        for (const auto &c : connections)
            QObject::disconnect(c);
    }
};

// Opens widgets/<file> of this module over the context's window with the given properties
// plus "handle" and "opener"; the dialog's result when it closes, nothing when it cannot open.
QCoro::Task<QVariant> openDialog(QPointer<QQuickItem> context, QString file, QVariantMap properties)
{
    // The parameters are taken by value because they must outlive the suspension below; a
    // reference to a caller's temporary could dangle by then.
    if (!isShown(context))
        co_return QVariant();
    QQmlEngine *engine = qmlEngine(context.data());
    if (!engine)
        co_return QVariant();
    QQuickWindow *window = context->window();
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Veltaro/Diagramme/widgets/") + file));
    if (!component.isReady()) {
        logComponent(QStringLiteral("DiagramFiles"), file + QStringLiteral(": ") + component.errorString());
        co_return QVariant();
    }
    // Without a parent until the dialog exists, so the failure path below has to delete it by
    // hand.
    auto *handle = new DialogHandle;
    properties.insert(QStringLiteral("handle"), QVariant::fromValue<QObject *>(handle));
    properties.insert(QStringLiteral("opener"), QVariant::fromValue<QObject *>(context.data()));
    properties.insert(QStringLiteral("parent"), QVariant::fromValue<QObject *>(window->contentItem()));
    QQmlContext *qmlCtx = qmlContext(context.data());
    QObject *dialog = component.createWithInitialProperties(properties, qmlCtx ? qmlCtx : engine->rootContext());
    if (!dialog) {
        logComponent(QStringLiteral("DiagramFiles"), file + QStringLiteral(": ") + component.errorString());
        delete handle;
        co_return QVariant();
    }
    // Keeps the QML garbage collector from deleting the dialog; its lifetime now hangs on the
    // window. Closing the window destroys the dialog and with it the handle, which ends the wait
    // with an empty result.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(window);
    handle->setParent(dialog);
    QPointer<QObject> guard(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    DialogClosed closed(handle);
    co_await closed;
    // Read before the dialog is scheduled for deletion, since the handle is its child and goes
    // with it.
    const QVariant result = handle ? handle->result() : QVariant();
    if (guard)
        guard->deleteLater();
    co_return result;
}

QString chosen(const LocalizedText &text)
{
    return text.in(AppL10n::instance()->language());
}

} // namespace

QCoro::Task<std::optional<DiagramOpenResult>> showDiagramOpenDialog(QPointer<QQuickItem> context, QString newTitle,
                                                                    DiagramKind kind)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("kind"), DiagramKindX::name(kind));
    properties.insert(QStringLiteral("newTitle"), newTitle);
    const QString file = QStringLiteral("DiagramOpenDialog.qml");
    const QVariantMap result = (co_await openDialog(context, file, properties)).toMap();
    // The presence of keys carries the choice: no "title" means the dialog was left without one,
    // "title" alone means a new diagram, and "title" with "id" means a stored one. An empty title
    // still counts as a choice.
    if (!result.contains(QStringLiteral("title")))
        co_return std::nullopt;
    DiagramOpenResult opened;
    opened.title = result.value(QStringLiteral("title")).toString();
    if (result.contains(QStringLiteral("id"))) {
        opened.id = result.value(QStringLiteral("id")).toString();
        // Carried as text, so the document keeps its key order.
        // Any valid JSON goes on: the editor says when it is not its kind of document.
        opened.json = json::parse(result.value(QStringLiteral("json")).toString().toUtf8());
        // Text that does not parse becomes a JSON null, so an opened entry carries a document
        // value either way.
        if (!opened.json)
            opened.json = nlohmann::ordered_json();
    }
    co_return opened;
}

QCoro::Task<std::optional<QString>> promptDiagramName(QPointer<QQuickItem> context, QString initialTitle)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("initialTitle"), initialTitle);
    const QString file = QStringLiteral("DiagramNamePrompt.qml");
    const QVariantMap result = (co_await openDialog(context, file, properties)).toMap();
    // A dialog that could not open or was dismissed without a result gives an empty map, which
    // reads here as not accepted with empty text.
    co_return diagramPromptName(result.value(QStringLiteral("accepted")).toBool(),
                                result.value(QStringLiteral("text")).toString());
}

DiagramOpenDialogModel::DiagramOpenDialogModel(QObject *parent) : QObject(parent)
{
    // The title and the texts in the list depend on the language, so a language change has to make
    // the bindings read them again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &DiagramOpenDialogModel::changed);
}

void DiagramOpenDialogModel::setKindName(const QString &name)
{
    // An unknown name leaves the previous kind in force and only logs.
    const std::optional<DiagramKind> kind = DiagramKindX::fromName(name);
    if (!kind) {
        logComponent(QStringLiteral("DiagramOpenDialogModel"), QStringLiteral("unknown kind ") + name);
        return;
    }
    if (*kind == m_kind)
        return;
    m_kind = *kind;
    Q_EMIT changed();
}

void DiagramOpenDialogModel::setNewTitle(const QString &title)
{
    if (title == m_newTitle)
        return;
    m_newTitle = title;
    Q_EMIT changed();
}

void DiagramOpenDialogModel::setOpener(QQuickItem *opener)
{
    if (opener == m_opener)
        return;
    m_opener = opener;
    Q_EMIT changed();
}

QString DiagramOpenDialogModel::title() const
{
    return chosen(DiagramKindX::localizedLabel(m_kind));
}

void DiagramOpenDialogModel::reload()
{
    // Not held back while another read is running: the newer run replaces the older one.
    runDetached(readList(), QStringLiteral("DiagramOpenDialogModel.reload"));
}

QCoro::Task<void> DiagramOpenDialogModel::readList()
{
    QPointer<DiagramOpenDialogModel> self(this);
    const DiagramKind kind = m_kind;
    // Numbers the runs so that only the latest one publishes. If run 3 is still waiting when run 4
    // starts, m_listRun is 4, and run 3 returns without touching the entries, the loading flag or
    // showing its failure.
    const int run = ++m_listRun;
    m_loading = true;
    Q_EMIT changed();
    QList<DiagramSaveMeta> list;
    // Kept until the run is known to be current, so a superseded read shows no message.
    std::optional<LocalizedText> failure;
    try {
        list = co_await DiagramStore::list(kind);
    } catch (const DiagramFileError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        const QString what = QString::fromStdString(e.what());
        // An exception's text exists in one language only, so it fills all three slots.
        failure = LocalizedText{what, what, what};
    }
    // A later reload has taken over, or the dialog is gone.
    if (!self || run != m_listRun)
        co_return;
    QVariantList entries;
    for (const DiagramSaveMeta &meta : list) {
        entries.append(QVariantMap{{QStringLiteral("id"), meta.id},
                                   {QStringLiteral("name"), meta.name},
                                   {QStringLiteral("updatedText"), diagramSavedAtText(meta.updatedAt)}});
    }
    // Replaced after a failure too: the list is then empty, and old entries do not stay on screen.
    m_entries = entries;
    m_loading = false;
    Q_EMIT changed();
    // The empty state shows, and the user learns why.
    if (failure)
        toast(*failure);
}

void DiagramOpenDialogModel::createNew()
{
    // No "id" key, which is how showDiagramOpenDialog() recognises a new diagram. The result is
    // set before finished() because listeners read it on that signal.
    m_result = QVariantMap{{QStringLiteral("title"), m_newTitle}};
    Q_EMIT finished();
}

void DiagramOpenDialogModel::openEntry(const QString &id, const QString &name)
{
    // Opening and deleting share m_busy, so a second click or a delete during a load is ignored,
    // not queued.
    if (m_busy)
        return;
    runDetached(openAndFinish(id, name), QStringLiteral("DiagramOpenDialogModel.openEntry"));
}

QCoro::Task<void> DiagramOpenDialogModel::openAndFinish(QString id, QString name)
{
    QPointer<DiagramOpenDialogModel> self(this);
    // Copied before the wait, so the load keeps the kind the entry was picked under.
    const DiagramKind kind = m_kind;
    m_busy = true;
    Q_EMIT changed();
    LocalizedText why;
    const std::optional<nlohmann::ordered_json> document = co_await DiagramStore::load(kind, id, &why);
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (!document) {
        toast(!why.isEmpty() ? why
                             : LocalizedText{QStringLiteral("Datei konnte nicht geladen werden."),
                                             QStringLiteral("The file could not be loaded."),
                                             QStringLiteral("No se pudo cargar el archivo.")});
        // The entry may no longer exist, so the list is read again and the dialog stays open for
        // another choice.
        reload();
        co_return;
    }
    // The document travels through QML as compact text; showDiagramOpenDialog() parses it back.
    m_result = QVariantMap{{QStringLiteral("id"), id},
                           {QStringLiteral("title"), name},
                           {QStringLiteral("json"), QString::fromUtf8(json::dumpCompact(*document))}};
    Q_EMIT finished();
}

QString DiagramOpenDialogModel::deleteQuestion(const QString &name) const
{
    return chosen({QStringLiteral("„%1“ wirklich löschen?").arg(name), QStringLiteral("Really delete “%1”?").arg(name),
                   QStringLiteral("¿Eliminar realmente “%1”?").arg(name)});
}

void DiagramOpenDialogModel::deleteEntry(const QString &id)
{
    if (m_busy)
        return;
    runDetached(deleteAndReload(id), QStringLiteral("DiagramOpenDialogModel.deleteEntry"));
}

QCoro::Task<void> DiagramOpenDialogModel::deleteAndReload(QString id)
{
    QPointer<DiagramOpenDialogModel> self(this);
    const DiagramKind kind = m_kind;
    m_busy = true;
    Q_EMIT changed();
    std::optional<LocalizedText> failure;
    try {
        co_await DiagramStore::remove(kind, id);
    } catch (const DiagramFileError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        const QString what = QString::fromStdString(e.what());
        failure = LocalizedText{what, what, what};
    }
    if (!self)
        co_return;
    // Cleared before the outcome is handled, so the user can try again after a failure; the reload
    // after a success shows its own m_loading state.
    m_busy = false;
    Q_EMIT changed();
    // A failed delete keeps the list as it is; the entry is still there.
    if (failure) {
        toast(*failure);
        co_return;
    }
    reload();
}

// Stays silent when the opener is no longer shown, for example when the user has left the page
// during a store call.
void DiagramOpenDialogModel::toast(const LocalizedText &text) const
{
    // Over the dialog, whose failure it is.
    if (isShown(m_opener))
        ScreenSupport::toastAboveDialogs(text);
}
