#include "shell/core/product_website.h"

#include "model/settings.h"
#include "shell/core/workbench.h"

bool hasProductWebsite()
{
    return !settings().getString(SettingId::PRODUCT_WEBSITE).empty();
}

void openProductWebsite()
{
    if (hasProductWebsite()) {
        workbench().frontEnd().openWebPage(settings().getString(SettingId::PRODUCT_WEBSITE));
    }
}

void openProductWebsiteOnBoot()
{
    if (settings().getInteger(SettingId::GOTO_WEBSITE_ON_BOOT) != 1) {
        return;
    }
    openProductWebsite();
    settings().setInteger(SettingId::GOTO_WEBSITE_ON_BOOT, 0);
}
