#include "plugins/cloud_store/document_engine.h"

#include "plugins/cloud_store/document_ops.h"
#include "plugins/cloud_store/value_codec.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace veltaro::cloud::local {

namespace {

bool indexable(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Null:
    case Value::Type::Bool:
    case Value::Type::Int:
    case Value::Type::Double:
    case Value::Type::String:
    case Value::Type::Timestamp:
        return true;
    default:
        return false;
    }
}

// Maps are indexed down to this depth: a condition on a field inside them is found through the
// index too; one deeper is checked on the documents the other conditions find.
constexpr int kIndexedDepth = 3;

bool sqlFilter(const Filter &f)
{
    return f.field.size() <= kIndexedDepth && indexable(f.value);
}

// An index row is one number: the first 8 bytes of the SHA-256 of the document's collection, the
// field's path, whether it is an element of a list, and the value (the same on every machine and
// in every version). 1 and 1.0 have one key; an integer beyond 2^53 and the double nearest to it
// two. Keys of different rows may meet, so the index only finds the documents that may match and
// every condition is checked on their data.
qint64 indexKey(const QString &parent, const QStringList &path, bool elem, const Value &v)
{
    QByteArray b = parent.toUtf8();
    for (const QString &segment : path) {
        b += '\0';
        b += segment.toUtf8();
    }
    b += elem ? "\0e" : "\0f";
    switch (v.type()) {
    case Value::Type::Bool: b += v.toBool() ? "b1" : "b0"; break;
    case Value::Type::Int: b += 'i' + QByteArray::number(v.toInt()); break;
    case Value::Type::Double: {
        const double d = v.toDouble();
        if (isWholeInt64(d))
            b += 'i' + QByteArray::number(qint64(d));
        else
            b += 'd' + QByteArray::number(d, 'g', 17);
        break;
    }
    case Value::Type::String: b += 's' + v.toString().toUtf8(); break;
    case Value::Type::Timestamp: b += 't' + QByteArray::number(v.toTimestamp().micros); break;
    default: b += 'n'; break;
    }
    const QByteArray digest = QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    return qFromLittleEndian<qint64>(digest.constData());
}

qint64 conditionKey(const ResourcePath &collection, const Filter &f)
{
    return indexKey(collection.text(), f.field, f.op == Filter::Op::ArrayContains, f.value);
}

// Index rows go in and out with as few statements as possible.
constexpr int kIndexRowsPerStatement = 100;

QByteArray indexInsertSql(int rows)
{
    // A key met twice in one document (a name that holds the path separator) is one row.
    QByteArray sql = "INSERT INTO doc_fields(key, name, doc) VALUES";
    for (int r = 0; r < rows; ++r) {
        const int p = r * 3;
        sql += (r ? ", (?" : "(?") + QByteArray::number(p + 1) + ", ?" + QByteArray::number(p + 2) + ", ?"
             + QByteArray::number(p + 3) + ')';
    }
    return sql + " ON CONFLICT DO NOTHING";
}

} // namespace

StoredDoc DocumentEngine::read(const ResourcePath &doc)
{
    Stmt s = m_db.prepare("SELECT data, version, id FROM docs WHERE parent = ?1 AND name = ?2");
    s.bind(1, doc.parentText()).bind(2, doc.id());
    StoredDoc out;
    if (s.step()) {
        out.exists = true;
        out.data = decodeDocument(s.blob(0));
        out.version = s.int64(1);
        out.rowId = s.int64(2);
    }
    return out;
}

