#pragma once
// TableBrush: paints tables and counters. It puts one item of its own on
// each painted tile; the table alignment pass then picks the piece (end,
// middle, alone ...) that the neighbours call for.
#include "editing/chance_node.h"
#include "editing/named_brush.h"

#include <array>

namespace TableAlignment {
constexpr int north = 0;
constexpr int south = 1;
constexpr int east = 2;
constexpr int west = 3;
constexpr int horizontal = 4;
constexpr int vertical = 5;
constexpr int alone = 6;
constexpr int count = 7;
} // namespace TableAlignment

class TableBrush : public NamedBrush {
public:
    bool load(xmlNode* element, std::vector<std::string>& warnings) override;
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    bool needsBorderArea() const override { return true; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Terrain; }
    BrushBordering bordering() const override { return BrushBordering::JoinsNeighbours; }
    bool joinsTile(const Tile& tile) const override;
    void joinTile(BaseMap& map, Tile& tile) const override { alignTile(tile, map); }

    // Whether the tile there holds a table item of that brush.
    static bool hasMatchingTableAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const TableBrush& brush);
    // Gives each table item of a tile marked as holding tables the piece its
    // neighbours in the map call for; the pass stops at an item whose piece
    // has no items.
    static void alignTile(Tile& tile, const BaseMap& map);
    // The piece for an 8-bit mask of neighbours holding the same brush
    // (north-west 0x01 ... south-east 0x80).
    static int alignmentOfMask(uint32_t mask);

    // Indexed by TableAlignment.
    std::array<OwnChanceNode, TableAlignment::count> nodes;

private:
    bool loadTable(xmlNode* element, std::vector<std::string>& warnings);
};
