#pragma once

#include "utils/app_singleton.h"

#include "models/exam_prep_id.h"
#include "services/synced_store.h"

#include <optional>

// The chosen exam part per user scope, locally and in the cloud field "examPrep"; the newer
// choice wins (this device's last write time against the cloud's time stamp).
class ExamPrepStore : public SyncedStore<std::optional<ExamPrepId>> {
    Q_OBJECT
public:
    static constexpr const char *kSelectedKey = "exam_prep_selected_id";
    static constexpr const char *kUpdatedKey = "exam_prep_selected_id_updated_ms";

    // Created on first use; starts loading the current scope's choice and follows the sign-in.
    static ExamPrepStore &instance();
    friend class AppSingleton<ExamPrepStore>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();
    static void resetForTests();

    std::optional<ExamPrepId> selected() const { return m_state; }
    // Completes when the choice is stored locally; the cloud write runs on.
    QCoro::Task<void> select(ExamPrepId id);

protected:
    VELTARO_SYNCED_STORE_PARTS(std::optional<ExamPrepId>)
    bool takeMerged(std::optional<ExamPrepId> &local, const std::optional<ExamPrepId> &merged) const override;
    bool pushesThroughTransaction() const override { return false; }
    void beforePlainWrite(const QString &scope) override;

private:
    ExamPrepStore();
    void start();
};
