/*
 * Proves that the tasks of the three console courses can be solved by their intended commands, and
 * that output tasks cannot be solved by other ways of printing the same text. Most tests find a
 * task by id, build a shell from its starting state, run lines through solves() and let the
 * shell's own checkTask() judge the last output together with what the shell remembers. Shells
 * keep their state between lines, so cases get a shell of their own unless carrying on is the
 * point. The last test alters copies of tasks to reach rules that the catalogue entries do not
 * show by themselves.
 */
#include "support/test_main.h"
#include "modules/cmd/data/cmd_catalog.h"
#include "modules/cmd/services/cmd_shell.h"
#include "modules/git/data/git_catalog.h"
#include "modules/git/services/git_shell.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/linux/services/linux_shell.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps the list's order, so comparing the result pins the order of the tasks as well as their
// presence.
template <class Task>
QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &t : tasks)
        ids << t.id;
    return ids;
}

// The result refers into the given list, which therefore has to outlive it. An unknown id ends the
// whole program, since there is no task to return.
template <class Task>
const Task &byId(const QList<Task> &tasks, const QString &id)
{
    for (const Task &t : tasks)
        if (t.id == id)
            return t;
    qFatal("no task %s", qPrintable(id));
}

// Runs the lines and reports whether the check holds after the last one, on its output.
template <class Shell, class Task>
bool solves(Shell &shell, const Task &task, const QStringList &lines)
{
    // Only the last line's output reaches the check; earlier lines count through the state they
    // leave in the shell. A second call on the same shell carries on from that state.
    QString last;
    for (const QString &line : lines)
        last = shell.exec(line).output;
    return shell.checkTask(task, last);
}

// Runs a line that prints the task's expected texts through another command than the task's
// own: the check refuses it, and would take the same output from the task's own command.
template <class Shell, class Task>
void refusesPrintedText(Shell &shell, const Task &task, const QString &line)
{
    // A task that names no command would accept the text from anywhere, and the rest of this
    // helper would prove nothing.
    QVERIFY(task.outputCommand);
    const QString output = shell.exec(line).output;
    QVERIFY(!shell.checkTask(task, output));
    // The rule is lifted on a copy, so the catalogue stays unchanged. That the same shell and
    // output now pass shows the refusal came from the command and not from a mismatch in the text.
    Task anyCommand = task;
    anyCommand.outputCommand = std::nullopt;
    QVERIFY2(shell.checkTask(anyCommand, output), qPrintable(output));
}

} // namespace

