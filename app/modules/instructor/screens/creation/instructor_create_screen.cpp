/*
 * Drives the page on which tasks are collected and then published as a class test, a single shared
 * task, a template or a knowledge check. componentComplete derives the mode from the page's
 * arguments, and most later branches depend on it; afterFirstFrame then starts the loads that may
 * arrive late. Task edits build a new list and hand it to setTasks, whose signal makes the views
 * read the derived tiles, heading and sheet again. Saving copies the page's state into locals,
 * writes it through the store call for the mode, and closes the page or hands the new test to a
 * registered opener.
 */
#include "modules/instructor/screens/creation/instructor_create_screen.h"

#include "app_navigator.h"
#include "l10n/localized_text.h"
#include "modules/instructor/services/instructor_points.h"
#include "modules/instructor/services/instructor_schedule.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "providers/app_l10n.h"
#include "services/cloud/cloud_auth.h"
#include "services/social/friend_list.h"

#include <QCoro/QCoroTimer>
#include <QDebug>

#include <chrono>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace {

// The choices on offer, not a limit: m_minutes can hold other values, for which minutesIndex finds
// no entry.
const int kMinuteChoices[] = {10, 15, 30, 45, 60, 90, 120};

// A function-local static is built on first use, so an opener can be registered at any point of
// startup. The reference lets the setter replace it and saveTask call it.
std::function<bool(const InstructorTest &)> &resultsOpener()
{
    static std::function<bool(const InstructorTest &)> opener;
    return opener;
}

// Works like resultsOpener, with the student's name as a second argument.
std::function<bool(const InstructorTest &, const QString &)> &runnerOpener()
{
    static std::function<bool(const InstructorTest &, const QString &)> opener;
    return opener;
}

QString lang()
{
    return AppL10n::instance()->language();
}

// Resolves the language at the moment of the call. Texts already handed to the page stay as they
// are until a signal makes it ask again.
QString pick(const char *de, const char *en, const char *es)
{
    return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(lang());
}

} // namespace

// Labels shared with the task sheet and the custom task page.
QString instructorDifficultyLabel(InstructorDifficulty difficulty)
{
    // Without a default branch the compiler can warn when a new enum value is not handled; a value
    // outside the enum yields an empty string.
    switch (difficulty) {
    case InstructorDifficulty::easy: return pick("Leicht", "Easy", "Fácil");
    case InstructorDifficulty::medium: return pick("Mittel", "Medium", "Medio");
    case InstructorDifficulty::hard: return pick("Schwer", "Hard", "Difícil");
    }
    return {};
}

QString instructorWeightLabel(InstructorPointWeight weight)
{
    switch (weight) {
    case InstructorPointWeight::low: return pick("Wenig", "Low", "Poco");
    // The word is the same in all three languages, so it skips the lookup.
    case InstructorPointWeight::normal: return QStringLiteral("Normal");
    case InstructorPointWeight::high: return pick("Viel", "High", "Mucho");
    }
    return {};
}

QString instructorDifficultyColor(InstructorDifficulty difficulty)
{
    switch (difficulty) {
    case InstructorDifficulty::easy: return QStringLiteral("#2E7D32");
    case InstructorDifficulty::medium: return QStringLiteral("#FFA000");
    case InstructorDifficulty::hard: return QStringLiteral("#C62828");
    }
    return {};
}

InstructorCreateScreenModel::InstructorCreateScreenModel(QObject *parent) : QObject(parent)
{
    // Code in this class only emits snackBar; this connection is what puts the message on screen.
    connect(this, &InstructorCreateScreenModel::snackBar, this, &InstructorCreation::showSnackBar);
    // The tiles contain translated difficulty and weight labels, so a language switch has to
    // refresh the tasks along with the plain texts.
    connect(AppL10n::instance(), &AppL10n::changed, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT tasksChanged();
    });
    connect(FriendList::instance(), &FriendList::changed, this, &InstructorCreateScreenModel::friendsChanged);
}

InstructorCreateScreenModel::~InstructorCreateScreenModel() = default;

// The opener returns whether it took over the new test. On false, or with no opener set, the page
// asks to be closed instead.
void InstructorCreateScreenModel::setResultsOpener(std::function<bool(const InstructorTest &)> opener)
{
    resultsOpener() = std::move(opener);
}

