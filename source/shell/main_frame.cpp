/*
 * Builds the editor's window and offers it to the Workbench. The constructor makes the menus, the
 * status bar, the docking manager and the tab book, then registers the frame, after which the
 * Workbench reaches tabs, titles and file dialogs through the overridden methods. Page calls go to
 * the tab book, and a tab that shows no map counts as having no document. The destructor withdraws
 * the registrations before the members they lead to are gone.
 */
#include "shell/main_frame.h"

#include "gui/about_window.h"
#include "gui/canvas_key_forwarding.h"
#include "gui/palette_window.h"
#include "gui/properties_window_opener.h"
#include "model/program_folders.h"
#include "model/settings.h"
#include "shell/core/palette_layout_text.h"
#include "shell/core/window_size_bounds.h"
#include "shell/core/workbench.h"
#include "shell/current_canvas.h"
#include "shell/docked_minimap.h"
#include "shell/edit_commands.h"
#include "shell/import_export_commands.h"
#include "shell/live_menu_commands.h"
#include "shell/map_commands.h"
#include "shell/main_menu_bar.h"
#include "shell/menu_action_binding.h"
#include "shell/pane_description.h"
#include "shell/preferences_command.h"
#include "shell/screenshot_command.h"
#include "shell/search_commands.h"
#include "shell/town_commands.h"
#include "shell/window_front_end.h"
#include "editing/map_document.h"
#include "view/editor_tab.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"
#include "model/path_text.h"

#include <wx/filedlg.h>

#include <wx/aui/framemanager.h>
#include <wx/statusbr.h>

MainFrame::MainFrame(const wxString& title, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, "frame")
{
    // Without this style the frame would get no idle events once startEditor has set
    // wxIDLE_PROCESS_SPECIFIED.
    SetExtraStyle(wxWS_EX_PROCESS_IDLE);
    menuBar_ = std::make_unique<MainMenuBar>(this);
    importExportCommands_ = std::make_unique<ImportExportCommands>(this);
    std::string errorText;
    std::vector<std::string> warnings;
    // A menubar.xml that cannot be read leaves the frame without menus.
    menuBar_->load(getDataDirectory() + "menubar.xml", errorText, warnings);
    liveCommands_ = std::make_unique<LiveMenuCommands>(this);
    bindEditCommands(*this);
    bindMapCommands(*this);
    bindTownCommands(*this);

    CreateStatusBar(1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    // The first field carries every message and the welcome text, which at
    // a third of the frame's first width was cut after "2.": it takes half,
    // the description and the position a quarter each.
    const int statusWidths[] = {-2, -1, -1};
    // wxWidgets reads negative widths as shares of the free space: -2, -1 and -1 make four shares,
    // so 700 pixels would split into 350, 175 and 175.
    GetStatusBar()->SetFieldsCount(3, statusWidths);
    SetStatusText("Welcome to Ostrel's Map Editor 2.1", 0);

    dockingManager_ = std::make_unique<wxAuiManager>(this);
    tabbook_ = new MapTabbook(this);
    dockingManager_->AddPane(tabbook_, wxAuiPaneInfo().CenterPane().Floatable(false).CloseButton(false)
                                           .PaneBorder(false).CaptionVisible(false));
    dockingManager_->Update();
    // Both functions capture this frame, so the destructor has to clear them.
    workbench().palettes().setWindowMaker([this](const std::string& description) { return addPalette(description); },
                                          [this] { destroyPalettes(); });
    // The minimap keeps a reference to the docking manager, so it is made after the manager and
    // released before it.
    minimap_ = std::make_unique<DockedMinimap>(*this, *dockingManager_);
    bindScreenshotCommand(*this);
    bindPreferencesCommand(*this);
    bindMenuAction(*this, MenuAction::ABOUT, [this](wxCommandEvent&) { showAboutWindow(this); });

    searchCommands_ = std::make_unique<SearchCommands>(*this);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::onCloseWindow, this);
    Bind(EVT_UPDATE_MENUS, &MainFrame::onUpdateMenus, this);
    // From here on the Workbench can call back into the frame, so the menus and the tab book that
    // those calls use must already exist.
    workbench().maps().setWindows(this);
    propertiesWindows_ = std::make_unique<PropertiesWindowOpener>(this, workbench().frontEnd());
    installTilePropertiesWindows(propertiesWindows_.get());
    // The panes pass their keys to the map views of the Workbench's windows.
    setCanvasKeyForwarder(queueOnCurrentCanvas);
    menuBar_->update();
}

MainFrame::~MainFrame()
{
    // The registration is withdrawn only if it is still this frame's; another frame that has
    // registered since keeps its own.
    if (workbench().maps().windows() == this) {
        workbench().maps().setWindows(nullptr);
        setCanvasKeyForwarder(nullptr);
    }
    // The same test for the properties opener, which is destroyed with this frame and must not
    // stay installed.
    if (tilePropertiesWindows() == propertiesWindows_.get()) {
        installTilePropertiesWindows(nullptr);
    }
    workbench().palettes().setWindowMaker(nullptr, nullptr);
    // The minimap goes while the manager it refers to is still alive. UnInit then has to run
    // before the frame is gone, because the manager has hooked itself into the frame's event
    // handling.
    minimap_.reset();
    dockingManager_->UnInit();
}

