#pragma once

// Helpers the ER and relational exercise tests share.

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "utils/seeded_random.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace diagramtest {

// The catalogue entry with this title; a missing one ends the test run.
template <class Catalogue>
const auto &scenarioIn(const Catalogue &all, const QString &title)
{
    for (const auto &s : all) {
        if (s.title() == title)
            return s;
    }
    qFatal("no scenario %s", qPrintable(title));
}

// A task text without the closing lines from medium on: the hint that invites own names and
// whatever follows it. What the checker compares by name must be named before them.
inline QString storyOf(const QString &prompt)
{
    const qsizetype hint = prompt.indexOf(QStringLiteral("\nLeiten Sie "));
    return hint < 0 ? prompt : prompt.left(hint);
}

// A document copy through its JSON form, as the editor would store and load it.
template <class Document>
Document copyOf(const Document &doc)
{
    return Document::fromJson(doc.toJson());
}

// Advances a reference source by what a pickSubset over n items draws.
inline void shuffleDraws(SeededRandom &random, int n)
{
    QList<int> items(n, 0);
    pickSubset(items, 1, random);
}

// The first seed whose first nextInt(3) gives `wanted`.
inline quint64 seedWithFirstDraw(int wanted)
{
    for (quint64 seed = 1;; ++seed) {
        SeededRandom r(seed);
        if (r.nextInt(3) == wanted)
            return seed;
    }
}

// The titles of a catalogue, in its order.
template <class Scenario>
QStringList titlesOf(const QList<Scenario> &scenarios)
{
    QStringList out;
    for (const Scenario &s : scenarios)
        out.append(s.title());
    return out;
}

// A generator's exercise for a difficulty and a title, the avoided titles left empty.
template <class Generator>
auto generatorOf()
{
    return [](SeededRandom &random, InstructorDifficulty level, const QString &title) {
        return Generator::generate(random, level, {}, title);
    };
}

} // namespace diagramtest
