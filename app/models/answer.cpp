/*
 * Reads one answer option from either JSON representation through a single template, so both
 * overloads of fromJson apply the same rules, and writes it back with the text before the flag. An
 * absent field leaves the default set by Answer, while a wrongly typed flag throws.
 */
#include "models/answer.h"

#include "models/question_json.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

template <class Value>
Answer readAnswer(const Value &value)
{
    if (!json_read::isObject(value))
        throw QuestionFormatError("answer is not a JSON object");
    const auto &object = json_read::lookup(value);
    Answer answer;
    if (const auto text = json_read::present(object, "text"))
        answer.text = json_read::textForm(*text);
    // Text such as "true" throws here instead of being converted.
    if (const auto korrekt = json_read::present(object, "korrekt")) {
        if (!json_read::isBool(*korrekt))
            throw QuestionFormatError("answer field \"korrekt\" is not a flag");
        answer.korrekt = json_read::toBool(*korrekt);
    }
    return answer;
}

} // namespace

Answer Answer::fromJson(const ordered_json &object)
{
    return readAnswer(object);
}

Answer Answer::fromJson(const JsonTapeValue &object)
{
    return readAnswer(object);
}

ordered_json Answer::toJson() const
{
    ordered_json out = ordered_json::object();
    out["text"] = text;
    out["korrekt"] = korrekt;
    return out;
}
