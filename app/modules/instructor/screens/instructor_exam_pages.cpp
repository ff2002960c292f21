/*
 * Turns a stored exam task into a live exercise screen in two stages: first a screen name with its
 * start properties, then a QML object built below an exam scope. The name must resolve in
 * ScreenRegistry both when the properties are put together and when the page is built, and a stage
 * that fails yields none. The immediate and the deferred build share the same creation helper, so
 * both set properties before creation completes and give the scope ownership of the screen. The
 * deferred build reports through a callback and stops when its handle is destroyed.
 */
#include "modules/instructor/screens/instructor_exam_pages.h"

#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "utils/json_util.h"
#include "screen_registry.h"
#include "services/synced_store.h"

#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using veltaro::cloud::valueOf;

namespace {

// The returned names are lookup keys for ScreenRegistry::urlOf, so renaming a registered screen
// means changing its entry here too. Both subnetting kinds share one screen, and forKind tells
// them apart with a property.
const char *screenName(K kind)
{
    switch (kind) {
    case K::numberSystems: return "NumberSystemExerciseScreen";
    case K::downloadTime: return "DownloadExerciseScreen";
    case K::imageSize: return "ImageSizeExerciseScreen";
    case K::chmod: return "ChmodExerciseScreen";
    case K::raid: return "RaidExerciseScreen";
    case K::backup: return "BackupExerciseScreen";
    case K::parity: return "ParityExerciseScreen";
    case K::vlan: return "VlanExerciseScreen";
    case K::dns: return "DnsExerciseScreen";
    case K::arp: return "ArpExerciseScreen";
    case K::firewall: return "FirewallExerciseScreen";
    case K::eui64: return "Eui64ExerciseScreen";
    case K::routing: return "RoutingExerciseScreen";
    case K::subnettingV4: case K::subnettingV6: return "SubnettingScreen";
    case K::logic: return "LogicCircuitScreen";
    case K::venn: return "VennExerciseScreen";
    case K::networkFault: return "NetworkFaultExerciseScreen";
    case K::netzplan: return "NetzplanExerciseScreen";
    case K::gantt: return "GanttExerciseScreen";
    case K::nutzwertanalyse: return "NutzwertanalyseScreen";
    case K::topology: return "TopologyBuilderScreen";
    case K::networkBuilder: return "NetworkBuilderScreen";
    case K::pcBuilder: return "PcBuilderScreen";
    case K::umlClass: return "ClassDiagramScreen";
    case K::umlUseCase: return "UseCaseDiagramScreen";
    case K::umlSequence: return "SequenceDiagramScreen";
    case K::umlActivity: return "ActivityDiagramScreen";
    case K::umlState: return "StateDiagramScreen";
    case K::bpmn: return "BpmnDiagramScreen";
    case K::epk: return "EpkDiagramScreen";
    case K::erDiagram: return "ErDiagramScreen";
    case K::relModel: return "RelModelScreen";
    case K::handelsKalkulation: return "HandelsKalkulationScreen";
    case K::deckungsbeitrag: return "DeckungsbeitragScreen";
    case K::abschreibung: return "AbschreibungScreen";
    case K::wisoSozialversicherung: return "SozialversicherungScreen";
    case K::wisoKuendigung: return "KuendigungsfristScreen";
    case K::wisoGeschaeftsfaehigkeit: return "GeschaeftsfaehigkeitScreen";
    case K::wisoRechtsform: return "RechtsformScreen";
    case K::cryptoCaesar: return "CryptoCaesarExerciseScreen";
    case K::cryptoXor: return "CryptoXorExerciseScreen";
    case K::cryptoTlsOrder: return "CryptoTlsExerciseScreen";
    case K::httpRest: return "HttpRestExerciseScreen";
    case K::markupXml: return "MarkupXmlExerciseScreen";
    case K::markupJson: return "MarkupJsonExerciseScreen";
    case K::regex: return "RegexExerciseScreen";
    case K::handlungsschritt: return "HandlungsschrittExerciseScreen";
    }
    // Reached only by a kind without a case above. The switch has no default, so a compiler that
    // checks enum switches can point out a newly added kind.
    return "";
}

// Converts by way of JSON text: the cloud map is serialised, parsed by Qt and unpacked as an
// object. Text that does not parse to an object ends up as an empty map, not as an error.
QVariantMap toVariantMap(const veltaro::cloud::Map &map)
{
    const std::string json = SyncedStoreBase::jsonFromCloud(veltaro::cloud::Value(map)).dump();
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).toVariant().toMap();
}

} // namespace

