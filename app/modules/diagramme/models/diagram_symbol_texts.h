#pragma once

#include "l10n/localized_text.h"

#include <QString>

// The element kinds of the activity, flowchart, structogram, use-case, sequence and state
// editors, with their display names (palette buttons, kind pickers) and the initial texts of
// newly placed elements. Names with a trailing underscore are stored that way.

enum class ActivityNodeKind { initial, final_, action, decision, merge, fork, join };
enum class PapNodeKind { start, end, process, io, decision, connector };
enum class StruktoBlockKind { statement, ifElse, whileLoop, doWhile, forLoop };
enum class UcNodeKind { actor, useCase, system };
enum class SeqMessageKind { sync, async_, return_, create, destroy };
enum class StateNodeKind { simple, initial, final_, choice, fork };

namespace ActivityNodeKindL10n {
LocalizedText label(ActivityNodeKind kind);
LocalizedText defaultName(ActivityNodeKind kind);
} // namespace ActivityNodeKindL10n

namespace PapNodeKindL10n {
LocalizedText label(PapNodeKind kind);
LocalizedText defaultName(PapNodeKind kind);
} // namespace PapNodeKindL10n

namespace StruktoBlockKindL10n {
LocalizedText label(StruktoBlockKind kind);
LocalizedText defaultText(StruktoBlockKind kind);
} // namespace StruktoBlockKindL10n

namespace UcNodeKindL10n {
LocalizedText label(UcNodeKind kind);
} // namespace UcNodeKindL10n

namespace SeqMessageKindL10n {
LocalizedText label(SeqMessageKind kind);
} // namespace SeqMessageKindL10n

namespace StateNodeKindL10n {
LocalizedText label(StateNodeKind kind);
LocalizedText defaultName(StateNodeKind kind);
} // namespace StateNodeKindL10n

// The same texts in one language ("es", "en", anything else German), for the editors.
inline QString localizedLabel(ActivityNodeKind k, const QString &lang) { return ActivityNodeKindL10n::label(k).in(lang); }
inline QString localizedDefaultName(ActivityNodeKind k, const QString &lang) { return ActivityNodeKindL10n::defaultName(k).in(lang); }
inline QString localizedLabel(PapNodeKind k, const QString &lang) { return PapNodeKindL10n::label(k).in(lang); }
inline QString localizedDefaultName(PapNodeKind k, const QString &lang) { return PapNodeKindL10n::defaultName(k).in(lang); }
inline QString localizedLabel(StruktoBlockKind k, const QString &lang) { return StruktoBlockKindL10n::label(k).in(lang); }
inline QString localizedDefaultText(StruktoBlockKind k, const QString &lang) { return StruktoBlockKindL10n::defaultText(k).in(lang); }
inline QString localizedLabel(UcNodeKind k, const QString &lang) { return UcNodeKindL10n::label(k).in(lang); }
inline QString localizedLabel(SeqMessageKind k, const QString &lang) { return SeqMessageKindL10n::label(k).in(lang); }
inline QString localizedLabel(StateNodeKind k, const QString &lang) { return StateNodeKindL10n::label(k).in(lang); }
inline QString localizedDefaultName(StateNodeKind k, const QString &lang) { return StateNodeKindL10n::defaultName(k).in(lang); }