void InstructorCreateScreenModel::setRunnerOpener(std::function<bool(const InstructorTest &, const QString &)> opener)
{
    runnerOpener() = std::move(opener);
}

QString InstructorCreateScreenModel::t(const char *de, const char *en, const char *es) const
{
    return pick(de, en, es);
}

// QML calls this after the initial properties are assigned, so the arguments can be read here but
// not yet in the constructor.
void InstructorCreateScreenModel::componentComplete()
{
    // Both are required: the template flag without template data means a new template, and data
    // without the flag is ignored.
    const bool hasTemplate = m_asTemplate && !m_existingTemplate.isEmpty();
    m_mode = InstructorCreation::modeOf(m_asTemplate, hasTemplate, m_singleTask, m_knowledgeCheck);
    // Left unset without a template, which lets initialMinutes tell "no stored limit" from a
    // stored number.
    std::optional<int> templateSec;
    if (hasTemplate) {
        m_title = m_existingTemplate.value(QStringLiteral("name")).toString();
        templateSec = m_existingTemplate.value(QStringLiteral("timeLimitSec")).toInt();
        m_tasks.append(InstructorCreation::tasksFromVariant(m_existingTemplate.value(QStringLiteral("tasks"))));
    }
    m_minutes = InstructorCreation::initialMinutes(m_mode, templateSec);
    m_scheduledAt = instructorDefaultSchedule(now());
    // Bindings may have been evaluated before the mode and tasks were known, so each group of
    // properties is announced once more.
    Q_EMIT argumentsChanged();
    Q_EMIT textsChanged();
    Q_EMIT titleChanged();
    Q_EMIT stateChanged();
    Q_EMIT tasksChanged();
}

void InstructorCreateScreenModel::afterFirstFrame()
{
    // Nothing waits for this refresh; the page learns of new friends through the
    // FriendList::changed connection made in the constructor.
    QCoro::Task<void> refresh = FriendList::instance()->refreshFriendsForCurrentUser();
    Q_UNUSED(refresh);
    // Templates and knowledge checks are stored without a class, so the class list is not fetched
    // for them.
    if (m_mode != InstructorCreateMode::knowledgeCheck && !isTemplate())
        loadClasses();
    // The template was passed without its tasks, so they are fetched by id.
    if (m_mode == InstructorCreateMode::editTemplate && m_tasks.isEmpty()) {
        reloadTemplate(m_existingTemplate.value(QStringLiteral("id")).toString());
        return;
    }
    // A single task page is of no use without its task, so the picker opens straight away.
    if (m_mode == InstructorCreateMode::singleTask && m_tasks.isEmpty())
        Q_EMIT pickerRequested();
}

QCoro::Task<void> InstructorCreateScreenModel::reloadTemplate(QString id)
{
    QPointer<InstructorCreateScreenModel> self(this);
    std::optional<InstructorTemplateDraft> loaded;
    try {
        loaded = co_await InstructorCreationStores::loadTemplate(id);
    } catch (const std::exception &e) {
        qDebug().noquote() << "InstructorCreate template reload failed:" << e.what();
    }
    // A failed read, an unknown template and one without tasks all leave the page as it is.
    // Otherwise only the tasks are taken; title and minutes stay as set from the arguments.
    if (!self || !loaded || loaded->tasks.isEmpty())
        co_return;
    setTasks(loaded->tasks);
}

QCoro::Task<void> InstructorCreateScreenModel::loadClasses()
{
    QPointer<InstructorCreateScreenModel> self(this);
    QList<InstructorClassChoice> classes;
    try {
        classes = co_await InstructorCreationStores::listMyClasses();
    } catch (...) {
        // Choosing a class is optional, so a failure just leaves the choice empty and shows no
        // message.
        co_return;
    }
    if (!self)
        co_return;
    m_classes = classes;
    Q_EMIT stateChanged();
}

