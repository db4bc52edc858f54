// The context menu of the map canvas in the running editor: popped up over
// the canvas for the current selection, its Paste places the copy buffer at
// the tile where it was opened.
#include "editor_session.h"

#include "editing/copy_buffer.h"
#include "editing/map_document.h"
#include "model/item.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_map.h"
#include "shell/core/workbench.h"
#include "view/core/map_popup_entries.h"
#include "view/map_canvas.h"
#include "view/map_popup_menu.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/uiaction.h>

#include <gtest/gtest.h>

TEST(MapPopupMenu, OpenedOverTheCanvasItsPastePlacesTheCopyAtTheTileUnderIt)
{
    EditorSession editor;
    editor.start({editor.sampleMap("sample.otbm")});
    auto* tab = dynamic_cast<MapTab*>(editor.tabs().getCurrentTab());
    ASSERT_NE(tab, nullptr);
    MapCanvas& canvas = *tab->getCanvas();
    MapDocument& document = *tab->getDocument();

    // Coins on a selected tile, copied.
    workbench().switchToSelectionMode();
    Tile* coins = document.getMap().getOrCreateTile(Position(30, 30, 7));
    coins->addItem(Item::create(SampleMapItem::coins));
    coins->update();
    Selection& selection = document.getSelection();
    selection.start();
    selection.addTile(coins);
    selection.finish();
    canvas.popupMenu().update();
    EXPECT_TRUE(canvas.popupMenu().IsEnabled(MapPopupId::COPY));
    EXPECT_FALSE(canvas.popupMenu().IsEnabled(MapPopupId::PASTE));
    EXPECT_NE(canvas.popupMenu().FindItem(MapPopupId::SELECT_RAW), nullptr);
    wxCommandEvent copy(wxEVT_MENU, MapPopupId::COPY);
    canvas.GetEventHandler()->ProcessEvent(copy);
    ASSERT_EQ(workbench().getCopyBuffer().getTiles().getTileCount(), 1u);

    // In drawing mode (which empties the selection) the menu pops up over a
    // canvas pixel; a press of Escape closes it.
    workbench().switchToDrawingMode();
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    closer.Start(300);
    const wxPoint opened(40, 50);
    canvas.showPopupMenu(opened);
    closer.Stop();
    EXPECT_EQ(canvas.popupMenu().GetMenuItemCount(), 4u);
    EXPECT_FALSE(canvas.popupMenu().IsEnabled(MapPopupId::CUT));
    EXPECT_TRUE(canvas.popupMenu().IsEnabled(MapPopupId::PASTE));

    wxCommandEvent paste(wxEVT_MENU, MapPopupId::PASTE);
    canvas.GetEventHandler()->ProcessEvent(paste);
    const TilePoint under = canvas.screenToMap(opened.x, opened.y);
    const Tile* pasted = document.getMap().getTile(Position(under.x, under.y, canvas.getFloor()));
    ASSERT_NE(pasted, nullptr);
    ASSERT_FALSE(pasted->items.empty());
    EXPECT_EQ(pasted->items.back()->getId(), SampleMapItem::coins);
}