PaletteWindow* MainFrame::addPalette(const std::string& description)
{
    // The palette is a child window of the frame, which owns it; the returned pointer carries no
    // ownership.
    auto* palette = new PaletteWindow(this);
    wxAuiPaneInfo pane = paneFromDescription(*dockingManager_, description, wxAuiPaneInfo().Caption("Palette"));
    // A pane beside it (the minimap) cannot squeeze the palette below its size.
    pane.MinSize(palette->GetMinSize());
    // The two docking limits are set on the pane after it is built from the description, so they
    // hold whatever a stored layout says.
    dockingManager_->AddPane(palette, pane.TopDockable(false).BottomDockable(false));
    // AddPane only registers the pane; it is laid out by Update.
    dockingManager_->Update();
    return palette;
}

std::string MainFrame::paletteLayout()
{
    std::vector<std::string> descriptions;
    for (PaletteView* view : workbench().palettes().palettes()) {
        wxAuiPaneInfo& pane = dockingManager_->GetPane(dynamic_cast<PaletteWindow*>(view));
        // For a window it does not manage, GetPane returns an invalid pane instead of null, hence
        // IsOk. Hidden palettes are left out: with three palettes and one hidden, two descriptions
        // are joined.
        if (pane.IsOk() && pane.IsShown()) {
            descriptions.push_back(dockingManager_->SavePaneInfo(pane).utf8_string());
        }
    }
    return joinPaletteLayout(descriptions);
}

void MainFrame::destroyPalettes()
{
    // The layout comes back with the palettes of the next release.
    settings().setString(SettingId::PALETTE_LAYOUT, paletteLayout());
    // The loop runs over a copy, so a palette that leaves the Workbench's list on the way cannot
    // upset the iteration.
    for (PaletteView* view : std::vector<PaletteView*>(workbench().palettes().palettes())) {
        auto* palette = dynamic_cast<PaletteWindow*>(view);
        // Detaching comes first, so that the Update below does not lay out a pane whose window is
        // going away.
        dockingManager_->DetachPane(palette);
        palette->Destroy();
    }
    dockingManager_->Update();
}

void MainFrame::addRecentFile(const std::string& path)
{
    menuBar_->addRecentFile(path);
}

void MainFrame::restoreWindowSize()
{
    // A maximised window skips the stored width and height altogether.
    if (settings().getInteger(SettingId::WINDOW_MAXIMIZED) != 0) {
        Maximize();
        return;
    }
    const WindowSize size = boundedWindowSize(settings().getInteger(SettingId::WINDOW_WIDTH),
                                              settings().getInteger(SettingId::WINDOW_HEIGHT));
    SetSize(size.width, size.height);
}

void MainFrame::rememberWindowSize()
{
    settings().setInteger(SettingId::WINDOW_MAXIMIZED, IsMaximized() ? 1 : 0);
    const wxSize size = GetSize();
    settings().setInteger(SettingId::WINDOW_WIDTH, size.x);
    settings().setInteger(SettingId::WINDOW_HEIGHT, size.y);
}

void MainFrame::setFrameTitle(const std::string& title)
{
    SetTitle(wxString::FromUTF8(title));
}

int MainFrame::pageCount() const
{
    return tabbook_->getTabCount();
}

int MainFrame::currentPage() const
{
    return tabbook_->getSelection();
}

std::string MainFrame::pageTitle(int page) const
{
    const EditorTab* tab = tabbook_->getTab(page);
    // A page without a tab gives an empty title, so callers need not check the index first.
    return tab ? tab->getTitle() : std::string();
}

void MainFrame::setPageLabel(int page, const std::string& label)
{
    tabbook_->setTabLabel(page, label);
}

void MainFrame::selectPage(int page)
{
    tabbook_->setSelection(page);
}

MapTab* MainFrame::mapTabAt(int page) const
{
    // The cast gives null both for a missing tab and for a tab of another kind, so callers need
    // only one test.
    return dynamic_cast<MapTab*>(tabbook_->getTab(page));
}

MapTab* MainFrame::currentMapTab() const
{
    return dynamic_cast<MapTab*>(tabbook_->getCurrentTab());
}

MapDocument* MainFrame::pageDocument(int page) const
{
    const MapTab* tab = mapTabAt(page);
    return tab ? tab->getDocument() : nullptr;
}

bool MainFrame::isOnlyView(int page) const
{
    const MapTab* tab = mapTabAt(page);
    return tab && tab->isUniqueView();
}

void MainFrame::addMapTab(std::shared_ptr<MapDocument> document, int editMode)
{
    auto* tab = new MapTab(tabbook_, std::move(document));
    tab->onSwitchEditorMode(editMode);
}

