/*
 * Reads the menu bar's XML file into a tree of MenuEntry values. loadMenuBarFile checks the file
 * and its root, then hands each top-level element to a MenuBarReader, whose readNode and readMenu
 * call each other to follow nested menus. A file that cannot be used ends the load with an error
 * text, while a fault in a single item only adds a warning and the rest still loads.
 */
#include "shell/core/menu_bar_file.h"

#include "model/xml_helpers.h"
#include "shell/core/menu_action.h"

#include <filesystem>
#include <optional>

namespace {

class MenuBarReader {
public:
    MenuBarReader(const HotkeyCheck& hotkeyParses, std::vector<std::string>& warnings)
        : hotkeyParses_(hotkeyParses), warnings_(warnings)
    {
    }

    // The menu, item or separator of one element; none for what is skipped.
    std::optional<MenuEntry> readNode(xmlNodePtr node, bool insideMenu)
    {
        if (isXmlElement(node, "menu")) {
            return readMenu(node);
        }
        // Items and separators count only inside a menu; directly under the root they are skipped
        // without a warning.
        if (!insideMenu) {
            return std::nullopt;
        }
        if (isXmlElement(node, "item")) {
            return readItem(node);
        }
        if (isXmlElement(node, "separator")) {
            return MenuEntry{};
        }
        // Also takes in the text and comment nodes that libxml2 lists among the children.
        return std::nullopt;
    }

private:
    std::optional<MenuEntry> readMenu(xmlNodePtr node)
    {
        std::string name;
        // A menu without a name is dropped together with everything inside it.
        if (!readXmlString(node, "name", name)) {
            return std::nullopt;
        }
        MenuEntry menu;
        menu.kind = MenuEntry::Kind::MENU;
        menu.label = withMnemonic(name);
        std::string special;
        menu.recentFiles = readXmlString(node, "special", special) && special == "RECENT_FILES";
        // Children written in the file under a recent-files menu are not read.
        if (menu.recentFiles) {
            return menu;
        }
        for (xmlNodePtr child = node->children; child; child = child->next) {
            if (std::optional<MenuEntry> entry = readNode(child, true)) {
                menu.children.push_back(std::move(*entry));
            }
        }
        return menu;
    }

    std::optional<MenuEntry> readItem(xmlNodePtr node)
    {
        std::string name;
        std::string actionName;
        if (!readXmlString(node, "name", name) || !readXmlString(node, "action", actionName)) {
            return std::nullopt;
        }
        const MenuActionInfo* action = findMenuAction(actionName);
        // The warning names the unknown action, and only this item is left out of its menu.
        if (!action) {
            warnings_.push_back("Invalid action type '" + actionName + "'.");
            return std::nullopt;
        }
        MenuEntry item;
        item.kind = MenuEntry::Kind::ITEM;
        item.label = withMnemonic(name);
        item.actionId = action->id;
        std::string hotkey;
        if (readXmlString(node, "hotkey", hotkey) && !hotkey.empty()) {
            // The tab parts the label from its hotkey: "$Save" with "Ctrl+S" becomes "&Save", a
            // tab and "Ctrl+S". A hotkey that fails the check stays in the label and adds a
            // warning.
            item.label += "\t" + hotkey;
            if (!hotkeyParses_(hotkey)) {
                warnings_.push_back("Invalid hotkey.");
            }
        }
        // The help text is optional, so the result is not looked at.
        readXmlString(node, "help", item.help);
        return item;
    }

    // The file marks the mnemonic letter with '$', since a bare '&' is not allowed in XML; the
    // label needs '&' instead.
    static std::string withMnemonic(std::string name)
    {
        for (char& c : name) {
            if (c == '$') {
                c = '&';
            }
        }
        return name;
    }

    // Both members are references, so the reader must not outlive the check and the warning list
    // it was given.
    const HotkeyCheck& hotkeyParses_;
    std::vector<std::string>& warnings_;
};

} // namespace

bool loadMenuBarFile(const std::string& fileName, const HotkeyCheck& hotkeyParses, std::vector<MenuEntry>& menus,
                     std::string& errorText, std::vector<std::string>& warnings)
{
    // Emptied before anything can fail, so a failed load leaves no menus of an earlier one.
    // Warnings are only added to, not cleared.
    menus.clear();
    const std::string shortName = std::filesystem::path(fileName).filename().string();
    std::string problem;
    XmlDocument document = readXmlFile(fileName, problem);
    if (!document) {
        errorText = "Could not open " + shortName + " (file not found or syntax error): " + problem;
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(document.get());
    if (!isXmlElement(root, "menubar")) {
        errorText = shortName + ": Invalid rootheader.";
        return false;
    }
    MenuBarReader reader(hotkeyParses, warnings);
    for (xmlNodePtr child = root->children; child; child = child->next) {
        if (std::optional<MenuEntry> entry = reader.readNode(child, false)) {
            menus.push_back(std::move(*entry));
        }
    }
    return true;
}
