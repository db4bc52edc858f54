// Editing whole real maps: everything selected, then copied onto an empty
// map, moved, or put through a chain of edits that is undone again. Each
// must keep every tile's items, house id and flags, the houses and the
// spawns. Skipped when the real-data folder holds no maps.
#include "editing_fixture.h"

#include "files/iomap_otbm.h"
#include "files/map_open_file.h"
#include "model/container.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "support/file_contents.h"
#include "support/real_data.h"
#include "support/temp_dir.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Writes an item as text that can be compared: id and subtype, then each attribute as key=type
// followed by its value if that is a string or an integer; for other types only the type number
// appears. A container adds its contents in brackets by calling this function again, so nesting is
// kept, and an empty one still shows " [ ]".
void describeItem(std::ostream& out, const Item& item)
{
    out << " " << item.getId() << "/" << item.getSubtype();
    if (const auto* attributes = item.getAttributeMap()) {
        for (const auto& [key, value] : *attributes) {
            out << " " << key << "=" << int(value.getType());
            if (const std::string* text = value.getString()) {
                out << "'" << *text << "'";
            } else if (auto number = value.getInteger()) {
                out << *number;
            }
        }
    }
    if (const auto* container = dynamic_cast<const Container*>(&item)) {
        out << " [";
        for (const std::unique_ptr<Item>& content : container->getContents()) {
            describeItem(out, *content);
        }
        out << " ]";
    }
}

// What a map keeps of each tile, by its position moved by the offset; tiles
// that hold nothing of their own are left out.
std::map<Position, std::string> tilesOf(const Map& map, const Position& offset = Position())
{
    std::map<Position, std::string> tiles;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        const Tile& tile = *it->tile;
        // Without this skip, a bare tile object present in only one of two maps would count as a
        // difference.
        if (!tile.ground && tile.items.empty() && !tile.creature && !tile.spawn && tile.houseId == 0 &&
            tile.mapFlags == 0) {
            continue;
        }
        std::ostringstream out;
        // The words between the parts keep them apart, so an item that moved from the ground slot
        // to the item list changes the text.
        out << "flags " << tile.mapFlags << " house " << tile.houseId << " ground";
        if (tile.ground) {
            describeItem(out, *tile.ground);
        }
        out << " items";
        for (const Item* item : tile.items) {
            describeItem(out, *item);
        }
        if (tile.creature) {
            out << " creature " << tile.creature->name << " " << tile.creature->spawnTime;
        }
        if (tile.spawn) {
            out << " spawn " << tile.spawn->radius;
        }
        const Position position = tile.getPosition();
        // One offset applies to all tiles, so two of them can never end up under the same key.
        tiles.emplace(Position(position.x + offset.x, position.y + offset.y, position.z + offset.z), out.str());
    }
    return tiles;
}

std::set<Position> shifted(const std::set<Position>& positions, const Position& offset)
{
    std::set<Position> moved;
    for (const Position& position : positions) {
        moved.insert(Position(position.x + offset.x, position.y + offset.y, position.z + offset.z));
    }
    return moved;
}

// Every house's tiles, by house id, moved by the offset.
std::map<uint32_t, std::set<Position>> houseTilesOf(const Map& map, const Position& offset = Position())
{
    std::map<uint32_t, std::set<Position>> houses;
    for (const auto& [id, house] : map.houses()) {
        // A house without tiles still gets an entry with an empty set, so a house lost on the way
        // shows up in the comparison.
        houses[id] = shifted(std::set<Position>(house->getTiles().begin(), house->getTiles().end()), offset);
    }
    return houses;
}

