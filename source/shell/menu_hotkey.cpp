/*
 * Searches the menus from left to right, submenus included, for the first enabled item whose
 * hotkey matches the key, then sets its mark and sends its event. Disabled items are passed over,
 * so a later item with the same hotkey can still run.
 */
#include "shell/menu_hotkey.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <memory>

namespace {

int upperCase(int keyCode)
{
    return keyCode >= 'a' && keyCode <= 'z' ? keyCode - 'a' + 'A' : keyCode;
}

// Compared as a whole, so an extra modifier prevents a match: Ctrl+Shift+S does not run Ctrl+S.
int modifierFlags(const wxKeyEvent& key)
{
    return (key.ControlDown() ? wxACCEL_CTRL : 0) | (key.AltDown() ? wxACCEL_ALT : 0) |
           (key.ShiftDown() ? wxACCEL_SHIFT : 0);
}

bool isHotkeyOf(const wxMenuItem& item, const wxKeyEvent& key)
{
    // GetAccel returns a new object that the caller must delete, or null for an item without a
    // hotkey.
    const std::unique_ptr<wxAcceleratorEntry> accelerator(item.GetAccel());
    return accelerator && upperCase(accelerator->GetKeyCode()) == upperCase(key.GetKeyCode()) &&
           accelerator->GetFlags() == modifierFlags(key);
}

wxMenuItem* enabledItemWithHotkey(const wxMenu& menu, const wxKeyEvent& key)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            if (wxMenuItem* found = enabledItemWithHotkey(*item->GetSubMenu(), key)) {
                return found;
            }
        } else if (item->IsEnabled() && isHotkeyOf(*item, key)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

bool runMenuHotkey(wxMenuBar& bar, const wxKeyEvent& key)
{
    for (size_t menu = 0; menu < bar.GetMenuCount(); ++menu) {
        wxMenuItem* item = enabledItemWithHotkey(*bar.GetMenu(menu), key);
        if (!item) {
            continue;
        }
        // A click checks a radio item and toggles a check item before its
        // handler reads the mark.
        if (item->IsCheckable()) {
            item->Check(item->IsRadio() || !item->IsChecked());
        }
        item->GetMenu()->SendEvent(item->GetId(), item->IsCheckable() ? item->IsChecked() : -1);
        return true;
    }
    return false;
}
