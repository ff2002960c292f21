/*
 * Checks how a document's name becomes a file name and how the folders for it come into being. The
 * first four tests work on values alone: they pin folder names, tags, the joining of stem and tag,
 * and the rules for refusing or cleaning a stem. The last two build real folder trees: one asks
 * twice for the same folder and compares the tree, the other puts a plain file in the way and
 * reads the error text. Both run each coroutine to its end with QCoro::waitFor before they look at
 * the disk.
 */
#include "support/test_main.h"
#include "utils/vel_data_paths.h"

#include "support/test_support.h"
#include "utils/app_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <stdexcept>
#include <nlohmann/json.hpp>

namespace {

// Paths of everything below root, hidden entries included. QDirIterator promises no order, so the
// list is sorted to let two calls be compared with ==.
QStringList treeBelow(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

// True only if the file opened and its one byte was accepted. The file is closed when f goes out
// of scope, so it is on disk for the caller's next look.
bool writeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// QCoro 0.8's waitFor never returns when the task throws, so errors are caught inside a
// coroutine of our own and handed back as text (empty when the task succeeded).
QCoro::Task<QString> errorOf(QCoro::Task<QString> task)
{
    // Only std::runtime_error becomes text. An exception of another type would leave this
    // coroutine too and run into the waitFor problem described above.
    try {
        // The task is a by-value parameter and so lives in this coroutine's frame while it is
        // awaited.
        co_await std::move(task);
    } catch (const std::runtime_error &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

} // namespace

class TestVelDataPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("tag");
        const struct {
            const char *folder, *tag;
        } rows[] = {
            {"Netzwerk", "velNET"},         {"ER", "velER"},
            {"Datenbankmodell", "velREL"},  {"UseCase", "velUSE"},
            {"Klassendiagramm", "velCLASS"}, {"Sequenzdiagramm", "velSEQ"},
            {"Zustandsdiagramm", "velSTATE"}, {"Aktivitaetsdiagramm", "velACT"},
            {"PAP", "velPAP"},              {"Struktogramm", "velSTRUKT"},
            {"Netzplan", "velNETZPLAN"},
        };
        // The position in rows is the expected enum value: Netzwerk is 0, ER is 1, Netzplan is 10.
        // A row put in the middle shifts the expectation for all rows after it.
        int i = 0;
        for (const auto &row : rows) {
            QTest::newRow(row.tag) << i << QString::fromLatin1(row.folder) << QString::fromLatin1(row.tag);
            ++i;
        }
    }

    // Pins the fixed order of the values as well as each kind's literals.
    void kinds()
    {
        QFETCH(int, index);
        QFETCH(QString, folder);
        QFETCH(QString, tag);
        // A failed QCOMPARE leaves the function, so a shorter array is reported here before the
        // index below could run past its end.
        QCOMPARE(allVelArtifacts.size(), size_t(11));
        const VelArtifact kind = allVelArtifacts[size_t(index)];
        QCOMPARE(int(kind), index);
        QCOMPARE(velArtifactFolderName(kind), folder);
        QCOMPARE(velArtifactKindTag(kind), tag);
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"Bibliothek"_qs << int(VelArtifact::classDiagram) << u"Bibliothek.velCLASS"_qs;
        QTest::newRow("stem dot kept") << u"a."_qs << int(VelArtifact::network) << u"a..velNET"_qs;
        // The slash and the outer spaces pass through: fileName only joins stem, dot and tag.
        // Cleaning belongs to sanitizeStem, refusing to isSafeStem.
        QTest::newRow("not cleaned") << u" x/y "_qs << int(VelArtifact::netzplan) << u" x/y .velNETZPLAN"_qs;
        QTest::newRow("empty stem") << QString() << int(VelArtifact::er) << u".velER"_qs;
    }

    void fileName()
    {
        QFETCH(QString, stem);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(VelDataPaths::fileName(stem, VelArtifact(kind)), expected);
    }

    // Whatever a stem holds besides separators and NUL stays a name in its folder.
    void safeStems_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<bool>("safe");
        QTest::newRow("dots inside") << u"v1..2"_qs << true;
        QTest::newRow("dots at the ends") << u"..x.."_qs << true;
        // Only the exact names "." and ".." have a meaning as folders; three dots are an ordinary
        // name.
        QTest::newRow("three dots") << u"..."_qs << true;
        QTest::newRow("parent") << u".."_qs << false;
        QTest::newRow("here") << u"."_qs << false;
        QTest::newRow("climbing") << u"../../x"_qs << false;
        QTest::newRow("backslash") << u"..\\x"_qs << false;
        // A QString carries its length, so the NUL is appended as a real second character and does
        // not end the string.
        QTest::newRow("nul") << (u"a"_qs + QChar(0)) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void safeStems()
    {
        QFETCH(QString, stem);
        QFETCH(bool, safe);
        QCOMPARE(VelDataPaths::isSafeStem(stem), safe);
    }

    // The expected values depend on the order of the cleaning steps: blank test, forbidden
    // characters, runs of spaces, trimming, tags, trimming again, length.
    void sanitizeStem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");

        const QString fb = u"Netzplan"_qs;
        QTest::newRow("empty -> fallback") << QString() << fb << fb;
        // Blankness is judged on the raw name. Had the control characters been replaced first, tab
        // and newline would have left "__" and no fallback.
        QTest::newRow("blank -> fallback") << u" \t\n "_qs << fb << fb;
        // A fallback standing in for a blank name goes through the same cleaning: the slash
        // becomes an underscore, the double space shrinks to one, the tag and the space before it
        // go.
        QTest::newRow("blank -> fallback is cleaned") << u"  "_qs << u" My/Plan  x .velER "_qs << u"My_Plan x"_qs;
        // Here the name is not blank but ends up empty once its tag is cut. At that late point the
        // fallback is returned as given, with its spaces and question mark.
        QTest::newRow("only a tag -> fallback unchanged") << u".velNET"_qs << u" Netz? "_qs << u" Netz? "_qs;
        QTest::newRow("tags only, cut in order -> fallback") << u".velER.velNET"_qs << fb << fb;

        QTest::newRow("forbidden characters") << u"a/b:c?"_qs << fb << u"a_b_c_"_qs;
        QTest::newRow("every forbidden character") << u"<>:\"/\\|?*"_qs << fb << u"_________"_qs;
        QTest::newRow("tab becomes underscore") << u"x\ty"_qs << fb << u"x_y"_qs;
        QTest::newRow("control runs not merged") << u"a\u0001\u001F\r\nb"_qs << fb << u"a____b"_qs;
        // Replacement comes before collapsing; the other way round the run of space, tab, space
        // would have become a single space.
        QTest::newRow("underscore keeps neighbouring spaces") << u"a \t b"_qs << fb << u"a _ b"_qs;
        QTest::newRow("space run collapsed") << u"  Mein    Netz  "_qs << fb << u"Mein Netz"_qs;
        // U+FEFF counts as a space here although QChar::isSpace says no, so QString::simplified
        // alone would not give this result.
        QTest::newRow("unicode spaces collapsed")
            << u"a\u00A0\u2003\u2028\u2029\uFEFFb"_qs << fb << u"a b"_qs;
        QTest::newRow("unicode spaces trimmed") << u"\u3000\uFEFFPlan\u202F"_qs << fb << u"Plan"_qs;

        QTest::newRow("tag cut") << u"Plan.velNETZPLAN"_qs << fb << u"Plan"_qs;
        QTest::newRow("tag cut without regard to case") << u"Plan.VELnetzplan"_qs << fb << u"Plan"_qs;
        QTest::newRow("other extension kept") << u"Plan.json"_qs << fb << u"Plan.json"_qs;
        QTest::newRow("tag without dot kept") << u"PlanvelER"_qs << fb << u"PlanvelER"_qs;
        QTest::newRow("trimmed after cut") << u"Plan .velER"_qs << fb << u"Plan"_qs;
        // Each tag is tested once, in enum order: velNET is cut first, which leaves "Plan.velER"
        // for the test of velER that follows.
        QTest::newRow("later kind cut after earlier") << u"Plan.velER.velNET"_qs << fb << u"Plan"_qs;
        // The reverse case: the name does not end in velNET when that is tested, then velER is
        // cut, and the velNET now at the end stays.
        QTest::newRow("earlier kind not tested again") << u"Plan.velNET.velER"_qs << fb << u"Plan.velNET"_qs;

        const QString a79(79, u'a');
        const QString a80(80, u'a');
        QTest::newRow("80 characters unchanged") << a80 << fb << a80;
        QTest::newRow("81 characters cut to 80") << (a80 + u'b') << fb << a80;
        // The cut at 80 leaves 79 letters and a space, so the end has to be trimmed once more
        // after cutting.
        QTest::newRow("81 with space at 80 -> 79") << (a79 + u" b"_qs) << fb << a79;
        // The emoji takes two UTF-16 units: 78 + 2 + 1 = 81, and the cut to 80 drops just the b.
        QTest::newRow("cut length counts code units")
            << (QString(78, u'a') + u"\U0001F600b"_qs) << fb << (QString(78, u'a') + u"\U0001F600"_qs);
        // With 79 letters in front, unit 80 is the first half of the pair. Keeping it would leave
        // a broken character, so the result is 79 long.
        QTest::newRow("cut never splits a surrogate pair")
            << (a79 + u"\U0001F600b"_qs) << fb << a79;
        QTest::newRow("length taken after tag cut") << (a80 + u".velPAP"_qs) << fb << a80;
    }

