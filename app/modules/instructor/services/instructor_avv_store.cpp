/*
 * Checks whether the signed-in user has accepted the current AVV version, records a new acceptance
 * and saves the PDF to disk. An acceptance lives in two places: a document of its own with the
 * signer's details, and fields in the user's document that point to it by id. The check follows
 * that pointer and requires both sides to fit. A local preference mirrors the latest outcome, and
 * the cloud documents decide it.
 */
#include "modules/instructor/services/instructor_avv_store.h"

#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "services/quiz_assets.h"
#include "utils/app_folders.h"
#include "utils/atomic_file.h"

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <stdexcept>

namespace cloud = veltaro::cloud;

namespace {
// g++ 12 rejects the literal macro inside coroutines.
QString k(const char *utf8) { return QString::fromUtf8(utf8); }

// A static inside a function is created on first use, so it is ready however early it is called.
// An empty function means the real file manager is used.
std::function<void(const QString &)> &revealOverride()
{
    static std::function<void(const QString &)> reveal;
    return reveal;
}

void reveal(const QString &path)
{
    if (revealOverride()) {
        revealOverride()(path);
        return;
    }
    // The folder in the desktop's file manager; never a shell command line.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())))
        qDebug().noquote() << "AVV reveal/share after save failed: no file manager";
}

// Creates the folder if needed and throws on failure. The path is set only after a successful
// write, so a failed call leaves the caller's earlier value in place.
void writeCopy(const QString &folder, const QByteArray &bytes, QString *path)
{
    QString error;
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    const QString target = folder + QLatin1Char('/') + k(InstructorAvvStore::kPdfFileName);
    if (!writeFileAtomically(target, bytes, &error))
        throw std::runtime_error(error.toStdString());
    *path = target;
}
} // namespace

QCoro::Task<bool> InstructorAvvStore::hasAcceptedCurrentAvv()
{
    const QString preference = k(kAcceptedPreference);
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty()) {
        // Without a user the mirrored preference is cleared too, so an acceptance by an earlier
        // user of this device does not carry over.
        Preferences::instance().setBool(preference, false);
        co_return false;
    }
    // Paths are named: temporaries inside a co_await expression are unsafe with g++ 12.
    const QString userPath = k("users/") + *uid;
    const cloud::DocSnapshot user = co_await CloudStore::instance().get(userPath);
    // The stored version must equal the current one, so raising kVersion makes every earlier
    // acceptance count as missing until the user accepts again.
    bool accepted = user.exists && !user.data.empty() && user.value(k("instructorAvvVersion")).toString() == k(kVersion)
        && !user.value(k("instructorAvvAcceptedAt")).isNull();
    if (accepted) {
        // The organisation lives in the acceptance document, which only the signer reads.
        const QString id = user.value(k("instructorAvvAcceptanceId")).toString().trimmed();
        // The id becomes part of a document path. A slash in it would address a different level of
        // the store, so such an id counts as not accepted.
        accepted = !id.isEmpty() && !id.contains(QLatin1Char('/'));
        if (accepted) {
            const QString acceptancePath = k(kAcceptances) + QLatin1Char('/') + id;
            const cloud::DocSnapshot acceptance = co_await CloudStore::instance().get(acceptancePath);
            // The acceptance must belong to this user and name an organisation that is not blank.
            accepted = acceptance.exists && acceptance.value(k("uid")).toString() == *uid
                && !acceptance.value(k("organization")).toString().trimmed().isEmpty();
        }
    }
    // Reached only when the reads succeed. If one throws, the preference keeps its last value and
    // the caller gets the error.
    Preferences::instance().setBool(preference, accepted);
    co_return accepted;
}

// The organisation should not be blank, since hasAcceptedCurrentAvv() treats a blank one as not
// accepted.
QCoro::Task<void> InstructorAvvStore::acceptAvv(Signer signer)
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        throw cloud::CloudError(cloud::CloudError::Code::PermissionDenied, k("login required"));
    // A marker for the server's time, used for every acceptance time in both documents; the
    // device's own UTC clock is recorded separately as text.
    const cloud::Value now = cloud::Value(cloud::ServerTimestamp{});
    const QString clientTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    cloud::Map acceptance{
        {k("uid"), *uid},
        {k("organization"), signer.organization.trimmed()},
        {k("street"), signer.street.trimmed()},
        {k("zip"), signer.zip.trimmed()},
        {k("city"), signer.city.trimmed()},
        {k("fullName"), signer.fullName.trimmed()},
        {k("role"), signer.role.trimmed()},
        {k("email"), signer.email.trimmed()},
        {k("avvVersion"), k(kVersion)},
        {k("avvVersionDate"), k(kVersionDate)},
        {k("pdfAssetPath"), k(kPdfAssetPath)},
        {k("pdfFileName"), k(kPdfFileName)},
        {k("authorityConfirmed"), true},
        {k("contractConfirmed"), true},
        {k("acceptedAt"), now},
        {k("clientAcceptedAt"), clientTime},
        {k("platform"), platformName()},
    };
    const QString collection = k(kAcceptances);
    // The acceptance is written first because the user document needs its id. If the later merge
    // throws, the preference is not set and the user document does not point to the new
    // acceptance.
    const QString id = co_await CloudStore::instance().add(collection, std::move(acceptance));
    cloud::Map fields{
        {k("instructorAvvAcceptedAt"), now},
        {k("instructorAvvVersion"), k(kVersion)},
        {k("instructorAvvVersionDate"), k(kVersionDate)},
        {k("instructorAvvAcceptanceId"), id},
        {k("instructorAvvPdfAssetPath"), k(kPdfAssetPath)},
        {k("instructorDatenschutzZugestimmt"), now},
    };
    const QString userPath = k("users/") + *uid;
    co_await CloudStore::instance().merge(userPath, std::move(fields));
    Preferences::instance().setBool(k(kAcceptedPreference), true);
}

QCoro::Task<QString> InstructorAvvStore::downloadPdf()
{
    // Cuts the first 7 characters by length without comparing them, so kPdfAssetPath has to start
    // with "assets/".
    const QString asset = k(kPdfAssetPath).mid(int(qstrlen("assets/")));
    const QByteArray bytes = QuizAssets::read(asset);
    QString path;
    // This copy is required, and a failure ends the call with an exception. The one in Downloads
    // is optional: if it fails, path still names the copy in the documents folder, which is then
    // revealed and returned.
    writeCopy(AppFolders::documentsDir(), bytes, &path);
    if (const std::optional<QString> downloads = downloadsDirectory()) {
        try {
            writeCopy(*downloads, bytes, &path);
        } catch (const std::exception &e) {
            qDebug().noquote() << "AVV download to Downloads skipped:" << e.what();
        }
    }
    reveal(path);
    co_return path;
}

std::optional<QString> InstructorAvvStore::downloadsDirectory()
{
    const QString dir = AppFolders::downloadsDir();
    // A folder that does not exist gives no value, so downloadPdf() skips it instead of letting
    // writeCopy() create it.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return std::nullopt;
    return dir;
}

QString InstructorAvvStore::platformName()
{
    const QString kernel = QSysInfo::kernelType();
    // Qt reports Windows as "winnt"; other kernel names are stored unchanged, such as "linux" or
    // "darwin".
    return kernel == QLatin1String("winnt") ? QStringLiteral("windows") : kernel;
}

// Passing an empty function restores the normal behaviour.
void InstructorAvvStore::setRevealForTests(std::function<void(const QString &)> reveal)
{
    revealOverride() = std::move(reveal);
}
