/*
 * Shows, checks and saves the address and fingerprint of the server to use. load() copies the
 * saved entry into the members behind the page, save() validates the input, writes it and loads
 * again, and subtitle() sums up the state in one line. The entry found when the first model is
 * created is remembered for the whole process, so subtitle() can tell when a saved change is still
 * waiting for a restart. A value in VELTARO_SERVER replaces the saved entry in that line.
 */
#include "classroom_server_settings.h"

#include "app_navigator.h"
#include "engine/services/cloud_server.h"
#include "engine/services/cloud_value.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "services/accounts/auth_service.h"
#include "services/toast_presenter.h"
#include "utils/app_folders.h"

#include <optional>

using veltaro::cloud::CloudError;
using veltaro::cloud::ServerAddress;

namespace {

QString lang()
{
    return AppL10n::instance()->language();
}

QString envText()
{
    // Trimmed, so a variable that holds only spaces counts as not set.
    return qEnvironmentVariable("VELTARO_SERVER").trimmed();
}

// The saved entry as this process found it: a change applies from the next start.
std::optional<QString> savedText()
{
    try {
        if (auto a = ServerAddress::fromSettings(AppFolders::configDir()))
            return a->text();
    } catch (const CloudError &) {
        // Marks a damaged entry. It has to differ from the empty result for "nothing saved", or
        // replacing a damaged entry with none would not count as a change.
        return QStringLiteral("!");
    }
    return std::nullopt;
}

const std::optional<QString> &savedAtStart()
{
    // The initialiser runs on the first call only; later calls return the same value even after a
    // save.
    static const std::optional<QString> atStart = savedText();
    return atStart;
}

} // namespace

ClassroomServerSettings::ClassroomServerSettings(QObject *parent) : QObject(parent)
{
    // Called for its side effect: it takes the snapshot before save() can change the settings. If
    // subtitle() made the first call after a save, it would take the new entry for the old one and
    // leave out the restart note.
    savedAtStart();
    load();
    connect(AppL10n::instance(), &AppL10n::changed, this, &ClassroomServerSettings::changed);
    connect(&veltaro::cloud::ServerLinkStatus::instance(), &veltaro::cloud::ServerLinkStatus::changed, this,
            &ClassroomServerSettings::changed);
}

QString ClassroomServerSettings::linkError() const
{
    return AuthService::certificateMismatchNotice().in(lang());
}

void ClassroomServerSettings::load()
{
    // Reset first, so a missing entry leaves both texts empty and an earlier damage mark does not
    // survive a successful save.
    m_address.clear();
    m_fingerprint.clear();
    m_damaged = false;
    try {
        if (auto a = ServerAddress::fromSettings(AppFolders::configDir())) {
            m_address = QStringLiteral("%1:%2").arg(a->url.host()).arg(a->url.port());
            m_fingerprint = veltaro::cloud::fingerprintText(a->fingerprint);
        }
    } catch (const CloudError &) {
        m_damaged = true;
    }
}

bool ClassroomServerSettings::fromEnvironment() const
{
    return !envText().isEmpty();
}

QString ClassroomServerSettings::subtitle() const
{
    // The environment is checked first and returns at once, so neither a damaged entry nor the
    // restart note shows up in this case.
    if (fromEnvironment())
        return chooseText(lang(), {QStringLiteral("Durch VELTARO_SERVER festgelegt: "), QStringLiteral("Set by VELTARO_SERVER: "),
                                   QStringLiteral("Fijado por VELTARO_SERVER: ")})
             + envText();
    QString text;
    if (m_damaged)
        text = chooseText(lang(), {QStringLiteral("Die gespeicherte Adresse ist beschädigt und wird nicht verwendet"),
                                   QStringLiteral("The saved address is damaged and is not used"),
                                   QStringLiteral("La dirección guardada está dañada y no se usa")});
    else if (m_address.isEmpty())
        text = chooseText(lang(), {QStringLiteral("Keiner – Daten bleiben auf diesem Gerät"),
                                   QStringLiteral("None – data stays on this device"),
                                   QStringLiteral("Ninguno – los datos quedan en este dispositivo")});
    else
        text = m_address;
    // The comparison goes by content, not by whether a save took place: start with A and save B,
    // and the note appears; save A again and it disappears.
    const std::optional<QString> now = m_damaged ? std::optional<QString>(QStringLiteral("!")) : savedText();
    if (now != savedAtStart())
        text += chooseText(lang(), {QStringLiteral(" (gilt ab dem nächsten Start)"), QStringLiteral(" (applies from the next start)"),
                                    QStringLiteral(" (se aplica desde el próximo inicio)")});
    return text;
}

void ClassroomServerSettings::edited()
{
    // With no error showing there is nothing to clear, and repeated calls do not make QML read
    // everything again.
    if (m_addressError.isEmpty() && m_fingerprintError.isEmpty() && m_saveError.isEmpty())
        return;
    m_addressError.clear();
    m_fingerprintError.clear();
    m_saveError.clear();
    Q_EMIT changed();
}

bool ClassroomServerSettings::save(const QString &address, const QString &fingerprint)
{
    m_addressError.clear();
    m_fingerprintError.clear();
    m_saveError.clear();
    // Two blank fields are a valid input: parsed stays empty and saveSettings() gets no address.
    // If only one is blank, both still go through the parsers.
    const bool clear = address.trimmed().isEmpty() && fingerprint.trimmed().isEmpty();
    std::optional<ServerAddress> parsed;
    if (!clear) {
        // Both fields are parsed before either result is judged, so two mistakes are reported
        // together. Nothing is written unless both are valid.
        const std::optional<QUrl> url = ServerAddress::parseHostPort(address);
        const std::optional<QByteArray> fp = ServerAddress::parseFingerprint(fingerprint);
        if (!url)
            m_addressError = chooseText(lang(), {QStringLiteral("Rechner und Port angeben, z. B. 192.168.1.20:8765"),
                                                 QStringLiteral("Enter host and port, e.g. 192.168.1.20:8765"),
                                                 QStringLiteral("Indica equipo y puerto, p. ej. 192.168.1.20:8765")});
        if (!fp)
            m_fingerprintError = chooseText(lang(), {QStringLiteral("64 Hexadezimalziffern (SHA-256), wie sie der Server beim Start ausgibt"),
                                                     QStringLiteral("64 hexadecimal digits (SHA-256), as the server prints them at its start"),
                                                     QStringLiteral("64 dígitos hexadecimales (SHA-256), como los muestra el servidor al arrancar")});
        if (!url || !fp) {
            Q_EMIT changed();
            return false;
        }
        parsed = ServerAddress{*url, *fp};
    }
    // A failed write returns before load(), so the members keep the values they had.
    if (!ServerAddress::saveSettings(AppFolders::configDir(), parsed)) {
        m_saveError = chooseText(lang(), {QStringLiteral("Die Einstellung konnte nicht gespeichert werden"),
                                          QStringLiteral("The setting could not be saved"),
                                          QStringLiteral("No se pudo guardar el ajuste")});
        Q_EMIT changed();
        return false;
    }
    // Reads the entry back, so the page shows what was stored and not the text as typed. This must
    // come before changed(), which makes QML read the members.
    load();
    Q_EMIT changed();
    ToastRequest request;
    request.text = chooseText(lang(), {QStringLiteral("Gespeichert – gilt ab dem nächsten Start der App"),
                                       QStringLiteral("Saved – applies from the next start of the app"),
                                       QStringLiteral("Guardado – se aplica desde el próximo inicio de la app")});
    request.background = QColor(0xFF43A047);
    AppNavigator::instance()->showToast(request.toVariantMap());
    return true;
}
