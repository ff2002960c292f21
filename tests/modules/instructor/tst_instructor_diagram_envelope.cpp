/*
 * Tests the text envelope that carries a diagram inside an answer, and the rules that find out
 * which kind of generated task a stored task is. The envelope is encoded, compared character by
 * character and parsed again, and a table of near misses shows what the parser turns down. For the
 * kind, InstructorExamLauncher looks at the snapshot, then the task id, then the title, and the
 * rows pin that order. No cloud or user interface is involved, so the tests share no state.
 */
#include "support/test_main.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_task_kinds.h"

#include <QTest>
#include <nlohmann/json.hpp>

using K = InstructorGeneratedKind;
using nlohmann::ordered_json;
using veltaro::cloud::Map;

class TestInstructorDiagramEnvelope : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void envelopeRoundTrip()
    {
        // ordered_json keeps the keys in the order they were added; the plain json type sorts
        // them, and the exact text below would then differ.
        const ordered_json doc = {{"title", "Bibliothek"}, {"classes", ordered_json::array()}};
        const QString text = InstructorDiagramPayload::encode(doc, QStringLiteral("umlClass"), QStringLiteral(" 2 Klassen "));
        // The summary keeps its outer spaces, both in the text and after parsing. Only one that is
        // blank throughout is left out.
        QCOMPARE(text, QStringLiteral(R"({"__diagram":true,"kind":"umlClass","doc":{"title":"Bibliothek","classes":[]},"summary":" 2 Klassen "})"));
        const auto payload = InstructorDiagramPayload::tryParse(text);
        QVERIFY(payload);
        QCOMPARE(payload->kind, QStringLiteral("umlClass"));
        QVERIFY(payload->doc == doc);
        QCOMPARE(payload->summary.value_or(QString()), QStringLiteral(" 2 Klassen "));

        // A blank summary is left out and reads back as none.
        const QString blank = InstructorDiagramPayload::encode(doc, QStringLiteral("bpmn"), QStringLiteral("  "));
        QVERIFY(!blank.contains(QStringLiteral("summary")));
        QVERIFY(!InstructorDiagramPayload::tryParse(blank)->summary.has_value());
    }

    // Valid means an object whose marker is the boolean true, whose kind is not empty and whose
    // doc is an object. Most rows break just one of these.
    void onlyTrueEnvelopesParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // An empty doc is still valid. Compaction of long error rows leaves this shape, so such a
        // row can still be recognised as a diagram.
        QTest::newRow("shrunk") << R"({"__diagram":true,"kind":"epk","doc":{}})" << true;
        QTest::newRow("marker text") << R"({"__diagram":"true","kind":"epk","doc":{}})" << false;
        QTest::newRow("marker one") << R"({"__diagram":1,"kind":"epk","doc":{}})" << false;
        QTest::newRow("marker false") << R"({"__diagram":false,"kind":"epk","doc":{}})" << false;
        QTest::newRow("no marker") << R"({"kind":"epk","doc":{}})" << false;
        QTest::newRow("empty kind") << R"({"__diagram":true,"kind":"","doc":{}})" << false;
        QTest::newRow("doc list") << R"({"__diagram":true,"kind":"epk","doc":[]})" << false;
        QTest::newRow("no doc") << R"({"__diagram":true,"kind":"epk"})" << false;
        QTest::newRow("array") << R"([{"__diagram":true}])" << false;
        QTest::newRow("plain text") << "Kritischer Pfad: A-B" << false;
        // Text that is cut off must come back as "no envelope" too; an exception from the JSON
        // parser would fail the test.
        QTest::newRow("broken json") << R"({"__diagram":true,)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyTrueEnvelopesParse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(InstructorDiagramPayload::tryParse(text).has_value(), valid);
    }

    // The sources are tried in the order gk, diagramKind, id, title. The first row fills all four
    // with different kinds, and the next ones take them away from the front.
    void kindResolution_data()
    {
        QTest::addColumn<QString>("gk");
        QTest::addColumn<QString>("diagramKind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::newRow("gk wins") << "raid" << "bpmn" << "chmod_1" << "Klassendiagramm" << "raid";
        QTest::newRow("diagramKind next") << "" << "epk" << "chmod_1" << "Klassendiagramm" << "epk";
        // Names are matched with their case, so "Raid" is no kind, and the part of the id before
        // the underscore decides.
        QTest::newRow("unknown gk falls through") << "Raid" << "" << "chmod_3" << "" << "chmod";
        QTest::newRow("id prefix") << "" << "" << "subnettingV6_12" << "" << "subnettingV6";
        // Without an underscore the id gives no prefix, and "raid7" is not cut down to "raid".
        QTest::newRow("id without underscore") << "" << "" << "raid7" << "" << "";
        // This title fits two rules, as it also contains "Aktivität"; the BPMN rule has to come
        // first.
        QTest::newRow("bpmn before activity") << "" << "" << "t1" << "BPMN Aktivität" << "bpmn";
        QTest::newRow("activity") << "" << "" << "t1" << "Aktivitätsdiagramm Shop" << "umlActivity";
        QTest::newRow("state") << "" << "" << "t1" << "Zustandsautomat" << "umlState";
        QTest::newRow("er prefix") << "" << "" << "t1" << "ER-Modell Schule" << "erDiagram";
        QTest::newRow("er alone") << "" << "" << "t1" << "ER" << "erDiagram";
        QTest::newRow("relational") << "" << "" << "t1" << "Relationales Datenbankmodell" << "relModel";
        // "XML" counts here because a space follows it. With a hyphen, as in the next row, it does
        // not.
        QTest::newRow("xml word") << "" << "" << "t1" << "XML Bestellung" << "markupXml";
        QTest::newRow("xml hyphen") << "" << "" << "t1" << "XML-Dokument" << "";
        QTest::newRow("json") << "" << "" << "t1" << "json" << "markupJson";
        QTest::newRow("regex") << "" << "" << "t1" << "Regulärer Ausdruck PLZ" << "regex";
        QTest::newRow("nothing") << "" << "" << "t1" << "Freitext" << "";
    }
    void kindResolution()
    {
        QFETCH(QString, gk);
        QFETCH(QString, diagramKind);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        InstructorTaskRef task;
        task.id = id;
        task.title = title;
        // An empty column means that the entry is missing from the snapshot, not that it holds an
        // empty text.
        if (!gk.isEmpty())
            task.setSnapshotEntry(QStringLiteral("gk"), gk);
        if (!diagramKind.isEmpty())
            task.setSnapshotEntry(QStringLiteral("diagramKind"), diagramKind);
        const auto found = InstructorExamLauncher::kindOf(task);
        // A null QString equals an empty one, so "no kind found" matches the rows that expect "".
        QCOMPARE(found ? instructorGeneratedKindName(*found) : QString(), kind);
    }

    void difficultyAndDiagramTasks()
    {
        InstructorTaskRef task;
        task.difficulty = InstructorDifficulty::hard;
        QCOMPARE(InstructorExamLauncher::difficultyOf(task), InstructorDifficulty::hard);
        // The snapshot entry wins over the task's own field, but only with the exact name: "easy"
        // is used, while "Easy" is not known and the field's hard applies again.
        task.setSnapshotEntry(QStringLiteral("difficulty"), QStringLiteral("easy"));
        QCOMPARE(InstructorExamLauncher::difficultyOf(task), InstructorDifficulty::easy);
        task.setSnapshotEntry(QStringLiteral("difficulty"), QStringLiteral("Easy"));
        QCOMPARE(InstructorExamLauncher::difficultyOf(task), InstructorDifficulty::hard);

        int diagramKinds = 0;
        for (K kind : instructorGeneratedKinds())
            diagramKinds += InstructorExamLauncher::isDiagramKind(kind) ? 1 : 0;
        // A new diagram kind changes this count, which is a reminder to decide for each new kind
        // whether it is one.
        QCOMPARE(diagramKinds, 9);
        task.setSnapshotEntry(QStringLiteral("gk"), QStringLiteral("raid"));
        QVERIFY(!InstructorExamLauncher::isDiagramTask(task));
        // The gk entry still says raid, yet the diagramKind alone makes this a diagram task.
        // kindOf() would answer raid for the same task.
        task.setSnapshotEntry(QStringLiteral("diagramKind"), QStringLiteral("relModel"));
        QVERIFY(InstructorExamLauncher::isDiagramTask(task));

        // The flag follows the number without a separator, so the key differs between the two
        // modes of the same task.
        QCOMPARE(InstructorExamLauncher::pageKey(K::raid, 7, false), QStringLiteral("exam_raid_7false"));
        QCOMPARE(InstructorExamLauncher::pageKey(K::umlClass, 42, true), QStringLiteral("exam_umlClass_42true"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorDiagramEnvelope)
#include "tst_instructor_diagram_envelope.moc"
