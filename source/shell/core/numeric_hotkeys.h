#pragma once
// The ten numeric hotkeys, read from NUMERICAL_HOTKEYS at start-up and
// written back at shut-down.
#include "shell/core/hotkey_slot.h"

class Reporter;

class NumericHotkeys {
public:
    // Storing a slot is told through the reporter's status text.
    explicit NumericHotkeys(Reporter& reporter) : reporter_(reporter) {}

    void load();
    void save() const;
    // Stores the slot (index 0 to 9) and says so in the status bar.
    void set(int index, const HotkeySlot& slot);
    const HotkeySlot& get(int index) const { return slots_.at(index); }

private:
    Reporter& reporter_;
    HotkeySlots slots_;
};
