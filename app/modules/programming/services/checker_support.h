#pragma once

// Shared pieces of the checker's runners: the pattern tests, the source forms and the runner
// contract (rules first; the reference is credited only when no rule objects).

#include "services/programming_checker.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace CheckerSupport {

// ASCII \w \d \b (no Unicode properties); each call states whether case matters.
bool cs(const QString &text, const QString &pattern);
bool ci(const QString &text, const QString &pattern);
int countCi(const QString &text, const QString &pattern);
int countCs(const QString &text, const QString &pattern);

// The three forms of a source the rules read.
struct Forms {
    explicit Forms(const QString &source);
    QString stripped;
    QString collapsed;
    QString normalized;
};

// Collects the messages of failed rules in rule order.
class Issues {
public:
    void unless(bool ok, const QString &message) { if (!ok) list << message; }
    void when(bool fired, const QString &message) { if (fired) list << message; }
    QStringList list;
};

using Reference = std::function<QVariant(const QVariant &input)>;
using Comparison = std::function<bool(const QVariant &actual, const QVariant &expected)>;

QList<UnitTestResult> run(const ProgrammingTask &task, const QStringList &issues, const Reference &reference,
                          const Comparison &compare);

bool sameInt(const QVariant &a, const QVariant &b);
bool sameBool(const QVariant &a, const QVariant &b);
bool sameText(const QVariant &a, const QVariant &b);
Comparison near(double tolerance);
bool sameIntList(const QVariant &a, const QVariant &b);
bool sameTextList(const QVariant &a, const QVariant &b);

// Numbers joined by "," without blanks, as the report protocols write them.
QString joinedNumbers(const QList<qint64> &values);

// The code text (a normalised source) contains the normalised form of one of the needles.
bool codeHasAny(const QString &code, const QStringList &needles);

// A power value of the server report: whole numbers without decimals, others with at most two.
QString formatWattNumber(double value);

// The size rules: remove the given words in order from the normalised source, then the
// characters {}(); and, unless told otherwise, [], and give what is left.
QString withoutWords(const QString &normalized, const QStringList &words, bool squareBrackets = true);

using Runner = std::function<QList<UnitTestResult>(const ProgrammingTask &, const QString &)>;
using RunnerTable = QHash<QString, Runner>;

using IssueFn = std::function<QStringList(const Forms &)>;
// A runner of the common shape: the rules on the source forms, then the reference per test.
void addRunner(RunnerTable &table, const char *id, IssueFn issues, Reference reference, Comparison compare);

// Each family of runners adds its task ids.
void addFixRunners(RunnerTable &table);
void addBoolRunners(RunnerTable &table);
void addNumberRunners(RunnerTable &table);
void addListRunners(RunnerTable &table);
void addTextRunners(RunnerTable &table);
void addScenarioRunners(RunnerTable &table);
void addBusinessRunners(RunnerTable &table);

} // namespace CheckerSupport

// "z. B." with the narrow no-break space of the checker's messages.
#define ZB u"z.\u202FB."
