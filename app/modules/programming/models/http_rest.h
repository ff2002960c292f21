#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class SeededRandom;

struct HttpRestStep {
    QString label;
    QString method;
    QString path;
    QString status;
    bool operator==(const HttpRestStep &) const = default;
};

struct HttpRestQuestion {
    QString resource;
    QString basePath;
    int id = 10;
    QList<HttpRestStep> steps;

    // Field keys "m0", "p0", "s0", "m1", … in field order, with the expected texts.
    QList<QPair<QString, QString>> expectedFields() const;
    // "1) DELETE /api/kunden/42 → 204", one line per step.
    QString expectedSummary() const;
    bool operator==(const HttpRestQuestion &) const = default;
};

struct HttpRestCheckResult {
    bool allOk = false;
    QString summary;
    int correct = 0;
    int total = 0;
    QList<QPair<QString, bool>> fieldOk;
};

// REST conventions of an HTTP interface: method, path and success status for three or four
// operations on one resource. The instructor exams regenerate a question from its seed, so the
// draws of generate() are fixed: resource, id, the shuffle of the six operations, the count.
class HttpRestExerciseGenerator {
public:
    static HttpRestQuestion generate(SeededRandom &random);
    static HttpRestCheckResult check(const HttpRestQuestion &question, const QMap<QString, QString> &answers);

    static QString normMethod(const QString &text);
    static QString normPath(const QString &text);
    static QString normStatus(const QString &text);
};
