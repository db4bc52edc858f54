// The Workbench's numeric hotkeys and the previous brush.
#include "model/settings.h"
#include "shell/core/workbench.h"

void Workbench::selectPreviousBrush()
{
    // Without a previous brush the call does nothing and the current one stays.
    if (brush_.previousBrush) {
        palettes_.selectBrushInPalette(brush_.previousBrush, PaletteKind::None);
    }
}

void Workbench::loadHotkeys()
{
    // Replaces the whole set, so hotkeys changed since the last save are lost.
    hotkeys_ = hotkeysFromText(settings().getString(SettingId::NUMERICAL_HOTKEYS));
}

void Workbench::saveHotkeys()
{
    // Changes the settings in memory; they still have to be saved to last.
    settings().setString(SettingId::NUMERICAL_HOTKEYS, hotkeysToText(hotkeys_));
}

void Workbench::setHotkey(int index, const HotkeySlot& slot)
{
    hotkeys_.at(index) = slot;
    setStatusText("Set hotkey " + std::to_string(index) + ".");
}
