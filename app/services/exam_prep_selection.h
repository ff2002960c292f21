#pragma once

#include "models/exam_prep_id.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

// The exam part the user prepares for, as the shell reads and sets it. The exam module owns
// the store behind it and provides it when it registers; without one nothing is chosen.
class ExamPrepSelection : public QObject {
    Q_OBJECT
public:
    // What the exam module provides.
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::optional<ExamPrepId> selected() const = 0;
        virtual bool isLoaded() const = 0;
        // Completes when the choice is stored locally.
        virtual QCoro::Task<void> select(ExamPrepId id) = 0;
        virtual QCoro::Task<void> syncWithCloud() = 0;
        // Calls `fn` after every change of the choice.
        virtual void onChanged(std::function<void()> fn) = 0;
    };
    using SourceGetter = Source &(*)();

    // Resolves the source on first use, which starts it loading.
    static ExamPrepSelection &instance();
    // Registration: the getter is called on first use, so registering creates nothing.
    static void provide(SourceGetter getter);

    std::optional<ExamPrepId> selected() const;
    // True without a source: there is nothing to wait for.
    bool isLoaded() const;
    QCoro::Task<void> select(ExamPrepId id);
    QCoro::Task<void> syncWithCloud();

Q_SIGNALS:
    void changed();

private:
    ExamPrepSelection() = default;
    Source *source();

    Source *m_source = nullptr;
};
