/*
 * Builds the frame's menus from a menu file and keeps their marks and enabled states in step with
 * the settings and the open map. The constructor binds the handlers first, because update()
 * enables only actions that have one. load() then makes the items and files them by action in
 * items_, which the check and enable methods walk. The view, selection and floor handlers read the
 * marks back from those items and pass them to the settings or the workbench.
 */
#include "shell/main_menu_bar.h"
#include "shell/menu_action_binding.h"

#include "gui/core/palette_pages.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/menu_bar_file.h"
#include "shell/core/menu_enable_rules.h"
#include "shell/core/product_website.h"
#include "shell/core/workbench.h"

#include "editing/map_document.h"
#include "model/path_text.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

using namespace MenuAction;

wxItemKind toolkitKind(MenuItemKind kind)
{
    switch (kind) {
    case MenuItemKind::CHECK:
        return wxITEM_CHECK;
    case MenuItemKind::RADIO:
        return wxITEM_RADIO;
    case MenuItemKind::NORMAL:
        break;
    }
    return wxITEM_NORMAL;
}

// The toolkit looks for a hotkey after a tab, as in a menu label, so "Ctrl+S" is tried with a tab
// in front; without the tab nothing would parse.
bool hotkeyParses(const std::string& hotkey)
{
    wxAcceleratorEntry entry;
    return entry.FromString("\t" + wxString::FromUTF8(hotkey));
}

// An id that no action has yields the first action, so the table must not be empty.
const MenuActionInfo& actionWithId(int id)
{
    for (const MenuActionInfo& action : menuActions()) {
        if (action.id == id) {
            return action;
        }
    }
    return menuActions().front();
}

// A view switch, its setting, and whether the setting holds the opposite of
// the check mark.
struct ViewSwitch {
    int actionId;
    SettingId setting;
    bool inverted;
};

// In the order the check marks are loaded.
const ViewSwitch VIEW_SWITCHES[] = {
    {SHOW_SHADE, SettingId::SHOW_SHADE, false},
    {SHOW_INGAME_BOX, SettingId::SHOW_INGAME_BOX, false},
    {SHOW_ALL_FLOORS, SettingId::SHOW_ALL_FLOORS, false},
    {GHOST_ITEMS, SettingId::TRANSPARENT_ITEMS, false},
    {GHOST_HIGHER_FLOORS, SettingId::TRANSPARENT_FLOORS, false},
    {SHOW_EXTRA, SettingId::SHOW_EXTRA, true},
    {SHOW_GRID, SettingId::SHOW_GRID, false},
    {HIGHLIGHT_ITEMS, SettingId::HIGHLIGHT_ITEMS, false},
    {SHOW_CREATURES, SettingId::SHOW_CREATURES, false},
    {SHOW_SPAWNS, SettingId::SHOW_SPAWNS, false},
    {SHOW_SPECIAL, SettingId::SHOW_SPECIAL_TILES, false},
    {SHOW_ONLY_COLORS, SettingId::SHOW_ONLY_TILEFLAGS, false},
    {SHOW_HOUSES, SettingId::SHOW_HOUSES, false},
    {SHOW_PATHING, SettingId::SHOW_BLOCKING, false},
};

} // namespace

MainMenuBar::MainMenuBar(wxFrame* frame)
    : frame_(frame), recentFiles_(std::make_unique<wxFileHistory>(RECENT_FILE_COUNT, RECENT_FILE_ID_BASE))
{
    frame_->SetMenuBar(new wxMenuBar());
    bindActions();
}

// Defined here because the header only declares wxFileHistory, and the unique_ptr needs the full
// type to delete it.
MainMenuBar::~MainMenuBar() = default;