// Splits the kinds into two property sets. Diagram kinds return early with the exam flags and a
// scenario title and ignore the other options; the rest are embedded and take the review options.
// Properties are only collected here, and names the screen does not declare are dropped later,
// when it is created.
std::optional<InstructorExamScreen> InstructorExamPages::forKind(InstructorGeneratedKind kind, InstructorDifficulty difficulty,
                                                                 int seed, const Options &options)
{
    const QString name = QString::fromLatin1(screenName(kind));
    if (!ScreenRegistry::urlOf(name))
        return std::nullopt;
    QVariantMap p{{QStringLiteral("seed"), seed}};
    if (InstructorExamLauncher::isDiagramKind(kind)) {
        p[QStringLiteral("exam")] = true;
        p[QStringLiteral("practice")] = false;
        p[QStringLiteral("difficulty")] = instructorDifficultyName(difficulty);
        p[QStringLiteral("scenarioTitle")] = options.scenarioTitle.value_or(QString());
        return InstructorExamScreen{name, p};
    }
    p[QStringLiteral("embedded")] = true;
    p[QStringLiteral("difficulty")] = instructorDifficultyName(difficulty);
    p[QStringLiteral("reviewRevealSolution")] = options.reviewRevealSolution;
    // Left out when there is no state to review, so the screen keeps its own default instead of
    // receiving an empty map.
    if (options.reviewState)
        p[QStringLiteral("reviewState")] = *options.reviewState;
    // The shared subnetting screen learns its variant only from this text: subnettingV6 gives
    // "v6", subnettingV4 gives "v4".
    if (kind == K::subnettingV4 || kind == K::subnettingV6)
        p[QStringLiteral("ipVersion")] = kind == K::subnettingV4 ? QStringLiteral("v4") : QStringLiteral("v6");
    if (kind == K::networkBuilder)
        p[QStringLiteral("kind")] = QStringLiteral("task");
    // Points, template and stored question reach only the action-step screen. taskScreen may fill
    // them for other kinds as well, where they have no effect.
    if (kind == K::handlungsschritt) {
        if (options.targetPoints)
            p[QStringLiteral("targetPoints")] = *options.targetPoints;
        if (!options.hsTemplate.isEmpty())
            p[QStringLiteral("hsTemplate")] = options.hsTemplate;
        if (options.frozenQuestion)
            p[QStringLiteral("frozenQuestion")] = *options.frozenQuestion;
    }
    return InstructorExamScreen{name, p};
}

// Reads the task's snapshot into Options and lets forKind choose the properties. A task without a
// generated kind gives none, as does a non-diagram task whose own kind is not generated.
std::optional<InstructorExamScreen> InstructorExamPages::taskScreen(const InstructorTaskRef &task, bool storedOnly,
                                                                    std::optional<QVariantMap> reviewState,
                                                                    bool reviewRevealSolution)
{
    const InstructorTaskSnapshot &content = task.content();
    // A snapshot without a seed opens with 0. generatedPage uses the same fallback, so the screen,
    // its scope and the page key agree on the seed.
    const int seed = content.seed.value_or(0);
    const std::optional<K> kind = content.generatedKind;
    if (!kind)
        return std::nullopt;
    // Diagram tasks open whatever their task kind (older ones were found by their title).
    if (!InstructorExamLauncher::isDiagramKind(*kind) && task.kind != InstructorTaskKind::generated)
        return std::nullopt;

    Options options;
    options.reviewState = std::move(reviewState);
    options.reviewRevealSolution = reviewRevealSolution;
    QString title = content.scenarioTitle.trimmed();
    if (content.expectedJson) {
        const veltaro::cloud::Map &doc = *content.expectedJson;
        const QString docTitle = valueOf(doc, QStringLiteral("title")).toString().trimmed();
        // Titles of action-step exams ("1. HS …", "… Pkt)") name the exam part, not the scenario.
        static const QRegularExpression partTitle(QStringLiteral("^\\d+\\.\\s*HS\\b"));
        // The stored document's title wins only over an empty title or one naming an exam part.
        // "2. HS Netzwerk" with the document title "Filiale" becomes "Filiale", while "Webshop"
        // stays "Webshop".
        if (!docTitle.isEmpty() && (title.isEmpty() || partTitle.match(title).hasMatch() || title.contains(u"Pkt)")))
            title = docTitle;
        // Either sign is enough to treat the document as an action step: its kind text or a parts
        // array. A document without the kind text is therefore still accepted if it has parts.
        if (valueOf(doc, QStringLiteral("kind")).toString() == u"handlungsschritt" || valueOf(doc, QStringLiteral("parts")).isArray())
            options.frozenQuestion = toVariantMap(doc);
    }
    if (storedOnly) {
        // An action step shows its stored task; any other screen draws its task from the seed,
        // which must give the stored one again.
        const bool shown = *kind == K::handlungsschritt
                               ? options.frozenQuestion && HandlungsschrittQuestion::tryFromJson(json::fromVariantMap(*options.frozenQuestion))
                               : InstructorExamLauncher::isDiagramKind(*kind) || InstructorGeneratedTasks::rebuild(task).has_value();
        // Diagram kinds always get past this check, as their stored content is not compared here.
        if (!shown)
            return std::nullopt;
    }
    if (!title.isEmpty())
        options.scenarioTitle = title;
    // The task's own points come before the snapshot's: 12 against a stored 20 gives 12, and 0
    // against 20 gives 20. With neither, the option stays unset and the screen is not given the
    // property.
    if (task.points > 0)
        options.targetPoints = int(task.points);
    else if (!content.targetPoints.isNull())
        options.targetPoints = int(content.targetPoints.toInt());
    options.hsTemplate = content.hsTemplate;
    return forKind(*kind, content.difficulty, seed, options);
}

