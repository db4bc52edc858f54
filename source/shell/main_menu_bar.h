#pragma once
// The main window's menus, built from menubar.xml: the menu items of every
// action (an action may appear in several menus), their enabled and checked
// states, the handlers of the actions, and the recent-files history.
#include <wx/event.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct MenuEntry;
class wxFileHistory;
class wxFrame;
class wxMenu;
class wxMenuItem;

class MainMenuBar : public wxEvtHandler {
public:
    explicit MainMenuBar(wxFrame* frame);
    ~MainMenuBar() override;
    MainMenuBar(const MainMenuBar&) = delete;
    MainMenuBar& operator=(const MainMenuBar&) = delete;

    // Builds every menu from the file; false, with the reason, when the file
    // cannot be read (the bar is then empty). Unknown actions and hotkeys
    // that do not parse are warnings.
    bool load(const std::string& fileName, std::string& errorText, std::vector<std::string>& warnings);

    bool isItemChecked(int actionId) const;
    void checkItem(int actionId, bool checked);
    void enableItem(int actionId, bool enabled);
    bool isItemEnabled(int actionId) const;
    // Every menu item made for the action, in the order they were made.
    const std::vector<wxMenuItem*>& itemsOf(int actionId) const;

    // The enable pass, then the floor items.
    void update();
    // Checks the floor of the current map view.
    void updateFloorMenu();
    // The check marks of the view switches, the selection modes and the
    // automatic bordering from their settings.
    void applySettingsToMenu();

    // The recent-files history, newest first, at most nine.
    void addRecentFile(const std::string& path);
    void loadRecentFiles();
    void saveRecentFiles();
    std::vector<std::string> recentFiles() const;

private:
    void bindActions();
    wxMenu* buildMenu(const MenuEntry& entry);
    void clearMenus();

    void onChangeViewSettings(wxCommandEvent& event);
    void onSelectionMode(wxCommandEvent& event);
    void onChangeFloor(wxCommandEvent& event);
    void onNew(wxCommandEvent& event);
    void onOpen(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);
    void onSaveAs(wxCommandEvent& event);
    void onClose(wxCommandEvent& event);
    void onNewView(wxCommandEvent& event);
    void onExit(wxCommandEvent& event);
    void onNewPalette(wxCommandEvent& event);
    void onGotoWebsite(wxCommandEvent& event);
    void onSelectPalettePage(wxCommandEvent& event);
    void onOpenRecent(wxCommandEvent& event);

    wxFrame* frame_;
    // Raised while the bar itself checks items, so that the floor handler
    // ignores the events of those checks.
    bool checking_ = false;
    std::map<int, std::vector<wxMenuItem*>> items_;
    std::unique_ptr<wxFileHistory> recentFiles_;
};
