#pragma once
// CarpetBrush: paints carpets. It puts one item of its own on each painted
// tile; the carpet alignment pass then picks the piece (edge, corner,
// center) that the neighbours call for.
#include "editing/border_edge.h"
#include "editing/chance_node.h"
#include "editing/named_brush.h"

#include <array>

class CarpetBrush : public NamedBrush {
public:
    // The node after the twelve border edges.
    static constexpr uint32_t center = 13;
    static constexpr uint32_t nodeCount = 14;

    bool load(xmlNode* element, std::vector<std::string>& warnings) override;
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    bool needsBorderArea() const override { return true; }
    bool canDragRectangle() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Terrain; }
    BrushBordering bordering() const override { return BrushBordering::JoinsNeighbours; }
    bool joinsTile(const Tile& tile) const override;
    void joinTile(BaseMap& map, Tile& tile) const override { alignTile(tile, map); }

    // An item of the alignment (1 to 13); without one of the center, and
    // without that of the first edge that has one; 0 for none.
    uint16_t pickItem(uint32_t alignment) const;
    // Whether the tile there holds a carpet item of that brush.
    static bool hasMatchingCarpetAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const CarpetBrush& brush);
    // Gives each carpet item of a tile marked as holding carpets the piece
    // its neighbours in the map call for.
    static void alignTile(Tile& tile, const BaseMap& map);
    // The piece (a BorderEdge or center) for an 8-bit mask of neighbours
    // holding the same brush (north-west 0x01 ... south-east 0x80).
    static uint32_t alignmentOfMask(uint32_t mask);

    // Indexed by BorderEdge, then center; node 0 stays empty.
    std::array<OwnChanceNode, nodeCount> nodes;

private:
    bool loadCarpet(xmlNode* element, std::vector<std::string>& warnings);
    bool claim(int id, std::vector<std::string>& warnings);
};
