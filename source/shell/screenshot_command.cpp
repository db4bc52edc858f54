/*
 * Binds the screenshot menu action to a handler that passes the folder and format settings to the
 * canvas of the current map tab.
 */
#include "shell/screenshot_command.h"
#include "shell/menu_action_binding.h"

#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/main_frame.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"

void bindScreenshotCommand(MainFrame& frame)
{
    // The frame is captured by reference and must outlive the binding; tab and settings are looked
    // up anew at each use.
    bindMenuAction(frame, MenuAction::TAKE_SCREENSHOT,
                   [&frame](wxCommandEvent&) {
                       MapTab* tab = frame.currentMapTab();
                       if (tab) {
                           // The setting names a folder, with or without its last "/".
                           tab->getCanvas()->takeScreenshot(settings().getString(SettingId::SCREENSHOT_DIRECTORY),
                                                            settings().getString(SettingId::SCREENSHOT_FORMAT));
                       }
                   });
}
