#pragma once

#include <QString>

#include <optional>

// The text rules of public nicknames ("NetzAzubi#4711"): plain functions without any cloud
// access, so every place that takes a typed nickname can check it first.

// The trimmed text is one or more characters that are neither "#" nor white space, "#" and
// exactly four ASCII digits.
bool isCurrentNicknameFormat(const QString &text);

// The cleaned base (trimmed, cut before the first "#", white space removed) when it is 3 to 20
// letters (A-Z, a-z, umlauts, ß) or digits starting with a letter; nothing otherwise.
std::optional<QString> sanitizeNicknameBase(const QString &text);

// Base, "#", suffix.
QString composeNickname(const QString &base, const QString &suffix);

// The base of a nickname: the text before its first "#" (the whole text without one).
QString nicknameBaseOf(const QString &nickname);

// The id of a nickname's reservation document: the whole nickname in lower case.
QString nicknameKey(const QString &nickname);

// The reservation-document id for a nickname someone typed (friend search, duel opponent),
// or nothing when the text is not a nickname of the current format. The text is trimmed; a
// name with a path separator or a control character is refused, so a typed text can never
// address a document other than its own reservation.
std::optional<QString> nicknameDocumentKey(const QString &typed);

// The fixed suffix of a reserved base (compared in lower case), or nothing.
std::optional<QString> reservedNicknameSuffix(const QString &base);
