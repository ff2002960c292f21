/*
 * Follows a plan from the rows typed in the builder to a draft, and from there to JSON, the stored
 * preference, a plan file and a drawn PDF page. Each test function and data row starts with fresh
 * temporary app folders and a reset file store, so no test sees the plans of another. The file
 * store works with coroutines, and QCoro::waitFor blocks on each call to keep the steps in order.
 * In savedPlans and legacyMigration later checks build on the files left by earlier lines, so
 * their order matters.
 */
#include "support/test_main.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/netzplan/models/netzplan_builder_draft.h"
#include "modules/netzplan/services/netzplan_builder_store.h"
#include "modules/netzplan/services/netzplan_file_store.h"
#include "modules/netzplan/services/netzplan_pdf.h"
#include "services/preferences.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "utils/json_util.h"
#include "utils/vel_data_paths.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

QString planDir()
{
    return QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::netzplan));
}

// Creates the parent folders first, since QFile does not; legacyMigration relies on this for the
// old plan folder. By default a failed QVERIFY leaves only this helper, and the calling test
// carries on.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A-C-D lasts 3 + 4 + 1 = 8 and is critical, A-B-D lasts only 6. The result is dereferenced
// unchecked, so the list must stay valid: unique ids, known predecessors, no cycle.
NetzplanPlan diamond()
{
    return *NetzplanGenerator::fromActivities({{"A", "Start", 3, {}}, {"B", "", 2, {"A"}}, {"C", "Bau", 4, {"A"}},
                                               {"D", "Ende", 1, {"B", "C"}}});
}

} // namespace

// The builder's draft and rows, its preference, the saved-plan files with the old folder, and
// the PDF drawing.
class TestNetzplanBuilder : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

