/*
 * Builds a review screen from the exercise map and keeps it as a child item of the host's size.
 * The setter and completion both lead to build(), whose callback later stores the page and
 * announces the screen.
 */
#include "modules/instructor/screens/review/instructor_review_exercise_host.h"


InstructorReviewExerciseHost::InstructorReviewExerciseHost(QQuickItem *parent)
    : QQuickItem(parent), m_controller(std::make_unique<InstructorExamController>())
{
}

InstructorReviewExerciseHost::~InstructorReviewExerciseHost()
{
    // The screen goes with its scope, before the controller it may still know.
    m_build.reset();
    m_page.reset();
}

void InstructorReviewExerciseHost::setExercise(const QVariantMap &exercise)
{
    if (exercise == m_exercise)
        return;
    m_exercise = exercise;
    Q_EMIT exerciseChanged();
    // Before completion the map is just stored; componentComplete then starts the build.
    if (isComponentComplete())
        build();
}

void InstructorReviewExerciseHost::componentComplete()
{
    QQuickItem::componentComplete();
    build();
}

void InstructorReviewExerciseHost::build()
{
    // m_build stays set after the callback, so a later exercise changes the property but not the
    // screen.
    if (m_page || m_build || m_exercise.isEmpty())
        return;
    InstructorExamScreen screen{m_exercise.value(QStringLiteral("screen")).toString(),
                                m_exercise.value(QStringLiteral("properties")).toMap()};
    // A replayed exercise is a whole screen: it is built between frames.
    m_build = InstructorExamPages::embedLater(
        *this, screen, m_controller.get(), m_exercise.value(QStringLiteral("seed")).toInt(), true,
        m_exercise.value(QStringLiteral("key")).toString(), [this](std::optional<InstructorExamPages::Page> page) {
            // A failed build leaves screen() null and sends no signal.
            if (!page || !page->item)
                return;
            // screen() reads m_page, so it must be stored before screenChanged goes out.
            m_page = std::move(page);
            m_page->item->setParentItem(this);
            m_page->item->setSize(size());
            Q_EMIT screenChanged();
        });
}

void InstructorReviewExerciseHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (QQuickItem *item = screen())
        item->setSize(newGeometry.size());
}
