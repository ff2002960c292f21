#include "services/preferences.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/debug_log.h"
#include "utils/json_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

std::string keyOf(const QString &key)
{
    return key.toStdString();
}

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
        prefs.persist();
}

bool Preferences::persist()
{
    if (m_batchDepth > 0) {
        m_dirty = true;
        return true;
    }
    m_dirty = false;
    if (m_fileProtected)
        return false;  // said once when the file was read
    ordered_json document = ordered_json::object();
    for (const auto &[key, value] : m_values)
        document[key] = value;
    QString error;
    if (writeFileAtomically(filePath(), json::dumpDocument(document), &error))
        return true;
    logWarning(QStringLiteral("Einstellungen konnten nicht gespeichert werden: ") + error);
    return false;
}
