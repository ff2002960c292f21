#pragma once

#include "modules/exam_sim/services/exam_sim_tasks.h"
#include "utils/seeded_random.h"

#include <QList>
#include <QString>

class Ap2SimTrackX {
public:
    static QString titleDe(Ap2SimTrack track);
    static QString instructorName(Ap2SimTrack track);
};

struct Ap2ExamBlueprint {
    QString situationDe;
    InstructorTest test;
};

// Builds one written AP2 simulation of a track: two classic action steps and the track's two
// composed steps, 100 points for 90 minutes. Produces data only.
class Ap2ExamGenerator {
public:
    Ap2ExamGenerator();  // unseeded: every start differs
    explicit Ap2ExamGenerator(SeededRandom random);

    // Needs the question pool loaded; with an empty pool every quiz part is a fallback task.
    Ap2ExamBlueprint generate(Ap2SimTrack track);
    ExamSim::Plan plan(Ap2SimTrack track, ExamSim::KindSet &usedKinds);

    // A composed step: fixed parts, module parts while at least 4 points are free (at most 4
    // module parts), quiz slots and perhaps the soft quiz; points spread over them.
    static ExamSim::HsBlueprint composeFromSlots(SeededRandom &random, int total,
                                                 const QList<ExamSim::ModulePick> &candidates, const QString &intro,
                                                 const QList<ExamSim::ModulePick> &fixed, int number,
                                                 const QStringList &quizCategories, const QString &title,
                                                 ExamSim::KindSet &usedKinds);

    static const QList<ExamSim::ModulePick> &aeProgrammingList();
    static const QList<ExamSim::ModulePick> &aeModellingList();
    static const QList<ExamSim::ModulePick> &fisiSystemsList();
    static const QList<ExamSim::ModulePick> &fisiNetworkList();
    static const ExamSim::ModulePick &softQuiz();
    static const QStringList &firms();
    static QString situationText(Ap2SimTrack track, const QString &firm);

private:
    SeededRandom m_random;
};
