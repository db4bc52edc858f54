// The context menu of the map canvas in the running editor: popped up over
// the canvas for the current selection, its Paste places the copy buffer at
// the tile where it was opened.
#include "editor_session.h"

#include "editing/copy_buffer.h"
#include "editing/item_brushes.h"
#include "editing/map_document.h"
#include "model/item.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/sample_dat.h"
#include "sample/sample_items.h"
#include "sample/sample_map.h"
#include "shell/core/workbench.h"
#include "view/core/map_popup_entries.h"
#include "view/map_canvas.h"
#include "view/map_popup_menu.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"


#include <gtest/gtest.h>

namespace {

class MapPopupMenuTest : public ::testing::Test {
protected:
    MapPopupMenuTest()
    {
        editor.start({editor.sampleMap("sample.otbm")});
        tab = dynamic_cast<MapTab*>(editor.tabs().getCurrentTab());
        workbench().brush().switchToSelectionMode();
    }

    MapCanvas& canvas() const { return *tab->getCanvas(); }
    MapDocument& document() const { return *tab->getDocument(); }

    // A tile at 30:30:7 with the item on its ground, selected as a whole or
    // only the item.
    void selectItemOnTile(uint16_t id, bool wholeTile)
    {
        Tile* tile = document().getMap().getOrCreateTile(Position(30, 30, 7));
        tile->addItem(Item::create(id));
        tile->update();
        Selection& selection = document().getSelection();
        selection.start();
        if (wholeTile) {
            selection.addTile(tile);
        } else {
            selection.addItem(tile, tile->items.back());
        }
        selection.finish();
        canvas().popupMenu().update();
    }

    void choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        canvas().GetEventHandler()->ProcessEvent(event);
    }

    EditorSession editor;
    MapTab* tab = nullptr;
};

} // namespace

TEST_F(MapPopupMenuTest, OpenedOverTheCanvasItsPastePlacesTheCopyAtTheTileUnderIt)
{
    ASSERT_NE(tab, nullptr);
    selectItemOnTile(SampleMapItem::coins, true);
    MapPopupMenu& menu = canvas().popupMenu();
    EXPECT_TRUE(menu.IsEnabled(MapPopupId::COPY));
    // The copy buffer is the editor's one clipboard: tests run before this
    // one in the same process may have filled it.
    EXPECT_EQ(menu.IsEnabled(MapPopupId::PASTE), workbench().getCopyBuffer().getTiles().getTileCount() > 0);
    EXPECT_NE(menu.FindItem(MapPopupId::SELECT_RAW), nullptr);
    choose(MapPopupId::COPY);
    ASSERT_EQ(workbench().getCopyBuffer().getTiles().getTileCount(), 1u);

    // In drawing mode (which empties the selection) the menu pops up over a
    // canvas pixel; a press of Escape closes it.
    workbench().brush().switchToDrawingMode();
    const wxPoint opened(40, 50);
    const TilePoint under = canvas().screenToMap(opened.x, opened.y);
    {
        PopupMenuCloser closer;
        canvas().showPopupMenu(opened);
    }
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_FALSE(menu.IsEnabled(MapPopupId::CUT));
    EXPECT_TRUE(menu.IsEnabled(MapPopupId::PASTE));

    choose(MapPopupId::PASTE);
    const Tile* pasted = document().getMap().getTile(Position(under.x, under.y, canvas().getFloor()));
    ASSERT_NE(pasted, nullptr);
    ASSERT_FALSE(pasted->items.empty());
    EXPECT_EQ(pasted->items.back()->getId(), SampleMapItem::coins);
}

TEST_F(MapPopupMenuTest, SelectRawChoosesTheRawBrushOfTheSelectedItemInThePalette)
{
    ASSERT_NE(tab, nullptr);
    // An item of the palette's "Items" tileset, which lists it as RAW too.
    const uint16_t listed = firstSampleItemId(SampleObjectKind::Item) + sampleServerIdOffset;
    selectItemOnTile(listed, false);
    ASSERT_NE(canvas().popupMenu().FindItem(MapPopupId::SELECT_RAW), nullptr);
    EXPECT_EQ(canvas().popupMenu().FindItem(MapPopupId::ROTATE_ITEM), nullptr);

    choose(MapPopupId::SELECT_RAW);
    Brush* rawBrush = rawBrushOf(*Item::create(listed));
    ASSERT_NE(rawBrush, nullptr);
    EXPECT_EQ(workbench().brush().getCurrentBrush(), rawBrush);
    EXPECT_EQ(workbench().brush().getEditMode(), DRAWING_MODE);
}
