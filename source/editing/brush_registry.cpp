/*
 * Builds the brushes and border sets from materials elements, adds the built-in tools and tears
 * everything down again. The owning list keeps the brushes alive, while the name index, the
 * built-in pointers and the item links refer to them without owning them. Materials have to be
 * loaded before initBuiltinBrushes, because its last step reads the wall links they leave behind.
 * A brush element may extend a brush that is already registered, whereas a border id can be used
 * once.
 */
#include "editing/brush_registry.h"

#include "editing/border_set.h"
#include "editing/brush.h"
#include "editing/carpet_brush.h"
#include "editing/doodad_brush.h"
#include "editing/door_brush.h"
#include "editing/eraser_brush.h"
#include "editing/flag_brush.h"
#include "editing/ground_brush.h"
#include "editing/house_brush.h"
#include "editing/house_exit_brush.h"
#include "editing/optional_border_brush.h"
#include "editing/spawn_brush.h"
#include "editing/table_brush.h"
#include "editing/wall_decoration_brush.h"
#include "editing/wall_alignment.h"
#include "editing/wall_brush.h"
#include "editing/waypoint_brush.h"
#include "model/tile.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/text_helpers.h"
#include "model/xml_helpers.h"

namespace {

// The brush class of a "type" attribute; none for an unknown type.
std::unique_ptr<Brush> makeBrushOfType(const std::string& type)
{
    // Both type names lead to the same class.
    if (type == "border" || type == "ground") {
        return std::make_unique<GroundBrush>();
    }
    if (type == "wall") {
        return std::make_unique<WallBrush>();
    }
    if (type == "wall decoration") {
        return std::make_unique<WallDecorationBrush>();
    }
    if (type == "carpet") {
        return std::make_unique<CarpetBrush>();
    }
    if (type == "table") {
        return std::make_unique<TableBrush>();
    }
    if (type == "doodad") {
        return std::make_unique<DoodadBrush>();
    }
    return nullptr;
}

void quoteInto(std::string& text, const std::string& name)
{
    text += "\"" + name + "\"";
}

// The built-in door brush of a door kind, none for the kinds without one.
DoorBrush* doorBrushOfKind(const BuiltinBrushes& builtins, uint32_t kind)
{
    switch (kind) {
    case DoorType::normal: return builtins.normalDoor;
    case DoorType::locked: return builtins.lockedDoor;
    case DoorType::quest: return builtins.questDoor;
    case DoorType::magic: return builtins.magicDoor;
    case DoorType::window: return builtins.window;
    case DoorType::hatchWindow: return builtins.hatchWindow;
    default: return nullptr;
    }
}

// Each door item of a wall answers the built-in door brush of the kind its
// wall brush records for it, so that doorBrushOf finds it.
void linkDoorItems(const BuiltinBrushes& builtins, ItemBrushTable& links)
{
    ItemTypeTable& table = itemTypes();
    for (size_t id = 0; id < table.size(); ++id) {
        const auto itemId = static_cast<uint16_t>(id);
        ItemType* type = table.findItemType(itemId);
        const ItemBrushRoles* found = links.find(itemId);
        // The wall link comes from loading a wall brush, so a door item that no wall brush has
        // taken keeps its roles as they are.
        if (type && type->isWall && type->isBrushDoor && found && found->wall) {
            links.rolesOf(itemId).door = doorBrushOfKind(builtins, found->wall->getDoorTypeOfItem(itemId));
        }
    }
}

// Creature types live outside the registry and outlast its brushes, so their pointers have to be
// reset by hand; the tileset mark goes with them.
void unlinkCreatureTypes()
{
    for (auto& [name, type] : creatureTypes()) {
        type->brush = nullptr;
        type->inTileset = false;
    }
}

} // namespace

BrushRegistry::BrushRegistry() = default;

// Defined here, where Brush and BorderSet are complete types; the header only forward-declares
// them, and unique_ptr needs the full type to delete one.
BrushRegistry::~BrushRegistry() = default;

Brush* BrushRegistry::getBrush(const std::string& name) const
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

// The index key is the name at this moment. A later setName does not move the entry, which is why
// loadBrush checks the name again after loading.
Brush* BrushRegistry::addBrush(std::unique_ptr<Brush> brush)
{
    Brush* added = brush.get();
    byName_.emplace(added->getName(), added);
    owned_.push_back(std::move(brush));
    return added;
}

const BorderSet* BrushRegistry::getBorder(uint32_t id) const
{
    const auto found = borders_.find(id);
    return found == borders_.end() ? nullptr : found->second.get();
}

// Compares the pointer as well as the name, since several brushes can share one name.
bool BrushRegistry::isRegisteredAs(const std::string& name, const Brush* brush) const
{
    const auto [first, last] = byName_.equal_range(name);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == brush) {
            return true;
        }
    }
    return false;
}

