/*
 * Runs the typed lines of the CMD tasks and decides whether a task is solved. exec() splits a line
 * into words, maps the first to a main command name, and answers it directly or passes the
 * arguments to a handler. Handlers turn paths into absolute ones with resolve(), share m_cwd and
 * m_tree, and make their checks before the first change. checkTask() then looks at the state left
 * behind or at the output, so it belongs after exec(), which sets the m_lastCommand it consults.
 */
#include "modules/cmd/services/cmd_shell.h"

#include "modules/console/services/console_words.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

ConsoleShellResult ok(const QString &output = {})
{
    return {output, 0, false};
}

// Adds the final line end itself, so messages are passed without one.
ConsoleShellResult fail(const QString &message)
{
    return {message + kCrLf, 1, false};
}

ConsoleShellResult syntaxError()
{
    return fail(QStringLiteral("The syntax of the command is incorrect."));
}

ConsoleShellResult fileNotFound()
{
    return fail(QStringLiteral("The system cannot find the file specified."));
}

ConsoleShellResult pathNotFound()
{
    return fail(QStringLiteral("The system cannot find the path specified."));
}

// Only ASCII letters count; QChar::isLetter() would also accept an umlaut as a drive.
bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

// Normalised paths always read "X:\..."; a root is the only one that ends in "\".
CmdShell::CmdShell(const QString &startCwd) : ConsoleTreeShell(startCwd, ConsoleFileTree(u'\\', 3, Qt::CaseInsensitive))
{
    // A content of nullopt marks a folder, while a file has a string, even if an empty one. The
    // handlers rely on this to tell them apart.
    for (const char *folder : {"C:\\Users", "C:\\Users\\user", "C:\\Users\\user\\Documents", "C:\\Users\\user\\Documents\\Projects",
                               "C:\\Users\\user\\Downloads", "C:\\Users\\user\\Desktop", "C:\\Users\\user\\Pictures", "C:\\Windows",
                               "C:\\Temp"})
        m_tree.put(QString::fromLatin1(folder), std::nullopt);
    // Tasks search for parts of these texts, so Meeting notes, Learn cd and Welcome to Projects
    // have to survive an edit of the files under Documents.
    m_tree.put(QStringLiteral("C:\\Users\\user\\Documents\\notes.txt"),
               QStringLiteral("Meeting notes\r\n- CMD basics\r\n- Practice cd and dir\r\n"));
    m_tree.put(QStringLiteral("C:\\Users\\user\\Documents\\todo.txt"),
               QStringLiteral("TODO\r\n1. Learn cd\r\n2. Learn dir\r\n3. Learn type\r\n"));
    m_tree.put(QStringLiteral("C:\\Users\\user\\Documents\\Projects\\readme.txt"),
               QStringLiteral("Project readme\r\nWelcome to Projects.\r\n"));
    m_tree.put(QStringLiteral("C:\\Users\\user\\Downloads\\archive.txt"), QStringLiteral("downloaded file\r\n"));
}

// An empty path becomes C:\, and a missing drive becomes C: as well, so /Temp gives C:\Temp. A
// drive without a separator is read from its root: d:Temp gives D:\Temp.
QString CmdShell::normalise(const QString &path)
{
    QString t = path.trimmed();
    t.replace(u'/', u'\\');
    if (t.isEmpty())
        return QStringLiteral("C:\\");
    QString drive = QStringLiteral("C:");
    if (t.size() >= 2 && isDriveLetter(t[0]) && t[1] == u':') {
        drive = t.left(2).toUpper();
        t = t.mid(2);
    }
    if (t.startsWith(u'\\'))
        t.remove(0, 1);
    return drive + u'\\' + ConsoleFileTree::withoutDots(t.split(u'\\')).join(u'\\');
}

QString CmdShell::resolve(const QString &argument) const
{
    QString t = argument.trimmed();
    t.replace(u'/', u'\\');
    if (t.isEmpty())
        return m_cwd;
    const QString drive = m_cwd.size() < 2 ? QStringLiteral("C:") : m_cwd.left(2);
    if (t == u"\\")
        return drive + u'\\';
    if (t.size() >= 2 && isDriveLetter(t[0]) && t[1] == u':')
        return normalise(t);
    if (t.startsWith(u'\\'))
        return normalise(drive + t);
    return normalise(m_cwd + u'\\' + t);
}

// A negative result means that there is no entry. Use the index before the tree changes again,
// since adding or removing entries can shift it.
int CmdShell::findEntry(const QString &path) const
{
    return m_tree.indexOf(normalise(path));
}

