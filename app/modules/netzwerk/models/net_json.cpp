#include "net_json.h"

#include "utils/json_util.h"

#include <cmath>
#include <string>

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
    : NetJsonError(std::string("more than ") + std::to_string(limit) + ' ' + capName(cap)), m_cap(cap), m_limit(limit)
{
}

namespace netjson {

namespace {

const ordered_json *member(const ordered_json &obj, std::string_view key)
{
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void typeError(std::string_view key, const char *expected)
{
    throw NetJsonError("\"" + std::string(key) + "\": " + expected + " expected");
}

} // namespace

QString string(const ordered_json &obj, std::string_view key, const QString &def)
{
    const ordered_json *v = member(obj, key);
    if (!v)
        return def;
    if (!v->is_string())
        typeError(key, "text");
    return json::toQString(v->get_ref<const std::string &>());
}

bool boolean(const ordered_json &obj, std::string_view key, bool def)
{
    const ordered_json *v = member(obj, key);
    if (!v)
        return def;
    if (!v->is_boolean())
        typeError(key, "boolean");
    return v->get<bool>();
}

std::optional<qint64> optionalInteger(const ordered_json &obj, std::string_view key, qint64 min, qint64 max)
{
    const ordered_json *v = member(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > uint64_t(max))
            return std::nullopt;
        return qint64(u);
    }
    if (v->is_number_float()) {
        // A digit run too long for 64 bits arrives as a decimal: out of range, not a fraction.
        const double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) >= 9.2e18)
            return std::nullopt;
        typeError(key, "whole number");
    }
    if (!v->is_number_integer())
        typeError(key, "whole number");
    const auto i = v->get<int64_t>();
    if (i < min || i > max)
        return std::nullopt;
    return qint64(i);
}

qint64 integer(const ordered_json &obj, std::string_view key, qint64 def, qint64 min, qint64 max)
{
    return optionalInteger(obj, key, min, max).value_or(def);
}

double number(const ordered_json &obj, std::string_view key, double def)
{
    const ordered_json *v = member(obj, key);
    if (!v)
        return def;
    if (!v->is_number())
        typeError(key, "number");
    const double d = v->get<double>();
    return std::isfinite(d) ? d : def;
}

std::optional<IPv4> address(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = member(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        typeError(key, "text");
    return IPv4::tryParse(json::toQString(v->get_ref<const std::string &>()));
}

ordered_json addressValue(const std::optional<IPv4> &ip)
{
    return ip ? ordered_json(ip->dotted()) : ordered_json(nullptr);
}

const ordered_json *object(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = member(obj, key);
    return v && v->is_object() ? v : nullptr;
}

const ordered_json *array(const ordered_json &obj, std::string_view key)
{
    const ordered_json *v = member(obj, key);
    return v && v->is_array() ? v : nullptr;
}

int capLimit(NetCap cap)
{
    switch (cap) {
    case NetCap::devices: return kMaxDevices;
    case NetCap::links: return kMaxLinks;
    case NetCap::ifaces: return kMaxIfaces;
    case NetCap::entries: return kMaxEntries;
    }
    return 0;
}

void checkCap(qsizetype count, NetCap cap)
{
    if (count > capLimit(cap))
        throw NetCapError(cap, capLimit(cap));
}

} // namespace netjson
