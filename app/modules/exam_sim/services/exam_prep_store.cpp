/*
 * Keeps the chosen exam part per user scope and reconciles it with the cloud. The overrides supply
 * SyncedStore with the reading, writing and merging of one optional value, while select() takes a
 * new choice, announces it, saves it and starts the push. Conflicts are settled by comparing the
 * local write time with the cloud's time stamp.
 */
#include "modules/exam_sim/services/exam_prep_store.h"

#include "services/store_clock.h"

namespace {

const QString kSelected = QString::fromLatin1(ExamPrepStore::kSelectedKey);
const QString kUpdated = QString::fromLatin1(ExamPrepStore::kUpdatedKey);

} // namespace

ExamPrepStore::ExamPrepStore() : SyncedStore(Mode::InMemory, QStringLiteral("examPrep"), QStringLiteral("guest"))
{
    start();
}

// Shared by the constructor and resetState(). The load is launched, not awaited, so selected() may
// still be empty right after this returns.
void ExamPrepStore::start()
{
    // The first load goes to the current user's scope, then follows the sign-in and compares
    // with the cloud when somebody is signed in.
    launch(ensureLoaded());
}

ExamPrepStore &ExamPrepStore::instance()
{
    return AppSingleton<ExamPrepStore>::instance();
}

// Clears first, then loads again. The object itself stays, so references obtained from instance()
// remain usable.
void ExamPrepStore::resetState()
{
    resetStore();
    start();
}

void ExamPrepStore::resetForTests()
{
    AppSingleton<ExamPrepStore>::reset();
}

// A stored name that does not parse reads as no choice.
std::optional<ExamPrepId> ExamPrepStore::readScope(const QString &scope) const
{
    return ExamPrepIdX::tryParse(readString(kSelected, scope, true));
}

// No choice is stored as a missing key, not as an empty text.
void ExamPrepStore::writeScope(const QString &scope, const std::optional<ExamPrepId> &values)
{
    if (values)
        writeString(kSelected, scope, ExamPrepIdX::name(*values));
    else
        removeKey(kSelected, scope);
}

std::optional<ExamPrepId> ExamPrepStore::mergeGuest(const std::optional<ExamPrepId> &user,
                                                    const std::optional<ExamPrepId> &guest) const
{
    // A choice made as a guest passes to a user who has none.
    return user ? user : guest;
}

// Returns whether local was replaced and whether local should be written to the cloud. With local
// A at 1000 and cloud B at 2000, B is taken over and nothing is written; with the times swapped, A
// stays and is written.
CloudMergeOutcome ExamPrepStore::mergeFromCloud(std::optional<ExamPrepId> &local, const cloud::Value &field,
                                                const QString &scope) const
{
    std::optional<ExamPrepId> cloudPart;
    std::optional<qint64> cloudMs;
    // A field that is not a map leaves both values empty, so nothing is taken over and an existing
    // local choice is written.
    if (field.isMap()) {
        const cloud::Value &id = field[QStringLiteral("selectedId")];
        if (!id.isNull())
            cloudPart = ExamPrepIdX::tryParse(cloudText(id));
        const cloud::Value &at = field[QStringLiteral("updatedAt")];
        if (at.isTimestamp())
            cloudMs = at.toTimestamp().toMillis();
    }
    const std::optional<qint64> localMs = readInt(kUpdated, scope);

    bool changed = false;
    // Without a local choice the cloud's is taken even if it has no time stamp. Replacing a
    // different local choice needs a cloud stamp that is strictly newer, or no local stamp at all;
    // on a tie the local choice stays.
    if (cloudPart && (!local || (*cloudPart != *local && cloudMs && (!localMs || *localMs < *cloudMs)))) {
        local = cloudPart;
        changed = true;
    }
    // A missing or unreadable cloud value never removes a local choice.
    const bool write = local && (!cloudPart || *cloudPart != *local || (cloudMs && localMs && *localMs > *cloudMs));
    return {changed, write};
}

// A single value has nothing to combine, so the snapshot is passed on as it is, and takeMerged()
// reports no change.
std::optional<ExamPrepId> ExamPrepStore::mergeWithCloud(const std::optional<ExamPrepId> &snapshot,
                                                        const cloud::Value &) const
{
    return snapshot;
}

bool ExamPrepStore::takeMerged(std::optional<ExamPrepId> &, const std::optional<ExamPrepId> &) const
{
    return false;
}

// Without a choice the map holds a delete marker, so an id already in the cloud is removed and not
// left behind.
cloud::Map ExamPrepStore::toCloud(const std::optional<ExamPrepId> &values) const
{
    cloud::Map map;
    map[QStringLiteral("selectedId")] = values ? cloud::Value(ExamPrepIdX::name(*values)) : cloud::Value::fieldDelete();
    return map;
}

void ExamPrepStore::beforePlainWrite(const QString &scope)
{
    // Kept even when the cloud write then fails.
    writeInt(kUpdated, scope, StoreClock::nowMs());
}

// The state is set before the signal, so listeners calling selected() see the new part. The local
// write precedes the push, so the choice is kept whatever becomes of the cloud write.
QCoro::Task<void> ExamPrepStore::select(ExamPrepId id)
{
    m_state = id;
    Q_EMIT changed();
    writeScope(m_scope, m_state);
    startPush();
    co_return;
}
