/*
 * Stores an instructor's classes as documents under "instructor_classes" and turns them into
 * InstructorClass values through fromDoc. Listing and watching share one query on the caller's uid
 * and one reader, readAll, so both give the same classes in the same order. Adding, removing and
 * labelling a member hand a small edit to changeMembers, which applies it to the document read in
 * a transaction. Those edits and setMembers build their write with memberFields, which keeps uids
 * unique and labels tied to members. Only create insists on a signed-in caller; the lists come
 * back empty without one, and rename then skips the exams.
 */
#include "modules/instructor/services/instructor_class_store.h"

#include "modules/instructor/models/instructor_fields.h"
#include "modules/instructor/models/instructor_models.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

namespace cloud = veltaro::cloud;
using instructor_fields::textForm;

namespace {

// g++ 12 rejects the literal macro inside coroutines.
QString k(const char *utf8) { return QString::fromUtf8(utf8); }

QString classPath(const QString &id) { return k("instructor_classes/") + id; }

cloud::CloudError stateError(const char *text)
{
    return cloud::CloudError(cloud::CloudError::Code::InvalidArgument, k(text));
}

// An empty uid counts as signed out, so no class is created or queried with an empty owner.
std::optional<QString> callerUid()
{
    const std::optional<QString> uid = CloudAuth::instance().uid();
    if (!uid || uid->isEmpty())
        return std::nullopt;
    return uid;
}

cloud::Query mineQuery(const QString &uid)
{
    return cloud::Query::of(k("instructor_classes")).whereEqual(k("instructorUid"), uid);
}

// One document that fromDoc cannot read fails the whole list: listMine passes the exception on,
// while watchMine catches it.
QList<InstructorClass> readAll(const cloud::QuerySnapshot &snap)
{
    QList<InstructorClass> classes;
    for (const cloud::DocSnapshot &doc : snap.docs)
        classes.append(InstructorClass::fromDoc(doc));
    return InstructorClassStore::sortedByName(std::move(classes));
}

// Uids ["a", "", "b", "a"] with labels {a: " Ann ", c: "Cem"} give the members ["a", "b"] and the
// labels {a: "Ann"}.
cloud::Map memberFields(const QHash<QString, QString> &labels, const QStringList &uids)
{
    QStringList members;
    for (const QString &u : uids)
        if (!u.isEmpty() && !members.contains(u))
            members.append(u);
    cloud::Map kept;
    // Looking labels up by member, instead of copying the map, is what drops the label of someone
    // who is not in the class.
    for (const QString &u : members) {
        const QString label = labels.value(u).trimmed();
        if (!label.isEmpty())
            kept[u] = label;
    }
    return cloud::Map{{k("memberUids"), cloud::Value::fromStringList(members)},
                      {k("memberLabels"), kept},
                      {k("updatedAt"), cloud::Value::serverTimestamp()}};
}

// Reads the class in a transaction and writes what `change` makes of it. A missing class fails
// with `missingError`, or is left alone when that is null; an unchanged one is not written.
QCoro::Task<void> changeMembers(QString classId, const char *missingError, std::function<void(InstructorClass &)> change)
{
    const QString path = classPath(classId);
    // The captures live in this function object and not in the coroutine frame, so the object has
    // to outlive the task it returns. Each run starts from the document read through tx and keeps
    // nothing from an earlier run.
    std::function<QCoro::Task<void>(cloud::Transaction &)> fn = [path, missingError,
                                                                 change](cloud::Transaction &tx) -> QCoro::Task<void> {
        const cloud::DocSnapshot doc = co_await tx.get(path);
        if (!doc.exists) {
            if (missingError)
                throw stateError(missingError);
            co_return;
        }
        InstructorClass c = InstructorClass::fromDoc(doc);
        // `change` edits the class in place, so the comparison below needs copies taken first. An
        // edit with no effect, such as adding an existing member, then writes nothing and leaves
        // "updatedAt" as it was.
        const QStringList before = c.memberUids;
        const QHash<QString, QString> beforeLabels = c.memberLabels;
        change(c);
        if (c.memberUids != before || c.memberLabels != beforeLabels)
            tx.update(path, memberFields(c.memberLabels, c.memberUids));
    };
    co_await CloudStore::instance().runTransaction<void>(std::move(fn));
}

// The handle of a signed-out watch: its one empty list is dropped once the handle is gone.
struct PendingEmpty {
    bool active = true;
};

} // namespace