// Fixed identifiers for the page's own logic, so they are not translated.
QString InstructorCreateScreenModel::modeName() const
{
    switch (m_mode) {
    case InstructorCreateMode::classTest: return QStringLiteral("classTest");
    case InstructorCreateMode::singleTask: return QStringLiteral("singleTask");
    case InstructorCreateMode::newTemplate: return QStringLiteral("newTemplate");
    case InstructorCreateMode::editTemplate: return QStringLiteral("editTemplate");
    case InstructorCreateMode::knowledgeCheck: return QStringLiteral("knowledgeCheck");
    }
    return {};
}

QString InstructorCreateScreenModel::pageTitle() const
{
    switch (m_mode) {
    case InstructorCreateMode::classTest: return t("Klassentest anlegen", "Create class test", "Crear examen de clase");
    case InstructorCreateMode::singleTask:
        return t("Einzelaufgabe verteilen", "Share a single task", "Distribuir una sola tarea");
    case InstructorCreateMode::newTemplate: return t("Klausurvorlage anlegen", "Create exam template", "Crear plantilla");
    case InstructorCreateMode::editTemplate: return t("Vorlage bearbeiten", "Edit template", "Editar plantilla");
    case InstructorCreateMode::knowledgeCheck:
        return t("Wissensabfrage", "Knowledge check", "Comprobación de conocimientos");
    }
    return {};
}

QString InstructorCreateScreenModel::saveLabel() const
{
    if (isTemplate())
        return t("Vorlage speichern", "Save template", "Guardar plantilla");
    if (m_mode == InstructorCreateMode::knowledgeCheck)
        return t("Starten", "Start", "Empezar");
    return t("Test starten", "Start test", "Iniciar examen");
}

QString InstructorCreateScreenModel::singleTaskNote() const
{
    return t("Alle Schülerinnen und Schüler bearbeiten exakt dieselbe Aufgabe (fester Seed / Katalogeintrag). Ohne "
             "Punkte und ohne Note – nur richtig/falsch.",
             "Every student works on exactly the same task (fixed seed / catalog item). No points and no grade – "
             "only correct/incorrect.",
             "Todo el alumnado trabaja exactamente la misma tarea (seed fijo / catálogo). Sin puntos ni nota – solo "
             "correcto/incorrecto.");
}

QString InstructorCreateScreenModel::templateNote() const
{
    return t("Nur eine Blaupause – kein Beitrittscode. Später pro Klasse generieren.",
             "Blueprint only — no join code. Generate per class later.",
             "Solo plantilla — sin código. Genera por clase después.");
}

bool InstructorCreateScreenModel::showsSchedule() const
{
    // These are the two modes that end in createTest, the only store call in saveTask that
    // receives a start time.
    return m_mode == InstructorCreateMode::classTest || m_mode == InstructorCreateMode::singleTask;
}

void InstructorCreateScreenModel::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void InstructorCreateScreenModel::setMinutes(int minutes)
{
    // Zero and negative values are refused, since the number becomes the time limit in seconds on
    // saving.
    if (minutes == m_minutes || minutes <= 0)
        return;
    m_minutes = minutes;
    Q_EMIT stateChanged();
}

QVariantList InstructorCreateScreenModel::minuteChoices() const
{
    QVariantList out;
    for (int m : kMinuteChoices)
        out.append(QVariantMap{{QStringLiteral("value"), m}, {QStringLiteral("label"), QString(QString::number(m) + " min")}});
    return out;
}

int InstructorCreateScreenModel::minutesIndex() const
{
    for (int i = 0; i < int(std::size(kMinuteChoices)); ++i) {
        if (kMinuteChoices[i] == m_minutes)
            return i;
    }
    // No choice matches: 45 minutes gives index 3, while 20 minutes gives -1, meaning no entry is
    // selected.
    return -1;
}

void InstructorCreateScreenModel::setStartNow(bool on)
{
    if (on == m_startNow)
        return;
    // m_scheduledAt is left alone, so switching "now" off again brings back the time chosen
    // earlier.
    m_startNow = on;
    Q_EMIT stateChanged();
}

QString InstructorCreateScreenModel::scheduledAtText() const
{
    return formatInstructorSchedule(lang(), m_scheduledAt);
}

