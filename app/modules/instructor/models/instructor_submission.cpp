/*
 * Turns a stored submission document into an InstructorSubmission and picks the name shown for its
 * student. fromDoc reads the fields in turn: null leaves an optional field unset, while a time
 * stamp, number or list of the wrong kind throws InstructorReadError, so no half-read submission
 * reaches the caller. Names go through textOf, which accepts several kinds of value instead of
 * throwing. The naming methods build on one another, from withClassDisplayName through
 * displayNameForClass down to displayName.
 */
#include "modules/instructor/models/instructor_submission.h"

namespace cloud = veltaro::cloud;

namespace {

std::optional<QDateTime> timeAt(const cloud::Map &d, const char *key)
{
    const cloud::Value &v = cloud::valueOf(d, QString::fromLatin1(key));
    if (v.isNull())
        return std::nullopt;
    if (!v.isTimestamp())
        throw InstructorReadError(QString::fromLatin1(key) + QStringLiteral(": not a time stamp"));
    return v.toTimestamp().toDateTime().toLocalTime();
}

std::optional<double> numberAt(const cloud::Map &d, const char *key)
{
    const cloud::Value &v = cloud::valueOf(d, QString::fromLatin1(key));
    if (v.isNull())
        return std::nullopt;
    if (!v.isNumber())
        throw InstructorReadError(QString::fromLatin1(key) + QStringLiteral(": not a number"));
    return v.toDouble();
}

// Lenient on purpose of use in names: an int 42 becomes "42", while null, lists, maps and time
// stamps become empty text, which displayName() then passes over.
QString textOf(const cloud::Value &v)
{
    if (v.isNull())
        return QString();
    if (v.isString())
        return v.toString();
    if (v.isInt())
        return QString::number(v.toInt());
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

} // namespace

QString InstructorSubmission::displayName() const
{
    const QString own = instructorDisplayName.value_or(QString()).trimmed();
    if (!own.isEmpty())
        return own;
    const QString name = studentName.trimmed();
    return name.isEmpty() ? QStringLiteral("Schüler") : name;
}

QString InstructorSubmission::displayNameForClass(const QHash<QString, QString> &labels) const
{
    const QString label = labels.value(studentUid).trimmed();
    return label.isEmpty() ? displayName() : label;
}

// Stores the class name in the copy's instructorDisplayName, so later displayName() calls return
// it without needing the labels again.
InstructorSubmission InstructorSubmission::withClassDisplayName(const QHash<QString, QString> &labels) const
{
    const QString name = displayNameForClass(labels);
    if (name == displayName())
        return *this;
    InstructorSubmission copy = *this;
    copy.instructorDisplayName = name;
    return copy;
}

InstructorSubmission InstructorSubmission::fromDoc(const cloud::DocSnapshot &doc)
{
    const cloud::Map &d = doc.data;
    InstructorSubmission s;
    s.studentUid = doc.id;
    s.studentName = textOf(cloud::valueOf(d, QStringLiteral("studentName")));
    const QString display = textOf(cloud::valueOf(d, QStringLiteral("instructorDisplayName"))).trimmed();
    if (!display.isEmpty())
        s.instructorDisplayName = display;
    s.startedAt = timeAt(d, "startedAt");
    s.submittedAt = timeAt(d, "submittedAt");

    const cloud::Value &answers = cloud::valueOf(d, QStringLiteral("answers"));
    if (!answers.isNull()) {
        if (!answers.isArray())
            throw InstructorReadError(QStringLiteral("answers: not a list"));
        for (const cloud::Value &a : answers.toArray()) {
            if (!a.isString())
                throw InstructorReadError(QStringLiteral("answers: not a text"));
            s.answers.append(a.toString());
        }
    }
    s.percent = numberAt(d, "percent");
    // numberAt only checks here: null leaves the grade unset and a value that is not a number
    // throws before it is read again as an integer.
    if (numberAt(d, "grade"))
        s.grade = int(cloud::valueOf(d, QStringLiteral("grade")).toInt());
    const cloud::Value &label = cloud::valueOf(d, QStringLiteral("gradeLabel"));
    if (!label.isNull())
        s.gradeLabel = textOf(label);

    const cloud::Value &errors = cloud::valueOf(d, QStringLiteral("errors"));
    if (!errors.isNull()) {
        if (!errors.isArray())
            throw InstructorReadError(QStringLiteral("errors: not a list"));
        // Entries that are not maps are skipped, so this list can be shorter than the stored one;
        // an answer that is not text rejects the whole document instead.
        for (const cloud::Value &e : errors.toArray())
            if (e.isMap())
                s.errors.append(InstructorErrorRow::fromMap(e.toMap()));
    }
    const cloud::Value &points = cloud::valueOf(d, QStringLiteral("taskPoints"));
    // Anything but a map is ignored here. Inside the map a null entry leaves its key out, so
    // readers of taskPoints must allow for an absent task.
    if (points.isMap()) {
        for (const auto &[key, value] : points.toMap()) {
            if (value.isNull())
                continue;
            if (!value.isNumber())
                throw InstructorReadError(QStringLiteral("taskPoints: not a number"));
            s.taskPoints[key] = value.toInt();
        }
    }
    const cloud::Value &force = cloud::valueOf(d, QStringLiteral("forceSubmitRequested"));
    // Only a stored boolean true counts; a text "true" or a number 1 gives false.
    s.forceSubmitRequested = force.isBool() && force.toBool();
    return s;
}
