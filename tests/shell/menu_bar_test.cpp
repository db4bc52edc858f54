// The menus: the action table, the enable rules and menubar.xml.
#include "shell/core/menu_action.h"
#include "shell/core/menu_bar_file.h"
#include "shell/core/menu_enable_rules.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace {

using namespace MenuAction;

// Accepts every hotkey, so tests about other things get no hotkey warnings.
const HotkeyCheck anyHotkey = [](const std::string&) { return true; };

// Walks the tree depth first and counts only entries of kind ITEM; menus and separators add
// nothing themselves. Counts are added to what the map already holds, so callers start with an
// empty one.
void collectActions(const std::vector<MenuEntry>& entries, std::map<int, int>& uses)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::ITEM) {
            ++uses[entry.actionId];
        }
        collectActions(entry.children, uses);
    }
}

// Runs the text through a real file, since the loader takes a path. The load is expected to
// succeed, so failing input needs a direct call instead. Warnings go to the caller's vector, which
// is not emptied here.
std::vector<MenuEntry> loadText(const std::string& text, std::vector<std::string>& warnings,
                                const HotkeyCheck& hotkeys = anyHotkey)
{
    TempDir folder;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(folder.file("menubar.xml")) << text;
    std::vector<MenuEntry> menus;
    std::string error;
    EXPECT_TRUE(loadMenuBarFile(folder.file("menubar.xml"), hotkeys, menus, error, warnings)) << error;
    return menus;
}

// Turns the list of rules into a lookup and checks that no action is set twice, as emplace refuses
// a second entry for an id. An id missing from the result is one the rules leave alone, which
// differs from being disabled.
std::map<int, bool> enabledWhen(const MenuConditions& conditions)
{
    std::map<int, bool> states;
    for (const auto& [id, enabled] : menuEnableStates(conditions)) {
        EXPECT_TRUE(states.emplace(id, enabled).second) << "action " << id << " set twice";
    }
    return states;
}

} // namespace

TEST(MenuActions, EveryRowHasADistinctIdAndName)
{
    std::set<int> ids;
    std::set<std::string> names;
    for (const MenuActionInfo& action : menuActions()) {
        EXPECT_TRUE(ids.insert(action.id).second) << action.id;
        EXPECT_TRUE(names.insert(action.name).second) << action.name;
    }
    EXPECT_EQ(ids.size(), menuActions().size());
    // The set is sorted, so its first and last elements are the lowest and highest ids. The number
    // 11 is a gap that no action may take.
    EXPECT_EQ(*ids.begin(), NEW);
    EXPECT_EQ(ids.count(11), 0u);
    EXPECT_EQ(*ids.rbegin(), ABOUT);
    EXPECT_EQ(findMenuAction("FLOOR_15")->id, FLOOR_15);
    EXPECT_EQ(findMenuAction("SHOW_GRID")->kind, MenuItemKind::CHECK);
    EXPECT_EQ(findMenuAction("FLOOR_3")->kind, MenuItemKind::RADIO);
    // Names are matched with their case, and an unknown name gives a null pointer.
    EXPECT_EQ(findMenuAction("show_grid"), nullptr);
}

TEST(MenuBarFile, TheProgramsMenusUseEveryActionOnceWithoutAWarning)
{
    std::vector<MenuEntry> menus;
    std::string error;
    std::vector<std::string> warnings;
    // Reads the menubar.xml of the source tree, so adding an action without a menu item, or a menu
    // item without an action, fails here.
    ASSERT_TRUE(loadMenuBarFile((sourceDirectory() / "data" / "menubar.xml").string(), anyHotkey, menus, error,
                                warnings))
        << error;
    // The message is only evaluated when the check fails, and then there is at least one warning
    // for front() to return.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    std::vector<std::string> titles;
    for (const MenuEntry& menu : menus) {
        titles.push_back(menu.label);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&Map", "&View", "&Floor", "&Window", "&Live",
                                                "&Help"}));
    std::map<int, int> uses;
    collectActions(menus, uses);
    for (const MenuActionInfo& action : menuActions()) {
        // operator[] adds a zero for an action the menus lack, so after the loop the map holds
        // every id of the table. A size above the table's in the next check then means the menus
        // use an id the table does not have.
        EXPECT_EQ(uses[action.id], 1) << action.name;
    }
    EXPECT_EQ(uses.size(), menuActions().size());
}

