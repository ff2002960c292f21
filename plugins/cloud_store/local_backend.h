#pragma once

#include "plugins/cloud_store/document_engine.h"
#include "plugins/cloud_store/local_database.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace veltaro::cloud::local {

// One client of the embedded cloud: its connection to the database file and its signed-in
// user. The document store, the sign-in and the functions of one client share it; two
// clients on the same file act as two users on two machines would.
class LocalBackend : public QObject {
    Q_OBJECT
public:
    LocalBackend();
    ~LocalBackend() override;

    // The client of the running application.
    static std::shared_ptr<LocalBackend> defaultInstance();
    static QString databaseFileName();

    // Opens the database in the folder (again only when the folder changes), or the one the
    // opener makes for it. A failure is kept and thrown again by every later access.
    using DatabaseOpener = std::function<std::unique_ptr<Database>()>;
    void open(const QString &dataDir, const DatabaseOpener &opener = {});
    bool isOpen() const { return m_db != nullptr; }
    QString dataDir() const { return m_dataDir; }

    DocumentEngine &engine();
    Database &database();

    std::optional<QString> uid() const { return m_uid; }
    void setUid(const std::optional<QString> &uid);

    // Tells every client on the same file that these collections changed; with the changed
    // documents, a live query re-runs only when one of them matches it before or after.
    void announceCommit(const QSet<QString> &collections, const std::vector<ChangedDoc> &changes = {});

Q_SIGNALS:
    // No changes: anything in the collections may have changed.
    void documentsChanged(const QSet<QString> &collections, const std::vector<ChangedDoc> &changes);
    void identityChanged();

private:
    void closeDatabase();

    QString m_dataDir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<DocumentEngine> m_engine;
    std::optional<CloudError> m_openError;
    std::optional<QString> m_uid;
};

} // namespace veltaro::cloud::local