namespace {

// Ends the lookup of another condition for one row: with an offset PostgreSQL keeps it a lookup
// by the key and name, rather than reading all the condition's rows into a hash first.
constexpr char kEachRow[] = " LIMIT 1 OFFSET 0";

// The index rows of one condition.
QByteArray indexCondition(const char *alias, int param)
{
    return QByteArray(alias) + ".key = ?" + QByteArray::number(param);
}

// Whether the conditions after the driving one all hold for the index row `row`: each is looked
// up for the row, so a database server does not walk their rows instead. Their keys are bound
// from `firstParam` on.
QByteArray theOthersHold(size_t conditions, const char *row, int firstParam)
{
    QByteArray sql;
    for (size_t i = 1; i < conditions; ++i)
        sql += (i > 1 ? " AND " : "") + QByteArray("EXISTS (SELECT 1 FROM doc_fields g WHERE ")
             + indexCondition("g", int(i) + firstParam) + " AND g.name = " + row + ".name AND g.doc = " + row + ".doc" + kEachRow
             + ")";
    return sql;
}

// One page of a query: the documents after the name ?2, in name order, from at most ?3 rows of
// the driving condition's index (key ?1), the other conditions' keys from ?4 on. Its columns: the
// name, version and data (null for an index row whose document is gone), then the name of the
// page's last index row and how many the page read. Of the page's rows only those the other
// conditions keep come back, and its last one, so the next page starts after it.
QByteArray pageSql(size_t conditions)
{
    if (conditions == 0)
        return "SELECT d.name, d.version, d.data, d.name, 0 FROM docs d WHERE d.parent = ?1 AND d.name > ?2 ORDER BY d.name "
               "LIMIT ?3";
    const QByteArray window =
        "SELECT f.doc, f.name FROM doc_fields f WHERE " + indexCondition("f", 1) + " AND f.name > ?2 ORDER BY f.name LIMIT ?3";
    // Each document is looked up by its row: joined, a database server may read the whole
    // table into a hash instead where it holds few documents.
    const QByteArray document =
        "(SELECT d.version FROM docs d WHERE d.id = w.doc), (SELECT d.data FROM docs d WHERE d.id = w.doc)";
    if (conditions == 1)
        return "SELECT w.name, " + document + ", w.name, 0 FROM (" + window + ") AS w ORDER BY w.name";
    // The page's last name and size each once, as values of their own (a join with them may be
    // planned to count the page again for each of its rows).
    return "WITH w AS (" + window + "), e AS (SELECT max(name) AS last, count(*) AS n FROM w) SELECT w.name, " + document
         + ", (SELECT last FROM e), (SELECT n FROM e) FROM w WHERE w.name = (SELECT last FROM e) OR ("
         + theOthersHold(conditions, "w", 3) + ") ORDER BY w.name";
}

// The counts of matching documents are taken up to a bound that grows by this factor each
// round, until one condition is known to match fewer; a condition's count costs at most that
// many index rows, so choosing costs about as much as the chosen condition's scan.
constexpr qint64 kFirstCountBound = 256;
constexpr int kCountBoundGrowth = 16;
constexpr qint64 kLastCountBound = kFirstCountBound * kCountBoundGrowth * kCountBoundGrowth;

} // namespace

std::vector<qint64> DocumentEngine::countUpTo(const ResourcePath &collection, const std::vector<const Filter *> &filters,
                                              qint64 bound)
{
    // One statement for all of them, so a database server answers in one round trip.
    QByteArray sql = "SELECT ";
    int param = 1;
    for (size_t i = 0; i < filters.size(); ++i) {
        sql += (i ? ", " : "") + QByteArray("(SELECT count(*) FROM (SELECT 1 FROM doc_fields c WHERE ") + indexCondition("c", param)
             + " LIMIT ?" + QByteArray::number(param + 1) + ") AS m)";
        param += 2;
    }
    Stmt s = m_db.prepare(sql);
    param = 1;
    for (const Filter *f : filters) {
        s.bind(param, conditionKey(collection, *f));
        s.bind(param + 1, bound);
        param += 2;
    }
    std::vector<qint64> counts(filters.size(), bound);
    if (s.step()) {
        for (size_t i = 0; i < filters.size(); ++i)
            counts[i] = s.int64(int(i));
    }
    while (s.step()) {
    }
    return counts;
}

namespace {

// The filters, the one with the smallest count first; in their own order where counts tie.
std::vector<const Filter *> ranked(const std::vector<const Filter *> &filters, const std::vector<qint64> &counts)
{
    std::vector<size_t> order(filters.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&counts](size_t a, size_t b) { return counts[a] < counts[b]; });
    std::vector<const Filter *> out;
    for (size_t i : order)
        out.push_back(filters[i]);
    return out;
}

} // namespace

bool DocumentEngine::keep(const ResourcePath &collection, QueryRow &row, const QByteArray &data,
                          const std::vector<const Filter *> &inCode)
{
    try {
        row.data = decodeDocument(data);
    } catch (const CloudError &e) {
        // One damaged document must not hide the rest of its collection.
        qWarning("Skipped the damaged document %s/%s: %s", qPrintable(collection.text().left(200)), qPrintable(row.id.left(200)),
                 qPrintable(e.message()));
        return false;
    }
    for (const Filter *f : inCode) {
        if (!matchesFilter(row.data, *f))
            return false;
    }
    return true;
}

