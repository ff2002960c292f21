/*
 * Backs the template list and the page of a single template. The list follows a live watch,
 * whereas the detail page loads its template once per reload() and keeps a copy that its texts,
 * task rows and actions work from. Its slow actions run as detached coroutines, which check after
 * waiting that the page still exists before they touch it. Generating an exam takes two steps:
 * prepareGenerate() fetches the classes for the dialog, then generate() receives the chosen
 * position in that same list.
 */
#include "instructor_templates_models.h"

#include "app_navigator.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "services/social/social_common.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QPointer>

#include <cmath>

namespace {

QString k(const char *utf8) { return QString::fromUtf8(utf8); }

QString language() { return AppL10n::instance()->language(); }

// The exam creation screen edits templates in its template mode.
const char *kCreateScreen = "InstructorCreateScreen";
const char *kResultsScreen = "InstructorResultsScreen";

} // namespace

namespace InstructorTemplatesUi {

// Adding 0.5 and rounding down sends halves up: 90 seconds give 1.5 + 0.5 = 2 minutes, 89 seconds
// give 1, and anything under 30 seconds shows 0.
QString summaryLine(int taskCount, int timeLimitSec, const QString &lang)
{
    const int minutes = int(std::floor(timeLimitSec / 60.0 + 0.5));
    return QString::number(taskCount) + LocalizedText{k(" Aufgaben · "), k(" tasks · "), k(" tareas · ")}.in(lang)
        + QString::number(minutes) + LocalizedText{k(" Min."), k(" min"), k(" min")}.in(lang);
}

QString difficultyLabel(InstructorDifficulty difficulty, const QString &lang)
{
    switch (difficulty) {
    case InstructorDifficulty::hard: return LocalizedText{k("Schwer"), k("Hard"), k("Difícil")}.in(lang);
    case InstructorDifficulty::medium: return LocalizedText{k("Mittel"), k("Medium"), k("Medio")}.in(lang);
    // Easy leaves the switch and shares the final return, so the function also has a result for a
    // value outside the three cases.
    case InstructorDifficulty::easy: break;
    }
    return LocalizedText{k("Leicht"), k("Easy"), k("Fácil")}.in(lang);
}

// A blank group and points of 0 are left out together with their separator: a medium task with no
// group and 5 points reads "Mittel · 5 P" in German.
QString taskSubtitle(const InstructorTaskRef &task, const QString &lang)
{
    QStringList parts;
    if (!task.group.trimmed().isEmpty())
        parts.append(task.group);
    parts.append(difficultyLabel(task.difficulty, lang));
    if (task.points > 0)
        parts.append(QString::number(task.points) + k(" P"));
    return parts.join(k(" · "));
}

QString saveFailedText(const std::exception &e, const QString &lang)
{
    return LocalizedText{k("Test konnte nicht gespeichert werden: "), k("Could not save the test: "), k("No se pudo guardar: ")}.in(lang)
        + social::errorText(e);
}

} // namespace InstructorTemplatesUi

using namespace InstructorTemplatesUi;

// ---- list -------------------------------------------------------------------------------

InstructorTemplatesScreenModel::InstructorTemplatesScreenModel(QObject *parent)
    : QObject(parent),
      m_list({k("id"), k("name"), k("summary")}, [](const InstructorExamTemplate &t, const QString &lang) {
          // The keys must match the role names given to m_list just before. The summary depends on
          // the language, which is why the row builder receives it.
          return QVariantMap{{k("id"), t.id}, {k("name"), t.name}, {k("summary"), summaryLine(t.taskCount(), t.timeLimitSec, lang)}};
      })
{
    // The callback passes on the list's changes as changed(), so that QML reads the loading flag
    // again.
    m_list.start(this, &InstructorTemplateStore::watchMine, [this] { Q_EMIT changed(); });
}

InstructorTemplatesScreenModel::~InstructorTemplatesScreenModel() = default;

void InstructorTemplatesScreenModel::openTemplate(const QString &templateId)
{
    AppNavigator::instance()->push(k("InstructorTemplateDetailScreen"), {{k("templateId"), templateId}});
}

void InstructorTemplatesScreenModel::createTemplate()
{
    AppNavigator::instance()->push(k(kCreateScreen), {{k("asTemplate"), true}});
}

// ---- detail -----------------------------------------------------------------------------

InstructorTemplateDetailScreenModel::InstructorTemplateDetailScreenModel(QObject *parent)
    : QObject(parent), m_tasks({k("position"), k("title"), k("subtitle")})
{
    // The task rows hold finished text, so a language change has to rebuild them; the signal alone
    // would refresh just the properties.
    connect(AppL10n::instance(), &AppL10n::changed, this, [this] {
        showTasks();
        Q_EMIT changed();
    });
}

// Stores the id without loading anything. The template appears after a call to reload().
void InstructorTemplateDetailScreenModel::setTemplateId(const QString &id)
{
    if (id == m_templateId)
        return;
    m_templateId = id;
    Q_EMIT changed();
}

QString InstructorTemplateDetailScreenModel::summary() const
{
    return m_template ? summaryLine(m_template->taskCount(), m_template->timeLimitSec, language()) : QString();
}

QVariantList InstructorTemplateDetailScreenModel::classOptions() const
{
    const QString lang = language();
    // The entry for no class sits at position 0 with an empty id, which shifts the classes by one:
    // m_classes.at(0) is option 1. Each class text ends with its member count, as in "10a (24)".
    QVariantList options{QVariantMap{{k("id"), QString()}, {k("text"), LocalizedText{k("Keine Klasse"), k("No class"), k("Sin clase")}.in(lang)}}};
    for (const InstructorClass &c : m_classes)
        options.append(QVariantMap{{k("id"), c.id}, {k("text"), QString(c.name + k(" (") + QString::number(c.memberUids.size()) + k(")"))}});
    return options;
}

