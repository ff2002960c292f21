#pragma once

#include <QString>

#include <optional>

// The state of a friend-list entry.
enum class FriendStatus {
    pending,   // the other person asked me; my answer is due
    sent,      // I asked; their answer is due
    accepted,  // we are friends
    rejected,  // only ever read from an old cache
};

// One entry of the signed-in user's friend list, made from one friend-request document.
struct Friend {
    QString id;                        // the request document it was made from
    QString nickname;                  // the other person's name as the request carries it
    std::optional<QString> localNote;  // the private alias of the other person
    FriendStatus status = FriendStatus::accepted;
    QString requesterId;
    QString targetId;

    // The alias is present and not blank.
    bool hasAlias() const { return localNote && !localNote->trimmed().isEmpty(); }
    // The trimmed alias, else the nickname.
    QString displayName() const { return hasAlias() ? localNote->trimmed() : nickname; }
    // "Alias (Nickname)" where an alias alone could be ambiguous, else the nickname.
    QString selectionLabel() const
    {
        return hasAlias() ? localNote->trimmed() + QStringLiteral(" (") + nickname + QLatin1Char(')') : nickname;
    }

    friend bool operator==(const Friend &, const Friend &) = default;
};
