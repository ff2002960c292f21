/*
 * Supplies the hub tiles, the task list of one track and difficulty, and the labels and colours
 * shared with the task page. The hub passes the chosen track to the next screen as a tile
 * argument. The list model combines the catalog, the translations and the stored completion marks:
 * tasks() is computed anew on each read and stays empty until the translations have been loaded.
 * Completion marks arrive separately through an asynchronous reload, so the list can first appear
 * without them and is announced again once they are there.
 */
#include "programming_lists.h"

#include "app_navigator.h"
#include "data/programming_catalog.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "services/programming_i18n.h"
#include "services/task_progress_store.h"
#include "utils/run_detached.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ProgrammingLabels {

// Every name other than "fisi" is labelled AE, which matches the fallback in
// ProgrammingTaskListModel::tasks.
QString track(const QString &trackName)
{
    return trackName == u"fisi"_s ? u"Systemintegration"_s : u"AE"_s;
}

// An unknown or empty name gets the label for easy, the same fallback that difficultyColor and the
// task filter use.
QString difficulty(const QString &difficultyName, const QString &language)
{
    if (difficultyName == u"medium"_s)
        return chooseText(language, {u"Mittel"_s, u"Medium"_s, u"Medio"_s});
    if (difficultyName == u"hard"_s)
        return chooseText(language, {u"Schwer"_s, u"Hard"_s, u"Difícil"_s});
    return chooseText(language, {u"Leicht"_s, u"Easy"_s, u"Fácil"_s});
}

QColor difficultyColor(const QString &difficultyName)
{
    if (difficultyName == u"medium"_s)
        return QColor(0xF9A825);
    if (difficultyName == u"hard"_s)
        return QColor(0xC62828);
    return QColor(0x2E7D32);
}

XpGrade xpGrade(ProgrammingDifficulty difficulty)
{
    switch (difficulty) {
    case ProgrammingDifficulty::easy:
        return XpGrade::easy;
    case ProgrammingDifficulty::medium:
        return XpGrade::medium;
    case ProgrammingDifficulty::hard:
        return XpGrade::hard;
    }
    // Reached only by a value outside the three enumerators; the switch has no default, so a
    // compiler can warn when a new difficulty is not handled.
    return XpGrade::easy;
}

} // namespace ProgrammingLabels

// ---- hub ----

ProgrammingTrackScreenModel::ProgrammingTrackScreenModel(QObject *parent)
    : ModuleHubModel(u"ProgrammingTrackScreen"_s, true, parent)
{
}

LocalizedText ProgrammingTrackScreenModel::titleTexts() const
{
    return {u"Programmierung"_s, u"Programming"_s, u"Programación"_s};
}

LocalizedText ProgrammingTrackScreenModel::headingTexts() const
{
    return {u"Richtung wählen"_s, u"Choose a track"_s, u"Elige una especialidad"_s};
}

LocalizedText ProgrammingTrackScreenModel::introTexts() const
{
    return {u"Systemintegration, AE oder Schreibtischtest."_s, u"Systems integration, AE, or desk check."_s,
            u"Integración de sistemas, AE o prueba de escritorio."_s};
}

QList<HubSection> ProgrammingTrackScreenModel::build(const QString &l) const
{
    // Captures the language by reference, which is fine because the lambda is used only while
    // build runs. Arguments default to an empty map for screens that need none.
    const auto tile = [&](const LocalizedText &title, const LocalizedText &subtitle, const char *icon,
                          const char *screen, QList<BerufTag> tags, std::optional<XpActivity> xp,
                          QVariantMap arguments = {}) {
        HubTile t = hubTile(l, title, subtitle, icon, screen);
        t.tags = std::move(tags);
        t.xpActivity = xp;
        t.arguments = std::move(arguments);
        return t;
    };
    using T = BerufTag;
    // Both track tiles open the same difficulty screen and differ in their "track" argument,
    // "fisi" or "ae". Those values have to stay the names that ProgrammingLabels::track and the
    // task list compare against.
    return {
        {QString(),
         {tile({u"Systemintegration"_s, u"Systems integration"_s, u"Integración de sistemas"_s},
               {u"Aufgaben für Fachinformatiker Systemintegration"_s,
                u"Tasks for IT specialist – systems integration"_s,
                u"Tareas para especialista IT – integración de sistemas"_s},
               "dns", "ProgrammingDifficultyScreen", {T::teil1, T::fisi}, XpActivity::programming,
               {{u"track"_s, u"fisi"_s}}),
          tile({u"Anwendungsentwicklung (AE)"_s, u"Application development (AE)"_s,
                u"Desarrollo de aplicaciones (AE)"_s},
               {u"Aufgaben für Fachinformatiker Anwendungsentwicklung"_s,
                u"Tasks for IT specialist – application development"_s,
                u"Tareas para especialista IT – desarrollo de aplicaciones"_s},
               "terminal", "ProgrammingDifficultyScreen", {T::teil1, T::ae}, XpActivity::programming,
               {{u"track"_s, u"ae"_s}}),
          tile({u"Schreibtischtest"_s, u"Desk check"_s, u"Prueba de escritorio"_s},
               {u"Code lesen – Werte in der Tabelle oder in den Fragen."_s,
                u"Read the code – fill the trace table or the questions."_s,
                u"Lee el código: rellena la tabla o las preguntas."_s},
               "checklist", "DeskCheckDifficultyScreen", {T::alle, T::teil1}, XpActivity::programming),
          tile({u"Diagramm-Aufgaben"_s, u"Diagram exercises"_s, u"Ejercicios de diagramas"_s},
               {u"Vervollständige fehlende Teile in UML- und ER-Diagrammen. Namen über Vorschläge antippen statt "
                u"alles tippen."_s,
                u"Complete missing parts of UML and ER diagrams. Tap name suggestions instead of typing everything."_s,
                u"Completa partes faltantes de diagramas UML y ER. Toca sugerencias de nombres en lugar de escribir "
                u"todo."_s},
               "schema_outlined", "DiagramExercisesHubScreen", {T::teil1, T::ae, T::fidp}, XpActivity::diagram)},
         QString()},
        {u"APIs"_s,
         {tile({u"HTTP / REST"_s, u"HTTP / REST"_s, u"HTTP / REST"_s},
               {u"Methode, Pfad und Status zu API-Aufrufen ausfüllen"_s,
                u"Methode, Pfad und Status zu API-Aufrufen ausfüllen"_s,
                u"Methode, Pfad und Status zu API-Aufrufen ausfüllen"_s},
               "language", "HttpRestExerciseScreen", {T::ae}, XpActivity::httpRest)},
         QString()},
    };
}

