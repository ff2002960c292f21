/*
 * Simulates a small git in memory, without touching the disk or running a real git. The
 * constructor builds the start state from a task; exec() splits a typed line, remembers it and
 * passes it to the command's handler; checkTask() then decides whether the task is solved. Working
 * tree, staging area and committed files are lists of name and content, and status and diff come
 * from comparing them. The branches share these lists: switching changes m_branch and leaves the
 * files alone. Output checks rely on the line stored by the latest exec(), so checkTask() has to
 * follow it.
 */
#include "modules/git/services/git_shell.h"

#include "modules/console/services/console_words.h"

#include <algorithm>

namespace {

GitShellResult ok(const QString &output = {})
{
    return {output, 0};
}

GitShellResult fatal(const QString &message)
{
    return {QStringLiteral("fatal: ") + message + u'\n', 128};
}

// Sorts its own copy, so m_branches keeps its order. Comparison is by character code: "Zeta" comes
// before "alpha".
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

GitShell::GitShell(const GitTask &task) : m_initialized(task.initialized)
{
    if (task.extraBranches)
        for (const QString &name : *task.extraBranches)
            if (!m_branches.contains(name))
                m_branches << name;
    m_workingTree = task.seedFiles;
    // Without seed commits committedFiles has no effect. With them, a missing committedFiles means
    // all seed files: git_b03 names readme.txt alone, so app.js remains untracked, while git_h02
    // names none and starts clean.
    if (task.seedCommits && !task.seedCommits->isEmpty()) {
        QStringList files;
        if (task.committedFiles)
            files = *task.committedFiles;
        else
            for (const auto &[name, content] : task.seedFiles)
                files << name;
        for (const GitSeedCommit &seed : *task.seedCommits) {
            m_committed.clear();
            for (const QString &name : files)
                if (const QString *content = find(m_workingTree, name))
                    set(m_committed, name, *content);
            m_staged.clear();
            record(seed.message, seed.branch);
        }
        m_workingTree = task.seedFiles;
    }
    // Has to follow the seed commits, which empty the staging area. In git_c02 main.py is staged
    // here and waits for the learner's commit.
    if (task.stagedFiles)
        for (const QString &name : *task.stagedFiles)
            if (const QString *content = find(m_workingTree, name))
                set(m_staged, name, *content);
}

QString GitShell::authorEmail()
{
    return QStringLiteral("user@veltaro.local");
}

// Returns a pointer into the list, valid until that list changes, or nullptr when the name is
// absent. An empty file gives a valid pointer to an empty string, so callers test the pointer for
// presence.
const QString *GitShell::find(const Files &files, const QString &name)
{
    for (const auto &file : files)
        if (file.first == name)
            return &file.second;
    return nullptr;
}

void GitShell::set(Files &files, const QString &name, const QString &content)
{
    for (auto &file : files) {
        if (file.first == name) {
            file.second = content;
            return;
        }
    }
    files.append({name, content});
}

// Merges the staged files over the committed ones, which leaves unstaged files at their last
// committed content, then empties the staging area. Without a branch argument the commit belongs
// to the current branch; the constructor passes the seed's own.
QString GitShell::record(const QString &message, const std::optional<QString> &branch)
{
    for (const auto &[name, content] : m_staged)
        set(m_committed, name, content);
    m_staged.clear();
    ++m_hashCounter;
    // Hexadecimal, padded to seven digits: counter 10 gives "000000a". The ids depend on the count
    // alone, so repeating the same steps prints the same ids.
    const QString hash = QString::number(m_hashCounter, 16).rightJustified(7, u'0');
    m_commits.append({hash, message, branch.value_or(m_branch)});
    return hash;
}

GitShellResult GitShell::exec(const QString &line)
{
    const QStringList words = ConsoleWords::split(line.trimmed(), ConsoleWords::Quotes::doubleAndSingle);
    // Stored before the first return, so a failing line also replaces the previous command. "git
    // status -s" is kept as "git status", the form GitTask::outputCommand uses; the full line is
    // needed for the replay.
    m_lastCommand = words.mid(0, 2).join(u' ');
    m_lastLine = line;
    if (words.isEmpty())
        return ok();
    if (words.first() != u"git")
        return {words.first() + QStringLiteral(": command not found\nhint: This console only accepts git commands (e.g. git status).\n"), 127};
    if (words.size() == 1)
        return {QStringLiteral("usage: git <command>\n"), 1};
    const QString &sub = words[1];
    const QStringList args = words.mid(2);
    if (sub == u"help" || sub == u"--help")
        return ok(QStringLiteral("Commands: init, status, add, commit, log, branch, switch, checkout, diff, help\n"));
    // A new command needs an entry here and its own test below; with just the entry it would end
    // up in changeBranch(). This check precedes the one for a repository, so a misspelt command is
    // reported as such even before git init.
    static const QStringList known{QStringLiteral("init"),   QStringLiteral("status"),   QStringLiteral("add"),
                                   QStringLiteral("commit"), QStringLiteral("log"),      QStringLiteral("branch"),
                                   QStringLiteral("diff"),   QStringLiteral("checkout"), QStringLiteral("switch")};
    if (!known.contains(sub))
        return {QStringLiteral("git: '") + sub + QStringLiteral("' is not a git command. See 'git help'.\n"), 1};
    if (sub == u"init") {
        if (m_initialized)
            return ok(QStringLiteral("Reinitialized existing Git repository in .git/\n"));
        m_initialized = true;
        return ok(QStringLiteral("Initialized empty Git repository in .git/\n"));
    }
    if (!m_initialized)
        return fatal(QStringLiteral("not a git repository (or any of the parent directories): .git"));
    if (sub == u"status")
        return status();
    if (sub == u"add")
        return add(args);
    if (sub == u"commit")
        return commit(args);
    if (sub == u"log")
        return log();
    if (sub == u"branch")
        return branch(args);
    if (sub == u"diff")
        return diff();
    // "checkout -b", "checkout -c", "switch -b" and "switch -c" all create.
    return changeBranch(args);
}

GitShellResult GitShell::status() const
{
    QStringList staged;
    QStringList notStaged;
    QStringList untracked;
    for (const auto &[name, content] : m_staged)
        staged << name;
    // Staged wins here, then content that differs from the commit means not staged, and a name
    // absent from the commit is untracked. A file with equal content lands in no list, and three
    // empty lists make the tree clean.
    for (const auto &[name, content] : m_workingTree) {
        if (find(m_staged, name))
            continue;
        if (const QString *committed = find(m_committed, name)) {
            if (*committed != content)
                notStaged << name;
        } else {
            untracked << name;
        }
    }
    for (const auto &[name, content] : m_committed)
        if (!find(m_workingTree, name) && !find(m_staged, name))
            notStaged << name;

    // Catalogue tasks match these texts literally: git_s03 looks for "Changes to be committed",
    // git_b03 for "Untracked files", git_h02 for "working tree clean". Rewording them makes those
    // tasks unsolvable.
    QString out = QStringLiteral("On branch ") + m_branch + u'\n';
    if (m_commits.isEmpty())
        out += QStringLiteral("\nNo commits yet\n");
    if (!staged.isEmpty()) {
        out += QStringLiteral("\nChanges to be committed:\n");
        for (const QString &name : sorted(staged))
            out += u'\t' + (find(m_committed, name) ? QStringLiteral("modified:") : QStringLiteral("new file:")) + QStringLiteral("   ") + name + u'\n';
    }
    if (!notStaged.isEmpty()) {
        out += QStringLiteral("\nChanges not staged for commit:\n");
        for (const QString &name : sorted(notStaged))
            out += QStringLiteral("\tmodified:   ") + name + u'\n';
    }
    if (!untracked.isEmpty()) {
        out += QStringLiteral("\nUntracked files:\n");
        for (const QString &name : sorted(untracked))
            out += u'\t' + name + u'\n';
    }
    if (staged.isEmpty() && notStaged.isEmpty() && untracked.isEmpty())
        out += QStringLiteral("\nnothing to commit, working tree clean\n");
    return ok(out);
}

GitShellResult GitShell::add(const QStringList &args)
{
    if (args.isEmpty())
        return ok(QStringLiteral("Nothing specified, nothing added.\n"));
    if (args.contains(QStringLiteral(".")) || args.contains(QStringLiteral("-A")) || args.contains(QStringLiteral("--all"))) {
        for (const auto &[name, content] : m_workingTree)
            set(m_staged, name, content);
        return ok();
    }
    for (const QString &name : args) {
        const QString *content = find(m_workingTree, name);
        if (!content)
            return fatal(QStringLiteral("pathspec '") + name + QStringLiteral("' did not match any files"));
        set(m_staged, name, *content);
    }
    return ok();
}

GitShellResult GitShell::commit(const QStringList &args)
{
    QString message;
    // Stops one short of the end so that args[i + 1] exists; a trailing -m leaves the message
    // empty and leads to the error below.
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == u"-m" || args[i] == u"-am") {
            message = args[i + 1];
            break;
        }
    }
    if (message.isEmpty())
        return {QStringLiteral("error: switch `m' requires a value\nhint: use git commit -m \"your message\"\n"), 1};
    if (m_staged.isEmpty())
        return {QStringLiteral("On branch ") + m_branch + QStringLiteral("\nnothing to commit, working tree clean\n"), 1};
    // Read before record(), which empties m_staged.
    const int changed = int(m_staged.size());
    const QString hash = record(message);
    return ok(u'[' + m_branch + u' ' + hash + QStringLiteral("] ") + message + QStringLiteral("\n ") + QString::number(changed) +
              QStringLiteral(" file(s) changed\n"));
}

