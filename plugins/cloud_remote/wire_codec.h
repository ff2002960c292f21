#pragma once

// The message form of the classroom server's WebSocket: JSON texts whose values keep the
// store's types apart. Integers and doubles are JSON's own two number kinds; the other
// types are one-key objects: {"$ts": micros}, {"$st": 1} (server time), {"$del": 1}
// (field delete), and {"$map": {...}} for a map whose keys start with "$".

#include "engine/services/cloud_store.h"

#include <QSslEllipticCurve>
#include <QWebSocketProtocol>

#include <nlohmann/json_fwd.hpp>

namespace veltaro::cloud::wire {

using Json = nlohmann::ordered_json;

// Requests and answers are limited in size and depth; larger ones get an error answer.
inline constexpr qsizetype kMaxMessageBytes = 8 * 1024 * 1024;
inline constexpr int kMaxDepth = 40;

// Why the server closed a link, beside its text: the connection had not signed in within its
// deadline (the app connects again at once), it took in too little of what was sent to it, its
// profile's newest app took its place, the server is full, this machine holds the most of its
// places, or too many links of all machines have not signed in.
inline constexpr auto kCloseSignInLate = QWebSocketProtocol::CloseCode(4001);
inline constexpr auto kCloseNotReading = QWebSocketProtocol::CloseCode(4002);
inline constexpr auto kCloseAccountFull = QWebSocketProtocol::CloseCode(4003);
inline constexpr auto kCloseServerFull = QWebSocketProtocol::CloseCode(4004);
inline constexpr auto kCloseMachineShare = QWebSocketProtocol::CloseCode(4005);
inline constexpr auto kCloseNotSignedIn = QWebSocketProtocol::CloseCode(4006);

// The link's key exchange groups, both ends: X25519, then P-256. Qt's defaults put P-384
// first, whose key exchange costs the server over ten times the rest of a handshake; a client
// that offers it first is asked once for one of these.
QList<QSslEllipticCurve> keyExchangeGroups();

// The refusal (a kRefusal key of cloud_server.h) a close code stands for; empty for the others.
QString refusalOfClose(QWebSocketProtocol::CloseCode code);

// Encoding throws CloudError InvalidArgument for values JSON cannot carry (non-finite numbers).
Json encodeValue(const Value &v);
Json encodeMap(const Map &m);
// Decoding throws CloudError InvalidArgument for anything that is not a well-formed value.
Value decodeValue(const Json &j, int depth = 0);
Map decodeMap(const Json &j, int depth = 0);

Json encodeWrite(const Write &w);
Write decodeWrite(const Json &j);
Json encodeQuery(const Query &q);
Query decodeQuery(const Json &j);
Json encodeDoc(const DocSnapshot &d);
DocSnapshot decodeDoc(const Json &j);

Json encodeError(const CloudError &e);
CloudError decodeError(const Json &j);

// Typed field access of a request; throws InvalidArgument when missing or of another type.
QString stringField(const Json &j, const char *key);
qint64 intField(const Json &j, const char *key);
const Json &objectField(const Json &j, const char *key);
const Json &arrayField(const Json &j, const char *key);
// Optional fields: the fallback when missing; InvalidArgument when of another type.
bool boolField(const Json &j, const char *key, bool fallback);
qint64 intField(const Json &j, const char *key, qint64 fallback);

QString toQString(const Json &j);  // a JSON text as QString (empty for other types)
std::string toStd(const QString &s);

// Parses one message; throws InvalidArgument for broken JSON or a non-object.
Json parseMessage(const QByteArray &utf8);
// The "id" at the top of a message that may be too large, too deep or broken to parse, so its
// error answer can carry it: a number, string, boolean or null; null when it has none, when it
// is an object or array, or when the message breaks before it ends.
Json messageId(const QByteArray &utf8);

} // namespace veltaro::cloud::wire
