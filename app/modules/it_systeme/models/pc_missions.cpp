/*
 * Sets priced build missions, judges a build against one and searches the model catalogue for the
 * cheapest build that passes. generate() draws the budget and sets the demands, evaluate() joins
 * the technical diagnosis with price, memory, drive and graphics checks, and sampleSolution() puts
 * its candidates through that same evaluate(), so both follow one set of rules. A demand of zero
 * or false means no demand throughout. The search uses a fixed order and no random draw, so the
 * same mission and catalogue give the same sample.
 */
#include "pc_missions.h"

#include "utils/seeded_random.h"

#include <algorithm>

namespace {

using S = PcSlotKind;

// Returns one slot's parts, cheapest first. The stable sort keeps catalogue order between equal
// prices, which keeps the search result repeatable.
QList<const PcPart *> byPrice(const QList<const PcPart *> &parts, S slot)
{
    QList<const PcPart *> out;
    for (const PcPart *p : parts) {
        if (p->slot == slot)
            out.append(p);
    }
    std::stable_sort(out.begin(), out.end(), [](const PcPart *a, const PcPart *b) {
        return PcPartsCatalog::priceEuro(*a) < PcPartsCatalog::priceEuro(*b);
    });
    return out;
}

const PcPart *findId(const QList<const PcPart *> &parts, const char *id)
{
    for (const PcPart *p : parts) {
        if (qstrcmp(p->id, id) == 0)
            return p;
    }
    return nullptr;
}

} // namespace

