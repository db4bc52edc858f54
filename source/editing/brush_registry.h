#pragma once
// BrushRegistry: owns every brush, found by name, every border set of the
// "border" elements, found by id, and the link from item ids to the brushes
// that use them. It is filled while a client release
// loads (the materials, then the built-in tool brushes) and emptied when the
// release is unloaded.
#include "editing/item_brushes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BorderSet;
class Brush;
class DoorBrush;
class EraserBrush;
class FlagBrush;
class HouseBrush;
class HouseExitBrush;
class OptionalBorderBrush;
class SpawnBrush;
class WaypointBrush;
typedef struct _xmlNode xmlNode;

// The built-in tool brushes, which the palettes and the shell's state refer
// to; all none while no release is loaded.
struct BuiltinBrushes {
    OptionalBorderBrush* optionalBorder = nullptr;
    EraserBrush* eraser = nullptr;
    SpawnBrush* spawn = nullptr;
    DoorBrush* normalDoor = nullptr;
    DoorBrush* lockedDoor = nullptr;
    DoorBrush* magicDoor = nullptr;
    DoorBrush* questDoor = nullptr;
    DoorBrush* hatchWindow = nullptr;
    DoorBrush* window = nullptr;
    HouseBrush* house = nullptr;
    HouseExitBrush* houseExit = nullptr;
    WaypointBrush* waypoint = nullptr;
    FlagBrush* protectionZone = nullptr;
    FlagBrush* noCombatZone = nullptr;
    FlagBrush* noLogoutZone = nullptr;
    FlagBrush* pvpZone = nullptr;
};

class BrushRegistry {
public:
    // Byte-wise name order; a name registered twice keeps both entries.
    using BrushesByName = std::multimap<std::string, Brush*>;

    BrushRegistry();
    ~BrushRegistry();
    BrushRegistry(const BrushRegistry&) = delete;
    BrushRegistry& operator=(const BrushRegistry&) = delete;

    // Exact, case-sensitive; of two entries of one name the first registered.
    Brush* getBrush(const std::string& name) const;
    // Takes the brush and registers it under the name it answers now.
    Brush* addBrush(std::unique_ptr<Brush> brush);
    const BorderSet* getBorder(uint32_t id) const;

    // One "brush" element of a materials file: a new brush of its "type", or
    // more of an existing brush of its name. False only when the element is
    // refused (no name, a reserved name, no or an unknown type).
    bool loadBrush(xmlNode* element, std::vector<std::string>& warnings);
    // One "border" element; false when its id is missing or taken.
    bool loadBorder(xmlNode* element, std::vector<std::string>& warnings);

    // Makes the built-in tool brushes, in an order that fixes their ids.
    void initBuiltinBrushes();
    const BuiltinBrushes& builtins() const { return builtins_; }

    // Deletes every brush and border set. The links of the item ids and the
    // brush links of the creature types are cut first, so none of them
    // points at a deleted brush.
    void clear();

    ItemBrushTable& itemBrushes() { return itemBrushes_; }
    const ItemBrushTable& itemBrushes() const { return itemBrushes_; }

    const BrushesByName& brushes() const { return byName_; }

private:
    template <typename BrushClass, typename... Arguments>
    BrushClass* addBuiltin(Arguments... arguments);
    bool isRegisteredAs(const std::string& name, const Brush* brush) const;

    std::vector<std::unique_ptr<Brush>> owned_;
    BrushesByName byName_;
    std::map<uint32_t, std::unique_ptr<BorderSet>> borders_;
    BuiltinBrushes builtins_;
    ItemBrushTable itemBrushes_;
};

// The single brush registry of the process.
BrushRegistry& brushRegistry();
