#pragma once

#include "pc_diagnosis.h"

class SeededRandom;

// A priced PC mission: a build that runs, within a budget, meeting memory, drive and
// graphics demands; its judgement and its cheapest passing build.

enum class PcMissionDifficulty { easy, medium, hard };
enum class PcMissionKind { bootBudget, officeBudget, performanceBudget };

struct PcMission {
    PcMissionKind kind = PcMissionKind::bootBudget;
    PcMissionDifficulty difficulty = PcMissionDifficulty::easy;
    int budgetEuro = 0;
    int minRamGb = 0;
    int minGpuTier = 0;
    bool needsSsd = false;
};

struct PcMissionCheck {
    bool passed = false;
    bool running = false;
    bool withinBudget = false;
    int totalEuro = 0;
    QList<PcFinding> findings;
};

namespace PcMissionGenerator {
// Exactly one draw below 5.
PcMission generate(SeededRandom &random, PcMissionDifficulty difficulty);
PcMissionCheck evaluate(const PcMission &mission, const PcBuild &build);
int installedRamGb(const PcBuild &build);
// The cheapest passing build of the model catalogue, or an empty build when none passes.
// `evaluated`, when given, counts the builds tried.
PcBuild sampleSolution(const PcMission &mission, int *evaluated = nullptr);
} // namespace PcMissionGenerator
