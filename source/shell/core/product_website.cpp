/*
 * Opens the web site named in the settings, on request or once at a start.
 */
#include "shell/core/product_website.h"

#include "model/settings.h"
#include "shell/core/front_end_reporter.h"

bool hasProductWebsite()
{
    return !settings().getString(SettingId::PRODUCT_WEBSITE).empty();
}

void openProductWebsite(FrontEndReporter& frontEnd)
{
    if (hasProductWebsite()) {
        frontEnd.openWebPage(settings().getString(SettingId::PRODUCT_WEBSITE));
    }
}

void openProductWebsiteOnBoot(FrontEndReporter& frontEnd)
{
    if (settings().getInteger(SettingId::GOTO_WEBSITE_ON_BOOT) != 1) {
        return;
    }
    openProductWebsite(frontEnd);
    // Cleared even when no address was set, so a second call opens nothing.
    settings().setInteger(SettingId::GOTO_WEBSITE_ON_BOOT, 0);
}