QString CmdShell::canonicalCommand(const QString &word)
{
    static const QHash<QString, QString> aliases{{QStringLiteral("chdir"), QStringLiteral("cd")},
                                                 {QStringLiteral("md"), QStringLiteral("mkdir")},
                                                 {QStringLiteral("erase"), QStringLiteral("del")},
                                                 {QStringLiteral("rmdir"), QStringLiteral("rd")}};
    const QString lower = word.toLower();
    // A word without an alias falls back to itself: MD gives mkdir, Foo gives foo.
    return aliases.value(lower, lower);
}

ConsoleShellResult CmdShell::exec(const QString &line)
{
    const QString trimmed = line.trimmed();
    const QStringList words = ConsoleWords::split(trimmed, ConsoleWords::Quotes::doubleOnly);
    // Cleared before the early return, so that a blank line does not leave the previous command
    // standing for checkTask().
    m_lastCommand.clear();
    m_lastLine = line;
    if (words.isEmpty())
        return ok();
    const QString command = canonicalCommand(words.first());
    const QStringList args = words.mid(1);
    // Set before the command runs, so a failed or unknown one is recorded too.
    m_lastCommand = command;
    if (command == u"echo")
        return ok(args.join(u' ') + kCrLf);
    if (command == u"cls")
        return {QString(), 0, true};
    if (command == u"help")
        return ok(QStringLiteral("Available commands: CD, DIR, TYPE, MKDIR, COPY, MOVE, DEL, RD, ECHO, CLS, HELP, VER, WHOAMI\r\n"));
    if (command == u"ver")
        return ok(QStringLiteral("Microsoft Windows [Version 10.0.19045.0]\r\n"));
    if (command == u"whoami")
        return ok(QStringLiteral("user\r\n"));
    if (command == u"cd")
        return cd(args);
    if (command == u"dir")
        return dir(args);
    if (command == u"type")
        return type(args);
    if (command == u"mkdir")
        return mkdir(args);
    if (command == u"copy")
        return copy(args);
    if (command == u"move")
        return move(args);
    if (command == u"del")
        return del(args);
    if (command == u"rd")
        return rd(args);
    return fail(u'\'' + command + QStringLiteral("' is not recognized as an internal or external command,\r\noperable program or batch file."));
}

ConsoleShellResult CmdShell::cd(const QStringList &args)
{
    if (args.isEmpty())
        return ok(m_cwd + kCrLf);
    const QString p = resolve(args.first());
    if (!exists(p) || !isFolder(p))
        return pathNotFound();
    // The stored key is preferred for its spelling: after cd documents the prompt still reads
    // Documents.
    const int i = findEntry(p);
    m_cwd = i >= 0 ? m_tree.entries()[i].key : normalise(p);
    return ok();
}

ConsoleShellResult CmdShell::dir(const QStringList &args) const
{
    QString target;
    // The first argument without a leading slash is the target, so dir /w Documents lists
    // Documents. With switches alone the current folder is listed.
    for (const QString &arg : args) {
        if (!arg.startsWith(u'/')) {
            target = arg;
            break;
        }
    }
    const QString p = target.isEmpty() ? m_cwd : resolve(target);
    if (!exists(p))
        return fail(QStringLiteral("File Not Found"));
    if (!isFolder(p))
        return ok(m_tree.lastPart(p) + kCrLf);
    QString out = QStringLiteral(" Directory of ") + p + QStringLiteral("\n\n");
    for (const QString &name : m_tree.listing(p)) {
        const QString child = p + u'\\' + name;
        const int i = findEntry(child);
        const bool folder = i >= 0 ? !m_tree.entries()[i].content : isFolder(child);
        // Documents has 9 letters and is padded to 20 before the marker; longer names are not cut.
        out += folder ? name.leftJustified(20, u' ') + QStringLiteral(" <DIR>") : name;
        out += u'\n';
    }
    return ok(out);
}

ConsoleShellResult CmdShell::type(const QStringList &args) const
{
    if (args.isEmpty())
        return syntaxError();
    const QString p = resolve(args.first());
    // This tests the optional and not the text, so an empty file prints nothing and still
    // succeeds.
    if (const auto content = fileContent(p))
        return ok(*content);
    if (isFolder(p))
        return fail(QStringLiteral("Access is denied."));
    return fileNotFound();
}

ConsoleShellResult CmdShell::mkdir(const QStringList &args)
{
    if (args.isEmpty())
        return syntaxError();
    const QString p = resolve(args.first());
    if (exists(p))
        return fail(QStringLiteral("A subdirectory or file ") + args.first() + QStringLiteral(" already exists."));
    // Refuses a path such as notes.txt\sub, which would put a folder below a file.
    if (m_tree.liesBelowFile(p))
        return pathNotFound();
    m_tree.ensureFolder(p);
    return ok();
}

