/*
 * Reads and writes optional IPv4 addresses as JSON values and enforces the size limits of the
 * file's collections, with NetCapError carrying the cap and the limit that was exceeded.
 */
#include "net_json.h"

#include <string>
#include <nlohmann/json.hpp>

namespace {

const char *capName(NetCap cap)
{
    switch (cap) {
    case NetCap::devices: return "devices";
    case NetCap::links: return "links";
    case NetCap::ifaces: return "interfaces of a device";
    case NetCap::entries: return "entries of a list";
    }
    return "";
}

} // namespace

NetCapError::NetCapError(NetCap cap, int limit)
    : json::ReadError(std::string("more than ") + std::to_string(limit) + ' ' + capName(cap)), m_cap(cap), m_limit(limit)
{
}

namespace netjson {

std::optional<IPv4> address(const ordered_json &obj, std::string_view key)
{
    // Text like any text field (another type throws); an empty text reads as none.
    return IPv4::tryParse(json::strict::string(obj, key, {}));
}

// None is written as JSON null, which address() reads back as none.
ordered_json addressValue(const std::optional<IPv4> &ip)
{
    return ip ? ordered_json(ip->dotted()) : ordered_json(nullptr);
}

int capLimit(NetCap cap)
{
    switch (cap) {
    case NetCap::devices: return kMaxDevices;
    case NetCap::links: return kMaxLinks;
    case NetCap::ifaces: return kMaxIfaces;
    case NetCap::entries: return kMaxEntries;
    }
    // For a value outside the enum, any non-empty collection is over the cap.
    return 0;
}

// A count equal to the limit passes: 500 devices are accepted, 501 throw.
void checkCap(qsizetype count, NetCap cap)
{
    if (count > capLimit(cap))
        throw NetCapError(cap, capLimit(cap));
}

} // namespace netjson
