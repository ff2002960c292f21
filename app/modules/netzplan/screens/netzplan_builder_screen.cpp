/*
 * Holds the state behind the network-plan builder: the editable rows, the times typed per activity
 * and the plan solved from the rows. Editing a row drops the plan, and tryGenerate makes a new one
 * from the rows together with its layout. Changes reach the local draft store through a delayed
 * save, while named plans are written, listed, loaded and deleted by coroutines that report back
 * through signals. The preview layer listens to the model's changed signal and redraws the arrows
 * from the current plan, or clears them when there is none.
 */
#include "netzplan_builder_screen.h"

#include "l10n/localized_text.h"
#include "modules/diagramme/widgets/diagram_pdf_export_ui.h"
#include "modules/netzplan/models/netzplan_edges.h"
#include "modules/netzplan/services/netzplan_builder_store.h"
#include "modules/netzplan/services/netzplan_file_store.h"
#include "modules/netzplan/services/netzplan_pdf.h"
#include "netzplan_gantt_screen.h"
#include "providers/app_l10n.h"
#include "widgets/account_dialogs.h"
#include "widgets/screen_support.h"
#include "utils/typed_number.h"

#include <algorithm>

namespace {

QString lang() { return AppL10n::instance()->language(); }

const LocalizedText kDefaultTitle{QStringLiteral("Mein Netzplan"), QStringLiteral("My network plan"),
                                  QStringLiteral("Mi diagrama de red")};


} // namespace

NetzplanBuilderScreenModel::NetzplanBuilderScreenModel(QObject *parent)
    : QObject(parent), m_title(kDefaultTitle.de)
{
    // Single shot: one write follows a pause in the edits, and nothing runs until the next edit.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &NetzplanBuilderScreenModel::persist);
    // The translated properties are built on each read, so a language change just has to make the
    // screen read them again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &NetzplanBuilderScreenModel::changed);
}

NetzplanBuilderScreenModel::~NetzplanBuilderScreenModel()
{
    // Edits of the last moments before closing are kept too.
    if (m_saveTimer.isActive())
        persist();
}

void NetzplanBuilderScreenModel::componentComplete()
{
    const NetzplanBuilderStore::Loaded stored = NetzplanBuilderStore::load();
    // Set before anything that may schedule a save. After an unreadable draft autosave stays off,
    // so that solving the substitute draft does not overwrite what is stored; the first edit turns
    // it on.
    m_autoSave = stored.readable;
    applyDraft(stored.draft);
    m_loaded = true;
    // In this mode the times are computed, so the plan can appear at once. In the other mode it
    // waits until the learner asks for it.
    if (m_mode == NetzplanBuilderMode::activitiesOnly)
        tryGenerate(true);
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

// Replaces the rows, times and mode and drops the plan solved from the old rows. It sends no
// signals and leaves the title and current file alone; callers set those and emit once everything
// fits together.
void NetzplanBuilderScreenModel::applyDraft(const NetzplanBuilderDraft &draft)
{
    m_mode = draft.mode;
    m_rows.clear();
    // Keys keep counting up and are not reused, so a replaced row cannot be mistaken for the one
    // that stood at its index before.
    for (const NetzplanActivity &a : draft.activities)
        m_rows.append({m_nextKey++, NetzplanActivityRow::fromActivity(a)});
    m_times = draft.times;
    m_plan.reset();
    m_layout.clear();
    m_errorText.clear();
}

QVariantList NetzplanBuilderScreenModel::rows() const
{
    QVariantList out;
    for (const Row &r : m_rows)
        out.append(QVariantMap{{QStringLiteral("key"), r.key},
                               {QStringLiteral("id"), r.fields.id},
                               {QStringLiteral("label"), r.fields.label},
                               {QStringLiteral("duration"), r.fields.duration},
                               {QStringLiteral("durationProblem"), r.fields.durationProblem().in(lang())},
                               {QStringLiteral("predecessors"), r.fields.predecessors}});
    return out;
}

QString NetzplanBuilderScreenModel::criticalPathText() const
{
    return m_plan ? LocalizedText{"Kritischer Pfad: ", "Critical path: ", "Ruta crítica: "}.in(lang())
                        + m_plan->criticalPath().join(u'-')
                  : QString();
}

QString NetzplanBuilderScreenModel::appBarTitle() const
{
    return m_currentFile ? m_title
                         : LocalizedText{"Netzplan-Bauer", "Network plan builder", "Constructor de diagramas"}.in(lang());
}

bool NetzplanBuilderScreenModel::pdfEnabled() const
{
    // One row with an id is enough, even if the rows do not form a valid plan; exportPdf then
    // tries to solve them and shows the error.
    return m_plan || std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return !r.fields.id.trimmed().isEmpty(); });
}

