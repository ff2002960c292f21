#include "plugins/cloud_store/document_engine.h"

#include "plugins/cloud_store/document_ops.h"
#include "plugins/cloud_store/value_codec.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace veltaro::cloud::local {

namespace {

// Kinds of indexed values; integers and doubles share one, so 1 finds 1.0 as the query expects.
// A text longer than kHashedTextBytes is held by a hash of it: the index finds the documents
// that may hold it, and the query checks them on their data.
enum Kind { KindNull = 0, KindBool = 1, KindNumber = 2, KindString = 3, KindTimestamp = 4, KindTextHash = 5 };

constexpr qsizetype kHashedTextBytes = 16;

bool hashedText(const Value &v)
{
    return v.type() == Value::Type::String && v.toString().size() * 3 > kHashedTextBytes
        && v.toString().toUtf8().size() > kHashedTextBytes;
}

// The first 8 bytes of the text's SHA-256: the same on every machine and in every version.
qint64 textHash(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return qFromLittleEndian<qint64>(digest.constData());
}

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

int kindOf(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Bool: return KindBool;
    case Value::Type::Int:
    case Value::Type::Double: return KindNumber;
    case Value::Type::String: return hashedText(v) ? KindTextHash : KindString;
    case Value::Type::Timestamp: return KindTimestamp;
    default: return KindNull;
    }
}

void bindValue(Stmt &s, int i, const Value &v)
{
    switch (v.type()) {
    case Value::Type::Bool: s.bind(i, qint64(v.toBool() ? 1 : 0)); break;
    case Value::Type::Int: s.bind(i, v.toInt()); break;
    case Value::Type::Double: s.bind(i, v.toDouble()); break;
    case Value::Type::String:
        if (hashedText(v))
            s.bind(i, textHash(v.toString()));
        else
            s.bind(i, v.toString());
        break;
    case Value::Type::Timestamp: s.bind(i, v.toTimestamp().micros); break;
    default: s.bindNull(i); break;
    }
}

// Maps are indexed down to this depth: a condition on a field inside them is found through the
// index too; one deeper is checked on the documents the other conditions find.
constexpr int kIndexedDepth = 3;

// A field inside maps is indexed under its path joined by U+001F. A top-level name may hold that
// character too, so such a condition is also checked on the data.
QString indexField(const FieldPath &path)
{
    return path.size() == 1 ? path.first() : path.join(QChar(0x1f));
}

bool sqlFilter(const Filter &f)
{
    return f.field.size() <= kIndexedDepth && indexable(f.value);
}

// Conditions the index finds candidates for but does not decide.
bool checkedOnData(const Filter &f)
{
    return !sqlFilter(f) || f.field.size() > 1 || hashedText(f.value);
}

// Index rows go in with as few statements as possible; 40 rows of 7 values stay far below
// SQLite's limit on parameters.
constexpr int kIndexRowsPerInsert = 40;

