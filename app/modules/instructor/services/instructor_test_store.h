#pragma once

#include "engine/services/cloud_value.h"
#include "modules/instructor/models/instructor_models.h"

#include <QString>

// The exam store of the instructor mode. So far it holds the cleaning that every map passes
// before it is written: plain values only (no non-finite numbers, time stamps as epoch
// milliseconds, no list directly inside a list) and keys trimmed and free of ~ * / [ ].
class InstructorTestStore {
public:
    // One value made plain: non-finite numbers become null, time stamps epoch milliseconds,
    // maps lose keys that are empty after trimming or hold ~ * / [ ], a list inside a list
    // becomes its JSON text, and write markers (server time, field removal) their text form.
    static veltaro::cloud::Value toEncodableFirestore(const veltaro::cloud::Value &value);
    // A cleaned copy of a map. A non-finite number becomes null here (it is converted before the
    // keys are cleaned). Markers are turned to text, so writers add them after the cleaning.
    static veltaro::cloud::Map firestoreSafeMap(const veltaro::cloud::Map &map);
    // The cleaned map form of a task, with its snapshot slimmed.
    static veltaro::cloud::Map firestoreSafeTask(const InstructorTaskRef &task);
    // What an exam needs of a task snapshot: the generated tasks keep their fixed keys with cut
    // texts, catalogue tasks lose the bulky states and have their long texts cut.
    static veltaro::cloud::Map slimSnapshot(const veltaro::cloud::Map &snapshot);

    // The text itself when it has at most `max` code units; else its start and "…", cut at a
    // code-point boundary (a surrogate pair is never split).
    static QString cutText(const QString &text, qsizetype max);
};
