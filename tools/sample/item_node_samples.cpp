/*
 * Fills the global item type table with a few types, builds a set of items from them and writes
 * each item as a node once for each OTBM version from 0 to 3. writeItemNodeCorpus drives it all:
 * it installs the types first, then makes the items, then passes each node from a memory writer to
 * writeFile. The type table is shared with the rest of the program, so its earlier content is gone
 * after a call.
 */
#include "files/item_otbm.h"
#include "sample/item_node_samples.h"

#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item_type_table.h"
#include "model/node_file.h"
#include "model/teleport.h"
#include "sample/sample_file.h"
#include "sample/version_only_map.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Puts a new type into the slot instead of changing the old one, so no property set earlier
// carries over. The table owns the type; the reference is there for setting one more property.
ItemType& addType(uint16_t id, ItemKind kind = ItemKind::None)
{
    std::unique_ptr<ItemType>& slot = itemTypes().grow(id);
    slot = std::make_unique<ItemType>();
    slot->id = id;
    slot->kind = kind;
    return *slot;
}

std::vector<std::unique_ptr<Item>> sampleItems()
{
    std::vector<std::unique_ptr<Item>> items;
    auto sign = std::make_unique<Item>(SAMPLE_PLAIN, 1);
    sign->setActionId(1000);
    sign->setUniqueId(2000);
    sign->setText("Welcome");
    sign->setDescription("An old sign.");
    items.push_back(std::move(sign));
    items.push_back(std::make_unique<Item>(SAMPLE_STACKABLE, 25));
    items.push_back(std::make_unique<Item>(SAMPLE_CHARGED, 300));
    auto depot = std::make_unique<Depot>(SAMPLE_DEPOT);
    depot->setDepotId(3);
    items.push_back(std::move(depot));
    auto door = std::make_unique<Door>(SAMPLE_DOOR);
    door->setDoorId(7);
    items.push_back(std::move(door));
    auto teleport = std::make_unique<Teleport>(SAMPLE_TELEPORT);
    teleport->setDestination(1000, 1000, 7);
    items.push_back(std::move(teleport));
    // The inner bag has to be filled before it is moved into the outer one, as the pointer is null
    // afterwards. The result nests three levels: bag, bag, fluid.
    auto bag = std::make_unique<Container>(SAMPLE_CONTAINER);
    auto inner = std::make_unique<Container>(SAMPLE_CONTAINER);
    inner->addItem(std::make_unique<Item>(SAMPLE_FLUID, 2));
    bag->addItem(std::make_unique<Item>(SAMPLE_STACKABLE, 3));
    bag->addItem(std::move(inner));
    items.push_back(std::move(bag));
    return items;
}

bool writeFile(const std::string& path, uint8_t version, const MemoryNodeFileWriteHandle& writer)
{
    // The vector starts out filled with the version byte, and the node then covers everything from
    // index 1 on, which leaves the version at index 0.
    std::vector<uint8_t> bytes(1 + writer.getSize(), version);
    std::copy_n(writer.getMemory(), writer.getSize(), bytes.begin() + 1);
    return writeSampleFile(path, bytes);
}

} // namespace

void installSampleItemTypes()
{
    ItemTypeTable& table = itemTypes();
    table.clear();
    table.minorVersion = 10;
    addType(SAMPLE_PLAIN);
    addType(SAMPLE_STACKABLE).stackable = true;
    addType(SAMPLE_FLUID).group = ItemGroup::Fluid;
    addType(SAMPLE_CHARGED).clientCharges = true;
    addType(SAMPLE_DEPOT, ItemKind::Depot);
    addType(SAMPLE_CONTAINER, ItemKind::Container);
    addType(SAMPLE_TELEPORT, ItemKind::Teleport);
    addType(SAMPLE_DOOR, ItemKind::Door);
}

bool writeItemNodeCorpus(const std::string& folder)
{
    installSampleItemTypes();
    const std::vector<std::unique_ptr<Item>> items = sampleItems();
    // Runs on across the versions so that no file replaces another: seven items give item-0 to
    // item-6 for version 0 and end at item-27 for version 3.
    int index = 0;
    for (uint8_t version = 0; version <= 3; ++version) {
        VersionOnlyMap map(version);
        for (const auto& item : items) {
            MemoryNodeFileWriteHandle writer;
            if (!writeItemNode(*item, map, writer) ||
                !writeFile(folder + "/item-" + std::to_string(index++), version, writer)) {
                return false;
            }
        }
    }
    return true;
}
