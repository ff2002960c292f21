/*
 * Parses a JSON document in one pass into a flat list of tokens and reads values back from it on
 * demand. The parser checks the whole syntax, escapes and UTF-8 included, so the reading side
 * decodes without checking again. String tokens hold just an offset and a length into the bytes
 * the tape keeps, and container tokens hold where their content ends. JsonTapeValue is a position
 * in that list; it can yield plain values, look up a member or build an ordered_json tree. The two
 * jsonTextForm overloads must give the same text for the same value, whichever representation it
 * came from.
 */
#include "models/question_json.h"

#include "utils/json_util.h"
#include "utils/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using Token = JsonTape::Token;

namespace {

// Bytes that may stand in a string as they are: printable ASCII except '"' and '\'.
constexpr std::array<bool, 256> plainStringBytes()
{
    std::array<bool, 256> table{};
    // 0x7F counts as plain too, since JSON bars only the control characters below 0x20 from
    // standing unescaped. Bytes from 0x80 up stay false so that string() stops at them and has
    // them checked as UTF-8.
    for (int c = 0x20; c < 0x80; ++c)
        table[c] = c != '"' && c != '\\';
    return table;
}
// Built at compile time and indexed by the byte itself, which must be unsigned: a negative char
// would read outside the table.
constexpr std::array<bool, 256> kPlain = plainStringBytes();

constexpr std::array<bool, 256> whitespaceBytes()
{
    std::array<bool, 256> table{};
    table[' '] = table['\n'] = table['\r'] = table['\t'] = true;
    return table;
}
constexpr std::array<bool, 256> kWhitespace = whitespaceBytes();

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Splits the code point into groups of six bits behind a lead byte that tells the length. U+00E9
// becomes C3 A9 and U+20AC becomes E2 82 AC. Surrogates are not checked here; unescape() has
// joined them before.
void appendUtf8(std::string &out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Reads exactly four digits without checking them, which hex4() has done during the parse. Setting
// bit 0x20 turns 'A' to 'F' into lower case, so "00E9" and "00e9" both give 14 * 16 + 9 = 233.
std::uint32_t hexValue(const char *p)
{
    std::uint32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        unit = unit * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return unit;
}

// The content of a string whose escapes the parser has checked already.
std::string unescape(const char *p, const char *end)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(end - p));
    while (p != end) {
        if (*p != '\\') {
            out.push_back(*p++);
            continue;
        }
        const char c = p[1];
        p += 2;
        switch (c) {
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            std::uint32_t code = hexValue(p);
            p += 4;
            if (code >= 0xD800 && code <= 0xDBFF) {
                // p stands on the backslash of the second half, so p + 2 are its digits; escape()
                // made sure they exist. For D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (hexValue(p + 2) - 0xDC00);
                p += 6;
            }
            appendUtf8(out, code);
            break;
        }
        default: out.push_back(c); break;  // '"', '\\', '/'
        }
    }
    return out;
}

} // namespace

// Recursive-descent parser that appends to a token list owned by the caller. Methods return false
// once fail() has set the message, and callers pass that straight up, leaving m_p where the
// problem was noticed. After a failure the list holds a partial result that must be discarded.
class JsonTapeParser {
public:
    // Keeps pointers into data and a reference to tokens, so both must outlive the parser and data
    // must not change meanwhile. m_p and m_end are computed from m_begin, which relies on m_begin
    // being declared first.
    JsonTapeParser(const QByteArray &data, std::vector<Token> &tokens)
        : m_begin(reinterpret_cast<const unsigned char *>(data.constData())),
          m_p(m_begin),
          m_end(m_begin + data.size()),
          m_tokens(tokens)
    {
    }

    bool document()
    {
        // Tokens store byte offsets and lengths in 32 bits; a larger document would wrap them.
        if (static_cast<std::uint64_t>(m_end - m_begin) >= std::numeric_limits<std::uint32_t>::max())
            return fail("document too large");
        // Skips a UTF-8 byte order mark. Offsets still count from m_begin, so they stay correct
        // for the unshortened data.
        if (m_end - m_p >= 3 && m_p[0] == 0xEF && m_p[1] == 0xBB && m_p[2] == 0xBF)
            m_p += 3;
        if (!value(0))
            return false;
        skipWhitespace();
        return m_p == m_end || fail("unexpected text after the document");
    }

