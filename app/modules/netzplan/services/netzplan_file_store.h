#pragma once

#include "l10n/localized_text.h"
#include "modules/netzplan/models/netzplan_builder_draft.h"
#include "utils/vel_data_paths.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

struct NetzplanSaveMeta {
    QString id;
    QString name;
    QDateTime updatedAt;
};

class NetzplanFileError : public std::runtime_error {
public:
    explicit NetzplanFileError(LocalizedText message)
        : std::runtime_error(message.de.toStdString()), m_message(std::move(message))
    {
    }
    const LocalizedText &message() const { return m_message; }

private:
    LocalizedText m_message;
};

// The saved network plans: one "<id>.velNETZPLAN" file each in the network-plan folder of the
// data root, written whole. Plans of the older "netzplaene" folder are copied over once.
class NetzplanFileStore {
public:
    // Files above this size are refused unread (the cap of every editor's files).
    static constexpr qint64 kMaxFileBytes = VelDataPaths::kMaxFileBytes;

    struct LoadResult {
        std::optional<NetzplanBuilderDraft> draft;
        // Why there is none, for the learner.
        LocalizedText error;
    };

    // Newest first by modification time; a file that cannot be read is listed under its id.
    static QCoro::Task<QList<NetzplanSaveMeta>> list();
    // Returns the id written. With an id that file is replaced; without one the id is the
    // cleaned name, numbered ("Plan (2)") when another plan holds that file already, so a new
    // save never replaces another plan. Throws NetzplanFileError.
    static QCoro::Task<QString> save(NetzplanBuilderDraft draft, std::optional<QString> id, QString name);
    static QCoro::Task<LoadResult> load(QString id);
    // A missing file is no error; throws NetzplanFileError when it cannot be deleted.
    static QCoro::Task<void> remove(QString id);

    // Not empty, no separator, not "." or "..": the id names a file of the folder only ("v1..2" does).
    static bool isSafeId(const QString &id);
    static void resetForTests();
};