TEST(MenuBarFile, ReadsMenusItemsAndSeparators)
{
    std::vector<std::string> warnings;
    // Mixes good and bad elements. The item and separator directly under the root are dropped, and
    // so are the item and the menu without a name, all silently; only the unknown action gives a
    // warning.
    const std::vector<MenuEntry> menus = loadText(
        "<menubar><item name='Stray' action='NEW'/><separator/>"
        "<menu name='$File'><item name='$New' action='NEW' hotkey='Ctrl+N' help='Make one.'/>"
        "<item name='Plain' action='OPEN' hotkey=''/><separator/>"
        "<menu name='Recent' special='RECENT_FILES'><item name='Hidden' action='SAVE'/></menu>"
        "<menu name='Other' special='recent_files'><item name='Shown' action='SAVE'/></menu>"
        "<item name='Bad' action='NO_SUCH'/><item action='SAVE'/><menu><item name='Lost' action='SAVE'/></menu>"
        "</menu></menubar>",
        warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"Invalid action type 'NO_SUCH'."});
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<MenuEntry>& file = menus[0].children;
    // What remains is New, Plain, the separator, Recent and Other, in file order.
    ASSERT_EQ(file.size(), 5u);
    // The '$' of the name becomes the '&' of the label, and the hotkey follows after a tab. An
    // empty hotkey, as on Plain, adds no tab.
    EXPECT_EQ(file[0].label, "&New\tCtrl+N");
    EXPECT_EQ(file[0].actionId, NEW);
    EXPECT_EQ(file[0].help, "Make one.");
    EXPECT_EQ(file[1].label, "Plain");
    EXPECT_EQ(file[2].kind, MenuEntry::Kind::SEPARATOR);
    // The recent files menu drops the items written inside it. The value of special is matched
    // with its case, so the lowercase one makes an ordinary menu that keeps its child.
    EXPECT_TRUE(file[3].recentFiles);
    EXPECT_TRUE(file[3].children.empty());
    EXPECT_FALSE(file[4].recentFiles);
    ASSERT_EQ(file[4].children.size(), 1u);
    EXPECT_EQ(file[4].children[0].label, "Shown");
}

TEST(MenuBarFile, AHotkeyThatDoesNotParseIsAWarningAndTheItemStays)
{
    std::vector<std::string> warnings;
    // The check turns down just this one hotkey, yet the label still shows its text.
    const std::vector<MenuEntry> menus =
        loadText("<menubar><menu name='M'><item name='X' action='NEW' hotkey='Ctrl+Nowhere'/></menu></menubar>",
                 warnings, [](const std::string& hotkey) { return hotkey != "Ctrl+Nowhere"; });
    EXPECT_EQ(warnings, std::vector<std::string>{"Invalid hotkey."});
    ASSERT_EQ(menus[0].children.size(), 1u);
    EXPECT_EQ(menus[0].children[0].label, "X\tCtrl+Nowhere");
}

TEST(MenuBarFile, UnreadableFilesAndOtherRootsFail)
{
    TempDir folder;
    std::vector<MenuEntry> menus;
    std::vector<std::string> warnings;
    std::string error;
    // The folder is still empty, so this is the case of a missing file. The error gives the bare
    // file name without the folder.
    EXPECT_FALSE(loadMenuBarFile(folder.file("menubar.xml"), anyHotkey, menus, error, warnings));
    EXPECT_EQ(error, "Could not open menubar.xml (file not found or syntax error): there is no such file");
    // Well-formed XML, so it gets past the parser and fails on the name of the root element alone.
    std::ofstream(folder.file("menubar.xml")) << "<menus/>";
    EXPECT_FALSE(loadMenuBarFile(folder.file("menubar.xml"), anyHotkey, menus, error, warnings));
    EXPECT_EQ(error, "menubar.xml: Invalid rootheader.");
}

TEST(MenuEnableRules, NoMapAndNoClientData)
{
    // Default conditions: every state the rules do set must be off.
    const std::map<int, bool> states = enabledWhen({});
    for (const auto& [id, enabled] : states) {
        EXPECT_FALSE(enabled) << id;
    }
    // The commands that work without a map are left alone.
    for (int id : {NEW, OPEN, PREFERENCES, RELOAD_DATA, SEARCH_EVERYTHING, SHOW_GRID, EXIT, ABOUT}) {
        EXPECT_EQ(states.count(id), 0u) << id;
    }
}