// Duplicate uids and labels of non-members are kept as stored; they disappear with the next write
// through memberFields. Labels that are not a map read as no labels, without an error.
InstructorClass InstructorClass::fromDoc(const cloud::DocSnapshot &doc)
{
    using namespace instructor_fields;
    InstructorClass c;
    c.id = doc.id;
    c.name = textOr(doc.data, k("name"), k("Klasse"));
    for (const cloud::Value &m : listOrEmpty(doc.data, k("memberUids"))) {
        const QString uid = textForm(m);
        if (!uid.isEmpty())
            c.memberUids.append(uid);
    }
    const cloud::Value &labels = doc.value(k("memberLabels"));
    if (labels.isMap()) {
        for (const auto &[uid, label] : labels.toMap()) {
            const QString text = textForm(label).trimmed();
            if (!text.isEmpty())
                c.memberLabels.insert(uid, text);
        }
    }
    return c;
}

// Names that differ only in case keep the order they came in. The comparison goes by character
// code, not by language rules, so a name starting with "ä" comes after one starting with "z".
QList<InstructorClass> InstructorClassStore::sortedByName(QList<InstructorClass> classes)
{
    std::stable_sort(classes.begin(), classes.end(),
                     [](const InstructorClass &a, const InstructorClass &b) { return a.name.toLower() < b.name.toLower(); });
    return classes;
}

QCoro::Task<InstructorClass> InstructorClassStore::create(QString name)
{
    const std::optional<QString> uid = callerUid();
    if (!uid)
        throw stateError("not signed in");
    name = name.trimmed();
    if (name.isEmpty())
        throw stateError("empty name");
    const QString path = classPath(CloudStore::instance().newId());
    cloud::Map doc{{k("instructorUid"), *uid},
                   {k("name"), name},
                   {k("memberUids"), cloud::Array{}},
                   {k("memberLabels"), cloud::Map{}},
                   {k("createdAt"), cloud::Value::serverTimestamp()},
                   {k("updatedAt"), cloud::Value::serverTimestamp()}};
    co_await CloudStore::instance().set(path, std::move(doc));
    // Reading the document back gives the caller a class built by fromDoc, just like the listed
    // ones. If this read fails, create throws although the class has been stored.
    const cloud::DocSnapshot back = co_await CloudStore::instance().get(path);
    co_return InstructorClass::fromDoc(back);
}

QCoro::Task<QList<InstructorClass>> InstructorClassStore::listMine()
{
    const std::optional<QString> uid = callerUid();
    if (!uid)
        co_return QList<InstructorClass>{};
    cloud::Query q = mineQuery(*uid);
    const cloud::QuerySnapshot snap = co_await CloudStore::instance().query(std::move(q));
    co_return readAll(snap);
}

std::unique_ptr<cloud::Subscription> InstructorClassStore::watchMine(std::function<void(const QList<InstructorClass> &)> listener)
{
    // The uid is taken once, at the call. A watch started signed out does not become live after a
    // later sign-in; it has to be started again.
    const std::optional<QString> uid = callerUid();
    if (!uid) {
        auto pending = std::make_shared<PendingEmpty>();
        // Going through the event loop lets watchMine return its handle before the listener runs.
        // The timer shares ownership of the flag, so it can still read it when the handle has gone
        // first.
        QTimer::singleShot(0, [pending, listener] {
            if (pending->active)
                listener({});
        });
        return std::make_unique<cloud::ListenerSubscription<PendingEmpty>>(pending);
    }
    return CloudStore::instance().listen(
        mineQuery(*uid),
        [listener](const cloud::QuerySnapshot &snap) {
            // Declared outside the try so that a failed read leaves it empty. The listener is
            // called after the catch, so its own exceptions are not mistaken for read errors.
            QList<InstructorClass> classes;
            try {
                classes = readAll(snap);
            } catch (const std::exception &e) {
                qDebug().noquote() << "watchMine classes failed:" << e.what();
            }
            listener(classes);
        },
        [listener](const cloud::CloudError &e) {
            qDebug().noquote() << "watchMine classes failed:" << e.message();
            // The listener cannot tell a failed query from having no classes; only the log shows
            // the difference.
            listener({});
        });
}

