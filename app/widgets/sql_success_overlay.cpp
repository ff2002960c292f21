/*
 * Keeps the texts set by the overlay's owner and works out what to display each time a shown
 * property is read. The setters and a language change all report through the one changed signal,
 * so bindings on any notifying property are read again together. Leaving the overlay for the hub
 * is a separate static step that works on the navigator's page stack and uses none of this state.
 */
#include "sql_success_overlay.h"

#include "app_navigator.h"
#include "l10n/localized_text.h"
#include "providers/app_l10n.h"

namespace {

QString choose(const LocalizedText &text)
{
    return text.in(AppL10n::instance()->language());
}

} // namespace

SqlSuccessOverlayModel::SqlSuccessOverlayModel(QObject *parent) : QObject(parent)
{
    // Default texts are not stored, so passing the signal on is enough to have them read again in
    // the new language.
    connect(AppL10n::instance(), &AppL10n::changed, this, &SqlSuccessOverlayModel::changed);
}

void SqlSuccessOverlayModel::setTitle(const QString &title)
{
    if (title != m_title) {
        m_title = title;
        Q_EMIT changed();
    }
}

void SqlSuccessOverlayModel::setStayLabel(const QString &label)
{
    if (label != m_stayLabel) {
        m_stayLabel = label;
        Q_EMIT changed();
    }
}

void SqlSuccessOverlayModel::setSecondaryLabel(const QString &label)
{
    if (label != m_secondaryLabel) {
        m_secondaryLabel = label;
        Q_EMIT changed();
    }
}

void SqlSuccessOverlayModel::setHasSecondaryAction(bool has)
{
    if (has != m_hasSecondaryAction) {
        m_hasSecondaryAction = has;
        Q_EMIT changed();
    }
}

QString SqlSuccessOverlayModel::shownTitle() const
{
    // An empty title stands for the default, so setting an empty string brings the default back.
    return m_title.isEmpty() ? choose({QStringLiteral("Richtig!"), QStringLiteral("Correct!"), QStringLiteral("¡Correcto!")}) : m_title;
}

QString SqlSuccessOverlayModel::shownStayLabel() const
{
    return m_stayLabel.isEmpty()
               ? choose({QStringLiteral("Zurück zur Aufgabe"), QStringLiteral("Back to task"), QStringLiteral("Volver a la tarea")})
               : m_stayLabel;
}

QString SqlSuccessOverlayModel::barrierLabel() const
{
    return choose({QStringLiteral("Erfolg"), QStringLiteral("Success"), QStringLiteral("Éxito")});
}

QColor SqlSuccessOverlayModel::mainButtonColor() const
{
    return QColor(0x00, 0x91, 0xFC);
}

QVariantList SqlSuccessOverlayModel::confettiColors() const
{
    return {QColor(0x00, 0x91, 0xFC), QColor(0x2E, 0x7D, 0x32), QColor(0xFF, 0xC1, 0x07), QColor(0xE9, 0x1E, 0x63), QColor(0x00, 0xBC, 0xD4)};
}

bool SqlSuccessOverlayModel::popToSqlHub()
{
    AppNavigator *navigator = AppNavigator::instance();
    QQuickItem *stack = navigator->currentState();
    if (!stack)
        return false;
    const int depth = stack->property("depth").toInt();
    int target = 0;
    // Searched from the top down, so the nearest hub wins. Index 0 needs no look, because target
    // is already 0 when nothing matches.
    for (int i = depth - 1; i > 0; --i) {
        QQuickItem *page = nullptr;
        QMetaObject::invokeMethod(stack, "get", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, i));
        if (page && page->property("routeName").toString() == QLatin1String("sql_hub")) {
            target = i;
            break;
        }
    }
    // With depth 4 and the hub at index 1, i runs 3, 2 and two pages are popped. With the hub on
    // top nothing is popped, and the result is still true.
    for (int i = depth - 1; i > target; --i)
        navigator->pop();
    return true;
}