QVariantList NetzplanBuilderScreenModel::previewNodes() const
{
    QVariantList out;
    if (!m_plan)
        return out;
    // The layout is set and cleared together with the plan, so each id in it is known to
    // activity(), which would throw otherwise.
    for (const auto &[id, p] : m_layout) {
        const NetzplanActivity &a = m_plan->activity(id);
        // An id without typed times yields an empty set, and all six fields come out as empty
        // texts.
        const NodeUserTimes t = m_times.value(id);
        QVariantMap row{{QStringLiteral("id"), id},
                        {QStringLiteral("label"), a.label},
                        {QStringLiteral("duration"), a.duration},
                        {QStringLiteral("x"), p.x()},
                        {QStringLiteral("y"), p.y()},
                        {QStringLiteral("critical"), m_plan->criticalPath().contains(id)}};
        for (const auto &[name, field] : NodeUserTimes::fields())
            row.insert(name, t.*field ? QString::number(*(t.*field)) : QString());
        out.append(row);
    }
    return out;
}

QSizeF NetzplanBuilderScreenModel::previewSize() const
{
    double maxX = 0, maxY = 0;
    for (const auto &entry : m_layout) {
        maxX = std::max(maxX, entry.second.x());
        maxY = std::max(maxY, entry.second.y());
    }
    // 176 by 118 is the box size that the routing uses too, so both must change together; 48 is
    // the margin. A single box at (24, 24) needs 248 by 190 and gets the minimum of 360 by 240.
    return {std::max(360.0, maxX + 176 + 48), std::max(240.0, maxY + 118 + 48)};
}

NetzplanBuilderDraft NetzplanBuilderScreenModel::currentDraft() const
{
    NetzplanBuilderDraft draft{m_mode, {}, m_times};
    // Rows without an id are kept here, unlike in tryGenerate, so a half-finished row survives in
    // the draft.
    for (const Row &r : m_rows)
        draft.activities.append(r.fields.toActivity());
    return draft;
}

void NetzplanBuilderScreenModel::scheduleSave()
{
    // start() on a running timer begins the wait again, so quick typing ends in one write instead
    // of one per key.
    if (m_autoSave)
        m_saveTimer.start();
}

void NetzplanBuilderScreenModel::persist()
{
    // Direct calls would otherwise be followed by a second write from a timer still running. This
    // function does not look at m_autoSave; scheduleSave does that.
    m_saveTimer.stop();
    NetzplanBuilderStore::save(currentDraft());
}

void NetzplanBuilderScreenModel::dropPlan()
{
    m_plan.reset();
    m_layout.clear();
}

// Solves the rows and, on success, replaces plan and layout, clears the error, schedules a save
// and emits changed. On failure a silent call leaves plan, layout and error text as they were,
// while a loud one drops the plan and shows the reason. Callers that want autosave on must set it
// beforehand, because scheduleSave checks it in here.
bool NetzplanBuilderScreenModel::tryGenerate(bool silent)
{
    QList<NetzplanActivity> activities;
    for (const Row &r : m_rows) {
        // A row without an id is still being filled in and does not make the others invalid.
        if (r.fields.id.trimmed().isEmpty())
            continue;
        // A duration that reads as none is never drawn as another one.
        if (const LocalizedText problem = r.fields.durationProblem(); !problem.isEmpty()) {
            if (!silent) {
                dropPlan();
                m_errorText = LocalizedText{QStringLiteral("Dauer von %1: "), QStringLiteral("Duration of %1: "),
                                            QStringLiteral("Duración de %1: ")}
                                  .in(lang())
                                  .arg(r.fields.id.trimmed()) +
                              problem.in(lang());
                Q_EMIT changed();
            }
            return false;
        }
        activities.append(r.fields.toActivity());
    }
    const std::optional<NetzplanPlan> plan = NetzplanGenerator::fromActivities(activities);
    if (!plan) {
        if (!silent) {
            dropPlan();
            m_errorText = LocalizedText{"Ungültig: IDs eindeutig, Vorgänger müssen existieren, keine Zyklen, Dauer ≥ 0.",
                                        "Invalid: unique IDs, predecessors must exist, no cycles, duration ≥ 0.",
                                        "Inválido: IDs únicos, predecesores existentes, sin ciclos, duración ≥ 0."}
                              .in(lang());
            Q_EMIT changed();
        }
        return false;
    }
    m_plan = plan;
    m_layout = NetzplanGenerator::autoLayout(*m_plan);
    m_errorText.clear();
    // In this mode the computed values overwrite what was there. In complete mode the learner's
    // entries must survive a new solve, so they are left alone.
    if (m_mode == NetzplanBuilderMode::activitiesOnly)
        for (const auto &[id, values] : m_plan->cpm())
            m_times.insert(id, NodeUserTimes::of(values));
    scheduleSave();
    Q_EMIT changed();
    return true;
}

