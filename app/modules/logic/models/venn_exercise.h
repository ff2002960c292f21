#pragma once

#include "utils/seeded_random.h"

#include <QString>

// Venn counting stories: the sizes of a group, of two overlapping sets in it and of their
// overlap are told; the learner works out the four regions. The generator's draws are frozen,
// as exams regenerate the question from their seed.

enum class VennStoryKind { company, school, sports, project };

QString vennStoryName(VennStoryKind kind);     // "company"
QString vennEnumText(VennStoryKind kind);      // "VennStoryKind.company"

struct VennQuestion {
    VennStoryKind kind = VennStoryKind::company;
    int total = 0;
    int totalA = 0;
    int totalB = 0;
    int both = 0;
    int onlyA = 0;
    int onlyB = 0;
    int neither = 0;

    bool operator==(const VennQuestion &) const = default;
};

struct VennCheckResult {
    bool onlyA = false;
    bool onlyB = false;
    bool both = false;
    bool neither = false;

    bool allRight() const { return onlyA && onlyB && both && neither; }
    bool operator==(const VennCheckResult &) const = default;
};

class VennExerciseGenerator {
public:
    // Five draws: the kind (4), both (11, + 5), onlyA (16, + 8), onlyB (16, + 8), neither (14, + 6).
    static VennQuestion generate(SeededRandom &random);
    // Each region alone: the trimmed text read as a whole decimal number (optional sign).
    static VennCheckResult check(const VennQuestion &question, const QString &onlyA, const QString &onlyB,
                                 const QString &both, const QString &neither);
    // The story as the exercise tells it, in a language ("de", "en", "es").
    static QString storyText(const VennQuestion &question, const QString &language);
    // The name of the story's first or second set ("IT", "Vertrieb").
    static QString setName(VennStoryKind kind, bool first, const QString &language);
};

// Whether the text reads as a whole number (TypedNumber::readWhole) equal to `value`.
bool vennEntryMatches(const QString &text, int value);
