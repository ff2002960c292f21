#pragma once

#include "engine/services/cloud_functions.h"
#include "plugins/cloud_store/local_backend.h"

#include <memory>
#include <optional>

namespace veltaro::cloud::local {

// The callable functions, run in-process with the rights of the backend: they write what
// the access rules keep from the clients (an attempt's start time, the participant count,
// the score of a submitted attempt).
class LocalFunctions final : public Functions {
public:
    explicit LocalFunctions(std::shared_ptr<LocalBackend> backend) : m_backend(std::move(backend)) {}

    QCoro::Task<Reply> call(QString name, QByteArray jsonBody, QString bearerToken) override;

    static constexpr int kMaxStudentNameLength = 80;
    static constexpr int kMaxBodyBytes = 64 * 1024;

private:
    // Both run on the backend's database workers where it has them; a commit they make is
    // put in `committed`, for announcing on the client's thread.
    static Reply startInstructorAttempt(DocumentEngine &engine, const QString &uid, const QString &testId,
                                        const QString &studentName, const QString &joinCode,
                                        std::optional<DocumentEngine::Outcome> *committed);
    // Scores the stored answers of the caller's started attempt with the exam scorer and
    // writes the result together with the submission time: students cannot write scores.
    static Reply submitInstructorAttempt(DocumentEngine &engine, const QString &uid, const QString &testId,
                                         const QString &language, std::optional<DocumentEngine::Outcome> *committed);
    // The owner ends a student's open attempt with what it stored, scored here like every
    // other hand-in: also once the exam is closed or the time is up.
    static Reply forceSubmitInstructorAttempt(DocumentEngine &engine, const QString &uid, const QString &testId,
                                              const QString &studentUid, const QString &studentName,
                                              const QString &language, std::optional<DocumentEngine::Outcome> *committed);

    std::shared_ptr<LocalBackend> m_backend;
};

} // namespace veltaro::cloud::local
