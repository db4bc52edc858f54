/*
 * Turns a three-valued setting into a question asked once and a decision at start-up; the question
 * has to come first, since an unanswered -1 counts as off.
 */
#include "shell/core/update_check_consent.h"

#include "model/settings.h"
#include "shell/core/update_check.h"
#include "shell/core/workbench.h"

void askAboutUpdateChecksOnce()
{
    if (settings().getInteger(SettingId::USE_UPDATER) != -1) {
        return;
    }
    const int answer = workbench().popupDialog(
        "Notice",
        "Do you want the editor to automatically check for updates?\nIt will connect to the internet if you choose "
        "yes.\nYou can change this setting in the preferences later.",
        DIALOG_STYLE_YES_NO);
    settings().setInteger(SettingId::USE_UPDATER, answer == DIALOG_YES ? 1 : 0);
}

bool updateCheckWanted()
{
    // The same function builds the real request, so both agree on what a web address is.
    return settings().getInteger(SettingId::USE_UPDATER) == 1 &&
           !updateRequestUrl(settings().getString(SettingId::UPDATE_URL)).empty();
}
