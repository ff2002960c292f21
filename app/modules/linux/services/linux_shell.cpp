#include "modules/linux/services/linux_shell.h"

#include "modules/console/services/console_words.h"

#include <algorithm>

namespace {

const QString kHome = QStringLiteral("/home/user");

LinuxShellResult ok(const QString &output = {})
{
    return {output, 0, false};
}

LinuxShellResult fail(const QString &message, int exitCode = 1)
{
    return {message + u'\n', exitCode, false};
}

QString quoted(const QString &path)
{
    return u'\'' + path + u'\'';
}

QString lastPart(const QString &n)
{
    return n.mid(n.lastIndexOf(u'/') + 1);
}

QString parentOf(const QString &n)
{
    const int cut = n.lastIndexOf(u'/');
    return cut <= 0 ? QStringLiteral("/") : n.left(cut);
}

QString childOf(const QString &folder, const QString &name)
{
    return folder == u"/" ? QString(u'/' + name) : QString(folder + u'/' + name);
}

bool isBelow(const QString &key, const QString &folder)
{
    return folder == u"/" || key.startsWith(folder + u'/');
}

} // namespace

LinuxShell::LinuxShell(const QString &startCwd) : m_cwd(normalise(startCwd))
{
    for (const char *folder : {"/home", "/home/user", "/home/user/Documents", "/home/user/Documents/Projects", "/home/user/Downloads",
                               "/home/user/Pictures", "/home/user/Desktop", "/etc", "/tmp", "/var", "/var/log"})
        m_entries.append({QString::fromLatin1(folder), std::nullopt});
    m_entries.append({QStringLiteral("/home/user/Documents/notes.txt"), QStringLiteral("Meeting notes\n- Linux basics\n- Practice cd and ls\n")});
    m_entries.append({QStringLiteral("/home/user/Documents/todo.txt"), QStringLiteral("TODO\n1. Learn pwd\n2. Learn cd\n3. Learn ls\n")});
    m_entries.append({QStringLiteral("/home/user/Documents/Projects/readme.txt"), QStringLiteral("Project readme\nWelcome to Projects.\n")});
    m_entries.append({QStringLiteral("/home/user/Downloads/archive.txt"), QStringLiteral("downloaded file\n")});
    m_entries.append({QStringLiteral("/home/user/.bashrc"), QStringLiteral("# bash config\nexport PATH=/usr/bin\n")});
    m_entries.append({QStringLiteral("/etc/hostname"), QStringLiteral("Veltaro\n")});
    m_entries.append({QStringLiteral("/var/log/syslog"), QStringLiteral("boot ok\nuser login\nnetwork up\nerror: disk almost full\n")});
}

QString LinuxShell::normalise(const QString &path)
{
    QStringList kept;
    for (const QString &part : path.trimmed().split(u'/')) {
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << part;
    }
    return u'/' + kept.join(u'/');
}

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

int LinuxShell::indexOf(const QString &key) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key)
            return i;
    return -1;
}

bool LinuxShell::anyKeyBelow(const QString &n, bool excludeSelf) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
        return !(excludeSelf && e.key == n) && e.key.startsWith(n + u'/');
    });
}

bool LinuxShell::exists(const QString &path) const
{
    const QString n = normalise(path);
    return n == u"/" || indexOf(n) >= 0 || anyKeyBelow(n, false);
}

bool LinuxShell::isFolder(const QString &path) const
{
    const QString n = normalise(path);
    if (n == u"/")
        return true;
    const int i = indexOf(n);
    return (i >= 0 && !m_entries[i].content) || anyKeyBelow(n, true);
}

std::optional<QString> LinuxShell::fileContent(const QString &path) const
{
    const int i = indexOf(normalise(path));
    return i >= 0 ? m_entries[i].content : std::nullopt;
}

QStringList LinuxShell::listing(const QString &path, bool all) const
{
    const QString n = normalise(path);
    const QString prefix = n == u"/" ? n : n + u'/';
    QStringList names;
    for (const Entry &e : m_entries) {
        if (!e.key.startsWith(prefix))
            continue;
        const QString rest = e.key.mid(prefix.size());
        if (rest.isEmpty())
            continue;
        const QString name = rest.section(u'/', 0, 0);
        if ((all || !name.startsWith(u'.')) && !names.contains(name))
            names << name;
    }
    std::sort(names.begin(), names.end());  // by UTF-16 code units
    return names;
}