// Joins the steps for a task: choose the screen, hand the controller the start state, then build
// at once. The start state is skipped in review mode, without a controller, or when the snapshot
// has none.
std::optional<InstructorExamPages::Page> InstructorExamPages::generatedPage(QQmlEngine &engine, const InstructorTaskRef &task,
                                                                            InstructorExamController *controller,
                                                                            bool reviewMode, bool reviewRevealSolution)
{
    // The preview shows a planned task again: only as it was stored.
    const std::optional<InstructorExamScreen> screen = taskScreen(task, reviewMode, std::nullopt, reviewRevealSolution);
    if (!screen)
        return std::nullopt;
    // Dereferencing this below is sound because taskScreen has already returned none for a task
    // without a kind.
    const std::optional<K> kind = task.content().generatedKind;
    const int seed = task.content().seed.value_or(0);
    // The page starts where the task's score counts from.
    if (controller && !reviewMode && task.content().startJson)
        controller->setStartState(QString::fromStdString(
            SyncedStoreBase::jsonFromCloud(veltaro::cloud::Value(*task.content().startJson)).dump()));
    // The start state has to be on the controller before this call, since the screen's bindings
    // and completion handlers run inside it.
    return embed(engine, *screen, controller, seed, reviewMode, InstructorExamLauncher::pageKey(*kind, seed, reviewMode));
}

namespace {

// Screens take what they know of; a property the screen lacks is left out. As initial
// properties: a plain write before the creation completes is undone by the screen's own
// initialiser where that is an expression (`property var seed: undefined`).
void setKnownProperties(QQmlComponent &component, QObject *object, const InstructorExamScreen &screen)
{
    QVariantMap known;
    for (auto it = screen.properties.cbegin(); it != screen.properties.cend(); ++it) {
        // indexOfProperty gives -1 for an undeclared name, so a misspelt key in forKind disappears
        // without a message.
        if (object->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            known.insert(it.key(), it.value());
    }
    // Works only between beginCreate and completeCreate, which is why create calls this helper
    // exactly there.
    component.setInitialProperties(object, known);
}

// The scope has no QObject parent, so the unique_ptr is its only owner until the page or the
// pending build takes it over.
std::unique_ptr<InstructorExamScope> newScope(InstructorExamController *controller, int seed, bool reviewMode,
                                              const QString &key)
{
    auto scope = std::make_unique<InstructorExamScope>(controller, seed, reviewMode);
    scope->setObjectName(key);
    return scope;
}

// The screen of a ready component below the scope, in one step; none when it fails.
std::optional<InstructorExamPages::Page> create(QQmlComponent &component, QQmlEngine &engine, const InstructorExamScreen &screen,
                                                std::unique_ptr<InstructorExamScope> scope)
{
    // Gives null when the component has errors or is not ready. The scope passed in is then
    // destroyed on return, so a failed build leaves nothing behind.
    QObject *object = component.beginCreate(engine.rootContext());
    if (!object) {
        qWarning("exam page %s: %s", qPrintable(screen.name), qPrintable(component.errorString()));
        return std::nullopt;
    }
    // Parented before completion, so the scope is already the screen's ancestor when bindings and
    // Component.onCompleted run. It also ties the lifetimes together: deleting the scope deletes
    // the screen, so a caller must keep the scope for as long as the item is shown.
    object->setParent(scope.get());
    setKnownProperties(component, object, screen);
    component.completeCreate();
    InstructorExamPages::Page page;
    page.scope = std::move(scope);
    // This sets no visual parent; the item appears only once the caller gives it one. It is null
    // if the screen's root object is not a QQuickItem.
    page.item = qobject_cast<QQuickItem *>(object);
    return page;
}

} // namespace

// Builds before returning, so the caller waits for compiling and creation. The component is local
// and may go afterwards, because the created screen belongs to the scope.
std::optional<InstructorExamPages::Page> InstructorExamPages::embed(QQmlEngine &engine, const InstructorExamScreen &screen,
                                                                    InstructorExamController *controller, int seed,
                                                                    bool reviewMode, const QString &key)
{
    const std::optional<QUrl> url = ScreenRegistry::urlOf(screen.name);
    if (!url)
        return std::nullopt;
    QQmlComponent component(&engine, *url);
    return create(component, engine, screen, newScope(controller, seed, reviewMode, key));
}

namespace {

// Compiled on the loader thread, then created in one step on a later turn of the event loop.
// Not through an asynchronous creation: the layouts of a screen created that way, between
// frames, were laid out while the engine still made the delegates of its repeaters, and read
// items that were gone (a crash in the layout code, an allocation of a garbage size).
class PageBuild : public InstructorExamPages::Build {
public:
    using Page = InstructorExamPages::Page;

