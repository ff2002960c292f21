#pragma once

#include "l10n/localized_text.h"
#include "services/cloud/cloud_store.h"

#include <QString>

#include <optional>
#include <stdexcept>

// Pieces shared by the friend list, the notifications and the duels.
namespace social {

// A failure the user sees; its text form is "Exception: " followed by the message.
class SocialError : public std::runtime_error {
public:
    explicit SocialError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The text of a failure as the screens show it after "Fehler: ".
QString errorText(const std::exception &e);

// Field reads of a document: the text, or the fallback when missing or not a text.
QString text(const cloud::Map &m, const char *key, const QString &fallback = {});
// The text when present and a text; none otherwise.
std::optional<QString> optionalText(const cloud::Map &m, const char *key);

// The signed-in user's id; none when signed out.
std::optional<QString> currentUid();

} // namespace social