void LinuxShell::ensureFolder(const QString &path)
{
    QString step;
    for (const QString &part : normalise(path).split(u'/', Qt::SkipEmptyParts)) {
        step += u'/' + part;
        if (indexOf(step) < 0)
            m_entries.append({step, std::nullopt});
    }
}

bool LinuxShell::liesBelowFile(const QString &n) const
{
    for (QString up = parentOf(n); up != u"/"; up = parentOf(up)) {
        const int i = indexOf(up);
        if (i >= 0 && m_entries[i].content)
            return true;
    }
    return false;
}

void LinuxShell::put(const QString &key, const std::optional<QString> &content)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_entries[i].content = content;
    else
        m_entries.append({key, content});
}

LinuxShellResult LinuxShell::exec(const QString &line)
{
    const QStringList words = ConsoleWords::split(line.trimmed(), ConsoleWords::Quotes::doubleOnly);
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

LinuxShellResult LinuxShell::cd(const QStringList &args)
{
    const QString target = args.isEmpty() ? kHome : resolve(args.first());
    if (!exists(target) || !isFolder(target))
        return fail(QStringLiteral("bash: cd: ") + (args.isEmpty() ? QStringLiteral("~") : args.first()) +
                    QStringLiteral(": No such file or directory"));
    m_cwd = target;
    return ok();
}

LinuxShellResult LinuxShell::ls(const QStringList &args) const
{
    bool all = false;
    bool longFormat = false;
    std::optional<QString> target;
    for (const QString &arg : args) {
        if (arg.startsWith(u'-')) {
            all = all || arg.contains(u'a');
            longFormat = longFormat || arg.contains(u'l');
        } else if (!target) {
            target = arg;
        }
    }
    const QString p = target ? resolve(*target) : m_cwd;
    if (!exists(p))
        return fail(QStringLiteral("ls: cannot access ") + quoted(p) + QStringLiteral(": No such file or directory"), 2);
    if (!isFolder(p))
        return ok(lastPart(p) + u'\n');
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

LinuxShellResult LinuxShell::cat(const QStringList &args) const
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

LinuxShellResult LinuxShell::mkdir(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("mkdir: missing operand"));
    const QString p = resolve(args.first());
    if (exists(p))
        return fail(QStringLiteral("mkdir: cannot create directory ") + quoted(p) + QStringLiteral(": File exists"));
    if (liesBelowFile(p))
        return fail(QStringLiteral("mkdir: cannot create directory ") + quoted(p) + QStringLiteral(": Not a directory"));
    ensureFolder(p);
    return ok();
}

LinuxShellResult LinuxShell::touch(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("touch: missing file operand"));
    const QString p = resolve(args.first());
    const QString parent = parentOf(p);
    if (parent != u"/" && !isFolder(parent))
        return fail(QStringLiteral("touch: cannot touch ") + quoted(p) + QStringLiteral(": No such file or directory"));
    // A folder never turns into a file, not even an empty one.
    if (isFolder(p))
        return fail(QStringLiteral("touch: cannot touch ") + quoted(p) + QStringLiteral(": Is a directory"));
    ensureFolder(parent);
    if (!fileContent(p))
        put(p, QString());
    return ok();
}

LinuxShellResult LinuxShell::cp(const QStringList &args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("cp: missing file operand"));
    const QString s = resolve(args[0]);
    QString d = resolve(args[1]);
    const auto content = fileContent(s);
    if (!content)
        return fail(QStringLiteral("cp: cannot stat ") + quoted(s) + QStringLiteral(": No such file or directory"));
    if (isFolder(d))
        d = normalise(d + u'/' + lastPart(s));
    if (liesBelowFile(d))
        return fail(QStringLiteral("cp: cannot stat ") + quoted(d) + QStringLiteral(": Not a directory"));
    if (isFolder(d))
        return fail(QStringLiteral("cp: cannot overwrite directory ") + quoted(d) + QStringLiteral(" with non-directory"));
    ensureFolder(parentOf(d));
    put(d, *content);
    return ok();
}

