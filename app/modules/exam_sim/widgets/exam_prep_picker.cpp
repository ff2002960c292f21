/*
 * Provides the texts and options for choosing an exam part and connects the module's ExamPrepStore
 * to the shell's ExamPrepSelection. The connection is made while static objects are initialised,
 * through an adapter that forwards each call to the one store instance. The picker model itself
 * holds no selection; it only builds texts for the current language.
 */
#include "modules/exam_sim/widgets/exam_prep_picker.h"

#include "l10n/app_localizations.h"
#include "models/exam_prep_id.h"
#include "modules/exam_sim/services/exam_prep_store.h"
#include "providers/app_l10n.h"
#include "services/exam_prep_selection.h"

namespace {

// The module's store behind the shell's exam-part choice. Registered here, in the part of the
// module that the application library always links.
class StoreSource final : public ExamPrepSelection::Source {
public:
    std::optional<ExamPrepId> selected() const override { return ExamPrepStore::instance().selected(); }
    bool isLoaded() const override { return ExamPrepStore::instance().isLoaded(); }
    QCoro::Task<void> select(ExamPrepId id) override { return ExamPrepStore::instance().select(id); }
    QCoro::Task<void> syncWithCloud() override { return ExamPrepStore::instance().syncWithCloud(); }
    void onChanged(std::function<void()> fn) override
    {
        // The store is both sender and context object, so the callback stays connected as long as
        // the store lives. No connection is returned, so whatever the callback captures must
        // remain valid for that time.
        QObject::connect(&ExamPrepStore::instance(), &SyncedStoreBase::changed, &ExamPrepStore::instance(), std::move(fn));
    }
};

// The local static is created on the first call and then kept, so the returned reference stays
// valid until the program shuts down.
ExamPrepSelection::Source &storeSource()
{
    static StoreSource source;
    return source;
}

// The comma expression calls provide for its effect and yields true just to initialise the
// constant, which nothing reads. Handing over the function instead of the object leaves the
// creation of the source to the first call of storeSource.
[[maybe_unused]] const bool registered = (ExamPrepSelection::provide(&storeSource), true);

} // namespace

ExamPrepPickerModel::ExamPrepPickerModel(QObject *parent) : QObject(parent)
{
    // The texts depend on the language alone, so this is the only signal the model listens to; a
    // changed selection does not make it emit.
    connect(AppL10n::instance(), &AppL10n::changed, this, &ExamPrepPickerModel::changed);
}

QString ExamPrepPickerModel::title() const
{
    return chooseText(AppL10n::instance()->language(), {QStringLiteral("Auf welche Prüfung bereitest du dich vor?"),
                                                        QStringLiteral("Which exam are you preparing for?"), QStringLiteral("¿Para qué examen te preparas?")});
}

QString ExamPrepPickerModel::note() const
{
    return chooseText(AppL10n::instance()->language(),
                      {QStringLiteral("Das speichern wir lokal – du kannst es jederzeit ändern."),
                       QStringLiteral("Saved on this device – you can change it anytime."),
                       QStringLiteral("Se guarda en este dispositivo – puedes cambiarlo cuando quieras.")});
}

// Lists the parts in the order of kAll. The id is the same kind of name that
// ExamPrepDashboardModel::selectedId returns and does not depend on the language, unlike the label
// and subtitle.
QVariantList ExamPrepPickerModel::options() const
{
    const QString language = AppL10n::instance()->language();
    QVariantList list;
    for (ExamPrepId id : ExamPrepIdX::kAll) {
        list.append(QVariantMap{{QStringLiteral("id"), ExamPrepIdX::name(id)},
                                {QStringLiteral("fullLabel"), ExamPrepIdX::fullLabel(id, language)},
                                {QStringLiteral("subtitle"), ExamPrepIdX::subtitle(id, language)}});
    }
    return list;
}