GitShellResult GitShell::log() const
{
    if (m_commits.isEmpty())
        return fatal(QStringLiteral("your current branch does not have any commits yet"));
    QList<Commit> shown;
    for (const Commit &c : m_commits)
        if (c.branch == m_branch)
            shown << c;
    // A branch without commits of its own shows the whole list: after git switch -c feature on a
    // seeded main, the log still contains the seed commit.
    if (shown.isEmpty())
        shown = m_commits;
    QString out;
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        out += QStringLiteral("commit ") + it->hash + QStringLiteral("\nAuthor: User <") + authorEmail() + QStringLiteral(">\n\n    ") +
               it->message + QStringLiteral("\n\n");
    return ok(out);
}

bool GitShell::validBranchName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'-') || name == u"@" || name == u"HEAD" || name.startsWith(u'/') || name.endsWith(u'/')
        || name.endsWith(u'.') || name.contains(QStringLiteral("..")) || name.contains(QStringLiteral("//")) || name.contains(QStringLiteral("@{")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral(" ~^:?*[\\").contains(c))
            return false;
    }
    const QStringList parts = name.split(u'/');
    // Checks the parts between slashes, so "feature/.tmp" and "fix.lock/x" are refused although
    // the whole name neither starts with a dot nor ends in .lock.
    return std::none_of(parts.begin(), parts.end(), [](const QString &part) {
        return part.startsWith(u'.') || part.endsWith(QStringLiteral(".lock"));
    });
}

