/*
 * Steps through a list of tasks and supplies texts, answer options and, for some kinds, a live
 * embedded page for the one at m_index. The getters reach it through task(), which gives null
 * outside the list, so they fall back to empty values. previous() and next() drop the embedded
 * page, move the index and then emit changed; embeddedPage() builds the new page on request.
 * m_scope holds the current page's scope, while m_controllers keeps one controller per visited
 * position for the life of the model.
 */
#include "modules/instructor/screens/creation/instructor_exam_preview_screen.h"

#include "l10n/localized_text.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "providers/app_l10n.h"
#include "screen_registry.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"
#include "modules/instructor/screens/instructor_exam_pages.h"
#include "modules/instructor/screens/review/diagram_solution_viewer.h"
#include "modules/instructor/screens/review/instructor_task_review.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "utils/json_util.h"
#include "modules/programming/models/desk_check.h"

#include <QQmlComponent>
#include <QQmlEngine>

InstructorExamPreviewModel::InstructorExamPreviewModel(QObject *parent) : QObject(parent)
{
    connect(AppL10n::instance(), &AppL10n::changed, this, &InstructorExamPreviewModel::changed);
}

// The embedded page has to go before the controllers it was built with.
InstructorExamPreviewModel::~InstructorExamPreviewModel()
{
    dropPage();
}

void InstructorExamPreviewModel::componentComplete()
{
    // The index is set only here because QML may assign initialIndex before tasks. With three
    // tasks, 7 becomes 2 and -1 becomes 0. The empty list is handled apart, since std::clamp must
    // not get an upper bound of -1 below its lower bound of 0.
    m_index = m_tasks.isEmpty() ? 0 : std::clamp(m_initialIndex, 0, int(m_tasks.size()) - 1);
    Q_EMIT changed();
}

QVariantList InstructorExamPreviewModel::taskMaps() const
{
    return InstructorCreation::tasksToVariant(m_tasks);
}

void InstructorExamPreviewModel::setTaskMaps(const QVariantList &tasks)
{
    m_tasks = InstructorCreation::tasksFromVariant(tasks);
    Q_EMIT changed();
}

// The pointer leads into m_tasks and is good only until the list is replaced, so callers use it at
// once and do not keep it.
const InstructorTaskRef *InstructorExamPreviewModel::task() const
{
    return m_index >= 0 && m_index < m_tasks.size() ? &m_tasks[m_index] : nullptr;
}

QString InstructorExamPreviewModel::titleText() const
{
    const QString base = m_title.trimmed().isEmpty()
        ? LocalizedText{QStringLiteral("Vorschau mit Lösungen"), QStringLiteral("Preview with solutions"),
                        QStringLiteral("Vista previa con soluciones")}
              .in(AppL10n::instance()->language())
        : m_title.trimmed();
    if (m_tasks.isEmpty())
        return base;
    // The position is shown counting from one: index 1 of 5 tasks adds "  2/5".
    return base + QStringLiteral("  ") + QString::number(m_index + 1) + u'/' + QString::number(m_tasks.size());
}

QString InstructorExamPreviewModel::taskTitle() const
{
    return task() ? task()->title : QString();
}

QString InstructorExamPreviewModel::taskGroup() const
{
    return task() ? task()->group : QString();
}

QString InstructorExamPreviewModel::prompt() const
{
    return task() ? InstructorPreview::promptOf(*task()).trimmed() : QString();
}

QVariantList InstructorExamPreviewModel::options() const
{
    return task() ? InstructorPreview::options(*task()) : QVariantList();
}

QString InstructorExamPreviewModel::expected() const
{
    const InstructorTaskRef *shown = task();
    if (!shown)
        return {};
    const QString text = InstructorPreview::expectedText(*shown);
    // Code, queries and commands stand as written; any other solution reads as every review
    // prints it (a choice as its option's text, not its index).
    switch (shown->kind) {
    case InstructorTaskKind::programming:
    case InstructorTaskKind::deskCheck:
    case InstructorTaskKind::sql:
    case InstructorTaskKind::linux:
    case InstructorTaskKind::cmd:
    case InstructorTaskKind::git:
        return text;
    default:
        return InstructorAnswerDisplay::shownExpected(text, shown);
    }
}

