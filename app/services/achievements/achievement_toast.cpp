#include "services/achievements/achievement_toast.h"

#include <QTimer>

void AchievementToast::showMany(const QList<AchievementDef> &defs)
{
    if (defs.isEmpty() || !ToastPresenter::hasContext())
        return;
    for (int i = 0; i < defs.size(); ++i) {
        const ToastRequest request = requestFor(defs.at(i));
        // A toast whose page has gone meanwhile is dropped.
        QTimer::singleShot(i * kSpacingMs, [request] { ToastPresenter::show(request); });
    }
}

ToastRequest AchievementToast::requestFor(const AchievementDef &def)
{
    ToastRequest r;
    r.leading = QString::fromUtf16(u"\U0001F3C6 ");
    r.leadingPixelSize = 20;
    // The number belongs behind its "#": "Achievement #1: Aller Anfang ist leicht".
    r.text = QStringLiteral("Achievement #") + QString::number(def.nr) + QStringLiteral(": ") + def.title;
    r.boldText = true;
    r.background = AchievementRarityX::color(def.rarity);
    r.persistent = false;
    return r;
}
