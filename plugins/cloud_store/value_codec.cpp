/*
 * Turns a document's map of values into bytes and back. encodeDocument writes a version byte and
 * then the map, putMap and putValue calling each other for nested values; decodeDocument walks the
 * same layout with a Reader whose cursor only moves forward. The two halves must agree on tags,
 * byte order and lengths, so a change to one needs its counterpart in the other. Input that breaks
 * the layout ends in a CloudError, not in a partial map.
 */
#include "plugins/cloud_store/value_codec.h"

#include <cstring>

namespace veltaro::cloud::local {

namespace {

// First byte of a stored document. decodeDocument refuses any other value, so raising it alone
// makes the documents already written unreadable.
constexpr char kFormatVersion = 1;

// These numbers are part of the stored bytes: renumbering would make existing documents decode as
// other types. The two booleans are tags of their own and carry no payload.
enum Tag : unsigned char {
    TagNull = 0,
    TagFalse = 1,
    TagTrue = 2,
    TagInt = 3,
    TagDouble = 4,
    TagString = 5,
    TagTimestamp = 6,
    TagArray = 7,
    TagMap = 8,
};

// Deeper nesting than the write checks allow means the bytes are damaged.
constexpr int kMaxDecodeDepth = 64;

// Seven bits per byte, lowest first; a set top bit says that more follow. 300 becomes 0xAC 0x02,
// and 0 is a single zero byte.
void putVarint(QByteArray &out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

// Shifting puts the lowest byte first on every machine, so the stored form does not depend on the
// host's byte order.
void putFixed(QByteArray &out, quint64 v)
{
    char buf[8];
    for (int i = 0; i < 8; ++i)
        buf[i] = char((v >> (8 * i)) & 0xff);
    out.append(buf, 8);
}

void putString(QByteArray &out, const QString &s)
{
    // The length counts UTF-8 bytes, not QString's UTF-16 units: "é" is stored with length 2.
    const QByteArray utf8 = s.toUtf8();
    putVarint(out, quint64(utf8.size()));
    out.append(utf8);
}

void putValue(QByteArray &out, const Value &v);

void putMap(QByteArray &out, const Map &m)
{
    putVarint(out, m.size());
    for (const auto &[k, v] : m) {
        putString(out, k);
        putValue(out, v);
    }
}

void putValue(QByteArray &out, const Value &v)
{
    switch (v.type()) {
    case Value::Type::Null:
        out.append(char(TagNull));
        break;
    case Value::Type::Bool:
        out.append(char(v.toBool() ? TagTrue : TagFalse));
        break;
    case Value::Type::Int:
        out.append(char(TagInt));
        putFixed(out, quint64(v.toInt()));
        break;
    case Value::Type::Double: {
        out.append(char(TagDouble));
        const double d = v.toDouble();
        quint64 bits;
        // Copies the bit pattern, so negative zero and NaN survive the round trip too.
        std::memcpy(&bits, &d, 8);
        putFixed(out, bits);
        break;
    }
    case Value::Type::String:
        out.append(char(TagString));
        putString(out, v.toString());
        break;
    case Value::Type::Timestamp:
        out.append(char(TagTimestamp));
        putFixed(out, quint64(v.toTimestamp().micros));
        break;
    case Value::Type::Array:
        out.append(char(TagArray));
        putVarint(out, v.toArray().size());
        for (const Value &e : v.toArray())
            putValue(out, e);
        break;
    case Value::Type::Map:
        out.append(char(TagMap));
        putMap(out, v.toMap());
        break;
    case Value::Type::ServerTimestamp:
    case Value::Type::FieldDelete:
        throw CloudError(CloudError::Code::Internal, QStringLiteral("An unresolved write marker reached the storage"));
    }
}

// Cursor over bytes it does not own: the QByteArray must outlive the Reader unchanged.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    [[noreturn]] static void damaged()
    {
        throw CloudError(CloudError::Code::Internal, QStringLiteral("A stored document is damaged"));
    }

    unsigned char byte()
    {
        if (m_p >= m_end)
            damaged();
        return static_cast<unsigned char>(*m_p++);
    }

    quint64 varint()
    {
        quint64 v = 0;
        // The shifts run 0, 7, up to 63, so at most ten bytes are taken; a tenth that still
        // announces another is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        damaged();
    }

    quint64 fixed()
    {
        if (m_end - m_p < 8)
            damaged();
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v |= quint64(static_cast<unsigned char>(m_p[i])) << (8 * i);
        m_p += 8;
        return v;
    }

    QString string()
    {
        const quint64 n = varint();
        // Compared as unsigned before the cast, so a huge length can neither turn negative nor
        // carry the cursor past the end.
        if (n > quint64(m_end - m_p))
            damaged();
        QString s = QString::fromUtf8(m_p, qsizetype(n));
        m_p += n;
        return s;
    }

    // Each element takes at least one byte, which bounds the counts before reserving.
    quint64 count()
    {
        const quint64 n = varint();
        if (n > quint64(m_end - m_p))
            damaged();
        return n;
    }

    Map map(int depth)
    {
        // Bounds the recursion, so damaged bytes cannot exhaust the stack.
        if (depth > kMaxDecodeDepth)
            damaged();
        Map m;
        const quint64 n = count();
        for (quint64 i = 0; i < n; ++i) {
            // Read in a statement of its own: C++ leaves the order of evaluating arguments open,
            // and the key's bytes come before the value's.
            QString key = string();
            // Written in key order: each key goes in at the end without a search.
            m.insert_or_assign(m.end(), std::move(key), value(depth + 1));
        }
        return m;
    }

    Value value(int depth)
    {
        switch (byte()) {
        case TagNull: return Value();
        case TagFalse: return Value(false);
        case TagTrue: return Value(true);
        case TagInt: return Value(qint64(fixed()));
        case TagDouble: {
            const quint64 bits = fixed();
            double d;
            std::memcpy(&d, &bits, 8);
            return Value(d);
        }
        case TagString: return Value(string());
        case TagTimestamp: return Value(Timestamp{qint64(fixed())});
        case TagArray: {
            // Only containers recurse; a map makes this check in map().
            if (depth > kMaxDecodeDepth)
                damaged();
            const quint64 n = count();
            Array a;
            a.reserve(n);
            for (quint64 i = 0; i < n; ++i)
                a.push_back(value(depth + 1));
            return Value(std::move(a));
        }
        case TagMap: return Value(map(depth));
        default: damaged();
        }
    }

    bool atEnd() const { return m_p == m_end; }

private:
    const char *m_p;
    const char *m_end;
};

} // namespace

QByteArray encodeDocument(const Map &data)
{
    QByteArray out;
    out.reserve(256);
    out.append(kFormatVersion);
    putMap(out, data);
    return out;
}

Map decodeDocument(const QByteArray &bytes)
{
    Reader r(bytes);
    if (r.byte() != static_cast<unsigned char>(kFormatVersion))
        Reader::damaged();
    Map m = r.map(0);
    // Bytes left after the outer map mean damage as well.
    if (!r.atEnd())
        Reader::damaged();
    return m;
}

} // namespace veltaro::cloud::local
