#pragma once

#include "modules/exam_sim/services/exam_sim_tasks.h"
#include "utils/seeded_random.h"

#include <QList>
#include <QString>

// The seven question complexes of the AP1 examination, in exam order.
enum class Ap1Complex { projekt, kundeBeschaffung, itSysteme, loesungenProg, qualitaet, sicherheit, leistung };

class Ap1ComplexX {
public:
    static const QList<Ap1Complex> &all();
    static QString title(Ap1Complex complex);
    static int number(Ap1Complex complex);  // position + 1
};

struct Ap1ExamBlueprint {
    QString situationDe;
    InstructorTest test;
};

// Builds one AP1 simulation: a shared situation at a fictional firm, two classic action steps
// and two steps composed from module parts, 100 points for 90 minutes. Produces data only.
class Ap1ExamGenerator {
public:
    Ap1ExamGenerator();  // unseeded: every start differs
    explicit Ap1ExamGenerator(SeededRandom random);

    // Needs the question pool loaded; with an empty pool every quiz part is a fallback task.
    Ap1ExamBlueprint generate();
    // The four steps as planned, before any task is built (the first draws of generate).
    ExamSim::Plan plan(ExamSim::KindSet &usedKinds);

    // A composed step: fixed parts first, then module parts that fit, soft quizzes, quiz
    // slots and perhaps one extra quiz; points spread over them.
    static ExamSim::HsBlueprint composeFromSlots(SeededRandom &random, int total,
                                                 const QList<ExamSim::ModulePick> &candidates, const QString &intro,
                                                 const QList<ExamSim::ModulePick> &fixed, int number,
                                                 const QStringList &quizCategories, int softQuizzes,
                                                 const QString &title, ExamSim::KindSet &usedKinds);

    // The constant module-part lists.
    static const QList<ExamSim::ModulePick> &projectList();
    static const QList<ExamSim::ModulePick> &modellingList();
    static const QList<ExamSim::ModulePick> &networkList();
    static const QList<ExamSim::ModulePick> &systemsList();
    static const QList<ExamSim::ModulePick> &calculationList();
    static const QList<ExamSim::ModulePick> &programmingList();
    static const ExamSim::ModulePick &softQuiz();
    static const QStringList &firms();
    static QString situationText(const QString &firm);

private:
    SeededRandom m_random;
};