void MainMenuBar::bindActions()
{
    // One handler serves all the switches: it rereads every mark, so it need not know which one
    // changed.
    for (const ViewSwitch& view : VIEW_SWITCHES) {
        bindMenuAction(*frame_, view.actionId, &MainMenuBar::onChangeViewSettings, this);
    }
    for (const MenuActionInfo& action : menuActions()) {
        if (isSelectionMode(action.id)) {
            bindMenuAction(*frame_, action.id, &MainMenuBar::onSelectionMode, this);
        } else if (isFloorAction(action.id)) {
            bindMenuAction(*frame_, action.id, &MainMenuBar::onChangeFloor, this);
        } else if (pageOfSelectAction(action.id) != PaletteKind::None) {
            bindMenuAction(*frame_, action.id, &MainMenuBar::onSelectPalettePage, this);
        }
    }
    const std::pair<int, void (MainMenuBar::*)(wxCommandEvent&)> handlers[] = {
        {NEW, &MainMenuBar::onNew},       {OPEN, &MainMenuBar::onOpen},   {SAVE, &MainMenuBar::onSave},
        {SAVE_AS, &MainMenuBar::onSaveAs}, {CLOSE, &MainMenuBar::onClose}, {EXIT, &MainMenuBar::onExit},
        {NEW_VIEW, &MainMenuBar::onNewView},
        {NEW_PALETTE, &MainMenuBar::onNewPalette},
        {GOTO_WEBSITE, &MainMenuBar::onGotoWebsite},
    };
    for (const auto& [actionId, handler] : handlers) {
        bindMenuAction(*frame_, actionId, handler, this);
    }
    // Bind includes the last id, so the range holds one id more than the history has places. With
    // nine places it covers indexes 0 to 9, and onOpenRecent ignores an index that has no file.
    frame_->Bind(wxEVT_MENU, &MainMenuBar::onOpenRecent, this, RECENT_FILE_ID_BASE,
                 RECENT_FILE_ID_BASE + RECENT_FILE_COUNT);
}

bool MainMenuBar::load(const std::string& fileName, std::string& errorText, std::vector<std::string>& warnings)
{
    std::vector<MenuEntry> menus;
    const bool loaded = loadMenuBarFile(fileName, hotkeyParses, menus, errorText, warnings);
    // The old menus go even when the file could not be loaded, which is what leaves the bar empty
    // in that case.
    clearMenus();
    if (!loaded) {
        return false;
    }
    wxMenuBar* bar = frame_->GetMenuBar();
    for (const MenuEntry& entry : menus) {
        bar->Append(buildMenu(entry), wxString::FromUTF8(entry.label));
    }
    // UseMenu in buildMenu only registers a menu with the history; the entries are added here,
    // once all menus exist.
    recentFiles_->AddFilesToMenu();
    update();
    applySettingsToMenu();
    return true;
}

// Calls itself for submenus. The returned menu has no owner yet: the caller must append it to the
// bar or a parent menu, which then deletes it. An entry marked recentFiles ignores its children,
// as the history fills that menu.
wxMenu* MainMenuBar::buildMenu(const MenuEntry& entry)
{
    auto* menu = new wxMenu();
    if (entry.recentFiles) {
        recentFiles_->UseMenu(menu);
        return menu;
    }
    for (const MenuEntry& child : entry.children) {
        switch (child.kind) {
        case MenuEntry::Kind::MENU:
            menu->AppendSubMenu(buildMenu(child), wxString::FromUTF8(child.label));
            break;
        case MenuEntry::Kind::SEPARATOR:
            menu->AppendSeparator();
            break;
        case MenuEntry::Kind::ITEM: {
            const MenuActionInfo& action = actionWithId(child.actionId);
            // An action found in two menus gets two items with the same toolkit id, so one binding
            // answers both. The toolkit id includes MENU_ACTION_ID_BASE, while items_ is keyed by
            // the bare action id.
            wxMenuItem* item = menu->Append(MENU_ACTION_ID_BASE + action.id, wxString::FromUTF8(child.label),
                                            wxString::FromUTF8(child.help), toolkitKind(action.kind));
            items_[action.id].push_back(item);
            break;
        }
        }
    }
    return menu;
}

void MainMenuBar::clearMenus()
{
    wxMenuBar* bar = frame_->GetMenuBar();
    // The history keeps plain pointers to its menus, so it must let go of them before they are
    // deleted below.
    while (!recentFiles_->GetMenus().empty()) {
        recentFiles_->RemoveMenu(static_cast<wxMenu*>(recentFiles_->GetMenus().GetFirst()->GetData()));
    }
    while (bar->GetMenuCount() > 0) {
        // Remove hands the menu back to the caller. Deleting it deletes its items too, so items_
        // must be emptied afterwards.
        delete bar->Remove(0);
    }
    items_.clear();
}

const std::vector<wxMenuItem*>& MainMenuBar::itemsOf(int actionId) const
{
    // Gives an action that is in no menu an empty list to refer to, so the callers' loops do
    // nothing.
    static const std::vector<wxMenuItem*> none;
    const auto found = items_.find(actionId);
    return found == items_.end() ? none : found->second;
}

bool MainMenuBar::isItemChecked(int actionId) const
{
    for (wxMenuItem* item : itemsOf(actionId)) {
        if (item->IsChecked()) {
            return true;
        }
    }
    return false;
}

bool MainMenuBar::isItemEnabled(int actionId) const
{
    for (wxMenuItem* item : itemsOf(actionId)) {
        if (item->IsEnabled()) {
            return true;
        }
    }
    return false;
}

