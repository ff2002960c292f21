#pragma once

#include "l10n/localized_text.h"

#include <QList>
#include <QString>

#include <functional>

struct ItAbbreviation {
    QString abbreviation;
    QString expansion;
    QString note;  // empty: none
};

struct ItAbbreviationTopic {
    QString id;
    QString title;     // German
    QString subtitle;  // German
    QList<ItAbbreviation> entries;
};

// The constant reference list of IT abbreviations in nine topics. An entry may stand in two
// topics; it then counts in both.
class ItAbbreviationsCatalog {
public:
    static const QList<ItAbbreviationTopic> &topics();
    static int totalCount();
    static int countOf(const QList<ItAbbreviationTopic> &topics);

    using TopicText = std::function<QString(const ItAbbreviationTopic &)>;
    // The topics, in order, that hold the trimmed query case-insensitively in an abbreviation,
    // long form or note, or in their title or subtitle (then with every entry); an empty query
    // gives the whole catalogue.
    static QList<ItAbbreviationTopic> search(const QString &query, const TopicText &title, const TopicText &subtitle);
};

class ItAbbreviationTopicL10n {
public:
    // By language code: "en" English, "es" Spanish, anything else the topic's own German text.
    static QString localizedTitle(const ItAbbreviationTopic &topic, const QString &language);
    static QString localizedSubtitle(const ItAbbreviationTopic &topic, const QString &language);
};