    // The byte position counts from zero and includes a byte order mark.
    QString error() const
    {
        return QString::fromLatin1(m_error) + QStringLiteral(" at byte ") + QString::number(m_p - m_begin);
    }

private:
    // Stores the pointer, not a copy, so the message must be a string literal. Returning false
    // lets callers write "return fail(...)".
    bool fail(const char *what)
    {
        m_error = what;
        return false;
    }

    bool atEnd() const { return m_p == m_end; }

    void skipWhitespace()
    {
        while (m_p != m_end && kWhitespace[*m_p])
            ++m_p;
    }

    // The reference is good only until the next push, which may move the vector's storage.
    Token &push(Token::Kind kind)
    {
        m_tokens.emplace_back();
        m_tokens.back().kind = kind;
        return m_tokens.back();
    }

    // Appends one token for the value, followed by those of its content if it is a container.
    // depth is the number of containers already open around it, 0 for the root.
    bool value(int depth)
    {
        skipWhitespace();
        if (atEnd())
            return fail("unexpected end of document");
        switch (*m_p) {
        case '{':
            return container(depth + 1, Token::Object, '}');
        case '[':
            return container(depth + 1, Token::Array, ']');
        case '"':
            return string();
        case 't':
            return literal("true", Token::True);
        case 'f':
            return literal("false", Token::False);
        case 'n':
            return literal("null", Token::Null);
        default:
            if (*m_p == '-' || isDigit(*m_p))
                return number();
            return fail("unexpected character");
        }
    }

    // Compares just the word itself. In "truex" the literal is accepted and the 'x' is then
    // refused by the caller, which expects a separator, a closing bracket or the end.
    bool literal(const char *word, Token::Kind kind)
    {
        const auto length = static_cast<std::ptrdiff_t>(std::strlen(word));
        if (m_end - m_p < length || std::memcmp(m_p, word, static_cast<std::size_t>(length)) != 0)
            return fail("invalid literal");
        m_p += length;
        push(kind);
        return true;
    }