std::vector<QueryRow> DocumentEngine::query(const ResourcePath &collection, const std::vector<Filter> &filters,
                                            std::optional<int> limit)
{
    // The indexable filter that matches fewest documents drives the scan in name order; the
    // other indexable ones narrow it through the index too. Every filter is checked on the
    // decoded documents: the index finds those that may match.
    std::vector<const Filter *> inSql, inCode;
    for (const Filter &f : filters) {
        if (sqlFilter(f))
            inSql.push_back(&f);
        inCode.push_back(&f);
    }
    const qint64 wanted = limit ? std::max(*limit, 1) : std::numeric_limits<qint64>::max();

    // Read in pages of the driving condition's rows after the last name seen, so a database
    // server sends no more than a page, and the work follows the rows the result needs: a
    // document another condition, a damage or a check on the data turns away makes the next
    // page read on. Where every condition matches more than a count round can tell apart, the
    // pages start small, and between them the next round shows whether another condition
    // matches fewer; it then drives from the last name seen (what came before it is found
    // already): conditions that each match many documents but share few are not walked to
    // their end where another is rarer.
    qint64 bound = kFirstCountBound;
    bool chosen = inSql.size() < 2;
    if (!chosen) {
        const std::vector<qint64> counts = countUpTo(collection, inSql, bound);
        inSql = ranked(inSql, counts);
        chosen = *std::min_element(counts.begin(), counts.end()) < bound;
    }
    qint64 page = std::min(kMostPassedOver, limit ? std::max<qint64>(wanted, inSql.size() < 2 ? 1 : kFirstCountBound)
                                                  : (chosen ? kMostPassedOver : kFirstCountBound));
    const QByteArray sql = pageSql(inSql.size());
    std::vector<QueryRow> rows;
    qint64 passedOver = 0;
    QString after;
    for (;;) {
        Stmt s = m_db.prepare(sql);
        if (inSql.empty())
            s.bind(1, collection.text());
        else
            s.bind(1, conditionKey(collection, *inSql.front()));
        s.bind(2, after).bind(3, page);
        for (size_t i = 1; i < inSql.size(); ++i)
            s.bind(int(i) + 3, conditionKey(collection, *inSql[i]));
        qint64 read = 0, kept = 0;
        while (s.step()) {
            read = inSql.size() < 2 ? read + 1 : s.int64(4);
            after = s.text(3);
            QueryRow row{s.text(0), {}, s.int64(1)};
            if (s.isNull(2) || !keep(collection, row, s.blob(2), inCode))
                continue;
            ++kept;
            rows.push_back(std::move(row));
            if (qint64(rows.size()) >= wanted)
                return rows;
        }
        passedOver += read - kept;
        if (passedOver > kMostPassedOver)
            throw CloudError(CloudError::Code::InvalidArgument,
                             QStringLiteral("This query would read more than %1 documents that it does not return: its "
                                            "conditions each match many documents but together few, or are checked on the "
                                            "documents only (a list or map compared whole, a field more than three maps deep). "
                                            "Add a condition on a field's value that matches fewer documents.")
                                 .arg(kMostPassedOver));
        if (read < page)
            return rows;  // the driving condition has no more
        if (!chosen && bound < kLastCountBound) {
            bound *= kCountBoundGrowth;
            const std::vector<qint64> counts = countUpTo(collection, inSql, bound);
            inSql = ranked(inSql, counts);
            chosen = *std::min_element(counts.begin(), counts.end()) < bound;
        }
        // No page reads much past what may be passed over.
        page = std::min({page * 2, kMostPassedOver, std::max(kMostPassedOver - passedOver + 1, kFirstCountBound)});
    }
}