// Returns the error to print, or nullopt when the name is valid and free. branch() and
// changeBranch() ask here before they append, which keeps m_branches free of duplicates.
std::optional<GitShellResult> GitShell::refusedName(const QString &name) const
{
    if (!validBranchName(name)) {
        QString out = QStringLiteral("fatal: '") + name + QStringLiteral("' is not a valid branch name\n");
        // The word was read as a name; say so where it looks like an option.
        if (name.startsWith(u'-'))
            out += QStringLiteral("hint: '") + name + QStringLiteral("' was taken as the name of a new branch; a name must not begin with '-'.\n");
        return GitShellResult{out, 128};
    }
    if (m_branches.contains(name))
        return fatal(QStringLiteral("a branch named '") + name + QStringLiteral("' already exists"));
    return std::nullopt;
}

GitShellResult GitShell::branch(const QStringList &args)
{
    // The listing's own options list, as plain "git branch" does.
    static const QStringList listing{QStringLiteral("--list"), QStringLiteral("-l"), QStringLiteral("-a"), QStringLiteral("--all")};
    // No argument or a listing option prints the branches; another first word is taken as a new
    // name. "git branch -d" therefore reaches refusedName() and gets the hint about the leading
    // '-'.
    if (!args.isEmpty() && !listing.contains(args.first())) {
        const QString &name = args.first();
        if (const std::optional<GitShellResult> refused = refusedName(name))
            return *refused;
        m_branches << name;
        return ok();
    }
    QString out;
    for (const QString &name : sorted(m_branches))
        out += (name == m_branch ? QStringLiteral("* ") : QStringLiteral("  ")) + name + u'\n';
    return ok(out);
}