// The common way to replace the list after setup; it pairs the assignment with the signal that
// tiles, heading and sheet rely on.
void InstructorCreateScreenModel::setTasks(const QList<InstructorTaskRef> &tasks)
{
    m_tasks = tasks;
    Q_EMIT tasksChanged();
}

QVariantList InstructorCreateScreenModel::tiles() const
{
    QVariantList out;
    for (int i = 0; i < m_tasks.size(); ++i) {
        const InstructorTaskRef &task = m_tasks[i];
        QString line = instructorDifficultyLabel(task.difficulty);
        // A single task is published without points, so its weight would say nothing.
        if (m_mode != InstructorCreateMode::singleTask)
            line += QStringLiteral(" · ") + instructorWeightLabel(task.pointWeight);
        // index counts from 0 and is what the page passes back to the editing calls; number counts
        // from 1 and is for display.
        out.append(QVariantMap{{QStringLiteral("index"), i},
                               {QStringLiteral("number"), i + 1},
                               {QStringLiteral("title"), task.title},
                               {QStringLiteral("group"), task.group},
                               {QStringLiteral("points"), QString(QString::number(task.points) + QStringLiteral(" %"))},
                               {QStringLiteral("line"), line},
                               {QStringLiteral("diffColor"), instructorDifficultyColor(task.difficulty)}});
    }
    return out;
}

QString InstructorCreateScreenModel::heading() const
{
    if (m_mode == InstructorCreateMode::singleTask)
        return t("Gleiche Aufgabe für alle", "Same task for everyone", "Misma tarea para todos");
    QString text = QString::number(m_tasks.size()) + t(" Aufgaben", " tasks", " tareas");
    // The 100 % is a fixed text, not a sum over the tasks, and is left out while there is nothing
    // to share it among.
    if (!m_tasks.isEmpty())
        text += QStringLiteral("  ·  ") + t("Punkte: 100 %", "Points: 100 %", "Puntos: 100 %");
    return text;
}

QVariantList InstructorCreateScreenModel::classes() const
{
    QVariantList out;
    for (const InstructorClassChoice &c : m_classes) {
        // The label carries the member count, for example "7b (24)".
        out.append(QVariantMap{{QStringLiteral("id"), c.id},
                               {QStringLiteral("label"), QString(c.name + QStringLiteral(" (")
                                                                     + QString::number(c.memberUids.size()) + u')')},
                               {QStringLiteral("selected"), c.id == m_selectedClass}});
    }
    return out;
}

QVariantList InstructorCreateScreenModel::friends() const
{
    QVariantList out;
    const QString me = CloudAuth::instance().uid().value_or(QString());
    for (const Friend &f : FriendList::instance()->acceptedFriends()) {
        // The friend is whichever side of the request is not the signed-in user.
        const QString uid = f.requesterId == me ? f.targetId : f.requesterId;
        out.append(QVariantMap{{QStringLiteral("uid"), uid},
                               {QStringLiteral("label"), f.selectionLabel()},
                               {QStringLiteral("selected"), m_invited.contains(uid)}});
    }
    return out;
}

QVariantMap InstructorCreateScreenModel::pickerArguments() const
{
    const bool single = m_mode == InstructorCreateMode::singleTask;
    const std::optional<int> max = InstructorCreation::maxTasks(m_mode);
    // A single task page starts the picker with nothing selected, because the new pick is meant to
    // replace the task rather than add to it. maxTasks is 0 when the mode has no maximum.
    return {{QStringLiteral("initialSelection"),
             single ? QVariantList() : InstructorCreation::tasksToVariant(m_tasks)},
            {QStringLiteral("singleTask"), m_singleTask},
            {QStringLiteral("maxTasks"), max.value_or(0)}};
}

void InstructorCreateScreenModel::takePickerResult(const QVariant &tasks)
{
    setTasks(InstructorCreation::takePickerResult(InstructorCreation::tasksFromVariant(tasks),
                                                  m_mode == InstructorCreateMode::singleTask));
}

