/*
 * Holds the hotkey slots in memory and converts them from and to a single settings string.
 */
#include "shell/core/numeric_hotkeys.h"

#include "model/reporter.h"
#include "model/settings.h"

#include <string>

void NumericHotkeys::load()
{
    slots_ = hotkeysFromText(settings().getString(SettingId::NUMERICAL_HOTKEYS));
}

void NumericHotkeys::save() const
{
    settings().setString(SettingId::NUMERICAL_HOTKEYS, hotkeysToText(slots_));
}

void NumericHotkeys::set(int index, const HotkeySlot& slot)
{
    // Changes the slot in memory; the setting keeps its old text until save runs.
    slots_.at(index) = slot;
    reporter_.setStatusText("Set hotkey " + std::to_string(index) + ".");
}
