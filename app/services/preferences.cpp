#include "services/preferences.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/debug_log.h"
#include "utils/json_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using nlohmann::ordered_json;

namespace {

std::string keyOf(const QString &key)
{
    return key.toStdString();
}

void warnNotSaved(const QString &error)
{
    logWarning(QStringLiteral("Einstellungen konnten nicht gespeichert werden: ") + error);
}

// Writes the file off the UI thread, where its disk sync would hold up the screen for as long
// as a busy disk takes. One write at a time, in order; a text still queued when a newer one
// comes is dropped, as the newer one holds all of it.
class FileWriter {
public:
    static FileWriter &instance()
    {
        static FileWriter writer;  // its end at exit waits for the last write
        return writer;
    }

    FileWriter()
    {
        // The last write lands while the application still stands, before Qt's own state goes.
        qAddPostRoutine([] { instance().flush(); });
    }

    ~FileWriter()
    {
        {
            std::unique_lock lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void post(const QString &path, QByteArray text)
    {
        // Made here, so a folder removed meanwhile is not made again by the writer.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            warnNotSaved(QStringLiteral("cannot create folder %1").arg(QFileInfo(path).absolutePath()));
            return;
        }
        std::unique_lock lock(m_lock);
        // A text for another file is not dropped for this one.
        m_idle.wait(lock, [this, &path] { return !m_queued || m_queued->first == path; });
        m_queued.emplace(path, std::move(text));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        lock.unlock();
        m_wake.notify_all();
    }

    // On the caller's thread, after the write in flight; the queued one is older and dropped.
    bool writeNow(const QString &path, const QByteArray &text, QString *error)
    {
        std::unique_lock lock(m_lock);
        if (m_queued && m_queued->first == path)
            m_queued.reset();
        m_idle.wait(lock, [this] { return !m_writing && !m_queued; });
        m_writing = true;
        lock.unlock();
        const bool ok = writeFileAtomically(path, text, error);
        lock.lock();
        m_writing = false;
        m_idle.notify_all();
        m_wake.notify_all();
        return ok;
    }

    void flush()
    {
        std::unique_lock lock(m_lock);
        m_idle.wait(lock, [this] { return !m_writing && !m_queued; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || (m_queued && !m_writing); });
            if (!m_queued)
                return;
            auto [path, text] = std::move(*m_queued);
            m_queued.reset();
            m_writing = true;
            lock.unlock();
            QString error;
            // A folder removed meanwhile (a test's) has nobody left to read the file.
            if (QFileInfo(QFileInfo(path).absolutePath()).isDir() && !writeFileAtomically(path, text, &error))
                warnNotSaved(error);
            lock.lock();
            m_writing = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake, m_idle;
    std::optional<std::pair<QString, QByteArray>> m_queued;
    bool m_writing = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace

Preferences &Preferences::instance()
{
    return AppSingleton<Preferences>::instance();
}

void Preferences::resetState()
{
    reload();
}

QString Preferences::filePath() const
{
    return QDir(AppFolders::configDir()).filePath(QStringLiteral("preferences.json"));
}

void Preferences::reload()
{
    flush();
    m_loaded = false;
    m_values.clear();
}

void Preferences::ensureLoaded() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_values.clear();
    m_fileProtected = false;
    QFile file(filePath());
    if (!file.exists())
        return;
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        // It may still hold every setting (wrong permissions, a failing disk): never replace it.
        m_fileProtected = true;
        logWarning(QStringLiteral("Einstellungen nicht lesbar (") + file.errorString()
                   + QStringLiteral("), die Datei bleibt unverändert: ") + filePath());
        return;
    }
    std::optional<ordered_json> parsed = json::parse(content);
    if (parsed && parsed->is_object()) {
        for (auto &item : parsed->items())
            m_values.emplace(item.key(), std::move(item.value()));
        return;
    }
    // A damaged file loads as nothing; keep a copy so the next write does not destroy it.
    // Earlier copies stay: each one gets the next free name.
    QString backup = filePath() + QStringLiteral(".unreadable");
    for (int n = 1; QFileInfo::exists(backup); ++n)
        backup = filePath() + QStringLiteral(".unreadable.") + QString::number(n);
    if (!QFile::copy(filePath(), backup)) {
        m_fileProtected = true;
        logWarning(QStringLiteral("Einstellungen nicht lesbar und nicht zu sichern, die Datei bleibt unverändert: ")
                   + filePath());
        return;
    }
    logWarning(QStringLiteral("Einstellungen nicht lesbar, gesichert als ") + backup);
}

const ordered_json *Preferences::find(const QString &key) const
{
    ensureLoaded();
    const auto it = m_values.find(keyOf(key));
    return it == m_values.end() ? nullptr : &it->second;
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const ordered_json *v = find(key);
    if (v && v->is_boolean())
        return v->get<bool>();
    return std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const ordered_json *v = find(key);
    // Above the signed range is out of range, not a wrapped negative number.
    if (v && v->is_number_integer()
        && !(v->is_number_unsigned() && v->get<quint64>() > quint64(std::numeric_limits<qint64>::max())))
        return v->get<qint64>();
    return std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    const ordered_json *v = find(key);
    if (v && v->is_number())
        return v->get<double>();
    return std::nullopt;
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    const ordered_json *v = find(key);
    if (v && v->is_string())
        return QString::fromStdString(v->get<std::string>());
    return std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    const ordered_json *v = find(key);
    if (!v || !v->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto &item : *v) {
        if (!item.is_string())
            return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

bool Preferences::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QStringList Preferences::keys() const
{
    ensureLoaded();
    QStringList list;
    for (const auto &[key, value] : m_values)
        list.append(QString::fromStdString(key));
    return list;
}

bool Preferences::setBool(const QString &key, bool value)
{
    return store(key, value);
}

bool Preferences::setInt(const QString &key, qint64 value)
{
    return store(key, value);
}

bool Preferences::setDouble(const QString &key, double value)
{
    // JSON has no non-finite numbers; such a value is not stored.
    if (!std::isfinite(value))
        return false;
    return store(key, value);
}

bool Preferences::setString(const QString &key, const QString &value)
{
    return store(key, value.toStdString());
}

bool Preferences::setStringList(const QString &key, const QStringList &value)
{
    ordered_json list = ordered_json::array();
    for (const QString &s : value)
        list.push_back(s.toStdString());
    return store(key, std::move(list));
}

bool Preferences::remove(const QString &key)
{
    ensureLoaded();
    if (m_values.erase(keyOf(key)) == 0)
        return true;
    const bool ok = persist();
    Q_EMIT changed(key);
    return ok;
}

bool Preferences::store(const QString &key, ordered_json value)
{
    ensureLoaded();
    m_values[keyOf(key)] = std::move(value);
    const bool ok = persist();
    Q_EMIT changed(key);
    return ok;
}

Preferences::Batch::Batch()
{
    ++instance().m_batchDepth;
}

Preferences::Batch::~Batch()
{
    Preferences &prefs = instance();
    if (--prefs.m_batchDepth == 0 && prefs.m_dirty)
        prefs.persist(true);
}

void Preferences::flush()
{
    FileWriter::instance().flush();
}

bool Preferences::persist(bool inBackground)
{
    if (m_batchDepth > 0) {
        m_dirty = true;
        return true;
    }
    m_dirty = false;
    if (m_fileProtected)
        return false;  // said once when the file was read
    // The keys are unique and sorted already: appended in order, without the object's lookup
    // of every key, which grows with the number of keys.
    ordered_json document = ordered_json::object();
    auto &members = document.get_ref<ordered_json::object_t &>();
    members.reserve(m_values.size());
    for (const auto &[key, value] : m_values)
        members.emplace_back(key, value);
    QByteArray text = json::dumpDocument(document);
    if (inBackground) {
        FileWriter::instance().post(filePath(), std::move(text));
        return true;
    }
    QString error;
    if (FileWriter::instance().writeNow(filePath(), text, &error))
        return true;
    warnNotSaved(error);
    return false;
}
