/*
 * Runs the agreement form: opens it as a page whose result becomes a bool, checks single fields,
 * records the acceptance and saves the PDF. submit and downloadPdf start detached coroutines that
 * hold the model through a QPointer, because the page and the model may be gone when the store
 * answers. After the await they touch the model only if it still exists and its page is shown. A
 * run that reaches a shown page ends in the accepted signal, an error text or a toast.
 */
#include "instructor_avv_screens.h"

#include "modules/instructor/services/instructor_avv_store.h"
#include "platform/app_assets.h"
#include "services/cloud/cloud_auth.h"
#include "utils/run_detached.h"
#include "widgets/account_dialogs.h"

#include <QDebug>

namespace {
QString k(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

QCoro::Task<bool> showInstructorAvvDialog()
{
    const QString screen = k("InstructorAvvScreen");
    const QVariant result = co_await pushScreenAndWait(screen);
    // The type is tested first because QVariant::toBool also converts numbers and strings. A
    // result that is no bool, such as an invalid variant, counts as not accepted.
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

InstructorAvvFormModel::InstructorAvvFormModel(QObject *parent) : QObject(parent) {}

void InstructorAvvFormModel::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT changed();
}

QString InstructorAvvFormModel::pdfUrl() const
{
    // Cuts as many characters as "assets/" has, without comparing them: "assets/a/b.pdf" becomes
    // "a/b.pdf".
    const QString asset = k(InstructorAvvStore::kPdfAssetPath).mid(int(qstrlen("assets/")));
    return AppAssets::instance()->url(asset).toString();
}

QString InstructorAvvFormModel::requiredError(const QString &value)
{
    return value.trimmed().isEmpty() ? k("Pflichtfeld") : QString();
}

QString InstructorAvvFormModel::emailError(const QString &value)
{
    if (const QString missing = requiredError(value); !missing.isEmpty())
        return missing;
    const QString t = value.trimmed();
    return t.contains(QLatin1Char('@')) && t.contains(QLatin1Char('.')) ? QString() : k("Bitte gültige E-Mail eingeben");
}

bool InstructorAvvFormModel::shown() const
{
    return !m_page || isShown(m_page);
}

void InstructorAvvFormModel::setError(const QString &text)
{
    m_error = text;
    Q_EMIT changed();
}

void InstructorAvvFormModel::clearError()
{
    setError({});
}

void InstructorAvvFormModel::submit(const QVariantMap &fields)
{
    if (m_submitting)
        return;
    if (!CloudAuth::instance().uid()) {
        setError(k("Bitte zuerst anmelden."));
        return;
    }
    // Set before the coroutine starts, so a second call of submit returns at the check above.
    m_submitting = true;
    m_error.clear();
    Q_EMIT changed();
    runDetached(runSubmit(this, fields), k("avv accept"));
}

QCoro::Task<void> InstructorAvvFormModel::runSubmit(QPointer<InstructorAvvFormModel> self, QVariantMap fields)
{
    // A key absent from the map gives an empty string. The captured map is the coroutine's own
    // by-value parameter, so it lives as long as the run.
    auto text = [&fields](const char *key) { return fields.value(QString::fromLatin1(key)).toString(); };
    InstructorAvvStore::Signer signer{text("organization"), text("street"), text("zip"), text("city"),
                                      text("fullName"), text("role"), text("email")};
    bool ok = true;
    try {
        co_await InstructorAvvStore::acceptAvv(signer);
    } catch (const std::exception &e) {
        qDebug().noquote() << "AVV acceptance failed:" << e.what();
        ok = false;
    }
    if (!self || !self->shown())
        co_return;
    if (!ok) {
        // Reset before setError, whose changed signal then announces both the new text and the
        // released form.
        self->m_submitting = false;
        self->setError(k("Abschluss fehlgeschlagen. Bitte Verbindung prüfen und erneut versuchen."));
        co_return;
    }
    // Submitting stays set: the form cannot be sent twice.
    Q_EMIT self->accepted(signer.organization.trimmed());
}

void InstructorAvvFormModel::downloadPdf()
{
    clearError();
    runDetached(runDownload(this), k("avv download"));
}

QCoro::Task<void> InstructorAvvFormModel::runDownload(QPointer<InstructorAvvFormModel> self)
{
    QString path;
    QString failure;
    try {
        path = co_await InstructorAvvStore::downloadPdf();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        qDebug().noquote() << "AVV download error:" << failure;
        if (self && self->shown())
            self->setError(k("AVV-PDF konnte nicht gespeichert werden. Bitte erneut versuchen."));
        co_return;
    }
    if (!self || !self->shown())
        co_return;
    // The wording follows the returned path: one containing "Downloads" names that folder, any
    // other reports the file manager.
    showAccountToast(self->m_page, path.contains(QLatin1String("Downloads")) ? k("AVV-PDF im Ordner „Downloads“ gespeichert.")
                                                                              : k("AVV-PDF gespeichert und im Dateimanager geöffnet."));
}
