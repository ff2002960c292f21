/*
 * Checks that the programming catalogue, its model solutions, its translations and the answer
 * checker agree with each other. Assets and translations are loaded once at the start, since the
 * later tests localise tasks. Shape tests cover counts, ids and starters. The model test then runs
 * every solution and starter through the checker in each language, and the remaining tests cover
 * lookup by id and the pseudocode used where no solution is stored.
 */
#include "support/test_main.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/services/programming_checker.h"
#include "modules/programming/services/programming_i18n.h"
#include "services/quiz_assets.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The languages whose code goes through runCodeTests(). Pseudocode has no starter and is tested
// apart.
const QList<CodeLanguage> codeLanguages{CodeLanguage::csharp, CodeLanguage::php, CodeLanguage::java};

// Turns the failed results into one text for the assertion message, a line per failed test with
// label, actual value and optional message. It is empty if all passed.
QString failures(const QList<UnitTestResult> &results)
{
    QStringList lines;
    for (const auto &r : results) {
        if (!r.passed)
            lines << r.test.label + QStringLiteral(": got ") + r.actual.toString() + QStringLiteral(" / ")
                         + r.message.value_or(QString());
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestProgrammingCatalog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test calls this slot once before the others. The asset directory must be set before
        // ensureLoaded(), which reads from it, and the reset makes sure that loading really
        // happens again.
        QuizAssets::setAssetDir(qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/assets"));
        ProgrammingI18n::resetForTests();
        ProgrammingI18n::ensureLoaded();
    }

    void catalogueShape()
    {
        const auto &tasks = ProgrammingCatalog::tasks();
        QCOMPARE(tasks.size(), 59);
        QCOMPARE(tasks.value(0).id, QStringLiteral("ae_easy_even_odd"));
        QCOMPARE(tasks.value(1).id, QStringLiteral("ae_easy_bubble_sort"));
        QMap<QString, int> perGroup;
        int fixTasks = 0;
        for (const ProgrammingTask &t : tasks) {
            // operator[] creates a missing group with 0, so an unexpected track or difficulty
            // appears as an extra key and fails the comparison below. The six groups add up to the
            // 59 tasks.
            ++perGroup[programmingTrackName(t.track) + QLatin1Char('_') + programmingDifficultyName(t.difficulty)];
            fixTasks += t.isFixTask() ? 1 : 0;
        }
        QCOMPARE(perGroup, (QMap<QString, int>{{"ae_easy", 9}, {"ae_medium", 9}, {"ae_hard", 6},
                                               {"fisi_easy", 14}, {"fisi_medium", 12}, {"fisi_hard", 9}}));
        QCOMPARE(fixTasks, 18);
        QSet<QString> ids;
        for (const ProgrammingTask &t : tasks) {
            QVERIFY2(!ids.contains(t.id), qPrintable(t.id));
            ids.insert(t.id);
            const QString prefix = programmingTrackName(t.track) + QLatin1Char('_')
                                   + programmingDifficultyName(t.difficulty) + QLatin1Char('_');
            QVERIFY2(t.id.startsWith(prefix), qPrintable(t.id));
            QVERIFY(!t.title.isEmpty() && !t.description.isEmpty() && !t.methods.isEmpty());
            QVERIFY2(t.exampleOutput.startsWith(QStringLiteral("Eingabe: ")), qPrintable(t.id));
            QVERIFY2(!t.unitTests.isEmpty(), qPrintable(t.id));
            QCOMPARE(t.starters.size(), 3);
            QVERIFY(!t.starters.contains(CodeLanguage::pseudocode));
            // The solution is a list of keys into pseudocodeBlocks. A key without a block would
            // silently drop a line from the solution text.
            for (const QString &block : t.pseudocodeSolution)
                QVERIFY2(t.pseudocodeBlocks.contains(block), qPrintable(t.id + QLatin1Char(' ') + block));
            QVERIFY2(t.pseudocodeBlocks.value(t.pseudocodeSolution.first()).startsWith(QStringLiteral("START")), qPrintable(t.id));
            QVERIFY2(t.pseudocodeBlocks.value(t.pseudocodeSolution.last()).startsWith(QStringLiteral("ENDE")), qPrintable(t.id));
            // The two kinds of task are told apart by the comment in their starter. It must be
            // present in all three languages.
            const QString marker = t.isFixTask() ? QStringLiteral("// FEHLER") : QStringLiteral("// Hier dein Code");
            for (CodeLanguage language : codeLanguages)
                QVERIFY2(t.starters.value(language).code.contains(marker), qPrintable(t.id));
            if (t.isFixTask()) {
                QVERIFY2(t.description.startsWith(QStringLiteral("Der Code ist fast fertig,")), qPrintable(t.id));
                // section with -1 takes the text after the last line break, so the hint has to be
                // the final line. A trailing line break would make that section empty and fail.
                QVERIFY2(t.description.section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("Hinweis:")), qPrintable(t.id));
            }
        }
        // No catalogue id extended by "_" begins another one, so the prefix lookup never
        // depends on the order.
        for (const QString &a : ids) {
            for (const QString &b : ids)
                QVERIFY2(a == b || !b.startsWith(a + QLatin1Char('_')), qPrintable(a + QLatin1Char(' ') + b));
        }
    }

    // Content and checker must not drift apart: every model solution passes its task in all
    // three languages (so each expected value is the reference's), also against the English
    // and Spanish tests, and every fix starter trips a rule.
    void modelSolutionsPassAndStartersFail_data()
    {
        QTest::addColumn<QString>("id");
        // One row per task, so a failure names the task and the remaining tasks still run.
        for (const ProgrammingTask &t : ProgrammingCatalog::tasks())
            QTest::newRow(qPrintable(t.id)) << t.id;
    }
    void modelSolutionsPassAndStartersFail()
    {
        QFETCH(QString, id);
        const ProgrammingTask &german = *ProgrammingCatalog::byId(id);
        for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es")}) {
            // Localising starts from the German task each time, so no translation builds on
            // another. Three languages with three code languages give nine runs per task.
            const ProgrammingTask t = ProgrammingI18n::localize(german, language);
            for (CodeLanguage code : codeLanguages) {
                const auto solution = ProgrammingSolutions::code(id, code);
                QVERIFY(solution);
                const auto results = ProgrammingChecker::runCodeTests(code, *solution, t);
                // The number of results is checked first, so that a run which skipped a test
                // cannot count as passed.
                QCOMPARE(results.size(), t.unitTests.size());
                QVERIFY2(ProgrammingChecker::allPassed(results),
                         qPrintable(language + QLatin1Char(' ') + codeLanguageName(code) + QLatin1Char('\n') + failures(results)));
                const auto starter = ProgrammingChecker::runCodeTests(code, t.starters.value(code).code, t);
                QVERIFY2(!ProgrammingChecker::allPassed(starter), qPrintable(codeLanguageName(code)));
                if (german.isFixTask()) {
                    // An unfinished fix starter has to be stopped by a rule. Each of its tests
                    // then reports the incomplete marker in place of a computed value.
                    for (const auto &r : starter)
                        QCOMPARE(r.actual.toString(), ProgrammingChecker::incompleteMarker);
                }
            }
            QCOMPARE(ProgrammingSolutions::modelSolution(t, CodeLanguage::pseudocode), t.pseudocodeSolutionText());
        }
    }

    // The king's cells report through a list that outlives one call: each model empties it
    // before its first report, so 3 cells and then 10 give [1, 4, 9], not [1, 1, 4, 9].
    void kingCellsModelsStartWithAnEmptyList()
    {
        const ProgrammingTask &t = *ProgrammingCatalog::byId(QStringLiteral("fisi_hard_king_cells"));
        const QList<QPair<CodeLanguage, QPair<QString, QString>>> forms{
            {CodeLanguage::csharp, {QStringLiteral("geoeffnet.Clear();"), QStringLiteral("Add(zelle)")}},
            {CodeLanguage::php, {QStringLiteral("$geoeffnet = [];"), QStringLiteral("add($zelle)")}},
            {CodeLanguage::java, {QStringLiteral("geoeffnet.clear();"), QStringLiteral("add(zelle)")}}};
        for (const auto &[code, statements] : forms) {
            const QString model = ProgrammingSolutions::modelSolution(t, code);
            // The search starts at the method, because the list may also be mentioned earlier, for
            // example where it is declared.
            const qsizetype method = model.indexOf(t.starters.value(code).functionName + u'(');
            QVERIFY2(method >= 0, qPrintable(codeLanguageName(code)));
            const qsizetype cleared = model.indexOf(statements.first, method);
            const qsizetype reported = model.indexOf(statements.second, method);
            // indexOf() gives -1 for no match. With cleared at 0 or more, reported > cleared also
            // proves that the report was found.
            QVERIFY2(cleared >= 0 && reported > cleared, qPrintable(codeLanguageName(code)));
        }
    }

    // The PHP models run on a plain PHP (php -n): no call into an extension such as mbstring.
    void phpModelsNeedNoExtension()
    {
        // Matches a call such as mb_strlen( or iconv_substr (, with blanks allowed before the
        // bracket. The word boundary keeps a name that merely contains these letters from
        // matching.
        static const QRegularExpression extensionCall(QStringLiteral(R"(\b(mb_|iconv)\w*\s*\()"));
        for (const ProgrammingTask &t : ProgrammingCatalog::tasks()) {
            const QString model = ProgrammingSolutions::modelSolution(t, CodeLanguage::php);
            QVERIFY2(!extensionCall.match(model).hasMatch(), qPrintable(t.id));
        }
    }

    void overlaysCoverEveryTask_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("es") << QStringLiteral("es");
    }
    void overlaysCoverEveryTask()
    {
        QFETCH(QString, language);
        for (const ProgrammingTask &german : ProgrammingCatalog::tasks()) {
            const ProgrammingTask t = ProgrammingI18n::localize(german, language);
            QVERIFY2(t.title != german.title || t.description != german.description, qPrintable(german.id));
            QVERIFY2(t.description != german.description, qPrintable(german.id));
            QCOMPARE(t.unitTests.size(), german.unitTests.size());
            // The solution refers to blocks by key, so a translation may change the texts but must
            // keep exactly the same keys.
            QCOMPARE(QSet<QString>(t.pseudocodeBlocks.keyBegin(), t.pseudocodeBlocks.keyEnd()),
                     QSet<QString>(german.pseudocodeBlocks.keyBegin(), german.pseudocodeBlocks.keyEnd()));
            for (CodeLanguage code : codeLanguages) {
                const QString &starter = t.starters.value(code).code;
                // The German markers must be gone from the translated starters, which shows that
                // the code comments were translated too and not only the title and description.
                QVERIFY2(!starter.contains(QStringLiteral("Hier dein Code")) && !starter.contains(QStringLiteral("FEHLER")),
                         qPrintable(german.id));
            }
        }
    }

    // The C#-only task screen shows this sheet.
    void cheatSheetIsShipped()
    {
        QFile pdf(qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/assets/programming/CSharp_CheatSheet_IHK.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        int pages = 0;
        // Latin-1 maps each byte to one character, so binary parts do not disturb the search. The
        // lookahead excludes /Pages, the tree node, and counts only single pages. This relies on
        // the page objects standing uncompressed in the file.
        for (auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next())
            ++pages;
        QCOMPARE(pages, 2);
    }

    void lookupByTaskId_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("catalogId");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact id") << "fisi_hard_fix_wildcard" << "" << "fisi_hard_fix_wildcard";
        QTest::newRow("catalogId wins") << "fisi_hard_fix_wildcard" << "ae_easy_even_odd" << "ae_easy_even_odd";
        // A catalogId that names no task does not end the lookup; the task id is tried next.
        QTest::newRow("unknown catalogId falls through") << "fisi_hard_fix_wildcard" << "nope" << "fisi_hard_fix_wildcard";
        QTest::newRow("suffix after _") << "fisi_hard_fix_wildcard_3f2a" << "" << "fisi_hard_fix_wildcard";
        // Only an underscore separates a suffix, so an id that merely begins with a catalogue id
        // finds nothing.
        QTest::newRow("suffix without _") << "fisi_hard_fix_wildcardX" << "" << "";
        QTest::newRow("nothing") << "zzz" << "" << "";
    }
    void lookupByTaskId()
    {
        QFETCH(QString, taskId);
        QFETCH(QString, catalogId);
        QFETCH(QString, found);
        QVariantMap parameters;
        if (!catalogId.isEmpty())
            parameters.insert(QStringLiteral("catalogId"), catalogId);
        // An unrelated parameter of another type must not influence the lookup.
        parameters.insert(QStringLiteral("other"), 1);
        const auto task = ProgrammingCatalog::byTaskId(taskId, parameters);
        QCOMPARE(task ? task->id : QString(), found);
    }

    void pseudocodeTextAndModelSolutionFallback()
    {
        // Works on a copy, because the test changes the id, the blocks and the starters further
        // down.
        ProgrammingTask t = *ProgrammingCatalog::byId(QStringLiteral("ae_easy_even_odd"));
        QCOMPARE(t.pseudocodeSolutionText(), QStringLiteral("START\nLese Zahl n ein\nBerechne Rest = n MOD 2\nWENN Rest = 0 DANN\n"
                                                            "    Ergebnis = wahr\nSONST Ergebnis = falsch\nENDE (gib Ergebnis zurück)"));
        QVERIFY(ProgrammingSolutions::modelSolution(t, CodeLanguage::php).contains(QStringLiteral("return $zahl % 2 === 0;")));

        // A task without stored solutions: the pseudocode replaces the placeholder line.
        t.id = QStringLiteral("ae_easy_without_solution");
        // "gone" refers to an empty block, which adds no line, and the trailing blanks and line
        // break of the last block are trimmed. That leaves START and ENDE.
        t.pseudocodeSolution = {QStringLiteral("a"), QStringLiteral("gone"), QStringLiteral("b")};
        t.pseudocodeBlocks = {{QStringLiteral("a"), QStringLiteral("START")}, {QStringLiteral("gone"), QString()},
                              {QStringLiteral("b"), QStringLiteral("ENDE  \n")}};
        QCOMPARE(t.pseudocodeSolutionText(), QStringLiteral("START\nENDE"));
        // The placeholder is found regardless of case and with text after it. The whole line is
        // replaced: the heading takes over its indentation, while the pseudocode lines start at
        // column 0.
        t.starters[CodeLanguage::java].code = QStringLiteral("class A {\n    // hier DEIN code, bitte\n    return x;\n}");
        QCOMPARE(ProgrammingSolutions::modelSolution(t, CodeLanguage::java),
                 QStringLiteral("class A {\n    // Musterlösung (Pseudocode):\n// START\n// ENDE\n    return x;\n}"));
        // Without a placeholder the pseudocode is appended after a blank line and the starter
        // itself stays as it is.
        t.starters[CodeLanguage::java].code = QStringLiteral("class A {}");
        QCOMPARE(ProgrammingSolutions::modelSolution(t, CodeLanguage::java),
                 QStringLiteral("class A {}\n\n// Musterlösung (Pseudocode):\n// START\n// ENDE\n"));
        // With no blocks there is no text to insert, so pseudocode gives an empty string and Java
        // gives the bare starter without a heading.
        t.pseudocodeBlocks.clear();
        QCOMPARE(ProgrammingSolutions::modelSolution(t, CodeLanguage::pseudocode), QString());
        QCOMPARE(ProgrammingSolutions::modelSolution(t, CodeLanguage::java), QStringLiteral("class A {}"));
        QVERIFY(!ProgrammingSolutions::code(t.id, CodeLanguage::java));
        // code() knows only stored program code. It has nothing for pseudocode, even for a task
        // that does have solutions.
        QVERIFY(!ProgrammingSolutions::code(QStringLiteral("ae_easy_even_odd"), CodeLanguage::pseudocode));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgrammingCatalog)
#include "tst_programming_catalog.moc"