QVariantMap InstructorCreateScreenModel::sheet(int index) const
{
    if (m_tasks.isEmpty())
        return {};
    // With three tasks, index 7 becomes 2 and -1 becomes 0, so a sheet left open after a removal
    // still shows a task. The empty check above is needed because clamp requires an upper bound of
    // at least 0.
    const int i = std::clamp(index, 0, int(m_tasks.size()) - 1);
    const InstructorTaskRef &task = m_tasks[i];
    const bool single = m_mode == InstructorCreateMode::singleTask;
    QString line = task.group + QStringLiteral("  ·  ") + instructorDifficultyLabel(task.difficulty);
    if (!single) {
        line += QStringLiteral("  ·  ") + instructorWeightLabel(task.pointWeight) + QStringLiteral("  ·  ")
            + QString::number(task.points) + QStringLiteral(" %");
    }
    // Trimmed first, so a prompt of blanks counts as empty for the solution diagram below.
    const QString prompt = InstructorCreation::sheetPrompt(task).trimmed();
    const InstructorTaskSnapshot &content = task.content();
    const bool diagram = content.diagram;
    // Needs all four: a prompt, a stored expected result, a generated task and a known generated
    // kind. A task of another kind never gets a solution diagram here.
    const bool solutionDiagram = !prompt.isEmpty() && content.expectedJson.has_value()
        && task.kind == InstructorTaskKind::generated && content.generatedKind.has_value();
    return {{QStringLiteral("index"), i},
            {QStringLiteral("heading"), QString(QString::number(i + 1) + QStringLiteral(". ") + task.title)},
            {QStringLiteral("line"), line},
            {QStringLiteral("prompt"), prompt},
            {QStringLiteral("diagram"), diagram},
            {QStringLiteral("solutionDiagram"), solutionDiagram},
            {QStringLiteral("generated"), task.kind == InstructorTaskKind::generated},
            {QStringLiteral("difficulty"), int(task.difficulty)},
            {QStringLiteral("weight"), int(task.pointWeight)}};
}

void InstructorCreateScreenModel::setPointWeight(int index, int weight)
{
    // The page sends a plain number, so it is checked before the cast; 0, 1 and 2 pass, and
    // anything else leaves the tasks untouched.
    if (weight < 0 || weight > 2)
        return;
    setTasks(InstructorCreation::setPointWeight(m_tasks, index, InstructorPointWeight(weight),
                                                m_mode == InstructorCreateMode::singleTask));
}

void InstructorCreateScreenModel::setDifficulty(int index, int difficulty)
{
    // The same check as for the weight, ahead of the cast to the difficulty enum.
    if (difficulty < 0 || difficulty > 2)
        return;
    setTasks(InstructorCreation::setDifficulty(m_tasks, index, InstructorDifficulty(difficulty)));
}

void InstructorCreateScreenModel::regenerate(int index)
{
    setTasks(InstructorCreation::regenerate(m_tasks, index, m_mode == InstructorCreateMode::singleTask));
}

void InstructorCreateScreenModel::removeTask(int index)
{
    setTasks(InstructorCreation::removeTask(m_tasks, index, m_mode == InstructorCreateMode::singleTask));
}

QVariantMap InstructorCreateScreenModel::previewArguments(int initialIndex)
{
    // An empty map is the page's sign that there is nothing to preview; the snack bar tells the
    // user why.
    if (m_tasks.isEmpty()) {
        Q_EMIT snackBar(t("Zuerst Aufgaben hinzufügen.", "Add tasks first.", "Añade primero tareas."));
        return {};
    }
    return {{QStringLiteral("tasks"), InstructorCreation::tasksToVariant(m_tasks)},
            {QStringLiteral("examTitle"), m_title.trimmed()},
            {QStringLiteral("initialIndex"), std::clamp(initialIndex, 0, int(m_tasks.size()) - 1)}};
}

bool InstructorCreateScreenModel::leaveNeedsConfirm() const
{
    // Looks at content, not at changes, so tasks or a name taken over from a template count as
    // well. A title of blanks does not.
    return !m_tasks.isEmpty() || !m_title.trimmed().isEmpty();
}

void InstructorCreateScreenModel::selectClass(const QString &id, bool selected)
{
    // One class at most is selected. Deselecting counts only for the current one: if B is chosen
    // and A is then reported as deselected, B stays.
    if (selected)
        m_selectedClass = id;
    else if (m_selectedClass == id)
        m_selectedClass.clear();
    Q_EMIT stateChanged();
}

