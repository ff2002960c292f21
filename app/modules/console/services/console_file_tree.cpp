/*
 * Holds a console's folders and files in memory as a flat list of entries, with the full path as
 * key and content only for files. A folder need not have an entry: any key below it makes it
 * exist, so the queries look at deeper keys as well. Separator, root length and case rule come
 * from the constructor, which lets one class serve different path styles.
 */
#include "modules/console/services/console_file_tree.h"

#include <algorithm>

ConsoleFileTree::ConsoleFileTree(QChar separator, int rootLength, Qt::CaseSensitivity keyCase)
    : m_separator(separator), m_rootLength(rootLength), m_keyCase(keyCase)
{
}

// Resolves a split path: a, ., b, .., c becomes a, c. A ".." with nothing left to remove is
// ignored, so a path cannot climb above the root.
QStringList ConsoleFileTree::withoutDots(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << part;
    }
    return kept;
}

QString ConsoleFileTree::parentOf(const QString &path) const
{
    const int cut = path.lastIndexOf(m_separator);
    // With root length 1, "/a/b" is cut at 2 and gives "/a"; "/a" has its separator at 0, inside
    // the root, and gives "/" rather than an empty path.
    return cut < m_rootLength ? path.left(m_rootLength) : path.left(cut);
}

QString ConsoleFileTree::lastPart(const QString &path) const { return path.mid(path.lastIndexOf(m_separator) + 1); }

bool ConsoleFileTree::isBelow(const QString &key, const QString &folder) const
{
    // The closing separator keeps "/ab" from counting as below "/a". A root that already ends in
    // one must not get a second.
    const QString prefix = folder.endsWith(m_separator) ? folder : folder + m_separator;
    return key.startsWith(prefix, m_keyCase);
}

int ConsoleFileTree::indexOf(const QString &path) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (sameKey(m_entries[i].key, path))
            return i;
    return -1;
}

bool ConsoleFileTree::anyKeyBelow(const QString &path, bool excludeSelf) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry &e) { return !(excludeSelf && sameKey(e.key, path)) && isBelow(e.key, path); });
}

bool ConsoleFileTree::exists(const QString &path) const
{
    return isRoot(path) || indexOf(path) >= 0 || anyKeyBelow(path, false);
}

bool ConsoleFileTree::isFolder(const QString &path) const
{
    if (isRoot(path))
        return true;
    const int i = indexOf(path);
    // Either its own entry has no content, or something lies deeper. The path's own key is
    // excluded from the second test, so that it cannot prove itself a folder.
    return (i >= 0 && !m_entries[i].content) || anyKeyBelow(path, true);
}

std::optional<QString> ConsoleFileTree::fileContent(const QString &path) const
{
    const int i = indexOf(path);
    // None means a folder as well as a missing path; exists() tells them apart.
    return i >= 0 ? m_entries[i].content : std::nullopt;
}

QStringList ConsoleFileTree::listing(const QString &folder) const
{
    const QString prefix = folder.endsWith(m_separator) ? folder : folder + m_separator;
    QStringList names;
    for (const Entry &e : m_entries) {
        if (!e.key.startsWith(prefix, m_keyCase))
            continue;
        const QString rest = e.key.mid(prefix.size());
        if (rest.isEmpty())
            continue;
        // Only the first part below the folder counts: for "/a", the key "/a/b/c" gives "b", once
        // however many keys lie under it.
        const QString name = rest.section(m_separator, 0, 0);
        if (!names.contains(name))
            names << name;
    }
    // The stable sort keeps names that differ only in case in their entry order.
    if (m_keyCase == Qt::CaseInsensitive)
        std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    else
        std::sort(names.begin(), names.end());  // by UTF-16 code units
    return names;
}

bool ConsoleFileTree::liesBelowFile(const QString &path) const
{
    // Starts at the parent, so the path itself is not tested. It must stop at the root, because
    // parentOf() returns the root for the root and the loop would never end.
    for (QString up = parentOf(path); up.size() > m_rootLength; up = parentOf(up)) {
        const int i = indexOf(up);
        if (i >= 0 && m_entries[i].content)
            return true;
    }
    return false;
}

// Returns copies, so a caller can add or remove entries while walking through the result.
QList<ConsoleFileTree::Entry> ConsoleFileTree::subtree(const QString &path) const
{
    QList<Entry> found;
    for (const Entry &e : m_entries)
        if (sameKey(e.key, path) || isBelow(e.key, path))
            found << e;
    return found;
}

void ConsoleFileTree::ensureFolder(const QString &path)
{
    QStringList steps;
    // Walks upwards and prepends, so parents are added before children: "/a/b" gives "/a", then
    // "/a/b". Entries that exist are left as they are.
    for (QString step = path; step.size() > m_rootLength; step = parentOf(step))
        steps.prepend(step);
    for (const QString &step : steps) {
        if (indexOf(step) < 0)
            m_entries.append({step, std::nullopt});
    }
}

void ConsoleFileTree::put(const QString &key, const std::optional<QString> &content)
{
    for (Entry &e : m_entries) {
        // Compares the exact spelling whatever the case rule is. An overwritten entry keeps its
        // place in the list.
        if (e.key == key) {
            e.content = content;
            return;
        }
    }
    m_entries.append({key, content});
}

void ConsoleFileTree::removeKey(const QString &key)
{
    // Removes this one entry only; keys below it stay, and an unknown key changes nothing.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.key == key; });
    if (it != m_entries.end())
        m_entries.erase(it);
}
