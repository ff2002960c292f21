/*
 * Turns the registered console courses into what the QML screens show. The course and chapter
 * models keep a course pointer and a set of completed ids and build their lists from both on each
 * read, so one changed() signal refreshes everything. Opening an entry pushes a screen whose name
 * starts with the course's prefix. The task model passes typed lines to a session, has the result
 * checked, and records a pass before it shows the overlay. Work that waits runs detached and tests
 * a QPointer before it touches the model again.
 */
#include "console_screens.h"

#include "app_navigator.h"
#include "modules/console/services/console_course_i18n.h"
#include "providers/app_l10n.h"
#include "services/course_sequence.h"
#include "utils/run_detached.h"
#include "widgets/screen_support.h"

#include <QFontDatabase>
#include <QPointer>

namespace {

QString language()
{
    return AppL10n::instance()->language();
}

// Keeps only the ids, in chapter order, so that index p here is index p in course.chapters(); the
// lock rule in CourseSequence works on this form.
QList<QStringList> chapterLists(const ConsoleCourse &course)
{
    QList<QStringList> lists;
    for (const ConsoleChapterInfo &chapter : course.chapters())
        lists << chapter.taskIds;
    return lists;
}

} // namespace

// ---- shared by the course and chapter screens ----

ConsoleCourseListModel::ConsoleCourseListModel(QObject *parent) : QObject(parent)
{
    // Texts are looked up in the current language on each read, so a language switch only needs
    // the signal to make QML read them again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &ConsoleCourseListModel::changed);
}

void ConsoleCourseListModel::setCourse(const QString &key)
{
    // Setting the same key again must not start another fetch.
    if (key == m_key)
        return;
    m_key = key;
    m_course = ConsoleCourse::find(key);
    Q_EMIT changed();
    reload();
    QPointer<ConsoleCourseListModel> guard(this);
    // The guard is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while the captures of this temporary lambda would be gone once the coroutine has suspended.
    runDetached([](QPointer<ConsoleCourseListModel> guard) -> QCoro::Task<void> {
        co_await ConsoleCourseI18n::ensureLoaded();
        if (!guard)
            co_return;
        guard->m_textsReady = true;
        Q_EMIT guard->changed();
    }(guard), QStringLiteral("ConsoleCourseI18n"));
}

QString ConsoleCourseListModel::symbol() const
{
    return m_course ? m_course->symbol() : QString();
}

void ConsoleCourseListModel::reload()
{
    if (!m_course)
        return;
    QPointer<ConsoleCourseListModel> guard(this);
    // The shared pointer in the frame keeps the course alive during the fetch, even if the model
    // goes away or switches course.
    runDetached([](QPointer<ConsoleCourseListModel> guard, std::shared_ptr<ConsoleCourse> course) -> QCoro::Task<void> {
        QSet<QString> ids = co_await course->completedIds();
        if (!guard)
            co_return;
        // Reached only when the fetch succeeded; an exception from the await skips it, and the old
        // set stays.
        guard->m_completed = std::move(ids);
        Q_EMIT guard->changed();
    }(guard, m_course), QStringLiteral("ConsoleCourse reload"));
}

// ---- course screen ----

QString ConsoleCourseScreenModel::title() const
{
    return m_course ? m_course->title() : QString();
}

QString ConsoleCourseScreenModel::intro() const
{
    return m_course ? m_course->intro().in(language()) : QString();
}

QVariantList ConsoleCourseScreenModel::chapters() const
{
    QVariantList out;
    if (!m_course)
        return out;
    const QString l = language();
    const QList<ConsoleChapterInfo> chapters = m_course->chapters();
    const QList<QStringList> lists = chapterLists(*m_course);
    for (int p = 0; p < chapters.size(); ++p) {
        const ConsoleChapterInfo &chapter = chapters[p];
        const bool locked = !CourseSequence::isChapterOpen(lists, p, m_completed);
        const int n = int(chapter.taskIds.size());
        // Without n > 0 a chapter with no tasks would count as done, because all_of is true for an
        // empty range. A locked chapter is never shown as done, even if its ids are all recorded.
        const bool done = !locked && n > 0 && std::all_of(chapter.taskIds.begin(), chapter.taskIds.end(),
                                                          [&](const QString &id) { return m_completed.contains(id); });
        // A locked tile carries the reason as its subtitle, and openChapter() shows that same
        // string as the toast. An open one with five tasks ends in " · 5 tasks" in English.
        const QString subtitle = locked ? LocalizedText{QStringLiteral("Zuerst das vorherige Kapitel vollständig abschließen."),
                                                        QStringLiteral("Finish the previous chapter first."),
                                                        QStringLiteral("Primero termina el capítulo anterior.")}
                                              .in(l)
                                        : ConsoleCourseI18n::chapterSubtitle(chapter.name, m_course->key(), chapter.germanSubtitle, l) +
                                              QStringLiteral(" · ") + QString::number(n) +
                                              LocalizedText{QStringLiteral(" Aufgaben"), QStringLiteral(" tasks"), QStringLiteral(" tareas")}.in(l);
        out << QVariantMap{{QStringLiteral("title"), chapter.title},
                           {QStringLiteral("subtitle"), subtitle},
                           {QStringLiteral("locked"), locked},
                           {QStringLiteral("done"), done}};
    }
    return out;
}