void InstructorTemplateDetailScreenModel::reload()
{
    runDetached(runReload(), k("template reload"));
}

QCoro::Task<void> InstructorTemplateDetailScreenModel::runReload()
{
    QPointer<InstructorTemplateDetailScreenModel> self(this);
    // Each run takes its own number. If reload() is called again while run 1 is waiting, m_reloads
    // becomes 2, and run 1 stops below without overwriting the newer result or ending its loading
    // state.
    const quint64 mine = ++m_reloads;
    m_loading = true;
    Q_EMIT changed();
    // A failed read leaves the page loading; its back button still leads away. No id: not found.
    std::optional<InstructorExamTemplate> loaded;
    if (!m_templateId.isEmpty())
        loaded = co_await InstructorTemplateStore::load(m_templateId);
    if (!self || mine != m_reloads)
        co_return;
    m_template = loaded;
    showTasks();
    m_loading = false;
    Q_EMIT changed();
}

// With no template the rows are empty, so tasks from an earlier load don't stay visible.
void InstructorTemplateDetailScreenModel::showTasks()
{
    QVariantList rows;
    if (m_template) {
        const QString lang = language();
        for (int i = 0; i < m_template->tasks.size(); ++i) {
            const InstructorTaskRef &task = m_template->tasks.at(i);
            rows.append(QVariantMap{{k("position"), i + 1}, {k("title"), task.title}, {k("subtitle"), taskSubtitle(task, lang)}});
        }
    }
    m_tasks.setRows(rows);
}

void InstructorTemplateDetailScreenModel::shownAgain()
{
    // Returning from any page other than the editor keeps the loaded template and costs no read.
    if (!m_editOpen)
        return;
    m_editOpen = false;
    reload();
}

void InstructorTemplateDetailScreenModel::edit()
{
    if (!m_template)
        return;
    // Without tasks: the creation page loads them through the template store.
    const QVariantMap existing{{k("id"), m_template->id},
                               {k("name"), m_template->name},
                               {k("timeLimitSec"), m_template->timeLimitSec},
                               {k("singleTask"), m_template->singleTask}};
    // Remembers whether the push succeeded, so shownAgain() reloads only after an editor that
    // really opened.
    m_editOpen = AppNavigator::instance()->push(k(kCreateScreen), {{k("asTemplate"), true}, {k("existingTemplate"), existing}});
}

void InstructorTemplateDetailScreenModel::prepareGenerate()
{
    if (!m_template || m_generating)
        return;
    runDetached(runPrepare(), k("template classes"));
}

QCoro::Task<void> InstructorTemplateDetailScreenModel::runPrepare()
{
    QPointer<InstructorTemplateDetailScreenModel> self(this);
    QList<InstructorClass> classes;
    try {
        classes = co_await InstructorClassStore::listMine();
    } catch (const std::exception &) {
        classes.clear();  // the dialog then offers only "no class"
    }
    // The page may have closed during the read, and in that case no dialog is requested.
    if (!self)
        co_return;
    // The list is replaced before the signal, because the signal makes QML read classOptions and
    // preselectedClass.
    m_classes = classes;
    Q_EMIT generateDialogReady();
}

void InstructorTemplateDetailScreenModel::generate(int classOption, const QString &title)
{
    if (!m_template || m_generating)
        return;
    runDetached(runGenerate(classOption, title), k("template generate"));
}

QCoro::Task<void> InstructorTemplateDetailScreenModel::runGenerate(int classOption, QString title)
{
    QPointer<InstructorTemplateDetailScreenModel> self(this);
    std::optional<QString> classId, className;
    QStringList members;
    // Turns the dialog position back into a class: option 2 is m_classes.at(1). Option 0 and
    // positions outside the list leave id, name and members empty, which means an exam without a
    // class.
    if (classOption >= 1 && classOption <= m_classes.size()) {
        const InstructorClass &c = m_classes.at(classOption - 1);
        classId = c.id;
        className = c.name;
        members = c.memberUids;
    }
    // Set before the first co_await, so a second generate() or prepareGenerate() returns early
    // while the exam is being created.
    m_generating = true;
    Q_EMIT changed();
    try {
        const InstructorTest exam = co_await InstructorTemplateStore::instantiate(classId, className, members, *m_template, title);
        if (!self)
            co_return;
        // The results page takes this page's place, so back leads to the template list. (The
        // navigator's replace would swap the whole stack.)
        AppNavigator *navigator = AppNavigator::instance();
        // Checked before the pop, since otherwise this page would close with no results page to
        // follow it. The exam has already been created at this point.
        if (!navigator->isRegistered(k(kResultsScreen))) {
            m_generating = false;
            Q_EMIT changed();
            co_return;
        }
        navigator->pop();
        navigator->push(k(kResultsScreen), {{k("testId"), exam.testId}});
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        ScreenSupport::toast(saveFailedText(e, language()));
        // Ends the busy state after a failure, so that the user can generate again from the same
        // page.
        m_generating = false;
        Q_EMIT changed();
    }
}

void InstructorTemplateDetailScreenModel::deleteTemplate()
{
    if (!m_template)
        return;
    runDetached(runDelete(), k("template delete"));
}

QCoro::Task<void> InstructorTemplateDetailScreenModel::runDelete()
{
    QPointer<QObject> self(this);
    QCoro::Task<void> pending = InstructorTemplateStore::remove(m_templateId);
    // The page asks to be closed only when the helper reports success. It is handed saveFailedText
    // as the wording for a failure.
    if (co_await InstructorPageSupport::change(self, std::move(pending), &saveFailedText))
        Q_EMIT closeRequested();
}
