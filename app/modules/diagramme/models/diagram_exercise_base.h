#pragma once

#include "exam/instructor_difficulty.h"
#include "utils/seeded_random.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>

// The values that travel between a diagram exercise generator, its editor and its checker,
// and the helpers every generator uses. Generators are replayed from a stored seed in
// instructor exams, so every draw from the random source below is part of the contract.

struct DiagramExerciseSpec {
    QString prompt;                       // task text, already scrubbed for the difficulty
    nlohmann::ordered_json startJson;     // the document the editor starts with
    nlohmann::ordered_json expectedJson;  // the complete solution
    QString solutionSummary;
};

struct DiagramPartScore {
    QString label;
    QString given;
    QString expected;
    bool ok = false;
};

struct DiagramExerciseCheckResult {
    int correct = 0;
    int total = 0;
    QList<DiagramPartScore> parts;
    QString summary;

    // The one rule every consumer applies: at least one part, and all of them right.
    bool solved() const { return total > 0 && correct == total; }
};

// Element ids that differ between an expected and a given document. The first two sets name
// elements of the expected document, the last two elements of the given one.
struct DiagramDiffHighlight {
    QSet<QString> missingNodeIds;
    QSet<QString> missingLinkIds;
    QSet<QString> extraNodeIds;
    QSet<QString> extraLinkIds;

    bool isEmpty() const
    {
        return missingNodeIds.isEmpty() && missingLinkIds.isEmpty() && extraNodeIds.isEmpty() && extraLinkIds.isEmpty();
    }
};

// A random selection of count items: a shuffled copy cut to count. No draw when the list is
// empty or count < 1; the given list is never changed.
template <class T>
QList<T> pickSubset(const QList<T> &items, int count, SeededRandom &random)
{
    if (items.isEmpty() || count < 1)
        return {};
    QList<T> copy = items;
    random.shuffle(copy);
    copy.resize(qMin<qsizetype>(count, copy.size()));
    return copy;
}

// Thrown by pickScenarioAvoiding for an empty pool: a generator without scenarios is a bug.
class DiagramScenarioError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One scenario of the pool. A wanted title (trimmed, compared exactly) wins, but the index is
// drawn first anyway so the number of draws never depends on the title; otherwise titles in
// avoidTitles are skipped unless that leaves nothing.
template <class Scenario, class TitleOf>
Scenario pickScenarioAvoiding(const QList<Scenario> &pool, SeededRandom &random, const QSet<QString> &avoidTitles,
                              const std::optional<QString> &scenarioTitle, TitleOf title)
{
    if (pool.isEmpty())
        throw DiagramScenarioError("diagram scenario pool is empty");
    const QString wanted = scenarioTitle ? scenarioTitle->trimmed() : QString();
    if (!wanted.isEmpty()) {
        const auto drawn = static_cast<qsizetype>(random.nextInt(pool.size()));
        for (const Scenario &s : pool) {
            if (QString(title(s)) == wanted)
                return s;
        }
        return pool[drawn];
    }
    if (avoidTitles.isEmpty() || pool.size() == 1)
        return pool[static_cast<qsizetype>(random.nextInt(pool.size()))];
    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < pool.size(); ++i) {
        if (!avoidTitles.contains(QString(title(pool[i]))))
            candidates.append(i);
    }
    if (candidates.isEmpty()) {
        for (qsizetype i = 0; i < pool.size(); ++i)
            candidates.append(i);
    }
    return pool[candidates[static_cast<qsizetype>(random.nextInt(candidates.size()))]];
}

// The first draw of every diagram generator: one nextInt(3), made even when a difficulty is
// given; without one the drawn position decides.
InstructorDifficulty drawDiagramDifficulty(SeededRandom &random, std::optional<InstructorDifficulty> given);

// Removes cardinality hints such as "1:n" from a task text.
QString scrubDiagramCardinalities(const QString &text);
// Removes solution hints by difficulty (cardinalities always; tags and giveaway sentences from
// medium; key words at hard), then tidies the text.
QString scrubDiagramParenHints(const QString &text, InstructorDifficulty difficulty);
// Collapses blanks, drops blanks before punctuation and at line ends, limits empty lines to one.
QString tidyDiagramPrompt(const QString &text);

// How far a start board moves, right or else down, so that none of the places it takes covers a
// spot where the editor's palette drops an element the learner still has to add: nothing when
// none does, or when no move of up to 400 pixels clears them all.
QPointF diagramRoomForNewElements(const QList<QRectF> &taken, const QList<QRectF> &spots);

// The same for a board of boxes: the start boxes move clear of the spots where the palette
// drops the boxes of the solution the board lacks, the k-th new one at spotOf(solution box, k)
// with k the number of boxes before it.
template <class Box, class SpotOf>
void diagramRoomForNewBoxes(QList<Box> &start, const QList<Box> &solution, SpotOf spotOf)
{
    QSet<QString> drawn;
    QList<QRectF> taken, spots;
    for (const Box &b : start) {
        drawn.insert(b.id);
        taken.append(b.rect());
    }
    for (const Box &b : solution) {
        if (!drawn.contains(b.id))
            spots.append(spotOf(b, int(start.size() + spots.size())));
    }
    const QPointF by = diagramRoomForNewElements(taken, spots);
    for (Box &b : start)
        b.position += by;
}
