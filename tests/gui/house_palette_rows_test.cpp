// The house page's decisions apart from its controls: the town choice with
// "No Town" last, the houses listed for a town, the entry shown after a
// refill, the enabled controls and pressed toggle, the brush offered, and
// houses added and removed.
#include "gui/core/house_palette_rows.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/town.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets up maps with towns and houses and follows them through the page's steps: towns become
// entries, an entry's town selects the house rows, and a row's house goes to one of two brushes. A
// null town pointer stands for "No Town" throughout. The index helpers keep a selection in range
// after a refill or a removal, while HousePageState tracks the enabled controls and the mode
// without touching a map. Where a test checks the map's changed mark after setup, it clears the
// mark first.
void addTown(Map& map, uint32_t id, const std::string& name)
{
    auto town = std::make_unique<Town>(id);
    town->setName(name);
    ASSERT_TRUE(map.towns().addTown(std::move(town)));
}

// Uses EXPECT_TRUE for the insertion because ASSERT_TRUE returns without a value and so works only
// in void functions. The reference stays good after the move, as only the pointer changes hands.
House& addHouse(Map& map, uint32_t id, uint32_t townId, const std::string& name)
{
    auto house = std::make_unique<House>(&map);
    house->id = id;
    house->townId = townId;
    house->name = name;
    House& added = *house;
    EXPECT_TRUE(map.houses().addHouse(std::move(house)));
    return added;
}

std::vector<std::string> texts(const std::vector<HouseRow>& rows)
{
    std::vector<std::string> lines;
    for (const HouseRow& row : rows) {
        lines.push_back(row.text);
    }
    return lines;
}

} // namespace

TEST(HousePaletteRows, TownsInIdOrderThenNoTownWhichListsTheHousesOfNoExistingTown)
{
    Map map;
    addTown(map, 2, "Vale");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the b
    // and e of "ber" would become part of \x9C.
    addTown(map, 1, "Hill \xC3\x9C" "ber");
    addHouse(map, 4, 1, "Zed");
    addHouse(map, 3, 1, "Alder");
    addHouse(map, 5, 2, "Vale house");
    // Town 9 is not in the map, so this house must turn up under "No Town" instead of vanishing
    // from the page.
    addHouse(map, 6, 9, "Orphan");

    const std::vector<TownEntry> entries = townEntries(map.towns());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Hill \xC3\x9C" "ber");
    EXPECT_EQ(entries[1].name, "Vale");
    EXPECT_EQ(entries[2].name, "No Town");
    EXPECT_EQ(entries[2].town, nullptr);

    EXPECT_EQ(texts(houseRows(map, entries[0].town)),
              (std::vector<std::string>{"Alder (ID:3; Rent: 0)", "Zed (ID:4; Rent: 0)"}));
    EXPECT_EQ(texts(houseRows(map, entries[1].town)), (std::vector<std::string>{"Vale house (ID:5; Rent: 0)"}));
    // The null town asks for the houses whose townId matches no town, here only house 6.
    const std::vector<HouseRow> homeless = houseRows(map, nullptr);
    ASSERT_EQ(homeless.size(), 1u);
    EXPECT_EQ(homeless[0].house, map.houses().getHouse(6));

    // A house brush of the house of town 9 shows "No Town".
    EXPECT_EQ(townEntryOfHouse(entries, *map.houses().getHouse(6)), 2);
    EXPECT_EQ(townEntryOfHouse(entries, *map.houses().getHouse(5)), 1);

    // A map without towns gets no entries, not even "No Town".
    EXPECT_TRUE(townEntries(Map().towns()).empty());
}