TEST(MenuEnableRules, AFreshMapAnEditAndItsUndo)
{
    // Nothing has been copied or edited yet, which is why paste, undo and redo are off although a
    // map is open.
    MenuConditions fresh;
    fresh.clientDataLoaded = true;
    fresh.mapCurrent = true;
    std::map<int, bool> states = enabledWhen(fresh);
    EXPECT_FALSE(states[UNDO]);
    EXPECT_FALSE(states[REDO]);
    EXPECT_FALSE(states[PASTE]);
    EXPECT_FALSE(states[LIVE_CLOSE]);
    EXPECT_FALSE(states[GENERATE_MAP]);
    for (int id : {SAVE, SAVE_AS, CLOSE, MAP_PROPERTIES, CUT, COPY, NEW_VIEW, GOTO_POSITION, JUMP_TO_BRUSH,
                   NEW_PALETTE, SELECT_RAW, DEBUG_VIEW_DAT}) {
        EXPECT_TRUE(states[id]) << id;
    }

    // Starts from the fresh state and changes one flag, so undo and redo are shown to depend on
    // separate conditions.
    MenuConditions edited = fresh;
    edited.canUndo = true;
    states = enabledWhen(edited);
    EXPECT_TRUE(states[UNDO]);
    EXPECT_FALSE(states[REDO]);

    MenuConditions undone = fresh;
    undone.canRedo = true;
    states = enabledWhen(undone);
    EXPECT_FALSE(states[UNDO]);
    EXPECT_TRUE(states[REDO]);
}

TEST(MenuEnableRules, SavingNeedsClientDataAndPastingNeedsAMap)
{
    // An open map without client data can be closed and pasted into, but not saved.
    MenuConditions withoutData;
    withoutData.mapCurrent = true;
    withoutData.copyBufferHasTiles = true;
    std::map<int, bool> states = enabledWhen(withoutData);
    EXPECT_FALSE(states[SAVE]);
    EXPECT_FALSE(states[SAVE_AS]);
    EXPECT_TRUE(states[CLOSE]);
    EXPECT_TRUE(states[PASTE]);
    EXPECT_FALSE(states[JUMP_TO_BRUSH]);

    // The reverse case: tiles in the copy buffer are not enough for pasting without a map, while
    // the palette pages need only the client data.
    MenuConditions noMap;
    noMap.clientDataLoaded = true;
    noMap.copyBufferHasTiles = true;
    states = enabledWhen(noMap);
    EXPECT_FALSE(states[PASTE]);
    EXPECT_TRUE(states[SELECT_TERRAIN]);

    // Has a map, client data and filled copy buffer, so it is the live flag that keeps SAVE off
    // here. Editing commands such as CUT stay on.
    MenuConditions live = withoutData;
    live.clientDataLoaded = true;
    live.live = true;
    states = enabledWhen(live);
    EXPECT_TRUE(states[LIVE_CLOSE]);
    EXPECT_FALSE(states[SAVE]);
    EXPECT_FALSE(states[MAP_STATISTICS]);
    EXPECT_TRUE(states[CUT]);
}

TEST(MenuEnableRules, SelectingOnTheFloorsBelowNeedsThemShown)
{
    for (const bool shown : {false, true}) {
        // Only this flag varies, so both commands must follow it even without a map or client
        // data. The other two select modes are never set by the rules in either case.
        MenuConditions conditions;
        conditions.allFloorsShown = shown;
        const std::map<int, bool> states = enabledWhen(conditions);
        EXPECT_EQ(states.at(SELECT_MODE_LOWER), shown);
        EXPECT_EQ(states.at(SELECT_MODE_VISIBLE), shown);
        EXPECT_EQ(states.count(SELECT_MODE_CURRENT), 0u);
        EXPECT_EQ(states.count(SELECT_MODE_COMPENSATE), 0u);
    }
}

TEST(MenuEnableRules, TheCommandsTheEditorDoesNotHaveStayGreyedOutWhateverTheState)
{
    // Together with the default conditions this gives the two extremes, all flags off and all on.
    MenuConditions everything;
    everything.clientDataLoaded = everything.mapCurrent = everything.live = everything.canUndo = true;
    everything.canRedo = everything.copyBufferHasTiles = everything.selectionMode = true;
    everything.allFloorsShown = everything.websiteSet = true;
    for (const MenuConditions& conditions : {MenuConditions{}, everything}) {
        std::map<int, bool> states = enabledWhen(conditions);
        for (int id : {GENERATE_MAP, IMPORT_MINIMAP, EDIT_ITEMS, EDIT_MONSTERS, LIVE_START}) {
            // Checked first because operator[] would add a false entry for a missing id, and the
            // next check would pass without any rule for it.
            ASSERT_EQ(states.count(id), 1u) << id;
            EXPECT_FALSE(states[id]) << id;
        }
    }
}
