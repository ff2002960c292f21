/*
 * Feeds learner sources to ProgrammingChecker and pins down what comes back: the stripped and
 * normalized text, the pass pattern of the results, the value in actual and the exact German
 * message. Tasks are taken from the catalog by id; where a case needs its own inputs, the task is
 * copied and the copy's unitTests are replaced, so the shared entry stays as it was. Several
 * sources are bare fragments with undeclared names, so the verdicts rest on constructs found in
 * the text. Messages are compared in full, which means that a reworded rule must be changed here
 * as well.
 */
#include "support/test_main.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/services/programming_checker.h"

#include <QTest>

namespace {

// Stands in actual instead of a computed value when a source fails the rules of its task.
const QString marker = QStringLiteral("(Logik unvollständig)");

// Returns a reference into the catalog, so a test that wants to change the task has to copy it
// into a ProgrammingTask first. The id must exist, because the pointer is dereferenced right after
// the assertion.
const ProgrammingTask &task(const char *id)
{
    const ProgrammingTask *t = ProgrammingCatalog::byId(QString::fromLatin1(id));
    Q_ASSERT(t);
    return *t;
}

QList<UnitTestResult> check(const char *id, const QString &source)
{
    return ProgrammingChecker::runCodeTests(CodeLanguage::java, source, task(id));
}

// Which tests passed, as a string of 1 and 0.
QString passPattern(const QList<UnitTestResult> &results)
{
    QString s;
    for (const auto &r : results)
        s += r.passed ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The pattern a constant answer of value would earn. With tests expecting true, false, true it
// gives "101" for true and "010" for false.
QString expectedPattern(const ProgrammingTask &t, bool value)
{
    QString s;
    for (const auto &test : t.unitTests)
        s += test.expected.toBool() == value ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// QtTest runs a slot once for each row added by the slot of the same name plus _data. The names
// and types in QFETCH must match those given to addColumn.
class TestProgrammingChecker : public QObject {
    Q_OBJECT

private slots:
    void stripsCommentsInOrder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("line comment keeps break") << "a // x\nb" << "a \nb";
        QTest::newRow("block comment across lines") << "a /* x\ny */ b" << "a  b";
        QTest::newRow("line cut first inside block") << "a /* x // y */ b\nc */ d" << "a  d";
        QTest::newRow("hash comment") << "$x = 1; # note\n$y" << "$x = 1; \n$y";
        QTest::newRow("triple quotes") << "a \"\"\"doc\nstring\"\"\" b '''x''' c" << "a  b  c";
        // Quotes do not protect their content from the stripper: // inside the literal cuts the
        // rest of the line, closing quote and semicolon included.
        QTest::newRow("slashes in a string literal") << "s = \"http://host\";" << "s = \"http:";
    }
    void stripsCommentsInOrder()
    {
        QFETCH(QString, source);
        QFETCH(QString, stripped);
        QCOMPARE(ProgrammingChecker::stripComments(source), stripped);
    }

    void normalizesSpacingCaseAndUmlauts()
    {
        // The comment has to go while the line break is still there. If whitespace were removed
        // first, nothing would end the // comment and "Größe" would vanish with it.
        QCOMPARE(ProgrammingChecker::normalize(QStringLiteral("  Return\tTRUE; // x\n Größe ÄÖÜ")),
                 QStringLiteral("returntrue;groesseaeoeue"));
    }

    void evenOddEvaluatorAndConstantFallback_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("passes");  // "all", "none", "true" (tests expecting true), "false"
        // True if the results should carry the "could not be evaluated" message.
        QTest::addColumn<bool>("message");
        QTest::newRow("remainder equals zero") << "return zahl % 2 == 0;" << "all" << false;
        QTest::newRow("php strict compare") << "return $zahl % 2 === 0;" << "all" << false;
        // Neither recognised as the even check nor as a constant return, so there is no value to
        // compare: the tests fail and carry the message.
        QTest::newRow("remainder equals one: neither") << "return zahl % 2 == 1;" << "none" << true;
        QTest::newRow("if returning true, then false")
            << "if (zahl % 2 == 0) { return true; }\nreturn false;" << "all" << false;
        QTest::newRow("negated remainder") << "return !(zahl % 2);" << "all" << false;
        // With the comment gone a constant false is left, which is right for the odd numbers. An
        // untouched starter therefore passes the tests that expect false.
        QTest::newRow("unchanged starter") << "// Hier dein Code\nreturn false;" << "false" << false;
        QTest::newRow("only true") << "return true;" << "true" << false;
        // The remainder check stands in the comment alone, so the code counts as a constant true.
        QTest::newRow("comment alone is no evaluator") << "// zahl % 2 == 0\nreturn true;" << "true" << false;
        // Differs from the row above in that % 2 also occurs in the code; the == 0 is still found
        // only in the comment, and the source is evaluated all the same.
        QTest::newRow("code remainder plus comment gets evaluator")
            << "int r = zahl % 2; // % 2 == 0\nreturn r;" << "all" << false;
    }
    void evenOddEvaluatorAndConstantFallback()
    {
        QFETCH(QString, body);
        QFETCH(QString, passes);
        QFETCH(bool, message);
        const ProgrammingTask &t = task("ae_easy_even_odd");
        const auto results = ProgrammingChecker::runCodeTests(CodeLanguage::csharp, body, t);
        QCOMPARE(results.size(), t.unitTests.size());
        // "all" and "none" do not depend on what the tests expect, while "true" and "false" are
        // worked out from the expected values of the catalog task.
        const QString expected = passes == QLatin1String("all")    ? QString(t.unitTests.size(), QLatin1Char('1'))
                                 : passes == QLatin1String("none") ? QString(t.unitTests.size(), QLatin1Char('0'))
                                                                   : expectedPattern(t, passes == QLatin1String("true"));
        QCOMPARE(passPattern(results), expected);
        for (const auto &r : results) {
            // A wrong answer that could be evaluated has no message: with "return true;" the tests
            // expecting false fail silently.
            QCOMPARE(r.message.has_value(), message);
            if (message) {
                QVERIFY(!r.actual.isValid());
                QCOMPARE(*r.message, QStringLiteral("Code konnte nicht ausgewertet werden. Implementiere die Prüfung "
                                                    "(z.\u202FB. Rest bei Division durch 2)."));
            }
        }
    }

    void failingRulesJoinMessagesInRuleOrder()
    {
        // Breaks two rules at once: the division by 1024 is missing and the one by 1000 is still
        // there. Both messages are expected in one string, joined by a blank.
        const auto results = check("fisi_easy_fix_mib_gib", QStringLiteral("return mib / 1000.0;"));
        // Without this check an empty list would skip the loop and the test would pass without
        // having compared anything.
        QVERIFY(!results.isEmpty());
        for (const auto &r : results) {
            QCOMPARE(r.actual.toString(), marker);
            QVERIFY(!r.passed);
            QCOMPARE(*r.message, QStringLiteral("Binäre Umrechnung fehlt (z.\u202FB. mib / 1024). "
                                                "Noch Dezimaldivision durch 1000 – bitte 1024 verwenden."));
        }
        // An empty source misses every required construct of the wildcard task.
        const auto empty = check("fisi_hard_fix_wildcard", QString());
        QCOMPARE(*empty.first().message, QStringLiteral("Formel 255 \u2212 maskenOktett fehlt. Gültigkeitsprüfung 0–255 fehlt."));
    }

    void fixRulesReadCodeNotComments_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("credited");
        QTest::newRow("web port or") << "fisi_easy_fix_web_port" << "return port == 80 || port == 443;" << true;
        // The return is the same as in the credited row above. The && in the earlier if, ahead of
        // the ||, is enough to lose the credit.
        QTest::newRow("web port and before or")
            << "fisi_easy_fix_web_port" << "if (port == 80 && x) {} return port == 80 || port == 443;" << false;
        // Formula and range check are both correct in the comment, but the code still adds, so
        // nothing may be credited.
        QTest::newRow("fix only in a comment")
            << "fisi_hard_fix_wildcard" << "// if (m < 0 || m > 255) return 255 - m;\nreturn 255 + m;" << false;
        // A lower bound of 0 does no harm as long as the bound of 1 is present too.
        QTest::newRow("vlan lower bound 0 alone")
            << "fisi_medium_fix_vlan_id" << "return v >= 0 && v >= 1 && v <= 4094;" << true;
        QTest::newRow("php disk usage")
            << "fisi_medium_fix_disk_percent" << "if ($gesamt <= 0) return 0; return $belegt / $gesamt * 100;" << true;
    }
    void fixRulesReadCodeNotComments()
    {
        QFETCH(QString, id);
        QFETCH(QString, source);
        QFETCH(bool, credited);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid during the call. Storing constData() in a variable first would leave it
        // dangling.
        const auto results = check(id.toLatin1().constData(), source);
        QCOMPARE(ProgrammingChecker::allPassed(results), credited);
        // Ties the failure to the rules: a source without credit must show the marker, not a wrong
        // computed value.
        QCOMPARE(results.first().actual.toString() == marker, !credited);
    }

