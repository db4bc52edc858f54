#pragma once
// DoodadBrush: places decoration, single items (a tree, a stone) or
// composites that cover several tiles. It holds alternatives the user steps
// through with the brush variation, each with its single items and
// composites and their chances. The brush's own draw adds one single item;
// composites reach the map through the doodad preview.
#include "editing/named_brush.h"
#include "model/item.h"
#include "model/position.h"

#include <cstdint>
#include <memory>
#include <vector>

class DoodadBrush : public NamedBrush {
public:
    struct SingleItem {
        int32_t chance;
        std::unique_ptr<Item> item;
    };
    struct CompositeTile {
        // Relative to the clicked tile.
        Position offset;
        // Bottom to top.
        std::vector<std::unique_ptr<Item>> items;
    };
    struct Composite {
        int32_t cumulativeChance;
        std::vector<CompositeTile> tiles;
    };
    struct Alternative {
        std::vector<SingleItem> singleItems;
        std::vector<Composite> composites;
        int32_t compositeChance = 0;
        int32_t singleChance = 0;
    };

    bool load(xmlNode* element, std::vector<std::string>& warnings) override;
    // Appends what the element holds to the target alternative, or to a new
    // alternative made when the element holds something. Always true.
    bool loadAlternative(xmlNode* element, std::vector<std::string>& warnings, Alternative* target);

    // One single item of the variation's alternative, chosen by chance.
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    // Deletes the items of every doodad brush from the tile.
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    bool drawsWhileMoving() const override { return draggable; }
    bool ignoresBrushSize() const override { return oneSize; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Doodad; }
    BrushIndicatorKind indicatorKind() const override { return BrushIndicatorKind::Doodad; }
    int getVariationCount() const override { return static_cast<int>(alternatives.size()); }

    // Of the alternative that a variation chooses (variation modulo their
    // count); 0, false or empty without alternatives.
    int32_t getAlternativeChance(int variation) const;
    int32_t getCompositeChance(int variation) const;
    bool hasSingleItems(int variation) const;
    bool hasComposites(int variation) const;
    // A composite chosen by chance, or an empty tile list.
    const std::vector<CompositeTile>& pickComposite(int variation) const;
    // Whether the preview should stop: the alternative has nothing to place
    // and the brush has a thickness.
    bool isEmptyAt(int variation) const;
    // The item belongs to this brush: by its type's doodad brush link or by
    // an item of the same id in one of the alternatives.
    bool ownsItem(const Item& item) const;

    int32_t thickness = 0;
    int32_t thicknessCeiling = 0;
    bool draggable = false;
    // May be placed on blocking tiles and where there is no tile.
    bool onBlocking = false;
    bool oneSize = false;
    // The drawing path re-borders around a placed doodad.
    bool redoBorders = false;
    // May be placed on a tile that already holds one of its items.
    bool onDuplicate = false;
    // Drawing clears the tile's optional-border mark.
    bool removeOptionalBorder = false;
    std::vector<std::unique_ptr<Alternative>> alternatives;

private:
    const Alternative* alternativeOf(int variation) const;
    void readAttributes(xmlNode* element, std::vector<std::string>& warnings);
    std::unique_ptr<Item> loadItem(xmlNode* element);
    void loadComposite(xmlNode* element, std::vector<std::string>& warnings, Alternative& alternative);
};
