#pragma once

#include "ip_address.h"
#include "utils/json_util.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

// The network file format's own reads. Scalars go through the strict readers of json_util
// (a value of the wrong type throws json::ReadError, so the whole document counts as
// unreadable); addresses and the collection caps are the format's.

// A collection in the file holds more than its cap: the file is refused as a whole, so a
// later save never writes back a shortened network.
enum class NetCap { devices, links, ifaces, entries };

class NetCapError : public json::ReadError {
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

// Dotted text read through IPv4::tryParse; missing, null or unreadable gives none.
std::optional<IPv4> address(const ordered_json &obj, std::string_view key);
ordered_json addressValue(const std::optional<IPv4> &ip);

// Throws NetCapError once `count` exceeds the cap's limit.
void checkCap(qsizetype count, NetCap cap);
int capLimit(NetCap cap);

} // namespace netjson
