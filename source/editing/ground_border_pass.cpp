// The ground border pass of GroundBrush: the border items of one tile from
// the ground brushes of its neighbours.
#include "editing/ground_brush.h"

#include "editing/ground_border_table.h"
#include "editing/item_brushes.h"
#include "editing/neighbour_mask.h"
#include "model/base_map.h"
#include "model/item.h"
#include "model/nearby_tiles.h"
#include "model/tile.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Optional borders lie above every ordinary border.
constexpr int32_t optionalBorderZ = INT32_MAX;
// An inner border towards no ground lies above the usual z-orders.
constexpr int32_t innerBorderToNoneZ = 5000;

// The index in this list is also the bit number in a group's mask, so the order must agree with
// the bits groundBorderPieces expects, from north-west as bit 0 to south-east as bit 7.
constexpr const auto& neighbours = neighbourOffsets;

// One border to lay: the neighbours that call for it, its height among the other borders and the
// set its pieces come from. The set may be null, in which case layEntry lays nothing.
struct BorderEntry {
    uint32_t mask;
    int32_t z;
    const BorderSet* border;
};

// The scratch lists of one call.
class BorderPass {
public:
    // Looks up the brushes of the tile and its neighbours once, so that the rest of the pass needs
    // no map. A neighbour that is missing or has no ground brush stays null, and both count as no
    // ground.
    BorderPass(const BaseMap& map, Tile& tile) : tile_(tile), centre_(groundBrushOf(tile))
    {
        const int32_t x = tile.getX();
        const int32_t y = tile.getY();
        const int32_t z = tile.getZ();
        // The eight neighbours lie in at most four blocks: each is found once.
        NearbyTiles nearby(map);
        for (size_t index = 0; index < neighbours.size(); ++index) {
            // Positions outside the index are never looked up (and count as
            // no ground).
            const Position neighbour(x + neighbours[index].dx, y + neighbours[index].dy, z);
            if (neighbour.isValid()) {
                const Tile* placed = nearby.getTile(neighbour);
                brushes_[index] = placed ? groundBrushOf(*placed) : nullptr;
            }
        }
    }

    // Gathers all entries first, then sorts them, clears the old borders and lays the new ones.
    // Specific cases come last because they match against the border items that were just laid.
    void run()
    {
        for (size_t index = 0; index < neighbours.size(); ++index) {
            if (!done_[index]) {
                visitNeighbour(index);
            }
        }
        // Stable: entries of equal z keep the order they were made in.
        std::stable_sort(entries_.begin(), entries_.begin() + entryCount_,
                         [](const BorderEntry& a, const BorderEntry& b) { return a.z < b.z; });
        tile_.removeBorders();
        // Each piece is inserted at the front of the stack, so the highest entry has to be laid
        // first. With z 1 and 5, the border of 5 goes in first and that of 1 then slides in
        // beneath it.
        for (size_t index = entryCount_; index-- > 0;) {
            layEntry(entries_[index]);
        }
        applySpecificCases();
    }

private:
    // Picks the visitor by which side has a ground brush; when neither has one there is nothing to
    // border.
    void visitNeighbour(size_t index)
    {
        const GroundBrush* neighbour = brushes_[index];
        if (centre_ && neighbour) {
            visitGround(index, *neighbour);
        } else if (centre_) {
            visitEmptyNextToGround(index);
        } else if (neighbour) {
            visitGroundNextToEmpty(index, *neighbour);
        }
        done_[index] = true;
    }

