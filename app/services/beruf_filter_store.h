#pragma once

#include "utils/app_singleton.h"

#include "models/beruf_tag.h"
#include "models/exam_prep_id.h"
#include "services/synced_store.h"

#include <QList>

#include <optional>

// The profession filter's state of one user scope.
struct BerufFilterState {
    bool enabled = false;
    std::optional<ExamPrepId> selected;

    bool isDefault() const { return !enabled && !selected; }
    friend bool operator==(const BerufFilterState &, const BerufFilterState &) = default;
};

// The app-wide profession filter: whether it is on and which exam part it shows, per user
// scope in the local preferences and in the cloud field "berufFilter". The cloud can switch
// the filter on and supply a missing part, but never switches it off or replaces a choice.
class BerufFilterStore : public SyncedStore<BerufFilterState> {
    Q_OBJECT
public:
    static constexpr const char *kEnabledKey = "beruf_filter_enabled";
    static constexpr const char *kSelectedKey = "beruf_filter_selected_id";

    // Created on first use; starts the first load and follows the sign-in.
    static BerufFilterStore &instance();
    friend class AppSingleton<BerufFilterStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    bool enabled() const { return m_state.enabled; }
    std::optional<ExamPrepId> selected() const { return m_state.selected; }
    BerufFilterState state() const { return m_state; }

    // Each completes once the choice is stored locally; the cloud write runs on.
    QCoro::Task<void> select(ExamPrepId id);
    QCoro::Task<void> setFilterEnabled(bool enabled);
    // Takes the exam-preparation part when the filter has no part of its own yet.
    QCoro::Task<void> syncFromExamPrep(std::optional<ExamPrepId> examPart);

    // Whether a tile or track with these tags is shown under the current filter.
    bool shows(const QList<BerufTag> &tags) const;

protected:
    VELTARO_SYNCED_STORE_PARTS(BerufFilterState)
    bool pushesThroughTransaction() const override { return false; }

private:
    BerufFilterStore();
    void start();
    // Stores the current state locally, then pushes it to the cloud in the background.
    void storeAndPush();
};

// True when the filter is off or has no part chosen, else whether the tags fit the part.
bool showForBerufFilter(const QList<BerufTag> &tags);
