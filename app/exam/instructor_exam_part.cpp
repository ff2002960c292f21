/*
 * Writes one scored part as JSON; ordered_json keeps the insertion order, where plain
 * nlohmann::json would sort the keys.
 */
#include "exam/instructor_exam_part.h"

#include "utils/json_util.h"
#include <nlohmann/json.hpp>

nlohmann::ordered_json InstructorExamPart::toJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["label"] = json::toStdString(label);
    j["given"] = json::toStdString(given);
    j["expected"] = json::toStdString(expected);
    j["ok"] = ok;
    return j;
}
