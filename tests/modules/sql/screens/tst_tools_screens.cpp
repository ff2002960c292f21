/*
 * Works the mini database page and the SHA-1 page in the running app, from clicks and typed text
 * through the page model to the stored tables or the shown hash. Both slots share one app and one
 * folder for the files they write, and each opens its page on a stack cut back to the menu. Steps
 * that a page finishes later are retried or waited for, while plain comparisons follow only where
 * the value must already be there.
 */
#include "support/test_main.h"

#include "app_navigator.h"
#include "modules/tools/screens/mini_db_screen.h"
#include "modules/tools/screens/sha1_generator_screen.h"
#include "providers/locale_provider.h"
#include "providers/theme_data.h"
#include "screen_registry.h"
#include "services/mini_db_store.h"
#include "services/sha1_hash.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/app_folders.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>

// The database store outlives the pages, so miniDatabase() needs it empty at the start and clears
// it again at the end.
class TestToolsScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the menu page's QML file, which must exist as long as the app may load it.
    QTemporaryDir m_pages;
    QTemporaryDir m_files;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *item(const QString &name) const { return m_app->findVisual(name); }
    // Waits until the item is enabled as well, since a button may become usable only some time
    // after the input it depends on.
    void click(const QString &name)
    {
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = item(name)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }
    // Buttons inside the bottom sheet, whose popup layer the offscreen mouse does not reach.
    void press(const QString &name)
    {
        QQuickItem *target = nullptr;
        QTRY_VERIFY2((target = item(name)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        // Emits the signal directly, which would work on a disabled button too; that is why the
        // wait above asks for the enabled state.
        QVERIFY(QMetaObject::invokeMethod(target, "clicked"));
    }
    // Sets the whole text through the field's controller, replacing what was there, without key
    // events.
    void type(const QString &field, const QString &text)
    {
        QQuickItem *target = item(field);
        QVERIFY2(target, qPrintable(field));
        QObject *controller = target->property("controller").value<QObject *>();
        QVERIFY(controller);
        controller->setProperty("text", text);
    }
    // Reports failure as null, because QVERIFY cannot be used in a function that returns a value.
    // The caller has to check the pointer, which is also null when the page's model has another
    // type.
    template <class Model>
    Model *open(const QString &screen)
    {
        // Counts down from the depth read at the start, so it ends after a fixed number of pops:
        // at depth 3 it pops twice.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen))
            return nullptr;
        return m_app->currentPage()->property("model").value<Model *>();
    }
    // A missing item gives a text with its name in it, so a failed comparison says which item was
    // not found.
    QString shownText(const QString &name) const
    {
        QQuickItem *target = item(name);
        return target ? target->property("text").toString() : QStringLiteral("(missing %1)").arg(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        // Comes before the start of the app, whose first page is the menu.
        QVERIFY(registerMenuStandIn(m_pages));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1280, 1600);  // room for the form and the SQL tab without scrolling
        m_collector->clear();
    }
    // The app goes first, so no page is still using the store when it is reset.
    void cleanupTestCase()
    {
        m_app.reset();
        MiniDbStore::resetForTests();
    }
    void cleanup()
    {
        const QStringList warnings = m_collector->warnings();
        // Cleared before the comparison, because a failing QCOMPARE returns at once and the
        // warnings would then count against the next slot too.
        m_collector->clear();
        QCOMPARE(warnings, QStringList());
    }

    void miniDatabase()
    {
        auto *vm = open<MiniDbScreenModel>(QStringLiteral("MiniDbScreen"));
        QVERIFY(vm);
        QTRY_VERIFY(!vm->busy());
        QCOMPARE(vm->tableNames(), QStringList());

        // A filled button's label is the theme's label colour, not the default black.
        QCOMPARE(item(QStringLiteral("miniDbCreateFirst"))->property("labelColor").value<QColor>(),
                 ThemeData::lightTheme().buttonForeground);

        // The form from the empty box: a table with the two starting columns.
        click(QStringLiteral("miniDbCreateFirst"));
        QTRY_VERIFY(item(QStringLiteral("miniDbFormTableName")));
        type(QStringLiteral("miniDbFormTableName"), QStringLiteral("1kunden"));
        press(QStringLiteral("miniDbFormCreate"));
        QTRY_COMPARE(shownText(QStringLiteral("miniDbFormError")), MiniDbMessages::forLanguage("de").badTableName);
        // Fetched while the sheet is open and kept, so its "visible" can be read after it has
        // closed.
        QObject *sheet = m_app->currentPage()->findChild<QObject *>(QStringLiteral("miniDbFormSheet"));
        QVERIFY(sheet);
        // The blanks around the name are trimmed, so the table is called "kunden"; the earlier
        // name failed on its leading digit.
        type(QStringLiteral("miniDbFormTableName"), QStringLiteral(" kunden "));
        press(QStringLiteral("miniDbFormCreate"));
        QTRY_COMPARE(vm->tableNames(), QStringList{"kunden"});
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QCOMPARE(vm->selectedTable(), "kunden");
        QCOMPARE(vm->columnChips(), QStringList({"id INTEGER PK", "name TEXT NOT NULL"}));

        // The SQL tab: run, see the status, then an engine error in red.
        click(QStringLiteral("miniDbSqlTab"));
        // The example is built from the selected table and leaves out id, which SQLite fills in
        // for an INTEGER primary key.
        const QString insert = vm->examples().value(4).toMap().value("sql").toString();
        QCOMPARE(insert, "INSERT INTO kunden (name)\nVALUES ('Anna');");
        vm->setSqlText(insert);
        // The text was set on the model and has to arrive in the field; type() further down goes
        // the other way.
        QTRY_COMPARE(item(QStringLiteral("miniDbSqlField"))->property("text").toString(), insert);
        click(QStringLiteral("miniDbRun"));
        QTRY_COMPARE(shownText(QStringLiteral("miniDbResultMessage")), "Ausgeführt (1 Änderung(en))");
        type(QStringLiteral("miniDbSqlField"), QStringLiteral("SELECT vorname FROM kunden"));
        click(QStringLiteral("miniDbRun"));
        QTRY_COMPARE(shownText(QStringLiteral("miniDbError")), "no such column: vorname");
        // A failed statement also removes the result of the one before, so no old rows stand next
        // to the error.
        QVERIFY(vm->sqlResult().isEmpty());
        type(QStringLiteral("miniDbSqlField"), QStringLiteral("CREATE TABLE zweite (x)"));
        click(QStringLiteral("miniDbRun"));
        QTRY_COMPARE(vm->selectedTable(), "zweite");

        // Save a copy, fail to load a file of another kind, load the copy back.
        const QString saved = vm->exportTo(QUrl::fromLocalFile(m_files.filePath("backup.sqlite3")));
        // ".sqlite3" is not taken as a database ending, so ".db" is added. The savePathFor()
        // checks below show that ".SQLITE" is kept, in capitals too, and that a bare name gets
        // ".db".
        QCOMPARE(saved, m_files.filePath("backup.sqlite3.db"));
        QFile other(m_files.filePath("notes.db"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("no database here, only some text");
        other.close();
        vm->importFile(QUrl::fromLocalFile(other.fileName()));
        // The refused file has left both tables in place.
        QCOMPARE(vm->tableNames(), QStringList({"kunden", "zweite"}));
        // Drops the table directly in the store, so finding it again afterwards proves that the
        // copy was really loaded.
        MiniDbStore::run("DROP TABLE zweite");
        vm->importFile(QUrl::fromLocalFile(saved));
        QCOMPARE(vm->tableNames(), QStringList({"kunden", "zweite"}));
        QCOMPARE(MiniDbStore::selectAll("kunden").rows, (QList<QStringList>{{"1", "Anna"}}));
        // Loading a file also puts the SQL field back to its default text.
        QCOMPARE(vm->sqlText(), QString::fromLatin1(MiniDbScreenModel::kDefaultSql));

        QCOMPARE(MiniDbScreenModel::savePathFor("/x/backup.SQLITE"), "/x/backup.SQLITE");
        QCOMPARE(MiniDbScreenModel::savePathFor("/x/backup"), "/x/backup.db");
        vm->clearDatabase();
        QCOMPARE(vm->tableNames(), QStringList());
    }

    void sha1Generator()
    {
        auto *vm = open<Sha1GeneratorScreenModel>(QStringLiteral("Sha1GeneratorScreen"));
        QVERIFY(vm);
        QCOMPARE(shownText(QStringLiteral("sha1Hash")), "—");
        // Without input there is a dash and nothing to copy, although SHA-1 does define a hash for
        // empty text.
        QVERIFY(!item(QStringLiteral("sha1Copy"))->isEnabled());
        type(QStringLiteral("sha1TextField"), QStringLiteral("abc"));
        QTRY_COMPARE(shownText(QStringLiteral("sha1Hash")), "a9993e364706816aba3e25717850c26c9cd0d89d");
        click(QStringLiteral("sha1Copy"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), "a9993e364706816aba3e25717850c26c9cd0d89d");

        click(QStringLiteral("sha1SourceFile"));
        QTRY_COMPARE(shownText(QStringLiteral("sha1Hash")), "—");
        QFile small(m_files.filePath("k.bin"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(QByteArray(1024, 'k'));
        small.close();
        // Waits for the coroutine to end, so the name, size and hash below can be compared at
        // once. The 1024 bytes show as "1.0 KB".
        QCoro::waitFor(vm->hashFile(QUrl::fromLocalFile(small.fileName())));
        QCOMPARE(shownText(QStringLiteral("sha1FileName")), "k.bin");
        QCOMPARE(shownText(QStringLiteral("sha1FileSize")), "1.0 KB");
        QCOMPARE(vm->hash(), Sha1Hash::ofBytes(QByteArray(1024, 'k')));

        // A file result that arrives after the switch back to text is dropped.
        QFile big(m_files.filePath("big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(8 * 1024 * 1024, 'b'));
        big.close();
        auto running = vm->hashFile(QUrl::fromLocalFile(big.fileName()));
        // Switches back while the 8 MiB file is still being hashed: the coroutine can only go on
        // once the event loop runs, in the wait below.
        vm->setSource(QStringLiteral("text"));
        // The late result must have come in before the checks, or they would pass without testing
        // anything. The task can only be moved, not copied.
        QCoro::waitFor(std::move(running));
        QCOMPARE(vm->source(), "text");
        QCOMPARE(vm->fileName(), QString());
        // The typed "abc" has survived the change of source, so its hash is back.
        QCOMPARE(vm->hash(), "a9993e364706816aba3e25717850c26c9cd0d89d");
        QVERIFY(!vm->busy());

        // A file that cannot be read.
        vm->setSource(QStringLiteral("file"));
        QCoro::waitFor(vm->hashFile(QUrl::fromLocalFile(m_files.filePath("missing.bin"))));
        // Only the start is compared, since the rest of the message gives the reason for the
        // failure.
        QVERIFY(vm->errorText().startsWith("Fehler beim Lesen der Datei: "));
        QCOMPARE(vm->hash(), QString());
    }
};

// The .moc include after this line supplies the meta-object code of the class, which is defined in
// this .cpp file.
VELTARO_TEST_MAIN(TestToolsScreens)
#include "tst_tools_screens.moc"
