// What the screens take from the installed Qt: every QML module the application imports
// resolves, and every file dialog opens (the non-native dialog loads further modules of its own,
// which a machine may lack although the screens themselves load).

#include "support/test_main.h"
#include "app_navigator.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

namespace {

// Returns an empty string when the variable is unset. initTestCase rejects that before a data
// function scans the tree, since the scan path would otherwise become plain "/app".
QString sourceDir()
{
    return qEnvironmentVariable("VELTARO_SOURCE_DIR");
}

// Every QML file of the application's sources, by path.
QStringList appQmlFiles()
{
    QStringList files;
    QDirIterator it(sourceDir() + QStringLiteral("/app"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // The iterator promises no order. Sorting makes the file named in an import's row label the
    // same on each run.
    files.sort();
    return files;
}

QString read(const QString &path)
{
    QFile file(path);
    // A file that does not open reads as empty text, so it adds no import and no dialog to the
    // counts.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// One running application serves both tests. The import test only borrows its engine, while the
// dialog test pushes pages and must bring the navigator back to depth 1 after each screen.
class TestQmlPlatform : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "VELTARO_SOURCE_DIR is not set");
        m_collector = std::make_unique<WarningCollector>();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
    }

    void cleanupTestCase()
    {
        // Ends the application while the collector and the temporary folders still exist.
        m_app.reset();
    }

    void everyImportResolves_data()
    {
        QTest::addColumn<QString>("module");
        // A module import, with its version when one is given; file and script imports are quoted.
        static const QRegularExpression importLine(QStringLiteral(R"(^\s*import\s+([A-Za-z][\w.]*)(\s+\d+(\.\d+)?)?)"),
                                                   QRegularExpression::MultilineOption);
        // Keyed by module and version, so "QtQuick" and "QtQuick 2.15" would be two rows. The
        // value is the first file that uses it, for the row label.
        QMap<QString, QString> firstUse;
        for (const QString &file : appQmlFiles()) {
            auto it = importLine.globalMatch(read(file));
            while (it.hasNext()) {
                const auto match = it.next();
                // The second capture keeps its leading blanks and is empty without a version;
                // simplified() turns "QtQuick   2.15" into "QtQuick 2.15".
                const QString module = QString(match.captured(1) + match.captured(2)).simplified();
                if (!firstUse.contains(module))
                    firstUse.insert(module, QDir(sourceDir()).relativeFilePath(file));
            }
        }
        // Guards the scan itself: with no files or a pattern that matches nothing, just the two
        // fixed rows below would run and pass.
        QVERIFY(firstUse.contains(QStringLiteral("QtQuick.Dialogs")));
        for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + u" (" + it.value() + u')')) << it.key();
        // Loaded by the non-native file dialog, never named by a screen.
        QTest::newRow("Qt.labs.folderlistmodel (file dialog)") << QStringLiteral("Qt.labs.folderlistmodel");
        QTest::newRow("QtQuick.Dialogs.quickimpl (file dialog)") << QStringLiteral("QtQuick.Dialogs.quickimpl");
    }
    void everyImportResolves()
    {
        QFETCH(QString, module);
        // The application's own engine is used, so the import is looked up along the same import
        // paths as for the screens.
        QQmlEngine *engine = qmlEngine(m_app->root());
        QVERIFY(engine);
        QQmlComponent component(engine);
        // QtQml supplies QtObject, so the text compiles whatever types the tested module has. The
        // URL is a base for the text and needs no file behind it.
        component.setData(QStringLiteral("import %1\nimport QtQml\nQtObject {}\n").arg(module).toUtf8(),
                          QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("Import.qml"))));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    // Each file dialog of each screen opens and closes again, without a warning.
    void everyFileDialogOpens()
    {
        static const QRegularExpression dialogUse(QStringLiteral(R"(^\s*(FileDialog|FolderDialog)\s*\{)"),
                                                  QRegularExpression::MultilineOption);
        QMap<QString, int> expected;  // screen name -> dialogs in its file
        for (const QString &file : appQmlFiles()) {
            int count = 0;
            // The type name must start its line, so a dialog written after a property name ("x:
            // FileDialog {") is not counted.
            for (auto match = dialogUse.globalMatch(read(file)); match.hasNext(); match.next())
                ++count;
            if (count > 0)
                expected.insert(QFileInfo(file).completeBaseName(), count);
        }
        // Keeps the loop below from passing without having opened anything.
        QVERIFY(expected.size() >= 2);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString screen = it.key();
            QVERIFY2(ScreenRegistry::urlOf(screen), qPrintable(screen + u": holds a file dialog but is no screen; "
                                                                            u"open it from its screen here"));
            // Warnings of an earlier screen must not be charged to this one.
            m_collector->clear();
            QVERIFY(AppNavigator::instance()->push(screen));
            QVERIFY2(m_app->waitForPage(screen), qPrintable(screen));
            QList<QObject *> dialogs;
            // QQuickAbstractDialog is the base of the QtQuick.Dialogs types, so a message dialog
            // on the page would count too and break the comparison with the source count.
            for (QObject *object : m_app->currentPage()->findChildren<QObject *>()) {
                if (object->inherits("QQuickAbstractDialog"))
                    dialogs.append(object);
            }
            QCOMPARE(dialogs.size(), it.value());
            for (QObject *dialog : dialogs) {
                QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
                QTRY_VERIFY2(dialog->property("visible").toBool(), qPrintable(screen));
                // Draws a frame while the dialog is open, so that warnings from showing its
                // content are collected as well.
                QVERIFY(m_app->renderFrame());
                QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
                QTRY_VERIFY(!dialog->property("visible").toBool());
            }
            QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(screen + u": " + m_collector->warnings().join(u'\n')));
            QVERIFY(AppNavigator::instance()->pop());
            // The next screen is pushed only once this one is gone, so currentPage() cannot still
            // be the old page.
            QTRY_COMPARE(m_app->navigatorDepth(), 1);
        }
    }
};

VELTARO_TEST_MAIN(TestQmlPlatform)
#include "tst_qml_platform.moc"