void InstructorCreateScreenModel::setInvited(const QString &uid, bool invited)
{
    // Adding a uid twice keeps a single entry, so the list stays free of duplicates and one
    // removal is enough.
    if (invited && !m_invited.contains(uid))
        m_invited.append(uid);
    else if (!invited)
        m_invited.removeAll(uid);
    Q_EMIT friendsChanged();
}

QVariantMap InstructorCreateScreenModel::schedulePick() const
{
    // pickSchedule repeats this calculation to turn a day index back into a date. Both depend on
    // m_scheduledAt and today's date, so the two calls have to use the same inputs.
    const InstructorSchedulePick range = instructorSchedulePickRange(m_scheduledAt, now().date());
    QStringList days;
    int dayIndex = 0;
    const QLocale locale(lang());
    // The last day is included. dayIndex ends up as the distance of the initial day from the
    // first, and stays 0 if the initial day lies outside the range.
    for (QDate d = range.first; d <= range.last; d = d.addDays(1)) {
        if (d == range.initial)
            dayIndex = int(days.size());
        days.append(locale.toString(d, QStringLiteral("ddd, dd.MM.yyyy")));
    }
    return {{QStringLiteral("days"), days},
            {QStringLiteral("dayIndex"), dayIndex},
            {QStringLiteral("hour"), m_scheduledAt.time().hour()},
            {QStringLiteral("minute"), m_scheduledAt.time().minute()}};
}

void InstructorCreateScreenModel::pickSchedule(int dayIndex, int hour, int minute)
{
    const InstructorSchedulePick range = instructorSchedulePickRange(m_scheduledAt, now().date());
    const QDate day = range.first.addDays(std::max(0, dayIndex));
    // A day past the range is refused outright, whereas a negative index becomes the first day and
    // the time is clamped, so 25:70 turns into 23:59. With a first day of 1 May, index 2 means 3
    // May.
    if (day > range.last)
        return;
    m_scheduledAt = instructorPickedSchedule(day, QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)), m_scheduledAt);
    // Picking a time implies that the test should not start now.
    m_startNow = false;
    Q_EMIT stateChanged();
}

