// The waypoint page's decisions: the rows' order, and what an edited name,
// an Add and a Remove do to the map's waypoints, their tiles' counts and the
// map's changed flag.
#include "gui/core/waypoint_name_edit.h"
#include "gui/core/waypoint_palette_rows.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/waypoint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The one placed waypoint stands here, and depotCount() reads the count of this tile.
const Position depotPosition(100, 100, 7);

// A placed waypoint "Depot" and an unplaced "Temple", the map unchanged.
struct WaypointMap {
    WaypointMap()
    {
        // Once the placed waypoint is added, its tile must already count 1, as the cases that
        // leave Depot alone expect.
        map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"Depot", depotPosition}));
        map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"Temple", Position()}));
        // Comes last, so that a changed flag seen in a test stems from the edit under test and not
        // from this set-up.
        map.clearChanged();
    }
    int depotCount() const { return map.getTileCell(depotPosition)->getWaypointCount(); }
    bool has(const std::string& name) const { return map.waypoints().getWaypoint(name) != nullptr; }

    Map map;
};

// WaypointMap is kept apart from the test class so that a table test can make a new one for each
// row, while the other tests reach map, depotCount() and has() directly through this base.
class WaypointPaletteRows : public ::testing::Test, protected WaypointMap {};

} // namespace

TEST_F(WaypointPaletteRows, DescendByLowerCasedNameAndShowTheStoredNames)
{
    Map letters;
    for (const char* name : {"b", "A", "c"}) {
        letters.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{name, Position()}));
    }
    // The keys compared are b, a and c, which descend as c, b, a; the row still shows the stored
    // capital A.
    EXPECT_EQ(waypointRowNames(letters.waypoints()), (std::vector<std::string>{"c", "b", "A"}));
    EXPECT_TRUE(waypointRowNames(Map().waypoints()).empty());
    // Without a map there is nothing to edit, so null is an allowed argument and switches the
    // controls off.
    EXPECT_FALSE(waypointControlsEnabled(nullptr));
    EXPECT_TRUE(waypointControlsEnabled(&letters));
}

TEST_F(WaypointPaletteRows, EditedNames)
{
    struct Case {
        const char* description;
        bool added; // the row was made by Add
        std::string oldName, newName;
        bool cancelled;
        WaypointNameEdit outcome;
        std::vector<std::string> names; // the waypoints afterwards
        int depotCount;
        bool changed;
    };
    // Names are compared without regard to case, so a new spelling of its own name counts as a
    // duplicate too. Cancelling leaves an existing waypoint as it was, but discards a row made by
    // Add. A rename keeps the tile's count at 1, and emptying the name lowers it to 0.
    const Case cases[] = {
        {"rename", false, "Depot", "Harbour", false, WaypointNameEdit::Renamed, {"Harbour", "Temple"}, 1, true},
        {"non-ASCII", false, "Depot", "Dépôt Ærø", false, WaypointNameEdit::Renamed, {"Dépôt Ærø", "Temple"}, 1, true},
        {"case only", false, "Depot", "DEPOT", false, WaypointNameEdit::RefusedDuplicate, {"Depot", "Temple"}, 1,
         false},
        {"another's name", false, "Depot", "temple", false, WaypointNameEdit::RefusedDuplicate, {"Depot", "Temple"},
         1, false},
        {"emptied", false, "Depot", "", false, WaypointNameEdit::Removed, {"Temple"}, 0, true},
        {"same name", false, "Depot", "Depot", false, WaypointNameEdit::Unchanged, {"Depot", "Temple"}, 1, false},
        {"no such waypoint", false, "Harbour", "Quay", false, WaypointNameEdit::Unchanged, {"Depot", "Temple"}, 1,
         false},
        {"cancelled", false, "Depot", "Quay", true, WaypointNameEdit::Unchanged, {"Depot", "Temple"}, 1, false},
        {"added and named", true, "", "Quay", false, WaypointNameEdit::Renamed, {"Depot", "Quay", "Temple"}, 1, true},
        {"added, Escape", true, "", "Quay", true, WaypointNameEdit::DiscardedUnnamed, {"Depot", "Temple"}, 1, false},
        {"added, left empty", true, "", "", false, WaypointNameEdit::DiscardedUnnamed, {"Depot", "Temple"}, 1,
         false},
        {"added with a taken name", true, "", "depot", false, WaypointNameEdit::RefusedDuplicateOfUnnamed,
         {"Depot", "Temple"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        WaypointMap fixture;
        Map& edited = fixture.map;
        if (c.added) {
            addUnnamedWaypoint(edited);
            EXPECT_TRUE(fixture.has(""));
            // Adding the unnamed row does not yet mark the map. This lets a discarded Add end with
            // the map unchanged.
            EXPECT_FALSE(edited.hasChanged());
        }
        EXPECT_EQ(editWaypointName(edited, c.oldName, c.newName, c.cancelled), c.outcome);
        std::vector<std::string> names;
        // The names come in the container's own order, which is why Quay stands between Depot and
        // Temple in the table.
        for (const auto& [key, waypoint] : edited.waypoints()) {
            names.push_back(waypoint->name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(fixture.depotCount(), c.depotCount);
        EXPECT_EQ(edited.hasChanged(), c.changed);
    }
}

TEST_F(WaypointPaletteRows, ARenamedWaypointKeepsItsPlace)
{
    // Has to hold before the next line, which uses the waypoint found without testing it for null.
    ASSERT_EQ(editWaypointName(map, "Depot", "Harbour", false), WaypointNameEdit::Renamed);
    EXPECT_EQ(map.waypoints().getWaypoint("harbour")->position, depotPosition);
    EXPECT_EQ(depotCount(), 1);
}

TEST_F(WaypointPaletteRows, RemovingLowersOnlyThePlacedWaypointsTileCount)
{
    // Gives the map a tile at the origin before the unplaced waypoint is removed, so that the
    // removal runs with a tile there.
    map.getOrCreateTile(Position(0, 0, 0));
    EXPECT_TRUE(removeWaypoint(map, "temple"));
    EXPECT_EQ(depotCount(), 1);
    EXPECT_TRUE(map.hasChanged());
    EXPECT_TRUE(removeWaypoint(map, "Depot"));
    EXPECT_EQ(depotCount(), 0);
    // The name is gone by now, so the call reports that it removed nothing.
    EXPECT_FALSE(removeWaypoint(map, "Depot"));
    EXPECT_TRUE(map.waypoints().empty());
}

TEST_F(WaypointPaletteRows, APlacedWaypointWithoutANameIsNoNewOne)
{
    const Position placed(101, 101, 7);
    map.waypoints().addWaypoint(std::make_unique<Waypoint>(Waypoint{"", placed}));
    map.clearChanged();
    // An empty name alone does not make a waypoint a new one. This one has a place, so a taken
    // name gives the plain refusal and a cancel gives Unchanged, where the unplaced row of an Add
    // would be discarded.
    EXPECT_EQ(editWaypointName(map, "", "Depot", false), WaypointNameEdit::RefusedDuplicate);
    EXPECT_EQ(editWaypointName(map, "", "Quay", true), WaypointNameEdit::Unchanged);
    EXPECT_TRUE(has(""));
    EXPECT_FALSE(map.hasChanged());
    // Leaving the name empty removes it like a named waypoint: its tile's count drops to 0 and the
    // map is marked as changed.
    EXPECT_EQ(editWaypointName(map, "", "", false), WaypointNameEdit::Removed);
    EXPECT_FALSE(has(""));
    EXPECT_EQ(map.getTileCell(placed)->getWaypointCount(), 0);
    EXPECT_TRUE(map.hasChanged());
}
