/*
 * Simulates a small bash on an in-memory file tree. exec splits a line into words, remembers the
 * command word and the line, and hands the arguments to one method per file command. These turn
 * path arguments into absolute keys with resolve, test them against m_tree and answer with output,
 * exit code and a clear flag; among them only cd assigns m_cwd. checkTask judges a task by the
 * state the commands left, so it belongs after exec on the same object.
 */
#include "modules/linux/services/linux_shell.h"

#include "modules/console/services/console_words.h"

#include <algorithm>

namespace {

// LinuxCourse::promptFor spells out the same path, and the constructor creates this folder, so the
// three must change together.
const QString kHome = QStringLiteral("/home/user");

ConsoleShellResult ok(const QString &output = {})
{
    return {output, 0, false};
}

ConsoleShellResult fail(const QString &message, int exitCode = 1)
{
    return {message + u'\n', exitCode, false};
}

QString quoted(const QString &path)
{
    return u'\'' + path + u'\'';
}

// The root is its own separator: "/" and "etc" give "/etc" instead of "//etc".
QString childOf(const QString &folder, const QString &name)
{
    return folder == u"/" ? QString(u'/' + name) : QString(folder + u'/' + name);
}

} // namespace

// Entries put with std::nullopt are folders and those with a string are files, so an empty file
// still differs from a folder. Folders are put before the files they hold.
LinuxShell::LinuxShell(const QString &startCwd) : ConsoleTreeShell(startCwd, ConsoleFileTree(u'/', 1, Qt::CaseSensitive))
{
    for (const char *folder : {"/home", "/home/user", "/home/user/Documents", "/home/user/Documents/Projects", "/home/user/Downloads",
                               "/home/user/Pictures", "/home/user/Desktop", "/etc", "/tmp", "/var", "/var/log"})
        m_tree.put(QString::fromLatin1(folder), std::nullopt);
    m_tree.put(QStringLiteral("/home/user/Documents/notes.txt"), QStringLiteral("Meeting notes\n- Linux basics\n- Practice cd and ls\n"));
    m_tree.put(QStringLiteral("/home/user/Documents/todo.txt"), QStringLiteral("TODO\n1. Learn pwd\n2. Learn cd\n3. Learn ls\n"));
    m_tree.put(QStringLiteral("/home/user/Documents/Projects/readme.txt"), QStringLiteral("Project readme\nWelcome to Projects.\n"));
    m_tree.put(QStringLiteral("/home/user/Downloads/archive.txt"), QStringLiteral("downloaded file\n"));
    m_tree.put(QStringLiteral("/home/user/.bashrc"), QStringLiteral("# bash config\nexport PATH=/usr/bin\n"));
    m_tree.put(QStringLiteral("/etc/hostname"), QStringLiteral("Veltaro\n"));
    m_tree.put(QStringLiteral("/var/log/syslog"), QStringLiteral("boot ok\nuser login\nnetwork up\nerror: disk almost full\n"));
}

// The result starts with a slash for any input, so a relative path must get its base folder from
// the caller beforehand, as resolve does.
QString LinuxShell::normalise(const QString &path)
{
    return u'/' + ConsoleFileTree::withoutDots(path.trimmed().split(u'/')).join(u'/');
}

// Turns an argument into an absolute path without testing that it exists. With m_cwd
// "/home/user/Documents", "~/Downloads" becomes "/home/user/Downloads", "/etc" stays, and
// "Projects" becomes "/home/user/Documents/Projects". A blank argument means the current folder.
QString LinuxShell::resolve(const QString &argument) const
{
    const QString t = argument.trimmed();
    if (t.isEmpty())
        return m_cwd;
    if (t == u"~")
        return kHome;
    if (t.startsWith(u"~/"))
        return normalise(kHome + u'/' + t.mid(2));
    if (t.startsWith(u'/'))
        return normalise(t);
    return normalise(m_cwd + u'/' + t);
}

QStringList LinuxShell::listing(const QString &path, bool all) const
{
    QStringList names = m_tree.listing(normalise(path));
    if (!all)
        names.removeIf([](const QString &name) { return name.startsWith(u'.'); });
    return names;
}