QByteArray indexInsertSql(int rows)
{
    QByteArray sql = "INSERT INTO doc_fields(doc, parent, name, field, elem, kind, value) VALUES";
    for (int r = 0; r < rows; ++r) {
        const int p = r * 7;
        sql += (r ? ", (?" : "(?") + QByteArray::number(p + 1);
        for (int k = 2; k <= 7; ++k)
            sql += ", ?" + QByteArray::number(p + k);
        sql += ')';
    }
    return sql;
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

// The index rows of one condition: "<alias>.field = ?n AND ..." from parameter n on, with the
// value's parameter only where it is not null (a null's kind holds nothing else).
QByteArray indexCondition(const char *alias, int firstParam, const Filter &f)
{
    const QByteArray a(alias);
    QByteArray c = a + ".field = ?" + QByteArray::number(firstParam) + " AND " + a + ".elem = ?"
                 + QByteArray::number(firstParam + 1) + " AND " + a + ".kind = ?" + QByteArray::number(firstParam + 2);
    if (!f.value.isNull())
        c += " AND " + a + ".value = ?" + QByteArray::number(firstParam + 3);
    return c;
}

// Binds what indexCondition asks for; returns the next free parameter.
int bindCondition(Stmt &s, int param, const Filter &f)
{
    s.bind(param, indexField(f.field));
    s.bind(param + 1, qint64(f.op == Filter::Op::ArrayContains ? 1 : 0));
    s.bind(param + 2, qint64(kindOf(f.value)));
    if (!f.value.isNull())
        bindValue(s, param + 3, f.value);
    return param + 4;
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
    int param = 2;
    for (size_t i = 0; i < filters.size(); ++i) {
        sql += (i ? ", " : "") + QByteArray("(SELECT count(*) FROM (SELECT 1 FROM doc_fields c WHERE c.parent = ?1 AND ")
             + indexCondition("c", param, *filters[i]) + " LIMIT ?" + QByteArray::number(param + 4) + ") AS m)";
        param += 5;
    }
    Stmt s = m_db.prepare(sql);
    s.bind(1, collection.text());
    param = 2;
    for (const Filter *f : filters) {
        bindCondition(s, param, *f);
        s.bind(param + 4, bound);
        param += 5;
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

// The largest page a limited query asks for at once.
constexpr qint64 kLargestPage = 65536;

} // namespace

std::vector<const Filter *> DocumentEngine::bySelectivity(const ResourcePath &collection, std::vector<const Filter *> filters)
{
    if (filters.size() < 2)
        return filters;
    std::vector<qint64> counts;
    for (qint64 bound = kFirstCountBound;; bound *= kCountBoundGrowth) {
        counts = countUpTo(collection, filters, bound);
        if (*std::min_element(counts.begin(), counts.end()) < bound || bound >= kLastCountBound)
            break;
    }
    return ranked(filters, counts);
}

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
    // other indexable ones are checked through the index too, the rest on the decoded documents.
    std::vector<const Filter *> inSql, inCode;
    for (const Filter &f : filters) {
        if (sqlFilter(f))
            inSql.push_back(&f);
        if (checkedOnData(f))
            inCode.push_back(&f);
    }
    if (limit)
        return limitedQuery(collection, inSql, inCode, std::max(*limit, 1));
    inSql = bySelectivity(collection, std::move(inSql));

    QByteArray sql;
    int param = 2;
    if (inSql.empty()) {
        sql = "SELECT d.name, d.data, d.version FROM docs d WHERE d.parent = ?1 ORDER BY d.name";
    } else {
        sql = "SELECT d.name, d.data, d.version FROM doc_fields f JOIN docs d ON d.id = f.doc WHERE f.parent = ?1 AND "
            + indexCondition("f", param, *inSql.front());
        param += 4;
        for (size_t i = 1; i < inSql.size(); ++i) {
            sql += " AND EXISTS (SELECT 1 FROM doc_fields g WHERE g.doc = d.id AND " + indexCondition("g", param, *inSql[i]) + ")";
            param += 4;
        }
        sql += " ORDER BY f.name";
    }
    Stmt s = m_db.prepare(sql);
    s.bind(1, collection.text());
    param = 2;
    for (const Filter *f : inSql)
        param = bindCondition(s, param, *f);
    std::vector<QueryRow> rows;
    while (s.step()) {
        QueryRow row{s.text(0), {}, s.int64(2)};
        if (keep(collection, row, s.blob(1), inCode))
            rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<QueryRow> DocumentEngine::limitedQuery(const ResourcePath &collection, std::vector<const Filter *> inSql,
                                                   const std::vector<const Filter *> &inCode, int limit)
{
    // Read in pages of the driving condition's rows after the last name seen, so a database
    // server sends no more than a page, and the work follows the rows the result needs: a
    // document another condition, a damage or a condition checked here turns away makes the
    // next page read on. Where every condition matches more than a count round can tell apart,
    // the pages run from the first one, and between them the next round shows whether another
    // condition matches fewer (the scan then starts again from it): conditions that each match
    // many documents but share few are not walked to their end.
    qint64 bound = kFirstCountBound;
    bool chosen = inSql.size() < 2;
    if (!chosen) {
        const std::vector<qint64> counts = countUpTo(collection, inSql, bound);
        inSql = ranked(inSql, counts);
        chosen = *std::min_element(counts.begin(), counts.end()) < bound;
    }
    std::vector<QueryRow> rows;
    QString after;
    qint64 page = std::max<qint64>(limit, inSql.size() < 2 ? 1 : kFirstCountBound);
    for (;;) {
        QByteArray sql;
        int param = 2;
        if (inSql.empty()) {
            sql = "SELECT d.name, d.version, d.data FROM docs d WHERE d.parent = ?1 AND d.name > ?2 ORDER BY d.name LIMIT ?3";
            param = 4;
        } else {
            // The page's index rows come back whole, those the other conditions turn away
            // without their document: the name of the last one is where the next page starts.
            QByteArray data = "d.data";
            param = 6;
            if (inSql.size() > 1) {
                data = "CASE WHEN ";
                for (size_t i = 1; i < inSql.size(); ++i) {
                    data += (i > 1 ? " AND " : "") + QByteArray("EXISTS (SELECT 1 FROM doc_fields g WHERE g.doc = d.id AND ")
                          + indexCondition("g", param, *inSql[i]) + ")";
                    param += 4;
                }
                data += " THEN d.data END";
            }
            sql = "SELECT w.name, d.version, " + data
                + " FROM (SELECT f.doc, f.name FROM doc_fields f WHERE f.parent = ?1 AND " + indexCondition("f", 2, *inSql.front())
                + " AND f.name > ?" + QByteArray::number(param) + " ORDER BY f.name LIMIT ?" + QByteArray::number(param + 1)
                + ") AS w JOIN docs d ON d.id = w.doc ORDER BY w.name";
            param += 2;
        }
        Stmt s = m_db.prepare(sql);
        s.bind(1, collection.text());
        int next = 2;
        if (!inSql.empty()) {
            bindCondition(s, 2, *inSql.front());
            next = 6;
            for (size_t i = 1; i < inSql.size(); ++i)
                next = bindCondition(s, next, *inSql[i]);
        }
        s.bind(next, after).bind(next + 1, page);
        qint64 seen = 0;
        while (s.step()) {
            ++seen;
            QueryRow row{s.text(0), {}, s.int64(1)};
            after = row.id;
            if (s.isNull(2) || !keep(collection, row, s.blob(2), inCode))
                continue;
            rows.push_back(std::move(row));
            if (qint64(rows.size()) >= limit)
                return rows;
        }
        if (seen < page)
            return rows;  // the driving condition has no more
        if (!chosen && bound < kLastCountBound) {
            bound *= kCountBoundGrowth;
            const std::vector<qint64> counts = countUpTo(collection, inSql, bound);
            const std::vector<const Filter *> better = ranked(inSql, counts);
            chosen = *std::min_element(counts.begin(), counts.end()) < bound;
            if (better.front() != inSql.front()) {
                rows.clear();
                after.clear();
            }
            inSql = better;
        }
        page = std::min(page * 2, kLargestPage);
    }
}

namespace {

// One index row of a document: a field's scalar value (elem 0) or one distinct element of its
// array (elem 1); the field inside maps by its path (indexField).
struct IndexRow {
    QString field;
    int elem;
    const Value *value;
};

void collectIndexRows(const Map &data, const QString &prefix, int depth, std::vector<IndexRow> &rows)
{
    for (const auto &[key, v] : data) {
        const QString field = depth == 1 ? key : prefix + QChar(0x1f) + key;
        if (indexable(v)) {
            rows.push_back({field, 0, &v});
        } else if (v.isArray()) {
            std::vector<const Value *> seen;
            for (const Value &e : v.toArray()) {
                if (!indexable(e))
                    continue;
                bool dup = false;
                for (const Value *p : seen) {
                    if (queryEquals(*p, e)) {
                        dup = true;
                        break;
                    }
                }
                if (dup)
                    continue;
                seen.push_back(&e);
                rows.push_back({field, 1, &e});
            }
        } else if (v.isMap() && depth < kIndexedDepth) {
            collectIndexRows(v.toMap(), field, depth + 1, rows);
        }
    }
}

std::vector<IndexRow> indexRowsOf(const Map &data)
{
    std::vector<IndexRow> rows;
    collectIndexRows(data, QString(), 1, rows);
    return rows;
}

// Equal for two rows exactly when the index holds them as the same row (1 and 1.0 alike).
QString rowKey(const IndexRow &r)
{
    QString value;
    const Value &v = *r.value;
    switch (v.type()) {
    case Value::Type::Bool: value = v.toBool() ? QStringLiteral("1") : QStringLiteral("0"); break;
    case Value::Type::Int: value = QString::number(v.toInt()); break;
    case Value::Type::Double: {
        const double d = v.toDouble();
        value = d == std::floor(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0 ? QString::number(qint64(d)) : QString::number(d, 'g', 17);
        break;
    }
    case Value::Type::String: value = v.toString(); break;
    case Value::Type::Timestamp: value = QString::number(v.toTimestamp().micros); break;
    default: break;
    }
    return r.field + QChar(0) + QString::number(r.elem) + QChar(kindOf(v) + '0') + value;
}

// Above this many rows to remove, clearing the document's rows and writing them all again
// takes fewer statements.
constexpr size_t kRowsRemovedOneByOne = 8;

void insertIndexRows(Database &db, qint64 rowId, const QString &parent, const QString &name, const std::vector<IndexRow> &rows)
{
    for (size_t from = 0; from < rows.size(); from += kIndexRowsPerInsert) {
        const int n = int(std::min<size_t>(kIndexRowsPerInsert, rows.size() - from));
        Stmt ins = db.prepare(indexInsertSql(n));
        for (int r = 0; r < n; ++r) {
            const IndexRow &row = rows[from + size_t(r)];
            const int p = r * 7;
            ins.bind(p + 1, rowId).bind(p + 2, parent).bind(p + 3, name).bind(p + 4, row.field).bind(p + 5, qint64(row.elem));
            ins.bind(p + 6, qint64(kindOf(*row.value)));
            bindValue(ins, p + 7, *row.value);
        }
        ins.run();
    }
}

} // namespace

void DocumentEngine::reindex(qint64 rowId, const QString &parent, const QString &name, const Map *before, const Map &after)
{
    std::vector<IndexRow> wanted = indexRowsOf(after);
    if (!before) {
        insertIndexRows(m_db, rowId, parent, name, wanted);
        return;
    }
    // Only the rows that changed are written: a commit that sets one field of a document leaves
    // its other rows (and their dead copies on PostgreSQL) alone.
    QSet<QString> wantedKeys, keep;
    for (const IndexRow &r : wanted)
        wantedKeys.insert(rowKey(r));
    std::vector<IndexRow> removed;
    for (const IndexRow &r : indexRowsOf(*before)) {
        const QString key = rowKey(r);
        if (wantedKeys.contains(key))
            keep.insert(key);
        else
            removed.push_back(r);
    }
    if (removed.size() > kRowsRemovedOneByOne) {
        Stmt clear = m_db.prepare("DELETE FROM doc_fields WHERE doc = ?1");
        clear.bind(1, rowId);
        clear.run();
        insertIndexRows(m_db, rowId, parent, name, wanted);
        return;
    }
    for (const IndexRow &r : removed) {
        const bool null = r.value->type() == Value::Type::Null;
        Stmt del = m_db.prepare(null ? "DELETE FROM doc_fields WHERE doc = ?1 AND field = ?2 AND elem = ?3 AND kind = ?4 "
                                       "AND value IS NULL"
                                     : "DELETE FROM doc_fields WHERE doc = ?1 AND field = ?2 AND elem = ?3 AND kind = ?4 "
                                       "AND value = ?5");
        del.bind(1, rowId).bind(2, r.field).bind(3, qint64(r.elem)).bind(4, qint64(kindOf(*r.value)));
        if (!null)
            bindValue(del, 5, *r.value);
        del.run();
    }
    std::erase_if(wanted, [&keep](const IndexRow &r) { return keep.contains(rowKey(r)); });
    insertIndexRows(m_db, rowId, parent, name, wanted);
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
            reindex(p.rowId, parent, name, p.original ? &*p.original : nullptr, *p.doc);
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
            reindex(rowId, parent, name, nullptr, *p.doc);
        } else if (p.existedBefore) {
            Stmt del = m_db.prepare("DELETE FROM docs WHERE parent = ?1 AND name = ?2");
            del.bind(1, parent).bind(2, name);
            del.run();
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
                    // Its rows stay as they were; the document is skipped as in any query.
                    qWarning("Not reindexed the damaged document %s: %s", qPrintable(s.text(2).left(200)), qPrintable(e.message()));
                }
            }
        }
        for (const Doc &d : docs) {
            Stmt clear = db.prepare("DELETE FROM doc_fields WHERE doc = ?1");
            clear.bind(1, d.id);
            clear.run();
            insertIndexRows(db, d.id, d.parent, d.name, indexRowsOf(d.data));
        }
        if (read < kDocsAtOnce)
            return;
    }
}

} // namespace veltaro::cloud::local
