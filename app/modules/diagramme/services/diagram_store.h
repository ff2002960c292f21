#pragma once

#include "modules/diagramme/models/diagram_files.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The saved diagrams: one JSON file "<id>.<kind tag>" per document in the kind's folder under
// the data root. The document is stored with "title", "_velId" and "_velKind" set, indented by
// two spaces, and written whole (a crash never leaves half a file). No state but the set of
// kinds whose old-layout folder was already looked at in this run.
class DiagramStore {
public:
    DiagramStore() = delete;

    // Saves the document and returns its id. With an id the file of that id is replaced (a
    // later save of an open document); without one the id is the cleaned title, and when a
    // file of that name exists already a free name is chosen ("Bank (2)"), so a first save
    // never replaces another diagram. An empty title saves as the kind's German label.
    // Throws DiagramFileError when the folder or the file cannot be written.
    static QCoro::Task<QString> save(nlohmann::ordered_json document, std::optional<QString> id, DiagramKind kind,
                                     QString title);
    // The document, or nothing for a missing, unreadable or damaged file and for JSON that is
    // not an object. A file above the editors' cap is refused unread, with the reason for the
    // user in `why`.
    static QCoro::Task<std::optional<nlohmann::ordered_json>> load(DiagramKind kind, QString id,
                                                                   LocalizedText *why = nullptr);
    // The saved documents, newest first. A file that cannot be read is listed under its id.
    // Throws DiagramFileError when the folder cannot be read.
    static QCoro::Task<QList<DiagramSaveMeta>> list(DiagramKind kind);
    // Deletes the file when it exists; throws DiagramFileError when it cannot.
    static QCoro::Task<void> remove(DiagramKind kind, QString id);

    // The highest n of the ids that end in "_<digits>", 0 when none does.
    static int maxIdSeq(const QStringList &ids);

    // An id names a file in the kind's folder only: not empty, no separator, not "." or "..".
    static bool isSafeId(const QString &id);

    // Tests start each case as a fresh run: the old layout is looked at again.
    static void resetForTests();
};