GitShellResult GitShell::changeBranch(const QStringList &args)
{
    QStringList names;
    bool create = false;
    // The flag may stand anywhere: "switch feature -c" equals "switch -c feature". Other words
    // count as names, and the first one is used.
    for (const QString &arg : args) {
        if (arg == u"-b" || arg == u"-c")
            create = true;
        else
            names << arg;
    }
    if (names.isEmpty())
        return fatal(QStringLiteral("missing branch name"));
    const QString &name = names.first();
    if (create) {
        if (const std::optional<GitShellResult> refused = refusedName(name))
            return *refused;
        m_branches << name;
        m_branch = name;
        return ok(QStringLiteral("Switched to a new branch '") + name + QStringLiteral("'\n"));
    }
    if (!m_branches.contains(name))
        return {QStringLiteral("error: pathspec '") + name + QStringLiteral("' did not match any known branch\n"), 1};
    m_branch = name;
    return ok(QStringLiteral("Switched to branch '") + name + QStringLiteral("'\n"));
}

GitShellResult GitShell::diff() const
{
    QString out;
    for (const auto &[name, content] : m_workingTree) {
        const QString *committed = find(m_committed, name);
        if (committed && *committed == content)
            continue;
        out += QStringLiteral("diff --git a/") + name + QStringLiteral(" b/") + name + QStringLiteral("\n--- a/") + name +
               QStringLiteral("\n+++ b/") + name + QStringLiteral("\n-") + (committed ? *committed : QString()) + QStringLiteral("\n+") +
               content + u'\n';
    }
    return ok(out);
}

std::optional<QString> GitShell::replayWithoutLearnerNames(const GitTask &task) const
{
    // Holds the seeded names; whatever it lacks came from the learner. The task therefore has to
    // be the one this shell was built from.
    const GitShell setup(task);
    GitShell masked = *this;
    // A stand-in no task text contains; each learner's name gets its own, so they stay apart.
    const auto standIn = [](qsizetype i) { return QStringLiteral("\u2026%1").arg(i); };
    for (qsizetype i = 0; i < masked.m_branches.size(); ++i) {
        const QString name = masked.m_branches.at(i);
        if (setup.m_branches.contains(name))
            continue;
        masked.m_branches[i] = standIn(i);
        if (masked.m_branch == name)
            masked.m_branch = standIn(i);
        // Commits store their branch by name and log() filters on it, so they need the same
        // replacement or the masked log would select other commits.
        for (Commit &c : masked.m_commits) {
            if (c.branch == name)
                c.branch = standIn(i);
        }
    }
    // Commits are appended, so those past the seeded count are the learner's: with one seed,
    // masking starts at index 1.
    for (qsizetype i = setup.m_commits.size(); i < masked.m_commits.size(); ++i)
        masked.m_commits[i].message = standIn(i);
    // The copy already contains the effects of this line; status, log and the branch listing
    // change nothing and can be repeated.
    const GitShellResult result = masked.exec(m_lastLine);
    return result.exitCode == 0 ? std::optional<QString>(result.output) : std::nullopt;
}

bool GitShell::checkTask(const GitTask &task, const QString &lastOutput) const
{
    switch (task.checkKind) {
    case GitCheckKind::outputContains: {
        if (!ConsoleWords::outputCounts(task.outputCommand, m_lastCommand))
            return false;
        const QStringList expected = task.expectedOutput.value_or(QStringList());
        const std::optional<QString> masked = replayWithoutLearnerNames(task);
        return ConsoleWords::containsAll(lastOutput, expected, Qt::CaseSensitive) && masked
               && ConsoleWords::containsAll(*masked, expected, Qt::CaseSensitive);
    }
    case GitCheckKind::branchIs:
        return task.expectedBranch && m_branch == *task.expectedBranch;
    case GitCheckKind::branchExists:
        return task.expectedBranch && m_branches.contains(*task.expectedBranch);
    case GitCheckKind::commitCountAtLeast:
        // Counts the whole history, seeded commits and other branches included, so minCommits must
        // exceed the number of seeds.
        return m_commits.size() >= task.minCommits.value_or(0);
    case GitCheckKind::fileStaged:
        return task.expectedFile && find(m_staged, *task.expectedFile);
    case GitCheckKind::workingTreeClean: {
        // Clean means nothing staged, and working tree and commit holding the same names with the
        // same content; one untracked file is enough to fail.
        if (!m_staged.isEmpty())
            return false;
        for (const auto &[name, content] : m_workingTree) {
            const QString *committed = find(m_committed, name);
            if (!committed || *committed != content)
                return false;
        }
        return std::all_of(m_committed.begin(), m_committed.end(), [&](const auto &file) { return find(m_workingTree, file.first) != nullptr; });
    }
    case GitCheckKind::repoInitialized:
        return m_initialized;
    }
    return false;
}
