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