private Q_SLOTS:
    // The reset has to come before the first list(): the store copies the old folder only once per
    // run, and without it a test would depend on which one ran earlier.
    void init()
    {
        m_folders = std::make_unique<TempAppFolders>();
        NetzplanFileStore::resetForTests();
    }
    void cleanup() { m_folders.reset(); }

    void rows_data()
    {
        QTest::addColumn<QStringList>("row");  // id, label, duration, predecessors
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QStringList>("predecessors");
        // The cell splits at commas, semicolons and spaces into B, A, C and A; the row's own id C
        // is dropped, the second A counts once, and the rest is sorted.
        QTest::newRow("split, self dropped, sorted") << QStringList{" c ", " Bau ", "4", "b, a; c a"} << "C" << 4
                                                     << QStringList{"A", "B"};
        QTest::newRow("letters") << QStringList{"a", "", "abc", ""} << "A" << 1 << QStringList{};
        QTest::newRow("negative") << QStringList{"a", "", "-5", ""} << "A" << 0 << QStringList{};
        QTest::newRow("too long") << QStringList{"a", "", "1500", ""} << "A" << 999 << QStringList{};
        // Umlaut ids stay whole instead of losing their first letter.
        QTest::newRow("umlauts") << QStringList{"X", "", "2", "ä1-b"} << "X" << 2 << QStringList{"B", "Ä1"};
    }
    // Ids and predecessors are trimmed and upper-cased, the label is only trimmed. In the umlaut
    // row the hyphen separates as well, and Ä1 sorts after B because the order follows character
    // codes.
    void rows()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, id);
        QFETCH(int, duration);
        QFETCH(QStringList, predecessors);
        const NetzplanActivity a = NetzplanActivityRow{row.at(0), row.at(1), row.at(2), row.at(3)}.toActivity();
        QCOMPARE(a.id, id);
        QCOMPARE(a.duration, duration);
        QCOMPARE(a.predecessors, predecessors);
        QCOMPARE(a.label, row.at(1).trimmed());
        QCOMPARE(NetzplanActivityRow::fromActivity({"C", "Bau", 4, {"A", "B"}}),
                 (NetzplanActivityRow{"C", "Bau", "4", "A, B"}));
    }

    void draftJson()
    {
        NetzplanBuilderDraft draft = NetzplanBuilderDraft::starter();
        draft.mode = NetzplanBuilderMode::complete;
        // The six values are FAZ, FEZ, SAZ, SEZ, GP and FP. Those set to nullopt are left out of
        // the JSON, but 0 is an entered value and is written, as faz and gp show.
        draft.times.insert("A", NodeUserTimes{0, 3, std::nullopt, std::nullopt, 0, std::nullopt});
        const ordered_json j = draft.toJson();
        QCOMPARE(QString::fromUtf8(json::dumpCompact(j)),
                 QStringLiteral(R"({"mode":"complete","activities":[{"id":"A","label":"Start","duration":3,"predecessors":[]},)"
                                R"({"id":"B","label":"Arbeit","duration":5,"predecessors":["A"]},)"
                                R"({"id":"C","label":"Ende","duration":2,"predecessors":["B"]}],"times":{"A":{"faz":0,"fez":3,"gp":0}}})"));
        QCOMPARE(NetzplanBuilderDraft::fromJson(j), draft);

        // Tolerant reading, field by field.
        const auto read = [](const char *text) { return NetzplanBuilderDraft::fromJson(ordered_json::parse(text)); };
        QCOMPARE(read("{}"), NetzplanBuilderDraft::starter());
        QCOMPARE(read(R"({"mode":"complete","activities":[]})").mode, NetzplanBuilderMode::complete);
        // Mode names match by exact case; an unknown name, or a number as in the next case, falls
        // back to activitiesOnly.
        QCOMPARE(read(R"({"mode":"Complete","activities":[]})").mode, NetzplanBuilderMode::activitiesOnly);
        // Each entry is repaired alone: " b " becomes B, 3.7 is cut to 3, a missing or textual
        // duration becomes 1, and a number as id becomes an empty id. The bare 5 is no object and
        // is dropped, which leaves three activities.
        const NetzplanBuilderDraft odd =
            read(R"({"mode":7,"activities":[{"id":" b ","duration":3.7,"predecessors":[" a"]},{"id":"c"},5,)"
                 R"({"id":3,"duration":"x"}],"times":{"B":{"faz":3.0,"fez":"9"},"C":4}})");
        QCOMPARE(odd.mode, NetzplanBuilderMode::activitiesOnly);
        QCOMPARE(odd.activities.size(), 3);
        QCOMPARE(odd.activities.at(0), (NetzplanActivity{"B", "", 3, {"A"}}));
        QCOMPARE(odd.activities.at(1).duration, 1);
        QCOMPARE(odd.activities.at(2), (NetzplanActivity{"", "", 1, {}}));
        // 3.0 counts as the whole number 3, but the text "9" is not converted and leaves FEZ
        // empty. C has a number where an object belongs and gets no entry.
        QCOMPARE(odd.times.value("B"), (NodeUserTimes{3, {}, {}, {}, {}, {}}));
        QVERIFY(!odd.times.contains("C"));
    }

    void preference()
    {
        Preferences &prefs = Preferences::instance();
        prefs.remove(NetzplanBuilderStore::kKey);
        QCOMPARE(NetzplanBuilderStore::load().draft, NetzplanBuilderDraft::starter());
        NetzplanBuilderDraft draft = NetzplanBuilderDraft::starter();
        // Makes the draft differ from the starter; otherwise the comparison after load() would
        // also hold if the store simply fell back to the starter.
        draft.activities.removeLast();
        NetzplanBuilderStore::save(draft);
        QVERIFY(prefs.getString(NetzplanBuilderStore::kKey)->startsWith(u"{\"mode\":\"activitiesOnly\""));
        QCOMPARE(NetzplanBuilderStore::load().draft, draft);
        // An unreadable value: the starter stands in and says so, the value stays.
        prefs.setString(NetzplanBuilderStore::kKey, "{broken");
        const NetzplanBuilderStore::Loaded broken = NetzplanBuilderStore::load();
        QVERIFY(!broken.readable);
        QCOMPARE(broken.draft, NetzplanBuilderDraft::starter());
        QCOMPARE(*prefs.getString(NetzplanBuilderStore::kKey), QStringLiteral("{broken"));
        NetzplanBuilderStore::clear();
        QVERIFY(!prefs.getString(NetzplanBuilderStore::kKey));
    }

    void savedPlans()
    {
        QVERIFY(QCoro::waitFor(NetzplanFileStore::list()).isEmpty());
        NetzplanBuilderDraft draft = NetzplanBuilderDraft::starter();
        // The name is trimmed and its slash, which cannot stand in a file name, becomes an
        // underscore in the id. The name in meta keeps the slash.
        const QString id = QCoro::waitFor(NetzplanFileStore::save(draft, std::nullopt, " Plan A/B "));
        QCOMPARE(id, QStringLiteral("Plan A_B"));
        const QString path = QDir(planDir()).filePath("Plan A_B.velNETZPLAN");
        const ordered_json file = *json::parse(readFile(path));
        QStringList keys;
        for (const auto &[k, v] : file.items())
            keys.append(QString::fromStdString(k));
        QCOMPARE(keys, (QStringList{"meta", "draft", "_velKind"}));
        QCOMPARE(file["meta"]["name"].get<std::string>(), std::string("Plan A/B"));
        QVERIFY(readFile(path).contains("\n  \"meta\": {\n    \"id\": \"Plan A_B\""));
        QCOMPARE(*QCoro::waitFor(NetzplanFileStore::load(id)).draft, draft);

        // Another name that cleans to the same file gets a number instead of replacing it;
        // a save with the id replaces its own file.
        const QString second = QCoro::waitFor(NetzplanFileStore::save(draft, std::nullopt, "Plan A_B"));
        QCOMPARE(second, QStringLiteral("Plan A_B (2)"));
        draft.mode = NetzplanBuilderMode::complete;
        // The new name changes only meta: id and file stay, so the list below shows Plan A_B=Neu.
        QCOMPARE(QCoro::waitFor(NetzplanFileStore::save(draft, id, "Neu")), id);
        QCOMPARE(QCoro::waitFor(NetzplanFileStore::load(id)).draft->mode, NetzplanBuilderMode::complete);

        // Foreign, broken and oversized files: listed under their id, never loaded.
        writeFile(QDir(planDir()).filePath("x.VELNETZPLAN"), "not json");
        writeFile(QDir(planDir()).filePath("y.json"), "{}");
        writeFile(QDir(planDir()).filePath("big.velNETZPLAN"), QByteArray(NetzplanFileStore::kMaxFileBytes + 1, ' '));
        QStringList listed;
        for (const NetzplanSaveMeta &m : QCoro::waitFor(NetzplanFileStore::list()))
            listed.append(m.id + u'=' + m.name);
        // Sorting frees the check from the order of list(). A space comes before "=", which puts
        // the numbered plan first, and capitals come before small letters. y.json is absent
        // because of its extension.
        listed.sort();
        QCOMPARE(listed, (QStringList{"Plan A_B (2)=Plan A_B", "Plan A_B=Neu", "big=big", "x=x"}));
        QVERIFY(!QCoro::waitFor(NetzplanFileStore::load("x")).draft);
        const NetzplanFileStore::LoadResult big = QCoro::waitFor(NetzplanFileStore::load("big"));
        QVERIFY(!big.draft);
        QVERIFY(big.error.de.contains(u"größer als 4 MB"));
        QCOMPARE(readFile(QDir(planDir()).filePath("big.velNETZPLAN")).size(), NetzplanFileStore::kMaxFileBytes + 1);
        QVERIFY(!QCoro::waitFor(NetzplanFileStore::load("../x")).draft);
        // Dots inside a name are part of it.
        QCOMPARE(QCoro::waitFor(NetzplanFileStore::save(draft, std::nullopt, "v1..2")), QStringLiteral("v1..2"));
        QCOMPARE(*QCoro::waitFor(NetzplanFileStore::load("v1..2")).draft, draft);
        // Two dots alone leave nothing to use as a file name, so the id falls back to Netzplan.
        QCOMPARE(QCoro::waitFor(NetzplanFileStore::save(draft, std::nullopt, "..")), QStringLiteral("Netzplan"));
        QCoro::waitFor(NetzplanFileStore::remove("Netzplan"));

        QCoro::waitFor(NetzplanFileStore::remove(second));
        QCoro::waitFor(NetzplanFileStore::remove("gone"));
        QVERIFY(!QFileInfo::exists(QDir(planDir()).filePath("Plan A_B (2).velNETZPLAN")));
    }

    void legacyMigration()
    {
        // The old form is an index.json with ids and names beside one JSON file per id. The first
        // list() of a run copies it over.
        const QDir legacy(QDir(AppFolders::documentsDir()).filePath("netzplaene"));
        writeFile(legacy.filePath("index.json"),
                  R"([{"id":"p1","name":"Mein Plan"},{"id":"../evil","name":"Evil"},{"id":"p2"},{"id":"p3"},{"name":"x"},{"id":"p4","name":"Late"}])");
        writeFile(legacy.filePath("p1.json"), R"({"draft":{"mode":"complete","activities":[]}})");
        writeFile(legacy.filePath("p2.json"), "{}");
        writeFile(legacy.filePath("p3.json"), "{}");
        writeFile(legacy.filePath("p4.json"), "{}");
        // This file really exists where ../evil would lead, so the plan stays out because of its
        // id and not because the file is missing.
        writeFile(QDir(AppFolders::documentsDir()).filePath("evil.json"), "{}");
        QStringList ids;
        for (const NetzplanSaveMeta &m : QCoro::waitFor(NetzplanFileStore::list()))
            ids.append(m.id);
        ids.sort();
        // p2 and p3 have no name: both map to "Netzplan" and only the first is copied; the entry
        // without an id stops the reading, so p4 stays behind; the unsafe id is skipped.
        QCOMPARE(ids, (QStringList{"Mein Plan", "Netzplan"}));
        // The copy is byte for byte, without the meta and _velKind that save() writes, and load()
        // must read this form as well.
        QCOMPARE(readFile(QDir(planDir()).filePath("Mein Plan.velNETZPLAN")), readFile(legacy.filePath("p1.json")));
        QCOMPARE(QCoro::waitFor(NetzplanFileStore::load("Mein Plan")).draft->mode, NetzplanBuilderMode::complete);
        // Once per run, and never into a folder that holds plans.
        NetzplanFileStore::resetForTests();
        // Mein Plan stays in the folder. With the once-per-run memory cleared, it is what keeps
        // list() from copying Netzplan again.
        QFile::remove(QDir(planDir()).filePath("Netzplan.velNETZPLAN"));
        QCoro::waitFor(NetzplanFileStore::list());
        QVERIFY(!QFileInfo::exists(QDir(planDir()).filePath("Netzplan.velNETZPLAN")));
    }

    void pdfLayout()
    {
        const NetzplanPlan plan = diamond();
        // Arrows follow the activities and, within each, its predecessors: A → B, A → C, B → D, C
        // → D. The indexes below rest on that order.
        NetzplanPdf::Drawing d = NetzplanPdf::layout(plan, {});
        QCOMPARE(d.header, QStringLiteral("Kritischer Pfad: A-C-D"));
        QCOMPARE(d.scale, 1.0);
        // Two arrows into D end at one and two thirds of its box; one arrow ends in the middle.
        const QPointF dCorner = *netzplanPosition(d.corners, "D");
        // Measured from the corner of D, the two ends lie at 22 + 24.67 = 46.67 and 22 + 49.33 =
        // 71.33, so they do not fall on one point.
        QCOMPARE(d.arrows.at(2).route.last().y(), dCorner.y() + 22 + 74.0 / 3);
        QCOMPARE(d.arrows.at(3).route.last().y(), dCorner.y() + 22 + 2 * 74.0 / 3);
        QCOMPARE(d.arrows.at(0).route.size(), 2);  // A → B on one row
        QCOMPARE(d.arrows.at(1).route.at(1).x(), d.arrows.at(1).route.first().x() + 14);  // A fans out
        // A wide plan is scaled down to 740 units, never up.
        NetzplanLayout wide;
        // size() is read before the append, so the boxes stand at x = 0, 400, 800 and 1200, well
        // beyond 740.
        for (const NetzplanActivity &a : plan.activities())
            wide.append({a.id, QPointF(wide.size() * 400, 0)});
        NetzplanPdf::Options options;
        options.layout = wide;
        options.wrongFields.insert("B", {"FEZ", "GP"});
        d = NetzplanPdf::layout(plan, {}, options);
        QCOMPARE(d.box.width(), 740.0);
        QVERIFY(d.header.endsWith(u"  ·  Fehler rot markiert"));
    }

    void pdfReadBack()
    {
        NetzplanTimes times;
        times.insert("A", {0, 3, 0, 3, 0, 0});
        NetzplanPdf::Options options;
        options.wrongFields.insert("B", {"FEZ"});
        const NetzplanPlan plan = diamond();
        const QByteArray pdf = DiagramPdfExporter::buildLandscapeDiagram(
            [&](QPainter &p, const QRectF &area) { NetzplanPdf::paint(p, area.topLeft(), plan, times, options); },
            "Mein Netzplan");
        QTemporaryDir dir;
        const QString path = dir.filePath("n.pdf");
        writeFile(path, pdf);
        // Declared after the directory and therefore destroyed first, so the PDF is closed before
        // its folder is deleted.
        QPdfDocument doc;
        QCOMPARE(doc.load(path), QPdfDocument::Error::None);
        // simplified() turns each run of white space into one space, so the expected text has
        // single spaces round the dot where the header itself has two.
        const QString text = doc.getAllText(0).text().simplified();
        QVERIFY2(text.contains(u"Kritischer Pfad: A-C-D · Fehler rot markiert"), qPrintable(text));
        QVERIFY(text.contains(u"Mein Netzplan") && text.contains(u"GP 0") && text.contains(u"Bau"));
    }
};

VELTARO_TEST_MAIN(TestNetzplanBuilder)
#include "tst_netzplan_builder.moc"
