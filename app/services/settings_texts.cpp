/*
 * Builds the settings texts by handing German, English and Spanish wordings to chooseText, so a
 * new language means extending each of these lists.
 */
#include "services/settings_texts.h"

#include "l10n/app_localizations.h"

namespace SettingsTexts {

// For the language "en" and the nickname "Mia" the parts join to "Current: Mia · max. once per
// month"; the stored name goes in untranslated.
QString nicknameSubtitle(const QString &language, const std::optional<QString> &nickname)
{
    // Absent and empty are tested together here, which also makes the dereference below valid.
    if (!nickname || nickname->isEmpty())
        return chooseText(language, {QStringLiteral("Max. 1× pro Monat"), QStringLiteral("Max. once per month"),
                                     QStringLiteral("Máx. 1× al mes")});
    return chooseText(language, {QStringLiteral("Aktuell: "), QStringLiteral("Current: "), QStringLiteral("Actual: ")})
        + *nickname
        + chooseText(language, {QStringLiteral(" · max. 1× pro Monat"), QStringLiteral(" · max. once per month"),
                                QStringLiteral(" · máx. 1× al mes")});
}

// The label follows the display language, not the mode: mode "de" shown in English reads "German".
// The comparison is exact, so "DE" falls through to the system label.
QString languageModeLabel(const QString &language, const QString &modeCode)
{
    if (modeCode == QLatin1String("de"))
        return chooseText(language, {QStringLiteral("Deutsch"), QStringLiteral("German"), QStringLiteral("Alemán")});
    if (modeCode == QLatin1String("en"))
        return chooseText(language, {QStringLiteral("Englisch"), QStringLiteral("English"), QStringLiteral("Inglés")});
    if (modeCode == QLatin1String("es"))
        return chooseText(language, {QStringLiteral("Spanisch"), QStringLiteral("Spanish"), QStringLiteral("Español")});
    return chooseText(language, {QStringLiteral("Systemstandard"), QStringLiteral("System default"),
                                 QStringLiteral("Predeterminado del sistema")});
}

} // namespace SettingsTexts
