#pragma once
// Brush: the tool the user paints the map with. Each brush class answers
// where it may act, changes one tile at a time and tells the drawing paths
// how it wants to be applied (a ring to re-border, rectangles, painting while
// the mouse moves).
#include "editing/brush_kinds.h"
#include "editing/draw_arguments.h"
#include "model/outfit.h"

#include <cstdint>
#include <string>
#include <vector>

class Action;
class BaseMap;
class Map;
class Tile;
struct Position;
typedef struct _xmlNode xmlNode;

class Brush {
public:
    // Takes the next id of the one process-wide counter: ids start at 1 and
    // are never reused, also when the brushes are loaded again.
    Brush();
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    uint32_t getId() const { return id_; }
    // Listed by a tileset; only visible brushes are offered by the map's
    // popup menu.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Reads the brush's own element of materials.xml; problems go to the
    // warnings. The base accepts anything.
    virtual bool load(xmlNode* element, std::vector<std::string>& warnings);
    virtual void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) = 0;
    void draw(BaseMap& map, Tile& tile) { draw(map, tile, DrawArguments()); }
    // Removes from the tile what this brush places.
    virtual void erase(BaseMap& map, Tile& tile) = 0;
    // The drawing paths skip positions where this answers false.
    virtual bool canDrawAt(const BaseMap& map, const Position& position) const = 0;
    // The display name, which is also the registry key.
    virtual std::string getName() const = 0;
    virtual void setName(const std::string& name);
    // A positive client sprite id, a negative editor sprite id, 0 for none.
    virtual int getLookId() const = 0;
    // Painting also re-borders the ring around the painted positions.
    virtual bool needsBorderArea() const { return false; }
    // Shift+drag paints a whole rectangle.
    virtual bool canDragRectangle() const { return false; }
    virtual bool drawsWhileMoving() const { return true; }
    // Acts on the one position under the cursor, whatever the brush size.
    virtual bool ignoresBrushSize() const { return false; }
    virtual int getVariationCount() const { return 0; }

    virtual BrushStrokeKind strokeKind() const { return BrushStrokeKind::Other; }
    virtual BrushIndicatorKind indicatorKind() const { return BrushIndicatorKind::Other; }
    // What the indicator draws for a brush that places one thing: the item
    // id of its sprite (0 for none) and the outfit of its creature.
    virtual uint16_t indicatorItemId() const { return 0; }
    virtual Outfit indicatorOutfit() const { return {}; }
    // The house the brush stands for, 0 for none.
    virtual uint32_t houseIdShown() const { return 0; }

    virtual BrushBordering bordering() const { return BrushBordering::None; }
    // Before a bordering stroke paints a tile: a wall brush takes off the
    // walls it replaces.
    virtual void clearBeforePainting(Tile&) const {}
    // The ring's tiles a JoinsNeighbours or Walls brush aligns after painting,
    // and how it aligns one.
    virtual bool joinsTile(const Tile&) const { return false; }
    virtual void joinTile(BaseMap&, Tile&) const {}
    // A brush that moves one marker of the map (a house exit, a waypoint)
    // rather than changing tiles records the move to the position; false when
    // it has nothing to move.
    virtual bool addMarkerMove(Action&, const Map&, const Position&) const { return false; }

protected:
    // Gives the tile a new item of the id with its default subtype; nothing
    // for an id the item factory makes nothing of.
    static void addNewItem(Tile& tile, uint16_t id);

private:
    uint32_t id_;
    bool visible_ = false;
};
