#pragma once

#include "models/exam_prep_id.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

// The exam part and occupation a hub tile or programming track belongs to.
enum class BerufTag { alle, teil1, fisi, ae, fidp };

namespace BerufTagX {

inline constexpr std::array<BerufTag, 5> kAll = {BerufTag::alle, BerufTag::teil1, BerufTag::fisi, BerufTag::ae,
                                                 BerufTag::fidp};

QString chipLabel(BerufTag tag);
QColor chipColor(BerufTag tag);
// Whether the tag fits the chosen exam part: everybody's and part 1's tags fit every part.
bool matches(BerufTag tag, ExamPrepId part);
// The tags in enumeration order, whatever order the set was given in.
QList<BerufTag> inChipOrder(const QList<BerufTag> &tags);

} // namespace BerufTagX

// Shown when the set is empty or any of its tags fits the part.
bool berufTagsVisible(const QList<BerufTag> &tags, ExamPrepId part);
