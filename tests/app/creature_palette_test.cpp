// The creature page as a user meets it on the sample map: a spawn placed with
// "Place Spawn" and a creature beside it with "Place Creature", saved into
// the spawn file with the spawn time and the radius the fields held; Undo
// takes each placement back; a map with a placement asks to be saved.
#include "editor_session.h"

#include "editing/action_queue.h"
#include "editing/brush_registry.h"
#include "editing/map_document.h"
#include "editing/spawn_brush.h"
#include "gui/brush_size_panel.h"
#include "gui/creature_palette_panel.h"
#include "gui/dc_button.h"
#include "gui/palette_window.h"
#include "model/creature.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/spawn.h"
#include "model/text_helpers.h"
#include "model/tile.h"
#include "model/xml_helpers.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_menu_bar.h"
#include "view/map_canvas.h"
#include "view/map_tab.h"
#include "view/map_tabbook.h"

#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <map>

using namespace MenuAction;

namespace {

// The first tile of the sample map's rectangle on floor 7.
constexpr int ORIGIN = 100;

// The spawn file's entries as "name x y z spawntime" under the spawn's
// "centerx centery centerz radius".
std::multimap<std::string, std::string> readSpawnFile(const std::string& fileName)
{
    std::multimap<std::string, std::string> entries;
    const XmlDocument document(xmlReadFile(fileName.c_str(), nullptr, XML_PARSE_NONET));
    xmlNode* root = document.get() ? xmlDocGetRootElement(document.get()) : nullptr;
    const auto attribute = [](xmlNode* node, const char* name) {
        xmlChar* value = xmlGetProp(node, xmlText(name));
        std::string text = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return text;
    };
    for (xmlNode* spawn = root ? root->children : nullptr; spawn; spawn = spawn->next) {
        if (spawn->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string centre = attribute(spawn, "centerx") + " " + attribute(spawn, "centery") + " " +
                                   attribute(spawn, "centerz") + " " + attribute(spawn, "radius");
        for (xmlNode* creature = spawn->children; creature; creature = creature->next) {
            if (creature->type == XML_ELEMENT_NODE) {
                entries.emplace(centre, attribute(creature, "name") + " " + attribute(creature, "x") + " " +
                                            attribute(creature, "y") + " " + attribute(creature, "z") + " " +
                                            attribute(creature, "spawntime"));
            }
        }
    }
    return entries;
}

class CreaturePaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mapFile = editor.sampleMap("sample.otbm");
        editor.start({mapFile});
        ASSERT_NE(getLoadedClientReleaseId(), 0) << "the sample client did not load";
        ASSERT_NE(tab(), nullptr);
        palette = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
        ASSERT_NE(palette, nullptr);
        // The user picks the creature page from the palette's choice.
        for (std::size_t i = 0; i < palette->pageBook()->GetPageCount(); ++i) {
            if (palette->pageBook()->GetPage(i) == palette->page(PaletteKind::Creature)) {
                palette->pageBook()->SetSelection(i);
            }
        }
        EditorSession::settle();
        page = dynamic_cast<CreaturePalettePanel*>(palette->page(PaletteKind::Creature));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(palette->getSelectedKind(), PaletteKind::Creature);
        // The rectangle's corner in the canvas's corner.
        tab()->scrollTo(ORIGIN * 32, ORIGIN * 32, false);
        EditorSession::settle();
        ASSERT_TRUE(findPlace());
    }

    MapTab* tab() const { return dynamic_cast<MapTab*>(editor.tabs().getCurrentTab()); }
    MapDocument& document() const { return *tab()->getDocument(); }
    Map& map() const { return document().getMap(); }
    const Tile* tileAt(int x, int y) const { return map().getTileAt(x, y, 7); }

    // Where a creature may stand once a spawn is there: ground, nothing that
    // blocks, no house, no protection zone, no spawn or creature yet.
    bool freeGround(int x, int y) const
    {
        const Tile* tile = tileAt(x, y);
        return tile && tile->hasGround() && !tile->isBlocking() && !tile->isHouseTile() &&
               !tile->isProtectionZone() && !tile->spawn && !tile->creature;
    }
    bool findPlace()
    {
        for (int y = ORIGIN + 2; y < ORIGIN + 12; ++y) {
            for (int x = ORIGIN + 2; x < ORIGIN + 12; ++x) {
                if (freeGround(x, y) && freeGround(x + 1, y)) {
                    spawnX = x;
                    spawnY = y;
                    return true;
                }
            }
        }
        return false;
    }

