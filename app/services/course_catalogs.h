#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// What the progress stores need of the course catalogues: the task identifiers of the SQL course
// by chapter and of the three console courses. The course modules install their catalogues at
// start-up; until then every list is empty, and an empty list never makes a chapter or a
// course complete.
namespace CourseCatalogs {

enum class SqlChapter { select, where, orderLimit, aggregates, groupBy, join, dml, ddl };

inline constexpr std::array<SqlChapter, 8> kSqlChapters = {
    SqlChapter::select, SqlChapter::where, SqlChapter::orderLimit, SqlChapter::aggregates,
    SqlChapter::groupBy, SqlChapter::join, SqlChapter::dml, SqlChapter::ddl,
};

struct Source {
    std::function<QStringList(SqlChapter)> sqlTasksFor;  // catalogue order
    std::function<QStringList()> linuxTaskIds;         // all chapters
    std::function<QStringList()> cmdTaskIds;
    std::function<QStringList()> gitTaskIds;
};

// Replaces the installed catalogues (a missing function gives empty lists).
void install(Source source);
// A console course module registers its task list ("linux", "cmd", "git") at start-up; a list
// given to install() takes precedence over it.
void installConsoleCourse(const QString &courseKey, std::function<QStringList()> taskIds);
// The SQL course module registers its chapters' task lists the same way.
void installSqlCourse(std::function<QStringList(SqlChapter)> tasksFor);

QStringList sqlTasksFor(SqlChapter chapter);
QStringList linuxTaskIds();
QStringList cmdTaskIds();
QStringList gitTaskIds();

} // namespace CourseCatalogs