// Runs each test over all maps of the real-data folder, using the item types that belong to that
// data. The documents it creates share the fixture's copy buffer, clock and front end, so they
// must not outlive the test.
class RealMapEditsTest : public EditingTest {
protected:
    void SetUp() override
    {
        std::optional<RealData> found = findRealData();
        if (!found) {
            // Skipping in SetUp also keeps the test body from running, so the tests can rely on
            // data being filled.
            GTEST_SKIP() << noRealDataReason();
        }
        data = *found;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(loadRealItemTypes(data, itemTypes(), error, warnings)) << error;
        setLoadedClientReleaseId(realDataReleaseId(data));
        // Whole maps in one undo step each, all kept.
        settings().setInteger(SettingId::UNDO_MEM_SIZE, 1 << 20);
    }

    // A new document holding the map file, or an empty new one.
    std::unique_ptr<MapDocument> documentOf(const std::filesystem::path& path = {})
    {
        // Each document is built on the same copy buffer, which is what lets one be copied from
        // and another pasted into.
        auto opened = std::make_unique<MapDocument>(copyBuffer);
        opened->getActionQueue().setClock([this] { return clock; });
        if (!path.empty()) {
            // Yes to going on with a map made for a newer items.otb.
            frontEnd->messageAnswers.clear();
            // An answer is queued only if the map will ask. Clearing the list before and after the
            // load keeps an unused answer from being taken by a later dialog.
            if (realMapAsksToGoOn(path, itemTypes().majorVersion)) {
                frontEnd->messageAnswers.push_back(DIALOG_YES);
            }
            // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return
            // void.
            EXPECT_TRUE(openMapFile(opened->getMap(), path.string(), false)) << opened->getMap().getError();
            frontEnd->messageAnswers.clear();
        }
        return opened;
    }

    void selectAll(MapDocument& target)
    {
        // The additions have to stand between start and finish, which bracket one change of the
        // selection.
        Selection& all = target.getSelection();
        all.start();
        for (TileIterator it = target.getMap().begin(), end = target.getMap().end(); !(it == end); it.advance()) {
            all.addTile(it->tile.get());
        }
        all.finish();
    }

    // An offset that keeps every tile of the map on the map.
    static Position offsetWithin(const Map& map)
    {
        // The highest coordinates decide the direction on each axis. With highestX at
        // mapMaxCoordinate - 3 a shift of 3 still fits; one higher and it becomes -3. The steps
        // differ, 3 on x and 2 on y, so mixed-up axes would show, and the floor never changes.
        int32_t highestX = 0, highestY = 0;
        for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
            highestX = std::max(highestX, it->tile->getX());
            highestY = std::max(highestY, it->tile->getY());
        }
        return Position(highestX + 3 <= mapMaxCoordinate ? 3 : -3, highestY + 2 <= mapMaxCoordinate ? 2 : -2, 0);
    }

    // Writes in the map's own version. A failure is recorded here with the writer's message and
    // also returned, so that callers can stop before they read the file.
    bool saveInto(Map& map, const std::string& path)
    {
        IOMapOTBM io(map.getVersion());
        const bool saved = io.saveMap(map, wxFileName(wxString::FromUTF8(path)), false);
        EXPECT_TRUE(saved) << io.getError();
        return saved;
    }

    // Filled by SetUp; the tests walk its list of maps.
    RealData data;
};

TEST_F(RealMapEditsTest, EverythingCopiedOntoAnEmptyMapLandsShiftedAndWhole)
{
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<MapDocument> source = documentOf(path);
        selectAll(*source);
        copyBuffer.copy(*source, 7);
        const Position offset = offsetWithin(source->getMap());
        const Position& origin = copyBuffer.getOrigin();
        std::unique_ptr<MapDocument> target = documentOf();
        // Pasting at the buffer's origin plus the offset shifts every copied tile by exactly that
        // offset.
        pasteCopyBuffer(*target, copyBuffer, Position(origin.x + offset.x, origin.y + offset.y, origin.z));

        const std::map<Position, std::string> expected = tilesOf(source->getMap(), offset);
        const std::map<Position, std::string> pasted = tilesOf(target->getMap());
        // The loop below only walks the expected tiles, so a surplus tile in the target is noticed
        // by this count alone.
        EXPECT_EQ(pasted.size(), expected.size());
        size_t differing = 0;
        for (const auto& [position, tile] : expected) {
            auto found = pasted.find(position);
            if (found == pasted.end() || found->second != tile) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << position << " should hold " << tile << "\nbut holds "
                                                   << (found == pasted.end() ? "nothing" : found->second);
                // Stops after five differing tiles, as one mistake could otherwise print a whole
                // map.
                if (++differing == 5) {
                    break;
                }
            }
        }
        // The map's own list of spawn positions is compared as well, since the tile texts only
        // show the spawns on the tiles.
        EXPECT_EQ(target->getMap().spawnPositions(), shifted(source->getMap().spawnPositions(), offset));
    }
}

