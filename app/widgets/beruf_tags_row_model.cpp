/*
 * Turns tag names from QML into label and colour pairs by way of the tag enumeration; the chips
 * are worked out again on each read, and tagsChanged tells QML when to read.
 */
#include "widgets/beruf_tags_row_model.h"

#include <QColor>
#include <QVariantMap>

namespace BerufTagNames {

QString name(BerufTag tag)
{
    switch (tag) {
    case BerufTag::alle: return QStringLiteral("alle");
    case BerufTag::teil1: return QStringLiteral("teil1");
    case BerufTag::fisi: return QStringLiteral("fisi");
    case BerufTag::ae: return QStringLiteral("ae");
    case BerufTag::fidp: return QStringLiteral("fidp");
    }
    // Reached by a value that has no case above; without a default case the compiler can warn when
    // an enumerator is left out.
    return {};
}

std::optional<BerufTag> fromName(const QString &text)
{
    // Searching through name() keeps one table for both directions; the match is exact, so "FISI"
    // gives none.
    for (BerufTag tag : BerufTagX::kAll) {
        if (name(tag) == text)
            return tag;
    }
    return std::nullopt;
}

QStringList names(const QList<BerufTag> &tags)
{
    QStringList list;
    for (BerufTag tag : tags)
        list.append(name(tag));
    return list;
}

QList<BerufTag> fromNames(const QStringList &list)
{
    QList<BerufTag> tags;
    for (const QString &text : list) {
        if (const auto tag = fromName(text))
            tags.append(*tag);
    }
    return tags;
}

} // namespace BerufTagNames

BerufTagsRowModel::BerufTagsRowModel(QObject *parent) : QObject(parent) {}

void BerufTagsRowModel::setTags(const QStringList &tags)
{
    // The same names in another order count as a change.
    if (tags == m_tags)
        return;
    m_tags = tags;
    Q_EMIT tagsChanged();
}

QVariantList BerufTagsRowModel::chips() const
{
    QVariantList chips;
    for (BerufTag tag : BerufTagX::inChipOrder(BerufTagNames::fromNames(m_tags))) {
        chips.append(QVariantMap{{QStringLiteral("label"), BerufTagX::chipLabel(tag)},
                                 {QStringLiteral("color"), BerufTagX::chipColor(tag)}});
    }
    return chips;
}