    void referencesOfTheFixTasks()
    {
        ProgrammingTask ip = task("fisi_hard_fix_ip_to_int");
        // The four octets give 4294967295, above the signed 32-bit maximum of 2147483647. Expected
        // value and comparison therefore use qint64; in 32 signed bits the same pattern would read
        // as -1.
        ip.unitTests = {{QStringLiteral("max"), QVariantList{255, 255, 255, 255}, qint64(4294967295)}};
        const auto r = ProgrammingChecker::runCodeTests(CodeLanguage::csharp,
                                                        QStringLiteral("return (a << 24) | (b << 16) | (c << 8) | d;"), ip);
        QCOMPARE(r.first().actual.toLongLong(), qint64(4294967295));
        QVERIFY(r.first().passed);

        // 99.9 % is 525.6 minutes only within the wider tolerance of this task.
        ProgrammingTask sla = task("fisi_hard_fix_sla_minutes");
        sla.unitTests = {{QStringLiteral("99.9"), 99.9, 525.6}};
        const auto s = ProgrammingChecker::runCodeTests(
            CodeLanguage::java, QStringLiteral("return 525600 * (1 - p / 100);"), sla);
        // Makes sure the tolerance is really exercised: 99.9 / 100 has no exact binary form, so
        // the result misses 525.6 slightly and has to pass nevertheless.
        QVERIFY(s.first().actual.toDouble() != 525.6);
        QVERIFY(s.first().passed);
    }

