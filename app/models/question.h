#pragma once

#include "models/answer.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

// One multiple-choice question of the quiz catalogue.
//
// Sharing: the catalogue's questions are created once and shared by reference as QuestionPtr
// (a pointer to const) between the provider's lists, the question pools and the screens.
// Nobody but QuizProvider changes them, and it changes only isFavorite, answeredCount and
// lastAnswered, in place, so every holder sees the new flag at once. A localised copy
// (QuestionI18n::localize) is a new object that keeps the values it was made with.
struct Question {
    QString id;
    QString frage;
    QString kategorie;
    std::optional<QString> unterkategorie;
    QList<Answer> antworten;
    std::optional<QString> loesung;
    std::optional<QString> pruefung;  // exam part, normalised on reading (see normalizeExamPart)
    std::optional<QString> bild;      // image name below the asset folder's images/
    int answeredCount = 0;
    std::optional<QDateTime> lastAnswered;
    std::optional<QDateTime> previouslyAnswered;
    std::optional<int> correctAnswersCount;  // carried through reading and writing only
    std::optional<int> wrongAnswersCount;    // carried through reading and writing only
    bool isFavorite = false;

    // Reads the catalogue form. Absent or null fields take their defaults; "id", "frage" and
    // the other texts take any JSON value in its text form; "Loesung" wins over "loesung" and
    // "Pruefung" over "pruefung". An image name that could leave the images folder is dropped
    // (the question is read without image).
    // Throws QuestionFormatError for a value that is not an object, "antworten" that is not a
    // list, an answer that is not an object, a date that does not parse, or a counter or flag
    // of the wrong kind.
    static Question fromJson(const nlohmann::ordered_json &object);
    static Question fromJson(const JsonTapeValue &object);  // the same rules, read from a tape

    // All fourteen keys in their fixed order; missing optional values as null.
    nlohmann::ordered_json toJson() const;

    // Trimmed; "alle" in any letter case becomes "Alle"; other values stay as trimmed.
    static QString normalizeExamPart(const QString &value);

    // True for a plain file name: not empty, no path separator, no drive colon, no "..".
    static bool isSafeImageName(const QString &name);

    friend bool operator==(const Question &, const Question &) = default;
};

using QuestionPtr = std::shared_ptr<const Question>;

// Dates as the quiz stores them: ISO 8601 in local time without a zone designator, with
// milliseconds ("2024-03-05T14:07:09.250"). QDateTime holds milliseconds, so the microsecond
// part of that form is always zero and never written.
QString quizDateText(const QDateTime &dateTime);

// Any ISO 8601 date or date and time (a zone designator, a blank instead of "T" and a date
// without time included); none when the text does not parse.
std::optional<QDateTime> parseQuizDate(const QString &text);
