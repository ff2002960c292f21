#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SeededRandom;

enum class MarkupFormat { json, xml };
enum class MarkupDifficulty { easy, medium, hard };

struct MarkupField {
    QString name;
    // Written as an attribute of the item element in XML; JSON ignores it.
    bool isAttribute = false;
};

// One domain of sample data: three fields and six rows.
struct MarkupTheme {
    QString title;
    QString rootTag;
    QString itemTag;
    QString jsonKey;
    QString description;
    QList<MarkupField> fields;
    QList<QStringList> sampleRows;
};

struct MarkupQuestion {
    MarkupFormat format = MarkupFormat::json;
    int themeIndex = 0;
    // Three texts per row in field order, numbers included.
    QList<QStringList> rows;
    QString expected;
    QString starter;

    const MarkupTheme &theme() const;
    QStringList columnLabels() const;
    // The theme's description, which speaks of XML, plus for JSON the array key, the keys and
    // that every value is a string: the JSON checker compares exactly those.
    QString structureText() const;
    bool operator==(const MarkupQuestion &) const = default;
};

struct MarkupCheckResult {
    bool ok = false;
    // "empty", "parse" or "mismatch"; empty when ok.
    QString reason;
};

// Layout-free comparison forms of JSON and XML documents.
class MarkupNorm {
public:
    // Keys sorted, no white space; a text that does not read collapses its white space.
    static QString json(const QString &text);
    // Declaration, white space between tags and around "=" and "/>" dropped, apostrophe
    // values in double quotes.
    static QString xml(const QString &text);
    // The stable form of one JSON document, or the reader's message when it does not read.
    struct Parsed {
        std::optional<QString> stable;
        QString error;
    };
    static Parsed parseJson(const QString &text);
};

// Draws, tables and texts are frozen: exams regenerate questions from stored seeds.
class MarkupExerciseGenerator {
public:
    static const QList<MarkupTheme> &themes();
    static MarkupQuestion generate(SeededRandom &random, MarkupDifficulty difficulty, MarkupFormat format);
    static MarkupCheckResult check(const MarkupQuestion &question, const QString &answer);

    static QString buildJson(const MarkupTheme &theme, const QList<QStringList> &rows, bool withValues);
    static QString buildXml(const MarkupTheme &theme, const QList<QStringList> &rows, bool withValues);
    static QString typoName(SeededRandom &random, const QString &name);
};