ConsoleShellResult LinuxShell::exec(const QString &line)
{
    const QStringList words = ConsoleWords::split(line.trimmed(), ConsoleWords::Quotes::doubleOnly);
    // Stored before dispatch, and so for failing commands too, because checkTask compares it with
    // the task's outputCommand. value(0) also copes with a blank line, which has no first word.
    m_lastCommand = words.value(0);
    m_lastLine = line;
    if (words.isEmpty())
        return ok();
    const QString &command = words.first();
    const QStringList args = words.mid(1);
    if (command == u"pwd")
        return ok(m_cwd + u'\n');
    if (command == u"whoami")
        return ok(QStringLiteral("user\n"));
    if (command == u"uname")
        return ok(QStringLiteral("Linux Veltaro 6.1.0\n"));
    if (command == u"clear")
        return {QString(), 0, true};
    if (command == u"help")
        return ok(QStringLiteral("Available commands: pwd, cd, ls, cat, mkdir, touch, cp, mv, rm, rmdir, echo, whoami, uname, find, grep, clear, help\n"));
    if (command == u"echo")
        return ok(args.join(u' ') + u'\n');
    if (command == u"cd")
        return cd(args);
    if (command == u"ls")
        return ls(args);
    if (command == u"cat")
        return cat(args);
    if (command == u"mkdir")
        return mkdir(args);
    if (command == u"touch")
        return touch(args);
    if (command == u"cp")
        return cp(args);
    if (command == u"mv")
        return mv(args);
    if (command == u"rm")
        return rm(args);
    if (command == u"rmdir")
        return rmdir(args);
    if (command == u"find")
        return find(args);
    if (command == u"grep")
        return grep(args);
    return fail(QStringLiteral("bash: ") + command + QStringLiteral(": command not found"), 127);
}

// m_cwd is assigned only after the target has passed its test, so a failed cd leaves the current
// folder alone.
ConsoleShellResult LinuxShell::cd(const QStringList &args)
{
    const QString target = args.isEmpty() ? kHome : resolve(args.first());
    if (!exists(target) || !isFolder(target))
        return fail(QStringLiteral("bash: cd: ") + (args.isEmpty() ? QStringLiteral("~") : args.first()) +
                    QStringLiteral(": No such file or directory"));
    m_cwd = target;
    return ok();
}

// Options may stand anywhere and be combined, as in "ls Documents -la". The first word without a
// dash is the target, and option letters other than a, A and l have no effect.
ConsoleShellResult LinuxShell::ls(const QStringList &args) const
{
    bool all = false;
    bool longFormat = false;
    std::optional<QString> target;
    for (const QString &arg : args) {
        if (arg.startsWith(u'-')) {
            // -A leaves out "." and "..", which this listing never shows.
            all = all || arg.contains(u'a') || arg.contains(u'A');
            longFormat = longFormat || arg.contains(u'l');
        } else if (!target) {
            target = arg;
        }
    }
    const QString p = target ? resolve(*target) : m_cwd;
    if (!exists(p))
        return fail(QStringLiteral("ls: cannot access ") + quoted(p) + QStringLiteral(": No such file or directory"), 2);
    if (!isFolder(p))
        return ok(m_tree.lastPart(p) + u'\n');
    const QStringList names = listing(p, all);
    if (!longFormat)
        return ok(names.isEmpty() ? QString() : names.join(QStringLiteral("  ")) + u'\n');
    QString out;
    for (const QString &name : names) {
        const bool folder = isFolder(childOf(p, name));
        out += (folder ? QStringLiteral("drwxr-xr-x") : QStringLiteral("-rw-r--r--")) + QStringLiteral(" 1 user user ") +
               (folder ? QStringLiteral("4096") : QStringLiteral("128")) + u' ' + name + u'\n';
    }
    return ok(out);
}

// The content is asked for first, since having one marks the path as a file, even an empty one.
// Only without it does the folder test choose between the two messages.
ConsoleShellResult LinuxShell::cat(const QStringList &args) const
{
    if (args.isEmpty())
        return fail(QStringLiteral("cat: missing file operand"));
    const QString p = resolve(args.first());
    if (const auto content = fileContent(p))
        return ok(*content);
    if (isFolder(p))
        return fail(QStringLiteral("cat: ") + p + QStringLiteral(": Is a directory"));
    return fail(QStringLiteral("cat: ") + p + QStringLiteral(": No such file or directory"));
}

ConsoleShellResult LinuxShell::mkdir(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("mkdir: missing operand"));
    const QString p = resolve(args.first());
    if (exists(p))
        return fail(QStringLiteral("mkdir: cannot create directory ") + quoted(p) + QStringLiteral(": File exists"));
    if (m_tree.liesBelowFile(p))
        return fail(QStringLiteral("mkdir: cannot create directory ") + quoted(p) + QStringLiteral(": Not a directory"));
    m_tree.ensureFolder(p);
    return ok();
}

