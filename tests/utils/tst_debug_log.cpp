/*
 * Runs each logging helper while a message handler of the test's own is installed, and compares
 * the one message that reaches Qt's logging with an expected text. A data row holds the call
 * itself as a function object, so one test body serves helpers with different parameters. The
 * handler and the body share one list, which must be emptied before the call and is read after it.
 */
#include "support/test_main.h"
#include "utils/debug_log.h"

#include <QTest>

#include <functional>

namespace {
// Qt takes a plain function pointer as handler, which cannot carry state, so the messages land in
// a variable at namespace scope.
QList<QPair<QtMsgType, QString>> captured;
void capture(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    captured.append({type, message});
}
} // namespace

using LogCall = std::function<void()>;
Q_DECLARE_METATYPE(LogCall)

class TestDebugLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesArePlainDebugText_data()
    {
        QTest::addColumn<LogCall>("call");
        QTest::addColumn<QString>("line");
        QTest::newRow("debug") << LogCall([] { logDebug(QStringLiteral("Firebase initialisiert")); })
                               << "DEBUG: Firebase initialisiert";
        QTest::newRow("error") << LogCall([] { logError(QStringLiteral("bei Firebase.initializeApp(): boom")); })
                               << "FEHLER bei Firebase.initializeApp(): boom";
        QTest::newRow("warning") << LogCall([] { logWarning(QStringLiteral("kein Nutzer")); })
                                 << "WARNUNG: kein Nutzer";
        QTest::newRow("component") << LogCall([] { logComponent(QStringLiteral("QuestionI18n"), QStringLiteral("3 Overlays")); })
                                   << "QuestionI18n: 3 Overlays";
        // Quotes, backslashes and line breaks from data go out unchanged, not escaped.
        QTest::newRow("unquoted") << LogCall([] { logDebug(QStringLiteral("\"a\\b\"\nzweite Zeile")); })
                                  << "DEBUG: \"a\\b\"\nzweite Zeile";
        QTest::newRow("empty text") << LogCall([] { logComponent(QStringLiteral("Sync"), QString()); })
                                    << "Sync: ";
    }

    void linesArePlainDebugText()
    {
        QFETCH(LogCall, call);
        QFETCH(QString, line);
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        call();
        // Put back before the checks: a failing QCOMPARE returns at once and would leave capture()
        // installed for the next rows.
        qInstallMessageHandler(previous);
        QCOMPARE(captured.size(), 1);
        // Errors and warnings are expected as debug messages too; only the prefix tells them
        // apart.
        QCOMPARE(captured.first().first, QtDebugMsg);
        QCOMPARE(captured.first().second, line);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDebugLog)
#include "tst_debug_log.moc"
