#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The in-memory file system of a simulated shell. Every entry is a normalised absolute path (its
// key) and a file's content; a folder has no content, and a folder above a key exists without
// an entry of its own. The shell normalises every path it hands in; the tree knows only the
// separator, the length of a root ("/" or "C:\"), and whether keys compare without letter case.
// Keys keep the spelling they were stored in, in insertion order.
class ConsoleFileTree {
public:
    struct Entry {
        QString key;
        std::optional<QString> content;  // none: a folder
    };

    ConsoleFileTree(QChar separator, int rootLength, Qt::CaseSensitivity keyCase);

    // The parts of a path with "." dropped and ".." taking away the part before it (none at the root).
    static QStringList withoutDots(const QStringList &parts);

    bool isRoot(const QString &path) const { return path.size() == m_rootLength; }
    // The folder a path lies in; the root for the root.
    QString parentOf(const QString &path) const;
    QString lastPart(const QString &path) const;
    // Whether the key lies somewhere below the folder.
    bool isBelow(const QString &key, const QString &folder) const;
    bool sameKey(const QString &a, const QString &b) const { return a.compare(b, m_keyCase) == 0; }

    bool exists(const QString &path) const;
    bool isFolder(const QString &path) const;
    // The content of the file at the path; none for folders and missing entries.
    std::optional<QString> fileContent(const QString &path) const;
    // The names of the entries right below the folder, sorted (without letter case where keys
    // compare so).
    QStringList listing(const QString &folder) const;
    // Whether some folder above the path is stored as a file, so nothing may be made there.
    bool liesBelowFile(const QString &path) const;

    const QList<Entry> &entries() const { return m_entries; }
    // The entry of the key, or -1.
    int indexOf(const QString &path) const;
    // The entry at the path and every entry below it.
    QList<Entry> subtree(const QString &path) const;
    // Stores the path and every folder above it that has no entry yet.
    void ensureFolder(const QString &path);
    // Replaces the content of the entry of exactly this key, or adds one.
    void put(const QString &key, const std::optional<QString> &content);
    void removeAt(int index) { m_entries.removeAt(index); }
    // Removes the entry of exactly this key.
    void removeKey(const QString &key);
    void removeIf(const std::function<bool(const Entry &)> &drop) { m_entries.removeIf(drop); }

private:
    bool anyKeyBelow(const QString &path, bool excludeSelf) const;

    QChar m_separator;
    int m_rootLength;
    Qt::CaseSensitivity m_keyCase;
    QList<Entry> m_entries;
};
