/*
 * Decides how an item's properties dialog looks, what its fields may hold and what is written into
 * the item on OK. itemPropertiesLayout picks the layout, and acceptItemProperties asks it again,
 * so the fields written follow the same choice as the window. Every check or question that can
 * refuse comes before the first write, so a refused input leaves the item as it was. The range and
 * choice functions change nothing; they compute limits and lists from the item, the map or the
 * towns.
 */
#include "gui/core/item_properties_form.h"

#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/fluid_names.h"
#include "model/house.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/map.h"
#include "model/reporter.h"
#include "model/teleport.h"
#include "model/tile.h"
#include "model/town.h"

#include <algorithm>
#include <array>

namespace {

constexpr size_t LONGEST_TEXT = 65535;

// The fluids a splash or fluid container can be given, in the order offered;
// 9, 12 and 21 repeat or lack a kind of their own and are left out.
constexpr std::array<uint16_t, 16> OFFERED_FLUIDS{1, 2, 3, 4, 5, 6, 7, 10, 11, 13, 14, 15, 19, 26, 27, 28};

bool isYes(int answer)
{
    return answer == DIALOG_YES;
}

int askYesNo(Reporter& messages, const char* caption, const char* message)
{
    return messages.popupDialog(caption, message, DIALOG_STYLE_YES_NO);
}

// Shows the error from itemIdsError, if there is one; false tells the caller to stop before
// writing.
bool checkIds(const ItemPropertiesInput& input, Reporter& messages)
{
    const std::string error = itemIdsError(input.uniqueId, input.actionId);
    if (!error.empty()) {
        messages.popupDialog("Error", error, DIALOG_STYLE_OK);
        return false;
    }
    return true;
}

// Needs checkIds to have passed: it holds both ids to 0 .. 65535, so the casts to 16 bits lose
// nothing.
void writeIds(Item& item, const ItemPropertiesInput& input)
{
    item.setUniqueId(static_cast<uint16_t>(input.uniqueId));
    item.setActionId(static_cast<uint16_t>(input.actionId));
}

bool checkText(const Item& item, const std::string& text, Reporter& messages)
{
    // This limit can't be overridden, while the item's own limit below is put to the user as a
    // question. Both count bytes, so a UTF-8 letter outside ASCII counts more than once.
    if (text.size() > LONGEST_TEXT) {
        messages.popupDialog("Error",
                             "Text is longer than 65535 characters, this is not supported by OpenTibia. "
                             "Reduce the length of the text.",
                             DIALOG_STYLE_OK);
        return false;
    }
    if (item.canHoldText() && text.size() > item.getMaxTextLength()) {
        return isYes(askYesNo(messages, "Error",
                              "Text is longer than the maximum supported length of this book type, do you "
                              "still want to change it?"));
    }
    return true;
}

// Another door of the tile's house has the door id, and the user wants to
// think again.
bool refuseDoorConflict(const ItemPropertiesPlace& place, const ItemPropertiesInput& input, Reporter& messages)
{
    // Without a tile that belongs to a house there are no other doors to compare with, so nothing
    // is asked.
    if (!place.warnForDuplicateDoorId || !place.tile || place.tile->houseId == 0) {
        return false;
    }
    const House* house = place.map.houses().getHouse(place.tile->houseId);
    if (!house) {
        return false;
    }
    const Position first = house->getDoorPosition(static_cast<uint8_t>(input.doorId));
    // A default Position is taken as no door having this id yet. The tile's own position means the
    // door found is on the tile being edited, which is no conflict with another one.
    if (first == Position() || first == place.tile->getPosition()) {
        return false;
    }
    // Yes means carry on here, so the answer is negated to become a refusal; in refuseDestination
    // Yes means go back and is returned as it is.
    return !isYes(askYesNo(messages, "Warning",
                           "This doorid conflicts with another one in this house, are you sure you want to "
                           "continue?"));
}

// The destination has no walkable tile and the user wants to change it.
bool refuseDestination(const ItemPropertiesPlace& place, const ItemPropertiesInput& input, Reporter& messages)
{
    const Tile* target =
        place.map.getTile(Position(input.destinationX, input.destinationY, input.destinationZ));
    // A missing tile and a blocking one raise the same question.
    if (target && !target->isBlocking()) {
        return false;
    }
    return isYes(askYesNo(messages, "Warning",
                          "This teleport leads nowhere, or to an invalid location. Do you want to change the "
                          "destination?"));
}

// Serves doors, teleports and plain items alike. The casts below give null for a kind the item
// isn't, which skips that kind's check and its write.
bool acceptGeneral(Item& item, const ItemPropertiesPlace& place, const ItemPropertiesInput& input,
                   Reporter& messages)
{
    if (!checkIds(input, messages)) {
        return false;
    }
    auto* door = dynamic_cast<Door*>(&item);
    auto* teleport = dynamic_cast<Teleport*>(&item);
    if (door && refuseDoorConflict(place, input, messages)) {
        return false;
    }
    if (teleport && refuseDestination(place, input, messages)) {
        return false;
    }
    // Input for an item that is neither stackable nor charged is ignored, so its subtype stays
    // untouched.
    if (itemCountEditable(item)) {
        item.setSubtype(static_cast<uint16_t>(input.count));
    }
    if (door) {
        door->setDoorId(static_cast<uint8_t>(input.doorId));
    }
    if (teleport) {
        teleport->setDestination(input.destinationX, input.destinationY, input.destinationZ);
    }
    writeIds(item, input);
    return true;
}

} // namespace

