/*
 * Forwards the chosen exam part to a source that is registered as a plain function and resolved
 * late: instance() and the two coroutines look it up, while the const readers use only what has
 * already been resolved.
 */
#include "services/exam_prep_selection.h"

namespace {

ExamPrepSelection::SourceGetter &getter()
{
    static ExamPrepSelection::SourceGetter g = nullptr;
    return g;
}

} // namespace

ExamPrepSelection &ExamPrepSelection::instance()
{
    static ExamPrepSelection selection;
    selection.source();
    return selection;
}

void ExamPrepSelection::provide(SourceGetter g)
{
    getter() = g;
}

ExamPrepSelection::Source *ExamPrepSelection::source()
{
    // The lookup is repeated until a getter exists, so a provide() after the first instance()
    // still takes effect; from then on the pointer is kept.
    if (!m_source && getter()) {
        m_source = &getter()();
        m_source->onChanged([this] { Q_EMIT changed(); });
    }
    return m_source;
}

std::optional<ExamPrepId> ExamPrepSelection::selected() const
{
    return m_source ? m_source->selected() : std::nullopt;
}

bool ExamPrepSelection::isLoaded() const
{
    return !m_source || m_source->isLoaded();
}

QCoro::Task<void> ExamPrepSelection::select(ExamPrepId id)
{
    if (Source *s = source())
        co_await s->select(id);
}

QCoro::Task<void> ExamPrepSelection::syncWithCloud()
{
    if (Source *s = source())
        co_await s->syncWithCloud();
}
