#pragma once
// Tileset: one named page set of the palettes. It holds at most one group of
// brushes per palette kind; the brushes belong to the brush registry.
#include <memory>
#include <string>
#include <vector>

class Brush;
class BrushRegistry;
class Tileset;
typedef struct _xmlNode xmlNode;

// The kinds of palette pages; tilesets hold groups of kinds 1 to 5, the house
// and waypoint pages list the map's own. None is the kind of a tool panel.
enum class PaletteKind { None = 0, Terrain = 1, Creature = 2, Doodad = 3, Item = 4, Raw = 5, House = 6, Waypoint = 7 };

class TilesetGroup {
public:
    TilesetGroup(PaletteKind kind, Tileset& tileset) : kind(kind), tileset(tileset) {}

    // One "brush" or "item" entry of a tileset element, placed after the
    // brush its "after" (or "afteritem") names, else at the end.
    void loadEntries(std::vector<std::string>& warnings, xmlNode* element);

    const PaletteKind kind;
    // In palette order; a brush may stand more than once.
    std::vector<Brush*> brushes;
    Tileset& tileset;

private:
    // The brush name of the element's "after" or "afteritem" (the name of
    // that item's RAW brush); empty for the end of the group.
    std::string positionName(xmlNode* element) const;
    std::vector<Brush*>::iterator insertionPoint(const std::string& after);
    void collectItemBrushes(std::vector<std::string>& warnings, xmlNode* element, std::vector<Brush*>& collected);
    Brush* itemBrush(std::vector<std::string>& warnings, int id);
};

class Tileset {
public:
    Tileset(std::string name, BrushRegistry& registry) : name(std::move(name)), registry(registry) {}

    // The group of that kind, made empty and appended when missing.
    TilesetGroup& getGroup(PaletteKind kind);
    // One child of a "tileset" element ("terrain", "doodad", "items", "raw",
    // the "_and_raw" pairs, "creatures").
    void loadGroup(std::vector<std::string>& warnings, xmlNode* element);
    bool containsBrush(const Brush* brush) const;

    const std::string name;
    // In the order they were first needed.
    std::vector<std::unique_ptr<TilesetGroup>> groups;
    BrushRegistry& registry;

private:
    void loadCreatures(std::vector<std::string>& warnings, xmlNode* element, TilesetGroup& group);
};