// The first match wins, so the order of the tests is part of the result. A door that is also
// readable gets the Text layout, for example, and accepting it then writes ids and text but no
// door id.
ItemPropertiesLayout itemPropertiesLayout(const Item& item)
{
    if (dynamic_cast<const Container*>(&item)) {
        return ItemPropertiesLayout::Container;
    }
    if (item.isReadable() || item.isWriteable() || item.isDistanceReadable()) {
        return ItemPropertiesLayout::Text;
    }
    if (item.isSplash() || item.isFluidContainer()) {
        return ItemPropertiesLayout::Fluid;
    }
    if (dynamic_cast<const Depot*>(&item)) {
        return ItemPropertiesLayout::Depot;
    }
    if (dynamic_cast<const Door*>(&item)) {
        return ItemPropertiesLayout::Door;
    }
    if (dynamic_cast<const Teleport*>(&item)) {
        return ItemPropertiesLayout::Teleport;
    }
    return ItemPropertiesLayout::General;
}

std::string itemPropertiesTitle(ItemPropertiesLayout layout)
{
    switch (layout) {
    case ItemPropertiesLayout::Container:
        return "Container Properties";
    case ItemPropertiesLayout::Text:
        return "Writeable Properties";
    case ItemPropertiesLayout::Fluid:
        return "Splash Properties";
    case ItemPropertiesLayout::Depot:
        return "Depot Properties";
    case ItemPropertiesLayout::Door:
        return "Door Properties";
    case ItemPropertiesLayout::Teleport:
        return "Teleport Properties";
    case ItemPropertiesLayout::General:
        break;
    }
    return "Item Properties";
}

int containerSlotsPerRow(bool largeIcons)
{
    return largeIcons ? 6 : 11;
}

WindowPixels itemPropertiesWindowSize(ItemPropertiesLayout layout, uint16_t volume, bool largeIcons)
{
    switch (layout) {
    case ItemPropertiesLayout::Container: {
        const int perRow = containerSlotsPerRow(largeIcons);
        // Adding perRow - 1 rounds up, so a partly filled row gets its full height. A volume of 20
        // with large icons gives (20 + 5) / 6 = 4 rows and a height of 150 + 4 * 40 = 310; with
        // small icons it gives 30 / 11 = 2 rows and 198.
        const int rows = (volume + perRow - 1) / perRow;
        return {260, 150 + rows * (largeIcons ? 40 : 24)};
    }
    case ItemPropertiesLayout::Text:
        return {220, 310};
    case ItemPropertiesLayout::Fluid:
        return {220, 190};
    case ItemPropertiesLayout::Depot:
        return {220, 140};
    case ItemPropertiesLayout::Door:
        return {220, 40 * 5 + 30};
    case ItemPropertiesLayout::Teleport:
        return {260, 40 * 5 + 30};
    case ItemPropertiesLayout::General:
        break;
    }
    return {220, 40 * 4 + 30};
}

SpinRange itemCountRange(const Item& item)
{
    // Extra charges are tested first, so an item with both kinds of charges gets the wider range.
    if (item.hasExtraCharges()) {
        return {1, 65500};
    }
    if (item.hasClientCharges()) {
        return {1, 250};
    }
    return {1, 100};
}

std::string itemCountLabel(const Item& item)
{
    return item.hasCharges() ? "Charges" : "Count";
}

// acceptGeneral uses this same test to decide whether the count is written, so a change here
// alters what OK stores.
bool itemCountEditable(const Item& item)
{
    return item.isStackable() || item.hasCharges();
}

SpinRange destinationRangeX(const Map& map)
{
    // Coordinates start at 0, so a map 2048 wide ends at 2047.
    return {0, map.getWidth() - 1};
}

SpinRange destinationRangeY(const Map& map)
{
    return {0, map.getHeight() - 1};
}

SpinRange spawnSizeRange(int maxSpawnRadius)
{
    // A maximum radius of 0 or less would put the upper end below the lower one; it becomes the
    // range 1 to 1 instead.
    return {1, std::max(1, maxSpawnRadius)};
}