namespace {

// The keys of a document's index rows, each once: every field's scalar value and every distinct
// element of its list, also inside maps down to kIndexedDepth.
void collectIndexKeys(const QString &parent, const Map &data, QStringList &path, QSet<qint64> &seen, std::vector<qint64> &keys)
{
    for (const auto &[key, v] : data) {
        path.push_back(key);
        auto add = [&](bool elem, const Value &value) {
            const qint64 k = indexKey(parent, path, elem, value);
            if (!seen.contains(k)) {
                seen.insert(k);
                keys.push_back(k);
            }
        };
        if (indexable(v)) {
            add(false, v);
        } else if (v.isArray()) {
            for (const Value &e : v.toArray()) {
                if (indexable(e))
                    add(true, e);
            }
        } else if (v.isMap() && path.size() < kIndexedDepth) {
            collectIndexKeys(parent, v.toMap(), path, seen, keys);
        }
        path.pop_back();
    }
}

std::vector<qint64> indexKeysOf(const QString &parent, const Map &data)
{
    QStringList path;
    QSet<qint64> seen;
    std::vector<qint64> keys;
    collectIndexKeys(parent, data, path, seen, keys);
    return keys;
}

void insertIndexRows(Database &db, qint64 rowId, const QString &name, const std::vector<qint64> &keys)
{
    for (size_t from = 0; from < keys.size(); from += kIndexRowsPerStatement) {
        const int n = int(std::min<size_t>(kIndexRowsPerStatement, keys.size() - from));
        Stmt ins = db.prepare(indexInsertSql(n));
        for (int r = 0; r < n; ++r)
            ins.bind(r * 3 + 1, keys[from + size_t(r)]).bind(r * 3 + 2, name).bind(r * 3 + 3, rowId);
        ins.run();
    }
}

void deleteIndexRows(Database &db, qint64 rowId, const QString &name, const std::vector<qint64> &keys)
{
    for (size_t from = 0; from < keys.size(); from += kIndexRowsPerStatement) {
        const int n = int(std::min<size_t>(kIndexRowsPerStatement, keys.size() - from));
        QByteArray sql = "DELETE FROM doc_fields WHERE name = ?1 AND doc = ?2 AND key IN (";
        for (int k = 0; k < n; ++k)
            sql += (k ? ", ?" : "?") + QByteArray::number(k + 3);
        Stmt del = db.prepare(sql + ')');
        del.bind(1, name).bind(2, rowId);
        for (int k = 0; k < n; ++k)
            del.bind(k + 3, keys[from + size_t(k)]);
        del.run();
    }
}

} // namespace

void DocumentEngine::reindex(qint64 rowId, const QString &parent, const QString &name, const Map *before, const Map *after)
{
    // Only the rows that changed are written: a commit that sets one field of a document leaves
    // its other rows (and their dead copies on PostgreSQL) alone.
    const std::vector<qint64> wanted = after ? indexKeysOf(parent, *after) : std::vector<qint64>();
    const std::vector<qint64> had = before ? indexKeysOf(parent, *before) : std::vector<qint64>();
    const QSet<qint64> wantedSet(wanted.begin(), wanted.end()), hadSet(had.begin(), had.end());
    std::vector<qint64> removed, added;
    for (const qint64 k : had) {
        if (!wantedSet.contains(k))
            removed.push_back(k);
    }
    for (const qint64 k : wanted) {
        if (!hadSet.contains(k))
            added.push_back(k);
    }
    deleteIndexRows(m_db, rowId, name, removed);
    insertIndexRows(m_db, rowId, name, added);
}

