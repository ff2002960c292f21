#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "diagram_scene_test_util.h"

#include <QTest>

// The boards a generated exercise shows: its start board at every difficulty and its model
// solution as the practice page draws it, for every scenario of every kind's catalogues. Nothing
// on them covers anything, as after "Anordnen".
namespace {

using namespace scenetest;

QByteArray dumped(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

// What these boards still show, by the layout that draws them (a mend turns its rows into
// failures until they leave this table).
const char *knownFaults(const QString &row)
{
    static const QHash<QString, const char *> known{
    };
    return known.value(row, nullptr);
}

// Flows of the board that read as one line: two ends at one point of a node (only into a join
// bar, a merge or the end, where the flows meet anyway, may they), or pieces of two flows on one
// line, end to end less than 20 apart, where the gap between them lies in no node (a flow into
// a bar and one out of it on one line are one way through it).
QStringList flowsMeeting(const ActivityDocument &doc, const QString &row)
{
    QStringList faults;
    const QList<QList<QPointF>> paths = activityFlowPaths(doc);
    const auto endsMeet = [&](qsizetype i, qsizetype k) {
        const ActivityFlow &f = doc.flows[i], &g = doc.flows[k];
        for (const bool fIn : {false, true})
            for (const bool gIn : {false, true}) {
                const QString &node = fIn ? f.toId : f.fromId;
                const QPointF p = fIn ? paths[i].last() : paths[i].first(), q = gIn ? paths[k].last() : paths[k].first();
                if (node != (gIn ? g.toId : g.fromId) || QLineF(p, q).length() >= 2)
                    continue;
                const ActivityNodeKind at = doc.nodeById(node)->kind;
                if (!(fIn && gIn
                      && (at == ActivityNodeKind::join || at == ActivityNodeKind::merge || at == ActivityNodeKind::final_)))
                    return true;
            }
        return false;
    };
    const auto endToEnd = [&](qsizetype i, qsizetype k) {
        const QList<QPointF> &p = paths[i], &q = paths[k];
        for (qsizetype a = 1; a < p.size(); ++a)
            for (qsizetype c = 1; c < q.size(); ++c) {
                const bool flat = p[a - 1].y() == p[a].y() && q[c - 1].y() == q[c].y();
                if (!flat && !(p[a - 1].x() == p[a].x() && q[c - 1].x() == q[c].x()))
                    continue;
                if (std::abs(flat ? p[a].y() - q[c].y() : p[a].x() - q[c].x()) > 1)
                    continue;
                const auto along = [flat](QPointF x) { return flat ? x.x() : x.y(); };
                const double from = std::min(std::max(along(p[a - 1]), along(p[a])), std::max(along(q[c - 1]), along(q[c])));
                const double to = std::max(std::min(along(p[a - 1]), along(p[a])), std::min(along(q[c - 1]), along(q[c])));
                const QPointF gap = flat ? QPointF((from + to) / 2, p[a].y()) : QPointF(p[a].x(), (from + to) / 2);
                if (to - from >= 0 && to - from < 20
                    && std::none_of(doc.nodes.begin(), doc.nodes.end(),
                                    [&](const ActivityNode &n) { return n.rect().contains(gap); }))
                    return true;
            }
        return false;
    };
    for (qsizetype i = 0; i < doc.flows.size(); ++i)
        for (qsizetype k = i + 1; k < doc.flows.size(); ++k) {
            if (paths[i].size() < 2 || paths[k].size() < 2)
                continue;
            if (endsMeet(i, k))
                faults << QStringLiteral("%1: %2 and %3 at one point").arg(row, doc.flows[i].id, doc.flows[k].id);
            else if (endToEnd(i, k))
                faults << QStringLiteral("%1: %2 and %3 end to end on one line").arg(row, doc.flows[i].id, doc.flows[k].id);
        }
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(DiagramKind)

class TestDiagramGeneratedBoards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        diagramtest::useSourceAssets();
    }

    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    void generatedBoardsStayApart_data()
    {
        QTest::addColumn<DiagramKind>("kind");
        QTest::addColumn<QByteArray>("board");
        diagramtest::forEachCatalogueExercise(7, [](DiagramKind kind, const diagramtest::DiagramGenerator &generator,
                                                    const QString &title, InstructorDifficulty level,
                                                    const DiagramExerciseSpec &spec) {
            const QString row = generator.name + u' ' + title + u' ';
            QTest::newRow(qPrintable(row + instructorDifficultyName(level))) << kind << dumped(spec.startJson);
            // The solution is the same at every difficulty.
            if (level == InstructorDifficulty::easy)
                QTest::newRow(qPrintable(row + QStringLiteral("solution"))) << kind << dumped(spec.expectedJson);
        });
    }
    void generatedBoardsStayApart()
    {
        QFETCH(DiagramKind, kind);
        QFETCH(QByteArray, board);
        const QStringList faults = sceneFaults(sceneOf(kind, nlohmann::ordered_json::parse(board.toStdString())));
        if (const char *known = knownFaults(QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", known, Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults: ").arg(faults.size())
                                              + faults.mid(0, 12).join(QStringLiteral("; "))));
    }

    // No two flows of an activity, BPMN or EPK board, start or solution, meet at one point of a
    // node, or lie end to end on one line across open room: either reads as one line.
    void flowsKeepToTheirOwnPortPoints()
    {
        QStringList faults;
        diagramtest::forEachCatalogueExercise(7, [&](DiagramKind kind, const diagramtest::DiagramGenerator &generator,
                                                     const QString &title, InstructorDifficulty level,
                                                     const DiagramExerciseSpec &spec) {
            if (kind != DiagramKind::activity)
                return;
            const QString row = generator.name + u' ' + title + u' ' + instructorDifficultyName(level);
            faults << flowsMeeting(ActivityDocument::fromJson(spec.startJson), row);
            if (level == InstructorDifficulty::easy)
                faults << flowsMeeting(ActivityDocument::fromJson(spec.expectedJson), generator.name + u' ' + title
                                                                                          + QStringLiteral(" solution"));
        });
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(": ")
                                              + faults.join(QStringLiteral("; "))));
    }

    // A key's label sits close beside its own line on every generated relational board: where
    // two tables stand too close for it, it is pushed off under or above them, away from the
    // key it names (no other line need be near for a reader to lose it).
    void keyLabelsLieBesideTheirLines()
    {
        QStringList faults;
        diagramtest::forEachCatalogueExercise(7, [&](DiagramKind kind, const diagramtest::DiagramGenerator &,
                                                     const QString &title, InstructorDifficulty level,
                                                     const DiagramExerciseSpec &spec) {
            if (kind != DiagramKind::rel)
                return;
            for (const auto &[board, json] : {std::pair{"start", &spec.startJson}, {"solution", &spec.expectedJson}}) {
                const Scene scene = relScene(RelModelDocument::fromJson(*json));
                for (qsizetype k = 0; k < scene.labels.size(); ++k)
                    if (const double gap = pathGap(scene.lines[k].path, scene.labels[k].second);
                        gap > DiagramLineLabel::kNearGap + 1)
                        faults << QStringLiteral("%1 %2 %3: label of %4 %5 off its line")
                                      .arg(title, instructorDifficultyName(level), QString::fromLatin1(board),
                                           scene.lines[k].id)
                                      .arg(gap, 0, 'f', 0);
            }
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

VELTARO_TEST_MAIN(TestDiagramGeneratedBoards)
#include "tst_diagram_generated_boards.moc"
