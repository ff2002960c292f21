#pragma once

#include "utils/app_singleton.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

// The local key-value preferences: a typed in-memory map (bool, integer, double, string and
// string list kept apart) persisted as one JSON file in the config folder. Reads are answered
// from memory at once, also right after a set; every set outside a batch writes the whole file
// atomically before it returns.
class Preferences : public QObject {
    Q_OBJECT
public:
    static Preferences &instance();
    friend class AppSingleton<Preferences>;
    // Back to a fresh start in place (tests; resetAllForTests() calls it).
    void resetState();

    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;  // integers are read as doubles too
    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    bool contains(const QString &key) const;
    QStringList keys() const;

    // Each setter keeps the value in memory and returns whether it reached the file.
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, qint64 value);
    bool setDouble(const QString &key, double value);
    bool setString(const QString &key, const QString &value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);

    QString filePath() const;

    // Groups sets into one file write: inside a batch every set is kept in memory (and reported
    // as accepted); the outermost batch has the file written once when it ends, on a thread of
    // its own (a failure is logged). Recording one answer changes half a dozen keys, and each
    // whole-file write costs a disk sync.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
    };

    // Returns once the file holds what the last batch left (its write runs in the background).
    static void flush();

    // Forgets the in-memory state so the next access reads the file of the current config folder.
    void reload();

Q_SIGNALS:
    void changed(const QString &key);

private:
    Preferences() = default;
    void ensureLoaded() const;
    const nlohmann::ordered_json *find(const QString &key) const;
    bool store(const QString &key, nlohmann::ordered_json value);
    bool persist(bool inBackground = false);

    int m_batchDepth = 0;
    bool m_dirty = false;
    mutable bool m_loaded = false;
    // The file exists but could not be read or backed up: it is never overwritten.
    mutable bool m_fileProtected = false;
    // Keyed lookups stay fast with thousands of per-question records.
    mutable std::map<std::string, nlohmann::ordered_json> m_values;
};