DocumentEngine::Outcome DocumentEngine::commit(const std::vector<Write> &writes, const std::map<QString, qint64> &expected,
                                               const WriteCheck &check, const std::function<void()> &first)
{
    Outcome outcome;
    Database::WriteTxn txn(m_db);
    QSet<QString> touched;
    for (const auto &[path, version] : expected)
        touched.insert(path);
    for (const Write &w : writes)
        touched.insert(parseDocumentPath(w.path).text());
    m_db.lockDocuments(touched, !writes.empty());
    if (first)
        first();

    // A precondition is an answer about the document: it is given only on documents the
    // caller may read, else the commit is refused as that read would be.
    std::vector<std::pair<qint64, qint64>> versions;  // expected, found
    for (const auto &[path, version] : expected) {
        const ResourcePath p = parseDocumentPath(path);
        const StoredDoc d = read(p);
        if (check)
            check(RuleOp::Get, p, d.exists ? &d.data : nullptr, nullptr);
        versions.emplace_back(version, d.version);
    }
    for (const auto &[wanted, found] : versions) {
        if (found != wanted) {
            outcome.conflict = true;
            return outcome;  // rolled back
        }
    }
    if (writes.empty())
        return outcome;  // a transaction that only read: nothing to write

    // Later writes of the batch see the earlier ones.
    struct Pending {
        ResourcePath path;
        std::optional<Map> doc;
        bool existedBefore = false;
        std::optional<Map> original;
        qint64 rowId = 0;
        QByteArray encoded = {};  // of doc
    };
    std::map<QString, Pending> pending;
    std::vector<QString> order;
    std::vector<std::pair<const Write *, Pending *>> steps;
    steps.reserve(writes.size());
    // The documents are read before the commit is numbered: a database server gets the number
    // together with the first read (see Database::lockDocuments).
    for (const Write &w : writes) {
        const ResourcePath path = parseDocumentPath(w.path);
        const QString key = path.text();
        auto it = pending.find(key);
        if (it == pending.end()) {
            StoredDoc stored = read(path);
            std::optional<Map> doc = stored.exists ? std::optional<Map>(std::move(stored.data)) : std::nullopt;
            Pending p{path, doc, stored.exists, doc, stored.rowId};
            it = pending.emplace(key, std::move(p)).first;
            order.push_back(key);
        }
        steps.emplace_back(&w, &it->second);
    }

    // One server time per commit, never behind an earlier commit's.
    const Database::CommitStamp stamp = m_db.stampCommit();
    const qint64 seq = stamp.seq;
    const Timestamp serverTime{stamp.micros};

    for (const auto &[w, p] : steps) {
        // Asked before "not found" is thrown: that answer may be one the caller must not get.
        if (check && w->kind == Write::Kind::Update && !p->doc)
            check(RuleOp::Update, p->path, nullptr, nullptr);
        std::optional<Map> after = applyWrite(*w, p->doc, serverTime);
        p->encoded = after ? encodeDocument(*after) : QByteArray();
        if (p->encoded.size() > kMaxDocumentBytes)
            throw CloudError(CloudError::Code::InvalidArgument,
                             QStringLiteral("The document %1 would be larger than 1 MiB").arg(p->path.text().left(200)));
        if (check) {
            const Map *before = p->doc ? &*p->doc : nullptr;
            RuleOp op = !after ? RuleOp::Delete : (before ? RuleOp::Update : RuleOp::Create);
            check(op, p->path, before, after ? &*after : nullptr);
        }
        p->doc = std::move(after);
    }

    for (const QString &key : order) {
        const Pending &p = pending.at(key);
        const QString parent = p.path.parentText();
        const QString name = p.path.id();
        if (p.doc && p.existedBefore) {
            // Its row is known from the read, and the commit holds the document: the write
            // needs no answer, and a database server takes it with the next statements.
            Stmt up = m_db.prepare("UPDATE docs SET data = ?1, version = ?2, update_time = ?3 WHERE id = ?4");
            up.bind(1, p.encoded).bind(2, seq).bind(3, serverTime.micros).bind(4, p.rowId);
            up.run();
            reindex(p.rowId, parent, name, p.original ? &*p.original : nullptr, &*p.doc);
        } else if (p.doc) {
            Stmt up = m_db.prepare(
                "INSERT INTO docs(parent, name, data, version, create_time, update_time) VALUES(?1, ?2, ?3, ?4, ?5, ?5) "
                "ON CONFLICT(parent, name) DO UPDATE SET data = excluded.data, version = excluded.version, "
                "update_time = excluded.update_time RETURNING id");
            up.bind(1, parent).bind(2, name).bind(3, p.encoded).bind(4, seq).bind(5, serverTime.micros);
            if (!up.step())
                throw CloudError(CloudError::Code::Internal, QStringLiteral("A document could not be stored"));
            const qint64 rowId = up.int64(0);
            // Read to its end, not run(): a backend that sends run()'s statements later would
            // store the document a second time.
            while (up.step()) {
            }
            reindex(rowId, parent, name, nullptr, &*p.doc);
        } else if (p.existedBefore) {
            Stmt del = m_db.prepare("DELETE FROM docs WHERE id = ?1");
            del.bind(1, p.rowId);
            del.run();
            reindex(p.rowId, parent, name, p.original ? &*p.original : nullptr, nullptr);
        }
        outcome.collections.insert(parent);
        outcome.changes.push_back(ChangedDoc{parent, p.original, p.doc});
    }

    m_db.noteCommit(outcome.collections);
    txn.commit();
    return outcome;
}

void reindexDocuments(Database &db)
{
    // A range of documents at a time, so no statement holds the whole table.
    constexpr qint64 kDocsAtOnce = 200;
    for (qint64 from = 0;;) {
        struct Doc {
            qint64 id;
            QString parent, name;
            Map data;
        };
        std::vector<Doc> docs;
        int read = 0;
        {
            Stmt s = db.prepare("SELECT id, parent, name, data FROM docs WHERE id > ?1 ORDER BY id LIMIT ?2");
            s.bind(1, from).bind(2, kDocsAtOnce);
            while (s.step()) {
                ++read;
                from = s.int64(0);
                try {
                    docs.push_back({from, s.text(1), s.text(2), decodeDocument(s.blob(3))});
                } catch (const CloudError &e) {
                    // It gets no rows: a query skips it anyway, and it cannot be written.
                    qWarning("Not reindexed the damaged document %s: %s", qPrintable(s.text(2).left(200)), qPrintable(e.message()));
                }
            }
        }
        for (const Doc &d : docs)
            insertIndexRows(db, d.id, d.name, indexKeysOf(d.parent, d.data));
        if (read < kDocsAtOnce)
            return;
    }
}

} // namespace veltaro::cloud::local
