// Speed of the diagram library: routing link lines, the automatic layouts and the code
// skeletons. Not part of CI
// (label "bench"); run with
//   ctest --preset bench -R diagramme_bench
// Each figure is the median of several runs, so a busy machine disturbs it less; one over its
// target says ABOVE TARGET, and only a wrong result fails.

#include "support/bench_target.h"
#include "support/test_main.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/services/class_code_generator.h"
#include "modules/diagramme/services/class_diagram_layout.h"
#include "modules/diagramme/services/diagram_auto_layout.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "utils/seeded_random.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// An odd count leaves one true middle value: with 15 runs it is the eighth, with seven on either
// side.
constexpr int kRuns = 15;

// Calls `work` kRuns times and times each call on its own. Whatever `work` captures by reference
// keeps its value from run to run, so a caller that sums has to reset the sum or expect the total
// of all the runs.
double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // Index 7 of the 15 sorted times; one slow first run or a burst of other load ends up at the
    // far end and does not move it.
    return times[times.size() / 2];
}

} // namespace

// The slots share no members, so each builds its own data and can be run alone or moved.
class TestDiagrammeBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A crafted 2,000-character name read against a 20,000-character task text: the words that
    // run together into it are compared word by word, not as growing runs.
    void nameReaderOnALongText()
    {
        QString text;
        // Adds three characters at a time, so the loop stops at 20,001 characters: 6,667 times the
        // word "ab".
        while (text.size() < 20000)
            text += QStringLiteral("ab ");
        // Built once, outside the timed part, so the figure is for reading a name and not for
        // splitting the text into words.
        DiagramNameReader reader{DiagramTextWords(text)};
        reader.add(QStringLiteral("ab"));
        const QString name = QStringLiteral("ab").repeated(1000);
        QString read;
        // The text holds only a, b and spaces, so no word of it can account for the closing 'e':
        // the 2,000 characters before it can be matched, the last one cannot. The name has to come
        // back unchanged.
        const double ms = medianMs([&] { read = reader.read(name + u'e'); });
        QCOMPARE(read, name + u'e');
        qInfo("read a 2,000-character name, 20,000-character text: %s", benchFigure(ms, 5, "ms", 2, 8).constData());
    }

    void routingAndLayeredLayout()
    {
        constexpr int kLines = 1000;
        SeededRandom r(1000);
        struct Line {
            QPointF a, b;
            DiagramNesw sa, sb;
        };
        std::vector<Line> lines;
        for (int i = 0; i < kLines; ++i) {
            // The cast relies on the enum's values covering 0 to 3, the range drawn here.
            lines.push_back({QPointF(r.nextInt(1200), r.nextInt(800)), QPointF(r.nextInt(1200), r.nextInt(800)),
                             static_cast<DiagramNesw>(r.nextInt(4)), static_cast<DiagramNesw>(r.nextInt(4))});
        }
        // Never reset, so it ends as the sum over all the runs. It only has to be above zero, and
        // using it keeps the routing calls from being optimised away.
        qsizetype points = 0;
        const double routing = medianMs([&] {
            for (const Line &l : lines)
                points += diagramOrthogonalPoints(l.a, l.b, l.sa, l.sb).size();
        });
        QVERIFY(points > 0);

        constexpr int kNodes = 200;
        QStringList ids;
        QList<DiagramLink> links;
        for (int i = 0; i < kNodes; ++i)
            ids << QStringLiteral("n%1").arg(i);
        // Both links into a node come from a node with a lower index, so the graph has no cycle
        // yet and n0 reaches every node. The two may be the same: for i = 1 both run from n0 to
        // n1. That makes 398 links for 200 nodes, before the one added below.
        for (int i = 1; i < kNodes; ++i) {
            links.append({ids[static_cast<qsizetype>(r.nextInt(i))], ids[i]});
            links.append({ids[static_cast<qsizetype>(r.nextInt(i))], ids[i]});
        }
        links.append({ids.last(), ids.first()}); // one cycle for the breaker
        qsizetype placed = 0;
        const double layout = medianMs([&] { placed = DiagramAutoLayout::layeredVertical(links, ids).size(); });
        QCOMPARE(placed, kNodes);

        // One run routes all the lines, so a median of 50 ms is 0.05 ms a line, just the target.
        const double perLine = routing / kLines;
        qInfo("route one line (median of %d x 1000):  %s", kRuns, benchFigure(perLine, 0.05, "ms", 5, 8).constData());
        qInfo("layered layout, 200 nodes:              %s", benchFigure(layout, 5, "ms", 3, 8).constData());
    }

    // 200 classes with a few members each: inheritance trees of up to four levels, compositions
    // and associations between them.
    void classLayoutAndCodeGeneration()
    {
        constexpr int kClasses = 200;
        SeededRandom r(200);
        ClassDiagramDocument doc;
        doc.title = QStringLiteral("Bench");
        for (int i = 0; i < kClasses; ++i) {
            QList<ClassMember> members;
            // The bound is drawn anew at each check, not once per class. The first three always
            // pass, the fourth needs a draw of 1 or more, the sixth a 3, so a class gets three to
            // six attributes. Every check also uses up a draw, so a change here shifts all the
            // random values after it.
            for (int m = 0; m < 3 + static_cast<int>(r.nextInt(4)); ++m) {
                ClassMember member;
                member.name = QStringLiteral("feld%1").arg(m);
                member.type = m % 2 ? QStringLiteral("String") : QStringLiteral("List<int>");
                member.visibility = ClassVisibility::private_;
                members << member;
            }
            // Drawn anew at each check too: two to four methods.
            for (int m = 0; m < 2 + static_cast<int>(r.nextInt(3)); ++m) {
                ClassMember method;
                method.name = QStringLiteral("tueEtwas%1").arg(m);
                method.kind = ClassMemberKind::method;
                method.type = QStringLiteral("void");
                method.parameters = {{QStringLiteral("wert"), QStringLiteral("int")}};
                members << method;
            }
            doc.classes << UmlClass(QStringLiteral("c%1").arg(i), QStringLiteral("Klasse %1").arg(i), QPointF(), false,
                                    false, members);
        }
        // Starts at 1, so c0 has no relation of its own and there are 199 in all.
        for (int i = 1; i < kClasses; ++i) {
            ClassRelation rel;
            rel.id = QStringLiteral("r%1").arg(i);
            rel.fromId = QStringLiteral("c%1").arg(i);
            if (i % 5 != 0) {
                // Integer division rounds down to a multiple of five: c6 to c9 inherit from c5,
                // while c5 itself takes the other branch.
                rel.toId = QStringLiteral("c%1").arg((i / 5) * 5);  // a supertype every fifth class
                rel.kind = ClassRelationKind::inheritance;
            } else {
                // Any class can be drawn, the one the relation starts from included.
                rel.toId = QStringLiteral("c%1").arg(r.nextInt(kClasses));
                rel.kind = r.nextBool() ? ClassRelationKind::composition : ClassRelationKind::association;
                rel.toMult = QStringLiteral("0..*");
            }
            doc.relations << rel;
        }

        qsizetype placed = 0;
        const double layout = medianMs([&] { placed = layoutClassDiagram(doc).size(); });
        QCOMPARE(placed, kClasses);
        qsizetype length = 0;
        const double code = medianMs([&] {
            // Reset in each run, so the length checked below is that of one run over the five
            // languages.
            length = 0;
            for (ClassCodeLanguage lang : {ClassCodeLanguage::csharp, ClassCodeLanguage::java, ClassCodeLanguage::python,
                                           ClassCodeLanguage::ruby, ClassCodeLanguage::php})
                length += ClassCodeGenerator::generate(doc, lang).size();
        });
        QVERIFY(length > 0);
        // The 5 is the number of languages in the loop above and has to change with it.
        const double codePerLanguage = code / 5;
        qInfo("class layout, 200 classes:              %s", benchFigure(layout, 20, "ms", 3, 8).constData());
        qInfo("code skeleton, 200 classes, per language:%s", benchFigure(codePerLanguage, 10, "ms", 3, 7).constData());
    }
};

// The class is declared in a .cpp file, so moc's output is included right below; without it the
// members that Q_OBJECT declares would have no definition.
VELTARO_TEST_GUILESS_MAIN(TestDiagrammeBench)
#include "tst_diagramme_bench.moc"
