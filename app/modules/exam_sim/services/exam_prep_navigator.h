#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Where each exam-preparation topic is practised: the screen a topic key opens and the
// properties it is opened with (none given means the screen's own practice defaults).
namespace ExamPrepNavigator {

struct Target {
    QString screen;
    QVariantMap properties;
};

// The diagram keys go through the difficulty choice of their diagram kind; none for a key that
// names no topic.
std::optional<Target> targetFor(const QString &key);

// Whether the topic's screen exists in this build (defined with the screens).
bool canOpen(const QString &key);
// Pushes the topic's screen as a new page; false when the key is unknown, its screen does not
// exist or there is no navigator (defined with the screens).
bool openTopic(const QString &key);

} // namespace ExamPrepNavigator
