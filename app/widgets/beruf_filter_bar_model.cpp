/*
 * Connects the filter card to the shared filter store: the filter's state is read from the store
 * on demand, and only the progress of a running pick is kept here. A pick starts from the button
 * or the switch, syncs the store with the exam preparation, then emits pickerRequested. The page
 * must answer through pickerFinished, which ends the pick and stores the choice.
 */
#include "widgets/beruf_filter_bar_model.h"

#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "services/beruf_filter_store.h"
#include "services/exam_prep_selection.h"
#include "utils/run_detached.h"

#include <QFile>
#include <QPointer>

namespace {

const QString kPickerResource = QStringLiteral(":/Veltaro/ExamSim/widgets/ExamPrepPicker.qml");

QString partName(const std::optional<ExamPrepId> &part)
{
    return part ? ExamPrepIdX::name(*part) : QString();
}

QCoro::Task<void> askForPart(QPointer<BerufFilterBarModel> self)
{
    // The await can outlast the page, hence the check of self before it is used; the store is read
    // afterwards because the sync may have given it a part.
    co_await BerufFilterStore::instance().syncFromExamPrep(ExamPrepSelection::instance().selected());
    if (!self)
        co_return;
    const std::optional<ExamPrepId> own = BerufFilterStore::instance().selected();
    Q_EMIT self->pickerRequested(partName(own ? own : ExamPrepSelection::instance().selected()));
}

} // namespace

BerufFilterBarModel::BerufFilterBarModel(QObject *parent) : QObject(parent)
{
    connect(&BerufFilterStore::instance(), &BerufFilterStore::changed, this, &BerufFilterBarModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &BerufFilterBarModel::changed);
}

bool BerufFilterBarModel::filterEnabled() const
{
    return BerufFilterStore::instance().enabled();
}

QString BerufFilterBarModel::selectedId() const
{
    return partName(BerufFilterStore::instance().selected());
}

QString BerufFilterBarModel::buttonLabel() const
{
    const QString language = AppL10n::instance()->language();
    const std::optional<ExamPrepId> part = BerufFilterStore::instance().selected();
    if (!part)
        return chooseText(language, {QStringLiteral("Beruf wählen"), QStringLiteral("Choose occupation"),
                                     QStringLiteral("Elegir profesión")});
    return chooseText(language, {QStringLiteral("Beruf: "), QStringLiteral("Occupation: "), QStringLiteral("Profesión: ")})
        + ExamPrepIdX::shortLabel(*part);
}

QUrl BerufFilterBarModel::pickerUrl() const
{
    // The path begins with a colon, so the prefix turns it into a qrc:/ URL.
    return QUrl(QStringLiteral("qrc") + kPickerResource);
}

void BerufFilterBarModel::pickBeruf()
{
    startPick(false);
}

void BerufFilterBarModel::toggleFilter(bool on)
{
    if (on && !BerufFilterStore::instance().selected()) {
        startPick(true);
        return;
    }
    runDetached(BerufFilterStore::instance().setFilterEnabled(on));
}

void BerufFilterBarModel::startPick(bool enableAfter)
{
    // A second press during a pick is ignored, so it can't change m_enableAfterPick for the one
    // under way.
    if (m_picking)
        return;
    m_picking = true;
    m_enableAfterPick = enableAfter;
    Q_EMIT changed();
    runDetached(askForPart(QPointer<BerufFilterBarModel>(this)));
}

void BerufFilterBarModel::pickerFinished(const QString &id)
{
    if (!m_picking)
        return;
    m_picking = false;
    BerufFilterStore &store = BerufFilterStore::instance();
    if (const std::optional<ExamPrepId> part = ExamPrepIdX::tryParse(id))
        runDetached(store.select(*part));
    // The store is asked, not the answer: when the sync had already taken a part, dismissing the
    // picker still switches the filter on.
    if (m_enableAfterPick && store.selected())
        runDetached(store.setFilterEnabled(true));
    // Also when nothing changed: a switch that was flipped on shows the filter's state again.
    Q_EMIT changed();
}
