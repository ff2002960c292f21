#pragma once

#include "services/course_catalogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The course chapters; the order is the chapter number minus one.
using SqlChapter = CourseCatalogs::SqlChapter;

// "SqlChapter.select", ...
QString sqlChapterName(SqlChapter chapter);

// A query result as column names and rows of cell texts.
struct SqlTableResult {
    QStringList columns;
    QList<QStringList> rows;
    friend bool operator==(const SqlTableResult &, const SqlTableResult &) = default;
};

// A refused or failed statement; `message` is ready to show.
class SqlRunException : public std::runtime_error {
public:
    explicit SqlRunException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
