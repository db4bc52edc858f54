// The decisions of the "Object properties" window: the layout of each kind
// of item, the id checks and their order, the count, spawn and destination
// ranges, the fluid and town choices, and what OK checks and writes.
#include "gui/core/item_properties_form.h"

#include "model/depot.h"
#include "model/door.h"
#include "model/house.h"
#include "model/item.h"
#include "model/map.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "model/town.h"
#include "shell/core/workbench.h"
#include "support/scoped_item_types.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

namespace {

namespace Id {
// Exercises the property window's decisions without a window: the functions for layouts, ranges
// and choice lists are called directly, and OK is run through acceptItemProperties on a real item.
// The fixture registers one item type for each combination of properties under test, sizes a map
// and installs a scripted front end that records message boxes and returns prepared answers. A
// case fills an ItemPropertiesInput, calls accept and then reads the item and the recorded
// messages to learn what was written and what was asked. Cases that need towns, houses or tiles
// add them to the fixture's map first.
constexpr uint16_t plain = 100;
constexpr uint16_t stackable = 101;
constexpr uint16_t clientCharged = 102;
constexpr uint16_t extraCharged = 103;
constexpr uint16_t container = 104;
constexpr uint16_t readableContainer = 105;
constexpr uint16_t readable = 106;
constexpr uint16_t writeable = 107;
constexpr uint16_t distanceReadable = 108;
constexpr uint16_t splash = 109;
constexpr uint16_t fluid = 110;
constexpr uint16_t depot = 111;
constexpr uint16_t door = 112;
constexpr uint16_t teleport = 113;
constexpr uint16_t ground = 114;
constexpr uint16_t wall = 115;
} // namespace Id

// GoogleTest builds a new fixture for each case, so towns, houses and recorded messages never
// carry over, and a message count covers just the case that reads it.
class ItemPropertiesForm : public ::testing::Test {
protected:
    ItemPropertiesForm()
    {
        types.add(Id::plain).name = "stone";
        types.add(Id::stackable).stackable = true;
        types.add(Id::clientCharged).clientCharges = true;
        types.add(Id::extraCharged).extraCharges = true;
        // Eight slots fill two rows of large icons, so the layout case expects a window 150 + 2 *
        // 40 = 230 pixels high.
        types.add(Id::container, ItemKind::Container).volume = 8;
        // This type is a container and readable at once. The layout case expects the Container
        // layout for it, so being a container has to win over having text. It gets no volume here,
        // and its window stays at the bare 150 pixels.
        ItemType& readableContainer = types.add(Id::readableContainer, ItemKind::Container);
        readableContainer.canReadText = true;
        ItemType& readable = types.add(Id::readable);
        readable.canReadText = true;
        // As high as the general limit on text, so a text of 65535 bytes passes without a question
        // about the type's own limit.
        readable.maxTextLen = 65535;
        ItemType& writeable = types.add(Id::writeable);
        writeable.canWriteText = true;
        // Low enough for a short text to exceed it while staying far below the general limit,
        // which separates the question from the outright refusal.
        writeable.maxTextLen = 10;
        types.add(Id::distanceReadable).allowDistRead = true;
        types.add(Id::splash).group = ItemGroup::Splash;
        types.add(Id::fluid).group = ItemGroup::Fluid;
        types.add(Id::depot, ItemKind::Depot);
        types.add(Id::door, ItemKind::Door);
        types.add(Id::teleport, ItemKind::Teleport);
        types.add(Id::ground).group = ItemGroup::Ground;
        types.add(Id::wall).unpassable = true;
        // The sides differ, so a range that took the height for x would show up: x ends at 99 and
        // y at 79.
        map.setWidth(100);
        map.setHeight(80);
    }

    // The town list takes ownership of the town. ASSERT_TRUE leaves only this helper, so a refused
    // town marks the case as failed but the caller runs on.
    static void addTown(Map& target, uint32_t id, const std::string& name)
    {
        auto town = std::make_unique<Town>(id);
        town->setName(name);
        ASSERT_TRUE(target.towns().addTown(std::move(town)));
    }