    // The tile and its neighbour both have a ground brush.
    void visitGround(size_t index, const GroundBrush& neighbour)
    {
        const GroundBrush& centre = *centre_;
        if (neighbour.getId() == centre.getId()) {
            return;
        }
        const BorderSet* optional = neighbour.getOptionalBorder();
        // With none of these three, findBorderTo could not find a rule either, so the neighbour is
        // dropped without a search.
        if (!neighbour.hasOuterBorder && !optional && !centre.hasInnerBorder) {
            return;
        }
        const bool friends =
            GroundBrush::isFriendOf(neighbour, centre) || GroundBrush::isFriendOf(centre, neighbour);
        // Friendship, declared by either side, suppresses only the ordinary border. An optional
        // border of the neighbour is still considered below.
        if (friends && !optional) {
            return;
        }
        // Taken before the branches below, so that the whole group is marked as done whichever way
        // this method ends.
        const uint32_t mask = collectGroup(index, &neighbour);
        if (optional && tile_.hasOptionalBorder()) {
            append({mask, optionalBorderZ, optional});
            // A solo optional border replaces the ordinary one, but only on a tile that carries
            // the optional mark.
            if (neighbour.soloOptional) {
                return;
            }
        }
        if (friends) {
            return;
        }
        const BorderRule* rule = GroundBrush::findBorderTo(&neighbour, &centre);
        if (!rule) {
            return;
        }
        // The rule's set may be null here. The entry then draws nothing, yet the specific cases of
        // the rule are still listed.
        mergeOrAppend({mask, neighbour.getZOrder(), rule->border});
        listSpecificCases(*rule);
    }

    // The tile has a ground brush, the neighbour none.
    void visitEmptyNextToGround(size_t index)
    {
        if (!centre_->hasInnerBorderToNone) {
            return;
        }
        // All neighbours without a ground brush form one group, whatever the reason they have
        // none.
        const uint32_t mask = collectGroup(index, nullptr);
        const BorderRule* rule = GroundBrush::findBorderTo(nullptr, centre_);
        if (!rule) {
            return;
        }
        // A rule without a set adds no entry but can still bring specific cases.
        if (rule->border) {
            append({mask, innerBorderToNoneZ, rule->border});
        }
        listSpecificCases(*rule);
    }

    // The tile has no ground brush, the neighbour one.
    void visitGroundNextToEmpty(size_t index, const GroundBrush& neighbour)
    {
        const BorderSet* optional = neighbour.getOptionalBorder();
        if (!neighbour.hasOuterBorderToNone && !optional) {
            return;
        }
        const uint32_t mask = collectGroup(index, &neighbour);
        // Only a rule made expressly for no ground counts here; one for every brush is not
        // accepted.
        if (const BorderRule* rule = neighbour.firstRule(true, BorderRule::toNoGround, false)) {
            if (rule->border) {
                append({mask, neighbour.getZOrder(), rule->border});
            }
            listSpecificCases(*rule);
        }
        if (optional && tile_.hasOptionalBorder()) {
            append({mask, optionalBorderZ, optional});
        } else {
            // A later group of this pass no longer sees the mark.
            tile_.clearOptionalBorderMark();
        }
    }

    // Marks as done the neighbours from index on of the same brush (or, for
    // none, without one) and answers their mask.
    uint32_t collectGroup(size_t index, const GroundBrush* brush)
    {
        uint32_t mask = 0;
        // Neighbours before index have been visited already, so the scan starts at index itself.
        for (size_t other = index; other < neighbours.size(); ++other) {
            if (done_[other]) {
                continue;
            }
            const GroundBrush* candidate = brushes_[other];
            const bool same = brush ? candidate && candidate->getId() == brush->getId() : candidate == nullptr;
            if (same) {
                done_[other] = true;
                // If north-west, north and west share a brush, the bits 0x01, 0x02 and 0x08 add up
                // to 0x0B, for which the table gives the single north-west diagonal.
                mask |= 1u << other;
            }
        }
        return mask;
    }

    void append(const BorderEntry& entry)
    {
        // A full list drops the entry silently. Eight neighbours with two entries each just fill
        // the sixteen places.
        if (entryCount_ < entries_.size()) {
            entries_[entryCount_++] = entry;
        }
    }