void ConsoleCourseScreenModel::openChapter(int index)
{
    // The list is built afresh, so the lock is judged by the current completed ids and not by what
    // QML last drew. Without a course it is empty, and no index passes the range check.
    const QVariantList list = chapters();
    if (!m_course || index < 0 || index >= list.size())
        return;
    if (list[index].toMap().value(QStringLiteral("locked")).toBool()) {
        ScreenSupport::toast(list[index].toMap().value(QStringLiteral("subtitle")).toString());
        return;
    }
    AppNavigator::instance()->push(m_course->screenPrefix() + QStringLiteral("ChapterScreen"), {{QStringLiteral("chapterIndex"), index}});
}

// ---- chapter screen ----

void ConsoleChapterScreenModel::setChapterIndex(int index)
{
    // The index is stored unchecked, since it may arrive before the course does; title() checks
    // the range when it reads.
    if (index == m_chapter)
        return;
    m_chapter = index;
    Q_EMIT changed();
}

QString ConsoleChapterScreenModel::title() const
{
    if (!m_course)
        return {};
    const QList<ConsoleChapterInfo> chapters = m_course->chapters();
    return m_chapter >= 0 && m_chapter < chapters.size() ? chapters[m_chapter].title : QString();
}

QVariantList ConsoleChapterScreenModel::tasks() const
{
    QVariantList out;
    if (!m_course)
        return out;
    const QList<ConsoleTaskText> tasks = m_course->tasks(m_chapter, language());
    // The ids must keep the order of the tasks, because isTaskOpen() is asked about position i in
    // this list.
    QStringList ids;
    for (const ConsoleTaskText &t : tasks)
        ids << t.id;
    for (int i = 0; i < tasks.size(); ++i) {
        out << QVariantMap{{QStringLiteral("id"), tasks[i].id},
                           {QStringLiteral("heading"), QStringLiteral("%1.%2  %3").arg(m_chapter + 1).arg(i + 1).arg(tasks[i].title)},
                           {QStringLiteral("prompt"), tasks[i].prompt},
                           {QStringLiteral("locked"), !CourseSequence::isTaskOpen(m_completed, ids, i)},
                           {QStringLiteral("done"), m_completed.contains(tasks[i].id)}};
    }
    return out;
}

void ConsoleChapterScreenModel::openTask(int index)
{
    const QVariantList list = tasks();
    if (!m_course || index < 0 || index >= list.size())
        return;
    const QVariantMap task = list[index].toMap();
    if (task.value(QStringLiteral("locked")).toBool()) {
        ScreenSupport::toast(LocalizedText{QStringLiteral("Zuerst die vorherige Aufgabe lösen."), QStringLiteral("Finish the previous task first."),
                                           QStringLiteral("Primero resuelve la tarea anterior.")});
        return;
    }
    // The task screen gets the id rather than the index, as it looks its task up by id.
    AppNavigator::instance()->push(m_course->screenPrefix() + QStringLiteral("TaskScreen"),
                                   {{QStringLiteral("taskId"), task.value(QStringLiteral("id"))}});
}

// ---- task screen ----

ConsoleTaskScreenModel::ConsoleTaskScreenModel(QObject *parent) : QObject(parent) {}

ConsoleTaskScreenModel::~ConsoleTaskScreenModel() = default;

void ConsoleTaskScreenModel::setCourse(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    load();
}

void ConsoleTaskScreenModel::setTaskId(const QString &id)
{
    if (id == m_taskId)
        return;
    m_taskId = id;
    load();
}

