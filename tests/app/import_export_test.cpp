// The File menu's import map and export minimap dialogs, filled and confirmed
// as a user does: the merged tiles arrive at the offset with the houses and
// spawns the options ask for, and the minimap pictures are written per floor.
#include "editor_session.h"

#include "editing/map_document.h"
#include "files/map_open_file.h"
#include "files/minimap_export.h"
#include "gui/export_minimap_window.h"
#include "gui/import_map_window.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/tile_iterator.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "support/file_contents.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace MenuAction;

namespace {

// The search stays below the dialog and goes by the window name a control was given, so the names
// used in these tests must match those set by the two dialogs. A control of another type under
// that name counts as not found, and the failure prints the name.
template <typename Control>
Control& control(wxDialog& dialog, const char* name)
{
    auto* found = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, &dialog));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Picks a choice entry as a click in its list does.
void choose(wxDialog& dialog, const char* name, int entry)
{
    auto& choice = control<wxChoice>(dialog, name);
    choice.SetSelection(entry);
    // SetSelection sends no event by itself, so the handler of the dialog would not learn of the
    // new entry. ProcessEvent returns after the handlers have run, so callers can check the effect
    // right away.
    wxCommandEvent changed(wxEVT_CHOICE, choice.GetId());
    changed.SetEventObject(&choice);
    changed.SetInt(entry);
    choice.GetEventHandler()->ProcessEvent(changed);
}

// The offsets are text, as in the dialog's fields, so that values out of range can be entered too.
// The two numbers are entries of the choices, counted from 0.
struct ImportFields {
    std::string fileName;
    std::string offsetX = "0";
    std::string offsetY = "0";
    int houses = 0;
    int spawns = 0;
};

using Filler = std::function<bool(DialogAnswerer&, wxDialog&)>;

// The filler keeps its own copy of the fields: it runs later, while the menu choice is being
// handled, when the caller's temporary is long gone.
Filler fillImport(const ImportFields& fields)
{
    return [fields](DialogAnswerer& answerer, wxDialog& dialog) {
        // Another dialog in front, such as an error message, is declined: the filler stays first
        // in the queue and the dialog gets an ordinary answer instead.
        if (!dynamic_cast<ImportMapWindow*>(&dialog)) {
            return false;
        }
        control<wxTextCtrl>(dialog, "file").SetValue(wxString::FromUTF8(fields.fileName));
        control<wxTextCtrl>(dialog, "x_offset").SetValue(fields.offsetX);
        control<wxTextCtrl>(dialog, "y_offset").SetValue(fields.offsetY);
        choose(dialog, "house_import", fields.houses);
        choose(dialog, "spawn_import", fields.spawns);
        answerer.press(dialog, wxID_OK);
        return true;
    };
}

// The option is the entry of the choice: 0 writes all floors, 1 the ground floor and 2 the one
// given as the last argument, which matters for 2 only.
Filler fillExport(const std::string& pattern, int floorOption, int floor = 7)
{
    return [pattern, floorOption, floor](DialogAnswerer& answerer, wxDialog& dialog) {
        if (!dynamic_cast<ExportMiniMapWindow*>(&dialog)) {
            return false;
        }
        control<wxTextCtrl>(dialog, "file").SetValue(wxString::FromUTF8(pattern));
        // The floor field is there only for "Specific floor".
        EXPECT_FALSE(control<wxSpinCtrl>(dialog, "floor").IsEnabled());
        // Entry 2 is chosen first whatever option is wanted, so every run sees the floor field
        // switched on, and with 0 or 1 switched off again.
        choose(dialog, "floor_option", 2);
        EXPECT_TRUE(control<wxSpinCtrl>(dialog, "floor").IsEnabled());
        choose(dialog, "floor_option", floorOption);
        EXPECT_EQ(control<wxSpinCtrl>(dialog, "floor").IsEnabled(), floorOption == 2);
        control<wxSpinCtrl>(dialog, "floor").SetValue(floor);
        answerer.press(dialog, wxID_OK);
        return true;
    };
}

// Takes the import dialog and leaves its fields as they are.
Filler cancelImport()
{
    return [](DialogAnswerer& answerer, wxDialog& dialog) {
        if (!dynamic_cast<ImportMapWindow*>(&dialog)) {
            return false;
        }
        answerer.press(dialog, wxID_CANCEL);
        return true;
    };
}