void MainMenuBar::checkItem(int actionId, bool checked)
{
    // The flag covers only events sent while Check is running; one delivered after the loop would
    // be taken for a user's choice.
    checking_ = true;
    for (wxMenuItem* item : itemsOf(actionId)) {
        item->Check(checked);
    }
    checking_ = false;
}

void MainMenuBar::enableItem(int actionId, bool enabled)
{
    for (wxMenuItem* item : itemsOf(actionId)) {
        item->Enable(enabled);
    }
}

void MainMenuBar::update()
{
    // An action without a rule is enabled whenever it has a handler.
    MenuConditions conditions = currentMenuConditions(workbench().maps(), workbench().brush().getEditMode());
    conditions.allFloorsShown = isItemChecked(SHOW_ALL_FLOORS);
    std::map<int, bool> ruled;
    for (const auto& [actionId, enabled] : menuEnableStates(conditions)) {
        ruled[actionId] = enabled;
    }
    for (const MenuActionInfo& action : menuActions()) {
        const auto rule = ruled.find(action.id);
        const bool allowed = rule == ruled.end() || rule->second;
        // A rule can only restrict: an allowed action without a bound handler stays grey.
        enableItem(action.id, allowed && isMenuActionBound(action.id));
    }
    updateFloorMenu();
}

void MainMenuBar::updateFloorMenu()
{
    const WorkbenchWindows* windows = workbench().maps().windows();
    // Without windows the floor counts as -1, and the marks stay as they were.
    const int floor = windows ? windows->currentFloor() : -1;
    if (floor < 0) {
        return;
    }
    // All sixteen floors are cleared first, so that for floor 7 just FLOOR_0 + 7 ends up checked.
    for (int other = 0; other <= 15; ++other) {
        checkItem(FLOOR_0 + other, false);
    }
    checkItem(FLOOR_0 + floor, true);
}

void MainMenuBar::applySettingsToMenu()
{
    checkItem(SELECT_MODE_COMPENSATE, settings().getInteger(SettingId::COMPENSATED_SELECT) != 0);
    const int selectionType = settings().getInteger(SettingId::SELECTION_TYPE);
    // A stored 0 checks SELECT_MODE_CURRENT and 1 SELECT_MODE_LOWER; 2 and whatever else is stored
    // check SELECT_MODE_VISIBLE.
    checkItem(selectionType == 0 ? SELECT_MODE_CURRENT : selectionType == 1 ? SELECT_MODE_LOWER : SELECT_MODE_VISIBLE,
              true);
    checkItem(AUTOMAGIC, settings().getInteger(SettingId::USE_AUTOMAGIC) != 0);
    for (const ViewSwitch& view : VIEW_SWITCHES) {
        const bool on = settings().getInteger(view.setting) != 0;
        // For SHOW_EXTRA, the inverted switch, a stored 1 clears the mark and a stored 0 sets it.
        checkItem(view.actionId, view.inverted ? !on : on);
    }
}

void MainMenuBar::onChangeViewSettings(wxCommandEvent&)
{
    const bool allFloors = isItemChecked(SHOW_ALL_FLOORS);
    settings().setInteger(SettingId::SHOW_ALL_FLOORS, allFloors ? 1 : 0);
    // These two modes can be chosen only while all floors are shown. When that is switched off,
    // the mode goes back to SELECT_MODE_CURRENT, and its setting is written here too, so that mark
    // and setting agree.
    enableItem(SELECT_MODE_VISIBLE, allFloors);
    enableItem(SELECT_MODE_LOWER, allFloors);
    if (!allFloors) {
        checkItem(SELECT_MODE_CURRENT, true);
        settings().setInteger(SettingId::SELECTION_TYPE, 0);
    }
    for (const ViewSwitch& view : VIEW_SWITCHES) {
        const bool checked = isItemChecked(view.actionId);
        // The reverse of applySettingsToMenu: a checked SHOW_EXTRA compares true with true and
        // stores 0, an unchecked one stores 1; the other switches store their mark as it is.
        settings().setInteger(view.setting, checked != view.inverted ? 1 : 0);
    }
    workbench().maps().refreshViews();
}

void MainMenuBar::onSelectionMode(wxCommandEvent&)
{
    settings().setInteger(SettingId::COMPENSATED_SELECT, isItemChecked(SELECT_MODE_COMPENSATE) ? 1 : 0);
    if (isItemChecked(SELECT_MODE_CURRENT)) {
        settings().setInteger(SettingId::SELECTION_TYPE, 0);
    } else if (isItemChecked(SELECT_MODE_LOWER)) {
        settings().setInteger(SettingId::SELECTION_TYPE, 1);
    } else if (isItemChecked(SELECT_MODE_VISIBLE)) {
        settings().setInteger(SettingId::SELECTION_TYPE, 2);
    }
}

