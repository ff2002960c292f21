#pragma once

#include "models/question_json.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>

// Thrown by the strict catalogue readers (Answer::fromJson, Question::fromJson) for an entry
// that cannot be read: the catalogue load must fail rather than guess.
class QuestionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One answer option of a question.
struct Answer {
    QString text;
    bool korrekt = false;

    // Absent or null fields take their defaults; "text" takes any value in its text form.
    // Throws QuestionFormatError when the value is not an object or "korrekt" is not a flag.
    static Answer fromJson(const nlohmann::ordered_json &object);
    static Answer fromJson(const JsonTapeValue &object);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Answer &, const Answer &) = default;
};
