#include "shell/main_frame.h"

#include "model/settings.h"
#include "shell/core/window_size_bounds.h"
#include "shell/core/workbench.h"
#include "shell/main_menu_bar.h"
#include "shell/window_front_end.h"
#include "view/editor_tab.h"
#include "view/map_tabbook.h"

#include <wx/aui/framemanager.h>
#include <wx/statusbr.h>

MainFrame::MainFrame(const wxString& title, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, "frame")
{
    SetExtraStyle(wxWS_EX_PROCESS_IDLE);
    menuBar_ = std::make_unique<MainMenuBar>(this);
    std::string errorText;
    std::vector<std::string> warnings;
    // A menubar.xml that cannot be read leaves the frame without menus.
    menuBar_->load(workbench().getDataDirectory() + "menubar.xml", errorText, warnings);

    CreateStatusBar(1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    GetStatusBar()->SetFieldsCount(3);
    SetStatusText("Welcome to Ostrel's Map Editor 2.1", 0);

    dockingManager_ = std::make_unique<wxAuiManager>(this);
    tabbook_ = new MapTabbook(this);
    dockingManager_->AddPane(tabbook_, wxAuiPaneInfo().CenterPane().Floatable(false).CloseButton(false)
                                           .PaneBorder(false).CaptionVisible(false));
    dockingManager_->Update();

    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::onCloseWindow, this);
    Bind(EVT_UPDATE_MENUS, &MainFrame::onUpdateMenus, this);
    workbench().setWindows(this);
    menuBar_->update();
}

MainFrame::~MainFrame()
{
    if (workbench().windows() == this) {
        workbench().setWindows(nullptr);
    }
    dockingManager_->UnInit();
}

void MainFrame::addRecentFile(const std::string& path)
{
    menuBar_->addRecentFile(path);
}

void MainFrame::restoreWindowSize()
{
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
    return tab ? tab->getTitle() : std::string();
}

void MainFrame::setPageLabel(int page, const std::string& label)
{
    tabbook_->setTabLabel(page, label);
}

void MainFrame::switchEditorMode(int editMode)
{
    tabbook_->switchEditorMode(editMode);
}

void MainFrame::refreshViews()
{
    if (EditorTab* tab = tabbook_->getCurrentTab()) {
        tab->getWindow()->Refresh();
    }
}

void MainFrame::updateMenus()
{
    menuBar_->update();
}

int MainFrame::currentFloor() const
{
    return -1;
}

void MainFrame::showFloor(int)
{
}

void MainFrame::saveRecentFiles()
{
    rememberWindowSize();
    menuBar_->saveRecentFiles();
}

void MainFrame::onCloseWindow(wxCloseEvent& event)
{
    if (!workbench().shutDownEditor() && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

void MainFrame::onUpdateMenus(wxCommandEvent&)
{
    menuBar_->update();
    workbench().updateTitles();
}