void MainMenuBar::onChangeFloor(wxCommandEvent&)
{
    if (checking_) {
        return;
    }
    for (int floor = 0; floor <= 15; ++floor) {
        // The floor is read from the marks, which a click has already changed by now, and not from
        // the event id.
        if (isItemChecked(FLOOR_0 + floor)) {
            workbench().maps().changeFloor(floor);
        }
    }
}

void MainMenuBar::onNew(wxCommandEvent&)
{
    workbench().maps().newMap();
}

void MainMenuBar::onOpen(wxCommandEvent&)
{
    wxFileDialog dialog(frame_, "Open map file", wxString(), wxString(), "*.otbm", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() == wxID_OK) {
        workbench().maps().loadMap(pathFromWxString(dialog.GetPath()));
    }
}

void MainMenuBar::onSave(wxCommandEvent&)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    // Release id 0 means that no client release is loaded, and nothing is saved then.
    if (!document || getLoadedClientReleaseId() == 0) {
        return;
    }
    if (document->getMap().hasFile()) {
        workbench().maps().saveCurrentMapInPlace();
        return;
    }
    const std::string path = workbench().maps().windows()->askSaveFileName("Save...");
    if (!path.empty()) {
        workbench().maps().saveCurrentMap(true, path);
    }
}

void MainMenuBar::onSaveAs(wxCommandEvent&)
{
    if (!workbench().maps().getCurrentDocument() || getLoadedClientReleaseId() == 0) {
        return;
    }
    const std::string path = workbench().maps().windows()->askSaveFileName("Save As...");
    if (!path.empty()) {
        workbench().maps().saveCurrentMap(true, path);
        addRecentFile(path);
    }
    // Reached after an empty answer too, so titles and enabled states are worked out again either
    // way.
    workbench().maps().updateTitles();
    update();
}

void MainMenuBar::onClose(wxCommandEvent&)
{
    workbench().maps().confirmCloseCurrentMap(true);
}

void MainMenuBar::onNewView(wxCommandEvent&)
{
    workbench().maps().newMapView();
}

void MainMenuBar::onOpenRecent(wxCommandEvent& event)
{
    const size_t entry = static_cast<size_t>(event.GetId() - RECENT_FILE_ID_BASE);
    if (entry < recentFiles_->GetCount()) {
        workbench().maps().loadMap(pathFromWxString(recentFiles_->GetHistoryFile(entry)));
    }
}

void MainMenuBar::onExit(wxCommandEvent&)
{
    // When shutDownEditor returns false, the main loop and the frame are left alone and the editor
    // goes on.
    if (workbench().shutDownEditor()) {
        wxTheApp->ExitMainLoop();
        frame_->Destroy();
    }
}

void MainMenuBar::addRecentFile(const std::string& path)
{
    recentFiles_->AddFileToHistory(pathToWxString(path));
}

void MainMenuBar::loadRecentFiles()
{
    // The history's own loading stops at the first entry it cannot read; an
    // entry of no text is skipped here and the ones after it still load.
    wxConfigBase& config = *wxConfigBase::Get();
    std::vector<wxString> files;
    for (size_t entry = 1; entry <= size_t(recentFiles_->GetMaxFiles()); ++entry) {
        wxString file;
        if (config.Read(wxString::Format("file%zu", entry), &file) && !file.empty()) {
            files.push_back(file);
        }
    }
    // Each file added goes to the head, so the oldest goes first.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        // With file1 = A and file2 = B, B is added first and A second, so A is at the head again.
        recentFiles_->AddFileToHistory(*file);
    }
}

void MainMenuBar::saveRecentFiles()
{
    recentFiles_->Save(*wxConfigBase::Get());
}

std::vector<std::string> MainMenuBar::recentFiles() const
{
    std::vector<std::string> files;
    for (size_t i = 0; i < recentFiles_->GetCount(); ++i) {
        files.push_back(pathFromWxString(recentFiles_->GetHistoryFile(i)));
    }
    return files;
}

void MainMenuBar::onNewPalette(wxCommandEvent&)
{
    workbench().palettes().createPalette();
}

void MainMenuBar::onGotoWebsite(wxCommandEvent&)
{
    openProductWebsite(workbench().frontEnd());
}

void MainMenuBar::onSelectPalettePage(wxCommandEvent& event)
{
    // One handler serves all pages: the event id less the base is the action id, which tells the
    // page.
    workbench().palettes().selectPalettePage(pageOfSelectAction(event.GetId() - MENU_ACTION_ID_BASE));
}
