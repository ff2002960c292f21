/*
 * Hands toast requests from services to a display target held in one process-wide slot. install()
 * fills the slot, show() passes a request on only while hasContext() holds, and toVariantMap()
 * flattens a request into named values.
 */
#include "services/toast_presenter.h"

namespace {
ToastPresenter::Target &target()
{
    static ToastPresenter::Target t;
    return t;
}
} // namespace

QVariantMap ToastRequest::toVariantMap() const
{
    // The item is held weakly, so one destroyed in the meantime arrives as a null pointer.
    return {
        {QStringLiteral("leading"), leading},
        {QStringLiteral("leadingPixelSize"), leadingPixelSize},
        {QStringLiteral("text"), text},
        {QStringLiteral("boldText"), boldText},
        {QStringLiteral("background"), background},
        {QStringLiteral("persistent"), persistent},
        {QStringLiteral("displayMs"), displayMs},
        {QStringLiteral("aboveDialogs"), aboveDialogs},
        {QStringLiteral("area"), QVariant::fromValue(area.data())},
    };
}

namespace ToastPresenter {

void install(Target t)
{
    target() = std::move(t);
}

bool hasContext()
{
    // Both callbacks are tested before the call, because calling an empty std::function throws.
    return target().hasContext && target().show && target().hasContext();
}

bool show(const ToastRequest &request)
{
    if (!hasContext())
        return false;
    target().show(request);
    return true;
}

} // namespace ToastPresenter
