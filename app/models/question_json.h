#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonTapeValue;

// A parsed JSON document kept as its text plus one flat list of tokens, instead of a tree of
// allocated nodes. The catalogue and its overlays are several megabytes; building and freeing
// an ordered_json tree for them costs more than the whole start-up may, while a tape costs one
// allocation. Strings stay in the text until they are read.
//
// It reads exactly what json::parse reads and refuses what it refuses (strict RFC 8259, valid
// UTF-8 only, a byte order mark skipped, nesting deeper than json::kMaxDepth refused), and its
// values have the same kinds: non-negative integers unsigned, negative ones signed, integers
// beyond 64 bits and every number with a fraction or exponent as doubles. Of repeated keys the
// last value counts, as there.
//
// Values (JsonTapeValue) point into the tape: keep the JsonTape alive and in place while
// they are used.
class JsonTape {
public:
    static std::optional<JsonTape> parse(const QByteArray &data, QString *error = nullptr);

    JsonTapeValue root() const;

    struct Token {
        enum Kind : std::uint8_t { Null, False, True, Integer, Unsigned, Float, String, Array, Object };
        Kind kind = Null;
        bool escaped = false;  // a string with escapes, decoded when read
        std::uint32_t a = 0;   // string: byte offset of its content; array, object: index past its last token
        std::uint32_t b = 0;   // string: byte length of its content; array: elements; object: members
        union {
            std::int64_t i;
            std::uint64_t u;
            double d;
        } number{};
    };

private:
    friend class JsonTapeValue;
    friend class JsonTapeParser;
    QByteArray m_data;
    std::vector<Token> m_tokens;
};

// One value of a JsonTape. Cheap to copy.
class JsonTapeValue {
public:
    JsonTapeValue() = default;  // an empty slot; not a value

    bool isNull() const { return token().kind == JsonTape::Token::Null; }
    bool isBool() const { return token().kind == JsonTape::Token::False || token().kind == JsonTape::Token::True; }
    bool isString() const { return token().kind == JsonTape::Token::String; }
    bool isSigned() const { return token().kind == JsonTape::Token::Integer; }
    bool isUnsigned() const { return token().kind == JsonTape::Token::Unsigned; }
    bool isFloat() const { return token().kind == JsonTape::Token::Float; }
    bool isNumber() const { return isSigned() || isUnsigned() || isFloat(); }
    bool isArray() const { return token().kind == JsonTape::Token::Array; }
    bool isObject() const { return token().kind == JsonTape::Token::Object; }

    bool toBool() const { return token().kind == JsonTape::Token::True; }
    std::int64_t toInt64() const { return token().number.i; }    // for isSigned
    std::uint64_t toUInt64() const { return token().number.u; }  // for isUnsigned
    double toDouble() const;                                     // any number
    QString toQString() const;                                   // for strings; else empty
    std::string toStdString() const;                             // for strings; else empty
    bool equals(std::string_view text) const;                    // a string with exactly that content

    // Elements of an array, members of an object.
    std::size_t size() const { return isArray() || isObject() ? token().b : 0; }

    // The value of key (its last occurrence); none when absent or this is not an object.
    std::optional<JsonTapeValue> member(std::string_view key) const;

    template <class F>
    void forEachElement(F &&f) const
    {
        if (!isArray())
            return;
        const std::uint32_t end = token().a;
        for (std::uint32_t i = m_index + 1; i < end; i = next(i))
            f(JsonTapeValue(m_tape, i));
    }

    // f(key, value) in document order, repeated keys included.
    template <class F>
    void forEachMember(F &&f) const
    {
        if (!isObject())
            return;
        const std::uint32_t end = token().a;
        for (std::uint32_t i = m_index + 1; i < end; i = next(i + 1))
            f(JsonTapeValue(m_tape, i), JsonTapeValue(m_tape, i + 1));
    }

    nlohmann::ordered_json toJson() const;

private:
    friend class JsonTape;
    friend class JsonTapeMembers;
    JsonTapeValue(const JsonTape *tape, std::uint32_t index) : m_tape(tape), m_index(index) {}
    const JsonTape::Token &token() const { return m_tape->m_tokens[m_index]; }
    // The index after the value at i (and everything inside it).
    std::uint32_t next(std::uint32_t i) const
    {
        const JsonTape::Token &t = m_tape->m_tokens[i];
        return t.kind == JsonTape::Token::Array || t.kind == JsonTape::Token::Object ? t.a : i + 1;
    }

    const JsonTape *m_tape = nullptr;
    std::uint32_t m_index = 0;
};

// The members of one object of a tape, gathered once for readers that look up many keys.
class JsonTapeMembers {
public:
    explicit JsonTapeMembers(const JsonTapeValue &object) : m_object(object)
    {
        object.forEachMember([this](const JsonTapeValue &key, const JsonTapeValue &) {
            if (m_count < kSlots)
                m_keys[static_cast<std::size_t>(m_count)] = key.m_index;
            ++m_count;
        });
    }

