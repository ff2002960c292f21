#pragma once

#include "engine/services/cloud_value.h"

#include <QByteArray>

namespace veltaro::cloud::local {

// The stored form of a document: a compact tagged binary encoding that keeps integers,
// doubles and time stamps apart. Only resolved values (no write markers) are stored.
QByteArray encodeDocument(const Map &data);
// Throws CloudError Internal on damaged input; never reads past the end.
Map decodeDocument(const QByteArray &bytes);

} // namespace veltaro::cloud::local
