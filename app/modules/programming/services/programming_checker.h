#pragma once

#include "models/programming_task.h"

#include <functional>

// The judgement of one unit test. `actual` is invalid when nothing was computed.
struct UnitTestResult {
    UnitTestCase test;
    QVariant actual;
    bool passed = false;
    std::optional<QString> message;
};

// Judges an answer to a programming task without compiling or running it: rules look for the
// essential constructs in the source, and only when none objects is each unit test credited
// with a reference computation written into the checker.
class ProgrammingChecker {
public:
    // One result per unit test; empty for pseudocode. The answer is right when the list is not
    // empty and every result passed.
    static QList<UnitTestResult> runCodeTests(CodeLanguage language, const QString &source, const ProgrammingTask &task);
    static bool checkPseudocode(const QStringList &order, const ProgrammingTask &task);
    static bool allPassed(const QList<UnitTestResult> &results);

    // Line comments (// and #), block comments and triple-quoted blocks removed.
    static QString stripComments(const QString &source);
    // Comments stripped, white space removed, lower case, umlauts and ß written out.
    static QString normalize(const QString &source);
    // The comment-stripped source with every white-space run as one blank.
    static QString collapse(const QString &source);

    using EvenOddEvaluator = std::function<bool(qint64)>;
    static std::optional<EvenOddEvaluator> evenOddEvaluator(const QString &source);
    static std::optional<bool> constantBoolReturn(const QString &source);

    static inline const QString incompleteMarker = QStringLiteral("(Logik unvollständig)");
};
