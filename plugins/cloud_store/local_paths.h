#pragma once

#include "engine/services/cloud_value.h"

#include <QStringList>

namespace veltaro::cloud::local {

// A checked slash path: a document has an even number of segments, a collection an odd one.
struct ResourcePath {
    QStringList segments;

    bool isDocument() const { return !segments.isEmpty() && segments.size() % 2 == 0; }
    QString text() const { return segments.join(QLatin1Char('/')); }
    QString id() const { return segments.isEmpty() ? QString() : segments.last(); }
    // The collection a document lies in ("instructor_tests/x/submissions" for a submission).
    QString parentText() const { return segments.mid(0, segments.size() - 1).join(QLatin1Char('/')); }
    // The document a sub-collection hangs under, for documents two or more levels deep.
    ResourcePath parentDocument() const { return ResourcePath{segments.mid(0, segments.size() - 2)}; }
};

// Both throw CloudError InvalidArgument: empty segments, ".", "..", reserved "__x__" names,
// control characters, overlong segments, or a path of the other kind.
ResourcePath parseDocumentPath(const QString &path);
ResourcePath parseCollectionPath(const QString &path);

inline constexpr int kMaxSegmentBytes = 1500;
inline constexpr int kMaxSegments = 100;

} // namespace veltaro::cloud::local