    bool container(int depth, Token::Kind kind, char close)
    {
        // value(), container() and value() again call each other, so this limit bounds the stack
        // use here and also in toJson(), which recurses over the same nesting.
        if (depth > json::kMaxDepth)
            return fail("nested too deeply");
        ++m_p;
        // Remembers the index rather than a reference, because pushing the content can move the
        // tokens. The container's token goes in first and is completed at the end, when its extent
        // is known.
        const std::size_t index = m_tokens.size();
        push(kind);
        std::uint32_t count = 0;
        skipWhitespace();
        if (!atEnd() && *m_p == close) {
            ++m_p;
        } else {
            for (;;) {
                if (kind == Token::Object) {
                    skipWhitespace();
                    if (atEnd() || *m_p != '"')
                        return fail("expected a key");
                    if (!string())
                        return false;
                    skipWhitespace();
                    if (atEnd() || *m_p != ':')
                        return fail("expected ':'");
                    ++m_p;
                }
                if (!value(depth))
                    return false;
                // A key and its value count once together, although they take two or more tokens.
                ++count;
                skipWhitespace();
                if (atEnd())
                    return fail("unexpected end of document");
                // A comma obliges the loop to find another entry, so "[1,]" fails at the bracket
                // and an object with a trailing comma fails for want of a key.
                if (*m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (*m_p == close) {
                    ++m_p;
                    break;
                }
                return fail(kind == Token::Object ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
        if (m_tokens.size() >= std::numeric_limits<std::uint32_t>::max())
            return fail("document too large");
        // a is the index just past the container's last token, which lets a reader step over the
        // content; b is the number of entries. "[1,[2,3],4]" gives six tokens: the outer array at
        // 0 gets a = 6 and b = 3, the inner one at 2 gets a = 5 and b = 2.
        m_tokens[index].a = static_cast<std::uint32_t>(m_tokens.size());
        m_tokens[index].b = count;
        return true;
    }

    // m_p stands on the opening quote.
    bool string()
    {
        ++m_p;
        const unsigned char *start = m_p;
        bool escaped = false;
        for (;;) {
            while (m_p != m_end && kPlain[*m_p])
                ++m_p;
            if (atEnd())
                return fail("unterminated string");
            const unsigned char c = *m_p;
            if (c == '"')
                break;
            if (c == '\\') {
                escaped = true;
                if (!escape())
                    return false;
            } else if (c < 0x20) {
                return fail("control character in string");
            } else if (!utf8Sequence()) {
                return false;
            }
        }
        // The range excludes the quotes and still contains the escapes in raw form. In {"ab":1}
        // the key gets a = 2 and b = 2. The flag spares readers the decoding when there was no
        // backslash.
        Token &t = push(Token::String);
        t.escaped = escaped;
        t.a = static_cast<std::uint32_t>(start - m_begin);
        t.b = static_cast<std::uint32_t>(m_p - start);
        ++m_p;
        return true;
    }

    // One multi-byte UTF-8 sequence as RFC 3629 allows it: no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    bool utf8Sequence()
    {
        const unsigned char lead = *m_p;
        int continuation;
        unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
        // C0 and C1 are left out because they could only start overlong forms of ASCII. The
        // narrowed first continuation byte does the rest: E0 and F0 raise the lower bound against
        // overlong forms, ED cuts off the surrogates and F4 stops at U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0)
                lo = 0xA0;
            else if (lead == 0xED)
                hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0)
                lo = 0x90;
            else if (lead == 0xF4)
                hi = 0x8F;
        } else {
            return fail("invalid UTF-8");
        }
        // Equality fails as well, since the lead byte itself takes one of the bytes left: a
        // three-byte form has continuation 2 and needs three.
        if (m_end - m_p <= continuation)
            return fail("invalid UTF-8");
        for (int i = 1; i <= continuation; ++i) {
            const unsigned char c = m_p[i];
            if (i == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF))
                return fail("invalid UTF-8");
        }
        m_p += continuation + 1;
        return true;
    }

    // On success m_p stands behind the four digits; on failure unit is not set and must not be
    // used.
    bool hex4(std::uint32_t &unit)
    {
        if (m_end - m_p < 4)
            return fail("invalid \\u escape");
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = m_p[i];
            if (!isDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'f'))
                return fail("invalid \\u escape");
        }
        unit = hexValue(reinterpret_cast<const char *>(m_p));
        m_p += 4;
        return true;
    }

    // Checks one escape; m_p stands on the backslash.
    bool escape()
    {
        ++m_p;
        if (atEnd())
            return fail("unterminated string");
        const unsigned char c = *m_p++;
        switch (c) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
            return true;
        case 'u':
            break;
        default:
            return fail("invalid escape");
        }
        std::uint32_t code;
        if (!hex4(code))
            return false;
        // unescape() joins surrogate halves without looking, so an unpaired half has to be stopped
        // here. A low half is legal only directly after a high one, which consumes it below.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return fail("lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                return fail("high surrogate without low surrogate");
            m_p += 2;
            if (!hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return fail("high surrogate without low surrogate");
        }
        return true;
    }

    // Scans the JSON grammar by hand first, because from_chars alone would accept forms JSON
    // forbids, such as "1." or "01". Then it picks the narrowest fitting kind: signed for negative
    // integers, unsigned for the others, and a double for the rest.
    bool number()
    {
        const unsigned char *start = m_p;
        const bool negative = *m_p == '-';
        if (negative)
            ++m_p;
        if (atEnd())
            return fail("invalid number");
        const unsigned char *intStart = m_p;
        // A leading zero ends the integer part. For "012" the token is 0, and the caller then
        // rejects the '1' as unexpected text.
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            while (!atEnd() && isDigit(*m_p))
                ++m_p;
        } else {
            return fail("invalid number");
        }
        const unsigned char *intEnd = m_p;
        // Without a fraction both pointers are equal, which decimalMagnitude() reads as no
        // fraction digits.
        const unsigned char *fracStart = m_p, *fracEnd = m_p;
        bool isDecimal = false;
        if (!atEnd() && *m_p == '.') {
            isDecimal = true;
            ++m_p;
            fracStart = m_p;
            if (atEnd() || !isDigit(*m_p))
                return fail("invalid number");
            while (!atEnd() && isDigit(*m_p))
                ++m_p;
            fracEnd = m_p;
        }
        long exponent = 0;
        if (!atEnd() && (*m_p == 'e' || *m_p == 'E')) {
            isDecimal = true;
            ++m_p;
            bool negativeExponent = false;
            if (!atEnd() && (*m_p == '+' || *m_p == '-'))
                negativeExponent = *m_p++ == '-';
            if (atEnd() || !isDigit(*m_p))
                return fail("invalid number");
            while (!atEnd() && isDigit(*m_p)) {
                // Further digits are consumed but no longer counted, so exponent stays at 999999
                // or below and cannot overflow. That is enough, as it serves only to tell too
                // large from too small; the value itself comes from from_chars.
                if (exponent < 100000)
                    exponent = exponent * 10 + (*m_p - '0');
                ++m_p;
            }
            if (negativeExponent)
                exponent = -exponent;
        }
        const char *first = reinterpret_cast<const char *>(start);
        const char *last = reinterpret_cast<const char *>(m_p);
        if (!isDecimal) {
            // "-5" becomes Integer and "5" Unsigned, so readers must handle both kinds. "-0"
            // becomes the integer 0 and loses its sign, unlike "-0.0".
            if (negative) {
                std::int64_t n;
                const auto r = std::from_chars(first, last, n);
                if (r.ec == std::errc() && r.ptr == last) {
                    push(Token::Integer).number.i = n;
                    return true;
                }
            } else {
                // Holds up to 18446744073709551615; one more no longer fits and is read as a
                // double below, with rounding.
                std::uint64_t n;
                const auto r = std::from_chars(first, last, n);
                if (r.ec == std::errc() && r.ptr == last) {
                    push(Token::Unsigned).number.u = n;
                    return true;
                }
            }
            // Beyond 64 bits: a decimal, as json::parse makes it.
        }
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        // from_chars reports overflow and underflow with the same code, so the magnitude has to
        // separate them. 1e-400 gives 1 - 400 = -399 and becomes zero, 1e400 gives 401 and fails.
        if (r.ec == std::errc::result_out_of_range) {
            // Too small gives zero (as strtod does); too large is an error.
            if (decimalMagnitude(intStart, intEnd, fracStart, fracEnd, exponent) > 0)
                return fail("number out of range");
            push(Token::Float).number.d = negative ? -0.0 : 0.0;
            return true;
        }
        if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d))
            return fail("number out of range");
        push(Token::Float).number.d = d;
        return true;
    }

    // Roughly the power of ten of the first significant digit, plus one: positive for values
    // of at least 1. Enough to tell an overflow from an underflow.
    static long decimalMagnitude(const unsigned char *intStart, const unsigned char *intEnd,
                                 const unsigned char *fracStart, const unsigned char *fracEnd, long exponent)
    {
        // Leading zeros of the integer part do not count. 123e-2 gives 3 - 2 = 1; 0.05 has one
        // zero after the point and gives -1.
        const unsigned char *p = intStart;
        while (p != intEnd && *p == '0')
            ++p;
        if (p != intEnd)
            return (intEnd - p) + exponent;
        long zeros = 0;
        for (p = fracStart; p != fracEnd && *p == '0'; ++p)
            ++zeros;
        return -zeros + exponent;
    }

    const unsigned char *m_begin;
    const unsigned char *m_p;
    const unsigned char *m_end;
    // Belongs to the tape being built, not to the parser.
    std::vector<Token> &m_tokens;
    const char *m_error = "";
};