    // The value of key (its last occurrence), or none.
    std::optional<JsonTapeValue> find(std::string_view key) const
    {
        if (m_count > kSlots)
            return m_object.member(key);
        for (int i = m_count - 1; i >= 0; --i) {
            const std::uint32_t k = m_keys[static_cast<std::size_t>(i)];
            if (JsonTapeValue(m_object.m_tape, k).equals(key))
                return JsonTapeValue(m_object.m_tape, k + 1);
        }
        return std::nullopt;
    }

private:
    static constexpr int kSlots = 20;
    JsonTapeValue m_object;
    std::array<std::uint32_t, kSlots> m_keys;  // token index of each key; its value follows it
    int m_count = 0;
};

// The text form of any JSON value: a string as it is, a number as the application writes
// numbers ("17", "2.5", "3.0"), true/false, null as "null", arrays and objects as compact JSON.
QString jsonTextForm(const nlohmann::ordered_json &value);
QString jsonTextForm(const JsonTapeValue &value);

// The same reads over a tree value and a tape value, so that each reader is written once.
namespace json_read {

// The member at key unless it is absent or null (also for a value that is not an object).
inline const nlohmann::ordered_json *present(const nlohmann::ordered_json &object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline std::optional<JsonTapeValue> present(const JsonTapeValue &object, std::string_view key)
{
    std::optional<JsonTapeValue> v = object.member(key);
    return v && v->isNull() ? std::nullopt : v;
}

inline std::optional<JsonTapeValue> present(const JsonTapeMembers &object, std::string_view key)
{
    std::optional<JsonTapeValue> v = object.find(key);
    return v && v->isNull() ? std::nullopt : v;
}

// What the lookups of a reader run on: the tree itself, or the gathered members of a tape object.
inline const nlohmann::ordered_json &lookup(const nlohmann::ordered_json &object) { return object; }
inline JsonTapeMembers lookup(const JsonTapeValue &object) { return JsonTapeMembers(object); }

inline bool isObject(const nlohmann::ordered_json &v) { return v.is_object(); }
inline bool isObject(const JsonTapeValue &v) { return v.isObject(); }
inline bool isArray(const nlohmann::ordered_json &v) { return v.is_array(); }
inline bool isArray(const JsonTapeValue &v) { return v.isArray(); }
inline bool isBool(const nlohmann::ordered_json &v) { return v.is_boolean(); }
inline bool isBool(const JsonTapeValue &v) { return v.isBool(); }
inline bool toBool(const nlohmann::ordered_json &v) { return v.get<bool>(); }
inline bool toBool(const JsonTapeValue &v) { return v.toBool(); }
inline std::size_t size(const nlohmann::ordered_json &v) { return v.is_array() || v.is_object() ? v.size() : 0; }
inline std::size_t size(const JsonTapeValue &v) { return v.size(); }

inline QString textForm(const nlohmann::ordered_json &v) { return jsonTextForm(v); }
inline QString textForm(const JsonTapeValue &v) { return jsonTextForm(v); }

// A string value as text, else none.
inline std::optional<QString> string(const nlohmann::ordered_json &v)
{
    if (!v.is_string())
        return std::nullopt;
    return QString::fromStdString(v.get_ref<const std::string &>());
}
inline std::optional<QString> string(const JsonTapeValue &v)
{
    return v.isString() ? std::optional<QString>(v.toQString()) : std::nullopt;
}

// A whole number (not a decimal) within the range of int, else none.
inline std::optional<int> wholeInt(const nlohmann::ordered_json &v)
{
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            ? std::optional<int>(static_cast<int>(v.get<std::uint64_t>()))
            : std::nullopt;
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? std::optional<int>(static_cast<int>(n))
                                                                                            : std::nullopt;
    }
    return std::nullopt;
}
inline std::optional<int> wholeInt(const JsonTapeValue &v)
{
    if (v.isUnsigned())
        return v.toUInt64() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            ? std::optional<int>(static_cast<int>(v.toUInt64()))
            : std::nullopt;
    if (v.isSigned()) {
        const std::int64_t n = v.toInt64();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? std::optional<int>(static_cast<int>(n))
                                                                                            : std::nullopt;
    }
    return std::nullopt;
}

template <class F>
void forEachElement(const nlohmann::ordered_json &v, F &&f)
{
    if (v.is_array()) {
        for (const nlohmann::ordered_json &e : v)
            f(e);
    }
}
template <class F>
void forEachElement(const JsonTapeValue &v, F &&f)
{
    v.forEachElement(std::forward<F>(f));
}

inline std::string dump(const nlohmann::ordered_json &v) { return v.dump(); }
inline std::string dump(const JsonTapeValue &v) { return v.toJson().dump(); }

} // namespace json_read
