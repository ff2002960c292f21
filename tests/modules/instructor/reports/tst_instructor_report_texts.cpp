/*
 * Qt Test runs the private slots of this class against the static text, file name and geometry
 * functions of the three report classes, comparing their results with literal strings and numbers.
 * A slot ending in _data fills a table first, and the slot of the same name without that suffix
 * then runs once per row. QFETCH finds a column by its name and type, so a column and its fetch
 * have to change together. Exams, tasks, rows and submissions come from the reportfx helpers, and
 * several expected texts, such as ABC234 or 10/10, rest on the values those helpers fill in.
 */
#include "support/test_main.h"

#include "modules/instructor/reports/instructor_diagram_pdf.h"
#include "modules/instructor/reports/instructor_exercise_pdf.h"
#include "modules/instructor/reports/instructor_pdf.h"
#include "report_fixture.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// The text rules of the reports: cleaning and cutting, numbers, the subtitle, answers as
// printed, file names, and the Gantt bar geometry.
class TestInstructorReportTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pdfTextCleansAndCuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("printed");
        const QString name120 = QString(120, u'a');
        QTest::newRow("empty") << QString() << 120 << QStringLiteral("—");
        QTest::newRow("blank") << QStringLiteral(" \n\t ") << 120 << QStringLiteral("—");
        QTest::newRow("120 whole") << name120 << 120 << name120;
        // The limit counts kept text only: 120 units stay and the ellipsis is added on top, so the
        // printed text is 121 long.
        QTest::newRow("121 cut") << name120 + u'b' << 120 << name120 + u'…';
        QTest::newRow("arrow") << QStringLiteral("A → B") << 120 << QStringLiteral("A -> B");
        QTest::newRow("ballot") << QStringLiteral("☑ erledigt") << 120 << QStringLiteral("[ok] erledigt");
        QTest::newRow("marks") << QStringLiteral("✓ ✗ ✔ ✘ ☐") << 120 << QStringLiteral("[ok] [x] [ok] [x] [ ]");
        QTest::newRow("controls and runs")
            << QStringLiteral("a\u0001b\n\n  c\u00A0d – e") << 120 << QStringLiteral("a b c d - e");
        // Counted in code units, but a surrogate pair is never split.
        QTest::newRow("code units") << QStringLiteral("ab\U0001F600") << 3 << QStringLiteral("ab…");
        // The input is five units long: a, b, two for the emoji, and c. With a limit of 4 the pair
        // ends exactly at the cut and stays whole, whereas in the row above a limit of 3 falls
        // inside it and only "ab" is kept.
        QTest::newRow("pair fits") << QStringLiteral("ab\U0001F600c") << 4 << QStringLiteral("ab\U0001F600…");
    }
    void pdfTextCleansAndCuts()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, printed);
        QCOMPARE(InstructorPdf::pdfText(text, max), printed);
    }

    void landscapePagesCutWithFullStops()
    {
        const QString long141 = QString(141, u'x');
        // These clips mark a cut with three full stops instead of the ellipsis character of
        // pdfText, again on top of the limit: 140 kept units give 143.
        QCOMPARE(InstructorDiagramPdf::clip(long141, 140), QString(140, u'x') + QStringLiteral("..."));
        QCOMPARE(InstructorDiagramPdf::clip(QString(140, u'x'), 140), QString(140, u'x'));
        QCOMPARE(InstructorDiagramPdf::safe(QStringLiteral(" ☒ A ⇒ B • ■C\u2212D\u0007 ")), QStringLiteral("[x] A => B - C-D"));
        // Empty input stays empty here, while pdfText prints a dash for it.
        QCOMPARE(InstructorDiagramPdf::safe(QString()), QString());
        // The exercise clip also cleans: arrow and long dash become ASCII and double spaces
        // collapse, even when the text is far below the limit.
        QCOMPARE(InstructorExercisePdf::clip(QStringLiteral("Netz → Plan  —  A"), 100), QStringLiteral("Netz -> Plan - A"));
        QCOMPARE(InstructorExercisePdf::clip(long141, 140), QString(140, u'x') + QStringLiteral("..."));

        InstructorReviewRow row = reportfx::row(QStringLiteral("t"), QStringLiteral("ER-Modell"));
        QCOMPARE(InstructorDiagramPdf::statusPiece(row, true), QStringLiteral("[ok] ER-Modell (10/10 P)"));
        // Clearing ok turns the [ok] mark into [x]. The heading also trims its pieces and leaves
        // out the blank second one, so no doubled separator appears, and passing false drops the
        // points.
        row.ok = false;
        QCOMPARE(InstructorDiagramPdf::heading(QStringLiteral(" Diagrammseite 1 "), QStringLiteral(" "), row, false),
                 QStringLiteral("Diagrammseite 1 · [x] ER-Modell"));
    }

    void numbersAndSubtitle()
    {
        // Halves round up to a whole number, and the result carries no percent sign. A missing
        // value prints as a dash, which keeps it apart from a real 0.
        QCOMPARE(InstructorPdf::percentText(66.5), QStringLiteral("67"));
        QCOMPARE(InstructorPdf::percentText(66.49), QStringLiteral("66"));
        QCOMPARE(InstructorPdf::percentText(std::nullopt), QStringLiteral("—"));

        InstructorTest one = reportfx::exam({reportfx::task(QStringLiteral("a"), QStringLiteral("A"))});
        QCOMPARE(InstructorPdf::subtitleOf(one, true), QStringLiteral("Code ABC234  ·  1 Aufgabe  ·  2 min"));
        InstructorTest two = reportfx::exam({reportfx::task(QStringLiteral("a"), QStringLiteral("A")),
                                             reportfx::task(QStringLiteral("b"), QStringLiteral("B"))});
        // 1800 seconds print as 30 min. Two tasks switch the noun to its plural, and the false
        // flag appends "ohne Note".
        two.timeLimitSec = 1800;
        QCOMPARE(InstructorPdf::subtitleOf(two, false), QStringLiteral("Code ABC234  ·  2 Aufgaben  ·  30 min  ·  ohne Note"));
    }

    void answersAsPrinted_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("printed");
        QTest::newRow("envelope summary")
            << InstructorDiagramPayload::encode(ordered_json::object(), QStringLiteral("umlClass"), QStringLiteral(" 3/4 Klassen "))
            << QStringLiteral("3/4 Klassen");
        QTest::newRow("envelope without summary")
            << InstructorDiagramPayload::encode(ordered_json::object(), QStringLiteral("umlClass"), QString())
            << QStringLiteral("[Diagramm]");
        // A correct part prints as label=given and a wrong one as label: given -> expected, which
        // is why only L2 has the longer form. The list ends after eight parts without any sign
        // that L9 was left out.
        ordered_json parts = ordered_json::array();
        for (int i = 1; i <= 9; ++i)
            parts.push_back({{"label", "L" + std::to_string(i)}, {"ok", i != 2}, {"given", "g"}, {"expected", "e"}});
        parts.push_back({{"label", ""}});
        QTest::newRow("nine parts, eight shown")
            << QString::fromStdString(ordered_json{{"diagramKind", "umlClass"}, {"parts", parts}}.dump())
            << QStringLiteral("Diagramm: L1=g; L2: g -> e; L3=g; L4=g; L5=g; L6=g; L7=g; L8=g");
        // Neither an unlabelled part nor an entry that is not an object yields text, so the
        // generic placeholder is printed instead of an empty string.
        QTest::newRow("no part texts") << QStringLiteral(R"({"givenDoc":{},"parts":[{"label":""},1]})")
                                       << QStringLiteral("[Diagramm]");
        QTest::newRow("source") << QStringLiteral(R"({"source":"int x =\n 1;"})") << QStringLiteral("int x = 1;");
        // Nested keys are flattened into a dotted path, so c inside b becomes b.c.
        QTest::newRow("other json") << QStringLiteral(R"({"a":1,"b":{"c":"x"}})") << QStringLiteral("a=1; b.c=x");
        QTest::newRow("plain") << QStringLiteral("  ") << QStringLiteral("—");
    }
    void answersAsPrinted()
    {
        QFETCH(QString, answer);
        QFETCH(QString, printed);
        QCOMPARE(InstructorPdf::pdfAnswer(answer), printed);
    }

    void fileNamesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("joinCode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // Spaces turn into underscores and ö and ß survive, but Ł is dropped without a substitute,
        // leaving "ukasz".
        QTest::newRow("umlauts kept, others dropped")
            << QStringLiteral("ABC234") << QStringLiteral("Jörg Łukasz Straße") << QStringLiteral("korrektur-ABC234-Jörg_ukasz_Straße.pdf");
        QTest::newRow("cut to 40 without ellipsis")
            << QStringLiteral("ABC234") << QString(45, u'n') << QStringLiteral("korrektur-ABC234-") + QString(40, u'n') + QStringLiteral(".pdf");
        QTest::newRow("nothing left") << QStringLiteral("ABC234") << QStringLiteral("李 ../") << QStringLiteral("korrektur-ABC234-.pdf");
        // Dots and slashes vanish and the letters are raised to upper case, so "../ab/1" becomes
        // AB1.
        QTest::newRow("join code letters and digits only")
            << QStringLiteral("../ab/1") << QStringLiteral("A") << QStringLiteral("korrektur-AB1-A.pdf");
    }
    void fileNamesStayInTheirFolder()
    {
        QFETCH(QString, joinCode);
        QFETCH(QString, name);
        QFETCH(QString, file);
        InstructorTest e = reportfx::exam({});
        e.joinCode = joinCode;
        QCOMPARE(InstructorPdf::studentShareFileName(e, name), file);
        // This has to run before the join code is reset below, because only the row's own code can
        // bring a slash into the name.
        QVERIFY(!InstructorPdf::classFileName(e).contains(u'/'));
        e.joinCode = QStringLiteral("ABC234");
        QCOMPARE(InstructorPdf::classFileName(e), QStringLiteral("klassentest-ABC234.pdf"));
        QCOMPARE(InstructorPdf::gradesFileName(e), QStringLiteral("klassentest-ABC234-noten.pdf"));
        QCOMPARE(InstructorPdf::classShareFileName(e), QStringLiteral("klassentest-ABC234-korrektur.pdf"));
    }

    // One student's exports never take the name of the class's files or of another student's,
    // also for two students of one name or of names the file name keeps no letter of.
    void studentFilesAreTheirOwn()
    {
        InstructorTest e = reportfx::exam({});
        // The id part of the file name is the first eight characters left once the hyphen is gone:
        // uid-7f3a9c21xyz gives uid7f3a9.
        InstructorSubmission anna = reportfx::submission(QStringLiteral("uid-7f3a9c21xyz"), QStringLiteral("Anna Ö"));
        QCOMPARE(InstructorPdf::studentFileName(e, anna), QStringLiteral("auswertung-ABC234-Anna_Ö-uid7f3a9.pdf"));
        QCOMPARE(InstructorPdf::studentCoverFileName(e, anna), QStringLiteral("deckblatt-ABC234-Anna_Ö-uid7f3a9.pdf"));
        QStringList names{InstructorPdf::classFileName(e), InstructorPdf::gradesFileName(e), InstructorPdf::classShareFileName(e)};
        for (const auto &[uid, name] : {std::pair{"u1", "Anna"}, std::pair{"u2", "Anna"}, std::pair{"u3", "李"}, std::pair{"u4", "Ли"}}) {
            const InstructorSubmission s = reportfx::submission(QString::fromLatin1(uid), QString::fromUtf8(name));
            names << InstructorPdf::studentFileName(e, s) << InstructorPdf::studentCoverFileName(e, s);
        }
        // The set merges equal names, so its size matches the list only if all eleven differ:
        // three class files plus two for each of four students. The two Annas, and the two names
        // that leave no letters, can differ only through their ids.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
    }

    void ganttBars_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        // The full width is 240 and the end day is inclusive. One day of 40 would end at 2.5 %, or
        // 6 wide; raising the end to 5 % gives 12.
        QTest::newRow("first day of 40: end raised to 5 %") << 0 << 0 << 40 << 0.0 << 12.0;
        // The bar starts at 39/40 of 240, which is 234. Its end is already at 100 %, so the 5 %
        // rule does nothing and the natural width of 6 is raised to 8.
        QTest::newRow("last day of 40: at least 8 wide") << 39 << 39 << 40 << 234.0 << 8.0;
        QTest::newRow("whole span") << 0 << 9 << 10 << 0.0 << 240.0;
        // Zero columns must not lead to a division by zero; the bar fills the whole width, as it
        // would for a single column.
        QTest::newRow("no columns") << 0 << 0 << 0 << 0.0 << 240.0;
    }
    void ganttBars()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, columns);
        QFETCH(double, x);
        QFETCH(double, width);
        const InstructorExercisePdf::GanttBar bar = InstructorExercisePdf::ganttBar(start, end, columns);
        // QCOMPARE allows doubles a small relative error, which shrinks to nothing at zero, so an
        // expected x of 0.0 must be met exactly.
        QCOMPARE(bar.x, x);
        QCOMPARE(bar.width, width);
    }
};

// Because Q_OBJECT is used in a .cpp file, the moc file has to be included below, after the
// complete class.
VELTARO_TEST_GUILESS_MAIN(TestInstructorReportTexts)
#include "tst_instructor_report_texts.moc"
