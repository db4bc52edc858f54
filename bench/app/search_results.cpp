// How long a user waits for a map search: from the menu command to its hits
// drawn in the "Search Results" pane, on the real map of the data folder
// (Find Everything), and on the same map with an action id on every item, a
// search without a limit whose hits are every item of the map (Find Action).
// Run it with a display (xvfb-run -a build/bench/bench_search_results).
#include "app/editor_bench.h"

#include "editing/map_document.h"
#include "gui/search_result_window.h"
#include "model/tile.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"

#include <wx/aui/framemanager.h>
#include <wx/listctrl.h>

#include <cstdio>

namespace {

SearchResultWindow* resultPane(MainFrame& frame)
{
    wxAuiPaneInfoArray& panes = frame.dockingManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes[i].caption == "Search Results") {
            return dynamic_cast<SearchResultWindow*>(panes[i].window);
        }
    }
    return nullptr;
}

// Chooses the menu command and draws the pane; prints the hits and the time.
bool timeSearch(MainFrame& frame, int actionId, const std::string& name)
{
    const Clock::time_point start = Clock::now();
    wxCommandEvent choose(wxEVT_MENU, MENU_ACTION_ID_BASE + actionId);
    choose.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(choose);
    SearchResultWindow* pane = resultPane(frame);
    if (!pane) {
        return false;
    }
    pane->list()->Update();
    const double seconds = secondsSince(start);
    std::printf("%s_hits %d hits\n", name.c_str(), pane->list()->GetItemCount());
    std::printf("%s_to_pane %.1f ms\n", name.c_str(), seconds * 1000.0);
    return pane->list()->GetItemCount() > 0;
}

void giveEveryItemAnActionId(Map& map)
{
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        Tile& tile = *it->tile;
        if (tile.ground) {
            tile.ground->setActionId(100);
        }
        for (Item* item : tile.items) {
            item->setActionId(100);
        }
    }
}

} // namespace

int main(int, char** argv)
{
    ScratchFolder folder;
    const std::vector<fs::path> maps = realMapsIn(realDataFolder());
    if (maps.empty() || !writeEditorFolder(folder.path, true)) {
        std::fprintf(stderr, "cannot write the editor folder or find a real map\n");
        return 1;
    }
    MainFrame& frame = startIn(folder.path, 1, argv);
    auto frontEnd = std::make_unique<AnsweringFrontEnd>();
    frontEnd->setMainFrame(&frame);
    workbench().frontEnd().setFrontEnd(std::move(frontEnd));
    if (!workbench().maps().loadMap(maps[0].string()) || !workbench().maps().getCurrentDocument()) {
        std::fprintf(stderr, "cannot open %s\n", maps[0].string().c_str());
        return 1;
    }
    runUntilShown(frame);
    Map& map = workbench().maps().getCurrentDocument()->getMap();
    std::printf("real_map_tiles %llu tiles\n", static_cast<unsigned long long>(map.getTileCount()));
    bool ok = timeSearch(frame, MenuAction::SEARCH_EVERYTHING, "find_everything_real");
    giveEveryItemAnActionId(map);
    ok = timeSearch(frame, MenuAction::SEARCH_ACTION, "find_action_every_item") && ok;
    std::fflush(stdout);
    // The editor's windows go with the process.
    _exit(ok ? 0 : 1);
}