QString InstructorCreateScreenModel::defaultTitle() const
{
    return now().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

std::optional<InstructorClassChoice> InstructorCreateScreenModel::assignedClass() const
{
    for (const InstructorClassChoice &c : m_classes) {
        // The second condition keeps an empty selection from matching a class whose id is empty.
        // The search covers only loaded classes, so before loadClasses finishes there is no match.
        if (c.id == m_selectedClass && !m_selectedClass.isEmpty())
            return c;
    }
    return std::nullopt;
}

QStringList InstructorCreateScreenModel::inviteUidsForPublish() const
{
    // Direct invitations come first, then the class members not yet listed: invited a, b and
    // members b, c give a, b, c.
    QStringList out = m_invited;
    if (const auto c = assignedClass()) {
        for (const QString &uid : c->memberUids) {
            if (!out.contains(uid))
                out.append(uid);
        }
    }
    return out;
}

void InstructorCreateScreenModel::save()
{
    // The flag is reset only after a failed write, so a page that has saved successfully does not
    // save again.
    if (m_saving)
        return;
    saveTask();
}

QCoro::Task<void> InstructorCreateScreenModel::saveTask()
{
    // Both checks run before the first wait and before m_saving is set, so a refused save leaves
    // nothing to undo.
    if (m_tasks.isEmpty()) {
        Q_EMIT snackBar(t("Bitte mindestens eine Aufgabe wählen.", "Please select at least one task.",
                          "Elige al menos una tarea."));
        co_return;
    }
    if (m_mode == InstructorCreateMode::knowledgeCheck && m_tasks.size() > InstructorCreation::kKnowledgeCheckMaxTasks) {
        Q_EMIT snackBar(t("Höchstens 28 Aufgaben in einer Wissensabfrage.", "At most 28 tasks in one knowledge check.",
                          "Como máximo 28 tareas en una comprobación."));
        co_return;
    }
    QPointer<InstructorCreateScreenModel> self(this);
    // Gives the event loop a turn. The page can be destroyed meanwhile, so self is checked before
    // any member is touched.
    co_await QCoro::sleepFor(0ms);
    if (!self)
        co_return;
    m_saving = true;
    Q_EMIT stateChanged();

    // From here the page's state is copied into locals. The write then uses one consistent state
    // even if the user keeps editing, and the code after the waits does not depend on members of a
    // page that may be gone.
    const InstructorCreateMode mode = m_mode;
    // A title of blanks counts as missing and is replaced by the current date and time.
    const QString title = m_title.trimmed().isEmpty() ? defaultTitle() : m_title.trimmed();
    QList<InstructorTaskRef> tasks;
    if (mode == InstructorCreateMode::singleTask) {
        // Only the first task is published. The points are cleared on a copy, so the page's own
        // task keeps its value if the save fails.
        InstructorTaskRef first = m_tasks.first();
        first.points = 0;
        tasks = {first};
    } else {
        // The shared-out points go into the local list only; m_tasks is not changed.
        tasks = InstructorPoints::distribute(m_tasks);
    }
    // The stores take seconds: 45 minutes become 2700.
    const int timeLimitSec = m_minutes * 60;
    const QString templateId = m_existingTemplate.value(QStringLiteral("id")).toString();
    // Filled in every mode but used only by the createTest branch. Without a chosen class its
    // class fields keep their defaults.
    InstructorTestStore::NewTest args;
    if (const auto c = assignedClass()) {
        args.classId = c->id;
        args.className = c->name;
    }
    args.invitedUids = inviteUidsForPublish();
    args.scheduledAt = m_startNow ? now() : m_scheduledAt;
    args.singleTask = m_singleTask;
    args.tasks = tasks;
    args.timeLimitSec = timeLimitSec;
    args.title = title;
    const bool singleTaskArg = m_singleTask;

    try {
        // A second turn of the event loop, now with m_saving announced, lets the page react to the
        // saving state before the write starts.
        co_await QCoro::sleepFor(0ms);
        if (!self)
            co_return;
        if (mode == InstructorCreateMode::newTemplate) {
            auto write = InstructorCreationStores::createTemplate(title, singleTaskArg, tasks, timeLimitSec);
            co_await write;
            if (self)
                Q_EMIT self->closeRequested();
        } else if (mode == InstructorCreateMode::editTemplate) {
            auto write = InstructorCreationStores::updateTemplate(templateId, title, tasks, timeLimitSec);
            co_await write;
            if (self)
                Q_EMIT self->closeRequested();
        } else if (mode == InstructorCreateMode::knowledgeCheck) {
            auto write = InstructorCreationStores::createKnowledgeCheck(tasks, timeLimitSec, title);
            const InstructorTest test = co_await write;
            if (self) {
                // A knowledge check is taken by its creator, so the instructor's name serves as
                // the student's, with a fixed German word if it is blank.
                const QString student =
                    test.instructorName.trimmed().isEmpty() ? QStringLiteral("Ich") : test.instructorName;
                // Calling an empty std::function throws, so it is tested first. The page asks to
                // be closed only when no runner is set or the runner declines the test.
                if (!runnerOpener() || !runnerOpener()(test, student))
                    Q_EMIT self->closeRequested();
            }
        } else {
            auto write = InstructorTestStore::createTest(args);
            const InstructorTest test = co_await write;
            // The same rule as for the runner: a results page that accepts the test decides what
            // follows, otherwise this page closes.
            if (self && (!resultsOpener() || !resultsOpener()(test)))
                Q_EMIT self->closeRequested();
        }
    } catch (const std::exception &e) {
        // Logged before the check, so a failure leaves a trace even when the page has been closed
        // and no message can be shown.
        qDebug().noquote() << "InstructorCreate._save failed: " + QString::fromUtf8(e.what()) + u'\n';
        if (!self)
            co_return;
        // Allows another attempt; title, tasks and invitations are still as they were, because the
        // write worked on copies.
        self->m_saving = false;
        Q_EMIT self->stateChanged();
        Q_EMIT self->snackBar(pick("Test konnte nicht gespeichert werden: ", "Could not save the test: ",
                                   "No se pudo guardar: ")
                              + InstructorCreation::failureText(e));
    }
}