void MainFrame::deletePage(int page)
{
    tabbook_->deleteTab(page);
    // Field 0 keeps its message; fields 1 and 2 are blanked, and only once no tab is left. The
    // status bar is tested too, since a frame can be without one.
    if (tabbook_->getTabCount() == 0 && GetStatusBar()) {
        // What the pointer was over went with the last map.
        for (int field = 1; field < GetStatusBar()->GetFieldsCount(); ++field) {
            SetStatusText(wxString(), field);
        }
    }
}

void MainFrame::fitDocumentViews(const MapDocument& document)
{
    for (int page = 0; page < tabbook_->getTabCount(); ++page) {
        MapTab* tab = mapTabAt(page);
        // Documents are compared by address, so several views of one map are all fitted and other
        // maps are left alone.
        if (tab && tab->getDocument() == &document) {
            tab->fitToMap();
        }
    }
}

std::string MainFrame::askSaveFileName(const std::string& message)
{
    wxFileDialog dialog(this, wxString::FromUTF8(message), wxString(), wxString(), "*.otbm",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    // An empty string means that the dialog was cancelled. The toolkit has already asked about
    // overwriting an existing file by then.
    return dialog.ShowModal() == wxID_OK ? pathFromWxString(dialog.GetPath()) : std::string();
}

std::vector<std::string> MainFrame::askCreatureFiles()
{
    wxFileDialog dialog(this, "Import monster/npc file", wxString(), wxString(), "*.xml",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    std::vector<std::string> files;
    if (dialog.ShowModal() == wxID_OK) {
        wxArrayString paths;
        dialog.GetPaths(paths);
        for (const wxString& path : paths) {
            files.push_back(pathFromWxString(path));
        }
    }
    return files;
}

void MainFrame::switchEditorMode(int editMode)
{
    tabbook_->switchEditorMode(editMode);
}

void MainFrame::refreshViews()
{
    const MapTab* current = currentMapTab();
    // Without a map in front only the current tab's window is repainted. With one, the loop below
    // repaints the tabs that share its document, so a second view of the same map keeps up with an
    // edit made in the first.
    if (!current) {
        if (EditorTab* tab = tabbook_->getCurrentTab()) {
            tab->getWindow()->Refresh();
        }
        return;
    }
    for (int page = 0; page < tabbook_->getTabCount(); ++page) {
        MapTab* tab = mapTabAt(page);
        if (tab && tab->getDocument() == current->getDocument()) {
            tab->Refresh();
        }
    }
}

void MainFrame::updateMenus()
{
    menuBar_->update();
}

int MainFrame::currentFloor() const
{
    const MapTab* tab = currentMapTab();
    // Without a map tab the result is -1, which callers must not take for a floor.
    return tab ? tab->getCanvas()->getFloor() : -1;
}

double MainFrame::currentZoom() const
{
    const MapTab* tab = currentMapTab();
    // A neutral 1.0 stands in when no map is shown, so a caller can scale by it without a test.
    return tab ? tab->getCanvas()->getZoom() : 1.0;
}

void MainFrame::centreCurrentView(int x, int y)
{
    if (MapTab* tab = currentMapTab()) {
        tab->scrollTo(x, y, true);
    }
}

void MainFrame::addViewOfCurrentTab(int editMode)
{
    if (MapTab* tab = currentMapTab()) {
        // The new tab is made from the current one as a further view, so two pages can belong to
        // one document. That is why fitDocumentViews and refreshViews go through the whole tab
        // book.
        auto* view = new MapTab(*tab);
        view->onSwitchEditorMode(editMode);
    }
}

void MainFrame::showFloor(int floor)
{
    if (MapTab* tab = currentMapTab()) {
        tab->getCanvas()->changeFloor(floor);
    }
}

void MainFrame::saveRecentFiles()
{
    // The window size is stored along with the recent files, so one call from the Workbench keeps
    // both.
    rememberWindowSize();
    menuBar_->saveRecentFiles();
}

bool MainFrame::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU && !workbench().acceleratorsEnabled()) {
        // True tells the toolkit that the event is dealt with, so no menu handler sees it. Other
        // event types go on as usual.
        return true;
    }
    return wxFrame::TryBefore(event);
}

void MainFrame::onCloseWindow(wxCloseEvent& event)
{
    // Maps are closed one at a time. If the user refuses at the third and the close can be vetoed,
    // the window stays open with the first two already closed.
    while (currentMapTab()) {
        if (!workbench().maps().confirmCloseCurrentMap(true) && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // The shutdown is tried only after the maps have been dealt with. When the close cannot be
    // vetoed, a refusal here does not keep the window open.
    if (!workbench().shutDownEditor() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Destroy, not delete: the toolkit puts off deleting a top-level window until its pending
    // events are handled.
    Destroy();
}

void MainFrame::onUpdateMenus(wxCommandEvent&)
{
    menuBar_->update();
    workbench().maps().updateTitles();
}
