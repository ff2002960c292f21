#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class QQuickItem;

// The two dialogs every exercise shows after a wrong answer, on the window of the given page.
namespace ExerciseDialogs {

// "Keep trying or reveal the solution?": true only for the reveal action; any other way of
// closing it is false. A page that is gone or no longer shown gives false without a dialog.
QCoro::Task<bool> showExerciseWrongDialog(QQuickItem *page);

// The solution text in a dialog with one OK button; completes when it closes.
QCoro::Task<void> showExerciseSolutionDialog(QQuickItem *page, QString solution);

// Carries a dialog's one decision to the waiting coroutine.
class Decision : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public Q_SLOTS:
    void decide(bool value) { Q_EMIT decided(value); }
Q_SIGNALS:
    void decided(bool value);
};

} // namespace ExerciseDialogs
