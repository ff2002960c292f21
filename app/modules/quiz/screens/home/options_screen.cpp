/*
 * Passes the settings page's reads and writes straight to QuizProvider and FriendList, keeping no
 * copy of its own. A setter emits nothing itself: the provider's changed signal comes back through
 * the connections made in the constructor and makes QML read all values again.
 */
#include "options_screen.h"

#include "providers/app_l10n.h"
#include "services/quiz_provider.h"
#include "services/settings_texts.h"
#include "services/social/friend_list.h"


OptionsScreenModel::OptionsScreenModel(QObject *parent) : QObject(parent)
{
    connect(QuizProvider::instance(), &QuizProvider::changed, this, &OptionsScreenModel::changed);
    connect(FriendList::instance(), &FriendList::changed, this, &OptionsScreenModel::changed);
    // The nickname subtitle is built in the current language, so a language change has to refresh
    // it too.
    connect(AppL10n::instance(), &AppL10n::changed, this, &OptionsScreenModel::changed);
}

QString OptionsScreenModel::nicknameSubtitle() const
{
    return SettingsTexts::nicknameSubtitle(AppL10n::instance()->language(), FriendList::instance()->nickname());
}

bool OptionsScreenModel::timerOn() const
{
    return QuizProvider::instance()->timerAktiviert();
}

int OptionsScreenModel::timerSeconds() const
{
    return QuizProvider::instance()->timerDauer();
}

bool OptionsScreenModel::hideOn() const
{
    return QuizProvider::instance()->fragenAusblenden();
}

int OptionsScreenModel::threshold() const
{
    return QuizProvider::instance()->ausblendSchwelle();
}

void OptionsScreenModel::setTimerOn(bool on)
{
    QuizProvider::instance()->setTimerAktiviert(on);
}

void OptionsScreenModel::shortenTimer()
{
    // The limit is tested before the step is taken: 15 seconds becomes 10, while at 10 the call
    // writes nothing.
    if (canShortenTimer())
        QuizProvider::instance()->setTimerDauer(timerSeconds() - kTimerStep);
}

void OptionsScreenModel::lengthenTimer()
{
    if (canLengthenTimer())
        QuizProvider::instance()->setTimerDauer(timerSeconds() + kTimerStep);
}

void OptionsScreenModel::setHideOn(bool on)
{
    QuizProvider::instance()->setFragenAusblenden(on);
}

void OptionsScreenModel::lowerThreshold()
{
    if (canLowerThreshold())
        QuizProvider::instance()->setAusblendSchwelle(threshold() - 1);
}

void OptionsScreenModel::raiseThreshold()
{
    // The threshold moves by one: 9 becomes 10, and a further call is ignored.
    if (canRaiseThreshold())
        QuizProvider::instance()->setAusblendSchwelle(threshold() + 1);
}
