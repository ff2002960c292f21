#pragma once

#include "ip_address.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>

// Strict scalar readers of the network file format. A missing key or null takes the default;
// a value of another JSON type throws NetJsonError, so the whole document counts as unreadable.
// Containers are read by the callers: a container of the wrong kind counts as absent.
class NetJsonError : public std::runtime_error {
public:
    explicit NetJsonError(const std::string &what) : std::runtime_error(what) {}
};

// A collection in the file holds more than its cap: the file is refused as a whole, so a
// later save never writes back a shortened network.
enum class NetCap { devices, links, ifaces, entries };

class NetCapError : public NetJsonError {
public:
    NetCapError(NetCap cap, int limit);
    NetCap cap() const { return m_cap; }
    int limit() const { return m_limit; }

private:
    NetCap m_cap;
    int m_limit;
};

namespace netjson {

using nlohmann::ordered_json;

// Collections in a file are capped so that a hostile file cannot exhaust memory; a file over
// a cap is refused (NetCapError), and the builder adds no device or cable beyond one.
inline constexpr int kMaxDevices = 500;
inline constexpr int kMaxLinks = 2000;
inline constexpr int kMaxIfaces = 64;
inline constexpr int kMaxEntries = 1000; // rules, records, mails

QString string(const ordered_json &obj, std::string_view key, const QString &def);
bool boolean(const ordered_json &obj, std::string_view key, bool def);
// Whole numbers only (a fraction is a type error); values outside [min, max] give def.
qint64 integer(const ordered_json &obj, std::string_view key, qint64 def, qint64 min, qint64 max);
// Present as an integer or not at all; out of [min, max] counts as absent.
std::optional<qint64> optionalInteger(const ordered_json &obj, std::string_view key, qint64 min, qint64 max);
double number(const ordered_json &obj, std::string_view key, double def);
// Dotted text read through IPv4::tryParse; missing, null or unreadable gives none.
std::optional<IPv4> address(const ordered_json &obj, std::string_view key);
ordered_json addressValue(const std::optional<IPv4> &ip);

// The member if it is an object / array, else null.
const ordered_json *object(const ordered_json &obj, std::string_view key);
const ordered_json *array(const ordered_json &obj, std::string_view key);
// Throws NetCapError once `count` exceeds the cap's limit.
void checkCap(qsizetype count, NetCap cap);
int capLimit(NetCap cap);

} // namespace netjson
