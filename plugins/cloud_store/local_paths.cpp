/*
 * Turns slash-separated text into a ResourcePath or throws. Both public functions run the shared
 * segment checks first and test the parity of the segment count last, so malformed text is
 * reported as malformed whichever kind was expected. Segments keep their text unchanged.
 */
#include "plugins/cloud_store/local_paths.h"

namespace veltaro::cloud::local {

namespace {

[[noreturn]] void invalid(const QString &path, const QString &why)
{
    // Both arguments go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    throw CloudError(CloudError::Code::InvalidArgument, QStringLiteral("Invalid path \"%1\": %2").arg(path.left(200), why));
}

ResourcePath parse(const QString &path)
{
    if (path.isEmpty())
        invalid(path, QStringLiteral("the path is empty"));
    // Empty parts are kept, so "/a", "a/" and "a//b" fail below.
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.size() > kMaxSegments)
        invalid(path, QStringLiteral("too many segments"));
    for (const QString &s : segments) {
        if (s.isEmpty())
            invalid(path, QStringLiteral("empty segment"));
        if (s == QLatin1String(".") || s == QLatin1String(".."))
            invalid(path, QStringLiteral("\".\" and \"..\" are not names"));
        // The length test lets "____" through; "__a__" is refused.
        if (s.size() > 4 && s.startsWith(QLatin1String("__")) && s.endsWith(QLatin1String("__")))
            invalid(path, QStringLiteral("names of the form __name__ are reserved"));
        // Counted in UTF-8 bytes: 751 times "é" makes 1502, too long.
        if (s.toUtf8().size() > kMaxSegmentBytes)
            invalid(path, QStringLiteral("a segment is longer than %1 bytes").arg(kMaxSegmentBytes));
        for (QChar c : s) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                invalid(path, QStringLiteral("control characters are not allowed"));
        }
        for (int i = 0; i < s.size(); ++i) {
            // A lone half of a surrogate pair cannot be stored as UTF-8.
            if (s.at(i).isHighSurrogate()) {
                if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                    invalid(path, QStringLiteral("broken text"));
                // Skips the low half, which the next pass would otherwise refuse as unpaired.
                ++i;
            } else if (s.at(i).isLowSurrogate()) {
                invalid(path, QStringLiteral("broken text"));
            }
        }
    }
    return ResourcePath{segments};
}

} // namespace

ResourcePath parseDocumentPath(const QString &path)
{
    ResourcePath p = parse(path);
    if (!p.isDocument())
        invalid(path, QStringLiteral("a collection was given where a document is expected"));
    return p;
}

ResourcePath parseCollectionPath(const QString &path)
{
    ResourcePath p = parse(path);
    // parse never returns zero segments, so passing here means an odd count.
    if (p.isDocument())
        invalid(path, QStringLiteral("a document was given where a collection is expected"));
    return p;
}

} // namespace veltaro::cloud::local