namespace PcMissionGenerator {

// The draw n is 0 to 4 and happens before the branches, so each difficulty uses up the same amount
// of randomness. Budgets run from 1100 to 1500 for hard, 550 to 750 for medium and 360 to 480 for
// easy, which keeps the default kind and has no further demands.
PcMission generate(SeededRandom &random, PcMissionDifficulty difficulty)
{
    const int n = int(random.nextInt(5));
    PcMission m;
    m.difficulty = difficulty;
    if (difficulty == PcMissionDifficulty::hard) {
        m.kind = PcMissionKind::performanceBudget;
        m.budgetEuro = 1100 + 100 * n;
        m.minRamGb = 32;
        m.minGpuTier = 2;
        m.needsSsd = true;
    } else if (difficulty == PcMissionDifficulty::medium) {
        m.kind = PcMissionKind::officeBudget;
        m.budgetEuro = 550 + 50 * n;
        m.minRamGb = 16;
        m.needsSsd = true;
    } else {
        m.budgetEuro = 360 + 30 * n;
    }
    return m;
}

int installedRamGb(const PcBuild &build)
{
    int gb = 0;
    for (S slot : {S::ram1, S::ram2}) {
        // value_or(0) lets a part that is not a memory module count as nothing.
        if (const PcPart *p = partIn(build, slot))
            gb += PcPartsCatalog::ramGb(*p).value_or(0);
    }
    return gb;
}

// The demands are checked independently, so one call can report several shortfalls at once. A
// total equal to the budget is still within it.
PcMissionCheck evaluate(const PcMission &mission, const PcBuild &build)
{
    const PcDiagnosis d = PcBuildChecker::diagnose(build);
    PcMissionCheck c;
    c.totalEuro = PcPartsCatalog::totalEuro(build);
    c.running = d.state == PcRuntimeState::running;
    c.withinBudget = c.totalEuro <= mission.budgetEuro;
    // Diagnosis findings are copied only for a build that does not run; otherwise "allCompatible"
    // would stand next to mission errors.
    if (!c.running)
        c.findings = d.findings;
    if (!c.withinBudget)
        c.findings << PcFinding{QStringLiteral("missionOverBudget"),
                                {QString::number(c.totalEuro), QString::number(mission.budgetEuro)}, QStringLiteral("error")};
    bool met = true;
    const int gb = installedRamGb(build);
    if (mission.minRamGb > 0 && gb < mission.minRamGb) {
        c.findings << PcFinding{QStringLiteral("missionRamShort"), {QString::number(gb), QString::number(mission.minRamGb)},
                                QStringLiteral("error")};
        met = false;
    }
    // isSsd() is false for an empty slot, so a build without a drive fails this demand as well.
    if (mission.needsSsd && !PcPartsCatalog::isSsd(partIn(build, S::storage))) {
        c.findings << PcFinding{QStringLiteral("missionNeedSsd"), {}, QStringLiteral("error")};
        met = false;
    }
    // An empty slot has tier 0 and so falls below any minimum above zero.
    if (mission.minGpuTier > 0 && PcPartsCatalog::gpuTier(partIn(build, S::gpu)) < mission.minGpuTier) {
        c.findings << PcFinding{QStringLiteral("missionNeedGpu"), {}, QStringLiteral("error")};
        met = false;
    }
    c.passed = c.running && c.withinBudget && met;
    if (c.passed)
        c.findings << PcFinding{QStringLiteral("missionComplete"), {}, QStringLiteral("ok")};
    return c;
}

// Tries the matching combinations of board, CPU, drive, GPU and RAM, and for each takes the
// cheapest PSU that passes. For an easy mission the result costs 90 + 110 + 5 + 20 + 22 + 35 + 40
// = 322 euros, under the lowest easy budget of 360.
PcBuild sampleSolution(const PcMission &mission, int *evaluated)
{
    const QList<const PcPart *> catalogue = PcPartsCatalog::forPalette(PcBuilderMode::models);
    const QList<const PcPart *> boards = byPrice(catalogue, S::motherboard);
    const QList<const PcPart *> cpus = byPrice(catalogue, S::cpu);
    // Modules are catalogued under ram1 only, so this list serves both memory slots.
    const QList<const PcPart *> modules = byPrice(catalogue, S::ram1);
    const QList<const PcPart *> drives = byPrice(catalogue, S::storage);
    const QList<const PcPart *> gpus = byPrice(catalogue, S::gpu);
    const QList<const PcPart *> psus = byPrice(catalogue, S::psu);
    // Paste and cooler are fixed to one choice each rather than searched, as neither changes the
    // estimated load or meets a mission demand.
    const PcPart *paste = findId(catalogue, "paste_basic");
    if (!paste)
        paste = findId(catalogue, "paste_pro");
    const PcPart *cooler = findId(catalogue, "cooler_stock");
    if (!cooler)
        cooler = findId(catalogue, "cooler_tower");
    PcBuild best{};
    if (!paste || !cooler)
        return best;
    int bestPrice = 1 << 30;
    int tried = 0;
    for (const PcPart *board : boards) {
        // Needed before the comparisons below: two empty optionals compare equal, so a board
        // without a socket would match a CPU without one.
        if (!board->boardSocket || !board->boardRamType)
            continue;
        QList<const PcPart *> boardCpus, boardModules, boardDrives, gpuOptions;
        for (const PcPart *c : cpus) {
            if (c->socket == board->boardSocket)
                boardCpus << c;
        }
        for (const PcPart *m : modules) {
            if (m->ramType == board->boardRamType)
                boardModules << m;
        }
        if (boardCpus.isEmpty() || boardModules.isEmpty())
            continue;
        for (const PcPart *d : drives) {
            if (!mission.needsSsd || PcPartsCatalog::isSsd(d))
                boardDrives << d;
        }
        if (boardDrives.isEmpty())
            continue;
        if (mission.minGpuTier < 1) {
            // Null stands for a build without a card. With no tier demanded, a dearer card could
            // only add cost and load.
            gpuOptions = {nullptr, gpus.value(0)};
        } else {
            for (const PcPart *g : gpus) {
                if (PcPartsCatalog::gpuTier(g) >= mission.minGpuTier)
                    gpuOptions << g;
            }
            if (gpuOptions.isEmpty())
                continue;
        }
        for (const PcPart *cpu : std::as_const(boardCpus)) {
            for (const PcPart *drive : std::as_const(boardDrives)) {
                for (const PcPart *gpu : std::as_const(gpuOptions)) {
                    for (const PcPart *first : std::as_const(boardModules)) {
                        // The leading null is the build with a single module.
                        QList<const PcPart *> seconds{nullptr};
                        seconds += boardModules;
                        for (const PcPart *second : std::as_const(seconds)) {
                            const int gb = PcPartsCatalog::ramGb(*first).value_or(0)
                                           + (second ? PcPartsCatalog::ramGb(*second).value_or(0) : 0);
                            // Skips the PSU loop when memory is short: for 16 GB, 8 alone is
                            // dropped and 8 + 8 goes on.
                            if (mission.minRamGb >= 1 && gb < mission.minRamGb)
                                continue;
                            PcBuild build{};
                            build[size_t(S::motherboard)] = board;
                            build[size_t(S::cpu)] = cpu;
                            build[size_t(S::thermalPaste)] = paste;
                            build[size_t(S::cooler)] = cooler;
                            build[size_t(S::ram1)] = first;
                            build[size_t(S::ram2)] = second;
                            build[size_t(S::storage)] = drive;
                            build[size_t(S::gpu)] = gpu;
                            for (const PcPart *psu : psus) {
                                build[size_t(S::psu)] = psu;
                                ++tried;
                                if (!evaluate(mission, build).passed)
                                    continue;
                                const int price = PcPartsCatalog::totalEuro(build);
                                // The strict comparison keeps the first build found when prices
                                // tie.
                                if (price < bestPrice) {
                                    bestPrice = price;
                                    best = build;
                                }
                                // The PSUs are sorted by price, so any later one that passes would
                                // not make this combination cheaper.
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
    if (evaluated)
        *evaluated = tried;
    return best;
}

} // namespace PcMissionGenerator
