#pragma once
// GroundBrush: paints the ground item of tiles, chosen by chance among its
// items, and holds the border rules that the ground border pass consults
// where this ground meets another.
#include "editing/border_set.h"
#include "editing/border_rule_case.h"
#include "editing/terrain_brush.h"

#include <cstdint>
#include <memory>
#include <vector>

// One "border" element of a ground brush: which set to lay towards which
// neighbours.
struct BorderRule {
    // Every brush, as "to" says by default or with "all".
    static constexpr int32_t toEveryBrush = -1;
    // No ground at all ("none").
    static constexpr int32_t toNoGround = 0;

    bool outer = true;
    bool super = false;
    // toEveryBrush, toNoGround or the id of the named brush.
    int32_t to = toEveryBrush;
    // A registry set, or ownedBorder for a set written inside the element;
    // none for id 0.
    const BorderSet* border = nullptr;
    std::unique_ptr<BorderSet> ownedBorder;
    std::vector<std::unique_ptr<SpecificCase>> specificCases;
};

class GroundBrush : public TerrainBrush {
public:
    struct ItemChance {
        // The sum of this entry's chance and those before it.
        int32_t cumulativeChance;
        uint16_t id;
    };

    bool load(xmlNode* element, std::vector<std::string>& warnings) override;
    void draw(BaseMap& map, Tile& tile, const DrawArguments& arguments) override;
    using Brush::draw;
    void erase(BaseMap& map, Tile& tile) override;
    bool canDrawAt(const BaseMap&, const Position&) const override { return true; }
    bool needsBorderArea() const override { return true; }
    bool canDragRectangle() const override { return true; }
    BrushStrokeKind strokeKind() const override { return BrushStrokeKind::Ground; }
    BrushBordering bordering() const override { return BrushBordering::Ground; }
    int getZOrder() const override { return zOrder; }

    bool hasItems() const { return !items.empty(); }
    const BorderSet* getOptionalBorder() const { return optionalBorder_; }

    // Recomputes the border items at the bottom of the tile's stack from the
    // ground brushes of its eight neighbours on its floor, which are read
    // from the map; the tile itself may be a copy not yet placed there.
    static void borderizeTile(const BaseMap& map, Tile& tile);
    // The rule that decides the border a neighbour of ground `neighbour`
    // lays on a tile of ground `centre` (either may be none); none for no
    // border.
    static const BorderRule* findBorderTo(const GroundBrush* neighbour, const GroundBrush* centre);
    // Whether `brush` counts `other` as a friend (its friend list, read as
    // an enemy list when it hates its friends).
    static bool isFriendOf(const GroundBrush& brush, const GroundBrush& other)
    {
        return brush.countsAsFriend(other.getId());
    }

    int32_t zOrder = 0;
    bool hasOuterBorderToNone = false;
    bool hasInnerBorderToNone = false;
    bool hasOuterBorder = false;
    bool hasInnerBorder = false;
    // On a tile marked for optional borders a neighbour of this brush lays
    // only its optional border.
    bool soloOptional = false;
    // Randomizing a selection re-picks only grounds of brushes with this
    // flag; off for a brush without any item chance.
    bool randomize = true;
    std::vector<std::unique_ptr<BorderRule>> borders;
    std::vector<ItemChance> items;
    int32_t totalChance = 0;

    // The first rule of that side (outer or inner) whose "to" is the
    // target, or every brush as well when acceptEveryBrush.
    const BorderRule* firstRule(bool outer, int32_t to, bool acceptEveryBrush) const;

private:
    bool loadItem(xmlNode* element, std::vector<std::string>& warnings);
    void loadOptional(xmlNode* element, std::vector<std::string>& warnings);
    bool loadBorder(xmlNode* element, std::vector<std::string>& warnings);
    void loadFriend(xmlNode* element, std::vector<std::string>& warnings, bool enemy);
    // A set written inside the element, for the ground equivalent it names.
    std::unique_ptr<BorderSet> loadGroundBorder(xmlNode* element, std::vector<std::string>& warnings);
    void checkGroundEquivalent(int equivalent, std::vector<std::string>& warnings) const;
    uint16_t pickItemId() const;

    const BorderSet* optionalBorder_ = nullptr;
    std::unique_ptr<BorderSet> ownedOptionalBorder_;
};
