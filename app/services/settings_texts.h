#pragma once

#include <QString>

#include <optional>

// Texts of the settings pages that depend on stored values.
namespace SettingsTexts {

// The subtitle of the nickname row: the current nickname and the monthly limit, or the limit
// alone when there is none (absent or empty).
QString nicknameSubtitle(const QString &language, const std::optional<QString> &nickname);
// The label of a language mode; any code other than "de", "en" and "es" is "system".
QString languageModeLabel(const QString &language, const QString &modeCode);

} // namespace SettingsTexts
