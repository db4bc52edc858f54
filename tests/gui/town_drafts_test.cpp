// The towns dialog's decisions on its copies: the checks OK makes, the ids
// of added towns, the refusal to remove a town houses still use, and what OK
// writes into the map.
#include "gui/core/town_drafts.h"
#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/town.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The town is handed over to the map, which owns it from then on. A failing ASSERT_TRUE leaves
// only this helper, not the test that called it, so the test would go on without the town.
void addTown(Map& map, uint32_t id, const std::string& name, Position temple)
{
    auto town = std::make_unique<Town>(id);
    town->setName(name);
    town->temple = temple;
    ASSERT_TRUE(map.towns().addTown(std::move(town)));
}

// The house and the town are linked by the id alone. The house is also given the map's address
// when it is made, so the map has to stay in place while the house exists.
void addHouse(Map& map, uint32_t id, uint32_t townId)
{
    auto house = std::make_unique<House>(&map);
    house->id = id;
    house->townId = townId;
    ASSERT_TRUE(map.houses().addHouse(std::move(house)));
}

} // namespace

TEST(TownDrafts, OkChecksEveryTownInListOrderAndNamesTheOneRefused)
{
    struct Case {
        const char* name;
        // Signed and 32 bits wide, so that the table can hold entries no map position has, such as
        // -1 and 70000.
        int32_t x, y, z;
        // An empty text means that the town is accepted.
        std::string fault;
    };
    const std::string invalidTemple = "The town Harbour has an invalid temple position.";
    const std::string emptyName = "You can't have a town with an empty name.";
    // A 100 x 80 map: its positions run to 99 and 79.
    const Case cases[] = {
        {"Harbour", 0, 0, 0, ""},
        {"Harbour", 99, 79, 15, ""},
        {"Harbour", -1, 0, 0, invalidTemple},
        {"Harbour", 0, -1, 0, invalidTemple},
        {"Harbour", 0, 0, -1, invalidTemple},
        {"Harbour", 0, 0, 16, invalidTemple},
        {"Harbour", 100, 0, 7, invalidTemple},
        {"Harbour", 0, 80, 7, invalidTemple},
        {"Harbour", 70000, 0, 7, invalidTemple},
        {"", 5, 5, 7, emptyName},
        {"", -1, 0, 0, emptyName},
    };
    for (const Case& c : cases) {
        Map map;
        map.setWidth(100);
        map.setHeight(80);
        // The town checked is not the first: every town is checked, shown or not.
        addTown(map, 1, "Hill", Position(10, 10, 7));
        TownDrafts drafts(map.towns());
        // This is a reference into the drafts, so the fields set below are the ones that are
        // checked; the map itself is not edited.
        TownDraft& town = drafts.add();
        town.name = c.name;
        town.templeX = c.x;
        town.templeY = c.y;
        town.templeZ = c.z;
        EXPECT_EQ(drafts.firstFault(map.getWidth(), map.getHeight()), c.fault)
            << '"' << c.name << "\" " << c.x << ',' << c.y << ',' << c.z;
    }
}

TEST(TownDrafts, TheFirstRefusedTownInListOrderIsTheOneReported)
{
    Map map;
    addTown(map, 1, "Hill", Position(10, 10, 7));
    addTown(map, 2, "", Position(10, 10, 7));
    TownDrafts drafts(map.towns());
    // Both towns now have a fault, and the answer is that of town 1. Once its floor is put back to
    // 7, the empty name of town 2 is reported.
    drafts.find(1)->templeZ = 16;
    EXPECT_EQ(drafts.firstFault(map.getWidth(), map.getHeight()), "The town Hill has an invalid temple position.");
    drafts.find(1)->templeZ = 7;
    EXPECT_EQ(drafts.firstFault(map.getWidth(), map.getHeight()), "You can't have a town with an empty name.");
}