// The old index is kept if it still exists and otherwise held to the last entry: 3 of 3 entries
// gives 2, and 2 of 1 gives 0. An index of -1, nothing shown before, gives the first entry.
TEST(HousePaletteRows, TheEntryShownAfterARefill)
{
    struct Case {
        int shownBefore;
        int entries;
        int shown;
    };
    // "No Town" was the last of four entries; a town went: the new last.
    const Case cases[] = {{-1, 3, 0}, {0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {3, 3, 2}, {3, 4, 3}, {2, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(townEntryAfterRefill(c.shownBefore, c.entries), c.shown) << c.shownBefore << ' ' << c.entries;
    }
}

TEST(HousePaletteRows, AddedHousesTakeTheIdsAfterTheHighestAndMarkTheMap)
{
    Map map;
    addTown(map, 1, "Hill");
    addHouse(map, 17, 1, "Last");
    // Drops any mark left by the setup, so that the check at the end speaks for the two additions
    // alone.
    map.clearChanged();

    // The highest id is 17, so the two calls give 18 and 19; the name is built from the same id.
    House* first = addUnnamedHouse(map, 1);
    House* second = addUnnamedHouse(map, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, 18u);
    EXPECT_EQ(second->id, 19u);
    EXPECT_EQ(first->name, "Unnamed House #18");
    EXPECT_EQ(second->name, "Unnamed House #19");
    EXPECT_EQ(second->townId, 1u);
    EXPECT_EQ(second->rent, 0);
    EXPECT_TRUE(second->getTiles().empty());
    EXPECT_EQ(second->getExit(), Position());
    EXPECT_EQ(map.houses().getHouse(19), second);
    EXPECT_EQ(map.houses().getHighestId(), 19u);
    EXPECT_TRUE(map.hasChanged());

    // No id is left above the largest one: nothing is added.
    addHouse(map, 0xFFFFFFFFu, 1, "Top");
    map.clearChanged();
    // One more than 0xFFFFFFFF would wrap to 0 in a uint32_t, so the call returns null. The map
    // keeps its four houses, 17, 18, 19 and the top one, and stays unmarked.
    EXPECT_EQ(addUnnamedHouse(map, 1), nullptr);
    EXPECT_EQ(map.houses().size(), 4u);
    EXPECT_FALSE(map.hasChanged());
}

TEST(HousePaletteRows, ARemovedHouseLeavesTheBrushItsTilesAndTheMap)
{
    Map map;
    addTown(map, 1, "Hill");
    House& house = addHouse(map, 3, 1, "Gone");
    Tile* tile = map.getOrCreateTile(10, 10, 7);
    house.addTile(tile);
    HouseBrush brush;
    brush.setHouse(&house);
    map.clearChanged();

    // The brush is passed along so that it lets go of the house; otherwise it would still point to
    // one the map no longer holds. The checks that follow look up id 3 and do not use the
    // reference.
    removeHouse(map, house, &brush);
    EXPECT_EQ(brush.getHouse(), nullptr);
    EXPECT_EQ(map.houses().getHouse(3), nullptr);
    EXPECT_EQ(tile->houseId, 0u);
    EXPECT_TRUE(map.hasChanged());

    // Pairs of the removed row and the number of rows left. Removing row 1 with two left selects
    // the row that moved up into 1; removing row 2 with two left falls back to 1; with none left
    // the result is -1.
    const std::pair<int, int> after[] = {{0, 2}, {1, 2}, {2, 2}, {0, 0}};
    const int expected[] = {0, 1, 1, -1};
    for (size_t i = 0; i < std::size(after); ++i) {
        EXPECT_EQ(rowAfterRemoval(after[i].first, after[i].second), expected[i]) << i;
    }
}

TEST(HousePaletteRows, ControlsAndTogglesFollowTownsRowsAndClicks)
{
    using Mode = HousePageState::Mode;
    HousePageState state;
    // The three calls go from the outside in: are there towns, is a real town shown, does it have
    // houses. With all true the mode becomes HouseTiles without a click.
    state.showTowns(true);
    state.showTown(true);
    state.showHouses(true);
    EXPECT_TRUE(state.listsEnabled && state.addEnabled && state.editEnabled && state.removeEnabled);
    EXPECT_TRUE(state.togglesEnabled);
    EXPECT_EQ(state.mode, Mode::HouseTiles);

    state.pressExit(true);
    EXPECT_EQ(state.mode, Mode::Exit);
    state.pressHouseTiles(true);
    EXPECT_EQ(state.mode, Mode::HouseTiles);

    // "No Town" with no houses: nothing to add to, nothing to paint.
    state.showTown(false);
    state.showHouses(false);
    EXPECT_FALSE(state.addEnabled || state.editEnabled || state.removeEnabled || state.togglesEnabled);
    EXPECT_EQ(state.mode, Mode::None);
    // Releasing a toggle while the mode is None must not switch any mode on.
    state.pressExit(false);
    EXPECT_EQ(state.mode, Mode::None);
    state.pressHouseTiles(false);
    EXPECT_EQ(state.mode, Mode::None);

    state.showTown(true);
    state.showHouses(true);
    // A town and houses were reported just before, yet the missing towns win and switch everything
    // off.
    state.showTowns(false);
    EXPECT_FALSE(state.listsEnabled || state.addEnabled || state.editEnabled || state.togglesEnabled);
    EXPECT_EQ(state.mode, Mode::None);
}

TEST(HousePaletteRows, TheBrushOfferedForTheModeAndTheSelectedHouse)
{
    using Mode = HousePageState::Mode;
    Map map;
    House& house = addHouse(map, 7, 1, "Hall");
    HouseBrush houseBrush;
    HouseExitBrush exitBrush;

    EXPECT_EQ(houseBrushOffered(Mode::None, &house, houseBrush, exitBrush), nullptr);
    EXPECT_EQ(houseBrushOffered(Mode::HouseTiles, &house, houseBrush, exitBrush), &houseBrush);
    EXPECT_EQ(houseBrush.getHouse(), &house);
    // Without a house the tile brush is not only withheld but also emptied, so it does not keep
    // the house set two lines earlier.
    EXPECT_EQ(houseBrushOffered(Mode::HouseTiles, nullptr, houseBrush, exitBrush), nullptr);
    EXPECT_EQ(houseBrush.getHouse(), nullptr);

    // The exit brush has not been given a house yet, so nothing is offered. The same call at the
    // end succeeds because the line between has stored house 7 in it, so these lines must keep
    // their order.
    EXPECT_EQ(houseBrushOffered(Mode::Exit, nullptr, houseBrush, exitBrush), nullptr);
    EXPECT_EQ(houseBrushOffered(Mode::Exit, &house, houseBrush, exitBrush), &exitBrush);
    EXPECT_EQ(exitBrush.getHouseId(), 7u);
    // Without a selection the exit brush keeps the house it had.
    EXPECT_EQ(houseBrushOffered(Mode::Exit, nullptr, houseBrush, exitBrush), &exitBrush);
}
