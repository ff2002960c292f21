/*
 * Picks the active language for the texts several exercises share and shapes their verdicts, given
 * rows and marks; it keeps no state, so each call reads the language anew.
 */
#include "it_ops_exercise.h"

#include "providers/app_l10n.h"

namespace ItOpsText {

QString language()
{
    return AppL10n::instance()->language();
}

QString in(const LocalizedText &text)
{
    return text.in(language());
}

ExerciseVerdict verdict(bool ok, const LocalizedText &notYet)
{
    ExerciseVerdict v;
    v.ok = ok;
    v.message = ok ? in({QStringLiteral("Richtig – tippe auf Weiter."), QStringLiteral("Correct – tap Continue."),
                         QStringLiteral("Correcto: pulsa Continuar.")})
                   : in(notYet);
    return v;
}

QString expectedPrefix()
{
    return in({QStringLiteral("Erwartet: "), QStringLiteral("Expected: "), QStringLiteral("Esperado: ")});
}

QVariantMap givenRow(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QString mark(const std::optional<bool> &ok)
{
    // An absent verdict gives an empty mark, so an unjudged field is not shown as wrong.
    if (!ok)
        return {};
    return *ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

} // namespace ItOpsText