    void sanitizeStem()
    {
        QFETCH(QString, name);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        QCOMPARE(VelDataPaths::sanitizeStem(name, fallback), expected);
    }

    void createsRootAndKindFolderOnce()
    {
        TempAppFolders folders;
        const QString root = QDir(AppFolders::documentsDir()).filePath(u"Veltaro/Data"_qs);
        // Nothing may exist yet, otherwise the test would not show that artifactDir creates the
        // whole chain of folders.
        QVERIFY(!QFileInfo::exists(AppFolders::documentsDir()));

        const QString dir = QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::classDiagram));
        QCOMPARE(dir, QDir(root).filePath(u"Klassendiagramm"_qs));
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(QCoro::waitFor(VelDataPaths::veltaroDataRoot()), root);

        // A document in the folder must survive the second call, which finds everything in place.
        QVERIFY(writeFile(QDir(dir).filePath(VelDataPaths::fileName(u"Bibliothek"_qs, VelArtifact::classDiagram))));
        const QStringList before = treeBelow(AppFolders::documentsDir());
        QCOMPARE(QCoro::waitFor(VelDataPaths::artifactDir(VelArtifact::classDiagram)), dir);
        QCOMPARE(treeBelow(AppFolders::documentsDir()), before);
    }

    void blockedFolderFails_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<bool>("rootFails");
        QTest::newRow("file where the root should be") << u"Veltaro/Data"_qs << true;
        QTest::newRow("file where a parent should be") << u"Veltaro"_qs << true;
        QTest::newRow("file where the kind folder should be") << u"Veltaro/Data/Netzwerk"_qs << false;
    }

    void blockedFolderFails()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, rootFails);
        TempAppFolders folders;
        const QString blockerPath = QDir(AppFolders::documentsDir()).filePath(blocker);
        // Creates just the folders above the blocker. For the kind folder's row this makes a
        // usable root, which is why veltaroDataRoot succeeds there.
        QVERIFY(QDir().mkpath(QFileInfo(blockerPath).path()));
        QVERIFY(writeFile(blockerPath));

        const QString error = QCoro::waitFor(errorOf(VelDataPaths::artifactDir(VelArtifact::network)));
        // This also fails when no error came, since empty text contains nothing.
        QVERIFY2(error.contains(u"Veltaro/Data"_qs), qPrintable(error));
        const QString rootError = QCoro::waitFor(errorOf(VelDataPaths::veltaroDataRoot()));
        QCOMPARE(rootError.isEmpty(), !rootFails);
        // The failed calls must leave the user's file as a file and not replace it by a folder.
        QVERIFY(QFileInfo(blockerPath).isFile());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestVelDataPaths)
#include "tst_vel_data_paths.moc"