    // A click on the tile of floor 7, as the pointer gives it.
    void clickTile(int x, int y)
    {
        MapCanvas& canvas = *tab()->getCanvas();
        const wxPoint at((x - ORIGIN) * 32 + 16, (y - ORIGIN) * 32 + 16);
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(&canvas);
            event.SetPosition(at);
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            canvas.GetEventHandler()->ProcessEvent(event);
        }
        EditorSession::settle();
    }
    // A value typed into a spin field and taken by it.
    static void typeInto(wxSpinCtrl& field, int value)
    {
        field.SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, field.GetId());
        event.SetEventObject(&field);
        event.SetPosition(value);
        field.GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
    }
    static void press(wxToggleButton& toggle)
    {
        toggle.SetValue(!toggle.GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle.GetId());
        event.SetEventObject(&toggle);
        event.SetInt(toggle.GetValue());
        toggle.GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
    }
    // The entry of that name picked in a choice or a list, as a click does.
    static void pick(wxControlWithItems& control, wxEventType type, const std::string& name)
    {
        const int index = control.FindString(wxString::FromUTF8(name), true);
        ASSERT_NE(index, wxNOT_FOUND) << name;
        control.SetSelection(index);
        wxCommandEvent event(type, control.GetId());
        event.SetEventObject(&control);
        event.SetInt(index);
        control.GetEventHandler()->ProcessEvent(event);
        EditorSession::settle();
    }
    // A spawn of radius 3 and, one tile east of it, the creature of the
    // "Others" tileset whose name is not ASCII, respawning after 90 seconds.
    void placeSpawnAndCreature()
    {
        press(*page->spawnToggle());
        typeInto(*page->spawnSizeField(), 3);
        ASSERT_EQ(workbench().brush().getCurrentBrush(), brushRegistry().builtins().spawn);
        ASSERT_EQ(workbench().brush().getBrushSize(), 3);
        clickTile(spawnX, spawnY);
        pick(*page->tilesetChoice(), wxEVT_CHOICE, "Others");
        pick(*page->creatureList(), wxEVT_LISTBOX, "Fjällräv");
        typeInto(*page->spawnTimeField(), 90);
        ASSERT_TRUE(page->creatureToggle()->GetValue());
        ASSERT_FALSE(page->spawnToggle()->GetValue());
        clickTile(spawnX + 1, spawnY);
    }

    EditorSession editor;
    std::string mapFile;
    PaletteWindow* palette = nullptr;
    CreaturePalettePanel* page = nullptr;
    int spawnX = 0;
    int spawnY = 0;
};

} // namespace

TEST_F(CreaturePaletteTest, TheSpawnAndItsCreatureAreSavedWithTheirSpawnTimeAndRadius)
{
    // The page lists the tilesets with creatures, the generated ones among
    // them, and starts placing the first creature of the first.
    EXPECT_NE(page->tilesetChoice()->FindString("NPCs", true), wxNOT_FOUND);
    EXPECT_NE(page->tilesetChoice()->FindString("Others", true), wxNOT_FOUND);
    EXPECT_TRUE(page->creatureToggle()->GetValue());
    EXPECT_EQ(page->creatureList()->GetSelection(), 0);
    EXPECT_EQ(page->spawnTimeField()->GetMin(), 0);
    EXPECT_EQ(page->spawnTimeField()->GetMax(), 3600);

    placeSpawnAndCreature();
    const Tile* centre = tileAt(spawnX, spawnY);
    ASSERT_TRUE(centre && centre->spawn);
    EXPECT_EQ(centre->spawn->radius, 3);
    const Tile* beside = tileAt(spawnX + 1, spawnY);
    ASSERT_TRUE(beside && beside->creature);
    EXPECT_EQ(beside->creature->name, "Fjällräv");
    EXPECT_EQ(beside->creature->spawnTime, 90);

    editor.choose(SAVE);
    EXPECT_TRUE(editor.dialogs.shown.empty()) << editor.dialogs.shown.front().message;
    const std::string spawnFile = editor.folder().file(map().getSpawnFilename());
    const auto entries = readSpawnFile(spawnFile);
    const std::string spawnKey = intToString(spawnX) + " " + intToString(spawnY) + " 7 3";
    ASSERT_EQ(entries.count(spawnKey), 1u) << spawnFile;
    EXPECT_EQ(entries.find(spawnKey)->second, "Fjällräv 1 0 7 90");
}

TEST_F(CreaturePaletteTest, UndoTakesEachPlacementBack)
{
    const std::size_t steps = document().getActionQueue().size();
    placeSpawnAndCreature();
    ASSERT_EQ(document().getActionQueue().size(), steps + 2);
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return editor.menus().isItemEnabled(UNDO); }));
    editor.choose(UNDO);
    EXPECT_EQ(tileAt(spawnX + 1, spawnY)->creature, nullptr);
    ASSERT_NE(tileAt(spawnX, spawnY)->spawn, nullptr);
    editor.choose(UNDO);
    EXPECT_EQ(tileAt(spawnX, spawnY)->spawn, nullptr);
    EXPECT_EQ(map().getTileAt(spawnX + 1, spawnY, 7)->cell->getSpawnCount(), 0);
}

TEST_F(CreaturePaletteTest, ClosingAfterAPlacementAsksToSave)
{
    placeSpawnAndCreature();
    editor.dialogs.answers.push_back(wxID_CANCEL);
    editor.choose(CLOSE);
    EXPECT_EQ(editor.dialogs.titles(), std::vector<std::string>{"Save changes"});
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
}

TEST_F(CreaturePaletteTest, TheSpawnSizeIsTheBrushSizeWhileThePageIsActive)
{
    // Another palette shows its terrain page; 7 is none of its sizes.
    editor.choose(NEW_PALETTE);
    auto* other = dynamic_cast<PaletteWindow*>(workbench().palettes().getActivePalette());
    ASSERT_TRUE(other && other != palette);
    typeInto(*page->spawnSizeField(), 7);
    EXPECT_EQ(workbench().brush().getBrushSize(), 7);
    EXPECT_EQ(workbench().palettes().getActivePalette(), palette);
    BrushSizePanel* sizes = nullptr;
    for (PalettePanel* tool : other->page(PaletteKind::Terrain)->toolPanels()) {
        sizes = sizes ? sizes : dynamic_cast<BrushSizePanel*>(tool);
    }
    ASSERT_TRUE(sizes && !sizes->sizeButtons().empty());
    EXPECT_TRUE(sizes->sizeButtons()[0]->isPressed()); // "Brush size 1"
    // The spawn brush paints squares, whatever shape the size panels chose.
    press(*page->spawnToggle());
    EXPECT_EQ(workbench().brush().getBrushShape(), BrushShape::SQUARE);
}