Map& currentMap()
{
    return workbench().maps().getCurrentDocument()->getMap();
}

// The map file as the editor reads it, for comparing.
std::unique_ptr<Map> readMap(const std::string& path)
{
    auto map = std::make_unique<Map>();
    EXPECT_TRUE(openMapFile(*map, path, false)) << map->getError();
    return map;
}

// Looks up each source tile at its moved place: with 30 and -40 the tile at 100,100,7 must lie at
// 130,60,7. Tiles the target has beyond these go unnoticed, so a caller that cares compares the
// tile counts as well. House ids must arrive unchanged, even when the houses themselves are not
// imported.
void expectTilesMoved(const Map& source, const Map& target, int dx, int dy)
{
    uint64_t compared = 0;
    for (TileIterator it = source.begin(), end = source.end(); !(it == end); it.advance(), ++compared) {
        const Tile& tile = *it->tile;
        const Position moved(tile.getX() + dx, tile.getY() + dy, tile.getZ());
        const Tile* arrived = target.getTile(moved);
        ASSERT_NE(arrived, nullptr) << moved.x << "," << moved.y << "," << moved.z;
        // Both tiles have ground or neither has; the ids can then be compared after asking only
        // one of them.
        ASSERT_EQ(bool(arrived->ground), bool(tile.ground));
        if (tile.ground) {
            EXPECT_EQ(arrived->ground->getId(), tile.ground->getId());
        }
        EXPECT_EQ(arrived->items.size(), tile.items.size());
        EXPECT_EQ(arrived->houseId, tile.houseId);
    }
    // Without this an empty source would pass, as the loop would compare nothing.
    EXPECT_GT(compared, 1000u);
}

} // namespace

TEST(ImportMap, TheDialogMergesTheFileAtItsOffsetWithHousesAndSpawns)
{
    EditorSession editor;
    const std::string other = editor.sampleMap("other.otbm");
    editor.start();
    ASSERT_EQ(currentMap().getTileCount(), 0u);
    // A missing file is refused over the dialog, which stays open for the
    // next try.
    editor.dialogs.fillers.push_back(fillImport({editor.folder().file("missing.otbm"), "10", "10"}));
    // One above the upper limit of 65000.
    editor.dialogs.fillers.push_back(fillImport({other, "65001", "0"}));
    editor.dialogs.fillers.push_back(fillImport({other, "30", "-40"}));
    // One choice of the menu item uses up all three fillers: after each refusal the message is
    // cancelled, the import dialog is in front again and the next filler gets it.
    editor.choose(IMPORT_MAP);
    EXPECT_TRUE(editor.dialogs.fillers.empty());
    const std::vector<DialogAnswerer::Shown>& shown = editor.dialogs.shown;
    // Other dialogs may come between the refusals and the end, so the last message is taken from
    // the back instead of by its index.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].message, "The specified map file doesn't exist");
    EXPECT_EQ(shown[1].message, "The specified x offset needs to be in the range -65000 to 65000");
    EXPECT_EQ(shown.back().title, "Success");
    EXPECT_EQ(shown.back().message, "Map imported successfully, 0 tiles were discarded as invalid.");

    const std::unique_ptr<Map> source = readMap(other);
    expectTilesMoved(*source, currentMap(), 30, -40);
    // The map was empty before, so equal counts mean that nothing but the moved tiles was added.
    EXPECT_EQ(currentMap().getTileCount(), source->getTileCount());
    EXPECT_EQ(currentMap().houses().size(), source->houses().size());
    EXPECT_GT(currentMap().houses().size(), 0u);
    ASSERT_EQ(currentMap().spawnPositions().size(), source->spawnPositions().size());
    EXPECT_GT(currentMap().spawnPositions().size(), 0u);
    for (const Position& spawn : source->spawnPositions()) {
        EXPECT_EQ(currentMap().spawnPositions().count(Position(spawn.x + 30, spawn.y - 40, spawn.z)), 1u);
    }
    // The merge cannot be undone; the map is changed.
    EXPECT_FALSE(workbench().maps().getCurrentDocument()->getActionQueue().canUndo());
    EXPECT_TRUE(currentMap().hasChanged());
}

