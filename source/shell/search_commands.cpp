/*
 * Runs the search commands and lists what they find. The searches take the current document, get
 * hits from the map search functions and hand them to showHits, which fetches the pane through
 * showSearchWindow, empties it and fills it. The jump command leaves the pane alone and selects
 * the chosen brush in a palette.
 */
#include "shell/search_commands.h"
#include "shell/menu_action_binding.h"

#include "editing/map_document.h"
#include "editing/tileset.h"
#include "gui/find_brush_dialog.h"
#include "gui/find_item_dialog.h"
#include "gui/search_result_window.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "shell/core/map_search.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"

#include <wx/aui/framemanager.h>

#include <memory>

using namespace MenuAction;

SearchCommands::SearchCommands(MainFrame& frame) : frame_(frame)
{
    bindMenuAction(frame_, FIND_ITEM, &SearchCommands::onFindItem, this);
    // One handler serves these five actions and tells them apart by the event's id.
    for (int action : {SEARCH_EVERYTHING, SEARCH_UNIQUE, SEARCH_ACTION, SEARCH_CONTAINER, SEARCH_WRITEABLE}) {
        bindMenuAction(frame_, action, &SearchCommands::onSpecialSearch, this);
    }
    bindMenuAction(frame_, JUMP_TO_BRUSH, &SearchCommands::onJumpToBrush, this);
}

SearchResultWindow* SearchCommands::showSearchWindow()
{
    wxAuiManager& docking = frame_.dockingManager();
    if (resultPane_) {
        docking.GetPane(resultPane_.get()).Show();
    } else {
        // The frame, as parent, owns the window; the weak reference does not keep it alive, and
        // once it is null the next search makes a new pane.
        resultPane_ = new SearchResultWindow(&frame_, workbench().maps());
        docking.AddPane(resultPane_.get(), wxAuiPaneInfo().Caption("Search Results"));
    }
    // The manager shows a pane's changed state only when it lays out the frame again.
    docking.Update();
    return resultPane_.get();
}

void SearchCommands::showHits(const std::vector<SearchHit>& hits)
{
    SearchResultWindow* pane = showSearchWindow();
    pane->clear();
    for (const SearchHit& hit : hits) {
        pane->addPosition(hit.description, hit.position.x, hit.position.y, hit.position.z);
    }
}

void SearchCommands::onFindItem(wxCommandEvent&)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    if (!document) {
        return;
    }
    int itemId = 0;
    {
        FindItemDialog dialog(&frame_, "Search for Item");
        dialog.ShowModal();
        itemId = dialog.getResultId();
    }
    // With id 0 no search runs, so the hits of the previous one stay listed.
    if (itemId != 0) {
        showHits(findItemHits(document->getMap(), static_cast<uint16_t>(itemId)));
    }
}

void SearchCommands::onSpecialSearch(wxCommandEvent& event)
{
    MapDocument* document = workbench().maps().getCurrentDocument();
    // A menu id is the action number plus MENU_ACTION_ID_BASE, so the subtraction gives the action
    // back. The optional is empty for an action that is no special search.
    const std::optional<SpecialItemSearch> switches = specialSearchOfAction(event.GetId() - MENU_ACTION_ID_BASE);
    if (document && switches) {
        showHits(findSpecialHits(document->getMap(), *switches));
    }
}

void SearchCommands::onJumpToBrush(wxCommandEvent&)
{
    if (getLoadedClientReleaseId() == 0) {
        return;
    }
    const bool raw = settings().getInteger(SettingId::JUMP_USE_RAW) != 0;
    std::unique_ptr<FindDialog> dialog;
    if (raw) {
        dialog = std::make_unique<FindItemDialog>(&frame_, "Jump to Item");
    } else {
        dialog = std::make_unique<FindBrushDialog>(&frame_, "Jump to Brush");
    }
    dialog->ShowModal();
    Brush* brush = dialog->getResultBrush();
    // The dialog is gone before the palette changes. The brush pointer is used after that, so it
    // must not point at something the dialog owns.
    dialog.reset();
    if (brush) {
        workbench().palettes().selectBrushInPalette(brush, raw ? PaletteKind::Raw : PaletteKind::None);
    }
}
