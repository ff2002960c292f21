#pragma once

// Values of the cloud document store, shared by the store, the sign-in and the callable
// functions.
//
//   using namespace veltaro::cloud;
//   Map data{{"total", Value(qint64(120))},          // integers and doubles stay apart
//            {"updatedAt", Value::serverTimestamp()}, // resolved to the server clock at commit
//            {"tags", Array{Value("a"), Value("b")}}};
//   qint64 total = snapshot.data.value("total").toInt();   // tolerant reads with defaults
//   if (v.isTimestamp()) QDateTime at = v.toTimestamp().toDateTime();
//
// Failures of every cloud call are thrown as CloudError (code + message).

#include "engine/engine_export.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <compare>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <variant>
#include <vector>

namespace veltaro::cloud {

class Value;
using Array = std::vector<Value>;
using Map = std::map<QString, Value>;  // keys in code-unit order
using FieldPath = QStringList;         // {"friendNotes", uid}

// A point in time, UTC microseconds since the epoch. Its own value type: never a number.
struct VELTARO_ENGINE_EXPORT Timestamp {
    qint64 micros = 0;

    static Timestamp now();
    static Timestamp fromMillis(qint64 ms) { return Timestamp{ms * 1000}; }
    static Timestamp fromDateTime(const QDateTime &dt);  // millisecond precision of QDateTime
    // Milliseconds since the epoch, rounded down (one microsecond before the epoch gives -1).
    qint64 toMillis() const;
    QDateTime toDateTime() const;  // UTC; the microseconds below one millisecond are dropped

    friend auto operator<=>(const Timestamp &, const Timestamp &) = default;
};

// Write-only markers: the server time of the commit, and the removal of a field.
struct ServerTimestamp {
    friend bool operator==(const ServerTimestamp &, const ServerTimestamp &) = default;
};
struct FieldDelete {
    friend bool operator==(const FieldDelete &, const FieldDelete &) = default;
};

class VELTARO_ENGINE_EXPORT Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Timestamp, Array, Map, ServerTimestamp, FieldDelete };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_v(v) {}
    Value(int v) : m_v(qint64(v)) {}
    Value(unsigned v) : m_v(qint64(v)) {}
    Value(long v) : m_v(qint64(v)) {}  // qsizetype
    Value(long long v) : m_v(qint64(v)) {}
    Value(double v) : m_v(v) {}
    Value(const char *utf8) : m_v(QString::fromUtf8(utf8)) {}
    Value(const QString &v) : m_v(v) {}
    Value(Timestamp v) : m_v(v) {}
    Value(Array v) : m_v(std::move(v)) {}
    Value(Map v) : m_v(std::move(v)) {}
    Value(ServerTimestamp v) : m_v(v) {}
    Value(FieldDelete v) : m_v(v) {}
    // A list of texts, as most stores write them.
    static Value fromStringList(const QStringList &list);

    static Value serverTimestamp() { return Value(ServerTimestamp{}); }
    static Value fieldDelete() { return Value(FieldDelete{}); }

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isTimestamp() const { return type() == Type::Timestamp; }
    bool isArray() const { return type() == Type::Array; }
    bool isMap() const { return type() == Type::Map; }
    bool isServerTimestamp() const { return type() == Type::ServerTimestamp; }
    bool isFieldDelete() const { return type() == Type::FieldDelete; }

    // Tolerant reads: a value of another type gives the default.
    bool toBool(bool def = false) const;
    qint64 toInt(qint64 def = 0) const;       // a finite double is truncated towards zero
    double toDouble(double def = 0.0) const;  // integers too
    QString toString(const QString &def = {}) const;
    Timestamp toTimestamp(Timestamp def = {}) const;
    const Array &toArray() const;  // empty when not an array
    const Map &toMap() const;      // empty when not a map
    QStringList toStringList() const;  // the text elements of an array, others skipped

    // Mutable access; the value becomes an empty array or map first when it is not one.
    Array &array();
    Map &map();

    // The entry of a map, or null when missing or when this is not a map.
    const Value &operator[](const QString &key) const;
    bool contains(const QString &key) const;

    // Exact equality: 1 and 1.0 differ, as the stored types do.
    friend bool operator==(const Value &a, const Value &b) { return a.m_v == b.m_v; }

    // Text form for messages and logs (shape only; for debugging, never parsed).
    QString debugText() const;

private:
    std::variant<std::monostate, bool, qint64, double, QString, Timestamp, Array, Map, ServerTimestamp,
                 FieldDelete>
        m_v;
};

// The entry of a map by key, or null.
VELTARO_ENGINE_EXPORT const Value &valueOf(const Map &map, const QString &key);

// The typed failure of every cloud operation.
class VELTARO_ENGINE_EXPORT CloudError : public std::runtime_error {
public:
    enum class Code {
        NotFound,          // update of a missing document, unknown function, unknown profile
        AlreadyExists,     // a local profile name that is taken
        PermissionDenied,  // refused by the access rules, or a wrong password
        Unavailable,       // the backend cannot be reached or was not started
        Aborted,           // a transaction that kept conflicting
        InvalidArgument,   // a malformed path, value, query or batch
        DeadlineExceeded,  // a wait that ran out
        ResourceExhausted, // too many failed sign-ins in a row: wait, then try again
        Internal,          // a damaged or foreign database, an unexpected engine failure
    };

    CloudError(Code code, const QString &message, const QString &reason = {});

    Code code() const { return m_code; }
    QString message() const { return m_message; }
    // Why a classroom server refused, so the app can say it in its own words (one of the
    // kRefusal keys of cloud_server.h); empty for every other failure.
    QString reason() const { return m_reason; }
    static QString codeName(Code code);  // "not-found", "permission-denied", ...

private:
    Code m_code;
    QString m_message;
    QString m_reason;
};

} // namespace veltaro::cloud