// Puts an empty file only where there is none, so an existing file keeps its content. The parent
// must already be a folder; the root is let through by its name.
ConsoleShellResult LinuxShell::touch(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("touch: missing file operand"));
    const QString p = resolve(args.first());
    const QString parent = m_tree.parentOf(p);
    if (parent != u"/" && !isFolder(parent))
        return fail(QStringLiteral("touch: cannot touch ") + quoted(p) + QStringLiteral(": No such file or directory"));
    // A folder never turns into a file, not even an empty one.
    if (isFolder(p))
        return fail(QStringLiteral("touch: cannot touch ") + quoted(p) + QStringLiteral(": Is a directory"));
    m_tree.ensureFolder(parent);
    if (!fileContent(p))
        m_tree.put(p, QString());
    return ok();
}

ConsoleShellResult LinuxShell::cp(const QStringList &args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("cp: missing file operand"));
    const QString s = resolve(args[0]);
    QString d = resolve(args[1]);
    const auto content = fileContent(s);
    if (!content)
        return fail(QStringLiteral("cp: cannot stat ") + quoted(s) + QStringLiteral(": No such file or directory"));
    if (isFolder(d))
        d = normalise(d + u'/' + m_tree.lastPart(s));
    if (m_tree.liesBelowFile(d))
        return fail(QStringLiteral("cp: cannot stat ") + quoted(d) + QStringLiteral(": Not a directory"));
    if (isFolder(d))
        return fail(QStringLiteral("cp: cannot overwrite directory ") + quoted(d) + QStringLiteral(" with non-directory"));
    m_tree.ensureFolder(m_tree.parentOf(d));
    m_tree.put(d, *content);
    return ok();
}

// Moves a file or a whole folder by giving each entry of the source subtree a new key. The
// destination is completed first, so the tests see the final path: "mv Documents ~/Desktop" is
// checked as "/home/user/Desktop/Documents".
ConsoleShellResult LinuxShell::mv(const QStringList &args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("mv: missing file operand"));
    const QString s = resolve(args[0]);
    QString d = resolve(args[1]);
    if (!exists(s))
        return fail(QStringLiteral("mv: cannot stat ") + quoted(s) + QStringLiteral(": No such file or directory"));
    if (isFolder(d))
        d = normalise(d + u'/' + m_tree.lastPart(s));
    const bool sourceIsFolder = isFolder(s);
    // Checked before anything changes: a folder never goes below itself, nothing lands below a
    // file, and a file and a folder never replace each other.
    if (s == u"/" || (d != s && m_tree.isBelow(d, s)))
        return fail(QStringLiteral("mv: cannot move ") + quoted(s) + QStringLiteral(" to a subdirectory of itself, ") + quoted(d));
    if (m_tree.liesBelowFile(d))
        return fail(QStringLiteral("mv: cannot stat ") + quoted(d) + QStringLiteral(": Not a directory"));
    if (d != s && exists(d)) {
        if (sourceIsFolder && !isFolder(d))
            return fail(QStringLiteral("mv: cannot overwrite non-directory ") + quoted(d) + QStringLiteral(" with directory ") + quoted(s));
        if (!sourceIsFolder && isFolder(d))
            return fail(QStringLiteral("mv: cannot overwrite directory ") + quoted(d) + QStringLiteral(" with non-directory"));
    }

    for (const ConsoleFileTree::Entry &e : m_tree.subtree(s)) {
        const QString newKey = d + e.key.mid(s.size());
        m_tree.put(newKey, e.content);
        // For a file moved onto itself both keys are equal, and removing the old one would delete
        // the entry just put.
        if (newKey != e.key)
            m_tree.removeKey(e.key);
    }
    return ok();
}

// Options are gathered before the path is looked at, so "rm Pictures -rf" works like "rm -rf
// Pictures".
ConsoleShellResult LinuxShell::rm(const QStringList &args)
{
    bool recursive = false;
    QStringList paths;
    for (const QString &arg : args) {
        if (arg.startsWith(u'-'))
            recursive = recursive || arg.contains(u'r');
        else
            paths << arg;
    }
    if (paths.isEmpty())
        return fail(QStringLiteral("rm: missing operand"));
    const QString p = resolve(paths.first());
    if (!exists(p))
        return fail(QStringLiteral("rm: cannot remove ") + quoted(p) + QStringLiteral(": No such file or directory"));
    if (isFolder(p) && !recursive)
        return fail(QStringLiteral("rm: cannot remove ") + quoted(p) + QStringLiteral(": Is a directory"));
    // The added slash keeps the removal to the path and what lies under it: removing
    // "/home/user/Doc" must not take "/home/user/Documents" along.
    m_tree.removeIf([&](const ConsoleFileTree::Entry &e) { return e.key == p || e.key.startsWith(p + u'/'); });
    return ok();
}

