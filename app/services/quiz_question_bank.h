#pragma once

#include "models/question.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class SeededRandom;

// The question pool of the exam generators, free of the user interface: one static pool and
// the tests that decide whether a question suits an exam part. Every draw takes exactly one
// nextInt(candidate count) from the caller's random source, over candidates sorted by
// identifier, so the same seed and pool draw the same questions. The caller's exclusion set
// is never changed.
class QuizQuestionBank {
public:
    using Predicate = std::function<bool(const Question &)>;

    // Replaces the pool with a copy of the list (the questions themselves stay shared).
    static void setQuestions(const QList<QuestionPtr> &questions);
    static QList<QuestionPtr> questions();

    // Reads the catalogue from the asset folder when the pool is empty. A failure to read or
    // decode it reaches the caller and leaves the pool empty.
    static QCoro::Task<void> ensureLoaded();
    // Decodes a catalogue text (a JSON array of question objects) and makes it the pool;
    // throws (QuestionFormatError, QuizAssetError) without touching the pool.
    static void loadFromJsonString(const QByteArray &catalogue);

    // Tests on one question.
    static bool isSqlContent(const Question &q);
    static bool isAp1Safe(const Question &q);
    static bool isTeil1TrackSafe(const Question &q);
    static bool isSharedTeil2Content(const Question &q);
    static bool isTeil2AeSafe(const Question &q);
    static bool isTeil2FisiSafe(const Question &q);
    static bool isTeil2FidpSafe(const Question &q);
    static bool matchesSoftAp1(const Question &q);

    // Drawing. Category names match without regard to letter case.
    static QList<QuestionPtr> pool(const QStringList &categories, const QSet<QString> &excludeIds);
    static QuestionPtr pick(SeededRandom &random, const QStringList &categories, const QSet<QString> &excludeIds);
    static QList<QuestionPtr> pickMany(SeededRandom &random, const QStringList &categories, int count,
                                       const QSet<QString> &excludeIds = {});
    static QuestionPtr pickMatching(SeededRandom &random, const QStringList &categories,
                                    const QSet<QString> &excludeIds, const Predicate &predicate);
    static QuestionPtr pickSoftAp1(SeededRandom &random, const QSet<QString> &excludeIds);

    static const QStringList &softAp1Keywords();
    static const QStringList &softAp1FallbackCategories();

    // Test hook: empties the pool.
    static void resetForTests();
};