// Runs after each of the two setters, so QML may set course and task id in either order. After the
// first call one half is still lacking and the texts stay blank; the second call fills them. An
// unknown id also gives blank texts.
void ConsoleTaskScreenModel::load()
{
    m_course = ConsoleCourse::find(m_key);
    m_text = {};
    if (m_course && !m_taskId.isEmpty())
        m_text = m_course->task(m_taskId, language()).value_or(ConsoleTaskText{});
    Q_EMIT taskChanged();
    reset();
}

QString ConsoleTaskScreenModel::terminalHeader() const
{
    return m_course ? m_course->terminalHeader() : QString();
}

// The first installed family in the course's order of preference wins; without a match it is the
// system's fixed-width font.
QString ConsoleTaskScreenModel::fontFamily() const
{
    const QStringList installed = QFontDatabase::families();
    if (m_course)
        for (const QString &family : m_course->fontFamilies())
            if (installed.contains(family))
                return family;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString ConsoleTaskScreenModel::promptText() const
{
    return m_shell ? m_shell->prompt() : QString();
}

// Replaces the session and everything shown from it, but leaves m_busy and the overlay alone.
// While a pass is being recorded or its overlay is open, the fresh console therefore cannot start
// a second recording.
void ConsoleTaskScreenModel::reset()
{
    m_shell = m_course ? m_course->newSession(m_taskId) : nullptr;
    // A session exists only if there is a course, so testing m_shell also covers m_course. Without
    // a session the terminal stays empty, with no banner.
    m_lines = m_shell ? m_course->banner() : QStringList();
    m_lastOutput.clear();
    m_statusText.clear();
    m_passed = false;
    Q_EMIT terminalChanged();
    Q_EMIT stateChanged();
}

void ConsoleTaskScreenModel::runLine(const QString &text)
{
    if (!m_shell)
        return;
    // The prompt is read before exec(), because the command may change it and the echo must show
    // the one the user typed at.
    m_lines << m_shell->prompt() + text;
    const ConsoleRun run = m_shell->exec(text);
    // Clearing wins over output: the echoed line goes too, and output from the same run is not
    // displayed.
    if (run.clearScreen)
        m_lines.clear();
    else if (!run.output.isEmpty())
        m_lines << m_course->displayText(run.output);
    // Keeps the raw output, not the displayText() form, because check() must see it exactly as the
    // shell returned it.
    m_lastOutput = run.output;
    m_statusText.clear();
    Q_EMIT terminalChanged();
    Q_EMIT stateChanged();
    if (!text.trimmed().isEmpty())
        tryAutoPass();
}

void ConsoleTaskScreenModel::tryAutoPass()
{
    // m_shell is not tested here, as runLine() has already done so. The flags come first, so
    // check() is not run again after a pass or during a recording.
    if (m_passed || m_busy || !m_shell->check(m_lastOutput))
        return;
    // Set before the coroutine starts, so that a line entered while the pass is being stored
    // cannot record it twice.
    m_busy = true;
    Q_EMIT stateChanged();
    runDetached(onPassed(), QStringLiteral("ConsoleTask pass"));
}

QCoro::Task<void> ConsoleTaskScreenModel::onPassed()
{
    // Everything needed across the await is copied first: the model may be destroyed or given
    // another task meanwhile, while the course and id being recorded must stay the same.
    QPointer<ConsoleTaskScreenModel> self(this);
    const std::shared_ptr<ConsoleCourse> course = m_course;
    const QString id = m_taskId;
    try {
        co_await course->markCompleted(id);
    } catch (...) {
        // Freeing the busy flag lets a later correct line try again. The exception is passed on
        // either way, to the detached runner.
        if (self) {
            m_busy = false;
            Q_EMIT stateChanged();
        }
        throw;
    }
    if (!self)
        co_return;
    // Set only after markCompleted() has finished, so a pass that could not be stored is not shown
    // as one.
    m_passed = true;
    m_statusText = LocalizedText{QStringLiteral("Richtig – Aufgabe geschafft!"), QStringLiteral("Correct – task complete!"),
                                 QStringLiteral("Correcto – ¡tarea hecha!")}
                       .in(language());
    // The busy flag stays set while the overlay is open.
    m_overlayVisible = true;
    Q_EMIT stateChanged();
}

void ConsoleTaskScreenModel::closeOverlay()
{
    // This check also protects a running recording: busy is already set then but the overlay is
    // not open, and a stray call must not clear the flag.
    if (!m_overlayVisible)
        return;
    m_overlayVisible = false;
    m_busy = false;
    Q_EMIT stateChanged();
}
