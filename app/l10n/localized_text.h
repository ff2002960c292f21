#pragma once

#include <QString>

// One text in the three interface languages. Picking by language code follows the one rule:
// "es" Spanish, "en" English, anything else German.
struct LocalizedText {
    QString de;
    QString en;
    QString es;

    QString in(const QString &language) const;
    bool isEmpty() const { return de.isEmpty() && en.isEmpty() && es.isEmpty(); }
    // The same suffix after each language's text.
    LocalizedText operator+(const QString &suffix) const { return {de + suffix, en + suffix, es + suffix}; }
    friend bool operator==(const LocalizedText &, const LocalizedText &) = default;
};