ConsoleShellResult CmdShell::copy(const QStringList &args)
{
    if (args.size() < 2)
        return syntaxError();
    const QString s = resolve(args[0]);
    QString d = resolve(args[1]);
    const int source = findEntry(s);
    if (source < 0 || !m_tree.entries()[source].content)
        return fileNotFound();
    // A folder as target keeps the file's name: in Documents, copy notes.txt Projects writes
    // Projects\notes.txt.
    if (isFolder(d))
        d = normalise(d + u'\\' + m_tree.lastPart(s));
    if (m_tree.liesBelowFile(d))
        return pathNotFound();
    // A file never takes the place of a folder.
    if (isFolder(d))
        return fail(QStringLiteral("Access is denied."));
    // The text is copied out first, because the calls below can add entries and leave the source
    // index stale.
    const QString content = *m_tree.entries()[source].content;
    m_tree.ensureFolder(m_tree.parentOf(d));
    m_tree.put(d, content);
    return ok(QStringLiteral("        1 file(s) copied.\r\n"));
}

ConsoleShellResult CmdShell::move(const QStringList &args)
{
    if (args.size() < 2)
        return syntaxError();
    const QString s = resolve(args[0]);
    QString d = resolve(args[1]);
    if (!exists(s))
        return fileNotFound();
    if (isFolder(d))
        d = normalise(d + u'\\' + m_tree.lastPart(s));
    const int found = findEntry(s);
    const QString base = found >= 0 ? m_tree.entries()[found].key : normalise(s);
    const bool sourceIsFolder = isFolder(base);
    // A folder cannot go into itself, and nothing may end up below a file.
    if (sourceIsFolder && m_tree.isBelow(d, base))
        return fail(QStringLiteral("Access is denied."));
    if (m_tree.liesBelowFile(d))
        return pathNotFound();
    const int target = findEntry(d);
    // Only like replaces like: a file may overwrite a file, but a file and a folder cannot take
    // each other's place.
    if (target >= 0 && target != found && (sourceIsFolder ? m_tree.entries()[target].content.has_value() : !m_tree.entries()[target].content))
        return fail(QStringLiteral("Access is denied."));

    for (const ConsoleFileTree::Entry &e : m_tree.subtree(base)) {
        // The part of the key after base is carried over to d. When Documents\Projects moves into
        // Downloads, the rest \readme.txt ends up as Downloads\Projects\readme.txt, and the
        // folder's own entry, with an empty rest, becomes d itself.
        const QString newKey = normalise(d + e.key.mid(base.size()));
        m_tree.put(newKey, e.content);
        // An entry moved onto its own path keeps its key, and removing that key after the put
        // would lose the entry.
        if (newKey != e.key)
            m_tree.removeKey(e.key);
    }
    return ok(QStringLiteral("        1 file(s) moved.\r\n"));
}

ConsoleShellResult CmdShell::del(const QStringList &args)
{
    if (args.isEmpty())
        return syntaxError();
    const int i = findEntry(resolve(args.first()));
    // A folder gets the same answer as a missing file; folders are removed by rd.
    if (i < 0 || !m_tree.entries()[i].content)
        return fail(QStringLiteral("Could Not Find file"));
    m_tree.removeAt(i);
    return ok();
}

ConsoleShellResult CmdShell::rd(const QStringList &args)
{
    if (args.isEmpty())
        return syntaxError();
    const QString p = resolve(args.first());
    if (!isFolder(p))
        return fileNotFound();
    // Contents are not deleted along with the folder, so it has to be emptied first.
    if (!m_tree.listing(p).isEmpty())
        return fail(QStringLiteral("The directory is not empty."));
    const int i = findEntry(p);
    if (i >= 0)
        m_tree.removeAt(i);
    return ok();
}

bool CmdShell::checkTask(const CmdTask &task, const QString &lastOutput) const
{
    switch (task.checkKind) {
    case CmdCheckKind::cwd:
        // Both sides are normalised and lowered, so c:/temp and C:\Temp are equal.
        return normalise(m_cwd).toLower() == normalise(task.expectedCwd.value_or(QString())).toLower();
    case CmdCheckKind::outputContains: {
        if (!ConsoleWords::outputCounts(task.outputCommand, m_lastCommand))
            return false;
        const QStringList expected = task.expectedOutput.value_or(QStringList());
        // The expected texts must all appear in the given output and again in the result of
        // replayOnSetup(). A missing result fails the task, and it is tested before it is
        // dereferenced.
        const std::optional<QString> onSetup = replayOnSetup(task.startCwd);
        return ConsoleWords::containsAll(lastOutput, expected, Qt::CaseInsensitive) && onSetup
               && ConsoleWords::containsAll(*onSetup, expected, Qt::CaseInsensitive);
    }
    case CmdCheckKind::fileExists:
        return exists(task.path.value_or(QString()));
    case CmdCheckKind::fileMissing:
        return !exists(task.path.value_or(QString()));
    }
    return false;
}