// Returns the tape only for a complete, valid document; otherwise none, with the reason in error
// unless that is null. On success error is left untouched.
std::optional<JsonTape> JsonTape::parse(const QByteArray &data, QString *error)
{
    JsonTape tape;
    tape.m_data = data;
    // About one token per eight bytes in indented documents; growing past that is fine.
    tape.m_tokens.reserve(static_cast<std::size_t>(data.size() / 8 + 16));
    try {
        // The parser works on the tape's own byte array, the one later reads apply the offsets to.
        // Because tokens hold offsets and not pointers, the tape can be moved when it is returned.
        JsonTapeParser parser(tape.m_data, tape.m_tokens);
        if (parser.document())
            return tape;
        if (error)
            *error = parser.error();
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("out of memory");
    }
    return std::nullopt;
}

// The document's value is the first token pushed, hence index 0. The result points back to this
// tape, which therefore must stay alive and in place while values from it are in use.
JsonTapeValue JsonTape::root() const
{
    return JsonTapeValue(this, 0);
}

// Gives 0.0 for a value that is not a number, so callers check the kind first if that matters.
// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double JsonTapeValue::toDouble() const
{
    switch (token().kind) {
    case JsonTape::Token::Integer: return static_cast<double>(token().number.i);
    case JsonTape::Token::Unsigned: return static_cast<double>(token().number.u);
    case JsonTape::Token::Float: return token().number.d;
    default: return 0.0;
    }
}

