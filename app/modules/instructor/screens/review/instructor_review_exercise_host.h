#pragma once

#include "modules/instructor/screens/instructor_exam_pages.h"

#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// Holds the exercise screen a review pane replays, in review mode below an exam scope of its
// own, filling the host. The screen is built once, from the first exercise set after the host
// is complete, over the frames that follow.
class InstructorReviewExerciseHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // {screen, properties, seed, key} as the review page model gives it.
    Q_PROPERTY(QVariantMap exercise READ exercise WRITE setExercise NOTIFY exerciseChanged)
    Q_PROPERTY(QQuickItem *screen READ screen NOTIFY screenChanged)

public:
    explicit InstructorReviewExerciseHost(QQuickItem *parent = nullptr);
    ~InstructorReviewExerciseHost() override;

    QVariantMap exercise() const { return m_exercise; }
    void setExercise(const QVariantMap &exercise);
    QQuickItem *screen() const { return m_page ? m_page->item : nullptr; }

Q_SIGNALS:
    void exerciseChanged();
    void screenChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void build();

    QVariantMap m_exercise;
    std::unique_ptr<InstructorExamController> m_controller;
    std::optional<InstructorExamPages::Page> m_page;
    std::unique_ptr<InstructorExamPages::Build> m_build;
};