    // Borders of the same set from different neighbours are laid as one.
    void mergeOrAppend(const BorderEntry& entry)
    {
        for (size_t index = 0; index < entryCount_; ++index) {
            BorderEntry& existing = entries_[index];
            // Sets are compared by address. Two brushes of z-order 3 and 7 that use the same set
            // end up as one entry with both masks and z 7, so their pieces join without doubling.
            if (existing.border == entry.border) {
                existing.mask |= entry.mask;
                existing.z = std::max(existing.z, entry.z);
                return;
            }
        }
        append(entry);
    }

    void listSpecificCases(const BorderRule& rule)
    {
        // A rule is listed once even if several groups lead to it, otherwise its cases would run
        // again on the items they had already changed. The order of listing is the order in which
        // they run.
        if (!rule.specificCases.empty() &&
            std::find(rulesWithCases_.begin(), rulesWithCases_.begin() + ruleCount_, &rule) ==
                rulesWithCases_.begin() + ruleCount_ &&
            ruleCount_ < rulesWithCases_.size()) {
            rulesWithCases_[ruleCount_++] = &rule;
        }
    }

    void layPiece(const BorderSet& border, uint32_t edge)
    {
        if (const uint32_t id = border.getItem(edge); id != 0) {
            if (auto item = Item::create(uint16_t(id))) {
                // Goes beneath every piece laid so far, which is what run's backward walk and the
                // order inside a table entry build on.
                tile_.items.insert(0, std::move(item));
            }
        }
    }

    void layEntry(const BorderEntry& entry)
    {
        if (!entry.border) {
            return;
        }
        const BorderSet& border = *entry.border;
        // A mask uses only the low eight bits, so the cast loses nothing.
        for (const uint8_t edge : groundBorderPieces(uint8_t(entry.mask))) {
            if (edge == BorderEdge::none) {
                break;
            }
            if (border.getItem(edge) != 0) {
                layPiece(border, edge);
                continue;
            }
            // A set without the diagonal lays its two sides.
            switch (edge) {
            case BorderEdge::northWestDiagonal:
                layPiece(border, BorderEdge::west);
                layPiece(border, BorderEdge::north);
                break;
            case BorderEdge::northEastDiagonal:
                layPiece(border, BorderEdge::east);
                layPiece(border, BorderEdge::north);
                break;
            case BorderEdge::southEastDiagonal:
                layPiece(border, BorderEdge::south);
                layPiece(border, BorderEdge::east);
                break;
            case BorderEdge::southWestDiagonal:
                layPiece(border, BorderEdge::south);
                layPiece(border, BorderEdge::west);
                break;
            // A side or corner piece that the set lacks is simply left out.
            default:
                break;
            }
        }
    }

    // Border items are taken to be the unbroken run at the bottom of the stack; a border above
    // some other item is not seen by the specific cases.
    size_t borderRunEnd() const
    {
        size_t end = 0;
        while (end < tile_.items.size() && tile_.items[end]->isBorder()) {
            ++end;
        }
        return end;
    }

    static bool listed(const SpecificCase& specific, uint16_t id)
    {
        return std::find(specific.matchList.begin(), specific.matchList.end(), id) != specific.matchList.end();
    }

    bool caseApplies(const SpecificCase& specific) const
    {
        size_t hits = 0;
        const size_t end = borderRunEnd();
        for (size_t index = 0; index < end; ++index) {
            const Item& item = *tile_.items[index];
            // An item of the wanted group and edge is one hit whatever its id, and its id is then
            // not looked up in the list.
            if (specific.matchGroup != 0 && uint32_t(item.getBorderGroup()) == specific.matchGroup &&
                uint32_t(item.getBorderAlignment()) == specific.matchGroupEdge) {
                ++hits;
                continue;
            }
            hits += size_t(std::count(specific.matchList.begin(), specific.matchList.end(), item.getId()));
        }
        // The number of hits must be exact. With two ids listed, a run holding each once applies,
        // while a second copy of one makes three hits and the case is passed over.
        return hits == specific.matchList.size();
    }

