#pragma once
// menubar.xml: which menus the main window has, in which order, with which
// labels, hotkeys and help texts, and which action each item runs. Reading it
// needs no display; the main frame turns the result into toolkit menus.
//
//   <menubar>
//     <menu name="$File">
//       <item name="$New" action="NEW" hotkey="Ctrl+N" help="Create a new map."/>
//       <separator/>
//       <menu name="Recent files" special="RECENT_FILES"/>
//     </menu>
//   </menubar>
#include <functional>
#include <string>
#include <vector>

struct MenuEntry {
    enum class Kind { MENU, ITEM, SEPARATOR };
    Kind kind = Kind::SEPARATOR;
    // The label with "$" turned into the toolkit's mnemonic "&"; an item's
    // label is followed by a tab and its hotkey when it has one.
    std::string label;
    int actionId = -1;
    std::string help;
    // A menu that lists the recent files and nothing else.
    bool recentFiles = false;
    std::vector<MenuEntry> children;
};

// Whether a hotkey text parses as a keyboard accelerator of the toolkit.
using HotkeyCheck = std::function<bool(const std::string& hotkey)>;

// Reads the menus of the file in document order. False, with the reason in
// errorText, when the file cannot be read or its root is not "menubar".
// Unknown actions and hotkeys that do not parse are warnings; the rest loads.
bool loadMenuBarFile(const std::string& fileName, const HotkeyCheck& hotkeyParses, std::vector<MenuEntry>& menus,
                     std::string& errorText, std::vector<std::string>& warnings);
