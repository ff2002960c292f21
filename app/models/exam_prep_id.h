#pragma once

#include <QString>

#include <array>
#include <optional>

// The exam part a learner prepares for, stored everywhere by its name.
enum class ExamPrepId { teil1, teil2Fisi, teil2Ae, teil2Fidp };

namespace ExamPrepIdX {

inline constexpr std::array<ExamPrepId, 4> kAll = {ExamPrepId::teil1, ExamPrepId::teil2Fisi, ExamPrepId::teil2Ae,
                                                   ExamPrepId::teil2Fidp};

QString name(ExamPrepId id);
// The part whose name equals the text exactly; none for none, the empty text and any other.
std::optional<ExamPrepId> tryParse(const std::optional<QString> &text);

QString shortLabel(ExamPrepId id);
// In the language of the code: Spanish, English, else German.
QString fullLabel(ExamPrepId id, const QString &language);
QString subtitle(ExamPrepId id, const QString &language);

} // namespace ExamPrepIdX
