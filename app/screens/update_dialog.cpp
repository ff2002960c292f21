/*
 * Connects the update check to the dialog: the constructor installs the hooks, present() shows a
 * dialog and waits, and answer() ends that wait with the user's choice.
 */
#include "screens/update_dialog.h"

#include "app_navigator.h"
#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

namespace {
// The model whose hooks the update check uses now.
QPointer<UpdateDialogModel> &installed()
{
    static QPointer<UpdateDialogModel> model;
    return model;
}
} // namespace

UpdateDialogModel::UpdateDialogModel(QObject *parent) : QObject(parent)
{
    installed() = this;
    AppUpdatePrompt::Ui ui;
    ui.hasNavigator = [] { return AppNavigator::instance()->hasNavigator(); };
    ui.language = [] { return AppL10n::instance()->language(); };
    // Captures the bare pointer, which is why the destructor has to take the hooks away.
    ui.showDialog = [this](AppUpdatePrompt::Dialog dialog) { return present(QPointer<UpdateDialogModel>(this), std::move(dialog)); };
    ui.openUrl = [](const QUrl &url) { return ScreenSupport::openExternalUrl(url); };
    AppUpdatePrompt::setUi(std::move(ui));
}

UpdateDialogModel::~UpdateDialogModel()
{
    // A newer model may have installed its own hooks meanwhile; those must survive the end of this
    // one.
    if (installed() == this || installed().isNull())
        AppUpdatePrompt::setUi({});
}

QCoro::Task<QString> UpdateDialogModel::present(QPointer<UpdateDialogModel> self, AppUpdatePrompt::Dialog dialog)
{
    if (!self)
        co_return QString();
    self->m_dialog = std::move(dialog);
    Q_EMIT self->dialogChanged();
    // The wait is set up before the signal, since a slot may answer while it is being emitted.
    // After the co_await the model may be gone, so only the local result is used.
    QCoro::Task<std::optional<QString>> answer = self->m_answer.wait();
    Q_EMIT self->openRequested();
    // A root frame that goes away meanwhile counts as a dialog closed outside.
    const std::optional<QString> given = co_await std::move(answer);
    co_return given.value_or(QString());
}

void UpdateDialogModel::answer(const QString &answer)
{
    m_answer.settle(answer);
}
