#pragma once

#include "models/exam_prep_id.h"

#include <QList>
#include <QString>

// How heavily a topic weighs in an exam part.
enum class ExamTopicFocus { primary, secondary, rare };

// One examination topic of an exam part, with its title in one language.
struct ExamPrepTopic {
    QString key;
    QString title;
    ExamTopicFocus focus = ExamTopicFocus::primary;

    friend bool operator==(const ExamPrepTopic &, const ExamPrepTopic &) = default;
};

namespace ExamPrepCatalog {

// A fresh list of the part's topics in their fixed order (which decides ties on the dashboard),
// titled in the language of the code: Spanish, English, else German.
QList<ExamPrepTopic> topicsFor(ExamPrepId id, const QString &language);
// Every key that appears in any part's list, each once, in order of first appearance.
QStringList allKeys();

} // namespace ExamPrepCatalog