// ---- task list ----

ProgrammingTaskListModel::ProgrammingTaskListModel(QObject *parent) : QObject(parent)
{
    // Title and task titles depend on the app language, so a language change has to make the
    // bindings read them again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &ProgrammingTaskListModel::changed);
    reload();
    // Loading the translations waits for the next turn of the event loop, so constructing the
    // model is not held up by it. With this as the context object, the call is dropped if the
    // model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        ProgrammingI18n::ensureLoaded();
        m_ready = true;
        Q_EMIT changed();
    });
}

void ProgrammingTaskListModel::setTrack(const QString &track)
{
    if (track == m_track)
        return;
    m_track = track;
    Q_EMIT changed();
}

void ProgrammingTaskListModel::setDifficulty(const QString &difficulty)
{
    if (difficulty == m_difficulty)
        return;
    m_difficulty = difficulty;
    Q_EMIT changed();
}

QString ProgrammingTaskListModel::title() const
{
    // With the initial values "ae" and "easy" and German as the language this gives "AE · Leicht".
    return ProgrammingLabels::track(m_track) + u" · "_s
           + ProgrammingLabels::difficulty(m_difficulty, AppL10n::instance()->language());
}

QVariantList ProgrammingTaskListModel::tasks() const
{
    QVariantList list;
    // Without this check the titles would be localized before ensureLoaded has run.
    if (!m_ready)
        return list;
    const ProgrammingTrack track = m_track == u"fisi"_s ? ProgrammingTrack::fisi : ProgrammingTrack::ae;
    // A name that is no known difficulty lists the easy tasks, in line with the label and colour
    // shown for it.
    const ProgrammingDifficulty difficulty =
        programmingDifficultyFromName(m_difficulty).value_or(ProgrammingDifficulty::easy);
    const QString language = AppL10n::instance()->language();
    // Taken once for the whole list, since every task in it has the same difficulty.
    const QColor open = ProgrammingLabels::difficultyColor(m_difficulty);
    for (const ProgrammingTask &task : ProgrammingCatalog::filter(track, difficulty)) {
        const bool done = m_completed.contains(task.id);
        // A done task turns green whatever its difficulty. Open easy tasks have that same green,
        // so there only the "done" flag tells the two apart.
        list << QVariantMap{{u"id"_s, task.id},
                            {u"title"_s, ProgrammingI18n::localize(task, language).title},
                            {u"done"_s, done},
                            {u"color"_s, done ? QColor(0x2E7D32) : open}};
    }
    return list;
}

void ProgrammingTaskListModel::reload()
{
    // The lambda takes the pointer as a parameter and captures nothing. Parameters are copied into
    // the coroutine frame, while captures would live in the temporary lambda object and be gone
    // when the coroutine resumes.
    runDetached(
        [](QPointer<ProgrammingTaskListModel> self) -> QCoro::Task<void> {
            const QSet<QString> ids = co_await TaskProgressStore::instance().completedProgrammingIds();
            // The page may have been closed during the wait; the QPointer is then null and the
            // result is dropped.
            if (!self)
                co_return;
            // Replaces the whole set, so marks removed from the store disappear here as well.
            self->m_completed = ids;
            Q_EMIT self->changed();
        }(QPointer<ProgrammingTaskListModel>(this)),
        u"ProgrammingTaskList reload"_s);
}

void ProgrammingTaskListModel::openTask(const QString &id)
{
    AppNavigator::instance()->push(u"ProgrammingTaskScreen"_s, {{u"taskId"_s, id}});
}
