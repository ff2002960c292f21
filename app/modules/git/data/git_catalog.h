#pragma once

#include "modules/git/models/git_task.h"

#include <QList>
#include <QStringList>

// The constant task catalogue of the course, in catalogue order. The progress store, the exam
// preparation and the instructor tasks rely on its identifiers, order and values.
class GitCatalog {
public:
    GitCatalog() = delete;

    static const QList<GitTask> &all();
    // The tasks of one chapter, in catalogue order.
    static QList<GitTask> tasksFor(GitChapter chapter);
    // Every chapter in display order.
    static const QList<GitChapter> &chapters();
    // The chapter value's name, as the language files key it ("createMove").
    static QString chapterName(GitChapter chapter);
    static QStringList taskIds();
};