void NetzplanBuilderScreenModel::setRowField(int index, const QString &field, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    NetzplanActivityRow &row = m_rows[index].fields;
    // An unknown field name ends as a null pointer and is ignored below.
    QString *target = field == QStringLiteral("id")             ? &row.id
                      : field == QStringLiteral("label")        ? &row.label
                      : field == QStringLiteral("duration")     ? &row.duration
                      : field == QStringLiteral("predecessors") ? &row.predecessors
                                                                : nullptr;
    // Text that did not change must not count as an edit: a field writing back its own value would
    // drop the plan.
    if (!target || *target == text)
        return;
    *target = text;
    // The plan was solved from the old text and no longer matches the rows.
    dropPlan();
    m_errorText.clear();
    // An edit is the user's own content, so from here on the stored draft may be replaced, even if
    // it could not be read.
    m_autoSave = true;
    scheduleSave();
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

void NetzplanBuilderScreenModel::addRow()
{
    // The letter follows from the number of rows: three rows give D, and from 25 rows on it stays
    // at Z.
    const int n = std::clamp(int(m_rows.size()), 0, 25);
    // Read before the append, while last() is still the row the new one should follow.
    const QString previous = m_rows.isEmpty() ? QString() : m_rows.last().fields.id;
    m_rows.append({m_nextKey++, {QString(QChar(u'A' + n)), QString(), QStringLiteral("3"), previous}});
    dropPlan();
    m_autoSave = true;
    scheduleSave();
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

void NetzplanBuilderScreenModel::removeRow(int index)
{
    if (index < 0 || index >= m_rows.size() || !canRemoveRow())
        return;
    // Needs the row's id, so it comes before the removal. The key is the trimmed id in capitals: a
    // row typed as " a " clears the times of "A".
    m_times.remove(m_rows.at(index).fields.id.trimmed().toUpper());
    m_rows.removeAt(index);
    dropPlan();
    m_autoSave = true;
    scheduleSave();
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

void NetzplanBuilderScreenModel::setMode(const QString &mode)
{
    // Anything but "complete" selects the mode with computed times.
    const NetzplanBuilderMode next =
        mode == QStringLiteral("complete") ? NetzplanBuilderMode::complete : NetzplanBuilderMode::activitiesOnly;
    m_mode = next;
    m_errorText.clear();
    m_autoSave = true;
    // Fills in the computed times at once. If the rows cannot be solved, the mode still changes
    // and no error appears.
    if (next == NetzplanBuilderMode::activitiesOnly)
        tryGenerate(true);
    // Needed besides the save inside tryGenerate, which is skipped in complete mode and when
    // solving fails; the mode belongs to the draft too.
    scheduleSave();
    Q_EMIT changed();
}

bool NetzplanBuilderScreenModel::generate()
{
    // Comes first because tryGenerate schedules its save only while this is set.
    m_autoSave = true;
    if (!tryGenerate(false))
        return false;
    ScreenSupport::toast(LocalizedText{"Netzplan erzeugt.", "Plan generated.", "Diagrama generado."});
    return true;
}

void NetzplanBuilderScreenModel::fillSolutionTimes()
{
    m_autoSave = true;
    if (!tryGenerate(false))
        return;
    // Overwrites the learner's entries on purpose. tryGenerate does this by itself only in the
    // other mode.
    for (const auto &[id, values] : m_plan->cpm())
        m_times.insert(id, NodeUserTimes::of(values));
    scheduleSave();
    Q_EMIT changed();
}

void NetzplanBuilderScreenModel::reset()
{
    applyDraft(NetzplanBuilderDraft::starter());
    m_currentFile.reset();
    m_title = kDefaultTitle.in(lang());
    m_autoSave = true;
    // Cleared before the starter plan is solved, because a successful solve schedules a save that
    // writes the starter draft into the emptied store.
    NetzplanBuilderStore::clear();
    tryGenerate(true);
    Q_EMIT rowsChanged();
    Q_EMIT changed();
}

void NetzplanBuilderScreenModel::setNodeTimes(const QString &id, const QStringList &texts)
{
    // In the other mode the next solve would overwrite typed times, so they are not accepted
    // there.
    if (!m_plan || !m_plan->contains(id) || m_mode != NetzplanBuilderMode::complete)
        return;
    // All six times are replaced together, so an emptied field removes its earlier value.
    m_times.insert(id, NodeUserTimes::fromTexts(texts));
    m_autoSave = true;
    scheduleSave();
    Q_EMIT changed();
}

QString NetzplanBuilderScreenModel::timeProblem(const QString &text) const
{
    return TypedNumber::problem(text).in(lang());
}

QVariantMap NetzplanBuilderScreenModel::nodeTimes(const QString &id) const
{
    QVariantMap out;
    const NodeUserTimes t = m_times.value(id);
    for (const auto &[name, field] : NodeUserTimes::fields())
        out.insert(name, t.*field ? QString::number(*(t.*field)) : QString());
    // The title needs the label from the plan; without a plan, or for an id outside it, the key is
    // simply absent.
    if (m_plan && m_plan->contains(id))
        out.insert(QStringLiteral("title"), QString(id + QStringLiteral(" · ") + m_plan->activity(id).label));
    return out;
}

void NetzplanBuilderScreenModel::saveNamed(const QString &name, bool saveAs)
{
    const QString trimmed = name.trimmed();
    const QString stored = trimmed.isEmpty() ? kDefaultTitle.in(lang()) : trimmed;
    // The draft is captured now, so edits made while the file is being written do not end up in
    // it. An absent id asks the store for a new entry instead of replacing the current one.
    runSave(this, currentDraft(), saveAs ? std::nullopt : m_currentFile, stored);
}

// A coroutine outlives the call that started it, so it takes its parameters by value; references
// could dangle after the first co_await. The screen may also be closed meanwhile, so self is
// checked after each wait before it is used.
QCoro::Task<void> NetzplanBuilderScreenModel::runSave(QPointer<NetzplanBuilderScreenModel> self, NetzplanBuilderDraft draft,
                                                      std::optional<QString> id, QString name)
{
    QString written;
    try {
        written = co_await NetzplanFileStore::save(std::move(draft), id, name);
    } catch (const NetzplanFileError &e) {
        if (self)
            ScreenSupport::toast(e.message());
        co_return;
    }
    if (!self)
        co_return;
    // Reached only after the file was written; on an error the draft store, current file and title
    // keep their values.
    self->persist();
    self->m_currentFile = written;
    self->m_title = name;
    ScreenSupport::toast(LocalizedText{"Gespeichert: ", "Saved: ", "Guardado: "}.in(lang()) + name);
    Q_EMIT self->changed();
    Q_EMIT self->saved();
}

void NetzplanBuilderScreenModel::listSaved()
{
    runList(this);
}

QCoro::Task<void> NetzplanBuilderScreenModel::runList(QPointer<NetzplanBuilderScreenModel> self)
{
    QList<NetzplanSaveMeta> plans;
    try {
        plans = co_await NetzplanFileStore::list();
    } catch (const NetzplanFileError &e) {
        if (self)
            ScreenSupport::toast(e.message());
        co_return;
    }
    if (!self)
        co_return;
    if (plans.isEmpty()) {
        ScreenSupport::toast(LocalizedText{"Noch keine gespeicherten Netzpläne.", "No saved network plans yet.",
                                           "Aún no hay diagramas guardados."});
        // The empty list is still sent, so that whoever asked gets an answer. After an error no
        // signal follows, just the message.
        Q_EMIT self->savedPlansListed({});
        co_return;
    }
    QVariantList out;
    for (const NetzplanSaveMeta &m : plans)
        out.append(QVariantMap{{QStringLiteral("id"), m.id},
                               {QStringLiteral("name"), m.name},
                               {QStringLiteral("date"), m.updatedAt.toString(QStringLiteral("dd.MM.yyyy"))}});
    Q_EMIT self->savedPlansListed(out);
}

void NetzplanBuilderScreenModel::loadNamed(const QString &id, const QString &name)
{
    runLoad(this, id, name);
}

QCoro::Task<void> NetzplanBuilderScreenModel::runLoad(QPointer<NetzplanBuilderScreenModel> self, QString id, QString name)
{
    const NetzplanFileStore::LoadResult result = co_await NetzplanFileStore::load(id);
    if (!self)
        co_return;
    // Loading reports failure in its result and not by an exception, unlike the other file
    // operations here. The current rows stay untouched in that case.
    if (!result.draft) {
        ScreenSupport::toast(result.error);
        co_return;
    }
    // The order matters: applyDraft clears the old plan, tryGenerate builds the new one and may
    // fill in times, and persist then writes the finished state and stops the timer that
    // tryGenerate started.
    self->applyDraft(*result.draft);
    self->m_currentFile = id;
    self->m_title = name;
    self->m_autoSave = true;
    self->tryGenerate(true);
    self->persist();
    ScreenSupport::toast(LocalizedText{"Geladen: ", "Loaded: ", "Cargado: "}.in(lang()) + name);
    Q_EMIT self->rowsChanged();
    Q_EMIT self->changed();
    Q_EMIT self->loadedNamed();
}

void NetzplanBuilderScreenModel::deleteSaved(const QString &id)
{
    runDelete(this, id);
}

QCoro::Task<void> NetzplanBuilderScreenModel::runDelete(QPointer<NetzplanBuilderScreenModel> self, QString id)
{
    try {
        co_await NetzplanFileStore::remove(id);
    } catch (const NetzplanFileError &e) {
        if (self)
            ScreenSupport::toast(e.message());
        co_return;
    }
    // Lists the plans again, so the display follows what the store really holds after the removal.
    if (self)
        self->listSaved();
}

void NetzplanBuilderScreenModel::exportPdf()
{
    // An existing plan still matches the rows, because edits drop it. Otherwise solving is tried
    // aloud, and the user sees why no PDF appears.
    if (!m_plan && !tryGenerate(false))
        return;
    // The times passed along are those in m_times, so in complete mode the page carries the
    // learner's own entries and not the solution.
    exportDiagramPdfFromScreen(m_page, NetzplanPdf::pageContent(*m_plan, m_times), NetzplanPdf::exportFileName(), m_title);
}

QVariantList NetzplanBuilderScreenModel::planActivities() const
{
    return m_plan ? NetzplanGanttScreenModel::toVariant(*m_plan) : QVariantList();
}

NetzplanPreviewLayer::NetzplanPreviewLayer(QQuickItem *parent) : LineLayerItem(parent)
{
    // Covers changes to the layer's own settings; the builder's changes arrive through the
    // connection made in setBuilder.
    connect(this, &NetzplanPreviewLayer::settingsChanged, this, &NetzplanPreviewLayer::refresh);
}

void NetzplanPreviewLayer::setBuilder(NetzplanBuilderScreenModel *builder)
{
    if (builder == m_builder)
        return;
    // Without this the former builder would go on triggering redraws of this layer.
    disconnect(m_connection);
    m_builder = builder;
    if (builder)
        m_connection = connect(builder, &NetzplanBuilderScreenModel::changed, this, &NetzplanPreviewLayer::refresh);
    // Also draws the new builder's arrows, since the constructor ties this signal to refresh.
    Q_EMIT settingsChanged();
}

void NetzplanPreviewLayer::refresh()
{
    if (!m_builder || !m_builder->plan()) {
        // Lines left over from a dropped plan would otherwise stay on screen without their boxes.
        setLines({});
        return;
    }
    setLines(NetzplanEdges::previewLines(*m_builder->plan(), m_builder->previewLayout(), m_dark));
}
