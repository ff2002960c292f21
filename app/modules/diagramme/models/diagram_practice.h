#pragma once

#include "l10n/localized_text.h"
#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/diagram_files.h"
#include "services/xp_activity.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// What the practice loop of every diagram kind shares, apart from its screen.

// The key a solved kind is reported under, as the achievement definitions count it. The use-case
// kind reports "usecase" (lower case), unlike its practice-kind name.
QString diagramPracticeKindKey(DiagramPracticeKind kind);
// The key of the activity editor, which follows its notation.
QString diagramActivityKindKey(bool bpmn, bool epk);
std::optional<DiagramPracticeKind> diagramPracticeKindFromName(const QString &name);
QString diagramPracticeKindName(DiagramPracticeKind kind);

// easy, medium and hard map one to one; no difficulty gives no grade.
std::optional<XpGrade> diagramPracticeGrade(std::optional<InstructorDifficulty> difficulty);

// The practice bar's content for a check result, in one language:
// {solved, tone ("ok"|"none"|"partial"), verdict, parts: [{text, ok, expected}]}; "expected" is
// the German "Erwartet: " line, empty for parts that are right or have no expected text.
QVariantMap diagramPracticeResultView(const DiagramExerciseCheckResult &result, const QString &language);

// The state of one practice exercise: the last result, whether its experience points were
// given and whether the solution is shown. A new exercise starts it afresh.
struct DiagramPracticeProgress {
    std::optional<DiagramExerciseCheckResult> result;
    bool awarded = false;
    bool awarding = false;
    bool revealed = false;

    // An award is due only for a solved exercise that gave none yet and whose solution the
    // learner has not looked at; at most one is under way at a time.
    bool awardDue() const { return !awarded && !awarding && !revealed && result && result->solved(); }
};
