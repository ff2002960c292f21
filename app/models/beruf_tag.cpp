/*
 * Maps occupation tags to chip texts and colours and decides whether a tagged item shows for the
 * chosen exam part. berufTagsVisible asks matches() about the tags until one fits.
 */
#include "models/beruf_tag.h"

#include <algorithm>

namespace BerufTagX {

QString chipLabel(BerufTag tag)
{
    switch (tag) {
    case BerufTag::alle: return QStringLiteral("Alle");
    case BerufTag::teil1: return QStringLiteral("Teil 1");
    case BerufTag::fisi: return QStringLiteral("FiSi");
    case BerufTag::ae: return QStringLiteral("AE");
    case BerufTag::fidp: return QStringLiteral("FiDP");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new tag lacks a case.
    return {};
}

QColor chipColor(BerufTag tag)
{
    switch (tag) {
    case BerufTag::alle: return QColor(0x54, 0x6E, 0x7A);
    case BerufTag::teil1: return QColor(0x15, 0x65, 0xC0);
    case BerufTag::fisi: return QColor(0x00, 0x89, 0x7B);
    case BerufTag::ae: return QColor(0x6A, 0x1B, 0x9A);
    case BerufTag::fidp: return QColor(0xEF, 0x6C, 0x00);
    }
    return {};
}

bool matches(BerufTag tag, ExamPrepId part)
{
    if (tag == BerufTag::alle || tag == BerufTag::teil1)
        return true;
    switch (part) {
    // Tags for everybody and part 1 have returned already; the occupation tags left do not belong
    // to part 1.
    case ExamPrepId::teil1: return false;
    case ExamPrepId::teil2Fisi: return tag == BerufTag::fisi;
    case ExamPrepId::teil2Ae: return tag == BerufTag::ae;
    case ExamPrepId::teil2Fidp: return tag == BerufTag::fidp;
    }
    return false;
}

QList<BerufTag> inChipOrder(const QList<BerufTag> &tags)
{
    QList<BerufTag> ordered;
    // Walking kAll also drops duplicates: {ae, alle, ae} becomes {alle, ae}.
    for (BerufTag tag : kAll)
        if (tags.contains(tag))
            ordered.append(tag);
    return ordered;
}

} // namespace BerufTagX

bool berufTagsVisible(const QList<BerufTag> &tags, ExamPrepId part)
{
    return tags.isEmpty()
        || std::any_of(tags.begin(), tags.end(), [part](BerufTag t) { return BerufTagX::matches(t, part); });
}