// The given lists replace the whole membership and nothing is read first, so a member left out of
// memberUids is removed. Use addMember or removeMember to change one person.
QCoro::Task<void> InstructorClassStore::setMembers(QString classId, QHash<QString, QString> memberLabels, QStringList memberUids)
{
    const QString path = classPath(classId);
    cloud::Map fields = memberFields(memberLabels, memberUids);
    co_await CloudStore::instance().update(path, std::move(fields));
}

QCoro::Task<void> InstructorClassStore::addMember(QString classId, QString label, QString uid)
{
    std::function<void(InstructorClass &)> change = [label, uid](InstructorClass &c) {
        // Returning with the class untouched makes changeMembers skip the write, so a new label
        // given for an existing member is ignored.
        if (c.memberUids.contains(uid))
            return;
        if (!label.trimmed().isEmpty())
            c.memberLabels.insert(uid, label.trimmed());
        c.memberUids.append(uid);
    };
    co_await changeMembers(classId, "class missing", std::move(change));
}

QCoro::Task<void> InstructorClassStore::removeMember(QString classId, QString uid)
{
    std::function<void(InstructorClass &)> change = [uid](InstructorClass &c) {
        // The label goes together with the uid. When the class holds neither, nothing changes and
        // nothing is written.
        c.memberLabels.remove(uid);
        c.memberUids.removeAll(uid);
    };
    co_await changeMembers(classId, nullptr, std::move(change));
}

QCoro::Task<void> InstructorClassStore::setMemberLabel(QString classId, QString label, QString uid)
{
    std::function<void(InstructorClass &)> change = [label, uid](InstructorClass &c) {
        const QString text = label.trimmed();
        // A blank label ends here, before the append below, so it never adds a member.
        if (text.isEmpty()) {
            c.memberLabels.remove(uid);
            return;
        }
        c.memberLabels.insert(uid, text);
        if (!c.memberUids.contains(uid))
            c.memberUids.append(uid);
    };
    co_await changeMembers(classId, "class missing", std::move(change));
}

QCoro::Task<void> InstructorClassStore::rename(QString classId, QString name)
{
    name = name.trimmed();
    if (name.isEmpty())
        throw stateError("empty name");
    const QString path = classPath(classId);
    cloud::Map fields{{k("name"), name}, {k("updatedAt"), cloud::Value::serverTimestamp()}};
    // The class comes first, and a failure here reaches the caller before any exam is touched.
    // What follows is best effort.
    co_await CloudStore::instance().update(path, std::move(fields));
    const std::optional<QString> uid = callerUid();
    if (!uid)
        co_return;
    try {
        cloud::Query q = cloud::Query::of(k("instructor_tests")).whereEqual(k("instructorUid"), *uid).whereEqual(k("classId"), classId);
        const cloud::QuerySnapshot exams = co_await CloudStore::instance().query(std::move(q));
        // Without exams there is nothing to commit, so no empty batch is sent.
        if (exams.docs.empty())
            co_return;
        cloud::Batch batch;
        for (const cloud::DocSnapshot &doc : exams.docs)
            batch.update(doc.path, cloud::Map{{k("className"), name}});
        co_await CloudStore::instance().commit(std::move(batch));
    } catch (const std::exception &) {
        // The class keeps its new name; its exams show the old one.
    }
}

QCoro::Task<void> InstructorClassStore::remove(QString classId)
{
    const QString path = classPath(classId);
    co_await CloudStore::instance().remove(path);
}