LinuxShellResult LinuxShell::mv(const QStringList &args)
{
    if (args.size() < 2)
        return fail(QStringLiteral("mv: missing file operand"));
    const QString s = resolve(args[0]);
    QString d = resolve(args[1]);
    if (!exists(s))
        return fail(QStringLiteral("mv: cannot stat ") + quoted(s) + QStringLiteral(": No such file or directory"));
    if (isFolder(d))
        d = normalise(d + u'/' + lastPart(s));
    const bool sourceIsFolder = isFolder(s);
    // Checked before anything changes: a folder never goes below itself, nothing lands below a
    // file, and a file and a folder never replace each other.
    if (s == u"/" || (d != s && isBelow(d, s)))
        return fail(QStringLiteral("mv: cannot move ") + quoted(s) + QStringLiteral(" to a subdirectory of itself, ") + quoted(d));
    if (liesBelowFile(d))
        return fail(QStringLiteral("mv: cannot stat ") + quoted(d) + QStringLiteral(": Not a directory"));
    if (d != s && exists(d)) {
        if (sourceIsFolder && !isFolder(d))
            return fail(QStringLiteral("mv: cannot overwrite non-directory ") + quoted(d) + QStringLiteral(" with directory ") + quoted(s));
        if (!sourceIsFolder && isFolder(d))
            return fail(QStringLiteral("mv: cannot overwrite directory ") + quoted(d) + QStringLiteral(" with non-directory"));
    }

    QList<Entry> moving;
    for (const Entry &e : m_entries)
        if (e.key == s || e.key.startsWith(s + u'/'))
            moving << e;
    for (const Entry &e : moving) {
        const QString newKey = d + e.key.mid(s.size());
        put(newKey, e.content);
        if (newKey != e.key)
            m_entries.removeAt(indexOf(e.key));
    }
    return ok();
}

LinuxShellResult LinuxShell::rm(const QStringList &args)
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
    m_entries.removeIf([&](const Entry &e) { return e.key == p || e.key.startsWith(p + u'/'); });
    return ok();
}

LinuxShellResult LinuxShell::rmdir(const QStringList &args)
{
    if (args.isEmpty())
        return fail(QStringLiteral("rmdir: missing operand"));
    const QString p = resolve(args.first());
    if (!isFolder(p))
        return fail(QStringLiteral("rmdir: failed to remove ") + quoted(p) + QStringLiteral(": No such file or directory"));
    if (!listing(p, true).isEmpty())
        return fail(QStringLiteral("rmdir: failed to remove ") + quoted(p) + QStringLiteral(": Directory not empty"));
    const int i = indexOf(p);
    if (i >= 0)
        m_entries.removeAt(i);
    return ok();
}

LinuxShellResult LinuxShell::find(const QStringList &args) const
{
    const QString start = args.isEmpty() ? m_cwd : resolve(args.first());
    std::optional<QString> pattern;
    const int nameAt = args.indexOf(QStringLiteral("-name"));
    if (nameAt >= 0 && nameAt + 1 < args.size())
        pattern = QString(args[nameAt + 1]).remove(u'*');
    QStringList found;
    for (const Entry &e : m_entries)
        if ((e.key == start || isBelow(e.key, start)) && (!pattern || lastPart(e.key).contains(*pattern)))
            found << e.key;
    std::sort(found.begin(), found.end());
    QString out;
    for (const QString &path : found)
        out += path + u'\n';
    return ok(out);
}

LinuxShellResult LinuxShell::grep(const QStringList &args) const
{
    if (args.size() < 2)
        return fail(QStringLiteral("grep: missing pattern or file"), 2);
    const QString file = resolve(args[1]);
    const auto content = fileContent(file);
    if (!content)
        return fail(QStringLiteral("grep: ") + file + QStringLiteral(": No such file or directory"), 2);
    QStringList kept;
    for (const QString &line : content->split(u'\n'))
        if (line.contains(args[0]))
            kept << line;
    if (kept.isEmpty())
        return {QString(), 1, false};
    return ok(kept.join(u'\n') + u'\n');
}

bool LinuxShell::checkTask(const LinuxTask &task, const QString &lastOutput) const
{
    const QString file = normalise(task.expectedFile.value_or(QString()));
    switch (task.checkKind) {
    case LinuxCheckKind::cwd:
        return m_cwd == normalise(task.expectedCwd.value_or(QString()));
    case LinuxCheckKind::outputContains: {
        const QStringList expected = task.expectedOutput.value_or(QStringList());
        return std::all_of(expected.begin(), expected.end(), [&](const QString &text) { return lastOutput.contains(text); });
    }
    case LinuxCheckKind::fileExists:
        return exists(file);
    case LinuxCheckKind::fileMissing:
        return !exists(file);
    case LinuxCheckKind::noFileContent:
        return !fileContent(file);
    }
    return false;
}
