/*
 * Pins down the simulated command prompt from the bottom up: splitting a line into words, making a
 * typed path absolute, then whole commands and their effect on the folder tree. Slots ending in
 * _data supply rows to the test of the same name, while the other tests lead one shell through a
 * sequence in which later steps build on earlier ones. Each shell object holds its own tree and
 * starts with the same content, so changes made in one test are not seen in another. Output is
 * compared character for character, line ends included.
 */
#include "support/test_main.h"
#include "modules/cmd/services/cmd_shell.h"
#include "modules/console/services/console_words.h"

#include <QTest>

namespace {

// Has no trailing backslash, so the tests append one together with the rest of the path.
const QString kHome = QStringLiteral("C:\\Users\\user");

} // namespace

// The simulated command prompt: words, paths, case-insensitive lookups, commands and messages.
class TestCmdShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tokeniser_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        // The quoting mode travels as an int, a type Qt Test can store without registration, and
        // is cast back in tokeniser().
        QTest::addColumn<int>("quotes");
        const int dbl = int(ConsoleWords::Quotes::doubleOnly);
        const int both = int(ConsoleWords::Quotes::doubleAndSingle);
        QTest::newRow("blanks collapse") << "cd   a  b" << QStringList{"cd", "a", "b"} << dbl;
        // A closing quote does not end the word, only a blank outside quotes does: the quoted part
        // and the c after it become one word.
        QTest::newRow("double quotes group") << "echo \"a  b\"c" << QStringList{"echo", "a  bc"} << dbl;
        // A word without characters is dropped, so an empty argument cannot be passed this way.
        QTest::newRow("empty quotes give nothing") << "\"\"" << QStringList{} << dbl;
        QTest::newRow("single quotes are plain") << "echo 'a b'" << QStringList{"echo", "'a", "b'"} << dbl;
        QTest::newRow("tab is no separator") << "a\tb c" << QStringList{"a\tb", "c"} << dbl;
        QTest::newRow("unclosed runs to the end") << "echo \"a b" << QStringList{"echo", "a b"} << dbl;
        // Inside single quotes the double quotes are ordinary characters and stay in the word.
        QTest::newRow("single quotes group for git") << "git commit -m 'a \"b\"'" << QStringList{"git", "commit", "-m", "a \"b\""} << both;
        QTest::newRow("same quote closes") << "x \"it's\"" << QStringList{"x", "it's"} << both;
    }
    void tokeniser()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QFETCH(int, quotes);
        QCOMPARE(ConsoleWords::split(line, ConsoleWords::Quotes(quotes)), words);
    }

    // normalise() works on the text alone and knows no current folder, unlike resolve() below.
    void normalise_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "C:\\";
        // Blanks at the ends go, slashes become backslashes, the single dot vanishes, the double
        // dot cancels user, the drive letter is raised and the last separator is dropped.
        QTest::newRow("slashes and dots") << " c:/Users/./user/../x/ " << "C:\\Users\\x";
        QTest::newRow("no drive counts from C") << "Users\\user" << "C:\\Users\\user";
        // Going up from the root stays at the root, and the drive is kept.
        QTest::newRow("dotdot at root") << "D:\\..\\.." << "D:\\";
        QTest::newRow("drive alone") << "e:" << "E:\\";
        // Only the drive letter changes case here. The stored spelling of a folder comes in later,
        // when cd finds it in the tree.
        QTest::newRow("spelling kept") << "C:\\uSeRs" << "C:\\uSeRs";
    }
    void normalise()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(CmdShell::normalise(path), expected);
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty is cwd") << "  " << "C:\\Users\\user\\Documents";
        QTest::newRow("backslash is drive root") << "\\" << "C:\\";
        QTest::newRow("rooted") << "\\Temp" << "C:\\Temp";
        // Without a separator after the drive, the path still counts from that drive's root.
        QTest::newRow("other drive relative form") << "D:x" << "D:\\x";
        // Counted from Documents: the double dot cancels Documents, then Downloads and the file
        // follow.
        QTest::newRow("relative with dotdot") << "../Downloads/a.txt" << "C:\\Users\\user\\Downloads\\a.txt";
    }
    void resolve()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        // Starts below home, so results that depend on the current folder differ from those that
        // count from the root.
        CmdShell shell(kHome + QStringLiteral("\\Documents"));
        QCOMPARE(shell.resolve(argument), expected);
    }

    void startListingAndPrompt()
    {
        CmdShell shell(kHome);
        // cd without an argument prints the current folder and changes nothing.
        QCOMPARE(shell.exec("cd").output, kHome + "\r\n");
        const ConsoleShellResult dir = shell.exec("DIR");
        QCOMPARE(dir.exitCode, 0);
        // Listings use plain line feeds, while short messages end in a carriage return and line
        // feed. Both forms are pinned.
        QCOMPARE(dir.output, QStringLiteral(" Directory of C:\\Users\\user\n\n"
                                            "Desktop              <DIR>\n"
                                            "Documents            <DIR>\n"
                                            "Downloads            <DIR>\n"
                                            "Pictures             <DIR>\n"));
        // The switch is accepted without changing the layout. Files and folders are sorted
        // together and without regard to case: by character code, Projects would stand before
        // notes.txt.
        QCOMPARE(shell.exec("dir /w Documents").output,
                 QStringLiteral(" Directory of C:\\Users\\user\\Documents\n\nnotes.txt\nProjects             <DIR>\ntodo.txt\n"));
        // For a single file the name is printed as typed, not as stored.
        QCOMPARE(shell.exec("dir documents\\NOTES.TXT").output, QStringLiteral("NOTES.TXT\r\n"));
        QCOMPARE(shell.exec("dir nothing").output, QStringLiteral("File Not Found\r\n"));
    }

    void caseInsensitiveNavigation()
    {
        CmdShell shell(kHome);
        QCOMPARE(shell.exec("cd documents").exitCode, 0);
        QCOMPARE(shell.cwd(), kHome + "\\Documents");  // stored spelling
        shell.exec("cD ..");
        QCOMPARE(shell.cwd(), kHome);
        shell.exec("cd \\");
        QCOMPARE(shell.cwd(), QStringLiteral("C:\\"));
        shell.exec("cd ..");
        QCOMPARE(shell.cwd(), QStringLiteral("C:\\"));
        // Changes the drive as well as the folder, with no further switch.
        QCOMPARE(shell.exec("cd D:").exitCode, 0);
        QCOMPARE(shell.cwd(), QStringLiteral("D:\\"));
        QCOMPARE(shell.exec("dir").output, QStringLiteral(" Directory of D:\\\n\n"));
        const ConsoleShellResult bad = shell.exec("cd C:\\nowhere");
        QCOMPARE(bad.output, QStringLiteral("The system cannot find the path specified.\r\n"));
        QCOMPARE(bad.exitCode, 1);
        QCOMPARE(shell.exec("cd C:\\Users\\user\\Documents\\notes.txt").exitCode, 1);
        // Neither the missing folder nor the file moved the shell: a failed cd leaves the current
        // folder as it was.
        QCOMPARE(shell.cwd(), QStringLiteral("D:\\"));
    }

    void simpleCommands_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        // The message shows the command name in lower case, whatever was typed.
        QTest::newRow("unknown in lower case")
            << "FOO bar" << "'foo' is not recognized as an internal or external command,\r\noperable program or batch file.\r\n" << 1;
        // echo works on the split words: the quotes are gone, but the two blanks they protected
        // remain.
        QTest::newRow("echo keeps quoted blanks") << "echo \"a  b\"" << "a  b\r\n" << 0;
        QTest::newRow("echo alone") << "echo" << "\r\n" << 0;
        QTest::newRow("ver") << "VER" << "Microsoft Windows [Version 10.0.19045.0]\r\n" << 0;
        QTest::newRow("whoami") << "whoami" << "user\r\n" << 0;
        QTest::newRow("blank line") << "   " << "" << 0;
        QTest::newRow("type folder") << "type Documents" << "Access is denied.\r\n" << 1;
        QTest::newRow("type missing") << "type x.txt" << "The system cannot find the file specified.\r\n" << 1;
        QTest::newRow("type without argument") << "type" << "The syntax of the command is incorrect.\r\n" << 1;
        QTest::newRow("type file in any case") << "type DOCUMENTS\\projects\\README.txt" << "Project readme\r\nWelcome to Projects.\r\n" << 0;
        QTest::newRow("del folder") << "del Documents" << "Could Not Find file\r\n" << 1;
        // The lookup ignores case and finds Documents, yet the message repeats the typed name.
        QTest::newRow("md existing keeps typed name") << "md documents" << "A subdirectory or file documents already exists.\r\n" << 1;
        QTest::newRow("copy missing source") << "copy x.txt y.txt" << "The system cannot find the file specified.\r\n" << 1;
        QTest::newRow("copy one argument") << "copy x.txt" << "The syntax of the command is incorrect.\r\n" << 1;
        QTest::newRow("move missing source") << "move x.txt Documents" << "The system cannot find the file specified.\r\n" << 1;
        QTest::newRow("rd not empty") << "rd Documents" << "The directory is not empty.\r\n" << 1;
        QTest::newRow("rd a file") << "rd Documents\\notes.txt" << "The system cannot find the file specified.\r\n" << 1;
    }
    void simpleCommands()
    {
        QFETCH(QString, line);
        CmdShell shell(kHome);
        const ConsoleShellResult result = shell.exec(line);
        QTEST(result.output, "output");
        QTEST(result.exitCode, "exitCode");
        // Clearing is reported as a flag beside an empty output; the caller has to empty its own
        // screen. No command in the table may raise it.
        QVERIFY(!result.clearScreen);
        QVERIFY(!shell.exec("cls").output.size());
        QVERIFY(shell.exec("cls").clearScreen);
    }

    void createCopyMoveDelete()
    {
        CmdShell shell(kHome);
        // Creates the missing parents too: a, then b in it, then c.
        QCOMPARE(shell.exec("mkdir a\\b\\c").exitCode, 0);
        QCOMPARE(shell.exec("cd A\\B\\C").exitCode, 0);
        shell.exec("cd \\Users\\user");
        shell.exec("mkdir Homework");
        QVERIFY(shell.isFolder("C:\\users\\USER\\HOMEWORK"));
        QCOMPARE(shell.exec("rd homework").exitCode, 0);
        QVERIFY(!shell.exists(kHome + "\\Homework"));
        // Works because Desktop starts out empty; a folder with content is refused.
        QCOMPARE(shell.exec("rd Desktop").exitCode, 0);

        // The target is an existing folder, so the copy goes into it under its old name.
        QCOMPARE(shell.exec("copy Documents\\notes.txt Documents\\Projects").output, QStringLiteral("        1 file(s) copied.\r\n"));
        QCOMPARE(shell.fileContent(kHome + "\\Documents\\Projects\\notes.txt"), shell.fileContent(kHome + "\\Documents\\notes.txt"));

        QCOMPARE(shell.exec("move Downloads\\archive.txt Documents").output, QStringLiteral("        1 file(s) moved.\r\n"));
        QVERIFY(shell.fileContent(kHome + "\\Documents\\archive.txt"));
        QVERIFY(!shell.exists(kHome + "\\Downloads\\archive.txt"));
        // The target resolves to the source itself. The move counts as done, and the file must
        // survive it.
        QCOMPARE(shell.exec("move Documents\\notes.txt Documents").output, QStringLiteral("        1 file(s) moved.\r\n"));
        QVERIFY(shell.fileContent(kHome + "\\Documents\\notes.txt"));

        // A whole folder moves with everything below it.
        QCOMPARE(shell.exec("move Documents\\Projects Pictures").exitCode, 0);
        QCOMPARE(shell.fileContent(kHome + "\\Pictures\\Projects\\readme.txt"), QStringLiteral("Project readme\r\nWelcome to Projects.\r\n"));
        QVERIFY(!shell.exists(kHome + "\\Documents\\Projects"));

        QCOMPARE(shell.exec("del documents\\TODO.txt").exitCode, 0);
        QVERIFY(!shell.exists(kHome + "\\Documents\\todo.txt"));
        // Same command under its other name; the file is already gone, so it reports a failure.
        QCOMPARE(shell.exec("erase documents\\todo.txt").output, QStringLiteral("Could Not Find file\r\n"));
    }

    // A folder never moves into itself, and nothing is ever made below a file.
    void refusesToCorruptTheTree_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("output");
        QTest::newRow("move into itself") << "move Documents Documents\\Projects" << "Access is denied.\r\n";
        // The check for a target inside the source has to ignore case too, or this spelling would
        // slip past it.
        QTest::newRow("move into own child by other case") << "move documents DOCUMENTS\\Projects\\x" << "Access is denied.\r\n";
        // The parent of the target is a file, so there is no folder to put anything in.
        QTest::newRow("move below a file") << "move Downloads\\archive.txt Documents\\notes.txt\\a.txt"
                                           << "The system cannot find the path specified.\r\n";
        QTest::newRow("move folder onto a file") << "move Pictures Documents\\notes.txt" << "Access is denied.\r\n";
        QTest::newRow("mkdir below a file") << "mkdir Documents\\notes.txt\\sub" << "The system cannot find the path specified.\r\n";
        QTest::newRow("copy below a file") << "copy Documents\\todo.txt Documents\\notes.txt\\x.txt"
                                           << "The system cannot find the path specified.\r\n";
    }
    void refusesToCorruptTheTree()
    {
        QFETCH(QString, line);
        QFETCH(QString, output);
        CmdShell shell(kHome);
        // Never runs a command, so it shows what the tree looked like before.
        CmdShell untouched(kHome);
        const ConsoleShellResult result = shell.exec(line);
        QCOMPARE(result.output, output);
        QCOMPARE(result.exitCode, 1);
        // Message and exit code alone would not reveal a half-finished change. The list therefore
        // mixes paths that exist with places where a wrong move or mkdir would have left
        // something, such as Documents inside its own Projects.
        for (const QString probe : {"Documents", "Documents\\Projects", "Documents\\Projects\\readme.txt", "Documents\\notes.txt",
                                     "Documents\\notes.txt\\sub", "Documents\\Projects\\Documents", "Pictures"}) {
            const QString path = kHome + u'\\' + probe;
            QCOMPARE(shell.exists(path), untouched.exists(path));
            QCOMPARE(shell.isFolder(path), untouched.isFolder(path));
            QCOMPARE(shell.fileContent(path), untouched.fileContent(path));
        }
    }
};

// No window is needed here: the tests call the shell and the word splitter directly.
VELTARO_TEST_GUILESS_MAIN(TestCmdShell)
#include "tst_cmd_shell.moc"
