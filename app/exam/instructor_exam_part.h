#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One scored part of a diagram answer.
struct InstructorExamPart {
    QString label;
    QString given;
    QString expected;
    bool ok = false;

    // {"label", "given", "expected", "ok"} in this order.
    nlohmann::ordered_json toJson() const;
};