QVariantMap InstructorExamPreviewModel::diagramView() const
{
    const InstructorTaskRef *shown = task();
    if (!shown || !shown->content().diagram)
        return {};
    // The model solution as the review page resolves it: stored, else drawn again from the seed.
    const InstructorReviewPayloads p = InstructorTaskReview::resolvePayloads(*shown, {}, {}, {});
    if (!p.expectedDoc || p.expectedDoc->empty() || !p.diagramKind)
        return {};
    return DiagramSolutionViewer::toVariant(DiagramSolutionViewer::pageForKind(
        QString::fromUtf8(json::dumpCompact(*p.expectedDoc)), *p.diagramKind, std::nullopt, true, false));
}

bool InstructorExamPreviewModel::diagram() const
{
    return task() && task()->content().diagram;
}

QString InstructorExamPreviewModel::nextLabel() const
{
    // An empty list counts as last too, since 0 >= -1; the label is then "OK" and next() returns
    // false.
    if (isLast())
        return QStringLiteral("OK");
    return LocalizedText{QStringLiteral("Weiter"), QStringLiteral("Next"), QStringLiteral("Siguiente")}.in(
        AppL10n::instance()->language());
}

void InstructorExamPreviewModel::previous()
{
    if (m_index <= 0)
        return;
    dropPage();
    --m_index;
    Q_EMIT changed();
}

bool InstructorExamPreviewModel::next()
{
    if (isLast())
        return false;
    dropPage();
    ++m_index;
    Q_EMIT changed();
    return true;
}

// Creates the controller on the first visit to a position and returns the same one on later
// visits, although the page around it is built anew.
InstructorExamController *InstructorExamPreviewModel::controllerFor(int position)
{
    auto &slot = m_controllers[position];
    if (!slot)
        slot = std::make_unique<InstructorExamController>();
    return slot.get();
}

void InstructorExamPreviewModel::dropPage()
{
    m_scope.reset();
}

QQuickItem *InstructorExamPreviewModel::embeddedPage()
{
    // The old page goes first on every path, so a call that ends in null leaves no page of an
    // earlier task behind.
    dropPage();
    const InstructorTaskRef *shown = task();
    QQmlEngine *engine = qmlEngine(this);
    if (!shown || !engine)
        return nullptr;
    const QString position = QString::number(m_index);
    // Diagram tasks show their prompt and the model-solution summary in the static body.
    if (shown->kind == InstructorTaskKind::generated && !shown->content().diagram) {
        auto page = InstructorExamPages::generatedPage(*engine, *shown, controllerFor(m_index), true, true);
        const bool notShown = !page || !page->item;
        // Emits only when the flag flips. changed is the notify signal of all properties here, so
        // emitting it on each call could make a page that reacts to it ask for the embedded page
        // again and again.
        if (notShown != m_notShown) {
            m_notShown = notShown;
            Q_EMIT changed();
        }
        if (notShown)
            return nullptr;
        m_scope = std::move(page->scope);
        m_scope->setObjectName(QStringLiteral("preview_") + position + u'_' + shown->id);
        return page->item;
    }
    // Clears the flag left by an exercise that could not be shown; the task reached here is of
    // another kind or a diagram.
    if (m_notShown) {
        m_notShown = false;
        Q_EMIT changed();
    }
    if (shown->kind != InstructorTaskKind::deskCheck)
        return nullptr;
    const auto url = ScreenRegistry::urlOf(QStringLiteral("DeskCheckTaskScreen"));
    const auto &desks = DeskCheckCatalog::tasks();
    const bool known = std::any_of(desks.cbegin(), desks.cend(), [&](const DeskCheckTask &d) { return d.id == shown->id; });
    if (!url || !known)
        return nullptr;
    QQmlComponent component(engine, *url);
    // The scope is local until the page is complete, so the early return below destroys it and
    // m_scope stays empty.
    auto scope = std::make_unique<InstructorExamScope>(controllerFor(m_index), 0, true);
    scope->setObjectName(QStringLiteral("preview_desk_") + position + u'_' + shown->id);
    QObject *object = component.beginCreate(engine->rootContext());
    if (!object) {
        qWarning("preview desk check: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    // The parent makes the scope delete the page when dropPage() resets it, and keeps the QML
    // engine from collecting an object handed out by an invokable method.
    object->setParent(scope.get());
    // These are set between beginCreate() and completeCreate(), so the page already has its task
    // and its review settings when its completion handlers run.
    object->setProperty("taskId", shown->id);
    object->setProperty("embedded", true);
    object->setProperty("revealSolution", true);
    component.completeCreate();
    m_scope = std::move(scope);
    return qobject_cast<QQuickItem *>(object);
}
