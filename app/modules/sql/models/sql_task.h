#pragma once

#include "models/sql_result.h"

#include <QString>

#include <optional>

// One task of the SQL course; reference and verification statements use the German schema words.
struct SqlTask {
    QString id;
    SqlChapter chapter = SqlChapter::select;
    QString title;
    QString prompt;
    QString explanation;
    QString solutionSql;
    std::optional<QString> verifySql;
    bool orderMatters = false;
    std::optional<QString> hint;
};
