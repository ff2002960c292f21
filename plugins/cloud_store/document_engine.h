#pragma once

#include "engine/services/cloud_store.h"
#include "plugins/cloud_store/access_rules.h"
#include "plugins/cloud_store/local_database.h"
#include "plugins/cloud_store/local_paths.h"

#include <QSet>

#include <functional>
#include <map>
#include <optional>

namespace veltaro::cloud::local {

struct StoredDoc {
    bool exists = false;
    Map data;
    qint64 version = 0;  // the commit that wrote it; 0 when missing
    qint64 rowId = 0;    // its row in the docs table; 0 when missing
};

struct QueryRow {
    QString id;
    Map data;
    qint64 version = 0;
};

// One document a commit changed, as it was before and is after (none: missing).
struct ChangedDoc {
    QString collection;
    std::optional<Map> before, after;
};

// Called for each write inside the commit with the state before and after it; throws to refuse.
// An update of a missing document is checked as an update with neither. Each precondition is
// checked first as a read (RuleOp::Get) of its document.
using WriteCheck = std::function<void(RuleOp op, const ResourcePath &path, const Map *before, const Map *after)>;

// Documents on the database: reads, filtered queries in document-id order, and atomic commits
// that check the versions a transaction read.
class DocumentEngine {
public:
    explicit DocumentEngine(Database &db) : m_db(db) {}

    Database &database() { return m_db; }

    StoredDoc read(const ResourcePath &doc);
    // Filters must have passed validateFilter. A query costs about what it returns, plus at most
    // kMostPassedOver documents it reads and does not return (its conditions each match many,
    // together few): one that would read more is refused (InvalidArgument).
    std::vector<QueryRow> query(const ResourcePath &collection, const std::vector<Filter> &filters, std::optional<int> limit);
    static constexpr qint64 kMostPassedOver = 10000;

    struct Outcome {
        bool conflict = false;        // a read document changed; nothing was written
        QSet<QString> collections;    // collections that changed
        std::vector<ChangedDoc> changes;
    };
    // expected: document path -> version that must still be current (0: still missing).
    // Writes must have passed validateWrite. Throws NotFound, InvalidArgument (size) or what
    // `check` throws; nothing is written then. `first` runs in the transaction once its
    // documents are locked, before anything is read (what it throws rolls the commit back).
    Outcome commit(const std::vector<Write> &writes, const std::map<QString, qint64> &expected, const WriteCheck &check,
                   const std::function<void()> &first = {});

private:
    // How many documents each filter matches, each counted up to `bound`.
    std::vector<qint64> countUpTo(const ResourcePath &collection, const std::vector<const Filter *> &filters, qint64 bound);
    // Decodes the row's document into it; false for a damaged one or one a filter turns away.
    static bool keep(const ResourcePath &collection, QueryRow &row, const QByteArray &data, const std::vector<const Filter *> &inCode);
    // Brings the document's index rows from `before` to `after` (none: it has none).
    void reindex(qint64 rowId, const QString &parent, const QString &name, const Map *before, const Map *after);

    Database &m_db;
};

// Writes every document's index rows into an empty index (of a database of an earlier
// schema); inside a write transaction.
void reindexDocuments(Database &db);

} // namespace veltaro::cloud::local
