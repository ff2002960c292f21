/*
 * Picks the judge for a task by its id: the runner table first, then the built-in even/odd check,
 * and failed results with a message when neither fits. The even/odd check reads the source as
 * text: evenOddEvaluator recognises a test that is true for even numbers and supplies a function
 * for it, and constantBoolReturn catches code that returns a fixed truth value. stripComments,
 * normalize and collapse prepare source text for pattern searches.
 */
#include "services/programming_checker.h"

#include "services/checker_support.h"

#include <QRegularExpression>

using namespace CheckerSupport;

namespace {

// Built on the first call and constant from then on, so an iterator from one call can be compared
// with the constEnd of another.
const RunnerTable &runners()
{
    static const RunnerTable table = [] {
        RunnerTable t;
        addFixRunners(t);
        addBoolRunners(t);
        addNumberRunners(t);
        addListRunners(t);
        addTextRunners(t);
        addScenarioRunners(t);
        addBusinessRunners(t);
        return t;
    }();
    return table;
}

QString removeAll(const QString &text, const QString &expression, QRegularExpression::PatternOptions options)
{
    QString result = text;
    result.remove(QRegularExpression(expression, options));
    return result;
}

QString whiteSpaceAsBlank(const QString &text)
{
    QString result = text;
    result.replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" "));
    return result;
}

// Decides by the stored type, not by convertibility: the text "4" and the double 4.0 are refused,
// and *out is then left as it was.
bool toInteger(const QVariant &value, qint64 *out)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *out = value.toLongLong();
        return true;
    default:
        return false;
    }
}

QList<UnitTestResult> runEvenOdd(const ProgrammingTask &task, const QString &source)
{
    QList<UnitTestResult> results;
    if (const auto evaluator = ProgrammingChecker::evenOddEvaluator(source)) {
        for (const UnitTestCase &test : task.unitTests) {
            qint64 n = 0;
            if (!toInteger(test.input, &n)) {
                results.append({test, {}, false, u"Eingabe ist keine ganze Zahl."_s});
                continue;
            }
            const bool actual = (*evaluator)(n);
            results.append({test, actual, sameBool(actual, test.expected), std::nullopt});
        }
        return results;
    }
    // A fixed answer is still judged test by test: with "return true;" a test that expects true
    // passes and one that expects false fails, so mixed tests cannot all pass.
    const std::optional<bool> constant = ProgrammingChecker::constantBoolReturn(source);
    for (const UnitTestCase &test : task.unitTests) {
        if (!constant) {
            results.append({test, {}, false,
                            u"Code konnte nicht ausgewertet werden. Implementiere die Prüfung (" ZB
                            u" Rest bei Division durch 2)."_s});
        } else {
            results.append({test, *constant, sameBool(*constant, test.expected), std::nullopt});
        }
    }
    return results;
}

} // namespace

QList<UnitTestResult> ProgrammingChecker::runCodeTests(CodeLanguage language, const QString &source,
                                                       const ProgrammingTask &task)
{
    if (language == CodeLanguage::pseudocode)
        return {};
    const auto runner = runners().constFind(task.id);
    if (runner != runners().constEnd())
        return (*runner)(task, source);
    if (task.id == QLatin1String("ae_easy_even_odd"))
        return runEvenOdd(task, source);
    QList<UnitTestResult> results;
    // One failed result per test, so allPassed gives false for a task without a judge.
    for (const UnitTestCase &test : task.unitTests)
        results.append({test, {}, false, u"Für diese Aufgabe ist noch kein Checker hinterlegt."_s});
    return results;
}

bool ProgrammingChecker::checkPseudocode(const QStringList &order, const ProgrammingTask &task)
{
    return order == task.pseudocodeSolution;
}

bool ProgrammingChecker::allPassed(const QList<UnitTestResult> &results)
{
    // No results means nothing was judged, as with pseudocode, and must not count as a pass.
    if (results.isEmpty())
        return false;
    for (const UnitTestResult &result : results) {
        if (!result.passed)
            return false;
    }
    return true;
}

QString ProgrammingChecker::stripComments(const QString &source)
{
    using O = QRegularExpression;
    // Without MultilineOption the $ would fit only at the end of the text, and comments on earlier
    // lines would stay. Block comments instead need the dot to match line breaks.
    QString text = removeAll(source, QStringLiteral(R"(//.*?$)"), O::MultilineOption);
    text = removeAll(text, QStringLiteral(R"(/\*.*?\*/)"), O::DotMatchesEverythingOption);
    text = removeAll(text, QStringLiteral(R"(#.*?$)"), O::MultilineOption);
    text = removeAll(text, QStringLiteral(R"("""[\s\S]*?""")"), O::NoPatternOption);
    text = removeAll(text, QStringLiteral(R"('''[\s\S]*?''')"), O::NoPatternOption);
    return text;
}

QString ProgrammingChecker::normalize(const QString &source)
{
    QString text = removeAll(stripComments(source), QStringLiteral(R"(\s+)"), QRegularExpression::NoPatternOption)
                       .toLower();
    // Runs after toLower, so capital umlauts are covered too.
    text.replace(u"ö"_s, u"oe"_s);
    text.replace(u"ü"_s, u"ue"_s);
    text.replace(u"ä"_s, u"ae"_s);
    text.replace(u"ß"_s, u"ss"_s);
    return text;
}

// Works on the text as given; comments stay in unless the caller has removed them.
QString ProgrammingChecker::collapse(const QString &source)
{
    return whiteSpaceAsBlank(source);
}

std::optional<ProgrammingChecker::EvenOddEvaluator> ProgrammingChecker::evenOddEvaluator(const QString &source)
{
    const QString normalized = normalize(source);
    if (!normalized.contains(u"%2"_s) && !normalized.contains(u"mod2"_s) && !normalized.contains(u"&1"_s))
        return std::nullopt;
    const EvenOddEvaluator even = [](qint64 n) { return (n & 1) == 0; };
    // Here a finds a comparison with zero, and b a return that is true for odd numbers. "return n
    // % 2 == 0;" sets only a and is accepted; "return n % 2 != 0;" sets only b and ends at
    // nullopt.
    const bool a = ci(whiteSpaceAsBlank(source),
                      uR"((%\s*2\s*==\s*0)|(%\s*2\s*===\s*0)|(mod\s*2\s*==\s*0)|(&\s*1\s*==\s*0))"_s);
    const bool b = ci(source, uR"(return\s+[^=;\n]*(%\s*2\s*!=\s*0|%\s*2\s*==\s*1|%\s*2\s*>\s*0))"_s);
    if (a && !b)
        return even;
    if (ci(source, uR"(if\s*\([^)]*%\s*2\s*==\s*0[^)]*\)\s*\{?\s*return\s+true)"_s))
        return even;
    if (ci(source, uR"(return\s*!\s*\([^)]*%\s*2\))"_s))
        return even;
    return std::nullopt;
}

std::optional<bool> ProgrammingChecker::constantBoolReturn(const QString &source)
{
    const QString normalized = normalize(source);
    const bool anyTrue = normalized.contains(u"returntrue"_s);
    const bool anyFalse = normalized.contains(u"returnfalse"_s);
    if (anyFalse && !anyTrue)
        return false;
    if (anyTrue && !anyFalse)
        return true;
    return std::nullopt;
}
