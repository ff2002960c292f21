#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_generated.h"

#include <QString>

#include <optional>

// Turns stored exam answers and expected texts into short lines for review rows, result
// screens and reports. Static, synchronous; a stored text that does not parse falls back to
// plain text and never fails.
class InstructorAnswerDisplay {
public:
    // What the student gave; "—" at least.
    static QString givenOf(const QString &answer, const InstructorTaskRef &task);
    // What was expected, or a diagram answer envelope; "—" at least.
    static QString expectedOf(const QString &expected, const InstructorTaskRef &task);
    // "Korrektur: …" or "Erwartet: …" for a wrong answer, none otherwise.
    static std::optional<QString> correctionsOf(std::optional<bool> ok, const QString &expected, const QString &given);

    // What every screen and report prints for a given or an expected text of a review row:
    // a diagram as its summary, a choice as its option texts, a stored exercise state as its
    // values; never the stored record itself. "—" at least.
    static QString shownGiven(const QString &given, const InstructorTaskRef *task);
    static QString shownExpected(const QString &expected, const InstructorTaskRef *task);
    // The row's correction note with the expected value as printed; none for a right row.
    static std::optional<QString> shownCorrections(const InstructorReviewRow &row, const InstructorTaskRef *task);

    // Symbols spelt in ASCII, control characters and white-space runs as one blank, trimmed;
    // "—" when nothing is left.
    static QString clean(const QString &text);
    // Whether a screen's one-line summary says more than "right".
    static bool isUsefulGiven(const QString &given);
    // The expected text of a generated question drawn again from its seed; empty when none.
    static QString richExpected(InstructorGeneratedKind kind, int seed, InstructorDifficulty difficulty,
                                const QString &hsTemplate);
    // "Q1=…; Tabelle: Spalte=…" for a task of the desk-check catalogue with exactly this id.
    static QString deskCheckExpected(const InstructorTaskRef &task);
    // A business exercise's value key by its German title ("lieferrabatt" as "Lieferrabatt");
    // any other key as it is.
    static QString fieldLabel(const QString &key);
    // Whether the task is a desk check, by kind or by an exact catalogue id.
    static bool isDeskCheckTask(const InstructorTaskRef &task);
};