// An id of 0 stands for none and passes. The lower bounds differ: 500 is refused as a unique id
// but accepted as an action id. With both wrong, the unique id is the one reported.
std::string itemIdsError(int uniqueId, int actionId)
{
    if (uniqueId != 0 && (uniqueId < 1000 || uniqueId > 65535)) {
        return "Unique ID must be between 1000 and 65535.";
    }
    if (actionId != 0 && (actionId < 100 || actionId > 65535)) {
        return "Action ID must be between 100 and 65535.";
    }
    return {};
}

ChoiceList fluidChoices(bool fluidContainer, bool hasSubtype, uint16_t subtype)
{
    ChoiceList list;
    // The empty kind is offered to containers alone, which shifts the other entries by one: index
    // 0 is fluid 0 for a container but fluid 1 for a splash.
    if (fluidContainer) {
        list.entries.push_back({getFluidName(0), 0});
    }
    for (const uint16_t fluid : OFFERED_FLUIDS) {
        list.entries.push_back({getFluidName(fluid), fluid});
    }
    // Without a subtype the first entry is selected, which is fluid 0 for a container and the
    // first offered fluid for a splash.
    if (!hasSubtype || subtype == 0) {
        list.selection = 0;
        return list;
    }
    const std::string name = getFluidName(subtype);
    if (name == "Unknown") {
        list.entries.push_back({"None", 0});
    }
    for (size_t i = 0; i < list.entries.size(); ++i) {
        // The match is by name and not by number, so a subtype missing from OFFERED_FLUIDS still
        // selects an entry if it shares that entry's name. The first such entry is taken.
        if (list.entries[i].text == name) {
            list.selection = static_cast<int>(i);
            break;
        }
    }
    return list;
}

ChoiceList depotTownChoices(const TownList& towns, uint8_t depotId)
{
    ChoiceList list;
    int matching = -1;
    for (const auto& [id, town] : towns) {
        // acceptItemProperties stores the depot id in 8 bits, so a town above 255 can't be kept:
        // 256 would be written as 0.
        if (id > 0xFF) {
            continue;
        }
        if (id == depotId && matching < 0) {
            matching = static_cast<int>(list.entries.size());
        }
        list.entries.push_back({town->getName(), static_cast<int32_t>(id)});
    }
    // A depot id that names no listed town gets an entry of its own, so that the dialog shows it
    // and OK can write it back unchanged. With towns 1 and 2 and depot id 7, the list is both
    // towns, "Undefined Town (id:7)" and "No Town", with index 2 selected.
    if (!towns.empty() && matching < 0 && depotId != 0) {
        matching = static_cast<int>(list.entries.size());
        list.entries.push_back({"Undefined Town (id:" + std::to_string(depotId) + ")", depotId});
    }
    list.entries.push_back({"No Town", 0});
    if (depotId == 0 || towns.empty()) {
        list.selection = static_cast<int>(list.entries.size()) - 1;
    } else {
        // matching can't be -1 here: with towns present and an id other than 0, either the loop
        // found the town or the undefined entry was added.
        list.selection = matching;
    }
    return list;
}

// True means the fields were written, false that a check or an answer stopped it.
bool acceptItemProperties(Item& item, const ItemPropertiesPlace& place, const ItemPropertiesInput& input,
                          Reporter& messages)
{
    switch (itemPropertiesLayout(item)) {
    case ItemPropertiesLayout::Container:
        if (!checkIds(input, messages)) {
            return false;
        }
        writeIds(item, input);
        return true;
    case ItemPropertiesLayout::Text:
        // The ids are checked first, and a refusal there skips the text check, so the user sees
        // one box at a time.
        if (!checkIds(input, messages) || !checkText(item, input.text, messages)) {
            return false;
        }
        writeIds(item, input);
        item.setText(input.text);
        return true;
    case ItemPropertiesLayout::Fluid:
        if (!checkIds(input, messages)) {
            return false;
        }
        // With no fluid chosen the item keeps the subtype it has, while the ids are still written.
        if (input.fluid) {
            item.setSubtype(static_cast<uint16_t>(*input.fluid));
        }
        writeIds(item, input);
        return true;
    case ItemPropertiesLayout::Depot:
        // This branch makes no checks and leaves the unique and action ids alone. The static cast
        // holds because the layout is Depot only after a dynamic cast to Depot succeeded.
        if (input.town) {
            static_cast<Depot&>(item).setDepotId(static_cast<uint8_t>(*input.town));
        }
        return true;
    // Door, Teleport and General end up here; acceptGeneral tells them apart by the item's own
    // type.
    default:
        return acceptGeneral(item, place, input, messages);
    }
}