ConsoleShellResult LinuxShell::rmdir(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("rmdir: missing operand"));
    const QString p = resolve(args.first());
    if (!isFolder(p))
        return fail(QStringLiteral("rmdir: failed to remove ") + quoted(p) + QStringLiteral(": No such file or directory"));
    // Hidden names are listed too, so a folder holding only a file like ".bashrc" counts as not
    // empty.
    if (!listing(p, true).isEmpty())
        return fail(QStringLiteral("rmdir: failed to remove ") + quoted(p) + QStringLiteral(": Directory not empty"));
    const int i = m_tree.indexOf(p);
    if (i >= 0)
        m_tree.removeAt(i);
    return ok();
}

// Collects the start path and what lies below it. The paths are sorted at the end, so the output
// does not depend on the order of the tree's entries.
ConsoleShellResult LinuxShell::find(const QStringList &args) const
{
    const QString start = args.isEmpty() ? m_cwd : resolve(args.first());
    std::optional<QString> pattern;
    const int nameAt = args.indexOf(QStringLiteral("-name"));
    // A -name without a following word sets no pattern. Stars are dropped and the rest is looked
    // for anywhere in the last path part: "*.txt" becomes ".txt" and finds "notes.txt".
    if (nameAt >= 0 && nameAt + 1 < args.size())
        pattern = QString(args[nameAt + 1]).remove(u'*');
    QStringList found;
    for (const ConsoleFileTree::Entry &e : m_tree.entries())
        if ((e.key == start || m_tree.isBelow(e.key, start)) && (!pattern || m_tree.lastPart(e.key).contains(*pattern)))
            found << e.key;
    std::sort(found.begin(), found.end());
    QString out;
    for (const QString &path : found)
        out += path + u'\n';
    return ok(out);
}

// Compares the pattern as plain text, not as a regular expression. For "grep -i error
// /var/log/syslog" the option loop ends with first at 1, so "error" is the pattern and the next
// word the file; the initial log yields "error: disk almost full".
ConsoleShellResult LinuxShell::grep(const QStringList &args) const
{
    // Options come first; -i is the one this grep knows ("grep -i error /var/log/syslog").
    Qt::CaseSensitivity cs = Qt::CaseSensitive;
    qsizetype first = 0;
    for (; first < args.size() && args[first].size() > 1 && args[first].startsWith(u'-'); ++first) {
        for (const QChar option : args[first].mid(1)) {
            if (option != u'i')
                return fail(QStringLiteral("grep: invalid option -- '") + option + QStringLiteral("'"), 2);
            cs = Qt::CaseInsensitive;
        }
    }
    if (args.size() - first < 2)
        return fail(QStringLiteral("grep: missing pattern or file"), 2);
    const QString &pattern = args[first];
    const QString file = resolve(args[first + 1]);
    const auto content = fileContent(file);
    if (!content)
        return fail(QStringLiteral("grep: ") + file + QStringLiteral(": No such file or directory"), 2);
    QStringList kept;
    for (const QString &line : content->split(u'\n'))
        if (line.contains(pattern, cs))
            kept << line;
    // No match gives exit code 1 and no message, which sets it apart from the errors with code 2.
    if (kept.isEmpty())
        return {QString(), 1, false};
    return ok(kept.join(u'\n') + u'\n');
}

// Folder and file checks look only at the present state, whichever command led to it. The file is
// worked out for every kind, hence the empty default for tasks without an expectedFile.
bool LinuxShell::checkTask(const LinuxTask &task, const QString &lastOutput) const
{
    const QString file = normalise(task.expectedFile.value_or(QString()));
    switch (task.checkKind) {
    case LinuxCheckKind::cwd:
        return m_cwd == normalise(task.expectedCwd.value_or(QString()));
    case LinuxCheckKind::outputContains: {
        if (!ConsoleWords::outputCounts(task.outputCommand, m_lastCommand))
            return false;
        const QStringList expected = task.expectedOutput.value_or(QStringList());
        // The expected text must be in the shown output and also in the result of replayOnSetup
        // for the task's start folder. Text found in only one of them is not enough, and without a
        // replay result the check fails.
        const std::optional<QString> onSetup = replayOnSetup(task.startCwd);
        return ConsoleWords::containsAll(lastOutput, expected, Qt::CaseSensitive) && onSetup
               && ConsoleWords::containsAll(*onSetup, expected, Qt::CaseSensitive);
    }
    case LinuxCheckKind::fileExists:
        return exists(file);
    case LinuxCheckKind::fileMissing:
        return !exists(file);
    // An empty file still has content in this sense and fails the check, while a folder or a
    // missing path passes.
    case LinuxCheckKind::noFileContent:
        return !fileContent(file);
    }
    return false;
}