bool BrushRegistry::loadBrush(xmlNode* element, std::vector<std::string>& warnings)
{
    std::string name;
    if (!readXmlString(element, "name", name)) {
        warnings.push_back("Brush node without name.");
        return false;
    }
    if (name == "all" || name == "none") {
        std::string warning = "Using reserved brushname ";
        quoteInto(warning, name);
        warnings.push_back(warning + ".");
        return false;
    }
    // For a name already registered the "type" attribute is not read: the element adds to the
    // existing brush, whatever its class.
    Brush* brush = getBrush(name);
    std::unique_ptr<Brush> made;
    if (!brush) {
        std::string type;
        if (!readXmlString(element, "type", type)) {
            warnings.push_back("Couldn't read brush type");
            return false;
        }
        made = makeBrushOfType(type);
        if (!made) {
            warnings.push_back("Unknown brush type " + type);
            return false;
        }
        made->setName(name);
        brush = made.get();
    }
    // Without children there is nothing to load, so a new brush is registered with its name alone
    // and an existing one stays unchanged.
    if (!element->children) {
        if (made) {
            addBrush(std::move(made));
        }
        return true;
    }
    std::vector<std::string> brushWarnings;
    // The result of load is not used: a brush that stopped halfway is still registered below.
    // Items it has claimed may already point at it, as in CarpetBrush::claim, and destroying it
    // here would leave those links dangling.
    brush->load(element, brushWarnings);
    if (!brushWarnings.empty()) {
        std::string heading = "Errors while loading brush ";
        quoteInto(heading, brush->getName());
        warnings.push_back(heading);
        warnings.insert(warnings.end(), brushWarnings.begin(), brushWarnings.end());
    }
    // The usual end for an element that extends an existing brush: it is still indexed under its
    // name, and a second entry would list it twice.
    if (isRegisteredAs(brush->getName(), brush)) {
        return true;
    }
    // A new brush reaches this with a name that was free before load, so the warning appears when
    // loading changed the name to one in use. The brush is registered all the same.
    if (getBrush(brush->getName())) {
        warnings.push_back("Duplicate brush name " + brush->getName() + ". Undefined behaviour may ensue.");
    }
    if (made) {
        addBrush(std::move(made));
    } else {
        // An existing brush that was renamed while loading gets an additional entry. The old name
        // still finds it, and ownership does not change.
        byName_.emplace(brush->getName(), brush);
    }
    return true;
}

bool BrushRegistry::loadBorder(xmlNode* element, std::vector<std::string>& warnings)
{
    int value = 0;
    if (!readXmlInteger(element, "id", value)) {
        warnings.push_back("Couldn't read border id node");
        return false;
    }
    // A negative id wraps around, so -1 is stored as 4294967295.
    const auto id = static_cast<uint32_t>(value);
    if (borders_.count(id) != 0) {
        warnings.push_back("Border ID " + std::to_string(id) + " already exists");
        return false;
    }
    auto border = std::make_unique<BorderSet>();
    border->id = id;
    // The border set is stored whatever warnings its loading adds.
    border->load(warnings, 0, element, nullptr);
    borders_.emplace(id, std::move(border));
    return true;
}

template <typename BrushClass, typename... Arguments>
BrushClass* BrushRegistry::addBuiltin(Arguments... arguments)
{
    // The downcast is sound because addBrush returns the very object made here as a BrushClass.
    return static_cast<BrushClass*>(addBrush(std::make_unique<BrushClass>(arguments...)));
}

void BrushRegistry::initBuiltinBrushes()
{
    builtins_.optionalBorder = addBuiltin<OptionalBorderBrush>();
    builtins_.eraser = addBuiltin<EraserBrush>();
    builtins_.spawn = addBuiltin<SpawnBrush>();
    builtins_.normalDoor = addBuiltin<DoorBrush>(DoorType::normal);
    builtins_.lockedDoor = addBuiltin<DoorBrush>(DoorType::locked);
    builtins_.magicDoor = addBuiltin<DoorBrush>(DoorType::magic);
    builtins_.questDoor = addBuiltin<DoorBrush>(DoorType::quest);
    builtins_.hatchWindow = addBuiltin<DoorBrush>(DoorType::hatchWindow);
    builtins_.window = addBuiltin<DoorBrush>(DoorType::window);
    builtins_.house = addBuiltin<HouseBrush>();
    builtins_.houseExit = addBuiltin<HouseExitBrush>();
    builtins_.waypoint = addBuiltin<WaypointBrush>();
    builtins_.protectionZone = addBuiltin<FlagBrush>(TileMapFlag::protectionZone);
    builtins_.noCombatZone = addBuiltin<FlagBrush>(TileMapFlag::noCombat);
    builtins_.noLogoutZone = addBuiltin<FlagBrush>(TileMapFlag::noLogout);
    builtins_.pvpZone = addBuiltin<FlagBrush>(TileMapFlag::pvpZone);
    // Must come after the door brushes are made, or every door item found would be linked to null.
    linkDoorItems(builtins_, itemBrushes_);
}

void BrushRegistry::clear()
{
    itemBrushes_.clear();
    unlinkCreatureTypes();
    // The built-in pointers and the name index are dropped before the owning list deletes the
    // brushes, so neither is left holding dead pointers.
    builtins_ = BuiltinBrushes();
    byName_.clear();
    owned_.clear();
    borders_.clear();
}

BrushRegistry& brushRegistry()
{
    // Constructed on the first call; the language makes that initialisation safe when threads race
    // for it.
    static BrushRegistry registry;
    return registry;
}
