/*
 * Judges a source by text patterns instead of executing it. A runner registered by addRunner turns
 * the source into its Forms, lets the rules collect issues from them, and passes these to run,
 * which gives one result per unit test. The actual value of a result comes from the task's
 * reference function, and one of the comparisons here decides whether it matches the expected
 * value.
 */
#include "services/checker_support.h"

#include <QRegularExpression>

#include <cmath>

namespace CheckerSupport {

namespace {

QRegularExpression pattern(const QString &text, bool ignoreCase)
{
    return QRegularExpression(text, ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                               : QRegularExpression::NoPatternOption);
}

// Matches do not overlap: the expression aa is counted once in aaa. An invalid expression counts
// 0.
int countOf(const QString &text, const QString &expression, bool ignoreCase)
{
    int n = 0;
    auto it = pattern(expression, ignoreCase).globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

bool cs(const QString &text, const QString &expression)
{
    return pattern(expression, false).match(text).hasMatch();
}

bool ci(const QString &text, const QString &expression)
{
    return pattern(expression, true).match(text).hasMatch();
}

int countCi(const QString &text, const QString &expression)
{
    return countOf(text, expression, true);
}

int countCs(const QString &text, const QString &expression)
{
    return countOf(text, expression, false);
}

// The members are initialised in their order of declaration, so stripped has to stay declared
// first: the other two are built from it, not from the raw source.
Forms::Forms(const QString &source)
    : stripped(ProgrammingChecker::stripComments(source)),
      collapsed(ProgrammingChecker::collapse(stripped)),
      normalized(ProgrammingChecker::normalize(stripped))
{
}

QList<UnitTestResult> run(const ProgrammingTask &task, const QStringList &issues, const Reference &reference,
                          const Comparison &compare)
{
    QList<UnitTestResult> results;
    results.reserve(task.unitTests.size());
    const QString joined = issues.join(QLatin1Char(' '));
    for (const UnitTestCase &test : task.unitTests) {
        // One issue fails every test, and the reference is not called. Two issues and three tests
        // give three failed results, each noting both messages joined by a blank.
        if (!issues.isEmpty()) {
            results.append({test, ProgrammingChecker::incompleteMarker, false, joined});
            continue;
        }
        const QVariant actual = reference(test.input);
        results.append({test, actual, compare(actual, test.expected), std::nullopt});
    }
    return results;
}

namespace {

// Goes by the stored type, not by what QVariant could convert, so the text 5 and a bool are no
// numbers.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

bool sameInt(const QVariant &a, const QVariant &b)
{
    if (!isNumber(a) || !isNumber(b))
        return false;
    // One double is enough to compare as doubles, so 3 equals 3.0 but not 3.5. Whole numbers stay
    // in 64 bits, because a double cannot hold each of them exactly above 2^53.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    return a.toLongLong() == b.toLongLong();
}

bool sameBool(const QVariant &a, const QVariant &b)
{
    return a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool && a.toBool() == b.toBool();
}

bool sameText(const QVariant &a, const QVariant &b)
{
    return a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString && a.toString() == b.toString();
}

// The bound itself is excluded: a tolerance of 0 accepts nothing, not even equal values.
Comparison near(double tolerance)
{
    return [tolerance](const QVariant &a, const QVariant &b) {
        if (!isNumber(a) || !isNumber(b))
            return false;
        return std::fabs(a.toDouble() - b.toDouble()) < tolerance;
    };
}

bool sameIntList(const QVariant &a, const QVariant &b)
{
    const QVariantList x = a.toList();
    const QVariantList y = b.toList();
    // toList gives an empty list for a value it cannot convert, so without the type test two such
    // values would pass as equal.
    if (a.typeId() != QMetaType::QVariantList || b.typeId() != QMetaType::QVariantList || x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (!sameInt(x.at(i), y.at(i)))
            return false;
    }
    return true;
}

bool sameTextList(const QVariant &a, const QVariant &b)
{
    const QVariantList x = a.toList();
    const QVariantList y = b.toList();
    if (a.typeId() != QMetaType::QVariantList || b.typeId() != QMetaType::QVariantList || x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        // Elements are compared as text whatever their type, so the number 5 matches the text 5
        // here, unlike in sameText.
        if (x.at(i).toString() != y.at(i).toString())
            return false;
    }
    return true;
}

QString joinedNumbers(const QList<qint64> &values)
{
    QStringList parts;
    for (qint64 v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// Only the needles are normalised here; the code has to come in that form already. No needles give
// false.
bool codeHasAny(const QString &code, const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (code.contains(ProgrammingChecker::normalize(needle)))
            return true;
    }
    return false;
}

QString withoutWords(const QString &normalized, const QStringList &words, bool squareBrackets)
{
    QString rest = normalized;
    // Each word is removed wherever it occurs, so longer words have to come before those they
    // contain: with int first, print shrinks to pr and is no longer found.
    for (const QString &word : words)
        rest.remove(word);
    static const QRegularExpression withSquare(QStringLiteral(R"([{}();\[\]])"));
    static const QRegularExpression withoutSquare(QStringLiteral(R"([{}();])"));
    rest.remove(squareBrackets ? withSquare : withoutSquare);
    return rest;
}

// The functions are captured by copy because the runner outlives this call in the table. A second
// runner with the same id replaces the first.
void addRunner(RunnerTable &table, const char *id, IssueFn issues, Reference reference, Comparison compare)
{
    table.insert(QString::fromLatin1(id), [=](const ProgrammingTask &task, const QString &source) {
        return run(task, issues(Forms(source)), reference, compare);
    });
}

} // namespace CheckerSupport