    // False when the case ends the pass.
    bool applyCase(const SpecificCase& specific)
    {
        if (!caseApplies(specific)) {
            return true;
        }
        if (specific.deleteBorders) {
            // The end is computed anew in each round because erasing shortens the run; after an
            // erase the next item has moved to the same index, so the index stays.
            for (size_t index = 0; index < borderRunEnd();) {
                if (listed(specific, tile_.items[index]->getId())) {
                    tile_.items.erase(index);
                } else {
                    ++index;
                }
            }
            // Deleting lets the later cases run, and they see the shortened stack.
            return true;
        }
        const size_t end = borderRunEnd();
        // Only the first item with the id is replaced.
        for (size_t index = 0; index < end; ++index) {
            if (tile_.items[index]->getId() == specific.replaceItem) {
                tile_.items[index]->setId(specific.replacement);
                break;
            }
        }
        // A replacing case that applies ends the pass even if no item had the id to replace.
        return false;
    }

    void applySpecificCases()
    {
        for (size_t index = 0; index < ruleCount_; ++index) {
            for (const auto& specific : rulesWithCases_[index]->specificCases) {
                if (!applyCase(*specific)) {
                    return;
                }
            }
        }
    }

    Tile& tile_;
    // Null when the tile has no ground brush.
    const GroundBrush* centre_;
    std::array<const GroundBrush*, 8> brushes_{};
    std::array<bool, 8> done_{};
    // At most one ordinary and one optional entry per neighbour group.
    std::array<BorderEntry, 16> entries_{};
    size_t entryCount_ = 0;
    // Points at rules owned by the brushes, so it holds only while those brushes keep their rules.
    std::array<const BorderRule*, 16> rulesWithCases_{};
    size_t ruleCount_ = 0;
};

} // namespace

// The first fitting rule in load order wins, with no preference for an exact target: a rule for
// every brush that stands earlier hides a later one for a certain brush.
const BorderRule* GroundBrush::firstRule(bool outer, int32_t to, bool acceptEveryBrush) const
{
    for (const auto& rule : borders) {
        if (rule->outer == outer && (rule->to == to || (acceptEveryBrush && rule->to == BorderRule::toEveryBrush))) {
            return rule.get();
        }
    }
    return nullptr;
}

// A null brush means no ground on that side; null for both gives no rule.
const BorderRule* GroundBrush::findBorderTo(const GroundBrush* neighbour, const GroundBrush* centre)
{
    if (!centre) {
        if (!neighbour || (!neighbour->hasOuterBorderToNone && !neighbour->getOptionalBorder())) {
            return nullptr;
        }
        return neighbour->firstRule(true, BorderRule::toNoGround, false);
    }
    if (!neighbour) {
        return centre->hasInnerBorderToNone ? centre->firstRule(false, BorderRule::toNoGround, false) : nullptr;
    }
    const auto neighbourId = int32_t(neighbour->getId());
    const BorderRule* inner = centre->hasInnerBorder ? centre->firstRule(false, neighbourId, true) : nullptr;
    // The centre's inner rule goes first. Otherwise the neighbour's outer border counts only if
    // its z-order is higher: with centre 2 and neighbour 5 it is drawn on the centre's tile, but
    // not the other way round, and equal z-orders give none.
    if (centre->getZOrder() < neighbour->getZOrder() && (neighbour->hasOuterBorder || neighbour->getOptionalBorder())) {
        return inner ? inner : neighbour->firstRule(true, int32_t(centre->getId()), true);
    }
    return inner;
}

// Changes only this tile and reads its neighbours, so after a ground changes the tiles around it
// need a call of their own.
void GroundBrush::borderizeTile(const BaseMap& map, Tile& tile)
{
    BorderPass(map, tile).run();
}