// The three catalogues, their checks, and a model solution for every task.
class TestConsoleCatalogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogueShape()
    {
        // The same totals are checked in the screen tests, so both places change together.
        QCOMPARE(CmdCatalog::all().size(), 18);
        QCOMPARE(LinuxCatalog::all().size(), 24);
        QCOMPARE(GitCatalog::all().size(), 15);
        QCOMPARE(idsOf(CmdCatalog::tasksFor(CmdChapter::listing)), (QStringList{"cmd_dir_01", "cmd_dir_02", "cmd_dir_03"}));
        QCOMPARE(idsOf(LinuxCatalog::tasksFor(LinuxChapter::search)), (QStringList{"find_01", "grep_01", "grep_02"}));
        // No chapter may be empty, or the course would show one without tasks.
        for (CmdChapter c : CmdCatalog::chapters())
            QVERIFY(!CmdCatalog::tasksFor(c).isEmpty());
        for (LinuxChapter c : LinuxCatalog::chapters())
            QVERIFY(!LinuxCatalog::tasksFor(c).isEmpty());
        for (GitChapter c : GitCatalog::chapters())
            QVERIFY(!GitCatalog::tasksFor(c).isEmpty());
        const QStringList all = CmdCatalog::taskIds() + LinuxCatalog::taskIds() + GitCatalog::taskIds();
        // Ids must be unique across the courses, not just within one: the 18, 24 and 15 ids must
        // leave a set of 57.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
        // Every task carries a lesson and a hint; lessons never end in a line break.
        for (const CmdTask &t : CmdCatalog::all())
            QVERIFY(t.hint && !t.explanation.isEmpty() && !t.explanation.endsWith(u'\n'));
        const LinuxTask &nav01 = byId(LinuxCatalog::all(), "nav_01");
        // Compared in full, so the empty line, the indented example and the missing final line
        // break are all pinned.
        QCOMPARE(nav01.explanation, QStringLiteral("pwd bedeutet „print working directory“: Es zeigt den vollständigen Pfad des aktuellen "
                                                   "Ordners.\n\nBeispiel, wenn du in Mail wärst:\n  pwd\nAusgabe z. B. /home/user/Mail"));
        QVERIFY(byId(GitCatalog::all(), "git_c01").explanation.contains("  git commit -m \"Startseite ergänzt\"\n"));
        // The chapter name is the enumerator's own spelling, not a text for display.
        QCOMPARE(CmdCatalog::chapterName(CmdChapter::createMove), QStringLiteral("createMove"));
    }

    // One row for each task, with the shortest intended solution. A new task needs a row of its
    // own here.
    void cmdTasksSolve_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("cmd_nav_01") << "cmd_nav_01" << QStringList{"cd"};
        QTest::newRow("cmd_nav_02") << "cmd_nav_02" << QStringList{"cd Documents"};
        // Typed in lower case on purpose: the prompt has to find Documents and Projects all the
        // same.
        QTest::newRow("cmd_nav_03") << "cmd_nav_03" << QStringList{"cd documents\\projects"};
        QTest::newRow("cmd_nav_04") << "cmd_nav_04" << QStringList{"cd .."};
        QTest::newRow("cmd_nav_05") << "cmd_nav_05" << QStringList{"cd C:\\Users\\user\\Downloads"};
        QTest::newRow("cmd_dir_01") << "cmd_dir_01" << QStringList{"dir"};
        QTest::newRow("cmd_dir_02") << "cmd_dir_02" << QStringList{"dir Documents"};
        QTest::newRow("cmd_dir_03") << "cmd_dir_03" << QStringList{"dir C:\\Users\\user\\Documents\\Projects"};
        QTest::newRow("cmd_type_01") << "cmd_type_01" << QStringList{"type Documents\\notes.txt"};
        QTest::newRow("cmd_type_02") << "cmd_type_02" << QStringList{"type C:\\Users\\user\\Documents\\todo.txt"};
        QTest::newRow("cmd_type_03") << "cmd_type_03" << QStringList{"type Documents\\Projects\\readme.txt"};
        QTest::newRow("cmd_path_01") << "cmd_path_01" << QStringList{"cd .."};
        QTest::newRow("cmd_path_02") << "cmd_path_02" << QStringList{"cd C:\\Temp"};
        QTest::newRow("cmd_path_03") << "cmd_path_03" << QStringList{"cd ..\\.."};
        QTest::newRow("cmd_mk_01") << "cmd_mk_01" << QStringList{"mkdir Homework"};
        // The bare file name works only because the shell starts in the task's own folder.
        QTest::newRow("cmd_mk_02") << "cmd_mk_02" << QStringList{"copy notes.txt notes_copy.txt"};
        QTest::newRow("cmd_mk_03") << "cmd_mk_03" << QStringList{"move Downloads\\archive.txt Documents"};
        QTest::newRow("cmd_mk_04") << "cmd_mk_04" << QStringList{"del Downloads\\archive.txt"};
    }
    void cmdTasksSolve()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, lines);
        const CmdTask &task = byId(CmdCatalog::all(), id);
        // With nothing run and no output the check must fail, otherwise the task would be solved
        // on opening. It gets its own shell, so the solution below starts from an unused one.
        CmdShell fresh(task.startCwd);
        QVERIFY(!fresh.checkTask(task, QString()));
        CmdShell shell(task.startCwd);
        QVERIFY(solves(shell, task, lines));
    }

    // Same layout as the prompt's table, but the names must match in case, as Linux paths do.
    void linuxTasksSolve_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nav_01") << "nav_01" << QStringList{"pwd"};
        QTest::newRow("nav_02") << "nav_02" << QStringList{"cd Documents"};
        QTest::newRow("nav_03") << "nav_03" << QStringList{"cd Documents/Projects"};
        QTest::newRow("nav_04") << "nav_04" << QStringList{"cd .."};
        QTest::newRow("nav_05") << "nav_05" << QStringList{"cd /home/user/Downloads"};
        QTest::newRow("ls_01") << "ls_01" << QStringList{"ls"};
        QTest::newRow("ls_02") << "ls_02" << QStringList{"ls Documents"};
        QTest::newRow("ls_03") << "ls_03" << QStringList{"ls -l"};
        QTest::newRow("ls_04") << "ls_04" << QStringList{"ls -a"};
        QTest::newRow("cat_01") << "cat_01" << QStringList{"cat /home/user/Documents/notes.txt"};
        QTest::newRow("cat_02") << "cat_02" << QStringList{"cat Documents/todo.txt"};
        QTest::newRow("cat_03") << "cat_03" << QStringList{"cat /home/user/Documents/Projects/readme.txt"};
        QTest::newRow("path_01") << "path_01" << QStringList{"cd ~"};
        QTest::newRow("path_02") << "path_02" << QStringList{"cd /tmp"};
        // cd without an argument goes home, just like the tilde in path_01; at the prompt it only
        // prints the folder.
        QTest::newRow("path_03") << "path_03" << QStringList{"cd"};
        QTest::newRow("path_04") << "path_04" << QStringList{"cd ../.."};
        QTest::newRow("mk_01") << "mk_01" << QStringList{"mkdir Homework"};
        QTest::newRow("mk_02") << "mk_02" << QStringList{"touch Documents/report.txt"};
        QTest::newRow("mk_03") << "mk_03" << QStringList{"cp notes.txt notes_copy.txt"};
        QTest::newRow("mk_04") << "mk_04" << QStringList{"mv Downloads/archive.txt Documents/"};
        QTest::newRow("mk_05") << "mk_05" << QStringList{"rm Downloads/archive.txt"};
        QTest::newRow("find_01") << "find_01" << QStringList{"find /home/user -name notes.txt"};
        QTest::newRow("grep_01") << "grep_01" << QStringList{"grep error /var/log/syslog"};
        QTest::newRow("grep_02") << "grep_02" << QStringList{"grep Meeting Documents/notes.txt"};
    }
    void linuxTasksSolve()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, lines);
        const LinuxTask &task = byId(LinuxCatalog::all(), id);
        // As with the prompt: unsolved at the start, solved after the lines.
        LinuxShell fresh(task.startCwd);
        QVERIFY(!fresh.checkTask(task, QString()));
        LinuxShell shell(task.startCwd);
        QVERIFY(solves(shell, task, lines));
    }

    // A task that teaches a command is solved by that command's output only: echo or find
    // printing the expected text does not count.
    void linuxTaughtCommandOnly_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("solved");
        QTest::newRow("echo in Documents") << "nav_01" << QStringList{"cd Documents", "echo /home/user"} << false;
        QTest::newRow("echo at home") << "nav_01" << QStringList{"echo /home/user"} << false;
        // Prints /home/user/Documents, which contains the path that pwd would show, and is still
        // refused.
        QTest::newRow("find") << "nav_01" << QStringList{"find /home/user -name Documents"} << false;
        QTest::newRow("pwd after moving back") << "nav_01" << QStringList{"cd Documents", "cd ..", "pwd"} << true;
        QTest::newRow("echo the names") << "ls_01" << QStringList{"echo Documents Downloads"} << false;
        // The task asks for ls; options that print more around the expected names do no harm.
        QTest::newRow("ls -l") << "ls_01" << QStringList{"ls -l"} << true;
        // The empty line replaces the output of pwd with nothing, and the last line is the one
        // judged.
        QTest::newRow("pwd, then an empty line") << "nav_01" << QStringList{"pwd", ""} << false;
    }
    void linuxTaughtCommandOnly()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, lines);
        const LinuxTask &task = byId(LinuxCatalog::all(), id);
        LinuxShell shell(task.startCwd);
        QTEST(solves(shell, task, lines), "solved");
    }

    // Every output task of every course wants its command: the expected texts printed by echo
    // (in git, where there is no echo, as the name of a new branch) solve none of them.
    void printedTextSolvesNoOutputTask_data()
    {
        // The rows are built from the catalogues, so a new output task is covered without an edit
        // here.
        QTest::addColumn<QString>("id");
        const auto add = [](const QString &id, const QStringList &expected) {
            QTest::newRow(qPrintable(id)) << id;
            // An output task without texts would have nothing to print, and the test below reads
            // expectedOutput without asking whether it is set. A missing list and an empty one
            // both fail here.
            QVERIFY(!expected.isEmpty());
        };
        for (const CmdTask &t : CmdCatalog::all())
            if (t.checkKind == CmdCheckKind::outputContains)
                add(t.id, t.expectedOutput.value_or(QStringList()));
        for (const LinuxTask &t : LinuxCatalog::all())
            if (t.checkKind == LinuxCheckKind::outputContains)
                add(t.id, t.expectedOutput.value_or(QStringList()));
        for (const GitTask &t : GitCatalog::all())
            if (t.checkKind == GitCheckKind::outputContains)
                add(t.id, t.expectedOutput.value_or(QStringList()));
    }
    void printedTextSolvesNoOutputTask()
    {
        QFETCH(QString, id);
        // The prefix picks the course; Linux ids have none and fall through to the last branch.
        if (id.startsWith(u"cmd_")) {
            const CmdTask &task = byId(CmdCatalog::all(), id);
            CmdShell shell(task.startCwd);
            // Joined by blanks, the texts come out on one line that contains each of them: two
            // texts A and B are printed as A B. The capitals also show that command names ignore
            // case here.
            refusesPrintedText(shell, task, u"ECHO "_s + task.expectedOutput->join(u' '));
        } else if (id.startsWith(u"git_")) {
            // A branch named after the texts is refused: blanks have no place in a name.
            const GitTask &task = byId(GitCatalog::all(), id);
            GitShell shell(task);
            const GitShellResult named = shell.exec(u"git checkout -b \""_s + task.expectedOutput->join(u' ') + u'"');
            // The failed command's output is checked as well, so an error message that repeats the
            // name does not solve the task either.
            QCOMPARE(named.exitCode, 128);
            QVERIFY(!shell.checkTask(task, named.output));
        } else {
            const LinuxTask &task = byId(LinuxCatalog::all(), id);
            LinuxShell shell(task.startCwd);
            refusesPrintedText(shell, task, u"echo "_s + task.expectedOutput->join(u' '));
        }
    }

    // The command is known by any of its names, and git's other printing commands count as
    // little as echo.
    void taskCommandByItsNames()
    {
        const CmdTask &nav01 = byId(CmdCatalog::all(), "cmd_nav_01");
        CmdShell prompt(nav01.startCwd);
        // The long name of cd, in capitals, counts as the task's command.
        QVERIFY(solves(prompt, nav01, {"CHDIR"}));
        // Runs on in the same shell: the CD just before does not help, because the echo after it
        // is the last command.
        QVERIFY(!solves(prompt, nav01, {"CD", "echo C:\\Users\\user"}));
        const GitTask &status = byId(GitCatalog::all(), "git_b02");
        GitShell committed(status);
        // A commit may print its message, here worded like the expected status. The command that
        // printed it is still not status.
        QVERIFY(!solves(committed, status, {"git add readme.txt", "git commit -m \"On branch readme.txt\""}));
        GitShell fresh(status);
        // Two blanks between the words: the command is recognised by its words, not by the exact
        // text of the line.
        QVERIFY(solves(fresh, status, {"git  status"}));
    }

    // An output task is solved only by its own command run on what the task set up: names the
    // learner made (files, folders, branches) that print the text solve nothing, and neither
    // do commands the shell does not know (alias, doskey) nor copies of the task's files.
    void onlyTheTaskCommandSolves_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("solved");
        // Turns plain literals into the column types, which keeps the long table readable.
        const auto row = [](const char *name, const char *id, const QStringList &lines, bool solved) {
            QTest::newRow(name) << QString::fromLatin1(id) << lines << solved;
        };
        row("ls -a", "ls_04", {"ls -a"}, true);
        row("ls -A", "ls_04", {"ls -A"}, true);
        row("ls -la", "ls_04", {"ls -la"}, true);
        // The name ends in .bashrc, so a plain search for that text in the output would be fooled.
        row("a file named x.bashrc, then ls", "ls_04", {"touch x.bashrc", "ls"}, false);
        row("a folder named x.bashrc, then ls", "ls_04", {"mkdir x.bashrc", "ls"}, false);
        // The learner's own file does not spoil a correct answer: ls -a shows the real .bashrc
        // beside it.
        row("a file named x.bashrc, then ls -a", "ls_04", {"touch x.bashrc", "ls -a"}, true);
        // Right command, right name, wrong folder: the listing must be of the place the task is
        // about.
        row("a copy of .bashrc, listed elsewhere", "ls_04", {"cp .bashrc Documents/.bashrc", "ls -a Documents"}, false);
        // The line starts with alias and is not split at the semicolon, so pwd never runs. In the
        // next row pwd has a line of its own and does.
        row("alias and pwd on one line", "nav_01", {"alias pwd='echo /home/user'; pwd"}, false);
        row("pwd after an alias the shell does not know", "nav_01", {"alias pwd='echo /home/user'", "pwd"}, true);
        row("grep -i", "grep_01", {"grep -i error /var/log/syslog"}, true);
        // With -i the pattern's case is free, and the line found in the log is the same.
        row("grep -i, pattern in capitals", "grep_01", {"grep -i ERROR /var/log/syslog"}, true);
        // An option the shell does not support must not be skipped silently, or the line would
        // pass as a plain grep.
        row("grep, an option it does not know", "grep_01", {"grep -x error /var/log/syslog"}, false);
        // The copy yields the same text, but it is not the file the task named.
        row("grep in a copy of the log", "grep_01", {"cp /var/log/syslog /tmp/log", "grep error /tmp/log"}, false);
        row("cat of a copy", "cat_01", {"cp Documents/notes.txt copy.txt", "cat copy.txt"}, false);
        // find prints a path under /tmp that ends in /home/user/Documents/notes.txt, the path of
        // the real file. Finding the text inside a longer path is therefore not enough.
        row("find, a folder named like the file", "find_01", {"mkdir /tmp/home/user/Documents/notes.txt", "find /tmp -name notes.txt"}, false);
        // What counts is the folder listed, not how it was named: going there first is as good as
        // giving the path.
        row("ls in the folder itself", "ls_02", {"cd Documents", "ls"}, true);
        row("dir of Projects", "cmd_dir_03", {"dir Documents\\Projects"}, true);
        row("dir in Projects", "cmd_dir_03", {"cd Documents\\Projects", "dir"}, true);
        row("a folder named readme.txt, then dir", "cmd_dir_03", {"mkdir readme.txt", "dir"}, false);
        // The folder is empty, but dir prints its path in the heading, so the expected name
        // appears there.
        row("dir inside a folder named readme.txt", "cmd_dir_03", {"mkdir readme.txt", "cd readme.txt", "dir"}, false);
        row("a copy of readme.txt, then dir", "cmd_dir_03", {"copy Documents\\Projects\\readme.txt readme.txt", "dir"}, false);
        row("doskey", "cmd_nav_01", {"doskey cd=echo C:\\Users\\user"}, false);
        row("type of a copy", "cmd_type_01", {"copy Documents\\notes.txt x.txt", "type x.txt"}, false);
        row("status after add", "git_s03", {"git add notes.txt", "git status"}, true);
        // The name contains blanks and is refused, so the status that follows is an ordinary one
        // without staged files.
        row("a branch named like status output", "git_s03", {"git checkout -b \"notes.txt Changes to be committed\"", "git status"}, false);
        row("a branch named like the untracked section", "git_b03",
            {"git add app.js", "git checkout -b \"Untracked files app.js\"", "git status"}, false);
        // This name is allowed, so status prints readme.txt as the current branch. After the
        // commit it is no longer listed as a file, and the branch name alone must not count.
        row("a branch named like the file", "git_b02",
            {"git add readme.txt", "git commit -m first", "git checkout -b readme.txt", "git status"}, false);
        row("git branch --list", "git_h03", {"git branch --list"}, true);
        // Read as an option, --list creates nothing, so a task that wants a new branch stays
        // unsolved.
        row("git branch --list makes no branch", "git_br01", {"git branch --list"}, false);
        // A new branch starts from the current commit, so the log still shows the commits the task
        // set up.
        row("log on a new branch shows the seed", "git_h01", {"git switch -c x", "git log"}, true);
    }
    void onlyTheTaskCommandSolves()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, lines);
        // Filled in one of three branches, because shells and tasks have a different type in each
        // course.
        bool solved = false;
        if (id.startsWith(u"cmd_")) {
            const CmdTask &task = byId(CmdCatalog::all(), id);
            CmdShell shell(task.startCwd);
            solved = solves(shell, task, lines);
        } else if (id.startsWith(u"git_")) {
            const GitTask &task = byId(GitCatalog::all(), id);
            GitShell shell(task);
            solved = solves(shell, task, lines);
            // Checked for all git rows: an option must not end up as a branch name.
            QVERIFY(!shell.branches().contains(QStringLiteral("--list")));
        } else {
            const LinuxTask &task = byId(LinuxCatalog::all(), id);
            LinuxShell shell(task.startCwd);
            solved = solves(shell, task, lines);
        }
        QTEST(solved, "solved");
    }

    // The rows rely on what each task sets up: git_c02 needs no add before its commit, while
    // git_c01 and git_c03 do.
    void gitTasksSolve_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("git_b01") << "git_b01" << QStringList{"git init"};
        QTest::newRow("git_b02") << "git_b02" << QStringList{"git status"};
        QTest::newRow("git_b03") << "git_b03" << QStringList{"git status"};
        QTest::newRow("git_s01") << "git_s01" << QStringList{"git add readme.txt"};
        QTest::newRow("git_s02") << "git_s02" << QStringList{"git add ."};
        // Both lines are needed: add changes the state, but status has to come last because its
        // output is judged.
        QTest::newRow("git_s03") << "git_s03" << QStringList{"git add notes.txt", "git status"};
        QTest::newRow("git_c01") << "git_c01" << QStringList{"git add readme.txt", "git commit -m \"erster Commit\""};
        QTest::newRow("git_c02") << "git_c02" << QStringList{"git commit -m 'main'"};
        QTest::newRow("git_c03") << "git_c03" << QStringList{"git add extra.txt", "git commit -m zwei"};
        QTest::newRow("git_br01") << "git_br01" << QStringList{"git branch feature"};
        QTest::newRow("git_br02") << "git_br02" << QStringList{"git switch feature"};
        QTest::newRow("git_br03") << "git_br03" << QStringList{"git checkout -b feature"};
        QTest::newRow("git_h01") << "git_h01" << QStringList{"git log"};
        QTest::newRow("git_h02") << "git_h02" << QStringList{"git status"};
        QTest::newRow("git_h03") << "git_h03" << QStringList{"git branch"};
    }
    void gitTasksSolve()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, lines);
        const GitTask &task = byId(GitCatalog::all(), id);
        // Takes the whole task and not just a folder, since the task describes the repository to
        // start from.
        GitShell fresh(task);
        QVERIFY(!fresh.checkTask(task, QString()));
        GitShell shell(task);
        QVERIFY(solves(shell, task, lines));
    }

    // Tests the check itself. Output is passed in by hand, so it need not be what the shell
    // printed, and tasks are altered only as copies.
    void checkRules()
    {
        // Letter case: ignored by the prompt, kept by Linux (after the task's own command).
        const CmdTask &type01 = byId(CmdCatalog::all(), "cmd_type_01");
        CmdShell typed(type01.startCwd);
        // Run so that the task's own command is the last one; without it the text below would be
        // refused whatever its case.
        typed.exec("TYPE documents\\NOTES.TXT");
        QVERIFY(typed.checkTask(type01, "MEETING NOTES"));
        const LinuxTask &cat01 = byId(LinuxCatalog::all(), "cat_01");
        LinuxShell catted(cat01.startCwd);
        catted.exec("cat Documents/notes.txt");
        QVERIFY(!catted.checkTask(cat01, "MEETING NOTES"));
        QVERIFY(catted.checkTask(cat01, "Meeting notes"));

        // No expected texts: any output passes, the empty one too.
        CmdTask anyOutput = type01;
        // The shells below have run nothing, so the command rule has to go before the texts can be
        // tested alone.
        anyOutput.outputCommand = std::nullopt;
        anyOutput.expectedOutput = std::nullopt;
        QVERIFY(CmdShell("C:\\").checkTask(anyOutput, QString()));
        // An empty list must behave like a missing one.
        anyOutput.expectedOutput = QStringList{};
        QVERIFY(CmdShell("C:\\").checkTask(anyOutput, QString()));

        // Prompt paths without a drive count from C:\, never from the current folder.
        CmdTask exists = byId(CmdCatalog::all(), "cmd_mk_01");
        exists.path = QStringLiteral("Users\\user");
        QVERIFY(CmdShell("D:\\").checkTask(exists, QString()));
        // Means C:\Documents, which does not exist, although the current folder does contain a
        // Documents.
        exists.path = QStringLiteral("Documents");
        QVERIFY(!CmdShell("C:\\Users\\user").checkTask(exists, QString()));
        CmdTask cwd = byId(CmdCatalog::all(), "cmd_nav_02");
        // Both sides are brought to one form first: slashes, letter case and the final separator
        // make no difference.
        QVERIFY(CmdShell("c:/users/USER/documents/").checkTask(cwd, QString()));

        // Linux file checks.
        LinuxTask noContent = byId(LinuxCatalog::all(), "mk_02");
        // Holds when no file content can be read at the path, be it missing or a folder.
        // /etc/hostname has content, so it fails.
        noContent.checkKind = LinuxCheckKind::noFileContent;
        QVERIFY(LinuxShell("/").checkTask(noContent, QString()));  // missing
        noContent.expectedFile = QStringLiteral("/home/user/Documents");
        QVERIFY(LinuxShell("/").checkTask(noContent, QString()));  // folder
        noContent.expectedFile = QStringLiteral("/etc/hostname");
        QVERIFY(!LinuxShell("/").checkTask(noContent, QString()));
        LinuxTask linuxCwd = byId(LinuxCatalog::all(), "nav_02");
        // Differs from the expected folder by one letter's case, which is enough on Linux.
        QVERIFY(!LinuxShell("/home/user/documents").checkTask(linuxCwd, QString()));

        // Git: counts, branches and a clean tree.
        GitTask count = byId(GitCatalog::all(), "git_c01");
        // A missing minimum asks for nothing and passes at once; a missing branch name, below, can
        // never be met and fails.
        count.minCommits = std::nullopt;
        QVERIFY(GitShell(count).checkTask(count, QString()));
        GitTask branch = byId(GitCatalog::all(), "git_br02");
        branch.expectedBranch = std::nullopt;
        QVERIFY(!GitShell(branch).checkTask(branch, QString()));
        const GitTask &clean = byId(GitCatalog::all(), "git_c02");
        // The repository comes from one task and the rule from another: git_h02 starts clean,
        // which suits the clean check of git_c02.
        GitShell restaged(byId(GitCatalog::all(), "git_h02"));
        QVERIFY(restaged.checkTask(clean, QString()));
        restaged.exec("git add readme.txt");  // same content as committed, but staged
        QVERIFY(!restaged.checkTask(clean, QString()));
        // An untracked file is enough to make the tree unclean, even with nothing staged.
        GitShell untracked(byId(GitCatalog::all(), "git_b03"));
        QVERIFY(!untracked.checkTask(clean, QString()));
    }
};

// Catalogues and shells need no window, so the main function without a GUI is enough.
VELTARO_TEST_GUILESS_MAIN(TestConsoleCatalogs)
#include "tst_console_catalogs.moc"
