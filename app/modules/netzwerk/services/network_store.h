#pragma once

#include "l10n/localized_text.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <optional>

// One saved network as the open dialog lists it.
struct NetworkSaveMeta {
    QString id;
    QString name = QStringLiteral("Ohne Titel");
    QDateTime updatedAt;

    nlohmann::ordered_json toJson() const;
    // Needs a text "id"; none otherwise.
    static std::optional<NetworkSaveMeta> fromJson(const nlohmann::ordered_json &j);
};

// The answer of a store call that can fail: the id written, or the message for the user.
struct NetworkStoreResult {
    bool ok = false;
    QString id;
    LocalizedText error;
};

// Network files (<id>.velNET) in the network folder under the data root. The first call in a
// program run takes over the networks of the older folder once, when the network folder is
// still empty. Ids never hold separators or NUL and are never "." or "..", so every path stays
// in its folder.
class NetworkStore {
public:
    NetworkStore() = delete;

    // Without an id the name is made from the title; a name another file already has gets a
    // numbered suffix, so a first save never replaces a different network.
    static QCoro::Task<NetworkStoreResult> save(nlohmann::ordered_json doc, QString title, std::optional<QString> id);
    // Newest first.
    static QCoro::Task<QList<NetworkSaveMeta>> list();
    // The file's JSON object, or nothing (missing, unreadable, not an object, unsafe id). A file
    // above the editors' cap is refused unread, with the reason for the user in `why`.
    static QCoro::Task<std::optional<nlohmann::ordered_json>> load(QString id, LocalizedText *why = nullptr);
    static QCoro::Task<NetworkStoreResult> remove(QString id);

    static bool isSafeId(const QString &id);
    static QString legacyFolderName() { return QStringLiteral("norvia_networks"); }
    // The take-over runs again on the next call.
    static void resetMigrationForTests();

private:
    static QCoro::Task<QString> dir();
    static void migrateLegacyIfNeeded(const QString &networkDir);
};