TEST(ImportMap, HousesAndSpawnsStayOutWhenTheOptionsSaySoAndCancelChangesNothing)
{
    EditorSession editor;
    const std::string other = editor.sampleMap("other.otbm");
    editor.start();
    editor.dialogs.fillers.push_back(cancelImport());
    editor.choose(IMPORT_MAP);
    EXPECT_EQ(currentMap().getTileCount(), 0u);
    // A dialog taken by a filler is not recorded, so an empty list means that cancelling brought
    // up no message.
    EXPECT_TRUE(editor.dialogs.shown.empty());

    ImportFields fields{other, "5", "7"};
    // Entry 3 leaves the houses out and entry 1 of the other choice the spawns; the tiles still
    // arrive.
    fields.houses = 3;
    fields.spawns = 1;
    editor.dialogs.fillers.push_back(fillImport(fields));
    editor.choose(IMPORT_MAP);
    ASSERT_FALSE(editor.dialogs.shown.empty());
    EXPECT_EQ(editor.dialogs.shown.back().title, "Success");
    const std::unique_ptr<Map> source = readMap(other);
    expectTilesMoved(*source, currentMap(), 5, 7);
    EXPECT_EQ(currentMap().houses().size(), 0u);
    EXPECT_TRUE(currentMap().spawnPositions().empty());
}

TEST(ExportMinimap, TheDialogWritesOnePictureAFloor)
{
    EditorSession editor;
    editor.start({editor.sampleMap("sample.otbm")});
    const MapDocument& document = *workbench().maps().getCurrentDocument();
    // A folder of its own, so that listing it finds the exported pictures and nothing else.
    const fs::path out = editor.folder().path() / "out";
    fs::create_directory(out);
    const std::string pattern = (out / "floor%d.bmp").string();

    // A relative pattern is refused over the dialog; the corrected one
    // writes all sixteen floors.
    editor.dialogs.fillers.push_back(fillExport("floor%d.bmp", 0));
    editor.dialogs.fillers.push_back(fillExport(pattern, 0));
    editor.choose(EXPORT_MINIMAP);
    EXPECT_TRUE(editor.dialogs.fillers.empty());
    ASSERT_EQ(editor.dialogs.shown.size(), 1u);
    EXPECT_EQ(editor.dialogs.shown[0].message, "Output filename must be absolute.");
    std::map<std::string, std::string> files = readFolder(out);
    ASSERT_EQ(files.size(), 16u);

    // Each picture is the one the minimap export writes of that floor.
    const fs::path reference = editor.folder().path() / "reference.bmp";
    // The reference picture is overwritten in each round and lies outside the output folder, where
    // it would upset the file counts.
    for (int floor : {0, 7, 8, 15}) {
        ASSERT_EQ(exportMinimapBitmap(document.getMap(), reference.string(), floor, false),
                  MinimapExportResult::Written);
        EXPECT_EQ(files.at("floor" + std::to_string(floor) + ".bmp"), readFile(reference)) << floor;
    }
    // Guards against one and the same picture being written for every floor.
    EXPECT_NE(files.at("floor7.bmp"), files.at("floor0.bmp"));

    // Emptied before each further export, so that the count below tells of that export alone.
    fs::remove_all(out);
    fs::create_directory(out);
    editor.dialogs.fillers.push_back(fillExport(pattern, 1));
    editor.choose(EXPORT_MINIMAP);
    files = readFolder(out);
    ASSERT_EQ(files.size(), 1u);
    // For the ground floor the %d becomes "ground" instead of a number, while the picture is that
    // of floor 7.
    EXPECT_EQ(files.begin()->first, "floorground.bmp");
    ASSERT_EQ(exportMinimapBitmap(document.getMap(), reference.string(), 7, false), MinimapExportResult::Written);
    EXPECT_EQ(files.begin()->second, readFile(reference));

    fs::remove_all(out);
    fs::create_directory(out);
    // Floor 8 differs from the helper's default of 7, so the name shows that the value of the
    // field was used.
    editor.dialogs.fillers.push_back(fillExport(pattern, 2, 8));
    editor.choose(EXPORT_MINIMAP);
    files = readFolder(out);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "floor8.bmp");
    // Still the one refusal from the start: none of the successful exports opened a message.
    EXPECT_EQ(editor.dialogs.shown.size(), 1u);
}