QString JsonTapeValue::toQString() const
{
    if (!isString())
        return {};
    const JsonTape::Token &t = token();
    const char *p = m_tape->m_data.constData() + t.a;
    // Without escapes the bytes are decoded straight from the document, which saves the
    // intermediate std::string.
    if (!t.escaped)
        return QString::fromUtf8(p, static_cast<qsizetype>(t.b));
    const std::string text = unescape(p, p + t.b);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string JsonTapeValue::toStdString() const
{
    if (!isString())
        return {};
    const JsonTape::Token &t = token();
    const char *p = m_tape->m_data.constData() + t.a;
    return t.escaped ? unescape(p, p + t.b) : std::string(p, t.b);
}

bool JsonTapeValue::equals(std::string_view text) const
{
    if (!isString())
        return false;
    const JsonTape::Token &t = token();
    if (t.escaped)
        return toStdString() == text;
    return t.b == text.size() && std::memcmp(m_tape->m_data.constData() + t.a, text.data(), text.size()) == 0;
}

std::optional<JsonTapeValue> JsonTapeValue::member(std::string_view key) const
{
    std::optional<JsonTapeValue> found;
    // Runs through to the end instead of stopping at the first hit, so the last of repeated keys
    // wins, just as in toJson(): {"a":1,"a":2} gives 2. The cost grows with the number of members
    // at each lookup.
    forEachMember([&](const JsonTapeValue &k, const JsonTapeValue &v) {
        if (k.equals(key))
            found = v;
    });
    return found;
}

// Builds an independent tree that no longer needs the tape, with members in document order.
ordered_json JsonTapeValue::toJson() const
{
    const JsonTape::Token &t = token();
    switch (t.kind) {
    case JsonTape::Token::Null: return nullptr;
    case JsonTape::Token::False: return false;
    case JsonTape::Token::True: return true;
    case JsonTape::Token::Integer: return t.number.i;
    case JsonTape::Token::Unsigned: return t.number.u;
    case JsonTape::Token::Float: return t.number.d;
    case JsonTape::Token::String: return toStdString();
    case JsonTape::Token::Array: {
        ordered_json out = ordered_json::array();
        // The entry count from the parse sizes the array once, so it need not grow while it is
        // filled.
        out.get_ref<ordered_json::array_t &>().reserve(t.b);
        forEachElement([&](const JsonTapeValue &v) { out.push_back(v.toJson()); });
        return out;
    }
    case JsonTape::Token::Object: {
        ordered_json out = ordered_json::object();
        // A repeated key keeps its first place and takes the last value.
        forEachMember([&](const JsonTapeValue &k, const JsonTapeValue &v) { out[k.toStdString()] = v.toJson(); });
        return out;
    }
    }
    return nullptr;
}

// A string comes back bare, without quotes or escapes, while arrays and objects become compact
// JSON. Null gives the word "null", so callers that want a default must handle null before.
QString jsonTextForm(const ordered_json &value)
{
    switch (value.type()) {
    case ordered_json::value_t::string:
        return json::toQString(value.get_ref<const std::string &>());
    case ordered_json::value_t::number_integer:
        return numberText(static_cast<qint64>(value.get<std::int64_t>()));
    case ordered_json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case ordered_json::value_t::number_float:
        return numberText(value.get<double>());
    case ordered_json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case ordered_json::value_t::null:
        return QStringLiteral("null");
    default:
        return QString::fromUtf8(json::dumpCompact(value));
    }
}

QString jsonTextForm(const JsonTapeValue &value)
{
    if (value.isString())
        return value.toQString();
    // Signed and unsigned are told apart so that values above the signed 64-bit range keep all
    // their digits.
    if (value.isSigned())
        return numberText(static_cast<qint64>(value.toInt64()));
    if (value.isUnsigned())
        return QString::number(value.toUInt64());
    if (value.isFloat())
        return numberText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    // Only arrays and objects get here; they are built as ordered_json so that the same writer
    // produces the text for both overloads.
    return QString::fromUtf8(json::dumpCompact(value.toJson()));
}