    // Plays a press of OK. True means the input was stored; false means it was refused or the user
    // went back to editing, with the item left as it was. The tile is where the item lies and
    // matters to the door check; without one that check has no house to search.
    bool accept(Item& item, const ItemPropertiesInput& input, const Tile* tile = nullptr)
    {
        return acceptItemProperties(item, {map, tile, true}, input, workbench().frontEnd());
    }

    // Collects the texts in the order shown, so one comparison covers their wording, their order
    // and their number.
    std::vector<std::string> shownMessages()
    {
        std::vector<std::string> texts;
        for (const ScriptedFrontEnd::Message& message : frontEnd->messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the map and the items on its tiles are gone
    // before the item types they were created from.
    ScopedItemTypes types;
    ScopedScriptedFrontEnd frontEnd;
    Map map;
};

const std::string UNIQUE_ERROR = "Unique ID must be between 1000 and 65535.";
const std::string ACTION_ERROR = "Action ID must be between 100 and 65535.";
const std::string NOWHERE = "This teleport leads nowhere, or to an invalid location. Do you want to change the "
                            "destination?";

} // namespace

TEST_F(ItemPropertiesForm, EachKindOfItemGetsItsLayoutTitleAndSize)
{
    using L = ItemPropertiesLayout;
    const struct {
        uint16_t id;
        L layout;
        const char* title;
        WindowPixels size;
    } cases[] = {
        {Id::container, L::Container, "Container Properties", {260, 150 + 2 * 40}},
        {Id::readableContainer, L::Container, "Container Properties", {260, 150}},
        {Id::readable, L::Text, "Writeable Properties", {220, 310}},
        {Id::writeable, L::Text, "Writeable Properties", {220, 310}},
        {Id::distanceReadable, L::Text, "Writeable Properties", {220, 310}},
        {Id::splash, L::Fluid, "Splash Properties", {220, 190}},
        {Id::fluid, L::Fluid, "Splash Properties", {220, 190}},
        {Id::depot, L::Depot, "Depot Properties", {220, 140}},
        {Id::door, L::Door, "Door Properties", {220, 230}},
        {Id::teleport, L::Teleport, "Teleport Properties", {260, 230}},
        {Id::plain, L::General, "Item Properties", {220, 190}},
        {Id::stackable, L::General, "Item Properties", {220, 190}},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Item> item = Item::create(c.id);
        const L layout = itemPropertiesLayout(*item);
        EXPECT_EQ(layout, c.layout) << c.id;
        EXPECT_EQ(itemPropertiesTitle(layout), c.title) << c.id;
        // The last argument asks for large icons, whose rows are 40 pixels high, against 24 for
        // the small ones below.
        EXPECT_EQ(itemPropertiesWindowSize(layout, item->getVolume(), true), c.size) << c.id;
    }
    // Small icons: 11 to a row of 24 pixels; a partial row counts.
    EXPECT_EQ(itemPropertiesWindowSize(L::Container, 12, false), (WindowPixels{260, 150 + 2 * 24}));
    // Twelve small icons leave one over after a row of 11, which makes two rows and 198 pixels. No
    // slots must add no row, so the rounding up may not start from one.
    EXPECT_EQ(itemPropertiesWindowSize(L::Container, 0, false), (WindowPixels{260, 150}));
}

TEST_F(ItemPropertiesForm, IdChecksAcceptZeroAndTheirRangesTheUniqueIdFirst)
{
    // Zero stands for no id and passes although it lies outside both ranges. The ids are checked
    // as int: cut to 16 bits first, 65536 would become 0 and be accepted.
    const struct {
        int uniqueId;
        int actionId;
        // A reference can stand here because brace initialization of an aggregate keeps the
        // strings made from "" alive as long as the array. A constructor taking the string would
        // not extend them, and the reference would dangle.
        const std::string& error;
    } cases[] = {
        {0, 0, ""},          {0, 99, ACTION_ERROR},    {0, 100, ""},         {0, 65535, ""},
        {999, 0, UNIQUE_ERROR}, {1000, 0, ""},         {65535, 999, ""},     {1000, 1, ACTION_ERROR},
        {999, 99, UNIQUE_ERROR}, {65536, 0, UNIQUE_ERROR}, {0, 65536, ACTION_ERROR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(itemIdsError(c.uniqueId, c.actionId), c.error) << c.uniqueId << " " << c.actionId;
    }

    // Both wrong: only the unique id's message, and nothing written.
    const std::unique_ptr<Item> item = Item::create(Id::plain);
    // An id the refused input does not contain, so a write made before the refusal would be
    // noticed.
    item->setActionId(200);
    ItemPropertiesInput input;
    input.uniqueId = 999;
    input.actionId = 99;
    EXPECT_FALSE(accept(*item, input));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{UNIQUE_ERROR});
    EXPECT_EQ(frontEnd->messages[0].caption, "Error");
    EXPECT_EQ(item->getActionId(), 200);

    input = {};
    input.uniqueId = 1000;
    input.actionId = 100;
    EXPECT_TRUE(accept(*item, input));
    EXPECT_EQ(item->getUniqueId(), 1000);
    EXPECT_EQ(item->getActionId(), 100);
}

TEST_F(ItemPropertiesForm, CountRangesFollowTheTypeAndOnlyCountingTypesChangeTheirSubtype)
{
    const struct {
        uint16_t id;
        SpinRange range;
        const char* label;
        bool editable;
    } cases[] = {
        {Id::plain, {1, 100}, "Count", false},
        {Id::stackable, {1, 100}, "Count", true},
        {Id::clientCharged, {1, 250}, "Charges", true},
        {Id::extraCharged, {1, 65500}, "Charges", true},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Item> item = Item::create(c.id, 5);
        EXPECT_EQ(itemCountRange(*item), c.range) << c.id;
        EXPECT_EQ(itemCountLabel(*item), c.label) << c.id;
        EXPECT_EQ(itemCountEditable(*item), c.editable) << c.id;
        ItemPropertiesInput input;
        // Seven lies in all four ranges and differs from the 5 each item is created with, so an
        // ignored count and a stored one can be told apart.
        input.count = 7;
        // OK succeeds for the plain item too: its count is passed over, not refused.
        ASSERT_TRUE(accept(*item, input));
        // The plain item reports 1, neither the 5 it was created with nor the 7 in the input,
        // since its type does not count.
        EXPECT_EQ(item->getCount(), c.editable ? 7 : 1) << c.id;
    }
}

TEST_F(ItemPropertiesForm, SpawnAndDestinationRangesStayOnTheMap)
{
    // The argument becomes the upper bound, so a caller that allows smaller spawns narrows the
    // field itself.
    EXPECT_EQ(spawnSizeRange(30), (SpinRange{1, 30}));
    EXPECT_EQ(SPAWN_INTERVAL_RANGE, (SpinRange{10, 3600}));
    // The last column and row, not one past them.
    EXPECT_EQ(destinationRangeX(map), (SpinRange{0, 99}));
    EXPECT_EQ(destinationRangeY(map), (SpinRange{0, 79}));
    EXPECT_EQ(FLOOR_RANGE, (SpinRange{0, 15}));
}

TEST_F(ItemPropertiesForm, TheFluidListOffersNamedFluidsAndSelectsTheItemsFluid)
{
    // The arguments are whether the item is a fluid container, whether it has a subtype, and that
    // subtype, as the call for the water splash further down shows. Only the container's list
    // begins with None; a splash has one entry less.
    const ChoiceList splash = fluidChoices(false, true, 0);
    ASSERT_EQ(splash.entries.size(), 16u);
    EXPECT_EQ(splash.entries.front(), (ChoiceEntry{"Water", 1}));
    // Sixteen entries reach up to the value 28, so the values have gaps. A row number is therefore
    // no fluid, and the value must be taken from the entry.
    EXPECT_EQ(splash.entries.back(), (ChoiceEntry{"Swamp", 28}));
    const ChoiceList container = fluidChoices(true, true, 0);
    ASSERT_EQ(container.entries.size(), 17u);
    EXPECT_EQ(container.entries.front(), (ChoiceEntry{"None", 0}));

    // The selected entry may hold another value than the item does: 9 selects Water with the value
    // 1, and 12 selects Slime with 4. Storing such a selection changes the subtype, here from 9 to
    // 1. With 21 no entry is selected in either list.
    const struct {
        bool fluidContainer;
        uint16_t subtype;
        // The selected entry; none: nothing selected.
        std::optional<ChoiceEntry> selected;
        // Subtype 8 appends a None entry at the end, even to the container's list that already
        // begins with one, and still selects nothing.
        bool extraNone;
    } cases[] = {
        {false, 0, ChoiceEntry{"Water", 1}, false}, {true, 0, ChoiceEntry{"None", 0}, false},
        {false, 9, ChoiceEntry{"Water", 1}, false}, {true, 9, ChoiceEntry{"Water", 1}, false},
        {false, 12, ChoiceEntry{"Slime", 4}, false}, {true, 12, ChoiceEntry{"Slime", 4}, false},
        {false, 21, std::nullopt, false},            {true, 21, std::nullopt, false},
        {false, 8, std::nullopt, true},              {true, 8, std::nullopt, true},
    };
    for (const auto& c : cases) {
        const ChoiceList list = fluidChoices(c.fluidContainer, true, c.subtype);
        const size_t offered = c.fluidContainer ? 17 : 16;
        EXPECT_EQ(list.entries.size(), offered + (c.extraNone ? 1 : 0)) << c.subtype;
        if (c.extraNone) {
            EXPECT_EQ(list.entries.back(), (ChoiceEntry{"None", 0})) << c.subtype;
        }
        if (c.selected) {
            // Must stop the case when nothing is selected: -1 turned into size_t would index far
            // past the entries.
            ASSERT_GE(list.selection, 0) << c.subtype;
            EXPECT_EQ(list.entries[size_t(list.selection)], *c.selected) << c.subtype;
        } else {
            EXPECT_EQ(list.selection, -1) << c.subtype;
        }
    }

    // No selection keeps the subtype; a selection writes its value.
    const std::unique_ptr<Item> unnamed = Item::create(Id::fluid, 8);
    // The empty input carries no fluid, which is what a list without a selection amounts to.
    // Writing a default here instead would lose the 8.
    ASSERT_TRUE(accept(*unnamed, {}));
    EXPECT_EQ(unnamed->getSubtype(), 8);
    // A splash is not offered 0, and its list begins with Water, so storing the first entry turns
    // 0 into 1.
    const std::unique_ptr<Item> water = Item::create(Id::splash, 0);
    ItemPropertiesInput input;
    input.fluid = fluidChoices(false, water->hasSubtype(), water->getSubtype()).entries[0].value;
    ASSERT_TRUE(accept(*water, input));
    EXPECT_EQ(water->getSubtype(), 1);
}

TEST_F(ItemPropertiesForm, TheTownListOffersTheTownsAByteHoldsWithNoTownLast)
{
    // The ids 1 and 3 leave a gap, so an index mistaken for an id cannot pass.
    addTown(map, 1, "Thais");
    addTown(map, 3, "Kazordoon");
    // A depot keeps its town in one byte: town 256 would become "No Town".
    addTown(map, 256, "Far Town");
    const std::vector<ChoiceEntry> towns = {{"Thais", 1}, {"Kazordoon", 3}};

    const ChoiceList matching = depotTownChoices(map.towns(), 3);
    EXPECT_EQ(matching.entries, (std::vector<ChoiceEntry>{{"Thais", 1}, {"Kazordoon", 3}, {"No Town", 0}}));
    // The selection is an index into the entries, not a town id: town 3 stands at index 1.
    EXPECT_EQ(matching.selection, 1);

    // The map has no town 7, so an entry is made up for it and placed before No Town. The depot's
    // value thus stays selected instead of falling back to some other town.
    const ChoiceList undefined = depotTownChoices(map.towns(), 7);
    EXPECT_EQ(undefined.entries,
              (std::vector<ChoiceEntry>{{"Thais", 1}, {"Kazordoon", 3}, {"Undefined Town (id:7)", 7}, {"No Town", 0}}));
    EXPECT_EQ(undefined.selection, 2);

    // Zero is the value of the No Town entry itself, so it is found at index 2 and no undefined
    // town is added.
    const ChoiceList none = depotTownChoices(map.towns(), 0);
    EXPECT_EQ(none.selection, 2);
    EXPECT_EQ(none.entries[2].text, "No Town");

    const Map withoutTowns;
    // A map without towns adds no undefined entry even for 5, unlike the 7 above. No Town is then
    // the only choice, and storing it would set the depot to 0.
    const ChoiceList empty = depotTownChoices(withoutTowns.towns(), 5);
    EXPECT_EQ(empty.entries, (std::vector<ChoiceEntry>{{"No Town", 0}}));
    EXPECT_EQ(empty.selection, 0);

    // OK stores the selected town and touches no id, checking none.
    const std::unique_ptr<Item> depot = Item::create(Id::depot);
    ItemPropertiesInput input;
    // An id of 5 lies below 1000 and would be refused on an ordinary item.
    input.uniqueId = 5;
    input.town = 3;
    ASSERT_TRUE(accept(*depot, input));
    EXPECT_EQ(static_cast<Depot&>(*depot).getDepotId(), 3);
    EXPECT_EQ(depot->getUniqueId(), 0);
    EXPECT_TRUE(frontEnd->messages.empty());
}

TEST_F(ItemPropertiesForm, ADoorIdUsedByAnotherDoorOfTheHouseAsksFirst)
{
    auto house = std::make_unique<House>(&map);
    house->id = 9;
    // Taken before the move, because the map owns the house afterwards; the pointer stays good
    // while the map keeps the house.
    House* owner = house.get();
    ASSERT_TRUE(map.houses().addHouse(std::move(house)));
    Tile* other = map.getOrCreateTile(Position(10, 10, 7));
    auto otherDoor = Item::create(Id::door);
    static_cast<Door&>(*otherDoor).setDoorId(4);
    other->addItem(std::move(otherDoor));
    // The link between house and tile has two sides: the tile holds the id of the house, and the
    // house lists the tile. Both sides are set for both tiles, since the question concerns doors
    // within one house.
    other->houseId = 9;
    owner->addTile(other);
    Tile* here = map.getOrCreateTile(Position(12, 10, 7));
    here->houseId = 9;
    owner->addTile(here);

    // The door is never put on a tile. Its place is known only from the tile handed to accept, so
    // one item can be tried at several places.
    const std::unique_ptr<Item> door = Item::create(Id::door);
    ItemPropertiesInput input;
    input.doorId = 4;
    // The answers are used up in order: No leaves the new door at id 0, and Yes on the second
    // press stores 4 despite the clash.
    frontEnd->messageAnswers = {DIALOG_NO, DIALOG_YES};
    EXPECT_FALSE(accept(*door, input, here));
    EXPECT_EQ(static_cast<Door&>(*door).getDoorId(), 0);
    EXPECT_TRUE(accept(*door, input, here));
    EXPECT_EQ(static_cast<Door&>(*door).getDoorId(), 4);
    ASSERT_EQ(frontEnd->messages.size(), 2u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Warning");

    // The first door of that id is this tile's own, or there is no tile:
    // no question.
    EXPECT_TRUE(accept(*door, input, other));
    EXPECT_TRUE(accept(*door, input, nullptr));
    // Still two messages: id 4 is in use in the house during both of the last calls, yet neither
    // of them asks.
    EXPECT_EQ(frontEnd->messages.size(), 2u);
}

TEST_F(ItemPropertiesForm, ATeleportToNowhereAsksWhetherToChangeTheDestination)
{
    Tile* floor = map.getOrCreateTile(Position(20, 21, 7));
    floor->addItem(Item::create(Id::ground));
    floor->update();
    Tile* blocked = map.getOrCreateTile(Position(22, 21, 7));
    // This type is registered as unpassable, so a tile exists at x = 22 but nobody could arrive on
    // it.
    blocked->addItem(Item::create(Id::wall));
    blocked->update();

    const std::unique_ptr<Item> item = Item::create(Id::teleport);
    auto& teleport = static_cast<Teleport&>(*item);
    ItemPropertiesInput input;
    input.destinationX = 20;
    input.destinationY = 21;
    input.destinationZ = 7;
    // A tile with ground that does not block is stored at once, without a question.
    ASSERT_TRUE(accept(*item, input));
    EXPECT_EQ(teleport.getDestinationX(), 20);
    EXPECT_TRUE(frontEnd->messages.empty());

    // Without a tile, and on a blocking one.
    for (const int x : {30, 22}) {
        // This is 20 in the first round and 30 in the second, the value the round before has
        // stored, so each refusal is measured against the latest write.
        const int before = teleport.getDestinationX();
        input.destinationX = x;
        // Yes goes back to editing, No stores.
        frontEnd->messageAnswers = {DIALOG_YES, DIALOG_NO};
        EXPECT_FALSE(accept(*item, input)) << x;
        EXPECT_EQ(teleport.getDestinationX(), before) << x;
        EXPECT_TRUE(accept(*item, input)) << x;
        EXPECT_EQ(teleport.getDestinationX(), x);
    }
    // Two presses for each of the two bad places make four questions; the first destination added
    // none.
    EXPECT_EQ(shownMessages(), (std::vector<std::string>(4, NOWHERE)));
}

TEST_F(ItemPropertiesForm, TextIsCheckedInBytesAndKeptAsUtf8)
{
    const std::unique_ptr<Item> item = Item::create(Id::readable);
    ItemPropertiesInput input;
    // One byte over the general limit is refused outright, while going over the type's own limit
    // can be confirmed.
    input.text = std::string(65536, 'a');
    EXPECT_FALSE(accept(*item, input));
    input.text = std::string(65535, 'a');
    EXPECT_TRUE(accept(*item, input));
    EXPECT_EQ(item->getText().size(), 65535u);

    // Ten bytes fit the writeable type; "Grüße, Åsa" has ten letters and
    // twelve bytes, which asks.
    const std::unique_ptr<Item> book = Item::create(Id::writeable);
    input.text = "Grüße, Åsa";
    // No keeps the book empty and Yes stores the whole text, uncut. The door question reads the
    // same way; for the teleport it is Yes that holds back the write.
    frontEnd->messageAnswers = {DIALOG_NO, DIALOG_YES};
    EXPECT_FALSE(accept(*book, input));
    EXPECT_EQ(book->getText(), "");
    EXPECT_TRUE(accept(*book, input));
    EXPECT_EQ(book->getText(), "Grüße, Åsa");
    // One refusal for the 65536 bytes and two questions for the book; the text of exactly 65535
    // bytes showed nothing.
    ASSERT_EQ(frontEnd->messages.size(), 3u);
    EXPECT_EQ(frontEnd->messages[0].text, "Text is longer than 65535 characters, this is not supported by OpenTibia. "
                                          "Reduce the length of the text.");
    EXPECT_EQ(frontEnd->messages[1].style, DIALOG_STYLE_YES_NO);
}
