/*
 * Reads the version label and the two operator addresses from their services and opens an address
 * in the external viewer on request.
 */
#include "info_screen.h"

#include "widgets/screen_support.h"
#include "services/app_update_prompt.h"
#include "services/external_links.h"


InfoScreenModel::InfoScreenModel(QObject *parent) : QObject(parent) {}

QString InfoScreenModel::versionLabel() const
{
    return AppVersion::label();
}

bool InfoScreenModel::hasPrivacyPolicy() const
{
    return ExternalLinks::isOpenable(ExternalLinks::privacyPolicy());
}

bool InfoScreenModel::hasImprint() const
{
    return ExternalLinks::isOpenable(ExternalLinks::imprint());
}

void InfoScreenModel::openPrivacyPolicy()
{
    // The check is repeated here, so a call that does not come from a visible row still cannot
    // open an unusable address.
    if (hasPrivacyPolicy())
        ScreenSupport::openExternalUrl(ExternalLinks::privacyPolicy());
}

void InfoScreenModel::openImprint()
{
    if (hasImprint())
        ScreenSupport::openExternalUrl(ExternalLinks::imprint());
}