    void usableHostsReference_data()
    {
        QTest::addColumn<int>("prefix");
        QTest::addColumn<qint64>("hosts");
        // 2^32 - 2, which does not fit into 32 signed bits either.
        QTest::newRow("/0") << 0 << qint64(4294967294);
        QTest::newRow("/24") << 24 << qint64(254);
        // The general formula would give 2^1 - 2 = 0 here and 2^0 - 2 = -1 for /32, so both need a
        // case of their own.
        QTest::newRow("/31") << 31 << qint64(2);
        QTest::newRow("/32") << 32 << qint64(1);
        // Prefixes outside 0 to 32 count as no hosts, on either side of the range.
        QTest::newRow("/33") << 33 << qint64(0);
        QTest::newRow("/-1") << -1 << qint64(0);
    }
    void usableHostsReference()
    {
        QFETCH(int, prefix);
        QFETCH(qint64, hosts);
        ProgrammingTask t = task("fisi_medium_fix_usable_hosts");
        t.unitTests = {{QStringLiteral("p"), prefix, hosts}};
        // Submits the stored solution, so the rules are met and the row tests the computed value
        // for its prefix.
        const QString solution = *ProgrammingSolutions::code(t.id, CodeLanguage::java);
        const auto r = ProgrammingChecker::runCodeTests(CodeLanguage::java, solution, t);
        QCOMPARE(r.first().actual.toLongLong(), hosts);
        // Needed besides the number: toLongLong also gives 0 for text that is no number, which
        // would look right for /33 and /-1.
        QVERIFY(r.first().passed);
        // Right formula, but the /31 and /32 special cases are missing.
        const auto missing = ProgrammingChecker::runCodeTests(
            CodeLanguage::java, QStringLiteral("if (p < 0 || p > 32) return 0; return (1 << (32 - p)) - 2;"), t);
        // Expected in each row, even for /24 where the formula is correct, because the source is
        // judged by its text and not by the result for this prefix.
        QCOMPARE(*missing.first().message, QStringLiteral("Sonderfälle für /31 und /32 fehlen (Point-to-Point bzw. Host-Route)."));
    }

    void pseudocodeAndUnknownTasks()
    {
        const ProgrammingTask &t = task("ae_easy_even_odd");
        // There are no code tests for pseudocode. Since allPassed rejects an empty list, a
        // pseudocode answer cannot pass by this route and has to go through checkPseudocode.
        QVERIFY(ProgrammingChecker::runCodeTests(CodeLanguage::pseudocode, QStringLiteral("x"), t).isEmpty());
        QVERIFY(!ProgrammingChecker::allPassed({}));
        QVERIFY(ProgrammingChecker::checkPseudocode(t.pseudocodeSolution, t));
        QStringList swapped = t.pseudocodeSolution;
        // The order of the blocks counts, not just the set. Swapping indexes 1 and 2 needs a
        // solution of at least three blocks that differ there.
        swapped.swapItemsAt(1, 2);
        QVERIFY(!ProgrammingChecker::checkPseudocode(swapped, t));
        QVERIFY(!ProgrammingChecker::checkPseudocode(t.pseudocodeSolution.mid(1), t));
        ProgrammingTask empty = t;
        empty.pseudocodeSolution.clear();
        // Unlike allPassed, checkPseudocode accepts an empty answer when the solution is empty
        // too.
        QVERIFY(ProgrammingChecker::checkPseudocode({}, empty));

        ProgrammingTask unknown = t;
        // Only the id differs from a catalog task, so the outcome shows that the checker is looked
        // up by id. The learner gets one failed result per test with a message, not an empty list.
        unknown.id = QStringLiteral("ae_easy_unknown");
        const auto results = ProgrammingChecker::runCodeTests(CodeLanguage::php, QStringLiteral("return true;"), unknown);
        QCOMPARE(results.size(), t.unitTests.size());
        QVERIFY(!results.first().passed);
        QVERIFY(!results.first().actual.isValid());
        QCOMPARE(*results.first().message, QStringLiteral("Für diese Aufgabe ist noch kein Checker hinterlegt."));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included below, after the
// class.
VELTARO_TEST_GUILESS_MAIN(TestProgrammingChecker)
#include "tst_programming_checker.moc"
