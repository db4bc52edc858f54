#pragma once
// WallBrush: paints walls. For each alignment it lists the wall items to
// choose from by chance and the doors and windows that may stand in the
// wall; the wall alignment pass then gives every painted wall the item its
// neighbours call for. A brush may redirect to another wall brush whose
// items it also uses.
#include "editing/chance_node.h"
#include "editing/terrain_brush.h"
#include "editing/wall_alignment.h"

#include <array>
#include <cstdint>
#include <vector>

class Item;

class WallBrush : public TerrainBrush {
public:
    struct DoorEntry {
        uint32_t type;
        uint16_t id;
    };

    bool load(xmlNode* element, std::vector<std::string>& warnings) override;
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    // Removes every wall item of the tile that belongs to this brush.
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    bool needsBorderArea() const override { return true; }
    bool canDragRectangle() const override { return true; }
    bool drawsWhileMoving() const override { return false; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Wall; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Wall; }
    BrushBordering bordering() const override { return BrushBordering::Walls; }
    // A wall brush replaces its own walls.
    void clearBeforePainting(Tile& tile) const override;
    bool joinsTile(const Tile&) const override { return true; }
    void joinTile(BaseMap& map, Tile& tile) const override { alignTile(map, tile); }

    // This brush, then the brushes its redirect links lead to, each once:
    // a chain that runs into a loop ends where it would repeat a brush.
    std::vector<const WallBrush*> redirectChain() const;
    // The item's id is listed for the item's own alignment, as a wall or a
    // door, by this brush or one of its redirect chain.
    bool hasWall(const Item& item) const;
    // The door kind stored with the id in this brush's own door lists of the
    // alignments 0 to 15; none when it is not listed.
    uint32_t getDoorTypeOfItem(uint16_t id) const;
    // Whether the tile there holds a wall that joins walls of this brush:
    // its own, or one of a brush that either counts as a friend, unless the
    // item is a door that walls do not join.
    static bool hasMatchingWallAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const WallBrush& brush);
    // Gives every wall and wall decoration of the tile the item its
    // neighbours in the map call for: a wall that fits keeps its item, one
    // that does not gets a new item of the right alignment (its decorations
    // follow), one whose brushes have none loses it.
    static void alignTile(const BaseMap& map, Tile& tile);
    // Which of the four side neighbours (north 1, west 2, east 4, south 8)
    // hold a wall joining this brush's; positions off the map count as none.
    uint32_t wallMaskAt(const BaseMap& map, const Position& position) const;
    // An item for the alignment from this brush or the first brush of its
    // redirect chain that has one; 0 for none.
    uint16_t pickAlongRedirects(int alignment) const;

    // Indexed by WallAlignment.
    std::array<CumulativeChanceNode, WallAlignment::count> nodes;
    std::array<std::vector<DoorEntry>, WallAlignment::count> doors;
    WallBrush* redirect = nullptr;

protected:
    // Deletes the tile's walls of this brush (hasWall).
    void removeOwnWalls(Tile& tile) const;

private:
    bool loadWall(xmlNode* element, std::vector<std::string>& warnings);
    bool loadWallItem(xmlNode* element, int alignment, std::vector<std::string>& warnings);
    bool loadDoor(xmlNode* element, int alignment, std::vector<std::string>& warnings);
    void loadFriend(xmlNode* element, std::vector<std::string>& warnings);
    void switchAlignment(Tile& tile) const;
    void addWall(Tile& tile) const;
};