TEST_F(RealMapEditsTest, EverythingMovedSavesAndLoadsShiftedAndWhole)
{
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<MapDocument> edited = documentOf(path);
        const Position offset = offsetWithin(edited->getMap());
        // All expectations are taken before the move, because the move changes this very map.
        const std::map<Position, std::string> expected = tilesOf(edited->getMap(), offset);
        const std::map<uint32_t, std::set<Position>> expectedHouses = houseTilesOf(edited->getMap(), offset);
        const std::set<Position> expectedSpawns = shifted(edited->getMap().spawnPositions(), offset);
        selectAll(*edited);
        // The move takes the negated offset: with an offset of (3, 2), passing (-3, -2) brings a
        // tile from (10, 10) to (13, 12).
        ASSERT_TRUE(edited->moveSelection(Position(-offset.x, -offset.y, 0)));

        TempDir folder;
        ASSERT_TRUE(saveInto(edited->getMap(), folder.file(path.filename().string())));
        std::unique_ptr<MapDocument> reloaded = documentOf(folder.file(path.filename().string()));
        // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would print both maps in full on a
        // failure.
        EXPECT_TRUE(tilesOf(reloaded->getMap()) == expected) << "a tile changed in the move or the save";
        EXPECT_EQ(houseTilesOf(reloaded->getMap()), expectedHouses);
        EXPECT_EQ(reloaded->getMap().spawnPositions(), expectedSpawns);
    }
}

TEST_F(RealMapEditsTest, AChainOfEditsUndoneSavesTheSameBytes)
{
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<MapDocument> edited = documentOf(path);
        TempDir before, after;
        // The reference is a save of the freshly loaded map, not the file it came from, so
        // differences that loading and saving cause by themselves do not count. Both saves use the
        // same file name, each in its own folder, which lets the folders be compared directly.
        ASSERT_TRUE(saveInto(edited->getMap(), before.file(path.filename().string())));

        const Position offset = offsetWithin(edited->getMap());
        selectAll(*edited);
        ASSERT_TRUE(edited->moveSelection(Position(-offset.x, -offset.y, 0)));
        copyBuffer.copy(*edited, 7);
        // Copied by value, because the cut below fills the buffer anew while this position is
        // still needed for the last paste.
        const Position origin = copyBuffer.getOrigin();
        // Taking the offset off again puts the copy back where the tiles stood before the move:
        // (10, 10) went to (13, 12) and is pasted at (10, 10).
        pasteCopyBuffer(*edited, copyBuffer, Position(origin.x - offset.x, origin.y - offset.y, origin.z));
        copyBuffer.cut(*edited, 7);
        pasteCopyBuffer(*edited, copyBuffer, origin);
        edited->deleteSelection();
        // Undoes every step back to the loaded state. This needs the large undo limit from SetUp,
        // since a dropped early step could not be undone.
        while (edited->getActionQueue().canUndo()) {
            edited->getActionQueue().undo();
        }
        ASSERT_TRUE(saveInto(edited->getMap(), after.file(path.filename().string())));
        // Byte equality is stricter than the tile texts: it covers whatever the save writes,
        // including parts that tilesOf does not describe.
        EXPECT_TRUE(readFolder(after.path()) == readFolder(before.path())) << "the undone edits left something behind";
    }
}

} // namespace
