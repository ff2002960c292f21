/*
 * Runs typed command lines through LinuxShell and compares output, exit code and the resulting
 * folder tree with fixed expectations. Three tests are table-driven: Qt Test calls the function
 * ending in _data to fill the rows, then runs the test of the same name once per row on a newly
 * built shell. The two others send a sequence of commands to one shell, so every step builds on
 * the working folder and tree that the steps before it left. The expectations rely on a new shell
 * starting with the same built-in folders and files.
 */
#include "support/test_main.h"
#include "modules/linux/services/linux_shell.h"

#include <QTest>

namespace {

// The folder that "~" and a bare cd lead to. Many expected texts below spell this path out, so a
// change here has to be made there too.
const QString kHome = QStringLiteral("/home/user");

} // namespace

// The simulated bash: messages with resolved paths, exit codes, listing order, find and grep.
class TestLinuxShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The column names and types must match the QFETCH and QTEST calls of the test, because Qt
    // Test looks them up by string at run time.
    void normaliseAndResolve_data()
    {
        QTest::addColumn<QString>("cwd");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty is cwd") << "/tmp" << "" << "/tmp";
        QTest::newRow("tilde") << "/tmp" << "~" << "/home/user";
        QTest::newRow("tilde path") << "/tmp" << "~/Documents/./x" << "/home/user/Documents/x";
        // A tilde stands for the home folder only at the start of the argument; anywhere else it
        // is an ordinary character.
        QTest::newRow("tilde inside is a name") << "/tmp" << "a~" << "/tmp/a~";
        // Going up from the root stays at the root: "a" is entered and left, the second ".." has
        // no effect, then "b" and "c" follow. The doubled and the trailing slash add no segment.
        QTest::newRow("absolute with dotdot") << "/tmp" << "/a/../../b//c/" << "/b/c";
        QTest::newRow("relative up twice") << "/home/user/Documents/Projects" << "../.." << "/home/user";
    }
    void normaliseAndResolve()
    {
        QFETCH(QString, cwd);
        QFETCH(QString, argument);
        LinuxShell shell(cwd);
        // Resolving works on the text alone: "/b/c" is a valid result although the simulated root
        // holds no "b".
        QTEST(shell.resolve(argument), "expected");
    }

    // Error messages arrive in the same output text as normal results, and the whole text is
    // compared, final newline included. The exit code tells the cases apart: 127 for an unknown
    // command, 2 for errors of ls and grep, 1 for the other failures.
    void commands_data()
    {
        QTest::addColumn<QString>("cwd");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        const QString h = kHome;
        QTest::newRow("case matters") << h << "Pwd" << "bash: Pwd: command not found\n" << 127;
        QTest::newRow("pwd") << h << "pwd" << "/home/user\n" << 0;
        QTest::newRow("uname ignores arguments") << h << "uname -a" << "Linux Veltaro 6.1.0\n" << 0;
        QTest::newRow("echo has no redirection") << h << "echo hi > f.txt" << "hi > f.txt\n" << 0;
        // Names are ordered by character code and joined by two spaces. Capitals therefore come
        // before small letters, and the dot of .bashrc comes before both.
        QTest::newRow("ls sorted by code") << h << "ls" << "Desktop  Documents  Downloads  Pictures\n" << 0;
        QTest::newRow("ls hidden first") << h << "ls -a" << ".bashrc  Desktop  Documents  Downloads  Pictures\n" << 0;
        QTest::newRow("ls root") << h << "ls /" << "etc  home  tmp  var\n" << 0;
        QTest::newRow("ls empty folder") << h << "ls Desktop" << "" << 0;
        QTest::newRow("ls a file") << h << "ls Documents/notes.txt" << "notes.txt\n" << 0;
        QTest::newRow("ls missing") << h << "ls nothing" << "ls: cannot access '/home/user/nothing': No such file or directory\n" << 2;
        // Shows the code order with mixed case: "P" sorts before "n", so Projects leads notes.txt.
        // The option -a adds no "." or ".." entries.
        QTest::newRow("ls -l")
            << h + "/Documents" << "ls -al"
            << "drwxr-xr-x 1 user user 4096 Projects\n-rw-r--r-- 1 user user 128 notes.txt\n-rw-r--r-- 1 user user 128 todo.txt\n" << 0;
        // cd repeats the path as it was typed, whereas ls, cat and the file commands report the
        // resolved absolute path.
        QTest::newRow("cd typed path in message") << h << "cd ../nowhere" << "bash: cd: ../nowhere: No such file or directory\n" << 1;
        // The file exists, as the cat row for it shows, yet cd gives the same message as for a
        // missing path.
        QTest::newRow("cd to a file") << h << "cd /etc/hostname" << "bash: cd: /etc/hostname: No such file or directory\n" << 1;
        QTest::newRow("cat folder") << h << "cat Documents" << "cat: /home/user/Documents: Is a directory\n" << 1;
        QTest::newRow("cat missing") << "/tmp" << "cat x" << "cat: /tmp/x: No such file or directory\n" << 1;
        QTest::newRow("cat no operand") << h << "cat" << "cat: missing file operand\n" << 1;
        QTest::newRow("cat hostname") << h << "cat /etc/hostname" << "Veltaro\n" << 0;
        QTest::newRow("grep hit") << h << "grep error /var/log/syslog" << "error: disk almost full\n" << 0;
        QTest::newRow("grep several lines") << h << "grep u /var/log/syslog" << "user login\nnetwork up\nerror: disk almost full\n" << 0;
        // No match is exit code 1 with empty output; code 2 is kept for a missing operand or an
        // unusable file.
        QTest::newRow("grep case matters") << h << "grep Error /var/log/syslog" << "" << 1;
        QTest::newRow("grep no file") << h << "grep error" << "grep: missing pattern or file\n" << 2;
        QTest::newRow("grep folder") << h << "grep x Documents" << "grep: /home/user/Documents: No such file or directory\n" << 2;
        QTest::newRow("find by part of name") << h << "find . -name notes" << "/home/user/Documents/notes.txt\n" << 0;
        QTest::newRow("find from root") << h << "find / -name hostname" << "/etc/hostname\n" << 0;
        // The star is dropped and the rest is searched for as part of the name, so "*.txt" becomes
        // ".txt". Projects/readme.txt comes first because "P" sorts before "n" and "t".
        QTest::newRow("find star removed") << h + "/Documents" << "find . -name *.txt"
                                           << "/home/user/Documents/Projects/readme.txt\n/home/user/Documents/notes.txt\n"
                                              "/home/user/Documents/todo.txt\n"
                                           << 0;
        QTest::newRow("find without name lists the start too") << h << "find /var" << "/var\n/var/log\n/var/log/syslog\n" << 0;
        // Here "-name" itself is taken as the start path. Nothing exists there, so the result is
        // empty, still with exit code 0.
        QTest::newRow("find start is the first argument") << h << "find -name notes.txt" << "" << 0;
        QTest::newRow("rm folder") << h << "rm Documents" << "rm: cannot remove '/home/user/Documents': Is a directory\n" << 1;
        // rm skips words that begin with a dash, so "x" is the operand; with "-r" alone no operand
        // remains.
        QTest::newRow("rm missing") << h << "rm -f x" << "rm: cannot remove '/home/user/x': No such file or directory\n" << 1;
        QTest::newRow("rm only options") << h << "rm -r" << "rm: missing operand\n" << 1;
        QTest::newRow("rmdir not empty") << h << "rmdir Documents" << "rmdir: failed to remove '/home/user/Documents': Directory not empty\n" << 1;
        QTest::newRow("rmdir file") << h << "rmdir .bashrc" << "rmdir: failed to remove '/home/user/.bashrc': No such file or directory\n" << 1;
        QTest::newRow("mkdir exists") << h << "mkdir Documents" << "mkdir: cannot create directory '/home/user/Documents': File exists\n" << 1;
        QTest::newRow("touch no parent") << h << "touch nowhere/x.txt" << "touch: cannot touch '/home/user/nowhere/x.txt': No such file or directory\n" << 1;
        QTest::newRow("touch folder") << h << "touch Documents" << "touch: cannot touch '/home/user/Documents': Is a directory\n" << 1;
        // Desktop has no entries, so this row proves that a folder is recognised as such even when
        // nothing lies below it.
        QTest::newRow("touch empty folder") << h << "touch Desktop" << "touch: cannot touch '/home/user/Desktop': Is a directory\n" << 1;
        QTest::newRow("cp missing") << h << "cp a b" << "cp: cannot stat '/home/user/a': No such file or directory\n" << 1;
        // A folder is not copied; it is reported as if the source were missing.
        QTest::newRow("cp folder") << h << "cp Documents x" << "cp: cannot stat '/home/user/Documents': No such file or directory\n" << 1;
        QTest::newRow("mv missing") << h << "mv a b" << "mv: cannot stat '/home/user/a': No such file or directory\n" << 1;
        QTest::newRow("mv one operand") << h << "mv a" << "mv: missing file operand\n" << 1;
    }
    void commands()
    {
        QFETCH(QString, cwd);
        QFETCH(QString, line);
        LinuxShell shell(cwd);
        const ConsoleShellResult result = shell.exec(line);
        QTEST(result.output, "output");
        QTEST(result.exitCode, "exitCode");
        // None of the rows may ask for a cleared screen; clearAndNavigation covers the command
        // that does.
        QVERIFY(!result.clearScreen);
    }

    void clearAndNavigation()
    {
        LinuxShell shell(QStringLiteral("/tmp"));
        QVERIFY(shell.exec("clear").clearScreen);
        shell.exec("cd");
        QCOMPARE(shell.cwd(), kHome);
        // The quoted part and the text after it form one word. From the home folder it goes down
        // two levels, up two, then into Documents.
        shell.exec("cd \"Documents/Projects/../..\"/Documents");
        QCOMPARE(shell.cwd(), kHome + "/Documents");
        shell.exec("cd ~/Downloads");
        QCOMPARE(shell.cwd(), kHome + "/Downloads");
        shell.exec("cd /");
        QCOMPARE(shell.cwd(), QStringLiteral("/"));
        // One line for each of etc, home, tmp and var, with no total line before them.
        QCOMPARE(shell.exec("ls -l").output.count(u'\n'), 4);
    }

    // The order of the steps matters: later commands use relative paths and files that earlier
    // ones created or moved.
    void changesTheTree()
    {
        LinuxShell shell(kHome);
        // Missing parent folders are made without any option.
        QCOMPARE(shell.exec("mkdir a/b/c").exitCode, 0);
        QVERIFY(shell.isFolder(kHome + "/a/b"));
        QVERIFY(shell.isFolder(kHome + "/a/b/c"));
        // Unlike rm, mkdir knows no options, so "-p" becomes a folder name.
        QCOMPARE(shell.exec("mkdir -p x").exitCode, 0);
        QVERIFY(shell.isFolder(kHome + "/-p"));

        QCOMPARE(shell.exec("mkdir empty").exitCode, 0);
        QCOMPARE(shell.exec("rmdir empty").exitCode, 0);
        QVERIFY(!shell.exists(kHome + "/empty"));
        // A hidden file counts as content, so rmdir must refuse the folder.
        shell.exec("mkdir hidden");
        shell.exec("touch hidden/.keep");
        QCOMPARE(shell.exec("rmdir hidden").exitCode, 1);

        QCOMPARE(shell.exec("touch Documents/report.txt").exitCode, 0);
        QCOMPARE(shell.fileContent(kHome + "/Documents/report.txt"), QString(""));
        // Touching an existing file must leave its text alone; only a new file starts empty.
        QCOMPARE(shell.exec("touch Documents/notes.txt").exitCode, 0);
        QVERIFY(shell.fileContent(kHome + "/Documents/notes.txt")->startsWith("Meeting notes"));

        // The target is an existing folder, so the copy goes inside it under the source's own
        // name.
        QCOMPARE(shell.exec("cp Documents/notes.txt Documents/Projects").exitCode, 0);
        QCOMPARE(shell.fileContent(kHome + "/Documents/Projects/notes.txt"), shell.fileContent(kHome + "/Documents/notes.txt"));
        QCOMPARE(shell.exec("cd Documents").exitCode, 0);
        // Source and target resolve to the same path. The move must end silently and must not lose
        // the file, which a plain copy-then-remove would do.
        QCOMPARE(shell.exec("mv notes.txt .").output, QString());
        QVERIFY(shell.fileContent(kHome + "/Documents/notes.txt"));
        shell.exec("cd");
        QCOMPARE(shell.exec("mv Downloads/archive.txt Documents/").exitCode, 0);
        QVERIFY(shell.fileContent(kHome + "/Documents/archive.txt"));
        QVERIFY(!shell.exists(kHome + "/Downloads/archive.txt"));
        // Stuff does not exist yet, so this is a rename. Everything below the folder has to move
        // along, which the nested readme.txt proves.
        QCOMPARE(shell.exec("mv Documents Stuff").exitCode, 0);
        QCOMPARE(shell.fileContent(kHome + "/Stuff/Projects/readme.txt"), QStringLiteral("Project readme\nWelcome to Projects.\n"));
        QVERIFY(!shell.exists(kHome + "/Documents"));

        QCOMPARE(shell.exec("rm -rf Stuff").exitCode, 0);
        QVERIFY(!shell.exists(kHome + "/Stuff"));
        // Looks at a deep path as well, since removing only the folder's own entry would leave its
        // descendants behind.
        QVERIFY(!shell.exists(kHome + "/Stuff/Projects/readme.txt"));
        QCOMPARE(shell.exec("rm /etc/hostname").exitCode, 0);
        QVERIFY(!shell.exists("/etc/hostname"));
    }

    // A folder never moves into itself, and nothing is ever made below a file.
    void refusesToCorruptTheTree_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("output");
        // Projects exists, so the source name is appended to the target first, giving
        // Documents/Projects/Documents. That result lies below the source and is refused.
        QTest::newRow("mv into own child") << "mv Documents Documents/Projects"
                                           << "mv: cannot move '/home/user/Documents' to a subdirectory of itself, "
                                              "'/home/user/Documents/Projects/Documents'\n";
        // Here the last segment does not exist, so it is the new name itself, and the message ends
        // in Documents/x.
        QTest::newRow("mv into itself by new name") << "mv Documents Documents/x"
                                                    << "mv: cannot move '/home/user/Documents' to a subdirectory of itself, "
                                                       "'/home/user/Documents/x'\n";
        QTest::newRow("mv below a file") << "mv Downloads/archive.txt Documents/notes.txt/a"
                                         << "mv: cannot stat '/home/user/Documents/notes.txt/a': Not a directory\n";
        QTest::newRow("mv folder onto a file") << "mv Pictures Documents/notes.txt"
                                               << "mv: cannot overwrite non-directory '/home/user/Documents/notes.txt' with directory "
                                                  "'/home/user/Pictures'\n";
        QTest::newRow("mkdir below a file") << "mkdir Documents/notes.txt/sub"
                                            << "mkdir: cannot create directory '/home/user/Documents/notes.txt/sub': Not a directory\n";
        QTest::newRow("cp below a file") << "cp Documents/todo.txt Documents/notes.txt/x"
                                         << "cp: cannot stat '/home/user/Documents/notes.txt/x': Not a directory\n";
        // touch words this case as a missing path, while mkdir, cp and mv say "Not a directory".
        QTest::newRow("touch below a file") << "touch Documents/notes.txt/x"
                                            << "touch: cannot touch '/home/user/Documents/notes.txt/x': No such file or directory\n";
    }
    void refusesToCorruptTheTree()
    {
        QFETCH(QString, line);
        LinuxShell shell(kHome);
        // A second shell that receives no command serves as the reference for the starting tree.
        LinuxShell untouched(kHome);
        const ConsoleShellResult result = shell.exec(line);
        QTEST(result.output, "output");
        // Every refusal in the table ends with 1, so the rows carry no exit code column.
        QCOMPARE(result.exitCode, 1);
        // The probes cover sources and targets of the refused commands, a nested file, and paths
        // such as Documents/notes.txt/sub that would appear if a command were wrongly carried out.
        // Comparing with the reference catches both lost and added entries.
        for (const QString probe : {"Documents", "Documents/Projects", "Documents/Projects/readme.txt", "Documents/notes.txt",
                                     "Documents/notes.txt/sub", "Documents/Projects/Documents", "Pictures", "Downloads/archive.txt"}) {
            const QString path = kHome + u'/' + probe;
            QCOMPARE(shell.exists(path), untouched.exists(path));
            QCOMPARE(shell.isFolder(path), untouched.isFolder(path));
            QCOMPARE(shell.fileContent(path), untouched.fileContent(path));
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestLinuxShell)
#include "tst_linux_shell.moc"
