/*
 * Keeps the minimap as one pane of the docking manager, making its window when needed and
 * destroying it on close. The shared state is window_: null means there is no minimap, and the
 * methods that handle the pane branch on it. The layout travels as text through the settings, from
 * saveLayout to restoreLayout. currentView and centreViewOn face the other way and read or move
 * the current map view.
 */
#include "shell/docked_minimap.h"
#include "shell/menu_action_binding.h"

#include "model/map.h"
#include "model/tile.h"
#include "model/settings.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/current_canvas.h"
#include "shell/main_frame.h"
#include "shell/pane_description.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"

#include <wx/aui/framemanager.h>

// The object registers its own address with the Workbench and the manager, so it must not move,
// and both frame and manager must outlive it.
DockedMinimap::DockedMinimap(MainFrame& frame, wxAuiManager& manager) : frame_(frame), manager_(manager)
{
    workbench().minimap().setPane(this);
    bindMenuAction(frame_, MenuAction::WIN_MINIMAP, [](wxCommandEvent&) { workbench().minimap().show(); });
    manager_.Bind(wxEVT_AUI_PANE_CLOSE, &DockedMinimap::onPaneClose, this);
}

DockedMinimap::~DockedMinimap()
{
    // Undoes both registrations, so that neither a close event nor the Workbench reaches a
    // destroyed object.
    manager_.Unbind(wxEVT_AUI_PANE_CLOSE, &DockedMinimap::onPaneClose, this);
    workbench().minimap().setPane(nullptr);
}

void DockedMinimap::add(const std::string& description)
{
    // The frame, as the parent, owns the window; window_ only points to it, hence no delete
    // anywhere.
    window_ = new MinimapWindow(&frame_, *this);
    manager_.AddPane(window_, paneFromDescription(manager_, description, wxAuiPaneInfo().Caption("Minimap")));
    // The manager applies changes to its panes only at Update, so each change here is followed by
    // one.
    manager_.Update();
}

void DockedMinimap::show()
{
    // An existing window, even a hidden one, is shown again where it was; a second one is never
    // made.
    if (window_) {
        manager_.GetPane(window_).Show();
        manager_.Update();
        return;
    }
    add(std::string());
}

bool DockedMinimap::isShown() const
{
    return window_ && manager_.GetPane(window_).IsShown();
}

void DockedMinimap::refresh(bool immediate)
{
    if (!window_) {
        return;
    }
    if (immediate) {
        // Refresh only marks the window for painting; Update then paints it before returning.
        window_->Refresh();
        window_->Update();
    } else {
        window_->delayedUpdate();
    }
}

void DockedMinimap::destroy()
{
    if (!window_) {
        return;
    }
    // Detached before it is destroyed, or the manager would go on laying out a window that is
    // gone. Clearing window_ lets the next show or restore make a new one.
    manager_.DetachPane(window_);
    manager_.Update();
    window_->Destroy();
    window_ = nullptr;
}

void DockedMinimap::saveLayout()
{
    // A window that exists but is hidden still counts as visible here. Without a window the stored
    // layout is left alone, so the last known place survives.
    settings().setInteger(SettingId::MINIMAP_VISIBLE, window_ ? 1 : 0);
    if (window_) {
        settings().setString(SettingId::MINIMAP_LAYOUT, manager_.SavePaneInfo(manager_.GetPane(window_)).utf8_string());
    }
}

void DockedMinimap::restoreLayout()
{
    if (settings().getInteger(SettingId::MINIMAP_VISIBLE) == 0) {
        return;
    }
    const std::string description = settings().getString(SettingId::MINIMAP_LAYOUT);
    if (window_) {
        // This is a reference to the manager's own record, so the assignment below changes the
        // pane in place and the window is kept.
        wxAuiPaneInfo& pane = manager_.GetPane(window_);
        pane = paneFromDescription(manager_, description, pane);
        manager_.Update();
        return;
    }
    add(description);
}

void DockedMinimap::onPaneClose(wxAuiManagerEvent& event)
{
    // Closing another pane is passed on to further handlers; for the minimap's own pane this is
    // taken back below.
    event.Skip();
    if (!window_ || event.GetPane()->window != window_) {
        return;
    }
    // The pane goes with its window instead of staying hidden; the docking
    // manager is still inside its own handling, so the window goes after it.
    event.Veto();
    event.Skip(false);
    // The call runs from the event loop once the current handling is over; destroy does nothing if
    // the window has gone by then.
    frame_.CallAfter([this] { destroy(); });
}

std::optional<MinimapView> DockedMinimap::currentView() const
{
    MapTab* tab = frame_.currentMapTab();
    if (!tab) {
        return std::nullopt;
    }
    const MapCanvas& canvas = *tab->getCanvas();
    const wxSize size = canvas.GetClientSize();
    const wxPoint scroll = tab->getScrollPosition();
    const TilePoint centre = canvas.getScreenCenter();
    MinimapView view;
    // Points to the tab's map without owning it, so the view should be fetched anew for each use
    // and not kept beyond the tab.
    view.map = &tab->getMap();
    view.mapWidth = tab->getMap().getWidth();
    view.mapHeight = tab->getMap().getHeight();
    view.view = {scroll.x, scroll.y, size.x, size.y, canvas.getZoom(), canvas.getFloor()};
    // The position takes x and y from the canvas's centre and the floor from the canvas itself.
    view.centre = Position(centre.x, centre.y, canvas.getFloor());
    return view;
}

void DockedMinimap::centreViewOn(int x, int y, int floor)
{
    // Moves the view first, so that the repaint shows the new place.
    workbench().maps().setScreenCenterPosition(x, y, floor);
    workbench().maps().refreshViews();
}

void DockedMinimap::passKeyToCanvas(const wxKeyEvent& event)
{
    queueOnCurrentCanvas(event);
}
