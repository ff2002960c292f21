/*
 * Supplies the first page with its logo, slogan and next page's URL. The getters work out theme
 * and language at each call, so the model keeps no state and only has to emit changed when either
 * switches. goNext then replaces the page.
 */
#include "screens/splash_screen.h"

#include "app_navigator.h"
#include "l10n/app_localizations.h"
#include "platform/app_assets.h"
#include "providers/app_l10n.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"

VELTARO_REGISTER_SCREEN(SplashScreen, "screens/SplashScreen.qml");

SplashScreenModel::SplashScreenModel(QObject *parent) : QObject(parent)
{
    // Both sources feed the same signal: a theme switch alters the logo, a language switch the
    // slogan.
    connect(ThemeProvider::instance(), &ThemeProvider::changed, this, &SplashScreenModel::changed);
    connect(AppL10n::instance(), &AppL10n::changed, this, &SplashScreenModel::changed);
}

QUrl SplashScreenModel::logoSource() const
{
    return AppAssets::instance()->url(ThemeProvider::instance()->isDarkMode()
                                          ? QStringLiteral("images/VeltaroLogoDM.png")
                                          : QStringLiteral("images/VeltaroLogo.png"));
}

QString SplashScreenModel::slogan() const
{
    return chooseText(AppL10n::instance()->current(), {QStringLiteral("Lerne IT Schritt für Bit"),
                                                       QStringLiteral("Learn IT bit by bit"), QStringLiteral("Aprende IT poco a poco")});
}

QUrl SplashScreenModel::nextPageUrl() const
{
    // An unregistered screen gives an empty URL instead of failing, so nothing is there to compile
    // ahead.
    return ScreenRegistry::urlOf(QString::fromLatin1(kNextScreen)).value_or(QUrl());
}

bool SplashScreenModel::goNext()
{
    return AppNavigator::instance()->replace(QString::fromLatin1(kNextScreen), {}, AppNavigator::Fade,
                                             kNextPageFadeMs);
}
