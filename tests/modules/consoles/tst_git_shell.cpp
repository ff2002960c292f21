#include "support/test_main.h"
#include "modules/git/data/git_catalog.h"
#include "modules/git/services/git_shell.h"

#include <QTest>

namespace {

GitTask task(const QString &id)
{
    for (const GitTask &t : GitCatalog::all())
        if (t.id == id)
            return t;
    qFatal("no task %s", qPrintable(id));
}

} // namespace

// The simulated git: command words, status layout, staging, commits and hashes, log, branches.
class TestGitShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineErrors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no git") << "status" << "status: command not found\nhint: This console only accepts git commands (e.g. git status).\n" << 127;
        QTest::newRow("capital Git") << "Git status" << "Git: command not found\nhint: This console only accepts git commands (e.g. git status).\n" << 127;
        QTest::newRow("git alone") << "git" << "usage: git <command>\n" << 1;
        QTest::newRow("unknown sub-command") << "git push" << "git: 'push' is not a git command. See 'git help'.\n" << 1;
        QTest::newRow("help") << "git --help" << "Commands: init, status, add, commit, log, branch, switch, checkout, diff, help\n" << 0;
        QTest::newRow("empty quotes") << "''" << "" << 0;
        QTest::newRow("add nothing") << "git add" << "Nothing specified, nothing added.\n" << 0;
        QTest::newRow("add missing") << "git add nothing.txt" << "fatal: pathspec 'nothing.txt' did not match any files\n" << 128;
        QTest::newRow("commit without -m") << "git commit" << "error: switch `m' requires a value\nhint: use git commit -m \"your message\"\n" << 1;
        QTest::newRow("commit -m without value") << "git commit -m" << "error: switch `m' requires a value\nhint: use git commit -m \"your message\"\n" << 1;
        QTest::newRow("commit empty message") << "git commit -m \"\"" << "error: switch `m' requires a value\nhint: use git commit -m \"your message\"\n" << 1;
        QTest::newRow("commit nothing staged") << "git commit -m x" << "On branch main\nnothing to commit, working tree clean\n" << 1;
        QTest::newRow("log without commits") << "git log" << "fatal: your current branch does not have any commits yet\n" << 128;
        QTest::newRow("switch unknown") << "git switch nope" << "error: pathspec 'nope' did not match any known branch\n" << 1;
        QTest::newRow("switch no name") << "git switch -c" << "fatal: missing branch name\n" << 128;
    }
    void lineErrors()
    {
        QFETCH(QString, line);
        GitShell shell(task("git_s01"));
        const GitShellResult result = shell.exec(line);
        QTEST(result.output, "output");
        QTEST(result.exitCode, "exitCode");
        QVERIFY(!shell.isStaged("readme.txt"));
        QCOMPARE(shell.commitCount(), 0);
    }

    void needsARepository()
    {
        GitShell shell(task("git_b01"));
        for (const QString line : {"git status", "git add .", "git log", "git branch x", "git diff", "git switch -c x"}) {
            const GitShellResult r = shell.exec(line);
            QCOMPARE(r.output, QStringLiteral("fatal: not a git repository (or any of the parent directories): .git\n"));
            QCOMPARE(r.exitCode, 128);
        }
        QCOMPARE(shell.branches(), QStringList{"main"});
        QCOMPARE(shell.exec("git init").output, QStringLiteral("Initialized empty Git repository in .git/\n"));
        QCOMPARE(shell.exec("git init").output, QStringLiteral("Reinitialized existing Git repository in .git/\n"));
        QVERIFY(shell.initialized());
    }

    void statusLayout_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("status");
        QTest::newRow("fresh repository") << "git_b02" << QStringList{} << "On branch main\n\nNo commits yet\n\nUntracked files:\n\treadme.txt\n";
        QTest::newRow("after a seed commit") << "git_b03" << QStringList{} << "On branch main\n\nUntracked files:\n\tapp.js\n";
        QTest::newRow("staged new file") << "git_s03" << QStringList{"git add notes.txt"}
                                         << "On branch main\n\nNo commits yet\n\nChanges to be committed:\n\tnew file:   notes.txt\n";
        QTest::newRow("clean") << "git_h02" << QStringList{} << "On branch main\n\nnothing to commit, working tree clean\n";
        QTest::newRow("sorted by code, staged listed once")
            << "git_s02" << QStringList{"git add readme.txt"}
            << "On branch main\n\nNo commits yet\n\nChanges to be committed:\n\tnew file:   readme.txt\n\nUntracked files:\n\tapp.js\n";
        QTest::newRow("committed then staged again is modified")
            << "git_c03" << QStringList{"git add readme.txt", "git add extra.txt", "git commit -m two", "git add readme.txt"}
            << "On branch main\n\nChanges to be committed:\n\tmodified:   readme.txt\n";
    }
    void statusLayout()
    {
        QFETCH(QString, taskId);
        QFETCH(QStringList, lines);
        GitShell shell(task(taskId));
        for (const QString &line : lines)
            QCOMPARE(shell.exec(line).exitCode, 0);
        QTEST(shell.exec("git status").output, "status");
    }

    void amIntroducesTheMessageOnly()
    {
        GitTask t = task("git_c03");
        t.seedFiles = {{"a.txt", "1\n"}, {"b.txt", "2\n"}};
        t.committedFiles = QStringList{"a.txt", "b.txt"};
        GitShell shell(t);
        QCOMPARE(shell.exec("git add a.txt").exitCode, 0);
        QVERIFY(shell.isStaged("a.txt"));
        QCOMPARE(shell.exec("git status").output, QStringLiteral("On branch main\n\nChanges to be committed:\n\tmodified:   a.txt\n"));
        QCOMPARE(shell.exec("git commit -am again").output, QStringLiteral("[main 0000002] again\n 1 file(s) changed\n"));
    }

    void commitsAndHashes()
    {
        GitShell shell(task("git_c01"));
        QCOMPARE(shell.exec("git add readme.txt").output, QString());
        const GitShellResult first = shell.exec("git commit -m erster");
        QCOMPARE(first.output, QStringLiteral("[main 0000001] erster\n 1 file(s) changed\n"));
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(shell.exec("git status").output, QStringLiteral("On branch main\n\nnothing to commit, working tree clean\n"));
        QStringList hashes;
        for (int i = 2; i <= 16; ++i) {
            shell.exec("git add .");
            hashes << shell.exec(QStringLiteral("git commit -m 'c %1'").arg(i)).output.mid(6, 7);
        }
        QCOMPARE(hashes.at(8), QStringLiteral("000000a"));
        QCOMPARE(hashes.at(14), QStringLiteral("0000010"));

        GitShell second(task("git_c03"));
        second.exec("git add extra.txt");
        QCOMPARE(second.exec("git commit -m \"zweiter Commit\"").output, QStringLiteral("[main 0000002] zweiter Commit\n 1 file(s) changed\n"));
    }

    void logFollowsTheBranch()
    {
        GitShell shell(task("git_br03"));
        const QString seedLog = "commit 0000001\nAuthor: User <" + GitShell::authorEmail() + ">\n\n    init\n\n";
        QCOMPARE(shell.exec("git log --oneline").output, seedLog);
        QCOMPARE(shell.exec("git switch -c feature").output, QStringLiteral("Switched to a new branch 'feature'\n"));
        QCOMPARE(shell.exec("git log").output, seedLog);  // no commit of its own yet: all commits
        shell.exec("git add .");
        QCOMPARE(shell.exec("git commit -m feat").exitCode, 0);
        QCOMPARE(shell.exec("git log").output, "commit 0000002\nAuthor: User <" + GitShell::authorEmail() + ">\n\n    feat\n\n");
        shell.exec("git switch main");
        QCOMPARE(shell.exec("git log").output, seedLog);
    }

    void branches()
    {
        GitShell shell(task("git_h03"));
        QCOMPARE(shell.exec("git branch").output, QStringLiteral("  feature\n* main\n"));
        QCOMPARE(shell.exec("git branch feature").output, QStringLiteral("fatal: a branch named 'feature' already exists\n"));
        // A word beginning with "-" is read as a name, which git's rules refuse; the answer says so.
        QCOMPARE(shell.exec("git branch -x").output,
                 QStringLiteral("fatal: '-x' is not a valid branch name\nhint: '-x' was taken as the name of a new branch; a name must not begin with '-'.\n"));
        // The listing's options list.
        for (const char *list : {"git branch --list", "git branch -l", "git branch -a", "git branch --all"})
            QCOMPARE(shell.exec(QString::fromLatin1(list)).output, QStringLiteral("  feature\n* main\n"));
        QCOMPARE(shell.exec("git checkout feature").output, QStringLiteral("Switched to branch 'feature'\n"));
        QCOMPARE(shell.exec("git switch feature").output, QStringLiteral("Switched to branch 'feature'\n"));
        QCOMPARE(shell.exec("git checkout -b main").exitCode, 128);
        QCOMPARE(shell.exec("git switch -b hotfix").output, QStringLiteral("Switched to a new branch 'hotfix'\n"));
        QCOMPARE(shell.exec("git branch").output, QStringLiteral("  feature\n* hotfix\n  main\n"));
    }

    // Branch names follow git's ref-name rules, in every command that makes one.
    void branchNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        for (const char *good : {"feature", "feature/login", "fix-1", "release_2.0", "v1.2.3", "Ä-umlaut"})
            QTest::newRow(good) << QString::fromUtf8(good) << true;
        for (const char *bad : {"two words", "a..b", ".hidden", "a/.b", "ends.", "ends/", "/starts", "a//b", "x.lock", "a~b", "a^b",
                                "a:b", "a?b", "a*b", "a[b", "a\\b", "a@{b", "@", "HEAD", "-x", "--force"})
            QTest::newRow(bad) << QString::fromUtf8(bad) << false;
    }
    void branchNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(GitShell::validBranchName(name), valid);
        for (const QString &command : {QStringLiteral("git branch "), QStringLiteral("git checkout -b "), QStringLiteral("git switch -c ")}) {
            GitShell shell(task("git_br01"));
            const GitShellResult made = shell.exec(command + u'"' + name + u'"');
            QCOMPARE(made.exitCode, valid ? 0 : 128);
            QCOMPARE(shell.branches().contains(name), valid);
            if (!valid)
                QVERIFY2(made.output.startsWith(QStringLiteral("fatal: '") + name + QStringLiteral("' is not a valid branch name")),
                         qPrintable(made.output));
        }
    }

    void diffShowsWholeContents()
    {
        GitShell shell(task("git_b03"));
        QCOMPARE(shell.exec("git diff").output,
                 QStringLiteral("diff --git a/app.js b/app.js\n--- a/app.js\n+++ b/app.js\n-\n+console.log(1);\n\n"));
        GitShell clean(task("git_h02"));
        QCOMPARE(clean.exec("git diff").output, QString());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestGitShell)
#include "tst_git_shell.moc"
