#pragma once

#include "models/exam_prep_id.h"
#include "models/exam_prep_status.h"
#include "modules/exam_sim/models/exam_prep_catalog.h"
#include "services/exercise_kind.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

// The figures of one exam part: the weighted overall value and each topic's status in the
// order of the part's topic list. Computed anew on each load, never stored.
struct ExamPrepProgressSnapshot {
    struct Entry {
        QString key;
        ExamPrepStatus status = ExamPrepStatus::newTasks;
    };
    double overall = 0;
    QList<Entry> topics;

    std::optional<ExamPrepStatus> statusOf(const QString &key) const;
    QMap<QString, ExamPrepStatus> statusMap() const;
};

namespace ExamPrepProgress {

// What the topic scores are measured on: the learner's results in the current scope.
struct Results {
    QMap<ExerciseScoreKind, double> scores;
    QSet<QString> sql;
    QSet<QString> programming;
    QSet<QString> git;
    QSet<QString> linux;
    QSet<QString> cmd;
};

// The task lists that the course topics are shares of.
struct Catalogues {
    QStringList sql;
    QStringList git;
    QStringList linux;
    QStringList cmd;
    QStringList programmingAe;
    QStringList programmingFisi;
    QStringList deskChecks;

    // The catalogues the application has installed; desk checks stay empty while no desk-check
    // catalogue exists.
    static Catalogues installed();
};

double weightOf(ExamTopicFocus focus);
ExamPrepStatus statusForScore(double score);
// Between 0 and 1; keys without a measured source score 0.
double topicScore(const QString &key, const Results &results, const Catalogues &catalogues);
ExamPrepProgressSnapshot compute(const QList<ExamPrepTopic> &topics, const Results &results,
                                 const Catalogues &catalogues);

// Reads the scores and the completed course tasks of the current scope and scores the part.
QCoro::Task<ExamPrepProgressSnapshot> load(ExamPrepId id, QString language);

QString statusLabel(const QString &language, ExamPrepStatus status);

// Up to three topics for today: weak before not started before practice before strong, and
// within one status primary before secondary before rare, otherwise in list order. A topic
// missing from the map counts as not started.
QList<ExamPrepTopic> todayTopics(const QList<ExamPrepTopic> &topics, const QMap<QString, ExamPrepStatus> &statuses);

} // namespace ExamPrepProgress