    // Compiling begins here, but nothing listens for the result until start is called.
    PageBuild(QQmlEngine &engine, const QUrl &url, InstructorExamScreen screen, std::function<void(std::optional<Page>)> done)
        : m_engine(engine), m_component(&engine, url, QQmlComponent::Asynchronous), m_screen(std::move(screen)),
          m_done(std::move(done))
    {
    }

    void start(std::unique_ptr<InstructorExamScope> scope)
    {
        // Stored before either path below can lead to create, which moves it out again.
        m_scope = std::move(scope);
        // A component that is already ready or failed will send no further status change, so
        // waiting for the signal would never end; that case takes the queued call instead. Both
        // paths use the component as context object, so destroying the build also cancels the
        // pending call.
        if (m_component.isLoading()) {
            QObject::connect(&m_component, &QQmlComponent::statusChanged, &m_component, [this] { create(); });
            return;
        }
        // Never inside the creation of the host that asked.
        QMetaObject::invokeMethod(&m_component, [this] { create(); }, Qt::QueuedConnection);
    }

private:
    void create()
    {
        // Status changes can arrive more than once. An empty m_done means the result was delivered
        // and the scope is already moved away, so a later call must not create again.
        if (m_component.isLoading() || !m_done)
            return;
        // The leading :: picks the free function over this member of the same name. A failed
        // compile also comes through here: beginCreate gives null, the error is logged and the
        // callback receives none.
        finish(::create(m_component, m_engine, m_screen, std::move(m_scope)));
    }

    // The callback is moved to a local first, so it outlives the build if it destroys it. No
    // member may be touched after the call.
    void finish(std::optional<Page> page)
    {
        // Called once: the callback may drop this build.
        if (auto done = std::exchange(m_done, nullptr))
            done(std::move(page));
    }

    // Held by reference, so the engine must outlive the build.
    QQmlEngine &m_engine;
    QQmlComponent m_component;
    InstructorExamScreen m_screen;
    // Doubles as the "not finished yet" flag: it is empty once the result was delivered.
    std::function<void(std::optional<Page>)> m_done;
    std::unique_ptr<InstructorExamScope> m_scope;
};

} // namespace

// The caller must keep the returned handle until done has run, since destroying it cancels the
// build. When the engine or the screen is missing, done runs before this function returns and the
// handle is null, so the callback cannot count on the handle being stored already.
std::unique_ptr<InstructorExamPages::Build> InstructorExamPages::embedLater(QQuickItem &host,
                                                                            const InstructorExamScreen &screen,
                                                                            InstructorExamController *controller, int seed,
                                                                            bool reviewMode, const QString &key,
                                                                            std::function<void(std::optional<Page>)> done)
{
    // Null for an item that does not belong to a QML engine, such as one constructed directly in
    // C++.
    QQmlEngine *engine = qmlEngine(&host);
    const std::optional<QUrl> url = ScreenRegistry::urlOf(screen.name);
    if (!engine || !url) {
        done(std::nullopt);
        return nullptr;
    }
    auto build = std::make_unique<PageBuild>(*engine, *url, screen, std::move(done));
    build->start(newScope(controller, seed, reviewMode, key));
    return build;
}