TEST(TownDrafts, AddedTownsTakeTheIdsAfterTheHighest)
{
    Map map;
    TownDrafts none(map.towns());
    // With no towns the numbering starts at 1. The next check shows that a new draft passes as it
    // stands, with its temple at 0, 0, 0.
    EXPECT_EQ(none.add(), (TownDraft{1, "Unnamed Town", 0, 0, 0}));
    EXPECT_EQ(none.firstFault(map.getWidth(), map.getHeight()), "");

    addTown(map, 3, "Hill", Position(1, 1, 7));
    addTown(map, 7, "Vale", Position(2, 2, 7));
    TownDrafts drafts(map.towns());
    // The ids 4 to 6 are free but are not filled: the highest id is 7, so 8 follows. The next call
    // counts the draft just added and gives 9.
    EXPECT_EQ(drafts.add().id, 8u);
    EXPECT_EQ(drafts.add().id, 9u);
    std::vector<uint32_t> ids;
    for (const TownDraft& town : drafts.towns()) {
        ids.push_back(town.id);
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{3, 7, 8, 9}));
}

TEST(TownDrafts, ATownWithHousesIsNotRemoved)
{
    Map map;
    addTown(map, 1, "Hill", Position(1, 1, 7));
    addTown(map, 2, "Vale", Position(2, 2, 7));
    addHouse(map, 10, 1);
    // The question is put to the map's houses, not to the drafts, and an empty answer allows the
    // removal. Town 1 is held by house 10.
    EXPECT_EQ(TownDrafts::removalRefusal(1, map.houses()),
              "You cannot delete a town which still has houses associated with it.");
    EXPECT_EQ(TownDrafts::removalRefusal(2, map.houses()), "");

    TownDrafts drafts(map.towns());
    EXPECT_TRUE(drafts.remove(2));
    // A second removal finds nothing and says so.
    EXPECT_FALSE(drafts.remove(2));
    ASSERT_EQ(drafts.towns().size(), 1u);
    EXPECT_EQ(drafts.towns()[0].id, 1u);
    // Nothing reaches the map before OK.
    EXPECT_EQ(map.towns().size(), 2u);
}

TEST(TownDrafts, OkWritesTheCopiesAndMarksTheMapOnlyWhenTheyChangedSomething)
{
    Map map;
    addTown(map, 1, "Hill", Position(1, 1, 7));
    addTown(map, 2, "Vale", Position(2, 2, 7));

    TownDrafts untouched(map.towns());
    // Adding the towns directly did not mark the map, and applying equal copies must not mark it
    // either.
    EXPECT_FALSE(untouched.applyTo(map));
    EXPECT_FALSE(map.hasChanged());

    TownDrafts drafts(map.towns());
    // Town 1 goes but 2 stays the highest id, so the added town gets 3 and does not take over the
    // freed 1.
    drafts.remove(1);
    TownDraft& added = drafts.add();
    added.templeX = 40;
    added.templeY = 50;
    added.templeZ = 6;
    EXPECT_TRUE(drafts.applyTo(map));
    EXPECT_TRUE(map.hasChanged());
    EXPECT_EQ(map.towns().getTown(1), nullptr);
    ASSERT_NE(map.towns().getTown(3), nullptr);
    EXPECT_EQ(map.towns().getTown(3)->getName(), "Unnamed Town");
    EXPECT_EQ(map.towns().getTown(3)->temple, Position(40, 50, 6));
    // Copies taken from the map after OK must equal it, so everything in the drafts has arrived.
    EXPECT_FALSE(TownDrafts(map.towns()).differsFrom(map.towns()));
}

TEST(TownDrafts, AUtf8NameIsKeptByteForByte)
{
    // The name mixes two-byte and three-byte UTF-8 characters. A hex escape takes in all hex
    // digits that follow it, so a letter from a to f directly after one would change the byte.
    const std::string name = "S\xC3\xA3o Jo\xC3\xA3o \xE2\x98\x83 \xE5\x8D\x97\xE4\xBA\xAC";
    Map map;
    addTown(map, 1, "Hill", Position(1, 1, 7));
    TownDrafts drafts(map.towns());
    // The way the dialog's name field gives its text back.
    drafts.find(1)->name = wxString::FromUTF8(name).utf8_string();
    EXPECT_EQ(drafts.firstFault(map.getWidth(), map.getHeight()), "");
    ASSERT_TRUE(drafts.applyTo(map));
    EXPECT_EQ(map.towns().getTown(1)->getName(), name);
    EXPECT_EQ(wxString::FromUTF8(map.towns().getTown(1)->getName()).utf8_string(), name);
}
